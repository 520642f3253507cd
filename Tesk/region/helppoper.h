#pragma once
// The picture of the transverse help window: help_poper.png, read again at every paint.

#include <QWidget>

class HelpPoper : public QWidget {
    Q_OBJECT
public:
    explicit HelpPoper(QWidget *parent = nullptr);
    ~HelpPoper() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
