/*
 * Runs single remote calls against one server interface and turns the outcome into a bool and a
 * message. CallXentryMethod is the path the other functions serve: it has IsXentryConfigured check
 * the interface and its parameters, makes the call under a wait window, then hands the reply to
 * CheckXentryResult, which asks XentryErrorText whether it holds an error. Passing a session
 * switches that path to quiet, so this code opens no window or dialog and leaves the cursor alone.
 * DeleteXentryPartsList is a ready-made interactive call.
 */
#include "shell/xentrycalls.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zcaptionctrls.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QCursor>
#include <QVariantMap>

#include <memory>

namespace {

const char xcInterface[] = "MercedesXentryDmsInterface";

// The please-wait window with its text; none without a program window.
std::unique_ptr<Tfrm_Connecting> xcWait(const QString &text)
{
    // The cast gives null both without an application object and for a plain QCoreApplication,
    // where creating a widget would abort the program.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return nullptr;
    auto window = std::make_unique<Tfrm_Connecting>(QApplication::activeWindow());
    window->setWindowTitle(text);
    if (window->Label2)
        window->Label2->setText(text);
    window->show();
    // show() only queues the painting. The caller goes on to work that blocks the event loop, so
    // without this pass the window could stay blank.
    QCoreApplication::processEvents();
    return window;
}

QString xcValue(const QVariant &object, const char *name)
{
    return JsonReadVar(object, QLatin1String(name)).toString();
}

} // namespace

bool HasXentryInterface()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckInterface(QLatin1String(xcInterface));
}

bool IsXentryConfigured(bool quiet)
{
    if (!HasXentryInterface())
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString system = dm->GetSysParamFlag(QStringLiteral("istestsys")) ? QStringLiteral("test")
                                                                           : QStringLiteral("prod");
    // With istestsys set, the first code looked up is mercedes_xentry_srsds_user_name_test. A
    // value of blanks counts as empty.
    for (const char *part : {"user_name", "user_pass", "service_endpoint_url"}) {
        const QString code = QStringLiteral("mercedes_xentry_srsds_%1_%2").arg(QLatin1String(part), system);
        if (dm->GetSysParamStr(code).trimmed().isEmpty()) {
            if (!quiet)
                dm->ShowSysParamNotSet(code);
            return false;
        }
    }
    return true;
}

QString XentryErrorText(const QVariant &reply, const QString &caption)
{
    const QVariant error = JsonReadVar(reply, QStringLiteral("error"));
    const QVariant object = error.isValid() && !error.isNull() ? error : reply;
    const QString errorId = xcValue(object, "ErrorId");
    // ErrorId alone decides: a reply with an ErrorText but no ErrorId counts as a success.
    if (errorId.isEmpty())
        return QString();
    return caption + u'\n' + errorId + QStringLiteral(": ") + xcValue(object, "ErrorText") + u'\n' +
           xcValue(object, "TechnicalDetails") + u'\n' + xcValue(object, "remediation");
}

bool CheckXentryResult(const QVariant &reply, bool show, QString &message)
{
    message = XentryErrorText(reply, GetLangText(1012969, QStringLiteral("A XENTRY rendszer hibát jelzett:")));
    if (message.isEmpty())
        return true;
    if (show)
        AppMessageDlg(message, mtWarning, mbOK);
    return false;
}

bool CallXentryMethod(const QString &method, const QVariant &document, TXentryCall &call,
                      TZRpcClientDBSession *session, int waitTextId)
{
    // Clears what an earlier call left in a reused object. A false result with an empty message
    // therefore means that the interface or a parameter was missing.
    call = TXentryCall();
    const bool interactive = session == nullptr;
    std::unique_ptr<Tfrm_Connecting> wait;
    if (interactive)
        wait = xcWait(QStringLiteral("Mercedes-Benz XENTRY konfiguráció és szerver figyelő ellenőrzése ..."));
    // On this early exit the wait window closes with its pointer, and the cursor has not been
    // overridden yet, so nothing needs restoring.
    if (!IsXentryConfigured(!interactive))
        return false;
    if (interactive) {
        wait.reset();
        QCoreApplication::processEvents();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QString waiting = GetLangText(-10026, QStringLiteral("Kérem várjon..."));
        wait = xcWait(waitTextId != 0 ? GetLangText(waitTextId, waiting) : waiting);
    }
    // Runs on both ways out, before any dialog, so that the user does not answer it under a wait
    // cursor. Qt stacks override cursors: the one set above needs exactly one restore.
    const auto finish = [&] {
        wait.reset();
        if (interactive) {
            QApplication::restoreOverrideCursor();
            QCoreApplication::processEvents();
        }
    };
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *target = session ? session : dm ? dm->GetAppSession() : nullptr;
    try {
        // Thrown inside the try so that a missing session is reported in the same way as a failed
        // call.
        if (!target)
            throw EZClientError(QStringLiteral("no session"));
        call.reply = target->Call(QLatin1String(xcInterface) + u'.' + method, {document});
    } catch (const Exception &e) {
        call.reply = QString();
        call.message = FormatB(GetLangText(-1, QStringLiteral("Error while running \"%s\"!%bClassName: %s%bMessage: %s.")),
                               {method, QString::fromLatin1(e.ClassName()), Tdata_mod::HideSecrets(e.Message())});
        finish();
        if (interactive)
            AppMessageDlg(call.message, mtError, mbOK);
        return false;
    }
    finish();
    return CheckXentryResult(call.reply, interactive, call.message);
}

bool DeleteXentryPartsList(const QString &partsListId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant document;
    JsonNewObject(document);
    JsonPut(document, QStringLiteral("partslistid"), partsListId);
    // Without a data module the 0 goes nowhere, as the call then ends at HasXentryInterface.
    JsonPut(document, QStringLiteral("site_id"), dm ? dm->CurrentSiteId() : 0);
    TXentryCall call;
    return CallXentryMethod(QStringLiteral("deletePartsList"), document, call);
}
