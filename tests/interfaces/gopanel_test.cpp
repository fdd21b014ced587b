// The GO control panel, opened as the main menu and the vehicle screens open it, driven by
// clicks and keys against the reference server and the simulation library: connecting, an
// offer made in the GO window and taken over as a quotation, the portal kept for the next
// opening, the refusals of the function pages, the rights, and retrieving orders with the
// configuration changes window.

#include "gofixture.h"
#include "vehiclesales/ordering/ncarordernumber.h"

#include "base/clock.h"
#include "base/jsondoc.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "interfaces/mercedes_go/goconfigchanges.h"
#include "interfaces/mercedes_go/gofunctions.h"
#include "interfaces/mercedes_go/gopanel.h"
#include "qtwait.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "vehicles/intake/vhcordernosearch.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/quotation/ncarbidsearch.h"
#include "widgets/widgettestsupport.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <initializer_list>

namespace {

using Panel = Tfrm_mercedes_go_dialog;

// Base of the panel cases. A case runs its steps through onPanel while the panel is open, then
// checks what is left behind: the messages in dialogs, the server's rows, the simulation log and
// GoBridgeSettings, which outlives a single panel.
class GoPanel : public gotest::GoSuite
{
protected:
    // Runs before the base class's clean-up, which closes a portal still open and takes the
    // interface away. Rows that a case inserts under keys below 100000, such as 41901 or 49001,
    // are not covered here, so those cases delete them with their own scope guards.
    void TearDown() override
    {
        // Only what these cases made: the stand-in hands out keys from 100000 up.
        serverSql(QStringLiteral("delete from mb_go_config where config_id >= 100000"));
        serverSql(QStringLiteral("delete from ncar_bid where bid_id >= 100000"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id >= 100000"));
        // Emptied as a whole, without a key limit, so no case can count on a row of this table
        // left by an earlier one.
        serverSql(QStringLiteral("delete from mb_go_neg_vehicle"));
        GoSuite::TearDown();
    }
    // Opens the panel for the code and document, runs the steps on it and closes it.
    bool onPanel(int code, const QVariant &document, const std::function<void(Panel *)> &steps)
    {
        bool ran = false;
        // Set up before the panel is opened, because the opening call returns only after the panel
        // has closed. A failed ASSERT inside steps leaves just that function, so the close click
        // below still happens and the case does not hang. The visibility check is for a panel that
        // has already closed itself after a take-over.
        choosertest::OnModal<Panel> panel([&](Panel *w) {
            steps(w);
            ran = true;
            if (w->isVisible())
                QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        // A negative code means opening from the main menu. That call has no result, so the comma
        // expression supplies false; callers passing -1 should not read anything into the return
        // value.
        const bool success = code < 0 ? (OpenMercedesGoPanel(), false) : ShowMercedesGoPanel(code, document);
        // If the panel was refused and never appeared, the collected messages are printed here,
        // since they tell why.
        EXPECT_TRUE(panel.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(ran);
        return success;
    }
    // Builds the caller's document as a JSON object. An empty list still gives an object without
    // members, which differs from the null QVariant passed along with -1.
    static QVariant doc(std::initializer_list<std::pair<const char *, QVariant>> values)
    {
        QVariant d;
        JsonNewObject(d);
        for (const auto &v : values)
            JsonPut(d, QLatin1String(v.first), v.second);
        return d;
    }
    // Connects as a user would. A successful connection stores the user id in the profile, and key
    // clicks add to the text already there, so the field is emptied before typing.
    void connectToSimulation(Panel *w)
    {
        QTest::mouseClick(w->rb_dll_simulation, Qt::LeftButton);
        w->eb_user_id->clear();
        QTest::keyClicks(w->eb_user_id, QStringLiteral("kissa"));
        QTest::mouseClick(w->btnConnect, Qt::LeftButton);
    }
    // Returns what was logged since the last call and moves the caller's offset on. With seen at 0
    // the whole log comes back; if that was 200 bytes, the next call starts at byte 200. The
    // offset belongs to one log file, so a case that removes the log has to start again from 0.
    QByteArray callsSince(qsizetype &seen)
    {
        const QByteArray all = simulationCalls();
        const QByteArray fresh = all.mid(seen);
        seen = all.size();
        return fresh;
    }
};

TEST_F(GoPanel, ConnectingWithABlankUserIdIsRefusedWithoutAGoCall)
{
    onPanel(-1, QVariant(), [&](Panel *w) {
        EXPECT_TRUE(w->btnGoFunctions->isVisibleTo(w));
        EXPECT_EQ(w->pctrl->currentWidget(), w->tsConnection);
        EXPECT_EQ(w->lblStatus->text(), QStringLiteral("Disconnected"));
        EXPECT_FALSE(w->btnStart->isEnabled());
        QTest::mouseClick(w->rb_dll_simulation, Qt::LeftButton);
        EXPECT_EQ(w->filee_go_dll_path->text(), QStringLiteral("GO_Simulation.dll"));
        // Three blanks rather than an empty text, so the case also proves that the check trims the
        // user id.
        w->eb_user_id->setText(QStringLiteral("   "));
        // Called for its effect: it empties the server's request record, so the check after the
        // panel has closed covers the connect click and not what opening the panel asked for.
        goMethods();
        QTest::mouseClick(w->btnConnect, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("UserId kötelezo!")}));
        EXPECT_TRUE(w->eb_PortalSessionId->text().isEmpty());
    });
    EXPECT_TRUE(goMethods().isEmpty());
    EXPECT_TRUE(simulationCalls().isEmpty());
}

// The password of the live system is emptied for both passes. A live system must then refuse to
// connect and name the missing parameter, while a test system connects all the same because it
// does not depend on that password.
TEST_F(GoPanel, ConnectingNeedsTheOrderServicesAccessOfTheSystemsKind)
{
    struct Case
    {
        bool testSystem;
        bool connects;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        // Declared before the update below, so what it keeps is the row as it stood before the
        // password was emptied.
        qiro::test::KeptRows kept(s_server->port(), QStringLiteral("system_params"),
                                  QStringLiteral("code = 'mercedes_go_srsds_user_pass_prod'"));
        serverSql(QStringLiteral("update system_params set str_value = null where code = "
                                 "'mercedes_go_srsds_user_pass_prod'"));
        qiro::test::FlagSetting test(s_server->port(), QStringLiteral("istestsys"), c.testSystem);
        // Logging in comes after both server settings have changed, and the superuser flag is set
        // again after the login, in the same order as in SetUp.
        login();
        SetIsSuperUser(true);
        // The second pass must not inherit anything from the first: no portal, no messages and no
        // log. Otherwise the counts and the empty-log check below would depend on the order of the
        // passes.
        GoBridgeSettings::Instance().Clear();
        dialogs.clear();
        QFile::remove(simulationLog());
        onPanel(-1, QVariant(), [&](Panel *w) { connectToSimulation(w); });
        // Compares two negations: the portal id must be empty exactly when the case is not meant
        // to connect.
        EXPECT_EQ(GoBridgeSettings::Instance().PortalSessionId.isEmpty(), !c.connects) << c.testSystem;
        if (c.connects) {
            EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        } else {
            ASSERT_EQ(dialogs.messages().size(), 1);
            EXPECT_TRUE(dialogs.messages().at(0).contains(QStringLiteral("GO SRSDS jelszó (éles)")))
                << dialogs.messages().at(0).toStdString();
            EXPECT_TRUE(simulationCalls().isEmpty());
        }
        // The portal of a connected case is not kept for the next.
        GoBridgeSettings::Instance().PortalSessionId.clear();
    }
}

// Follows one portal through three openings of the panel: connected and used for a new offer,
// found again for changing that offer, and then disconnected. Each opening relies on what the one
// before left in GoBridgeSettings, so their order matters.
TEST_F(GoPanel, AnOfferConfiguredInGoBecomesAQuotationAndThePortalStaysForTheNextOpening)
{
    QList<TNcarBidDetail> opened;
    // Stands in for the quotation window. It looks up the number of the bid just created and
    // writes it into the record it was given, which is how the panel comes to show that number on
    // its pages. The copy in opened lets the case count the take-overs.
    TSlotOverride quotation(TVehicleSalesServices::OpenNcarBidDetailSlot(), [&](TNcarBidDetail &r) {
        r.bidNumber = serverValue(QStringLiteral("select bid_number from ncar_bid where bid_id = %1").arg(r.origBidId.toInt()));
        opened << r;
        return true;
    });
    qsizetype seen = 0;
    onPanel(-1, QVariant(), [&](Panel *w) {
        connectToSimulation(w);
        ASSERT_EQ(w->eb_PortalSessionId->text(), QStringLiteral("SIM-PORTAL-0001"))
            << dialogs.messages().join(u'|').toStdString() << programErrors.join(u'|').toStdString();
        EXPECT_EQ(w->lblStatus->text(), QStringLiteral("Connected"));
        // After the connection the panel is on the page it was opened for.
        EXPECT_EQ(w->pctrl->currentWidget(), w->pages[Panel::pOfferCreate].page);
        EXPECT_TRUE(w->btnStart->isEnabled());
        // The offset was still 0, so this is the whole log so far: creating the portal session has
        // to be the first call that reached the library.
        EXPECT_TRUE(callsSince(seen).startsWith("createPortalSessionFunction\n"));
        QTest::keyClicks(w->pages[Panel::pOfferCreate].baumuster, QStringLiteral("2173821"));
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        EXPECT_EQ(w->eb_DialogSessionId->text(), QStringLiteral("SIM-DIALOG-0001"));
        EXPECT_FALSE(w->btnStart->isEnabled());
        EXPECT_TRUE(w->btnGetData->isEnabled());
        EXPECT_TRUE(w->btnCloseGo->isEnabled());
        // Reads only what the start click logged. The typed Baumuster must appear in this request,
        // next to the transaction id for configuring an offer.
        const QByteArray start = callsSince(seen);
        EXPECT_TRUE(start.contains("<baumuster>2173821</baumuster>")) << start.constData();
        EXPECT_TRUE(start.contains("<BusinessTransactionId>CONFGOFR</BusinessTransactionId>")) << start.constData();
        QTest::mouseClick(w->btnGetData, Qt::LeftButton);
        // One click makes two calls: the data is fetched first and the dialog session closed after
        // it. The other way round there would be no session left to fetch from.
        const QByteArray take = callsSince(seen);
        EXPECT_TRUE(take.startsWith("getDialogDataFunction\n")) << take.constData();
        EXPECT_TRUE(take.contains("closeDialogSessionFunction\n")) << take.constData();
        EXPECT_TRUE(w->eb_DialogSessionId->text().isEmpty());
        EXPECT_TRUE(w->Success()) << dialogs.messages().join(u'|').toStdString() << programErrors.join(u'|').toStdString();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened.at(0).bidNumber.startsWith(QStringLiteral("GO-")));
        // The number travels from the quotation back to the panel, so the validate page is already
        // filled with the offer just made.
        EXPECT_EQ(w->pages[Panel::pOfferValidate].offerNumber->text(), opened.at(0).bidNumber);
        EXPECT_TRUE(w->memo_response->toPlainText().contains(QStringLiteral("<getDialogDataResponse>")));
    });
    // Checked again outside the panel: the same ASSERT inside the steps leaves only the lambda,
    // and opened.at(0) below needs an element.
    ASSERT_EQ(opened.size(), 1);
    // QString::arg replaces %1 and leaves the doubled percent signs as they are; in a LIKE pattern
    // two wildcards in a row match the same as one. The stored XML must hold the Baumuster typed
    // in the panel.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from mb_go_config where offer_number = '%1' and xml like "
                                         "'%%<baumuster>2173821</baumuster>%%'")
                              .arg(opened.at(0).bidNumber)),
              QStringLiteral("1"));
    EXPECT_EQ(dm->ProfileReadString(QStringLiteral("VNKINI_STORE"), QStringLiteral("mb_go_portal_user_id"), QString()),
              QStringLiteral("kissa"));
    // Opened again for a function: connected at once, and the panel closes itself after
    // a successful take-over.
    const bool success = onPanel(4, doc({{"offer_number", opened.at(0).bidNumber}}), [&](Panel *w) {
        // Opened for one function, the panel does not offer its functions menu, unlike the opening
        // from the main menu.
        EXPECT_FALSE(w->btnGoFunctions->isVisibleTo(w));
        EXPECT_EQ(w->eb_PortalSessionId->text(), QStringLiteral("SIM-PORTAL-0001"));
        EXPECT_EQ(w->pctrl->currentWidget(), w->pages[Panel::pOfferModify].page);
        EXPECT_EQ(w->pages[Panel::pOfferModify].offerNumber->text(), opened.at(0).bidNumber);
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        QTest::mouseClick(w->btnGetData, Qt::LeftButton);
        // The panel closes by itself here, so the case waits for it instead of clicking. Should it
        // stay open, the wait fails and onPanel still closes it with its own button.
        QIRO_WAIT_TRUE(!w->isVisible(), 5000);
    });
    EXPECT_TRUE(success);
    // One take-over from each of the two openings; a repeated or lost call of the quotation window
    // would change the count.
    EXPECT_EQ(opened.size(), 2);
    // Disconnecting lets the library go.
    onPanel(2, doc({}), [&](Panel *w) {
        // A connected panel opens on the page of its function, so the connection page is brought
        // forward before its button is clicked.
        w->pctrl->setCurrentWidget(w->tsConnection);
        QTest::mouseClick(w->btnDisconnect, Qt::LeftButton);
        EXPECT_TRUE(w->eb_PortalSessionId->text().isEmpty());
        EXPECT_EQ(w->lblStatus->text(), QStringLiteral("Disconnected"));
    });
    // Checked after the panel has closed: the library must be gone and the portal forgotten in the
    // shared settings, not just in the edit.
    EXPECT_FALSE(GoLibraryLoaded());
    EXPECT_TRUE(GoBridgeSettings::Instance().PortalSessionId.isEmpty());
}

TEST_F(GoPanel, ThePanelsOwnMenuAndTheTestCasesChooseThePage)
{
    onPanel(-1, QVariant(), [&](Panel *w) {
        QMenu *menu = w->btnGoFunctions->menu();
        // The actions carry the item names of the menu table as object names, so a renamed item
        // would turn up here as a null pointer.
        QAction *statuses = menu->findChild<QAction *>(QStringLiteral("mi_order_refresh_status_srsds"));
        ASSERT_NE(statuses, nullptr);
        // The panel's own menu lists the changes without a row but never the exports.
        EXPECT_NE(menu->findChild<QAction *>(QStringLiteral("mi_order_modify")), nullptr);
        EXPECT_EQ(menu->findChild<QAction *>(QStringLiteral("mi_offer_create_export_xml")), nullptr);
        menu->popup(w->btnGoFunctions->mapToGlobal(QPoint(0, w->btnGoFunctions->height())));
        // An action's geometry is of use only once the menu is laid out on the screen, so the
        // click below has to wait for it.
        QIRO_WAIT_TRUE(menu->isVisible(), 2000);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(statuses).center());
        // Statuses need no portal: the page stays and the start button is enabled.
        EXPECT_EQ(w->CurrentCode(), 16);
        EXPECT_EQ(w->pctrl->currentWidget(), w->pages[Panel::pOrderStatuses].page);
        EXPECT_TRUE(w->btnStart->isEnabled());
        EXPECT_EQ(w->pctrl->tabText(w->pctrl->currentIndex()),
                  QStringLiteral("Rendelés státuszok tömeges frissítése (Retrieve Orders)"));
        // Clicks near the left edge, on the box itself. The default click goes to the middle of
        // the widget, which in a wide check box can lie beside the text and toggle nothing.
        QTest::mouseClick(w->chk_show_debug_window, Qt::LeftButton, {},
                          QPoint(4, w->chk_show_debug_window->height() / 2));
        EXPECT_TRUE(w->pctrlDebug->isVisibleTo(w));
        EXPECT_EQ(w->height(), 630);
        // Picking a test case also switches the function, here from 16 to 7, and fills fields on
        // more than one page: the Baumuster lands on the offer-create page, the rest on the
        // customer-order page.
        w->cmb_test_case->setCurrentText(QStringLiteral("1-CORD-02"));
        EXPECT_EQ(w->CurrentCode(), 7);
        const auto &order = w->pages[Panel::pCustomerOrder];
        EXPECT_EQ(w->pages[Panel::pOfferCreate].baumuster->text(), QStringLiteral("1760411"));
        EXPECT_EQ(order.classification->currentIndex(), 0);
        EXPECT_EQ(order.requestUntil->text(), QStringLiteral("2030.08.05"));
        EXPECT_FALSE(order.company->text().isEmpty());
        // With the debug window shown the customer data can be typed over; opened for a customer
        // without it, the same fields are read-only.
        EXPECT_FALSE(order.company->isReadOnly());
        // Without a portal the order page gives way to the connection page.
        EXPECT_EQ(w->pctrl->currentWidget(), w->tsConnection);
        // Leaving for the connection page does not take the functions menu away, so another
        // function can still be chosen without connecting.
        EXPECT_TRUE(w->btnGoFunctions->isVisibleTo(w));
    });
}

// Picks a test case from the panel's list with the keyboard, as the support staff do.
void pickTestCase(Panel *w, const char *testCase)
{
    // Goes through the popup because setting the text that is already current changes nothing and
    // sends no change signal. Return in the list counts as the user's choice even on the same row,
    // which choosing a case again depends on.
    QComboBox *cases = w->cmb_test_case;
    cases->showPopup();
    QAbstractItemView *view = cases->view();
    // findText gives -1 for a name the list does not have, and the index made from it is then
    // invalid, so a misspelt case selects nothing.
    view->setCurrentIndex(view->model()->index(cases->findText(QLatin1String(testCase)), 0));
    QTest::keyClick(view, Qt::Key_Return);
}

TEST_F(GoPanel, ATestCaseChosenAgainPresetsItsFieldsAgainAndTouchesOnlyTheFieldsItNames)
{
    onPanel(-1, QVariant(), [&](Panel *w) {
        QTest::mouseClick(w->chk_show_debug_window, Qt::LeftButton, {},
                          QPoint(4, w->chk_show_debug_window->height() / 2));
        auto &order = w->pages[Panel::pCustomerOrder];
        QLineEdit *offerBaumuster = w->pages[Panel::pOfferCreate].baumuster;
        // Marker values put in before any case is chosen. A preset that wrote to a field its case
        // does not name would overwrite one of them.
        order.company->setText(QStringLiteral("Meglévő Kft."));
        order.phone->setText(QStringLiteral("+36 1 000 0000"));
        order.fleetCode->setText(QStringLiteral("FL-1"));
        pickTestCase(w, "1-CORD-01");
        EXPECT_EQ(w->CurrentCode(), 7);
        EXPECT_EQ(offerBaumuster->text(), QStringLiteral("4514801-PLA"));
        // A private customer's name and address; what the case does not name stays.
        EXPECT_FALSE(order.lastName->text().isEmpty());
        EXPECT_FALSE(order.street->toPlainText().isEmpty());
        EXPECT_EQ(order.company->text(), QStringLiteral("Meglévő Kft."));
        EXPECT_EQ(order.phone->text(), QStringLiteral("+36 1 000 0000"));
        EXPECT_EQ(order.fleetCode->text(), QStringLiteral("FL-1"));
        // Choosing the same case again starts it over.
        offerBaumuster->setText(QStringLiteral("9999999"));
        pickTestCase(w, "1-CORD-01");
        EXPECT_EQ(offerBaumuster->text(), QStringLiteral("4514801-PLA"));
        // The other name of the same case also empties the company.
        pickTestCase(w, "1-ORD-01");
        EXPECT_TRUE(order.company->text().isEmpty());
        EXPECT_EQ(order.fleetCode->text(), QStringLiteral("FL-1"));
        // A private customer with a phone: the case names the phone, so it is preset.
        pickTestCase(w, "1-CORD-04");
        auto &modify = w->pages[Panel::pOrderModify];
        // This case belongs to another function, so its data goes to the order-modify page; the
        // fleet code typed on the customer-order page does not turn up there.
        EXPECT_EQ(w->CurrentCode(), 12);
        EXPECT_FALSE(modify.phone->text().isEmpty());
        EXPECT_TRUE(modify.fleetCode->text().isEmpty());
        EXPECT_EQ(modify.baumuster->text(), QStringLiteral("4534421"));
        // An offer's cases fill the offer-create page's Baumuster, an order's cases their own page's.
        struct BaumusterCase
        {
            const char *testCase;
            Panel::TPage page;
            const char *own, *offerCreate;
        };
        // The order of the rows matters. The first case writes 2462111 to the offer-create page
        // and nothing to its own. The second writes 1179031 to its own page only, so the
        // offer-create page must still show 2462111 from the row before.
        const BaumusterCase baumusters[] = {{"1-OFR-02", Panel::pOfferModify, "", "2462111"},
                                            {"1-COFF-10", Panel::pOfferFromOrder, "1179031", "2462111"}};
        // Emptied first, so that the empty text expected in the first row cannot be hidden by
        // something an earlier case put there.
        w->pages[Panel::pOfferModify].baumuster->clear();
        for (const BaumusterCase &c : baumusters) {
            w->cmb_test_case->setCurrentText(QLatin1String(c.testCase));
            EXPECT_EQ(w->pages[c.page].baumuster->text(), QLatin1String(c.own)) << c.testCase;
            EXPECT_EQ(offerBaumuster->text(), QLatin1String(c.offerCreate)) << c.testCase;
        }
    });
}

// Taking data over needs both calls to succeed. In the second pass the data arrives but closing
// the session fails, and still nothing may be imported, so the import has to wait for the close.
TEST_F(GoPanel, AFailedDataOrCloseCallKeepsTheGoWindowAndImportsNothing)
{
    QList<TNcarBidDetail> opened;
    TSlotOverride quotation(TVehicleSalesServices::OpenNcarBidDetailSlot(), [&](TNcarBidDetail &r) {
        opened << r;
        return true;
    });
    for (const char *failing : {"getDialogDataFunction", "closeDialogSessionFunction"}) {
        // Setting the shared settings makes the panel open as connected, without going through the
        // connect button. The library name is given too, since no connection was made that would
        // have set it.
        GoBridgeSettings::Instance().PortalSessionId = QStringLiteral("SIM-PORTAL-0001");
        GoBridgeSettings::Instance().DllFileName = QStringLiteral("GO_Simulation.dll");
        programErrors.clear();
        onPanel(2, doc({}), [&](Panel *w) {
            QTest::mouseClick(w->btnStart, Qt::LeftButton);
            ASSERT_EQ(w->eb_DialogSessionId->text(), QStringLiteral("SIM-DIALOG-0001"));
            // The fault is tied to the name of one function, so the start click before it and the
            // other call of the pair are left alone.
            s_server->injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20999: a GO szolgáltatás nem "
                                                                                "elérhető"),
                                  0, QLatin1String(failing));
            QTest::mouseClick(w->btnGetData, Qt::LeftButton);
            // The session id has to survive the failure: it is what lets the user try again or
            // close the GO window.
            EXPECT_EQ(w->eb_DialogSessionId->text(), QStringLiteral("SIM-DIALOG-0001")) << failing;
            EXPECT_TRUE(w->btnGetData->isEnabled()) << failing;
            EXPECT_FALSE(w->Success()) << failing;
            // Lifted before the close click, because in the second pass the function that fails is
            // the very one this button calls.
            s_server->clearFaults();
            QTest::mouseClick(w->btnCloseGo, Qt::LeftButton);
            EXPECT_TRUE(w->eb_DialogSessionId->text().isEmpty()) << failing;
        });
        // The failure is reported once, as a program error. The list is emptied at the start of
        // each pass, so the count belongs to one failing function.
        EXPECT_EQ(programErrors.size(), 1) << failing;
        EXPECT_TRUE(opened.isEmpty()) << failing;
    }
    // A failed disconnect still forgets the portal.
    onPanel(2, doc({}), [&](Panel *w) {
        // The portal id is still the one set in the last pass of the loop, so this panel opens
        // connected again.
        w->pctrl->setCurrentWidget(w->tsConnection);
        s_server->injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20999: nem elérhető"), 0,
                              QStringLiteral("closePortalSessionFunction"));
        QTest::mouseClick(w->btnDisconnect, Qt::LeftButton);
        // Keeping the id after a failed disconnect would leave the user with a portal that can
        // neither be used nor replaced; cleared, the connect button is free again.
        EXPECT_TRUE(w->eb_PortalSessionId->text().isEmpty());
        EXPECT_TRUE(w->btnConnect->isEnabled());
    });
    EXPECT_TRUE(GoBridgeSettings::Instance().PortalSessionId.isEmpty());
}

// A session id of blanks leaves the buttons as they were (only an emptied id changes them):
// start and take data then say which session is missing and put the cursor where it goes.
TEST_F(GoPanel, BlankSessionIdsAreNamedByStartAndTakeData)
{
    GoBridgeSettings::Instance().PortalSessionId = QStringLiteral("SIM-PORTAL-0001");
    GoBridgeSettings::Instance().DllFileName = QStringLiteral("GO_Simulation.dll");
    const QString noPortal = QStringLiteral("Daimler Go Dialog Box not connected, please login first!");
    onPanel(2, doc({}), [&](Panel *w) {
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        ASSERT_EQ(w->eb_DialogSessionId->text(), QStringLiteral("SIM-DIALOG-0001"));
        // The start click has already logged its calls, so the later check compares with this
        // state instead of expecting an empty log.
        const QByteArray called = simulationCalls();
        // The edits blanked by earlier rows stay blank. In the second row both ids are therefore
        // blank and the portal's message is expected, which fixes the order of the checks: portal
        // first, dialog second. The cursor then goes to the user id, where connecting starts.
        const struct
        {
            QLineEdit *blank;
            QPushButton *button;
            QString message;
            QWidget *focused;
        } cases[] = {
            {w->eb_DialogSessionId, w->btnGetData, QStringLiteral("DialogSessionId must not be empty!"),
             w->eb_DialogSessionId},
            {w->eb_PortalSessionId, w->btnGetData, noPortal, w->eb_user_id},
        };
        for (const auto &c : cases) {
            c.blank->setText(QStringLiteral("  "));
            ASSERT_TRUE(c.button->isEnabled()) << c.message.toStdString();
            dialogs.clear();
            QTest::mouseClick(c.button, Qt::LeftButton);
            EXPECT_EQ(dialogs.messages(), QStringList{c.message});
            // Asks the panel for its focus widget, which it knows even while it is not the active
            // window.
            EXPECT_EQ(w->focusWidget(), c.focused) << c.message.toStdString();
        }
        // Neither reached the GO library.
        EXPECT_EQ(simulationCalls(), called);
        EXPECT_FALSE(w->Success());
        // Connected without a GO window: start names the missing portal too.
        w->eb_DialogSessionId->clear();
        w->eb_PortalSessionId->setText(QStringLiteral("SIM-PORTAL-0001"));
        // Putting a text into the edit does not refresh the buttons, so it is done by hand while
        // the id is valid. The blank set afterwards leaves start enabled, which is the state this
        // check needs.
        w->set_buttons_enabled_state();
        w->eb_PortalSessionId->setText(QStringLiteral(" "));
        ASSERT_TRUE(w->btnStart->isEnabled());
        dialogs.clear();
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{noPortal});
        EXPECT_TRUE(w->eb_DialogSessionId->text().isEmpty());
    });
}

TEST_F(GoPanel, TheExchangedXmlIsSavedUnderTheTestCasesName)
{
    // The folder stored in the settings is where the save dialog must point, so the proposed path
    // can be compared in full.
    dm->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("mb_go_export_dir"), temp.path());
    GoBridgeSettings::Instance().PortalSessionId = QStringLiteral("SIM-PORTAL-0001");
    struct Case
    {
        const char *testCase, *proposed;
    };
    // The name of the test case and a dot are put before the fixed ending, which has a dot of its
    // own. That gives the two dots after 1-COFF-07; without a test case the ending stands alone.
    const Case cases[] = {{"", ".request.xml"}, {"1-COFF-07", "1-COFF-07..request.xml"}};
    for (const Case &c : cases) {
        QString proposed;
        // The length of the expected name keeps the two targets apart: 12 characters give
        // keres_12.xml and 22 give keres_22.xml, so the second save does not run into the file of
        // the first.
        const QString target = temp.filePath(QStringLiteral("keres_%1.xml").arg(QLatin1String(c.proposed).size()));
        onPanel(2, doc({}), [&](Panel *w) {
            w->cmb_test_case->setCurrentText(QLatin1String(c.testCase));
            w->memo_request->setPlainText(QStringLiteral("<GoRequest><UserId>Kiss Anna</UserId></GoRequest>"));
            choosertest::OnModal<QFileDialog> save([&](QFileDialog *d) {
                // Read before the name is replaced below, since afterwards the dialog would return
                // the target instead of its own proposal.
                proposed = d->selectedFiles().value(0);
                // This is the object name of the name field in Qt's own file dialog. A dialog
                // drawn by the platform has no such child, and the ASSERT would stop here.
                auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                name->setText(target);
                QTest::keyClick(name, Qt::Key_Return);
            });
            QTest::mouseClick(w->btnSaveRequest, Qt::LeftButton);
            EXPECT_TRUE(save.answered());
        });
        EXPECT_EQ(proposed, temp.filePath(QLatin1String(c.proposed))) << c.testCase;
        QFile saved(target);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        // The text in the memo has no line end; saving adds one, as carriage return and line feed.
        EXPECT_EQ(saved.readAll(), QByteArray("<GoRequest><UserId>Kiss Anna</UserId></GoRequest>\r\n"));
    }
}

TEST_F(GoPanel, FunctionPagesRefuseWhatTheyCannotSend)
{
    const QString missing = temp.filePath(QStringLiteral("nincs_ilyen.xml"));
    // A typed offer number left for the start button runs its picker first; the user chooses nothing.
    QStringList offersAsked;
    // Replaces the real search and answers false, which means that nothing was chosen. The typed
    // number therefore reaches the check of the start button unchanged.
    TModuleOpeners::Register(QStringLiteral("ChooseVehicleOffer"), [&offersAsked](QWidget *, const QVariantList &args) {
        offersAsked << args.value(0).toString();
        return false;
    });
    // Puts the real search back even when an ASSERT ends the case early, since the registration is
    // shared by all cases of the program.
    const auto realChooser = qScopeGuard([] { RegisterNcarBidSearch(); });
    struct Case
    {
        int code;
        std::function<void(Panel *)> fill;
        QString message;
    };
    const Case cases[] = {
        {3,
         [](Panel *w) {
             // The picker runs when the edit loses the focus, and focus moves are delivered only
             // in an active window, so the panel is activated before typing.
             ASSERT_TRUE(qiro::test::showAndActivate(w));
             QLineEdit *offer = w->pages[Panel::pOfferValidate].offerNumber;
             offer->setFocus();
             QTest::keyClicks(offer, QStringLiteral("AJ-NINCS-1"));
         },
         QStringLiteral("Nem valós ajánlat szám: \"AJ-NINCS-1\"!")},
        {7,
         [&](Panel *w) {
             // With a new configuration ticked the page takes a file instead of an offer, so the
             // missing file is what gets refused, not the empty offer number.
             QTest::mouseClick(w->pages[Panel::pCustomerOrder].newConfig, Qt::LeftButton);
             QTest::keyClicks(w->pages[Panel::pCustomerOrder].goXmlFile, missing);
         },
         QStringLiteral("A %1 fájl nem található").arg(missing)},
        {9,
         [](Panel *w) {
             auto &p = w->pages[Panel::pMassOrder];
             QTest::mouseClick(p.newConfig, Qt::LeftButton);
             // Gives the start of the period but not its end, so that the message about the end
             // date is the one that comes.
             p.requestFrom->setText(QStringLiteral("2030.04.15"));
         },
         QStringLiteral("Cus.reqquest until kötelezo!")},
        {12, [](Panel *w) { w->pages[Panel::pOrderModify].factoryOrderNo->clear(); },
         QStringLiteral("Gyári rendelési szám kötelezo!")},
        {16, [](Panel *w) { QTest::keyClicks(w->pages[Panel::pOrderStatuses].dateFrom, QStringLiteral("2030.01.01")); },
         QStringLiteral("Dátum (ig) kötelezo!")},
        {17, [](Panel *) {}, QStringLiteral("Online kód kötelezo!")},
        {15, [](Panel *w) { w->pages[Panel::pRetrieveOrders].factoryOrderNo->clear(); },
         QStringLiteral("Gyári rendelési szám kötelezo!")},
    };
    for (const Case &c : cases) {
        GoBridgeSettings::Instance().PortalSessionId = QStringLiteral("SIM-PORTAL-0001");
        dialogs.clear();
        onPanel(c.code, doc({}), [&](Panel *w) {
            ASSERT_EQ(w->CurrentCode(), c.code);
            ASSERT_TRUE(w->btnStart->isEnabled()) << c.code;
            c.fill(w);
            // Empties the request record after the page is filled, so that the list read below
            // starts with the start click.
            goMethods();
            QTest::mouseClick(w->btnStart, Qt::LeftButton);
            EXPECT_TRUE(w->eb_DialogSessionId->text().isEmpty()) << c.code;
        });
        EXPECT_EQ(dialogs.messages(), QStringList({c.message})) << c.code;
        EXPECT_TRUE(simulationCalls().isEmpty()) << c.code << simulationCalls().constData();
        // Other requests are allowed, as a check may ask the server whether a number exists. What
        // must not appear is the one that passes a call on to the GO library.
        const QStringList methods = goMethods();
        EXPECT_FALSE(methods.contains(QStringLiteral("exec_request_call_dll"))) << c.code;
    }
    // Across all seven cases the picker ran once, with the text typed in the first one. Pages with
    // an empty offer number do not call it.
    EXPECT_EQ(offersAsked, QStringList{QStringLiteral("AJ-NINCS-1")});
}

TEST_F(GoPanel, AKnownOfferIsShownInGoWithNothingToTakeBack)
{
    GoBridgeSettings::Instance().PortalSessionId = QStringLiteral("SIM-PORTAL-0001");
    onPanel(3, doc({{"offer_number", QStringLiteral("AJ-GO-41003")}}), [&](Panel *w) {
        EXPECT_EQ(w->pages[Panel::pOfferValidate].offerNumber->text(), QStringLiteral("AJ-GO-41003"));
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        // Start leaves no dialog session behind for this function, so there is nothing to fetch
        // and the same click can be made again right away.
        EXPECT_TRUE(w->eb_DialogSessionId->text().isEmpty());
        EXPECT_FALSE(w->btnGetData->isEnabled());
        EXPECT_TRUE(w->btnStart->isEnabled());
    });
    EXPECT_TRUE(simulationCalls().contains("<offer_number>AJ-GO-41003</offer_number>"));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(GoPanel, RequiredFieldsAreMarkedAndFollowTheClassificationAndTheNewConfiguration)
{
    // A widget without a marker counts as not required, so the negative checks below hold for a
    // field that was never marked as well as for one whose mark is switched off.
    const auto required = [](QWidget *w) {
        const TZCustomRequiredField *marker = GetRequiredField(w);
        return marker && marker->Required();
    };
    onPanel(7, doc({}), [&](Panel *w) {
        // The list type is spelt out because the fields are of different widget classes, and the
        // compiler could not find a common pointer type by itself.
        for (QWidget *field : std::initializer_list<QWidget *>{w->eb_dealer_no, w->filee_go_dll_path,
                                                               w->cmb_portal_language, w->eb_user_id,
                                                               w->cmb_data_language})
            EXPECT_TRUE(required(field)) << field->objectName().toStdString();
        EXPECT_FALSE(required(w->eb_destination_key));
        EXPECT_TRUE(required(w->pages[Panel::pOfferValidate].offerNumber));
        EXPECT_TRUE(required(w->pages[Panel::pOfferFromOrder].factoryOrderNo));
        EXPECT_TRUE(required(w->pages[Panel::pOfferFromOrder].factoryOrderVersion));
        EXPECT_TRUE(required(w->pages[Panel::pStockOrder].classification));
        EXPECT_TRUE(required(w->pages[Panel::pOrderModify].factoryOrderNo));
        EXPECT_TRUE(required(w->pages[Panel::pRetrieveOrders].factoryOrderNo));
        EXPECT_TRUE(required(w->pages[Panel::pVcsCode].onlineCode));
        EXPECT_FALSE(required(w->pages[Panel::pMassOrder].offerNumber));

        // The customer order starts as a customer's: its dates are needed.
        auto &p = w->pages[Panel::pCustomerOrder];
        EXPECT_TRUE(required(p.offerNumber));
        EXPECT_TRUE(required(p.classification));
        for (QWidget *date : std::initializer_list<QWidget *>{p.orderDate, p.requestFrom, p.requestUntil})
            EXPECT_TRUE(required(date)) << date->objectName().toStdString();
        EXPECT_FALSE(required(p.dealerOrderNo));
        EXPECT_FALSE(required(p.firstName));
        // A stock classification needs no customer dates.
        p.classification->setCurrentIndex(1);
        for (QWidget *date : std::initializer_list<QWidget *>{p.orderDate, p.requestFrom, p.requestUntil})
            EXPECT_FALSE(required(date)) << date->objectName().toStdString();
        EXPECT_EQ(p.classification->toolTip(), p.classification->currentText());
        // A new configuration comes from a file, not from an offer.
        QTest::mouseClick(p.newConfig, Qt::LeftButton, {}, QPoint(4, p.newConfig->height() / 2));
        ASSERT_TRUE(p.newConfig->isChecked());
        EXPECT_FALSE(required(p.offerNumber));
        // The second click takes the tick away, and the offer number has to become required again:
        // the mark follows the box in both directions.
        QTest::mouseClick(p.newConfig, Qt::LeftButton, {}, QPoint(4, p.newConfig->height() / 2));
        EXPECT_TRUE(required(p.offerNumber));
    });
}

TEST_F(GoPanel, LeavingATypedCustomerWithoutAChoiceOpensTheCustomerChooser)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, forename, surname, cus_firm_flg, cus_tel) values "
                             "(49003, 'Gépelt Vevő', 'Gépelt', 'Vevő', 'M', '+36 1 555 0103')"));
    // The base clean-up does not touch the customer table, so the row is deleted here, also when
    // the case ends early.
    const auto cleanUp = qScopeGuard([] { serverSql(QStringLiteral("delete from customer where cus_id = 49003")); });
    GoBridgeSettings::Instance().PortalSessionId = QStringLiteral("SIM-PORTAL-0001");
    QStringList asked;
    // The text goes both ways: it arrives as what the user typed and leaves as the chosen
    // customer's name. The return value is the customer's id.
    TSlotOverride chooser(TNeighbourServices::CustomerChooserHook(), [&asked](QWidget *, int, QString &text, int) {
        asked << text;
        text = QStringLiteral("Gépelt Vevő");
        return 49003;
    });
    onPanel(7, doc({}), [&](Panel *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        auto &p = w->pages[Panel::pCustomerOrder];
        ASSERT_TRUE(p.customer->isVisible());
        p.customer->setFocus();
        QTest::keyClicks(p.customer, QStringLiteral("Gepelt"));
        // Typing alone must not open the chooser; it is the move to another field that does.
        EXPECT_TRUE(asked.isEmpty());
        p.company->setFocus();
        EXPECT_EQ(asked, QStringList{QStringLiteral("Gepelt")});
        EXPECT_EQ(p.customerId, 49003);
        EXPECT_EQ(p.customer->text(), QStringLiteral("Gépelt Vevő"));
        // The hook handed over just a name and an id, so the phone can only come from the customer
        // row inserted above.
        EXPECT_EQ(p.phone->text(), QStringLiteral("+36 1 555 0103"));
        // A chosen customer is not asked for again when the field is left once more.
        p.customer->setFocus();
        p.company->setFocus();
        EXPECT_EQ(asked.size(), 1);
    });
}

// The offer-number and factory-order edits are pickers too: typing clears what was chosen,
// and leaving typed text without a choice runs the picker with it; going to the edit's own
// button runs it once, by the button.
TEST_F(GoPanel, LeavingATypedOfferOrFactoryOrderNumberWithoutAChoiceRunsItsPicker)
{
    GoBridgeSettings::Instance().PortalSessionId = QStringLiteral("SIM-PORTAL-0001");
    QStringList asked;
    // The opener gets the typed text as its first argument. The fifth and sixth are pointers to
    // strings that receive the id and the number; they pass through void, so the compiler would
    // not notice if the order or the type changed.
    TModuleOpeners::Register(QStringLiteral("ChooseVehicleOffer"), [&asked](QWidget *, const QVariantList &args) {
        asked << args.value(0).toString();
        *static_cast<QString *>(args.value(4).value<void *>()) = QStringLiteral("41003");
        *static_cast<QString *>(args.value(5).value<void *>()) = QStringLiteral("AJ-GO-41003");
        return true;
    });
    const auto realChooser = qScopeGuard([] { RegisterNcarBidSearch(); });
    onPanel(3, doc({}), [&](Panel *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        auto &p = w->pages[Panel::pOfferValidate];
        ASSERT_TRUE(p.offerNumber->isVisible());
        // The button beside an edit is named after it, with btn_ in front, and is found by that
        // name.
        auto *button = w->findChild<QPushButton *>(QStringLiteral("btn_") + p.offerNumber->objectName());
        p.offerNumber->setFocus();
        QTest::keyClicks(p.offerNumber, QStringLiteral("AJ-GO"));
        EXPECT_TRUE(asked.isEmpty());
        w->eb_dealer_no->setFocus();
        EXPECT_EQ(asked, QStringList{QStringLiteral("AJ-GO")});
        EXPECT_EQ(p.offerNumber->text(), QStringLiteral("AJ-GO-41003"));
        // Chosen: leaving it again asks nothing.
        p.offerNumber->setFocus();
        w->eb_dealer_no->setFocus();
        EXPECT_EQ(asked.size(), 1);
        // Typed again and gone to its button: the button's click asks, once.
        p.offerNumber->setFocus();
        // Deleting one character makes the text AJ-GO-4100 and drops the choice made before, so
        // the field counts as typed once more.
        QTest::keyClick(p.offerNumber, Qt::Key_Backspace);
        if (button) {
            // The click also takes the focus from the edit. Without special care the picker would
            // run twice, once for leaving and once for the button, and the count would be 3
            // instead of 2.
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_EQ(asked.size(), 2);
        } else {
            ADD_FAILURE() << "no button beside the offer number";
        }
    });

    // A typed factory order number left without a choice opens the order-number search with it.
    QString searched;
    // Set up before the panel opens, because the search window appears on top of it as soon as the
    // field is left. It is closed without a choice, after the text it was opened with has been
    // read.
    choosertest::OnModal<TfrmCarSearch> search([&searched](TfrmCarSearch *s) {
        searched = s->eFactoryOrderNo->text();
        QTest::mouseClick(s->b_exit, Qt::LeftButton);
    });
    onPanel(15, doc({}), [&](Panel *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        auto &p = w->pages[Panel::pRetrieveOrders];
        ASSERT_TRUE(p.factoryOrderNo->isVisible());
        p.factoryOrderNo->setFocus();
        QTest::keyClicks(p.factoryOrderNo, QStringLiteral("0455900"));
        w->eb_dealer_no->setFocus();
    });
    // Shows that the search really opened; the text comparison alone would say less clearly what
    // went wrong.
    EXPECT_TRUE(search.answered());
    EXPECT_EQ(searched, QStringLiteral("0455900"));
}

TEST_F(GoPanel, TheCallersCustomerFillsTheOrderPagesCustomerDataWithThePhone)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, forename, surname, cus_firm_flg, cus_postcode, "
                             "cus_city, cus_address, cus_tel, fleet_code) values (49002, 'Rendelő Vevő', 'Rendelő', "
                             "'Vevő', 'M', '9021', 'Győr', 'Baross út 1.', '+36 96 555 0102', 'FL-49002')"));
    const auto cleanUp = qScopeGuard([] { serverSql(QStringLiteral("delete from customer where cus_id = 49002")); });
    onPanel(7, doc({{"customer_id", 49002}}), [&](Panel *w) {
        // One customer id in the document fills three pages, not just the page of the function the
        // panel was opened for, so changing the function inside the panel loses nothing.
        for (Panel::TPage kind : {Panel::pCustomerOrder, Panel::pMassOrder, Panel::pOrderModify}) {
            auto &p = w->pages[kind];
            EXPECT_EQ(p.firstName->text(), QStringLiteral("Rendelő")) << kind;
            EXPECT_EQ(p.lastName->text(), QStringLiteral("Vevő")) << kind;
            EXPECT_EQ(p.city->text(), QStringLiteral("Győr")) << kind;
            EXPECT_EQ(p.street->toPlainText(), QStringLiteral("Baross út 1.")) << kind;
            EXPECT_EQ(p.phone->text(), QStringLiteral("+36 96 555 0102")) << kind;
            EXPECT_EQ(p.fleetCode->text(), QStringLiteral("FL-49002")) << kind;
            // A chosen customer's data are the register's, not typed in the panel.
            EXPECT_TRUE(p.phone->isReadOnly()) << kind;
        }
    });
}

TEST_F(GoPanel, AnOfferChosenFromTheQuotationsFillsTheNumberAndTheCustomer)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (49001, 'Ajánlat Vevő 49001')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, "
                             "site_id, bid, customer_id) values (49001, 49001, 'new', 1, 1, 1, 49001)"));
    // The bid is tied to the vehicle order through the basic data id 49001 and to the customer by
    // the same number. The expiry lies far ahead, so the offer does not run out as time passes.
    serverSql(QStringLiteral("insert into ncar_bid (bid_id, bid_number, cus_id, bid_status, ncar_basic_datas_id, "
                             "create_date, bid_expiry) values (49001, 'AJ-GO-49001', 49001, 1, 49001, "
                             "datetime('now'), '2099-01-31 00:00:00')"));
    // Deletes in the opposite order of inserting: first the bid, then the order and the customer
    // it refers to.
    const auto cleanUp = qScopeGuard([] {
        serverSql(QStringLiteral("delete from ncar_bid where bid_id = 49001"));
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 49001"));
        serverSql(QStringLiteral("delete from customer where cus_id = 49001"));
    });
    // This case drives the real search window, so its opener is registered here whatever was set
    // before.
    RegisterNcarBidSearch();
    GoBridgeSettings::Instance().PortalSessionId = QStringLiteral("SIM-PORTAL-0001");
    const auto choose = [](Panel *w, Panel::TPage kind) {
        auto &p = w->pages[kind];
        QPushButton *button = nullptr;
        // Several pages have an offer number with a button, so the search is limited to the
        // children of this page and goes by the start of the name.
        for (QPushButton *b : p.page->findChildren<QPushButton *>())
            if (b->objectName().startsWith(QStringLiteral("btn_eb_offer_number")))
                button = b;
        ASSERT_NE(button, nullptr);
        choosertest::OnModal<TfrmNcarBidSearch> search([](TfrmNcarBidSearch *s) {
            s->eBidNumber->setText(QStringLiteral("AJ-GO-49001"));
            QTest::mouseClick(s->btnSearch, Qt::LeftButton);
            // OK takes over the current row, so the search has to have found exactly the one bid
            // inserted above before it is clicked.
            ASSERT_EQ(s->qrySearch->RecordCount(), 1);
            QTest::mouseClick(s->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(search.answered());
    };
    onPanel(3, doc({}), [&](Panel *w) {
        auto &p = w->pages[Panel::pOfferValidate];
        choose(w, Panel::pOfferValidate);
        EXPECT_EQ(p.offerNumber->text(), QStringLiteral("AJ-GO-49001"));
        EXPECT_EQ(p.customer->text(), QStringLiteral("Ajánlat Vevő 49001"));
        EXPECT_EQ(p.customerId, 49001);
    });
    // On the order-modify page a chosen offer asks GO for the order data of that offer and
    // the SRSDS configuration gives way to it.
    onPanel(12, doc({}), [&](Panel *w) {
        auto &p = w->pages[Panel::pOrderModify];
        // Ticked beforehand, so that the check after the choice shows it being taken away and not
        // just never set.
        p.srsds->setChecked(true);
        // Empties the record, so the requests counted below come from choosing the offer and not
        // from opening the panel.
        s_server->requests(true);
        choose(w, Panel::pOrderModify);
        EXPECT_EQ(p.offerNumber->text(), QStringLiteral("AJ-GO-49001"));
        EXPECT_FALSE(p.srsds->isChecked());
        QStringList asked;
        for (const auto &r : s_server->requests(true))
            if (r.method.endsWith(QLatin1String(".get_new_vehicle_data_list")))
                asked << QString::fromUtf8(QJsonDocument(r.params).toJson(QJsonDocument::Compact));
        ASSERT_EQ(asked.size(), 1);
        EXPECT_TRUE(asked.at(0).contains(QStringLiteral("\"offer_number\":\"AJ-GO-49001\""))) << asked.at(0).toStdString();
        // The factory order numbers used in these cases start with 0, so this pattern would find
        // one sent along. The question must go by the offer number alone.
        EXPECT_FALSE(asked.at(0).contains(QStringLiteral("\"factoryorderno\":\"0"))) << asked.at(0).toStdString();
    });
}

TEST_F(GoPanel, WithoutEitherRightThePanelIsRefusedOncePerRight)
{
    // The superuser flag set by the fixture would pass every right, so it is taken away before the
    // single viewing right is given.
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("NCAR_FUNC_BID_VIEW"));
    // Called directly instead of through onPanel, which expects a panel to appear. The two
    // messages are one for the offer right and one for the order right.
    EXPECT_FALSE(ShowMercedesGoPanel(2, doc({})));
    EXPECT_EQ(dialogs.messages().size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(GoPanel, RetrievedOrdersShowTheirChangesAndARefusedOneIsNotImported)
{
    int windows = 0;
    QStringList shown;
    // One click on start brings several windows after another, each holding up the code until it
    // is answered. The timer keeps looking for the next one while the click is still running.
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *w = qobject_cast<TncarConfigChanges *>(QApplication::activeModalWidget());
        // The mark keeps a window from being answered twice: the timer goes on ticking while the
        // accept question is open or the window is about to close.
        if (!w || w->property("answered").toBool())
            return;
        w->setProperty("answered", true);
        shown << w->eDealerOrderNumber->text();
        // The first window is accepted and any later one rejected. The answer to the question is
        // put in before the click, because the question appears within it.
        if (windows++ == 0) {
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btnAccept, Qt::LeftButton);
        } else {
            QTest::mouseClick(w->btnReject, Qt::LeftButton);
        }
    });
    answer.start();
    // Counted beforehand because rows for these numbers may already exist; the case looks at the
    // change, not at a fixed number.
    const QString before4 = serverValue(QStringLiteral("select count(*) from mb_go_config where factory_order_number "
                                                       "= '0455900004'"));
    const QString before5 = serverValue(QStringLiteral("select count(*) from mb_go_config where factory_order_number "
                                                       "= '0455900005'"));
    // The numbers come in one text, separated by line breaks, and turn the single edit into a
    // check list. Three are retrieved but two windows are expected below, so the third passes
    // without one.
    onPanel(15, doc({{"factory_order_numbers", QStringLiteral("0455900004\n0455900005\n0455912345")}}), [&](Panel *w) {
        auto &p = w->pages[Panel::pRetrieveOrders];
        EXPECT_TRUE(p.factoryList->isVisibleTo(w));
        EXPECT_FALSE(p.factoryOrderNo->isVisibleTo(w));
        ASSERT_EQ(p.factoryList->count(), 3);
        EXPECT_EQ(p.factoryList->item(2)->checkState(), Qt::Checked);
        EXPECT_TRUE(w->btnStart->isEnabled());
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
    });
    EXPECT_EQ(shown, QStringList({QStringLiteral("MB-2026-0001"), QStringLiteral("MB-2026-0002")}))
        << dialogs.messages().join(u'|').toStdString() << programErrors.join(u'|').toStdString();
    // The accepted order gains exactly one configuration row, while the rejected one keeps its
    // count: refusing happens before anything is written.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from mb_go_config where factory_order_number = "
                                         "'0455900004'")),
              QString::number(before4.toInt() + 1));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from mb_go_config where factory_order_number = "
                                         "'0455900005'")),
              before5);
    // The check list imports quietly: no list of order numbers.
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    // The one message is the question asked on accepting, and it names the dealer's order.
    EXPECT_TRUE(dialogs.messages().value(0).contains(QStringLiteral("MB-2026-0001")));
}

TEST_F(GoPanel, TheChangesWindowCountsFiltersAndRejectsWithEscape)
{
    QVariant comparison;
    // Four changes in three categories: two options, one vehicle change and one of a category that
    // none of the panels checked below counts. The factory order number is read from the old
    // object, not from the list.
    ASSERT_TRUE(JsonParseVar(
        QStringLiteral(
            "{\"normalized_diff_list\":[{\"category_code\":\"options\",\"category\":\"Opciók\",\"operation\":"
            "\"added\","
            "\"key\":\"275\",\"value\":\"Memória-csomag\"},{\"category_code\":\"vehicle\",\"category\":"
            "\"Jármű\","
            "\"operation\":\"changed\",\"key\":\"model\",\"value\":\"C 200 -> C 220 "
            "d\"},{\"category_code\":\"options\","
            "\"category\":\"Opciók\",\"operation\":\"removed\",\"key\":\"P31\",\"value\":\"Parkolócsomag\"},"
            "{\"category_code\":\"egyeb\",\"category\":\"Egyéb\",\"operation\":\"added\",\"key\":\"x\","
            "\"value\":\"y\"}],"
            "\"obj_old\":{\"base_data\":{\"factory_order_number\":\"0455900004\"}}}"),
        comparison));
    bool checked = false;
    choosertest::OnModal<TncarConfigChanges> window([&](TncarConfigChanges *w) {
        EXPECT_EQ(w->eFactoryOrderNumber->text(), QStringLiteral("0455900004"));
        EXPECT_EQ(w->panels[0].text->text(), QStringLiteral("Jármű adatok változás: 1 db"));
        EXPECT_EQ(w->panels[2].text->text(), QStringLiteral("Opcók változás: 2 db"));
        EXPECT_TRUE(w->panels[0].panel->isVisibleTo(w));
        EXPECT_FALSE(w->panels[1].panel->isVisibleTo(w));
        EXPECT_FALSE(w->panels[3].panel->isVisibleTo(w));
        // Filtering hides rows of the grid and leaves the model as it is, so the visible rows have
        // to be asked of the grid. Their order is that of the comparison.
        auto visibleRows = [w] {
            QStringList keys;
            for (int r = 0; r < w->rows->rowCount(); ++r)
                if (!w->grid->isRowHidden(r))
                    keys << w->rows->item(r, 0)->text();
            return keys;
        };
        // The row with key x belongs to the category without a panel and is not among the visible
        // ones.
        EXPECT_EQ(visibleRows(), QStringList({"275", "model", "P31"}));
        // Space toggles the box of the vehicle panel, and only its row, model, disappears.
        QTest::keyClick(w->panels[0].visible, Qt::Key_Space);
        EXPECT_EQ(visibleRows(), QStringList({"275", "P31"}));
        // Enter on the accept button, the window's focus whether or not it is active yet,
        // asks first; No keeps the window.
        EXPECT_EQ(w->focusWidget(), w->btnAccept);
        // No must bring the user back to the open window, with the question asked once.
        dialogs.answerNext(mrNo);
        QTest::keyClick(w->btnAccept, Qt::Key_Return);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(dialogs.messages().size(), 1);
        QTest::keyClick(w, Qt::Key_Escape);
        // Set at the very end, so the case can tell a window that was fully checked from one that
        // closed too early.
        checked = true;
    });
    // Leaving with Escape counts as a refusal, so the result is false, and a caller must not
    // import.
    EXPECT_FALSE(ShowConfigChanges(QStringLiteral("MB-2026-0001"), comparison));
    EXPECT_TRUE(window.answered());
    EXPECT_TRUE(checked);
    QVariant none;
    ASSERT_TRUE(JsonParseVar(QStringLiteral("{\"normalized_diff_list\":[]}"), none));
    // With an empty list there is nothing to decide: the result is true at once, and no window
    // handler is waiting here to answer one.
    EXPECT_TRUE(ShowConfigChanges(QStringLiteral("MB-2026-0001"), none));
}

} // namespace

namespace {

// Looks at the other end of the path: not what the panel shows, but the request that arrives at
// the simulation library for each function.
class GoPanelFunctions : public GoPanel
{
protected:
    // The request XML of the last GO window opened.
    QByteArray lastDialogRequest()
    {
        const QByteArray calls = simulationCalls();
        const qsizetype at = calls.lastIndexOf("createDialogSessionFunction\n");
        // A log record starts with the function name and ends with a line of four dashes.
        // Searching from the end finds the newest window, and the cut at the dashes keeps later
        // calls out, so a notSent check is not disturbed by them. Without such a call the result
        // is empty.
        return at < 0 ? QByteArray() : calls.mid(at, calls.indexOf("\n----\n", at) - at);
    }
};

TEST_F(GoPanelFunctions, EachFunctionSendsWhatItsPageHolds)
{
    struct Case
    {
        int code;
        std::function<void(Panel *)> fill;
        // The parts are compared as plain text and many leave out the closing tag, so they match
        // the start of a value: a date part also fits if a time follows it.
        QStringList sent, notSent;
    };
    const Case cases[] = {
        {12,
         [](Panel *w) {
             // The factory order is to be read from SRSDS, so the number is sent with the flag Y
             // and no offer number goes along. The classification was not touched and arrives as
             // K, with the customer's data.
             auto &p = w->pages[Panel::pOrderModify];
             p.factoryOrderNo->setText(QStringLiteral("0455900004"));
             QTest::mouseClick(p.srsds, Qt::LeftButton, {}, QPoint(4, p.srsds->height() / 2));
         },
         {"<BusinessTransactionId>ROMCHANG", "<factoryorderno_by_srsds>Y", "<factoryorderno>0455900004",
          "<orderstock>K", "<customer>"},
         {"<offer_number>"}},
        {12,
         [](Panel *w) {
             // The same page with an offer number and without the SRSDS box: the flag must then be
             // missing altogether rather than sent as N.
             auto &p = w->pages[Panel::pOrderModify];
             p.factoryOrderNo->setText(QStringLiteral("0455900004"));
             QTest::keyClicks(p.offerNumber, QStringLiteral("AJ-GO-41003"));
         },
         {"<offer_number>AJ-GO-41003"},
         {"<factoryorderno_by_srsds>"}},
        {14, [](Panel *w) { w->pages[Panel::pOrderModify].factoryOrderNo->setText(QStringLiteral("0455900005")); },
         {"<order_modify_cus_to_stk>Y", "<orderstock>B"},
         {"<customer>", "<order_modify_stk_to_cus>", "<orderdate>"}},
        {9,
         [](Panel *w) {
             auto &p = w->pages[Panel::pMassOrder];
             QTest::keyClicks(p.offerNumber, QStringLiteral("AJ-GO-41003"));
             // Index 1 is B, a stock order. Neither the customer nor the order date may be sent
             // then, even though the page has fields for them.
             p.classification->setCurrentIndex(1);
         },
         {"<BusinessTransactionId>ROMCREAM", "<orderstock>B", "<offer_number>AJ-GO-41003"},
         {"<customer>", "<orderdate>", "<prepared_xml>"}},
        {9,
         [](Panel *w) {
             auto &p = w->pages[Panel::pMassOrder];
             QTest::keyClicks(p.offerNumber, QStringLiteral("AJ-GO-41003"));
             // Left at K, the mass order needs its three dates. They are typed with dots and sent
             // with dashes: 2030.08.05 becomes 2030-08-05.
             p.orderDate->setText(QStringLiteral("2030.01.10"));
             p.requestFrom->setText(QStringLiteral("2030.04.15"));
             p.requestUntil->setText(QStringLiteral("2030.08.05"));
             QTest::keyClicks(p.company, QStringLiteral("Duna Flotta Kft."));
         },
         {"<orderstock>K", "<customer>", "<company>Duna Flotta Kft.</company>", "<orderdate>2030-01-10",
          "<reqfinalinspectiondate_until>2030-08-05"},
         {}},
        {8, [](Panel *w) { QTest::keyClicks(w->pages[Panel::pStockOrder].offerNumber, QStringLiteral("AJ-GO-41003")); },
         {"<BusinessTransactionId>ROMCREAT", "<orderstock>B"},
         {"<customer>", "<customerrequestdate_from>"}},
        {5,
         [](Panel *w) {
             QTest::keyClicks(w->pages[Panel::pOfferFromOrder].factoryOrderNo, QStringLiteral("0455900005"));
             // The dealer number comes from the connection page, not from the page of the
             // function, and still has to be part of the request.
             w->eb_dealer_no->setText(QStringLiteral("HU41"));
         },
         {"<BusinessTransactionId>CONFORDE", "<factoryorderno>0455900005", "<factoryorderno_by_srsds>N",
          "<godealerno>HU41", "<Language>hu"},
         {"<baumuster>"}},
    };
    for (const Case &c : cases) {
        GoBridgeSettings::Instance().PortalSessionId = QStringLiteral("SIM-PORTAL-0001");
        GoBridgeSettings::Instance().DllFileName = QStringLiteral("GO_Simulation.dll");
        dialogs.clear();
        // Removes the log of the case before, so a start that sends nothing cannot be hidden by an
        // older request.
        QFile::remove(simulationLog());
        onPanel(c.code, doc({}), [&](Panel *w) {
            c.fill(w);
            QTest::mouseClick(w->btnStart, Qt::LeftButton);
            EXPECT_EQ(w->eb_DialogSessionId->text(), QStringLiteral("SIM-DIALOG-0001"))
                << c.code << dialogs.messages().join(u'|').toStdString();
            EXPECT_TRUE(w->btnGetData->isEnabled()) << c.code;
        });
        // Read after the panel has closed; calls logged by closing do not matter, as just the
        // record that opened the GO window is cut out.
        const QByteArray request = lastDialogRequest();
        for (const QString &part : c.sent)
            EXPECT_TRUE(request.contains(part.toUtf8())) << c.code << " lacks " << part.toStdString() << "\n"
                                                         << request.constData();
        for (const QString &part : c.notSent)
            EXPECT_FALSE(request.contains(part.toUtf8())) << c.code << " has " << part.toStdString();
    }
}

// The same page and the same button do two different things. Without a file, start opens GO to
// make a configuration; once take data has saved it to a file, start sends the order with it.
TEST_F(GoPanelFunctions, ANewConfigurationIsKeptInAFileAndThenOrdered)
{
    GoBridgeSettings::Instance().PortalSessionId = QStringLiteral("SIM-PORTAL-0001");
    GoBridgeSettings::Instance().DllFileName = QStringLiteral("GO_Simulation.dll");
    const QString file = temp.filePath(QStringLiteral("uj_konfiguracio.xml"));
    onPanel(7, doc({}), [&](Panel *w) {
        auto &p = w->pages[Panel::pCustomerOrder];
        EXPECT_EQ(p.classification->currentIndex(), 0);
        EXPECT_FALSE(p.orderDate->text().isEmpty());
        QTest::mouseClick(p.newConfig, Qt::LeftButton, {}, QPoint(4, p.newConfig->height() / 2));
        ASSERT_TRUE(p.newConfig->isChecked());
        p.requestFrom->setText(QStringLiteral("2030.05.30"));
        p.requestUntil->setText(QStringLiteral("2030.09.05"));
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        // No file is named yet, so the request is the one for configuring an offer and carries no
        // order details, although the order's dates are already filled in.
        const QByteArray empty = lastDialogRequest();
        EXPECT_TRUE(empty.contains("<BusinessTransactionId>CONFGOFR")) << empty.constData();
        EXPECT_FALSE(empty.contains("<orderdetails>"));
        // Taking the data asks for a file name, so the handler for the save dialog has to be in
        // place before the click.
        choosertest::OnModal<QFileDialog> save([&](QFileDialog *d) {
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(w->btnGetData, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
        EXPECT_EQ(p.goXmlFile->text(), file);
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_TRUE(w->memo_prepared->toPlainText().contains(QStringLiteral("<baumuster>2173821</baumuster>")));
        // Saving the configuration is only half of the work, so the panel must not report success
        // and close itself.
        EXPECT_FALSE(w->Success());
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        // The newest request is read again. This time it is the order, with the saved
        // configuration inside and the dates in the form with dashes.
        const QByteArray order = lastDialogRequest();
        EXPECT_TRUE(order.contains("<BusinessTransactionId>ROMCREAT")) << order.constData();
        EXPECT_TRUE(order.contains("<prepared_xml>")) << order.constData();
        EXPECT_TRUE(order.contains("<customerrequestdate_from>2030-05-30")) << order.constData();
    });
}

TEST_F(GoPanelFunctions, StatusesOfAPeriodUpdateTheDealersOrders)
{
    // Uses the program's own clock, as the server rows and the typed period must name the same
    // day. A day 400 days back keeps the period away from rows of recent dates.
    const QDate day = qiro::ClockNow().date().addDays(-400);
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_order_number) values "
                             "(41901, 41901, 'MB-T-41901', 'new', 1, 1, 0, '0499941901')"));
    // Two statuses for the same day: the first has the vehicle order inserted above, the second
    // has none. Both places of %1 get the date, as arg replaces every one of them.
    serverSql(QStringLiteral("insert into mb_go_srsds_order (factory_order_number, site_id, gostatus, event_date, "
                             "fetched) values ('0499941901', 1, 'SHIPPED', '%1', 'N'), ('0499941902', 1, 'ORDERED', "
                             "'%1', 'N')")
                  .arg(day.toString(Qt::ISODate)));
    const auto cleanUp = qScopeGuard([] {
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 41901"));
        serverSql(QStringLiteral("delete from mb_go_srsds_order where factory_order_number like '04999419%'"));
    });
    // The orders updated and the factory numbers no order holds are listed, one list each.
    QList<QStringList> listed;
    QTimer lists;
    lists.setInterval(20);
    // The two lists open one after the other during the start click, so a timer closes them. Its
    // interval lets each be read once before it is rejected.
    QObject::connect(&lists, &QTimer::timeout, [&] {
        if (auto *numbers = qobject_cast<TncarOrderNumber *>(QApplication::activeModalWidget())) {
            listed << numbers->OrderNumbers();
            numbers->reject();
        }
    });
    lists.start();
    onPanel(16, doc({}), [&](Panel *w) {
        auto &p = w->pages[Panel::pOrderStatuses];
        // Both ends of the period are the same day, so the period includes its limits; otherwise
        // no row would be found.
        QTest::keyClicks(p.dateFrom, day.toString(QStringLiteral("yyyy.MM.dd")));
        QTest::keyClicks(p.dateTo, day.toString(QStringLiteral("yyyy.MM.dd")));
        QTest::mouseClick(p.unfetched, Qt::LeftButton, {}, QPoint(4, p.unfetched->height() / 2));
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
    });
    EXPECT_EQ(serverValue(QStringLiteral("select daimler_go_status from vehicle_order where vehicle_order_id = 41901")),
              QStringLiteral("SHIPPED"));
    // The status without an order is marked as fetched too, so it would not come up again among
    // the unfetched ones.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from mb_go_srsds_order where factory_order_number like "
                                         "'04999419%' and fetched = 'Y'")),
              QStringLiteral("2"));
    // The statuses come from the server's table, and no portal was set for this case, so nothing
    // may reach the GO library.
    EXPECT_TRUE(simulationCalls().isEmpty());
    // The order of the lists is part of the check: first the factory number that no order holds,
    // then the dealer's own number of the updated order.
    EXPECT_EQ(listed, (QList<QStringList>{{QStringLiteral("0499941902")}, {QStringLiteral("MB-T-41901")}}));
}

TEST_F(GoPanelFunctions, AnOnlineCodeBecomesAnOfferLinkedToItsNegotiation)
{
    QList<TNcarBidDetail> opened;
    // Gives the record the number of the new bid, as the quotation window would, so that it can be
    // compared below with the number stored for the negotiation.
    TSlotOverride quotation(TVehicleSalesServices::OpenNcarBidDetailSlot(), [&](TNcarBidDetail &r) {
        r.bidNumber = serverValue(QStringLiteral("select bid_number from ncar_bid where bid_id = %1").arg(r.origBidId.toInt()));
        opened << r;
        return true;
    });
    // What a negotiation screen passes on: its ids, which the new offer gets linked to, and its
    // customer, whose data fills the order pages.
    const QVariant negotiation = doc({{"negotiation_id", 41950},
                                      {"negotiation_guid", QStringLiteral("NEG-41950")},
                                      {"customer_id", dunakanyarId()},
                                      {"contact_id", 0}});
    onPanel(17, negotiation, [&](Panel *w) {
        // The negotiation's customer fills the order pages, read-only while not debugging.
        const auto &order = w->pages[Panel::pCustomerOrder];
        EXPECT_EQ(order.company->text(), QStringLiteral("Dunakanyar Flotta Kft."));
        EXPECT_EQ(order.country->text(), QStringLiteral("HU"));
        EXPECT_EQ(order.postcode->text(), QStringLiteral("2000"));
        EXPECT_TRUE(order.company->isReadOnly());
        EXPECT_EQ(order.customer->text(), QStringLiteral("Dunakanyar Flotta Kft."));
        QTest::keyClicks(w->pages[Panel::pVcsCode].onlineCode, QStringLiteral("VCS4U7K2"));
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
        // An unknown code is the VCS service's fault.
        w->pages[Panel::pVcsCode].onlineCode->setText(QStringLiteral("NINCS-1"));
        QTest::mouseClick(w->btnStart, Qt::LeftButton);
    });
    // Two starts but one quotation: the known code led to an offer, the unknown one stopped before
    // the quotation window.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).customerId, dunakanyarId());
    EXPECT_EQ(serverValue(QStringLiteral("select offer_number from mb_go_neg_vehicle where negotiation_id = 41950")),
              opened.at(0).bidNumber);
    // The single error belongs to the second start, so the first went through without one. The
    // text carries the code taken from the service's fault.
    ASSERT_EQ(programErrors.size(), 1);
    EXPECT_TRUE(programErrors.at(0).contains(QStringLiteral("Code: VCS-404"))) << programErrors.at(0).toStdString();
    EXPECT_TRUE(simulationCalls().isEmpty());
}

} // namespace
