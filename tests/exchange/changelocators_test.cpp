// The locator mass change over the reference server: rows typed and pasted, checked by the
// server, the refusals of the save, the voucher that moves the parts, and the temporary
// voucher that a close without saving leaves nowhere.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "documents/prefixes/prefixchooser.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/reports/changelocators.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QPushButton>

using namespace choosertest;

// Needs no server or login: both helpers are plain functions of their arguments.
TEST(ChangeLocatorRows, CheckTextsAndTheLocatorCut)
{
    struct Case
    {
        int code;
        QString text;
    } cases[] = {{0, QStringLiteral("Ellenőrizetlen")},
                 {1, QStringLiteral("Raktár nem található")},
                 {2, QStringLiteral("Cikkszám nem található")},
                 {3, QStringLiteral("A cikknek ebben a raktárban nincs készlete")},
                 {4, QStringLiteral("A cikk nem a megadott lokátoron van")},
                 {10, QStringLiteral("OK")},
                 {7, QString()}};
    // Code 7 stands for a code without a text and must give an empty string, not the text of a
    // neighbouring code.
    for (const Case &c : cases)
        EXPECT_EQ(LocatorCheckText(c.code), c.text) << c.code;
    // A limit of 5 keeps the first five characters, a limit of 0 means no cut at all, and a text
    // shorter than the limit comes back unchanged.
    EXPECT_EQ(CutLocator(QStringLiteral("ABCDEFGH"), 5), QStringLiteral("ABCDE"));
    EXPECT_EQ(CutLocator(QStringLiteral("ABCDEFGH"), 0), QStringLiteral("ABCDEFGH"));
    EXPECT_EQ(CutLocator(QStringLiteral("ABC"), 5), QStringLiteral("ABC"));
}

namespace {

// Gives each test two parts with stock in the main store and a chosen brand. Tests drive the
// window through withWindow and read the result either from its rows or straight from the server
// tables, so values needed after closing are copied out of the lambda.
class ChangeLocatorsTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the inserts below need its server.
        ChooserSessionTest::SetUp();
        // Two parts of their own on the main store, each at one locator.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id, locator) values "
                                 "(937201, 'LOKT-937201', 'Lokátor teszt egy', 1, 'T-01'), "
                                 "(937202, 'LOKT-937202', 'Lokátor teszt kettő', 1, 'T-02')"));
        // The location here is what a saved voucher changes: the tests expect T-01 and T-02 to be
        // replaced after a save and T-01 to stay after a cancel or refusal.
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, location, "
                                 "quantyty) values (937201, 937201, 1, 1, 1, 'T-01', 5), "
                                 "(937202, 937202, 1, 1, 1, 'T-02', 3)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterExchangeModule();
        // The demo installation asks for a brand in the main window first.
        Tdata_mod::Instance()->SetCurrentBrand(1, QStringLiteral("Volkswagen"));
    }

    // Opens the window from its menu row with the locator prefix chosen and runs the steps.
    void withWindow(const std::function<void(Tchange_locators_frm *)> &steps)
    {
        // Answers the prefix question if it comes up. Whether it was asked is deliberately not
        // checked, since the window may open without it.
        OnModal<TPrefix_chose_frm> prefix([&](TPrefix_chose_frm *c) {
            // Walks the rows by focusing each one, because CurrentChoice reports on the focused
            // row. Stopping at LOK leaves that row focused for the OK click.
            for (int row = 0; row < c->tv->RowCount(); ++row) {
                c->tv->SetFocusedRowIndex(row);
                TPrefixChoice choice;
                if (c->CurrentChoice(choice) == QStringLiteral("LOK"))
                    break;
            }
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        });
        // The steps run inside the modal window. Whatever they leave open is rejected here,
        // otherwise the opener call below would not return.
        OnModal<Tchange_locators_frm> shown([&](Tchange_locators_frm *w) {
            steps(w);
            if (w->isVisible())
                w->reject();
        });
        // A failed ASSERT leaves only this helper, not the calling test, so the checks that follow
        // withWindow still run.
        ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_change_locators"), {},
                                         QStringLiteral("exchange")));
        // A single prefix of the kind is taken without asking.
        ASSERT_TRUE(shown.answered()) << dialogs.messages().join(u'|').toStdString();
    }

    // Joins the rows as article:new locator:check text, separated by bars, in dataset order. It
    // walks the dataset itself, so the current row is left past the end and has to be set again
    // before anything that works on the current row.
    static QString rows(Tchange_locators_frm *w)
    {
        QStringList out;
        TZRpcClientDBDataset *r = w->Rows();
        for (r->First(); !r->Eof(); r->Next())
            out << r->FieldByName(QStringLiteral("art_number"))->AsString() + u':' +
                       r->FieldByName(QStringLiteral("to_locator"))->AsString() + u':' +
                       r->FieldByName(QStringLiteral("error_str"))->AsString();
        return out.join(u'|');
    }

    // Stops on the first row of the article, which leaves the dataset positioned there. Without a
    // match the dataset ends past its last row.
    static void focusRow(Tchange_locators_frm *w, const QString &article)
    {
        TZRpcClientDBDataset *r = w->Rows();
        for (r->First(); !r->Eof(); r->Next())
            if (r->FieldByName(QStringLiteral("art_number"))->AsString() == article)
                return;
    }
};

} // namespace

// Follows one list from typing to the written voucher. b_save sends the rows to the server for
// checking and keeps them in a temporary voucher; b_ok then writes the real one, which is possible
// only when each row is OK.
TEST_F(ChangeLocatorsTest, CheckedRowsAreSavedAsAStoreVoucherThatMovesTheParts)
{
    int head = 0;
    QString checked, afterDelete, typedRow;
    bool modifyOnStored = true, saveBefore = true, saveAfter = false;
    withWindow([&](Tchange_locators_frm *w) {
        EXPECT_EQ(w->e_vnum->text(), QStringLiteral("LOK"));
        // Registered before the click on b_new, as the edit dialog is modal and opens inside that
        // click.
        OnModal<Tchange_locator_edit_frm> typed([](Tchange_locator_edit_frm *d) {
            // Typed in lower case on purpose: the row must come out as LOKT-937201 with locator
            // U-11.
            QTest::keyClicks(d->e_art_number, QStringLiteral("lokt-937201"));
            d->e_stock_name->setText(QStringLiteral("Főraktár")); // keyClicks knows ASCII only
            QTest::keyClicks(d->e_from_locator, QStringLiteral("t-01"));
            QTest::keyClicks(d->e_to_locator, QStringLiteral("u-11"));
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        EXPECT_TRUE(typed.answered());
        // Taken before the paste, so it shows the typed row alone and still unchecked.
        typedRow = rows(w);
        // Pasted: a good row with a locator longer than the parameter allows, an unknown
        // store, a part on another locator.
        w->tv_item->PasteText(QStringLiteral("LOKT-937202\tFőraktár\tT-02\tV-22-LONGER-THAN-TWENTY\r\n"
                                             "LOKT-937202\tNincs ilyen raktár\tT-02\tX-1\r\n"
                                             "LOKT-937201\tFőraktár\tZ-99\tX-2\r\n"));
        // Pasting alone must not open the final save; the rows have to go through the check first.
        saveBefore = w->b_ok->isEnabled();
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        // Kept for the end of the test, when the window is gone and the temporary voucher must
        // have disappeared with it.
        head = w->HeadId();
        checked = rows(w);
        EXPECT_TRUE(w->b_ok->isEnabled());
        // The call to rows above has moved the dataset to its end, so a row is made current again
        // before the modify button is read.
        focusRow(w, QStringLiteral("LOKT-937201"));
        w->tv_item->SetFocusedRowIndex(0);
        modifyOnStored = w->b_mod->isEnabled();

        // Refused while a row is not OK.
        dialogs.clear();
        // Two of the four rows failed their check, so the save must stop with this one message and
        // leave the window open for correction.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Hibás tétel!")});
        EXPECT_TRUE(w->isVisible());
        // The two refused rows go; the rest is saved.
        for (const QString &store : {QStringLiteral("Nincs ilyen raktár"), QStringLiteral("Főraktár")}) {
            TZRpcClientDBDataset *r = w->Rows();
            for (r->First(); !r->Eof(); r->Next())
                if (r->FieldByName(QStringLiteral("error_code"))->AsInteger() != 10 &&
                    r->FieldByName(QStringLiteral("stock_name"))->AsString() == store)
                    break;
            // Queued before the click, since the delete button asks for confirmation while the
            // click is being handled.
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        }
        afterDelete = rows(w);
        saveAfter = w->b_ok->isEnabled();
        // Cleared so that the single message counted after the window closes is the one of the
        // successful save.
        dialogs.clear();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_EQ(typedRow, QStringLiteral("LOKT-937201:U-11:Ellenőrizetlen"));
    EXPECT_FALSE(saveBefore);
    EXPECT_GT(head, 0);
    // The pasted V-22-LONGER-THAN-TWENTY has 23 characters and is cut to 20, giving
    // V-22-LONGER-THAN-TWE. A cut locator still counts as OK.
    EXPECT_EQ(checked, QStringLiteral("LOKT-937201:U-11:OK|LOKT-937202:V-22-LONGER-THAN-TWE:OK|"
                                      "LOKT-937202:X-1:Raktár nem található|LOKT-937201:X-2:A cikk nem a megadott "
                                      "lokátoron van"));
    EXPECT_FALSE(modifyOnStored);
    EXPECT_EQ(afterDelete, QStringLiteral("LOKT-937201:U-11:OK|LOKT-937202:V-22-LONGER-THAN-TWE:OK"));
    EXPECT_TRUE(saveAfter);
    // An ASSERT, because first() below must not be called on an empty list.
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The highest voucher id under the LOK prefix is the voucher just written. Its number is
    // formatted by the server, so the test does not have to build the format itself.
    const QString number = serverValue(QStringLiteral(
        "select prefix_str(voucher_prefix, voucher_year, voucher_serial) from voucher where voucher_id = "
        "(select max(voucher_id) from voucher where voucher_prefix = 'LOK')"));
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("A következő bizonylat keletkezett:\r") + number.trimmed());
    // Read from the store table, not from the window, to show that the stock record itself has
    // moved.
    EXPECT_EQ(serverValue(QStringLiteral("select location from store where store_id = 937201")), QStringLiteral("U-11"));
    EXPECT_EQ(serverValue(QStringLiteral("select location from store where store_id = 937202")),
              QStringLiteral("V-22-LONGER-THAN-TWE"));
    // The temporary voucher is consumed by the save: its head must no longer exist once the real
    // voucher does.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_id = %1").arg(head)),
              QStringLiteral("0"));
}

// The counts are read twice, once while the window is open and once after it has closed. The first
// reading proves that the voucher and the lock were really there, so the zeros afterwards mean
// that closing removed them.
TEST_F(ChangeLocatorsTest, ClosingAfterACheckDropsTheTemporaryVoucherAndItsLock)
{
    // Starts at -1 because the expected distance is 0; an unset value must not look like aligned
    // edges.
    int head = 0, memoEdge = -1;
    QString storedItems, lockWhileOpen, caption;
    withWindow([&](Tchange_locators_frm *w) {
        caption = w->windowTitle();
        w->tv_item->PasteText(QStringLiteral("LOKT-937201\tFőraktár\tT-01\tW-1\r\n"));
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        head = w->HeadId();
        storedItems = serverValue(
            QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1 and deleted is null").arg(head));
        // The lock row is found by table name and by the head id as text, hence the quotes around
        // the number.
        lockWhileOpen = serverValue(
            QStringLiteral("select count(*) from lock_table where table_name = 'MOVE_TEMP_HEAD' and record_id = '%1'")
                .arg(head));
        // The memo keeps reaching the voucher number's right edge as the window grows.
        w->resize(w->width() + 200, w->height());
        // Lets the layout handle the resize before the geometry is read; the positions could
        // otherwise still be the old ones.
        QApplication::processEvents();
        // Both fields are compared by the right edge of their geometry, so 0 means flush.
        memoEdge = w->e_memo->geometry().right() - w->e_vnum->geometry().right();
        QTest::mouseClick(w->btn_close, Qt::LeftButton);
    });
    EXPECT_EQ(caption, QStringLiteral("Csoprtos lokátor módosítás"));
    EXPECT_EQ(memoEdge, 0);
    // Must stop the test at 0: the queries below would find nothing for such an id and pass
    // without proving anything.
    ASSERT_GT(head, 0);
    EXPECT_EQ(storedItems, QStringLiteral("1"));
    EXPECT_EQ(lockWhileOpen, QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_id = %1").arg(head)),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'MOVE_TEMP_HEAD' and "
                                         "record_id = '%1'")
                              .arg(head)),
              QStringLiteral("0"));
    // The row had passed its check against T-01, yet a check alone moves no stock.
    EXPECT_EQ(serverValue(QStringLiteral("select location from store where store_id = 937201")), QStringLiteral("T-01"));
}

// Tests the date limit from both sides. The closing day itself is refused before a temporary
// voucher exists, and the next day goes through with the same row. Deleting that row then shows
// that a checked but emptied list cannot be written.
TEST_F(ChangeLocatorsTest, AVoucherDateOnTheStoreClosingIsRefusedAndAnEmptyListIsNotSaved)
{
    const QDate closed = Tdata_mod::Instance()->CloseDateStore().date();
    // The two dates used below are derived from this one, so the test has no meaning without it.
    ASSERT_TRUE(closed.isValid());
    withWindow([&](Tchange_locators_frm *w) {
        w->tv_item->PasteText(QStringLiteral("LOKT-937201\tFőraktár\tT-01\tW-1\r\n"));
        w->DateEdit1->SetDate(qiro::ToDateTime(closed));
        dialogs.clear();
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        // A head id of 0 means that the refusal came before anything was stored on the server.
        EXPECT_EQ(w->HeadId(), 0);
        // Inside the lambda a failed ASSERT returns from the lambda only; withWindow then closes
        // the window.
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("A Dátum kisebb")))
            << dialogs.messages().first().toStdString();
        // The row survives the refusal and is still unchecked, so the user can correct the date
        // and try again.
        EXPECT_EQ(rows(w), QStringLiteral("LOKT-937201:W-1:Ellenőrizetlen"));

        // One day later is the earliest date that can pass, and the same row is now checked as OK.
        w->DateEdit1->SetDate(qiro::ToDateTime(closed.addDays(1)));
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        EXPECT_GT(w->HeadId(), 0);
        EXPECT_EQ(rows(w), QStringLiteral("LOKT-937201:W-1:OK"));
        // Confirms the deletion of the only row, which leaves the stored voucher with an empty
        // list.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        dialogs.clear();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nincs kiválasztott tétel!")});
        EXPECT_TRUE(w->isVisible());
    });
    EXPECT_EQ(serverValue(QStringLiteral("select location from store where store_id = 937201")), QStringLiteral("T-01"));
}

TEST_F(ChangeLocatorsTest, WithoutABrandInTheMainWindowNothingOpens)
{
    // Takes back the brand that SetUp has chosen; id 0 with an empty name stands for no brand.
    Tdata_mod::Instance()->SetCurrentBrand(0, QString());
    bool opened = false;
    // Rejects the window should it open after all, so that a failure shows up as a failed check
    // and not as a blocked run.
    OnModal<Tchange_locators_frm> shown([&](Tchange_locators_frm *w) {
        opened = true;
        w->reject();
    });
    // The call still reports success, because the opener was found and ran; the refusal is told
    // only by the message.
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_change_locators"), {}, QStringLiteral("exchange")));
    EXPECT_FALSE(opened);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A főmenüben válasszon márkát!")});
}

// An excise part kept in a store that takes no excise goods cannot be moved into it, not
// even onto another locator of that store: the stock voucher is refused with the part and
// the store named, nothing moves and the window stays open with its temporary voucher. In
// the main store, which takes excise goods, the same part moves.
TEST_F(ChangeLocatorsTest, AnExcisePartIsNotMovedIntoAStoreWithoutExciseLicence)
{
    serverSql(QStringLiteral(
        "insert into article (art_id, art_number, art_name, art_unit_id, locator, artgroup_id) "
        "values (937203, 'LOKT-937203', 'Lokátor teszt olaj', 1, 'T-03', 1)"));
    // The same part lies in two stores: four pieces in store 3 at T-03 and two in store 1 at T-04.
    // Each half of the test moves one of these records.
    serverSql(
        QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, location, "
                       "quantyty) values (937203, 937203, 1, 3, 1, 'T-03', 4), (937204, 937203, 1, 1, 1, "
                       "'T-04', 2)"));
    // The test leans on data it does not insert itself, so it stops here if article group 1 is not
    // marked as excise.
    ASSERT_EQ(serverValue(QStringLiteral("select excise from artgroup where artgroup_id = 1")),
              QStringLiteral("Y"));
    // Reads both stores in one value. A missing permission becomes a dash, so -Y says that store 3
    // has none and store 1 has Y.
    ASSERT_EQ(
        serverValue(QStringLiteral("select coalesce(excise_allowed, '-') || excise_allowed2 from (select "
                                   "(select excise_allowed from stock where stock_id = 3) excise_allowed, "
                                   "(select excise_allowed from stock where stock_id = 1) excise_allowed2)")),
        QStringLiteral("-Y"));
    // Kept as a query, since the count is needed before the moves, after the refusal and after the
    // accepted move.
    const QString vouchers = QStringLiteral("select count(*) from voucher where voucher_prefix = 'LOK'");
    const QString before = serverValue(vouchers);
    // The refusal is told in the words of the language file, the part and the store put in.
    const choosertest::LanguageFileScope hungarian(0);
    QStringList refused, written;
    bool stayed = false;
    int head = 0;
    withWindow([&](Tchange_locators_frm *w) {
        w->tv_item->PasteText(QStringLiteral("LOKT-937203\tSzervizraktár\tT-03\tU-31\r\n"));
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        // The row check accepts the part; the excise rule takes effect only when the voucher is
        // written.
        ASSERT_EQ(rows(w), QStringLiteral("LOKT-937203:U-31:OK"));
        head = w->HeadId();
        dialogs.clear();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // Both values are taken inside the steps, because withWindow rejects the window as soon as
        // they return.
        refused = dialogs.messages();
        stayed = w->isVisible();
    });
    EXPECT_EQ(refused, QStringList{QStringLiteral("A(z) LOKT-937203 jövedéki termék nem vehető fel a(z) "
                                                  "Szervizraktár raktárba!")});
    EXPECT_TRUE(stayed);
    // Neither a voucher nor a move may remain from the refused save.
    EXPECT_EQ(serverValue(vouchers), before);
    EXPECT_EQ(serverValue(QStringLiteral("select location from store where store_id = 937203")),
              QStringLiteral("T-03"));

    // A new window with the same part, this time from its place in the main store; nothing else in
    // the setting has changed.
    withWindow([&](Tchange_locators_frm *w) {
        w->tv_item->PasteText(QStringLiteral("LOKT-937203\tFőraktár\tT-04\tU-41\r\n"));
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        dialogs.clear();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        written = dialogs.messages();
    });
    // Written: the new voucher's number is told.
    EXPECT_EQ(serverValue(vouchers).toInt(), before.toInt() + 1);
    const QString number = serverValue(QStringLiteral(
        "select prefix_str(voucher_prefix, voucher_year, voucher_serial) from voucher where voucher_id = "
        "(select max(voucher_id) from voucher where voucher_prefix = 'LOK')"));
    ASSERT_EQ(written.size(), 1);
    // Only the ending is compared here, unlike in the first test, where the whole sentence is
    // checked.
    EXPECT_TRUE(written.first().endsWith(u'\r' + number.trimmed())) << written.first().toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select location from store where store_id = 937204")),
              QStringLiteral("U-41"));
    // Shows that the refused window did hold a temporary voucher at that moment.
    EXPECT_GT(head, 0);
}
