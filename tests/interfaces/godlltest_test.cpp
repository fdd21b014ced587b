// The GO library test window against the reference server and the simulation library:
// one click runs the server's request, the library call and the server's response in that
// order and opens the portal; a dialog session keeps the transaction buttons disabled until
// its data are fetched; the test cases fill and clear their fields and the simulated faults
// call nothing; a missing library, a bad date and a failing beautifier are refused.

#include "gofixture.h"

#include "controls/zfiledit.h"
#include "interfaces/mercedes_go/godlltest.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

using gotest::GoSuite;

// The tests operate the window's own controls and then compare its memos with the simulation's log
// and the recorded server calls. Work that must be checked while the window is open goes into the
// function passed to open(); what outlives the window is checked afterwards.
class GoDllTestWindow : public GoSuite
{
protected:
    // Opens the window from its menu opener and runs the case inside it.
    void open(const std::function<void(Tfrm_mercedes_go_dll_test *)> &work)
    {
        // The responder is set up before the opener is called, because the window is modal and the
        // work has to run while it is open. reject() then closes it.
        qiro::test::OnModal<Tfrm_mercedes_go_dll_test> user([&](Tfrm_mercedes_go_dll_test *w) {
            work(w);
            w->reject();
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_mercedes_go_dll_test"), {},
                                         QStringLiteral("interfaces")));
        EXPECT_TRUE(user.answered());
    }
    // Stands in for a pick from the list. Qt does not emit activated() when the index is set by
    // program, so it is emitted here by hand; without it the fields would not be filled. A code
    // that is not in the list remains as typed text.
    static void chooseCase(Tfrm_mercedes_go_dll_test *w, const QString &code)
    {
        w->eb_test_case_code->setCurrentText(code);
        const int index = w->eb_test_case_code->findText(code);
        if (index >= 0)
            w->eb_test_case_code->setCurrentIndex(index);
        emit w->eb_test_case_code->activated(w->eb_test_case_code->currentIndex());
    }
    // Takes the function names out of the simulation's log, in the order of the calls. A name
    // stands on a line of its own that ends in "Function", which the separator lines do not.
    static QStringList called(const QByteArray &log)
    {
        QStringList names;
        for (const QByteArray &entry : log.split('\n'))
            if (entry.endsWith("Function"))
                names << QString::fromLatin1(entry);
        return names;
    }
};

TEST_F(GoDllTestWindow, OneClickRunsRequestCallAndResponseAndOpensThePortal)
{
    open([&](Tfrm_mercedes_go_dll_test *w) {
        EXPECT_EQ(w->filee_go_dll_path->text(), QStringLiteral("GO_Simulation.dll"));
        // It fits a 1366x768 screen.
        EXPECT_LE(w->minimumSizeHint().width(), 1366);
        EXPECT_LE(w->minimumSizeHint().height(), 740);
        EXPECT_LE(w->height(), 740);
        EXPECT_EQ(w->stt_status->text(), QStringLiteral("Nincs kapcsolat"));
        EXPECT_FALSE(w->bbtn_disconnect->isEnabled());
        // The two boxes attach the server's request and response steps to the click. With both
        // ticked, one click on connect goes through all three steps.
        QTest::mouseClick(w->chk_call_xml_request, Qt::LeftButton);
        QTest::mouseClick(w->chk_call_xml_response, Qt::LeftButton);
        w->eb_UserId->setText(QStringLiteral("Kovács Péter"));
        QTest::mouseClick(w->bbtn_connect, Qt::LeftButton);
        EXPECT_EQ(goMethods(), QStringList({"exec_request_call_dll", "exec_response_call_dll"}));
        // The library got the server's request XML, which the window shows.
        const QString in = w->mem_xml_in->toPlainText();
        EXPECT_TRUE(in.contains(QStringLiteral("<UserId>Kovács Péter</UserId>"))) << in.toStdString();
        // The log must start with exactly the text shown in the memo, so what the window displays
        // is what the library received.
        EXPECT_TRUE(simulationCalls().startsWith("createPortalSessionFunction\n" + in.toUtf8())) << simulationCalls().constData();
        EXPECT_TRUE(w->mem_xml_out->toPlainText().contains(QStringLiteral("SIM-PORTAL-0001")));
        EXPECT_TRUE(w->mem_server_response->toPlainText().contains(QStringLiteral("SIM-PORTAL-0001")));
        EXPECT_EQ(w->eb_PortalSessionId->text(), QStringLiteral("SIM-PORTAL-0001"));
        EXPECT_EQ(w->stt_status->text(), QStringLiteral("Kapcsolódva"));
        EXPECT_FALSE(w->bbtn_connect->isEnabled());
        EXPECT_TRUE(w->bbtn_disconnect->isEnabled());
        for (QPushButton *b : w->transactionButtons)
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    });
    // The portal outlives the window: a reopened one shows it.
    EXPECT_EQ(GoBridgeSettings::Instance().PortalSessionId, QStringLiteral("SIM-PORTAL-0001"));
    EXPECT_EQ(GoBridgeSettings::Instance().PortalUserId, QStringLiteral("Kovács Péter"));
    open([&](Tfrm_mercedes_go_dll_test *w) {
        EXPECT_EQ(w->eb_PortalSessionId->text(), QStringLiteral("SIM-PORTAL-0001"));
        EXPECT_EQ(w->stt_status->text(), QStringLiteral("Kapcsolódva"));
        w->chk_call_xml_request->setChecked(true);
        w->chk_call_xml_response->setChecked(true);
        QTest::mouseClick(w->bbtn_disconnect, Qt::LeftButton);
        EXPECT_TRUE(w->eb_PortalSessionId->text().isEmpty());
        EXPECT_EQ(w->stt_status->text(), QStringLiteral("Nincs kapcsolat"));
    });
    EXPECT_TRUE(GoBridgeSettings::Instance().PortalSessionId.isEmpty());
    // Disconnecting ends the portal session and also unloads the library.
    EXPECT_FALSE(GoLibraryLoaded());
    EXPECT_TRUE(programErrors.isEmpty()) << programErrors.join(u'|').toStdString();
}

TEST_F(GoDllTestWindow, ADialogSessionDisablesTheTransactionsUntilItsDataAreFetched)
{
    open([&](Tfrm_mercedes_go_dll_test *w) {
        w->chk_call_xml_request->setChecked(true);
        w->chk_call_xml_response->setChecked(true);
        // Without a portal session none of the transactions can be started.
        for (QPushButton *b : w->transactionButtons)
            EXPECT_FALSE(b->isEnabled()) << "without a portal";
        QTest::mouseClick(w->bbtn_connect, Qt::LeftButton);
        QTest::mouseClick(w->bbtn_create_order, Qt::LeftButton);
        // The portal, then the order dialog (its business transaction) opened.
        EXPECT_EQ(called(simulationCalls()),
                  QStringList({"createPortalSessionFunction", "createDialogSessionFunction"}));
        EXPECT_TRUE(simulationCalls().contains("ROMCREAT")) << simulationCalls().constData();
        // The create button also moves the transaction choice, here to item 3, and the request
        // carries the matching "ROMCREAT".
        EXPECT_EQ(w->TransactionItem(), 3);
        EXPECT_EQ(w->eb_DialogSessionId->text(), QStringLiteral("SIM-DIALOG-0001"));
        // The two button lists run in parallel, one pair for each transaction. While a dialog is
        // open every transaction button is disabled and every fetch button enabled; after the
        // fetch it is the other way round.
        for (int i = 0; i < w->transactionButtons.size(); ++i) {
            EXPECT_FALSE(w->transactionButtons.at(i)->isEnabled());
            EXPECT_TRUE(w->getDataButtons.at(i)->isEnabled());
        }
        // Fetched without importing: the dialog is closed here by forgetting its id.
        w->chk_call_xml_response->setChecked(false);
        QTest::mouseClick(w->getDataButtons.at(1), Qt::LeftButton);
        // The earlier calls are still in the log, so only the last name is looked at.
        EXPECT_EQ(called(simulationCalls()).last(), QStringLiteral("getDialogDataFunction"));
        EXPECT_TRUE(w->eb_DialogSessionId->text().isEmpty());
        for (int i = 0; i < w->transactionButtons.size(); ++i) {
            EXPECT_TRUE(w->transactionButtons.at(i)->isEnabled());
            EXPECT_FALSE(w->getDataButtons.at(i)->isEnabled());
        }
    });
    EXPECT_TRUE(programErrors.isEmpty()) << programErrors.join(u'|').toStdString();
}

TEST_F(GoDllTestWindow, TestCasesFillAndClearTheFieldsAndSimulatedFaultsCallNothing)
{
    open([&](Tfrm_mercedes_go_dll_test *w) {
        chooseCase(w, QStringLiteral("1-CORD-02"));
        EXPECT_FALSE(w->eb_company->text().isEmpty());
        EXPECT_TRUE(w->eb_first->text().isEmpty());
        // One line break means two lines of street, which the test case must bring into the memo
        // as they are.
        EXPECT_EQ(w->mem_street->toPlainText().count(u'\n'), 1);
        EXPECT_EQ(w->FunctionItem(), 1);
        EXPECT_TRUE(w->rgrp_mb_go_sub_func_type->isEnabled());
        EXPECT_EQ(w->TransactionItem(), 0);
        chooseCase(w, QStringLiteral("1-CORD-04"));
        // A new test case first clears what the previous one filled in: the company from 1-CORD-02
        // is gone, and the order number of 1-CORD-04 has taken over.
        EXPECT_TRUE(w->eb_company->text().isEmpty());
        EXPECT_FALSE(w->eb_dealerorderno->text().isEmpty());
        EXPECT_EQ(w->TransactionItem(), 4);
        // The typed request dates reach the server as dates.
        w->chk_call_xml_request->setChecked(true);
        QTest::mouseClick(w->bbtn_call_xml_request, Qt::LeftButton);
        // This also takes the recorded call away, which is why the list can be expected empty at
        // the end of the test.
        EXPECT_EQ(goMethods(), QStringList({"exec_request_call_dll"}));
        EXPECT_TRUE(w->mem_xml_in->toPlainText().contains(QStringLiteral("ROMCHANG")));
        // The unlisted case is typed and taken with Enter.
        w->eb_test_case_code->lineEdit()->clear();
        QTest::keyClicks(w->eb_test_case_code->lineEdit(), QStringLiteral("1-CORD-11"));
        QTest::keyClick(w->eb_test_case_code->lineEdit(), Qt::Key_Return);
        EXPECT_FALSE(w->datee_customerrequestdate_until->text().isEmpty());
        EXPECT_TRUE(w->eb_dealerorderno->text().isEmpty());
        EXPECT_EQ(w->TransactionItem(), 4);
        // A typed code is carried out but not added to the list.
        EXPECT_EQ(w->eb_test_case_code->findText(QStringLiteral("1-CORD-11")), -1);
        // The empty code is the way to clear the form: the fields are emptied and the transaction
        // goes back to item 0.
        chooseCase(w, QString());
        EXPECT_TRUE(w->eb_dealerorderno->text().isEmpty());
        EXPECT_TRUE(w->datee_orderdate->text().isEmpty());
        EXPECT_EQ(w->TransactionItem(), 0);
        // This case stands for a fault. The library button reports the error text directly,
        // without calling the library or the server.
        chooseCase(w, QStringLiteral("1-RO-18"));
        QTest::mouseClick(w->bbtn_call_dll_func, Qt::LeftButton);
    });
    ASSERT_EQ(programErrors.size(), 1);
    EXPECT_TRUE(programErrors.at(0).startsWith(QStringLiteral("A communications error has occurred.")));
    EXPECT_TRUE(programErrors.at(0).contains(QStringLiteral("Code: axis2ns1:Server.securityException")))
        << programErrors.at(0).toStdString();
    EXPECT_TRUE(simulationCalls().isEmpty());
    EXPECT_TRUE(goMethods().isEmpty());
}

TEST_F(GoDllTestWindow, AMissingLibraryABadDateAndAFailingBeautifierAreRefused)
{
    open([&](Tfrm_mercedes_go_dll_test *w) {
        const QString missing = temp.filePath(QStringLiteral("nincs/DMSGODialogIntegration.dll"));
        w->filee_go_dll_path->setText(QStringLiteral("\"") + missing + QStringLiteral("\""));
        w->mem_xml_out->setPlainText(QStringLiteral("<korabbi/>"));
        QTest::mouseClick(w->bbtn_call_dll_func, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Daimler GO DLL file not found: %1!").arg(missing)}));
        // The old answer stays in the memo, because the call is refused before anything is
        // overwritten.
        EXPECT_EQ(w->mem_xml_out->toPlainText(), QStringLiteral("<korabbi/>"));
        EXPECT_TRUE(simulationCalls().isEmpty());

        dialogs.clear();
        // The field accepts the impossible month and day as text. The check comes with the request
        // button, which names the wrong value and sends nothing.
        QTest::keyClicks(w->datee_orderdate, QStringLiteral("2026.13.40"));
        QTest::mouseClick(w->bbtn_call_xml_request, Qt::LeftButton);
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("2026.13.40")));
        EXPECT_TRUE(goMethods().isEmpty());

        w->mem_xml_out->setPlainText(QStringLiteral("<a><b>1</b></a>"));
        QTest::mouseClick(w->chk_format_xml_response, Qt::LeftButton);
        EXPECT_TRUE(w->mem_xml_out->toPlainText().contains(QStringLiteral("\n"))) << w->mem_xml_out->toPlainText().toStdString();
        // The box has to be unticked first, so that the next click ticks it again and starts
        // another formatting.
        w->chk_format_xml_response->setChecked(false);
        // The inner element is not closed, so the text cannot be formatted. The output is emptied
        // and the error goes to the server response memo, not to the program error handler.
        w->mem_xml_out->setPlainText(QStringLiteral("<a><b>1</a>"));
        QTest::mouseClick(w->chk_format_xml_response, Qt::LeftButton);
        EXPECT_TRUE(w->mem_xml_out->toPlainText().isEmpty());
        EXPECT_TRUE(w->mem_server_response->toPlainText().startsWith(
            QStringLiteral("Error while running \"MercedesGoInterface.make_xml_pretty_ex\"!")))
            << w->mem_server_response->toPlainText().toStdString();
        // Two calls, one for each click that ticked the box. Unticking it and setting the text
        // call nothing.
        EXPECT_EQ(goMethods(), QStringList({"make_xml_pretty_ex", "make_xml_pretty_ex"}));
    });
    EXPECT_TRUE(programErrors.isEmpty()) << programErrors.join(u'|').toStdString();
}

} // namespace
