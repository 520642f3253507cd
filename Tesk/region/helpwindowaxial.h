#pragma once
// Help on choosing the axial calculation plane: one picture in a fixed-size
// window in the middle of the screen. Opened by the region window, never modal.

#include <QWidget>

namespace Ui {
class HelpWindowAxial;
}

class HelpWindowAxial : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindowAxial(QWidget *parent = nullptr);
    ~HelpWindowAxial() override;

    void moveToCenter();

private:
    Ui::HelpWindowAxial *ui;
};
