#pragma once
// The pure half of the customer name analysis: splitting a full name into fore name
// and surname by the country's name order, capitalising the parts, and matching the
// name-convention rules of a country against a name.

#include <QList>
#include <QString>
#include <QStringList>

struct TNameParts
{
    QString FullName;
    QString ForeName;
    QString SurName;
    int WordCount = 0;
};

// A rule of the name-convention register (its options are set when the column is not null).
struct TNameConvRule
{
    int Id = 0;
    QString Description;
    QString CusGender;
    QString CusType;
    bool IgnoreCase = false;
    bool WholeWordsOnly = false;
    bool StartsWith = false;
    bool EndsWith = false;
};

// Surname first for Hungary, or everywhere when the installation says so.
bool IsSurnameFirstOrder(const QString &isoCode, bool surnameFirstFlag);
// The parts in the order's sequence with one blank between the non-empty ones.
QString JoinNameParts(bool surnameFirst, const QString &foreName, const QString &surName);
// The words of a name separated by blanks, rejoined with single blanks.
QString WordsAfterFirst(const QString &text);
QString WordsBeforeLast(const QString &text);
// The words of a name as the title, suffix and rule checks see them: split at the
// delimiters blank * + , . / : ; = and backslash.
QStringList NameWords(const QString &text);
// Each word lower-cased with its first letter upper-cased; the word delimiters and
// "-" start a new word.
QString CapitalizeName(const QString &text);
// With apply the trimmed full name is split into the parts (capitalised) and the full
// name rebuilt; true when both parts are non-empty.
bool SplitNameParts(bool surnameFirst, TNameParts &parts, bool apply);
bool NameConvRuleMatches(const TNameConvRule &rule, const QString &fullName);
