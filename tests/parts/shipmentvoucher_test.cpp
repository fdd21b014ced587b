// The delivery note window against the reference server: a suspended note continued with
// its head, lines and sums, a part line added through the sale line editor, the note kept
// on closing and its lock released; a new note closed untouched leaves nothing behind; a
// note another user holds is not opened; a foreign currency without a rate for the date
// is put back.

#include "chooserfixture.h"
#include "base/clock.h"
#include "qtwait.h"

#include "base/jsondoc.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/items/sellitemeditors.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/documents/saleline/sellitem.h"
#include "parts/documents/shipment/shipmentv.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "textprinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>

using choosertest::OnModal;

namespace {

// The seeds in this suite take their ids from one range of numbers, and these two constants are
// the ones the tests share. The buyer and the temporary head carry the same number in different
// tables, so a query that used the wrong constant would still find its row. Use the one that
// matches the column being filtered.
constexpr int kBuyer = 38401, kShipmentHead = 38401;

// A test starts logged in, with one buyer, one part and one stock row, and with no note yet. The
// usual path is: seed rows, set up the hooks that will answer the modal windows, open the note,
// and compare afterwards what the hooks copied out of the widgets. The opening call returns only
// when the window has closed, so a hook declared after that call would come too late.
class ShipmentVoucherTest : public choosertest::ChooserSessionTest
{
public:
    // These two forward to the fixture's own server access and are public because SysParamGuard,
    // which is not derived from the fixture, has to run statements through the running test.
    void sql(const QString &text) { serverSql(text); }
    QString value(const QString &text) { return serverValue(text); }

protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The name is compared literally in many checks, in the buyer box as well as on the
        // printed pages. The address is complete here, while some buyers added by single tests
        // have a name only.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                                 "(%1, 'T38 Szállító Vevő Kft.', '6720', 'Szeged', 'Kárász u. 3.')")
                      .arg(kBuyer));
        // The list price of 2000 is what a newly typed line of this part is sold at. Two pieces
        // therefore add 4000 to a note, and today's price in the open orders test is the same
        // 2000.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price) "
                                 "values (38401, 'T38-SZALLIT', 'Szállított cikk 38', 1, 1, 2000)"));
        // Five pieces lie in stock 1 at locator T38-A1. Several expectations are derived from this
        // row: writing one piece leaves 4, asking for the whole row gives a line of 5, an
        // unreserved order of 4 is covered and one of 9 is not. Changing the quantity changes all
        // of them.
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, site_id, quantyty, "
                                 "location, storeprice) values (38401, 38401, 1, 1, 1, 5, 'T38-A1', 1200)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The rights are read from the data module after the login, because they belong to the
        // user who has just logged in. A test that logs in again has to repeat this call,
        // otherwise the window would work with the rights of the previous user.
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
    }

    // Puts a suspended note on the server with one part line, the way a note left open earlier
    // would look. The ids are fixed, so a test that calls this again in a loop must first get rid
    // of the previous head and line, either by dropping the note on closing or by deleting both
    // rows.
    void seedSuspendedNote()
    {
        // Dated today: the note takes its number in today's year.
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, "
                                 "original_id, cre_date, memo, currency_id, rate, pexport) values (%1, 1, 'SZL', %2, "
                                 "1, 0, '%3', 'T38 megjegyzés', 1, 1, '1')")
                      .arg(kShipmentHead)
                      .arg(kBuyer)
                      .arg(qiro::ClockToday().toString(QStringLiteral("yyyy-MM-dd 00:00:00"))));
        // The amounts have to agree with each other, since the window shows and sums them: one
        // piece at 2000 is a value of 2000, and 27 percent of it is a tax of 540. The line names
        // stock 1 and the locator of the seeded stock row, which is where the piece is taken from
        // when the note is written.
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                                 "description, quantity, price, value, tax_id, tax_rate, tax_value, from_type, "
                                 "from_id, locator) values (38401, %1, 1, 1, 38401, 'Szállított cikk 38', 1, 2000, "
                                 "2000, 1, 27, 540, 1, 1, 'T38-A1')")
                      .arg(kShipmentHead));
    }

    // Counts the locks on one temporary head and gives the number back as text, so it is compared
    // with "0" and "1". The record id is quoted in the query because the lock rows of these tests
    // are also inserted with a quoted id.
    QString lockCount(int id)
    {
        return serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'MOVE_TEMP_HEAD' and "
                                          "record_id = '%1'")
                               .arg(id));
    }
};

TEST_F(ShipmentVoucherTest, ASuspendedNoteTakesAPartLineAndIsKeptOnClosing)
{
    seedSuspendedNote();
    QString number, buyer, memo, netBefore, netAfter, lockWhileOpen;
    // The starting values are ones the checks below do not accept. If the hook does not get as far
    // as reading the window, -1 remains and the comparison fails instead of passing by chance.
    int rowsBefore = -1, rowsAfter = -1;
    bool lineWritten = false;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        // Closes the window when the hook is left in any way without having closed it, for example
        // when a close question was answered differently from what was expected. Without it the
        // modal window would stay open, the opening call would not return and the whole test run
        // would hang here.
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // Everything the checks need is copied out while the window is alive. After the opening
        // call has returned, the pointer w must not be used any more, so the expectations work on
        // these local copies.
        number = w->e_vnumber->text();
        buyer = w->cb_customer->text();
        memo = w->e_memo->text();
        rowsBefore = w->DbGrid1->RowCount();
        netBefore = w->l_netto->text();
        // The lock exists only while the note is open, so it has to be counted from inside the
        // hook. Counted after the call, it would be 0 whether or not the window had ever taken it.
        lockWhileOpen = lockCount(kShipmentHead);
        // The hook for the line editor has to exist before the click on the new line button,
        // because that click runs the editor modally and comes back only after it has been closed.
        // The same order of hook first and click second is kept for each nested dialog in these
        // tests.
        OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("T38-SZALLIT"));
            // Typing the number is not enough to choose the part: the button of the box starts the
            // search and takes the hit. Quantity and OK follow after that, since the line needs a
            // part before it can be accepted.
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            d->ne_q->SetValue(2);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            // OK closes the editor only if the line was accepted, so visibility tells whether it
            // was written. A refused line leaves the editor open, and it is then rejected so that
            // the click that opened it can return.
            lineWritten = !d->isVisible();
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        EXPECT_TRUE(editor.answered());
        rowsAfter = w->DbGrid1->RowCount();
        netAfter = w->l_netto->text();
        // Closing asks: No keeps the note as a suspended voucher.
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        // The hook for the closing question is alive at this point and presses the second button,
        // which keeps the note. The first button, used by other tests, drops the temporary head
        // together with its lines.
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        EXPECT_TRUE(keep.answered());
    });
    TShipmentVoucherRequest request;
    request.tempHeadId = kShipmentHead;
    // False is the expected answer although the window was shown and the line was added: the note
    // was only kept as suspended and no delivery note was written. In the test that presses OK
    // with success the same call answers true.
    EXPECT_FALSE(TPartsServices::OpenShipmentVoucher(request));
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(number, QStringLiteral("SZL"));
    EXPECT_EQ(buyer, QStringLiteral("T38 Szállító Vevő Kft."));
    EXPECT_EQ(memo, QStringLiteral("T38 megjegyzés"));
    EXPECT_EQ(lockWhileOpen, QStringLiteral("1"));
    EXPECT_EQ(rowsBefore, 1);
    // The seeded line alone gives 2000. The added line of two pieces at 2000 gives 4000 more,
    // which is why the net total further down is 6000.
    EXPECT_EQ(netBefore, QStringLiteral("2000"));
    ASSERT_TRUE(lineWritten) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rowsAfter, 2);
    EXPECT_EQ(netAfter, QStringLiteral("6000"));
    // The inner select sorts the lines before they are joined, so the text does not depend on the
    // order in which the server happens to return them. The expected text reads as item 1 with
    // quantity 1 and item 2 with quantity 2, and the new line has found the locator T38-A1 by
    // itself.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(item_no || '*' || quantity || '@' || nvl(locator, ''), "
                                         "',') from (select item_no, quantity, locator from move_temp_item where "
                                         "temp_head_id = %1 order by item_no)")
                              .arg(kShipmentHead)),
              QStringLiteral("1*1@T38-A1,2*2@T38-A1"));
    EXPECT_EQ(serverValue(QStringLiteral("select customer || '|' || memo from move_temp_head where temp_head_id = %1")
                              .arg(kShipmentHead)),
              QStringLiteral("%1|T38 megjegyzés").arg(kBuyer));
    // Closing must give the lock back. It was 1 while the window was open, so a 0 here shows that
    // it was released and not that it had been missing all along.
    EXPECT_EQ(lockCount(kShipmentHead), QStringLiteral("0"));
}

// A Ford Sprint part's sale type: a new line starts at 2 for a buyer of the exceptional
// customer type, at 3 under a prefix whose notes need not go to Sprint, else at 1, and the
// clerk may change it; a line on the note opens with the type it carries.
TEST_F(ShipmentVoucherTest, ASprintPartsSaleTypeStartsFromTheBuyerAndThePrefix)
{
    // Seeded once before the loop, unlike in tests whose cases drop the note. Each case closes
    // with the second button and so leaves the note and its line for the next one.
    seedSuspendedNote();
    serverSql(QStringLiteral("update article set sprint_code = 'F' where art_id = 38401"));
    // The line already on the note gets type 3, which differs from the starting type of the first
    // two cases. Reading 3 back from the opened line in those cases shows that it carries its own
    // type and does not take the default of a new line.
    serverSql(QStringLiteral("update move_temp_item set sprint_sale_type_id = 3 where temp_id = 38401"));
    const struct
    {
        const char *what;
        bool exceptional, notToSprint;
        int newLine;
    } cases[] = {{"plain buyer", false, false, 1},
                 {"exceptional buyer", true, false, 2},
                 {"prefix not sent to Sprint", false, true, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes what the previous case inserted, so that the order of the cases does not matter.
        // The prefix flag below is set in each case for the same reason, to null where the case
        // does not want it.
        serverSql(QStringLiteral("delete from customer_manager where cus_id = %1").arg(kBuyer));
        if (c.exceptional)
            serverSql(QStringLiteral(
                          "insert into customer_manager (id, cus_id, custype_id) values (38401, %1, 161)")
                          .arg(kBuyer));
        serverSql(QStringLiteral("update prefix set sprint_not_need = %1 where prefix_value = 'SZL'")
                      .arg(c.notToSprint ? QStringLiteral("'y'") : QStringLiteral("null")));
        int newType = -1, lineType = -1;
        bool newShown = false, newEditable = false, lineShown = false;
        OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            // The existing line is opened first and left with Cancel, so it is not written and
            // still holds type 3 in the next case. The new line after it is cancelled as well,
            // which keeps the note at one line for the whole loop.
            OnModal<Tsell_item_frm> line([&](Tsell_item_frm *d) {
                lineShown = d->dbc_sprint_sale_type->isVisibleTo(d);
                lineType = d->dbc_sprint_sale_type->KeyValue().toInt();
                QTest::mouseClick(d->b_cancel, Qt::LeftButton);
            });
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
            EXPECT_TRUE(line.answered());
            OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
                d->ce_part->setFocus();
                qiro::test::typeText(d->ce_part, QStringLiteral("T38-SZALLIT"));
                // The starting type is read only after the part has been looked up, since the box
                // concerns parts marked as this one was above. Before the lookup the editor does
                // not know the part yet.
                QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
                // Visibility is asked relative to the editor. This tells whether the box itself is
                // hidden, independently of whether the window around it is on the screen at that
                // moment.
                newShown = d->dbc_sprint_sale_type->isVisibleTo(d);
                newType = d->dbc_sprint_sale_type->KeyValue().toInt();
                newEditable = d->dbc_sprint_sale_type->isEnabled();
                QTest::mouseClick(d->b_cancel, Qt::LeftButton);
            });
            QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
            EXPECT_TRUE(editor.answered());
            OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        TShipmentVoucherRequest request;
        request.tempHeadId = kShipmentHead;
        TPartsServices::OpenShipmentVoucher(request);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(newShown);
        EXPECT_EQ(newType, c.newLine);
        EXPECT_TRUE(newEditable);
        EXPECT_TRUE(lineShown);
        EXPECT_EQ(lineType, 3);
    }
}

// A new note closed before any line asks nothing and leaves no voucher.
// The lines show their VAT, gross, store and order; the store value only once asked for.
TEST_F(ShipmentVoucherTest, TheLinesShowTheirValuesStoreAndStoreValueOnRequest)
{
    seedSuspendedNote();
    // The store value is the book price times the quantity: 1200 for the one piece on the line.
    // The cost cover set in the next statement is shown by its name, so the cell has text and not
    // the id.
    serverSql(QStringLiteral("update article set storeprice = 1200 where art_id = 38401"));
    serverSql(QStringLiteral("update move_temp_item set costcoverid = 3 where temp_id = 38401"));
    QMap<QString, QString> shown;
    // Each flag starts at the opposite of what is expected, or at a value the check refuses. A
    // hook that stops early therefore makes the test fail.
    bool storeValueBefore = true, storeValueAfter = false, marginShown = false;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // Columns are found by field name, because their position depends on the grid's set-up.
        // The lookup result is used without a null check here, so a field name in this test has to
        // exist as a column of the grid.
        const auto column = [w](const char *f) { return w->DbGrid1->ColumnByFieldName(QString::fromLatin1(f)); };
        // Read before and after the check box is clicked: the pair shows that the column is hidden
        // at first and that the box is what brings it in. Reading it only afterwards would also
        // pass for a column that is shown from the start.
        storeValueBefore = column("SUPPL_VALUE")->Visible();
        QTest::mouseClick(w->chk_elabe, Qt::LeftButton);
        storeValueAfter = column("SUPPL_VALUE")->Visible();
        marginShown = column("MARGIN_NAME")->Visible();
        // Cells are read only if the grid has a row. With an empty grid the map stays empty and
        // the comparisons below fail with a clear message, where reading row 0 would not be valid.
        for (const char *f : {"SUPPL_VALUE", "TAX_VALUE", "BRUTTO", "STOCKNAME", "COSTCOVER"})
            if (w->DbGrid1->RowCount() > 0)
                shown.insert(QString::fromLatin1(f), w->DbGrid1->CellValue(0, column(f)->Index()).toString());
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TShipmentVoucherRequest request;
    request.tempHeadId = kShipmentHead;
    TPartsServices::OpenShipmentVoucher(request);
    ASSERT_TRUE(form.answered());
    EXPECT_FALSE(storeValueBefore);
    EXPECT_TRUE(storeValueAfter);
    EXPECT_TRUE(marginShown);
    EXPECT_EQ(shown.value(QStringLiteral("SUPPL_VALUE")).toDouble(), 1200);
    EXPECT_EQ(shown.value(QStringLiteral("TAX_VALUE")).toDouble(), 540);
    // Gross is value plus tax: 2000 + 540 = 2540.
    EXPECT_EQ(shown.value(QStringLiteral("BRUTTO")).toDouble(), 2540);
    EXPECT_EQ(shown.value(QStringLiteral("STOCKNAME")), serverValue(QStringLiteral("select name from stock where stock_id = 1")));
    EXPECT_EQ(shown.value(QStringLiteral("COSTCOVER")), QStringLiteral("ALK Alkatrész"));
}

TEST_F(ShipmentVoucherTest, ANewNoteClosedUntouchedLeavesNothing)
{
    QString number, currency, rate;
    // The initial values contradict the expectations, so they also stand for "not read". The new
    // line button must be on and the change button off, because a fresh note can take a line but
    // has none to change.
    bool newEnabled = false, modifyEnabled = true, recorderShown = true;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        number = w->e_vnumber->text();
        recorderShown = w->e_user->isVisibleTo(w);
        currency = w->cdb_currency->currentText();
        rate = w->ne_rate->text();
        newEnabled = w->B_new_rec->isEnabled();
        modifyEnabled = w->b_mod_rec->isEnabled();
        // A memo alone does not make a note worth keeping. The text is typed on purpose before
        // closing: no question may come, and the query at the end looks for exactly this memo to
        // show that no head was written for it.
        w->e_memo->setText(QStringLiteral("T38 új jegyzet"));
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    // Messages may have been collected already during the login or the seeding. The count is taken
    // right before the opening, so that only what the window itself says is judged.
    const int before = dialogs.messages().size();
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenShipmentVoucher"), {0, 0, QStringLiteral("SZL")},
                                     QStringLiteral("parts")));
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(dialogs.messages().size(), before) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(number, QStringLiteral("SZL"));
    EXPECT_EQ(currency, serverValue(QStringLiteral("select name from currency where currency_id = %1")
                                        .arg(dm->DefaultCurrencyData().currency_id)));
    // The default currency has a rate of 1, and the box shows rates with six decimals. The foreign
    // currency test relies on the same format with 391.500000.
    EXPECT_EQ(rate, QStringLiteral("1.000000"));
    EXPECT_TRUE(newEnabled);
    EXPECT_FALSE(modifyEnabled);
    EXPECT_FALSE(recorderShown); // a note not written yet has no recorder to show
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where memo = 'T38 új jegyzet'")),
              QStringLiteral("0"));
}

// The margin group of the lines is for those with the right to see it: without it the
// column is neither shown nor offered in the grid's field chooser.
TEST_F(ShipmentVoucherTest, WithoutTheRightTheMarginGroupColumnIsNeitherShownNorOffered)
{
    const struct
    {
        const char *user, *password;
        bool seen;
    } cases[] = {{"admin", "admin", true}, {"nagyb", "secret2", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.user);
        // The login is repeated for each case, and the rights are set again from it, because the
        // window decides on the margin column from the rights in force when it opens.
        login(QString::fromLatin1(c.user), QString::fromLatin1(c.password));
        SetUserRights(dm->UserRightsText());
        // Both start as the opposite of what the case expects, so an unread value cannot look like
        // a correct one in either case.
        bool shown = !c.seen, offered = !c.seen;
        OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
            // The column may be missing altogether for a user without the right, so the pointer is
            // tested before use. A missing column and a column that is neither visible nor offered
            // both count as not seen.
            TZcxGridDBColumn *margin = w->DbGrid1->ColumnByFieldName(QStringLiteral("MARGIN_NAME"));
            shown = margin && margin->Visible();
            offered = margin && margin->VisibleForCustomization();
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("OpenShipmentVoucher"), {0, 0, QStringLiteral("SZL")},
                             QStringLiteral("parts"));
        ASSERT_TRUE(form.answered());
        EXPECT_EQ(shown, c.seen);
        EXPECT_EQ(offered, c.seen);
    }
}

// The note opens in the size it was last closed in.
TEST_F(ShipmentVoucherTest, TheNoteOpensInTheSizeItWasLastClosedIn)
{
    QSize left, reopened;
    {
        OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
            // The size is derived from the screen, so it fits on any display, and it is smaller
            // than the free area by 40 and 60 pixels. The size is then read back from the window,
            // because a minimum size or the window system may have changed the one asked for.
            w->resize(w->screen()->availableGeometry().size() - QSize(40, 60));
            left = w->size();
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("OpenShipmentVoucher"), {0, 0, QStringLiteral("SZL")},
                             QStringLiteral("parts"));
        ASSERT_TRUE(form.answered());
    }
    // The height is checked on the server between the two openings. If the test fails, this tells
    // whether saving or restoring went wrong, which the comparison of the two sizes alone could
    // not show.
    EXPECT_EQ(serverValue(QStringLiteral("select data_value from saved_form_datas where form_name = "
                                         "'shipment_v_frm' and key_value = 'height'")),
              QString::number(left.height()));
    OnModal<Tshipment_v_frm> again([&](Tshipment_v_frm *w) {
        reopened = w->size();
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenShipmentVoucher"), {0, 0, QStringLiteral("SZL")},
                         QStringLiteral("parts"));
    ASSERT_TRUE(again.answered());
    EXPECT_EQ(reopened, left);
}

// A suspended note another user holds is not opened: the lock is refused and no window
// is shown; his lock stays.
TEST_F(ShipmentVoucherTest, ANoteAnotherUserHoldsIsNotOpened)
{
    seedSuspendedNote();
    // The lock row is written by hand with another user's id, name and session. That stands for a
    // second client and avoids having to run one. The record id has to be the id of the seeded
    // head, or the note would open without trouble.
    serverSql(QStringLiteral("insert into lock_table (table_name, record_id, backend, info, user_id, username, "
                             "session_id, lock_begin_date) values ('MOVE_TEMP_HEAD', '%1', 'default', 'SZL', 2, "
                             "'kissa', 'a-session-of-kissa', '2026-12-18 09:05:00')")
                  .arg(kShipmentHead));
    bool shown = false;
    // This hook is not expected to run. It is set up all the same, because a window that did open
    // would otherwise block the test; it records the fact and closes the window at once.
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        shown = true;
        w->done(QDialog::Rejected);
    });
    // The lock's question to try again is answered No.
    dialogs.answerNext(mrNo);
    // The answers have to be queued before the note is opened, as the question comes up inside the
    // opening call. With No to trying again the call gives up and returns false.
    dialogs.answerNext(mrNo);
    TShipmentVoucherRequest request;
    request.tempHeadId = kShipmentHead;
    EXPECT_FALSE(TPartsServices::OpenShipmentVoucher(request));
    EXPECT_FALSE(shown);
    // The count must still be 1: giving up may not remove the lock that belongs to the other user.
    EXPECT_EQ(lockCount(kShipmentHead), QStringLiteral("1"));
}

// A foreign currency without a rate for the note's date puts the previous currency back;
// one with a rate shows it.
TEST_F(ShipmentVoucherTest, AForeignCurrencyWithoutARateIsPutBack)
{
    // Two currencies are needed to tell the cases apart. The first gets no rate at all, the second
    // gets one in the next statement.
    serverSql(QStringLiteral("insert into currency (currency_id, name, iso_code, dec) values (38401, 'T38 pénz', "
                             "'T38', 2), (38402, 'T38 árfolyamos', 'T3R', 2)"));
    // The rate is dated 2020 while the note is dated today. A rate from an earlier day is
    // therefore good enough, and it is not necessary to have one for exactly the note's day.
    serverSql(QStringLiteral("insert into rate (rate_id, currency_id, curr_date, rate) values (38401, 38402, "
                             "'2020-01-01 00:00:00', 391.5)"));
    QString withoutRate, withRate, rateShown;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        const QString home = w->cdb_currency->currentText();
        w->cdb_currency->setCurrentIndex(w->cdb_currency->findData(38401));
        // The box is compared with the currency it showed at the start. If the currency was not
        // put back, the name found is kept instead of the word "back", so the failure message
        // shows what was in the box.
        withoutRate = w->cdb_currency->currentText() == home ? QStringLiteral("back") : w->cdb_currency->currentText();
        w->cdb_currency->setCurrentIndex(w->cdb_currency->findData(38402));
        withRate = w->cdb_currency->currentText();
        // Read after the second choice, which has a rate: 391.5 appears as 391.500000. The first
        // choice must not have left anything behind that would prevent the second one from
        // working.
        rateShown = w->ne_rate->text();
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TShipmentVoucherRequest request;
    request.prefix = QStringLiteral("SZL");
    TPartsServices::OpenShipmentVoucher(request);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(withoutRate, QStringLiteral("back"));
    EXPECT_EQ(withRate, QStringLiteral("T38 árfolyamos"));
    EXPECT_EQ(rateShown, QStringLiteral("391.500000"));
}

} // namespace

namespace {

// OK writes the suspended note: its part line leaves the stock on a stock voucher, the
// note gets the next number of its prefix and year (shown), the temporary voucher and its
// lock are gone and the window is ready for the next note of the same buyer.
TEST_F(ShipmentVoucherTest, OkWritesTheNoteWithItsStockVoucherAndShowsItsNumber)
{
    seedSuspendedNote();
    // The last note of the prefix this year.
    const int year = qiro::ClockToday().year();
    // Seeds serial 38400 as the last one of the prefix in the current year, so the next note must
    // get 38401. The year is taken from today's date, because the numbering starts again each year
    // and a note of another year would not raise the number.
    serverSql(QStringLiteral("insert into shipment_head (shipment_id, shipment_prefix, shipment_year, "
                             "shipment_serial, cus_id, shipment_date) values (38401, 'SZL', %2, 38400, %1, '%3')")
                  .arg(kBuyer)
                  .arg(year)
                  .arg(qiro::ClockToday().toString(QStringLiteral("yyyy-MM-dd 00:00:00"))));
    QString shownNumber, buyerAfter;
    QDate dateAfter;
    int headAfter = -1, rowsAfter = -1;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // A failing ASSERT inside a hook returns from the hook only, not from the test. The scope
        // guard then closes the window, and the checks after the opening call still run and fail
        // on the values that were not set.
        ASSERT_TRUE(w->b_Ok->isEnabled());
        // Dated another day of this year; the next note starts from today again.
        const QDate today = dm->GetServerDateTime().date();
        // Moves the date by one day without leaving the year, as the serial above is seeded for
        // this year only. Normally this is yesterday; on the first of January it is tomorrow. A
        // date other than today is needed to see the box return to today after writing.
        qiro::invoicing::SetOptionalDate(w->de_create_d, today.addDays(today.dayOfYear() > 1 ? -1 : 1));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        dateAfter = qiro::invoicing::OptionalDate(w->de_create_d);
        shownNumber = serverValue(QStringLiteral("select prefix_str(shipment_prefix, shipment_year, "
                                                 "shipment_serial) from shipment_head where cus_id = %1 and "
                                                 "shipment_id <> 38401")
                                      .arg(kBuyer));
        // After OK the window stays open and is emptied for the next note. The reset head id of 0
        // is read here, before the window is closed, and must not still point to the temporary
        // voucher that has been removed.
        headAfter = w->temp_head_id;
        rowsAfter = w->DbGrid1->RowCount();
        buyerAfter = w->cb_customer->text();
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    const qsizetype before = dialogs.messages().size();
    TShipmentVoucherRequest request;
    request.tempHeadId = kShipmentHead;
    EXPECT_TRUE(TPartsServices::OpenShipmentVoucher(request));
    ASSERT_TRUE(form.answered());
    const QString said = dialogs.messages().mid(before).join(u'|');
    ASSERT_NE(shownNumber, QStringLiteral("<none>")) << said.toStdString();
    EXPECT_TRUE(said.contains(shownNumber.trimmed())) << said.toStdString();
    // One text covers the whole head: serial 38400 + 1, the buyer, net 2000, tax 540, and a 1 for
    // the comparison that shows a stock voucher was linked to the note.
    EXPECT_EQ(serverValue(QStringLiteral("select shipment_serial || '|' || cus_id || '|' || net_value || '|' || "
                                         "tax_value || '|' || (voucher_id > 0) from shipment_head where "
                                         "shipment_prefix = 'SZL' and shipment_year = %2 and shipment_id <> 38401 "
                                         "and cus_id = %1")
                              .arg(kBuyer)
                              .arg(year)),
              QStringLiteral("38401|%1|2000|540|1").arg(kBuyer));
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(art_number || '*' || quantity || '@' || price, ',') "
                                         "from shipment_item where shipment_id in (select shipment_id from "
                                         "shipment_head where cus_id = %1 and shipment_id <> 38401)")
                              .arg(kBuyer)),
              QStringLiteral("T38-SZALLIT*1@2000"));
    // The stock row had 5 pieces and the note took 1, so 4 must be left. This shows that the stock
    // itself was booked and not only the documents written.
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 38401")), QStringLiteral("4"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(kShipmentHead)),
              QStringLiteral("0"));
    // Writing the note also ends the life of its temporary head. Both the head and its lock must
    // be gone, otherwise the note could be opened and written a second time.
    EXPECT_EQ(lockCount(kShipmentHead), QStringLiteral("0"));
    EXPECT_EQ(headAfter, 0);
    EXPECT_EQ(rowsAfter, 0);
    EXPECT_EQ(buyerAfter, QStringLiteral("T38 Szállító Vevő Kft."));
    EXPECT_EQ(dateAfter, dm->GetServerDateTime().date());
}

// OK refuses a note without a buyer, one whose gross total is 0 and one dated on or
// before the outgoing-invoice closing date: the reason is told and nothing is written.
TEST_F(ShipmentVoucherTest, OkRefusesANoteWithoutABuyerAZeroTotalOrAClosedDate)
{
    struct Case
    {
        const char *name, *customer, *price, *date, *told;
    };
    // The server's outgoing-invoice closing date is 2023-12-31.
    const Case cases[] = {{"no buyer", "null", "2000", "2026-12-18", "vevő"},
                          {"zero total", "38401", "0", "2026-12-18", "nulla"},
                          {"on the closing date", "38401", "2000", "2023-12-31", "zárás"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Seeds the note again in each round. This works because each round drops it on closing,
        // which is checked at the end of the loop body.
        seedSuspendedNote();
        serverSql(QStringLiteral("update move_temp_head set customer = %1, cre_date = '%2 09:00:00' where "
                                 "temp_head_id = %3")
                      .arg(QString::fromLatin1(c.customer), QString::fromLatin1(c.date))
                      .arg(kShipmentHead));
        // Value is set to the same number as price, because the line has a quantity of one. Tax is
        // set to 0, so a price of 0 gives a gross total of exactly 0.
        serverSql(QStringLiteral("update move_temp_item set price = %1, value = %1, tax_value = 0 where "
                                 "temp_head_id = %2")
                      .arg(QString::fromLatin1(c.price))
                      .arg(kShipmentHead));
        QString said;
        OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            // The count is taken directly before OK is pressed. The text then holds only what OK
            // said, and not anything that came up while the note was being opened.
            const qsizetype before = dialogs.messages().size();
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            said = dialogs.messages().mid(before).join(u'|');
            // The first button drops the note. The hook is created only now, after OK, so that it
            // answers the closing question and not some other question of the same kind raised
            // earlier.
            OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        TShipmentVoucherRequest request;
        request.tempHeadId = kShipmentHead;
        EXPECT_FALSE(TPartsServices::OpenShipmentVoucher(request));
        ASSERT_TRUE(form.answered());
        // The expected words contain accented letters and are stored as UTF-8, so they are
        // converted with fromUtf8. Reading them as Latin-1, as is done for the plain columns
        // above, would give other characters and the search would fail.
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.told), Qt::CaseInsensitive)) << said.toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from shipment_head where cus_id = 38401")),
                  QStringLiteral("0"));
        EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 38401")),
                  QStringLiteral("5"));
        // Dropped on closing: the next case seeds it again.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(kShipmentHead)),
                  QStringLiteral("0"));
    }
}

} // namespace

namespace {

// A written note is looked at: its number, buyer and lines as written, nothing to change.
TEST_F(ShipmentVoucherTest, AWrittenNoteIsShownReadOnly)
{
    // The note is recorded by user 2 at site 2, while the test is logged in as another user. The
    // recorder and the seller shown must therefore come from the note and cannot be taken from the
    // session.
    serverSql(QStringLiteral("insert into shipment_head (shipment_id, shipment_prefix, shipment_year, "
                             "shipment_serial, cus_id, shipment_date, memo, usr_id, site_id) values (38402, 'SZL', "
                             "2026, 38402, %1, '2026-12-02 00:00:00', 'T38 kiadva', 2, 2)")
                  .arg(kBuyer));
    serverSql(QStringLiteral("insert into shipment_item (sh_item_id, shipment_id, art_number, quantity, art_id, "
                             "item_no, temptype_id, description, price, value, tax_rate, tax_value) values (38402, "
                             "38402, 'T38-SZALLIT', 3, 38401, 1, 1, 'Szállított cikk 38', 2000, 6000, 27, 1620)"));
    // Its stock voucher: the line left stock 1 at its book price, on a cost cover.
    serverSql(QStringLiteral("insert into voucher (voucher_id, site_id) values (38402, 2)"));
    serverSql(QStringLiteral("update shipment_head set voucher_id = 38402 where shipment_id = 38402"));
    // The stock movement is tied to the note by the voucher id and to the line by part and item
    // number. It carries what the note's own line has no column for in this seed: the stock, the
    // book price of 1200 and the cost cover.
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, item_no, quantity, "
                             "from_storetype_id, from_stock_id, certified_purchprice, costcover_id) values (38402, "
                             "38402, 38401, 1, 3, 1, 1, 1200, 3)"));
    QMap<QString, QString> cells;
    QString number, buyer, memo, part, gross, recorder, seller, sellerAddress;
    bool buyerEnabled = true, newEnabled = true, okEnabled = true, recorderShown = false;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        number = w->e_vnumber->text();
        // A column or a row that is missing leaves its key out of the map. The comparison below
        // then sees an empty value and fails, where a direct access would crash the test run.
        for (const char *f : {"STOCKNAME", "SUPPL_VALUE", "COSTCOVER"})
            if (TZcxGridDBColumn *c = w->DbGrid1->ColumnByFieldName(QString::fromLatin1(f)); c && w->DbGrid1->RowCount() > 0)
                cells.insert(QString::fromLatin1(f), w->DbGrid1->CellValue(0, c->Index()).toString());
        // The book price is read from the data behind the grid and not from a cell, so this check
        // does not depend on the price being shown as a column.
        if (const TField *price = w->q_mem()->FindField(QStringLiteral("STOREPRICE")); price && w->q_mem()->RecordCount() > 0)
            cells.insert(QStringLiteral("STOREPRICE"), w->q_mem()->ValueAt(0, price).toString());
        recorderShown = w->e_user->isVisibleTo(w);
        recorder = w->e_user->text();
        seller = w->ce_own_data->text();
        sellerAddress = w->memo_own_data->toPlainText();
        buyer = w->cb_customer->text();
        memo = w->e_memo->text();
        // The part number is taken only if there is exactly one line. With more lines or none the
        // text stays empty, so a wrong number of lines also fails the check on the part.
        part = w->DbGrid1->RowCount() == 1 ? w->q_mem()->FieldByName(QStringLiteral("ART_NUMBER"))->AsString()
                                           : QString();
        gross = w->l_brutto->text();
        buyerEnabled = w->cb_customer->isEnabled();
        newEnabled = w->B_new_rec->isEnabled();
        okEnabled = w->b_Ok->isEnabled();
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    const qsizetype before = dialogs.messages().size();
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenShipmentVoucher"), {38402}, QStringLiteral("parts")));
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(dialogs.messages().size(), before) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(number, serverValue(QStringLiteral("select prefix_str('SZL', 2026, 38402) from dual")).trimmed());
    EXPECT_EQ(buyer, QStringLiteral("T38 Szállító Vevő Kft."));
    EXPECT_EQ(memo, QStringLiteral("T38 kiadva"));
    EXPECT_EQ(part, QStringLiteral("T38-SZALLIT"));
    // Three pieces at 2000 are 6000 net, and with a tax of 1620 the gross is 7620.
    EXPECT_EQ(gross, QStringLiteral("7620"));
    EXPECT_FALSE(buyerEnabled);
    EXPECT_FALSE(newEnabled);
    EXPECT_FALSE(okEnabled);
    // The line's store, book price and value and cost cover come from its stock voucher.
    EXPECT_EQ(cells.value(QStringLiteral("STOCKNAME")),
              serverValue(QStringLiteral("select name from stock where stock_id = 1")));
    EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("STOREPRICE")).toDouble(), 1200);
    // The store value is the quantity of the line times the book price of the movement: 3 * 1200 =
    // 3600. It has nothing to do with the selling price of 2000.
    EXPECT_DOUBLE_EQ(cells.value(QStringLiteral("SUPPL_VALUE")).toDouble(), 3600);
    EXPECT_EQ(cells.value(QStringLiteral("COSTCOVER")), QStringLiteral("ALK Alkatrész"));
    // Who recorded it, and the site that issued it.
    EXPECT_TRUE(recorderShown);
    EXPECT_EQ(recorder, QStringLiteral("Kiss Anna"));
    EXPECT_EQ(seller, QStringLiteral("Győr"));
    // The address has its postcode and town on the first line and the street on the second. It
    // belongs to the site that issued the note, not to the buyer.
    EXPECT_EQ(sellerAddress, QStringLiteral("9021 Győr\nBaross út 2."));
}

} // namespace

namespace {

// Another buyer chosen for a suspended note: the part lines taken from the previous
// buyer's order and tender go, the line typed in stays and takes the new buyer's
// discounts; the head is written with the new buyer.
TEST_F(ShipmentVoucherTest, ANewBuyerDropsTheOrderAndTenderLinesOfThePreviousOne)
{
    seedSuspendedNote();
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                             "(38402, 'T38 Másik Vevő Bt.', '9021', 'Győr', 'Baross út 1.')"));
    // The two added lines differ from the first in their origin only: one carries a buyer order,
    // the other a tender. Part, quantity and price are the same, so only the origin can decide
    // which lines go.
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, value, tax_rate, tax_value, from_type, from_id, "
                             "buyer_order, tender) values (38402, %1, 1, 2, 38401, 'Rendelt', 1, 2000, 2000, 27, 540, "
                             "1, 1, 38409, null), (38403, %1, 1, 3, 38401, 'Ajánlott', 1, 2000, 2000, 27, 540, 1, 1, "
                             "null, 38409)")
                  .arg(kShipmentHead));
    // The chooser is held by reference, so assigning to it replaces the one the window calls. The
    // earlier one is copied first and put back at the end, also when a check stops the test early;
    // otherwise later tests would get this test's answer.
    auto &chooser = qiro::invoicing::VoucherPartnerChooser();
    const auto previous = chooser;
    const auto restore = qScopeGuard([&] { chooser = previous; });
    // Stands in for the window in which a buyer is picked. It fills the three things the note
    // expects from it, the id, the name in the box and the address in the memo, and answers true
    // for "something was chosen".
    chooser = [](QWidget *, int &id, TZCustomComboEdit *edit, QPlainTextEdit *memo) {
        id = 38402;
        edit->setText(QStringLiteral("T38 Másik Vevő Bt."));
        memo->setPlainText(QStringLiteral("9021 Győr"));
        return true;
    };
    int rowsBefore = -1, rowsAfter = -1;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // Three lines before and one after: the order line and the tender line are gone as soon as
        // the new buyer is taken. The count is read before closing, so it is the open window that
        // has dropped them.
        rowsBefore = w->DbGrid1->RowCount();
        QTest::mouseClick(w->cb_customer->Button(), Qt::LeftButton);
        rowsAfter = w->DbGrid1->RowCount();
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TShipmentVoucherRequest request;
    request.tempHeadId = kShipmentHead;
    TPartsServices::OpenShipmentVoucher(request);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rowsBefore, 3);
    EXPECT_EQ(rowsAfter, 1);
    // Looks at the ids and not only at the number of lines, since one remaining line could also be
    // a wrong one. Only 38401, the line without order and tender, may be left.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(temp_id, ',') from move_temp_item where temp_head_id = "
                                         "%1")
                              .arg(kShipmentHead)),
              QStringLiteral("38401"));
    EXPECT_EQ(serverValue(QStringLiteral("select customer from move_temp_head where temp_head_id = %1").arg(kShipmentHead)),
              QStringLiteral("38402"));
}

} // namespace

namespace {

// Rows pasted into the lines of a new note: the head is written, the known part numbers
// become sale lines from the note's default stock with their pasted quantity (a decimal
// comma read as the point), the unknown one is named, and the list shows the server's lines.
TEST_F(ShipmentVoucherTest, PastedRowsBecomeSaleLinesAndAnUnknownNumberIsNamed)
{
    // The head id starts at 0, which is also what a note without a written head has. The check for
    // a number above 0 thus shows that pasting made the window write the head.
    int tempHead = 0, rows = -1;
    bool pasteOffered = false;
    QString line;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        pasteOffered = w->DbGrid1->OptionsData.Pasting;
        // The default stock has to be chosen before pasting, as the pasted rows bring no stock of
        // their own. Its id 1 comes back at the end of the expected line, in 38401*1.5@1.
        w->cdb_defstore->setCurrentIndex(w->cdb_defstore->findData(1));
        // The columns are separated by tabs: a running number, the part number, an empty one, the
        // quantity and a price. In the first row "1,5" must become 1.5. The second row has a part
        // number that does not exist, so it gives a message and no line.
        w->DbGrid1->PasteText(QStringLiteral("1\tT38-SZALLIT\t\t1,5\t1800,5\n2\tT38-NINCS-ILYEN\t\t1\t\n"));
        tempHead = w->temp_head_id;
        rows = w->DbGrid1->RowCount();
        line = serverValue(QStringLiteral("select art_id || '*' || quantity || '@' || from_id from move_temp_item "
                                          "where temp_head_id = %1")
                               .arg(tempHead));
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        EXPECT_TRUE(drop.answered());
    });
    TShipmentVoucherRequest request;
    request.prefix = QStringLiteral("SZL");
    TPartsServices::OpenShipmentVoucher(request);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(pasteOffered);
    ASSERT_GT(tempHead, 0);
    // The unknown number has to be named once. The list of messages is filtered by that number, so
    // other messages do not disturb the count.
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("T38-NINCS-ILYEN")).size(), 1)
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(line, QStringLiteral("38401*1.5@1"));
    // Dropped on closing: the line went with its voucher.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1").arg(tempHead)),
              QStringLiteral("0"));
}

} // namespace

namespace {

// A scanned code: a part already on the note opens its line, another part becomes a new
// line with the part looked up at once, a code that matches nothing is told and opens
// nothing.
// What a part line is opened with: a new line the discount given by hand on the last one
// (none after a line of another discount), the note's agent and currency; a changed line
// its cost price; an editor left on a line already on the note puts the list on it.
TEST_F(ShipmentVoucherTest, APartLineStartsWithTheHandDiscountAgentAndCurrency)
{
    seedSuspendedNote();
    // Discount id 3 becomes the hand discount, the kind that is carried over from one new line to
    // the next. The session is opened again further down so that the client works with the new
    // value, which the ASSERT on HandDiscountId confirms before anything depends on it.
    serverSql(QStringLiteral("update system_params set num_value = 3 where code = 'hand_discount_id'"));
    serverSql(QStringLiteral("update move_temp_head set agent_id = %1 where temp_head_id = %2").arg(kBuyer).arg(kShipmentHead));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, value, tax_id, tax_rate, tax_value, from_type, from_id) "
                             "values (38402, %1, 1, 2, 38401, 'Szállított cikk 38', 1, 2000, 2000, 1, 27, 540, 1, 1)")
                  .arg(kShipmentHead));
    serverSql(QStringLiteral("update article set storeprice = 1200, art_unit_id = 1 where art_id = 38401"));
    // The changed line is kept in pairs: its free quantity is counted in pairs too.
    serverSql(QStringLiteral("insert into art_unit_conv (art_id, unit_id, to_unit_id, multiplier) values (38401, 1, 2, "
                             "0.5), (38401, 2, 1, 2)"));
    serverSql(QStringLiteral("update move_temp_item set unit_id = 2 where temp_id = 38401"));
    // This discount condition gives 8 percent. Later the line gets the condition together with a
    // discount of 5 of its own, so the two numbers tell from which of them the kept percent is
    // taken.
    serverSql(QStringLiteral("insert into discount (discount_id, discount_head_id, sell_discount) values (38401, 1, 8)"));
    logout();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    ASSERT_EQ(dm->HandDiscountId(), 3);
    QStringList offered;
    double costPrice = -1, freeQuantity = -1, keptDiscount = -1;
    // Each new line's answer: written with a discount, or left on the line already there.
    QList<std::pair<int, double>> answers{{3, 7}, {12, 4}, {-1, 0}};
    // Replaces the line editor, so no window opens: the override records what the editor would
    // have been opened with and answers in its place. An item id above 0 means a line that is
    // being changed; everything else is a new line.
    TSlotOverride editor(TInvoicingServices::ArticleItemEditorSlot(), [&](TSaleArticleItemRequest &request) {
        if (request.itemId > 0) {
            costPrice = request.costPrice;
            freeQuantity = request.freeQuantity;
            keptDiscount = request.keptDiscountPercent;
            return false;
        }
        // Written down before the answer is put into the same request. The order matters, because
        // the fields are overwritten below and would otherwise show the answer and not what was
        // offered.
        offered << QStringLiteral("%1:%2 %3 %4")
                       .arg(request.discountId)
                       .arg(request.discountPercent)
                       .arg(request.agentId)
                       .arg(request.currencyId);
        if (answers.isEmpty())
            return false;
        const auto [id, percent] = answers.takeFirst();
        if (id < 0) {
            request.existingItemId = 38402;
            return false;
        }
        request.discountId = id;
        request.discountPercent = percent;
        return true;
    });
    int positioned = 0;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        for (int i = 0; i < 4; ++i) {
            if (i == 2)
                w->DbGrid1->SetFocusedRowIndex(0);
            // A discount condition on the line (the buyer's discounts were settled on opening).
            if (i == 3)
                serverSql(QStringLiteral("update move_temp_item set discount_id = 38401, discount = 5 where temp_id = "
                                         "38401"));
            QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
            if (i == 2)
                positioned = w->current_temp_id;
        }
        w->DbGrid1->SetFocusedRowIndex(0);
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TShipmentVoucherRequest request;
    request.tempHeadId = kShipmentHead;
    TPartsServices::OpenShipmentVoucher(request);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    const QString tail = QStringLiteral(" %1 1").arg(kBuyer);
    // Four new lines, four offers: nothing on the first, the hand discount 3 with 7 percent on the
    // second, nothing again after the line with discount 12, and nothing on the last. The common
    // ending is the note's agent, which is the buyer's own id here, and currency 1.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("0:0") + tail, QStringLiteral("3:7") + tail,
                                    QStringLiteral("0:0") + tail, QStringLiteral("0:0") + tail}));
    EXPECT_EQ(positioned, 38402);
    EXPECT_DOUBLE_EQ(costPrice, 1200) << "the part's store price";
    EXPECT_DOUBLE_EQ(freeQuantity, 2.5) << "5 pieces free are 2.5 pairs";
    EXPECT_DOUBLE_EQ(keptDiscount, 8) << "the discount condition's own percent";
}

// Where exchange parts are handled by the system, a line of an exchange-part group is not
// changed or removed by hand: it is only viewed; another line stays changeable.
TEST_F(ShipmentVoucherTest, AnExchangePartsLineIsOnlyViewed)
{
    seedSuspendedNote();
    // What makes a part an exchange part is its group, not the part itself. The group gets the
    // mark, and the second line of the note uses a part of that group.
    serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description, changepart) values (38401, "
                             "'T38CS', 'T38 csere', 'y')"));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id) values (38403, "
                             "'T38-CSERE', 'Csere cikk 38', 38401, 1)"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, value, tax_id, tax_rate, tax_value, from_type, from_id) "
                             "values (38403, %1, 1, 2, 38403, 'Csere cikk 38', 1, 100, 100, 1, 27, 27, 1, 1)")
                  .arg(kShipmentHead));
    // The rule applies only where this parameter is on. The installation is expected to have it on
    // already; if it were off, both lines would be changeable and the failure further down would
    // be hard to understand.
    ASSERT_EQ(serverValue(QStringLiteral("select flag from system_params where code = 'auto_changepart'")),
              QStringLiteral("y"));
    QStringList deletable, editable;
    TSlotOverride editor(TInvoicingServices::ArticleItemEditorSlot(), [&](TSaleArticleItemRequest &request) {
        editable << QString::number(request.editable);
        return false;
    });
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        for (int row = 0; row < 2; ++row) {
            // The buttons depend on the current line, so the row has to be focused before the
            // delete button is read. Row 0 is the ordinary part and gives 1; row 1 is the exchange
            // part and gives 0.
            w->DbGrid1->SetFocusedRowIndex(row);
            deletable << QString::number(w->b_del_rec->isEnabled());
            // The change button works for both lines. What differs is the request the editor gets:
            // for the exchange part it is marked as not editable, so the line can be looked at but
            // not altered.
            QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        }
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TShipmentVoucherRequest request;
    request.tempHeadId = kShipmentHead;
    TPartsServices::OpenShipmentVoucher(request);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(deletable, (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(editable, (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
}

TEST_F(ShipmentVoucherTest, AScannedPartOpensItsLineOrBecomesANewOne)
{
    seedSuspendedNote();
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id, list_price) "
                             "values (38402, 'T38-MASIK', 'Másik cikk 38', 1, 1, 500)"));
    // The two parameters hold character codes: 35 is "#" and 36 is "$". The window takes what is
    // typed between these characters as a scanned code, so the tests below type for example
    // #5990038401$.
    serverSql(QStringLiteral("update system_params set num_value = 35 where code = 'barcode_prefix'"));
    serverSql(QStringLiteral("update system_params set num_value = 36 where code = 'barcode_suffix'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'use_barcode'"));
    // Each of the two parts gets a code to be found by. Only the first part is on the note, which
    // separates the two cases: one code must lead to an existing line, the other to a new one.
    serverSql(QStringLiteral("insert into art_search (art_id, searchtype_code, searchvalue) values (38401, '3', "
                             "'5990038401'), (38402, '3', '5990038402')"));
    // The parameters were changed on the server after the fixture had logged in. A new session
    // makes the client read them, and the rights have to be set again with it.
    logout();
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    struct Case
    {
        const char *name, *code;
        int editedItem; // the line the editor opened on, -1 a new one
        const char *part;
    };
    const Case cases[] = {{"on the note", "5990038401", 38401, "T38-SZALLIT"},
                          {"a new part", "5990038402", -1, "T38-MASIK"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int edited = 0;
        QString part;
        OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            // A scanner behaves like a keyboard, and typed characters go where the focus is. The
            // window is therefore brought to the front before the memo gets the focus.
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
                // The editor may open before the part has been looked up, so the text is waited
                // for and not read at once. The editor is then rejected, and the note keeps its
                // one line for the next case.
                QIRO_WAIT_TRUE(d->ce_part->text().contains(QLatin1String(c.part)), 5000);
                part = d->ce_part->text();
                d->reject();
            });
            // The code is typed into the memo, a box that has nothing to do with parts. This shows
            // that a scan is caught wherever the focus is, and not only in a box made for it.
            w->e_memo->setFocus();
            qiro::test::typeText(w->e_memo, QStringLiteral("#%1$").arg(QLatin1String(c.code)));
            EXPECT_TRUE(editor.answered());
            edited = w->current_temp_id;
            OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        TShipmentVoucherRequest request;
        request.tempHeadId = kShipmentHead;
        TPartsServices::OpenShipmentVoucher(request);
        ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_TRUE(part.startsWith(QLatin1String(c.part))) << part.toStdString();
        // Only the first case has a line to compare with. For a new part the editor was left
        // without writing, so there is no line id the list could be on.
        if (c.editedItem > 0) {
            EXPECT_EQ(edited, c.editedItem);
        }
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1").arg(kShipmentHead)),
                  QStringLiteral("1"));
    }
    QString told;
    bool editorShown = false;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
            editorShown = true;
            d->reject();
        });
        const qsizetype before = dialogs.messages().size();
        w->e_memo->setFocus();
        // This code belongs to neither of the two parts. The message must come, and the editor
        // hook must not run; it is there so that an editor opened by mistake is noted and closed.
        qiro::test::typeText(w->e_memo, QStringLiteral("#5990038499$"));
        told = dialogs.messages().mid(before).join(u'|');
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TShipmentVoucherRequest request;
    request.tempHeadId = kShipmentHead;
    TPartsServices::OpenShipmentVoucher(request);
    ASSERT_TRUE(form.answered());
    EXPECT_FALSE(editorShown);
    EXPECT_TRUE(told.contains(QStringLiteral("vonalkód"))) << told.toStdString();
}

} // namespace

namespace {

using qiro::test::TextPrinters;

// A system parameter set for one case and put back (the client's cache with it); one the
// installation does not hold is added for the case and removed again.
class SysParamGuard
{
public:
    // The new value goes into the statement as it is, so the caller writes it in SQL form: "'Y'"
    // for a text, 3 for a number and null for no value. The column decides which kind of parameter
    // is meant: flag, num_value or str_value.
    SysParamGuard(ShipmentVoucherTest *test, const char *code, const QString &set, const QString &column)
        : m_test(test), m_code(QString::fromLatin1(code)), m_column(column)
    {
        m_before = test->value(QStringLiteral("select nvl(%1, '<null>') from system_params where code = '%2'")
                                   .arg(column, m_code));
        if (m_before == QLatin1String("<none>"))
            test->sql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type) values ((select "
                                     "max(param_id) + 1 from system_params), 100, '%1', '%2')")
                          .arg(m_code, column == QLatin1String("flag")        ? QStringLiteral("F")
                                       : column == QLatin1String("num_value") ? QStringLiteral("N")
                                                                              : QStringLiteral("S")));
        test->sql(QStringLiteral("update system_params set %1 = %2 where code = '%3'").arg(column, set, m_code));
        // The update alone would not reach the window, because the client keeps parameter values
        // it has read. They are read again here, before the test opens anything.
        reload();
    }
    ~SysParamGuard()
    {
        // A row that was added for the case is removed completely; setting it to null would leave
        // a parameter behind that the installation did not have. A row that was there gets its old
        // value, where null has to be written without quotes to stay null.
        if (m_before == QLatin1String("<none>"))
            m_test->sql(QStringLiteral("delete from system_params where code = '%1'").arg(m_code));
        else
            m_test->sql(QStringLiteral("update system_params set %1 = %2 where code = '%3'")
                            .arg(m_column,
                                 m_before == QLatin1String("<null>") ? QStringLiteral("null")
                                                                     : QStringLiteral("'%1'").arg(m_before),
                                 m_code));
        // Reads again after the value has been put back. Without this the server would be right
        // while the client went on with the value of the finished case.
        reload();
    }

private:
    void reload()
    {
        // The guard does not know which of the three kinds the tested code asks for, so the value
        // is read anew as a flag, as a text and as a number.
        Tdata_mod::Instance()->GetSysParamFlag(m_code, 0, 0, true);
        Tdata_mod::Instance()->GetSysParamStr(m_code, 0, 0, true);
        Tdata_mod::Instance()->GetSysParamInt(m_code, 0, 0, true);
    }
    ShipmentVoucherTest *m_test;
    QString m_code, m_column, m_before;
};

// OK with "Print after write": the written note prints at once on the default printer
// with its buyer, lines and number (the part numbers masked where the prefix hides them),
// and with the issue ticket after notes, the ticket follows at the part's certified
// price; without a copy-text prefix for it the two-line message says what to set, and the
// note stays written and printed.
TEST_F(ShipmentVoucherTest, PrintAfterWritePrintsTheNoteAndItsIssueTicket)
{
    struct Case
    {
        const char *name, *copyPrefix, *hide;
        int prints;
        const char *partShown, *told;
    };
    // The first case prints two documents, the note and the ticket. In the second there is no
    // prefix for the ticket's copy texts, so only the note prints and the message comes. In the
    // third each odd character of the part number is masked: T38-SZALLIT becomes #3#-#Z#L#I#.
    const Case cases[] = {{"ticket from the note prefix's copy texts", "'SZL'", "null", 2, "T38-SZALLIT", ""},
                          {"no copy-text prefix", "null", "null", 1, "T38-SZALLIT", "Kivétjegy nyomtatás nem lehetséges"},
                          {"hidden part numbers", "'SZL'", "'Y'", 2, "#3#-#Z#L#I#", ""}};
    SysParamGuard ticket(this, "kivet_after_szla", QStringLiteral("'Y'"), QStringLiteral("flag"));
    serverSql(QStringLiteral("update article set certified_purchprice = 1250 where art_id = 38401"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Lives for one case, inside the guard for the ticket that covers the whole test. It is
        // gone at the end of the round, so the next case starts from the installation's own value
        // and saves that again.
        SysParamGuard copies(this, "copytext_ident_prefix", QString::fromLatin1(c.copyPrefix), QStringLiteral("str_value"));
        serverSql(QStringLiteral("update prefix set encrypt_artnumber = %1 where prefix_value = 'SZL'").arg(c.hide));
        const auto unhide = qScopeGuard(
            [this] { serverSql(QStringLiteral("update prefix set encrypt_artnumber = null where prefix_value = 'SZL'")); });
        seedSuspendedNote();
        QTemporaryDir dir;
        TextPrinters printers;
        printers.file = dir.filePath(QStringLiteral("note.pdf"));
        // The backend is given as a pointer to a local object. The guard that puts the previous
        // one back is declared after that object and so runs before it is destroyed; the other way
        // round the pointer would be left without an object behind it.
        TPrinterBackend *previous = TPrinterBackend::Set(&printers);
        const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
        OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            w->chk_print_afterwrite->setChecked(true);
            // OK writes and prints in one step, so nothing else has to be pressed. The window then
            // stands ready for a new note, and closing it raises no question.
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        const qsizetype before = dialogs.messages().size();
        TShipmentVoucherRequest request;
        request.tempHeadId = kShipmentHead;
        EXPECT_TRUE(TPartsServices::OpenShipmentVoucher(request));
        ASSERT_TRUE(form.answered());
        const QString said = dialogs.messages().mid(before).join(u'|');
        const QString number = serverValue(QStringLiteral("select prefix_str(shipment_prefix, shipment_year, "
                                                          "shipment_serial) from shipment_head where cus_id = %1")
                                               .arg(kBuyer));
        // The number of printed documents is an ASSERT, because the texts are read by position
        // right after it. With fewer texts the next lines would reach past the end of the list.
        ASSERT_EQ(printers.texts.size(), c.prints) << said.toStdString();
        const QString note = printers.texts.first();
        EXPECT_TRUE(note.contains(QStringLiteral("SZÁLLÍTÓLEVÉL"))) << note.toStdString();
        EXPECT_TRUE(note.contains(number.trimmed())) << note.toStdString();
        EXPECT_TRUE(note.contains(QStringLiteral("T38 Szállító Vevő Kft."))) << note.toStdString();
        EXPECT_TRUE(note.contains(QString::fromLatin1(c.partShown))) << note.toStdString();
        EXPECT_TRUE(note.contains(QStringLiteral("Bruttó: 2 540"))) << note.toStdString();
        // The note's print is counted under the note, the ticket's under the stock voucher.
        const QString ids = serverValue(
            QStringLiteral("select shipment_id || ',' || voucher_id from shipment_head where cus_id = %1").arg(kBuyer));
        // A print is counted under the id of the document it belongs to, each with its own
        // procedure name. The note comes first and the ticket second, as they were printed; in the
        // case without a ticket the second part is left out.
        const QString expected = QStringLiteral("step_shipment_print_count:") + ids.section(u',', 0, 0) +
                                 (c.prints == 2 ? QStringLiteral(",STEP_VOUCHER_PRINT_COUNT:") + ids.section(u',', 1, 1)
                                                : QString());
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(proc_name || ':' || record_id, ',') from "
                                             "voucher_print_count")),
                  expected);
        if (c.prints == 2) {
            const QString issued = printers.texts.at(1);
            EXPECT_TRUE(issued.contains(QStringLiteral("RAKTÁRI KIADÁS"))) << issued.toStdString();
            // The ticket shows the certified purchase price set above: one piece at 1250. On the
            // note itself the same piece stands at its selling price, 2540 with tax.
            EXPECT_TRUE(issued.contains(QStringLiteral("Összesen: 1 250"))) << issued.toStdString();
        }
        if (*c.told)
            EXPECT_TRUE(said.contains(QString::fromUtf8(c.told))) << said.toStdString();
        else
            EXPECT_FALSE(said.contains(QStringLiteral("Kivétjegy"))) << said.toStdString();
        // The next case looks for the note by the buyer alone, so it must find one note only.
        // Lines, head and print counts are removed, and the stock goes back to 5 after the piece
        // that was written off.
        serverSql(QStringLiteral("delete from shipment_item where shipment_id in (select shipment_id from "
                                 "shipment_head where cus_id = %1)")
                      .arg(kBuyer));
        serverSql(QStringLiteral("delete from shipment_head where cus_id = %1").arg(kBuyer));
        serverSql(QStringLiteral("update store set quantyty = 5 where store_id = 38401"));
        serverSql(QStringLiteral("delete from voucher_print_count"));
    }
}

// The issue ticket of a note that reverses another prints the "STORNO" banner; the ticket
// of an ordinary note does not.
TEST_F(ShipmentVoucherTest, TheIssueTicketOfAReversingNoteCarriesTheStornoBanner)
{
    SysParamGuard copies(this, "copytext_ident_prefix", QStringLiteral("'SZL'"), QStringLiteral("str_value"));
    const struct
    {
        // The second note names the first as the one it reverses. They are inserted in this order
        // and both stay, so the note that is referred to exists when the second case runs.
        const char *name;
        int id;
        const char *reverses;
        bool banner;
    } cases[] = {{"an ordinary note", 38410, "null", false}, {"a reversing note", 38411, "38410", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serverSql(QStringLiteral("insert into shipment_head (shipment_id, shipment_prefix, shipment_year, "
                                 "shipment_serial, cus_id, shipment_date, usr_id, site_id, voucher_id, "
                                 "shipment_std_id) values (%1, 'SZL', 2026, %1, %2, '2026-12-02 00:00:00', 1, 1, %1, %3)")
                      .arg(c.id)
                      .arg(kBuyer)
                      .arg(QLatin1String(c.reverses)));
        serverSql(QStringLiteral("insert into shipment_item (sh_item_id, shipment_id, art_number, quantity, art_id, "
                                 "item_no, temptype_id, description, price, value, tax_rate, tax_value, locator) "
                                 "values (%1, %1, 'T38-SZALLIT', 1, 38401, 1, 1, 'Szállított cikk 38', 2000, 2000, "
                                 "27, 540, 'T38-A1')")
                      .arg(c.id));
        serverSql(QStringLiteral("insert into voucher (voucher_id, site_id) values (%1, 1)").arg(c.id));
        // The ticket is a stock document, so it needs the movement of the voucher besides the note
        // and its line. The one id of the case is used in all of these tables.
        serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, item_no, quantity, "
                                 "from_storetype_id, from_stock_id, certified_purchprice) values (%1, %1, 38401, 1, "
                                 "1, 1, 1, 1250)")
                      .arg(c.id));
        QTemporaryDir dir;
        TextPrinters printers;
        printers.file = dir.filePath(QStringLiteral("ticket.pdf"));
        TPrinterBackend *previous = TPrinterBackend::Set(&printers);
        const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
        bool printed = false;
        OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            // Calls the ticket print directly on the open window, without pressing a button. The
            // hook does nothing more, and the scope guard closes the window afterwards.
            printed = w->print_voucher(c.id, true, true);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("OpenShipmentVoucher"), {0, c.id}, QStringLiteral("parts"));
        ASSERT_TRUE(form.answered());
        ASSERT_TRUE(printed) << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(printers.texts.size(), 1);
        const QString ticket = printers.texts.first();
        EXPECT_TRUE(ticket.contains(QStringLiteral("RAKTÁRI KIADÁS"))) << ticket.toStdString();
        // The outcome of the search is compared with the flag of the case. One line thus checks
        // both directions: the banner has to be there for the reversing note and has to be missing
        // for the ordinary one.
        EXPECT_EQ(ticket.contains(QStringLiteral("STORNO")), c.banner) << ticket.toStdString();
    }
}

// The Print button of a new note prints the temporary voucher as a proforma on the chosen
// printer, without counting a print under any note; where the installation merges a part's
// lines, its two lines of one part print as one.
TEST_F(ShipmentVoucherTest, PrintOfATemporaryNoteIsAProforma)
{
    struct Case
    {
        const char *name, *merge;
        int partLines;
    };
    const Case cases[] = {{"line by line", "null", 2}, {"merged", "'Y'", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SysParamGuard merge(this, "print_merge_dupl_part", QString::fromLatin1(c.merge), QStringLiteral("flag"));
        seedSuspendedNote();
        // A second line of the same part at the same price, with two pieces. Together the note has
        // 6000 net and 1620 tax, so the gross is 7620 whether the lines are printed apart or
        // merged.
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                                 "description, quantity, price, value, tax_id, tax_rate, tax_value, from_type, "
                                 "from_id, locator) values (38404, %1, 1, 2, 38401, 'Szállított cikk 38', 2, 2000, "
                                 "4000, 1, 27, 1080, 1, 1, 'T38-A1')")
                      .arg(kShipmentHead));
        QTemporaryDir dir;
        TextPrinters printers;
        printers.file = dir.filePath(QStringLiteral("proforma.pdf"));
        TPrinterBackend *previous = TPrinterBackend::Set(&printers);
        const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
        bool enabled = false;
        OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            enabled = w->b_print->isEnabled();
            // The Print button asks for a printer first, unlike printing after OK. The hook has to
            // be ready before the button is clicked and picks the printer.
            OnModal<Tfrm_choose_printer> chooser(
                [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
            QTest::mouseClick(w->b_print, Qt::LeftButton);
            OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        // Rows without a real record id are left out of the count. Whatever is counted for a
        // proforma must not be booked under an existing document, so the number has to be the same
        // before and after.
        const auto counted = [this] {
            return serverValue(QStringLiteral("select count(*) from voucher_print_count where record_id > 0"));
        };
        const QString countedBefore = counted();
        TShipmentVoucherRequest request;
        request.tempHeadId = kShipmentHead;
        TPartsServices::OpenShipmentVoucher(request);
        ASSERT_TRUE(form.answered());
        EXPECT_TRUE(enabled);
        ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
        const QString printed = printers.texts.first();
        EXPECT_TRUE(printed.contains(QStringLiteral("T38 Szállító Vevő Kft."))) << printed.toStdString();
        // The part number is printed once per line. Two lines give two hits and the merged line
        // gives one, while the total below has to be the same in both cases.
        EXPECT_EQ(printed.count(QStringLiteral("T38-SZALLIT")), c.partLines) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("Bruttó: 7 620"))) << printed.toStdString();
        // Never counted under a note.
        EXPECT_EQ(counted(), countedBefore);
    }
}

// The proforma of a temporary note names the buyer's county and, where the buyer has one,
// its excise licence, as the layout asks for them.
TEST_F(ShipmentVoucherTest, TheProformaNamesTheBuyersCountyAndExciseLicence)
{
    serverSql(QStringLiteral("insert into params_name values ('county', 1, 3801, NULL, 'T38 megye', NULL)"));
    serverSql(QStringLiteral("update customer set county_id = 3801, excise_number = 'HU38EXC001' where cus_id = %1")
                  .arg(kBuyer));
    // The layout's head prints both.
    serverSql(QStringLiteral("insert into biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, "
                             "Height, Width, FontName, Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) values "
                             "(3909191, 390101, 'C', 'n', 'Megye: #!VEVO_MEGYE#', 108, 400, 18, 336, 'Arial', 9, NULL, "
                             "'0', '1', NULL), (3909192, 390101, 'C', 'n', '#!ENGEDELY_SZAM#', 30, 0, 18, 380, "
                             "'Arial', 9, NULL, '0', '1', NULL)"));
    // The layout belongs to the installation and is used by other printing tests as well. The
    // added fields and the buyer's data are therefore taken out again, even if a check ends the
    // test early.
    const auto unseed = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from biz_mezo where formm_id in (3909191, 3909192)"));
        serverSql(QStringLiteral("update customer set county_id = null, excise_number = null where cus_id = %1")
                      .arg(kBuyer));
    });
    seedSuspendedNote();
    QTemporaryDir dir;
    TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("proforma.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        OnModal<Tfrm_choose_printer> chooser(
            [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
        QTest::mouseClick(w->b_print, Qt::LeftButton);
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TShipmentVoucherRequest request;
    request.tempHeadId = kShipmentHead;
    TPartsServices::OpenShipmentVoucher(request);
    ASSERT_TRUE(form.answered());
    ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
    const QString printed = printers.texts.first();
    EXPECT_TRUE(printed.contains(QStringLiteral("Megye: T38 megye"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("HU38EXC001"))) << printed.toStdString();
}

} // namespace

namespace {

// "Raktárból": the chosen stock row becomes a sale line from its stock and locator, one
// piece of it or, with the whole stock asked for, all the row holds; a locator under
// stock-taking is told and nothing is loaded.
TEST_F(ShipmentVoucherTest, StockRowsBecomeLinesFromTheirStock)
{
    struct Case
    {
        const char *name;
        bool wholeStock, busy;
        const char *line;
    };
    const Case cases[] = {{"one piece", false, false, "1|2000|1|1|T38-A1"},
                          {"the whole row", true, false, "5|2000|1|1|T38-A1"},
                          {"a locator under stock-taking", false, true, "<none>"}};
    // The slot is a reference to what the window calls for the store list. The replacement refers
    // to variables of a single round, so it must not stay behind after the loop; the guard puts
    // the earlier function back.
    auto &slot = TPartsServices::OpenStoreListChooserSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.busy)
            serverSql(QStringLiteral("insert into inventory_location (stock_id, locator) values (1, 'T38-A1')"));
        // Removes the stock-taking mark at the end of each round, also of those that did not set
        // one. It has no effect there and saves a condition.
        const auto unbusy = qScopeGuard(
            [this] { serverSql(QStringLiteral("delete from inventory_location where locator = 'T38-A1'")); });
        TStoreListChoice asked;
        slot = [&](TStoreListChoice &choice) {
            // Copies the request before filling in the answer. The checks on the store kinds and
            // the stock look at what the window asked for, and that must not be mixed with what
            // the test replied.
            asked = choice;
            choice.chosen = {38401};
            choice.fullStock = c.wholeStock;
            return true;
        };
        QString line = QStringLiteral("<not read>");
        int rows = -1;
        OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            ASSERT_TRUE(w->b_store->isEnabled());
            QTest::mouseClick(w->b_store, Qt::LeftButton);
            rows = w->DbGrid1->RowCount();
            line = serverValue(QStringLiteral("select quantity || '|' || price || '|' || from_type || '|' || from_id "
                                              "|| '|' || locator from move_temp_item where temp_head_id = %1")
                                   .arg(w->temp_head_id));
            OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        const qsizetype before = dialogs.messages().size();
        TShipmentVoucherRequest request;
        request.prefix = QStringLiteral("SZL");
        TPartsServices::OpenShipmentVoucher(request);
        ASSERT_TRUE(form.answered());
        EXPECT_EQ(asked.storeKinds, QStringLiteral("4\n6\n7"));
        EXPECT_EQ(asked.stockId, 1);
        EXPECT_EQ(line, QString::fromLatin1(c.line));
        EXPECT_EQ(rows, c.busy ? 0 : 1);
        const QString said = dialogs.messages().mid(before).join(u'|');
        EXPECT_EQ(said.contains(QStringLiteral("T38-A1")), c.busy) << said.toStdString();
        // The note was started for no buyer and dropped on closing. No head without a buyer may be
        // left, otherwise each round would leave an abandoned temporary voucher on the server.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where customer is null and prefix = "
                                             "'SZL' and temp_head_id <> %1")
                                  .arg(kShipmentHead)),
                  QStringLiteral("0"));
    }
}

// "Open orders" for the buyer: the chosen order item becomes a line linked to its order;
// where orders sell at today's price the question offers the order's price, and its three
// answers keep the order's price, today's price, or take the order lines off again.
TEST_F(ShipmentVoucherTest, OpenOrdersLoadTheChosenItemsAndOfferTheOrderPrice)
{
    struct Case
    {
        const char *name;
        int button;
        const char *line;
    };
    // The expected text is price, discount, value and order. At the order's price it is 1800 less
    // 10 percent, which is 1620. At today's price it is 2000 and the discount of the order does
    // not apply.
    const Case cases[] = {{"the order's price", 1, "1800|10|1620|38411"},
                          {"today's price", 2, "2000||2000|38411"},
                          {"neither", 3, "<none>"}};
    SysParamGuard actual(this, "order_inv_act_price", QStringLiteral("3"), QStringLiteral("num_value"));
    serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, "
                             "order_year, order_serial, order_cre_date, order_state_id, cre_usr) values (38411, %1, 1, "
                             "'VR', 2026, 38411, '2026-12-01 09:00:00', 30, 1)")
                  .arg(kBuyer));
    // The item is open and fully reserved: one piece ordered, none delivered, one reserved. Its
    // price of 1800 differs from the list price of 2000, so the line shows which of the two was
    // taken.
    serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, "
                             "ordered_quantity, complete_quantity, reserved_quantity, order_price, discount, "
                             "order_state_id, site_id, cus_id) values (38411, 38411, 1, 38401, 1, 0, 1, 1800, 10, 30, "
                             "1, %1)")
                  .arg(kBuyer));
    auto &slot = TPartsServices::ShowBuyerOrdersSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seedSuspendedNote();
        TBuyerOrdersRequest asked;
        slot = [&](TBuyerOrdersRequest &request) {
            asked = request;
            request.chosen = {38411};
            return true;
        };
        bool questioned = false;
        QString line = QStringLiteral("<not read>");
        OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            ASSERT_TRUE(w->btn_orders->isEnabled());
            // Answers the price question that comes up inside the click on the orders button. The
            // closing question uses the same dialog class, so the hook for that one is created
            // later, after this one has done its work.
            OnModal<Tbigqfrm> answer([&](Tbigqfrm *q) {
                questioned = q->findChildren<QLabel *>().size() > 0;
                // The cases count the buttons from 1, in the order of the answers: the order's
                // price, today's price, neither. The array starts at 0, hence the subtraction
                // below.
                QPushButton *buttons[] = {q->ZButton1, q->ZButton2, q->ZButton3};
                QTest::mouseClick(buttons[c.button - 1], Qt::LeftButton);
            });
            QTest::mouseClick(w->btn_orders, Qt::LeftButton);
            // Only lines linked to an order are read. The seeded line has none and stays out, so
            // after the third answer, which takes the order lines off, nothing is found.
            line = serverValue(QStringLiteral("select price || '|' || nvl(discount, '') || '|' || value || '|' || "
                                              "buyer_order from move_temp_item where temp_head_id = %1 and "
                                              "buyer_order is not null")
                                   .arg(kShipmentHead));
            OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        TShipmentVoucherRequest request;
        request.tempHeadId = kShipmentHead;
        TPartsServices::OpenShipmentVoucher(request);
        ASSERT_TRUE(form.answered());
        EXPECT_TRUE(questioned);
        EXPECT_EQ(asked.customerId, kBuyer);
        EXPECT_EQ(asked.orderTypes, QStringLiteral("1,13,15"));
        EXPECT_EQ(asked.stateMask, 24);
        EXPECT_EQ(line, QString::fromLatin1(c.line));
    }
}

} // namespace

namespace {

// The colours of the lines: a line not yet on the server, a part without a price where the
// prefix warns, else the buyer-order check's; a written note's lines and other kinds none.
TEST(ShipmentItemColours, StyleByLine)
{
    struct Case
    {
        const char *name;
        int itemId, type, verify;
        const char *price;
        bool temporary, warned;
        int style;
    };
    // The pairs show which condition is looked at first. Item id 0 gives 91 even on a written
    // note, before anything else counts. A price of 0 counts only where the prefix warns, and
    // there it goes before the order check. A warning prefix has no effect on a price of 100, and
    // a memo line or a saved line of a written note has no style.
    const Case cases[] = {{"pasted, not yet sent", 0, 1, 0, "100", true, false, 91},
                          {"merged row of a written note", 0, 1, 0, "100", false, false, 91},
                          {"zero price, prefix warns", 5, 1, 1, "0", true, true, 148},
                          {"zero price, prefix silent", 5, 1, 0, "0", true, false, 0},
                          {"order check failed", 5, 1, -1, "100", true, false, 43},
                          {"order check 2", 5, 1, 2, "100", true, true, 67},
                          {"memo line", 5, 8, -1, "0", true, true, 0},
                          {"written note's line", 5, 1, -1, "0", false, true, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tshipment_v_frm::ItemRowStyle(c.itemId, c.type, c.verify, qiro::Decimal::FromString(QString::fromLatin1(c.price)),
                                                c.temporary, c.warned),
                  c.style);
    }
}

// A buyer with an electronic delivery note format: the new note offers to send it on
// writing (checked as the buyer's setting says); written, the file-format start gets the
// note's number, named "SHIPMENT" and the number without its slashes, and the written
// note shown later has the button for it.
TEST_F(ShipmentVoucherTest, ABuyersElectronicNoteStartsWithTheWrittenNumber)
{
    // The format code makes the note offer the electronic form, and the second setting decides
    // whether the box is checked when the note opens. Both are set before the note is opened, as
    // it takes them from its buyer.
    serverSql(QStringLiteral("update customer set shipment_file_format_id = 'EDI38', auto_shipment = 'Y' where "
                             "cus_id = %1")
                  .arg(kBuyer));
    seedSuspendedNote();
    auto &slot = TPartsServices::ShowFileFormatStartSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    QList<TFileFormatStart> started;
    // Collects each start and does nothing with it, so no file is made. The list also tells how
    // often it was started: once by OK and once more by the button of the written note.
    slot = [&](const TFileFormatStart &request) { started << request; };
    bool offered = false, checked = false;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        offered = w->chk_auto_shipment_write->isVisible();
        checked = w->chk_auto_shipment_write->isChecked();
        // Printing is switched off, so that OK has only the electronic form to deal with and no
        // printer is needed in this test.
        w->chk_print_afterwrite->setChecked(false);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TShipmentVoucherRequest request;
    request.tempHeadId = kShipmentHead;
    EXPECT_TRUE(TPartsServices::OpenShipmentVoucher(request));
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(offered);
    EXPECT_TRUE(checked);
    const QString number = serverValue(QStringLiteral("select prefix_str(shipment_prefix, shipment_year, "
                                                      "shipment_serial) from shipment_head where cus_id = %1")
                                           .arg(kBuyer))
                               .trimmed();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started.first().formatCode, QStringLiteral("EDI38"));
    // A copy of the number is taken before the slashes are removed, because remove changes the
    // text it is called on. A number such as SZL-2026/038451 would give the file name
    // SHIPMENTSZL-2026038451, while the document itself keeps the slash.
    EXPECT_EQ(started.first().defaultFileName, QStringLiteral("SHIPMENT") + QString(number).remove(u'/'));
    EXPECT_EQ(JsonReadStr(started.first().document, QStringLiteral("shipment_note_num")), number);

    // The written note shows the button; pressing it starts the note again.
    bool button = false, box = true;
    // Opens the note that OK has just written. The roles are now exchanged: the button is there,
    // and the box for sending on writing is not, as there is nothing left to write.
    OnModal<Tshipment_v_frm> view([&](Tshipment_v_frm *w) {
        button = w->b_shipment_write->isVisible();
        box = w->chk_auto_shipment_write->isVisible();
        QTest::mouseClick(w->b_shipment_write, Qt::LeftButton);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TShipmentVoucherRequest shown;
    shown.shipmentId = serverValue(QStringLiteral("select shipment_id from shipment_head where cus_id = %1").arg(kBuyer))
                           .toInt();
    shown.editable = false;
    TPartsServices::OpenShipmentVoucher(shown);
    ASSERT_TRUE(view.answered());
    EXPECT_TRUE(button);
    EXPECT_FALSE(box);
    EXPECT_EQ(started.size(), 2);
}

} // namespace

namespace {

// Where the installation merges a part's lines, a written note shows and prints one row per
// part and price with the quantities summed; its memo line stays a line of its own.
TEST_F(ShipmentVoucherTest, AWrittenNoteMergesOnePartsLinesWhereTheInstallationDoes)
{
    SysParamGuard merge(this, "print_merge_dupl_part", QStringLiteral("'Y'"), QStringLiteral("flag"));
    serverSql(QStringLiteral("insert into shipment_head (shipment_id, shipment_prefix, shipment_year, "
                             "shipment_serial, cus_id, shipment_date, net_value, tax_value) values (38431, 'SZL', "
                             "2026, 38431, %1, '2026-12-15 00:00:00', 6000, 1620)")
                  .arg(kBuyer));
    // Two lines of the same part at the same price, with a memo line between them. The merge must
    // find the two although they are not neighbours, and it must leave the memo line alone.
    serverSql(QStringLiteral("insert into shipment_item (sh_item_id, shipment_id, art_number, quantity, art_id, "
                             "item_no, temptype_id, description, price, value, tax_rate, tax_value, locator) values "
                             "(38431, 38431, 'T38-SZALLIT', 1, 38401, 1, 1, 'Szállított cikk 38', 2000, 2000, 27, "
                             "540, 'T38-A1'), (38432, 38431, null, 0, null, 2, 8, 'Hátsó ajtóhoz', 0, 0, 0, 0, "
                             "null), (38433, 38431, 'T38-SZALLIT', 2, 38401, 3, 1, 'Szállított cikk 38', 2000, "
                             "4000, 27, 1080, 'T38-A1')"));
    QTemporaryDir dir;
    TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("merged.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    QStringList rows;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        const TField *number = w->q_mem()->FindField(QStringLiteral("DESCRIPTION"));
        const TField *quantity = w->q_mem()->FindField(QStringLiteral("QUANTITY"));
        // The loop runs over the rows of the grid, and RowPosition gives the place in the data for
        // each of them. The two can differ, and the data must not be read with the grid's own row
        // number. If a field is missing, the loop does not start and the list stays empty.
        for (int r = 0; number && quantity && r < w->DbGrid1->RowCount(); ++r) {
            const int p = w->DbGrid1->RowPosition(r);
            rows << w->q_mem()->ValueAt(p, number).toString() + u'*' +
                        QString::number(w->q_mem()->ValueAt(p, quantity).toDouble());
        }
        OnModal<Tfrm_choose_printer> chooser(
            [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
        QTest::mouseClick(w->b_print, Qt::LeftButton);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TShipmentVoucherRequest request;
    request.shipmentId = 38431;
    request.editable = false;
    TPartsServices::OpenShipmentVoucher(request);
    ASSERT_TRUE(form.answered());
    // One and two pieces are summed to 3. The memo line comes first with its quantity of 0, so the
    // merged row stands after it.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("Hátsó ajtóhoz*0"), QStringLiteral("Szállított cikk 38*3")}));
    ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
    // Once on each of the prefix's two copies.
    EXPECT_EQ(printers.texts.first().count(QStringLiteral("T38-SZALLIT")), 2) << printers.texts.first().toStdString();
}

} // namespace

namespace {

// Choosing a buyer with an open order reserved for it tells so and opens the order chooser
// at once (with the state mask of an unpressed button); a buyer without one is not asked.
TEST_F(ShipmentVoucherTest, ChoosingABuyerWithOpenOrdersOffersThem)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                             "(38442, 'T38 Rendelő Vevő Zrt.', '4024', 'Debrecen', 'Piac u. 20.')"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (38443, 'T38 Ügynök Péter')"));
    // The buyer gets an agent of its own. The agent is checked further down because it has to
    // reach the note together with the buyer, by id and by name.
    serverSql(QStringLiteral("update customer set def_agent_id = 38443 where cus_id = 38442"));
    serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, "
                             "order_year, order_serial, order_cre_date, order_state_id, cre_usr) values (38442, 38442, "
                             "1, 'VR', 2026, 38442, '2026-12-01 09:00:00', 40, 1)"));
    serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, "
                             "ordered_quantity, complete_quantity, reserved_quantity, order_price, order_state_id, "
                             "site_id, cus_id) values (38442, 38442, 1, 38401, 1, 0, 1, 2000, 40, 1, 38442)"));
    struct Case
    {
        int buyer;
        const char *name;
        bool offered;
    };
    const Case cases[] = {{38442, "T38 Rendelő Vevő Zrt.", true}, {kBuyer, "T38 Szállító Vevő Kft.", false}};
    auto &chooser = qiro::invoicing::VoucherPartnerChooser();
    const auto previousChooser = chooser;
    auto &slot = TPartsServices::ShowBuyerOrdersSlot();
    const auto previousSlot = slot;
    const auto restore = qScopeGuard([&] {
        chooser = previousChooser;
        slot = previousSlot;
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Returns the buyer of the current case. The case is captured by reference, which is fine
        // because the window that calls this is opened and closed within the same round.
        chooser = [&c](QWidget *, int &id, TZCustomComboEdit *edit, QPlainTextEdit *memo) {
            id = c.buyer;
            edit->setText(QString::fromUtf8(c.name));
            memo->setPlainText(QStringLiteral("-"));
            return true;
        };
        QList<TBuyerOrdersRequest> asked;
        slot = [&](TBuyerOrdersRequest &request) {
            asked << request;
            // False means that no order was taken. The test is about whether the order chooser is
            // opened and with which request, so no lines are needed.
            return false;
        };
        int head = -1, agent = -1;
        QString agentShown;
        OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            // Only the buyer is chosen; the orders button is not pressed. If the slot is called
            // all the same, the choice of the buyer has caused it.
            QTest::mouseClick(w->cb_customer->Button(), Qt::LeftButton);
            head = w->temp_head_id;
            agent = w->agent_id;
            agentShown = w->ce_agent->text();
            OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        const qsizetype before = dialogs.messages().size();
        TShipmentVoucherRequest request;
        request.prefix = QStringLiteral("SZL");
        TPartsServices::OpenShipmentVoucher(request);
        ASSERT_TRUE(form.answered());
        const QString said = dialogs.messages().mid(before).join(u'|');
        EXPECT_EQ(said.contains(QStringLiteral("nyitott rendelése")), c.offered) << said.toStdString();
        // The size is an ASSERT because the first request is read below. For the buyer without
        // orders the list has to be empty.
        ASSERT_EQ(asked.size(), c.offered ? 1 : 0);
        if (c.offered) {
            EXPECT_EQ(asked.first().customerId, c.buyer);
            EXPECT_EQ(asked.first().stateMask, 24);
            // The order chooser works on a written head; the buyer's agent is the note's.
            EXPECT_GT(head, 0);
            EXPECT_EQ(agent, 38443);
            EXPECT_EQ(agentShown, QStringLiteral("T38 Ügynök Péter"));
        }
    }
}

} // namespace

namespace {

// The keys of the note: Insert in any box and the keypad's plus on the lines open a new
// part line; the plus typed in the memo is only text; Delete in the item type box asks to
// delete the current line.
TEST_F(ShipmentVoucherTest, KeysAddAndDeleteLines)
{
    seedSuspendedNote();
    QStringList opened;
    QString memo;
    bool asked = false;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // Presses one key in one box and notes the name of the attempt if a line editor came up.
        // The hook lives only for this one call, so an attempt that opens nothing leaves nothing
        // behind that could answer the next one.
        const auto press = [&](const char *name, QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
            bool editor = false;
            OnModal<Tsell_item_frm> line(
                [&](Tsell_item_frm *d) {
                    editor = true;
                    QTest::mouseClick(d->b_cancel, Qt::LeftButton);
                },
                500);
            target->setFocus();
            // The editor opens modally inside the key press, so it has been answered on return.
            QTest::keyClick(target, key, modifiers);
            if (editor)
                opened << QString::fromLatin1(name);
        };
        press("insert in the rate", w->ne_rate, Qt::Key_Insert, Qt::NoModifier);
        // The plus is sent with the keypad modifier both here and in the memo. The key is thus the
        // same in both places, and only the box it is pressed in makes the difference.
        press("plus on the lines", w->DbGrid1, Qt::Key_Plus, Qt::KeypadModifier);
        press("plus in the memo", w->e_memo, Qt::Key_Plus, Qt::KeypadModifier);
        memo = w->e_memo->text();
        // The question is answered "not Yes": nothing is deleted.
        const qsizetype before = dialogs.messages().size();
        w->cdb_itemtype->setFocus();
        QTest::keyClick(w->cdb_itemtype, Qt::Key_Delete);
        asked = dialogs.messages().mid(before).join(u'|').contains(QStringLiteral("törli"));
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TShipmentVoucherRequest request;
    request.tempHeadId = kShipmentHead;
    TPartsServices::OpenShipmentVoucher(request);
    ASSERT_TRUE(form.answered());
    // The list has the two attempts that opened an editor, in their order. The plus in the memo
    // must be missing from it and has to show up as the last character of the memo instead.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("insert in the rate"), QStringLiteral("plus on the lines")}));
    EXPECT_TRUE(memo.endsWith(u'+')) << memo.toStdString();
    EXPECT_TRUE(asked);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1").arg(kShipmentHead)),
              QStringLiteral("1"));
}

} // namespace

namespace {

// Print-only opening (the repair order's print of its note): the written note prints without
// the window being shown, and the result says it printed.
// A written note of a repair order names the order on its print, as the layout asks for it.
TEST_F(ShipmentVoucherTest, TheWrittenNoteOfARepairOrderNamesTheOrderOnItsPrint)
{
    serverSql(QStringLiteral("insert into workform (wkf_id, wkf_prefix, wkf_year, wkf_serial) values (38452, 'MUN', "
                             "2026, 38452)"));
    // The note refers to the repair order by its id only. The number that is printed has to be put
    // together from the order's prefix, year and serial: MUN, 2026 and 38452 give MUN-2026/038452,
    // with the serial filled up to six digits.
    serverSql(QStringLiteral("insert into shipment_head (shipment_id, shipment_prefix, shipment_year, "
                             "shipment_serial, cus_id, shipment_date, net_value, tax_value, wkf_id) values (38452, "
                             "'SZL', 2026, 38452, %1, '2026-12-16 00:00:00', 2000, 540, 38452)")
                  .arg(kBuyer));
    serverSql(QStringLiteral("insert into shipment_item (sh_item_id, shipment_id, art_number, quantity, art_id, "
                             "item_no, temptype_id, description, price, value, tax_rate, tax_value, locator) values "
                             "(38452, 38452, 'T38-SZALLIT', 1, 38401, 1, 1, 'Szállított cikk 38', 2000, 2000, 27, "
                             "540, 'T38-A1')"));
    serverSql(QStringLiteral("insert into biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, "
                             "Height, Width, FontName, Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) values "
                             "(3909193, 390101, 'C', 'n', 'Munkalap: #!MUNKALAPSZAM#', 108, 400, 18, 336, 'Arial', 9, "
                             "NULL, '0', '1', NULL)"));
    // The field is taken out of the shared layout again, because other notes printed with it would
    // carry the line too.
    const auto unseed =
        qScopeGuard([this] { serverSql(QStringLiteral("delete from biz_mezo where formm_id = 3909193")); });
    QTemporaryDir dir;
    TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("order.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    // No window of the note is expected in this way of printing, but the printer is still asked
    // for. The hook therefore has to be there before the call and is not nested in another one.
    OnModal<Tfrm_choose_printer> chooser(
        [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
    TShipmentVoucherRequest request;
    request.shipmentId = 38452;
    request.editable = false;
    request.printOnly = true;
    EXPECT_TRUE(TPartsServices::OpenShipmentVoucher(request));
    ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(printers.texts.first().contains(QStringLiteral("Munkalap: MUN-2026/038452")))
        << printers.texts.first().toStdString();
}

TEST_F(ShipmentVoucherTest, APrintOnlyOpeningPrintsTheNoteUnshown)
{
    serverSql(QStringLiteral("insert into shipment_head (shipment_id, shipment_prefix, shipment_year, "
                             "shipment_serial, cus_id, shipment_date, net_value, tax_value) values (38451, 'SZL', "
                             "2026, 38451, %1, '2026-12-16 00:00:00', 2000, 540)")
                  .arg(kBuyer));
    serverSql(QStringLiteral("insert into shipment_item (sh_item_id, shipment_id, art_number, quantity, art_id, "
                             "item_no, temptype_id, description, price, value, tax_rate, tax_value, locator) values "
                             "(38451, 38451, 'T38-SZALLIT', 1, 38401, 1, 1, 'Szállított cikk 38', 2000, 2000, 27, "
                             "540, 'T38-A1')"));
    QTemporaryDir dir;
    TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("only.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    bool shown = false;
    // Watches for a note window that must not come. If it did appear, it would be closed at once,
    // so the test fails on the flag and does not hang.
    OnModal<Tshipment_v_frm> never(
        [&](Tshipment_v_frm *w) {
            shown = true;
            w->done(QDialog::Rejected);
        },
        300);
    OnModal<Tfrm_choose_printer> chooser(
        [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
    TShipmentVoucherRequest request;
    request.shipmentId = 38451;
    request.editable = false;
    request.printOnly = true;
    EXPECT_TRUE(TPartsServices::OpenShipmentVoucher(request));
    // The request is used in both directions: the caller sets printOnly, and the call reports back
    // in printed. It is therefore checked on the same object after the call.
    EXPECT_TRUE(request.printed);
    EXPECT_FALSE(shown);
    ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(printers.texts.first().contains(QStringLiteral("SZL-2026/038451"))) << printers.texts.first().toStdString();
    // Printing without a window has to be counted like any other print of a written note: once,
    // under the id of the note.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from voucher_print_count where proc_name = "
                                         "'step_shipment_print_count' and record_id = 38451")),
              QStringLiteral("1"));
}

} // namespace

namespace {

// A written note's part line is viewed in the sale line editor: its part and quantity,
// no OK; nothing changes on the server.
TEST_F(ShipmentVoucherTest, AWrittenNotesLineIsViewedInTheEditor)
{
    serverSql(QStringLiteral("insert into shipment_head (shipment_id, shipment_prefix, shipment_year, "
                             "shipment_serial, cus_id, shipment_date, net_value, tax_value) values (38461, 'SZL', "
                             "2026, 38461, %1, '2026-12-16 00:00:00', 4000, 1080)")
                  .arg(kBuyer));
    serverSql(QStringLiteral("insert into shipment_item (sh_item_id, shipment_id, art_number, quantity, art_id, "
                             "item_no, temptype_id, description, price, value, tax_rate, tax_value, locator) values "
                             "(38461, 38461, 'T38-SZALLIT', 2, 38401, 1, 1, 'Szállított cikk 38', 2000, 4000, 27, "
                             "1080, 'T38-A1')"));
    bool modifyEnabled = false, okShown = true;
    QString part, quantity;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        modifyEnabled = w->b_mod_rec->isEnabled();
        // The change button is used for looking as well. It is on for a written note, and the
        // missing OK in the editor is what prevents a change.
        OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *d) {
            part = d->ce_part->text();
            quantity = d->ne_q->text();
            okShown = d->bOk->isVisible();
            QTest::mouseClick(d->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TShipmentVoucherRequest request;
    request.shipmentId = 38461;
    request.editable = false;
    TPartsServices::OpenShipmentVoucher(request);
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(modifyEnabled);
    EXPECT_TRUE(part.startsWith(QStringLiteral("T38-SZALLIT"))) << part.toStdString();
    // The quantity box may show decimals, with a comma or a point. Everything from the first of
    // either is cut off, so that "2,00" and "2.00" are both compared as "2".
    EXPECT_EQ(quantity.trimmed().section(u',', 0, 0).section(u'.', 0, 0), QStringLiteral("2")) << quantity.toStdString();
    EXPECT_FALSE(okShown);
    // A note that is only viewed must not be copied into the temporary tables. No temporary line
    // of the part may exist after the window has closed.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where art_id = 38401")),
              QStringLiteral("0"));
}

} // namespace

namespace {

// "VUV-nek elküld" stands only in the importer's installations; checked there, the kept
// note's head is marked to be sent.
TEST_F(ShipmentVoucherTest, TheSendToTheImporterMarkStandsOnlyWhereItIsUsed)
{
    struct Case
    {
        const char *name, *systemType;
        bool shown;
        const char *casco;
    };
    // The last value is the mark expected on the kept head: "y" where the box is in use, and a
    // single blank where it is not.
    const Case cases[] = {{"importer's installation", "4", true, "y"}, {"other installation", "1", false, " "}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SysParamGuard type(this, "SYSTEM_TYPE", QString::fromLatin1(c.systemType), QStringLiteral("num_value"));
        seedSuspendedNote();
        bool shown = !c.shown;
        OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            shown = w->chk_send_to_vuv->isVisible();
            // The box is checked in both cases, also where it is hidden. The second case thus
            // shows that a check on a hidden box does not reach the head.
            w->chk_send_to_vuv->setChecked(true);
            OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        TShipmentVoucherRequest request;
        request.tempHeadId = kShipmentHead;
        TPartsServices::OpenShipmentVoucher(request);
        ASSERT_TRUE(form.answered());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(serverValue(QStringLiteral("select casco from move_temp_head where temp_head_id = %1").arg(kShipmentHead)),
                  QString::fromLatin1(c.casco));
        // The note was kept on closing, so it is still there and would collide with the next seed.
        // The lines are deleted before the head they belong to.
        serverSql(QStringLiteral("delete from move_temp_item where temp_head_id = %1").arg(kShipmentHead));
        serverSql(QStringLiteral("delete from move_temp_head where temp_head_id = %1").arg(kShipmentHead));
    }
}

} // namespace

namespace {

// "Tender" for the buyer: the chosen tender item becomes a line linked to its tender, of the
// tendered quantity at the tender's price and discount.
TEST_F(ShipmentVoucherTest, TenderItemsBecomeLinesAtTheTendersPrice)
{
    serverSql(QStringLiteral("insert into tender_head (ten_id, ten_prefix, ten_year, ten_serial, cus_id, site_id, "
                             "cre_date) values (38471, 'AJ', 2026, 38471, %1, 1, '2026-12-01 00:00:00')")
                  .arg(kBuyer));
    // Price, discount and quantity all differ from what the part itself would give. Two pieces at
    // 1900 are 3800, and less 5 percent this is 3610, the value expected on the line.
    serverSql(QStringLiteral("insert into tender_item (tenitem_id, ten_id, art_id, quantity, price, discount, "
                             "tax_rate) values (38471, 38471, 38401, 2, 1900, 5, 27)"));
    seedSuspendedNote();
    auto &slot = TPartsServices::ChooseTenderItemsSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    TTenderItemsChoice asked;
    // Takes the place of the window for choosing tender items. The request is kept first for the
    // checks on buyer and site, then the one item is returned as chosen.
    slot = [&](TTenderItemsChoice &choice) {
        asked = choice;
        choice.chosen = {38471};
        return true;
    };
    QString line = QStringLiteral("<not read>");
    int rows = -1;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        ASSERT_TRUE(w->btn_tender->isEnabled());
        QTest::mouseClick(w->btn_tender, Qt::LeftButton);
        rows = w->DbGrid1->RowCount();
        line = serverValue(QStringLiteral("select quantity || '|' || price || '|' || discount || '|' || value || '|' || "
                                          "tender from move_temp_item where temp_head_id = %1 and tender is not null")
                               .arg(kShipmentHead));
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TShipmentVoucherRequest request;
    request.tempHeadId = kShipmentHead;
    TPartsServices::OpenShipmentVoucher(request);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(asked.customerId, kBuyer);
    EXPECT_EQ(asked.siteId, 1);
    EXPECT_EQ(line, QStringLiteral("2|1900|5|3610|38471"));
    // The seeded line and the tender line stand side by side. Taking over tender items adds to the
    // note and does not replace what was on it.
    EXPECT_EQ(rows, 2);
}

} // namespace

namespace {

// A written note opened for editing: where written notes are written again (OUT_INV) OK
// writes its changed memo onto the same note (no second note, no temporary head left), a
// row deleted leaves only the list; elsewhere OK stays off.
TEST_F(ShipmentVoucherTest, AWrittenNoteIsWrittenAgainOnlyWhereTheInstallationDoes)
{
    struct Case
    {
        const char *name, *flag;
        bool okEnabled;
        const char *memo;
    };
    const Case cases[] = {{"written again", "'Y'", true, "T38 újraírva"}, {"not here", "null", false, "T38 kiadva"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SysParamGuard outInv(this, "OUT_INV", QString::fromLatin1(c.flag), QStringLiteral("flag"));
        serverSql(QStringLiteral("insert into shipment_head (shipment_id, shipment_prefix, shipment_year, "
                                 "shipment_serial, cus_id, shipment_date, memo) values (38460, 'SZL', 2026, 38460, %1, "
                                 "'2026-12-02 00:00:00', 'T38 kiadva')")
                      .arg(kBuyer));
        // Two lines are needed, because one of them is deleted in the list while the window is
        // open. A note with a single line would be empty afterwards, and OK would then be judged
        // for another reason.
        serverSql(QStringLiteral("insert into shipment_item (sh_item_id, shipment_id, art_number, quantity, art_id, "
                                 "item_no, temptype_id, description, price, value, tax_rate, tax_value) values "
                                 "(38460, 38460, 'T38-SZALLIT', 3, 38401, 1, 1, 'Szállított cikk 38', 2000, 6000, 27, "
                                 "1620), (38461, 38460, 'T38-SZALLIT', 1, 38401, 2, 1, 'Szállított cikk 38', 2000, "
                                 "2000, 27, 540)"));
        bool okEnabled = !c.okEnabled, newEnabled = true, okAfterDelete = !c.okEnabled;
        int rowsAfterDelete = -1;
        OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            okEnabled = w->b_Ok->isEnabled();
            newEnabled = w->B_new_rec->isEnabled();
            w->DbGrid1->SetFocusedRowIndex(1);
            // The answer Yes has to be queued before the click, since the question comes up inside
            // it. Row 1 was focused just before, so the second line is the one that goes.
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
            rowsAfterDelete = w->DbGrid1->RowCount();
            w->e_memo->setText(QStringLiteral("T38 újraírva"));
            okAfterDelete = w->b_Ok->isEnabled();
            // OK is pressed only where it is enabled. In the other case the window is closed with
            // the memo changed but not written, and the note on the server must still have its old
            // memo.
            if (w->b_Ok->isEnabled())
                QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        TShipmentVoucherRequest request;
        request.shipmentId = 38460;
        request.editable = true;
        TPartsServices::OpenShipmentVoucher(request);
        ASSERT_TRUE(form.answered());
        EXPECT_EQ(okEnabled, c.okEnabled);
        EXPECT_EQ(okAfterDelete, c.okEnabled) << dialogs.messages().join(u'|').toStdString();
        EXPECT_FALSE(newEnabled);
        EXPECT_EQ(rowsAfterDelete, 1);
        // The list went down to one row, while the server still has both lines. Deleting a row of
        // a written note changes what is shown and does not touch the lines that were written.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from shipment_item where shipment_id = 38460")),
                  QStringLiteral("2"));
        EXPECT_EQ(serverValue(QStringLiteral("select memo from shipment_head where shipment_id = 38460")),
                  QString::fromUtf8(c.memo))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from shipment_head where cus_id = %1").arg(kBuyer)),
                  QStringLiteral("1"));
        // Writing again goes through a temporary head that refers to the note. It must be gone in
        // both cases, just as the count above must show one note and not two.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where invoice_id = 38460")),
                  QStringLiteral("0"));
        serverSql(QStringLiteral("delete from shipment_item where shipment_id = 38460"));
        serverSql(QStringLiteral("delete from shipment_head where shipment_id = 38460"));
    }
}

// Order lines loaded for the buyer orders window keep their new head unlocked, for the
// note window it opens next; loaded in the note window itself the head is locked.
TEST_F(ShipmentVoucherTest, OrderItemsLoadedToKeepUnlockedLeaveTheHeadUnlocked)
{
    serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, "
                             "order_year, order_serial, order_cre_date, order_state_id, cre_usr) values (38462, %1, 1, "
                             "'VR', 2026, 38462, '2026-12-01 09:00:00', 30, 1)")
                  .arg(kBuyer));
    serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, "
                             "ordered_quantity, complete_quantity, reserved_quantity, order_price, order_state_id, "
                             "site_id, cus_id) values (38462, 38462, 1, 38401, 1, 0, 1, 1800, 30, 1, %1)")
                  .arg(kBuyer));
    for (const bool keepUnlocked : {true, false}) {
        SCOPED_TRACE(keepUnlocked ? "kept unlocked" : "locked");
        int head = 0;
        {
            // The window is created without being shown and driven by its methods, as the buyer
            // orders window would do it. Head, buyer and prefix data are set in this order before
            // the lines are loaded, because the new head is written from them.
            Tshipment_v_frm w;
            w.init_head(QStringLiteral("SZL"));
            w.customer_id = kBuyer;
            w.prefix_datas(QStringLiteral("SZL"));
            ASSERT_TRUE(w.insert_order_items(QStringLiteral("READ_BUYER_ORDER_ITEMS"), {QStringLiteral("38462")},
                                             keepUnlocked, false))
                << dialogs.messages().join(u'|').toStdString();
            head = w.temp_head_id;
            ASSERT_GT(head, 0);
            // Counted inside the block, while the window object still exists. This is where the
            // two cases differ: no lock when the head is to stay unlocked, one lock when it is
            // not.
            EXPECT_EQ(lockCount(head), keepUnlocked ? QStringLiteral("0") : QStringLiteral("1"));
            EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1 and "
                                                 "buyer_order = 38462")
                                      .arg(head)),
                      QStringLiteral("1"));
        }
        // By now the window object is gone. The lock it held has to be gone with it, and the head
        // itself is still there and is deleted by hand.
        EXPECT_EQ(lockCount(head), QStringLiteral("0"));
        dm->DeleteMoveTemp(head, 0, 0, 0);
    }
}

// A buyer's unreserved open order is offered where such orders are sold only when the
// part's free stock covers its missing quantity.
TEST_F(ShipmentVoucherTest, UnreservedOpenOrdersCountOnlyWithFreeStockForThem)
{
    SysParamGuard unreserved(this, "sell_not_reserved_orders", QStringLiteral("'Y'"), QStringLiteral("flag"));
    serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, cus_id, site_id, order_prefix, "
                             "order_year, order_serial, order_cre_date, order_state_id, cre_usr) values (38463, %1, 1, "
                             "'VR', 2026, 38463, '2026-12-01 09:00:00', 30, 1)")
                  .arg(kBuyer));
    struct Case
    {
        const char *name, *ordered;
        bool offered;
    };
    // The part has 5 in free stock.
    const Case cases[] = {{"covered", "4", true}, {"short", "9", false}};
    auto &chooser = qiro::invoicing::VoucherPartnerChooser();
    const auto previousChooser = chooser;
    auto &slot = TPartsServices::ShowBuyerOrdersSlot();
    const auto previousSlot = slot;
    const auto restore = qScopeGuard([&] {
        chooser = previousChooser;
        slot = previousSlot;
    });
    chooser = [](QWidget *, int &id, TZCustomComboEdit *edit, QPlainTextEdit *memo) {
        id = kBuyer;
        edit->setText(QStringLiteral("T38 Szállító Vevő Kft."));
        memo->setPlainText(QStringLiteral("-"));
        return true;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The item of the previous case is removed first, because both use the same id. The head
        // of the order stays for both rounds.
        serverSql(QStringLiteral("delete from buyer_order where buyer_order_id = 38463"));
        serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, item_no, art_id, "
                                 "ordered_quantity, complete_quantity, reserved_quantity, order_price, "
                                 "order_state_id, site_id, cus_id) values (38463, 38463, 1, 38401, %1, 0, 0, 1800, 30, "
                                 "1, %2)")
                      .arg(QString::fromLatin1(c.ordered))
                      .arg(kBuyer));
        int asked = 0;
        slot = [&](TBuyerOrdersRequest &) {
            ++asked;
            return false;
        };
        OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            QTest::mouseClick(w->cb_customer->Button(), Qt::LeftButton);
            OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        const qsizetype before = dialogs.messages().size();
        TShipmentVoucherRequest request;
        request.prefix = QStringLiteral("SZL");
        TPartsServices::OpenShipmentVoucher(request);
        ASSERT_TRUE(form.answered());
        EXPECT_EQ(dialogs.messages().mid(before).join(u'|').contains(QStringLiteral("nyitott rendelése")), c.offered);
        // The message and the opening of the order chooser belong together. For the order that is
        // not covered, neither may happen.
        EXPECT_EQ(asked, c.offered ? 1 : 0);
    }
}

// A line the server's check fails (sold below the part's store price) stops OK with the
// reason and opens the line; the open orders of the buyer for the part are shown on it.
TEST_F(ShipmentVoucherTest, ALineTheServerCheckFailsStopsOk)
{
    seedSuspendedNote();
    // The line is sold at 2000, and the store price is now 2500. This is the condition the
    // server's check does not accept; the line itself is otherwise in order.
    serverSql(QStringLiteral("update article set storeprice = 2500 where art_id = 38401"));
    serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, item_no, art_id, ordered_quantity, "
                             "complete_quantity, reserved_quantity, order_state_id, site_id, cus_id) values (38464, 1, "
                             "38401, 2, 0, 0, 30, 1, %1)")
                  .arg(kBuyer));
    QString said, openOrders;
    bool editorOpened = false;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        // Read from the current record right after opening, before OK is pressed. The buyer's
        // order item for this part, with two pieces ordered and none delivered, must be reported
        // on the line.
        openOrders = w->q_mem()->FieldByName(QStringLiteral("OPEN_ORDER"))->AsString();
        const qsizetype before = dialogs.messages().size();
        // After telling the reason, OK opens the line that failed, still inside the same click.
        // The editor is rejected, so the line remains as it was and the note is not written.
        OnModal<Tsell_item_frm> editor([&](Tsell_item_frm *e) {
            editorOpened = true;
            e->reject();
        });
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        said = dialogs.messages().mid(before).join(u'|');
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TShipmentVoucherRequest request;
    request.tempHeadId = kShipmentHead;
    TPartsServices::OpenShipmentVoucher(request);
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(said.contains(QStringLiteral("ellenőrzése sikertelen"))) << said.toStdString();
    EXPECT_TRUE(editorOpened);
    EXPECT_EQ(openOrders, QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from shipment_head where cus_id = %1").arg(kBuyer)),
              QStringLiteral("0"));
    serverSql(QStringLiteral("update article set storeprice = null where art_id = 38401"));
    serverSql(QStringLiteral("delete from buyer_order where buyer_order_id = 38464"));
    dm->DeleteMoveTemp(kShipmentHead, 0, 0, 0);
}

} // namespace

namespace {

// A written note delivers the buyer order items its part lines go out for: the delivered
// quantity counts as completed, the reservation gives up what was delivered (never below
// 0), and a fully delivered item is no longer an open order of the buyer.
TEST_F(ShipmentVoucherTest, AWrittenNoteDeliversTheOrderItemsOfItsLines)
{
    struct Case
    {
        const char *name;
        int order;
        const char *ordered, *reserved, *delivered;
        const char *after; // complete|reserved|state
        const char *stillOpen;
    };
    // The result is delivered quantity, remaining reservation and state. In the first case 1 of 3
    // goes out and the reservation falls from 2 to 1. In the last case 2 go out but only 1 was
    // reserved, so the reservation stops at 0 and does not become -1. State 80 comes only when all
    // that was ordered has gone.
    const Case cases[] = {{"part of a reserved item", 38471, "3", "2", "1", "1|1|70", "1"},
                          {"the whole reserved item", 38472, "2", "2", "2", "2|0|80", "0"},
                          {"more than was reserved", 38473, "3", "1", "2", "2|0|70", "1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seedSuspendedNote();
        serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, item_no, art_id, ordered_quantity, "
                                 "complete_quantity, reserved_quantity, order_state_id, site_id, cus_id) values (%1, "
                                 "1, 38401, %2, 0, %3, 50, 1, %4)")
                      .arg(c.order)
                      .arg(QLatin1String(c.ordered), QLatin1String(c.reserved))
                      .arg(kBuyer));
        // Links the seeded line to the order item and sets its quantity. Value and tax are
        // multiplied by the same number, so the line stays consistent; for two pieces it is 4000
        // and 1080.
        serverSql(QStringLiteral("update move_temp_item set buyer_order = %1, quantity = %2, value = 2000 * %2, "
                                 "tax_value = 540 * %2 where temp_id = 38401")
                      .arg(c.order)
                      .arg(QLatin1String(c.delivered)));
        OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
            const auto closeLeftOpen = qScopeGuard([w] {
                if (w->isVisible())
                    w->done(QDialog::Rejected);
            });
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        TShipmentVoucherRequest request;
        request.tempHeadId = kShipmentHead;
        TPartsServices::OpenShipmentVoucher(request);
        ASSERT_TRUE(form.answered());
        // The movement in the stock has to carry the order item as well. It is checked before the
        // quantities, since a failure here explains why they were not changed.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from storemove where buyer_order_id = %1").arg(c.order)),
                  QStringLiteral("1"))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select complete_quantity || '|' || reserved_quantity || '|' || "
                                             "order_state_id from buyer_order where buyer_order_id = %1")
                                  .arg(c.order)),
                  QString::fromLatin1(c.after));
        // Repeats the question an order list would ask: is more ordered than delivered? Only the
        // second case, with 2 of 2, must no longer be found.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from buyer_order where buyer_order_id = %1 and "
                                             "ordered_quantity > complete_quantity")
                                  .arg(c.order)),
                  QString::fromLatin1(c.stillOpen));
    }
}

} // namespace

namespace {

// A non-article line of a delivery note opens in its editor with what it carries: booking
// title, cost cover and print-only-value; a new line on it proposes its title and cost
// cover and prints its value only; confirmed again, the line keeps them on the note.
TEST_F(ShipmentVoucherTest, ANonArticleLineOpensWithItsTitleAndCostCoverAndANewOneTakesThem)
{
    seedSuspendedNote();
    // Moves the part line to the second place, so that the non-article line added next is the
    // first row of the list. Both steps below focus row 0 and depend on this.
    serverSql(QStringLiteral("update move_temp_item set item_no = 2 where temp_id = 38401"));
    serverSql(
        QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, arv_id, "
                       "costcoverid, lst_hide, description, quantity, price, value, curr_price, curr_netto, "
                       "tax_id, tax_rate, tax_value, curr_vat) values (38402, %1, 7, 1, 3, 2, 'y', "
                       "'T38 szerelés', 1, 4000, 4000, 4000, 4000, 1, 27, 1080, 1080)")
            .arg(kShipmentHead));
    QStringList shown;
    // Reads the three values in question from the editor into one text. It is used for the changed
    // line and for the new one, so both are compared in the same form.
    const auto look = [&shown](Tsell_item_1_frm *d) {
        shown << QStringLiteral("%1|%2|%3")
                     .arg(d->e_booking_code->currentData().toInt())
                     .arg(d->dbc_costcover->currentText())
                     .arg(d->cb_printonlyvalue->isChecked());
    };
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        w->DbGrid1->SetFocusedRowIndex(0);
        OnModal<Tsell_item_1_frm> change([&](Tsell_item_1_frm *d) {
            look(d);
            // The line is confirmed without a change. This shows that a plain OK keeps title, cost
            // cover and the print mark, which the query at the end looks for on the server.
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible()) {
                ADD_FAILURE() << "the line was refused: " << dialogs.messages().join(u'|').toStdString();
                d->reject();
            }
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        ASSERT_TRUE(change.answered());
        w->cdb_itemtype->setCurrentIndex(w->cdb_itemtype->findData(7));
        // The new line takes its proposal from the line the list is on, so row 0 is focused again
        // after the item type has been set. The type decides which of the editors the new line
        // button opens.
        w->DbGrid1->SetFocusedRowIndex(0);
        OnModal<Tsell_item_1_frm> added([&](Tsell_item_1_frm *d) {
            look(d);
            d->reject();
        });
        QTest::mouseClick(w->B_new_rec, Qt::LeftButton);
        ASSERT_TRUE(added.answered());
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TShipmentVoucherRequest request;
    request.tempHeadId = kShipmentHead;
    TPartsServices::OpenShipmentVoucher(request);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    // Both openings must show the same three values: booking title 3, the name of cost cover 2,
    // and the checked box that stands for the "y" on the line.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("3|Szerviz|1"), QStringLiteral("3|Szerviz|1")}));
    EXPECT_EQ(
        serverValue(QStringLiteral("select arv_id || '|' || costcoverid || '|' || nvl(lst_hide, '-') from "
                                   "move_temp_item where temp_id = 38402")),
        QStringLiteral("3|2|y"));
}

} // namespace

namespace {

// The sale direction follows each buyer chosen: an export buyer's own, then a buyer
// without one sells at home again. The buyer box searches after the installation's
// number of characters.
TEST_F(ShipmentVoucherTest, TheSaleDirectionFollowsEachBuyerChosen)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, default_export_type) values "
                             "(38451, 'T38 Export Vevő GmbH', 2)"));
    serverSql(QStringLiteral("update system_params set num_value = 4 where code = 'auto_cussearch_char'"));
    // Here the parameter cache is loaded again without a new login. It has to happen before the
    // note is opened, as the buyer box takes its number of characters from it.
    dm->ReloadSysParamCache();
    auto &chooser = qiro::invoicing::VoucherPartnerChooser();
    const auto previousChooser = chooser;
    const auto restore = qScopeGuard([&] { chooser = previousChooser; });
    // The chooser reads this variable by reference, so the hook can change the buyer between two
    // clicks within the same open window.
    int next = 38451;
    chooser = [&next](QWidget *, int &id, TZCustomComboEdit *edit, QPlainTextEdit *memo) {
        id = next;
        edit->setText(QStringLiteral("T38"));
        memo->setPlainText(QStringLiteral("-"));
        return true;
    };
    int exportDirection = 0, homeDirection = 0, autoChars = 0;
    OnModal<Tshipment_v_frm> form([&](Tshipment_v_frm *w) {
        const auto closeLeftOpen = qScopeGuard([w] {
            if (w->isVisible())
                w->done(QDialog::Rejected);
        });
        autoChars = w->cb_customer->AutoClickLength();
        QTest::mouseClick(w->cb_customer->Button(), Qt::LeftButton);
        exportDirection = w->export_type->currentData().toInt();
        // The second buyer has no direction of its own. The box must go back to 1 and may not keep
        // the 2 of the buyer chosen before, which is what the second reading checks.
        next = kBuyer;
        QTest::mouseClick(w->cb_customer->Button(), Qt::LeftButton);
        homeDirection = w->export_type->currentData().toInt();
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    TShipmentVoucherRequest request;
    request.prefix = QStringLiteral("SZL");
    TPartsServices::OpenShipmentVoucher(request);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(exportDirection, 2);
    EXPECT_EQ(homeDirection, 1);
    EXPECT_EQ(autoChars, 4);
}

} // namespace
