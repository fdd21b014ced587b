#pragma once
// The read-only grid of the small choosers: a table view of the grid family over a
// (usually cached and shared) data set that leaves the data set's cursor alone. The
// first column is sorted and searched by typing; Enter and Escape are left to the
// window's default and cancel buttons.

#include "controls/zgrid.h"

#include <QString>
#include <QVariant>

class TChooserGrid : public TZcxGridDBTableView
{
    Q_OBJECT
public:
    struct Column
    {
        QString field;
        QString caption;
        int textId = 0; // 0: the caption is not translated
    };

    explicit TChooserGrid(QWidget *parent = nullptr);

    // The columns shown, in order; the first is sorted ascending and searched by typing.
    void SetColumns(const QList<Column> &columns);
    // Makes the first row whose field holds value current (and selected); false when
    // no row does (nothing changes then).
    bool LocateRow(const QString &field, const QVariant &value);
    // The data-set position of a row of the view; -1 for none.
    int DataRow(int viewRow) const { return RowPosition(viewRow); }
    // The data-set position of the current row, -1 for none.
    int CurrentDataRow() const { return RowPosition(FocusedRowIndex()); }
    // The data-set positions of the selected rows.
    QList<int> SelectedDataRows() const;
    // A field's value at a data-set position.
    QVariant ValueAt(int dataRow, const QString &field) const;

    // The pixel height of one row (the header is one row high as well).
    static int RowHeight();
    // The height that shows min(rows, maxRows) rows and the header without scrolling.
    static int HeightFor(int rows, int maxRows);

    // The grid column of a data-set field, -1 for none.
    int SectionOf(const QString &field) const;

protected:
    // Enter and Escape end a search and still reach the window's buttons.
    void keyPressEvent(QKeyEvent *event) override;
};
