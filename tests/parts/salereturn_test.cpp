// The sale return against the reference server offscreen: a customer's earlier issue taken
// back (the chosen move copied onto the temporary voucher, the quantity lowered in the credit
// line editor, the return note and the stock voucher written, the stock back in its store),
// the rest of the issue returnable once more but never beyond it, and the licence line the
// note prints.

#include "chooserfixture.h"
#include "textprinters.h"

#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printerbackend.h"
#include "invoicing/items/sellstornoitem.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/salereturn.h"
#include "parts/documents/salereturn/shipmentstorno.h"
#include "rpc/rpcdataset.h"
#include "shell/runslot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using choosertest::OnModal;
using namespace qiro::parts;

namespace {

// SaleReturnLicence is called directly here, without form or server, so the choice between the two
// licences is pinned apart from the printing that the last test checks.
TEST(SaleReturnRules, TheLicenceLineNamesTheExciseLicenceFirst)
{
    // A blank number counts as missing: " " with "M-9" falls through to the business licence. The
    // caption is the party name, a space, the licence kind and a colon, as in "Vevő működési:".
    // With both numbers empty the caption must be empty too, so no label stands without a number.
    const struct
    {
        const char *excise, *business, *caption, *number;
    } cases[] = {{"HU123", "M-9", "Vevő jövedéki:", "HU123"},
                 {" ", "M-9", "Vevő működési:", "M-9"},
                 {"", "", "", ""}};
    for (const auto &c : cases) {
        const TLicenceLine line =
            SaleReturnLicence(QString::fromUtf8(c.excise), QString::fromUtf8(c.business), QStringLiteral("Vevő"),
                              QStringLiteral("jövedéki"), QStringLiteral("működési"));
        EXPECT_EQ(line.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(line.number, QString::fromUtf8(c.number));
    }
}

// Gives each test the same starting point: 5 pieces in the store and one issue of 3 pieces at
// 12000. The id 97951 is used for the article, store, voucher and move rows, so the tests can name
// any of them directly in SQL.
class SaleReturnTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Three brake parts went to Kovács János on a delivery note from the main store.
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id, artgroup_id, "
                                 "tax_id, certified_purchprice) values (97951, 'T979-TARCSA', 'Teszt féktárcsa', 1, "
                                 "2, 1, 9000)"));
        // The stock starts at 5; the first test's expected 7 is this plus the 2 pieces returned.
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty, site_id) "
                                 "values (97951, 97951, 1, 1, 5, 1)"));
        // Prefix, year and serial together make the number the first test asks for: SZL, 2026 and
        // 97951 padded to six digits read as SZL-2026/097951.
        serverSql(
            QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                           "prefix_id, movetype, in_out_flag, voucher_date, site_id, cus_id) values (97951, "
                           "'SZL', 2026, 97951, 101, 11, 2, '2026-12-15 00:00:00', 1, %1)")
                .arg(kovacsJanosId()));
        // Site, store type and stock repeat those of the store row above, which ties the move to
        // the stock whose quantity is checked later. Three pieces at 12000 give the 36000 the
        // returned line starts from.
        serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, item_no, art_id, quantity, "
                                 "sellprice, movetype_id, move_date, from_site, from_storetype_id, from_stock_id) "
                                 "values (97951, 97951, 1, 97951, 3, 12000, 11, '2026-12-15 00:00:00', 1, 1, 1)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    // Last step of each form handler. A form that "Ok" has already closed is left alone; one still
    // open is rejected, because the modal call that showed it would otherwise not return to the
    // test.
    static void closeIfOpen(Tshipment_storno_frm *w)
    {
        if (!w->isVisible())
            return;
        // Set up before reject(), since the question would open modally inside that call and
        // nothing after it could answer.
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        w->reject();
    }
};

// Two of the three parts come back: the line the server copied holds the whole issue as
// returnable, the editor lowers it, and "Ok" writes a negative note whose stock voucher puts
// the parts back; the one left can be returned later, but no more than that.
TEST_F(SaleReturnTest, PartOfAnIssueComesBackAndNoMoreThanItsRest)
{
    TArticleStoreMovesRequest asked;
    // Stands in for the list of the customer's moves: it keeps a copy of the request for the
    // checks below and answers with move 97951. `asked` is declared first so that it outlives the
    // lambda that refers to it.
    TSlotOverride moves(TPartsServices::ShowArticleStoreMovesSlot(), [&asked](TArticleStoreMovesRequest &r) {
        asked = r;
        r.chosen = {97951};
        return true;
    });
    QString loaded;
    // The handler has to exist before OpenShipmentStornoVoucher is called, because the form is
    // worked from inside that modal call. It captures by reference, so its results are read only
    // after the call returns.
    OnModal<Tshipment_storno_frm> user([&](Tshipment_storno_frm *w) {
        w->chk_print->setChecked(false);
        QTest::mouseClick(w->btn_old_invitem, Qt::LeftButton);
        TZRpcClientDBQuery *q = w->q_mem();
        // `loaded` stays empty unless there is exactly one line, so a missing or doubled line
        // fails the later comparison. It is read before the editor opens and therefore shows the
        // line as it was copied.
        if (q->Active() && q->RecordCount() == 1)
            loaded = q->ValueAt(0, q->FindField(QStringLiteral("QUANTITY"))).toString() + u'/' +
                     q->ValueAt(0, q->FindField(QStringLiteral("RESERVED_QUANTITY"))).toString() + u'/' +
                     q->ValueAt(0, q->FindField(QStringLiteral("VALUE"))).toString();
        OnModal<Tsell_storno_item_frm> edit([](Tsell_storno_item_frm *e) {
            // The editor takes the quantity as a positive number although the line holds -3; the
            // note's net of -24000 shows that the sign is kept in the stored result.
            e->ne_q->SetValue(2);
            QTest::mouseClick(e->bOk, Qt::LeftButton);
            // If "Ok" was refused the editor is still open, and the click on b_mod_rec would not
            // return until it is closed.
            if (e->isVisible())
                e->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        closeIfOpen(w);
    });
    TShipmentStornoRequest request;
    request.prefix = QStringLiteral("SZL");
    request.customerId = kovacsJanosId().toInt();
    request.deliveryNoteNumber = QStringLiteral("SZL-2026/097951");
    EXPECT_TRUE(TPartsServices::OpenShipmentStornoVoucher(request)) << dialogs.messages().join(u'|').toStdString();
    // Without an answered form `asked` and `loaded` were never filled, so the checks that follow
    // would say nothing.
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(QString::number(asked.customerId), kovacsJanosId());
    EXPECT_EQ(asked.voucherNumber, QStringLiteral("SZL-2026/097951"));
    EXPECT_EQ(asked.moveTypes, (QStringList{QStringLiteral("16"), QStringLiteral("17"), QStringLiteral("19")}));
    // Quantity, returnable quantity and value: 3 pieces at 12000, with quantity and value negative
    // and the returnable amount positive.
    EXPECT_EQ(loaded, QStringLiteral("-3/3/-36000"));
    // The opening call fills in shipmentId, and the next query selects by it, so the test stops
    // here if it was not set.
    ASSERT_GT(request.shipmentId, 0);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("SZL"))) << "the new note's number is told";
    // Two pieces at 12000 taken back make -24000, booked to the same customer.
    EXPECT_EQ(serverValue(QStringLiteral(
                              "select net_value || ' ' || cus_id from shipment_head where shipment_id = %1")
                              .arg(request.shipmentId)),
              QStringLiteral("-24000 ") + kovacsJanosId());
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 97951")), QStringLiteral("7"));
    // The original move records how much of it has come back: 2 of 3, which leaves 1 for the
    // second return below.
    EXPECT_EQ(serverValue(QStringLiteral("select storno_quantity from storemove where storemove_id = 97951")),
              QStringLiteral("2"));

    // The part left comes as the next return's whole line; more than that is refused.
    QStringList refusals;
    OnModal<Tshipment_storno_frm> again([&](Tshipment_storno_frm *w) {
        w->chk_print->setChecked(false);
        QTest::mouseClick(w->btn_old_invitem, Qt::LeftButton);
        TZRpcClientDBQuery *q = w->q_mem();
        // Assigned in either case, so the value left from the first return cannot pass for this
        // one.
        loaded = q->Active() && q->RecordCount() == 1
                     ? q->ValueAt(0, q->FindField(QStringLiteral("QUANTITY"))).toString()
                     : QString();
        // Written straight to the server, past the editor, so the refusal must come from the check
        // made on "Ok". It asks for 2 where 1 is left.
        serverSql(QStringLiteral("update move_temp_item set quantity = -2 where temp_head_id = %1").arg(w->TempHeadId()));
        // The first return has already left messages in the list; counting them first lets mid()
        // pick out only those this "Ok" raises.
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        refusals = dialogs.messages().mid(before);
        closeIfOpen(w);
    });
    TShipmentStornoRequest second;
    second.prefix = QStringLiteral("SZL");
    second.customerId = kovacsJanosId().toInt();
    EXPECT_FALSE(TPartsServices::OpenShipmentStornoVoucher(second));
    EXPECT_EQ(loaded, QStringLiteral("-1"));
    ASSERT_EQ(refusals.size(), 1) << refusals.join(u'|').toStdString();
    EXPECT_TRUE(refusals.first().contains(QStringLiteral("visszavehető!"))) << refusals.first().toStdString();
    // Still 7: the refused return moved no stock.
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 97951")), QStringLiteral("7"));
}

// Another customer chosen after lines were taken from the first one's issues: the lines go
// only when the question is answered Yes.
TEST_F(SaleReturnTest, AnotherCustomerDropsTheReturnedLinesOnlyAfterAsking)
{
    TSlotOverride moves(TPartsServices::ShowArticleStoreMovesSlot(), [](TArticleStoreMovesRequest &r) {
        r.chosen = {97951};
        return true;
    });
    // -1 is no possible record count, so a handler that never ran cannot be mistaken for an
    // emptied list.
    int kept = -1, dropped = -1;
    OnModal<Tshipment_storno_frm> user([&](Tshipment_storno_frm *w) {
        QTest::mouseClick(w->btn_old_invitem, Qt::LeftButton);
        // The typed name alone clears nothing on the server.
        QTest::keyClicks(w->ComboEdit3, QStringLiteral("x"));
        // The answer is queued before the button signal, because the question comes up while that
        // signal is being handled.
        dialogs.answerNext(mrNo);
        w->ComboEdit3->setText(QStringLiteral("Dunakanyar Flotta Kft. Győri"));
        emit w->ComboEdit3->OnButtonClick();
        // After No both the line and the customer stay as they were; the new name in the box does
        // not count as a change.
        kept = w->q_mem()->RecordCount();
        const int keptCustomer = w->CustomerId();
        EXPECT_EQ(QString::number(keptCustomer), kovacsJanosId());
        QTest::keyClicks(w->ComboEdit3, QStringLiteral("x"));
        dialogs.answerNext(mrYes);
        w->ComboEdit3->setText(QStringLiteral("Dunakanyar Flotta Kft. Győri"));
        emit w->ComboEdit3->OnButtonClick();
        dropped = w->q_mem()->RecordCount();
        closeIfOpen(w);
    });
    TShipmentStornoRequest request;
    request.prefix = QStringLiteral("SZL");
    request.customerId = kovacsJanosId().toInt();
    // False because the form was closed without "Ok", so no return was written.
    EXPECT_FALSE(TPartsServices::OpenShipmentStornoVoucher(request));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
}

// The written return prints as a delivery note: its VAT summary per rate and the licence of
// the customer (the excise licence first, else the business licence, else none). The sale
// direction and currency offered are the installation's, the home ones preset.
TEST_F(SaleReturnTest, TheReturnPrintsItsVatSummaryAndTheCustomersLicence)
{
    TSlotOverride moves(TPartsServices::ShowArticleStoreMovesSlot(), [](TArticleStoreMovesRequest &r) {
        r.chosen = {97951};
        return true;
    });
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("return.pdf"));
    // The text-collecting printer replaces the current backend. The guard puts the previous one
    // back even when an ASSERT leaves the test early, and being declared after `printers` it runs
    // before that object is destroyed.
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    // Each case takes one piece back from the same issue of 3, so the three cases use it up. A
    // fourth would need a larger issue in SetUp.
    const struct
    {
        const char *excise, *business, *line;
    } cases[] = {
        {"HU00977", "M-9771", "Vevő jövedéki engedély szám:HU00977"},
        {"", "M-9772", "Vevő működési engedély szám:M-9772"},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // Both columns are rewritten for each case, so no licence remains from the one before;
        // nullif stores an empty text as NULL.
        serverSql(
            QStringLiteral("update customer set excise_number = nullif('%1', ''), business_license_number = "
                           "nullif('%2', '') where cus_id = %3")
                .arg(QLatin1String(c.excise), QLatin1String(c.business), kovacsJanosId()));
        printers.texts.clear();
        QStringList directions, currencies;
        OnModal<Tshipment_storno_frm> user([&](Tshipment_storno_frm *w) {
            for (int i = 0; i < w->dbc_export->count(); ++i)
                directions << w->dbc_export->itemText(i);
            for (int i = 0; i < w->dbc_currency->count(); ++i)
                currencies << w->dbc_currency->itemText(i);
            EXPECT_EQ(w->dbc_export->currentData().toInt(), 1);
            EXPECT_EQ(w->dbc_currency->currentText(), QStringLiteral("HUF"));
            w->chk_print->setChecked(true);
            QTest::mouseClick(w->btn_old_invitem, Qt::LeftButton);
            // One of the three comes back.
            serverSql(QStringLiteral(
                          "update move_temp_item set quantity = -1, value = -12000, tax_value = -3240 where "
                          "temp_head_id = %1")
                          .arg(w->TempHeadId()));
            QTest::mouseClick(w->b_Ok, Qt::LeftButton);
            closeIfOpen(w);
        });
        TShipmentStornoRequest request;
        request.prefix = QStringLiteral("SZL");
        request.customerId = kovacsJanosId().toInt();
        EXPECT_TRUE(TPartsServices::OpenShipmentStornoVoucher(request))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_GE(directions.size(), 4);
        EXPECT_TRUE(directions.contains(QStringLiteral("EU adószámos")));
        EXPECT_TRUE(currencies.contains(QStringLiteral("EUR")));
        // Exactly one print for this round, as the list was cleared at its start; the check also
        // guards the first() below.
        ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
        const QString printed = printers.texts.first();
        EXPECT_TRUE(printed.contains(QStringLiteral("SZÁLLÍTÓLEVÉL"))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("27%"))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("-3 240"))) << printed.toStdString();
        // Any text contains an empty string, so the case without a licence is checked by the
        // absence of the word "engedély" instead.
        if (*c.line)
            EXPECT_TRUE(printed.contains(QString::fromUtf8(c.line))) << printed.toStdString();
        else
            EXPECT_FALSE(printed.contains(QStringLiteral("engedély"))) << printed.toStdString();
    }
}

} // namespace
