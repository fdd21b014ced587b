// The accounting data modules' server side: the close dates of the books and of the
// modules, the booking date of a tray document, the title validity the titles list
// filters by, and the report definitions of the dimension-based queries (a definition is
// built per user under the screen id its window passes; the finished statement's parts
// go back as text, in ten pieces each).

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "servererror.h"

#include <sqlite3.h>

#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace qiro::server {

namespace {

// The right to change the queries every user shares (saved under a system key, of no user).
const QString kSharedQueryEdit = QStringLiteral("konyvfunc_all_rip_edit");

QJsonObject result(int code, QJsonObject outputs = {})
{
    outputs.insert(QStringLiteral("RESULT"), code);
    return outputs;
}

QString screenOf(const ProcedureCall &call, const char *name = "PSCREEN_ID")
{
    return text(call.value(name)).trimmed();
}

bool screenExists(Database &db, const ProcedureCall &call, const QString &screen)
{
    return !select(db, QStringLiteral("select 1 x from rip_screen where user_id = :u and screen_id = :s"),
                   {{"u", call.userId}, {"s", screen}})
                .isEmpty();
}

int columnCount(Database &db, const ProcedureCall &call, const QString &screen)
{
    return int(
        integer(firstRow(db,
                         QStringLiteral("select count(*) n from rip_screen_column where user_id = :u and "
                                        "screen_id = :s"),
                         {{"u", call.userId}, {"s", screen}})
                    .value(QStringLiteral("n"))));
}

// A screen's positions count from 1, as the real server's do: a client that sends its
// grid's indexes instead of positions moves, widens or deletes the wrong column here too.
constexpr qint64 kFirstPosition = 1;

// The screen's columns in their order, and the same written back numbered anew.
QList<QJsonObject> screenColumns(Database &db, const ProcedureCall &call, const QString &screen)
{
    return select(
        db,
        QStringLiteral("select column_id, scr_width, print_width, sum_color, sum_wanted, sum_kind from "
                       "rip_screen_column where user_id = :u and screen_id = :s order by pos"),
        {{"u", call.userId}, {"s", screen}});
}

// The place in the screen's column list of a position the call names, -1 for none.
qint64 columnAt(const QList<QJsonObject> &columns, const QJsonValue &position)
{
    const qint64 at = integer(position) - kFirstPosition;
    return at >= 0 && at < columns.size() ? at : -1;
}

// The place in the screen's column list of the column the call names by its id, -1 for none.
qint64 columnById(const QList<QJsonObject> &columns, const QJsonValue &id)
{
    const qint64 wanted = integer(id);
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (integer(columns.at(i).value(QStringLiteral("column_id"))) == wanted)
            return i;
    return -1;
}

void writeColumns(Database &db, const ProcedureCall &call, const QString &screen,
                  const QList<QJsonObject> &columns)
{
    execute(db, QStringLiteral("delete from rip_screen_column where user_id = :u and screen_id = :s"),
            {{"u", call.userId}, {"s", screen}});
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QJsonObject &c = columns.at(i);
        execute(db,
                QStringLiteral(
                    "insert into rip_screen_column (user_id, screen_id, pos, column_id, scr_width, "
                    "print_width, sum_color, sum_wanted, sum_kind) values (:u, :s, :p, :c, :w, :pw, :sc, "
                    ":sw, :sk)"),
                {{"u", call.userId},
                 {"s", screen},
                 {"p", kFirstPosition + i},
                 {"c", c.value(QStringLiteral("column_id"))},
                 {"w", c.value(QStringLiteral("scr_width"))},
                 {"pw", c.value(QStringLiteral("print_width"))},
                 {"sc", c.value(QStringLiteral("sum_color"))},
                 {"sw", c.value(QStringLiteral("sum_wanted"))},
                 {"sk", c.value(QStringLiteral("sum_kind"))}});
    }
}

// Empties a screen's columns and value filters (what is left is no loaded report).
void clearScreen(Database &db, const ProcedureCall &call, const QString &screen)
{
    execute(db, QStringLiteral("update rip_screen set riport_fej_id = null where user_id = :u and screen_id = :s"),
            {{"u", call.userId}, {"s", screen}});
    execute(db, QStringLiteral("delete from rip_screen_column where user_id = :u and screen_id = :s"),
            {{"u", call.userId}, {"s", screen}});
    execute(db, QStringLiteral("delete from rip_screen_where where user_id = :u and screen_id = :s"),
            {{"u", call.userId}, {"s", screen}});
}

// The booking date of a tray document by its kind letter ("e": one item of a received
// miscellaneous document, by its own date); an unknown kind or document is an error, as
// the real procedure raises one.
QJsonObject bookingDate(Database &db, const ProcedureCall &call)
{
    const QString given = text(call.value("pbiz_type")).trimmed();
    const QString kind = given == QLatin1String("e") ? given : given.toUpper();
    struct Kind
    {
        const char *letter, *table, *key, *date;
    };
    static const Kind kinds[] = {{"S", "talca_szamla_fej", "t_szlafej_id", "t_szlafej_teljdat"},
                                 {"P", "talca_penztar_fej", "t_ptarfej_id", "t_ptarfej_datum"},
                                 {"B", "talca_bank_fej", "t_bankfej_id", "t_bankfej_datum"},
                                 {"L", "talca_belsobiz_fej", "t_befej_id", "t_befej_teljdat"},
                                 {"E", "talca_egyeb_fej", "t_egyebfej_id", "t_egyebfej_datum"},
                                 {"e", "talca_egyeb_torzs", "t_etorzs_id", "knyv_datum"}};
    for (const Kind &k : kinds) {
        if (kind != QLatin1String(k.letter))
            continue;
        const QList<QJsonObject> rows =
            select(db,
                   QStringLiteral("select %1 d from %2 where %3 = :id")
                       .arg(QLatin1String(k.date), QLatin1String(k.table), QLatin1String(k.key)),
                   {{"id", text(call.value("pbiz_id"))}});
        if (rows.isEmpty())
            break;
        return QJsonObject{{QStringLiteral("pkonyv_dat"), rows.first().value(QStringLiteral("d"))}};
    }
    throw DatabaseError(QStringLiteral("ORA-01403: no data found (GET_KONYVDAT_FROM_BIZ %1 %2)")
                            .arg(kind, text(call.value("pbiz_id"))),
                        -1403);
}

// valid_jogcim_id(title, date): 'y' for a title that is not deleted.
void validTitle(sqlite3_context *ctx, int, sqlite3_value **v)
{
    scalarResult(ctx,
                 "SELECT CASE WHEN count(*) > 0 THEN 'y' ELSE 'n' END FROM k_jogcimek "
                 "WHERE k_jogc_id = ?1 AND torolt IS NULL",
                 {argText(v[0])});
}

// The turnover column of a dimension: the one its descriptor names (forgalom_oszlop, set
// for the query window's dimensions) when that is a plain name, else the numbered column.
QString turnoverColumn(const QJsonValue &named, qint64 dimensionId)
{
    const QString name = text(named).trimmed();
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!name.isEmpty() && plain.match(name).hasMatch())
        return name;
    return QStringLiteral("dim_%1").arg(dimensionId);
}

// Every run of a screen leaves its conditions in the query log, one numbered row each
// under one run key (the dimension's name, the value as the criteria list shows it), with
// the list's name (the loaded report's title, else the kind's), the accounting user and a
// short mark of the session it came from: enough to tell runs of sessions apart, while the
// session's own id stays with the session.
constexpr int SessionMarkLength = 12;

void logRun(Database &db, const ProcedureCall &call, const QString &screen, qint64 mainType)
{
    const QList<QJsonObject> conditions =
        select(db,
               QStringLiteral("select w.dimension_id, coalesce(rtrim(w.name1), w.value) || case when coalesce(trim("
                              "w.name2), '') in ('', trim(w.name1)) then '' else ' - ' || rtrim(w.name2) end ertek, "
                              "d.megnevezes from rip_screen_where w left join dimenzio_leiro d on d.dim_id = "
                              "w.dimension_id where w.user_id = :u and w.screen_id = :s order by w.rowid"),
               {{"u", call.userId}, {"s", screen}});
    if (conditions.isEmpty())
        return;
    const QString name = text(
        firstRow(db,
                 QStringLiteral("select coalesce((select r.title from rip_screen s join rip_report r on "
                                "r.riport_fej_id = s.riport_fej_id where s.user_id = :u and s.screen_id = :s), "
                                "(select min(megjelenesi_nev) from lek_talca_tipusok where dimenzio_fotipus = :t and "
                                "enabled = 'Y')) nev"),
                 {{"u", call.userId}, {"s", screen}, {"t", mainType}})
            .value(QStringLiteral("nev")));
    const QJsonValue clerk =
        firstRow(db,
                 QStringLiteral("select k.k_ugyi_id id from k_ugyintezok k join users u on u.username = k.login_name "
                                "where u.user_id = :u"),
                 {{"u", call.userId}})
            .value(QStringLiteral("id"));
    const qint64 run = nextKey(db, "k_riport_where_temp_log", "lk_id");
    int row = 0;
    for (const QJsonObject &c : conditions)
        execute(db,
                QStringLiteral("insert into k_riport_where_temp_log (lk_id, sor, cre_date, nev, ugyi_id, "
                               "ugyi_id_sid, dimenzio_id, kepernyonev1, kepernyonev2) values (:l, :r, sysdate, :n, "
                               ":k, :s, :d, :v1, :v2)"),
                {{"l", run},
                 {"r", ++row},
                 {"n", name.left(100)},
                 {"k", clerk},
                 {"s", screen.left(SessionMarkLength)},
                 {"d", c.value(QStringLiteral("dimension_id"))},
                 {"v1", text(c.value(QStringLiteral("ertek"))).left(200)},
                 {"v2", c.value(QStringLiteral("megnevezes"))}});
}

bool isDateDimension(Database &db, qint64 dimension)
{
    return !select(db, QStringLiteral("select 1 x from dimenzio_leiro where dim_id = :d and id_tipus = 'D'"),
                   {{"d", dimension}})
                .isEmpty();
}

// The screen's criteria of one dimension (every dimension for 0), with their codes as the
// tree shows them.
struct Criterion
{
    QString value, code;
    bool branch = false, except = false;
};

QList<Criterion> dimensionCriteria(Database &db, const ProcedureCall &call, const QString &screen, qint64 dimension)
{
    QList<Criterion> out;
    for (const QJsonObject &r :
         select(db,
                QStringLiteral("select value, rtrim(name1) code, collector, negated from rip_screen_where where "
                               "user_id = :u and screen_id = :s and (:d = 0 or dimension_id = :d)"),
                {{"u", call.userId}, {"s", screen}, {"d", dimension}}))
        out << Criterion{text(r.value(QStringLiteral("value"))), text(r.value(QStringLiteral("code"))).trimmed(),
                         text(r.value(QStringLiteral("collector"))) == QLatin1String("I"),
                         text(r.value(QStringLiteral("negated"))) == QLatin1String("I")};
    return out;
}

// Whether a code lies strictly below another (codes nest by prefix).
bool below(const QString &code, const QString &above)
{
    return !above.isEmpty() && code.size() > above.size() && code.startsWith(above);
}

// The nearest branch criterion above a code decides whether it is covered: a selected
// branch covers it, an excepted one takes it out again.
bool coveringBranch(Database &db, const ProcedureCall &call, const QString &screen, qint64 dimension,
                    const QString &code)
{
    const QList<Criterion> criteria = dimensionCriteria(db, call, screen, dimension);
    const Criterion *nearest = nullptr;
    for (const Criterion &c : criteria)
        if (c.branch && below(code, c.code) && (!nearest || c.code.size() > nearest->code.size()))
            nearest = &c;
    return nearest && !nearest->except;
}

// A node's selection state: 0 none, 1 the node, 2 some below it, 3 the node with all
// below it. A dimension (no value) or a kind (no dimension) shows 2 while anything below
// it is chosen; a date dimension is selected by whatever interval it holds.
int selectionState(Database &db, const ProcedureCall &call, const QString &screen, qint64 dimension,
                   const QString &value, const QString &code)
{
    const QList<Criterion> criteria = dimensionCriteria(db, call, screen, dimension);
    if (dimension != 0 && isDateDimension(db, dimension))
        return criteria.isEmpty() ? 0 : 1;
    const auto chosenBelow = [&](bool except) {
        return std::any_of(criteria.begin(), criteria.end(),
                           [&](const Criterion &c) { return c.except == except && below(c.code, code); });
    };
    if (dimension == 0 || value.isEmpty())
        return std::any_of(criteria.begin(), criteria.end(), [](const Criterion &c) { return !c.except; }) ? 2 : 0;
    // A grouped node's value is the smallest code below it, so the value alone would
    // also find that code's own criterion: the node is its value and its code.
    // A caller that names the node by its value alone finds its own criterion all the same,
    // never a branch's.
    auto own = std::find_if(criteria.begin(), criteria.end(),
                            [&](const Criterion &c) { return c.value == value && c.code == code; });
    if (own == criteria.end())
        own = std::find_if(criteria.begin(), criteria.end(),
                           [&](const Criterion &c) { return c.value == value && !c.branch; });
    if (own != criteria.end() && own->except)
        return chosenBelow(false) ? 2 : 0;
    if (own != criteria.end() && !own->branch)
        return 1;
    if (own != criteria.end() || coveringBranch(db, call, screen, dimension, code))
        return chosenBelow(true) ? 2 : 3;
    return chosenBelow(false) ? 2 : 0;
}

// The statement of a screen: its columns and value filters, as text for the client's
// report window. Each part goes out in ten pieces.
QJsonObject resultSelect(Database &db, const ProcedureCall &call)
{
    const QString screen = screenOf(call, "pscreen");
    const QList<QJsonObject> columns = select(
        db,
        QStringLiteral("select c.pos, c.column_id, d.megnevezes, d.forgalom_oszlop, d.id_tipus, upper(trim(nvl("
                       "c.sum_wanted, 'N'))) need, upper(trim(nvl(c.sum_kind, ' '))) kind from rip_screen_column c "
                       "left join dimenzio_leiro d on d.dim_id = c.column_id where c.user_id = :u and c.screen_id = :s "
                       "order by c.pos"),
        {{"u", call.userId}, {"s", screen}});
    if (columns.isEmpty())
        return result(1);
    const QJsonObject screenRow =
        firstRow(db, QStringLiteral("select main_type, nonzero_only from rip_screen where user_id = :u and screen_id = :s"),
                 {{"u", call.userId}, {"s", screen}});
    const qint64 mainType = integer(screenRow.value(QStringLiteral("main_type")));
    // Summary rows only: one collector row per value of the summarised columns, the
    // amounts summed and the other columns empty; optionally only the rows with an amount.
    const bool summaryOnly = std::any_of(columns.begin(), columns.end(), [](const QJsonObject &c) {
        return text(c.value(QStringLiteral("need"))) == QLatin1String("O");
    });
    QStringList selected, groupBy, sums;
    for (const QJsonObject &c : columns) {
        QString expr =
            turnoverColumn(c.value(QStringLiteral("forgalom_oszlop")), integer(c.value(QStringLiteral("column_id"))));
        const QString need = text(c.value(QStringLiteral("need")));
        const QString kind = text(c.value(QStringLiteral("kind")));
        const bool grouped = need == QLatin1String("F") || need == QLatin1String("O");
        const QString valueType = text(c.value(QStringLiteral("id_tipus"))).trimmed().toUpper();
        // A date summarised by year, month or day groups on that part of the date.
        const int dateLength = kind == QLatin1String("Y") ? 4 : kind == QLatin1String("M") ? 7
                                                          : kind == QLatin1String("D") ? 10 : 0;
        if (grouped && valueType == QLatin1String("D") && dateLength > 0)
            expr = QStringLiteral("substr(%1, 1, %2)").arg(expr).arg(dateLength);
        if (summaryOnly) {
            if (grouped) {
                groupBy << expr;
            } else if (valueType == QLatin1String("N")) {
                expr = QStringLiteral("sum(%1)").arg(expr);
                sums << expr;
            } else {
                expr = QStringLiteral("null");
            }
        }
        selected << QStringLiteral("%1 as c%2").arg(expr).arg(integer(c.value(QStringLiteral("pos"))));
    }
    // A document kind of the query window keeps to its own documents (its items are
    // named by the table, as the window's fixed filters name them); the tray's kinds
    // browse the tray documents that wait for posting (lek_talca_varo, under the
    // turnover table's name).
    const QString flags =
        text(firstRow(db,
                      QStringLiteral("select upper(flags) f from lek_talca_tipusok where dimenzio_fotipus = :t and "
                                     "enabled = 'Y'"),
                      {{"t", mainType}})
                 .value(QStringLiteral("f")));
    const bool queryKind = !flags.isEmpty();
    const QString table = queryKind ? QStringLiteral("fkv_forgalom") : QStringLiteral("f");
    QStringList filters{QStringLiteral("%1.kont_status = '%2'")
                            .arg(table, mainType >= 14 ? QStringLiteral("N") : QStringLiteral("K"))};
    const QString letter = flags.left(1);
    if (!letter.isEmpty() && letter.at(0).isLetter() && flags.mid(8, 1) != QLatin1String("Y"))
        filters << QStringLiteral("%1.bizonylattipus = '%2'").arg(table, letter);
    // Values of one dimension are alternatives; an excepted value is left out.
    QMap<QString, QStringList> alternatives;
    QStringList columnOrder;
    for (const QJsonObject &w :
         select(db,
                QStringLiteral("select w.dimension_id, w.value, w.negated, w.collector, rtrim(w.name1) code, "
                               "d.forgalom_oszlop from rip_screen_where w "
                               "left join dimenzio_leiro d on d.dim_id = w.dimension_id where w.user_id = :u and "
                               "w.screen_id = :s order by w.rowid"),
                {{"u", call.userId}, {"s", screen}})) {
        QString value = text(w.value(QStringLiteral("value")));
        value.replace(u'\'', QStringLiteral("''"));
        const QString column = turnoverColumn(w.value(QStringLiteral("forgalom_oszlop")),
                                              integer(w.value(QStringLiteral("dimension_id"))));
        // A date dimension's value is its interval, "yyyy.mm.dd - yyyy.mm.dd".
        static const QRegularExpression interval(
            QStringLiteral("^(\\d{4})\\.(\\d{2})\\.(\\d{2}) - (\\d{4})\\.(\\d{2})\\.(\\d{2})$"));
        if (const QRegularExpressionMatch m = interval.match(value); m.hasMatch()) {
            filters << QStringLiteral("%1 between '%2-%3-%4 00:00:00' and '%5-%6-%7 23:59:59'")
                           .arg(column, m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5),
                                m.captured(6));
            continue;
        }
        // A branch takes every value whose code begins with its own (the code it was
        // chosen by, else its value).
        const bool branch = text(w.value(QStringLiteral("collector"))) == QLatin1String("I");
        QString prefix = text(w.value(QStringLiteral("code"))).trimmed();
        if (prefix.isEmpty())
            prefix = value;
        prefix.replace(u'\'', QStringLiteral("''"));
        const QString match = branch ? QStringLiteral("substr(%1, 1, %2) = '%3'").arg(column).arg(prefix.size()).arg(prefix)
                                     : QStringLiteral("%1 = '%2'").arg(column, value);
        if (text(w.value(QStringLiteral("negated"))) == QLatin1String("I")) {
            filters << QStringLiteral("not (%1)").arg(match);
            continue;
        }
        if (!alternatives.contains(column))
            columnOrder << column;
        alternatives[column] << match;
    }
    for (const QString &column : columnOrder) {
        const QStringList &any = alternatives.value(column);
        filters << (any.size() == 1 ? any.first()
                                    : QStringLiteral("(") + any.join(QStringLiteral(" or ")) + QStringLiteral(")"));
    }
    // The query window's kinds mark the collector rows (GRSORX other than '0') and the rows
    // already posted (REPLACE_ID, a posted line of the row's document): on the tray the items
    // whose document is posted already, on the posted kinds every item, each its own line.
    // The look-up stays in the select list only for the tray kinds, which take no
    // posted-items filter after a WHERE of the select text.
    const bool tray = queryKind && mainType >= 14;
    if (queryKind) {
        QString replaced = QStringLiteral("null");
        if (!summaryOnly && tray)
            replaced = QStringLiteral("(select min(p.kont_id) from fkv_forgalom p where p.kont_status = 'K' and "
                                      "p.bizonylattipus = fkv_forgalom.bizonylattipus and p.kont_bizszam = "
                                      "fkv_forgalom.kont_bizszam)");
        else if (!summaryOnly)
            replaced = QStringLiteral("fkv_forgalom.kont_id");
        selected << replaced + QStringLiteral(" as replace_id")
                 << (summaryOnly ? QStringLiteral("'1'") : QStringLiteral("'0'")) + QStringLiteral(" as grsorx");
    }
    // A tray row names its tray document and item, which the window's document actions
    // work on; a summary row stands for no document.
    if (tray && !summaryOnly)
        selected << QStringLiteral("fkv_forgalom.kakuk_id_oszlop as kakuk_id_oszlop")
                 << QStringLiteral("fkv_forgalom.tetel_id as tetel_id");
    // A posted row names its posting line, through which the window finds the document.
    else if (queryKind && !summaryOnly)
        selected << QStringLiteral("fkv_forgalom.kont_id as kakuk_id_oszlop");
    QString where = QStringLiteral(" where ") + filters.join(QStringLiteral(" and "));
    if (summaryOnly) {
        where += QStringLiteral(" group by ") + groupBy.join(QStringLiteral(", "));
        if (text(screenRow.value(QStringLiteral("nonzero_only"))) == QLatin1String("y") && !sums.isEmpty())
            where += QStringLiteral(" having ") + sums.join(QStringLiteral(" <> 0 or ")) + QStringLiteral(" <> 0");
    }
    logRun(db, call, screen, mainType);
    // The from text carries the conditions, as the real server's does; the where text
    // repeats them for a client that shows them, and is no part of the statement.
    const QString parts[4] = {QStringLiteral("select ") + selected.join(QStringLiteral(", ")),
                              (tray        ? QStringLiteral(" from lek_talca_varo fkv_forgalom")
                               : queryKind ? QStringLiteral(" from fkv_forgalom")
                                           : QStringLiteral(" from fkv_forgalom f")) +
                                  where,
                              where,
                              // A tray document's rows stay together, in the order of its items.
                              tray && !summaryOnly ? QStringLiteral(" order by 1, kakuk_id_oszlop, tetel_id")
                                                   : QStringLiteral(" order by 1")};
    const char *names[4] = {"OSEL", "OFROM", "OWHERE", "OORDER"};
    QJsonObject out;
    for (int p = 0; p < 4; ++p) {
        const qsizetype piece = qMax<qsizetype>(1, (parts[p].size() + 9) / 10);
        for (int i = 0; i < 10; ++i)
            out.insert(QString::fromLatin1(names[p]) + QString::number(i), parts[p].mid(i * piece, piece));
    }
    return result(0, out);
}

void setupAccountingCore(AppServer &server)
{
    Database &db = server.database();
    registerSqlFunction(db.handle(), "VALID_JOGCIM_ID", 2, SQLITE_UTF8, nullptr, validTitle);

    server.registerMethod(QStringLiteral("acc_document.get_closedate_acc"), anyUser(AnyUser::Lookup), [&db](RpcContext &,
                                                                                  const QJsonArray &) {
        return QJsonValue(db.executeQuery(
            // The kind's name for the list a user reads; the type for the program.
            QStringLiteral("select c.type, c.c_date, t.name from acc_close_date c left join acc_close_type t on "
                           "t.type = c.type where c.type in (5, 6, 7) order by c.type"),
            {}));
    });
    server.registerMethod(
        QStringLiteral("acc_document.get_closedate_mod"), anyUser(AnyUser::Lookup), [&db](RpcContext &, const QJsonArray &) {
            return QJsonValue(db.executeQuery(
                QStringLiteral("select m.type, t.name closetype, m.c_date, m.username, m.last_mode_d from "
                               "acc_module_close_date m left join acc_close_type t on t.type = m.type order by "
                               "m.type"),
                {}));
        });
    db.registerProcedure(QStringLiteral("GET_KONYVDAT_FROM_BIZ"), anyUser(AnyUser::Lookup), &bookingDate);

    db.registerProcedure(QStringLiteral("DIM.VAL_CLOSE"), anyUser(AnyUser::Lookup, "answers that nothing is to close"),
                         [](Database &, const ProcedureCall &) { return result(0); });
    db.registerProcedure(QStringLiteral("RIP.NEW"), anyUser(AnyUser::WorkingRows, "the caller's own query screen: its rows are keyed by the session's user"), [](Database &d, const ProcedureCall &call) {
        const QString screen = screenOf(call);
        if (screen.isEmpty())
            return result(1);
        clearScreen(d, call, screen);
        execute(d,
                QStringLiteral(
                    "insert or replace into rip_screen (user_id, screen_id, main_type) values (:u, :s, :t)"),
                {{"u", call.userId}, {"s", screen}, {"t", integer(call.value("PFOTIPUS"))}});
        return result(0);
    });
    db.registerProcedure(QStringLiteral("RIP.CLEAR"), anyUser(AnyUser::WorkingRows, "the caller's own query screen: its rows are keyed by the session's user"), [](Database &d, const ProcedureCall &call) {
        const QString screen = screenOf(call);
        if (!screenExists(d, call, screen))
            return result(1);
        clearScreen(d, call, screen);
        return result(0);
    });
    db.registerProcedure(QStringLiteral("RIP.COLUMN_ADD"), anyUser(AnyUser::WorkingRows, "the caller's own query screen: its rows are keyed by the session's user"), [](Database &d, const ProcedureCall &call) {
        const QString screen = screenOf(call);
        const qint64 column = integer(call.value("POSZLOPID"));
        if (!screenExists(d, call, screen) ||
            select(d, QStringLiteral("select 1 x from dimenzio_leiro where dim_id = :c"), {{"c", column}})
                .isEmpty())
            return result(1);
        execute(
            d,
            QStringLiteral("insert into rip_screen_column (user_id, screen_id, pos, column_id, scr_width, "
                           "print_width, sum_color, sum_wanted) values (:u, :s, :p, :c, 100, 25, 0, 'N')"),
            {{"u", call.userId},
             {"s", screen},
             {"p", kFirstPosition + columnCount(d, call, screen)},
             {"c", column}});
        return result(0);
    });
    db.registerProcedure(QStringLiteral("RIP.COLUMN_MOVE"), anyUser(AnyUser::WorkingRows, "the caller's own query screen: its rows are keyed by the session's user"), [](Database &d, const ProcedureCall &call) {
        const QString screen = screenOf(call);
        QList<QJsonObject> columns = screenColumns(d, call, screen);
        const qint64 from = columnAt(columns, call.value("PFROMINDEX")),
                     to = columnAt(columns, call.value("PTOINDEX"));
        if (from < 0 || to < 0)
            return result(1);
        columns.move(from, to);
        writeColumns(d, call, screen, columns);
        return result(0);
    });
    db.registerProcedure(QStringLiteral("RIP.COLUMN_DELETE"), anyUser(AnyUser::WorkingRows, "the caller's own query screen: its rows are keyed by the session's user"), [](Database &d, const ProcedureCall &call) {
        const QString screen = screenOf(call);
        QList<QJsonObject> columns = screenColumns(d, call, screen);
        const qint64 index = columnById(columns, call.value("PINDEX"));
        if (index < 0)
            return result(1);
        columns.removeAt(index);
        writeColumns(d, call, screen, columns);
        return result(0);
    });
    db.registerProcedure(QStringLiteral("RIP.WHERE_APPLY"), anyUser(AnyUser::WorkingRows, "the caller's own query screen: its rows are keyed by the session's user"), [](Database &d, const ProcedureCall &call) {
        const QString screen = screenOf(call);
        if (!screenExists(d, call, screen))
            return result(1);
        const qint64 dimension = integer(call.value("PDIMENZIO_ID"));
        const QString value = text(call.value("PERTEK"));
        const bool branch = text(call.value("PERTEK_GYUJTO")) == QLatin1String("I");
        const bool unselect = text(call.value("PERTEK_MINUSZ")) == QLatin1String("I");
        const QString code = text(call.value("PNEV1")).trimmed();
        const QString ofScreen = QStringLiteral(
            "delete from rip_screen_where where user_id = :u and screen_id = :s and dimension_id = :d");
        // A date dimension holds one interval: a new one replaces it, unselecting drops it.
        if (isDateDimension(d, dimension)) {
            execute(d, ofScreen, {{"u", call.userId}, {"s", screen}, {"d", dimension}});
            if (unselect)
                return result(0);
        } else {
            // A criterion belongs to its node: a branch shares its value with the smallest
            // code below it, and unselecting that code must leave the branch standing.
            execute(d, ofScreen + QStringLiteral(" and value = :v and trim(ifnull(name1, '')) = :c"),
                    {{"u", call.userId}, {"s", screen}, {"d", dimension}, {"v", value}, {"c", code}});
            // A branch covers what was chosen or excepted below it.
            if (branch && !code.isEmpty())
                execute(d,
                        ofScreen + QStringLiteral(" and length(rtrim(name1)) > length(:c) and substr(rtrim(name1), 1, "
                                                  "length(:c)) = :c"),
                        {{"u", call.userId}, {"s", screen}, {"d", dimension}, {"c", code}});
            // Unselecting a value that a selected branch above it still covers makes it an
            // exception; otherwise taking its row away is all.
            if (unselect && !coveringBranch(d, call, screen, dimension, code))
                return result(0);
        }
        execute(
            d,
            QStringLiteral(
                "insert into rip_screen_where (user_id, screen_id, dimension_id, value, collector, negated, "
                "name1, name2) values (:u, :s, :d, :v, :c, :m, :n1, :n2)"),
            {{"u", call.userId},
             {"s", screen},
             {"d", dimension},
             {"v", value},
             {"c", branch ? QStringLiteral("I") : QStringLiteral("N")},
             {"m", unselect ? QStringLiteral("I") : QStringLiteral("N")},
             {"n1", text(call.value("PNEV1"))},
             {"n2", text(call.value("PNEV2"))}});
        return result(0);
    });
    db.registerProcedure(
        QStringLiteral("RIP.GET_SELECTION_STATE"), anyUser(AnyUser::Lookup), [](Database &d, const ProcedureCall &call) {
            const QString screen = screenOf(call);
            if (!screenExists(d, call, screen))
                return result(1);
            return result(0, {{QStringLiteral("OSELSTATE"),
                               selectionState(d, call, screen, integer(call.value("PDIMENZIOID")),
                                              text(call.value("PERTEK")), text(call.value("PSEPARATOR")).trimmed())}});
        });
    db.registerProcedure(QStringLiteral("RIP.LOAD"), anyUser(AnyUser::WorkingRows, "loads a saved report into the caller's own screen rows"), [](Database &d, const ProcedureCall &call) {
        const QString screen = screenOf(call);
        const QJsonObject report =
            firstRow(d,
                     QStringLiteral("select riport_fej_id, main_type, modosithato, nonzero_only from rip_report "
                                    "where riport_fej_id = :r"),
                     {{"r", integer(call.value("PRIPORTFEJID"))}});
        if (report.isEmpty() || screen.isEmpty())
            return result(1);
        clearScreen(d, call, screen);
        execute(
            d,
            QStringLiteral("insert or replace into rip_screen (user_id, screen_id, main_type, nonzero_only) "
                           "values (:u, :s, :t, :n)"),
            {{"u", call.userId},
             {"s", screen},
             {"t", report.value(QStringLiteral("main_type"))},
             {"n", report.value(QStringLiteral("nonzero_only"))}});
        execute(
            d,
            QStringLiteral(
                "insert into rip_screen_column select :u, :s, :first + (select count(*) from "
                "rip_report_column o where o.riport_fej_id = c.riport_fej_id and o.pos < c.pos), column_id, "
                "scr_width, print_width, sum_color, sum_wanted, sum_kind from rip_report_column c where "
                "riport_fej_id = :r"),
            {{"u", call.userId},
             {"s", screen},
             {"first", kFirstPosition},
             {"r", report.value(QStringLiteral("riport_fej_id"))}});
        execute(d,
                QStringLiteral("insert into rip_screen_where (user_id, screen_id, dimension_id, value, collector, "
                               "negated, name1, name2) select :u, :s, dimension_id, value, collector, negated, name1, "
                               "name2 from rip_report_where where riport_fej_id = :r order by pos"),
                {{"u", call.userId}, {"s", screen}, {"r", report.value(QStringLiteral("riport_fej_id"))}});
        execute(d, QStringLiteral("update rip_screen set riport_fej_id = :r where user_id = :u and screen_id = :s"),
                {{"u", call.userId}, {"s", screen}, {"r", report.value(QStringLiteral("riport_fej_id"))}});
        return result(0, {{QStringLiteral("OMODOSITHATO"), report.value(QStringLiteral("modosithato"))}});
    });
    db.registerProcedure(QStringLiteral("RIP.SAVE"), byData("a query is saved as the caller's own, a shared one under the right to edit every query", {"konyvfunc_all_rip_edit"}), [](Database &d, const ProcedureCall &call) {
        // A query saved under a system key is one every user shares.
        if (!text(call.value("PZENTHOID")).trimmed().isEmpty())
            requireOneRight(d, call.userId, {kSharedQueryEdit});
        const QString screen = screenOf(call);
        const QString title = text(call.value("PRIPORTCIM")).trimmed();
        if (title.isEmpty())
            throw DatabaseError(QStringLiteral("ORA-20501: A riport címe nem lehet üres."), -20501);
        if (columnCount(d, call, screen) == 0)
            return result(1);
        const qint64 id = nextKey(d, "RIP_REPORT", "riport_fej_id");
        execute(
            d,
            QStringLiteral(
                "insert into rip_report (riport_fej_id, main_type, title, zentho_id, modosithato, user_id, "
                "nonzero_only, k_ugyi_id, rogzites, modositas) values (:r, :t, :c, :z, 'I', :u, (select "
                "nonzero_only from rip_screen where user_id = :u and screen_id = :s), (select k.k_ugyi_id from "
                "k_ugyintezok k join users w on w.username = k.login_name where w.user_id = :u and k.deleted is "
                "null), sysdate, sysdate)"),
            {{"r", id},
             {"t", integer(call.value("PFOTIPUS"))},
             {"c", title},
             {"z", text(call.value("PZENTHOID"))},
             {"u", call.userId},
             {"s", screen}});
        execute(
            d,
            QStringLiteral("insert into rip_report_column select :r, pos, column_id, scr_width, print_width, "
                           "sum_color, sum_wanted, sum_kind from rip_screen_column where user_id = :u and "
                           "screen_id = :s"),
            {{"r", id}, {"u", call.userId}, {"s", screen}});
        execute(d,
                QStringLiteral("insert into rip_report_where (riport_fej_id, pos, dimension_id, value, collector, "
                               "negated, name1, name2) select :r, rowid, dimension_id, value, collector, negated, name1, "
                               "name2 from rip_screen_where where user_id = :u and screen_id = :s"),
                {{"r", id}, {"u", call.userId}, {"s", screen}});
        execute(d, QStringLiteral("update rip_screen set riport_fej_id = :r where user_id = :u and screen_id = :s"),
                {{"r", id}, {"u", call.userId}, {"s", screen}});
        return result(0, {{QStringLiteral("oriportfejid"), id}});
    });
    db.registerProcedure(QStringLiteral("RIP.REPORT_DELETE"), byData("the saved query is the caller's own, or a shared one under the right to edit every query", {"konyvfunc_all_rip_edit"}), [](Database &d, const ProcedureCall &call) {
        const qint64 id = integer(call.value("PRIPID"));
        const QJsonObject report = firstRow(
            d, QStringLiteral("select modosithato, user_id from rip_report where riport_fej_id = :r"),
            {{"r", id}});
        // A user deletes a query of their own; a shared one (of no user) only with the
        // right to edit every query; another user's query never.
        if (!report.isEmpty()) {
            const QJsonValue owner = report.value(QStringLiteral("user_id"));
            if (owner.isNull())
                requireOneRight(d, call.userId, {kSharedQueryEdit});
            else if (integer(owner) != call.userId)
                throw SecurityError(
                    QStringLiteral("Access denied: the saved query %1 is another user's").arg(id), -20403);
        }
        // A report of the central system is not the user's to delete.
        if (report.isEmpty() || text(report.value(QStringLiteral("modosithato"))) == QLatin1String("N"))
            return result(1);
        execute(d, QStringLiteral("delete from rip_report_column where riport_fej_id = :r"), {{"r", id}});
        execute(d, QStringLiteral("delete from rip_report_where where riport_fej_id = :r"), {{"r", id}});
        execute(d, QStringLiteral("delete from rip_report where riport_fej_id = :r"), {{"r", id}});
        return result(0);
    });
    // A change of one column of a screen, named by its id; RESULT 1 for a column the screen
    // does not have.
    using ColumnChange = std::function<void(Database &, const ProcedureCall &, const QString &, qint64)>;
    auto columnProcedure = [&db](const char *name, ColumnChange change) {
        db.registerProcedure(QString::fromLatin1(name), anyUser(AnyUser::WorkingRows, "the caller's own query screen: its rows are keyed by the session's user"), [change](Database &d, const ProcedureCall &call) {
            const QString screen = screenOf(call);
            const QList<QJsonObject> columns = screenColumns(d, call, screen);
            const qint64 index = columnById(columns, call.value("PINDEX"));
            if (index < 0)
                return result(1);
            change(d, call, screen, integer(columns.at(index).value(QStringLiteral("column_id"))));
            return result(0);
        });
    };
    columnProcedure(
        "RIP.COLUMN_OSSZEGZES", [](Database &d, const ProcedureCall &call, const QString &s, qint64 p) {
            execute(d,
                    QStringLiteral(
                        "update rip_screen_column set sum_wanted = :w, sum_kind = :k where user_id = :u and "
                        "screen_id = :s and column_id = :p"),
                    {{"w", text(call.value("POSSZEGKELL"))},
                     {"k", text(call.value("POSSZEGTIP"))},
                     {"u", call.userId},
                     {"s", s},
                     {"p", p}});
        });
    columnProcedure(
        "RIP.COLUMN_MILYENOSSZEGZES", [](Database &d, const ProcedureCall &call, const QString &s, qint64 p) {
            execute(d,
                    QStringLiteral("update rip_screen_column set sum_wanted = :w where user_id = :u and "
                                   "screen_id = :s and column_id = :p"),
                    {{"w", text(call.value("POSSZEGKELL"))}, {"u", call.userId}, {"s", s}, {"p", p}});
        });
    columnProcedure("RIP.COLUMN_WIDTH", [](Database &d, const ProcedureCall &call, const QString &s,
                                           qint64 p) {
        execute(d,
                QStringLiteral(
                    "update rip_screen_column set scr_width = :w, print_width = :pw, sum_color = :c where "
                    "user_id = :u and screen_id = :s and column_id = :p"),
                {{"w", integer(call.value("PSCR_WIDTH"))},
                 {"pw", integer(call.value("PPRINT_WIDTH"))},
                 {"c", integer(call.value("PSUM_COLOR"))},
                 {"u", call.userId},
                 {"s", s},
                 {"p", p}});
    });
    // RIP.COLUMN_null('y'): the summary rows of the screen only with an amount; empty: all.
    db.registerProcedure(QStringLiteral("RIP.COLUMN_NULL"), anyUser(AnyUser::WorkingRows, "the caller's own query screen: its rows are keyed by the session's user"), [](Database &d, const ProcedureCall &call) {
        const bool nonzero = text(call.value("POSSZEGTIP")).trimmed().toLower() == QLatin1String("y");
        execute(d, QStringLiteral("update rip_screen set nonzero_only = :n where user_id = :u and screen_id = :s"),
                {{"n", nonzero ? QJsonValue(QStringLiteral("y")) : QJsonValue()},
                 {"u", call.userId},
                 {"s", screenOf(call)}});
        return QJsonObject();
    });
    db.registerProcedure(QStringLiteral("CR_RESULT_SELECT_NEW"), anyUser(AnyUser::WorkingRows, "the statement of the caller's own query screen, its rows read as client SQL; the conditions of the run are logged under the caller"), &resultSelect);
}

const AreaRegistration accountingCoreArea("accounting_core", &setupAccountingCore);

} // namespace

} // namespace qiro::server
