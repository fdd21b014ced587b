/*
 * Keeps a month planner's cells in a memory table with two fields per day and shows one of them in
 * a banded grid. OpenPlannerTable must come first, as the view's columns and the cell functions
 * find their fields by the names PlannerNewField and PlannerOldField give. PutPlannerCell fills
 * both fields of a day, a later edit changes the shown one, and SaveChangedPlannerCells passes on
 * the cells where the two differ.
 */
#include "frontoffice/scheduling/monthdaygrid.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "frontoffice/core/predcapacity.h"
#include "rpc/memtable.h"

#include <QLocale>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

// day counts from 0 at the start of the period and is not the day of the month: in a period from
// the 15th, the 17th is NEW_2.
QString PlannerNewField(int day)
{
    return QStringLiteral("NEW_%1").arg(day);
}

QString PlannerOldField(int day)
{
    return QStringLiteral("OLD_%1").arg(day);
}

void OpenPlannerTable(TZMemTable *table, int days, TFieldType type, int size)
{
    table->Close();
    table->FieldDefs().Clear();
    table->FieldDefs().Add("WORKER_NAME", ftString, 100);
    table->FieldDefs().Add("WORKER_ID", ftInteger);
    for (int i = 0; i < days; ++i) {
        table->FieldDefs().Add(PlannerNewField(i), type, size);
        table->FieldDefs().Add(PlannerOldField(i), type, size);
    }
    table->Open();
}

TZcxGridDBBandedTableView *NewMonthDayView(TZcxGrid *grid, const QDate &from, const QDate &to, int dayWidth)
{
    const QList<qiro::frontoffice::TMonthBand> months = qiro::frontoffice::PredCapacityMonths(from, to);
    if (months.isEmpty())
        return nullptr;
    auto *view = new TZcxGridDBBandedTableView;
    grid->SetView(view);
    TZcxGridBand *workers = view->CreateBand();
    workers->SetCaption(GetLangText(1003121, QStringLiteral("Dolgozó")));
    TZcxGridDBColumn *name = view->CreateColumn();
    name->SetFieldName(QStringLiteral("WORKER_NAME"));
    name->SetWidth(160);
    view->SetColumnBandIndex(name, 0);
    for (const qiro::frontoffice::TMonthBand &month : months) {
        TZcxGridBand *band = view->CreateBand();
        // The month names have consecutive text ids, from 3000118 for January to 3000129 for
        // December.
        band->SetCaption(GetLangText(3000117 + month.month, QLocale(QLocale::English).monthName(month.month)) + u' ' +
                         QString::number(month.year));
        // i runs on across the months, so field names stay unique while the captions restart: in a
        // period from 30 January, i = 2 is NEW_2 with the caption 1.
        for (int i = month.firstDay; i < month.firstDay + month.days; ++i) {
            TZcxGridDBColumn *column = view->CreateColumn();
            column->SetFieldName(PlannerNewField(i));
            column->SetCaption(QString::number(from.addDays(i).day()));
            column->SetWidth(dayWidth);
            column->Sorting = false;
            view->SetColumnBandIndex(column, view->BandCount() - 1);
        }
    }
    return view;
}

void SaveChangedPlannerCells(TZMemTable *table, int days,
                             const std::function<void(int workerId, int day, const QVariant &value)> &write)
{
    if (!table->Active())
        return;
    TField *id = table->FindField(QStringLiteral("WORKER_ID"));
    for (int r = 0; r < table->RecordCount(); ++r)
        for (int i = 0; i < days; ++i) {
            const QVariant now = table->ValueAt(r, table->FindField(PlannerNewField(i)));
            const QVariant before = table->ValueAt(r, table->FindField(PlannerOldField(i)));
            // Compared as text, so an empty value and an empty string count as equal, while an
            // empty value and 0 do not.
            if (now.toString() == before.toString())
                continue;
            // The stored value follows only after write has returned, so a cell whose write threw
            // still differs and is tried again by the next save.
            write(table->ValueAt(r, id).toInt(), i, now);
            table->SetRecNo(r + 1);
            table->Edit();
            table->FieldByName(PlannerOldField(i))->SetValue(now);
            table->Post();
        }
}

// Rows count from 0, as PutPlannerCell takes them. If a worker id occurs twice, the later row
// wins; without the id field the result is empty.
QHash<int, int> PlannerRowsByWorker(TZMemTable *table)
{
    QHash<int, int> rows;
    TField *id = table->FindField(QStringLiteral("WORKER_ID"));
    for (int r = 0; id && r < table->RecordCount(); ++r)
        rows.insert(table->ValueAt(r, id).toInt(), r);
    return rows;
}

// Setting both fields keeps the cell from counting as changed in SaveChangedPlannerCells.
void PutPlannerCell(TZMemTable *table, int row, int day, const QVariant &value)
{
    table->SetRecNo(row + 1);
    table->Edit();
    table->FieldByName(PlannerNewField(day))->SetValue(value);
    table->FieldByName(PlannerOldField(day))->SetValue(value);
    table->Post();
}

void ClearPlannerCells(TZMemTable *table, int days)
{
    for (int r = 0; r < table->RecordCount(); ++r)
        for (int i = 0; i < days; ++i)
            PutPlannerCell(table, r, i, QVariant());
}

// The colour shows because NewPlannerGridArea turns on background filling and leaves a margin of 2
// pixels around the grid.
void ShowPlannerEditMode(QWidget *area, bool editing)
{
    QPalette panel = area->palette();
    panel.setColor(QPalette::Window, editing ? QColor(Qt::red) : area->window()->palette().color(QPalette::Button));
    area->setPalette(panel);
}

TZcxGrid *NewPlannerGridArea(QWidget *parent, QWidget *&area)
{
    area = new QWidget(parent);
    area->setObjectName(QStringLiteral("pnl_grid"));
    area->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *grid = new TZcxGrid(area);
    layout->addWidget(grid);
    return grid;
}
