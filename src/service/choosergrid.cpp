#include "service/choosergrid.h"

#include "base/langtext.h"
#include "rpc/dataset.h"
#include "rpc/datasetmodel.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <algorithm>

namespace {

// The chooser's captions (translated when they carry an id) over the data set's
// columns; a section is the data set's visible-field column of the same number.
class CaptionProxy : public QSortFilterProxyModel
{
public:
    CaptionProxy(const QList<TChooserGrid::Column> *columns, QObject *parent)
        : QSortFilterProxyModel(parent), m_columns(columns)
    {}

    // The chooser column shown in a section, or null for a hidden one.
    const TChooserGrid::Column *columnOf(int section) const
    {
        const auto *model = static_cast<const qiro::DataSetModel *>(sourceModel());
        const TField *field = model ? model->fieldAt(section) : nullptr;
        if (!field)
            return nullptr;
        for (const TChooserGrid::Column &c : *m_columns)
            if (c.field.compare(field->FieldName(), Qt::CaseInsensitive) == 0)
                return &c;
        return nullptr;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            if (const TChooserGrid::Column *c = columnOf(section))
                return c->textId != 0 ? GetLangText(c->textId, c->caption) : c->caption;
        return QSortFilterProxyModel::headerData(section, orientation, role);
    }

private:
    const QList<TChooserGrid::Column> *m_columns;
};

} // namespace

TChooserGrid::TChooserGrid(QWidget *parent)
    : QTableView(parent), m_model(std::make_unique<qiro::DataSetModel>())
{
    m_sorted = new CaptionProxy(&m_columns, this);
    m_sorted->setSourceModel(m_model.get());
    m_sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_sorted->setSortLocaleAware(true);
    m_sorted->setDynamicSortFilter(true);
    setModel(m_sorted);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setAlternatingRowColors(false);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(RowHeight());
    horizontalHeader()->setFixedHeight(RowHeight());
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for exactly the rows HeightFor counts: the frame takes what is left over.
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setMinimumHeight(HeightFor(0, 0));

    connect(m_model.get(), &QAbstractItemModel::modelReset, this, [this] { applyColumns(); });
}

TChooserGrid::~TChooserGrid()
{
    // The view lets go of the proxy before the model it maps goes.
    setModel(nullptr);
    delete m_sorted;
    m_sorted = nullptr;
}

int TChooserGrid::RowHeight()
{
    return std::max(GridRowHeight, QFontMetrics(QApplication::font()).height() + 2);
}

int TChooserGrid::HeightFor(int rows, int maxRows)
{
    return (std::min(std::max(rows, 0), maxRows) + 1) * RowHeight() + 4;
}

void TChooserGrid::SetColumns(const QList<Column> &columns)
{
    m_columns = columns;
    applyColumns();
}

void TChooserGrid::SetDataSource(TDataSource *source)
{
    m_model->setDataSource(source);
    applyColumns();
}

TDataSet *TChooserGrid::DataSet() const
{
    TDataSource *source = m_model->dataSource();
    return source ? source->DataSet() : nullptr;
}

int TChooserGrid::SectionOf(const QString &field) const
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const TField *f = m_model->fieldAt(c);
        if (f && f->FieldName().compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

void TChooserGrid::applyColumns()
{
    auto *captions = static_cast<CaptionProxy *>(m_sorted);
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnHidden(c, captions->columnOf(c) == nullptr);
    // The chooser's order on screen; the first column leads the order of the rows.
    QHeaderView *header = horizontalHeader();
    int target = 0;
    for (const Column &column : m_columns) {
        const int section = SectionOf(column.field);
        if (section < 0)
            continue;
        if (header->visualIndex(section) != target)
            header->moveSection(header->visualIndex(section), target);
        ++target;
    }
    if (!m_columns.isEmpty() && SectionOf(m_columns.front().field) >= 0)
        m_sorted->sort(SectionOf(m_columns.front().field), Qt::AscendingOrder);
}

bool TChooserGrid::LocateRow(const QString &field, const QVariant &value)
{
    TDataSet *data = DataSet();
    const TField *key = data ? data->FindField(field) : nullptr;
    if (!key)
        return false;
    for (int viewRow = 0; viewRow < m_sorted->rowCount(); ++viewRow) {
        const int dataRow = DataRow(viewRow);
        const QVariant held = data->ValueAt(dataRow, key);
        if (!held.isNull() && held.toString() == value.toString()) {
            // The search column stays current, so typing searches it.
            const int column = m_columns.isEmpty() ? -1 : SectionOf(m_columns.front().field);
            const QModelIndex index = m_sorted->index(viewRow, column < 0 ? 0 : column);
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
            scrollTo(index);
            return true;
        }
    }
    return false;
}

int TChooserGrid::DataRow(int viewRow) const
{
    if (viewRow < 0 || viewRow >= m_sorted->rowCount())
        return -1;
    return m_sorted->mapToSource(m_sorted->index(viewRow, 0)).row();
}

int TChooserGrid::CurrentDataRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? DataRow(current.row()) : -1;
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

void TChooserGrid::keyboardSearch(const QString &search)
{
    // The search runs in the column of the current index: keep that the first column.
    const int column = m_columns.isEmpty() ? -1 : SectionOf(m_columns.front().field);
    if (column >= 0 && m_sorted->rowCount() > 0) {
        const QModelIndex current = currentIndex();
        const int row = current.isValid() ? current.row() : 0;
        if (!current.isValid() || current.column() != column)
            selectionModel()->setCurrentIndex(m_sorted->index(row, column), QItemSelectionModel::NoUpdate);
    }
    QTableView::keyboardSearch(search);
}
