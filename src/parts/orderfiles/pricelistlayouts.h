#pragma once
// The manufacturers' parts price-list lines, cut into the values of the make's import
// procedure. Widget-free: each make's rule takes one line of the file and answers what
// goes to the server, or that the line is skipped, or the message the run logs for it.
//
// Positions count characters from 1 and include both ends; a line shorter than a field
// gives what it has (an empty text, or 0 for a number). Lines are decoded as UTF-8, else
// code page 1250; the Iveco line is cut on its bytes, since its description is code page
// 852 remapped byte by byte.

#include "base/fieldtype.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace qiro::parts {

struct TPriceListValue
{
    QString name;
    TFieldType type = ftString;
    QVariant value; // null for a null parameter
};

// What one line gives.
struct TPriceListLine
{
    enum Outcome
    {
        Skip, // neither sent nor logged
        Send,
        Log // the message goes to the log; nothing is sent
    };
    Outcome outcome = Skip;
    QList<TPriceListValue> values;
    QString message;

    QVariant value(const QString &name) const;
};

// The window's choices that travel with the lines of some makes.
struct TPriceListChoices
{
    int currencyId = 0;
    double rate = 0;
    int artgroupId = 0;
};

// Characters first..last of the text (1-based, inclusive); a first position of 0 counts as 1.
QString CutPositions(const QString &line, int first, int last);
// A number written with the given decimal mark only; an empty text or one that does not
// parse counts as 0.
double ParseListNumber(const QString &text, QChar decimalMark);

// Code page 852 letters of Hungarian as the Iveco procedure takes them (the Latin-1
// bytes, ő and Ő as 0xF4 and 0xD4); every other byte unchanged.
QByteArray IvecoDescriptionBytes(const QByteArray &cp852);

// The Iveco header: a row of names between "|" characters. A column spans from the
// character after its opening "|" to the one before its closing "|".
struct TIvecoColumn
{
    QString name;
    int first = 0; // 1-based
    int last = 0;
};
// The columns in the order the line step needs them; on the first missing one its log
// message is returned in *missing and the list is empty.
QList<TIvecoColumn> LocateIvecoColumns(const QByteArray &header, QString *missing);
TPriceListLine IvecoLine(const QByteArray &line, const QList<TIvecoColumn> &columns,
                         const TPriceListChoices &choices);

TPriceListLine FiatLine(const QString &line);
TPriceListLine MercedesLine(const QString &line);
TPriceListLine MitsubishiLine(const QString &line);
TPriceListLine PeugeotLine(const QString &line, const TPriceListChoices &choices);
TPriceListLine NissanLine(const QString &line);
TPriceListLine HyundaiLine(const QString &line);
TPriceListLine ChryslerLine(const QString &line, const TPriceListChoices &choices);

// The layout file beside a Volvo or Kia price list: one "name = first, last" line per
// field, in a fixed order.
struct TLayoutField
{
    QString name;
    int first = 0;
    int last = 0;
};
enum class TLayoutMake
{
    Volvo, // takes the lines by their order
    Kia    // requires each name as expected
};
// The names expected, in order.
QStringList LayoutFieldNames(TLayoutMake make);
// Reads the layout lines; false with the message of the first refused line.
bool ParseLayoutLines(TLayoutMake make, const QList<QString> &lines, QList<TLayoutField> *fields,
                      QString *message);
// The layout file's name: the price list's with the text after its last "." replaced by
// "ini"; empty when the file's name has no ".".
QString LayoutFileName(const QString &priceListFile);
TPriceListLine LayoutLine(TLayoutMake make, const QString &line, const QList<TLayoutField> &fields,
                          const TPriceListChoices &choices);

} // namespace qiro::parts
