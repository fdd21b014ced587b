/*
 * Groups the columns of a table view under bands and paints a row of band captions above the
 * column headers. The view holds the list of bands and the map from column to band; a change to
 * either goes through BandsChanged, which lays the view out again and repaints the band row. The
 * Header widget stores no geometry: on each paint it asks BandHeaderRect, which works a band's
 * place out from the column header's current sections. Scrolling sideways and resizing a column
 * therefore need a repaint only.
 */
#include "controls/zgridbanded.h"

#include "controls/zgridstyles.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>

// ---------------------------------------------------------------------------------
// Bands

TZcxGridBand::TZcxGridBand(TZcxGridDBBandedTableView *view)
    : QObject(view), m_view(view), m_language(std::make_unique<TZcxGridBandCaption>([this](const QString &text) { SetCaption(text); },
                                                       TZItemCaption::amFirst, TZItemCaption::erLink))
{
}

TZcxGridBand::~TZcxGridBand() = default;

void TZcxGridBand::SetCaption(const QString &caption)
{
    m_caption = caption;
    m_view->BandsChanged();
}

void TZcxGridBand::SetVisible(bool value)
{
    m_visible = value;
    m_view->BandsChanged();
}

// Looked up on each call, not stored; -1 while the band is not in the view's list, as during its
// construction in CreateBand.
int TZcxGridBand::Index() const
{
    for (int i = 0; i < m_view->BandCount(); ++i)
        if (m_view->Bands(i) == this)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------------
// The row of band headers

class TZcxGridDBBandedTableView::Header : public QWidget
{
public:
    explicit Header(TZcxGridDBBandedTableView *view) : QWidget(view), m_view(view)
    {
        setObjectName(QStringLiteral("BandHeader"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const TcxStyle *style = m_view->Styles()->Effective(ssBandHeader);
        const TcxStyle *background = m_view->Styles()->Effective(ssBandBackground);
        painter.fillRect(rect(), background && background->Color.isValid() ? background->Color
                                                                            : palette().color(QPalette::Window));
        for (int b = 0; b < m_view->BandCount(); ++b) {
            // BandHeaderRect answers in the view's coordinates and the painter works in this
            // widget's, so the widget's own position is taken off.
            const QRect r = m_view->BandHeaderRect(b).translated(-pos());
            if (r.isEmpty())
                continue;
            QStyleOptionHeader option;
            option.initFrom(this);
            option.rect = r;
            option.text = m_view->Bands(b)->Caption();
            option.textAlignment = Qt::AlignCenter;
            if (style && style->HasFont)
                painter.setFont(style->Font);
            if (style && style->Color.isValid())
                option.palette.setColor(QPalette::Button, style->Color);
            if (style && style->TextColor.isValid())
                option.palette.setColor(QPalette::ButtonText, style->TextColor);
            this->style()->drawControl(QStyle::CE_Header, &option, &painter, this);
        }
    }

private:
    TZcxGridDBBandedTableView *m_view;
};

// ---------------------------------------------------------------------------------
// The view

TZcxGridDBBandedTableView::TZcxGridDBBandedTableView(QWidget *parent)
    : TZcxGridDBTableView(TZStyleKind::BandedTableView, parent), m_bandHeader(new Header(this))
{
    m_copyFollowsOption = false;
    m_frameworkHeaderMenu = false;
    m_lineNumberPadding = 0;
    // A resized column moves band edges but not the height of the row, so a repaint is enough.
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_bandHeader, qOverload<>(&QWidget::update));
    RecalcLayout();
}

TZcxGridDBBandedTableView::~TZcxGridDBBandedTableView() = default;

QWidget *TZcxGridDBBandedTableView::BandHeader() const
{
    return m_bandHeader;
}

TZcxGridBand *TZcxGridDBBandedTableView::CreateBand()
{
    auto *band = new TZcxGridBand(this);
    // The band must be in the list before BandsChanged: the first one turns ExtraHeaderHeight from
    // 0 into a real height.
    m_bands.append(band);
    BandsChanged();
    return band;
}

void TZcxGridDBBandedTableView::SetColumnBandIndex(TZcxGridDBColumn *column, int band)
{
    // Inserting replaces an earlier entry, so a column stands under one band at most.
    m_columnBands.insert(column, band);
    BandsChanged();
}

void TZcxGridDBBandedTableView::BandsChanged()
{
    RecalcLayout();
    m_bandHeader->update();
}

QRect TZcxGridDBBandedTableView::BandHeaderRect(int band) const
{
    const TZcxGridBand *b = m_bands.value(band);
    if (!b || !b->Visible())
        return QRect();
    QHeaderView *header = horizontalHeader();
    // Starting from the two extremes leaves left greater than right when no visible column belongs
    // to the band, which is the test after the loop.
    int left = std::numeric_limits<int>::max();
    int right = std::numeric_limits<int>::min();
    for (int c = 0; c < ColumnCount(); ++c) {
        if (ColumnBandIndex(GetColumn(c)) != band || header->isSectionHidden(c))
            continue;
        const int x = header->sectionViewportPosition(c);
        // The rectangle runs from the leftmost to the rightmost column of the band: sections at 0
        // (100 wide) and 100 (60 wide) give left 0, right 160 and a width of 160.
        left = std::min(left, x);
        right = std::max(right, x + header->sectionSize(c));
    }
    if (left > right)
        return QRect();
    const QRect area = m_bandHeader->geometry();
    return QRect(area.left() + left, area.top(), right - left, area.height());
}

int TZcxGridDBBandedTableView::ExtraHeaderHeight() const
{
    return m_bands.isEmpty() ? 0 : horizontalHeader()->sizeHint().height();
}

void TZcxGridDBBandedTableView::PlaceExtraHeader(const QRect &area)
{
    m_bandHeader->setGeometry(area);
    // An empty area, as when there are no bands to make room for, hides the row.
    m_bandHeader->setVisible(!area.isEmpty());
    m_bandHeader->update();
}

void TZcxGridDBBandedTableView::scrollContentsBy(int dx, int dy)
{
    TZcxGridDBTableView::scrollContentsBy(dx, dy);
    // Vertical scrolling leaves the bands where they are.
    if (dx)
        m_bandHeader->update();
}
