#pragma once
// The posting-row value table: the default values of a new posting row, by the names of
// the turnover columns, that the posting item editor fills from the source document and
// from its dimension inputs and reads back when it sends the row. One table for the
// program run, with the document kind and item it was filled for. Names compare without
// case; a value holds at most 60 characters; an entry may be marked as deliberately empty.
// Main thread only. Qt Core only.

#include <QString>

#include <functional>

struct TPostingValueEntry
{
    QString name;
    QString value;
    bool isNull = false;
};

struct TPostingValueTable
{
    static constexpr int kEntries = 63;
    static constexpr int kValueLength = 60;
    // The kind letter (a blank after clearing) and the item id the table was filled for.
    QString kind = QStringLiteral(" ");
    QString itemId;
    TPostingValueEntry entries[kEntries];
};

// The one table of the program run.
TPostingValueTable &PostingValues();
// The 62 names of the table in their order (entry 63 has none).
const QStringList &PostingValueNames();

// Where an unknown name is reported: the text of 9001308, the operation's tag and the
// name. The posting module shows it in the message dialog; without one it is logged.
using TPostingValueMessage = std::function<void(const QString &)>;
TPostingValueMessage &PostingValueMessageHandler();

void ClearPostingValues();
// A non-empty value is stored (cut to 60 characters) when overwrite is set or the entry is
// still empty, and clears the entry's empty mark; an empty value with overwrite marks the
// entry empty.
void SetPostingValue(const QString &name, const QString &value, bool overwrite);
// The readers answer no value (false, an empty text or 0) for an empty or marked entry;
// the integer reader also for "0" and for a text that is no integer.
QString GetPostingValueStr(const QString &name, bool &hasValue);
QString GetPostingValueDate(const QString &name, bool &hasValue);
int GetPostingValueInt(const QString &name, bool &hasValue);
double GetPostingValueFloat(const QString &name, bool &hasValue);

// The names the posting window's windows know these by.
inline void KMClearPostingValues()
{
    ClearPostingValues();
}
inline void KMSetPostingValue(const QString &name, const QString &value, bool overwrite)
{
    SetPostingValue(name, value, overwrite);
}
inline QString KMGetPostingValueStr(const QString &name, bool &hasValue)
{
    return GetPostingValueStr(name, hasValue);
}
inline QString KMGetPostingValueDate(const QString &name, bool &hasValue)
{
    return GetPostingValueDate(name, hasValue);
}
inline int KMGetPostingValueInt(const QString &name, bool &hasValue)
{
    return GetPostingValueInt(name, hasValue);
}
inline double KMGetPostingValueFloat(const QString &name, bool &hasValue)
{
    return GetPostingValueFloat(name, hasValue);
}
