/*
 * Decides what a work item's editor shows, locks, accepts and sends, from values passed in;
 * nothing is remembered between calls. Amounts arrive and leave as double but are calculated and
 * compared as Decimal, with rounding as the last step. For a division between workers,
 * WitemWorkerPercentLeft gives the limit that WitemWorkerRowRefusal checks, and WitemWorkerTime
 * turns the accepted percentage into time. WitemWriteParams comes at the end and turns the
 * finished values into an ordered parameter list without checking them again.
 */
#include "repairorder/core/witemrules.h"

#include "base/langtext.h"

#include "base/decimal.h"
#include "workshop/partsmovelogic.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace qiro::repairorder {

namespace {

// An id of 0 or below means nothing is chosen; it becomes an invalid QVariant so that no row
// number 0 is sent.
QVariant witemIdOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

// Off is an invalid QVariant, not a "n".
QVariant witemFlag(bool on)
{
    return on ? QVariant(QStringLiteral("y")) : QVariant();
}

Decimal witemAbs(Decimal d)
{
    return d < Decimal() ? -d : d;
}

} // namespace

int WitemPricingCustomer(int insurerId, int payTypeId, int gathererId, const QString &countryCode, int fallbackId,
                         int customerId)
{
    // PartsMovePriceCustomer takes the gatherer before the pay type, the reverse of this
    // function's own order. Both are int, so the compiler would not notice a swap.
    return qiro::workshop::PartsMovePriceCustomer(insurerId, gathererId, payTypeId, countryCode.trimmed().toUpper(),
                                  fallbackId != 0 ? fallbackId : customerId);
}

TWitemWarrantyView WitemWarrantyViewOf(int kind, int payType, int gathererId, bool mercedes, bool owsEnabled,
                                       const QString &countryCode, const QString &brandName)
{
    TWitemWarrantyView v;
    const QString country = countryCode.trimmed().toUpper();
    const bool slovak = country == u"SK";
    const bool hyundai = brandName.trimmed().compare(QLatin1String("HYUNDAI"), Qt::CaseInsensitive) == 0;
    const bool warrantyPay = payType == 3 || payType == 5;
    v.mercedesGroup = (kind == WitemPart || kind == WitemLabour) && mercedes && warrantyPay;
    v.mercedesOrderPanel = v.mercedesGroup && kind == WitemPart;
    // Unlike the two groups, the condition code does not depend on the pay type.
    v.conditionCode = kind == WitemPart && owsEnabled && !slovak;
    // Pay type 2 counts only together with a gatherer. Slovakia with OWS opens the group for any
    // brand; without OWS, or in CZ, the brand must be HYUNDAI.
    v.czskGroup = (warrantyPay || (payType == 2 && gathererId != 0)) &&
                  ((owsEnabled && slovak) || ((slovak || country == u"CZ") && hyundai));
    if (v.czskGroup) {
        // HYUNDAI shows nothing here for parts or labour. The other branch is reached only in
        // Slovakia with OWS on, since the condition above lets other brands in no other way.
        if (hyundai) {
            v.subcontractorCode = kind == WitemAuthorityFee || kind == WitemSubcontract;
            v.czskCategory = v.subcontractorCode;
        } else {
            v.czskCausalPart = kind == WitemPart;
            v.czskCategory = kind == WitemLabour || kind == WitemAuthorityFee || kind == WitemSubcontract;
        }
    }
    return v;
}

QString WitemWarrantyCategoryValue(int kind, const QString &typed)
{
    return typed.left(kind == WitemLabour ? 6 : 4);
}

TWitemKindLayout WitemKindLayoutOf(int kind)
{
    // Starts from the defaults in the struct, so a case names only what differs from them.
    TWitemKindLayout l;
    switch (kind) {
    case WitemText:
        l.memo = true;
        l.values = false;
        l.description = false;
        l.memoRequired = true;
        l.vatRequired = false;
        break;
    case WitemPart:
        l.partPanel = true;
        l.stockQuantities = true;
        break;
    case WitemPartNoStock:
        l.partPanel = true;
        l.quantityAtLeastOne = true;
        break;
    case WitemLabour:
        l.labourCategory = true;
        l.maxQuantity = 999;
        break;
    case WitemAuthorityFee:
    case WitemHireCar:
        l.bookingCode = true;
        l.bookingRequired = true;
        l.quantityAtLeastOne = true;
        break;
    case WitemSubcontract:
        l.bookingCode = true;
        l.bookingRequired = true;
        l.summaryType = true;
        l.quantityAtLeastOne = true;
        break;
    // WitemFluid and unknown kinds keep the defaults: values, description and VAT required, no
    // upper limit.
    default:
        break;
    }
    return l;
}

bool WitemQuantityLocked(const TWitemLockState &s)
{
    // These two locks come first because nothing below may lift them, not even a new item.
    if (s.readOnly || s.contentFixed)
        return true;
    if (!s.labourTimeModifiable && s.summaryType == QLatin1String("L"))
        return true;
    const Decimal quantity = Decimal::FromDouble(s.quantity);
    bool editable = false;
    // Some of the quantity must still be neither reserved nor issued: with 3 reserved and 2
    // issued, 6 can be edited but 5 cannot. The comparison is strict, so a new part with 0
    // everywhere fails here and is opened by the isNew branch further down.
    if ((s.kind == WitemPart || s.kind == WitemFluid) && s.jobStatus <= 7 &&
        quantity > Decimal::FromDouble(s.reserved) + Decimal::FromDouble(s.issued))
        editable = true;
    else if ((s.kind == WitemLabour || s.kind == WitemAuthorityFee || s.kind == WitemSubcontract ||
              s.kind == WitemHireCar) &&
             s.jobStatus <= 8)
        editable = true;
    else if (s.kind == WitemPartNoStock)
        editable = true;
    else if (s.isNew && s.kind != WitemText)
        editable = true;
    // Applied last so that it overrides whichever branch opened the field. A quantity that is
    // still 0 stays open even with a labour code.
    if (editable && !s.labourTimeModifiable && !s.labourCode.isEmpty() && quantity != Decimal())
        editable = false;
    return !editable;
}

QString WitemQuantityLockReason(const TWitemLockState &s)
{
    // Asks WitemQuantityLocked first, so the texts below only have to tell the causes apart. A new
    // lock rule there needs its own text here, or the user reads a wrong reason.
    if (s.readOnly || !WitemQuantityLocked(s))
        return QString();
    if (s.contentFixed)
        return GetLangText(0, QStringLiteral("A tétel tartalma rögzített, a mennyisége nem módosítható."));
    if (!s.labourTimeModifiable && (s.summaryType == QLatin1String("L") || !s.labourCode.isEmpty()))
        return GetLangText(0, QStringLiteral("A munkaidő a munkanormából jön, nem módosítható."));
    if (s.kind == WitemPart || s.kind == WitemFluid) {
        if (s.jobStatus > 7)
            return GetLangText(0, QStringLiteral("A munka állapota miatt a mennyiség már nem módosítható."));
        // With a status of 7 or less the only cause left for a part or fluid is that reserved plus
        // issued covers the whole quantity, so both figures are shown, with a decimal comma.
        return GetLangText(0, QStringLiteral("A tétel teljes mennyisége foglalt vagy kiadott (foglalt: %1, kiadott: "
                                             "%2): a mennyiség a foglalás vagy a kiadás visszavételével változik."))
            .arg(QString::number(s.reserved, 'g', 12).replace(u'.', u','),
                 QString::number(s.issued, 'g', 12).replace(u'.', u','));
    }
    if (s.kind == WitemText)
        return GetLangText(0, QStringLiteral("A szöveges tételnek nincs mennyisége."));
    return GetLangText(0, QStringLiteral("A munka állapota miatt a mennyiség már nem módosítható."));
}

double WitemNetValue(double quantity, double price, double discount, int decimals)
{
    // The discount is applied before the single rounding: 3 x 9.99 less 10 percent is 26.973,
    // which gives 26.97 at two decimals.
    const Decimal value = Decimal::FromDouble(quantity) * Decimal::FromDouble(price) *
                          (Decimal(100) - Decimal::FromDouble(discount)) / Decimal(100);
    return value.Rounded(decimals).ToDouble();
}

// Tests the price first and the discount second, so when both break the floor the user sees
// 2000005.
int WitemPriceFloorRefusal(const TWitemFloorState &s)
{
    if (s.kind == WitemAuthorityFee || s.kind == WitemSubcontract || s.kind == WitemHireCar || s.kind == WitemText)
        return 0;
    if (qiro::workshop::PartsMoveSkipsDiscountCheck(s.payTypeId))
        return 0;
    const Decimal hundred(100);
    const Decimal quantity = Decimal::FromDouble(s.quantity);
    const Decimal price = Decimal::FromDouble(s.price);
    const Decimal list = Decimal::FromDouble(s.listPrice);
    const Decimal discount = Decimal::FromDouble(s.discount);
    // The 0.001 taken off keeps a price that sits exactly on the floor from being refused: list
    // price 100 with a maximum of 10 gives 89.999.
    const Decimal floor = (hundred - Decimal::FromDouble(s.maxDiscount)) * list / hundred - Decimal::FromDouble(0.001);
    const Decimal unitNet = price * (hundred - discount) / hundred;
    // A price left as it was at opening, or within 0.01 of the list price, is not questioned. With
    // the floor at 89.999, a price changed to 92 with 5 percent discount nets 87.40 and is
    // refused.
    if (quantity != Decimal() && price != Decimal::FromDouble(s.priceAtOpen) &&
        witemAbs(price - list) > Decimal::FromDouble(0.01) && unitNet < floor)
        return 2000005;
    if (discount != Decimal::FromDouble(s.discountAtOpen) && discount != Decimal() && s.manualDiscountRule) {
        // Without a quantity the percentages are compared directly; otherwise the net unit price
        // is. List price 100 kept and the discount raised to 12 nets 88, below 89.999, which gives
        // 2000006.
        if (quantity != Decimal() ? unitNet < floor : discount > Decimal::FromDouble(s.maxDiscount))
            return 2000006;
    }
    return 0;
}

int WitemXentryDecimals(int kind)
{
    return kind == WitemLabour ? 1 : 2;
}

bool WitemDecimalsWithin(double quantity, int decimals)
{
    const Decimal q = Decimal::FromDouble(quantity);
    // A value that rounding leaves unchanged has no further decimals: at one decimal 1.5 passes
    // and 1.25 fails.
    return q.Rounded(decimals) == q;
}

QString WitemSummaryCode(int index)
{
    // Any other position gives "H", including -1 for no selection.
    return index == 0 ? QStringLiteral("P") : index == 1 ? QStringLiteral("L") : QStringLiteral("H");
}

int WitemSummaryIndex(const QString &code)
{
    // An unknown or empty code lands on position 2, so it would come back from WitemSummaryCode as
    // "H".
    return code == QLatin1String("P") ? 0 : code == QLatin1String("L") ? 1 : 2;
}

QString WitemLabourDescription(const QString &code, const QString &name)
{
    // The 1 is the blank between code and name: a code of 9 characters leaves 70. The lower bound
    // of 0 matters because QString::left returns the whole text for a negative length.
    const int room = std::max(0, 80 - int(code.length()) - 1);
    // Only the name is cut, not the code. Trimming drops the blank left over when the name is
    // empty.
    return (code + u' ' + name.left(room)).trimmed();
}

QString WitemStripLabourCodes(const QString &description, const QString &code, const QString &code1)
{
    QString text = description;
    for (const QString &c : {code, code1}) {
        if (c.isEmpty())
            continue;
        // The blank belongs to the search and to the removal, so a code at the very end of the
        // text, with no blank after it, stays.
        const int at = text.indexOf(c + u' ');
        if (at >= 0)
            text.remove(at, c.length() + 1);
    }
    return text;
}

QString WitemMarkLabourCodes(const QString &description, const QString &code, const QString &code1,
                             const QString &marker)
{
    QString text = description;
    if (marker.isEmpty())
        return text;
    QStringList codes{code};
    // Equal codes go in once; a second pass could otherwise mark a later occurrence of the same
    // code.
    if (code1 != code)
        codes << code1;
    for (const QString &c : codes) {
        if (c.isEmpty())
            continue;
        const int at = text.indexOf(c + u' ');
        // With code "A1" and marker "*", "A1 Oil" becomes "A1* Oil". The marker then separates
        // code and blank, so another call no longer finds that place. For a marker that itself
        // begins with a blank, the comparison prevents the doubling.
        if (at >= 0 && text.mid(at + c.length(), marker.length()) != marker)
            text.insert(at + c.length(), marker);
    }
    return text;
}

double WitemLabourHours(double hours, bool useMultiplier, double multiplier, int decimals)
{
    Decimal h = Decimal::FromDouble(hours);
    // A multiplier of 0 counts as not set; used as it is, it would wipe out the hours.
    if (useMultiplier)
        h = h * Decimal::FromDouble(multiplier == 0 ? 1 : multiplier);
    return h.Rounded(decimals).ToDouble();
}

bool WitemNewWorkerAllowed(double quantity, double divided)
{
    const Decimal q = Decimal::FromDouble(quantity), d = Decimal::FromDouble(divided);
    if (q == Decimal() && d == Decimal())
        return true;
    // The tolerance absorbs what WitemWorkerTime rounds away: three shares of 33.33 percent of 1
    // hour are 0.333 each, and the 0.001 left over does not ask for a fourth worker.
    return q - d > Decimal::FromDouble(0.001);
}

double WitemWorkerPercentLeft(double quantity, double divided, double rowTime)
{
    const Decimal q = Decimal::FromDouble(quantity);
    if (q == Decimal())
        return 0;
    // The row's own time is part of divided, so it is added back: with quantity 4, divided 3 and a
    // row of 1, that row may rise to 50 percent, while a new row with time 0 gets 25.
    return ((q - Decimal::FromDouble(divided) + Decimal::FromDouble(rowTime)) * Decimal(100) / q).Rounded(2).ToDouble();
}

int WitemWorkerRowRefusal(int workerId, double percent, double limit)
{
    if (workerId <= 0)
        return 1000744;
    const Decimal share = Decimal::FromDouble(percent);
    // Refuses negative shares as well as 0.
    if (!(share > Decimal()))
        return 1004536;
    // The limit from WitemWorkerPercentLeft is rounded to two decimals, hence the tolerance: at a
    // limit of 33.33, 33.34 passes and 33.35 is refused.
    if (share > Decimal::FromDouble(limit) + Decimal::FromDouble(0.01))
        return 1004542;
    return 0;
}

double WitemWorkerTime(double quantity, double percent)
{
    return (Decimal::FromDouble(quantity) * Decimal::FromDouble(percent) / Decimal(100)).Rounded(3).ToDouble();
}

double WitemDividedAfterChange(double newQuantity, double divided, double quantityBefore)
{
    const Decimal before = Decimal::FromDouble(quantityBefore);
    // Without an earlier quantity there is no proportion to keep, so the divided amount stays.
    // Otherwise it scales along: from 2 to 3 hours, 1 divided hour becomes 1.5.
    if (before == Decimal())
        return divided;
    return (Decimal::FromDouble(newQuantity) * Decimal::FromDouble(divided) / before).Rounded(4).ToDouble();
}

double WitemWithLabourAddCharge(double price, double addCharge)
{
    // Without a charge the price comes back untouched, with more than two decimals if it had them.
    if (Decimal::FromDouble(addCharge) == Decimal())
        return price;
    const Decimal hundred(100);
    return (Decimal::FromDouble(price) * (hundred + Decimal::FromDouble(addCharge)) / hundred).Rounded(2).ToDouble();
}

TWitemPriceResult WitemCategoryPrice(const TWitemCategoryPrice &c)
{
    TWitemPriceResult r;
    const Decimal hundred(100);
    // Checked before the list price, so the guarantee cost wins for pay type 3 even when
    // internalListPrice is set.
    if (c.payTypeId == 3 && c.useGuarCost) {
        r.price = c.guarCost;
        return r;
    }
    const bool internal = c.payTypeId == 3 || c.payTypeId == 6 || c.payTypeId == 7;
    if (!internal || c.internalListPrice) {
        r.fromList = true;
        // listPrice stays without the add charge and only price is raised, so the two differ as
        // soon as there is a charge.
        r.listPrice = c.hourPrice;
        r.price = WitemWithLabourAddCharge(c.hourPrice, c.addCharge);
        return r;
    }
    // An internal job is priced from the self cost: 40 with an internal multiplier of 25 gives 50.
    // The multiplier is a percentage added on top, not a factor. listPrice stays 0 and fromList
    // false.
    r.price = (Decimal::FromDouble(c.selfCost) * (hundred + Decimal::FromDouble(c.internalMultiplier)) / hundred)
                  .Rounded(4)
                  .ToDouble();
    return r;
}

double WitemNegativeDiscountPrice(double listPrice, double discount)
{
    const Decimal hundred(100);
    // Subtracting a negative discount raises the price: list price 200 at -10 gives 220.
    return ((hundred - Decimal::FromDouble(discount)) * Decimal::FromDouble(listPrice) / hundred).Rounded(2).ToDouble();
}

bool WitemNewInvoiceAllowed(double itemValue, double divided)
{
    const Decimal value = Decimal::FromDouble(itemValue), d = Decimal::FromDouble(divided);
    if (value == Decimal() && d == Decimal())
        return true;
    // Unlike the division between workers there is no tolerance: 0.01 left is enough for another
    // invoice.
    return d < value;
}

double WitemInvoiceRowLimit(double itemValue, double divided, double rowValue)
{
    // The row's own value is already in divided: 100 less 80 plus 30 lets this row take 50. The
    // result is not held at 0 and turns negative once the other rows exceed the item's value.
    return (Decimal::FromDouble(itemValue) - Decimal::FromDouble(divided) + Decimal::FromDouble(rowValue)).ToDouble();
}

bool WitemAboveLimit(double value, double limit)
{
    return Decimal::FromDouble(value) > Decimal::FromDouble(limit) + Decimal::FromDouble(0.01);
}

int WitemMemoLineWarning(int lines, int limit, bool halfWarned)
{
    // A limit of 0 or below switches the check off.
    if (limit <= 0)
        return 0;
    if (lines > limit)
        return 2;
    if (lines > limit / 2 && !halfWarned)
        return 1;
    return 0;
}

TWitemParams WitemWriteParams(const TWitemWriteValues &v)
{
    // The list keeps the order of the add calls, which is the order the server expects, so a new
    // parameter must go in at its proper place.
    TWitemParams p;
    const auto add = [&p](const char *name, const QVariant &value) { p.append({QString::fromLatin1(name), value}); };
    const bool insert = v.procedure.compare(QLatin1String("insert_jobitem"), Qt::CaseInsensitive) == 0;
    const bool receive = v.procedure.compare(QLatin1String("write_rece_and_to_worker"), Qt::CaseInsensitive) == 0;
    // A set item id takes precedence over the procedure name: even with insert_jobitem the
    // existing id is sent and the insert-only values are left out.
    const bool existing = v.itemId > 0;
    if (insert || receive)
        add("pJOB_ID", v.jobId);
    if (existing) {
        add("pWITEM_ID", v.itemId);
        add("from_client", QStringLiteral("y"));
    } else if (insert) {
        add("pRESERVE", 100);
        add("porderhead", witemIdOrNull(v.orderHead));
        // The sell price goes out only while the supplier side is shown, but pPRICE further down
        // is sent in any case.
        add("psell_price", v.supplierSideShown ? QVariant(v.price) : QVariant());
        add("porderid", witemIdOrNull(v.buyerOrderId));
        add("plend_id", witemIdOrNull(v.lendId));
    } else {
        // A new item outside insert_jobitem still sends the id parameter, without a value, so the
        // position stays filled.
        add("pWITEM_ID", QVariant());
    }
    add("pborder_memo", v.orderMemo);
    add("pWITYPE_ID", v.kind);
    add("pDISCOUNT_ID", witemIdOrNull(v.discountId));
    add("ppm_discount_id", witemIdOrNull(v.priceListDiscountId));
    add("prefence_supl_price", v.referenceSupplierPrice);
    add("pitem_date", v.itemDate.isValid() && !v.itemDate.isNull() ? v.itemDate : QVariant());
    add("pART_ID", witemIdOrNull(v.partId));
    add("pinv_partnumber", v.invoicePartNumber);
    add("pCAT_ID", witemIdOrNull(v.categoryId));
    add("pcostcover_id", witemIdOrNull(v.costCoverId));
    // Both -1, the default, and 0 mean no skill.
    add("pSKILL_ID", v.skillId >= 0 && v.skillId != 0 ? QVariant(v.skillId) : QVariant());
    add("pART_UNIT_ID", witemIdOrNull(v.unitId));
    add("pTAX_ID", witemIdOrNull(v.taxId));
    add("pBOOK_ID", v.bookingShown ? witemIdOrNull(v.bookId) : QVariant());
    add("pKSH_ID", witemIdOrNull(v.kshId));
    add("PFCJ_CODE", v.summaryType);
    add("pWKSTAT_ID", v.itemStatus);
    add("pQUANTITY", v.quantity);
    add("pPRICE", v.price);
    add("pDISCOUNT", v.discount);
    add("pDESCRIPTION", v.description);
    add("pmemo", v.kind == WitemText ? QVariant(v.memo) : QVariant());
    add("PLABOUR_CODE", v.labourCode);
    add("PLABOUR_CODE_1", v.labourCode1);
    add("pupdate_labour", witemFlag(v.ewanetShown));
    add("phide_price", witemFlag(v.hidePriceShown && v.hidePrice));
    // Off is a QVariant holding an empty QString here, not the invalid one witemFlag gives; the
    // same goes for porder_type_fixed, psell_price_1 and plab_price_from_lab_code.
    add("pmain_item", v.causalPart ? QStringLiteral("Y") : QString());
    add("pcondition_code", v.conditionCode.trimmed());
    // A fixed order type follows the quick order choice. Otherwise the supplier's order type
    // decides: 16 gives "0", any other value, including 0, gives "1".
    const QString orderType = v.orderTypeFixed ? (v.quickOrder ? QStringLiteral("1") : QStringLiteral("0"))
                                               : (v.supplierOrderType == 16 ? QStringLiteral("0") : QStringLiteral("1"));
    add("porder_type", orderType);
    add("porder_type_fixed", v.orderTypeFixed ? QStringLiteral("Y") : QString());
    add("pitem_no", v.itemNo != 0 ? QVariant(v.itemNo) : QVariant());
    add("pobsolate_percent", v.obsolescencePercent);
    add("pobsolate_value", v.obsolescenceValue);
    add("psprint_sale_type_id", witemIdOrNull(v.sprintSaleType));
    add("pgar_item_category_code", v.warrantyCategoryCode);
    add("pgar_ref_invoice_num", v.warrantyReferenceInvoice);
    add("padd_charge", v.addCharge);
    // Depends on the procedure alone, so these values go out for new and existing items alike.
    if (receive) {
        add("pshipment_note_num", v.shipmentNote);
        add("pin_price", v.supplierPrice);
        add("pin_quantity", v.supplierQuantity);
        add("pout_quantity", v.issuedQuantity);
        add("plocator", v.locator);
        add("pworker", witemIdOrNull(v.receivingWorker));
        add("psite_id", witemIdOrNull(v.siteId));
        add("puser", witemIdOrNull(v.userId));
        add("psupplier", witemIdOrNull(v.supplierId));
    }
    add("pcommit", QStringLiteral("y"));
    // Both branches add the same two names, so an item without a part sends them blank and the
    // list keeps its length.
    if (v.partId > 0) {
        add("psup_order_type", witemIdOrNull(v.supplierOrderType));
        add("psell_price_1", v.sellAtRaisedPrice ? QStringLiteral("y") : QString());
    } else {
        add("psup_order_type", QVariant());
        add("psell_price_1", QString());
    }
    add("plabour_selfcost", v.labourSelfCost);
    if (v.labourPriceFromCode) {
        // The fixed price is the net value of the whole line, not the unit price in pPRICE. It is
        // 0 unless the price comes from the labour code and is also fixed.
        add("pfix_price", v.labourPriceFixed ? v.netValue : 0.0);
        add("plab_price_from_lab_code", QStringLiteral("y"));
    } else {
        add("pfix_price", 0.0);
        add("plab_price_from_lab_code", QString());
    }
    return p;
}

} // namespace qiro::repairorder
