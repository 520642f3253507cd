/*
 * Gives the wizard's pages and result windows their common look and message boxes. applyWindowLook
 * sets the icon and a minimum size from wizardMinimumSize. Every box goes through showAbout or
 * askExit, which take their button texts from tesk::msg rather than from Qt's translations. Both
 * close handlers let closes made by the program pass and ask the user on a spontaneous one. The
 * page handler, on Yes, then stops the calculators, deletes the temporary files and quits the
 * application, in that order.
 */
#include "wizard/window_look.h"

#include "wizard/calculator_process.h"
#include "wizard/del_temp_files.h"
#include "wizard/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

namespace {

QSize primaryAvailableSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the available size is unbounded, so wizardMinimumSize leaves the
    // scaled size unclamped.
    return screen ? screen->availableGeometry().size() : QSize(INT_MAX, INT_MAX);
}

} // namespace

QSize wizardMinimumSize(double dpiX, const QSize &available)
{
    // Both sides scale by the horizontal dpi. At 144 dpi the width is 823·1.5 = 1234.5 and the
    // height 978, truncated to 1234 × 978 unless the screen's available area is smaller.
    double w = dpiX * kWizardMinWidth / 96.0;
    double h = dpiX * kWizardMinHeight / 96.0;
    if (w > available.width())
        w = available.width();
    if (h > available.height())
        h = available.height();
    return QSize(static_cast<int>(w), static_cast<int>(h));
}

QString windowIconPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/logo_png.png");
}

void applyWindowLook(QWidget *page)
{
    page->setWindowIcon(QIcon(windowIconPath()));
    page->setMinimumSize(wizardMinimumSize(page->physicalDpiX(), primaryAvailableSize()));
}

void showAbout(QWidget *parent, const QString &title, const QString &text)
{
    // The shape of QMessageBox::about (the window's icon as the box's picture,
    // one button), with the button text of our own: the Qt translations may be
    // absent, and every text the user sees is Russian.
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    // A box without a parent takes the application's icon; a null icon leaves the box with no
    // picture.
    const QIcon icon = parent ? parent->windowIcon() : QApplication::windowIcon();
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(icon.actualSize(QSize(64, 64))));
    box.button(QMessageBox::Ok)->setText(tesk::msg::kOkButton);
    box.exec();
}

void showError(QWidget *parent, const QString &text)
{
    showAbout(parent, tesk::msg::kErrorTitle, text);
}

void showNotice(QWidget *parent, const QString &text)
{
    showAbout(parent, tesk::msg::kNoticeTitle, text);
}

bool askExit(QWidget *parent)
{
    // As QMessageBox::question: question icon, Yes and No, no default button.
    QMessageBox box(QMessageBox::Question, tesk::msg::kExitTitle, tesk::msg::kExitQuestion,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(tesk::msg::kYesButton);
    box.button(QMessageBox::No)->setText(tesk::msg::kNoButton);
    // Any answer other than Yes, including dismissing the box, counts as No.
    return box.exec() == QMessageBox::Yes;
}

void setFileDialogTexts(QFileDialog &dialog, const QString &acceptText)
{
    dialog.setLabelText(QFileDialog::LookIn, tesk::msg::kLookInLabel);
    dialog.setLabelText(QFileDialog::FileName, tesk::msg::kFileNameLabel);
    dialog.setLabelText(QFileDialog::FileType, tesk::msg::kFileTypeLabel);
    dialog.setLabelText(QFileDialog::Accept, acceptText);
    dialog.setLabelText(QFileDialog::Reject, tesk::msg::kCancelButton);
}

void wizardPageCloseEvent(QWidget *page, QCloseEvent *event)
{
    // Qt marks a close as spontaneous only when it comes from the window system, such as the title
    // bar's close button; close() called by code is not.
    if (!event->spontaneous())
        return; // a page step: close (hide) without asking
    if (askExit(page)) {
        event->accept();
        calculator::endAll(); // nothing of ours may write into the folders cleaned next
        del_temp_files();
        QCoreApplication::quit();
    } else {
        event->ignore();
    }
}

void resultWindowCloseEvent(QWidget *w, QCloseEvent *event)
{
    if (!event->spontaneous())
        return;
    if (askExit(w))
        event->accept();
    else
        event->ignore();
}
