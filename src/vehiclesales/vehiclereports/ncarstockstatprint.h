#pragma once
// "Gépkocsi készlet statisztika": one printed line per new-vehicle model with its deals
// counted by status on the server, and the totals.

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class TZRpcClientDBQuery;

namespace qiro::report {
class TZBandReport;
}

namespace qiro::vehiclesales {

// The counted statuses in print order; the pre-contract one is the third.
inline constexpr int StockStatCountCount = 9;
inline constexpr int StockStatPreContract = 2;

// Where a printed column lies: its left edge and width in report units.
struct TStockStatColumn
{
    int left = 0;
    int width = 0;
};
// The model column then the nine counts, each 3 units right of the one before; the
// pre-contract column is left out (width 0 where the previous one ends) when it is not
// in use.
QList<TStockStatColumn> StockStatColumnLayout(int modelLeft, int modelWidth, int countWidth, bool preContractShown);

} // namespace qiro::vehiclesales

class Tncar_qrep_stock_statistic_frm : public QObject
{
    Q_OBJECT
public:
    explicit Tncar_qrep_stock_statistic_frm(QObject *owner = nullptr);
    ~Tncar_qrep_stock_statistic_frm() override;

    // A printed line: the model and its nine counts.
    struct TLine
    {
        QString model;
        qint64 counts[qiro::vehiclesales::StockStatCountCount] = {};
    };
    QList<TLine> mt;
    qint64 totals[qiro::vehiclesales::StockStatCountCount] = {};
    // The installation keeps the pre-contract status ("no_cus_status_pro_contract" unset).
    bool preContractShown = true;
    std::unique_ptr<TZRpcClientDBQuery> q_model;
    std::unique_ptr<qiro::report::TZBandReport> qrp_ncar_keszlet;

    void define_table_fields();
    // Every model's counts; a failing server call ends it with the error.
    void start_calculate();
    void calculate_stat_by_model(int modelId, const QString &model);
    // The report over the calculated lines.
    void BuildReport();
};

void PrintStockStatistic();
