#include "shell/dmcustomer.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/zmessagedlg.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/phonecheck.h"

#include <QAtomicInt>
#include <QLocale>

namespace {

QAtomicInt s_dmCustomerCounter;

Tdata_mod &dmcusDm()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        throw Exception(QStringLiteral("The global data module is missing."));
    return *dm;
}

// The installation's own data, read through the global data module.
class DmcusServerNameSource : public TCustomerNameSource
{
public:
    int DefaultCountryId() override { return dmcusDm().DefaultCountryData().country_code_id; }
    QString DefaultCountryName() override { return dmcusDm().DefaultCountryData().country_code_description; }
    QString CountryIsoCode(int countryId) override
    {
        QString iso;
        dmcusDm().GetCountryIsoCode(countryId, iso);
        return iso;
    }
    bool SurnameFirstFlag() override { return dmcusDm().GetSysParamFlag(QStringLiteral("cus_partner_surname_first")); }
    QList<TNameConvRule> NameConvRules(int countryId) override
    {
        TZRpcClientDBQuery q;
        q.SetSession(dmcusDm().GetAppSession());
        q.SetSql({QStringLiteral("select id, description, country_code_id, cus_gender, cus_type, opt_ignore_case, "
                                 "opt_whole_words_only, opt_starts_with, opt_ends_with from cus_name_conv_rules "
                                 "where deleted is null and country_code_id = :pcc_id")});
        q.ParamByName(QStringLiteral("pcc_id"))->value = countryId;
        q.ParamByName(QStringLiteral("pcc_id"))->dataType = ftInteger;
        q.Open();
        QList<TNameConvRule> rules;
        const auto set = [&q](const char *name) { return !q.FieldByName(QString::fromLatin1(name))->IsNull(); };
        for (q.First(); !q.Eof(); q.Next()) {
            TNameConvRule r;
            r.Id = q.FieldByName(QStringLiteral("id"))->AsInteger();
            r.Description = q.FieldByName(QStringLiteral("description"))->AsString();
            r.CusGender = q.FieldByName(QStringLiteral("cus_gender"))->AsString();
            r.CusType = q.FieldByName(QStringLiteral("cus_type"))->AsString();
            r.IgnoreCase = set("opt_ignore_case");
            r.WholeWordsOnly = set("opt_whole_words_only");
            r.StartsWith = set("opt_starts_with");
            r.EndsWith = set("opt_ends_with");
            rules << r;
        }
        return rules;
    }
    QList<Title> Titles() override
    {
        TZRpcClientDBQuery q;
        q.SetSession(dmcusDm().GetAppSession());
        q.SetSql({QStringLiteral("select cus_title_id CUS_TITLE_ID, paramsname('cus_title', null, cus_title_id) "
                                 "DESCRIPTION from cus_title where deleted is null")});
        q.Open();
        QList<Title> titles;
        for (q.First(); !q.Eof(); q.Next())
            titles.append({q.FieldByName(QStringLiteral("CUS_TITLE_ID"))->AsInteger(),
                           q.FieldByName(QStringLiteral("DESCRIPTION"))->AsString()});
        return titles;
    }
    bool FindNameday(int countryId, const QString &foreName, QString &gender, int &month, int &day) override
    {
        return dmcusDm().FindNameDay(countryId, foreName, gender, day, month);
    }
};

bool dmcusAsk(int textId, const QString &defaultText, const QVariantList &args)
{
    const QString text = FormatB(GetLangText(textId, defaultText), args);
    return AppMessageDlg(text, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo, mbYes) == mrYes;
}

QString dmcusMonthDay(int month, int day)
{
    return QStringLiteral("%1.%2.").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

} // namespace

struct TdmCustomer::Storage
{
    static constexpr int QueryCount = 21;
    static constexpr int SourceCount = 20;
    TZRpcClientDBQuery queries[QueryCount];
    TZRpcClientDBDataset gdpr, csi;
    TZMemTable memAddress;
    TZRpcClientDBStoredProc stp;
    TDataSource sources[SourceCount];
    TZRpcClientDBSession *session = nullptr;
    DmcusServerNameSource serverNames;
    TCustomerNameSource *names = &serverNames;
};

TdmCustomer::TdmCustomer(QObject *owner) : QObject(owner), m_storage(std::make_unique<Storage>())
{
    setObjectName(QStringLiteral("dmCustomer_%1").arg(s_dmCustomerCounter.fetchAndAddOrdered(1) + 1));
    Storage &s = *m_storage;
    TZRpcClientDBQuery **queries[] = {&q_cus_title, &q_types, &q_contacts, &q_activity, &q_link_activity,
                                      &q_car_park, &q_tender, &q_sale_invoice, &qry, &q_custype, &q_cus_address,
                                      &q_car_park_own, &q_task, &q_task_status, &q_cusmanager, &qr_ziz_enable,
                                      &q_cus_contact_type, &q_cus_suffix, &qry_user_searc_crit, &q_partner_outer,
                                      &q_cus};
    static_assert(std::size(queries) == Storage::QueryCount);
    for (int i = 0; i < Storage::QueryCount; ++i) {
        *queries[i] = &s.queries[i];
        s.queries[i].SetOwner(this);
    }
    q_customer_gdpr_data = &s.gdpr;
    q_customer_csi_data = &s.csi;
    q_mem_cusaddress = &s.memAddress;
    stp = &s.stp;
    stp->SetOwner(this);
    const std::pair<TDataSource **, TDataSet *> sources[] = {
        {&ds_cus_title, q_cus_title},       {&ds_types, q_types},
        {&ds_contacts, q_contacts},         {&ds_activity, q_activity},
        {&ds_link_activity, q_link_activity}, {&ds_car_park, q_car_park},
        {&ds_tender, q_tender},             {&ds_sale_invoice, q_sale_invoice},
        {&ds_custype, q_custype},           {&ds_cus_address, q_mem_cusaddress},
        {&ds_car_park_own, q_car_park_own}, {&ds_task, q_task},
        {&ds_task_status, q_task_status},   {&ds_cusmanager, q_cusmanager},
        {&ds_ziz_enable, qr_ziz_enable},    {&ds_cus_contact_type, q_cus_contact_type},
        {&ds_cus_suffix, q_cus_suffix},     {&ds_customer_gdpr_data, q_customer_gdpr_data},
        {&ds_customer_csi_data, q_customer_csi_data}, {&ds_partner_outer, q_partner_outer}};
    static_assert(std::size(sources) == Storage::SourceCount);
    for (int i = 0; i < Storage::SourceCount; ++i) {
        *sources[i].first = &s.sources[i];
        s.sources[i].SetDataSet(sources[i].second);
    }
    // The card's declared parameters, so that it can fill them by name.
    const auto declare = [](TZRpcClientDBQuery *q, std::initializer_list<std::pair<const char *, TFieldType>> params) {
        for (const auto &[name, type] : params)
            q->Params().createParam(QString::fromLatin1(name), type, qiro::ParamType::Input);
    };
    declare(q_types, {{"langid", ftInteger}, {"cusid", ftInteger}, {"PSTANDARD_FLAG", ftString}});
    declare(q_activity, {{"langid", ftString}});
    declare(q_car_park, {{"cusid", ftInteger}, {"LANGID", ftInteger}});
    declare(q_tender, {{"cusid", ftInteger}});
    declare(q_sale_invoice, {{"cusid", ftInteger}, {"LANGID", ftInteger}});
    declare(qry, {{"cusid", ftInteger}, {"year", ftInteger}});
    declare(q_custype, {{"langid", ftInteger}, {"PSTANDARD_FLAG", ftString}});
    declare(q_cus_address, {{"cusid", ftInteger}, {"pcus_name", ftString}});
    declare(q_car_park_own, {{"cusid", ftInteger}});
    declare(q_task, {{"LANGID", ftInteger}, {"TASKLINKTYPE", ftInteger}, {"CUSID", ftInteger},
                     {"TASKLINKTYPE_USER", ftInteger}, {"AKT_USR_ID", ftInteger}});
    declare(q_task_status, {{"LANGID", ftInteger}});
    declare(q_cus, {{"langid", ftInteger}, {"cusid", ftInteger}, {"PSTANDARD_FLAG", ftString}});
    if (Tdata_mod *dm = Tdata_mod::Instance())
        SetSession(dm->GetAppSession());
}

TdmCustomer::~TdmCustomer()
{
    for (TDataSource &ds : m_storage->sources)
        ds.SetDataSet(nullptr);
}

void TdmCustomer::SetSession(TZRpcClientDBSession *session)
{
    m_storage->session = session;
    for (TZRpcClientDBQuery &q : m_storage->queries)
        q.SetSession(session);
    m_storage->stp.SetSession(session);
}

TZRpcClientDBSession *TdmCustomer::Session() const
{
    return m_storage->session;
}

TDataSource *TdmCustomer::listSource(QObject *owner, const QString &method, const QString &kind)
{
    // The data set and its source live as long as the dialog that asked for them.
    auto *holder = new QObject(owner);
    auto data = std::make_shared<TZRpcClientDBDataset>();
    auto source = std::make_shared<TDataSource>();
    QString guid;
    dmcusDm().GetServerGuid(guid);
    holder->setObjectName(QStringLiteral("ds_") + kind + guid);
    source->SetDataSet(data.get());
    QObject::connect(holder, &QObject::destroyed, [data, source] { source->SetDataSet(nullptr); });
    TZRpcClientDBSession *session = m_storage->session ? m_storage->session : dmcusDm().GetAppSession();
    data->LoadJsonResult(session->Call(method, {}));
    // The holder keeps both alive through the connection's captured pointers.
    return source.get();
}

TDataSource *TdmCustomer::GetCsiCategorySource(QObject *owner)
{
    return listSource(owner, QStringLiteral("PartyInterface.get_customer_csi_category"),
                      QStringLiteral("GetCsiCategorySource"));
}

TDataSource *TdmCustomer::GetCsiBranchSource(QObject *owner)
{
    return listSource(owner, QStringLiteral("PartyInterface.get_customer_csi_branch"),
                      QStringLiteral("GetCsiBranchSource"));
}

TDataSource *TdmCustomer::GetGdprChannelSource(QObject *owner)
{
    return listSource(owner, QStringLiteral("PartyInterface.get_customer_gdpr_channel"),
                      QStringLiteral("GetGdprChannelSource"));
}

bool TdmCustomer::GetCustomerCsiData(const QVariant &request, QVariant &reply, bool flag)
{
    const QString method = QStringLiteral("PartyInterface.get_customer_csi_data");
    try {
        TZRpcClientDBSession *session = m_storage->session ? m_storage->session : dmcusDm().GetAppSession();
        reply = session->Call(method, {request, flag ? QVariant(true) : QVariant()});
        return true;
    } catch (const Exception &error) {
        reply = QVariant();
        ShowProgramError(FormatB(QStringLiteral("Error while running \"%s\"!%bClassName: %s%bMessage: %s."),
                                 {method, QString::fromLatin1(error.ClassName()), error.Message()}));
    } catch (const std::exception &error) {
        reply = QVariant();
        ShowProgramError(FormatB(QStringLiteral("Error while running \"%s\"!%bClassName: %s%bMessage: %s."),
                                 {method, QStringLiteral("std::exception"), QString::fromLocal8Bit(error.what())}));
    }
    return false;
}

void TdmCustomer::SetNameSource(TCustomerNameSource *source)
{
    m_storage->names = source ? source : &m_storage->serverNames;
}

QString TdmCustomer::JoinName(const QString &isoCode, const QString &foreName, const QString &surName)
{
    return JoinNameParts(IsSurnameFirstOrder(isoCode, m_storage->names->SurnameFirstFlag()), foreName, surName);
}

bool TdmCustomer::SplitFullName(const QString &isoCode, TNameParts &parts, bool apply)
{
    return SplitNameParts(IsSurnameFirstOrder(isoCode, m_storage->names->SurnameFirstFlag()), parts, apply);
}

void TdmCustomer::applyRules(TFullNameParts &parts, int countryId)
{
    const QString fullName = parts.Name.FullName.trimmed();
    for (const TNameConvRule &rule : m_storage->names->NameConvRules(countryId)) {
        if (!NameConvRuleMatches(rule, fullName))
            continue;
        QString lines;
        if (parts.CustomerType != rule.CusType)
            lines += FormatB(QStringLiteral("%s: %s%b"),
                             {GetLangText(4000671, QStringLiteral("Partner típus")), CustomerTypeText(rule.CusType)});
        if (parts.Gender != rule.CusGender)
            lines += FormatB(QStringLiteral("%s: %s%b"),
                             {GetLangText(4000672, QStringLiteral("Partner neme")), GenderText(rule.CusGender)});
        if (lines.isEmpty())
            continue;
        if (dmcusAsk(4000680,
                     QStringLiteral("Figyelem! A névkonvenciós szabályok szerint \"%s\" megnevezésű partner helyes "
                                    "adatai a következők:%b%b%s%bBeállítsuk ezt a partnerhez?"),
                     {fullName, lines})) {
            parts.CustomerType = rule.CusType;
            parts.Gender = rule.CusGender;
        }
    }
}

void TdmCustomer::suggestTitle(TFullNameParts &parts, bool suffix)
{
    int &target = suffix ? parts.SuffixId : parts.TitleId;
    if (target != 0)
        return;
    const QString fullName = parts.Name.FullName.trimmed();
    const QStringList words = NameWords(fullName);
    if (words.isEmpty() || (suffix && words.size() < 2))
        return;
    const QString word = suffix ? words.last() : words.first();
    for (const TCustomerNameSource::Title &title : m_storage->names->Titles()) {
        if (!title.Description.startsWith(word, Qt::CaseInsensitive))
            continue;
        const bool yes = suffix ? dmcusAsk(4000869,
                                           QStringLiteral("Figyelem! A név utolsó részében megadott \"%s\" szöveghez "
                                                          "található megfelelő \"Utótag\". Beállítsuk ezt a partnerhez?"),
                                           {word})
                                : dmcusAsk(4000664,
                                           QStringLiteral("Figyelem! A név első részében megadott \"%s\" szöveghez "
                                                          "található megfelelő \"Titulus\". Beállítsuk ezt a partnerhez?"),
                                           {word});
        if (yes) {
            target = title.Id;
            QString name = fullName;
            if (suffix) {
                const int at = name.lastIndexOf(word);
                name = name.left(qMax(0, at - 1));
            } else {
                const int at = name.indexOf(word);
                name = name.mid(at + word.size() + 1);
            }
            parts.Name.FullName = name.trimmed();
        }
        return;
    }
}

void TdmCustomer::suggestNameday(TFullNameParts &parts, int countryId, const TNameParts &name, bool birthName)
{
    QString gender;
    int month = 0, day = 0;
    if (!m_storage->names->FindNameday(countryId, name.ForeName, gender, month, day))
        return;
    if (parts.NamedayMonth == 0) {
        parts.Gender = gender;
        parts.NamedayMonth = month;
        parts.NamedayDay = day;
        return;
    }
    if (month == parts.NamedayMonth && day == parts.NamedayDay)
        return;
    const bool yes = birthName
                         ? dmcusAsk(4000666,
                                    QStringLiteral("Figyelem! A beírt \"%s\" születési név alapján talált névnap a "
                                                   "következő: \"%s\". Beállítsuk ezt a partnerhez?"),
                                    {name.ForeName, dmcusMonthDay(month, day)})
                         : dmcusAsk(4000665,
                                    QStringLiteral("Figyelem! A beírt \"%s\" utónévnév alapján talált névnap a "
                                                   "következő: \"%s\". Beállítsuk ezt a partnerhez?"),
                                    {name.ForeName, dmcusMonthDay(month, day)});
    if (yes) {
        parts.Gender = gender;
        parts.NamedayMonth = month;
        parts.NamedayDay = day;
    }
}

bool TdmCustomer::AnalyzeCustomerName(TFullNameParts &parts, bool apply)
{
    TCustomerNameSource &names = *m_storage->names;
    QString iso;
    if (parts.CountryId < 1) {
        parts.CountryId = names.DefaultCountryId();
        parts.CountryName = names.DefaultCountryName();
    }
    iso = names.CountryIsoCode(parts.CountryId);
    const bool surnameFirst = IsSurnameFirstOrder(iso, names.SurnameFirstFlag());

    const bool bothParts = !parts.Name.ForeName.trimmed().isEmpty() && !parts.Name.SurName.trimmed().isEmpty();
    if (parts.EditedPart == 2 || (parts.EditedPart == 3 && bothParts))
        parts.Name.FullName = JoinNameParts(surnameFirst, parts.Name.ForeName, parts.Name.SurName);
    if (parts.Name.FullName.trimmed().isEmpty()) {
        if (bothParts)
            parts.Name.FullName = JoinNameParts(surnameFirst, parts.Name.ForeName, parts.Name.SurName);
        else if (!parts.BirthName.FullName.trimmed().isEmpty())
            parts.Name.FullName = parts.BirthName.FullName;
    }

    if (apply && !NameWords(parts.Name.FullName).isEmpty())
        applyRules(parts, parts.CountryId);

    if (parts.CustomerType == QLatin1String("T") ||
        (parts.CustomerType == QLatin1String("E") && iso.compare(QLatin1String("HU"), Qt::CaseInsensitive) != 0))
        return true;
    if (!apply)
        return SplitNameParts(surnameFirst, parts.Name, false);

    suggestTitle(parts, false);
    suggestTitle(parts, true);
    const bool split = SplitNameParts(surnameFirst, parts.Name, true);
    if (split && parts.EditedPart != 5)
        suggestNameday(parts, parts.CountryId, parts.Name, false);
    const bool birthSplit = SplitNameParts(surnameFirst, parts.BirthName, true);
    if (birthSplit && parts.EditedPart == 5)
        suggestNameday(parts, parts.CountryId, parts.BirthName, true);
    return split;
}

QString GenderText(const QString &gender)
{
    if (gender == QLatin1String("M"))
        return GetLangText(4000176, QStringLiteral("Férfi"));
    if (gender == QLatin1String("F"))
        return GetLangText(4000177, QStringLiteral("Nő"));
    return GetLangText(4000681, QStringLiteral("Nincs"));
}

QString CustomerTypeText(const QString &customerType)
{
    if (customerType == QLatin1String("M"))
        return GetLangText(4000175, QStringLiteral("Magánszemély"));
    if (customerType == QLatin1String("E"))
        return GetLangText(4000173, QStringLiteral("Egyéni vállalkozó"));
    if (customerType == QLatin1String("T"))
        return GetLangText(4000174, QStringLiteral("Társas vállalkozás"));
    return GetLangText(4000681, QStringLiteral("Nincs"));
}

bool IsEmailLike(const QString &text)
{
    return text.contains(QLatin1Char('@')) && text.contains(QLatin1Char('.'));
}
