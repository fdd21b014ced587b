/*
 * Holds the datasets that vehicle deals share and the helpers that run SQL and stored procedures
 * for them. EnsureDmVHC must succeed before TdmVHC::Instance is used; it creates the module, whose
 * constructor defines the lookups without opening them. VhcQueryRows, VhcExecBlock and
 * FillPickListFromQuery all work on the one qryCommon query and reset it when done, so results are
 * copied out rather than left open. The one-column helpers check column and alias names against
 * the rules first, because names are written into the SQL text while values are bound. Stored
 * procedures get a new object for each request, and server refusals with code -20900 are shown to
 * the user instead of thrown.
 */
#include "vehicles/sales/dmvhc.h"

#include "base/langtext.h"
#include "base/params.h"
#include "base/programerror.h"
#include "base/rpcmessage.h"
#include "controls/formhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/zdbchecklist.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/core/vhcrules.h"
#include "vehicles/sales/vhcsql_p.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QPointer>

#include <vector>

namespace {

// The QPointer turns null by itself when the module is deleted with its parent, so EnsureDmVHC can
// then create a new one instead of using a dead pointer.
QPointer<TdmVHC> &dmvhcInstance()
{
    static QPointer<TdmVHC> instance;
    return instance;
}

using qiro::vhc::detail::TVhcParams;

// For insurance_paym_type and id this gives "select id id, paramsname('insurance_paym_type', NULL,
// id) description from insurance_paym_type". Text in extra follows the description column
// directly, so it has to bring its own leading comma.
QString paramsNameList(const char *table, const char *idColumn, const char *extra = "")
{
    return QStringLiteral("select %2 id, paramsname('%1', NULL, %2) description%3 from %1")
        .arg(QLatin1String(table), QLatin1String(idColumn), QLatin1String(extra));
}

} // namespace

// Owns everything the module's public pointers refer to; those pointers are plain and must not be
// deleted by their users.
struct TdmVHC::Parts
{
    // The vectors hold unique_ptrs, so growing them moves only the owners. The addresses already
    // handed out by query, source and table stay valid.
    std::vector<std::unique_ptr<TZRpcClientDBQuery>> queries;
    std::vector<std::unique_ptr<TDataSource>> sources;
    std::vector<std::unique_ptr<TZMemTable>> tables;
    // These two are created at first use and then reused, unlike the procedures below, which are
    // replaced at each request.
    std::unique_ptr<TZRpcClientDBQuery> qryCommon, qry;
    std::unique_ptr<TZRpcClientDBStoredProc> stpCommon, stp, ncarPrintHist, ucarPrintHist;

    // Gives a procedure object with no parameters left over from an earlier call. The price is
    // that a reference from the previous call for the same slot dies here, so callers must finish
    // with one before asking for the next.
    TZRpcClientDBStoredProc &fresh(std::unique_ptr<TZRpcClientDBStoredProc> &sp,
                                   const QString &name = QString())
    {
        sp = std::make_unique<TZRpcClientDBStoredProc>();
        sp->SetSession(qiro::masterdata::RegisterSession());
        if (!name.isEmpty())
            sp->SetStoredProcName(name);
        return *sp;
    }

    // Only defines the query: parameters are left unbound and nothing is opened. The session is
    // taken once, at this moment, so it has to exist before the module is constructed.
    TZRpcClientDBQuery *query(const QString &name, const QString &sql)
    {
        auto q = std::make_unique<TZRpcClientDBQuery>();
        q->Name = name;
        q->SetSession(qiro::masterdata::RegisterSession());
        q->SetSql({sql});
        queries.push_back(std::move(q));
        return queries.back().get();
    }
    TDataSource *source(const QString &name, TDataSet *data)
    {
        auto s = std::make_unique<TDataSource>();
        s->Name = name;
        s->SetDataSet(data);
        sources.push_back(std::move(s));
        return sources.back().get();
    }
    TZMemTable *table(const QString &name)
    {
        auto t = std::make_unique<TZMemTable>();
        t->Name = name;
        tables.push_back(std::move(t));
        return tables.back().get();
    }
};

// Needs a live register session, which EnsureDmVHC checks first. Whoever opens one of these
// queries must bind its parameters beforehand.
TdmVHC::TdmVHC() : m_parts(std::make_unique<Parts>())
{
    setObjectName(QStringLiteral("dmVHC"));
    Parts &p = *m_parts;
    // Sets the public query and data source members together, so that a control bound to the
    // source sees the rows as soon as the query is opened.
    auto lookup = [&p](TZRpcClientDBQuery *&q, TDataSource *&ds, const char *name, const char *dsName,
                       const QString &sql) {
        q = p.query(QString::fromLatin1(name), sql);
        ds = p.source(QString::fromLatin1(dsName), q);
    };
    lookup(
        qNcarCustomerStatus, dsNcarCustomerStatus, "qNcarCustomerStatus", "dsNcarCustomerStatus",
        QStringLiteral(
            "select id, paramsname('NCAR_CUSTOMER_STATUS', NULL, id) description from ncar_customer_status"));
    lookup(
        qUcarCustomerStatus, dsUcarCustomerStatus, "qUcarCustomerStatus", "dsUcarCustomerStatus",
        QStringLiteral(
            "select id, paramsname('UCAR_CUSTOMER_STATUS', NULL, id) description from ucar_customer_status"));
    // A claim belongs to a new or a used car, so the order is joined by whichever id is filled,
    // the ncar one first. Claims without a kind count as kind 0: with :pclaim_kind_deleted = 3
    // they stay in the list, while a null parameter would make the comparison unknown and drop
    // every row.
    lookup(qVhcClaims, dsVhcClaims, "qVhcClaims", "dsVhcClaims",
           QStringLiteral(
               "select c.claim_id, c.claim_guid, c.claim_type_id, c.claim_kind_id, c.in_out, c.netto_price, "
               "c.netto_price_fact, c.book_id, b.k_jogc_id, c.currency_id, c.currency_rate, c.recording_date, "
               "c.sendin_date, c.plan_performance_date, c.fact_performance_date, c.claim_fixed_rate_date, c.cus_id, "
               "get_cus_name_by_id(c.cus_id) cus_name, c.description, c.memo, c.status, o.own_order_number, "
               "paramsname('INV_BOOKING_CODES', NULL, c.book_id) book_name, "
               "paramsname('VHC_CLAIM_TYPE', NULL, c.claim_type_id) claim_type_desc, "
               "paramsname('vhc_claim_kind', NULL, c.claim_kind_id) claim_kind_desc, "
               "VHC_PRICE_PCK.VHC_CLAIM_PRICE_FACT_DIV(3, c.claim_id, NULL, NULL, 'y') netto_price_fact, "
               "VHC_PRICE_PCK.VHC_CLAIM_PRICE_FACT_DIV(3, c.claim_id) netto_price_fact_inv, "
               "c.netto_price_fact netto_price_fact_man "
               "from vhc_claim c join vehicle_order o on o.basic_data_id = nvl(c.ncar_basic_data_id, "
               "c.ucar_basic_data_id) "
               "join vhc_claim_type t on t.claim_type_id = c.claim_type_id "
               "left join inv_booking_codes b on b.book_id = c.book_id "
               "where o.basic_data_id = :pbasic_data_id and t.claim_type_code = :pclaim_type_code "
               "and nvl(c.claim_kind_id, 0) <> :pclaim_kind_deleted"));
    // A null :pcustype_code switches the type filter off and lists all links not deleted. With a
    // code, both the link and its custype_link row must be undeleted.
    lookup(qyrCusLinks, dsCusLinks, "qyrCusLinks", "dsCusLinks",
           QStringLiteral(
               "select distinct l.cus_link_id, l.cus_link_name name from cus_link l where l.deleted is null "
               "and (:pcustype_code is null or l.cus_link_id in (select k.cus_link_id from custype_link k "
               "join custype t on t.custype_id = k.custype_id where k.deleted is null "
               "and t.custype_code = :pcustype_code)) order by l.cus_link_name"));
    lookup(qryINSURANCE_BONUS_CLASS_TPI, dsINSURANCE_BONUS_CLASS_TPI, "qryINSURANCE_BONUS_CLASS_TPI",
           "dsINSURANCE_BONUS_CLASS_TPI", paramsNameList("insurance_bonus_class_tpi", "id"));
    lookup(qryINSURANCE_BONUS_CLASS_CASCO, dsINSURANCE_BONUS_CLASS_CASCO, "qryINSURANCE_BONUS_CLASS_CASCO",
           "dsINSURANCE_BONUS_CLASS_CASCO", paramsNameList("insurance_bonus_class_casco", "id"));
    lookup(qryINSURANCE_PAYM_FREQ_CASCO, dsINSURANCE_PAYM_FREQ_CASCO, "qryINSURANCE_PAYM_FREQ_CASCO",
           "dsINSURANCE_PAYM_FREQ_CASCO", paramsNameList("insurance_paym_freq_casco", "id"));
    lookup(qryINSURANCE_PAYM_FREQ_TPI, dsINSURANCE_PAYM_FREQ_TPI, "qryINSURANCE_PAYM_FREQ_TPI",
           "dsINSURANCE_PAYM_FREQ_TPI", paramsNameList("insurance_paym_freq_tpi", "id"));
    lookup(qryINSURANCE_PAYM_TYPE, dsINSURANCE_PAYM_TYPE, "qryINSURANCE_PAYM_TYPE", "dsINSURANCE_PAYM_TYPE",
           paramsNameList("insurance_paym_type", "id"));
    // Unlike the insurance lists above, the language is a parameter here and must be bound before
    // opening.
    lookup(qVHC_BID_STATUS, dsVHC_BID_STATUS, "qVHC_BID_STATUS", "dsVHC_BID_STATUS",
           QStringLiteral(
               "select id, paramsname('VHC_BID_STATUS', :plangid, id) description from vhc_bid_status"));
    lookup(
        qryExportType, dsExportType, "qryExportType", "dsExportType",
        QStringLiteral(
            "select type, paramsname('export_type', NULL, type) description from export_type order by type"));
    // The inner max prefers the user's own default to the shared one stored under -1. If user 12
    // has a default, max(12, -1) picks 12; if not, only -1 is left. This relies on real user ids
    // being greater than -1.
    qry_user_searc_crit = p.query(
        QStringLiteral("qry_user_searc_crit"),
        QStringLiteral(
            "select distinct s.ssc_id, s.ssc_field_value from saved_search_crit s join default_ssc_user d "
            "on d.ssc_guid = s.ssc_id where s.ssc_field_id is null and s.ssc_form_id = :pformid "
            "and d.ssc_form_id = :pformid and d.ssc_user = (select max(x.ssc_user) from default_ssc_user x "
            "where x.ssc_form_id = :pformid and x.ssc_user in (:puserid, -1)) order by s.ssc_field_value"));
    lookup(
        qryAGAZAT, dsAGAZAT, "qryAGAZAT", "dsAGAZAT",
        QStringLiteral("select agazat_id id, paramsname('AGAZAT', NULL, agazat_id) description from agazat "
                       "where agazat_id in (4, 5) order by agazat_id"));
    // The tax amount is gross minus net, so 127 gross and 100 net give 27, independently of the
    // rate column. The names of the invoice types come in as parameters, and an accessory with no
    // type set falls to the else branch, :pkulon.
    qryAccessories = p.query(
        QStringLiteral("qryAccessories"),
        QStringLiteral(
            "select t.tartozek_id id, t.tartozek_id ncar_tartozek_id, t.basic_data_id, t.fcj_id, t.fcj_name, "
            "t.sell_price_ne, t.sell_price_br, "
            "t.sell_price_br - t.sell_price_ne tax_amount, t.sell_price_br - t.sell_price_ne sell_price_tax, "
            "t.stat_id, t.ksh_id, get_ksh_description(t.ksh_id, NULL) ksh_name, t.ksh_number, t.sell_tax_id, "
            "paramsname('TAXCODE', NULL, t.sell_tax_id) sell_tax_name, get_taxrate(t.sell_tax_id) sell_tax_rate, "
            "get_taxrate(t.sell_tax_id) sell_tax_value, "
            "t.chk_szamlara acc_type_id, case when t.chk_szamlara = :pAccessorries_Invoice_Included then "
            ":pvegosszeg when t.chk_szamlara = :pAccessorries_Invoice_Detailed then :ptetelesen else "
            ":pkulon end acc_type_name, t.no_wkf_job from ncar_tartozek t where t.basic_data_id = :pid "
            "order by t.tartozek_id"));
    // The left join keeps a customer who has no postal address, with the post_ columns null.
    // decode matches NULL with NULL, which a plain comparison would not, so an empty cus_firm_flg
    // gives 'M', 'E' stays 'E' and other values give 'T'. custype_fleet_sales is a count, 0 when
    // there is no such link.
    qryCustomer = p.query(
        QStringLiteral("qryCustomer"),
        QStringLiteral(
            "select c.cus_name, c.cus_postcode, c.cus_city, c.cus_address, c.cus_tel, c.cus_mobil, "
            "c.cus_fax, "
            "c.main_email, c.cus_web_address, c.mother_name, c.person_number, c.identity_card_number, "
            "c.cus_place, "
            "c.cus_employment, c.nameday_month, c.nameday_day, c.birthday_month, c.birthday_day, c.ksh_ico, "
            "c.bank_accountno, c.cus_cessnum, c.cus_eu_cessnum, c.fleet_code, c.fleet_customer, "
            "c.salutation, "
            "c.cus_title_id, paramsname('COUNTRY_CODE', NULL, c.country_code_id) country, c.birth_place, "
            "c.birth_date, a.cus_postcode post_postcode, a.cus_city post_city, a.cus_address post_address, "
            "paramsname('COUNTRY_CODE', NULL, a.country_code_id) post_country, "
            "paramsname('COUNTY', NULL, a.county_id) post_county, a.memo post_memo, c.cus_code, "
            "decode(c.cus_firm_flg, NULL, 'M', 'E', 'E', 'T') customer_type_code, "
            "(select count(*) from custype_link k join custype t on t.custype_id = k.custype_id where "
            "k.cus_id = c.cus_id and k.deleted is null and t.custype_code = 180) custype_fleet_sales "
            "from customer c left join cus_address a on a.cus_id = cusver(c.cus_id) "
            "and a.cus_address_type_id = :pcusaddresstype_postal where c.cus_id = :pcus_id"));
    qrySite = p.query(
        QStringLiteral("qrySite"),
        QStringLiteral(
            "select s.site_name name, s.city town, s.postcode, s.address, s.tax_number, s.phone, s.fax, "
            "s.opening_hours, (select b.account from bank b where b.bank_id = s.default_bank_id) "
            "bank_account, s.default_bank_name bank_name, s.code, s.code || ' ' || s.site_name code_name, "
            "s.site_id, decode(s.site_id, self_site(), 'y', 'n') self_flag from site s "
            "where s.deleted is null and s.hospice_centrum is null order by self_flag"));
    q_vista =
        p.query(QStringLiteral("q_vista"),
                QStringLiteral("select v.*, paramsname('VISTASTATUS', :langid, v.vistastatus_id) status_name, "
                               "paramsname('VISTASTATUS', :langid, v.vistastatus_id) vistastat_str "
                               "from vistaotd v where v.deleted is null and v.orbitnumber = :porbitnumber"));
    lookup(qryVistaStatus, dsVistaStatus, "qryVistaStatus", "dsVistaStatus",
           QStringLiteral(
               "select vistastatus_id, vistastatus_code, vistastatus_defstr, vistastatus_code || ' - ' || "
               "paramsname('vistastatus', NULL, vistastatus_id) description from vistastatus "
               "order by vistastatus_code"));
    lookup(qryGyariStatus, dsGyariStatus, "qryGyariStatus", "dsGyariStatus",
           QStringLiteral("select paramsname('factory_status', NULL, f.factory_status_id) description, f.* "
                          "from factory_status f where f.deleted is null order by description"));
    // Sorting is by the alias, meaning the translated text the user sees, not by id or a stored
    // name. The table name goes in both as a quoted text for paramsname and as the table to read.
    auto liveList = [](const char *table, const char *id) {
        return QStringLiteral(
                   "select %2 id, guid, deleted, paramsname('%1', NULL, %2) description, "
                   "paramsmemo('%1', NULL, %2) memo from %1 where deleted is null order by description")
            .arg(QLatin1String(table), QLatin1String(id));
    };
    lookup(qryActionSource, dsActionSource, "qryActionSource", "dsActionSource",
           liveList("action_source", "action_source_id"));
    lookup(qryAction, dsAction, "qryAction", "dsAction", liveList("action", "action_id"));
    lookup(qryActionCategory, dsActionCategory, "qryActionCategory", "dsActionCategory",
           liveList("action_category", "action_category_id"));
    lookup(qryClaimKind, dsClaimKind, "qryClaimKind", "dsClaimKind",
           QStringLiteral(
               "select claim_kind_id, paramsname('vhc_claim_kind', NULL, claim_kind_id) claim_kind_desc "
               "from vhc_claim_kind"));
    lookup(
        qry_site_choose, ds_site_choose, "qry_site_choose", "ds_site_choose",
        QStringLiteral("select decode(site_id, self_site(), 'y', 'n') self_flag, site_name, code site_code, "
                       "code || ' ' || site_name code_name, site_id from site where deleted is null "
                       "order by self_flag, site_name"));
    // A null ds means the table gets no data source, as for the two width tables, and dsName is
    // then not used.
    auto memory = [&p](TZMemTable *&t, TDataSource **ds, const char *name, const char *dsName) {
        t = p.table(QString::fromLatin1(name));
        if (ds)
            *ds = p.source(QString::fromLatin1(dsName), t);
    };
    memory(mdFinancingMissingDocNotRelated, &dsFinancingMissingDocNotRelated,
           "mdFinancingMissingDocNotRelated", "dsFinancingMissingDocNotRelated");
    memory(mdFinancingMissingDocRelated, &dsFinancingMissingDocRelated, "mdFinancingMissingDocRelated",
           "dsFinancingMissingDocRelated");
    memory(mdMediaAdvertising, &dsMediaAdvertising, "mdMediaAdvertising", "dsMediaAdvertising");
    memory(mdMediaCustomerRecommendation, &dsMediaCustomerRecommendation, "mdMediaCustomerRecommendation",
           "dsMediaCustomerRecommendation");
    memory(mdVhcStockFinancing, &dsVhcStockFinancing, "mdVhcStockFinancing", "dsVhcStockFinancing");
    memory(mdGidWidths, nullptr, "mdGidWidths", "");
    memory(mdPivotGidWidths, nullptr, "mdPivotGidWidths", "");
    memory(mdVHC_OFFER, &dsVHC_OFFER, "mdVHC_OFFER", "dsVHC_OFFER");
    memory(mdVHC_NEGOTIATION, &dsVHC_NEGOTIATION, "mdVHC_NEGOTIATION", "dsVHC_NEGOTIATION");
    // The saved column widths are read in their column order.
    for (TZMemTable *widths : {mdGidWidths, mdPivotGidWidths}) {
        // The definition is added before it is selected, since SetIndexName refers to it by name.
        widths->IndexDefs().Add(QStringLiteral("by_column_index"), QStringLiteral("column_index"));
        widths->SetIndexName(QStringLiteral("by_column_index"));
    }
}

// Defaulted here and not in the class because the unique_ptr can delete Parts only where its full
// definition is known.
TdmVHC::~TdmVHC() = default;

// Null until EnsureDmVHC has succeeded, and again after the data module has taken the module down
// with it.
TdmVHC *TdmVHC::Instance()
{
    return dmvhcInstance();
}

// Returned without a procedure name; the caller sets it. Calling this a second time destroys the
// object the first call returned.
TZRpcClientDBStoredProc &TdmVHC::stpCommon()
{
    return m_parts->fresh(m_parts->stpCommon);
}

TZRpcClientDBStoredProc &TdmVHC::stp()
{
    return m_parts->fresh(m_parts->stp);
}

TZRpcClientDBStoredProc &TdmVHC::spNCAR_PRINT_HIST_CUS_INS()
{
    return m_parts->fresh(m_parts->ncarPrintHist, QStringLiteral("NCAR_PRINT_HIST_CUS_INS"));
}

TZRpcClientDBStoredProc &TdmVHC::sp_UCAR_PRINT_HIST_CUS_INS()
{
    return m_parts->fresh(m_parts->ucarPrintHist, QStringLiteral("UCAR_PRINT_HIST_CUS_INS"));
}

// Everyone gets the same object, reset on each call. Code that is still walking through its rows
// must not call anything that uses qryCommon, or the rows disappear under it.
TZRpcClientDBQuery &TdmVHC::qryCommon()
{
    if (!m_parts->qryCommon) {
        m_parts->qryCommon = std::make_unique<TZRpcClientDBQuery>();
        m_parts->qryCommon->Name = QStringLiteral("qryCommon");
    }
    // Set on each call because the query outlives a single use and must follow the current
    // register session.
    m_parts->qryCommon->SetSession(qiro::masterdata::RegisterSession());
    ResetQuery(m_parts->qryCommon.get());
    return *m_parts->qryCommon;
}

// A second object besides qryCommon, so it can stay open while the shared helpers run. Its own
// result still lasts only until the next call of qry.
TZRpcClientDBQuery &TdmVHC::qry()
{
    if (!m_parts->qry) {
        m_parts->qry = std::make_unique<TZRpcClientDBQuery>();
        m_parts->qry->Name = QStringLiteral("qry");
    }
    m_parts->qry->SetSession(qiro::masterdata::RegisterSession());
    ResetQuery(m_parts->qry.get());
    return *m_parts->qry;
}

// Cheap to call repeatedly, so each helper does it first. False means there is no data module or
// no register session, and Instance must not be used then.
bool EnsureDmVHC()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !qiro::masterdata::RegisterSession())
        return false;
    if (!dmvhcInstance()) {
        // Lives as long as the session's data module.
        auto *module = new TdmVHC();
        module->setParent(dm);
        dmvhcInstance() = module;
    }
    return true;
}

// --- Shared statements ------------------------------------------------------------------

namespace qiro::vhc::detail {

// The order matters: reset drops the previous statement, the text brings the new parameters, and
// only then can values be given to them.
void PrepareVhcQuery(TZRpcClientDBQuery &query, const QStringList &sql, const TVhcParams &params)
{
    ResetQuery(&query);
    query.SetSql(sql);
    for (const auto &p : params)
        qiro::masterdata::SetRegisterParam(query, p.first, p.second);
}

// Copies the whole result into memory, so the caller may run further statements while looping over
// it. An empty list means either no rows or no session.
QList<QVariantMap> VhcQueryRows(const QString &sql, const TVhcParams &params)
{
    if (!EnsureDmVHC())
        return {};
    TZRpcClientDBQuery &q = TdmVHC::Instance()->qryCommon();
    PrepareVhcQuery(q, {sql}, params);
    QList<QVariantMap> rows;
    try {
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            QVariantMap row;
            // Keys are upper case, so look fields up as "CUS_NAME" however the SQL spells them. If
            // two columns share a name, the later one replaces the earlier.
            for (int i = 0; i < q.FieldCount(); ++i)
                row.insert(q.Fields(i)->FieldName().toUpper(), q.Fields(i)->Value());
            rows << row;
        }
    } catch (...) {
        // The shared query is left clean on failure too, before the error passes on to the caller.
        ResetQuery(&q);
        throw;
    }
    ResetQuery(&q);
    return rows;
}

// Fetches all rows and keeps the first, so the SQL itself should limit or sort them. An empty map
// means no row was found.
QVariantMap VhcQueryRow(const QString &sql, const TVhcParams &params)
{
    const QList<QVariantMap> rows = VhcQueryRows(sql, params);
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

// Without a session it returns quietly and nothing is run. It does not commit; a block that needs
// that has to contain its own commit.
void VhcExecBlock(const QString &sql, const TVhcParams &params)
{
    if (!EnsureDmVHC())
        return;
    TZRpcClientDBQuery &q = TdmVHC::Instance()->qryCommon();
    PrepareVhcQuery(q, {sql}, params);
    try {
        q.ExecSQL();
    } catch (...) {
        ResetQuery(&q);
        throw;
    }
    ResetQuery(&q);
}

// The query must arrive with its SQL and parameters set. The target's fields are reset before the
// copy, so that it does not keep the columns of an earlier load.
void VhcLoadInto(TZRpcClientDBQuery &query, TZCustomMemTable *target, QObject *owner,
                 const QString &traceName)
{
    ResetDataSetFields(target);
    LogPreparingQuery(&query, owner, traceName);
    query.Open();
    target->CopyFromDataSet(&query);
    query.Close();
}

// Empty when there is no data module.
QString VhcLoginName()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->LoggedUserData().username : QString();
}

// Null when there is no session, so check before use. The pointer is valid only until the next
// call of this function or of stpCommon, which replaces the object.
TZRpcClientDBStoredProc *VhcCommonProc(const QString &name)
{
    if (!EnsureDmVHC())
        return nullptr;
    TZRpcClientDBStoredProc &sp = TdmVHC::Instance()->stpCommon();
    sp.SetStoredProcName(name);
    return &sp;
}

void VhcShowMessage(const QString &text)
{
    AppMessageDlg(text, mtInformation, mbOK);
}

// Only a clear yes gives true; any other way of leaving the dialog counts as no.
bool VhcAskYesNo(const QString &text)
{
    return AppMessageDlg(text, mtConfirmation, mbYes | mbNo) == mrYes;
}

} // namespace qiro::vhc::detail

using namespace qiro::vhc::detail;

// The data type is derived from the variant, also when it is null. Pass nulls made by VhcIdOrNull,
// VhcDateOrNull or VhcFlag, which carry a type, rather than an empty QVariant.
void SetVhcProcInputs(TZRpcClientDBStoredProc &sp, const QList<QPair<QString, QVariant>> &params)
{
    for (const auto &p : params)
        sp.ParamByName(p.first) = {p.first, qiro::ParamDataTypeOf(p.second), qiro::ParamType::Input,
                                   p.second};
}

// Ids start at 1 here: 7 stays 7, while 0 and -1 become an integer null.
QVariant VhcIdOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant(QMetaType::fromType<int>());
}

QVariant VhcDateOrNull(const QDateTime &date)
{
    return date.isValid() ? QVariant(date) : QVariant(QMetaType::fromType<QDateTime>());
}

// A flag that is off is stored as null, not as 'n'.
QVariant VhcFlag(bool set)
{
    return set ? QVariant(QStringLiteral("y")) : QVariant(QMetaType::fromType<QString>());
}

// True only if the procedure ran without error. On false, refusal is filled just for -20900; for
// swallowed codes it keeps its old content, so clear it before the call if you test it.
bool RunVhcProc(TZRpcClientDBStoredProc &sp, bool swallowSettingErrors, QString *refusal)
{
    try {
        sp.ExecProc();
    } catch (const EZClientDBError &e) {
        const QString message = QString::fromUtf8(e.what());
        // An error code of 0 means the client did not supply one, so it is then read out of the
        // message text.
        const int code = e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message);
        if (code == -20900) {
            Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
            if (refusal)
                *refusal = message;
            return false;
        }
        // For example -20011 ends in a silent false when swallowing is on, and is thrown to the
        // caller when it is off.
        if (swallowSettingErrors && (code == -20010 || code == -20011))
            return false;
        throw;
    }
    return true;
}

// Shows -20900 like RunVhcProc but lets -20010 and -20011 through as exceptions.
bool ExecVhcProc(TZRpcClientDBStoredProc &sp)
{
    return RunVhcProc(sp, false);
}

// --- Generic helpers -----------------------------------------------------------------------

void FillPickListFromQuery(const QString &sql, QComboBox *combo, QObject *owner, const QString &queryName)
{
    // The SQL must name its column "result", as that is the field read below.
    if (!combo || !EnsureDmVHC())
        return;
    TZRpcClientDBQuery &q = TdmVHC::Instance()->qryCommon();
    PrepareVhcQuery(q, {sql}, {});
    LogPreparingQuery(&q, owner, queryName);
    QStringList items;
    try {
        q.Open();
        for (q.First(); !q.Eof(); q.Next()) {
            const QString value = q.FieldByName(QStringLiteral("result"))->AsString();
            // Blank values are left out, but the others are added untrimmed.
            if (!value.trimmed().isEmpty())
                items << value;
        }
    } catch (...) {
        ResetQuery(&q);
        throw;
    }
    ResetQuery(&q);
    // The combo is touched only after all rows have been read, so a failing query leaves the old
    // list in place.
    combo->clear();
    combo->addItems(items);
}

namespace {

// -20900 is shown, -20010/-20011 are swallowed, everything else passes on.
void runVhcBlock(const QString &sql, const TVhcParams &params)
{
    try {
        VhcExecBlock(sql, params);
    } catch (const EZClientDBError &e) {
        const QString message = QString::fromUtf8(e.what());
        // Same reading of the code as in RunVhcProc. A shown or swallowed error ends in a normal
        // return, so the callers of the update functions do not learn that nothing was saved.
        const int code = e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message);
        if (code == -20900)
            Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
        else if (code != -20010 && code != -20011)
            throw;
    }
}

// The field type matters only for a null, which has no type of its own to bind with; other values
// keep the type they came with. Types not listed become a text null.
QVariant typedValue(const QVariant &value, TFieldType fieldType)
{
    if (!value.isNull())
        return value;
    switch (fieldType) {
    case ftInteger:
    case ftSmallint:
    case ftLargeint:
        return QVariant(QMetaType::fromType<int>());
    case ftFloat:
    case ftCurrency:
        return QVariant(QMetaType::fromType<double>());
    case ftDate:
    case ftDateTime:
        return QVariant(QMetaType::fromType<QDateTime>());
    default:
        return QVariant(QMetaType::fromType<QString>());
    }
}

// Everything except the key is written into the SQL text, so callers must have checked expression
// and alias before.
bool readOneField(const QString &table, const QString &keyColumns, const QString &keyCondition,
                  const QVariant &key, const QString &expression, const QString &alias, QVariant &value)
{
    value = QVariant();
    const QVariantMap row = VhcQueryRow(QStringLiteral("select %1, %2 %3 from %4 where %5")
                                            .arg(keyColumns, expression, alias, table, keyCondition),
                                        {{QStringLiteral("pKEY"), key}});
    value = row.value(alias.toUpper());
    // Tells whether the row exists, not whether the field is filled: an existing row with a null
    // field gives true and a null value.
    return !row.isEmpty();
}

} // namespace

// Changes one column of one order. An unknown basicDataId updates no row and raises no error.
void UpdateVehicleOrderField(const QString &basicDataId, const QString &column, const QVariant &value,
                             TFieldType fieldType)
{
    if (!qiro::vhc::IsVehicleOrderUpdateColumn(column)) {
        ShowProgramError(
            QStringLiteral("UpdateVehicleOrderField: the column \"%1\" may not be set").arg(column));
        return;
    }
    // The block commits itself, so this also commits whatever the same session has pending.
    // CHANGED_BY_SYNC is cleared in the same statement as the column is set.
    runVhcBlock(QStringLiteral("begin update vehicle_order set CHANGED_BY_SYNC = NULL, %1 = :pFIELD_VALUE "
                               "where BASIC_DATA_ID = :pBASIC_DATA_ID; commit; end;")
                    .arg(column.trimmed().toUpper()),
                {{QStringLiteral("pFIELD_VALUE"), typedValue(value, fieldType)},
                 {QStringLiteral("pBASIC_DATA_ID"), basicDataId}});
}

bool ReadVehicleOrderField(const QString &basicDataId, const QString &expression, const QString &alias,
                           QVariant &value)
{
    // Cleared before the check, so a refused read cannot leave the caller with an old value.
    value = QVariant();
    if (!qiro::vhc::IsVehicleOrderReadExpression(expression) || !qiro::vhc::IsSqlAlias(alias)) {
        ShowProgramError(QStringLiteral("ReadVehicleOrderField: \"%1\" may not be read").arg(expression));
        return false;
    }
    return readOneField(QStringLiteral("vehicle_order"), QStringLiteral("BASIC_DATA_ID, OWN_ORDER_NUMBER"),
                        QStringLiteral("BASIC_DATA_ID = :pKEY"), basicDataId, expression, alias, value);
}

void UpdateVhcNegotiationField(int negotiationId, const QString &column, const QVariant &value,
                               TFieldType fieldType)
{
    if (!qiro::vhc::IsVhcNegotiationUpdateColumn(column)) {
        ShowProgramError(
            QStringLiteral("UpdateVhcNegotiationField: the column \"%1\" may not be set").arg(column));
        return;
    }
    // The history call comes after the update, so it sees the new values, and before the commit,
    // so an error there keeps the update from being committed by this block. :pID is used twice
    // but bound once, by name.
    runVhcBlock(
        QStringLiteral("begin update vhc_negotiation set %1 = :pFIELD_VALUE, RECORD_MODIFY_DATE = SYSDATE, "
                       "RECORD_MODIFY_USR_ID = GET_AKTUSR_ID(), RECORD_MODIFY_USR_NAME = "
                       "GET_USER_NAME(GET_AKTUSR_ID()) where ID = :pID; "
                       "pkg_vhc_negotiation.insert_vhc_negotiation_hist(:pID); commit; end;")
            .arg(column.trimmed().toUpper()),
        {{QStringLiteral("pFIELD_VALUE"), typedValue(value, fieldType)},
         {QStringLiteral("pID"), negotiationId}});
}

// Follows the same path as ReadVehicleOrderField, with the integer ID as key.
bool ReadVhcNegotiationField(int negotiationId, const QString &expression, const QString &alias,
                             QVariant &value)
{
    value = QVariant();
    if (!qiro::vhc::IsVhcNegotiationReadExpression(expression) || !qiro::vhc::IsSqlAlias(alias)) {
        ShowProgramError(QStringLiteral("ReadVhcNegotiationField: \"%1\" may not be read").arg(expression));
        return false;
    }
    return readOneField(QStringLiteral("vhc_negotiation"), QStringLiteral("ID, GUID, SERIAL_NUMBER"),
                        QStringLiteral("ID = :pKEY"), negotiationId, expression, alias, value);
}

// Depends on the buttons having been added to the group in the order percent, net, gross. "N"
// gives index 1; an unknown code selects the first button.
void SetPnbRadioIndex(const QString &code, QButtonGroup *group)
{
    if (!group)
        return;
    const QList<QAbstractButton *> buttons = group->buttons();
    const int index = qiro::vhc::PnbRadioIndex(code);
    // A group with only two buttons has no item for "B" (index 2), and its current choice then
    // stays as it is.
    if (index < buttons.size())
        buttons.at(index)->setChecked(true);
}

// The counterpart of SetPnbRadioIndex, relying on the same button order. With no group or no
// checked button, -1 goes to PnbRadioCode, which decides the code.
void GetPnbRadioCode(QButtonGroup *group, QString &code)
{
    const int index = group && group->checkedButton() ? group->buttons().indexOf(group->checkedButton()) : -1;
    code = qiro::vhc::PnbRadioCode(index);
}

// Replaces the checked items by the from_id values of an already open query; it does not open the
// query itself.
void CheckComboSelectFromQuery(TZDBCheckComboBox *combo, TDataSet *query)
{
    if (!combo)
        return;
    // Signals stay blocked until the function returns, so listeners do not react to the half-built
    // states between clearing and checking.
    const QSignalBlocker quiet(combo);
    combo->SetKeyValue(-1);
    combo->GetCheckedList()->Clear();
    // The old choice is already gone here, so a null or closed query leaves nothing checked.
    if (!query || !query->Active())
        return;
    QStringList keys;
    // Walks the query to its end and leaves it there. Rows 3, 7 and 12 become the text "3,7,12",
    // split again at the commas by CheckComboSelectKeys.
    for (query->First(); !query->Eof(); query->Next())
        keys << query->FieldByName(QStringLiteral("from_id"))->AsString();
    CheckComboSelectKeys(combo, keys.join(u','), QStringLiteral(","), false);
}

// Uses the same comma as CheckComboSelectFromQuery. A null combo gives an empty text, the same as
// a combo with nothing checked.
void CheckComboKeysToText(TZDBCheckComboBox *combo, QString &text)
{
    text = combo ? CheckComboSelectedKeys(combo).join(u',') : QString();
}
