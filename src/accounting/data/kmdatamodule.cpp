/*
 * Serves the accounting windows with shared code lists, system parameters, close dates and a few
 * server checks. The code lists come from two sets of descriptions, which the constructor turns
 * into closed queries with data sources; OpenLookup later binds the parameters and opens a list
 * when it is first wanted or the language has changed. System parameters pass through a cache that
 * readParam fills. The close-date checks compare with dates held in members, so KMLoadCloseDates
 * has to run before them. Free functions forward to the current module and give a neutral answer
 * when there is none.
 */
#include "accounting/data/kmdatamodule.h"

#include "accounting/data/accountingcore.h"

#include "accounting/core/kmdocumentdescription.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/accountingcore.h"

#include "base/conversions.h"
#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "base/logger.h"
#include "controls/lookuphelpers.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/sqlparams.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace {

QPointer<TKMDataModule> g_instance;

const QString kBackend = QStringLiteral("accounting");

// A code list read in the current language: the translated name of the shared name
// table, else the row's own.
struct GenericList
{
    // These texts go into the SQL as they are, with no quoting, so they have to be constants of
    // the program. component is the name by which Lookup and OpenLookup find the list.
    const char *component, *source, *table, *key, *name;
    bool orderByKey;
    const char *extras; // further columns of the table, "t."-qualified
};

// An entry here is enough to add a list, since the constructor and LookupNames both walk this
// table. Component names must differ, as the name is the key under which the list is stored.
const GenericList kGeneric[] = {
    {"qryAfakod", "dsAfakod", "K_AFAKODOK", "k_afakod_id", "k_afakod_megnevezes", false,
     "p.memo k_afakod_rovidnev, t.analitika, t.summa, t.kul_afa, t.k_afakod_erteke, t.vat_exemption, "
     "t.vat_margin_scheme_percent, t.TAX_VALUE, t.MAY_RETURN, t.OUT_OF_VAT, t.OLD_TAX_ID, t.REVERSE_VAT, "
     "t.valid_date_from, t.valid_date_to, t.old_afa_id, t.zentho_code_flag, t.kod, t.tax_cz_const, "
     "t.osszevon"},
    {"qryBank", "dsBank", "K_BANK", "k_bank_id", "k_bank_nev", false,
     "t.k_bank_fkvszam, t.k_bank_teljes_szam, t.LEHET_SZAMLA, t.BANK_CIM, t.UTOLAGOS, t.ALAP_ERT, t.DEV_TIP, "
     "t.DEVIZA, t.IBAN, t.eb_imp_format_id, t.eb_exp_format_id, t.eb_imp_dir, t.eb_exp_dir, p.memo"},
    {"qryCikkcsoport", "dsCikkcsoport", "K_CIKKCSOPORT", "k_cikkcs_id", "k_cikkcs_megnev", false, "t.kod"},
    {"qryDevizanem", "dsDevizanem", "K_DEVIZANEMEK", "k_dev_id3", "k_dev_megnev", true,
     "t.k_dev_szorzo, t.k_dev_idegen1, t.k_dev_idegen2, t.dec, t.tax_dec, t.rov_nev"},
    {"qryDolgozo_besorolas", "dsDolgozo_besorolas", "K_DOLGOZO_BESOROLAS", "k_dolgtip_id", "k_dolgtip_megnev",
     false, nullptr},
    {"qryFizMod", "dsFizMod", "K_FIZMOD", "id", "megnev", false, nullptr},
    {"qryGk_Kivitel", "dsGk_Kivitel", "K_GK_KIVITEL", "k_gkkiv_id", "k_gkkiv_megnev", false, "t.kod"},
    {"qryGK_Marka", "dsGK_Marka", "K_GK_MARKA", "k_gkmarka_id", "k_gkmarka_megnev", true, nullptr},
    {"qrymain_gk_marka", "dsmain_gk_marka", "K_MAIN_GK_MARKA", "K_MAIN_GKMARKA_ID", "K_MAIN_GK_MARKA_MEGNEV",
     true, nullptr},
    {"qryKeszlettipus", "dsKeszlettipus", "K_KESZLETTIPUS", "k_keszltip_id", "k_keszltip_megnev", false,
     "t.kod"},
    {"qryKoltseghely", "dsKoltseghely", "K_KOLTSEGHELY", "k_ktg_id", "k_ktg_megnevezes", true,
     "t.k_ktg_rovidnev, t.k_ktg_modulvezerlo, t.export_status, t.agazat_id, t.valid_date_from, "
     "t.valid_date_to"},
    {"qbelso_kts", "dsbelsokts", "B_KOLTSEGHELY", "b_ktg_id", "b_ktg_megnevezes", true, nullptr},
    {"qryKSHszam", "dsKSHszam", "K_KSH_SZAM", "k_ksh_id", "k_ksh_megnev", false,
     "t.tipus, t.szam, t.ksh_type_id"},
    {"qryPenztar", "dsPenztar", "K_PTAR", "k_ptar_id", "k_ptar_nev", false,
     "t.ptar_telephely, t.k_ptar_fkvszam, t.deviza, t.dev_tip, t.print_typ, t.prefix, t.brand_id, "
     "t.cashmachine"},
    {"qryTelephely", "dsTelephely", "K_TELEPHELY", "Telephely", "nev", false,
     "c.cegnev, c.irszam, c.varos, c.cim, c.adoszam, c.telefon, c.kshszam, c.euadoszam, t.sajat_ceg, "
     "t.tipus, "
     "t.aim_kod"},
    {"q_telep", "ds_telep", "K_TELEPHELY", "Telephely", "nev", false,
     "c.cegnev, c.irszam, c.varos, c.cim, c.adoszam, c.telefon, c.kshszam, c.euadoszam, t.sajat_ceg, "
     "t.tipus, "
     "t.aim_kod, t.prefix_code"},
    {"qryugyltip", "dsugyltip", "K_UGYLET_TIPUS", "k_ugyltip_id", "k_ugyltip_megnev", false, nullptr},
    {"qryVev_Szall_Tipus", "dsVev_Szall_Tipus", "K_VEV_SZALL_TIPUS", "k_ugyftip_id", "k_ugyftip_megnev",
     false, nullptr},
};

// For K_FIZMOD the statement begins "select t.id, nvl(p.description, t.megnev) megnev, t.status"
// and goes on with "from K_FIZMOD t". The translated name is returned under the name of the
// table's own column, so a window bound to that column need not know which of the two it shows.
QStringList genericSql(const GenericList &l)
{
    const QString table = QString::fromLatin1(l.table), key = QString::fromLatin1(l.key),
                  name = QString::fromLatin1(l.name);
    QString columns = QStringLiteral("select t.%1, nvl(p.description, t.%2) %2, t.status, "
                                     "decode(t.status, 'E', 'Y', 'N') aktiv")
                          .arg(key, name);
    if (l.extras)
        columns += QStringLiteral(", ") + QString::fromLatin1(l.extras);
    QStringList sql = {columns, QStringLiteral("from %1 t").arg(table)};
    // The sites carry the own company's data of their site.
    if (table == QLatin1String("K_TELEPHELY"))
        sql << QStringLiteral("left join sajat_cegadatok c on c.telephely = t.telephely");
    // A left join, so a row without a translation in the current language stays in the list with
    // its own name. The alias p is also what p.memo among the extras refers to. Ordering by the
    // bare name sorts by the text shown, translated or not, while the key is qualified with t.
    sql << QStringLiteral(
               "left join params_name p on p.table_id = get_table_id('%1') and p.lang_id = :langid "
               "and p.record_id = t.%2")
               .arg(table, key)
        << QStringLiteral("where t.status = 'E'")
        << QStringLiteral("order by %1").arg(l.orderByKey ? QStringLiteral("t.") + key : name);
    return sql;
}

struct CustomList
{
    const char *component, *source;
    QStringList sql;
};

// Lists whose joins or filters do not fit genericSql. The texts are built anew at each call, so a
// caller that only needs the names still pays for building them.
QList<CustomList> customLists()
{
    const QString addressColumns = QStringLiteral(
        "select k.KNYVCIM_ID, k.KNYVCIM_NEV, k.knyvcim_varos, k.knyvcim_irszam, k.knyvcim_utca, "
        "k.knyvcim_adoszam, "
        "k.knyvcim_euadoszam, k.knyvcim_telefon, k.COUNTRY_ISO_KOD, k.szall_fkv_szam, k.vevo_fkv_szam, "
        "v.k_ugyftip_megnev");
    const QStringList addressFrom = {
        QStringLiteral(
            "from KONYVELESI_CIMEK k left join K_VEV_SZALL_TIPUS v on v.k_ugyftip_id = k.ugyftip_id"),
        QStringLiteral("where k.KNYVCIM_STATUS = 'E'"), QStringLiteral("order by k.KNYVCIM_NEV")};
    // In qryJogcimek the parameters such as :pb and :psk carry texts to show: type S with
    // beki_tipus K gives what :psk holds, and a pair not listed gives :pea. OpenLookup supplies no
    // value for them, so they stay null unless set before the opening. The order by 2 sorts by the
    // second column, the translated name.
    return {
        {"qryJogcimek",
         "dsJogcimek",
         {QStringLiteral("select j.k_jogc_id, nvl(p.description, j.k_jogc_megnevezes) k_jogc_megnevezes,"),
          QStringLiteral("  case when j.alternativ_enabled = 'Y' then '+' else ' ' end alter_jel,"),
          QStringLiteral(
              "  decode(j.k_jogc_tipus, 'B', :pb, 'S', :ps, 'P', :pp, 'L', :pbe, 'E', :pe) tipus,"),
          QStringLiteral("  decode(j.system_code, null, :pnem, :pigen) technikai,"),
          QStringLiteral(
              "  decode(j.k_jogc_tipus || j.beki_tipus, 'SK', :psk, 'SB', :psb, 'SM', :ps, 'PB', :ppb, "
              "'PK', :ppk, 'LK', :psk, 'LB', :psb, 'BB', :pbb, 'BK', :pbk, 'EB', :peb, 'EK', :pek, "
              ":pea) be_ki,"),
          QStringLiteral("  j.k_jogc_tipus, j.beki_tipus, j.k_jogc_fkvszam, j.k_jogc_dimenziok,"),
          QStringLiteral("  f.fkv_dimenzio_status k_fkv_dimenziok, j.dim_colname, j.dim_tablename"),
          QStringLiteral("from K_JOGCIMEK j"),
          QStringLiteral("left join fokonyvi_karton f on f.fkv_szamlaszam = j.k_jogc_fkvszam and "
                         "f.fkv_ervenyessegiev = :paktev"),
          QStringLiteral("left join params_name p on p.table_id = get_table_id('K_JOGCIMEK') and "
                         "p.lang_id = :langid and p.record_id = j.k_jogc_id"),
          QStringLiteral("where valid_jogcim_id(j.k_jogc_id, :pdate) = 'y'"), QStringLiteral("order by 2")}},
        {"qryKonyvelesi_Cimek", "dsKonyvelesi_Cimek",
         QStringList{addressColumns + QStringLiteral(", k.cus_guid")} + addressFrom},
        {"qry_kt_Konyvelesi_Cimek", "ds_kt_Konyvelesi_Cimek", QStringList{addressColumns} + addressFrom},
        {"qry_tt_Konyvelesi_Cimek", "ds_tt_Konyvelesi_Cimek", QStringList{addressColumns} + addressFrom},
        {"qryUgyintezok",
         "dsUgyintezok",
         {QStringLiteral("select u.k_ugyi_id, u.k_ugyi_nev, u.status, d.k_dolgtip_megnev"),
          QStringLiteral(
              "from K_UGYINTEZOK u left join K_DOLGOZO_BESOROLAS d on d.k_dolgtip_id = u.k_dolgtip_id"),
          QStringLiteral("where u.status in ('E', 'T') and u.deleted is null"),
          QStringLiteral("order by u.k_ugyi_nev")}},
        {"fokszq",
         "dsfoksz",
         {QStringLiteral(
              "select fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_tnyito, fkv_knyito, fkv_tegyenleg,"),
          QStringLiteral(
              "  fkv_kegyenleg, fkv_gyujtoszam, fkv_gyujtorekont, fkv_folyoszamlas, fkv_dimenzio_status,"),
          QStringLiteral("  VARIABLE_SYMBOL, curr"), QStringLiteral("from fokonyvi_karton"),
          QStringLiteral("where fkv_ervenyessegiev = :paktev and nvl(fkv_torolt, 'N') <> 'Y'"),
          QStringLiteral("order by fkv_szamlaszam")}},
        {"qryproject",
         "dsproject",
         {QStringLiteral("select u.id, p.description megnev"),
          QStringLiteral("from K_UGYLET u join params_name p on p.table_id = get_table_id('K_UGYLET') and "
                         "p.lang_id = :langid and p.record_id = u.id"),
          QStringLiteral("where u.status = 'E'"), QStringLiteral("order by 2")}},
        {"qryafatip",
         "dsafatip",
         {QStringLiteral("select t.TAX_TYPE_ID, nvl(p.description, t.megnevezes) megnevezes, t.flag,"),
          QStringLiteral("  decode(t.flag, 1, :pfiz, :pvissz) irany"),
          QStringLiteral(
              "from K_TAX_TYPE t left join params_name p on p.table_id = get_table_id('K_TAX_TYPE') "
              "and p.lang_id = :langid and p.record_id = t.TAX_TYPE_ID"),
          QStringLiteral("where t.status = 'E' and t.locality_version = def_locality() and t.ev = :pev"),
          QStringLiteral("order by 2")}},
        {"gryTax_head",
         "dsTax_head",
         {QStringLiteral(
              "select * from k_tax_type_head where deleted is null and locality_version = def_locality()"),
          QStringLiteral("order by tax_head_id")}},
        {"qrendeles",
         "dsreneles",
         {QStringLiteral("select distinct t_gk_ugylet from t_gk_karton where t_gk_ugylet is not null"),
          QStringLiteral("order by t_gk_ugylet")}},
        {"q_ksh_type",
         "Ds_ksh_type",
         {QStringLiteral("select k.ksh_type_id, p.description"),
          QStringLiteral("from ksh_type k join params_name p on p.table_id = get_table_id('KSH_TYPE') and "
                         "p.lang_id = :langid and p.record_id = k.ksh_type_id"),
          QStringLiteral("where k.deleted is null"), QStringLiteral("order by p.description")}},
        {"qryagazat",
         "dsagazat",
         {QStringLiteral("select a.*, paramsname('AGAZAT', :langid, a.agazat_id) pnev from agazat a"),
          QStringLiteral("where nvl(a.deleted, 'N') <> 'y'"), QStringLiteral("order by pnev")}},
        {"qcompany_group",
         "dscompany_group",
         {QStringLiteral("select k.cus_guid, k.knyvcim_nev"),
          QStringLiteral("from konyvelesi_cimek k join company_group g on g.cus_guid = k.cus_guid"),
          QStringLiteral("order by k.knyvcim_nev")}},
        {"q_prefix",
         "ds_prefix",
         {QStringLiteral("select p.*, u.k_ugyi_nev"),
          QStringLiteral("from prefix p left join k_ugyintezok u on u.k_ugyi_id = p.k_ugyi_id"),
          QStringLiteral("where p.acc_status = 'E'"), QStringLiteral("order by p.prefix_value")}},
    };
}

void setInput(TZRpcClientDBStoredProc &sp, const QString &name, TFieldType type, const QVariant &value)
{
    sp.ParamByName(name) = {name, type, qiro::ParamType::Input, value};
}

} // namespace

TKMDataModule::TKMDataModule(TZRpcClientDBSession *session, QObject *parent)
    : QObject(parent), m_session(session)
{
    setObjectName(QStringLiteral("KMDataModule"));
    // Binds each source to its query by plain pointer. Moving the LookupList into the map moves
    // only the unique pointers, not the objects they own, so that address stays valid.
    auto add = [this](const QString &component, const QString &source, const QStringList &sql) {
        LookupList list;
        list.query = makeQuery(sql);
        list.query->Name = component;
        list.source = std::make_unique<TZDataSource>();
        list.source->Name = source;
        list.source->SetDataSet(list.query.get());
        m_lookups.emplace(component, std::move(list));
    };
    for (const GenericList &l : kGeneric)
        add(QString::fromLatin1(l.component), QString::fromLatin1(l.source), genericSql(l));
    for (const CustomList &l : customLists())
        add(QString::fromLatin1(l.component), QString::fromLatin1(l.source), l.sql);

    m_qryCegadatok = makeQuery({QStringLiteral("select c.*, t.nev telephely_nev from SAJAT_CEGADATOK c"),
                                QStringLiteral("left join K_TELEPHELY t on t.telephely = c.telephely"),
                                QStringLiteral("order by c.telephely")});
    m_qryUgyintezo = makeQuery({QStringLiteral("select * from k_ugyintezok where k_ugyi_id = get_ugyi_id")});
    m_qSyspar = makeQuery(
        {QStringLiteral("select num_value, flag, str_value from system_params where code = :param")});
    m_qCountry =
        makeQuery({QStringLiteral("select count(*) valid from COUNTRY_CODE where ISO_CODE = upper(:pcode)")});
    m_q = makeQuery({});
    m_qq = makeQuery({});
    // This dataset is given no session: loadCloseDateRows fills it from the JSON that the
    // session's Call returns.
    m_qryR = std::make_unique<TZRpcClientDBDataset>();
    m_qryR->Name = QStringLiteral("qryR");
    m_qryR->SetOwner(this);
    m_stp = std::make_unique<TZRpcClientDBStoredProc>();
    m_stp->SetSession(session);
    m_stp->SetBackendName(kBackend);
    m_stpKonyvdat = std::make_unique<TZRpcClientDBStoredProc>();
    m_stpKonyvdat->SetSession(session);
    m_stpKonyvdat->SetBackendName(kBackend);
    m_stpKonyvdat->SetStoredProcName(QStringLiteral("GET_KONYVDAT_FROM_BIZ"));
    g_instance = this;
}

TKMDataModule::~TKMDataModule()
{
    if (g_instance == this)
        g_instance = nullptr;
}

TKMDataModule *TKMDataModule::Instance()
{
    return g_instance.data();
}

// Can still return null when there is no program module or no database session, so callers have to
// test the result. The pointer is read again at the end because the constructor, run by the
// factory, is what sets it.
TKMDataModule *TKMDataModule::Ensure()
{
    if (g_instance)
        return g_instance.data();
    // A session started without the factory (its owner no database session) gets both
    // modules from it now, on the program's database session.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (TZRpcClientDBSession *session = dm ? dm->GetAppSession() : nullptr)
        MakeAccountingModules(session);
    return g_instance.data();
}

// Ties a new query to the session and the accounting backend; the caller owns it and opens it when
// needed. An empty list leaves the statement unset for a later SetSql, as KMGetServerDate does
// with m_q.
std::unique_ptr<TZRpcClientDBQuery> KMMakeQuery(TZRpcClientDBSession *session, const QStringList &sql)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetSession(session);
    q->SetBackendName(kBackend);
    if (!sql.isEmpty())
        q->SetSql(sql);
    return q;
}

// Returns the currency codes other than the home one, sorted. With home "EUR" the condition is
// k_dev_id3 <> :pdef with "EUR" bound; with an empty home the server takes DEF_curr from
// system_params, or 'HUF' when that is null or missing.
QStringList KMForeignCurrencies(TZRpcClientDBSession *session, const QString &home)
{
    const QString other =
        home.isEmpty() ? QStringLiteral("nvl((select str_value from system_params where code = 'DEF_curr'), "
                                        "'HUF')")
                       : QStringLiteral(":pdef");
    const auto read = [&](const QString &sql) {
        QStringList codes;
        auto q = KMMakeQuery(session, {sql.arg(other)});
        if (!home.isEmpty()) {
            q->ParamByName(QStringLiteral("pdef"))->value = home;
            q->ParamByName(QStringLiteral("pdef"))->dataType = ftString;
        }
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            codes << q->FieldByName(QStringLiteral("iso_code"))->AsString();
        return codes;
    };
    QStringList codes;
    try {
        codes = read(
            QStringLiteral("select k_dev_id3 iso_code from k_devizanemek where status = 'E' and k_dev_id3 <> "
                           "%1 order by k_dev_id3"));
    } catch (const Exception &) {
        // An installation without the accounting's currency table: the register below.
    }
    // Reached after an error and also after an empty first result. This second read is outside the
    // try block, so its own error goes to the caller.
    if (codes.isEmpty())
        codes = read(
            QStringLiteral("select distinct iso_code from currency where deleted is null and iso_code <> %1 "
                           "order by iso_code"));
    return codes;
}

std::unique_ptr<TZRpcClientDBQuery> TKMDataModule::makeQuery(const QStringList &sql)
{
    return KMMakeQuery(m_session, sql);
}

TZRpcClientDBQuery *TKMDataModule::Lookup(const QString &component) const
{
    const auto it = m_lookups.find(component);
    return it == m_lookups.end() ? nullptr : it->second.query.get();
}

TZDataSource *TKMDataModule::LookupSource(const QString &component) const
{
    const auto it = m_lookups.find(component);
    return it == m_lookups.end() ? nullptr : it->second.source.get();
}

// Needs no module, as it reads only the descriptions, and keeps the order in which the constructor
// adds them: the generic lists first, then the custom ones.
QStringList TKMDataModule::LookupNames()
{
    QStringList names;
    for (const GenericList &l : kGeneric)
        names << QString::fromLatin1(l.component);
    for (const CustomList &l : customLists())
        names << QString::fromLatin1(l.component);
    return names;
}

// Shifts the active language by one to get the lang_id of the tables: 0 gives 1, and 2 gives 3.
// Without a language source the result is 1 as well.
int TKMDataModule::CurrentLangId()
{
    TZLanguageSource *source = GetLanguageSource();
    return (source ? source->ActiveLanguage() : 0) + 1;
}

TZRpcClientDBQuery *TKMDataModule::OpenLookup(const QString &component)
{
    const auto it = m_lookups.find(component);
    if (it == m_lookups.end())
        return nullptr;
    LookupList &list = it->second;
    const int langId = CurrentLangId();
    // Open rows of the same language are handed back without asking the server, so changes made
    // there since do not show. Whoever needs fresh rows closes the query first, as OpenOwnCompany
    // does.
    if (list.query->Active() && list.langId == langId)
        return list.query.get();
    list.query->Close();
    QStringList names;
    qiro::Params scanned;
    QString text = list.query->Sql().join(u'\n');
    ExtractSqlParams(&scanned, text, &names);
    for (const QString &name : names) {
        qiro::Param *p = list.query->ParamByName(name);
        const QString lower = name.toLower();
        // The language is set at every opening, as the list may be reopened for another one. Year
        // and date are filled only while null, so a value the caller has set, or one bound by an
        // earlier opening, stays in force.
        if (lower == QLatin1String("langid")) {
            p->dataType = ftInteger;
            p->value = langId;
        } else if ((lower == QLatin1String("paktev") || lower == QLatin1String("pev")) && p->value.isNull()) {
            p->dataType = ftInteger;
            p->value = KMGlobals().workingYear;
        } else if (lower == QLatin1String("pdate") && p->value.isNull()) {
            p->dataType = ftDateTime;
            p->value = KMGetServerDate();
        } else if (p->dataType == ftUnknown) {
            p->dataType = ftString;
        }
    }
    list.query->Open();
    list.langId = langId;
    return list.query.get();
}

void TKMDataModule::KMEnsureSysParamCache()
{
    m_cacheOpen = true;
}

void TKMDataModule::KMResetSysParamCache()
{
    if (m_cacheOpen)
        m_cache.clear();
}

// kind picks the column: 0 is num_value, 1 is str_value and 2 is flag. The entry is made before
// the query runs, but its mark is set only after the value was read, so an exception leaves
// nothing that would count as cached. An unknown code is cached too, as 0, empty or false, until
// the cache is reset.
TKMDataModule::CacheEntry &TKMDataModule::readParam(const QString &code, int kind)
{
    KMEnsureSysParamCache();
    CacheEntry &entry = m_cache[code];
    const bool have = kind == 0 ? entry.hasNum : (kind == 1 ? entry.hasStr : entry.hasFlag);
    if (have)
        return entry;
    // One entry per code keeps each kind asked for: a text asked after a number of the
    // same code is read from the server, not taken as empty.
    m_qSyspar->Close();
    qiro::Param *p = m_qSyspar->ParamByName(QStringLiteral("param"));
    p->dataType = ftString;
    p->value = code;
    m_qSyspar->Open();
    const bool found = !m_qSyspar->IsEmpty();
    entry.found = found;
    if (kind == 0) {
        entry.num = found ? m_qSyspar->FieldByName(QStringLiteral("num_value"))->AsInteger() : 0;
        entry.hasNum = true;
    } else if (kind == 1) {
        entry.str = found ? m_qSyspar->FieldByName(QStringLiteral("str_value"))->AsString() : QString();
        entry.hasStr = true;
    } else {
        // A flag counts as set when the column is not null; its content is not looked at.
        entry.flag = found && !m_qSyspar->FieldByName(QStringLiteral("flag"))->IsNull();
        entry.hasFlag = true;
    }
    m_qSyspar->Close();
    return entry;
}

// The getters copy one member of the cached entry at once and keep no reference into the cache,
// which KMResetSysParamCache would make invalid.
int TKMDataModule::KMGetSysParamInt(const QString &code)
{
    return readParam(code, 0).num;
}

QString TKMDataModule::KMGetSysParamStr(const QString &code)
{
    return readParam(code, 1).str;
}

bool TKMDataModule::KMGetSysParamFlag(const QString &code)
{
    return readParam(code, 2).flag;
}

// Any kind read earlier already tells whether the code exists. Only a code not read yet costs a
// query, and its number is then cached along the way. An entry without a mark, left by a failed
// read, counts as not read.
bool TKMDataModule::KMSysParamExists(const QString &code)
{
    const auto it = m_cache.constFind(code);
    if (it != m_cache.constEnd() && (it->hasNum || it->hasStr || it->hasFlag))
        return it->found;
    return readParam(code, 0).found;
}

// Sorts the rows into the members by kind. A kind without a row keeps its former date, a row with
// a null date clears it, and of two rows of one kind the later wins. With onlyKind5 the rows of
// kinds 6 and 7 are passed over.
void TKMDataModule::loadCloseDateRows(const QString &method, bool onlyKind5)
{
    m_qryR->Close();
    QVariant doc;
    JsonNewObject(doc);
    m_qryR->LoadJsonResult(m_session->Call(method, {doc}));
    for (m_qryR->First(); !m_qryR->Eof(); m_qryR->Next()) {
        const TField *type = m_qryR->FindField(QStringLiteral("type"));
        const TField *date = m_qryR->FindField(QStringLiteral("c_date"));
        if (!type || !date)
            continue;
        const QDateTime end = date->IsNull() ? QDateTime() : KMEndOfDay(date->AsDateTime().date());
        const int kind = type->AsInteger();
        if (kind == 5)
            m_close5 = end;
        else if (!onlyKind5 && kind == 6)
            m_close6 = end;
        else if (!onlyKind5 && kind == 7)
            m_close7 = end;
    }
    m_qryR->Close();
}

// The order matters: the second call may replace the kind 5 date of the first, but when it returns
// no such row, the first one stays.
void TKMDataModule::KMLoadCloseDates()
{
    loadCloseDateRows(QStringLiteral("acc_document.get_closedate_acc"), false);
    loadCloseDateRows(QStringLiteral("acc_document.get_closedate_mod"), true);
}

// An invalid date stands for no close date, and is also the answer for a kind other than 5, 6 and
// 7.
QDateTime TKMDataModule::CloseDate(int kind) const
{
    switch (kind) {
    case 5:
        return m_close5;
    case 6:
        return m_close6;
    case 7:
        return m_close7;
    default:
        return QDateTime();
    }
}

// Tests against the dates of kinds 7 and 6; the kind 5 date takes no part here. A result of 0
// brings no message, and show changes only whether the user is told, not the result.
int TKMDataModule::KMCheckCloseDate(bool show, const QDateTime &date)
{
    const int kind = KMCloseDateKind(date, m_close7, m_close6);
    if (show && kind != 0)
        KMShowCloseDateMessage(kind, date);
    return kind;
}

void TKMDataModule::KMShowCloseDateMessage(int kind, const QDateTime &date)
{
    const QString text = KMCloseDateMessage(kind, CloseDate(kind), date);
    // A refusal: the date given cannot be posted to.
    if (!text.isEmpty())
        AppMessageDlg(text, mtWarning, mbOK);
}

// Asks the server for the posting date of a document given by kind and id, then applies the same
// test as KMCheckCloseDate. A blank answer leaves booked invalid, just as an error does.
int TKMDataModule::KMCheckDocumentCloseDate(bool show, const QString &documentKind, const QString &documentId)
{
    setInput(*m_stpKonyvdat, QStringLiteral("pbiz_type"), ftString, documentKind);
    setInput(*m_stpKonyvdat, QStringLiteral("pbiz_id"), ftString, documentId);
    QDateTime booked;
    try {
        m_stpKonyvdat->ExecProc();
        const QVariant value = m_stpKonyvdat->ParamByName(QStringLiteral("pkonyv_dat")).value;
        if (!VarIsBlank(value)) {
            QVariant date;
            JsonToFieldValue(value, ftDateTime, date);
            booked = date.toDateTime();
        }
    } catch (const Exception &e) {
        // The document then counts as open, as the posting windows expect.
        Logger->LogObj(qiro::LevelWarning, this, e.Message());
    }
    return KMCheckCloseDate(show, booked);
}

QDateTime TKMDataModule::KMGetServerDate()
{
    m_q->SetSql({QStringLiteral("select sysdate from dual")});
    m_q->Open();
    const QDateTime now = m_q->FieldByName(QStringLiteral("sysdate"))->AsDateTime();
    m_q->Close();
    return now;
}

// An empty code passes without a query. The code given is upper-cased on the server, so "hu" is
// looked up as "HU". count(*) yields a row even for an unknown code, so the result needs no test
// for emptiness.
bool TKMDataModule::chk_country_code(const QString &code)
{
    if (code.isEmpty())
        return true;
    m_qCountry->Close();
    qiro::Param *p = m_qCountry->ParamByName(QStringLiteral("pcode"));
    p->dataType = ftString;
    p->value = code;
    m_qCountry->Open();
    const bool valid = m_qCountry->FieldByName(QStringLiteral("valid"))->AsInteger() > 0;
    m_qCountry->Close();
    return valid;
}

// The answer comes from the cached flag, so a change on the server shows only after
// KMResetSysParamCache. show adds a message when the data is locked and has no effect otherwise.
bool TKMDataModule::KMMasterDataLocked(bool show)
{
    const bool locked = KMGetSysParamFlag(QStringLiteral("torzsek_masterbol"));
    if (locked && show)
        AppMessageDlg(GetLangText(9002830, QString()), mtInformation, mbOK);
    return locked;
}

// Made at first use and then kept, so all callers share and extend one list; the reference is good
// while the module lives.
QStringList &TKMDataModule::ExportLines()
{
    if (!m_exportLines)
        m_exportLines = std::make_unique<QStringList>();
    return *m_exportLines;
}

void TKMDataModule::OpenOwnCompany(const QString &ownSiteCode)
{
    m_qryCegadatok->Close();
    m_qryCegadatok->Open();
    TZRpcClientDBQuery *sites = Lookup(QStringLiteral("qryTelephely"));
    // OpenLookup would hand back open rows of the same language unchanged, so the sites are closed
    // here first and then read again. The parameter count is not 0 for this list, as its statement
    // takes :langid.
    if (sites->Active() && sites->Params().count() > 0)
        sites->Close();
    OpenLookup(QStringLiteral("qryTelephely"));
    // Moves the row position of the shared query, so other users of qryTelephely also find the own
    // site as the current row.
    if (!ownSiteCode.isEmpty())
        sites->Locate(QStringLiteral("Telephely"), ownSiteCode, {});
}

// For callers that may run before a module exists. The fallback equals what an unknown code gives,
// so the two cases cannot be told apart by the result.
int KMGetSysParamInt(const QString &code)
{
    TKMDataModule *m = TKMDataModule::Instance();
    return m ? m->KMGetSysParamInt(code) : 0;
}

QString KMGetSysParamStr(const QString &code)
{
    TKMDataModule *m = TKMDataModule::Instance();
    return m ? m->KMGetSysParamStr(code) : QString();
}

bool KMGetSysParamFlag(const QString &code)
{
    TKMDataModule *m = TKMDataModule::Instance();
    return m && m->KMGetSysParamFlag(code);
}

void KMLoadCloseDates()
{
    if (TKMDataModule *m = TKMDataModule::Instance())
        m->KMLoadCloseDates();
}

// Without a module the result is 0, the value that also brings no message in the method, so the
// caller goes on as with an open date.
int KMCheckCloseDate(bool show, const QDateTime &date)
{
    TKMDataModule *m = TKMDataModule::Instance();
    return m ? m->KMCheckCloseDate(show, date) : 0;
}

QDateTime KMGetServerDate()
{
    TKMDataModule *m = TKMDataModule::Instance();
    return m ? m->KMGetServerDate() : QDateTime();
}

bool KMMasterDataLocked(bool show)
{
    TKMDataModule *m = TKMDataModule::Instance();
    return m && m->KMMasterDataLocked(show);
}

// No box counts as an empty one, so callers can pass a control that was not created.
bool KMLookupIsEmpty(const TZDBLookupControl *box)
{
    return !box || LookupValueIsEmpty(box);
}

// Reads the application palette at each call, so a colour scheme changed at run time is followed
// from the next call on.
QColor KMEditColor(bool editable)
{
    const QPalette palette = QApplication::palette();
    return editable ? palette.color(QPalette::Base) : palette.color(QPalette::Button);
}
