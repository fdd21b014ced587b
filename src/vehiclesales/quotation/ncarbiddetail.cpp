#include "vehiclesales/quotation/ncarbiddetail.h"
#include "vehiclesales/quotation/ncarbidparts.h"

#include "base/fieldtype.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/params.h"
#include "base/programerror.h"
#include "controls/controlhelpers.h"
#include "controls/formhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zdbgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "crm/customerevents.h"
#include "documents/dot/dotdm.h"
#include "framework/sessionvalues.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/sessionrecords.h"
#include "shell/shareddatamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/claims/vhcclaimframe.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/ncarbidchanges.h"
#include "vehiclesales/core/ncarchanges.h"
#include "vehiclesales/discounts/vhcdiscountframe.h"
#include "vehiclesales/quotation/ncarprintchoosers.h"
#include "vehiclesales/quotation/vhccancellation.h"

#include <QGroupBox>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using qiro::masterdata::RegisterSession;
using qiro::masterdata::SetRegisterParam;

QString nbdText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

QPushButton *nbdButton(int id, const char *text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(nbdText(id, text), parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QVariant nbdValue(TZRpcClientDBQuery *q, const char *field)
{
    if (!q || !q->Active() || q->IsEmpty())
        return QVariant();
    const TField *f = q->FindField(QLatin1String(field));
    return f ? f->Value() : QVariant();
}

QString nbdPartnerName(int id)
{
    if (id <= 0)
        return QString();
    TZRpcClientDBQuery name;
    name.SetSession(RegisterSession());
    name.SetSql({QStringLiteral("SELECT GET_CUS_NAME_BY_ID(:pcus) CUS_NAME FROM dual")});
    SetRegisterParam(name, QStringLiteral("pcus"), id);
    name.Open();
    return name.IsEmpty() ? QString() : name.FieldByName(QStringLiteral("CUS_NAME"))->AsString();
}

bool nbdFlag(TZRpcClientDBQuery *q, const QString &column)
{
    // The flags are stored as "y" or null: any value counts as set.
    const QVariant value = nbdValue(q, column.toLatin1().constData());
    return !value.isNull() && !value.toString().isEmpty();
}

TZRpcClientDBStoredProc *nbdCommonProc(const QString &name)
{
    TdmVHC *vhc = TdmVHC::Instance();
    if (!vhc)
        return nullptr;
    TZRpcClientDBStoredProc &sp = vhc->stpCommon();
    sp.Params().clear();
    sp.SetStoredProcName(QString());
    sp.SetStoredProcName(name);
    return &sp;
}

void nbdKeepMemoWithin(QPlainTextEdit *memo, int limit, bool &loading)
{
    if (memo->toPlainText().size() <= limit)
        return;
    const bool wasLoading = loading;
    loading = true;
    memo->setPlainText(memo->toPlainText().left(limit));
    memo->moveCursor(QTextCursor::End);
    loading = wasLoading;
}

namespace {

// The vehicle order columns the quotation reads, under their own names.
const char *const kNbdOrderColumns[] = {
    "BASIC_DATA_ID", "OWN_ORDER_NUMBER", "CUSTOMER_ID", "CUSTOMER_CONTACT_ID", "FINANCIER_ID", "FINANCIER_CONTACT_ID",
    "FLEET", "ACTION_ID", "KSH_ID", "SELL_TAX_ID", "SELL_CURRENCY_ID", "SELL_CURRENCY_RATE", "PURC_TAX_ID",
    "PURC_CURRENCY_ID", "PURC_CURRENCY_RATE", "REG_VAT_TAX_ID", "REG_VAT_CURRENCY_ID", "REG_VAT_CURRENCY_RATE",
    "REG_VAT_PRICE_NE", "REG_VAT_PRICE_BR", "CUS_AC_OFFICIAL_DUES_AMOUNT", "CUS_AC_PAYMENT_VOUCHER_AMOUNT",
    "CUS_AC_OTHER_INCOMINGS_AMOUNT", "CUS_AC_OTHER_OUTGOINGS_AMOUNT", "VEHICLE_PROPERTY_TAX_AMOUNT",
    "BAL_VHC_STOCK_FINANCING_COST", "BAL_VHC_TRANSFERING_COST", "BAL_SERVICE_PROFIT_COST", "BAL_OTHER_PROFIT_COST",
    "BAL_OTHER_PROFIT_COST_MEMO", "EXPECTED_RELEASE_DATE", "ORDER_DATE", "CONFIRMATION_DATE",
    "EXPECTED_ARRIVAL_DATE", "GATE_RELEASE_DATE", "COMPOUND_IN_DATE", "COMPOUND_OUT_DATE", "IMPORTER_REQUEST_DATE",
    "ACCOMPANYING_DOC_REQUEST_DATE", "DEALER_DELIVERY_DATE", "CUSTOMER_NOTIFICATION_DATE", "RELEASE_PLANNED_DATE",
    "RELEASE_DATE", "REPORTING_DATE", "CLOSING_DATE", "CUSTOMER_STATUS", "FACTORY_STATUS_ID", "FACTORY_ORDER_NUMBER",
    "TRANSFERED_TO_OTHER_DEALER", "FINANCE_CLEARING_DATE", "NCAR_FINANCE_TYPE_ID", "FAJTA", "ORDER_TYPE",
    "SALES_TYPE", "CONTR_MEMO", "MEGJEGYZES", "TAROLASI_KODSZAM", "TAROLASI_LOKATOR", "ELOSZERZODES_SZAMA",
    "ELOSZERZODES_DATE", "VEGSZERZODES_SZAMA", "VEGSZERZODES_DATE", "FIRST_CONTRACT_DATE", "VISTADATE",
    "ORBITNUMBER", "LAST_MODIFICATION_DATE", "RESERVING_DATE", "RESERVING_DATE_FROM", "RESERVING_DATE_TO",
    "RESERVING_MEMO", "PROJECTGUID", "LAST_MODIFICATION_USR_ID", "RESERVING_USR_ID", "SALESMAN_USR_ID",
    "ORDERING_USR_ID", "ORDERING_RESPONSIBLE_USR_ID", "BRAND_ID", "MODEL_ID", "MODEL_YEAR_ID", "CAR_TYPE_ID",
    "DESIGN_ID", "NCAR_MOTORTYPE_ID", "COLOR_CODE", "ORDER_CODE", "MODEL_CODE", "SCORE", "SHOWROOM_INDICATOR",
    "SHOWROOM_DATE_FROM", "SHOWROOM_DATE_TO", "DEMO_INDICATOR", "DEMO_DATE_FROM", "DEMO_DATE_TO",
    "EXCHANGE_INDICATOR", "EXCHANGE_DATE_FROM", "EXCHANGE_DATE_TO", "FLEET_INDICATOR", "IMPORTER_VISIBLE_INDICATOR",
    "COMMERCIAL_VEHICLE_INDICATOR", "DLR_REPORT_CUSTOMER", "DLR_REPORT_CONTRACT_DATE", "DLR_REPORT_INVOICE_DATE",
    "DLR_REPORT_RELEASE_DATE", "DLR_REPORT_REPORTING_DATE", "MANUFACTURE_LOCATION", "CURRENT_LOCATION", "GEAR_ID",
    "DRIVE_ID", "ADMINISTRATOR_USR_ID", "INVOICING_MEMO", "FIN_CREDIT_AMOUNT", "FIN_SELF_SOURCE_PERCENT",
    "FIN_SELF_SOURCE_AMOUNT", "FIN_AMOUNT_PER_MONTH", "FIN_DURATION", "FIN_CURRENCY_ID", "FIN_COMMISSION_PERCENT",
    "FIN_COMMISSION_AMOUNT", "FIN_MEMO", "FIN_CONTRACT_DATE", "FIN_SEND_TO_FINANCIER_DATE", "FIN_CREDIT_PAYMENT_DATE",
    "FIN_MISSING_DOC_WAIT_DATE", "FIN_MISSING_DOC_NOTIFY_DATE", "FIN_MISSING_DOC_DONE_DATE",
    "FIN_ACCEPTANCE_WAIT_DATE", "FIN_ACCEPTANCE_DONE_DATE", "FIN_ACCEPTANCE_NOTIFY_DATE", "FIN_CONTRACT_NUMBER",
    "INS_TPI_SELF_CONTRACT", "INS_TPI_NEW_ENTRANT", "INS_TPI_OLD_ENTRANT", "INS_TPI_PARALLEL", "INS_TPI_INSURER_ID",
    "INS_TPI_PREV_INSURER_ID", "INS_TPI_PREV_LIC_PLATE_NUMBER", "INS_TPI_PREV_POLICY_NUMBER",
    "INS_TPI_PREV_BONUS_CLASS_ID", "INS_TPI_CURR_BONUS_CLASS_ID", "INS_TPI_AMOUNT_PER_YEAR", "INS_TPI_AMOUNT_INITIAL",
    "INS_TPI_PAYMENT_TYPE_ID", "INS_TPI_PAYMENT_FREQ_ID", "INS_TPI_COMMISSION_PERCENT", "INS_TPI_COMMISSION_AMOUNT",
    "INS_TPI_CONTRACT_DATE", "INS_TPI_CONTRACT_NUMBER", "INS_CASCO_SELF_CONTRACT", "INS_CASCO_NO_CASCO",
    "INS_CASCO_BUILT_IN_CASCO", "INS_CASCO_INSURER_ID", "INS_CASCO_SELF_SOURCE_PERCENT",
    "INS_CASCO_SELF_SOURCE_AMOUNT", "INS_CASCO_PREV_BONUS_CLASS_ID", "INS_CASCO_CURR_BONUS_CLASS_ID",
    "INS_CASCO_AMOUNT_PER_YEAR", "INS_CASCO_AMOUNT_INITIAL", "INS_CASCO_PAYMENT_TYPE_ID", "INS_CASCO_PAYMENT_FREQ_ID",
    "INS_CASCO_COMMISSION_PERCENT", "INS_CASCO_COMMISSION_AMOUNT", "INS_CASCO_CONTRACT_DATE",
    "INS_CASCO_CONTRACT_NUMBER", "INS_MEMO", "RELEASE_FINAL_REVIEW_USR_ID", "RELEASE_FINAL_REVIEW_DATE",
    "RELEASE_SCHEDULE_USR_ID", "RELEASE_SCHEDULE_DATE", "RELEASE_MEMO", "VHC_DOCUMENTS_DONE_DATE",
    "VHC_DOCUMENTS_NOTIFY_DATE", "VHC_LICENCE_DONE_DATE", "VHC_LICENCE_NOTIFY_DATE", "VHC_GREEN_CARD_DONE_DATE",
    "VHC_GREEN_CARD_NOTIFY_DATE", "VHC_GENUINENESS_DONE_DATE", "VHC_GENUINENESS_NOTIFY_DATE",
    "VHC_OFFICE_REGIST_DONE_DATE", "VHC_OFFICE_REGIST_NOTIFY_DATE", "VHC_INSTALLATION_MEMO", "MEDIA_ADVERTISING",
    "MEDIA_CUSTOMER_RECOMMENDATION", "MEDIA_OTHERS", "MEDIA_OTHERS_MEMO", "MEDIA_EXTERNAL_RECOMMENDATION",
    "MEDIA_RETURNING_CUSTOMER", "MEDIA_SERVICE_REPAIR_CUSTOMER", "MEDIA_TEST_VEHICLE_PROGRAM",
    "MEDIA_INCOMING_CUSTOMER", "MEDIA_WEB_INTEREST_CUSTOMER", "PAYER_OWNER_DIFFERS_INDICATOR",
    "HANDICAPPED_COUPON_INDICATOR", "VHC_CANCELLATION_REASON_ID", "END_USER_CUSTOMER_ID", "DRIVER_CUSTOMER_ID",
    "FLEET_COMPANY_SALES"};

const char *const kNbdCarColumns[] = {
    "PRODUCT_DATE", "VIN_NUMBER", "LIC_PLATE_NUM", "MOTOR_SERIAL", "KEY_NUMBER", "RADIO_NUMBER", "CARD_NUMBER",
    "WHEEL_MATRIX_NUMBER", "FUEL_TANK_CAPACITY", "FUEL_CONSUMPTION_COMBINED", "MASS", "MASS_TOTAL",
    "NUMBER_OF_PASSENGERS", "EXHAUST_EMISSION_STANDARD", "ENVIRONMENT_RATE", "EUROTAX_CODE", "GREEN_CARD_NUMBER",
    "VEHICLE_LICENCE_NUMBER", "FIRST_INSTALL_DATE", "CAR_VALID", "GREEN_VALID", "GUARANTEE_VALIDITY_DATE",
    "CORROSION_GUARANTEE_DATE", "EXTRA_GAR_DATE", "ASSISTANCE_DATE", "COLOUR"};

// Names read through server functions: (expression, alias).
const char *const kNbdNamed[][2] = {
    {"GET_CUS_NAME_BY_ID(tbl.CUSTOMER_ID)", "CUSTOMER_NAME"},
    {"GET_CUS_NAME_BY_ID(tbl.CUSTOMER_CONTACT_ID)", "CUSTOMER_CONTACT_NAME"},
    {"GET_CUS_NAME_BY_ID(tbl.FINANCIER_ID)", "FINANCIER_NAME"},
    {"GET_CUS_NAME_BY_ID(tbl.FINANCIER_CONTACT_ID)", "FINANCIER_CONTACT_NAME"},
    {"GET_CUS_NAME_BY_ID(tbl.DLR_REPORT_CUSTOMER)", "DLR_REPORT_CUSTOMER_NAME"},
    {"GET_CUS_NAME_BY_ID(tbl.CURRENT_LOCATION)", "CURRENT_LOCATION_NAME"},
    {"GET_CUS_NAME_BY_ID(tbl.INS_TPI_INSURER_ID)", "INS_TPI_INSURER_NAME"},
    {"GET_CUS_NAME_BY_ID(tbl.INS_TPI_PREV_INSURER_ID)", "INS_TPI_PREV_INSURER_NAME"},
    {"GET_CUS_NAME_BY_ID(tbl.INS_CASCO_INSURER_ID)", "INS_CASCO_INSURER_NAME"},
    {"GET_CUS_NAME_BY_ID(tbl.END_USER_CUSTOMER_ID)", "END_USER_CUSTOMER_NAME"},
    {"GET_CUS_NAME_BY_ID(tbl.DRIVER_CUSTOMER_ID)", "DRIVER_CUSTOMER_NAME"},
    {"GET_CUS_NAME_BY_ID(bid.CUS_ID)", "CUS_NAME"},
    {"GET_USER_NAME(tbl.LAST_MODIFICATION_USR_ID)", "LAST_MODIFICATION_USR_NAME"},
    {"GET_USER_NAME(tbl.RESERVING_USR_ID)", "RESERVING_USR_NAME"},
    {"GET_USER_NAME(tbl.SALESMAN_USR_ID)", "SALESMAN_USR_NAME"},
    {"GET_USER_NAME(tbl.ORDERING_USR_ID)", "ORDERING_USR_NAME"},
    {"GET_USER_NAME(tbl.ORDERING_RESPONSIBLE_USR_ID)", "ORDERING_RESPONSIBLE_USR_NAME"},
    {"GET_USER_NAME(tbl.ADMINISTRATOR_USR_ID)", "ADMINISTRATOR_USR_NAME"},
    {"GET_USER_NAME(tbl.RELEASE_FINAL_REVIEW_USR_ID)", "RELEASE_FINAL_REVIEW_USR_NAME"},
    {"GET_USER_NAME(tbl.RELEASE_SCHEDULE_USR_ID)", "RELEASE_SCHEDULE_USR_NAME"},
    {"GET_SITE_CODE(tbl.SITE_ID)", "SITECODE"},
    {"GET_SITE_NAME(tbl.SITE_ID)", "SITE_NAME"},
    {"GET_CAR_BRAND_DESC(tbl.BRAND_ID)", "BRAND"},
    {"GET_CAR_MODEL_DESC(tbl.MODEL_ID)", "MODEL"},
    {"GET_CAR_MODEL_YEAR_DESC(tbl.MODEL_YEAR_ID)", "MODEL_YEAR"},
    {"GET_CAR_TYPE_DESC(tbl.CAR_TYPE_ID)", "TYPE"},
    {"GET_CAR_DESIGN_DESC(tbl.DESIGN_ID)", "DESIGN"},
    {"GET_CAR_MOTORTYPE_DESC(tbl.NCAR_MOTORTYPE_ID)", "MOTORTYPE"},
    {"GET_CAR_GEAR_DESC(tbl.GEAR_ID)", "GEAR"},
    {"GET_CAR_DRIVE_DESC(tbl.DRIVE_ID)", "DRIVE"},
    {"GET_NCAR_COLOUR_ID_CODE(tbl.BASIC_DATA_ID)", "COLOUR_ID_CODE"},
    {"GET_NCAR_VISTA_STATUS(tbl.basic_data_id)", "VISTA_STATUS_DESC"},
    {"GET_KSH_DESCRIPTION(tbl.KSH_ID, NULL)", "KSH_NAME"},
    {"GET_TAX_VALUE_FROM_ID(tbl.SELL_TAX_ID)", "SELL_TAX_VALUE"},
    {"GET_TAX_VALUE_FROM_ID(tbl.PURC_TAX_ID)", "PURC_TAX_VALUE"},
    {"GET_TAX_VALUE_FROM_ID(tbl.REG_VAT_TAX_ID)", "REG_VAT_TAX_VALUE"},
    {"CURR_CODE(tbl.SELL_CURRENCY_ID)", "SELL_CURRENCY_CODE"},
    {"CURR_CODE(tbl.PURC_CURRENCY_ID)", "PURC_CURRENCY_CODE"},
    {"CURR_CODE(tbl.REG_VAT_CURRENCY_ID)", "REG_VAT_CURRENCY_CODE"},
    {"DEF_DECIMAL(tbl.SELL_CURRENCY_ID)", "SELL_CURRENCY_DEC"},
    {"DEF_DECIMAL(tbl.PURC_CURRENCY_ID)", "PURC_CURRENCY_DEC"},
    {"DEF_DECIMAL(tbl.REG_VAT_CURRENCY_ID)", "REG_VAT_CURRENCY_DEC"},
    {"nvl(tbl.EXPORT_TYPE, 1)", "EXPORT_TYPE"},
    {"nvl(tbl.GK_ROUND_TYPE, 10)", "INVOICE_ROUND_GK_CUS"},
    {"tbl.VEGSZERZODES_DATE + system_num_value('ncar_contract_expiry_days')", "CONTRACT_EXPIRY_DATE"},
    {"(select c.fleet_code from customer c where c.cus_id = tbl.customer_id)", "FLEET_CODE"},
    {"VHC_PRICE_PCK.VHC_PURCHASE_PRICE_VALUE(1, bid.OWN_ORDER_NUMBER)", "VHC_PURCHASE_PRICE_NE"},
    {"VHC_PRICE_PCK.VHC_PURCHASE_PRICE_VALUE(2, bid.OWN_ORDER_NUMBER)", "VHC_PURCHASE_PRICE_BR"},
};

// The translated names: (table, id expression, alias).
const char *const kNbdTranslated[][3] = {
    {"TAXCODE", "tbl.SELL_TAX_ID", "SELL_TAX_NAME"},
    {"TAXCODE", "tbl.PURC_TAX_ID", "PURC_TAX_NAME"},
    {"TAXCODE", "tbl.REG_VAT_TAX_ID", "REG_VAT_TAX_NAME"},
    {"CURRENCY", "tbl.SELL_CURRENCY_ID", "SELL_CURRENCY_NAME"},
    {"CURRENCY", "tbl.PURC_CURRENCY_ID", "PURC_CURRENCY_NAME"},
    {"CURRENCY", "tbl.REG_VAT_CURRENCY_ID", "REG_VAT_CURRENCY_NAME"},
    {"CURRENCY", "tbl.FIN_CURRENCY_ID", "FIN_CURRENCY_NAME"},
    {"VEHICLE_CLASS", "tbl.FAJTA", "FAJTA_STR"},
    {"ACTION", "tbl.ACTION_ID", "ACTION_DESC"},
    {"NCAR_CUSTOMER_STATUS", "tbl.CUSTOMER_STATUS", "CUSTOMER_STATUS_DESC"},
    {"FACTORY_STATUS", "tbl.FACTORY_STATUS_ID", "SUPPLIER_STATUS_DESC"},
    {"NCAR_FINANCE_TYPE", "tbl.NCAR_FINANCE_TYPE_ID", "NCAR_FINANCE_TYPE_DESC"},
    {"FUEL", "NVL(car.fuel_id, m.fuel_id)", "FUEL_DESC"},
    {"INSURANCE_BONUS_CLASS_TPI", "tbl.INS_TPI_PREV_BONUS_CLASS_ID", "INS_TPI_PREV_BONUS_CLASS"},
    {"INSURANCE_BONUS_CLASS_TPI", "tbl.INS_TPI_CURR_BONUS_CLASS_ID", "INS_TPI_CURR_BONUS_CLASS"},
    {"INSURANCE_PAYM_TYPE", "tbl.INS_TPI_PAYMENT_TYPE_ID", "INS_TPI_PAYMENT_TYPE_NAME"},
    {"INSURANCE_PAYM_FREQ_TPI", "tbl.INS_TPI_PAYMENT_FREQ_ID", "INS_TPI_PAYMENT_FREQ_NAME"},
    {"INSURANCE_BONUS_CLASS_CASCO", "tbl.INS_CASCO_PREV_BONUS_CLASS_ID", "INS_CASCO_PREV_BONUS_CLASS"},
    {"INSURANCE_BONUS_CLASS_CASCO", "tbl.INS_CASCO_CURR_BONUS_CLASS_ID", "INS_CASCO_CURR_BONUS_CLASS"},
    {"INSURANCE_PAYM_TYPE", "tbl.INS_CASCO_PAYMENT_TYPE_ID", "INS_CASCO_PAYMENT_TYPE_NAME"},
    {"INSURANCE_PAYM_FREQ_CASCO", "tbl.INS_CASCO_PAYMENT_FREQ_ID", "INS_CASCO_PAYMENT_FREQ_NAME"},
    {"VHC_CANCELLATION_REASON", "tbl.VHC_CANCELLATION_REASON_ID", "VHC_CANCELLATION_REASON_NAME"},
};

// The price functions of the quotation, each called with the basic data id (and, for
// some, NULL and 'Y' after it).
const char *const kNbdPrices[] = {
    "LIST_PRICE_BASE_NE", "LIST_PRICE_BASE_BR", "LIST_PRICE_BASE_WITH_REG_NE", "LIST_PRICE_BASE_WITH_REG_BR",
    "LIST_PRICE_FULL_NE*", "LIST_PRICE_FULL_BR*", "LIST_PRICE_FULL_WITH_REG_NE", "LIST_PRICE_FULL_WITH_REG_BR",
    "FIN_CREDIT_AMOUNT", "DEPOSIT_PRICE_BR", "DEPOSIT_PRICE_PRECONTRACT_BR", "SELL_PRICE_BASE_NE",
    "SELL_PRICE_BASE_BR", "SELL_PRICE_BASE_WITH_REG_NE", "SELL_PRICE_BASE_WITH_REG_BR", "SELL_PRICE_FULL_NE",
    "SELL_PRICE_FULL_BR", "PURCHASE_PRICE_FIX_NE", "PURCHASE_PRICE_FIX_BR", "PURCHASE_PRICE_BASE_NE",
    "PURCHASE_PRICE_BASE_BR", "PURCHASE_PRICE_FULL_NE", "PURCHASE_PRICE_FULL_BR", "PURCHASE_PRICE_FULL_CALC_NE",
    "PURCHASE_PRICE_FULL_CALC_BR", "DISCOUNT_PERCENTAGE_DEALER", "DISCOUNT_PERCENTAGE_ACTION",
    "DISCOUNT_PERCENTAGE_FLEET", "DISCOUNT_PRICE_DEALER_NE*", "DISCOUNT_PRICE_DEALER_BR*",
    "DISCOUNT_PRICE_ACTION_NE*", "DISCOUNT_PRICE_ACTION_BR*", "DISCOUNT_PRICE_FLEET_NE*",
    "DISCOUNT_PRICE_FLEET_BR*", "DISCOUNT_PRICE_FULL_NE*", "DISCOUNT_PRICE_FULL_BR*", "OPTIONS_PURCHASE_PRICE_NE",
    "OPTIONS_PURCHASE_PRICE_BR", "OPTIONS_LIST_PRICE_NE", "OPTIONS_LIST_PRICE_BR", "ACC_PRICE_INCLUDED_NE",
    "ACC_PRICE_INCLUDED_BR", "ACC_PRICE_DETAILED_NE", "ACC_PRICE_DETAILED_BR", "ACC_PRICE_EXCLUDED_NE",
    "ACC_PRICE_EXCLUDED_BR", "ACC_PRICE_FULL_NE", "ACC_PRICE_FULL_BR", "REG_VAT_PRICE_NE", "REG_VAT_PRICE_BR",
    "VHC_COMP_OVERVALUATION_PRICE", "VHC_COMP_CREDIT_PRICE", "VHC_COMP_COMPENSATION_PRICE", "VHC_COMP_AGREED_PRICE",
    "VHC_CLAIM_PLAN_FIN_COMM_NE", "VHC_CLAIM_PLAN_CASCO_COMM_NE", "VHC_CLAIM_PLAN_TPI_COMM_NE",
    "VHC_CLAIM_PLAN_BONUS_NE", "VHC_CLAIM_PLAN_FLEET_NE", "VHC_CLAIM_PLAN_ACTION_NE", "VHC_CLAIM_PLAN_TARGET_NE",
    "VHC_CLAIM_PLAN_OTHER_INT_NE", "VHC_CLAIM_PLAN_OTHER_EXT_NE"};

std::unique_ptr<TZRpcClientDBQuery> nbdQuery(const char *name, QObject *owner)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->Name = QLatin1String(name);
    q->SetOwner(owner);
    q->SetSession(RegisterSession());
    return q;
}

TZComboEdit *nbdCombo(const char *name, QWidget *parent)
{
    auto *e = new TZComboEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

struct TNbdGridColumn
{
    const char *field;
    int id;
    const char *caption;
    bool visible = true;
};

TZDBGrid *nbdGrid(const char *name, TDataSource *source, QWidget *parent,
                  const std::initializer_list<TNbdGridColumn> &columns)
{
    auto *grid = new TZDBGrid(parent);
    grid->setObjectName(QLatin1String(name));
    for (const TNbdGridColumn &column : columns) {
        TZColumn *c = grid->AddColumn();
        c->SetFieldName(QLatin1String(column.field));
        c->SetTitleCaption(nbdText(column.id, column.caption));
        c->SetVisible(column.visible);
    }
    grid->SetDataSource(source);
    return grid;
}

QVariant nbdIdOrNull(const TZComboEdit *edit)
{
    const int id = edit->CustomValue().toInt();
    return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>());
}

} // namespace

TfrmNcarBidDetail::TfrmNcarBidDetail(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmNcarBidDetail"));
    setWindowTitle(nbdText(0, "Tárgyalási napló (Árajánlat) adatok"));
    resize(980, 640);
    qryData = nbdQuery("qryData", this);
    qryDataPrices = nbdQuery("qryDataPrices", this);
    qrySeries = nbdQuery("qrySeries", this);
    qryExtras = nbdQuery("qryExtras", this);
    qryColor = nbdQuery("qryColor", this);
    qryCarpet = nbdQuery("qryCarpet", this);
    qryAccessories = nbdQuery("qryAccessories", this);
    // The equipment lists read by name.
    const auto options = [](char kind) {
        return QStringLiteral("SELECT * FROM NCAR_OPTIONS_PRICE WHERE OPTIONS_TYPE = '%1' AND BASIC_DATA_ID = :pid "
                              "ORDER BY OPTIONS_NAME")
            .arg(QLatin1Char(kind));
    };
    qrySeries->SetSql({options('S')});
    qryExtras->SetSql({options('E')});
    qryColor->SetSql({options('C')});
    qryCarpet->SetSql({options('K')});
    qryAccessories->SetSql(
        {QStringLiteral("select acc.ncar_tartozek_id, acc.basic_data_id, acc.fcj_id, acc.fcj_name, acc.SELL_PRICE_NE, "
                        "acc.SELL_PRICE_BR, acc.SELL_PRICE_BR - acc.SELL_PRICE_NE SELL_PRICE_TAX, acc.stat_id, "
                        "acc.ksh_id, get_ksh_description(acc.ksh_id, NULL) ksh_name, acc.ksh_number, acc.sell_tax_id, "
                        "paramsname('taxcode', NULL, acc.sell_tax_id) sell_tax_name, tax.tax_value sell_tax_value, "
                        "acc.chk_szamlara acc_type_id, DECODE(acc.chk_szamlara, :pAccessorries_Invoice_Included, "
                        ":pvegosszeg, :pAccessorries_Invoice_Detailed, :ptetelesen, :pkulon) acc_type_name, "
                        "acc.no_wkf_job"),
         QStringLiteral("from ncar_tartozek acc, taxcode tax, ksh_number ksh"),
         QStringLiteral("where acc.sell_tax_id = tax.tax_id(+) and acc.ksh_id = ksh.ksh_id(+) and acc.basic_data_id = "
                        ":pid"),
         QStringLiteral("order by acc.fcj_name")});
    dsSeries = std::make_unique<TDataSource>();
    dsSeries->SetDataSet(qrySeries.get());
    dsExtras = std::make_unique<TDataSource>();
    dsExtras->SetDataSet(qryExtras.get());
    dsAccessories = std::make_unique<TDataSource>();
    dsAccessories->SetDataSet(qryAccessories.get());
    sp = std::make_unique<TZRpcClientDBStoredProc>();
    sp->Name = QStringLiteral("sp");
    sp->SetOwner(this);
    sp->SetSession(RegisterSession());

    auto *layout = new QVBoxLayout(this);
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    // --- The vehicle and its numbers across the top ---
    p_basic_data = new QGroupBox(this);
    p_basic_data->setObjectName(QStringLiteral("p_basic_data"));
    const auto shown = [this](const char *name) {
        auto *e = new QLineEdit(p_basic_data);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        return e;
    };
    cmbeBrand = nbdCombo("cmbeBrand", p_basic_data);
    cmbeModel = nbdCombo("cmbeModel", p_basic_data);
    cmbeModelYear = nbdCombo("cmbeModelYear", p_basic_data);
    cmbeType = nbdCombo("cmbeType", p_basic_data);
    cmbeDesign = nbdCombo("cmbeDesign", p_basic_data);
    cmbeMotorType = nbdCombo("cmbeMotorType", p_basic_data);
    cmbeGear = nbdCombo("cmbeGear", p_basic_data);
    cmbeDrive = nbdCombo("cmbeDrive", p_basic_data);
    cmbeColor = nbdCombo("cmbeColor", p_basic_data);
    cmbeCarpet = nbdCombo("cmbeCarpet", p_basic_data);
    ebVIN = shown("ebVIN");
    ebMotorSerialNumber = shown("ebMotorSerialNumber");
    ebFactoryOrderNumber = shown("ebFactoryOrderNumber");
    ebOwnOrderNumber = shown("ebOwnOrderNumber");
    ebLicPlateNumber = shown("ebLicPlateNumber");
    ceBidNum = shown("ceBidNum");
    const struct
    {
        int id;
        const char *caption;
        QWidget *edit;
    } top[] = {{1000692, "Gyártmány", cmbeBrand},
               {1000696, "Modell", cmbeModel},
               {1000700, "Modell év", cmbeModelYear},
               {1000704, "Felszereltség", cmbeType},
               {1004517, "Kivitel", cmbeDesign},
               {1010233, "Motor tipus", cmbeMotorType},
               {1000716, "Sebességváltó", cmbeGear},
               {0, "Kerékhajtás", cmbeDrive},
               {1004324, "Szín", cmbeColor},
               {1010219, "Kárpit", cmbeCarpet},
               {1001425, "Alvázszám", ebVIN},
               {1004066, "Motorszám", ebMotorSerialNumber},
               {0, "Gyári rend.sz.", ebFactoryOrderNumber},
               {2212015, "Saját rendelésszám", ebOwnOrderNumber},
               {1001423, "Rendszám", ebLicPlateNumber},
               {2205696, "Napló szám", ceBidNum}};
    const auto labelled = [](QGridLayout *grid, int row, int column, QWidget *edit, int id, const char *caption) {
        auto *label = new QLabel(nbdText(id, caption), edit->parentWidget());
        label->setObjectName(edit->objectName() + QStringLiteral("_label"));
        label->setBuddy(edit);
        grid->addWidget(label, row, column);
        grid->addWidget(edit, row, column + 1);
    };
    auto *topGrid = new QGridLayout(p_basic_data);
    int cell = 0;
    for (const auto &h : top) {
        labelled(topGrid, cell / 4, (cell % 4) * 2, h.edit, h.id, h.caption);
        ++cell;
    }
    layout->addWidget(p_basic_data);

    // --- The prices, the partner, the validity and the sale direction on the left ---
    pBasicContainerPanel = new QWidget(this);
    pBasicContainerPanel->setObjectName(QStringLiteral("pBasicContainerPanel"));
    auto *left = new QVBoxLayout(pBasicContainerPanel);
    left->setContentsMargins(0, 0, 0, 0);
    buildPricePages();
    left->addWidget(p_sale);
    gbCustomer = new QGroupBox(nbdText(2204165, "Partner"), pBasicContainerPanel);
    gbCustomer->setObjectName(QStringLiteral("gbCustomer"));
    ceCustomer = nbdCombo("ceCustomer", gbCustomer);
    mCustomer = new QPlainTextEdit(gbCustomer);
    mCustomer->setObjectName(QStringLiteral("mCustomer"));
    mCustomer->setReadOnly(true);
    mCustomer->setMaximumHeight(64);
    ceCustomer_contact = nbdCombo("ceCustomer_contact", gbCustomer);
    bt_tablet = nbdButton(0, "Tablet", "bt_tablet", gbCustomer);
    auto *partner = new QGridLayout(gbCustomer);
    labelled(partner, 0, 0, ceCustomer, 1010325, "&Vevő");
    ZSpb_cusevents = nbdButton(0, "!", "ZSpb_cusevents", gbCustomer);
    ZSpb_cusevents->setFixedWidth(24);
    partner->addWidget(ZSpb_cusevents, 0, 2);
    connect(ZSpb_cusevents, &QPushButton::clicked, this, [this] { ZSpb_cuseventsClick(); });
    partner->addWidget(mCustomer, 1, 1);
    labelled(partner, 2, 0, ceCustomer_contact, 1000938, "Kontakt");
    partner->addWidget(bt_tablet, 3, 1, Qt::AlignRight);
    left->addWidget(gbCustomer);
    grpbBidExpiry = new QGroupBox(pBasicContainerPanel);
    grpbBidExpiry->setObjectName(QStringLiteral("grpbBidExpiry"));
    deBID_EXPIRY = new TZDateEdit(grpbBidExpiry);
    deBID_EXPIRY->setObjectName(QStringLiteral("deBID_EXPIRY"));
    dblcmbBID_STATUS = new TZDBLookupComboBox(grpbBidExpiry);
    dblcmbBID_STATUS->setObjectName(QStringLiteral("dblcmbBID_STATUS"));
    auto *validity = new QGridLayout(grpbBidExpiry);
    labelled(validity, 0, 0, deBID_EXPIRY, 2205694, "Napló érvényesség");
    labelled(validity, 1, 0, dblcmbBID_STATUS, 2205695, "Napló státusz");
    left->addWidget(grpbBidExpiry);
    grpbBidCancellation = new QGroupBox(pBasicContainerPanel);
    grpbBidCancellation->setObjectName(QStringLiteral("grpbBidCancellation"));
    cmbeVHC_CANCELLATION_REASON = nbdCombo("cmbeVHC_CANCELLATION_REASON", grpbBidCancellation);
    cmbeVHC_CANCELLATION_REASON->setReadOnly(true);
    labelled(new QGridLayout(grpbBidCancellation), 0, 0, cmbeVHC_CANCELLATION_REASON, 2205674, "Elállás oka");
    left->addWidget(grpbBidCancellation);
    // The withdrawal reason is chosen from its register, and a new one is a change of the
    // quotation.
    connect(cmbeVHC_CANCELLATION_REASON, &TZCustomComboEdit::OnButtonClick, this,
            [this] { TVehicleSalesServices::ChooseVhcCancellationReasonInto(this, cmbeVHC_CANCELLATION_REASON); });
    connect(cmbeVHC_CANCELLATION_REASON, &TZCustomMaskEdit::OnChange, this, [this] {
        MarkChanged(205);
        if (!FLoading)
            Tdata_mod::_cmbeChangeEvent(cmbeVHC_CANCELLATION_REASON);
    });
    connect(cmbeVHC_CANCELLATION_REASON, &QLineEdit::editingFinished, this, [this] {
        if (!FLoading)
            Tdata_mod::_cmbeExitEvent(cmbeVHC_CANCELLATION_REASON);
    });
    btnMemoNotEmpty = nbdButton(2204225, "Megjegyzés", "btnMemoNotEmpty", pBasicContainerPanel);
    btnMemoNotEmpty->setVisible(false);
    left->addWidget(btnMemoNotEmpty);
    grpbExportType = new QGroupBox(pBasicContainerPanel);
    grpbExportType->setObjectName(QStringLiteral("grpbExportType"));
    buildSaleDirection(new QGridLayout(grpbExportType), 0);
    left->addWidget(grpbExportType);
    left->addStretch(1);
    auto *body = new QHBoxLayout;
    body->addWidget(pBasicContainerPanel);
    body->addWidget(pcMain, 1);
    layout->addLayout(body, 1);

    // --- The pages ---
    buildMediaPage();
    pcMain->addTab(ts_media, nbdText(2205598, "Média"));
    pcMain->addTab(ts_discount, nbdText(2204168, "Engedmények"));
    buildFinancingPage();
    buildFleetSaleGroup(ts_financing);
    pcMain->addTab(ts_financing, nbdText(2204167, "Finanszírozás"));
    buildInsurancePage();
    pcMain->addTab(ts_insurance, nbdText(2205440, "Biztosítás"));
    buildFramePages();
    ts_series = new QWidget(pcMain);
    ts_series->setObjectName(QStringLiteral("ts_series"));
    tvSeries = nbdGrid("tvSeries", dsSeries.get(), ts_series,
                       {{"OPTIONS_CODE", 1000150, "Kód"},
                        {"OPTIONS_NAME", 1008409, "Széria megnevezése"},
                        {"EOC_CODE", 2204995, "EOC"},
                        {"DOE_CODE", 2204996, "DOE"},
                        {"VISTA_NAME", 2204997, "VISTA"}});
    (new QVBoxLayout(ts_series))->addWidget(tvSeries);
    pcMain->addTab(ts_series, nbdText(2204170, "Szériák"));
    ts_extras = new QWidget(pcMain);
    ts_extras->setObjectName(QStringLiteral("ts_extras"));
    tvExtras = nbdGrid("tvExtras", dsExtras.get(), ts_extras,
                       {{"OPTIONS_CODE", 1000150, "Kód"},
                        {"OPTIONS_NAME", 1008411, "Extra megnevezése"},
                        {"SELL_PRICE_NE", 2204175, "Nettó ár"},
                        {"SELL_PRICE_BR", 2204176, "Bruttó ár"},
                        {"EOC_CODE", 2204995, "EOC"},
                        {"DOE_CODE", 2204996, "DOE"},
                        {"VISTA_NAME", 2204997, "VISTA"}});
    auto *extrasLayout = new QVBoxLayout(ts_extras);
    extrasLayout->addWidget(tvExtras);
    p_extras_button = new QWidget(ts_extras);
    p_extras_button->setObjectName(QStringLiteral("p_extras_button"));
    btnExtrasInsert = nbdButton(1000045, "Új", "btnExtrasInsert", p_extras_button);
    btnExtrasDelete = nbdButton(1000356, "Törlés", "btnExtrasDelete", p_extras_button);
    auto *extrasButtons = new QHBoxLayout(p_extras_button);
    extrasButtons->setContentsMargins(0, 0, 0, 0);
    extrasButtons->addWidget(btnExtrasInsert);
    extrasButtons->addWidget(btnExtrasDelete);
    extrasButtons->addStretch(1);
    extrasLayout->addWidget(p_extras_button);
    pcMain->addTab(ts_extras, nbdText(2204171, "Extrák"));
    ts_accessories = new QWidget(pcMain);
    ts_accessories->setObjectName(QStringLiteral("ts_accessories"));
    tvAccessories = nbdGrid("tvAccessories", dsAccessories.get(), ts_accessories,
                            {{"FCJ_ID", 1000404, "Azonosító"},
                             {"FCJ_NAME", 1010389, "Tartozék menü"},
                             {"SELL_TAX_NAME", 4000048, "ÁFA"},
                             {"SELL_PRICE_NE", 2204175, "Nettó ár"},
                             {"SELL_PRICE_BR", 2204176, "Bruttó ár"},
                             {"ACC_TYPE_NAME", 1005566, "Számlán"},
                             {"KSH_NAME", 4000047, "KSH", false}});
    auto *accessoriesLayout = new QVBoxLayout(ts_accessories);
    accessoriesLayout->addWidget(tvAccessories);
    p_accessories_button = new QWidget(ts_accessories);
    p_accessories_button->setObjectName(QStringLiteral("p_accessories_button"));
    btnFCJNew = nbdButton(1000045, "Új", "btnFCJNew", p_accessories_button);
    BtnFCJMode = nbdButton(1000046, "Módosít", "BtnFCJMode", p_accessories_button);
    BtnFCJDel = nbdButton(1000356, "Törlés", "BtnFCJDel", p_accessories_button);
    auto *accessoryButtons = new QHBoxLayout(p_accessories_button);
    accessoryButtons->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *b : {btnFCJNew, BtnFCJMode, BtnFCJDel})
        accessoryButtons->addWidget(b);
    accessoryButtons->addStretch(1);
    accessoriesLayout->addWidget(p_accessories_button);
    pcMain->addTab(ts_accessories, nbdText(2204172, "Tartozékok"));
    pcMain->addTab(ts_financial, nbdText(2204169, "Pénzügy"));
    ts_memo = new QWidget(pcMain);
    ts_memo->setObjectName(QStringLiteral("ts_memo"));
    mMemo = new QPlainTextEdit(ts_memo);
    mMemo->setObjectName(QStringLiteral("mMemo"));
    (new QVBoxLayout(ts_memo))->addWidget(mMemo);
    pcMain->addTab(ts_memo, nbdText(2204225, "Megjegyzés"));
    pcMain->addTab(ts_accounting, nbdText(2205680, "Elszámolás"));
    imgSalesPrev = nbdButton(0, "<", "imgSalesPrev", this);
    imgSalesNext = nbdButton(0, ">", "imgSalesNext", this);
    pcMain->setCornerWidget(imgSalesPrev, Qt::TopLeftCorner);
    pcMain->setCornerWidget(imgSalesNext, Qt::TopRightCorner);
    connect(imgSalesPrev, &QPushButton::clicked, this, [this] { imgSalesPrevClick(); });
    connect(imgSalesNext, &QPushButton::clicked, this, [this] { imgSalesNextClick(); });
    auto *buttons = new QHBoxLayout;
    btnVista = nbdButton(2001082, "Vista", "btnVista", this);
    btnPrint = nbdButton(2001072, "Nyomtat", "btnPrint", this);
    btnContract = nbdButton(1008764, "Értékesítés", "btnContract", this);
    btnCancellation = nbdButton(2205683, "Elállás", "btnCancellation", this);
    btn_edit_as_new = nbdButton(0, "Módosít újként", "btn_edit_as_new", this);
    btnOK = nbdButton(-102, "&Rendben", "btnOK", this);
    btnClose = nbdButton(1010152, "&Kilépés", "btnClose", this);
    for (QPushButton *b : {btnVista, btnPrint, btnContract, btn_edit_as_new, btnCancellation})
        buttons->addWidget(b);
    buttons->addStretch(1);
    // The panel behind OK and Exit: a double click marks every field for the next save, a
    // press logs the marked ones.
    pButtonOkCancel = new QWidget(this);
    pButtonOkCancel->setObjectName(QStringLiteral("pButtonOkCancel"));
    auto *okCancel = new QHBoxLayout(pButtonOkCancel);
    okCancel->setContentsMargins(6, 3, 6, 3);
    btnOK->setParent(pButtonOkCancel);
    btnClose->setParent(pButtonOkCancel);
    okCancel->addWidget(btnOK);
    okCancel->addWidget(btnClose);
    pButtonOkCancel->installEventFilter(this);
    buttons->addWidget(pButtonOkCancel);
    layout->addLayout(buttons);
    timerMemoNotEmpty = new QTimer(this);
    timerMemoNotEmpty->setObjectName(QStringLiteral("timerMemoNotEmpty"));
    timerMemoNotEmpty->setInterval(500);
    connect(timerMemoNotEmpty, &QTimer::timeout, this, [this] { timerMemoNotEmptyTimer(); });
    connect(btnMemoNotEmpty, &QPushButton::clicked, this, [this] { btnMemoNotEmptyClick(); });
    connect(btnVista, &QPushButton::clicked, this, [this] { btnVistaClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(btnContract, &QPushButton::clicked, this, [this] { btnContractClick(); });
    connect(bt_tablet, &QPushButton::clicked, this, [this] { bt_tabletClick(); });
    connect(cmbeColor, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbeColorButtonClick(); });
    connect(cmbeCarpet, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbeCarpetButtonClick(); });
    cmbeColor->setReadOnly(true);
    cmbeCarpet->setReadOnly(true);
    connect(btnExtrasInsert, &QPushButton::clicked, this, [this] { btnExtrasInsertClick(); });
    connect(btnExtrasDelete, &QPushButton::clicked, this, [this] { btnExtrasDeleteClick(); });
    connect(btnFCJNew, &QPushButton::clicked, this, [this] { btnFCJNewClick(); });
    connect(BtnFCJMode, &QPushButton::clicked, this, [this] { BtnFCJModeClick(); });
    connect(BtnFCJDel, &QPushButton::clicked, this, [this] { BtnFCJDelClick(); });
    bindTypeChoosers();
    bindOptionHints();
    connect(btnCancellation, &QPushButton::clicked, this, [this] { btnCancellationClick(); });
    connect(btn_edit_as_new, &QPushButton::clicked, this, [this] { btn_edit_as_newClick(); });
    connect(ceCustomer, &TZCustomComboEdit::OnButtonClick, this, [this] { ceCustomerButtonClick(); });
    connect(ceCustomer, &TZCustomMaskEdit::OnChange, this, [this] {
        // A typed change leaves no chosen customer until one is chosen for the text.
        if (FLoading)
            return;
        MarkChanged(4);
        ceCustomer->SetCustomValue(0);
        mCustomer->clear();
        // No customer, no contact of it.
        const bool wasLoading = FLoading;
        FLoading = true;
        ceCustomer_contact->clear();
        ceCustomer_contact->SetCustomValue(0);
        FLoading = wasLoading;
        MarkChanged(5);
        SoftEnableControl(false, ceCustomer_contact);
    });
    connect(ceCustomer_contact, &TZCustomComboEdit::OnButtonClick, this, [this] { ceCustomer_contactButtonClick(); });
    connect(ceCustomer_contact, &QLineEdit::textEdited, this, [this] {
        if (FLoading)
            return;
        MarkChanged(5);
        ceCustomer_contact->SetCustomValue(0);
    });
    connect(ceCustomer_contact, &QLineEdit::editingFinished, this, [this] {
        if (!FLoading && FEditMode && ceCustomer_contact->CustomValue().toInt() == 0 &&
            !ceCustomer_contact->text().trimmed().isEmpty())
            ceCustomer_contactButtonClick();
    });
    BindChangeValue(5, [this] { return ceCustomer_contact->CustomValue(); });
    connect(ceCustomer, &QLineEdit::editingFinished, this, [this] {
        if (!FLoading && FEditMode && ceCustomer->CustomValue().toInt() == 0 && !ceCustomer->text().trimmed().isEmpty())
            ceCustomerButtonClick();
    });
    connect(mMemo, &QPlainTextEdit::textChanged, this, [this] {
        // The memo holds at most 2000 characters.
        nbdKeepMemoWithin(mMemo, 2000, FLoading);
        MarkChanged(215);
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { reject(); });
}

TfrmNcarBidDetail::~TfrmNcarBidDetail() = default;

TZRpcClientDBStoredProc &TfrmNcarBidDetail::proc(const QString &name)
{
    sp->Params().clear();
    sp->SetStoredProcName(QString());
    sp->SetStoredProcName(name);
    return *sp;
}

void TfrmNcarBidDetail::OpenBidData()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int language = dm ? dm->GetDefLangIndex() : 0;
    qryData->Close();
    QStringList list{QStringLiteral("SELECT 'y' OWNSITE")};
    for (const char *c : kNbdOrderColumns)
        list << QStringLiteral(", tbl.%1").arg(QLatin1String(c));
    for (const char *c : kNbdCarColumns)
        list << QStringLiteral(", car.%1").arg(QLatin1String(c));
    list << QStringLiteral(", NVL(car.engine_cylinder_capacity, m.ccm) ENGINE_CYLINDER_CAPACITY")
         << QStringLiteral(", NVL(car.engine_power_kw, m.power_kw) ENGINE_POWER_KW")
         << QStringLiteral(", NVL(car.fuel_id, m.fuel_id) FUEL_ID")
         << QStringLiteral(", bid.BID_NUMBER, bid.OWN_ORDER_NUMBER ORIG_RENDELESSZAM, bid.BID_USR, bid.CREATE_DATE, "
                           "bid.BID_STATUS, bid.BID_ID, bid.BID_EXPIRY, bid.CUS_ID");
    for (const auto &n : kNbdNamed)
        list << QStringLiteral(", %1 %2").arg(QLatin1String(n[0]), QLatin1String(n[1]));
    // The rate kinds: no fixed rate is the daily one.
    const QString daily = nbdText(4200205, "Napi").replace(u'\'', QStringLiteral("''"));
    const QString fixed = nbdText(4200206, "Fix").replace(u'\'', QStringLiteral("''"));
    for (const char *kind : {"SELL", "PURC", "REG_VAT"})
        list << QStringLiteral(", DECODE(NVL(tbl.%1_CURRENCY_RATE, 0), 0, '%2', '%3') %1_CURRENCY_RATE_TYPE")
                    .arg(QLatin1String(kind), daily, fixed);
    for (const auto &t : kNbdTranslated)
        list << QStringLiteral(", ") +
                    SqlParamsNameAs(QLatin1String(t[0]), QLatin1String(t[1]), QLatin1String(t[2]), language);
    list << QStringLiteral("FROM vehicle_order tbl, CAR car, ncar_motortype m, NCAR_BID bid")
         << QStringLiteral("WHERE tbl.ncar_motortype_id = m.ncar_motortype_id(+)")
         << QStringLiteral("  AND tbl.BASIC_DATA_ID = bid.NCAR_BASIC_DATAS_ID(+)")
         << QStringLiteral("  AND car.CAR_GUID(+) = tbl.car_guid")
         << QStringLiteral("  AND car.DELETED IS NULL")
         << QStringLiteral("  AND tbl.BASIC_DATA_ID = :pBASIC_DATA_ID");
    qryData->SetSql(list);
    SetRegisterParam(*qryData, QStringLiteral("pBASIC_DATA_ID"), FBasicDataId);
    LogPreparingQuery(qryData.get(), this, QStringLiteral("qryData"));
    qryData->Open();

    qryDataPrices->Close();
    QStringList prices{QStringLiteral("SELECT tbl.BASIC_DATA_ID, tbl.OWN_ORDER_NUMBER")};
    for (const char *p : kNbdPrices) {
        QString name = QLatin1String(p);
        const bool extra = name.endsWith(u'*');
        name.remove(u'*');
        prices << QStringLiteral(", NCAR_PRICE_PCK.%1(tbl.BASIC_DATA_ID%2) %1")
                      .arg(name, extra ? QStringLiteral(", NULL, 'Y'") : QString());
    }
    prices << QStringLiteral("FROM vehicle_order tbl WHERE tbl.BASIC_DATA_ID = :pBASIC_DATA_ID");
    qryDataPrices->SetSql(prices);
    SetRegisterParam(*qryDataPrices, QStringLiteral("pBASIC_DATA_ID"), FBasicDataId);
    LogPreparingQuery(qryDataPrices.get(), this, QStringLiteral("qryDataPrices"));
    NcarPriceInitClear();
    qryDataPrices->Open();
}

void TfrmNcarBidDetail::OpenSeries()
{
    qrySeries->Close();
    SetRegisterParam(*qrySeries, QStringLiteral("pid"), FBasicDataId);
    qrySeries->Open();
    FormatGridColumns(tvSeries, nbdValue(qryData.get(), "SELL_CURRENCY_DEC").toInt());
}

void TfrmNcarBidDetail::OpenExtras()
{
    qryExtras->Close();
    SetRegisterParam(*qryExtras, QStringLiteral("pid"), FBasicDataId);
    qryExtras->Open();
    FormatGridColumns(tvExtras, nbdValue(qryData.get(), "SELL_CURRENCY_DEC").toInt());
}

void TfrmNcarBidDetail::OpenColor()
{
    qryColor->Close();
    SetRegisterParam(*qryColor, QStringLiteral("pid"), FBasicDataId);
    qryColor->Open();
}

void TfrmNcarBidDetail::OpenCarpet()
{
    qryCarpet->Close();
    SetRegisterParam(*qryCarpet, QStringLiteral("pid"), FBasicDataId);
    qryCarpet->Open();
}

void TfrmNcarBidDetail::OpenAccessories()
{
    qryAccessories->Close();
    qryAccessories->SetParams(qiro::Params());
    // acc_type_name: 1 in the total, 2 itemised, anything else invoiced separately.
    const struct
    {
        const char *name;
        QString value;
    } params[] = {{"pid", FBasicDataId},
                  {"pAccessorries_Invoice_Included", QStringLiteral("1")},
                  {"pAccessorries_Invoice_Detailed", QStringLiteral("2")},
                  {"pvegosszeg", nbdText(1008769, "Végösszegbe")},
                  {"ptetelesen", nbdText(1008770, "Tételesen")},
                  {"pkulon", nbdText(1008771, "Külön")}};
    for (const auto &p : params)
        SetRegisterParam(*qryAccessories, QLatin1String(p.name), p.value);
    if (Logger)
        Logger->DebugObj(this, QStringLiteral("refreshAccessories.logSQL"));
    LogPreparingQuery(qryAccessories.get(), this, QStringLiteral("qryAccessories"));
    if (Logger)
        Logger->DebugObj(this, QStringLiteral("refreshAccessories.Open"));
    qryAccessories->Open();
    if (Logger)
        Logger->DebugObj(this, QStringLiteral("refreshAccessories.setcxGridDisplayFormat"));
    FormatGridColumns(tvAccessories, nbdValue(qryData.get(), "SELL_CURRENCY_DEC").toInt());
}

void TfrmNcarBidDetail::ReloadAllData()
{
    OpenBidData();
    OpenSeries();
    OpenExtras();
    OpenAccessories();
    OpenColor();
    OpenCarpet();
}

void TfrmNcarBidDetail::buildFramePages()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto flag = [dm](const char *code) { return dm && dm->GetSysParamFlag(QLatin1String(code)); };
    const auto page = [this](const char *name, const char *panelName, QWidget *&panel) {
        auto *tab = new QWidget(pcMain);
        tab->setObjectName(QLatin1String(name));
        panel = new QWidget(tab);
        panel->setObjectName(QLatin1String(panelName));
        (new QVBoxLayout(tab))->addWidget(panel, 1);
        new QVBoxLayout(panel);
        return tab;
    };
    const auto notAvailable = [](QWidget *panel) {
        panel->layout()->addWidget(
            new QLabel(TModuleOpeners::NotAvailableText({QStringLiteral("vehiclesales")}), panel));
        static_cast<QVBoxLayout *>(panel->layout())->addStretch(1);
    };
    // The discount items, the vehicle claims and the vehicle costs are lists written on the
    // server as they are edited. The discount items stand in for the discount page.
    const bool discountItems = flag("use_vhc_discount_items");
    ts_discount_new = page("ts_discount_new", "p_vhc_discount", p_vhc_discount);
    if (discountItems)
        FDiscountFrame = TfrmVhcDiscountFrame::CreateFrame(
            this, p_vhc_discount, [this](bool saveFirst) { BeforeItemsChange(saveFirst); },
            [this](bool reloadAll, bool reloadDiscounts) { AfterItemsChange(reloadAll, reloadDiscounts); }, FEditMode,
            FEditMode);
    pcMain->insertTab(pcMain->indexOf(ts_discount) + 1, ts_discount_new, nbdText(2204168, "Engedmények"));
    pcMain->setTabVisible(pcMain->indexOf(ts_discount_new), discountItems);
    pcMain->setTabVisible(pcMain->indexOf(ts_discount), !discountItems);
    const bool claimsRight = HasRight(QStringLiteral("ncar_func_claim_view"), false);
    // The claims and costs of the vehicle are written on the server as they are edited, as
    // the discount items are: the quotation's pending changes are written first (its edit
    // goes on), and the quotation is read again after them.
    const auto claimFrame = [this](QWidget *panel, int kind) {
        return TfrmVhcClaimFrame::CreateFrame(
            this, panel, 1, kind, 0, 0, [this](bool saveFirst) { BeforeItemsChange(saveFirst); },
            [this](bool reloadAll, bool reloadDiscounts) { AfterItemsChange(reloadAll, reloadDiscounts); }, false,
            FEditMode, FEditMode, true);
    };
    ts_vhc_claim = page("ts_vhc_claim", "p_vhc_claim", p_vhc_claim);
    if (flag("vhc_claim_enabled") && claimsRight)
        FClaimFrame = claimFrame(p_vhc_claim, 1);
    ts_vhc_cost = page("ts_vhc_cost", "p_vhc_cost", p_vhc_cost);
    if (flag("vhc_cost_enabled") && claimsRight)
        FCostFrame = claimFrame(p_vhc_cost, 2);
    connect(pcMain, &QTabWidget::currentChanged, this, [this] {
        LoadClaimFrames();
        if (pcMain->currentWidget() == ts_discount_new)
            LoadDiscountFrame();
        // The lists load while they are in front.
        if (pcMain->currentWidget() == ts_vhc_compensation)
            LoadCompensationFrame();
        if (pcMain->currentWidget() == ts_vhc_test_drive)
            LoadTestDriveFrame();
    });
    // The trade-in list of the quotation's vehicle order, where the installation takes
    // trade-ins; without the vehicle sales records its page says so.
    ts_vhc_compensation = page("ts_vhc_compensation", "p_vhc_compensation", p_vhc_compensation);
    if (flag("vhc_compensation_enabled")) {
        TVhcDealSectionRequest request;
        request.kind = TVhcDealSectionKind::Compensation;
        request.owner = this;
        request.panel = p_vhc_compensation;
        // A changed trade-in changes the customer's account.
        request.changed = [this] { RefreshAccountingFromServer(); };
        FCompensationFrame = TVehicleSalesServices::CreateVhcDealSection(request);
    }
    if (FCompensationFrame)
        p_vhc_compensation->layout()->addWidget(FCompensationFrame);
    else
        notAvailable(p_vhc_compensation);
    pcMain->addTab(ts_vhc_compensation, nbdText(2205709, "Jármű beszámítás"));
    pcMain->setTabVisible(pcMain->indexOf(ts_vhc_compensation), flag("vhc_compensation_enabled"));
    ts_vhc_test_drive = page("ts_vhc_test_drive", "p_vhc_test_drive", p_vhc_test_drive);
    if (flag("vhc_test_drive_enabled")) {
        TVhcTestDriveFrameRequest request;
        request.owner = this;
        request.panel = p_vhc_test_drive;
        // A changed test drive may change the customer's account.
        request.changed = [this] { RefreshAccountingFromServer(); };
        FTestDriveFrame = TVehicleSalesServices::CreateVhcTestDriveFrame(request);
    }
    if (FTestDriveFrame)
        p_vhc_test_drive->layout()->addWidget(FTestDriveFrame);
    else
        notAvailable(p_vhc_test_drive);
    pcMain->addTab(ts_vhc_test_drive, nbdText(4000607, "Tesztvezetés"));
    pcMain->setTabVisible(pcMain->indexOf(ts_vhc_test_drive), flag("vhc_test_drive_enabled"));
    pcMain->addTab(ts_vhc_claim, nbdText(2301004, "Jármű visszaigénylések"));
    pcMain->setTabVisible(pcMain->indexOf(ts_vhc_claim), flag("vhc_claim_enabled") && claimsRight);
    pcMain->addTab(ts_vhc_cost, nbdText(0, "Jármű költségek"));
    pcMain->setTabVisible(pcMain->indexOf(ts_vhc_cost), flag("vhc_cost_enabled") && claimsRight);
}

void TfrmNcarBidDetail::LoadClaimFrames()
{
    // A quotation's vehicle has no order number of its own: a blank stands for it.
    for (TfrmVhcClaimFrame *frame : {FClaimFrame, FCostFrame})
        if (frame)
            frame->LoadForOrder(FBasicDataId, QStringLiteral(" "), ebMotorSerialNumber->text(), FEditMode, FEditMode);
}

void TfrmNcarBidDetail::LoadDiscountFrame()
{
    if (!FDiscountFrame)
        return;
    const QVariant decimals = nbdValue(qryData.get(), "SELL_CURRENCY_DEC");
    FDiscountFrame->LoadForDeal(nbdValue(qryData.get(), "BASIC_DATA_ID").toString(),
                                decimals.isNull() ? 2 : decimals.toInt(),
                                nbdValue(qryDataPrices.get(), "LIST_PRICE_FULL_NE").toDouble(),
                                nbdValue(qryDataPrices.get(), "LIST_PRICE_FULL_BR").toDouble(), FEditMode, FEditMode);
}

void TfrmNcarBidDetail::BeforeItemsChange(bool saveFirst)
{
    if (saveFirst && ChangeFlags.HasChanges())
        SaveChangedFields();
    MarkChanged(4);
}

void TfrmNcarBidDetail::AfterItemsChange(bool reloadAll, bool reloadDiscounts)
{
    if (reloadAll) {
        ReloadAllData();
        ShowBid(true);
        CalcPrices();
        RefreshAccountingFromServer();
    }
    if (reloadDiscounts)
        LoadDiscountFrame();
}

void TfrmNcarBidDetail::LoadTestDriveFrame()
{
    if (!FTestDriveFrame)
        return;
    TVhcTestDriveLoad load;
    load.newVehicleOrder = nbdValue(qryData.get(), "BASIC_DATA_ID").toString();
    load.partyId = ceCustomer->CustomValue().toInt();
    load.partyName = ceCustomer->text();
    load.editable = load.editableDetails = FEditMode;
    TVehicleSalesServices::LoadVhcTestDrives(FTestDriveFrame, load);
}

void TfrmNcarBidDetail::LoadCompensationFrame()
{
    if (!FCompensationFrame)
        return;
    TVhcDealSectionLoad load;
    load.basicDataId = nbdValue(qryData.get(), "BASIC_DATA_ID").toString();
    load.ownOrderNumber = nbdValue(qryData.get(), "OWN_ORDER_NUMBER").toString();
    // A new trade-in is recorded against the quotation's engine.
    load.motorSerial = nbdValue(qryData.get(), "MOTOR_SERIAL").toString();
    load.insertAllowed = load.modifyAllowed = FEditMode;
    TVehicleSalesServices::LoadVhcDealSection(FCompensationFrame, TVhcDealSectionKind::Compensation, load);
}

bool TfrmNcarBidDetail::InsertBidCopy()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBStoredProc &p = proc(QStringLiteral("NCAR_BID_PCK.NCAR_BID_INSERT"));
    SetVhcProcInputs(p, {{QStringLiteral("PORIG_BASIC_DATA_ID"), FBasicDataId},
                         {QStringLiteral("pUSR_ID"), dm ? dm->LoggedUserData().id : 0},
                         {QStringLiteral("pBID_ID_ORIG"), FOrigBidId}});
    p.ParamByName(QStringLiteral("pNEWBASIC_DATA_ID")) = {QStringLiteral("pNEWBASIC_DATA_ID"), ftString,
                                                          qiro::ParamType::Output, QVariant()};
    p.ExecProc();
    const qiro::Param *out = p.Params().findParam(QStringLiteral("pNEWBASIC_DATA_ID"));
    const QString id = out ? out->value.toString().trimmed() : QString();
    if (id.isEmpty())
        return false;
    FBasicDataId = id;
    FOwnDraft = true;
    return true;
}

bool TfrmNcarBidDetail::SaveBidHeader()
{
    TZRpcClientDBStoredProc &p = proc(QStringLiteral("NCAR_BID_PCK.NCAR_BID_UPDATE"));
    QList<QPair<QString, QVariant>> params{{QStringLiteral("pBASIC_DATA_ID"), FBasicDataId}};
    const struct
    {
        const char *name;
        TZComboEdit *edit;
    } keys[] = {{"pCUSTOMER_ID", ceCustomer}, {"pBRAND_ID", cmbeBrand},      {"pMODEL_ID", cmbeModel},
                {"pMODEL_YEAR_ID", cmbeModelYear}, {"pTYPE_ID", cmbeType},   {"pDESIGN_ID", cmbeDesign},
                {"pMOTORTYPE_ID", cmbeMotorType}, {"pGEAR_ID", cmbeGear},    {"pDRIVE_ID", cmbeDrive}};
    for (const auto &k : keys)
        params.append({QLatin1String(k.name), nbdIdOrNull(k.edit)});
    const struct
    {
        const char *name;
        TZCurrencyEdit *edit;
    } amounts[] = {{"pLIST_PRICE_BASE_NE", ceLIST_PRICE_BASE_NE},
                   {"pLIST_PRICE_BASE_BR", ceLIST_PRICE_BASE_BR},
                   {"pLIST_PRICE_FULL_NE", ceLIST_PRICE_FULL_NE},
                   {"pLIST_PRICE_FULL_BR", ceLIST_PRICE_FULL_BR},
                   {"pPURCHASE_PRICE_BASE_NE", cePURCHASE_PRICE_BASE_NE},
                   {"pPURCHASE_PRICE_BASE_BR", cePURCHASE_PRICE_BASE_BR},
                   {"pPURCHASE_PRICE_FULL_NE", cePURCHASE_PRICE_FULL_NE},
                   {"pPURCHASE_PRICE_FULL_BR", cePURCHASE_PRICE_FULL_BR},
                   {"pREG_VAT_PRICE_NE", ceREG_VAT_PRICE_NE},
                   {"pREG_VAT_PRICE_BR", ceREG_VAT_PRICE_BR}};
    for (const auto &a : amounts)
        params.append({QLatin1String(a.name), a.edit->Value()});
    params.append({QStringLiteral("pBID_EXPIRY"), VhcDateOrNull(qiro::ToQDateTime(deBID_EXPIRY->Date()))});
    SetVhcProcInputs(p, params);
    p.ParamByName(QStringLiteral("pBID_NUMBER")) = {QStringLiteral("pBID_NUMBER"), ftString, qiro::ParamType::Output,
                                                    QVariant()};
    p.ExecProc();
    const qiro::Param *out = p.Params().findParam(QStringLiteral("pBID_NUMBER"));
    ceBidNum->setText(out ? out->value.toString() : QString());
    FEditMode = false;
    return true;
}

void TfrmNcarBidDetail::SaveBidStatus()
{
    TZRpcClientDBStoredProc &p = proc(QStringLiteral("NCAR_BID_PCK.NCAR_BID_STATUS"));
    SetVhcProcInputs(p, {{QStringLiteral("pBID_GUID"), nbdValue(qryData.get(), "BID_ID")},
                         {QStringLiteral("pBID_STATUS"), dblcmbBID_STATUS->KeyValue()}});
    p.ExecProc();
}

void TfrmNcarBidDetail::CheckBidExpiry()
{
    const QDateTime expiry = nbdValue(qryData.get(), "BID_EXPIRY").toDateTime();
    if (nbdValue(qryData.get(), "BID_STATUS").toInt() != 1 || !expiry.isValid())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    if (expiry.date() >= today)
        return;
    dblcmbBID_STATUS->SetKeyValue(2);
    SaveBidStatus();
    OpenBidData();
    ShowBid();
    ApplyEditState();
    if (AppMessageDlg(FormatB(nbdText(2200015, "Lejárt az árajánlat érvényessége.%bKíván új árajánlatot készíteni?")),
                      mtConfirmation, mbYes | mbNo) == mrYes) {
        btn_edit_as_newClick();
        dblcmbBID_STATUS->SetKeyValue(1);
    }
}

void TfrmNcarBidDetail::CheckVehicleStillFree()
{
    if (ebOwnOrderNumber->text().trimmed().isEmpty() || dblcmbBID_STATUS->KeyValue().toInt() != 1 ||
        FOrigBasicDataId.isEmpty() || GetNcarCanMode(FOrigBasicDataId) == 0)
        return;
    AppMessageDlg(FormatB(nbdText(2200016, "A jármű karton már nem szabad státuszú.%bKérem törölje az árajánlatot "
                                           "vagy a gépkocsit szabadítsa fel!")),
                  mtWarning, mbOK);
    btnContract->setEnabled(false);
    btn_edit_as_new->setEnabled(false);
}

void TfrmNcarBidDetail::ShowBid(bool refreshOnly)
{
    if (FBasicDataId.isEmpty())
        return;
    // The handlers of the controls mark and recalculate nothing while they are filled; an
    // outer guard stays in place.
    const bool wasLoading = FLoading;
    FLoading = true;
    const auto done = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
    TZRpcClientDBQuery *q = qryData.get();
    // A refresh keeps what the user chose and has not saved: customer, number, make, expiry
    // and status.
    if (!refreshOnly) {
        int customer = 0, contact = 0;
        if (FEditMode && (FCustomerId >= 1 || FContactId >= 1)) {
            customer = FCustomerId;
            contact = FContactId;
        } else {
            customer = nbdValue(q, "CUS_ID").toInt();
            if (customer == 0)
                customer = nbdValue(q, "CUSTOMER_ID").toInt();
            contact = nbdValue(q, "CUSTOMER_CONTACT_ID").toInt();
        }
        if (customer > 0) {
            DisplayCustomer(customer, 0, ceCustomer, mCustomer, ZSpb_cusevents);
        } else {
            ceCustomer->clear();
            mCustomer->clear();
        }
        ceCustomer->SetCustomValue(customer);
        if (contact > 0)
            DisplayCustomer(contact, 0, ceCustomer_contact);
        else
            ceCustomer_contact->clear();
        ceCustomer_contact->SetCustomValue(contact);
        ceBidNum->setText(FEditMode ? QString() : nbdValue(q, "BID_NUMBER").toString());
    }
    switch (FBidType) {
    case 1:
    case 3:
        FOwnOrderNumber.clear();
        break;
    case 2:
        FOwnOrderNumber = nbdValue(q, "ORIG_RENDELESSZAM").toString();
        if (FEditMode && !FOrigBasicDataId.isEmpty()) {
            TZRpcClientDBQuery order;
            order.SetSession(RegisterSession());
            order.SetSql({QStringLiteral("SELECT own_order_number FROM vehicle_order WHERE basic_data_id = :pid")});
            SetRegisterParam(order, QStringLiteral("pid"), FOrigBasicDataId);
            order.Open();
            if (!order.IsEmpty())
                FOwnOrderNumber = order.FieldByName(QStringLiteral("own_order_number"))->AsString();
        }
        break;
    default:
        ShowProgramError(FormatB(QStringLiteral("Programmer error: unknown vhc bid type: \"%d\"!"), {FBidType}));
        break;
    }
    ebOwnOrderNumber->setText(FOwnOrderNumber);
    if (!refreshOnly) {
        // A new quotation without a make is of the make chosen in the main window.
        Tdata_mod *dm = Tdata_mod::Instance();
        if (FEditMode && nbdValue(q, "BRAND").isNull() && dm) {
            cmbeBrand->setText(dm->CurrentBrandName());
            cmbeBrand->SetCustomValue(dm->CurrentBrandId());
        } else {
            cmbeBrand->setText(nbdValue(q, "BRAND").toString());
            cmbeBrand->SetCustomValue(nbdValue(q, "BRAND_ID").toInt());
        }
    }
    const struct
    {
        TZComboEdit *edit;
        const char *key, *text;
    } combos[] = {{cmbeModel, "MODEL_ID", "MODEL"},         {cmbeModelYear, "MODEL_YEAR_ID", "MODEL_YEAR"},
                  {cmbeType, "CAR_TYPE_ID", "TYPE"},        {cmbeDesign, "DESIGN_ID", "DESIGN"},
                  {cmbeMotorType, "NCAR_MOTORTYPE_ID", "MOTORTYPE"}, {cmbeGear, "GEAR_ID", "GEAR"},
                  {cmbeDrive, "DRIVE_ID", "DRIVE"}};
    for (const auto &c : combos) {
        c.edit->setText(nbdValue(q, c.text).toString());
        c.edit->SetCustomValue(nbdValue(q, c.key).toInt());
    }
    const struct
    {
        QLineEdit *edit;
        const char *field;
    } numbers[] = {{ebFactoryOrderNumber, "FACTORY_ORDER_NUMBER"},
                   {ebLicPlateNumber, "LIC_PLATE_NUM"},
                   {ebVIN, "VIN_NUMBER"},
                   {ebMotorSerialNumber, "MOTOR_SERIAL"}};
    for (const auto &n : numbers)
        n.edit->setText(nbdValue(q, n.field).toString());
    // A new vehicle's colour is an option row; a used one's is the car's own.
    if (FNewVehicle) {
        cmbeColor->SetButtonVisible(true);
        cmbeColor->setText(nbdOptionText(qryColor.get(), false));
    } else {
        cmbeColor->SetButtonVisible(false);
        SoftEnableControl(false, cmbeColor);
        cmbeColor->setText(nbdValue(q, "COLOUR").toString());
    }
    cmbeCarpet->setText(nbdOptionText(qryCarpet.get(), false));
    LoadSaleDirection();
    if (!refreshOnly) {
        const QDateTime expiry = nbdValue(q, "BID_EXPIRY").toDateTime();
        deBID_EXPIRY->SetDate(expiry.isValid() ? qiro::ToDateTime(expiry) : NoDate);
        const QVariant status = nbdValue(q, "BID_STATUS");
        dblcmbBID_STATUS->SetKeyValue(FEditMode ? QVariant(1)
                                                : (status.isNull() ? QVariant() : QVariant(status.toInt())));
    }
    cmbeVHC_CANCELLATION_REASON->SetCustomValue(nbdValue(q, "VHC_CANCELLATION_REASON_ID").toInt());
    cmbeVHC_CANCELLATION_REASON->setText(nbdValue(q, "VHC_CANCELLATION_REASON_NAME").toString());
    grpbBidCancellation->setVisible(!cmbeVHC_CANCELLATION_REASON->text().isEmpty());
    LoadPriceControls();
    mMemo->setPlainText(nbdValue(q, "MEGJEGYZES").toString());
    ShowMemoReminder();
    LoadMediaControls();
    LoadFinancingControls();
    LoadFleetSaleControls();
    LoadInsuranceControls();
    LoadAccountingControls();
    CalcPrices();
    // The test drives of the customer the window shows.
    LoadTestDriveFrame();
    LoadCompensationFrame();
    LoadClaimFrames();
    LoadDiscountFrame();
}

void TfrmNcarBidDetail::ApplyEditState()
{
    // The panels the user works in: editable only in edit mode.
    SoftEnableChildren(FEditMode, pBasicContainerPanel);
    for (QWidget *panel : std::initializer_list<QWidget *>{ts_media, ts_discount, ts_financing, ts_insurance,
                                                            p_extras_button, p_accessories_button, p_vhc_test_drive,
                                                            p_vhc_compensation, p_vhc_discount, ts_accounting, ts_memo})
        SoftEnableChildren(FEditMode, panel);
    // The sums of the price chain are worked out from the prices and the discounts: a figure
    // typed there would be overwritten by the next calculation and never saved.
    for (TZCurrencyEdit *sum : {ceOPTIONS_LIST_PRICE_NE, ceOPTIONS_LIST_PRICE_BR, ceLIST_PRICE_FULL_NE,
                                ceLIST_PRICE_FULL_BR, ceDISCOUNT_PRICE_FULL_NE, ceDISCOUNT_PRICE_FULL_BR,
                                ceSELL_PRICE_BASE_NE, ceSELL_PRICE_BASE_BR, ceACCESSORIES_PRICE_FULL_NE,
                                ceACCESSORIES_PRICE_FULL_BR, ceSELL_PRICE_FULL_NE, ceSELL_PRICE_FULL_BR,
                                ceDISCOUNT_PRICE_BASE_NE, ceDISCOUNT_PRICE_BASE_BR, ceDiscountPrice_NE_Full,
                                ceDiscountPrice_BR_Full, ceLIST_PRICE_FULL_WITH_DISCOUNT_NE,
                                ceLIST_PRICE_FULL_WITH_DISCOUNT_BR})
        SoftEnableControl(false, sum);
    enableMediaButtons();
    // The vehicle type and the list prices are the quotation's own only for a plain one; a
    // new vehicle's colour and upholstery are its option rows.
    for (QWidget *w : std::initializer_list<QWidget *>{cmbeBrand, cmbeModel, cmbeModelYear, cmbeType, cmbeDesign,
                                                        cmbeMotorType, cmbeGear, cmbeDrive, ceLIST_PRICE_BASE_NE,
                                                        ceLIST_PRICE_BASE_BR, ceREG_VAT_PRICE_NE, ceREG_VAT_PRICE_BR})
        SoftEnableControl(FEditMode && FBidType == 3, w);
    for (TZComboEdit *w : {cmbeColor, cmbeCarpet})
        SoftEnableControl(FEditMode && FNewVehicle, w);
    mMemo->setReadOnly(!FEditMode);
    btnPrint->setEnabled(true);
    btn_edit_as_new->setEnabled(!FEditMode);
    btn_edit_as_new->setText(FEditMode ? nbdText(1008763, "Mentés újként") : nbdText(1008762, "Módosítás újként"));
    if (FEditMode) {
        btnOK->setEnabled(dblcmbBID_STATUS->KeyValue().toInt() == 1);
        btnExtrasDelete->setEnabled(qryExtras->Active() && !qryExtras->IsEmpty());
        for (QPushButton *b : {BtnFCJMode, BtnFCJDel})
            b->setEnabled(qryAccessories->Active() && !qryAccessories->IsEmpty());
        EnableActionDiscountFields(cbAction->isChecked());
        EnableFleetDiscountFields(cbFleet->isChecked());
        // A financier only for a financed sale; a cash sale drops the one left.
        const int salesType = rgrpSALES_TYPE->checkedId();
        SoftEnableControl(salesType >= 1 && salesType <= 3, cmbeFINANCIER);
        if (salesType == 0 && cmbeFINANCIER->CustomValue().toInt() > 0)
            ClearFinancing();
        SoftEnableControl(ceCustomer->CustomValue().toInt() > 0, ceCustomer_contact);
        SoftEnableControl(cmbeFINANCIER->CustomValue().toInt() > 0, cmbeFINANCIER_CONTACT);
        EnableFinancingFields(cmbeFINANCIER->CustomValue().toInt() > 0);
    } else {
        btnOK->setEnabled(false);
    }
    // Only an open quotation is sold or withdrawn; a realised one on a stock vehicle is not
    // copied.
    const int status = nbdValue(qryData.get(), "BID_STATUS").toInt();
    if (status == 1) {
        btnContract->setEnabled(FBidType != 3);
        btnCancellation->setEnabled(!FEditMode);
    } else {
        btnContract->setEnabled(false);
        btnCancellation->setEnabled(false);
        if (status == 3 && !FOwnOrderNumber.trimmed().isEmpty())
            btn_edit_as_new->setEnabled(false);
    }
    grpbBidCancellation->setVisible(!cmbeVHC_CANCELLATION_REASON->text().isEmpty());
    Tdata_mod *dm = Tdata_mod::Instance();
    btnVista->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("show_VISTA")) &&
                         cmbeBrand->text().toUpper() == QLatin1String("FORD"));
    cmbeColor->Required()->SetRequired(FNewVehicle && FBidType != 3);
    ceCustomer->Required()->SetRequired(true);
    MarkRequiredControl(dblcmbExportType);
    dblcmbBID_STATUS->Required()->SetRequired(true);
    deBID_EXPIRY->Required()->SetRequired(true);
}

void TfrmNcarBidDetail::SetupNumberFormats()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int decimals = dm ? dm->DefaultCurrencyData().currency_decimal : 0;
    const QString format = decimals != 0 ? QStringLiteral(",##0.00;-,##0.00") : QStringLiteral(",##0;-,##0");
    // The amount edits of the window show the session currency's decimals; the financing,
    // insurance and account editors keep their own formats. The values keep their digits:
    // the price chain rounds nowhere, the edits only show it rounded.
    for (TZCurrencyEdit *e : findChildren<TZCurrencyEdit *>())
        if (e->objectName().startsWith(QLatin1String("ce"))) {
            e->SetDisplayFormat(format);
            e->SetFormatOnEditing(true);
        }
    for (TZCurrencyEdit *e : {ceDISCOUNT_PERCENTAGE_DEALER_NE, ceDISCOUNT_PERCENTAGE_DEALER_BR,
                              ceDISCOUNT_PERCENTAGE_ACTION_NE, ceDISCOUNT_PERCENTAGE_ACTION_BR,
                              ceDISCOUNT_PERCENTAGE_FLEET_NE, ceDISCOUNT_PERCENTAGE_FLEET_BR}) {
        e->SetDecimalPlaces(2);
        e->SetDisplayFormat(QStringLiteral("0.00%"));
    }
    // A vehicle's price has nine figures at most: no edit is narrower than that in its format,
    // so that a squeezed column does not cut off the millions.
    for (TZCurrencyEdit *e : findChildren<TZCurrencyEdit *>())
        e->setMinimumWidth(qMax(e->minimumWidth(), e->fontMetrics().horizontalAdvance(
                                                       FormatNumberText(e->DisplayFormat(), -999999999.99)) +
                                                       e->fontMetrics().averageCharWidth() * 2));
}

void TfrmNcarBidDetail::InitDetail()
{
    ReloadAllData();
    {
        const bool wasLoading = FLoading;
        FLoading = true;
        const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
        if (FEditMode) {
            // A new quotation starts open, for the opener's partner, without discounts.
            dblcmbBID_STATUS->SetKeyValue(1);
            for (TZCurrencyEdit *e :
                 {ceDISCOUNT_PERCENTAGE_DEALER_NE, ceDISCOUNT_PERCENTAGE_DEALER_BR, ceDISCOUNT_PERCENTAGE_ACTION_NE,
                  ceDISCOUNT_PERCENTAGE_ACTION_BR, ceDISCOUNT_PERCENTAGE_FLEET_NE, ceDISCOUNT_PERCENTAGE_FLEET_BR,
                  ceDISCOUNT_PRICE_DEALER_NE, ceDISCOUNT_PRICE_DEALER_BR, ceDISCOUNT_PRICE_ACTION_NE,
                  ceDISCOUNT_PRICE_ACTION_BR, ceDISCOUNT_PRICE_FLEET_NE, ceDISCOUNT_PRICE_FLEET_BR})
                e->SetValue(0);
            cbAction->setChecked(false);
            ceACTION->clear();
            ceACTION->SetCustomValue(0);
            cbFleet->setChecked(false);
            eFleetCode->clear();
        }
    }
    ShowBid();
    ShowColorCarpetTexts();
    CalcPrices();
    ApplyEditState();
    pcMain->setCurrentWidget(ts_financial);
}

void TfrmNcarBidDetail::ApplyColorTrimCombination()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Colour and upholstery chosen as one combination share the colour editor.
    const bool combined = dm && dm->GetSysParamFlag(QStringLiteral("color_trim_combination"));
    cmbeCarpet->setVisible(!combined);
    if (QLabel *label = findChild<QLabel *>(QStringLiteral("cmbeColor_label")))
        label->setText(combined ? nbdText(1010220, "Szín/Kárpit") : nbdText(1004324, "Szín"));
    if (QLabel *label = findChild<QLabel *>(QStringLiteral("cmbeCarpet_label")))
        label->setVisible(!combined);
}

void TfrmNcarBidDetail::btnOKClick()
{
    if (!ValidateBid())
        return;
    // The customer and contact are always written.
    MarkChanged(4);
    MarkChanged(5);
    if (FEditMode) {
        Tdata_mod *dm = Tdata_mod::Instance();
        // Not sent on means the importer does not see it.
        if (dm && dm->GetSysParamFlag(QStringLiteral("qiroconnect_salesforce_enable_mod")) &&
            AppMessageDlg(QStringLiteral("Prajete si odoslať ponuku do Salesforce ?"), mtConfirmation, mbYes | mbNo) ==
                mrNo)
            MarkChanged(217);
        if (!SaveChangedFields() || !SaveBidHeader())
            return;
        btnOK->setEnabled(false);
    } else {
        SaveBidStatus();
    }
    InitDetail();
}

bool TfrmNcarBidDetail::ValidateBid()
{
    const struct
    {
        bool missing;
        QWidget *edit;
    } required[] = {
        {ceCustomer->CustomValue().toInt() <= 0, ceCustomer},
        {dblcmbBID_STATUS->KeyValue().toInt() <= 0, dblcmbBID_STATUS},
        {deBID_EXPIRY->Date() == NoDate, deBID_EXPIRY},
    };
    for (const auto &r : required)
        if (r.missing) {
            // The field is named as its label shows it, without the accelerator mark.
            const QLabel *label = findChild<QLabel *>(r.edit->objectName() + QStringLiteral("_label"));
            const QString caption = label ? label->text().remove(QLatin1Char('&')) : r.edit->objectName();
            AppMessageDlg(FormatB(nbdText(2205198, "%s kötelező!"), {caption}), mtWarning, mbOK);
            if (r.edit->isEnabled())
                r.edit->setFocus();
            return false;
        }
    // A financed sale names its financier and the amount financed.
    if (rgrpSALES_TYPE->checkedId() >= 1) {
        const struct
        {
            bool missing;
            QWidget *edit;
            int id;
            const char *text;
        } financed[] = {
            {cmbeFINANCIER->CustomValue().toInt() <= 0, cmbeFINANCIER, 1008605, "Nem adta meg a finanszírozót!"},
            {cueFIN_CREDIT_AMOUNT->Value() == 0, cueFIN_CREDIT_AMOUNT, 1008606,
             "Nem adta meg a finanszírozott összeget!"},
        };
        for (const auto &f : financed)
            if (f.missing) {
                AppMessageDlg(nbdText(f.id, f.text), mtWarning, mbOK);
                pcMain->setCurrentWidget(ts_financing);
                if (!cmbeFINANCIER->isReadOnly())
                    f.edit->setFocus();
                return false;
            }
    }
    if (!CheckMediaLists())
        return false;
    // An action discount needs its marketing action.
    if ((ceDISCOUNT_PRICE_ACTION_NE->Value() != 0 || ceDISCOUNT_PRICE_ACTION_BR->Value() != 0) &&
        ceACTION->CustomValue().toInt() == 0 && pcMain->isTabVisible(pcMain->indexOf(ts_discount))) {
        pcMain->setCurrentWidget(ts_discount);
        const bool wasLoading = FLoading;
        FLoading = true;
        cbAction->setChecked(true);
        FLoading = wasLoading;
        EnableActionDiscountFields(true);
        cbAction->setFocus();
        AppMessageDlg(nbdText(2204329, "Ha akciós engedményt szeretne megadni, kérem válasszon marketing akciót!"),
                      mtWarning, mbOK);
        return false;
    }
    return true;
}

void TfrmNcarBidDetail::BindChangeValue(int position, std::function<QVariant()> value)
{
    m_changeValues.insert(position, std::move(value));
}

void TfrmNcarBidDetail::MarkChanged(int position)
{
    if (FLoading)
        return;
    ChangeFlags.Mark(position);
    btnOK->setEnabled(FEditMode);
}

bool TfrmNcarBidDetail::SaveChangedFields()
{
    if (!ChangeFlags.HasChanges())
        return true;
    const auto valueOf = [this](int position) -> QVariant {
        if (const auto bound = m_changeValues.constFind(position); bound != m_changeValues.constEnd())
            return (*bound)();
        switch (position) {
        case 4:
            return ceCustomer->CustomValue();
        case 205:
            return cmbeVHC_CANCELLATION_REASON->CustomValue();
        case 215:
            return mMemo->toPlainText();
        default:
            return nbdValue(qryData.get(), qiro::vhc::FindNcarBidChangePosition(position)
                                               ? qiro::vhc::FindNcarBidChangePosition(position)->column
                                               : "");
        }
    };
    // The discounts and list prices go first, by their own procedure.
    if (ChangeFlags.IsMarked(1))
        SaveDiscountPrices();
    const qiro::vhc::TNcarOrderUpdate update = qiro::vhc::BuildNcarBidUpdate(
        ChangeFlags, nbdValue(qryData.get(), "BASIC_DATA_ID").toString(), valueOf);
    if (!update.sql.isEmpty()) {
        TZRpcClientDBQuery write;
        write.SetSession(RegisterSession());
        write.SetSql({update.sql});
        for (const auto &p : update.params)
            SetRegisterParam(write, p.first, p.second);
        write.ExecSQL();
    }
    ResetChangeFlags(u' ');
    return true;
}

void TfrmNcarBidDetail::ResetChangeFlags(QChar ch)
{
    ChangeFlags.Reset(ch);
    btnOK->setEnabled(FEditMode && ChangeFlags.HasChanges());
}

void TfrmNcarBidDetail::pButtonOkCancelDblClick()
{
    ResetChangeFlags(u'Y');
}

void TfrmNcarBidDetail::pButtonOkCancelMouseDown()
{
    if (Logger)
        Logger->DebugObj(this, qiro::vhc::NcarChangedFieldsLogText(ChangeFlags));
}

namespace {

// The next page with a visible tab in the direction, round the ends; the current one when
// no other is visible.
void nbdStepPage(QTabWidget *pages, int direction)
{
    const int count = pages->count();
    int page = pages->currentIndex();
    for (int step = 0; step < count; ++step) {
        page = (page + direction + count) % count;
        if (pages->isTabVisible(page)) {
            pages->setCurrentIndex(page);
            return;
        }
    }
}

} // namespace

void TfrmNcarBidDetail::imgSalesPrevClick()
{
    nbdStepPage(pcMain, -1);
}

void TfrmNcarBidDetail::imgSalesNextClick()
{
    nbdStepPage(pcMain, 1);
}

void TfrmNcarBidDetail::ceCustomerButtonClick()
{
    if (!FEditMode)
        return;
    int id = ceCustomer->CustomValue().toInt();
    const int before = id;
    FLoading = true;
    const bool chosen = ChooseCustomer(id, ceCustomer, mCustomer, ZSpb_cusevents);
    FLoading = false;
    if (chosen && id != before) {
        ceCustomer->SetCustomValue(id);
        MarkChanged(4);
        SuggestExportType();
    } else if (!chosen) {
        ceCustomer->SetCustomValue(before);
    }
    SoftEnableControl(ceCustomer->CustomValue().toInt() != 0, ceCustomer_contact);
    // On to the customer's contact, or back to the customer while there is none.
    if (ceCustomer->CustomValue().toInt() != 0 && !ceCustomer_contact->isReadOnly())
        ceCustomer_contact->setFocus();
    else
        ceCustomer->setFocus();
}

void TfrmNcarBidDetail::ZSpb_cuseventsClick()
{
    if (const int customer = ceCustomer->CustomValue().toInt(); customer != 0)
        ShowCustomerEvents(customer);
}

void TfrmNcarBidDetail::ceCustomer_contactButtonClick()
{
    if (!FEditMode)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // With contact types in use only the customer's own contacts are offered.
    const int owner = dm && dm->GetSysParamFlag(QStringLiteral("use_customer_contact_type"))
                          ? ceCustomer->CustomValue().toInt()
                          : 0;
    int id = ceCustomer_contact->CustomValue().toInt();
    const int before = id;
    bool chosen = false;
    {
        const bool wasLoading = FLoading;
        FLoading = true;
        const auto restore = qScopeGuard([this, wasLoading] { FLoading = wasLoading; });
        chosen = ChooseCustomer(id, ceCustomer_contact, nullptr, nullptr, true, true, 0, owner, false, false, true);
    }
    if (chosen && id != before) {
        ceCustomer_contact->SetCustomValue(id);
        MarkChanged(5);
        int contactType = 0;
        QString contactTypeName;
        EnsureCustomerContactLink(ceCustomer->CustomValue().toInt(), id, ceCustomer->text(), ceCustomer_contact->text(),
                                  contactType, contactTypeName);
    } else if (!chosen) {
        ceCustomer_contact->SetCustomValue(before);
    }
    // On to the financier, or, where there is none to choose, to the accessories.
    if (ceCustomer_contact->CustomValue().toInt() <= 0) {
        ceCustomer_contact->setFocus();
    } else if (!cmbeFINANCIER->isReadOnly()) {
        cmbeFINANCIER->setFocus();
    } else {
        pcMain->setCurrentWidget(ts_accessories);
        if (btnFCJNew->isEnabled())
            btnFCJNew->setFocus();
    }
}

void TfrmNcarBidDetail::btn_edit_as_newClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("ncar_func_bid_create")))
        return;
    if (FEditMode) {
        btnOKClick();
        return;
    }
    ceBidNum->clear();
    if (!InsertBidCopy()) {
        ShowBid();
        return;
    }
    FEditMode = true;
    ReloadAllData();
    if (FOwnOrderNumber.isEmpty() && GetNcarBasicTypeId(FBasicDataId) == 0)
        FBidType = 3;
    ShowBid();
    dblcmbBID_STATUS->SetKeyValue(1);
    cmbeVHC_CANCELLATION_REASON->clear();
    cmbeVHC_CANCELLATION_REASON->SetCustomValue(0);
    ApplyEditState();
}

void TfrmNcarBidDetail::btnCancellationClick()
{
    TVhcCancellation request;
    request.owner = this;
    if (!TVehicleSalesServices::ShowVhcCancellation(request))
        return;
    cmbeVHC_CANCELLATION_REASON->setText(request.reasonText);
    cmbeVHC_CANCELLATION_REASON->SetCustomValue(request.reasonId);
    dblcmbBID_STATUS->SetKeyValue(2);
    MarkChanged(205);
    MarkChanged(3);
    if (!SaveChangedFields())
        return;
    SaveBidStatus();
    ReloadAllData();
    ShowBid();
    ApplyEditState();
}

void TfrmNcarBidDetail::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (TdmVHC *vhc = TdmVHC::Instance()) {
        if (!vhc->qVHC_BID_STATUS->Active()) {
            // The states in the language the user works in, not the default print language.
            SetRegisterParam(*vhc->qVHC_BID_STATUS, QStringLiteral("plangid"),
                             qiro::CurrentSessionValues()->ActiveLanguage() + 1);
            vhc->qVHC_BID_STATUS->Open();
        }
        dblcmbBID_STATUS->SetListSource(vhc->dsVHC_BID_STATUS);
        dblcmbBID_STATUS->SetKeyField(QStringLiteral("id"));
        dblcmbBID_STATUS->SetListField(QStringLiteral("description"));
    }
    applyInstallationSwitches();
    // The size the user last left the window in.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    InitComboEditValues(this);
    // The partner search starts by itself after as many typed characters as the
    // installation says.
    const int searchLength = dm ? dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")) : 0;
    for (TZComboEdit *e : {ceCustomer, ceCustomer_contact, cmbeFINANCIER, cmbeFINANCIER_CONTACT, cmbe_end_user_customer,
                           cmbe_driver_customer})
        e->SetAutoClickLength(searchLength);
    for (const char *name : {"cmbeINS_TPI_INSURER", "cmbeINS_TPI_PREV_INSURER", "cmbeINS_CASCO_INSURER"})
        if (auto *e = findChild<TZComboEdit *>(QLatin1String(name)))
            e->SetAutoClickLength(searchLength);
    SetupNumberFormats();
    InitDetail();
    CheckBidExpiry();
    CheckVehicleStillFree();
    ApplyColorTrimCombination();
}

void TfrmNcarBidDetail::applyInstallationSwitches()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto flag = [dm](const char *code) { return dm && dm->GetSysParamFlag(QLatin1String(code)); };
    // The option codes of the importer's systems, where they are kept.
    const struct
    {
        const char *field, *param;
    } codes[] = {{"EOC_CODE", "ncar_use_eoc_code"}, {"DOE_CODE", "ncar_use_doe_code"}, {"VISTA_NAME", "ncar_use_vista_name"}};
    for (TZDBGrid *grid : {tvSeries, tvExtras})
        for (int i = 0; i < grid->ColumnCount(); ++i)
            for (const auto &c : codes)
                if (grid->Columns(i)->FieldName() == QLatin1String(c.field))
                    grid->Columns(i)->SetVisible(flag(c.param));
    // Gearbox and drive only where the installation keeps them.
    for (const auto &[edit, param] : {std::pair{cmbeGear, "use_gear"}, std::pair{cmbeDrive, "use_drive"}}) {
        edit->setVisible(flag(param));
        if (QLabel *label = findChild<QLabel *>(edit->objectName() + QStringLiteral("_label")))
            label->setVisible(flag(param));
    }
    // The tax calculations are the Hungarian ones.
    const bool hungarian =
        dm && dm->DefaultCountryData().country_code_iso_code.compare(QLatin1String("HU"), Qt::CaseInsensitive) == 0;
    btnVEHICLE_PROPERTY_TAX_AMOUNT->setVisible(hungarian);
    // The registration tax line where the installation charges it.
    const bool registrationTax = flag("ncar_registration_vat_enabled");
    for (QWidget *w : std::initializer_list<QWidget *>{findChild<QLabel *>(QStringLiteral("lbREG_VAT_PRICE")),
                                                       ceREG_VAT_PRICE_NE, ceREG_VAT_PRICE_BR, lbREG_VAT_PRICE_CURRENCY})
        if (w)
            w->setVisible(registrationTax);
    btnREG_VAT_PRICE_CALC->setVisible(hungarian && registrationTax);
    for (const char *name : {"grpbDiscountCalculationMethod", "grpbDiscountCalculationFix"})
        if (QGroupBox *group = findChild<QGroupBox *>(QLatin1String(name)))
            group->setVisible(flag("ncar_discount_calc_dif"));
    pcMain->setTabVisible(pcMain->indexOf(ts_accounting), flag("vhc_accounting_enabled"));
    bt_tablet->setVisible(flag("qiroconnect_salesforce_tablet_enabled"));
}

void TfrmNcarBidDetail::done(int result)
{
    // A draft made here and never numbered goes, unless its opener keeps it.
    if (FOwnDraft && !FKeepDraft && ceBidNum->text().trimmed().isEmpty() && !FBasicDataId.isEmpty()) {
        TZRpcClientDBStoredProc &p = proc(QStringLiteral("NCAR_BID_PCK.NCAR_BID_DELETE"));
        SetVhcProcInputs(p, {{QStringLiteral("pbasic_datas_id"), FBasicDataId}});
        p.ExecProc();
        FBasicDataId.clear();
    }
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

bool OpenNcarBidDetail(TNcarBidDetail &request)
{
    if (!EnsureDotDM() || !EnsureDmVHC())
        return false;
    TfrmNcarBidDetail w(request.owner ? request.owner : QApplication::activeWindow());
    w.FBasicDataId = request.basicDataId;
    w.FOrigBasicDataId = request.origBasicDataId;
    w.FBidType = request.bidType;
    w.FCustomerId = request.customerId;
    w.FContactId = request.contactId;
    w.FEditMode = request.editMode;
    w.FFromDealCard = request.fromDealCard;
    w.FKeepDraft = request.keepDraft;
    w.FNewVehicle = request.newVehicle;
    w.FOrigBidId = request.origBidId;
    w.FOwnDraft = request.editMode && request.origBidId.isEmpty();
    w.btnContract->setVisible(true);
    w.btnCancellation->setVisible(!request.fromDealCard);
    w.btn_edit_as_new->setVisible(!request.fromDealCard);
    w.pcMain->setTabVisible(w.pcMain->indexOf(w.ts_extras), request.newVehicle);
    const auto number = qScopeGuard([&] { request.bidNumber = w.ceBidNum->text(); });
    w.exec();
    return true;
}

void ShowNcarBidById(QWidget *owner, const QString &bidId)
{
    if (!EnsureDotDM() || !EnsureDmVHC())
        return;
    TZRpcClientDBQuery q;
    q.SetSession(RegisterSession());
    q.SetSql({QStringLiteral("SELECT bid.bid_id, bid.bid_number, bid.own_order_number, bid.ncar_basic_datas_id, "
                             "o.basic_data_id orig_guid, o.new_used_flag new_used_flag FROM ncar_bid bid, "
                             "vehicle_order o WHERE o.basic_data_id(+) = bid.ncar_basic_datas_id AND bid.bid_id = "
                             ":pbid_id")});
    SetRegisterParam(q, QStringLiteral("pbid_id"), bidId);
    q.Open();
    if (q.IsEmpty())
        return;
    const QString basicData = q.FieldByName(QStringLiteral("NCAR_BASIC_DATAS_ID"))->AsString();
    if (basicData.isEmpty())
        return;
    TNcarBidDetail request;
    request.owner = owner;
    request.bidType = q.FieldByName(QStringLiteral("OWN_ORDER_NUMBER"))->AsString().trimmed().isEmpty() ? 1 : 2;
    request.origBasicDataId = q.FieldByName(QStringLiteral("ORIG_GUID"))->AsString();
    request.basicDataId = basicData;
    request.editMode = false;
    request.newVehicle = q.FieldByName(QStringLiteral("NEW_USED_FLAG"))->AsString() == QLatin1String("new");
    request.origBidId = bidId;
    OpenNcarBidDetail(request);
}

void RegisterNcarBidDetail()
{
    TVehicleSalesServices::OpenNcarBidDetailSlot() = [](TNcarBidDetail &request) { return OpenNcarBidDetail(request); };
    TVehicleSalesServices::ShowNcarBidByIdSlot() = [](QWidget *owner, const QString &id) { ShowNcarBidById(owner, id); };
    TVehicleSalesServices::ChooseContractPrintSlot() = [](TContractPrintChoice &choice) {
        return ChooseContractPrint(choice);
    };
    TVehicleSalesServices::ShowVhcCancellationSlot() = [](TVhcCancellation &request) {
        return ShowVhcCancellation(request);
    };
    // The partner card and the event lists open a quotation by its id.
    TModuleOpeners::Register(QStringLiteral("ShowNcarBidById"), [](QWidget *owner, const QVariantList &args) {
        ShowNcarBidById(owner, args.value(0).toString());
        return true;
    });
}
