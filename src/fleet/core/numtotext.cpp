/*
 * Turns a whole number into words by cutting it into groups of three digits, from the lowest up,
 * and naming each through one shared word table. TNumToText::Convert feeds the groups to a
 * TTripletToText, which asks the table's GetWord for hundreds, tens, units and the group's name.
 * GetWord leaves in the table's Kind how it found the word, and the triplet reads that to decide
 * whether the unit is still to be added.
 */
#include "fleet/core/numtotext.h"

#include "fleet/core/commatext.h"

namespace qiro::fleet {

namespace {

TNumTextTableFactory &Factory()
{
    static TNumTextTableFactory factory = [] { return std::make_unique<TNumTextTable>(); };
    return factory;
}

std::unique_ptr<TNumTextTable> &Shared()
{
    static std::unique_ptr<TNumTextTable> table;
    return table;
}

} // namespace

ENTTError::ENTTError(quint8 code)
    : std::runtime_error(QStringLiteral("NumberToText error: %1").arg(code).toStdString()), Code(code)
{}

void TNumTextTable::Load()
{
    Entries.clear();
}

void TNumTextTable::ParseEntry(const QString &text, TNumTextEntry &entry)
{
    entry.Value = 0;
    entry.Word = QStringLiteral("zero");
    QString s = text;
    s.remove(u' ');
    s = s.toLower();
    const qsizetype eq = s.indexOf(u'=');
    if (eq < 0)
        return;
    QString key = s.left(eq);
    const qsizetype x = key.indexOf(u'x');
    if (x >= 0) {
        entry.Kind = 1;
        // A pattern is filed under its ten plus one: "2x" becomes 21, the key GetWord builds for
        // every value from 20 to 29.
        key[x] = u'1';
    } else {
        entry.Kind = 2;
    }
    bool ok = false;
    const qint32 value = key.toInt(&ok);
    if (!ok)
        throw ENTTError(3);
    entry.Value = value;
    entry.Word = s.mid(eq + 1).left(64);
}

void TNumTextTable::LoadFromCommaText(const QString &text, const std::function<void(int)> &onError)
{
    const QStringList items = SplitCommaText(text);
    // Sized up front with Kind 0, which Lookup never searches for, so the entries after a bad item
    // are not found.
    Entries = QList<TNumTextEntry>(items.size());
    TNumTextEntry entry;
    for (int i = 0; i < items.size(); ++i) {
        try {
            ParseEntry(items.at(i), entry);
        } catch (const ENTTError &) {
            if (onError)
                onError(i);
            return;
        }
        Entries[i] = entry;
    }
}

QString TNumTextTable::Lookup(qint32 value) const
{
    if (Entries.isEmpty())
        throw ENTTError(2);
    const quint8 wanted = Kind == 0 ? 2 : Kind;
    QString word;
    // The search runs to the end, so the last of several matching entries wins.
    for (const TNumTextEntry &e : Entries)
        if (e.Value == value && e.Kind == wanted)
            word = e.Word;
    if (word.isEmpty())
        throw ENTTError(1);
    return word;
}

// Tries the exact value, then the pattern of its ten, then the round ten as an exact entry. For 25
// with only "2x" in the table the second try finds 21 and leaves Kind at 1, so the caller still
// adds the word for 5.
QString TNumTextTable::GetWord(qint32 value)
{
    try {
        Kind = 2;
        try {
            return Lookup(value);
        } catch (const ENTTError &e) {
            if (e.Code != 1)
                throw;
        }
        Kind = 1;
        value = (value / 10) * 10 + 1;
        try {
            return Lookup(value);
        } catch (const ENTTError &e) {
            if (e.Code != 1)
                throw;
        }
    } catch (const ENTTError &) {
        return QString(); // an empty table has no words at all
    }
    Kind = 0;
    try {
        return Lookup((value / 10) * 10);
    } catch (const ENTTError &) {
        throw EConvertError("NumberToText");
    }
}

void SetNumTextTableClass(TNumTextTableFactory factory)
{
    Factory() = std::move(factory);
    // Destroys the current table, so a reference taken earlier from NumTextTable() must not be
    // used after this.
    Shared().reset();
}

TNumTextTable &NumTextTable()
{
    if (!Shared()) {
        Shared() = Factory()();
        Shared()->Load();
    }
    return *Shared();
}

void TTripletToText::SetDigits(quint8 units, quint8 tens, quint8 hundreds)
{
    Units = units;
    Tens = tens;
    Hundreds = hundreds;
    // GetText keeps its result until the digits are set again; Index does not clear it and must be
    // set before GetText is called.
    m_text.clear();
}

QString TTripletToText::GetText()
{
    if (!m_text.isEmpty())
        return m_text;
    TNumTextTable &table = NumTextTable();
    QString text;
    if (Hundreds > 0)
        text += table.GetWord(Hundreds) + table.GetWord(100);
    // Naming the hundreds can leave Kind at 2, which would suppress the unit: 105 would lose its
    // five.
    table.Kind = 0;
    if (Tens > 0)
        text += table.GetWord(Tens * 10 + Units);
    if (Units > 0 && table.Kind != 2)
        text += table.GetWord(Units);
    if (Index > 0 && !text.isEmpty()) {
        // The next group, 1000 to the fourth power, would also overflow the 32-bit value.
        if (Index > 3)
            throw EConvertError("NumberToText"); // the table names groups up to the thousand millions
        qint32 group = 1;
        for (int i = 0; i < Index; ++i)
            group *= 1000;
        text += table.GetWord(group);
    }
    m_text = text;
    return m_text;
}

QString TNumToText::Convert(qint64 value)
{
    TTripletToText triplet;
    TNumTextTable &table = NumTextTable();
    QString prefix;
    // Widened so that the smallest 32-bit number keeps its sign word and its digits.
    qint64 n = value;
    if (n < 0) {
        prefix = table.GetWord(-1);
        n = -n;
    } else if (n == 0) {
        prefix = table.GetWord(0);
    }
    QString result;
    int index = 0;
    while (n > 0) {
        const int group = int(n % 1000);
        triplet.SetDigits(quint8(group % 10), quint8((group % 100) / 10), quint8(group / 100));
        // Counted for empty groups as well, so that in 1000000 the 1 is named as group 2.
        triplet.Index = index++;
        n /= 1000;
        const QString words = triplet.GetText();
        if (words.isEmpty())
            continue;
        result = result.isEmpty() ? words : words + u'-' + result;
    }
    return prefix + result;
}

} // namespace qiro::fleet
