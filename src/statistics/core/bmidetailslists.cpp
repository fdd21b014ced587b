/*
 * Describes the document lists behind the parts and service details and turns a user's choice in
 * them into a subtitle and a parameter list. The lists are static tables handed out by reference;
 * BmiDetailsParams reads the family and kind of the one it is given.
 */
#include "statistics/core/bmidetailslists.h"

namespace qiro::statistics {

namespace {

// Joins the letter to each number in the order given: 'P' with 22 and 23 gives "P22", "P23".
QStringList codes(char letter, std::initializer_list<int> numbers)
{
    QStringList out;
    for (int n : numbers)
        out << QStringLiteral("%1%2").arg(QLatin1Char(letter)).arg(n);
    return out;
}

QVariant keyOrNull(int key)
{
    return key > 0 ? QVariant(key) : QVariant();
}

} // namespace

const QList<TBmiDetailsList> &BmiPartsDetailsLists()
{
    // A row's position is its block number, so the order matters: P27 stands before P26 on
    // purpose, and sorting them would swap the blocks the two rows ask for.
    static const QList<TBmiDetailsList> lists = {
        {QStringLiteral("parts_revenue"), EBmiDetailsKind::Revenue,
         codes('P', {1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 16, 17, 18}), QString()},
        // Advertising, delivery, machinery, company cars, general, then financing (the bank part).
        {QStringLiteral("parts_cost"), EBmiDetailsKind::Cost, codes('P', {22, 23, 24, 25, 27, 26}),
         QStringLiteral("RAKT")},
        {QStringLiteral("parts_margin"), EBmiDetailsKind::Margin, {}, QString()},
    };
    return lists;
}

const QList<TBmiDetailsList> &BmiServiceDetailsLists(bool body)
{
    // The cost rows hold F18..F28 (G17..G27) in page order; the financing row comes last.
    static const QList<TBmiDetailsList> mechanic = {
        {QStringLiteral("mech_revenue"), EBmiDetailsKind::Revenue, codes('S', {1, 2, 3, 4, 5, 8, 9, 10}), QString()},
        {QStringLiteral("mech_cost"), EBmiDetailsKind::Cost, codes('S', {17, 18, 19, 20, 21, 22, 24, 23}),
         QStringLiteral("SERV-SZER")},
        {QStringLiteral("mech_margin"), EBmiDetailsKind::Margin, {}, QString()},
    };
    static const QList<TBmiDetailsList> bodyShop = {
        {QStringLiteral("body_revenue"), EBmiDetailsKind::Revenue, codes('R', {1, 2, 3, 4, 7, 8, 9}), QString()},
        {QStringLiteral("body_cost"), EBmiDetailsKind::Cost, codes('R', {17, 18, 19, 20, 21, 22, 24, 23}),
         QStringLiteral("SERV-KAR")},
        {QStringLiteral("body_margin"), EBmiDetailsKind::Margin, {}, QString()},
    };
    return body ? bodyShop : mechanic;
}

QString BmiDetailsSubtitle(const QStringList &tickedCaptions, const QString &periodLine)
{
    // Captions "A" and "B" with the period " X " give "A, B, X"; with nothing ticked only the
    // period is left.
    QString out;
    for (const QString &caption : tickedCaptions)
        out += caption + QStringLiteral(", ");
    return out + periodLine.trimmed();
}

QVariantList BmiDetailsParams(const TBmiDetailsList &list, const QList<int> &blocks, const QString &from,
                              const QString &to, int brand, int site, int costCentre)
{
    QVariantList numbers;
    for (int b : blocks)
        numbers << b;
    // The values are positional, seven in all. Wrapping the blocks in one QVariant keeps them a
    // single nested value however many are ticked. The cost centre goes out as it is for a cost
    // list, even when 0, whereas brand and site turn null at 0 or below.
    return {list.family, QVariant(numbers), from, to, keyOrNull(brand), keyOrNull(site),
            list.kind == EBmiDetailsKind::Cost ? QVariant(costCentre) : QVariant()};
}

} // namespace qiro::statistics
