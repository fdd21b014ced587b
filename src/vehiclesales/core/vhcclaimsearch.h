#pragma once
// The vehicle claims and costs list, without any widget: the 65 columns a user may choose
// from (with the select item each adds), the default choice of a docked and of a
// stand-alone list, the totals under a deal's claims, and the statement of a search built
// from the filters. Every value a filter brings reaches the server as a bound parameter;
// only the program's own expressions and the digit-only keys of a multi-select list are
// written into the text.

#include "framework/columndefs.h"
#include "vehiclesales/core/vhcnegsearchsql.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtMath>

#include <vector>

namespace qiro::vhcclaim {

// Claim kinds the list's rules know.
enum : int { ClaimAwaiting = 1, ClaimRefused = 5, ClaimDeleted = 6, ClaimApproved = 7 };

// The 65 columns in their fixed order (FieldName is the key and the statement's alias).
const std::vector<TZColumnDef> &VhcClaimColumns();
// A column's caption as the lists show it: the translated text without '&'.
QString VhcClaimColumnCaption(const TZColumnDef &def);
// The captions chosen by default; a docked list leaves out what its host already shows.
QStringList VhcClaimDefaultColumns(bool standAlone);

// The kind a list works on from the asked one and the two settings (0 both, 1 claims,
// 2 costs, -1 the asked kind switched off).
int ResolveVhcClaimCostKind(int asked, bool claimsEnabled, bool costsEnabled);

struct TVhcClaimRow
{
    int claimKindId = 0;
    double plan = 0, fact = 0;
};
struct TVhcClaimTotals
{
    double sentIn = 0, credited = 0, refused = 0, remaining = 0;
};
// Sent in: plans of all but deleted rows; credited: every fact; refused: plans of refused
// rows; remaining: what is left of the sent-in amount.
TVhcClaimTotals VhcClaimTotals(const QList<TVhcClaimRow> &rows);

using vhcneg::TNegAmountFilter;
using vhcneg::TNegCheckFilter;
using vhcneg::TNegDateFilter;
using vhcneg::TNegKeyFilter;
using vhcneg::TNegSelectionFilter;
using vhcneg::TNegTextFilter;
using vhcneg::TNegTextKeyFilter;

// Writes the conditions and the readable criteria as the negotiation search does, with
// every bound value typed (amounts, keys and dates compare as such on the server).
class TVhcClaimSqlBuilder : public vhcneg::TNegSearchBuilder
{
public:
    QList<QPair<QString, QVariant>> typedParams;

    QString param(const QVariant &value)
    {
        const QString name = QStringLiteral("pflt%1").arg(typedParams.size() + 1);
        typedParams.append({name, value});
        return QLatin1Char(':') + name;
    }
    // Starts with (or contains) the text; upper-cased on both sides unless asked not to.
    void like(const TNegTextFilter &f, const QString &column, bool contains, bool upper = true)
    {
        if (f.text.isEmpty())
            return;
        const QString value = param(vhcneg::NegLikeValue(f.text, contains));
        condition(upper ? QStringLiteral("UPPER(%1) LIKE UPPER(%2) ESCAPE '\\'").arg(column, value)
                        : QStringLiteral("%1 LIKE %2 ESCAPE '\\'").arg(column, value));
        describe(f.caption, f.text);
    }
    void key(const TNegKeyFilter &f, const QString &column)
    {
        if (f.key <= 0)
            return;
        condition(QStringLiteral("%1 = %2").arg(column, param(f.key)));
        describe(f.caption, f.text);
    }
    void selection(const TNegSelectionFilter &f, const QString &column)
    {
        if (f.clause.trimmed().isEmpty())
            return;
        condition(column + QLatin1Char(' ') + f.clause.trimmed());
        describe(f.caption, f.checkedCaptions);
    }
    // Bounds rounded to whole numbers; 0 is no bound.
    void amount(const TNegAmountFilter &f, const QString &expression)
    {
        const qint64 from = qRound64(f.from), to = qRound64(f.to);
        if (from != 0)
            condition(QStringLiteral("%1 >= %2").arg(expression, param(from)));
        if (to != 0)
            condition(QStringLiteral("%1 <= %2").arg(expression, param(to)));
        if (from != 0 || to != 0)
            describe(QStringLiteral("%1 = %2..%3").arg(f.caption, f.fromText, f.toText));
    }
    // A to date covers its whole day.
    void dates(const TNegDateFilter &f, const QString &column, bool describeIt = true)
    {
        if (f.from.isValid())
            condition(QStringLiteral("%1 >= %2").arg(column, param(f.from)));
        if (f.to.isValid())
            condition(QStringLiteral("%1 < %2").arg(column, param(f.to.addDays(1))));
        if (describeIt && (f.from.isValid() || f.to.isValid()))
            describe(QStringLiteral("%1 = %2-%3").arg(f.caption, f.fromText, f.toText));
    }
    void tristate(int state, const QString &whenTicked, const QString &whenUnticked)
    {
        if (state == 1)
            condition(whenTicked);
        else if (state == 0)
            condition(whenUnticked);
    }
    // A pair of boxes: both (or neither) ticked is no condition.
    void pair(const TNegCheckFilter &first, const QString &firstCondition, const TNegCheckFilter &second,
              const QString &secondCondition)
    {
        if (first.checked == second.checked)
            return;
        const TNegCheckFilter &ticked = first.checked ? first : second;
        condition(first.checked ? firstCondition : secondCondition);
        describe(ticked.caption);
    }
};

struct TVhcClaimCriteria
{
    // 1 new vehicles (claims by ncar_basic_data_id), else used vehicles.
    int vehicleKind = 1;
    bool standAlone = false;
    // The language number of the translated names (language index + 1).
    int language = 1;
    TNegTextKeyFilter ownOrderNo;
    TNegTextFilter factoryOrderNo, engineNumber, vin, registration, description, memo;
    TNegKeyFilter brand, model, claimType, user, bookingCode, currency, customer;
    TNegSelectionFilter claimKinds, sites;
    TNegAmountFilter plan, fact;
    TNegDateFilter recording, sendIn, planPerformance, factPerformance, lastModify, sell, invoicePerformance,
        customerNotification, reporting;
    // Three states: -1 no condition, 0 unticked, 1 ticked.
    int closedToo = -1, discountBaseItem = -1, bookedClaims = -1, bookedOpen = -1, dealerFile = -1;
    TNegCheckFilter manualOnly, expired, delayed;
    TNegCheckFilter claim{QString(), true}, cost{QString(), true}, incoming{QString(), true},
        outgoing{QString(), true};
    TNegCheckFilter direct{QString(), true}, indirect{QString(), true};
};

struct TVhcClaimQuery
{
    QString sql;
    // Named parameters (without the colon) with their typed values.
    QList<QPair<QString, QVariant>> params;
    QString description;
};

// The statement of a search over the chosen captions (in list order; unknown captions add
// nothing).
TVhcClaimQuery BuildVhcClaimSearch(const TVhcClaimCriteria &criteria, const QStringList &chosenCaptions);

} // namespace qiro::vhcclaim
