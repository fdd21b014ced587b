#pragma once
// The type catalogue's own type search, without any widget: the 41 columns a user may list
// (the order form's columns in the catalogue's order, with the orderability as a check-box
// column), the default choice, and the statement over all types of the catalogue, narrowed
// by the orderability boxes. Criteria reach the server only as bound parameters.

#include "vehiclesales/core/ncarordersql.h"

#include <QStringList>

#include <vector>

struct TZColumnDef;

namespace qiro::vhc {

const std::vector<TZColumnDef> &NcarCatalogueColumnDefs();
// The built captions of the default choice, in table order.
QStringList NcarCatalogueDefaultFields();
// The built captions of all 41 columns, in table order (what a saved field list indexes).
QStringList NcarCatalogueOfferedFields();

struct TNcarCatalogueSearch
{
    TNcarTypeSearchCriteria criteria;
    QStringList chosenCaptions;
    // The two orderability boxes with their captions; both or neither tick lists every type.
    bool orderable = true, notOrderable = false;
    QString orderableCaption, notOrderableCaption;
    int language = 1;
    QString daily, fixed;
};

TNcarTypeSearchQuery BuildNcarCatalogueSearch(const TNcarCatalogueSearch &search);

// A type may be deleted only when it is not orderable: its flag, upper-cased, is not "Y"
// (an empty flag included).
bool NcarTypeDeletable(const QString &orderableFlag);
// The orderability the switch gives a type of the flag.
QString NcarTypeSwitchedOrderability(const QString &orderableFlag);

} // namespace qiro::vhc
