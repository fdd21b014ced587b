#include "parts/common/partsmodule.h"

#include "invoicing/sell/sellform.h"
#include "parts/common/partsservices.h"
#include "parts/store/master/invoicepartnumbers.h"
#include "parts/store/master/stylehelp.h"
#include "parts/store/stock/stockchanges.h"
#include "parts/store/stock/storelist.h"
#include "parts/store/vouchers/modvouchersearch.h"
#include "parts/store/vouchers/viewvoucher.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

namespace {

QList<int> ChosenRows(const QStringList &ids)
{
    QList<int> out;
    for (const QString &id : ids)
        out << id.toInt();
    return out;
}

} // namespace

void RegisterPartsModule()
{
    // The stock browser from the menu, and as the chooser of stock rows.
    TModuleOpeners::Register(QStringLiteral("Tstorelist_frm"), [](QWidget *owner, const QVariantList &) {
        ShowStoreList(owner);
        return true;
    });
    // A temporary voucher that would make a stock negative shows how that stock ran.
    TNeighbourServices::ArticleStockMovesHook() = [](const TArticleStockMovesRequest &request) {
        ShowArticleStockChanges(request);
    };
    // A stock movement voucher from the partner history and the repair order's parts list.
    TModuleOpeners::Register(QStringLiteral("ViewMoveVoucher"), [](QWidget *owner, const QVariantList &args) {
        const int voucherId = args.value(0).toInt();
        if (voucherId <= 0)
            return false;
        ViewMoveVoucher(voucherId, owner);
        return true;
    });
    // The modifying vouchers from the menu, without a filter.
    TModuleOpeners::Register(QStringLiteral("Tvmod_search_frm"), [](QWidget *owner, const QVariantList &) {
        ShowModifyingVouchers(QString(), owner);
        return true;
    });
    TPartsServices::OpenStoreListChooserSlot() = [](TStoreListChoice &choice) {
        TStoreListChooserArgs a;
        a.owner = choice.owner;
        a.SiteId = choice.siteId;
        a.StockId = choice.stockId;
        a.CustomerId = choice.sourceCustomerId;
        a.FieldList = choice.columnPreset;
        a.MultiSelect = !choice.onlyOne;
        a.ReturnStoreIds = true;
        a.FullStock = choice.fullStock;
        const bool chosen = OpenStoreListChooser(a);
        choice.fullStock = a.FullStock;
        choice.chosen = ChosenRows(a.Result);
        return chosen;
    };
    TPartsServices::ChooseStoreItemsSlot() = [](TStoreItemsRequest &request) {
        TStoreListChooserArgs a;
        a.owner = request.owner;
        a.ArtId = request.partId;
        a.ArtgroupId = request.partGroupId;
        a.SiteId = request.siteId;
        a.StockId = request.storeId;
        a.CustomerId = request.sourceCustomerId;
        a.ArtNumber = request.partNumber;
        a.ArtName = request.partName;
        a.Locator = request.locator;
        a.FieldList = request.columnItems;
        a.MultiSelect = true;
        a.ReturnStoreIds = true;
        const bool chosen = ChooseStoreItems(a);
        request.chosen = ChosenRows(a.Result);
        return chosen;
    };
    // The sales invoice's "Raktár": the own site's store places, own and available,
    // sellable and not empty, several rows, their store row ids; "Teljes készlet" comes
    // back as the caller's whole-stock flag.
    TSellItemSources::StoreRows() = [](QWidget *owner, int siteId, bool, const QString &fieldList, int,
                                       bool &only1) {
        TStoreListChooserArgs a;
        a.owner = owner;
        a.SiteId = siteId;
        a.FieldList = fieldList;
        a.PlaceTypes = 1;
        a.OwnerTypes = 1;
        a.AvailabilityTypes = 1;
        a.EmptyFlags = 1 | 4;
        a.MultiSelect = true;
        a.ReturnStoreIds = true;
        a.ReplacementToo = a.SynonymsToo = true;
        if (!OpenStoreListChooser(a))
            return QStringList();
        only1 = a.FullStock;
        return a.Result;
    };
    TPartsServices::ChooseInvoicePartNumberSlot() = [](TInvoicePartNumberChoice &choice) {
        return ChooseInvoicePartNumber(choice);
    };
    TPartsServices::ViewMoveVoucherSlot() = [](QWidget *owner, int voucherId) {
        ViewMoveVoucher(voucherId, owner);
    };
    TPartsServices::PrintMoveVoucherSlot() = [](QWidget *owner, int voucherId, bool directPrint,
                                                const QString &order) {
        return PrintMoveVoucher(owner, voucherId, directPrint, order);
    };
    TPartsServices::ShowStyleHelpSlot() = [](QWidget *owner, const QList<int> &styleIds,
                                             const QStringList &names) {
        QStringList ids;
        for (int id : styleIds)
            ids << QString::number(id);
        ShowStyleHelp(ids, names, owner);
    };
    // The invoicing part numbers: the main menu passes (linking, check right, article)
    // as 0, 1, -1; the workshop's parts move (number, name, out number, article, out
    // name), the outs as pointers to texts.
    TModuleOpeners::Register(QStringLiteral("ChooseInvoicePartNumber"),
                             [](QWidget *owner, const QVariantList &args) {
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
}
