/*
 * Shows each record of a data set as a card with one line per visible row. CardLines is the common
 * source: it pairs each visible row's caption with the record's formatted value, and the model,
 * the size hint and the painting all read it. Changes to rows or data end in RowsChanged, which
 * resets the model and then focuses the cursor's card again. Focus travels both ways, from
 * currentChanged to the data link and from the link to SyncToCursor, with m_syncing marking the
 * moves that came from the cursor.
 */
#include "controls/zgridcard.h"

#include <utility>

#include "base/numbertext.h"
#include "controls/zviewdatalink.h"

#include "controls/zdbgrid.h"
#include "controls/zgridstyles.h"
#include "controls/zviewteardown.h"
#include "rpc/dataset.h"

#include <QPainter>
#include <QStyledItemDelegate>

// ---------------------------------------------------------------------------------
// Rows

TZcxGridDBCardViewRow::TZcxGridDBCardViewRow(TZcxGridDBCardView *view)
    : QObject(view), m_view(view), m_language(std::make_unique<TZcxGridCardRowCaption>([this](const QString &text) { SetCaption(text); },
                                                          TZItemCaption::amFirst, TZItemCaption::erNever))
{
}

TZcxGridDBCardViewRow::~TZcxGridDBCardViewRow() = default;

// Like the caption and visibility setters, this resets the whole model, since any of them can
// change the lines of every card.
void TZcxGridDBCardViewRow::SetFieldName(const QString &name)
{
    m_fieldName = name;
    m_view->RowsChanged();
}

void TZcxGridDBCardViewRow::SetCaption(const QString &caption)
{
    m_caption = caption;
    m_view->RowsChanged();
}

void TZcxGridDBCardViewRow::SetVisible(bool value)
{
    m_visible = value;
    m_view->RowsChanged();
}

int TZcxGridDBCardViewRow::Index() const
{
    // The list holds non-const pointers, hence the cast; the row is not changed. A row that is not
    // in the list gives -1.
    return int(m_view->m_rows.indexOf(const_cast<TZcxGridDBCardViewRow *>(this)));
}

void TZcxGridDBCardViewRow::SetIndex(int index)
{
    const int from = Index();
    // A position outside the list is ignored, not clamped: with 3 rows, 0 to 2 are accepted and 3
    // does nothing.
    if (from < 0 || index < 0 || index >= m_view->RowCount() || index == from)
        return;
    m_view->m_rows.move(from, index);
    m_view->RowsChanged();
}

void TZcxGridDBCardViewRow::Assign(const TZcxGridDBCardViewRow &source)
{
    if (&source == this)
        return;
    // The link goes first, so the row's own caption, copied after it, is the one that stands. The
    // members are then written directly, for one refresh at the end in place of one per setter.
    // The row's place in its view is not copied.
    m_language->Assign(*source.m_language);
    m_fieldName = source.m_fieldName;
    m_caption = source.m_caption;
    m_visible = source.m_visible;
    m_visibleForCustomization = source.m_visibleForCustomization;
    m_captionAlignment = source.m_captionAlignment;
    PropertiesClassName = source.PropertiesClassName;
    DisplayFormat = source.DisplayFormat;
    m_view->RowsChanged();
}

// ---------------------------------------------------------------------------------
// Model: one item per record

TZcxGridCardModel::TZcxGridCardModel(TZcxGridDBCardView *view) : QAbstractListModel(view), m_view(view) {}

int TZcxGridCardModel::rowCount(const QModelIndex &parent) const
{
    TDataSet *dataSet = m_view->DataSet();
    // The list is flat, so a valid parent has no children.
    return parent.isValid() || !dataSet ? 0 : dataSet->RecordCount();
}

QVariant TZcxGridCardModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    QStringList lines;
    // The delegate paints from CardLines itself; this joined text serves other readers of the
    // display role.
    for (const auto &[caption, value] : m_view->CardLines(index.row()))
        lines << caption + QStringLiteral(": ") + value;
    return lines.join(QLatin1Char('\n'));
}

void TZcxGridCardModel::reset()
{
    beginResetModel();
    endResetModel();
}

// ---------------------------------------------------------------------------------

// Paints a card: a border, then "caption:" and the value on each line, in the card
// view's styles (content, caption row, card border, row caption, selection).
class TZcxGridDBCardView::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(TZcxGridDBCardView *view) : QStyledItemDelegate(view), m_view(view) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The height counts at least one line, so a view without visible rows still shows cards.
        // With a font 14 high, 3 lines take 3 * (14 + 2) + 8 = 56 pixels; paint uses the same line
        // height and must change together with this.
        const int lines = std::max(1, int(m_view->CardLines(index.row()).size()));
        return QSize(m_view->CardWidth, lines * (option.fontMetrics.height() + 2) + 8);
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const TZcxViewStyles *styles = m_view->Styles();
        const bool selected = option.state & QStyle::State_Selected;
        const TcxStyle *content = styles->Effective(selected ? ssSelection : ssContent);
        const TcxStyle *border = styles->Effective(ssCardBorder);
        const TcxStyle *caption = styles->Effective(ssRowCaption);
        const QRect r = option.rect.adjusted(2, 2, -2, -2);
        painter->save();
        // The palette gives the colours first and a valid style colour then replaces them, so a
        // style may set just one of the two.
        QColor background = option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
        QColor text = option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text);
        if (content && content->Color.isValid())
            background = content->Color;
        if (content && content->TextColor.isValid())
            text = content->TextColor;
        painter->fillRect(r, background);
        painter->setPen(border && border->Color.isValid() ? border->Color : option.palette.color(QPalette::Mid));
        // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so both
        // are reduced to keep it inside the filled area.
        painter->drawRect(r.adjusted(0, 0, -1, -1));
        const int lineHeight = option.fontMetrics.height() + 2;
        // Captions get two fifths of the card. In an item 240 wide, r is 236 wide, captions take
        // 94 and values start there with 138 left.
        const int captionWidth = r.width() * 2 / 5;
        int y = r.top() + 3;
        for (const auto &[title, value] : m_view->CardLines(index.row())) {
            painter->setPen(caption && caption->TextColor.isValid() ? caption->TextColor : text);
            painter->drawText(QRect(r.left() + 4, y, captionWidth - 6, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                              title + QLatin1Char(':'));
            painter->setPen(text);
            painter->drawText(QRect(r.left() + captionWidth, y, r.width() - captionWidth - 4, lineHeight),
                              Qt::AlignLeft | Qt::AlignVCenter, value);
            y += lineHeight;
        }
        painter->restore();
    }

private:
    TZcxGridDBCardView *m_view;
};

// ---------------------------------------------------------------------------------
// The view

TZcxGridDBCardView::TZcxGridDBCardView(QWidget *parent)
    : QListView(parent), m_model(new TZcxGridCardModel(this)), m_link(std::make_unique<TZViewDataLink>()),
      m_styles(new TZcxViewStyles(TZStyleKind::CardView, this))
{
    // A changed data set rebuilds the cards, a moved cursor only moves the focus, and a changed
    // record only repaints.
    m_link->OnChanged = [this] { RowsChanged(); };
    m_link->OnScrolled = [this] { SyncToCursor(); };
    m_link->OnRecordChanged = [this] { viewport()->update(); };
    setModel(m_model);
    setItemDelegate(new Delegate(this));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    // Holds because CardLines returns one entry per visible row whatever the record, so all cards
    // are equally high.
    setUniformItemSizes(true);
    setSpacing(4);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(m_styles, &TZcxViewStyles::Changed, viewport(), qOverload<>(&QWidget::update));
    SetUseGlobalStyleSheet(true);
}

TZcxGridDBCardView::~TZcxGridDBCardView()
{
    // Teardown happens here while the members still exist. The model, rows and styles are children
    // that the base destructor deletes later, after m_link itself is gone.
    DetachViewModel(this);
    SetUseGlobalStyleSheet(false);
    m_link->Release();
}

void TZcxGridDBCardView::SetDataSource(TDataSource *source)
{
    m_link->SetDataSource(source);
    RowsChanged();
}

TDataSet *TZcxGridDBCardView::DataSet() const
{
    return m_link->ActiveDataSet();
}

TZcxGridDBCardViewRow *TZcxGridDBCardView::CreateRow()
{
    auto *row = new TZcxGridDBCardViewRow(this);
    m_rows.append(row);
    RowsChanged();
    return row;
}

QList<QPair<QString, QString>> TZcxGridDBCardView::CardLines(int record) const
{
    QList<QPair<QString, QString>> lines;
    TDataSet *dataSet = DataSet();
    for (const TZcxGridDBCardViewRow *row : m_rows) {
        if (!row->Visible())
            continue;
        const TField *field = dataSet ? dataSet->FindField(row->FieldName()) : nullptr;
        QString value;
        if (field) {
            try {
                const QVariant raw = dataSet->ValueAt(record, field);
                // The row's picture applies to real numbers only. A null leaves number false, and
                // a text such as "12" converts but is ruled out by its type; both take the field's
                // own text.
                bool number = false;
                const double amount = raw.isNull() ? 0 : raw.toDouble(&number);
                value = !row->DisplayFormat.isEmpty() && number && raw.typeId() != QMetaType::QString
                            ? FormatNumberText(row->DisplayFormat, amount)
                            : GridValueText(field, raw);
            } catch (const std::exception &) {
                // A value that cannot be read becomes blank and its line stays, which keeps the
                // card's height.
                value.clear();
            }
        }
        lines.append({row->Caption(), value});
    }
    return lines;
}

void TZcxGridDBCardView::SetUseGlobalStyleSheet(bool value)
{
    ::SetUseGlobalStyleSheet(m_styles, m_useGlobalStyleSheet, value);
}

void TZcxGridDBCardView::ClearRows()
{
    // The list is emptied before the rows are deleted, so nothing that reads m_rows in the
    // meantime meets a deleted row.
    const QList<TZcxGridDBCardViewRow *> rows = std::exchange(m_rows, {});
    qDeleteAll(rows);
    RowsChanged();
}

void TZcxGridDBCardView::RowsChanged()
{
    // A model reset drops the view's current index, so the cursor's card has to be focused again
    // afterwards.
    m_model->reset();
    SyncToCursor();
}

void TZcxGridDBCardView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QListView::currentChanged(current, previous);
    // No current card is passed on as -1, and m_syncing tells the link that the move came from the
    // data set's cursor.
    m_link->FollowFocus(current.isValid() ? current.row() : -1, m_syncing);
}

void TZcxGridDBCardView::SyncToCursor()
{
    TDataSet *dataSet = DataSet();
    if (m_syncing || !dataSet || dataSet->RecNo() <= 0)
        return;
    // RecNo counts from 1 and model rows from 0: record 5 is row 4.
    const QModelIndex index = m_model->index(dataSet->RecNo() - 1);
    if (index == currentIndex())
        return;
    // setCurrentIndex calls currentChanged before it returns, so the flag has to be set around the
    // call.
    m_syncing = true;
    setCurrentIndex(index);
    m_syncing = false;
}
