#pragma once
// A whole number in words, for the total of the trip-log settlement. The words come
// from a table that each language supplies as one text of entries "value=word": exact
// entries name one value, pattern entries ("2x=...") give the prefix of a compound ten
// that the unit word follows. Groups of three digits are joined with a hyphen.

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace qiro::fleet {

struct TNumTextEntry
{
    qint32 Value = 0;
    // 2 exact, 1 pattern, 0 not set.
    quint8 Kind = 0;
    QString Word;
};

// Code 1: no entry for the value; 2: the table is empty; 3: an entry's value is no number.
class ENTTError : public std::runtime_error
{
public:
    explicit ENTTError(quint8 code);
    quint8 Code;
};

// A value the table cannot name at all ("NumberToText").
class EConvertError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TNumTextTable
{
public:
    virtual ~TNumTextTable() = default;
    // Fills Entries; the base only empties them.
    virtual void Load();

    // entry keeps its Kind when the text has no "=" (the loader reuses one record).
    static void ParseEntry(const QString &text, TNumTextEntry &entry);
    // Parses each item of the comma text in turn; at the first bad item the rest stay
    // empty and onError gets the item's index.
    void LoadFromCommaText(const QString &text, const std::function<void(int index)> &onError);

    QString Lookup(qint32 value) const;
    QString GetWord(qint32 value);

    quint8 Kind = 0;
    QList<TNumTextEntry> Entries;
};

// The table class of the program: the next use creates a table of it.
using TNumTextTableFactory = std::function<std::unique_ptr<TNumTextTable>()>;
void SetNumTextTableClass(TNumTextTableFactory factory);
// The shared table, made and loaded on first use.
TNumTextTable &NumTextTable();

class TTripletToText
{
public:
    void SetDigits(quint8 units, quint8 tens, quint8 hundreds);
    QString GetText();

    quint8 Units = 0, Tens = 0, Hundreds = 0;
    int Index = 0;

private:
    QString m_text;
};

class TNumToText
{
public:
    static QString Convert(qint64 value);
};

} // namespace qiro::fleet
