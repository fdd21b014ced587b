#pragma once
// What the body-shop and SUG reports write into the dealer's template workbook: the
// check of the template's name, the body-shop statistics' fixed cells and the SUG
// placeholders.

#include <QString>

#include <vector>

namespace qiro::serviceadmin {

// A name with a "." passes only when the part after its first "." has exactly three
// characters (one closing double quote not counted); a name without "." passes.
bool TemplateNameValid(const QString &name);

// One cell of the body-shop statistics: its address and the procedure output written
// into it, as a count or as an amount.
struct TFabCell
{
    const char *address;
    const char *output;
    bool count;
};
const std::vector<TFabCell> &FabReportCells();

// The kind of a SUG placeholder cell text: 'f' a number, 's' a text, 0 no placeholder.
char SugPlaceholderKind(const QString &cellText);

} // namespace qiro::serviceadmin
