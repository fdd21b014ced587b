#include "service/choosergrid.h"

#include "base/langtext.h"
#include "controls/zstylesheets.h"
#include "rpc/dataset.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

TChooserGrid::TChooserGrid(QWidget *parent) : TZcxGridDBTableView(parent)
{
    FollowsDataSetCursor = false;
    RowHeightFromStyle = false;
    OptionsView.SetLineNumbers(false);
    OptionsView.SetLineNumbersTotal(false);
    OptionsCustomize.ColumnSorting = false;
    OptionsCustomize.ColumnGrouping = false;
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(RowHeight());
    horizontalHeader()->setFixedHeight(RowHeight());
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setSectionsClickable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for exactly the rows HeightFor counts: the frame takes what is left over.
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setMinimumHeight(HeightFor(0, 0));
}

void TChooserGrid::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        GetController()->SetIncSearchText(QString());
        event->ignore();
        return;
    }
    TZcxGridDBTableView::keyPressEvent(event);
}

int TChooserGrid::RowHeight()
{
    return std::max(GridRowHeight(), QFontMetrics(QApplication::font()).height() + 2);
}

int TChooserGrid::HeightFor(int rows, int maxRows)
{
    return (std::min(std::max(rows, 0), maxRows) + 1) * RowHeight() + 4;
}

void TChooserGrid::SetColumns(const QList<Column> &columns)
{
    while (ColumnCount() > 0)
        DeleteColumn(GetColumn(0));
    for (const Column &c : columns) {
        TZcxGridDBColumn *column = CreateColumn();
        column->SetFieldName(c.field);
        column->Language()->SetDefCaption(c.textId != 0 ? GetLangText(c.textId, c.caption) : c.caption);
    }
    if (ColumnCount() > 0)
        GetColumn(0)->SetSortOrder(qiro::grid::SortOrder::Ascending);
}

int TChooserGrid::SectionOf(const QString &field) const
{
    TZcxGridDBColumn *column = ColumnByFieldName(field);
    return column ? column->Index() : -1;
}

bool TChooserGrid::LocateRow(const QString &field, const QVariant &value)
{
    TDataSet *data = DataSet();
    const TField *key = data ? data->FindField(field) : nullptr;
    if (!key)
        return false;
    for (int row = 0; row < RowCount(); ++row) {
        const QVariant held = data->ValueAt(DataRow(row), key);
        if (!held.isNull() && held.toString() == value.toString()) {
            SetFocusedRowIndex(row);
            return true;
        }
    }
    return false;
}

QList<int> TChooserGrid::SelectedDataRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows << DataRow(index.row());
    return rows;
}

QVariant TChooserGrid::ValueAt(int dataRow, const QString &field) const
{
    TDataSet *data = DataSet();
    const TField *key = data ? data->FindField(field) : nullptr;
    if (!key || dataRow < 0 || dataRow >= data->RecordCount())
        return QVariant();
    return data->ValueAt(dataRow, key);
}
