#pragma once
// Ini files held in memory as sections of lines, so that comments, blank lines and
// the order of keys survive a save. Reads and writes work on memory; the file is
// written by UpdateFile and when the object is destroyed, only when something
// changed. Files are read as UTF-8, else Windows-1250, and written as UTF-8 with
// CR LF line ends, replacing the old file in one step.

#include "base/exception.h"

#include <QList>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

namespace qiro {
// Reading or writing the file failed after it was opened.
QIRO_DECLARE_EXCEPTION(EInOutError, Exception)
} // namespace qiro

// The ini-file interface: the typed readers and writers go through ReadString and
// WriteString.
class TCustomIniFile
{
public:
    explicit TCustomIniFile(const QString &fileName) : m_fileName(fileName) {}
    TCustomIniFile(const TCustomIniFile &) = delete;
    TCustomIniFile &operator=(const TCustomIniFile &) = delete;
    virtual ~TCustomIniFile() = default;

    const QString &FileName() const { return m_fileName; }

    virtual QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) = 0;
    virtual void WriteString(const QString &section, const QString &ident, const QString &value) = 0;
    virtual void ReadSections(QStringList &strings) = 0;
    virtual void ReadSection(const QString &section, QStringList &strings) = 0;
    virtual void ReadSectionValues(const QString &section, QStringList &strings) = 0;
    virtual void EraseSection(const QString &section) = 0;
    virtual void DeleteKey(const QString &section, const QString &ident) = 0;
    virtual void UpdateFile() = 0;

    // A decimal number, or "0x"/"$" followed by hex digits; anything else gives the default.
    int ReadInteger(const QString &section, const QString &ident, int defaultValue);
    void WriteInteger(const QString &section, const QString &ident, int value);
    // A number other than 0 is true; a value that is no number gives the default.
    bool ReadBool(const QString &section, const QString &ident, bool defaultValue);
    // Written as "1" or "0".
    void WriteBool(const QString &section, const QString &ident, bool value);
    bool SectionExists(const QString &section);
    bool ValueExists(const QString &section, const QString &ident);

private:
    QString m_fileName;
};

class TZIniFile : public TCustomIniFile
{
public:
    // Reads the file when it exists; a missing file is no error.
    explicit TZIniFile(const QString &fileName);
    // Writes pending changes; an error while writing is reported, not raised.
    ~TZIniFile() override;

    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) override;
    void WriteString(const QString &section, const QString &ident, const QString &value) override;
    void ReadSections(QStringList &strings) override;
    void ReadSection(const QString &section, QStringList &strings) override;
    void ReadSectionValues(const QString &section, QStringList &strings) override;
    void EraseSection(const QString &section) override;
    void DeleteKey(const QString &section, const QString &ident) override;
    // Writes the file when something changed since the last write.
    void UpdateFile() override;

    bool Modified() const;
    // Writes the file in the 8-bit code page (Windows-1250) instead of UTF-8: for a file
    // another program reads in that code page.
    void SetEightBitCodePage(bool on);

protected:
    struct TIniLine
    {
        QString text;
        bool isKey = false;
    };
    struct TSection
    {
        QString name;
        QList<TIniLine> lines;
    };

    void LoadFromFile();
    void SaveToFile();
    // The first real section of that name (case ignored), appended when missing and
    // create is set; nullptr otherwise.
    TSection *FindSection(const QString &name, bool create);

private:
    mutable QRecursiveMutex m_mutex;
    // The first entry is the pseudo-section "NULL" with the lines in front of the
    // first header; it is never found by name and never listed.
    QList<TSection> m_sections;
    bool m_modified = false;
    bool m_eightBit = false;
};
