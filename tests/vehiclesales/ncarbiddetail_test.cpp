// The vehicle quotation window against the reference server: a new quotation on a copy of a
// deal card opened in edit mode with the opener's customer, its header refused without an
// expiry and then numbered, a draft removed at close unless kept, and a quotation opened
// read-only by its id, an expired open one turning "not realised".

#include "../vehicles/vhcsalesfixture.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "vehiclesales/negotiation/vhcnegotiationmodule.h"
#include "vehiclesales/negotiation/vhcnegrows.h"
#include "vehiclesales/quotation/ncarbiddetail.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

using choosertest::OnModal;

class NcarBidDetailTest : public vhcsalestest::VhcSalesSuite
{
protected:
    static void seedCard(int id)
    {
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (%1, 'Ajánlatkérő %1')").arg(id));
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status, list_price_full_ne, "
                                 "list_price_full_br) values (%1, %1, 'UJ-%1', 'new', 1, 1, 0, 1000000, 1270000)")
                      .arg(id));
        serverSql(QStringLiteral("insert into ncar_options_price (options_price_id, basic_data_id, options_type, "
                                 "options_name) values (%1, %1, 'E', 'Vonóhorog %1')")
                      .arg(id));
    }
    // A quotation's draft on a copy of the card, as the negotiation makes it.
    QString copyOf(int card)
    {
        EXPECT_TRUE(EnsureDmVhcNegotiation());
        return TframeVhcNegotiationVehicle::CopyBasicDataForBid(QString::number(card));
    }
    bool open(TNcarBidDetail &request, const std::function<void(TfrmNcarBidDetail *)> &action)
    {
        bool answered = false;
        OnModal<TfrmNcarBidDetail> onWindow([&](TfrmNcarBidDetail *w) {
            answered = true;
            action(w);
            if (w->isVisible())
                w->reject();
        });
        const bool opened = OpenNcarBidDetail(request);
        EXPECT_TRUE(onWindow.answered());
        return opened && answered;
    }
};

TEST_F(NcarBidDetailTest, ANewQuotationOnACardCopyIsRefusedWithoutExpiryThenNumberedForTheOpenersCustomer)
{
    seedCard(18461);
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18462, 'Másik Vevő 18462')"));
    login();
    const QString draft = copyOf(18461);
    ASSERT_FALSE(draft.isEmpty());
    TNcarBidDetail request;
    request.bidType = 2;
    request.origBasicDataId = QStringLiteral("18461");
    request.basicDataId = draft;
    request.editMode = true;
    request.customerId = 18461;
    request.keepDraft = true;
    QString refusal, numbered;
    bool readOnlyAfterSave = false;
    ASSERT_TRUE(open(request, [&](TfrmNcarBidDetail *w) {
        EXPECT_TRUE(w->ceBidNum->text().isEmpty());
        EXPECT_EQ(w->ebOwnOrderNumber->text(), QStringLiteral("UJ-18461"));
        EXPECT_EQ(w->ceCustomer->text(), QStringLiteral("Ajánlatkérő 18461"));
        EXPECT_EQ(w->ceLIST_PRICE_FULL_NE->Value(), 1000000.0);
        EXPECT_EQ(w->ceLIST_PRICE_FULL_BR->Value(), 1270000.0);
        EXPECT_EQ(w->qryExtras->RecordCount(), 1);
        EXPECT_TRUE(w->pcMain->isTabVisible(w->pcMain->indexOf(w->ts_extras)));
        EXPECT_TRUE(w->btnCancellation->isVisibleTo(w));
        EXPECT_EQ(w->dblcmbBID_STATUS->KeyValue().toInt(), 1);
        EXPECT_TRUE(w->btnOK->isEnabled());
        // Without an expiry nothing is written.
        w->deBID_EXPIRY->SetDate(NoDate);
        w->btnOKClick();
        refusal = dialogs.messages().isEmpty() ? QString() : dialogs.messages().last();
        EXPECT_TRUE(w->ceBidNum->text().isEmpty());
        w->deBID_EXPIRY->SetDate(qiro::ToDateTime(QDate(2027, 6, 30)));
        w->ceLIST_PRICE_FULL_NE->SetValue(990000);
        // Another customer typed and chosen (the only one of that name).
        w->ceCustomer->setText(QStringLiteral("Másik Vevő 18462"));
        EXPECT_EQ(w->ceCustomer->CustomValue().toInt(), 0);
        w->ceCustomerButtonClick();
        EXPECT_EQ(w->ceCustomer->CustomValue().toInt(), 18462);
        // The memo keeps at most 2000 characters.
        w->mMemo->setPlainText(QStringLiteral("Téligumi ") + QString(2100, u'x'));
        EXPECT_EQ(w->mMemo->toPlainText().size(), 2000);
        w->btnOKClick();
        numbered = w->ceBidNum->text();
        readOnlyAfterSave = !w->btnOK->isEnabled() && !w->ceCustomer->isEnabled();
    }));
    EXPECT_EQ(refusal, QStringLiteral("Érvényesség kötelező!"));
    EXPECT_TRUE(numbered.startsWith(QStringLiteral("AJ-"))) << numbered.toStdString();
    EXPECT_TRUE(readOnlyAfterSave);
    EXPECT_EQ(request.bidNumber, numbered);
    EXPECT_EQ(serverValue(QStringLiteral("select b.bid_number || ':' || b.cus_id || ':' || substr(b.bid_expiry, 1, 10) "
                                         "|| ':' || o.customer_id || ':' || o.list_price_full_ne || ':' || "
                                         "length(o.megjegyzes) || ':' || substr(o.megjegyzes, 1, 8) from ncar_bid b join "
                                         "vehicle_order o on o.basic_data_id = b.ncar_basic_datas_id where "
                                         "b.ncar_basic_datas_id = %1")
                              .arg(draft)),
              numbered + QStringLiteral(":18462:2027-06-30:18462:990000:2000:Téligumi"));
    // The card itself is untouched.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(customer_id, 0) || ':' || list_price_full_ne from vehicle_order "
                                         "where basic_data_id = 18461")),
              QStringLiteral("0:1000000"));
}

TEST_F(NcarBidDetailTest, ADraftNeverNumberedGoesAtCloseUnlessItsOpenerKeepsIt)
{
    seedCard(18471);
    login();
    for (const bool keep : {false, true}) {
        const QString draft = copyOf(18471);
        ASSERT_FALSE(draft.isEmpty());
        TNcarBidDetail request;
        request.bidType = 2;
        request.basicDataId = draft;
        request.editMode = true;
        request.keepDraft = keep;
        ASSERT_TRUE(open(request, [](TfrmNcarBidDetail *w) { w->reject(); }));
        EXPECT_TRUE(request.bidNumber.isEmpty());
        EXPECT_EQ(serverValue(QStringLiteral("select (select count(*) from vehicle_order where basic_data_id = %1) || "
                                             "':' || (select count(*) from ncar_bid where ncar_basic_datas_id = %1) "
                                             "|| ':' || (select count(*) from ncar_options_price where basic_data_id "
                                             "= %1)")
                                  .arg(draft)),
                  keep ? QStringLiteral("1:1:1") : QStringLiteral("0:0:0"))
            << keep;
    }
}

TEST_F(NcarBidDetailTest, AQuotationOpensReadOnlyByItsIdAndAnExpiredOpenOneTurnsNotRealised)
{
    seedCard(18481);
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, "
                             "site_id, bid, customer_id) values (18482, 18482, 'new', 1, 1, 1, 18481), (18483, 18483, "
                             "'used', 1, 1, 1, 18481)"));
    serverSql(QStringLiteral("insert into ncar_bid (bid_id, bid_number, own_order_number, cus_id, bid_status, "
                             "ncar_basic_datas_id, bid_expiry) values (18482, 'AJ-18482', 'UJ-18481', 18481, 1, 18482, "
                             "'2020-01-31 00:00:00'), (18483, 'AJ-18483', '  ', 18481, 1, 18483, '2099-01-31 "
                             "00:00:00')"));
    login();
    RegisterVehicleNegotiationModule();
    struct TSeen
    {
        QString number;
        bool editable = true, extras = true;
        int status = 0;
        QString statusName;
    };
    const auto show = [&](const QString &id) {
        TSeen seen;
        OnModal<TfrmNcarBidDetail> onWindow([&](TfrmNcarBidDetail *w) {
            seen.number = w->ceBidNum->text();
            seen.editable = w->btnOK->isEnabled() || w->deBID_EXPIRY->isEnabled();
            seen.extras = w->pcMain->isTabVisible(w->pcMain->indexOf(w->ts_extras));
            seen.status = w->dblcmbBID_STATUS->KeyValue().toInt();
            seen.statusName = w->dblcmbBID_STATUS->Text();
            w->reject();
        });
        // Other areas open it by the opener's name.
        TModuleOpeners::Call(nullptr, QStringLiteral("ShowNcarBidById"), {id}, QStringLiteral("vehicles"));
        EXPECT_TRUE(onWindow.answered()) << id.toStdString();
        return seen;
    };
    // Expired: it asks whether to make a new one; No keeps it as it is.
    dialogs.answerNext(mrNo);
    const TSeen expired = show(QStringLiteral("18482"));
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Lejárt az árajánlat érvényessége.\nKíván új árajánlatot készíteni?")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(expired.number, QStringLiteral("AJ-18482"));
    EXPECT_FALSE(expired.editable);
    EXPECT_TRUE(expired.extras);
    EXPECT_EQ(expired.status, 2);
    // The status by its name in the user's language.
    const auto statusName = [this](int status) {
        return serverValue(QStringLiteral("select description from params_name where table_id = 'VHC_BID_STATUS' and "
                                          "lang_id = %1 and record_id = %2")
                               .arg(dm->GetDefLangIndex() + 1)
                               .arg(status));
    };
    ASSERT_FALSE(statusName(2).isEmpty());
    EXPECT_EQ(expired.statusName, statusName(2));
    EXPECT_EQ(serverValue(QStringLiteral("select bid_status from ncar_bid where bid_id = 18482")), QStringLiteral("2"));
    // A used vehicle's quotation shows no extras; one still valid keeps its status.
    // The page arrows wrap round and skip the used vehicle's hidden extras page.
    QStringList forward, backward;
    {
        OnModal<TfrmNcarBidDetail> pages([&](TfrmNcarBidDetail *w) {
            for (int i = 0; i < 4; ++i) {
                QTest::mouseClick(w->imgSalesNext, Qt::LeftButton);
                forward << w->pcMain->currentWidget()->objectName();
            }
            for (int i = 0; i < 2; ++i) {
                QTest::mouseClick(w->imgSalesPrev, Qt::LeftButton);
                backward << w->pcMain->currentWidget()->objectName();
            }
            w->reject();
        });
        TVehicleSalesServices::ShowNcarBidById(nullptr, QStringLiteral("18483"));
        EXPECT_TRUE(pages.answered());
    }
    EXPECT_EQ(forward, (QStringList{"ts_accessories", "ts_memo", "ts_main", "ts_accessories"}));
    EXPECT_EQ(backward, (QStringList{"ts_main", "ts_memo"}));
    const TSeen used = show(QStringLiteral("18483"));
    EXPECT_FALSE(used.extras);
    EXPECT_EQ(used.status, 1);
    EXPECT_EQ(used.statusName, statusName(1));
    EXPECT_EQ(serverValue(QStringLiteral("select bid_status from ncar_bid where bid_id = 18483")), QStringLiteral("1"));
    // Read-only windows remove nothing at close.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vehicle_order where basic_data_id in (18482, 18483)")),
              QStringLiteral("2"));
}

} // namespace

namespace {

// A read-only quotation copied as a new draft to edit, and an open one withdrawn with a
// reason.
TEST_F(NcarBidDetailTest, AQuotationIsCopiedAsANewDraftAndAnOpenOneWithdrawnWithItsReason)
{
    seedCard(18501);
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, "
                             "site_id, bid, customer_id, list_price_full_ne) values (18502, 18502, 'new', 1, 1, 1, "
                             "18501, 555000)"));
    serverSql(QStringLiteral("insert into ncar_bid (bid_id, bid_number, cus_id, bid_status, ncar_basic_datas_id, "
                             "bid_expiry) values (18502, 'AJ-18502', 18501, 1, 18502, '2099-01-31 00:00:00')"));
    login();
    TNcarBidDetail request;
    request.basicDataId = QStringLiteral("18502");
    request.origBidId = QStringLiteral("18502");
    request.bidType = 1;
    QString copied;
    bool editable = false;
    int copiedStatus = 0;
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("NCAR_FUNC_VIEW,"));
    ASSERT_TRUE(open(request, [&](TfrmNcarBidDetail *w) {
        EXPECT_FALSE(w->btnOK->isEnabled());
        // Without the right to make quotations nothing is copied.
        const int before = dialogs.messages().size();
        w->btn_edit_as_newClick();
        EXPECT_EQ(w->FBasicDataId, QStringLiteral("18502"));
        EXPECT_EQ(dialogs.messages().size(), before + 1);
        SetUserRights(QStringLiteral("NCAR_FUNC_VIEW,NCAR_FUNC_BID_CREATE,"));
        w->btn_edit_as_newClick();
        copied = w->FBasicDataId;
        editable = w->btnOK->isEnabled() && w->ceCustomer->isEnabled();
        copiedStatus = w->dblcmbBID_STATUS->KeyValue().toInt();
        EXPECT_TRUE(w->ceBidNum->text().isEmpty());
        EXPECT_EQ(w->ceLIST_PRICE_FULL_NE->Value(), 555000.0);
    }));
    EXPECT_NE(copied, QStringLiteral("18502"));
    EXPECT_TRUE(editable);
    EXPECT_EQ(copiedStatus, 1);
    // Closed without saving, the copy goes; the quotation copied stays as it was.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vehicle_order where basic_data_id = %1").arg(copied)),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select bid_number || ':' || bid_status from ncar_bid where bid_id = 18502")),
              QStringLiteral("AJ-18502:1"));

    TSlotOverride reason(TVehicleSalesServices::ShowVhcCancellationSlot(), [](TVhcCancellation &r) {
        EXPECT_FALSE(r.contractMode);
        EXPECT_EQ(r.reasonId, 0);
        r.reasonId = 4;
        r.reasonText = QStringLiteral("Másik márka");
        return true;
    });
    bool withdrawnEnabled = true;
    int withdrawnStatus = 0;
    ASSERT_TRUE(open(request, [&](TfrmNcarBidDetail *w) {
        ASSERT_TRUE(w->btnCancellation->isEnabled());
        w->btnCancellationClick();
        withdrawnStatus = w->dblcmbBID_STATUS->KeyValue().toInt();
        withdrawnEnabled = w->btnCancellation->isEnabled();
    }));
    EXPECT_EQ(withdrawnStatus, 2);
    EXPECT_FALSE(withdrawnEnabled);
    EXPECT_EQ(serverValue(QStringLiteral("select b.bid_status || ':' || o.vhc_cancellation_reason_id from ncar_bid b join "
                                         "vehicle_order o on o.basic_data_id = b.ncar_basic_datas_id where b.bid_id = "
                                         "18502")),
              QStringLiteral("2:4"));
}

} // namespace

namespace {

// A quotation on a card sold meanwhile: it says so, and neither sells nor copies.
TEST_F(NcarBidDetailTest, AQuotationOnACardNoLongerFreeCanBeNeitherSoldNorCopied)
{
    seedCard(18521);
    login();
    const QString draft = copyOf(18521);
    ASSERT_FALSE(draft.isEmpty());
    serverSql(QStringLiteral("update vehicle_order set customer_status = 3 where basic_data_id = 18521"));
    TNcarBidDetail request;
    request.bidType = 2;
    request.origBasicDataId = QStringLiteral("18521");
    request.basicDataId = draft;
    // Opened to look at, as the negotiation's list opens it.
    request.editMode = false;
    bool sale = true, copy = true;
    ASSERT_TRUE(open(request, [&](TfrmNcarBidDetail *w) {
        sale = w->btnContract->isEnabled();
        copy = w->btn_edit_as_new->isEnabled();
    }));
    EXPECT_FALSE(sale);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral(
        "A jármű karton már nem szabad státuszú.\nKérem törölje az árajánlatot vagy a gépkocsit szabadítsa fel!")))
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace
