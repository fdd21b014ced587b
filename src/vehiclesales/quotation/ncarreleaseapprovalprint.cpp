// The print of one hand-over approval voucher: a page header on every page (number,
// day, units and the column headings), a numbered line per vehicle in the order of the
// basic data ids, and at the end two signature boxes at the foot of the page. Its texts
// are English and stay so in every language; a voucher without vehicles still prints.

#include "vehiclesales/quotation/ncarreleaseapprovalprint.h"

#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcsql_p.h"
#include "vehiclesales/common/vhclistvoucher.h"
#include "vehiclesales/core/ncarreleaseapprovalsql.h"
#include "vehiclesales/quotation/ncarreleaseapproval.h"

#include <QApplication>

#include <memory>

// Both tables are made here, so PrintNcarReleaseApproval can close them even after
// LoadReleaseApprovalPrint has returned early; qr_voucher stays null until a report is built.
Tncar_release_approval_print_frm::Tncar_release_approval_print_frm(QObject *owner)
    : QObject(owner), mem_head(std::make_unique<TZMemTable>()), mem_items(std::make_unique<TZMemTable>())
{
    setObjectName(QStringLiteral("ncar_release_approval_print_frm"));
}

// Defaulted here because the header only forward declares the table and report types, and
// unique_ptr needs them complete to delete them.
Tncar_release_approval_print_frm::~Tncar_release_approval_print_frm() = default;

void Tncar_release_approval_print_frm::LoadReleaseApprovalPrint(int id)
{
    if (!EnsureDmVHC())
        return;
    TZRpcClientDBQuery &query = TdmVHC::Instance()->qry();
    // Both selects run through the data module's one query object, so the head is loaded into
    // mem_head before the query is prepared again for the lines.
    qiro::vhc::detail::PrepareVhcQuery(query, {qiro::vhcrelease::ReleaseApprovalPrintHeadSql()},
                                       {{QStringLiteral("pRELEASE_APPROVAL_ID"), id}});
    qiro::vhc::detail::VhcLoadInto(query, mem_head.get(), this, QStringLiteral("qry_head"));
    qiro::vhc::detail::PrepareVhcQuery(query, {qiro::vhcrelease::ReleaseApprovalPrintItemsSql()},
                                       {{QStringLiteral("prelease_approval_id"), id}});
    qiro::vhc::detail::VhcLoadInto(query, mem_items.get(), this, QStringLiteral("qry_items"));
    // The lines numbered from 1 in their order.
    head = {};
    // Emptied first because the loop below appends: a second load on the same form would otherwise
    // keep the earlier voucher's lines.
    lines.clear();
    // An id without a head row leaves number, day and units empty; the report is built all the
    // same.
    if (!mem_head->IsEmpty()) {
        mem_head->First();
        head = {mem_head->FieldByName(QStringLiteral("RELEASE_APPROVAL_NO"))->AsString(),
                VhcVoucherDay(mem_head->FieldByName(QStringLiteral("RECORD_CREATE_DATE"))->Value()),
                mem_head->FieldByName(QStringLiteral("UNITS"))->AsString()};
    }
    int position = 0;
    for (mem_items->First(); !mem_items->Eof(); mem_items->Next()) {
        // A column missing from the result gives an empty cell.
        const auto value = [this](const char *field) {
            const TField *f = mem_items->FindField(QLatin1String(field));
            return f ? f->AsString() : QString();
        };
        lines.append({QString::number(++position), value("MODEL"), value("VIN_NUMBER"), value("INVOICE_NUMBER"),
                      VhcVoucherDay(value("INVOICE_PAYMENT_DATE")), value("RELEASE_APPROVAL_MEMO")});
    }
    buildReport();
}

void Tncar_release_approval_print_frm::buildReport()
{
    qr_voucher = std::make_unique<qiro::report::TZBandReport>();
    TVhcListVoucher voucher;
    voucher.title = QStringLiteral("OEV RELEASE APPROVAL");
    voucher.number = head.number;
    voucher.headFields = {{QStringLiteral("Date:"), head.day}, {QStringLiteral("Units:"), head.units}};
    voucher.listTitle = QStringLiteral("Vehicles List");
    voucher.groupHeadings = {{3, 4, QStringLiteral("Payment")}};
    // Left edges in mm, in the same order as the six headings and the six cells of each line, so a
    // column is added or moved in all three together. The number column runs from 0 to 12, which
    // is 12 mm, and the model from 12 to 57, which is 45 mm.
    voucher.columnLeftMm = {0, 12, 57, 97, 132, 157};
    voucher.columnHeadings = {QStringLiteral("No."),     QStringLiteral("Model"), QStringLiteral("VIN"),
                              QStringLiteral("Invoice"), QStringLiteral("Date"),  QStringLiteral("Way")};
    voucher.headingPoints = 8;
    for (const TLine &l : lines)
        voucher.lines.append({{l.pos}, {l.model}, {l.vin}, {l.invoice}, {l.date}, {l.memo}});
    voucher.leftSignature = QStringLiteral("Accounting");
    voucher.rightSignature = QStringLiteral("Approval");
    BuildVhcListVoucher(*qr_voucher, voucher);
}

// The form is on the stack although it has a parent: it is destroyed when this function ends and
// leaves the parent's child list, so it is not deleted twice. If the vehicle data module cannot be
// had, there is no report and the print dialog is skipped.
void PrintNcarReleaseApproval(int id)
{
    QWidget *owner = QApplication::activeWindow();
    Tncar_release_approval_print_frm form(owner);
    form.LoadReleaseApprovalPrint(id);
    if (form.qr_voucher)
        PrintQuickReport(owner, form.qr_voucher.get(), false);
    form.mem_head->Close();
    form.mem_items->Close();
}
