/*
 * Builds a titled page holding one centred notice, gives it the shared window look, and hands
 * every close event to wizardPageCloseEvent.
 */
#include "preview_pending.h"

#include "window_look.h"

#include <QLabel>
#include <QVBoxLayout>

PreviewPending::PreviewPending(QWidget *parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Моделирование решетки"));
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral("Просмотр решетки в этой сборке пока недоступен.\n"
                                           "Параметры решетки приняты."),
                            this);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    applyWindowLook(this);
}

void PreviewPending::closeEvent(QCloseEvent *event) { wizardPageCloseEvent(this, event); }

