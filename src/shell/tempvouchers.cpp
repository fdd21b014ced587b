// Temporary voucher heads and items: the writers every store, sales and workshop window
// uses, and the checks around the items before a voucher is closed or reversed.

#include "shell/datamod.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "rpc/dataset.h"
#include "shell/neighbourservices.h"
#include "shell/procparams_p.h"
#include "shell/shellmessages_p.h"

using qiro::detail::DateOrNull;
using qiro::detail::FlagOrEmpty;
using qiro::detail::FlagOrNull;
using qiro::detail::IdOrNull;
using qiro::detail::NzOrNull;
using qiro::detail::ProcWriter;

namespace {

// Positive amounts only; the server takes null for none.
QVariant tempvouchersPositive(double value)
{
    // Zero and negative amounts both become null: 380.5 goes out as it is, while 0 and -5 reach
    // the server as null.
    return value > 0 ? QVariant(value) : QVariant();
}

// Unlike tempvouchersPositive this keeps the sign: -12.5 is sent as -12.5 and only an exact 0
// turns into null.
QVariant tempvouchersNonZero(double value)
{
    return value != 0 ? QVariant(value) : QVariant();
}

// The frame every writer shares: a new row (tempId 0) goes through the insert
// procedure and gives its id back, an existing one through the update procedure.
// `fill` adds the row's parameters; it is told which of the two it fills.
template <typename Fill>
bool tempvouchersWriteRow(TZRpcClientDBStoredProc *sp, int &tempId, const QString &insertProc,
                          const QString &updateProc, Fill fill)
{
    // Only 0 means a new row; any other value, a negative one included, takes the update path. The
    // choice is kept in a constant because the procedure name, the direction of `tempid` and the
    // read-back at the end must all agree on it.
    const bool inserting = tempId == 0;
    ProcWriter w(sp, inserting ? insertProc : updateProc);
    // `tempid` is an input on update and an output on insert, so exactly one of the two
    // declarations is made per call.
    if (!inserting)
        w.in(QStringLiteral("tempid"), ftInteger, tempId);
    // The callback runs here, before the call returns, so the writers' lambdas may capture their
    // arguments by reference.
    fill(w, inserting);
    if (inserting)
        w.out(QStringLiteral("tempid"), ftInteger);
    // If the call throws, the assignment below is not reached and the caller's tempId stays 0, so
    // a repeated attempt is an insert again.
    w.exec();
    if (inserting)
        tempId = w.integer(QStringLiteral("tempid"));
    // There is no false result: a failed call leaves through an exception, so callers that test
    // only the return value notice nothing else.
    return true;
}

} // namespace

// The full head writer, to which the three shorter ones below hand over after blanking part of the
// record. Its callback ignores the insert flag, because both procedures get the same parameters; a
// parameter added here therefore goes to both.
bool Tdata_mod::WriteMoveTempHead(int &tempId, int userId, const TMoveTempHead &h)
{
    return tempvouchersWriteRow(
        m_stpCommon.get(), tempId, QStringLiteral("INSERT_MOVE_TEMP_HEAD"),
        QStringLiteral("UPDATE_MOVE_TEMP_HEAD"), [&](ProcWriter &w, bool) {
            // The amounts follow different rules. A deposit or calculation rate of 0 is sent as
            // the number 0, whereas insurance and rate become null unless they are above 0. The
            // export value travels as text, so 1 is sent as "1". Every field is sent on every
            // call, so an update built from a half-filled record sends blanks for the rest instead
            // of leaving them out.
            w.in(QStringLiteral("puser"), ftInteger, IdOrNull(userId))
                .in(QStringLiteral("pMEMO"), ftString, h.memo)
                .in(QStringLiteral("pMEMO2"), ftString, h.memo2)
                .in(QStringLiteral("pdelegat"), ftString, h.delegat)
                .in(QStringLiteral("pfooter_string"), ftString, h.footerString)
                .in(QStringLiteral("pSUPPLY_VOUCHER"), ftString, h.supplyVoucher)
                .in(QStringLiteral("pcre_date"), ftDateTime, DateOrNull(h.creDate))
                .in(QStringLiteral("pperform_date"), ftDateTime, DateOrNull(h.performDate))
                .in(QStringLiteral("pvat_date"), ftDateTime, DateOrNull(h.vatDate))
                .in(QStringLiteral("pdeadline"), ftDateTime, DateOrNull(h.deadline))
                .in(QStringLiteral("pCOSTCOVER"), ftInteger, IdOrNull(h.costCover))
                .in(QStringLiteral("pcar_id"), ftInteger, IdOrNull(h.carId))
                .in(QStringLiteral("pten_time"), ftDateTime, DateOrNull(h.tenTime))
                .in(QStringLiteral("pcustomer"), ftInteger, IdOrNull(h.customer))
                .in(QStringLiteral("pcus_ver"), ftInteger, IdOrNull(h.cusVer))
                .in(QStringLiteral("pOTHER_SITE"), ftInteger, IdOrNull(h.otherSite))
                .in(QStringLiteral("pprefix"), ftString, h.prefix)
                .in(QStringLiteral("pprefix_year"), ftInteger, NzOrNull(h.prefixYear))
                .in(QStringLiteral("pprefix_serial"), ftInteger, NzOrNull(h.prefixSerial))
                .in(QStringLiteral("poriginal_id"), ftInteger, NzOrNull(h.originalId))
                .in(QStringLiteral("pdeposit"), ftFloat, h.deposit)
                .in(QStringLiteral("ppaytype_id"), ftInteger, IdOrNull(h.paytypeId))
                .in(QStringLiteral("pservice_type"), ftInteger, IdOrNull(h.serviceType))
                .in(QStringLiteral("pinvoice_id"), ftInteger, IdOrNull(h.invoiceId))
                .in(QStringLiteral("pORDER_NO"), ftString, h.orderNo)
                .in(QStringLiteral("psite_id"), ftInteger, IdOrNull(h.siteId))
                .in(QStringLiteral("pown_costcover_id"), ftInteger, IdOrNull(h.ownCostCoverId))
                .in(QStringLiteral("pinsurance"), ftFloat, tempvouchersPositive(h.insurance))
                .in(QStringLiteral("pinsurance_id"), ftInteger, IdOrNull(h.insuranceId))
                .in(QStringLiteral("pcurrency_id"), ftInteger, IdOrNull(h.currencyId))
                .in(QStringLiteral("prate"), ftFloat, tempvouchersPositive(h.rate))
                .in(QStringLiteral("pbank_id"), ftInteger, IdOrNull(h.bankId))
                .in(QStringLiteral("pagent_id"), ftInteger, IdOrNull(h.agentId))
                .in(QStringLiteral("pcounter"), ftString, FlagOrNull(h.counter))
                .in(QStringLiteral("pvoucher_listprice"), ftString, FlagOrNull(h.voucherListPrice))
                .in(QStringLiteral("pshipment_address_id"), ftInteger, IdOrNull(h.shipmentAddressId))
                .in(QStringLiteral("pdiscount_s"), ftString, h.discountS)
                .in(QStringLiteral("pShipment_type_id"), ftInteger, IdOrNull(h.shipmentTypeId))
                .in(QStringLiteral("ppexport"), ftString, QString::number(h.pexport))
                .in(QStringLiteral("pcommit"), ftString, QStringLiteral("y"))
                .in(QStringLiteral("pCASCO"), ftString, h.casco)
                .in(QStringLiteral("pCASH_SETTLEMENT"), ftString, FlagOrNull(h.cashSettlement))
                .in(QStringLiteral("pCALCULATION_CURRENCY_ID"), ftFloat,
                    h.calculationCurrencyId != 0 ? QVariant(double(h.calculationCurrencyId)) : QVariant())
                .in(QStringLiteral("pCALCULATION_CURRENCY_RATE"), ftFloat, h.calculationCurrencyRate)
                .in(QStringLiteral("pbank_account"), ftString, h.bankAccount)
                .in(QStringLiteral("pvariable_symbol"), ftString, h.variableSymbol)
                .in(QStringLiteral("pPAYABLE_FLAG"), ftString, FlagOrEmpty(h.payableFlag))
                .in(QStringLiteral("pPAYABLE_MEMO"), ftString, h.payableMemo)
                .in(QStringLiteral("pprint_freestore"), ftString, FlagOrEmpty(h.printFreestore))
                .in(QStringLiteral("porder_state_id"), ftInteger, IdOrNull(h.orderStateId))
                .in(QStringLiteral("pprint_margin_code"), ftString, FlagOrNull(h.printMarginCode));
        });
}

namespace {

// The head fields the short writers never take from the caller.
TMoveTempHead tempvouchersStdHead(const TMoveTempHead &from)
{
    // Works on a copy, so the caller's record keeps its values. Fields not named below pass
    // through unchanged; among them are currency, rate, bank, agent, counter and shipment address,
    // which only tempvouchersDomesticHead removes.
    TMoveTempHead h = from;
    h.printMarginCode = false;
    h.orderStateId = 0;
    h.printFreestore = false;
    h.payableFlag = false;
    h.payableMemo.clear();
    h.variableSymbol.clear();
    h.bankAccount.clear();
    h.cashSettlement = false;
    h.calculationCurrencyId = 0;
    h.calculationCurrencyRate = 0;
    h.footerString.clear();
    h.delegat.clear();
    h.casco.clear();
    h.tenTime = QDateTime();
    h.voucherListPrice = false;
    h.memo2.clear();
    h.shipmentTypeId = 0;
    h.discountS.clear();
    // This one is not reset to its default: the record starts with 0, but the short writers send
    // "1" whatever the caller has set.
    h.pexport = 1;
    // The VAT date follows the performance date and the caller's own vatDate is dropped. Without a
    // performance date both travel as null.
    h.vatDate = h.performDate;
    return h;
}

// Neither the invoice nor the basic writer takes currency, rate, bank, agent, counter
// or shipment address from the caller.
TMoveTempHead tempvouchersDomesticHead(const TMoveTempHead &from)
{
    // Builds on the standard head, so its resets hold here too, including the forced export value
    // and VAT date. A new reset added there reaches all three short writers.
    TMoveTempHead h = tempvouchersStdHead(from);
    h.currencyId = 0;
    // A rate of 0 is turned into null by tempvouchersPositive when the head is written, so it goes
    // out as no rate and not as a rate of zero.
    h.rate = 0;
    h.bankId = 0;
    h.agentId = 0;
    h.counter = false;
    h.shipmentAddressId = 0;
    return h;
}

} // namespace

// The blanked fields are still sent, as null or empty values. Used on an existing row, this passes
// blanks for them to the update procedure; it does not leave them out of the call.
bool Tdata_mod::WriteMoveTempHeadStd(int &tempId, int userId, const TMoveTempHead &head)
{
    return WriteMoveTempHead(tempId, userId, tempvouchersStdHead(head));
}

// Drops the car on top of the domestic resets, but keeps the caller's invoice, order number, site,
// own cost cover and insurance, which the basic writer clears.
bool Tdata_mod::WriteMoveTempHeadInv(int &tempId, int userId, const TMoveTempHead &head)
{
    TMoveTempHead h = tempvouchersDomesticHead(head);
    h.carId = 0;
    return WriteMoveTempHead(tempId, userId, h);
}

// The reverse choice to the invoice writer: the car is kept, while the invoice, order, site, own
// cost cover and insurance fields are cleared before the full writer runs.
bool Tdata_mod::WriteMoveTempHeadBasic(int &tempId, int userId, const TMoveTempHead &head)
{
    TMoveTempHead h = tempvouchersDomesticHead(head);
    h.invoiceId = 0;
    h.orderNo.clear();
    h.siteId = 0;
    h.ownCostCoverId = 0;
    h.insurance = 0;
    h.insuranceId = 0;
    return WriteMoveTempHead(tempId, userId, h);
}

namespace {

// The parameters both item writers send; where their rules differ, the second writer
// sends keys also when negative (rule nz instead of id).
void tempvouchersItemParams(ProcWriter &w, int headId, int itemType, const TMoveTempItem &i, bool item1)
{
    // One rule picked per writer, so the long list below needs no branches. An arvId of -3 is sent
    // as -3 when item1 is set and as null when it is not; 0 is null in both cases. Fields that
    // call IdOrNull directly behave the same for both writers.
    const auto key = [item1](int value) { return item1 ? NzOrNull(value) : IdOrNull(value); };
    // originalInvId is passed raw, without the null rule the other keys have: 0 arrives as 0 and
    // -1 as -1. WriteMoveTempItemShort depends on this for its fixed -1. Quantities, prices and
    // tax amounts are also sent as they stand, zeros included.
    w.in(QStringLiteral("porder_no"), ftString, i.orderNo)
        .in(QStringLiteral("pTEMP_HEAD_ID"), ftInteger, headId)
        .in(QStringLiteral("pTEMPTYPE_ID"), ftInteger, itemType)
        .in(QStringLiteral("pITEM_NO"), ftInteger, i.itemNo)
        .in(QStringLiteral("pARV_ID"), ftInteger, key(i.arvId))
        .in(QStringLiteral("part_id"), ftInteger, key(i.partId))
        .in(QStringLiteral("pDESCRIPTION"), ftString, i.description)
        .in(QStringLiteral("pQUANTITY"), ftFloat, i.quantity)
        .in(QStringLiteral("pq_multiplayer"), ftFloat, i.qMultiplayer)
        .in(QStringLiteral("pLOCATOR"), ftString, i.locator)
        .in(QStringLiteral("pLOCATOR1"), ftString, i.locator1)
        .in(QStringLiteral("pPRICE"), ftFloat, i.price)
        .in(QStringLiteral("pVALUE"), ftFloat, i.value)
        .in(QStringLiteral("pcurr_price"), ftFloat, i.currPrice)
        .in(QStringLiteral("pcurr_netto"), ftFloat, i.currNetto)
        .in(QStringLiteral("pcurr_vat"), ftFloat, i.currVat)
        .in(QStringLiteral("pDISCOUNT_ID"), ftInteger, IdOrNull(i.discountId))
        .in(QStringLiteral("pDISCOUNT"), ftFloat, i.discount)
        .in(QStringLiteral("pTAX_ID"), ftInteger, key(i.taxId))
        .in(QStringLiteral("pTAX_VALUE"), ftFloat, i.taxValue)
        .in(QStringLiteral("pTAX_RATE"), ftFloat, i.taxRate)
        .in(QStringLiteral("pMEMO"), ftString, i.memo)
        .in(QStringLiteral("pSUP_ORDER"), ftInteger, IdOrNull(i.supOrder))
        .in(QStringLiteral("pBUYER_ORDER"), ftInteger, key(i.buyerOrder))
        .in(QStringLiteral("pTENDER"), ftInteger, key(i.tender))
        .in(QStringLiteral("pSTORE_MOVE"), ftInteger, IdOrNull(i.storeMove))
        .in(QStringLiteral("pwkfitem"), ftInteger, key(i.wkfItem))
        .in(QStringLiteral("pFROM_TYPE"), ftInteger, IdOrNull(i.fromType))
        .in(QStringLiteral("pFROM_ID"), ftInteger, key(i.fromId))
        .in(QStringLiteral("pTO_TYPE"), ftInteger, IdOrNull(i.toType))
        .in(QStringLiteral("pTO_ID"), ftInteger, IdOrNull(i.toId))
        .in(QStringLiteral("poriginal_id"), ftInteger, key(i.originalId))
        .in(QStringLiteral("poriginal_inv_id"), ftInteger, i.originalInvId)
        .in(QStringLiteral("punit_id"), ftInteger, IdOrNull(i.unitId))
        .in(QStringLiteral("pdate1"), ftDateTime, DateOrNull(i.date1))
        .in(QStringLiteral("pdate2"), ftDateTime, DateOrNull(i.date2))
        .in(QStringLiteral("pserial_number"), ftString, i.serialNumber)
        .in(QStringLiteral("pksh_id"), ftInteger, IdOrNull(i.kshId))
        .in(QStringLiteral("pagent_id"), ftInteger, IdOrNull(i.agentId))
        .in(QStringLiteral("pcommit"), ftString, QStringLiteral("y"))
        .in(QStringLiteral("pmay_return_vat"), ftString, FlagOrNull(i.mayReturnVat))
        .in(QStringLiteral("pVHC_FACTORY_INV_INDICATOR"), ftString, FlagOrNull(i.vhcFactoryInvIndicator))
        .in(QStringLiteral("psell_price_1"), ftString, FlagOrNull(i.sellPrice1))
        .in(QStringLiteral("ppm_discount_id"), ftInteger, IdOrNull(i.pmDiscountId))
        .in(QStringLiteral("psprint_sale_type_id"), ftInteger, IdOrNull(i.sprintSaleTypeId));
}

} // namespace

// Sends the shared parameters plus deposit and category. The other fields of the record, such as
// the project, the info memo, the add charge or the change part settings, are ignored here without
// notice; callers that fill them need WriteMoveTempItem1.
bool Tdata_mod::WriteMoveTempItem(int &tempId, int headId, int itemType, const TMoveTempItem &i)
{
    return tempvouchersWriteRow(
        m_stpCommon.get(), tempId, QStringLiteral("INSERT_MOVE_TEMP_ITEM"),
        QStringLiteral("UPDATE_MOVE_TEMP_ITEM"), [&](ProcWriter &w, bool inserting) {
            tempvouchersItemParams(w, headId, itemType, i, false);
            // Both keys are sent on insert and on update alike. WriteMoveTempItem1 differs: it
            // sends the deposit on insert only and the category not at all.
            w.in(QStringLiteral("pdeposit_id"), ftInteger, NzOrNull(i.depositId))
                .in(QStringLiteral("pcat_id"), ftInteger, NzOrNull(i.catId));
            // On update these four parameters are not passed at all, so the call says nothing
            // about them. Values the caller put into fromId1, toId1, costCoverId or lstHide are
            // not used in either case.
            if (inserting) {
                // Fields this writer does not fill start empty on a new row.
                for (const char *name : {"pFROM_ID1", "pTO_ID1", "pcostcoverid", "plst_hide"})
                    w.in(QString::fromLatin1(name), ftInteger, QVariant());
            }
        });
}

// Copies the whole record and then overrides some fields, so a field added to the record later
// passes through by itself. WriteMoveTempItem1Short works the other way round.
bool Tdata_mod::WriteMoveTempItemShort(int &tempId, int headId, int itemType, const TMoveTempItem &item)
{
    TMoveTempItem i = item;
    i.catId = 0;
    i.depositId = 0;
    i.pmDiscountId = 0;
    i.sprintSaleTypeId = 0;
    i.vhcFactoryInvIndicator = false;
    i.sellPrice1 = false;
    // Set for each item written this way, whatever the caller's record says.
    i.mayReturnVat = true;
    // Reaches the server as -1, because tempvouchersItemParams sends this field without turning it
    // into null.
    i.originalInvId = -1;
    // The currency amounts mirror the base amounts: price 100, value 200 and tax 54 are sent again
    // as currency price 100, net 200 and VAT 54. Whatever the caller had in these three fields is
    // lost.
    i.currPrice = i.price;
    i.currNetto = i.value;
    i.currVat = i.taxValue;
    return WriteMoveTempItem(tempId, headId, itemType, i);
}

// The extended item writer. New rows go through the same insert procedure as in WriteMoveTempItem,
// but existing rows use an update procedure of their own, so a parameter added for updates here
// has to be known to that second procedure.
bool Tdata_mod::WriteMoveTempItem1(int &tempId, int headId, int itemType, const TMoveTempItem &i)
{
    return tempvouchersWriteRow(
        m_stpCommon.get(), tempId, QStringLiteral("INSERT_MOVE_TEMP_ITEM"),
        QStringLiteral("UPDATE_MOVE_TEMP_ITEM1"), [&](ProcWriter &w, bool inserting) {
            // The last argument selects the rule that lets negative keys through, which is the
            // main difference in the shared part between the two item writers.
            tempvouchersItemParams(w, headId, itemType, i, true);
            // Trimmed first, so that a value made of spaces counts as no project in the test
            // further down.
            const QString project = i.projectGuid.trimmed();
            // The calculation value and the rate become null only at exactly 0 and keep a negative
            // sign. The add charge and the reference price are sent as 0 when they are 0, so the
            // server can't tell an unset one from a zero.
            w.in(QStringLiteral("pFROM_ID1"), ftInteger, IdOrNull(i.fromId1))
                .in(QStringLiteral("pTO_ID1"), ftInteger, IdOrNull(i.toId1))
                .in(QStringLiteral("pcostcoverid"), ftInteger, IdOrNull(i.costCoverId))
                .in(QStringLiteral("plst_hide"), ftString, i.lstHide)
                .in(QStringLiteral("pinfo_memo"), ftString, i.infoMemo)
                .in(QStringLiteral("psup_order_type"), ftInteger, IdOrNull(i.supOrderType))
                .in(QStringLiteral("padd_charge"), ftFloat, i.addCharge)
                .in(QStringLiteral("pdicount_to_price"), ftString, FlagOrNull(i.discountToPrice))
                .in(QStringLiteral("pCALCULATION_VALUE_BR"), ftFloat,
                    tempvouchersNonZero(i.calculationValueBr))
                .in(QStringLiteral("prate"), ftFloat, tempvouchersNonZero(i.rate))
                .in(QStringLiteral("prefence_supl_price"), ftFloat, i.referenceSupplPrice)
                .in(QStringLiteral("pitem_date"), ftDateTime, DateOrNull(i.itemDate))
                .in(QStringLiteral("pwitemdivide"), ftInteger, IdOrNull(i.witemDivide))
                .in(QStringLiteral("pvariable_symbol"), ftString, i.variableSymbol)
                .in(QStringLiteral("pSHIPMENT_NOTE_NUM"), ftString, i.shipmentNoteNum)
                .in(QStringLiteral("pORDER_REFERENCE_NUM"), ftString, i.orderReferenceNum)
                .in(QStringLiteral("pSUPPLIER_INVOICE_NUMBER"), ftString, i.supplierInvoiceNumber)
                .in(QStringLiteral("pquick_cikkszam"), ftString, i.quickCikkszam)
                .in(QStringLiteral("pnot_prev_invoice"), ftString, FlagOrEmpty(i.notPrevInvoice))
                .in(QStringLiteral("pwrite_change_part"), ftString, FlagOrEmpty(i.writeChangePart))
                .in(QStringLiteral("pchange_sellprice"), ftString, i.changeSellprice)
                .in(QStringLiteral("pchange_part_item"), ftInteger, IdOrNull(i.changePartItem));
            // A blank project is left out of the call, not sent as empty or null. An update
            // therefore can't use a blank value to tell the server that the project was removed.
            if (!project.isEmpty())
                w.in(QStringLiteral("pprojectguid"), ftString, project);
            // The two procedures differ in their tails: the deposit is given only when the row is
            // created, and the fields ending in X and the currency decimals only when it is
            // changed. Adding one of them to the shared chain above would send it to both
            // procedures.
            if (inserting) {
                w.in(QStringLiteral("pdeposit_id"), ftInteger, NzOrNull(i.depositId));
            } else {
                // Sent on every update, even when the caller never set them: the keys then go as
                // null, the quantity as 0 and the locator as an empty string.
                w.in(QStringLiteral("pTO_TYPE_x"), ftInteger, IdOrNull(i.toTypeX))
                    .in(QStringLiteral("pTO_ID_x"), ftInteger, IdOrNull(i.toIdX))
                    .in(QStringLiteral("pQUANTITY_X"), ftFloat, i.quantityX)
                    .in(QStringLiteral("pLOCATOR_X"), ftString, i.locatorX)
                    .in(QStringLiteral("pcurr_decimal"), ftInteger, IdOrNull(i.currDecimal));
            }
        });
}

// Starts from an empty record and copies chosen fields one by one. A field added to TMoveTempItem
// is not passed on until it gets a line here, and a caller who sets one that is not listed, such
// as agentId, infoMemo or depositId, has it sent with its default instead.
bool Tdata_mod::WriteMoveTempItem1Short(int &tempId, int headId, int itemType, const TMoveTempItem &from)
{
    TMoveTempItem i;
    i.itemNo = from.itemNo;
    i.partId = from.partId;
    i.arvId = from.arvId;
    i.description = from.description;
    i.quantity = from.quantity;
    i.qMultiplayer = from.qMultiplayer;
    i.locator = from.locator;
    i.price = from.price;
    i.value = from.value;
    i.discountId = from.discountId;
    i.discount = from.discount;
    i.taxId = from.taxId;
    i.taxValue = from.taxValue;
    i.taxRate = from.taxRate;
    i.memo = from.memo;
    i.supOrder = from.supOrder;
    i.buyerOrder = from.buyerOrder;
    i.tender = from.tender;
    i.storeMove = from.storeMove;
    i.wkfItem = from.wkfItem;
    i.fromType = from.fromType;
    i.fromId = from.fromId;
    i.fromId1 = from.fromId1;
    i.toType = from.toType;
    i.toId = from.toId;
    i.toId1 = from.toId1;
    i.originalId = from.originalId;
    i.unitId = from.unitId;
    i.date1 = from.date1;
    i.date2 = from.date2;
    i.serialNumber = from.serialNumber;
    i.kshId = from.kshId;
    i.locator1 = from.locator1;
    i.costCoverId = from.costCoverId;
    i.lstHide = from.lstHide;
    i.orderNo = from.orderNo;
    // Copied untrimmed; WriteMoveTempItem1 trims it and leaves it out when nothing remains.
    i.projectGuid = from.projectGuid;
    i.sellPrice1 = from.sellPrice1;
    i.changePartItem = from.changePartItem;
    // The same mirroring as in WriteMoveTempItemShort: the currency amounts repeat the base
    // amounts and the caller's own values are not read.
    i.currPrice = from.price;
    i.currNetto = from.value;
    i.currVat = from.taxValue;
    return WriteMoveTempItem1(tempId, headId, itemType, i);
}

// --- Items and stock checks ---------------------------------------------------------

void Tdata_mod::execSql(const QStringList &sql,
                        const QList<std::tuple<QString, TFieldType, QVariant>> &params)
{
    // For statements that return no rows. Each tuple is the parameter name without its colon, its
    // type and its value.
    prepareQuery(sql, params)->ExecSQL();
}

// True means that the statement was sent, not that a row was there: an unknown id changes nothing
// and still gives true.
bool Tdata_mod::DeleteMoveTempItem(int itemId, bool markOnly)
{
    // New rows have id 0 until they are written, so there is nothing on the server to delete and
    // no call is made.
    if (itemId <= 0)
        return false;
    // The block commits by itself. The removal can't be rolled back by the caller afterwards, and
    // other uncommitted work of the same session is committed with it. A row that is only marked
    // stays in the table, and FindMoveTempItem skips it through its `deleted is null` condition.
    execSql({markOnly
                 ? QStringLiteral(
                       "begin update move_temp_item set deleted = 'y' where temp_id = :item; commit; end;")
                 : QStringLiteral("begin delete from move_temp_item where temp_id = :item; commit; end;")},
            {{QStringLiteral("item"), ftInteger, itemId}});
    return true;
}

// Removes an item both from the window's dataset and from the server, together with the change
// part item it points to. For item 12 with change_part_item 15, row 12 goes first, then 15 is
// looked up and removed in the same way.
bool Tdata_mod::RemoveMoveTempItemRow(TDataSet *items, int itemId, bool markOnly)
{
    // The order of the tests matters: the pointer first, then the open state, then the search.
    // Locate also moves the cursor to the row, and the steps below work on that current row. On
    // false nothing has been changed.
    if (!items || !items->Active() || !items->Locate(QStringLiteral("temp_id"), itemId, 0))
        return false;
    // Read before the removal, because after Delete the cursor no longer stands on this row.
    // Datasets without the column simply have no linked item.
    const TField *linkField = items->FindField(QStringLiteral("change_part_item"));
    const int linked = linkField ? linkField->AsInteger() : 0;
    // Acts on whichever row is current, so the cursor has to be placed with Locate before each
    // call; `id` serves only the server side.
    const auto removeCurrent = [&](int id) {
        // The row stays visible with the mark "Storno" only if the dataset has a strno column.
        // Without it the row disappears from the window even when markOnly is set, while on the
        // server it is still just marked.
        if (markOnly && items->FindField(QStringLiteral("strno"))) {
            items->Edit();
            items->FieldByName(QStringLiteral("strno"))->SetAsString(QStringLiteral("Storno"));
            items->Post();
        } else {
            items->Delete();
        }
        return DeleteMoveTempItem(id, markOnly);
    };
    bool result = removeCurrent(itemId);
    // Only one step is followed: a link held by the linked row itself is not read. If the linked
    // item is not in this dataset, its server row is left alone too and the first result stands.
    if (linked > 0 && items->Locate(QStringLiteral("temp_id"), linked, 0))
        result = removeCurrent(linked);
    return result;
}

// The two outcomes are separate: the return value says whether the server was asked, `result` what
// it answered. With an id below 1 `result` is not touched, so the caller should give it a starting
// value.
bool Tdata_mod::DeleteMoveTempItemSrv(int itemId, bool &result, bool renumberHead)
{
    if (itemId < 1)
        return false;
    ProcWriter w(m_stpCommon.get(), QStringLiteral("delete_move_temp_item"));
    w.in(QStringLiteral("ptemp_id"), ftInteger, itemId)
        .in(QStringLiteral("update_head_voucher_number"), ftString, FlagOrNull(renumberHead))
        .out(QStringLiteral("result"), ftString);
    w.exec();
    // Any non-empty text counts as yes; its content is not looked at.
    result = !w.text(QStringLiteral("result")).isEmpty();
    return true;
}

// Looks for an undeleted item of the same head, article and type with exactly the given order
// links, so that a window can find a row that already exists. The rows are sorted by id, which
// puts the lowest first when several match.
int Tdata_mod::FindMoveTempItem(int headId, int articleId, int itemType, int supplierOrderId,
                                int buyerOrderId, int linkType, int linkId)
{
    // An order id of 0 means "no order" and not "any order": a search with supplierOrderId 0
    // doesn't find an item tied to supplier order 40. It needs its own `is null` text, since in
    // SQL a comparison with null is never true. Items of type 1 that refer to an original are left
    // out of the search.
    QStringList sql{QStringLiteral("select temp_id from move_temp_item"),
                    QStringLiteral("where deleted is null and temp_head_id = :phead"),
                    QStringLiteral("  and not (temptype_id = 1 and original_id is not null)"),
                    QStringLiteral("  and art_id = :part and temptype_id = :ptype"),
                    supplierOrderId != 0 ? QStringLiteral("  and sup_order = :psup")
                                         : QStringLiteral("  and sup_order is null"),
                    buyerOrderId != 0 ? QStringLiteral("  and buyer_order = :pbuy")
                                      : QStringLiteral("  and buyer_order is null")};
    QList<std::tuple<QString, TFieldType, QVariant>> params{{QStringLiteral("phead"), ftInteger, headId},
                                                            {QStringLiteral("part"), ftInteger, articleId},
                                                            {QStringLiteral("ptype"), ftInteger, itemType}};
    // The conditions here have to match those used for the text above, so that a parameter is
    // bound exactly when its placeholder occurs.
    if (supplierOrderId != 0)
        params.append({QStringLiteral("psup"), ftInteger, supplierOrderId});
    if (buyerOrderId != 0)
        params.append({QStringLiteral("pbuy"), ftInteger, buyerOrderId});
    // With linkId 0 the link is not checked at all, unlike the order ids, where 0 is a condition
    // of its own.
    if (linkId != 0) {
        // Type and id must match on the same side. For type 3 and id 50 a row with target 3/50 or
        // source 3/50 is found, but not one with target type 3 and source id 50.
        sql << QStringLiteral("  and ((to_type = :plinktype and to_id = :plinkid) or "
                              "(from_type = :plinktype and from_id = :plinkid))");
        params.append({QStringLiteral("plinktype"), ftInteger, linkType});
        params.append({QStringLiteral("plinkid"), ftInteger, linkId});
    }
    sql << QStringLiteral("order by temp_id");
    return JsonToIntDef(queryValue(sql, QStringLiteral("temp_id"), params));
}

// False means that a known refusal has already been shown to the user, so the caller need not
// report it again. Other failures arrive as exceptions.
bool Tdata_mod::WriteBuyerReserve(int orderId, int partId, bool notFromSupplierOrder, double quantity,
                                  bool reversal, double multiplier)
{
    ProcWriter w(m_stpCommon.get(), QStringLiteral("WRITE_BUYER_RESERVE"));
    // On reversal the quantity is sent as 0 next to the reversal flag, and the caller's quantity
    // is ignored. The supplier order flag is the negation of the argument: notFromSupplierOrder
    // true gives 0, false gives 1.
    w.in(QStringLiteral("orderid"), ftInteger, orderId)
        .in(QStringLiteral("partid"), ftInteger, partId)
        .in(QStringLiteral("tempq"), ftFloat, 0)
        .in(QStringLiteral("wrd"), ftString, QVariant())
        .in(QStringLiteral("psuporder_flag"), ftInteger, notFromSupplierOrder ? 0 : 1)
        .in(QStringLiteral("pstorno"), ftString, FlagOrNull(reversal))
        .in(QStringLiteral("pq"), ftFloat, reversal ? 0.0 : quantity)
        .in(QStringLiteral("pmultiplayer"), ftFloat, multiplier)
        .in(QStringLiteral("pcommit"), ftString, QStringLiteral("y"));
    try {
        w.exec();
    } catch (const EZClientDBError &e) {
        // The refusals that are shown as plain messages: server error code, text id and the
        // built-in Hungarian text. Supporting another code takes one more row here and no other
        // change.
        static const struct
        {
            int code, textId;
            const char *text;
        } known[] = {{-20900, 1000996, "A foglalás nem írható:%s"},
                     {-20103, 1011223, "A foglalt mennyiség több a rendeltnél:%s!"},
                     {-20102, 1011222, "A vevői rendelés más cikkre szól:%s"},
                     {-20101, 1011221, "A vevői rendelés nem található:%s"}};
        // The number is taken out of the message text and compared with the table, where the codes
        // are negative.
        const int code = ExtractOraErrorCode(e.Message());
        for (const auto &k : known)
            if (k.code == code) {
                ShowOraErrorFormatted(e.Message(), code, k.textId, QString::fromUtf8(k.text));
                return false;
            }
        // A bare throw passes on the original exception object with its type and message; codes
        // not in the table end up here.
        throw;
    }
    return true;
}

// Shared ending of the three stock checks. It reads the answer straight from m_stpCommon, the
// object the other calls use as well, so it must run right after exec and before anything else
// uses that object. It tells the user about a refusal, sets `blocked` and returns the item
// concerned.
int Tdata_mod::handleStockVerifyResult(bool withStoreMove, bool &blocked)
{
    TZRpcClientDBStoredProc *sp = m_stpCommon.get();
    const auto out = [sp](const char *name) { return sp->ParamByName(QString::fromLatin1(name)).value; };
    const int result = JsonToIntDef(out("result"));
    // Any negative number is a refusal; 0 and positive numbers pass. `blocked` is set on each
    // path, so callers don't depend on its starting value.
    blocked = result < 0;
    if (!blocked)
        return 0;
    const QString date = JsonToStrDef(out("odate"));
    // This one value stands for the closed period and gets a short message; the other negative
    // results open the article's stock moves below.
    if (result == -1000000) {
        // A date in a closed store period is the user's to change: told as a refusal, it
        // sends no error report to the developers when it closes by its time.
        qiro::detail::ShowShellTimedMessage(
            FormatB(GetLangText(1011632,
                                QStringLiteral("A bizonylat dátuma lezárt raktári időszakba esik (%s)!")),
                    {date}),
            5000);
    } else {
        TArticleStockMovesRequest request;
        request.articleId = JsonToIntDef(out("artid"));
        request.partNumber = JsonToStrDef(out("artnumber"));
        request.partName = JsonToStrDef(out("art_name"));
        // The name can come in either of two outputs; art_name is preferred and artname is the
        // fallback when it is empty.
        if (request.partName.isEmpty())
            request.partName = JsonToStrDef(out("artname"));
        // Only VerifyMoveTemp asks for the store move. For the reversal checks it is 0, even if
        // the server returned one.
        request.storeMove = withStoreMove ? JsonToIntDef(out("ostoremove")) : 0;
        request.quantity = JsonToFloatDef(out("pq"));
        request.date = JsonToStrDef(out("mdate"));
        request.moveType = JsonToStrDef(out("movetype"));
        // The result number is added to the window title: a result of -5 gives the text followed
        // by the date and -5 in brackets.
        request.title = GetLangText(1003989, QStringLiteral("Negatív készlet ")) + u'(' + date + u',' +
                        QString::number(result) + u')';
        request.prefix = JsonToStrDef(out("prefix"));
        TNeighbourServices::ShowArticleStockMoves(request);
    }
    // Can be 0 although the check refused, as a refusal need not name an item. That is why
    // `blocked` is handed back separately.
    return JsonToIntDef(out("oitem"));
}

namespace {

// Declares every output that handleStockVerifyResult reads, and must be called before exec. An
// output added to one of the two places has to be added to the other. All but `result` are fetched
// as text and converted there, the numbers included.
void tempvouchersVerifyOutputs(ProcWriter &w)
{
    w.out(QStringLiteral("result"), ftInteger);
    for (const char *name : {"prefix", "odate", "movetype", "mdate", "pq", "artid", "artnumber", "art_name",
                             "artname", "ostoremove", "oitem"})
        w.out(QString::fromLatin1(name), ftString);
}

} // namespace

int Tdata_mod::VerifyMoveTemp(int headId)
{
    ProcWriter w(m_stpCommon.get(), QStringLiteral("VERIFY_MOVE_TEMP"));
    w.in(QStringLiteral("pid"), ftInteger, headId);
    tempvouchersVerifyOutputs(w);
    w.exec();
    bool blocked = false;
    // Passing true lets the store move number through to the stock moves window.
    const int item = handleStockVerifyResult(true, blocked);
    return blocked ? item : 0;
}

int Tdata_mod::VerifyStornoReceipt(int headId)
{
    ProcWriter w(m_stpCommon.get(), QStringLiteral("VERIFY_STORNO_BEVET"));
    w.in(QStringLiteral("pid"), ftInteger, headId);
    tempvouchersVerifyOutputs(w);
    w.exec();
    bool blocked = false;
    // The item number is dropped: this check answers only -1 for refused or 0 for passed, and the
    // user has already been told the reason.
    handleStockVerifyResult(false, blocked);
    return blocked ? -1 : 0;
}

int Tdata_mod::CheckStornoNegativeStock(int voucherId, QString &text, bool shortVariant,
                                        const QDateTime &date)
{
    text.clear();
    // Both variants take the same inputs and give the same outputs, so only the name differs.
    ProcWriter w(m_stpCommon.get(), shortVariant ? QStringLiteral("negative_store_before_storno_s")
                                                 : QStringLiteral("negative_store_before_storno"));
    w.in(QStringLiteral("pvoucher"), ftInteger, voucherId)
        .in(QStringLiteral("plang"), ftInteger, qiro::detail::CurrentLanguageNumber())
        .in(QStringLiteral("pdate"), ftDateTime, DateOrNull(date));
    tempvouchersVerifyOutputs(w);
    w.exec();
    bool blocked = false;
    // Callers can test for anything other than 0: a refusal on item 37 gives 37, one without an
    // item gives -1, and a passed check gives 0.
    const int item = handleStockVerifyResult(false, blocked);
    // A refusal that names no item (a closed store period) still stops the reversal.
    return blocked ? (item != 0 ? item : -1) : 0;
}

namespace {

// The message about stock-taking on a locator: under fixed stock-taking the item may
// not be written (true), otherwise it is a warning.
bool tempvouchersReportStockTaking(bool fixed, const QString &locator)
{
    // The same flag chooses the message and becomes the return value, so the user is told that the
    // item can't be recorded exactly when the caller is told to stop.
    if (fixed)
        qiro::detail::ShowShellMessage(FormatB(
            GetLangText(1003681, QStringLiteral("A(z) %s helykódon leltár folyik, a tétel nem rögzíthető!")),
            {locator}));
    else
        qiro::detail::ShowShellMessage(FormatB(
            GetLangText(1003682, QStringLiteral("Figyelem! A(z) %s helykódon leltár folyik!")), {locator}));
    return fixed;
}

} // namespace

// Returns 1 only if stock-taking is running on the locator and is fixed. A 0 therefore doesn't
// prove that the locator is free: the user may just have been warned.
int Tdata_mod::CheckInventoryLocationBusy(int storeId, const QString &locator)
{
    ProcWriter w(m_stpCommon.get(), QStringLiteral("INVENTORY_LOCATION_BUSY"));
    w.in(QStringLiteral("stockid"), ftInteger, storeId)
        .in(QStringLiteral("ploc"), ftString, locator)
        .out(QStringLiteral("result"), ftInteger);
    w.exec();
    if (w.integer(QStringLiteral("result")) == 0)
        return 0;
    // The system parameter is looked up only after the server has reported the locator as busy.
    return tempvouchersReportStockTaking(GetSysParamFlag(QStringLiteral("inventory_fixed")), locator) ? 1 : 0;
}

// Doesn't ask the server whether the locator is busy; the caller must know that already. Under
// fixed stock-taking the item is deleted for good, not just marked, and its id is set to 0 only
// after the deletion was sent. With id 0 the next write of the item goes down the insert path
// again. A mere warning leaves item and id alone.
void Tdata_mod::ReportInventoryLocationBusy(int &itemId, const QString &locator)
{
    if (tempvouchersReportStockTaking(GetSysParamFlag(QStringLiteral("inventory_fixed")), locator) &&
        DeleteMoveTempItem(itemId, false))
        itemId = 0;
}

// True means that the item may be deleted. An item reserved for 3 pieces without an open supplier
// order is refused when `strict` is set and the system parameter is off; otherwise it passes
// without a question.
bool Tdata_mod::CheckBuyerOrderItemDelete(int buyerOrderId, const QString &itemText, bool strict)
{
    if (buyerOrderId == 0)
        return true;
    QVariantList values;
    // Only a supplier order that is still open (state below 70) counts.
    lookupRow({QStringLiteral("select (select h.sord_id from sup_order_head h"),
               QStringLiteral("         where h.sord_id = b.sup_order and h.state < 70) sup_order,"),
               QStringLiteral("       b.reserved_q,"),
               QStringLiteral("       (select h.prefix from sup_order_head h"),
               QStringLiteral("         where h.sord_id = b.sup_order and h.state < 70) prefix"),
               QStringLiteral("from buyer_order b where b.bord_id = :bordid")},
              {{QStringLiteral("bordid"), ftInteger, buyerOrderId}},
              {QStringLiteral("sup_order"), QStringLiteral("reserved_q"), QStringLiteral("prefix")}, values);
    // No row for the buyer order leaves all three values blank, which the next test treats as
    // nothing to protect. A supplier order in state 70 or above also comes back blank, the same as
    // no order at all.
    const int supplierOrder = values.isEmpty() ? 0 : JsonToIntDef(values.at(0));
    const double reserved = values.isEmpty() ? 0 : JsonToFloatDef(values.at(1));
    const QString prefix = values.isEmpty() ? QString() : JsonToStrDef(values.at(2));
    // Either a reservation or an open supplier order is enough to go on with the checks; only when
    // both are absent is the deletion free.
    if (reserved == 0 && supplierOrder == 0)
        return true;
    // This refusal comes before `strict` is looked at, so no setting and no answer from the user
    // gets past it. The voucher number is used only for this test.
    if (supplierOrder != 0 && prefix.isEmpty()) {
        qiro::detail::ShowShellMessage(
            GetLangText(1012840, QStringLiteral("A tétel szállítói rendelésének nincs bizonylatszáma!")));
        return false;
    }
    const QString head = FormatB(
        GetLangText(1003770, QStringLiteral("A(z) %s tétel szállítói rendeléshez tartozik. ")), {itemText});
    // The system parameter lifts the strict ban, and the deletion is then handled as in the
    // lenient case below. The message speaks of a supplier order, so it is shown only when there
    // is one; a plain reservation is refused without it.
    if (strict && !GetSysParamFlag(QStringLiteral("witem_del_suporder"))) {
        if (supplierOrder != 0)
            qiro::detail::ShowShellMessage(head +
                                           GetLangText(1011655, QStringLiteral("A tétel nem törölhető!")));
        return false;
    }
    // Only a reservation is left at this point, and outside the strict ban it doesn't need the
    // user's consent.
    if (supplierOrder == 0)
        return true;
    // With an open supplier order the user's answer decides and is returned as it is.
    return qiro::detail::AskShellQuestion(head +
                                          GetLangText(1011654, QStringLiteral("Mégis törli a tételt?")));
}
