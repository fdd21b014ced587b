#pragma once
// The fields of a VISTA order-to-delivery record (the server's table vistaotd) with the
// captions the user reads them under: the VISTA query's details page and the deal card's
// VISTA tab show a field under the same words.

#include <QString>

#include <span>

namespace qiro::vhc {

struct TVistaField
{
    const char *column;
    const char *caption;
};

// Every field in the order the details page shows them.
std::span<const TVistaField> VistaRecordFields();
// The caption of a column (compared without regard to case), through the language store;
// the column itself when the record has no such field.
QString VistaFieldCaption(const char *column);

} // namespace qiro::vhc
