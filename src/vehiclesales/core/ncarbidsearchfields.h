#pragma once
// The fields a user may list in the quotation search: 274 constant column definitions, each
// with the select expression the search adds for it (the four customer blocks built from
// one pattern). The user's choice is a list of built captions, mapped back to definitions
// when the grid is rebuilt and when the statement is built.

#include <QString>
#include <QStringList>

#include <vector>

struct TZColumnDef;

namespace qiro::vhc {

const std::vector<TZColumnDef> &NcarBidSearchColumns();
// The built captions of the default choice, in table order.
QStringList NcarBidSearchDefaultFields();
// The select list of the chosen captions in their order, a line per field with an
// expression of its own (the two order numbers are columns of the statement's fixed head).
// language is the current language's number (index + 1); daily and fixed are the texts of a
// rate kind.
QString NcarBidSearchSelectList(const QStringList &chosenCaptions, int language, const QString &daily,
                                const QString &fixed);

} // namespace qiro::vhc
