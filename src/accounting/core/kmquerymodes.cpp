#include "accounting/core/kmquerymodes.h"

#include <cmath>
#include <cstdlib>

#include <iterator>

namespace kmquery {

namespace {

const TQueryMode kModes[] = {
    {0, "", false, ""},
    {1, "RKSZ", false, ""},
    {2, "RKBE", false, ""},
    {3, "RKPT", false, ""},
    {4, "RKBA", false, ""},
    {5, "RKVE", false, ""},
    {7, "RKSV", false, ""},
    {8, "RKNV", false, ""},
    {101, "RTSZ", true, "'INVOICE'"},
    {102, "RTBE", true, "'INTVOUCHER'"},
    {103, "RTPT", true, "'CASHIER'"},
    {104, "RTBA", true, "'BANK'"},
    {105, "RTVE", true, "'COMPENSATE','GK_ELABE','MISC_DOCUMENT','STOCKCHANGE','STOCKVOUCHER'"},
    {107, "RTSV", false, ""},
};

} // namespace

const TQueryMode &QueryMode(int mode)
{
    for (const TQueryMode &m : kModes)
        if (m.mode == mode)
            return m;
    return kModes[0];
}

int ModeOfMainType(int mainType)
{
    static const int map[][2] = {{4, 1},    {5, 3},    {6, 4},    {7, 2},    {9, 5},   {10, 8},
                                 {14, 101}, {15, 103}, {16, 104}, {17, 102}, {18, 105}};
    for (const auto &m : map)
        if (m[0] == mainType)
            return m[1];
    return 0;
}

int ModeOfMenuEntry(int entry)
{
    // The menu's entries in their numbering: the user queries, the opening items, the
    // posted kinds, then the tray kinds.
    static const int modes[] = {0, 8, 1, 2, 3, 4, 5, 7, 101, 102, 103, 104, 105, 107};
    if (entry < 1 || entry > int(std::size(modes)))
        return -1;
    return modes[entry - 1];
}

bool KindFlag(const QString &flags, int position)
{
    return position >= 1 && position <= flags.size() && flags.at(position - 1).toUpper() == u'Y';
}

QChar KindLetter(const QString &flags)
{
    return flags.isEmpty() ? QChar(u' ') : flags.at(0).toUpper();
}

QString BlankKindFlags()
{
    return QString(20, u' ');
}

TKindRights KindRights(int kindType)
{
    if (kindType == 2 || (kindType >= 4 && kindType <= 9) || (kindType >= 14 && kindType <= 18))
        return {QStringLiteral("konyvfunc_szla_kontirozhat"), QStringLiteral("konyvfunc_szla_megtekinthet")};
    if (kindType == 10)
        return {QStringLiteral("konyvfunc_nyito_tetelek_edit"), QStringLiteral("konyvfunc_nyito_tetelek_lek")};
    return {};
}

namespace {

bool builtInElsewhere(const TSavedQuery &query, const QString &site)
{
    return !query.systemKey.trimmed().isEmpty() && site.trimmed() != QLatin1String(kCentralSite);
}

} // namespace

TSaveVerdict SaveVerdict(const QString &title, const TSavedQuery *found, const QString &site)
{
    if (title.trimmed().isEmpty())
        return TSaveVerdict::EmptyTitle;
    if (!found)
        return TSaveVerdict::New;
    if (!found->modifiable)
        return TSaveVerdict::NotModifiable;
    if (builtInElsewhere(*found, site))
        return TSaveVerdict::BuiltIn;
    return TSaveVerdict::Overwrite;
}

bool DeleteRefused(const TSavedQuery &query, const QString &site)
{
    return !query.modifiable || builtInElsewhere(query, site);
}

TSummaryCommands SummaryCommands(QChar summaryType, bool dateColumn)
{
    TSummaryCommands c;
    c.showPlain = !dateColumn;
    c.showDates = dateColumn;
    switch (summaryType.toUpper().unicode()) {
    case u'D':
        c.remove = c.yearly = c.monthly = true;
        break;
    case u'F':
        c.remove = true;
        break;
    case u'M':
        c.remove = c.yearly = c.daily = true;
        break;
    case u'Y':
        c.remove = c.monthly = c.daily = true;
        break;
    default:
        c.plain = c.yearly = c.monthly = c.daily = true;
    }
    return c;
}

bool IsTechnicalColumn(const QString &fieldName)
{
    static const char *names[] = {"GRSORX", "KAKUK_ID_OSZLOP", "REPLACE_ID", "TETEL_ID", "DATEGR"};
    const QString upper = fieldName.trimmed().toUpper();
    for (const char *n : names)
        if (upper == QLatin1String(n))
            return true;
    return false;
}

namespace {

const QString kUncorrected =
    QStringLiteral(" fkv_forgalom.ki_javit is null and fkv_forgalom.kit_javit is null and ");

// Scans text for WHERE keywords (any case) from its first to its last-but-one character:
// a "W2HER" loses its '2'; after a WHERE the condition goes in (when one is given) and the
// scan goes on behind it, or stops when firstOnly. True when the text had a WHERE.
bool insertAfterWhere(QString &text, const QString &condition, bool firstOnly)
{
    bool had = false;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i).toUpper() != u'W')
            continue;
        const QString word = text.mid(i, 5).toUpper();
        if (word == QLatin1String("W2HER")) {
            text.remove(i + 1, 1);
            i += 4;
            continue;
        }
        if (word != QLatin1String("WHERE"))
            continue;
        had = true;
        text.insert(i + 5, condition);
        i += 4 + condition.size();
        if (firstOnly)
            break;
    }
    return had;
}

void appendWhere(TResultTexts &t, const QString &clause)
{
    if (!t.where.isEmpty())
        t.where += clause;
    else if (!t.from.isEmpty())
        t.from += clause;
    else
        t.select += clause;
}

} // namespace

void InsertPostedFilter(TResultTexts &texts, QChar kindLetter)
{
    const bool filtered = kindLetter.toUpper() != u'T';
    const QString condition =
        filtered ? kUncorrected + QStringLiteral("fkv_forgalom.kont_status ='K' and ") : QString();
    bool had = false;
    for (QString *text : {&texts.select, &texts.from, &texts.where})
        had = insertAfterWhere(*text, condition, false) || had;
    if (!had && filtered)
        appendWhere(texts, QStringLiteral(" where fkv_forgalom.ki_javit is null and fkv_forgalom.kit_javit is null "
                                          "and fkv_forgalom.kont_status ='K'"));
}

void InsertOpeningFilter(TResultTexts &texts)
{
    const QString opening = kUncorrected + QStringLiteral("fkv_forgalom.bizonylattipus ='N' and ");
    if (insertAfterWhere(texts.select, opening + QStringLiteral("kont_status <>'V' and  "), true))
        return;
    // The where text takes the same condition as the from text: a leading "and" right
    // behind its WHERE would not be a statement at all.
    if (insertAfterWhere(texts.from, opening, true) || insertAfterWhere(texts.where, opening, true))
        return;
    appendWhere(texts, QStringLiteral(" where fkv_forgalom.ki_javit is null and fkv_forgalom.kit_javit is null and "
                                      "fkv_forgalom.bizonylattipus ='N' "));
}

bool ValueLevelSql(const TDimenzioLeiroRec &dim, QString &sql)
{
    QString pattern;
    return ValueLevelSql(dim, QString(), sql, pattern);
}

bool ValueLevelSql(const TDimenzioLeiroRec &dim, const QString &openedCode, QString &sql, QString &pattern)
{
    TValueLevel level;
    const bool ok = ValueLevelSql(dim, openedCode, level);
    sql = level.sql;
    pattern = level.pattern;
    return ok;
}

namespace {

bool sameName(const QString &name, const char *other)
{
    return name.compare(QLatin1String(other), Qt::CaseInsensitive) == 0;
}

// A display column of the descriptor's own table as the level shows it: "PARAMS_NAME" is
// the row's name in the user's language, the in/out kinds show their own texts, any other
// column itself. The names are plain ones, checked by the caller.
QString shownColumn(const TDimenzioLeiroRec &dim, const QString &column, const QString &alias)
{
    if (sameName(column, "PARAMS_NAME"))
        return QStringLiteral("paramsname('%1', :plang_id, %2.%3)").arg(dim.TN, alias, dim.IO);
    if (sameName(dim.TN, "K_BEKI_TIPUS"))
        return QStringLiteral("get_in_out_typ(%1.%2, '%3')").arg(alias, dim.IO, column);
    return alias + u'.' + column;
}

// The name column o2 of a level: blank without a name column or of a type it cannot show.
QString nameColumn(const TDimenzioLeiroRec &dim)
{
    if (dim.ON2.isEmpty())
        return QStringLiteral("' '");
    const QString column = shownColumn(dim, dim.ON2, QStringLiteral("f"));
    if (dim.OT2 == u'C')
        return QStringLiteral("rtrim(%1)").arg(column);
    if (dim.OT2 == u'N' || dim.OT2 == u'D')
        return QStringLiteral("to_char(%1)").arg(column);
    return QStringLiteral("' '");
}

// A chart-of-accounts level: the codes of the descriptor's own table that start with the
// opened code and are longer than it by at most one segment of SN1 characters.
bool chartLevelSql(const TDimenzioLeiroRec &dim, const QString &code, TValueLevel &out)
{
    if (!KMIsPlainSqlName(dim.TN) || !KMIsPlainSqlName(dim.IO) || !KMIsPlainSqlName(dim.ON1) ||
        (!dim.ON2.isEmpty() && !KMIsPlainSqlName(dim.ON2)))
        return false;
    const int segment = dim.SN1;
    const int level = code.isEmpty() ? 1 : int(std::nearbyint(double(code.size()) / segment + 1));
    const int width = level * segment;
    const auto codeOf = [&dim](const QString &alias) {
        const QString column = shownColumn(dim, dim.ON1, alias);
        return dim.OT1 == u'N' ? QStringLiteral("rtrim(to_char(%1))").arg(column) : QStringLiteral("rtrim(%1)").arg(column);
    };
    // The chart holds every year's accounts and keeps deleted ones: only the working
    // year's live accounts are listed (a missing mark counts as live).
    const bool chart = sameName(dim.TN, "FOKONYVI_KARTON");
    const auto live = [chart](const QString &alias) {
        return chart ? QStringLiteral("%1.fkv_ervenyessegiev = :pyear and nvl(%1.fkv_torolt, 'N') = 'N' and ").arg(alias)
                     : QString();
    };
    const QString id = dim.IT == u'N' ? QStringLiteral("to_char(f.%1)").arg(dim.IO) : QStringLiteral("rtrim(f.%1)").arg(dim.IO);
    out.pattern = code + u'%';
    const QString where = QStringLiteral(" from %1 f where %2%3 like :ppattern and length(%3) > %4 and length(%3) <= %5")
                              .arg(dim.TN, live(QStringLiteral("f")), codeOf(QStringLiteral("f")))
                              .arg(qMax(width - segment, int(code.size())))
                              .arg(width);
    out.sql = QStringLiteral("select %1 as id, %2 as o1, %3 as o2, (select count(*) from %4 c where %5substr(%6, 1, %7) = "
                             "%2 and length(%6) > %7) as s1")
                  .arg(id, codeOf(QStringLiteral("f")), nameColumn(dim), dim.TN, live(QStringLiteral("c")),
                       codeOf(QStringLiteral("c")))
                  .arg(width) +
              where + QStringLiteral(" order by o1");
    out.countSql = QStringLiteral("select count(*) as cnt") + where;
    return true;
}

// A flat level of the descriptor's own rows, each shown by its code and name. A company
// group lists the partners of the group by name; "GROUP BY ON1" lists each code once,
// and then the identifier and the name are those of the code's first row.
bool ownRowsLevelSql(const TDimenzioLeiroRec &dim, TValueLevel &out)
{
    if (!KMIsPlainSqlName(dim.TN) || !KMIsPlainSqlName(dim.IO) || !KMIsPlainSqlName(dim.ON1) ||
        (!dim.ON2.isEmpty() && !KMIsPlainSqlName(dim.ON2)))
        return false;
    const bool grouped = sameName(dim.ON5, "GROUP BY ON1");
    const bool companyGroup = sameName(dim.ON1, "CUS_GUID");
    const QString codeColumn = shownColumn(dim, dim.ON1, QStringLiteral("f"));
    const auto aggregate = [grouped](const QString &expression) {
        return grouped ? QStringLiteral("min(%1)").arg(expression) : expression;
    };
    QString code;
    if (companyGroup)
        code = QStringLiteral("knyvcim_nev");
    else if (dim.OT1 == u'N')
        code = QStringLiteral("rtrim(to_char(%1))").arg(codeColumn);
    else if (dim.OT1 == u'D')
        code = QStringLiteral("to_char(%1)").arg(codeColumn);
    else
        code = codeColumn;
    const QString id = dim.IT == u'N' ? QStringLiteral("to_char(f.%1)").arg(dim.IO) : QStringLiteral("rtrim(f.%1)").arg(dim.IO);
    QString from = QStringLiteral(" from %1 f").arg(dim.TN);
    if (companyGroup)
        from += QStringLiteral(", company_group where company_group.cus_guid = f.cus_guid");
    else if (grouped)
        // A row without a code is no value to choose.
        from += QStringLiteral(" where %1 is not null").arg(codeColumn);
    const QString group = grouped ? QStringLiteral(" group by %1").arg(code) : QString();
    out.sql = QStringLiteral("select %1 as id, %2 as o1, %3 as o2, 0 as s1").arg(aggregate(id), code, aggregate(nameColumn(dim))) +
              from + group + QStringLiteral(" order by o1");
    // The count of the distinct codes, or of the rows; a company group counts its members.
    out.countSql = grouped ? QStringLiteral("select count(o1) as cnt from (select %1 as o1").arg(code) + from + group +
                                 QStringLiteral(") f")
                           : QStringLiteral("select count(*) as cnt") + from;
    return true;
}

// A descriptor whose rows show a name, a translated code or a company group, or whose
// codes are listed once each, lists its own table; the others list the values their
// filter column holds.
bool listsOwnRows(const TDimenzioLeiroRec &dim)
{
    return !dim.ON2.isEmpty() || sameName(dim.ON1, "PARAMS_NAME") || sameName(dim.ON1, "CUS_GUID") ||
           sameName(dim.TN, "K_BEKI_TIPUS") || sameName(dim.ON5, "GROUP BY ON1");
}

} // namespace

bool ValueLevelSql(const TDimenzioLeiroRec &dim, const QString &openedCode, TValueLevel &out)
{
    out = TValueLevel();
    const QString code = openedCode.trimmed();
    if (dim.SN1 > 0)
        return chartLevelSql(dim, code, out);
    if (dim.SN1 == 0 && listsOwnRows(dim))
        return ownRowsLevelSql(dim, out);
    if (!KMIsPlainSqlName(dim.WT) || !KMIsPlainSqlName(dim.WO))
        return false;
    if (dim.SN1 < 0 && dim.IT != u'N') {
        const int segment = -dim.SN1;
        // The level below the opened code; halves go to the even level.
        const int level = code.isEmpty() ? 1 : int(std::nearbyint(double(code.size()) / segment + 1));
        const QString column = QStringLiteral("rtrim(%1)").arg(dim.WO);
        if (std::abs(dim.SN5) >= level) {
            const int width = level * segment;
            out.pattern = code.leftJustified(width, u'_') + u'%';
            const QString where = QStringLiteral(" from %1 where %2 is not null and upper(%3) like upper(:ppattern) and "
                                                 "length(%3) > %4")
                                      .arg(dim.WT, dim.WO, column)
                                      .arg(width - segment);
            const QString prefix = QStringLiteral("upper(substr(%1, 1, %2))").arg(column).arg(width);
            out.sql = QStringLiteral("select min(%1) as id, %2 as o1, ' ' as o2, %3 as s1").arg(column, prefix).arg(segment) +
                      where + QStringLiteral(" group by %1 order by o1").arg(prefix);
            out.countSql = QStringLiteral("select count(distinct %1) as cnt").arg(prefix) + where;
        } else {
            // The last level lists whole codes below the opened one: at least one segment
            // longer, so the opened code is not listed under itself.
            out.pattern = code.leftJustified(level * segment, u'_') + u'%';
            const QString where =
                QStringLiteral(" from %1 where %2 is not null and upper(%3) like upper(:ppattern)").arg(dim.WT, dim.WO, column);
            out.sql = QStringLiteral("select distinct %1 as id, %1 as o1, ' ' as o2, 0 as s1").arg(column) + where +
                      QStringLiteral(" order by o1");
            out.countSql = QStringLiteral("select count(distinct %1) as cnt").arg(column) + where;
        }
        return true;
    }
    const QString column = dim.IT == u'N' ? QStringLiteral("to_char(%1)").arg(dim.WO) : QStringLiteral("rtrim(%1)").arg(dim.WO);
    const QString where = QStringLiteral(" from %1 where %2 is not null").arg(dim.WT, dim.WO);
    out.sql = QStringLiteral("select distinct %1 as id, %1 as o1, ' ' as o2, 0 as s1").arg(column) + where +
              QStringLiteral(" order by ") + (dim.IT == u'N' ? dim.WO : QStringLiteral("o1"));
    out.countSql = QStringLiteral("select count(distinct %1) as cnt").arg(column) + where;
    return true;
}

} // namespace kmquery
