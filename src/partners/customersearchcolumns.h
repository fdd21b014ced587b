#pragma once
// The catalogue of the partner search's result columns: 181 definitions in a fixed
// order (a saved field choice stores positions in the list of offered columns, so the
// order is part of the stored format), the rights rule of each position, and the
// default field choice.

#include "framework/columndefs.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace qiro::partners {

inline constexpr int CustomerSearchColumnCount = 181;

// One row of a fixed column catalogue: field, caption (text id), width, editor, group
// prefix (text id), default choice, technical (never offered), rights letter.
struct TCatalogueRow
{
    const char *field;
    const char *caption;
    int captionId;
    int width;
    const char *editor;
    const char *group;
    int groupId;
    bool chosen;
    bool technical;
    char rights;
};
// The column definitions of catalogue rows, numbered from 0.
std::vector<TZColumnDef> CatalogueColumnDefs(const TCatalogueRow *rows, size_t count);
// Whether a user with these rights may see a column of the rights letter ('-' none).
bool IsRightsLetterAllowed(char letter, const std::function<bool(const QString &)> &hasRight);

// The catalogue, numbered 0 to 180.
const std::vector<TZColumnDef> &CustomerSearchColumnDefs();
// The rights letter of a position ('-' none), and the rights any one of which allows it.
char SearchColumnRightsLetter(int position);
QStringList SearchColumnRights(char letter);
// Whether the user may see the column at the position; `hasRight` tells a right silently.
bool IsSearchColumnAllowed(int position, const std::function<bool(const QString &)> &hasRight);
// The built captions of the default choice, in catalogue order.
QStringList DefaultSearchFieldChoice();
// The built captions of every offered (non-technical) column, in catalogue order.
QStringList OfferedSearchFieldCaptions();

} // namespace qiro::partners
