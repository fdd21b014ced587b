#include "parts/common/partsmodule.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "documents/output/bigquestion.h"
#include "documents/prefixes/prefixchooser.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "partners/documentagent.h"
#include "parts/buyorder/bordermemo.h"
#include "parts/buyorder/borderreserve.h"
#include "parts/buyorder/buyordv.h"
#include "parts/certify/certifyform.h"
#include "parts/certify/wkfalvsearch.h"
#include "parts/common/partsservices.h"
#include "parts/common/showdiscount.h"
#include "parts/documents/buyorders/buyorder.h"
#include "parts/counter/counter.h"
#include "parts/counter/quickwork.h"
#include "parts/receipt/receitem.h"
#include "parts/receipt/supordsearch.h"
#include "parts/documents/register/miscsearch.h"
#include "parts/documents/register/shipmentlist.h"
#include "parts/documents/saleline/sellitem.h"
#include "parts/documents/shipment/shipmentv.h"
#include "parts/documents/salereturn/shipmentstorno.h"
#include "parts/documents/sitemove/sitemove.h"
#include "parts/master/article/articleform.h"
#include "controls/formhelpers.h"
#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "parts/master/discounts/contractdiscount.h"
#include "parts/master/discounts/discountform.h"
#include "parts/master/discounts/discountheads.h"
#include "parts/master/discounts/discountimport.h"
#include "parts/master/menus/artmenu.h"
#include "parts/master/moves/movelist.h"
#include "parts/master/reports/artbuysellreport.h"
#include "parts/master/reports/artorderreport.h"
#include "parts/master/search/articlesearch.h"
#include "parts/master/search/barcodelookup.h"
#include "parts/master/search/oldartsearch.h"
#include "parts/master/search/stockcorrection.h"
#include "parts/masterdata/artgroups.h"
#include "parts/masterdata/artunits.h"
#include "parts/masterdata/customerparts.h"
#include "parts/masterdata/margins.h"
#include "parts/masterdata/partsuppliers.h"
#include "parts/masterdata/sellprices.h"
#include "parts/masterdata/statcodes.h"
#include "parts/masterdata/supplierrefs.h"
#include "parts/registers/registeropeners.h"
#include "parts/billing/billingdata.h"
#include "parts/billing/billingimport.h"
#include "parts/billing/nissaninvoices.h"
#include "parts/orderfiles/cusartcompare.h"
#include "parts/orderfiles/partlistexport.h"
#include "parts/orderfiles/pelloraimport.h"
#include "parts/orderfiles/pricelistimport.h"
#include "parts/store/master/invoicepartnumbers.h"
#include "parts/store/master/issuedtools.h"
#include "parts/store/master/stylehelp.h"
#include "parts/store/orders/ecatshoppinglist.h"
#include "parts/store/print/storeprints.h"
#include "parts/store/stock/stockchanges.h"
#include "parts/store/stock/storelist.h"
#include "parts/supply/suporderitem.h"
#include "parts/supply/suporderitem1.h"
#include "parts/portal/portalorder.h"
#include "parts/portal/portalpartsearch.h"
#include "parts/supply/orderproposal.h"
#include "parts/supply/suporderlist.h"
#include "parts/supply/siteordervoucher.h"
#include "parts/supply/supordv.h"
#include "parts/elabe/costdetails.h"
#include "parts/elabe/sendcost.h"
#include "parts/registers/discountmli.h"
#include "parts/reports/artmovement.h"
#include "parts/reports/artsellreport.h"
#include "parts/reports/forgas.h"
#include "parts/registers/stocksnapshot.h"
#include "parts/stocktake/inventorys.h"
#include "parts/store/vouchers/miscmoveimport.h"
#include "parts/store/vouchers/mixinitem.h"
#include "parts/store/vouchers/mixmove.h"
#include "parts/store/vouchers/mixmovestorno.h"
#include "parts/store/vouchers/mixoutitem.h"
#include "parts/store/vouchers/modvouchersearch.h"
#include "parts/store/vouchers/supply.h"
#include "parts/store/vouchers/viewvoucher.h"
#include "parts/supply/retsupl.h"
#include "parts/supply/suptenderlist.h"
#include "parts/supply/suptendervoucher.h"
#include "parts/tender/tenderitem.h"
#include "parts/tender/tenderlist.h"
#include "parts/tender/tendervoucher.h"
#include "parts/temp/resumevoucher.h"
#include "parts/common/salesources.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/recordchoosers.h"
#include "workshop/partsmove.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

// What a voucher opener of the earlier areas hands over: a prefix (text), or the
// temporary voucher to go on with (a number); with neither the user chooses a prefix of
// the move types. False when the choice is cancelled.
bool VoucherOpenerTarget(const QVariantList &args, const QString &moveTypes, QString &prefix, int &tempHeadId)
{
    const QVariant first = args.value(0);
    if (first.typeId() == QMetaType::QString && !first.toString().isEmpty() && first.toInt() <= 0)
        prefix = first.toString();
    else
        tempHeadId = first.toInt();
    if (tempHeadId > 0 || !prefix.isEmpty())
        return true;
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0, orderType = 0;
    prefix = ChoosePrefixSimple(0, 0, 0, QString(), moveTypes, QString(), QString(), prefixId, moveType, payType,
                                invoiceType, orderType);
    return !prefix.isEmpty();
}


QList<int> ChosenRows(const QStringList &ids)
{
    QList<int> out;
    for (const QString &id : ids)
        out << id.toInt();
    return out;
}

} // namespace

namespace {

// The store's code tables: the menu's lists and the choosers of the other windows.
void RegisterStoreCodeTables()
{
    TModuleOpeners::Register(QStringLiteral("Tstatcode_type_frm"), [](QWidget *owner, const QVariantList &) {
        ShowStatcodeTypeRegister(owner);
        return true;
    });
    // The suppliers' electronic documents: the import of the format the menu item names.
    TModuleOpeners::Register(QStringLiteral("Open_miscmove"), [](QWidget *owner, const QVariantList &args) {
        StartImportByFormatCode(args.value(0).toString(), owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_statcode"), [](QWidget *owner, const QVariantList &) {
        ShowStatcodeRegister(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tart_group_frm"), [](QWidget *owner, const QVariantList &) {
        ShowArtGroupRegister(owner);
        return true;
    });
    // The part group chooser of the part lookup and the part card.
    TNeighbourServices::PartGroupChooserHook() = [](const TPartGroupChoice &choice) {
        return ChooseArtGroup(choice.currentId, choice.newAllowed, choice.modifyAllowed, choice.kshChooser,
                              choice.groupType);
    };
    // Customers' own part numbers: from the menu without filters, from the part card on
    // its part.
    TModuleOpeners::Register(QStringLiteral("Open_cus_art"), [](QWidget *owner, const QVariantList &) {
        return OpenCustomerPartData(TCustomerPartArgs{}, owner);
    });
    TPartsServices::OpenCustomerPartDataSlot() = [](TCustomerPartDataRequest &request) {
        TCustomerPartArgs args;
        args.customerId = request.customerId;
        args.articleId = request.articleId;
        args.articleText = request.articleText;
        args.customerText = request.customerText;
        args.editable = request.editable;
        args.searchOnShow = request.searchOnShow;
        return OpenCustomerPartData(args, request.owner);
    };
    // The part suppliers: from the menu for the session's brand, browse only; the part
    // windows' supplier chooser.
    TModuleOpeners::Register(QStringLiteral("Open_part_suppliers"), [](QWidget *, const QVariantList &) {
        TPartSuppliersArgs args;
        if (Tdata_mod *dm = Tdata_mod::Instance())
            args.brandId = dm->CurrentBrandId();
        args.browseOnly = true;
        OpenPartSuppliers(args);
        return true;
    });
    TPartsServices::ChoosePartSupplierSlot() = [](TPartSupplierChoice &choice) {
        return ChoosePartSupplier(choice.brandId, choice.currentSupplierId, choice.newAllowed, choice.modifyAllowed,
                                  choice.browseOnly, choice.searchText, &choice.supplierName,
                                  choice.currentSupplierGuid);
    };
    // The supplier price list from the menu; the part card's supplier part data.
    TModuleOpeners::Register(QStringLiteral("Tcusart_frm"), [](QWidget *owner, const QVariantList &) {
        TSupplierRefArgs args;
        OpenSupplierPartData(args, owner);
        return true;
    });
    // The order report of one part (its data page) or of every part (the menu).
    TModuleOpeners::Register(QStringLiteral("Open_art_order_report"), [](QWidget *owner, const QVariantList &) {
        ShowOrderReportAll(owner);
        return true;
    });
    TPartsServices::ShowPartOrderReportSlot() = [](QWidget *owner, int partId, const QString &partNumber) {
        ShowArtOrderReport(partId, partNumber, owner);
        return true;
    };
    TPartsServices::ShowStockCorrectionSlot() = [](const TStockCorrectionRequest &request) {
        return OpenStockCorrection(request);
    };
    TPartsServices::ShowPartReceiptsSalesReportSlot() = [](QWidget *owner, int partId, const QString &partNumber) {
        ShowArtBuysellReport(partId, partNumber, owner);
        return true;
    };
    TPartsServices::ShowSupplierPartDataSlot() = [](TSupplierPartDataRequest &request) {
        TSupplierRefArgs args;
        args.supplierId = request.supplierId;
        args.partNumber = request.partNumber;
        args.chooseMode = request.select;
        args.editable = request.modify;
        args.allSuppliers = request.allSuppliers;
        args.artgroupId = request.partGroupId;
        args.artUnitId = request.unitId;
        args.kshId = request.kshId;
        args.kshText = request.kshText;
        const bool chosen = OpenSupplierPartData(args, request.owner);
        if (chosen) {
            request.supplierId = args.supplierId;
            request.partNumber = args.partNumber;
        }
        return chosen;
    };
    TModuleOpeners::Register(QStringLiteral("Tszerszam_frm"), [](QWidget *owner, const QVariantList &) {
        ShowIssuedTools(owner);
        return true;
    });
    // "Szállítói árajánlat": the written supplier tenders listed.
    TModuleOpeners::Register(QStringLiteral("Tsup_tender_frm"), [](QWidget *owner, const QVariantList &) {
        if (!Tsup_tender_frm::MayOpen())
            return true;
        Tsup_tender_frm w(owner ? owner : QApplication::activeWindow());
        w.exec();
        return true;
    });
    // A supplier tender: (temporary voucher, supplier, editable, prefix, tender); a resumed
    // voucher names only the first.
    TModuleOpeners::Register(QStringLiteral("OpenSupplierTenderVoucher"),
                             [](QWidget *owner, const QVariantList &args) {
                                 TSupplierTenderArgs a;
                                 a.tempHeadId = args.value(0).toInt();
                                 a.supplierId = args.value(1).toInt();
                                 a.editable = args.size() < 3 || args.value(2).toBool();
                                 a.prefix = args.value(3).toString();
                                 a.tenderId = args.value(4).toInt();
                                 return OpenSupplierTenderVoucher(a, owner);
                             });
    // A customer tender: (temporary voucher, customer, editable, prefix, tender); a resumed
    // voucher names only the first.
    TModuleOpeners::Register(QStringLiteral("OpenTenderVoucher"), [](QWidget *owner, const QVariantList &args) {
        TTenderVoucherRequest request;
        request.owner = owner;
        request.tempHeadId = args.value(0).toInt();
        request.customerId = args.value(1).toInt();
        request.editable = args.size() < 3 || args.value(2).toBool();
        request.prefix = args.value(3).toString();
        request.tenderId = args.value(4).toInt();
        return OpenTenderVoucher(request);
    });
    TPartsServices::OpenTenderVoucherSlot() = [](TTenderVoucherRequest &request) {
        return OpenTenderVoucher(request);
    };
    TPartsServices::PrintWrittenTenderSlot() = [](QWidget *owner, int tenderId) {
        return PrintWrittenTender(owner, tenderId);
    };
    TPartsServices::EditTenderItemSlot() = [](TTenderItemEdit &request) { return EditTenderItem(request); };
    TPartsServices::ChooseTenderItemsSlot() = [](TTenderItemsChoice &request) { return ChooseTenderItems(request); };
    // The sales invoice's "from a parts quotation": the tender list chooses the buyer's
    // tender items at the invoice's site. The opener of the same name takes the buyer's
    // id, the buyer's text and a QStringList * for the chosen item ids.
    TSellItemSources::TenderItems() = [](QWidget *owner, int siteId, int customerId, const QString &customerText) {
        QStringList ids;
        qiro::parts::ChooseSaleTenderItems(owner, siteId, customerId, customerText, ids);
        return ids;
    };
    TModuleOpeners::Register(QStringLiteral("ChooseTenderItems"), [](QWidget *owner, const QVariantList &args) {
        Tdata_mod *dm = Tdata_mod::Instance();
        QStringList ids;
        const bool chosen = dm && qiro::parts::ChooseSaleTenderItems(owner, dm->OwnSiteId(), args.value(0).toInt(),
                                                                     args.value(1).toString(), ids);
        if (auto *out = static_cast<QStringList *>(args.value(2).value<void *>()))
            *out = ids;
        return chosen;
    });
    // The memo of a part ordered for want of free stock.
    TPartsServices::EditBuyerOrderMemoSlot() = [](TBuyerOrderMemo &request) {
        return AskBuyerOrderMemo(request);
    };
    // The repair order's parts move asks it with its item window, whose memo, supplier order
    // type, supplier, raised-price flag and add charge take the answers.
    TModuleOpeners::Register(QStringLiteral("EditBuyerOrderMemo"), [](QWidget *, const QVariantList &args) {
        auto *item = static_cast<Tworkmove_item_frm *>(args.value(0).value<void *>());
        if (!item)
            return false;
        TBuyerOrderMemo request;
        request.owner = item;
        request.supplierOrderTypeId = item->dbc_order_type->currentData().toInt();
        if (!AskBuyerOrderMemo(request))
            return false;
        item->e_memo->setText(request.memo);
        if (request.supplierOrderTypeId > 0)
            qiro::workshop::WsSelect(item->dbc_order_type, request.supplierOrderTypeId);
        if (request.supplierId > 0) {
            item->ce_supplier->setText(qiro::workshop::WsRow(QStringLiteral("select get_cus_name_by_id(:c) name "
                                                                            "from dual"),
                                                             {{QStringLiteral("c"), request.supplierId}})
                                           .value(QStringLiteral("NAME"))
                                           .toString());
            item->ce_supplier->SetCustomValue(request.supplierId);
        }
        item->chk_sellprice_1->setChecked(request.raisedPrice);
        item->ne_add_charge->SetValue(request.addCharge);
        item->ne_add_charge->setVisible(request.addCharge != 0);
        item->l_add_charge->setVisible(request.addCharge != 0);
        return true;
    });
    // The reservation of a buyer order line.
    TPartsServices::OpenBuyerReserveSlot() = [](const TBuyerReserveRequest &request) {
        return OpenBuyerReserve(request);
    };
    // The new project of a document or of its item.
    TPartsServices::AskDocumentProjectSlot() = [](TDocumentProjectRequest &request) {
        return AskDocumentProject(request.owner, request.projectGuid, request.headCaption,
                                  request.itemCaption);
    };
    // "&?" of the item dialogs: the discount and price-shift rules of the item.
    TPartsServices::ShowCustomerDiscountInfoSlot() = [](const TCustomerDiscountInfo &info) {
        ShowCustomerDiscountInfo(info);
    };
    // The workshop's parts move shows the discount of its line: discount, price-model
    // discount, the line's date and the reference supplier price.
    TModuleOpeners::Register(QStringLiteral("ShowCustomerDiscountInfo"),
                             [](QWidget *owner, const QVariantList &args) {
                                 TCustomerDiscountInfo info;
                                 info.owner = owner;
                                 info.discountId = args.value(0).toInt();
                                 info.priceModelDiscountId = args.value(1).toInt();
                                 info.itemDate = args.value(2).toDate();
                                 info.referenceSupplierPrice = args.value(3).toDouble();
                                 ShowCustomerDiscountInfo(info);
                                 return true;
                             });
    // "Price Quotation": the customer tenders listed.
    TModuleOpeners::Register(QStringLiteral("Ttender_frm"), [](QWidget *owner, const QVariantList &) {
        if (!Ttender_frm::MayOpen())
            return true;
        Ttender_frm w(owner ? owner : QApplication::activeWindow());
        w.exec();
        return true;
    });
    // The site order voucher of the order lists and the proposal.
    TPartsServices::OpenSiteOrderVoucherSlot() = [](TSiteOrderVoucherRequest &request) {
        return OpenSiteOrderVoucher(request);
    };
    // The buyer order list calls (order, kind, prefix, editable); a resumed temporary voucher
    // names (temporary voucher, kind).
    TModuleOpeners::Register(QStringLiteral("OpenSiteOrderVoucher"), [](QWidget *owner, const QVariantList &args) {
        TSiteOrderVoucherRequest request;
        request.owner = owner;
        request.orderType = args.value(1).toInt();
        if (args.size() <= 2) {
            request.tempHeadId = args.value(0).toInt();
        } else {
            request.headId = args.value(0).toInt();
            request.prefix = args.value(2).toString();
            request.editable = args.value(3).toBool();
        }
        return OpenSiteOrderVoucher(request);
    });
    // The supplier order item dialog of the order and tender vouchers.
    TPartsServices::EditSupplierOrderItemSlot() = [](TSupplierOrderItemEdit &request) {
        return EditSupplierOrderItem(request);
    };
    // The order proposal's line dialog.
    TPartsServices::EditOrderProposalItemSlot() = [](TOrderProposalItemEdit &request) {
        return EditProposalOrderItem(request);
    };
    // A written supplier order, editable.
    TPartsServices::OpenSupplierOrderVoucherSlot() = [](QWidget *owner, int supplierOrderHeadId) {
        TSupplierOrderVoucherArgs a;
        a.supplierOrderHeadId = supplierOrderHeadId;
        return OpenSupplierOrderVoucher(a, owner);
    };
    // A supplier order: (temporary voucher, supplier, editable, number text, order head); a
    // resumed voucher names only the first.
    TModuleOpeners::Register(QStringLiteral("OpenSupplierOrderVoucher"), [](QWidget *owner, const QVariantList &args) {
        TSupplierOrderVoucherArgs a;
        a.tempHeadId = args.value(0).toInt();
        a.supplierId = args.value(1).toInt();
        a.editable = args.size() < 3 || args.value(2).toBool();
        a.numberText = args.value(3).toString();
        a.supplierOrderHeadId = args.value(4).toInt();
        return OpenSupplierOrderVoucher(a, owner);
    });
    // The importer's parts portal: "Cikk kartonok", a portal order (its temporary voucher,
    // 0 for a new one), a supplier order sent to the portal, a sent order printed.
    for (const char *name : {"Open_yrc_artsearch", "BrowsePortalParts", "ShowYrcArticleSearch"})
        TModuleOpeners::Register(QString::fromLatin1(name), [](QWidget *, const QVariantList &) {
            BrowsePortalParts();
            return true;
        });
    for (const char *name : {"OpenPortalOrder", "OpenBuyerOrderEntry"})
        TModuleOpeners::Register(QString::fromLatin1(name), [](QWidget *owner, const QVariantList &args) {
            return OpenPortalOrder(args.value(0).toInt(), owner);
        });
    TModuleOpeners::Register(QStringLiteral("OpenPortalOrderFromSupplierOrder"),
                             [](QWidget *owner, const QVariantList &args) {
                                 return OpenPortalOrderFromSupplierOrder(args.value(0).toInt(), owner);
                             });
    for (const char *name : {"PrintPortalOrder", "PrintYrcBuyerOrder"})
        TModuleOpeners::Register(QString::fromLatin1(name), [](QWidget *, const QVariantList &args) {
            PrintPortalOrder(args.value(0).toInt());
            return true;
        });
    // "Order Proposal": the parts to order for the own site.
    TModuleOpeners::Register(QStringLiteral("Tims_order_frm"), [](QWidget *owner, const QVariantList &) {
        ShowOrderProposal(owner);
        return true;
    });
    // The proposal head the item window of a proposal moves an item to.
    TPartsServices::GetProposalHeadSlot() = [](QWidget *proposal, int supplierId, int supplyingSiteId) {
        auto *window = qobject_cast<Tims_order_frm *>(proposal);
        return window ? window->GetProposalHead(supplierId, supplyingSiteId) : 0;
    };
    // "Supplier Order": the supplier orders and their lines searched.
    TModuleOpeners::Register(QStringLiteral("Tsuporder_frm"), [](QWidget *owner, const QVariantList &) {
        ShowSupplierOrderList(owner);
        return true;
    });
    // The receiving windows pick open lines of the supplier's orders (states by bits,
    // "28" when none are given: sent, partly received, confirmed).
    TPartsServices::ChooseSupplierOrdersSlot() = [](TSupplierOrdersChoice &choice) {
        TSupOrderListArgs a;
        bool numeric = false;
        const int bits = choice.statuses.trimmed().toInt(&numeric);
        a.stateBits = numeric && bits > 0 ? bits : 28;
        // A list of order types ("6,7,8,14") narrows the orders by their type instead.
        if (!numeric && !choice.statuses.trimmed().isEmpty())
            a.orderTypeList = choice.statuses.trimmed();
        a.fixedSupplier = choice.supplierId;
        a.supplierText = choice.supplierName;
        a.orderNumber = choice.orderNumber;
        a.viewIndex = 0;
        a.multiSelect = true;
        a.excludeSuspended = true;
        a.clearCreationDates = true;
        a.onlyWithoutArticle = (choice.flags & 1) != 0;
        QStringList chosen;
        if (!ChooseSupplierOrderLines(choice.owner, a, chosen))
            return false;
        choice.chosen.clear();
        for (const QString &id : chosen)
            choice.chosen << id.toInt();
        return true;
    };
    // "Shipment note": the store's documents searched, and the same list as a chooser.
    TModuleOpeners::Register(QStringLiteral("Tshipment_frm"), [](QWidget *owner, const QVariantList &) {
        ShowShipmentList(owner);
        return true;
    });
    TPartsServices::ChooseShipmentNotesSlot() = [](TShipmentNotesChoice &request) {
        return ChooseShipmentNotes(request);
    };
    // One delivery note of the partner, chosen in the delivery-note list; any other number
    // of notes chosen asks for one.
    RecordChooserHook(rkDeliveryNote) = [](QWidget *owner, const QString &, TChosenRecord &chosen) {
        TShipmentNotesChoice choice;
        choice.owner = owner;
        choice.customerId = chosen.customerId;
        if (!ChooseShipmentNotes(choice))
            return false;
        if (choice.chosen.size() != 1) {
            AppMessageDlg(GetLangText(2002622, QStringLiteral("Kérem válasszon ki legalább egy rekordot!")), mtInformation,
                          mbOK);
            return false;
        }
        const QVariantMap row = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select PREFIX_STR(v.VOUCHER_PREFIX,v.VOUCHER_YEAR,v.VOUCHER_SERIAL) t from voucher v "
                           "where v.voucher_id = :pid"),
            {{QStringLiteral("pid"), choice.chosen.first()}});
        chosen.text = row.value(QStringLiteral("T")).toString();
        chosen.key = choice.chosen.first();
        return true;
    };
    // A part chosen by its number.
    RecordChooserHook(rkArticle) = [](QWidget *owner, const QString &search, TChosenRecord &chosen) {
        int id = 0;
        QString text = search;
        if (PickArticleIntoEdit(owner, id, text) <= 0 || id <= 0)
            return false;
        chosen.text = text;
        chosen.key = id;
        return true;
    };
    // The menu item names move type 24 and "only not invoiced" in its first two arguments.
    TModuleOpeners::Register(QStringLiteral("ChooseShipmentNotes"), [](QWidget *owner, const QVariantList &args) {
        TShipmentNotesChoice choice;
        choice.owner = owner;
        choice.moveType = args.value(0).toInt();
        choice.onlyNotInvoiced = args.value(1).toInt() != 0;
        ChooseShipmentNotes(choice);
        return true;
    });
    // The sales invoice takes a customer's delivery notes not yet invoiced.
    TSellItemSources::ShipmentNotes() = [](QWidget *owner, int moveType, int customerId) {
        TShipmentNotesChoice choice;
        choice.owner = owner;
        choice.moveType = moveType;
        choice.customerId = customerId;
        choice.onlyNotInvoiced = true;
        choice.searchAtShow = true;
        QStringList ids;
        if (ChooseShipmentNotes(choice))
            for (const int id : std::as_const(choice.chosen))
                ids << QString::number(id);
        return ids;
    };
    // "Miscellaneous Movements": the written store tickets and movements searched.
    TModuleOpeners::Register(QStringLiteral("Tmisc_search_frm"), [](QWidget *owner, const QVariantList &) {
        if (!Tmisc_search_frm::MayOpen())
            return true;
        Tmisc_search_frm w(owner ? owner : QApplication::activeWindow());
        w.exec();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tmargin_frm"), [](QWidget *owner, const QVariantList &) {
        ShowMarginRegister(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tart_unit_frm"), [](QWidget *owner, const QVariantList &) {
        ShowArtUnitRegister(owner);
        return true;
    });
    TPartsServices::ChooseArtUnitSlot() = [](QWidget *, int currentId, bool newAllowed, bool modifyAllowed) {
        return ChooseArtUnit(currentId, newAllowed, modifyAllowed);
    };
    TPartsServices::ChooseMarginSlot() = [](QWidget *owner, int currentId, bool newAllowed, bool modifyAllowed) {
        return ChooseMargin(currentId, newAllowed, modifyAllowed, owner);
    };
    TPartsServices::ChooseUserStatcodeSlot() = [](TUserStatcodeChoice &choice) {
        TStatcodeChooseArgs args;
        args.presetCodeId = choice.codeId;
        args.artId = choice.partId;
        args.brandId = choice.brandId;
        args.presetTypeId = choice.codeTypeId;
        args.newAllowed = choice.newAllowed;
        args.modifyAllowed = choice.modifyAllowed;
        args.freeTypes = choice.freeTypes;
        return ChooseStatcode(args);
    };
    // The part card's sale prices: its editing state allows new prices and changes.
    TPartsServices::EditArticleSellPricesSlot() = [](TArticleSellPricesRequest &request) {
        TSellPricesArgs args;
        args.artId = request.partId;
        args.defSupplierId = request.supplierId;
        args.artText = request.partText;
        args.newAllowed = request.modifyPrices;
        args.modifyAllowed = request.modifyMargins;
        args.purchasePrice = request.purchasePrice;
        ShowSellPrices(args, request.owner);
        return true;
    };
    TPartsServices::EditUserStatCodeSlot() = [](TUserStatCodeEdit &request) {
        TStatcodeEditArgs args;
        args.recordId = request.mode == 0 ? 0 : request.statcodeId;
        args.languageId = request.languageId;
        args.mode = request.mode;
        args.typeId = request.statcodeTypeId;
        args.compact = request.shortForm;
        if (!EditStatcode(args))
            return false;
        request.id = args.savedId;
        return true;
    };
}

} // namespace

void RegisterPartsModule()
{
    RegisterStoreCodeTables();
    RegisterPartsRegisterOpeners();
    RegisterBuyerOrderOpeners();
    RegisterPriceListOpeners();
    RegisterBillingImportOpeners();
    RegisterBillingDataWindow();
    RegisterNissanInvoiceImport();
    RegisterReceivedPriceListCompare();
    RegisterPartlistExport();
    RegisterPelloraArticleImport();
    // The stock-takes of the own site.
    TModuleOpeners::Register(QStringLiteral("Tinventorys_frm"), [](QWidget *owner, const QVariantList &) {
        Tinventorys_frm w(owner);
        w.exec();
        return true;
    });
    // The booking of a store closing's stock changes; closes silently without the right.
    TModuleOpeners::Register(QStringLiteral("Tsend_cost_frm"), [](QWidget *owner, const QVariantList &) {
        ShowSendCost(owner);
        return true;
    });
    // The repair orders' subcontractor items, to browse; closes at once without the right.
    TModuleOpeners::Register(QStringLiteral("Twkf_alvsearch_frm"), [](QWidget *owner, const QVariantList &) {
        ShowSubcontractorItemSearch(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tcost_details_frm"), [](QWidget *owner, const QVariantList &) {
        Tcost_details_frm w(owner);
        w.exec();
        return true;
    });
    // The parts statistics.
    TModuleOpeners::Register(QStringLiteral("Tforgas_frm"), [](QWidget *owner, const QVariantList &) {
        Tforgas_frm w(owner);
        w.exec();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tvolvo_partlist_frm"), [](QWidget *owner, const QVariantList &) {
        Tvolvo_partlist_frm w(owner);
        w.exec();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_art_sell_report"), [](QWidget *owner, const QVariantList &) {
        ShowArtSellReport(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_rep_selejt"), [](QWidget *owner, const QVariantList &) {
        ShowConsignmentSettlement(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tdiscount_MLI_frm"), [](QWidget *owner, const QVariantList &) {
        Tdiscount_MLI_frm w(owner);
        w.loadList();
        w.exec();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tstock_snapshot_frm"), [](QWidget *owner, const QVariantList &) {
        Tstock_snapshot_frm w(owner);
        w.loadSets();
        w.exec();
        return true;
    });
    // The stock browser from the menu, and as the chooser of stock rows.
    TModuleOpeners::Register(QStringLiteral("Tstorelist_frm"), [](QWidget *owner, const QVariantList &) {
        ShowStoreList(owner);
        return true;
    });
    // The package list of the parts a sale took from stock, printed after the invoice.
    TNeighbourServices::PackageListPrintHook() = [](QWidget *owner, int stockVoucherId) {
        return PrintPackageList(owner, stockVoucherId, false);
    };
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
    // Mixed movements: the receiving item editor, and the storno of parts issued to a
    // worker (a new voucher for a prefix and worker, or a saved one by its head id).
    TPartsServices::EditMixedMoveReceiptItemSlot() = [](TMixedMoveReceiptItem &request) {
        return EditMixedMoveInItem(request);
    };
    TPartsServices::EditMixedMoveIssueItemSlot() = [](TMixedMoveIssueItem &request) {
        return EditMixedMoveOutItem(request);
    };
    TPartsServices::OpenMixedMoveStornoSlot() = [](TMixedMoveStorno &request) { return OpenMixedMoveStorno(request); };
    TPartsServices::OpenMixedMoveVoucherSlot() = [](TMixedMoveVoucherRequest &request) {
        return OpenMixedMoveVoucherWindow(request);
    };
    // The mixed moves voucher: a new one of the prefix given as text (without one, a prefix
    // of the mixed move types is chosen), or the temporary voucher of the id given.
    TModuleOpeners::Register(QStringLiteral("OpenMixedMoveVoucher"), [](QWidget *owner, const QVariantList &args) {
        TMixedMoveVoucherRequest request;
        request.owner = owner;
        request.freeOnRefusal = true;
        if (!VoucherOpenerTarget(args, QStringLiteral("(7,8)"), request.prefix, request.tempHeadId))
            return false;
        TPartsServices::OpenMixedMoveVoucher(request);
        return true;
    });
    // The inter-site move voucher: the typed slot, and the opener of a suspended one (its
    // temporary voucher, with the reversal flag) or of a new one of a prefix (chosen when none
    // is given).
    TPartsServices::OpenSiteMoveVoucherSlot() = [](TSiteMoveVoucherRequest &request) {
        return OpenSiteMoveVoucherWindow(request);
    };
    TModuleOpeners::Register(QStringLiteral("OpenSiteMoveVoucher"), [](QWidget *owner, const QVariantList &args) {
        TSiteMoveVoucherRequest request;
        request.owner = owner;
        request.reversal = args.value(1).toBool();
        if (!VoucherOpenerTarget(args, QStringLiteral("(9,25,26)"), request.prefix, request.tempHeadId))
            return false;
        TPartsServices::OpenSiteMoveVoucher(request);
        return true;
    });
    // The sale return: the typed slot, and the opener of a suspended one (its temporary
    // voucher).
    TPartsServices::OpenShipmentStornoVoucherSlot() = [](TShipmentStornoRequest &request) {
        return OpenShipmentStornoWindow(request);
    };
    TModuleOpeners::Register(QStringLiteral("OpenShipmentStornoVoucher"), [](QWidget *owner, const QVariantList &args) {
        TShipmentStornoRequest request;
        request.owner = owner;
        request.tempHeadId = args.value(0).toInt();
        if (request.tempHeadId <= 0)
            return false;
        TPartsServices::OpenShipmentStornoVoucher(request);
        return true;
    });
    // The return to the supplier: the typed slot, and the opener of a suspended one.
    TPartsServices::OpenReturnSupplyVoucherSlot() = [](TReturnSupplyRequest &request) {
        return OpenReturnSupplyWindow(request);
    };
    TModuleOpeners::Register(QStringLiteral("OpenReturnSupplyVoucher"), [](QWidget *owner, const QVariantList &args) {
        TReturnSupplyRequest request;
        request.owner = owner;
        request.tempHeadId = args.value(0).toInt();
        if (request.tempHeadId <= 0)
            return false;
        TPartsServices::OpenReturnSupplyVoucher(request);
        return true;
    });
    // The receipt without a bill: the typed slot, and the opener of a suspended receipt
    // (its temporary voucher) or of a new one of a prefix (chosen when none is given).
    TPartsServices::OpenReceiptVoucherSlot() = [](TReceiptVoucherRequest &request) {
        return OpenReceiptVoucherWindow(request);
    };
    TModuleOpeners::Register(QStringLiteral("OpenSupplyVoucher"), [](QWidget *owner, const QVariantList &args) {
        TReceiptVoucherRequest request;
        request.owner = owner;
        if (!VoucherOpenerTarget(args, QStringLiteral("(2,10,15)"), request.prefix, request.tempHeadId))
            return false;
        TPartsServices::OpenReceiptVoucher(request);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("OpenMixedMoveStornoVoucher"), [](QWidget *owner, const QVariantList &args) {
        TMixedMoveStorno request;
        request.owner = owner;
        if (args.value(0).typeId() == QMetaType::QString && !args.value(0).toString().isEmpty() &&
            args.value(0).toInt() <= 0)
            request.prefix = args.value(0).toString();
        else
            request.tempHeadId = args.value(0).toInt();
        request.workerId = args.value(1).toInt();
        if (request.tempHeadId <= 0 && request.prefix.isEmpty()) {
            int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0, orderType = 0;
            request.prefix = ChoosePrefixSimple(0, 0, 0, QString(), QStringLiteral("(23)"), QString(), QString(),
                                                prefixId, moveType, payType, invoiceType, orderType);
            if (request.prefix.isEmpty())
                return false;
        }
        OpenMixedMoveStorno(request);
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
        if (request.placeTypes > 0)
            a.PlaceTypes = request.placeTypes;
        if (request.ownerTypes > 0)
            a.OwnerTypes = request.ownerTypes;
        if (request.availabilityTypes > 0)
            a.AvailabilityTypes = request.availabilityTypes;
        a.MultiSelect = true;
        a.ReturnStoreIds = true;
        const bool chosen = ChooseStoreItems(a);
        request.chosen = ChosenRows(a.Result);
        return chosen;
    };
    // The sales invoice's "Raktár": the own site's store places, own and available,
    // sellable and not empty, several rows, their store row ids; "Teljes készlet" comes
    // back as the caller's whole-stock flag. Where change parts follow their part by
    // themselves they are not chosen on their own; the default store is preset.
    TSellItemSources::StoreRows() = [](QWidget *owner, int siteId, bool autoChangePart, const QString &fieldList,
                                       int defaultStore, bool &only1) {
        TStoreListChooserArgs a;
        a.owner = owner;
        a.SiteId = siteId;
        a.StockId = std::max(0, defaultStore);
        a.ExcludeExchangeParts = autoChangePart;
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

    // The part search: the chooser of the item forms, the information window of the
    // menu and F12, and the part edit of the invoice item search.
    TNeighbourServices::PartSearchHook() = [](TPartSearchRequest &request) {
        TChooseArticleArgs args;
        args.searchText = request.partNumber;
        args.vehicleTypeCode = request.vehicleType;
        // The item form's accept mode is the stored choice: 0 "Igen", 1 "Nem", else "Mind".
        args.storedChoice = request.acceptMode == 0 || request.acceptMode == 1 ? request.acceptMode : 2;
        args.brandMayChange = request.brandFilter;
        args.buyerId = request.customerId;
        args.partId = request.partId;
        args.supplierId = request.supplierId;
        // A caller that takes parts menus asks with a menu id: the search then looks in menus too.
        args.partMenuId = request.serviceMenuPackageId > 0 ? request.serviceMenuPackageId : 0;
        args.stockData = true;
        args.quickReturn = true;
        const int id = ChooseArticle(args);
        if (id <= 0 && args.outNumber.isEmpty())
            return false;
        request.partId = id;
        request.supplierId = args.supplierId;
        request.serviceMenuPackageId = args.partMenuId > 0 ? args.partMenuId : 0;
        request.chosenNumber = args.outNumber;
        return true;
    };
    TNeighbourServices::PartInfoSearchHook() = [](const TPartInfoSearchRequest &request) {
        return ShowArticleInfoSearch(request.partNumber, request.canEdit);
    };
    // The main menu's part information (also its hot key): over the stock browser it
    // opens on the browser's part number.
    TModuleOpeners::Register(QStringLiteral("ShowPartInfoSearch"), [](QWidget *, const QVariantList &args) {
        Tdata_mod *dm = Tdata_mod::Instance();
        QString number = args.value(0).toString();
        if (args.isEmpty())
            if (const auto *browser = qobject_cast<const Tstorelist_frm *>(QApplication::activeModalWidget()))
                number = browser->PartInfoNumber();
        return dm && dm->ShowPartInfoSearch(number);
    });
    // The part window of the main menu, and the part edit of the invoice item search:
    // in the article id, out the id and "number name", both through pointers. A typed
    // number of a part is that part, returned without the window.
    // The stock movement list: the menu's window, a part's or a place's movements, and
    // the movements a cost line is allocated to.
    TModuleOpeners::Register(QStringLiteral("Tmovelist_frm"), [](QWidget *owner, const QVariantList &) {
        ShowStoreMoves(owner);
        return true;
    });
    // A project's movements of the given kinds, its sub-projects' included.
    TPartsServices::ShowStockMoveListSlot() = [](QWidget *owner, const QList<int> &moveTypes,
                                                 const QString &projectId) {
        TStoreMovesPresets p;
        QStringList kinds;
        for (int kind : moveTypes)
            kinds << QString::number(kind);
        p.moveTypes = kinds.join(u',');
        p.projectCode = projectId;
        ShowArticleStoreMovesFull(owner, p);
    };
    TPartsServices::ShowArticleStoreMovesSlot() = [](TArticleStoreMovesRequest &request) {
        TStoreMovesPresets p;
        p.articleId = request.articleId;
        p.partNumber = request.partNumber;
        p.partName = request.partName;
        // A place's movements: into it and, mirrored, out of it.
        p.toSite = request.siteId > 0 ? request.siteId : -1;
        p.toStock = request.stockId;
        p.toWorker = request.workerId;
        p.toCustomer = request.customerId;
        p.toStockBox = request.stockId > 0 || request.placeTypes == QLatin1String("store");
        p.toWorkerBox = request.workerId > 0 || request.placeTypes == QLatin1String("worker");
        p.toCustomerBox = request.customerId > 0 || request.placeTypes == QLatin1String("customer");
        if (request.placeTypes.isEmpty() && request.stockId <= 0 && request.workerId <= 0 && request.customerId <= 0)
            p.toStockBox = p.toWorkerBox = p.toCustomerBox = true;
        p.fieldItems = request.fieldList;
        p.moveTypes = request.moveTypes.join(u',');
        p.voucherNumber = request.voucherNumber;
        p.byItems = request.chooseMode;
        p.searchAtOnce = request.articleId > 0 || !request.partNumber.isEmpty();
        const bool ok = ShowArticleStoreMovesFull(request.owner, p);
        request.chosen = p.chosenMoves;
        return ok;
    };
    TPartsServices::ChooseStoreMovesSlot() = [](TStoreMovesChoice &request) {
        TStoreMovesPresets p;
        p.byItems = true;
        p.multiSelect = request.multiSelect;
        QStringList kinds;
        for (int k : request.moveTypes)
            kinds << QString::number(k);
        p.moveTypes = kinds.join(u',');
        p.quantity = request.showQuantity;
        p.value = request.showValue;
        p.termsInvoiceItemId = request.invoiceItemId;
        p.termsTempId = request.tempItemId;
        p.toStockBox = p.toWorkerBox = p.toCustomerBox = true;
        p.customerId = request.customerId;
        p.toSite = request.siteId;
        p.fieldItems = request.fieldItems;
        p.supplyVoucher = request.supplyVoucher;
        p.wantToStocks = request.wantStocks;
        p.searchAtOnce = request.customerId > 0;
        const bool ok = ShowArticleStoreMovesFull(request.owner, p);
        request.chosen = p.chosenMoves;
        request.chosenStocks = p.chosenToStocks;
        return ok;
    };
    TModuleOpeners::Register(QStringLiteral("Tarticle_frm"), [](QWidget *owner, const QVariantList &) {
        ShowArticleRegister(owner);
        return true;
    });
    // The price conditions of the store and service discount menus.
    TModuleOpeners::Register(QStringLiteral("Tdiscount_head_frm"), [](QWidget *owner, const QVariantList &) {
        ShowDiscountHeads(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_discount"), [](QWidget *owner, const QVariantList &) {
        ShowDiscounts(owner);
        return true;
    });
    // The customer card's discount button: the discounts of the partner's discount group.
    TModuleOpeners::Register(QStringLiteral("ShowPromotionDiscounts"), [](QWidget *owner, const QVariantList &args) {
        TDiscountLookup lookup;
        lookup.custypeId = args.value(0).toInt();
        lookup.customerCard = true;
        ChooseDiscount(lookup, owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_uContractDiscount"), [](QWidget *owner, const QVariantList &) {
        ShowContractDiscounts(owner);
        return true;
    });
    // The customer card's contract button: the window on that partner.
    TModuleOpeners::Register(QStringLiteral("ShowContractDiscounts"), [](QWidget *owner, const QVariantList &args) {
        ShowContractDiscountsForCustomer(args.value(0).toInt(), owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tdiscount_import_frm"), [](QWidget *, const QVariantList &) {
        ShowModalForm<Tdiscount_import_frm>();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_art_menu"), [](QWidget *owner, const QVariantList &) {
        ShowPartMenus(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("PickArticleIntoEdit"), [](QWidget *owner, const QVariantList &args) {
        auto *partId = static_cast<int *>(args.value(0).value<void *>());
        auto *text = static_cast<QString *>(args.value(1).value<void *>());
        if (!partId || !text)
            return false;
        return PickArticleIntoEdit(owner, *partId, *text, args.value(2).toBool(), args.value(3).toBool(),
                                   args.value(4).toBool(), args.value(5).toInt()) > 0;
    });
    // The part edits of the other windows: the part window's chooser, the part search,
    // the scanned codes, and the part window straight into its editor.
    TPartsServices::PickArticleIntoEditSlot() = [](TArticleIntoEdit &request) {
        if (!request.edit)
            return false;
        QString text = request.edit->text();
        const int id = PickArticleIntoEdit(request.owner ? request.owner : request.edit->window(), request.articleId,
                                           text, request.keepText);
        request.edit->setText(text);
        return id > 0;
    };
    TPartsServices::SearchArticleIntoEditSlot() = [](TArticleIntoEdit &request) {
        if (!request.edit)
            return false;
        int menu = -1;
        const int id = SearchArticleIntoEdit(request.edit, request.articleId, request.supplierId, menu,
                                             request.articleGroupId, 0, false, false, request.keepText, false,
                                             request.byName);
        return id > 0 || !request.edit->text().isEmpty();
    };
    TPartsServices::BarcodeToPartNumberSlot() = [](const QString &scanned, bool reportMiss) {
        QString number;
        BarcodeToPartNumber(scanned, reportMiss, number);
        return number;
    };
    // The importer's parts exchange, from the windows of the importer connection.
    TPartsServices::ShowPartExchangeSearchSlot() = [](QWidget *, const QString &partNumber) {
        ShowOldArticlesSearch(partNumber);
    };
    TPartsServices::EditArticleMasterSlot() = [](TArticleMasterEdit &request) {
        TArticleWindowArgs args;
        args.owner = request.owner;
        args.number = request.partNumber;
        args.partId = request.articleId;
        args.supplierId = request.supplierId;
        args.purchasePrice = request.price;
        args.editMode = true;
        args.allowNew = request.articleId <= 0;
        args.allowModify = request.articleId > 0;
        const int id = ShowArticleWindow(args);
        if (id <= 0)
            return false;
        request.articleId = id;
        request.partText = args.outNumber + u' ' + args.outName;
        return true;
    };

    // Temporary vouchers: the menu's "Incomplete Vouchers" reopens a suspended one in
    // the window of its kind.
    TModuleOpeners::Register(QStringLiteral("ShowSuspendedVouchers"),
                             [](QWidget *owner, const QVariantList &) { return ResumeSuspendedVoucher(owner); });
    // The start-up warning of old suspended vouchers (its text given): "Incomplete
    // Vouchers" opens them at once, the focused right button goes on.
    TModuleOpeners::Register(QStringLiteral("AskResumeSuspendedVouchers"), [](QWidget *owner, const QVariantList &args) {
        const int answer = BigQuestionText(owner, args.value(0).toString(), QString(), QString(), true, false, false,
                                           GetLangText(1000043, QStringLiteral("Incomplete Vouchers")), QString(),
                                           GetLangText(-104, QStringLiteral("&Kilépés")), 6, 0, 7, 3);
        if (answer == 6)
            ResumeSuspendedVoucher(owner);
        return true;
    });
    // Buyer orders: the typed slot, and the openers of the earlier areas: an order by its
    // id to look at (the customer's events), the temporary voucher a user change left
    // (head id, item type, text), or a new order for a prefix of the customer orders with
    // a customer (none: both chosen).
    TPartsServices::OpenBuyerOrderVoucherSlot() = [](TBuyerOrderVoucherRequest &request) {
        return OpenBuyerOrderVoucher(request);
    };
    TPartsServices::PrintBuyerOrderSlot() = [](QWidget *owner, int orderId) { return PrintBuyerOrder(owner, orderId); };
    // The supplier invoice window: the typed slots, and the openers of the earlier areas:
    // OpenSupplierInvoice with {id} to look at a stored invoice, {id, true} to change it,
    // {id, false, tempHeadId} for a prepared voucher (a head above 0 always opens editable);
    // ShowSupplierInvoice with {prefix} for a new voucher (a cash desk's receipt: {prefix,
    // partner, cash desk}) or {tempHeadId} for a prepared one.
    TPartsServices::OpenSupplierInvoiceSlot() = [](TSupplierInvoiceRequest &request) {
        return OpenSupplierInvoice(request);
    };
    TPartsServices::ShowSupplierInvoiceSlot() = [](QWidget *owner, int tempHeadId, int invoiceId) {
        TSupplierInvoiceRequest request;
        request.owner = owner;
        request.tempHeadId = tempHeadId;
        request.invoiceId = invoiceId;
        request.viewOnly = tempHeadId <= 0;
        OpenSupplierInvoice(request);
    };
    // A received invoice's correction from the invoice search: its prepared voucher, editable.
    TInvoicingServices::EditSupplierInvoiceSlot() = [](QWidget *owner, int tempHeadId, const QString &prefix) {
        TSupplierInvoiceRequest request;
        request.owner = owner;
        request.tempHeadId = tempHeadId;
        request.prefix = prefix;
        return OpenSupplierInvoice(request) ? request.invoiceId : 0;
    };
    TPartsServices::EditReceiptItemSlot() = [](TReceiptItemEdit &request) { return EditReceiptItem(request); };
    TPartsServices::ShowBuyerOrdersToReserveSlot() = [](QWidget *owner, const QVariant &document) {
        ShowBuyerOrdersToReserve(owner, document);
    };
    TModuleOpeners::Register(QStringLiteral("OpenSupplierInvoice"), [](QWidget *owner, const QVariantList &args) {
        TSupplierInvoiceRequest request;
        request.owner = owner;
        request.invoiceId = args.value(0).toInt();
        request.tempHeadId = args.value(2).toInt();
        request.viewOnly = !args.value(1).toBool() && request.tempHeadId <= 0;
        if (request.tempHeadId > 0)
            request.invoiceId = 0;
        OpenSupplierInvoice(request);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("ShowSupplierInvoice"), [](QWidget *owner, const QVariantList &args) {
        TSupplierInvoiceRequest request;
        request.owner = owner;
        const QVariant first = args.value(0);
        if (first.typeId() == QMetaType::QString) {
            request.prefix = first.toString();
            request.partnerId = args.value(1).toInt();
            request.cashDeskId = args.value(2).toInt();
        } else
            request.tempHeadId = first.toInt();
        OpenSupplierInvoice(request);
        return true;
    });
    // The delivery note: the typed slot, and the opener of the earlier areas with a note's
    // id to look at, or a temporary voucher (head id and 0) to continue, or a new note of
    // a prefix (0, 0 and the prefix).
    TPartsServices::OpenShipmentVoucherSlot() = [](TShipmentVoucherRequest &request) {
        return OpenShipmentVoucher(request);
    };
    // The counter voucher: the main menu's new voucher, a temporary head to continue (the
    // quick repair's, a user change's), and the typed slot of the earlier areas.
    TModuleOpeners::Register(QStringLiteral("Open_counter"),
                             [](QWidget *owner, const QVariantList &) { return NewCounterVoucher(owner); });
    TModuleOpeners::Register(QStringLiteral("OpenCounterVoucher"), [](QWidget *owner, const QVariantList &args) {
        OpenCounterVoucher(owner, args.value(0).toInt(), args.value(1).toString(), args.value(2).toInt(),
                           args.value(3).toBool());
        return true;
    });
    // A user change reopens the voucher it parked (head id, item type, text) for the new user.
    TModuleOpeners::Register(QStringLiteral("OpenPendingCounterVoucher"), [](QWidget *owner, const QVariantList &args) {
        OpenCounterVoucher(owner, args.value(0).toInt(), QString(), args.value(1).toInt(), true);
        return true;
    });
    TPartsServices::OpenPendingCounterVoucherSlot() = [](QWidget *owner, int tempHeadId) {
        return OpenCounterVoucher(owner, tempHeadId, QString(), 0, false);
    };
    // The main menu's quick repair (temporary head, buyer order and vehicle; 0 for none).
    TModuleOpeners::Register(QStringLiteral("Open_quick_work"), [](QWidget *owner, const QVariantList &args) {
        OpenQuickWorkOrder(owner, args.value(0).toInt(), args.value(1).toInt(), args.value(2).toInt());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("OpenShipmentVoucher"), [](QWidget *owner, const QVariantList &args) {
        TShipmentVoucherRequest request;
        request.owner = owner;
        if (args.size() == 1) {
            request.shipmentId = args.value(0).toInt();
            request.editable = false;
        } else {
            request.tempHeadId = args.value(0).toInt();
            request.shipmentId = args.value(1).toInt();
            request.prefix = args.value(2).toString();
        }
        OpenShipmentVoucher(request);
        return true;
    });
    // The sale line editor of the sales invoice, the delivery note and the counter.
    TInvoicingServices::ArtUnitChooserSlot() = [](QWidget *owner, int currentId) {
        return TPartsServices::ChooseArtUnit(owner, currentId, true, true);
    };
    TInvoicingServices::ArticleItemEditorSlot() = [](TSaleArticleItemRequest &request) {
        return EditSaleArticleItem(request);
    };
    // ECAT shopping lists: chosen for the document that imports one (true when chosen
    // with OK), and looked at from the menu.
    TPartsServices::ChooseEcatShoppingListSlot() = [](QWidget *owner, int customerId, int &listHeadId,
                                                      QString &listName) {
        TEcatShoppingListChoice choice;
        choice.owner = owner;
        choice.customerId = customerId;
        choice.initialListId = listHeadId;
        choice.listCode = listName;
        ChooseEcatShoppingList(choice);
        if (!choice.chosen)
            return false;
        listHeadId = choice.initialListId;
        listName = choice.listCode;
        return true;
    };
    TModuleOpeners::Register(QStringLiteral("Open_ford_ecat_shoppinglist"), [](QWidget *owner, const QVariantList &) {
        ShowEcatShoppingLists(owner);
        return true;
    });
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
            request.presetSupOrderType = args.value(1).toInt();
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
