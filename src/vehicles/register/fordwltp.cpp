/*
 * Calls the server's Ford WLTP interface and turns its failures into messages for the user. Both
 * fetch functions go through fwCall, which shows the wait window, makes the call and passes a
 * caught error to ShowFordWltpError, where FordWltpErrorText picks the wording. The checks for the
 * interface and its settings are separate: fwCall does not make them, so a caller who wants them
 * must run them first.
 */
#include "vehicles/register/fordwltp.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/formhelpers.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"

#include <QApplication>

namespace {

const char fwInterface[] = "ford_wltp_interface";

// The reply is assigned only when the call returns; after a failure it keeps the caller's value.
// Errors of the two caught kinds are shown here and give false, anything else goes on to the
// caller.
bool fwCall(const char *method, int waitTextId, const char *waitText, const QVariant &request, QVariant &reply)
{
    std::unique_ptr<Tfrm_Connecting> wait;
    // Widgets need a QApplication; under a plain QCoreApplication the call runs without the wait
    // window.
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        wait = std::make_unique<Tfrm_Connecting>(QApplication::activeWindow());
        wait->setWindowTitle(GetLangText(waitTextId, QString::fromUtf8(waitText)));
        wait->show();
    }
    ShowWaitCursor();
    // Runs once on each way out, and before an error is shown, so that the message does not
    // compete with the wait window and the wait cursor.
    const auto done = [&] {
        RestoreCursor();
        wait.reset();
    };
    try {
        TZRpcClientDBSession *session = qiro::masterdata::RegisterSession();
        // The wording matters: FordWltpErrorText searches the message for "ConfigurationError" to
        // choose its text.
        if (!session)
            throw EZClientError(QStringLiteral("ConfigurationError: no session"));
        reply = session->Call(QLatin1String(fwInterface) + u'.' + QLatin1String(method), {request});
    } catch (const EZClientDBError &e) {
        done();
        // An error code of 0 means there is none and is passed as an empty text, not as "0".
        ShowFordWltpError(QLatin1String(fwInterface), QString::fromLatin1(e.ClassName()),
                          e.ErrorCode() ? QString::number(e.ErrorCode()) : QString(), e.Message());
        return false;
    } catch (const Exception &e) {
        done();
        ShowFordWltpError(QLatin1String(fwInterface), QString::fromLatin1(e.ClassName()), QString(), e.Message());
        return false;
    } catch (...) {
        done();
        throw;
    }
    done();
    return true;
}

} // namespace

bool HasFordWltpInterface()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckInterface(QLatin1String(fwInterface));
}

// A missing interface gives false without a message, even when silent is false. That test also
// covers a missing data module, so dm can be used below it.
bool CheckFordWltpSettings(bool silent)
{
    if (!HasFordWltpInterface())
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString system = dm->GetSysParamFlag(QStringLiteral("istestsys")) ? QStringLiteral("test")
                                                                           : QStringLiteral("prod");
    for (const char *part : {"client_id", "client_secret", "endpoint_url"}) {
        // On a test system the codes are ford_wltp_client_id_test, ford_wltp_client_secret_test
        // and ford_wltp_endpoint_url_test; a value of blanks only counts as missing.
        const QString code = QStringLiteral("ford_wltp_%1_%2").arg(QLatin1String(part), system);
        if (dm->GetSysParamStr(code).trimmed().isEmpty()) {
            if (!silent)
                dm->ShowSysParamNotSet(code);
            return false;
        }
    }
    return true;
}

bool FordWltpGetEmissions(const QVariant &request, QVariant &reply)
{
    return fwCall("get_emissions", 1005992, "Ford WLTP emissziós adatok lekérdezése ...", request, reply);
}

bool FordWltpGetCatalogs(const QVariant &request, QVariant &reply)
{
    return fwCall("get_catalogs", 1005993, "Ford WLTP katalógus adatok lekérdezése ...", request, reply);
}

QString FordWltpErrorText(const QString &interfaceName, const QString &className, const QString &code,
                          const QString &message)
{
    // The names are searched for letter by letter, case included, so a changed spelling would send
    // that failure to the general DataError text.
    static const struct
    {
        const char *name;
        int id;
        const char *text;
    } rows[] = {
        {"UnknownInterface", -30134,
         "Hibás / hiányos a(z) %s interface beállítása! Kérem értesítse az üzelemtető céget!%b%b(%s:%s)"},
        {"FordWltpHttpAuthorizationError", 4300668, "%s: Authorization Error.%b%b(%s:%s)"},
        {"FordWltpHttpInvalidClientError", 4300669, "%s: Invalid Client ID / Client Secret Codes.%b%b(%s:%s)"},
        {"FordWltpHttpUnknownnCatalogError", 4300670, "%s: Unknownn catalog.%b%b(%s:%s)"},
        {"FordWltpHttpUnknownnFeatureError", 4300671, "%s: Unknownn feature.%b%b(%s:%s)"},
        {"ConfigurationError", 1005966, "%s ConfigurationError (%s:%s)"},
        {"NetworkError", 1005967, "%s NetworkError (%s: %s)"},
        {"NetworkTimeOut", 1005968, "%s NetworkTimeOut (%s:%s)"},
        {"SOAPMessageFault", 1005969, "%s SOAPMessageFault (%s:%s)"},
        {"SOAPFault", 1005970, "%s SOAPFault (%s:%s)"},
        {"DatabaseFault", 1005971, "%s DatabaseFault (%s:%s)"},
    };
    if (code.isEmpty() && message.isEmpty())
        return FormatB(GetLangText(0, QStringLiteral("A(z) %s betöltése nem sikerült!")), {interfaceName});
    // With code 12, "NetworkError: refused" takes the NetworkError row, whose built-in text
    // becomes "ford_wltp_interface NetworkError (12: NetworkError: refused)".
    for (const auto &row : rows)
        if (message.contains(QLatin1String(row.name)))
            return FormatB(GetLangText(row.id, QString::fromUtf8(row.text)),
                           {interfaceName, row.id == -30134 ? className : code, message});
    return FormatB(QStringLiteral("%s DataError (%s:%s)"), {interfaceName, code, message});
}

void ShowFordWltpError(const QString &interfaceName, const QString &className, const QString &code,
                       const QString &message)
{
    // The message is filtered before the text is built, so the search for a failure name also
    // works on the filtered message.
    const QString text = FordWltpErrorText(interfaceName, className, code, Tdata_mod::HideSecrets(message));
    AppMessageDlg(text, code.isEmpty() && message.isEmpty() ? mtInformation : mtError, mbOK);
}
