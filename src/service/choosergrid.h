#pragma once
// The read-only grid of the small choosers: the rows of a (usually cached and shared)
// data set shown through their own sorted view, so that neither the order nor the
// cursor of the data set changes. Typing letters searches the first column; Enter
// and Escape are left to the window's default and cancel buttons.

#include <QString>
#include <QTableView>
#include <QVariant>
#include <memory>

class QSortFilterProxyModel;
class TDataSource;
class TDataSet;

namespace qiro {
class DataSetModel;
}

class TChooserGrid : public QTableView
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
    ~TChooserGrid() override;

    // The columns shown, in order; the first is sorted ascending and searched by typing.
    void SetColumns(const QList<Column> &columns);
    void SetDataSource(TDataSource *source);
    TDataSet *DataSet() const;

    // Makes the first row whose field holds value current (and selected); false when
    // no row does (nothing changes then).
    bool LocateRow(const QString &field, const QVariant &value);
    // The data-set position of a row of the view; -1 for none.
    int DataRow(int viewRow) const;
    // The data-set position of the current row, -1 for none.
    int CurrentDataRow() const;
    // The data-set positions of the selected rows.
    QList<int> SelectedDataRows() const;
    // A field's value at a data-set position.
    QVariant ValueAt(int dataRow, const QString &field) const;

    // The pixel height of one row (the header is one row high as well).
    static int RowHeight();
    // The height that shows min(rows, maxRows) rows and the header without scrolling.
    static int HeightFor(int rows, int maxRows);

    // The grid column (model section) of a data-set field, -1 for none.
    int SectionOf(const QString &field) const;

protected:
    void keyboardSearch(const QString &search) override;

private:
    void applyColumns();

    std::unique_ptr<qiro::DataSetModel> m_model;
    QSortFilterProxyModel *m_sorted = nullptr;
    QList<Column> m_columns;
};
