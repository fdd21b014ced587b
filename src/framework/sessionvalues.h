#pragma once
// The values the framework helpers read from the session, its global data modules and the
// database language store. Those live in later layers; they install an implementation with
// SetSessionValues once they exist, and tests install their own.

#include <QString>
#include <QStringList>
#include <memory>

namespace qiro {

class SessionValues
{
public:
    virtual ~SessionValues() = default;

    // Number of decimals of the session site's home currency.
    virtual int HomeCurrencyDecimals() const { return 2; }
    // `GetSysParamFlag`(code) for the session's brand and site: false when the parameter is missing.
    virtual bool SysParamFlag(const QString &code) const
    {
        Q_UNUSED(code);
        return false;
    }
    // The 0-based `ActiveLanguage` of the database language store.
    virtual int ActiveLanguage() const { return 0; }
    // `GetSysParamInt`(code) for the session's brand and site: 0 when the parameter is missing.
    virtual int SysParamInt(const QString &code) const
    {
        Q_UNUSED(code);
        return 0;
    }
    // The user holds at least one of the rights.
    virtual bool HasAnyRight(const QStringList &rightNames) const
    {
        Q_UNUSED(rightNames);
        return false;
    }
    // The text of an id of the database language store, or the default.
    virtual QString DbLangText(int id, const QString &defaultText) const
    {
        Q_UNUSED(id);
        return defaultText;
    }
};

// The process-wide instance; never null (a default one stands in until something is installed).
std::shared_ptr<const SessionValues> CurrentSessionValues();
// Installs the process-wide instance; null restores the default. Returns the previous one.
std::shared_ptr<const SessionValues> SetSessionValues(std::shared_ptr<const SessionValues> values);

} // namespace qiro
