#pragma once
// Shows any data set in a Qt item view. Cells are read on demand, row by row as the
// view asks, so a grid over a million rows costs only what is on screen. The model
// follows the data set through a data source: inserts and deletes become row
// inserts and removals, posted edits become data changes, and everything else
// (open, close, sorting, filtering, a disabled source) resets the model.

#include <QAbstractTableModel>
#include <memory>

class TDataSet;
class TDataSource;
class TField;

namespace qiro {

class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSetModel(QObject *parent = nullptr);
    ~DataSetModel() override;

    // Shows the data set through a data source of the model's own.
    void setDataSet(TDataSet *dataSet);
    // Shows what an existing data source shows (a disabled source shows nothing).
    void setDataSource(TDataSource *source);
    TDataSource *dataSource() const;

    // The field shown in a column: the data set's visible fields, in order.
    TField *fieldAt(int column) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    class Link;
    friend class Link;
    void resetFromDataSet();

    std::unique_ptr<TDataSource> m_ownSource;
    std::unique_ptr<Link> m_link;
};

} // namespace qiro
