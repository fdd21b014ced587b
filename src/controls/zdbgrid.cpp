/*
 * Shows a data set's records as rows of a Qt table and keeps the table's current row and the data
 * set's cursor together. The model stores no data: texts, colours and titles are read from the
 * grid and its data set whenever Qt asks. A changed field, visibility or list of columns runs
 * through LayoutChanged, which resets the model, restores widths and queues a later measurement of
 * the values. Cursor moves come in by SyncToCursor and the user's moves go out by currentChanged,
 * with m_syncing telling them apart. Sorting only moves a mark here; ordering the rows is left to
 * OnSortChange.
 */
#include "controls/zdbgrid.h"
#include "controls/gridcolumnwidth.h"

#include "controls/zviewdatalink.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "controls/zgrid.h"
#include "controls/zviewteardown.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "base/numbertext.h"

#include <QBrush>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace {

// A width designed for another font, or for smaller values, must not cut the caption or a
// value in this one.
int captionedWidth(const QHeaderView *header, const QString &caption, int width, int content)
{
    // A stored width of 64, a caption needing 90 and values needing 70 give 90. A content of 0
    // (hidden or not yet measured) simply drops out.
    return std::max({width, qiro::grid::CaptionWidth(header, caption), content});
}

// Goes by the stored type, not the text: a string "12" is no number, so a column's DisplayFormat
// leaves it alone.
bool gridIsNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

// ---------------------------------------------------------------------------------
// Column title links

// ---------------------------------------------------------------------------------
// Columns

TZColumn::TZColumn(TZDBGrid *grid) : QObject(grid), m_grid(grid), m_language(std::make_unique<TZColumnCaption>([this](const QString &text) { SetTitleCaption(text); },
                                                    TZItemCaption::amAll, TZItemCaption::erLink)) {}

TZColumn::~TZColumn() = default;

void TZColumn::SetFieldName(const QString &name)
{
    m_fieldName = name;
    // The default caption is the title's until one is given.
    if (m_title.isEmpty() && m_language->DefCaption().isEmpty())
        m_title = name;
    // Cells find their field by this name at each read, so a model reset is enough to show the new
    // field.
    m_grid->ColumnsChanged();
}

// Also the callback of the language link, so a translated caption takes the same path as one set
// by code. The section is only ever widened here; a shorter caption leaves the width as it is.
void TZColumn::SetTitleCaption(const QString &caption)
{
    if (caption == m_title)
        return;
    // Stored before the link is told, so a call back with the same text ends at the comparison
    // above.
    m_title = caption;
    if (m_language->DefCaption().isEmpty())
        m_language->SetDefCaption(caption);
    m_grid->m_model->headerDataChanged(Qt::Horizontal, Index(), Index());
    QHeaderView *header = m_grid->horizontalHeader();
    // Index() is -1 while the column is not in the grid's list, and then there is no section to
    // widen.
    if (const int index = Index(); index >= 0 && index < header->count()) {
        const int width = captionedWidth(header, m_title, m_width, m_contentWidth);
        if (header->sectionSize(index) < width)
            header->resizeSection(index, width);
    }
}

// A shown column reports the header's live size. A hidden one has a section size of 0, so its
// stored width is given instead.
int TZColumn::Width() const
{
    const int index = Index();
    if (m_visible && index >= 0 && !m_grid->horizontalHeader()->isSectionHidden(index))
        return m_grid->horizontalHeader()->sectionSize(index);
    return m_width;
}

void TZColumn::SetWidth(int width)
{
    // Stored first, because the next line reads it. The section can end up wider than asked: 20
    // with a caption needing 50 gives 50, which the grid's resize handler then writes back to
    // m_width.
    m_width = std::max(0, width);
    m_grid->horizontalHeader()->resizeSection(Index(), captionedWidth(m_grid->horizontalHeader(), m_title, m_width, m_contentWidth));
}

void TZColumn::SetVisible(bool value)
{
    if (value == m_visible)
        return;
    m_visible = value;
    m_grid->ColumnsChanged();
}

int TZColumn::Index() const
{
    // The position is searched at each call, so it stays right when other columns are deleted; -1
    // means not in the list. The cast is needed only because the list holds non-const pointers.
    return int(m_grid->m_columns.indexOf(const_cast<TZColumn *>(this)));
}

void TZColumn::SetCanSort(bool value)
{
    if (value == m_canSort)
        return;
    // Must be set before the search below, which would otherwise still count this column as
    // sortable. With four columns and the sort on 2, the search tries 3, 0 and 1; if none can
    // sort, it gives -1 and ChangeSort clears the mark.
    m_canSort = value;
    if (!value && m_grid->SortColumn() == Index())
        m_grid->ChangeSort(m_grid->FindSortableColumn(Index(), true), m_grid->SortType());
}

// Writes the members directly instead of using the setters, so the grid is laid out once at the
// end and not once per setting.
void TZColumn::Assign(const TZColumn &source)
{
    m_language->SetLanguageID(source.m_language->LanguageID());
    m_language->SetReadOnly(source.m_language->ReadOnly());
    m_language->SetDefCaption(source.m_language->DefCaption());
    m_canSort = source.m_canSort;
    m_fieldName = source.m_fieldName;
    // Copied after the link's settings, so the source's shown caption replaces any text the link
    // may have set through its callback.
    m_title = source.m_title;
    m_titleAlignment = source.m_titleAlignment;
    m_width = source.Width();
    m_visible = source.m_visible;
    DisplayFormat = source.DisplayFormat;
    m_grid->ColumnsChanged();
}

// ---------------------------------------------------------------------------------
// Model

TZDBGridModel::TZDBGridModel(TZDBGrid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

// One row per record. Only the root has rows, as a table model must report none below a cell.
int TZDBGridModel::rowCount(const QModelIndex &parent) const
{
    TDataSet *dataSet = m_grid->DataSet();
    if (parent.isValid() || !dataSet || !dataSet->Active())
        return 0;
    return dataSet->RecordCount();
}

int TZDBGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_grid->m_columns.size());
}

QVariant TZDBGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // A check box column answers the display role with nothing, so the box stands without text.
    // The other roles go on to the common handling below.
    if (TZColumn *column = m_grid->m_columns.value(index.column()); column && !column->CheckedValue.isEmpty()) {
        if (role == Qt::DisplayRole)
            return QVariant();
        if (role == Qt::CheckStateRole) {
            TDataSet *dataSet = m_grid->DataSet();
            const TField *field = dataSet ? dataSet->FindField(column->FieldName()) : nullptr;
            // Compared as text: with a CheckedValue of "1" the integer 1 is checked as well. A
            // field that is not found gives an unchecked box.
            const bool checked = field && dataSet->ValueAt(index.row(), field).toString() == column->CheckedValue;
            return int(checked ? Qt::Checked : Qt::Unchecked);
        }
    }
    if (role == Qt::DisplayRole)
        return m_grid->CellText(index.row(), index.column());
    if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && m_grid->RowColor) {
        const QColor colour = m_grid->RowColor(index.row());
        // The text is forced to black together with the row's colour, so a palette with light text
        // stays readable on it. An invalid colour returns nothing and leaves both to the palette.
        if (colour.isValid())
            return role == Qt::BackgroundRole ? QVariant(QBrush(colour)) : QVariant(QBrush(Qt::black));
        return QVariant();
    }
    if (role == Qt::TextAlignmentRole) {
        // Numbers stand right-aligned.
        TDataSet *dataSet = m_grid->DataSet();
        TZColumn *column = m_grid->m_columns.value(index.column());
        const TField *field = dataSet && column ? dataSet->FindField(column->FieldName()) : nullptr;
        // Decided cell by cell from the value, so a text in a column of numbers keeps the default
        // alignment.
        const int type = field ? dataSet->ValueAt(index.row(), field).typeId() : QMetaType::UnknownType;
        if (type == QMetaType::Double || type == QMetaType::Int || type == QMetaType::LongLong)
            return int(Qt::AlignRight | Qt::AlignVCenter);
    }
    return QVariant();
}

QVariant TZDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Record numbers only over a memory table, whose positions are its records.
        if (role == Qt::DisplayRole && m_grid->LineNumbers() && dynamic_cast<TZCustomMemoryTable *>(m_grid->DataSet()))
            return section + 1;
        return QVariant();
    }
    TZColumn *column = m_grid->m_columns.value(section);
    if (!column)
        return QVariant();
    if (role == Qt::DisplayRole)
        return column->TitleCaption();
    // The title's own alignment is the horizontal part; the vertical centring is added here.
    if (role == Qt::TextAlignmentRole)
        return int(column->TitleAlignment() | Qt::AlignVCenter);
    return QVariant();
}

void TZDBGridModel::reset()
{
    // A reset drops the view's current index and selection without emitting currentChanged. The
    // data set's cursor therefore stays put, and LayoutChanged has to call SyncToCursor afterwards
    // to bring the row back.
    beginResetModel();
    endResetModel();
}

// ---------------------------------------------------------------------------------
// Parts of the grid

// Selected cells in the grid's highlight colours.
class TZDBGrid::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(TZDBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    // Fills the selected cell itself, then hands the base class an option without State_Selected,
    // as the style would otherwise draw its own highlight over the fill. HighlightColor2 marks a
    // grid without focus, HighlightColor3 the marked rows beside the current one in multi-select,
    // and HighlightColor1 everything else.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        if (opt.state & QStyle::State_Selected) {
            const bool focused = m_grid->hasFocus();
            // Compared by row, not by cell, because whole rows are selected.
            const bool current = index.row() == m_grid->currentIndex().row();
            QColor background;
            QColor text = opt.palette.color(QPalette::HighlightedText);
            if (!focused)
                background = m_grid->HighlightColor2;
            else if (m_grid->MultiSelect() && !current) {
                background = m_grid->HighlightColor3;
                text = opt.palette.color(QPalette::ButtonText);
            } else
                background = m_grid->HighlightColor1;
            painter->fillRect(opt.rect, background);
            opt.state &= ~QStyle::State_Selected;
            opt.palette.setColor(QPalette::Text, text);
            opt.backgroundBrush = background;
        }
        // Comes after the selection colours, so the selected rows of a disabled grid get the
        // disabled text colour too.
        if (!m_grid->isEnabled())
            opt.palette.setColor(QPalette::Text, opt.palette.color(QPalette::Disabled, QPalette::Text));
        QStyledItemDelegate::paint(painter, opt, index);
    }

private:
    TZDBGrid *m_grid;
};

// The focus text band at the foot of the grid.
class TZDBGrid::Band : public QWidget
{
public:
    explicit Band(TZDBGrid *grid) : QWidget(grid), m_grid(grid)
    {
        // Starts hidden; updateGeometries alone places the band and shows it.
        setObjectName(QStringLiteral("FocusTextBand"));
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::HighlightedText));
        // The text is read from the grid at each paint, so a new one needs no more than an
        // update() here.
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_grid->FocusText());
    }

private:
    TZDBGrid *m_grid;
};

// ---------------------------------------------------------------------------------
// The grid

TZDBGrid::TZDBGrid(QWidget *parent)
    : QTableView(parent), HighlightColor1(palette().color(QPalette::Highlight)), HighlightColor2(Qt::gray),
      HighlightColor3(Qt::cyan), m_model(new TZDBGridModel(this)), m_link(std::make_unique<TZViewDataLink>()),
      m_band(new Band(this)), m_total(new QLabel(this))
{
    // The layout comes first, since AutoFitColumns adds up the widths and visibility that it puts
    // in place.
    m_link->OnActiveChanged = [this] {
        LayoutChanged();
        if (m_link->Active() && m_autoSize)
            AutoFitColumns();
    };
    m_link->OnChanged = [this] { LayoutChanged(); };
    m_link->OnScrolled = [this] { SyncToCursor(); };
    // Cells are read afresh at each paint, so a changed record needs a repaint but no reset, which
    // would lose the selection.
    m_link->OnRecordChanged = [this] { viewport()->update(); };
    m_total->setObjectName(QStringLiteral("IndicatorTotal"));
    m_total->setAlignment(Qt::AlignCenter);
    m_total->setAutoFillBackground(true);
    m_total->setBackgroundRole(QPalette::Button);
    setModel(m_model);
    setItemDelegate(new Delegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control instead of from cell to cell.
    setTabKeyNavigation(false);
    setWordWrap(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSortIndicatorShown(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TZDBGrid::TitleClicked);
    // Keeps m_width in step with the header for the user's drags and for the grid's own resizes
    // alike, so a width enlarged for a caption or a value becomes the stored one. Hiding a section
    // reports size 0, which is skipped so that the old width is there when the column is shown
    // again.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (TZColumn *c = m_columns.value(section); c && size > 0)
            c->m_width = size;
    });
    UpdateIndicator();
}

TZDBGrid::~TZDBGrid()
{
    DetachViewModel(this);
    // The link's callbacks capture this grid, so it is released while the grid's members still
    // exist.
    m_link->Release();
}

void TZDBGrid::SetDataSource(TDataSource *source)
{
    m_link->SetDataSource(source);
    LayoutChanged();
    if (m_link->Active() && m_autoSize)
        AutoFitColumns();
}

TDataSource *TZDBGrid::DataSource() const
{
    return m_link->DataSource();
}

// Null when there is no active data set, so callers check the result before using it.
TDataSet *TZDBGrid::DataSet() const
{
    return m_link->ActiveDataSet();
}

// The column is a child of the grid, which owns it. Callers may keep the pointer but must remove
// the column through DeleteColumn, which also takes it out of the list.
TZColumn *TZDBGrid::AddColumn()
{
    auto *column = new TZColumn(this);
    m_columns.append(column);
    ColumnsChanged();
    return column;
}

void TZDBGrid::DeleteColumn(TZColumn *column)
{
    // Only a column found in this grid's list is deleted; any other pointer is ignored. It leaves
    // the list before it is destroyed, so no layout pass can meet a dead column.
    if (m_columns.removeAll(column)) {
        delete column;
        ColumnsChanged();
    }
}

void TZDBGrid::ColumnsChanged()
{
    LayoutChanged();
}

void TZDBGrid::LayoutChanged()
{
    // Comes first, since it drops the current index; SyncToCursor, at the end, sets it again from
    // the data set.
    m_model->reset();
    for (int i = 0; i < m_columns.size(); ++i) {
        TZColumn *c = m_columns.at(i);
        horizontalHeader()->resizeSection(i, captionedWidth(horizontalHeader(), c->TitleCaption(), c->m_width,
                                                            c->m_contentWidth));
        setColumnHidden(i, !c->Visible());
    }
    // The rows' values, once they have settled, may need wider columns.
    qiro::grid::RunOnceLater(this, m_measurePending, [this] {
        // Runs after this call has returned, so it walks the list as it is by then, with columns
        // added or deleted in between. A hidden column counts as 0 and is measured again once
        // shown.
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        for (int i = 0; i < m_columns.size(); ++i) {
            TZColumn *c = m_columns.at(i);
            const int content = c->Visible() ? qiro::grid::ContentWidth(this, option, i) : 0;
            // An unchanged measurement leaves the section alone. When the content grows from 70 to
            // 95 over a stored width of 64, the section goes to 95.
            if (content == c->m_contentWidth)
                continue;
            c->m_contentWidth = content;
            if (c->Visible())
                horizontalHeader()->resizeSection(
                    i, captionedWidth(horizontalHeader(), c->TitleCaption(), c->m_width, c->m_contentWidth));
        }
    });
    UpdateIndicator();
    SyncToCursor();
}

// Called for each painted cell through the model. A failed read must not escape into Qt's event
// handling, so it shows as an empty cell, just like an unknown column or field.
QString TZDBGrid::CellText(int row, int column) const
{
    TDataSet *dataSet = DataSet();
    TZColumn *c = m_columns.value(column);
    const TField *field = dataSet && c ? dataSet->FindField(c->FieldName()) : nullptr;
    if (!field)
        return QString();
    try {
        const QVariant value = dataSet->ValueAt(row, field);
        // A column with a number format shows a whole number in it too (the server sends a
        // whole amount as an integer).
        if (!c->DisplayFormat.isEmpty() && gridIsNumber(value))
            return FormatNumberText(c->DisplayFormat, value.toDouble());
        return GridValueText(field, value);
    } catch (const std::exception &) {
        return QString();
    }
}

// Chooses by the value's type first and asks the field only for doubles and date-times, so field
// must not be null. A double of a currency field gets two decimals, other doubles the default
// number form; integers and texts take QVariant's own text.
QString GridValueText(const TField *field, const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
        return field->DataType() == ftCurrency ? qiro::AmountText(value.toDouble(), 2)
                                               : FormatNumberText(QString(), value.toDouble());
    case QMetaType::QDateTime:
        return GridDateText(value.toDateTime(), field->DataType() == ftDate);
    default:
        return value.toString();
    }
}

QString GridDateText(const QDateTime &value, bool dateOnly)
{
    // Fetched at each call, so changed settings show at the next repaint.
    const TFormatSettings settings = TFormatSettings::Current();
    if (dateOnly || value.time() == QTime(0, 0))
        return qiro::FormatDateText(value, settings.ShortDateFormat, settings);
    return qiro::FormatDateText(value, settings.ShortDateFormat + QLatin1Char(' ') + settings.LongTimeFormat,
                                settings);
}

void TZDBGrid::SetAutoSizeCoulmns(bool value)
{
    if (value == m_autoSize)
        return;
    m_autoSize = value;
    // Switching it off keeps the current widths; nothing is restored.
    if (value)
        AutoFitColumns();
}

// Moves the sort mark if the column may sort and OnSortChange agrees. Column -1 clears the mark
// without asking, and the order passed with it is not kept. An unknown or unsortable column
// changes nothing.
void TZDBGrid::ChangeSort(int column, TSortType order)
{
    if (column == m_sortColumn && order == m_sortType)
        return;
    if (column == -1) {
        m_sortColumn = -1;
    } else if (TZColumn *c = m_columns.value(column); c && c->CanSort()) {
        bool accept = true;
        if (OnSortChange)
            OnSortChange(this, column, order, accept);
        // Stored only after the handler has agreed, so during the call SortColumn() and SortType()
        // still give the old sort.
        if (accept) {
            m_sortColumn = column;
            m_sortType = order;
        }
    }
    UpdateIndicator();
}

// Tries the neighbours of start one by one, round the end and back. With several columns start
// itself is never the answer; with a single one it is, if that column is visible and sortable.
int TZDBGrid::FindSortableColumn(int start, bool forward) const
{
    const int count = int(m_columns.size());
    if (count == 0)
        return -1;
    const int step = forward ? 1 : -1;
    int i = start;
    for (int n = 0; n < count; ++n) {
        // The added count keeps the remainder from going negative: with four columns, a step back
        // from 0 gives -1, then 3. Forward from -1 begins at 0.
        i = ((i + step) % count + count) % count;
        if (i == start && start >= 0 && n > 0)
            break;
        const TZColumn *c = m_columns.at(i);
        if (c->Visible() && c->CanSort())
            return i;
    }
    return -1;
}

void TZDBGrid::SetFocusText(const QString &text)
{
    m_focusText = text;
    // An empty text takes the band away and a first one brings it up, so the geometry is settled
    // before the repaint.
    updateGeometries();
    m_band->update();
}

void TZDBGrid::SetMultiSelect(bool value)
{
    m_multiSelect = value;
    setSelectionMode(value ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

bool TZDBGrid::LineNumbers() const
{
    // The global setting is a function that may be unset; it is asked at each call, so a change
    // counts without being copied into the grid.
    return m_lineNumbers || (m_useGlobalLineNumbers && GridGlobals().lineNumbers && GridGlobals().lineNumbers());
}

void TZDBGrid::SetLineNumbers(bool value)
{
    // Drops the global setting too; otherwise SetLineNumbers(false) would have no effect while the
    // user's setting is on.
    m_useGlobalLineNumbers = false;
    m_lineNumbers = value;
    UpdateIndicator();
}

void TZDBGrid::SetUseGlobalLineNumbers(bool value)
{
    m_useGlobalLineNumbers = value;
    UpdateIndicator();
}

bool TZDBGrid::LineNumbersTotal() const
{
    return m_lineNumbersTotal ||
           (m_useGlobalLineNumbersTotal && GridGlobals().lineNumbersTotal && GridGlobals().lineNumbersTotal());
}

void TZDBGrid::SetLineNumbersTotal(bool value)
{
    // As in SetLineNumbers, an own value ends the use of the global one.
    m_useGlobalLineNumbersTotal = false;
    m_lineNumbersTotal = value;
    UpdateIndicator();
}

void TZDBGrid::SetUseGlobalLineNumbersTotal(bool value)
{
    m_useGlobalLineNumbersTotal = value;
    UpdateIndicator();
}

int TZDBGrid::IndicatorWidth() const
{
    return verticalHeader()->isHidden() ? 0 : verticalHeader()->width();
}

void TZDBGrid::UpdateIndicator()
{
    // The indicator is widened by as many "0" as the record count has digits
    // ("000" while no data set is open).
    m_numberWidth = 0;
    if (LineNumbers() || LineNumbersTotal()) {
        TDataSet *dataSet = DataSet();
        int digits = 3;
        if (dataSet) {
            const int count = dataSet->RecordCount();
            // The number 0 would count as one digit, so an empty table is handled apart. 1250
            // records reserve the width of "0000", an empty table nothing.
            digits = count == 0 ? 0 : int(QString::number(count).size());
        }
        m_numberWidth = fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0')));
    }
    // Set before updateGeometries, which takes the size and place of the record total from this
    // header's width.
    verticalHeader()->setFixedWidth(12 + m_numberWidth);
    verticalHeader()->viewport()->update();
    updateGeometries();
    horizontalHeader()->setSortIndicatorShown(m_sortColumn >= 0);
    if (m_sortColumn >= 0)
        horizontalHeader()->setSortIndicator(m_sortColumn, m_sortType == stAscendent ? Qt::AscendingOrder
                                                                                      : Qt::DescendingOrder);
    viewport()->update();
}

// Gives the visible columns equal widths, but only while together they are narrower than the
// viewport; columns that already fill it stay as they are.
void TZDBGrid::AutoFitColumns()
{
    int visible = 0;
    int sum = 0;
    for (const TZColumn *c : std::as_const(m_columns)) {
        if (c->Visible()) {
            ++visible;
            sum += c->Width();
        }
    }
    const int room = viewport()->width();
    if (visible == 0 || sum >= room)
        return;
    // Three columns in a room of 600 get 199 each, which leaves 3 pixels free. SetWidth may still
    // make one wider for its caption or values.
    const int each = room / visible - 1;
    for (TZColumn *c : std::as_const(m_columns)) {
        if (c->Visible())
            c->SetWidth(each);
    }
}

void TZDBGrid::TitleClicked(int section)
{
    TZColumn *column = m_columns.value(section);
    if (!column)
        return;
    // Ctrl with the click edits the caption where the link allows it, and then neither
    // OnTitleClick nor the sort is reached.
    if (column->Language()->CanEdit() && (QGuiApplication::keyboardModifiers() & Qt::ControlModifier)) {
        column->Language()->Edit(column);
        UpdateIndicator();
        return;
    }
    if (OnTitleClick)
        OnTitleClick(column);
    if (column->CanSort()) {
        // A click on the sort column turns the order round; a click on another column takes the
        // current order along. Ascending on 2, a click on 2 gives descending, and a click on 4
        // stays ascending.
        const TSortType other = m_sortType == stAscendent ? stDescendent : stAscendent;
        ChangeSort(section, section == m_sortColumn ? other : m_sortType);
    }
    // Qt's header moves its own sort mark on a click, so the mark is set back to m_sortColumn even
    // when the sort was refused or the column cannot sort.
    UpdateIndicator();
}

void TZDBGrid::keyboardSearch(const QString &search)
{
    // The search runs down the search column from the current row.
    if (!IncSearchField.isEmpty() && currentIndex().isValid())
        for (int c = 0; c < ColumnCount(); ++c)
            if (m_columns.value(c)->FieldName().compare(IncSearchField, Qt::CaseInsensitive) == 0) {
                // Qt searches in the column of the current index, so that is moved first, within
                // the same row.
                if (currentIndex().column() != c)
                    setCurrentIndex(model()->index(currentIndex().row(), c));
                break;
            }
    QTableView::keyboardSearch(search);
}

void TZDBGrid::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Space toggles the current row's mark and goes no further, so it does not start a keyboard
    // search.
    if (m_multiSelect && key == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        const QModelIndex current = currentIndex();
        if (current.isValid())
            selectionModel()->select(current, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
        return;
    }
    if ((key == Qt::Key_Left || key == Qt::Key_Right) && selectionBehavior() == QAbstractItemView::SelectRows) {
        const bool forward = key == Qt::Key_Right;
        const int next = FindSortableColumn(m_sortColumn, forward);
        if (next >= 0) {
            // Wrapping past either end reverses the order.
            const bool keeps = forward ? next > m_sortColumn : next < m_sortColumn;
            const TSortType order = keeps ? m_sortType : (m_sortType == stAscendent ? stDescendent : stAscendent);
            ChangeSort(next, order);
        }
        if (OnKeyDown)
            OnKeyDown(this, event);
        return;
    }
    QTableView::keyPressEvent(event);
}

void TZDBGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Passes on the row, or -1 for none, along with m_syncing, which is true while SyncToCursor is
    // making the move itself.
    m_link->FollowFocus(current.isValid() ? current.row() : -1, m_syncing);
}

void TZDBGrid::SyncToCursor()
{
    TDataSet *dataSet = DataSet();
    if (m_syncing || !dataSet || dataSet->RecNo() <= 0)
        return;
    // Record numbers start at 1 and rows at 0: record 5 is row 4. A number of 0 or less means no
    // current record and was turned away above.
    const int row = dataSet->RecNo() - 1;
    if (currentIndex().isValid() && currentIndex().row() == row)
        return;
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    // The current cell needs a shown column, so hidden ones are skipped to the right.
    while (column < m_columns.size() && isColumnHidden(column))
        ++column;
    if (column >= m_columns.size())
        return;
    // Setting the index calls currentChanged, which reaches the link and may lead back here; the
    // flag stops that second round.
    m_syncing = true;
    const QModelIndex index = m_model->index(row, column);
    // In multi-select the current row moves without touching the marked rows; otherwise the
    // selection follows it.
    selectionModel()->setCurrentIndex(index, m_multiSelect ? QItemSelectionModel::NoUpdate
                                                           : QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
    m_syncing = false;
}

void TZDBGrid::wheelEvent(QWheelEvent *event)
{
    TDataSet *dataSet = DataSet();
    if (!dataSet || event->angleDelta().y() == 0) {
        QTableView::wheelEvent(event);
        return;
    }
    // A page a notch: to the row after the last shown one, or before the first.
    const int first = rowAt(0);
    int last = rowAt(viewport()->height() - 1);
    // rowAt gives -1 below the last row when the rows do not fill the viewport, so the last record
    // stands in.
    if (last < 0)
        last = m_model->rowCount() - 1;
    const int target = event->angleDelta().y() < 0 ? last + 1 : first - 1;
    // With rows 10 to 29 shown, a notch down goes to row 30 (record 31) and a notch up to row 9
    // (record 10). The inner max keeps the upper bound from falling below 0 in an empty table, as
    // std::clamp requires.
    const int row = std::clamp(target, 0, std::max(0, m_model->rowCount() - 1));
    if (m_model->rowCount() > 0)
        dataSet->SetRecNo(row + 1);
    event->accept();
}

QRect TZDBGrid::FocusTextRect() const
{
    return m_band->isVisible() ? m_band->geometry() : QRect();
}

void TZDBGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // Depends on focus and text, which is why both focus events and SetFocusText call this method.
    const bool band = hasFocus() && !m_focusText.isEmpty();
    const int height = band ? fontMetrics().height() + 4 : 0;
    const QMargins margins = viewportMargins();
    if (margins.bottom() != height) {
        setViewportMargins(margins.left(), margins.top(), margins.right(), height);
        QTableView::updateGeometries();
    }
    const QRect vp = viewport()->geometry();
    m_band->setGeometry(0, vp.bottom() + 1, width(), height);
    m_band->setVisible(band);
    // The record total in the corner over the indicator (a memory table's only).
    TDataSet *dataSet = DataSet();
    // The cast gives null for a null data set as well, so the record count is read only when there
    // is one.
    const bool total = LineNumbersTotal() && dynamic_cast<TZCustomMemoryTable *>(dataSet);
    m_total->setText(total ? QString::number(dataSet->RecordCount()) : QString());
    m_total->setGeometry(vp.left() - verticalHeader()->width(), horizontalHeader()->y(), verticalHeader()->width(),
                         horizontalHeader()->height());
    m_total->setVisible(total);
    m_total->raise();
}

void TZDBGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // Needs the new viewport width, so it follows the base class's handling.
    if (m_autoSize)
        AutoFitColumns();
}

void TZDBGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    updateGeometries();
}

void TZDBGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    updateGeometries();
}
