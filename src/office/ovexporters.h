/*
 * Splits an export over a chain of classes, where each level fills in steps the one above leaves
 * open. Export fixes the order of the steps, the data source level turns DoExport into one
 * ExportRecord per record, the mass level gathers records into blocks, and the grid level names
 * columns and titles. Components, data sources and grids are held as plain pointers and not owned,
 * so they must outlive the export.
 */
#pragma once
// Exporters that write a data set into a spreadsheet: the common frame (template,
// document properties, events, failures wrapped as 4000), the walk over the records,
// the block-wise bulk writer and the exporter that takes its columns from a grid.

#include "office/ovapi.h"
#include "office/ovdocprops.h"

#include <QObject>
#include <QVector>

#include <functional>

class TDataSource;
class TField;
class TZOVCustomOffice;
class TZOVSpreadSheet;
class TZDBGrid;
class TZColumn;

// Matters only with AutoNewDoc. ovthNone takes DocTemplate as it stands, ovthManual lets
// OnGetTemplateFile change it, and ovthNearExe puts the application folder in front.
enum TOVDocTemplateHandling : quint8
{
    ovthNone = 0,
    ovthManual = 1,
    ovthNearExe = 2
};

enum TOVExportLongDataHandling : quint8
{
    ovldNone = 0,
    ovldAutoSizeColumn = 1,
    ovldWrapText = 2
};

class TOVCustomExporter : public QObject
{
public:
    using TNotifyEvent = std::function<void(TOVCustomExporter *)>;
    explicit TOVCustomExporter(QObject *owner = nullptr);
    ~TOVCustomExporter() override;

    TZOVCustomOffice *Office() const { return m_office; }
    void SetOffice(TZOVCustomOffice *office) { m_office = office; }
    TOVDocPropStorrage &DocProps() { return m_docProps; }

    QString DocTemplate;
    TOVDocTemplateHandling DocTemplateHandling = ovthNone;
    bool AutoNewDoc = false;
    // The properties are written before OnBeforeExport runs, so a handler that fills DocProps
    // there comes too late for this run.
    bool AutoDocProps = true;
    int ProgressAdvance = 10;
    // Cleared when Export starts; true afterwards when OnProgressNext asked to stop.
    bool Stop = false;

    std::function<void(TOVCustomExporter *, int size)> OnProgressStart;
    std::function<void(TOVCustomExporter *, int stepSize, bool &stop)> OnProgressNext;
    TNotifyEvent OnBeforeExport;
    TNotifyEvent OnAfterExport;
    TNotifyEvent OnFailedExport;
    std::function<void(TOVCustomExporter *, QString &templateFile)> OnGetTemplateFile;

    // Runs one export; raises 4001/4002 before any document is touched and 4000 for
    // every failure after that.
    void Export();

protected:
    virtual void DoExport() = 0;
    virtual void CheckExport() {}
    // Runs after success and after failure, so an override must cope with a Prepare that did not
    // finish.
    virtual void Cleanup() {}
    virtual void Prepare() {}
    virtual void Finish() {}

private:
    TZOVCustomOffice *m_office = nullptr;
    TOVDocPropStorrage m_docProps;
};

class TOVCustomDataSourceExporter : public TOVCustomExporter
{
public:
    using TOVCustomExporter::TOVCustomExporter;
    TDataSource *DataSource = nullptr;

protected:
    // The record number counts from 0 in walking order.
    virtual void ExportRecord(int recNo) = 0;
    void DoExport() override;
    void CheckExport() override;
};

class TOVCustomSpreadSheetExporter : public TOVCustomDataSourceExporter
{
public:
    using TOVCustomDataSourceExporter::TOVCustomDataSourceExporter;
    TZOVSpreadSheet *SpreadSheet() const { return m_spreadSheet; }
    void SetSpreadSheet(TZOVSpreadSheet *spreadSheet);

protected:
    // The spreadsheet object; raises when the component has none.
    TOVSpreadSheet *sheetOffice();

private:
    TZOVSpreadSheet *m_spreadSheet = nullptr;
};

class TZOVCustomMassSpreadSheetExporter : public TOVCustomSpreadSheetExporter
{
public:
    using TOVCustomSpreadSheetExporter::TOVCustomSpreadSheetExporter;

    int HeaderRows = 0;
    // Must be at least 1 and stay unchanged during a run: the matrix, the active range and the row
    // count in Finish all rest on it.
    int SectionSize = 100;
    const QVector<int> &Columns() const { return m_columns; }
    int ColumnCount() const { return m_columnCount; }

protected:
    virtual void FormatHeader(TOVAbstractSheetRange *) {}
    virtual void FormatSection() {}
    // The field argument is an index into the data set's fields, not the position of the column in
    // the sheet.
    virtual void GetHeaderText(int row, int field, QString &text) = 0;
    // The count must equal the number of entries in columns, as both header and records read an
    // entry for each position below it.
    virtual void GetColumns(int &count, QVector<int> &columns) = 0;
    void Prepare() override;
    void Cleanup() override;
    void Finish() override;
    void ExportRecord(int recNo) override;
    // The text a field is written with.
    static QString FieldText(const TField *field);

private:
    void flush();
    TCustomMatrix m_matrix;
    int m_rowInSection = 0;
    // Blocks written so far; Finish works out the number of written rows from it.
    int m_sections = 0;
    QVector<int> m_columns;
    int m_columnCount = 0;
};

class TZOVDataGridSpreadSheetExporter : public TZOVCustomMassSpreadSheetExporter
{
public:
    explicit TZOVDataGridSpreadSheetExporter(QObject *owner = nullptr);

    TZDBGrid *DBGrid() const { return m_grid; }
    void SetDBGrid(TZDBGrid *grid);
    TOVExportLongDataHandling LongDataHandling() const { return m_longData; }
    void SetLongDataHandling(TOVExportLongDataHandling value);
    bool CopyGirdColumnSize() const { return m_copySize; }
    void SetCopyGirdColumnSize(bool value);

protected:
    void CheckExport() override;
    void GetColumns(int &count, QVector<int> &columns) override;
    void GetHeaderText(int row, int field, QString &text) override;
    void FormatSection() override;
    void FormatHeader(TOVAbstractSheetRange *range) override;

private:
    TZDBGrid *m_grid = nullptr;
    TOVExportLongDataHandling m_longData = ovldAutoSizeColumn;
    bool m_copySize = false;
    // The grid columns behind Columns(), in the same order, so that FormatHeader can pair widths
    // with sheet columns.
    QList<TZColumn *> m_exported;
};
