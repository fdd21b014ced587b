#pragma once
// The bridge to the Mercedes-Benz GO configurator library. Every library operation runs
// as a three-step exchange: the server turns the caller's document into the request XML
// (MercedesGoInterface.exec_request_call_dll), the library function of that name answers
// it, and the server turns the answer back into a document (exec_response_call_dll). The
// client never builds or reads the configurator's XML itself.
//
// The library is a shared library with six C exports (const char *fn(const char *), one
// NUL-terminated UTF-8 text in and out). It is loaded on the first call and stays loaded
// until "closePortalSessionFunction" has run. The name "GO_Simulation.dll" stands for the
// project's simulation library (libqiro_go_simulation.so), taken only from the program's
// module folder; another bare name is left to the system loader's search (never the
// current folder), and a full path must name an existing file.
//
// Everything runs on the main thread and blocks it; every failure is reported where it
// happens and answers false.

#include <QDateTime>
#include <QString>
#include <QVariant>

class QLibrary;

// The GO settings of the program run, shared by the control panel and the library test
// window.
struct GoBridgeSettings
{
    QString PortalSessionId;
    QString PortalUserId;
    QString PortalLanguage = QStringLiteral("en");
    QString DataLanguage = QStringLiteral("hu");
    QString DealerNo;
    QString DestinationKey;
    QString DllFileName = QStringLiteral("DMSGODialogIntegration.dll");
    // Where the library is expected: the start folder of the panel's file choice.
    QString DllFolder;
    bool LogXml = false;

    static GoBridgeSettings &Instance();
    // Back to the initial values; the loaded library stays.
    void Clear();
};

// Runs one library operation; true when all three steps succeeded and the server's
// result carries no error member. The result then also holds "xml_in" and "xml_out".
bool RunGoDllFunction(const QString &functionName, QVariant request, QVariant &result, const QString &dllPath,
                      bool logXml, const QString &logTag, bool quiet);
// The library call alone.
bool CallGoDllFunction(const QString &functionName, const QString &requestXml, QString &responseXml,
                       const QString &dllPath, bool logXml, const QString &logTag);
bool ExecGoRequestCallDll(const QString &functionName, const QVariant &request, QString &requestXml);
bool ExecGoResponseCallDll(const QString &functionName, const QVariant &response, QVariant &result);
// False when the failure message held a GO service fault (shown, unless both its code and
// message were empty); true when it held none and the caller reports the failure itself.
bool HandleGoServiceFault(const QString &location, const QString &className, const QString &message);
// True when the result has no "error" member with a code or a message; otherwise shows it.
bool CheckGoResultError(const QString &method, const QString &functionName, const QVariant &result);
// True when the file exists, also once its double quotes are removed.
bool FileExistsUnquoted(const QString &path);
// One transaction log file in the temporary folder (the current time for a null stamp).
void WriteGoTransactionLog(const QString &functionName, const QString &logTag, const QString &kind,
                           QDateTime stamp, const QString &xml);
// UTF-8 without byte-order mark, every line ending in CR LF.
bool SaveXmlFile(const QString &fileName, const QString &text);
bool LoadXmlFile(const QString &fileName, QString &text);
// Closes the portal session of the settings quietly (program end) and clears the settings.
void CloseGoPortalSession();
// Whether the library is loaded now.
bool GoLibraryLoaded();
// The folder the transaction logs go to.
QString GoTransactionLogFolder();

// The other methods of MercedesGoInterface. "Plain" ones report a failure with the
// program-error text; the SRSDS ones show the please-wait window, read GO service faults
// and check the result's error member.
bool MakeXmlPretty(const QString &xml, QString &pretty);
bool WriteGoNegotiationVehicle(const QVariant &document, QVariant &result);
bool GetGoOrderData(const QVariant &document, QVariant &result);
bool GetGoOfferData(const QVariant &document, QVariant &result);
bool GetGoConfigXmlByOrderData(const QVariant &document, QVariant &result);
bool CompareGoVehicleData(const QVariant &document, QVariant &result);
bool GetOrderXmlFromSrsds(const QVariant &document, QVariant &result);
bool GetOrderListFromSrsds(const QVariant &document, QVariant &result);
bool GetOrderVcsFromSrsds(const QVariant &document, QVariant &result);

// Installs the closing of an open portal session before the server session ends.
void RegisterGoBridge();
