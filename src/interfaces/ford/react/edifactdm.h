#pragma once
// The REACT sales-report data module of a session: one memory table per record type,
// filled record by record by the interchange import and shown by the receive window,
// and the routines that fill the records from the export's server data. Tables and
// records share their field names, so both directions go by the records' field lists.

#include "exchange/core/reactsr.h"

#include <QObject>

#include <memory>

class TZMemTable;
class TZDataSource;
class TZRpcClientDBStoredProc;
class TZRpcClientDBQuery;
class TDataSet;

namespace qiro::ford {

using namespace qiro::exchange;

class TedifactDM : public QObject
{
    Q_OBJECT
public:
    explicit TedifactDM(QObject *parent = nullptr);
    ~TedifactDM() override;

    std::unique_ptr<TZMemTable> mtREACTSR_Record, mtREACTSR_VehicleData_Record, mtREACTSR_LabourLine_Record,
        mtREACTSR_PartsLine_Record, mtREACTSR_OtherLine_Record, mtREACTSR_WorkshopCommentsLine_Record,
        mtREACTSR_VehicleSalesLine_Record, mtREACTSR_VehicleTradeInLine_Record, mtREACTSR_VehicleFinanceLine_Record;
    std::unique_ptr<TZDataSource> dsREACTSR_Record, dsREACTSR_VehicleData_Record, dsREACTSR_LabourLine_Record,
        dsREACTSR_PartsLine_Record, dsREACTSR_OtherLine_Record, dsREACTSR_WorkshopCommentsLine_Record,
        dsREACTSR_VehicleSalesLine_Record, dsREACTSR_VehicleTradeInLine_Record, dsREACTSR_VehicleFinanceLine_Record;
    std::unique_ptr<TZRpcClientDBStoredProc> stpREACTSR_Record, stpREACTSR_VehicleData_Record;
    std::unique_ptr<TZRpcClientDBQuery> qREACT, qREACTSR_LabourLine_Record, qREACTSR_PartsLine_Record,
        qREACTSR_OtherLine_Record, qREACTSR_VehicleSalesLine_Record, qREACTSR_WorkshopCommentsLine_Record;

    // The nine tables in the order header, vehicle, labour, parts, other, comments,
    // vehicle sales, trade-in, finance.
    QList<TZMemTable *> Tables() const;

    // The load set: one row per record, fields by name (the vehicle's leading invoice
    // date and number have no columns).
    void AddREACTSRRecord(TZMemTable &table, const TREACTSR_Record &record);
    void AddVehicleDataRecord(TZMemTable &table, const TREACTSR_VehicleData_Record &record);
    void AddLabourLine(TZMemTable &table, const TREACTSR_LabourLine_Record &record);
    void AddPartsLine(TZMemTable &table, const TREACTSR_PartsLine_Record &record);
    void AddOtherLine(TZMemTable &table, const TREACTSR_OtherLine_Record &record);
    void AddWorkshopCommentsLine(TZMemTable &table, const TREACTSR_WorkshopCommentsLine_Record &record);
    void AddVehicleSalesLine(TZMemTable &table, const TREACTSR_VehicleSalesLine_Record &record);
    void AddVehicleTradeInLine(TZMemTable &table, const TREACTSR_VehicleTradeInLine_Record &record);
    void AddVehicleFinanceLine(TZMemTable &table, const TREACTSR_VehicleFinanceLine_Record &record);

    // The fill set: from an executed procedure's output parameters or a data set's
    // current row; texts through EdifactSafeText. A missing field raises.
    void ReadREACTSRRecord(const TZRpcClientDBStoredProc &proc, TREACTSR_Record &record);
    void ReadVehicleDataRecord(const TZRpcClientDBStoredProc &proc, TREACTSR_VehicleData_Record &record);
    void ReadLabourLine(const TDataSet &data, TREACTSR_LabourLine_Record &record);
    void ReadPartsLine(const TDataSet &data, TREACTSR_PartsLine_Record &record);
    void ReadOtherLine(const TDataSet &data, TREACTSR_OtherLine_Record &record);
    void ReadWorkshopCommentsLine(const TDataSet &data, TREACTSR_WorkshopCommentsLine_Record &record);
    void ReadVehicleSalesLine(const TDataSet &data, TREACTSR_VehicleSalesLine_Record &record);
    void ReadVehicleTradeInLine(const TDataSet &data, TREACTSR_VehicleTradeInLine_Record &record);
    void ReadVehicleFinanceLine(const TDataSet &data, TREACTSR_VehicleFinanceLine_Record &record);
};

// The session's module, made on first use; true when it exists afterwards.
bool CreateEdifactDM();
// The module when it exists, else null.
TedifactDM *edifactDM();
// Defines the fields of the nine tables and recreates them empty.
void DefineREACTSRTables();
void DefineREACTSRTables(TedifactDM &module);

} // namespace qiro::ford
