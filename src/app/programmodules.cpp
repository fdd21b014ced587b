#include "programmodules.h"

#include "accounting/common/accountingmodule.h"
#include "admin/adminmodule.h"
#include "crm/crmmodule.h"
#include "documents/documentsmodule.h"
#include "documents/print/invoiceprint.h"
#include "exchange/common/exchangemodule.h"
#include "finance/common/financemodule.h"
#include "fleet/common/fleetmodule.h"
#include "frontoffice/common/frontofficemodule.h"
#include "interfaces/common/interfacesmodule.h"
#include "invoicing/delivery/invoicetransmission.h"
#include "invoicing/invoicingservices.h"
#include "masterdata/masterdatamodule.h"
#include "office/officemodule.h"
#include "partners/partnersmodule.h"
#include "parts/common/partsmodule.h"
#include "plugins/pricelist/common/pricelistmodule.h"
#include "repairorder/common/repairordermodule.h"
#include "service/servicemodule.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "shell/qirosession.h"
#include "statistics/common/statisticsmodule.h"
#include "vehicles/vehiclesmodule.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "workshop/workshopmodule.h"

void RegisterProgramModules()
{
    // The core's library comes before the session's modules, so the session class is
    // handed to it here.
    TQiroSession::Register();
    RegisterProgramAreas();
}

void RegisterProgramAreas()
{
    // Likewise the choosers and windows of the areas above the shell.
    RegisterAdminModule();
    RegisterServiceModule();
    RegisterOfficeModule();
    RegisterDocumentsModule();
    RegisterMasterdataModule();
    RegisterPartnersModule();
    RegisterCrmModule();
    RegisterVehiclesModule();
    RegisterWorkshopModule();
    RegisterInvoicingModule();
    RegisterPartsModule();
    RegisterRepairOrderModule();
    RegisterFrontOfficeModule();
    RegisterServiceAdminModule();
    RegisterVehicleSalesModule();
    RegisterFinanceModule();
    RegisterAccountingModule();
    RegisterFleetModule();
    RegisterExchangeModule();
    RegisterStatisticsModule();
    RegisterInterfacesModule();
    RegisterPriceListModule();
    // Issued invoices print through the invoice print run (the PDF in the invoice folder,
    // shown and printed in the browser window), which hands electronic deliveries to the
    // invoicing area's delivery window.
    TInvoicingServices::InvoicePrinterSlot() = [](QWidget *, int invoiceId, bool printParam) {
        return do_print_invoice(invoiceId, printParam, false, false);
    };
    TInvoicingServices::CorrectedInvoicePrinterSlot() = [](QWidget *, int invoiceId, bool printParam,
                                                            const QVariant &correction) {
        return do_print_invoice(invoiceId, printParam, false, false, nullptr, correction);
    };
    InvoiceTransmissionHook() = [](QWidget *owner, int invoiceId, bool automatic) {
        return ShowInvoiceTransmission(owner, invoiceId, automatic);
    };
}
