#pragma once
// The claim and cost templates list, without any widget: the 27 columns a user may choose
// from (with the select item each adds), the default choice and the statement of a search
// built from the filters. Every value a filter brings reaches the server as a bound
// parameter; only the program's own expressions and the digit-only keys of the site list
// are written into the text.

#include "framework/columndefs.h"
#include "vehiclesales/core/vhcclaimsearch.h"

#include <QStringList>

#include <vector>

namespace qiro::vhcclaim {

// The 27 columns in their fixed order (FieldName is the key and the statement's alias).
const std::vector<TZColumnDef> &VhcClaimTemplateColumns();
// The captions chosen by default, in table order.
QStringList VhcClaimTemplateDefaultColumns();

struct TVhcClaimTemplateCriteria
{
    // 1 new, 2 used vehicles; a template without a vehicle type is in both lists.
    int vehicleKind = 1;
    // The language number of the translated names (language index + 1).
    int language = 1;
    qiro::TSearchTextFilter description, memo;
    qiro::TSearchKeyFilter brand, model, claimType, user, customer;
    qiro::TSearchSelectionFilter sites;
    qiro::TSearchAmountFilter plan;
    qiro::TSearchDateFilter lastModify;
    // Three states: -1 no condition, 0 unticked, 1 ticked.
    int manualCredit = -1, deleted = 0, discountBaseItem = -1;
    QString manualCreditCaption, deletedCaption;
    qiro::TSearchCheckFilter claim{QString(), true}, cost{QString(), true}, incoming{QString(), true},
        outgoing{QString(), true};
};

// The statement of a search over the chosen captions (in list order; unknown captions add
// nothing).
TVhcClaimQuery BuildVhcClaimTemplateSearch(const TVhcClaimTemplateCriteria &criteria,
                                           const QStringList &chosenCaptions);

} // namespace qiro::vhcclaim
