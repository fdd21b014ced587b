#pragma once
// The vehicle claims and costs list, without any widget: the 65 columns a user may choose
// from (with the select item each adds), the default choice of a docked and of a
// stand-alone list, the totals under a deal's claims, and the statement of a search built
// from the filters. Every value a filter brings reaches the server as a bound parameter;
// only the program's own expressions and the digit-only keys of a multi-select list are
// written into the text.

#include "framework/columndefs.h"
#include "framework/searchconditions.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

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

struct TVhcClaimCriteria
{
    // 1 new vehicles (claims by ncar_basic_data_id), else used vehicles.
    int vehicleKind = 1;
    bool standAlone = false;
    // The language number of the translated names (language index + 1).
    int language = 1;
    qiro::TSearchTextKeyFilter ownOrderNo;
    qiro::TSearchTextFilter factoryOrderNo, engineNumber, vin, registration, description, memo;
    qiro::TSearchKeyFilter brand, model, claimType, user, bookingCode, currency, customer;
    qiro::TSearchSelectionFilter claimKinds, sites;
    qiro::TSearchAmountFilter plan, fact;
    qiro::TSearchDateFilter recording, sendIn, planPerformance, factPerformance, lastModify, sell,
        invoicePerformance, customerNotification, reporting;
    // Three states: -1 no condition, 0 unticked, 1 ticked.
    int closedToo = -1, discountBaseItem = -1, bookedClaims = -1, bookedOpen = -1, dealerFile = -1;
    qiro::TSearchCheckFilter manualOnly, expired, delayed;
    qiro::TSearchCheckFilter claim{QString(), true}, cost{QString(), true}, incoming{QString(), true},
        outgoing{QString(), true};
    qiro::TSearchCheckFilter direct{QString(), true}, indirect{QString(), true};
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
