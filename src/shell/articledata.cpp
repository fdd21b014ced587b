// The article routines of the item forms: supplier prices, free stock, unit
// conversion, article and unit names, discount names and list prices, the part
// information search and the markup and margin conversions.

#include "shell/datamod.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/znumedit.h"
#include "rpc/rpcsession.h"
#include "shell/neighbourservices.h"
#include "shell/procparams_p.h"
#include "shell/shareddatamod.h"
#include "shell/shellmessages_p.h"

using qiro::detail::FlagOrNull;
using qiro::detail::IdOrNull;
using qiro::detail::ProcWriter;

// A price type of 0 or below is sent as 1. Like the other procedure calls here, it goes through
// the shared m_stpCommon, so the result must be read before another call uses that object. Errors
// are not caught and reach the caller.
double Tdata_mod::GetSupplierPrice(int articleId, int supplierId, const QString &partNumber, int priceType)
{
    ProcWriter w(m_stpCommon.get(), QStringLiteral("get_supplier_price"));
    w.in(QStringLiteral("artid"), ftInteger, IdOrNull(articleId))
        .in(QStringLiteral("arnum"), ftString, partNumber)
        .in(QStringLiteral("psup"), ftInteger, IdOrNull(supplierId))
        .in(QStringLiteral("pricetype"), ftInteger, priceType <= 0 ? 1 : priceType)
        .in(QStringLiteral("pdec"), ftInteger, m_amountDecimals)
        .out(QStringLiteral("result"), ftFloat);
    w.exec();
    return w.number(QStringLiteral("result"));
}

// A database error goes on to the caller, unlike in GetDiscountListPrice, so a failed call is not
// mistaken for an empty stock.
double Tdata_mod::GetPartFreeStock(int articleId)
{
    ProcWriter w(m_stpCommon.get(), QStringLiteral("FREESTORE"));
    w.in(QStringLiteral("part_id"), ftInteger, articleId).out(QStringLiteral("result"), ftFloat);
    w.exec();
    return w.number(QStringLiteral("result"));
}

// The server does the whole conversion. The result is passed on unrounded, and an error reaches
// the caller.
double Tdata_mod::ConvertArtUnitQuantity(int articleId, int unitId, int targetArticleId, double quantity)
{
    ProcWriter w(m_stpCommon.get(), QStringLiteral("artunit_quantity"));
    w.in(QStringLiteral("part"), ftInteger, articleId)
        .in(QStringLiteral("punit"), ftInteger, unitId)
        .in(QStringLiteral("pquantity"), ftFloat, quantity)
        .in(QStringLiteral("to_part"), ftInteger, targetArticleId)
        .out(QStringLiteral("result"), ftFloat);
    w.exec();
    return w.number(QStringLiteral("result"));
}

// Rescales the edits of an item line so that its total holds when the unit changes. With a
// multiplier of 12, quantity 2 becomes 24 and price 120 becomes 10, and the total stays 240. The
// third edit is scaled like the quantity. Without a quantity edit nothing happens, not even to the
// price.
void Tdata_mod::ApplyUnitChangeToItemEdits(int articleId, int oldUnitId, int newUnitId, TZCustomNumEdit *quantityEdit,
                                           TZCustomNumEdit *priceEdit, TZCustomNumEdit *thirdEdit)
{
    if (!quantityEdit)
        return;
    double multiplier = 1;
    // If a unit is not set or both are the same, the server is not asked and the multiplier stays
    // 1. The code below still runs and writes the rounded values back.
    if (oldUnitId > 0 && newUnitId > 0 && oldUnitId != newUnitId) {
        ProcWriter w(m_stpCommon.get(), QStringLiteral("QUANTITYARTUNIT"));
        w.in(QStringLiteral("part"), ftInteger, articleId)
            .in(QStringLiteral("punit1"), ftInteger, oldUnitId)
            .in(QStringLiteral("punit2"), ftInteger, newUnitId)
            .in(QStringLiteral("pquantity"), ftFloat, quantityEdit->Value())
            .out(QStringLiteral("MULTIPLYER"), ftFloat);
        // This must come before the edits are changed: if it raises, quantity and price both still
        // belong to the old unit.
        w.exec();
        multiplier = w.number(QStringLiteral("MULTIPLYER"));
    }
    double quantity = quantityEdit->Value() * multiplier;
    // Only a multiplier of 1 or more has its quantity rounded. With 1/12, a quantity of 5 becomes
    // 0.41666... and is handed to the edit unrounded.
    if (multiplier >= 1)
        quantity = RoundDecimals(12, quantity);
    quantityEdit->SetValue(quantity);
    // Dividing by a multiplier of 0 would give no finite price, so in that case the price stays as
    // it was.
    if (priceEdit && multiplier != 0)
        priceEdit->SetValue(priceEdit->Value() / multiplier);
    if (thirdEdit)
        thirdEdit->SetValue(RoundDecimals(12, multiplier * thirdEdit->Value()));
}

// An Exception is swallowed and gives an empty name, so a caller cannot tell a failed call from an
// article without a name.
QString Tdata_mod::GetArticleName(int articleId, int languageId)
{
    try {
        ProcWriter w(m_stpCommon.get(), QStringLiteral("ARTNAME1"));
        w.in(QStringLiteral("langid"), ftInteger, languageId)
            .in(QStringLiteral("pid"), ftInteger, articleId)
            .out(QStringLiteral("result"), ftString);
        w.exec();
        return w.text(QStringLiteral("result"));
    } catch (const Exception &) {
        return QString();
    }
}

QString Tdata_mod::GetArticleNumber(int articleId)
{
    return JsonToStrDef(queryValue({QStringLiteral("select art_number from article where art_id = :partid")},
                                   QStringLiteral("art_number"), {{QStringLiteral("partid"), ftInteger, articleId}}));
}

// params_name is keyed by table_id as well as record_id. The 'ART_UNIT' condition keeps out
// entries of other tables that have the same number.
QString Tdata_mod::GetArtUnitName(int unitId, int languageId)
{
    return JsonToStrDef(queryValue(
        {QStringLiteral("select description from params_name where table_id = 'ART_UNIT' and lang_id = :plang "
                        "and record_id = :punit")},
        QStringLiteral("description"),
        {{QStringLiteral("plang"), ftInteger, languageId}, {QStringLiteral("punit"), ftInteger, unitId}}));
}

// Without the stock interface the name is empty and no call is made. The name comes from a remote
// call on the session, not from a query here.
QString Tdata_mod::GetStockDiscountName(int discountId)
{
    if (!CheckInterface(QStringLiteral("stock")))
        return QString();
    return JsonToStrDef(m_session->Call(QStringLiteral("stock.get_discount_name"), {discountId}));
}

// The procedure asks for gross, so net is inverted for pbrutto. The brand is not an argument but
// m_currentBrandId, so the same arguments can give another price after a change of brand. An
// Exception gives 0, which looks the same as a list price of 0.
double Tdata_mod::GetDiscountListPrice(bool net, int articleId, int partnerId, bool service)
{
    try {
        ProcWriter w(m_stpCommon.get(), QStringLiteral("discount_list_price"));
        w.in(QStringLiteral("artid"), ftInteger, articleId)
            .in(QStringLiteral("pcus"), ftInteger, partnerId)
            .in(QStringLiteral("pbrand_id"), ftInteger, m_currentBrandId)
            .in(QStringLiteral("pbrutto"), ftString, FlagOrNull(!net))
            .in(QStringLiteral("pservice"), ftString, FlagOrNull(service))
            .out(QStringLiteral("result"), ftFloat);
        w.exec();
        return w.number(QStringLiteral("result"));
    } catch (const Exception &) {
        return 0;
    }
}

double Tdata_mod::GetStoreQuantity(int articleId, int storeType, int ownerId)
{
    // The owner column of each store type; other types have none and count nothing.
    QString owner;
    switch (storeType) {
    case 2:
    case 7:
        owner = QStringLiteral("cus_link_id");
        break;
    case 3:
    case 6:
        owner = QStringLiteral("cus_id");
        break;
    case 1:
    case 4:
    case 5:
        owner = QStringLiteral("stock_id");
        break;
    default:
        return 0;
    }
    // Only the column name is put into the text, and it comes from the fixed names above; the
    // values go as parameters. Store type 7 with owner 15 compares cus_link_id with 15. nvl turns
    // the null sum of no matching rows into 0.
    return JsonToFloatDef(queryValue(
        {QStringLiteral("select nvl(sum(quantyty), 0) q from store where art_id = :partid and store_type = :ptype "
                        "and %1 = :powner")
             .arg(owner)},
        QStringLiteral("q"),
        {{QStringLiteral("partid"), ftInteger, articleId},
         {QStringLiteral("ptype"), ftInteger, storeType},
         {QStringLiteral("powner"), ftInteger, ownerId}}));
}

bool Tdata_mod::ShowPartInfoSearch(const QString &partNumber)
{
    // part_edit alone is enough to open the search. part_inf is asked for only without it, and is
    // the right named in the message when both are missing.
    const bool canEdit = HasRight(QStringLiteral("part_edit"), false);
    if (!canEdit && !HasRight(QStringLiteral("part_inf"), false)) {
        ShowNoRightMsg(QStringLiteral("part_inf"));
        return false;
    }
    TPartInfoSearchRequest request;
    request.partNumber = partNumber;
    request.canEdit = canEdit;
    // New parts are allowed only while this system parameter is off.
    request.newAllowed = !GetSysParamFlag(QStringLiteral("partnumber_unique_site_supplier"));
    return TNeighbourServices::ShowPartInfoSearch(request);
}

double Tdata_mod::MarkupToMarginPct(double markup)
{
    // A markup of -100% or less has no margin; 0 rather than an infinite percent.
    if (markup <= -100)
        return 0;
    // A markup of 25% gives 1 - 1 / 1.25 = 0.2, so a margin of 20%. A markup of -50% gives -100%.
    return (1 - 1 / (markup / 100 + 1)) * 100;
}

// The inverse of MarkupToMarginPct: a margin of 20% gives 1 / 0.8 - 1 = 0.25, so 25%. At 100% the
// divisor would be 0, and above it the markup would fall below -100%, so both cases give 0 and do
// not convert back.
double Tdata_mod::MarginToMarkupPct(double margin)
{
    if (margin >= 100)
        return 0;
    return (1 / (1 - margin / 100) - 1) * 100;
}
