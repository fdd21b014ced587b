#include "plugins/pricelist/adeui/adecomparegrid.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zmessagedlg.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace ade {

namespace {
const char *const SyncGlyphs[] = {"=", "<>", "<!>", "->", "<-", "?"};
const char *const CheckGlyphs[] = {"-", "+", "", "", "", ""};

QString ObjectText(TADObject *obj)
{
    return obj ? obj->ObjectName().trimmed() : QString();
}

void DrawCentred(QPainter *p, const QRect &rect, const QString &text)
{
    if (!text.isEmpty())
        p->drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

QRect GlyphSquare(const QRect &cell, int maximum)
{
    const int side = std::min({cell.width(), cell.height(), maximum});
    return QRect(cell.x() + (cell.width() - side) / 2, cell.y() + (cell.height() - side) / 2, side, side);
}
} // namespace

int ResultImageIndex(TADCompareResult r)
{
    return int(r);
}

TADCompareResult ImageIndexResult(int index)
{
    return TADCompareResult(std::clamp(index, 0, 4));
}

// ---- services ---------------------------------------------------------------------------------

TADECompareGridService::TADECompareGridService(TADECompareGrid *grid) : m_grid(grid) {}

int TADECompareGridService::Index() const
{
    for (int i = 0; i < m_grid->ServiceCount(); ++i)
        if (m_grid->Service(i) == this)
            return i;
    return -1;
}

void TADECompareGridService::Changed()
{
    m_grid->ServicesChanged();
}

void TADECompareGridService::SetActive(bool v)
{
    m_active = v;
    Changed();
}
void TADECompareGridService::SetServiceName(const QString &name)
{
    m_name = name;
    Changed();
}
void TADECompareGridService::SetDrawMode(TCompareGridServiceDrawMode m)
{
    m_drawMode = m;
    Changed();
}
void TADECompareGridService::SetHasColumn(bool v)
{
    m_hasColumn = v;
    Changed();
}
void TADECompareGridService::SetColumnWidth(int w)
{
    m_width = w;
    Changed();
}
void TADECompareGridService::SetColumnWidthMode(TCompareGridColumnWidthMode m)
{
    m_widthMode = m;
    Changed();
}
void TADECompareGridService::SetColumnPosition(TCompareGridServiceColumnPosition p)
{
    m_position = p;
    Changed();
}
void TADECompareGridService::SetImages(const QList<QPixmap> &images)
{
    m_images = images;
    Changed();
}

void TADECompareGridService::SetKeyPrimary(int key)
{
    if (m_grid->CheckShortCut(this, key))
        m_keyPrimary = key;
}

void TADECompareGridService::SetKeySecondary(int key)
{
    if (m_grid->CheckShortCut(this, key))
        m_keySecondary = key;
}

void TADECompareGridService::SetServiceType(TCompareGridServiceType t)
{
    const bool wasUpdating = m_grid->m_updating;
    m_grid->m_updating = true;
    m_type = t;
    const int n = Index() + 1;
    if (t == stSyncIcons) {
        m_drawMode = smSyncIcons;
        m_name = QStringLiteral("SyncIconsService%1").arg(n);
        m_hasColumn = true;
        m_position = scBetweenObjects;
        m_width = 32;
        m_widthMode = cwFixed;
    } else if (t == stCheckBox) {
        m_drawMode = smCheckBox;
        m_name = QStringLiteral("CheckBoxService%1").arg(n);
        m_hasColumn = true;
        SetKeyPrimary(Qt::Key_Space);
        m_position = scBeforeObjects;
        m_width = 32;
        m_widthMode = cwFixed;
    }
    m_grid->m_updating = wasUpdating;
    Changed();
}

void TADECompareGridService::PrimaryAction(TADCompareObject *obj)
{
    if (m_type == stCheckBox && obj)
        obj->SetFlag(0, obj->GetFlag(0) == 1 ? 0 : 1);
    if (OnPrimary)
        OnPrimary(this, obj);
}

void TADECompareGridService::SecondaryAction(TADCompareObject *obj)
{
    if (OnSecondary)
        OnSecondary(this, obj);
}

int TADECompareGridService::GlyphIndex(TADCompareObject *obj) const
{
    if (!obj)
        return -1;
    if (m_drawMode == smCheckBox) {
        const int f = obj->GetFlag(0);
        return f >= 0 && f <= 3 ? f : 3;
    }
    if (m_drawMode == smSyncIcons)
        return ResultImageIndex(obj->Outcome());
    return -1;
}

QString TADECompareGridService::CellText(TADCompareObject *obj) const
{
    switch (m_drawMode) {
    case smCustomText: {
        QString text;
        if (OnText)
            OnText(obj, text);
        return text;
    }
    case smCheckBox:
    case smSyncIcons: {
        const int i = GlyphIndex(obj);
        if (i < 0 || i > 5)
            return QString();
        return QString::fromLatin1(m_drawMode == smCheckBox ? CheckGlyphs[i] : SyncGlyphs[i]);
    }
    default:
        return QString();
    }
}

void TADECompareGridService::DrawCell(QPainter *p, const QRect &rect, TADCompareObject *obj) const
{
    switch (m_drawMode) {
    case smCustomText:
        DrawCentred(p, rect, CellText(obj));
        break;
    case smCustomImage: {
        int index = -1;
        if (OnImage)
            OnImage(obj, index);
        if (index >= 0 && index < m_images.size()) {
            const QPixmap &img = m_images[index];
            p->drawPixmap(rect.x() + (rect.width() - img.width()) / 2, rect.y() + (rect.height() - img.height()) / 2, img);
        }
        break;
    }
    case smOwnerDraw:
        if (OnOwnerDraw)
            OnOwnerDraw(obj, p, rect);
        break;
    case smCheckBox:
    case smSyncIcons: {
        const QRect square = GlyphSquare(rect, m_drawMode == smCheckBox ? 16 : 32);
        const int index = GlyphIndex(obj);
        if (index >= 0 && index < m_images.size()) {
            p->drawPixmap(square, m_images[index]);
        } else {
            QFont f = p->font();
            f.setPointSize(16);
            p->save();
            p->setFont(f);
            p->drawText(square, Qt::AlignLeft | Qt::AlignTop, CellText(obj));
            p->restore();
        }
        break;
    }
    }
}

// ---- bridges ----------------------------------------------------------------------------------

TADECompareGridBridge::TADECompareGridBridge(TADECompareGrid *grid)
{
    SetCompareGrid(grid);
}

TADECompareGridBridge::~TADECompareGridBridge()
{
    SetCompareGrid(nullptr);
}

void TADECompareGridBridge::SetCompareGrid(TADECompareGrid *grid)
{
    if (m_grid)
        m_grid->m_bridges.removeOne(this);
    m_grid = grid;
    if (grid)
        grid->m_bridges.append(this);
}

// ---- model and delegate -----------------------------------------------------------------------

class TADECompareGrid::Model : public QAbstractTableModel
{
public:
    explicit Model(TADECompareGrid *grid) : QAbstractTableModel(grid), m_grid(grid) {}
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        if (parent.isValid())
            return 0;
        return m_grid->m_showing ? std::max(1, int(m_grid->m_rowMap.size())) : 1;
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        if (parent.isValid())
            return 0;
        return m_grid->m_showing ? std::max(1, int(m_grid->m_columns.size())) : 1;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return m_grid->CellText(index.row(), index.column());
        return QVariant();
    }
    QVariant headerData(int, Qt::Orientation, int) const override { return QVariant(); }
    void Refresh()
    {
        beginResetModel();
        endResetModel();
    }

private:
    TADECompareGrid *m_grid;
};

class TADECompareGrid::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(TADECompareGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The background and selection as the style draws them, the contents our own.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.text.clear();
        m_grid->style()->drawControl(QStyle::CE_ItemViewItem, &opt, p, m_grid);
        p->save();
        p->setClipRect(option.rect);
        if (option.state & QStyle::State_Selected)
            p->setPen(option.palette.color(QPalette::HighlightedText));
        m_grid->PaintCell(p, option.rect, index.row(), index.column());
        p->restore();
    }

private:
    TADECompareGrid *m_grid;
};

// ---- the grid ---------------------------------------------------------------------------------

TADECompareGrid::TADECompareGrid(QWidget *parent) : QTableView(parent), m_model(new Model(this))
{
    EmptyGridMessage.LanguageID = 9700001;
    EmptyGridMessage.DefCaption = QStringLiteral("No data to display");
    m_visibleRows = {rtVariant, rtDiffer, rtLeftOnly, rtRightOnly};
    setModel(m_model);
    setItemDelegate(new Delegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    Clear();
}

TADECompareGrid::~TADECompareGrid()
{
    for (TADECompareGridBridge *b : std::as_const(m_bridges))
        b->m_grid = nullptr;
}

TADECompareGridService *TADECompareGrid::AddService()
{
    m_services.push_back(std::unique_ptr<TADECompareGridService>(new TADECompareGridService(this)));
    TADECompareGridService *s = m_services.back().get();
    s->m_name = QStringLiteral("Service%1").arg(ServiceCount() - 1);
    ServicesChanged();
    return s;
}

void TADECompareGrid::RemoveService(TADECompareGridService *service)
{
    for (auto it = m_services.begin(); it != m_services.end(); ++it)
        if (it->get() == service) {
            m_services.erase(it);
            break;
        }
    ServicesChanged();
}

TADECompareGridService *TADECompareGrid::FindByShortCut(int key, bool &secondary) const
{
    TADECompareGridService *found = nullptr;
    secondary = false;
    if (key == 0)
        return nullptr;
    for (const auto &s : m_services) {
        if (s->m_keyPrimary == key) {
            found = s.get();
            secondary = false;
        }
        if (s->m_keySecondary == key) {
            found = s.get();
            secondary = true;
        }
    }
    return found;
}

TADECompareGridService *TADECompareGrid::FindByType(TCompareGridServiceType type) const
{
    for (const auto &s : m_services)
        if (s->m_type == type)
            return s.get();
    return nullptr;
}

bool TADECompareGrid::CheckShortCut(TADECompareGridService *service, int key)
{
    if (key == 0)
        return true;
    bool secondary = false;
    TADECompareGridService *holder = FindByShortCut(key, secondary);
    if (!holder || holder == service)
        return true;
    const QString role = secondary ? GetLangText(9700004, QStringLiteral("secondary"))
                                   : GetLangText(9700003, QStringLiteral("primary"));
    AppMessageDlg(FormatB(GetLangText(9700002, QStringLiteral("Can not set the hotkey to %s becouse it is used by "
                                                               "Service %s as %s hotkey.")),
                          {QKeySequence(key).toString(QKeySequence::NativeText), holder->ServiceName(), role}),
                  mtCustom, TMsgDlgButtons(mbOK));
    return false;
}

void TADECompareGrid::HandleShortCut(int key)
{
    bool secondary = false;
    TADECompareGridService *s = FindByShortCut(key, secondary);
    if (!s || !currentIndex().isValid())
        return;
    TADCompareObject *obj = CurrentCompareObject();
    if (secondary)
        s->SecondaryAction(obj);
    else
        s->PrimaryAction(obj);
    viewport()->update(visualRect(currentIndex()));
}

void TADECompareGrid::Reset()
{
    m_showing = false;
    m_rowMap.clear();
    m_root = nullptr;
    m_columns.clear();
}

void TADECompareGrid::Clear()
{
    Reset();
    m_model->Refresh();
    viewport()->update();
}

void TADECompareGrid::SetCompareObject(TADCompareObject *root)
{
    Reset();
    m_root = root;
    if (root) {
        m_showing = true;
        RebuildColumns();
        RebuildRows();
    }
    m_model->Refresh();
    ApplyWidths();
    viewport()->update();
}

TADCompareObject *TADECompareGrid::RowObject(int row) const
{
    if (!m_showing || !m_root || row < 0 || row >= m_rowMap.size())
        return nullptr;
    return m_root->Child(m_rowMap[row]);
}

TADCompareObject *TADECompareGrid::CurrentCompareObject() const
{
    return RowObject(currentIndex().row());
}

void TADECompareGrid::SetVisibleRows(const TADCompareResults &rows)
{
    if (!rows.isEmpty()) {
        m_visibleRows = rows;
        RebuildRows();
        m_model->Refresh();
    }
    const QList<TADECompareGridBridge *> bridges = m_bridges;
    for (TADECompareGridBridge *b : bridges)
        b->VisibleRowsChanged();
    viewport()->update();
}

void TADECompareGrid::SetColumnMode(TCompareGridColumnMode mode)
{
    m_columnMode = mode;
    if (m_showing) {
        RebuildColumns();
        m_model->Refresh();
        ApplyWidths();
    }
}

void TADECompareGrid::ServicesChanged()
{
    if (m_updating)
        return;
    const QList<TADECompareGridBridge *> bridges = m_bridges;
    for (TADECompareGridBridge *b : bridges)
        b->ServicesChanged();
    if (m_showing) {
        RebuildColumns();
        m_model->Refresh();
        ApplyWidths();
    }
}

void TADECompareGrid::RebuildColumns()
{
    m_columns.clear();
    for (const auto &s : m_services)
        if (s->m_active && s->m_hasColumn)
            m_columns.append({s.get(), 2, -1, 0});
    QList<int> fields;
    if (m_columnMode == cmCustomColumns && OnGetDataColumns)
        fields = OnGetDataColumns();
    if (fields.isEmpty()) {
        m_columns.append({nullptr, 0, -1, 0});
        m_columns.append({nullptr, 1, -1, 0});
    } else {
        for (int i = 0; i < fields.size(); ++i) {
            m_columns.append({nullptr, 0, fields[i], i});
            m_columns.append({nullptr, 1, fields[i], i});
        }
    }
    // Services before, the left side, services between, the right side, services after.
    auto place = [](const TCompareGridColumn &c) {
        if (c.Kind == 0)
            return 1;
        if (c.Kind == 1)
            return 3;
        return c.Service->m_position == scBeforeObjects ? 0 : (c.Service->m_position == scBetweenObjects ? 2 : 4);
    };
    std::stable_sort(m_columns.begin(), m_columns.end(), [&](const TCompareGridColumn &a, const TCompareGridColumn &b) {
        const int pa = place(a), pb = place(b);
        if (pa != pb)
            return pa < pb;
        if (a.Kind == 2)
            return a.Service->Index() < b.Service->Index();
        return a.Order < b.Order;
    });
}

void TADECompareGrid::RebuildRows()
{
    m_rowMap.clear();
    if (!m_showing || !m_root)
        return;
    for (int i = 0; i < m_root->ChildCount(); ++i) {
        TADCompareObject *child = m_root->Child(i);
        if (!child)
            continue;
        if (m_visibleRows.contains(child->Outcome()))
            m_rowMap.append(i);
        else
            child->SetFlag(0, 0);
    }
}

void TADECompareGrid::ApplyWidths()
{
    if (!m_showing || m_columns.size() < 2) {
        horizontalHeader()->setStretchLastSection(true);
        return;
    }
    horizontalHeader()->setStretchLastSection(false);
    const int rowHeight = verticalHeader()->defaultSectionSize();
    int fixed = 3, shared = 0;
    for (const TCompareGridColumn &c : std::as_const(m_columns)) {
        if (c.Kind != 2 || c.Service->m_widthMode == cwDynamic)
            ++shared;
        else
            fixed += c.Service->m_widthMode == cwFixed ? c.Service->m_width : rowHeight;
    }
    const int each = (viewport()->width() - fixed) / shared;
    for (int i = 0; i < m_columns.size(); ++i) {
        const TCompareGridColumn &c = m_columns[i];
        int w = each;
        if (c.Kind == 2 && c.Service->m_widthMode == cwFixed)
            w = c.Service->m_width;
        else if (c.Kind == 2 && c.Service->m_widthMode == cwAsRowHeight)
            w = rowHeight;
        setColumnWidth(i, std::max(w, 0));
    }
}

QString TADECompareGrid::CellText(int row, int col) const
{
    if (!m_showing)
        return EmptyGridMessage.Text();
    if (col < 0 || col >= m_columns.size())
        return QString();
    const TCompareGridColumn &c = m_columns[col];
    TADCompareObject *child = RowObject(row);
    if (!child)
        return c.Kind == 0 ? EmptyGridMessage.Text() : QString();
    if (c.Kind == 2)
        return c.Service->CellText(child);
    TADObject *obj = child->Obj(c.Kind == 0 ? 1 : 2);
    if (c.DataField < 0)
        return ObjectText(obj);
    if (!obj)
        return QString();
    const int pos = obj->Fields().FindField(c.DataField);
    if (pos < 0)
        return QString();
    TCustomDataObject *field = obj->Fields().At(pos);
    if (auto *ref = dynamic_cast<TADReference *>(field))
        return ObjectText(ref->Target());
    return field->GetAsString();
}

void TADECompareGrid::PaintCell(QPainter *p, const QRect &rect, int row, int col) const
{
    TADCompareObject *child = RowObject(row);
    if (m_showing && child && col >= 0 && col < m_columns.size()) {
        const TCompareGridColumn &c = m_columns[col];
        if (c.Kind == 2) {
            c.Service->DrawCell(p, rect, child);
            return;
        }
        TADObject *obj = child->Obj(c.Kind == 0 ? 1 : 2);
        if (c.DataField < 0 && OnDrawCellObject && OnDrawCellObject(p, rect, col, row, obj, child))
            return;
        if (c.DataField >= 0 && OnDrawCellField) {
            TCustomDataObject *field = nullptr;
            if (obj && obj->Fields().FindField(c.DataField) >= 0)
                field = obj->Fields().At(obj->Fields().FindField(c.DataField));
            if (OnDrawCellField(p, rect, col, row, field, obj, child))
                return;
        }
    }
    DrawCentred(p, rect, CellText(row, col));
}

void TADECompareGrid::mousePressEvent(QMouseEvent *event)
{
    QTableView::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || !m_showing || index.column() >= m_columns.size())
        return;
    const TCompareGridColumn &c = m_columns[index.column()];
    if (c.Kind != 2 || index.row() >= m_rowMap.size())
        return;
    c.Service->PrimaryAction(RowObject(index.row()));
    viewport()->update(visualRect(index));
}

void TADECompareGrid::keyPressEvent(QKeyEvent *event)
{
    QTableView::keyPressEvent(event);
    HandleShortCut(event->key() | int(event->modifiers() & ~Qt::KeypadModifier));
}

void TADECompareGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    ApplyWidths();
}

} // namespace ade
