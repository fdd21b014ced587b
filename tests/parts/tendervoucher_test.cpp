// The customer tender window and its item dialog against the reference server: a new
// tender written with its number and lines; a written tender viewed (nothing changes, no
// copy stays) or saved as a new one (a line taken out stays as "Storno" and leaves the
// sums, the original keeps its lines); the line values of a temporary voucher as the
// grid and the sums show them; Ok without buyer; the item dialog's refusals.

#include "chooserfixture.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/tender/tenderitem.h"
#include "parts/tender/tenderlist.h"
#include "parts/tender/tendervoucher.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <cmath>

namespace {

using choosertest::OnModal;

constexpr int kBuyer = 9661;

class TenderVoucherTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                                 "(%1, 'Teszt Ajánlatkérő Kft.', '2600', 'Vác', 'Széchenyi u. 9.')")
                      .arg(kBuyer));
    }
    void loginAdmin()
    {
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    // A written tender of the buyer: part 1 twice at 10 000 less 10 %, part 3 four times at 2 500.
    void seedTender(int id)
    {
        serverSql(QStringLiteral("insert into tender_head (ten_id, ten_prefix, ten_year, ten_serial, cus_id, site_id, "
                                 "cre_date, usr, memo, valid_to, export_type) values (%1, 'AJ', 2026, %1, %2, 1, "
                                 "'2026-12-01 00:00:00', 1, 'Teszt ajánlat', '2026-12-31 00:00:00', 1)")
                      .arg(id)
                      .arg(kBuyer));
        serverSql(QStringLiteral("insert into tender_item (tenitem_id, ten_id, item_no, art_id, quantity, price, "
                                 "discount, tax_rate, unit_id) values (%1, %1, 1, 1, 2, 10000, 10, 27, 1), (%1 + 1, "
                                 "%1, 2, 3, 4, 2500, 0, 27, 1)")
                      .arg(id));
    }
    QStringList tenderLines(int tender)
    {
        const QString text = serverValue(
            QStringLiteral("select group_concat(art_id || ':' || quantity || ':' || price || ':' || discount, ' ') "
                           "from (select * from tender_item where ten_id = %1 order by item_no)")
                .arg(tender));
        return text.isEmpty() ? QStringList() : text.split(u' ');
    }
    static QStringList column(TZRpcClientDBQuery *q, const char *name)
    {
        QStringList out;
        for (int r = 0; q->Active() && r < q->RecordCount(); ++r)
            out << q->ValueAt(r, q->FindField(QString::fromLatin1(name))).toString();
        return out;
    }
    static double cell(TZRpcClientDBQuery *q, int row, const char *name)
    {
        return q->ValueAt(row, q->FindField(QString::fromLatin1(name))).toDouble();
    }
};

TEST_F(TenderVoucherTest, ANewTenderIsWrittenWithItsNumberAndItsLines)
{
    loginAdmin();
    double price = 0, net = 0;
    int temp = 0, rows = 0;
    OnModal<Tten_vou_frm> form([&](Tten_vou_frm *w) {
        EXPECT_EQ(w->Edit2->text(), QStringLiteral("AJ"));
        EXPECT_FALSE(w->b_print->isVisible());
        EXPECT_EQ(w->ce_cus_name->text(), QStringLiteral("Teszt Ajánlatkérő Kft."));
        OnModal<TTen_order_item_frm> item([&](TTen_order_item_frm *d) {
            d->ce_part->setFocus();
            qiro::test::typeText(d->ce_part, QStringLiteral("1K0615301AA"));
            QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            price = d->ne_price->Value();
            d->ne_q->setFocus();
            d->ne_q->selectAll();
            qiro::test::typeText(d->ne_q, QStringLiteral("3"));
            d->ne_disc->setFocus();
            d->ne_disc->selectAll();
            qiro::test::typeText(d->ne_disc, QStringLiteral("5"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        EXPECT_TRUE(item.answered());
        temp = w->TempHeadId();
        rows = w->Items()->RecordCount();
        net = w->ne_netto->Value();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    TTenderVoucherRequest request;
    request.customerId = kBuyer;
    request.prefix = QStringLiteral("AJ");
    ASSERT_TRUE(TPartsServices::OpenTenderVoucher(request)) << dialogs.messages().join(u'|').toStdString();
    ASSERT_GT(price, 0);
    EXPECT_GT(temp, 0);
    EXPECT_EQ(rows, 1);
    // The net value rounded to the home currency's decimals.
    const double scale = std::pow(10, Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal);
    EXPECT_DOUBLE_EQ(net, std::round(3 * price * 0.95 * scale) / scale);
    ASSERT_GT(request.tenderId, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select cus_id || ':' || ten_prefix from tender_head where ten_id = %1")
                              .arg(request.tenderId)),
              QStringLiteral("%1:AJ").arg(kBuyer));
    EXPECT_EQ(tenderLines(request.tenderId),
              QStringList{QStringLiteral("1:3:%1:5").arg(serverValue(
                  QStringLiteral("select price from tender_item where ten_id = %1").arg(request.tenderId)))});
    EXPECT_DOUBLE_EQ(serverValue(QStringLiteral("select price from tender_item where ten_id = %1")
                                     .arg(request.tenderId))
                         .toDouble(),
                     price);
    const QString number = serverValue(
        QStringLiteral("select prefix_str(ten_prefix, ten_year, ten_serial) from tender_head where ten_id = %1")
            .arg(request.tenderId));
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(number)) << dialogs.messages().join(u'|').toStdString();
    // The temporary voucher went with the write.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(temp)),
              QStringLiteral("0"));
}

TEST_F(TenderVoucherTest, ATenderSavedAsNewLeavesTheOriginalAsItWas)
{
    seedTender(9662);
    loginAdmin();
    QStringList storno;
    double before = 0, after = 0;
    OnModal<Tten_vou_frm> form([&](Tten_vou_frm *w) {
        EXPECT_EQ(w->ce_cus_name->text(), QStringLiteral("Teszt Ajánlatkérő Kft."));
        EXPECT_EQ(w->e_memo->text(), QStringLiteral("Teszt ajánlat"));
        EXPECT_TRUE(w->b_print->isVisibleTo(w));
        before = w->ne_netto->Value();
        w->DbGrid1->setFocus();
        w->DbGrid1->SetFocusedRowIndex(1);
        dialogs.answerNext(mrYes);
        QTest::keyClick(w->DbGrid1, Qt::Key_Delete);
        storno = column(w->Items(), "STRNO");
        after = w->ne_netto->Value();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
    });
    TTenderVoucherRequest request;
    request.tenderId = 9662;
    ASSERT_TRUE(TPartsServices::OpenTenderVoucher(request)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(before, 18000 + 10000);
    EXPECT_EQ(storno, (QStringList{QString(), QStringLiteral("Storno")}));
    EXPECT_DOUBLE_EQ(after, 18000);
    EXPECT_NE(request.tenderId, 9662);
    EXPECT_EQ(tenderLines(request.tenderId), QStringList{QStringLiteral("1:2:10000:10")});
    EXPECT_EQ(tenderLines(9662).size(), 2);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where original_id = 9662")),
              QStringLiteral("0"));
}

TEST_F(TenderVoucherTest, AViewedTenderIsReadOnlyAndLeavesNoCopy)
{
    seedTender(9663);
    loginAdmin();
    int copy = 0;
    OnModal<Tten_vou_frm> form([&](Tten_vou_frm *w) {
        copy = w->TempHeadId();
        EXPECT_EQ(w->Items()->RecordCount(), 2);
        for (QWidget *b : std::initializer_list<QWidget *>{w->b_new, w->b_delete, w->b_delete_all, w->b_Ok})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_TRUE(w->ce_cus_name->isReadOnly());
        // The lines open for viewing only.
        bool viewed = false;
        OnModal<TTen_order_item_frm> item([&](TTen_order_item_frm *d) {
            viewed = true;
            EXPECT_FALSE(d->bOk->isEnabled());
            EXPECT_FALSE(d->ne_q->isEnabled());
            d->reject();
        });
        QTest::mouseClick(w->b_modify, Qt::LeftButton);
        EXPECT_TRUE(viewed);
        const int asked = dialogs.messages().size();
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().size(), asked) << "no question on leaving a viewed tender";
    });
    TTenderVoucherRequest request;
    request.tenderId = 9663;
    request.editable = false;
    EXPECT_FALSE(TPartsServices::OpenTenderVoucher(request));
    EXPECT_GT(copy, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = %1").arg(copy)),
              QStringLiteral("0"));
    EXPECT_EQ(tenderLines(9663).size(), 2);
}

// A temporary voucher without buyer whose lines show each way a line is valued.
TEST_F(TenderVoucherTest, TheLinesAreValuedAsTheirDiscountKindSaysAndOkNeedsTheBuyer)
{
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, cre_date, prefix, site_id) values "
                             "(9664, 1, '2026-12-10 00:00:00', 'AJ', 1)"));
    serverSql(QStringLiteral(
        "insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, quantity, price, discount, "
        "tax_rate, dicount_to_price, deleted) values (96641, 9664, 6, 1, 1, 2, 1000, 10, 27, null, null), (96642, "
        "9664, 6, 2, 1, 2, 1000, 10, 27, 'y', null), (96643, 9664, 6, 3, 1, 0, 1000, 0, 27, null, null), (96644, "
        "9664, 6, 4, 1, 1, 5000, 0, 27, null, 'y')"));
    loginAdmin();
    struct Expected
    {
        const char *what;
        double value, tax, grossPrice;
        const char *storno;
    };
    const Expected expected[] = {{"discounted", 1800, 486, 1143, ""},
                                 {"discount built into the price", 2000, 540, 1270, ""},
                                 {"no quantity", 0, 0, 0, ""},
                                 {"taken out", 5000, 1350, 6350, "Storno"}};
    bool shown = false;
    OnModal<Tten_vou_frm> form([&](Tten_vou_frm *w) {
        shown = true;
        TZRpcClientDBQuery *q = w->Items();
        ASSERT_EQ(q->RecordCount(), 4);
        for (int row = 0; row < 4; ++row) {
            const Expected &e = expected[row];
            EXPECT_DOUBLE_EQ(cell(q, row, "VALUE"), e.value) << e.what;
            EXPECT_DOUBLE_EQ(cell(q, row, "TAX_VALUE"), e.tax) << e.what;
            EXPECT_DOUBLE_EQ(cell(q, row, "BRUTTO_PRICE"), e.grossPrice) << e.what;
            EXPECT_EQ(column(q, "STRNO").at(row), QString::fromLatin1(e.storno)) << e.what;
        }
        EXPECT_DOUBLE_EQ(w->ne_netto->Value(), 3800);
        EXPECT_DOUBLE_EQ(w->ne_afa->Value(), 1026);
        EXPECT_DOUBLE_EQ(w->ne_brutto->Value(), 4826);
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->b_Ok, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible());
        ASSERT_GT(dialogs.messages().size(), before);
        EXPECT_EQ(dialogs.messages().last(), GetLangText(1004409, QStringLiteral("A vevőt meg kell adni!")));
        // Dropped on leaving: the question answered "drop".
        OnModal<Tbigqfrm> drop([](Tbigqfrm *b) { QTest::mouseClick(b->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        EXPECT_TRUE(drop.answered());
    });
    TTenderVoucherRequest request;
    request.tempHeadId = 9664;
    EXPECT_FALSE(TPartsServices::OpenTenderVoucher(request));
    EXPECT_TRUE(shown);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = 9664")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from tender_head where cus_id is null")), QStringLiteral("0"));
}

TEST_F(TenderVoucherTest, TheItemDialogRefusesALineWithoutPartQuantityOrWithinTheDiscountLimit)
{
    serverSql(QStringLiteral("update usr_data set service_max_discount = 10 where user_id = 1"));
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, customer, prefix, site_id) values "
                             "(9665, 1, %1, 'AJ', 1)")
                  .arg(kBuyer));
    loginAdmin();
    struct Case
    {
        const char *what, *part, *quantity, *discount;
        int textId;
        const char *text;
    };
    const Case cases[] = {{"no part", "", "1", "", 1003456, "Cikk kötelező!"},
                          {"no quantity", "1K0615301AA", "0", "", 1003457, "Mennyiség kötelező!"},
                          {"discount above the user's limit", "1K0615301AA", "1", "15", 2000005,
                           "Az engedmény túllépi a megengedettet!"}};
    for (const Case &c : cases) {
        QString shownMessage;
        bool stayed = false;
        OnModal<TTen_order_item_frm> item([&](TTen_order_item_frm *d) {
            if (*c.part) {
                d->ce_part->setFocus();
                qiro::test::typeText(d->ce_part, QString::fromLatin1(c.part));
                QTest::mouseClick(d->ce_part->Button(), Qt::LeftButton);
            }
            d->ne_q->setFocus();
            d->ne_q->selectAll();
            qiro::test::typeText(d->ne_q, QString::fromLatin1(c.quantity));
            if (*c.discount) {
                d->ne_disc->setFocus();
                d->ne_disc->selectAll();
                qiro::test::typeText(d->ne_disc, QString::fromLatin1(c.discount));
            }
            const int before = dialogs.messages().size();
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            stayed = d->isVisible();
            if (dialogs.messages().size() > before)
                shownMessage = dialogs.messages().last();
            d->reject();
        });
        TTenderItemEdit request;
        request.tempHeadId = 9665;
        request.customerId = kBuyer;
        EXPECT_FALSE(TPartsServices::EditTenderItem(request)) << c.what;
        EXPECT_TRUE(stayed) << c.what;
        EXPECT_EQ(shownMessage, GetLangText(c.textId, QString::fromUtf8(c.text))) << c.what;
        EXPECT_EQ(request.lineId, 0) << c.what;
    }
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = 9665")),
              QStringLiteral("0"));
}

// The list by lines and by heads of the buyer's tenders, one number typed, an unknown
// prefix refused, and the chooser handing back the picked line.
TEST_F(TenderVoucherTest, TheTenderListFindsTheBuyersTendersAndHandsBackAChosenLine)
{
    seedTender(9671);
    seedTender(9673);
    loginAdmin();
    {
        Ttender_frm w;
        w.SetCustomer(kBuyer, QStringLiteral("Teszt Ajánlatkérő Kft."));
        struct Case
        {
            const char *what;
            bool byItems;
            const char *number;
            int rows;
        };
        const QString second = serverValue(QStringLiteral("select prefix_str('AJ', 2026, 9673) from dual"));
        const Case cases[] = {{"lines", true, "", 4}, {"heads", false, "", 2}, {"one number", false, "second", 1}};
        for (const Case &c : cases) {
            w.chk_by_items->setChecked(c.byItems);
            w.e_from->clear();
            if (*c.number) {
                w.e_from->setFocus();
                qiro::test::typeText(w.e_from, second);
                EXPECT_EQ(w.e_to->text(), second) << c.what;
            }
            EXPECT_TRUE(w.b_search->isEnabled()) << c.what;
            QTest::mouseClick(w.b_search, Qt::LeftButton);
            ASSERT_TRUE(w.List()->Active()) << c.what;
            EXPECT_EQ(w.List()->RecordCount(), c.rows) << c.what;
            EXPECT_TRUE(w.b_view->isEnabled()) << c.what;
            EXPECT_TRUE(w.b_save_new->isEnabled()) << c.what;
        }
        EXPECT_EQ(column(w.List(), "TEN_ID"), QStringList{QStringLiteral("9673")});
        // An unknown prefix searches nothing.
        w.e_from->setFocus();
        w.e_from->selectAll();
        qiro::test::typeText(w.e_from, QStringLiteral("QQX/2026/1"));
        const int before = dialogs.messages().size();
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        EXPECT_FALSE(w.List()->Active());
        EXPECT_GT(dialogs.messages().size(), before);
    }
    int offered = 0, picked = 0;
    OnModal<Ttender_frm> chooser([&](Ttender_frm *w) {
        EXPECT_TRUE(w->b_ok->isVisible());
        EXPECT_FALSE(w->b_new->isVisible());
        offered = w->List()->Active() ? w->List()->RecordCount() : -1;
        w->tv->SetFocusedRowIndex(1);
        picked = w->List()->ValueAt(w->tv->RowPosition(1), w->List()->FindField(QStringLiteral("TENITEM_ID"))).toInt();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    TTenderItemsChoice choice;
    choice.customerId = kBuyer;
    choice.customerText = QStringLiteral("Teszt Ajánlatkérő Kft.");
    ASSERT_TRUE(TPartsServices::ChooseTenderItems(choice)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(offered, 4);
    ASSERT_EQ(choice.chosen.size(), 1);
    EXPECT_GT(picked, 0);
    EXPECT_EQ(choice.chosen.first(), picked);
    EXPECT_TRUE(QList<int>({9671, 9672, 9673, 9674}).contains(picked));
}

} // namespace
