// The mixed movement items and the storno of parts issued to a worker. The issue side's
// quantity rule (a thousandth of tolerance, the item's own quantity free again when it
// changes); the issue item editor against the reference server offscreen. The storno: the
// worker's tools taken over in bulk (in calls of fewer than 2 000 characters of ids) and
// posted back into the stock, the receiving item editor's refusal of more than the worker
// holds, the store closing date, a worker change emptying the voucher, and a voucher kept
// on Cancel that reopens with its items; the print after posting carries the storno banner.

#include "chooserfixture.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printerbackend.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/store/master/issuedtools.h"
#include "parts/store/vouchers/mixinitem.h"
#include "parts/store/vouchers/mixmovestorno.h"
#include "parts/store/vouchers/mixoutitem.h"
#include "parts/core/mixmoverules.h"
#include "rpc/rpcdataset.h"
#include "textprinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

using choosertest::OnModal;

namespace {

TEST(MixIssueQuantity, ToleranceAndFreeStock)
{
    using qiro::parts::MixIssueFreeStock;
    using qiro::parts::MixIssueQuantityFits;
    const struct
    {
        double quantity, row, free;
        bool freeCounts, fits;
    } cases[] = {
        {5.0005, 5, 10, true, true},   // beyond the row by less than a thousandth
        {4.001, 4, 10, true, true},    // by a thousandth as typed
        {5.002, 5, 10, true, false},   // by more
        {-4, 5, 10, true, true},       // the sign does not count
        {0, 5, 10, true, false},       // nothing to move
        {3, 5, 2, true, false},        // beyond the free stock of a store
        {3, 5, 2, false, true},        // where free stock does not count
        {5, 5, MixIssueFreeStock(2, 3, true), true, true},  // a changed item of 3 with 2 free: up to 5
        {5.01, 5, MixIssueFreeStock(2, 3, true), true, false},
        {3, 5, MixIssueFreeStock(2, 3, false), true, false}, // a new item gets only the free 2
    };
    for (const auto &c : cases)
        EXPECT_EQ(MixIssueQuantityFits(c.quantity, c.row, c.free, c.freeCounts), c.fits)
            << c.quantity << " row " << c.row << " free " << c.free;
}

class MixMoveStornoTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, "
                                 "description) values (9531, 'TRVT', 1, 23, 1, 'Teszt visszavét')"));
        serverSql(QStringLiteral("insert into cus_link (cus_link_id, cus_id, cus_link_name) values "
                                 "(9531, 2, 'Teszt Szerelő'), (9532, 2, 'Teszt Segéd')"));
        serverSql(QStringLiteral("insert into artgroup (artgroup_id, code, description) values (9531, 'T95SZ', "
                                 "'Teszt szerszámok')"));
        serverSql(QStringLiteral("insert into artgroup_stock (artgroup_id, stock_id) values (9531, 3)"));
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id, "
                                 "certified_purchprice) values (9531, 'T95-KULCS', 'Teszt kulcs', 9531, 1, 1000), "
                                 "(9532, 'T95-FOGO', 'Teszt fogó', 9531, 1, 250)"));
        serverSql(QStringLiteral("insert into voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, "
                                 "voucher_date) values (9531, 'RJ', 2026, 9531, '2026-03-01')"));
        serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, movetype_id, "
                                 "to_cus_link_id) values (9531, 9531, 9531, 2, 23, 9531), (9532, 9531, 9532, 3, 23, "
                                 "9531)"));
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, cus_link_id, "
                                 "quantyty, location, site_id) values (9531, 9531, 2, null, 9531, 2, null, 1), "
                                 "(9532, 9532, 2, null, 9531, 3, null, 1), (9533, 9531, 1, 3, null, 1, 'T9-01', 1)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
        takeSent();
    }

    // The first column of a query's rows on this test's server.
    QStringList serverValues(const QString &sql)
    {
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login());
        QStringList out;
        for (const QJsonValue &row :
             admin.query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray())
            out << row.toArray().at(0).toVariant().toString();
        return out;
    }
    static void chooseStock(Tmix_move_storno_frm *w, int stockId)
    {
        w->dbc_stock->setCurrentIndex(w->dbc_stock->findData(stockId));
    }
    // "number quantity place" of the window's item rows.
    static QStringList rows(Tmix_move_storno_frm *w)
    {
        QStringList out;
        TZRpcClientDBQuery *q = w->q_items();
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r)
            out << q->ValueAt(r, q->FindField(QStringLiteral("ART_NUMBER"))).toString() + u' ' +
                       q->ValueAt(r, q->FindField(QStringLiteral("QUANTITY"))).toString() + u' ' +
                       q->ValueAt(r, q->FindField(QStringLiteral("STOCKNAME"))).toString();
        return out;
    }
    // The take-over of every tool the worker holds.
    void takeOverAll(Tmix_move_storno_frm *w, bool *chosen)
    {
        OnModal<Tszerszam_frm> tools([chosen](Tszerszam_frm *t) {
            t->tv->SelectAll();
            *chosen = true;
            QTest::mouseClick(t->b_choose, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_store, Qt::LeftButton);
    }
    static std::unique_ptr<OnModal<Tbigqfrm>> answerClose(int button)
    {
        return std::make_unique<OnModal<Tbigqfrm>>([button](Tbigqfrm *q) {
            QTest::mouseClick(button == 1 ? q->ZButton1 : button == 2 ? q->ZButton2 : q->ZButton3, Qt::LeftButton);
        });
    }
};

TEST_F(MixMoveStornoTest, TheWorkersToolsComeBackIntoTheStockInOnePosting)
{
    QStringList shown, messages;
    double netto = 0;
    bool chosen = false;
    OnModal<Tmix_move_storno_frm> user([&](Tmix_move_storno_frm *w) {
        chooseStock(w, 3);
        w->chk_print->setChecked(false);
        takeOverAll(w, &chosen);
        shown = rows(w);
        netto = w->ne_netto->Value();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        messages = dialogs.messages();
        if (w->isVisible())
            w->reject();
    });
    TMixedMoveStorno request;
    request.prefix = QStringLiteral("TRVT");
    request.workerId = 9531;
    EXPECT_TRUE(TPartsServices::OpenMixedMoveStorno(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(chosen);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("T95-FOGO 3 Teszt Szerelő"), QStringLiteral("T95-KULCS 2 Teszt Szerelő")}));
    EXPECT_DOUBLE_EQ(netto, 2 * 1000 + 3 * 250);
    ASSERT_GT(request.voucherId, 0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("TRVT"))) << messages.first().toStdString();
    // The worker holds nothing more; the stock has them (the wrench on top of the one it had).
    EXPECT_EQ(serverValues(QStringLiteral("select art_id || ':' || quantyty from store where storetype_id = 2 and "
                                          "cus_link_id = 9531 order by art_id")),
              (QStringList{QStringLiteral("9531:0"), QStringLiteral("9532:0")}));
    EXPECT_EQ(serverValues(QStringLiteral("select art_id || ':' || quantyty from store where storetype_id = 1 and "
                                          "stock_id = 3 and art_id in (9531, 9532) order by art_id")),
              (QStringList{QStringLiteral("9531:3"), QStringLiteral("9532:3")}));
    EXPECT_EQ(serverValues(QStringLiteral("select movetype || ' ' || voucher_prefix from voucher where voucher_id = %1")
                               .arg(request.voucherId)),
              QStringList{QStringLiteral("23 TRVT")});
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from move_temp_head where prefix = 'TRVT'")),
              QStringList{QStringLiteral("0")});
}

// "Print after write" prints the posted worker return as a storno: the banner stands on
// it although the tools come into the stock in the movement type's own direction.
TEST_F(MixMoveStornoTest, ThePrintAfterWriteCarriesTheStornoBanner)
{
    // A prefix of the stock vouchers' group on the stock receipt layout.
    serverSql(QStringLiteral("update prefix set prefix_group_id = 3, voucher_format_id = 7101 where prefix_id = 9531"));
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("storno.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    bool chosen = false;
    OnModal<Tmix_move_storno_frm> user([&](Tmix_move_storno_frm *w) {
        chooseStock(w, 3);
        w->chk_print->setChecked(true);
        takeOverAll(w, &chosen);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        if (w->isVisible())
            w->reject();
    });
    TMixedMoveStorno request;
    request.prefix = QStringLiteral("TRVT");
    request.workerId = 9531;
    EXPECT_TRUE(TPartsServices::OpenMixedMoveStorno(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(user.answered());
    ASSERT_TRUE(chosen);
    ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
    const QString printed = printers.texts.first();
    EXPECT_TRUE(printed.contains(QStringLiteral("T95-KULCS"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("STORNO"))) << printed.toStdString();
}

TEST_F(MixMoveStornoTest, ManyToolsAreTakenOverInCallsBelowTwoThousandCharacters)
{
    // 300 further tools of eight-digit store rows: about 2 700 characters of ids.
    QStringList values;
    for (int i = 0; i < 300; ++i)
        values << QStringLiteral("(%1, 9532, 2, 9532, 1, 1)").arg(95400000 + i);
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, cus_link_id, quantyty, site_id) "
                             "values ") +
              values.join(u','));
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, movetype_id, "
                             "to_cus_link_id) values (9533, 9531, 9532, 300, 23, 9532)"));
    int items = 0;
    OnModal<Tmix_move_storno_frm> user([&](Tmix_move_storno_frm *w) {
        chooseStock(w, 3);
        bool chosen = false;
        takeOverAll(w, &chosen);
        items = w->q_items()->RecordCount();
        auto keep = answerClose(2);
        w->reject();
    });
    TMixedMoveStorno request;
    request.prefix = QStringLiteral("TRVT");
    request.workerId = 9532;
    EXPECT_FALSE(TPartsServices::OpenMixedMoveStorno(request));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(items, 300);
    QList<int> lengths;
    for (const choosertest::Sent &r : takeSent()) {
        if (r.method != QStringLiteral("db.execute_procedure") ||
            r.params.at(0).toString() != QStringLiteral("READ_MISC_STORE_ITEMS"))
            continue;
        for (const QJsonValue &p : r.params.at(1).toArray())
            if (p.toObject().value(QStringLiteral("name")).toString() == QStringLiteral("pstore_id_s"))
                lengths << int(p.toObject().value(QStringLiteral("value")).toString().size());
    }
    ASSERT_EQ(lengths.size(), 2);
    for (int length : lengths)
        EXPECT_LT(length, 2000);
}

// The item editor in worker-return mode: not more than the worker holds; the closing
// date refuses the voucher's head; a worker change empties the voucher; Cancel with
// "keep" leaves the temporary voucher, which reopens with its item and worker.
TEST_F(MixMoveStornoTest, ItemsRefusalsAndAKeptVoucher)
{
    QStringList refusals, closingRefusal, afterWorkerChange, reopened;
    int headId = 0, reopenedWorker = 0;
    QDate reopenedDate;
    OnModal<Tmix_move_storno_frm> user([&](Tmix_move_storno_frm *w) {
        chooseStock(w, 3);
        w->de_date->setDate(QDate(2023, 12, 31)); // the store closing date
        EXPECT_FALSE(w->write_head());
        closingRefusal = dialogs.messages();
        w->de_date->setDate(QDate(2024, 1, 1));
        OnModal<Tmix_in_item_frm> item([&](Tmix_in_item_frm *d) {
            d->ce_part->setText(QStringLiteral("T95-KULCS"));
            d->ce_partButtonClick();
            d->ne_q->SetValue(3); // he holds 2
            d->ne_price->SetValue(1000);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            refusals = dialogs.messages().mid(1);
            d->ne_q->SetValue(2);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        w->tv->setFocus();
        QTest::keyClick(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(item.answered());
        headId = w->TempHeadId();
        // Another worker: the wrench was never his.
        w->dbc_worker->setCurrentIndex(w->dbc_worker->findData(9532));
        afterWorkerChange = rows(w);
        w->dbc_worker->setCurrentIndex(w->dbc_worker->findData(9531));
        OnModal<Tmix_in_item_frm> again([&](Tmix_in_item_frm *d) {
            d->ce_part->setText(QStringLiteral("T95-FOGO"));
            d->ce_partButtonClick();
            d->ne_q->SetValue(1);
            d->ne_price->SetValue(250);
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(again.answered());
        auto keep = answerClose(2);
        w->reject();
        EXPECT_TRUE(keep->answered());
    });
    TMixedMoveStorno request;
    request.prefix = QStringLiteral("TRVT");
    request.workerId = 9531;
    EXPECT_FALSE(TPartsServices::OpenMixedMoveStorno(request));
    ASSERT_TRUE(user.answered());
    ASSERT_EQ(closingRefusal.size(), 1);
    EXPECT_TRUE(closingRefusal.first().contains(QStringLiteral("2023"))) << closingRefusal.first().toStdString();
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Mennyiség kötelező!")});
    EXPECT_TRUE(afterWorkerChange.isEmpty()) << afterWorkerChange.join(u'|').toStdString();
    ASSERT_GT(headId, 0);
    EXPECT_EQ(serverValues(QStringLiteral("select quantity || ' ' || from_id || ' ' || to_type || ' ' || to_id from "
                                          "move_temp_item where temp_head_id = %1 and deleted is null")
                               .arg(headId)),
              QStringList{QStringLiteral("-1 3 2 9531")});

    // Reopened from the saved temporary vouchers: the item and the worker are back, the date
    // is the day it is reopened.
    OnModal<Tmix_move_storno_frm> back([&](Tmix_move_storno_frm *w) {
        reopened = rows(w);
        reopenedWorker = w->dbc_worker->currentData().toInt();
        reopenedDate = w->de_date->date();
        auto drop = answerClose(1);
        w->reject();
    });
    TMixedMoveStorno saved;
    saved.tempHeadId = headId;
    EXPECT_FALSE(TPartsServices::OpenMixedMoveStorno(saved));
    ASSERT_TRUE(back.answered());
    EXPECT_EQ(reopened, QStringList{QStringLiteral("T95-FOGO 1 Teszt Szerelő")});
    EXPECT_EQ(reopenedWorker, 9531);
    // The voucher kept with 1 January 2024 is taken back on the day it is posted.
    EXPECT_EQ(reopenedDate, dm->GetServerDateTime().date());
    EXPECT_NE(reopenedDate, QDate(2024, 1, 1));
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(headId)),
              QStringList{QStringLiteral("0")}); // dropped this time
}

// The issue item editor: the part's stock rows of the site, the quantity refused beyond
// the row, and the item written from the chosen row to the other side.
TEST_F(MixMoveStornoTest, AnIssueItemLeavesTheChosenStockRow)
{
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix) values (9531, 1, 'TRVT')"));
    serverSql(QStringLiteral("update store set quantyty = 4 where store_id = 9533"));
    QStringList shownRows, refusals, errors;
    const qiro::MessageBoxHook previous =
        qiro::SetMessageBoxHook([&errors](qiro::MessageBoxKind, const QString &text) { errors << text; });
    OnModal<Tmixmove_item_frm> user([&](Tmixmove_item_frm *d) {
        TZRpcClientDBQuery *q = d->store_q();
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r)
            shownRows << q->ValueAt(r, q->FindField(QStringLiteral("STOCKNAME"))).toString() + u' ' +
                             q->ValueAt(r, q->FindField(QStringLiteral("LOCATION"))).toString() + u' ' +
                             q->ValueAt(r, q->FindField(QStringLiteral("QUANTYTY"))).toString();
        d->ne_q->SetValue(4.002);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        refusals = dialogs.messages();
        d->ne_q->SetValue(4.001); // a thousandth over: still taken
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        if (d->isVisible())
            d->reject();
    });
    TMixedMoveIssueItem item;
    item.tempHeadId = 9531;
    item.itemNo = 1;
    item.partId = 9531;
    item.unitId = 1;
    item.partText = QStringLiteral("T95-KULCS Teszt kulcs");
    item.freeStock = 10;
    item.partnerType = 2;
    item.partnerId = 9532;
    item.sourceType = 1;
    item.sourceId = 3;
    EXPECT_TRUE(TPartsServices::EditMixedMoveIssueItem(item)) << errors.join(u'|').toStdString();
    qiro::SetMessageBoxHook(previous);
    ASSERT_TRUE(user.answered());
    ASSERT_EQ(shownRows.size(), 1);
    EXPECT_TRUE(shownRows.first().endsWith(QStringLiteral("T9-01 4"))) << shownRows.first().toStdString();
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Mennyiség kötelező!")});
    EXPECT_GT(item.tempId, 0);
    // The demo's automatic change parts: the change part written, its sale price a stock item's.
    EXPECT_EQ(serverValues(QStringLiteral("select description || '|' || locator || '|' || from_type || ' ' || from_id "
                                          "|| '|' || to_type || ' ' || to_id || '|' || write_change_part || ' ' || "
                                          "change_sellprice from move_temp_item where temp_id = %1")
                               .arg(item.tempId)),
              QStringList{QStringLiteral("Teszt kulcs|T9-01|1 3|2 9532|y S")});
}

// The receiving item editor keeps the user's "Név szerint" when it is left by "Cancel":
// the next item opens with it.
TEST_F(MixMoveStornoTest, TheReceivingItemKeepsSearchByNameForTheNextItem)
{
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix) values (9533, 1, 'TRVT')"));
    bool before = true, after = false;
    // The choice is the user's for every later part search of the session: it is given back,
    // or the next cases would look their part numbers up as names.
    const auto restore = qScopeGuard([&before, this] {
        QCheckBox kept;
        kept.setChecked(before);
        dm->SaveArtSearchByName(&kept);
    });
    OnModal<Tmix_in_item_frm> first([&](Tmix_in_item_frm *d) {
        before = d->chk_by_name->isChecked();
        d->chk_by_name->setFocus();
        QTest::keyClick(d->chk_by_name, Qt::Key_Space);
        QTest::mouseClick(d->bCancel, Qt::LeftButton);
    });
    TMixedMoveReceiptItem item;
    item.tempHeadId = 9533;
    EXPECT_FALSE(TPartsServices::EditMixedMoveReceiptItem(item));
    ASSERT_TRUE(first.answered());
    OnModal<Tmix_in_item_frm> second([&](Tmix_in_item_frm *d) {
        after = d->chk_by_name->isChecked();
        QTest::mouseClick(d->bCancel, Qt::LeftButton);
    });
    TMixedMoveReceiptItem next;
    next.tempHeadId = 9533;
    EXPECT_FALSE(TPartsServices::EditMixedMoveReceiptItem(next));
    ASSERT_TRUE(second.answered());
    EXPECT_EQ(after, !before);
}

// The receiving item editor into a stock: a part on hand keeps its locator; with unique
// locators a locator another stocked part holds is refused, one only a temporary item of
// another part brings there is asked about.
TEST_F(MixMoveStornoTest, AReceiptKeepsTheLocatorOfAPartOnHandAndLocatorsStayUnique)
{
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag, description) "
                             "select 9531, 100, 'unique_locator', 'F', 'y', 'Egyedi lokátor' where not exists "
                             "(select 1 from system_params where code = 'unique_locator')"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'unique_locator'"));
    dm->GetSysParamFlag(QStringLiteral("unique_locator"), 0, 0, true);
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix) values (9532, 1, 'TRVT')"));
    // The pliers lie on T9-02 in stock 3; a draft brings the wrench to T9-03.
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty, location, site_id) "
                             "values (9534, 9532, 1, 3, 2, 'T9-02', 1)"));
    serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                             "quantity, to_type, to_id, locator1) values (9531, 9532, 1, 1, 9531, 1, 1, 3, 'T9-03')"));
    serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, art_unit_id) values "
                             "(9533, 'T95-CSAV', 'Teszt csavarhúzó', 9531, 1)"));
    QString keptLocator;
    bool locatorFree = true;
    QStringList refused, asked;
    OnModal<Tmix_in_item_frm> pliers([&](Tmix_in_item_frm *d) {
        d->dbc_stock->setCurrentIndex(d->dbc_stock->findData(3));
        d->dbc_stockChange();
        keptLocator = d->e_loc->text();
        locatorFree = d->e_loc->isEnabled();
        d->reject();
    });
    TMixedMoveReceiptItem onHand;
    onHand.tempHeadId = 9532;
    onHand.partId = 9532;
    onHand.unitId = 1;
    onHand.partText = QStringLiteral("T95-FOGO Teszt fogó");
    EXPECT_FALSE(TPartsServices::EditMixedMoveReceiptItem(onHand));
    ASSERT_TRUE(pliers.answered());
    EXPECT_EQ(keptLocator, QStringLiteral("T9-02"));
    EXPECT_FALSE(locatorFree);

    OnModal<Tmix_in_item_frm> screwdriver([&](Tmix_in_item_frm *d) {
        d->dbc_stock->setCurrentIndex(d->dbc_stock->findData(3));
        d->dbc_stockChange();
        d->ne_q->SetValue(1);
        d->ne_price->SetValue(900);
        d->e_loc->setText(QStringLiteral("T9-02"));
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        refused = dialogs.messages();
        d->e_loc->setText(QStringLiteral("T9-03"));
        dialogs.answerNext(mrNo);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        asked = dialogs.messages().mid(refused.size());
        if (d->isVisible())
            d->reject();
    });
    TMixedMoveReceiptItem item;
    item.tempHeadId = 9532;
    item.itemNo = 2;
    item.partId = 9533;
    item.unitId = 1;
    item.partText = QStringLiteral("T95-CSAV Teszt csavarhúzó");
    EXPECT_TRUE(TPartsServices::EditMixedMoveReceiptItem(item)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(screwdriver.answered());
    EXPECT_EQ(refused, QStringList{QStringLiteral("A lokátoron másik cikk van készleten: T95-FOGO")});
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(0), asked.at(1));
    EXPECT_TRUE(asked.at(0).contains(QStringLiteral("T95-KULCS (rögzítés alatt álló bizonylaton)")))
        << asked.at(0).toStdString();
    EXPECT_EQ(serverValues(QStringLiteral("select quantity || ' ' || to_type || ' ' || to_id || ' ' || locator1 || ' ' "
                                          "|| write_change_part || change_sellprice from move_temp_item where temp_id "
                                          "= %1")
                               .arg(item.tempId)),
              QStringList{QStringLiteral("1 1 3 T9-03 yS")});
}

// Price-only mode corrects a posted movement: its certified price and item type, its
// internal voucher line's price and value, and the part's stock value at the site (the
// corrected receipt and a later one at their average); the part and quantity stay
// read-only.
TEST_F(MixMoveStornoTest, APostedMovementsPriceIsCorrected)
{
    serverSql(QStringLiteral("update storemove set to_site = 1, to_storetype_id = 1, to_id = 3, to_stock_id = 3, "
                             "to_cus_link_id = null, certified_purchprice = 1000, move_date = '2026-03-01' where "
                             "storemove_id = 9531"));
    serverSql(QStringLiteral("insert into storemove (storemove_id, voucher_id, art_id, quantity, movetype_id, "
                             "certified_purchprice, move_date, to_site, to_storetype_id, to_id, to_stock_id) values "
                             "(9535, 9531, 9531, 2, 1, 500, '2026-03-02', 1, 1, 3, 3), (9536, 9531, 9531, 1, 2, "
                             "null, '2026-03-03', 1, 1, 3, 3)"));
    // The last one issues a piece to a worker at the site: a move between own places.
    serverSql(QStringLiteral("update storemove set from_site = 1, from_storetype_id = 1, from_id = 3, to_storetype_id "
                             "= 2, to_id = 9531, to_stock_id = null, to_cus_link_id = 9531 where storemove_id = "
                             "9536"));
    serverSql(QStringLiteral("insert into internal_voucher_item (item_id, voucher_id, item_no, temptype_id, art_id, "
                             "quantity, q_multiplayer, price, value, storemove_id) values (9531, 9531, 1, 1, 9531, 2, "
                             "1, 1000, 2000, 9531)"));
    bool partLocked = false, quantityLocked = false;
    OnModal<Tmix_in_item_frm> user([&](Tmix_in_item_frm *d) {
        partLocked = !d->ce_part->isEnabled();
        quantityLocked = !d->ne_q->isEnabled();
        d->ne_price->SetValue(1250);
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        if (d->isVisible())
            d->reject();
    });
    TMixedMoveReceiptItem item;
    item.priceOnly = true;
    item.tempId = 9531; // the posted movement
    item.partId = 9531;
    item.quantity = 2;
    item.price = 1000;
    item.destinationStoreType = 1;
    item.partText = QStringLiteral("T95-KULCS Teszt kulcs");
    EXPECT_TRUE(TPartsServices::EditMixedMoveReceiptItem(item)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(partLocked);
    EXPECT_TRUE(quantityLocked);
    EXPECT_EQ(serverValues(QStringLiteral("select certified_purchprice from storemove where storemove_id = 9531")),
              QStringList{QStringLiteral("1250")});
    EXPECT_EQ(serverValues(QStringLiteral("select price || ' ' || value from internal_voucher_item where item_id = "
                                          "9531")),
              QStringList{QStringLiteral("1250 2500")});
    EXPECT_EQ(serverValues(QStringLiteral("select quantity || ' ' || stock_value || ' ' || storeprice from "
                                          "article_stock_value where art_id = 9531 and site_id = 1")),
              QStringList{QStringLiteral("4 3500 875")});
    EXPECT_EQ(serverValues(QStringLiteral("select storeprice from article where art_id = 9531")),
              QStringList{QStringLiteral("875")});
}

// A posting the server refuses shows the refusal as the table of codes says and keeps
// the window and the temporary voucher; other codes are no business of the window's.
TEST_F(MixMoveStornoTest, PostingRefusalsKeepTheVoucher)
{
    const struct
    {
        int code;
        const char *shown;
    } cases[] = {
        {-20900, "teszt hiány"},        // the server's own text
        {-20122, "teszt hiány"},        // within "Lezárt időszak: %s"
        {-20100, "Zárás megsértése"},   // the window's own text
    };
    for (const auto &c : cases) {
        const qsizetype before = dialogs.messages().size();
        server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA%1: teszt hiány").arg(c.code), c.code,
                           QStringLiteral("WRITE_STOREMOVE"));
        bool stayed = false;
        int head = 0;
        OnModal<Tmix_move_storno_frm> user([&](Tmix_move_storno_frm *w) {
            chooseStock(w, 3);
            w->chk_print->setChecked(false);
            bool chosen = false;
            takeOverAll(w, &chosen);
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
            stayed = w->isVisible();
            head = w->TempHeadId();
            auto drop = answerClose(1);
            w->reject();
        });
        TMixedMoveStorno request;
        request.prefix = QStringLiteral("TRVT");
        request.workerId = 9531;
        EXPECT_FALSE(TPartsServices::OpenMixedMoveStorno(request)) << c.code;
        ASSERT_TRUE(user.answered()) << c.code;
        EXPECT_TRUE(stayed) << c.code;
        EXPECT_GT(head, 0) << c.code;
        const QStringList shown = dialogs.messages().mid(before);
        EXPECT_EQ(shown.filter(QString::fromUtf8(c.shown)).size(), 1) << c.code << ": " << shown.join(u'|').toStdString();
        EXPECT_EQ(serverValues(QStringLiteral("select quantyty from store where store_id = 9531")),
                  QStringList{QStringLiteral("2")}) << c.code; // nothing posted
    }
}

} // namespace
