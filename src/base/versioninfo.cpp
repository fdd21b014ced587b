/*
 * Answers version queries about one file, with data when that file is the running program.
 * SetFileName calls load, which compares the paths and copies the application's version and names;
 * the getters read those copies and give empty or zero values while m_valid is false. The
 * application's version and names must therefore be set before SetFileName is called.
 */
#include "base/versioninfo.h"

#include "base/componentname.h"
#include "base/format.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// The four numbers of a dotted version text packed as two 32-bit halves; parts
// that are missing or not numbers count as 0.
void packVersion(const QString &text, quint32 &ms, quint32 &ls)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    quint32 n[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        n[i] = parts.at(i).toUInt() & 0xFFFF;
    ms = (n[0] << 16) | n[1];
    ls = (n[2] << 16) | n[3];
}

} // namespace

QString VersionToText(quint32 mostSignificant, quint32 leastSignificant)
{
    const QString dot = QStringLiteral(".");
    return AdvFormat(QStringLiteral("%d%s%d%s%d%s%d"),
                     {int(mostSignificant >> 16), dot, int(mostSignificant & 0xFFFF), dot,
                      int(leastSignificant >> 16), dot, int(leastSignificant & 0xFFFF)});
}

TZVersionInfo::TZVersionInfo(QObject *owner) : QObject(owner) {}

void TZVersionInfo::SetName(const QString &name, bool loadingFromResource)
{
    setObjectName(MakeComponentName(this, name, loadingFromResource));
}

void TZVersionInfo::SetFileName(const QString &fileName)
{
    // Naming the same file again does not reload it.
    if (fileName == m_fileName || !QFileInfo::exists(fileName))
        return;
    m_fileName = fileName;
    load();
}

void TZVersionInfo::load()
{
    m_valid = false;
    m_version.clear();
    m_productName.clear();
    m_companyName.clear();
    if (!QCoreApplication::instance())
        return;
    const QString own = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    // Canonical paths resolve links and relative parts, so the program is recognised by whatever
    // path leads to it. The path of a file that does not exist is empty, and the test of own keeps
    // two empty paths from matching.
    if (own.isEmpty() || QFileInfo(m_fileName).canonicalFilePath() != own)
        return;
    m_version = QCoreApplication::applicationVersion();
    m_valid = !m_version.isEmpty();
    if (m_valid) {
        m_productName = QCoreApplication::applicationName();
        m_companyName = QCoreApplication::organizationName();
    }
}

QString TZVersionInfo::GetStringValue(const QString &name) const
{
    if (!m_valid)
        return QString();
    if (name == QLatin1String("FileVersion") || name == QLatin1String("ProductVersion"))
        return m_version;
    if (name == QLatin1String("ProductName"))
        return m_productName;
    if (name == QLatin1String("CompanyName"))
        return m_companyName;
    return QString();
}

QString TZVersionInfo::TranslationHex() const
{
    // Language neutral, Unicode.
    return m_valid ? QStringLiteral("000004B0") : QString();
}

TZVersionInfo::FixedInfo TZVersionInfo::GetFixedInfo() const
{
    FixedInfo info;
    if (m_valid) {
        packVersion(m_version, info.FileVersionMS, info.FileVersionLS);
        // The product version has no source of its own and repeats the file version.
        info.ProductVersionMS = info.FileVersionMS;
        info.ProductVersionLS = info.FileVersionLS;
    }
    return info;
}

QString TZVersionInfo::FileVersionText() const
{
    const QString text = GetStringValue(QStringLiteral("FileVersion"));
    if (!text.isEmpty() || !m_valid)
        return text;
    const FixedInfo info = GetFixedInfo();
    return VersionToText(info.FileVersionMS, info.FileVersionLS);
}
