#include "parts/core/articlerecord.h"

#include "framework/sqlbuilders.h"

namespace {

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
    if (c.unitId <= 0)
        return false;
    if (c.multiplier == 0 && c.divider == 0)
        return true;
    return c.unitId == storeUnitId && c.multiplier != 1;
}

TArticleCheck VerifyArticle(const TArticleRecord &r, const TArticleVerifyContext &ctx)
{
    if (r.number.trimmed().isEmpty())
        return {1003436, QStringLiteral("Cikkszám kötelező!"), TArticleField::Number};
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
    if (!r.pseudoCode.trimmed().isEmpty() && r.pseudoPartId <= 0)
        return {1012479, QStringLiteral("Válasszon pszeudo cikket!"), TArticleField::PseudoCode};
    if (ctx.modifyMode && !ctx.missingRequiredStatcodeType.trimmed().isEmpty())
        return {1003441, QStringLiteral(" statisztikai kód kötelező!"), TArticleField::Statcodes};
    return {};
}

QList<QPair<QString, QVariant>> ArticleWriteParams(const TArticleRecord &r, bool insert, bool createdThisSession,
                                                   int languageId)
{
    QList<QPair<QString, QVariant>> p;
    const auto add = [&p](const char *name, const QVariant &value) { p.append({QString::fromLatin1(name), value}); };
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
    const bool pseudo = r.pseudoPartId > 0;
    add("ppseudocode", pseudo ? QVariant(r.pseudoCode) : QVariant(QStringLiteral(" ")));
    add("ppseudo_part_id", pseudo ? QVariant(r.pseudoPartId) : QVariant());
    return p;
}

TPartListQuery BuildPartListSql(const TPartListCriteria &c)
{
    TPartListQuery q;
    QStringList where;
    const auto param = [&q](const char *name, const QVariant &value) {
        q.params.append({QString::fromLatin1(name), value});
    };
    if (c.partId > 0) {
        where << QStringLiteral("a.art_id = :partid");
        param("partid", c.partId);
        q.restricted = true;
    } else {
        if (!c.deletedToo)
            where << QStringLiteral("a.deleted is null");
        const auto pattern = [&c](const QString &typed) {
            QString p = WildcardToLike(typed.trimmed());
            if (c.byItem && !p.startsWith(u'%'))
                p.prepend(u'%');
            if (!p.endsWith(u'%'))
                p.append(u'%');
            return p;
        };
        if (!c.number.trimmed().isEmpty()) {
            where << QStringLiteral("upper(a.art_number) like :pnumber");
            param("pnumber", pattern(c.number).toUpper());
            q.restricted = true;
        } else {
            where << QStringLiteral("trim(a.art_number) is not null");
        }
        if (!c.name.trimmed().isEmpty()) {
            where << QStringLiteral("upper(a.art_name) like upper(:pname)");
            param("pname", pattern(c.name));
            q.restricted = true;
        }
        if (c.partGroupId > 0) {
            where << QStringLiteral("a.artgroup_id = :pgroup");
            param("pgroup", c.partGroupId);
            q.restricted = true;
        }
        if (c.bookingGroupId > 0) {
            where << QStringLiteral("a.art_booking_group_id = :pbooking");
            param("pbooking", c.bookingGroupId);
            q.restricted = true;
        }
        if (!c.euroCode.trimmed().isEmpty()) {
            where << QStringLiteral("upper(a.eurocode) like :peuro");
            param("peuro", (c.byItem ? QStringLiteral("%") : QString()) + c.euroCode.trimmed().toUpper() + u'%');
            q.restricted = true;
        }
        // Statistical codes: alternatives of the chosen or typed codes and the competitor
        // codes; a type alone asks for the parts without a code of it. The ids are the
        // program's own integers; a typed code goes as a parameter.
        QStringList codes;
        const qiro::parts::TStatcodeCriterion &sc = c.statcode;
        if (sc.typeId > 0 && sc.manual && !sc.manualCode.trimmed().isEmpty()) {
            codes << QStringLiteral("a.art_id in (select s.art_id from article_statcode s, user_statcode u where "
                                    "u.statcode_id = s.statcode_id and u.statcodetype_id = :pstattype and "
                                    "upper(u.statcode) like :pstatcode)");
            param("pstattype", sc.typeId);
            param("pstatcode", sc.manualCode.trimmed().toUpper() + u'%');
        } else if (sc.typeId > 0 && !sc.manual && !sc.codeIds.isEmpty()) {
            QStringList ids;
            for (int id : sc.codeIds)
                ids << QString::number(id);
            codes << QStringLiteral("a.art_id in (select art_id from article_statcode where statcode_id in (%1))")
                         .arg(ids.join(u','));
        }
        if (c.competitor)
            codes << QStringLiteral("a.art_id in (select s.art_id from article_statcode s, user_statcode u where "
                                    "u.statcode_id = s.statcode_id and u.pdp is not null)");
        if (!codes.isEmpty()) {
            where << QStringLiteral("(") + codes.join(QStringLiteral(" or ")) + QStringLiteral(")");
            q.restricted = true;
        } else if (sc.typeId > 0) {
            where << QStringLiteral("not exists (select 1 from article_statcode s, user_statcode u where s.art_id = "
                                    "a.art_id and u.statcode_id = s.statcode_id and u.statcodetype_id = :pstattype)");
            param("pstattype", sc.typeId);
        }
        if (c.permanent)
            where << QStringLiteral("a.permanent = 'y'");
        if (c.defSupplierId > 0) {
            where << QStringLiteral("a.def_supplier = :psupplier");
            param("psupplier", c.defSupplierId);
        }
    }
    QStringList columns{QStringLiteral("a.art_id"),     QStringLiteral("a.def_supplier"),
                        QStringLiteral("a.deleted"),    QStringLiteral("a.artgroup_id"),
                        QStringLiteral("a.price_valid"), QStringLiteral("a.art_number"),
                        QStringLiteral("a.art_name artname")};
    if (c.canViewStorePrice)
        columns << QStringLiteral("a.storeprice");
    columns << QStringLiteral("sellprice_n(a.art_id, sysdate) sellprice");
    q.sql = QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" from article a") +
            (where.isEmpty() ? QString() : QStringLiteral(" where ") + where.join(QStringLiteral(" and "))) +
            QStringLiteral(" order by a.art_number, a.art_id");
    return q;
}
