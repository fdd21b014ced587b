/*
 * Presents a data set as a flat, read-only table by caching its visible fields and row count in a
 * link object. The data set's notifications reach that link, which either brackets a single-row
 * insert or removal with Qt's begin and end calls or rebuilds the cache through resetFromDataSet.
 * Row and column counts come from the cache, while cell values are fetched from the data set at
 * each request. A begin call must be closed before another begin or a reset starts.
 */
#include "rpc/datasetmodel.h"

#include "rpc/dataset.h"

#include <QList>

namespace qiro {

class DataSetModel::Link : public TDataLink
{
public:
    explicit Link(DataSetModel *model) : m_model(model) {}

    QList<TField *> columns;
    // Cached rather than asked for each time, so the count Qt sees changes only between a begin
    // call and its end call.
    int rows = 0;
    // A row change the data set announced and has not yet finished.
    enum { None, Inserting, Removing } pending = None;

protected:
    void ActiveChanged() override { m_model->resetFromDataSet(); }
    void DataSetChanged() override { m_model->resetFromDataSet(); }
    void LayoutChanged() override { m_model->resetFromDataSet(); }
    void RowsAboutToBeInserted(int position) override
    {
        finishPending();
        // Position equal to rows is an append: with 5 rows, 0 to 5 pass here, but only 0 to 4 pass
        // for a removal. A rejected position leaves pending at None, so the completion call resets
        // the model instead.
        if (position < 0 || position > rows) {
            return;
        }
        m_model->beginInsertRows(QModelIndex(), position, position);
        pending = Inserting;
    }
    void RowsInserted(int) override
    {
        if (pending != Inserting) {
            m_model->resetFromDataSet();
            return;
        }
        ++rows;
        pending = None;
        m_model->endInsertRows();
    }
    void RowsAboutToBeRemoved(int position) override
    {
        finishPending();
        if (position < 0 || position >= rows)
            return;
        m_model->beginRemoveRows(QModelIndex(), position, position);
        pending = Removing;
    }
    void RowsRemoved(int) override
    {
        if (pending != Removing) {
            m_model->resetFromDataSet();
            return;
        }
        --rows;
        pending = None;
        m_model->endRemoveRows();
    }
    void RowChanged(int position) override
    {
        // Without columns the last index would be column -1, which is invalid.
        if (position >= 0 && position < rows && !columns.isEmpty())
            emit m_model->dataChanged(m_model->index(position, 0), m_model->index(position, int(columns.size()) - 1));
    }

public:
    // A change that was announced but failed: close the bracket before resetting.
    void finishPending()
    {
        // The count moves even for a failed change, because Qt has already been told of it; the
        // reset then reads the real count.
        if (pending == Inserting) {
            ++rows;
            pending = None;
            m_model->endInsertRows();
        } else if (pending == Removing) {
            --rows;
            pending = None;
            m_model->endRemoveRows();
        }
    }

private:
    DataSetModel *m_model;
};

DataSetModel::DataSetModel(QObject *parent) : QAbstractTableModel(parent), m_link(std::make_unique<Link>(this)) {}

DataSetModel::~DataSetModel()
{
    // The link goes first, while the data source it may be attached to still exists.
    m_link.reset();
}

void DataSetModel::setDataSet(TDataSet *dataSet)
{
    if (!m_ownSource)
        m_ownSource = std::make_unique<TDataSource>();
    m_ownSource->SetDataSet(dataSet);
    m_link->SetDataSource(m_ownSource.get());
    resetFromDataSet();
}

void DataSetModel::setDataSource(TDataSource *source)
{
    m_link->SetDataSource(source);
    resetFromDataSet();
}

TDataSource *DataSetModel::dataSource() const
{
    return m_link->DataSource();
}

TField *DataSetModel::fieldAt(int column) const
{
    // An out-of-range column gives null, which data and headerData check for.
    return m_link->columns.value(column);
}

void DataSetModel::resetFromDataSet()
{
    if (!m_link)
        return;
    m_link->finishPending();
    beginResetModel();
    m_link->columns.clear();
    m_link->rows = 0;
    if (m_link->Active()) {
        TDataSet *dataSet = m_link->DataSet();
        for (int i = 0; i < dataSet->FieldCount(); ++i) {
            if (dataSet->Fields(i)->Visible)
                m_link->columns.append(dataSet->Fields(i));
        }
        // An exception must not skip endResetModel. If the count fails, rows stays 0 and the
        // columns remain.
        try {
            m_link->rows = dataSet->RecordCount();
        } catch (const std::exception &error) {
            TDataSet::HandleException(error);
        }
    }
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children in a table.
    return parent.isValid() ? 0 : m_link->rows;
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_link->columns.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    TField *field = fieldAt(index.column());
    TDataSet *dataSet = m_link->DataSet();
    if (!field || !dataSet || !m_link->Active())
        return QVariant();
    try {
        return dataSet->ValueAt(index.row(), field);
    } catch (const std::exception &) {
        // A cell whose value cannot be read (a failing calculated field) shows empty.
        return QVariant();
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // Row numbers start at 1, so section 0 shows 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    const TField *field = fieldAt(section);
    return field ? QVariant(field->DisplayLabel()) : QVariant();
}

} // namespace qiro
