// The negotiation's CRM section against the reference server: a new negotiation's
// defaults, every change written into the record at once (an unticked fleet deal and a
// cleared fleet partner as no value), and the quotation reference chosen in the quotation
// search and saved with the negotiation.

#include "vhcnegfixture.h"

#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "vehiclesales/negotiation/vhcnegotiationdetails.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "vehiclesales/negotiation/vhcnegsections.h"
#include "vehiclesales/quotation/ncarbidsearch.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

namespace {

using choosertest::OnModal;
using vhcnegtest::VhcNegotiationEditor;

QVariant headValue(const char *column)
{
    TZMemTable *head = TdmVhcNegotiation::Instance()->mdVHC_NEGOTIATION;
    const TField *f = head->FindField(QLatin1String(column));
    return f ? f->Value() : QVariant(QStringLiteral("<no column>"));
}

TEST_F(VhcNegotiationEditor, TheCrmSectionStartsWithItsDefaultsAndWritesEveryChangeIntoTheRecord)
{
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (19101, 'Flotta Partner 19101'), "
                             "(19102, 'Ajánlatos Vevő 19102')"));
    serverSql(QStringLiteral("insert into vehicle_order (vehicle_order_id, basic_data_id, new_used_flag, brand_id, "
                             "site_id, bid, customer_id) values (19102, 19102, 'new', 1, 1, 1, 19102)"));
    serverSql(QStringLiteral("insert into ncar_bid (bid_id, bid_number, cus_id, bid_status, ncar_basic_datas_id, "
                             "create_date, bid_expiry) values (19102, 'AJ-19102', 19102, 1, 19102, datetime('now'), "
                             "'2099-01-31 00:00:00')"));
    login();
    SetIsSuperUser(true);
    QVariant fleetBoxAfterUntick = QStringLiteral("unset"), fleetPartnerAfterClear = QStringLiteral("unset");
    QVariant offer;
    bool defaults = false;
    bool answered = false;
    openEditor(
        0, 0,
        [&](TfrmVhcNegotiationDetails *w) {
            auto *crm = qobject_cast<TframeVhcNegotiationCRM *>(w->Section(3));
            ASSERT_NE(crm, nullptr);
            // One vehicle, buyer, warranty and activity types 1; no rating, range, source or trigger.
            defaults = crm->cue_no_of_vehicles->Value() == 1 && crm->dblcmb_type_of_buyer->KeyValue().toInt() == 1 &&
                       crm->dblcmb_warranty_type->KeyValue().toInt() == 1 &&
                       crm->dblcmb_activity_type->KeyValue().toInt() == 1 &&
                       crm->dblcmb_opportunity_rating->KeyValue().toString().isEmpty() &&
                       crm->dblcmb_used_car_source->KeyValue().toInt() == -1 &&
                       crm->dblcmb_marketing_trigger->KeyValue().toInt() == -1;
            // The fleet partner opens its chooser after the configured number of typed characters.
            EXPECT_EQ(crm->cmb_fleet_financing_company->AutoClickLength(),
                      serverValue(QStringLiteral("select num_value from system_params where code = "
                                                 "'auto_cussearch_char'"))
                          .toInt());
            crm->dblcmb_opportunity_rating->SetKeyValue(QStringLiteral("HOT"));
            EXPECT_EQ(headValue("opportunity_rating").toString(), QStringLiteral("HOT"));
            EXPECT_TRUE(w->btnSave->isEnabled());
            crm->chk_fleet_sales_opportunity->setChecked(true);
            EXPECT_EQ(headValue("fleet_sales_opportunity").toString(), QStringLiteral("Y"));
            crm->chk_fleet_sales_opportunity->setChecked(false);
            fleetBoxAfterUntick = headValue("fleet_sales_opportunity");
            crm->cmb_fleet_financing_company->setText(QStringLiteral("Flotta Partner 19101"));
            crm->cmb_fleet_financing_companyButtonClick();
            EXPECT_EQ(headValue("fleet_financing_company_id").toString(), QStringLiteral("19101"));
            crm->cmb_fleet_financing_company->setFocus();
            crm->cmb_fleet_financing_company->selectAll();
            QTest::keyClick(crm->cmb_fleet_financing_company, Qt::Key_Delete);
            fleetPartnerAfterClear = headValue("fleet_financing_company_id");
            // The quotation chosen in the quotation search by the typed number.
            crm->cmbe_offer->setText(QStringLiteral("AJ-19102"));
            OnModal<TfrmNcarBidSearch> onSearch([](TfrmNcarBidSearch *s) {
                QTest::mouseClick(s->btnSearch, Qt::LeftButton);
                QTest::mouseClick(s->b_ok, Qt::LeftButton);
            });
            crm->cmbe_offerButtonClick();
            EXPECT_TRUE(onSearch.answered());
            offer = headValue("offer_id");
            EXPECT_EQ(crm->cmbe_offer->CustomValue().toString(), QStringLiteral("AJ-19102"));
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btnSave, Qt::LeftButton);
        },
        &answered);
    ASSERT_TRUE(answered);
    EXPECT_TRUE(defaults);
    EXPECT_TRUE(fleetBoxAfterUntick.isNull()) << fleetBoxAfterUntick.toString().toStdString();
    EXPECT_TRUE(fleetPartnerAfterClear.isNull()) << fleetPartnerAfterClear.toString().toStdString();
    EXPECT_EQ(offer.toString(), QStringLiteral("AJ-19102"));
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(opportunity_rating, '-') || ':' || nvl(fleet_sales_opportunity, "
                                         "'-') || ':' || nvl(fleet_financing_company_id, 0) || ':' || offer_id || ':' "
                                         "|| type_of_buyer_id || ':' || no_of_vehicles from vhc_negotiation order by "
                                         "id desc limit 1")),
              QStringLiteral("HOT:-:0:AJ-19102:1:1"));
}

} // namespace
