// The user-defined reports' server side: report headers (new, change, copy into one new
// report, delete with everything below them), the results of a computation kept per
// screen id, the completion of the results (collectors, the label's own operation,
// limits and rounding), the single-label readers, the data series values, and the SQL
// functions the reports' statements call.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include <sqlite3.h>

#include <QHash>
#include <QMap>

#include <cmath>

namespace qiro::server {

namespace {

// The four rights of the user reports: editing and running, for every report or for the user's
// own. The registrations below spell the same names out again as literals, so a changed name has
// to change in both places.
const QString kRepAllEdit = QStringLiteral("konyvfunc_all_rip_edit");
const QString kRepUserEdit = QStringLiteral("konyvfunc_felh_riport_edit");
const QString kRepAllRun = QStringLiteral("konyvfunc_all_rip_fut");
const QString kRepUserRun = QStringLiteral("konyvfunc_felh_riport_fut");

// The completion, the clearing, the writing and the single-label reader all take the screen id
// from here, so they agree on one trimmed form and none of them reaches its statement with an
// empty one.
QString repScreen(const ProcedureCall &call)
{
    const QString screen = text(call.value("PSCREEN")).trimmed();
    // Results without a screen id would mix the sessions' computations.
    if (screen.isEmpty())
        throw ServerError(QStringLiteral("%1: no screen id").arg(call.name), -20001);
    return screen;
}

// Passes with the general edit right or with the report's own one, so report 17 asks for W-RIP-17.
// The id is trimmed because report keys may arrive padded with blanks. It has to run before the
// first write of a procedure.
void repRequireEdit(Database &db, const ProcedureCall &call, const QString &reportId)
{
    requireOneRight(db, call.userId, {kRepAllEdit, QStringLiteral("W-RIP-") + reportId.trimmed()});
}

// The label's own operation with its constant (none for a constant of 0 or none).
double repApplyOperation(double value, const QString &op, double constant)
{
    // A constant of 0 means that no operation was set, also for "*" and "/". So 250 with "* 0"
    // stays 250 instead of becoming 0, and the division below never meets a zero divisor.
    if (constant == 0)
        return value;
    if (op == u"*")
        return value * constant;
    if (op == u"/")
        return value / constant;
    if (op == u"-")
        return value - constant;
    // Whatever is not one of the three signs above adds, an empty operation included: 250 with a
    // constant of 10 and no sign gives 260.
    return value + constant;
}

// X keeps the value at 0 or below, N keeps it at 0 or above, and the absolute value comes after
// that. The order matters: -40 with X and Y passes the limit and becomes 40, while 25 with X and Y
// becomes 0. Taking the absolute value first would turn every X and Y pair into 0.
double repApplyLimits(double value, const QString &maxmin, const QString &abs)
{
    if (maxmin == u"X" && value > 0)
        value = 0;
    else if (maxmin == u"N" && value < 0)
        value = 0;
    if (abs == u"Y")
        value = std::fabs(value);
    return value;
}

// Rounded to what the round type shows: 0 to 4 decimals, tens for thousands with two
// decimals, thousands for whole thousands.
double repRoundFor(double value, qint64 roundType)
{
    // A round type outside 0 to 6 keeps this 0 and rounds to whole numbers.
    int decimals = 0;
    if (roundType >= 0 && roundType <= 4)
        decimals = int(roundType);
    else if (roundType == 5)
        decimals = -1;
    else if (roundType == 6)
        decimals = -3;
    // A negative number of decimals gives a scale below 1, which rounds to the left of the decimal
    // point. Type 2 turns 3.14159 into 314.159, then 314, then 3.14. Type 6 turns 12678 into
    // 12.678, then 13, then 13000. Halves go away from zero, so -2.5 becomes -3 with type 0.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// One item's entry into its label's total.
double repEnter(double total, const QString &op, double value)
{
    // The items are taken strictly one after the other, without precedence: + 100, + 50, / 2 gives
    // 75. The caller starts from 0, so a first item with "*" or "/" leaves the total at 0. A
    // division by 0 leaves the total as it was.
    if (op == u"-")
        return total - value;
    if (op == u"*")
        return total * value;
    if (op == u"/")
        return value == 0 ? total : total / value;
    return total + value;
}

// Reads the report's labels, the values written for this screen and the collector items, computes
// each label's total in memory, then replaces the written values with one total per label. The
// totals land in the table the input came from, so a second call takes them as input again. The
// results have to be cleared and written anew before each completion.
QJsonObject repCompleteResults(Database &db, const ProcedureCall &call)
{
    const QString report = text(call.value("PFEJID")).trimmed();
    const QString screen = repScreen(call);
    // The rounding follows the round type sent with the call, not the one stored in the report's
    // header.
    const qint64 roundType = integer(call.value("PKEREKIT"));
    // Only labels of type N are computed and stored. Their own operation, constant and limits come
    // along here for the last steps of the computation.
    const QList<QJsonObject> labels = select(
        db,
        QStringLiteral("select k_bm98_cimke_id id, box_muvelet op, box_konstans k, box_maxmin mm, box_abs ab "
                       "from k_bm98_riport_cimke where rtrim(k_bm98fej_id) = :r and label_type = 'N'"),
        {{"r", report}});
    QHash<qint64, QJsonObject> labelOf;
    for (const QJsonObject &l : labels)
        labelOf.insert(integer(l.value("id")), l);
    // The values the client wrote, per label in item order.
    QHash<qint64, QList<QPair<QString, double>>> written;
    // The order of the items counts, because "*" and "/" act on the total reached so far. The
    // screen id keeps out the values of other running computations, and the join keeps out those
    // of other reports on the same screen.
    for (const QJsonObject &r :
         select(db,
                QStringLiteral("select e.k_bm98_cimke_id id, e.muvelet op, e.eredmeny v from k_bm98_eredmeny_tmp e "
                               "join k_bm98_riport_cimke c on c.k_bm98_cimke_id = e.k_bm98_cimke_id where "
                               "rtrim(c.k_bm98fej_id) = :r and e.screen_id = :s order by e.k_bm98_id"),
                {{"r", report}, {"s", screen}}))
        written[integer(r.value("id"))].append({text(r.value("op")).trimmed(), decimalNumber(r.value("v"))});
    // An item of kind G takes the total of another label, named by gyujto_id, instead of a value
    // from the client. It has its own operation, constant and limits, which change what enters
    // here and not the total of the label it points to.
    QHash<qint64, QList<QJsonObject>> collectors;
    for (const QJsonObject &g :
         select(db,
                QStringLiteral("select n.k_bm98_cimke_id id, n.gyujto_id g, n.boxmuvelet op, n.muvelet m, n.konstans "
                               "k, n.box_maxmin mm, n.box_abs ab from k_bm98_riport_new n join k_bm98_riport_cimke c "
                               "on c.k_bm98_cimke_id = n.k_bm98_cimke_id where rtrim(c.k_bm98fej_id) = :r and "
                               "n.adat_tipus = 'G' order by n.k_bm98_id"),
                {{"r", report}}))
        collectors[integer(g.value("id"))].append(g);

    QHash<qint64, double> value;
    // The state tells a label still being computed from a finished one. Without the first a circle
    // of collectors would recurse without end, and without the second a label used by several
    // collectors would be computed again for each of them.
    QHash<qint64, int> state; // 1 while being computed, 2 when done
    // Held in a std::function because it calls itself: a label's collectors need the finished
    // totals of their sources first, whatever the order of the ids. A source outside this report
    // has no values loaded here, so its total starts from 0.
    std::function<double(qint64)> compute = [&](qint64 id) -> double {
        if (state.value(id) == 2)
            return value.value(id);
        // Coming back to a label that is still open means a circle, for example 5 collecting 8 and
        // 8 collecting 5. The error comes before anything is deleted, so the written values are
        // still there.
        if (state.value(id) == 1)
            throw ServerError(QStringLiteral("set_bm98_gyujtok: the collectors of label %1 refer to each other")
                                  .arg(id),
                              -20002);
        state[id] = 1;
        double total = 0;
        // The values from the client enter before the first collector, whatever the ids of the
        // items. A written + 100 and a collector "-" with a source total of 30 give 70.
        for (const auto &[op, v] : written.value(id))
            total = repEnter(total, op, v);
        for (const QJsonObject &g : collectors.value(id)) {
            // The source's total comes back already limited and rounded, so a collector adds up
            // the figures as they are shown. With round type 0 two labels of 1.4 count as 1 each
            // and give 2, not the 3 that 2.8 would round to.
            double v = compute(integer(g.value("g")));
            v = repApplyOperation(v, text(g.value("m")).trimmed(), decimalNumber(g.value("k")));
            v = repApplyLimits(v, text(g.value("mm")).trimmed(), text(g.value("ab")).trimmed());
            // The item's two operations have different jobs: m, applied above, joins the source's
            // total with the item's constant, and op joins the result to this label's total.
            total = repEnter(total, text(g.value("op")).trimmed(), v);
        }
        const QJsonObject l = labelOf.value(id);
        // The label's own operation comes first, then its limits, and the rounding last. With "/
        // 1000" and round type 2 a total of 1234 becomes 1.234 and then 1.23. Rounding before the
        // division would leave more decimals than the round type allows.
        total = repApplyOperation(total, text(l.value("op")).trimmed(), decimalNumber(l.value("k")));
        total = repApplyLimits(total, text(l.value("mm")).trimmed(), text(l.value("ab")).trimmed());
        total = repRoundFor(total, roundType);
        value[id] = total;
        state[id] = 2;
        return total;
    };
    // A QHash gives its keys in no fixed order. Sorting makes the order of the computation and of
    // the inserts the same at each run, and with it the label an error about a circle names.
    QList<qint64> ids = labelOf.keys();
    std::sort(ids.begin(), ids.end());
    for (qint64 id : ids)
        compute(id);
    // The deletes remove the input of the computation, so they may start only when every total is
    // in memory. The savepoint keeps the deletes and inserts of all the labels together as one
    // change.
    inSavepoint(db, QStringLiteral("bm98_gyujtok"), [&] {
        for (qint64 id : ids) {
            execute(db,
                    QStringLiteral("delete from k_bm98_eredmeny_tmp where k_bm98_cimke_id = :c and screen_id = :s"),
                    {{"c", id}, {"s", screen}});
            // The total belongs to the label and not to an item, hence the null item id, and its
            // '+' lets it be read as a plain value. A label without any value gets a row too, so
            // after the completion its total reads as 0 rather than as missing.
            execute(db,
                    QStringLiteral("insert into k_bm98_eredmeny_tmp (k_bm98_cimke_id, k_bm98_id, muvelet, eredmeny, "
                                   "screen_id) values (:c, null, '+', :v, :s)"),
                    {{"c", id}, {"v", value.value(id)}, {"s", screen}});
        }
    });
    return QJsonObject();
}

// Copies the report's rows (after the target's last row), labels and items into the
// target; collectors that point into the copied report follow their copied labels.
void repCopyInto(Database &db, const QString &source, const QString &target)
{
    // The copied rows are numbered on from here. With 3 rows in the target, the source's rows 1 to
    // 4 become 4 to 7. A target without rows gives 0, so the source's numbers stay as they are.
    const qint64 base = integer(firstRow(db,
                                         QStringLiteral("select nvl(max(sor_szam), 0) n from k_bm98_riport_sor "
                                                        "where rtrim(k_bm98fej_id) = :t"),
                                         {{"t", target}})
                                    .value("n"));
    // These lead from the old ids to the new ones. The rows have to be copied first, since the
    // labels look up their row, and all the labels before the items, since a collector may name a
    // label that comes later than its own.
    QHash<qint64, qint64> rowMap, labelMap;
    for (const QJsonObject &r : select(db,
                                       QStringLiteral("select k_bm98_sor_id id, sor_szam n from k_bm98_riport_sor "
                                                      "where rtrim(k_bm98fej_id) = :s order by sor_szam"),
                                       {{"s", source}})) {
        // Rows take their ids from the labels' sequence: a layout record's key names a row or
        // a label, so the two must never share an id.
        const qint64 id = nextKey(db, "k_bm98_riport_cimke", "k_bm98_cimke_id");
        execute(db,
                QStringLiteral("insert into k_bm98_riport_sor (k_bm98_sor_id, k_bm98fej_id, sor_szam) values (:i, "
                               ":t, :n)"),
                {{"i", id}, {"t", target}, {"n", base + integer(r.value("n"))}});
        rowMap.insert(integer(r.value("id")), id);
        // The pairs of old and new ids are kept under the target's id, for rows and labels alike.
        // They stay there until BM98FEJ_MASOLAS_TORL removes them or the target report is deleted.
        execute(db, QStringLiteral("insert into rip_masol_temp (fej_id, regi_cimke, uj_cimke) values (:t, :o, :n)"),
                {{"t", target}, {"o", QString::number(integer(r.value("id")))}, {"n", QString::number(id)}});
    }
    const QList<QJsonObject> labels = select(
        db, QStringLiteral("select * from k_bm98_riport_cimke where rtrim(k_bm98fej_id) = :s order by k_bm98_cimke_id"),
        {{"s", source}});
    // The first pass only makes bare labels to fix their new ids. The type 'C' given here is a
    // placeholder that the second pass overwrites with the source label's type.
    for (const QJsonObject &l : labels) {
        const qint64 old = integer(l.value("k_bm98_cimke_id"));
        labelMap.insert(old, nextKey(db, "k_bm98_riport_cimke", "k_bm98_cimke_id"));
        // The new label must exist before the next key is taken.
        execute(db,
                QStringLiteral("insert into k_bm98_riport_cimke (k_bm98_cimke_id, k_bm98fej_id, label_type) values "
                               "(:n, :t, 'C')"),
                {{"n", labelMap.value(old)}, {"t", target}});
        execute(db, QStringLiteral("insert into rip_masol_temp (fej_id, regi_cimke, uj_cimke) values (:t, :o, :n)"),
                {{"t", target}, {"o", QString::number(old)}, {"n", QString::number(labelMap.value(old))}});
    }
    for (const QJsonObject &l : labels) {
        // A label that stands in no row has 0 here, and its copy gets null instead of a looked-up
        // row id.
        const qint64 row = integer(l.value("k_bm98_sor_id"));
        // The two column lists have to match in number and order, with the new row id standing in
        // the place of k_bm98_sor_id. A column added to the labels has to be added to both lists,
        // or the copies come out without it.
        execute(db,
                QStringLiteral(
                    "update k_bm98_riport_cimke set (k_bm98_sor_id, label_type, box_azonosito, cimke_szoveg, "
                    "box_muvelet, box_konstans, box_maxmin, box_abs, last_year, not_chk, sorrend, excel_id, "
                    "picture_path) = (select :row, label_type, box_azonosito, cimke_szoveg, box_muvelet, box_konstans, "
                    "box_maxmin, box_abs, last_year, not_chk, sorrend, excel_id, picture_path from "
                    "k_bm98_riport_cimke where k_bm98_cimke_id = :o) where k_bm98_cimke_id = :n"),
                {{"n", labelMap.value(integer(l.value("k_bm98_cimke_id")))},
                 {"row", row ? QJsonValue(rowMap.value(row)) : QJsonValue()},
                 {"o", l.value("k_bm98_cimke_id")}});
    }
    // The list dim1 to dim36 is built once and put into both the insert's columns and its select,
    // since arg() fills each %1 in the text. So the two cannot get out of step.
    QStringList dims;
    for (int i = 1; i <= 36; ++i)
        dims << QStringLiteral("dim%1").arg(i);
    const QString dimList = dims.join(u", ");
    for (const QJsonObject &n :
         select(db,
                QStringLiteral("select n.k_bm98_id id, n.k_bm98_cimke_id c, n.gyujto_id g from k_bm98_riport_new n join "
                               "k_bm98_riport_cimke l on l.k_bm98_cimke_id = n.k_bm98_cimke_id where "
                               "rtrim(l.k_bm98fej_id) = :s order by n.k_bm98_id"),
                {{"s", source}})) {
        // A collector of a label that was copied follows the copy, any other one keeps its source.
        // If label 40 became 90, a collector of 40 points to 90, while a collector of label 12 in
        // another report still points to 12. An item without a source gets null.
        const qint64 g = integer(n.value("g"));
        execute(db,
                QStringLiteral("insert into k_bm98_riport_new (k_bm98_id, k_bm98_cimke_id, adat_tipus, adat_id, "
                               "gyujto_id, muvelet, konstans, boxmuvelet, box_maxmin, box_abs, tetel_filter, "
                               "dimenzio_status, %1, car_filter) select :i, :c, adat_tipus, adat_id, :g, muvelet, "
                               "konstans, boxmuvelet, box_maxmin, box_abs, tetel_filter, dimenzio_status, %1, "
                               "car_filter from k_bm98_riport_new where k_bm98_id = :o")
                    .arg(dimList),
                {{"i", nextKey(db, "k_bm98_riport_new", "k_bm98_id")},
                 {"c", labelMap.value(integer(n.value("c")))},
                 {"g", g ? QJsonValue(labelMap.value(g, g)) : QJsonValue()},
                 {"o", n.value("id")}});
    }
}

// Expects a trimmed report id, because the columns are compared after rtrim. It opens no savepoint
// of its own, so the caller has to put one around it to keep the deletes together.
void repDeleteReport(Database &db, const QString &report)
{
    // Results and items carry no report id and are found through the labels. These two deletes
    // must therefore come before the one that removes the labels, or they would find nothing and
    // leave their rows behind.
    execute(db,
            QStringLiteral("delete from k_bm98_eredmeny_tmp where k_bm98_cimke_id in (select k_bm98_cimke_id from "
                           "k_bm98_riport_cimke where rtrim(k_bm98fej_id) = :r)"),
            {{"r", report}});
    execute(db,
            QStringLiteral("delete from k_bm98_riport_new where k_bm98_cimke_id in (select k_bm98_cimke_id from "
                           "k_bm98_riport_cimke where rtrim(k_bm98fej_id) = :r)"),
            {{"r", report}});
    // The header goes last, after the rows, labels, cycles, layout records and copy pairs that are
    // kept under its id.
    for (const char *sql : {"delete from k_bm98_riport_cimke where rtrim(k_bm98fej_id) = :r",
                            "delete from k_bm98_riport_sor where rtrim(k_bm98fej_id) = :r",
                            "delete from k_bm98_fej_ciklus where rtrim(head_id) = :r",
                            "delete from riport_form_uj where rtrim(lista_id) = :r",
                            "delete from rip_masol_temp where rtrim(fej_id) = :r",
                            "delete from k_bm98_fej where rtrim(k_bm98fej_id) = :r"})
        execute(db, QString::fromLatin1(sql), {{"r", report}});
}

// get_storno_e(kont_id): 'S' for an item of a reversal document, '-' otherwise.
void repStornoE(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The inner select gives null both for an unknown item and for an empty flag. Null is not
    // equal to 'S', so either case ends in '-' and the function never returns null.
    scalarResult(ctx,
                 "SELECT CASE WHEN (SELECT kont_storno FROM fkv_forgalom WHERE kont_id = ?1) = 'S' THEN 'S' ELSE '-' "
                 "END",
                 {argText(v[0])});
}

// zsm_qiro.get_sm_right(function, table, record, user, guid): 1 when the session's user
// holds the function right; the report-running right asked for one report also needs
// that report's run or edit right.
void repSmRight(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The pointer given at the registration. The Database object has to live as long as statements
    // can call this function.
    auto *database = static_cast<Database *>(sqlite3_user_data(ctx));
    // The rights are read on the connection that runs the calling statement, so no second
    // connection is opened in the middle of it.
    sqlite3 *db = sqlite3_context_db_handle(ctx);
    // The user is the one of the connection. Only the function and the record are read from the
    // arguments; the user argument does not decide whose rights count.
    const qint64 me = database->clientUser();
    const QString function = argText(v[0]);
    const QString record = argText(v[2]).trimmed();
    // The asked name is put in upper case before the comparison, so the caller may write the
    // function in any case, while function_id has to be stored in upper case to be found.
    auto holds = [&](const QString &right) {
        return connectionScalar(db,
                                "select count(*) from zsm_effective_right where user_id = ?1 and function_id = "
                                "upper(?2)",
                                {me}, {right}) > 0;
    };
    // User 0 stands for no user and gets no right, whatever the tables hold.
    bool ok = me != 0 && (allRightsGranted(*database, me) || holds(function));
    // This step can only take the right away. The general run right asked for record 17 also needs
    // R-RIP-17 or W-RIP-17, while without a record the general right is enough. Users granted all
    // rights skip it.
    if (ok && !record.isEmpty() && function.compare(u"konyvfunc_felh_riport_fut", Qt::CaseInsensitive) == 0 &&
        !allRightsGranted(*database, me))
        ok = holds(QStringLiteral("R-RIP-") + record) || holds(QStringLiteral("W-RIP-") + record);
    sqlite3_result_int(ctx, ok ? 1 : 0);
}

// A row id as the editor sends it: rows made in the window carry an "a" in front.
qint64 repRowId(const QJsonValue &v)
{
    // Both "a123" and "123" give 123. Text that is not a number gives 0, since toLongLong()
    // returns 0 when it fails.
    QString id = text(v).trimmed();
    if (id.startsWith(u'a'))
        id.remove(0, 1);
    return id.toLongLong();
}

// The BOX identifiers of the labels outside `inside` whose collector items name one of
// the labels; empty when none does.
QString repReferrers(Database &db, const QString &labels, const QString &inside, Binds binds)
{
    // The arguments labels and inside are SQL text put into the statement, a subselect or a bind
    // name, and the values themselves go through binds. A label without a BOX identifier is listed
    // by its key. The report is not asked about, so collectors in other reports are found as well.
    QStringList boxes;
    for (const QJsonObject &r :
         select(db,
                QStringLiteral("select distinct nvl(c.box_azonosito, c.k_bm98_cimke_id) b from k_bm98_riport_new n join "
                               "k_bm98_riport_cimke c on c.k_bm98_cimke_id = n.k_bm98_cimke_id where n.adat_tipus = "
                               "'G' and n.gyujto_id in (%1) and n.k_bm98_cimke_id not in (%2) order by 1")
                    .arg(labels, inside),
                binds))
        boxes << text(r.value("b"));
    return boxes.join(u',');
}

// Removes the label's results on every screen, its items and then the label. It does not look for
// collectors that name the label: the two TOROLHETO_E procedures answer that separately. Both
// callers put a savepoint around it.
void repDeleteLabel(Database &db, qint64 label)
{
    execute(db, QStringLiteral("delete from k_bm98_eredmeny_tmp where k_bm98_cimke_id = :c"), {{"c", label}});
    execute(db, QStringLiteral("delete from k_bm98_riport_new where k_bm98_cimke_id = :c"), {{"c", label}});
    execute(db, QStringLiteral("delete from k_bm98_riport_cimke where k_bm98_cimke_id = :c"), {{"c", label}});
}

// Gives an empty text for a row that does not exist, so a caller that needs a real report has to
// check for that.
QString repReportOfRow(Database &db, qint64 row)
{
    return text(firstRow(db, QStringLiteral("select k_bm98fej_id f from k_bm98_riport_sor where k_bm98_sor_id = :r"),
                         {{"r", row}})
                    .value("f"))
        .trimmed();
}

// The label's report comes from the stored label and not from the call, so the right that is
// checked belongs to the report that is really changed.
QString repReportOfLabel(Database &db, qint64 label)
{
    return text(firstRow(db,
                         QStringLiteral("select k_bm98fej_id f from k_bm98_riport_cimke where k_bm98_cimke_id = :c"),
                         {{"c", label}})
                    .value("f"))
        .trimmed();
}

// The procedures registered with byData check the right themselves, before their first write,
// because it depends on the record in the call. The ones with anyRightOf have no check of their
// own in the body. A new procedure has to follow one of these two ways.
void setupAccountingUserReports(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "GET_STORNO_E", 1, SQLITE_UTF8, nullptr, repStornoE);
    // The database goes along as user data because repSmRight needs the connection's user. The
    // argument counts here have to cover the positions the functions read.
    registerSqlFunction(db.handle(), "ZSM_QIRO__GET_SM_RIGHT", 5, SQLITE_UTF8, &db, repSmRight);

    db.registerProcedure(QStringLiteral("BM98FEJ_INS"), byData("the right to edit every user report or the user reports' editing right", {"konyvfunc_all_rip_edit", "konyvfunc_felh_riport_edit"}), [](Database &d, const ProcedureCall &call) {
        // The report does not exist yet, so there is no W-RIP- right of its own to ask for, and
        // one of the two general editing rights decides.
        requireOneRight(d, call.userId, {kRepAllEdit, kRepUserEdit});
        const QString id = QString::number(nextKey(d, "k_bm98_fej", "k_bm98fej_id"));
        // A new report starts in portrait and with round type 0, which is whole numbers.
        execute(d,
                QStringLiteral("insert into k_bm98_fej (k_bm98fej_id, k_bm98fej_cim, orientation, round_type) values "
                               "(:i, :t, 'P', 0)"),
                {{"i", id}, {"t", text(call.value("BM98FEJ_CIM")).trimmed()}});
        return QJsonObject{{QStringLiteral("bm98fej_id"), id}};
    });
    db.registerProcedure(QStringLiteral("BM98FEJ_UPD"), byData("the right to edit every user report, or the write right of the report the record belongs to (W-RIP- and its id)", {"W-RIP-", "konyvfunc_all_rip_edit"}), [](Database &d, const ProcedureCall &call) {
        const QString id = text(call.value("PID")).trimmed();
        repRequireEdit(d, call, id);
        // Only an exact "L" gives landscape. Anything else, a missing value included, is stored as
        // portrait.
        const QString orientation = text(call.value("PORIENTATION")).trimmed() == u"L" ? QStringLiteral("L")
                                                                                     : QStringLiteral("P");
        // The editor's orientation switch sends no round type: the report keeps its own.
        execute(d,
                QStringLiteral("update k_bm98_fej set k_bm98fej_cim = :t, round_type = nvl(:r, round_type), "
                               "orientation = :o where rtrim(k_bm98fej_id) = :i"),
                {{"t", text(call.value("BM98FEJ_CIM")).trimmed()},
                 {"r", call.find(QStringLiteral("PROUND_TYPE")) ? QJsonValue(integer(call.value("PROUND_TYPE")))
                                                                : QJsonValue()},
                 {"o", orientation},
                 {"i", id}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("BM98FEJ_MASOLAS"), byData("the right to edit every user report", {"konyvfunc_all_rip_edit"}), [](Database &d, const ProcedureCall &call) {
        // Only the general right counts here: the W-RIP- right of the source or of the target is
        // not enough for copying.
        requireOneRight(d, call.userId, {kRepAllEdit});
        const QString source = text(call.value("REGI_FEJ")).trimmed();
        QString target = text(call.value("UJ_ID")).trimmed();
        // Checked before anything is written. The insert below selects from the source's header,
        // so with an unknown source it would add no row and the call would still answer with a new
        // id.
        if (firstRow(d, QStringLiteral("select 1 x from k_bm98_fej where rtrim(k_bm98fej_id) = :s"), {{"s", source}})
                .isEmpty())
            throw ServerError(QStringLiteral("BM98FEJ_MASOLAS: no report %1").arg(source), -20003);
        // The target is captured by reference, so an id made inside reaches the answer below. The
        // header and everything copied under it form one change.
        inSavepoint(d, QStringLiteral("bm98_copy"), [&] {
            // With a target given, the source is added to the end of that report, whose title,
            // orientation and round type stay as they are. Only without one is a new header made.
            if (target.isEmpty()) {
                target = QString::number(nextKey(d, "k_bm98_fej", "k_bm98fej_id"));
                // The title comes from the call, orientation and round type from the source.
                // zentho_id is not taken over, so the copy of a maker's report is an ordinary one
                // that BM98FEJ_NEW_DEL lets its editors delete.
                execute(d,
                        QStringLiteral("insert into k_bm98_fej (k_bm98fej_id, k_bm98fej_cim, orientation, round_type) "
                                       "select :i, :t, orientation, round_type from k_bm98_fej where "
                                       "rtrim(k_bm98fej_id) = :s"),
                        {{"i", target}, {"t", text(call.value("BM98FEJ_CIM")).trimmed()}, {"s", source}});
            }
            repCopyInto(d, source, target);
        });
        // The id comes back padded, as the report keys of the real server do.
        return QJsonObject{{QStringLiteral("uj_id"), target + QStringLiteral("  ")}};
    });
    db.registerProcedure(QStringLiteral("BM98FEJ_MASOLAS_TORL"), anyRightOf({"konyvfunc_all_rip_edit"}), [](Database &d, const ProcedureCall &call) {
        // The id is the one of the copy's target, and trimming it lets the padded id that
        // BM98FEJ_MASOLAS returned be sent back unchanged. Without this call a second copy into
        // the same target adds its pairs to the earlier ones.
        execute(d, QStringLiteral("delete from rip_masol_temp where rtrim(fej_id) = :f"),
                {{"f", text(call.value("BM98FEJ_ID")).trimmed()}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("BM98FEJ_NEW_DEL"), byData("the right to edit every user report, or the write right of the report the record belongs to (W-RIP- and its id)", {"W-RIP-", "konyvfunc_all_rip_edit"}), [](Database &d, const ProcedureCall &call) {
        const QString id = text(call.value("PID")).trimmed();
        repRequireEdit(d, call, id);
        const QJsonObject head = firstRow(
            d, QStringLiteral("select zentho_id z from k_bm98_fej where rtrim(k_bm98fej_id) = :i"), {{"i", id}});
        // A maker's report is removed by the first user only.
        if (isSet(head.value("z")) && call.userId != 1)
            throw SecurityError(QStringLiteral("BM98FEJ_NEW_DEL: the report %1 is the maker's").arg(id), -20403);
        inSavepoint(d, QStringLiteral("bm98_delete"), [&] { repDeleteReport(d, id); });
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("EREDMENY_TMP_CLEAR"), anyRightOf({"konyvfunc_all_rip_fut", "konyvfunc_felh_riport_fut", "konyvfunc_all_rip_edit", "konyvfunc_felh_riport_edit"}), [](Database &d, const ProcedureCall &call) {
        // Both conditions are needed: other screens may be computing the same report, and the same
        // screen may hold the results of another report.
        execute(d,
                QStringLiteral("delete from k_bm98_eredmeny_tmp where screen_id = :s and k_bm98_cimke_id in (select "
                               "k_bm98_cimke_id from k_bm98_riport_cimke where rtrim(k_bm98fej_id) = :r)"),
                {{"s", repScreen(call)}, {"r", text(call.value("PFEJ_ID")).trimmed()}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("SET_BM98_OSSZEG"), anyRightOf({"konyvfunc_all_rip_fut", "konyvfunc_felh_riport_fut", "konyvfunc_all_rip_edit", "konyvfunc_felh_riport_edit"}), [](Database &d, const ProcedureCall &call) {
        const QString screen = repScreen(call);
        // The label is looked up from the item, so the caller sends only the item's id and a value
        // cannot land under a label the item does not belong to.
        const QJsonObject item = firstRow(
            d, QStringLiteral("select k_bm98_cimke_id c from k_bm98_riport_new where k_bm98_id = :i"),
            {{"i", integer(call.value("PID"))}});
        if (item.isEmpty())
            throw ServerError(QStringLiteral("SET_BM98_OSSZEG: no item %1").arg(text(call.value("PID"))), -20004);
        // Each call adds a row and replaces none, so an item sent twice enters its label's total
        // twice. Only the first character of the operation is kept, which is how the completion
        // compares it.
        execute(d,
                QStringLiteral("insert into k_bm98_eredmeny_tmp (k_bm98_cimke_id, k_bm98_id, muvelet, eredmeny, "
                               "screen_id) values (:c, :i, :m, :v, :s)"),
                {{"c", item.value("c")},
                 {"i", integer(call.value("PID"))},
                 {"m", text(call.value("PMUVELET")).left(1)},
                 {"v", decimalNumber(call.value("POSSZEG"))},
                 {"s", screen}});
        return QJsonObject();
    });
    // Comes after EREDMENY_TMP_CLEAR and the SET_BM98_OSSZEG calls of the same screen id, and
    // before the totals are read with GET_1CIMKE_OSSZEG.
    db.registerProcedure(QStringLiteral("SET_BM98_GYUJTOK"), anyRightOf({"konyvfunc_all_rip_fut", "konyvfunc_felh_riport_fut", "konyvfunc_all_rip_edit", "konyvfunc_felh_riport_edit"}), &repCompleteResults);
    db.registerProcedure(QStringLiteral("GET_1CIMKE_OSSZEG"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        // The sum leaves the operation of the rows out of account, so it is the label's total only
        // after the completion has left one row. Before that, + 100 and - 30 would read as 130.
        const QJsonObject r = firstRow(
            d,
            QStringLiteral("select count(*) n, sum(eredmeny) v from k_bm98_eredmeny_tmp where k_bm98_cimke_id = :c "
                           "and screen_id = :s"),
            {{"c", integer(call.value("PID"))}, {"s", repScreen(call)}});
        // An aggregate without grouping returns a row even when nothing matches. The count tells a
        // label without results, answered with null, from one whose total is 0.
        return QJsonObject{{QStringLiteral("result"), integer(r.value("n")) ? r.value("v") : QJsonValue()}};
    });
    // Registers a reader for one column of a label. The column name becomes part of the statement,
    // so it has to be fixed text like in the two calls below. It is captured by value because the
    // procedure is called long after this helper has returned.
    auto labelColumn = [&db](const char *name, const char *column) {
        const QString col = QString::fromLatin1(column);
        db.registerProcedure(QString::fromLatin1(name), anyUser(AnyUser::Lookup), [col](Database &d, const ProcedureCall &call) {
            const QJsonObject r =
                firstRow(d, QStringLiteral("select %1 v from k_bm98_riport_cimke where k_bm98_cimke_id = :c").arg(col),
                         {{"c", integer(call.value("PID"))}});
            return QJsonObject{{QStringLiteral("result"), r.value("v")}};
        });
    };
    labelColumn("GET_1CIMKE_AZONOSITO", "box_azonosito");
    labelColumn("GET_1VALTOZO_VALUE", "cimke_szoveg");
    // The layout saved under the temporary key takes the place of the report's layout.
    db.registerProcedure(QStringLiteral("BM98FORMAT_FINALIZE"), byData("the right to edit every user report, or the write right of the report the record belongs to (W-RIP- and its id)", {"W-RIP-", "konyvfunc_all_rip_edit"}), [](Database &d, const ProcedureCall &call) {
        const QString id = text(call.value("PLISTA_ID")).trimmed();
        repRequireEdit(d, call, id);
        const QString temp = text(call.value("PLISTA_ID_TEMP")).trimmed();
        // With the two keys equal, the delete below would remove the very layout that should be
        // kept and the update would find nothing to move.
        if (id.isEmpty() || temp.isEmpty() || id == temp)
            throw ServerError(QStringLiteral("bm98format_finalize: no report key"), -20005);
        inSavepoint(d, QStringLiteral("bm98_format"), [&] {
            // The old layout has to go before the new one takes its key, since afterwards the
            // delete could not tell the two apart and would remove both.
            execute(d, QStringLiteral("delete from riport_form_uj where lista_id = :i"), {{"i", id}});
            execute(d, QStringLiteral("update riport_form_uj set lista_id = :i where lista_id = :t"),
                    {{"i", id}, {"t", temp}});
        });
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("GET_DIM_ID_FROM_BMCIMKE"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        const QJsonObject r = firstRow(
            d,
            QStringLiteral("select box_azonosito b, label_type t from k_bm98_riport_cimke where k_bm98_cimke_id = :c"),
            {{"c", integer(call.value("PK_BM98_CIMKE_ID"))}});
        const QString box = text(r.value("b")).trimmed();
        // The number behind the DIM prefix in any case: "DIM7" and "dim7" both give 7. An
        // identifier without the prefix, or with no number after it, gives 0.
        const qint64 dim = box.startsWith(QLatin1String("DIM"), Qt::CaseInsensitive) ? box.mid(3).toLongLong() : 0;
        return QJsonObject{{QStringLiteral("result"), dim}, {QStringLiteral("plabel_type"), r.value("t")}};
    });
    // The series values are kept in the window the report list opens before a run: a user
    // who runs or edits the reports keeps them.
    const RightNeed seriesValues{{kRepAllEdit, kRepAllRun, kRepUserEdit, kRepUserRun}};
    // The rights are tied to the procedures by name, and the two registrations below only say
    // declaredWrites(). A renamed procedure has to change here too.
    requireRightsFor(db, {{"WRITE_BMI_CONSTANS", seriesValues}, {"BMI_CONSTANS_DEL", seriesValues}});
    // A series value of a site valid from a date: a new row, or the one of that date changed.
    db.registerProcedure(QStringLiteral("WRITE_BMI_CONSTANS"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        const qint64 series = integer(call.value("PADAT_ID"));
        const QString site = text(call.value("PTELEPHELY_ID")).trimmed();
        // Only the day counts, and a time after the tenth character is dropped. A shorter text is
        // refused below, because it could not be matched with the stored dates.
        const QString day = text(call.value("PDATE")).left(10);
        if (series == 0 || site.isEmpty() || day.size() < 10)
            throw ServerError(QStringLiteral("write_bmi_constans: series, site and date are needed"), -20006);
        // The values are stored with midnight as their time, so the equality below finds the value
        // of the day whatever time the caller sent.
        const QString valid = day + QStringLiteral(" 00:00:00");
        const QJsonObject old = firstRow(d,
                                         QStringLiteral("select t_bm_id id from bm_98_agazati where adat_id = :a and "
                                                        "t_bm_telephely = :s and t_bm_ervenyesseg = :v"),
                                         {{"a", series}, {"s", site}, {"v", valid}});
        // Only the value changes on an existing row. The id, series, site and date stay, so a
        // series has one value per site and day when written through here.
        if (!old.isEmpty())
            execute(d, QStringLiteral("update bm_98_agazati set t_bm_ertek = :e where t_bm_id = :i"),
                    {{"e", decimalNumber(call.value("PERTEK"))}, {"i", old.value("id")}});
        else
            execute(d,
                    QStringLiteral("insert into bm_98_agazati (t_bm_id, adat_id, t_bm_telephely, t_bm_ertek, "
                                   "t_bm_ervenyesseg) values (:i, :a, :s, :e, :v)"),
                    {{"i", nextKey(d, "bm_98_agazati", "t_bm_id")},
                     {"a", series},
                     {"s", site},
                     {"e", decimalNumber(call.value("PERTEK"))},
                     {"v", valid}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("BMI_CONSTANS_DEL"), declaredWrites(), [](Database &d, const ProcedureCall &call) {
        // Compares the first ten characters only, so a row of that day is found with any time
        // part. When nothing matches, nothing is deleted and no error is raised.
        execute(d,
                QStringLiteral("delete from bm_98_agazati where adat_id = :a and t_bm_telephely = :s and "
                               "substr(t_bm_ervenyesseg, 1, 10) = :v"),
                {{"a", integer(call.value("PADAT_ID"))},
                 {"s", text(call.value("PTELEPHELY_ID")).trimmed()},
                 {"v", text(call.value("PDATE")).left(10)}});
        return QJsonObject();
    });
    // Rows: a new row below ("A") or above ("F") a row, the references to a row's labels,
    // deleting and swapping rows.
    db.registerProcedure(QStringLiteral("BM98SOR_NEW_INS"), byData("the right to edit every user report, or that of the row's report", {"konyvfunc_all_rip_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 at = repRowId(call.value("PSOR_ID"));
        const QJsonObject row = firstRow(
            d, QStringLiteral("select k_bm98fej_id f, sor_szam n from k_bm98_riport_sor where k_bm98_sor_id = :r"),
            {{"r", at}});
        if (row.isEmpty())
            throw ServerError(QStringLiteral("BM98SOR_NEW_INS: no row %1").arg(at), -20007);
        const QString report = text(row.value("f")).trimmed();
        // The right can be checked only after the row was read, since the row tells which report
        // it belongs to.
        repRequireEdit(d, call, report);
        // Below row 3 the new place is 4, and the old row 4 and those after it move down by one.
        // Above row 3 the new place is 3 and row 3 itself becomes 4. Anything other than "A"
        // counts as above.
        const qint64 place = integer(row.value("n")) + (text(call.value("PHOVA")).trimmed() == u"A" ? 1 : 0);
        // The id comes from the labels' sequence for the same reason as in repCopyInto: rows and
        // labels must not share one.
        const qint64 id = nextKey(d, "k_bm98_riport_cimke", "k_bm98_cimke_id");
        inSavepoint(d, QStringLiteral("bm98_row_ins"), [&] {
            // The rows below are moved first. After the insert, the new row would meet the
            // condition too and be moved away from its own place.
            execute(d,
                    QStringLiteral("update k_bm98_riport_sor set sor_szam = sor_szam + 1 where rtrim(k_bm98fej_id) = "
                                   ":f and sor_szam >= :n"),
                    {{"f", report}, {"n", place}});
            execute(d,
                    QStringLiteral("insert into k_bm98_riport_sor (k_bm98_sor_id, k_bm98fej_id, sor_szam) values (:i, "
                                   ":f, :n)"),
                    {{"i", id}, {"f", report}, {"n", place}});
        });
        return QJsonObject{{QStringLiteral("Result"), id}};
    });
    db.registerProcedure(QStringLiteral("BM98SOR_TOROLHETO_E"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        const qint64 row = repRowId(call.value("PID"));
        // The same subselect serves as the labels asked about and as the ones left out. Collectors
        // between labels of the same row do not count, because they would disappear together with
        // it.
        const QString labels = QStringLiteral("select k_bm98_cimke_id from k_bm98_riport_cimke where k_bm98_sor_id = :r");
        return QJsonObject{{QStringLiteral("RESULT"), repReferrers(d, labels, labels, {{"r", row}})}};
    });
    db.registerProcedure(QStringLiteral("BM98SOR_NEW_DEL"), byData("the right to edit every user report, or the write right of the report the record belongs to (W-RIP- and its id)", {"W-RIP-", "konyvfunc_all_rip_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 row = repRowId(call.value("PID"));
        // Read before the deletion, because the right check and the renumbering need the report
        // and afterwards the row can no longer tell it.
        const QString report = repReportOfRow(d, row);
        repRequireEdit(d, call, report);
        inSavepoint(d, QStringLiteral("bm98_row_del"), [&] {
            // The labels go first, each with its results and items, as they are found through the
            // row's id.
            for (const QJsonObject &l : select(
                     d, QStringLiteral("select k_bm98_cimke_id c from k_bm98_riport_cimke where k_bm98_sor_id = :r"),
                     {{"r", row}}))
                repDeleteLabel(d, integer(l.value("c")));
            // The place has to be read while the row still exists. With it the update below closes
            // the gap: after row 3 of 5 is deleted, rows 4 and 5 become 3 and 4.
            const qint64 place =
                integer(firstRow(d, QStringLiteral("select sor_szam n from k_bm98_riport_sor where k_bm98_sor_id = :r"),
                                 {{"r", row}})
                            .value("n"));
            execute(d, QStringLiteral("delete from k_bm98_riport_sor where k_bm98_sor_id = :r"), {{"r", row}});
            execute(d,
                    QStringLiteral("update k_bm98_riport_sor set sor_szam = sor_szam - 1 where rtrim(k_bm98fej_id) = "
                                   ":f and sor_szam > :n"),
                    {{"f", report}, {"n", place}});
        });
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("BM98SOR_NEW_CHANGE"), byData("the right to edit every user report, or that of the rows' report; both rows of one report", {"konyvfunc_all_rip_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 a = repRowId(call.value("PSORID1")), b = repRowId(call.value("PSORID2"));
        const QString report = repReportOfRow(d, a);
        // Two unknown rows would both give an empty report and so look like rows of the same one,
        // hence the check for empty as well.
        if (report.isEmpty() || report != repReportOfRow(d, b))
            throw ServerError(QStringLiteral("BM98SOR_NEW_CHANGE: rows of two reports"), -20008);
        repRequireEdit(d, call, report);
        inSavepoint(d, QStringLiteral("bm98_row_swap"), [&] {
            // Each row gets the sum of the two numbers less its own, which swaps them in one
            // statement: for rows 2 and 5 the sum is 7, so 2 becomes 5 and 5 becomes 2.
            execute(d,
                    QStringLiteral("update k_bm98_riport_sor set sor_szam = (select sum(sor_szam) from "
                                   "k_bm98_riport_sor where k_bm98_sor_id in (:a, :b)) - sor_szam where k_bm98_sor_id "
                                   "in (:a, :b)"),
                    {{"a", a}, {"b", b}});
        });
        return QJsonObject();
    });
    // Labels: whether a BOX identifier is taken, new and changed labels, the references to
    // a label and deleting it.
    db.registerProcedure(QStringLiteral("VAN_MAR_ILYEN_CIMKE"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        // A "-" stands for a label that is not saved yet. It is compared as -1, so no existing
        // label is left out, while a saved label leaves itself out and may keep its identifier.
        const QString own = text(call.value("PBOXID")).trimmed();
        const QJsonObject r = firstRow(
            d,
            QStringLiteral("select count(*) n from k_bm98_riport_cimke where rtrim(k_bm98fej_id) = :f and "
                           "upper(rtrim(box_azonosito)) = upper(:b) and label_type = 'N' and k_bm98_cimke_id <> :o"),
            {{"f", text(call.value("PFEJID")).trimmed()},
             {"b", text(call.value("PBAZON")).trimmed()},
             {"o", own == u"-" ? -1 : own.toLongLong()}});
        return QJsonObject{{QStringLiteral("result"), integer(r.value("n"))}};
    });
    db.registerProcedure(QStringLiteral("BM98CIMKE_NEW_INS"), byData("the right to edit every user report, or the write right of the report the record belongs to (W-RIP- and its id)", {"W-RIP-", "konyvfunc_all_rip_edit"}), [](Database &d, const ProcedureCall &call) {
        const QString report = text(call.value("FEJ_ID")).trimmed();
        repRequireEdit(d, call, report);
        const qint64 id = nextKey(d, "k_bm98_riport_cimke", "k_bm98_cimke_id");
        // A call without a row gives 0, which is stored as null: the label then stands in no row,
        // the same state repCopyInto keeps for its copies.
        const qint64 row = repRowId(call.value("SOR_ID"));
        execute(d,
                QStringLiteral("insert into k_bm98_riport_cimke (k_bm98_cimke_id, k_bm98fej_id, k_bm98_sor_id, "
                               "label_type, box_azonosito, cimke_szoveg, box_muvelet, box_konstans, not_chk, sorrend, "
                               "excel_id) values (:i, :f, :r, :t, :b, :s, :m, :k, :n, null, :e)"),
                {{"i", id},
                 {"f", report},
                 {"r", row ? QJsonValue(row) : QJsonValue()},
                 {"t", text(call.value("PLABEL_TYPE")).left(1)},
                 {"b", isSet(call.value("PBOX_AZONOSITO")) ? call.value("PBOX_AZONOSITO") : QJsonValue()},
                 {"s", text(call.value("PCIMKE_SZOVEG"))},
                 {"m", text(call.value("PBOX_MUVELET")).left(1)},
                 {"k", text(call.value("PBOX_KONSTANS"))},
                 {"n", isSet(call.value("PNOT_CHK")) ? call.value("PNOT_CHK") : QJsonValue()},
                 {"e", text(call.value("PEXCEL_ID")).left(4)}});
        return QJsonObject{{QStringLiteral("Result"), id}};
    });
    db.registerProcedure(QStringLiteral("BM98CIMKE_NEW_UPD"), byData("the right to edit every user report, or the write right of the report the record belongs to (W-RIP- and its id)", {"W-RIP-", "konyvfunc_all_rip_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("PID"));
        repRequireEdit(d, call, repReportOfLabel(d, id));
        // Every column listed is overwritten, so the caller has to send all of them: a parameter
        // left out empties its column. The label's type, row, order and limits are not touched
        // here.
        execute(d,
                QStringLiteral("update k_bm98_riport_cimke set box_azonosito = :b, cimke_szoveg = :s, box_muvelet = "
                               ":m, box_konstans = :k, not_chk = :n, excel_id = :e, picture_path = :p where "
                               "k_bm98_cimke_id = :i"),
                {{"b", isSet(call.value("PBOX_AZONOSITO")) ? call.value("PBOX_AZONOSITO") : QJsonValue()},
                 {"s", text(call.value("PCIMKE_SZOVEG"))},
                 {"m", text(call.value("PBOX_MUVELET")).left(1)},
                 {"k", text(call.value("PBOX_KONSTANS"))},
                 {"n", isSet(call.value("PNOT_CHK")) ? call.value("PNOT_CHK") : QJsonValue()},
                 {"e", text(call.value("PEXCEL_ID")).left(4)},
                 {"p", text(call.value("PPICTURE_PATH"))},
                 {"i", id}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("BM98CIMKE_TOROLHETO_E"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        // The label is both the one asked about and the one left out, so an item of its own that
        // names it does not count as a reference.
        return QJsonObject{{QStringLiteral("RESULT"),
                            repReferrers(d, QStringLiteral(":c"), QStringLiteral(":c"),
                                         {{"c", integer(call.value("PID"))}})}};
    });
    db.registerProcedure(QStringLiteral("BM98CIMKE_NEW_DEL"), byData("the right to edit every user report, or the write right of the report the record belongs to (W-RIP- and its id)", {"W-RIP-", "konyvfunc_all_rip_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("PID"));
        repRequireEdit(d, call, repReportOfLabel(d, id));
        inSavepoint(d, QStringLiteral("bm98_label_del"), [&] { repDeleteLabel(d, id); });
        return QJsonObject();
    });
    // A BOX's formula as text: its items in order, each with its operation, kind and
    // source, then the label's own operation and limits. The text comes in pieces.
    db.registerProcedure(QStringLiteral("GET_BM98_CIMKE_KEPLET"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("PCIMKE_ID"));
        const QJsonObject label = firstRow(
            d,
            QStringLiteral("select box_azonosito b, box_muvelet m, box_konstans k, box_maxmin mm, box_abs a from "
                           "k_bm98_riport_cimke where k_bm98_cimke_id = :c and label_type = 'N'"),
            {{"c", id}});
        if (label.isEmpty())
            throw ServerError(QStringLiteral("GET_BM98_CIMKE_KEPLET: no computed label %1").arg(id), -20009);
        QStringList parts;
        // The outer joins keep every item in the text, also one with no source label or data
        // series. The order by item id is the order in which the items were made.
        for (const QJsonObject &n :
             select(d,
                    QStringLiteral("select n.boxmuvelet op, n.adat_tipus t, n.dim1 d1, n.muvelet m, n.konstans k, "
                                   "g.box_azonosito g, a.megnevezes s from k_bm98_riport_new n left join "
                                   "k_bm98_riport_cimke g on g.k_bm98_cimke_id = n.gyujto_id left join "
                                   "agazati_adatsorok a on a.adat_id = n.adat_id where n.k_bm98_cimke_id = :c order by "
                                   "n.k_bm98_id"),
                    {{"c", id}})) {
            const QString kind = text(n.value("t"));
            // F shows the account kept in dim1 and G the identifier of the collected BOX. Any
            // other kind is shown as a data series with its name.
            QString source = kind == u"F" ? QStringLiteral("főkönyv %1").arg(text(n.value("d1")))
                           : kind == u"G" ? QStringLiteral("BOX %1").arg(text(n.value("g")))
                                          : QStringLiteral("adatsor %1").arg(text(n.value("s")));
            // A constant of 0 is left out of the text, just as repApplyOperation leaves it out of
            // the computation. Giving arg() both texts at once keeps a % sign in a name from being
            // taken for a placeholder.
            if (decimalNumber(n.value("k")) != 0)
                source += QStringLiteral(" %1 %2").arg(text(n.value("m")), text(n.value("k")));
            // An item without an operation is shown with "+", which is how repEnter takes it.
            parts << QStringLiteral("%1 %2").arg(text(n.value("op")).isEmpty() ? QStringLiteral("+") : text(n.value("op")),
                                                 source);
        }
        // The text has no brackets: a BOX B3 with two items and its own constant reads "B3 = + BOX
        // B1 - BOX B2 * 2 / 1000", where "* 2" belongs to the item B2 and "/ 1000" to the whole.
        QString formula = text(label.value("b")) + QStringLiteral(" = ") + parts.join(u' ');
        if (decimalNumber(label.value("k")) != 0)
            formula += QStringLiteral(" %1 %2").arg(text(label.value("m")), text(label.value("k")));
        QJsonObject out{{QStringLiteral("Result"), formula.left(2000)}};
        // The pieces follow each other without a gap: a formula of 4500 characters gives 2000 in
        // Result, 2000 in pout2, 500 in pout3 and empty texts after that. Anything beyond 18000
        // characters is cut off.
        for (int i = 2; i <= 9; ++i)
            out.insert(QStringLiteral("pout%1").arg(i), formula.mid(2000 * (i - 1), 2000));
        out.insert(QStringLiteral("pout0"), QString());
        return out;
    });
}

// Built when the program starts, this object hands the setup function over under the area's name.
// Nothing here calls the setup directly, so without this line none of the procedures above would
// be registered.
const AreaRegistration accountingUserReportsArea("accounting_user_reports", &setupAccountingUserReports);

} // namespace

} // namespace qiro::server
