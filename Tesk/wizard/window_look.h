#pragma once
// The look and the exit rule every wizard page shares: the window icon, the
// DPI-scaled minimum size, the question asked when the user closes a window,
// and the two kinds of message box ("Ошибка!" and "Внимание!").

#include <QSize>
#include <QString>
#include <QWidget>

class QCloseEvent;
class QFileDialog;

// Smallest size of a wizard page at 96 dpi.
constexpr int kWizardMinWidth = 823;
constexpr int kWizardMinHeight = 652;

// The minimum size for a horizontal physical resolution dpiX on a screen whose
// available area is `available`: both sides scale by dpiX / 96, each side is
// clamped to the available area on its own, and the result is truncated.
QSize wizardMinimumSize(double dpiX, const QSize &available);

// Path of the window icon beside the executable.
QString windowIconPath();

// Window icon logo_png.png from the application folder and the scaled, clamped
// minimum size. Called by every page constructor after its form is set up.
void applyWindowLook(QWidget *page);

// closeEvent of a wizard page. A close made by the program (a page step) passes
// unasked; a close made by the user asks "Выход из приложения": Yes removes the
// work files and ends the program, anything else keeps the page open.
void wizardPageCloseEvent(QWidget *page, QCloseEvent *event);

// closeEvent of a result window: the same question, but Yes closes only that window.
void resultWindowCloseEvent(QWidget *w, QCloseEvent *event);

// Modal boxes with one OK button and `parent` as parent.
void showError(QWidget *parent, const QString &text);  // titled "Ошибка!"
void showNotice(QWidget *parent, const QString &text); // titled "Внимание!"
// The same kind of box with a title of its own (About, example note, parameter lists).
void showAbout(QWidget *parent, const QString &title, const QString &text);

// The exit question itself; true when the user answered Yes.
bool askExit(QWidget *parent);

// The labels of Qt's own file dialog in Russian, whatever translations are
// installed; `acceptText` names its accept button ("Открыть", "Сохранить").
void setFileDialogTexts(QFileDialog &dialog, const QString &acceptText);
