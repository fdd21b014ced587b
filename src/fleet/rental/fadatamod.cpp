/*
 * Holds the queries and stored procedure calls behind the rental windows, together with
 * null-tolerant readers for the rows they load. EnsureFaDataMod must succeed before FaDataMod
 * returns the shared instance, because every query takes its session at construction. The Open
 * methods bind parameters and load rows into member queries, which callers read through FaInt,
 * FaText and their siblings or show through the data sources. Loading a lend pulls its asset and
 * car along, so those queries follow the selected lend. Changes go mostly through RunProc, and one
 * scratch query, qry, is shared by the small one-off statements.
 */
#include "fleet/rental/fadatamod.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "framework/appevents.h"
#include "controls/controlhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "base/languagesource.h"
#include "framework/amounts.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTimeEdit>

namespace qiro::fleet {

namespace {

// One slot for the whole program. A QPointer empties itself when its object dies, so FaDataMod
// gives null after the owning data module is destroyed, and EnsureFaDataMod can then build a new
// instance.
QPointer<TFaDataMod> &FaCurrent()
{
    static QPointer<TFaDataMod> instance;
    return instance;
}

// The left joins keep the contract row even when its customer or borrow type is missing. INVOICED
// is a count, not a flag: it gives the number of undeleted lends in a state above 3. The decode
// turns a cus_firm_flg of 'M' or null into null and every other value into 'Y'.
const char *const kContractSql =
    "select c.contract_id, c.contract_number, c.contract_usr, c.borrow_type_id, b.type borrow_type, c.cus_id, "
    "c.contact_id, c.contract_state_id, c.bid_date, c.contract_date, c.contract_serial, c.memo, c.memo_contract, "
    "c.site_id, paramsname('FA_CONTRACT_STATE', :langid, c.contract_state_id) state, "
    "(select count(*) from fa_lend x where x.contract_id = c.contract_id and x.deleted is null and "
    "x.lend_state_id > 3) invoiced, c.export_type, cu.cus_eu_cessnum, cu.group_tax_number, "
    "decode(cu.cus_firm_flg, 'M', null, null, null, 'Y') cus_firm_flg, cu.tax_stock_place, c.other_costcover_id, "
    "c.cus_approval, c.driver_memo, b.wkf_not_empty from fa_contract c left join customer cu on cu.cus_id = "
    "c.cus_id left join fa_borrow_type b on b.borrow_type_id = c.borrow_type_id where c.contract_id = :contractid";

// A deleted lend gives no row, so FaHasRow is false for it. BRUTTO treats a missing net price or
// VAT as 0: a price of 100 with a null VAT yields 100. The left join on workform keeps lends that
// have no work order, with WKF_NUMBER built from nulls. NO_PRICELIST is lowered here so that
// readers need not handle both cases.
const char *const kLendSql =
    "select l.contract_id, l.lend_number, l.lend_id, l.lend_state_id, paramsname('FA_LEND_STATE', :langid, "
    "l.lend_state_id) lend_state, l.asset_group_id, paramsname('FA_ASSET_GROUP', :langid, l.asset_group_id) "
    "asset_group, l.asset_id, l.price_list_id, l.price_value_id, l.driver_id, l.fuel_in, l.fuel_out, l.km_in, "
    "l.km_out, l.advance, l.discount, l.contract_price, coalesce(l.contract_price, 0) + "
    "coalesce(l.contract_price_vat, 0) brutto, l.place_in, l.place_out, l.fuel_pay, l.fuel_pay_q, l.fuel_pay_p, "
    "l.upkm_pay, l.upkm_pay_q, l.upkm_pay_p, l.uptime_pay, l.uptime_pay_q, l.uptime_pay_p, l.start_date, "
    "l.end_date, l.in_date, l.out_date, l.in_site, l.out_site, l.in_usr_id, l.out_usr_id, l.price, "
    "l.up_km_price, l.penale, l.contract_price_vat, l.free_km, l.contract_days, l.counted_price, "
    "l.counted_price_vat, l.disc_price, l.disc_price_vat, l.price_unit_id, l.real_asset_group_id, "
    "paramsname('FA_ASSET_GROUP', :langid, l.real_asset_group_id) real_asset_group, l.expected_date, "
    "l.projectguid, l.memo_out, l.memo_in, lower(l.no_pricelist) no_pricelist, (select c.odometer_reading from "
    "fa_asset a join car c on c.car_guid = a.car_guid where a.fa_asset_id = l.fa_asset_id) km_state, "
    "l.tax_rate, l.res_usr, l.currency_id, l.export_type, l.tax_id, l.wkf_id, l.witem_id, "
    "prefix_str(w.wkf_prefix, w.wkf_year, w.wkf_serial) wkf_number, l.print_details, l.discount_id, "
    "w.wkstat_id from fa_lend l left join workform w on w.wkf_id = l.wkf_id where l.lend_id = :lendid and "
    "l.deleted is null";

const char *const kAssetSql =
    "select a.asset_id, a.asset_kind_id, a.asset_group_id, paramsname('FA_ASSET_GROUP', :langid, "
    "a.asset_group_id) asset_group, a.name, a.memo, a.advance, a.max_damage, a.max_damage_percent, a.projectguid "
    "from fa_asset a where a.fa_asset_id = :assetid";

// Gives a row just for assets of kind 0 or null whose car is not marked deleted; for other kinds
// the query is open but empty. NEXT_REVISION_KM adds the service interval to the last service
// reading: 60000 and 15000 give 75000, and without an interval the last reading stands alone.
// NEXT_REVISION_DATE counts years as months, so 2 years adds 24. NEXT_LEND is the earliest future
// start among the asset's undeleted lends in state 2.
const char *const kFaCarSql =
    "select c.fuel_id, paramsname('FUEL', :langid, c.fuel_id) fuel, c.fuel_tank_capacity, "
    "c.fuel_consumption_combined, trim(coalesce(c.cartype_desc, '') || ' ' || coalesce(c.modell, '') || ' ' || "
    "coalesce(c.felszereltseg, '') || ' ' || coalesce(c.kivitel, '') || ' ' || coalesce(c.motor_type, '')) "
    "cardesc, c.lic_plate_num, c.vin_number, c.car_valid, c.tolls_date, c.service_time, "
    FA_LAST_SERVICE_KM("c.car_id") " + coalesce(c.service_time, 0) next_revision_km, "
    "c.service_time_year, c.odometer_reading km_state, add_months(trunc(last_revision_date(c.car_id)), "
    "12 * coalesce(c.service_time_year, 0)) next_revision_date, (select min(l.start_date) from fa_lend l where "
    "l.fa_asset_id = a.fa_asset_id and l.deleted is null and l.lend_state_id = 2 and l.start_date > sysdate) "
    "next_lend from fa_asset a join car c on c.car_guid = a.car_guid where a.fa_asset_id = :assetid and "
    "coalesce(a.asset_kind_id, 0) = 0 and coalesce(c.deleted, 'N') <> 'Y'";

const char *const kPriceSql =
    "select v.price, v.free_km, v.up_km_price, v.penale, paramsname('FA_PRICE_UNIT', :langid, t.price_unit_id) "
    "price_unit, t.price_unit_id, t.period_from, t.period_to, v.price_value_id from fa_price_value v join "
    "fa_price p on p.price_id = v.price_id join fa_price_type t on t.price_type_id = p.price_type_id where "
    "v.price_value_id = :pricevalueid";

// A list of type 'A' fits every borrow type; others must match the borrow type's own type.
// Validity is open on a side whose date is null. The upper bound is compared with trunc(sysdate),
// so a list whose VALID_TO is today at midnight still counts for the whole day.
const char *const kPriceListSql =
    "select l.price_list_id, paramsname('FA_PRICE_LIST', :langid, l.price_list_id) description, l.valid_from, "
    "l.valid_to, l.type, b.borrow_type_id, l.def, l.def_km_pay, l.def_fuel_pay from fa_price_list l, "
    "fa_borrow_type b where l.deleted is null and (l.type = b.type or l.type = 'A') and (l.valid_from is null "
    "or l.valid_from <= sysdate) and (l.valid_to is null or l.valid_to >= trunc(sysdate)) and "
    "b.borrow_type_id = :borrowtypeid order by 2";

// Unit 2 skips the day range altogether. For other units both bounds are inclusive, and 0 or null
// leaves a side open: with :pdays = 5, periods 1 to 7 and 3 to 0 match, while 8 to 0 does not.
// Unless :pDeletedToo is 'y', the type, the value and the price must all be undeleted.
const char *const kPriceTypeSql =
    "select v.price_value_id, paramsname('FA_PRICE_TYPE', :langid, t.price_type_id) description, "
    "v.asset_group_id, p.price_list_id from fa_price_value v join fa_price p on p.price_id = v.price_id join "
    "fa_price_type t on t.price_type_id = p.price_type_id where v.asset_group_id = :assetgroupid and "
    "p.price_list_id = :pricelistid and t.price_unit_id = :pprice_unit_id and (t.price_unit_id = 2 or "
    "((coalesce(t.period_from, 0) = 0 or t.period_from <= :pdays) and (coalesce(t.period_to, 0) = 0 or "
    "t.period_to >= :pdays))) and ((t.deleted is null and v.deleted is null and p.deleted is null) or "
    ":pDeletedToo = 'y') order by 2";

// A null sql leaves the statement empty, as for the scratch query, whose users set their own text
// before opening it. The session is read at this moment, so it has to exist already.
std::unique_ptr<TZRpcClientDBQuery> NewQuery(const char *sql)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetSession(TFaDataMod::Session());
    if (sql)
        q->SetSql({QString::fromUtf8(sql)});
    return q;
}

std::unique_ptr<TDataSource> SourceOf(TZRpcClientDBQuery *q)
{
    auto s = std::make_unique<TDataSource>();
    s->SetDataSet(q);
    return s;
}

// Closes first, so that the new parameter values take effect with the fresh Open and the rows of
// the earlier call are gone. The params must name the placeholders of the query's SQL without the
// colon.
void Reopen(TZRpcClientDBQuery &q, const TFaParams &params)
{
    q.Close();
    for (const auto &[name, value] : params)
        TFaDataMod::SetParam(q, name, value);
    q.Open();
}

// An active query is left as it is, rows and current record included. Its captions therefore stay
// in the language that was active when it was first opened, and later changes in the table are not
// seen. withLanguage is false for statements that have no :langid.
void OpenOnce(TZRpcClientDBQuery &q, bool withLanguage = true)
{
    if (q.Active())
        return;
    Reopen(q, withLanguage ? TFaParams{{QStringLiteral("langid"), TFaDataMod::LangId()}} : TFaParams{});
}

} // namespace

// Zero and negative ids become a null that still carries the int type: 7 stays 7, while 0 and -1
// are sent as null. The type matters because RunProc derives the parameter's data type from the
// variant.
QVariant FaIdParam(int id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType(QMetaType::Int));
}

// An unset flag is a null string, not "n", so the receiving SQL has to test for "y" or for null.
QVariant FaFlagParam(bool on)
{
    return on ? QVariant(QStringLiteral("y")) : QVariant(QMetaType(QMetaType::QString));
}

QVariant FaDateParam(const QDateTime &value)
{
    return value.isValid() ? QVariant(value) : QVariant(QMetaType(QMetaType::QDateTime));
}

// A rate of zero or less counts as 1, which covers amounts that carry no exchange rate. The result
// is rounded to the number of decimals of the default currency, so the data module must exist when
// this is called.
double FaHomeAmount(double amount, double rate)
{
    return Tdata_mod::RoundDecimals(Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal,
                                    ConvertFromCurrency(amount, rate > 0 ? rate : 1));
}

// Builds the queries without opening any of them. Members are initialised in the order of their
// declaration, not of this list, so each query has to be declared before the data source that
// takes its pointer.
TFaDataMod::TFaDataMod(QObject *owner)
    : QObject(owner), qry_selectedContract(NewQuery(kContractSql)), qry_selectedLend(NewQuery(kLendSql)),
      qry_selectedAsset(NewQuery(kAssetSql)), qry_selectedCar(NewQuery(kFaCarSql)),
      qry_selectedPrice(NewQuery(kPriceSql)), qry_price_list(NewQuery(kPriceListSql)),
      qry_price_type(NewQuery(kPriceTypeSql)),
      qry_borrow_types(NewQuery("select borrow_type_id, type, paramsname('FA_BORROW_TYPE', :langid, "
                                "borrow_type_id) description, wkf_not_empty from fa_borrow_type where deleted is "
                                "null order by 3")),
      qry_asset_groups(NewQuery("select id, paramsname('FA_ASSET_GROUP', :langid, id) description from "
                                "fa_asset_group where deleted is null order by orderstr")),
      qry_asset_kind(NewQuery("select id, paramsname('FA_ASSET_KIND', :langid, id) description from fa_asset_kind "
                              "order by id")),
      qry_fuel(NewQuery("select fuel_id, paramsname('FUEL', :langid, fuel_id) fuel from fuel")),
      qry_s_price_lists(NewQuery("select price_list_id id, paramsname('FA_PRICE_LIST', :langid, price_list_id) "
                                 "description from fa_price_list where deleted is null order by 2")),
      qry_s_price_types(NewQuery("select price_type_id id, paramsname('FA_PRICE_TYPE', :langid, price_type_id) "
                                 "description from fa_price_type where deleted is null order by 2")),
      qry_petrolp(NewQuery("select p.pet_id, paramsname('PPETROL', :langid, p.pet_id) || ' - ' || p.pet_price || "
                           "' ' || coalesce(paramsmemo('currency', :langid, def_currency()), '') description, "
                           "p.pet_price from ppetrol p where p.pet_flgdel = 'N' order by 2")),
      qry_out_site(NewQuery("select site_id, site_name, case when site_id = (select min(site_id) from site) then "
                            "'y' end self_flag from site where deleted is null order by site_name")),
      qry_in_site(NewQuery("select site_id, site_name, case when site_id = (select min(site_id) from site) then "
                           "'y' end self_flag from site where deleted is null order by site_name")),
      qry_assets(NewQuery("select asset_id, name from fa_asset where deleted is null and (:assetgroupid = 0 or "
                          "asset_group_id = :assetgroupid) order by name")),
      qry(NewQuery(nullptr)), ds_borrow_types(SourceOf(qry_borrow_types.get())),
      ds_price_list(SourceOf(qry_price_list.get())), ds_price_type(SourceOf(qry_price_type.get())),
      ds_petrolp(SourceOf(qry_petrolp.get())), ds_out_site(SourceOf(qry_out_site.get())),
      ds_in_site(SourceOf(qry_in_site.get())), ds_asset_kind(SourceOf(qry_asset_kind.get())),
      ds_asset_groups(SourceOf(qry_asset_groups.get())), ds_fuel(SourceOf(qry_fuel.get())),
      ds_s_price_lists(SourceOf(qry_s_price_lists.get())), ds_s_price_types(SourceOf(qry_s_price_types.get())),
      ds_assets(SourceOf(qry_assets.get()))
{
}

TFaDataMod::~TFaDataMod()
{
    // Emptied here because the QPointer would clear itself only in the QObject destructor, after
    // the query members are gone; until then FaDataMod would hand out a half-destroyed object. The
    // comparison leaves the slot alone if it points to another instance.
    if (FaCurrent() == this)
        FaCurrent() = nullptr;
}

TZRpcClientDBSession *TFaDataMod::Session()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

// ActiveLanguage counts from 0 while the :langid of the statements counts from 1: index 0 gives 1
// and index 2 gives 3. With no language source or a negative index the result is 1.
int TFaDataMod::LangId()
{
    TZLanguageSource *source = GetLanguageSource();
    return source && source->ActiveLanguage() >= 0 ? source->ActiveLanguage() + 1 : 1;
}

void TFaDataMod::SetParam(TZRpcClientDBQuery &q, const QString &name, const QVariant &value)
{
    qiro::masterdata::SetRegisterParam(q, name, value);
}

// Sorts a failed write into three cases. A database error with code -20900 shows the text meant
// for the user, a refused record lock shows its own message, and everything else goes to the
// general exception handler. The order matters, since the last branch takes whatever the first two
// did not claim.
void ShowFaWriteError(QWidget *owner, const Exception &error)
{
    QString userPart;
    const auto *db = dynamic_cast<const EZClientDBError *>(&error);
    if (db && Tdata_mod::OraErrorUserPart(db->Message(), -20900, userPart))
        Tdata_mod::ShowOraErrorFormatted(db->Message(), -20900, 0, QStringLiteral("%s"));
    // A contract another user holds, or one whose lock this window lost, is the user's
    // message, not a program error.
    else if (db && Tdata_mod::ShowRecordLockRefusal(db->Message()))
        return;
    else
        TZAppEventsList::HandleException(owner, error);
}

// Can be called repeatedly: an existing instance is kept, and false means that there is no data
// module or session yet. Callers should test the result before using FaDataMod, which returns null
// in that case.
bool EnsureFaDataMod()
{
    if (FaCurrent())
        return true;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !TFaDataMod::Session())
        return false;
    // Owned by the session's data module, so that it ends with the session.
    FaCurrent() = new TFaDataMod(dm);
    return true;
}

TFaDataMod *FaDataMod()
{
    return FaCurrent();
}

bool FaHasRow(TZRpcClientDBQuery *q)
{
    return q && q->Active() && !q->IsEmpty();
}

// A closed or empty query, an unknown field name and a null value all come back as a null variant.
// A misspelt name therefore raises no error here: FaInt turns it into 0 and FaText into an empty
// string.
QVariant FaField(TZRpcClientDBQuery *q, const char *name)
{
    if (!FaHasRow(q))
        return {};
    TField *f = q->FindField(QString::fromLatin1(name));
    return f ? f->Value() : QVariant();
}

int FaInt(TZRpcClientDBQuery *q, const char *name)
{
    return FaField(q, name).toInt();
}

Decimal FaDecimal(TZRpcClientDBQuery *q, const char *name)
{
    return Decimal::FromVariant(FaField(q, name));
}

QString FaText(TZRpcClientDBQuery *q, const char *name)
{
    const QVariant v = FaField(q, name);
    return v.isNull() ? QString() : v.toString();
}

// Reads through AsDateTime instead of converting the variant of FaField. A closed query, an
// unknown field or a null gives an invalid QDateTime, which FaDateParam turns back into a typed
// null.
QDateTime FaDateTime(TZRpcClientDBQuery *q, const char *name)
{
    if (!FaHasRow(q))
        return {};
    TField *f = q->FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsDateTime() : QDateTime();
}

// Runs a stored procedure and returns its outputs by name. Nothing is caught here, so an exception
// from the call reaches the caller, who can pass it to ShowFaWriteError.
QVariantMap TFaDataMod::RunProc(const QString &name, const TFaParams &params, const QStringList &outputs)
{
    TZRpcClientDBStoredProc proc;
    proc.SetSession(Session());
    proc.SetStoredProcName(name);
    for (const auto &[param, value] : params)
        proc.ParamByName(param) = {param, qiro::ParamDataTypeOf(value), qiro::ParamType::Input, value};
    // Added to every call, so each procedure run through here must have a pCOMMIT parameter, and
    // callers must not list it themselves.
    proc.ParamByName(QStringLiteral("pCOMMIT")) = {QStringLiteral("pCOMMIT"), ftString, qiro::ParamType::Input,
                                                   QStringLiteral("y")};
    // Outputs are all declared as strings; callers convert them, as IsAssetFree does with toInt
    // and ContractTotals with Decimal::FromVariant.
    for (const QString &out : outputs)
        proc.ParamByName(out) = {out, ftString, qiro::ParamType::Output, QVariant()};
    proc.ExecProc();
    QVariantMap result;
    // Each requested name gets an entry, with a null value if the parameter cannot be found after
    // the call.
    for (const QString &out : outputs) {
        const qiro::Param *p = proc.Params().findParam(out);
        result.insert(out, p ? p->value : QVariant());
    }
    return result;
}

// Works on the lend loaded in qry_selectedLend, so OpenSelectedLend has to come first; without a
// row the id sent is 0. True says that the call returned without an exception. The loaded row is
// not refreshed, and LEND_STATE_ID keeps its old value until the lend is opened again.
bool TFaDataMod::ChangeLendState(int newState)
{
    RunProc(QStringLiteral("fa_change_lend_state"), {{QStringLiteral("pState"), newState},
                                                     {QStringLiteral("pLendId"), FaInt(qry_selectedLend.get(), "LEND_ID")},
                                                     {QStringLiteral("pLANGId"), LangId()}});
    return true;
}

// For an unknown customer the number comes back empty and the date invalid. Both are read before
// the Close, because the readers return nothing from a closed query.
void TFaDataMod::GetDrivingLicence(int customerId, QString &number, QDate &validTo)
{
    qry->Close();
    qry->SetSql({QStringLiteral("select driving_licence_number, driving_licence_issued_by, "
                                "driving_licence_issue_date, driving_licence_validity_date from customer where "
                                "cus_id = :cusid")});
    Reopen(*qry, {{QStringLiteral("cusid"), customerId}});
    number = FaText(qry.get(), "DRIVING_LICENCE_NUMBER");
    validTo = FaDateTime(qry.get(), "DRIVING_LICENCE_VALIDITY_DATE").date();
    qry->Close();
}

// An id of 0 or less changes nothing, so the contract loaded before stays in place. The same id is
// not read again unless force is set, which is what a caller needs after the contract has been
// changed on the server. A closed query reads as id 0 and never equals a valid id, so the first
// call always loads.
void TFaDataMod::OpenSelectedContract(int contractId, bool force)
{
    if (contractId <= 0)
        return;
    if (!force && FaInt(qry_selectedContract.get(), "CONTRACT_ID") == contractId)
        return;
    Reopen(*qry_selectedContract, {{QStringLiteral("langid"), LangId()}, {QStringLiteral("contractid"), contractId}});
}

void TFaDataMod::OpenSelectedLend(int lendId)
{
    if (lendId <= 0)
        return;
    Reopen(*qry_selectedLend, {{QStringLiteral("langid"), LangId()}, {QStringLiteral("lendid"), lendId}});
    // When the lend has no row, -1 is passed on rather than skipping the call, so that the asset
    // and car of the previous lend do not stay loaded next to an empty lend.
    OpenSelectedAsset(FaHasRow(qry_selectedLend.get()) ? FaInt(qry_selectedLend.get(), "ASSET_ID") : -1);
}

void TFaDataMod::OpenSelectedAsset(int assetId)
{
    Reopen(*qry_selectedAsset, {{QStringLiteral("langid"), LangId()}, {QStringLiteral("assetid"), assetId}});
    Reopen(*qry_selectedCar, {{QStringLiteral("langid"), LangId()}, {QStringLiteral("assetid"), assetId}});
}

// Returns the list to preselect: the one marked DEF = 'y', else the single list if there is just
// one, else 0. Three lists without a default give 0 and leave the choice to the caller. The query
// stays open for ds_price_list either way.
int TFaDataMod::OpenPriceLists(int borrowTypeId)
{
    Reopen(*qry_price_list, {{QStringLiteral("langid"), LangId()}, {QStringLiteral("borrowtypeid"), borrowTypeId}});
    if (qry_price_list->Locate(QStringLiteral("DEF"), QStringLiteral("y"), {}))
        return FaInt(qry_price_list.get(), "PRICE_LIST_ID");
    if (qry_price_list->RecordCount() == 1) {
        qry_price_list->First();
        return FaInt(qry_price_list.get(), "PRICE_LIST_ID");
    }
    return 0;
}

// The return value and noneFound have to be read together. One row gives its PRICE_VALUE_ID; no
// row gives 0 with noneFound true; three rows give 0 with noneFound false, meaning that there is a
// choice to make.
int TFaDataMod::OpenPriceTypes(int assetGroupId, int priceListId, int days, int priceUnitId, bool &noneFound,
                               bool deletedToo)
{
    Reopen(*qry_price_type, {{QStringLiteral("langid"), LangId()},
                             {QStringLiteral("pdays"), days},
                             {QStringLiteral("assetgroupid"), assetGroupId},
                             {QStringLiteral("pricelistid"), priceListId},
                             {QStringLiteral("pprice_unit_id"), priceUnitId},
                             {QStringLiteral("pDeletedToo"), deletedToo ? QStringLiteral("y") : QStringLiteral("n")}});
    const int rows = qry_price_type->RecordCount();
    noneFound = rows == 0;
    if (rows != 1)
        return 0;
    qry_price_type->First();
    return FaInt(qry_price_type.get(), "PRICE_VALUE_ID");
}

// A price already loaded under this id is kept, so its values are those of the first read.
void TFaDataMod::OpenSelectedPrice(int priceValueId)
{
    if (FaHasRow(qry_selectedPrice.get()) && FaInt(qry_selectedPrice.get(), "PRICE_VALUE_ID") == priceValueId)
        return;
    Reopen(*qry_selectedPrice, {{QStringLiteral("langid"), LangId()}, {QStringLiteral("pricevalueid"), priceValueId}});
}

void TFaDataMod::OpenBorrowTypes() { OpenOnce(*qry_borrow_types); }

// The first four keep rows that are already loaded, while the two price lookups are read from the
// server on each call.
void TFaDataMod::OpenContractLookups()
{
    OpenBorrowTypes();
    OpenAssetGroups();
    OpenAssetKinds();
    OpenFuels();
    OpenSearchPriceLists();
    OpenSearchPriceTypes();
}
void TFaDataMod::OpenAssetGroups() { OpenOnce(*qry_asset_groups); }
void TFaDataMod::OpenAssetKinds() { OpenOnce(*qry_asset_kind); }
void TFaDataMod::OpenFuels() { OpenOnce(*qry_fuel); }
void TFaDataMod::OpenPetrolPrices() { OpenOnce(*qry_petrolp); }

// Reopened every time, unlike the OpenOnce lookups, so price lists added or deleted meanwhile are
// picked up; the current record is lost with it.
void TFaDataMod::OpenSearchPriceLists()
{
    Reopen(*qry_s_price_lists, {{QStringLiteral("langid"), LangId()}});
}

void TFaDataMod::OpenSearchPriceTypes()
{
    Reopen(*qry_s_price_types, {{QStringLiteral("langid"), LangId()}});
}

// Both queries hold the same statement, but separate ones let the issuing and the receiving site
// each have a current record of their own. The statement has no :langid, hence the false.
void TFaDataMod::OpenSites()
{
    OpenOnce(*qry_out_site, false);
    OpenOnce(*qry_in_site, false);
}

// A group id of 0 lists the assets of all groups, as the SQL drops the group condition for it.
void TFaDataMod::OpenAssets(int assetGroupId)
{
    Reopen(*qry_assets, {{QStringLiteral("assetgroupid"), assetGroupId}});
}

// The first value is pAllN and the second pAllB. An id of 0 or less, as for a contract not saved
// yet, gives two default values without a server call.
std::pair<Decimal, Decimal> TFaDataMod::ContractTotals(int contractId)
{
    if (contractId <= 0)
        return {};
    const QVariantMap out = RunProc(QStringLiteral("FA_GET_CONTR_ALLPRICES"), {{QStringLiteral("pContractId"), contractId}},
                                    {QStringLiteral("pAllN"), QStringLiteral("pAllB")});
    return {Decimal::FromVariant(out.value(QStringLiteral("pAllN"))),
            Decimal::FromVariant(out.value(QStringLiteral("pAllB")))};
}

std::pair<Decimal, Decimal> TFaDataMod::LendTotals(int lendId)
{
    if (lendId <= 0)
        return {};
    const QVariantMap out = RunProc(QStringLiteral("FA_GET_LEND_ALLPRICES"), {{QStringLiteral("pLendId"), lendId}},
                                    {QStringLiteral("pAllN"), QStringLiteral("pAllB")});
    return {Decimal::FromVariant(out.value(QStringLiteral("pAllN"))),
            Decimal::FromVariant(out.value(QStringLiteral("pAllB")))};
}

void TFaDataMod::DeleteLend(int lendId)
{
    RunProc(QStringLiteral("fa_delete_lend"), {{QStringLiteral("PLEND_ID"), lendId}});
}

// The left join to taxcode means that a booking code without a default tax is still found, with
// taxId 0. So the return value, not taxId, tells whether the booking code exists.
bool TFaDataMod::GetBookingCodeDefaults(int bookId, int &kshId, int &taxId, Decimal &taxValue)
{
    qry->Close();
    qry->SetSql({QStringLiteral("select b.def_ksh, b.def_tax_id, t.tax_value from inv_booking_codes b left join "
                                "taxcode t on t.tax_id = b.def_tax_id where b.book_id = :bookid")});
    Reopen(*qry, {{QStringLiteral("bookid"), bookId}});
    // Taken while the query is open; after the Close below FaHasRow would be false.
    const bool found = FaHasRow(qry.get());
    kshId = FaInt(qry.get(), "DEF_KSH");
    taxId = FaInt(qry.get(), "DEF_TAX_ID");
    taxValue = FaDecimal(qry.get(), "TAX_VALUE");
    qry->Close();
    return found;
}

// With no asset chosen there is nothing to collide with, so the answer is true without asking the
// server. An invalid begin or end is sent as a typed null. The result is a string, and only "1"
// counts as free; a missing or null result reads as not free.
bool TFaDataMod::IsAssetFree(int contractId, int assetId, const QDateTime &begin, const QDateTime &end, int reason)
{
    if (assetId <= 0)
        return true;
    const QVariantMap out = RunProc(QStringLiteral("FA_IS_FREE_ASSET"),
                                    {{QStringLiteral("pContract_ID"), contractId},
                                     {QStringLiteral("pASSET_ID"), assetId},
                                     {QStringLiteral("pReason"), reason},
                                     {QStringLiteral("pBEGIN"), FaDateParam(begin)},
                                     {QStringLiteral("pEND"), FaDateParam(end)}},
                                    {QStringLiteral("pRESULT")});
    return out.value(QStringLiteral("pRESULT")).toInt() == 1;
}

QString TFaDataMod::GetAssetName(int assetId)
{
    qry->Close();
    qry->SetSql({QStringLiteral("select name from fa_asset where fa_asset_id = :assetid")});
    Reopen(*qry, {{QStringLiteral("assetid"), assetId}});
    const QString name = FaText(qry.get(), "NAME");
    qry->Close();
    return name;
}

void TFaDataMod::SetContractBillState(int contractId)
{
    RunProc(QStringLiteral("FA_SET_CONTRACT_BILL_STATE"), {{QStringLiteral("pCONTRACT_ID"), contractId}});
}

void TFaDataMod::StornoContract(int contractId)
{
    RunProc(QStringLiteral("FA_STORNO_CONTRACT"), {{QStringLiteral("pCONTRACT_ID"), contractId}});
}

// Resets the input controls of a container and of the containers nested in it, each kind to its
// own empty state.
void TFaDataMod::ClearControls(QWidget *container)
{
    if (!container)
        return;
    for (QObject *child : container->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        // A control tagged -1 keeps its value. The test comes before the recursion, so tagging a
        // panel protects everything inside it as well.
        if (!w || ControlTag(w) == -1)
            continue;
        // The first matching cast wins, so a control class derived from one of the later types has
        // to be tested ahead of it, or it would get the plainer reset.
        if (auto *combo = qobject_cast<TZComboEdit *>(w)) {
            combo->clear();
            combo->SetCustomValue(0);
        } else if (auto *date = qobject_cast<TZCustomDateEdit *>(w)) {
            date->SetDate(NoDate);
        } else if (auto *time = qobject_cast<QTimeEdit *>(w)) {
            time->setTime(QTime(0, 0));
        } else if (auto *number = qobject_cast<TZCustomNumEdit *>(w)) {
            // Numeric fields end up at 0, not blank.
            number->SetValue(0);
        } else if (auto *check = qobject_cast<TZDBCheckComboBox *>(w)) {
            check->SetKeyValue(0);
            // For a check combo the cleared state is every item ticked, not none.
            SelectAllCheckCombo(check);
        } else if (auto *lookup = qobject_cast<TZDBLookupControl *>(w)) {
            lookup->SetKeyValue(0);
        } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
            line->clear();
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(w)) {
            memo->clear();
        } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
            box->setChecked(false);
        } else {
            // Any other widget is taken as a container, which is how controls on panels and tab
            // pages are reached.
            ClearControls(w);
        }
    }
    // Lets pending events run before returning, at each level of the recursion. Handlers set off
    // by the resets can therefore run while outer containers are still partly filled.
    QCoreApplication::processEvents();
}

// Puts the lend into state 8 in every case, then adds a job to the work order if there is one and
// its state is below 9. Work order 12 in state 8 gets the job; in state 9, or with work order id
// 0, just the lend changes.
void TFaDataMod::BillLendOnWorkform(int lendId, int workOrderId, int workOrderState)
{
    qry->Close();
    qry->SetSql({QStringLiteral("update fa_lend set lend_state_id = 8 where lend_id = :lendid")});
    qry->Close();
    SetParam(*qry, QStringLiteral("lendid"), lendId);
    qry->ExecSQL();
    if (workOrderId > 0 && workOrderState < 9)
        RunProc(QStringLiteral("FA_INSERT_JOB"), {{QStringLiteral("pLEND_ID"), lendId},
                                                  {QStringLiteral("pWKF_ID"), workOrderId},
                                                  {QStringLiteral("pWKSTAT_ID"), workOrderState},
                                                  {QStringLiteral("pLEND_ITEM_DESC"),
                                                   GetLangText(2001932, QStringLiteral("A kölcsönzés tárgya:"))}});
}

} // namespace qiro::fleet
