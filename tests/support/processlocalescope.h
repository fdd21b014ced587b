#pragma once
// For a test's lifetime: the process set up as a machine of that locale is ("C.UTF-8",
// "hu_HU.UTF-8", "cs_CZ.UTF-8"): the C library's locale, Qt's default locale and the
// LANG and LC_ALL that a child process (the reference server) starts with. Everything
// comes back at the end. ok() is false when the machine lacks the locale (scripts/deps
// generates the ones the suite uses).

#include <QByteArray>
#include <QLocale>

#include <clocale>
#include <string>

namespace qiro::test {

class ProcessLocaleScope
{
public:
    explicit ProcessLocaleScope(const char *name)
        : m_locale(QLocale()), m_lang(qgetenv("LANG")), m_lcAll(qgetenv("LC_ALL")),
          m_hadLang(qEnvironmentVariableIsSet("LANG")), m_hadLcAll(qEnvironmentVariableIsSet("LC_ALL"))
    {
        if (const char *current = std::setlocale(LC_ALL, nullptr))
            m_c = current;
        m_ok = std::setlocale(LC_ALL, name) != nullptr;
        if (!m_ok)
            return;
        QLocale::setDefault(QLocale(QString::fromLatin1(name).section(u'.', 0, 0)));
        qputenv("LANG", name);
        qputenv("LC_ALL", name);
    }
    ~ProcessLocaleScope()
    {
        std::setlocale(LC_ALL, m_c.c_str());
        QLocale::setDefault(m_locale);
        restore("LANG", m_hadLang, m_lang);
        restore("LC_ALL", m_hadLcAll, m_lcAll);
    }
    ProcessLocaleScope(const ProcessLocaleScope &) = delete;
    ProcessLocaleScope &operator=(const ProcessLocaleScope &) = delete;

    bool ok() const { return m_ok; }

private:
    static void restore(const char *name, bool had, const QByteArray &value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    QLocale m_locale;
    std::string m_c = "C";
    QByteArray m_lang, m_lcAll;
    bool m_hadLang, m_hadLcAll;
    bool m_ok = false;
};

// The locales of the machines the program runs on that the suite checks it under.
inline constexpr const char *kMachineLocales[] = {"C.UTF-8", "hu_HU.UTF-8", "cs_CZ.UTF-8"};

} // namespace qiro::test
