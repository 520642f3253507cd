#pragma once
// Help on choosing the transverse calculation plane: one picture in a fixed-size
// window in the middle of the screen. Opened by the region window, never modal.

#include <QWidget>

namespace Ui {
class HelpWindowPoper;
}

class HelpWindowPoper : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindowPoper(QWidget *parent = nullptr);
    ~HelpWindowPoper() override;

    void moveToCenter();

private:
    Ui::HelpWindowPoper *ui;
};
