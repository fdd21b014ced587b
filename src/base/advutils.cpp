/*
 * Stateless helpers for text, integer parsing, standard folders, child processes and file
 * listings. The text functions return new strings, and their word functions share one convention:
 * positions count from 1, and 0 means not found. Case-insensitive work goes through one
 * upper-casing helper that keeps the length, so an index found in the converted text can be used
 * in the original. The folder getters all go through one lookup that gives an empty string on
 * failure, which they turn into an exception. Directory sizes and file lists use the same search
 * and the same rule for entering subfolders.
 */
#include "base/advutils.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/loggedexception.h"
#include "base/sessionlocale.h"

#include <QCollator>
#include <QDir>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// The environment of this process; StartProcess hands it to the child, which therefore inherits
// every variable.
extern char **environ;

namespace {

const QLatin1StringView kSource("AdvUtils");
// Stands in for the character before the start or after the end of a text. As a control character
// it counts as a delimiter, so a match at either edge can be a whole word.
const QChar kMissingNeighbour = QLatin1Char('\r');

// Upper case one character at a time, so that positions in the upper-cased text
// are the positions in the original ("ß" stays one character).
QString upperSameLength(const QString &text)
{
    QString r = text;
    for (qsizetype i = 0; i < r.size(); ++i) {
        // Half of a surrogate pair has no upper case of its own, so such characters stay in lower
        // case and compare case-sensitively.
        if (!r.at(i).isSurrogate())
            r[i] = r.at(i).toUpper();
    }
    return r;
}

// Control characters, blank and punctuation are delimiters; letters, digits and
// "[\]^_`" are word characters. Beyond ASCII every letter or digit is a word
// character (the letters of Central European alphabets among them).
bool isWholeWordDelimiter(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return u <= 47 || (u >= 58 && u <= 64) || u >= 123;
    // One half of a pair cannot be classified alone, so it counts as a word character: a match
    // right beside an emoji is not a whole word.
    if (c.isSurrogate())
        return false;
    return !c.isLetterOrNumber();
}

const QString &nameDelimiters()
{
    static const QString set = QStringLiteral(" *+,./:;=\\");
    return set;
}


// The size check keeps the root folder: "/tmp//" becomes "/tmp", but "/" stays "/".
QString withoutTrailingDelimiter(QString path)
{
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

QString osErrorText(int code)
{
    char buf[256];
    // This strerror_r returns a pointer to the text, which need not be buf, so the return value is
    // used and not the buffer.
    return QString::fromLocal8Bit(strerror_r(code, buf, sizeof buf));
}

QStringList nameFilters(const QString &mask)
{
    // "*.*" means every entry, with or without an extension.
    if (mask.isEmpty() || mask == QLatin1String("*.*"))
        return {QStringLiteral("*")};
    return {mask};
}

QFileInfoList searchEntries(const QString &folder, const QString &mask)
{
    QDir dir(folder);
    // The mask applies to folder names as well as file names, so a recursive walk with "*.txt"
    // only goes into folders whose own names match. Entries come in no defined order.
    return dir.entryInfoList(nameFilters(mask), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDir::Unsorted);
}

bool entersFolder(const QFileInfo &info)
{
    // Symbolic links to folders are not followed: they could lead round in a loop.
    return info.isDir() && !info.isSymLink() && !info.fileName().startsWith(QLatin1Char('.'));
}

} // namespace

// Matches are located in search, while the pieces of the result are cut from the untouched text.
// With whole word and replace all, "cat" to "dog" turns "cat concat cat" into "dog concat dog":
// the match at index 7 has "n" before it, so it is copied as it stands.
QString StringReplaceEx(const QString &text, const QString &oldPattern, const QString &newPattern, int flags)
{
    if (text.isEmpty())
        return QString();
    if (oldPattern.isEmpty())
        return text;
    const bool ignoreCase = flags & qiro::ReplaceIgnoreCase;
    // Pattern and text must be converted in the same way, and search must stay as long as text, or
    // the offsets below would cut in the wrong places.
    const QString search = ignoreCase ? upperSameLength(text) : text;
    const QString pattern = ignoreCase ? upperSameLength(oldPattern) : oldPattern;
    QString result;
    qsizetype offset = 0;
    while (offset < text.size()) {
        const qsizetype p = search.indexOf(pattern, offset);
        if (p < 0) {
            result += QStringView(text).mid(offset);
            break;
        }
        const qsizetype matchEnd = p + pattern.size();
        bool replace = true;
        if (flags & qiro::ReplaceWholeWord) {
            // Neighbours are looked at in the whole text, so a match that follows an
            // earlier one directly is not taken for a word start.
            const QChar before = p > 0 ? text.at(p - 1) : kMissingNeighbour;
            const QChar after = matchEnd < text.size() ? text.at(matchEnd) : kMissingNeighbour;
            replace = isWholeWordDelimiter(before) && isWholeWordDelimiter(after);
        }
        if (replace) {
            result += QStringView(text).mid(offset, p - offset);
            result += newPattern;
        } else {
            result += QStringView(text).mid(offset, matchEnd - offset);
        }
        // The search goes on behind the match and never looks at inserted text, so a newPattern
        // that contains oldPattern cannot make the loop endless.
        offset = matchEnd;
        // Without ReplaceAll only the first match is considered, whether it was replaced or not;
        // the rest is copied unchanged.
        if (!(flags & qiro::ReplaceAll)) {
            result += QStringView(text).mid(offset);
            break;
        }
    }
    return result;
}

QString StringReplaceFlags(const QString &text, const QString &oldPattern, const QString &newPattern, quint8 flags)
{
    return StringReplaceEx(text, oldPattern, newPattern, flags);
}

QString StripAmpersands(const QString &text)
{
    return StringReplaceFlags(text, QStringLiteral("&"), QString(), qiro::ReplaceAll | qiro::ReplaceIgnoreCase);
}

QString StringReplaceAll(const QString &text, const QString &oldPattern, const QString &newPattern)
{
    // QString::replace with an empty pattern would insert newPattern around every character.
    if (oldPattern.isEmpty())
        return text;
    QString r = text;
    r.replace(oldPattern, newPattern, Qt::CaseSensitive);
    return r;
}

QString RemoveChar(const QString &text, QChar c)
{
    QString r = text;
    r.remove(c);
    return r;
}

QString RemoveSpaces(const QString &text)
{
    return RemoveChar(text, QLatin1Char(' '));
}

QString TrimLeftBlanks(const QString &text)
{
    qsizetype b = 0;
    while (b < text.size() && text.at(b) == QLatin1Char(' '))
        ++b;
    return text.mid(b);
}

QString TrimRightBlanks(const QString &text)
{
    qsizetype e = text.size();
    while (e > 0 && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.left(e);
}

QString TrimBlanks(const QString &text)
{
    return TrimLeftBlanks(TrimRightBlanks(text));
}

// Strips everything up to code 32 from both ends, so tabs and line breaks go too, unlike
// TrimBlanks, which removes only spaces. A non-breaking space stays.
QString TrimControl(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b).unicode() <= ' ')
        ++b;
    while (e > b && text.at(e - 1).unicode() <= ' ')
        --e;
    return text.mid(b, e - b);
}

QString CharString(QChar c, int count)
{
    return count > 0 ? QString(count, c) : QString();
}

// Text that is already long enough is returned whole, never cut: "42" padded with "0" to 5 gives
// "00042", to 1 it stays "42".
QString PadLeftChar(QChar c, const QString &text, int length)
{
    return text.size() >= length ? text : QString(length - text.size(), c) + text;
}

QString PadRightChar(QChar c, const QString &text, int length)
{
    return text.size() >= length ? text : text + QString(length - text.size(), c);
}

QString CopyUntilChar(const QString &text, QChar c)
{
    const qsizetype p = text.indexOf(c);
    return p < 0 ? text : text.left(p);
}

// Lowers the whole text first, so capitals inside a word are lost: with a blank as delimiter
// "mcDONALD smith" becomes "Mcdonald Smith".
QString ProperCase(const QString &text, const QString &delimiters)
{
    QString r = text.toLower();
    bool wordStart = true;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const bool delimiter = delimiters.contains(r.at(i));
        if (wordStart && !delimiter && !r.at(i).isSurrogate())
            r[i] = r.at(i).toUpper();
        wordStart = delimiter;
    }
    return r;
}

int WordCount(const QString &text, const QString &delimiters)
{
    int count = 0;
    bool inWord = false;
    for (QChar c : text) {
        const bool delimiter = delimiters.contains(c);
        // A word is counted at its first character, so runs of delimiters and delimiters at the
        // ends add nothing: ",a,,b," has two words with a comma as delimiter.
        if (!delimiter && !inWord)
            ++count;
        inWord = !delimiter;
    }
    return count;
}

// Gives the 1-based position of the nth word, or 0 when there are fewer words or n is below 1. For
// n = 2 in "ab, cd" with comma and blank as delimiters, the first word ends at index 2, the
// delimiters are skipped to index 4 and the result is 5.
int WordPosition(int n, const QString &text, const QString &delimiters)
{
    if (n < 1)
        return 0;
    int count = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && delimiters.contains(text.at(i)))
            ++i;
        if (i >= text.size())
            break;
        if (++count == n)
            return int(i + 1);
        while (i < text.size() && !delimiters.contains(text.at(i)))
            ++i;
    }
    return 0;
}

QString ExtractNthWord(int n, const QString &text, const QString &delimiters)
{
    // Kept in a variable because ExtractWordAt takes the position by reference and moves it on.
    int position = WordPosition(n, text, delimiters);
    if (position == 0)
        return QString();
    return ExtractWordAt(text, position, delimiters);
}

// Reads from position up to the next delimiter and moves position past that one delimiter, so
// repeated calls walk through the fields. In "ab,cd" position 1 gives "ab" and becomes 4, then
// "cd" and becomes 6. Only one delimiter is skipped, so two in a row give an empty word between
// them, unlike WordPosition, which skips the whole run.
QString ExtractWordAt(const QString &text, int &position, const QString &delimiters)
{
    const qsizetype start = qMax(position, 1) - 1;
    qsizetype i = start;
    while (i < text.size() && !delimiters.contains(text.at(i)))
        ++i;
    const QString word = text.mid(start, qMax<qsizetype>(i - start, 0));
    if (i < text.size())
        ++i;
    // A start beyond the end of the text leaves position where it was and gives an empty word; it
    // never moves backwards.
    position = int(qMax(i, start) + 1);
    return word;
}

QString FirstWord(const QString &text)
{
    return TrimControl(ExtractNthWord(1, text, nameDelimiters()));
}

// A text of a single word has no last word: "Anna" gives an empty string here, while FirstWord
// returns it.
QString LastWord(const QString &text)
{
    const int count = WordCount(text, nameDelimiters());
    return count >= 2 ? TrimControl(ExtractNthWord(count, text, nameDelimiters())) : QString();
}

bool StartsWithText(const QString &text, const QString &part, bool ignoreCase)
{
    // An empty part matches nothing here, whereas QString::startsWith would accept it.
    if (part.isEmpty())
        return false;
    return ignoreCase ? upperSameLength(text).startsWith(upperSameLength(part)) : text.startsWith(part);
}

bool EndsWithText(const QString &text, const QString &part, bool ignoreCase)
{
    if (part.isEmpty())
        return false;
    return ignoreCase ? upperSameLength(text).endsWith(upperSameLength(part)) : text.endsWith(part);
}

bool SameTextLocale(const QString &a, const QString &b, bool ignoreCase)
{
    // By the session language's rules, not the machine's.
    const QCollator &collator = qiro::SessionCollator();
    if (ignoreCase)
        return collator.compare(upperSameLength(a), upperSameLength(b)) == 0;
    return collator.compare(a, b) == 0;
}

QString DefaultIfBlank(const QString &text, const QString &defaultText)
{
    // One character above code 32 is enough to keep the text, which is then returned untrimmed.
    for (QChar c : text) {
        if (c.unicode() > ' ')
            return text;
    }
    return defaultText;
}

bool AllCharsInSet(const QString &text, const QString &set)
{
    // An empty text passes, since no character fails the test.
    return std::all_of(text.begin(), text.end(), [&set](QChar c) { return set.contains(c); });
}

// Accepts leading blanks, one sign, and then decimal digits or hexadecimal ones after "$" or "0x".
// ok is set only at the very end, so every early return reports failure; a trailing blank or a
// prefix without digits fails.
qint32 qiro::detail::parseInteger(const QString &text, bool &ok)
{
    ok = false;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        negative = text.at(i++) == QLatin1Char('-');
    int base = 10;
    if (i < n && text.at(i) == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0') && text.at(i + 1).toLower() == QLatin1Char('x')) {
        base = 16;
        i += 2;
    }
    if (i >= n)
        return 0;
    quint64 value = 0;
    for (; i < n; ++i) {
        const int digit = QStringLiteral("0123456789abcdef").indexOf(text.at(i).toLower());
        if (digit < 0 || digit >= base)
            return 0;
        // Checking the limit after each digit keeps value far from 64-bit overflow, however long
        // the text is.
        value = value * base + quint64(digit);
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    qint64 result;
    if (base == 16) {
        // Hexadecimal texts give the 32-bit pattern, so $FFFFFFFF is -1.
        result = qint32(quint32(value));
        // The sign applies to the 32-bit pattern already read as signed: "-$10" gives -16 and
        // "-$FFFFFFFF" gives 1.
        if (negative)
            result = -result;
    } else {
        result = negative ? -qint64(value) : qint64(value);
        if (result < std::numeric_limits<qint32>::min() || result > std::numeric_limits<qint32>::max())
            return 0;
    }
    ok = true;
    return qint32(result);
}

bool IsIntegerStr(const QString &text)
{
    bool ok = false;
    qiro::detail::parseInteger(text, ok);
    return ok;
}

bool IsDateStr(const QString &text)
{
    return qiro::ScanDateText(text, TFormatSettings::Current()).isValid();
}

double FloatIfNonZero(double value, double defaultValue)
{
    // Negative zero equals 0 and gives the default too; NaN does not and is returned as it is.
    return value == 0 ? defaultValue : value;
}

EOSError::EOSError(int errorCode)
    : Exception(errorCode == 0 ? QStringLiteral("A call to an OS function failed")
                               : QStringLiteral("System Error.  Code: %1.\r\n%2").arg(errorCode).arg(osErrorText(errorCode))),
      m_errorCode(errorCode)
{
}

// Folders without a case below, CommonDesktop among them, give an empty string, as does a location
// the platform cannot determine. The folder returned need not exist yet.
QString GetSpecialFolder(qiro::SpecialFolder folder)
{
    QStandardPaths::StandardLocation location;
    switch (folder) {
    case qiro::SpecialFolder::Desktop:
        location = QStandardPaths::DesktopLocation;
        break;
    case qiro::SpecialFolder::Documents:
        location = QStandardPaths::DocumentsLocation;
        break;
    case qiro::SpecialFolder::AppData:
        location = QStandardPaths::GenericConfigLocation;
        break;
    case qiro::SpecialFolder::LocalAppData:
        location = QStandardPaths::GenericDataLocation;
        break;
    case qiro::SpecialFolder::Temp:
        location = QStandardPaths::TempLocation;
        break;
    default:
        return QString();
    }
    return withoutTrailingDelimiter(QStandardPaths::writableLocation(location));
}

QString GetAppDataDir()
{
    // A set APPDATA variable takes precedence over the platform's configuration folder.
    QString dir = qEnvironmentVariable("APPDATA");
    if (dir.isEmpty())
        dir = GetSpecialFolder(qiro::SpecialFolder::AppData);
    if (dir.isEmpty())
        throw ELoggedError(kSource, QStringLiteral("Unable to get user's application data directory, no "
                                                   "environment variable: 'APPDATA' defined."));
    return withoutTrailingDelimiter(dir);
}

QString GetUserDesktopDir()
{
    const QString dir = GetSpecialFolder(qiro::SpecialFolder::Desktop);
    if (dir.isEmpty())
        throw ELoggedError(kSource,
                           QStringLiteral("Unable to get current user's desktop directory: 'CSIDL_DESKTOPDIRECTORY'."));
    return dir;
}

QString GetCommonDesktopDir()
{
    const QString dir = GetSpecialFolder(qiro::SpecialFolder::CommonDesktop);
    if (dir.isEmpty())
        throw ELoggedError(
            kSource, QStringLiteral("Unable to get all user's desktop directory: 'CSIDL_COMMON_DESKTOPDIRECTORY'."));
    return dir;
}

// Creates missing parents first, from the top down, each accessible to the owner only. Folders
// that exist already are accepted with their permissions unchanged.
bool qiro::ForcePrivateDirectories(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (QFileInfo(path).isDir())
        return true;
    const QString parent = QFileInfo(path).absolutePath();
    if (parent != path && !ForcePrivateDirectories(parent))
        return false;
    const QFileDevice::Permissions owner =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Another thread or process may have made it meanwhile.
    return QDir().mkdir(path, owner) || QFileInfo(path).isDir();
}

QString qiro::PrivateTempFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/qiro-%1").arg(::getuid());
    if (!ForcePrivateDirectories(folder))
        return QString();
    // ForcePrivateDirectories accepts a folder that is already there, whoever made it, and isDir
    // follows links. So the result is used only if it is a real folder, belongs to this user and
    // grants group and others neither reading nor writing. Otherwise callers get an empty string.
    const QFileInfo info(folder);
    if (info.isSymLink() || !info.isDir() || info.ownerId() != ::getuid() ||
        (info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                               QFileDevice::WriteOther)))
        return QString();
    return folder + u'/';
}

// A missing file is created empty with the narrow permissions; an existing one keeps its contents,
// as only its permissions change. Failures are not reported.
void qiro::RestrictToOwner(const QString &fileName)
{
    const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    if (!QFile::exists(fileName)) {
        QFile file(fileName);
        if (file.open(QIODevice::WriteOnly))
            file.setPermissions(owner);
        return;
    }
    QFile::setPermissions(fileName, owner);
}

QString GetUserDocumentsDir()
{
    const QString dir = GetSpecialFolder(qiro::SpecialFolder::Documents);
    if (dir.isEmpty())
        throw ELoggedError(kSource,
                           QStringLiteral("Unable to get current user's documents directory: 'CSIDL_PERSONAL'."));
    return dir;
}

// Starts the program and watches it for half a second. EOSError is thrown if it cannot be spawned
// or if it ends within that time, whatever its exit code; a program still running then counts as
// started.
void StartProcess(const QString &commandLine)
{
    const QStringList parts = QProcess::splitCommand(commandLine);
    if (parts.isEmpty())
        throw EOSError(ENOENT);
    // argv holds pointers into these byte arrays, so the list must be complete before the pointers
    // are taken and must outlive the spawn call.
    QList<QByteArray> encoded;
    for (const QString &part : parts)
        encoded.append(QFile::encodeName(part));
    std::vector<char *> argv;
    for (QByteArray &a : encoded)
        argv.push_back(a.data());
    // The argument array has to end with a null pointer.
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawnError = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (spawnError != 0)
        throw EOSError(spawnError);

    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(500);
    for (;;) {
        int status = 0;
        // WNOHANG returns 0 at once while the child runs, which keeps the deadline in force.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            // A child ended by a signal gets 128 plus the signal number, as in shells: signal 9
            // gives 137.
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            throw EOSError(code);
        }
        if (done < 0 && errno != EINTR)
            return; // reaped elsewhere: it did start
        if (steady_clock::now() >= deadline)
            break;
        std::this_thread::sleep_for(milliseconds(10));
    }
    // Still running: it counts as started. Reap it when it ends so that it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

qint64 DirectorySize(const QString &folder, bool recursive, const QString &mask)
{
    qint64 total = 0;
    for (const QFileInfo &info : searchEntries(withoutTrailingDelimiter(folder), mask)) {
        if (!info.isDir())
            total += info.size();
        // Folders add no size of their own, only that of the files found inside them.
        if (recursive && entersFolder(info))
            total += DirectorySize(info.filePath(), true, mask);
    }
    return total;
}

TAdvFileList::TAdvFileList(const QString &folder, bool recursive, const QString &mask)
{
    Fill(folder, mask, recursive);
}

void TAdvFileList::Fill(const QString &folder, const QString &mask, bool recursive)
{
    m_items.clear();
    // A lambda cannot refer to itself by name, so it receives itself as the first argument to
    // recurse. Each folder is appended before its contents.
    const auto fill = [&](const auto &self, const QString &dir) -> void {
        const QString base = withoutTrailingDelimiter(dir);
        // Only the root still ends with a slash here; the test keeps it from becoming "//".
        const QString withSlash = base.endsWith(QLatin1Char('/')) ? base : base + QLatin1Char('/');
        for (const QFileInfo &info : searchEntries(base, mask)) {
            TAdvFileListElement e;
            e.Time = info.lastModified();
            e.Size = info.isDir() ? 0 : info.size();
            // Bits: 16 for a folder, 2 for hidden, 1 for not writable. A hidden folder without
            // write access gets 19.
            e.Attributes = (info.isDir() ? 16 : 0) | (info.isHidden() ? 2 : 0) | (info.isWritable() ? 0 : 1);
            e.Name = info.fileName();
            e.Folder = withSlash;
            m_items.append(e);
            if (recursive && entersFolder(info))
                self(self, info.filePath());
        }
    };
    fill(fill, folder);
}

bool TAdvFileList::GetItem(int index, TAdvFileListElement &element) const
{
    // An index out of range leaves element untouched.
    if (index < 0 || index >= m_items.size())
        return false;
    element = m_items.at(index);
    return true;
}

// 0 sorts by name, 1 by time with the newest first, 2 by extension; other kinds keep the order.
// The sorts are stable, so Sort(0) followed by Sort(2) gives names in order within each extension.
void TAdvFileList::Sort(int kind)
{
    const QCollator &collator = qiro::SessionCollator();
    switch (kind) {
    case 0:
        std::stable_sort(m_items.begin(), m_items.end(),
                         [&](const auto &a, const auto &b) { return collator.compare(a.Name, b.Name) < 0; });
        break;
    case 1:
        std::stable_sort(m_items.begin(), m_items.end(), [](const auto &a, const auto &b) { return a.Time > b.Time; });
        break;
    case 2:
        std::stable_sort(m_items.begin(), m_items.end(), [&](const auto &a, const auto &b) {
            // suffix is the part after the last dot, so "a.tar.gz" sorts under "gz" and names
            // without a dot share the empty extension.
            return collator.compare(QFileInfo(a.Name).suffix(), QFileInfo(b.Name).suffix()) < 0;
        });
        break;
    default:
        break;
    }
}
