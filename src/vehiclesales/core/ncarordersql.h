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

// How a catalogue column's select line is made: nothing (a column of the fixed head), an
// expression as it stands, the translated name of a code table's row, the daily or fixed
// kind of a rate, or a base price with the registration tax converted into that side's
// currency. The type catalogue's own search lists the same columns in its own order.
enum class TNcarTypeColumnKind
{
    Fixed,
    Column,
    Name,
    Rate,
    WithRegTax
};

struct TNcarTypeColumnRow
{
    const char *field;
    int captionId;
    const char *caption;
    int width;
    bool chosen, amount;
    TNcarTypeColumnKind kind;
    const char *expression;
    const char *table;
    // The editor of the column when it is neither text nor an amount.
    const char *editor = nullptr;
};

// The column definitions of a row table, each row's index its ID.
std::vector<TZColumnDef> NcarTypeColumnDefs(const TNcarTypeColumnRow *rows, size_t count);
// The chosen captions' select lines of a row table whose definitions are defs.
QString NcarTypeSelectList(const TNcarTypeColumnRow *rows, const std::vector<TZColumnDef> &defs,
                           const QStringList &chosenCaptions, int language, const QString &daily,
                           const QString &fixed);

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

// Which types by their orderability: the order form's (orderable or unset), the catalogue's
// not orderable ones ("N"), or all.
enum class TNcarOrderability
{
    Orderable,
    NotOrderable,
    Any
};
// The statement over the catalogue with the given select lines of chosen columns; a caption
// given for the orderability adds it to the summary.
TNcarTypeSearchQuery BuildNcarTypeSearchWith(const TNcarTypeSearchCriteria &criteria, const QString &selectList,
                                             TNcarOrderability orderability,
                                             const QString &orderabilityCaption = QString());

} // namespace qiro::vhc
