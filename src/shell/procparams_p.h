#pragma once
// The parameter rules of the data module's procedure calls, kept in one place: keys
// travel only when positive, counters only when not 0, dates only when set, flags as
// "y" or null. And a small writer that fills the common stored procedure.

#include "base/fieldtype.h"
#include "base/jsondoc.h"
#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/params.h"
#include "framework/sessionvalues.h"
#include "rpc/rpcdataset.h"

#include <QDateTime>
#include <QVariant>

namespace qiro::detail {

// The current language's number as the server counts languages.
inline int CurrentLanguageNumber()
{
    return qiro::CurrentSessionValues()->ActiveLanguage() + 1;
}

// A date in the program's short date format.
inline QString ShortDateText(const QDate &date)
{
    return FormatDateText(QDateTime(date, QTime()), TFormatSettings::Current().ShortDateFormat,
                          TFormatSettings::Current());
}

inline QVariant IdOrNull(int value)
{
    return value > 0 ? QVariant(value) : QVariant();
}
inline QVariant NzOrNull(int value)
{
    return value != 0 ? QVariant(value) : QVariant();
}
inline QVariant DateOrNull(const QDateTime &value)
{
    return value.isValid() ? QVariant(value) : QVariant();
}
inline QVariant FlagOrNull(bool value)
{
    return value ? QVariant(QStringLiteral("y")) : QVariant();
}
// The flag of the few parameters that take an empty text for false.
inline QVariant FlagOrEmpty(bool value)
{
    return value ? QStringLiteral("y") : QStringLiteral("");
}

// Sets the name (which clears the parameters) and fills the parameters of one call.
class ProcWriter
{
public:
    ProcWriter(TZRpcClientDBStoredProc *sp, const QString &name) : m_sp(sp)
    {
        m_sp->SetStoredProcName(name);
        m_sp->Params().clear();
    }
    ProcWriter &in(const QString &name, TFieldType type, const QVariant &value)
    {
        m_sp->ParamByName(name) = {name, type, qiro::ParamType::Input, value};
        return *this;
    }
    ProcWriter &inout(const QString &name, TFieldType type, const QVariant &value)
    {
        m_sp->ParamByName(name) = {name, type, qiro::ParamType::InputOutput, value};
        return *this;
    }
    ProcWriter &out(const QString &name, TFieldType type)
    {
        m_sp->ParamByName(name) = {name, type, qiro::ParamType::Output, {}};
        return *this;
    }
    void exec() { m_sp->ExecProc(); }
    QVariant value(const QString &name) const { return m_sp->ParamByName(name).value; }
    int integer(const QString &name) const { return JsonToIntDef(value(name)); }
    double number(const QString &name) const { return JsonToFloatDef(value(name)); }
    QString text(const QString &name) const { return JsonToStrDef(value(name)); }
    // A date output; null when the server gave none.
    QDateTime dateTime(const QString &name) const
    {
        const QVariant v = value(name);
        if (v.isNull() || v.toString().isEmpty())
            return {};
        QVariant converted;
        JsonToFieldValue(v, ftDateTime, converted);
        return converted.toDateTime();
    }

private:
    TZRpcClientDBStoredProc *m_sp;
};

} // namespace qiro::detail
