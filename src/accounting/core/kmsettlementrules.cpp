#include "accounting/core/kmsettlementrules.h"

#include "accounting/core/kmdimensionsql.h"

using qiro::Decimal;

Decimal KMOpenAmountThreshold(int homeDecimals)
{
    return Decimal::FromString(homeDecimals > 0 ? u"0.009" : u"0.9");
}

int KMCheckSettlementAmount(const QString &text, Decimal candidateRemainder, Decimal itemRemainder, Decimal &amount)
{
    bool ok = false;
    const Decimal typed = Decimal::FromString(text.trimmed(), &ok);
    if (!ok || text.trimmed().isEmpty())
        return 9001194;
    if (typed <= Decimal())
        return 9001195;
    if (typed > candidateRemainder)
        return 9001196;
    if (typed > itemRemainder)
        return 9001197;
    amount = typed;
    return 0;
}

Decimal KMProposedSettlementAmount(Decimal candidateRemainder, Decimal itemRemainder)
{
    return candidateRemainder >= itemRemainder ? itemRemainder : candidateRemainder;
}

TSettlementPair KMSettlementPair(const QString &itemSide, qint64 itemId, qint64 counterItemId)
{
    if (itemSide == QLatin1String("T"))
        return {itemId, counterItemId};
    return {counterItemId, itemId};
}

namespace {

struct KindName
{
    const char16_t *letter, *name;
};
constexpr KindName kKindNames[] = {{u"S", u"Számla"},
                                   {u"B", u"Bank"},
                                   {u"P", u"Pénztár"},
                                   {u"L", u"Belső bizonylat"},
                                   {u"E", u"Vegyes feladás"}};

} // namespace

QString KMSettlementKindName(const QString &kindLetter)
{
    const QString k = kindLetter.trimmed().toUpper();
    for (const KindName &n : kKindNames)
        if (k == QStringView(n.letter))
            return QString::fromUtf16(n.name);
    return QString();
}

QString KMSettlementKindNameSql(const QString &column)
{
    QString sql = QStringLiteral("case ") + column;
    for (const KindName &n : kKindNames)
        sql += QStringLiteral(" when '%1' then '%2'").arg(QString::fromUtf16(n.letter), QString::fromUtf16(n.name));
    return sql + QStringLiteral(" end");
}

QString KMSettlementRemainderSql(const QString &a)
{
    return QStringLiteral("(%1.kont_osszeg - nvl((select sum(kk.kapcsolo_osszeg) from fkv_kiegyenlites kk where "
                          "kk.kapcsolo_status = 'E' and (case when %1.kont_t_k = 'T' then kk.kont_id_tartozik else "
                          "kk.kont_id_kovetel end) = %1.kont_id), 0))")
        .arg(a);
}

QString KMSettlementHeaderIdSql(const QString &a)
{
    return QStringLiteral("case %1.bizonylattipus when 'S' then %1.t_szlafej_id when 'B' then %1.t_bankfej_id when "
                          "'P' then %1.t_ptarfej_id when 'L' then %1.t_befej_id when 'E' then %1.t_egyebfej_id when "
                          "'V' then to_char(%1.k_vegyes_fejid) end")
        .arg(a);
}

bool KMSettlementValueCondition(const TDimenzioLeiroRec &dim, const QString &alias, QString &sql)
{
    sql.clear();
    if (dim.IT != u'C' && dim.IT != u'N')
        return true;
    if (!KMIsPlainSqlName(dim.WO) || !KMIsPlainSqlName(alias))
        return false;
    sql = dim.IT == u'C' ? QStringLiteral(" and rtrim(%1.%2) = :pvalue").arg(alias, dim.WO)
                         : QStringLiteral(" and %1.%2 = :pvalue").arg(alias, dim.WO);
    return true;
}

QVariant KMSettlementValueBind(const TDimenzioLeiroRec &dim, const QString &valueId)
{
    if (dim.IT == u'C')
        return valueId.trimmed();
    if (dim.IT == u'N')
        return valueId.trimmed().toLongLong();
    return QVariant();
}
