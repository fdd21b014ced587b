/*
 * Runs operations of the GO configurator library and server methods of MercedesGoInterface,
 * turning failures on either side into a message and a false result. RunGoDllFunction chains three
 * steps, request text, library call and evaluated answer, and the first one that fails ends the
 * chain. Two objects outlive a call: the library holder, empty until a load has succeeded, and the
 * shared settings with the portal session id. Closing the portal takes the same three steps and so
 * needs the server, which is why RegisterGoBridge hooks it in before the server session ends.
 */
#include "interfaces/mercedes_go/gobridge.h"

#include "base/cp1250.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/logger.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "base/programmodule.h"
#include "controls/zmessagedlg.h"
#include "interfaces/core/gomenu.h"
#include "interfaces/mercedes_go/gowait.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/qirosession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QScopeGuard>
#include <QStandardPaths>

#include <memory>

namespace {

const QString kInterface = QStringLiteral("MercedesGoInterface");
// Besides naming an operation, this is the name CallGoDllFunction compares with to decide that the
// library is to be unloaded.
const QString kClosePortal = QStringLiteral("closePortalSessionFunction");

// The one holder of the loaded library, created on first use. It is returned by reference so that
// CallGoDllFunction can fill and empty it; a null pointer means that no library is loaded.
std::unique_ptr<QLibrary> &library()
{
    static std::unique_ptr<QLibrary> lib;
    return lib;
}

// The file the library is opened from: the simulation library from the program's module
// folder, anything else as given (a bare name goes to the system loader's search path,
// which does not include the current folder).
QString libraryFileOf(const QString &path)
{
    // The name is looked for anywhere in the path and in any case, so "/x/go_simulation.DLL" is
    // replaced as well.
    if (!path.contains(QStringLiteral("GO_Simulation.dll"), Qt::CaseInsensitive))
        return path;
    for (const QString &folder : ProgramModuleFolders()) {
        const QString file = QDir(folder).filePath(QStringLiteral("libqiro_go_simulation.so"));
        if (QFileInfo::exists(file))
            return file;
    }
    // Not checked for existence: if the file is missing here too, load() fails and the loader's
    // own text is reported.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libqiro_go_simulation.so"));
}

QString programErrorText(const QString &what, const QString &className, const QString &message)
{
    return FormatB(QStringLiteral("Error while running \"%s\"!%bClassName: %s%bMessage: %s."),
                   {what, className, message});
}

// The library's failures that are not the loader's.
class EGoLibraryError : public Exception
{
public:
    using Exception::Exception;
    const char *ClassName() const override { return "EGoLibraryError"; }
};

// Throws instead of returning null, so a missing data module or session reaches the callers' catch
// blocks like any failed server call.
TZRpcClientDBSession *goAppSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = dm ? dm->GetAppSession() : nullptr;
    if (!session)
        throw EGoLibraryError(QStringLiteral("No server session"));
    return session;
}

QVariant callServer(const QString &method, const QVariantList &params)
{
    return goAppSession()->Call(kInterface + u'.' + method, params);
}

// The wrappers of style "plain".
bool plainCall(const QString &method, const QVariantList &params, QVariant &result)
{
    // The message is shown here, so a caller that gets false has nothing left to report. The
    // result is then an empty string, not whatever it held before.
    try {
        result = callServer(method, params);
        return true;
    } catch (const Exception &e) {
        result = QString();
        ShowProgramError(programErrorText(kInterface + u'.' + method, QString::fromLatin1(e.ClassName()),
                                          e.Message()));
        return false;
    }
}

// The wrappers of style "SRSDS".
bool srsdsCall(const QString &method, const QVariant &document, QVariant &result)
{
    // The inner block ends the wait scope before the result is checked, so an error member found
    // in the answer is reported after the scope is gone.
    bool ok = false;
    {
        TGoWaitScope wait(false);
        try {
            result = callServer(method, {document});
            ok = true;
        } catch (const Exception &e) {
            result = QString();
            if (HandleGoServiceFault(kInterface + u'.' + method, QString::fromLatin1(e.ClassName()), e.Message()))
                ShowProgramError(programErrorText(kInterface + u'.' + method, QString::fromLatin1(e.ClassName()),
                                                  e.Message()));
        }
    }
    // A failed call has already been dealt with in the catch block; "ok &&" keeps its emptied
    // result from being checked as an answer.
    return ok && CheckGoResultError(kInterface + u'.' + method, QString(), result);
}

// Brings mixed line endings to CR LF with exactly one added at the end: "a\nb" and "a\r\nb\r\n"
// both become "a\r\nb\r\n", and an empty text becomes a single CR LF. Applying it twice changes
// nothing more.
QString withCrLf(const QString &text)
{
    QString t = text;
    // CR LF has to go first; replacing the single CR first would turn each pair into two line
    // breaks.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    // Drops one final break, because the return line adds it again. Further empty lines at the end
    // are kept.
    if (t.endsWith(u'\n'))
        t.chop(1);
    return t.split(u'\n').join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

} // namespace

GoBridgeSettings &GoBridgeSettings::Instance()
{
    // The first use runs Clear() because DllFolder has no initial value in the struct; a plain
    // default object would leave it empty.
    static GoBridgeSettings settings = [] {
        GoBridgeSettings s;
        s.Clear();
        return s;
    }();
    return settings;
}

void GoBridgeSettings::Clear()
{
    *this = GoBridgeSettings();
    DllFolder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                    .filePath(QStringLiteral("dai_fw/GO_DLL/"))
                    .remove(u'"');
}

bool GoLibraryLoaded()
{
    // The holder is filled after load() has succeeded, so a failed attempt still answers false
    // here.
    return library() != nullptr;
}

QString GoTransactionLogFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

// The path is tried as given first, since a quote can be part of a real file name. Folders do not
// count as files, and the quotes are removed from a copy, so the caller's text stays as it was.
bool FileExistsUnquoted(const QString &path)
{
    if (QFileInfo(path).isFile())
        return true;
    return path.contains(u'"') && QFileInfo(QString(path).remove(u'"')).isFile();
}

bool SaveXmlFile(const QString &fileName, const QString &text)
{
    QFile file(fileName);
    const QByteArray bytes = withCrLf(text).toUtf8();
    // An existing file is overwritten. A write that takes fewer bytes than the text has counts as
    // a failure, just like a file that cannot be opened.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        ShowProgramError(programErrorText(QStringLiteral("save_xml_file"), QStringLiteral("EFCreateError"),
                                          file.errorString()));
        return false;
    }
    return true;
}

// On failure the caller's text is left unchanged. On success it has the same line endings
// SaveXmlFile writes, so loading and saving again does not alter them.
bool LoadXmlFile(const QString &fileName, QString &text)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowProgramError(programErrorText(QStringLiteral("load_xml_file"), QStringLiteral("EFOpenError"),
                                          file.errorString()));
        return false;
    }
    text = withCrLf(DecodeUtf8OrCp1250(file.readAll()));
    return true;
}

// Gives no result back: when the log cannot be written, SaveXmlFile has shown the message and the
// library call that is being logged goes on.
void WriteGoTransactionLog(const QString &functionName, const QString &logTag, const QString &kind,
                           QDateTime stamp, const QString &xml)
{
    if (!stamp.isValid())
        stamp = QDateTime::currentDateTime();
    const QString file =
        QDir(GoTransactionLogFolder()).filePath(GoTransactionLogName(stamp, functionName, logTag, kind));
    // The logs hold customers' names and addresses: only the user may read them.
    if (SaveXmlFile(file, xml))
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Loads the library if needed, resolves the function by its name and passes the text through it.
// The response is emptied at the start and again on an exception, so false comes with an empty
// text.
bool CallGoDllFunction(const QString &functionName, const QString &requestXml, QString &responseXml,
                       const QString &dllPath, bool logXml, const QString &logTag)
{
    responseXml.clear();
    const QString path = QString(dllPath).remove(u'"');
    // True when the path has no folder part: "DMSGODialogIntegration.dll" equals its own file
    // name, "/opt/go/a.dll" does not. A bare name skips the existence test, because the loader
    // searches for it in places this code does not know.
    const bool bareName = QFileInfo(path).fileName().compare(path, Qt::CaseInsensitive) == 0;
    if (!bareName && !FileExistsUnquoted(path)) {
        AppMessageDlg(FormatB(GetLangText(4300405, QStringLiteral("Daimler GO DLL file not found: %s!")), {path}),
                      mtError, mbOK);
        return false;
    }
    // The current folder belongs to the whole process, so it is remembered before the switch for
    // the simulation library and put back by the guard below.
    const QString previousDir = QDir::currentPath();
    if (path.contains(QStringLiteral("GO_Simulation.dll"), Qt::CaseInsensitive))
        QDir::setCurrent(QCoreApplication::applicationDirPath());
    // Whatever happens: the folder back, and the library let go after the portal closed.
    const auto restore = qScopeGuard([&] {
        // Runs on each way out after this point, so the library is also let go when the closing
        // function itself failed. The return for a file that was not found comes earlier and
        // leaves a loaded library in place.
        QDir::setCurrent(previousDir);
        if (functionName == kClosePortal && library()) {
            // The explicit unload is needed: destroying a QLibrary object alone leaves the library
            // in memory.
            library()->unload();
            library().reset();
        }
    });
    try {
        // The path decides which library is used on loading only. While one is loaded, a call with
        // a different path still goes to the loaded one.
        if (!library()) {
            // Kept in a local pointer until load() has succeeded; otherwise a failed load would
            // leave a filled holder and the next call would skip loading.
            auto lib = std::make_unique<QLibrary>(libraryFileOf(path));
            if (!lib->load())
                throw EGoLibraryError(lib->errorString());
            library() = std::move(lib);
        }
        // A named variable, because the library gets a pointer into these bytes and they must live
        // until it returns.
        const QByteArray request = requestXml.toUtf8();
        // Taken once, so that the request log and the response log of one call carry the same time
        // and can be matched.
        const QDateTime stamp = QDateTime::currentDateTime();
        if (logXml)
            WriteGoTransactionLog(functionName, logTag, QStringLiteral("request"), stamp, requestXml);
        using TGoExport = const char *(*)(const char *);
        auto function = reinterpret_cast<TGoExport>(library()->resolve(functionName.toLatin1().constData()));
        if (!function)
            throw EGoLibraryError(library()->errorString());
        // The answer is the library's: copied at once, never freed here.
        const char *answer = function(request.constData());
        // A null answer is treated as an empty text. The copy also has to be made before the guard
        // unloads the library, since the pointer leads into memory the library manages.
        const QByteArray copy(answer ? answer : "");
        responseXml = DecodeUtf8OrCp1250(copy);
        if (logXml)
            WriteGoTransactionLog(functionName, logTag, QStringLiteral("response"), stamp, responseXml);
        return true;
    } catch (const Exception &e) {
        responseXml.clear();
        ShowProgramError(
            FormatB(QStringLiteral("Error while calling external DLL func: \"%s\"!%bClassName: %s%bMessage: %s."),
                    {functionName, QString::fromLatin1(e.ClassName()), e.Message()}));
        return false;
    }
}

// The result tells whether the failure is still open, not whether all went well: callers show
// their own message on true and stay silent on false.
bool HandleGoServiceFault(const QString &location, const QString &, const QString &message)
{
    TGoServiceFault fault;
    if (!ReadGoServiceFault(message, fault))
        return true;
    if (!fault.readable) {
        ShowProgramError(FormatB(QStringLiteral("The member \"%s\" is missing."), {QStringLiteral("__dict__")}));
        return false;
    }
    // A fault with neither code nor message is passed over without a message, yet the caller's
    // operation still ends with false.
    if (fault.code.isEmpty() && fault.message.isEmpty())
        return false;
    ShowProgramError(GetLangText(4300406, QStringLiteral("GO SRSDS communications error has occurred:")) +
                     QStringLiteral("\n\n") +
                     FormatB(QStringLiteral("GO SRSDS Message: %s.%bCode: %s%bLocation: %s"),
                             {fault.message, fault.code, location}) +
                     QStringLiteral("\n\n") +
                     GetLangText(4300408, QStringLiteral("Try relaunching the Configurator. If the error persists "
                                                         "please contact the dealer system support team.")));
    return false;
}

// A result that is no document, for example an empty one, has no error member and passes. The
// result itself is not changed.
bool CheckGoResultError(const QString &method, const QString &functionName, const QVariant &result)
{
    const QVariant error = qiro::holdsDocument(result) ? JsonReadVar(result, QStringLiteral("error")) : QVariant();
    if (!qiro::holdsDocument(error))
        return true;
    const QString code = JsonReadStr(error, QStringLiteral("error_code"));
    const QString message = JsonReadStr(error, QStringLiteral("error_message"));
    if (code.isEmpty() && message.isEmpty())
        return true;
    QString details;
    const QVariant list = JsonReadVar(error, QStringLiteral("error_details"));
    // Each entry adds one line, so level "E" with data "no model" gives "E: no model". Without a
    // list the loop does not start and the details section is left out.
    for (int i = 0; qiro::holdsDocument(list) && i < JsonCount(list); ++i) {
        QVariant entry;
        JsonGetItem(list, i, entry);
        details += JsonReadStr(entry, QStringLiteral("level")) + QStringLiteral(": ") +
                   JsonReadStr(entry, QStringLiteral("data")) + u'\n';
    }
    QString text = GetLangText(4300407, QStringLiteral("GO DLL communications error has occurred:")) +
                   QStringLiteral("\n\n") +
                   FormatB(QStringLiteral("Code: %s%bMessage: %s.%bLocation: %s.%s"),
                           {code, message, method, functionName});
    if (!details.isEmpty())
        text += QStringLiteral("\n\n") + FormatB(QStringLiteral("Details:%b--------%b%s"), {details});
    text += QStringLiteral("\n\n") +
            GetLangText(4300408, QStringLiteral("Try relaunching the Configurator. If the error persists please "
                                                "contact the dealer system support team."));
    ShowProgramError(text);
    return false;
}

// The caller's function name serves as the location in the messages, because the server method is
// the same for all library operations.
bool ExecGoRequestCallDll(const QString &functionName, const QVariant &request, QString &requestXml)
{
    const QString method = QStringLiteral("exec_request_call_dll");
    try {
        requestXml = JsonToStrDef(callServer(method, {request}));
        return true;
    } catch (const Exception &e) {
        requestXml.clear();
        if (HandleGoServiceFault(functionName, QString::fromLatin1(e.ClassName()), e.Message()))
            ShowProgramError(FormatB(QStringLiteral("Error while running \"%s.%s\"!%bClassName: %s%bMessage: %s."),
                                     {kInterface + u'.' + method, functionName,
                                      QString::fromLatin1(e.ClassName()), e.Message()}));
        return false;
    }
}

bool ExecGoResponseCallDll(const QString &functionName, const QVariant &response, QVariant &result)
{
    const QString method = QStringLiteral("exec_response_call_dll");
    try {
        result = callServer(method, {response});
    } catch (const Exception &e) {
        result = QVariant();
        if (HandleGoServiceFault(functionName, QString::fromLatin1(e.ClassName()), e.Message()))
            ShowProgramError(FormatB(QStringLiteral("Error while running \"%s.%s\"!%bClassName: %s%bMessage: %s."),
                                     {kInterface + u'.' + method, functionName,
                                      QString::fromLatin1(e.ClassName()), e.Message()}));
        return false;
    }
    // On an error member the answer is false but the result keeps the server's document; after an
    // exception it is an invalid QVariant instead.
    return CheckGoResultError(kInterface + u'.' + method, functionName, result);
}

bool RunGoDllFunction(const QString &functionName, QVariant request, QVariant &result, const QString &dllPath,
                      bool logXml, const QString &logTag, bool quiet)
{
    // Lives until the function returns, so the wait scope spans both server calls and the library
    // call.
    TGoWaitScope wait(quiet);
    if (!qiro::holdsDocument(request))
        JsonNewObject(request);
    // A function_name in the request takes precedence over the argument. It is written back, so
    // that the server and the library work with one and the same name.
    const QString name = JsonReadStr(request, QStringLiteral("function_name"), functionName);
    // Read from the request now, because the answer is packed into a new document that would
    // otherwise not say which transaction it belongs to.
    const QString transaction = JsonReadStr(request, QStringLiteral("BusinessTransactionId"));
    JsonPut(request, QStringLiteral("function_name"), name);
    QString requestXml, responseXml;
    if (!ExecGoRequestCallDll(name, request, requestXml))
        return false;
    if (!CallGoDllFunction(name, requestXml, responseXml, dllPath, logXml, logTag))
        return false;
    QVariant response;
    JsonNewObject(response);
    JsonPut(response, QStringLiteral("xml"), responseXml);
    JsonPut(response, QStringLiteral("function_name"), name);
    JsonPut(response, QStringLiteral("BusinessTransactionId"), transaction);
    if (!ExecGoResponseCallDll(name, response, result))
        return false;
    // The two texts below need a document to be put into, so a result without one becomes an empty
    // document first.
    if (!qiro::holdsDocument(result))
        JsonNewObject(result);
    JsonPut(result, QStringLiteral("xml_in"), requestXml);
    JsonPut(result, QStringLiteral("xml_out"), responseXml);
    return true;
}

// Without a session id nothing is sent. The settings are cleared whether or not the closing
// worked, so a second call finds no id and does not try again; the library name has to be read
// before that.
void CloseGoPortalSession()
{
    GoBridgeSettings &settings = GoBridgeSettings::Instance();
    if (!settings.PortalSessionId.isEmpty()) {
        QVariant request, result;
        JsonNewObject(request);
        JsonPut(request, QStringLiteral("PortalSessionId"), settings.PortalSessionId);
        if (RunGoDllFunction(kClosePortal, request, result, settings.DllFileName, false, QString(), true))
            settings.PortalSessionId = JsonReadStr(result, QStringLiteral("PortalSessionId"));
    }
    settings.Clear();
}

bool MakeXmlPretty(const QString &xml, QString &pretty)
{
    QVariant result;
    const bool ok = plainCall(QStringLiteral("make_xml_pretty_ex"), {xml}, result);
    pretty = ok ? JsonToStrDef(result) : QString();
    return ok;
}

// Like the four functions after it, sends one document through plainCall; when it answers false,
// the message has been shown and the result is an empty string.
bool WriteGoNegotiationVehicle(const QVariant &document, QVariant &result)
{
    return plainCall(QStringLiteral("write_mb_go_neg_vehicle"), {document}, result);
}

bool GetGoOrderData(const QVariant &document, QVariant &result)
{
    return plainCall(QStringLiteral("get_order_data"), {document}, result);
}

bool GetGoOfferData(const QVariant &document, QVariant &result)
{
    return plainCall(QStringLiteral("get_offer_data"), {document}, result);
}

bool GetGoConfigXmlByOrderData(const QVariant &document, QVariant &result)
{
    return plainCall(QStringLiteral("get_go_config_xml_by_order_data"), {document}, result);
}

bool CompareGoVehicleData(const QVariant &document, QVariant &result)
{
    return plainCall(QStringLiteral("compare_vehicle_data"), {document}, result);
}

// For this and the two functions after it, false can come with a filled result, when the server
// answered with an error member, or with an empty string, when the call itself failed.
bool GetOrderXmlFromSrsds(const QVariant &document, QVariant &result)
{
    return srsdsCall(QStringLiteral("get_order_xml_from_srsds"), document, result);
}

bool GetOrderListFromSrsds(const QVariant &document, QVariant &result)
{
    return srsdsCall(QStringLiteral("get_order_list_from_srsds"), document, result);
}

bool GetOrderVcsFromSrsds(const QVariant &document, QVariant &result)
{
    return srsdsCall(QStringLiteral("get_order_vcs_from_srsds"), document, result);
}

void RegisterGoBridge()
{
    TQiroSession::BeforeSessionEnds(QStringLiteral("mercedes_go"), [] {
        // The program is ending: a failure goes to the log, never into a box that would
        // keep the program from ending.
        const auto log = [](const QString &message) {
            if (Logger)
                Logger->SafeLogSource(qiro::LevelWarning, QStringLiteral("mercedes_go"), message);
        };
        GoBridgeSettings &s = GoBridgeSettings::Instance();
        const QString path = QString(s.DllFileName).remove(u'"');
        // Finds out beforehand that CallGoDllFunction would stop at a missing file. That message
        // goes through AppMessageDlg, not ShowProgramError, so the handler set below would not
        // catch it. A bare name passes, since the loader may still find it.
        if (!s.PortalSessionId.isEmpty() && !GoLibraryLoaded() &&
            QFileInfo(path).fileName().compare(path, Qt::CaseInsensitive) != 0 && !FileExistsUnquoted(path)) {
            log(QStringLiteral("The GO portal session stays open: library not found: %1").arg(path));
            s.Clear();
            return;
        }
        // For the time of the closing, program errors go to the log. The exception is caught
        // inside so that the previous handler is put back after a failure too.
        const qiro::ProgramErrorHandler previous = qiro::setProgramErrorHandler(log);
        try {
            CloseGoPortalSession();
        } catch (const Exception &e) {
            log(e.Message());
        }
        qiro::setProgramErrorHandler(previous);
    });
}
