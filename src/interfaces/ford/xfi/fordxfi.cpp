/*
 * Calls the ford_xfi_interface methods of the application server and turns their outcome into
 * messages for the user. Checking, resending and queueing need IsFordXfiActive and a session from
 * the data module; without them they return false and show nothing. A failed resend or queue call
 * goes through xfiTellFailure, which settles on one kind of message, while the settings check
 * keeps its failure to itself. RegisterFordXfi has to run before the repair order's slot and the
 * menu row can reach this code.
 */
#include "interfaces/ford/xfi/fordxfi.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "base/rpcmessage.h"
#include "controls/zmessagedlg.h"
#include "interfaces/ford/core/fordxfirules.h"
#include "interfaces/ford/xfi/fordxfiwindows.h"
#include "repairorder/neighbours.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"

#include <QApplication>

#include <memory>

namespace qiro::ford {

namespace {

// "Please wait!" while the server works; closed on every way out with the pointer.
std::unique_ptr<Tfrm_Connecting> xfiWait()
{
    // Without a running widget application no window can be made. The callers then hold a null
    // pointer, on which their reset() does nothing.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto wait = std::make_unique<Tfrm_Connecting>(QApplication::activeWindow());
    wait->setWindowTitle(GetLangText(1101263, QStringLiteral("Kérem várjon, a művelet folyamatban...")));
    wait->show();
    // Gives the window a chance to paint before the caller starts its server call.
    QCoreApplication::processEvents();
    return wait;
}

// Exactly one of: the DSR question, a fault text, or the failure by itself.
void xfiTellFailure(const QString &location, const QString &method, const std::exception &e)
{
    // Both helpers return false once they have shown something, so the || stops after the DSR
    // question and the fault text is not tried as well.
    if (!AskFordXfiSoftError(e) || !ShowFordXfiFault(location, e))
        return;
    if (dynamic_cast<const EZClientDBError *>(&e)) {
        AppMessageDlg(QString::fromUtf8(e.what()), mtError, mbOK);
        return;
    }
    // The program's own exceptions give their class name; other standard exceptions appear simply
    // as "Exception".
    const auto *own = dynamic_cast<const Exception *>(&e);
    AppMessageDlg(FormatB(QStringLiteral("Error while running \"%s\", interface unsuccessful!%b%b!Error %s with "
                                         "message %s."),
                          {method, QString::fromLatin1(own ? own->ClassName() : "Exception"), QString::fromUtf8(e.what())}),
                  mtError, mbOK);
}

TZRpcClientDBSession *xfiSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

} // namespace

bool IsFordXfiActive()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckInterface(QStringLiteral("ford_xfi_interface")) &&
           dm->GetSysParamFlag(QStringLiteral("ford_xfi_active"));
}

bool CheckFordXfiSettings()
{
    if (!IsFordXfiActive() || !xfiSession())
        return false;
    try {
        return xfiSession()->Call(QStringLiteral("ford_xfi_interface.checkSettings")).toString() == u"OK";
    } catch (const std::exception &) {
        // A check that fails to run counts the same as settings that are not OK, and the caller
        // gets no message.
        return false;
    }
}

bool ManageFordXfiDocuments(QVariant &reply, const QString &queueType, int queueId)
{
    if (!IsFordXfiActive() || !xfiSession())
        return false;
    const QString method = QStringLiteral("ford_xfi_interface.manage_ford_xfi_documents");
    auto wait = xfiWait();
    try {
        reply = xfiSession()->Call(method, {queueId});
        return !reply.toString().isEmpty();
    } catch (const std::exception &e) {
        // The wait window goes before the message is shown, so the two are not on the screen
        // together.
        wait.reset();
        xfiTellFailure(queueType, method, e);
        return false;
    }
}

bool WriteFordXfiQueueRepairOrder(const QVariant &request, QVariant &reply, const QString &location)
{
    if (!IsFordXfiActive() || !xfiSession())
        return false;
    const QString method = QStringLiteral("ford_xfi_interface.write_ford_xfi_queue_repair_order");
    auto wait = xfiWait();
    try {
        reply = xfiSession()->Call(method, {request});
    } catch (const std::exception &e) {
        wait.reset();
        xfiTellFailure(location, method, e);
        return false;
    }
    wait.reset();
    const QString message = JsonReadStr(reply, QStringLiteral("message"));
    const QString attachment = JsonReadStr(reply, QStringLiteral("attachment_file_name"));
    if (!message.isEmpty())
        AppMessageDlg(message, mtInformation, mbOK);
    if (!attachment.isEmpty()) {
        // Opened only through the desktop, under its own last name part.
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->DownloadServerFile(attachment, true, QString());
        return true;
    }
    // Reached without an attachment. An empty message ends here with "Ok" and true; after a
    // message that was shown, the result depends on the null check below.
    if (message.isEmpty()) {
        AppMessageDlg(QStringLiteral("Ok"), mtInformation, mbOK);
        return true;
    }
    return !reply.isNull();
}

bool AskFordXfiSoftError(const std::exception &failure)
{
    const QString question = FordXfiSoftErrorQuestion(QString::fromUtf8(failure.what()));
    if (question.isEmpty())
        return true;
    AppMessageDlg(question, mtWarning, mbYes | mbNo);
    return false;
}

bool ShowFordXfiFault(const QString &location, const std::exception &failure)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without a data module the support contacts keep their default values and the fault text is
    // still built.
    TXfiSupport support;
    if (dm) {
        support.email = dm->GetSysParamStr(QStringLiteral("xfi_support_email"));
        support.phone = dm->GetSysParamStr(QStringLiteral("xfi_support_phone"));
    }
    const QString text = FordXfiFaultText(QString::fromUtf8(failure.what()), location, support);
    if (text.isEmpty())
        return true;
    ShowProgramError(text);
    return false;
}

void RegisterFordXfi()
{
    TRepairOrderNeighbours::WriteFordXfiQueueRepairOrderSlot() = [](const QVariant &request, QVariant &reply,
                                                                    const QString &location) {
        // The slot takes a plain function with the caller's reply reference, so the repair order
        // gets the server's answer directly in its own variable.
        return WriteFordXfiQueueRepairOrder(request, reply, location);
    };
    TModuleOpeners::Register(QStringLiteral("Open_ford_xfi_queue"), [](QWidget *, const QVariantList &) {
        OpenFordXfiQueue(0, false);
        return true;
    });
}

} // namespace qiro::ford
