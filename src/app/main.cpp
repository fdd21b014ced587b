// The qiro executable: the process-wide services, then the core, then their release.

#include "admin/adminmodule.h"
#include "base/exception.h"
#include "crm/crmmodule.h"
#include "documents/documentsmodule.h"
#include "documents/print/invoiceprint.h"
#include "masterdata/masterdatamodule.h"
#include "framework/ui/programunits.h"
#include "framework/ui/qirocore.h"
#include "frontoffice/common/frontofficemodule.h"
#include "invoicing/delivery/invoicetransmission.h"
#include "invoicing/invoicingservices.h"
#include "office/officemodule.h"
#include "parts/common/partsmodule.h"
#include "partners/partnersmodule.h"
#include "repairorder/common/repairordermodule.h"
#include "service/servicemodule.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "vehicles/vehiclesmodule.h"
#include "vehiclesales/common/vehiclesalesmodule.h"
#include "shell/qirosession.h"
#include "workshop/workshopmodule.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <cstdio>

namespace {
// A command-line error or a second start: the text has been shown already.
constexpr int CommandLineErrorExitCode = 2;
} // namespace

int main(int argc, char **argv)
{
    // Without TZ, glibc re-reads /etc/localtime on every local-time conversion, which
    // makes loading date columns of large results several times slower.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QCoreApplication::setApplicationName(QStringLiteral("qiro"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QIRO_VERSION));
    qiro::InitializeProgramUnits();
    // The core's library comes before the session's modules, so the session class is
    // handed to it here.
    TQiroSession::Register();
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
    // Issued invoices print through the invoice print run (the PDF in the invoice folder,
    // shown and printed in the browser window), which hands electronic deliveries to the
    // invoicing area's delivery window.
    TInvoicingServices::InvoicePrinterSlot() = [](QWidget *, int invoiceId, bool printParam) {
        return do_print_invoice(invoiceId, printParam, false, false);
    };
    InvoiceTransmissionHook() = [](QWidget *owner, int invoiceId, bool automatic) {
        return ShowInvoiceTransmission(owner, invoiceId, automatic);
    };
    int exitCode = 0;
    try {
        exitCode = TZApplicationBaseCore::Execute<TQiroCore>(argc, argv, TZAppFrameworkConfig());
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s: %s\n", e.ClassName(), e.what());
        exitCode = CommandLineErrorExitCode;
    }
    qiro::FinalizeProgramUnits();
    return exitCode;
}
