/*
 * Builds the text of statements as fixed-width lines, where a field is known only by its columns.
 * Place writes texts into a blank line, Detail adds the common block to such a body, and the small
 * builders for each section go through Detail with their own columns. Statement wraps the finished
 * details in headers and trailers, and writeFile puts one or more statements into a file. Lines
 * that belong together, such as a payment and its memo, carry no link except their order, so
 * callers must list them in sequence.
 */
#pragma once
// Warranty statement files for the GWE reader and import tests: a statement with its
// transmission and report headers and trailers, and the detail lines of every section,
// dated around the test clock.

#include "base/clock.h"

#include <QDate>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>

namespace gwetest {

// The three days keep their natural order: repaired 20 days back, processed 3 days back, statement
// created 2 days back.
inline QDate RepairDay()
{
    return qiro::ClockNow().date().addDays(-20);
}
inline QDate ProcDay()
{
    return qiro::ClockNow().date().addDays(-3);
}
inline QDate CreationDay()
{
    return qiro::ClockNow().date().addDays(-2);
}
inline QString DayText(const QDate &day)
{
    return day.toString(QStringLiteral("yyyy.MM.dd"));
}

// An 80-character body with the texts at their 1-based positions.
inline QString Place(const QList<std::pair<int, QString>> &fields, int width = 80)
{
    // Each text overwrites as many characters as it has, so later columns do not move: TOTAL at
    // position 13 fills columns 13 to 17. Where fields overlap the later one wins, and whatever
    // runs past the width is cut.
    QString line(width, u' ');
    for (const auto &[position, text] : fields)
        line.replace(position - 1, text.size(), text);
    return line.left(width);
}
inline QString Amount(const QString &text, int width = 11)
{
    // Padded on the left, so 1500.00 gets four blanks in front. A longer text is not cut and would
    // run into the next field.
    return text.rightJustified(width, u' ');
}
inline QString VinOf(const QString &ro)
{
    // 12 fixed characters, the first digit and the last four make the 17 of a VIN: 110001 gives
    // WF0AXXWPMAKA10001. Numbers that differ only in between share a VIN.
    return QStringLiteral("WF0AXXWPMAKA") + ro.left(1) + ro.right(4);
}

// A detail line of 108 characters: the body, then the common block.
inline QString Detail(const QString &section, char type, const QString &body,
                      const QString &dealer = QStringLiteral("H1234"),
                      const QString &procDate = DayText(ProcDay()))
{
    // The columns are body 1 to 80, dealer 82 to 86, HU1 92 to 94, date 95 to 104, B 105, section
    // 106 to 107 and type 108. Dealer and date are padded or cut to size, but the section is taken
    // as it is and must have two characters.
    return Place({{1, body}}) + u' ' + dealer.leftJustified(5, u' ', true) + QString(5, u' ') +
           QStringLiteral("HU1") + procDate.leftJustified(10, u' ', true) + u'B' + section +
           QLatin1Char(type);
}

inline QString Paid(const QString &ro, const QDate &day, const QString &amount, const QString &rate,
                    const QString &vat, const QString &procDate = DayText(ProcDay()))
{
    return Detail(QStringLiteral("01"), 'E',
                  Place({{2, ro},
                         {9, QStringLiteral("01")},
                         {12, VinOf(ro)},
                         {30, DayText(day)},
                         {41, Amount(amount)},
                         {53, Amount(rate)},
                         {65, Amount(vat)}}),
                  QStringLiteral("H1234"), procDate);
}
inline QString Participation(const QString &customer, const QString &ford,
                             const QString &dealer = QStringLiteral("H1234"))
{
    // Same section and type as Paid, but with the repair order columns left blank. The customer's
    // share stands where Paid has its amount, and Ford's where Paid has the VAT.
    return Detail(QStringLiteral("01"), 'E', Place({{41, Amount(customer)}, {65, Amount(ford)}}), dealer);
}
inline QString CostMemo(const QString &part, const QString &labour, const QString &other)
{
    // The leading blank puts PARTS: at column 2, while the plain memo of the same type starts at
    // column 12.
    return Detail(QStringLiteral("01"), 'M',
                  QStringLiteral(" PARTS: ") + part + QStringLiteral("; LABOUR: ") + labour +
                      QStringLiteral("; OTHER: ") + other);
}
inline QString Memo(const QString &text)
{
    return Detail(QStringLiteral("01"), 'M', Place({{12, text}}));
}
inline QString Adjustment(const QString &text, const QString &amount)
{
    // The text has columns 12 to 40, so anything beyond 29 characters is overwritten by the
    // amount.
    return Detail(QStringLiteral("01"), 'A', Place({{12, text}, {41, Amount(amount)}}));
}
inline QString Total(const QString &amount)
{
    // Nine wide from column 43, the amount ends at column 51, just as an eleven wide one from
    // column 41 does.
    return Detail(QStringLiteral("01"), 'T', Place({{13, QStringLiteral("TOTAL")}, {43, Amount(amount, 9)}}));
}
inline QString Returned(const QString &ro, const QString &seq, const QDate &day)
{
    return Detail(QStringLiteral("02"), 'R', Place({{2, ro}, {9, seq}, {12, VinOf(ro)}, {35, DayText(day)}}));
}
inline QString ErrorLine(const QString &code, const QString &text)
{
    // No repair order here: the error belongs to the Returned line before it.
    return Detail(QStringLiteral("02"), 'E', Place({{12, code}, {17, text}}));
}
inline QString UnderReview(const QString &ro, const QDate &day, const QString &amount)
{
    return Detail(
        QStringLiteral("03"), 'U',
        Place(
            {{2, ro}, {9, QStringLiteral("01")}, {14, VinOf(ro)}, {37, DayText(day)}, {52, Amount(amount)}}));
}
inline QString Deleted(const QString &ro, const QDate &day, const QString &who)
{
    return Detail(
        QStringLiteral("04"), 'D',
        Place({{2, ro}, {9, QStringLiteral("01")}, {15, VinOf(ro)}, {34, DayText(day)}, {46, who}}));
}
inline QString Scheduled(const QString &ro, const QDate &day, const QDate &deleteDay)
{
    return Detail(QStringLiteral("05"), 'S',
                  Place({{2, ro},
                         {9, QStringLiteral("01")},
                         {15, VinOf(ro)},
                         {34, DayText(day)},
                         {46, DayText(deleteDay)}}));
}
inline QString Held(const QString &ro, const QDate &day)
{
    // The type is R as in Returned, so only the section tells the two apart.
    return Detail(QStringLiteral("06"), 'R',
                  Place({{2, ro}, {9, QStringLiteral("01")}, {15, VinOf(ro)}, {34, DayText(day)}}));
}

// One statement, CR LF after every line: headers, a blank line, the number line, the
// details and the trailers.
inline QString Statement(const QString &number, const QStringList &details)
{
    const QDate created = CreationDay();
    // The transmission lines have the day first and the report header the month first: 5 March
    // 2024 is 050324 in one and 030524 in the other.
    const QString ddmmyy = created.toString(QStringLiteral("ddMMyy"));
    const QString fields = QStringLiteral("GWE01") + ddmmyy + QStringLiteral("143500001HU1GWE0010000000000");
    QStringList lines{QStringLiteral("AAAAAAAAAA") + fields + QStringLiteral("        000001"),
                      QStringLiteral("1HDR") + created.toString(QStringLiteral("MMddyy")) +
                          QStringLiteral("GWE"),
                      QString(),
                      Place({{3, QStringLiteral("FORD WARRANTY STATEMENT")},
                             {58, QStringLiteral("STATEMENT NO:")},
                             {72, number}},
                            90)};
    lines << details << QStringLiteral("1EOF0000001") << QStringLiteral("ZZZZZZZZZZ") + fields;
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The statements are joined with nothing between them, as each already ends in CR LF. Latin-1
// gives one byte per character, which keeps columns and byte positions equal.
inline QString writeFile(const QTemporaryDir &folder, const QString &name, const QStringList &statements)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(statements.join(QString()).toLatin1());
    return path;
}

} // namespace gwetest
