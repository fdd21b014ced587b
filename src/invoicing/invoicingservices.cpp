#include "invoicing/invoicingservices.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "documents/print/cashdocprint.h"
#include "documents/print/invoicedocument.h"
#include "invoicing/cardterminal/gpepos.h"
#include "invoicing/cash/cashdeskchoice.h"
#include "invoicing/cash/cashsettlement.h"
#include "invoicing/cash/currencystockopening.h"
#include "invoicing/cash/invoicehistory.h"
#include "invoicing/cashdesk/cashdeskclosing.h"
#include "invoicing/cashdesk/cashdeskclosinglist.h"
#include "invoicing/cashdesk/countdown.h"
#include "invoicing/cashreg/cashreceipt.h"
#include "invoicing/cashreg/cashregclosing.h"
#include "invoicing/delivery/invoicetransmission.h"
#include "invoicing/eet/czeetcommunication.h"
#include "invoicing/intvoucher/intvoucherlist.h"
#include "invoicing/items/sellitemeditors.h"
#include "invoicing/nav/navexternal.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "invoicing/nav/navqueue.h"
#include "invoicing/nav/navtaxnumber.h"
#include "invoicing/other/importinvoice.h"
#include "invoicing/other/invheadmod.h"
#include "invoicing/other/openinvoice.h"
#include "invoicing/other/purchasevoucher.h"
#include "invoicing/search/billheadersearch.h"
#include "invoicing/search/billlist.h"
#include "invoicing/sell/sellform.h"
#include "invoicing/storno/sellstorno.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"

#include <cstdlib>

TInvoicingServices::ArtUnitChooser &TInvoicingServices::ArtUnitChooserSlot()
{
    static ArtUnitChooser slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

int TInvoicingServices::ChooseArtUnit(QWidget *owner, int currentId)
{
    return qiro::RunSlot(ArtUnitChooserSlot(), "parts", currentId, owner, currentId);
}

TInvoicingServices::ArticleItemEditor &TInvoicingServices::ArticleItemEditorSlot()
{
    static ArticleItemEditor slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TInvoicingServices::EditSaleArticleItem(TSaleArticleItemRequest &request)
{
    return qiro::RunSlot(ArticleItemEditorSlot(), "parts", false, request);
}

void PresetSprintSaleType(TSaleArticleItemRequest &request, bool exceptionalBuyer, bool notToSprint, bool editable,
                          const std::function<QVariant(const QString &field)> &line)
{
    request.sprintType2 = exceptionalBuyer;
    request.sprintType3 = notToSprint;
    request.sprintTypeEditable = editable;
    if (line) {
        request.makeCode = line(QStringLiteral("IS_SPRINT_ARTICLE")).toString();
        request.sprintSaleTypeId = line(QStringLiteral("SPRINT_SALE_TYPE_ID")).toInt();
    }
}

bool TInvoicingServices::EditArticleItem(QWidget *owner, int itemType, int tempHeadId, int &itemId,
                                         bool negativeQuantitiesAllowed,
                                         const std::function<void(TSaleArticleItemRequest &request)> &prepare)
{
    TSaleArticleItemRequest request;
    request.owner = owner;
    request.negativeQuantitiesAllowed = negativeQuantitiesAllowed;
    request.itemType = itemType;
    request.tempHeadId = tempHeadId;
    request.itemId = itemId;
    if (prepare)
        prepare(request);
    const bool written = EditSaleArticleItem(request);
    itemId = request.itemId;
    return written;
}

TInvoicingServices::PrintInvoiceAndPayCashFn &TInvoicingServices::PrintInvoiceAndPayCashSlot()
{
    static PrintInvoiceAndPayCashFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TInvoicingServices::PrintInvoiceAndPayCash(const TInvoiceCashPayRequest &request)
{
    return qiro::RunSlot(PrintInvoiceAndPayCashSlot(), "invoicing", false, request);
}

bool TInvoicingServices::OfferInvoiceAtAutomaticCashDesk(QWidget *owner, int invoiceId, int payKind, int currencyId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int desk = dm ? dm->GetSysParamInt(QStringLiteral("automatically_cashier")) : 0;
    if (invoiceId <= 0 || desk == 0 || (payKind != 1 && payKind != 3) ||
        (dm->GetSysParamStr(QStringLiteral("payment_card_dll_path")).trimmed().isEmpty() &&
         dm->GetSysParamInt(QStringLiteral("payment_card_bplus_port")) <= 0))
        return false;
    TInvoiceCashPayRequest pay;
    pay.owner = owner;
    pay.cashDeskId = desk;
    pay.invoiceId = invoiceId;
    pay.currencyDecimals = dm->GetCurrencyDecimals(currencyId);
    PrintInvoiceAndPayCash(pay);
    return true;
}

TInvoicingServices::RunCzEetCommunicationFn &TInvoicingServices::RunCzEetCommunicationSlot()
{
    static RunCzEetCommunicationFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TInvoicingServices::RunCzEetCommunication(QWidget *owner, const QString &documentGuid)
{
    qiro::RunSlot(RunCzEetCommunicationSlot(), "invoicing", qiro::NoAnswer, owner, documentGuid);
}

TInvoicingServices::EditInvoicePayableInfoFn &TInvoicingServices::EditInvoicePayableInfoSlot()
{
    static EditInvoicePayableInfoFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TInvoicingServices::EditInvoicePayableInfo(TInvoicePayableInfo &request)
{
    return qiro::RunSlot(EditInvoicePayableInfoSlot(), "invoicing", false, request);
}

TInvoicingServices::IsInvoicePayableInfoUsedFn &TInvoicingServices::IsInvoicePayableInfoUsedSlot()
{
    static IsInvoicePayableInfoUsedFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

bool TInvoicingServices::IsInvoicePayableInfoUsed()
{
    return qiro::AskSlot(IsInvoicePayableInfoUsedSlot(), false);
}

TInvoicingServices::ShowInvoiceReadImportFn &TInvoicingServices::ShowInvoiceReadImportSlot()
{
    static ShowInvoiceReadImportFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

void TInvoicingServices::ShowInvoiceReadImport(QWidget *owner, int reportLineNo)
{
    qiro::RunSlot(ShowInvoiceReadImportSlot(), "exchange", qiro::NoAnswer, owner, reportLineNo);
}

TInvoicingServices::EditSupplierInvoiceFn &TInvoicingServices::EditSupplierInvoiceSlot()
{
    static EditSupplierInvoiceFn slot;
    QIRO_NOTE_SLOT(slot);
    return slot;
}

int TInvoicingServices::EditSupplierInvoice(QWidget *owner, int tempHeadId, const QString &prefix)
{
    return qiro::RunSlot(EditSupplierInvoiceSlot(), "parts", 0, owner, tempHeadId, prefix);
}

TInvoicingServices::InvoicePrinter &TInvoicingServices::InvoicePrinterSlot()
{
    static InvoicePrinter slot = [](QWidget *owner, int invoiceId, bool printParam) {
        return PrintInvoiceDocument(owner, invoiceId, printParam, false, false);
    };
    return slot;
}

bool TInvoicingServices::PrintInvoice(QWidget *owner, int invoiceId, bool printParam)
{
    return InvoicePrinterSlot() && InvoicePrinterSlot()(owner, invoiceId, printParam);
}

TInvoicingServices::CorrectedInvoicePrinter &TInvoicingServices::CorrectedInvoicePrinterSlot()
{
    static CorrectedInvoicePrinter slot = [](QWidget *owner, int invoiceId, bool printParam,
                                             const QVariant &correction) {
        return PrintInvoiceDocument(owner, invoiceId, printParam, false, false, correction);
    };
    return slot;
}

bool TInvoicingServices::PrintCorrectedInvoice(QWidget *owner, int invoiceId, bool printParam,
                                               const QVariant &correction)
{
    return CorrectedInvoicePrinterSlot() && CorrectedInvoicePrinterSlot()(owner, invoiceId, printParam, correction);
}

void TInvoicingServices::SendInvoice(QWidget *owner, int invoiceId)
{
    ShowInvoiceTransmission(owner, invoiceId);
}

void TInvoicingServices::HandleNavOnlineInvoiceError(const QString &text)
{
    ::HandleNavOnlineInvoiceError(text);
}

void ShowInvoiceHistory(QWidget *owner, int invoiceId, const QString &invoiceNumber)
{
    if (invoiceId == 0)
        return;
    Tinvoice_history_frm form(std::abs(invoiceId), invoiceNumber, owner);
    form.refresh();
    form.exec();
}

void PrintEnvelopes(QWidget *owner, int customerId, const QList<int> &invoiceIds, const TEnvelopePrint &print)
{
    QVariantList ids;
    for (int id : invoiceIds)
        ids << id;
    TModuleOpeners::Call(owner, QStringLiteral("PrintEnvelopes"),
                         {customerId, ids, print.printerIndex, !print.format.isEmpty(), print.sender, print.format},
                         QStringLiteral("finance"));
}

void RegisterInvoicingModule()
{
    RegisterNavOnlineInvoice();
    RegisterNavTaxNumber();
    RegisterNavQueue();
    RegisterNavExternalInvoices();
    RegisterCashRegisterClosing();
    RegisterCashDeskClosing();
    RegisterCashDeskEntries();
    RegisterInvoiceHistoryServices();
    RegisterCurrencyStockOpening();
    RegisterCzEetCommunication();
    RegisterCashSettlement();
    RegisterCardTerminal();
    RegisterSmallDialogs();
    // By its form's name, and as the importer's "Szamlak lekerdezese" of the menu.
    for (const char *name : {"TBillheader_search_frm", "Open_billsearch"})
        TModuleOpeners::Register(QLatin1String(name), [](QWidget *owner, const QVariantList &) {
            return ShowInvoiceHeaderSearch(owner);
        });
    // The other areas' invoice choosers open the header search.
    RegisterInvoiceHeaderSearch();
    // The deposit taken over by a parts move of the workshop: caption, the deposit at
    // hand and where the entered amount goes.
    TModuleOpeners::Register(
        QStringLiteral("AskDepositAmount"), [](QWidget *owner, const QVariantList &args) {
            auto *amount = static_cast<double *>(args.value(2).value<void *>());
            if (!amount)
                return false;
            *amount = AskDepositAmount(owner, args.value(0).toString(),
                                       qiro::Decimal::FromDouble(args.value(1).toDouble()))
                          .ToDouble();
            return true;
        });
    // A suspended credit note draft resumed by another area's list.
    TModuleOpeners::Register(QStringLiteral("ShowSellStorno"), [](QWidget *owner, const QVariantList &args) {
        int written = 0;
        return ShowSellStorno(owner, args.value(0).toInt(), written, QString(), true);
    });
    // An invoice viewed from another area's list: invoice id, another site's invoice.
    TModuleOpeners::Register(QStringLiteral("ShowSellForm"), [](QWidget *owner, const QVariantList &args) {
        TSellFormArgs sell;
        sell.owner = owner;
        sell.invoiceId = args.value(0).toInt();
        sell.edit = false;
        sell.modal = true;
        sell.printParam = true;
        sell.ownInstance = !args.value(1).toBool();
        ShowSellForm(sell);
        return sell.opened;
    });
    // An issued invoice shown (the deposit invoices a buyer order's conversion made); with
    // an item type, a temporary invoice the previous user left at a re-login, finished
    // where it was left: OK when it has items, else a new item of that type.
    TModuleOpeners::Register(QStringLiteral("ShowSellInvoice"), [](QWidget *owner, const QVariantList &args) {
        const int id = args.value(0).toInt();
        if (id <= 0)
            return false;
        if (args.size() < 2) {
            TSellFormArgs sell;
            sell.owner = owner;
            sell.invoiceId = id;
            sell.modal = true;
            sell.printParam = true;
            ShowSellForm(sell);
            return sell.opened;
        }
        int written = 0;
        return ShowSellInvoice(owner, id, written, QString(), true, true, false, false, false, true,
                               args.value(1).toInt(), false, false, QString());
    });
    // The internal voucher register from the main menu.
    TModuleOpeners::Register(QStringLiteral("Tint_voucherst_frm"), [](QWidget *owner, const QVariantList &) {
        return ShowInternalVoucherRegister(owner);
    });
    // A written internal voucher viewed from another area's list (the partner history).
    TModuleOpeners::Register(QStringLiteral("ShowInternalVoucher"), [](QWidget *owner, const QVariantList &args) {
        int voucherId = args.value(0).toInt();
        if (voucherId <= 0)
            return false;
        OpenInternalVoucher(owner, 0, voucherId, QString(), false, true, 0);
        return true;
    });
    // Browsing from the menu: no caller takes the items.
    TModuleOpeners::Register(QStringLiteral("Tbill_list_frm"), [](QWidget *owner, const QVariantList &) {
        Tbill_list_frm form(owner);
        form.exec();
        return true;
    });
    // The vehicle's purchase voucher from the used-vehicle purchase and the vehicle cards:
    // own order number, seller, buyer status, purchase price.
    TModuleOpeners::Register(QStringLiteral("ShowPurchaseVoucher"), [](QWidget *owner, const QVariantList &args) {
        return ShowPurchaseVoucher(args.value(0).toString(), args.value(1).toInt(), args.value(2).toInt(),
                                   args.value(3).toDouble(), owner);
    });
    // Opening invoices from the main menu: customer accounts, and the vehicles' opening
    // cost-of-goods-sold items.
    TModuleOpeners::Register(QStringLiteral("Open_inv_open_2"), [](QWidget *owner, const QVariantList &) {
        ShowOpeningInvoices(owner, QString(), 0, 0, 0, 0);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_inv_open_1"), [](QWidget *owner, const QVariantList &) {
        ShowVehicleOpeningElabe(owner, QString(), 0, 0, 0);
        return true;
    });
    RegisterOpeningInvoicesOpener();
    // The discount statements of the shop and the service: the search with their set.
    TModuleOpeners::Register(QStringLiteral("Open_billist"),
                             [](QWidget *owner, const QVariantList &) { return ShowDiscountStatement(owner); });
    // The cash document print of a Slovak or Romanian site asks the register first.
    CashRegisterCopyHook() = [](const QString &documentGuid) { return PrintOnCashRegister(documentGuid); };
    TModuleOpeners::Register(QStringLiteral("ShowExternalInvoiceImport"), [](QWidget *owner, const QVariantList &) {
        ShowExternalInvoiceImport(owner);
        return true;
    });
    // The header change of a written invoice: invoice id, type, read-only head.
    TModuleOpeners::Register(QStringLiteral("ShowInvoiceHeaderChange"), [](QWidget *owner, const QVariantList &args) {
        return ShowInvoiceHeaderChange(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toBool(), owner);
    });
    // The closing list of a cash desk from the finance area's closing and its query:
    // desk id, closing id, day number, choose the printer, desk name.
    TModuleOpeners::Register(QStringLiteral("PrintCashDeskClosingList"), [](QWidget *owner, const QVariantList &args) {
        PrintCashDeskClosingList(args.value(0).toInt(), args.value(1).toInt(), args.value(2).toInt(),
                                 args.value(3).toBool(), args.value(4).toString(), owner);
        return true;
    });
}

void RegisterOpeningInvoicesOpener()
{
    // From the cash and bank item windows and the vehicle invoice: order number, partner,
    // kind, net and gross amount.
    TModuleOpeners::Register(QStringLiteral("ShowOpeningInvoices"), [](QWidget *owner, const QVariantList &args) {
        ShowOpeningInvoices(owner, args.value(0).toString(), args.value(1).toInt(), args.value(2).toInt(),
                            args.value(3).toDouble(), args.value(4).toDouble());
        return true;
    });
}
