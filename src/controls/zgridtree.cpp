#include "controls/zgridtree.h"

#include "controls/zviewdatalink.h"

#include "controls/zdbgrid.h"
#include "controls/zgridstyles.h"
#include "controls/zviewteardown.h"
#include "rpc/dataset.h"

#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

// Left and Right move through the tree when rows are selected whole (or the focus
// is in the first or last column): Left collapses an expanded node, else goes to
// its parent; Right expands a node with children and goes to its first child. The
// key is consumed either way; false when the view handles it as usual.
bool zgridtreeNavigate(QTreeView *view, QKeyEvent *event, bool cellSelect)
{
    const int key = event->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    const QModelIndex current = view->currentIndex();
    if (cellSelect && current.isValid()) {
        int first = -1;
        int last = -1;
        for (int c = 0; c < view->model()->columnCount(); ++c) {
            if (view->isColumnHidden(c))
                continue;
            if (first < 0)
                first = c;
            last = c;
        }
        if (current.column() != (key == Qt::Key_Left ? first : last))
            return false;
    }
    if (!current.isValid())
        return true;
    const QModelIndex node = current.siblingAtColumn(0);
    if (key == Qt::Key_Left) {
        if (view->isExpanded(node))
            view->collapse(node);
        else if (node.parent().isValid())
            view->setCurrentIndex(node.parent().siblingAtColumn(current.column()));
        return true;
    }
    if (view->model()->hasChildren(node)) {
        view->expand(node);
        view->setCurrentIndex(view->model()->index(0, current.column(), node));
    }
    return true;
}

void zgridtreeReadOnlyDefaults(QTreeView *view)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setUniformRowHeights(true);
}

} // namespace

// ---------------------------------------------------------------------------------
// Caption links

// ---------------------------------------------------------------------------------
// Columns

TZcxDBTreeListColumn::TZcxDBTreeListColumn(TZcxDBTreeList *tree)
    : QObject(tree), m_tree(tree),
      m_language(std::make_unique<TZcxTreeListCaptionLanguage>([this](const QString &text) { SetCaption(text); },
                                                               TZItemCaption::amAll, TZItemCaption::erCtrl))
{
}

TZcxDBTreeListColumn::~TZcxDBTreeListColumn() = default;

void TZcxDBTreeListColumn::SetFieldName(const QString &name)
{
    m_fieldName = name;
    m_tree->ColumnsChanged();
}

void TZcxDBTreeListColumn::SetCaption(const QString &caption)
{
    m_caption = caption;
    m_tree->m_model->headerDataChanged(Qt::Horizontal, Index(), Index());
}

void TZcxDBTreeListColumn::SetVisible(bool value)
{
    m_visible = value;
    m_tree->ColumnsChanged();
}

int TZcxDBTreeListColumn::Index() const
{
    return int(m_tree->m_columns.indexOf(const_cast<TZcxDBTreeListColumn *>(this)));
}

// ---------------------------------------------------------------------------------
// Model

TZcxTreeListModel::TZcxTreeListModel(TZcxDBTreeList *tree) : QAbstractItemModel(tree), m_tree(tree) {}

void TZcxTreeListModel::rebuild()
{
    beginResetModel();
    m_parent.clear();
    m_row.clear();
    m_children.clear();
    m_roots.clear();
    TDataSet *dataSet = m_tree->DataSet();
    const TField *key = dataSet ? dataSet->FindField(m_tree->KeyField()) : nullptr;
    const TField *parentKey = dataSet ? dataSet->FindField(m_tree->ParentField()) : nullptr;
    const int count = dataSet ? dataSet->RecordCount() : 0;
    m_parent.assign(size_t(count), -1);
    m_row.assign(size_t(count), 0);
    m_children.resize(size_t(count));
    if (key && parentKey) {
        QHash<QString, int> byKey;
        for (int i = 0; i < count; ++i) {
            const QVariant k = dataSet->ValueAt(i, key);
            if (!k.isNull())
                byKey.insert(k.toString(), i);
        }
        for (int i = 0; i < count; ++i) {
            const QVariant p = dataSet->ValueAt(i, parentKey);
            const int parent = p.isNull() ? -1 : byKey.value(p.toString(), -1);
            // A record named as its own parent (or as one of its descendants') would
            // never show: it is a root instead.
            bool loop = parent == i;
            for (int a = parent; a >= 0 && !loop; a = m_parent[size_t(a)])
                loop = m_parent[size_t(a)] == i;
            m_parent[size_t(i)] = loop ? -1 : parent;
        }
    }
    for (int i = 0; i < count; ++i) {
        const int parent = m_parent[size_t(i)];
        std::vector<int> &siblings = parent < 0 ? m_roots : m_children[size_t(parent)];
        m_row[size_t(i)] = int(siblings.size());
        siblings.push_back(i);
    }
    endResetModel();
}

int TZcxTreeListModel::positionOf(const QModelIndex &index) const
{
    return index.isValid() ? int(index.internalId()) - 1 : -1;
}

QModelIndex TZcxTreeListModel::indexOfPosition(int position, int column) const
{
    if (position < 0 || position >= int(m_parent.size()))
        return QModelIndex();
    return createIndex(m_row[size_t(position)], column, quintptr(position + 1));
}

QModelIndex TZcxTreeListModel::index(int row, int column, const QModelIndex &parent) const
{
    const std::vector<int> &list = parent.isValid() ? m_children[size_t(positionOf(parent))] : m_roots;
    if (row < 0 || row >= int(list.size()) || column < 0 || column >= columnCount())
        return QModelIndex();
    return createIndex(row, column, quintptr(list[size_t(row)] + 1));
}

QModelIndex TZcxTreeListModel::parent(const QModelIndex &child) const
{
    const int position = positionOf(child);
    if (position < 0)
        return QModelIndex();
    return indexOfPosition(m_parent[size_t(position)]);
}

int TZcxTreeListModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_roots.size());
    if (parent.column() != 0)
        return 0;
    return int(m_children[size_t(positionOf(parent))].size());
}

int TZcxTreeListModel::columnCount(const QModelIndex &) const
{
    return int(m_tree->m_columns.size());
}

QVariant TZcxTreeListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    return m_tree->CellText(positionOf(index), index.column());
}

QVariant TZcxTreeListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    TZcxDBTreeListColumn *column = m_tree->m_columns.value(section);
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !column)
        return QVariant();
    return column->Caption();
}

// ---------------------------------------------------------------------------------
// The data-aware tree list

TZcxDBTreeList::TZcxDBTreeList(QWidget *parent)
    : QTreeView(parent), m_model(new TZcxTreeListModel(this)), m_link(std::make_unique<TZViewDataLink>()),
      m_styles(new TZcxViewStyles(TZStyleKind::TreeList, this))
{
    m_link->OnChanged = [this] { DataChanged(); };
    m_link->OnScrolled = [this] { SyncToCursor(); };
    m_link->OnRecordChanged = [this] { DataChanged(); };
    setModel(m_model);
    zgridtreeReadOnlyDefaults(this);
    SetUseGlobalStyleSheet(true);
}

TZcxDBTreeList::~TZcxDBTreeList()
{
    DetachViewModel(this);
    SetUseGlobalStyleSheet(false);
    m_link->Release();
}

void TZcxDBTreeList::SetDataSource(TDataSource *source)
{
    m_link->SetDataSource(source);
    DataChanged();
}

TDataSet *TZcxDBTreeList::DataSet() const
{
    return m_link->ActiveDataSet();
}

void TZcxDBTreeList::SetKeyField(const QString &name)
{
    m_keyField = name;
    DataChanged();
}

void TZcxDBTreeList::SetParentField(const QString &name)
{
    m_parentField = name;
    DataChanged();
}

TZcxDBTreeListColumn *TZcxDBTreeList::CreateColumn()
{
    auto *column = new TZcxDBTreeListColumn(this);
    m_columns.append(column);
    ColumnsChanged();
    return column;
}

void TZcxDBTreeList::ColumnsChanged()
{
    DataChanged();
    for (int i = 0; i < m_columns.size(); ++i) {
        header()->resizeSection(i, m_columns.at(i)->Width);
        setColumnHidden(i, !m_columns.at(i)->Visible());
    }
}

QString TZcxDBTreeList::CellText(int position, int column) const
{
    TDataSet *dataSet = DataSet();
    TZcxDBTreeListColumn *c = m_columns.value(column);
    const TField *field = dataSet && c ? dataSet->FindField(c->FieldName()) : nullptr;
    if (!field || position < 0)
        return QString();
    try {
        return GridValueText(field, dataSet->ValueAt(position, field));
    } catch (const std::exception &) {
        return QString();
    }
}

void TZcxDBTreeList::SetUseGlobalStyleSheet(bool value)
{
    ::SetUseGlobalStyleSheet(m_styles, m_useGlobalStyleSheet, value);
}

void TZcxDBTreeList::DataChanged()
{
    // The expanded nodes stay expanded when the rows come back.
    QList<int> expanded;
    std::function<void(const QModelIndex &)> collect = [&](const QModelIndex &parent) {
        for (int r = 0; r < m_model->rowCount(parent); ++r) {
            const QModelIndex index = m_model->index(r, 0, parent);
            if (isExpanded(index)) {
                expanded << m_model->positionOf(index);
                collect(index);
            }
        }
    };
    if (m_model->columnCount() > 0)
        collect(QModelIndex());
    m_model->rebuild();
    for (int position : std::as_const(expanded))
        expand(m_model->indexOfPosition(position));
    SyncToCursor();
}

void TZcxDBTreeList::keyPressEvent(QKeyEvent *event)
{
    if (zgridtreeNavigate(this, event, Options.CellSelect))
        return;
    QTreeView::keyPressEvent(event);
}

void TZcxDBTreeList::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTreeView::currentChanged(current, previous);
    m_link->FollowFocus(m_model->positionOf(current), m_syncing);
}

void TZcxDBTreeList::SyncToCursor()
{
    TDataSet *dataSet = DataSet();
    if (m_syncing || !dataSet || dataSet->RecNo() <= 0 || m_model->columnCount() == 0)
        return;
    const QModelIndex index = m_model->indexOfPosition(dataSet->RecNo() - 1);
    if (!index.isValid() || m_model->positionOf(currentIndex()) == dataSet->RecNo() - 1)
        return;
    m_syncing = true;
    setCurrentIndex(index);
    m_syncing = false;
}

// ---------------------------------------------------------------------------------
// The unbound tree list

TZcxTreeList::TZcxTreeList(QWidget *parent)
    : QTreeWidget(parent), m_styles(new TZcxViewStyles(TZStyleKind::TreeList, this))
{
    zgridtreeReadOnlyDefaults(this);
    SetUseGlobalStyleSheet(true);
}

TZcxTreeList::~TZcxTreeList()
{
    SetUseGlobalStyleSheet(false);
}

TZcxTreeListCaptionLanguage *TZcxTreeList::ColumnLanguage(int column)
{
    if (column < 0)
        return nullptr;
    if (columnCount() <= column)
        setColumnCount(column + 1);
    while (int(m_languages.size()) <= column) {
        const int c = int(m_languages.size());
        m_languages.push_back(std::make_unique<TZcxTreeListCaptionLanguage>(
            [this, c](const QString &text) { headerItem()->setText(c, text); }, TZItemCaption::amAll,
            TZItemCaption::erCtrl));
    }
    return m_languages[size_t(column)].get();
}

void TZcxTreeList::SetUseGlobalStyleSheet(bool value)
{
    ::SetUseGlobalStyleSheet(m_styles, m_useGlobalStyleSheet, value);
}

void TZcxTreeList::keyPressEvent(QKeyEvent *event)
{
    if (zgridtreeNavigate(this, event, Options.CellSelect))
        return;
    QTreeWidget::keyPressEvent(event);
}
