#include "plugins/pricelist/common/pricelistmodule.h"

void RegisterPriceListModule()
{
    // Nothing is installed yet: the area's menu lines answer "not available".
}
