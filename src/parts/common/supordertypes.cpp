/*
 * Answers questions about supplier order types and list prices, partly from a register query and
 * server procedures, partly from the shared list of order types. The functions keep no state and
 * do not call each other: a caller takes the add charge of a type, asks whether the part is on a
 * price list, and reads the price or raises it here.
 */
#include "parts/common/supordertypes.h"

#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"

#include <QComboBox>
#include <QVariant>
#include <QVariantMap>

namespace qiro::parts {

// A type of 0 or less gives no charge and spares the query. The flag counts by being filled in,
// not by its value: blank gives false, any other text true.
TSupplierOrderTypeCharge SupplierOrderTypeCharge(int type)
{
    TSupplierOrderTypeCharge charge;
    if (type <= 0)
        return charge;
    const QVariantMap row = qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select add_charge, add_charge_flag from buyer_order_type_charge where type_id = :t"),
        {{QStringLiteral("t"), type}});
    charge.addCharge = Decimal::FromVariant(row.value(QStringLiteral("ADD_CHARGE")));
    charge.raisesListPrice = !row.value(QStringLiteral("ADD_CHARGE_FLAG")).toString().trimmed().isEmpty();
    return charge;
}

// Appends without clearing the combo, so a caller refilling it must empty it first. A brand of 0
// or less lets every type through.
void AddSupplierOrderTypes(QComboBox *combo, int brandId)
{
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    TDataSource *source = lists ? lists->GetBuyerOrderTypeDS(0, QString(), QString()) : nullptr;
    TDataSet *set = source ? source->DataSet() : nullptr;
    const auto field = [set](const char *name) { return set ? set->FindField(QString::fromLatin1(name)) : nullptr; };
    const TField *id = field("ID"), *name = field("DESCRIPTION"), *brand = field("BRAND_ID"),
                 *charge = field("ADD_CHARGE");
    // The test of id and name also covers a missing data set, since both are then null and set is
    // not touched.
    for (int r = 0; id && name && r < set->RecordCount(); ++r) {
        if (brandId > 0 && brand && !set->ValueAt(r, brand).isNull() && set->ValueAt(r, brand).toInt() != brandId)
            continue;
        combo->addItem(set->ValueAt(r, name).toString(), set->ValueAt(r, id));
        combo->setItemData(combo->count() - 1, charge ? set->ValueAt(r, charge).toDouble() : 0.0, Qt::UserRole + 1);
    }
}

// The charge is a percentage: 200 with 15 gives 200 * 1.15 = 230, and 0 leaves the price as it is.
Decimal WithAddCharge(const Decimal &price, const Decimal &addCharge)
{
    return price * (Decimal(1) + addCharge / Decimal(100));
}

// Without an article id null is sent and the number has to identify the part. An empty answer or
// "0" means no.
bool IsArticleOnPriceList(int partId, const QString &partNumber)
{
    const QString listed = qiro::masterdata::RunRegisterProc(
                               QStringLiteral("stock.is_article_pricelist"),
                               {{QStringLiteral("partid"), partId > 0 ? QVariant(partId) : QVariant()},
                                {QStringLiteral("partnumber"), partNumber},
                                {QStringLiteral("result"), QVariant()}},
                               {QStringLiteral("result")})
                               .value(QStringLiteral("result"))
                               .toString()
                               .trimmed();
    return !listed.isEmpty() && listed != QLatin1String("0");
}

// Ids of 0 or less go as null, except the customer, who is passed as given. Only the price is
// asked back.
Decimal ReadOrderListPrice(int partId, const QString &partNumber, int priceListSupplier, int customerId,
                           bool raisedPrice, int priceType)
{
    const QVariantMap out = qiro::masterdata::RunRegisterProc(
        QStringLiteral("ARTICLE_DATAS"),
        {{QStringLiteral("ARTID"), partId > 0 ? QVariant(partId) : QVariant()},
         {QStringLiteral("wNUMBER"), partNumber},
         {QStringLiteral("pSUPPLIER"), priceListSupplier > 0 ? QVariant(priceListSupplier) : QVariant()},
         {QStringLiteral("AKT_CUS"), customerId},
         {QStringLiteral("PRICETYPE"), priceType},
         {QStringLiteral("psell_price_1"), raisedPrice ? QStringLiteral("y") : QString()},
         {QStringLiteral("first_search"), QString()},
         {QStringLiteral("taxvalue_not_need"), QStringLiteral("y")},
         {QStringLiteral("freevalue_not_need"), QStringLiteral("y")},
         {QStringLiteral("ServMinValue_not_need"), QStringLiteral("y")}},
        {QStringLiteral("CURRENCYEDITPRICEVALUE")});
    return Decimal::FromVariant(out.value(QStringLiteral("CURRENCYEDITPRICEVALUE")));
}

} // namespace qiro::parts
