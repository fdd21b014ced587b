// The deal card's main pages beside the search and the card: which of them the selected
// deal offers, the financial data handed to the finance window, the site-move pages with
// their rights and hint, the profit page's right, the help page of each; and the opening
// alerts of the importer's card differences and of the invoices not sent to the tax
// register.

#include "qtwait.h"
#include "widgets/screenfit.h"
#include "../vehicles/vhcsalesfixture.h"
#include "ncarsuiteservices.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zhtmlhelp.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "masterdata/attachments/attachmentframe.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/runslot.h"
#include "shell/texteditordialog.h"
#include "vehiclesales/records/vhccomplaint.h"
#include "vehiclesales/claims/vhcclaimframe.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncartools.h"
#include "vehiclesales/dealcard/ncarfinancing.h"
#include "vehiclesales/dealcard/ncarform.h"

#include <QAction>
#include <QColor>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

namespace {

using qiro::vhc::NcarToolSet;
using qiro::vhc::TNcarToolSet;

// The result is compared as two strings of 0 and 1 whose positions follow the comments in Case.
// For the own free deal, 1111111 turns on the seven command flags, and 111101 offers search, sale,
// finance with profit, send and reports, but not the request page. Reserving that deal (state 1)
// takes away the send page.
TEST(NcarToolSet, TheSelectedRowDecidesTheCommandsAndPagesByModeStateSiteAndOpening)
{
    struct Case
    {
        const char *name;
        bool row, forOrder;
        // Page 0 is none, 1 the card and 2 the finance page. With forOrder set, pages 1 and 2 cut
        // the commands down to the first and the last flag and hide the search tab, while page 0
        // leaves the decision to mode and state.
        int page;
        char mode;
        // Some states override the narrowing. A deleted deal (99) opened for its order on page 1
        // still gets 1111111 and the search tab, and another site's suspended deal (90) in mode 3
        // gets the full commands where a free one gets 1010011.
        int state;
        bool ownSite;
        // datas, suspend/delete, copy, bid, deal menu, sync, sale enabled
        const char *commands;
        // search, sale, finance+profit, send, request, reports set
        const char *tabs;
    };
    const Case cases[] = {
        {"no row", false, false, 0, '0', 0, true, "0000000", "110001"},
        {"own free deal", true, false, 0, '0', 0, true, "1111111", "111101"},
        {"own reserved deal", true, false, 0, '0', 1, true, "1111111", "111001"},
        {"site chooser: another site's free deal in mode 0", true, false, 0, '0', 0, false, "1111111", "111011"},
        {"another site's free deal", true, false, 0, '3', 0, false, "1010011", "111010"},
        {"a transferred deal (mode 4)", true, false, 0, '4', 0, false, "1010011", "111000"},
        {"opened for one order on the card", true, true, 1, '0', 0, true, "1000001", "011001"},
        {"opened for one order on the finance page", true, true, 2, '3', 0, false, "1000001", "011001"},
        {"opened for one order, no page: by its mode", true, true, 0, '0', 0, true, "1111111", "111101"},
        {"another site's suspended deal", true, false, 0, '3', 90, false, "1111111", "111001"},
        {"a deleted deal opened for its order", true, true, 1, '0', 99, true, "1111111", "111001"},
    };
    // The flags are written in the order they are passed, so the lists below have to keep the
    // column order given in Case; swapping two of them would compare the wrong flags.
    const auto bits = [](std::initializer_list<bool> flags) {
        QString text;
        for (bool f : flags)
            text += f ? u'1' : u'0';
        return text;
    };
    for (const Case &c : cases) {
        // The function is called with plain values and needs neither card nor database, so these
        // rules can be checked without opening a window.
        const TNcarToolSet set = NcarToolSet(c.row, c.forOrder, c.page, QChar(c.mode), c.state, c.ownSite);
        EXPECT_EQ(bits({set.datas, set.suspendAndDelete, set.copyAsNew, set.bid, set.dealMenu, set.sync,
                        set.saleEnabled}),
                  QString::fromLatin1(c.commands))
            << c.name;
        EXPECT_EQ(bits({set.tabSearch, set.tabSale, set.tabFinanceAndBalance, set.tabSendToSite, set.tabRequest,
                        set.tabReportsSet}),
                  QString::fromLatin1(c.tabs))
            << c.name;
        // Print and export go with a row, the reports tab is never hidden once set.
        EXPECT_EQ(set.printAndExport, c.row) << c.name;
        // Written as an implication: where tabReportsSet is true, tabReports has to be true as
        // well. A row with tabReportsSet false puts no demand on tabReports.
        EXPECT_TRUE(!set.tabReportsSet || set.tabReports) << c.name;
    }
}

// Records the help topics asked for instead of opening a browser.
class RecordingHelpViewer : public qiro::HelpViewer
{
public:
    // Installs itself on construction and remembers the viewer it replaced. The object therefore
    // has to live as long as the card whose help is being checked, and nested ones have to end in
    // reverse order, or the wrong viewer is put back.
    RecordingHelpViewer() { m_previous = qiro::SetHelpViewer(this); }
    ~RecordingHelpViewer() override { qiro::SetHelpViewer(m_previous); }
    bool ShowTopic(QWidget *, const QString &, const QString &topic) override
    {
        topics << topic;
        return true;
    }
    // The topics in the order they were asked for, so last() is the most recent request.
    QStringList topics;

private:
    // Kept for putting back and not owned; nothing here deletes it.
    qiro::HelpViewer *m_previous = nullptr;
};

// The tests share the four deals inserted once for the suite: 17401 and 17403 free at the own
// site, 17402 free at site 2, and 17404 reserved. A test that needs another state adds a deal of
// its own and deletes it again, because the searches by the common prefix NPG-1740 count on
// finding these four.
class NcarPages : public vhcsalestest::VhcSalesSuite
{
protected:
    static void SetUpTestSuite()
    {
        VhcSalesSuite::SetUpTestSuite();
        RegisterVehicleSalesModule();
        // The buyer of deals 17401 and 17404; the finance data and the test drive request are
        // expected to carry this number.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (17451, 'Kiskunhalasi Oldalvevő')"));
        // Free deals of the own site and of Győr, an importer's card, a reserved deal.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, factory_status_id, customer_id, financier_id, importer_indicator) values "
            "(17401, '17401', 'NPG-17401', 'new', 1, 1, 0, 2, 17451, NULL, NULL), "
            "(17402, '17402', 'NPG-17402', 'new', 1, 2, 0, 2, NULL, NULL, NULL), "
            "(17403, '17403', 'NPG-17403', 'new', 1, 1, 0, 2, NULL, NULL, 'IMP'), "
            "(17404, '17404', 'NPG-17404', 'new', 1, 1, 1, 2, 17451, NULL, NULL)"));
    }
    static void TearDownTestSuite()
    {
        ncartest::ForgetDealCardServices();
        VhcSalesSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        loginDealUser();
    }
    // Logs in as a super user. Tests call it again after changing a setting, because settings are
    // read at login. A test with limited rights has to call SetIsSuperUser(false) and
    // SetUserRights after it, since the login here turns the super user on again.
    void loginDealUser()
    {
        login();
        SetIsSuperUser(true);
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    }
    static bool tabShown(TfrmNcar *w, QWidget *page)
    {
        // For a page that is not in the tab control indexOf gives -1, which Qt reports as not
        // visible, so such a page reads as hidden rather than raising an error.
        return w->PageControlMain->isTabVisible(w->PageControlMain->indexOf(page));
    }
    // The user clicks the page's tab.
    static void clickTab(TfrmNcar *w, QWidget *page)
    {
        // The click goes to the bar at the middle of the tab's rectangle, so the page changes the
        // way it does for a user, including a refusal that leads to another page. Callers
        // therefore check the current page afterwards instead of assuming it.
        QTabBar *bar = w->PageControlMain->tabBar();
        const int index = w->PageControlMain->indexOf(page);
        // A tab just shown is placed when the bar lays itself out.
        QIRO_WAIT_TRUE(!bar->tabRect(index).isEmpty(), 5000);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    // The card from the menu, the deal found and its card page opened.
    void onSearchedDeal(const char *order, const std::function<void(TfrmNcar *)> &check)
    {
        // Kept apart from card.answered(): one says that the card came up, the other that the
        // caller's checks were run to their end.
        bool checked = false;
        // The handler has to be set up before the card is opened, because OpenNcarDealCard returns
        // only after the modal card is closed.
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            w->eOwnOrderNumber_Search->setText(QString::fromLatin1(order));
            // Every site's deals, the own one's and Győr's.
            auto *sites = w->SearchFilter<QListWidget>("chk_list_box_sites");
            for (int i = 0; i < sites->count(); ++i)
                sites->item(i)->setCheckState(Qt::Checked);
            // The order number works as a prefix: NPG-17401 finds one deal, NPG-1740 the suite's
            // four. The callers pass either kind.
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            // An ASSERT that fails inside check leaves only that lambda. The lines below still
            // run, so the card is closed and the test does not hang on an open modal window.
            check(w);
            checked = true;
            // A card with unsaved edits asks before it closes. A check that leaves edits behind
            // has to queue the answer itself, which the tests do with answerNext(mrNo) as their
            // last step.
            w->close();
        });
        OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
        // The messages shown so far are printed with the failure, since a message box that came up
        // instead of the card is the likeliest reason. The ASSERT ends this helper but not the
        // calling test.
        ASSERT_TRUE(card.answered()) << order << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(checked) << order;
    }
    // Sets a flag setting for the test and takes it away at its end (read at login).
    static auto flagSetting(int, const char *code, bool on = true)
    {
        // The setting lasts as long as the returned pointer, so the caller has to keep it in a
        // named variable; a discarded result would take the setting away at once. A card sees it
        // only after the next login.
        return std::make_unique<qiro::test::FlagSetting>(s_server->port(), QString::fromLatin1(code), on);
    }
};

TEST_F(NcarPages, ACardOpenedForOneOrderOffersItsPagesAndHandsTheDealToTheFinanceWindow)
{
    // Holds the data of the latest refresh, while the counter beside it tells how often the card
    // handed data over.
    TVhcFinanceFrameData handed;
    int refreshes = 0;
    // The card's side alone: whether or not the finance area is linked in, its page stands empty.
    TSlotOverride create(TVehicleSalesServices::CreateVhcFinanceFrameSlot(), nullptr);
    TSlotOverride refresh(TVehicleSalesServices::RefreshVhcFinanceFrameSlot(),
                          [&](QWidget *, const TVhcFinanceFrameData &data) {
                              handed = data;
                              ++refreshes;
                          });
    RecordingHelpViewer help;
    QString cardTopic, financeTopic, notAvailable;
    // The starting values are the opposite of what is expected below. If the card never came up or
    // the handler stopped early, the checks fail instead of passing on untouched defaults.
    bool searchTab = true, financeTab = false, profitTab = false, sendTab = true, requestTab = true;
    bool attachmentTab = false;
    QWidget *frameOnPage = nullptr;
    // The handler only collects; the comparing is done after the card has closed. A failing check
    // in here could otherwise leave the modal card open.
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        searchTab = tabShown(w, w->PageCarSearch);
        financeTab = tabShown(w, w->PagePenzugy);
        profitTab = tabShown(w, w->PageMerleg);
        sendTab = tabShown(w, w->PageCarSendToSite);
        requestTab = tabShown(w, w->PageCarRequest);
        attachmentTab = w->pctrlCarDataSheets->isTabVisible(w->pctrlCarDataSheets->indexOf(w->ts_attachment));
        cardTopic = w->Topic();
        clickTab(w, w->PagePenzugy);
        financeTopic = w->Topic();
        // The finance area is not there: its place says so.
        if (auto *label = w->PagePenzugy->findChild<QLabel *>(QStringLiteral("VhcFinanceFrameNotAvailable"))) {
            notAvailable = label->text();
            frameOnPage = label;
        }
        // Entering the page again keeps the window it made.
        clickTab(w, w->PageCarSale);
        // The second entry to the finance page hands the deal over again, which makes two
        // refreshes, while the card page between them adds none. The count of labels on the next
        // line shows that the page was not filled a second time.
        clickTab(w, w->PagePenzugy);
        EXPECT_EQ(w->PagePenzugy->findChildren<QLabel *>(QStringLiteral("VhcFinanceFrameNotAvailable")).size(), 1);
        // F1 on the tab bar asks for help on the page in front, which is the finance page at this
        // point; the recording viewer keeps the topic.
        QTest::keyClick(w->PageControlMain->tabBar(), Qt::Key_F1);
        w->close();
    });
    // The third argument names the page to open on: 1 is the card and 2, used further down, the
    // finance page.
    ShowNcarDealCard(nullptr, QStringLiteral("NPG-17401"), 1, 0, true, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(searchTab);
    EXPECT_TRUE(financeTab);
    EXPECT_TRUE(profitTab);
    EXPECT_FALSE(sendTab);
    EXPECT_FALSE(requestTab);
    // The demo keeps attachments: their tab is there.
    EXPECT_TRUE(attachmentTab);
    EXPECT_EQ(cardTopic, QStringLiteral("html/newcars.html#ncar_page_sale"));
    EXPECT_EQ(financeTopic, QStringLiteral("html/newcars.html#ncar_page_invoices"));
    EXPECT_TRUE(notAvailable.startsWith(QStringLiteral("This function is not available"))) << notAvailable.toStdString();
    EXPECT_NE(frameOnPage, nullptr);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(handed.basicDataId, QStringLiteral("17401"));
    EXPECT_EQ(handed.ownOrderNumber, QStringLiteral("NPG-17401"));
    EXPECT_EQ(handed.customerId, 17451);
    // The deal's financier is NULL in the database and arrives as 0.
    EXPECT_EQ(handed.financierId, 0);
    // The window receives the site's code, not its id, so the expected value is read from the site
    // table.
    EXPECT_EQ(handed.ownSite, serverValue(QStringLiteral("select code from site where site_id = 1")));
    ASSERT_FALSE(help.topics.isEmpty());
    // Only the end is compared, because the viewer may be handed a longer address in front of the
    // page and its anchor.
    EXPECT_TRUE(help.topics.last().endsWith(QStringLiteral("html/newcars.html#ncar_page_invoices")))
        << help.topics.last().toStdString();

    // Opened on the finance page, the card shows it at once.
    refreshes = 0;
    QWidget *shownPage = nullptr;
    choosertest::OnModal<TfrmNcar> financeCard([&](TfrmNcar *w) {
        // Set only if the finance page is already in front without a click. A null pointer
        // afterwards means that the card opened on another page.
        shownPage = w->PageControlMain->currentWidget() == w->PagePenzugy ? w->PagePenzugy : nullptr;
        w->close();
    });
    ShowNcarDealCard(nullptr, QStringLiteral("NPG-17404"), 2, 0, true, false, QStringLiteral("new"));
    ASSERT_TRUE(financeCard.answered());
    EXPECT_NE(shownPage, nullptr);
    // Opening straight on the finance page fills it exactly once; a second refresh would mean that
    // setting the page and showing the card both triggered it.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(handed.basicDataId, QStringLiteral("17404"));
}

TEST_F(NcarPages, AFreeDealIsSentFromTheOwnSiteAndRequestedFromAnotherWithItsRightAndHint)
{
    // Each flag starts at the value the checks below reject, so a check that never ran cannot
    // pass.
    bool sendShown = false, requestShownForOwn = true, ownWarning = true, ownVinEditable = false;
    onSearchedDeal("NPG-17401", [&](TfrmNcar *w) {
        sendShown = tabShown(w, w->PageCarSendToSite);
        requestShownForOwn = tabShown(w, w->PageCarRequest);
        // btnDatas opens the found deal on the card page, and the deal's fields and warnings are
        // read after that.
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        // isHidden tells whether the label itself was hidden, whatever page is in front, whereas
        // isVisible would also be false on a page behind. Either a label left on or a running
        // blink timer counts as a warning.
        ownWarning = !w->lbl_message_othersite->isHidden() || w->timerOtherSiteLabel->isActive();
        ownVinEditable = w->ebVIN->isEnabled();
    });
    EXPECT_TRUE(sendShown);
    EXPECT_FALSE(requestShownForOwn);
    EXPECT_FALSE(ownWarning);
    EXPECT_TRUE(ownVinEditable);

    // A user who may work on deals but not take them over from another site.
    SetIsSuperUser(false);
    // The rights let the user see and edit deals but leave out NCAR_FUNC_RECEIVE_FROM_SITE, the
    // right that a later test adds to open the confirmation.
    SetUserRights(QStringLiteral("NCAR_FUNC_VIEW,NCAR_FUNC_EDIT,"));
    bool requestShown = false, sendShownForOther = true, confirmEnabled = true, hintShown = false;
    QString hint, said, topic, warningText;
    bool warningShown = false, vinEditable = true, blinked = false;
    onSearchedDeal("NPG-17402", [&](TfrmNcar *w) {
        requestShown = tabShown(w, w->PageCarRequest);
        sendShownForOther = tabShown(w, w->PageCarSendToSite);
        // The message list keeps growing through the test. Remembering its length lets mid(before)
        // pick out just what the click on the request page said.
        const qsizetype before = dialogs.messages().size();
        clickTab(w, w->PageCarRequest);
        said = dialogs.messages().mid(before).join(u'|');
        // Entering the page is allowed without the right: the tab is there and its hint is shown.
        // What the missing right takes away is the confirmation field, together with a message.
        confirmEnabled = w->ebRequestConfirmation->isEnabled();
        hintShown = w->lbl_atker_hint->isVisible();
        hint = w->lbl_atker_hint->text();
        topic = w->Topic();
        // The deal stands at Győr: the warning blinks and its identifiers are fixed here.
        warningShown = !w->lbl_message_othersite3->isHidden() && w->timerOtherSiteLabel->isActive();
        warningText = w->lbl_message_othersite3->text();
        vinEditable = w->ebVIN->isEnabled();
        // The label is red only during part of its blinking. The wait keeps events running so that
        // the timer can fire, and it ends as soon as red is seen.
        QIRO_WAIT_TRUE(w->lbl_message_othersite->palette().color(QPalette::WindowText) == QColor(Qt::red), 3000);
        blinked = true;
    });
    EXPECT_TRUE(requestShown);
    EXPECT_FALSE(sendShownForOther);
    EXPECT_FALSE(said.isEmpty());
    EXPECT_FALSE(confirmEnabled) << said.toStdString();
    EXPECT_TRUE(hintShown);
    EXPECT_EQ(hint, QStringLiteral("Az értékesítés lezárja a Győr-en lévő folyószámlát."));
    EXPECT_TRUE(warningShown);
    EXPECT_EQ(warningText, QStringLiteral("átkérése szükséges."));
    EXPECT_FALSE(vinEditable);
    EXPECT_TRUE(blinked);
    // The request page keeps the help page it had (none of its own).
    EXPECT_EQ(topic, QStringLiteral("html/newcars.html#ncar_page_reports"));

}

TEST_F(NcarPages, TheVehicleHeadStandsAboveTheDealsPagesFoldsAndIsPutAwayOnTheSearch)
{
    // The flags start at the value that would fail, as do the two date parts: yearOnly begins with
    // all parts and wholeDate with none.
    struct Seen
    {
        bool onSearch = true, buttonsOnSearch = true, onCard = false, onFinance = false, folded = true,
             foldButtonStays = false, unfolded = false, dealGroupFolded = true, dealGroupBack = false,
             backOnSearch = true, backOnCard = false;
        QString orderOnFinance;
        TDateParts yearOnly = dpAllParts, wholeDate = 0;
    } seen;
    onSearchedDeal("NPG-17401", [&](TfrmNcar *w) {
        // isVisible is used on purpose here, since the question is whether the user sees the head
        // on the page in front, not whether it was hidden itself.
        seen.onSearch = w->ebOwnOrderNumber->isVisible();
        seen.buttonsOnSearch = w->btnPanelBasicDataResize->isVisible();
        clickTab(w, w->PageCarSale);
        seen.onCard = w->ebOwnOrderNumber->isVisible();
        // The finance page shows the vehicle it is about.
        clickTab(w, w->PagePenzugy);
        seen.onFinance = w->ebOwnOrderNumber->isVisible();
        seen.orderOnFinance = w->ebOwnOrderNumber->text();
        QTest::mouseClick(w->btnPanelBasicDataResize, Qt::LeftButton);
        // Despite its name, the flag records whether the head is still visible after the click, so
        // false is the expected result. dealGroupFolded below works the same way.
        seen.folded = w->ebOwnOrderNumber->isVisible();
        seen.foldButtonStays = w->btnPanelBasicDataResize->isVisible();
        QTest::mouseClick(w->btnPanelBasicDataResize, Qt::LeftButton);
        seen.unfolded = w->ebOwnOrderNumber->isVisible();
        // The card page's deal group folds by the second button.
        clickTab(w, w->PageCarSale);
        QTest::mouseClick(w->btnPanelBasicContainerResize, Qt::LeftButton);
        seen.dealGroupFolded = w->ceCustomer->isVisible();
        QTest::mouseClick(w->btnPanelBasicContainerResize, Qt::LeftButton);
        // The customer field speaks for the whole group: it disappears with the first click and
        // returns with the second.
        seen.dealGroupBack = w->ceCustomer->isVisible();
        // A folded head is put away with the search and comes back with the next deal page.
        QTest::mouseClick(w->btnPanelBasicDataResize, Qt::LeftButton);
        clickTab(w, w->PageCarSearch);
        // Head and fold button are both put away on the search, so either one still visible counts
        // as a failure.
        seen.backOnSearch = w->ebOwnOrderNumber->isVisible() || w->btnPanelBasicDataResize->isVisible();
        clickTab(w, w->PageCarSale);
        seen.backOnCard = w->ebOwnOrderNumber->isVisible();
        // The production date shows the year alone while its box is ticked.
        w->pctrlCarDataSheets->setCurrentWidget(w->ts_koordinalas);
        // Climbs from the check box through its parents until it reaches a widget that is a page
        // of pcFollowUp; indexOf is negative for those in between. This finds the page without
        // relying on its name or position.
        QWidget *installation = w->cb_product_date_only_year->parentWidget();
        while (installation && w->pcFollowUp->indexOf(installation) < 0)
            installation = installation->parentWidget();
        w->pcFollowUp->setCurrentWidget(installation);
        QIRO_WAIT_TRUE(w->cb_product_date_only_year->isVisible(), 5000);
        // Whether the box starts ticked depends on the deal, so the starting state decides where
        // each result goes. If it starts clear, the first press of the space bar ticks it and
        // fills yearOnly, and the second clears it and fills wholeDate; if it starts ticked, the
        // two change places.
        const bool ticked = w->cb_product_date_only_year->isChecked();
        QTest::keyClick(w->cb_product_date_only_year, Qt::Key_Space);
        (ticked ? seen.wholeDate : seen.yearOnly) = w->dePRODUCT_DATE->DatePart();
        QTest::keyClick(w->cb_product_date_only_year, Qt::Key_Space);
        (ticked ? seen.yearOnly : seen.wholeDate) = w->dePRODUCT_DATE->DatePart();
        // The ticks are not kept.
        dialogs.answerNext(mrNo);
    });
    EXPECT_FALSE(seen.onSearch);
    EXPECT_FALSE(seen.buttonsOnSearch);
    EXPECT_TRUE(seen.onCard);
    EXPECT_TRUE(seen.onFinance);
    EXPECT_EQ(seen.orderOnFinance, QStringLiteral("NPG-17401"));
    EXPECT_FALSE(seen.folded);
    EXPECT_TRUE(seen.foldButtonStays);
    EXPECT_TRUE(seen.unfolded);
    EXPECT_FALSE(seen.dealGroupFolded);
    EXPECT_TRUE(seen.dealGroupBack);
    EXPECT_FALSE(seen.backOnSearch);
    EXPECT_TRUE(seen.backOnCard);
    EXPECT_EQ(seen.yearOnly, dpYear);
    EXPECT_EQ(seen.wholeDate, dpAllParts);
}

TEST_F(NcarPages, ACallersVehicleGroupIsNamedInTheFilterAndNarrowsTheSearchToItsDeals)
{
    // A group named in the user's language and one known only by its own name; the first
    // holds one of the suite's two own-site free deals.
    serverSql(QStringLiteral("insert into ncar_vehicle_group (id, name) values (43601, 'Csoport 43601'), "
                             "(43602, 'Bajai bemutató autók')"));
    // Group 43601 gets the same translated name in languages 1 and 2. Group 43602 has no entry
    // here, so the filter has to fall back to the name in its own row.
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ncar_vehicle_group', 1, 43601, 'Kecskeméti flotta'), "
                             "('ncar_vehicle_group', 2, 43601, 'Kecskeméti flotta')"));
    // Deal 17401 is the one member of group 43601, and group 43602 is left empty.
    serverSql(QStringLiteral("insert into ncar_vehicle_group_link (id, ncar_vehicle_group_id, basic_data_id, "
                             "own_order_number) values (43601, 43601, '17401', 'NPG-17401')"));
    // Set up before anything can fail, so the rows are removed even when an ASSERT ends the test
    // early. The links go first and the groups they point to last.
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from ncar_vehicle_group_link where id = 43601"));
        serverSql(QStringLiteral("delete from params_name where table_id = 'ncar_vehicle_group' and record_id = 43601"));
        serverSql(QStringLiteral("delete from ncar_vehicle_group where id in (43601, 43602)"));
    });
    loginDealUser();
    struct Seen
    {
        QString name;
        int key = 0;
        QStringList found;
    };
    // Opens the card with the group as the fourth argument, and reads both the filter's text and
    // the key behind it. The name shown alone would not prove that the search is narrowed by the
    // right group.
    const auto open = [&](int group, Seen &seen) {
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            auto *filter = w->SearchFilter<TZComboEdit>("ceNcarVehicleGroup");
            seen.name = filter->text();
            seen.key = filter->CustomValue().toInt();
            // The prefix matches the suite's deals in general, so the group filter has to do the
            // narrowing: one deal for 43601 and none for 43602.
            w->eOwnOrderNumber_Search->setText(QStringLiteral("NPG-1740"));
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            // The field is looked up only on an open result. With no open result or no such column
            // the pointer stays null, the loop is skipped, and the list of found deals stays
            // empty.
            const TField *order = w->qrySearch->Active() ? w->qrySearch->FindField(QStringLiteral("OWN_ORDER_NUMBER"))
                                                         : nullptr;
            for (int row = 0; order && row < w->qrySearch->RecordCount(); ++row)
                seen.found << w->qrySearch->ValueAt(row, order).toString();
            w->close();
        });
        OpenNcarDealCard(nullptr, QString(), 0, group, false, QStringLiteral("new"));
        ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    };
    Seen translated, ownName;
    open(43601, translated);
    EXPECT_EQ(translated.name, QStringLiteral("Kecskeméti flotta"));
    EXPECT_EQ(translated.key, 43601);
    EXPECT_EQ(translated.found, QStringList{QStringLiteral("NPG-17401")});
    // The group without deals finds none of them.
    open(43602, ownName);
    EXPECT_EQ(ownName.name, QStringLiteral("Bajai bemutató autók"));
    EXPECT_EQ(ownName.key, 43602);
    EXPECT_TRUE(ownName.found.isEmpty()) << ownName.found.join(u',').toStdString();
}

TEST_F(NcarPages, TheInstallationsSettingsOfferTheFunctionsAndCodesItKeeps)
{
    // Menu items and controls that appear once the settings further down are on, and are hidden
    // without them. The second list behaves the other way round.
    const char *const offered[] = {"miFunctionsCopyOrder", "miFunctionsModifyDiscountItem",
                                   "miFunctionsModifyConfigurationTypeCode", "miFunctionsModifyImporterVisibleNo",
                                   "miFunctionsModifyImporterVisibleYes", "eModellCode", "cueScore",
                                   "btn_SearchSimilar", "Btn_FCJ_Inv", "grpbProject", "grpbProject_Search"};
    const char *const givenWay[] = {"miFunctionsModifyDiscountDealerPercentage", "miFunctionsModifyDiscountActionNetto",
                                    "miFunctionsModifyDiscountFleetBrutto"};
    // Looks for a menu action by the name first and then for a widget. A name that matches neither
    // is reported as a failure; returning false alone would let a misspelt name pass wherever the
    // control is expected to be hidden.
    const auto shown = [](TfrmNcar *w, const char *name) {
        if (auto *item = w->findChild<QAction *>(QLatin1String(name)))
            return item->isVisible();
        // Many of these controls sit on pages that are not in front, so the test asks whether they
        // were hidden themselves and not whether they can be seen now.
        if (auto *widget = w->findChild<QWidget *>(QLatin1String(name)))
            return !widget->isHidden();
        ADD_FAILURE() << name;
        return false;
    };
    // Without the settings: neither the installation's functions nor the codes; the
    // discounts are changed by their kinds. Nothing shows the bank sending here. A dealer's
    // installation, without the importer's functions.
    const qiro::test::FlagSetting dealer(s_server->port(), QStringLiteral("vhc_importer_functions_enabled"),
                                         false);
    loginDealUser();
    // Called once without and once with the settings. The same lists are compared in both
    // directions, which shows that a setting also hides what it does not offer.
    const auto look = [&](bool settingsOn) {
        onSearchedDeal("NPG-17401", [&](TfrmNcar *w) {
            for (const char *name : offered)
                EXPECT_EQ(shown(w, name), settingsOn) << name;
            for (const char *name : givenWay)
                EXPECT_EQ(shown(w, name), !settingsOn) << name;
            // A submenu's place in its parent menu is held by its menuAction. The QMenu itself is
            // a popup that stays hidden until it is opened, so asking the widget would say
            // nothing.
            EXPECT_EQ(!w->findChild<QMenu *>(QStringLiteral("miFunctionsReleaseApproval"))->menuAction()->isVisible(),
                      !settingsOn);
            EXPECT_FALSE(shown(w, "miFunctionsFinancingPaymentOrder"));
            EXPECT_FALSE(shown(w, "miFunctionsUpdateFromExcel"));
            // The demo's registration tax and choice of discount method, switched off with
            // the others switched on; the property tax goes by the Hungarian rules.
            EXPECT_EQ(shown(w, "ceREG_VAT_PRICE_BR"), !settingsOn);
            // Its currency code goes with it.
            EXPECT_EQ(shown(w, "lbREG_VAT_PRICE_CURRENCY"), !settingsOn);
            EXPECT_EQ(shown(w, "gbDiscountCalculationMode"), !settingsOn);
            EXPECT_EQ(shown(w, "gbDiscountCalculationFixField"), !settingsOn);
            EXPECT_TRUE(shown(w, "btnVEHICLE_PROPERTY_TAX_AMOUNT"));
            // The partner's contract signers belong to an importer's own installation only.
            EXPECT_FALSE(shown(w, "cmbePreContractDealerUsrID"));
            EXPECT_FALSE(shown(w, "lContractDealerUsrID"));
        });
    };
    look(false);
    // The settings are held in variables to the end of the test, because letting go of one would
    // take it back before the second look. They start to count with the login below.
    const auto copy = flagSetting(43611, "vhc_vehicle_order_duplication_enabled");
    const auto items = flagSetting(43612, "use_vhc_discount_items");
    const auto typeCode = flagSetting(43613, "use_typecode");
    const auto score = flagSetting(43614, "use_score");
    const auto ownInvoice = flagSetting(43615, "inv_tart");
    // This setting is changed directly in its existing row, so the guard below it has to put the
    // flag back to NULL by hand.
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'project_exists'"));
    const auto projects = qScopeGuard(
        [] { serverSql(QStringLiteral("update system_params set flag = NULL where code = 'project_exists'")); });
    // The importer's functions are a setting the installation defines, off until switched on.
    const qiro::test::FlagSetting importerOn(s_server->port(), QStringLiteral("vhc_importer_functions_enabled"), true);
    // Two settings are switched off while the others are on. The registration tax and discount
    // controls therefore have to move against the rest, which rules out a card that simply shows
    // more with each setting.
    serverSql(QStringLiteral("update system_params set flag = NULL where code in ('ncar_registration_vat_enabled', "
                             "'ncar_discount_calc_dif')"));
    const auto demoBack = qScopeGuard([] {
        serverSql(QStringLiteral("update system_params set flag = 'y' where code in ('ncar_registration_vat_enabled', "
                                 "'ncar_discount_calc_dif')"));
    });
    // Without this login the card would still work with the settings read at the first one, and
    // the second look would see the old state.
    loginDealUser();
    look(true);
}

TEST_F(NcarPages, AnImportersOwnInstallationOffersThePartnersContractSignersEmpty)
{
    // The value is remembered so that the guard can put it back. A NULL arrives as an empty string
    // and has to be written back as NULL, since an empty text would break the SQL.
    const QString systemType =
        serverValue(QStringLiteral("select num_value from system_params where code = 'SYSTEM_TYPE'"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'SYSTEM_TYPE'")
                      .arg(systemType.isEmpty() ? QStringLiteral("NULL") : systemType));
    });
    // The importer's functions are on in both cases, so the system type alone makes the
    // difference: 4 shows the contract signers and 5 hides them.
    const qiro::test::FlagSetting importerOn(s_server->port(), QStringLiteral("vhc_importer_functions_enabled"), true);
    struct Case
    {
        int systemType;
        bool signers;
    };
    for (const Case &c : {Case{4, true}, Case{5, false}}) {
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'SYSTEM_TYPE'").arg(c.systemType));
        // A new login in each round, after the system type has been written, as in the other tests
        // that change what is read at login.
        loginDealUser();
        onSearchedDeal("NPG-17401", [&](TfrmNcar *w) {
            for (const char *name : {"cmbePreContractDealerUsrID", "cmbeContractDealerUsrID"}) {
                auto *user = w->findChild<TZComboEdit *>(QLatin1String(name));
                ASSERT_NE(user, nullptr) << name;
                EXPECT_EQ(!user->isHidden(), c.signers) << name << c.systemType;
                if (c.signers) {
                    // A combo edit without a choice gives the key 0, which is how an empty signer
                    // is recognised.
                    EXPECT_EQ(user->CustomValue().toInt(), 0) << name;
                }
            }
            for (const char *name : {"lPreContractDealerUsrID", "lContractDealerUsrID"}) {
                auto *label = w->findChild<QLabel *>(QLatin1String(name));
                ASSERT_NE(label, nullptr) << name;
                // The labels are checked as well as the edits, because a caption left standing
                // beside a hidden field would be an equally visible mistake.
                EXPECT_EQ(!label->isHidden(), c.signers) << name << c.systemType;
            }
        });
    }
}

TEST_F(NcarPages, TheCombinedColourAndUpholsteryHidesTheUpholsteryAndNamesBoth)
{
    const auto look = [&](bool combined) {
        onSearchedDeal("NPG-17401", [&](TfrmNcar *w) {
            auto *colour = w->findChild<QLabel *>(QStringLiteral("lbColor"));
            ASSERT_NE(colour, nullptr);
            // The upholstery edit is hidden exactly when the setting is on, and the colour's
            // caption then has to name both.
            EXPECT_EQ(w->ebCarpet->isHidden(), combined);
            EXPECT_EQ(colour->text(), combined ? QStringLiteral("Szín/Kárpit") : QStringLiteral("Szín"));
        });
    };
    look(false);
    // Set after the first look and followed by a login, so the same check runs once with each
    // state of the setting.
    const auto combined = flagSetting(43618, "color_trim_combination");
    loginDealUser();
    look(true);
}

TEST_F(NcarPages, ColourAndUpholsteryShareTheirRoomAndTheCombinationGivesItToTheColour)
{
    struct Widths
    {
        int colour = 0, carpet = 0;
    };
    // Opens the card afresh for each measurement and returns the widths from inside the handler,
    // since the widgets cannot be read once the card is closed.
    const auto measure = [&] {
        Widths seen;
        onSearchedDeal("NPG-17401", [&](TfrmNcar *w) {
            QTest::mouseClick(w->btnDatas, Qt::LeftButton);
            ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageCarSale);
            // A widget has no meaningful width before its page is laid out, so the measuring waits
            // until the colour edit is visible and wider than 0.
            QIRO_WAIT_TRUE(w->ebColor->isVisible() && w->ebColor->width() > 0, 5000);
            seen.colour = w->ebColor->width();
            // A hidden widget keeps the width it last had. It is counted as 0 so that the combined
            // case does not compare with a leftover number.
            seen.carpet = w->ebCarpet->isHidden() ? 0 : w->ebCarpet->width();
        });
        return seen;
    };
    const Widths apart = measure();
    // Apart, the colour edit is as wide as the upholstery's.
    ASSERT_GT(apart.carpet, 0);
    // One pixel of difference is allowed, because an odd width cannot be split into two equal
    // halves.
    EXPECT_LE(std::abs(apart.colour - apart.carpet), 1) << apart.colour << " " << apart.carpet;
    const auto combined = flagSetting(44401, "color_trim_combination");
    loginDealUser();
    const Widths together = measure();
    // Combined, the upholstery is gone and the colour edit has its room and the gap between.
    EXPECT_EQ(together.carpet, 0);
    // The colour edit has to gain the upholstery's width and at least 2 pixels of the gap. If both
    // were 150 wide apart, it would need at least 302 combined.
    EXPECT_GE(together.colour, apart.colour + apart.carpet + 2) << together.colour;
}

TEST_F(NcarPages, TheStockVouchersAreOfferedByTheSettingAndTheKindsRightAndWrittenForTheDeal)
{
    // A deal of its own with a purchase price, deleted again by the guard, so the number of deals
    // the other tests find does not change.
    serverSql(QStringLiteral(
        "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
        "new_used_flag, brand_id, site_id, customer_status, factory_status_id, "
        "purchase_price_full_ne) values (44402, '44402', 'NPG-44402', 'new', 1, 1, 0, 2, 4250000)"));
    const auto deal = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 44402")); });
    struct Case
    {
        const char *name;
        bool setting;
        const char *rights; // nullptr: a super user
        bool offered;
    };
    // The setting comes first: without it even a super user is offered nothing. With it a user
    // needs the new vehicles' voucher right; the used vehicles' right does not help on a new
    // vehicle's deal.
    const Case cases[] = {
        {"no internal vouchers", false, nullptr, false},
        {"internal vouchers, super user", true, nullptr, true},
        {"no voucher right", true, "NCAR_FUNC_VIEW,NCAR_FUNC_EDIT,", false},
        {"only the used vehicles' right", true, "NCAR_FUNC_VIEW,NCAR_FUNC_EDIT,INTV_TYPE_USEDCAR_INOUT,",
         false},
        {"the new vehicles' right", true, "NCAR_FUNC_VIEW,NCAR_FUNC_EDIT,INTV_TYPE_NEWCAR_INOUT,", true},
    };
    for (const Case &c : cases) {
        // The holder is made inside the loop and is filled only in cases that need the setting, so
        // it is taken back before the next case begins. decltype merely names the type returned by
        // flagSetting; the call inside it is not carried out.
        std::optional<decltype(flagSetting(0, ""))> setting;
        if (c.setting)
            setting.emplace(flagSetting(44403, "use_car_inventory_internal_voucher"));
        // Must follow the setting, which is read at login, and come before the rights, because
        // this login makes the user a super user again.
        loginDealUser();
        if (c.rights) {
            SetIsSuperUser(false);
            SetUserRights(QLatin1String(c.rights));
        }
        onSearchedDeal("NPG-44402", [&](TfrmNcar *w) {
            // The two buttons and the group around them go together; a group left visible without
            // its buttons would show up as an empty frame.
            EXPECT_EQ(!w->Btn_Into_Inventory->isHidden(), c.offered) << c.name;
            EXPECT_EQ(!w->Btn_Into_exp->isHidden(), c.offered) << c.name;
            EXPECT_EQ(!w->grpbIN_OUT_INVENTORY->isHidden(), c.offered) << c.name;
        });
    }
}

TEST_F(NcarPages, AWrittenStockVoucherReadsTheDealAgainAndAnAbandonedOneLeavesIt)
{
    serverSql(QStringLiteral(
        "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
        "new_used_flag, brand_id, site_id, customer_status, factory_status_id, "
        "purchase_price_full_ne) values (44404, '44404', 'NPG-44404', 'new', 1, 1, 0, 2, 4250000)"));
    const auto deal = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 44404")); });
    const auto vouchers = flagSetting(44405, "use_car_inventory_internal_voucher");
    loginDealUser();
    // The texts are empty, the value is 0 and the fixed-asset flag is true at the start, none of
    // which is expected at the end, so a voucher that is never opened cannot pass.
    QString receiptOrder, issueOrder;
    double receiptValue = 0;
    bool issueFixedAsset = true;
    // The receipt is written (and moves the purchase price); the issue is abandoned.
    TSlotOverride receipt(TVehicleSalesServices::ShowVehicleReceiptVoucherSlot(),
                          [&](QWidget *, const QString &order, double value) {
                              receiptOrder = order;
                              receiptValue = value;
                              // Writes 4300000 in place of 4250000 while the voucher window counts
                              // as open, and returns true. The card can show the new price only by
                              // reading the deal again.
                              serverSql(
                                  QStringLiteral("update vehicle_order set purchase_price_full_ne = 4300000 "
                                                 "where vehicle_order_id = 44404"));
                              return true;
                          });
    TSlotOverride issue(TVehicleSalesServices::ShowVehicleIssueVoucherSlot(),
                        [&](QWidget *, const QString &order, bool fixedAsset) {
                            issueOrder = order;
                            issueFixedAsset = fixedAsset;
                            // Raises the price to 4400000 as well but returns false, as for a
                            // window that was left. The card is expected to go on showing 4300000;
                            // seeing 4400000 would mean that it read the deal again without cause.
                            serverSql(
                                QStringLiteral("update vehicle_order set purchase_price_full_ne = 4400000 "
                                               "where vehicle_order_id = 44404"));
                            return false;
                        });
    double afterReceipt = 0, afterIssue = 0;
    // Reads the price from the card's own data and not from the database, because the test is
    // about what the card has loaded.
    const auto purchase = [](TfrmNcar *w) {
        return w->qryDataPrices->FieldByName(QStringLiteral("PURCHASE_PRICE_FULL_NE"))->AsFloat();
    };
    onSearchedDeal("NPG-44404", [&](TfrmNcar *w) {
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        ASSERT_EQ(w->PageControlMain->currentWidget(), w->PageCarSale);
        QIRO_WAIT_TRUE(w->Btn_Into_Inventory->isVisible(), 5000);
        QTest::mouseClick(w->Btn_Into_Inventory, Qt::LeftButton);
        // Taken between the two clicks, since the value after the issue could not tell whether the
        // receipt had been read.
        afterReceipt = purchase(w);
        QTest::mouseClick(w->Btn_Into_exp, Qt::LeftButton);
        afterIssue = purchase(w);
    });
    EXPECT_EQ(receiptOrder, QStringLiteral("NPG-44404"));
    // The receipt is handed the price the deal had before the voucher, which shows that the value
    // comes from the card and is passed on before the voucher changes anything.
    EXPECT_DOUBLE_EQ(receiptValue, 4250000);
    EXPECT_DOUBLE_EQ(afterReceipt, 4300000);
    EXPECT_EQ(issueOrder, QStringLiteral("NPG-44404"));
    EXPECT_FALSE(issueFixedAsset);
    EXPECT_DOUBLE_EQ(afterIssue, 4300000);
}

TEST_F(NcarPages, DepositsAreOffsetInTheContractsCurrencyWhereTheOrdersPrefixSaysSo)
{
    // Names NPG as the prefix of the orders. It has to equal the prefix_value of the row inserted
    // in the loop, because the two are matched through this text.
    serverSql(
        QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, str_value) values "
                       "(44406, 100, 'ncar_order_prefix', 'S', 'NPG')"));
    // Covers both rows, although the prefix is inserted later and not in every case; deleting a
    // row that is not there does no harm.
    const auto prefix = qScopeGuard([] {
        serverSql(QStringLiteral("delete from system_params where param_id = 44406"));
        serverSql(QStringLiteral("delete from prefix where prefix_id = 44407"));
    });
    struct Case
    {
        const char *name;
        // Three situations in one field: a null pointer for no row, NULL for a row without the
        // flag, and 'Y' with its quotes because the text goes into the SQL as it stands.
        const char *prefixFlag; // nullptr: no prefix row
        bool checked;
    };
    const Case cases[] = {{"no prefix of the orders", nullptr, false},
                          {"the prefix without the flag", "NULL", false},
                          {"the prefix with the flag", "'Y'", true}};
    for (const Case &c : cases) {
        // Removes the previous case's row, whose id is used again. There is no login between the
        // cases, so the differing results also show that the prefix row is read anew when a card
        // is opened.
        serverSql(QStringLiteral("delete from prefix where prefix_id = 44407"));
        if (c.prefixFlag)
            serverSql(
                QStringLiteral("insert into prefix (prefix_id, prefix_value, description, "
                               "vhc_deposit_in_contract_curr) values (44407, 'NPG', 'Új jármű rendelés', %1)")
                    .arg(QLatin1String(c.prefixFlag)));
        onSearchedDeal("NPG-17401", [&](TfrmNcar *w) {
            // First the default on a card opened by search; the second half of the loop repeats
            // the check for a card opened on one order.
            EXPECT_EQ(w->chbDepositInContractCurrency->isChecked(), c.checked) << c.name;
        });
        // A card opened on one order has the default before its deal is shown.
        bool onCard = !c.checked;
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            onCard = w->chbDepositInContractCurrency->isChecked();
            w->close();
        });
        // Opened on the card page directly, so the search does not run and the default has to be
        // set on this path too.
        ShowNcarDealCard(nullptr, QStringLiteral("NPG-17401"), 1, 0, true, false, QStringLiteral("new"));
        ASSERT_TRUE(card.answered()) << c.name;
        EXPECT_EQ(onCard, c.checked) << c.name;
    }
}

TEST_F(NcarPages, WithoutAPreContractStepNeitherTheSearchNorTheCardOffersIt)
{
    // Controls of the search and of the card together: the state box, the date filters, the
    // buttons and the date itself have to disappear as one.
    const char *const preContract[] = {"chk_cus_eloszerz",         "chk_cus_szerz",  "CHB_Date_Elo_Contract",
                                       "CHB_Date_Contract",        "btnPreContract", "btnPreContractHelp",
                                       "cbGenerateDotPrecontract", "gLabelEloszerz", "cbELOSZERZODES_DATE",
                                       "deELOSZERZODES_DATE"};
    // The states and dates that stay either way.
    const char *const kept[] = {"chk_cus_vegszerz", "CFB_Date_end_Contract", "btnContract",
                                "deVEGSZERZODES_DATE"};
    const auto look = [&](bool withoutStep) {
        QStringList captionsShown;
        onSearchedDeal("NPG-17401", [&](TfrmNcar *w) {
            for (const char *name : preContract) {
                auto *control = w->findChild<QWidget *>(QLatin1String(name));
                // Ends the check if a control is not found. The last loop also depends on this,
                // since with gLabelEloszerz missing it would match the labels that have no buddy.
                ASSERT_NE(control, nullptr) << name;
                EXPECT_EQ(control->isHidden(), withoutStep) << name;
            }
            for (const char *name : kept) {
                auto *control = w->findChild<QWidget *>(QLatin1String(name));
                ASSERT_NE(control, nullptr) << name;
                EXPECT_FALSE(control->isHidden()) << name;
            }
            // The caption has no name to look for, so it is found through its buddy, the control
            // it belongs to. A caption still visible is collected and fails the check made after
            // the card is closed.
            for (QLabel *label : w->findChildren<QLabel *>())
                if (label->buddy() == w->findChild<QWidget *>(QStringLiteral("gLabelEloszerz")) &&
                    !label->isHidden())
                    captionsShown << label->text();
        });
        // Works in both directions: with the step at least one caption has to be visible, and
        // without it none may be.
        EXPECT_EQ(captionsShown.isEmpty(), withoutStep) << captionsShown.join(u',').toStdString();
    };
    look(false);
    // Switched on between the two looks and read by the login after it; the first look shows the
    // normal state with the step.
    const auto noPreContract = flagSetting(44408, "no_cus_status_pro_contract");
    loginDealUser();
    look(true);
}

TEST_F(NcarPages, TheSiteFilterOffersOnlyTheUsersSitesWhereCardsAreOpenedOnlyFromThose)
{
    // A site made for this test, so that there is certainly one that is not the session's own. Its
    // code starts the text in the filter, which is what the test looks for.
    serverSql(QStringLiteral("insert into site (site_id, code, name, site_name, city) values (44410, '444', "
                             "'Hódmezővásárhelyi telephely', 'Hódmezővásárhelyi telephely', 'Hódmezővásárhely')"));
    // Made before the setting, so at the end the setting is taken back first and the site is
    // deleted last.
    const auto site = qScopeGuard([] { serverSql(QStringLiteral("delete from site where site_id = 44410")); });
    const auto offered = [&] {
        QStringList items;
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            auto *sites = w->SearchFilter<QListWidget>("chk_list_box_sites");
            // A ticked site is marked with a trailing +, which allows both the offer and the ticks
            // to be checked from one list of texts.
            for (int i = 0; i < sites->count(); ++i)
                items << sites->item(i)->text() +
                             (sites->item(i)->checkState() == Qt::Checked ? QStringLiteral("+") : QString());
            w->close();
        });
        OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
        EXPECT_TRUE(card.answered());
        return items;
    };
    // The entries are recognised by how they begin, because the + at the end depends on the tick.
    const auto startsWith = [](const QStringList &items, const QString &prefix) {
        return std::any_of(items.begin(), items.end(), [&](const QString &i) { return i.startsWith(prefix); });
    };
    loginDealUser();
    const QStringList every = offered();
    // First without the setting: the foreign site has to be offered, or its absence later would
    // prove nothing.
    EXPECT_TRUE(startsWith(every, QStringLiteral("444 Hódmezővásárhelyi telephely"))) << every.join(u',').toStdString();
    const auto allowedOnly = flagSetting(44409, "enable_vehicle_cards_only_from_allowed_sites");
    loginDealUser();
    const QStringList own = offered();
    // The space after 444 belongs to the comparison; without it a site with a longer code such as
    // 4441 would match too.
    EXPECT_FALSE(startsWith(own, QStringLiteral("444 "))) << own.join(u',').toStdString();
    // The session's own site stays offered and ticked.
    EXPECT_EQ(std::count_if(own.begin(), own.end(), [](const QString &i) { return i.endsWith(u'+'); }), 1)
        << own.join(u',').toStdString();
}

TEST_F(NcarPages, ColouringByRightsMarksTheGuardedControlsByTheirRight)
{
    // Buttons show their colour through the Button role of the palette and edits through Base, so
    // each entry has to name the role along with the colour.
    struct Expect
    {
        const char *name;
        QPalette::ColorRole role;
        QColor colour;
    };
    const Expect marked[] = {{"btnPreContractDelete", QPalette::Button, QColor(0, 128, 0)},
                             {"btnContractDelete", QPalette::Button, QColor(0, 128, 0)},
                             {"deORDER_DATE", QPalette::Base, QColor(255, 128, 128)},
                             {"ceSALESMAN_USR", QPalette::Base, QColor(255, 128, 128)},
                             {"deTEST_VEHICLE_SIGN_OUT_DATE", QPalette::Base, QColor(255, 128, 128)},
                             {"btnSuspend", QPalette::Button, QColor(255, 128, 0)},
                             {"btnDelete", QPalette::Button, QColor(255, 128, 0)},
                             {"ebSendToSiteConfirmation", QPalette::Base, QColor(0, 0, 255)},
                             {"btnModifyOrder", QPalette::Button, QColor(255, 255, 0)}};
    // Compares for equality in both directions. Without the setting none of the controls may
    // already have its marking colour, which also rules out a colour that comes from the style.
    const auto look = [&](bool colouring) {
        onSearchedDeal("NPG-17401", [&](TfrmNcar *w) {
            for (const Expect &e : marked) {
                auto *control = w->findChild<QWidget *>(QLatin1String(e.name));
                ASSERT_NE(control, nullptr) << e.name;
                EXPECT_EQ(control->palette().color(e.role) == e.colour, colouring) << e.name;
            }
        });
    };
    look(false);
    const auto colouring = flagSetting(43617, "coloring_by_rights");
    loginDealUser();
    look(true);
}

TEST_F(NcarPages, TheProfitAndReportsPagesAndTakingADealOverNeedTheirRights)
{
    // SetUp has logged in a super user, for whom the rights would not matter, so this is switched
    // off before the rights are given. Both profit and reports are missing from the list.
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("NCAR_FUNC_VIEW,NCAR_FUNC_EDIT,"));
    QString afterProfit, afterReports;
    QString said;
    onSearchedDeal("NPG-17401", [&](TfrmNcar *w) {
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        // Remembered after the card page is open, so that messages from opening the card are not
        // counted among the refusals.
        const qsizetype before = dialogs.messages().size();
        clickTab(w, w->PageMerleg);
        // Read straight after the click, because the refusal has already led back to the search.
        // The second click then starts from there.
        afterProfit = w->PageControlMain->currentWidget()->objectName();
        clickTab(w, w->PageListak);
        afterReports = w->PageControlMain->currentWidget()->objectName();
        said = dialogs.messages().mid(before).join(u'|');
    });
    // Each refused page says so and the search is shown again.
    EXPECT_EQ(afterProfit, QStringLiteral("PageCarSearch"));
    EXPECT_EQ(afterReports, QStringLiteral("PageCarSearch"));
    // The messages are joined with a bar, so one bar means exactly two messages: one refusal for
    // the profit page and one for the reports.
    EXPECT_EQ(said.count(u'|'), 1) << said.toStdString();

    // Adds the three rights missing before: the statistics for the profit page, the reports, and
    // taking a deal over from another site.
    SetUserRights(QStringLiteral("NCAR_FUNC_VIEW,NCAR_FUNC_EDIT,NCAR_FUNC_STATISTIC_VIEW,NCAR_FUNC_REPORT_VIEW,"
                                 "NCAR_FUNC_RECEIVE_FROM_SITE,"));
    bool profitOnlyAnalytics = false, printedReports = false, confirmEnabled = false;
    // Starts with a text, so the empty result below has to come from the card.
    QString typed = QStringLiteral("x");
    // Another site's deal is needed here, because the request page is not offered for one of the
    // own site.
    onSearchedDeal("NPG-17402", [&](TfrmNcar *w) {
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        clickTab(w, w->PageMerleg);
        // Three conditions together: the page was not refused, its inner tab bar is not shown, and
        // the inner page left in front is PageMerleg_new.
        profitOnlyAnalytics = w->PageControlMain->currentWidget() == w->PageMerleg &&
                              !w->pctrlPageMerleg->tabBar()->isVisible() &&
                              w->pctrlPageMerleg->currentWidget() == w->PageMerleg_new;
        clickTab(w, w->PageListak);
        printedReports = w->PageControlMain->currentWidget() == w->PageListak &&
                         w->pctrlReportMain->isTabVisible(w->pctrlReportMain->indexOf(w->tsPrintHist));
        // With the right of taking a deal over, its confirmation is open and empty.
        w->ebRequestConfirmation->setText(QStringLiteral("earlier"));
        // Entering the page has to clear the text set just before it, so that a confirmation typed
        // earlier is not left standing for the next request.
        clickTab(w, w->PageCarRequest);
        confirmEnabled = w->ebRequestConfirmation->isEnabled();
        typed = w->ebRequestConfirmation->text();
    });
    EXPECT_TRUE(profitOnlyAnalytics);
    EXPECT_TRUE(printedReports);
    EXPECT_TRUE(confirmEnabled);
    EXPECT_TRUE(typed.isEmpty());
}

TEST_F(NcarPages, TheImporterDifferencesAreCountedOnOpeningAndADealsCardComparedOnEntry)
{
    const auto setting = flagSetting(17461, "ncar_importer_dif_alert");
    loginDealUser();
    // The counter's user goes into one list; the user and the hide flag of the difference list go
    // into the other as two neighbouring numbers.
    QList<int> counted, listed;
    QStringList compared;
    // Returns 3, a number the test can find again in the question put to the user.
    TSlotOverride count(TVehicleSalesServices::CountImporterDifferencesSlot(), [&](int user) {
        counted << user;
        return 3;
    });
    TSlotOverride list(TVehicleSalesServices::ShowImporterDifferencesSlot(), [&](QWidget *, int user, bool hide) {
        listed << user << int(hide);
    });
    TSlotOverride compare(TVehicleSalesServices::ShowImporterCardDifferenceSlot(),
                          [&](QWidget *, const QString &id, bool quiet) {
                              // The id gets a q when the comparison is asked for quietly and a
                              // dash when not, so one text holds both arguments.
                              compared << id + (quiet ? u'q' : u'-');
                              return false;
                          });
    QString question, opened;
    // Queued before the card is opened, because the question comes up during the opening, before
    // the test's handler has its turn. Yes is what brings up the list of differences.
    dialogs.answerNext(mrYes);
    onSearchedDeal("NPG-1740", [&](TfrmNcar *w) {
        // Read first thing, while the messages are still those of the opening.
        question = dialogs.messages().join(u'|');
        // The first row is a dealer's card: compared on entry; the importer's own card is not.
        ASSERT_TRUE(w->qrySearch->Locate(QStringLiteral("BASIC_DATA_ID"), QStringLiteral("17401"), 0));
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        // The search has to be in front again before the other deal is chosen, as the comparison
        // happens on entering a deal from there.
        clickTab(w, w->PageCarSearch);
        ASSERT_TRUE(w->qrySearch->Locate(QStringLiteral("BASIC_DATA_ID"), QStringLiteral("17403"), 0));
        // This deal is the importer's own card, with IMP as its indicator. Its order number is
        // read to prove that it really was entered, since the expected result is that no
        // comparison happens.
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        opened = w->ebOwnOrderNumber->text();
    });
    ASSERT_EQ(counted.size(), 1);
    const int user = dm->LoggedUserData().id;
    // A superuser counts as a sales manager and sees every user's cards.
    const bool all = dm->UserHasCustype(user, 12, false);
    // The user number 0 stands for every user's cards; a user who does not count as a sales
    // manager gets his own number instead.
    EXPECT_EQ(counted.first(), all ? 0 : user);
    EXPECT_EQ(listed, (QList<int>{all ? 0 : user, 1}));
    EXPECT_TRUE(question.contains(QStringLiteral("3 darab importőri adatokhoz képest eltérő adatú kart")))
        << question.toStdString();
    EXPECT_EQ(opened, QStringLiteral("NPG-17403"));
    // Just one entry, though two deals were entered: the dealer's card 17401 quietly, and nothing
    // for 17403.
    EXPECT_EQ(compared, QStringList{QStringLiteral("17401q")});

    // A card opened from an alert list shows no alert again.
    counted.clear();
    compared.clear();
    choosertest::OnModal<TfrmNcar> quiet([](TfrmNcar *w) { w->close(); });
    ShowNcarDealCard(nullptr, QStringLiteral("NPG-17401"), 1, 0, true, false, QStringLiteral("new"));
    ASSERT_TRUE(quiet.answered());
    // Lets the events still waiting be handled, so that an alert put off until after the opening
    // would be seen before the lists are checked for being empty.
    QTest::qWait(0);
    EXPECT_TRUE(counted.isEmpty());
    EXPECT_TRUE(compared.isEmpty());
}

TEST_F(NcarPages, WhereInvoicesGoToTheTaxRegisterThoseNotSentAreListedOnOpening)
{
    // Kept for the guard below, which writes it back and turns an empty answer into NULL.
    const QString systemType =
        serverValue(QStringLiteral("select num_value from system_params where code = 'SYSTEM_TYPE'"));
    serverSql(QStringLiteral("update system_params set num_value = 5 where code = 'SYSTEM_TYPE'"));
    const auto alerts = flagSetting(17462, "ncar_alert_enabled");
    // Three invoices, of which 17472 has a sent date and must not be listed. The other two are
    // inserted in the opposite order to their dates, so the expected text, with 30 November before
    // 1 December, also checks the sorting.
    serverSql(QStringLiteral("insert into vhc_ziz_invoice_queue (invoice_number, invoice_date, sent_date) values "
                             "('NPGZ-17471', to_date('2026.12.01', 'YYYY.MM.DD'), NULL), "
                             "('NPGZ-17472', to_date('2026.12.02', 'YYYY.MM.DD'), to_date('2026.12.03', "
                             "'YYYY.MM.DD')), ('NPGZ-17473', to_date('2026.11.30', 'YYYY.MM.DD'), NULL)"));
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from vhc_ziz_invoice_queue where invoice_number like 'NPGZ-%'"));
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'SYSTEM_TYPE'")
                      .arg(systemType.isEmpty() ? QStringLiteral("NULL") : systemType));
    });
    loginDealUser();
    QString listedText, caption;
    bool editable = true;
    // Set up before the card, because the list appears while the card is opening. It closes itself
    // after its text has been read.
    choosertest::OnModal<TfrmTextEditor> listing([&](TfrmTextEditor *e) {
        listedText = e->findChild<QPlainTextEdit *>()->toPlainText();
        editable = !e->findChild<QPlainTextEdit *>()->isReadOnly();
        caption = e->windowTitle();
        e->close();
    });
    bool cardOpened = false;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        // The card stays open until the list has been seen and closed; closing it earlier could
        // take the list away before it came up.
        QIRO_WAIT_TRUE(listing.answered(), 10000);
        cardOpened = true;
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
    EXPECT_TRUE(cardOpened);
    ASSERT_TRUE(listing.answered());
    EXPECT_EQ(listedText, QStringLiteral("Zoznam nezapísaných faktúr ZIZ : \n\nNPGZ-17473  2026.11.30\nNPGZ-17471  "
                                         "2026.12.01"));
    // The list is for reading only, so the text field must not accept changes.
    EXPECT_FALSE(editable);
    EXPECT_EQ(caption.trimmed(), QString());
}

TEST_F(NcarPages, TheDealsAttachmentsAreListedOnTheirTab)
{
    // The test depends on attachments being switched on in the demo data. Checking this first
    // gives a clear reason if that ever changes.
    ASSERT_EQ(serverValue(QStringLiteral("select flag from system_params where code = 'attachment_enabled'")),
              QStringLiteral("y"));
    // One attachment belongs to deal 17401 and one to 17404, tied to the deal through ugk_id. The
    // second one is there to show that the list is limited to the deal on the card.
    serverSql(QStringLiteral("insert into attachment (attachment_id, attachment_guid, attachment_type_id, "
                             "attachment_name, ugk_id) values (17481, 'NPG-ATT-17481', 1, 'szerzodes_17401.pdf', "
                             "'17401'), (17482, 'NPG-ATT-17482', 1, 'masik_17404.pdf', '17404')"));
    const auto restore = qScopeGuard([] { serverSql(QStringLiteral("delete from attachment where attachment_id in (17481, 17482)")); });
    loginDealUser();
    // -1 stands for a list that was never opened, so it can be told apart from an open list
    // without rows.
    int rows = -1;
    QString name;
    bool tabShownThere = false;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        tabShownThere = w->pctrlCarDataSheets->isTabVisible(w->pctrlCarDataSheets->indexOf(w->ts_attachment));
        QTabBar *bar = w->pctrlCarDataSheets->tabBar();
        const int index = w->pctrlCarDataSheets->indexOf(w->ts_attachment);
        // The attachments are on the card's inner tab control, which clickTab does not serve, so
        // the waiting and clicking are repeated here for the inner bar.
        QIRO_WAIT_TRUE(!bar->tabRect(index).isEmpty(), 5000);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        // Checked after the click and before the list is read, because the pointer is used on the
        // next line.
        ASSERT_NE(w->m_attachmentFrame, nullptr);
        TZRpcClientDBQuery *list = w->m_attachmentFrame->List();
        rows = list->Active() ? list->RecordCount() : -1;
        if (rows > 0)
            name = list->FieldByName(QStringLiteral("ATTACHMENT_NAME"))->AsString();
        w->close();
    });
    ShowNcarDealCard(nullptr, QStringLiteral("NPG-17401"), 1, 0, true, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(tabShownThere);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(name, QStringLiteral("szerzodes_17401.pdf"));
}

// The deal's claims and its costs each on their page, loaded when the page is shown, with
// the totals under the claims; an open deal lets them be added.
TEST_F(NcarPages, TheDealsClaimsAndCostsAreListedOnTheirPages)
{
    const auto claims = flagSetting(17468, "vhc_claim_enabled");
    const auto costs = flagSetting(17469, "vhc_cost_enabled");
    // claim_cost tells the two kinds apart, with 1 for a claim and 2 for a cost. The third row is
    // a claim of deal 17404 and must not appear on this card.
    serverSql(QStringLiteral("insert into vhc_claim (claim_id, claim_guid, description, claim_type_id, claim_kind_id, "
                             "claim_cost, in_out, netto_price, netto_price_fact, ncar_basic_data_id, site_id) values "
                             "(17491, 'NPG-C-17491', 'Kártya bónusz', 16001, 1, 1, 1, 60000, 20000, '17401', 1), "
                             "(17492, 'NPG-C-17492', 'Kártya szállítás', 16004, 1, 2, 2, 15000, 0, '17401', 1), "
                             "(17493, 'NPG-C-17493', 'Másik kártya', 16001, 1, 1, 1, 1000, 0, '17404', 1)"));
    const auto restore = qScopeGuard(
        [] { serverSql(QStringLiteral("delete from vhc_claim where claim_id in (17491, 17492, 17493)")); });
    loginDealUser();
    QStringList claimRows, costRows;
    double remaining = -1;
    bool mayAdd = false;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        // Finds the page by its object name and clicks its tab as a user would, since the lists
        // are loaded when their page comes to the front.
        const auto open = [w](const char *name) {
            QWidget *page = w->findChild<QWidget *>(QLatin1String(name));
            QTabBar *bar = w->pctrlCarDataSheets->tabBar();
            const int index = w->pctrlCarDataSheets->indexOf(page);
            QIRO_WAIT_TRUE(!bar->tabRect(index).isEmpty(), 5000);
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        };
        const auto rows = [](TfrmVhcClaimFrame *f) {
            QStringList out;
            // The column is found by its field name, so the test does not depend on the order in
            // which the grid shows its columns.
            const int column = f->tvSearch->ColumnByFieldName(QStringLiteral("DESCRIPTION"))->Index();
            for (int row = 0; row < f->tvSearch->RowCount(); ++row)
                out << f->tvSearch->CellText(row, column);
            return out;
        };
        open("ts_vhc_claim");
        // Both frames have to exist once the card is shown, before either is read through its
        // pointer.
        ASSERT_TRUE(w->m_claimFrame && w->m_costFrame);
        claimRows = rows(w->m_claimFrame);
        // What is left of the claim: 60000 agreed less 20000 already settled gives 40000. The cost
        // of 15000 is not taken into it.
        remaining = w->m_claimFrame->ceOtherPrice->Value();
        mayAdd = w->m_claimFrame->btnNew->isEnabled();
        open("ts_vhc_cost");
        costRows = rows(w->m_costFrame);
        w->close();
    });
    ShowNcarDealCard(nullptr, QStringLiteral("NPG-17401"), 1, 0, true, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(claimRows, QStringList{QStringLiteral("Kártya bónusz")});
    EXPECT_EQ(costRows, QStringList{QStringLiteral("Kártya szállítás")});
    EXPECT_DOUBLE_EQ(remaining, 40000);
    EXPECT_TRUE(mayAdd);
}

// The search makes none of the card's later lists; the card's first showing makes them,
// and a list so made still reads its deal when its tab is entered.
TEST_F(NcarPages, TheLaterListsAreMadeWhenTheCardIsFirstShownNotForTheSearch)
{
    // Both settings are on, so a frame missing during the search cannot be explained by a function
    // that is switched off.
    const auto claims = flagSetting(17494, "vhc_claim_enabled");
    const auto costs = flagSetting(17495, "vhc_cost_enabled");
    serverSql(QStringLiteral(
        "insert into vhc_claim (claim_id, claim_guid, description, claim_type_id, claim_kind_id, "
        "claim_cost, in_out, netto_price, netto_price_fact, ncar_basic_data_id, site_id) values "
        "(17494, 'NPG-C-17494', 'Késői bónusz', 16001, 1, 1, 1, 5000, 0, '17401', 1)"));
    const auto restore =
        qScopeGuard([] { serverSql(QStringLiteral("delete from vhc_claim where claim_id = 17494")); });
    loginDealUser();
    bool madeForSearch = true, tabOffered = false, madeForCard = false;
    QStringList defaultButtons, claimRows;
    onSearchedDeal("NPG-17401", [&](TfrmNcar *w) {
        ASSERT_EQ(w->qrySearch->RecordCount(), 1);
        // Either frame already made at this point counts as a failure; making the lists during the
        // search would cost time for a card that may never be opened.
        madeForSearch = w->m_claimFrame || w->m_costFrame;
        QWidget *sheet = w->findChild<QWidget *>(QStringLiteral("ts_vhc_claim"));
        // The tab is offered although its frame does not exist yet, so whether a tab is shown must
        // not depend on the frame.
        tabOffered = w->pctrlCarDataSheets->isTabVisible(w->pctrlCarDataSheets->indexOf(sheet));
        // The first showing of the card, which is what makes both frames.
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        madeForCard = w->m_claimFrame && w->m_costFrame;
        ASSERT_TRUE(w->m_claimFrame);
        // Enter in a field of the card belongs to the field, not to a list's button.
        for (QPushButton *button : sheet->findChildren<QPushButton *>())
            if (button->autoDefault())
                defaultButtons << button->objectName();
        QTabBar *bar = w->pctrlCarDataSheets->tabBar();
        const int index = w->pctrlCarDataSheets->indexOf(sheet);
        QIRO_WAIT_TRUE(!bar->tabRect(index).isEmpty(), 5000);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        // The frame made late is read after its tab has been entered. The claim in it proves that
        // it knows the deal, although the deal had been chosen before the frame existed.
        TfrmVhcClaimFrame *frame = w->m_claimFrame;
        const int column = frame->tvSearch->ColumnByFieldName(QStringLiteral("DESCRIPTION"))->Index();
        for (int row = 0; row < frame->tvSearch->RowCount(); ++row)
            claimRows << frame->tvSearch->CellText(row, column);
    });
    EXPECT_FALSE(madeForSearch);
    EXPECT_TRUE(tabOffered);
    EXPECT_TRUE(madeForCard);
    EXPECT_TRUE(defaultButtons.isEmpty()) << defaultButtons.join(u' ').toStdString();
    // Looks for the one claim instead of comparing the whole list, as its content and not the
    // number of rows is the point.
    EXPECT_TRUE(claimRows.contains(QStringLiteral("Késői bónusz"))) << claimRows.join(u'|').toStdString();
}

TEST_F(NcarPages, TheCardsPagesFollowTheDealsKindAndBrand)
{
    const auto vista = flagSetting(17464, "show_VISTA");
    // A used vehicle's deal for the second card; the suite's shared deals are all new vehicles.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id) values (17405, "
                             "'17405', 'NPU-17405', 'used', 1, 1, 0, 2)"));
    const auto restore = qScopeGuard([] { serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 17405")); });
    loginDealUser();
    const auto tabOf = [](TZPageControl *pages, QWidget *page) { return pages->isTabVisible(pages->indexOf(page)); };
    // The variables serve both cards. Each has to change its value between them: the purchase tab
    // from hidden to shown, the order button and the ordering user from shown to hidden.
    bool vistaTab = false, purchaseTab = true, modifyOrder = false, orderingUser = false, settlement = false;
    int vinLength = 0, autoClick = -1, financierAutoClick = -1;
    bool greenCard = true;
    choosertest::OnModal<TfrmNcar> newCard([&](TfrmNcar *w) {
        vistaTab = tabOf(w->pctrlCarDataSheets, w->grpbVISTA);
        purchaseTab = tabOf(w->pcSales, w->ts_ucar_purchase);
        settlement = tabOf(w->pcSales, w->ts_accounting);
        // For the new vehicle the button has to be both enabled and shown. The used card joins the
        // two with or, so there it has to be disabled as well as hidden.
        modifyOrder = w->btnModifyOrder->isEnabled() && !w->btnModifyOrder->isHidden();
        orderingUser = !w->aRendelo->isHidden();
        // The length is compared with the setting in the database: 17 with the flag y, and 30
        // otherwise.
        vinLength = w->ebVIN->maxLength();
        greenCard = !w->findChild<QWidget *>(QStringLiteral("ebGREEN_CARD_NUMBER"))->isHidden() ||
                    !w->findChild<QWidget *>(QStringLiteral("deGREEN_CARD_VALIDITY_DATE"))->isHidden();
        autoClick = w->ceCustomer->AutoClickLength();
        financierAutoClick = w->cmbeFINANCIER->AutoClickLength();
        w->close();
    });
    ShowNcarDealCard(nullptr, QStringLiteral("NPG-17401"), 1, 0, true, false, QStringLiteral("new"));
    ASSERT_TRUE(newCard.answered());
    // The demo's VINs are 17 characters; partner edits search from the setting's length.
    EXPECT_EQ(vinLength, serverValue(QStringLiteral("select flag from system_params where code = 'vin_number_17'")) ==
                                 u"y"
                             ? 17
                             : 30);
    const int setting =
        serverValue(QStringLiteral("select num_value from system_params where code = 'auto_cussearch_char'")).toInt();
    // An empty or missing setting would read as 0. Requiring a positive number keeps the two
    // comparisons below from passing on a card that simply left the length at 0.
    EXPECT_GT(setting, 0);
    EXPECT_EQ(autoClick, setting);
    EXPECT_EQ(financierAutoClick, setting);
    // The demo needs no green cards.
    EXPECT_FALSE(greenCard);
    EXPECT_TRUE(vistaTab);
    EXPECT_FALSE(purchaseTab);
    EXPECT_TRUE(settlement);
    EXPECT_TRUE(modifyOrder);
    EXPECT_TRUE(orderingUser);

    choosertest::OnModal<TfrmNcar> usedCard([&](TfrmNcar *w) {
        purchaseTab = tabOf(w->pcSales, w->ts_ucar_purchase);
        modifyOrder = w->btnModifyOrder->isEnabled() || !w->btnModifyOrder->isHidden();
        orderingUser = !w->aRendelo->isHidden();
        w->close();
    });
    // Asks for the kind "used"; the card has to be opened for the kind of the deal it is to show.
    ShowNcarDealCard(nullptr, QStringLiteral("NPU-17405"), 1, 0, true, false, QStringLiteral("used"));
    ASSERT_TRUE(usedCard.answered());
    EXPECT_TRUE(purchaseTab);
    EXPECT_FALSE(modifyOrder);
    EXPECT_FALSE(orderingUser);
}

// The rows lie on both sides of each limit. UpToPreContractOwn still allows state 2 and not 3,
// UpToContractOwn allows 3 and not 4, and the closing state 5 is the last open one where a rule
// reaches that far.
TEST(NcarSections, EachSectionIsEditableByItsRuleOfStateAndSite)
{
    using qiro::vhc::TNcarSectionRule;
    struct Case
    {
        TNcarSectionRule rule;
        int state;
        bool own, editable;
    };
    // Suspended (90) and handed back (91) are separate exceptions beyond the normal states: 91 is
    // editable under OpenOrHandedBackOwn but not under OpenOrSuspendedOwn, although both allow
    // state 5.
    const Case cases[] = {
        // Attachments: open or handed back, on the own site.
        {TNcarSectionRule::OpenOrHandedBackOwn, 5, true, true},
        {TNcarSectionRule::OpenOrHandedBackOwn, 91, true, true},
        {TNcarSectionRule::OpenOrHandedBackOwn, 6, true, false},
        {TNcarSectionRule::OpenOrHandedBackOwn, 0, false, false},
        {TNcarSectionRule::UpToClosingOwn, 5, true, true},
        {TNcarSectionRule::UpToClosingOwn, 91, true, false},
        // Claims: open anywhere, suspended only on the own site.
        {TNcarSectionRule::OpenOrSuspendedOwn, 5, false, true},
        {TNcarSectionRule::OpenOrSuspendedOwn, 90, true, true},
        {TNcarSectionRule::OpenOrSuspendedOwn, 90, false, false},
        {TNcarSectionRule::OpenOrSuspendedOwn, 91, true, false},
        {TNcarSectionRule::UpToPreContractOwn, 2, true, true},
        {TNcarSectionRule::UpToPreContractOwn, 3, true, false},
        // Reservations: read-only from the invoice on, and on another site.
        {TNcarSectionRule::UpToContractOwn, 3, true, true},
        {TNcarSectionRule::UpToContractOwn, 4, true, false},
        {TNcarSectionRule::UpToContractOwn, 1, false, false},
    };
    // The rule is printed as a number with the state and the site, because the rows have no names
    // of their own.
    for (const Case &c : cases)
        EXPECT_EQ(qiro::vhc::NcarSectionEditable(c.rule, c.state, c.own), c.editable)
            << int(c.rule) << ' ' << c.state << ' ' << c.own;
}

TEST(NcarSalesType, AChangeIsRefusedByTheOrdersModificationLevelAndTheFinancingRight)
{
    using qiro::vhc::NcarSalesTypeChangeAllowed;
    // 0 cash, 1 leasing, 2 credit, 3 long-term rental.
    struct Case
    {
        // Below level 8 the right does not matter. At level 8 a change needs the right. At level 9
        // the right allows moves between cash and credit alone, so 0 to 2 passes and 2 to 1 is
        // refused.
        int level;
        bool right;
        int from, to;
        bool allowed;
    } const cases[] = {
        {3, false, 0, 1, true},  {7, false, 2, 3, true},  {8, false, 0, 2, false}, {8, false, 1, 3, false},
        {8, true, 2, 1, true},   {8, true, 0, 3, true},   {9, true, 2, 1, false},  {9, true, 0, 2, true},
        {9, true, 2, 0, true},   {9, true, 1, 0, false},  {9, true, 3, 2, false},  {9, false, 0, 2, false},
        {9, false, 2, 2, true},
        // A deal without a sales type yet (-1) may be given any one; above level 8 a leasing
        // or long-term rental is never left.
        {8, false, -1, 2, true},  {9, false, -1, 0, true}, {9, true, -1, 1, true},   {9, true, 1, -1, false},
    };
    // Keeping the same type is no change: 2 to 2 passes at level 9 even without the right, where a
    // real change is refused.
    for (const Case &c : cases)
        EXPECT_EQ(NcarSalesTypeChangeAllowed(c.level, c.right, c.from, c.to), c.allowed)
            << c.level << ' ' << c.right << ' ' << c.from << "->" << c.to;
}

TEST_F(NcarPages, AHandedOverDealsSalesTypeMayOnlyMoveBetweenCashAndCreditAndARefusalMarksNothing)
{
    // The deal is handed over, state 5, and starts as a cash sale. It needs a customer_status
    // beyond those of the suite's deals, which are free or reserved.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id, customer_id, "
                             "sales_type) values (17406, '17406', 'NPH-17406', 'new', 1, 1, 5, 2, 17451, 0)"));
    const auto restore = qScopeGuard([] { serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 17406")); });
    bool cleanAfterLoad = false, markedByCredit = false, cleanAfterRefusal = false;
    // -1 is no sales type used here, so an unread group cannot pass for cash.
    int afterRefusal = -1, refusals = 0;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        w->pcSales->setCurrentWidget(w->ts_financing);
        TZRadioGroup *group = w->rgrpSALES_TYPE;
        ASSERT_EQ(group->ItemIndex(), 0);
        // Filling the radio group while loading must not count as the user's edit, or the card
        // would ask about saving without cause.
        cleanAfterLoad = !w->HasFieldChanges();
        // Leasing is refused at once: nothing marked, cash shown again.
        const qsizetype before = dialogs.messages().size();
        // Clicks the button itself, so the refusal takes the same way as for a user. Setting the
        // group back to cash is a change of its own, which must neither ask again nor mark the
        // deal.
        qiro::test::ClickInView(group->Buttons().at(1));
        refusals = int(dialogs.messages().size() - before);
        afterRefusal = group->ItemIndex();
        cleanAfterRefusal = !w->HasFieldChanges();
        // Credit passes and marks the sales type's positions.
        qiro::test::ClickInView(group->Buttons().at(2));
        // Choosing credit has to mark positions 120 and 1 together; finding only one of them would
        // be an incomplete change record.
        markedByCredit = w->FieldChangeFlags.MarkedPositions().contains(120) &&
                         w->FieldChangeFlags.MarkedPositions().contains(1);
        // The credit choice leaves the card changed, so closing it asks about saving. No keeps the
        // database as it was, which the last check confirms.
        dialogs.answerNext(mrNo);
        w->close();
    });
    ShowNcarDealCard(nullptr, QStringLiteral("NPH-17406"), 1, 0, true, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(cleanAfterLoad);
    // One refusal (its texts come from the language tables), not one per undone click.
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(afterRefusal, 0);
    EXPECT_TRUE(cleanAfterRefusal);
    EXPECT_TRUE(markedByCredit);
    EXPECT_EQ(serverValue(QStringLiteral("select sales_type from vehicle_order where vehicle_order_id = 17406")),
              QStringLiteral("0"));
}

TEST_F(NcarPages, TheFoundDealsAreSteppedOnTheirPageUnderTheirLockAndTheResultPrintedAndSelected)
{
    // Gathers what the print and export buttons hand over, so that no window for printing or
    // saving comes up.
    QList<TGridExportPrintArgs> handed;
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&handed](const TGridExportPrintArgs &a) { handed << a; });
    const auto restoreHandler = qScopeGuard([&previous] { SetGridExportPrintHandler(previous); });
    // Gives the number of locks on a deal as text, so two counts can be joined and compared as one
    // value.
    const auto lockOf = [](const char *id) {
        return serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'VEHICLE_ORDER' and "
                                          "record_id = '%1'")
                               .arg(QLatin1String(id)));
    };
    QStringList shown;
    QString prevAtFirst, nextAtLast, locksAfterStep, selected, barOnSearch;
    onSearchedDeal("NPG-1740", [&](TfrmNcar *w) {
        // The rest of the test steps through exactly four deals, so a different number would make
        // its results meaningless.
        ASSERT_EQ(w->qrySearch->RecordCount(), 4);
        barOnSearch = w->bbtn_next->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden");
        QTest::mouseClick(w->chk_all, Qt::LeftButton);
        // Clicking the box selects the four rows. It is clicked again after printing and
        // exporting, so the stepping starts without a selection.
        selected = QString::number(w->tvSearch->selectionModel()->selectedRows().size());
        QTest::mouseClick(w->btnPrint, Qt::LeftButton);
        QTest::mouseClick(w->btnExport, Qt::LeftButton);
        QTest::mouseClick(w->chk_all, Qt::LeftButton);
        ASSERT_TRUE(w->qrySearch->Locate(QStringLiteral("BASIC_DATA_ID"), QStringLiteral("17401"), 0));
        // The grid's focused row has to follow the data set's position. RecNo counts from 1 and
        // the grid from 0, so record 1 is row 0.
        w->tvSearch->SetFocusedRowIndex(w->qrySearch->RecNo() - 1);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        shown << w->ebOwnOrderNumber->text();
        // An edit left unsaved: No moves on without writing it.
        w->aMemo->setPlainText(QStringLiteral("Nem mentett lépés"));
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->bbtn_next, Qt::LeftButton);
        shown << w->ebOwnOrderNumber->text();
        // The number of locks on the deal just left and on the one now shown: "0|1" means that the
        // first was given back and the second taken.
        locksAfterStep = lockOf("17401") + u'|' + lockOf(qPrintable(w->SelectedBasicDataId()));
        // Goes on until the button is disabled at the end of the list. With the first deal and the
        // first step already noted, four deals should be collected.
        while (w->bbtn_next->isEnabled()) {
            QTest::mouseClick(w->bbtn_next, Qt::LeftButton);
            shown << w->ebOwnOrderNumber->text();
        }
        // At the last deal the way back has to be open. The variable holds the state of the
        // previous button, not of the next one.
        nextAtLast = w->bbtn_prev->isEnabled() ? QStringLiteral("prev on") : QStringLiteral("prev off");
        while (w->bbtn_prev->isEnabled())
            QTest::mouseClick(w->bbtn_prev, Qt::LeftButton);
        // After going all the way back, the next button has to be enabled again.
        prevAtFirst = w->bbtn_next->isEnabled() ? QStringLiteral("next on") : QStringLiteral("next off");
        dialogs.answerNext(mrNo);
    });
    EXPECT_EQ(barOnSearch, QStringLiteral("hidden"));
    EXPECT_EQ(selected, QStringLiteral("4"));
    ASSERT_EQ(handed.size(), 2);
    // Both buttons use the same handler and differ in what they permit: the first call allows
    // printing alone and the second exporting alone.
    EXPECT_TRUE(handed.at(0).printAllowed && !handed.at(0).exportAllowed);
    EXPECT_TRUE(!handed.at(1).printAllowed && handed.at(1).exportAllowed);
    EXPECT_NE(handed.at(0).control, nullptr);
    EXPECT_EQ(handed.at(0).title, QStringLiteral("Új jármű ügylet"));
    // Every deal of the list once, each on the card, the first one's lock given back.
    ASSERT_EQ(shown.size(), 4);
    // Sorted before comparing, so the order of the result does not matter. That no deal is missing
    // or shown twice does.
    QStringList sorted = shown;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("NPG-17401"), QStringLiteral("NPG-17402"), QStringLiteral("NPG-17403"),
                                   QStringLiteral("NPG-17404")}));
    EXPECT_EQ(shown.first(), QStringLiteral("NPG-17401"));
    EXPECT_EQ(locksAfterStep, QStringLiteral("0|1"));
    EXPECT_EQ(nextAtLast, QStringLiteral("prev on"));
    EXPECT_EQ(prevAtFirst, QStringLiteral("next on"));
    // The memo typed before the first step was answered with No, so the column has to be empty
    // still; nvl turns NULL into a dash that can be compared.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(megjegyzes, '-') from vehicle_order where vehicle_order_id = 17401")),
              QStringLiteral("-"));
}

TEST_F(NcarPages, AStepAwayWhoseSaveIsRefusedStaysOnTheDealWithItsEdits)
{
    // Two deals of this test; the first lacks its factory status, so its save is refused.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                             "new_used_flag, brand_id, site_id, customer_status, factory_status_id) values "
                             "(16889, '16889', 'NSR-16889', 'new', 1, 1, 0, NULL), "
                             "(16890, '16890', 'NSR-16890', 'new', 1, 1, 0, 2)"));
    // The locks are removed too, so a test that ends early does not leave a deal locked for a
    // later run.
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id in (16889, 16890)"));
        serverSql(QStringLiteral("delete from lock_table where table_name = 'VEHICLE_ORDER' and record_id in "
                                 "('16889', '16890')"));
    });
    QString shownAfterRefusal, memoAfterRefusal, refusal, locked;
    bool okAfterRefusal = false;
    // The prefix finds both deals of this test and none of the suite's.
    onSearchedDeal("NSR-168", [&](TfrmNcar *w) {
        ASSERT_EQ(w->qrySearch->RecordCount(), 2);
        ASSERT_TRUE(w->qrySearch->Locate(QStringLiteral("BASIC_DATA_ID"), QStringLiteral("16889"), 0));
        w->tvSearch->SetFocusedRowIndex(w->qrySearch->RecNo() - 1);
        QTest::mouseClick(w->btnDatas, Qt::LeftButton);
        w->aMemo->setPlainText(QStringLiteral("Lépés előtt beírt megjegyzés"));
        const qsizetype before = dialogs.messages().size();
        dialogs.answerNext(mrYes);
        // The order of the two rows is not laid down, so whichever button is enabled leads to the
        // other deal.
        QTest::mouseClick(w->bbtn_next->isEnabled() ? w->bbtn_next : w->bbtn_prev, Qt::LeftButton);
        // Two messages are expected: the question whether to save, answered with Yes, and then the
        // reason for the refusal.
        refusal = dialogs.messages().mid(before).join(u'|');
        shownAfterRefusal = w->ebOwnOrderNumber->text();
        memoAfterRefusal = w->aMemo->toPlainText();
        // The OK button is still enabled, which shows that the card goes on treating the edits as
        // unsaved.
        okAfterRefusal = w->btn_ok2->isEnabled();
        // Read while the card is still open, because the deal has to stay locked as long as its
        // edits are on the screen.
        locked = serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'VEHICLE_ORDER' and "
                                            "record_id = '16889'"));
        dialogs.answerNext(mrNo);
    });
    EXPECT_EQ(refusal, QStringLiteral("Valóban véglegesíti a változásokat?|Gyári státusz kötelező!"));
    EXPECT_EQ(shownAfterRefusal, QStringLiteral("NSR-16889"));
    EXPECT_EQ(memoAfterRefusal, QStringLiteral("Lépés előtt beírt megjegyzés"));
    EXPECT_TRUE(okAfterRefusal);
    EXPECT_EQ(locked, QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(megjegyzes, '-') from vehicle_order where vehicle_order_id = 16889")),
              QStringLiteral("-"));
}

TEST_F(NcarPages, LaterAreasFramesHaveTheirTabsByTheirSettingsAndTheTestDrivesTheirList)
{
    const auto complaints = flagSetting(17465, "vhc_complaint_enabled");
    const auto queue = flagSetting(17466, "vhc_reserving_queue_enabled");
    const auto drives = flagSetting(17467, "vhc_test_drive_enabled");
    // The costs page is not asked for here.
    const auto noCosts = flagSetting(0, "vhc_cost_enabled", false);
    loginDealUser();
    QWidget *madeOn = nullptr;
    std::function<void()> driveChanged;
    QList<TVhcTestDriveLoad> loads;
    TSlotOverride create(TVehicleSalesServices::CreateVhcTestDriveFrameSlot(),
                         [&](const TVhcTestDriveFrameRequest &request) -> QWidget * {
                             // Keeps the page and the callback the card passes in. The label gets
                             // that page as its parent, so Qt deletes it together with the page.
                             madeOn = request.panel;
                             driveChanged = request.changed;
                             auto *frame = new QLabel(QStringLiteral("tesztvezetések"), request.panel);
                             frame->setObjectName(QStringLiteral("testDriveList"));
                             return frame;
                         });
    // Collects the load requests, so the test can tell when the list is read and for which deal.
    TSlotOverride load(TVehicleSalesServices::LoadVhcTestDrivesSlot(),
                       [&](QWidget *, const TVhcTestDriveLoad &l) { loads << l; });
    QString complaintTab, costTab, reserveTab, queueTab, complaintText, drivesPage;
    qsizetype loadsBehind = -1;
    double excluded = -1, agreed = -1;
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        // Answers with a word, and a page that does not exist counts as hidden. The tabs are
        // spread over two tab controls, so the name decides which one to ask.
        const auto shown = [w](const char *name) {
            QWidget *page = w->findChild<QWidget *>(QLatin1String(name));
            // Comparing with a string_view compares the letters; comparing two char pointers would
            // only compare their addresses.
            TZPageControl *pages = name == std::string_view("ts_reserve") ? w->pcSales : w->pctrlCarDataSheets;
            return page && pages->isTabVisible(pages->indexOf(page)) ? QStringLiteral("shown") : QStringLiteral("hidden");
        };
        complaintTab = shown("ts_vhc_complaint");
        costTab = shown("ts_vhc_cost");
        reserveTab = shown("ts_reserve");
        queueTab = shown("ts_reserving");
        // The complaints tab holds the complaint list of its area, not a "not available" label.
        if (w->findChild<QWidget *>(QStringLiteral("ts_vhc_complaint"))->findChild<TfrmVhcComplaintFrame *>())
            complaintText = QStringLiteral("complaint list");
        drivesPage = madeOn ? madeOn->objectName() : QString();
        // A test drive that changed the trade-in: the settlement reads the deal's amounts again.
        serverSql(QStringLiteral("update vehicle_order set acc_price_excluded_br = 12345, vhc_comp_agreed_price = "
                                 "500000 where vehicle_order_id = 17401"));
        if (driveChanged)
            driveChanged();
        // Read straight after the callback. The amounts were written to the database behind the
        // card's back, so they can be here only if the callback made the card read them again.
        excluded = w->cueACCOUNTING_ACCESSORIES_PRICE_EXCLUDED->Value();
        agreed = w->cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE->Value();
        // Puts the shared deal back as it was. The values have been read already, so the card's
        // display no longer matters.
        serverSql(QStringLiteral("update vehicle_order set acc_price_excluded_br = NULL, vhc_comp_agreed_price = NULL "
                                 "where vehicle_order_id = 17401"));
        // The test drives are read once their tab is in front.
        loadsBehind = loads.size();
        QTabBar *bar = w->pctrlCarDataSheets->tabBar();
        // The page handed to the creation slot is itself the tab page, so its index can be asked
        // for directly.
        const int index = w->pctrlCarDataSheets->indexOf(madeOn);
        QIRO_WAIT_TRUE(!bar->tabRect(index).isEmpty(), 5000);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        w->close();
    });
    ShowNcarDealCard(nullptr, QStringLiteral("NPG-17401"), 1, 0, true, false, QStringLiteral("new"));
    ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(complaintTab, QStringLiteral("shown"));
    EXPECT_EQ(costTab, QStringLiteral("hidden"));
    EXPECT_EQ(queueTab, QStringLiteral("shown"));
    EXPECT_EQ(reserveTab, QStringLiteral("hidden"));
    EXPECT_EQ(complaintText, QStringLiteral("complaint list"));
    EXPECT_EQ(drivesPage, QStringLiteral("ts_vhc_test_drive"));
    // No load before the tab is clicked and exactly one afterwards: the list is read when it comes
    // to the front and not along with the card.
    EXPECT_EQ(loadsBehind, 0);
    ASSERT_EQ(loads.size(), 1);
    EXPECT_EQ(loads.last().newVehicleOrder, QStringLiteral("17401"));
    EXPECT_EQ(loads.last().ownOrderNumber, QStringLiteral("NPG-17401"));
    EXPECT_TRUE(loads.last().editable);
    // A new vehicle's deal is handed over as the new order, and the used order stays empty.
    EXPECT_TRUE(loads.last().usedVehicleOrder.isEmpty());
    EXPECT_EQ(loads.last().partyId, 17451);
    EXPECT_EQ(excluded, 12345);
    EXPECT_EQ(agreed, 500000);
}

TEST_F(NcarPages, TheImportersPagesAndFilterTabsFollowTheImporterSettings)
{
    // Logs in again at the end as well, so that the next test does not inherit the importer
    // settings from this one.
    const auto restore = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from system_params where param_id = 44410"));
        loginDealUser();
    });
    // Put back before the guard logs in again, whatever the cases set.
    const qiro::test::FlagSetting importerKept(s_server->port(), QStringLiteral("vhc_importer_functions_enabled"), false);
    struct Case
    {
        bool importerFunctions, showImporterData;
        bool data, own; // the importer's data; its own data and the dealer's report
    };
    // The importer's data appears with either of the two settings, while its own data and the
    // dealer's report need the importer's functions. The second case, with just the data setting
    // on, separates the two.
    const Case cases[] = {{false, false, false, false}, {false, true, true, false}, {true, false, true, true},
                          {true, true, true, true}};
    for (const Case &c : cases) {
        // Adds the case's two settings to every failure below, because the same checks run four
        // times.
        SCOPED_TRACE(testing::Message() << c.importerFunctions << c.showImporterData);
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'vhc_importer_functions_enabled'")
                      .arg(c.importerFunctions ? QStringLiteral("'y'") : QStringLiteral("NULL")));
        // Belongs to this round of the loop and is taken back at its end. It is also set when the
        // value is false, so each case states both settings.
        const auto showImporterData = flagSetting(44410, "ncar_show_importer_datas", c.showImporterData);
        loginDealUser();
        onSearchedDeal("NPG-17401", [&](TfrmNcar *w) {
            // Also checks that the page exists and belongs to the tab control. Without that, a
            // missing page would look the same as one correctly hidden.
            const auto pageShown = [](QTabWidget *pages, QWidget *page) {
                EXPECT_NE(page, nullptr);
                EXPECT_GE(pages->indexOf(page), 0);
                return page && pages->isTabVisible(pages->indexOf(page));
            };
            const auto followUp = [w](const char *name) { return w->findChild<QWidget *>(QLatin1String(name)); };
            EXPECT_EQ(pageShown(w->pcFollowUp, followUp("ts_importer_datas")), c.data);
            EXPECT_EQ(pageShown(w->pcFollowUp, followUp("ts_importer_datas_own")), c.own);
            EXPECT_EQ(pageShown(w->pcFollowUp, followUp("ts_importer_datas_own2")), c.own);
            // The search's filter tabs follow the same two rules as the pages of the card.
            EXPECT_EQ(pageShown(w->pctrlSearch, w->tsSearchByImporter), c.data);
            EXPECT_EQ(pageShown(w->pctrlSearch, w->tsSearchByImporterOwn), c.own);
            // The dealer's report stands on its own page, the importer's dates on theirs.
            EXPECT_TRUE(followUp("ts_importer_datas_own2")->isAncestorOf(w->aDLR_REPORT_customer_status));
            // Makes sure that each field sits on the page it belongs to; the page checks alone
            // would pass with the fields mixed up.
            EXPECT_TRUE(followUp("ts_importer_datas_own")->isAncestorOf(followUp("deIMP_ORDER_DATE")));
            // The other pages stay where the settings do not reach.
            EXPECT_TRUE(pageShown(w->pcFollowUp, followUp("ts_others")));
        });
    }
}

} // namespace

namespace {

// A claim added while the card holds edits: the card's save runs first; a save it
// refuses leaves the edits on the card to be saved later, a save that passes writes them
// and reads the deal again. Either way the claim is listed with its row in focus and the
// card stays on the claims page.
TEST_F(NcarPages, AClaimAddedBesideCardEditsSavesOrKeepsThemAndFocusesTheNewClaim)
{
    const auto claims = flagSetting(44803, "vhc_claim_enabled");
    struct Case {
        // Goes into the SQL as it stands, so NULL is the database's null and 2 a valid status.
        const char *factoryStatus; // NULL: the save is refused
        const char *messages, *memoOnCard, *memoStored;
        bool okEnabled;
    };
    // In the first case the memo stays on the card, the column stays empty and OK stays enabled.
    // In the second the memo is in both places, and OK is disabled because nothing is left to
    // save.
    const Case cases[] = {
        {"NULL", "Gyári státusz kötelező!", "Igény előtt beírt megjegyzés", "-", true},
        {"2", "", "Igény előtt beírt megjegyzés", "Igény előtt beírt megjegyzés", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.factoryStatus);
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status, factory_status_id) values "
                                 "(44802, '44802', 'NCL-44802', 'new', 1, 1, 0, %1)")
                      .arg(QLatin1String(c.factoryStatus)));
        serverSql(QStringLiteral("insert into vhc_claim (claim_id, claim_guid, description, claim_type_id, "
                                 "claim_kind_id, claim_cost, in_out, netto_price, netto_price_fact, "
                                 "ncar_basic_data_id, site_id) values (44811, 'NCL-C-44811', 'Gyári bónusz', 16001, "
                                 "1, 1, 1, 50000, 0, '44802', 1)"));
        // Runs at the end of each round, so the second case can insert the same ids again. Claim
        // 44812 is included although it is only added by the dialog slot.
        const auto cleanup = qScopeGuard([] {
            serverSql(QStringLiteral("delete from vhc_claim where claim_id in (44811, 44812)"));
            serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id = 44802"));
            serverSql(
                QStringLiteral("delete from lock_table where table_name = 'VEHICLE_ORDER' and record_id = '44802'"));
        });
        int asked = 0;
        // Takes the place of the claim dialog: it writes the new claim to the database, hands its
        // id back and returns true, as if the user had confirmed it.
        TSlotOverride claimDialog(TVehicleSalesServices::EditVhcClaimRecordSlot(), [&](TVhcClaimRecordEdit &claim) {
            ++asked;
            EXPECT_EQ(claim.mode, 0);
            EXPECT_EQ(claim.basicDataId, QStringLiteral("44802"));
            serverSql(QStringLiteral("insert into vhc_claim (claim_id, claim_guid, description, claim_type_id, "
                                     "claim_kind_id, claim_cost, in_out, netto_price, netto_price_fact, "
                                     "ncar_basic_data_id, site_id) values (44812, 'NCL-C-44812', "
                                     "'Szállítási bónusz', 16001, 1, 1, 1, 30000, 0, '44802', 1)"));
            // This id is the card's only hint which row is new, and the focus is expected to land
            // on that claim.
            claim.claimId = 44812;
            return true;
        });
        loginDealUser(); // the setting is read at login
        QString messages, memo, focused, remaining;
        QStringList rows;
        // Starts at the opposite of the expected value, so it has to be read from the card for the
        // check to pass.
        bool okEnabled = !c.okEnabled;
        QWidget *sheetAfter = nullptr, *claimSheet = nullptr;
        onSearchedDeal("NCL-44802", [&](TfrmNcar *w) {
            ASSERT_EQ(w->qrySearch->RecordCount(), 1);
            QTest::mouseClick(w->btnDatas, Qt::LeftButton);
            claimSheet = w->findChild<QWidget *>(QStringLiteral("ts_vhc_claim"));
            QTabBar *bar = w->pctrlCarDataSheets->tabBar();
            const int index = w->pctrlCarDataSheets->indexOf(claimSheet);
            QIRO_WAIT_TRUE(!bar->tabRect(index).isEmpty(), 5000);
            ASSERT_FALSE(bar->tabRect(index).isEmpty());
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
            TfrmVhcClaimFrame *frame = w->m_claimFrame;
            ASSERT_TRUE(frame);
            // One claim before the click, so that the two found afterwards can be put down to the
            // new one.
            ASSERT_EQ(frame->tvSearch->RowCount(), 1);
            // An edit outside the claims page. It is what makes the card try to save before the
            // claim is added.
            w->aMemo->setPlainText(QStringLiteral("Igény előtt beírt megjegyzés"));
            const qsizetype before = dialogs.messages().size();
            // The save, the dialog, the reading of the list and the setting of the focus all
            // happen within this click, so the results can be read right after it.
            QTest::mouseClick(frame->btnNew, Qt::LeftButton);
            messages = dialogs.messages().mid(before).join(u'|');
            memo = w->aMemo->toPlainText();
            okEnabled = w->btn_ok2->isEnabled();
            sheetAfter = w->pctrlCarDataSheets->currentWidget();
            const int description = frame->tvSearch->ColumnByFieldName(QStringLiteral("DESCRIPTION"))->Index();
            for (int row = 0; row < frame->tvSearch->RowCount(); ++row)
                rows << frame->tvSearch->CellText(row, description);
            focused = frame->tvSearch->CellText(frame->tvSearch->FocusedRowIndex(), description);
            // The remaining amounts of both claims: 50000 + 30000 = 80000. QString::number writes
            // six significant digits by default, enough to show this sum without an exponent.
            remaining = QString::number(frame->ceOtherPrice->Value());
            // Only the refused save leaves edits on the card, so only then does closing it ask. An
            // answer queued in the other case would have no question to go with.
            if (c.okEnabled)
                dialogs.answerNext(mrNo);
        });
        // The dialog has to open exactly once in both cases, so a refused save does not keep the
        // claim from being added.
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(messages, QString::fromUtf8(c.messages));
        EXPECT_EQ(memo, QString::fromUtf8(c.memoOnCard));
        EXPECT_EQ(okEnabled, c.okEnabled);
        // After the deal has been read again, the claims page is still in front instead of the
        // card going back to its first page.
        EXPECT_EQ(sheetAfter, claimSheet);
        EXPECT_EQ(rows.size(), 2);
        EXPECT_TRUE(rows.contains(QStringLiteral("Szállítási bónusz"))) << rows.join(u'|').toStdString();
        EXPECT_EQ(focused, QStringLiteral("Szállítási bónusz"));
        EXPECT_EQ(remaining, QStringLiteral("80000"));
        // Shows whether the memo reached the database: a dash after the refused save and the text
        // after the successful one.
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(megjegyzes, '-') from vehicle_order where "
                                             "vehicle_order_id = 44802")),
                  QString::fromUtf8(c.memoStored));
    }
}

} // namespace
