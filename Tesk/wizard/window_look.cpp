#include "wizard/window_look.h"

#include "wizard/calculator_process.h"
#include "wizard/del_temp_files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

namespace {

const char *const kExitTitle = "Выход из приложения";
const char *const kExitText =
    "Вы уверены, что хотите выйти? Все несохраненные результаты будут потеряны.";

QSize primaryAvailableSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize(INT_MAX, INT_MAX);
}

} // namespace

QSize wizardMinimumSize(double dpiX, const QSize &available)
{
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
    const QIcon icon = parent ? parent->windowIcon() : QApplication::windowIcon();
    if (!icon.isNull())
        box.setIconPixmap(icon.pixmap(icon.actualSize(QSize(64, 64))));
    box.button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    box.exec();
}

void showError(QWidget *parent, const QString &text)
{
    showAbout(parent, QStringLiteral("Ошибка!"), text);
}

void showNotice(QWidget *parent, const QString &text)
{
    showAbout(parent, QStringLiteral("Внимание!"), text);
}

bool askExit(QWidget *parent)
{
    // As QMessageBox::question: question icon, Yes and No, no default button.
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kExitTitle),
                    QString::fromUtf8(kExitText), QMessageBox::Yes | QMessageBox::No, parent);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    return box.exec() == QMessageBox::Yes;
}

void wizardPageCloseEvent(QWidget *page, QCloseEvent *event)
{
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
