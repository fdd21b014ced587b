// BMI_UCAR_SALE, the used-vehicle pages of the preliminary BMI statistics: the sales tables
// are counted from the period's used-vehicle invoices and the other income from the lines
// booked to its categories, row by row as the vehicle statistics details list them, so
// that a row and its details show the same documents. The subcontracted repairs, the
// shared parts margin, the costs, the reconditioning and the stock lie in the dealer's
// accounting, which the reference server does not keep, and are answered as seeded.

#include "appserver.h"
#include "arearows.h"
#include "areas.h"
#include "database.h"
#include "seededoutputs.h"
#include "vhcbmiusedsales.h"

namespace qiro::server {

namespace {

// The used-vehicle sales rows and the details' block that lists each row's invoices:
// salon passenger cars, cars bought from the maker, commercial vehicles, test and
// courtesy cars; passenger and commercial vehicles sold to resellers, to scrappers.
const QList<std::pair<int, qint64>> kUcarSaleRows{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 5}, {7, 6}, {8, 7}};
// The other income rows and their blocks: the warranty, other services, agency sales'
// commission, the maker's and other financing and insurance commissions.
const QList<std::pair<int, qint64>> kUcarIncomeRows{{10, 8}, {12, 9}, {13, 10}, {14, 11}, {15, 12}};
const QStringList kUcarKeys{QStringLiteral("count"), QStringLiteral("netto"), QStringLiteral("elabe"),
                            QStringLiteral("profit")};

// The row number of an output "pC<n>_<key>", or 0.
int ucarRow(const QString &output)
{
    const QString row = output.mid(1).section(u'_', 0, 0);
    return row.startsWith(u'C', Qt::CaseInsensitive) ? row.mid(1).toInt() : 0;
}

// The sales rows, their subtotals (C5 salon, C9 resellers), the other income rows but
// the subcontracted repairs (C11) and the shared parts margin (C16), their total C17 and
// the grand total C19.
bool ucarComputedRow(int n)
{
    return (n >= 1 && n <= 10) || (n >= 12 && n <= 15) || n == 17 || n == 19;
}

// A deal counts once in its row when its invoices of the period sum above 0, at that
// sum, its purchase value and their difference. An income row sums its lines' values
// and costs. The subtotals add their rows, the other income's total takes in the seeded
// C11 and C16, and the grand total adds both subtotals, the other income and the seeded
// stock write-down (C18).
QJsonObject bmiUcarSale(Database &db, const ProcedureCall &call)
{
    const auto computed = [](const ProcedureParam &param) {
        return param.inout.compare(QLatin1String("IN"), Qt::CaseInsensitive) != 0 &&
               ucarComputedRow(ucarRow(param.name));
    };
    ProcedureCall seeded = call;
    seeded.params.removeIf(computed);
    QJsonObject out = seededOutputs(db, QStringLiteral("BMI_UCAR_SALE"), seeded);
    if (seeded.params.size() == call.params.size())
        return out;

    QHash<QString, double> f; // "C<n>_<key>"
    const auto cell = [&f](int row, const QString &key) -> double & {
        return f[QStringLiteral("C%1_%2").arg(row).arg(key)];
    };
    for (const auto &[row, block] : kUcarSaleRows) {
        QHash<QString, std::pair<double, double>> deals; // order number: net, purchase value
        for (const QJsonObject &r :
             rowsOf(vhcBmiUsedSales(db, call.value("pfromdate"), call.value("ptodate"), block).toObject())) {
            auto &deal = deals[text(r.value(QStringLiteral("own_order_number")))];
            deal.first += r.value(QStringLiteral("inv_value")).toDouble();
            deal.second = r.value(QStringLiteral("elabe")).toDouble();
        }
        for (const auto &[netto, elabe] : std::as_const(deals)) {
            if (netto <= 0)
                continue;
            cell(row, kUcarKeys[0]) += 1;
            cell(row, kUcarKeys[1]) += netto;
            cell(row, kUcarKeys[2]) += elabe;
            cell(row, kUcarKeys[3]) += netto - elabe;
        }
    }
    for (const auto &[row, block] : kUcarIncomeRows)
        for (const QJsonObject &r :
             rowsOf(vhcBmiUsedSales(db, call.value("pfromdate"), call.value("ptodate"), block).toObject())) {
            const double netto = r.value(QStringLiteral("inv_value")).toDouble();
            const double elabe = r.value(QStringLiteral("elabe")).toDouble();
            cell(row, kUcarKeys[1]) += netto;
            cell(row, kUcarKeys[2]) += elabe;
            cell(row, kUcarKeys[3]) += netto - elabe;
        }
    for (const QJsonObject &r : select(db, QStringLiteral("select output, value from bmi_seeded_output where "
                                                          "procedure = 'BMI_UCAR_SALE'"))) {
        const QString output = text(r.value(QStringLiteral("output")));
        const int n = ucarRow(output);
        if (n == 11 || n == 16 || n == 18)
            cell(n, output.section(u'_', 1).toLower()) =
                r.value(QStringLiteral("value")).toVariant().toDouble();
    }
    for (const QString &key : kUcarKeys) {
        cell(5, key) = cell(1, key) + cell(2, key) + cell(3, key) + cell(4, key);
        cell(9, key) = cell(6, key) + cell(7, key) + cell(8, key);
        cell(17, key) = 0;
        for (int n = 10; n <= 16; ++n)
            cell(17, key) += cell(n, key);
        cell(19, key) = cell(5, key) + cell(9, key) + cell(17, key) + cell(18, key);
    }
    for (const ProcedureParam &param : call.params)
        if (computed(param))
            out.insert(param.name, cell(ucarRow(param.name), param.name.section(u'_', 1).toLower()));
    return out;
}

void setupBmiUsedSales(AppServer &server)
{
    server.database().registerProcedure(QStringLiteral("BMI_UCAR_SALE"), anyUser(AnyUser::Lookup, "the used-car sales figures of a period"), bmiUcarSale);
}

const AreaRegistration bmiUsedSalesArea("statistics_bmi_used_sales", &setupBmiUsedSales);

} // namespace

} // namespace qiro::server
