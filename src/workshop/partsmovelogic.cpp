#include "workshop/partsmovelogic.h"

#include <cmath>

namespace qiro::workshop {

namespace {

// Quantities are compared with this slack: stock quantities in another unit round.
constexpr double pmTolerance = 0.001;

QVariant pmId(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

} // namespace

int PartsMovePriceCustomer(int insurerId, int guaranteeCustomerId, int paymentType, const QString &localityVersion,
                           int payerId)
{
    if (insurerId != 0)
        return insurerId;
    if (guaranteeCustomerId != 0 && paymentType == 2 &&
        (localityVersion == QLatin1String("SK") || localityVersion == QLatin1String("CZ")))
        return guaranteeCustomerId;
    return payerId;
}

TSignedQuantity PartsMoveSignedQuantity(double entered, double atOpening)
{
    TSignedQuantity r;
    r.quantity = atOpening >= 0 ? std::abs(entered) : -std::abs(entered);
    r.ok = r.quantity != 0 && !(atOpening < 0 && std::abs(r.quantity) > std::abs(atOpening));
    return r;
}

bool PartsMoveSkipsDiscountCheck(int paymentType)
{
    return paymentType == 3 || paymentType == 6 || paymentType == 7 || paymentType == 10;
}

bool PartsMoveIssueFits(double quantity, int rowStoreType, double rowQuantity, double freeStock)
{
    if (rowStoreType == pmsAvailability || rowStoreType == pmsPartnerList)
        return false;
    if (quantity > 0 && quantity - rowQuantity > pmTolerance)
        return false;
    return !PartsMoveExceedsFreeStock(quantity, freeStock);
}

bool PartsMoveExceedsFreeStock(double quantity, double freeStock)
{
    return std::abs(quantity) - freeStock > pmTolerance;
}

QString PartsMoveScanText(const QString &scan)
{
    QString text = scan;
    text.replace(QChar(0x00D6), u'0').replace(QChar(0x00F6), u'0');
    return text.toUpper();
}

QString PartsMovePartNumber(const QString &partEditText)
{
    const qsizetype blank = partEditText.indexOf(u' ');
    return blank < 0 ? partEditText : partEditText.left(blank);
}

QString PartsMovePartName(const QString &partEditText)
{
    const qsizetype blank = partEditText.indexOf(u' ');
    return blank < 0 ? QString() : partEditText.mid(blank + 1);
}

QList<QPair<QString, QVariant>> JobItemParams(const TJobItemWrite &w)
{
    QList<QPair<QString, QVariant>> p;
    const auto add = [&p](const char *name, const QVariant &value) { p.append({QLatin1String(name), value}); };
    if (w.workItemId == 0) {
        add("pJOB_ID", w.jobId);
        add("pRESERVE", w.reserve ? QVariant(100) : QVariant());
        add("porderid", w.buyerOrderId >= 1 ? QVariant(w.buyerOrderId) : QVariant());
        add("porderhead", pmId(w.buyerOrderHeadId));
    } else {
        add("pWITEM_ID", w.workItemId);
    }
    add("pWITYPE_ID", 1);
    add("pDISCOUNT_ID", w.discountId != 0 ? QVariant(w.discountId) : QVariant());
    add("ppm_discount_id", w.pmDiscountId != 0 ? QVariant(w.pmDiscountId) : QVariant());
    add("prefence_supl_price", w.referenceSupplierPrice);
    add("pitem_date", w.itemDate.isValid() ? QVariant(w.itemDate) : QVariant());
    add("pART_ID", w.articleId);
    add("pCAT_ID", QVariant());
    add("pSKILL_ID", QVariant());
    add("pART_UNIT_ID", pmId(w.unitId));
    add("pTAX_ID", pmId(w.taxId));
    add("pKSH_ID", pmId(w.kshId));
    add("pWKSTAT_ID", w.status != 0 ? QVariant(w.status) : QVariant());
    add("pQUANTITY", w.quantity);
    add("pPRICE", w.price);
    add("pDISCOUNT", w.discount);
    add("pDESCRIPTION", w.description);
    add("pborder_memo", w.buyerOrderMemo);
    add("pmemo", w.memo);
    add("PLABOUR_CODE", QVariant());
    add("PLABOUR_CODE_1", QVariant());
    add("pcommit", QStringLiteral("y"));
    add("psup_order_type", pmId(w.supplierOrderType));
    add("psup_order_cus", pmId(w.supplierId));
    add("psell_price_1", w.raisedPrice ? QVariant(QStringLiteral("y")) : QVariant());
    add("padd_charge", w.addCharge);
    add("psprint_sale_type_id", pmId(w.sprintSaleTypeId));
    return p;
}

double JobItemQuantity(bool hasBuyerOrder, bool converting, double entered, double merged)
{
    if (hasBuyerOrder)
        return converting ? entered + merged : merged;
    return entered;
}

} // namespace qiro::workshop
