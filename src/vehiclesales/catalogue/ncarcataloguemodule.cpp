/*
 * Ties three menu names to the functions that open the catalogue windows; each opener returns true
 * once its function has returned, whether or not a window appeared.
 */
#include "vehiclesales/catalogue/ncarcataloguemodule.h"

#include "shell/moduleopeners.h"
#include "vehiclesales/catalogue/ncarbasictypesdelete.h"
#include "vehiclesales/catalogue/ncaroptions.h"
#include "vehiclesales/catalogue/ncarrepair.h"

#include <QVariantList>

void RegisterNcarCatalogue()
{
    // The menu opens the catalogue for maintenance (argument 1); 0 opens it to read.
    TModuleOpeners::Register(QStringLiteral("Open_ncar_options"), [](QWidget *, const QVariantList &args) {
        // Without an argument the catalogue opens for maintenance, as it does for any non-zero
        // one.
        ShowNcarTypeCatalogue(nullptr, args.isEmpty() || args.first().toInt() != 0);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ncar_basic_types_delete"), [](QWidget *, const QVariantList &) {
        ShowTypeCatalogueDeletion();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_ncar_repair_frm"), [](QWidget *, const QVariantList &) {
        ShowCatalogueDuplicateCheck();
        return true;
    });
}
