/*
 * Converts the codes of a BOX row between editor values and stored text, and holds the small
 * number rules of the BOX lists. Most codes come as a writer and a reader that must stay in step;
 * for the vehicle filter both use the same SQL constants, the writer to build the text and the
 * reader to recognise it. Unknown or too short input falls back to a neutral choice instead of
 * failing. No function keeps state between calls.
 */
#include "accounting/core/boxdata.h"

#include <cmath>

namespace {

constexpr int kStatusLength = 40;

// The bracket opened here is closed by kLatest or kOwnCard. "1 = 1" lets each later part begin
// with AND.
const QLatin1String kCarHead(" and 0 < ( SELECT count (*) FROM t_gk_karton where 1 = 1");
// Through NVL a card without a fajta counts as kind 0, so it also matches "not 1".
const QLatin1String kKindIs(" AND NVL(fajta, 0) = ");
const QLatin1String kKindNot(" AND NVL(fajta, 0) <> ");
const QLatin1String kFleet(" AND fleet IS NOT NULL");
const QLatin1String kFleetNot(" AND fleet IS NULL");
const QLatin1String kLatest(" AND t_car_kulsoid = (SELECT MAX(t_car_kulsoid) FROM t_gk_karton WHERE t_gk_alvazszam = "
                            "fkv_forgalom.t_gk_alvazszam ))");
const QLatin1String kOwnCard(" AND t_car_kulsoid = fkv_forgalom.t_car_kulsoid AND t_gk_telephely = "
                             "fkv_forgalom.dim4_kont_telephely )");

} // namespace

QString BoxDimensionStatus(const QList<int> &tickedDimIds)
{
    QString status(kStatusLength, u'N');
    for (int id : tickedDimIds)
        if (id >= 1 && id <= kStatusLength)
            status[id - 1] = u'I';
    return status;
}

bool BoxDimensionTicked(const QString &status, int dimId)
{
    // A status shorter than the id reads as not ticked.
    return dimId >= 1 && dimId <= status.size() && status.at(dimId - 1) == u'I';
}

QString BoxItemFilterCode(const TBoxItemFilter &f)
{
    return QString(f.side) + QString(f.storno);
}

TBoxItemFilter BoxItemFilterOf(const QString &code)
{
    // The padding makes both positions readable even for an empty code. "TN" reads as T and T, so
    // it is written back as "TT".
    const QString c = code.leftJustified(2, u' ');
    TBoxItemFilter f;
    if (c.at(0) == u'T' || c.at(0) == u'K')
        f.side = c.at(0);
    if (c.at(1) == u'T' || c.at(1) == u'N')
        f.storno = u'T';
    else if (c.at(1) == u'S')
        f.storno = u'S';
    return f;
}

QString BoxCarFilterText(const TBoxCarFilter &f)
{
    const bool kind = f.kind == 0 || f.kind == 1;
    // The latest flag alone produces no text, so it is lost when the filter is read back.
    if (!kind && !f.fleet)
        return QString();
    QString text = kCarHead;
    if (kind)
        text += (f.kindNot ? kKindNot : kKindIs) + QString::number(f.kind);
    if (f.fleet)
        text += f.fleetNot ? kFleetNot : kFleet;
    // Exactly one of the two tails must follow, because each closes the bracket of the head.
    text += f.latest ? kLatest : kOwnCard;
    return text;
}

TBoxCarFilter BoxCarFilterOf(const QString &text)
{
    TBoxCarFilter f;
    // Reads the one character right behind the marker; anything but "0" or "1", or a missing
    // marker, gives -1, no kind.
    auto numberAfter = [&text](QLatin1String marker) {
        const int at = text.indexOf(marker);
        if (at < 0)
            return -1;
        const QChar c = text.size() > at + marker.size() ? text.at(at + marker.size()) : QChar();
        return c == u'0' ? 0 : c == u'1' ? 1 : -1;
    };
    if (text.contains(QLatin1String("NVL(fajta"))) {
        f.kindNot = text.contains(kKindNot);
        f.kind = numberAfter(f.kindNot ? kKindNot : kKindIs);
    }
    if (text.contains(QLatin1String("fleet IS"))) {
        f.fleet = true;
        f.fleetNot = text.contains(QLatin1String("fleet IS NULL"));
    }
    // Both tails begin with the same column, so the test looks for the subselect.
    f.latest = text.contains(QLatin1String("(SELECT MAX(t_car_kulsoid)"));
    return f;
}

QStringList BoxFormulaLines(const QString &formula)
{
    QStringList lines;
    QString rest = formula;
    // "A1+B2-C3" gives "A1+B2" and "-C3": the plus is at position 3, too early to cut. A cut takes
    // at least three characters, so the loop ends; an empty formula gives one empty line.
    for (;;) {
        int cut = -1;
        for (int i = 0; i + 1 < rest.size(); ++i) {
            const QChar c = rest.at(i);
            // Position 4 (1-based) or later: an operator opens the next line.
            if ((c == u'+' || c == u'-') && i >= 3) {
                cut = i;
                break;
            }
            if (i >= 1 && rest.mid(i - 1, 4) == u" és " && i + 2 < rest.size() - 1) {
                cut = i + 3;
                break;
            }
        }
        if (cut <= 0) {
            lines << rest;
            return lines;
        }
        lines << rest.left(cut);
        rest = rest.mid(cut);
    }
}

bool BoxSumsDiffer(double ledger, double report)
{
    // Signs are ignored, so -100 and 100 agree. The half-cent limit hides floating-point noise but
    // still catches a difference of 0.01.
    return std::abs(std::abs(ledger) - std::abs(report)) >= 0.005;
}

double BoxSumDifference(double ledger, double report)
{
    return std::abs(std::abs(report) - std::abs(ledger));
}

int BoxOperationIndex(const QString &op)
{
    return op.startsWith(u'-') ? 1 : op.startsWith(u'*') ? 2 : op.startsWith(u'/') ? 3 : 0;
}

QString BoxOperationOf(int index)
{
    static const char *ops[] = {"+", "-", "*", "/"};
    // An index out of range is clamped: -1 gives "+", 7 gives "/".
    return QString::fromLatin1(ops[qBound(0, index, 3)]);
}

int BoxLimitIndex(const QString &limit)
{
    return limit == u"N" ? 1 : limit == u"X" ? 2 : 0;
}

QString BoxLimitOf(int index)
{
    static const char *limits[] = {" ", "N", "X"};
    return QString::fromLatin1(limits[qBound(0, index, 2)]);
}

void BoxAnalyticsTotals(const QList<TBoxAnalyticsItem> &items, double &debit, double &credit)
{
    // Earlier contents of both results are discarded. A "+" debit of 100 and a "-" debit of 30
    // give 70.
    debit = credit = 0;
    for (const TBoxAnalyticsItem &i : items) {
        const double sign = i.operation.trimmed() == u"-" ? -1 : 1;
        debit += sign * i.debit;
        credit += sign * i.credit;
    }
}

double BoxShownSelectionTotal(double total)
{
    return std::abs(total) < 0.01 ? 0 : total;
}
