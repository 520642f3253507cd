#pragma once
// The picture of the axial help window: help_prodol.png, read again at every paint.

#include <QWidget>

class HelpAxial : public QWidget {
    Q_OBJECT
public:
    explicit HelpAxial(QWidget *parent = nullptr);
    ~HelpAxial() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
