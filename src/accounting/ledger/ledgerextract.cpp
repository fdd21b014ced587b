/*
 * Builds the general ledger extract: SQL templates hold marker lines, each followed by slots, and
 * the compose functions fill those slots from a TExtractOptions. Blocks that an option does not
 * want are switched off by writing comment signs into the slots around them. In the window,
 * Options() reads the controls, and List() corrects the dates, composes, binds and opens the
 * account list and, for the item list, the items. FillItemBalances() then writes running balances,
 * and FilterItems() shows the items of the focused account. The tree and the list follow each
 * other, with m_syncing stopping the echo.
 */
#include "accounting/ledger/ledgerextract.h"

#include "accounting/common/accountingservices.h"
#include "accounting/core/kmcalc.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/ledger/journallists.h"
#include "accounting/ledger/ledgerparts.h"
#include "accounting/posting/periodchecks.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "office/ovapi.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

using namespace qiro::masterdata;

namespace {

QString exText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The upper limit when none is given. Account numbers are compared as text, and a number of up to
// twelve digits sorts at or below twelve nines.
const QString kTop = QStringLiteral("999999999999");

// The account range of every branch: the upper number also takes in its sub-accounts.
const char *const kRange = "and (fk.fkv_szamlaszam >= :pszamtol and fk.fkv_szamlaszam <= :pszamig  or "
                           "fk.fkv_szamlaszam like :pszamig ||'%')";

// The items of an account and of its sub-accounts: the item's account number begins with
// the account's. Written as a range on the item's number (from the account's number up to
// it followed by the highest character an account number holds), which the ledger's index
// by account serves where a pattern would read the whole ledger.
QString exUnderAccount(const char *item, const char *account)
{
    // For account 38 the range runs from "38" up to but not including "38~", so 38, 381 and 3811
    // fall in, while 39 is out because its second character is already higher.
    return QStringLiteral("%1.dim1_kont_fkv_szam >= %2.fkv_szamlaszam and %1.dim1_kont_fkv_szam < %2.fkv_szamlaszam "
                          "|| '~'")
        .arg(QLatin1String(item), QLatin1String(account));
}

// The filter markers of a branch, each with its slot as the template holds it.
QStringList exFilters(bool nyito, bool zaro)
{
    // Each marker is followed by exactly one slot, which exSet() overwrites by its distance from
    // the marker. A marker without a slot would make exSet() overwrite a real line of the
    // statement. ComposeExtract() leaves the "-- torolt" slot alone, so its sums keep leaving out
    // reversed items.
    QStringList l{QStringLiteral("-- status"), QStringLiteral("and  ff.kont_status in( :pkontstatus)")};
    // Branches that read only opening items get no "-- nyito" slot; otherwise the openings option
    // could contradict their own condition on the kind.
    if (nyito)
        l << QStringLiteral("-- nyito") << QStringLiteral("and bizonylattipus <> 'N'");
    l << QStringLiteral("-- torolt") << QStringLiteral("and ff.ki_javit is null and ff.kit_javit is null")
      << QStringLiteral("-- telep") << QStringLiteral("and ff.dim4_kont_telephely =") << QStringLiteral("-- marka")
      << QString() << QStringLiteral("-- koltsgh") << QString() << QStringLiteral("-- bizsz") << QString();
    if (zaro)
        l << QStringLiteral("-- zaro") << QString();
    l << QStringLiteral("-- iktatszam") << QString();
    return l;
}

// An account branch's groups: per account, or per item where the extended chart names each
// item's breakdown (its name and number are the item's).
QString exAccountGroups(bool perItem)
{
    // Has to agree with what exDim()'s slot selects: the breakdown functions take ff.kont_id, so
    // the item id must then be among the grouped columns.
    return perItem ? QStringLiteral("group by ff.fkv_id, ff.kont_id, fk.fkv_megnevezes,  fk.fkv_szamlaszam")
                   : QStringLiteral("group by ff.fkv_id, fk.fkv_megnevezes,  fk.fkv_szamlaszam");
}

// The slot ends without a comma, so the amounts that follow it in an account branch begin with
// one.
QStringList exDim()
{
    return {QStringLiteral("-- dim"), QStringLiteral(" fk.fkv_megnevezes,  fk.fkv_szamlaszam  ")};
}

// One account's branch over ff and fk: the amounts' select, the date condition; with the
// "-- gyj" slot where collectors may be left out.
QStringList exAccountBranch(const QString &amounts, const QString &dates, bool gyj, bool nyito)
{
    // The pieces must come in this order, since they are joined into one statement line by line.
    // The caller chooses the amounts and the date condition, and the same skeleton serves the
    // openings, the turnover and the accounts that only have earlier items.
    QStringList l{QStringLiteral("select ff.fkv_id,")};
    l << exDim();
    l << amounts << QStringLiteral("from fkv_forgalom ff, fokonyvi_karton fk")
      << QStringLiteral("where fk.fkv_id = ff.fkv_id and nvl(fk.technikai_tul, ' ') <> 'I'");
    if (gyj)
        l << QStringLiteral("-- gyj") << QStringLiteral("and fk.fkv_gyujtoszam <> 'Y'");
    // The chart of accounts is kept per year, and this picks the accounts of the from date's year.
    // The collector branches use the to date's year; List() keeps both dates within one year, so
    // the two agree.
    l << QStringLiteral("and fk.fkv_ervenyessegiev =  to_number(to_char(:pdate_tol,'yyyy'))") << dates
      << QString::fromLatin1(kRange);
    l << exFilters(nyito, true);
    l << QStringLiteral("-- csoport") << exAccountGroups(false);
    return l;
}

// A collector's branch: the items of the accounts its number starts. The period's items
// are summed per account number once, and each collector adds up the sums of the numbers
// it starts: the items are read once, however many collectors take them in.
QStringList exCollectorBranch(const QString &amounts, const QString &dates, bool nyito, const QString &kindLine)
{
    // The constant 0 as fkv_id marks a collector row. The window depends on it: colours, bold type
    // and the footer sum tell collectors from accounts by this value.
    QStringList l{QStringLiteral("select 0 fkv_id, fk.fkv_megnevezes, fk.fkv_szamlaszam,")};
    // The inner select is named ff as well, so the outer sums and the condition from
    // exUnderAccount() read the summed rows and not the ledger. With 381 at 100 and 384 at 50,
    // collector 38 gets 150, and so does collector 3 if it is listed.
    l << amounts
      << QStringLiteral("from (select ff.dim1_kont_fkv_szam, sum(ff.t_osszeg) t_osszeg, sum(ff.k_osszeg) k_osszeg "
                        "from fkv_forgalom ff")
      << QStringLiteral("where 1 = 1") << dates;
    // Narrows the branch to one kind of item, used for the openings; an empty line is left out.
    if (!kindLine.isEmpty())
        l << kindLine;
    l << exFilters(nyito, true);
    l << QStringLiteral("group by ff.dim1_kont_fkv_szam) ff, fokonyvi_karton fk")
      << QStringLiteral("where ") + exUnderAccount("ff", "fk")
      << QStringLiteral("and (fk.fkv_gyujtoszam = 'Y'  or ((select count(t.fkv_id) from fkv_kartondim t where "
                        "t.fkv_id = fk.fkv_id) > 0 and :pgy = 'y'))")
      << QStringLiteral("and fk.fkv_ervenyessegiev =  to_number(to_char(:pdate_ig,'yyyy'))")
      << QString::fromLatin1(kRange);
    l << QStringLiteral("group by fk.fkv_megnevezes, fk.fkv_szamlaszam");
    return l;
}

// The summary by leading characters.
QStringList exSummaryBranch(const QString &amounts, bool nyito, const QString &kindLine)
{
    // Cuts the account number to its first :possz characters: with 1, the accounts 381 and 384 are
    // added up under "3". Accounts whose number has just that length are left out of the sum.
    // These rows have fkv_id 0 too and so count as summaries in the window.
    QStringList l{QStringLiteral("select 0 fkv_id, :possznev fkv_megnevezes, SUBSTR(fk.fkv_szamlaszam,1,:possz) "
                                 "fkv_szamlaszam,")};
    l << amounts << QStringLiteral("from fkv_forgalom ff, fokonyvi_karton fk")
      << QStringLiteral("where fk.fkv_id = ff.fkv_id and nvl(fk.technikai_tul, ' ') <> 'I'")
      << QStringLiteral("and fk.fkv_ervenyessegiev =  to_number(to_char(:pdate_ig,'yyyy'))")
      << QStringLiteral("and ff.dim2_kont_datum between :pdate_tol and :pdate_ig")
      << QStringLiteral("and  length(fk.fkv_szamlaszam) <> :possz") << QString::fromLatin1(kRange);
    if (!kindLine.isEmpty())
        l << kindLine;
    l << exFilters(nyito, false);
    l << QStringLiteral("group by SUBSTR(fk.fkv_szamlaszam,1,:possz)");
    return l;
}

// Puts a signed balance into one of two columns: a sum of -250 gives 0 in the positive column and
// 250 in the negative one. The sum is repeated as text inside the case, and the result ends with a
// comma, so another column must follow it.
QString exSplit(const QString &sum, bool positive, const char *alias)
{
    return QStringLiteral("case when %1 %2 0 then %3 else 0 end %4,")
        .arg(sum, positive ? QStringLiteral(">") : QStringLiteral("<"),
             positive ? sum : QStringLiteral("-(%1)").arg(sum), QLatin1String(alias));
}

// Debit less credit of the turnover and of the openings together, written over the columns of the
// union. Branches that do not supply one of the two pairs have to select 0 for it.
const QString kBalance = QStringLiteral("sum(tosszeg)-sum(kosszeg)+sum(ntosszeg)-sum(nkosszeg)");
const QString kOpening = QStringLiteral("sum(ntosszeg)-sum(nkosszeg)");

// The first two arguments are parameter names, not values; ExtractParameters() must bind them. The
// filter values go into the call because the function's figures are not reached by the conditions
// in the slots.
QString exTk(const char *from, const char *to, const char *side, const char *kind)
{
    return QStringLiteral("fkv_forg_tk(fkv_id, fkv_szamlaszam, :%1, :%2, :ptelep, :pvirtopen, :pmarka, '%3', '%4', "
                          ":pkts_tol, :pkts_ig, :pbizsz_tol, :pbizsz_ig)")
        .arg(QLatin1String(from), QLatin1String(to), QLatin1String(side), QLatin1String(kind));
}

// The offset matters where several slots follow one marker: "-- osszhavi" has six and "--
// o_egyenleg" two. This works as long as each slot stays a single entry of the list.
void exSet(QStringList &lines, const char *marker, const QString &text, int offset = 1)
{
    KMReplaceLineAfterMatch(lines, QLatin1String(marker), text, offset);
}

// With virtual openings the items of status V are read beside those of status K.
QString exStatus(bool virtualOpenings)
{
    return virtualOpenings ? QStringLiteral(" and  ff.kont_status in('K','V')  ")
                           : QStringLiteral(" and  ff.kont_status in('K')  ");
}

// Three outcomes: no condition, so openings are summed with the turnover; only the openings; or
// everything but them. The account list passes true for columnsCount, because openings shown in
// columns of their own would otherwise be counted in the turnover as well. The item list passes
// false and keeps them as rows.
QString exNyito(const TExtractOptions &o, bool columnsCount)
{
    if (o.openings && !(columnsCount && o.openingColumns))
        return QStringLiteral("  ");
    if (o.onlyOpenings)
        return QStringLiteral(" and bizonylattipus = 'N' ");
    return QStringLiteral(" and bizonylattipus <> 'N'  ");
}

QString exZaro(bool closing)
{
    // nvl() gives items without a type a value to compare; without it the comparison with null
    // would drop them along with the closing items.
    return closing ? QStringLiteral("   ") : QStringLiteral(" and nvl(ff.KONT_TIPUS, '-') <> 'C'  ");
}

// The balance before the period under the user's filters, used when a site or brand is chosen. The
// alias is "ff." in the item statement and empty in the extract, whose outer select has fkv_id
// without a prefix.
QString exTelepFunction(const char *alias)
{
    return QStringLiteral("fkv_forg_telep(%1fkv_id, :pdattol, :pdatig, :ptelep, :pvirtopen, :pmarka, :pkts_tol, "
                          ":pkts_ig, :pbizsz_tol, :pbizsz_ig, :piktat_tol, :piktat_ig) tet_nyito,")
        .arg(QLatin1String(alias));
}

// The site, brand, cost-centre, document and registration-number conditions.
void exSetFilters(QStringList &lines, const TExtractOptions &o)
{
    // Used by all three compose functions, so each condition is written against the alias ff. An
    // option that is not set writes blanks, which also removes a condition left in the template by
    // an earlier listing.
    exSet(lines, "-- telep",
          o.site.isEmpty() ? QStringLiteral("   ") : QStringLiteral(" and ff.dim31_ktg_telephely = :ptelep "));
    exSet(lines, "-- marka",
          o.brand == 0 ? QStringLiteral("   ") : QStringLiteral(" and ff.DIM30_MAIN_GK_MARKA = :pmarka "));
    // Either limit may be missing. With only a from value of "100" for the document number, the
    // slot becomes "and ff.kont_bizszam >= :pbizsz_tol"; with both empty it becomes an empty line.
    // The parameter names must match those in exFilterParameters().
    const auto range = [](const QString &from, const QString &to, const char *column, const char *pfrom,
                          const char *pto) {
        QString s;
        if (!from.isEmpty())
            s += QStringLiteral(" and ff.%1 >= :%2").arg(QLatin1String(column), QLatin1String(pfrom));
        if (!to.isEmpty())
            s += QStringLiteral(" and ff.%1 <= :%2").arg(QLatin1String(column), QLatin1String(pto));
        return s;
    };
    exSet(lines, "-- koltsgh", range(o.costFrom, o.costTo, "dim3_k_ktg_id", "pkts_tol", "pkts_ig"));
    exSet(lines, "-- bizsz", range(o.documentFrom, o.documentTo, "kont_bizszam", "pbizsz_tol", "pbizsz_ig"));
    exSet(lines, "-- iktatszam",
          range(o.registrationFrom, o.registrationTo, "t_szlafej_iktatszam", "piktat_tol", "piktat_ig"));
}

QDateTime exDayStart(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

// The statements of this list use "between", which includes its upper end, so the last day has to
// reach its last second.
QDateTime exDayEnd(const QDate &d)
{
    return QDateTime(d, QTime(23, 59, 59));
}

// The user's filter values, bound whenever a function or a condition may read them.
void exFilterParameters(QList<QPair<QString, QVariant>> &p, const TExtractOptions &o)
{
    // The whole set is added whether or not the statement names it; exBind() later leaves out what
    // the text does not ask for.
    p << qMakePair(QStringLiteral("ptelep"), QVariant(o.site)) << qMakePair(QStringLiteral("pmarka"), QVariant(o.brand))
      << qMakePair(QStringLiteral("pkts_tol"), QVariant(o.costFrom))
      << qMakePair(QStringLiteral("pkts_ig"), QVariant(o.costTo))
      << qMakePair(QStringLiteral("pbizsz_tol"), QVariant(o.documentFrom))
      << qMakePair(QStringLiteral("pbizsz_ig"), QVariant(o.documentTo))
      << qMakePair(QStringLiteral("piktat_tol"), QVariant(o.registrationFrom))
      << qMakePair(QStringLiteral("piktat_ig"), QVariant(o.registrationTo));
}

// The balance before the period of the item list (and of the master's item kind).
void exBeforeParameters(QList<QPair<QString, QVariant>> &p, const TExtractOptions &o)
{
    // The stretch from 1 January up to the day before the period. A period from 1 March 2024 binds
    // 1 January 00:00 and 29 February 23:59:59.
    p << qMakePair(QStringLiteral("pdattol"), QVariant(exDayStart(QDate(o.from.year(), 1, 1))))
      << qMakePair(QStringLiteral("pdatig"), QVariant(exDayEnd(o.from.addDays(-1))))
      << qMakePair(QStringLiteral("pvirtopen"), QVariant(o.virtualOpenings ? QStringLiteral("Y") : QStringLiteral("N")));
}

// On 1 January there is nothing earlier in the year to carry forward, so the statements then use 0
// in place of the balance function.
bool exStartsYear(const QDate &d)
{
    return d.month() == 1 && d.day() == 1;
}

// The ledger a composed statement reads: its day totals, or its lines where a condition asks
// what only a line carries (its site, brand, cost centre, document or registration number,
// its own breakdown in the extended chart).
void exLedgerSource(QStringList &lines, const TExtractOptions &o)
{
    // Also matches the day totals table, because the template is kept between listings: after a
    // listing from the totals, one with a site filter must be able to change the same lines back
    // to the item table.
    static const QRegularExpression ledger(QStringLiteral("\\bfkv_forgalom(_napi)? ff\\b"));
    const QString from = ExtractReadsDayTotals(o) ? QStringLiteral("fkv_forgalom_napi ff") : QStringLiteral("fkv_forgalom ff");
    for (QString &line : lines)
        line.replace(ledger, from);
}

} // namespace

// Ten branches joined by "union all" inside an outer select that adds them up per account. Between
// them stand the slots which ComposeExtract() fills with comment signs to take branches out. Each
// "union all" stands inside the stretch of the branch it would connect, so that it disappears
// together with it.
QStringList ExtractTemplate()
{
    const QString period = QStringLiteral("and ff.dim2_kont_datum between :pdate_tol and :pdate_ig");
    // These two begin with a comma because they follow the name and number slot; the collector
    // variants below follow a comma already. Each variant puts 0 into the pair it does not
    // compute, which keeps the columns of the union alike.
    const QString turnover = QStringLiteral(", sum(ff.t_osszeg) tosszeg, sum(ff.k_osszeg) kosszeg, 0 ntosszeg, 0 nkosszeg");
    const QString opening = QStringLiteral(", 0 tosszeg, 0 kosszeg, sum(ff.t_osszeg) ntosszeg, sum(ff.k_osszeg) nkosszeg");
    const QString collectorTurnover =
        QStringLiteral("sum(ff.t_osszeg) tosszeg, sum(ff.k_osszeg) kosszeg, 0 ntosszeg, 0 nkosszeg");
    const QString collectorOpening =
        QStringLiteral("0 tosszeg, 0 kosszeg, sum(ff.t_osszeg) ntosszeg, sum(ff.k_osszeg) nkosszeg");
    const auto marker = [](const char *name) {
        return QStringList{QStringLiteral("-- ") + QLatin1String(name), QString()};
    };
    const QString unionAll = QStringLiteral("union all");
    QStringList l;
    // The outer sums merge the rows that the branches give for one account, such as its openings
    // and its turnover. sz_egy is the first character of the number, by which the monthly list is
    // grouped.
    l << QStringLiteral("select fkv_id, fkv_megnevezes, fkv_szamlaszam, sum(tosszeg) tosszeg, sum(kosszeg) kosszeg, "
                        "substr(fkv_szamlaszam,1,1) sz_egy,")
      << QStringLiteral("-- ossztelep") << QStringLiteral("0 tet_nyito,") << QStringLiteral("-- osszhavi")
      << QStringLiteral("0 etosszeg,") << QStringLiteral("0 ekosszeg,") << QStringLiteral("sum(ntosszeg) ntosszeg,")
      << QStringLiteral("sum(nkosszeg) nkosszeg,") << exSplit(kBalance, true, "Tegyenleg")
      << exSplit(kBalance, false, "Kegyenleg") << QStringLiteral("-- o_egyenleg")
      << exSplit(kOpening, true, "NTegyenleg") << exSplit(kOpening, false, "NKegyenleg")
      << kBalance + QStringLiteral(" egyenleg, fkv_foksz_dimnev_bont(fkv_id) dnev") << QStringLiteral("from (");
    l << marker("kezd") << marker("o_ures_k");
    // 1: the accounts with items before the period (the monthly list's rows).
    l << exAccountBranch(QStringLiteral(", 0 tosszeg, 0 kosszeg, 0 ntosszeg, 0 nkosszeg"),
                         QStringLiteral("and ff.dim2_kont_datum < :pdate_tol"), true, true);
    // The "-- o_ures_v" slot comes after the "union all", so when branch 1 is commented out its
    // connector goes with it and branch 2 becomes the first select.
    l << marker("gyujtkezd") << unionAll << marker("o_ures_v") << marker("csgyk1");
    // 2: the period's turnover per account.
    l << exAccountBranch(turnover, period, true, true);
    l << marker("gyujtkezd") << unionAll << marker("csgyv1");
    // 3: the period's turnover of the collectors.
    l << exCollectorBranch(collectorTurnover, period, true, QString());
    // "-- veg" closes what "-- kezd" opened, taking out branches 1 to 3 when openings stand in
    // columns. "-- nyitokezd" and "-- nyitoveg" do the opposite and take out branches 4 to 7.
    l << marker("gyujtv1") << marker("nyitokezd") << unionAll << marker("veg") << marker("csgykezd");
    // 4: the openings per account over the whole years of the two dates; 5: the turnover.
    l << exAccountBranch(opening,
                         QStringLiteral("and ff.dim2_kont_datum between :pdate_evelo and :pdate_evveg and "
                                        "bizonylattipus = 'N'"),
                         false, false);
    l << unionAll;
    l << exAccountBranch(turnover, period, false, true);
    l << marker("gyujtkezd") << unionAll;
    // 6: the collectors' openings; 7: their turnover.
    l << exCollectorBranch(collectorOpening, period, false, QStringLiteral("and bizonylattipus = 'N'"));
    l << unionAll << marker("csgyveg");
    l << exCollectorBranch(collectorTurnover, period, true, QString());
    // The id -1 in the following branch keeps accounts without items apart from the collector
    // rows, which have 0; the footer and the row colours treat them as accounts.
    l << marker("gyujtveg") << marker("nyitoveg") << marker("nullaskezd") << unionAll;
    // 8: the accounts without items in the period.
    l << QStringLiteral("select -1 fkv_id, fk.fkv_megnevezes, fk.fkv_szamlaszam, 0 tosszeg, 0 kosszeg, 0 ntosszeg, "
                        "0 nkosszeg")
      << QStringLiteral("from fokonyvi_karton fk")
      << QStringLiteral("where fk.fkv_ervenyessegiev =  to_number(to_char(:pdate_tol,'yyyy')) and "
                        "nvl(fk.technikai_tul, ' ') <> 'I' and nvl(fk.fkv_torolt, 'N') <> 'Y'")
      << QString::fromLatin1(kRange)
      << QStringLiteral("and not exists (select 1 from fkv_forgalom ff where ff.fkv_id = fk.fkv_id and "
                        "ff.dim2_kont_datum between :pdate_tol and :pdate_ig)");
    l << marker("nullasveg") << marker("osszkezd") << unionAll;
    // 9 and 10: the summaries by leading characters, of the turnover and of the openings.
    l << exSummaryBranch(collectorTurnover, true, QString());
    l << marker("nyitokezd") << unionAll;
    l << exSummaryBranch(collectorOpening, false, QStringLiteral("and bizonylattipus = 'N'"));
    // "-- nyitov2" ends the comment that "-- nyitokezd" opened before branch 10. It is separate
    // from "-- osszveg" because both summaries may have to go together.
    l << marker("nyitov2") << marker("osszveg");
    l << QStringLiteral(") f") << marker("where") << QStringLiteral("group by fkv_id, fkv_megnevezes, fkv_szamlaszam")
      << QStringLiteral("order by fkv_szamlaszam");
    return l;
}

// Works on the list in place, and the list still holds the slots of the previous listing. Each
// choice therefore writes its opposite as well, blanks or the other comment sign; a slot set in
// only one case would carry over into the next listing.
void ComposeExtract(QStringList &l, const TExtractOptions &o)
{
    // SQL block comments do not nest: a second opening sign inside a commented stretch has no
    // effect, and the first closing sign ends it. The choices below rely on this where stretches
    // overlap.
    const QString blank = QStringLiteral("   "), open = QStringLiteral(" /*  "), close = QStringLiteral(" */  ");
    const int k = o.kind;
    const bool columns = o.OpeningsInColumns();
    // 1, 2: the monthly list's function columns, or the template's sums back.
    if (k == ekMonthly) {
        // The first four columns come from functions that cover 1 January up to the day before the
        // period, for debit and credit each, once as earlier turnover and once as openings.
        exSet(l, "-- osszhavi", exTk("pev_kezd", "phalm_datig", "T", "E") + QStringLiteral(" etosszeg,"), 1);
        exSet(l, "-- osszhavi", exTk("pev_kezd", "phalm_datig", "K", "E") + QStringLiteral(" ekosszeg,"), 2);
        exSet(l, "-- osszhavi", exTk("pev_kezd", "phalm_datig", "T", "N") + QStringLiteral(" ntosszeg,"), 3);
        exSet(l, "-- osszhavi", exTk("pev_kezd", "phalm_datig", "K", "N") + QStringLiteral(" nkosszeg,"), 4);
        // In this list NTegyenleg and NKegyenleg reach to the end of the period instead and hold
        // the accumulated turnover; List() changes their captions to match.
        exSet(l, "-- o_egyenleg", exTk("pev_kezd", "pdate_ig", "T", "E") + QStringLiteral(" NTegyenleg,"), 1);
        exSet(l, "-- o_egyenleg", exTk("pev_kezd", "pdate_ig", "K", "E") + QStringLiteral(" NKegyenleg,"), 2);
        // The closing balance is the period's turnover plus the earlier movement. With 300 debit
        // and 100 credit in the period and 500 and 400 before it, the result is 300, which
        // exSplit() puts on the debit side.
        const QString sum = QStringLiteral("sum(tosszeg)-sum(kosszeg)+%1-%2")
                                .arg(exTk("pev_kezd", "phalm_datig", "T", ""), exTk("pev_kezd", "phalm_datig", "K", ""));
        exSet(l, "-- osszhavi", exSplit(sum, true, "Tegyenleg"), 5);
        exSet(l, "-- osszhavi", exSplit(sum, false, "Kegyenleg"), 6);
        // Empty slots leave branch 1 in, so accounts that have only earlier items get a row too.
        // The other kinds comment it out.
        exSet(l, "-- o_ures_k", QString());
        exSet(l, "-- o_ures_v", QString());
    } else {
        exSet(l, "-- o_ures_k", QStringLiteral("/*"));
        exSet(l, "-- o_ures_v", QStringLiteral("*/"));
        // The template's own texts written back, in the order of the six slots; needed after a
        // monthly listing has put its function calls there.
        const QStringList sums{QStringLiteral("0 etosszeg,"), QStringLiteral("0 ekosszeg,"),
                               QStringLiteral("sum(ntosszeg) ntosszeg,"), QStringLiteral("sum(nkosszeg) nkosszeg,"),
                               exSplit(kBalance, true, "Tegyenleg"), exSplit(kBalance, false, "Kegyenleg")};
        for (int i = 0; i < sums.size(); ++i)
            exSet(l, "-- osszhavi", sums.at(i), i + 1);
        exSet(l, "-- o_egyenleg", exSplit(kOpening, true, "NTegyenleg"), 1);
        exSet(l, "-- o_egyenleg", exSplit(kOpening, false, "NKegyenleg"), 2);
    }
    // 3: the item list's balance before the period.
    if (k != ekItems || exStartsYear(o.from))
        exSet(l, "-- ossztelep", QStringLiteral(" 0 tet_nyito,"));
    else if (!o.site.isEmpty() || o.brand != 0)
        exSet(l, "-- ossztelep", exTelepFunction(""));
    else
        exSet(l, "-- ossztelep", QStringLiteral("fkv_forg(fkv_id, :pdattol, :pdatig, :pvirtopen) tet_nyito,"));
    // 4: openings as turnover, only openings, or no openings.
    exSet(l, "-- nyito", exNyito(o, true));
    // 5: the summary by leading characters.
    if (o.summary > 0 && k != ekCollectors) {
        // The summaries take part. Without opening columns "-- nyitokezd" starts a comment before
        // the openings' summary, and "-- nyitov2" has to end it.
        exSet(l, "-- osszkezd", QStringLiteral("  "));
        exSet(l, "-- osszveg", QStringLiteral(" "));
        exSet(l, "-- nyitov2", columns ? blank : QStringLiteral(" */ "));
    } else {
        // Both summaries go. "-- nyitov2" must stay blank here, since a closing sign there would
        // end the comment before "-- osszveg" and leave an unmatched one behind.
        exSet(l, "-- osszkezd", QStringLiteral(" /* "));
        exSet(l, "-- osszveg", QStringLiteral(" */"));
        exSet(l, "-- nyitov2", blank);
    }
    // 6: collectors computed leave the collector accounts out of the per-account branches.
    exSet(l, "-- gyj", o.collectors ? QStringLiteral(" and fk.fkv_gyujtoszam <> 'Y'  ") : QStringLiteral("  "));
    // 7: which branches take part.
    if (columns) {
        // With opening columns, branches 1 to 3 are taken out and branches 4 to 7 supply openings
        // and turnover separately.
        exSet(l, "-- kezd", open);
        exSet(l, "-- veg", close);
        exSet(l, "-- nyitokezd", blank);
        exSet(l, "-- nyitoveg", blank);
        // The first step wrote a closing sign here for kinds other than the monthly one. It would
        // end the stretch opened at "-- kezd" too early and bring branches 2 and 3 back, so it has
        // to be removed after that step.
        exSet(l, "-- o_ures_v", QString());
        // Without collectors "-- gyujtkezd" opens a comment before branch 6, and this closes it
        // after branch 7. With collectors nothing was opened, and a closing sign would be a syntax
        // error.
        exSet(l, "-- gyujtveg", o.collectors ? blank : close);
        exSet(l, "-- gyujtv1", blank);
        if (k == ekCollectors) {
            // For collectors only, branches 4 to 6 are commented out and branch 7 remains. The
            // comment ends at "-- csgyveg", so "-- gyujtveg" must not close it a second time.
            exSet(l, "-- csgyveg", close);
            exSet(l, "-- gyujtveg", blank);
            exSet(l, "-- csgykezd", open);
        } else {
            exSet(l, "-- csgyveg", blank);
            exSet(l, "-- csgykezd", blank);
        }
        exSet(l, "-- csgyk1", blank);
        exSet(l, "-- csgyv1", blank);
    } else {
        // Without opening columns the openings' branches 4 to 7 go. What remains is the account
        // turnover, the collectors if wanted, and branch 1 for the monthly list.
        exSet(l, "-- kezd", blank);
        exSet(l, "-- veg", blank);
        exSet(l, "-- nyitokezd", open);
        exSet(l, "-- nyitoveg", close);
        exSet(l, "-- gyujtveg", blank);
        // For collectors only, the account turnover and its "union all" are commented out, so that
        // branch 3 opens the statement.
        exSet(l, "-- csgyv1", k == ekCollectors ? close : blank);
        exSet(l, "-- csgyk1", k == ekCollectors ? open : blank);
        exSet(l, "-- csgykezd", blank);
        exSet(l, "-- csgyveg", blank);
    }
    // 8: the filters and the closing items.
    exSetFilters(l, o);
    exSet(l, "-- zaro", exZaro(o.closing));
    // 9: the accounts without items.
    exSet(l, "-- nullaskezd", o.noZero ? open : blank);
    // Closes the stretch around branch 8 under the same condition that opened it; the two slots
    // must change together.
    exSet(l, "-- nullasveg", o.noZero ? close : blank);
    // 10: the account's own name and number, or those of its breakdown level.
    exSet(l, "-- csoport", exAccountGroups(o.extendedChart));
    // Name and number come per item from functions with the extended chart, which is why the "--
    // csoport" slot above changes its grouping by the same option.
    exSet(l, "-- dim",
          o.extendedChart ? QStringLiteral(" fkv_foksz_dimnev(ff.fkv_id, ff.kont_id) fkv_megnevezes, "
                                           "fkv_foksz_dim(ff.fkv_id, ff.kont_id) fkv_szamlaszam ")
                          : QStringLiteral(" fk.fkv_megnevezes,  fk.fkv_szamlaszam  "));
    // 11: the collector branches.
    exSet(l, "-- gyujtkezd", o.collectors ? QStringLiteral("  ") : open);
    // 12, 13.
    exSet(l, "-- where", o.longOnly ? QStringLiteral(" where length(fkv_szamlaszam) >= 3 ") : QString());
    // Written into each branch that carries the slot, so openings, turnover and summaries read
    // items of the same statuses.
    exSet(l, "-- status", exStatus(o.virtualOpenings));
    // 14: the sums from the ledger's day totals or its lines.
    exLedgerSource(l, o);
}

// Has to name each condition that exSetFilters() can write. A new filter on a column which only
// ledger lines have must be added here as well, or the statement would look for it in the day
// totals.
bool ExtractReadsDayTotals(const TExtractOptions &o)
{
    return o.site.isEmpty() && o.brand == 0 && o.costFrom.isEmpty() && o.costTo.isEmpty() &&
           o.documentFrom.isEmpty() && o.documentTo.isEmpty() && o.registrationFrom.isEmpty() &&
           o.registrationTo.isEmpty() && !o.extendedChart;
}

// The list may hold more values than the composed text names, and exBind() sorts them out. Dates
// are widened to whole days, and a missing account limit becomes "0" or the highest number.
QList<QPair<QString, QVariant>> ExtractParameters(const TExtractOptions &o)
{
    QList<QPair<QString, QVariant>> p{
        {QStringLiteral("pdate_tol"), exDayStart(o.from)},
        {QStringLiteral("pdate_ig"), exDayEnd(o.to)},
        {QStringLiteral("pszamtol"), o.accountFrom.isEmpty() ? QStringLiteral("0") : o.accountFrom},
        {QStringLiteral("pszamig"), o.accountTo.isEmpty() ? kTop : o.accountTo}};
    // Whole years for the openings per account, so they are found wherever in the year they were
    // posted. For collectors only, the branch that names these two is commented out.
    if (o.OpeningsInColumns() && o.kind != ekCollectors)
        p << qMakePair(QStringLiteral("pdate_evelo"), QVariant(exDayStart(QDate(o.from.year(), 1, 1))))
          << qMakePair(QStringLiteral("pdate_evveg"), QVariant(exDayEnd(QDate(o.to.year(), 12, 31))));
    // A monthly list from 1 March 2024 takes its earlier figures from 1 January 00:00 to 29
    // February 23:59:59.
    if (o.kind == ekMonthly)
        p << qMakePair(QStringLiteral("pev_kezd"), QVariant(exDayStart(QDate(o.from.year(), 1, 1))))
          << qMakePair(QStringLiteral("phalm_datig"), QVariant(exDayEnd(o.from.addDays(-1))));
    if (o.kind == ekItems && !exStartsYear(o.from))
        exBeforeParameters(p, o);
    p << qMakePair(QStringLiteral("pvirtopen"), QVariant(o.virtualOpenings ? QStringLiteral("Y") : QStringLiteral("N")));
    if (o.summary > 0 && o.kind != ekCollectors)
        p << qMakePair(QStringLiteral("possz"), QVariant(o.summary))
          << qMakePair(QStringLiteral("possznev"), QVariant(exText(9000090, "Összesen:")));
    // The value "y" makes the collector branches also take accounts that have a breakdown, since
    // with the extended chart their items are listed under the breakdown numbers.
    if (o.collectors)
        p << qMakePair(QStringLiteral("pgy"), QVariant(o.extendedChart ? QStringLiteral("y") : QString()));
    exFilterParameters(p, o);
    return p;
}

// Gives the tree's nodes as rows with their own key and their parent's key. The template holds two
// complete versions, all accounts and only those with items, and ComposeExtractTree() comments out
// one of them.
QStringList ExtractTreeTemplate()
{
    const QString range = QStringLiteral("and (f.fkv_szamlaszam >= :pszamtol and f.fkv_szamlaszam <= :pszamig or "
                                         "f.fkv_szamlaszam like :pszamig || '%')");
    // The parent's key is the number without its last character, so 381 belongs under 38. The
    // value -1 in sorsz puts an account ahead of its breakdown rows.
    const QString account = QStringLiteral(
        "select f.fkv_szamlaszam, f.fkv_szamlaszam || ' ' || f.fkv_megnevezes fkv_megnevezes, -1 sorsz, 0 dim, "
        "f.fkv_megnevezes megnevezes, f.fkv_id fkv_id1, f.fkv_id, substr(f.fkv_szamlaszam, 1,length(f.fkv_szamlaszam)-1) "
        "fkv_szamlaszam1 from fokonyvi_karton f where nvl(f.fkv_torolt, 'N') <> 'Y' and f.FKV_ERVENYESSEGIEV = :pev");
    // A breakdown of account 381 has the key "381." and the parent "381". The dot keeps its key
    // apart from that of a real sub-account.
    const QString breakdown = QStringLiteral(
        "select f.fkv_szamlaszam || '.', f.fkv_szamlaszam || ' ' || replace(dl.megnevezes, '&', ''), d.sorsz, d.dim, "
        "dl.megnevezes, f.fkv_id, f.fkv_id, f.fkv_szamlaszam from fokonyvi_karton f join fkv_kartondim d on d.fkv_id = "
        "f.fkv_id join dimenzio_leiro dl on dl.fo_tipus = 2 and dl.dim_id = d.dim where nvl(f.fkv_torolt, 'N') <> 'Y' "
        "and f.FKV_ERVENYESSEGIEV = :pev");
    // An account with items: of the year for an account, of the period for a breakdown.
    const auto withItems = [](const char *dates) {
        // Asks whether at least one item lies under the account, with the same filter slots as the
        // extract, so the options reach the tree as well.
        QStringList l{QStringLiteral("and exists (select 1 from fkv_forgalom ff where %1 and %2")
                          .arg(exUnderAccount("ff", "f"), QLatin1String(dates))};
        l << exFilters(true, true);
        l << QStringLiteral(")");
        return l;
    };
    QStringList l{QStringLiteral("select fkv_szamlaszam, fkv_megnevezes, sorsz, dim, megnevezes, fkv_id1, fkv_id, "
                                 "fkv_szamlaszam1 from (")};
    l << QStringLiteral("-- mind") << QString() << account << range << QStringLiteral("union all") << breakdown
      << range << QStringLiteral("-- mind_v") << QString();
    l << QStringLiteral("-- nem_mind") << QStringLiteral("/*") << account << range
      << withItems("to_number(to_char(ff.dim2_kont_datum,'yyyy')) = :pev") << QStringLiteral("union all") << breakdown
      << range << withItems("ff.dim2_kont_datum between :pdate_tol and :pdate_ig") << QStringLiteral("-- nem_mind_v")
      << QStringLiteral("*/");
    // Sorted by key, a parent such as "38" comes before its child "381". FillTree() needs this
    // order, because it hangs a node on a parent it has already met.
    l << QStringLiteral(") order by fkv_szamlaszam, sorsz, fkv_id1");
    return l;
}

void ComposeExtractTree(QStringList &l, const TExtractOptions &o, bool onlyWithItems)
{
    // Exactly one of the two blocks may stay active; with both commented out the outer select
    // would be empty, and with both active each account with items would come twice.
    if (onlyWithItems) {
        exSet(l, "-- mind", QStringLiteral(" /* "));
        exSet(l, "-- mind_v", QStringLiteral(" */ "));
        exSet(l, "-- nem_mind", QStringLiteral("  "));
        exSet(l, "-- nem_mind_v", QStringLiteral("  "));
        exSet(l, "-- torolt",
              o.withReversed ? QStringLiteral("   ") : QStringLiteral(" and ff.ki_javit is null and ff.kit_javit is null "));
        exSetFilters(l, o);
        QString nyito = QStringLiteral(" and bizonylattipus <> 'N' ");
        if (o.openings && o.onlyOpenings)
            nyito = QStringLiteral(" and bizonylattipus = 'N' ");
        else if (o.openings)
            nyito = QStringLiteral("   ");
        exSet(l, "-- nyito", nyito);
        exSet(l, "-- status", exStatus(o.virtualOpenings));
        exSet(l, "-- zaro", exZaro(o.closing));
    } else {
        // The filter slots lie inside the block that is commented out here, so they need no values
        // in this case.
        exSet(l, "-- mind", QStringLiteral("  "));
        exSet(l, "-- mind_v", QStringLiteral("  "));
        exSet(l, "-- nem_mind", QStringLiteral(" /* "));
        exSet(l, "-- nem_mind_v", QStringLiteral(" */ "));
    }
    // Done in both cases; in the second one the changed lines stand in the commented block and
    // have no effect.
    exLedgerSource(l, o);
}

QStringList ExtractItemTemplate()
{
    // The two columns tegyenleg_tet and kegyenleg_tet are selected as 0 and filled in by
    // FillItemBalances() after opening. The zeros tell TRunningBalance::Apply() that a row is not
    // yet computed.
    QStringList l{QStringLiteral("select ff.dim2_kont_datum, ff.kont_BIZSZAM, ellenszamlak(ff.kont_id) ellsz, "
                                 "ff.variable_symbol,")};
    l << QStringLiteral("-- sumossz_1") << QString() << QStringLiteral("-- sumossz_e") << QString()
      << QStringLiteral("to_char(ff.dim2_kont_datum, 'yyyy.mm') evho, to_char(ff.dim2_kont_datum, 'mm.dd') honap, "
                        "ff.kont_afadat,")
      << QStringLiteral("-- sumossz_2") << QString() << QStringLiteral("-- sumossz_3") << QString()
      << QStringLiteral("-- dim") << QString()
      << QStringLiteral("-- ossztelep") << QString()
      << QStringLiteral("ff.bizonylattipus, case when ff.ki_javit is null and ff.kit_javit is null then '' else 'S' "
                        "end storno, 0 tegyenleg_tet, 0 kegyenleg_tet")
      << QStringLiteral("from fkv_forgalom ff left join konyvelesi_cimek p on p.knyvcim_id = ff.dim9_knyvcim_id "
                        "join fokonyvi_karton fk on fk.fkv_id = ff.fkv_id")
      << QStringLiteral("where nvl(fk.fkv_torolt, 'N') <> 'Y' and nvl(fk.technikai_tul, ' ') <> 'I'")
      << QStringLiteral("and ff.dim2_kont_datum between :pdate_tol and :pdate_ig");
    for (const char *m : {"wheredim", "nyito", "torolt", "telep", "marka", "koltsgh", "bizsz", "iktatszam", "zaro",
                          "nyito", "egy", "status", "group"})
        l << QStringLiteral("-- ") + QLatin1String(m) << QString();
    // The running balance depends on this order: the items of one account must follow each other,
    // and by date within it. kont_id settles the order of items with the same date and number.
    l << QStringLiteral("order by fkv_szamlaszam, dim2_kont_datum, kont_BIZSZAM, kont_id");
    return l;
}

void ComposeExtractItems(QStringList &l, const TExtractOptions &o)
{
    // The same expression as in the template's select. When grouping per document it has to be
    // repeated in the "group by", as a selected value without an aggregate.
    const QString storno =
        QStringLiteral("case when ff.ki_javit is null and ff.kit_javit is null then '' else 'S' end");
    const QString dim = o.extendedChart ? QStringLiteral("fkv_foksz_dimnev(ff.fkv_id, ff.kont_id), "
                                                         "fkv_foksz_dim(ff.fkv_id, ff.kont_id)")
                                        : QStringLiteral("fk.fkv_megnevezes, fk.fkv_szamlaszam");
    // 1: one row per document on an account, or per item.
    if (o.perDocument) {
        // One row for each document on an account. The counter-account list, currency and VAT date
        // are grouped too, so a document that differs in one of them still gives several rows.
        exSet(l, "-- group",
              QStringLiteral(" group by ff.fkv_id, %1, %2, ff.bizonylattipus, ff.variable_symbol, ff.kont_BIZSZAM, "
                             "ff.dim2_kont_datum, ellenszamlak(ff.kont_id), ff.kont_afadat, ff.iso_code ")
                  .arg(storno, dim));
        exSet(l, "-- sumossz_1", QStringLiteral(" max( ff.dim31_ktg_telephely) telephely, max( ff.ordernumber) "
                                                "ordernumber, "));
        // Amounts are summed and descriptive fields taken by max(), which shows one value where
        // the items differ. max(kont_id) keeps one real item id in the row, through which
        // OpenPosting() finds the document.
        exSet(l, "-- sumossz_e",
              QStringLiteral("sum(ff.t_osszeg) tosszeg, sum(ff.k_osszeg) kosszeg, 0 nyito, max(ff.kont_id) kont_id, "
                             "max(ff.kont_megjegyzes) kont_megjegyzes, max(ff.t_szlafej_iktatszam) "
                             "t_szlafej_iktatszam, max(p.knyvcim_nev) knyvcim_nev, sum(ff.t_osszeg) - "
                             "sum(ff.k_osszeg) egyenleg, max(paramsname('k_ugylet', :plang, ff.dim6_ugylet)) Projekt,"));
        exSet(l, "-- sumossz_2",
              QStringLiteral(" max(paramsname('k_koltseghely', :plang, ff.dim3_k_ktg_id)) kts_nev, ff.iso_code Deviza, "
                             "max(paramsname('k_cikkcsoport', :plang, ff.dim16_k_cikkcs_id)) cikk_cs, "
                             "max(paramsname('K_MAIN_GK_MARKA', :plang, ff.dim30_main_gk_marka)) fo_marka, "));
        exSet(l, "-- sumossz_3", QStringLiteral(" max(paramsname('k_gk_marka', :plang, ff.dim14_k_gkmarka_id)) modell, "
                                                "max(paramsname('K_VEV_SZALL_TIPUS', :plang, ff.dim11_k_ugyftip_id)) "
                                                "partn_tip, "));
    } else {
        // Without grouping the same columns come straight from the item. Both versions must give
        // the same aliases, since the grid's columns are bound to them by name.
        exSet(l, "-- group", QStringLiteral("   "));
        exSet(l, "-- sumossz_1", QStringLiteral(" ff.dim31_ktg_telephely telephely, ff.ordernumber, "));
        exSet(l, "-- sumossz_e",
              QStringLiteral("ff.t_osszeg tosszeg, ff.k_osszeg kosszeg, 0 nyito, ff.kont_id, ff.kont_megjegyzes, "
                             "ff.t_szlafej_iktatszam, p.knyvcim_nev, ff.t_osszeg - ff.k_osszeg egyenleg, "
                             "paramsname('k_ugylet', :plang, ff.dim6_ugylet) Projekt,"));
        exSet(l, "-- sumossz_2",
              QStringLiteral(" paramsname('k_koltseghely', :plang, ff.dim3_k_ktg_id) kts_nev, ff.iso_code Deviza, "
                             "paramsname('k_cikkcsoport', :plang, ff.dim16_k_cikkcs_id) cikk_cs, "
                             "paramsname('K_MAIN_GK_MARKA', :plang, ff.dim30_main_gk_marka) fo_marka, "));
        exSet(l, "-- sumossz_3", QStringLiteral(" paramsname('k_gk_marka', :plang, ff.dim14_k_gkmarka_id) modell, "
                                                "paramsname('K_VEV_SZALL_TIPUS', :plang, ff.dim11_k_ugyftip_id) "
                                                "partn_tip, "));
    }
    // 2 to 5: reversed items, the filters, openings, closing items.
    exSet(l, "-- torolt",
          o.withReversed ? QStringLiteral("   ") : QStringLiteral(" and ff.ki_javit is null and ff.kit_javit is null "));
    exSetFilters(l, o);
    // Openings are rows of their own in this list, so the option for opening columns has no
    // influence here.
    exSet(l, "-- nyito", exNyito(o, false));
    exSet(l, "-- zaro", exZaro(o.closing));
    // 6: the balance before the period.
    if (exStartsYear(o.from))
        exSet(l, "-- ossztelep", QStringLiteral(" 0 tet_nyito,"));
    else if (!o.site.isEmpty() || o.brand != 0)
        exSet(l, "-- ossztelep", exTelepFunction("ff."));
    else
        exSet(l, "-- ossztelep", QStringLiteral("fkv_forg(ff.fkv_id, :pdattol, :pdatig, :pvirtopen) tet_nyito,"));
    exSet(l, "-- status", exStatus(o.virtualOpenings));
    // 8: the name, number and range at the account's or its breakdown's level.
    if (o.extendedChart) {
        // The breakdown's number stands in for the account's, and the range condition below has to
        // test that same number.
        exSet(l, "-- dim", QStringLiteral(" fkv_foksz_dimnev(ff.fkv_id, ff.kont_id) fkv_megnevezes, "
                                          "fkv_foksz_dim(ff.fkv_id, ff.kont_id) fkv_szamlaszam, "));
        exSet(l, "-- wheredim", QStringLiteral(" and fkv_foksz_dim(ff.fkv_id, ff.kont_id) >= :pszamtol and "
                                               "fkv_foksz_dim(ff.fkv_id, ff.kont_id) <= :pszamig "));
    } else {
        exSet(l, "-- dim", QStringLiteral(" fk.fkv_megnevezes,  fk.fkv_szamlaszam,  "));
        exSet(l, "-- wheredim",
              QStringLiteral(" and fk.fkv_szamlaszam >= :pszamtol and fk.fkv_szamlaszam <= :pszamig  "));
    }
    exSet(l, "-- egy", QStringLiteral("  "));
}

// With an upper limit of "38" the bound is "38z": 381 and 38.5 sort below it, 39 above it. The
// letter stands where the extract's own range uses a pattern.
QList<QPair<QString, QVariant>> ExtractItemParameters(const TExtractOptions &o)
{
    // The upper number followed by "z" takes in every sub-account of it.
    QList<QPair<QString, QVariant>> p{
        {QStringLiteral("pdate_tol"), exDayStart(o.from)},
        {QStringLiteral("pdate_ig"), exDayEnd(o.to)},
        {QStringLiteral("pszamtol"), o.accountFrom.isEmpty() ? QStringLiteral("0") : o.accountFrom},
        {QStringLiteral("pszamig"), o.accountTo.isEmpty() ? kTop : o.accountTo + u'z'}};
    // Added even for a period from 1 January, where the statement holds 0 instead of the function;
    // exBind() then leaves these values out.
    exBeforeParameters(p, o);
    exFilterParameters(p, o);
    p << qMakePair(QStringLiteral("plang"), QVariant(o.language));
    return p;
}

// Carries the balance from item to item of one account and splits it into a debit or a credit
// column. It must be called in the order of the item statement, with Clear() before a new run. For
// account 381 with 100 before, 50 debit and 30 credit, the balance is 120 on the debit side.
void TRunningBalance::Apply(const QString &account, double before, double debit, double credit,
                            double &debitBalance, double &creditBalance)
{
    // A new account starts anew: from its balance before the period, or from 0 when only the
    // period counts. Account numbers from "5" upwards take the earlier balance with the opposite
    // sign: 911 with 100 before starts at -100, and a credit of 50 makes it 150 on the credit
    // side.
    if (account != previousAccount)
        balance = fromYearStart ? (account < QLatin1String("5") ? before : -before) : 0;
    // The running balance moves on even when the row already has values, so later rows stay right.
    balance = debit + balance - credit;
    if (debitBalance == 0 && creditBalance == 0) {
        if (balance == 0) {
            // A balance of zero is stored as a tiny amount on both sides. The two-decimal format
            // shows it as 0.00, yet the row no longer looks uncomputed.
            debitBalance = creditBalance = 0.0001;
        } else if (balance > 0) {
            debitBalance = balance;
            creditBalance = 0;
        } else {
            debitBalance = 0;
            creditBalance = -balance;
        }
    }
    previousAccount = account;
}

// ---------------------------------------------------------------------------------
// The window

namespace {

QCheckBox *exCheck(QWidget *parent, const char *name, int id, const char *caption, bool checked = false)
{
    auto *box = new QCheckBox(exText(id, caption), parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

QLineEdit *exEdit(QWidget *parent, const char *name, int maxLength = 30)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QComboBox *exCombo(QWidget *parent, const char *name)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    return combo;
}

// A lookup of code rows: a blank first item, then "name" items with their keys as data.
void exFillLookup(QWidget *owner, QComboBox *combo, const QString &sql, const QVariant &blankKey,
                  const QList<QPair<QString, QVariant>> &params = {})
{
    // The blank entry goes in before the query runs, so the box offers "no filter" even when no
    // rows arrive. Its key must be what Options() takes for no filter: 0 for a brand, an empty
    // text for a cost centre.
    combo->addItem(QString(), blankKey);
    RepGuarded(owner, [&] {
        for (const QVariantMap &row : RegisterQueryRows(sql, params))
            combo->addItem(row.value(QStringLiteral("NEV")).toString(), row.value(QStringLiteral("ID")));
    });
}

// Binds what the composed text asks for; the rest of the list's values are left out.
void exBind(TZRpcClientDBQuery &query, const QStringList &lines, const QList<QPair<QString, QVariant>> &params)
{
    // The search is for the beginning of a name, so "possz" is also found through ":possznev".
    // Parameters that the text does not mention are skipped, which lets one list of values serve
    // each shape of the statement.
    const QString text = lines.join(u'\n');
    for (const auto &[name, value] : params)
        if (text.contains(u':' + name, Qt::CaseInsensitive))
            try {
                // The text search also sees names inside commented stretches, for which the query
                // may know no parameter; the failure concerns that one value, and the loop goes
                // on.
                LedgerSetParam(query, name.toLatin1().constData(), value);
            } catch (const std::exception &) {
                // Named only inside a stretch the options commented out.
            }
}

// A missing field and a null both count as 0, so the balance can be computed without testing each
// column.
double exField(const TDataSet *set, const char *name)
{
    const TField *f = set->FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

} // namespace

// Builds the three pages, then connects the controls, and only then sets the starting criteria, so
// that the rules between the boxes already work on them. The pages for the list and the classes
// are built here but shown as tabs only by List() and FillClasses().
Tfokfeladlista::Tfokfeladlista(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("fokfeladlista"));
    setWindowTitle(exText(9000166, "Főkönyvi kivonat lista"));
    // Both templates are kept for the life of the window and recomposed in place for each listing.
    m_template = ExtractTemplate();
    m_itemTemplate = ExtractItemTemplate();
    m_master = LedgerQuery(m_template);
    m_items = LedgerQuery(m_itemTemplate);
    m_masterSource = std::make_unique<TDataSource>();
    m_masterSource->SetDataSet(m_master.get());
    m_itemSource = std::make_unique<TDataSource>();
    m_itemSource->SetDataSet(m_items.get());
    // The classes come from a procedure as a finished result and not from a statement, hence a
    // plain dataset instead of a query.
    m_classes = std::make_unique<TZRpcClientDBDataset>();
    m_classSource = std::make_unique<TDataSource>();
    m_classSource->SetDataSet(m_classes.get());

    pages = new QTabWidget(this);
    TabS_felt = new QWidget(pages);
    TabS_list = new QWidget(pages);
    TabS_szlao = new QWidget(pages);
    // The list pages become tabs only once a listing fills them; until then they stay out
    // of sight instead of lying over the criteria.
    TabS_list->hide();
    TabS_szlao->hide();
    pages->addTab(TabS_felt, exText(9002844, "Feltételek"));

    // The criteria page.
    dattol = new TZDateEdit(TabS_felt);
    dattol->setObjectName(QStringLiteral("dattol"));
    datig = new TZDateEdit(TabS_felt);
    datig->setObjectName(QStringLiteral("datig"));
    BtnDateChoi = NamedButton<TZButton>(TabS_felt, "BtnDateChoi", 9621001, "---");
    // Twelve characters, as long as the highest number used when the upper limit is empty.
    foksztol = exEdit(TabS_felt, "foksztol", 12);
    fokszig = exEdit(TabS_felt, "fokszig", 12);
    btnFoksztol = NamedButton<TZButton>(TabS_felt, "btnFoksztol", 9621001, "---");
    btnFokszig = NamedButton<TZButton>(TabS_felt, "btnFokszig", 9621001, "---");
    rgrp_tipus = new TZRadioGroup(TabS_felt);
    rgrp_tipus->setObjectName(QStringLiteral("rgrp_tipus"));
    rgrp_tipus->setTitle(exText(9621002, "Lista típusa"));
    rgrp_tipus->SetColumns(5);
    // The position of an entry is the list kind: ItemIndex() goes into the options and is compared
    // with the ek constants. The order must not change without them, and saved criteria hold the
    // same index.
    rgrp_tipus->SetItems({exText(9621003, "Tételes lista"), exText(9621004, "Főkönyvenként"),
                          exText(9621005, "Csak gyüjtőszámok"), exText(9621006, "Számlaosztályok"),
                          exText(9621007, "Havi gyüjtő lista")});
    // One character is enough because the value is held between 0 and 3 when the field loses the
    // focus.
    osszegzes = exEdit(TabS_felt, "osszegzes", 1);
    auto *osszegzesCaption = LedgerCaption(TabS_felt, exText(9621008, "Összegzés karakterenként"), osszegzes);
    osszegzesCaption->setObjectName(QStringLiteral("l_osszegzes"));
    telep = exCombo(TabS_felt, "telep");
    LedgerFillSites(this, telep);
    main_brand = exCombo(TabS_felt, "main_brand");
    exFillLookup(this, main_brand,
                 QStringLiteral("select k_main_gkmarka_id id, k_main_gk_marka_megnev nev from k_main_gk_marka where "
                                "status = 'E' order by k_main_gk_marka_megnev"),
                 0);
    kts_tol = exCombo(TabS_felt, "kts_tol");
    kts_ig = exCombo(TabS_felt, "kts_ig");
    // The live cost centres by their names in the user's language.
    const QString costs = QStringLiteral("select k_ktg_id id, k_ktg_id || ' - ' || nvl(paramsname('K_KOLTSEGHELY', "
                                         ":plang, k_ktg_id), k_ktg_megnevezes) nev from k_koltseghely where "
                                         "nvl(status, 'E') = 'E' order by k_ktg_id");
    TZLanguageSource *language = GetLanguageSource();
    exFillLookup(this, kts_tol, costs, QString(),
                 {{QStringLiteral("plang"), (language ? language->ActiveLanguage() : 0) + 1}});
    // The second box copies the entries of the first instead of asking the server again, so both
    // offer the same keys.
    for (int i = 0; i < kts_tol->count(); ++i)
        kts_ig->addItem(kts_tol->itemText(i), kts_tol->itemData(i));
    bizszam_tol = exEdit(TabS_felt, "bizszam_tol");
    bizszam_ig = exEdit(TabS_felt, "bizszam_ig");
    iktat_tol = exEdit(TabS_felt, "iktat_tol");
    iktat_ig = exEdit(TabS_felt, "iktat_ig");

    chb_nyito_data = exCheck(TabS_felt, "chb_nyito_data", 9621009, "Éveleji &nyitó adatokkal", true);
    CB_virtualisnyito = exCheck(TabS_felt, "CB_virtualisnyito", 9621010, "&Virtuális nyitókkal");
    chb_nullas = exCheck(TabS_felt, "chb_nullas", 9621011, "Csak amin van é&rték");
    CB_zarokkal = exCheck(TabS_felt, "CB_zarokkal", 9621012, "&Záró tételeket figyelembe véve", true);
    ChB_calcgyujto = exCheck(TabS_felt, "ChB_calcgyujto", 9621013, "Gyűjtőket számítva", true);
    Chb_nyito_oszlop = exCheck(TabS_felt, "Chb_nyito_oszlop", 9621014, "Nyitók külön oszlopban");
    Chb_only_open = exCheck(TabS_felt, "Chb_only_open", 9621015, "&Csak nyitó tételek");
    chb_storno = exCheck(TabS_felt, "chb_storno", 9621016, "Stornozott tételek is");
    chb_szlaoszt = exCheck(TabS_felt, "chb_szlaoszt", 9621056, "Számla&osztályok");
    chk_jogcimenkent = exCheck(TabS_felt, "chk_jogcimenkent", 9621017, "Hosszított számlatükör");
    chb_vonal = exCheck(TabS_felt, "chb_vonal", 9621018, "Listán vonal megjelenik");
    chb_csakertek = exCheck(TabS_felt, "chb_csakertek", 9621058, "Számlatükör csak amin van érték", true);
    cb_hossz = exCheck(TabS_felt, "cb_hossz", 9621019,
                       "Csak 3 jegyű, vagy annál hosszab főkönyvi számok jelennek meg");
    rg_osszegzes = new TZRadioGroup(TabS_felt);
    rg_osszegzes->setObjectName(QStringLiteral("rg_osszegzes"));
    rg_osszegzes->setTitle(exText(9621020, "Tételenkénti összegzés"));
    rg_osszegzes->SetColumns(2);
    rg_osszegzes->SetItems({exText(9621021, "Év elejétől"), exText(9621022, "Csak az időszak")});
    rg_osszegzes->SetItemIndex(0);
    auto *columnGroup = new QGroupBox(exText(9621023, "Tételes listán megjelenő adat oszlop:"), TabS_felt);
    columnGroup->setObjectName(QStringLiteral("gb_oszlopok"));
    chb_telep = exCheck(columnGroup, "chb_telep", 9621024, "Telephel&y", true);
    chb_ugyfel = exCheck(columnGroup, "chb_ugyfel", 9621025, "Ügyf&élnév");
    chb_rendeles = exCheck(columnGroup, "chb_rendeles", 9621026, "Rendeléssz&ám");
    chb_soronkent = exCheck(columnGroup, "chb_soronkent", 9621027, "S&oronként összesen");
    chb_bizszam = exCheck(columnGroup, "chb_bizszam", 9621028, "&Bizonylatszám");
    chb_bizonylatonkent = exCheck(columnGroup, "chb_bizonylatonkent", 9621029, "Bizonylatonként összesítve", true);
    chb_iktat = exCheck(columnGroup, "chb_iktat", 9621030, "&Iktatási szám");
    chb_ellen = exCheck(columnGroup, "chb_ellen", 9621031, "Ellenszámlák");
    chb_csakhavi = exCheck(columnGroup, "chb_csakhavi", 9621060, "Csak havi összegző sor");
    // Not offered on the form and not placed in its layout, but saved criteria can still tick it,
    // and List() reads it.
    chb_csakhavi->hide();
    chb_havi = exCheck(columnGroup, "chb_havi", 9621061, "&Havi összegző sor is");
    chb_projekt = exCheck(columnGroup, "chb_projekt", 9621062, "Projectszám");
    chb_ktg = exCheck(columnGroup, "chb_ktg", 9621063, "Költséghely");
    chb_cikkcs = exCheck(columnGroup, "chb_cikkcs", 9621064, "Cikkcsoport");
    chb_fomarka = exCheck(columnGroup, "chb_fomarka", 9621065, "Fő márkanév");
    chb_modell = exCheck(columnGroup, "chb_modell", 9621066, "Model");
    chb_partnercs = exCheck(columnGroup, "chb_partnercs", 9621067, "Partnercsoport");
    chb_deviza = exCheck(columnGroup, "chb_deviza", 9621068, "Devizanem");
    auto *columnLayout = new QGridLayout(columnGroup);
    const QList<QCheckBox *> columnBoxes{chb_telep,   chb_ugyfel,   chb_rendeles,  chb_soronkent, chb_bizszam,
                                         chb_bizonylatonkent, chb_iktat, chb_ellen, chb_havi, chb_projekt,
                                         chb_ktg,     chb_cikkcs,   chb_fomarka,   chb_modell,    chb_partnercs,
                                         chb_deviza};
    // Four boxes to a row: the sixth one, index 5, goes to row 1, column 1.
    for (int i = 0; i < columnBoxes.size(); ++i)
        columnLayout->addWidget(columnBoxes.at(i), i / 4, i % 4);

    OkBtn1 = NamedButton<TZButton>(TabS_felt, "OkBtn1", 9870075, "&Lista");
    BitBtn1 = NamedButton<TZButton>(TabS_felt, "BitBtn1", 9621032, "&Feltétel törlés");
    CancelBtn1 = NamedButton<TZButton>(TabS_felt, "CancelBtn1", 9621033, "&Mégsem");
    bt_feltetel = NamedButton<TZButton>(TabS_felt, "bt_feltetel", 9002724, "Feltétel betöltés");
    bt_feltment = NamedButton<TZButton>(TabS_felt, "bt_feltment", 1002285, "Feltétel &mentése");

    auto *criteria = new QGridLayout;
    int row = 0;
    criteria->addWidget(LedgerCaption(TabS_felt, exText(9870069, "&Dátumtól"), dattol), row, 0);
    criteria->addWidget(dattol, row, 1);
    criteria->addWidget(LedgerCaption(TabS_felt, exText(9870070, "dátumi&g"), datig), row, 2);
    criteria->addWidget(datig, row, 3);
    criteria->addWidget(BtnDateChoi, row++, 4);
    criteria->addWidget(LedgerCaption(TabS_felt, exText(9621034, "Főkönyvtől"), foksztol), row, 0);
    criteria->addWidget(foksztol, row, 1);
    criteria->addWidget(btnFoksztol, row, 2);
    criteria->addWidget(LedgerCaption(TabS_felt, exText(9621035, "Főkönyvig"), fokszig), row, 3);
    criteria->addWidget(fokszig, row, 4);
    criteria->addWidget(btnFokszig, row++, 5);
    criteria->addWidget(rgrp_tipus, row++, 0, 1, 6);
    criteria->addWidget(osszegzesCaption, row, 0);
    criteria->addWidget(osszegzes, row, 1);
    criteria->addWidget(LedgerCaption(TabS_felt, exText(9621036, "T&elep"), telep), row, 2);
    criteria->addWidget(telep, row, 3);
    criteria->addWidget(LedgerCaption(TabS_felt, exText(9621037, "Fő gépkocsi márka"), main_brand), row, 4);
    criteria->addWidget(main_brand, row++, 5);
    criteria->addWidget(LedgerCaption(TabS_felt, exText(9621038, "Költséghelytől"), kts_tol), row, 0);
    criteria->addWidget(kts_tol, row, 1);
    criteria->addWidget(LedgerCaption(TabS_felt, exText(9621039, "Költséghelyig"), kts_ig), row, 2);
    criteria->addWidget(kts_ig, row++, 3);
    criteria->addWidget(LedgerCaption(TabS_felt, exText(9621040, "Bizonylatszámtól"), bizszam_tol), row, 0);
    criteria->addWidget(bizszam_tol, row, 1);
    criteria->addWidget(LedgerCaption(TabS_felt, exText(9621041, "Bizonylatszámig"), bizszam_ig), row, 2);
    criteria->addWidget(bizszam_ig, row++, 3);
    criteria->addWidget(LedgerCaption(TabS_felt, exText(1005526, "Iktatószámtól"), iktat_tol), row, 0);
    criteria->addWidget(iktat_tol, row, 1);
    criteria->addWidget(LedgerCaption(TabS_felt, exText(1005540, "Iktatószámig"), iktat_ig), row, 2);
    criteria->addWidget(iktat_ig, row++, 3);
    const QList<QCheckBox *> options{chb_nyito_data, CB_virtualisnyito, chb_nullas,    CB_zarokkal,
                                     ChB_calcgyujto, Chb_nyito_oszlop,  Chb_only_open, chb_storno,
                                     chk_jogcimenkent, chb_vonal, chb_szlaoszt, chb_csakertek};
    // Three boxes to a row, each two grid columns wide: index 4 lands one row down in column 2.
    for (int i = 0; i < options.size(); ++i)
        criteria->addWidget(options.at(i), row + i / 3, (i % 3) * 2, 1, 2);
    // The number of rows used, rounded up: twelve boxes take (12 + 2) / 3 = 4 rows. The rounding
    // keeps an incomplete last row from being covered by what follows.
    row += (int(options.size()) + 2) / 3;
    criteria->addWidget(cb_hossz, row++, 0, 1, 6);
    criteria->addWidget(rg_osszegzes, row++, 0, 1, 3);
    criteria->addWidget(columnGroup, row++, 0, 1, 6);
    auto *criteriaButtons = new QHBoxLayout;
    criteriaButtons->addWidget(OkBtn1);
    criteriaButtons->addWidget(BitBtn1);
    criteriaButtons->addWidget(bt_feltetel);
    criteriaButtons->addWidget(bt_feltment);
    criteriaButtons->addStretch(1);
    criteriaButtons->addWidget(CancelBtn1);
    auto *criteriaLayout = new QVBoxLayout(TabS_felt);
    criteriaLayout->addLayout(criteria);
    criteriaLayout->addStretch(1);
    criteriaLayout->addLayout(criteriaButtons);

    // The list page: the accounts above, the items of the item list below.
    LabelDimenzio_main = new QLabel(TabS_list);
    LabelDimenzio_main->setObjectName(QStringLiteral("LabelDimenzio_main"));
    LabelFilter = new QLabel(TabS_list);
    LabelFilter->setObjectName(QStringLiteral("LabelFilter"));
    LabelFilter->setWordWrap(true);
    const QString amount = QStringLiteral(",##0.00;-,##0.00");
    auto *masterGrid = new TZcxGrid(TabS_list);
    // Columns that belong to certain options start hidden; List() shows or hides them for each
    // listing. The names must match the aliases of the outer select in ExtractTemplate().
    tvMaster = qiro::masterdata::CreateRegisterView(
        masterGrid,
        {{QStringLiteral("FKV_SZAMLASZAM"), 9621042, QStringLiteral("Fkv.szám"), false, false, true, 90},
         {QStringLiteral("FKV_MEGNEVEZES"), 9621043, QStringLiteral("Megnevezés"), false, false, true, 334},
         {QStringLiteral("NTOSSZEG"), 9621044, QStringLiteral("Nyitó T"), false, false, false, 100, false, amount},
         {QStringLiteral("NKOSSZEG"), 9621045, QStringLiteral("Nyitó K"), false, false, false, 100, false, amount},
         {QStringLiteral("NTEGYENLEG"), 9002881, QStringLiteral("Nyitó egyenleg T"), false, false, false, 110, false,
          amount},
         {QStringLiteral("NKEGYENLEG"), 9002882, QStringLiteral("Nyitó egyenleg K"), false, false, false, 110, false,
          amount},
         {QStringLiteral("ETOSSZEG"), 9001967, QStringLiteral("Előző forgalom T"), false, false, false, 110, false,
          amount},
         {QStringLiteral("EKOSSZEG"), 9001968, QStringLiteral("Előző forgalom K"), false, false, false, 110, false,
          amount},
         {QStringLiteral("TOSSZEG"), 9621046, QStringLiteral("Forgalom T"), false, false, true, 110, false, amount},
         {QStringLiteral("KOSSZEG"), 9621047, QStringLiteral("Forgalom K"), false, false, true, 110, false, amount},
         {QStringLiteral("TEGYENLEG"), 9621048, QStringLiteral("Egyenleg T"), false, false, true, 110, false, amount},
         {QStringLiteral("KEGYENLEG"), 9621049, QStringLiteral("Egyenleg K"), false, false, true, 110, false, amount},
         {QStringLiteral("EGYENLEG"), 9621057, QStringLiteral("Egyenleg"), false, false, false, 110, false, amount},
         {QStringLiteral("SZ_EGY"), 9621050, QStringLiteral("Számlaosztály"), false, false, false, 40}},
        m_masterSource.get());
    // Collector and summary rows stand out; in the item list the accounts too, in grey.
    tvMaster->OnCustomDrawRow = [this](int row, bool selected, QColor &textColor, QColor &brushColor) {
        // Group rows have no record behind them. RowPosition() translates a grid row into a
        // dataset row, and ValueAt() reads it without moving the current record.
        if (row < 0 || !m_master->Active() || selected || tvMaster->IsGroupRow(row))
            return;
        const QString id =
            m_master->ValueAt(tvMaster->RowPosition(row), m_master->FieldByName(QStringLiteral("FKV_ID"))).toString();
        // The id 0 stands for collectors and summaries; accounts without items have -1 and are
        // drawn like other accounts.
        if (id.isEmpty() || id == QLatin1String("0"))
            brushColor = palette().color(QPalette::Window);
        else if (rgrp_tipus->ItemIndex() == ekItems)
            textColor = QColor(128, 128, 128);
    };
    tvMaster->OnRowBold = [this](int row) {
            if (row < 0 || !m_master->Active() || tvMaster->IsGroupRow(row))
                return false;
            const QString id = m_master->ValueAt(tvMaster->RowPosition(row), m_master->FieldByName(QStringLiteral("FKV_ID")))
                                   .toString();
            return id.isEmpty() || id == QLatin1String("0") || rgrp_tipus->ItemIndex() == ekItems;
        };
    const QString locality = KMGetSysParamStr(QStringLiteral("locality_version")).trimmed().toUpper();
    if (TZcxGridDBColumn *c = tvMaster->ColumnByFieldName(QStringLiteral("EGYENLEG")))
        c->SetVisible(locality == u"CZ" || locality == u"SK");
    for (const char *f : {"TOSSZEG", "KOSSZEG", "TEGYENLEG", "KEGYENLEG", "NTOSSZEG", "NKOSSZEG"})
        if (TZcxGridDBColumn *c = tvMaster->ColumnByFieldName(QLatin1String(f))) {
            c->FooterKind = qiro::grid::skSum;
            c->FooterFormat = amount;
        }
    // Collector and summary rows repeat what their accounts hold: the footer adds up the
    // accounts alone; a list of collectors only, the outermost ones (a collector within a
    // listed one, 45 within 4, is held by it already).
    tvMaster->OnFooterText = [this, amount](const TZcxGridDBColumn *c) -> QString {
        // The grid's own sum would count an amount once in the account and again in each collector
        // above it, so the footer text is computed here from all rows of the dataset.
        if (!m_master->Active() || c->FooterKind != qiro::grid::skSum)
            return QString();
        const TField *id = m_master->FindField(QStringLiteral("FKV_ID"));
        const TField *number = m_master->FindField(QStringLiteral("FKV_SZAMLASZAM"));
        const TField *value = m_master->FindField(c->FieldName());
        if (!id || !value || !number)
            return QString();
        double sum = 0;
        bool accounts = false;
        QStringList collectors;
        QList<double> collectorValues;
        for (int row = 0; row < m_master->RecordCount(); ++row) {
            const QString key = m_master->ValueAt(row, id).toString();
            // Collector values are put aside during the same pass, because it is not known before
            // the end whether the list has accounts.
            if (key == QLatin1String("0")) {
                collectors << m_master->ValueAt(row, number).toString().trimmed();
                collectorValues << m_master->ValueAt(row, value).toDouble();
            }
            if (key.isEmpty() || key == QLatin1String("0"))
                continue;
            // A single account is enough to leave the collectors out. Accounts with the id -1
            // count as well, with an amount of 0.
            accounts = true;
            sum += m_master->ValueAt(row, value).toDouble();
        }
        if (!accounts) {
            if (collectors.isEmpty())
                return QString();
            for (qsizetype i = 0; i < collectors.size(); ++i) {
                const QString &own = collectors.at(i);
                // Only a strictly shorter number can contain another, so a row is not held to be
                // within itself. With 4 at 900, 45 at 400 and 47 at 500, only 4 is added and the
                // footer shows 900.
                const bool within = std::any_of(collectors.cbegin(), collectors.cend(), [&own](const QString &other) {
                    return other.size() < own.size() && own.startsWith(other);
                });
                if (!within && !own.isEmpty())
                    sum += collectorValues.at(i);
            }
        }
        return FormatNumberText(amount, sum);
    };
    tvMaster->SetFooterVisible(true);
    auto *itemGrid = new TZcxGrid(TabS_list);
    itemGrid->setObjectName(QStringLiteral("gridItems"));
    tvItems = qiro::masterdata::CreateRegisterView(
        itemGrid,
        {{QStringLiteral("FKV_SZAMLASZAM"), 9621042, QStringLiteral("Fkv.szám"), false, false, true, 80},
         {QStringLiteral("DIM2_KONT_DATUM"), 9001958, QStringLiteral("Dátum"), false, false, true, 90},
         {QStringLiteral("KONT_BIZSZAM"), 9001959, QStringLiteral("Biz.szám"), false, false, true, 110},
         {QStringLiteral("ELLSZ"), 9000178, QStringLiteral("Ellenszámlák"), false, false, false, 90},
         {QStringLiteral("TELEPHELY"), 9000040, QStringLiteral("Telep"), false, false, true, 50},
         {QStringLiteral("ORDERNUMBER"), 9000977, QStringLiteral("Rendelésiszám"), false, false, false, 90},
         {QStringLiteral("TOSSZEG"), 9001960, QStringLiteral("Tartozik"), false, false, true, 100, false, amount},
         {QStringLiteral("KOSSZEG"), 9001961, QStringLiteral("Követel"), false, false, true, 100, false, amount},
         {QStringLiteral("TEGYENLEG_TET"), 9001956, QStringLiteral("Egyenleg T"), false, false, true, 100, false,
          amount},
         {QStringLiteral("KEGYENLEG_TET"), 9001957, QStringLiteral("Egyenleg K"), false, false, true, 100, false,
          amount},
         {QStringLiteral("EGYENLEG"), 9002362, QStringLiteral("Egyenleg"), false, false, true, 100, false, amount},
         {QStringLiteral("VARIABLE_SYMBOL"), 2002068, QStringLiteral("Változó szimbólum"), false, false, false, 90},
         {QStringLiteral("KONT_MEGJEGYZES"), 9001962, QStringLiteral("Megjegyzés"), false, false, true, 160},
         {QStringLiteral("KNYVCIM_NEV"), 9001963, QStringLiteral("Partner"), false, false, false, 150},
         {QStringLiteral("T_SZLAFEJ_IKTATSZAM"), 9001964, QStringLiteral("Iktató szám"), false, false, false, 100},
         {QStringLiteral("EVHO"), 9002177, QStringLiteral("Év.hó"), false, false, false, 70},
         {QStringLiteral("PROJEKT"), 9002509, QStringLiteral("Projekt"), false, false, false, 100},
         {QStringLiteral("PARTN_TIP"), 1002106, QStringLiteral("Partnercsoport"), false, false, false, 100},
         {QStringLiteral("MODELL"), 1000696, QStringLiteral("Model"), false, false, false, 100},
         {QStringLiteral("FO_MARKA"), 9002543, QStringLiteral("Fő márkanév"), false, false, false, 100},
         {QStringLiteral("CIKK_CS"), 1002104, QStringLiteral("Cikkcsoport"), false, false, false, 100},
         {QStringLiteral("KTS_NEV"), 1000102, QStringLiteral("Költséghely"), false, false, false, 100},
         {QStringLiteral("DEVIZA"), 1000106, QStringLiteral("Deviza"), false, false, false, 60}},
        m_itemSource.get());
    // These sums appear under the month groups, which List() forms when monthly sub-totals are
    // chosen.
    for (const char *f : {"TOSSZEG", "KOSSZEG", "EGYENLEG"})
        if (TZcxGridDBColumn *c = tvItems->ColumnByFieldName(QLatin1String(f))) {
            c->GroupFooterKind = qiro::grid::skSum;
            c->GroupFooterFormat = amount;
        }
    // The item's balance is no Romanian column; its variable symbol is a Czech and Slovak one.
    if (TZcxGridDBColumn *c = tvItems->ColumnByFieldName(QStringLiteral("EGYENLEG")))
        c->SetVisible(locality != u"RO");
    if (TZcxGridDBColumn *c = tvItems->ColumnByFieldName(QStringLiteral("VARIABLE_SYMBOL")))
        c->SetVisible(locality == u"CZ" || locality == u"SK");
    ZButton5 = NamedButton<TZButton>(TabS_list, "ZButton5", 9621051, "Nyomtatás");
    bt_kont = NamedButton<TZButton>(TabS_list, "bt_kont", 9621052, "Kontir");
    bt_tabl = NamedButton<TZButton>(TabS_list, "bt_tabl", 9621053, "Táblázat");
    Btn_groupopen = NamedButton<TZButton>(TabS_list, "Btn_groupopen", 9002435, "Minden csoportot kinyit");
    Btn_groupclose = NamedButton<TZButton>(TabS_list, "Btn_groupclose", 9002436, "Minden csoportot bezár");
    ZButton2 = NamedButton<TZButton>(TabS_list, "ZButton2", 9621054, "&Kilépés");
    // Stays off until an item row has the focus; the event filter and the focus signals of the two
    // grids switch it.
    bt_kont->setEnabled(false);
    auto *listButtons = new QHBoxLayout;
    for (TZButton *b : {ZButton5, bt_kont, bt_tabl, Btn_groupopen, Btn_groupclose})
        listButtons->addWidget(b);
    listButtons->addStretch(1);
    listButtons->addWidget(ZButton2);
    auto *listLayout = new QVBoxLayout(TabS_list);
    listLayout->addWidget(LabelDimenzio_main);
    listLayout->addWidget(LabelFilter);
    fokonyv_dim = new QTreeView(TabS_list);
    fokonyv_dim->setObjectName(QStringLiteral("fokonyv_dim"));
    fokonyv_dim->setHeaderHidden(true);
    // The model is set before the selection signal is connected further down, because setModel()
    // gives the view a new selection model and a connection to the old one would stay silent.
    m_tree = new QStandardItemModel(fokonyv_dim);
    fokonyv_dim->setModel(m_tree);
    l_bontas = new QLabel(exText(9621059, "Főkönyvön belüli bontás:"), TabS_list);
    l_bontas->setObjectName(QStringLiteral("l_bontas"));
    auto *treeColumn = new QVBoxLayout;
    treeColumn->addWidget(l_bontas);
    treeColumn->addWidget(fokonyv_dim, 1);
    auto *masterRow = new QHBoxLayout;
    masterRow->addLayout(treeColumn, 1);
    masterRow->addWidget(masterGrid, 3);
    listLayout->addLayout(masterRow, 3);
    listLayout->addWidget(itemGrid, 2);
    listLayout->addLayout(listButtons);
    // Only the item list needs the lower grid, so it starts hidden, and List() decides for each
    // listing.
    itemGrid->hide();

    // The account classes' page.
    LabelDimenzio_szlao = new QLabel(TabS_szlao);
    LabelDimenzio_szlao->setObjectName(QStringLiteral("LabelDimenzio_szlao"));
    l_szlaoszt = new QLabel(exText(9200090, "Számlaosztályok összesítése"), TabS_szlao);
    l_szlaoszt->setObjectName(QStringLiteral("l_szlaoszt"));
    auto *classGrid = new TZcxGrid(TabS_szlao);
    tvClasses = qiro::masterdata::CreateRegisterView(
        classGrid,
        {{QStringLiteral("FKV_SZAMLASZAM"), 9621042, QStringLiteral("Fkv.szám"), true, false, true, 80},
         {QStringLiteral("FKV_MEGNEVEZES"), 9621043, QStringLiteral("Megnevezés"), false, false, true, 300},
         {QStringLiteral("TOSSZEG"), 9621046, QStringLiteral("Forgalom T"), false, false, true, 120, false, amount},
         {QStringLiteral("KOSSZEG"), 9621047, QStringLiteral("Forgalom K"), false, false, true, 120, false, amount},
         {QStringLiteral("EGYENLEG"), 9621057, QStringLiteral("Egyenleg"), false, false, true, 120, false, amount},
         {QStringLiteral("TK"), 9001090, QStringLiteral("T/K"), false, false, true, 40}},
        m_classSource.get());
    // The summary rows (no number, or more than a class's one character) stand out.
    const auto summaryRow = [this](int row) {
        // Asked for rows without a record or while the set is closed, it answers false, so both
        // the bold type and the colour can use it without tests of their own.
        if (row < 0 || !m_classes->Active() || tvClasses->RowPosition(row) < 0)
            return false;
        const QString number = m_classes->ValueAt(tvClasses->RowPosition(row),
                                                  m_classes->FindField(QStringLiteral("FKV_SZAMLASZAM")))
                                   .toString()
                                   .trimmed();
        return number.size() != 1;
    };
    tvClasses->OnRowBold = summaryRow;
    tvClasses->OnCustomDrawRow = [this, summaryRow](int row, bool selected, QColor &, QColor &brush) {
        if (!selected && summaryRow(row))
            brush = palette().color(QPalette::Window);
    };
    ZButton3 = NamedButton<TZButton>(TabS_szlao, "ZButton3", 9621051, "Nyomtatás");
    auto *ZButton1 = NamedButton<TZButton>(TabS_szlao, "ZButton1", 9621054, "&Kilépés");
    auto *classButtons = new QHBoxLayout;
    classButtons->addWidget(ZButton3);
    classButtons->addStretch(1);
    classButtons->addWidget(ZButton1);
    auto *classLayout = new QVBoxLayout(TabS_szlao);
    classLayout->addWidget(LabelDimenzio_szlao);
    classLayout->addWidget(l_szlaoszt);
    classLayout->addWidget(classGrid, 1);
    classLayout->addLayout(classButtons);
    connect(ZButton1, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(ZButton3, &QAbstractButton::clicked, this, [this] {
        ShowGridExportPrint(this, tvClasses, LabelDimenzio_szlao->text(), l_szlaoszt->text(), true, true, QString(),
                            QString(), 1);
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);

    // Behaviour.
    m_virtualFlag = KMGetSysParamFlag(QStringLiteral("virtualis_nyito_hasznalat"));
    // The box exists even when the system parameter is off, so saved criteria may tick it;
    // Options() therefore tests the flag again.
    CB_virtualisnyito->setVisible(m_virtualFlag);
    connect(OkBtn1, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { List(); }); });
    connect(BitBtn1, &QAbstractButton::clicked, this, [this] {
        if (AppMessageDlgByID(9002864, mtConfirmation, mbYes | mbNo, QStringLiteral("Törli a feltételeket?")) == mrYes)
            ResetCriteria();
    });
    connect(CancelBtn1, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(bt_feltment, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { SaveCriteria(); }); });
    connect(bt_feltetel, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { LoadCriteria(); }); });
    connect(ZButton2, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(ZButton5, &QAbstractButton::clicked, this, [this] { PrintMaster(); });
    connect(Btn_groupopen, &QAbstractButton::clicked, this, [this] { ExpandAll(true); });
    connect(Btn_groupclose, &QAbstractButton::clicked, this, [this] { ExpandAll(false); });
    connect(bt_kont, &QAbstractButton::clicked, this, [this] { RepGuarded(this, [this] { OpenPosting(); }); });
    connect(bt_tabl, &QAbstractButton::clicked, this, [this] {
        // An empty name means that the user cancelled, and nothing is exported.
        const QString file = QFileDialog::getSaveFileName(this, bt_tabl->text(), QString(),
                                                          QStringLiteral("xls (*.xls *.xlsx)"));
        if (!file.isEmpty())
            RepGuarded(this, [&] { GridOpenFileHook()(ExportItems(file)); });
    });
    connect(BtnDateChoi, &QAbstractButton::clicked, this, [this] {
        // Setting the date from the dialog causes no focus change in the field, so the rule for
        // the first of January is applied by hand.
        if (LedgerChoosePeriod(this, dattol, datig))
            StartDateRule();
    });
    connect(btnFoksztol, &QAbstractButton::clicked, this, [this] { PickAccount(foksztol); });
    connect(btnFokszig, &QAbstractButton::clicked, this, [this] { PickAccount(fokszig); });
    connect(rgrp_tipus, &TZRadioGroup::OnChange, this, [this] { KindChanged(); });
    connect(Chb_only_open, &QAbstractButton::clicked, this, [this] {
        // "Only openings" and "with the openings of the year" exclude each other, and the box just
        // ticked wins. The handler listens to clicked, which setChecked() does not send, so
        // loading criteria does not start it.
        if (chb_nyito_data->isChecked() && Chb_only_open->isChecked())
            chb_nyito_data->setChecked(false);
    });
    for (QCheckBox *box : {Chb_nyito_oszlop, chb_vonal, cb_hossz})
        connect(box, &QAbstractButton::clicked, this, [this] {
            // Opening columns make sense only with the openings included beside the turnover, so
            // both other boxes are brought in line.
            if (Chb_nyito_oszlop->isChecked()) {
                Chb_only_open->setChecked(false);
                chb_nyito_data->setChecked(true);
            }
        });
    for (QCheckBox *box : {chb_csakhavi, chb_projekt})
        connect(box, &QAbstractButton::clicked, this, [this] {
            // Showing only the monthly rows requires that monthly rows are formed at all.
            if (chb_csakhavi->isChecked())
                chb_havi->setChecked(true);
        });
    for (QCheckBox *box : {chb_ugyfel, chb_bizonylatonkent, chb_storno})
        connect(box, &QAbstractButton::clicked, this, [this] {
            if (chb_ugyfel->isChecked() && chb_bizonylatonkent->isChecked())
                AppMessageDlgByID(1000134, mtWarning, mbOK,
                                  QStringLiteral("A \"Bizonylatonként összesítve\" kapcsoló és a \"Ügyfél név\" "
                                                 "kapcsoló együtt bekapcsolva, ügyfelenként nem minden esetben ad "
                                                 "korrekt értéket!"));
        });
    // Connected to toggled, not clicked, so that ticking the box from code also shows or hides the
    // two balance columns.
    connect(chb_soronkent, &QAbstractButton::toggled, this, [this](bool on) {
        for (const char *f : {"TEGYENLEG_TET", "KEGYENLEG_TET"})
            if (TZcxGridDBColumn *c = tvItems->ColumnByFieldName(QLatin1String(f)))
                c->SetVisible(on);
    });
    // The lower number fills the upper one while they still agree but for one character.
    // A number copied so is the user's to replace: the first key typed into the upper box
    // starts it anew.
    for (QLineEdit *edit : {foksztol, bizszam_tol, iktat_tol})
        connect(edit, &QLineEdit::textEdited, this, [this, edit](const QString &lower) {
            QLineEdit *upper = edit == foksztol ? fokszig : edit == bizszam_tol ? bizszam_ig : iktat_ig;
            const QString before = upper->text();
            // While "381" is typed, the upper box holds "38" and follows to "381"; when a
            // character is deleted, "381" follows back to "38". Once the user has entered
            // something different, such as "399", it is left alone.
            if (before.isEmpty() || before == lower.left(lower.size() - 1) || lower == before.left(before.size() - 1)) {
                // setText() does not send textEdited, so the mark set next is not removed by the
                // handler that watches the upper box.
                upper->setText(lower);
                m_copiedUpper.insert(upper);
            }
        });
    for (QLineEdit *upper : {fokszig, bizszam_ig, iktat_ig}) {
        upper->installEventFilter(this);
        // As soon as the user edits the upper number it is no longer a copy, and the next key must
        // not clear it.
        connect(upper, &QLineEdit::textEdited, this, [this, upper] { m_copiedUpper.remove(upper); });
    }
    for (QWidget *w : {static_cast<QWidget *>(dattol), static_cast<QWidget *>(osszegzes),
                       static_cast<QWidget *>(ChB_calcgyujto), static_cast<QWidget *>(foksztol),
                       static_cast<QWidget *>(fokszig)})
        w->installEventFilter(this);
    connect(tvMaster, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        // A new focused account means new items below, so the posting button is switched off until
        // one of them is chosen.
        bt_kont->setEnabled(false);
        FilterItems();
        ListToTree();
    });
    // clear() on the model keeps this connection alive, since the selection model belongs to the
    // view and stays the same.
    connect(fokonyv_dim->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { TreeToList(); });
    connect(chb_nullas, &QAbstractButton::toggled, this, [this](bool on) {
        // If accounts without items are wanted in the list, the tree must show them too; the
        // reverse is left to the user.
        if (!on)
            chb_csakertek->setChecked(false);
    });
    connect(tvItems, &TZcxGridDBTableView::FocusedRowChanged, this,
            [this](int row) { bt_kont->setEnabled(row >= 0 && m_items->Active() && tvItems->hasFocus()); });
    tvItems->installEventFilter(this);
    tvMaster->installEventFilter(this);
    // Ticked after its signal is connected, so that the balance columns become visible through it.
    chb_soronkent->setChecked(true);
    ResetCriteria();
    resize(1180, 700);
}

// The views are child widgets and outlive the data sources, which are members and go first. They
// are detached here while both still exist.
Tfokfeladlista::~Tfokfeladlista()
{
    tvMaster->SetDataSource(nullptr);
    tvItems->SetDataSource(nullptr);
    tvClasses->SetDataSource(nullptr);
}

// Collects the small rules of several fields: a copied number replaced by typing, Delete clearing
// an account field, the posting button following the focus, and corrections when a field is left.
// Except for Delete, the events go on to their normal handling.
bool Tfokfeladlista::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *upper = qobject_cast<QLineEdit *>(watched);
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        // The box is emptied but the key is not consumed, so the typed character becomes the first
        // one of the new number. Keys without a printable character, such as the arrows, leave the
        // copy in place.
        if (upper && m_copiedUpper.contains(upper) && !typed.isEmpty() && typed.at(0).isPrint()) {
            m_copiedUpper.remove(upper);
            upper->clear();
        }
    }
    // Delete clears the whole number, not one character, and the event ends here.
    if (event->type() == QEvent::KeyPress && (watched == foksztol || watched == fokszig) &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        static_cast<QLineEdit *>(watched)->clear();
        return true;
    }
    // "Kontir" works on an item row that has the focus.
    if (event->type() == QEvent::FocusIn && (watched == tvItems || watched == tvMaster))
        bt_kont->setEnabled(watched == tvItems && m_items->Active() && tvItems->FocusedRowIndex() >= 0);
    if (event->type() == QEvent::FocusOut) {
        if (watched == dattol) {
            StartDateRule();
        } else if (watched == osszegzes) {
            // A comparison of single characters: "7" becomes "3", and an empty field becomes "0"
            // because the empty text sorts below it.
            QString n = osszegzes->text();
            if (n > QLatin1String("3"))
                n = QStringLiteral("3");
            else if (n < QLatin1String("0"))
                n = QStringLiteral("0");
            osszegzes->setText(n);
            // Summing by leading characters and computing collectors exclude each other. The field
            // left last decides: a number above 0 unticks the collectors, and leaving the ticked
            // box sets the number back to 0.
            if (n > QLatin1String("0"))
                ChB_calcgyujto->setChecked(false);
        } else if (watched == ChB_calcgyujto && ChB_calcgyujto->isChecked()) {
            osszegzes->setText(QStringLiteral("0"));
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Escape asks before closing, since the criteria would be lost. On the criteria page Enter moves
// to the next field and Shift+Enter to the previous one; on a button it keeps its usual effect.
void Tfokfeladlista::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        if (AppMessageDlgByID(9001931, mtConfirmation, mbYes | mbNo, QStringLiteral("Kilép?")) == mrYes)
            reject();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QAbstractButton *>(focusWidget()) && pages->currentWidget() == TabS_felt) {
        focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    TZForm::keyPressEvent(event);
}

void Tfokfeladlista::ResetCriteria()
{
    foksztol->clear();
    fokszig->clear();
    // The dates are set before StartDateRule() at the end, which derives the opening boxes from
    // them.
    LedgerStartPeriod(dattol, datig);
    rgrp_tipus->SetItemIndex(ekAccounts);
    // Called directly so that the visibility of the fields is settled even when the kind did not
    // change.
    KindChanged();
    m_detailsExpanded = false;
    chb_bizszam->setChecked(KMGetSysParamFlag(QStringLiteral("biz_sz")));
    chb_iktat->setChecked(KMGetSysParamFlag(QStringLiteral("ikt_sz")));
    StartDateRule();
}

// Openings belong to the start of the year, so they are offered only for a period from 1 January.
// With 1 January 2024 the first box is ticked and free to change; with 1 February, or no valid
// date, both boxes are unticked and locked.
void Tfokfeladlista::StartDateRule()
{
    const QDate from = DeskDay(dattol);
    const bool first = from.isValid() && exStartsYear(from);
    chb_nyito_data->setEnabled(first);
    chb_nyito_data->setChecked(first);
    CB_virtualisnyito->setEnabled(first);
    if (!first)
        CB_virtualisnyito->setChecked(false);
}

// Shows the fields that apply to the chosen kind and gives the hidden ones a neutral value. The
// comparisons with ekCollectors depend on the order of the kinds: items, accounts and collectors
// come before the classes and the monthly list.
void Tfokfeladlista::KindChanged()
{
    const int k = rgrp_tipus->ItemIndex();
    chk_jogcimenkent->setVisible(k <= ekCollectors);
    chb_szlaoszt->setVisible(k <= ekCollectors);
    chb_storno->setVisible(k == ekItems);
    osszegzes->setVisible(k <= ekCollectors);
    if (QLabel *caption = TabS_felt->findChild<QLabel *>(QStringLiteral("l_osszegzes")))
        caption->setVisible(k <= ekCollectors);
    // The field is hidden for these kinds, and a number left in it would still add summary rows.
    if (k > ekCollectors)
        osszegzes->setText(QStringLiteral("0"));
    // isVisibleTo() asks whether the field would show if its page did. isVisible() would answer
    // false while the constructor runs, before the window is shown.
    ChB_calcgyujto->setVisible(osszegzes->isVisibleTo(TabS_felt));
    if (QGroupBox *columns = TabS_felt->findChild<QGroupBox *>(QStringLiteral("gb_oszlopok")))
        columns->setEnabled(k == ekItems || k == ekAccounts);
    chb_nullas->setVisible(k <= ekCollectors);
    // Leaving out accounts without values is switched on again at each change of kind; the user
    // can untick it afterwards where the box is visible.
    if (chb_nullas->isVisibleTo(TabS_felt) || k == ekCollectors || k == ekMonthly)
        chb_nullas->setChecked(true);
}

// Takes a snapshot of the controls. Some boxes stay ticked while hidden, so options that belong to
// certain kinds are tested against the kind here and the compose functions need not do it.
TExtractOptions Tfokfeladlista::Options() const
{
    TExtractOptions o;
    o.kind = rgrp_tipus->ItemIndex();
    o.from = DeskDay(dattol);
    o.to = DeskDay(datig);
    o.accountFrom = foksztol->text().trimmed();
    o.accountTo = fokszig->text().trimmed();
    o.openings = chb_nyito_data->isChecked();
    o.openingColumns = Chb_nyito_oszlop->isChecked();
    o.onlyOpenings = Chb_only_open->isChecked();
    o.collectors = ChB_calcgyujto->isChecked();
    o.noZero = chb_nullas->isChecked();
    // toInt() gives 0 for an empty or unreadable text, and the bounds also hold when the list is
    // started before the field has lost the focus.
    o.summary = qBound(0, osszegzes->text().toInt(), 3);
    o.closing = CB_zarokkal->isChecked();
    o.extendedChart = chk_jogcimenkent->isChecked() && o.kind <= ekCollectors;
    o.longOnly = cb_hossz->isChecked();
    o.virtualOpenings = m_virtualFlag && CB_virtualisnyito->isChecked();
    o.withReversed = chb_storno->isChecked() && o.kind == ekItems;
    o.perDocument = chb_bizonylatonkent->isChecked();
    // The blank entries deliver an empty key or 0, which the conditions take as no filter.
    o.site = telep->currentData().toString();
    o.brand = main_brand->currentData().toInt();
    o.costFrom = kts_tol->currentData().toString();
    o.costTo = kts_ig->currentData().toString();
    o.documentFrom = bizszam_tol->text().trimmed();
    o.documentTo = bizszam_ig->text().trimmed();
    o.registrationFrom = iktat_tol->text().trimmed();
    o.registrationTo = iktat_ig->text().trimmed();
    TZLanguageSource *source = GetLanguageSource();
    // The server's texts are numbered from 1, the active language from 0; without a language
    // source it is 1.
    o.language = (source ? source->ActiveLanguage() : 0) + 1;
    return o;
}

// Checks and corrects the criteria, empties the old result, then fills the tree, the account list
// and, for the item list, the items. It returns false when nothing was listed. The tab is added
// only at the end, so a failure on the way does not leave a half-filled page in view.
bool Tfokfeladlista::List()
{
    m_items->Close();
    QDate from = DeskDay(dattol), to = DeskDay(datig);
    // The chart of accounts and the openings are per year, so a longer range is cut: 1 November
    // 2023 to 15 February 2024 becomes 1 November to 31 December 2023. The field is changed too,
    // so the user sees what was listed.
    if (from.isValid() && to.isValid() && from.year() != to.year()) {
        AppMessageDlgByID(9200091, mtWarning, mbOK, QStringLiteral("Csak éven belül lehet lekérdezni!"));
        to = QDate(from.year(), 12, 31);
        datig->SetDate(qiro::ToDateTime(to));
    }
    if (from.isValid() && to.isValid() && to < from) {
        AppMessageDlgByID(9200092, mtWarning, mbOK,
                          QStringLiteral("A dátumtól mező nem lehet nagyobb mint a dátumig mező!"));
        from = to;
        dattol->SetDate(qiro::ToDateTime(from));
    }
    // Compared as text, like the account numbers in the statement. A lower number with an empty
    // upper one is refused as well, since any text sorts after the empty one.
    if (foksztol->text() > fokszig->text()) {
        AppMessageDlgByID(9200093, mtWarning, mbOK,
                          QStringLiteral("A főkönyvtől mező nem lehet nagyobb mint a főkönyvig mező!"));
        foksztol->setFocus();
        return false;
    }
    m_classes->Close();
    m_master->Close();
    // Old results leave the view before new ones are read. For a page that is no tab at the moment
    // indexOf() gives -1, which removeTab() ignores.
    pages->removeTab(pages->indexOf(TabS_list));
    pages->removeTab(pages->indexOf(TabS_szlao));
    // Read only now, because the checks above may have changed the dates.
    const TExtractOptions o = Options();
    if (!o.from.isValid() || !o.to.isValid())
        return false;
    bt_tabl->setVisible(o.kind == ekItems);
    Btn_groupopen->setVisible(o.kind == ekItems);
    Btn_groupclose->setVisible(o.kind == ekItems);
    m_detailsExpanded = false;
    // The virtual opening of the year before, once per window; a failure leaves it undone.
    if (o.virtualOpenings && !m_virtualMade) {
        // The flag is set after the call, so an exception skips it and the next listing tries
        // again. For a listing of 2024 the procedure runs with 2023.
        RunRegisterProc(QStringLiteral("virt_fkv_nyitas_zaras"), {{QStringLiteral("pev"), o.from.year() - 1}});
        m_virtualMade = true;
    }
    // The class totals come from a procedure of their own; neither the tree nor the account list
    // is needed for them.
    if (o.kind == ekClasses) {
        FillClasses(o);
        return true;
    }
    FillTree(o);
    if (osszegzes->text().isEmpty())
        osszegzes->setText(QStringLiteral("0"));
    // The master columns follow the options.
    const bool openingColumns = o.OpeningsInColumns() || o.kind == ekMonthly;
    // The monthly list uses the same four fields for its own figures, so they are shown there
    // regardless of the option for opening columns.
    for (const char *f : {"NTOSSZEG", "NKOSSZEG", "NTEGYENLEG", "NKEGYENLEG"})
        if (TZcxGridDBColumn *c = tvMaster->ColumnByFieldName(QLatin1String(f)))
            c->SetVisible(openingColumns);
    for (const char *f : {"ETOSSZEG", "EKOSSZEG"})
        if (TZcxGridDBColumn *c = tvMaster->ColumnByFieldName(QLatin1String(f)))
            c->SetVisible(o.kind == ekMonthly);
    // The name column gives up width when the opening columns need room.
    if (TZcxGridDBColumn *c = tvMaster->ColumnByFieldName(QStringLiteral("FKV_MEGNEVEZES")))
        c->SetWidth(o.OpeningsInColumns() ? 164 : 334);
    const bool monthly = o.kind == ekMonthly;
    if (TZcxGridDBColumn *c = tvMaster->ColumnByFieldName(QStringLiteral("NTEGYENLEG")))
        c->SetCaption(monthly ? exText(9001970, "Halmozott forgalom T") : exText(9002881, "Nyitó egyenleg T"));
    if (TZcxGridDBColumn *c = tvMaster->ColumnByFieldName(QStringLiteral("NKEGYENLEG")))
        c->SetCaption(monthly ? exText(9001971, "Halmozott forgalom K") : exText(9002882, "Nyitó egyenleg K"));
    ComposeExtract(m_template, o);
    m_master->SetSql(m_template);
    // After SetSql(), because the parameters belong to the new text; exBind() leaves out what this
    // text does not name.
    exBind(*m_master, m_template, ExtractParameters(o));
    LedgerOpenWaiting(*m_master);
    // Columns saved with the criteria are arranged after opening and after the visibility set
    // above, so the saved layout has the last word.
    KMApplyGridLayout(tvMaster, m_layoutMaster.get());
    // The monthly list stands by account class; it and the item list show every row open.
    if (TZcxGridDBColumn *c = tvMaster->ColumnByFieldName(QStringLiteral("SZ_EGY")))
        c->SetGroupIndex(o.kind == ekMonthly ? 0 : -1);
    if (o.kind == ekItems || o.kind == ekMonthly)
        tvMaster->FullExpand();
    m_running.Clear();
    TabS_list->findChild<TZcxGrid *>(QStringLiteral("gridItems"))->setVisible(o.kind == ekItems);
    if (o.kind == ekItems) {
        ComposeExtractItems(m_itemTemplate, o);
        m_items->SetSql(m_itemTemplate);
        exBind(*m_items, m_itemTemplate, ExtractItemParameters(o));
        LedgerOpenWaiting(*m_items);
        // Must run before FilterItems(): it walks through the dataset, and with a filter on, the
        // other accounts' items would get no balance.
        FillItemBalances();
        const QList<QPair<QCheckBox *, const char *>> columns{
            {chb_telep, "TELEPHELY"},       {chb_ugyfel, "KNYVCIM_NEV"},   {chb_iktat, "T_SZLAFEJ_IKTATSZAM"},
            {chb_bizszam, "KONT_BIZSZAM"},   {chb_rendeles, "ORDERNUMBER"}, {chb_ellen, "ELLSZ"},
            {chb_projekt, "PROJEKT"},        {chb_partnercs, "PARTN_TIP"},  {chb_modell, "MODELL"},
            {chb_fomarka, "FO_MARKA"},       {chb_cikkcs, "CIKK_CS"},       {chb_ktg, "KTS_NEV"},
            {chb_deviza, "DEVIZA"}};
        for (const auto &[box, field] : columns)
            if (TZcxGridDBColumn *c = tvItems->ColumnByFieldName(QLatin1String(field)))
                c->SetVisible(box->isChecked());
        // The month's sub-totals under its items, or only the sub-totals.
        if (TZcxGridDBColumn *month = tvItems->ColumnByFieldName(QStringLiteral("EVHO"))) {
            // Grouping by month exists only together with its footers; -1 takes the grouping off
            // again after an earlier listing.
            month->SetGroupIndex(chb_havi->isChecked() ? 0 : -1);
            tvItems->SetGroupFootersVisible(chb_havi->isChecked());
        }
        // Remembers how the groups should stand, because FilterItems() rebuilds them at each
        // change of account. With only the monthly rows wanted they stay closed.
        m_detailsExpanded = !(chb_havi->isChecked() && chb_csakhavi->isChecked());
        FilterItems();
        KMApplyGridLayout(tvItems, m_layoutItems.get());
    }
    BuildFilterLabel();
    // Places the tree on the first focused account; m_syncing keeps this from moving the list in
    // turn.
    ListToTree();
    pages->addTab(TabS_list, exText(9002845, "Lista"));
    pages->setCurrentWidget(TabS_list);
    if (chb_szlaoszt->isChecked() && chb_szlaoszt->isVisibleTo(TabS_felt))
        FillClasses(o);
    // FillClasses() adds its tab and switches to it, so the account list is brought to the front
    // again.
    pages->setCurrentWidget(TabS_list);
    return true;
}

// Loads the totals per account class from a procedure, writes the criteria into the page's heading
// and adds the page as a tab. It is used both for the class list itself and as an extra page
// beside the other lists.
void Tfokfeladlista::FillClasses(const TExtractOptions &o)
{
    QVariant doc;
    JsonNewObject(doc);
    // The first day travels as "pdate_to", the last one as "pdate_from".
    JsonPut(doc, QStringLiteral("pdate_to"), PeriodDayParam(o.from));
    JsonPut(doc, QStringLiteral("pdate_from"), PeriodDayParam(o.to));
    JsonPut(doc, QStringLiteral("pnegyig"), exText(9002840, "4-ig"));
    JsonPut(doc, QStringLiteral("pkilencig"), exText(9002841, "9-ig"));
    JsonPut(doc, QStringLiteral("pkilencigossz"), exText(9002841, "9-ig"));
    // The status condition travels as SQL text without a leading "and", unlike the one from
    // exStatus().
    JsonPut(doc, QStringLiteral("status"), o.virtualOpenings ? QStringLiteral("  ff.kont_status in('K','V')  ")
                                                             : QStringLiteral("  ff.kont_status in('K')  "));
    const QVariant rows = PeriodWorkCall(QStringLiteral("acc_document.get_account_classes"), {doc});
    m_classes->Close();
    m_classes->LoadJsonResult(rows);
    // Without a loaded result the page is not added, and the criteria page stays in front.
    if (!m_classes->Active())
        return;
    const auto day = [](const QDate &d) { return d.toString(QStringLiteral("yyyy.MM.dd.")); };
    QString title = FormatB(exText(9002453, "%s dátumok között"), {day(o.from) + u'-' + day(o.to)});
    // The pieces are trimmed because their texts carry spaces for the other label; here each
    // starts directly with its comma.
    if (o.openings)
        title += exText(9200072, ", Éveleji nyitókkal ").trimmed();
    else if (o.onlyOpenings)
        title += exText(9200073, ", CSAK nyitókkal ").trimmed();
    if (o.virtualOpenings)
        title += exText(9200074, ", virtuális nyitókkal ").trimmed();
    if (!o.closing)
        title += exText(9200075, ", záró tételek nélkül ").trimmed();
    if (o.kind == ekItems && o.perDocument)
        title += u' ' + exText(9001977, ", Bizonylatonként összesítve ").trimmed();
    LabelDimenzio_szlao->setText(title);
    osszegzes->setText(QStringLiteral("0"));
    pages->addTab(TabS_szlao, exText(9002846, "Számlaosztályok"));
    pages->setCurrentWidget(TabS_szlao);
}

// Rebuilds the tree beside the list from its own statement, with the same dates, range and filters
// as the list, so both show the same part of the chart.
void Tfokfeladlista::FillTree(const TExtractOptions &o)
{
    QStringList lines = ExtractTreeTemplate();
    ComposeExtractTree(lines, o, chb_csakertek->isChecked());
    std::unique_ptr<TZRpcClientDBQuery> query = LedgerQuery(lines);
    exBind(*query, lines,
           {{QStringLiteral("pdate_tol"), exDayStart(o.from)},
            {QStringLiteral("pdate_ig"), exDayEnd(o.to)},
            {QStringLiteral("pszamtol"), o.accountFrom.isEmpty() ? QStringLiteral("0") : o.accountFrom},
            {QStringLiteral("pszamig"), o.accountTo.isEmpty() ? kTop : o.accountTo},
            {QStringLiteral("pev"), o.from.year()},
            {QStringLiteral("ptelep"), o.site},
            {QStringLiteral("pmarka"), o.brand},
            {QStringLiteral("pkts_tol"), o.costFrom},
            {QStringLiteral("pkts_ig"), o.costTo},
            {QStringLiteral("pbizsz_tol"), o.documentFrom},
            {QStringLiteral("pbizsz_ig"), o.documentTo},
            {QStringLiteral("piktat_tol"), o.registrationFrom},
            {QStringLiteral("piktat_ig"), o.registrationTo}});
    LedgerOpenWaiting(*query);
    // Clearing and filling the model changes the current node, which would call TreeToList() in
    // the middle of the work. The rollback object resets the flag when the function ends, also by
    // an exception.
    const QScopedValueRollback<bool> guard(m_syncing, true);
    m_tree->clear();
    QHash<QString, QStandardItem *> nodes;
    for (query->First(); !query->Eof(); query->Next()) {
        const QString key = RepFieldText(query.get(), "FKV_SZAMLASZAM").trimmed();
        auto *item = new QStandardItem(RepFieldText(query.get(), "FKV_MEGNEVEZES").trimmed());
        item->setEditable(false);
        // Each node carries three values: its key, the account id and the parent's key.
        // TreeToList() uses the first, ListToTree() the other two.
        item->setData(key, Qt::UserRole);
        item->setData(RepFieldText(query.get(), "FKV_ID"), Qt::UserRole + 1);
        item->setData(RepFieldText(query.get(), "FKV_SZAMLASZAM1").trimmed(), Qt::UserRole + 2);
        // Works in one pass because the rows are sorted by key and parents come first. If 38 is
        // missing from the result, 381 goes to the top level, even when 3 is there.
        QStandardItem *parent = nodes.value(RepFieldText(query.get(), "FKV_SZAMLASZAM1").trimmed());
        (parent ? parent : m_tree->invisibleRootItem())->appendRow(item);
        nodes.insert(key, item);
    }
}

// The tree's node moves the list to the first account starting with its key.
void Tfokfeladlista::TreeToList()
{
    // Ends at once when the change comes from the list itself or while the tree is being built.
    if (m_syncing || !m_master->Active())
        return;
    const QString key = fokonyv_dim->currentIndex().data(Qt::UserRole).toString();
    if (key.isEmpty())
        return;
    // Moving the focus in the list would otherwise call ListToTree(), which could move the tree
    // away from the node just chosen.
    const QScopedValueRollback<bool> guard(m_syncing, true);
    const TField *number = m_master->FieldByName(QStringLiteral("FKV_SZAMLASZAM"));
    // Goes through the rows as the grid shows them and stops at the first match: the key "38"
    // stops at 38 or, if that is not listed, at 381.
    for (int row = 0; row < tvMaster->RowCount(); ++row)
        if (m_master->ValueAt(tvMaster->RowPosition(row), number).toString().trimmed().startsWith(key, Qt::CaseInsensitive)) {
            tvMaster->SetFocusedRowIndex(row);
            FilterItems();
            return;
        }
}

// The list's row shows its breakdown as a hint and moves the tree to its account.
void Tfokfeladlista::ListToTree()
{
    // The opposite way, from list to tree. It also runs after each listing, so it must cope with
    // an empty list.
    if (m_syncing || !m_master->Active())
        return;
    const int row = tvMaster->FocusedRowIndex();
    if (row < 0)
        return;
    const int at = tvMaster->RowPosition(row);
    const QString hint = m_master->ValueAt(at, m_master->FieldByName(QStringLiteral("DNEV"))).toString();
    tvMaster->setToolTip(hint);
    l_bontas->setToolTip(hint);
    // The hint text replaces the caption while the account has a breakdown; otherwise the plain
    // caption returns.
    l_bontas->setText(hint.isEmpty() ? exText(9621059, "Főkönyvön belüli bontás:") : hint);
    const QString id = m_master->ValueAt(at, m_master->FieldByName(QStringLiteral("FKV_ID"))).toString();
    const QString number = m_master->ValueAt(at, m_master->FieldByName(QStringLiteral("FKV_SZAMLASZAM"))).toString().trimmed();
    // Accounts are found by id. Collector and summary rows have the id 0, which stands for no
    // account, so the second search takes the first node whose parent key begins with the number:
    // for collector 38 this is its first sub-account.
    QModelIndexList found = m_tree->match(m_tree->index(0, 0), Qt::UserRole + 1, id, 1,
                                          Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty() && !number.isEmpty())
        found = m_tree->match(m_tree->index(0, 0), Qt::UserRole + 2, number, 1,
                              Qt::MatchStartsWith | Qt::MatchRecursive);
    if (found.isEmpty())
        return;
    // Without the flag, setting the current node would call TreeToList() and move the focus in the
    // list again.
    const QScopedValueRollback<bool> guard(m_syncing, true);
    fokonyv_dim->setCurrentIndex(found.first());
}

void Tfokfeladlista::FillItemBalances()
{
    m_running.Clear();
    // The first choice counts from the beginning of the year and includes the balance before the
    // period; the second starts each account at 0.
    m_running.fromYearStart = rg_osszegzes->ItemIndex() == 0;
    // The views stay quiet while each row is edited. EnableControls() after the loop must follow,
    // or the grid would not show the data.
    m_items->DisableControls();
    for (m_items->First(); !m_items->Eof(); m_items->Next()) {
        // The row's present values are handed over, because Apply() fills in only rows in which
        // both are 0.
        double debitBalance = exField(m_items.get(), "TEGYENLEG_TET"),
               creditBalance = exField(m_items.get(), "KEGYENLEG_TET");
        m_running.Apply(RepFieldText(m_items.get(), "FKV_SZAMLASZAM"), exField(m_items.get(), "TET_NYITO"),
                        exField(m_items.get(), "TOSSZEG"), exField(m_items.get(), "KOSSZEG"), debitBalance,
                        creditBalance);
        // Changes a field of the loaded row, which needs the usual sequence of Edit, SetValue and
        // Post for each record.
        m_items->Edit();
        m_items->FieldByName(QStringLiteral("TEGYENLEG_TET"))->SetValue(debitBalance);
        m_items->FieldByName(QStringLiteral("KEGYENLEG_TET"))->SetValue(creditBalance);
        m_items->Post();
    }
    m_items->First();
    m_items->EnableControls();
    m_running.Clear();
}

// The items under the focused account.
void Tfokfeladlista::FilterItems()
{
    // Called at each change of the focused account and after exporting. It needs the balances
    // already in place, since it hides the rows of the other accounts.
    if (!m_items->Active())
        return;
    const int row = tvMaster->FocusedRowIndex();
    QString account;
    if (m_master->Active() && row >= 0)
        account = m_master->ValueAt(tvMaster->RowPosition(row), m_master->FieldByName(QStringLiteral("FKV_SZAMLASZAM")))
                      .toString();
    // The account is captured by value because the filter stays in use after this function
    // returns. It compares beginnings, so collector 38 shows the items of 381 as well, and an
    // empty account lets all items through.
    m_items->OnFilterRecord = [account](TDataSet *set, bool &accept) {
        const TField *number = set->FindField(QStringLiteral("FKV_SZAMLASZAM"));
        accept = account.isEmpty() || (number && number->AsString().trimmed().startsWith(account));
    };
    // Switched off and on again so that the dataset applies the new condition even when a filter
    // was already active.
    m_items->SetFiltered(false);
    m_items->SetFiltered(true);
    // Filtering lays the groups out anew: they stay as they were opened or closed.
    if (m_detailsExpanded)
        tvItems->FullExpand();
    else
        tvItems->FullCollapse();
}

// Describes the criteria above the list; PrintMaster() prints both labels as the subtitle. It runs
// after the account list is open, since it takes account names from it.
void Tfokfeladlista::BuildFilterLabel()
{
    QString text;
    const QString lower = foksztol->text().trimmed(), upper = fokszig->text().trimmed();
    const QString account = exText(9200076, "Fkv.:");
    // The first and the last row's names, read without moving the list.
    const auto nameAt = [this](bool last) {
        const int count = m_master->RecordCount();
        return count == 0 ? QString()
                          : m_master->ValueAt(last ? count - 1 : 0, m_master->FieldByName(QStringLiteral("FKV_MEGNEVEZES")))
                                .toString()
                                .trimmed();
    };
    // One single account shows the name of the first row, a real range the name of the last one.
    // If only one limit is filled, no account is mentioned.
    if (!lower.isEmpty() && lower == upper)
        text = account + u' ' + lower + u' ' + nameAt(false);
    else if (!lower.isEmpty() && !upper.isEmpty())
        text = account + u' ' + lower + QStringLiteral(" - ") + upper + u' ' + nameAt(true);
    if (!telep->currentData().toString().isEmpty())
        text += (text.isEmpty() ? QString() : QStringLiteral(",   ")) + exText(9200077, "Teleph:") +
                telep->currentData().toString();
    if (main_brand->currentData().toInt() != 0)
        text += (text.isEmpty() ? QString() : QStringLiteral(",   ")) + exText(9002256, "Fő márka:") +
                main_brand->currentText();
    const QString period = dattol->text() + QStringLiteral(" - ") + datig->text();
    // The period has a label of its own when there is something else to say; otherwise it moves
    // into the filter label and the first label stays empty.
    if (!text.isEmpty()) {
        LabelDimenzio_main->setText(period);
    } else {
        text = period;
        LabelDimenzio_main->clear();
    }
    if (chb_nyito_data->isChecked())
        text += exText(9200072, ", Éveleji nyitókkal ");
    else if (Chb_only_open->isChecked())
        text += exText(9200073, ", CSAK nyitókkal ");
    if (m_virtualFlag && CB_virtualisnyito->isChecked())
        text += exText(9200074, ", virtuális nyitókkal ");
    if (rgrp_tipus->ItemIndex() == ekItems && chb_bizonylatonkent->isChecked())
        text += u' ' + exText(9001977, ", Bizonylatonként összesítve ");
    if (!CB_zarokkal->isChecked())
        text += exText(9200075, ", záró tételek nélkül ");
    LabelFilter->setText(text);
}

// Opens the document behind the focused item. The item is read again by its id, because the list
// carries the kind but no header ids, and it may have been deleted in the meantime.
void Tfokfeladlista::OpenPosting()
{
    const int row = tvItems->FocusedRowIndex();
    if (!m_items->Active() || row < 0)
        return;
    const QVariant id =
        m_items->ValueAt(tvItems->RowPosition(row), m_items->FieldByName(QStringLiteral("KONT_ID")));
    const QList<QVariantMap> found = RegisterQueryRows(
        QStringLiteral("SELECT * FROM fkv_forgalom WHERE kont_id = :pid"), {{QStringLiteral("pid"), id}});
    if (found.size() != 1) {
        AppMessageDlgByID(9001207, mtWarning, mbOK, QStringLiteral("A könyvelési tétel nem található!"));
        return;
    }
    const QVariantMap &item = found.first();
    const QString kind = item.value(QStringLiteral("BIZONYLATTIPUS")).toString().trimmed().toUpper();
    // Leads from the document kind to the column that holds the id of its header. Kind "S" with
    // T_SZLAFEJ_ID 1500 opens the posting window with the key "1500".
    static const QHash<QString, QString> keys{{QStringLiteral("S"), QStringLiteral("T_SZLAFEJ_ID")},
                                              {QStringLiteral("P"), QStringLiteral("T_PTARFEJ_ID")},
                                              {QStringLiteral("B"), QStringLiteral("T_BANKFEJ_ID")},
                                              {QStringLiteral("L"), QStringLiteral("T_BEFEJ_ID")},
                                              {QStringLiteral("E"), QStringLiteral("T_EGYEBFEJ_ID")},
                                              {QStringLiteral("V"), QStringLiteral("K_VEGYES_FEJID")}};
    // An opening item belongs to no document the posting window knows.
    if (!keys.contains(kind)) {
        AppMessageDlgByID(9001207, mtWarning, mbOK, QStringLiteral("A könyvelési tétel nem található!"));
        return;
    }
    TPostingWindowRequest request;
    request.kind = kind;
    request.key = item.value(keys.value(kind)).toString();
    request.readOnly = false;
    TAccountingServices::ShowPosting(request);
}

void Tfokfeladlista::ExpandAll(bool open)
{
    // Both grids get the same state, and the member below keeps it for the next time the items are
    // filtered.
    for (TZcxGridDBTableView *v : {tvMaster, tvItems})
        if (open)
            v->FullExpand();
        else
            v->FullCollapse();
    m_detailsExpanded = open;
}

// Prints the account list with temporary changes to the grid itself, which are undone after the
// call. The lines and the font are saved first for this reason.
void Tfokfeladlista::PrintMaster()
{
    // Open item rows under the accounts print, but make no file.
    const bool expandedItems = m_items->Active() && rgrp_tipus->ItemIndex() == ekItems && m_detailsExpanded;
    const bool monthly = rgrp_tipus->ItemIndex() == ekMonthly;
    // Without lines the grid prints without them; the monthly list prints small, landscape.
    const bool lines = tvMaster->showGrid();
    const QFont font = tvMaster->font();
    tvMaster->setShowGrid(chb_vonal->isChecked());
    if (monthly) {
        QFont small = font;
        small.setPointSize(8);
        tvMaster->setFont(small);
    }
    ShowGridExportPrint(this, tvMaster, windowTitle(), LabelDimenzio_main->text() + u' ' + LabelFilter->text(), true,
                        !expandedItems, QString(), QString(), monthly ? 0 : 1);
    // Puts back what was saved above, so a printed list leaves no mark on the screen.
    tvMaster->setShowGrid(lines);
    tvMaster->setFont(font);
}

// Writes the items to a spreadsheet file and returns its name for opening, or an empty text when
// there are no items loaded. The columns follow the grid, with hidden ones left out.
QString Tfokfeladlista::ExportItems(const QString &file)
{
    if (!m_items->Active())
        return QString();
    RegisterOfficePackages();
    TZOVLocalProvider provider(this);
    provider.SetOfficeKind(ovWorkbookFile);
    TZOVSpreadSheet sheet(this);
    sheet.NewDoc();
    QList<TZcxGridDBColumn *> columns;
    // The account number is exported even when its column is hidden: the file holds the items of
    // all accounts, and without it they could not be told apart.
    for (int i = 0; i < tvItems->ColumnCount(); ++i)
        if (TZcxGridDBColumn *c = tvItems->GetColumn(i); c && (c->Visible() || c->FieldName() == u"FKV_SZAMLASZAM"))
            columns << c;
    for (int c = 0; c < columns.size(); ++c)
        sheet.SetCellValue(c, 0, columns.at(c)->Caption());
    // Every item, not only those of the focused account.
    m_items->SetFiltered(false);
    // Row 0 holds the captions, so the items start at 1. SetCellValue() takes the column first and
    // the row second.
    int row = 1;
    for (m_items->First(); !m_items->Eof(); m_items->Next(), ++row)
        for (int c = 0; c < columns.size(); ++c)
            sheet.SetCellValue(c, row, RepFieldCell(m_items.get(), columns.at(c)->FieldName()));
    sheet.SaveDoc(file);
    sheet.CloseDoc(false);
    // Puts the filter of the focused account back, which was taken off for the export, and with it
    // the state of the groups.
    FilterItems();
    return file;
}

// Offers the chart of the from date's year, starting at the number already in the field; without a
// valid date the year is 0.
void Tfokfeladlista::PickAccount(QLineEdit *field)
{
    TLedgerAccountChoice choice;
    choice.owner = this;
    choice.account.FKV_SZAMLASZAM = field->text().trimmed();
    const QDate from = DeskDay(dattol);
    choice.account.FKV_ERVENYESSEGIEV = from.isValid() ? from.year() : 0;
    if (TAccountingServices::SelectLedgerAccount(choice))
        field->setText(choice.account.FKV_SZAMLASZAM);
    else
        field->clear();
}

namespace {

// The saved criteria's field ids of the extract's check boxes and texts.
using Tfk = Tfokfeladlista;
// The numbers are the keys under which saved criteria hold each value, so an existing one must
// keep its control. They share one number range with the texts below and with the list kind, which
// uses 31; a new entry needs a free number.
constexpr TKMCriteriaField<Tfk, QCheckBox> kCriteriaBoxes[] = {
    {1, &Tfk::Chb_only_open},   {2, &Tfk::chb_nyito_data},      {3, &Tfk::CB_virtualisnyito}, {4, &Tfk::CB_zarokkal},
    {5, &Tfk::chb_nullas},      {6, &Tfk::ChB_calcgyujto},      {7, &Tfk::Chb_nyito_oszlop},  {8, &Tfk::chb_szlaoszt},
    {9, &Tfk::chb_bizszam},     {10, &Tfk::chb_havi},           {11, &Tfk::chb_csakhavi},     {12, &Tfk::chb_storno},
    {13, &Tfk::chk_jogcimenkent}, {14, &Tfk::chb_bizonylatonkent}, {15, &Tfk::chb_iktat},     {17, &Tfk::chb_ellen},
    {18, &Tfk::chb_telep},      {19, &Tfk::chb_ugyfel},         {20, &Tfk::chb_soronkent},    {21, &Tfk::chb_rendeles},
    {22, &Tfk::chb_vonal},      {27, &Tfk::chb_ktg},            {28, &Tfk::chb_cikkcs},       {29, &Tfk::chb_fomarka},
    {30, &Tfk::chb_modell},     {32, &Tfk::chb_partnercs},      {33, &Tfk::chb_deviza}};
constexpr TKMCriteriaField<Tfk, QLineEdit> kCriteriaTexts[] = {{23, &Tfk::foksztol},    {24, &Tfk::fokszig},
                                                  {25, &Tfk::bizszam_tol}, {26, &Tfk::bizszam_ig},
                                                  {34, &Tfk::iktat_tol},   {35, &Tfk::iktat_ig}};
// Saving, loading and the default set all use this id, which keeps the extract's criteria apart
// from those of other forms.
constexpr int kExtractFormId = 110;

} // namespace

// Stores the boxes and texts through the two tables, then the list kind and the column layouts of
// both grids. ApplyCriteria() reads the same ids back, so a change here needs one there.
void Tfokfeladlista::SaveCriteria()
{
    KMSaveCriteria(this, kExtractFormId, [this](Tssc_saveform &save) {
        for (const auto &b : kCriteriaBoxes)
            save.add_checkbox(b.id, (this->*b.control)->isChecked(), false);
        for (const auto &t : kCriteriaTexts)
            save.add_str(t.id, (this->*t.control)->text());
        save.add_int(31, rgrp_tipus->ItemIndex());
        save.add_grid_layout(300, tvMaster);
        save.add_grid_layout(310, tvItems);
    });
}

void Tfokfeladlista::ApplyCriteria(Tsscload_frm &load)
{
    // The kind first: its interlocks set the boxes the set then overrides.
    if (const int kind = load.get_int(31, -1); kind >= ekItems && kind <= ekMonthly)
        rgrp_tipus->SetItemIndex(kind);
    // A box missing from the set is unticked and does not keep its present state, so the result
    // does not depend on what was chosen before. Signals on toggled still fire, those on clicked
    // do not.
    for (const auto &b : kCriteriaBoxes)
        (this->*b.control)->setChecked(load.get_bool(b.id, false));
    for (const auto &t : kCriteriaTexts)
        load.load_edit(t.id, this->*t.control);
    // The tables are created at the first load and then reused. They are only filled here; List()
    // applies them to the grids after opening the data.
    if (!m_layoutMaster)
        m_layoutMaster = std::make_unique<TZMemTable>();
    if (!m_layoutItems)
        m_layoutItems = std::make_unique<TZMemTable>();
    load.load_layout_table(300, m_layoutMaster.get());
    load.load_layout_table(310, m_layoutItems.get());
}

// Lets the user choose a saved set; the values reach the controls only through ApplyCriteria().
void Tfokfeladlista::LoadCriteria()
{
    KMChooseCriteria(this, kExtractFormId, [this](Tsscload_frm &load) { ApplyCriteria(load); }, m_criteria);
}

// Loads the user's default criteria when the window is shown for the first time. The constructor's
// settings are complete by then, so the saved ones replace them.
void Tfokfeladlista::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_defaultTried)
        return;
    // Set before loading, so that a failed attempt is not repeated at a later show, and criteria
    // changed by the user are not overwritten.
    m_defaultTried = true;
    RepGuarded(this, [this] {
        KMLoadDefaultCriteria(this, kExtractFormId, [this](Tsscload_frm &load) { ApplyCriteria(load); },
                              m_criteria);
    });
}

void ShowGeneralLedgerExtract(QWidget *owner)
{
    // The window is modal and lives on the stack, so this pointer is set only while exec() runs
    // and becomes null when the window is destroyed. A second call in that time brings the open
    // one forward instead of nesting another.
    static QPointer<Tfokfeladlista> open;
    if (open) {
        open->raise();
        open->activateWindow();
        return;
    }
    Tfokfeladlista window(owner ? owner : QApplication::activeWindow());
    open = &window;
    window.exec();
}

void RegisterGeneralLedgerExtract()
{
    // The name under which a menu or another module asks for the window. The handler ignores the
    // arguments and returns true after the modal window has been closed.
    TModuleOpeners::Register(QStringLiteral("Open_ufokfellst"), [](QWidget *owner, const QVariantList &) {
        ShowGeneralLedgerExtract(owner);
        return true;
    });
}
