#pragma once
// Small text, folder, process and file-list routines shared by the whole program.
// They keep no state and run on any thread.
//
// A delimiter set is given as a text: each of its characters is a member.
// Ignoring case compares both texts upper-cased character by character.

#include "base/exception.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace qiro {
// Flags of StringReplaceEx.
inline constexpr int ReplaceAll = 1;
inline constexpr int ReplaceIgnoreCase = 2;
inline constexpr int ReplaceWholeWord = 4;
} // namespace qiro

QString StringReplaceEx(const QString &text, const QString &oldPattern, const QString &newPattern, int flags);
QString StringReplaceFlags(const QString &text, const QString &oldPattern, const QString &newPattern, quint8 flags);
// Every "&" removed (captions with accelerator characters).
QString StripAmpersands(const QString &text);
// Every occurrence, left to right, case-sensitive; an empty old pattern changes nothing.
QString StringReplaceAll(const QString &text, const QString &oldPattern, const QString &newPattern);
QString RemoveChar(const QString &text, QChar c);
QString RemoveSpaces(const QString &text);
// Blanks (character 32) only.
QString TrimLeftBlanks(const QString &text);
QString TrimRightBlanks(const QString &text);
QString TrimBlanks(const QString &text);
// The platform's Trim: every character up to the blank removed at both ends.
QString TrimControl(const QString &text);
QString CharString(QChar c, int count);
QString PadLeftChar(QChar c, const QString &text, int length);
QString PadRightChar(QChar c, const QString &text, int length);
QString CopyUntilChar(const QString &text, QChar c);
QString ProperCase(const QString &text, const QString &delimiters);
int WordCount(const QString &text, const QString &delimiters);
// 1-based; 0 when the text has fewer words.
int WordPosition(int n, const QString &text, const QString &delimiters);
QString ExtractNthWord(int n, const QString &text, const QString &delimiters);
// position is 1-based; it moves past the delimiter that ends the word, or just after the end.
QString ExtractWordAt(const QString &text, int &position, const QString &delimiters);
// By the name delimiters (blank * + , . / : ; = \), trimmed.
QString FirstWord(const QString &text);
// Empty unless the text has two words or more.
QString LastWord(const QString &text);
bool StartsWithText(const QString &text, const QString &part, bool ignoreCase);
bool EndsWithText(const QString &text, const QString &part, bool ignoreCase);
bool SameTextLocale(const QString &a, const QString &b, bool ignoreCase);
// The text when it holds anything besides blanks and control characters, else the default.
QString DefaultIfBlank(const QString &text, const QString &defaultText);
bool AllCharsInSet(const QString &text, const QString &set);
// Whether the program's integer conversion accepts the text (32-bit decimal, or
// hexadecimal after "$" or "0x"; leading blanks and a sign allowed).
bool IsIntegerStr(const QString &text);
// Whether the text is a date in the process-wide short date format.
bool IsDateStr(const QString &text);
double FloatIfNonZero(double value, double defaultValue);

// An operating-system error: its code and the system's text for it.
class EOSError : public Exception
{
public:
    explicit EOSError(int errorCode);
    EOSError(int errorCode, const QString &message) : Exception(message), m_errorCode(errorCode) {}
    int ErrorCode() const { return m_errorCode; }
    const char *ClassName() const override { return "EOSError"; }

private:
    int m_errorCode = 0;
};

namespace qiro {
enum class SpecialFolder { Desktop, CommonDesktop, Documents, AppData, LocalAppData, Temp };

namespace detail {
// The program's integer conversion; ok is false when the text is no integer.
qint32 parseInteger(const QString &text, bool &ok);
} // namespace detail
} // namespace qiro

// The folder's path without a trailing delimiter; empty when the system has none.
// The all-users desktop has no counterpart on Linux and is always empty.
QString GetSpecialFolder(qiro::SpecialFolder folder);
// The environment variable "APPDATA" when set, else the user's configuration folder.
QString GetAppDataDir();
QString GetUserDesktopDir();
QString GetCommonDesktopDir();
QString GetUserDocumentsDir();

namespace qiro {
// The program's own files (settings, logs, reports) are for their user alone.
// Creates the folder and its missing parents with access for the owner only (0700);
// folders that exist are left as they are. False when it cannot be created.
bool ForcePrivateDirectories(const QString &folder);
// Makes the file readable and writable by its owner only (0600), creating it empty
// when it is missing (a save that replaces a file keeps the file's permissions).
void RestrictToOwner(const QString &fileName);
// The user's own temporary folder ("qiro-<uid>" in the system's temporary folder, 0700,
// owned by the user and closed to others) with a trailing "/"; empty when it cannot be
// made so.
QString PrivateTempFolder();
} // namespace qiro

// Starts the command line (program and arguments, quoted as a shell would) with the
// caller's environment and folder. A program that ends within 500 ms counts as
// failed: EOSError with its exit code (or the reason it could not start).
void StartProcess(const QString &commandLine);

// The bytes of the entries matching the mask; hidden files included. Recursive:
// matching sub-folders whose names do not start with "." are added in.
qint64 DirectorySize(const QString &folder, bool recursive, const QString &mask);

struct TAdvFileListElement
{
    QDateTime Time;
    qint64 Size = 0;
    int Attributes = 0; // faReadOnly 1, faHidden 2, faDirectory 16
    QString Name;
    QString Folder; // ends with "/"
};

class TAdvFileList
{
public:
    TAdvFileList() = default;
    TAdvFileList(const QString &folder, bool recursive, const QString &mask);

    void Fill(const QString &folder, const QString &mask, bool recursive);
    int Count() const { return int(m_items.size()); }
    // false for an index outside the list
    bool GetItem(int index, TAdvFileListElement &element) const;
    // 0 by name, 1 by time newest first, 2 by extension; names compared by the
    // user's locale, case-sensitive. Any other kind leaves the order.
    void Sort(int kind);

private:
    QList<TAdvFileListElement> m_items;
};
