// The sale return against the reference server offscreen: a customer's earlier issue taken
// back (the chosen move copied onto the temporary voucher, the quantity lowered in the credit
// line editor, the return note and the stock voucher written, the stock back in its store),
// the rest of the issue returnable once more but never beyond it, and the licence line the
// note prints.

#include "chooserfixture.h"

#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "invoicing/items/sellstornoitem.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/salereturn.h"
#include "parts/documents/salereturn/shipmentstorno.h"
#include "rpc/rpcdataset.h"
#include "shell/runslot.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

using choosertest::OnModal;
using namespace qiro::parts;

namespace {

TEST(SaleReturnRules, TheLicenceLineNamesTheExciseLicenceFirst)
{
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
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty, site_id) "
                                 "values (97951, 97951, 1, 1, 5, 1)"));
        serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                                 "prefix_id, movetype, in_out_flag, voucher_date, site_id, cus_id) values (97951, "
                                 "'SZL', 2026, 97951, 101, 11, 2, '2026-12-15 00:00:00', 1, 1)"));
        serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, item_no, art_id, quantity, "
                                 "sellprice, movetype_id, move_date, from_site, from_storetype_id, from_stock_id) "
                                 "values (97951, 97951, 1, 97951, 3, 12000, 11, '2026-12-15 00:00:00', 1, 1, 1)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    static void closeIfOpen(Tshipment_storno_frm *w)
    {
        if (!w->isVisible())
            return;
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
    TSlotOverride moves(TPartsServices::ShowArticleStoreMovesSlot(), [&asked](TArticleStoreMovesRequest &r) {
        asked = r;
        r.chosen = {97951};
        return true;
    });
    QString loaded;
    OnModal<Tshipment_storno_frm> user([&](Tshipment_storno_frm *w) {
        w->chk_print->setChecked(false);
        QTest::mouseClick(w->btn_old_invitem, Qt::LeftButton);
        TZRpcClientDBQuery *q = w->q_mem();
        if (q->Active() && q->RecordCount() == 1)
            loaded = q->ValueAt(0, q->FindField(QStringLiteral("QUANTITY"))).toString() + u'/' +
                     q->ValueAt(0, q->FindField(QStringLiteral("RESERVED_QUANTITY"))).toString() + u'/' +
                     q->ValueAt(0, q->FindField(QStringLiteral("VALUE"))).toString();
        OnModal<Tsell_storno_item_frm> edit([](Tsell_storno_item_frm *e) {
            e->ne_q->SetValue(2);
            QTest::mouseClick(e->bOk, Qt::LeftButton);
            if (e->isVisible())
                e->reject();
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        closeIfOpen(w);
    });
    TShipmentStornoRequest request;
    request.prefix = QStringLiteral("SZL");
    request.customerId = 1;
    request.deliveryNoteNumber = QStringLiteral("SZL-2026/097951");
    EXPECT_TRUE(TPartsServices::OpenShipmentStornoVoucher(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(asked.customerId, 1);
    EXPECT_EQ(asked.voucherNumber, QStringLiteral("SZL-2026/097951"));
    EXPECT_EQ(asked.moveTypes, (QStringList{QStringLiteral("16"), QStringLiteral("17"), QStringLiteral("19")}));
    EXPECT_EQ(loaded, QStringLiteral("-3/3/-36000"));
    ASSERT_GT(request.shipmentId, 0);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("SZL"))) << "the new note's number is told";
    EXPECT_EQ(serverValue(QStringLiteral("select net_value || ' ' || cus_id from shipment_head where shipment_id = %1")
                              .arg(request.shipmentId)),
              QStringLiteral("-24000 1"));
    EXPECT_EQ(serverValue(QStringLiteral("select quantyty from store where store_id = 97951")), QStringLiteral("7"));
    EXPECT_EQ(serverValue(QStringLiteral("select storno_quantity from storemove where storemove_id = 97951")),
              QStringLiteral("2"));

    // The part left comes as the next return's whole line; more than that is refused.
    QStringList refusals;
    OnModal<Tshipment_storno_frm> again([&](Tshipment_storno_frm *w) {
        w->chk_print->setChecked(false);
        QTest::mouseClick(w->btn_old_invitem, Qt::LeftButton);
        TZRpcClientDBQuery *q = w->q_mem();
        loaded = q->Active() && q->RecordCount() == 1
                     ? q->ValueAt(0, q->FindField(QStringLiteral("QUANTITY"))).toString()
                     : QString();
        serverSql(QStringLiteral("update move_temp_item set quantity = -2 where temp_head_id = %1").arg(w->TempHeadId()));
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        refusals = dialogs.messages().mid(before);
        closeIfOpen(w);
    });
    TShipmentStornoRequest second;
    second.prefix = QStringLiteral("SZL");
    second.customerId = 1;
    EXPECT_FALSE(TPartsServices::OpenShipmentStornoVoucher(second));
    EXPECT_EQ(loaded, QStringLiteral("-1"));
    ASSERT_EQ(refusals.size(), 1) << refusals.join(u'|').toStdString();
    EXPECT_TRUE(refusals.first().contains(QStringLiteral("visszavehető!"))) << refusals.first().toStdString();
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
    int kept = -1, dropped = -1;
    OnModal<Tshipment_storno_frm> user([&](Tshipment_storno_frm *w) {
        QTest::mouseClick(w->btn_old_invitem, Qt::LeftButton);
        // The typed name alone clears nothing on the server.
        QTest::keyClicks(w->ComboEdit3, QStringLiteral("x"));
        dialogs.answerNext(mrNo);
        w->ComboEdit3->setText(QStringLiteral("Dunakanyar"));
        emit w->ComboEdit3->OnButtonClick();
        kept = w->q_mem()->RecordCount();
        const int keptCustomer = w->CustomerId();
        EXPECT_EQ(keptCustomer, 1);
        QTest::keyClicks(w->ComboEdit3, QStringLiteral("x"));
        dialogs.answerNext(mrYes);
        w->ComboEdit3->setText(QStringLiteral("Dunakanyar"));
        emit w->ComboEdit3->OnButtonClick();
        dropped = w->q_mem()->RecordCount();
        closeIfOpen(w);
    });
    TShipmentStornoRequest request;
    request.prefix = QStringLiteral("SZL");
    request.customerId = 1;
    EXPECT_FALSE(TPartsServices::OpenShipmentStornoVoucher(request));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
}

} // namespace
