/*
 * Turns the criteria of a store movement search into one SQL statement, the values bound to it and
 * the grid's columns. Builder::build() runs its steps in a fixed order, each adding fragments to
 * shared string lists, and joins these into text at the end. The statement has three levels:
 * branches read the movements, a middle query unites them and adds them up, and an outer query x
 * looks up names. The column lists of the levels have to stay in step, and several joins are
 * derived from the table aliases the collected fragments mention. A refused search returns before
 * any text is built.
 */
#include "parts/core/movelistquery.h"

#include "framework/sqlbuilders.h"
#include "parts/core/receivedvouchers.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QTime>

#include <algorithm>
#include <iterator>

namespace qiro::parts {

namespace {

QString num(int value)
{
    return QString::number(value);
}

// "= k" for one key, " in (k1,k2)" for several: keys chosen from lists are written into
// the text.
QString keyCondition(const QString &column, const QList<int> &keys)
{
    // Keys 4 and 7 on m.book_id give "m.book_id in (4,7)". An empty list would give "in ()", which
    // is not valid SQL, so callers test for it first.
    if (keys.size() == 1)
        return column + QStringLiteral(" = ") + num(keys.first());
    QStringList parts;
    for (int k : keys)
        parts << num(k);
    return column + QStringLiteral(" in (") + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

QDateTime dayStart(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// The end of the day ("+ 0.99999" of a day).
QDateTime dayEnd(const QDate &d)
{
    // Used with "<=", as dayStart() is with ">=": a movement stamped 14:30 on the last day is
    // still inside the range.
    return QDateTime(d, QTime(23, 59, 59));
}

// Looks for the alias as a whole word before a dot: "v" is found in "v.cus_id" but not in
// "vc.cus_id" or "inv.cus_id". The join logic rests on this, so a new alias must be written with
// its dot wherever it is used.
bool mentions(const QString &text, const char *alias)
{
    const QRegularExpression re(QStringLiteral("\\b%1\\.").arg(QLatin1String(alias)),
                                QRegularExpression::CaseInsensitiveOption);
    return text.contains(re);
}

bool mentionsAny(const QStringList &texts, const char *alias)
{
    return std::any_of(texts.cbegin(), texts.cend(), [alias](const QString &t) { return mentions(t, alias); });
}

// A statistical code type's code as a column name part: without blanks, "-" as "_",
// upper case without accents, and nothing but letters, digits and "_" (it becomes an
// identifier in the statement).
QString statIdentifier(const QString &code, int typeId)
{
    // The "-" has to become "_" before the filter below, which would drop it: "a-b 1" ends as
    // A_B1. Two codes reduced to the same text would share one column, because inner() takes a
    // name once.
    QString c = UpperNoAccents(QString(code).remove(QLatin1Char(' ')).replace(QLatin1Char('-'), QLatin1Char('_')));
    QString out;
    for (QChar ch : c)
        if ((ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') || ch == u'_')
            out += ch;
    // A code with no usable character falls back to its type id, so type 7 gives T7.
    return out.isEmpty() ? QStringLiteral("T") + num(typeId) : out;
}

// The lists of every level as they are collected.
class Builder
{
public:
    // Keeps a reference, so the criteria must outlive the builder.
    explicit Builder(const TMoveListCriteria &c) : c(c) {}

    // Good for one call per instance: the lists grow from step to step and are not cleared.
    TMoveListQuery build();

private:
    const TMoveListCriteria &c;
    // The result in the making. Parameters, columns and flags fill up along the way and the
    // statement is set last, so a refused search can carry some of the former but no statement.
    TMoveListQuery q;
    QString L() const { return num(c.language); }

    // Article subquery.
    QStringList artFrom, artWhere;
    // Branches.
    QString hint;
    // brCols pairs with oldCols and the two sum lists with oldSums, column by column, because
    // "union all" matches by position. Whoever adds to one has to add to the other in the same
    // order. brGroup holds what the brCols expressions are grouped by.
    QStringList brCols, brGroup, br1Sums, br2Sums;
    QStringList brFront, brBack; // tables before and after "storemove m"
    // Conditions of branch 1 and branch 2. What applies to both is collected in w1 and copied to
    // w2 by build(), before the place conditions make them differ.
    QStringList w1, w2;
    // Names of the inner columns taken so far, in lower case, so that two fields needing the same
    // column share it.
    QSet<QString> innerNames;
    // Middle.
    QStringList midCols, midSums, midGroup;
    // Archived.
    QStringList oldCols, oldSums, oldFrom, oldWhere, oldGroup;
    // Outer.
    QStringList outCols, outSums, outFrom, outWhere;
    // These make the join and carry methods repeatable: any field may call them, and the first
    // call does the work.
    bool voucherJoined = false, wkfJoined = false, artIdCarried = false, moveTypeCarried = false;
    // The alias bit can be needed by the voucher range, the booking voucher field and the booked
    // value. The first of them joins the table and the others reuse it.
    bool bookingItemsJoined = false;
    // True when the middle rows carry art_unit_id; sums() then names the unit from that id instead
    // of from the article.
    bool unitInMiddle = false;

    // A name inserted twice keeps the later value, so conditions that share a name also share the
    // value. The live and archived date filters use this on purpose.
    void param(const QString &name, const QVariant &value) { q.params.insert(name, value); }
    // Compares in upper case on both sides, the typed text here and the expression by nls_upper
    // with the given sort order. "pad" becomes PAD%, or %PAD% with leading, which also finds it
    // inside a text.
    QString upperLike(const QString &expression, const QString &text, bool leading, const QString &name)
    {
        param(name, (leading ? QStringLiteral("%") : QString()) + text.trimmed().toUpper() + QLatin1Char('%'));
        return QStringLiteral("nls_upper(") + expression + QStringLiteral(",'nls_sort = ") + c.nlsSort +
               QStringLiteral("') like :") + name;
    }
    // Takes the same table text once. The alias is part of the text, so one table may still appear
    // under two aliases.
    void front(const QString &table)
    {
        if (!brFront.contains(table))
            brFront << table;
    }

    void articleConditions();
    void branchConditions();
    void voucherRange();
    bool columns();
    void inner(const QString &expression, const QString &name, const QString &archived,
               const QStringList &group = {}, const QString &archivedGroup = QString());
    void carryArtId();
    void carryMoveType();
    void joinVoucher();
    void joinWkf();
    void statColumn(const QString &code, const QString &name, const QString &typeArg);
    void grid(const QString &field, const QString &caption, int id, TMoveColumnKind kind = TMoveColumnKind::Text,
              int width = 100, bool visible = true, bool summed = false);
    void sums();
    void impliedJoins();
    QStringList placeConditions(const TMovePlaceCriteria &side, bool fromForms, bool toSide) const;
    QString articleSubquery() const;
    QString branchSql(int branch) const;
    QString archivedSql() const;
};

// q.columns keeps the order of these calls, which is why the steps of build() cannot be swapped
// freely. An id of 0 leaves the caption text as the sole name of the column.
void Builder::grid(const QString &field, const QString &caption, int id, TMoveColumnKind kind, int width,
                   bool visible, bool summed)
{
    TMoveListColumn col;
    col.field = field;
    col.caption = caption;
    col.captionId = id;
    col.kind = kind;
    col.width = width;
    col.visible = visible;
    col.summed = summed;
    q.columns << col;
}

// An inner column: the branch list takes the expression with its name, the middle list
// and group-by the name, the branch group-by the expression (or what it is grouped by),
// the archived list its archived form.
void Builder::inner(const QString &expression, const QString &name, const QString &archived,
                    const QStringList &group, const QString &archivedGroup)
{
    // The column is there already because another field needed it; the expression given now is not
    // used.
    if (innerNames.contains(name.toLower()))
        return;
    innerNames.insert(name.toLower());
    // "m.art_id" already bears the name art_id, while a function call or another table's column
    // needs the name added, so that the middle query can read it as m.<name>.
    const bool bare = expression == QStringLiteral("m.") + name;
    brCols << (bare ? expression : expression + QLatin1Char(' ') + name);
    // An expression built on a function names the columns it depends on: the sale price, for
    // instance, is grouped by m.art_id and m.move_date. Columns shared by several expressions are
    // entered once.
    for (const QString &g : group.isEmpty() ? QStringList{expression} : group)
        if (!brGroup.contains(g))
            brGroup << g;
    midCols << QStringLiteral("m.") + name;
    midGroup << QStringLiteral("m.") + name;
    // Without an archived form a null fills the position, since "union all" needs the same number
    // of columns in each part.
    oldCols << (archived.isEmpty() ? QStringLiteral("null ") + name : archived);
    static const QStringList groupable{QStringLiteral("m.art_id"),   QStringLiteral("m.move_date"),
                                       QStringLiteral("m.storeprice"), QStringLiteral("m.sellprice"),
                                       QStringLiteral("vc.cus_id"),  QStringLiteral("m.v_id")};
    // The first word of the archived form is its source: "m.storeprice certified_purchprice" gives
    // m.storeprice, which is grouped by, while "0 from_site" gives the constant 0, which needs no
    // grouping. A new archived source column has to be entered in the list above, or a grouped
    // archive query would select it ungrouped.
    const QString og = archivedGroup.isEmpty() ? archived.section(QLatin1Char(' '), 0, 0) : archivedGroup;
    if (groupable.contains(og) && !oldGroup.contains(og))
        oldGroup << og;
}

// Needed by everything that reads x.art_id outside. In a grouped list this also splits the rows by
// article.
void Builder::carryArtId()
{
    if (artIdCarried)
        return;
    artIdCarried = true;
    inner(QStringLiteral("m.art_id"), QStringLiteral("art_id"), QStringLiteral("m.art_id"));
}

// Archived rows have 0 as their movement type. hasMoveType tells the caller that the inner rows
// carry the column.
void Builder::carryMoveType()
{
    if (moveTypeCarried)
        return;
    moveTypeCarried = true;
    q.hasMoveType = true;
    inner(QStringLiteral("m.movetype_id"), QStringLiteral("movetype_id"), QStringLiteral("0 movetype_id"));
}

// The voucher is joined in the outer query, so its keys have to travel up through both inner
// levels. Live rows bring old = 0 and a voucher_id, archived rows old = 1 and a v_id, and outer
// columns use old to decide which voucher to read.
void Builder::joinVoucher()
{
    if (voucherJoined)
        return;
    voucherJoined = true;
    q.hasVoucher = true;
    // The three columns old, voucher_id and v_id must stand in the same order here and in the
    // archived list below.
    brCols << QStringLiteral("0 old") << QStringLiteral("m.voucher_id") << QStringLiteral("'' v_id");
    oldCols << QStringLiteral("1 old") << QStringLiteral("0 voucher_id") << QStringLiteral("m.v_id");
    midCols << QStringLiteral("m.old") << QStringLiteral("m.voucher_id");
    // The middle list passes v_id on when the archived voucher is joined by it. Grouping by it
    // without the archive splits nothing, as it is empty in each live row.
    if (c.archived)
        midCols << QStringLiteral("m.v_id");
    brGroup << QStringLiteral("m.voucher_id");
    oldGroup << QStringLiteral("m.v_id");
    midGroup << QStringLiteral("m.old") << QStringLiteral("m.voucher_id") << QStringLiteral("m.v_id");
    outFrom << QStringLiteral("voucher v");
    if (c.archived) {
        outFrom << QStringLiteral("old_voucher vold");
        // Both joins are outer ones: a row matches by one of the two keys, and a strict join on
        // the other would remove it.
        outWhere << QStringLiteral("v.voucher_id(+) = x.voucher_id and vold.v_id(+) = x.v_id");
    } else {
        outWhere << QStringLiteral("v.voucher_id = x.voucher_id");
    }
}

void Builder::joinWkf()
{
    if (wkfJoined)
        return;
    wkfJoined = true;
    outFrom << QStringLiteral("workform wkf");
    outWhere << QStringLiteral("wkf.wkf_id(+) = x.wkf_id");
    // A database function works out the repair order from three columns of the movement, so the
    // branch is grouped by these three. The outer join above keeps movements that belong to no
    // repair order.
    inner(QStringLiteral("wkf_id_from_storemove(m.storemove_id, m.movetype_id, m.witem_id)"),
          QStringLiteral("wkf_id"), QStringLiteral("0 wkf_id"),
          {QStringLiteral("m.storemove_id"), QStringLiteral("m.movetype_id"), QStringLiteral("m.witem_id")});
}

// Adds one statistical code of the article as a column. typeArg fills the last two arguments of
// get_art_statcode, for example "null, 'FACTORY'" or "7, ''". Each code has its own alias, "ast"
// plus the code, so several can be listed side by side.
void Builder::statColumn(const QString &code, const QString &name, const QString &typeArg)
{
    const QString a = QStringLiteral("ast") + code;
    if (innerNames.contains(name.toLower()))
        return;
    front(QStringLiteral("user_statcode ") + a);
    w1 << a + QStringLiteral(".statcode_id(+) = get_art_statcode(m.art_id,") + typeArg + QLatin1Char(')');
    // The decode leaves out the " - " when the article has no such code; otherwise the column
    // reads code, dash, name. The archive gives an empty text.
    inner(a + QStringLiteral(".statcode||decode( ") + a +
              QStringLiteral(".statcode_id, null, '', ' - ')||paramsname('user_statcode', def_language,") + a +
              QStringLiteral(".statcode_id)"),
          name, QStringLiteral("'' ") + name, {a + QStringLiteral(".statcode_id"), a + QStringLiteral(".statcode")});
}

void Builder::articleConditions()
{
    // An article picked by its id outweighs the other article filters, which are then not looked
    // at.
    if (c.articleId > 0) {
        artWhere << QStringLiteral("a.art_id = ") + num(c.articleId);
        return;
    }
    if (!c.partNumber.trimmed().isEmpty()) {
        QString p = WildcardToLike(c.partNumber.trimmed());
        // AB1 is searched as AB1%, or as %AB1% with byPart. A percent sign already at that end is
        // not doubled.
        if (c.byPart && !p.startsWith(QLatin1Char('%')))
            p.prepend(QLatin1Char('%'));
        if (!p.endsWith(QLatin1Char('%')))
            p += QLatin1Char('%');
        artWhere << QStringLiteral("a.art_number like :partnumber");
        // The name is looked at when no part number was typed; the two are not combined.
        param(QStringLiteral("partnumber"), p);
    } else if (!c.partName.trimmed().isEmpty()) {
        artWhere << upperLike(QStringLiteral("artname(") + L() + QStringLiteral(",a.art_id)"), c.partName, c.byPart,
                              QStringLiteral("partname"));
    }
    if (c.artGroupId > 0)
        artWhere << QStringLiteral("a.artgroup_id = ") + num(c.artGroupId);
    if (c.bookingGroupId > 0)
        artWhere << QStringLiteral("a.art_booking_group_id = ") + num(c.bookingGroupId);
    if (!c.kshText.trimmed().isEmpty() && c.kshTypeId > 0) {
        // Text and type are both needed. The alias k lives inside the article subquery, where the
        // extra tables are listed.
        artFrom << QStringLiteral("ksh_number k");
        artWhere << QStringLiteral("k.ksh_id = a.ksh_id and k.ksh_type_id = ") + num(c.kshTypeId) +
                        QStringLiteral(" and k.ksh_number like :kshnumber");
        param(QStringLiteral("kshnumber"), c.kshText.trimmed() + QLatin1Char('%'));
    }
    QStringList groups;
    for (int g = 0; g < 2; ++g) {
        const TMoveStatCodeCriteria &s = c.statCodes[g];
        const QString manual = s.manualCode.trimmed();
        // Codes chosen from the list outweigh a typed code, and a typed code needs its type. When
        // both groups are filled, an article must satisfy both.
        if (!s.codes.isEmpty()) {
            groups << QStringLiteral("a.art_id in ( select ac.art_id from article_statcode ac where  ") +
                          keyCondition(QStringLiteral("ac.statcode_id"), s.codes) + QLatin1Char(')');
        } else if (!manual.isEmpty() && s.typeId > 0) {
            // The groups can stand in one statement together, so their parameters are told apart
            // as statcode1 and statcode2.
            const QString name = QStringLiteral("statcode%1").arg(g + 1);
            param(name, manual.toUpper() + QLatin1Char('%'));
            groups << QStringLiteral("a.art_id in ( select ac.art_id from article_statcode ac where  "
                                     "ac.statcode_id in (select statcode_id from user_statcode where "
                                     "upper(statcode) like :") +
                          name + QStringLiteral(" and statcodetype_id = ") + num(s.typeId) + QStringLiteral("))");
        }
    }
    QString stat = groups.join(QStringLiteral(" and "));
    if (c.competitor) {
        const QString pdp = QStringLiteral(
            " a.art_id in ( select ac.art_id from article_statcode ac where ac.statcode_id IN (SELECT "
            "uu.statcode_id FROM user_statcode uu, statcode_type ss WHERE uu.pdp IS NOT NULL  AND "
            "uu.statcodetype_id = ss.statcodetype_id))");
        // This widens the choice: an article qualifies by the groups or by a code with pdp set.
        // The brackets are needed because the text is later joined with "and", which binds tighter
        // than "or".
        stat = stat.isEmpty() ? pdp : QStringLiteral("( ") + stat + QStringLiteral(" or ") + pdp + QStringLiteral(") ");
    }
    if (!stat.isEmpty())
        artWhere << stat;
    if (!c.searchValue.trimmed().isEmpty() && !c.searchType.isEmpty()) {
        artFrom << QStringLiteral("art_search sc");
        param(QStringLiteral("searchtype"), c.searchType);
        artWhere << QStringLiteral("a.art_id = sc.art_id and sc.searchtype_code = :searchtype and ") +
                        upperLike(QStringLiteral("sc.searchvalue"), c.searchValue, c.byPart,
                                  QStringLiteral("searchvalue"));
    }
    const QString euro = c.eurocode.trimmed();
    if (!euro.isEmpty()) {
        // A leading "*" asks for any eurocode, just as the check box does. Other text must match
        // exactly, and typed text outweighs the box.
        if (euro.startsWith(QLatin1Char('*'))) {
            artWhere << QStringLiteral("a.eurocode Is Not null");
        } else {
            artWhere << QStringLiteral("a.eurocode = :eurocode");
            param(QStringLiteral("eurocode"), euro);
        }
    } else if (c.hasEurocode) {
        artWhere << QStringLiteral("a.eurocode Is Not null");
    }
}

// Must run before columns() and sums(), which look at bookingItemsJoined. The typed texts decide
// whether there is a range; the live conditions then work on the split parts.
void Builder::voucherRange()
{
    const bool fromTyped = !c.voucherFrom.text.trimmed().isEmpty();
    const bool toTyped = !c.voucherTo.text.trimmed().isEmpty();
    if (!fromTyped && !toTyped)
        return;
    TVoucherNumberRange r;
    r.prefixFrom = c.voucherFrom.prefix;
    r.prefixTo = c.voucherTo.prefix;
    // A movement date on one side makes the year of the number on that side needless, so 0 is
    // passed for it.
    r.yearFrom = c.moveFrom.isValid() ? 0 : c.voucherFrom.year;
    r.yearTo = c.moveTo.isValid() ? 0 : c.voucherTo.year;
    r.serialFrom = c.voucherFrom.serial;
    r.serialTo = c.voucherTo.serial;
    // When booked values are listed the numbers are those of bookings, not of vouchers. The
    // booking tables are joined without (+) here, so movements that were not booked drop out.
    const bool booking = c.bookedValue && c.bookedValueShown;
    QString conditions;
    if (booking) {
        brBack << QStringLiteral("booking_items bit") << QStringLiteral("booking_head bkv");
        bookingItemsJoined = true;
        w1 << QStringLiteral("m.storemove_id = bit.storemove_id and bit.booking_id = bkv.booking_id");
        conditions = BoundRangeConditions(r, QStringLiteral("bkv.booking_prefix"), QStringLiteral("bkv.booking_year"),
                                          QStringLiteral("bkv.booking_serial"), QStringLiteral("vn"), q.params);
    } else {
        // These conditions name v, from which impliedJoins() concludes that the voucher table is
        // needed.
        conditions = BoundRangeConditions(r, QStringLiteral("v.voucher_prefix"), QStringLiteral("v.voucher_year"),
                                          QStringLiteral("v.voucher_serial"), QStringLiteral("vn"), q.params);
    }
    if (!c.voucherFrom.siteCode.isEmpty()) {
        w1 << QStringLiteral("self_sitecode = :vnsite1");
        param(QStringLiteral("vnsite1"), c.voucherFrom.siteCode);
        if (!c.voucherTo.siteCode.isEmpty() && c.voucherTo.siteCode != c.voucherFrom.siteCode) {
            w1 << QStringLiteral("self_sitecode = :vnsite2");
            param(QStringLiteral("vnsite2"), c.voucherTo.siteCode);
        }
    }
    if (!conditions.isEmpty())
        w1 << conditions;
    // The archived vouchers keep their number as one text.
    const QString from = c.voucherFrom.text.trimmed(), to = c.voucherTo.text.trimmed();
    if (!from.isEmpty()) {
        oldWhere << QStringLiteral("v.voucher_number >= :oldvn1");
        param(QStringLiteral("oldvn1"), from);
    }
    if (!to.isEmpty()) {
        oldWhere << QStringLiteral("v.voucher_number <= :oldvn2");
        // With both ends alike the upper one gets an "x", so that AB5 to AB5 also takes in numbers
        // that continue after AB5 with a character sorting before x.
        param(QStringLiteral("oldvn2"), to == from ? to + QLatin1Char('x') : to);
    }
}

// Puts the filters common to both branches into w1 and repeats in oldWhere those that have an
// archived counterpart. Conditions may use v, w, car and ih without joining them: impliedJoins()
// reads them later and adds the tables.
void Builder::branchConditions()
{
    // Keeps movements of articles that had a price in this margin group on the day of the
    // movement. A price with no end date is treated as valid to the end of 2999. With a chosen
    // article the filter is not applied.
    if (c.marginId > 0 && c.articleId <= 0) {
        front(QStringLiteral("sell_price sp"));
        w1 << QStringLiteral("sp.art_id = m.art_id and sp.margin_id = ") + num(c.marginId) +
                  QStringLiteral(" and m.move_date between sp.valid_from and NVL(sp.valid_to, "
                                 "to_date('2999.12.31','yyyy.mm.dd'))");
    }
    if (c.reversibleOnly)
        w1 << QStringLiteral("sh_item_may_storno(m.storemove_id) is not null");
    if (c.customerId > 0) {
        // Live movements whose voucher has no customer stay in the list; archived ones must match
        // the customer.
        w1 << QStringLiteral("(v.cus_id = ") + num(c.customerId) + QStringLiteral(" Or v.cus_id is null)");
        oldWhere << QStringLiteral("v.cus_id = ") + num(c.customerId);
    } else if (!c.customerTypes.isEmpty()) {
        // One chosen customer outweighs the customer types. The same text serves both lists, since
        // v is the live voucher in one and the archived voucher in the other.
        const QString t = QStringLiteral(" v.cus_id in ( select cus_id from custype_link cl where cl.deleted is null "
                                         "and ") +
                          keyCondition(QStringLiteral("cl.custype_id"), c.customerTypes) + QLatin1Char(')');
        w1 << t;
        oldWhere << t;
    }
    if (c.costCoverId > 0)
        w1 << QStringLiteral("m.costcover_id = ") + num(c.costCoverId);
    // build() has already refused an empty choice, so there is at least one type here.
    w1 << keyCondition(QStringLiteral("m.movetype_id"), ExpandedMoveKinds(c.moveTypes));
    if (!c.bookIds.isEmpty())
        w1 << keyCondition(QStringLiteral("m.book_id"), c.bookIds);
    // Counting in a subquery, rather than joining the lines, leaves each movement as one row
    // however many lines refer to it.
    if (c.noInvoice)
        w1 << QStringLiteral("(select count(*) from inv_item itt where itt.storemove_id = m.storemove_id) = 0");
    if (c.notOnTempVoucher)
        w1 << QStringLiteral("(select count(*) from move_temp_item mti where mti.store_move = m.storemove_id) = 0");
    voucherRange();
    // Movements without a brand stay in the list whatever brands are chosen.
    if (c.brandsShown && !c.brands.isEmpty())
        w1 << QStringLiteral("(m.brand_id is null or ") + keyCondition(QStringLiteral("m.brand_id"), c.brands) +
                  QLatin1Char(')');
    if (!c.supplyVoucher.trimmed().isEmpty()) {
        w1 << QStringLiteral("v.supply_voucher_number like :supplyvoucher");
        param(QStringLiteral("supplyvoucher"), (c.supplyByPart ? QStringLiteral("%") : QString()) +
                                                   c.supplyVoucher.trimmed() + QLatin1Char('%'));
    }
    if (!c.shipmentNote.trimmed().isEmpty()) {
        w1 << QStringLiteral("m.shipment_note_num like :shipmentnote");
        param(QStringLiteral("shipmentnote"), c.shipmentNote.trimmed() + QLatin1Char('%'));
        // branchSql() puts the hint straight after "select", the place where Oracle looks for it.
        // It names the alias m, so the movement table has to keep that alias.
        hint += QStringLiteral(" /*+ index(m idx_storemove_shipment) */ ");
    }
    // "and" binds tighter than "or" here: types 1 and 2 pass when they have no billing data, and
    // other types pass regardless.
    if (c.notFromBillingData)
        w1 << QStringLiteral("(m.movetype_id in(1,2) and m.billing_data_id is null or m.movetype_id not in(1,2))");
    if (!c.billingInvoice.trimmed().isEmpty()) {
        w1 << QStringLiteral("m.supplier_invoice_number like :billinginvoice");
        param(QStringLiteral("billinginvoice"), c.billingInvoice.trimmed() + QLatin1Char('%'));
        hint += QStringLiteral(" /*+ index(m idx_storemove_sup_inv_num) */ ");
    }
    if (!c.uniqueIdentifier.trimmed().isEmpty()) {
        w1 << QStringLiteral("m.billing_data_id = (select billing_data_id from billing_data where "
                             "instance_identifier = :uniqueid)");
        param(QStringLiteral("uniqueid"), c.uniqueIdentifier.trimmed());
    }
    if (c.invoiceFrom.isValid()) {
        // Mentioning ih makes impliedJoins() join the invoice strictly, so a movement without an
        // invoice leaves the list as soon as one invoice date is given.
        w1 << QStringLiteral("ih.perform_date >= :invfrom");
        param(QStringLiteral("invfrom"), dayStart(c.invoiceFrom));
    }
    if (c.invoiceTo.isValid()) {
        w1 << QStringLiteral("ih.perform_date <= :invto");
        param(QStringLiteral("invto"), dayEnd(c.invoiceTo));
    }
    if (c.recordFrom.isValid()) {
        w1 << QStringLiteral("m.record_create_date >= :recfrom");
        // The archived rows are filtered by their movement date instead, with the same parameter.
        oldWhere << QStringLiteral("m.move_date >= :recfrom");
        param(QStringLiteral("recfrom"), dayStart(c.recordFrom));
    }
    if (c.recordTo.isValid()) {
        w1 << QStringLiteral("m.record_create_date <= :recto");
        oldWhere << QStringLiteral("m.move_date <= :recto");
        param(QStringLiteral("recto"), dayEnd(c.recordTo));
    }
    // Both boxes on means the same as both off, no condition. The pairs further down follow the
    // same rule.
    if (c.certified && !c.notCertified) {
        w1 << QStringLiteral("m.certified_quantity = m.quantity");
    } else if (c.notCertified && !c.certified) {
        w1 << QStringLiteral("m.certified_quantity < m.quantity");
        if (c.excludeOpenTempLines)
            w1 << QStringLiteral("0 = (select count(*) from move_temp_item where store_move = m.storemove_id and "
                                 "original_id is null)");
    }
    if (!c.invoiceNumber.trimmed().isEmpty()) {
        w1 << QStringLiteral("m.storemove_id in(SELECT ii.storemove_id  FROM inv_item ii ,invoice  ihh  WHERE "
                             "ii.storemove_id IS NOT NULL AND ii.inv_id = ihh.inv_id AND ihh.filing_prefix = "
                             ":invoicenumber)");
        param(QStringLiteral("invoicenumber"), c.invoiceNumber.trimmed());
    }
    // A partly reversed movement, say 2 of 5, counts as not reversed.
    if (c.stornoed && !c.notStornoed)
        w1 << QStringLiteral("m.storno_quantity = m.quantity");
    else if (c.notStornoed && !c.stornoed)
        w1 << QStringLiteral("m.storno_quantity <> m.quantity");
    if (c.originalItem && !c.stornoItem)
        w1 << QStringLiteral("m.original_id is null");
    else if (c.stornoItem && !c.originalItem)
        w1 << QStringLiteral("m.original_id is not null");
    if (c.ordered && !c.notOrdered)
        w1 << QStringLiteral("(m.buyer_order_id is not null or m.supplier_order_id is not null)");
    else if (c.notOrdered && !c.ordered)
        w1 << QStringLiteral("(m.buyer_order_id is null or m.supplier_order_id is null)");
    // The opposite choice is not handled here but in build().
    if (c.booked && !c.notBooked)
        w1 << QStringLiteral("m.booked is not null");
    if (!c.plate.trimmed().isEmpty()) {
        // This one condition pulls in three tables, because the car is reached through the repair
        // order and that through the voucher.
        w1 << QStringLiteral("car.lic_plate_num = :plate");
        param(QStringLiteral("plate"), c.plate.trimmed());
    }
    if (!c.wkfPrefix.isEmpty()) {
        w1 << QStringLiteral("w.wkf_prefix = :wkfprefix");
        param(QStringLiteral("wkfprefix"), c.wkfPrefix);
    }
    if (c.wkfYear > 0) {
        w1 << QStringLiteral("w.wkf_year = :wkfyear");
        param(QStringLiteral("wkfyear"), c.wkfYear);
    }
    if (c.wkfSerial > 0) {
        w1 << QStringLiteral("w.wkf_serial = :wkfserial");
        param(QStringLiteral("wkfserial"), c.wkfSerial);
    }
    if (!c.projectCode.isEmpty()) {
        // Sub-projects count with their project.
        w1 << QStringLiteral("m.projectguid in (select proj_id from projects start with proj_id = :project "
                             "connect by prior proj_id = parent_proj_id)");
        param(QStringLiteral("project"), c.projectCode);
    }
    if (!c.memo.trimmed().isEmpty())
        w1 << upperLike(QStringLiteral("m.memo"), c.memo, true, QStringLiteral("memo"));
    if (c.userId > 0)
        w1 << QStringLiteral("v.usr_id = ") + num(c.userId);
}

// Walks the chosen fields in their given order. Each case adds the outer column, the inner columns
// and joins it reads, and its grid columns. False means that q.refusal is set and the caller has
// to stop.
bool Builder::columns()
{
    const QString l = L();
    const bool withQuantity = c.quantity;
    for (int item : c.fieldItems) {
        switch (item) {
        case 19:
            outCols << QStringLiteral("x.art_id, artnumber(x.art_id) artnumber, artname(") + l +
                           QStringLiteral(",x.art_id) artname");
            carryArtId();
            grid(QStringLiteral("ARTNUMBER"), QStringLiteral("Finis code"), 1003103, TMoveColumnKind::Text, 120);
            grid(QStringLiteral("ARTNAME"), QStringLiteral("Part description"), 1003104, TMoveColumnKind::Text, 200);
            break;
        case 31:
            outCols << QStringLiteral("x.MLI");
            statColumn(QStringLiteral("FACTORY"), QStringLiteral("MLI"), QStringLiteral("null, 'FACTORY'"));
            grid(QStringLiteral("MLI"), QStringLiteral("Gyári cikkcsoport"), 1012326);
            break;
        case 34:
        case 37: {
            const TMoveStatColumn &s = c.statColumns[item == 34 ? 0 : 1];
            // Fields 34 and 37 show the first and the second chosen code type. Without a type
            // there is no code to look up, so the whole list is refused, and missingStatType tells
            // which of the two choices is lacking.
            if (s.typeId <= 0) {
                q.refusal = 1011708;
                q.missingStatType = item == 34 ? 0 : 1;
                return false;
            }
            const QString code = statIdentifier(s.code, s.typeId);
            // A code may begin with a digit, which Oracle does not accept at the start of a plain
            // name: the "l" in front turns 2A into l2A.
            const QString name = QStringLiteral("l") + code;
            outCols << QStringLiteral("x.") + name;
            statColumn(code, name, num(s.typeId) + QStringLiteral(", ''"));
            grid(name, s.name, 0, TMoveColumnKind::Text, 120);
            break;
        }
        case 33:
            outCols << QStringLiteral("GET_MARGIN_DESCRIPTION(x.margin_id, null, 'y') margin_code");
            front(QStringLiteral("article amg"));
            w1 << QStringLiteral("amg.art_id(+) = m.art_id");
            inner(QStringLiteral("amg.margin_id"), QStringLiteral("margin_id"), QStringLiteral("0 margin_id"));
            grid(QStringLiteral("margin_code"), QStringLiteral("Árrés csoport kód"), 1002245);
            break;
        case 2:
            outCols << QStringLiteral("placename(x.from_storetype_id,x.from_stock_id,x.from_cus_link_id,x.from_cus_id,") +
                           l + QStringLiteral(") from_placename");
            // placename() takes four ids, so each has to pass through the inner levels. Archived
            // rows have 0 in all four.
            for (const char *f : {"from_storetype_id", "from_stock_id", "from_cus_link_id", "from_cus_id"})
                inner(QStringLiteral("m.") + QLatin1String(f), QLatin1String(f), QStringLiteral("0 ") + QLatin1String(f));
            grid(QStringLiteral("FROM_PLACENAME"), QStringLiteral("From place"), 1003266, TMoveColumnKind::Text, 160);
            break;
        case 4:
            outCols << QStringLiteral("placename(x.to_storetype_id,x.to_stock_id,x.to_cus_link_id,x.to_cus_id,") + l +
                           QStringLiteral(") to_placename, x.to_stock_id");
            for (const char *f : {"to_storetype_id", "to_stock_id", "to_cus_link_id", "to_cus_id"})
                inner(QStringLiteral("m.") + QLatin1String(f), QLatin1String(f), QStringLiteral("0 ") + QLatin1String(f));
            grid(QStringLiteral("TO_PLACENAME"), QStringLiteral("To place"), 1003267, TMoveColumnKind::Text, 160);
            // The id of the target stock travels along as a hidden column, and the two flags below
            // tell the caller that the place and the id are there.
            grid(QStringLiteral("to_stock_id"), QStringLiteral("to_stock_id"), 0, TMoveColumnKind::Text, 60, false);
            q.toPlaceListed = true;
            q.hasToStockId = true;
            break;
        case 1:
            outCols << QStringLiteral("sf.site_name from_site");
            // The inner rows carry just the id and the name is joined outside. The (+) keeps rows
            // for which no site is found.
            inner(QStringLiteral("m.from_site"), QStringLiteral("from_site"), QStringLiteral("0 from_site"));
            outFrom << QStringLiteral("site sf");
            outWhere << QStringLiteral("sf.site_id(+) = x.from_site");
            grid(QStringLiteral("FROM_SITE"), QStringLiteral("From Site"), 1003265);
            break;
        case 3:
            outCols << QStringLiteral("st.site_name to_site");
            inner(QStringLiteral("m.to_site"), QStringLiteral("to_site"), QStringLiteral("0 to_site"));
            outFrom << QStringLiteral("site st");
            outWhere << QStringLiteral("st.site_id(+) = x.to_site");
            grid(QStringLiteral("TO_SITE"), QStringLiteral("To site"), 1003270);
            break;
        case 5:
            // Missing permission does not refuse the list: the field is skipped and the flag lets
            // the caller say so.
            if (!c.canViewPurchasePrice) {
                q.purchasePriceLeftOut = true;
                break;
            }
            outCols << QStringLiteral("x.certified_purchprice certified_purchprice");
            // The function works from the movement's id, so the branch has to group by movement as
            // well. Otherwise the stored price is taken as it is, and movements with equal prices
            // can fall into one group.
            if (c.modifyingItems == 1)
                inner(QStringLiteral("certifiedpurchprice(m.storemove_id, m.quantity, m.certified_purchprice,null)"),
                      QStringLiteral("certified_purchprice"), QStringLiteral("m.storeprice certified_purchprice"),
                      {QStringLiteral("m.storemove_id"), QStringLiteral("m.quantity"),
                       QStringLiteral("m.certified_purchprice")});
            else
                inner(QStringLiteral("m.certified_purchprice"), QStringLiteral("certified_purchprice"),
                      QStringLiteral("m.storeprice certified_purchprice"));
            grid(QStringLiteral("CERTIFIED_PURCHPRICE"), QStringLiteral("Purchprice"), 1003272,
                 TMoveColumnKind::Amount);
            break;
        case 22:
            outCols << QStringLiteral("x.sellprice");
            inner(QStringLiteral("sellprice_n(m.art_id, m.move_date)"), QStringLiteral("sellprice"),
                  QStringLiteral("m.sellprice"), {QStringLiteral("m.art_id"), QStringLiteral("m.move_date")});
            grid(QStringLiteral("sellprice"), QStringLiteral("Nettó eladási ár"), 1011210, TMoveColumnKind::Amount);
            break;
        case 12:
            outCols << QStringLiteral("ax.ford_return_price");
            outFrom << QStringLiteral("article ax");
            outWhere << QStringLiteral("ax.art_id = x.art_id");
            carryArtId();
            grid(QStringLiteral("FORD_RETURN_PRICE"), QStringLiteral("Csere felár"), 1003960, TMoveColumnKind::Amount);
            break;
        case 6:
            outCols << QStringLiteral("prefix_str(boh.order_prefix,boh.order_year, boh.order_serial) buyer_order");
            inner(QStringLiteral("m.buyer_order_id"), QStringLiteral("buyer_order_id"), QStringLiteral("0 buyer_order_id"));
            outFrom << QStringLiteral("buyer_order_head boh") << QStringLiteral("buyer_order bo");
            // Two steps lead to the number: the movement knows the order line, and the line knows
            // its head. Both are outer joins, so movements without an order stay.
            outWhere << QStringLiteral("bo.buyer_order_id(+) = x.buyer_order_id and boh.buyer_order_head_id(+) = "
                                       "bo.buyer_order_head_id");
            grid(QStringLiteral("BUYER_ORDER"), QStringLiteral("Buyer ord.num"), 1003273);
            break;
        case 7:
            outCols << QStringLiteral("prefix_str(soh.order_prefix,soh.order_year, soh.order_serial) supplier_order");
            inner(QStringLiteral("m.supplier_order_id"), QStringLiteral("supplier_order_id"),
                  QStringLiteral("0 supplier_order_id"));
            outFrom << QStringLiteral("supplier_order_head soh") << QStringLiteral("supplier_order so");
            outWhere << QStringLiteral("so.supplier_order_id(+) = x.supplier_order_id and "
                                       "soh.supplier_order_head_id(+) = so.supplier_order_head_id");
            grid(QStringLiteral("SUPPLIER_ORDER"), QStringLiteral("Suppl. ord.num"), 1003274);
            break;
        case 8:
            outCols << QStringLiteral("paramsname('COSTCOVER',") + l + QStringLiteral(",x.COSTCOVER_id) COSTCOVER");
            inner(QStringLiteral("m.costcover_id"), QStringLiteral("costcover_id"), QStringLiteral("0 costcover_id"));
            grid(QStringLiteral("COSTCOVER"), QStringLiteral("Costcover"), 1003275);
            break;
        case 16:
            joinVoucher();
            carryMoveType();
            // With the archive included each column asks x.old first: live rows read from v,
            // archived ones take the number from vold and 0 for the rest. Without it the columns
            // are read directly, and site_voucher_id comes along too.
            if (c.archived)
                outCols << QStringLiteral("decode(x.old, 0, x.voucher_id, 0 ) voucher_id, decode(x.old, 0, "
                                          "x.movetype_id, 0) movetype_id, decode(x.old, 0, v.vou_st_id, 0) vou_st_id, "
                                          "decode(x.old, 0, v.vou_std_id, 0) vou_std_id, decode(x.old, 0, "
                                          "prefix_str(v.voucher_prefix,v.voucher_year, v.voucher_serial), "
                                          "vold.voucher_number) voucher, decode(x.old, 0, v.print_count, 0 ) "
                                          "print_count");
            else
                outCols << QStringLiteral("x.voucher_id,x.movetype_id,v.vou_st_id, v.vou_std_id, "
                                          "prefix_str(v.voucher_prefix,v.voucher_year, v.voucher_serial) voucher, "
                                          "v.print_count, v.site_voucher_id");
            grid(QStringLiteral("VOUCHER"), QStringLiteral("Bizonylatszám"), 0, TMoveColumnKind::Text, 120);
            break;
        case 11:
            joinVoucher();
            carryMoveType();
            // The movement's own shipment note number comes first and the voucher's supply number
            // is used where that is null. Archived rows show an empty text.
            outCols << (c.archived ? QStringLiteral("decode(x.old, 0,  nvl(x.shipment_note_num, "
                                                    "v.supply_voucher_number), '') supply_voucher_number")
                                   : QStringLiteral("nvl(x.shipment_note_num, v.supply_voucher_number) "
                                                    "supply_voucher_number"));
            inner(QStringLiteral("m.shipment_note_num"), QStringLiteral("shipment_note_num"),
                  QStringLiteral("'' shipment_note_num"));
            grid(QStringLiteral("SUPPLY_VOUCHER_NUMBER"), QStringLiteral("Suppl. vou. no"), 1003575);
            break;
        case 32:
            outCols << QStringLiteral("x.shipment_note_num");
            inner(QStringLiteral("m.shipment_note_num"), QStringLiteral("shipment_note_num"),
                  QStringLiteral("'' shipment_note_num"));
            grid(QStringLiteral("shipment_note_num"), QStringLiteral("B.data szállev"), 1011916);
            break;
        case 27:
            joinVoucher();
            carryMoveType();
            outCols << QStringLiteral("get_user_name(decode(x.OLD, 0, v.usr_id, 0)) cus_link_name");
            grid(QStringLiteral("cus_link_name"), QStringLiteral("Rögzítette"), 1003809);
            break;
        case 13:
            outCols << QStringLiteral("prefix_str(bkh.booking_prefix, bkh.booking_year,bkh.booking_serial)||'-'||"
                                      "x.bitem_no||','||x.bitem_no_1 booking_voucher");
            // The (+) keeps movements that were not booked. If the voucher range has joined the
            // table already, its strict join remains in force and the alias is simply reused.
            if (!bookingItemsJoined) {
                front(QStringLiteral("booking_items bit"));
                w1 << QStringLiteral("bit.storemove_id(+) = m.storemove_id");
                bookingItemsJoined = true;
            }
            inner(QStringLiteral("bit.booking_id"), QStringLiteral("sbooking_id"), QString());
            inner(QStringLiteral("bit.item_no"), QStringLiteral("bitem_no"), QString());
            inner(QStringLiteral("bit.item_no_1"), QStringLiteral("bitem_no_1"), QString());
            outFrom << QStringLiteral("booking_head bkh");
            outWhere << QStringLiteral("bkh.booking_id(+) = x.sbooking_id");
            grid(QStringLiteral("BOOKING_VOUCHER"), QStringLiteral("Könyvelési biz."), 1003977, TMoveColumnKind::Text,
                 140);
            break;
        case 0:
            outCols << QStringLiteral("paramsname('MOVETYPES',") + l + QStringLiteral(",x.movetype_id) movetype");
            carryMoveType();
            grid(QStringLiteral("MOVETYPE"), QStringLiteral("Move type"), 1003264, TMoveColumnKind::Text, 140);
            break;
        case 17:
            outCols << QStringLiteral("x.move_date");
            inner(QStringLiteral("m.move_date"), QStringLiteral("move_date"), QStringLiteral("m.move_date"));
            grid(QStringLiteral("MOVE_DATE"), QStringLiteral("Date"), 1003263, TMoveColumnKind::Date, 90);
            break;
        case 21:
            outCols << QStringLiteral("x.record_create_date");
            inner(QStringLiteral("m.record_create_date"), QStringLiteral("record_create_date"),
                  QStringLiteral("m.move_date record_create_date"), {}, QStringLiteral("m.move_date"));
            grid(QStringLiteral("record_create_date"), QStringLiteral("Rögzítés dátuma"), 1010268,
                 TMoveColumnKind::Date, 90);
            break;
        case 20:
            outCols << QStringLiteral("x.memo");
            inner(QStringLiteral("m.memo"), QStringLiteral("memo"), QStringLiteral("'' memo"));
            grid(QStringLiteral("MEMO"), QStringLiteral("Memo"), 1010022, TMoveColumnKind::Text, 160);
            break;
        case 18:
            outCols << QStringLiteral("voucher_cus_name(x.cus_id, x.other_site_code, Null, '') Customer");
            // This test must come before inner(), which enters cus_id among the names. The voucher
            // gets its own alias vc, so it does not collide with the v that impliedJoins() may add
            // to the same branch, and the same alias in the archive lets both lists use one column
            // text.
            if (!innerNames.contains(QStringLiteral("cus_id"))) {
                brBack << QStringLiteral("voucher vc");
                w1 << QStringLiteral("vc.voucher_id = m.voucher_id");
                oldFrom << QStringLiteral("old_voucher vc");
                oldWhere << QStringLiteral("vc.v_id = m.v_id");
            }
            inner(QStringLiteral("vc.cus_id"), QStringLiteral("cus_id"), QStringLiteral("vc.cus_id"));
            inner(QStringLiteral("vc.other_site_code"), QStringLiteral("other_site_code"),
                  QStringLiteral("'' other_site_code"));
            grid(QStringLiteral("CUSTOMER"), QStringLiteral("Customer"), 1003268, TMoveColumnKind::Text, 180);
            break;
        case 30:
            joinVoucher();
            outCols << QStringLiteral("c.ksh_ico");
            // The customer hangs on v of the outer query, hence the call of joinVoucher() above.
            outFrom << QStringLiteral("Customer c");
            outWhere << QStringLiteral("c.Cus_id(+) = v.cus_id");
            grid(QStringLiteral("KSH_ICO"), QStringLiteral("ICO"), 2102229);
            break;
        case 9:
            outCols << QStringLiteral("x.filing_prefix");
            inner(QStringLiteral("get_storemove_filing_prefix(m.storemove_id)"), QStringLiteral("filing_prefix"),
                  QString());
            grid(QStringLiteral("FILING_PREFIX"), QStringLiteral("Invoice no."), 1004220, TMoveColumnKind::Text, 120);
            break;
        case 29:
            outCols << QStringLiteral("x.ikt_szam");
            inner(QStringLiteral("get_storemove_inv_number(m.storemove_id)"), QStringLiteral("ikt_szam"), QString());
            grid(QStringLiteral("IKT_SZAM"), QStringLiteral("Iktatási szám"), 1003189, TMoveColumnKind::Text, 120);
            break;
        case 26:
            outCols << QStringLiteral("paramsname('WORK_TYPE', def_language, x.wjobtype) worktype");
            // The alias it is not joined here: impliedJoins() finds it in the branch columns and
            // adds the invoice lines.
            inner(QStringLiteral("it.wjobtype"), QStringLiteral("wjobtype"), QStringLiteral("0 wjobtype"));
            grid(QStringLiteral("worktype"), QStringLiteral("Munka típusa"), 1004244);
            break;
        case 25:
            outCols << QStringLiteral("prefix_str(iht.inv_prefix, iht.inv_year, iht.inv_serial) invoice_terms");
            // A separate alias, because this line is found by the movement's invitem_id, while the
            // lines under it are found by storemove_id; a list may need both.
            front(QStringLiteral("inv_item itm"));
            w1 << QStringLiteral("itm.invitem_id(+) = m.invitem_id");
            inner(QStringLiteral("itm.inv_id"), QStringLiteral("inv_terms"), QStringLiteral("0 inv_terms"));
            outFrom << QStringLiteral("invoice iht");
            outWhere << QStringLiteral("iht.inv_id(+) = x.inv_terms");
            grid(QStringLiteral("INVOICE_TERMS"), QStringLiteral("Mellékköltség számla"), 1011461,
                 TMoveColumnKind::Text, 120);
            break;
        case 14:
            outCols << QStringLiteral("x.artgroup_code || '-' || paramsname('ARTGROUP', 3, x.artgroup_id) artgroup");
            front(QStringLiteral("artgroup ag"));
            front(QStringLiteral("article ga"));
            w1 << QStringLiteral("ag.artgroup_id = ga.artgroup_id and ga.art_id = m.art_id");
            inner(QStringLiteral("ga.artgroup_id"), QStringLiteral("artgroup_id"), QStringLiteral("0 artgroup_id"));
            inner(QStringLiteral("ag.artgroup_code"), QStringLiteral("artgroup_code"),
                  QStringLiteral("'' artgroup_code"));
            // A group of articles can mix units, and pieces must not be added to litres. The unit
            // therefore becomes a grouping column, so a group with two units gives two rows. Item
            // lists carry their unit anyway.
            if (withQuantity && !c.byItems) {
                inner(QStringLiteral("ga.store_unit_id"), QStringLiteral("art_unit_id"),
                      QStringLiteral("null art_unit_id"));
                unitInMiddle = true;
            }
            grid(QStringLiteral("ARTGROUP"), QStringLiteral("Cikkcsoport"), 1002006, TMoveColumnKind::Text, 160);
            break;
        case 35:
            outCols << QStringLiteral("x.art_booking_group_code||'-'||paramsname('art_booking_group',") + l +
                           QStringLiteral(",x.art_booking_group_id) art_booking_group");
            front(QStringLiteral("art_booking_group abg"));
            // The article table comes in under its own alias ab, so this field can be listed
            // together with the article group, which uses ga.
            front(QStringLiteral("article ab"));
            w1 << QStringLiteral("abg.art_booking_group_id = ab.art_booking_group_id and ab.art_id = m.art_id");
            inner(QStringLiteral("ab.art_booking_group_id"), QStringLiteral("art_booking_group_id"),
                  QStringLiteral("0 art_booking_group_id"));
            inner(QStringLiteral("abg.code"), QStringLiteral("art_booking_group_code"),
                  QStringLiteral("'' art_booking_group_code"));
            grid(QStringLiteral("art_booking_group"), QStringLiteral("Könv.csoport"), 1002373, TMoveColumnKind::Text,
                 160);
            break;
        case 15:
            outCols << QStringLiteral("paramsname('INV_BOOKING_CODES',") + l +
                           QStringLiteral(",x.book_id) sorting_code");
            inner(QStringLiteral("m.book_id"), QStringLiteral("book_id"), QStringLiteral("0 book_id"));
            grid(QStringLiteral("SORTING_CODE"), QStringLiteral("Jogcím"), 1003993);
            break;
        case 23:
            outCols << QStringLiteral("prefix_str(wkf.wkf_prefix, wkf_year, wkf.wkf_serial) wkfno");
            joinWkf();
            grid(QStringLiteral("wkfno"), QStringLiteral("Munklap"), 1000572, TMoveColumnKind::Text, 120);
            break;
        case 28:
            outCols << QStringLiteral("cladv.cus_link_name advisor");
            joinWkf();
            outFrom << QStringLiteral("cus_link cladv");
            outWhere << QStringLiteral("cladv.cus_link_id(+) = wkf.advisor");
            grid(QStringLiteral("ADVISOR"), QStringLiteral("Munkafelvevő"), 1004188);
            break;
        case 10:
            outCols << QStringLiteral("car.lic_plate_num||' '||car.vin_number CARDATA");
            joinWkf();
            // This car belongs to the outer query and is reached through wkf. The number plate
            // filter uses a car inside the branches; being on different levels, the two do not
            // clash.
            outFrom << QStringLiteral("car");
            outWhere << QStringLiteral("car.car_id(+) = wkf.car_id");
            grid(QStringLiteral("CARDATA"), QStringLiteral("Car"), 1003517, TMoveColumnKind::Text, 200);
            break;
        case 24:
            outCols << QStringLiteral("prj.proj_name");
            inner(QStringLiteral("m.projectguid"), QStringLiteral("projectguid"), QStringLiteral("'' projectguid"));
            outFrom << QStringLiteral("projects prj");
            outWhere << QStringLiteral("prj.proj_id(+) = x.projectguid");
            grid(QStringLiteral("PROJ_NAME"), QStringLiteral("Project"), 1000104, TMoveColumnKind::Text, 140);
            break;
        case 36:
            outCols << QStringLiteral("x.certified_quantity");
            inner(QStringLiteral("m.certified_quantity"), QStringLiteral("certified_quantity"), QString());
            grid(QStringLiteral("certified_quantity"), QStringLiteral("Igazolt mennyiség"), 1003935,
                 TMoveColumnKind::Quantity);
            break;
        case 38:
            // The shown value is worked out from the article in the outer query, hence
            // carryArtId(). The inner column depends on the article alone and is grouped by it.
            outCols << QStringLiteral("freestore(x.art_id,Null, Null,Null) free_store");
            carryArtId();
            inner(QStringLiteral("freestore(m.art_id,Null, Null,Null)"), QStringLiteral("free_store"), QString(),
                  {QStringLiteral("m.art_id")});
            grid(QStringLiteral("free_store"), QStringLiteral("Szabad készlet"), 1002246, TMoveColumnKind::Quantity);
            break;
        case 39:
            outCols << QStringLiteral("own_store(x.art_id) own_store");
            carryArtId();
            inner(QStringLiteral("own_store(m.art_id)"), QStringLiteral("own_store"), QString(),
                  {QStringLiteral("m.art_id")});
            grid(QStringLiteral("own_store"), QStringLiteral("Saját készlet"), 1002247, TMoveColumnKind::Quantity);
            break;
        case 40:
            outCols << QStringLiteral("reserved_store(x.art_id,Null, Null,Null) reserved_store");
            carryArtId();
            inner(QStringLiteral("reserved_store(m.art_id,Null, Null,Null)"), QStringLiteral("reserved_store"),
                  QString(), {QStringLiteral("m.art_id")});
            grid(QStringLiteral("reserved_store"), QStringLiteral("Foglalt készlet"), 1003014,
                 TMoveColumnKind::Quantity);
            break;
        default:
            break; // a position no item has adds nothing
        }
    }
    // What the outer list reads of the voucher and the repair order.
    if (!voucherJoined && (mentionsAny(outCols, "c") || outCols.join(u' ').contains(QStringLiteral("x.voucher_id"))))
        joinVoucher();
    // The cases that read these aliases call the joins themselves; this covers a column that names
    // one without doing so.
    if (!wkfJoined && (mentionsAny(outCols, "wkf") || mentionsAny(outCols, "cladv") || mentionsAny(outCols, "car")))
        joinWkf();
    return true;
}

// Must run after columns(), since it looks at the outer columns, the unit and the booking join
// found there. For quantity and value, branch 1 counts what arrives and branch 2 takes off what
// leaves, which is why their expressions differ in sign.
void Builder::sums()
{
    const bool onlyNotCertified = c.notCertified && !c.certified;
    // When only uncertified movements are listed, the open part counts: of a quantity of 10 with 4
    // certified, 6 is shown.
    const QString Q = onlyNotCertified ? QStringLiteral("(m.quantity-m.certified_quantity)") : QStringLiteral("m.quantity");
    const QString QU = onlyNotCertified
                           ? QStringLiteral("(m.quantity*m.unit_multiplayer-m.certified_quantity*m.unit_multiplayer)")
                           : QStringLiteral("m.quantity*m.unit_multiplayer");
    const QString sign = QStringLiteral(
        "elojel(mo.movetype_flag, m.from_site, m.from_storetype_id, m.to_site, m.to_storetype_id, m.movetype_id)");
    // A movement of quantity 0 would have no value, so 1 or -1, by the sign from elojel(), takes
    // the place of the quantity: a price of 500 then yields 500 or -500, not 0. Other movements
    // use their quantity.
    const QString S1 = QStringLiteral("decode(m.quantity, 0, decode(") + sign + QStringLiteral(",0,1,1,1,-1,-1), ") + Q +
                       QLatin1Char(')');
    const QString S2 = QStringLiteral("decode(m.quantity, 0, decode(") + sign + QStringLiteral(",0,1,1,-1,-1,1), ") + Q +
                       QLatin1Char(')');
    // The archive has one row per movement and no second branch, so the sign comes from the flag:
    // 1 counts as plus, anything else as minus.
    const QString inOut = QStringLiteral("decode(m.in_out_flag, 1,1,-1)*m.quantity");
    const bool value = c.value && c.valueShown;
    const bool booked = c.bookedValue && c.bookedValueShown;
    bool quantity = c.quantity;
    // Also reached in a grouped list whose one field was the purchase price and was left out. An
    // item list has the movement's id in outCols by now, so it does not come here.
    if (!quantity && !value && !booked && !c.saleValue && !c.listPriceValue && outCols.isEmpty())
        quantity = true; // a list with nothing in it is of no use: the quantity at least

    if (quantity) {
        outSums << QStringLiteral("x.quantity");
        if (c.byItems) {
            midSums << QStringLiteral("m.quantity quantity") << QStringLiteral("m.art_unit_id");
            // Item rows are multiplied by unit_multiplayer and show the movement's own unit. The
            // grouped rows below add up the plain quantity instead.
            br1Sums << QU + QStringLiteral(" quantity") << QStringLiteral("m.art_unit_id");
            br2Sums << QStringLiteral("-") + QU + QStringLiteral(" quantity") << QStringLiteral("m.art_unit_id");
            // This expression needs no column name, since a union takes its names from the first
            // branch.
            oldSums << inOut + QStringLiteral(", to_number(null) as art_unit_id");
            unitInMiddle = true;
        } else {
            midSums << QStringLiteral("sum(m.quantity) quantity");
            br1Sums << QStringLiteral("sum(") + Q + QStringLiteral(") quantity");
            br2Sums << QStringLiteral("sum(-") + Q + QStringLiteral(") quantity");
            oldSums << QStringLiteral("sum(") + inOut + QStringLiteral(") quantity");
        }
        grid(QStringLiteral("quantity"), QStringLiteral("Quantity"), 1003241, TMoveColumnKind::Quantity, 100, true,
             false);
        if (unitInMiddle) {
            outSums << QStringLiteral("paramsname('art_unit', def_language, x.art_unit_id) unitname");
        } else {
            // With no unit in the middle rows the article supplies it, and so the article becomes
            // part of the grouping too.
            carryArtId();
            outSums << QStringLiteral("unitname(") + L() + QStringLiteral(", x.art_id) unitname");
        }
        grid(QStringLiteral("unitname"), QStringLiteral("Egység"), 0, TMoveColumnKind::Text, 60);
    }
    if (value) {
        const QString price = c.modifyingItems == 1
                                  ? QStringLiteral("certifiedpurchprice(m.storemove_id, m.quantity, "
                                                   "m.certified_purchprice,null)")
                                  : QStringLiteral("m.certified_purchprice");
        front(QStringLiteral("movetypes mo"));
        w1 << QStringLiteral("mo.movetype_id = m.movetype_id");
        outSums << QStringLiteral("x.value");
        if (c.byItems) {
            midSums << QStringLiteral("round(m.value,2) value");
            // roundPerItem rounds each product in the branch already. The middle list rounds the
            // item's value to two decimals in either case.
            const auto product = [&](const QString &factor) {
                const QString p = factor + QStringLiteral(" * ") + price;
                return c.roundPerItem ? QStringLiteral("round(") + p + QStringLiteral(",2) value") : p + QStringLiteral(" value");
            };
            br1Sums << product(S1);
            br2Sums << product(QStringLiteral("-") + S2);
            oldSums << QStringLiteral("round(") + inOut + QStringLiteral(" * m.storeprice,2) value");
        } else {
            // Rounding comes after adding: three values of 0.004 give 0.01, while rounding each
            // one first would give 0.
            midSums << QStringLiteral("round(sum(m.value),2) value");
            br1Sums << QStringLiteral("sum(") + S1 + QStringLiteral(" * m.certified_purchprice) value");
            br2Sums << QStringLiteral("sum(-") + S2 + QStringLiteral(" * m.certified_purchprice) value");
            oldSums << QStringLiteral("sum(") + inOut + QStringLiteral(" * m.storeprice ) value");
        }
        grid(QStringLiteral("value"), QStringLiteral("Value"), 1003242, TMoveColumnKind::Amount, 110, true, true);
    }
    if (booked) {
        // The sign comes from elojel() in both branches, so there is no minus in branch 2. The
        // alias mt is joined at the end of this method.
        const QString expr = QStringLiteral("elojel(mt.movetype_flag, m.from_site,m.from_storetype_id ,m.to_site,"
                                            "m.to_storetype_id ,m.movetype_id) * bit.value");
        // Joined strictly here, so movements without a booking drop out. If the table was joined
        // before, that earlier join decides whether they stay.
        if (!bookingItemsJoined) {
            front(QStringLiteral("booking_items bit"));
            w1 << QStringLiteral("bit.storemove_id = m.storemove_id");
            bookingItemsJoined = true;
        }
        outSums << QStringLiteral("x.booking_value");
        if (c.byItems) {
            midSums << QStringLiteral("m.booking_value");
            br1Sums << expr + QStringLiteral("  booking_value");
            br2Sums << expr + QStringLiteral("  booking_value");
        } else {
            midSums << QStringLiteral("sum(m.booking_value) booking_value");
            br1Sums << QStringLiteral("sum(") + expr + QStringLiteral(") booking_value");
            br2Sums << QStringLiteral("sum(") + expr + QStringLiteral(") booking_value");
        }
        oldSums << QStringLiteral("0 booking_value");
        grid(QStringLiteral("booking_value"), QStringLiteral("Könyvelt érték"), 0, TMoveColumnKind::Amount, 110, true,
             true);
    }
    if (c.saleValue) {
        front(QStringLiteral("inv_item its"));
        // The outer join keeps movements without an invoice line; their sale value is null.
        w1 << QStringLiteral("its.storemove_id(+) = m.storemove_id");
        outSums << QStringLiteral("x.sale_value");
        if (c.byItems) {
            midSums << QStringLiteral("m.sale_value");
            br1Sums << QStringLiteral("-its.netto sale_value");
            br2Sums << QStringLiteral("-its.netto sale_value");
            oldSums << inOut + QStringLiteral(" * m.sellprice sale_value");
        } else {
            midSums << QStringLiteral("sum(m.sale_value) sale_value");
            br1Sums << QStringLiteral("-sum(its.netto) sale_value");
            br2Sums << QStringLiteral("-sum(its.netto) sale_value");
            oldSums << QStringLiteral("sum(") + inOut + QStringLiteral(" * m.sellprice ) sale_value");
        }
        grid(QStringLiteral("sale_value"), QStringLiteral("Eladási érték"), 0, TMoveColumnKind::Amount, 110, true, true);
    }
    if (c.listPriceValue) {
        const QString listPrice = QStringLiteral("sellprice_n(m.art_id, m.move_date)");
        outSums << QStringLiteral("x.listprice_value");
        if (c.byItems) {
            midSums << QStringLiteral("m.listprice_value");
            // The plain quantity is the factor here, without the special case for quantity 0 that
            // the value above has.
            br1Sums << Q + QStringLiteral(" *  ") + listPrice + QStringLiteral(" listprice_value");
            br2Sums << QStringLiteral("-") + Q + QStringLiteral(" * ") + listPrice + QStringLiteral(" listprice_value");
            oldSums << inOut + QStringLiteral(" * ") + listPrice + QStringLiteral(" listprice_value");
        } else {
            midSums << QStringLiteral("sum(m.listprice_value) listprice_value");
            br1Sums << QStringLiteral("sum(") + Q + QStringLiteral(" *  ") + listPrice + QStringLiteral(") listprice_value");
            br2Sums << QStringLiteral("-sum(") + Q + QStringLiteral(" * ") + listPrice +
                           QStringLiteral(") listprice_value");
            oldSums << QStringLiteral("sum(") + inOut + QStringLiteral(" * ") + listPrice +
                           QStringLiteral(" ) listprice_value");
        }
        grid(QStringLiteral("listprice_value"), QStringLiteral("Érték lista áron"), 0, TMoveColumnKind::Amount, 110,
             true, true);
    }
    // Looking through the first branch's sums is enough, because both branches use the same text
    // for the booked value.
    if (mentionsAny(br1Sums, "mt")) {
        front(QStringLiteral("movetypes mt"));
        w1 << QStringLiteral("mt.movetype_id(+) = m.movetype_id");
    }
}

// The tables the conditions and lists name: the repair order and its car, the voucher,
// the invoice (only invoiced movements then) and the invoice line.
void Builder::impliedJoins()
{
    // Must run once the conditions that use these aliases are in w1 and before build() copies it
    // to w2. The branch sums are not searched, as sums() joins its own tables.
    const QStringList lists = brCols;
    // The order of the first three tests matters, since each join can call for the next: car adds
    // a condition on w, w adds one on v. A number plate alone thus brings in car, workform and
    // voucher. Tested the other way round, the later aliases would be missed.
    if (mentionsAny(w1, "car") || mentionsAny(lists, "car")) {
        front(QStringLiteral("car"));
        w1 << QStringLiteral("car.car_id(+) = w.car_id");
    }
    if (mentionsAny(w1, "w") || mentionsAny(lists, "w")) {
        front(QStringLiteral("workform w"));
        w1 << QStringLiteral("w.wkf_id(+) = v.wkf_id ");
    }
    if (mentionsAny(w1, "v") || mentionsAny(lists, "v")) {
        brBack.prepend(QStringLiteral("voucher v"));
        // A strict join: once a filter or column names the voucher, movements without one are left
        // out.
        w1 << QStringLiteral("v.voucher_id = m.voucher_id");
    }
    // The archive has its own tables for the same alias, so v stands for old_voucher there and is
    // joined by v_id.
    if (mentionsAny(oldWhere, "v") || mentionsAny(oldCols, "v")) {
        oldFrom.prepend(QStringLiteral("old_voucher v"));
        oldWhere << QStringLiteral("v.v_id = m.v_id");
    }
    // The invoice lines are joined one way or the other, not both. An invoice date needs the
    // strict form, while a column that just reads the line uses (+) and keeps movements that were
    // not invoiced.
    if (mentionsAny(w1, "ih")) {
        front(QStringLiteral("invoice ih"));
        front(QStringLiteral("inv_item it"));
        w1 << QStringLiteral("ih.inv_id = it.inv_id and it.storemove_id = m.storemove_id");
    } else if (mentionsAny(lists, "it")) {
        front(QStringLiteral("inv_item it"));
        w1 << QStringLiteral("it.storemove_id(+) = m.storemove_id");
    }
}

// fromForms chooses the columns, m.from_ or m.to_; toSide tells whose criteria these are. The two
// are separate because branch 2 applies the criteria of one side to the columns of the other.
QStringList Builder::placeConditions(const TMovePlaceCriteria &s, bool fromForms, bool toSide) const
{
    QStringList out;
    const bool active = !s.stocks.isEmpty() || s.workerId > 0 || s.customerId > 0 || s.stock || s.worker || s.customer;
    // A side with nothing chosen must not restrict at all. Without this exit the unticked boxes
    // below would require stock, worker and customer to be null.
    if (!active)
        return out;
    const QString p = fromForms ? QStringLiteral("m.from_") : QStringLiteral("m.to_");
    QStringList alternatives;
    // The chosen places are alternatives and are joined with "or". Stocks 3 and 5 plus worker 8 on
    // the from side give "(m.from_stock_id in (3,5) or m.from_cus_link_id = 8)".
    if (!s.stocks.isEmpty())
        alternatives << keyCondition(p + QStringLiteral("stock_id"), s.stocks);
    if (s.workerId > 0)
        alternatives << p + QStringLiteral("cus_link_id = ") + num(s.workerId);
    if (s.customerId > 0)
        alternatives << p + QStringLiteral("cus_id = ") + num(s.customerId);
    // A ticked box with no particular choice accepts any place of that kind.
    if (s.stocks.isEmpty() && s.stock)
        alternatives << QLatin1Char(' ') + p + QStringLiteral("stock_id is not null ");
    if (s.workerId <= 0 && s.worker)
        alternatives << p + QStringLiteral("cus_link_id is not null");
    // On the to side the bare box counts only while the customer text is empty. On the from
    // columns movement type 15 is left out.
    if (s.customerId <= 0 && s.customer && (!toSide || s.customerTextEmpty))
        alternatives << (fromForms ? QStringLiteral("m.from_cus_id is not null and m.movetype_id <> 15")
                                   : QStringLiteral("m.to_cus_id is not null"));
    if (!alternatives.isEmpty())
        out << QLatin1Char('(') + alternatives.join(QStringLiteral(" or ")) + QLatin1Char(')');
    // An unticked kind must be absent from the movement. With just the stock box ticked, worker
    // and customer have to be null.
    if (!s.stock)
        out << p + QStringLiteral("stock_id is null");
    if (!s.worker)
        out << p + QStringLiteral("cus_link_id is null");
    if (!s.customer)
        out << p + QStringLiteral("cus_id is null");
    // Store types 1 to 5 count as own and 6 to 8 as foreign; both boxes or neither leave the type
    // open.
    if (s.own && !s.foreign)
        out << p + QStringLiteral("storetype_id in(1,2,3,4,5)");
    else if (s.foreign && !s.own)
        out << p + QStringLiteral("storetype_id in(6,7,8)");
    return out;
}

QString Builder::articleSubquery() const
{
    // No article filter means no subquery, and the callers then leave out the join to it as well.
    if (artWhere.isEmpty())
        return QString();
    // The conditions may name k or sc, so each part of the union below has to list these tables
    // again.
    const QString extra = artFrom.isEmpty() ? QString() : artFrom.join(QStringLiteral(", ")) + QStringLiteral(", ");
    const QString conds = artWhere.join(QStringLiteral(" and "));
    QString sql = QStringLiteral("select a.art_id from ") + extra + QStringLiteral("article a where ") + conds;
    if (!c.partNumber.trimmed().isEmpty() && c.articleId <= 0) {
        // Synonyms and replacements widen a search by typed number; an article picked by id stays
        // alone. The same conditions select the starting article a, and the union adds the related
        // ones. Being a plain union it drops an article found twice, whose movements would
        // otherwise count twice.
        if (c.synonyms)
            sql += QStringLiteral(" union select distinct s.art_id1 art_id from ") + extra +
                   QStringLiteral("synonym_article s, article a where s.art_id = a.art_id and ") + conds;
        if (c.replacement)
            sql += QStringLiteral(" union select a1.art_id from ") + extra +
                   QStringLiteral("article a1, artnumber_change_group s1, artnumber_change_group s, article a where "
                                  "a1.art_number = s1.art_number and s1.change_group_id = s.change_group_id  AND "
                                  "s.art_number = a.art_number and ") +
                   conds;
    }
    return QStringLiteral("(") + sql + QStringLiteral(") a");
}

// Both branches share columns, tables and hint; they differ in their sums and their conditions.
QString Builder::branchSql(int branch) const
{
    const QStringList &sumList = branch == 1 ? br1Sums : br2Sums;
    const QStringList &where = branch == 1 ? w1 : w2;
    QStringList select = brCols + sumList;
    QStringList from;
    const QString art = articleSubquery();
    if (!art.isEmpty())
        from << art;
    from << brFront << QStringLiteral("storemove m");
    from << brBack;
    QString sql = QStringLiteral("select") + hint + QLatin1Char(' ') + select.join(QStringLiteral(", ")) +
                  QStringLiteral(" from ") + from.join(QStringLiteral(", "));
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    // Item lists are not grouped, and neither is a list without sums, which has nothing to add up.
    if (!c.byItems && !brGroup.isEmpty() && !sumList.isEmpty())
        sql += QStringLiteral(" group by ") + brGroup.join(QStringLiteral(", "));
    return sql;
}

QString Builder::archivedSql() const
{
    QStringList from;
    const QString art = articleSubquery();
    if (!art.isEmpty())
        from << art;
    from << oldFrom << QStringLiteral("old_storemove m");
    QStringList where = oldWhere;
    // The live branches get this condition through w1 in build(); the archive has its own list and
    // needs it again.
    if (!art.isEmpty())
        where.prepend(QStringLiteral("a.art_id = m.art_id"));
    // Columns first and sums after them, the same order as in branchSql(), so that the union pairs
    // them correctly.
    QString sql = QStringLiteral("select ") + (oldCols + oldSums).join(QStringLiteral(", ")) + QStringLiteral(" from ") +
                  from.join(QStringLiteral(", "));
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    if (!c.byItems && !oldGroup.isEmpty() && !oldSums.isEmpty())
        sql += QStringLiteral(" group by ") + oldGroup.join(QStringLiteral(", "));
    return sql;
}

TMoveListQuery Builder::build()
{
    // Checked first, because the movement type condition cannot be built from an empty list.
    if (c.moveTypes.isEmpty()) {
        q.refusal = 1011702;
        return q;
    }
    // Stands first because the statement begins with the constant column of this name.
    grid(QStringLiteral("site"), QStringLiteral("site"), 0, TMoveColumnKind::Text, 40, false);
    articleConditions();
    branchConditions();
    if (c.byItems) {
        // Item by item: every level carries the movement's id.
        brCols << QStringLiteral("m.storemove_id");
        // The id is entered on each level by hand, not through inner(), so its name is registered
        // below to keep a field from adding it again.
        midCols << QStringLiteral("m.storemove_id");
        oldCols << QStringLiteral("0 storemove_id");
        outCols << QStringLiteral("x.storemove_id");
        innerNames.insert(QStringLiteral("storemove_id"));
        q.hasStoremoveId = true;
    }
    // The refusal is already in q and the statement has not been set.
    if (!columns())
        return q;
    if (c.byItems)
        grid(QStringLiteral("storemove_id"), QStringLiteral("storemove_id"), 0, TMoveColumnKind::Text, 60, false);
    sums();
    // The subquery exists under the alias a when there are article conditions, so the join to it
    // depends on the same test.
    if (!artWhere.isEmpty())
        w1.prepend(QStringLiteral("a.art_id = m.art_id"));
    impliedJoins();
    // An item list without values leaves out the movements that refer to another through ref_id.
    if (c.byItems && !(c.value && c.valueShown) && !(c.bookedValue && c.bookedValueShown))
        w1 << QStringLiteral("m.ref_id is null");
    // The counterpart of the booked test in branchConditions().
    if (c.notBooked && !c.booked)
        w1 << QStringLiteral("m.booked is null ");
    // Decides which movements of quantity 0 an item list shows: with modifyingItems 0 those whose
    // price is at least 0.01 either way, otherwise those of type 22.
    if (c.byItems)
        w1 << (c.modifyingItems == 0 ? QStringLiteral("( m.quantity  <> 0 or m.quantity = 0 and "
                                                      "abs(m.certified_purchprice) >= 0.01) ")
                                     : QStringLiteral("(m.quantity <> 0 or m.movetype_id = 22)"));
    if (c.termsInvoiceItemId > 0 || c.termsTempId > 0)
        w1 << QStringLiteral("m.storemove_id not in (select storemove_id from terms_temp where nvl(invitem_id, 0) = ") +
                  num(c.termsInvoiceItemId) + QStringLiteral(" and nvl(temp_id, 0) = ") + num(c.termsTempId) +
                  QLatin1Char(')');
    // From here on the two lists differ, so what must hold for both has to be added to each. The
    // conditions that follow name m alone, which is why impliedJoins() need not run again.
    w2 = w1;
    // The places: branch 2 lists the same criteria with the sides swapped.
    w1 << placeConditions(c.from, true, false) << placeConditions(c.to, false, true);
    // The criteria of the from side now test the to columns and the reverse. The last argument
    // stays with the criteria, not with the columns.
    w2 << placeConditions(c.from, false, false) << placeConditions(c.to, true, true);
    if (c.from.siteId > 0) {
        w1 << QStringLiteral("m.from_site = ") + num(c.from.siteId);
        w2 << QStringLiteral("m.to_site = ") + num(c.from.siteId);
    }
    if (c.to.siteId > 0) {
        w1 << QStringLiteral("m.to_site = ") + num(c.to.siteId);
        w2 << QStringLiteral("m.from_site = ") + num(c.to.siteId);
    }
    const auto sideActive = [](const TMovePlaceCriteria &s) {
        return !s.stocks.isEmpty() || s.workerId > 0 || s.customerId > 0 || s.stock || s.worker || s.customer;
    };
    // With no place given, each branch takes the movements that have a store on its side. A
    // receipt of 5 counts 5, an issue -5, and a transfer between two stores appears in both
    // branches and adds up to 0 for its article.
    if (!sideActive(c.from) && !sideActive(c.to) && c.from.customerId <= 0 && c.to.customerId <= 0 &&
        c.from.siteId <= 0 && c.to.siteId <= 0) {
        w1 << QStringLiteral("m.to_storetype_id is not null");
        w2 << QStringLiteral("m.from_storetype_id is not null");
    }
    if (c.moveFrom.isValid()) {
        // The same condition and parameter serve both branches and the archive.
        const QString cond = QStringLiteral("m.move_date >= :movefrom");
        w1 << cond;
        w2 << cond;
        oldWhere << cond;
        param(QStringLiteral("movefrom"), dayStart(c.moveFrom));
    }
    if (c.moveTo.isValid()) {
        const QString cond = QStringLiteral("m.move_date <= :moveto");
        w1 << cond;
        w2 << cond;
        oldWhere << cond;
        param(QStringLiteral("moveto"), dayEnd(c.moveTo));
    }

    QStringList branches;
    // The items of vouchers are listed from one direction only, so a movement does not appear a
    // second time with the opposite sign. A ticked box on the to side selects branch 1.
    if (c.voucherItems) {
        const bool toBoxes = c.to.stock || c.to.worker || c.to.customer;
        branches << branchSql(toBoxes ? 1 : 2);
    } else {
        branches << branchSql(1) << branchSql(2);
    }
    if (c.archived)
        branches << archivedSql();
    // "union all" is needed because a plain union would merge equal rows, and two equal movements
    // would then count once.
    QString middle = QStringLiteral("select ") + (midCols + midSums).join(QStringLiteral(", ")) +
                     QStringLiteral(" from (") + branches.join(QStringLiteral(" union all ")) + QStringLiteral(") m");
    // Each branch has grouped its own rows already; this second grouping merges the groups that
    // the branches have in common.
    if (!c.byItems && !midGroup.isEmpty() && !midSums.isEmpty())
        middle += QStringLiteral(" group by ") + midGroup.join(QStringLiteral(", "));
    QString sql = QStringLiteral("select 'S' site");
    for (const QString &col : outCols + outSums)
        sql += QStringLiteral(", ") + col;
    sql += QStringLiteral(" from ");
    for (const QString &t : outFrom)
        sql += t + QStringLiteral(", ");
    // The middle query comes last in the list of tables, under the alias x that the outer columns
    // and joins refer to.
    sql += QStringLiteral("(") + middle + QStringLiteral(") x");
    if (!outWhere.isEmpty())
        sql += QStringLiteral(" where ") + outWhere.join(QStringLiteral(" and "));
    q.sql = sql;
    // A value whose condition did not make it into the statement (the archived branch's
    // own, when that branch is left out) is not bound: the query would refuse it.
    for (auto it = q.params.begin(); it != q.params.end();) {
        // The \b stops a name from being taken for the start of a longer one. erase() returns the
        // next entry, so the loop goes on without a step of its own.
        const QRegularExpression use(QStringLiteral(":%1\\b").arg(QRegularExpression::escape(it.key())));
        it = sql.contains(use) ? std::next(it) : q.params.erase(it);
    }
    return q;
}

} // namespace

// Reads the runs of digits and ignores whatever stands between them. "3, 5;3" gives 3 and 5, in
// the order of first appearance.
QList<int> MoveKindsFromText(const QString &text)
{
    QList<int> kinds;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    for (auto it = digits.globalMatch(text); it.hasNext();) {
        const int k = it.next().captured().toInt();
        if (!kinds.contains(k))
            kinds << k;
    }
    return kinds;
}

// Type 25 brings 17 with it and type 26 brings 18, so a choice of 25 searches for 25 and 17. A
// type already chosen is not added again, and the other types stay as they are.
QList<int> ExpandedMoveKinds(const QList<int> &kinds)
{
    QList<int> out = kinds;
    if (kinds.contains(25) && !out.contains(17))
        out << 17;
    if (kinds.contains(26) && !out.contains(18))
        out << 18;
    return out;
}

// A fresh builder for each call, so nothing carries over from one search to the next, and the
// reference to the criteria is used only while they exist.
TMoveListQuery BuildMoveListQuery(const TMoveListCriteria &criteria)
{
    return Builder(criteria).build();
}

} // namespace qiro::parts
