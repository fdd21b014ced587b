// The BOX composition of the user-defined reports: a BOX's data rows (new, changed,
// deleted, copied from another BOX), the BOX's own header fields, the series value a
// row shows, and the functions of the report-to-ledger checks (the ledger's sum of an
// account, the sum a report takes from it, a row's amount, a row's text and collectors,
// the dimensions the formulas use).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "compatfunctions.h"
#include "database.h"
#include "servererror.h"

#include <sqlite3.h>

#include <QJsonArray>

namespace qiro::server {

namespace {

// Goes from a label to the report that owns it. An unknown label gives an empty string, which
// callers read as "no such label". The id is trimmed because boxRequireEdit appends it to a
// right's name and a padded id would name another right.
QString boxReportOfLabel(Database &db, qint64 label)
{
    return text(firstRow(db, QStringLiteral("select k_bm98fej_id f from k_bm98_riport_cimke where k_bm98_cimke_id = :c"),
                         {{"c", label}})
                    .value("f"))
        .trimmed();
}

// Only the report's editors change its BOXes.
void boxRequireEdit(Database &db, const ProcedureCall &call, qint64 label)
{
    const QString report = boxReportOfLabel(db, label);
    // An unknown label is refused before the rights are looked at, since without a report there is
    // no right to name. For report 12 the second right below is W-RIP-12.
    if (report.isEmpty())
        throw ServerError(QStringLiteral("%1: no label %2").arg(call.name).arg(label), -20011);
    requireOneRight(db, call.userId,
                    {QStringLiteral("konyvfunc_all_rip_edit"), QStringLiteral("W-RIP-") + report});
}

// Turns an unset or empty value into a JSON null, so the column holds null and not an empty text.
// Nothing is trimmed here, so a value of one blank is kept.
QJsonValue orNull(const QJsonValue &v)
{
    return isSet(v) && !text(v).isEmpty() ? v : QJsonValue();
}

QString oneOf(const QJsonValue &v, const QString &allowed, const QString &otherwise)
{
    const QString c = text(v).left(1);
    // contains() is true for an empty string, so without the isEmpty() test an empty value would
    // come back as itself and not as the fallback.
    return !c.isEmpty() && allowed.contains(c) ? c : otherwise;
}

// The row's fields from an insert or update call; a turnover row needs its account.
QJsonObject boxRowFields(const ProcedureCall &call)
{
    const QString kind = text(call.value("PADAT_TIPUS")).trimmed().left(1);
    // The empty kind is tested by itself because contains() would accept it. After this check the
    // kind is exactly one of the four capitals, which the comparisons below rely on.
    if (kind.isEmpty() || !QStringLiteral("FGAC").contains(kind))
        throw ServerError(QStringLiteral("%1: unknown data type '%2'").arg(call.name, kind), -20012);
    // The keys are the bind names of boxRowAssignments. Each kind fills only its own fields and
    // the rest become null, so an update that turns an F row into a G row also clears its account,
    // dimensions and filters. The operators fall back to "+".
    QJsonObject row{{"t", kind},
                    {"a", (kind == u"A" || kind == u"C") && isSet(call.value("PADAT_ID"))
                              ? QJsonValue(integer(call.value("PADAT_ID")))
                              : QJsonValue()},
                    {"g", kind == u"G" && isSet(call.value("PGYUJTO_ID")) ? QJsonValue(integer(call.value("PGYUJTO_ID")))
                                                                          : QJsonValue()},
                    {"st", kind == u"F" ? orNull(call.value("PDIMENZIO_STATUS")) : QJsonValue()},
                    {"m", oneOf(call.value("PMUVELET"), QStringLiteral("+-*/"), QStringLiteral("+"))},
                    {"bm", oneOf(call.value("PBMUVELET"), QStringLiteral("+-*/"), QStringLiteral("+"))},
                    {"k", isSet(call.value("PKONSTANS")) && !text(call.value("PKONSTANS")).isEmpty()
                              ? QJsonValue(decimalNumber(call.value("PKONSTANS")))
                              : QJsonValue()},
                    {"ab", text(call.value("PBOX_ABS")) == u"Y" ? QJsonValue(QStringLiteral("Y")) : QJsonValue()},
                    {"mm", oneOf(call.value("PBOX_MAXMIN"), QStringLiteral("NX"), QStringLiteral(" "))},
                    {"tf", kind == u"F" ? QJsonValue(text(call.value("PTETEL_FILTER")).left(2)) : QJsonValue()},
                    {"cf", kind == u"F" ? orNull(call.value("PCAR_FILTER")) : QJsonValue()}};
    for (int d = 1; d <= 33; ++d) {
        const QString name = QStringLiteral("PDIM%1").arg(d);
        // A dimension the call does not carry becomes null, so an update that leaves out PDIM5
        // empties dim5 and does not keep the stored value.
        row.insert(QStringLiteral("d%1").arg(d),
                   kind == u"F" && call.find(name) ? orNull(call.value(name.toLatin1().constData())) : QJsonValue());
    }
    // The checks read the finished row and not the call, so they see what would be stored. An
    // account of blanks counts as none.
    if (kind == u"F" && text(row.value("d1")).trimmed().isEmpty())
        throw ServerError(QStringLiteral("%1: a general-ledger row needs its account").arg(call.name), -20013);
    // An id of 0 is refused like an absent one.
    if (kind == u"G" && integer(row.value("g")) == 0)
        throw ServerError(QStringLiteral("%1: a collector row needs the BOX it collects").arg(call.name), -20014);
    if ((kind == u"A" || kind == u"C") && integer(row.value("a")) == 0)
        throw ServerError(QStringLiteral("%1: a series row needs its series").arg(call.name), -20015);
    return row;
}

// The one list of assignments behind both insert and update. Its bind names must match the keys
// boxRowFields fills, so a new column has to be added in both places. The label is not among them,
// so an update cannot move a row to another BOX.
QString boxRowAssignments()
{
    QString sql = QStringLiteral("adat_tipus = :t, adat_id = :a, gyujto_id = :g, dimenzio_status = :st, muvelet = :m, "
                                 "boxmuvelet = :bm, konstans = :k, box_abs = :ab, box_maxmin = :mm, tetel_filter = "
                                 ":tf, car_filter = :cf");
    for (int d = 1; d <= 33; ++d)
        sql += QStringLiteral(", dim%1 = :d%1").arg(d);
    return sql;
}

// A statement with its binds given by name in an object.
void boxExecute(Database &db, const QString &sql, const QJsonObject &binds)
{
    // QJsonObject iterates in the order of its keys, not of the statement. That does no harm
    // because each entry carries its bind name.
    QJsonArray list;
    for (auto it = binds.begin(); it != binds.end(); ++it)
        list.append(QJsonObject{{QStringLiteral("name"), it.key()}, {QStringLiteral("value"), it.value()}});
    db.executeSql(sql, list);
}

// Creates the row in two steps: a short insert with key, label and kind, then the same assignments
// an update uses. The right on the label's report is checked before the fields, so a caller
// without it gets the rights error whatever else the call holds.
QJsonObject boxRowInsert(Database &db, const ProcedureCall &call)
{
    const qint64 label = integer(call.value("PK_BM98_CIMKE_ID"));
    boxRequireEdit(db, call, label);
    QJsonObject row = boxRowFields(call);
    const qint64 id = nextKey(db, "k_bm98_riport_new", "k_bm98_id");
    row.insert("i", id);
    row.insert("c", label);
    // Between the two statements the row exists without its account, collector or series, so both
    // run in one savepoint.
    inSavepoint(db, QStringLiteral("bm98adat_ins"), [&] {
        execute(db, QStringLiteral("insert into k_bm98_riport_new (k_bm98_id, k_bm98_cimke_id, adat_tipus) values (:i, "
                                   ":c, :t)"),
                {{"i", id}, {"c", label}, {"t", row.value("t")}});
        boxExecute(db, QStringLiteral("update k_bm98_riport_new set %1 where k_bm98_id = :i").arg(boxRowAssignments()),
                   row);
    });
    return QJsonObject{{QStringLiteral("Result"), id}};
}

// Replaces all fields of a stored row. The right is checked against the label found in the table,
// not one named by the caller, so the row must be found first.
QJsonObject boxRowUpdate(Database &db, const ProcedureCall &call)
{
    const qint64 id = integer(call.value("PID"));
    const QJsonObject old =
        firstRow(db, QStringLiteral("select k_bm98_cimke_id c from k_bm98_riport_new where k_bm98_id = :i"), {{"i", id}});
    if (old.isEmpty())
        throw ServerError(QStringLiteral("BM98ADAT_NEW_UPD: no data row %1").arg(id), -20016);
    boxRequireEdit(db, call, integer(old.value("c")));
    QJsonObject row = boxRowFields(call);
    row.insert("i", id);
    boxExecute(db, QStringLiteral("update k_bm98_riport_new set %1 where k_bm98_id = :i").arg(boxRowAssignments()), row);
    return QJsonObject();
}

// The rows' turnover: posted, in force, on accounts beginning with the prefix, between
// the two days.
const char *const kTurnoverSum =
    "SELECT coalesce(sum(CASE WHEN kont_t_k = 'T' THEN kont_osszeg ELSE -kont_osszeg END), 0) FROM fkv_forgalom "
    "WHERE kont_status = 'K' AND ki_javit IS NULL AND kit_javit IS NULL AND dim1_kont_fkv_szam LIKE rtrim(?1) || '%' "
    "AND substr(dim2_kont_datum, 1, 10) BETWEEN substr(?2, 1, 10) AND substr(?3, 1, 10)";

// fkv_forg_sum(account, from, to, posted only): the ledger's balance of the account.
void boxLedgerSum(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Debit adds and the other side subtracts: T 100 and K 30 give 70. The account is a prefix, so
    // 38 also takes 381 and 3841. Days compare on their first ten characters, so a time of day on
    // the last day does not drop a line. No matching line gives 0, not null.
    scalarResult(ctx, kTurnoverSum, {argText(v[0]), argText(v[1]), argText(v[2])});
}

// get_fkv_bmiline_sumosszeg(row, from, to): the turnover of a general-ledger row,
// its side filter applied.
void boxRowSum(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The conditions repeat those of kTurnoverSum and must stay in step with them, or the report
    // and the ledger would differ without cause. With T 100 and K 30, the side filter T gives 100,
    // K gives -30 and a blank or null one gives 70. A row of another kind gives 0. The row's own
    // "-" is not applied here but in GET_FKV_BMIBOX_SUMOSSZEG.
    scalarResult(ctx,
                 "SELECT coalesce(sum(CASE WHEN f.kont_t_k = 'T' THEN f.kont_osszeg ELSE -f.kont_osszeg END), 0) FROM "
                 "k_bm98_riport_new n JOIN fkv_forgalom f ON f.dim1_kont_fkv_szam LIKE rtrim(n.dim1) || '%' WHERE "
                 "n.k_bm98_id = ?1 AND n.adat_tipus = 'F' AND f.kont_status = 'K' AND f.ki_javit IS NULL AND "
                 "f.kit_javit IS NULL AND substr(f.dim2_kont_datum, 1, 10) BETWEEN substr(?2, 1, 10) AND "
                 "substr(?3, 1, 10) AND (substr(coalesce(n.tetel_filter, ' '), 1, 1) NOT IN ('T', 'K') OR "
                 "f.kont_t_k = substr(n.tetel_filter, 1, 1))",
                 {argText(v[0]), argText(v[1]), argText(v[2])});
}

// get_cimke_sorszoveg(row): the texts of the report row's text labels.
void boxRowText(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The inner select sorts because the aggregate around it has no order of its own. Labels with
    // a null text are skipped, and a row without text labels gives null.
    scalarResult(ctx,
                 "SELECT group_concat(cimke_szoveg, ' ') FROM (SELECT cimke_szoveg FROM k_bm98_riport_cimke WHERE "
                 "k_bm98_sor_id = ?1 AND label_type = 'C' ORDER BY sorrend)",
                 {argText(v[0])});
}

// get_fkv_bmiline_gyujto(label): the BOXes that collect the label, after a blank.
void boxCollectors(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // Two collectors B1 and B2 give " B1,B2". With none, group_concat is null and the blank joined
    // to it is null too, so the result is null and not a lone blank. A BOX with two rows
    // collecting the label is listed twice.
    scalarResult(ctx,
                 "SELECT ' ' || group_concat(c.box_azonosito, ',') FROM k_bm98_riport_new n JOIN k_bm98_riport_cimke "
                 "c ON c.k_bm98_cimke_id = n.k_bm98_cimke_id WHERE n.adat_tipus = 'G' AND n.gyujto_id = ?1",
                 {argText(v[0])});
}

// get_bm98_agazat_osszeg(series, site, day): the series' latest value on or before the
// day, of the site or, without one, summed over the sites.
void boxSeriesValue(sqlite3_context *ctx, int, sqlite3_value **v)
{
    // The latest day is sought for each site separately, so sites last changed on different days
    // still add up. If site A has 10 from day 1 and 12 from day 20, and site B has 5 from day 8,
    // day 15 gives 10 + 5 = 15 and day 25 gives 17. A site with nothing yet by that day is left
    // out; if no site has a value the result is null, not 0.
    scalarResult(ctx,
                 "SELECT sum(b.t_bm_ertek) FROM bm_98_agazati b WHERE b.adat_id = ?1 AND (coalesce(?2, '') = '' OR "
                 "b.t_bm_telephely = ?2) AND b.t_bm_ervenyesseg = (SELECT max(b2.t_bm_ervenyesseg) FROM bm_98_agazati "
                 "b2 WHERE b2.adat_id = b.adat_id AND b2.t_bm_telephely = b.t_bm_telephely AND "
                 "substr(b2.t_bm_ervenyesseg, 1, 10) <= substr(?3, 1, 10))",
                 {argText(v[0]), argText(v[1]).trimmed(), argText(v[2])});
}

void setupAccountingBoxComposition(AppServer &server)
{
    Database &db = server.database();
    // SQLite finds a function by name, ignoring case, and by its number of arguments, so the
    // counts here must match the calls in the SQL. GET_FKV_BMIBOX_SUMOSSZEG below itself calls one
    // of these functions.
    registerSqlFunction(db.handle(), "FKV_FORG_SUM", 4, SQLITE_UTF8, nullptr, boxLedgerSum);
    registerSqlFunction(db.handle(), "GET_FKV_BMILINE_SUMOSSZEG", 3, SQLITE_UTF8, nullptr, boxRowSum);
    registerSqlFunction(db.handle(), "GET_CIMKE_SORSZOVEG", 1, SQLITE_UTF8, nullptr, boxRowText);
    registerSqlFunction(db.handle(), "GET_FKV_BMILINE_GYUJTO", 1, SQLITE_UTF8, nullptr, boxCollectors);
    registerSqlFunction(db.handle(), "GET_BM98_AGAZAT_OSSZEG", 3, SQLITE_UTF8, nullptr, boxSeriesValue);

    // Which right is needed depends on the report behind the label, so the editing handlers each
    // check it themselves through boxRequireEdit.
    db.registerProcedure(QStringLiteral("BM98ADAT_NEW_INS"), byData("the right to edit every user report, or that of the label's report", {"konyvfunc_all_rip_edit"}), &boxRowInsert);
    db.registerProcedure(QStringLiteral("BM98ADAT_NEW_UPD"), byData("the right to edit every user report, or that of the stored row's report", {"konyvfunc_all_rip_edit"}), &boxRowUpdate);
    db.registerProcedure(QStringLiteral("BM98ADAT_NEW_DEL"), byData("the right to edit every user report, or that of the stored row's report", {"konyvfunc_all_rip_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("PID"));
        const QJsonObject old = firstRow(
            d, QStringLiteral("select k_bm98_cimke_id c from k_bm98_riport_new where k_bm98_id = :i"), {{"i", id}});
        // Deleting the same row a second time ends here with an error, not in silent success.
        if (old.isEmpty())
            throw ServerError(QStringLiteral("BM98ADAT_NEW_DEL: no data row %1").arg(id), -20016);
        boxRequireEdit(d, call, integer(old.value("c")));
        execute(d, QStringLiteral("delete from k_bm98_riport_new where k_bm98_id = :i"), {{"i", id}});
        return QJsonObject();
    });
    // The BOX's own fields on its label row.
    db.registerProcedure(QStringLiteral("BM98CIMKE_EGYSZNEW_UPD"), byData("the right to edit every user report, or that of the label's report", {"konyvfunc_all_rip_edit"}), [](Database &d, const ProcedureCall &call) {
        // PID is the label's id here, while in the update and delete of data rows it is the id of
        // the row.
        const qint64 id = integer(call.value("PID"));
        boxRequireEdit(d, call, id);
        const QString constant = text(call.value("PBOX_KONSTANS")).trimmed();
        bool number = false;
        QString(constant).replace(u',', u'.').toDouble(&number);
        if (!constant.isEmpty() && !number)
            throw ServerError(QStringLiteral("BM98CIMKE_EGYSZNEW_UPD: the constant is no number"), -20017);
        // The letter keeps its case, and the case matters: the comparison in
        // GET_FKV_BMIBOX_SUMOSSZEG leaves out only BOXes marked "Y", so one marked "y" is still
        // counted.
        const QString notChk = text(call.value("PNOT_CHK")).left(1);
        execute(d,
                QStringLiteral("update k_bm98_riport_cimke set box_azonosito = :b, excel_id = :e, box_muvelet = :m, "
                               "box_abs = :a, not_chk = :n, box_maxmin = :mm, box_konstans = :k, last_year = :l where "
                               "k_bm98_cimke_id = :i"),
                {{"b", orNull(call.value("PBOX_AZONOSITO"))},
                 {"e", orNull(call.value("PEXCEL_ID"))},
                 {"m", oneOf(call.value("PBOX_MUVELET"), QStringLiteral("+-*/"), QStringLiteral("+"))},
                 {"a", text(call.value("PBOX_ABS")) == u"Y" ? QJsonValue(QStringLiteral("Y")) : QJsonValue()},
                 {"n", notChk == u"Y" || notChk == u"y" ? QJsonValue(notChk) : QJsonValue()},
                 {"mm", oneOf(call.value("PBOX_MAXMIN"), QStringLiteral("NX"), QStringLiteral(" "))},
                 {"k", constant.isEmpty() ? QStringLiteral("0") : constant},
                 {"l", text(call.value("PLAST_YEAR")) == u"Y" ? QJsonValue(QStringLiteral("Y")) : QJsonValue()},
                 {"i", id}});
        return QJsonObject();
    });
    // The source BOX's data rows become rows of this BOX too.
    db.registerProcedure(QStringLiteral("COPY_BMI_CIMKEDAT"), byData("the right to edit every user report, or that of the target label's report", {"konyvfunc_all_rip_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 source = integer(call.value("PCOPY_CIMKE_ID"));
        const qint64 target = integer(call.value("PNEW_CIMKE_ID"));
        boxRequireEdit(d, call, target);
        // Copying a BOX onto itself would double its rows, so it is refused with the same error as
        // an unknown source. Rows already in the target stay, so repeating a copy adds the rows
        // again.
        if (source == target || boxReportOfLabel(d, source).isEmpty())
            throw ServerError(QStringLiteral("COPY_BMI_CIMKEDAT: no other label %1").arg(source), -20018);
        // The same text serves as the insert's column list and as the select's, which keeps the
        // two in the same order.
        QString columns = QStringLiteral("adat_tipus, adat_id, gyujto_id, muvelet, konstans, boxmuvelet, box_maxmin, "
                                         "box_abs, tetel_filter, dimenzio_status, car_filter");
        // Runs to dim36, three beyond the dimensions boxRowFields writes, so values held in dim34
        // to dim36 go along with the copy.
        for (int i = 1; i <= 36; ++i)
            columns += QStringLiteral(", dim%1").arg(i);
        inSavepoint(d, QStringLiteral("bm98adat_copy"), [&] {
            // Rows are copied one at a time because each needs its own new key, and in key order
            // so that the copies keep the order of the source rows. A collector row keeps its
            // gyujto_id, so the target collects the same BOX as the source.
            for (const QJsonObject &r :
                 select(d, QStringLiteral("select k_bm98_id i from k_bm98_riport_new where k_bm98_cimke_id = :s order "
                                          "by k_bm98_id"),
                        {{"s", source}}))
                execute(d,
                        QStringLiteral("insert into k_bm98_riport_new (k_bm98_id, k_bm98_cimke_id, %1) select :n, :t, "
                                       "%1 from k_bm98_riport_new where k_bm98_id = :o")
                            .arg(columns),
                        {{"n", nextKey(d, "k_bm98_riport_new", "k_bm98_id")}, {"t", target}, {"o", r.value("i")}});
        });
        return QJsonObject();
    });
    // The amount the report takes from the account: its general-ledger rows on that
    // account, "-" rows subtracted, BOXes left out of the comparison not counted.
    db.registerProcedure(QStringLiteral("GET_FKV_BMIBOX_SUMOSSZEG"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        // A row is chosen by its exact account, though its turnover then goes by prefix. Only "-"
        // changes the sign; "*" and "/" rows are added like "+". Rows of 100 with "+" and 30 with
        // "-" give 70. A null not_chk counts as "N", and a report without such rows gives 0.
        const QJsonObject r = firstRow(
            d,
            QStringLiteral("select coalesce(sum(case when n.boxmuvelet = '-' then -1 else 1 end * "
                           "get_fkv_bmiline_sumosszeg(n.k_bm98_id, :f, :t)), 0) v from k_bm98_riport_new n join "
                           "k_bm98_riport_cimke c on c.k_bm98_cimke_id = n.k_bm98_cimke_id where rtrim(c.k_bm98fej_id) "
                           "= :r and n.adat_tipus = 'F' and rtrim(n.dim1) = :a and nvl(c.not_chk, 'N') <> 'Y'"),
            {{"f", text(call.value("PD_TOL"))},
             {"t", text(call.value("PD_IG"))},
             {"r", text(call.value("PFEJ_ID")).trimmed()},
             {"a", text(call.value("PFKV_SZAM")).trimmed()}});
        return QJsonObject{{QStringLiteral("result"), r.value("v")}};
    });
    // The dimensions the report's general-ledger rows filter on, by name.
    db.registerProcedure(QStringLiteral("GET_DIM_STR_TIP"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
        QStringList names;
        // dimenzio_status holds one letter per dimension, at the place given by dim_id counted
        // from 1: "NIN" marks dimension 2. The exists test lists a dimension once, however many
        // rows filter on it.
        for (const QJsonObject &r :
             select(d,
                    QStringLiteral("select l.megnevezes m from dimenzio_leiro l where l.fo_tipus = '2' and exists "
                                   "(select 1 from k_bm98_riport_new n join k_bm98_riport_cimke c on c.k_bm98_cimke_id "
                                   "= n.k_bm98_cimke_id where rtrim(c.k_bm98fej_id) = :r and n.adat_tipus = 'F' and "
                                   "substr(n.dimenzio_status, l.dim_id, 1) = 'I') order by l.dim_id"),
                    {{"r", text(call.value("PRIPFEJ")).trimmed()}}))
            names << text(r.value("m")).trimmed();
        // A report that filters on no dimension answers with an empty text.
        return QJsonObject{{QStringLiteral("Result"), names.join(QStringLiteral(", "))}};
    });
}

// Nothing above calls setupAccountingBoxComposition directly; it is reached through the pointer
// handed over here, when this object is built during static initialisation.
const AreaRegistration accountingBoxCompositionArea("accounting_box_composition", &setupAccountingBoxComposition);

} // namespace

} // namespace qiro::server
