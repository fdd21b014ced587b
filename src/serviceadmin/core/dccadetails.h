#pragma once
// The detail statements of the DCAA figures: one library text of coded sections, each a
// comment line naming its figure codes and one statement ending with ";". Selected
// columns the detail grid labels carry a decoration ("s1__workformnumber") that names
// their header and is cut off before the statement runs.

#include <QString>
#include <QStringList>

namespace qiro::serviceadmin {

struct TDccaDetailStatement
{
    QStringList lines; // empty: the figure has no detail list
    QString s1, s2;    // the decoration names found for the two columns (header keys)
};

// The header key a decorated line names, by the names in their order of preference;
// empty when none of them occurs.
QString DccaDecorationKey(const QString &line);
// The statement of a figure code: the first line that contains the code starts it, the
// lines after it up to the one ending with ";" (without it) form it, empty lines left
// out; nothing for an empty code, "c" or a code no line names.
TDccaDetailStatement DccaDetailStatement(const QStringList &library, const QString &code);
// The library the window keeps.
const QStringList &DccaDetailLibrary();

} // namespace qiro::serviceadmin
