// The preliminary BMI statistics: the new-vehicle sales tables are computed from the
// period's deals and their final invoices; the other figures of the vehicle pages come
// from the dealer's accounting, which the reference server does not keep, and are
// answered as seeded. The new-vehicle model categories are kept here with their names per
// language and a change log.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "seededoutputs.h"
#include "servererror.h"
#include "vhcbminewsales.h"

#include <QDate>

namespace qiro::server {

namespace {

// pid (in and out): the category's number; none or 0 takes the next free one. The name
// and memo of the language plang are replaced; a number not yet kept is a new category.
QJsonObject bmiWriteModelCategory(Database &db, const ProcedureCall &call)
{
    requireOneRight(db, call.userId, {QStringLiteral("func_car_discount_edit")});
    qint64 id = integer(call.value("pid"));
    const bool known =
        id > 0 && !firstRow(db, QStringLiteral("select 1 x from ncar_bmi_model_category where bmi_model_category = :id"),
                            {{"id", id}})
                       .isEmpty();
    if (id <= 0)
        id = nextKey(db, "ncar_bmi_model_category", "bmi_model_category");
    if (!known)
        execute(db, QStringLiteral("insert into ncar_bmi_model_category (bmi_model_category, description) values (:id, :n)"),
                {{"id", id}, {"n", call.value("pdescription")}});
    const QJsonValue language = integer(call.value("plang")) > 0 ? call.value("plang") : QJsonValue(1);
    execute(db,
            QStringLiteral("delete from params_name where upper(table_id) = 'NCAR_BMI_MODEL_CATEGORY' and lang_id = :l "
                           "and record_id = :id"),
            {{"l", language}, {"id", id}});
    execute(db,
            QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                           "('NCAR_BMI_MODEL_CATEGORY', :l, :id, :n, :m)"),
            {{"l", language}, {"id", id}, {"n", call.value("pdescription")}, {"m", call.value("pmemo")}});
    execute(db,
            QStringLiteral("insert into mixed_log (table_id, record_id, mixlog_chgdata, mixlog_chgdate, mixlog_action, "
                           "modify_user_name, modify_site_code, ugyint_kontakt_id, terminal_id) "
                           "select table_id, :id, 'DESCRIPTION(' || :l || '):' || coalesce(:n, ''), sysdate, :a, "
                           "mixlog_actor('user'), mixlog_actor('site'), mixlog_actor('contact'), "
                           "mixlog_actor('terminal') from tables where table_name = 'NCAR_BMI_MODEL_CATEGORY'"),
            {{"id", id},
             {"l", language},
             {"n", call.value("pdescription")},
             {"a", known ? QStringLiteral("UPD") : QStringLiteral("INS")}});
    return {{QStringLiteral("pid"), id}};
}

// The category codes of the new-vehicle pages, each at the offset of its row from the
// table's first row; the three passenger-car tables (salon B1, employees B16, fleet B31)
// share one order, the commercial vehicles' table (B47) skips its subtotal row B50.
const QStringList kPassengerCodes{
    QStringLiteral("Ka"),       QStringLiteral("Fiesta"), QStringLiteral("Fusion"),
    QStringLiteral("Focus"),    QStringLiteral("Mondeo"), QStringLiteral("Think"),
    QStringLiteral("Unused"),   QStringLiteral("Galaxy"), QStringLiteral("Maverick"),
    QStringLiteral("Explorer"), QStringLiteral("Other1"), QStringLiteral("Other2"),
    QStringLiteral("Other3")};
const QHash<QString, int> kCommercialRows{{QStringLiteral("Transit Connect"), 47},
                                          {QStringLiteral("Turneo Connect"), 48},
                                          {QStringLiteral("Ford kis haszongepkocsi 3"), 49},
                                          {QStringLiteral("Ranger"), 51},
                                          {QStringLiteral("Transit"), 52},
                                          {QStringLiteral("Ford kozepes haszongepkocsi 3"), 53},
                                          {QStringLiteral("Ford kozepes haszongepkocsi 4"), 54}};
const QStringList kSaleKeys{QStringLiteral("count"), QStringLiteral("netto"), QStringLiteral("elabe"),
                            QStringLiteral("profit"), QStringLiteral("tamogat")};

// The row number of an output "pB<n>_<key>", or 0.
int ncarRow(const QString &output)
{
    const QString row = output.mid(1).section(u'_', 0, 0);
    return row.startsWith(u'B', Qt::CaseInsensitive) ? row.mid(1).toInt() : 0;
}

// The rows computed from the deals: the category rows and the totals over them.
bool ncarComputedRow(int n)
{
    return (n >= 1 && n <= 13) || (n >= 15 && n <= 28) || (n >= 30 && n <= 43) || (n >= 45 && n <= 55) ||
           (n >= 57 && n <= 59) || (n >= 61 && n <= 64) || (n >= 66 && n <= 79) || (n >= 82 && n <= 84) ||
           (n >= 88 && n <= 92) || n == 94 || (n >= 97 && n <= 102) || n == 104;
}

// BMI_NCAR_SALE: the sales tables of the new vehicles from the brand's deals (the
// resellers' and the other makes' in the other-sales rows) whose final invoices of the
// period sum above 0: a passenger car by its model category in the employees' table when
// its buyer is a brand employee, else in the fleet table when the deal is a fleet deal,
// else in the salon's; a commercial vehicle in its table. Each deal counts once at its
// invoiced net (the whole final invoice or the vehicle lines, as pfull_netto says), its
// purchase value, their difference and the manufacturer's support. The other sales,
// incomes, costs and stock rows count what their lines of the details list. The totals
// add the rows above them and the seeded rows among them (the other costs B14, B29, B44,
// B56, B60, the registrations B65, the costs no document shows); the trade's profit B99
// is the gross profit less the direct costs. Every other output is answered as seeded.
QJsonObject bmiNcarSale(Database &db, const ProcedureCall &call)
{
    ProcedureCall seeded = call;
    seeded.params.removeIf([](const ProcedureParam &param) {
        return param.inout.compare(QLatin1String("IN"), Qt::CaseInsensitive) != 0 &&
               ncarComputedRow(ncarRow(param.name));
    });
    QJsonObject out = seededOutputs(db, QStringLiteral("BMI_NCAR_SALE"), seeded);
    if (seeded.params.size() == call.params.size())
        return out;

    const auto day = [&call](const char *name) {
        const QDate d = QDate::fromString(text(call.value(name)).left(10), Qt::ISODate);
        if (!d.isValid())
            throw DatabaseError(QStringLiteral("ORA-20975: Hibás dátum: %1").arg(text(call.value(name))),
                                -20975);
        return d.toString(Qt::ISODate);
    };
    const qint64 brand = integer(call.value("pbrand_id"));
    const bool full = !text(call.value("pfull_netto")).trimmed().isEmpty();
    QHash<QString, double> f; // "B<n>_<key>"
    const auto cell = [&f](int row, const QString &key) -> double & {
        return f[QStringLiteral("B%1_%2").arg(row).arg(key)];
    };
    for (const int employee : {0, 1}) {
        const QJsonArray args{day("pfromdate"),
                              day("ptodate"),
                              brand,
                              full ? 1 : 0,
                              0,
                              employee,
                              -1,
                              0,
                              0,
                              brand > 0 ? 1 : -1,
                              -1};
        for (const QJsonObject &deal : rowsOf(vhcBmiNewSales(db, args).toObject())) {
            const QString code = text(deal.value(QStringLiteral("bmi_model_category_desc")));
            const qsizetype passenger = kPassengerCodes.indexOf(code);
            const bool fleet = !text(deal.value(QStringLiteral("fleet"))).trimmed().isEmpty();
            const int table = employee ? 16 : fleet ? 31 : 1;
            const int row = passenger >= 0 ? table + int(passenger) : kCommercialRows.value(code);
            if (row == 0)
                continue;
            const double netto = deal.value(QStringLiteral("netto")).toDouble();
            const double elabe = deal.value(QStringLiteral("elabe")).toDouble();
            cell(row, kSaleKeys[0]) += 1;
            cell(row, kSaleKeys[1]) += netto;
            cell(row, kSaleKeys[2]) += elabe;
            cell(row, kSaleKeys[3]) += netto - elabe;
            cell(row, kSaleKeys[4]) += deal.value(QStringLiteral("tamogatas")).toDouble();
        }
    }
    vhcBmiNcarOtherRows(db, day("pfromdate"), day("ptodate"), brand, full, f);
    // The seeded rows the totals take in.
    for (const QJsonObject &r : select(db, QStringLiteral("select output, value from bmi_seeded_output where "
                                                          "procedure = 'BMI_NCAR_SALE'"))) {
        const QString output = text(r.value(QStringLiteral("output")));
        const int n = ncarRow(output);
        if (QList<int>{14, 29, 44, 56, 60, 65, 80, 81, 85, 86, 87, 93, 95, 96}.contains(n))
            cell(n, output.section(u'_', 1).toLower()) =
                r.value(QStringLiteral("value")).toVariant().toDouble();
    }
    const auto total = [&](int row, const QList<int> &rows, int keys) {
        for (int k = 0; k < keys; ++k) {
            double sum = 0;
            for (const int r : rows)
                sum += cell(r, kSaleKeys[k]);
            cell(row, kSaleKeys[k]) = sum;
        }
    };
    const auto range = [](int first, int last) {
        QList<int> rows;
        for (int r = first; r <= last; ++r)
            rows << r;
        return rows;
    };
    total(15, range(1, 14), 4);
    total(30, range(16, 29), 4);
    total(45, range(31, 44), 4);
    total(46, {15, 45}, 4);
    total(50, range(47, 49), 5);
    total(55, range(51, 54), 5);
    total(57, {50, 55, 56}, 4);
    total(63, range(58, 62), 4);
    total(64, {46, 30, 57, 63}, 4);
    total(69, range(65, 68), 4);
    total(76, range(70, 75), 4);
    total(77, {64, 69, 76}, 4);
    total(84, range(78, 83), 4);
    total(89, range(85, 88), 4);
    total(97, range(89, 96), 4);
    total(98, {84, 97}, 4);
    // The trade's profit: the gross profit of every sale less the direct costs.
    cell(99, kSaleKeys[2]) = cell(77, kSaleKeys[3]) - cell(98, kSaleKeys[2]);
    for (const ProcedureParam &param : call.params) {
        const int n = ncarRow(param.name);
        if (param.inout.compare(QLatin1String("IN"), Qt::CaseInsensitive) != 0 && ncarComputedRow(n))
            out.insert(param.name, cell(n, param.name.section(u'_', 1).toLower()));
    }
    return out;
}

void setupBmiReports(AppServer &server)
{
    Database &db = server.database();
    db.registerProcedure(QStringLiteral("BMI_NCAR_SALE"), anyUser(AnyUser::Lookup, "the new-car sales figures of a period"), bmiNcarSale);
    db.registerProcedure(QStringLiteral("UPDATE_NCAR_BMI_MODEL_CATEGORY"), anyRightOf({"func_car_discount_edit"}), bmiWriteModelCategory);
}

const AreaRegistration bmiReportsArea("statistics_bmi_reports", &setupBmiReports);

} // namespace

} // namespace qiro::server
