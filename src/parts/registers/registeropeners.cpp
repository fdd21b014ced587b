/*
 * Ties menu names to the functions that open the registers and reports of the parts store. One
 * table pairs each name with a function, and a loop hands every pair to TModuleOpeners.
 */
#include "parts/registers/registeropeners.h"

#include "parts/registers/losttran.h"
#include "parts/registers/marginranges.h"
#include "parts/registers/productgroups.h"
#include "parts/registers/searchtypes.h"
#include "parts/registers/shipmenttypes.h"
#include "parts/registers/vhcagecategories.h"
#include "parts/registers/vinmakes.h"
#include "parts/registers/warehouses.h"
#include "parts/reports/consignlist.h"
#include "parts/reports/importersales.h"
#include "parts/reports/partsales.h"
#include "shell/moduleopeners.h"

void RegisterPartsRegisterOpeners()
{
    // The names are the keys the openers are registered under, so a changed spelling is a
    // different key. A function fits here if it takes just the owner widget.
    const struct
    {
        const char *name;
        void (*open)(QWidget *);
    } openers[] = {
        {"Tsearchtype_frm", &ShowSearchTypeRegister},
        {"Tproduct_group_frm", &ShowProductGroupRegister},
        {"Tshipment_type_frm", &ShowShipmentTypeRegister},
        {"Tmargin_ranges_frm", &ShowMarginRangeRegister},
        {"Tvhc_age_category_frm", &ShowVhcAgeCategoryRegister},
        {"Tstock_frm", &ShowWarehouseRegister},
        {"Open_vin_wmi_brand", &OpenVinMakeLinks},
        {"Open_consign_list", &ShowConsignmentList},
        {"Open_list_sell_pellora", &OpenImporterSalesReport},
        {"Tlosttran_frm", &ShowLostSales},
        {"Open_pinvlist", &OpenPartSalesReport},
        {"Open_pbelsolist", &OpenInternalIssueReport},
    };
    // The lambda keeps its own copy of the function pointer, because the table is gone when this
    // function returns. Call arguments are ignored, and true is returned once the opener comes
    // back.
    for (const auto &o : openers)
        TModuleOpeners::Register(QString::fromLatin1(o.name),
                                 [open = o.open](QWidget *owner, const QVariantList &) {
                                     open(owner);
                                     return true;
                                 });
}
