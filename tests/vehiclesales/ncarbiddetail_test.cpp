// The vehicle quotation window against the reference server: a new quotation on a copy of a
// deal card opened in edit mode with the opener's customer, its header refused without an
// expiry and then numbered, a draft removed at close unless kept, and a quotation opened
// read-only by its id, an expired open one turning "not realised".

#include "../vehicles/vhcsalesfixture.h"
#include "../base/testlanguagesource.h"

#include "base/formatsettings.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zdbgrid.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "partners/customerform.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/discounts/vhcdiscountframe.h"
#include "vehiclesales/marketing/chooseaction.h"
#include "vehiclesales/marketing/marketingactions.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "vehiclesales/negotiation/vhcnegotiationmodule.h"
#include "vehiclesales/records/vhcrecordsmodule.h"
#include "vehiclesales/records/vhccompensation.h"
#include "vehiclesales/negotiation/vhcnegrows.h"
#include "vehiclesales/quotation/ncarbiddetail.h"
#include "vehiclesales/quotation/ncarprintchoosers.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/intake/ncarcolor.h"
#include "widgets/widgettestsupport.h"

#include <QButtonGroup>
#include <QFont>
#include <QRegularExpression>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDate>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSize>
#include <QTabWidget>
#include <QMap>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

using choosertest::OnModal;

// Whether the user can edit the control: enabled and not soft-disabled.
bool editableControl(const QWidget *w)
{
    // A control without the property gives an invalid variant, which reads as false, so it counts
    // as editable whenever it is enabled. Tests that ask for a locked field therefore accept
    // either way of locking.
    return w->isEnabled() && !w->property("SoftDisabled").toBool();
}

// The fixture offers the three steps most cases share: a free stock card on the server, a
// quotation draft copied from it, and the modal window opened on a request with an action run
// inside it.
class NcarBidDetailTest : public vhcsalestest::VhcSalesSuite
{
protected:
    static void seedCard(int id)
    {
        // The one id serves as the key of the customer, the order and its extra, so a test needs
        // to remember a single number. The list prices of 1000000 net and 1270000 gross are the
        // ones checked on the copy later. The card has status 0 and no customer.
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (%1, 'Ajánlatkérő %1')").arg(id));
        serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, own_order_number, "
                                 "new_used_flag, brand_id, site_id, customer_status, list_price_base_ne, "
                                 "list_price_base_br, list_price_full_ne, list_price_full_br) values (%1, %1, "
                                 "'UJ-%1', 'new', 1, 1, 0, 1000000, 1270000, 1000000, 1270000)")
                      .arg(id));
        serverSql(QStringLiteral("insert into ncar_options_price (options_price_id, basic_data_id, options_type, "
                                 "options_name) values (%1, %1, 'E', 'Vonóhorog %1')")
                      .arg(id));
    }
    // A quotation's draft on a copy of the card, as the negotiation makes it.
    QString copyOf(int card)
    {
        // The data module has to be there before the copy is made. The id of the draft comes back
        // as text, and the tests stop if it is empty, since the window would then have nothing to
        // open.
        EXPECT_TRUE(EnsureDmVhcNegotiation());
        return TframeVhcNegotiationVehicle::CopyBasicDataForBid(QString::number(card));
    }
    // The request is passed by reference because the window writes back into it: the numbering
    // case reads the new number from it after the close. The result is true if the opener reported
    // success and the action really ran.
    bool open(TNcarBidDetail &request, const std::function<void(TfrmNcarBidDetail *)> &action)
    {
        bool answered = false;
        OnModal<TfrmNcarBidDetail> onWindow([&](TfrmNcarBidDetail *w) {
            answered = true;
            action(w);
            // A save or a sale may leave the window open or close it. Rejecting it if it is still
            // visible lets the blocking opener return in both cases.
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
    // The draft is kept at close so that its rows can still be read from the server afterwards.
    request.keepDraft = true;
    QStringList refusals;
    QString numbered;
    bool readOnlyAfterSave = false;
    ASSERT_TRUE(open(request, [&](TfrmNcarBidDetail *w) {
        EXPECT_TRUE(w->ceBidNum->text().isEmpty());
        // The order number shown is the stock card's, although the window works on the draft's own
        // id.
        EXPECT_EQ(w->ebOwnOrderNumber->text(), QStringLiteral("UJ-18461"));
        EXPECT_EQ(w->ceCustomer->text(), QStringLiteral("Ajánlatkérő 18461"));
        EXPECT_EQ(w->ceLIST_PRICE_FULL_NE->Value(), 1000000.0);
        EXPECT_EQ(w->ceLIST_PRICE_FULL_BR->Value(), 1270000.0);
        EXPECT_EQ(w->qryExtras->RecordCount(), 1);
        EXPECT_TRUE(w->pcMain->isTabVisible(w->pcMain->indexOf(w->ts_extras)));
        EXPECT_TRUE(w->btnCancellation->isVisibleTo(w));
        EXPECT_EQ(w->dblcmbBID_STATUS->KeyValue().toInt(), 1);
        EXPECT_TRUE(w->btnOK->isEnabled());
        // Without a customer, or without an expiry, nothing is written; the field is named as
        // its label shows it.
        const QVariant customer = w->ceCustomer->CustomValue();
        // Just the key is cleared here, the name stays in the field. The refusal therefore depends
        // on the chosen partner and not on the visible text.
        w->ceCustomer->SetCustomValue(0);
        w->btnOKClick();
        refusals << (dialogs.messages().isEmpty() ? QString() : dialogs.messages().last());
        w->ceCustomer->SetCustomValue(customer);
        w->deBID_EXPIRY->SetDate(NoDate);
        w->btnOKClick();
        refusals << (dialogs.messages().isEmpty() ? QString() : dialogs.messages().last());
        // Two refused saves have left the quotation without a number, so the number asserted later
        // comes from the one save that went through.
        EXPECT_TRUE(w->ceBidNum->text().isEmpty());
        w->deBID_EXPIRY->SetDate(qiro::ToDateTime(QDate(2027, 6, 30)));
        // Another customer typed and chosen (the only one of that name).
        w->ceCustomer->setText(QStringLiteral("Másik Vevő 18462"));
        // Typing a name drops the key at once. The field has no partner until the button looks the
        // name up, and the single match then fills the key without a chooser window.
        EXPECT_EQ(w->ceCustomer->CustomValue().toInt(), 0);
        w->ceCustomerButtonClick();
        EXPECT_EQ(w->ceCustomer->CustomValue().toInt(), 18462);
        // The memo keeps at most 2000 characters.
        w->mMemo->setPlainText(QStringLiteral("Téligumi ") + QString(2100, u'x'));
        EXPECT_EQ(w->mMemo->toPlainText().size(), 2000);
        w->btnOKClick();
        numbered = w->ceBidNum->text();
        readOnlyAfterSave = !w->btnOK->isEnabled() && !editableControl(w->ceCustomer);
    }));
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("Vevő kötelező!"), QStringLiteral("Napló érvényesség kötelező!")}));
    EXPECT_TRUE(numbered.startsWith(QStringLiteral("AJ-"))) << numbered.toStdString();
    EXPECT_TRUE(readOnlyAfterSave);
    EXPECT_EQ(request.bidNumber, numbered);
    // One row of text checks both tables at once. The quotation and its vehicle order must both
    // carry the customer chosen in the window, 18462, and not the opener's 18461, and the expiry
    // and the shortened memo must have been stored.
    EXPECT_EQ(serverValue(QStringLiteral("select b.bid_number || ':' || b.cus_id || ':' || substr(b.bid_expiry, 1, 10) "
                                         "|| ':' || o.customer_id || ':' || o.list_price_full_ne || ':' || "
                                         "length(o.megjegyzes) || ':' || substr(o.megjegyzes, 1, 8) from ncar_bid b join "
                                         "vehicle_order o on o.basic_data_id = b.ncar_basic_datas_id where "
                                         "b.ncar_basic_datas_id = %1")
                              .arg(draft)),
              numbered + QStringLiteral(":18462:2027-06-30:18462:1000000:2000:Téligumi"));
    // The card itself is untouched.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(customer_id, 0) || ':' || list_price_full_ne from vehicle_order "
                                         "where basic_data_id = 18461")),
              QStringLiteral("0:1000000"));
}

TEST_F(NcarBidDetailTest, ADraftNeverNumberedGoesAtCloseUnlessItsOpenerKeepsIt)
{
    seedCard(18471);
    login();
    // The same steps run twice and differ in the keep flag alone, each time on a fresh draft of
    // the same card.
    for (const bool keep : {false, true}) {
        const QString draft = copyOf(18471);
        ASSERT_FALSE(draft.isEmpty());
        TNcarBidDetail request;
        request.bidType = 2;
        request.basicDataId = draft;
        request.editMode = true;
        request.keepDraft = keep;
        // Both link rows are written from outside while the window is open, with the draft's id.
        // They stand for rows that exist before any save and have to go together with a dropped
        // draft.
        ASSERT_TRUE(open(request, [&](TfrmNcarBidDetail *w) {
            // Media links are written at once, while the draft is open.
            serverSql(QStringLiteral("insert into media_advertising_link (media_id, action_source_id, "
                                     "ncar_basic_data_id) values (1, 1, '%1')")
                          .arg(draft));
            serverSql(QStringLiteral("insert into media_cust_recomm_link (cus_id, ncar_basic_data_id) values (18471, "
                                     "'%1')")
                          .arg(draft));
            w->reject();
        }));
        EXPECT_TRUE(request.bidNumber.isEmpty());
        // The five counts cover the order, the quotation, its options and the two kinds of media
        // link. Dropping the draft must empty all five, since a row left in one of them would
        // point at an order that is gone.
        EXPECT_EQ(serverValue(QStringLiteral("select (select count(*) from vehicle_order where basic_data_id = %1) || "
                                             "':' || (select count(*) from ncar_bid where ncar_basic_datas_id = %1) "
                                             "|| ':' || (select count(*) from ncar_options_price where basic_data_id "
                                             "= %1) || ':' || (select count(*) from media_advertising_link where "
                                             "ncar_basic_data_id = '%1') || ':' || (select count(*) from "
                                             "media_cust_recomm_link where ncar_basic_data_id = '%1')")
                                  .arg(draft)),
                  keep ? QStringLiteral("1:1:1:1:1") : QStringLiteral("0:0:0:0:0"))
            << keep;
    }
}

TEST_F(NcarBidDetailTest, AQuotationOpensReadOnlyByItsIdAndAnExpiredOpenOneTurnsNotRealised)
{
    seedCard(18481);
    // The two quotations differ in what the test needs: 18482 is a new vehicle with an expiry in
    // 2020, 18483 a used one valid until 2099. Both start with status 1.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, "
                             "site_id, bid, customer_id) values (18482, 18482, 'new', 1, 1, 1, 18481), (18483, 18483, "
                             "'used', 1, 1, 1, 18481)"));
    serverSql(QStringLiteral("insert into ncar_bid (bid_id, bid_number, own_order_number, cus_id, bid_status, "
                             "ncar_basic_datas_id, bid_expiry) values (18482, 'AJ-18482', 'UJ-18481', 18481, 1, 18482, "
                             "'2020-01-31 00:00:00'), (18483, 'AJ-18483', '  ', 18481, 1, 18483, '2099-01-31 "
                             "00:00:00')"));
    // The page arrows are counted without the claims and costs pages.
    const qiro::test::FlagSetting noClaims(s_server->port(), QStringLiteral("vhc_claim_enabled"), false);
    const qiro::test::FlagSetting noCosts(s_server->port(), QStringLiteral("vhc_cost_enabled"), false);
    const qiro::test::FlagSetting noTestDrives(s_server->port(), QStringLiteral("vhc_test_drive_enabled"), false);
    const qiro::test::FlagSetting noTradeIns(s_server->port(), QStringLiteral("vhc_compensation_enabled"), false);
    // English as the default print language, for this case only: the status is named in the
    // user's language all the same.
    serverSql(QStringLiteral("update system_params set num_value = 2 where code = 'def_lang'"));
    const auto hungarianAgain = qScopeGuard(
        [] { serverSql(QStringLiteral("update system_params set num_value = 1 where code = 'def_lang'")); });
    login();
    RegisterVehicleNegotiationModule();
    struct TSeen
    {
        QString number;
        bool editable = true, extras = true;
        int status = 0;
        QString statusName;
    };
    // The helper opens a quotation by its id through the registered name and copies what it shows.
    // The values are taken while the window exists, because it is gone when the call returns.
    const auto show = [&](const QString &id) {
        TSeen seen;
        OnModal<TfrmNcarBidDetail> onWindow([&](TfrmNcarBidDetail *w) {
            seen.number = w->ceBidNum->text();
            // Either an active OK button or an open expiry field would set this, so the false
            // expected later needs both to be locked.
            seen.editable = w->btnOK->isEnabled() || editableControl(w->deBID_EXPIRY);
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
    // The status by its name in the user's language (Hungarian), not in the default print
    // language of the system parameters (English here).
    ASSERT_EQ(dm->GetDefLangIndex() + 1, 2);
    const auto statusName = [](int status) {
        return QString::fromUtf8(status == 1 ? "Nyitott" : status == 2 ? "Nem realizálódott" : "Realizálódott");
    };
    EXPECT_EQ(expired.statusName, statusName(2));
    // The new status is on the server as well, so opening an expired quotation writes it even
    // though the window is read-only.
    EXPECT_EQ(serverValue(QStringLiteral("select bid_status from ncar_bid where bid_id = 18482")), QStringLiteral("2"));
    // A used vehicle's quotation shows no extras; one still valid keeps its status.
    // The page arrows wrap round and skip the used vehicle's hidden extras page.
    QStringList forward, backward;
    {
        OnModal<TfrmNcarBidDetail> pages([&](TfrmNcarBidDetail *w) {
            // There are nine visible pages and ten clicks. The first click already wraps from the
            // last page to the first, and the tenth arrives at the memo a second time after a full
            // round.
            for (int i = 0; i < 10; ++i) {
                QTest::mouseClick(w->imgSalesNext, Qt::LeftButton);
                forward << w->pcMain->currentWidget()->objectName();
            }
            // Going back from the memo wraps to the last page and then steps to the accessories,
            // so both directions treat the row of pages as a ring.
            for (int i = 0; i < 2; ++i) {
                QTest::mouseClick(w->imgSalesPrev, Qt::LeftButton);
                backward << w->pcMain->currentWidget()->objectName();
            }
            w->reject();
        });
        TVehicleSalesServices::ShowNcarBidById(nullptr, QStringLiteral("18483"));
        EXPECT_TRUE(pages.answered());
    }
    // The window opens on "Pénzügy".
    EXPECT_EQ(forward, (QStringList{"ts_memo", "ts_accounting", "ts_media", "ts_discount", "ts_financing",
                                    "ts_insurance", "ts_series", "ts_accessories", "ts_financial", "ts_memo"}));
    EXPECT_EQ(backward, (QStringList{"ts_financial", "ts_accessories"}));
    const TSeen used = show(QStringLiteral("18483"));
    EXPECT_FALSE(used.extras);
    EXPECT_EQ(used.status, 1);
    EXPECT_EQ(used.statusName, statusName(1));
    // The valid quotation has been opened twice by now and still has its status, so merely loading
    // one does not write to it.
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
    // The list price of 555000 is an unusual figure, so finding it in the copied window shows that
    // the prices came over with the copy.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, "
                             "site_id, bid, customer_id, list_price_base_ne, list_price_full_ne) values (18502, "
                             "18502, 'new', 1, 1, 1, 18501, 555000, 555000)"));
    serverSql(QStringLiteral("insert into ncar_bid (bid_id, bid_number, cus_id, bid_status, ncar_basic_datas_id, "
                             "bid_expiry) values (18502, 'AJ-18502', 18501, 1, 18502, '2099-01-31 00:00:00')"));
    login();
    // No edit mode is asked for, so the window opens to look at. The same request is used again
    // for the withdrawal further down.
    TNcarBidDetail request;
    request.basicDataId = QStringLiteral("18502");
    request.origBidId = QStringLiteral("18502");
    request.bidType = 1;
    QString copied;
    bool editable = false;
    int copiedStatus = 0;
    // Superuser status has to go first, otherwise the reduced list of rights would not be what
    // decides.
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("NCAR_FUNC_VIEW,"));
    ASSERT_TRUE(open(request, [&](TfrmNcarBidDetail *w) {
        EXPECT_FALSE(w->btnOK->isEnabled());
        // Without the right to make quotations nothing is copied.
        const int before = dialogs.messages().size();
        w->btn_edit_as_newClick();
        // The window still holds the original id after the refusal. A successful copy replaces it,
        // so this field tells on which quotation the window is working.
        EXPECT_EQ(w->FBasicDataId, QStringLiteral("18502"));
        EXPECT_EQ(dialogs.messages().size(), before + 1);
        SetUserRights(QStringLiteral("NCAR_FUNC_VIEW,NCAR_FUNC_BID_CREATE,"));
        w->btn_edit_as_newClick();
        copied = w->FBasicDataId;
        editable = w->btnOK->isEnabled() && editableControl(w->ceCustomer);
        copiedStatus = w->dblcmbBID_STATUS->KeyValue().toInt();
        EXPECT_TRUE(w->ceBidNum->text().isEmpty());
        EXPECT_EQ(w->ceLIST_PRICE_FULL_NE->Value(), 555000.0);
    }));
    // The copy has an id of its own, and the checks below ask the server for each of the two
    // quotations separately.
    EXPECT_NE(copied, QStringLiteral("18502"));
    EXPECT_TRUE(editable);
    EXPECT_EQ(copiedStatus, 1);
    // Closed without saving, the copy goes; the quotation copied stays as it was.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vehicle_order where basic_data_id = %1").arg(copied)),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select bid_number || ':' || bid_status from ncar_bid where bid_id = 18502")),
              QStringLiteral("AJ-18502:1"));

    // The reason dialog is replaced by a function that first checks what it is offered, no reason
    // yet and no contract, and then answers with reason 4. Returning true stands for the user's
    // OK.
    TSlotOverride reason(TVehicleSalesServices::ShowVhcCancellationSlot(), [](TVhcCancellation &r) {
        EXPECT_FALSE(r.contractMode);
        EXPECT_EQ(r.reasonId, 0);
        r.reasonId = 4;
        r.reasonText = QStringLiteral("Másik márka");
        return true;
    });
    bool withdrawnEnabled = true;
    int withdrawnStatus = 0;
    // The original was not touched by the copying, so it can be opened a second time and is still
    // open for withdrawal.
    ASSERT_TRUE(open(request, [&](TfrmNcarBidDetail *w) {
        ASSERT_TRUE(w->btnCancellation->isEnabled());
        w->btnCancellationClick();
        withdrawnStatus = w->dblcmbBID_STATUS->KeyValue().toInt();
        withdrawnEnabled = w->btnCancellation->isEnabled();
    }));
    EXPECT_EQ(withdrawnStatus, 2);
    EXPECT_FALSE(withdrawnEnabled);
    // The status goes into the quotation and the reason into its vehicle order, so the check joins
    // the two tables.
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
    // The card changes after the draft was made, which is the case in question: the copy was
    // allowed when the card was still free.
    serverSql(QStringLiteral("update vehicle_order set customer_status = 3 where basic_data_id = 18521"));
    TNcarBidDetail request;
    request.bidType = 2;
    request.origBasicDataId = QStringLiteral("18521");
    request.basicDataId = draft;
    // Opened to look at, as the negotiation's list opens it.
    request.editMode = false;
    // Both flags start as true, so a window whose action did not run cannot give the expected
    // false.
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

namespace {

// The price tests share one quotation with round gross figures. It stands on its own, without a
// stock card behind it, and is opened for editing and kept at close.
class NcarBidPriceTest : public NcarBidDetailTest
{
protected:
    // A plain quotation of this test: base prices, a dealer discount, a registration tax in
    // the sell currency, two priced extras, a colour and series equipment, accessories and
    // the customer's account.
    static void seedPricedBid(int id);
    // The plain quotation of the id opened for editing, kept at close.
    bool openPlain(int id, const std::function<void(TfrmNcarBidDetail *)> &action)
    {
        TNcarBidDetail request;
        // No original card id is set here, so these quotations have no order number from a card.
        // The cases that need one build their request from a card's copy.
        request.bidType = 3;
        request.basicDataId = QString::number(id);
        request.editMode = true;
        request.keepDraft = true;
        return open(request, action);
    }
};

void NcarBidPriceTest::seedPricedBid(int id)
{
    // These figures feed the price tests: list price 9500000 gross, dealer discount 300000,
    // accessories 50800 and registration tax 200000. With the extras of 500000 the total is
    // 9950800. After the credit of 6000000, the liability premium of 10000 and the dues of 5000,
    // 3965800 is left to pay.
    serverSql(
        QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, "
                       "site_id, bid, customer_status, customer_id, sell_tax_id, sell_currency_id, purc_currency_id, "
                       "reg_vat_currency_id, list_price_base_ne, list_price_base_br, purchase_price_base_ne, "
                       "purchase_price_base_br, reg_vat_price_ne, reg_vat_price_br, discount_price_dealer_ne, "
                       "discount_price_dealer_br, acc_price_full_ne, acc_price_full_br, acc_price_excluded_br, "
                       "fin_credit_amount, ins_tpi_amount_initial, cus_ac_official_dues_amount, "
                       "vhc_comp_agreed_price) values (%1, %1, 'new', 1, 1, 1, 0, %1, 1, 1, 1, 1, 7480315, 9500000, "
                       "7000000, 8890000, 200000, 200000, 236220, 300000, 40000, 50800, 0, 6000000, 10000, 5000, 0)")
            .arg(id));
    // Four option rows take the ids from the given one to three above it, so two quotations in one
    // case need ids at least four apart. The two extras and the colour enter the price; the series
    // item of 10000 is there to show that it does not.
    serverSql(
        QStringLiteral("insert into ncar_options_price (options_price_id, basic_data_id, options_type, "
                       "options_name, sell_price_ne, sell_price_br, purc_price_ne, purc_price_br) values "
                       "(%1, %1, 'E', 'Panorámatető', 314961, 400000, 80, 100), (%2, %1, 'E', 'Vonóhorog', 78740, "
                       "100000, 40, 50), (%3, %1, 'C', 'Metálfény', 0, 0, 0, 0), (%4, %1, 'S', 'Légzsák', 7874, "
                       "10000, 5, 5)")
            .arg(id)
            .arg(id + 1)
            .arg(id + 2)
            .arg(id + 3));
    // The quotation starts without a number, in status 1 and with a distant expiry. A save is
    // therefore recognised by the number that appears in the window.
    serverSql(
        QStringLiteral("insert into ncar_bid (bid_id, cus_id, bid_status, ncar_basic_datas_id, bid_expiry) values "
                       "(%1, %1, 1, %1, '2099-01-31 00:00:00')")
            .arg(id));
}

// A click on the box's own indicator, wherever the layout stretched it.
void clickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The amount is typed like a user would: everything is selected so the new figure replaces the
// old, and Tab leaves the field, which is when the other prices are worked out again.
void typeAmount(TZCurrencyEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

} // namespace

TEST_F(NcarBidPriceTest, TheFinancingKindsAreNamedByTheirOwnText)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18861, 'Finanszírozás Vevő 18861')"));
    seedPricedBid(18861);
    TestLanguageSource language;
    // One text holds the four captions separated by commas. The test replaces it with its own
    // words, so fixed captions in the window would be noticed.
    language.Put(1008059, {QStringLiteral("Cash,Leasing,Credit,Rental"), QString()});
    language.SetActiveLanguage(0);
    login();
    QStringList kinds;
    ASSERT_TRUE(openPlain(18861, [&](TfrmNcarBidDetail *w) {
        for (int i = 0; i < 4; ++i)
            kinds << w->rgrpSALES_TYPE->button(i)->text();
    }));
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("Cash"), QStringLiteral("Leasing"), QStringLiteral("Credit"),
                                  QStringLiteral("Rental")}));
}

TEST_F(NcarBidPriceTest, ThePriceChainRunsFromTheListPricesToThePayableWithTheTaxInTheDiscountBaseOnlyWhenAsked)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18521, 'Árazott Vevő 18521'), "
                             "(18531, 'Árazott Vevő 18531')"));
    seedPricedBid(18521);
    seedPricedBid(18531);
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from system_params where param_id = 18521"));
    });
    // The setting moves two figures alone. With the tax in the base, 10000000 plus 200000 gives
    // 10200000, and after the discount of 300000 there remain 9900000. Without it the figures are
    // 10000000 and 9700000. The sell prices are the same in both rows.
    const struct
    {
        int bid;
        bool taxInBase;
        double discountBase, listWithDiscount;
    } cases[] = {{18521, true, 10200000, 9900000}, {18531, false, 10000000, 9700000}};
    for (const auto &c : cases) {
        // The parameter is removed at the start of each round, so the second case runs without it.
        // The login comes after the change, so each round's session starts with its own setting.
        serverSql(QStringLiteral("delete from system_params where param_id = 18521"));
        if (c.taxInBase)
            serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values "
                                     "(18521, 100, 'ncar_discount_base_incl_regvat', 'F', 'y')"));
        login();
        ASSERT_TRUE(openPlain(c.bid, [&](TfrmNcarBidDetail *w) {
            // Extras and colour count, the series equipment does not.
            EXPECT_EQ(w->ceOPTIONS_LIST_PRICE_BR->Value(), 500000.0) << c.bid;
            EXPECT_EQ(w->ceOPTIONS_LIST_PRICE_NE->Value(), 393701.0) << c.bid;
            EXPECT_EQ(w->ceLIST_PRICE_FULL_BR->Value(), 10000000.0) << c.bid;
            EXPECT_EQ(w->ceOPTIONS_PURCHASE_PRICE_BR->Value(), 190.5) << c.bid;
            EXPECT_EQ(w->cePURCHASE_PRICE_FULL_NE->Value(), 7000120.0) << c.bid;
            // The purchase total is 8890000 for the vehicle, 190.5 for the options and 200000 for
            // the tax.
            EXPECT_EQ(w->cePURCHASE_PRICE_FULL_WITH_REG_BR->Value(), 9090190.5) << c.bid;
            EXPECT_EQ(w->ceDISCOUNT_PRICE_BASE_BR->Value(), c.discountBase) << c.bid;
            EXPECT_EQ(w->ceDiscountPrice_BR_Full->Value(), 300000.0) << c.bid;
            EXPECT_EQ(w->ceDISCOUNT_PRICE_FULL_BR->Value(), 300000.0) << c.bid;
            EXPECT_EQ(w->ceLIST_PRICE_FULL_WITH_DISCOUNT_BR->Value(), c.listWithDiscount) << c.bid;
            EXPECT_EQ(w->ceSELL_PRICE_BASE_BR->Value(), 9700000.0) << c.bid;
            // Discounted price + accessories + the tax.
            EXPECT_EQ(w->ceSELL_PRICE_FULL_BR->Value(), 9950800.0) << c.bid;
            EXPECT_EQ(w->lbSELL_PRICE_FULL_CURRENCY->text(), QStringLiteral("HUF")) << c.bid;
            // The profit is worked out net: the list price and the options, less the discount and
            // the full purchase price. With the seeded figures that is 637676.
            EXPECT_EQ(w->cePROFIT_PRICE_NE->Value(), 7480315.0 + 393701 - 236220 - 7000120) << c.bid;
            // The account: total − credit + TPI + official dues; the vehicle discount beside it.
            EXPECT_EQ(w->cueACCOUNTING_SELL_PRICE_FULL->Value(), 9950800.0) << c.bid;
            EXPECT_EQ(w->cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL->Value(), 300000.0) << c.bid;
            // The seeded figures leave 3965800 to pay. The discount is shown in the account but
            // not taken off again, since the total already contains it.
            EXPECT_EQ(w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value(), 9950800.0 - 6000000 + 10000 + 5000) << c.bid;
        })) << c.bid;
    }
}

TEST_F(NcarBidPriceTest, TypedPricesAndAccountAmountsRecalculateAndTheServerRefreshKeepsWhatTheUserTyped)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18541, 'Árazott Vevő 18541')"));
    seedPricedBid(18541);
    login();
    ASSERT_TRUE(openPlain(18541, [&](TfrmNcarBidDetail *w) {
        // The amount at the start is remembered and the later checks add to it, so each step shows
        // its own effect on the account.
        const double payable = w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value();
        // Official dues typed: the payable rises by the difference.
        typeAmount(w->cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT, QStringLiteral("25000"));
        EXPECT_EQ(w->cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT->Value(), 25000.0);
        // The dues rise from 5000 to 25000, so 20000 more has to be paid.
        EXPECT_EQ(w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value(), payable + 20000);
        EXPECT_TRUE(w->ChangeFlags.IsMarked(206));
        // A higher base list price goes through the whole chain to the account.
        typeAmount(w->ceLIST_PRICE_BASE_BR, QStringLiteral("9600000"));
        EXPECT_EQ(w->ceLIST_PRICE_FULL_BR->Value(), 10100000.0);
        EXPECT_EQ(w->ceSELL_PRICE_BASE_BR->Value(), 9800000.0);
        EXPECT_EQ(w->ceSELL_PRICE_FULL_BR->Value(), 10050800.0);
        EXPECT_EQ(w->cueACCOUNTING_SELL_PRICE_FULL->Value(), 10050800.0);
        // The list price went up by 100000 while the discount kept its amount of 300000, so the
        // whole difference reaches the payable amount.
        EXPECT_EQ(w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value(), payable + 20000 + 100000);
        // The server's trade-in and accessory figures come again; the typed dues stay.
        serverSql(QStringLiteral("update vehicle_order set vhc_comp_agreed_price = 700000, acc_price_excluded_br = "
                                 "12000, cus_ac_official_dues_amount = 1 where basic_data_id = 18541"));
        w->RefreshAccountingFromServer();
        EXPECT_EQ(w->cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE->Value(), 700000.0);
        EXPECT_EQ(w->cueACCOUNTING_ACCESSORIES_PRICE_EXCLUDED->Value(), 12000.0);
        EXPECT_EQ(w->cueACCOUNTING_CUS_AC_OFFICIAL_DUES_AMOUNT->Value(), 25000.0);
        // The trade-in lowers what has to be paid and the accessories invoiced apart raise it.
        // From the opening amount of 3965800 the steps lead to 3397800.
        EXPECT_EQ(w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value(), payable + 20000 + 100000 - 700000 + 12000);
        w->btnOKClick();
        EXPECT_FALSE(w->ceBidNum->text().isEmpty());
    }));
    EXPECT_EQ(serverValue(QStringLiteral("select cus_ac_official_dues_amount || ':' || list_price_base_br || ':' || "
                                         "list_price_full_br from vehicle_order where basic_data_id = 18541")),
              QStringLiteral("25000:9600000:10100000"));
}

TEST_F(NcarBidPriceTest, ANewListPriceSavesTheHeaderAndHasTheServerRecalculateTheDiscountsOnlyWhenItChanged)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18551, 'Árazott Vevő 18551')"));
    seedPricedBid(18551);
    // The stored totals are set to what the window works out itself, 7874016 net and 10000000
    // gross. Otherwise the first comparison would already find a difference and count as a change.
    serverSql(QStringLiteral("update vehicle_order set list_price_full_ne = 7874016, list_price_full_br = 10000000, "
                             "discount_percentage_dealer = 3 where basic_data_id = 18551"));
    login();
    int unchangedCalls = -1, changedCalls = -1;
    ASSERT_TRUE(openPlain(18551, [&](TfrmNcarBidDetail *w) {
        // Reading the calls also clears them, so this line throws away what the opening caused.
        // The counts that follow cover one step each.
        procedureCalls(QStringLiteral("VHC_DISCOUNT_PCK.VHC_DISCOUNT_RECALC"));
        w->RecalcDiscountsIfListPriceChanged();
        unchangedCalls = int(procedureCalls(QStringLiteral("VHC_DISCOUNT_PCK.VHC_DISCOUNT_RECALC")).size());
        typeAmount(w->ceLIST_PRICE_BASE_BR, QStringLiteral("9600000"));
        w->RecalcDiscountsIfListPriceChanged();
        changedCalls = int(procedureCalls(QStringLiteral("VHC_DISCOUNT_PCK.VHC_DISCOUNT_RECALC")).size());
        // The new dealer discount is 3 % of the new list price, and the quotation stays open.
        EXPECT_EQ(w->ceDISCOUNT_PRICE_DEALER_BR->Value(), 303000.0);
        EXPECT_EQ(w->ceSELL_PRICE_BASE_BR->Value(), 10100000.0 - 303000);
        // The header was saved on the way, and a normal save locks the window. Here editing has to
        // go on.
        EXPECT_TRUE(w->FEditMode);
        EXPECT_TRUE(w->btnOK->isEnabled());
    }));
    EXPECT_EQ(unchangedCalls, 0);
    EXPECT_EQ(changedCalls, 1);
    EXPECT_EQ(serverValue(QStringLiteral("select list_price_full_br || ':' || discount_price_dealer_br from "
                                         "vehicle_order where basic_data_id = 18551")),
              QStringLiteral("10100000:303000"));
}

TEST_F(NcarBidPriceTest, ADiscountTypedOnTheGrossSideIsMirroredOnTheNetSideRefusedWhenItEatsThePriceAndSavedByItsProcedure)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18561, 'Árazott Vevő 18561')"));
    seedPricedBid(18561);
    login();
    QStringList told;
    ASSERT_TRUE(openPlain(18561, [&](TfrmNcarBidDetail *w) {
        w->pcMain->setCurrentWidget(w->ts_discount);
        EXPECT_EQ(w->ceDISCOUNT_PRICE_BASE_BR->Value(), 10000000.0);
        EXPECT_EQ(w->ceDISCOUNT_PRICE_BASE_NE->Value(), 7874016.0);
        // More than the price: told, left for the user to correct.
        const int before = dialogs.messages().size();
        // The base is 10000000, so 10500000 is 105 percent and the discounted price falls below
        // zero. The window tells the user but leaves the figures in place.
        typeAmount(w->ceDISCOUNT_PRICE_DEALER_BR, QStringLiteral("10500000"));
        told = dialogs.messages().mid(before);
        EXPECT_EQ(w->ceDISCOUNT_PERCENTAGE_DEALER_BR->Value(), 105.0);
        EXPECT_LT(w->ceLIST_PRICE_FULL_WITH_DISCOUNT_BR->Value(), 0.0);
        // 5 % of the base on the gross side; the net side follows.
        typeAmount(w->ceDISCOUNT_PERCENTAGE_DEALER_BR, QStringLiteral("5"));
        EXPECT_EQ(w->ceDISCOUNT_PRICE_DEALER_BR->Value(), 500000.0);
        EXPECT_EQ(w->ceDISCOUNT_PRICE_DEALER_NE->Value(), 393701.0);
        EXPECT_EQ(w->ceDISCOUNT_PERCENTAGE_DEALER_NE->Value(), 5.0);
        EXPECT_EQ(w->ceSELL_PRICE_BASE_BR->Value(), 9500000.0);
        EXPECT_EQ(w->ceDISCOUNT_PRICE_FULL_BR->Value(), 500000.0);
        EXPECT_EQ(w->cueACCOUNTING_VHC_DISCOUNT_PRICE_FULL->Value(), 500000.0);
        // Position 1 stands for the discounts and has no column in the header update, so the mark
        // leads to the price procedure instead.
        EXPECT_TRUE(w->ChangeFlags.IsMarked(1));
        w->btnOKClick();
        EXPECT_FALSE(w->ceBidNum->text().isEmpty());
    }));
    EXPECT_EQ(told, QStringList{QStringLiteral("Túl nagy engedményt adott meg!")});
    EXPECT_EQ(serverValue(QStringLiteral("select discount_percentage_dealer || ':' || discount_price_dealer_br || ':' "
                                         "|| discount_price_dealer_ne from vehicle_order where basic_data_id = 18561")),
              QStringLiteral("5:500000:393701"));
}

TEST_F(NcarBidPriceTest, AFinancedSaleNeedsItsFinancierAndCreditAndTheCreditSplitsTheTotalWithTheOwnSource)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18571, 'Árazott Vevő 18571'), "
                             "(18572, 'Lízingház 18572')"));
    serverSql(QStringLiteral("insert into custype_link (cus_id, custype_id) values (18572, 7)"));
    seedPricedBid(18571);
    // The seeded credit is taken away, so the second refusal can come up. Otherwise choosing a
    // financier alone would be enough to save.
    serverSql(QStringLiteral("update vehicle_order set fin_credit_amount = 0 where basic_data_id = 18571"));
    login();
    QStringList told;
    ASSERT_TRUE(openPlain(18571, [&](TfrmNcarBidDetail *w) {
        // Credit, not cash.
        QTest::mouseClick(w->rgrpSALES_TYPE->button(2), Qt::LeftButton);
        EXPECT_TRUE(w->ChangeFlags.IsMarked(6));
        int before = dialogs.messages().size();
        w->btnOKClick();
        told << dialogs.messages().mid(before);
        // The refusal also turns to the page with the missing field. The quotation stays without a
        // number.
        EXPECT_EQ(w->pcMain->currentWidget(), w->ts_financing);
        EXPECT_TRUE(w->ceBidNum->text().isEmpty());
        w->cmbeFINANCIER->setText(QStringLiteral("Lízingház 18572"));
        w->cmbeFINANCIERButtonClick();
        EXPECT_EQ(w->cmbeFINANCIER->CustomValue().toInt(), 18572);
        // With no credit yet, the buyer pays the whole total, so the own share stands at 100
        // percent.
        EXPECT_EQ(w->cueFIN_SELF_SOURCE_PERCENT->Value(), 100.0);
        before = dialogs.messages().size();
        w->btnOKClick();
        told << dialogs.messages().mid(before);
        // 70 % financed of the 9,950,800 total; the account takes the credit off.
        typeAmount(w->cueFIN_COMMISSION_PERCENT, QStringLiteral("2"));
        // The sign typed is dropped, and the credit is taken as 6965560. That leaves 2985240 of
        // the total, which is 30 percent, and the commission of 2 percent comes to 139311.2, shown
        // as 139311.
        typeAmount(w->cueFIN_CREDIT_AMOUNT, QStringLiteral("-6965560"));
        EXPECT_EQ(w->cueFIN_CREDIT_AMOUNT->Value(), 6965560.0);
        EXPECT_EQ(w->cueFIN_SELF_SOURCE_AMOUNT->Value(), 2985240.0);
        EXPECT_EQ(w->cueFIN_SELF_SOURCE_PERCENT->Value(), 30.0);
        EXPECT_EQ(w->cueFIN_COMMISSION_AMOUNT->Value(), 139311.0);
        EXPECT_EQ(w->cueACCOUNTING_FIN_CREDIT_AMOUNT->Value(), 6965560.0);
        // The credit typed on the financing page is copied into the account here, so 3000240 is
        // left to pay.
        EXPECT_EQ(w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value(), 9950800.0 - 6965560 + 10000 + 5000);
        // The own source typed moves the credit but not the account's credit line.
        typeAmount(w->cueFIN_SELF_SOURCE_PERCENT, QStringLiteral("50"));
        EXPECT_EQ(w->cueFIN_SELF_SOURCE_AMOUNT->Value(), 4975400.0);
        EXPECT_EQ(w->cueFIN_CREDIT_AMOUNT->Value(), 4975400.0);
        EXPECT_EQ(w->cueACCOUNTING_FIN_CREDIT_AMOUNT->Value(), 6965560.0);
        // A discount changed as well: the prices' procedure gets the credit the financing shows.
        typeAmount(w->ceDISCOUNT_PRICE_DEALER_BR, QStringLiteral("200000"));
        ASSERT_TRUE(w->ChangeFlags.IsMarked(1));
        w->btnOKClick();
        EXPECT_FALSE(w->ceBidNum->text().isEmpty());
    }));
    // The procedure receives a credit as well, and it might be taken from the account's older
    // figure. The last call must carry the 4975400 of the financing page.
    const QList<QJsonObject> prices = procedureCalls(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_UPD_PRICES"));
    ASSERT_FALSE(prices.isEmpty());
    EXPECT_EQ(prices.last().value(QStringLiteral("PFIN_CREDIT_AMOUNT")).toDouble(), 4975400.0);
    EXPECT_EQ(told, (QStringList{QStringLiteral("Nem adta meg a finanszírozót!"),
                                 QStringLiteral("Nem adta meg a finanszírozott összeget!")}));
    // The commission was worked out again when the credit moved: 2 percent of 4975400 is 99508.
    EXPECT_EQ(serverValue(QStringLiteral("select sales_type || ':' || financier_id || ':' || fin_credit_amount || ':' "
                                         "|| fin_self_source_percent || ':' || fin_commission_amount from "
                                         "vehicle_order where basic_data_id = 18571")),
              QStringLiteral("2:18572:4975400:50:99508"));
}

TEST_F(NcarBidPriceTest, InsuranceCommissionsFollowTheirAnnualPremiumsAndTheOneOffPremiumsGoToTheAccount)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18581, 'Árazott Vevő 18581')"));
    seedPricedBid(18581);
    login();
    ASSERT_TRUE(openPlain(18581, [&](TfrmNcarBidDetail *w) {
        w->pcMain->setCurrentWidget(w->ts_insurance);
        // The insurance fields are looked up by their object names. A name not found gives a null
        // pointer, which is why the test stops below before using any of them.
        const auto edit = [w](const char *name) { return w->findChild<TZCurrencyEdit *>(QLatin1String(name)); };
        TZCurrencyEdit *tpiYear = edit("cueINS_TPI_AMOUNT_PER_YEAR"), *tpiPercent = edit("cueINS_TPI_COMMISSION_PERCENT"),
                       *tpiAmount = edit("cueINS_TPI_COMMISSION_AMOUNT"), *tpiInitial = edit("cueINS_TPI_AMOUNT_INITIAL"),
                       *cascoYear = edit("cueINS_CASCO_AMOUNT_PER_YEAR"),
                       *cascoAmount = edit("cueINS_CASCO_COMMISSION_AMOUNT"),
                       *cascoPercent = edit("cueINS_CASCO_COMMISSION_PERCENT");
        ASSERT_TRUE(tpiYear && tpiPercent && tpiAmount && tpiInitial && cascoYear && cascoAmount && cascoPercent);
        EXPECT_EQ(tpiInitial->Value(), 10000.0);
        typeAmount(tpiPercent, QStringLiteral("10"));
        // The commission percentages read as percentages.
        for (TZCurrencyEdit *percent : {tpiPercent, cascoPercent})
            EXPECT_EQ(percent->DisplayFormat(), QStringLiteral("0.00 %")) << percent->objectName().toStdString();
        // The decimal separator is taken from the current settings, so the check holds for a comma
        // as well as for a point.
        EXPECT_EQ(tpiPercent->DisplayTextOfValue(),
                  QStringLiteral("10") + TFormatSettings::Current().DecimalSeparator + QStringLiteral("00 %"));
        typeAmount(tpiYear, QStringLiteral("-120000"));
        EXPECT_EQ(tpiYear->Value(), 120000.0);
        EXPECT_EQ(tpiAmount->Value(), 12000.0);
        // No premium: a typed commission amount gives no percentage.
        typeAmount(cascoPercent, QStringLiteral("7"));
        // With an annual premium of zero there is nothing to divide by. The typed amount of 5000
        // is kept and the 7 percent entered before falls to 0.
        typeAmount(cascoAmount, QStringLiteral("5000"));
        EXPECT_EQ(cascoPercent->Value(), 0.0);
        EXPECT_EQ(cascoYear->Value(), 0.0);
        // The one-off premium is paid with the vehicle.
        const double payable = w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value();
        typeAmount(tpiInitial, QStringLiteral("25000"));
        EXPECT_EQ(w->cueACCOUNTING_INS_TPI_AMOUNT_INITIAL->Value(), 25000.0);
        EXPECT_EQ(w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value(), payable + 15000);
        // Liability: a new entrant, then not after all.
        auto *newEntrant = w->findChild<QRadioButton *>(QStringLiteral("rbtnINS_TPI_NEW_ENTRANT"));
        auto *oldEntrant = w->findChild<QRadioButton *>(QStringLiteral("rbtnINS_TPI_OLD_ENTRANT"));
        ASSERT_TRUE(newEntrant && oldEntrant);
        // Both buttons are clicked in turn, because each has its own column. The save has to clear
        // the mark of the first one and set the second, not leave both set.
        QTest::mouseClick(newEntrant, Qt::LeftButton);
        QTest::mouseClick(oldEntrant, Qt::LeftButton);
        w->btnOKClick();
        EXPECT_FALSE(w->ceBidNum->text().isEmpty());
    }));
    EXPECT_EQ(serverValue(QStringLiteral("select ins_tpi_amount_per_year || ':' || ins_tpi_commission_percent || ':' || "
                                         "ins_tpi_commission_amount || ':' || ins_tpi_amount_initial || ':' || "
                                         "nvl(ins_tpi_new_entrant, '-') || ':' || ins_tpi_old_entrant || ':' || "
                                         "ins_casco_commission_percent || ':' || ins_casco_commission_amount from "
                                         "vehicle_order where basic_data_id = 18581")),
              QStringLiteral("120000:10:12000:25000:-:y:0:5000"));
}

TEST_F(NcarBidPriceTest, AFleetManagersSaleCannotBeUntickedAndTheEndUserIsSavedByItsMark)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18591, 'Flottakezelő 18591'), "
                             "(18596, 'Sima Vevő 18596'), (18599, 'Végfelhasználó 18599')"));
    // The fleet managers' partner group, of this test.
    serverSql(QStringLiteral("insert into custype (custype_id, code, description, custype_code) values (18591, "
                             "'FK18591', 'Flottakezelő', 180)"));
    const auto restore = qScopeGuard([] { serverSql(QStringLiteral("delete from custype where custype_id = 18591")); });
    serverSql(QStringLiteral("insert into custype_link (cus_id, custype_id) values (18591, 18591)"));
    seedPricedBid(18591);
    seedPricedBid(18596);
    serverSql(QStringLiteral("update vehicle_order set fleet_company_sales = 'y' where basic_data_id in (18591, 18596)"));
    login();
    for (const int bid : {18591, 18596}) {
        // The two rounds share their steps, and this flag decides what is expected. For the fleet
        // manager the click is answered with one message and the tick stays; for the other
        // customer it goes without a word and is marked as changed.
        const bool manager = bid == 18591;
        QStringList told;
        ASSERT_TRUE(openPlain(bid, [&](TfrmNcarBidDetail *w) {
            EXPECT_TRUE(w->chk_fleet_company_sales->isChecked()) << bid;
            const int before = dialogs.messages().size();
            QTest::mouseClick(w->chk_fleet_company_sales, Qt::LeftButton);
            told = dialogs.messages().mid(before);
            EXPECT_EQ(w->chk_fleet_company_sales->isChecked(), manager) << bid;
            EXPECT_EQ(w->ChangeFlags.IsMarked(220), !manager) << bid;
            w->cmbe_end_user_customer->setText(QStringLiteral("Végfelhasználó 18599"));
            // A space typed and removed leaves the name as it was, yet the edit counts: the key is
            // dropped and the change is marked.
            QTest::keyClick(w->cmbe_end_user_customer, Qt::Key_Space);
            QTest::keyClick(w->cmbe_end_user_customer, Qt::Key_Backspace);
            EXPECT_TRUE(w->ChangeFlags.IsMarked(218)) << bid;
            EXPECT_EQ(w->cmbe_end_user_customer->CustomValue().toInt(), 0) << bid;
            if (manager) {
                emit w->cmbe_end_user_customer->OnButtonClick();
            } else {
                // Leaving the typed name has the chooser look it up.
                ASSERT_TRUE(qiro::test::showAndActivate(w));
                w->cmbe_end_user_customer->setFocus();
                w->cmbe_driver_customer->setFocus();
            }
            EXPECT_EQ(w->cmbe_end_user_customer->CustomValue().toInt(), 18599) << bid;
            w->btnOKClick();
            EXPECT_FALSE(w->ceBidNum->text().isEmpty()) << bid;
        }));
        EXPECT_EQ(told.size(), manager ? 1 : 0) << bid;
        // Both ways of choosing have to save the same end user. The mark differs: y for the fleet
        // manager, and null, read here as a dash, where the tick was taken off.
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(fleet_company_sales, '-') || ':' || end_user_customer_id from "
                                             "vehicle_order where basic_data_id = %1")
                                  .arg(bid)),
                  manager ? QStringLiteral("y:18599") : QStringLiteral("-:18599"))
            << bid;
    }
}

TEST_F(NcarBidPriceTest, AdvertisementsAreLinkedAtOnceRefusedTwiceAndTheirBoxFollowsTheList)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18601, 'Árazott Vevő 18601')"));
    serverSql(QStringLiteral("insert into action_source (action_source_id) values (18601), (18602)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ACTION_SOURCE', 1, 18601, 'Plakát 18601'), ('ACTION_SOURCE', 1, 18602, 'Rádió 18602')"));
    seedPricedBid(18601);
    login();
    int nextSource = 18601;
    // The source chooser is replaced by a function that returns whatever the variable holds at
    // that moment, so the test picks the next source by setting it before the click.
    TSlotOverride source(TVehicleSalesServices::ChooseActionSourceSlot(),
                         [&](QWidget *, int, QString &name, bool) {
                             name = QStringLiteral("forrás");
                             return nextSource;
                         });
    QStringList told;
    // The links are read in the order in which they were made, with the deleted mark behind the
    // id. "18601y" is a row that is still in the table but marked as deleted.
    const auto links = [] {
        return serverValue(QStringLiteral("select group_concat(action_source_id || nvl(deleted, ''), ',') from "
                                          "(select action_source_id, deleted from media_advertising_link where "
                                          "ncar_basic_data_id = '18601' order by id)"));
    };
    QString afterAdd, afterDuplicate, afterDeletes;
    ASSERT_TRUE(openPlain(18601, [&](TfrmNcarBidDetail *w) {
        w->pcMain->setCurrentWidget(w->ts_media);
        auto *box = w->findChild<QCheckBox *>(QStringLiteral("cbMEDIA_ADVERTISING"));
        auto *add = w->findChild<QPushButton *>(QStringLiteral("btnMediaAdvertisingAdd"));
        auto *del = w->findChild<QPushButton *>(QStringLiteral("btnMediaAdvertisingDel"));
        ASSERT_TRUE(box && add && del);
        EXPECT_FALSE(add->isEnabled());
        clickBox(box);
        EXPECT_TRUE(add->isEnabled());
        EXPECT_TRUE(w->ChangeFlags.IsMarked(193));
        // Ticking the box has marked position 193. The marks are cleared here, so the check after
        // the two additions shows what adding itself does.
        w->ChangeFlags.Reset(u' ');
        QTest::mouseClick(add, Qt::LeftButton);
        nextSource = 18602;
        QTest::mouseClick(add, Qt::LeftButton);
        afterAdd = links();
        // An advertisement is a link of its own: nothing to save for it.
        EXPECT_FALSE(w->ChangeFlags.IsMarked(193));
        int before = dialogs.messages().size();
        // The variable still holds 18602, so this is the same source a second time. The message
        // comes up and the links remain as they were.
        QTest::mouseClick(add, Qt::LeftButton);
        told << dialogs.messages().mid(before);
        afterDuplicate = links();
        EXPECT_EQ(TdmVHC::Instance()->mdMediaAdvertising->RecordCount(), 2);
        // Unticking with rows in the list is refused.
        before = dialogs.messages().size();
        // The box stands for the list, so it cannot be unticked while rows are there. It has to be
        // ticked again after the attempt.
        clickBox(box);
        told << dialogs.messages().mid(before);
        EXPECT_TRUE(box->isChecked());
        // No to the question deletes nothing; Yes deletes the current row each time.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(del, Qt::LeftButton);
        EXPECT_EQ(TdmVHC::Instance()->mdMediaAdvertising->RecordCount(), 2);
        // The question comes once per row, so an answer is queued inside the loop. After the
        // second row the list is empty and the box follows it.
        for (int i = 0; i < 2; ++i) {
            dialogs.answerNext(mrYes);
            QTest::mouseClick(del, Qt::LeftButton);
        }
        EXPECT_EQ(TdmVHC::Instance()->mdMediaAdvertising->RecordCount(), 0);
        // The emptied list unticks its box, to be saved.
        EXPECT_FALSE(box->isChecked());
        EXPECT_TRUE(w->ChangeFlags.IsMarked(193));
        EXPECT_FALSE(add->isEnabled());
        afterDeletes = links();
        // Insert in the list adds; the selected rows go together with Delete.
        clickBox(box);
        auto *grid = w->findChild<TZDBGrid *>(QStringLiteral("tvMediaAdvertising"));
        ASSERT_NE(grid, nullptr);
        nextSource = 18601;
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Insert);
        nextSource = 18602;
        QTest::keyClick(grid, Qt::Key_Insert);
        ASSERT_EQ(TdmVHC::Instance()->mdMediaAdvertising->RecordCount(), 2);
        // Two selected rows go with one answer, so the question is asked for the whole selection
        // and not for each row.
        grid->selectAll();
        dialogs.answerNext(mrYes);
        QTest::keyClick(grid, Qt::Key_Delete);
        EXPECT_EQ(TdmVHC::Instance()->mdMediaAdvertising->RecordCount(), 0);
        EXPECT_EQ(w->FSelectedAdvertising.size(), 2);
        EXPECT_FALSE(box->isChecked());
    }));
    EXPECT_EQ(afterAdd, QStringLiteral("18601,18602"));
    EXPECT_EQ(afterDuplicate, afterAdd);
    EXPECT_EQ(afterDeletes, QStringLiteral("18601y,18602y"));
    EXPECT_EQ(told, (QStringList{QStringLiteral("Ez a kapcsolat már létezik!"),
                                 QStringLiteral("A \"Hirdetés\" jelölőnégyzet beállítása kötelező, ha van "
                                                "hozzárendelve legalább egy hirdetés!")}));
    // Adding a source again after its deletion makes a new row and does not revive the old one,
    // which leaves four marked rows. The check for duplicates therefore leaves deleted links out.
    EXPECT_EQ(links(), QStringLiteral("18601y,18602y,18601y,18602y"));
}

TEST_F(NcarBidPriceTest, ASaleDirectionIsCheckedAgainstThePartnerConfirmedAndOnlyThenWrittenElseTheOldOneStays)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18611, 'Belföldi Vevő 18611')"));
    seedPricedBid(18611);
    serverSql(QStringLiteral("update vehicle_order set export_type = 2 where basic_data_id = 18611"));
    login();
    int refusedCalls = -1, declinedCalls = -1, acceptedCalls = -1;
    int afterDecline = 0, afterAccept = 0, afterRefusal = 0;
    ASSERT_TRUE(openPlain(18611, [&](TfrmNcarBidDetail *w) {
        QComboBox *direction = w->dblcmbExportType;
        EXPECT_EQ(direction->currentData().toInt(), 2);
        direction->setFocus();
        // Earlier calls of the procedure are thrown away here. Each later reading covers what has
        // happened since the one before it, which is how the three counters stay apart.
        procedureCalls(QStringLiteral("SET_NCAR_EXPORT_TYPE"));
        // Domestic fits the partner; declined, nothing is written.
        dialogs.answerNext(mrNo);
        QTest::keyClick(direction, Qt::Key_Up);
        afterDecline = direction->currentData().toInt();
        declinedCalls = int(procedureCalls(QStringLiteral("SET_NCAR_EXPORT_TYPE")).size());
        // The same key is pressed once more, which works because the declined choice was undone.
        // This time one call goes out.
        dialogs.answerNext(mrYes);
        QTest::keyClick(direction, Qt::Key_Up);
        afterAccept = direction->currentData().toInt();
        acceptedCalls = int(procedureCalls(QStringLiteral("SET_NCAR_EXPORT_TYPE")).size());
        // An EU sale does not fit a domestic partner.
        const int before = dialogs.messages().size();
        // Moving down leads back to direction 2. The check against the partner comes before any
        // question, so one message appears, no answer needs to be queued and nothing is written.
        QTest::keyClick(direction, Qt::Key_Down);
        afterRefusal = direction->currentData().toInt();
        refusedCalls = int(procedureCalls(QStringLiteral("SET_NCAR_EXPORT_TYPE")).size());
        EXPECT_EQ(dialogs.messages().size(), before + 1);
    }));
    EXPECT_EQ(afterDecline, 2);
    EXPECT_EQ(declinedCalls, 0);
    EXPECT_EQ(afterAccept, 1);
    EXPECT_EQ(acceptedCalls, 1);
    EXPECT_EQ(afterRefusal, 1);
    EXPECT_EQ(refusedCalls, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select export_type from vehicle_order where basic_data_id = 18611")),
              QStringLiteral("1"));
}

TEST_F(NcarBidPriceTest, TheContactIsAnyPartnerOfAChosenCustomerAndGoesWithAClearedCustomer)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18621, 'Árazott Vevő 18621'), "
                             "(18622, 'Kontakt Személy 18622')"));
    seedPricedBid(18621);
    login();
    int contactAfterChoice = 0;
    bool enabledWithCustomer = false, enabledWithout = true;
    ASSERT_TRUE(openPlain(18621, [&](TfrmNcarBidDetail *w) {
        enabledWithCustomer = !w->ceCustomer_contact->isReadOnly();
        // Linking the contact to the customer is declined; the choice stands.
        dialogs.answerNext(mrNo);
        w->ceCustomer_contact->setText(QStringLiteral("Kontakt Személy 18622"));
        // The last part of this step checks where the focus goes, and focus is given only in an
        // active window.
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->ceCustomer_contactButtonClick();
        contactAfterChoice = w->ceCustomer_contact->CustomValue().toInt();
        EXPECT_TRUE(w->ChangeFlags.IsMarked(5));
        // A cash sale has no financier to choose: on to the accessories.
        EXPECT_EQ(w->pcMain->currentWidget(), w->ts_accessories);
        EXPECT_TRUE(w->btnFCJNew->hasFocus());
        w->btnOKClick();
        EXPECT_FALSE(w->ceBidNum->text().isEmpty());
    }));
    EXPECT_TRUE(enabledWithCustomer);
    EXPECT_EQ(contactAfterChoice, 18622);
    EXPECT_EQ(serverValue(QStringLiteral("select customer_contact_id from vehicle_order where basic_data_id = 18621")),
              QStringLiteral("18622"));
    // A typed customer text drops the customer and its contact.
    serverSql(QStringLiteral("update ncar_bid set bid_number = null where bid_id = 18621"));
    ASSERT_TRUE(openPlain(18621, [&](TfrmNcarBidDetail *w) {
        EXPECT_EQ(w->ceCustomer_contact->CustomValue().toInt(), 18622);
        w->ceCustomer->setFocus();
        // One typed letter is enough. The customer's key is lost, and the contact goes with it
        // because it belongs to a chosen customer; its field is locked until there is one again.
        QTest::keyClick(w->ceCustomer, Qt::Key_X);
        EXPECT_EQ(w->ceCustomer->CustomValue().toInt(), 0);
        EXPECT_EQ(w->ceCustomer_contact->CustomValue().toInt(), 0);
        EXPECT_TRUE(w->ceCustomer_contact->text().isEmpty());
        enabledWithout = !w->ceCustomer_contact->isReadOnly();
        EXPECT_TRUE(w->ChangeFlags.IsMarked(4) && w->ChangeFlags.IsMarked(5));
        // Leaving the typed text opens the customer chooser with it; the user cancels it
        // and closes the quotation unsaved.
        OnModal<TfrmCustomer> nobody([](TfrmCustomer *c) { c->reject(); });
        QTest::keyClick(w->ceCustomer, Qt::Key_Tab);
        EXPECT_EQ(w->ceCustomer->CustomValue().toInt(), 0);
    }));
    EXPECT_FALSE(enabledWithout);
}

TEST_F(NcarBidPriceTest, ASaleRealisesANewOrderFromTheQuotationOnlyForTheMainWindowsMakeAndOpensItsDealCard)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18701, 'Vásárló 18701')"));
    seedPricedBid(18701);
    login();
    const QString make = serverValue(QStringLiteral("select brand from ncar_brand where brand_id = 1"));
    ASSERT_FALSE(make.isEmpty());
    QList<TNcarDealCardRequest> cards;
    // The deal card is replaced by a function that notes the request, so the test sees what would
    // be opened without building that window.
    TSlotOverride card(TVehicleSalesServices::ShowNcarDealCardSlot(),
                       [&cards](const TNcarDealCardRequest &r) { cards << r; });
    TNcarBidDetail request;
    request.bidType = 1;
    request.basicDataId = QStringLiteral("18701");
    request.editMode = true;
    request.keepDraft = true;
    QString shownNumber;
    int shownStatus = 0;
    bool saleAfter = true;
    ASSERT_TRUE(open(request, [&](TfrmNcarBidDetail *w) {
        // Another make in the main window: refused, nothing written.
        dm->SetCurrentBrand(2, QStringLiteral("Másik márka"));
        QTest::mouseClick(w->btnContract, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().last(),
                  QStringLiteral("A művelet nem hajtható végre, mivel a kiválasztott jármű (%1) és a főablakban "
                                 "kiválasztott \"Márka\" (Másik márka) nem egyezik!")
                      .arg(make));
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(bid_number, '-') || ':' || bid_status from ncar_bid where "
                                             "bid_id = 18701")),
                  QStringLiteral("-:1"));
        // The make is compared whatever its case.
        dm->SetCurrentBrand(1, make.toLower());
        EXPECT_TRUE(w->btnContract->isEnabled());
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->btnContract, Qt::LeftButton);
        // No message at all may come up, which also shows that the save on the way raised no
        // question.
        EXPECT_EQ(dialogs.messages().size(), before) << dialogs.messages().join(u'|').toStdString();
        shownNumber = w->ebOwnOrderNumber->text();
        shownStatus = w->dblcmbBID_STATUS->KeyValue().toInt();
        saleAfter = w->btnContract->isEnabled();
    }));
    ASSERT_FALSE(shownNumber.isEmpty());
    EXPECT_TRUE(shownNumber.startsWith(QStringLiteral("UJ-"))) << shownNumber.toStdString();
    EXPECT_EQ(shownStatus, 3);
    EXPECT_FALSE(saleAfter);
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.at(0).ownOrderNumber, shownNumber);
    EXPECT_EQ(cards.at(0).kind, QStringLiteral("new"));
    // The unsaved quotation was saved (numbered) before it was realised.
    EXPECT_EQ(serverValue(QStringLiteral("select substr(b.bid_number, 1, 3) || ':' || b.bid_status || ':' || "
                                         "b.own_order_number || ':' || o.own_order_number || ':' || o.bid from ncar_bid "
                                         "b join vehicle_order o on o.basic_data_id = b.ncar_basic_datas_id where "
                                         "b.bid_id = 18701")),
              QStringLiteral("AJ-:3:%1:%1:0").arg(shownNumber));
}

TEST_F(NcarBidDetailTest, ASaleOfAQuotationOnAStockCardAttachesItToThatCardForItsCustomer)
{
    seedCard(18711);
    login();
    const QString draft = copyOf(18711);
    ASSERT_FALSE(draft.isEmpty());
    // The make is set from the server's own name, so the comparison with the main window does not
    // stand in the way here.
    dm->SetCurrentBrand(1, serverValue(QStringLiteral("select brand from ncar_brand where brand_id = 1")));
    QList<TNcarDealCardRequest> cards;
    TSlotOverride card(TVehicleSalesServices::ShowNcarDealCardSlot(),
                       [&cards](const TNcarDealCardRequest &r) { cards << r; });
    TNcarBidDetail request;
    request.bidType = 2;
    request.origBasicDataId = QStringLiteral("18711");
    request.basicDataId = draft;
    request.editMode = true;
    request.customerId = 18711;
    request.keepDraft = true;
    ASSERT_TRUE(open(request, [&](TfrmNcarBidDetail *w) {
        // The draft has no number yet, so the sale saves it first, and that save refuses a
        // quotation without an expiry.
        w->deBID_EXPIRY->SetDate(qiro::ToDateTime(QDate(2027, 3, 31)));
        QTest::mouseClick(w->btnContract, Qt::LeftButton);
        EXPECT_EQ(w->dblcmbBID_STATUS->KeyValue().toInt(), 3);
    }));
    ASSERT_EQ(cards.size(), 1);
    // The number is the stock card's own. No new order is made when the quotation has a card to be
    // attached to.
    EXPECT_EQ(cards.at(0).ownOrderNumber, QStringLiteral("UJ-18711"));
    EXPECT_EQ(cards.at(0).kind, QStringLiteral("new"));
    // On the deal's page, not on the search.
    EXPECT_EQ(cards.at(0).page, 1);
    // The customer is read from the card and not from the draft. The card had none at the start,
    // so the value shows that the sale has written it there.
    EXPECT_EQ(serverValue(QStringLiteral("select b.bid_status || ':' || b.own_order_number || ':' || (select "
                                         "customer_id from vehicle_order where basic_data_id = 18711) from ncar_bid b "
                                         "where b.ncar_basic_datas_id = %1")
                              .arg(draft)),
              QStringLiteral("3:UJ-18711:18711"));
}

TEST_F(NcarBidPriceTest, APrintAsksANewVehiclesTemplateAndSavesFirstWhileAUsedOneGoesStraightToItsTemplate)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18721, 'Nyomtatott Vevő 18721'), "
                             "(18725, 'Nyomtatott Vevő 18725')"));
    seedPricedBid(18721);
    seedPricedBid(18725);
    serverSql(QStringLiteral("update vehicle_order set new_used_flag = 'used' where basic_data_id = 18725"));
    login();
    // Printing is for those who make quotations.
    SetUserRights(QStringLiteral("NCAR_FUNC_VIEW,NCAR_FUNC_BID_CREATE,"));
    QList<TNcarTemplateDocument> made;
    int answer = 1;
    // The document maker is replaced by a function that notes the request and returns the number
    // set in the test. A result of 0 stands for a document that could not be made.
    TSlotOverride generate(TVehicleSalesServices::GenerateNcarTemplateDocumentSlot(),
                           [&](const TNcarTemplateDocument &d) {
                               made << d;
                               return answer;
                           });
    // The watcher is returned on the heap so that each block can hold its own and drop it at the
    // end. It is made before the print button is clicked, since the chooser is modal.
    const auto chooser = [](bool choose) {
        return std::make_unique<OnModal<TncarChoosePrintFrm>>([choose](TncarChoosePrintFrm *f) {
            if (!choose) {
                QTest::mouseClick(f->btn_cancel, Qt::LeftButton);
                return;
            }
            f->rbtnNetto->setChecked(true);
            f->rbtnSheet->setChecked(true);
            QTest::mouseClick(f->btn_ok, Qt::LeftButton);
        });
    };
    QString numberBeforePrint;
    ASSERT_TRUE(openPlain(18721, [&](TfrmNcarBidDetail *w) {
        {
            // Cancelled: nothing made.
            auto cancel = chooser(false);
            QTest::mouseClick(w->btnPrint, Qt::LeftButton);
            EXPECT_TRUE(cancel->answered());
        }
        EXPECT_TRUE(made.isEmpty());
        {
            auto net = chooser(true);
            QTest::mouseClick(w->btnPrint, Qt::LeftButton);
            EXPECT_TRUE(net->answered());
        }
        // The number is read right after the first print, before anything else could have saved
        // the quotation.
        numberBeforePrint = w->ceBidNum->text();
        // A document that failed says so.
        answer = 0;
        auto again = chooser(true);
        QTest::mouseClick(w->btnPrint, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Sikertelen árajánlat generálás."));
    }));
    // Three print attempts lead to two requests. The cancelled one does not reach the document
    // maker, while the failed one does and is counted.
    ASSERT_EQ(made.size(), 2);
    // The template follows from the net choice and the output from the sheet choice in the
    // chooser. A used vehicle skips both and is made with output 0.
    EXPECT_EQ(made.at(0).templateCode, QStringLiteral("ncar_bid_ne"));
    EXPECT_EQ(made.at(0).output, 1);
    EXPECT_EQ(made.at(0).basicDataId, QStringLiteral("18721"));
    EXPECT_EQ(made.at(0).title, QStringLiteral("Árajánlat"));
    // Saved, and so numbered, before the first print.
    EXPECT_FALSE(numberBeforePrint.isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select bid_number from ncar_bid where bid_id = 18721")), numberBeforePrint);

    made.clear();
    answer = 1;
    TNcarBidDetail used;
    used.bidType = 3;
    used.basicDataId = QStringLiteral("18725");
    used.editMode = true;
    used.keepDraft = true;
    used.newVehicle = false;
    // The chooser is not expected here. If it did come up, this watcher would close it and the
    // check below would fail, instead of leaving the test waiting.
    OnModal<TncarChoosePrintFrm> never([](TncarChoosePrintFrm *f) { f->reject(); });
    ASSERT_TRUE(open(used, [&](TfrmNcarBidDetail *w) { QTest::mouseClick(w->btnPrint, Qt::LeftButton); }));
    EXPECT_FALSE(never.answered());
    ASSERT_EQ(made.size(), 1);
    EXPECT_EQ(made.at(0).templateCode, QStringLiteral("ucar_bid"));
    EXPECT_EQ(made.at(0).output, 0);
}

TEST_F(NcarBidPriceTest, TheTabletGetsTheContactElseTheCustomerAndNothingWithoutEither)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18731, 'Tabletes Vevő 18731'), "
                             "(18732, 'Tabletes Kontakt 18732')"));
    seedPricedBid(18731);
    // The flag is read before it is changed, with a dash standing for null. The guard turns the
    // dash back into null and puts quotes around any other value.
    const QString was = serverValue(
        QStringLiteral("select nvl(flag, '-') from system_params where code = 'qiroconnect_salesforce_tablet_enabled'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'qiroconnect_salesforce_tablet_enabled'"));
    const auto restore = qScopeGuard([was] {
        serverSql(QStringLiteral("update system_params set flag = %1 where code = "
                                 "'qiroconnect_salesforce_tablet_enabled'")
                      .arg(was == QLatin1String("-") ? QStringLiteral("null") : QStringLiteral("'%1'").arg(was)));
    });
    login();
    const auto queued = [](int partner) {
        return serverValue(QStringLiteral("select count(*) from customer_tablet_queue where cus_id = %1").arg(partner));
    };
    QString sentMessage;
    int messagesWithoutPartner = -1;
    ASSERT_TRUE(openPlain(18731, [&](TfrmNcarBidDetail *w) {
        ASSERT_TRUE(w->bt_tablet->isVisibleTo(w));
        // The first click finds no contact and sends the customer. Once a contact is set, the
        // second click sends that one instead, so each of the two partners ends up in the queue
        // once.
        QTest::mouseClick(w->bt_tablet, Qt::LeftButton);
        sentMessage = dialogs.messages().last();
        w->ceCustomer_contact->SetCustomValue(18732);
        QTest::mouseClick(w->bt_tablet, Qt::LeftButton);
        // Both keys are cleared. The click then adds neither a row nor a message, as the counts
        // below show.
        w->ceCustomer->SetCustomValue(0);
        w->ceCustomer_contact->SetCustomValue(0);
        const int before = dialogs.messages().size();
        QTest::mouseClick(w->bt_tablet, Qt::LeftButton);
        messagesWithoutPartner = dialogs.messages().size() - before;
    }));
    EXPECT_TRUE(sentMessage.startsWith(QStringLiteral("Kontakt bol označený, o chvíľu sa zobrazí na tablete ak ste "
                                                      "prihlásený cez Váš PIN ")))
        << sentMessage.toStdString();
    // The message ends with the number of the logged-in user, so its last word is compared with
    // that id.
    EXPECT_EQ(sentMessage.section(u' ', -1), QString::number(dm->LoggedUserData().id));
    EXPECT_EQ(queued(18731), QStringLiteral("1"));
    EXPECT_EQ(queued(18732), QStringLiteral("1"));
    EXPECT_EQ(messagesWithoutPartner, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from customer_tablet_queue where cus_id in (18731, 18732)")),
              QStringLiteral("2"));
}

TEST_F(NcarBidPriceTest, TheEquipmentListsShowTheirColumnsAndComeSortedByName)
{
    seedPricedBid(18891);
    // The names begin with A and are added after the seeded ones. An unsorted list would show them
    // at the end and not at the top.
    serverSql(QStringLiteral("insert into ncar_options_price (options_price_id, basic_data_id, options_type, "
                             "options_name) values (18895, '18891', 'S', 'Ablakemelő'), (18896, '18891', 'E', "
                             "'Alufelni')"));
    serverSql(QStringLiteral("insert into ncar_tartozek (tartozek_id, fcj_id, basic_data_id, fcj_name, chk_szamlara, "
                             "sell_price_ne, sell_price_br) values (18891, 0, '18891', 'Gumiszőnyeg 18891', '1', "
                             "10000, 12700), (18892, 0, '18891', 'Csomagtértálca 18891', '3', 20000, 25400)"));
    login();
    const auto shown = [](TZDBGrid *grid) {
        QStringList titles;
        // Columns are walked in their order in the list and hidden ones are left out, so the
        // result reads like the header the user sees.
        for (int i = 0; i < grid->ColumnCount(); ++i)
            if (grid->Columns(i)->Visible())
                titles << grid->Columns(i)->TitleCaption();
        return titles.join(u'|');
    };
    const auto names = [](TZDBGrid *grid, const char *field) {
        // The column is found by its field name whatever its case. If there is none, the index
        // stays at -1, the row loop does not start and the text is empty.
        int column = -1;
        for (int i = 0; i < grid->ColumnCount(); ++i)
            if (grid->Columns(i)->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                column = i;
        QStringList out;
        for (int row = 0; column >= 0 && row < grid->model()->rowCount(); ++row)
            out << grid->model()->index(row, column).data().toString();
        return out.join(u'|');
    };
    QString series, extras, accessories, seriesNames, extraNames, accessoryNames, separate;
    ASSERT_TRUE(openPlain(18891, [&](TfrmNcarBidDetail *w) {
        series = shown(w->tvSeries);
        extras = shown(w->tvExtras);
        accessories = shown(w->tvAccessories);
        seriesNames = names(w->tvSeries, "OPTIONS_NAME");
        extraNames = names(w->tvExtras, "OPTIONS_NAME");
        accessoryNames = names(w->tvAccessories, "FCJ_NAME");
        separate = names(w->tvAccessories, "ACC_TYPE_NAME");
    }));
    // The demo keeps no EOC, DOE or VISTA codes: those columns stay hidden.
    EXPECT_EQ(series, QStringLiteral("Kód|Széria megnevezése"));
    EXPECT_EQ(extras, QStringLiteral("Kód|Extra megnevezése|Nettó ár|Bruttó ár"));
    EXPECT_EQ(accessories, QStringLiteral("Azonosító|Tartozék menü|ÁFA|Nettó ár|Bruttó ár|Számlán"));
    EXPECT_EQ(seriesNames, QStringLiteral("Ablakemelő|Légzsák"));
    EXPECT_EQ(extraNames, QStringLiteral("Alufelni|Panorámatető|Vonóhorog"));
    EXPECT_EQ(accessoryNames, QStringLiteral("Csomagtértálca 18891|Gumiszőnyeg 18891"));
    // The accessories are sorted by name, so the tray with the stored value 3 comes before the mat
    // with 1. Their invoicing is shown as a word, not as the stored digit.
    EXPECT_EQ(separate, QStringLiteral("Külön|Végösszegbe"));
}

TEST_F(NcarBidPriceTest, AColourBringsItsMandatoryExtraUnlessTheSeriesHoldsItAndEquipmentGoesWithItsPrices)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18741, 'Felszerelt Vevő 18741')"));
    seedPricedBid(18741);
    // The second extra has the same name as the air bag among the seeded series items, and those
    // have no options_id of their own. This is the case where the mandatory extra must not be
    // added.
    serverSql(QStringLiteral("insert into ncar_options (options_id, brand_id, options_type, options_code, "
                             "options_name) values (18741, 1, 'E', 'TC1', 'Téli csomag 18741'), (18742, 1, 'E', "
                             "'LZ1', 'Légzsák')"));
    serverSql(QStringLiteral("insert into ncar_options_price2 (options_price2_id, options_type, options_name, "
                             "options_id, sell_tax_id, sell_currency_id, sell_price_ne, sell_price_br) values (18741, "
                             "'E', 'Téli csomag 18741', 18741, 1, 1, 78740, 100000)"));
    serverSql(QStringLiteral("insert into ncar_tartozek (tartozek_id, fcj_id, basic_data_id, fcj_name, chk_szamlara, "
                             "sell_price_ne, sell_price_br) values (18741, 0, '18741', 'Csomagtértálca 18741', '1', "
                             "10000, 12700), (18742, 0, '18741', 'Gumiszőnyeg 18742', '1', 20000, 25400)"));
    login();
    const auto extras = [] {
        return serverValue(QStringLiteral("select group_concat(options_name, '|') from (select options_name from "
                                          "ncar_options_price where basic_data_id = 18741 and options_type = 'E' "
                                          "order by options_name)"));
    };
    // The chooser of a vehicle without basic type takes the colour; the one named brings
    // the mandatory extra.
    QList<TNcarOrderOptionChoice> asked;
    int mandatory = 18741;
    // The colour chooser is replaced by a function that does its work on the server: it renames
    // the colour row and names the extra that goes with it. The window then has to read the row
    // again to see either of them.
    TSlotOverride colour(TVehicleSalesServices::ChooseOrderColorSlot(), [&](TNcarOrderOptionChoice &c) {
        asked << c;
        serverSql(QStringLiteral("update ncar_options_price set options_name = 'Race piros 18741', "
                                 "kotelezo_extra_id = %1 where basic_data_id = 18741 and options_type = 'C'")
                      .arg(mandatory));
        return true;
    });
    QString colourShown;
    ASSERT_TRUE(openPlain(18741, [&](TfrmNcarBidDetail *w) {
        QTest::mouseClick(w->cmbeColor->Button(), Qt::LeftButton);
        colourShown = w->cmbeColor->text();
        // A mandatory extra already in the series is not added.
        mandatory = 18742;
        w->cmbeColorButtonClick();
    }));
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.at(0).basicTypeId, 0);
    // A plain quotation's colour is priced by the user.
    EXPECT_FALSE(asked.at(0).listPrice);
    EXPECT_EQ(asked.at(0).currentName, QStringLiteral("Metálfény"));
    EXPECT_EQ(colourShown, QStringLiteral("Race piros 18741"));
    EXPECT_EQ(extras(), QStringLiteral("Panorámatető|Téli csomag 18741|Vonóhorog"));
    // The added extra must bring its price from the price table, not just its name.
    EXPECT_EQ(serverValue(QStringLiteral("select sell_price_br from ncar_options_price where basic_data_id = 18741 and "
                                         "options_id = 18741")),
              QStringLiteral("100000"));

    // The last extra deleted leaves the list on its new last row; accessories go with their
    // price, one already gone is told and the list read again.
    int extraRowAfter = 0, extrasLeft = 0;
    QString deletedExtra;
    double accessoriesAfterFirst = 0, remainingPrice = -1;
    bool deleteAfterAll = true;
    QString refusal;
    ASSERT_TRUE(openPlain(18741, [&](TfrmNcarBidDetail *w) {
        // The extra added by the colour in the first opening is in the list now, which makes three
        // rows. The cursor is put on the last one because deleting there leaves no next row to
        // stand on.
        ASSERT_EQ(w->qryExtras->RecordCount(), 3);
        ASSERT_TRUE(w->btnExtrasDelete->isEnabled());
        w->qryExtras->Last();
        deletedExtra = w->qryExtras->FieldByName(QStringLiteral("OPTIONS_NAME"))->AsString();
        QTest::mouseClick(w->btnExtrasDelete, Qt::LeftButton);
        extrasLeft = w->qryExtras->RecordCount();
        extraRowAfter = w->qryExtras->RecNo();
        ASSERT_EQ(w->qryAccessories->RecordCount(), 2);
        w->qryAccessories->First();
        const int first = w->qryAccessories->FieldByName(QStringLiteral("ncar_tartozek_id"))->AsInteger();
        // No has to leave both accessories in place. The same click is then repeated with Yes, so
        // the two results differ by the answer alone.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w->BtnFCJDel, Qt::LeftButton);
        EXPECT_EQ(w->qryAccessories->RecordCount(), 2);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->BtnFCJDel, Qt::LeftButton);
        // The price is read straight after the deletion and compared with the single row that is
        // left, so the test does not depend on which of the two accessories was first.
        accessoriesAfterFirst = w->ceACCESSORIES_PRICE_FULL_BR->Value();
        ASSERT_EQ(w->qryAccessories->RecordCount(), 1);
        remainingPrice = w->qryAccessories->FieldByName(QStringLiteral("SELL_PRICE_BR"))->AsFloat();
        EXPECT_NE(w->qryAccessories->FieldByName(QStringLiteral("ncar_tartozek_id"))->AsInteger(), first);
        // The row is deleted behind the window's back, which still shows it. The window's own
        // deletion then finds nothing, reports that and reads the list again, now empty, so the
        // button has to be disabled.
        serverSql(QStringLiteral("delete from ncar_tartozek where basic_data_id = '18741'"));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->BtnFCJDel, Qt::LeftButton);
        refusal = dialogs.messages().last();
        deleteAfterAll = w->BtnFCJDel->isEnabled() || w->qryAccessories->RecordCount() != 0;
    }));
    EXPECT_EQ(extrasLeft, 2);
    EXPECT_EQ(extraRowAfter, 2);
    QStringList left{QStringLiteral("Panorámatető"), QStringLiteral("Téli csomag 18741"), QStringLiteral("Vonóhorog")};
    // The name of the deleted extra was noted in the window. Taking it out of the known three
    // gives the list the server should hold, whichever one came last.
    ASSERT_TRUE(left.removeOne(deletedExtra)) << deletedExtra.toStdString();
    EXPECT_EQ(extras(), left.join(u'|'));
    // The accessories' price is the one left's, from the server.
    EXPECT_EQ(accessoriesAfterFirst, remainingPrice);
    EXPECT_TRUE(remainingPrice == 12700.0 || remainingPrice == 25400.0) << remainingPrice;
    EXPECT_TRUE(refusal.contains(QStringLiteral("A tartozék nem létezik."))) << refusal.toStdString();
    EXPECT_FALSE(deleteAfterAll);
}

TEST_F(NcarBidDetailTest, EquipmentOfAQuotationOnAnOrderChangesOnlyWhenTheOrderIsModifiedOrTheQuotationDetached)
{
    seedCard(18751);
    login();
    // The first question asks whether to change the order, the second whether to detach the
    // quotation from it. Yes to the first deletes the extra and keeps the link, two times No
    // changes nothing, and No then Yes deletes it after the link has been cut.
    const struct
    {
        QList<int> answers;
        bool deleted, detached;
    } cases[] = {{{mrYes}, true, false}, {{mrNo, mrNo}, false, false}, {{mrNo, mrYes}, true, true}};
    for (const auto &c : cases) {
        // Each round works on a new draft, since the answers change it. The answer the window
        // remembers also starts anew with each opening.
        const QString draft = copyOf(18751);
        ASSERT_FALSE(draft.isEmpty());
        TNcarBidDetail request;
        request.bidType = 2;
        request.origBasicDataId = QStringLiteral("18751");
        request.basicDataId = draft;
        request.editMode = true;
        request.keepDraft = true;
        QString orderShown;
        ASSERT_TRUE(open(request, [&](TfrmNcarBidDetail *w) {
            ASSERT_EQ(w->ebOwnOrderNumber->text(), QStringLiteral("UJ-18751"));
            for (int a : c.answers)
                dialogs.answerNext(a);
            QTest::mouseClick(w->btnExtrasDelete, Qt::LeftButton);
            orderShown = w->ebOwnOrderNumber->text();
            // The window remembers the decision as a number: 1 after modifying the order, 2 after
            // detaching and 0 when both were declined.
            EXPECT_EQ(w->FExistingOrderAnswer, c.detached ? 2 : (c.deleted ? 1 : 0));
        }));
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_options_price where basic_data_id = %1 and "
                                             "options_type = 'E'")
                                  .arg(draft)),
                  c.deleted ? QStringLiteral("0") : QStringLiteral("1"))
            << c.answers.size();
        // Once detached, the quotation no longer shows an order number.
        EXPECT_EQ(orderShown.isEmpty(), c.detached);
        // The stock card's own extra stays whatever is answered.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_options_price where basic_data_id = 18751")),
                  QStringLiteral("1"));
    }
}

TEST_F(NcarBidPriceTest, TheVistaQueryNeedsAnOrderNumberAndAQuotationNotSentOnIsHiddenFromTheImporter)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18761, 'Vista Vevő 18761')"));
    seedPricedBid(18761);
    seedCard(18766);
    serverSql(QStringLiteral("update vehicle_order set importer_visible_indicator = 'Y' where basic_data_id = 18761"));
    const QString was = serverValue(
        QStringLiteral("select nvl(flag, '-') from system_params where code = 'qiroconnect_salesforce_enable_mod'"));
    serverSql(QStringLiteral("insert or replace into system_params (code, params_type, flag) values "
                             "('qiroconnect_salesforce_enable_mod', 'F', 'y')"));
    const auto restore = qScopeGuard([was] {
        if (was == QLatin1String("<none>"))
            serverSql(QStringLiteral("delete from system_params where code = 'qiroconnect_salesforce_enable_mod'"));
        else
            serverSql(QStringLiteral("update system_params set flag = %1 where code = "
                                     "'qiroconnect_salesforce_enable_mod'")
                          .arg(was == QLatin1String("-") ? QStringLiteral("null") : QStringLiteral("'%1'").arg(was)));
    });
    login();
    QList<TVistaQuery> queries;
    TSlotOverride vista(TVehicleSalesServices::ShowVistaQuerySlot(), [&queries](const TVistaQuery &q) { queries << q; });
    QString question;
    ASSERT_TRUE(openPlain(18761, [&](TfrmNcarBidDetail *w) {
        // No own order number: nothing to look up.
        w->btnVistaClick();
        // The save asks whether the quotation is to be sent on. No does not stop the save, but it
        // clears the mark that made the quotation visible to the importer.
        dialogs.answerNext(mrNo);
        w->btnOKClick();
        question = dialogs.messages().isEmpty() ? QString() : dialogs.messages().last();
    }));
    EXPECT_TRUE(queries.isEmpty());
    EXPECT_EQ(question, QStringLiteral("Prajete si odoslať ponuku do Salesforce ?"));
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(importer_visible_indicator, '-') from vehicle_order where "
                                         "basic_data_id = 18761")),
              QStringLiteral("-"));
    // A quotation on a stock card looks up its order number.
    const QString draft = copyOf(18766);
    ASSERT_FALSE(draft.isEmpty());
    TNcarBidDetail request;
    request.bidType = 2;
    request.origBasicDataId = QStringLiteral("18766");
    request.basicDataId = draft;
    request.keepDraft = true;
    // The look-up works in a window opened just to look at, since it needs the order number and
    // changes nothing in the quotation.
    ASSERT_TRUE(open(request, [](TfrmNcarBidDetail *w) { w->btnVistaClick(); }));
    ASSERT_EQ(queries.size(), 1);
    EXPECT_EQ(queries.at(0).dealerOrderNumber, QStringLiteral("UJ-18766"));
    EXPECT_TRUE(queries.at(0).vin.isEmpty());
}

TEST_F(NcarBidPriceTest, TheImportersOptionCodesAndTheGearboxShowOnlyWhereTheInstallationKeepsThem)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18771, 'Beállítás Vevő 18771')"));
    seedPricedBid(18771);
    const char *const params[] = {"ncar_use_eoc_code", "use_gear"};
    QStringList was;
    for (const char *code : params)
        was << serverValue(QStringLiteral("select nvl(flag, '-') from system_params where code = '%1'").arg(QLatin1String(code)));
    const auto setFlags = [&params](const QStringList &flags) {
        for (int i = 0; i < 2; ++i)
            serverSql(flags[i] == QLatin1String("<none>")
                          ? QStringLiteral("delete from system_params where code = '%1'").arg(QLatin1String(params[i]))
                          : QStringLiteral("update system_params set flag = %2 where code = '%1'")
                                .arg(QLatin1String(params[i]), flags[i] == QLatin1String("-")
                                                                   ? QStringLiteral("null")
                                                                   : QStringLiteral("'%1'").arg(flags[i])));
    };
    const auto restore = qScopeGuard([&] { setFlags(was); });
    // The code column is searched by its field name, and a column that does not exist counts as
    // not shown. Both answers are collected in one opening of the window.
    const auto seen = [this] {
        QPair<bool, bool> shown;
        EXPECT_TRUE(openPlain(18771, [&shown](TfrmNcarBidDetail *w) {
            bool eoc = false;
            for (int i = 0; i < w->tvSeries->ColumnCount(); ++i)
                if (w->tvSeries->Columns(i)->FieldName() == QLatin1String("EOC_CODE"))
                    eoc = w->tvSeries->Columns(i)->Visible();
            shown = {eoc, w->cmbeGear->isVisibleTo(w)};
        }));
        return shown;
    };
    // Each row is there with the flag off, then on.
    for (const char *code : params)
        serverSql(QStringLiteral("insert or ignore into system_params (code, params_type) values ('%1', 'F')")
                      .arg(QLatin1String(code)));
    setFlags({QStringLiteral("-"), QStringLiteral("-")});
    login();
    EXPECT_EQ(seen(), qMakePair(false, false));
    setFlags({QStringLiteral("y"), QStringLiteral("y")});
    // The second login follows the change of the flags, so the second look at the window belongs
    // to a session that began with them set.
    login();
    EXPECT_EQ(seen(), qMakePair(true, true));
}

TEST_F(NcarBidPriceTest, AQuotationWithAMemoBlinksItsMemoButtonWhichOpensTheMemo)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18781, 'Megjegyzés Vevő 18781'), "
                             "(18785, 'Megjegyzés Vevő 18785')"));
    seedPricedBid(18781);
    seedPricedBid(18785);
    serverSql(QStringLiteral("update vehicle_order set megjegyzes = 'Téli kerék is kell' where basic_data_id = 18781"));
    login();
    bool shown = false, blinking = false, onMemo = false, quiet = true;
    ASSERT_TRUE(openPlain(18781, [&](TfrmNcarBidDetail *w) {
        shown = w->btnMemoNotEmpty->isVisibleTo(w);
        blinking = w->timerMemoNotEmpty->isActive();
        const QColor before = w->btnMemoNotEmpty->palette().color(QPalette::ButtonText);
        // The timer's handler is called directly, so the test does not have to wait for a tick.
        // One call must change the text colour, which is what the user sees as blinking.
        w->timerMemoNotEmptyTimer();
        EXPECT_NE(w->btnMemoNotEmpty->palette().color(QPalette::ButtonText), before);
        QTest::mouseClick(w->btnMemoNotEmpty, Qt::LeftButton);
        onMemo = w->pcMain->currentWidget() == w->ts_memo;
    }));
    ASSERT_TRUE(openPlain(18785, [&](TfrmNcarBidDetail *w) {
        // Without a memo the button has to be hidden and the timer stopped as well, so no timer
        // runs for a button nobody sees.
        quiet = !w->btnMemoNotEmpty->isVisibleTo(w) && !w->timerMemoNotEmpty->isActive();
    }));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(blinking);
    EXPECT_TRUE(onMemo);
    EXPECT_TRUE(quiet);
}

TEST_F(NcarBidPriceTest, AnExtrasNoteElseItsNameIsTheHintOfTheList)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18791, 'Tipp Vevő 18791')"));
    seedPricedBid(18791);
    // One of the two extras gets a note and the other stays without, so both ways of finding the
    // hint are seen in one list.
    serverSql(QStringLiteral("update ncar_options_price set options_note = 'Elektromos, billenthető' where "
                             "options_price_id = 18791"));
    login();
    QMap<QString, QString> hints;
    ASSERT_TRUE(openPlain(18791, [&](TfrmNcarBidDetail *w) {
        // The hint belongs to the list as a whole and follows the current row, so the records are
        // walked one by one and the hint is read at each.
        for (w->qryExtras->First(); !w->qryExtras->Eof(); w->qryExtras->Next())
            hints.insert(w->qryExtras->FieldByName(QStringLiteral("OPTIONS_NAME"))->AsString(), w->tvExtras->toolTip());
    }));
    EXPECT_EQ(hints.value(QStringLiteral("Panorámatető")), QStringLiteral("Elektromos, billenthető"));
    EXPECT_EQ(hints.value(QStringLiteral("Vonóhorog")), QStringLiteral("Vonóhorog"));
}

TEST_F(NcarBidPriceTest, APlainQuotationsModelIsChosenFromTheMakesModelsOnceAndSavedWithItsHeader)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18801, 'Modell Vevő 18801')"));
    seedPricedBid(18801);
    login();
    QString atStart, shown;
    int key = 0, lists = 0;
    ASSERT_TRUE(openPlain(18801, [&](TfrmNcarBidDetail *w) {
        ASSERT_TRUE(editableControl(w->cmbeModel));
        w->cmbeBrand->setText(serverValue(QStringLiteral("select brand from ncar_brand where brand_id = 1")));
        // The make's key is set together with its name, because the models offered belong to a
        // make.
        w->cmbeBrand->SetCustomValue(1);
        w->cmbeModel->setFocus();
        // The name typed is also the place where the list should open, which the first line of the
        // watcher reads before anything is chosen.
        w->cmbeModel->setText(QStringLiteral("Kuga"));
        // The edit losing its focus to the list opens no second list.
        OnModal<Tncar_model_frm> models([&](Tncar_model_frm *m) {
            ++lists;
            atStart = m->CurrentValue(QStringLiteral("DESCRIPTION")).toString();
            // Return takes the row the list stands on. If the window did not close by that, it is
            // rejected, so the test goes on and fails at the checks instead of hanging.
            qiro::test::pressKey(m->tv, Qt::Key_Return);
            if (m->isVisible())
                m->reject();
        });
        QTest::mouseClick(w->cmbeModel->Button(), Qt::LeftButton);
        EXPECT_TRUE(models.answered());
        shown = w->cmbeModel->text();
        key = w->cmbeModel->CustomValue().toInt();
        w->btnOKClick();
    }));
    // The edit loses its focus when the list opens, and leaving the field can itself start a
    // look-up. One opening in total shows that the two do not get in each other's way.
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(atStart, QStringLiteral("Kuga"));
    EXPECT_EQ(shown, QStringLiteral("Kuga"));
    EXPECT_EQ(key, 2);
    EXPECT_EQ(serverValue(QStringLiteral("select model_id from vehicle_order where basic_data_id = 18801")),
              QStringLiteral("2"));
}

namespace {

TEST_F(NcarBidDetailTest, AStoredQuotationShowsItsVehicleAndItsOwnCustomerWithEveryPageLockedOnPenzugy)
{
    // Two customers are made on purpose. The quotation names 18101 and its vehicle order 18102, so
    // the name shown tells from which table it was read.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, cus_city, cus_address) values "
                             "(18101, 'Ajánlat Vevő 18101', '6720', 'Szeged', 'Kárász utca 8.'), (18102, 'Karton Vevő "
                             "18102', '1011', 'Budapest', 'Fő utca 1.')"));
    serverSql(QStringLiteral("insert into car (car_id, car_guid, lic_plate_num, vin_number, motor_serial, brand_id) "
                             "values (18101, 'BID-CAR-18101', 'ABC-101', 'WF0DETAIL0018101', 'MS18101', 1)"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, car_guid, "
                             "factory_order_number, new_used_flag, brand_id, site_id, bid, customer_id, sales_type, "
                             "media_others) values (18101, 18101, 'BID-CAR-18101', 'GY-18101', 'new', 1, 1, 1, 18102, "
                             "1, 'x')"));
    // The colour has a code and a price, the upholstery has neither. This gives the two forms in
    // which an option can be shown.
    serverSql(QStringLiteral("insert into ncar_options_price (options_price_id, basic_data_id, options_type, "
                             "options_code, options_name, sell_price_br) values (18101, 18101, 'C', 'P18', 'Piros', "
                             "150000), (18102, 18101, 'K', NULL, 'Szövet', 0)"));
    serverSql(QStringLiteral("insert into ncar_bid (bid_id, bid_number, cus_id, bid_status, ncar_basic_datas_id, "
                             "bid_expiry) values (18101, 'AJ-18101', 18101, 1, 18101, '2099-01-31 00:00:00')"));
    login();
    // The flags start with the opposite of what is expected, so a value that was not copied from
    // the window makes its check fail.
    struct
    {
        QStringList numbers;
        QString customer, memo, colour, carpet;
        QWidget *page = nullptr, *financial = nullptr;
        bool reasonShown = true, creditEditable = true, salesTypeEditable = true, mediaEditable = true,
             memoEditable = true, customerRequired = false, directionRequired = false, others = false;
    } seen;
    OnModal<TfrmNcarBidDetail> onWindow([&](TfrmNcarBidDetail *w) {
        for (QLineEdit *e : {w->ebVIN, w->ebMotorSerialNumber, w->ebFactoryOrderNumber, w->ebLicPlateNumber,
                             w->ceBidNum})
            seen.numbers << e->text();
        seen.customer = w->ceCustomer->text();
        seen.memo = w->mCustomer->toPlainText();
        seen.colour = w->cmbeColor->text();
        seen.carpet = w->cmbeCarpet->text();
        seen.page = w->pcMain->currentWidget();
        seen.financial = w->ts_financial;
        seen.reasonShown = w->grpbBidCancellation->isVisibleTo(w);
        seen.creditEditable = editableControl(w->cueFIN_CREDIT_AMOUNT);
        seen.salesTypeEditable = w->rgrpSALES_TYPE->button(2)->isEnabled();
        auto *box = w->findChild<QCheckBox *>(QStringLiteral("cbMEDIA_ADVERTISING"));
        seen.mediaEditable = box && box->isEnabled();
        seen.memoEditable = !w->mMemo->isReadOnly();
        seen.customerRequired = w->ceCustomer->Required()->Required();
        // The required mark of the plain combo box is found through a look-up that may return
        // nothing, so it is tested for null before it is asked.
        const TZCustomRequiredField *direction = GetRequiredField(w->dblcmbExportType);
        seen.directionRequired = direction && direction->Required();
        auto *others = w->findChild<QCheckBox *>(QStringLiteral("cbMEDIA_OTHERS"));
        seen.others = others && others->isChecked();
        w->reject();
    });
    ShowNcarBidById(nullptr, QStringLiteral("18101"));
    ASSERT_TRUE(onWindow.answered());
    EXPECT_EQ(seen.numbers, (QStringList{QStringLiteral("WF0DETAIL0018101"), QStringLiteral("MS18101"),
                                         QStringLiteral("GY-18101"), QStringLiteral("ABC-101"),
                                         QStringLiteral("AJ-18101")}));
    // The quotation's customer, not the vehicle order's, with the partner's data beside it.
    EXPECT_EQ(seen.customer, QStringLiteral("Ajánlat Vevő 18101"));
    EXPECT_TRUE(seen.memo.contains(QStringLiteral("Szeged"))) << seen.memo.toStdString();
    // An option with a code shows code, name and price; one without, its name.
    EXPECT_EQ(seen.colour, QStringLiteral("P18  |  Piros  |  150000"));
    EXPECT_EQ(seen.carpet, QStringLiteral("Szövet"));
    EXPECT_EQ(seen.page, seen.financial);
    EXPECT_FALSE(seen.reasonShown);
    EXPECT_FALSE(seen.creditEditable);
    EXPECT_FALSE(seen.salesTypeEditable);
    EXPECT_FALSE(seen.mediaEditable);
    EXPECT_FALSE(seen.memoEditable);
    EXPECT_TRUE(seen.customerRequired);
    // The sale direction is marked as the other fields a quotation needs.
    EXPECT_TRUE(seen.directionRequired);
    // Any value of a flag column ticks its box.
    EXPECT_TRUE(seen.others);
    // Looking changed nothing.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from media_advertising_link where ncar_basic_data_id = "
                                         "'18101'")),
              QStringLiteral("0"));
}

TEST_F(NcarBidDetailTest, ANewQuotationWithoutAMakeTakesTheMainWindowsAndColourAndUpholsteryMayBeOneChoice)
{
    // The order has no make, so whatever the window shows as the make must have come from
    // somewhere else.
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, site_id, "
                             "bid) values (18131, 18131, 'new', 1, 1)"));
    const auto restore = qScopeGuard([] {
        serverSql(QStringLiteral("delete from system_params where param_id = 18131"));
    });
    struct TSeen
    {
        QString brand, colourLabel;
        int brandId = -1;
        bool carpetShown = false, colourRequired = false, mediaEditable = false;
    };
    // The helper opens the same order under a given quotation type and copies what the test
    // compares. The draft is kept, because the second round needs it again.
    const auto openNew = [&](int bidType) {
        TSeen seen;
        TNcarBidDetail request;
        request.bidType = bidType;
        request.basicDataId = QStringLiteral("18131");
        request.editMode = true;
        request.keepDraft = true;
        EXPECT_TRUE(open(request, [&](TfrmNcarBidDetail *w) {
            seen.brand = w->cmbeBrand->text();
            seen.brandId = w->cmbeBrand->CustomValue().toInt();
            seen.colourLabel = w->findChild<QLabel *>(QStringLiteral("cmbeColor_label"))->text();
            seen.carpetShown = w->cmbeCarpet->isVisibleTo(w);
            seen.colourRequired = w->cmbeColor->Required()->Required();
            auto *box = w->findChild<QCheckBox *>(QStringLiteral("cbMEDIA_ADVERTISING"));
            seen.mediaEditable = box && box->isEnabled();
        }));
        return seen;
    };
    login();
    // The make the user works with in the main window.
    const int brandBefore = dm->CurrentBrandId();
    const QString brandNameBefore = dm->CurrentBrandName();
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    const auto brandBack = qScopeGuard([&] { dm->SetCurrentBrand(brandBefore, brandNameBefore); });
    // The two rounds differ in two things: the type of the quotation and the parameter that joins
    // colour and upholstery. The required colour belongs to the first, the label and the hidden
    // upholstery field to the second.
    const TSeen apart = openNew(1);
    EXPECT_EQ(apart.brand, QStringLiteral("FORD"));
    EXPECT_EQ(apart.brandId, 1);
    EXPECT_EQ(apart.colourLabel, QStringLiteral("Szín"));
    EXPECT_TRUE(apart.carpetShown);
    EXPECT_TRUE(apart.colourRequired);
    EXPECT_TRUE(apart.mediaEditable);
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values (18131, "
                             "100, 'color_trim_combination', 'F', 'y')"));
    // The new login follows the inserted parameter, so the session starts with the combined choice
    // switched on.
    login();
    const TSeen combined = openNew(3);
    EXPECT_EQ(combined.colourLabel, QStringLiteral("Szín/Kárpit"));
    EXPECT_FALSE(combined.carpetShown);
    // A plain quotation needs no colour.
    EXPECT_FALSE(combined.colourRequired);
}

} // namespace

namespace {

// The withdrawal reason's button chooses from the reasons, and the reason chosen is saved
// with the quotation.
TEST_F(NcarBidPriceTest, TheReasonsButtonChoosesAReasonThatOkSaves)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18211, 'Indok Vevő 18211')"));
    seedPricedBid(18211);
    // A reason is stored beforehand, so the group with the reason is shown and the chooser gets a
    // current value to start from.
    serverSql(QStringLiteral("update vehicle_order set vhc_cancellation_reason_id = 1 where basic_data_id = 18211"));
    login();
    int offered = -1;
    // The chooser is replaced by a function that notes the key it is offered and returns 2 with a
    // name. The name goes through the reference and the key through the result, and the window has
    // to take both.
    TSlotOverride reasons(TVehicleSalesServices::ChooseVhcCancellationReasonSlot(),
                          [&](QWidget *, int current, QString &name, bool) {
                              offered = current;
                              name = QStringLiteral("Másik kereskedő");
                              return 2;
                          });
    QString reasonShown;
    int keyShown = 0;
    ASSERT_TRUE(openPlain(18211, [&](TfrmNcarBidDetail *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        ASSERT_FALSE(w->grpbBidCancellation->isHidden());
        w->cmbeVHC_CANCELLATION_REASON->ClickButton();
        reasonShown = w->cmbeVHC_CANCELLATION_REASON->text();
        keyShown = w->cmbeVHC_CANCELLATION_REASON->CustomValue().toInt();
        ASSERT_TRUE(w->btnOK->isEnabled());
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
    }));
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(reasonShown, QStringLiteral("Másik kereskedő"));
    EXPECT_EQ(keyShown, 2);
    EXPECT_EQ(serverValue(QStringLiteral("select vhc_cancellation_reason_id from vehicle_order where basic_data_id = "
                                         "18211")),
              QStringLiteral("2"))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(NcarBidPriceTest, ADoubleClickBehindOkMarksEveryFieldAndASaveWritesThemAllThenDisablesOk)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18201, 'Mentő Vevő 18201')"));
    seedPricedBid(18201);
    serverSql(QStringLiteral("update vehicle_order set importer_visible_indicator = 'y', megjegyzes = 'régi' where "
                             "basic_data_id = 18201"));
    login();
    bool okMarked = false, okAfter = true, clearedAfter = false;
    ASSERT_TRUE(openPlain(18201, [&](TfrmNcarBidDetail *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        // The memo typed without its mark: only the double click makes it go.
        {
            // The loading flag is what keeps programmatic changes from being marked. It is set
            // while the text is put in and then returned to its earlier value, so the memo differs
            // from the server without the window knowing.
            const bool wasLoading = w->FLoading;
            w->FLoading = true;
            w->mMemo->setPlainText(QStringLiteral("új megjegyzés"));
            w->FLoading = wasLoading;
        }
        // The click goes to the panel near its corner, not to one of the buttons on it.
        QTest::mouseDClick(w->pButtonOkCancel, Qt::LeftButton, {}, QPoint(2, 2));
        // Three positions stand for the rest: 6 for the sales type, 215 for the memo and 220 for
        // the fleet sale. Nothing was edited in the usual way, so the marks come from the double
        // click.
        okMarked = w->btnOK->isEnabled() && w->ChangeFlags.IsMarked(6) && w->ChangeFlags.IsMarked(215) &&
                   w->ChangeFlags.IsMarked(220);
        ASSERT_TRUE(w->SaveChangedFields());
        okAfter = w->btnOK->isEnabled();
        clearedAfter = !w->ChangeFlags.HasChanges();
    }));
    EXPECT_TRUE(okMarked);
    EXPECT_FALSE(okAfter);
    EXPECT_TRUE(clearedAfter);
    // The memo has arrived although its edit was not marked. The importer's mark goes from y to
    // null, since the save writes that column too.
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(importer_visible_indicator, 'null') || ':' || megjegyzes || ':' || "
                                         "customer_id || ':' || nvl(sales_type, -1) from vehicle_order where "
                                         "basic_data_id = 18201")),
              QStringLiteral("null:új megjegyzés:18201:0"));
}

} // namespace

namespace {

TEST_F(NcarBidDetailTest, AnOrderWithoutQuotationRowLoadsUnnumberedAndOneOnADeletedCarShowsNothing)
{
    // The two cars differ in the deleted mark alone. Neither of their orders has a row among the
    // quotations.
    serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, brand_id, deleted) values (18161, "
                             "'BID-CAR-18161', 'WF0DELETED018161', 1, 'y'), (18162, 'BID-CAR-18162', "
                             "'WF0KEPT00018162', 1, NULL)"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, car_guid, new_used_flag, "
                             "brand_id, site_id, bid) values (18161, 18161, 'BID-CAR-18161', 'new', 1, 1, 1), (18162, "
                             "18162, 'BID-CAR-18162', 'new', 1, 1, 1)"));
    login();
    // The result pairs the number of records with the two texts. It starts with values that cannot
    // come from the window, so an action that did not run is noticed.
    const auto look = [&](int id) {
        QPair<int, QString> seen{-1, QStringLiteral("?")};
        TNcarBidDetail request;
        request.bidType = 1;
        request.basicDataId = QString::number(id);
        EXPECT_TRUE(open(request, [&](TfrmNcarBidDetail *w) {
            seen = {w->qryData->RecordCount(), w->ceBidNum->text() + u'|' + w->ebVIN->text()};
        }));
        return seen;
    };
    // The order without a quotation row is still loaded: there is one record, an empty number and
    // the vehicle's identification. The one on the deleted car gives no record and leaves both
    // fields empty.
    EXPECT_EQ(look(18162), qMakePair(1, QStringLiteral("|WF0KEPT00018162")));
    EXPECT_EQ(look(18161), qMakePair(0, QStringLiteral("|")));
    // Read-only, nothing is removed.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vehicle_order where basic_data_id in (18161, 18162)")),
              QStringLiteral("2"));
}

} // namespace

namespace {

TEST_F(NcarBidPriceTest, ATradeInChangedInTheQuotationReadsTheAccountAgainAndItsListKnowsTheEngine)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18241, 'Beszámító Vevő 18241')"));
    seedPricedBid(18241);
    // The order's car carries the engine number.
    serverSql(QStringLiteral("insert into car (car_id, car_guid, motor_serial, brand_id) values (18241, 'CAR-18241', "
                             "'MS-18241', 1)"));
    // The trade-in list shows the trade-ins of an order with a number.
    serverSql(QStringLiteral("update vehicle_order set car_guid = 'CAR-18241', own_order_number = 'AJ-18241' where "
                             "basic_data_id = '18241'"));
    serverSql(QStringLiteral("insert into vhc_compensation (id, guid, ncar_basic_data_id, compensated_vhc_order_no, "
                             "compensated_vhc_vin, usr_id, memo, market_price, compensation_price, credit_indicator, "
                             "compensated_date) values (18241, 'G18241', '18241', 'IDG-18241', 'WVW18241', 2, "
                             "'Beszámítás 18241', 1700000, 1650000, 'N', sysdate)"));
    // The setting is made before the login, so the trade-in page is there when the quotation
    // opens.
    const qiro::test::FlagSetting tradeIns(s_server->port(), QStringLiteral("vhc_compensation_enabled"), true);
    RegisterVhcRecordLists();
    login();
    QString engine = QStringLiteral("?");
    double agreedBefore = -1, agreedAfter = -1;
    bool modified = false;
    ASSERT_TRUE(openPlain(18241, [&](TfrmNcarBidDetail *w) {
        QTabBar *tabs = w->pcMain->tabBar();
        // The page is chosen by a click on its tab, as the user would do it. The frame is then
        // taken from the window's pointer, and the test stops if it is not the expected kind.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(w->pcMain->indexOf(w->ts_vhc_compensation)).center());
        auto *frame = qobject_cast<TfrmVhcCompensationFrame *>(w->FCompensationFrame);
        ASSERT_NE(frame, nullptr);
        engine = frame->MotorSerial;
        // The agreed price is noted before the server's value changes. Both readings come from the
        // same open window, so the difference is due to the trade-in dialog.
        agreedBefore = w->cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE->Value();
        // The deal's agreed trade-in price as the server sums it after the change.
        serverSql(QStringLiteral("update vehicle_order set vhc_comp_agreed_price = 1234000 where basic_data_id = "
                                 "'18241'"));
        ASSERT_EQ(frame->mdSearch->RecordCount(), 1);
        // The dialog is modal, so its watcher must be in place before the key is pressed in the
        // list. Accepting it without changes is enough: the point is that the account is read
        // again afterwards.
        OnModal<TfrmVhcCompensationInsUpd> onModify([&](TfrmVhcCompensationInsUpd *d) {
            modified = true;
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        frame->tvSearch->setFocus();
        QTest::keyClick(frame->tvSearch, Qt::Key_Return, Qt::ControlModifier);
        agreedAfter = w->cueACCOUNTING_VHC_COMPENSATION_AGREED_PRICE->Value();
    }));
    EXPECT_TRUE(modified) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(engine, QStringLiteral("MS-18241"));
    EXPECT_EQ(agreedBefore, 0.0);
    // The figure comes from the server's sum, put there by the test, and not from the trade-in's
    // own price of 1650000.
    EXPECT_EQ(agreedAfter, 1234000.0);
}

TEST_F(NcarBidPriceTest, TheTestDrivesOfTheQuotationsOrderAreListedForItsCustomerWhereTheInstallationKeepsThem)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18231, 'Tesztelő Vevő 18231')"));
    seedPricedBid(18231);
    // The installation without test drives and trade-ins first (the demo keeps them).
    std::optional<qiro::test::FlagSetting> noTestDrives, noTradeIns;
    noTestDrives.emplace(s_server->port(), QStringLiteral("vhc_test_drive_enabled"), false);
    noTradeIns.emplace(s_server->port(), QStringLiteral("vhc_compensation_enabled"), false);
    QList<TVhcTestDriveLoad> loads;
    int made = 0;
    // The test drive list belongs to another area, so the slot that makes it is filled here with a
    // plain label. It is created inside the panel it is given and named, so the window's page can
    // be searched for it.
    TSlotOverride create(TVehicleSalesServices::CreateVhcTestDriveFrameSlot(), [&](const TVhcTestDriveFrameRequest &r) {
        ++made;
        auto *frame = new QLabel(QStringLiteral("tesztvezetések"), r.panel);
        frame->setObjectName(QStringLiteral("frmTestDrive"));
        return static_cast<QWidget *>(frame);
    });
    TSlotOverride load(TVehicleSalesServices::LoadVhcTestDrivesSlot(),
                       [&](QWidget *, const TVhcTestDriveLoad &l) { loads << l; });
    const auto pages = [this] {
        QPair<bool, bool> shown{true, true};
        EXPECT_TRUE(openPlain(18231, [&](TfrmNcarBidDetail *w) {
            shown = {w->pcMain->isTabVisible(w->pcMain->indexOf(w->ts_vhc_test_drive)),
                     w->pcMain->isTabVisible(w->pcMain->indexOf(w->ts_vhc_compensation))};
            if (shown.first) {
                EXPECT_NE(w->p_vhc_test_drive->findChild<QLabel *>(QStringLiteral("frmTestDrive")), nullptr);
            }
        }));
        return shown;
    };
    login();
    EXPECT_EQ(pages(), qMakePair(false, false));
    // With the page switched off the frame is not made at all, so the hidden page costs no query.
    EXPECT_EQ(made, 0);
    noTestDrives.reset();
    noTradeIns.reset();
    const qiro::test::FlagSetting testDrives(s_server->port(), QStringLiteral("vhc_test_drive_enabled"), true);
    const qiro::test::FlagSetting tradeIns(s_server->port(), QStringLiteral("vhc_compensation_enabled"), true);
    login();
    EXPECT_EQ(pages(), qMakePair(true, true));
    EXPECT_EQ(made, 1);
    ASSERT_FALSE(loads.isEmpty());
    // The quotation is for a new vehicle, so its order goes into the one field and the other stays
    // empty. The customer comes with it, and the list may be edited because the window is open for
    // editing.
    EXPECT_EQ(loads.last().newVehicleOrder, QStringLiteral("18231"));
    EXPECT_TRUE(loads.last().usedVehicleOrder.isEmpty());
    EXPECT_EQ(loads.last().partyId, 18231);
    EXPECT_EQ(loads.last().partyName, QStringLiteral("Tesztelő Vevő 18231"));
    EXPECT_TRUE(loads.last().editable);
}

} // namespace

namespace {

// The lists of other areas have their pages where the installation keeps them: the discount
// items instead of the discount page, the claims and costs only for who may see claims.
TEST_F(NcarBidPriceTest, TheDiscountItemsClaimsAndCostsPagesFollowTheInstallationAndTheClaimsRight)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18291, 'Igénylő Vevő 18291')"));
    seedPricedBid(18291);
    // Without the discount items, claims and costs first.
    std::vector<std::unique_ptr<qiro::test::FlagSetting>> flags;
    const auto setFlags = [&flags](bool on) {
        // The old settings are released before new ones are made for the same codes. Made the
        // other way round, the release would come after the new values were in place.
        flags.clear();
        for (const char *code : {"use_vhc_discount_items", "vhc_claim_enabled", "vhc_cost_enabled"})
            flags.push_back(std::make_unique<qiro::test::FlagSetting>(s_server->port(), QLatin1String(code), on));
    };
    setFlags(false);
    // The four pages are compared as one value, which the defaulted operator allows. A case is
    // then a single line with the expected combination.
    struct TPages
    {
        bool discount, discountItems, claims, costs;
        bool operator==(const TPages &) const = default;
    };
    const auto pages = [this] {
        TPages shown{false, false, false, false};
        EXPECT_TRUE(openPlain(18291, [&](TfrmNcarBidDetail *w) {
            const auto visible = [w](QWidget *tab) { return w->pcMain->isTabVisible(w->pcMain->indexOf(tab)); };
            shown = {visible(w->ts_discount), visible(w->ts_discount_new), visible(w->ts_vhc_claim),
                     visible(w->ts_vhc_cost)};
            // The discount items sit beside the discount page they replace, and the account's
            // discounts button goes to whichever of the two is shown.
            EXPECT_EQ(w->pcMain->indexOf(w->ts_discount_new), w->pcMain->indexOf(w->ts_discount) + 1);
            w->btnACCOUNTING_DISCOUNTS->click();
            EXPECT_EQ(w->pcMain->currentWidget(), shown.discount ? w->ts_discount : w->ts_discount_new);
        }));
        return shown;
    };
    // The rights differ from the shorter list further down in the claims right alone, so the two
    // last cases show its effect by itself.
    const QString claimRights = QStringLiteral("NCAR_FUNC_VIEW,NCAR_FUNC_BID_CREATE,NCAR_FUNC_CLAIM_VIEW,");
    login();
    SetUserRights(claimRights);
    EXPECT_EQ(pages(), (TPages{true, false, false, false}));
    setFlags(true);
    login();
    SetUserRights(claimRights);
    EXPECT_EQ(pages(), (TPages{false, true, true, true}));
    // Without the right to see claims neither list shows.
    SetUserRights(QStringLiteral("NCAR_FUNC_VIEW,NCAR_FUNC_BID_CREATE,"));
    // The flags are still on here. The discount items stay, while the claims and the costs go
    // together with the one missing right.
    EXPECT_EQ(pages(), (TPages{false, true, false, false}));
}

} // namespace

namespace {

// Where the installation works with discount items, the quotation's items page lists those
// of its vehicle order. Editing, an item written saves the quotation's pending edits first,
// marks it changed and reads it again; looking at a quotation, the items are only shown.
TEST_F(NcarBidPriceTest, TheDiscountItemsPageListsAndWritesTheQuotationsItems)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18331, 'Engedményes Vevő 18331')"));
    seedPricedBid(18331);
    // The two items have different fixed values: a percentage of 3 for the first and a net amount
    // for the second. The bold cells checked further down follow from this.
    serverSql(QStringLiteral("insert into vhc_discount (id, ncar_basic_data_id, discount_type_id, description, "
                             "position, fix_value, discount, discount_value_ne, discount_value_br) values "
                             "(18331, '18331', 1, 'Általános 18331', 1, 'P', 3, 27000, 34290), "
                             "(18332, '18331', 2, 'Kereskedői 18331', 2, 'N', 0, 10000, 12700)"));
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) values (18331, "
                             "100, 'use_vhc_discount_items', 'F', 'y')"));
    const auto restore =
        qScopeGuard([] { serverSql(QStringLiteral("delete from system_params where param_id = 18331")); });
    login();
    // The values are read by row number and field, which leaves the current record where it is. A
    // query that is not open gives an empty list.
    const auto descriptions = [](TfrmVhcDiscountFrame *f) {
        QStringList values;
        for (int row = 0; f->qry_discount->Active() && row < f->qry_discount->RecordCount(); ++row)
            values << f->qry_discount->ValueAt(row, f->qry_discount->FindField(QStringLiteral("DESCRIPTION")))
                          .toString();
        return values;
    };
    ASSERT_TRUE(openPlain(18331, [&](TfrmNcarBidDetail *w) {
        w->pcMain->setCurrentWidget(w->ts_discount_new);
        TfrmVhcDiscountFrame *f = w->FDiscountFrame;
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(w->p_vhc_discount->isAncestorOf(f));
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(descriptions(f), (QStringList{QStringLiteral("Általános 18331"), QStringLiteral("Kereskedői 18331")}));
        // The footer counts the items under "Pozíció" and sums the amounts under their columns.
        const auto footer = [f](const char *field) {
            const TZcxGridDBColumn *c = f->tvVhcDiscount->ColumnByFieldName(QLatin1String(field));
            // Everything but the digits is removed, so separators and currency do not matter. A
            // total of 37000 may then read 37000 or, with two decimals, 3700000, and the patterns
            // below allow both.
            return c ? f->tvVhcDiscount->FooterText(c->Index()).remove(QRegularExpression(QStringLiteral("[^0-9]")))
                     : QStringLiteral("<no column>");
        };
        EXPECT_TRUE(f->tvVhcDiscount->OptionsView.Footer);
        EXPECT_EQ(footer("POSITION"), QStringLiteral("2"));
        // The totals are 27000 plus 10000 net and 34290 plus 12700 gross, which gives 37000 and
        // 46990.
        EXPECT_TRUE(footer("DISCOUNT_VALUE_NE").contains(QRegularExpression(QStringLiteral("^370000*$"))))
            << footer("DISCOUNT_VALUE_NE").toStdString();
        EXPECT_TRUE(footer("DISCOUNT_VALUE_BR").contains(QRegularExpression(QStringLiteral("^469900*$"))))
            << footer("DISCOUNT_VALUE_BR").toStdString();
        EXPECT_TRUE(footer("DISCOUNT_BASE_MOD_VALUE_NE").contains(QRegularExpression(QStringLiteral("^0+$"))))
            << footer("DISCOUNT_BASE_MOD_VALUE_NE").toStdString();
        // Percentages of different items cannot be added up, and this column has no total.
        EXPECT_TRUE(footer("DISCOUNT").isEmpty());
        // Each row's fixed value is bold: the first item's percent, the second one's net.
        const auto bold = [f](int row, const char *field) {
            const int column = f->tvVhcDiscount->ColumnByFieldName(QLatin1String(field))->Index();
            return f->tvVhcDiscount->model()->index(row, column).data(Qt::FontRole).value<QFont>().bold();
        };
        EXPECT_TRUE(bold(0, "DISCOUNT"));
        EXPECT_FALSE(bold(0, "DISCOUNT_VALUE_NE"));
        EXPECT_TRUE(bold(1, "DISCOUNT_VALUE_NE"));
        EXPECT_FALSE(bold(1, "DISCOUNT"));
        // Opening the page and reading the items has not marked anything, so the marks checked
        // after the deletion come from what is done there.
        EXPECT_FALSE(w->ChangeFlags.HasChanges());
        // A memo typed and not yet saved goes to the server before the item is deleted.
        w->mMemo->setPlainText(QStringLiteral("Engedmény előtt mentve"));
        ASSERT_TRUE(f->qry_discount->Locate(QStringLiteral("ID"), 18332, 0));
        ASSERT_TRUE(f->btnDiscountDel->isEnabled());
        QTest::mouseClick(f->btnDiscountDel, Qt::LeftButton);
        EXPECT_EQ(serverValue(QStringLiteral("select megjegyzes from vehicle_order where basic_data_id = '18331'")),
                  QStringLiteral("Engedmény előtt mentve"));
        // The item is marked as deleted and stays in the table. The list leaves it out, as the
        // next check shows.
        EXPECT_EQ(serverValue(QStringLiteral("select deleted from vhc_discount where id = 18332")), QStringLiteral("y"));
        EXPECT_EQ(descriptions(f), QStringList{QStringLiteral("Általános 18331")});
        // Saved, the memo is no longer pending; the quotation counts as changed by its items.
        EXPECT_FALSE(w->ChangeFlags.IsMarked(215));
        EXPECT_TRUE(w->ChangeFlags.IsMarked(4));
        EXPECT_TRUE(w->btnOK->isEnabled());
    }));
    // Only looked at: listed, not written.
    TNcarBidDetail request;
    // The same quotation is opened a second time without edit mode. The item deleted before is
    // still missing, and the three buttons that would write are disabled.
    request.bidType = 3;
    request.basicDataId = QStringLiteral("18331");
    request.editMode = false;
    request.keepDraft = true;
    ASSERT_TRUE(open(request, [&](TfrmNcarBidDetail *w) {
        w->pcMain->setCurrentWidget(w->ts_discount_new);
        TfrmVhcDiscountFrame *f = w->FDiscountFrame;
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(descriptions(f), QStringList{QStringLiteral("Általános 18331")});
        EXPECT_FALSE(f->btnDiscountNew->isEnabled());
        EXPECT_FALSE(f->btnDiscountDel->isEnabled());
        EXPECT_FALSE(f->btnDiscountModelChange->isEnabled());
    }));
}

// Each accessory is named by how it is invoiced; a profit is shown only where the prices it
// compares are in one currency, the one by the supplier's invoice only in the own one.
TEST_F(NcarBidPriceTest, AccessoriesAreNamedByTheirInvoicingAndProfitsShowOnlyBetweenPricesOfOneCurrency)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18301, 'Devizás Vevő 18301')"));
    seedPricedBid(18301);
    // The three accessories take the three stored values in turn, so each word for the invoicing
    // appears once.
    serverSql(QStringLiteral("insert into ncar_tartozek (tartozek_id, fcj_id, basic_data_id, fcj_name, chk_szamlara, "
                             "sell_price_ne, sell_price_br, sell_tax_id) values (18301, 0, '18301', 'Szőnyeg', '1', "
                             "100, 127, 1), (18302, 0, '18301', 'Tetőbox', '2', 200, 254, 1), (18303, 0, '18301', "
                             "'Gumi', '3', 300, 381, 1)"));
    login();
    QMap<QString, QString> invoicing;
    QStringList extraPrices;
    ASSERT_TRUE(openPlain(18301, [&](TfrmNcarBidDetail *w) {
        for (w->qryAccessories->First(); !w->qryAccessories->Eof(); w->qryAccessories->Next())
            invoicing.insert(w->qryAccessories->FieldByName(QStringLiteral("fcj_name"))->AsString(),
                             w->qryAccessories->FieldByName(QStringLiteral("acc_type_name"))->AsString());
        // The prices of the lists in the sell currency's decimals (the forint has none).
        for (int column = 0; column < w->tvExtras->ColumnCount(); ++column)
            if (w->tvExtras->Columns(column)->FieldName() == QLatin1String("SELL_PRICE_BR"))
                for (int row = 0; row < w->qryExtras->RecordCount(); ++row)
                    extraPrices << w->tvExtras->CellText(row, column);
    }));
    // The cells are sorted as texts, so the comparison does not depend on the order of the rows in
    // the list.
    extraPrices.sort();
    // Thousands apart by the locale's separator, a no-break space.
    EXPECT_EQ(extraPrices, (QStringList{QStringLiteral("100\u00A0000"), QStringLiteral("400\u00A0000")}))
        << extraPrices.join(u'|').toStdString();
    EXPECT_EQ(invoicing, (QMap<QString, QString>{{QStringLiteral("Szőnyeg"), QStringLiteral("Végösszegbe")},
                                                 {QStringLiteral("Tetőbox"), QStringLiteral("Tételesen")},
                                                 {QStringLiteral("Gumi"), QStringLiteral("Külön")}}));
    const QString own = serverValue(QStringLiteral("select currency_id from currency where iso_code = 'HUF'"));
    const QString euro = serverValue(QStringLiteral("select currency_id from currency where iso_code = 'EUR'"));
    // The pairs cover the three cases: both prices in the own currency, both in the same foreign
    // one, and two different ones. The ordinary profit needs equal currencies, and the supplier's
    // needs them to be the own one besides.
    const struct
    {
        QString sell, purchase;
        bool profit, supplierProfit;
    } cases[] = {{own, own, true, true}, {euro, euro, true, false}, {euro, own, false, false}};
    for (const auto &c : cases) {
        serverSql(QStringLiteral("update vehicle_order set sell_currency_id = %1, purc_currency_id = %2, "
                                 "reg_vat_currency_id = %1 where basic_data_id = 18301")
                      .arg(c.sell, c.purchase));
        // Both flags start as the opposite of what the case expects, so a window that did not run
        // its action fails the check.
        bool profit = !c.profit, supplierProfit = !c.supplierProfit;
        QString purchaseLabel;
        ASSERT_TRUE(openPlain(18301, [&](TfrmNcarBidDetail *w) {
            profit = w->lbPROFIT_PRICE->isVisibleTo(w->ts_financial) &&
                     w->cePROFIT_PRICE_NE->isVisibleTo(w->ts_financial);
            supplierProfit = w->lbPROFIT_SUPPLIER_PRICE->isVisibleTo(w->ts_financial) &&
                             w->cePROFIT_SUPPLIER_PRICE_NE->isVisibleTo(w->ts_financial);
            purchaseLabel = w->lbPURCHASE_PRICE_BASE_CURRECNCY->text();
        }));
        EXPECT_EQ(profit, c.profit) << c.sell.toStdString() << "/" << c.purchase.toStdString();
        EXPECT_EQ(supplierProfit, c.supplierProfit) << c.sell.toStdString() << "/" << c.purchase.toStdString();
        EXPECT_EQ(purchaseLabel, c.purchase == own ? QStringLiteral("HUF") : QStringLiteral("EUR"));
    }
}

} // namespace

namespace {

// Closing keeps the size the user left the window in, for the next opening.
TEST_F(NcarBidPriceTest, ClosingKeepsTheSizeTheUserLeftTheWindowIn)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18311, 'Méretező Vevő 18311')"));
    seedPricedBid(18311);
    // The stored sizes are removed before the case, so an older size cannot stand in for the new
    // one, and again by the guard at the end.
    const auto forget = [] {
        serverSql(QStringLiteral("delete from saved_form_datas where form_name = 'frmNcarBidDetail'"));
    };
    forget();
    const auto restore = qScopeGuard(forget);
    login();
    QSize left;
    ASSERT_TRUE(openPlain(18311, [&](TfrmNcarBidDetail *w) {
        // The change is made from the current size and by uneven amounts, so the stored width and
        // height cannot be the default ones or be mistaken for each other's difference.
        w->resize(w->size() - QSize(31, 17));
        left = w->size();
    }));
    const auto kept = [this](const char *key) {
        return serverValue(QStringLiteral("select data_value from saved_form_datas where form_name = "
                                          "'frmNcarBidDetail' and key_value = '%1'")
                               .arg(QLatin1String(key)));
    };
    EXPECT_EQ(kept("width"), QString::number(left.width()));
    EXPECT_EQ(kept("height"), QString::number(left.height()));
}

} // namespace

namespace {

TEST_F(NcarBidPriceTest, TheTaxButtonsTakeATypedAmountIntoTheTotalsAndACancelChangesNothing)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (18261, 'Adózó Vevő 18261')"));
    seedPricedBid(18261);
    login();
    // The typed-amount dialog the services offer when no calculator fills their slots.
    TSlotOverride regTax(TVehicleSalesServices::CalcRegTaxDialogSlot(), nullptr);
    TSlotOverride propertyTax(TVehicleSalesServices::CalcPropertyTaxDialogSlot(), nullptr);
    double totalBefore = 0, totalAfter = 0, payableBefore = 0, payableAfter = 0, taxAfterCancel = -1;
    ASSERT_TRUE(openPlain(18261, [&](TfrmNcarBidDetail *w) {
        totalBefore = w->ceSELL_PRICE_FULL_BR->Value();
        // Cancelled: the tax stays.
        OnModal<Tget_regado_frm> cancel([](Tget_regado_frm *d) {
            // An amount is entered and then cancelled. The 999 must not reach the tax field, which
            // would show it at once.
            d->ceValue->setValue(999);
            QTest::mouseClick(d->btnCancel, Qt::LeftButton);
        });
        w->btnREG_VAT_PRICE_CALCClick();
        EXPECT_TRUE(cancel.answered());
        taxAfterCancel = w->ceREG_VAT_PRICE_BR->Value();
        // The registration tax carries no VAT: both sides take the amount.
        OnModal<Tget_regado_frm> typed([](Tget_regado_frm *d) {
            d->ceValue->setValue(350000);
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
        });
        w->btnREG_VAT_PRICE_CALCClick();
        EXPECT_TRUE(typed.answered());
        EXPECT_EQ(w->ceREG_VAT_PRICE_NE->Value(), 350000.0);
        totalAfter = w->ceSELL_PRICE_FULL_BR->Value();
        // The payable amount is taken after the registration tax has changed, so the later
        // difference is that of the property tax alone.
        payableBefore = w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value();
        OnModal<Tget_regado_frm> duty([](Tget_regado_frm *d) {
            d->ceValue->setValue(20000);
            QTest::mouseClick(d->btnOk, Qt::LeftButton);
        });
        // The marks from the first tax are cleared, so position 216 found below belongs to the
        // property tax.
        w->ChangeFlags.Reset(u' ');
        w->btnVEHICLE_PROPERTY_TAX_AMOUNTClick();
        EXPECT_TRUE(duty.answered());
        EXPECT_EQ(w->cueVEHICLE_PROPERTY_TAX_AMOUNT->Value(), 20000.0);
        EXPECT_TRUE(w->ChangeFlags.IsMarked(216));
        payableAfter = w->cueACCOUNTING_SUM_PAYABLE_AMOUNT->Value();
    }));
    EXPECT_EQ(taxAfterCancel, 200000.0);
    // The total follows the new tax: 150,000 more than the seeded 200,000.
    EXPECT_EQ(totalAfter - totalBefore, 150000.0);
    EXPECT_EQ(payableAfter - payableBefore, 20000.0);
}

} // namespace

// The quotation's action is chosen among the actions that apply to its vehicle (an action of
// another make is not offered), and the chosen action's customer discount rate becomes the
// gross action percent.
TEST_F(NcarBidPriceTest, TheActionIsChosenAmongThoseOfTheVehicleAndBringsItsCustomerRate)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (28470, 'Akciós Vevő 28470')"));
    seedPricedBid(28470);
    // The two actions differ in their make and their rate. The quotation's vehicle is of make 1,
    // so 28475 with 4 percent is the one to be offered, and a 9 in the discount field would show
    // that the wrong one was taken.
    serverSql(QStringLiteral("insert into action (action_id, action_category_id, action_code, brand_id, "
                             "cus_discount_rate) values (28475, 1, 'BA28475', 1, 4), (28476, 1, 'BA28476', 2, 9)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('ACTION', 1, 28475, 'Saját márka akció 28475'), ('ACTION', 1, 28476, 'Más márka akció 28476')"));
    login();
    QStringList offered;
    bool registerOpened = false;
    ASSERT_TRUE(openPlain(28470, [&](TfrmNcarBidDetail *w) {
        w->pcMain->setCurrentWidget(w->ts_discount);
        if (!w->cbAction->isChecked())
            clickBox(w->cbAction);
        // The register would be the wrong chooser: it is closed at once and noted.
        OnModal<Taction_frm> wrong([&](Taction_frm *r) {
            registerOpened = true;
            QTest::mouseClick(r->b_exit, Qt::LeftButton);
        });
        OnModal<Tchoose_action_frm> chooser([&](Tchoose_action_frm *c) {
            QAbstractItemModel *model = c->tvSearch->model();
            int mine = -1;
            // The names of all rows are collected for the later checks, and the row of the
            // expected action is remembered on the way. It stays at -1 if the action is not
            // offered, and the chooser's callback then ends before a click.
            for (int row = 0; row < model->rowCount(); ++row) {
                offered << model->index(row, 0).data().toString();
                if (offered.last() == QStringLiteral("Saját márka akció 28475"))
                    mine = row;
            }
            ASSERT_GE(mine, 0);
            // The row is clicked at the middle of its first cell, which selects it. The choose
            // button then takes the selected row.
            QTest::mouseClick(c->tvSearch->viewport(), Qt::LeftButton, {},
                              c->tvSearch->visualRect(model->index(mine, 0)).center());
            QTest::mouseClick(c->b_choose, Qt::LeftButton);
        });
        w->ceACTION->ClickButton();
        EXPECT_TRUE(chooser.answered());
        EXPECT_EQ(w->ceACTION->CustomValue().toInt(), 28475);
        EXPECT_EQ(w->ceACTION->text(), QStringLiteral("Saját márka akció 28475"));
        EXPECT_EQ(w->ceDISCOUNT_PERCENTAGE_ACTION_BR->Value(), 4.0);
    }));
    EXPECT_FALSE(registerOpened);
    EXPECT_TRUE(offered.contains(QStringLiteral("Saját márka akció 28475")));
    EXPECT_FALSE(offered.contains(QStringLiteral("Más márka akció 28476")));
}
