#pragma once
// Stands in for the array preview page until that page is part of the build:
// a wizard page that says so, with the shared look and exit rule.

#include <QWidget>

class PreviewPending : public QWidget {
    Q_OBJECT
public:
    explicit PreviewPending(QWidget *parent = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};
