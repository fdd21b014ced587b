// The GO bridge against the reference server and the simulation library: the three steps
// of a library call, UTF-8 on the way in and out, the function name a request carries, the
// library's lifetime, the missing library file, the service faults and result errors, and
// the closing of a portal session at program end.

#include "gofixture.h"

#include "base/jsondoc.h"
#include "base/programmodule.h"
#include "shell/qirosession.h"

#include <QDir>
#include <QFile>

namespace {

using gotest::GoSuite;

// Adds two helpers to the common GO suite: a request for the portal and a look at which library
// files the process has mapped. The tests compare three records with each other: the server
// methods called, the simulation library's own call log and the errors or dialogs shown.
class GoBridge : public GoSuite
{
protected:
    // The user id does more than fill a field: the values "simulate-error" and "simulate-cp1250"
    // make the simulation library answer with an error or in another encoding.
    QVariant portalRequest(const QString &user)
    {
        QVariant request;
        JsonNewObject(request);
        JsonPut(request, QStringLiteral("Language"), QStringLiteral("hu"));
        JsonPut(request, QStringLiteral("UserId"), user);
        return request;
    }
    // Linux lists the files mapped into the process in /proc/self/maps, so this shows whether a
    // given library file is really loaded, whatever the bridge itself reports. It is also false
    // when the list cannot be opened.
    static bool mapped(const QString &file)
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(file.toLocal8Bit());
    }
};

TEST_F(GoBridge, ALibraryCallIsTheServersRequestTheLibraryAndTheServersResponse)
{
    QVariant result;
    // The name contains ő and ű, which Latin-1 does not have, so a conversion through the wrong
    // character set cannot go unnoticed.
    const QString user = QStringLiteral("Árvíztűrő Tükörfúrógép");
    ASSERT_TRUE(RunGoDllFunction(QStringLiteral("createPortalSessionFunction"), portalRequest(user), result,
                                 QStringLiteral("GO_Simulation.dll"), true, QString(), true))
        << programErrors.join(u'|').toStdString() << dialogs.messages().join(u'|').toStdString();
    // Only the first and third steps are server calls. The library call between them shows in the
    // simulation's log instead.
    EXPECT_EQ(goMethods(), QStringList({"exec_request_call_dll", "exec_response_call_dll"}));
    EXPECT_EQ(JsonReadStr(result, QStringLiteral("PortalSessionId")), QStringLiteral("SIM-PORTAL-0001"));
    const QString xmlIn = JsonReadStr(result, QStringLiteral("xml_in"));
    EXPECT_TRUE(xmlIn.contains(QStringLiteral("<UserId>") + user + QStringLiteral("</UserId>"))) << xmlIn.toStdString();
    EXPECT_TRUE(JsonReadStr(result, QStringLiteral("xml_out")).contains(QStringLiteral("SIM-PORTAL-0001")));
    // The library got the request's UTF-8 bytes once; the request log holds the same bytes.
    const QByteArray calls = simulationCalls();
    EXPECT_TRUE(calls.startsWith("createPortalSessionFunction\n" + xmlIn.toUtf8() + "\n----\n")) << calls.constData();
    const QStringList logs = QDir(temp.path()).entryList({QStringLiteral("*.createPortalSessionFunction.*.xml")});
    ASSERT_EQ(logs.size(), 2) << logs.join(u',').toStdString();
    QFile request(temp.filePath(logs.filter(QStringLiteral(".request.xml")).value(0)));
    ASSERT_TRUE(request.open(QIODevice::ReadOnly));
    const QByteArray logged = request.readAll();
    EXPECT_TRUE(logged.contains(user.toUtf8())) << logged.constData();
    // Reading UTF-8 bytes as Latin-1 and encoding them again would turn "Á" from C3 81 into C3 83
    // C2 81. The log must not contain the name in that form.
    EXPECT_FALSE(logged.contains(QString::fromLatin1(user.toUtf8()).toUtf8())) << "encoded twice";
    // The log holds the request with the user's name, so neither the group nor others may read the
    // file.
    EXPECT_EQ(request.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
}

TEST_F(GoBridge, TheRequestsOwnFunctionNameIsTheOneCalled)
{
    QVariant request = portalRequest(QStringLiteral("demo")), result;
    // The name in the request wins over the argument: createDialogSessionFunction is passed, but
    // moveToFrontFunction is what the library receives and what the result carries.
    JsonPut(request, QStringLiteral("function_name"), QStringLiteral("moveToFrontFunction"));
    ASSERT_TRUE(RunGoDllFunction(QStringLiteral("createDialogSessionFunction"), request, result,
                                 QStringLiteral("GO_Simulation.dll"), false, QString(), true));
    EXPECT_TRUE(simulationCalls().startsWith("moveToFrontFunction\n")) << simulationCalls().constData();
    EXPECT_EQ(JsonReadStr(result, QStringLiteral("function_name")), QStringLiteral("moveToFrontFunction"));
}

TEST_F(GoBridge, AnAnswerThatIsNotUtf8IsReadAsTheSystemCodePage)
{
    // In code page 1250 "árvíztűrő" starts with the bytes E1 72, which is not a valid UTF-8
    // sequence. That is how the answer can be recognised as not being UTF-8 and read in the other
    // way.
    QVariant result;
    ASSERT_TRUE(RunGoDllFunction(QStringLiteral("createPortalSessionFunction"), portalRequest("simulate-cp1250"),
                                 result, QStringLiteral("GO_Simulation.dll"), false, QString(), true));
    EXPECT_TRUE(JsonReadStr(result, QStringLiteral("xml_out")).contains(QStringLiteral("árvíztűrő")))
        << JsonReadStr(result, QStringLiteral("xml_out")).toStdString();
}

TEST_F(GoBridge, AnErrorInTheLibrarysAnswerFailsTheCallWithItsCodeAndDetails)
{
    QVariant result;
    EXPECT_FALSE(RunGoDllFunction(QStringLiteral("createPortalSessionFunction"), portalRequest("simulate-error"),
                                  result, QStringLiteral("GO_Simulation.dll"), false, QString(), true));
    ASSERT_EQ(programErrors.size(), 1);
    const QString text = programErrors.at(0);
    EXPECT_TRUE(text.startsWith(QStringLiteral("GO DLL communications error has occurred:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Code: GO-SIM-17"))) << text.toStdString();
    // The library call itself went through. The error is found in the answer, so the location
    // names the response step followed by the function.
    EXPECT_TRUE(text.contains(QStringLiteral("Location: MercedesGoInterface.exec_response_call_dll."
                                             "createPortalSessionFunction")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Details:\r\n--------\r\nERROR: A szimulált"))) << text.toStdString();
}

TEST_F(GoBridge, ResultErrorsCountOnlyWithACodeOrAMessage)
{
    struct Case
    {
        const char *result;
        bool ok;
    };
    // Details alone or an empty code and message do not make a result an error; a code or a
    // message with content is enough on its own.
    const Case cases[] = {
        {"{\"PortalSessionId\":\"P1\"}", true},
        {"{\"error\":{\"error_details\":[{\"level\":\"WARN\",\"data\":\"x\"}]}}", true},
        {"{\"error\":{\"error_code\":\"\",\"error_message\":\"\"}}", true},
        {"{\"error\":{\"error_code\":\"E1\"}}", false},
        {"{\"error\":{\"error_message\":\"Lejárt munkamenet\"}}", false},
    };
    for (const Case &c : cases) {
        QVariant doc;
        ASSERT_TRUE(JsonParseVar(QString::fromUtf8(c.result), doc));
        EXPECT_EQ(CheckGoResultError(QStringLiteral("m"), QStringLiteral("f"), doc), c.ok) << c.result;
    }
    // The errors add up over the whole loop, one for each of the two failing cases. The three
    // accepted results must report nothing.
    EXPECT_EQ(programErrors.size(), 2);
}

TEST_F(GoBridge, AFullPathToAMissingFileIsRefusedWithoutLoading)
{
    // The folder "nincs" is never created, so the path cannot exist. It is passed in quotation
    // marks, and the message must show it without them.
    const QString missing = temp.filePath(QStringLiteral("nincs/DMSGODialogIntegration.dll"));
    QString response;
    EXPECT_FALSE(CallGoDllFunction(QStringLiteral("createPortalSessionFunction"), QStringLiteral("<x/>"), response,
                                   QStringLiteral("\"") + missing + QStringLiteral("\""), false, QString()));
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Daimler GO DLL file not found: %1!").arg(missing)}));
    EXPECT_FALSE(GoLibraryLoaded());
    EXPECT_TRUE(simulationCalls().isEmpty());
}

TEST_F(GoBridge, TheLibraryStaysLoadedUntilThePortalIsClosedThenComesFromTheNewPath)
{
    QString simulation;
    // The simulation is looked for in the folders the program loads its modules from; if several
    // have it, the last one is used.
    for (const QString &folder : ProgramModuleFolders())
        if (QFile::exists(QDir(folder).filePath(QStringLiteral("libqiro_go_simulation.so"))))
            simulation = QDir(folder).filePath(QStringLiteral("libqiro_go_simulation.so"));
    ASSERT_FALSE(simulation.isEmpty());
    // The copy has a name of its own, so the process's list of mapped files can tell it from the
    // original.
    const QString copy = temp.filePath(QStringLiteral("libgo_masolat.so"));
    ASSERT_TRUE(QFile::copy(simulation, copy));
    QString response;
    ASSERT_TRUE(CallGoDllFunction(QStringLiteral("createPortalSessionFunction"), QStringLiteral("<r/>"), response,
                                  QStringLiteral("GO_Simulation.dll"), false, QString()));
    ASSERT_TRUE(GoLibraryLoaded());
    // Another path while loaded: the loaded library answers.
    ASSERT_TRUE(CallGoDllFunction(QStringLiteral("createDialogSessionFunction"), QStringLiteral("<r/>"), response,
                                  copy, false, QString()));
    // While a library is loaded the path argument has no effect. Only closing the portal unloads
    // it, and the next call then loads from the path given there.
    EXPECT_FALSE(mapped(copy));
    ASSERT_TRUE(CallGoDllFunction(QStringLiteral("closePortalSessionFunction"), QStringLiteral("<r/>"), response, copy,
                                  false, QString()));
    EXPECT_FALSE(GoLibraryLoaded());
    ASSERT_TRUE(CallGoDllFunction(QStringLiteral("createPortalSessionFunction"), QStringLiteral("<r/>"), response,
                                  copy, false, QString()));
    EXPECT_TRUE(mapped(copy));
    // Each call leaves one separator in the log: create, dialog, close and create again make four,
    // so none of them was lost when the library changed.
    EXPECT_EQ(simulationCalls().count("----"), 4);
}

TEST_F(GoBridge, ServiceFaultsShowTheirCodeMessageAndLocation)
{
    struct Case
    {
        const char *fault;
        const char *shown; // empty: nothing shown
    };
    // The first fault is shown with its message, code and location. The second has neither code
    // nor message: the call still fails, but nothing is shown. The third carries no known tag and
    // gets the general text with the method's name.
    const Case cases[] = {
        {"MercedesGOSRSDSException:{\"__dict__\":{\"srsds_err_code\":\"E17\",\"srsds_message\":\"Nincs rendelés\"}}",
         "GO SRSDS Message: Nincs rendelés.\r\nCode: E17\r\nLocation: createPortalSessionFunction"},
        {"MercedesGOSRSDSException:{\"__dict__\":{\"srsds_err_code\":\"\",\"srsds_message\":\"\"}}", ""},
        {"ORA-20999: a szerver leállt", "Error while running \"MercedesGoInterface.exec_request_call_dll."
                                        "createPortalSessionFunction\"!"},
    };
    for (const Case &c : cases) {
        programErrors.clear();
        s_server->injectFault(QStringLiteral("error"), 1, 0, QString::fromUtf8(c.fault), 0,
                              QStringLiteral("exec_request_call_dll"));
        QVariant result;
        EXPECT_FALSE(RunGoDllFunction(QStringLiteral("createPortalSessionFunction"), portalRequest("demo"), result,
                                      QStringLiteral("GO_Simulation.dll"), false, QString(), true))
            << c.fault;
        if (*c.shown == 0) {
            EXPECT_TRUE(programErrors.isEmpty()) << programErrors.join(u'|').toStdString();
        } else {
            ASSERT_EQ(programErrors.size(), 1) << c.fault;
            EXPECT_TRUE(programErrors.at(0).contains(QString::fromUtf8(c.shown))) << programErrors.at(0).toStdString();
        }
        // The fault hits the request step, so there is no XML to pass on and the library must not
        // be called.
        EXPECT_TRUE(simulationCalls().isEmpty()) << c.fault;
    }
}

TEST_F(GoBridge, AtProgramEndAnOpenPortalIsClosedQuietlyAndTheSettingsCleared)
{
    // The settings are one object for the whole process, so what a test writes here is also what
    // the closing function reads. A user id without a session id means there is nothing to close:
    // no call is made, but the settings are cleared all the same.
    GoBridgeSettings &s = GoBridgeSettings::Instance();
    s.DllFileName = QStringLiteral("GO_Simulation.dll");
    s.PortalUserId = QStringLiteral("kissa");
    CloseGoPortalSession();
    EXPECT_TRUE(goMethods().isEmpty());
    EXPECT_TRUE(s.PortalUserId.isEmpty());
    // The first closing has put the file name back to its default, so the simulation has to be set
    // again before the second one.
    s.DllFileName = QStringLiteral("GO_Simulation.dll");
    s.PortalSessionId = QStringLiteral("SIM-PORTAL-0001");
    CloseGoPortalSession();
    EXPECT_TRUE(simulationCalls().startsWith("closePortalSessionFunction\n")) << simulationCalls().constData();
    EXPECT_TRUE(simulationCalls().contains("<PortalSessionId>SIM-PORTAL-0001</PortalSessionId>"));
    EXPECT_TRUE(s.PortalSessionId.isEmpty());
    EXPECT_EQ(s.DllFileName, QStringLiteral("DMSGODialogIntegration.dll"));
    EXPECT_FALSE(GoLibraryLoaded());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(GoBridge, TheSessionsEndClosesTheOpenPortalAndOnlyLogsAFailure)
{
    GoBridgeSettings &s = GoBridgeSettings::Instance();
    struct Case
    {
        bool serverFails;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        // The log of the previous pass is removed; otherwise its closing call would still be found
        // in the failing pass.
        QFile::remove(simulationLog());
        s.DllFileName = QStringLiteral("GO_Simulation.dll");
        s.PortalSessionId = QStringLiteral("SIM-PORTAL-0001");
        // The fault stops the closing on the server's side, before the library is reached, which
        // is why the log must stay empty in this pass.
        if (c.serverFails)
            s_server->injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20999: leállt"), 0,
                                  QStringLiteral("closePortalSessionFunction"));
        TQiroSession::RunBeforeSessionEnds();
        EXPECT_EQ(simulationCalls().startsWith("closePortalSessionFunction\n"), !c.serverFails) << c.serverFails;
        // The session id is dropped after a failure too, so the program does not go on believing
        // in an open portal.
        EXPECT_TRUE(s.PortalSessionId.isEmpty()) << c.serverFails;
        EXPECT_TRUE(programErrors.isEmpty()) << programErrors.join(u'|').toStdString();
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        s_server->clearFaults();
    }
}

} // namespace
