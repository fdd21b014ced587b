// The receipt without a bill against the reference server offscreen: pasted rows taken in
// at their currency prices, "Ok" refusing a missing supplier voucher number and one the
// supplier used on another voucher this year (not one of last year), then posting the
// receipt from the supplier into the store and dropping its temporary voucher; goods into
// an excise store from a partner without an excise licence refused with the temporary
// voucher kept; a written receipt closing without a call when nothing changed, saving its
// memo otherwise and certifying a row and taking it back; QR labels received once each.

#include "chooserfixture.h"

#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/supplyrules.h"
#include "parts/store/vouchers/supply.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <functional>

using choosertest::OnModal;

namespace {

class SupplyTest : public choosertest::ChooserSessionTest
{
protected:
    static constexpr int kHead = 97101, kSupplier = 97101;

    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_code, cus_postcode, cus_city, "
                                 "cus_address) values (%1, 'Teszt Alkatrész Kft.', 'T971', '1097', 'Budapest', "
                                 "'Gubacsi út 1.')")
                      .arg(kSupplier));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, art_unit_id, "
                                 "certified_purchprice) values (97101, 'T97-FEK', 'Teszt fékpofa', 1, 5000), (97102, "
                                 "'T97-ABL', 'Teszt ablaktörlő', 1, 1200)"));
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, memo, cre_date, customer, prefix, "
                                 "site_id, rate) values (%1, 1, 'teszt átvétel', '2026-12-10 00:00:00', %2, 'BEV', 1, "
                                 "1)")
                      .arg(kHead)
                      .arg(kSupplier));
        serverSql(QStringLiteral("insert into part_suppliers (sup_id, name, qr_code_type_id, supplier_id) values "
                                 "(97101, 'Teszt Alkatrész', 'DEMO_QR', %1)")
                      .arg(kSupplier));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(dm->UserRightsText());
        RegisterPartsModule();
        takeSent();
    }

    // "number quantity price destination" of the window's rows.
    static QStringList rows(Tsupply_frm *w)
    {
        QStringList out;
        TZRpcClientDBQuery *q = w->q_mem();
        const auto v = [q](int r, const char *f) { return q->ValueAt(r, q->FindField(QLatin1String(f))).toString(); };
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r)
            out << v(r, "ART_NUMBER") + u' ' + v(r, "QUANTITY") + u' ' + v(r, "CURR_PRICE") + u' ' + v(r, "TO_ID");
        return out;
    }

    bool open(int headId, int voucherId, const std::function<void(Tsupply_frm *)> &user)
    {
        OnModal<Tsupply_frm> answer([&](Tsupply_frm *w) { user(w); });
        TReceiptVoucherRequest request;
        request.tempHeadId = headId;
        request.voucherId = voucherId;
        const bool changed = TPartsServices::OpenReceiptVoucher(request);
        EXPECT_TRUE(answer.answered());
        m_voucher = request.voucherId;
        return changed;
    }

    int m_voucher = 0;
};

TEST_F(SupplyTest, PastedPartsAreReceivedFromTheSupplierIntoTheStore)
{
    QStringList pasted, refusals;
    QString totals;
    const bool written = open(kHead, 0, [&](Tsupply_frm *w) {
        w->cdb_def_store->setCurrentIndex(w->cdb_def_store->findData(3));
        const qsizetype before = dialogs.messages().size();
        w->tv->PasteText(QStringLiteral("\tT97-FEK\t\t2\t\t4800,5\n\tNINCS-ILYEN\t\t1\t\t\n\tT97-ABL\t\t\t\t\n"));
        pasted = rows(w);
        totals = w->ce_netto->text();
        // No supplier voucher number, then one the supplier used this year.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                                 "cus_id, voucher_date, site_id, supply_voucher_number) values (97101, 'BEV', 2026, "
                                 "97101, %1, '2026-02-01 00:00:00', 1, 'SZL-1'), (97102, 'BEV', 2025, 97102, %1, "
                                 "'2025-12-30 00:00:00', 1, 'SZL-2')")
                      .arg(kSupplier));
        w->e_supply_number->setText(QStringLiteral("SZL-1"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        refusals = dialogs.messages().mid(before);
        // Last year's number is another year's.
        w->e_supply_number->setText(QStringLiteral("SZL-2"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        if (w->isVisible())
            w->accept();
    });
    EXPECT_EQ(pasted, (QStringList{QStringLiteral("T97-FEK 2 4800.5 3"), QStringLiteral("T97-ABL 1 1200 3")}))
        << pasted.join(u'|').toStdString();
    Q_UNUSED(totals);
    ASSERT_GE(refusals.size(), 3);
    EXPECT_TRUE(refusals.at(0).contains(QStringLiteral("NINCS-ILYEN"))) << refusals.at(0).toStdString();
    EXPECT_EQ(refusals.at(1), QStringLiteral("A szállítói bizonylatszám megadása kötelező!"));
    EXPECT_TRUE(refusals.at(2).contains(QStringLiteral("szállítói bizonylatszám"))) << refusals.at(2).toStdString();
    EXPECT_TRUE(written);
    ASSERT_GT(m_voucher, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(art_id || ':' || quantity || ':' || certified_purchprice "
                                         "|| ':' || from_storetype_id || ':' || from_cus_id || ':' || to_stock_id, ' ') "
                                         "from (select * from storemove where voucher_id = %1 order by item_no)")
                              .arg(m_voucher)),
              QStringLiteral("97101:2:4800.5:6:97101:3 97102:1:1200:6:97101:3"));
    EXPECT_EQ(serverValue(QStringLiteral("select supply_voucher_number || '/' || cus_id from voucher where voucher_id = "
                                         "%1")
                              .arg(m_voucher)),
              QStringLiteral("SZL-2/97101"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(kHead)),
              QStringLiteral("0"));
}

TEST_F(SupplyTest, AnExciseStoreRefusesAPartnerWithoutLicenceAndTheReceiptStays)
{
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "description, quantity, price, curr_price, value, curr_netto, to_type, to_id) values "
                             "(97101, %1, 1, 1, 97101, 'Teszt fékpofa', 1, 5000, 5000, 5000, 5000, 1, 1)")
                  .arg(kHead));
    serverSql(QStringLiteral("update move_temp_head set supply_voucher = 'SZL-EX' where temp_head_id = %1").arg(kHead));
    QStringList messages;
    bool stillOpen = false;
    open(kHead, 0, [&](Tsupply_frm *w) {
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        messages = dialogs.messages().mid(before);
        stillOpen = w->isVisible();
        w->accept(); // left as it is: the temporary voucher stays
    });
    EXPECT_EQ(messages, QStringList{QStringLiteral("Jövedéki raktárba nem jövedéki partnertől nem mozgathat")});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1").arg(kHead)),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from voucher where supply_voucher_number = 'SZL-EX'")),
              QStringLiteral("0"));
}

TEST_F(SupplyTest, AWrittenReceiptChangesItsMemoAndCertifiesItsRows)
{
    serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, cus_id, "
                             "movetype, voucher_date, site_id, memo, supply_voucher_number) values (97105, 'BEV', 2026, "
                             "97105, %1, 2, '2026-12-11 00:00:00', 1, 'régi', 'SZL-9')")
                  .arg(kSupplier));
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, certified_quantity, "
                             "certified_purchprice, movetype_id, item_no, move_date, from_storetype_id, from_cus_id, "
                             "to_site, to_storetype_id, to_stock_id) values (97105, 97105, 97101, 3, 0, 5000, 2, 1, "
                             "'2026-12-11 00:00:00', 6, %1, 1, 1, 3)")
                  .arg(kSupplier));
    // Nothing changed: no call.
    const bool unchanged = open(0, 97105, [&](Tsupply_frm *w) { QTest::mouseClick(w->b_ok, Qt::LeftButton); });
    EXPECT_FALSE(unchanged);
    for (const auto &sent : takeSent())
        EXPECT_FALSE(QJsonDocument(sent.params).toJson().contains("MODIFY_VOUCHER_DATE")) << sent.method.toStdString();
    // Certified, taken back, and the memo saved.
    QString afterCertify, afterTakeBack;
    const bool changed = open(0, 97105, [&](Tsupply_frm *w) {
        EXPECT_TRUE(w->b_certify->isVisible());
        dialogs.answerNext(mrYes);
        w->b_certifyClick();
        afterCertify = serverValue(QStringLiteral("select certified_quantity from storemove where storemove_id = 97105"));
        dialogs.answerNext(mrYes);
        w->b_certifyClick();
        afterTakeBack = serverValue(QStringLiteral("select certified_quantity from storemove where storemove_id = 97105"));
        w->e_memo->setText(QStringLiteral("új megjegyzés"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    EXPECT_TRUE(changed);
    EXPECT_EQ(afterCertify, QStringLiteral("3"));
    EXPECT_EQ(afterTakeBack, QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select memo from voucher where voucher_id = 97105")),
              QStringLiteral("új megjegyzés"));
}

// The manufacturer's billing lines the chooser hands over become items at their billed
// quantity and price, the delivery note number joining the receipt's; a line taken already
// is not taken twice, and a billed line without a price stops "Ok".
TEST_F(SupplyTest, BillingDataLinesBecomeItemsAtTheirPrice)
{
    serverSql(QStringLiteral("insert into billing_data (billing_data_id, cus_id, invoice_number, art_number, "
                             "quantity, price) values (97101, %1, 'GYSZ-1', 'T97-FEK', 3, 4700), (97102, %1, 'GYSZ-1', "
                             "'T97-ABL', 5, 0)")
                  .arg(kSupplier));
    auto &slot = TPartsServices::ShowBillingDataSlot();
    const auto previous = slot;
    const auto restore = qScopeGuard([&] { slot = previous; });
    QStringList asked;
    slot = [&](TBillingDataRequest &request) {
        asked << request.shipmentNoteNumber;
        request.chosen = {97101, 97102};
        request.shipmentNoteNumbers = {QStringLiteral("SZL-B")};
        request.invoiceNumbers = {QStringLiteral("GYSZ-1")};
        return true;
    };
    QStringList items, again, messages;
    QString supplyNumber, memo;
    open(kHead, 0, [&](Tsupply_frm *w) {
        w->cdb_def_store->setCurrentIndex(w->cdb_def_store->findData(3));
        w->e_supply_number->setText(QStringLiteral("SZL-A"));
        ASSERT_TRUE(w->b_billing->isEnabled()) << "the supplier has a part-supplier record";
        QTest::mouseClick(w->b_billing, Qt::LeftButton);
        items = rows(w);
        supplyNumber = w->e_supply_number->text();
        memo = w->e_memo->text();
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_billing, Qt::LeftButton);
        again = rows(w);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        messages = dialogs.messages().mid(before);
        w->accept();
    });
    // The chooser is asked with the last delivery note number of the receipt.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("SZL-A"), QStringLiteral("SZL-B")}));
    EXPECT_EQ(items, (QStringList{QStringLiteral("T97-FEK 3 4700 3"), QStringLiteral("T97-ABL 5 0 3")}));
    EXPECT_EQ(supplyNumber, QStringLiteral("SZL-A,SZL-B"));
    EXPECT_EQ(memo, QStringLiteral("teszt átvétel,GYSZ-1"));
    EXPECT_EQ(again, items) << "lines taken already are not taken twice";
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages.at(0), QStringLiteral("A szállítói számla tételei között van már bevételezett tétel!"));
    EXPECT_EQ(messages.at(1), QStringLiteral("Egységár megadása kötelező!"));
}

TEST_F(SupplyTest, EachQrLabelIsReceivedOnce)
{
    QStringList items, messages;
    bool qrShown = false;
    open(kHead, 0, [&](Tsupply_frm *w) {
        qrShown = w->chk_qrcode_input->isVisible();
        w->cdb_def_store->setCurrentIndex(w->cdb_def_store->findData(3));
        w->chk_qrcode_input->setChecked(true);
        const qsizetype before = dialogs.messages().size();
        // A Hungarian keyboard types the label's ";" as "é".
        w->Scanned(QStringLiteral("T97-FEKé4éL-0001"));
        w->Scanned(QStringLiteral("T97-FEK;4;L-0001"));
        w->Scanned(QStringLiteral("NINCS;1;L-0002"));
        messages = dialogs.messages().mid(before);
        items = rows(w);
        w->accept();
    });
    EXPECT_TRUE(qrShown);
    EXPECT_EQ(items, QStringList{QStringLiteral("T97-FEK 4 5000 3")});
    EXPECT_EQ(messages, (QStringList{QStringLiteral("A tételt már bevételezték!"),
                                     QStringLiteral("Ismeretlen vonalkód a cikk nem vételezhető be!")}));
}

} // namespace

namespace {

TEST(SupplyRowStyles, TheFirstThingWrongWithALineColoursIt)
{
    using qiro::parts::TSupplyRowState;
    const auto style = [](const std::function<void(TSupplyRowState &)> &set) {
        TSupplyRowState s;
        s.tempId = 1;
        s.moveType = 2;
        set(s);
        return qiro::parts::SupplyRowStyle(s);
    };
    EXPECT_EQ(style([](TSupplyRowState &) {}), 0);
    EXPECT_EQ(style([](TSupplyRowState &s) { s.tempId = 0, s.hasPart = false; }), 91);
    EXPECT_EQ(style([](TSupplyRowState &s) { s.hasPart = false, s.supplierOrder = -1; }), 43);
    EXPECT_EQ(style([](TSupplyRowState &s) { s.supplierOrder = -1, s.qrMode = true; }), 103);
    EXPECT_EQ(style([](TSupplyRowState &s) { s.qrMode = true, s.hasLocator = false; }), 106);
    EXPECT_EQ(style([](TSupplyRowState &s) {
                  s.qrMode = true, s.fromBillingData = true, s.hasDestination = false, s.zeroPrice = true;
              }),
              64);
    EXPECT_EQ(style([](TSupplyRowState &s) { s.zeroPrice = true, s.unitDiffers = true; }), 148);
    EXPECT_EQ(style([](TSupplyRowState &s) { s.unitDiffers = true; }), 160);
    // The purchase rules belong to purchases alone.
    EXPECT_EQ(style([](TSupplyRowState &s) { s.moveType = 10, s.zeroPrice = true, s.hasLocator = false; }), 0);
}

} // namespace
