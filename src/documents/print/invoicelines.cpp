/*
 * Builds a whole invoice as a sequence of named rows on a Tbiz_form: head and banners, item lines,
 * closing sums, insurer's share, deposits, amount in words, VAT block, remarks, signature and page
 * foot. PrintInvoiceLines drives it: it resets the sums and flags in TInvoicePrintData, loads the
 * vehicle values, then walks the item dataset, where ipAddByKind picks row names from the item
 * type of the current record. What one line must remember for the next lives in an
 * InvoiceLineState made for that call. Closing rows are collected in a TBiz_group and flushed
 * block by block, so the order of the blocks is the order on paper.
 */
#include "base/advutils.h"
#include "base/conversions.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/logger.h"
#include "base/numbertext.h"
#include "base/odometertext.h"
#include "base/programerror.h"
#include "documents/output/browserform.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/output/warrantyprint.h"
#include "documents/print/bizformmodul.h"
#include "documents/print/invoiceprint.h"
#include "documents/print/invoiceprintsupport.h"
#include "documents/print/invoicevehicles.h"
#include "documents/print/printvalues.h"
#include "framework/amounts.h"
#include "framework/ui/globaldata.h"
#include "framework/vatreasons.h"
#include "framework/zizengine.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/zizdm.h"
#include <cmath>

namespace {
using namespace qiro::invoiceprint;
} // namespace

namespace {

// Memory of one pass over the item lines, made fresh in each PrintInvoiceLines call so that
// nothing leaks into the next invoice. The Pending flags start true and are cleared once their row
// has had its chance.
struct InvoiceLineState
{
    // inMenu is set by an item of type 8 with menutype 1 or 2 and cleared by 3 or 4. While it is
    // set, article and work lines move to the szla_fcj rows, or print nothing when menuHidden is
    // set. extraCharge comes from article lines outside a menu and asks for the add_charge remark
    // at the end.
    bool inMenu = false, menuHidden = false, extraCharge = false;
    // Section headings of a workshop invoice (type 2), each printed before the first line of its
    // section. Menutypes 1 to 4 set all four again, so the headings return inside and after a
    // menu.
    bool artHeaderPending = true, labHeaderPending = true, otherHeaderPending = true,
         memoHeaderPending = true;
    // Number of menutype 100 lines met. They are not printed where they stand but after the
    // deposits, and a count above zero also brings the szla_remat row.
    int authorityFees = 0;
    // vehicleRowsAllowed gets its real start value in PrintInvoiceLines; once it is false nothing
    // sets it true again, so the invoice's own vehicle is printed at most once. firstVehicleRow
    // chooses between szla_tet_ugk and szla_tet_ugk2.
    bool vehicleRowsAllowed = true, leasePending = true, firstVehicleRow = true, optionsPending = true;
    // Lets several used vehicle lines of a CZ or SK type 9 invoice with VAT_TYPE 1 share a single
    // row.
    bool kulRowDone = false;
    QString lastRentalContract;
    // The rows of lines the layout could not print at all.
    QStringList unprintedRows;
};

// The row of one invoice line. A layout that lacks the row of this kind of line prints the
// line on its general item row: a line left out would leave the printed lines short of the
// totals under them. A layout without any item row keeps the row's name, to be told.
void ipAddLine(Tbiz_form &doc, InvoiceLineState &st, const QString &row, int height = 0, bool repeat = false)
{
    // The height and repeat arguments go unchanged to whichever row is used in the end.
    if (doc.has_row(row)) {
        doc.add_row(row, height, repeat);
        return;
    }
    // The first name the layout knows wins, so the order matters: a layout with only szla_tet_cikk
    // and receipt_item prints a missing szla_shipment on szla_tet_cikk.
    for (const char *general : {"szla_ak_tet", "szla_tet_cikk", "receipt_item"})
        if (const QString name = QString::fromLatin1(general); doc.has_row(name)) {
            doc.add_row(name, height, repeat);
            return;
        }
    // Each name is kept once, so ten lines lacking the same row give one entry in the closing
    // message.
    if (!st.unprintedRows.contains(row))
        st.unprintedRows << row;
}

// A vehicle row is printed with the row colour switched off.
void ipAddPlainRow(Tbiz_form &doc, const QString &row, int height = 0, bool repeat = false)
{
    // The old value is restored rather than set to true, because the colour may be off for the
    // whole document. The row goes straight to add_row, so neither the general item rows nor
    // unprintedRows come into play here.
    const bool colour = doc.alternateRowColour;
    doc.alternateRowColour = false;
    doc.add_row(row, height, repeat);
    doc.alternateRowColour = colour;
}

// The leasing customer's row once, before the first sold vehicle of a leasing sale.
void ipAddLeaseRow(Tbiz_form &doc, TInvoicePrintData &d, InvoiceLineState &st, double salesType)
{
    if (!st.leasePending)
        return;
    // Sales type 1 always gets the row, type 3 gets it everywhere but in CZ, and other types get
    // none.
    if (salesType == 1 || (salesType == 3 && d.locality != QLatin1String("CZ")))
        ipAddPlainRow(doc, QStringLiteral("szla_lease_cus"));
    // Cleared even when no row was added: the first vehicle asked about decides for the invoice.
    // If it has sales type 0, a later vehicle of type 1 brings no leasing row.
    st.leasePending = false;
}

// A type-8 invoice with a negative net total on a system of type 4 prints no sold vehicle.
bool ipNegativeVehicleInvoice(const TInvoicePrintData &d)
{
    // The pointer is tested before the system parameter is read, so without a data module the
    // answer is false and the vehicle rows stay allowed.
    Tdata_mod *dm = PrintDataModule();
    return d.invoiceType == 8 && d.HeadNumber(QStringLiteral("inv_std_id")) == 0 &&
           d.HeadNumber(QStringLiteral("inv_value")) < 0 && dm &&
           dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4;
}

// The sold vehicle rows that go before an item (the vehicle of the invoice itself).
void ipAddInvoiceVehicleRows(Tbiz_form &doc, TInvoicePrintData &d, InvoiceLineState &st)
{
    const QString orderNo = d.HeadText(QStringLiteral("order_no"));
    const bool leaseFirst = PrintSysFlag("vhc_leas_cus_first_on_invoice");
    // The used vehicle is tried first, and clearing vehicleRowsAllowed then blocks the new vehicle
    // below, so one invoice gets one of the two rows here. This runs before each ordinary item,
    // but after the first hit it adds no more rows.
    if (st.vehicleRowsAllowed && !d.usedVehicle.vin.isEmpty()) {
        // Without the system flag the leasing row waits for the first item of type 9 or 10, where
        // ipAddByKind asks for it. leasePending keeps it from appearing in both places.
        if (leaseFirst)
            ipAddLeaseRow(doc, d, st, d.Number(QStringLiteral("q_hgk_data"), QStringLiteral("SALES_TYPE")));
        ipAddPlainRow(doc, QStringLiteral("szla_tet_hgk_auto"));
        st.vehicleRowsAllowed = false;
        // Entering the order number makes ipAddItemVehicleRows skip an item whose serial_number is
        // the same, which would otherwise print the vehicle a second time.
        d.printedVehicles << orderNo;
    }
    if (st.vehicleRowsAllowed && !d.newVehicle.model.isEmpty()) {
        if (leaseFirst)
            ipAddLeaseRow(doc, d, st, d.Number(QStringLiteral("q_ugk_data"), QStringLiteral("sales_type")));
        ipAddPlainRow(doc, QStringLiteral("szla_tet_ugk_auto"));
        st.vehicleRowsAllowed = false;
        d.printedVehicles << orderNo;
    }
    // With card data printing switched off no vehicle row was added, yet the order number still
    // counts as printed, so an item with that serial number brings no vehicle row either.
    if (!d.HeadText(QStringLiteral("NO_CARDATA_PRINT")).isEmpty())
        d.printedVehicles << orderNo;
}

// The item of a deposit invoice whose deposit is not paid: the vehicle it is paid on,
// then the deposit row.
void ipAddDepositVehicleItem(Tbiz_form &doc, TInvoicePrintData &d, InvoiceLineState &st)
{
    // The new vehicle comes first here, the reverse of ipAddInvoiceVehicleRows. The vehicle
    // appears only before the first deposit item, while the deposit row at the end is added for
    // each one.
    if (st.vehicleRowsAllowed && !d.newVehicle.model.isEmpty()) {
        ipAddPlainRow(doc, QStringLiteral("szla_tet_ugk_auto"));
        // The percentage row needs both a layout that has it and a percentage other than zero.
        if (doc.has_row(QStringLiteral("szla_tet_ugk_auto_deposit")) &&
            d.Text(QStringLiteral("q_ugk_data"), QStringLiteral("UGK_DEPOSIT_PERCENT")).toDouble() != 0)
            ipAddPlainRow(doc, QStringLiteral("szla_tet_ugk_auto_deposit"));
        st.vehicleRowsAllowed = false;
    }
    if (st.vehicleRowsAllowed && !d.usedVehicle.vin.isEmpty()) {
        ipAddPlainRow(doc, QStringLiteral("szla_tet_hgk_auto"));
        st.vehicleRowsAllowed = false;
    }
    ipAddLine(doc, st, QStringLiteral("inv_item_deposit"), 0, true);
}

// The vehicle and rental contract of a work or service item.
void ipAddItemVehicleRows(Tbiz_form &doc, TInvoicePrintData &d, InvoiceLineState &st)
{
    const QString I = QStringLiteral("q_item");
    // The column is not in every item dataset, so its presence is tested before it is read; a
    // missing column acts like an empty serial number and brings no vehicle row.
    const QString serial = d.HasColumn(I, QStringLiteral("serial_number"))
                               ? d.Text(I, QStringLiteral("serial_number"))
                               : QString();
    // An invoice from a work order is left out because PrintInvoiceLines has already dealt with
    // its vehicle row ahead of the items.
    if (d.HeadNumber(QStringLiteral("wkf_id")) == 0 && !serial.isEmpty() &&
        !d.printedVehicles.contains(serial)) {
        // The serial number is marked as printed even when ipNegativeVehicleInvoice holds the row
        // back, so later lines of the same vehicle stay silent too. Emptying the model keeps
        // ipAddInvoiceVehicleRows from taking this vehicle for the invoice's own.
        if (TakeItemNewVehicle(d, serial)) {
            if (!ipNegativeVehicleInvoice(d))
                doc.add_row(QStringLiteral("szla_tet_ugk_auto"), 0, true);
            d.printedVehicles << serial;
            st.vehicleRowsAllowed = false;
            d.newVehicle.model.clear();
        }
        // Not an else branch: a serial number accepted by both lookups gets both rows.
        if (TakeItemUsedVehicle(d, serial)) {
            doc.add_row(QStringLiteral("szla_tet_hgk_auto"), 0, true);
            d.printedVehicles << serial;
            st.vehicleRowsAllowed = false;
            d.usedVehicle.vin.clear();
        }
    }
    QString contract;
    // The contract is compared only after TakeItemRental has had the chance to fill it, so the
    // order of the conditions matters. Only the previous contract is remembered: lines of
    // contracts A, A, B, A give three rows, for A, B and A again.
    if (d.invoiceType == 10 && TakeItemRental(d, contract) && contract != st.lastRentalContract) {
        doc.add_row(QStringLiteral("szla_tet_rent"));
        st.lastRentalContract = contract;
    }
}

// Adds the rows of the current item record and updates the state for the lines after it. A line
// that is deliberately left out, such as one in a hidden menu, still returns true; false is kept
// for an unknown item type and makes the caller stop printing.
bool ipAddByKind(Tbiz_form &doc, TInvoicePrintData &d, InvoiceLineState &st)
{
    const QString I = QStringLiteral("q_item");
    const int kind = int(d.Number(I, QStringLiteral("itemtype")));
    const bool workshop = d.invoiceType == 2;
    // The rows with _eng in their name need all three: a positive count in the head and both
    // system flags. If one is missing, the plain rows are used.
    const bool priceColumns = d.HeadNumber(QStringLiteral("count_szla_fej_eng")) > 0 &&
                              PrintSysFlag("print_list_price") && PrintSysFlag("discount_to_price");
    const bool labourPrice = PrintSysFlag("print_labour_price");
    // A filled original_variable_symbol leads to the _storno rows, provided the layout has them.
    const bool creditItem = d.HasColumn(I, QStringLiteral("original_variable_symbol")) &&
                            !d.Text(I, QStringLiteral("original_variable_symbol")).isEmpty();
    const bool lstHide =
        d.HasColumn(I, QStringLiteral("lst_hide")) && !d.Text(I, QStringLiteral("lst_hide")).isEmpty();
    const QString memo = d.Text(I, QStringLiteral("memo"));
    switch (kind) {
    case 1: {
        // Decided before the extra charge test below, so an article inside a menu neither sets
        // extraCharge nor prints a section heading.
        if (st.inMenu) {
            if (!st.menuHidden)
                ipAddLine(doc, st, QStringLiteral("szla_fcj_anyag"), 0, true);
            return true;
        }
        // Either a non-zero add_charge or any text in sell_price_1 is enough, even the text 0.
        // Both columns are optional and are checked before they are read.
        if ((d.HasColumn(I, QStringLiteral("add_charge")) &&
             d.Number(I, QStringLiteral("add_charge")) != 0) ||
            (d.HasColumn(I, QStringLiteral("sell_price_1")) &&
             !d.Text(I, QStringLiteral("sell_price_1")).isEmpty()))
            st.extraCharge = true;
        if (workshop && st.artHeaderPending) {
            doc.add_row(QStringLiteral("szla_tet_service_art_header"), 0, true);
            st.artHeaderPending = false;
        }
        if (d.receiptVoucher) {
            ipAddLine(doc, st, QStringLiteral("receipt_item_article"), 0, true);
        } else {
            const bool customerNumbers =
                d.HeadNumber(QStringLiteral("cusart")) >= 1 && PrintSysFlag("use_customer_partnumber");
            // The name is put together in two steps. Without customer part numbers but with price
            // columns it is szla_tet_cikk_eng, and a credited item makes it
            // szla_tet_cikk_eng_storno.
            QString name = customerNumbers ? (priceColumns ? QStringLiteral("szla_tet_cikk_1_eng")
                                                           : QStringLiteral("szla_tet_cikk_1"))
                                           : (priceColumns ? QStringLiteral("szla_tet_cikk_eng")
                                                           : QStringLiteral("szla_tet_cikk"));
            if (creditItem && doc.has_row(QStringLiteral("szla_tet_cikk_storno")))
                name += QStringLiteral("_storno");
            ipAddLine(doc, st, name, 0, true);
        }
        // An additional row under the article, not a replacement for it. It is added directly, so
        // no general row stands in for it.
        if (d.HasColumn(I, QStringLiteral("STATCODE_ARTICLE")) &&
            !d.Text(I, QStringLiteral("STATCODE_ARTICLE")).isEmpty())
            doc.add_row(QStringLiteral("szla_tet_cikk_statcodes"), 0, true);
        return true;
    }
    case 7:
    case 12: {
        // Must run first, so that the vehicle or rental contract stands above the work item that
        // belongs to it.
        ipAddItemVehicleRows(doc, d, st);
        if (d.invoiceType == 15) {
            ipAddLine(doc, st, QStringLiteral("inv_item_deposit"), 0, true);
            return true;
        }
        // Tested ahead of the menu, so a rounding line is printed even while a hidden menu is
        // open.
        if (memo == QLatin1String("ROUND_ITEM")) {
            ipAddLine(doc, st, QStringLiteral("szla_ak_tet"), 0, true);
            return true;
        }
        // Overhead and extra discount lines pass by this branch and print as ordinary items even
        // inside a menu.
        if (st.inMenu && memo != QLatin1String("OVERHEAD_ITEM") &&
            memo != QLatin1String("VTYPE_2_EXTA_DISCOUNT")) {
            if (!st.menuHidden)
                ipAddLine(doc, st,
                          labourPrice ? QStringLiteral("szla_fcj_anyag") : QStringLiteral("szla_fcj_munka"));
            return true;
        }
        const bool labour = d.Text(I, QStringLiteral("witype_id")) == QLatin1String("2");
        if (workshop) {
            // At most one heading per line: work items of witype_id 2 open the labour section, the
            // others open the other section, each only while its flag is pending.
            if (labour && st.labHeaderPending) {
                doc.add_row(QStringLiteral("szla_tet_service_lab_header"), 0, true);
                st.labHeaderPending = false;
            } else if (!labour && st.otherHeaderPending) {
                doc.add_row(QStringLiteral("szla_tet_service_other_header"), 0, true);
                st.otherHeaderPending = false;
            }
        }
        if (d.receiptVoucher) {
            ipAddLine(doc, st, labour ? QStringLiteral("inv_item_deposit") : QStringLiteral("receipt_item"),
                      0, true);
            return true;
        }
        // Labour shows on an item row only if print_labour_price is on; otherwise it goes to
        // szla_shipment. A quantity of 0 also leads to szla_shipment, except for a credited item
        // whose layout has szla_ak_tet_storno: that one takes the plain storno row whatever the
        // price columns say.
        if (!labour || labourPrice) {
            const bool zero = d.Number(I, QStringLiteral("quantity")) == 0;
            if (creditItem && doc.has_row(QStringLiteral("szla_ak_tet_storno")))
                ipAddLine(doc, st,
                          zero || !priceColumns ? QStringLiteral("szla_ak_tet_storno")
                                                : QStringLiteral("szla_ak_tet_eng_storno"),
                          0, true);
            else
                ipAddLine(doc, st,
                          zero           ? QStringLiteral("szla_shipment")
                          : priceColumns ? QStringLiteral("szla_ak_tet_eng")
                                         : QStringLiteral("szla_ak_tet"),
                          0, true);
        } else {
            ipAddLine(doc, st, QStringLiteral("szla_shipment"), 0, true);
        }
        return true;
    }
    case 8: {
        const QString typeText = d.Text(I, QStringLiteral("menutype"));
        // An empty menutype becomes -1 and, like other values outside 1 to 4, ends in the memo
        // branch.
        const int menuType = typeText.isEmpty() ? -1 : typeText.toInt();
        // A menu's start or end opens a new stretch of the invoice, so the section headings may
        // appear once more.
        if (menuType >= 1 && menuType <= 4)
            st.artHeaderPending = st.labHeaderPending = st.otherHeaderPending = st.memoHeaderPending = true;
        if (menuType == 1 || menuType == 2) {
            // The hiding mark of the opening line holds for the lines of the whole menu. The
            // opening line itself is still printed, on a general item row instead of the menu row,
            // so the hidden contents keep one visible line.
            st.inMenu = true;
            st.menuHidden = lstHide;
            if (st.menuHidden)
                ipAddLine(doc, st,
                          d.receiptVoucher ? QStringLiteral("receipt_item") : QStringLiteral("szla_ak_tet"),
                          0, true);
            else
                ipAddLine(doc, st,
                          d.receiptVoucher ? QStringLiteral("receipt_item_fcj")
                                           : QStringLiteral("szla_fcj_ugk"),
                          0, true);
        } else if (menuType == 3) {
            ipAddLine(doc, st,
                      PrintSysFlag("print_jobsum") ? QStringLiteral("szla_megr_munka_sum")
                                                   : QStringLiteral("szla_megr_munka"),
                      0, true);
            st.inMenu = st.menuHidden = false;
        } else if (menuType == 4) {
            if (d.receiptVoucher)
                ipAddLine(doc, st, QStringLiteral("receipt_item_fcj"));
            else
                ipAddLine(doc, st, QStringLiteral("szla_megr_munka"), 0, true);
            st.inMenu = false;
            st.menuHidden = lstHide;
        } else {
            // The heading is settled before the hiding test, so a hidden memo line can still bring
            // the heading of its section.
            if (workshop && st.memoHeaderPending) {
                doc.add_row(QStringLiteral("szla_tet_service_memo_header"), 0, true);
                st.memoHeaderPending = false;
            }
            if (lstHide)
                return true;
            // Only counted here. PrintInvoiceLines walks the items again after the deposits and
            // prints these lines there, next to the amount to be paid.
            if (menuType == 100) {
                ++st.authorityFees;
                d.authorityFeeSeen = true;
                return true;
            }
            ipAddLine(doc, st, QStringLiteral("szla_megj_tet"), 0, true);
        }
        return true;
    }
    case 9:
    case 10: {
        // Only type 9 can be part of a menu; a type 10 line is printed on its own even while a
        // menu is open.
        if (kind == 9 && st.inMenu) {
            if (!st.menuHidden)
                ipAddLine(doc, st,
                          labourPrice ? QStringLiteral("szla_fcj_anyag") : QStringLiteral("szla_fcj_munka"));
            return true;
        }
        // One of three system flags is enough. The options are added once per invoice, so the type
        // of the first vehicle line decides which of the two lists is printed.
        if ((PrintSysFlag("auto_show_extars_on_print") || PrintSysFlag("auto_show_extars_on_print_details") ||
             PrintSysFlag("auto_show_serias_on_print_details")) &&
            st.optionsPending) {
            if (kind == 9)
                AddVehicleOptionLines(doc, d);
            else
                AddVehicleExtrasLines(doc, d);
            st.optionsPending = false;
        }
        // Does nothing if ipAddInvoiceVehicleRows has already settled the leasing row.
        ipAddLeaseRow(doc, d, st,
                      kind == 9 ? d.Number(QStringLiteral("q_ugk_data"), QStringLiteral("sales_type"))
                                : d.Number(QStringLiteral("q_hgk_data"), QStringLiteral("SALES_TYPE")));
        if (d.receiptVoucher) {
            ipAddLine(doc, st, QStringLiteral("receipt_item"), 0, kind == 9);
            return true;
        }
        const bool czsk = d.locality == QLatin1String("CZ") || d.locality == QLatin1String("SK");
        // PrintInvoiceLines uses the same combination of locality, invoice type and VAT type to
        // choose the closing sum and to replace the VAT block, so a change here has to be made
        // there as well.
        if (kind == 10 && czsk && d.invoiceType == 9 &&
            d.Number(QStringLiteral("q_hgk_data"), QStringLiteral("VAT_TYPE")) == 1) {
            if (!st.kulRowDone)
                ipAddLine(doc, st, QStringLiteral("szla_tet_ugk_kul"), 0, true);
            st.kulRowDone = true;
            return true;
        }
        // With three vehicle lines and a layout that has szla_tet_ugk2, the rows are szla_tet_ugk,
        // szla_tet_ugk2, szla_tet_ugk2. Without that row all three use szla_tet_ugk.
        ipAddLine(doc, st,
                  !st.firstVehicleRow && doc.has_row(QStringLiteral("szla_tet_ugk2"))
                      ? QStringLiteral("szla_tet_ugk2")
                      : QStringLiteral("szla_tet_ugk"),
                  0, true);
        st.firstVehicleRow = false;
        return true;
    }
    case 11:
        ipAddLine(doc, st, QStringLiteral("szla_shipment"));
        return true;
    case 20:
        ipAddLine(doc, st, d.receiptVoucher ? QStringLiteral("receipt_item") : QStringLiteral("szla_ak_tet"),
                  0, true);
        return true;
    // Guessing a row for an unknown type could misstate the line, so the type is reported and the
    // whole print ends.
    default:
        ShowProgramError(QStringLiteral("Print_invoice programmer error: undefined item type \"%1\" !")
                             .arg(d.Text(I, QStringLiteral("itemtype"))));
        return false;
    }
}

} // namespace

// Prints the invoice described by the print data onto the form, from the first head to the back
// side. Returns false if there is no layout to work with or an item type is unknown; in the second
// case the rows added before it are already on the form.
bool PrintInvoiceLines(Tbiz_form &doc, TInvoicePrintData &d)
{
    // A form that already has layout rows can go on without the module. EnsureBizFormModul is
    // called only when no instance exists yet.
    if (!Tbiz_form_modul::Instance() && !EnsureBizFormModul() && !doc.layout.rows.size())
        return false;
    const QString H = QStringLiteral("q_head");
    doc.pageNumber = 1;
    doc.lastPageMode = false;
    doc.group = nullptr;
    // Sums of an earlier invoice never reach this one.
    d.vatListNet = d.vatListVat = d.vatListGross = 0;
    for (auto &v : d.vatSummary)
        v = TInvoicePrintData::VatRec();
    d.authorityFeeSeen = false;
    // These three values work together below. A deposit invoice that is neither paid nor set to
    // show VAT takes a short form: deposit rows for its items, inv_footer_deposit as closing row
    // and no VAT block.
    const bool deposit = !d.HeadText(QStringLiteral("elolegszla")).isEmpty();
    const bool depositPaid = !JsonReadStr(d.reply, QStringLiteral("eloleg_fizetve")).isEmpty();
    const bool depositWithVat = PrintSysFlag("deposit_with_vat");
    const bool czsk = d.locality == QLatin1String("CZ") || d.locality == QLatin1String("SK");
    const bool usedVatType1 = d.Number(QStringLiteral("q_hgk_data"), QStringLiteral("VAT_TYPE")) == 1;
    // Cleared before the head rows and tested after them, so a suppression set while they are
    // being added takes effect on this invoice only.
    d.proformaBannerSuppressed = false;
    doc.add_row(doc.firstHead);
    if (d.HeadNumber(QStringLiteral("inv_std_id")) != 0)
        doc.add_row(deposit ? QStringLiteral("szla_strbanner_elo") : QStringLiteral("szla_strbanner"));
    if (d.proforma && !d.proformaBannerSuppressed)
        doc.add_row(QStringLiteral("szla_proforma"));
    if (PrintSysFlag("istestsys"))
        doc.add_row(QStringLiteral("szla_teszt"));
    InvoiceLineState st;
    // Has to come before the items, since the vehicle row methods decide by the used vehicle's vin
    // and the new vehicle's model.
    LoadInvoiceVehicleValues(d);
    st.vehicleRowsAllowed =
        d.HeadText(QStringLiteral("NO_CARDATA_PRINT")).isEmpty() && !ipNegativeVehicleInvoice(d);
    // The vehicle of a work order is printed here, ahead of the items. Further vehicle rows are
    // barred even if not_vhc_print left this one out.
    if (d.HeadNumber(QStringLiteral("wkf_id")) != 0) {
        if (d.HeadText(QStringLiteral("not_vhc_print")).isEmpty())
            doc.add_row(d.workOrderCopy ? QStringLiteral("szla_szerviz_gk_workform")
                                        : QStringLiteral("szla_szerviz_gk"));
        st.vehicleRowsAllowed = false;
    }
    if (deposit && (depositWithVat || depositPaid))
        doc.add_row(QStringLiteral("szla_eloleg_banner"));
    // The alternating colour is meant for the item lines only and is switched off again right
    // after them.
    doc.alternateRowColour = PrintSysFlag("biz_row_color");
    TBiz_group group(&doc);
    {
        QString first;
        // The order of the tests is the order of precedence: a CZ or SK type 9 invoice with
        // VAT_TYPE 1 gets szla_lab_ossz_kul even if it has deposits or is a work order copy.
        if (d.receiptVoucher || d.invoiceType == 15)
            first = d.workOrderCopy ? QStringLiteral("szla_lab_ossz_workform")
                                    : QStringLiteral("receipt_footer_sum");
        else if (!deposit || depositWithVat || depositPaid) {
            TZRpcClientDBDataset *dep = d.Set(QStringLiteral("q_deposit"));
            const bool deposits = dep && dep->Active() && !dep->IsEmpty();
            // An end invoice whose layout heads its advances apart opens its closing block with
            // that head, in every locality: its totals, after the advances' deductions, follow
            // them, so the sums before and the one amount due after the deductions both read.
            if (czsk && d.invoiceType == 9 && usedVatType1)
                first = QStringLiteral("szla_lab_ossz_kul");
            else if (d.workOrderCopy)
                first = QStringLiteral("szla_lab_ossz_workform");
            else if (deposits && doc.has_row(QStringLiteral("szla_lab_ossz_with_deposit")))
                first = QStringLiteral("szla_lab_ossz_with_deposit");
            else
                first = QStringLiteral("szla_lab_ossz");
        } else
            first = QStringLiteral("inv_footer_deposit");
        // The first closing row is put in the group before any item is printed, because doc.group
        // is pointed at the group for the last item and the group must already hold what follows
        // that item.
        group.add(first);
    }
    TZRpcClientDBDataset *items = d.items();
    if (items && items->Active()) {
        items->First();
        while (!items->Eof()) {
            // Record numbers start at 1, so with three records the last one is recognised at 3 >=
            // 3.
            const bool last = items->RecNo() >= items->RecordCount();
            if (last)
                doc.group = &group;
            // The last record is never skipped, so there is always a record to step to. That
            // record is handled in this same pass, which is why the test for the last one is
            // repeated after the step.
            if (!last && items->FindField(QStringLiteral("NON_PRINTABLE_ITEM")) &&
                !items->FindField(QStringLiteral("NON_PRINTABLE_ITEM"))->IsNull()) {
                items->Next();
                if (items->RecNo() >= items->RecordCount())
                    doc.group = &group;
            }
            // Memo and menu lines (type 8) of a short-form deposit invoice still go through
            // ipAddByKind. This branch leaves the pass early and therefore moves the dataset on
            // itself; without that the loop would not end.
            if (deposit && !depositWithVat && !depositPaid &&
                d.Number(QStringLiteral("q_item"), QStringLiteral("itemtype")) != 8) {
                ipAddDepositVehicleItem(doc, d, st);
                items->Next();
                continue;
            }
            ipAddInvoiceVehicleRows(doc, d, st);
            if (!ipAddByKind(doc, d, st)) {
                // The group is a local object, so the form must not keep a pointer to it after the
                // return.
                doc.group = nullptr;
                return false;
            }
            items->Next();
        }
    }
    doc.alternateRowColour = false;
    // The pointer is dropped before the flush, so the group's own rows are not added with the
    // group still attached as the block to follow.
    doc.group = nullptr;
    group.flush();
    // The insurer's share of a repair, or of a vehicle sale that is no leasing sale.
    if (d.HeadNumber(QStringLiteral("insurance_ver_id")) != 0) {
        const double newSales = d.Number(QStringLiteral("q_ugk_data"), QStringLiteral("sales_type"));
        const double usedSales = d.Number(QStringLiteral("q_hgk_data"), QStringLiteral("SALES_TYPE"));
        const auto leasing = [](double t) { return t == 1 || t == 3; };
        // For a repair the sales types play no part. For a vehicle sale both must be outside 1 and
        // 3: new type 0 with used type 3 prints no insurer rows.
        if ((d.invoiceType == 2 && !PrintSysFlag("insurace_no_kompenzal")) ||
            ((d.invoiceType == 8 || d.invoiceType == 9) && !leasing(newSales) && !leasing(usedSales))) {
            // A part with an amount of 0 is left out, while the insurer's and the customer's
            // payment rows are added whatever their amounts.
            const auto addIf = [&](const char *column, const char *row) {
                if (d.HeadNumber(QString::fromLatin1(column)) != 0)
                    group.add(QString::fromLatin1(row));
            };
            addIf("obsolate_painting", "szla_obsolate_painting");
            group.add(QStringLiteral("szla_bizt_bizt_fizet"));
            addIf("biztosito_ugyfel_onresz_eng", "szla_bizt_ugyf_onr_eng");
            addIf("biztosito_ugyfel_onresz", "szla_bizt_ugyf_onr");
            addIf("biztosito_ugyfel_avulas", "szla_bizt_ugyf_av");
            if (d.invoiceType == 2)
                addIf("biztosito_ugyfel_afa", "szla_bizt_ugyf_AFA");
            group.add(QStringLiteral("szla_bizt_ugyf_fizet"));
        }
    }
    // Deposits and authority fees.
    TZRpcClientDBDataset *dep = d.Set(QStringLiteral("q_deposit"));
    const bool deposits = dep && dep->Active() && !dep->IsEmpty();
    if (deposits || st.authorityFees > 0) {
        if (deposits)
            for (dep->First(); !dep->Eof(); dep->Next())
                group.add(QStringLiteral("szla_eloleg"));
        if (st.authorityFees > 0) {
            // The items dataset can be used without a test here, because the fee count rises only
            // inside the loop over it. The second walk finds the lines that ipAddByKind had only
            // counted.
            group.add(QStringLiteral("szla_hatosagi_dijak"));
            for (items->First(); !items->Eof(); items->Next())
                if (d.Number(QStringLiteral("q_item"), QStringLiteral("itemtype")) == 8 &&
                    d.Number(QStringLiteral("q_item"), QStringLiteral("menutype")) == 100)
                    group.add(QStringLiteral("inv_item_deposit"));
        }
        // The amount due closes the block whether deposits, fees or both opened it.
        group.add(QStringLiteral("szla_fizetendo"));
    }
    // The amount in words.
    if (d.invoiceType != 15) {
        const double toPay = d.HeadNumber(QStringLiteral("to_pay"));
        QString words = QStringLiteral("szla_azaz");
        // The plain row stays for RO and for an amount of 0. Elsewhere payment type 1 with -500 to
        // pay gives szla_azaz_kp_p_storno, and type 2 with 500 gives szla_azaz_atut_p.
        if (d.locality != QLatin1String("RO") && toPay != 0) {
            const int payKind = int(d.HeadNumber(QStringLiteral("ptype_type")));
            if (payKind == 1)
                words =
                    toPay > 0 ? QStringLiteral("szla_azaz_kp_p") : QStringLiteral("szla_azaz_kp_p_storno");
            else if (payKind == 2)
                words = toPay > 0 ? QStringLiteral("szla_azaz_atut_p")
                                  : QStringLiteral("szla_azaz_atut_p_storno");
        }
        // A layout without the payment-kind rows prints the plain one.
        group.add(doc.has_row(words) ? words : QStringLiteral("szla_azaz"));
    }
    if (st.authorityFees > 0)
        group.add(QStringLiteral("szla_remat"));
    group.flush();
    // The VAT block.
    TZRpcClientDBDataset *vat = d.Set(QStringLiteral("q_vat_sum"));
    // Left out for short-form deposits and type 15. CZ or SK type 9 invoices with VAT_TYPE 1 get
    // their own pair of rows further down instead.
    if ((!deposit || depositWithVat || depositPaid) && d.invoiceType != 15 &&
        !(czsk && d.invoiceType == 9 && usedVatType1) && vat && vat->Active() && !vat->IsEmpty()) {
        const QString currency = d.HeadText(QStringLiteral("curr_iso_code"));
        const double rate = d.HeadNumber(QStringLiteral("rate"));
        // Reads the current VAT record, so the answer can change from row to row. With invoice
        // currency EUR, a record coded EUR is not foreign at any rate, one coded HUF is, and one
        // without a code is foreign only if the rate differs from 1.
        const auto foreign = [&] {
            const QString code = d.Text(QStringLiteral("q_vat_sum"), QStringLiteral("lang_code"));
            return (rate != 1 || !code.isEmpty()) && code != currency;
        };
        // A layout without the foreign-currency VAT rows prints the rates on the plain ones:
        // their figures are the invoice's currency too.
        const auto orPlain = [&](const QString &row, const QString &plain) {
            return doc.has_row(row) ? row : plain;
        };
        const QString plainHead =
            d.workOrderCopy ? QStringLiteral("szla_lab_afafej_workform") : QStringLiteral("szla_lab_afafej");
        const QString plainRow =
            d.workOrderCopy ? QStringLiteral("szla_lab_afa_workform") : QStringLiteral("szla_lab_afa");
        // The heading follows the first record, so the dataset has to stand on it before foreign()
        // is asked.
        vat->First();
        group.add(foreign() ? orPlain(QStringLiteral("szla_lab_afafej_dev"), plainHead) : plainHead);
        d.vatListNet = d.vatListVat = d.vatListGross = 0;
        for (; !vat->Eof(); vat->Next()) {
            const QString S = QStringLiteral("q_vat_sum");
            if (foreign()) {
                group.add(orPlain(QStringLiteral("szla_lab_afa_dev"), plainRow));
                // The sums take the same columns as the row just chosen. Foreign records have
                // their gross added up from net and VAT, while the others bring it in tbrutto.
                d.vatListNet += d.Number(S, QStringLiteral("tlang_curr_netto"));
                d.vatListVat += d.Number(S, QStringLiteral("tlang_curr_vat"));
                d.vatListGross += d.Number(S, QStringLiteral("tlang_curr_netto")) +
                                  d.Number(S, QStringLiteral("tlang_curr_vat"));
            } else {
                group.add(plainRow);
                d.vatListNet += d.Number(S, QStringLiteral("tinv_value"));
                d.vatListVat += d.Number(S, QStringLiteral("ttax_value"));
                d.vatListGross += d.Number(S, QStringLiteral("tbrutto"));
            }
        }
        // With a single VAT record the total would only repeat its row. The loop has run to the
        // end, so the dataset is put back on the last record for foreign() to read.
        if (PrintSysFlag("print_vat_sum_after_recap") && vat->RecordCount() > 1) {
            vat->Last();
            group.add(foreign() ? QStringLiteral("szla_lab_afa_dev_sum")
                                : QStringLiteral("szla_lab_afa_sum"));
        }
    }
    // Why a line bears no VAT, once per reason, as the lines' VAT codes give it.
    if (doc.has_row(QStringLiteral("szla_afa_mentesseg")) && items && items->Active()) {
        QStringList reasons;
        // Each line may carry both codes. Reasons are compared by their text: three lines with one
        // reason and a fourth with another give two rows, in the order first met.
        for (items->First(); !items->Eof(); items->Next())
            for (const char *code : {"vat_exemption", "out_of_vat"}) {
                const QString reason =
                    qiro::VatReasonText(d.Text(QStringLiteral("q_item"), QString::fromLatin1(code)));
                if (!reason.isEmpty() && !reasons.contains(reason))
                    reasons << reason;
            }
        for (const QString &reason : std::as_const(reasons)) {
            // The row gets its text through this field, which is overwritten by the next reason
            // and emptied after the loop, so it must be set right before each add.
            d.vatReason = reason;
            group.add(QStringLiteral("szla_afa_mentesseg"));
        }
        d.vatReason.clear();
    }
    if (czsk && d.invoiceType == 9 && usedVatType1) {
        group.add(QStringLiteral("szla_lab_afafejKUL"));
        group.add(QStringLiteral("szla_lab_afaKUL"));
    }
    if (!d.HeadText(QStringLiteral("CASH_SETTLEMENT")).isEmpty())
        group.add(QStringLiteral("CASH_SETTLEMENT"));
    group.flush();
    // One non-zero amount is enough to print all three rows, so the parts, labour and other sums
    // appear together, in a block of their own.
    if (d.invoiceType == 2 && PrintSysFlag("print_parts_sum") &&
        (d.HeadNumber(QStringLiteral("inv_parts_netto")) != 0 ||
         d.HeadNumber(QStringLiteral("inv_lab_netto")) != 0 ||
         d.HeadNumber(QStringLiteral("inv_other_netto")) != 0)) {
        group.add(QStringLiteral("szla_parts_sum"));
        group.add(QStringLiteral("szla_lab_sum"));
        group.add(QStringLiteral("szla_others_sum"));
        group.flush();
    }
    // Switched on once the sums are out and before the remarks, signature and foot are added.
    doc.lastPageMode = true;
    if (d.invoiceType != 15) {
        if (d.HeadNumber(QStringLiteral("rate")) != 1 && PrintSysFlag("print_szla_rate") && czsk)
            group.add(QStringLiteral("szla_rate"));
        if (!d.notFordSuppliers.isEmpty()) {
            group.add(QStringLiteral("not_ford_parts"));
            // The list is emptied once its remark has been added, so the same names do not turn up
            // on a later print from this data.
            d.notFordSuppliers.clear();
        }
        if (st.extraCharge)
            group.add(QStringLiteral("add_charge"));
        if (d.HeadNumber(QStringLiteral("alv_sum")) != 0)
            group.add(QStringLiteral("szla_kozv_szolg"));
        // An invoice without tax gets at most one of these remarks. Export types 6 and 7 go first;
        // the general one also needs an export type text, no services counted and a VAT type other
        // than 1.
        if (d.HeadNumber(QStringLiteral("tax_value")) == 0) {
            const int exportType = int(d.HeadNumber(QStringLiteral("export_type_id")));
            if (exportType == 6)
                group.add(QStringLiteral("szla_tax_stock"));
            else if (exportType == 7)
                group.add(QStringLiteral("szla_group_tax_sale"));
            else if (!usedVatType1 && !d.HeadText(QStringLiteral("export_type")).isEmpty() &&
                     d.HeadNumber(QStringLiteral("szolg_count")) == 0)
                group.add(QStringLiteral("szla_eu_afa"));
        }
    }
    SetDataProtectionMarks(group, doc, d);
    const bool fromWorkOrder = d.HeadNumber(QStringLiteral("wkf_id")) != 0;
    // A receipt voucher skips the footer texts, the remarks here and the signature; only its work
    // order copy gets a closing row.
    if (!d.receiptVoucher) {
        TZRpcClientDBDataset *footers = d.Set(QStringLiteral("q_inv_footer"));
        if (doc.has_row(QStringLiteral("szla_footer")) && footers && footers->Active())
            for (footers->First(); !footers->Eof(); footers->Next())
                if (!d.Text(QStringLiteral("q_inv_footer"), QStringLiteral("DESCRIPTION")).isEmpty())
                    group.add(QStringLiteral("szla_footer"));
        if (d.HeadNumber(QStringLiteral("excise_voucher")) == 3)
            group.add(QStringLiteral("excise_to_not_excise"));
        if (!czsk && d.HeadText(QStringLiteral("export_type")).isEmpty() && d.invoiceType == 9 &&
            usedVatType1)
            doc.add_row(QStringLiteral("szla_kulonb_afa"));
        // not_print_subscribe holds back the ordinary signature rows, but not the closing row of a
        // work order copy nor szla_alairas_1 of a type 15 invoice.
        const bool noSignature = !d.HeadText(QStringLiteral("not_print_subscribe")).isEmpty();
        if (fromWorkOrder) {
            if (d.workOrderCopy)
                group.add(QStringLiteral("szla_lab_veg_workform"));
            else if (!noSignature)
                group.add(QStringLiteral("szla_lab_veg"));
        } else if (d.invoiceType == 15) {
            group.add(QStringLiteral("szla_alairas_1"));
        } else if (!noSignature) {
            group.add(QStringLiteral("szla_alairas"));
        }
    } else if (d.workOrderCopy) {
        group.add(QStringLiteral("szla_lab_veg_workform"));
    }
    group.flush();
    if (doc.isCitroen)
        FillVatSummary(d, int(d.HeadNumber(QStringLiteral("curr_decimal"))),
                       int(d.HeadNumber(QStringLiteral("tax_dec"))));
    if (!d.HeadText(QStringLiteral("suzuki_pro_logo")).isEmpty())
        doc.add_row(QStringLiteral("suzuki_pro_logo"));
    // Read after the last flush, because the rows added until then may have raised the page
    // number. A one-page invoice gets the normal page foot, a longer one the last page's foot, and
    // a height of 0 means the layout has none.
    if (doc.pageNumber == 1) {
        if (doc.footHeight != 0)
            doc.add_row(doc.pageFoot, doc.footHeight);
    } else if (doc.lastFootHeight != 0) {
        doc.add_row(doc.lastPageFoot, doc.lastFootHeight);
    }
    if (!doc.backSide.isEmpty())
        doc.add_row(doc.backSide);
    // Told once, after everything else is on the form, and the print still counts as done. The
    // names are joined, for example as szla_shipment, szla_ak_tet.
    if (!st.unprintedRows.isEmpty())
        ipMessage(GetLangText(2170201, QStringLiteral(
                                           "A nyomtatási formában nincs tételsor (%s): a számla ezen tételei "
                                           "nem kerültek nyomtatásra!"))
                      .replace(QStringLiteral("%s"), st.unprintedRows.join(QStringLiteral(", "))));
    return true;
}
