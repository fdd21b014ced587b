// The stock browser against the reference server offscreen: the place boxes that never
// all go off, the owner and availability pairs, a minimum/maximum option resetting the
// place filters, a closing date forcing the field list; a ticked dead-stock box without
// its date refused before anything reaches the server; a cancelled chooser that leaves
// its result alone and reports no whole stock; and the chooser the sales invoice uses,
// searching the seeded parts of the own site and returning the store rows picked.

#include "chooserfixture.h"
#include "../vehiclesales/waitwindowwatch.h"
#include "pdfread.h"
#include "testcups.h"
#include "widgets/onmodal.h"
#include "documents/documentsmodule.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "rpc/clientidentity.h"

#include "base/jsondoc.h"
#include "controls/lookuphelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/registers/ksh.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/store/master/invoicepartnumbers.h"
#include "parts/store/print/storeprints.h"
#include "parts/store/stock/closehistory.h"
#include "parts/store/stock/oldstorechanges.h"
#include "parts/store/stock/stockchanges.h"
#include "parts/store/stock/storelist.h"
#include "parts/store/vouchers/modvouchersearch.h"
#include "parts/store/vouchers/viewvoucher.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/lookupadapters.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>

using choosertest::OnModal;
using qiro::parts::slfArticle;
using qiro::parts::slfLocator;
using qiro::parts::slfPlace;
using qiro::parts::slfUnit;

namespace {

// Base of the stock browser tests: an admin session with the parts module registered. Its helpers
// read the chosen output fields from the list box and count the stock queries that went to the
// server.
class StoreListTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    // The texts of the chosen output fields, in the order in which the list box shows them.
    static QStringList listed(Tstorelist_frm *w)
    {
        QStringList out;
        for (int i = 0; i < w->ListBox1->count(); ++i)
            out << w->ListBox1->item(i)->text();
        return out;
    }
    // The queries of the stock browser among the requests.
    int stockQueries()
    {
        int n = 0;
        // takeSent hands over the recorded requests and empties the record, so each call counts
        // only what was sent since the last one. The text looked for is how the select of the
        // stock query begins.
        for (const choosertest::Sent &s : takeSent())
            if (QJsonDocument(s.params).toJson().contains("select 0 h"))
                ++n;
        return n;
    }
};

TEST_F(StoreListTest, FilterInterplay)
{
    // The window is built on the stack and shown without a modal loop, so its boxes can be clicked
    // and read one after the other. The steps build on each other, and each starts from the state
    // the last one left.
    Tstorelist_frm w;
    w.show();
    // Unticking the last place type leaves "Store" ticked.
    for (QCheckBox *c : {w.chk_worker, w.chk_customer, w.chk_sitemove_worker})
        c->setChecked(false);
    // setChecked sets up a state without the clicked signal, while a mouse click sends it as a
    // user would. So the boxes are prepared with setChecked and only the step under test is
    // clicked.
    QTest::mouseClick(w.chk_store, Qt::LeftButton);
    EXPECT_TRUE(w.chk_store->isChecked());
    // The pairs: unticking one ticks the other.
    w.chk_own->setChecked(true);
    w.chk_foreign->setChecked(false);
    QTest::mouseClick(w.chk_own, Qt::LeftButton);
    EXPECT_FALSE(w.chk_own->isChecked());
    EXPECT_TRUE(w.chk_foreign->isChecked());
    w.chk_available->setChecked(true);
    w.chk_not_available->setChecked(false);
    QTest::mouseClick(w.chk_available, Qt::LeftButton);
    EXPECT_TRUE(w.chk_not_available->isChecked());
    // A ticked worker box means stock that is not available.
    w.chk_not_available->setChecked(false);
    w.chk_available->setChecked(true);
    // The worker box was unticked at the start, so this click ticks it.
    QTest::mouseClick(w.chk_worker, Qt::LeftButton);
    EXPECT_TRUE(w.chk_not_available->isChecked());
    // "Under minimum" resets the places: store only, own, available, free stock summed.
    qiro::test::typeText(w.e_locator, QStringLiteral("A-01"));
    // At this point the worker box is ticked and the locator has a text, so the reset has
    // something to undo: both are checked below, and the locator is also closed for typing.
    QTest::mouseClick(w.chk_under_min, Qt::LeftButton);
    EXPECT_TRUE(w.chk_under_min->isChecked());
    EXPECT_TRUE(w.chk_store->isChecked());
    EXPECT_FALSE(w.chk_worker->isChecked());
    EXPECT_TRUE(w.chk_own->isChecked());
    EXPECT_TRUE(w.chk_freestore->isChecked());
    EXPECT_TRUE(w.e_locator->text().isEmpty());
    EXPECT_FALSE(w.e_locator->isEnabled());
    // Another option takes the place of the first.
    QTest::mouseClick(w.chk_upper_max, Qt::LeftButton);
    EXPECT_FALSE(w.chk_under_min->isChecked());
    EXPECT_TRUE(w.chk_upper_max->isChecked());
    // The Delete key clears a box's key.
    w.dbc_searchtype->setCurrentIndex(w.dbc_searchtype->count() > 1 ? 1 : 0);
    w.dbc_searchtype->setFocus();
    QTest::keyClick(w.dbc_searchtype, Qt::Key_Delete);
    EXPECT_EQ(w.dbc_searchtype->currentIndex(), 0);
    // "Not permanent" excludes "Permanent" and the empty-store box.
    QTest::mouseClick(w.chk_permanent, Qt::LeftButton);
    QTest::mouseClick(w.chk_not_permanent, Qt::LeftButton);
    EXPECT_FALSE(w.chk_permanent->isChecked());
    EXPECT_FALSE(w.gb_empty->isEnabled());
}

TEST_F(StoreListTest, ClosingDateForcesArticlePlaceAndUnit)
{
    // The closing has to exist before the window is built, because the box of closing dates is
    // filled from the server.
    serverSql(QStringLiteral("insert into store_close_head (store_close_id, close_date) values (9011, "
                             "'2026-06-30 00:00:00')"));
    Tstorelist_frm w;
    w.show();
    const int index = w.dbc_closedate->findData(9011);
    // findData gives -1 for a missing key, and 0 is the entry without a date. Only an index above
    // 0 is the closing just inserted.
    ASSERT_GT(index, 0);
    w.dbc_closedate->setCurrentIndex(index);
    EXPECT_EQ(w.fields, (QList<int>{slfArticle, slfPlace, slfUnit}));
    EXPECT_EQ(listed(&w).size(), 3);
    // A past closing has no reservations or minimum and maximum to compare with, so those boxes
    // close, while the button for the log of the closing appears.
    EXPECT_FALSE(w.chk_reserved->isEnabled());
    EXPECT_FALSE(w.gb_minmax->isEnabled());
    EXPECT_FALSE(w.b_close_log->isHidden());
    // Clearing the date keeps that field list and opens the boxes again.
    w.dbc_closedate->setCurrentIndex(0);
    // Clearing is not a full way back: the boxes open again, but the field list the user had
    // before the date was chosen does not return.
    EXPECT_EQ(w.fields, (QList<int>{slfArticle, slfPlace, slfUnit}));
    EXPECT_TRUE(w.gb_minmax->isEnabled());
    EXPECT_TRUE(w.b_close_log->isHidden());
}

TEST_F(StoreListTest, DeadStockBoxWithoutItsDateIsRefusedBeforeTheServer)
{
    Tstorelist_frm w;
    w.show();
    w.PageControl1->setCurrentWidget(w.ts_crit);
    QTest::mouseClick(w.cbLastSale, Qt::LeftButton);
    ASSERT_TRUE(w.cbLastSale->isChecked());
    // Set to empty after the click, since ticking the box may fill in a date. A ticked box without
    // a date is the state the search has to refuse.
    w.deLastSaleDate->SetDate(NoDate);
    // Drops the requests made while the window opened, so the count below covers the search only.
    takeSent();
    QTest::mouseClick(w.Searchbtn, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Utolsó fogyás")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(stockQueries(), 0);
    // A refused search leaves the user on the criteria, where the date can be entered, and the
    // result stays closed.
    EXPECT_EQ(w.PageControl1->currentWidget(), w.ts_crit);
    EXPECT_FALSE(w.q_sum()->Active());
}

// A day typed into one dead-stock half goes into the other half's empty date when that
// half is ticked, and into no unticked or filled one.
TEST_F(StoreListTest, DeadStockDateTypedInOneHalfFillsTheOther)
{
    Tstorelist_frm w;
    w.show();
    w.PageControl1->setCurrentWidget(w.ts_crit);
    // Empties the date first and then types plain digits from the start of the field, year first:
    // "20260310" is 10 March 2026. Typing, not SetDate, is what a user does and what carries the
    // day over to the other half.
    const auto typeDay = [](TZDateEdit *edit, const QString &digits) {
        edit->SetDate(NoDate);
        edit->setFocus();
        edit->setCursorPosition(0);
        QTest::keyClicks(edit, digits);
    };
    QTest::mouseClick(w.cbLastSupply, Qt::LeftButton);
    ASSERT_TRUE(w.cbLastSupply->isChecked());
    // The sale half unticked: its date stays empty.
    typeDay(w.deLastSupplyDate, QStringLiteral("20260310"));
    ASSERT_EQ(w.deLastSupplyDate->Date(), EncodeDateParts(2026, 3, 10));
    EXPECT_FALSE(w.deLastSaleDate->HasDateText());
    // Ticked with an empty date: it takes the supply day (the box itself copies it on ticking).
    QTest::mouseClick(w.cbLastSale, Qt::LeftButton);
    // Emptied again because ticking already copied the supply day. Otherwise the sale date would
    // be filled and the next typed day could not show that it is carried over.
    w.deLastSaleDate->SetDate(NoDate);
    typeDay(w.deLastSupplyDate, QStringLiteral("20260412"));
    EXPECT_EQ(w.deLastSaleDate->Date(), EncodeDateParts(2026, 4, 12));
    // The other way round, and a filled date is not overwritten.
    w.deLastSupplyDate->SetDate(NoDate);
    typeDay(w.deLastSaleDate, QStringLiteral("20260505"));
    EXPECT_EQ(w.deLastSupplyDate->Date(), EncodeDateParts(2026, 5, 5));
    w.deLastSaleDate->setFocus();
    w.deLastSaleDate->setCursorPosition(0);
    // Both halves hold 5 May here. Only the edited one may change to 6 June; the other was filled
    // and keeps its day.
    QTest::keyClicks(w.deLastSaleDate, QStringLiteral("20260606"));
    EXPECT_EQ(w.deLastSaleDate->Date(), EncodeDateParts(2026, 6, 6));
    EXPECT_EQ(w.deLastSupplyDate->Date(), EncodeDateParts(2026, 5, 5));
}

// F1 opens the browser's own help.
TEST_F(StoreListTest, TheBrowserNamesItsHelp)
{
    // The window is only built and not shown: the help topic has to be known without any data or
    // user action.
    Tstorelist_frm w;
    EXPECT_EQ(w.Topic(), QStringLiteral("html/storelist.html"));
}

// The KSH number has its chooser: the number chosen in the register fills the field and
// its kind the kind box.
TEST_F(StoreListTest, TheKshNumberIsChosenInItsRegister)
{
    Tstorelist_frm w;
    w.show();
    // isVisibleTo asks whether the button would show together with the window, so a button that
    // exists but was hidden fails here and not at the click.
    ASSERT_TRUE(w.ce_kshButton->isVisibleTo(&w));
    OnModal<Tksh_number_frm> numbers([](Tksh_number_frm *k) {
        ASSERT_TRUE(k->LocateBy(QStringLiteral("KSH_ID"), 11));
        // Return on the grid takes the focused row and closes the register, as a user choosing by
        // keyboard would.
        QTest::keyClick(k->tv, Qt::Key_Return);
    });
    QTest::mouseClick(w.ce_kshButton, Qt::LeftButton);
    ASSERT_TRUE(numbers.answered());
    EXPECT_EQ(w.ce_ksh->text(), QStringLiteral("8708"));
    // The kind is compared by its key and not by its text, which depends on the language.
    EXPECT_EQ(w.dbc_kshtype->currentData().toInt(), 1);
}

TEST_F(StoreListTest, PrintDescriptionNamesTheCriteriaInOrder)
{
    Tstorelist_frm w;
    w.show();
    // The name of a loaded criteria set heads the description. It is set directly, so no saved set
    // is needed.
    w.loaded_ssc_name = QStringLiteral("Fékek");
    w.e_artnumber->setText(QStringLiteral("T09"));
    w.ce_artname->setText(QStringLiteral("betét"));
    w.Chk_replacement_too->setChecked(true);
    // With the other owners' box off, the description has to name the remaining one, "Own".
    w.chk_foreign->setChecked(false);
    // A user statistical code typed by hand under its type.
    ASSERT_GT(w.dbc_statcodetype->count(), 1);
    // Entry 0 stands for no type, so the first real one is taken and its text is read from the
    // box, because the types come from the server.
    w.dbc_statcodetype->setCurrentIndex(1);
    const QString type = w.dbc_statcodetype->currentText();
    // Typing a code by hand has its own box, which is ticked before the text is set.
    w.chk_hand_statcode->setChecked(true);
    w.e_statcode->setText(QStringLiteral("T09X"));
    const QString d = w.CriteriaDescription();
    // The parts in the order in which they must appear. The label of the statistical code comes
    // from the language table, with the English text as its default.
    const QStringList parts = {QStringLiteral("Fékek; "),
                               QStringLiteral("Art number: T09; "),
                               QStringLiteral("Name: betét; "),
                               GetLangText(1002009, QStringLiteral("User stat code")).trimmed() +
                                   QStringLiteral(":  ") + type + QStringLiteral(" T09X; "),
                               QStringLiteral("Search by replacement too; "),
                               QStringLiteral("Place data: "),
                               QStringLiteral("Own")};
    int at = 0;
    for (const QString &p : parts) {
        // Each search begins where the last part was found, so a part that stands too early is not
        // found and gives -1. max keeps the old position then, and one missing part does not upset
        // the search for the rest.
        const int found = int(d.indexOf(p, at));
        EXPECT_GE(found, 0) << p.toStdString() << " in " << d.toStdString();
        at = std::max(at, found);
    }
    // Both owners ticked: neither is named.
    w.chk_foreign->setChecked(true);
    // With both owners allowed there is no restriction to report.
    EXPECT_FALSE(w.CriteriaDescription().contains(QStringLiteral("Own")));
}

TEST_F(StoreListTest, EscapeOnTheResultGoesBackAndCloseEnds)
{
    OnModal<Tstorelist_frm> user([](Tstorelist_frm *w) {
        // Goes to the result page without a search, as only the way back by key is tested.
        w->PageControl1->setCurrentWidget(w->ts_data);
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->PageControl1->currentWidget(), w->ts_crit);
        // On the criteria Escape ends the window.
        QTest::keyClick(w, Qt::Key_Escape);
    });
    ShowStoreList(nullptr);
    EXPECT_TRUE(user.answered());
}

TEST_F(StoreListTest, LeavingATypedInvoicePartNumberOpensItsPicker)
{
    serverSql(QStringLiteral("insert into invoice_partnumbers (part_number, description, deleted) values "
                             "('T09-SZ', 'T09 szerviz szám', NULL)"));
    Tstorelist_frm w;
    w.show();
    // The picker has to be expected before the focus event, because it opens while the events are
    // being handled.
    OnModal<Tinvoice_partnumbers_frm> picker([](Tinvoice_partnumbers_frm *p) { p->b_choose->click(); });
    qiro::test::typeText(w.ce_inv_partnumber, QStringLiteral("T09-S"));
    // The edit loses the focus to the locator: the picker opens on the number typed.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // The event is sent by hand because no other window or field takes the focus reliably
    // offscreen. The two calls after it deliver what the field may have posted for later, so the
    // picker has come and gone before the check.
    QCoreApplication::sendEvent(w.ce_inv_partnumber, &out);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(picker.answered());
    // The picker completes the typed beginning to the full number and brings the name along into
    // the field beside it.
    EXPECT_EQ(w.ce_inv_partnumber->text(), QStringLiteral("T09-SZ"));
    EXPECT_EQ(w.e_inv_partname->text(), QStringLiteral("T09 szerviz szám"));
}

TEST_F(StoreListTest, CancelledChooserKeepsItsResult)
{
    OnModal<Tstorelist_frm> user([&](Tstorelist_frm *w) {
        // Without "Ok" the whole-stock box is not offered.
        EXPECT_TRUE(w->BitBtn2->isHidden());
        EXPECT_TRUE(w->chk_full_store->isHidden());
        // Closes the window without a choice, the counterpart of the Ok button BitBtn2.
        w->BitBtn1->click();
    });
    TStoreListChooserArgs args;
    args.ShowOk = false;
    // The arguments start with values a cancelled chooser treats differently: the whole-stock flag
    // has to be taken back, while the list of ids must stay as it came.
    args.ReturnStoreIds = true;
    args.FullStock = true;
    args.Result = {QStringLiteral("keep")};
    EXPECT_FALSE(OpenStoreListChooser(args));
    ASSERT_TRUE(user.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(args.Result, QStringList{QStringLiteral("keep")});
    EXPECT_FALSE(args.FullStock);
}

// The parts of this test: two of them in the own site's main store (one of them used
// up), one in the other site's store, one at a customer.
class StoreListDataTest : public StoreListTest
{
protected:
    void SetUp() override
    {
        StoreListTest::SetUp();
        // The number sought in the tests, T09, is the beginning of all three, and T09-FEK fits the
        // first two only.
        serverSql(QStringLiteral(
            "insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, storeprice) values "
            "(9101, 'T09-FEK-1', 'Teszt fékbetét első', 2, 1, 12000), (9102, 'T09-FEK-2', 'Teszt fékbetét "
            "hátsó', "
            "2, 1, 9000), (9103, 'T09-OLAJ', 'Teszt motorolaj', 1, 2, 2500)"));
        // Rows 9101 and 9103 are the same article in two sites, with 3 and 5 pieces. Row 9102
        // holds 0 pieces, and row 9104 is the oil with 4. The ids of store rows and articles
        // overlap, so a test has to mind which of the two it compares.
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, cus_id, "
                                 "cus_link_id, quantyty, location, "
                                 "site_id, storeprice) values (9101, 9101, 1, 1, null, null, 3, 'T-01', 1, "
                                 "12000), (9102, 9102, 1, 1, "
                                 "null, null, 0, 'T-02', 1, 9000), (9103, 9101, 1, 2, null, null, 5, 'GY-7', "
                                 "2, 12000), (9104, 9103, 1, "
                                 "1, null, null, 4, 'T-03', 1, 2500)"));
    }

    // The values of one column, trimmed and sorted, so the checks do not depend on the row order
    // of the server. A closed result or an unknown field gives an empty list, since the loop does
    // not start without a field.
    static QStringList column(Tstorelist_frm *w, const char *field)
    {
        QStringList out;
        TZRpcClientDBQuery *q = w->q_sum();
        const TField *f = q->Active() ? q->FindField(QLatin1String(field)) : nullptr;
        for (int r = 0; f && r < q->RecordCount(); ++r)
            out << q->ValueAt(r, f).toString().trimmed();
        out.sort();
        return out;
    }
    static void searchNumber(Tstorelist_frm *w, const QString &number)
    {
        // A finished search leaves the window on the result page, so the criteria page is brought
        // back before typing. That way the helper can be called again on the same window.
        w->PageControl1->setCurrentWidget(w->ts_crit);
        w->e_artnumber->setFocus();
        qiro::test::typeText(w->e_artnumber, number);
        QTest::mouseClick(w->Searchbtn, Qt::LeftButton);
    }
};

TEST_F(StoreListDataTest, TheSalesInvoiceChoosesStoreRowsOfItsSite)
{
    QStringList numbers, locations;
    bool okShown = false, selectAllShown = false;
    OnModal<Tstorelist_frm> user([&](Tstorelist_frm *w) {
        okShown = !w->BitBtn2->isHidden();
        selectAllShown = !w->chk_all->isHidden();
        // Written in small letters, while the numbers are stored in capitals: the search must not
        // depend on letter case.
        searchNumber(w, QStringLiteral("t09"));
        numbers = column(w, "ARTNUMBER");
        locations = column(w, "LOCATION");
        // Ticks all listed rows, and Ok then returns their ids.
        QTest::mouseClick(w->chk_all, Qt::LeftButton);
        QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    });
    bool only1 = true;
    // The sales invoice reaches the chooser through this slot and not by a direct call. It is
    // filled by the parts module, so an empty slot means that the module did not connect itself.
    ASSERT_TRUE(TSellItemSources::StoreRows());
    const QStringList ids =
        TSellItemSources::StoreRows()(nullptr, 1, false, QStringLiteral("4\n6\n7"), 0, only1);
    ASSERT_TRUE(user.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(okShown);
    EXPECT_TRUE(selectAllShown);
    // Own site, not empty: the used-up row and the other site's row stay out.
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("T09-FEK-1"), QStringLiteral("T09-OLAJ")}))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(locations, (QStringList{QStringLiteral("T-01"), QStringLiteral("T-03")}));
    // The order of the ids is not part of the promise, so a sorted copy is compared. They are ids
    // of store rows: 9104 is the row of the oil, whose article id is 9103.
    QStringList sorted = ids;
    sorted.sort();
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("9101"), QStringLiteral("9104")}));
    // "Select all items" ticks the whole stock.
    EXPECT_TRUE(only1);
}

// With change parts following their part by themselves, an exchange part is not offered
// on its own; the default store is preset and the place data stay as the caller set them.
TEST_F(StoreListDataTest, TheSalesInvoiceLeavesOutChangePartsAndPresetsItsStore)
{
    // Only the changepart mark of the group makes an article an exchange part, so a group with the
    // mark is needed along with the article and its stock.
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, changepart) values "
                             "(9101, 'T09-CSERE', 'Teszt cseredarabok', 'y')"));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, "
                             "storeprice) values (9105, 'T09-FEK-C', 'Teszt féknyereg csere', 9101, 1, 30000)"));
    // Two pieces in the own site's store 1, so nothing but the exchange rule can keep this part
    // out of the list.
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty, location, "
                             "site_id, storeprice) values (9105, 9105, 1, 1, 2, 'T-05', 1, 30000)"));
    QStringList withChangeParts, withoutChangeParts;
    bool placeDataEnabled = true;
    QStringList stocks;
    OnModal<Tstorelist_frm> user([&](Tstorelist_frm *w) {
        placeDataEnabled = w->gb_place->isEnabled();
        // Read before the search, so it is the store the caller preset and not one the test chose.
        stocks = CheckComboSelectedKeys(w->dbc_stock);
        searchNumber(w, QStringLiteral("t09-fek"));
        withoutChangeParts = column(w, "ARTNUMBER");
        w->BitBtn1->click();
    });
    bool only1 = false;
    // The third argument asks to leave out exchange parts, and the fifth names the store to
    // preset. The window is cancelled, so no ids may come back.
    EXPECT_TRUE(TSellItemSources::StoreRows()(nullptr, 1, true, QStringLiteral("4\n6\n7"), 1, only1).isEmpty());
    ASSERT_TRUE(user.answered()) << dialogs.messages().join(u'|').toStdString();
    // T09-FEK-2 is missing because it has no pieces left, and T09-FEK-C because of the exchange
    // rule.
    EXPECT_EQ(withoutChangeParts, QStringList{QStringLiteral("T09-FEK-1")})
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(placeDataEnabled);
    EXPECT_EQ(stocks, QStringList{QStringLiteral("1")});
    // The counterpart with the same search but without the rule: the exchange part now appears,
    // which proves that its data were in order in the first run.
    OnModal<Tstorelist_frm> second([&](Tstorelist_frm *w) {
        searchNumber(w, QStringLiteral("t09-fek"));
        withChangeParts = column(w, "ARTNUMBER");
        w->BitBtn1->click();
    });
    TSellItemSources::StoreRows()(nullptr, 1, false, QStringLiteral("4\n6\n7"), 0, only1);
    ASSERT_TRUE(second.answered());
    EXPECT_EQ(withChangeParts, (QStringList{QStringLiteral("T09-FEK-1"), QStringLiteral("T09-FEK-C")}));
}

// The main window's part-information key: the typed number on the criteria, the current
// row's number on the result; the brand filter only where the main window offers brands.
TEST_F(StoreListDataTest, PartInformationKeyAndBrandBox)
{
    // The browser takes the key and the brand setting from the main window, so this test needs a
    // session that has one.
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    TMainForm *main = TMainForm::Instance();
    ASSERT_TRUE(main);
    // The menu is built on demand, and the item is not there to be found before.
    main->EnsureMenu();
    QAction *partInfo = main->MenuItem(QStringLiteral("mi_partsearch"));
    ASSERT_TRUE(partInfo);
    // A key of its own, so that no global hot key of the session takes it first.
    partInfo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    QStringList asked;
    // Stands in for the search of the neighbouring module while this object lives: it notes the
    // number asked for and reports the request as handled.
    TSlotOverride infoSlot(TNeighbourServices::PartInfoSearchHook(),
                                 [&asked](const TPartInfoSearchRequest &r) {
                                     asked << r.partNumber;
                                     return true;
                                 });
    // Has to be set before the browser opens, because the browser takes over the setting when it
    // is shown.
    main->e_brand->setVisible(false);
    bool brandHidden = false, labelHidden = false, onResult = false;
    OnModal<Tstorelist_frm> user([&](Tstorelist_frm *w) {
        brandHidden = w->dbc_brands->isHidden();
        labelHidden = w->l_brands->isHidden();
        w->e_artnumber->setFocus();
        qiro::test::typeText(w->e_artnumber, QStringLiteral("T09-OLAJ"));
        // First press, on the criteria page: the number typed there is the one asked for.
        QTest::keyClick(w->e_artnumber, Qt::Key_F9, Qt::ControlModifier);
        w->e_artnumber->clear();
        // Only the beginning of a number this time, so that the second request can be told apart:
        // the full number T09-FEK-1 can come only from the row of the result.
        qiro::test::typeText(w->e_artnumber, QStringLiteral("T09-FEK"));
        QTest::mouseClick(w->Searchbtn, Qt::LeftButton);
        onResult = w->PageControl1->currentWidget() == w->ts_data;
        // After the search the focus lies somewhere on the result page. The key goes to that
        // widget as it would from a keyboard, or to the window when nothing has the focus.
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : static_cast<QWidget *>(w), Qt::Key_F9, Qt::ControlModifier);
        w->BitBtn1->click();
        w->BitBtn1->click();
    });
    ShowStoreList(nullptr);
    ASSERT_TRUE(user.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(brandHidden);
    EXPECT_TRUE(labelHidden);
    EXPECT_TRUE(onResult) << dialogs.messages().join(u'|').toStdString();
    // Two presses gave exactly two requests, in order: the typed number and then the number of the
    // current row.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("T09-OLAJ"), QStringLiteral("T09-FEK-1")}));
}

TEST_F(StoreListDataTest, BrowserSumsQuantityAndValuePerArticle)
{
    Tstorelist_frm w;
    w.show();
    // Neither site nor store is among the fields, so the stock of an article from different places
    // falls into one row.
    w.fields = {qiro::parts::slfArtGroup, slfArticle};
    // fields is set directly, so the list box has to be brought in line with it.
    w.showFields();
    w.chk_value->setChecked(true);
    // Entry 0 leaves the site open; with the own site chosen, the 5 pieces of the other one would
    // be missing.
    w.dbc_site->setCurrentIndex(0);
    searchNumber(&w, QStringLiteral("T09-FEK"));
    ASSERT_TRUE(w.q_sum()->Active()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w.PageControl1->currentWidget(), w.ts_data);
    // Both sites' stock of the first part in one row; the used-up part is left out.
    EXPECT_EQ(column(&w, "ARTNUMBER"), QStringList{QStringLiteral("T09-FEK-1")});
    // 3 pieces in one site and 5 in the other make 8, and 8 * 12000 = 96000 is the value below.
    EXPECT_EQ(column(&w, "QUANTITY"), QStringList{QStringLiteral("8")});
    EXPECT_EQ(column(&w, "VALUE"), QStringList{QStringLiteral("96000")});
    // The sum in the footer is a property of the column, so it is checked there and not by adding
    // up the rows.
    TZcxGridDBColumn *value = w.dbgrid3->ColumnByFieldName(QStringLiteral("VALUE"));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->FooterKind, qiro::grid::skSum);
    EXPECT_TRUE(w.b_print->isEnabled());
}

TEST_F(StoreListDataTest, TheSearchRunsUnderTheWaitWindowAndClosesIt)
{
    Tstorelist_frm w;
    w.show();
    QStringList shown;
    {
        // The watch lives in a block of its own around the search, so it notes the windows of the
        // search and nothing from the set-up or the checks.
        vhcsalestest::TWaitWindowWatch watch;
        searchNumber(&w, QStringLiteral("T09-OLAJ"));
        shown = watch.texts;
        // Asked while the watch still runs: once the search has returned, no wait window may
        // remain.
        EXPECT_FALSE(vhcsalestest::TWaitWindowWatch::anyLeftOpen());
    }
    ASSERT_TRUE(w.q_sum()->Active()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(column(&w, "ARTNUMBER"), QStringList{QStringLiteral("T09-OLAJ")});
    // Exactly one, so the search neither runs without a notice nor opens a second window for the
    // same wait.
    EXPECT_EQ(shown.filter(QStringLiteral("Keresés...")).size(), 1) << shown.join(u'|').toStdString();
}

TEST_F(StoreListDataTest, ExportToAServerFileFillsNoGrid)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Tstorelist_frm w;
    w.show();
    // A file name among the criteria turns the search into an export, so the same refresh that
    // would fill the grid writes a file instead.
    w.deExportFileDir->setText(folder.path());
    // A name with a path is written under its plain name, into the chosen folder only.
    w.e_export_filename->setText(QStringLiteral("../t09keszlet.csv"));
    w.e_artnumber->setText(QStringLiteral("T09"));
    ASSERT_TRUE(w.refresh()) << dialogs.messages().join(u'|').toStdString();
    // The rows go to the file only. A large stock would otherwise be loaded into the grid as well.
    EXPECT_EQ(w.dbgrid3->RowCount(), 0);
    QFile file(folder.filePath(QStringLiteral("t09keszlet.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << dialogs.messages().join(u'|').toStdString();
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("T09-FEK-1"))) << text.toStdString();
    // The counterpart to the check above: nothing was written one folder higher, where the typed
    // name pointed.
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).absoluteFilePath(QStringLiteral("../t09keszlet.csv"))));
}

TEST_F(StoreListDataTest, StoremoveOpensTheMovementsOfTheRowsPlace)
{
    TArticleStoreMovesRequest seen;
    bool opened = false;
    // Takes the place of the movements window and notes what it would have been asked. The request
    // is copied, because the reference is only good during the call.
    TSlotOverride moves(TPartsServices::ShowArticleStoreMovesSlot(), [&](TArticleStoreMovesRequest &request) {
        seen = request;
        opened = true;
        return true;
    });
    Tstorelist_frm w;
    w.show();
    // The place has to be among the fields, otherwise a row would stand for several stores and
    // there would be no single one to open.
    w.fields = {slfArticle, slfPlace};
    w.dbc_site->setCurrentIndex(0);
    // The oil lies in one store only, so the result is one row and there is no doubt which is the
    // current one.
    w.e_artnumber->setText(QStringLiteral("T09-OLAJ"));
    w.SearchbtnClick();
    ASSERT_TRUE(w.q_sum()->Active()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_FALSE(w.btn_storemove->isHidden());
    QTest::mouseClick(w.btn_storemove, Qt::LeftButton);
    ASSERT_TRUE(opened);
    // The request is made from the row: its article, its store and its number, and the kind of
    // place as text.
    EXPECT_EQ(seen.articleId, 9103);
    EXPECT_EQ(seen.stockId, 1);
    EXPECT_EQ(seen.partNumber, QStringLiteral("T09-OLAJ"));
    EXPECT_EQ(seen.placeTypes, QStringLiteral("store"));
    EXPECT_EQ(seen.fieldList, (QList<int>{17, 16, 18, 2, 4, 0}));
}

TEST_F(StoreListDataTest, DeadStockStatusForTheChosenArticles)
{
    int askedType = 0;
    // Stands in for the code chooser: it notes which type was offered and answers with code 9002,
    // as if the user had picked it.
    TSlotOverride chooser(TPartsServices::ChooseUserStatcodeSlot(), [&](TUserStatcodeChoice &choice) {
        askedType = choice.codeTypeId;
        return 9002;
    });
    Tstorelist_frm w;
    w.show();
    w.fields = {slfArticle};
    w.dbc_site->setCurrentIndex(0);
    searchNumber(&w, QStringLiteral("T09"));
    ASSERT_TRUE(w.q_sum()->Active()) << dialogs.messages().join(u'|').toStdString();
    // Three articles match the number, but the second has no stock, which leaves 9101 and 9103.
    ASSERT_EQ(w.q_sum()->RecordCount(), 2);
    // The button acts on ticked rows, so the rows are ticked before it is checked and pressed.
    QTest::mouseClick(w.chk_all, Qt::LeftButton);
    ASSERT_TRUE(w.b_set_statcode->isEnabled());
    QTest::mouseClick(w.b_set_statcode, Qt::LeftButton);
    // The dead-stock type's codes are offered; the chosen code reaches every chosen article.
    EXPECT_EQ(askedType, 9001);
    // All three articles are asked for, so the missing 9102 shows that an article not on the list
    // was left alone. The inner query sorts the ids to make the joined text predictable.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select group_concat(art_id, ',') from (select art_id from article_statcode "
                  "where statcode_id = 9002 and art_id in (9101, 9102, 9103) order by art_id)")),
              QStringLiteral("9101,9103"));
    // The ticks are taken back after the change, so a second press does not set a code for the
    // same rows by accident.
    EXPECT_TRUE(w.dbgrid3->SelectedRows().isEmpty());
}

TEST_F(StoreListDataTest, OtherDealersDeadStockOnlyOrToo)
{
    Tstorelist_frm w;
    w.show();
    w.fields = {slfArticle, slfPlace};
    w.dbc_site->setCurrentIndex(0);
    w.e_artnumber->setText(QStringLiteral("1K0615301AA"));
    // Sums up a result by the origin of its rows: h is 1 for an offer of another dealer, whose
    // name stands in the place column, and other rows count as "own". The fields are looked up in
    // each call, because refresh opens the result anew.
    const auto kinds = [&w] {
        QStringList out;
        const TField *h = w.q_sum()->FindField(QStringLiteral("h"));
        const TField *place = w.q_sum()->FindField(QStringLiteral("PLACENAME"));
        for (int r = 0; h && place && r < w.q_sum()->RecordCount(); ++r)
            if (w.q_sum()->ValueAt(r, h).toInt() == 1)
                out << w.q_sum()->ValueAt(r, place).toString();
            else
                out << QStringLiteral("own");
        out.removeDuplicates();
        out.sort();
        return out;
    };
    // One entry for each of the three modes: own stock only, offers only, and both together. The
    // lists are written in sorted order, as kinds returns them.
    struct Case
    {
        QRadioButton *mode;
        QStringList expected;
    } cases[] = {
        {w.chk_not_hospice, {QStringLiteral("own")}},
        {w.chk_only_hospice, {QStringLiteral("Duna Autóház Kft. Szeged")}},
        {w.chk_hospice, {QStringLiteral("Duna Autóház Kft. Szeged"), QStringLiteral("own")}},
    };
    for (const Case &k : cases) {
        // The three are radio buttons, so ticking one releases the last and nothing has to be
        // reset between the rounds.
        k.mode->setChecked(true);
        ASSERT_TRUE(w.refresh()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(kinds(), k.expected) << k.mode->objectName().toStdString();
    }
}

TEST_F(StoreListDataTest, DeadStockExchangeInstallationListsOnlyOffers)
{
    // The kind of installation is a system parameter that decides which filters the window offers,
    // so it is changed before the window is built.
    serverSql(QStringLiteral("update system_params set str_value = 'HOSPICE' where code = 'SYSTEM_TYPE'"));
    // Reads the parameter with its last flag set, which makes sure the client sees the new value;
    // a value cached at login would still build the usual window.
    ASSERT_EQ(dm->GetSysParamStr(QStringLiteral("SYSTEM_TYPE"), 0, 0, true), QStringLiteral("HOSPICE"));
    Tstorelist_frm w;
    w.show();
    // The place, store-type and minimum/maximum filters are not offered.
    EXPECT_TRUE(w.gb_storetype->isHidden());
    EXPECT_TRUE(w.gb_placetype->isHidden());
    EXPECT_TRUE(w.gb_minmax->isHidden());
    // Nor the further article filters, and the hidden place fields take their labels along.
    for (QWidget *hidden : std::initializer_list<QWidget *>{w.dbc_artgroup, w.dbc_statcodetype, w.dbc_margin,
                                                            w.dcb_booking_group, w.Chk_replacement_too,
                                                            w.chk_permanent})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    for (const char *name : {"l_stock", "l_worker", "l_locator", "l_closedate"}) {
        QLabel *l = w.findChild<QLabel *>(QLatin1String(name));
        ASSERT_TRUE(l) << name;
        EXPECT_TRUE(l->isHidden()) << name;
    }
    QStringList shownFilterLabels;
    // Collects the texts of labels left behind, so a failure names the filter whose label still
    // stands there.
    for (QLabel *l : w.findChildren<QLabel *>())
        if (l->objectName().startsWith(QLatin1String("l_artfilter")) && !l->isHidden())
            shownFilterLabels << l->text();
    EXPECT_TRUE(shownFilterLabels.isEmpty()) << shownFilterLabels.join(u'|').toStdString();
    EXPECT_FALSE(w.chk_deprecated_hospice->isHidden());
    EXPECT_TRUE(w.chk_only_hospice->isChecked());
    w.fields = {slfArticle, slfPlace};
    ASSERT_TRUE(w.refresh()) << dialogs.messages().join(u'|').toStdString();
    const TField *h = w.q_sum()->FindField(QStringLiteral("h"));
    ASSERT_TRUE(h);
    // Without a row the loop below would check nothing and the test would pass on an empty result.
    ASSERT_GT(w.q_sum()->RecordCount(), 0);
    for (int r = 0; r < w.q_sum()->RecordCount(); ++r)
        EXPECT_EQ(w.q_sum()->ValueAt(r, h).toInt(), 1);
}

// Runs each output field alone and then each special sum or filter against the server. The queries
// are put together from parts, so a field with a faulty part shows up only when its query really
// runs; the contents are not compared here.
TEST_F(StoreListDataTest, EveryFieldAndSumRunsOnTheServer)
{
    serverSql(QStringLiteral("insert into store_close_head (store_close_id, close_date) values (9011, "
                             "'2026-06-30 00:00:00')"));
    Tstorelist_frm w;
    w.show();
    // A key that is not in the list gives -1, which max turns into entry 0. The types are set
    // because the statistical code fields take the type from these boxes.
    w.dbc_statcodetype->setCurrentIndex(std::max(0, w.dbc_statcodetype->findData(9002)));
    w.dbc_statcodetype_2->setCurrentIndex(std::max(0, w.dbc_statcodetype_2->findData(9001)));
    struct Case
    {
        const char *name;
        std::function<void(Tstorelist_frm &)> set;
    };
    const QList<Case> cases = {
        {"free stock per article",
         [](Tstorelist_frm &f) {
             // Free stock and quantity are different sums, so the second is switched off to run
             // the first by itself.
             f.chk_freestore->setChecked(true);
             f.chk_quantity->setChecked(false);
         }},
        {"allocated and sale value",
         [](Tstorelist_frm &f) {
             f.chk_reserved->setChecked(true);
             f.chk_sellvalue->setChecked(true);
         }},
        {"under minimum",
         [](Tstorelist_frm &f) {
             f.chk_freestore->setChecked(true);
             f.chk_quantity->setChecked(false);
             f.chk_under_min->setChecked(true);
         }},
        {"other dealers' dead stock too", [](Tstorelist_frm &f) { f.chk_hospice->setChecked(true); }},
        {"only other dealers' dead stock", [](Tstorelist_frm &f) { f.chk_only_hospice->setChecked(true); }},
        {"dead stock: no sale since a date",
         [](Tstorelist_frm &f) {
             // setChecked does not send clicked, so the handler of the box is called directly. The
             // date comes after it, because the handler may fill in one of its own.
             f.cbLastSale->setChecked(true);
             f.cbLastClick(f.cbLastSale);
             f.deLastSaleDate->SetDate(qiro::ToDateTime(QDate(2026, 1, 1)));
             f.fields << qiro::parts::slfLastSale << qiro::parts::slfLastSupply;
         }},
        {"a closing",
         [](Tstorelist_frm &f) { f.dbc_closedate->setCurrentIndex(f.dbc_closedate->findData(9011)); }},
    };
    // Goes by number up to slfCount, so a field added to the list later is covered without a
    // change here.
    for (int entry = 0; entry < qiro::parts::slfCount; ++entry) {
        w.fields = {entry};
        w.chk_quantity->setChecked(true);
        // Marks the end of the earlier messages, so a failing entry reports only its own.
        const int before = int(dialogs.messages().size());
        EXPECT_TRUE(w.refresh()) << "entry " << entry;
        EXPECT_TRUE(w.q_sum()->Active())
            << "entry " << entry << ": " << dialogs.messages().mid(before).join(u'|').toStdString();
    }
    for (const Case &k : cases) {
        // The same window serves all cases, so what the last one ticked has to be cleared first.
        // The field list is set after the clearing and before the case, because one case appends
        // to it.
        w.b_delete_critClick();
        // Clearing keeps the free stock; each case starts from the quantity alone.
        w.chk_freestore->setChecked(false);
        w.chk_sellvalue->setChecked(false);
        w.chk_not_hospice->setChecked(true);
        w.fields = {slfArticle, slfUnit, slfPlace, slfLocator, qiro::parts::slfSellPrice};
        // Last of the preparations: the case has to win over the common starting values.
        k.set(w);
        const int before = int(dialogs.messages().size());
        EXPECT_TRUE(w.refresh()) << k.name;
        EXPECT_TRUE(w.q_sum()->Active())
            << k.name << ": " << dialogs.messages().mid(before).join(u'|').toStdString();
    }
}

TEST_F(StoreListTest, ClosingStockChangesOfAClosingOrOneArticle)
{
    // Two changes of the same closing for different articles, so the filter by article can be told
    // from the one by closing.
    serverSql(QStringLiteral(
        "insert into storeclose_history (storeclose_history_id, store_close_id, art_id, ch_date, "
        "old_price, new_price, old_q, new_q, memo, valid) values (9011, 9012, 1, "
        "'2026-07-02 09:00:00', 100, 120, 5, 4, 'Javítás', 'y'), (9012, 9012, 2, "
        "'2026-07-03 09:00:00', 50, 50, 2, 3, 'Leltár', 'y')"));
    // Article 0 means no restriction: both rows come and the article number is shown. For article
    // 2 one row comes and the column is hidden, since it would repeat the same number.
    for (const int article : {0, 2}) {
        Tsore_close_history_frm w;
        w.read(9012, article);
        ASSERT_TRUE(w.q_history()->Active()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(w.q_history()->RecordCount(), article ? 1 : 2);
        EXPECT_EQ(w.tv->ColumnByFieldName(QStringLiteral("art_number"))->Visible(), article == 0);
        if (article) {
            const TField *memo = w.q_history()->FindField(QStringLiteral("memo"));
            ASSERT_TRUE(memo);
            EXPECT_EQ(w.q_history()->ValueAt(0, memo).toString(), QStringLiteral("Leltár"));
        }
    }
}

TEST_F(StoreListTest, OldStockValueChangesByArticleNumberAndDate)
{
    serverSql(QStringLiteral(
        "insert into store_close_head (store_close_id, close_date) values (9013, '2026-05-31 00:00:00')"));
    // One change on the 10th and one on the 20th of June, for two articles. The first is found by
    // article number, the second by date.
    serverSql(QStringLiteral(
        "insert into storeclose_history (storeclose_history_id, store_close_id, art_id, ch_date, "
        "old_price, new_price, old_q, new_q, memo, valid) values (9013, 9013, 3, "
        "'2026-06-10 09:00:00', 100, 120, 5, 4, null, 'y'), (9014, 9013, 2, "
        "'2026-06-20 09:00:00', 50, 55, 2, 2, null, 'y')"));
    Told_store_changes_frm w;
    w.e_artnumber->setText(QStringLiteral("G0521"));
    ASSERT_TRUE(w.b_searchClick()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(w.q_result()->RecordCount(), 1);
    // With the result for these criteria on screen the search button is closed; it opens again
    // once a criterion changes.
    EXPECT_FALSE(w.b_search->isEnabled());
    // A change of the filter closes the result; the date's end day counts whole.
    w.e_artnumber->clear();
    // A result that no longer fits the criteria above it is closed at once and not left standing
    // until the next search.
    EXPECT_FALSE(w.q_result()->Active());
    EXPECT_TRUE(w.b_search->isEnabled());
    // Start and end are the same day, while the change was made at 09:00. Were the end taken as
    // midnight, nothing would be found.
    w.de_from->SetDate(qiro::ToDateTime(QDate(2026, 6, 20)));
    w.de_to->SetDate(qiro::ToDateTime(QDate(2026, 6, 20)));
    ASSERT_TRUE(w.b_searchClick());
    ASSERT_EQ(w.q_result()->RecordCount(), 1);
    EXPECT_EQ(w.q_result()->ValueAt(0, w.q_result()->FieldByName(QStringLiteral("art_id"))).toInt(), 2);
}

TEST_F(StoreListTest, MenuAndOtherAreasOpenThePartsWindows)
{
    {
        // Each window has a block of its own, so its handler is gone before the next one is
        // opened.
        OnModal<Tstorelist_frm> browser([](Tstorelist_frm *w) { w->BitBtn1->click(); });
        EXPECT_TRUE(
            TModuleOpeners::Call(nullptr, QStringLiteral("Tstorelist_frm"), {}, QStringLiteral("parts")));
        EXPECT_TRUE(browser.answered());
    }
    {
        // The menu reaches the windows by name and area, so a name that was not registered makes
        // the call fail and not the build.
        OnModal<Tvmod_search_frm> search([](Tvmod_search_frm *w) { w->reject(); });
        EXPECT_TRUE(
            TModuleOpeners::Call(nullptr, QStringLiteral("Tvmod_search_frm"), {}, QStringLiteral("parts")));
        EXPECT_TRUE(search.answered());
    }
    {
        // The partner history and the repair order's parts list name the voucher by id.
        OnModal<Tview_voucher_frm> viewer([](Tview_voucher_frm *w) { w->reject(); });
        // This one is asked for in the "stock" area, not in "parts" as the two above, and takes
        // the id of the voucher as its argument.
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("ViewMoveVoucher"), {9101},
                                         QStringLiteral("stock")));
        EXPECT_TRUE(viewer.answered());
        // An id of 0 names no voucher: the call reports failure and opens nothing, so no handler
        // is needed.
        EXPECT_FALSE(
            TModuleOpeners::Call(nullptr, QStringLiteral("ViewMoveVoucher"), {0}, QStringLiteral("stock")));
    }
}

TEST_F(StoreListTest, SavedCriteriaComeBackAsTheUsersDefaultSet)
{
    {
        // The first window lives in a block and is gone before the second opens, so what comes
        // back can only come from the saved set.
        Tstorelist_frm w;
        w.show();
        qiro::test::typeText(w.e_artnumber, QStringLiteral("T09"));
        QTest::mouseClick(w.Chk_replacement_too, Qt::LeftButton);
        w.chk_value->setChecked(false);
        w.chk_reserved->setChecked(true);
        // Only the date is set and its box is left alone; the box has to follow from the date when
        // the set is loaded.
        w.deLastSaleDate->SetDate(qiro::ToDateTime(QDate(2026, 1, 31)));
        w.fields = {qiro::parts::slfArtGroup, slfArticle, slfUnit};
        w.showFields();
        // The form that asks for the name is modal, so its handler has to stand before the save is
        // started.
        OnModal<Tssc_saveform> save([](Tssc_saveform *f) {
            qiro::test::typeText(f->e_sscname, QStringLiteral("T09 fékek"));
            // As the user's default, the set is applied when the browser is opened, without being
            // chosen.
            f->chk_default_user->setChecked(true);
            f->ZButton1Click();
        });
        w.b_sscsaveClick();
        ASSERT_TRUE(save.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    // Shown from the menu, the browser applies the user's default set; nothing is searched.
    QString number, name;
    bool replacement = false, reserved = true, value = true, lastSale = false;
    QDate saleDate;
    QStringList shown;
    bool searched = true;
    OnModal<Tstorelist_frm> browser([&](Tstorelist_frm *w) {
        // All values are copied while the window is open, because it no longer exists once
        // ShowStoreList has returned.
        number = w->e_artnumber->text();
        name = w->loaded_ssc_name;
        replacement = w->Chk_replacement_too->isChecked();
        reserved = w->chk_reserved->isChecked();
        value = w->chk_value->isChecked();
        // A set with a last-sale date comes back with its box ticked.
        lastSale = w->cbLastSale->isChecked();
        saleDate = qiro::ToQDate(w->deLastSaleDate->Date());
        shown = listed(w);
        searched = w->q_sum()->Active();
        w->BitBtn1->click();
    });
    ShowStoreList(nullptr);
    ASSERT_TRUE(browser.answered());
    EXPECT_EQ(number, QStringLiteral("T09"));
    EXPECT_EQ(name, QStringLiteral("T09 fékek"));
    EXPECT_TRUE(replacement);
    EXPECT_TRUE(reserved);
    EXPECT_FALSE(value);
    EXPECT_TRUE(lastSale);
    EXPECT_EQ(saleDate, QDate(2026, 1, 31));
    EXPECT_EQ(shown.size(), 3);
    // Applying a set fills the criteria only. The search is left to the user, so opening the
    // browser does not run a query over the whole stock.
    EXPECT_FALSE(searched);
}

// Clearing the criteria after another set was loaded goes back to the default set, under
// the default set's name (which heads the print description), not the other set's.
TEST_F(StoreListTest, ClearingAfterAnotherSetGoesBackToTheDefaultSetAndItsName)
{
    {
        Tstorelist_frm w;
        w.show();
        // Saves the current criteria under a name, as the default or not. It is called twice on
        // one window, so the second set differs from the first in its number.
        const auto save = [&](const QString &number, const QString &name, bool asDefault) {
            w.e_artnumber->setText(number);
            OnModal<Tssc_saveform> form([&](Tssc_saveform *f) {
                qiro::test::typeText(f->e_sscname, name);
                f->chk_default_user->setChecked(asDefault);
                f->ZButton1Click();
            });
            w.b_sscsaveClick();
            ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        };
        save(QStringLiteral("T09"), QStringLiteral("T09 alap"), true);
        save(QStringLiteral("T10"), QStringLiteral("T10 másik"), false);
    }
    QString loadedNumber, loadedName, clearedNumber, clearedName, clearedHead;
    OnModal<Tstorelist_frm> browser([&](Tstorelist_frm *w) {
        OnModal<Tsscload_frm> load([](Tsscload_frm *l) {
            // Looks for the set by its name in the first column and not by a fixed row, so the
            // order of the list does not matter.
            for (int r = 0; r < l->tv->RowCount(); ++r)
                if (l->tv->CellText(r, 0) == QStringLiteral("T10 másik"))
                    l->tv->SetFocusedRowIndex(r);
            QTest::mouseClick(l->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_sscload, Qt::LeftButton);
        EXPECT_TRUE(load.answered());
        loadedNumber = w->e_artnumber->text();
        loadedName = w->loaded_ssc_name;
        // Clearing does not leave the criteria empty when the user has a default set: that set is
        // applied again.
        QTest::mouseClick(w->b_delete_crit, Qt::LeftButton);
        clearedNumber = w->e_artnumber->text();
        clearedName = w->loaded_ssc_name;
        // The description is read after the clearing, because its head is taken from the name of
        // the set and would show a name left behind.
        clearedHead = w->CriteriaDescription();
        w->BitBtn1->click();
    });
    ShowStoreList(nullptr);
    ASSERT_TRUE(browser.answered());
    EXPECT_EQ(loadedNumber, QStringLiteral("T10"));
    EXPECT_EQ(loadedName, QStringLiteral("T10 másik"));
    EXPECT_EQ(clearedNumber, QStringLiteral("T09"));
    EXPECT_EQ(clearedName, QStringLiteral("T09 alap"));
    EXPECT_TRUE(clearedHead.startsWith(QStringLiteral("T09 alap; "))) << clearedHead.toStdString();
}

TEST_F(StoreListTest, MovementValueChangesByTypeAndVoucher)
{
    serverSql(QStringLiteral(
        "insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial) values "
        "(9971, 'BEV', 2026, 931), (9972, 'SZL', 2026, 932)"));
    // Movement 9971 is of type 2 and belongs to the BEV voucher, 9972 is of type 1 and belongs to
    // SZL. Each of the two searches below has to find one and leave out the other.
    serverSql(QStringLiteral(
        "insert into storemove (storemove_id, voucher_id, art_id, quantity, movetype_id, "
        "move_date) values (9971, 9971, 1, 2, 2, '2026-04-01 10:00:00'), (9972, 9972, 1, 1, 1, "
        "'2026-04-02 10:00:00')"));
    serverSql(QStringLiteral(
        "insert into storemove_history (storemove_history_id, storemove_id, ch_date, old_price, "
        "new_price, old_closed_flag, new_closed_flag) values (9971, 9971, '2026-04-10 08:00:00', "
        "100, 110, null, 'y'), (9972, 9972, '2026-04-11 08:00:00', 100, 105, null, null)"));
    Tstoremov_ch_frm w;
    // Every run of digits is a type; exactly one ticked lists only its movements.
    w.SetMoveTypes(QStringLiteral("(2)"));
    ASSERT_TRUE(w.b_searchClick()) << dialogs.messages().join(u'|').toStdString();
    // Reads the voucher numbers of the current result. It is called after each search and looks
    // the field up again, because a search opens the result anew.
    const auto numbers = [&w] {
        QStringList out;
        const TField *f = w.q_result()->FindField(QStringLiteral("vnumber"));
        for (int r = 0; f && r < w.q_result()->RecordCount(); ++r)
            out << w.q_result()->ValueAt(r, f).toString();
        return out;
    };
    ASSERT_EQ(numbers().size(), 1);
    EXPECT_TRUE(numbers().first().contains(QStringLiteral("BEV"))) << numbers().first().toStdString();
    // A from number alone searches its own prefix, year and serial from there on.
    qiro::CheckComboOf(w.dbc_movetype).ClearChecked();
    // One text holds all three parts: the prefix SZL, the year 2026 and the serial 932.
    qiro::test::typeText(w.e_from_number, QStringLiteral("SZL-2026/932"));
    ASSERT_TRUE(w.b_searchClick()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(numbers().size(), 1) << numbers().join(u'|').toStdString();
}

TEST_F(StoreListTest, ModifyingVouchersOfOneVoucherAndTheTypingRule)
{
    // The window looks at the last 30 days, so the dates are counted from today's clock: 5 days
    // ago lies inside and 60 days ago outside, on whatever day the test runs.
    const QString recent = qiro::ClockToday().addDays(-5).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    const QString old = qiro::ClockToday().addDays(-60).toString(QStringLiteral("yyyy-MM-dd 00:00:00"));
    // Only 9981 meets all conditions. Each of the others fails in one: 9982 is not certified, 9983
    // is too old, and 9984 names another voucher in its memo. The memo is what ties a modifying
    // voucher to the one it modifies.
    serverSql(QStringLiteral(
                  "insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, movetype, "
                  "voucher_date, certified, memo) values "
                  "(9981, 'BEV', 2026, 981, 2, '%1', 'y', 'BEV-2026/000931 ár javítása'), "
                  "(9982, 'BEV', 2026, 982, 2, '%1', null, 'BEV-2026/000931 nem javító'), "
                  "(9983, 'BEV', 2026, 983, 2, '%2', 'y', 'BEV-2026/000931 régi javítás'), "
                  "(9984, 'BEV', 2026, 984, 2, '%1', 'y', 'BEV-2026/000777 más')")
                  .arg(recent, old));
    QStringList ids;
    bool dateCleared = false;
    QString toNumber;
    OnModal<Tvmod_search_frm> user([&](Tvmod_search_frm *w) {
        // The window searches by itself when opened for a voucher, so the result is read first,
        // before typing changes the criteria.
        const TField *id =
            w->q_result()->Active() ? w->q_result()->FindField(QStringLiteral("voucher_id")) : nullptr;
        for (int r = 0; id && r < w->q_result()->RecordCount(); ++r)
            ids << w->q_result()->ValueAt(r, id).toString();
        // Typing a from number carries the to number and clears the dates.
        w->e_from_number->setFocus();
        qiro::test::typeText(w->e_from_number, QStringLiteral("BEV"));
        toNumber = w->e_to_number->text();
        // Both dates have to be empty: a search by number must not be narrowed by the 30 days
        // preset at opening.
        dateCleared = w->de_from->Date() == NoDate && w->de_to->Date() == NoDate;
        w->reject();
    });
    ShowModifyingVouchers(QStringLiteral("BEV-2026/000931"));
    ASSERT_TRUE(user.answered());
    // Certified, of that voucher, within the last 30 days.
    EXPECT_EQ(ids, QStringList{QStringLiteral("9981")}) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(toNumber, QStringLiteral("BEV"));
    EXPECT_TRUE(dateCleared);
}

TEST_F(StoreListTest, BarcodeLabelRowsFromTheServer)
{
    // Calls the server method directly, without the print window, and returns the article numbers
    // of its rows in the order received. An error of the server leaves the lambda as an exception,
    // which the last check needs.
    const auto labels = [this](const QVariantMap &args) {
        QVariant request;
        JsonNewObject(request);
        for (auto it = args.cbegin(); it != args.cend(); ++it)
            JsonPut(request, it.key(), it.value());
        const QVariant reply =
            dm->GetAppSession()->Call(QStringLiteral("stock.create_print_article_barcode_list"), {request});
        TZRpcClientDBDataset rows;
        // The reply holds the rows under "labels"; they are loaded into a client data set to be
        // read by field name.
        rows.LoadJsonResult(JsonReadVar(reply, QStringLiteral("labels")));
        QStringList out;
        const TField *number = rows.FindField(QStringLiteral("art_number"));
        for (int r = 0; number && r < rows.RecordCount(); ++r)
            out << rows.ValueAt(r, number).toString();
        return out;
    };
    // One label per piece, in the order of the list; a missing quantity is one.
    EXPECT_EQ(labels({{QStringLiteral("artlist"), QStringLiteral("2,1")},
                      {QStringLiteral("quantitylist"), QStringLiteral("2")}}),
              (QStringList{QStringLiteral("03L115562"), QStringLiteral("03L115562"),
                           QStringLiteral("1K0615301AA")}));
    // A list that is not of numbers is refused, never spliced.
    EXPECT_THROW(labels({{QStringLiteral("artlist"), QStringLiteral("1) or (1=1")}}), std::exception);
}

TEST_F(StoreListTest, LabelsNeedRowsPerPage)
{
    // The number of label rows on a page comes from a system parameter. With 0 no page can be laid
    // out, so printing has to stop before it starts.
    serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'barcodelist_rowno'"));
    // Reads the changed value with the last flag set, so that the print call does not work with
    // the one known from before.
    ASSERT_EQ(dm->GetSysParamInt(QStringLiteral("barcodelist_rowno"), 0, 0, true), 0);
    const int before = int(dialogs.messages().size());
    const QStringList ids{QStringLiteral("1")};
    EXPECT_FALSE(PrintArticleBarcodeLabels(nullptr, &ids, nullptr, nullptr, 0, false));
    // The message has to name the parameter, so the user can tell which setting is missing.
    EXPECT_EQ(dialogs.messages().mid(before).filter(QStringLiteral("barcodelist_rowno")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
}

// Labels assigned on this computer to a printer of its list print there at once, also on
// the first printer of the list; the print window does not open and no other queue gets
// them.
TEST_F(StoreListTest, LabelsPrintAtOnceOnTheAssignedPrinterAlsoTheFirstOfTheList)
{
    qiro::test::TestCups cups;
    // The test needs a working print system on the machine; without one it is skipped and not
    // counted as failed.
    if (!cups.Ok())
        GTEST_SKIP() << "no CUPS scheduler: " << cups.Reason().toStdString();
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Qiro_PDF"), true)) << cups.Reason().toStdString();
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("Cimke"))) << cups.Reason().toStdString();
    // Set returns the backend that was active, which is kept to be put back at the end. With null
    // the program uses its real one, which sees the two queues just made.
    TPrinterBackend *previous = TPrinterBackend::Set(nullptr);
    RegisterDocumentsModule();
    // Printer list, backend and assignments outlast the test, so the guard puts them back also
    // when an ASSERT leaves early.
    const auto restore = qScopeGuard([&] {
        qiro::SetPrinterListProvider({});
        TPrinterBackend::Set(previous);
        serverSql(QStringLiteral("delete from printer_assignment where doc_kind_id = 16"));
    });
    const QStringList printers = TPrinterBackend::Current().Printers();
    // Exactly two are needed: the loop finds the other queue as 1 - at.
    ASSERT_EQ(printers.size(), 2) << printers.join(u'|').toStdString();
    const QStringList ids{QStringLiteral("1")};
    // Both positions are tried, because the printer at index 0 is the one that could be mistaken
    // for no assignment.
    for (qsizetype at = 0; at < printers.size(); ++at) {
        const QString queue = printers.at(at);
        SCOPED_TRACE(queue.toStdString());
        // Removes the assignment of the last round, so only one printer is assigned at a time.
        serverSql(QStringLiteral("delete from printer_assignment where doc_kind_id = 16"));
        // The assignment is tied to the name of this computer, so the row has to carry the same
        // name the program asks for when it prints.
        serverSql(QStringLiteral("insert into printer_assignment values ('%1', null, 16, null, '%2')")
                      .arg(GetWindowsComputerName(), queue));
        const QString other = printers.at(1 - at);
        // Jobs of earlier rounds stay in the queues, so the numbers before printing are kept and
        // only the difference counts.
        const int before = int(cups.Jobs(queue).size()), beforeOther = int(cups.Jobs(other).size());
        // Present only to notice the print window: if it opened, it would be cancelled here and
        // the check below would fail, where otherwise the test would hang.
        qiro::test::OnModal<Tfrm_choose_printer> window([](Tfrm_choose_printer *d) { d->reject(); }, 3000);
        EXPECT_TRUE(PrintArticleBarcodeLabels(nullptr, &ids, nullptr, nullptr, 0, false))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_FALSE(window.answered()) << "the print window opened";
        // The print system takes the job on its own time, so the test waits for it before looking
        // at the file or at the other queue.
        ASSERT_TRUE(cups.WaitForJobs(queue, before + 1));
        EXPECT_TRUE(qiro::test::PdfText(cups.Jobs(queue).last().file).contains(QStringLiteral("1K0615301AA")))
            << qiro::test::PdfText(cups.Jobs(queue).last().file).toStdString();
        EXPECT_EQ(cups.Jobs(queue).last().title, QStringLiteral("Vonalkód lista")) << "the job is named as the list";
        EXPECT_EQ(int(cups.Jobs(other).size()), beforeOther);
    }
}

TEST_F(StoreListTest, StockOfOneArticleRunsToThePendingMove)
{
    // An article of its own without a store row or a closing, so the running stock is made up of
    // the movements below and nothing else.
    serverSql(
        QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) values "
                       "(9201, 'T09-NEG', 'Teszt negatív', 2, 1)"));
    serverSql(QStringLiteral(
        "insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial) values "
        "(9201, 'BEV', 2026, 901), (9202, 'SZL', 2026, 902)"));
    // The sale was recorded earlier on the same day than the receipt; the day counts, so
    // the receipt comes first.
    serverSql(QStringLiteral(
        "insert into storemove (storemove_id, voucher_id, art_id, quantity, movetype_id, move_date, "
        "record_create_date, from_site, from_storetype_id, to_site, to_storetype_id) values "
        "(9201, 9201, 9201, 2, 2, '2026-03-01 10:00:00', '2026-03-01 10:00:00', 1, 0, 1, 1), "
        "(9202, 9202, 9201, 1, 1, '2026-03-01 09:00:00', '2026-03-01 09:00:00', 1, 1, 1, 0)"));
    Tnegativ_store_frm w;
    w.art_id = 9201;
    // The pending line is the move not yet stored, here a sale of 3 pieces, so its quantity is
    // negative. It is added to the stored moves to see whether the stock would last.
    w.pending_quantity = -3;
    w.pending_date = QDateTime(QDate(2026, 3, 5), QTime(12, 0));
    w.pending_movetype = 1;
    w.pending_voucher = QStringLiteral("SZL/2026/903");
    // The values of the pending move are set before this call, because it reads the opening stock
    // and builds the rows from them.
    w.read_opening();
    TZMemTable *rows = w.m_rows();
    ASSERT_TRUE(rows->Active()) << dialogs.messages().join(u'|').toStdString();
    // The two stored moves and the pending one.
    ASSERT_EQ(rows->RecordCount(), 3);
    QList<double> running, quantities;
    // New_q is the stock after each row, so the two lists can be checked against each other line
    // by line.
    for (int i = 0; i < rows->RecordCount(); ++i) {
        quantities << rows->ValueAt(i, rows->FieldByName(QStringLiteral("quantity"))).toDouble();
        running << rows->ValueAt(i, rows->FieldByName(QStringLiteral("New_q"))).toDouble();
    }
    // No closing before the move: from 0.
    EXPECT_EQ(w.opening_stock, 0);
    // The sale is stored as 1 and counts as -1 because it leaves the store. From 0 the stock runs
    // 0 + 2 = 2, 2 - 1 = 1 and 1 - 3 = -2. Sorted by time of day, the sale would come first and
    // take it to -1 at once.
    EXPECT_EQ(quantities, (QList<double>{2, -1, -3}));
    EXPECT_EQ(running, (QList<double>{2, 1, -2}));
    // Rows are counted from 0, so 2 is the third row, the pending move. It is marked as new, and
    // the grid puts the focus on it, so the user sees where the stock runs out.
    EXPECT_EQ(w.FirstNegativeRow(), 2);
    EXPECT_EQ(rows->ValueAt(2, rows->FieldByName(QStringLiteral("NEW"))).toInt(), 1);
    EXPECT_EQ(w.tv->FocusedRowIndex(), 2);
    // Without the pending line nothing goes below zero.
    w.hide_pending = true;
    // The switch works only when the rows are built again, hence the call.
    w.load_moves();
    EXPECT_EQ(w.m_rows()->RecordCount(), 2);
    // -1 stands for no such row: the stored moves alone end at 1.
    EXPECT_EQ(w.FirstNegativeRow(), -1);
}

} // namespace
