// The checks along the goods-in road, each on its own: the supplier invoice's stated gross
// takes numbers only and a kept invoice opens with the gross typed; a supplier without a
// tax number is refused as an error; the open orders of a supplier that were never sent
// are named instead of an empty list; and goods booked against supplier-order lines make
// the lines and their order partly received or fulfilled.

#include "chooserfixture.h"

#include "documents/output/bigquestion.h"
#include "parts/certify/certifyform.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/temp/tempchose.h"
#include "shell/datamod.h"
#include "shell/runslot.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QValidator>

#include <memory>

namespace {

using choosertest::OnModal;

// The text goes straight to validate(), with no form or session. The Intermediate cases matter: a
// line edit refuses Invalid text but lets Intermediate text stand, so the field can be emptied and
// a minus sign can be typed before its digits. Comma and point both pass as the decimal sign.
TEST(AmountValidator, TakesNumbersAsTypedAndNoLetters)
{
    const struct
    {
        const char *text;
        QValidator::State state;
    } cases[] = {
        {"17780", QValidator::Acceptable},  {"17780,5", QValidator::Acceptable}, {"17780.5", QValidator::Acceptable},
        {"-250", QValidator::Acceptable},   {"", QValidator::Intermediate},      {"-", QValidator::Intermediate},
        {"abc", QValidator::Invalid},       {"12a", QValidator::Invalid},        {"1 2x", QValidator::Invalid},
    };
    std::unique_ptr<QValidator> validator(qiro::parts::NewAmountValidator(nullptr));
    for (const auto &c : cases) {
        QString text = QString::fromUtf8(c.text);
        // validate() takes the text and the cursor position by non-const reference, so every case
        // gets fresh variables of its own.
        int pos = 0;
        EXPECT_EQ(validator->validate(text, pos), c.state) << c.text;
    }
}

// The taxed supplier and the part may share 17601 because one is a cus_id and the other an art_id,
// keys of different tables.
constexpr int kFaultTaxed = 17601, kFaultUntaxed = 17602, kFaultPart = 17601;

// Each test runs on a freshly set-up fixture and works with voucher or order ids of its own. The
// form tests share one pattern: an OnModal handler is armed, the call that opens the window blocks
// while the handler works in it, and the values it saved are checked afterwards.
class GoodsInFaultsTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Apart from id, name and house number the two suppliers differ only in cus_cessnum, so a
        // refusal of the second one can be put down to the missing tax number.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, "
                                 "cus_cessnum, cus_firm_flg, def_paytype_id, def_deadline) values "
                                 "(%1, 'T176 Adószámos Kft.', '6000', 'Kecskemét', 'Ipar u. 4.', '12345676-2-03', 'Y', "
                                 "4, 30), (%2, 'T176 Adószám Nélküli Kft.', '6000', 'Kecskemét', 'Ipar u. 6.', NULL, "
                                 "'Y', 4, 30)")
                      .arg(kFaultTaxed)
                      .arg(kFaultUntaxed));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, tax_id) "
                                 "values (%1, 'T176-SZURO', 'Szűrő T176', 1, 1, 1)")
                      .arg(kFaultPart));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
    }

    // A new invoice of the supplier with one line of 2 × 1,250 (27 % VAT: 3,175 gross).
    void seedVoucher(int head, int supplier)
    {
        // arg() replaces every %1 at once, so the head id also ends up in the supplier's voucher
        // number: head 17611 gives T176-17611.
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, "
                                 "cre_date, perform_date, vat_date, deadline, currency_id, rate, pexport, "
                                 "supply_voucher, paytype_id) values (%1, 1, 'BSZ', %2, 1, '2026-12-18 00:00:00', "
                                 "'2026-12-18 00:00:00', '2026-12-18 00:00:00', '2027-01-17 00:00:00', 1, 1, '1', "
                                 "'T176-%1', 4)")
                      .arg(head)
                      .arg(supplier));
        // The head id doubles as the line's temp_id, which is why every caller passes a different
        // one. The stored amounts must agree with each other: 2 × 1250 = 2500 net, 27 % of that is
        // 675, and 2500 + 675 = 3175 is the gross the first test types in.
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                                 "description, quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, "
                                 "tax_rate, tax_value, to_type, to_id, unit_id) values (%1, %1, 1, 1, %2, 'Szűrő T176', "
                                 "2, 1250, 2500, 1250, 2500, 675, 1, 27, 675, 1, 1, 1)")
                      .arg(head)
                      .arg(kFaultPart));
    }

    // Only the head id is set, which makes OpenSupplierInvoice open the seeded voucher. The
    // open-orders test does the reverse and gives a prefix and a partner for a new invoice.
    static TSupplierInvoiceRequest prepared(int head)
    {
        TSupplierInvoiceRequest request;
        request.tempHeadId = head;
        return request;
    }

    // Closes the form from inside its own handler, answering the question that closing raises with
    // ZButton1. The first test uses ZButton2 instead, the answer after which the typed gross is
    // found stored.
    static void drop(TCertify_frm *w)
    {
        // A form that has already closed, for instance after b_Ok, raises no question, so there is
        // nothing left to do.
        if (!w->isVisible())
            return;
        // The answer has to be armed before the click, because the click does not return until the
        // modal question is closed.
        OnModal<Tbigqfrm> answer([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    }
};

TEST_F(GoodsInFaultsTest, TheStatedGrossTakesNoLettersAndAKeptInvoiceOpensWithIt)
{
    seedVoucher(17611, kFaultTaxed);
    QString afterLetters;
    OnModal<TCertify_frm> first([&](TCertify_frm *w) {
        w->ne_inv_brutto->setFocus();
        qiro::test::typeText(w->ne_inv_brutto, QStringLiteral("abc"));
        // Read between the two typings: by the time 3175 is in the field, it could no longer be
        // told whether the letters had been turned away or overwritten.
        afterLetters = w->ne_inv_brutto->text();
        qiro::test::typeText(w->ne_inv_brutto, QStringLiteral("3175"));
        OnModal<Tbigqfrm> keep([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TSupplierInvoiceRequest request = prepared(17611);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(first.answered());
    EXPECT_EQ(afterLetters, QString());
    // The temporary head holds the plain number. The no-break space expected after reopening, 3
    // 175, comes from the display and not from the stored value.
    EXPECT_EQ(serverValue(QStringLiteral("select inv_brutto from move_temp_head where temp_head_id = 17611")),
              QStringLiteral("3175"));

    QString reopened;
    OnModal<TCertify_frm> second([&](TCertify_frm *w) {
        reopened = w->ne_inv_brutto->text();
        drop(w);
    });
    request = prepared(17611);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(second.answered());
    // Grouped as the other amounts.
    EXPECT_EQ(reopened, QStringLiteral("3\u00a0175"));
}

// A kept supplier invoice is listed among the suspended vouchers under the invoices' group,
// without "All types".
TEST_F(GoodsInFaultsTest, AKeptSupplierInvoiceIsListedUnderTheInvoicesGroup)
{
    seedVoucher(17616, kFaultTaxed);
    QList<int> listed;
    // Starts as true so that the check for false can pass only if the handler really read the
    // check box.
    bool allTypes = true;
    OnModal<Ttemp_chose_frm> chooser([&](Ttemp_chose_frm *c) {
        allTypes = c->cb_alltype->isChecked();
        // The position of id 3 in GroupIds() is used as the row in lb_groups, so the two must stay
        // in the same order.
        const int row = c->GroupIds().indexOf(3);
        ASSERT_GE(row, 0);
        QListWidgetItem *item = c->lb_groups->item(row);
        // visualItemRect() is relative to the viewport. Without scrolling first, the centre of an
        // item further down could lie outside it and the click would miss.
        c->lb_groups->scrollToItem(item);
        QTest::mouseClick(c->lb_groups->viewport(), Qt::LeftButton, Qt::NoModifier,
                          c->lb_groups->visualItemRect(item).center());
        // Column 5 is the one matched against the voucher's head id. The values are copied out
        // here because the chooser is closed before they are checked.
        for (int r = 0; r < c->tv->RowCount(); ++r)
            listed << c->tv->CellValue(r, 5).toInt();
        c->reject();
    });
    TSuspendedVoucherChoice choice;
    EXPECT_EQ(ChooseSuspendedVoucher(choice), 0);
    ASSERT_TRUE(chooser.answered());
    EXPECT_FALSE(allTypes);
    EXPECT_TRUE(listed.contains(17616)) << listed.size();
}

TEST_F(GoodsInFaultsTest, ASupplierWithoutTaxNumberIsRefusedAsAnError)
{
    seedVoucher(17621, kFaultUntaxed);
    OnModal<TCertify_frm> form([&](TCertify_frm *w) {
        // The stated gross is made equal to the computed one, so that a difference between them
        // cannot be what stops the invoice.
        w->ne_inv_brutto->setText(w->ne_brutto->text());
        // setText() does not emit editingFinished, so the signal is raised by name to let the form
        // react as it would after typing.
        QMetaObject::invokeMethod(w->ne_inv_brutto, "editingFinished");
        w->DBGrid1->SetFocusedRowIndex(0);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        drop(w);
    });
    TSupplierInvoiceRequest request = prepared(17621);
    TPartsServices::OpenSupplierInvoice(request);
    ASSERT_TRUE(form.answered());
    // Weighted so that only one result passes: a single error gives 1, two errors give 2, and the
    // same message shown as any other dialog type adds 100.
    int errors = 0;
    // contains() is case-sensitive, so the capitalised "Adószám" in the supplier's name does not
    // satisfy the second condition; the message itself has to mention the tax number.
    for (const auto &r : dialogs.records())
        if (r.Message.contains(QStringLiteral("T176 Adószám Nélküli Kft.")) && r.Message.contains(QStringLiteral("adószám")))
            errors += r.DlgType == mtError ? 1 : 100;
    EXPECT_EQ(errors, 1) << dialogs.messages().join(u'|').toStdString();
    // The refusal must also leave nothing behind: no invoice may have been written for this
    // supplier.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where cus_id = %1").arg(kFaultUntaxed)),
              QStringLiteral("0"));
}

// "Open orders": a supplier whose only open order was never sent is told which order it is;
// one with a sent order gets the list to choose from.
TEST_F(GoodsInFaultsTest, OpenOrdersNameTheOrdersNotSentYet)
{
    const struct
    {
        int state;
        bool listed;
    } cases[] = {{10, false}, {20, false}, {30, true}};
    int head = 17630;
    for (const auto &c : cases) {
        ++head;
        // The head id is also the order's serial, which is why the message can later be searched
        // for that number.
        serverSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                                 "order_serial, order_state_id, order_type_id, cus_id, site_id) values (%1, 'SZR', 2026, "
                                 "%1, %2, 5, %3, 1)")
                      .arg(head)
                      .arg(c.state)
                      .arg(kFaultTaxed));
        serverSql(QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, "
                                 "art_id, ordered_quantity, complete_quantity, order_price, order_state_id) values (%1, "
                                 "%1, 1, %2, 3, 0, 900, %3)")
                      .arg(head)
                      .arg(kFaultPart)
                      .arg(c.state));
        int offered = 0;
        // Stands in for the order list: it counts how often the list is asked for and returns
        // false without filling in a choice.
        TSlotOverride choose(TPartsServices::ChooseSupplierOrdersSlot(), [&](TSupplierOrdersChoice &) {
            ++offered;
            return false;
        });
        // Without this the message from state 10 would still be there for state 20, which expects
        // exactly one, and for state 30, which expects none.
        dialogs.clear();
        OnModal<TCertify_frm> form([&](TCertify_frm *w) {
            QTest::mouseClick(w->btn_open_orders, Qt::LeftButton);
            drop(w);
        });
        TSupplierInvoiceRequest request;
        request.prefix = QStringLiteral("BSZ");
        request.partnerId = kFaultTaxed;
        TPartsServices::OpenSupplierInvoice(request);
        ASSERT_TRUE(form.answered()) << c.state;
        EXPECT_EQ(offered, c.listed ? 1 : 0) << c.state;
        const QStringList told = dialogs.messages().filter(QStringLiteral("nincsenek elküldve"));
        if (c.listed) {
            EXPECT_TRUE(told.isEmpty()) << c.state;
        } else {
            ASSERT_EQ(told.size(), 1) << c.state << dialogs.messages().join(u'|').toStdString();
            EXPECT_TRUE(told.first().contains(QStringLiteral("SZR"))) << told.first().toStdString();
            EXPECT_TRUE(told.first().contains(QString::number(head))) << told.first().toStdString();
        }
        // The next case's supplier has only its own order open.
        serverSql(QStringLiteral("update supplier_order set order_state_id = 90 where supplier_order_id = %1").arg(head));
    }
}

// Goods booked against order lines: a line with all it ordered is fulfilled, one with part
// of it partly received; the order is fulfilled only when every live line is.
TEST_F(GoodsInFaultsTest, ReceivedGoodsMakeTheLinesAndTheirOrderPartlyReceivedOrFulfilled)
{
    // The lines column holds the expected line states in item_no order: 30 nothing received, 40
    // part, 80 all, 90 cancelled. In the second case 5 of 5 gives 80 and 0 of 3 stays 30, so the
    // order stands at 40.
    const struct
    {
        const char *name;
        double ordered1, received1, ordered2, received2;
        bool secondCancelled;
        const char *lines, *head;
    } cases[] = {
        {"part of one line", 5, 2, 3, 0, false, "40 30", "40"},
        {"one line whole, one not", 5, 5, 3, 0, false, "80 30", "40"},
        {"both whole", 5, 5, 3, 3, false, "80 80", "80"},
        {"one whole, the other cancelled", 5, 5, 3, 0, true, "80 90", "80"},
    };
    int head = 17650, move = 17650;
    for (const auto &c : cases) {
        // The order's two lines take the ids head and head + 1, so the step of ten keeps one
        // case's lines clear of the next.
        head += 10;
        serverSql(QStringLiteral("insert into supplier_order_head (supplier_order_head_id, order_prefix, order_year, "
                                 "order_serial, order_state_id, order_type_id, cus_id, site_id) values (%1, 'SZR', 2026, "
                                 "%1, 30, 5, %2, 1)")
                      .arg(head)
                      .arg(kFaultTaxed));
        serverSql(QStringLiteral("insert into supplier_order (supplier_order_id, supplier_order_head_id, item_no, "
                                 "art_id, ordered_quantity, complete_quantity, order_price, order_state_id) values "
                                 "(%1, %1, 1, %2, %3, 0, 900, 30), (%1 + 1, %1, 2, %2, %4, 0, 900, %5)")
                      .arg(head)
                      .arg(kFaultPart)
                      .arg(c.ordered1)
                      .arg(c.ordered2)
                      .arg(c.secondCancelled ? 90 : 30));
        // Books a receipt in two steps: the stock movement is written first, then the procedure is
        // called with the line and that movement's id. pQUANTITY is passed as 0, so the received
        // amount can only come from the movement row.
        const auto receive = [&](int line, double quantity) {
            // A zero in the table means no delivery at all: the procedure is not called for that
            // line, which must keep its 30 or 90.
            if (quantity <= 0)
                return;
            ++move;
            serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity) values (%1, "
                                     "%1, %2, %3)")
                          .arg(move)
                          .arg(kFaultPart)
                          .arg(quantity));
            qiro::workshop::WsProc(QStringLiteral("UPDATE_SUPPLIER_ORDER"),
                   {{QStringLiteral("pid"), line},
                    {QStringLiteral("pstoremove_id"), move},
                    {QStringLiteral("part_id"), QVariant()},
                    {QStringLiteral("pQUANTITY"), 0},
                    {QStringLiteral("pUNIT_ID"), QVariant()},
                    {QStringLiteral("pcommit"), QStringLiteral("y")}});
        };
        receive(head, c.received1);
        receive(head + 1, c.received2);
        // group_concat joins rows as they arrive, so the subquery sorts them by item_no to make
        // the text comparable.
        EXPECT_EQ(serverValue(QStringLiteral("select group_concat(order_state_id, ' ') from (select order_state_id "
                                             "from supplier_order where supplier_order_head_id = %1 order by item_no)")
                                  .arg(head)),
                  QString::fromLatin1(c.lines))
            << c.name;
        // The order's own state is checked apart from its lines. In the last case it must reach 80
        // although the second line stays at 90, since a cancelled line is not waited for.
        EXPECT_EQ(serverValue(QStringLiteral("select order_state_id from supplier_order_head where "
                                             "supplier_order_head_id = %1")
                                  .arg(head)),
                  QString::fromLatin1(c.head))
            << c.name;
    }
}

} // namespace
