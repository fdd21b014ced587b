#pragma once
// The repair-order window's entry points for the other areas: the OpenWorkform opener in
// the forms earlier areas call it with, and the services' slots.

#include <QVariantList>

struct TWorkformOpenRequest;

namespace qiro::repairorder {

// The opener's argument forms: {id} (to modify with the right "workform_edit", else to
// view), {id, modify}, and {prefix, VIN, plate, own order number} for a new repair order.
// False when the arguments fit none of them.
bool WorkformRequestFromArgs(const QVariantList &args, TWorkformOpenRequest &request, bool canEdit);

void RegisterWorkformServices();

} // namespace qiro::repairorder
