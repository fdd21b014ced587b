/*
 * Keeps one wait window at most and shares it between all calls through a guarded pointer. The
 * first show creates it, later ones replace its text, and hiding discards it.
 */
#include "fleet/triplog/waitmsg.h"

#include "base/langtext.h"
#include "fleet/projects/petrolcommon.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

namespace qiro::fleet {

namespace {

// QPointer turns null by itself when the owner window deletes its child, so the next show builds a
// new window.
QPointer<QWidget> &Window()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

void ShowWaitMsg(const QString &text)
{
    QWidget *owner = QApplication::activeWindow();
    if (!Window()) {
        auto *w = new QWidget(owner, Qt::Tool | Qt::FramelessWindowHint);
        w->setObjectName(QStringLiteral("FWaitMsg"));
        w->setWindowTitle(GetLangText(0, QStringLiteral("Kis türelmet...")));
        auto *label = new QLabel(w);
        label->setObjectName(QStringLiteral("lb_text"));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumSize(260, 60);
        (new QVBoxLayout(w))->addWidget(label);
        Window() = w;
    }
    QWidget *w = Window();
    w->findChild<QLabel *>(QStringLiteral("lb_text"))->setText(text);
    w->adjustSize();
    if (owner)
        w->move(owner->geometry().center() - w->rect().center());
    w->show();
    // Paints at once, as a long load may keep the event loop from doing it.
    w->repaint();
}

void ShowWaitMsgById(int textId)
{
    ShowWaitMsg(GetTextById(textId));
}

void HideWaitMsg()
{
    if (QWidget *w = Window()) {
        w->hide();
        w->deleteLater();
        // Deletion is deferred, so the pointer is cleared now to keep a following show from
        // reusing the dying window.
        Window() = nullptr;
    }
}

QString WaitMsgText()
{
    QWidget *w = Window();
    return w && w->isVisible() ? w->findChild<QLabel *>(QStringLiteral("lb_text"))->text() : QString();
}

} // namespace qiro::fleet
