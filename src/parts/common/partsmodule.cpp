#include "parts/common/partsmodule.h"

#include "parts/store/vouchers/viewvoucher.h"
#include "shell/moduleopeners.h"

void RegisterPartsModule()
{
    // The partner history and the repair order's parts list open a stock voucher by its
    // id alone.
    TModuleOpeners::Register(QStringLiteral("ViewMoveVoucher"), [](QWidget *owner, const QVariantList &args) {
        ViewMoveVoucher(args.value(0).toInt(), owner);
        return true;
    });
}
