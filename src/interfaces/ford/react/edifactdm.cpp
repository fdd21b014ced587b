/*
 * Moves REACT records between three places by walking each record type's field list: into memory
 * tables for display, out of an executed procedure's outputs, and out of the current row of a data
 * set. The public Add and Read methods are thin wrappers over addRecord, readOutputs and readRow,
 * and both readers pass their values through storeValue, so texts are cleaned in one place.
 * DefineREACTSRTables gives the tables their columns before records are added. The session's
 * TedifactDM hangs under the data module, where edifactDM finds it by its object name.
 */
#include "interfaces/ford/react/edifactdm.h"

#include "base/cp1250.h"
#include "interfaces/ford/core/reactsrformat.h"
#include "interfaces/ford/react/edifacthelpers.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <stdexcept>

namespace qiro::ford {

namespace {

// The constructor sets this as the object name and edifactDM searches for it. If the two differed,
// CreateEdifactDM would make another module on each call and still return false.
const QString ModuleName = QStringLiteral("edifactDM");

// Rebuilds a table's columns from the field list of Record and leaves it open and empty, so rows
// held before are lost. The first skipLeading fields get no column, and addRecord has to be given
// the same number, since it looks up a column for each field it does not skip.
template <class Record>
void defineTable(TZMemTable &table, int skipLeading = 0)
{
    table.Close();
    table.FieldDefs().Clear();
    const auto &fields = Record::Fields();
    for (size_t i = size_t(skipLeading); i < fields.size(); ++i) {
        const auto &field = fields[i];
        const QString name = QString::fromLatin1(field.name);
        switch (field.kind) {
        case TReactSrFieldKind::Text:
            // A name that starts with CommentLine, such as CommentLine1, gets 1024 characters, any
            // other text 255.
            table.FieldDefs().Add(name, ftString, name.startsWith(QLatin1String("CommentLine")) ? 1024 : 255);
            break;
        case TReactSrFieldKind::Date:
            table.FieldDefs().Add(name, ftDateTime);
            break;
        case TReactSrFieldKind::Number:
            table.FieldDefs().Add(name, ftFloat);
            break;
        }
    }
    table.RecreateFields();
    table.Open();
    table.EmptyTable();
}

template <class Record>
void addRecord(TZMemTable &table, const Record &record, int skipLeading = 0)
{
    // A closed table is opened here, so a caller need not do it, but its columns must have been
    // defined before.
    if (!table.Active())
        table.Open();
    table.Append();
    const auto &fields = Record::Fields();
    for (size_t i = size_t(skipLeading); i < fields.size(); ++i) {
        const auto &field = fields[i];
        TField *target = table.FieldByName(QString::fromLatin1(field.name));
        switch (field.kind) {
        case TReactSrFieldKind::Text:
            // Records hold their texts as code page 1250 bytes, the tables hold Unicode;
            // storeValue converts the other way.
            target->SetValue(Cp1250ToUnicode(record.*field.text));
            break;
        case TReactSrFieldKind::Date:
            // NoDate becomes a null column, and storeValue turns a null back into NoDate, so an
            // absent date survives the way through a table.
            target->SetValue(record.*field.value == NoDate ? QVariant() : QVariant(ToQDateTime(record.*field.value)));
            break;
        case TReactSrFieldKind::Number:
            target->SetValue(record.*field.value);
            break;
        }
    }
    table.Post();
}

// One value read by name, as text, date or number.
template <class Record>
void storeValue(Record &record, const TReactSrField<Record> &field, const QVariant &value)
{
    switch (field.kind) {
    case TReactSrFieldKind::Text:
        // Into the file's code page first: what it lacks becomes a "?", which the safe text
        // then takes out like every other service character.
        record.*field.text = UnicodeToCp1250(EdifactSafeText(Iso88592Text(value.toString())), '_');
        break;
    case TReactSrFieldKind::Date: {
        const QDateTime date = value.toDateTime();
        // A null or unreadable date does not raise; it becomes NoDate, for which FormatDTMSegment
        // returns an empty text.
        record.*field.value = value.isNull() || !date.isValid() ? NoDate : ToDateTime(date);
        break;
    }
    case TReactSrFieldKind::Number:
        // A null, or a text that is not a number, gives 0, so afterwards a missing amount cannot
        // be told from a zero one.
        record.*field.value = value.toDouble();
        break;
    }
}

// Fills the record from output parameters, so the procedure must have run already. The first
// skipLeading fields are neither looked up nor changed.
template <class Record>
void readOutputs(const TZRpcClientDBStoredProc &proc, Record &record, int skipLeading = 0)
{
    const auto &fields = Record::Fields();
    for (size_t i = size_t(skipLeading); i < fields.size(); ++i) {
        const QString name = QString::fromLatin1(fields[i].name);
        // When a parameter is missing, the fields before it in the list are already stored, so the
        // exception leaves the record partly filled.
        const qiro::Param *param = proc.Params().findParam(name);
        if (!param)
            throw std::runtime_error(QStringLiteral("Parameter '%1' not found").arg(name).toStdString());
        storeValue(record, fields[i], param->value);
    }
}

// Reads just the row the cursor stands on; moving the cursor is the caller's task. No field is
// skipped, so the data set needs a column for each one in the list.
template <class Record>
void readRow(const TDataSet &data, Record &record)
{
    for (const auto &field : Record::Fields()) {
        const TField *source = data.FieldByName(QString::fromLatin1(field.name));
        storeValue(record, field, source->Value());
    }
}

} // namespace

TedifactDM::TedifactDM(QObject *parent) : QObject(parent)
{
    setObjectName(ModuleName);
    for (auto *table : {&mtREACTSR_Record, &mtREACTSR_VehicleData_Record, &mtREACTSR_LabourLine_Record,
                        &mtREACTSR_PartsLine_Record, &mtREACTSR_OtherLine_Record,
                        &mtREACTSR_WorkshopCommentsLine_Record, &mtREACTSR_VehicleSalesLine_Record,
                        &mtREACTSR_VehicleTradeInLine_Record, &mtREACTSR_VehicleFinanceLine_Record})
        *table = std::make_unique<TZMemTable>();
    // Tables() hands out raw pointers, so it is called after the loop above has created the
    // tables. The data sources are paired with them by position: the third source, for labour,
    // gets tables[2]. Both lists must keep the same order.
    const QList<TZMemTable *> tables = Tables();
    int i = 0;
    for (auto *source : {&dsREACTSR_Record, &dsREACTSR_VehicleData_Record, &dsREACTSR_LabourLine_Record,
                         &dsREACTSR_PartsLine_Record, &dsREACTSR_OtherLine_Record,
                         &dsREACTSR_WorkshopCommentsLine_Record, &dsREACTSR_VehicleSalesLine_Record,
                         &dsREACTSR_VehicleTradeInLine_Record, &dsREACTSR_VehicleFinanceLine_Record}) {
        *source = std::make_unique<TZDataSource>();
        (*source)->SetDataSet(tables[i++]);
    }
    // Without a data module the session is null. The object is still built and its tables can be
    // filled, but the procedures and queries have no session to run on.
    TZRpcClientDBSession *session = Tdata_mod::Instance() ? Tdata_mod::Instance()->GetAppSession() : nullptr;
    for (auto *proc : {&stpREACTSR_Record, &stpREACTSR_VehicleData_Record}) {
        *proc = std::make_unique<TZRpcClientDBStoredProc>();
        (*proc)->SetOwner(this);
        (*proc)->SetSession(session);
    }
    // Trade-in and finance have a table and a data source but no query.
    for (auto *query : {&qREACT, &qREACTSR_LabourLine_Record, &qREACTSR_PartsLine_Record, &qREACTSR_OtherLine_Record,
                        &qREACTSR_VehicleSalesLine_Record, &qREACTSR_WorkshopCommentsLine_Record}) {
        *query = std::make_unique<TZRpcClientDBQuery>();
        (*query)->SetOwner(this);
        (*query)->SetSession(session);
    }
}

// Defined here because the header only declares the classes behind the unique_ptr members, and
// deleting them needs the full types. Members go in reverse order of declaration, so the data
// sources are destroyed before the tables they refer to.
TedifactDM::~TedifactDM() = default;

QList<TZMemTable *> TedifactDM::Tables() const
{
    return {mtREACTSR_Record.get(),
            mtREACTSR_VehicleData_Record.get(),
            mtREACTSR_LabourLine_Record.get(),
            mtREACTSR_PartsLine_Record.get(),
            mtREACTSR_OtherLine_Record.get(),
            mtREACTSR_WorkshopCommentsLine_Record.get(),
            mtREACTSR_VehicleSalesLine_Record.get(),
            mtREACTSR_VehicleTradeInLine_Record.get(),
            mtREACTSR_VehicleFinanceLine_Record.get()};
}

void TedifactDM::AddREACTSRRecord(TZMemTable &table, const TREACTSR_Record &record) { addRecord(table, record); }
void TedifactDM::AddVehicleDataRecord(TZMemTable &table, const TREACTSR_VehicleData_Record &record)
{
    // The 2 must match the one DefineREACTSRTables passes for this table; with a smaller number
    // here, addRecord would look for columns that were not defined.
    addRecord(table, record, 2);
}
void TedifactDM::AddLabourLine(TZMemTable &table, const TREACTSR_LabourLine_Record &record) { addRecord(table, record); }
void TedifactDM::AddPartsLine(TZMemTable &table, const TREACTSR_PartsLine_Record &record) { addRecord(table, record); }
void TedifactDM::AddOtherLine(TZMemTable &table, const TREACTSR_OtherLine_Record &record) { addRecord(table, record); }
void TedifactDM::AddWorkshopCommentsLine(TZMemTable &table, const TREACTSR_WorkshopCommentsLine_Record &record)
{
    addRecord(table, record);
}
void TedifactDM::AddVehicleSalesLine(TZMemTable &table, const TREACTSR_VehicleSalesLine_Record &record)
{
    addRecord(table, record);
}
void TedifactDM::AddVehicleTradeInLine(TZMemTable &table, const TREACTSR_VehicleTradeInLine_Record &record)
{
    addRecord(table, record);
}
void TedifactDM::AddVehicleFinanceLine(TZMemTable &table, const TREACTSR_VehicleFinanceLine_Record &record)
{
    addRecord(table, record);
}

void TedifactDM::ReadREACTSRRecord(const TZRpcClientDBStoredProc &proc, TREACTSR_Record &record)
{
    readOutputs(proc, record);
}
void TedifactDM::ReadVehicleDataRecord(const TZRpcClientDBStoredProc &proc, TREACTSR_VehicleData_Record &record)
{
    // The first two fields are not expected among the outputs and keep whatever the record held
    // before.
    readOutputs(proc, record, 2);
}
void TedifactDM::ReadLabourLine(const TDataSet &data, TREACTSR_LabourLine_Record &record) { readRow(data, record); }
void TedifactDM::ReadPartsLine(const TDataSet &data, TREACTSR_PartsLine_Record &record) { readRow(data, record); }
void TedifactDM::ReadOtherLine(const TDataSet &data, TREACTSR_OtherLine_Record &record) { readRow(data, record); }
void TedifactDM::ReadWorkshopCommentsLine(const TDataSet &data, TREACTSR_WorkshopCommentsLine_Record &record)
{
    readRow(data, record);
}
void TedifactDM::ReadVehicleSalesLine(const TDataSet &data, TREACTSR_VehicleSalesLine_Record &record)
{
    readRow(data, record);
}
void TedifactDM::ReadVehicleTradeInLine(const TDataSet &data, TREACTSR_VehicleTradeInLine_Record &record)
{
    readRow(data, record);
}
void TedifactDM::ReadVehicleFinanceLine(const TDataSet &data, TREACTSR_VehicleFinanceLine_Record &record)
{
    readRow(data, record);
}

TedifactDM *edifactDM()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The data module owns the object, so the pointer must not be deleted by a caller or kept
    // beyond the session.
    return dm ? dm->findChild<TedifactDM *>(ModuleName, Qt::FindDirectChildrenOnly) : nullptr;
}

bool CreateEdifactDM()
{
    // Owned by the session's data module, so that it lives until the session ends.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // A repeated call keeps the existing module together with the rows in its tables.
    if (!edifactDM())
        new TedifactDM(dm);
    return edifactDM() != nullptr;
}

// Raises instead of creating the module, so CreateEdifactDM has to succeed first.
void DefineREACTSRTables()
{
    TedifactDM *dm = edifactDM();
    if (!dm)
        throw std::runtime_error("There is no REACT data module.");
    DefineREACTSRTables(*dm);
}

void DefineREACTSRTables(TedifactDM &module)
{
    TedifactDM *dm = &module;
    defineTable<TREACTSR_Record>(*dm->mtREACTSR_Record);
    defineTable<TREACTSR_VehicleData_Record>(*dm->mtREACTSR_VehicleData_Record, 2);
    defineTable<TREACTSR_LabourLine_Record>(*dm->mtREACTSR_LabourLine_Record);
    defineTable<TREACTSR_PartsLine_Record>(*dm->mtREACTSR_PartsLine_Record);
    defineTable<TREACTSR_OtherLine_Record>(*dm->mtREACTSR_OtherLine_Record);
    defineTable<TREACTSR_WorkshopCommentsLine_Record>(*dm->mtREACTSR_WorkshopCommentsLine_Record);
    defineTable<TREACTSR_VehicleSalesLine_Record>(*dm->mtREACTSR_VehicleSalesLine_Record);
    defineTable<TREACTSR_VehicleTradeInLine_Record>(*dm->mtREACTSR_VehicleTradeInLine_Record);
    defineTable<TREACTSR_VehicleFinanceLine_Record>(*dm->mtREACTSR_VehicleFinanceLine_Record);
}

} // namespace qiro::ford
