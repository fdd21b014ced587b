// System parameters of the global data module: every read is answered from the
// cache through an index by code, brand and site, since the getters are called
// freely, also inside loops.

#include "shell/datamod.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/params.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/shellmessages_p.h"

namespace {

// Answers system parameter reads from a client-side copy of the server's parameter rows. The
// getters funnel into sysParamValue, which loads the cache when needed, lets FindSysParam place
// the cache on the best matching row, and reads one column from it. The index maps
// "code;brand;site" to a zero-based row number, so it must be rebuilt whenever the rows are loaded
// again. ChangeSysParamNum writes through a stored procedure and then patches the loaded rows.
QString sysParamKey(const QString &code, int brand, int site)
{
    return code + u';' + QString::number(brand) + u';' + QString::number(site);
}

} // namespace

void Tdata_mod::rebuildSysParamIndex()
{
    m_sysparamIndex.clear();
    TZRpcClientDBDataset *cache = m_sysparamCache.get();
    // The field pointers are looked up once here, so the loop below does no search by name.
    const TField *code = cache->FindField(QStringLiteral("CODE"));
    const TField *brand = cache->FindField(QStringLiteral("BRAND_ID"));
    const TField *site = cache->FindField(QStringLiteral("SITE_ID"));
    // Without a CODE column no key can be formed; the index stays empty and lookups find nothing.
    if (!code)
        return;
    const int count = cache->RecordCount();
    for (int i = 0; i < count; ++i) {
        // A missing brand or site column counts as 0, the value FindSysParam uses for "not
        // specific". Code X for brand 3 without a site column gets the key "X;3;0".
        const QString key = sysParamKey(cache->ValueAt(i, code).toString(),
                                        brand ? JsonToIntDef(cache->ValueAt(i, brand)) : 0,
                                        site ? JsonToIntDef(cache->ValueAt(i, site)) : 0);
        // The first row wins when several share a key; later duplicates can't be reached through
        // the index.
        if (!m_sysparamIndex.contains(key))
            m_sysparamIndex.insert(key, i);
    }
}

void Tdata_mod::LoadSysParamCache()
{
    // An open cache is taken as current, which makes repeated getter calls cheap. Fresh values
    // come only through ReloadSysParamCache.
    if (m_sysparamCache->Active())
        return;
    const QVariant result =
        m_session->Call(QStringLiteral("SysParamsInterface.get_system_params"), {QVariant(), QVariant()});
    m_sysparamCache->LoadJsonResult(result);
    rebuildSysParamIndex();
}

void Tdata_mod::ReloadSysParamCache()
{
    // Closing has to come first, since LoadSysParamCache returns at once while the cache is
    // active. The index is emptied too, so no old row numbers remain if the call to the server
    // fails.
    m_sysparamCache->Close();
    m_sysparamIndex.clear();
    LoadSysParamCache();
}

// Tries the most specific row first and stops at the first hit, leaving the cache positioned on
// it. For brand 3 and site 7 the order is (3,7), (3,0), (0,7), (0,0), so a brand-wide row beats a
// site row that has no brand. The index must already be loaded; on false the cache position is
// unchanged.
bool Tdata_mod::FindSysParam(const QString &code, int brand, int site)
{
    QList<QPair<int, int>> tries{{brand, site}};
    if (site != 0)
        tries.append({brand, 0});
    if (brand != 0)
        tries.append({0, site});
    tries.append({0, 0});
    for (const auto &[b, s] : tries) {
        const auto it = m_sysparamIndex.constFind(sysParamKey(code, b, s));
        if (it != m_sysparamIndex.constEnd()) {
            // Index values count from 0 and record numbers from 1, so index 4 selects record 5.
            m_sysparamCache->SetRecNo(it.value() + 1);
            return true;
        }
    }
    return false;
}

// Common path of the getters. Returns a null value when no row matches or the column doesn't
// exist, and each getter turns that into its own default. A successful read moves the cache to
// another record, so code that walks the cache must not rely on its position across a getter call.
QVariant Tdata_mod::sysParamValue(const QString &code, int brand, int site, bool reload, const char *column)
{
    // Zero stands for the session's brand or site, so a caller can't ask for the general row alone
    // by passing 0.
    if (brand == 0)
        brand = m_currentBrandId;
    if (site == 0)
        site = m_currentSiteId;
    if (reload)
        ReloadSysParamCache();
    else
        LoadSysParamCache();
    if (!FindSysParam(code, brand, site))
        return QVariant();
    const TField *field = m_sysparamCache->FindField(QString::fromLatin1(column));
    return field ? field->Value() : QVariant();
}

int Tdata_mod::GetSysParamInt(const QString &code, int brand, int site, bool reload)
{
    const QVariant v = sysParamValue(code, brand, site, reload, "NUM_VALUE");
    // Rounds to the nearest whole number instead of cutting off: 2.6 gives 3. An unset parameter
    // and a stored 0 both return 0.
    return v.isNull() ? 0 : qRound(v.toDouble());
}

double Tdata_mod::GetSysParamFloat(const QString &code, int brand, int site, bool reload)
{
    const QVariant v = sysParamValue(code, brand, site, reload, "NUM_VALUE");
    return v.isNull() ? 0 : v.toDouble();
}

QString Tdata_mod::GetSysParamStr(const QString &code, int brand, int site, bool reload)
{
    return sysParamValue(code, brand, site, reload, "STR_VALUE").toString();
}

bool Tdata_mod::GetSysParamFlag(const QString &code, int brand, int site, bool reload)
{
    // The flag is on for any non-empty text, so a stored "N" counts as on just as "Y" does.
    return !sysParamValue(code, brand, site, reload, "FLAG_VALUE").toString().isEmpty();
}

bool Tdata_mod::IsSysParamSet(const QString &code)
{
    return GetSysParamFlag(code);
}

QString Tdata_mod::GetSysParamTitle(const QString &code)
{
    TZRpcClientDBQuery *q = m_q.get();
    // m_q is shared with other methods of the module, so a result left open by an earlier use is
    // closed before the SQL changes.
    q->Close();
    q->SetSql({QStringLiteral("select paramsname('SYSTEM_PARAMS', null, (select ref_id from system_params where "
                              "code = :pcode)) ref_description,"),
               QStringLiteral("       paramsname('SYSTEM_PARAMS', null, (select param_id from system_params where "
                              "code = :pcode)) description"),
               QStringLiteral("from dual")});
    qiro::Param *p = q->ParamByName(QStringLiteral("pcode"));
    p->dataType = ftString;
    p->value = code;
    q->Open();
    // The separator is added even when a name is empty: with neither name the title is " - ", a
    // form ShowSysParamNotSet relies on.
    const QString title = q->FieldByName(QStringLiteral("ref_description"))->AsString() + QStringLiteral(" - ") +
                          q->FieldByName(QStringLiteral("description"))->AsString();
    q->Close();
    return title;
}

void Tdata_mod::ShowSysParamNotSet(const QString &code)
{
    // A parameter without a name (no row yet, or no name row) is named by its code, so that
    // the message still says which one to set.
    QString title = GetSysParamTitle(code);
    const QString separator = QStringLiteral(" - ");
    // A title of just " - " becomes the code alone, while "Group - " becomes "Group - " followed
    // by the code. A title with a second name is left as it is.
    if (title.endsWith(separator))
        title = title.startsWith(separator) ? code : title + code;
    qiro::detail::ShowShellMessage(
        FormatB(GetLangText(1005564, QStringLiteral("Kérem állítsa be a \"%s\" rendszerparaméterert")), {title}));
}

void Tdata_mod::ChangeSysParamNum(const QString &code, double &oldValue, double newValue)
{
    TZRpcClientDBStoredProc *sp = m_stpCommon.get();
    sp->SetStoredProcName(QStringLiteral("change_sysparam_num"));
    // m_stpCommon serves several procedures, so parameters of the previous one are removed before
    // new ones are set.
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("pcode")) = {QStringLiteral("pcode"), ftString, qiro::ParamType::Input, code};
    sp->ParamByName(QStringLiteral("old_num")) = {QStringLiteral("old_num"), ftFloat, qiro::ParamType::Input, oldValue};
    sp->ParamByName(QStringLiteral("new_num")) = {QStringLiteral("new_num"), ftFloat, qiro::ParamType::Input, newValue};
    sp->ParamByName(QStringLiteral("pbrand")) = {QStringLiteral("pbrand"), ftInteger, qiro::ParamType::Input,
                                                 m_currentBrandId};
    sp->ExecProc();
    // Reached only when the procedure didn't throw; on an error neither the caller's old value nor
    // the cache changes.
    oldValue = newValue;

    // Keep the cache in step: every row of the code for the session's brand.
    TZRpcClientDBDataset *cache = m_sysparamCache.get();
    // With no loaded cache there is nothing to patch: the next getter fetches the rows from the
    // server.
    if (!cache->Active())
        return;
    TField *codeField = cache->FindField(QStringLiteral("CODE"));
    TField *brandField = cache->FindField(QStringLiteral("BRAND_ID"));
    TField *numField = cache->FindField(QStringLiteral("NUM_VALUE"));
    if (!codeField || !brandField || !numField)
        return;
    const int count = cache->RecordCount();
    for (int i = 0; i < count; ++i) {
        // The site isn't compared, so rows of this code and brand change for every site.
        if (cache->ValueAt(i, codeField).toString() != code || JsonToIntDef(cache->ValueAt(i, brandField)) != m_currentBrandId)
            continue;
        cache->SetRecNo(i + 1);
        cache->Edit();
        // NUM_VALUE is no part of the index key, so the index remains valid after this edit.
        numField->SetValue(newValue);
        cache->Post();
    }
}

int Tdata_mod::GetDefLangIndex()
{
    // A negative index means not yet read. The parameter counts from 1 and the index from 0: 2
    // gives 1, while 1 and an unset 0 both give 0. The result is then kept, so a later reload of
    // the cache doesn't alter it.
    if (m_defLangIndex < 0) {
        const int value = GetSysParamInt(QStringLiteral("def_lang"));
        m_defLangIndex = value == 0 ? 0 : value - 1;
    }
    return m_defLangIndex;
}

int Tdata_mod::GetDefPhoneKind()
{
    return GetSysParamInt(QStringLiteral("def_phone_id"));
}

int Tdata_mod::GetDefFaxKind()
{
    return GetSysParamInt(QStringLiteral("def_fax_id"));
}

int Tdata_mod::GetDefMobileKind()
{
    return GetSysParamInt(QStringLiteral("def_mobil_id"));
}
