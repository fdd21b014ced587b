// The site order voucher against the reference server: a new supplier site order made item
// by item and written with its number reported; an existing site buyer order read into a
// temporary voucher, a line changed in the item dialog and written back; a confirmed order
// opened read-only; Print of a recorded supplier site order writes it in state 30 first;
// the other site's own order number used twice, and the other site cleared, are refused;
// the item dialog's refusals. Also the opener the buyer order list and the resumption call.

#include "chooserfixture.h"
#include "textprinters.h"

#include "base/clock.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "documents/prefixes/prefixchooser.h"
#include "parts/supply/orderproposal.h"
#include "parts/supply/siteorderitem.h"
#include "parts/supply/siteordervoucher.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <list>

namespace {

using choosertest::OnModal;

// Each case starts with two fresh parts, 9861 and 9862, and an admin session of site 1; the
// partner site is 2 unless a case says otherwise. Orders are either made through the window or
// seeded straight into the tables, and results are read back by query, not from the window.
class SiteOrderTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Both parts are new to the server, so a case may count the orders of part 9861 and expect
        // to find none but its own.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id, tax_id) values "
                                 "(9861, 'TEL-9861', 'Teszt gyújtógyertya', 1, 1), (9862, 'TEL-9862', 'Teszt "
                                 "ékszíj', 1, 1)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    // A site buyer order Győr placed here: 5 and 2 of the two test parts.
    int seedBuyerOrder(int id, int state, const QString &ownNumber = QString())
    {
        // The id serves as the serial number too. An empty own number is stored as null by nullif,
        // since an order without one must not match another as a duplicate.
        serverSql(QStringLiteral("insert into buyer_order_head (buyer_order_head_id, site_id, supplier_seat_id, "
                                 "order_prefix, order_year, order_serial, order_state_id, order_type_id, cre_usr, "
                                 "cus_ord_num, order_deposit_sum) values (%1, 1, 2, 'TELV', 2026, %1, %2, 2, 1, "
                                 "nullif('%3', ''), 0)")
                      .arg(id)
                      .arg(state)
                      .arg(ownNumber));
        // The two lines take the ids id and id + 1, so two orders seeded in one case need ids at
        // least 2 apart, as 9901 and 9911 are. Head and lines get the same state.
        serverSql(QStringLiteral("insert into buyer_order (buyer_order_id, buyer_order_head_id, site_id, item_no, "
                                 "art_id, ordered_quantity, complete_quantity, reserved_quantity, order_price, "
                                 "order_state_id, unit_id) values (%1, %1, 1, 1, 9861, 5, 0, 0, 900, %2, 1), (%1 "
                                 "+ 1, %1, 1, 2, 9862, 2, 0, 0, 4100, %2, 1)")
                      .arg(id)
                      .arg(state));
        return id;
    }
    QString buyerLines(int order)
    {
        // Gives part:quantity:state for each line, for example "9861:5:10 9862:2:10" after seeding
        // in state 10. The inner select puts the lines in item order, so that the text can be
        // compared as a whole.
        return serverValue(QStringLiteral("select group_concat(art_id || ':' || ordered_quantity || ':' || "
                                          "order_state_id, ' ') from (select * from buyer_order where "
                                          "buyer_order_head_id = %1 order by item_no)")
                               .arg(order));
    }
    // Returns the single value of the query as text, whatever it is: besides counts it serves for
    // joined columns and ids. Expected values are therefore strings, "0" and not 0.
    QString count(const QString &sql) { return serverValue(sql); }
    // The values of one column from top to bottom. A dataset that is not open gives an empty list,
    // because Active is tested before the record count is asked for.
    static QStringList column(TDataSet *q, const char *name)
    {
        QStringList out;
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r)
            out << q->ValueAt(r, q->FindField(QString::fromLatin1(name))).toString();
        return out;
    }
    // The item dialog fills a part and a quantity and presses OK.
    static void enterItem(Tsite_order_item_frm *d, const QString &part, const QString &quantity)
    {
        // Goes through the real key and mouse events, unlike setText, so the handlers of the edits
        // run as they do for a user. The part is looked up by its button before the quantity is
        // typed. If OK is refused the dialog stays open, and the caller has to deal with that.
        d->ce_part->setFocus();
        qiro::test::typeText(d->ce_part, part);
        QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
        d->ne_q->setFocus();
        // The box already holds a number; selecting it makes the typed quantity replace it instead
        // of being added to its digits.
        d->ne_q->selectAll();
        qiro::test::typeText(d->ne_q, quantity);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
    }
};

TEST_F(SiteOrderTest, ANewSupplierSiteOrderIsMadeItemByItemAndWrittenWithItsNumber)
{
    QString caption, siteLabel, otherLabel, printText;
    QStringList parts;
    bool tempLockedWhileOpen = false;
    // Checks that need the open window are made in here, since the opener below does not return
    // until the window has closed.
    OnModal<TSite_order_vou_frm> form([&](TSite_order_vou_frm *w) {
        caption = w->windowTitle();
        siteLabel = w->l_site->text();
        otherLabel = w->l_other_site->text();
        printText = w->b_print->text();
        // The other site comes from supplierId of the request, and the memo beside it shows the
        // matching site.
        EXPECT_EQ(w->dbc_other_site->KeyValue().toInt(), 2);
        EXPECT_TRUE(w->memo_other_site->toPlainText().contains(QStringLiteral("Győr")))
            << w->memo_other_site->toPlainText().toStdString();
        EXPECT_FALSE(w->b_Ok->isEnabled()) << "nothing to write yet";
        for (const char *part : {"TEL-9861", "TEL-9862"}) {
            // A new handler for each pass, set up before the click, because the click does not
            // return until the item dialog is closed.
            OnModal<Tsite_order_item_frm> item(
                [&](Tsite_order_item_frm *d) { enterItem(d, QString::fromLatin1(part), QStringLiteral("3")); });
            QTest::mouseClick(w->b_new, Qt::LeftButton);
            EXPECT_TRUE(item.answered());
        }
        // Asked while the window is open: the temporary head is locked against a second user for
        // that time. The ids in the lock table are compared as text.
        tempLockedWhileOpen = count(QStringLiteral("select count(*) from lock_table where table_name = "
                                                   "'MOVE_TEMP_HEAD' and record_id = '%1'")
                                        .arg(w->TempHeadId())) == u"1";
        parts = column(w->Rows(), "ART_NUMBER");
        w->e_supply_voucher->setText(QStringLiteral("BP-77"));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    // Order type 9 is the supplier side of a site order and is stored in supplier_order_head; type
    // 2, used in other cases, is the buyer side with its own tables. No head id is given, so a new
    // order is made.
    TSiteOrderVoucherRequest request;
    request.orderType = 9;
    request.prefix = QStringLiteral("TELR");
    request.supplierId = 2;
    ASSERT_TRUE(TPartsServices::OpenSiteOrderVoucher(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(caption, QStringLiteral("Site order"));
    EXPECT_EQ(siteLabel, QStringLiteral("Ordering site"));
    EXPECT_EQ(otherLabel, QStringLiteral("Suppl. site"));
    EXPECT_EQ(printText, QStringLiteral("Print/send"));
    EXPECT_TRUE(tempLockedWhileOpen);
    EXPECT_EQ(parts, (QStringList{QStringLiteral("TEL-9861"), QStringLiteral("TEL-9862")}));
    ASSERT_GT(request.headId, 0);
    // Read from left to right: prefix TELR, state 10, type 9, ordering site 1, supplying site 2,
    // and the number typed into the window.
    EXPECT_EQ(count(QStringLiteral("select order_prefix || '/' || order_state_id || '/' || order_type_id || '/' || "
                                   "site_id || '/' || supplier_site_id || '/' || supply_voucher from "
                                   "supplier_order_head where supplier_order_head_id = %1")
                        .arg(request.headId)),
              QStringLiteral("TELR/10/9/1/2/BP-77"));
    EXPECT_EQ(count(QStringLiteral("select group_concat(art_id || ':' || ordered_quantity, ' ') from (select * "
                                   "from supplier_order where supplier_order_head_id = %1 order by item_no)")
                        .arg(request.headId)),
              QStringLiteral("9861:3 9862:3"));
    // The number is put together by the server's own prefix_str, so the case does not depend on
    // which serial comes next. It is trimmed because the message may show it without the padding.
    const QString number = count(QStringLiteral("select prefix_str(order_prefix, order_year, order_serial) from "
                                                "supplier_order_head where supplier_order_head_id = %1")
                                     .arg(request.headId));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(number.trimmed())) << dialogs.messages().join(u'|').toStdString();
    // The temporary voucher and its lock are gone.
    EXPECT_EQ(count(QStringLiteral("select count(*) from move_temp_head where original_id = %1").arg(request.headId)),
              QStringLiteral("0"));
    // Counts the whole lock table, so a lock left on some other record would be noticed as well.
    EXPECT_EQ(count(QStringLiteral("select count(*) from lock_table")), QStringLiteral("0"));
}

// The buyer order list opens (order, kind, prefix, editable): the order Győr placed is
// read, a line's quantity changed in the item dialog, the order written back.
TEST_F(SiteOrderTest, AnOpenedSiteBuyerOrderIsChangedAndWrittenBack)
{
    // State 10 is one that can still be changed; the confirmed case below uses 71.
    const int order = seedBuyerOrder(9871, 10, QStringLiteral("GY-1"));
    QString ownNumber, other, lockedWhileOpen, dialogPart;
    OnModal<TSite_order_vou_frm> form([&](TSite_order_vou_frm *w) {
        ownNumber = w->e_supply_voucher->text();
        other = w->dbc_other_site->KeyValue().toString();
        // Two locks are expected while editing: one on the order itself, so that nobody else
        // changes it meanwhile, and one on the temporary copy the window works on.
        lockedWhileOpen = count(QStringLiteral("select count(*) from lock_table where table_name in "
                                               "('BUYER_ORDER_HEAD', 'MOVE_TEMP_HEAD')"));
        w->DbGrid1->setFocus();
        // Row indexes start at 0, so this is the second line, part 9862 with 2 pieces.
        w->DbGrid1->SetFocusedRowIndex(1);
        OnModal<Tsite_order_item_frm> item([&](Tsite_order_item_frm *d) {
            dialogPart = d->ce_part->text();
            // The dialog opens with the quantity of the line that was focused, which shows that
            // the right line was picked before it is changed to 6.
            EXPECT_DOUBLE_EQ(d->ne_open->Value(), 2);
            d->ne_q->setFocus();
            d->ne_q->selectAll();
            qiro::test::typeText(d->ne_q, QStringLiteral("6"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        // Ctrl+Enter in the grid is Modify.
        QTest::keyClick(w->DbGrid1, Qt::Key_Return, Qt::ControlModifier);
        // Proves that the key opened the dialog. Without it a grid that ignored the key would only
        // show up later, as an unchanged quantity.
        EXPECT_TRUE(item.answered());
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    // The four values are the order id, kind 2, an empty prefix because the order already has one,
    // and the request to edit.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenSiteOrderVoucher"),
                                     {order, 2, QString(), true}, QStringLiteral("parts")))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(ownNumber, QStringLiteral("GY-1"));
    EXPECT_EQ(other, QStringLiteral("2"));
    EXPECT_EQ(lockedWhileOpen, QStringLiteral("2"));
    EXPECT_EQ(dialogPart, QStringLiteral("TEL-9862 Teszt ékszíj"));
    // The second line went from 2 to 6; the first line and both states are as they were seeded, so
    // writing back does not disturb lines that were not touched.
    EXPECT_EQ(buyerLines(order), QStringLiteral("9861:5:10 9862:6:10"));
    // The supplying site and the own number pass through the temporary copy and have to come back
    // unchanged.
    EXPECT_EQ(count(QStringLiteral("select supplier_seat_id || '/' || cus_ord_num from buyer_order_head where "
                                   "buyer_order_head_id = %1")
                        .arg(order)),
              QStringLiteral("2/GY-1"));
    // An existing order is not announced as created.
    EXPECT_FALSE(dialogs.messages().join(u'|').contains(QStringLiteral("A bizonylat elkészült")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from move_temp_head where original_id = %1").arg(order)),
              QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from lock_table")), QStringLiteral("0"));
}

// A confirmed order (state 71) asked for editing is only shown; the order lock taken while
// reading it goes with the window, and the copy is dropped.
TEST_F(SiteOrderTest, AConfirmedOrderOpensReadOnlyAndLeavesNoLock)
{
    // State 71 is what makes the order read-only; apart from it the order is seeded like the
    // editable ones.
    const int order = seedBuyerOrder(9881, 71);
    // Both start at the value that would fail, so a window that did not open cannot pass.
    bool editable = true, lockedWhileOpen = false;
    OnModal<TSite_order_vou_frm> form([&](TSite_order_vou_frm *w) {
        editable = w->Editable();
        // The buttons that would change or write the order are off, while the close button stays
        // usable. The failing one is named by its object name.
        for (TZButton *b : {w->b_new, w->b_deleteall, w->b_mod_rec, w->b_Ok})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_FALSE(w->e_supply_voucher->isEnabled());
        // The lock is there even though the order cannot be edited: the state is known only after
        // the order has been read, and reading for edit takes the lock first.
        lockedWhileOpen = count(QStringLiteral("select count(*) from lock_table where table_name = "
                                               "'BUYER_ORDER_HEAD' and record_id = '%1'")
                                    .arg(order)) == u"1";
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSiteOrderVoucherRequest request;
    request.orderType = 2;
    request.headId = order;
    // False because nothing was written. No answer to a question is prepared in this case: an
    // unchanged, read-only voucher closes without asking.
    EXPECT_FALSE(TPartsServices::OpenSiteOrderVoucher(request));
    ASSERT_TRUE(form.answered());
    EXPECT_FALSE(editable);
    EXPECT_TRUE(lockedWhileOpen);
    EXPECT_EQ(count(QStringLiteral("select count(*) from lock_table")), QStringLiteral("0"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from move_temp_head where original_id = %1").arg(order)),
              QStringLiteral("0"));
    // Reading an order into a temporary copy and dropping the copy leaves the original lines
    // alone.
    EXPECT_EQ(buyerLines(order), QStringLiteral("9861:5:71 9862:2:71"));
}

// Print on a recorded supplier site order writes it in state 30 first and keeps the
// voucher open; the print names both sites and the parts.
TEST_F(SiteOrderTest, PrintOfARecordedSupplierSiteOrderSendsItFirst)
{
    // Recorded in state 10 with no print so far, so that the change to 30 can come from the print
    // button alone.
    serverSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                             "order_serial, order_state_id, order_type_id, supplier_site_id, site_id, cre_usr, "
                             "print_count) values (9891, 'TELR', 2026, 9891, 10, 9, 2, 1, 1, 0)"));
    serverSql(QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, "
                             "ordered_quantity, complete_quantity, order_price, order_state_id, unit_id) values "
                             "(9891, 9891, 1, 9861, 4, 0, 900, 10, 1)"));
    // The order of these lines matters. They are undone from the last to the first: the guard puts
    // the old printer backend back before the test backend and its folder are destroyed, so the
    // program is not left with a pointer to a dead object.
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("site.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    // Waits beside the handler of the voucher window; each answers its own type of dialog, so both
    // can be pending at the same time.
    OnModal<Tfrm_choose_printer> chooser(
        [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
    int stateAfter = 0;
    QString status, copiesWhileOpen;
    OnModal<TSite_order_vou_frm> form([&](TSite_order_vou_frm *w) {
        QTest::mouseClick(w->b_print, Qt::LeftButton);
        // Read after the print and before the close, which shows that the open window follows the
        // new state and is not left with the one it was opened with.
        stateAfter = w->OrderState();
        status = w->e_status->text();
        // The temporary copy still has to be there after the order was written for printing,
        // because the user may go on working in the window.
        copiesWhileOpen =
            count(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(w->TempHeadId()));
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSiteOrderVoucherRequest request;
    request.orderType = 9;
    request.headId = 9891;
    TPartsServices::OpenSiteOrderVoucher(request);
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(stateAfter, 30);
    // The status text is compared with the server's own description of state 30, not with a fixed
    // word, so a changed translation does not break the case. The check after it rules out two
    // empty texts being equal.
    EXPECT_EQ(status, count(QStringLiteral("select description from params_name where table_id = 'ORDER_STATE' "
                                           "and lang_id = 1 and record_id = 30")));
    EXPECT_FALSE(status.isEmpty());
    EXPECT_EQ(copiesWhileOpen, QStringLiteral("1"));
    // Head and line change state together; a head in 30 over a line still in 10 would give 30:10.
    EXPECT_EQ(count(QStringLiteral("select order_state_id || ':' || (select group_concat(order_state_id) from "
                                   "supplier_order where supplier_order_head_id = 9891) from supplier_order_head "
                                   "where supplier_order_head_id = 9891")),
              QStringLiteral("30:30"));
    // One print for one click; writing the order first must not print it a second time.
    ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
    const QString printed = printers.texts.first();
    // The heading, the part and the names of both sites. The words are read as UTF-8 because some
    // carry accented letters.
    for (const char *word : {"TELEPHELYI RENDELÉS", "TEL-9861", "Győr", "Budapest"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(word))) << word << ": " << printed.toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from move_temp_head where original_id = 9891")),
              QStringLiteral("0"));
}

// A customer order number the other site used on another order stops OK; clearing the other
// site says why the voucher closes, and the close asks about the voucher as usual.
TEST_F(SiteOrderTest, ADuplicateOwnNumberAndAClearedOtherSiteAreRefused)
{
    // This order already holds the number GY-DUP. The one opened below starts without a number and
    // tries to take the same one.
    seedBuyerOrder(9901, 10, QStringLiteral("GY-DUP"));
    const int order = seedBuyerOrder(9911, 10);
    bool openAfterOk = false;
    int otherAfterClear = 0;
    OnModal<TSite_order_vou_frm> form([&](TSite_order_vou_frm *w) {
        w->e_supply_voucher->setText(QStringLiteral("GY-DUP"));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        // The refusal must not close the window, so that the user can correct the number.
        openAfterOk = w->isVisible();
        // An item changed, so the close asks; Yes drops the voucher.
        OnModal<Tsite_order_item_frm> item([&](Tsite_order_item_frm *d) { enterItem(d, QStringLiteral("TEL-9861"), QStringLiteral("1")); });
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        // Set up before the site is cleared, because clearing it runs straight into the close
        // question; there is no later moment to answer it.
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        // An empty value means no site is chosen. The window closes over it, but first puts the
        // former site back, which the next line reads as 2.
        w->dbc_other_site->SetKeyValue(QVariant());
        otherAfterClear = w->dbc_other_site->KeyValue().toInt();
    });
    TSiteOrderVoucherRequest request;
    request.orderType = 2;
    request.headId = order;
    EXPECT_FALSE(TPartsServices::OpenSiteOrderVoucher(request));
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(otherAfterClear, 2) << "the site is put back";
    const QString said = dialogs.messages().join(u'|');
    EXPECT_TRUE(said.contains(QStringLiteral("Ez a saját rendelésszám már szerepel"))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("A másik telephely nélkül a bizonylat bezárul."))) << said.toStdString();
    // In SQL the comparison itself yields 1 when the number is null: the refused GY-DUP did not
    // reach the order.
    EXPECT_EQ(count(QStringLiteral("select cus_ord_num is null from buyer_order_head where buyer_order_head_id = %1")
                        .arg(order)),
              QStringLiteral("1"));
    // The item added in the window went with the dropped temporary voucher, so the order still has
    // its two seeded lines.
    EXPECT_EQ(buyerLines(order), QStringLiteral("9861:5:10 9862:2:10"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from move_temp_head where original_id = %1").arg(order)),
              QStringLiteral("0"));
}

// The item dialog: no part, quantity 0, and a second line of a part already on the voucher.
TEST_F(SiteOrderTest, TheItemDialogRefusesAMissingPartOrQuantityAndWarnsOfARepeatedPart)
{
    const int order = seedBuyerOrder(9921, 10);
    QStringList said;
    bool openWithoutPart = false, openWithoutQuantity = false;
    OnModal<TSite_order_vou_frm> form([&](TSite_order_vou_frm *w) {
        OnModal<Tsite_order_item_frm> item([&](Tsite_order_item_frm *d) {
            // First OK on an untouched dialog: no part is given, which is reported as an unknown
            // part, and the dialog stays open.
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            openWithoutPart = d->isVisible();
            // Joins the messages given so far, so the second entry includes those of the first as
            // well. The checks look for the new text within it and do not compare the whole.
            said << dialogs.messages().join(u'|');
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("TEL-9862"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            // Second OK: the part is now found but the quantity is still 0. The missing quantity
            // is reported only once the part is in order.
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            openWithoutQuantity = d->isVisible();
            said << dialogs.messages().join(u'|');
            d->ne_q->setFocus();
            qiro::test::typeText(d->ne_q, QStringLiteral("1"));
            // Third OK: part 9862 is already on the voucher, and this time the dialog gives a
            // warning and accepts the line.
            QTest::mouseClick(d->bOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    TSiteOrderVoucherRequest request;
    request.orderType = 2;
    request.headId = order;
    // True shows that the warning about the repeated part did not stop the order from being
    // written.
    EXPECT_TRUE(TPartsServices::OpenSiteOrderVoucher(request));
    ASSERT_TRUE(form.answered());
    EXPECT_TRUE(openWithoutPart);
    EXPECT_TRUE(openWithoutQuantity);
    ASSERT_EQ(said.size(), 2);
    EXPECT_TRUE(said.at(0).contains(QStringLiteral("Ismeretlen cikk!"))) << said.at(0).toStdString();
    EXPECT_TRUE(said.at(1).contains(QStringLiteral("Mennyiség kötelező!"))) << said.at(1).toStdString();
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("A cikk már szerepel a bizonylaton!")));
    // Sorted by line id, so the added line comes last: the repeated part stays a line of its own
    // with 1 piece and is not added to the existing 2.
    EXPECT_EQ(count(QStringLiteral("select group_concat(art_id || ':' || ordered_quantity, ' ') from (select * "
                                   "from buyer_order where buyer_order_head_id = %1 order by buyer_order_id)")
                        .arg(order)),
              QStringLiteral("9861:5 9862:2 9862:1"));
}

// Closing with "No" keeps the voucher for later: the resumption opens it again by
// (temporary voucher, kind) with its item; OK then writes it, and a prefix that prints
// after writing prints the new order.
TEST_F(SiteOrderTest, AKeptVoucherIsResumedAndWrittenAndItsPrefixPrintsIt)
{
    // The one setting that makes this case print: the window itself is closed with OK, and its
    // print button is not touched.
    serverSql(QStringLiteral("update prefix set autoprint = 'y' where prefix_value = 'TELR'"));
    int temp = 0;
    OnModal<TSite_order_vou_frm> first([&](TSite_order_vou_frm *w) {
        OnModal<Tsite_order_item_frm> item(
            [&](Tsite_order_item_frm *d) { enterItem(d, QStringLiteral("TEL-9862"), QStringLiteral("4")); });
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        temp = w->TempHeadId();
        // ZButton2 answers "No", which keeps the temporary voucher; ZButton1 in the other cases
        // drops it.
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSiteOrderVoucherRequest request;
    request.orderType = 9;
    request.prefix = QStringLiteral("TELR");
    request.supplierId = 2;
    EXPECT_FALSE(TPartsServices::OpenSiteOrderVoucher(request));
    ASSERT_TRUE(first.answered());
    ASSERT_GT(temp, 0);
    // The other site and the number of items, 2/1. The site has to be stored with the temporary
    // voucher, since the resumption passes only the id and the kind.
    EXPECT_EQ(count(QStringLiteral("select other_site || '/' || (select count(*) from move_temp_item where "
                                   "temp_head_id = %1) from move_temp_head where temp_head_id = %1")
                        .arg(temp)),
              QStringLiteral("2/1"));
    // Keeping a voucher must not keep its lock, or nobody could open it again.
    EXPECT_EQ(count(QStringLiteral("select count(*) from lock_table")), QStringLiteral("0"));

    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("new.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    // As this is declared after the backend, it is undone first: the previous backend is in place
    // again before this one is destroyed, also when a failed check ends the case early.
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    OnModal<Tfrm_choose_printer> chooser(
        [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
    QStringList parts;
    OnModal<TSite_order_vou_frm> resumed([&](TSite_order_vou_frm *w) {
        parts = column(w->Rows(), "ART_NUMBER");
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    // Called with two values, the first is a temporary voucher. In the form with four values used
    // by the buyer order list it is the id of a recorded order, so the number of values decides
    // how the id is read.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenSiteOrderVoucher"), {temp, 9}, QStringLiteral("parts")))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(resumed.answered());
    EXPECT_EQ(parts, QStringList{QStringLiteral("TEL-9862")});
    // The server may hold older orders with this prefix for the same site, so the highest id is
    // taken as the one just written.
    const QString order = count(QStringLiteral("select max(supplier_order_head_id) from supplier_order_head where "
                                               "order_prefix = 'TELR' and supplier_site_id = 2"));
    EXPECT_EQ(count(QStringLiteral("select group_concat(art_id || ':' || ordered_quantity) from supplier_order where "
                                   "supplier_order_head_id = %1")
                        .arg(order)),
              QStringLiteral("9862:4"));
    // One print, although nobody pressed the print button: it follows from the prefix once the
    // order is written.
    ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(printers.texts.first().contains(QStringLiteral("TEL-9862"))) << printers.texts.first().toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(temp)),
              QStringLiteral("0"));
}

// "New" of the buyer order list with a site buyer order prefix: the other site is preset
// to the first site that is not the own one, the order is numbered by its prefix.
TEST_F(SiteOrderTest, ANewSiteBuyerOrderIsNumberedByItsPrefix)
{
    // The prefix's numbering this year stands at 41 for the case.
    const int year = qiro::ClockToday().year();
    const QString prefix = count(QStringLiteral("select prefix_id from prefix where prefix_value = 'TELV'"));
    const QString counted =
        count(QStringLiteral("select last_serial from serial_number where prefix_id = %1 and year = %2")
                  .arg(prefix)
                  .arg(year));
    // Deleting first means the insert meets no existing row for this prefix and year, whether
    // there was one or not. The year is that of the program's clock, which keeps the case valid in
    // later years.
    serverSql(QStringLiteral("delete from serial_number where prefix_id = %1 and year = %2").arg(prefix).arg(year));
    serverSql(QStringLiteral("insert into serial_number (prefix_id, year, last_serial) values (%1, %2, 41)")
                  .arg(prefix)
                  .arg(year));
    // Runs at the end of the case, also after a failed ASSERT, so later cases do not go on from
    // 42. If there was no row before, the deletion alone restores that state.
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("delete from serial_number where prefix_id = %1 and year = %2").arg(prefix).arg(year));
        if (counted != QStringLiteral("<none>"))
            serverSql(QStringLiteral("insert into serial_number (prefix_id, year, last_serial) values (%1, %2, %3)")
                          .arg(prefix)
                          .arg(year)
                          .arg(counted));
    });
    int presetOther = 0;
    OnModal<TSite_order_vou_frm> form([&](TSite_order_vou_frm *w) {
        // No site was passed to the opener, so this is the window's own choice.
        presetOther = w->dbc_other_site->KeyValue().toInt();
        OnModal<Tsite_order_item_frm> item(
            [&](Tsite_order_item_frm *d) { enterItem(d, QStringLiteral("TEL-9861"), QStringLiteral("2")); });
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        w->e_supply_voucher->setText(QStringLiteral("GY-NEW"));
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    // The highest id before the voucher is opened; rows above it belong to this case. For an empty
    // table nvl gives 0, because a comparison with null would match no row.
    const QString before = count(QStringLiteral("select nvl(max(buyer_order_head_id), 0) from buyer_order_head"));
    // The id 0 asks for a new order, and the prefix TELV is therefore given, unlike the call that
    // opens an existing one.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("OpenSiteOrderVoucher"),
                                     {0, 2, QStringLiteral("TELV"), true}, QStringLiteral("parts")))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(form.answered());
    EXPECT_EQ(presetOther, 2);
    // The counter stood at 41, so the order gets 42. Then follow type 2, own site 1, supplying
    // site 2, the typed number and state 10.
    EXPECT_EQ(count(QStringLiteral("select order_prefix || '/' || order_serial || '/' || order_type_id || '/' || "
                                   "site_id || '/' || supplier_seat_id || '/' || cus_ord_num || '/' || order_state_id "
                                   "from buyer_order_head where buyer_order_head_id > %1")
                        .arg(before)),
              QStringLiteral("TELV/42/2/1/2/GY-NEW/10"));
    EXPECT_EQ(count(QStringLiteral("select group_concat(art_id || ':' || ordered_quantity || ':' || order_state_id) "
                                   "from buyer_order where buyer_order_head_id > %1")
                        .arg(before)),
              QStringLiteral("9861:2:10"));
}

// "Create orders" of the order proposal on rows of another site: the site order prefix makes
// a numbered site order that opens in the site order voucher, which writes it.
TEST_F(SiteOrderTest, TheProposalsSiteRowsBecomeASiteOrderThatOpensInTheVoucher)
{
    // The session works with brand 1 from here on, the same brand as the proposal seeded next.
    Tdata_mod::Instance()->SetSessionBrand(1, true, 0);
    // Type 8 is the kind of row the proposal window is set to further down. The order made from it
    // has to come out as type 9.
    serverSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_state_id, order_type_id, "
                             "supplier_site_id, site_id, brand_id, cre_usr) values (9931, 10, 8, 2, 1, 1, 1)"));
    serverSql(QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, art_id, "
                             "ordered_quantity, order_price, order_state_id, unit_id) values (9931, 9931, 1, 9861, 6, "
                             "900, 10, 1)"));
    // Walks down the list of prefixes until the current choice is TELR. If it is not in the list,
    // OK takes the row where the walk ended, and the prefix check at the end of the case fails.
    OnModal<TPrefix_chose_frm> chooser([](TPrefix_chose_frm *c) {
        for (int row = 0; row < c->tv->RowCount(); ++row) {
            c->tv->SetFocusedRowIndex(row);
            TPrefixChoice choice;
            if (c->CurrentChoice(choice) == u"TELR")
                break;
        }
        QTest::mouseClick(c->b_ok, Qt::LeftButton);
    });
    // Every recorded order of the prefix opens in turn (the demo's recorded site order first);
    // each is closed, the new one written.
    QStringList parts;
    int other = 0, head = 0, opened = 0;
    // A list and not a vector: its elements stay where they are when another is added. That
    // matters because a handler is added while an earlier one is still running.
    std::list<OnModal<TSite_order_vou_frm>> vouchers;
    // The number of vouchers that will open is not known in advance, so each answer first sets up
    // the next one and then presses a button; closing one voucher may open the following one at
    // once. The function captures itself by reference and has to outlive the handlers, and one of
    // them is left unused at the end.
    std::function<void(TSite_order_vou_frm *)> answer = [&](TSite_order_vou_frm *v) {
        ++opened;
        vouchers.emplace_back(answer);
        // The new order is recognized by its part, since its id is not known beforehand. The
        // others are closed without being written.
        if (!column(v->Rows(), "ART_NUMBER").contains(QStringLiteral("TEL-9861"))) {
            QTest::mouseClick(v->b_close, Qt::LeftButton);
            return;
        }
        parts = column(v->Rows(), "ART_NUMBER");
        other = v->dbc_other_site->KeyValue().toInt();
        // The order has its id before OK is pressed: it was recorded when the proposal was turned
        // into an order, and the voucher only opens it.
        head = v->OrderHeadId();
        QTest::mouseClick(v->b_Ok, Qt::LeftButton);
    };
    vouchers.emplace_back(answer);
    OnModal<Tims_order_frm> window([&](Tims_order_frm *w) {
        const int index = w->dblcb_ordtype->findData(8);
        // findData gives -1 if kind 8 is not offered. A failed ASSERT leaves the handler here, not
        // the whole test function.
        ASSERT_GE(index, 0);
        w->dblcb_ordtype->setCurrentIndex(index);
        // Clears whatever the window selected by itself, so that the row of the test part is the
        // one the order is made from.
        w->tv->ClearSelection();
        TDataSet *rows = w->tv->DataSet();
        // The position in the grid and the record in the dataset can differ when the rows are
        // sorted, so RowPosition translates the one into the other before the part number is read.
        for (int row = 0; rows && row < w->tv->RowCount(); ++row)
            if (rows->ValueAt(w->tv->RowPosition(row), rows->FindField(QStringLiteral("ART_NUMBER"))).toString() ==
                u"TEL-9861")
                w->tv->SetFocusedRowIndex(row);
        // The prefix chooser and then the vouchers are answered during this click; when it returns
        // they are closed, and the proposal window can be closed as well.
        QTest::mouseClick(w->b_create, Qt::LeftButton);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ShowOrderProposal(nullptr);
    ASSERT_TRUE(window.answered());
    // Tells a voucher that did not open from one that opened with the wrong content, and shows the
    // messages that may say why.
    ASSERT_GT(opened, 0) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(parts, QStringList{QStringLiteral("TEL-9861")});
    EXPECT_EQ(other, 2);
    ASSERT_GT(head, 0);
    // The 6 pieces of the proposal arrive unchanged under prefix TELR, as type 9 and with site 2
    // as supplier.
    EXPECT_EQ(count(QStringLiteral("select order_prefix || ':' || order_type_id || ':' || supplier_site_id || ':' || "
                                   "(select group_concat(art_id || '/' || ordered_quantity) from supplier_order where "
                                   "supplier_order_head_id = %1) from supplier_order_head where supplier_order_head_id "
                                   "= %1")
                        .arg(head)),
              QStringLiteral("TELR:9:2:9861/6"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from move_temp_head where original_id = %1").arg(head)),
              QStringLiteral("0"));
}

// The own site as the other site: the server refuses the order, the voucher stays open and
// says why; dropped, nothing is left.
TEST_F(SiteOrderTest, TheOwnSiteIsNoOtherSite)
{
    // Both kinds go through the same steps because they are written to different tables and each
    // needs the refusal.
    for (const auto &[kind, prefix] : {std::pair{9, "TELR"}, std::pair{2, "TELV"}}) {
        SCOPED_TRACE(prefix);
        // The messages of the first round are still in the list in the second. Without this mark
        // the second round could pass on the text of the first.
        const qsizetype before = dialogs.messages().size();
        bool openAfterOk = false;
        int temp = 0;
        OnModal<TSite_order_vou_frm> form([&](TSite_order_vou_frm *w) {
            OnModal<Tsite_order_item_frm> item(
                [&](Tsite_order_item_frm *d) { enterItem(d, QStringLiteral("TEL-9861"), QStringLiteral("1")); });
            QTest::mouseClick(w->b_new, Qt::LeftButton);
            temp = w->TempHeadId();
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            // The item was accepted and OK was pressed, so an open window means the write was
            // refused and the work is not lost.
            openAfterOk = w->isVisible();
            // With an item on the voucher the close asks what to do with it; the answer has to be
            // ready before the button is pressed.
            OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
            QTest::mouseClick(w->b_close, Qt::LeftButton);
        });
        // A new request for each round, so that no id from the first can turn the second into
        // opening an existing order.
        TSiteOrderVoucherRequest request;
        request.orderType = kind;
        request.prefix = QString::fromLatin1(prefix);
        // Site 1 is the own site of the session, the value that has to be refused.
        request.supplierId = 1;
        EXPECT_FALSE(TPartsServices::OpenSiteOrderVoucher(request));
        ASSERT_TRUE(form.answered());
        EXPECT_TRUE(openAfterOk);
        EXPECT_TRUE(dialogs.messages().mid(before).join(u'|').contains(QStringLiteral("nem lehet a saját telephely")))
            << dialogs.messages().mid(before).join(u'|').toStdString();
        EXPECT_EQ(count(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(temp)),
                  QStringLiteral("0"));
        EXPECT_EQ(count(QStringLiteral("select count(*) from lock_table")), QStringLiteral("0"));
    }
    // Adds up both tables, so a line written in either round would show. The part is new in each
    // case, hence the sum must be exactly 0.
    EXPECT_EQ(count(QStringLiteral("select (select count(*) from supplier_order where art_id = 9861) + (select "
                                   "count(*) from buyer_order where art_id = 9861)")),
              QStringLiteral("0"));
}

} // namespace
