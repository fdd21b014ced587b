/*
 * Runs an export as a fixed sequence and writes the records of a data set to a sheet in blocks.
 * Export calls Prepare, DoExport and Finish; DoExport walks the data set and hands its records to
 * ExportRecord, which gathers them in a matrix. The sheet's active range is shared state: Prepare
 * places it, flush writes the matrix to it, FormatSection formats it, and flush then moves it
 * down. The grid exporter supplies columns, titles and widths.
 */
#include "office/ovexporters.h"

#include "base/format.h"
#include "controls/zdbgrid.h"
#include "office/ovcomponents.h"
#include "rpc/dataset.h"

#include <typeinfo>

// ---------------------------------------------------------------- frame

TOVCustomExporter::TOVCustomExporter(QObject *owner) : QObject(owner) {}

TOVCustomExporter::~TOVCustomExporter() = default;

void TOVCustomExporter::Export()
{
    // Outside the try block, so errors of the checks keep their own codes, and neither
    // OnFailedExport nor Cleanup follows them.
    CheckExport();
    if (!m_office)
        throw EOVOfficeError(4001, QStringLiteral("Export: No Office Object Present."));
    Stop = false;
    try {
        if (AutoNewDoc) {
            QString templateFile = DocTemplate;
            if (DocTemplateHandling == ovthManual && OnGetTemplateFile)
                OnGetTemplateFile(this, templateFile);
            else if (DocTemplateHandling == ovthNearExe)
                templateFile = AppFolder() + templateFile;
            m_office->NewDoc(templateFile);
        }
        // Comes after NewDoc so that the properties land in the new document.
        if (AutoDocProps)
            m_office->AssignDocProps(m_docProps);
        if (OnBeforeExport)
            OnBeforeExport(this);
        Prepare();
        DoExport();
        Finish();
        if (OnAfterExport)
            OnAfterExport(this);
    } catch (const std::exception &e) {
        QString message = QString::fromUtf8(e.what());
        if (auto *error = dynamic_cast<const Exception *>(&e))
            message = error->Message();
        // The handler and Cleanup may fail as well; their errors are dropped so that the first
        // one, whose message is already taken, reaches the caller.
        try {
            if (OnFailedExport)
                OnFailedExport(this);
        } catch (...) {
        }
        try {
            Cleanup();
        } catch (...) {
        }
        throw EOVOfficeError(4000, FormatB(QStringLiteral("Export: Fatal error: %b %s"), {message}));
    }
    Cleanup();
}

// ---------------------------------------------------------------- records

void TOVCustomDataSourceExporter::CheckExport()
{
    if (!DataSource || !DataSource->DataSet())
        throw EOVOfficeError(4001, QStringLiteral("Export: No DataSource Present."));
    if (!DataSource->DataSet()->Active())
        throw EOVOfficeError(4002, QStringLiteral("Export: Datasource not Opened."));
}

void TOVCustomDataSourceExporter::DoExport()
{
    TDataSet *data = DataSource->DataSet();
    if (OnProgressStart)
        OnProgressStart(this, data->RecordCount());
    data->DisableControls();
    try {
        int recNo = 0;
        int sinceProgress = 0;
        for (data->First(); !data->Eof(); data->Next()) {
            ExportRecord(recNo++);
            // With ProgressAdvance 10 and 25 records the event comes after records 10 and 20; the
            // last five are not announced.
            if (++sinceProgress >= ProgressAdvance) {
                sinceProgress = 0;
                bool stop = false;
                if (OnProgressNext)
                    OnProgressNext(this, ProgressAdvance, stop);
                // A stop ends the walk, not the export: Finish still runs and writes the records
                // gathered so far.
                if (stop) {
                    Stop = true;
                    break;
                }
            }
        }
    } catch (...) {
        // Has to balance DisableControls on this way out too, or the data set would stay with its
        // controls disabled.
        data->EnableControls();
        throw;
    }
    data->EnableControls();
}

void TOVCustomSpreadSheetExporter::SetSpreadSheet(TZOVSpreadSheet *spreadSheet)
{
    m_spreadSheet = spreadSheet;
    // The base uses its own pointer for NewDoc and AssignDocProps. Calling SetOffice alone would
    // send the cells to another component than the document.
    SetOffice(spreadSheet);
}

TOVSpreadSheet *TOVCustomSpreadSheetExporter::sheetOffice()
{
    // GetOffice connects if needed. A missing component and one without an office object both
    // raise 1002, which Export wraps.
    TOVSpreadSheet *office = m_spreadSheet ? m_spreadSheet->GetOffice() : nullptr;
    if (!office)
        throw EOVOfficeError(1002, QStringLiteral("No SpreadSheet program installed."));
    return office;
}

// ---------------------------------------------------------------- blocks

QString TZOVCustomMassSpreadSheetExporter::FieldText(const TField *field)
{
    switch (field->DataType()) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
        return field->AsString();
    // Fixed notation with four decimals: 1234.5 becomes 1234.5000 and 0.00004 becomes 0.0000.
    case ftFloat:
    case ftCurrency:
        // A missing amount stays an empty cell rather than becoming 0. The full stop
        // is what every package reads back as a number, whatever the user's locale.
        return field->IsNull() ? QString() : QString::number(field->AsFloat(), 'f', 4);
    default:
        return field->AsString();
    }
}

void TZOVCustomMassSpreadSheetExporter::Prepare()
{
    m_rowInSection = 0;
    m_sections = 0;
    m_columns.clear();
    GetColumns(m_columnCount, m_columns);
    TOVSpreadSheet *office = sheetOffice();
    if (HeaderRows > 0) {
        TCustomMatrix header;
        header.SetSize(m_columnCount, HeaderRows);
        for (int r = 0; r < HeaderRows; ++r)
            for (int c = 0; c < m_columnCount; ++c) {
                QString text;
                GetHeaderText(r, m_columns.at(c), text);
                header.SetCell(c, r, text);
            }
        VariantArray2D values;
        header.ToVariant(values, false);
        // Indexes count from 0 and the range includes its end: three columns and one header row
        // give column 2, row 0, so A1 to C1.
        TOVAbstractSheetRange *range =
            office->GetRange(QStringLiteral("A1"), CellIndexToName(m_columnCount - 1, HeaderRows - 1));
        if (!range)
            throw EOVOfficeError(1007, QStringLiteral("Export: the header range cannot be had."));
        range->SetValue(QVariant::fromValue(values));
        FormatHeader(range);
    }
    m_matrix.SetSize(m_columnCount, SectionSize);
    TOVAbstractSheetRange *active = office->GetActiveRange();
    if (!active)
        throw EOVOfficeError(1007, QStringLiteral("Export: the active range cannot be had."));
    // Rows count from 0, so HeaderRows is the first row below the header. Width and height must
    // match the matrix, as flush writes it whole.
    active->SetRow(HeaderRows);
    active->SetCol(0);
    active->SetWidth(m_columnCount);
    active->SetHeight(SectionSize);
}

void TZOVCustomMassSpreadSheetExporter::ExportRecord(int)
{
    TDataSet *data = DataSource->DataSet();
    for (int c = 0; c < m_columnCount; ++c)
        m_matrix.SetCell(c, m_rowInSection, FieldText(data->Fields(m_columns.at(c))));
    // With SectionSize 100 the block is full once row 99 is filled.
    if (m_rowInSection + 1 == SectionSize) {
        m_rowInSection = 0;
        flush();
    } else {
        ++m_rowInSection;
    }
}

void TZOVCustomMassSpreadSheetExporter::flush()
{
    VariantArray2D values;
    m_matrix.ToVariant(values, false);
    // Emptied so that a shorter last block does not repeat texts of the one before.
    m_matrix.Clear();
    TOVAbstractSheetRange *range = sheetOffice()->GetActiveRange();
    range->SetValue(QVariant::fromValue(values));
    // Formatting uses the active range, so it must come before the range moves on to the next
    // block.
    FormatSection();
    range->MoveRowBy(SectionSize);
    ++m_sections;
}

void TZOVCustomMassSpreadSheetExporter::Finish()
{
    // Writes the last, partly filled block. After 250 records with SectionSize 100 that is the
    // third; blocks count whole, so with one header row 301 rows count as written.
    flush();
    TOVAbstractSheetRange *range = sheetOffice()->GetRange(QStringLiteral("A1"), QStringLiteral("IV65536"));
    // A package with longer sheets gets every written row turned, not only the first
    // 65536.
    const int written = HeaderRows + m_sections * SectionSize;
    if (written > range->GetHeight())
        range->SetHeight(written);
    range->FixFloats();
}

void TZOVCustomMassSpreadSheetExporter::Cleanup()
{
    m_matrix.SetSize(0, 0);
}

// ---------------------------------------------------------------- grid

TZOVDataGridSpreadSheetExporter::TZOVDataGridSpreadSheetExporter(QObject *owner)
    : TZOVCustomMassSpreadSheetExporter(owner)
{
    // One row of grid titles. GetHeaderText ignores its row argument, so a larger value would
    // repeat them.
    HeaderRows = 1;
}

void TZOVDataGridSpreadSheetExporter::SetDBGrid(TZDBGrid *grid)
{
    m_grid = grid;
    DataSource = grid ? grid->DataSource() : nullptr;
}

void TZOVDataGridSpreadSheetExporter::SetLongDataHandling(TOVExportLongDataHandling value)
{
    m_longData = value;
    // Fitting columns to their text and copying grid widths exclude each other; the later call
    // wins. Here the copying gives way, in SetCopyGirdColumnSize the auto-sizing becomes
    // ovldWrapText.
    if (value == ovldAutoSizeColumn)
        m_copySize = false;
}

void TZOVDataGridSpreadSheetExporter::SetCopyGirdColumnSize(bool value)
{
    m_copySize = value;
    if (value && m_longData == ovldAutoSizeColumn)
        m_longData = ovldWrapText;
}

void TZOVDataGridSpreadSheetExporter::CheckExport()
{
    TOVCustomDataSourceExporter::CheckExport();
    if (m_grid)
        DataSource = m_grid->DataSource();
}

void TZOVDataGridSpreadSheetExporter::GetColumns(int &count, QVector<int> &columns)
{
    columns.clear();
    m_exported.clear();
    TDataSet *data = DataSource->DataSet();
    if (m_grid)
        for (int i = 0; i < m_grid->ColumnCount(); ++i) {
            TZColumn *column = m_grid->Columns(i);
            // Columns without a field name, or whose field the data set lacks, are left out. Both
            // lists grow together, so one position means the same column in each: from a grid of a
            // bound, an unbound and a bound column, the third comes second.
            if (TField *field = column->FieldName().isEmpty() ? nullptr : data->FindField(column->FieldName())) {
                columns << field->Index();
                m_exported << column;
            }
        }
    count = int(columns.size());
}

void TZOVDataGridSpreadSheetExporter::GetHeaderText(int, int field, QString &text)
{
    text = DataSource->DataSet()->Fields(field)->FieldName();
    // The first grid column bound to the field gives the title; without one the field name stays.
    for (int i = 0; m_grid && i < m_grid->ColumnCount(); ++i)
        if (m_grid->Columns(i)->FieldName() == text) {
            text = m_grid->Columns(i)->TitleCaption();
            return;
        }
}

void TZOVDataGridSpreadSheetExporter::FormatSection()
{
    TOVAbstractSheetRange *range = sheetOffice()->GetActiveRange();
    if (m_longData == ovldAutoSizeColumn) {
        range->AutoSizeColumns();
    } else if (m_longData == ovldWrapText) {
        // Wrapping comes first, because the row heights depend on the wrapped lines.
        range->SetAutoWrap(true);
        range->AutoSizeRows();
    }
}

void TZOVDataGridSpreadSheetExporter::FormatHeader(TOVAbstractSheetRange *)
{
    // Prepare calls this only when HeaderRows is above 0, so widths are copied only in an export
    // with a header.
    if (!m_copySize)
        return;
    // Each exported column takes the width of its own grid column: a grid column
    // without a field is not exported, so positions in the grid would shift.
    for (int i = 0; i < ColumnCount() && i < m_exported.size(); ++i)
        if (TOVAbstractSheetRange *cell = sheetOffice()->GetRange(CellIndexToName(i, 0)))
            cell->SetColWidth(m_exported.at(i)->Width());
}
