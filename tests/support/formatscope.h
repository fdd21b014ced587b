#pragma once
// For a test's lifetime: a process locale that is neither C nor Hungarian (US English)
// and the program's own format settings of a Hungarian workstation ("yyyy.mm.dd",
// decimal comma, no-break space between thousands). What the user reads must follow
// the settings, never the locale; the previous locale and settings come back at the end.

#include "base/formatsettings.h"

#include <QLocale>

namespace qiro::test {

class HungarianFormatScope
{
public:
    HungarianFormatScope() : m_settings(TFormatSettings::Current())
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TFormatSettings hungarian;
        hungarian.ShortDateFormat = QStringLiteral("yyyy.mm.dd");
        TFormatSettings::SetCurrent(hungarian);
    }
    ~HungarianFormatScope()
    {
        TFormatSettings::SetCurrent(m_settings);
        QLocale::setDefault(m_locale);
    }
    HungarianFormatScope(const HungarianFormatScope &) = delete;
    HungarianFormatScope &operator=(const HungarianFormatScope &) = delete;

private:
    QLocale m_locale;
    TFormatSettings m_settings;
};

} // namespace qiro::test
