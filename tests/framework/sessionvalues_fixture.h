/*
 * Lets a test choose what code that asks SessionValues gets to see, by editing the plain fields of
 * a TestSessionValues. Install copies these fields into a shared constant object, so later edits
 * stay unseen until it is called again. Format settings work differently and change at once. Texts
 * meant for message boxes are collected in messages.
 */
#pragma once
// Installs test values for the session, the format settings and the message box, and puts the
// previous ones back afterwards.

#include "base/formatsettings.h"
#include "base/langtext.h"
#include "framework/sessionvalues.h"

#include <QHash>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace qiro::test {

class TestSessionValues : public SessionValues
{
public:
    int homeDecimals = 2;
    bool inverseRate = false;
    int activeLanguage = 0;

    int HomeCurrencyDecimals() const override { return homeDecimals; }
    bool SysParamFlag(const QString &code) const override
    {
        // Knows one flag; any other code reads as false.
        return code == QLatin1String("inverse_rate") && inverseRate;
    }
    int ActiveLanguage() const override { return activeLanguage; }
    QHash<QString, int> sysParamInts;
    QStringList rights;
    QHash<int, QString> dbTexts;
    // A code without an entry gives 0.
    int SysParamInt(const QString &code) const override { return sysParamInts.value(code); }
    bool HasAnyRight(const QStringList &names) const override
    {
        // One matching right is enough; an empty list of names gives false.
        for (const QString &name : names)
            if (rights.contains(name))
                return true;
        return false;
    }
    QString DbLangText(int id, const QString &defaultText) const override
    {
        return dbTexts.value(id, defaultText);
    }
};

class SessionValuesFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousFormat = TFormatSettings::Current();
        // Starts from the current settings, so those not set below keep their values.
        TFormatSettings settings = m_previousFormat;
        settings.DecimalSeparator = QLatin1Char(',');
        settings.ThousandSeparator = QLatin1Char(' ');
        settings.DateSeparator = QLatin1Char('.');
        settings.ShortDateFormat = QStringLiteral("YYYY.MM.DD");
        TFormatSettings::SetCurrent(settings);
        // The lambda holds this fixture's address, so the hook must be gone before the fixture is
        // destroyed; TearDown sees to that.
        m_previousHook = SetMessageBoxHook([this](MessageBoxKind, const QString &text) { messages << text; });
        Install();
    }

    void TearDown() override
    {
        SetSessionValues(nullptr);
        SetMessageBoxHook(m_previousHook);
        TFormatSettings::SetCurrent(m_previousFormat);
    }

    // Call after changing values so that the routines see them.
    void Install() { SetSessionValues(std::make_shared<const TestSessionValues>(values)); }

    // Needs no Install, and TearDown undoes it together with the settings made in SetUp.
    void SetShortDateFormat(const QString &format, QChar separator)
    {
        TFormatSettings settings = TFormatSettings::Current();
        settings.ShortDateFormat = format;
        settings.DateSeparator = separator;
        TFormatSettings::SetCurrent(settings);
    }

    TestSessionValues values;
    QStringList messages;

private:
    TFormatSettings m_previousFormat;
    MessageBoxHook m_previousHook;
};

} // namespace qiro::test
