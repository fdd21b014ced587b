#include "shell/basedatasmodul.h"

#include "base/cp1250.h"
#include "base/jsondoc.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

struct Tbase_datas_modul::Entry
{
    QString key;
    // The parameters as given: keys of different parameters can be equal (a comma and a
    // separator both give "_"), and such entries must stay apart.
    QStringList parameters;
    std::unique_ptr<TZRpcClientDBDataset> dataSet;
    std::unique_ptr<TDataSource> source;
};

namespace {

QString parameterText(const QVariant &value)
{
    return JsonToStrDef(value, QString());
}

QStringList exactParameters(const QVariant &p1, const QVariant &p2, const QVariant &p3, const QVariant &p4)
{
    QStringList out;
    for (const QVariant &p : {p1, p2, p3, p4})
        out << (JsonIsNone(p) ? QStringLiteral("\x01null") : p.toString() + u'\x02' + QString::number(p.typeId()));
    return out;
}

} // namespace

namespace {
Tbase_datas_modul *s_instance = nullptr;
} // namespace

Tbase_datas_modul::Tbase_datas_modul(TZRpcClientDBSession *session, Tdata_mod *dataModule, QObject *owner)
    : QObject(owner), m_session(session), m_dataModule(dataModule),
      m_systemBrands(std::make_unique<TZRpcClientDBDataset>())
{
    setObjectName(QStringLiteral("base_datas_modul"));
    m_systemBrands->Name = QStringLiteral("q_system_brands");
    m_systemBrands->SetOwner(this);
    s_instance = this;
}

Tbase_datas_modul *Tbase_datas_modul::Instance()
{
    return s_instance;
}

Tbase_datas_modul::~Tbase_datas_modul()
{
    if (s_instance == this)
        s_instance = nullptr;
    // Data sources go before their data sets.
    for (auto &entry : m_entries)
        entry->source.reset();
}

QString Tbase_datas_modul::SanitizeLookupKey(const QString &text)
{
    QString out;
    // The workstation's single-byte code page, as the keys always had; UTF-8 for the rest.
    const QByteArray bytes = IsCp1250Representable(text) ? UnicodeToCp1250(text) : text.toUtf8();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == ',')
            out += u'_';
        else if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '_')
            out += QChar(b);
        else
            out += QStringLiteral("_%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString Tbase_datas_modul::LookupKey(const QString &name, const QVariant &p1, const QVariant &p2, const QVariant &p3,
                                     const QVariant &p4)
{
    const QString joined = QStringList{parameterText(p1), parameterText(p2), parameterText(p3), parameterText(p4)}
                               .join(u'_');
    return QStringLiteral("ds_") + name + u'_' + SanitizeLookupKey(joined);
}

TDataSource *Tbase_datas_modul::FetchLookupDS(const QString &name, const QVariant &givenReply, const QVariant &p1,
                                              const QVariant &p2, const QVariant &p3, const QVariant &p4, bool reload,
                                              const QString &interfaceName)
{
    const QString key = LookupKey(name, p1, p2, p3, p4);
    const QStringList exact = exactParameters(p1, p2, p3, p4);
    Entry *entry = nullptr;
    for (const auto &e : m_entries)
        if (e->key == key && e->parameters == exact)
            entry = e.get();
    if (!entry) {
        auto made = std::make_unique<Entry>();
        made->key = key;
        made->parameters = exact;
        made->source = std::make_unique<TDataSource>();
        made->source->Name = key;
        entry = made.get();
        m_entries.push_back(std::move(made));
    } else if (!reload && entry->dataSet && entry->dataSet->Active()) {
        return entry->source.get();
    }
    if (!entry->dataSet) {
        entry->dataSet = std::make_unique<TZRpcClientDBDataset>();
        entry->dataSet->Name = key;
        entry->dataSet->SetOwner(this);
        entry->source->SetDataSet(entry->dataSet.get());
    }

    QVariant result = givenReply;
    if (JsonIsBlank(result)) {
        QVariantList args{p1, p2, p3, p4};
        while (!args.isEmpty() && JsonIsNone(args.last()))
            args.removeLast();
        result = m_session->Call(interfaceName + u'.' + name, args);
    }
    entry->dataSet->LoadJsonResult(result);
    return entry->source.get();
}

TDataSource *Tbase_datas_modul::GetUserSitesDS(bool reload)
{
    return FetchLookupDS(QStringLiteral("get_user_sites"), QVariant(), {}, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetSystemSitesDS(bool reload)
{
    return FetchLookupDS(QStringLiteral("get_system_sites"), QVariant(), {}, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetSystemBrandsDS(int site, bool reload)
{
    if (site < 0)
        site = 0;
    else if (site == 0 && m_dataModule)
        site = m_dataModule->CurrentSiteId();
    return FetchLookupDS(QStringLiteral("get_system_brands"), QVariant(), site, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetStyleSheetDS(int styleSetId, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_style_sheet"), QVariant(), styleSetId, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetBrandDS()
{
    return FetchLookupDS(QStringLiteral("get_brand"), QVariant());
}

TDataSource *Tbase_datas_modul::GetCurrencyDS(bool reload)
{
    return FetchLookupDS(QStringLiteral("get_currency"), QVariant(), {}, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::GetLanguageDS()
{
    return FetchLookupDS(QStringLiteral("get_language"), QVariant());
}

TDataSource *Tbase_datas_modul::GetSiteDS(const QString &flag1, const QString &flag2, int number)
{
    return FetchLookupDS(QStringLiteral("get_site"), QVariant(), flag1, flag2, number);
}

TDataSource *Tbase_datas_modul::LoadUserSitesDS(const QVariant &reply, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_user_sites"), reply, {}, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::LoadSystemSitesDS(const QVariant &reply, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_system_sites"), reply, {}, {}, {}, {}, reload);
}

TDataSource *Tbase_datas_modul::LoadSystemBrandsDS(const QVariant &reply, int site, bool reload)
{
    TDataSource *source = FetchLookupDS(QStringLiteral("get_system_brands"), reply, site, {}, {}, {}, reload);
    TDataSet *loaded = source->DataSet();
    TZRpcClientDBDataset *target = m_systemBrands.get();
    if (!target->Active()) {
        target->FieldDefs().Clear();
        for (int i = 0; i < loaded->FieldCount(); ++i)
            target->FieldDefs().Add(loaded->Fields(i)->FieldName(), loaded->Fields(i)->DataType(),
                                    loaded->Fields(i)->Size());
        target->Open();
    }
    for (int row = 0; row < loaded->RecordCount(); ++row) {
        QVariantList values;
        for (int i = 0; i < target->FieldCount(); ++i) {
            const TField *field = loaded->FindField(target->Fields(i)->FieldName());
            values << (field ? loaded->ValueAt(row, field) : QVariant());
        }
        target->AppendRecord(values);
    }
    return source;
}

TDataSource *Tbase_datas_modul::LoadStyleSheetDS(int number, const QVariant &reply, bool reload)
{
    return FetchLookupDS(QStringLiteral("get_style_sheet"), reply, number, {}, {}, {}, reload);
}

void Tbase_datas_modul::InvalidateLookupDS(const QString &name, const QString &t1, const QString &t2,
                                           const QString &t3, const QString &t4)
{
    const QString key = LookupKey(name, t1, t2, t3, t4);
    std::erase_if(m_entries, [&key](const std::unique_ptr<Entry> &e) { return e->key == key; });
}

void Tbase_datas_modul::InvalidateLookupDSAll(const QString &name)
{
    const QString part = QStringLiteral("ds_") + name;
    std::erase_if(m_entries, [&part](const std::unique_ptr<Entry> &e) { return e->key.contains(part); });
}
