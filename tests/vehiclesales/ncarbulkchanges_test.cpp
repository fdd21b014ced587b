// The price and field changes of the selected deals over the reference server: the value
// asked once and applied deal by deal, a deal of a refused status listed as failed with
// its reason, a server refusal listed as failed, every line with the value before and
// after, and the rejected numbers of the financing type asked again.

#include "ncardealsuite.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "base/jsondoc.h"
#include "controls/currencyinput.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "crm/nameday.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/runslot.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/dealcard/bulk/ncarexecmultiplecmd.h"
#include "vehiclesales/discounts/vhcdiscountinsupd.h"
#include "vehiclesales/discounts/vhcdiscountitem.h"
#include "vehiclesales/ordering/ncarfactorystatus.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QVariantMap>
#include <QtTest/QTest>

#include <memory>

namespace {

// Runs bulk menu items of the deal list against three known deals and compares the result lines
// and the stored columns. SetUp writes the rows, runOnAll selects them in the list and triggers
// one menu action, and listSlot catches the lines that would otherwise open a result window. A
// test creates its OnModal answers before triggering, because the action does not return while a
// dialog is waiting. Afterwards line() reads the caught text of one deal and column() reads the
// database, so what is reported and what is stored are checked separately.
class NcarBulkChanges : public ncartest::NcarDealSuite
{
protected:
    void SetUp() override
    {
        NcarDealSuite::SetUp();
        // Rows left by an interrupted run would collide with the fixed ids, so they go before the
        // insert. In the rows written next the margin is counted on the purchase price: 6400000 *
        // 1.25 = 8000000. The gross full price of the first and third deals is 1.27 times the net
        // base: 8000000 * 1.27 = 10160000.
        cleanUp();
        // Two free deals and a contracted one, with margins from below of 25 %.
        serverSql(QStringLiteral(
            "insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, "
            "site_id, customer_status, factory_order_number, list_price_base_ne, purchase_price_base_ne, arres_lent, "
            "list_price_full_br, importer_visible_indicator, tarolasi_lokator) values "
            "(17771, '17771', 'NBC-17771', 'new', 1, 1, 0, 'FBC17771', 8000000, 6400000, 25, 10160000, 'Y', 'A-1'), "
            "(17772, '17772', 'NBC-17772', 'new', 1, 1, 0, 'FBC17772', 9000000, 7200000, 25, NULL, NULL, NULL), "
            "(17773, '17773', 'NBC-17773', 'new', 1, 1, 3, 'FBC17773', 7000000, 5600000, 25, 8890000, 'Y', 'C-3')"));
        results.clear();
    }
    void TearDown() override
    {
        cleanUp();
        NcarDealSuite::TearDown();
    }
    // Deletes by fixed id whatever the tests insert or cause to be written, and does nothing where
    // a row is absent, so it can run both before and after a test. A test that uses a new id or
    // another table needs its delete added here, or its rows stay for the next test.
    void cleanUp()
    {
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id in (17771, 17772, 17773)"));
        // Claims and discounts hang on the textual basic_data_id, which SetUp makes equal to the
        // numeric order id.
        serverSql(QStringLiteral("delete from vhc_claim where ncar_basic_data_id in ('17771', '17772', '17773')"));
        serverSql(QStringLiteral("delete from vhc_claim_type where claim_type_id = 17790"));
        serverSql(QStringLiteral("delete from vhc_discount where ncar_basic_data_id in ('17771', '17772', '17773')"));
        serverSql(QStringLiteral("delete from factory_status where factory_status_id in (17791, 17792)"));
        // The names of several registers can share params_name, so table_id is part of the
        // condition; record_id alone could hit another register's row.
        serverSql(QStringLiteral("delete from params_name where table_id = 'FACTORY_STATUS' and record_id in (17791, "
                                 "17792)"));
    }
    // Runs the menu item on all found deals; the result lines reach `results`.
    void runOnAll(const char *itemName)
    {
        // The search text is the common beginning of the three order numbers. An ASSERT that fails
        // inside this lambda leaves the lambda only, not the test, so the tests go on to check for
        // themselves that their dialog was answered.
        onDeals("NBC-177", [&](TfrmNcar *w) {
            // Checked before anything is selected: a further deal with the same prefix would be
            // changed too and would upset the counts of lines.
            ASSERT_EQ(w->qrySearch->RecordCount(), 3);
            w->tvSearch->SelectAll();
            QAction *a = item(w, itemName);
            ASSERT_NE(a, nullptr) << itemName;
            // trigger() runs the whole operation, dialogs included, before it returns; results can
            // be read straight after runOnAll.
            a->trigger();
        });
    }
    // Gives "status|result" of the first caught line with this order number. A deal without a line
    // gives "(none)", which differs from a line with empty texts and shows plainly in a failed
    // comparison.
    QString line(const char *order) const
    {
        for (const QVariant &v : results) {
            const QVariantMap m = v.toMap();
            if (m.value(QStringLiteral("order_number")).toString() == QLatin1String(order))
                return m.value(QStringLiteral("task_status")).toString() + u'|' +
                       m.value(QStringLiteral("task_result")).toString();
        }
        return QStringLiteral("(none)");
    }
    // Joins one value per deal in the order of the ids, so right after SetUp customer_status reads
    // "0,0,3". group_concat leaves nulls out, hence the coalesce to '-': without it a null would
    // vanish and the later values would move one place forward. The expression goes into the SQL
    // as it is, so it may be any SQL expression but must come from the test itself.
    QString column(const char *expression) const
    {
        return serverValue(QStringLiteral("select group_concat(v, ',') from (select coalesce(%1, '-') v from "
                                          "vehicle_order where vehicle_order_id in (17771, 17772, 17773) order by "
                                          "vehicle_order_id)")
                               .arg(QLatin1String(expression)));
    }
    // Lines of the latest list. They are not cleared between two runs in one test: after a run
    // that shows no list, line() still answers from the run before.
    QVariantList results;
    // Number of lists asked for since the fixture was built. A second run that must show none is
    // proved by this staying at 1.
    int lists = 0;
    // Takes the place of the result window for the life of the fixture, so no window has to be
    // closed. It writes to results and lists through this; as the last member it is destroyed
    // first, while both still exist.
    TSlotOverride<TVehicleSalesServices::ShowBulkOperationResultsFn> listSlot{
        TVehicleSalesServices::ShowBulkOperationResultsSlot(), [this](QWidget *, const QVariant &lines, bool groupAndCard) {
            ++lists;
            EXPECT_TRUE(groupAndCard);
            results = lines.toList();
        }};
};

// Answers the amount dialog by key and mouse events, as a user would. Selecting the text first
// makes the keys replace a value already offered instead of adding digits to it.
void typeAmount(TfrmCurrencyInput *w, const QString &amount)
{
    w->ceValue->selectAll();
    QTest::keyClicks(w->ceValue, amount);
    QTest::mouseClick(w->bOK, Qt::LeftButton);
}

TEST_F(NcarBulkChanges, ANewListPriceRecalculatesThePurchasePriceOfEachFreeDealAndRefusesTheContractedOne)
{
    // Has to exist before runOnAll, since the dialog opens and must be answered inside that call.
    choosertest::OnModal<TfrmCurrencyInput> value([](TfrmCurrencyInput *w) { typeAmount(w, QStringLiteral("10000000")); });
    runOnAll("miFunctionsModifyListPriceNE_CalcPurchasePrice");
    ASSERT_TRUE(value.answered());
    // One list for the whole run, not one for each deal; the refused deal has its line in it as
    // well.
    EXPECT_EQ(lists, 1);
    ASSERT_EQ(results.size(), 3);
    // The purchase price keeps the 25 % margin from below; the contracted deal is untouched.
    EXPECT_EQ(column("list_price_base_ne"), QStringLiteral("10000000,10000000,7000000"));
    // 10000000 / 1.25 = 8000000 for both free deals, although their old purchase prices differed.
    // The third stays at 5600000.
    EXPECT_EQ(column("purchase_price_base_ne"), QStringLiteral("8000000,8000000,5600000"));
    EXPECT_EQ(line("NBC-17771"), QStringLiteral("Sikeres|Eredeti érték: \"8000000\", Új érték: \"10000000\""));
    EXPECT_EQ(line("NBC-17772"), QStringLiteral("Sikeres|Eredeti érték: \"9000000\", Új érték: \"10000000\""));
    EXPECT_EQ(line("NBC-17773"),
              QStringLiteral("Sikertelen|A művelet nem engedélyezett (vevői státusz megkötés miatt)"));
    EXPECT_EQ(results.first().toMap().value(QStringLiteral("task_name")).toString(),
              QStringLiteral("Lista ár módosítás a Beszerzési ár újraszámolásával (nettó)"));
}

// A contract step the list runs only on deals of some states: a deal of another state is
// listed as failed with the state it has and the one the step needs, and where the card's
// own button takes the deal (a reserved one), that button is named.
TEST_F(NcarBulkChanges, AContractStepRefusedForItsStateNamesTheStateNeededAndTheCardsButton)
{
    // Gives the three deals three different states: 1 reserved, 0 free and 3 contracted.
    serverSql(QStringLiteral("update vehicle_order set customer_status = 1, reserving_date_to = '2027-12-31' where "
                             "vehicle_order_id = 17771"));
    // One contract step: the menu item to trigger, the step's name as the refusal quotes it, and
    // the states it needs. The needed states are searched for as one piece, so their order and the
    // comma between them count.
    struct Case
    {
        const char *item, *step, *needed;
    };
    const Case cases[] = {{"miFunctionsModifyContractPreContract", "Előszerződés kötés", "\"Szabad\""},
                          {"miFunctionsModifyContractFinalContract", "Végszerződés kötés",
                           "\"Szabad\", \"Előszerződött\""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // Accepts the date the dialog offers. It is made anew in each pass, as each menu item
        // opens its own dialog.
        choosertest::OnModal<TGoToDate_frm> date([](TGoToDate_frm *d) { QTest::mouseClick(d->bOk, Qt::LeftButton); });
        runOnAll(c.item);
        ASSERT_TRUE(date.answered());
        const QString step = QString::fromUtf8(c.step), needed = QString::fromUtf8(c.needed);
        // Both texts belong to the current pass, because each list replaces the results of the one
        // before.
        const QString reserved = line("NBC-17771"), contracted = line("NBC-17773");
        EXPECT_TRUE(reserved.startsWith(QStringLiteral("Sikertelen|"))) << reserved.toStdString();
        // The refusal must hold four things: the states needed, the state the deal has ("Foglalt",
        // reserved), and the quoted names of the step and of "Szerződés" that lead to the card's
        // button.
        for (const QString &named : {needed, QStringLiteral("\"Foglalt\""), QStringLiteral("\"%1\"").arg(step),
                                     QStringLiteral("\"Szerződés\"")})
            EXPECT_TRUE(reserved.contains(named)) << named.toStdString() << " in " << reserved.toStdString();
        // A contracted deal is no deal for the card's button either.
        EXPECT_TRUE(contracted.contains(needed) && contracted.contains(QStringLiteral("\"Szerződött\"")))
            << contracted.toStdString();
        // "gomb" is the word for button: its absence shows that the hint is left out where it
        // would not help.
        EXPECT_FALSE(contracted.contains(QStringLiteral("gomb"))) << contracted.toStdString();
        // Takes the first of the three values, the reserved deal's status. It must still be 1
        // after either step.
        EXPECT_EQ(column("customer_status").section(u',', 0, 0), QStringLiteral("1"));
    }
}

TEST_F(NcarBulkChanges, ADealTheServerRefusesIsListedAsFailedAndCancellingWritesNothing)
{
    // The dealer discount in percent needs the full list price, which one deal lacks.
    {
        // The inner block ends this watcher's life before the next one for the same dialog class
        // is made below.
        choosertest::OnModal<TfrmCurrencyInput> value([](TfrmCurrencyInput *w) { typeAmount(w, QStringLiteral("5")); });
        runOnAll("miFunctionsModifyDiscountDealerPercentage");
        ASSERT_TRUE(value.answered());
    }
    // 5 % of the gross full price 10160000 is 508000. The second deal has no such price and the
    // third is contracted, so both stay null and read as '-'.
    EXPECT_EQ(column("discount_price_dealer_br"), QStringLiteral("508000,-,-"));
    // The line tells the percentage typed, not the amount worked out from it, and a null before
    // the change reads as an empty text.
    EXPECT_EQ(line("NBC-17771"), QStringLiteral("Sikeres|Eredeti érték: \"\", Új érték: \"5\""));
    EXPECT_TRUE(line("NBC-17772").startsWith(QStringLiteral("Sikertelen|"))) << line("NBC-17772").toStdString();
    EXPECT_TRUE(line("NBC-17772").contains(QStringLiteral("hiányzik az alapár"))) << line("NBC-17772").toStdString();
    // The server's reason is also told in a message, not just in the list.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("hiányzik az alapár")));

    // Cancelling the value dialog changes nothing and shows no list.
    choosertest::OnModal<TfrmCurrencyInput> cancel([](TfrmCurrencyInput *w) { QTest::mouseClick(w->bCancel, Qt::LeftButton); });
    runOnAll("miFunctionsModifyListPriceNE_CalcDiscount");
    ASSERT_TRUE(cancel.answered());
    // Still the one list of the first run; results therefore holds the old lines here and is not
    // asked again.
    EXPECT_EQ(lists, 1);
    // The margins are as SetUp wrote them, so the cancelled run reached no deal.
    EXPECT_EQ(column("arres_lent"), QStringLiteral("25,25,25"));
}

TEST_F(NcarBulkChanges, FieldChangesListEveryDealWithItsValueBeforeAndAfter)
{
    // The storage locator, from the focused deal's value, on every deal whatever its status.
    {
        // The slash, the quotes and the accented letters in the text have to come through to the
        // database unchanged, and the result line shows the inner quotes without escaping.
        choosertest::OnModal<QInputDialog> text([](QInputDialog *d) {
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Érték megadása"));
            EXPECT_EQ(d->labelText(), QStringLiteral("Érték"));
            d->setTextValue(QStringLiteral("B-7 / \"hátsó\""));
            d->accept();
        });
        runOnAll("miFunctionsModifytarolasi_lokator");
        ASSERT_TRUE(text.answered());
    }
    EXPECT_EQ(column("tarolasi_lokator"), QStringLiteral("B-7 / \"hátsó\",B-7 / \"hátsó\",B-7 / \"hátsó\""));
    // This deal had no locator, and null is listed as an empty text. Compare the publication flag
    // below, where null is listed as "N".
    EXPECT_EQ(line("NBC-17772"), QStringLiteral("Sikeres|Eredeti érték: \"\", Új érték: \"B-7 / \"hátsó\"\""));
    EXPECT_EQ(line("NBC-17773"), QStringLiteral("Sikeres|Eredeti érték: \"C-3\", Új érték: \"B-7 / \"hátsó\"\""));

    // Switching the publication flag off stores null: "Y" before, "N" after.
    runOnAll("miFunctionsModifyImporterVisibleNo");
    // '-' is column()'s sign for null, not a stored character.
    EXPECT_EQ(column("importer_visible_indicator"), QStringLiteral("-,-,-"));
    EXPECT_EQ(line("NBC-17771"), QStringLiteral("Sikeres|Eredeti érték: \"Y\", Új érték: \"N\""));
    // The flag was null already, so "N" stands on both sides; the deal is listed as done all the
    // same.
    EXPECT_EQ(line("NBC-17772"), QStringLiteral("Sikeres|Eredeti érték: \"N\", Új érték: \"N\""));

    // A reservation is deleted only on a reserved deal.
    serverSql(QStringLiteral("update vehicle_order set customer_status = 1, reserving_date_to = '2026-12-31' where "
                             "vehicle_order_id = 17771"));
    runOnAll("miFunctionsModifyReservationDelete");
    // Only the first deal moves, from 1 back to 0. The free deal had no reservation and is
    // refused, and the contracted one keeps 3.
    EXPECT_EQ(column("customer_status"), QStringLiteral("0,0,3"));
    EXPECT_EQ(line("NBC-17771").section(u'|', 0, 0), QStringLiteral("Sikeres"));
    EXPECT_EQ(line("NBC-17772"),
              QStringLiteral("Sikertelen|A művelet nem engedélyezett (vevői státusz megkötés miatt)"));
}

// The list read again after a bulk change keeps the deal the user stood on focused, so
// that the next change meets that deal and no other.
TEST_F(NcarBulkChanges, TheListReadAgainAfterAChangeKeepsTheFocusedDeal)
{
    QString focusedBefore, focusedAfter;
    // Works on the list directly instead of through runOnAll, because here the focus matters and
    // SelectAll is not wanted.
    onDeals("NBC-177", [&](TfrmNcar *w) {
        ASSERT_EQ(w->qrySearch->RecordCount(), 3);
        // The third row: if the list fell back to its first row after being read again, the id
        // read below would differ.
        w->tvSearch->SetFocusedRowIndex(2);
        focusedBefore = w->SelectedBasicDataId();
        choosertest::OnModal<QInputDialog> text([](QInputDialog *d) {
            d->setTextValue(QStringLiteral("D-4"));
            d->accept();
        });
        QAction *a = item(w, "miFunctionsModifytarolasi_lokator");
        ASSERT_NE(a, nullptr);
        a->trigger();
        ASSERT_TRUE(text.answered());
        // Read after trigger() has returned, so the change and the reading again are already over.
        focusedAfter = w->SelectedBasicDataId();
    });
    EXPECT_EQ(line("NBC-17773").section(u'|', 0, 0), QStringLiteral("Sikeres"));
    // Makes sure that the third row really was deal 17773; comparing the two ids alone would also
    // pass if both were empty.
    EXPECT_EQ(focusedBefore, QStringLiteral("17773"));
    EXPECT_EQ(focusedAfter, focusedBefore);
}

// Choosing the model the focused deal already has changes nothing on any selected deal:
// none is written, none is marked for sending again and no result is listed.
TEST_F(NcarBulkChanges, ChoosingTheFocusedDealsOwnModelWritesNoDeal)
{
    // All deals get the same model and a set 'Y' in changed_by_sync, so that a write which marks
    // them again can be seen.
    serverSql(QStringLiteral(
        "update vehicle_order set model_id = 2, changed_by_sync = 'Y' where vehicle_order_id in "
        "(17771, 17772, 17773)"));
    QString offered;
    // Notes the first column of the row the chooser stands on, for the failure message below, then
    // accepts that row with Return without moving. An invalid index means no current row and
    // leaves the text empty.
    choosertest::OnModal<Tncar_model_frm> chooser([&](Tncar_model_frm *w) {
        const QModelIndex at = w->tv->currentIndex();
        offered = at.isValid() ? w->tv->model()->index(at.row(), 0).data().toString() : QString();
        qiro::test::pressKey(w->tv, Qt::Key_Return);
    });
    runOnAll("miFunctionsModifyConfigurationModel");
    ASSERT_TRUE(chooser.answered());
    EXPECT_EQ(column("model_id"), QStringLiteral("2,2,2"));
    // The model alone proves little, since writing 2 over 2 also leaves 2. The untouched 'Y' and
    // the absence of a list show that the deals were left alone.
    EXPECT_EQ(column("changed_by_sync"), QStringLiteral("Y,Y,Y"));
    EXPECT_EQ(lists, 0) << offered.toStdString();
}

// A status change that takes every listed deal out of the search's reach lists its results;
// the list read again after it says nothing of being empty.
TEST_F(NcarBulkChanges, AStatusChangeThatEmptiesTheListIsNotToldAsNothingFound)
{
    choosertest::OnModal<QInputDialog> number([](QInputDialog *d) {
        d->setTextValue(QStringLiteral("99"));
        d->accept();
    });
    // Drops earlier messages, so the check for "Nem talált adatot" (no data found) sees those of
    // this run only.
    dialogs.clear();
    runOnAll("miFunctionsModifyCustomerStatus");
    ASSERT_TRUE(number.answered());
    EXPECT_EQ(lists, 1);
    // The contracted deal takes the new status too; this item does not refuse it.
    EXPECT_EQ(column("customer_status"), QStringLiteral("99,99,99"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_FALSE(dialogs.messages().contains(QStringLiteral("Nem talált adatot")))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(NcarBulkChanges, AFinancingTypeOutsideTheListIsAskedAgainAndStoredFromZero)
{
    // Answers the repeated question. It is declared out here so that it outlives the handler that
    // creates it.
    std::unique_ptr<choosertest::OnModal<QInputDialog>> second;
    QString prompt;
    choosertest::OnModal<QInputDialog> first([&](QInputDialog *d) {
        prompt = d->labelText();
        // Made only once the first dialog is open: both wait for a QInputDialog, and one made
        // earlier would be waiting for the same dialog as the first. It must be in place before
        // accept(), after which the question comes again.
        second = std::make_unique<choosertest::OnModal<QInputDialog>>([](QInputDialog *again) {
            again->setTextValue(QStringLiteral("3"));
            again->accept();
        });
        // The prompt offers 1 to 4, so 5 is the first number past the list.
        d->setTextValue(QStringLiteral("5"));
        d->accept();
    });
    runOnAll("miFunctionsModifyFinancingType");
    ASSERT_TRUE(first.answered());
    // The pointer stays null if the first dialog never came, so it is tested before use.
    ASSERT_TRUE(second && second->answered());
    EXPECT_EQ(prompt, QStringLiteral("[1] - Készpénz\n[2] - Lízing\n[3] - Hitel\n[4] - Tartós bérlet"));
    // contains() on the list of messages compares whole messages, so the text must match exactly.
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Érvénytelen adat")));
    // Credit is stored as 2; all three deals are within statuses 0 to 3.
    EXPECT_EQ(column("sales_type"), QStringLiteral("2,2,2"));
    EXPECT_EQ(results.size(), 3);
    EXPECT_EQ(line("NBC-17773").section(u'|', 0, 0), QStringLiteral("Sikeres"));
    // The stored 2 reads as the credit chosen.
    EXPECT_TRUE(line("NBC-17773").endsWith(QStringLiteral("Új érték: \"Hitel\"")))
        << line("NBC-17773").toStdString();
}

TEST_F(NcarBulkChanges, TheDealerFactoryStatusIsChosenFromTheStatusesInUseUpToHandOver)
{
    // One status in use and one marked deleted; their names are separate rows in params_name,
    // inserted next.
    serverSql(QStringLiteral("insert into factory_status (factory_status_id, factory_status_code, deleted) values "
                             "(17791, 'T17PORT', null), (17792, 'T17OLD', 'y')"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('FACTORY_STATUS', 1, 17791, 'T17 Kikötőben'), ('FACTORY_STATUS', 1, 17792, "
                             "'T17 Megszűnt')"));
    // A closed deal keeps its status.
    serverSql(QStringLiteral("update vehicle_order set customer_status = 6, factory_status_id = 2 where "
                             "vehicle_order_id = 17773"));
    // Set only after the wanted status was found. If the ASSERT in the handler fails, the handler
    // ends early and this stays false.
    bool shown = false;
    choosertest::OnModal<Tfrm_ncar_gkstatus> chooser([&](Tfrm_ncar_gkstatus *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Gyári státusz"));
        // Chosen from, never added to or changed.
        EXPECT_FALSE(w->b_new_rec->isVisible() && w->b_new_rec->isEnabled());
        EXPECT_FALSE(w->b_mod_rec->isVisible() && w->b_mod_rec->isEnabled());
        EXPECT_TRUE(w->b_ok->isVisible());
        // The deleted status must not be found in the register at all, while the one in use must
        // be.
        EXPECT_FALSE(w->LocateBy(QStringLiteral("ID"), 17792));
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 17791));
        shown = true;
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    runOnAll("miFunctionsModifyDealerStatus");
    ASSERT_TRUE(chooser.answered());
    EXPECT_TRUE(shown);
    // The closed deal keeps its 2, a value set beforehand so that an overwrite would show.
    EXPECT_EQ(column("factory_status_id"), QStringLiteral("17791,17791,2"));
    // The line gives the status by its description, neither by its id nor by its code.
    EXPECT_EQ(line("NBC-17771"), QStringLiteral("Sikeres|Eredeti érték: \"\", Új érték: \"T17 Kikötőben\""));
    EXPECT_EQ(line("NBC-17773"),
              QStringLiteral("Sikertelen|A művelet nem engedélyezett (vevői státusz megkötés miatt)"));

    // Leaving the register changes nothing and lists nothing.
    choosertest::OnModal<Tfrm_ncar_gkstatus> leave([](Tfrm_ncar_gkstatus *w) { w->b_exit->click(); });
    runOnAll("miFunctionsModifyDealerStatus");
    ASSERT_TRUE(leave.answered());
    EXPECT_EQ(lists, 1);
}

TEST_F(NcarBulkChanges, OneClaimRecordedOnceIsWrittenForEveryDeal)
{
    serverSql(QStringLiteral("insert into vhc_claim_type (claim_type_id, claim_type_code, in_out) values "
                             "(17790, 'T17BONUS', 1)"));
    int asked = 0;
    // Plays the claim dialog: checks how it is called, fills the document and returns true as if
    // confirmed. The empty basicDataId means that the claim is asked for without a deal; the deals
    // are filled in when it is written.
    TSlotOverride claimDialog(TVehicleSalesServices::EditVhcClaimRecordSlot(), [&](TVhcClaimRecordEdit &claim) {
        ++asked;
        EXPECT_EQ(claim.mode, 0);
        EXPECT_TRUE(claim.documentOnly);
        EXPECT_TRUE(claim.basicDataId.isEmpty());
        JsonNewObject(claim.document);
        JsonPut(claim.document, QStringLiteral("claim_type_id"), 17790);
        JsonPut(claim.document, QStringLiteral("claim_cost"), 1);
        JsonPut(claim.document, QStringLiteral("in_out"), 1);
        JsonPut(claim.document, QStringLiteral("description"), QStringLiteral("Importőri \"tavaszi\" bónusz"));
        JsonPut(claim.document, QStringLiteral("netto_price"), 150000);
        return true;
    });
    runOnAll("miFunctionsModifyClaimCost");
    // One question, yet three claims below.
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(results.size(), 3);
    // The description is part of the condition, so the quoted word must have been stored unchanged
    // for a row to be found. site_id was not put into the document, so the 1 at the end of each
    // row was added on the way to the database.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select group_concat(ncar_basic_data_id || '/' || claim_type_id || '/' || netto_price || '/' || "
                  "site_id, ',') from (select * from vhc_claim where ncar_basic_data_id in ('17771', '17772', "
                  "'17773') and description = 'Importőri \"tavaszi\" bónusz' order by ncar_basic_data_id)")),
              QStringLiteral("17771/17790/150000/1,17772/17790/150000/1,17773/17790/150000/1"));
    EXPECT_EQ(line("NBC-17773"),
              QStringLiteral("Sikeres|Eredeti érték: \"\", Új érték: \"Importőri \"tavaszi\" bónusz\""));

    // Without the claim dialog nothing is written and no list is shown.
    TSlotOverride noDialog(TVehicleSalesServices::EditVhcClaimRecordSlot(), TVehicleSalesServices::EditVhcClaimRecordFn());
    // With an empty function in the slot there is nothing to ask with, so the run must end before
    // any write.
    runOnAll("miFunctionsModifyClaimCost");
    EXPECT_EQ(lists, 1);
    // Three are the claims of the first run; a second writing would make it six.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vhc_claim where ncar_basic_data_id in ('17771', "
                                         "'17772', '17773')")),
              QStringLiteral("3"));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("not available")))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(NcarBulkChanges, ADiscountItemIsDefinedAndValuedOnEachDealThatMayChange)
{
    const auto setting = flagSetting(17771, "use_vhc_discount_items");
    // One free deal at the own site; the other free one is refused as invoiced.
    serverSql(QStringLiteral("update vehicle_order set sell_tax_id = 1, list_price_full_ne = 8000000 where "
                             "vehicle_order_id = 17771"));
    // Status 4 makes this deal one the operation refuses, which leaves 17771 as the single deal
    // that can change.
    serverSql(QStringLiteral("update vehicle_order set customer_status = 4 where vehicle_order_id = 17772"));
    std::unique_ptr<choosertest::OnModal<Tvhc_discount_insupd_frm>> value;
    // Two dialogs follow each other: this one defines the item, the next gives its value. The
    // second watcher is created before OK is clicked here, so that it is ready when the value
    // dialog opens.
    choosertest::OnModal<Tvhc_discount_model_item_insupd_frm> item([&](Tvhc_discount_model_item_insupd_frm *d) {
        value = std::make_unique<choosertest::OnModal<Tvhc_discount_insupd_frm>>([](Tvhc_discount_insupd_frm *v) {
            v->ceDISCOUNT_PERCENTAGE_NE->setFocus();
            v->ceDISCOUNT_PERCENTAGE_NE->selectAll();
            QTest::keyClicks(v->ceDISCOUNT_PERCENTAGE_NE, QStringLiteral("5"));
            QTest::mouseClick(v->btn_Ok, Qt::LeftButton);
        });
        // Finds the type by its stored id 1, so neither the order nor the wording of the entries
        // matters.
        d->dblcbox_DISCOUNT_TYPE->setCurrentIndex(d->dblcbox_DISCOUNT_TYPE->findData(1));
        d->e_description->setText(QStringLiteral("Tömeges engedmény"));
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    runOnAll("miFunctionsModifyDiscountItem");
    ASSERT_TRUE(item.answered());
    ASSERT_TRUE(value && value->answered());
    // One row for the three deals: 5 % of the gross 10160000 is 508000. The refused deals have
    // none.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(ncar_basic_data_id || '/' || discount || '/' || "
                                         "discount_value_br, ',') from vhc_discount where ncar_basic_data_id in "
                                         "('17771', '17772', '17773') and description = 'Tömeges engedmény'")),
              QStringLiteral("17771/5/508000"));
    // Here the line gives the amount in money, 0 before and 508000 after, not the percentage
    // typed.
    EXPECT_EQ(line("NBC-17771"), QStringLiteral("Sikeres|Eredeti érték: \"0\", Új érték: \"508000\""));
    EXPECT_EQ(line("NBC-17772"),
              QStringLiteral("Sikertelen|A művelet nem engedélyezett (vevői státusz megkötés miatt)"));
    EXPECT_EQ(line("NBC-17773"),
              QStringLiteral("Sikertelen|A művelet nem engedélyezett (vevői státusz megkötés miatt)"));
}

TEST_F(NcarBulkChanges, TheResultListWindowShowsEveryDealsLine)
{
    // Replaces the fixture's catching function with one that opens the real window. results and
    // lists are therefore not filled in this test, and the lines are read from the window's own
    // table.
    const TSlotOverride window(TVehicleSalesServices::ShowBulkOperationResultsSlot(),
                               [](QWidget *owner, const QVariant &lines, bool groupAndCard) {
                                   ShowBulkOperationResults(owner, lines, groupAndCard);
                               });
    QStringList shown;
    bool groupOffered = false;
    choosertest::OnModal<Tncar_exec_multiple_cmd> list([&](Tncar_exec_multiple_cmd *w) {
        // isVisibleTo asks whether the button would show once its window does, so the answer does
        // not hang on the window being on screen at that moment.
        groupOffered = w->btnVehicleGroupLink->isVisibleTo(w);
        for (w->mtData->First(); !w->mtData->Eof(); w->mtData->Next())
            shown << w->mtData->FieldByName(QStringLiteral("ORDER_NUMBER"))->AsString() + u'|' +
                         w->mtData->FieldByName(QStringLiteral("TASK_STATUS"))->AsString();
        // The window is modal: until it closes, the menu action does not return.
        w->close();
    });
    runOnAll("miFunctionsModifyImporterVisibleYes");
    ASSERT_TRUE(list.answered());
    EXPECT_TRUE(groupOffered);
    // Sorted, so the test does not depend on the order of the rows in the window.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("NBC-17771|Sikeres"), QStringLiteral("NBC-17772|Sikeres"),
                                  QStringLiteral("NBC-17773|Sikeres")}));
    EXPECT_EQ(column("importer_visible_indicator"), QStringLiteral("Y,Y,Y"));
}

} // namespace
