#include "fleet/triplog/dmtrafic.h"

#include "base/langtext.h"
#include "base/languagesource.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

namespace qiro::fleet {

namespace {

TDMTrafic *&Current()
{
    static TDMTrafic *instance = nullptr;
    return instance;
}

// The trips of a car with their places; the settlement lists add the cities and the voucher.
const char *const kTripsSql =
    "select t.trf_id, t.trf_date, d.cus_name DestName, d.cus_postcode || ' ' || d.cus_city || ', ' || "
    "d.cus_address "
    "DestAddr, g.cus_name TargName, g.cus_postcode || ' ' || g.cus_city || ', ' || g.cus_address TargAddr, "
    "t.trf_tdb_dist, t.trf_biz, r.tdb_destid, r.tdb_targid, p.proj_name, t.trf_proj_id "
    "from ptrafic t join ptripdb r on r.tdb_id = t.trf_tdb_id left join customer d on d.cus_id = "
    "r.tdb_destid "
    "left join customer g on g.cus_id = r.tdb_targid left join projects p on p.proj_id = t.trf_proj_id "
    "where t.trf_car_id = :CAR_ID and t.trf_date between :DATE_FROM and :DATE_TO order by t.trf_date, "
    "t.trf_id";

const char *const kSettlementWhere =
    " where t.trf_car_id = :CAR_ID and t.trf_date between :DATE_FROM and :DATE_TO and t.trf_biz = :BIZ "
    "and t.trf_biz_id = :BIZID";

const char *const kSettlementTripsSql = "select t.trf_id, t.trf_date, d.cus_name DestName, d.cus_city "
                                        "DestCity, d.cus_address DestAddr, g.cus_name "
                                        "TargName, g.cus_city TargCity, g.cus_address TargAddr, "
                                        "t.trf_tdb_dist, t.trf_biz, t.trf_biz_id, r.tdb_destid, "
                                        "r.tdb_targid from ptrafic t join ptripdb r on r.tdb_id = "
                                        "t.trf_tdb_id left join customer d on d.cus_id = "
                                        "r.tdb_destid left join customer g on g.cus_id = r.tdb_targid";

const char *const kCarSql =
    "select c.car_type, c.car_licplate, c.car_mileage CARMILEAGE, c.car_amort CARAMORT, c.car_owner, "
    "cu.cus_name, "
    "paramsname('PPETROL', :LANGID, c.car_petrol) pet_name from pcars c left join customer cu on cu.cus_id = "
    "c.car_owner where c.car_id = :CAR_ID";

const char *const kProjectTripsSql =
    "select t.trf_date, o.cus_name CarOwnerName, d.cus_name DestName, d.cus_city DestCity, d.cus_address "
    "DestAddr, "
    "g.cus_name TargName, g.cus_city TargCity, g.cus_address TargAddr, t.trf_tdb_dist, t.trf_biz, "
    "r.tdb_destid, "
    "r.tdb_targid, t.trf_car_mileage, t.trf_car_amort, t.trf_pet_price, p.proj_name, t.trf_proj_id "
    "from ptrafic t join pcars c on c.car_id = t.trf_car_id join ptripdb r on r.tdb_id = t.trf_tdb_id "
    "left join customer o on o.cus_id = c.car_owner left join customer d on d.cus_id = r.tdb_destid "
    "left join customer g on g.cus_id = r.tdb_targid left join projects p on p.proj_id = t.trf_proj_id "
    "where (:PCARID = 0 or t.trf_car_id = :PCARID) and t.trf_date between :DATE_FROM and :DATE_TO and "
    "t.trf_proj_id in (%1) order by o.cus_name, p.proj_name, t.trf_date";

std::unique_ptr<TZRpcClientDBQuery> NewQuery(const QString &sql = QString())
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetSession(TripLogSession());
    if (!sql.isEmpty())
        q->SetSql({sql});
    return q;
}

void SetPeriod(TZRpcClientDBQuery &q, const QDate &from, const QDate &to)
{
    SetTripParam(q, QStringLiteral("DATE_FROM"), QDateTime(from, QTime(0, 0)));
    SetTripParam(q, QStringLiteral("DATE_TO"), QDateTime(to, QTime(23, 59, 59)));
}

} // namespace

TZRpcClientDBSession *TripLogSession()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

int TripLogLangId()
{
    TZLanguageSource *source = GetLanguageSource();
    return source && source->ActiveLanguage() >= 0 ? source->ActiveLanguage() + 1 : 1;
}

void SetTripParam(TZRpcClientDBQuery &q, const QString &name, const QVariant &value)
{
    qiro::masterdata::SetRegisterParam(q, name, value);
}

QVariant RunTripProc(const QString &name, const QList<QPair<QString, QVariant>> &params, bool withResult)
{
    TZRpcClientDBStoredProc proc;
    proc.SetSession(TripLogSession());
    proc.SetStoredProcName(name);
    for (const auto &[param, value] : params) {
        const QVariant v =
            value.typeId() == QMetaType::QDate ? QVariant(QDateTime(value.toDate(), QTime(0, 0))) : value;
        proc.ParamByName(param) = {param, qiro::ParamDataTypeOf(v), qiro::ParamType::Input, v};
    }
    if (withResult)
        proc.ParamByName(QStringLiteral("result")) = {QStringLiteral("result"), ftString,
                                                      qiro::ParamType::Output, QVariant()};
    proc.ExecProc();
    const qiro::Param *out = withResult ? proc.Params().findParam(QStringLiteral("result")) : nullptr;
    return out ? out->value : QVariant();
}

TDMTrafic::TDMTrafic()
    : qTraficsByDateCar(NewQuery(QString::fromLatin1(kTripsSql))),
      qTraficsByDateCarBiz(NewQuery(QString::fromLatin1(kSettlementTripsSql) +
                                    QLatin1String(kSettlementWhere) +
                                    QStringLiteral(" order by t.trf_date, t.trf_id"))),
      qTQR_AvgPetPrice(NewQuery(QStringLiteral("select avg(t.trf_pet_price) AvgPetPrice from ptrafic t") +
                                QLatin1String(kSettlementWhere))),
      qTQR_SumDist(NewQuery(QStringLiteral("select sum(t.trf_tdb_dist) SUMDIST from ptrafic t") +
                            QLatin1String(kSettlementWhere))),
      qCar(NewQuery(QString::fromLatin1(kCarSql))), qTraficsByProjects(NewQuery()),
      dsTrafics(std::make_unique<TDataSource>()), dsTraficsByProjects(std::make_unique<TDataSource>())
{
    dsTrafics->SetDataSet(qTraficsByDateCar.get());
    dsTraficsByProjects->SetDataSet(qTraficsByProjects.get());
    Current() = this;
}

TDMTrafic::~TDMTrafic()
{
    if (Current() == this)
        Current() = nullptr;
}

TDMTrafic *TDMTrafic::Instance()
{
    return Current();
}

void TDMTrafic::OpenTripsOfCar(int carId, const QDate &from, const QDate &to)
{
    qTraficsByDateCar->Close();
    SetTripParam(*qTraficsByDateCar, QStringLiteral("CAR_ID"), carId);
    SetPeriod(*qTraficsByDateCar, from, to.isValid() ? to : from);
    qTraficsByDateCar->Open();
}

void TDMTrafic::OpenSettlement(int carId, int voucherId, bool onVoucher, const QDate &from, const QDate &to)
{
    for (TZRpcClientDBQuery *q : {qTQR_AvgPetPrice.get(), qTQR_SumDist.get(), qTraficsByDateCarBiz.get()}) {
        q->Close();
        SetTripParam(*q, QStringLiteral("CAR_ID"), carId);
        SetPeriod(*q, from, to);
        SetTripParam(*q, QStringLiteral("BIZ"), onVoucher ? QStringLiteral("Y") : QStringLiteral("N"));
        SetTripParam(*q, QStringLiteral("BIZID"), voucherId);
        q->Open();
    }
    OpenCar(carId);
}

void TDMTrafic::OpenCar(int carId)
{
    qCar->Close();
    SetTripParam(*qCar, QStringLiteral("CAR_ID"), carId);
    SetTripParam(*qCar, QStringLiteral("LANGID"), TripLogLangId());
    qCar->Open();
}

void TDMTrafic::OpenTripsByProjects(int carId, const QStringList &projectIds, const QDate &from,
                                    const QDate &to)
{
    // One bound parameter per chosen project: the ids never become SQL text.
    QStringList names;
    for (int i = 0; i < projectIds.size(); ++i)
        names.append(QStringLiteral(":PPROJ%1").arg(i));
    qTraficsByProjects->Close();
    qTraficsByProjects->SetSql({QString::fromLatin1(kProjectTripsSql).arg(names.join(QStringLiteral(", ")))});
    SetTripParam(*qTraficsByProjects, QStringLiteral("PCARID"), carId);
    SetPeriod(*qTraficsByProjects, from, to);
    for (int i = 0; i < projectIds.size(); ++i)
        SetTripParam(*qTraficsByProjects, QStringLiteral("PPROJ%1").arg(i), projectIds.at(i));
    qTraficsByProjects->Open();
}

int TDMTrafic::CreateSettlementVoucher(int carId, const QDate &from, const QDate &to)
{
    return RunTripProc(QStringLiteral("PUPDATE_TRAFICBIZ"),
                       {{QStringLiteral("PCARID"), carId},
                        {QStringLiteral("PDATEFROM"), from},
                        {QStringLiteral("PDATETO"), to}},
                       true)
        .toInt();
}

} // namespace qiro::fleet
