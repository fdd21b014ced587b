// The deal search's filter tabs: the markers, linked boxes, date pairs and reset on the
// window, and the filters of the tabs reaching the reference server's search, which
// applies them or refuses one it cannot apply by name.

#include "../vehicles/vhcsalesfixture.h"
#include "ncarsuiteservices.h"
#include "widgets/widgettestsupport.h"
#include "qtwait.h"

#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/dealcard/ncarform.h"
#include "vehiclesales/marketing/marketingactions.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QtTest/QTest>

#include <QScopeGuard>

#include <functional>

namespace {

// Opens the deal card window against the test server, sets filters on its search page and checks
// the grid rows, the tab marks, the focus or the summary text that follow. One customer, one car
// and four deals are inserted once for the suite, while login, superuser flag and brand are set
// again before each case. onCard opens the window, runs a case's body on it and closes it; found
// reads the grid and setDate fills a date filter. Bodies copy what they saw into locals when the
// checks come after the window has closed. The deals are shared, so a case that opens one cancels
// it again.
class NcarSearchTabs : public vhcsalestest::VhcSalesSuite
{
protected:
    static void SetUpTestSuite()
    {
        // The base suite comes first because the inserts below go through serverSql to the server
        // it sets up.
        VhcSalesSuite::SetUpTestSuite();
        RegisterVehicleSalesModule();
        // The customer and the car are inserted before the deals because deal 16751 refers to
        // both, by customer_id 16750 and by its car_guid. The four deals differ on purpose: 16751
        // is the only one with a buyer, a fleet flag and sales type 1, 16753 the only one at site
        // 2, and 16754 the only one without a release date. A changed value here shifts the
        // expected lists of several cases.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (16750, 'Szűrőtesztelő Bt.')"));
        serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, lic_plate_num, brand_id) values "
                                 "(16751, 'NST-CAR-16751', 'WF0NXXGCHNST16751', 'NST-751', 1)"));
        // Deals of this suite, told apart by the filters the cases set.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, customer_id, fleet, sales_type, expected_release_date, car_guid) values "
            "(16751, '16751', 'NST-16751', 'new', 1, 1, 0, 16750, 'y', 1, '2026-03-10 00:00:00', 'NST-CAR-16751'), "
            "(16752, '16752', 'NST-16752', 'new', 1, 1, 0, NULL, NULL, 0, '2026-05-01 00:00:00', NULL), "
            "(16753, '16753', 'NST-16753', 'new', 1, 2, 0, NULL, NULL, 0, '2026-03-12 00:00:00', NULL), "
            "(16754, '16754', 'NST-16754', 'new', 1, 1, 0, NULL, NULL, NULL, NULL, NULL)"));
    }
    static void TearDownTestSuite()
    {
        // The deal card's services are dropped before the base suite is torn down, the reverse of
        // the order of setting up.
        ncartest::ForgetDealCardServices();
        VhcSalesSuite::TearDownTestSuite();
    }
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // A case that changes system_params has to repeat this login, superuser and brand sequence
        // before it opens a card, as the view button case does, so that the new session works with
        // the changed settings.
        login();
        SetIsSuperUser(true);
        dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    }
    // Runs the case on the open card (a new-vehicle register from the menu).
    void onCard(const std::function<void(TfrmNcar *)> &body)
    {
        // The handler is registered before the card is opened, because the opening call runs the
        // window modally and the body has to run inside it. Closing the window after the body lets
        // that call return.
        choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
            body(w);
            w->close();
        });
        OpenNcarDealCard(nullptr, QString(), 0, 0, false, QStringLiteral("new"));
        // Fails when no card came up for the handler, and prints the collected dialog messages,
        // which may tell why. An ASSERT here leaves only onCard, so the calling case still goes on
        // to its own checks with the start values of its locals.
        ASSERT_TRUE(card.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    static QStringList found(TfrmNcar *w)
    {
        QStringList orders;
        // The column is looked up by field name, so the result does not depend on where the column
        // stands in the grid. The texts come back in row order, which matters because the cases
        // compare whole lists.
        const int column = w->tvSearch->ColumnByFieldName(QStringLiteral("OWN_ORDER_NUMBER"))->Index();
        for (int row = 0; row < w->tvSearch->RowCount(); ++row)
            orders << w->tvSearch->CellText(row, column);
        return orders;
    }
    static void setDate(TfrmNcar *w, const char *name, int year, int month, int day)
    {
        // Sets the value directly, without key strokes or a change of focus. Whatever the window
        // does on leaving the field must therefore be triggered by the case itself. The filter
        // name is a plain string, so a misspelt one shows up only when the case runs.
        w->SearchFilter<TZDateEdit>(name)->SetDate(qiro::ToDateTime(QDate(year, month, day)));
    }
};

// One window is used from top to bottom, so the steps build on each other: a box ticked early is
// still ticked when the reset is tested at the end. Inserting or moving a step changes the state
// the later expectations start from.
TEST_F(NcarSearchTabs, MarkersLinkedBoxesAndDatePairsFollowTheFiltersAndTheResetClearsThem)
{
    onCard([&](TfrmNcar *w) {
        // Image 1 stands for a tab without a filter and image 2 for one that holds a filter; the
        // checks below read the marks that way.
        for (QWidget *tab : {w->tsSearchByCustomer, w->tsSearchByAction, w->tsSearchByImporterOwn})
            EXPECT_EQ(w->SearchTabImageIndex(tab), 1) << tab->objectName().toStdString();
        // The session's own site is ticked on opening: the supplier tab holds a filter.
        EXPECT_EQ(w->SearchTabImageIndex(w->tsSearchBySupplier), 2);
        // The pair and its empty-date box start disabled, because they mean nothing until a date
        // kind says which date they apply to.
        auto *from = w->SearchFilter<TZDateEdit>("eDate_From_Cust");
        auto *nullBox = w->SearchFilter<QCheckBox>("CHBDatum_Null_Cust");
        EXPECT_FALSE(from->isEnabled());
        EXPECT_FALSE(nullBox->isEnabled());
        // A date kind opens the pair and marks the tab; "Nem kitöltött dátum" closes the dates.
        auto *planned = w->SearchFilter<QCheckBox>("CHBDatum_TervAtadas");
        // The click goes to a point near the left edge, on the box itself. The default is the
        // centre of the widget, and QCheckBox ignores a click outside its indicator and text, so a
        // box stretched wider than its label would not react.
        QTest::mouseClick(planned, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_TRUE(from->isEnabled());
        EXPECT_EQ(w->SearchTabImageIndex(w->tsSearchByCustomer), 2);
        // A real date is entered here so that the later check for NoDate shows that unticking the
        // kind emptied the field, and not that it had been empty all along.
        setDate(w, "eDate_From_Cust", 2026, 3, 1);
        QTest::mouseClick(nullBox, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_FALSE(from->isEnabled());
        QTest::mouseClick(nullBox, Qt::LeftButton, {}, QPoint(4, 4));
        // Unticking the last kind empties and closes the pair and drops the empty-date box.
        QTest::mouseClick(planned, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_FALSE(from->isEnabled());
        EXPECT_EQ(from->Date(), NoDate);
        EXPECT_FALSE(nullBox->isChecked());
        EXPECT_EQ(w->SearchTabImageIndex(w->tsSearchByCustomer), 1);
        // The contract boxes tick the two below them.
        QTest::mouseClick(w->chk_cus_szerz, Qt::LeftButton, {}, QPoint(4, 4));
        // One click on chk_cus_szerz has to tick both dependent boxes; the contract date kind
        // below follows the same pattern with its own two boxes.
        EXPECT_TRUE(w->chk_cus_eloszerz->isChecked() && w->chk_cus_vegszerz->isChecked());
        auto *contract = w->SearchFilter<QCheckBox>("CHB_Date_Contract");
        QTest::mouseClick(contract, Qt::LeftButton, {}, QPoint(4, 4));
        EXPECT_TRUE(w->SearchFilter<QCheckBox>("CHB_Date_Elo_Contract")->isChecked());
        EXPECT_TRUE(w->SearchFilter<QCheckBox>("CFB_Date_end_Contract")->isChecked());
        // Leaving the supplier from date with the to date empty copies it.
        QTest::mouseClick(w->SearchFilter<QCheckBox>("CHBDatum_Rendeles"), Qt::LeftButton, {}, QPoint(4, 4));
        // The order matters: the date kind was ticked first to open the pair, then the page is
        // made current so that the field can take the focus. SetDate does not count as leaving the
        // field, so editingFinished is emitted by hand, and 2026-04-02 must then stand in the to
        // date as well.
        auto *supFrom = w->SearchFilter<TZDateEdit>("eDate_From_Supp");
        w->pctrlSearch->setCurrentWidget(w->tsSearchBySupplier);
        supFrom->setFocus();
        setDate(w, "eDate_From_Supp", 2026, 4, 2);
        emit supFrom->editingFinished();
        EXPECT_EQ(w->SearchFilter<TZDateEdit>("eDate_To_Supp")->Date(), supFrom->Date());
        // A "not set" box of the importer's own data empties and closes its pair.
        w->pctrlSearch->setCurrentWidget(w->tsSearchByImporterOwn);
        setDate(w, "deDLR_REPORT_CONTRACT_DATE_FROM", 2026, 1, 5);
        QTest::mouseClick(w->SearchFilter<QCheckBox>("chk_DLR_REPORT_CONTRACT_DATE"), Qt::LeftButton, {}, QPoint(4, 4));
        // This pair works the other way round from the customer and supplier pairs: it is open by
        // default and ticking its box closes it. The date set just before must be gone, so that a
        // "not set" filter cannot go out together with a date.
        auto *dlrFrom = w->SearchFilter<TZDateEdit>("deDLR_REPORT_CONTRACT_DATE_FROM");
        EXPECT_FALSE(dlrFrom->isEnabled());
        EXPECT_EQ(dlrFrom->Date(), NoDate);
        // The dates are empty by now, so the ticked box alone has to keep the tab marked.
        EXPECT_EQ(w->SearchTabImageIndex(w->tsSearchByImporterOwn), 2);
        // A three-state box marks its tab once it leaves the grayed state.
        w->pctrlSearch->setCurrentWidget(w->tsSearchByCustomer);
        auto *fleetSold = w->SearchFilter<QCheckBox>("chk_fleet_company_sales_search");
        // Grayed means that the filter is not used, while both ticked and cleared are filters. The
        // mark belongs to tsSearchByAction although tsSearchByCustomer is the current page.
        fleetSold->setCheckState(Qt::Checked);
        EXPECT_EQ(w->SearchTabImageIndex(w->tsSearchByAction), 2);
        // The reset: every tab unmarked, boxes clear, three-state boxes grayed, pairs closed.
        QTest::mouseClick(w->Btn_del, Qt::LeftButton);
        // The supplier tab is in the list this time. It was marked on opening because of the
        // session's site, so the reset has to clear that tick too and does not return to the state
        // the window opened with.
        for (QWidget *tab : {w->tsSearchByCustomer, w->tsSearchBySupplier, w->tsSearchByAction,
                             w->tsSearchByImporterOwn})
            EXPECT_EQ(w->SearchTabImageIndex(tab), 1) << tab->objectName().toStdString();
        EXPECT_EQ(fleetSold->checkState(), Qt::PartiallyChecked);
        EXPECT_FALSE(w->chk_cus_szerz->isChecked() || w->chk_cus_vegszerz->isChecked());
        EXPECT_FALSE(w->SearchFilter<QCheckBox>("chk_DLR_REPORT_CONTRACT_DATE")->isChecked());
        // After the reset the importer's pair is open, because its "not set" box is clear, while
        // the supplier pair below is closed, because no date kind is ticked. Both are the resting
        // states of their groups.
        EXPECT_TRUE(dlrFrom->isEnabled());
        EXPECT_EQ(w->SearchFilter<TZDateEdit>("eDate_To_Supp")->Date(), NoDate);
        EXPECT_FALSE(supFrom->isEnabled());
    });
}

// The table runs every filter in a card of its own, so nothing set by one case can leak into the
// next. A final search then uses a filter that the server refuses.
TEST_F(NcarSearchTabs, TheTabsFiltersReachTheSearchAndAFilterTheServerCannotApplyIsRefusedByName)
{
    // The name is printed when a case fails, set is run on the open card before the search, and
    // found lists the expected order numbers in grid order.
    struct Case
    {
        const char *name;
        std::function<void(TfrmNcar *)> set;
        QStringList found;
    };
    // Unless a case changes the sites, the session's own site 1 stays ticked, which keeps 16753
    // out. In the March case, for example, 16751 (10 March) and 16753 (12 March) both lie in the
    // range, but only 16751 is expected.
    const Case cases[] = {
        {"own site only when no site is ticked", [](TfrmNcar *) {},
         {"NST-16751", "NST-16752", "NST-16754"}},
        {"the ticked site",
         [](TfrmNcar *w) {
             auto *sites = w->SearchFilter<QListWidget>("chk_list_box_sites");
             // Every row is set, not just the wanted one, because the session's own site is
             // already ticked on opening and would otherwise add its deals to the result.
             for (int i = 0; i < sites->count(); ++i)
                 sites->item(i)->setCheckState(sites->item(i)->text().startsWith(QStringLiteral("002"))
                                                   ? Qt::Checked
                                                   : Qt::Unchecked);
         },
         {"NST-16753"}},
        {"fleet sale ticked", [](TfrmNcar *w) { w->SearchFilter<QCheckBox>("cb_fleet_search")->setCheckState(Qt::Checked); },
         {"NST-16751"}},
        {"fleet sale cleared",
         [](TfrmNcar *w) { w->SearchFilter<QCheckBox>("cb_fleet_search")->setCheckState(Qt::Unchecked); },
         {"NST-16752", "NST-16754"}},
        {"leasing sales", [](TfrmNcar *w) { w->SearchFilter<QCheckBox>("CHBErt_Lizing")->setChecked(true); },
         {"NST-16751"}},
        {"planned hand-over in March",
         [](TfrmNcar *w) {
             // The kind is ticked before the dates are set, since the pair is closed until then.
             // The range takes in 10 March (16751), leaves out 1 May (16752), and does not match
             // the missing date of 16754.
             w->SearchFilter<QCheckBox>("CHBDatum_TervAtadas")->click();
             setDate(w, "eDate_From_Cust", 2026, 3, 1);
             setDate(w, "eDate_To_Cust", 2026, 3, 31);
         },
         {"NST-16751"}},
        {"planned hand-over not set",
         [](TfrmNcar *w) {
             // The kind has to be ticked first: the empty-date box is disabled until then, and
             // click() does nothing on a disabled button.
             w->SearchFilter<QCheckBox>("CHBDatum_TervAtadas")->click();
             w->SearchFilter<QCheckBox>("CHBDatum_Null_Cust")->click();
         },
         {"NST-16754"}},
        {"the buyer chosen",
         [](TfrmNcar *w) {
             auto *buyer = w->SearchFilter<TZComboEdit>("EditVevo");
             // The chooser field holds two things: the text that is shown and the key behind it.
             // The key 16750 is the customer_id stored in deal 16751.
             buyer->setText(QStringLiteral("Szűrőtesztelő Bt."));
             buyer->SetCustomValue(16750);
         },
         {"NST-16751"}},
        {"a VIN of the list, short lines skipped",
         [](TfrmNcar *w) {
             // The first line has 16 characters and the second the full 17 of a VIN, that of the
             // car linked to deal 16751.
             w->SearchFilter<QPlainTextEdit>("mVINListSearch")
                 ->setPlainText(QStringLiteral("WF0NXXGCHNST1675\nWF0NXXGCHNST16751\n"));
         },
         {"NST-16751"}},
    };
    for (const Case &c : cases) {
        QStringList rows;
        onCard([&](TfrmNcar *w) {
            // The common prefix limits the search to this suite's deals, so other rows on the
            // server cannot disturb the exact comparison.
            w->eOwnOrderNumber_Search->setText(QStringLiteral("NST-"));
            c.set(w);
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            rows = found(w);
        });
        // The comparison covers the order of the rows as well as their number, so a changed
        // sorting of the search result would fail here too.
        EXPECT_EQ(rows, c.found) << c.name;
    }
    // A filter the reference server has no column for: refused by its name, nothing found,
    // and the typed filter kept.
    const qsizetype before = dialogs.messages().size();
    // The start value is not empty, so the later check for an empty list also shows that the body
    // ran and read the grid.
    QStringList rows{QStringLiteral("untouched")};
    QString kept;
    onCard([&](TfrmNcar *w) {
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NST-"));
        w->eOptions_Search->setText(QStringLiteral("klíma"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        rows = found(w);
        kept = w->eOptions_Search->text();
    });
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(kept, QStringLiteral("klíma"));
    const QString said = dialogs.messages().mid(before).join(u'|');
    EXPECT_TRUE(said.contains(QStringLiteral("eOptions_Search"))) << said.toStdString();
}

// The first card fills the filters and saves them as the user's default set, the second card loads
// that set and compares. The server keeps the set between the two, which is why the stored value
// can be checked in between.
TEST_F(NcarSearchTabs, ASavedSetBringsBackTheTabsFiltersAndItsDatesByTheirPresetOnTheDayItIsLoaded)
{
    // The guard is in place before anything is saved, so the rows are removed even when an ASSERT
    // ends the case early. A default set left behind would remain for cards opened later with the
    // default set wanted.
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from default_ssc_user where ssc_form_id = 158"));
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 158"));
    });
    // The status key is read from the server instead of being fixed, and must not be empty,
    // because an empty key would select nothing and leave the later comparison without meaning.
    const QString factoryStatus =
        serverValue(QStringLiteral("select min(factory_status_id) from factory_status where deleted is null"));
    ASSERT_FALSE(factoryStatus.isEmpty());
    constexpr int kThisMonth = 2;
    onCard([&](TfrmNcar *w) {
        w->SearchFilter<QCheckBox>("cb_fleet_search")->setCheckState(Qt::Unchecked);
        w->SearchFilter<QCheckBox>("CHBErt_Lizing")->setChecked(true);
        w->SearchFilter<QCheckBox>("CHBDatum_Rendeles")->click();
        // Only the preset is set, not the two dates. What is saved is the preset's number, so a
        // set saved in March and loaded in April brings April's dates.
        w->FDatePresets[1] = kThisMonth;
        w->SearchFilter<QRadioButton>("rr_trade_in_no")->setChecked(true);
        auto *sites = w->SearchFilter<QListWidget>("chk_list_box_sites");
        // The next lines use the items 0 and 1 directly, so a shorter list has to stop the body
        // here.
        ASSERT_GE(sites->count(), 2);
        sites->item(0)->setCheckState(Qt::Unchecked);
        sites->item(1)->setCheckState(Qt::Checked);
        w->cmbeModel_Search->setText(QStringLiteral("Focus"));
        w->cmbeModel_Search->SetCustomValue(7);
        w->SearchFilter<TZCurrencyEdit>("cuePriorityFrom")->SetValue(3);
        w->SearchFilter<QLineEdit>("eSearchOrderCode")->setText(QStringLiteral("ORD-1"));
        w->SearchFilter<QCheckBox>("chk_decommissioning_flg_search")->setChecked(true);
        auto *states = w->SearchFilter<TZDBCheckComboBox>("SGyaristat");
        CheckComboSelectKeys(states, factoryStatus, QStringLiteral(","), true);
        // The save dialog is modal as well, so its handler must exist before b_sscsave is clicked.
        // Ticking chk_default_user is what lets the second card find the set without anyone
        // choosing it.
        choosertest::OnModal<Tssc_saveform> save([&](Tssc_saveform *d) {
            qiro::test::typeText(d->e_sscname, QStringLiteral("Lízinges flotta"));
            d->chk_default_user->setChecked(true);
            QTest::mouseClick(d->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
    });
    // Looks at the stored value itself: the preset's number 2 must be there and not a date,
    // otherwise the set would bring back the dates of the day it was saved.
    EXPECT_EQ(serverValue(QStringLiteral("select ssc_field_value from saved_search_crit where ssc_form_id = 158 and "
                                         "ssc_field_id = 570")),
              QString::number(kThisMonth));
    // Opened again from the menu: the default set's filters come back.
    choosertest::OnModal<TfrmNcar> card([&](TfrmNcar *w) {
        EXPECT_EQ(w->SearchFilter<QCheckBox>("cb_fleet_search")->checkState(), Qt::Unchecked);
        EXPECT_TRUE(w->SearchFilter<QCheckBox>("CHBErt_Lizing")->isChecked());
        EXPECT_TRUE(w->SearchFilter<QCheckBox>("CHBDatum_Rendeles")->isChecked());
        EXPECT_TRUE(w->SearchFilter<QRadioButton>("rr_trade_in_no")->isChecked());
        auto *sites = w->SearchFilter<QListWidget>("chk_list_box_sites");
        EXPECT_EQ(sites->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(sites->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(w->cmbeModel_Search->text(), QStringLiteral("Focus"));
        EXPECT_EQ(w->cmbeModel_Search->CustomValue().toInt(), 7);
        EXPECT_EQ(w->SearchFilter<TZCurrencyEdit>("cuePriorityFrom")->Value(), 3);
        EXPECT_TRUE(w->SearchFilter<QCheckBox>("chk_decommissioning_flg_search")->isChecked());
        EXPECT_EQ(CheckComboSelectedKeys(w->SearchFilter<TZDBCheckComboBox>("SGyaristat")),
                  QStringList{factoryStatus});
        // The codes come back only where the codes are in use.
        EXPECT_TRUE(w->SearchFilter<QLineEdit>("eSearchOrderCode")->text().isEmpty());
        // The supplier dates are this month's, as loaded today.
        TDateTime from = NoDate, to = NoDate;
        // The expected dates are worked out from today with the same preset, so the case does not
        // depend on the month it runs in.
        ASSERT_TRUE(DateIntervalPresetDates(kThisMonth, TodayDate(), from, to));
        EXPECT_EQ(w->FDatePresets[1], kThisMonth);
        EXPECT_EQ(w->SearchFilter<TZDateEdit>("eDate_From_Supp")->Date(), from);
        EXPECT_EQ(w->SearchFilter<TZDateEdit>("eDate_To_Supp")->Date(), to);
        // Loading a set has to mark the tabs as well, just as ticking the filters by hand does.
        EXPECT_EQ(w->SearchTabImageIndex(w->tsSearchByCustomer), 2);
        EXPECT_EQ(w->SearchTabImageIndex(w->tsSearchByOthersFromUcar), 2);
        w->close();
    });
    OpenNcarDealCard(nullptr, QString(), 0, 0, true, QStringLiteral("new"));
    ASSERT_TRUE(card.answered());
}

TEST_F(NcarSearchTabs, TheFoundRowsTakeTheFocusAndEnterOpensTheDeal)
{
    bool focused = false;
    QString opened;
    QWidget *page = nullptr;
    onCard([&](TfrmNcar *w) {
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NST-16752"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // The window's focus child, also while the window is not the active one.
        focused = w->focusWidget() == w->tvSearch;
        // The key goes straight to the grid, so this step tests what Enter does there, apart from
        // the focus check above it.
        QTest::keyClick(w->tvSearch, Qt::Key_Return);
        page = w->PageControlMain->currentWidget();
        // The number is read before the cancel below, while the opened deal is still on the page.
        opened = w->ebOwnOrderNumber->text();
        if (page == w->PageCarSale)
            QTest::mouseClick(w->Btn_Cancel_Panel_Data, Qt::LeftButton);
        // From here on the pointer serves only as a flag: it is non-null if the deal page was
        // open, and it is not dereferenced after the window has closed.
        page = page == w->PageCarSale ? page : nullptr;
    });
    EXPECT_TRUE(focused);
    EXPECT_NE(page, nullptr);
    EXPECT_EQ(opened, QStringLiteral("NST-16752"));
}

TEST_F(NcarSearchTabs, TheViewButtonStepsThroughTheViewsTheInstallationOffers)
{
    // What one run of the window showed. cards keeps 0 if the card view never came up and becomes
    // -1 if it came up without a model.
    struct Shown
    {
        bool button = false;
        QStringList views;
        QStringList printed; // the kind of control each view's print hands over
        int cards = 0;
    };
    // Opens a card with the settings of the current login and steps through four views, printing
    // from each. It is called once without the two settings and once with them.
    const auto run = [&] {
        Shown shown;
        QList<TGridExportPrintArgs> handed;
        // The replaced handler writes into the local list handed, so the previous one has to be
        // put back before that list goes. The guard is declared last and therefore runs first,
        // also on an early return.
        const GridExportPrintHandler previous =
            SetGridExportPrintHandler([&handed](const TGridExportPrintArgs &a) { handed << a; });
        const auto restoreHandler = qScopeGuard([&previous] { SetGridExportPrintHandler(previous); });
        onCard([&](TfrmNcar *w) {
            w->eOwnOrderNumber_Search->setText(QStringLiteral("NST-1675"));
            QTest::mouseClick(w->btn_search, Qt::LeftButton);
            // isVisibleTo asks whether the button would show if the window did, so the answer does
            // not depend on whether the window itself is on screen.
            shown.button = w->btnSetViewType->isVisibleTo(w);
            for (int i = 0; i < 4; ++i) {
                shown.views << w->pctrlSearchGrids->currentWidget()->objectName();
                if (w->pctrlSearchGrids->currentWidget() == w->CardGrid)
                    shown.cards = w->CardView->model() ? w->CardView->model()->rowCount() : -1;
                // Emptied before each print, so that a size of 1 means exactly one hand-over by
                // this click. No hand-over, several, or one without a control is recorded as "-".
                handed.clear();
                QTest::mouseClick(w->btnPrint, Qt::LeftButton);
                shown.printed << (handed.size() == 1 && handed.first().control
                                      ? QString::fromLatin1(handed.first().control->metaObject()->className())
                                      : QStringLiteral("-"));
                QTest::mouseClick(w->btnSetViewType, Qt::LeftButton);
            }
        });
        return shown;
    };
    // The demo offers every view; without the two settings only the table stands.
    const auto restore = qScopeGuard([] {
        // The guard is set before the first change, so the settings are switched on again for the
        // later cases whatever happens in between.
        serverSql(QStringLiteral("update system_params set flag = 'y' where code in ('using_card_views_enabled', "
                                 "'using_pivot_grids_enabled')"));
    });
    serverSql(QStringLiteral("update system_params set flag = NULL where code in ('using_card_views_enabled', "
                             "'using_pivot_grids_enabled')"));
    // The login is repeated after the update so that the session sees the changed settings. The
    // same three calls follow the second update.
    login();
    SetIsSuperUser(true);
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    const Shown tableOnly = run();
    EXPECT_FALSE(tableOnly.button);
    // The button is still clicked in this run, but with a single view it has nowhere to go, so the
    // table is expected four times.
    EXPECT_EQ(tableOnly.views, QStringList(4, QStringLiteral("cxGridSearch")));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code in ('using_card_views_enabled', "
                             "'using_pivot_grids_enabled')"));
    login();
    SetIsSuperUser(true);
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    const Shown all = run();
    EXPECT_TRUE(all.button);
    EXPECT_EQ(all.views, (QStringList{QStringLiteral("cxGridSearch"), QStringLiteral("CardGrid"),
                                      QStringLiteral("tsPivotView"), QStringLiteral("tsPivotChartView")}));
    // Each page prints its own control, not the page that holds it.
    EXPECT_EQ(all.printed, (QStringList{QStringLiteral("TZcxGrid"), QStringLiteral("TZcxGridDBCardView"),
                                        QStringLiteral("TZcxDBPivotGrid"), QStringLiteral("TZPivotChartView")}));
    // The prefix NST-1675 fits all four deals, but 16753 belongs to site 2 and the session's own
    // site 1 is ticked, which leaves 16751, 16752 and 16754.
    EXPECT_EQ(all.cards, 3);
}

TEST_F(NcarSearchTabs, ACardOfTheCardViewOpensItsDealAndTheCardsTakeTheFocusOnReturn)
{
    QString opened;
    QWidget *pageAfterOpen = nullptr, *focusOnReturn = nullptr;
    onCard([&](TfrmNcar *w) {
        QApplication::setActiveWindow(w);
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NST-1675"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        // View 1 is the card view, next after the table in the order the view button follows.
        w->SetActiveResultView(1);
        // Row 1 is the second card. With 16751, 16752 and 16754 found, that is 16752, the number
        // expected at the end; not using the first card shows that the clicked one is opened.
        const QModelIndex second = w->CardView->model()->index(1, 0);
        w->CardView->setCurrentIndex(second);
        // The cards are laid out once the view shows them.
        QIRO_WAIT_TRUE(w->CardView->isVisible() && w->CardView->visualRect(second).isValid(), 5000);
        const QPoint at = w->CardView->visualRect(second).center();
        // A user's double click: a click, then the second press.
        QTest::mouseClick(w->CardView->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->CardView->viewport(), Qt::LeftButton, {}, at);
        // Page and number are read before the cancel, and the focus after it, because the focus is
        // checked on the return to the search page.
        pageAfterOpen = w->PageControlMain->currentWidget();
        opened = w->ebOwnOrderNumber->text();
        if (pageAfterOpen == w->PageCarSale)
            QTest::mouseClick(w->Btn_Cancel_Panel_Data, Qt::LeftButton);
        focusOnReturn = w->PageControlMain->currentWidget() == w->PageCarSearch ? w->focusWidget() : nullptr;
        // Both pointers are turned into flags here, with the window's address standing for "as
        // expected" and null for "not". The checks outside only compare them with null.
        pageAfterOpen = pageAfterOpen == w->PageCarSale ? w : nullptr;
        // The result stays on the view the user chose; its cards hold the focus.
        focusOnReturn = focusOnReturn == w->CardView ? w : nullptr;
    });
    EXPECT_NE(pageAfterOpen, nullptr);
    EXPECT_EQ(opened, QStringLiteral("NST-16752"));
    EXPECT_NE(focusOnReturn, nullptr);
}

TEST_F(NcarSearchTabs, AFoldedTabKeepsTheTabKeyOutOfItsFiltersUntilItsHeaderOpensItAgain)
{
    // Whether the Tab key, walked round the window from the order number, reaches a filter
    // of the open tab.
    const auto tabReaches = [](TfrmNcar *w, QWidget *page) {
        // The walk starts from the order number field, which must lie outside the page, otherwise
        // the first pass would return true at once.
        w->eOwnOrderNumber_Search->setFocus();
        // The limit ends the walk when the page cannot be reached, since the Tab key goes round
        // the window without end.
        for (int i = 0; i < 400; ++i) {
            QWidget *at = QApplication::focusWidget();
            if (at && page->isAncestorOf(at))
                return true;
            // The key goes to whichever widget has the focus at the moment, so that the focus
            // moves on from there; without one, the window takes it.
            QTest::keyClick(at ? at : static_cast<QWidget *>(w), Qt::Key_Tab);
        }
        return false;
    };
    // The start values are the opposite of what is expected, so a body that did not run cannot
    // pass.
    bool openReached = false, foldedReached = true, reopenedReached = false;
    onCard([&](TfrmNcar *w) {
        QApplication::setActiveWindow(w);
        w->pctrlSearch->setCurrentWidget(w->tsSearchByCustomer);
        QTabBar *bar = w->pctrlSearch->tabBar();
        const QPoint header = bar->tabRect(w->pctrlSearch->indexOf(w->tsSearchByCustomer)).center();
        QTest::mouseClick(bar, Qt::LeftButton, {}, header);
        // A click on the header of the current tab folds or opens it, so the state after the first
        // click depends on the one before. If the page is folded now, a second click opens it, and
        // the folding below starts from a known state.
        if (!w->tsSearchByCustomer->isVisible())
            QTest::mouseClick(bar, Qt::LeftButton, {}, header);
        openReached = tabReaches(w, w->tsSearchByCustomer);
        QTest::mouseClick(bar, Qt::LeftButton, {}, header);
        foldedReached = tabReaches(w, w->tsSearchByCustomer);
        QTest::mouseClick(bar, Qt::LeftButton, {}, header);
        reopenedReached = tabReaches(w, w->tsSearchByCustomer);
    });
    EXPECT_TRUE(openReached);
    EXPECT_FALSE(foldedReached);
    EXPECT_TRUE(reopenedReached);
}

TEST_F(NcarSearchTabs, AnOpenedDealTakesTheFocusToItsPartnerGroup)
{
    bool inPartners = false;
    onCard([&](TfrmNcar *w) {
        QApplication::setActiveWindow(w);
        w->eOwnOrderNumber_Search->setText(QStringLiteral("NST-16752"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        QTest::keyClick(w->tvSearch, Qt::Key_Return);
        QWidget *focus = w->focusWidget();
        // The focus has to be on a control inside the group, because isAncestorOf is false for the
        // group itself. The null check comes first for the case that nothing has the focus.
        inPartners = w->PageControlMain->currentWidget() == w->PageCarSale && focus && w->gbPartner->isAncestorOf(focus);
        if (w->PageControlMain->currentWidget() == w->PageCarSale)
            QTest::mouseClick(w->Btn_Cancel_Panel_Data, Qt::LeftButton);
    });
    EXPECT_TRUE(inPartners);
}

TEST_F(NcarSearchTabs, TheTradeInOrderNumberFilterOpensOnlyWithItsBoxAndEmptiesWhenItCloses)
{
    // As the results are checked after the window has closed, they start with values that would
    // fail every check below.
    bool enabledAtStart = true, enabledTicked = false, enabledUnticked = true;
    QString textUnticked = QStringLiteral("x");
    int keyUnticked = -1;
    onCard([&](TfrmNcar *w) {
        w->rgSearchUCAR->click();
        // The last page is taken by its position, and the count is read only after rgSearchUCAR
        // has been clicked.
        w->pctrlSearch->setCurrentWidget(w->pctrlSearch->widget(w->pctrlSearch->count() - 1));
        auto *box = w->SearchFilter<QCheckBox>("cb_Beszamitas");
        auto *order = w->SearchFilter<TZComboEdit>("cmbe_ugk_own_order_no_Search");
        enabledAtStart = order->isEnabled();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
        enabledTicked = order->isEnabled();
        QTest::keyClicks(order, QStringLiteral("UJ-17"));
        // Text and key are both filled so that both can be seen to go. If the key 17 stayed behind
        // an emptied text, the search could still be narrowed by a filter that nobody sees; an
        // empty key reads as 0.
        order->SetCustomValue(17);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, 4));
        enabledUnticked = order->isEnabled();
        textUnticked = order->text();
        keyUnticked = order->CustomValue().toInt();
    });
    EXPECT_FALSE(enabledAtStart);
    EXPECT_TRUE(enabledTicked);
    EXPECT_FALSE(enabledUnticked);
    EXPECT_EQ(textUnticked, QString());
    EXPECT_EQ(keyUnticked, 0);
}

TEST_F(NcarSearchTabs, TheSearchedFiltersInWordsHeadThePrintedAndExportedList)
{
    QList<TGridExportPrintArgs> handed;
    // The handler collects what the print and export buttons hand over, and the guard puts the
    // previous one back before the list goes out of scope.
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&handed](const TGridExportPrintArgs &a) { handed << a; });
    const auto restoreHandler = qScopeGuard([&previous] { SetGridExportPrintHandler(previous); });
    QStringList rows, afterReset;
    QString summary, summaryAfterReset;
    onCard([&](TfrmNcar *w) {
        QTest::keyClicks(w->eOwnOrderNumber_Search, QStringLiteral("NST-"));
        w->pctrlSearch->setCurrentWidget(w->tsSearchByCustomer);
        auto *buyer = w->SearchFilter<TZComboEdit>("EditVevo");
        buyer->setText(QStringLiteral("Szűrőtesztelő Bt."));
        buyer->SetCustomValue(16750);
        // One click is enough: a three-state QCheckBox goes from grayed to ticked, then to
        // cleared. The summary therefore names the filter without the "<>" that marks a cleared
        // one.
        QTest::mouseClick(w->SearchFilter<QCheckBox>("cb_fleet_search"), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseClick(w->SearchFilter<QCheckBox>("CHBErt_Lizing"), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseClick(w->SearchFilter<QCheckBox>("CHBDatum_TervAtadas"), Qt::LeftButton, {}, QPoint(4, 4));
        setDate(w, "eDate_From_Cust", 2026, 3, 1);
        setDate(w, "eDate_To_Cust", 2026, 3, 31);
        QTest::mouseClick(w->chk_cus_szabad, Qt::LeftButton, {}, QPoint(4, 4));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        rows = found(w);
        // The text is copied before the reset and the second search, which replace it.
        summary = w->SearchCriteriaText;
        QTest::mouseClick(w->btnPrint, Qt::LeftButton);
        QTest::mouseClick(w->btnExport, Qt::LeftButton);
        // A new search is headed by its own filters only.
        QTest::mouseClick(w->Btn_del, Qt::LeftButton);
        QTest::keyClicks(w->eOwnOrderNumber_Search, QStringLiteral("NST-16752"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        afterReset = found(w);
        summaryAfterReset = w->SearchCriteriaText;
    });
    // Only 16751 meets all the filters together: buyer 16750, fleet, sales type 1 and a release
    // date of 10 March.
    EXPECT_EQ(rows, QStringList{QStringLiteral("NST-16751")});
    // The parts do not follow the order in which the filters were set: the order number was typed
    // first but comes after those of the customer tab, and the brand closes the line.
    const QString expected = QStringLiteral(
        "Vevő=Szűrőtesztelő Bt., Flottás értékesítés, Ért mód=lízing, "
        "Tervezett átadás dátum: 2026.03.01.-2026.03.31., Vevôi státusz=Szabad, Saját rendelésszám=NST-, "
        "Márka = FORD");
    EXPECT_EQ(summary, expected);
    // Both elements are accessed below, so the count has to be right first. The print comes first
    // and the export second, in the order of the clicks.
    ASSERT_EQ(handed.size(), 2);
    EXPECT_TRUE(handed.at(0).printAllowed && !handed.at(0).exportAllowed);
    EXPECT_TRUE(handed.at(1).exportAllowed && !handed.at(1).printAllowed);
    for (const TGridExportPrintArgs &a : handed)
        EXPECT_EQ(a.reportTitle, expected);
    EXPECT_EQ(afterReset, QStringList{QStringLiteral("NST-16752")});
    // Neither the buyer nor the dates of the first search may show up here; the reset has to
    // remove them from the text as well as from the filters.
    EXPECT_EQ(summaryAfterReset, QStringLiteral("Saját rendelésszám=NST-16752, Márka = FORD"));
}

TEST_F(NcarSearchTabs, EachKindOfFilterReadsInTheSummaryAsTheWindowNamesIt)
{
    // line is the text expected from the filter alone; the brand, which ends every summary, is
    // added by the loop.
    struct Case
    {
        const char *name;
        std::function<void(TfrmNcar *)> set;
        QString line;
    };
    // Makes the setter for the cases that only tick one box. The name is captured as a pointer,
    // which is fine for the string literals used here because they last as long as the program.
    const auto tick = [](const char *name) {
        return [name](TfrmNcar *w) { w->SearchFilter<QCheckBox>(name)->setChecked(true); };
    };
    const Case cases[] = {
        {"nothing set", [](TfrmNcar *) {}, QString()},
        {"a three-state box cleared", [](TfrmNcar *w) {
             // A grayed box adds nothing to the summary, a cleared one adds its name after "<>",
             // and a ticked one adds its name or a wording of its own, as in the next case.
             w->SearchFilter<QCheckBox>("cb_repurchase_search")->setCheckState(Qt::Unchecked);
         }, QStringLiteral("<>Visszavásárlás")},
        {"a three-state box ticked with its own word", [](TfrmNcar *w) {
             w->SearchFilter<QCheckBox>("chk_daimler_go_data_available")->setCheckState(Qt::Checked);
         }, QStringLiteral("Daimler GO adatok elérhetők")},
        {"the trade-in choice under its group",
         [](TfrmNcar *w) { w->SearchFilter<QRadioButton>("rr_trade_in_no")->setChecked(true); },
         QStringLiteral("Beszámítás-Nem")},
        {"a date pair with its from date only", [](TfrmNcar *w) { setDate(w, "deReservingDateBeginFrom", 2026, 2, 3); },
         QStringLiteral("Foglalás kezdete = 2026.02.03.-")},
        {"a priority range open at its end",
         [](TfrmNcar *w) { w->SearchFilter<TZCurrencyEdit>("cuePriorityFrom")->SetValue(2); },
         QStringLiteral("Foglalási helyezés = 2..")},
        {"supplier states in their order",
         [](TfrmNcar *w) {
             // The boxes are ticked in the reverse of the expected order, which shows that the
             // text follows a fixed order and not that of the clicks. The order types and the
             // supplier date kinds below do the same.
             w->SearchFilter<QCheckBox>("CHBSzall_Fizetett")->setChecked(true);
             w->SearchFilter<QCheckBox>("CHBSzall_Feladott")->setChecked(true);
         },
         QStringLiteral("Szállítói státusz=Feladott, Fizetett")},
        {"order types", [](TfrmNcar *w) {
             w->SearchFilter<QCheckBox>("chb_salon_order")->setChecked(true);
             w->SearchFilter<QCheckBox>("chb_single_order")->setChecked(true);
         }, QStringLiteral("Egyéni vevő, Készletre")},
        {"supplier date kinds without dates",
         [](TfrmNcar *w) {
             w->SearchFilter<QCheckBox>("CHBDatum_InvDeadlineDate")->setChecked(true);
             w->SearchFilter<QCheckBox>("CHBDatum_InvCreateDate")->setChecked(true);
         },
         QStringLiteral("Szla. kelt. dát., Szla. lejár. dát. dátum: -")},
        {"the repurchase date kind", tick("CHBDatum_repurchase_date"),
         QStringLiteral("Visszavásárlás időpontja dátum: -")},
        {"the storage code", [](TfrmNcar *w) { w->SearchFilter<QLineEdit>("STarolasiKod")->setText(QStringLiteral("K12")); },
         QStringLiteral("Tárolási kód = K12")},
        {"a minimum price", [](TfrmNcar *w) { w->sMinEladar->SetValue(500); },
         QStringLiteral("Bruttó lista ár nagyobb mint 500")},
        {"a price range",
         [](TfrmNcar *w) {
             // With both limits set, the wording changes from "nagyobb mint" to a range: 100 and
             // 900 give "100 és 900 között".
             w->sMinEladar->SetValue(100);
             w->sMaxEladar->SetValue(900);
         },
         QStringLiteral("Bruttó lista ár 100 és 900 között")},
        {"the plate under its label",
         [](TfrmNcar *w) { w->eLicensePlateNumber_Search->setText(QStringLiteral("ABC-123")); },
         QStringLiteral("Rendszám=ABC-123")},
        {"filters of two groups in the order they are sent",
         [](TfrmNcar *w) {
             // The VIN is set first but expected last, after the sales type and the customer
             // state.
             w->eVinNumber_Search->setText(QStringLiteral("WF0"));
             w->SearchFilter<QCheckBox>("CHBErt_Normal")->setChecked(true);
             w->chk_cus_felvett->setChecked(true);
         },
         QStringLiteral("Ért mód=normál, Vevôi státusz=Felvett, Alvázszám=WF0")},
    };
    QStringList got, wanted;
    onCard([&](TfrmNcar *w) {
        for (const Case &c : cases) {
            // All cases share one window, so each begins with the reset. It is needed for the
            // first one too: it clears the session's own site, which would otherwise be a filter
            // when "nothing set" is tested.
            QTest::mouseClick(w->Btn_del, Qt::LeftButton);
            c.set(w);
            // The summary is asked for directly, so no search has to run and filters that the
            // server would refuse can be tested as well.
            got << QLatin1String(c.name) + QStringLiteral(": ") + w->SearchCriteriaSummary();
            // The session's brand is a filter of every search: it closes each summary.
            wanted << QLatin1String(c.name) + QStringLiteral(": ") + c.line +
                          (c.line.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("Márka = FORD");
        }
    });
    // The lists are compared as a whole, and the case name in front of each line tells which one
    // differs. "nothing set", for example, must read "nothing set: Márka = FORD".
    EXPECT_EQ(got, wanted);
}

// The marketing action filter opens the action register as a chooser in which new actions
// may be added and the listed ones changed.
TEST_F(NcarSearchTabs, TheActionFiltersRegisterAddsAndChangesActions)
{
    // The category is made for this case alone, and the guard after it removes it even if a check
    // ends the case early.
    serverSql(QStringLiteral("insert into action_category (action_category_id) values (16760)"));
    const auto category = qScopeGuard([] { serverSql(QStringLiteral("delete from action_category where action_category_id = 16760")); });
    bool asked = false, newEnabled = false, modifyAllowed = false;
    onCard([&](TfrmNcar *w) {
        w->pctrlSearch->setCurrentWidget(w->tsSearchByAction);
        // The chooser opens from within ClickButton, so its handler has to be registered before
        // that call.
        choosertest::OnModal<Taction_frm> chooser([&](Taction_frm *r) {
            asked = true;
            // The category is chosen before the list is refreshed, and the two permissions are
            // read after that, in the state a user would find with a category selected.
            r->SetCategory(16760, QStringLiteral("Szűrő akciói"));
            r->RefreshList();
            newEnabled = r->b_new_rec->isEnabled();
            modifyAllowed = r->allowModify;
            // Leaving by the exit button ends the chooser without an action being picked, so
            // ClickButton can return.
            QTest::mouseClick(r->b_exit, Qt::LeftButton);
        });
        w->SearchFilter<TZComboEdit>("SAction")->ClickButton();
        EXPECT_TRUE(chooser.answered());
    });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(newEnabled);
    EXPECT_TRUE(modifyAllowed);
}

} // namespace
