#include "parts/common/partsmodule.h"

#include "parts/common/partsservices.h"
#include "parts/store/master/invoicepartnumbers.h"
#include "parts/store/master/stylehelp.h"
#include "parts/buyorder/buyordv.h"
#include "parts/store/vouchers/viewvoucher.h"
#include "parts/temp/resumevoucher.h"
#include "documents/prefixes/prefixchooser.h"
#include "shell/moduleopeners.h"

void RegisterPartsModule()
{
    TPartsServices::ChooseInvoicePartNumberSlot() = [](TInvoicePartNumberChoice &choice) {
        return ChooseInvoicePartNumber(choice);
    };
    TPartsServices::ViewMoveVoucherSlot() = [](QWidget *owner, int voucherId) { ViewMoveVoucher(voucherId, owner); };
    TPartsServices::PrintMoveVoucherSlot() = [](QWidget *owner, int voucherId, bool directPrint, const QString &order) {
        return PrintMoveVoucher(owner, voucherId, directPrint, order);
    };
    TPartsServices::ShowStyleHelpSlot() = [](QWidget *owner, const QList<int> &styleIds, const QStringList &names) {
        QStringList ids;
        for (int id : styleIds)
            ids << QString::number(id);
        ShowStyleHelp(ids, names, owner);
    };
    // The invoicing part numbers: the main menu passes (linking, check right, article)
    // as 0, 1, -1; the workshop's parts move (number, name, out number, article, out
    // name), the outs as pointers to texts.
    TModuleOpeners::Register(QStringLiteral("ChooseInvoicePartNumber"), [](QWidget *owner, const QVariantList &args) {
        TInvoicePartNumberChoice choice;
        choice.owner = owner;
        if (args.size() == 3) {
            choice.linking = args.value(0).toInt() != 0;
            choice.checkRight = args.value(1).toInt() != 0;
            choice.artId = args.value(2).toInt();
            ChooseInvoicePartNumber(choice);
            return true;
        }
        choice.partNumber = args.value(0).toString();
        choice.searchName = args.value(1).toString();
        choice.artId = args.value(3).toInt();
        if (!ChooseInvoicePartNumber(choice))
            return false;
        if (auto *number = static_cast<QString *>(args.value(2).value<void *>()))
            *number = choice.chosenNumber;
        if (auto *name = static_cast<QString *>(args.value(4).value<void *>()))
            *name = choice.chosenDescription;
        return true;
    });
    // The colour legend of the sales invoice's items and the duplicate partners: the
    // style ids as integers, labelled by the style sheet.
    TModuleOpeners::Register(QStringLiteral("ShowStyleHelp"), [](QWidget *owner, const QVariantList &args) {
        QStringList ids;
        for (const QVariant &id : args)
            ids << QString::number(id.toInt());
        ShowStyleHelp(ids, {}, owner);
        return true;
    });

    // Temporary vouchers: the menu's "Incomplete Vouchers" reopens a suspended one in
    // the window of its kind.
    TModuleOpeners::Register(QStringLiteral("ShowSuspendedVouchers"),
                             [](QWidget *owner, const QVariantList &) { return ResumeSuspendedVoucher(owner); });
    // Buyer orders: the typed slot, and the openers of the earlier areas: an order by its
    // id to look at (the customer's events), the temporary voucher a user change left
    // (head id, item type, text), or a new order for a prefix of the customer orders with
    // a customer (none: both chosen).
    TPartsServices::OpenBuyerOrderVoucherSlot() = [](TBuyerOrderVoucherRequest &request) {
        return OpenBuyerOrderVoucher(request);
    };
    TPartsServices::PrintBuyerOrderSlot() = [](QWidget *owner, int orderId) { return PrintBuyerOrder(owner, orderId); };
    TModuleOpeners::Register(QStringLiteral("OpenBuyerOrderVoucher"), [](QWidget *owner, const QVariantList &args) {
        TBuyerOrderVoucherRequest request;
        request.owner = owner;
        if (args.size() == 1) {
            request.orderId = args.value(0).toInt();
            request.editable = false;
            OpenBuyerOrderVoucher(request);
            return request.opened;
        }
        if (args.size() >= 3) {
            // Left by the previous user at a user change: his interrupted action goes on.
            request.tempHeadId = args.value(0).toInt();
            request.autoAction = true;
            OpenBuyerOrderVoucher(request);
            return request.opened;
        }
        int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0, orderType = 0;
        request.prefix = args.size() == 2 ? args.value(1).toString()
                                          : ChoosePrefixSimple(2, 0, 0, QString(), QString(), QString(),
                                                               QStringLiteral("(1,13,15)"), prefixId, moveType,
                                                               payType, invoiceType, orderType);
        if (request.prefix.isEmpty())
            return false;
        request.customerId = args.value(0).toInt();
        OpenBuyerOrderVoucher(request);
        return request.opened;
    });
}
