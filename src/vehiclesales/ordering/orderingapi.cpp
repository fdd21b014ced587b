#include "vehiclesales/ordering/orderingapi.h"

#include "shell/runslot.h"

namespace {
const char *const OrderFormArea = "vehicle sales: new-vehicle orders";
}

bool ChooseNcarTypeExtra(TNcarTypeExtraChoice &)
{
    qiro::ShowServiceNotAvailable(OrderFormArea);
    return false;
}

bool ShowVhcRegTaxCalc(TVhcRegTaxCalc &)
{
    qiro::ShowServiceNotAvailable(OrderFormArea);
    return false;
}

bool OpenNcarOrderFromBasicData(TNcarOrderFromBasicData &)
{
    qiro::ShowServiceNotAvailable(OrderFormArea);
    return false;
}

void ShowCreatedOrderNumbers(QWidget *, const QString &, const QString &, const QString &, bool)
{
    qiro::ShowServiceNotAvailable(OrderFormArea);
}
