/*
 * Checks a part record before a save and turns it into the named parameters of the write.
 * VerifyArticle returns at the first failing check with its message and field, or a default result
 * whose ok() is true. ArticleWriteParams runs none of these checks and takes the record as it
 * stands, so the verification has to come first.
 */
#include "parts/core/articlerecord.h"

#include "framework/sqlbuilders.h"

namespace {

// Ids of 0 or less mean no choice and become an invalid QVariant, so 0 does not go out as if it
// were a key.
QVariant idOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

QVariant flag(bool on)
{
    return on ? QVariant(QStringLiteral("y")) : QVariant();
}

QVariant blankWhenEmpty(const QString &text)
{
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

} // namespace

bool ArticleConversionInvalid(const TArticleUnitConversion &c, int storeUnitId)
{
    // Without a unit the factors are not looked at, so numbers left over from an earlier choice
    // cannot block the save.
    if (c.unitId <= 0)
        return false;
    if (c.multiplier == 0 && c.divider == 0)
        return true;
    // The comparison is exact: the stock unit with a multiplier of 1.001 fails.
    return c.unitId == storeUnitId && c.multiplier != 1;
}

TArticleCheck VerifyArticle(const TArticleRecord &r, const TArticleVerifyContext &ctx)
{
    if (r.number.trimmed().isEmpty())
        return {1003436, QStringLiteral("Cikkszám kötelező!"), TArticleField::Number};
    // The comparison with the record's own id lets a part keep its number when it is changed.
    if (ctx.modifyMode && ctx.otherPartWithNumber > 0 && ctx.otherPartWithNumber != r.partId)
        return {1003442, QStringLiteral("Ez a cikkszám már létezik!"), TArticleField::Number};
    if (r.name.trimmed().isEmpty())
        return {1003437, QStringLiteral("Megnevezés kötelező!"), TArticleField::Name};
    if (r.partGroupId <= 0)
        return {1003438, QStringLiteral("Cikkcsoport kötelező!"), TArticleField::PartGroup};
    if (r.taxId == 0)
        return {1004452, QStringLiteral("ÁFA kód megadása kötelező!"), TArticleField::Tax};
    if (r.storeUnitId <= 0 && ctx.groupStored)
        return {1003440, QStringLiteral("Mennyiségi egység kötelező!"), TArticleField::StoreUnit};
    if (ArticleConversionInvalid(r.purchase, r.storeUnitId))
        return {1011956, QStringLiteral("Hibás mennyiségi egység átváltás!"), TArticleField::PurchaseConversion};
    if (ArticleConversionInvalid(r.package, r.storeUnitId))
        return {1011956, QStringLiteral("Hibás mennyiségi egység átváltás!"), TArticleField::PackageConversion};
    // Typed text passes only once it is tied to a part id; blank text means no link is wanted.
    if (!r.pseudoCode.trimmed().isEmpty() && r.pseudoPartId <= 0)
        return {1012479, QStringLiteral("Válasszon pszeudo cikket!"), TArticleField::PseudoCode};
    // The text begins with a space and lacks the type name, which stays in the context.
    if (ctx.modifyMode && !ctx.missingRequiredStatcodeType.trimmed().isEmpty())
        return {1003441, QStringLiteral(" statisztikai kód kötelező!"), TArticleField::Statcodes};
    return {};
}

QList<QPair<QString, QVariant>> ArticleWriteParams(const TArticleRecord &r, bool insert, bool createdThisSession,
                                                   int languageId)
{
    QList<QPair<QString, QVariant>> p;
    const auto add = [&p](const char *name, const QVariant &value) { p.append({QString::fromLatin1(name), value}); };
    // An insert carries the sale price and no id; an update carries the id and, further down, the
    // maximum supplier price.
    if (insert)
        add("psell_price", r.sellPrice);
    else
        add("pART_ID", r.partId);
    add("pART_NUMBER", r.number);
    add("pARTGROUP_ID", idOrNull(r.partGroupId));
    add("PART_BOOKING_GROUP_ID", idOrNull(r.bookingGroupId));
    add("pMARGIN_ID", idOrNull(r.marginId));
    if (!insert)
        add("pmax_supl_price", r.maxSupplierPrice);
    add("pKSH_ID", idOrNull(r.kshId));
    add("pTAX_ID", idOrNull(r.taxId));
    add("pDEF_SUPPLIER", idOrNull(r.defSupplierId));
    add("pFORD_EUROCODE", r.euroCode);
    add("pFORD_RETURN_PRICE", r.returnPrice);
    add("pprice_import_blocked", flag(r.priceImportBlocked));
    add("pSTORE_UNIT_ID", idOrNull(r.storeUnitId));
    const auto conversion = [&add](const char *unit, const char *mult, const char *div,
                                   const TArticleUnitConversion &c) {
        // Unit and factors go out together: without a unit all three are null, even if the record
        // still holds factors.
        const bool chosen = c.unitId > 0;
        add(unit, chosen ? QVariant(c.unitId) : QVariant());
        add(mult, chosen ? QVariant(c.multiplier) : QVariant());
        add(div, chosen ? QVariant(c.divider) : QVariant());
    };
    conversion("pPURCHASE_UNIT_ID", "pPURCHASE_UNIT_MULTIPLIER", "pPURCHASE_UNIT_DIVIDER", r.purchase);
    conversion("pPACKAGE_UNIT_ID", "pPACKAGE_UNIT_MULTIPLIER", "pPACKAGE_UNIT_DIVIDER", r.package);
    add("pMIN_ORDER_QUANTITY", r.minOrderQuantity != 0 ? QVariant(r.minOrderQuantity) : QVariant());
    add("pnet_weight", r.netWeight);
    add("pPERMANENT", flag(r.permanent));
    add("psprint_order", flag(r.sprintOrder));
    add("partname", r.name);
    add("plang", createdThisSession ? QVariant() : QVariant(languageId));
    add("pmemo", blankWhenEmpty(r.memo));
    add("phospice_memo", r.hospiceMemo);
    add("pcommit", QStringLiteral("y"));
    add("pbarcode", blankWhenEmpty(r.barcode));
    add("pgroupped_barcode", flag(r.grouppedBarcode));
    add("pneed_print_barcode", flag(r.needPrintBarcode));
    // The code follows the id: text typed without a chosen part goes out as a single space with a
    // null id.
    const bool pseudo = r.pseudoPartId > 0;
    add("ppseudocode", pseudo ? QVariant(r.pseudoCode) : QVariant(QStringLiteral(" ")));
    add("ppseudo_part_id", pseudo ? QVariant(r.pseudoPartId) : QVariant());
    return p;
}
