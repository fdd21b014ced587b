#include "plugins/pricelist/core/nuxodescribe.h"

#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/ade/adeuniformat.h"
#include "plugins/pricelist/core/corbaenv.h"
#include "plugins/pricelist/core/csvenv.h"
#include "plugins/pricelist/core/excelenv.h"
#include "plugins/pricelist/core/excelobj.h"
#include "plugins/pricelist/core/vchobjects.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "base/sessionlocale.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"

#include <QDate>
#include <cmath>

namespace nuxo {

using namespace ade;

namespace {

constexpr int kUnknownTextId = 1100124;

QString Unknown()
{
    return GetLangText(kUnknownTextId, QStringLiteral("<unknown>"));
}

QString Text(int id, const char *fallback = "")
{
    return GetLangText(id, QString::fromUtf8(fallback));
}

// The environments' common describer: the name of the environment and the names after it
// are shown.
class TOP_CarRangeEnv : public TADObjectPhraser
{
public:
    const TADClass *ObjectClass() const override { return &TADEnvironment::StaticClass(); }
    QString DefaultTemplate() const override { return QStringLiteral("$(ENV_NAME)"); }
    void DefineNames() override
    {
        TADObjectPhraser::DefineNames();
        m_base = NameCount();
        AddName(QStringLiteral("ENV_NAME"));
    }
    QString GetValue(TADRoot *obj, int index) override
    {
        if (index < m_base)
            return TADObjectPhraser::GetValue(obj, index);
        if (index == m_base)
            return EnvName(obj);
        return QString();
    }
    void Describe(TFormatRec &rec) override
    {
        TADObjectPhraser::Describe(rec);
        if (rec.Index >= m_base) {
            rec.Shown = true;
            if (rec.Index == m_base)
                rec.Caption = Text(1100080);
        }
    }

protected:
    virtual QString EnvName(TADRoot *obj) { return obj->ClassName(); }
};

class TOP_CSVEnv : public TOP_CarRangeEnv
{
public:
    const TADClass *ObjectClass() const override { return &TCSVEnv::StaticClass(); }

protected:
    QString EnvName(TADRoot *) override { return Text(1101303, "Exchange file"); }
};

// The workbook: the version of its macros, the price list's version and start and who holds
// it; nothing while the office is not there.
class TOP_ExcelEnv : public TOP_CarRangeEnv
{
public:
    const TADClass *ObjectClass() const override { return &TExcelEnv::StaticClass(); }
    void DefineNames() override
    {
        TOP_CarRangeEnv::DefineNames();
        m_own = NameCount();
        for (const char *n : {"ENV_XL_VBVER", "ENV_XL_PLVERSION", "ENV_XL_PLVALIDFROM", "ENV_XL_LASTMODIFIER"})
            AddName(QString::fromLatin1(n));
    }
    QString GetValue(TADRoot *obj, int index) override
    {
        auto *env = dynamic_cast<TExcelEnv *>(obj);
        if (index < m_own || !env)
            return index < m_own ? TOP_CarRangeEnv::GetValue(obj, index) : QString();
        if (!env->Excel() || !env->Excel()->Connected())
            return QString();
        const int k = index - m_own;
        try {
            switch (k) {
            case 0: {
                const double version = env->ScriptVersion();
                if (std::trunc(version) == 0)
                    return GetLangText(kNoScriptTextId, GetLangText(kNoScriptOwnTextId, QString()));
                return QString::number(version, 'f', 2);
            }
            case 1: return env->PriceListVersion();
            case 2: {
                const double days = env->PriceListValidFrom();
                const QDate day = QDate(1899, 12, 30).addDays(qint64(std::floor(days)));
                return qiro::SessionLocale().toString(day, QStringLiteral("yyyy MMMM dd."));
            }
            case 3: return env->Excel()->LastModifier();
            default: return QString();
            }
        } catch (const ExcelError &) {
            return k == 0 ? QString() : Unknown();
        } catch (const EConvertError &) {
            return QString();
        }
    }
    void Describe(TFormatRec &rec) override
    {
        TOP_CarRangeEnv::Describe(rec);
        static const int captions[] = {1100082, 1100084, 1100085, 1100083};
        const int k = rec.Index - m_own;
        if (k >= 0 && k < 4)
            rec.Caption = Text(captions[k]);
    }

protected:
    QString EnvName(TADRoot *) override { return Text(1100081, "Excel munkafüzet"); }

private:
    // The workbook lacks the price list's macros; the language file holds the text under the
    // program's own id.
    static constexpr int kNoScriptTextId = 1100136, kNoScriptOwnTextId = 9654002;
    int m_own = 0;
};

class TOP_CorbaEnv : public TOP_CarRangeEnv
{
public:
    const TADClass *ObjectClass() const override { return &TCorbaEnv::StaticClass(); }
    void DefineNames() override
    {
        TOP_CarRangeEnv::DefineNames();
        m_own = NameCount();
        for (const char *n : {"ENV_SYSTEM", "ENV_SESSION", "ENV_DESC", "ENV_VERSION"})
            AddName(QString::fromLatin1(n));
    }
    QString GetValue(TADRoot *obj, int index) override
    {
        auto *env = dynamic_cast<TCorbaEnv *>(obj);
        if (index < m_own || !env)
            return index < m_own ? TOP_CarRangeEnv::GetValue(obj, index) : QString();
        TZRpcClientDBSession *session = env->Session();
        if (!session || !session->Connected())
            return Unknown();
        switch (index - m_own) {
        case 0:
        case 1: return session->DatabaseName();
        case 2: return ProcResult(session, QStringLiteral("GetSystemDescription"));
        case 3: return ProcResult(session, QStringLiteral("GetSystemVersion"));
        default: return QString();
        }
    }
    void Describe(TFormatRec &rec) override
    {
        TOP_CarRangeEnv::Describe(rec);
        const int k = rec.Index - m_own;
        if (k >= 0 && k < 4)
            rec.Caption = Text(1100090 + k);
    }

protected:
    QString EnvName(TADRoot *) override { return Text(1100089, "Database"); }

private:
    static QString ProcResult(TZRpcClientDBSession *session, const QString &name)
    {
        try {
            TZRpcClientDBStoredProc proc;
            proc.SetSession(session);
            proc.SetStoredProcName(name);
            qiro::Param &result = proc.ParamByName(QStringLiteral("result"));
            result.paramType = qiro::ParamType::Output;
            result.dataType = ftString;
            proc.ExecProc();
            return proc.ParamByName(QStringLiteral("result")).value.toString();
        } catch (const std::exception &) {
            return Unknown();
        }
    }
    int m_own = 0;
};

// The texts of the log entries by source and code.
class TOP_ADLogObject : public TOP_ADObject
{
public:
    const TADClass *ObjectClass() const override { return &TADLogObject::StaticClass(); }
    QString DefaultTemplate() const override { return QStringLiteral("$(ERR_SOURCE): $(ERR_NAME) $(MSG)"); }
    void DefineNames() override
    {
        TOP_ADObject::DefineNames();
        m_own = NameCount();
        for (const char *n : {"ERR_NAME", "ERR_SOURCE", "MSG"})
            AddName(QString::fromLatin1(n));
    }
    QString GetValue(TADRoot *obj, int index) override
    {
        auto *log = dynamic_cast<TADLogObject *>(obj);
        if (index < m_own || !log)
            return index < m_own ? TOP_ADObject::GetValue(obj, index) : QString();
        try {
            switch (index - m_own) {
            case 0: return ErrName(log);
            case 1: return ErrSource(log);
            case 2: return Message(log);
            default: return QString();
            }
        } catch (const Exception &e) {
            return QStringLiteral("%1: %2").arg(QString::fromLatin1(e.ClassName()), e.Message());
        }
    }

private:
    static QString ErrSource(TADLogObject *log)
    {
        switch (log->GetSource()) {
        case 1: return Text(1100200, "PROC_READ_XL_MODELS");
        case 2: return Text(1100201, "PROC_WRITE_XL_CHECK");
        case 3: return Text(1100202, "PROC_WRITE_XL_STPL");
        case 4: return QStringLiteral("CHECK MODELS");
        default: return Unknown();
        }
    }
    static QString ErrName(TADLogObject *log)
    {
        const int code = log->GetCode();
        switch (log->GetSource()) {
        case 1:
            switch (code) {
            case 1: return Text(1100208, "ERR_NO_FEATURE_COLUMN_FOUND");
            case 2: return Text(1100210, "ERR_NO_CARPET_PATTERN_FOUND");
            case 5: return Text(1100216, "ERR_NO_CCM_FOR_TYPE");
            case 6: return Text(1100218, "ERR_NOT_VALID_MODELYEAR");
            default: return Unknown();
            }
        case 3:
            switch (code) {
            case 1: return Text(1100203, "ERR_UNKNOWN_SERIA_GROUP");
            case 2: return Text(1100205, "ERR_NO_SERIA_GROUP");
            default: return Unknown();
            }
        case 4:
            switch (code) {
            case 0: return QStringLiteral("none");
            case 1: return QStringLiteral("type mismatch");
            case 2: return QStringLiteral("empty");
            default: return QString();
            }
        default: return Unknown();
        }
    }
    static QString ReferenceModel(TADLogObject *log)
    {
        auto *v = dynamic_cast<TVehicle *>(log->GetReference());
        TVchModel *m = v ? v->Model() : nullptr;
        return m ? m->Name() : QString();
    }
    static QString Message(TADLogObject *log)
    {
        const QString data = log->GetDataValue().toString();
        const int code = log->GetCode();
        switch (log->GetSource()) {
        case 1:
            switch (code) {
            case 1: return FormatArgs(Text(1100209), {data});
            case 2: return FormatArgs(Text(1100211), {data});
            case 3: return FormatArgs(Text(1100213), {data, ReferenceModel(log)});
            case 4: return FormatArgs(Text(1100215), {data, ReferenceModel(log)});
            case 5: return FormatArgs(Text(1100217), {ReferenceModel(log), data});
            case 6: return FormatArgs(Text(1100219), {data, ReferenceModel(log)});
            default: return Unknown();
            }
        case 3: {
            if (code == 2)
                return FormatArgs(Text(1100206), {data});
            if (code != 1)
                return Unknown();
            auto *f = dynamic_cast<TVchFeature *>(log->GetReference());
            TVchFeatGroup *g = f ? f->Group() : nullptr;
            return FormatArgs(Text(1100204), {data, g ? g->Name() : QString(), g ? g->GetAsString() : QString()});
        }
        case 4: return data;
        default: return Unknown();
        }
    }
    int m_own = 0;
};

} // namespace

QString FormatArgs(QString text, const QStringList &args)
{
    text.replace(QLatin1String("%b"), QLatin1String("\n"));
    QString out;
    int arg = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size() && (text[i + 1] == QLatin1Char('s') || text[i + 1] == QLatin1Char('d'))) {
            out += arg < args.size() ? args[arg] : QString();
            ++arg;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

int MessageDlgById(int textId, const QStringList &args, TMsgDlgType type, TMsgDlgButtons buttons)
{
    return AppMessageDlg(FormatArgs(GetLangText(textId, QString()), args), type, buttons);
}

void RegisterEnvironmentPhrasers()
{
    TADObjectPhraser::Register(std::make_unique<TOP_CarRangeEnv>());
    TADObjectPhraser::Register(std::make_unique<TOP_ExcelEnv>());
    TADObjectPhraser::Register(std::make_unique<TOP_CorbaEnv>());
    TADObjectPhraser::Register(std::make_unique<TOP_CSVEnv>());
    TADObjectPhraser::Register(std::make_unique<TOP_ADLogObject>());
}

} // namespace nuxo
