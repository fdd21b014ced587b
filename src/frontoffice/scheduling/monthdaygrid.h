#pragma once
// The month planners of the front office (predicted capacities, shift assignment): a
// table of workers by the days of a period, each day a shown value ("NEW_<i>") and the
// value as stored ("OLD_<i>"), in a banded view with one band per month.

#include "rpc/dataset.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>

class TZcxGrid;
class TZcxGridDBBandedTableView;
class TZMemTable;
class QWidget;

QString PlannerNewField(int day);
QString PlannerOldField(int day);

// Empties the table and makes WORKER_NAME, WORKER_ID and the two fields of every day.
void OpenPlannerTable(TZMemTable *table, int days, TFieldType type, int size = 0);

// A new banded view on the grid: the band "Dolgozó" with the worker's name, then a band
// per month of the period captioned with the month's name and the year, one column per
// day captioned with its day of the month and bound to its NEW_ field. Nothing when the
// period ends before it starts.
TZcxGridDBBandedTableView *NewMonthDayView(TZcxGrid *grid, const QDate &from, const QDate &to, int dayWidth);

// Writes every cell whose shown value differs from its stored one, row by row and day by
// day, and then takes the shown value as stored; an error of write stops there (the cells
// written before keep their stored state).
void SaveChangedPlannerCells(TZMemTable *table, int days,
                             const std::function<void(int workerId, int day, const QVariant &value)> &write);

// The rows of the table by worker id.
QHash<int, int> PlannerRowsByWorker(TZMemTable *table);
// A value shown and stored for a worker's day; every day emptied.
void PutPlannerCell(TZMemTable *table, int row, int day, const QVariant &value);
void ClearPlannerCells(TZMemTable *table, int days);
// The grid area in red while editing, else in the button face colour.
void ShowPlannerEditMode(QWidget *area, bool editing);
// The framed area the planner's grid stands in (its colour shows the edit mode).
TZcxGrid *NewPlannerGridArea(QWidget *parent, QWidget *&area);
