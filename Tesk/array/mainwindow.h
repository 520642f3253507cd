#pragma once
// The parameter window: the first page of the wizard. The user describes the
// array, the medium, the focus, the source amplitude and the element position
// file; "Продолжить" checks them, stores them in WizardState and asks for the
// step on to the array preview page built together with this window.

#include "wizard/page_step.h"

#include <QMainWindow>
#include <QString>
#include <QVector>

#include <memory>

class QLineEdit;
class QCloseEvent;
class QResizeEvent;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Fills a newly built window from WizardState, name and initintens and
    // marks every input present (the preview's Back buttons).
    void not_first();
    // Centres the window on the primary screen's available area.
    void moveToCenter();

    // The preview page shown by "Продолжить": built together with this window
    // by whoever builds it, and going with it.
    QWidget *previewPage() const { return w1.get(); }
    void setPreviewPage(std::unique_ptr<QWidget> page) { w1 = std::move(page); }

    // Window state shared by every parameter window of the run.
    static const int kmax = 13;   // number of required inputs
    static QVector<bool> CH;      // one flag per required input: its edit holds text
    static int k;                 // number of true flags in CH
    static QString name;          // path of the element position file
    static double initintens;     // intensity on the element surface, W/m2

signals:
    // "Продолжить" passed its checks (PageStep::Next, tab 0).
    void stepAsked(PageStep step, int tab);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_lineEdit_textChanged(QString text);
    void on_lineEdit_2_textChanged(QString text);
    void on_lineEdit_4_textChanged(QString text);
    void on_lineEdit_5_textChanged(QString text);
    void on_lineEdit_9_textChanged(QString text);
    void on_lineEdit_3_textChanged(QString text);
    void on_lineEdit_11_textChanged(QString text);
    void on_lineEdit_12_textChanged(QString text);
    void on_lineEdit_7_textChanged(QString text);
    void on_lineEdit_6_textChanged(QString text);
    void on_lineEdit_10_textChanged(QString text);
    void on_lineEdit_13_textChanged(QString text);
    void on_lineEdit_8_textChanged(const QString &text);
    void on_radioButton_clicked();
    void on_radioButton_2_clicked();
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void on_pushButton_4_clicked();
    void on_pushButton_5_clicked();

private:
    // Sets the flag of `edit` by whether it holds text, recounts k and enables
    // "Продолжить" when all kmax inputs are present.
    void markInput(QLineEdit *Ui::MainWindow::*edit);
    void updateContinue();
    // The pressure/intensity coupling through density and speed of sound.
    void couple();
    // Writes a number into an edit in 'g' format with 6 significant digits; the
    // whole text is kept even where it is longer than the typing limit.
    void setNumber(QLineEdit *edit, double value);
    // Puts a text into an edit, a number (`number`) whole as above.
    void putText(QLineEdit *edit, const QString &text, bool number);
    // Fills every input from the record, `name` and `initintens` as the texts
    // they show, in the table's order, and marks every input present.
    void fillFromRecord();
    // The first input that would make the stored array, medium or source
    // meaningless (zero density, speed, frequency, element or curvature radius,
    // or amplitude); empty when all are usable.
    QString unusableInput() const;

    std::unique_ptr<QWidget> w1;
    Ui::MainWindow *ui;
};

// The ".txt" rule of the element file edit: the name ends in lower-case ".txt".
bool hasTxtSuffix(const QString &name);
