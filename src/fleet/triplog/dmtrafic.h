#pragma once
// The trip log's data module: the trips of a car, the settlement queries of a car and a
// period, one car, the trips of projects, and the voucher that puts a period's open trips
// on a settlement. One instance lives while the car register is open.

#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>

class TDataSource;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;

namespace qiro::fleet {

class TDMTrafic
{
public:
    TDMTrafic();
    ~TDMTrafic();
    static TDMTrafic *Instance();

    void OpenTripsOfCar(int carId, const QDate &from, const QDate &to);
    // The settlement of a car and period: the trips (on the voucher, or on none for 0),
    // their average fuel price and their total distance, and the car.
    void OpenSettlement(int carId, int voucherId, bool onVoucher, const QDate &from, const QDate &to);
    void OpenCar(int carId);
    // carId 0: every car.
    void OpenTripsByProjects(int carId, const QStringList &projectIds, const QDate &from, const QDate &to);
    int CreateSettlementVoucher(int carId, const QDate &from, const QDate &to);

    std::unique_ptr<TZRpcClientDBQuery> qTraficsByDateCar, qTraficsByDateCarBiz, qTQR_AvgPetPrice,
        qTQR_SumDist, qCar, qTraficsByProjects;
    std::unique_ptr<TDataSource> dsTrafics, dsTraficsByProjects;
};

TZRpcClientDBSession *TripLogSession();
// The language id of the names: the active language's index plus one.
int TripLogLangId();
void SetTripParam(TZRpcClientDBQuery &q, const QString &name, const QVariant &value);
// Runs a trip-log procedure; the value of its "result" output (null without one).
QVariant RunTripProc(const QString &name, const QList<QPair<QString, QVariant>> &params,
                     bool withResult = false);

} // namespace qiro::fleet
