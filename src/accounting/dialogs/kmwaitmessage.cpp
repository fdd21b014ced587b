/*
 * Shows and closes the wait window through one guarded pointer shared by the three functions.
 * ShowWaitMessage closes the previous window, builds a new one, lets it paint and gives the focus
 * back to the owner. The pointer also turns null by itself when the window is destroyed along with
 * its owner.
 */
#include "accounting/dialogs/kmwaitmessage.h"

#include "controls/zcaptionctrls.h"

#include <QCoreApplication>
#include <QPointer>
#include <QVBoxLayout>

namespace {

QPointer<Tfrm_wait> g_wait;

} // namespace

Tfrm_wait::Tfrm_wait(QWidget *owner) : TZForm(owner, Qt::Tool)
{
    SetName(QStringLiteral("frm_wait"));
    setWindowTitle(QStringLiteral("Kerem varakozzon!"));
    Language()->SetLanguageID(9002124);
    Language()->SetDefCaption(QStringLiteral("Kerem varakozzon!"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    lblMessage = new TZLabel(QString(), this);
    lblMessage->SetName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setMinimumWidth(300);
    layout->addWidget(lblMessage);
    FinishCreate();
}

void ShowWaitMessage(QWidget *owner, const QString &message)
{
    CloseWaitMessage();
    auto *wait = new Tfrm_wait(owner);
    wait->lblMessage->setText(message);
    g_wait = wait;
    wait->show();
    // The window paints before the work starts; no input is taken meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (owner)
        owner->activateWindow();
}

void CloseWaitMessage()
{
    if (g_wait) {
        Tfrm_wait *wait = g_wait;
        // Qt frees a closed window only later, so the pointer is emptied first and
        // CurrentWaitMessage never returns one that is closing.
        g_wait = nullptr;
        wait->close();
    }
}

Tfrm_wait *CurrentWaitMessage()
{
    return g_wait.data();
}
