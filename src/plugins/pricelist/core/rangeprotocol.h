#pragma once
// The layout of the nested array a price-list workbook's "Delphi_GetVehicles" answers: one
// descriptor per element kind (its number, caption, kind, size, whether it may be empty,
// whether it is a key, where its cell lies), the element descriptors of each array by
// position, and the handlers that log the errors.

#include "plugins/pricelist/core/vartree.h"

namespace nuxo {

// The root: models, then the common data as the last element.
const TVarFieldDesc &RangeRootDesc();

} // namespace nuxo
