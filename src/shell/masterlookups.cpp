// Master-data lookups of the global data module: post codes and towns, task types,
// customer types, vehicle brands, models and fuels, print-format languages, values
// valid on a date, the session's switches and the company of the logged-in user.
// Every typed text reaches the server as a bound parameter.

#include "shell/datamod.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/params.h"
#include "base/programerror.h"
#include "framework/sessionvalues.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/procparams_p.h"
#include "shell/shellmessages_p.h"

using qiro::detail::ShowShellMessage;


// Copies the named columns of the first row into values, in the order of columns; further rows are
// ignored. The list gets one entry per column even when nothing was found, null ones then, so
// callers like GetTaskTypeIdName and UserHasCustype may index it without testing the result.
bool Tdata_mod::lookupRow(const QStringList &sql,
                          const QList<std::tuple<QString, TFieldType, QVariant>> &params,
                          const QStringList &columns, QVariantList &values)
{
    TZRpcClientDBQuery *q = prepareQuery(sql, params);
    q->Open();
    const bool found = !q->IsEmpty();
    values.clear();
    // The fields must be read before Close, and the list is emptied first so that positions match
    // columns even when the caller reuses it.
    for (const QString &column : columns)
        values << (found ? q->FieldByName(column)->Value() : QVariant());
    q->Close();
    return found;
}

// A blank code returns false without asking the server and leaves the outputs as they were. The
// stored code that findPlace also returns lands in a local, because the caller's postcode is
// read-only here.
bool Tdata_mod::FindPostcode(int countryId, const QString &postcode, QString &town, int &foundCountryId,
                             int &countyId, QString &countryName, QString &countyName)
{
    if (postcode.trimmed().isEmpty())
        return false;
    QString code;
    return findPlace(countryId, QStringLiteral("p.postcode = :pvalue"), postcode.trimmed(), code, town,
                     foundCountryId, countyId, countryName, countyName);
}

// The mirror of FindPostcode: the town is the key and postcode the result. Case is ignored by
// upper() on both sides. For a town with several codes the caller gets the first in postcode
// order, from the order by in findPlace.
bool Tdata_mod::FindZipByTown(int countryId, QString &postcode, const QString &town, int &foundCountryId,
                              int &countyId, QString &countryName, QString &countyName)
{
    if (town.trimmed().isEmpty())
        return false;
    QString foundTown;
    return findPlace(countryId, QStringLiteral("upper(d.domiciliation) = upper(:pvalue)"), town.trimmed(),
                     postcode, foundTown, foundCountryId, countyId, countryName, countyName);
}

// Shared by both place searches, which differ only in the condition. That text is joined into the
// statement, so it must be a literal of the code that names :pvalue; what the user typed belongs
// in value, which is bound.
bool Tdata_mod::findPlace(int countryId, const QString &condition, const QString &value, QString &postcode,
                          QString &town, int &foundCountryId, int &countyId, QString &countryName,
                          QString &countyName)
{
    // Zero stands for the default country. Only the local copy changes, so the caller learns the
    // country used from foundCountryId.
    if (countryId == 0)
        countryId = m_defaultCountryData.country_code_id;
    QVariantList row;
    // The county is outer joined, so a place without a county is still found, with its county
    // columns null. The country is an inner join and must exist. The column list fixes the
    // positions 0 to 5 read below; change both together.
    const bool found = lookupRow(
        // The country's and the county's names in the country's own language, their
        // stored names where that language has none.
        {QStringLiteral("select p.postcode, d.domiciliation, p.country_code_id, p.county_id,"),
         QStringLiteral("       nvl(paramsname('COUNTRY_CODE', get_lang_id_from_country_code(p.country_code_id), "
                        "p.country_code_id), c.description) country_name,"),
         QStringLiteral("       nvl(paramsname('COUNTY', get_lang_id_from_country_code(p.country_code_id), "
                        "p.county_id), k.description) county_name"),
         QStringLiteral("from postcode p, domiciliation d, country_code c, county k"),
         QStringLiteral(
             "where d.domiciliation_id = p.domiciliation_id and d.deleted is null and p.deleted is null"),
         QStringLiteral("  and c.country_code_id = p.country_code_id and k.county_id(+) = p.county_id"),
         QStringLiteral("  and p.country_code_id = :pcountry and ") + condition,
         QStringLiteral("order by p.postcode")},
        {{QStringLiteral("pcountry"), ftInteger, countryId}, {QStringLiteral("pvalue"), ftString, value}},
        {QStringLiteral("postcode"), QStringLiteral("domiciliation"), QStringLiteral("country_code_id"),
         QStringLiteral("county_id"), QStringLiteral("country_name"), QStringLiteral("county_name")},
        row);
    // The outputs are written only after this point, so a failed search keeps what the caller had
    // in them.
    if (!found)
        return false;
    postcode = JsonToStrDef(row.at(0)).trimmed();
    town = JsonToStrDef(row.at(1)).trimmed();
    foundCountryId = JsonToIntDef(row.at(2));
    countyId = JsonToIntDef(row.at(3));
    countryName = JsonToStrDef(row.at(4)).trimmed();
    countyName = JsonToStrDef(row.at(5)).trimmed();
    return true;
}

// Fills in a task type only when the caller has none: with a nonzero taskTypeId it returns at once
// and name stays unchanged, not looked up. Otherwise both are overwritten, even when no row
// matches.
void Tdata_mod::GetTaskTypeIdName(int &taskTypeId, QString &name, const QString &systemTypeCode,
                                  const QString &typeId)
{
    if (taskTypeId != 0)
        return;
    // The system code wins over typeId, and PHONE is used when both are empty. With code empty and
    // typeId "7" the code stays empty, so the search goes by task_type_id = 7; with a code given,
    // typeId is not looked at.
    const QString code =
        systemTypeCode.isEmpty() && typeId.isEmpty() ? QStringLiteral("PHONE") : systemTypeCode;
    const bool byCode = !code.isEmpty();
    QVariantList row;
    // The condition and the bound parameter hang on the same flag, since the parameter's name must
    // be the one the text holds. A typeId that is not a number becomes 0 through toInt.
    lookupRow(
        {QStringLiteral("SELECT  task_type_id                                  AS tid  ,"),
         QStringLiteral("        paramsname('TASK_TYPE', :plang, task_type_id) AS tname"),
         QStringLiteral("FROM task_type WHERE ") + (byCode
                                                        ? QStringLiteral("system_type = :ptask_type_code")
                                                        : QStringLiteral("task_type_id = :ptask_type_id"))},
        {{QStringLiteral("plang"), ftInteger, qiro::detail::CurrentLanguageNumber()},
         byCode ? std::tuple<QString, TFieldType, QVariant>{QStringLiteral("ptask_type_code"), ftString, code}
                : std::tuple<QString, TFieldType, QVariant>{QStringLiteral("ptask_type_id"), ftInteger,
                                                            typeId.toInt()}},
        {QStringLiteral("tid"), QStringLiteral("tname")}, row);
    taskTypeId = JsonToIntDef(row.at(0));
    name = JsonToStrDef(row.at(1));
}

bool Tdata_mod::IsZizSystemEnabled()
{
    return GetSysParamFlag(QStringLiteral("ZIZ_system_enabled"));
}

bool Tdata_mod::IsEmailSystemEnabled()
{
    return GetSysParamFlag(QStringLiteral("EMail_system_enabled"));
}

// The second parameter is read only when the first is off.
bool Tdata_mod::IsZizOrEmailEnabled()
{
    return IsZizSystemEnabled() || IsEmailSystemEnabled();
}

// Unless strict is set, the level 1 support role answers true for every customer type and the
// links are not queried; userId plays no part in that test. Pass strict to learn whether the user
// really has the type. The count gives one row even with no link, so the answer is whether it
// exceeds 0.
bool Tdata_mod::UserHasCustype(int userId, int custypeCode, bool strict)
{
    if (!strict && HasSupportLevel1Role(false))
        return true;
    QVariantList row;
    lookupRow({QStringLiteral("select count(*) db from cus_link cl, custype_link ctl, custype ct"),
               QStringLiteral("where cl.usr_id = :pUSR_ID and cl.deleted is null"),
               QStringLiteral("  and ctl.cus_link_id = cl.cus_link_id and ctl.deleted is null"),
               QStringLiteral("  and ct.custype_id = ctl.custype_id and ct.custype_code = :pCUSTYPE_CODE")},
              {{QStringLiteral("pUSR_ID"), ftInteger, userId},
               {QStringLiteral("pCUSTYPE_CODE"), ftInteger, custypeCode}},
              {QStringLiteral("db")}, row);
    return JsonToIntDef(row.at(0)) > 0;
}

// Turns the code that callers know into the row id that custype_link refers to.
int Tdata_mod::GetCustypeId(int custypeCode)
{
    return JsonToIntDef(
        queryValue({QStringLiteral("select custype_id from custype where custype_code = :pcode")},
                   QStringLiteral("custype_id"), {{QStringLiteral("pcode"), ftInteger, custypeCode}}));
}

void Tdata_mod::GetCustypeName(int custypeCode, QString &name)
{
    name = JsonToStrDef(queryValue(
        {QStringLiteral("select paramsname('CUSTYPE', :plang, custype_id) description from custype "
                        "where custype_code = :pcode")},
        QStringLiteral("description"),
        {{QStringLiteral("plang"), ftInteger, qiro::detail::CurrentLanguageNumber()},
         {QStringLiteral("pcode"), ftInteger, custypeCode}}));
}

bool Tdata_mod::IsMultiSite() const
{
    // Set when the module is made and kept for the whole session.
    return true;
}

// The report flag decides only whether the user sees the message; the result is the same either
// way, so callers can ask silently.
bool Tdata_mod::CheckMasterDataFromAccounting(bool report)
{
    const bool fromAccounting = GetSysParamFlag(QStringLiteral("torzsek_konyvelesbol"));
    if (fromAccounting && report)
        ShowShellMessage(GetLangText(1005891, QStringLiteral("A törzsadatokat a könyvelő program kezeli!")));
    return fromAccounting;
}

int Tdata_mod::GetBizFormLangId(int formLanguageId)
{
    return JsonToIntDef(
        queryValue({QStringLiteral("SELECT l.lang_id  FROM biz_formatum_lang l WHERE l.form_lang_id = "
                                   ":pid ")},
                   QStringLiteral("lang_id"), {{QStringLiteral("pid"), ftInteger, formLanguageId}}));
}

// Gives the stored spelling of a brand typed in any case. With "Abc" stored, "ABC" becomes "Abc";
// with no match min() is null and nvl hands back the name as typed. The aggregate without grouping
// yields one row in both cases, and picks the smallest spelling when several match. One bound
// value serves both places of :pBRAND.
void Tdata_mod::NormalizeVehicleBrand(const QString &name, QString &result)
{
    result =
        JsonToStrDef(queryValue({QStringLiteral("SELECT  nvl(min(brand), :pBRAND) as brand              "),
                                 QStringLiteral("FROM ncar_brand WHERE deleted is null AND upper(brand) = "
                                                "upper(:pBRAND)")},
                                QStringLiteral("brand"), {{QStringLiteral("pBRAND"), ftString, name}}));
}

// Works like NormalizeVehicleBrand. The condition names no brand, so the match runs over the
// models of all brands.
void Tdata_mod::NormalizeVehicleModel(const QString &name, QString &result)
{
    result =
        JsonToStrDef(queryValue({QStringLiteral("SELECT  nvl(min(model), :pMODEL) as model              "),
                                 QStringLiteral("FROM ncar_model WHERE deleted is null AND upper(model) = "
                                                "upper(:pMODEL)")},
                                QStringLiteral("model"), {{QStringLiteral("pMODEL"), ftString, name}}));
}

// An unknown or deleted brand gives 0, by nvl over the empty min(). If several rows match, the
// lowest id is taken, so repeated calls agree.
int Tdata_mod::GetVehicleBrandId(const QString &name)
{
    return JsonToIntDef(queryValue({QStringLiteral("SELECT  nvl(min(brand_id), 0) as brand_id"),
                                    QStringLiteral("FROM ncar_brand WHERE deleted is null AND upper(brand) = "
                                                   "upper(:pBRAND)")},
                                   QStringLiteral("brand_id"), {{QStringLiteral("pBRAND"), ftString, name}}));
}

// As in NormalizeVehicleModel the brand is not part of the search: a model name held by two brands
// gives the lower of the two ids, and 0 means none.
int Tdata_mod::GetVehicleModelId(const QString &name)
{
    return JsonToIntDef(queryValue({QStringLiteral("SELECT  nvl(min(model_id), 0) as model_id"),
                                    QStringLiteral("FROM ncar_model WHERE deleted is null AND upper(model) = "
                                                   "upper(:pMODEL)")},
                                   QStringLiteral("model_id"), {{QStringLiteral("pMODEL"), ftString, name}}));
}

// Follows the same pattern as the brand and model ids: case ignored, deleted rows left out, 0 for
// an unknown code.
int Tdata_mod::GetFuelId(const QString &fuelCode)
{
    return JsonToIntDef(queryValue({QStringLiteral("SELECT  nvl(min(fuel_id), 0) as fuel_id"),
                                    QStringLiteral("FROM fuel WHERE deleted is null AND upper(fuel_code) = "
                                                   "upper(:pCODE)")},
                                   QStringLiteral("fuel_id"),
                                   {{QStringLiteral("pCODE"), ftString, fuelCode}}));
}

bool Tdata_mod::GetUserCompany(int &customerId, QString &name)
{
    TZRpcClientDBStoredProc *sp = m_stpCommon.get();
    sp->SetStoredProcName(QStringLiteral("CUSTOMER_FROM_UGYINT"));
    // The procedure object is a member used again between calls, so parameters left from an
    // earlier use are dropped before this procedure's own are set.
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("pCUS_LINK_GUID")) = {
        QStringLiteral("pCUS_LINK_GUID"), ftString, qiro::ParamType::Input, {}};
    // The user is identified by this id; the GUID parameter above is passed without a value.
    sp->ParamByName(QStringLiteral("pCUS_LINK_ID")) = {QStringLiteral("pCUS_LINK_ID"), ftInteger,
                                                       qiro::ParamType::Input, m_loggedUserData.id};
    // The outputs are declared as strings, the numeric ones too, and converted when read.
    for (const char *out : {"oRETURN_CODE", "oCUS_ID", "oCUS_NAME"})
        sp->ParamByName(QString::fromLatin1(out)) = {
            QString::fromLatin1(out), ftString, qiro::ParamType::Output, {}};
    sp->ExecProc();
    const int code = JsonToIntDef(sp->ParamByName(QStringLiteral("oRETURN_CODE")).value);
    // Cleared before the code is judged, so the refusals -1 and -2 leave 0 and an empty name
    // instead of the caller's old values.
    customerId = 0;
    name.clear();
    switch (code) {
    case 1:
        customerId = JsonToIntDef(sp->ParamByName(QStringLiteral("oCUS_ID")).value);
        name = JsonToStrDef(sp->ParamByName(QStringLiteral("oCUS_NAME")).value);
        return true;
    case -1:
        ShowShellMessage(GetLangText(2300022, QStringLiteral("Nincs céghez rendelve !")));
        return false;
    case -2:
        ShowShellMessage(GetLangText(2300021, QStringLiteral("Ön több céghez is tartozik !")));
        return false;
    default:
        ShowProgramError(FormatB(QStringLiteral("Programmer error: unknown result (%d) for storedproc: %s!"),
                                 {code, QStringLiteral("CUSTOMER_FROM_UGYINT")}));
        return true;
    }
}

// Finds the value valid on a day, with both end days included. Rows are read by index, which
// leaves the data set's current row alone. They must come in order of valid_to, because only the
// first row not yet ended is tested. Say A holds for days 1 to 10 and B from day 21 on: day 10
// gives A, day 15 skips A, meets B too early and gives an empty text.
void Tdata_mod::GetDataValueOnDate(TDataSet *dataSet, QString &text, const QDate &date)
{
    text.clear();
    if (!dataSet || dataSet->IsEmpty())
        return;
    const TField *from = dataSet->FindField(QStringLiteral("valid_from"));
    const TField *to = dataSet->FindField(QStringLiteral("valid_to"));
    const TField *value = dataSet->FindField(QStringLiteral("data_value"));
    if (!from || !to || !value)
        return;
    // Cuts off the time, so a period ending at some hour still covers that whole day. A missing
    // date becomes an invalid QDate, which the tests below take as an open end.
    const auto day = [](const QVariant &v) { return JsonIsNone(v) ? QDate() : v.toDateTime().date(); };
    int row = 0;
    // The isValid test is needed because an invalid QDate sorts before every valid one; without it
    // a row with no end would be skipped as already over.
    while (row < dataSet->RecordCount() && day(dataSet->ValueAt(row, to)).isValid() &&
           day(dataSet->ValueAt(row, to)) < date)
        ++row;
    if (row >= dataSet->RecordCount())
        return;
    // The loop settled only the end of the period; the start is still to be checked, as the date
    // may fall in a gap before this row.
    const QDate validFrom = day(dataSet->ValueAt(row, from));
    const QDate validTo = day(dataSet->ValueAt(row, to));
    if ((!validFrom.isValid() || validFrom <= date) && (!validTo.isValid() || validTo >= date))
        text = JsonToStrDef(dataSet->ValueAt(row, value));
}

namespace {

// The name days of a country joined to the first names in the country's language; the
// name travels as a parameter.
QStringList masterlookupsNameDaySql(bool onDay)
{
    // The country is used twice: for whose name days are searched and for the language the first
    // name is compared in. The same name may therefore match in one country and not in another.
    QStringList sql{
        QStringLiteral("select d.days_of_year_month, d.days_of_year_day, f.gender"),
        QStringLiteral("from nameday n, forename f, days_of_year d, params_name p"),
        QStringLiteral("where n.deleted is null and n.country_code_id = :pcountry"),
        QStringLiteral("  and f.forename_id = n.forename_id and d.days_of_year_id = n.days_of_year_id"),
        QStringLiteral("  and p.table_id = get_table_id('forename') and p.record_id = f.forename_id"),
        QStringLiteral("  and p.lang_id = get_lang_id_from_country_code(:pcountry)"),
        QStringLiteral("  and nls_upper(p.description) = nls_upper(:pName)")};
    // These two parameters exist only with onDay, so IsNameDay binds them and FindNameDay, which
    // passes false, must not.
    if (onDay)
        sql << QStringLiteral("  and d.days_of_year_month = :pmonth and d.days_of_year_day = :pday");
    // Puts the earliest day of the year first, which is the row lookupRow takes for a name with
    // several name days.
    sql << QStringLiteral("order by d.days_of_year_month, d.days_of_year_day");
    return sql;
}

} // namespace

// Returns the first name day in the year when the name has more than one. A blank name or no match
// gives false and leaves gender, day and month untouched.
bool Tdata_mod::FindNameDay(int countryId, const QString &firstName, QString &gender, int &day, int &month)
{
    if (firstName.trimmed().isEmpty())
        return false;
    QVariantList v;
    if (!lookupRow(masterlookupsNameDaySql(false),
                   {{QStringLiteral("pcountry"), ftInteger, countryId},
                    {QStringLiteral("pName"), ftString, firstName.trimmed()}},
                   {QStringLiteral("days_of_year_month"), QStringLiteral("days_of_year_day"), QStringLiteral("gender")},
                   v))
        return false;
    // The columns are listed month first while the parameters have day first; the indexes follow
    // the column list.
    month = JsonToIntDef(v.at(0));
    day = JsonToIntDef(v.at(1));
    gender = JsonToStrDef(v.at(2)).trimmed();
    return true;
}

// Checks one given day, so a name's later name days count too, unlike in FindNameDay. Only the
// existence of a row matters; gender is named just to have a column to read.
bool Tdata_mod::IsNameDay(int countryId, int month, int day, const QString &firstName)
{
    QVariantList v;
    return lookupRow(masterlookupsNameDaySql(true),
                     {{QStringLiteral("pcountry"), ftInteger, countryId},
                      {QStringLiteral("pName"), ftString, firstName.trimmed()},
                      {QStringLiteral("pmonth"), ftInteger, month},
                      {QStringLiteral("pday"), ftInteger, day}},
                     {QStringLiteral("gender")}, v);
}

// Asks the server once and keeps the answer in m_newAccounting, where "*" means not asked yet. An
// empty answer is kept as well and is not asked for again.
bool Tdata_mod::IsNewAccounting()
{
    // The empty parentheses make the package function a call on every database.
    if (m_newAccounting == QLatin1String("*"))
        m_newAccounting = JsonToStrDef(
            queryValue({QStringLiteral("select CACHEDRV.is_new_accounting() AS res from dual")}, QStringLiteral("res")));
    // Any nonempty text means yes, whatever it says; even "0" would count.
    return !m_newAccounting.isEmpty();
}
