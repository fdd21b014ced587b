/*
 * Keeps an ini file in memory as a list of sections, each a list of raw lines, and answers typed
 * reads and writes from that list. The constructor parses the file once; later calls search the
 * lines, and changes set m_modified. UpdateFile, also run by the destructor, rebuilds the whole
 * text and saves it only when that flag is set. The typed helpers of the base class rest on
 * ReadString, WriteString and ReadSection. Public calls on the lists and flags lock m_mutex, which
 * must stay recursive because UpdateFile holds it while SaveToFile locks it again.
 */
#include "base/inifile.h"

#include "base/advutils.h"
#include "base/cp1250.h"
#include "base/format.h"
#include "base/langtext.h"

#include <QFile>
#include <QMutexLocker>
#include <QSaveFile>
#include <QVariantList>
#include <limits>

namespace {

const QLatin1String kPseudoSection("NULL");

bool isBlank(QChar c)
{
    return c.unicode() <= u' ';
}

// A header is a line whose first non-blank character is '[' and that holds a ']'
// after it; the name is the text between them, untrimmed. Whatever follows the ']'
// is not kept.
bool parseHeader(const QString &line, QString &name)
{
    qsizetype i = 0;
    while (i < line.size() && isBlank(line.at(i)))
        ++i;
    if (i >= line.size() || line.at(i) != QLatin1Char('['))
        return false;
    const qsizetype close = line.indexOf(QLatin1Char(']'), i + 1);
    if (close < 0)
        return false;
    name = line.mid(i + 1, close - i - 1);
    return true;
}

// The marker counts only in the first column: ";a=1" is a comment, while " ;a=1" is a key line
// whose name is " ;a".
bool isCommentLine(const QString &line)
{
    return line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')) ||
           line.startsWith(QLatin1String("//"));
}

// The name of a key line is the text before the first '=' (blanks included); a line
// without '=' has no name and is never matched.
bool keyName(const QString &line, QString &name)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    name = line.left(eq);
    return true;
}

// Section and key names match without regard to case but with their blanks, so "Lang " and "Lang"
// are two names.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A line break inside a name or value would split the line on the next read and
// could turn the rest into a header or key of its own.
QString oneLine(const QString &text)
{
    QString result = text;
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

// Parses the integer forms of the ini readers: optional sign, then decimal digits,
// or "$"/"0x" followed by hex digits.
bool parseIniInteger(const QString &text, int &value)
{
    QString s = text;
    qsizetype i = 0;
    while (i < s.size() && isBlank(s.at(i)))
        ++i;
    s = s.mid(i);
    if (s.size() > 2 && s.at(0) == QLatin1Char('0') &&
        (s.at(1) == QLatin1Char('x') || s.at(1) == QLatin1Char('X')))
        s = QLatin1Char('$') + s.mid(2);
    bool negative = false;
    if (!s.isEmpty() && (s.at(0) == QLatin1Char('-') || s.at(0) == QLatin1Char('+'))) {
        negative = s.at(0) == QLatin1Char('-');
        s = s.mid(1);
    }
    bool ok = false;
    if (s.startsWith(QLatin1Char('$'))) {
        // A second sign after the "$" is refused here, because toUInt would accept a leading "+".
        const QString digits = s.mid(1);
        if (digits.isEmpty() || digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
            return false;
        const uint u = digits.toUInt(&ok, 16);
        if (!ok)
            return false;
        // Hex covers the full 32 bits and wraps into the signed range: "$FFFFFFFF" gives -1, and
        // "-$10" gives 0 - 16 = -16.
        value = int(negative ? 0u - u : u);
        return true;
    }
    if (s.isEmpty() || s.startsWith(QLatin1Char('+')) || s.startsWith(QLatin1Char('-')))
        return false;
    // Checking each character first keeps out what toLongLong would tolerate, such as trailing
    // blanks: "12 " is no number here and the caller's default is used.
    for (const QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    const qlonglong v = s.toLongLong(&ok, 10);
    if (!ok)
        return false;
    // The sign is applied in 64 bits before the range test, so "-2147483648" is accepted although
    // 2147483648 alone does not fit an int.
    const qlonglong signedValue = negative ? -v : v;
    if (signedValue < std::numeric_limits<int>::min() || signedValue > std::numeric_limits<int>::max())
        return false;
    value = int(signedValue);
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------
// TCustomIniFile

int TCustomIniFile::ReadInteger(const QString &section, const QString &ident, int defaultValue)
{
    // A missing key reads as an empty string, which does not parse, so a missing and a malformed
    // value both end in the default.
    int value = 0;
    return parseIniInteger(ReadString(section, ident, QString()), value) ? value : defaultValue;
}

void TCustomIniFile::WriteInteger(const QString &section, const QString &ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

bool TCustomIniFile::ReadBool(const QString &section, const QString &ident, bool defaultValue)
{
    return ReadInteger(section, ident, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString &section, const QString &ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// A section counts as existing only when it holds at least one key line; a bare header, or one
// followed only by comments, gives false.
bool TCustomIniFile::SectionExists(const QString &section)
{
    QStringList keys;
    ReadSection(section, keys);
    return !keys.isEmpty();
}

bool TCustomIniFile::ValueExists(const QString &section, const QString &ident)
{
    QStringList keys;
    ReadSection(section, keys);
    for (const QString &key : std::as_const(keys)) {
        if (sameName(key, ident))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------
// TZIniFile

TZIniFile::TZIniFile(const QString &fileName) : TCustomIniFile(fileName)
{
    LoadFromFile();
}

TZIniFile::~TZIniFile()
{
    try {
        UpdateFile();
    } catch (const Exception &e) {
        // A destructor must not throw; the old file is still whole.
        qiro::ShowBaseMessage(qiro::MessageBoxKind::Error, e.Message());
    }
}

void TZIniFile::SetEightBitCodePage(bool on)
{
    QMutexLocker lock(&m_mutex);
    m_eightBit = on;
}

bool TZIniFile::Modified() const
{
    QMutexLocker lock(&m_mutex);
    return m_modified;
}

// The search starts at index 1 to pass over the pseudo-section, and the first of several equal
// names wins. The returned pointer goes into m_sections and is valid only until that list changes,
// so callers use it under the lock and do not keep it.
TZIniFile::TSection *TZIniFile::FindSection(const QString &name, bool create)
{
    for (qsizetype i = 1; i < m_sections.size(); ++i) {
        if (sameName(m_sections[i].name, name))
            return &m_sections[i];
    }
    if (!create)
        return nullptr;
    m_sections.append(TSection{name, {}});
    return &m_sections.last();
}

void TZIniFile::LoadFromFile()
{
    QMutexLocker lock(&m_mutex);
    m_sections.clear();
    // Entry 0 must exist even when there is no file, since the loops elsewhere start at index 1
    // and lines in front of the first header are stored in it.
    m_sections.append(TSection{kPseudoSection, {}});

    QFile file(FileName());
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw qiro::EInOutError(
            QStringLiteral("Cannot open file \"%1\". %2").arg(FileName(), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw qiro::EInOutError(
            QStringLiteral("Cannot read file \"%1\". %2").arg(FileName(), file.errorString()));

    QString text = DecodeUtf8OrCp1250(bytes);
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // An LF ends a line; the last line need not have one.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    TSection *current = &m_sections.first();
    for (const QString &line : std::as_const(lines)) {
        QString name;
        if (parseHeader(line, name)) {
            // Appending may move the list's storage, so current is taken anew from the list after
            // each new section.
            m_sections.append(TSection{name, {}});
            current = &m_sections.last();
        } else {
            // Comments and blank lines are kept as they are and only marked as no key, which lets
            // a save write them back in place.
            current->lines.append(TIniLine{line, !isCommentLine(line)});
        }
    }
}

// Builds the whole text before touching the disk. Entry 0 gets no header, so its lines return to
// the top of the file.
void TZIniFile::SaveToFile()
{
    QMutexLocker lock(&m_mutex);
    QString text;
    const QLatin1String crlf("\r\n");
    for (qsizetype i = 0; i < m_sections.size(); ++i) {
        const TSection &section = m_sections.at(i);
        if (i > 0)
            text += QLatin1Char('[') + section.name + QLatin1Char(']') + crlf;
        for (const TIniLine &line : section.lines)
            text += line.text + crlf;
        // Sections are separated by a blank line, added only when the last line is not already
        // blank. The blank line is read back as a line of the section, so repeated saves do not
        // pile up more of them.
        if (section.lines.isEmpty() || !section.lines.last().text.isEmpty())
            text += crlf;
    }

    // Settings are the user's alone; the save keeps the permissions set here.
    qiro::RestrictToOwner(FileName());
    // Written beside the old file and renamed over it: a failure or a crash midway
    // leaves the old file whole.
    QSaveFile file(FileName());
    if (!file.open(QIODevice::WriteOnly)) {
        QString busy = GetLangText(
            1013062, QStringLiteral("A fájl (%s) foglalt, vagy a mappa írásvédett, ezért nem írható"));
        try {
            busy = AdvFormat(busy, QVariantList{FileName()});
        } catch (const Exception &) {
            // A translation with a broken format still tells what happened.
        }
        qiro::ShowBaseMessage(qiro::MessageBoxKind::Plain,
                              busy + QLatin1Char(' ') +
                                  GetLangText(1013273, QStringLiteral("A konfiguráció nem menthető")));
        return;
    }
    const QByteArray bytes = m_eightBit ? UnicodeToCp1250(text) : text.toUtf8();
    // The old file is replaced only by commit. The reason is taken before cancelWriting so that
    // the message carries the error of the failed step.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw qiro::EInOutError(QStringLiteral("Cannot write file \"%1\". %2").arg(FileName(), reason));
    }
}

void TZIniFile::UpdateFile()
{
    QMutexLocker lock(&m_mutex);
    if (!m_modified)
        return;
    SaveToFile();
    // Also when the file could not be created: the same changes are not tried again.
    m_modified = false;
}

QString TZIniFile::ReadString(const QString &section, const QString &ident, const QString &defaultValue)
{
    QMutexLocker lock(&m_mutex);
    const TSection *found = FindSection(section, true);
    for (const TIniLine &line : found->lines) {
        QString name;
        // The value is all that follows the first "=": "Path=a=b" has the name "Path" and gives
        // "a=b". With duplicate keys the first one counts.
        if (line.isKey && keyName(line.text, name) && sameName(name, ident))
            return line.text.mid(name.size() + 1);
    }
    return defaultValue;
}

// Replaces the value of the first matching key and leaves its place and the spelling of its name:
// writing "LANG" with "en" over "Lang=hu" gives "Lang=en". An empty value removes a key line that
// exists.
void TZIniFile::WriteString(const QString &section, const QString &ident, const QString &value)
{
    QMutexLocker lock(&m_mutex);
    const QString key = oneLine(ident);
    const QString text = oneLine(value);
    TSection *found = FindSection(oneLine(section), true);
    m_modified = true;
    for (qsizetype i = 0; i < found->lines.size(); ++i) {
        TIniLine &line = found->lines[i];
        QString name;
        if (line.isKey && keyName(line.text, name) && sameName(name, key)) {
            if (text.isEmpty())
                found->lines.removeAt(i);
            else
                line.text = name + QLatin1Char('=') + text;
            return;
        }
    }
    found->lines.append(TIniLine{key + QLatin1Char('=') + text, true});
}

void TZIniFile::ReadSections(QStringList &strings)
{
    QMutexLocker lock(&m_mutex);
    strings.clear();
    for (qsizetype i = 1; i < m_sections.size(); ++i)
        strings.append(m_sections.at(i).name);
}

void TZIniFile::ReadSection(const QString &section, QStringList &strings)
{
    QMutexLocker lock(&m_mutex);
    strings.clear();
    const TSection *found = FindSection(section, true);
    for (const TIniLine &line : found->lines) {
        QString name;
        if (line.isKey && keyName(line.text, name))
            strings.append(name);
    }
}

// Gives whole "name=value" lines, where ReadSection gives the names alone; comments and lines
// without "=" are left out of both.
void TZIniFile::ReadSectionValues(const QString &section, QStringList &strings)
{
    QMutexLocker lock(&m_mutex);
    strings.clear();
    const TSection *found = FindSection(section, true);
    for (const TIniLine &line : found->lines) {
        QString name;
        if (line.isKey && keyName(line.text, name))
            strings.append(line.text);
    }
}

// Removes the first section of that name with its comments; a later section of the same name stays
// and is found from then on.
void TZIniFile::EraseSection(const QString &section)
{
    QMutexLocker lock(&m_mutex);
    for (qsizetype i = 1; i < m_sections.size(); ++i) {
        if (sameName(m_sections.at(i).name, section)) {
            m_sections.removeAt(i);
            break;
        }
    }
    m_modified = true;
}

void TZIniFile::DeleteKey(const QString &section, const QString &ident)
{
    QMutexLocker lock(&m_mutex);
    TSection *found = FindSection(section, true);
    for (qsizetype i = 0; i < found->lines.size(); ++i) {
        QString name;
        const TIniLine &line = found->lines.at(i);
        if (line.isKey && keyName(line.text, name) && sameName(name, ident)) {
            found->lines.removeAt(i);
            break;
        }
    }
    m_modified = true;
}
