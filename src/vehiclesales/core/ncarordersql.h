#pragma once
// The new-vehicle order form's type search, without any widget: the 40 columns a user may
// list (each with the select expression the search adds for it), the default choice, and
// the statement over the orderable types of the catalogue with its conditions and the
// readable summary of the criteria. Every criterion the user typed reaches the server only
// as a named parameter, trimmed; names compare whole and regardless of case, the
// production code as a part of the code.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <vector>

struct TZColumnDef;

namespace qiro::vhc {

const std::vector<TZColumnDef> &NcarOrderColumnDefs();
// The built captions of the default choice, in table order.
QStringList NcarOrderDefaultFields();

// One criterion as the search page holds it: the label's caption and the typed or chosen text.
struct TNcarTypeCriterion
{
    QString caption, text;
};

struct TNcarTypeSearchCriteria
{
    TNcarTypeCriterion brand, model, modelYear, type, design, motorType, typeCode, gear, drive;
};

struct TNcarTypeSearchQuery
{
    QString sql;
    // Named parameters (name without the colon, text value).
    QList<QPair<QString, QString>> params;
    // "caption = text" of every criterion used, joined with ", ".
    QString summary;
};

// The chosen captions' select lines in their order; captions no definition has, and the
// columns every search selects, add nothing. language is the current language's number;
// daily and fixed are the texts of a rate kind.
QString NcarOrderSearchSelectList(const QStringList &chosenCaptions, int language, const QString &daily,
                                  const QString &fixed);
TNcarTypeSearchQuery BuildNcarTypeSearch(const TNcarTypeSearchCriteria &criteria,
                                         const QStringList &chosenCaptions, int language,
                                         const QString &daily, const QString &fixed);

} // namespace qiro::vhc
