/*
 * Sends the client's online-invoice operations to the server module named in nsInterface. The
 * direct operations, and the request that starts a background job, run through nsCall, which
 * checks the interface, shows the waiting window, makes the call, judges the reply and shows the
 * error boxes. Two routines call the session themselves: NavTokenExchange, because it has to
 * return the error text as its reply, and GetNavOnlineInvoiceMainVersion, because it falls back
 * quietly to a fixed version. The job variants wrap their document with NavJobRequest and go out
 * as "execute_job", so their true means that the job request was accepted, not that the operation
 * itself succeeded.
 */
#include "invoicing/nav/navserverops.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "base/rpcmessage.h"
#include "controls/zmessagedlg.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>

namespace {

// Also the prefix of the remote method names: with a dot and "execute_job" it gives
// "nav_online_invoice_interface.execute_job".
const QString nsInterface = QStringLiteral("nav_online_invoice_interface");

// The null checks matter to the callers as well: nsCall and NavTokenExchange use Instance() and
// GetAppSession() without testing them again once this has answered true.
bool nsInstalled()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetAppSession() && dm->CheckInterface(nsInterface, QString(), QStringLiteral("rpc"));
}

// Used only to tell an empty answer from a filled one, so a document yields the marker "doc" and
// not its content. A document counts as filled even without members, a list only with at least one
// item, and a plain value by its text: an empty list or "" gives an empty result, the number 0
// gives "0".
QString nsAnswerText(const QVariant &reply)
{
    if (qiro::holdsDocument(reply) || reply.typeId() == QMetaType::QVariantList)
        return JsonCount(reply) > 0 || qiro::holdsDocument(reply) ? QStringLiteral("doc") : QString();
    return reply.isNull() ? QString() : reply.toString();
}

// How nsCall judges a reply that came back without an exception: NotEmpty asks nsAnswerText,
// StatusOk wants the member "status" to be exactly "OK", and NoException accepts whatever came,
// even a null reply.
enum class NsSuccess { NotEmpty, StatusOk, NoException };

// The shape every direct call shares: the interface check, the connecting window, the
// call, the success test and the error boxes. manageHandling hands the server's refusal
// to the online-invoice error handling first.
bool nsCall(const QString &method, const QVariantList &args, int textId, const QString &text, NsSuccess success,
            QVariant &reply, bool manageHandling = false, bool showWindow = true)
{
    // Ends without a message and leaves reply as the caller passed it.
    if (!nsInstalled())
        return false;
    const QString call = nsInterface + QLatin1Char('.') + method;
    // Stays null when showWindow is false; the resets below are harmless then. On success the
    // window goes away when the function returns.
    std::unique_ptr<Tfrm_Connecting> wait;
    if (showWindow)
        wait = qiro::detail::ShowWaitWindow(textId ? GetLangText(textId, text) : text);
    // The reply is assigned only if the call returns; after an exception it keeps its former
    // value, so callers must not read it as an answer when they get false.
    try {
        reply = Tdata_mod::Instance()->GetAppSession()->Call(call, args);
    } catch (const EZClientDBError &e) {
        // The waiting window is destroyed before a message box opens, otherwise both would be on
        // the screen while the user reads the error.
        wait.reset();
        // A true from HandleNavOnlineInvoiceError means that the message still has to be shown
        // here; false suppresses this box. Without manageHandling the function is not called at
        // all and the box is always shown.
        if (!manageHandling || HandleNavOnlineInvoiceError(e.Message()))
            AppMessageDlg(e.Message(), mtError, mbOK);
        return false;
    } catch (const Exception &e) {
        wait.reset();
        const QString message = e.Message();
        // This case is recognised by the text of the message, not by the exception's class. It is
        // tested first, so a missing interface gets its own explanation and never reaches the
        // online-invoice error handling.
        if (message.contains(QLatin1String("UnknownInterface"))) {
            AppMessageDlg(FormatB(GetLangText(-30134, QStringLiteral("Hibás / hiányos a(z) %s interface beállítása! "
                                                                     "Kérem értesítse az üzelemtető céget!%b%b(%s:%s)")),
                                  {nsInterface, QString::fromLatin1(e.ClassName()), message}),
                          mtError, mbOK);
        } else if (!manageHandling || HandleNavOnlineInvoiceError(message)) {
            AppMessageDlg(FormatB(QStringLiteral("Error while running \"%s\", interface unsuccessful!%b%b!Error %s "
                                                 "with message %s."),
                                  {call, QString::fromLatin1(e.ClassName()), message}),
                          mtError, mbOK);
        }
        return false;
    }
    // A false from this test comes without a box, but reply already holds what the server sent, so
    // the caller can look into it for the reason.
    switch (success) {
    case NsSuccess::NotEmpty:
        return !nsAnswerText(reply).isEmpty();
    case NsSuccess::StatusOk:
        return JsonReadStr(reply, QStringLiteral("status")) == QLatin1String("OK");
    case NsSuccess::NoException:
        return true;
    }
    // Reached only with a value outside the three enumerators.
    return false;
}

// With skipEmpty a member is left out when its toString() is empty. The number 0 stays, since its
// text is "0", but a value that has no text form is dropped, so nested documents are added with
// JsonPut instead.
QVariant nsDoc(std::initializer_list<std::pair<const char *, QVariant>> values, bool skipEmpty = true)
{
    QVariant doc;
    JsonNewObject(doc);
    for (const auto &[name, value] : values)
        if (!skipEmpty || !value.toString().isEmpty())
            JsonPut(doc, QString::fromLatin1(name), value);
    return doc;
}

// Shared by sending and annulment; the method name selects the window text. As a job, the
// operation travels inside the document; in a direct call it is the third argument.
bool nsManage(const char *method, const QString &queueId, const QString &documentId, const QString &documentNumber,
              const QString &operation, bool asJob, bool showLog, QVariant &reply)
{
    QVariant doc = nsDoc({{"document_id", documentId}, {"document_number", documentNumber}});
    const QString name = QString::fromLatin1(method);
    // By the test below the operation is left out only for manageInvoice with "CREATE";
    // manageInvoice with another operation carries it too, as manageAnnulment does with each one.
    if (asJob) {
        // A creation is the method's own work: the job is told only of an annulment.
        if (!(name == QLatin1String("manageInvoice") && operation == QLatin1String("CREATE")))
            JsonPut(doc, QStringLiteral("operation"), operation);
        return StartNavOnlineInvoiceJob(queueId, name, doc, showLog, &reply);
    }
    const bool send = name == QLatin1String("manageInvoice");
    // Text id 0 makes nsCall show the annulment text as it stands, without a language lookup. The
    // last argument turns on the online-invoice error handling, which the job path above does not
    // use.
    return nsCall(name, {doc, queueId, operation}, send ? 4300549 : 0,
                  send ? QStringLiteral("NAV Online számla adat küldés ...")
                       : QStringLiteral("NAV Online számla adat érvénytelenítés ..."),
                  NsSuccess::NotEmpty, reply, true);
}

} // namespace

// With number "A1" and direction "INBOUND" the result is queryType "invoiceQuery" and queryData
// holding invoiceNumber "A1" and invoiceDirection "INBOUND". The supplier's tax number is ignored
// for other directions. queryData is put in even if both values were empty and it has no members.
QVariant NavInvoiceQuery(const QString &invoiceNumber, const QString &direction, const QString &supplierTaxNumber)
{
    QVariant data = nsDoc({{"invoiceNumber", invoiceNumber}, {"invoiceDirection", direction}});
    if (direction == QLatin1String("INBOUND") && !supplierTaxNumber.isEmpty())
        JsonPut(data, QStringLiteral("supplierTaxNumber"), supplierTaxNumber);
    QVariant doc = nsDoc({{"queryType", QStringLiteral("invoiceQuery")}});
    JsonPut(doc, QStringLiteral("queryData"), data);
    return doc;
}

// The four ids are always present: skipEmpty is off, and without a data module they are 0.
QVariant NavJobRequest(const QVariant &options)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QVariant request = nsDoc({{"brand_id", dm ? dm->CurrentBrandId() : 0},
                              {"site_id", dm ? dm->CurrentSiteId() : 0},
                              {"terminal_id", dm ? dm->TerminalId() : 0},
                              {"user_id", dm ? dm->LoggedUserData().id : 0}},
                             false);
    // Options that are not a document, such as the null value from StartNavTokenExchangeJob,
    // become an empty object, so "options" is always an object in the request.
    QVariant opts = options;
    if (!qiro::holdsDocument(opts))
        JsonNewObject(opts);
    JsonPut(request, QStringLiteral("options"), opts);
    return request;
}

// Takes the first item of the reply as the job id and passes it on as text.
void ShowNavJobLog(const QVariant &reply)
{
    QVariant first;
    JsonGetItem(reply, 0, first);
    TModuleOpeners::Call(QApplication::activeWindow(), QStringLiteral("ShowServerJobsView"), {first.toString()},
                         QStringLiteral("shell"));
}

// On failure replyOut stays untouched and no log opens. The reply is held in a local variable so
// that the log can be shown even when the caller passes no replyOut.
bool StartNavOnlineInvoiceJob(const QString &queueId, const QString &apiFunction, const QVariant &options,
                              bool showLog, QVariant *replyOut)
{
    QVariant request = NavJobRequest(options);
    JsonPut(request, QStringLiteral("api_function"), apiFunction);
    JsonPut(request, QStringLiteral("queue_id"), queueId);
    QVariant reply;
    if (!nsCall(QStringLiteral("execute_job"), {request}, 4300553,
                QStringLiteral("NAV Online számla interfész hívás előkészítése ..."), NsSuccess::NoException, reply))
        return false;
    if (replyOut)
        *replyOut = reply;
    if (showLog)
        ShowNavJobLog(reply);
    return true;
}

// Failure texts are returned in reply, which the settings form displays and stores. An empty
// answer also gives false, but then reply has no explanation, and without the interface reply is
// not touched.
bool NavTokenExchange(const QString &text, const QVariant &registration, QVariant &reply)
{
    if (!nsInstalled())
        return false;
    const std::unique_ptr<Tfrm_Connecting> wait = qiro::detail::ShowWaitWindow(
        GetLangText(4300548, QStringLiteral("NAV Online számla interfész kommunikációs teszt előkészítése ...")));
    try {
        reply = Tdata_mod::Instance()->GetAppSession()->Call(
            nsInterface + QStringLiteral(".tokenExchange"), {text, Tdata_mod::Instance()->CurrentSiteId(), registration});
        return !nsAnswerText(reply).isEmpty();
    } catch (const EZClientDBError &e) {
        // Only this kind of error gets a box; for the others the text in reply is the only report.
        AppMessageDlg(e.Message(), mtError, mbOK);
        // Kept as the answer too, so that a stored failed test tells why it failed.
        reply = e.Message();
    } catch (const Exception &e) {
        // The communication test shows the failure as its answer.
        reply = e.Message();
    }
    return false;
}

bool StartNavTokenExchangeJob(bool showLog)
{
    return StartNavOnlineInvoiceJob(QString(), QStringLiteral("tokenExchange"), QVariant(), showLog);
}

bool NavManageInvoice(const QString &queueId, const QString &documentId, const QString &documentNumber,
                      const QString &operation, bool asJob, bool showLog, QVariant &reply)
{
    return nsManage("manageInvoice", queueId, documentId, documentNumber, operation, asJob, showLog, reply);
}

bool NavManageAnnulment(const QString &queueId, const QString &documentId, const QString &documentNumber,
                        const QString &operation, bool asJob, bool showLog, QVariant &reply)
{
    return nsManage("manageAnnulment", queueId, documentId, documentNumber, operation, asJob, showLog, reply);
}

// The versions are compared as text: "2.0" is greater than "1.1" and selects
// queryTransactionStatus, while "1.1", "1.0" or an empty version selects queryInvoiceStatus.
bool NavQueryInvoiceStatus(const QString &queueId, const QString &invoiceGuid, const QString &transactionId,
                           bool asJob, bool showLog, const QString &moduleVersion, QVariant &reply)
{
    const QString method = moduleVersion > QLatin1String("1.1") ? QStringLiteral("queryTransactionStatus")
                                                                : QStringLiteral("queryInvoiceStatus");
    const QVariant doc = nsDoc({{"transactionId", transactionId}, {"invoice_guid", invoiceGuid}});
    if (asJob)
        return StartNavOnlineInvoiceJob(queueId, method, doc, showLog, &reply);
    return nsCall(method, {doc, queueId}, 4300550, QStringLiteral("NAV Online számla státusz lekérés ..."),
                  NsSuccess::NotEmpty, reply);
}

bool NavQueryInvoiceData(const QString &queueId, const QVariant &query, const QString &invoiceNumber, bool asJob,
                         bool showLog, QVariant &reply)
{
    // A given invoice number wins over the query; the caller's query is used only when the number
    // is empty and the query is not null. NavGetInvoiceDataXML chooses in the same way.
    const QVariant doc = !invoiceNumber.isEmpty() || !query.isValid() || query.isNull() ? NavInvoiceQuery(invoiceNumber)
                                                                                        : query;
    if (asJob)
        return StartNavOnlineInvoiceJob(queueId, QStringLiteral("queryInvoiceData"), doc, showLog, &reply);
    return nsCall(QStringLiteral("queryInvoiceData"), {doc, queueId}, 4300551,
                  QStringLiteral("NAV Online számla adat lekérés ..."), NsSuccess::NotEmpty, reply);
}

bool NavRefreshInvoiceData(const QString &queueId, const QString &invoiceNumber, const QString &lastErrorCode,
                           QVariant &reply)
{
    QVariant doc = NavInvoiceQuery(invoiceNumber);
    if (!lastErrorCode.isEmpty())
        JsonPut(doc, QStringLiteral("last_validate_errorcode"), lastErrorCode);
    return nsCall(QStringLiteral("refreshInvoiceData"), {doc, queueId}, 4300554,
                  QStringLiteral("NAV Online számla adat lekérés/ queue frissítés ..."), NsSuccess::NotEmpty, reply);
}

bool NavGetInvoiceDataXML(const QString &queueId, const QVariant &query, const QString &invoiceNumber,
                          const QString &direction, const QString &supplierTaxNumber, QVariant &reply)
{
    const QVariant doc = !invoiceNumber.isEmpty() || !query.isValid() || query.isNull()
                             ? NavInvoiceQuery(invoiceNumber, direction, supplierTaxNumber)
                             : query;
    return nsCall(QStringLiteral("getInvoiceDataXML"), {doc, queueId}, 4300555,
                  QStringLiteral("NAV Online számla adat lekérés/ xml lementés ..."), NsSuccess::NotEmpty, reply);
}

bool NavImportInvoiceDigestData(const QString &text, const QVariant &query, bool asJob, bool showLog, bool automatic,
                                QVariant &reply)
{
    // The job receives only the query; text and automatic go with the direct call alone.
    if (asJob)
        return StartNavOnlineInvoiceJob(QString(), QStringLiteral("importInvoiceDigestData"), query, showLog, &reply);
    return nsCall(QStringLiteral("importInvoiceDigestData"), {query, text, automatic ? QVariant(true) : QVariant()},
                  4300551, QStringLiteral("NAV Online számla adat lekérés ..."), NsSuccess::NotEmpty, reply);
}

// Success depends on the reply's "status", so a call that ran without an exception can still give
// false. Interactive use is told to the server as a null argument, not as false.
bool NavImportInvoiceData(const QString &text, const QVariant &query, const QString &voucherPrefix,
                          bool nonInteractive, QVariant &reply)
{
    Q_UNUSED(text)
    return nsCall(QStringLiteral("importInvoiceData"),
                  {query, voucherPrefix, QString(), nonInteractive ? QVariant(true) : QVariant()}, 0,
                  QStringLiteral("NAV Online számla adat betöltés ..."), NsSuccess::StatusOk, reply);
}

bool NavImportInvoiceXML(const QString &xmlText, const QString &voucherPrefix, bool nonInteractive, QVariant &reply)
{
    QString xml = xmlText;
    // A cancelled choice or unreadable file ends here, before the server is called. Text passed in
    // by the caller is sent unchanged; only text from a file has its line breaks converted.
    if (xml.isEmpty() && !LoadXmlFileText(QString(), xml))
        return false;
    return nsCall(QStringLiteral("importInvoiceXML"), {xml, voucherPrefix, nonInteractive ? QVariant(true) : QVariant()},
                  0, QStringLiteral("NAV Online számla adat betöltés ..."), NsSuccess::StatusOk, reply);
}

bool WriteNavOnlineInvoiceQueue(const QVariant &queueRow, QVariant &reply)
{
    return nsCall(QStringLiteral("write_nav_online_invoice_queue"), {queueRow}, 4300556,
                  QStringLiteral("NAV Online számla queue írás ..."), NsSuccess::NoException, reply);
}

bool BatchUpdateNavOnlineInvoiceQueue(const QVariant &update, QVariant &reply)
{
    // The last two arguments turn off the online-invoice error handling and the window, so the
    // text is not displayed here; errors still get their boxes.
    return nsCall(QStringLiteral("batch_update_queue_data"), {update}, 0, QStringLiteral("NAV Online számla batch update ..."),
                  NsSuccess::NoException, reply, false, false);
}

// An inactive module costs no server call. Passed on as moduleVersion, the fallback "1.1" makes
// NavQueryInvoiceStatus use queryInvoiceStatus.
QString GetNavOnlineInvoiceMainVersion()
{
    if (!IsNavOnlineInvoiceActive())
        return QStringLiteral("1.1");
    try {
        const QString v = Tdata_mod::Instance()
                              ->GetAppSession()
                              ->Call(nsInterface + QStringLiteral(".get_nav_online_invoice_main_version"))
                              .toString();
        return v;
    } catch (const Exception &) {
        return QStringLiteral("1.1");
    }
}

// Returns a reference to one shared function object, so an assignment through it replaces the file
// dialog for all later calls. It must hold something callable, since LoadXmlFileText invokes it
// without a test.
std::function<QString(const QString &)> &NavXmlFileChooser()
{
    static std::function<QString(const QString &)> chooser = [](const QString &folder) {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), folder,
                                            QStringLiteral("XML (*.xml);;* (*)"));
    };
    return chooser;
}

// The text is written only on success. A cancelled choice is silent, while a file that cannot be
// opened is reported.
bool LoadXmlFileText(const QString &initialFolder, QString &text)
{
    const QString name = NavXmlFileChooser()(initialFolder);
    if (name.isEmpty())
        return false;
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowProgramError(FormatB(QStringLiteral("Error while running \"load_xml_file\"!%bClassName: %s%bMessage: %s."),
                                 {QStringLiteral("EFOpenError"), file.errorString()}));
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    // Two steps, so that existing CR LF pairs are not doubled: "a\r\nb\nc" first becomes "a\nb\nc"
    // and then "a\r\nb\r\nc". Replacing LF alone would turn CR LF into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return true;
}
