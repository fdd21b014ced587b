/*
 * Turns the turnover criteria into SQL text with named parameters, and the same kind of choices
 * into a printable line of text. The query first finds the articles that moved or had a store
 * closing in the period, then has database functions work out the figures for each of them. The
 * itemised form returns those rows, the summary form adds them up into one. Filter conditions are
 * written against the alias s, which both article sources use, so one text serves both.
 */
#include "parts/core/turnoverquery.h"

#include "framework/sqlbuilders.h"

#include <QDateTime>
#include <QTime>

namespace qiro::parts {

namespace {

// Moves that issue stock, for the itemised articles and for the summary (whose site
// moves count only across the chosen site's border).
const char kItemMoveTypes[] = "4, 5, 6, 7, 14, 16, 18, 26";

// "&Number" becomes "Number"; only the first "&" goes, so "A&&B" becomes "A&B".
QString tvLabel(QString label)
{
    const qsizetype amp = label.indexOf(u'&');
    if (amp >= 0)
        label.remove(amp, 1);
    return label;
}

} // namespace

QString TurnoverNumberPattern(const QString &typed)
{
    QString pattern = WildcardToLike(typed.trimmed());
    // The search starts at the second character, so a leading "%" is not taken for the closing
    // one: after conversion "%12" becomes "%12%", while "12%" stays as it is. An empty input gives
    // "%", which matches any number.
    const qsizetype first = pattern.indexOf(u'%', 1);
    if (first < 0 || first != pattern.size() - 1)
        pattern += u'%';
    return pattern;
}

TTurnoverQuery BuildTurnoverQuery(const TTurnoverCriteria &c)
{
    TTurnoverQuery q;
    const auto param = [&q](const QString &name, const QVariant &value) { q.params.append({name, value}); };
    QStringList conditions;
    // Records whether a condition reads the alias a. A new condition on a must set it, or the
    // statement names a table that is not joined.
    bool article = false;
    // At most one of these applies: the chosen article, then the typed number, then the typed
    // name.
    if (c.artId > 0) {
        conditions << QStringLiteral("s.art_id = :art_id");
        param(QStringLiteral("art_id"), c.artId);
    } else if (!c.artNumber.trimmed().isEmpty()) {
        conditions << QStringLiteral("a.art_number like :art_number");
        param(QStringLiteral("art_number"), TurnoverNumberPattern(c.artNumber));
        article = true;
    } else if (!c.artName.trimmed().isEmpty()) {
        conditions << QStringLiteral("upper(a.art_name) like :art_name");
        param(QStringLiteral("art_name"), c.artName.trimmed().toUpper() + u'%');
        article = true;
    }
    if (c.artId <= 0) {
        if (c.artGroupId > 0) {
            conditions << QStringLiteral("a.artgroup_id = :artgroup_id");
            param(QStringLiteral("artgroup_id"), c.artGroupId);
            article = true;
        }
        // Blank lines are dropped before numbering, so "84", "", "87" give :code0 as 84% and
        // :code1 as 87%, without a gap.
        QStringList codes;
        for (const QString &line : c.codes)
            if (!line.trimmed().isEmpty())
                codes << line.trimmed();
        if (c.statcodeTypeId > 0 && !codes.isEmpty()) {
            QStringList alternatives;
            for (int i = 0; i < codes.size(); ++i) {
                alternatives << QStringLiteral("u.statcode like :code%1").arg(i);
                param(QStringLiteral("code%1").arg(i), codes.at(i) + u'%');
            }
            // Tied to s.art_id directly, so this filter needs no join to article.
            conditions << QStringLiteral("exists (select 1 from article_statcode k, user_statcode u where k.art_id = "
                                         "s.art_id and u.statcode_id = k.statcode_id and u.statcodetype_id = "
                                         ":statcode_type and (%1))")
                              .arg(alternatives.join(QStringLiteral(" or ")));
            param(QStringLiteral("statcode_type"), c.statcodeTypeId);
        }
        // If both this and notPermanent are set, the two conditions contradict each other and no
        // article is found.
        if (c.permanent) {
            conditions << QStringLiteral("a.permanent is not null");
            article = true;
        }
        if (c.notPermanent) {
            conditions << QStringLiteral("a.permanent is null");
            article = true;
        }
    }
    const QString join = article ? QStringLiteral(" join article a on s.art_id = a.art_id") : QString();
    // Begins with " and " because it follows the date condition in both article selects.
    const QString where = conditions.isEmpty() ? QString() : QStringLiteral(" and ") + conditions.join(QStringLiteral(" and "));
    // In the summary, -1 means every site and leaves moves 18 and 26 out. For site 3, such a move
    // from a type 1 store of site 3 to site 5 counts, one from site 3 to site 3 does not; a
    // missing other site counts as different.
    const QString moves =
        c.itemised
            ? QStringLiteral("s.movetype_id in (%1)").arg(QLatin1String(kItemMoveTypes))
            : QStringLiteral(
                  "(s.movetype_id in (4, 5, 6, 7, 14, 16) and (:psite_id = -1 or (s.from_site is null or s.from_site "
                  "= :psite_id) and (s.to_site is null or s.to_site = :psite_id)) or :psite_id <> -1 and "
                  "s.movetype_id in (18, 26) and (s.from_storetype_id = 1 and s.from_site = :psite_id and "
                  "nvl(s.to_site, -1) <> :psite_id or s.to_storetype_id = 1 and s.to_site = :psite_id and "
                  "nvl(s.from_site, -1) <> :psite_id))");
    // The union removes duplicates, so an article with both moves and closings appears once. With
    // "union all" the summary would add its figures twice.
    const QString articles =
        QStringLiteral("select s.art_id from storemove s%1 where %2 and s.move_date between :fromdate and :todate%3 "
                       "union select s.art_id from store_close s join store_close_head h on h.store_close_id = "
                       "s.store_close_id%1 where h.close_date between :fromdate and :todate%3")
            .arg(join, moves, where);
    const QString figures = QStringLiteral(
        "get_sale_sum_value(t.art_id, :fromdate, :todate, :psite_id) value, get_close_value(t.art_id, :fromdate, "
        ":todate, 'y', :psite_id) store_v");
    if (c.itemised) {
        // A zero divisor is turned into null, which makes the ratio null instead of raising an
        // error. Quantity 10 against store quantity 3 gives 3.333. Rows are sorted by column 2,
        // the article number.
        q.sql = QStringLiteral(
                    "select x.art_id, artnumber(x.art_id) art_number, artname(:langid, x.art_id) artname, x.quantity, "
                    "x.store_q, round(x.quantity / decode(x.store_q, 0, null, x.store_q), 3) f_q, x.value, x.store_v, "
                    "round(x.value / decode(x.store_v, 0, null, x.store_v), 3) f_v from (select t.art_id, "
                    "get_sale_sum(t.art_id, :fromdate, :todate, :psite_id) quantity, get_close_value(t.art_id, "
                    ":fromdate, :todate, '', :psite_id) store_q, %1 from (%2) t) x order by 2")
                    .arg(figures, articles);
        // Bound only here, since the summary text has no :langid.
        param(QStringLiteral("langid"), c.languageId);
    } else {
        // The ratio is taken from the totals, not averaged over articles: values 100 and 30
        // against store values 50 and null give 130 / 50 = 2.6.
        q.sql = QStringLiteral("select sum(x.value) value, sum(nvl(x.store_v, 0)) store_v, round(sum(x.value) / "
                               "decode(sum(nvl(x.store_v, 0)), 0, null, sum(nvl(x.store_v, 0))), 3) f_v from (select "
                               "%1 from (%2) t) x")
                    .arg(figures, articles);
    }
    // Any site id not above 0 becomes -1, the value the move condition tests for.
    param(QStringLiteral("psite_id"), c.siteId > 0 ? c.siteId : -1);
    // "between" includes both ends, so the period runs from midnight of the first day.
    param(QStringLiteral("FROMDATE"), QDateTime(c.from, QTime(0, 0)));
    // The end of the to day.
    param(QStringLiteral("TODATE"), QDateTime(c.to, QTime(23, 59, 59)));
    return q;
}

QString TurnoverFilterSummary(const TTurnoverSummaryInput &in)
{
    QString out;
    // Blank values are skipped together with their label, but a printed value keeps its own
    // spaces.
    const auto part = [&out](const TTurnoverSummaryPart &p) {
        if (!p.value.trimmed().isEmpty())
            out += tvLabel(p.label) + QStringLiteral(": ") + p.value + QStringLiteral("; ");
    };
    part(in.number);
    part(in.name);
    part(in.group);
    // The type label and name are printed once, ahead of the codes: codes 84 and 87 give "Label:
    // Name 84; 87; ".
    if (!in.codes.isEmpty()) {
        out += tvLabel(in.codeTypeLabel) + QStringLiteral(":  ") + in.codeTypeName + u' ';
        for (const QString &code : in.codes)
            out += code + QStringLiteral("; ");
    }
    for (const QString &box : in.checkedBoxes)
        out += tvLabel(box) + QStringLiteral("; ");
    part(in.from);
    part(in.to);
    return out;
}

} // namespace qiro::parts
