/*
 * The window that edits a report: a canvas paints and drags rows of labels, a preview tab shows
 * the printed pages, and the buttons change, compute, save, print and export the report.
 * OpenReport reads the rows and labels, and build joins them with the stored layout into m_rows
 * and m_labels; a row refers to its labels by their index in m_labels. Paginate gives the rows the
 * page and y that painting, hit testing and printing read, so it must run after heights, flags or
 * order change. Row and label changes go to the server first and then into the lists, while the
 * layout itself is written by Save. Compute fetches the amounts and ExpandCycles adds temporary
 * rows for the values of a cycle, which RemoveTemporaryRows takes out again. Many commands run
 * within repEditGuarded, so that a failed one does not leave the progress window standing.
 */
#include "accounting/reports/kmrepedit.h"

#include "accounting/core/kmdimensionsql.h"

#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdialogparts.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/reports/aimimp.h"
#include "accounting/reports/bm98cimke.h"
#include "accounting/reports/bm98list.h"
#include "accounting/reports/repeditdatam.h"
#include "accounting/reports/bm98seged.h"
#include "accounting/reports/bmikonstans.h"
#include "accounting/reports/bm98_boxanalit.h"
#include "accounting/reports/bm98afej.h"
#include "accounting/reports/kmmessage.h"
#include "accounting/reports/repedit_chk.h"
#include "accounting/reports/repeditchart.h"
#include "accounting/reports/repeditstartfrm.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "office/workbookfile.h"
#include "base/datetext.h"
#include "base/exception.h"
#include "base/formatsettings.h"
#include "base/numbertext.h"
#include "documents/output/printdialog.h"
#include "documents/output/exportpanels.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "documents/report/textmeasure.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "framework/appevents.h"
#include "rpc/rpcdataset.h"
#include "shell/shareddatamod.h"
#include "shell/sharedprogress.h"

#include <QComboBox>
#include <QCloseEvent>
#include <QScopeGuard>
#include <QSet>
#include <QDesktopServices>
#include <QStandardPaths>
#include <QUrl>
#include <QFile>
#include <QFileDialog>
#include <QTextStream>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSpinBox>
#include <QScopedValueRollback>
#include <QFontDialog>
#include <QFontComboBox>
#include <QColorDialog>
#include <QTabWidget>
#include <QVBoxLayout>

#include <tuple>

#include <algorithm>

namespace {

// A4 at 96 dpi less 10 mm margins on every side.
constexpr int kPrintableShort = 718;
// The short side is 210 mm less 20 mm, and 190 / 25.4 * 96 = 718.1; the long side is 297 mm less
// 20 mm, and 277 / 25.4 * 96 = 1046.9. PrintReport sets the same 10 mm margins. If one were
// changed without the other, the canvas would count more or fewer rows on a page than the printed
// page holds.
constexpr int kPrintableLong = 1047;


// The work is done before the call returns: closeEvent reads its local "saved" right after it.
// That is why callers may capture their locals by reference. It returns nothing, so a caller that
// must know whether the work succeeded has to set a flag as the last step of the work.
template <class F> void repEditGuarded(QObject *sender, F &&work)
{
    // A failed step also takes the progress window away.
    RepGuarded(sender, [&] {
        // The error is thrown on after the progress window is closed, so RepGuarded, which got the
        // sender, still deals with it. Without the rethrow a failed command would look like a
        // finished one.
        try {
            work();
        } catch (...) {
            HomeroClose();
            throw;
        }
    });
}

// Red is in the lowest byte, then green, then blue: 0x00FF8040 gives red 0x40, green 0x80 and blue
// 0xFF. Qt's own QRgb numbers hold red and blue the other way round, so a stored colour must not
// be handed to QColor as it is.
QColor fromColorRef(quint32 c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// The inverse of fromColorRef, used by Save for the label and row colours. The alpha is not kept:
// a colour written here comes back opaque.
quint32 toColorRef(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

// Makes a query on the data module's session and fills in its parameters, but does not run it: the
// caller calls Open for a select or ExecSQL for a change. The caller owns the query, and the field
// values have to be read while it is alive. Without a data module the query is made with a null
// session.
std::unique_ptr<TZRpcClientDBQuery> repQuery(const QStringList &sql, const QList<QPair<QString, QVariant>> &binds)
{
    TKMDataModule *km = TKMDataModule::Ensure();
    auto q = KMMakeQuery(km ? km->Session() : nullptr, sql);
    for (const auto &[name, value] : binds) {
        qiro::Param *p = q->ParamByName(name);
        // Values travel as text whatever the column's type, so numbers are turned into text by the
        // caller, as cycleValues does with the dimension id.
        p->dataType = ftString;
        p->value = value;
    }
    return q;
}

// One record for each label of the report, with its results for this screen summed. The joins are
// left joins and the screen id stands in the join condition, not in the where clause: a row
// without labels still comes once, with an empty label type, and a label without results comes
// with the sum 0. OpenReport relies on the order by, since it starts a new row line whenever the
// row id changes.
const QStringList kLabelSql = {
    QStringLiteral("select c.k_bm98_cimke_id, c.box_azonosito box_azon, c.cimke_szoveg szoveg, c.box_muvelet muvelet, "
                   "c.box_konstans konstans, min(c.excel_id) excel, c.label_type label_tipus,"),
    QStringLiteral("  sum(nvl(e.eredmeny, 0)) osszeg, s.sor_szam, s.k_bm98_sor_id sor_id, c.picture_path picture"),
    QStringLiteral("from k_bm98_riport_sor s left join k_bm98_riport_cimke c on c.k_bm98_sor_id = s.k_bm98_sor_id"),
    QStringLiteral("  left join k_bm98_eredmeny_tmp e on e.k_bm98_cimke_id = c.k_bm98_cimke_id and e.screen_id = "
                   ":PSCREEN_ID"),
    QStringLiteral("where rtrim(s.k_bm98fej_id) = rtrim(:pfejid)"),
    QStringLiteral("group by s.sor_szam, s.k_bm98_sor_id, c.k_bm98_cimke_id, c.box_azonosito, c.cimke_szoveg, "
                   "c.box_muvelet, c.box_konstans, c.label_type, c.picture_path, c.sorrend"),
    QStringLiteral("order by s.sor_szam, c.sorrend, c.k_bm98_cimke_id"),
};

} // namespace

// The canvas has no rows or labels of its own. It reads and changes the editor's lists through
// m_editor, which is also its parent and so outlives it.
TRepCanvas::TRepCanvas(TkmRiportEditorForm *editor) : QWidget(editor), m_editor(editor)
{
    setObjectName(QStringLiteral("canvas"));
    // The cursor shows what a press would take hold of.
    setMouseTracking(true);
}

QSize TRepCanvas::sizeHint() const
{
    return m_editor->PageSize();
}

// Draws the rows of the current page at the y that Paginate gave them. The labels of a row are
// drawn in the order of row.labels, so where two overlap the later one lies on top. The geometry
// has a twin in PrintReport; a change to the padding or the alignment here needs the same change
// there, or the print will differ from the screen.
void TRepCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QList<TKMSorProperty> &rows = m_editor->Rows();
    const QList<TKMLabelProperty> &labels = m_editor->Labels();
    static const QColor levels[] = {Qt::yellow, QColor(128, 128, 0), Qt::red, QColor(0, 128, 128)};
    for (const TKMSorProperty &row : rows) {
        if (row.page != m_editor->CurrentPage())
            continue;
        // Edit mode colours the rows of the cycles by their level and the header rows silver.
        QColor band = row.color;
        // A selected row is cyan whatever else it is; in edit mode the cycle colour comes next and
        // the header colour last. The table has four colours for levels 1 to 4, so level 1 takes
        // levels[0], and a row at level 5 or deeper keeps its own colour.
        if (row.selected)
            band = Qt::cyan;
        else if (m_editor->EditMode() && row.cycleLevel > 0)
            band = row.cycleLevel <= 4 ? levels[row.cycleLevel - 1] : row.color;
        else if (m_editor->EditMode() && row.kind == u'H')
            band = QColor(192, 192, 192);
        p.fillRect(0, row.y, width(), row.height, band);
        for (int li : row.labels) {
            const TKMLabelProperty &l = labels.at(li);
            if (l.width <= 0)
                continue;
            const QFont font = TkmRiportEditorForm::FontOf(l.font);
            p.setFont(font);
            const QFontMetrics fm(font);
            const int h = qMax(l.height, 1);
            // A label stands on the bottom of its row. In a row at y 100 with height 40, a label
            // 30 high begins at 100 + 40 - 30 = 110.
            const int top = row.y + row.height - h;
            // The padding is at most 4 and never negative. With a font height of 16, a label 30
            // high gets min(4, 7) = 4, one 18 high gets 1, and one 10 high gets 0.
            const int pad = qMin(4, qMax(0, (h - fm.height()) / 2));
            const bool full = l.frameWord & RepFrame::FullHeight;
            QRect box(l.x, top, l.width, h);
            if (!full) {
                // Without the full height flag, background and frame cover just the text and its
                // padding. With a label 30 high, a font height of 16 and a padding of 4 the band
                // is 24 high; it begins at top for vAlign 1, at top + 3 for vAlign 5 and at top +
                // 6 for the other values.
                const int bandH = qMin(h, fm.height() + 2 * pad);
                const int by = l.vAlign == 1 ? top : l.vAlign == 5 ? top + (h - bandH) / 2 : top + h - bandH;
                box = QRect(l.x, by, l.width, bandH);
            }
            // Green for a selected label comes first. In a row that belongs to a cycle the row's
            // band shows instead of the label's own background, in edit mode and out of it.
            p.fillRect(box, l.selected ? Qt::green : row.cycleLevel > 0 ? band : l.background);
            const int frame = l.frameWord & RepFrame::WidthMask;
            if (frame > 0) {
                p.setPen(QPen(fromColorRef(l.font.color), frame));
                // A pen draws on both sides of its line, so the rectangle is drawn in by half the
                // width to keep the frame within the box. Width 2 takes 1 off each side; width 3
                // takes 1 off the left and top and 2 off the right and bottom.
                const QRect in = box.adjusted(frame / 2, frame / 2, -(frame + 1) / 2, -(frame + 1) / 2);
                if (l.frameWord & RepFrame::Top)
                    p.drawLine(in.topLeft(), in.topRight());
                if (l.frameWord & RepFrame::Bottom)
                    p.drawLine(in.bottomLeft(), in.bottomRight());
                if (l.frameWord & RepFrame::Left)
                    p.drawLine(in.topLeft(), in.bottomLeft());
                if (l.frameWord & RepFrame::Right)
                    p.drawLine(in.topRight(), in.bottomRight());
            }
            if (l.kind == u'P') {
                // A picture label shows its bitmap over the whole label instead of a text.
                if (!l.picture.isNull())
                    p.drawImage(QRect(l.x, top, l.width, h), l.picture);
                // The text of a picture label is its picture's name behind the character 3 and
                // must not be drawn, not even when the picture could not be loaded.
                continue;
            }
            p.setPen(fromColorRef(l.font.color));
            const int align = (l.hAlign == 1 ? Qt::AlignRight : l.hAlign == 2 ? Qt::AlignHCenter : Qt::AlignLeft) |
                              (l.vAlign == 1 ? Qt::AlignTop : l.vAlign == 5 ? Qt::AlignVCenter : Qt::AlignBottom);
            p.drawText(QRect(l.x + 4, top + pad, l.width - 8, h - 2 * pad), align, l.text);
        }
        // The blue line shows where the row ends and belongs to the screen only: PrintReport
        // prints the underline of a flagged row but not this line.
        p.setPen(Qt::blue);
        p.drawLine(0, row.y + row.height - 1, width(), row.y + row.height - 1);
        if (row.flags & RepRowFlag::Underline)
            p.drawLine(0, row.y + row.height - 4, width(), row.y + row.height - 4);
    }
}

// Selects what was hit and prepares a drag. Without Ctrl the old selection is dropped first; with
// Ctrl the hit row and label join it, and m_group makes the drag act on all the selected labels.
// The mouse button is not looked at, so a right press selects as well, and PopupAt then finds the
// selection up to date. A press outside the rows of the page leaves nothing selected unless Ctrl
// is held.
void TRepCanvas::mousePressEvent(QMouseEvent *event)
{
    QList<TKMSorProperty> &rows = m_editor->Rows();
    QList<TKMLabelProperty> &labels = m_editor->Labels();
    const QPoint at = event->position().toPoint();
    const bool add = event->modifiers() & Qt::ControlModifier;
    if (!add) {
        for (TKMSorProperty &r : rows)
            r.selected = false;
        for (TKMLabelProperty &l : labels)
            l.selected = false;
    }
    m_dragLabel = -1;
    m_drag = None;
    m_group = add;
    // Both stay -1 when nothing is hit. A row can be hit without a label, but never a label
    // without its row, so a selected label has its row selected too. SelectionChanged counts on
    // that when it returns early for an empty row list.
    int row = -1, label = -1;
    HitAt(at, row, label);
    QString caption;
    if (row >= 0) {
        rows[row].selected = true;
        caption = QString::number(rows.at(row).number) + GetLangText(9200309, QStringLiteral(".ik sor")) + u' ';
    }
    if (label >= 0) {
        labels[label].selected = true;
        m_dragLabel = label;
        m_drag = partAt(at);
        caption += labels.at(label).text + u' ' + GetLangText(9200310, QStringLiteral("felirat"));
    }
    if (row >= 0)
        m_editor->setWindowTitle(caption);
    // The starting point of the drag: mouseMoveEvent works with the difference from the last
    // position and moves this point along. The editor also keeps the x, as NewLabel puts its label
    // where the last click was.
    m_lastY = at.y();
    m_lastX = at.x();
    m_editor->lastClickX = at.x();
    m_editor->SelectionChanged();
    update();
}

// Gives the indices of the row and the label under a point, or -1 for what is not there. Rows of
// other pages are passed over, since their y values repeat from page to page. The bottom line is
// exclusive: a row at y 40 with height 20 takes the points 40 to 59.
void TRepCanvas::HitAt(const QPoint &at, int &row, int &label) const
{
    row = label = -1;
    const QList<TKMSorProperty> &rows = m_editor->Rows();
    const QList<TKMLabelProperty> &labels = m_editor->Labels();
    for (int r = 0; r < rows.size(); ++r) {
        const TKMSorProperty &line = rows.at(r);
        if (line.page != m_editor->CurrentPage() || at.y() < line.y || at.y() >= line.y + line.height)
            continue;
        row = r;
        for (int li : line.labels) {
            const TKMLabelProperty &l = labels.at(li);
            // A label can be caught 4 pixels outside its left and right sides, so that its edges
            // are easy to take hold of. The first match in the row's order wins, which for labels
            // sorted by x is the left one of two neighbours. A label without width is not painted
            // and cannot be hit.
            if (l.width > 0 && at.x() >= l.x - 4 && at.x() <= l.x + l.width + 4) {
                label = li;
                break;
            }
        }
        return;
    }
}

// Tells which drag a press at this point would start; the hover cursor and mousePressEvent share
// it, so that the cursor tells the truth.
TRepCanvas::Drag TRepCanvas::partAt(const QPoint &at) const
{
    int row = -1, label = -1;
    HitAt(at, row, label);
    if (label < 0)
        return None;
    const TKMLabelProperty &l = m_editor->Labels().at(label);
    const TKMSorProperty &line = m_editor->Rows().at(row);
    // The right edge is tested before the left, so a very narrow label can still be widened: with
    // x 100 and width 6 the points from 102 on count as the right edge and those before it as the
    // left. The side edges also go before the bottom edge in the corners.
    if (at.x() >= l.x + l.width - 4)
        return RightEdge;
    if (at.x() <= l.x + 4)
        return LeftEdge;
    // The bottom edge sets the row's height, in edit mode.
    if (m_editor->EditMode() && at.y() >= line.y + line.height - 4)
        return BottomEdge;
    return Move;
}

// Without the left button it only sets the cursor. With it, the label caught by the press is
// changed by the distance moved since the last event; snapping to the grid, sorting and marking
// the report as changed wait for the release. Without the edit right nothing moves, although the
// selection still works.
void TRepCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
        const Drag part = partAt(at);
        setCursor(part == RightEdge || part == LeftEdge ? Qt::SplitHCursor
                  : part == BottomEdge                  ? Qt::SplitVCursor
                  : part == Move                        ? Qt::PointingHandCursor
                                                        : Qt::ArrowCursor);
        return;
    }
    if (m_dragLabel < 0 || m_drag == None || !m_editor->EditRight())
        return;
    QList<TKMLabelProperty> &labels = m_editor->Labels();
    TKMLabelProperty &l = labels[m_dragLabel];
    // All labels of the row take the new height, so the row and its labels stay equally high and
    // each label still fills its row.
    if (m_drag == BottomEdge) {
        const int dy = at.y() - m_lastY;
        if (dy == 0)
            return;
        m_lastY = at.y();
        // The row takes the label's height, and every label of the row the row's.
        l.height = qMax(5, l.height + dy);
        TKMSorProperty &row = m_editor->Rows()[l.rowNumber];
        row.height = l.height;
        for (int li : row.labels) {
            labels[li].height = row.height;
            labels[li].y = row.y;
        }
        // A new row height moves the rows below it and may push some to another page, so the
        // places are worked out at once and not only on release.
        m_editor->Paginate();
        update();
        return;
    }
    const int dx = at.x() - m_lastX;
    if (dx == 0)
        return;
    m_lastX = at.x();
    if (m_drag == Move)
        l.x += dx;
    else if (m_drag == RightEdge)
        l.width = qMax(5, l.width + dx);
    else {
        // The left edge moves and the right edge stays: with x 100 and width 50, a move of 10 to
        // the right gives x 110 and width 40.
        l.x += dx;
        l.width = qMax(5, l.width - dx);
    }
    // With Ctrl the other selected labels move along, or take the same width (and X).
    if (m_group)
        for (int li : m_editor->SelectedLabels()) {
            if (li == m_dragLabel)
                continue;
            TKMLabelProperty &other = labels[li];
            if (m_drag == Move)
                other.x += dx;
            else if (m_drag == RightEdge)
                other.width = l.width;
            else {
                other.x = l.x;
                other.width = l.width;
            }
        }
    update();
}

// Ends a drag. A changed height is shown in the height field; a moved or resized label is snapped
// to the grid and put in its place within the row. Either way Changed makes the save button
// available, also after a plain click on a label that moved nothing.
void TRepCanvas::mouseReleaseEvent(QMouseEvent *)
{
    if (m_dragLabel >= 0 && m_drag == BottomEdge && m_editor->EditRight()) {
        const TKMLabelProperty &l = m_editor->Labels().at(m_dragLabel);
        // SetRowHeightField fills the field with its signals blocked. Set directly, the field
        // would call SetRowHeight and give this height to all the selected rows.
        m_editor->SetRowHeightField(m_editor->Rows().at(l.rowNumber).height);
        m_editor->Changed();
    } else if (m_dragLabel >= 0 && m_drag != None && m_editor->EditRight()) {
        QList<TKMLabelProperty> &labels = m_editor->Labels();
        const int grid = m_editor->GridSize();
        QList<int> moved{m_dragLabel};
        if (m_group)
            for (int li : m_editor->SelectedLabels())
                if (li != m_dragLabel)
                    moved << li;
        for (int li : std::as_const(moved)) {
            TKMLabelProperty &l = labels[li];
            // GridSize gives 1 when the grid is off, and then the labels stay where they were
            // dropped.
            if (grid > 1) {
                // Both edges are snapped and the width follows from them. The width is taken from
                // the snapped left edge before that is held at 0: edges at -20 and 60 give x 0 and
                // width 80. A label whose edges fall on the same grid line gets width 10, so it
                // does not vanish.
                const int left = RepSnap(l.x, grid);
                const int right = RepSnap(l.x + l.width, grid);
                l.x = qMax(0, left);
                l.width = right - left > 0 ? right - left : 10;
            }
        }
        // A moved label takes its place among its row's labels by X.
        for (int li : std::as_const(moved))
            m_editor->SortRowLabels(labels.at(li).rowNumber);
        m_editor->Changed();
        // The fields show the label's place as it now stands.
        m_editor->SelectionChanged();
    }
    m_dragLabel = -1;
    m_drag = None;
    update();
}

// Shows one page of the editor's band report. Like the canvas it holds no data of the report, just
// the page number, counted from 0, and the zoom.
TRepPreview::TRepPreview(TkmRiportEditorForm *editor) : QWidget(editor), m_editor(editor)
{
    setObjectName(QStringLiteral("preview"));
}

QSize TRepPreview::sizeHint() const
{
    return (m_editor->PrintReport().PageSize() * zoom).toSize();
}

// Remembers the mode, so that a later resize can apply it again, and works out the factor. For a
// page of 800 by 1100 in a view of 400 by 400 the width mode gives 0.5 and the fit mode the
// smaller of 0.5 and 0.36. An empty page size leaves zoom and size as they were, which also keeps
// the divisions below away from zero.
void TRepPreview::ApplyZoom(ZoomMode mode, const QSize &visible)
{
    zoomMode = mode;
    const QSizeF pageSize = m_editor->PrintReport().PageSize();
    if (pageSize.isEmpty())
        return;
    const double byWidth = visible.width() / pageSize.width();
    const double byHeight = visible.height() / pageSize.height();
    zoom = mode == Zoom100 ? 1.0 : mode == ZoomWidth ? byWidth : qMin(byWidth, byHeight);
    // A view that has no size yet would give the factor 0 and a preview of no size, so the page is
    // then shown at its own size.
    if (zoom <= 0)
        zoom = 1;
    resize((pageSize * zoom).toSize());
    update();
}

void TRepPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    qiro::report::TZBandReport &report = m_editor->PrintReport();
    // The pages exist only after Prepare, so it comes before PageCount and Page. A page number
    // outside the report leaves the white background.
    report.Prepare();
    p.scale(zoom, zoom);
    if (page >= 0 && page < report.PageCount())
        p.drawPicture(0, 0, report.Page(page));
}

namespace {

// A row of buttons that scrolls sideways when the window is narrower than the row, so
// that the window fits a small screen.
void addToolbar(QVBoxLayout *outer, QHBoxLayout *row)
{
    auto *holder = new QWidget;
    holder->setLayout(row);
    row->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidget(holder);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The height is taken from the finished row, so the buttons must be in it before this function
    // is called. Room for the horizontal scroll bar is kept from the start; otherwise the bar
    // would cover the buttons when it appears, as vertical scrolling is off.
    scroll->setFixedHeight(holder->sizeHint().height() + scroll->horizontalScrollBar()->sizeHint().height() + 2);
    outer->addWidget(scroll);
}

} // namespace

// Builds the window and connects it, but loads nothing: OpenReport does that. The order matters in
// places: fields get their ranges and first values before their signals are connected, so the
// setup does not run the commands behind them, and the event filters are installed after the
// preview exists.
TkmRiportEditorForm::TkmRiportEditorForm(QWidget *parent) : TZForm(parent, Qt::Window)
{
    SetName(QStringLiteral("kmRiportEditorForm"));
    // Closing the window deletes it, so a pointer to it must not be used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(1000, 700);
    TDMRepedit::Ensure();
    auto *outer = new QVBoxLayout(this);
    auto *tools = new QHBoxLayout;
    SBtnSave = KMMakeButton(this, "SBtnSave", 0, "Mentés");
    SBtnSave->setToolTip(GetLangText(9002548, QStringLiteral("Riport beállítások mentése")));
    SBtnFirstPage = KMMakeButton(this, "SBtnFirstPage", 0, "|<");
    SBtnPrevPage = KMMakeButton(this, "SBtnPrevPage", 0, "<");
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    SBtnNextPage = KMMakeButton(this, "SBtnNextPage", 0, ">");
    SBtnLastPage = KMMakeButton(this, "SBtnLastPage", 0, ">|");
    SBtnPrint = KMMakeButton(this, "SBtnPrint", 0, "Nyomtatás");
    btnBoxId = KMMakeButton(this, "btnBoxId", 0, "BOX azonosítók");
    btnBoxId->setCheckable(true);
    GridButton = KMMakeButton(this, "GridButton", 0, "20");
    GridButton->setCheckable(true);
    GridButton->setChecked(true);
    UpDownGrid = new QSpinBox(this);
    UpDownGrid->setObjectName(QStringLiteral("UpDownGrid"));
    UpDownGrid->setRange(5, 100);
    UpDownGrid->setValue(20);
    UpDownGrid->setToolTip(GetLangText(9002596, QStringLiteral("Grid méret változtatása")));
    for (const auto &[button, id, hint] :
         {std::tuple{SBtnFirstPage, 9002553, "Első oldal"}, std::tuple{SBtnPrevPage, 9002554, "Előző oldal"},
          std::tuple{SBtnNextPage, 9002555, "Következő oldal"},
          std::tuple{SBtnLastPage, 9002556, "Utolsó oldal"},
          std::tuple{btnBoxId, 9002549, "BOX adatok azonosítóval jelennek meg"},
          std::tuple{GridButton, 9002595, "Grid méret"}})
        button->setToolTip(GetLangText(id, QString::fromUtf8(hint)));
    // The grid button's hint tells what pressing it does next.
    connect(GridButton, &QAbstractButton::toggled, this, [this](bool down) {
        GridButton->setToolTip(down ? GetLangText(9002600, QStringLiteral("Grid bekapcsolása"))
                                    : GetLangText(9002599, QStringLiteral("Grid kikapcsolása")));
    });
    for (QWidget *w : std::initializer_list<QWidget *>{SBtnSave, SBtnPrint, SBtnFirstPage, SBtnPrevPage, lblPage, SBtnNextPage,
                                                        SBtnLastPage, btnBoxId, GridButton, UpDownGrid})
        tools->addWidget(w);
    tools->addStretch(1);
    addToolbar(outer, tools);
    auto *edits = new QHBoxLayout;
    // Makes a button, stores it in the given member, sets its name, hint and whether it stays
    // down, and adds it to the edit bar. The buttons stand in the bar in the order of these calls.
    auto tool = [&](TZButton *&b, const char *name, const char *text, int hint, const char *hintText,
                    bool checkable = false) {
        b = KMMakeButton(this, name, 0, text);
        b->setToolTip(GetLangText(hint, QString::fromUtf8(hintText)));
        b->setCheckable(checkable);
        edits->addWidget(b);
    };
    tool(SBtnNewLineAbove, "SBtnNewLineAbove", "Sor fölé", 9200317, "Sor beszúrás a kivalasztott sor fölé");
    tool(SBtnNewLineBelow, "SBtnNewLineBelow", "Sor alá", 9200316, "Sor beszúrás a kivalasztott sor alá");
    tool(SBtnLineDel, "SBtnLineDel", "Sor törlés", 9002558, "Kijelölt sor, sorok törlése");
    tool(SBtnLineUp, "SBtnLineUp", "Sor fel", 9002559, "Kijelölt sor mozgatása");
    tool(SBtnLineDown, "SBtnLineDown", "Sor le", 9002559, "Kijelölt sor mozgatása");
    tool(SBtn_headerline, "SBtn_headerline", "Fejléc", 9002560, "Fejléc típusú sor", true);
    tool(SBtn_lined_line, "SBtn_lined_line", "Aláhúzás", 9002561, "Aláhúzott sor", true);
    tool(SBtnLapdobas, "SBtnLapdobas", "Lapdobás", 9002562, "Lapdobás a sorvégén", true);
    UpDownLineHeight = new QSpinBox(this);
    UpDownLineHeight->setObjectName(QStringLiteral("UpDownLineHeight"));
    UpDownLineHeight->setRange(0, 1000);
    UpDownLineHeight->setToolTip(GetLangText(9002565, QStringLiteral("Sor magasság állítása")));
    edits->addWidget(UpDownLineHeight);
    tool(SBtnNewCimke, "SBtnNewCimke", "Új cimke", 9002566, "Új cimke");
    tool(SBtnCimkeMod, "SBtnCimkeMod", "Cimke módosítása", 0, "Cimke módosítása");
    tool(SBtnCimkeDel, "SBtnCimkeDel", "Cimke törlés", 9002567, "Cimke törlése");
    tool(BoldButton, "BoldButton", "F", 9002575, "Vastag betük", true);
    tool(ItalicButton, "ItalicButton", "D", 9002576, "Dőlt betük", true);
    tool(UnderlineButton, "UnderlineButton", "A", 9002577, "Aláhúzott betük", true);
    tool(StrikeoutButton, "StrikeoutButton", "Á", 9002578, "Áthúzott betük", true);
    tool(SBtnFontType, "SBtnFontType", "Betű...", 9002571, "Betükészlet választás");
    FontName = new QFontComboBox(this);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setToolTip(GetLangText(9002572, QStringLiteral("Betükészlet neve")));
    FontName->setMaximumWidth(150);
    edits->addWidget(FontName);
    UpDownFontHeight = new QSpinBox(this);
    UpDownFontHeight->setObjectName(QStringLiteral("UpDownFontHeight"));
    // The range raises the field's value to 5, which is a change of value. The field is connected
    // further down, so this does not reach SetFontSize.
    UpDownFontHeight->setRange(5, 100);
    UpDownFontHeight->setToolTip(GetLangText(9002574, QStringLiteral("Betü méret változtatás")));
    edits->addWidget(UpDownFontHeight);
    // The table holds the addresses of the two members, so that the loop can store the new fields
    // in them. They only show the first selected label's x and width, which are changed by
    // dragging.
    for (auto [edit, name, text, hint] :
         {std::tuple{&EditCimkeX, "EditCimkeX", 9002597, "Cimke távolsága a bal margótól"},
          std::tuple{&EditCimkeW, "EditCimkeW", 9002598, "Cimke szélessége"}}) {
        *edit = new QLineEdit(this);
        (*edit)->setObjectName(QString::fromLatin1(name));
        (*edit)->setReadOnly(true);
        (*edit)->setMaximumWidth(48);
        (*edit)->setToolTip(GetLangText(text, QString::fromUtf8(hint)));
        edits->addWidget(*edit);
    }
    tool(Balraigazit, "Balraigazit", "|<-", 9002579, "Cimkén belül balra igazítás");
    tool(Kozepreigazit, "Kozepreigazit", "-|-", 9002580, "Cimkén belül középre igazítás");
    tool(Jobbraigazit, "Jobbraigazit", "->|", 9002581, "Cimkén belül jobbra igazitás");
    tool(Feligazit, "Feligazit", "^", 9002582, "Cimkén belül felfelé igazítás");
    tool(Fkozepreigazit, "Fkozepreigazit", "-", 9002583, "Cimkén belül középre igazítás");
    tool(Leigazit, "Leigazit", "v", 9002584, "Cimkén belül alulra igazítás");
    tool(Framew0, "Framew0", "0", 9002585, "Nincs keret");
    tool(Framew1, "Framew1", "1", 9002586, "1-es keret vastagság");
    tool(Framew2, "Framew2", "2", 9002587, "2-es keret vastagság");
    tool(Framew3, "Framew3", "3", 9002588, "3-as keret vastagság");
    tool(SbtnFullframe, "SbtnFullframe", "[ ]", 9002589, "Teljes cimke keretezése", true);
    tool(SBtn_frame_top, "SBtn_frame_top", "T", 9002590, "Cimke keret felső része", true);
    tool(SBtn_frame_right, "SBtn_frame_right", "J", 9002591, "Cimke keret jobb oldalsó része", true);
    tool(SBtn_frame_bottom, "SBtn_frame_bottom", "A", 9002592, "Cimke keret alsó része", true);
    tool(SBtn_frame_left, "SBtn_frame_left", "B", 9002593, "Cimke keret bal oldalsó része", true);
    tool(SBtnCimkeColor, "SBtnCimkeColor", "Cimke szín", 9002594, "Cimke színének beállítása");
    tool(SBtnLineColor, "SBtnLineColor", "Sor szín", 9002563, "Sor szín beállítás");
    edits->addStretch(1);
    addToolbar(outer, edits);
    auto *outputs = new QHBoxLayout;
    // The same as the helper above, for the output bar.
    auto out = [&](TZButton *&b, const char *name, const char *text, int hint, const char *hintText,
                   bool checkable = false) {
        b = KMMakeButton(this, name, 0, text);
        b->setToolTip(GetLangText(hint, QString::fromUtf8(hintText)));
        b->setCheckable(checkable);
        outputs->addWidget(b);
    };
    out(SBtn_editor, "SBtn_editor", "Lista szerkesztése", 9002551, "Riport formátum szerkesztése", true);
    out(SBtn_szamitas, "SBtn_szamitas", "Lista adatok számítása", 9002550, "Adatok számítása");
    out(SBtndatum, "SBtndatum", "Paraméterek", 9002568, "Lista készítés paraméter megadás után");
    out(aimnev, "aimnev", "AIM nevek", 9002569, "Feltétel beállítás");
    out(aimert, "aimert", "AIM értékek", 9002570, "Feltétel beállítás");
    out(ZSpeedButton2, "ZSpeedButton2", "Text file", 0, "Text file-ba konvertálás");
    out(btn_xml_export, "btn_xml_export", "XML sablon", 0, "XML sablon kitöltése");
    out(sbtn_make_chart, "sbtn_make_chart", "Diagramm", 0, "Diagramm");
    out(ZSpeedButton1, "ZSpeedButton1", "Excel táblázat", 0, "Excel táblázat");
    out(SBtnBoxKeplet, "SBtnBoxKeplet", "BOX képlete", 0, "BOX képlet megjelenítése");
    out(SBtnSegedCimkek, "SBtnSegedCimkek", "Segéd BOX-ok", 0, "Technikai, segéd számító BOX-ok");
    out(SBtnKonstansok, "SBtnKonstansok", "Konstansok", 0, "Konstans adatok szerkesztése");
    out(sbtn_orientation, "sbtn_orientation", "Fekvő", 9002552, "Fekvő nyomtatási lapformátum", true);
    outputs->addStretch(1);
    addToolbar(outer, outputs);
    SBtn_editor->setChecked(true);
    // Connected to clicked and not to toggled: SetEditMode itself calls setChecked on this button,
    // which sends toggled but not clicked, so it does not call itself again.
    connect(SBtn_editor, &QAbstractButton::clicked, this, [this](bool on) { SetEditMode(on); });
    connect(ZSpeedButton1, &QAbstractButton::clicked, this, [this] {
        // The file name carries the time to the second, so a new export does not collide with the
        // last one while that is still open in the spreadsheet program.
        repEditGuarded(this, [this] {
            // A workbook of its own, opened by the desktop's spreadsheet program.
            const QString path = QStandardPaths::writableLocation(QStandardPaths::TempLocation) +
                                 QStringLiteral("/riport_%1_%2.xlsx")
                                     .arg(RepReportKey(m_id), qiro::ClockNow().toString(QStringLiteral("yyyyMMddhhmmss")));
            ExportSpreadsheet(path);
            QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        });
    });
    connect(SBtnBoxKeplet, &QAbstractButton::clicked, this, [this] { repEditGuarded(this, [this] { ShowBoxFormula(); }); });
    popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("popup"));
    actBoxKepletSzerk = popup->addAction(QStringLiteral("BOX képlet szerkesztés"));
    actBoxKepletMutat = popup->addAction(QStringLiteral("BOX képlet megjelenítése"));
    connect(actBoxKepletSzerk, &QAction::triggered, this, [this] { repEditGuarded(this, [this] { EditBoxComposition(); }); });
    actBoxAnalitika = popup->addAction(QStringLiteral("BOX analitika"));
    // The label and row commands, as their buttons do them.
    popupFrame = new QMenu(QStringLiteral("Keret vastagság"), popup);
    actKeretVastagsag = popup->addMenu(popupFrame);
    actKeret1 = popupFrame->addAction(QStringLiteral("1"));
    connect(actKeret1, &QAction::triggered, this, [this] {
        Framew1->setChecked(true);
        SetFrameWidth(1);
    });
    actCimkeTorles = popup->addAction(QStringLiteral("Cimke törlés"));
    connect(actCimkeTorles, &QAction::triggered, this, [this] { repEditGuarded(this, [this] { DeleteLabel(); }); });
    actCimkeModositasa = popup->addAction(QStringLiteral("Cimke módosítása"));
    connect(actCimkeModositasa, &QAction::triggered, this, [this] { repEditGuarded(this, [this] { ChangeLabel(); }); });
    actSorTorlese = popup->addAction(QStringLiteral("Sor törlése"));
    connect(actSorTorlese, &QAction::triggered, this, [this] { repEditGuarded(this, [this] { DeleteRow(); }); });
    actUjSorElott = popup->addAction(QStringLiteral("Uj sor, sor elé"));
    connect(actUjSorElott, &QAction::triggered, this, [this] { repEditGuarded(this, [this] { NewRow(false); }); });
    actUjSorUtan = popup->addAction(QStringLiteral("Uj sor, sor után"));
    connect(actUjSorUtan, &QAction::triggered, this, [this] { repEditGuarded(this, [this] { NewRow(true); }); });
    actUjCimke = popup->addAction(QStringLiteral("Uj cimke"));
    connect(actUjCimke, &QAction::triggered, this, [this] { repEditGuarded(this, [this] { NewLabel(); }); });
    connect(actBoxAnalitika, &QAction::triggered, this, [this] { repEditGuarded(this, [this] { ShowSelectedBoxAnalytics(); }); });
    actMindenAnalitika = popup->addAction(QStringLiteral("Minden box analitikája"));
    connect(actMindenAnalitika, &QAction::triggered, this, [this] {
        repEditGuarded(this, [this] {
            // Every BOX of the report: the label selection is given up.
            for (TKMLabelProperty &l : m_labels)
                l.selected = false;
            SelectionChanged();
            canvas->update();
            ShowReportBoxAnalytics(m_id);
        });
    });
    actBoxKepletLista = popup->addAction(QStringLiteral("BOX képletek listája"));
    connect(actBoxKepletLista, &QAction::triggered, this,
            [this] { repEditGuarded(this, [this] { PrintBoxFormulaList(this, m_id); }); });
    popup->addSeparator();
    actChkSum = popup->addAction(QStringLiteral("Riport-főkönyv összegszerinti ellenőrzése"));
    actFkvLista = popup->addAction(QStringLiteral("Riportban szereplő főkönyvi számok listája"));
    connect(actChkSum, &QAction::triggered, this, [this] {
        repEditGuarded(this, [this] {
            TDMRepedit *m = TDMRepedit::Ensure();
            ShowReportLedgerSumCheck(this, m_id, m_title, m->periodTo, m->periodFrom);
        });
    });
    connect(actFkvLista, &QAction::triggered, this, [this] {
        repEditGuarded(this, [this] {
            TDMRepedit *m = TDMRepedit::Ensure();
            ShowReportLedgerAccounts(this, m_id, m_title, m->periodTo, m->periodFrom);
        });
    });
    // The auxiliary labels and the report's constants, as their buttons open them.
    popup->addSeparator();
    actSegedCimkek = popup->addAction(QStringLiteral("Technikai, segéd számító BOX-ok"));
    actKonstansok = popup->addAction(QStringLiteral("Konstans adatok szerkesztése"));
    // The action presses the button, so button and menu share one handler, and a disabled button
    // makes the action do nothing.
    connect(actSegedCimkek, &QAction::triggered, SBtnSegedCimkek, &QAbstractButton::click);
    connect(actKonstansok, &QAction::triggered, SBtnKonstansok, &QAbstractButton::click);
    connect(actBoxKepletMutat, &QAction::triggered, this, [this] { repEditGuarded(this, [this] { ShowBoxFormula(); }); });
    connect(SBtnSegedCimkek, &QAbstractButton::clicked, this,
            [this] { repEditGuarded(this, [this] { ShowAuxiliaryLabels(m_id, m_key); }); });
    connect(SBtnKonstansok, &QAbstractButton::clicked, this,
            [this] { repEditGuarded(this, [this] { ShowReportConstants(m_key); }); });
    connect(sbtn_orientation, &QAbstractButton::clicked, this,
            [this](bool on) { repEditGuarded(this, [&] { SetOrientation(on); }); });
    connect(sbtn_make_chart, &QAbstractButton::clicked, this, [this] { repEditGuarded(this, [this] { MakeChart(); }); });
    connect(SBtn_szamitas, &QAbstractButton::clicked, this, [this] { repEditGuarded(this, [this] { Compute(); }); });
    connect(SBtndatum, &QAbstractButton::clicked, this, [this] { repEditGuarded(this, [this] { RunParameters(); }); });
    connect(aimnev, &QAbstractButton::clicked, this, [this] { repEditGuarded(this, [this] { WriteAimNamesFile(m_id); }); });
    connect(aimert, &QAbstractButton::clicked, this, [this] { repEditGuarded(this, [this] { AimValues(); }); });
    connect(ZSpeedButton2, &QAbstractButton::clicked, this, [this] {
        // The name starts empty; one typed without extension gets ".err".
        QFileDialog dialog(this);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(QStringLiteral("*.err"));
        dialog.setDefaultSuffix(QStringLiteral("err"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        const QString path = dialog.selectedFiles().first();
        repEditGuarded(this, [&] { WriteBoxValuesFile(path); });
    });
    connect(btn_xml_export, &QAbstractButton::clicked, this, [this] {
        const QString in = QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("*.xml"));
        if (in.isEmpty())
            return;
        // The output name is proposed from the template's name, the end of the period and the
        // present time. No file is written until both names are chosen; giving up the second one
        // is answered with a message, giving up the first silently.
        const QString proposed =
            RepFilledTemplateName(in, TDMRepedit::Ensure()->periodTo, qiro::ClockNow());
        const QString outPath = QFileDialog::getSaveFileName(this, QString(), proposed, QStringLiteral("*.xml"));
        if (outPath.isEmpty()) {
            AppMessageDlgByID(2102226, mtInformation, mbOK, QStringLiteral("A mentés megszakítva."));
            return;
        }
        repEditGuarded(this, [&] {
            FillXmlTemplate(in, outPath);
            AppMessageDlgByID(1010653, mtInformation, mbOK, QStringLiteral("A mentés sikeres."));
        });
    });
    // Wraps a command so that it can be connected directly. The returned function holds its own
    // copies of the work and of this, so it stays valid after the constructor has ended.
    auto guard = [this](auto work) { return [this, work] { repEditGuarded(this, work); }; };
    connect(SBtnNewLineAbove, &QAbstractButton::clicked, this, guard([this] { NewRow(false); }));
    connect(SBtnNewLineBelow, &QAbstractButton::clicked, this, guard([this] { NewRow(true); }));
    connect(SBtnLineDel, &QAbstractButton::clicked, this, guard([this] { DeleteRow(); }));
    connect(SBtnLineUp, &QAbstractButton::clicked, this, guard([this] { MoveRow(true); }));
    connect(SBtnLineDown, &QAbstractButton::clicked, this, guard([this] { MoveRow(false); }));
    connect(SBtn_headerline, &QAbstractButton::clicked, this,
            [this](bool on) { SetRowFlag(RepRowFlag::Header, on); });
    connect(SBtn_lined_line, &QAbstractButton::clicked, this,
            [this](bool on) { SetRowFlag(RepRowFlag::Underline, on); });
    connect(SBtnLapdobas, &QAbstractButton::clicked, this, [this](bool on) { SetRowFlag(RepRowFlag::PageBreak, on); });
    connect(UpDownLineHeight, &QSpinBox::valueChanged, this, [this](int v) { SetRowHeight(v); });
    connect(SBtnNewCimke, &QAbstractButton::clicked, this, guard([this] { NewLabel(); }));
    connect(SBtnCimkeMod, &QAbstractButton::clicked, this, guard([this] { ChangeLabel(); }));
    connect(SBtnCimkeDel, &QAbstractButton::clicked, this, guard([this] { DeleteLabel(); }));
    connect(BoldButton, &QAbstractButton::clicked, this, [this](bool on) { SetFontStyle(0, on); });
    connect(ItalicButton, &QAbstractButton::clicked, this, [this](bool on) { SetFontStyle(1, on); });
    connect(UnderlineButton, &QAbstractButton::clicked, this, [this](bool on) { SetFontStyle(2, on); });
    connect(StrikeoutButton, &QAbstractButton::clicked, this, [this](bool on) { SetFontStyle(3, on); });
    connect(SBtnFontType, &QAbstractButton::clicked, this, [this] { SBtnFontTypeClick(); });
    // The flag is up while SelectionChanged fills the fields from the selected label. Without the
    // test, just clicking a label would write its font to all the selected labels and mark the
    // report as changed.
    connect(FontName, &QFontComboBox::currentFontChanged, this, [this](const QFont &f) {
        if (!m_showingSelection)
            SetFontName(f.family());
    });
    connect(UpDownFontHeight, &QSpinBox::valueChanged, this, [this](int points) {
        if (!m_showingSelection)
            SetFontSize(points);
    });
    connect(SBtnCimkeColor, &QAbstractButton::clicked, this, [this] { SBtnCimkeColorClick(); });
    connect(SBtnLineColor, &QAbstractButton::clicked, this, [this] { SBtnLineColorClick(); });
    connect(Balraigazit, &QAbstractButton::clicked, this, [this] { SetAlignment(0); });
    connect(Kozepreigazit, &QAbstractButton::clicked, this, [this] { SetAlignment(2); });
    connect(Jobbraigazit, &QAbstractButton::clicked, this, [this] { SetAlignment(1); });
    connect(Framew0, &QAbstractButton::clicked, this, [this] { SetFrameWidth(0); });
    connect(Framew1, &QAbstractButton::clicked, this, [this] { SetFrameWidth(1); });
    connect(Framew2, &QAbstractButton::clicked, this, [this] { SetFrameWidth(2); });
    connect(Framew3, &QAbstractButton::clicked, this, [this] { SetFrameWidth(3); });
    connect(Feligazit, &QAbstractButton::clicked, this, [this] { SetVerticalAlignment(1); });
    connect(Fkozepreigazit, &QAbstractButton::clicked, this, [this] { SetVerticalAlignment(5); });
    connect(Leigazit, &QAbstractButton::clicked, this, [this] { SetVerticalAlignment(2); });
    for (TZButton *side : {SBtn_frame_top, SBtn_frame_right, SBtn_frame_bottom, SBtn_frame_left})
        connect(side, &QAbstractButton::clicked, this, [this] { SetFrameSides(); });
    connect(SbtnFullframe, &QAbstractButton::clicked, this, [this](bool on) { SetFullHeight(on); });
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    auto *scroll = canvasScroll = new QScrollArea(pages);
    // The scroll area takes the canvas as its child when it is set as its widget. The canvas keeps
    // working with this window through the pointer it was made with, not through its parent.
    canvas = new TRepCanvas(this);
    canvas->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(canvas, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) { PopupAt(at); });
    scroll->setWidget(canvas);
    pages->addTab(scroll, GetLangText(9000772, QStringLiteral("Soreditor")));
    auto *previewPage = new QWidget(pages);
    auto *previewLayout = new QVBoxLayout(previewPage);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    auto *zooms = new QHBoxLayout;
    auto zoomButton = [&](TZButton *&b, const char *name, int textId, const char *text) {
        b = KMMakeButton(previewPage, name, textId, text);
        b->setCheckable(true);
        // Exclusive among the checkable buttons with the same parent, so one zoom button is down
        // at a time. They all have to be made with previewPage as their parent for that.
        b->setAutoExclusive(true);
        zooms->addWidget(b);
    };
    zoomButton(ZoomToFitBtn, "ZoomToFitBtn", 9633013, "Teljes oldal");
    zoomButton(ZoomToWidthBtn, "ZoomToWidthBtn", 9633014, "Oldalszélesség");
    zoomButton(ZoomTo100Btn, "ZoomTo100Btn", 9633015, "100 %");
    ZoomTo100Btn->setChecked(true);
    zooms->addSpacing(20);
    SpeedButton14 = KMMakeButton(previewPage, "SpeedButton14", 1011039, "Nyomtatás");
    SpeedButton13 = KMMakeButton(previewPage, "SpeedButton13", 9642001, "Nyomtató beállítás");
    zooms->addWidget(SpeedButton14);
    zooms->addWidget(SpeedButton13);
    connect(SpeedButton14, &QAbstractButton::clicked, this, [this] { repEditGuarded(this, [this] { PrintDirect(); }); });
    connect(SpeedButton13, &QAbstractButton::clicked, this, [this] { EditPrintSettings(); });
    zooms->addStretch(1);
    previewLayout->addLayout(zooms);
    previewScroll = new QScrollArea(previewPage);
    preview = new TRepPreview(this);
    previewScroll->setWidget(preview);
    previewLayout->addWidget(previewScroll, 1);
    pages->addTab(previewPage, QStringLiteral("Preview"));
    // A resized preview takes the zoom of the button that is down again.
    previewScroll->viewport()->installEventFilter(this);
    // Two filters for two purposes: the viewport is watched for its resizes and the scroll area
    // for its keys. See eventFilter.
    previewScroll->installEventFilter(this);
    const std::pair<TZButton *, TRepPreview::ZoomMode> zoomModes[] = {{ZoomToFitBtn, TRepPreview::ZoomFit},
                                                                      {ZoomToWidthBtn, TRepPreview::ZoomWidth},
                                                                      {ZoomTo100Btn, TRepPreview::Zoom100}};
    for (const auto &[button, mode] : zoomModes) {
        // The mode is captured by an initialiser, since a name from a structured binding cannot be
        // captured as it is in C++17.
        connect(button, &QAbstractButton::clicked, this, [this, mode = mode] {
            preview->ApplyZoom(mode, previewScroll->viewport()->size());
        });
    }
    // Index 1 is the preview because it was added second; keyPressEvent likewise takes 0 for the
    // row editor. Adding a tab before them would break both.
    connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index != 1)
            return;
        // The preview shows the report as listed.
        if (m_editMode)
            SetEditMode(false);
        // The report keeps its prepared pages, so they have to be dropped here for the preview to
        // show the changes made on the canvas. The editor counts pages from 1 and the preview from
        // 0.
        PrintReport().Invalidate();
        preview->page = m_page - 1;
        preview->ApplyZoom(preview->zoomMode, previewScroll->viewport()->size());
    });
    outer->addWidget(pages, 1);
    SBtnSave->setEnabled(false);
    connect(SBtnSave, &QAbstractButton::clicked, this, [this] { repEditGuarded(this, [this] { Save(); }); });
    connect(SBtnPrint, &QAbstractButton::clicked, this, [this] { repEditGuarded(this, [this] { Print(); }); });
    connect(SBtnFirstPage, &QAbstractButton::clicked, this, [this] { SetPage(1); });
    connect(SBtnPrevPage, &QAbstractButton::clicked, this, [this] { SetPage(m_page - 1); });
    connect(SBtnNextPage, &QAbstractButton::clicked, this, [this] { SetPage(m_page + 1); });
    connect(SBtnLastPage, &QAbstractButton::clicked, this, [this] { SetPage(m_pageCount); });
    connect(btnBoxId, &QAbstractButton::toggled, this, [this](bool on) { ShowLabels(on); });
    connect(UpDownGrid, &QSpinBox::valueChanged, this, [this](int v) { GridButton->setText(QString::number(v)); });
}

TkmRiportEditorForm::~TkmRiportEditorForm() = default;

// The font for screen and print. Arial is drawn with Liberation Sans, which has the same character
// widths, so layouts made in Arial keep their measure where Arial is not installed. The setters
// put the name Arial back before it is stored.
QFont TkmRiportEditorForm::FontOf(const TRepLabelFont &f)
{
    QFont font(f.name == u"Arial" ? QStringLiteral("Liberation Sans") : f.name);
    // A negative height is the usual way to give the character height in pixels, so -13 becomes 13
    // pixels. The height 0 becomes 1, because QFont does not accept a pixel size of 0.
    font.setPixelSize(f.height < 0 ? -f.height : qMax(1, f.height));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStrikeOut(f.strikeout);
    return font;
}

int TkmRiportEditorForm::TextWidth(const TKMLabelProperty &l, const QString &text) const
{
    return QFontMetrics(FontOf(l.font)).horizontalAdvance(text);
}

// The printable area in pixels and not the whole sheet. Paginate fills pages up to this height,
// and the canvas has exactly this size.
QSize TkmRiportEditorForm::PageSize() const
{
    return m_orientation == u'L' ? QSize(kPrintableLong, kPrintableShort) : QSize(kPrintableShort, kPrintableLong);
}

// 1 means no grid: mouseReleaseEvent snaps only for values above 1.
int TkmRiportEditorForm::GridSize() const
{
    return GridButton->isChecked() ? UpDownGrid->value() : 1;
}

// Either the right for all reports or the one for this report is enough. The second name is built
// from m_id, so OpenReport has to set the id before it calls this.
void TkmRiportEditorForm::ApplyRights()
{
    m_editRight = HasRight(QStringLiteral("konyvfunc_all_rip_edit"), false) ||
                  HasRight(QStringLiteral("W-RIP-") + m_id, false);
    m_runRight =
        HasRight(QStringLiteral("konyvfunc_all_rip_fut"), false) || HasRight(QStringLiteral("R-RIP-") + m_id, false);
    enableEditing();
    if (!m_editRight)
        SBtnSave->setEnabled(false);
}

// Sets these controls by the edit right alone. SetEditMode later sets some of them again by the
// right and the edit mode together, so the call made last decides.
void TkmRiportEditorForm::enableEditing()
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             GridButton, UpDownGrid, SBtnNewLineAbove, SBtnNewLineBelow, SBtnLineDel, SBtnLineUp, SBtnLineDown,
             SBtn_headerline, SBtn_lined_line, SBtnLapdobas, UpDownLineHeight, SBtnNewCimke, SBtnCimkeMod,
             SBtnCimkeDel, BoldButton, ItalicButton, UnderlineButton, StrikeoutButton, SBtnFontType, FontName,
             UpDownFontHeight, SBtnCimkeColor, SBtnLineColor, Balraigazit, Kozepreigazit, Jobbraigazit, Framew0,
             Framew1, Framew2, Framew3, SBtn_editor, aimnev, aimert, ZSpeedButton2, SBtnSegedCimkek, SBtnKonstansok,
             sbtn_orientation})
        w->setEnabled(m_editRight);
}

// The enabled save button is the only mark of unsaved changes: closeEvent asks about saving when
// it is enabled. A command that alters the layout without calling this would let the window close
// without the question.
void TkmRiportEditorForm::Changed()
{
    SBtnSave->setEnabled(m_editRight);
}

// Loads a report into the window. It clears or computes the results first, then reads rows and
// labels into text lines, joins them with the stored layout in build, and saves at once if the
// report is a copy. With parameters to be used, the computing comes last, when the window is
// already filled. A failure anywhere ends the loading and closes the progress window.
void TkmRiportEditorForm::OpenReport(const QString &id, const QString &title, int roundType, QChar orientation,
                                     bool compute, bool withParams, bool copy, const QList<masol_rec> &copySources)
{
    m_id = id.trimmed().left(41);
    m_title = title.left(80);
    m_orientation = orientation == u'L' ? QChar(u'L') : QChar(u'P');
    // The layout of a copied report is kept under its own key, never under its source's.
    m_key = RepReportKey(m_id);
    setWindowTitle(m_title);
    TDMRepedit *m = TDMRepedit::Ensure();
    if (!m)
        return;
    const QString screen = TDMRepedit::ScreenId();
    repEditGuarded(this, [&] {
        HomeroShow(4, 10, 1, 1, GetLangText(9200302, QStringLiteral("Lista betöltés")),
                   GetLangText(9200303, QStringLiteral("Ideiglenes adatok törlése:")), QString());
        // Results are kept by report and screen id. When nothing is to be computed, those left by
        // an earlier run must go, or the label query below would sum them up as present values.
        if (!compute) {
            HomeroSetSecondText(GetLangText(9200304, QStringLiteral("Kis türelmet!")));
            m->Proc(QStringLiteral("EREDMENY_TMP_CLEAR"),
                    {{QStringLiteral("pfej_id"), m_id}, {QStringLiteral("pscreen"), screen}});
        }
        ApplyRights();
        // Set before the labels are read, because FormatByRoundType below writes the amounts by
        // it.
        m->roundType = roundType;
        {
            auto dims = repQuery({QStringLiteral("select count(*) n from k_bm98_fej_ciklus where rtrim(head_id) = "
                                                 "rtrim(:phead)")},
                                 {{QStringLiteral("phead"), m_id}});
            dims->Open();
            // Whether the report has any dimension records for cycles. RunParameters chooses its
            // dialog by it, and SetEditMode puts signs before the cycle labels only when it is
            // set.
            m_needDims = RepFieldText(dims.get(), "N").toInt() > 0;
        }
        if (compute && !withParams) {
            HomeroSetSecondText(GetLangText(9200305, QStringLiteral("Lista adatok gyűjtése:")));
            m->ComputeReport(m_id, screen);
        }
        HomeroStepMain(GetLangText(9200306, QStringLiteral("Formátum adatok összeállítása:")));
        auto q = repQuery(kLabelSql, {{QStringLiteral("pfejid"), m_id}, {QStringLiteral("PSCREEN_ID"), screen}});
        q->Open();
        QList<QStringList> lines;
        QString rowId;
        bool first = true;
        for (q->First(); !q->Eof(); q->Next()) {
            const QString sor = RepFieldText(q.get(), "SOR_ID").trimmed();
            // A line begins with a blank and the row's id, then an empty field; each label adds
            // two fields. The first flag is needed because rowId starts empty and would match a
            // first row whose id is empty.
            if (first || sor != rowId) {
                lines.append({QStringLiteral(" ") + sor, QString()});
                rowId = sor;
                first = false;
            }
            // An empty type comes from a row that has no labels. Its line has been started above,
            // so the row still appears in the report.
            const QString kind = RepFieldText(q.get(), "LABEL_TIPUS").left(1);
            if (kind.isEmpty())
                continue;
            TRepRowLabel l;
            l.key = RepFieldText(q.get(), "K_BM98_CIMKE_ID").trimmed();
            l.boxId = RepFieldText(q.get(), "BOX_AZON").trimmed();
            const QString szoveg = RepFieldText(q.get(), "SZOVEG");
            // Both kinds of cycle start go into the line as B. The difference is not lost: build
            // asks the server for the type of the cycle and keeps it in row.kind.
            if (kind == u"B" || kind == u"S") {
                l.kind = u'B';
                l.text = szoveg;
            } else if (kind == u"C" || kind == u"V") {
                l.kind = kind.at(0);
                l.text = szoveg;
            } else if (kind == u"E") {
                l.kind = u'E';
                l.text = QStringLiteral("-->|");
            } else if (kind == u"N") {
                l.kind = u'N';
                l.excelId = RepFieldText(q.get(), "EXCEL");
                l.description = szoveg;
                l.text = m->FormatByRoundType(RepFieldText(q.get(), "OSSZEG").toDouble());
                // The amounts are also kept by label key, so ShowLabels can bring them back after
                // the BOX ids were shown, without asking the server.
                m_values.insert(l.key, l.text);
            } else if (kind == u"P") {
                l.kind = u'P';
                l.text = QChar(3) + RepFieldText(q.get(), "PICTURE");
            } else {
                continue;
            }
            const QStringList f = RepRowLineField(l).split(u'\t');
            lines.last() << f.value(0) << f.value(1);
        }
        HomeroStepMain(GetLangText(9200307, QStringLiteral("Formátum feltöltése:")));
        QString stored;
        // A copy may be made from several reports. Their layouts are joined one after the other
        // into a single text, in which build finds a label's record through the id of the label it
        // was copied from.
        if (copy)
            for (const masol_rec &source : copySources)
                stored += storedLayout(RepReportKey(source.id));
        else
            stored = storedLayout(m_key);
        sbtn_orientation->setChecked(m_orientation == u'L');
        build(lines, RepParseLayoutHex(stored));
        if (copy) {
            // The layout is saved under the copy's own key before the copying is closed on the
            // server; build has read the mapping of new to old labels by then. Save does nothing
            // without the edit right, so ApplyRights had to run earlier.
            Save();
            m->Proc(QStringLiteral("BM98FEJ_MASOLAS_TORL"), {{QStringLiteral("bm98fej_id"), m_id}});
        }
        HomeroClose();
        if (compute && withParams)
            Compute();
    });
    if (TfrmBM98_New *list = ReportListWindow(); list && list->fejgr_kombo->count() == 1)
        list->close();
}

// Joins the pieces that Save wrote, in the order of seq_id. The order is essential: the text was
// cut into pieces without regard to the records, so pieces in another order would not give the
// layout back.
QString TkmRiportEditorForm::storedLayout(const QString &key)
{
    auto q = repQuery({QStringLiteral("select lista_bin from RIPORT_FORM_uj where lista_id = :pfejid order by "
                                      "lista_id, seq_id")},
                      {{QStringLiteral("pfejid"), key}});
    q->Open();
    QString text;
    for (q->First(); !q->Eof(); q->Next())
        text += RepFieldText(q.get(), "LISTA_BIN");
    return text;
}

// Builds m_rows and m_labels anew from the row lines and the layout records. Labels first get
// default places from their texts, then whatever record is found replaces them; a label without a
// record keeps the defaults. All indices into the old lists are void afterwards.
void TkmRiportEditorForm::build(const QList<QStringList> &rowLines, const QList<TRepLayoutRecord> &records)
{
    SBtnSave->setEnabled(false);
    m_rows.clear();
    m_labels.clear();
    TDMRepedit *m = TDMRepedit::Instance();
    // Labels of a copied report find their source's record through the copy mapping.
    QHash<QString, QString> copied;
    {
        auto q = repQuery({QStringLiteral("select uj_cimke, regi_cimke from rip_masol_temp where fej_id = :pfejid")},
                          {{QStringLiteral("pfejid"), m_id}});
        q->Open();
        for (q->First(); !q->Eof(); q->Next())
            copied.insert(RepFieldText(q.get(), "UJ_CIMKE").trimmed(), RepFieldText(q.get(), "REGI_CIMKE").trimmed());
    }
    int running = 0;
    for (int n = 0; n < rowLines.size(); ++n) {
        const QString text = rowLines.at(n).join(u'\t');
        const TRepRowLine line = RepParseRowLine(text);
        TKMSorProperty row;
        row.number = n;
        const int firstLabel = int(m_labels.size());
        // The row's number has to be set before this, as the new labels take it over. The labels
        // added by the call are those from firstLabel to the end of the list.
        addRowLineLabels(row, text, 0);
        for (int li = firstLabel; li < m_labels.size(); ++li) {
            TKMLabelProperty &l = m_labels[li];
            // For a label that is not in the copy mapping the lookup key is its own key, so the
            // same path serves copied and ordinary reports.
            const QString lookup = copied.value(l.key, l.key);
            if (const TRepLayoutRecord *r = RepFindLayoutRecord(records, lookup)) {
                l.spare = r->spare;
                l.hAlign = r->hAlign;
                l.vAlign = r->vAlign;
                l.x = r->x;
                l.frameWord = RepNormaliseFrameWord(r->frameWord);
                l.font = r->font;
                l.background = fromColorRef(r->labelColor);
                l.height = qMax(5, r->labelHeight);
                l.flag = r->flag;
                // The font has to be in place before the text is measured for this.
                l.width = RepNormaliseWidth(l.kind, r->labelWidth, TextWidth(l, l.text) + 3);
                // Save writes the colour, height and flags of the row into the record of each of
                // its labels. Here they are read back from each one, so the last label with a
                // record decides.
                row.color = fromColorRef(r->rowColor);
                row.height = qMax(5, r->rowHeight);
                row.flags = r->rowFlags;
                if (row.flags & RepRowFlag::Header)
                    row.kind = u'H';
            }
        }
        // running is the number of cycles open at this point. cycleLevel counts those open on the
        // row, innerLevel those still open after it. A start, a plain row and an end, one row
        // each, give the levels 1, 1, 1 and the inner levels 1, 1, 0, so the row with the end is
        // coloured as part of the cycle but is not repeated with it.
        running += line.cycleStarts;
        row.cycleLevel = running;
        row.innerLevel = running - line.cycleEnds;
        running = row.innerLevel;
        // For a row that starts a cycle the server tells the dimension and the type of the cycle;
        // makeCycle takes its values by them. If several cycles start on one row, the last one
        // counts. The type replaces an H that the layout may have put into row.kind.
        if (line.cycleStarts > 0 && m) {
            row.cycleCaption = line.lastCycleText.left(60);
            TZRpcClientDBStoredProc sp;
            TKMDataModule *km = TKMDataModule::Instance();
            sp.SetSession(km ? km->Session() : nullptr);
            sp.SetBackendName(QStringLiteral("accounting"));
            sp.SetStoredProcName(QStringLiteral("get_dim_id_from_bmcimke"));
            sp.ParamByName(QStringLiteral("pk_bm98_cimke_id")) = {QStringLiteral("pk_bm98_cimke_id"), ftString,
                                                                   qiro::ParamType::Input, line.lastCycleKey};
            sp.ExecProc();
            const qiro::Param *res = sp.Params().findParam(QStringLiteral("result"));
            const qiro::Param *kind = sp.Params().findParam(QStringLiteral("plabel_type"));
            row.cycleDim = res ? res->value.toInt() : 0;
            const QString k = kind ? kind->value.toString() : QString();
            row.kind = k.isEmpty() ? QChar(u' ') : k.at(0);
        }
        // Only now are the x values final; sorting before the layout was read would have used the
        // default places.
        sortRow(row);
        m_rows.append(row);
    }
    Paginate();
}

// Works out the page and the y of each row and hands the y on to the labels. The work is done on a
// list of small places, so that special flags for the header copies can be used without changing
// the rows' own flags, which are saved. It also gives the canvas its size, which changes with the
// orientation.
void TkmRiportEditorForm::Paginate()
{
    QList<TRepRowPlace> places;
    for (int i = 0; i < m_rows.size(); ++i) {
        const TKMSorProperty &r = m_rows.at(i);
        int flags = r.flags;
        // Header copies open the page; the row after them does not break again.
        const bool firstCopy = r.headerCopy && (i == 0 || !m_rows.at(i - 1).headerCopy);
        // For the rows A, copy 1, copy 2, B the first copy gets the page break, the second none,
        // and B loses its own. Otherwise B would leave the headers alone on their page.
        const bool afterCopies = !r.headerCopy && i > 0 && m_rows.at(i - 1).headerCopy;
        if (r.headerCopy)
            flags = firstCopy ? RepRowFlag::PageBreak : 0;
        else if (afterCopies)
            flags &= ~RepRowFlag::PageBreak;
        places.append({r.height, flags, 1, 0});
    }
    m_pageCount = qMax(1, RepPaginate(places, PageSize().height()));
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i].page = places.at(i).page;
        m_rows[i].y = places.at(i).y;
        for (int li : m_rows.at(i).labels)
            m_labels[li].y = m_rows.at(i).y;
    }
    // Fewer rows or a new orientation can take away the page being shown; the last page is then
    // shown instead.
    if (m_page > m_pageCount)
        m_page = m_pageCount;
    canvas->resize(PageSize());
    refreshPageControls();
}

// Any number may be given, as the buttons for one page back and forward do; it is held between 1
// and the page count. Editor and preview are kept on the same page.
void TkmRiportEditorForm::SetPage(int page)
{
    m_page = qBound(1, page, m_pageCount);
    preview->page = m_page - 1;
    preview->update();
    refreshPageControls();
}

void TkmRiportEditorForm::refreshPageControls()
{
    lblPage->setText(QString::number(m_page) + GetLangText(9200308, QStringLiteral(".oldal")));
    SBtnFirstPage->setEnabled(m_page > 1);
    SBtnPrevPage->setEnabled(m_page > 1);
    SBtnNextPage->setEnabled(m_page < m_pageCount);
    SBtnLastPage->setEnabled(m_page < m_pageCount);
    canvas->update();
}

// Switches computed labels between their amounts and their BOX ids, and variables between their
// values and their names in angle brackets. The texts themselves are replaced, so print and export
// give what is on the screen. Cycle copies have the kind '-' and are left as they are.
void TkmRiportEditorForm::ShowLabels(bool boxIds)
{
    m_boxIds = boxIds;
    for (TKMLabelProperty &l : m_labels) {
        if (l.kind == u'N')
            l.text = boxIds ? l.boxId : m_values.value(l.key, l.text);
        else if (l.kind == u'V')
            l.text = boxIds ? QStringLiteral("<") + l.templateText + QStringLiteral(">")
                            : (TDMRepedit::Instance() ? TDMRepedit::Instance()->EvalVariable(l.templateText)
                                                      : l.templateText);
    }
    canvas->update();
}

// The texts of a row from left to right, without the labels of kind blank and 'a', which
// ChangeLabel and DeleteLabel pass over too. A row number outside the list gives an empty list.
QStringList TkmRiportEditorForm::RowTexts(int row) const
{
    QStringList out;
    if (row < 0 || row >= m_rows.size())
        return out;
    for (int li : m_rows.at(row).labels)
        if (m_labels.at(li).kind != u' ' && m_labels.at(li).kind != u'a')
            out << m_labels.at(li).text;
    return out;
}

// Writes the layout of all rows that are not temporary. It is first stored under a temporary key,
// and bm98format_finalize is called with both keys once all the pieces are in. If an insert fails,
// the error leaves the method before that call, and the layout under the report's own key has not
// been touched by these statements. Without the edit right it returns without a word.
void TkmRiportEditorForm::Save()
{
    TDMRepedit *m = TDMRepedit::Ensure();
    if (!m || !m_editRight)
        return;
    SBtnSave->setEnabled(false);
    HomeroShow(4, 10, 1, 1, GetLangText(9200311, QStringLiteral("Mentés")),
               GetLangText(9200312, QStringLiteral("Törlés")), QString());
    HomeroStepMain(GetLangText(9200313, QStringLiteral("Mentés ellenőrzése")));
    QList<TRepLayoutRecord> records;
    for (const TKMSorProperty &row : m_rows) {
        // Rows of an expanded cycle are never stored.
        if (row.temporary)
            continue;
        // One record for each label, each repeating the colour, height and flags of its row: there
        // is no record for a row by itself. A new property of a row must be written here and read
        // in build.
        for (int li : row.labels) {
            const TKMLabelProperty &l = m_labels.at(li);
            TRepLayoutRecord r;
            r.spare = l.spare;
            r.hAlign = l.hAlign;
            r.vAlign = l.vAlign;
            r.x = l.x;
            r.frameWord = l.frameWord;
            r.font = l.font;
            r.labelColor = toColorRef(l.background);
            r.rowColor = toColorRef(row.color);
            r.labelHeight = l.height;
            r.rowHeight = row.height;
            r.rowFlags = row.flags;
            r.labelWidth = l.width;
            r.key = l.key;
            r.flag = l.flag;
            records.append(r);
        }
    }
    const QString temp = m_key + QStringLiteral("_temp");
    HomeroStepMain(GetLangText(9200314, QStringLiteral("Régi formátum törlése")));
    // Pieces left under the temporary key by a save that broke off would otherwise be joined with
    // the new ones.
    repQuery({QStringLiteral("delete from RIPORT_FORM_uj where LISTA_ID = :plista_id")},
             {{QStringLiteral("plista_id"), temp}})
        ->ExecSQL();
    HomeroStepMain(GetLangText(9200315, QStringLiteral("Soronkénti mentés")));
    const QStringList chunks = RepLayoutChunks(RepLayoutHex(records));
    for (int i = 0; i < chunks.size(); ++i) {
        HomeroSetSecondText(QString::number(i + 1));
        // The sequence gives rising seq_id values, by which storedLayout puts the pieces together
        // again. They must therefore be inserted in the order of the text.
        repQuery({QStringLiteral("insert into RIPORT_FORM_uj (seq_id, LISTA_ID, LISTA_NEV, LISTA_BIN) values "
                                 "(riport_form_uj_seq.nextval, :plista_id, :plista_nev, :plista_bin)")},
                 {{QStringLiteral("plista_id"), temp},
                  {QStringLiteral("plista_nev"), m_title},
                  {QStringLiteral("plista_bin"), chunks.at(i)}})
            ->ExecSQL();
    }
    m->Proc(QStringLiteral("bm98format_finalize"),
            {{QStringLiteral("plista_id"), m_key}, {QStringLiteral("plista_id_temp"), temp}});
    HomeroClose();
    SBtnSave->setEnabled(m_editRight);
}

// Indices into m_rows, from top to bottom, over all pages. Several commands compare the row's page
// with the shown one for that reason.
QList<int> TkmRiportEditorForm::SelectedRows() const
{
    QList<int> out;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).selected)
            out << i;
    return out;
}

// Indices into m_labels, by row from top to bottom and within a row in the order of its labels.
// The first one matters: its font, frame and place are shown in the fields and serve as the
// starting point for a change to the whole selection.
QList<int> TkmRiportEditorForm::SelectedLabels() const
{
    QList<int> out;
    for (const TKMSorProperty &r : m_rows)
        for (int li : r.labels)
            if (m_labels.at(li).selected)
                out << li;
    return out;
}

// Brings the tool bars in line with the selection. The height field shows the lowest of the
// selected rows, the page break button is down if all of them have the flag, and the header and
// underline buttons tell something for a single row only. The buttons take setChecked without
// running their commands, as those hang on clicked.
void TkmRiportEditorForm::SelectionChanged()
{
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty())
        return;
    int height = m_rows.at(rows.first()).height;
    bool pageBreak = true;
    for (int r : rows) {
        height = qMin(height, m_rows.at(r).height);
        pageBreak = pageBreak && (m_rows.at(r).flags & RepRowFlag::PageBreak);
    }
    // The field's signal leads to SetRowHeight. Unblocked, selecting rows 20 and 30 high would set
    // both to 20.
    const QSignalBlocker block(UpDownLineHeight);
    UpDownLineHeight->setValue(height);
    SBtnLapdobas->setChecked(pageBreak);
    SBtn_headerline->setChecked(rows.size() == 1 && m_rows.at(rows.first()).kind == u'H');
    SBtn_lined_line->setChecked(rows.size() == 1 && (m_rows.at(rows.first()).flags & RepRowFlag::Underline));
    const QList<int> labels = SelectedLabels();
    if (!labels.isEmpty()) {
        const TRepLabelFont &f = m_labels.at(labels.first()).font;
        BoldButton->setChecked(f.bold);
        ItalicButton->setChecked(f.italic);
        UnderlineButton->setChecked(f.underline);
        StrikeoutButton->setChecked(f.strikeout);
        // The flag goes back by itself at the end of the block. While it is up, the font name and
        // size fields can be filled without changing the labels.
        const QScopedValueRollback<bool> showing(m_showingSelection, true);
        FontName->setCurrentFont(FontOf(f));
        UpDownFontHeight->setValue(f.size);
        showFrameOfSelection();
        EditCimkeX->setText(QString::number(m_labels.at(labels.first()).x));
        EditCimkeW->setText(QString::number(m_labels.at(labels.first()).width));
    }
}

// Two things are watched: a resize of the preview's viewport fits the page anew in the two modes
// that depend on its size, and the keys of the preview go to previewKey. A key dealt with there is
// reported as handled, so that the scroll area does not scroll a second time.
bool TkmRiportEditorForm::eventFilter(QObject *watched, QEvent *event)
{
    if (previewScroll && watched == previewScroll->viewport() && event->type() == QEvent::Resize &&
        preview->zoomMode != TRepPreview::Zoom100)
        preview->ApplyZoom(preview->zoomMode, static_cast<QResizeEvent *>(event)->size());
    if (previewScroll && watched == previewScroll && event->type() == QEvent::KeyPress &&
        previewKey(static_cast<QKeyEvent *>(event)))
        return true;
    return TZForm::eventFilter(watched, event);
}

// Returns whether the key was used. With Ctrl, Page Up and Home go to the first page, Page Down
// and End to the last, and left and right to the sides. Without Ctrl, the page keys turn one page,
// Home and End go to the top and bottom of the page, and the arrows scroll by 20 pixels. A key not
// named here goes on its usual way.
bool TkmRiportEditorForm::previewKey(const QKeyEvent *key)
{
    QScrollBar *down = previewScroll->verticalScrollBar();
    QScrollBar *across = previewScroll->horizontalScrollBar();
    const auto scroll = [](QScrollBar *bar, int by) {
        bar->setValue(qBound(bar->minimum(), bar->value() + by, bar->maximum()));
    };
    if (key->modifiers() & Qt::ControlModifier) {
        switch (key->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_Home:
            SetPage(1);
            return true;
        case Qt::Key_PageDown:
        case Qt::Key_End:
            SetPage(m_pageCount);
            return true;
        case Qt::Key_Left:
            across->setValue(across->minimum());
            return true;
        case Qt::Key_Right:
            across->setValue(across->maximum());
            return true;
        default:
            return false;
        }
    }
    switch (key->key()) {
    case Qt::Key_PageUp:
        SetPage(m_page - 1);
        return true;
    case Qt::Key_PageDown:
        SetPage(m_page + 1);
        return true;
    case Qt::Key_Home:
        down->setValue(down->minimum());
        return true;
    case Qt::Key_End:
        down->setValue(down->maximum());
        return true;
    case Qt::Key_Up:
        scroll(down, -20);
        return true;
    case Qt::Key_Down:
        scroll(down, 20);
        return true;
    case Qt::Key_Left:
        scroll(across, -20);
        return true;
    case Qt::Key_Right:
        scroll(across, 20);
        return true;
    default:
        return false;
    }
}

// Must follow every insertion, removal or exchange of rows. The labels hold their row's number,
// and dragging, font changes and sorting reach the row through it; a stale number would alter
// another row.
void TkmRiportEditorForm::renumberRows()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        m_rows[i].number = i;
        for (int li : m_rows.at(i).labels)
            m_labels[li].rowNumber = i;
    }
}

// Orders the indices in the row, not the labels in m_labels, so indices held elsewhere stay valid.
// The sort is stable: labels with the same x keep their order.
void TkmRiportEditorForm::sortRow(TKMSorProperty &row)
{
    std::stable_sort(row.labels.begin(), row.labels.end(),
                     [this](int a, int b) { return m_labels.at(a).x < m_labels.at(b).x; });
    for (int i = 0; i < row.labels.size(); ++i)
        m_labels[row.labels.at(i)].index = i;
}

// Takes labels out of m_labels and rewrites the indices in all the rows. If labels 0 to 4 exist
// and 1 and 3 go, then 2 becomes 1 and 4 becomes 2. Index lists held outside m_rows are not
// adjusted; the indices below the lowest removed one stay right, which makeCycle uses.
void TkmRiportEditorForm::removeLabels(const QList<int> &gone)
{
    QList<TKMLabelProperty> kept;
    QHash<int, int> moved;
    for (int i = 0; i < m_labels.size(); ++i) {
        if (gone.contains(i))
            continue;
        moved.insert(i, int(kept.size()));
        kept.append(m_labels.at(i));
    }
    m_labels = kept;
    for (TKMSorProperty &r : m_rows) {
        QList<int> now;
        for (int li : r.labels)
            if (moved.contains(li))
                now << moved.value(li);
        r.labels = now;
    }
}

// The same count as in build, made from the labels that are there now; needed after rows or labels
// were added, removed or moved. B and S open a cycle, E closes one.
void TkmRiportEditorForm::RecountCycleLevels()
{
    int running = 0;
    for (TKMSorProperty &r : m_rows) {
        int starts = 0, ends = 0;
        for (int li : r.labels) {
            const QChar k = m_labels.at(li).kind;
            starts += k == u'B' || k == u'S' ? 1 : 0;
            ends += k == u'E' ? 1 : 0;
        }
        running += starts;
        r.cycleLevel = running;
        r.innerLevel = running - ends;
        running = r.innerLevel;
    }
    canvas->update();
}

// Appends the labels of a row line to m_labels and their indices to the row. They are set side by
// side from startX by the width of their text, which serves until a layout record gives other
// places. References into m_labels may be void after the call, since the list grows. The caller
// sorts the row if it had labels before.
void TkmRiportEditorForm::addRowLineLabels(TKMSorProperty &row, const QString &rowLine, int startX)
{
    const TRepRowLine line = RepParseRowLine(rowLine);
    // A line without a row key leaves the row's key as it is.
    if (!line.rowKey.isEmpty())
        row.key = line.rowKey;
    TDMRepedit *m = TDMRepedit::Instance();
    int x = startX;
    for (const TRepRowLabel &pl : line.labels) {
        TKMLabelProperty l;
        l.seq = int(m_labels.size()) + 1;
        l.rowNumber = row.number;
        l.index = int(row.labels.size());
        l.kind = pl.kind;
        l.key = pl.key;
        l.excelId = pl.excelId;
        l.description = pl.description;
        l.boxId = pl.boxId;
        l.rowKey = row.key;
        // The text as given is kept beside the shown one: for a variable the shown text is its
        // value, and ShowLabels and showPageNumbers need the name again.
        l.templateText = pl.text;
        l.text = pl.kind == u'V' && m ? m->EvalVariable(pl.text) : pl.text;
        l.hAlign = pl.kind == u'N' ? 1 : 0;
        const QFontMetrics fm(FontOf(l.font));
        l.height = fm.height();
        l.width = l.text.isEmpty() ? 0 : fm.horizontalAdvance(l.text) + 8;
        // A real label always gets a size, 40 wide if it has no text, so that it can be seen and
        // clicked. Labels of kind blank and 'a' may keep the width 0, and then they are neither
        // drawn nor hit.
        if (l.kind != u' ' && l.kind != u'a') {
            l.height = l.height ? l.height : 16;
            l.width = l.width ? l.width : 40;
        }
        // A picture label names its picture after the character 3; it starts at the
        // picture's own size.
        if (l.kind == u'P' && l.text.startsWith(QChar(3))) {
            l.picture = Picture(l.text.mid(1));
            if (!l.picture.isNull()) {
                l.width = l.picture.width();
                l.height = l.picture.height();
            }
        }
        l.x = x;
        l.y = row.y;
        x += fm.horizontalAdvance(QStringLiteral(" ") + l.text + QStringLiteral(" "));
        m_labels.append(l);
        row.labels.append(int(m_labels.size()) - 1);
    }
}

// Loads each picture once and keeps it by its name. A picture that could not be loaded is kept as
// well, as an empty image, so it is not asked for again as long as the window lives.
QImage TkmRiportEditorForm::Picture(const QString &name)
{
    const QString id = name.trimmed();
    if (id.isEmpty())
        return {};
    if (!m_pictures.contains(id))
        m_pictures.insert(id, RepPicture(id));
    return m_pictures.value(id);
}

// Puts a row above or below the selected one. It needs exactly one selected row, on the shown
// page, so that nothing is inserted out of sight. The server makes the row first and gives its id;
// if that fails with an error, the lists are still as they were.
void TkmRiportEditorForm::NewRow(bool below)
{
    const QList<int> rows = SelectedRows();
    if (!m_editRight || rows.size() != 1 || m_rows.at(rows.first()).page != m_page)
        return;
    const int at = rows.first();
    TDMRepedit *m = TDMRepedit::Ensure();
    const QString id = m->Proc(QStringLiteral("BM98SOR_NEW_INS"), {{QStringLiteral("pSOR_ID"), m_rows.at(at).key},
                                                                   {QStringLiteral("pK_BM98FEJ_Id"), m_key},
                                                                   {QStringLiteral("PHOVA"), below ? QStringLiteral("A")
                                                                                                   : QStringLiteral("F")}},
                               QStringLiteral("Result"))
                           .toString()
                           .trimmed();
    TKMSorProperty row;
    row.key = QStringLiteral("a") + id;
    // The new row lies in the same cycles as the row it was made from. It has no start or end of
    // its own, so the levels of the other rows stay.
    row.cycleLevel = m_rows.at(at).cycleLevel;
    row.innerLevel = m_rows.at(at).innerLevel;
    addRowLineLabels(row, row.key + QStringLiteral("	"), 0);
    m_rows.insert(below ? at + 1 : at, row);
    renumberRows();
    Paginate();
    Changed();
}

// Deletes the one selected row of the shown page with its labels. If other labels refer to those
// in it, the server names them and the user is asked, with No as the default answer.
void TkmRiportEditorForm::DeleteRow()
{
    const QList<int> rows = SelectedRows();
    if (!m_editRight || rows.size() != 1 || m_rows.at(rows.first()).page != m_page)
        return;
    const int at = rows.first();
    TDMRepedit *m = TDMRepedit::Ensure();
    const QString refs =
        m->Proc(QStringLiteral("BM98SOR_TOROLHETO_E"), {{QStringLiteral("PID"), m_rows.at(at).key}}, QStringLiteral("RESULT"))
            .toString()
            .trimmed();
    if (!refs.isEmpty() &&
        AppMessageDlg(GetLangText(9200318, QStringLiteral("A sor cimkéire más cimke hivatkozik (BOX:%s). Mégis törölni "
                                                          "akarja? "))
                          .replace(QLatin1String("%s"), refs),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    m->Proc(QStringLiteral("BM98SOR_NEW_DEL"), {{QStringLiteral("PID"), m_rows.at(at).key}});
    // The list is copied before the row goes. The row is removed first, then its labels, and the
    // numbers are set last; RecountCycleLevels is needed because a cycle's start or end may have
    // gone with the row.
    const QList<int> gone = m_rows.at(at).labels;
    m_rows.removeAt(at);
    removeLabels(gone);
    renumberRows();
    RecountCycleLevels();
    Paginate();
    Changed();
}

// Exchanges the selected row with its neighbour, on the server by the two keys and then in the
// list. The row stays selected, so repeated presses carry it on, also over a page end.
void TkmRiportEditorForm::MoveRow(bool up)
{
    const QList<int> rows = SelectedRows();
    if (!m_editRight || rows.size() != 1)
        return;
    const int at = rows.first();
    const int other = up ? at - 1 : at + 1;
    // At the first or the last row nothing moves and nothing is asked of the server.
    if (other < 0 || other >= m_rows.size())
        return;
    TDMRepedit::Ensure()->Proc(QStringLiteral("BM98SOR_NEW_CHANGE"), {{QStringLiteral("Psorid1"), m_rows.at(at).key},
                                                                      {QStringLiteral("Psorid2"), m_rows.at(other).key}});
    // The flags stay with the places.
    std::swap(m_rows[at].flags, m_rows[other].flags);
    m_rows.swapItemsAt(at, other);
    renumberRows();
    RecountCycleLevels();
    Paginate();
    Changed();
}

// Opens the dialog for a new label in the first selected row; startText is what the user typed to
// begin it. The dialog answers with a row line, which is added like those read from the database,
// or with an empty text if nothing was made. The label goes to the x of the last click, and the
// row is sorted since that may lie between other labels.
void TkmRiportEditorForm::NewLabel(const QString &startText)
{
    const QList<int> rows = SelectedRows();
    if (!m_editRight || rows.isEmpty())
        return;
    const int at = rows.first();
    const QString result = EditNewReportLabel(this, m_id, m_rows.at(at).key, m_rows.at(at).innerLevel, startText,
                                              m_boxIds);
    if (result.isEmpty())
        return;
    if (TfrmBM98_New *list = ReportListWindow())
        list->refresh_lista_fej();
    addRowLineLabels(m_rows[at], result, lastClickX);
    sortRow(m_rows[at]);
    RecountCycleLevels();
    Paginate();
    Changed();
}

// Opens the dialog for the single selected label and then brings every label with that key up to
// date, not just the selected one. Place, size and font stay. The key is copied before the dialog
// opens, so that it does not depend on a reference into m_labels.
void TkmRiportEditorForm::ChangeLabel()
{
    const QList<int> labels = SelectedLabels();
    if (!m_editRight || labels.size() != 1)
        return;
    const TKMLabelProperty &current = m_labels.at(labels.first());
    if (current.kind == u' ' || current.kind == u'a')
        return;
    const QString key = current.key;
    const QString result = EditReportLabel(this, key);
    if (result.isEmpty())
        return;
    const TRepRowLine line = RepParseRowLine(result);
    if (line.labels.isEmpty())
        return;
    const TRepRowLabel &r = line.labels.first();
    TDMRepedit *m = TDMRepedit::Ensure();
    for (TKMLabelProperty &l : m_labels) {
        if (l.key != key)
            continue;
        l.boxId = r.boxId;
        if (l.kind == u'N') {
            l.excelId = r.excelId;
            l.description = r.description;
            // The value is stored in m_values even while BOX ids are shown, so that switching back
            // brings the new amount and not the old one.
            l.text = m_boxIds ? l.boxId : m->GetLabelValueText(key, u'F', TDMRepedit::ScreenId());
            m_values.insert(key, m->GetLabelValueText(key, u'F', TDMRepedit::ScreenId()));
        } else if (l.kind == u'V') {
            // The first and the last character of the variable's text are taken off, because the
            // templateText is the bare name; the angle brackets are added only for showing.
            l.templateText = m->GetVariableText(key, false).mid(1).chopped(1);
            l.text = m_boxIds ? QStringLiteral("<") + l.templateText + QStringLiteral(">") : m->GetVariableText(key, true);
        } else if (l.kind == u'P') {
            // The dialog answers with a display word; the label keeps naming its picture.
            auto q = repQuery({QStringLiteral("select picture_path from k_bm98_riport_cimke where k_bm98_cimke_id = :pid")},
                              {{QStringLiteral("pid"), key}});
            q->Open();
            const QString name = RepFieldText(q.get(), "PICTURE_PATH").trimmed();
            l.text = QChar(3) + name;
            l.picture = Picture(name);
        } else {
            l.text = r.text;
        }
    }
    Changed();
    canvas->update();
}

// Deletes the single selected label, after asking if others refer to it. The row stays even if it
// has lost its last label, and no row changes its height, so the pages remain as they are.
void TkmRiportEditorForm::DeleteLabel()
{
    const QList<int> labels = SelectedLabels();
    if (!m_editRight || labels.size() != 1)
        return;
    const TKMLabelProperty &l = m_labels.at(labels.first());
    if (l.kind == u' ' || l.kind == u'a')
        return;
    TDMRepedit *m = TDMRepedit::Ensure();
    const QString refs =
        m->Proc(QStringLiteral("BM98CIMKE_TOROLHETO_E"), {{QStringLiteral("PID"), l.key}}, QStringLiteral("RESULT"))
            .toString()
            .trimmed();
    if (!refs.isEmpty() &&
        AppMessageDlg(GetLangText(9200319, QStringLiteral("A cimkére más cimke hivatkozik (BOX:%s). Mégis törölni "
                                                          "akarja? "))
                          .replace(QLatin1String("%s"), refs),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    m->Proc(QStringLiteral("BM98CIMKE_NEW_DEL"), {{QStringLiteral("PID"), l.key}});
    removeLabels({labels.first()});
    // The labels' positions within their rows have a gap after the removal; sorting counts them
    // again.
    for (TKMSorProperty &r : m_rows)
        sortRow(r);
    if (TfrmBM98_New *list = ReportListWindow())
        list->refresh_lista_fej();
    RecountCycleLevels();
    Changed();
}

// Sets or clears a flag on the selected rows. Header and page break replace the whole flag word,
// so setting one of them clears the others; another flag, such as the underline, is added to or
// taken from the word. For the header row.kind goes along, since colouring and the repeating of
// headers look at the kind and not at the flag.
void TkmRiportEditorForm::SetRowFlag(int flag, bool on)
{
    if (!m_editRight)
        return;
    for (int r : SelectedRows()) {
        TKMSorProperty &row = m_rows[r];
        if (flag == RepRowFlag::Header) {
            row.flags = on ? RepRowFlag::Header : 0;
            row.kind = on ? QChar(u'H') : QChar(u' ');
        } else if (flag == RepRowFlag::PageBreak) {
            row.flags = on ? RepRowFlag::PageBreak : 0;
        } else {
            row.flags = on ? row.flags | flag : row.flags & ~flag;
        }
    }
    Paginate();
    Changed();
}

// Shows a height without applying it. The signal is blocked because it would lead to SetRowHeight.
void TkmRiportEditorForm::SetRowHeightField(int height)
{
    const QSignalBlocker block(UpDownLineHeight);
    UpDownLineHeight->setValue(height);
}

// Gives the height to the selected rows and all their labels. The rows below move, so the pages
// are worked out again.
void TkmRiportEditorForm::SetRowHeight(int height)
{
    if (!m_editRight || SelectedRows().isEmpty())
        return;
    for (int r : SelectedRows()) {
        m_rows[r].height = height;
        for (int li : m_rows.at(r).labels)
            m_labels[li].height = height;
    }
    Paginate();
    Changed();
}

// The common path of the label commands: it checks the edit right and the selection, applies the
// change, works out the pages and marks the report as changed. It returns false if nothing was
// done. The change gets references into m_labels, so it must not add or remove labels.
bool TkmRiportEditorForm::forSelectedLabels(const std::function<void(TKMLabelProperty &)> &change)
{
    const QList<int> labels = SelectedLabels();
    if (!m_editRight || labels.isEmpty())
        return false;
    for (int li : labels)
        change(m_labels[li]);
    Paginate();
    Changed();
    return true;
}

void TkmRiportEditorForm::SetAlignment(int horizontal)
{
    forSelectedLabels([horizontal](TKMLabelProperty &l) { l.hAlign = horizontal; });
}

// style is 0 for bold, 1 for italic, 2 for underline; any other number means struck out. Since the
// whole font goes to all the selected labels, they also take the name and size of the first.
void TkmRiportEditorForm::SetFontStyle(int style, bool on)
{
    const QList<int> labels = SelectedLabels();
    if (labels.isEmpty())
        return;
    // The first selected label's font with the one attribute changed goes to all of them.
    TRepLabelFont font = m_labels.at(labels.first()).font;
    (style == 0 ? font.bold : style == 1 ? font.italic : style == 2 ? font.underline : font.strikeout) = on;
    SetLabelFont(font);
}

// Gives the font to the selected labels and makes room for it. A label grows to the width of its
// text and a frame on both sides but never gets narrower: 80 for the text and a frame of 2 need
// 84, and a label 100 wide stays 100.
void TkmRiportEditorForm::SetLabelFont(const TRepLabelFont &font)
{
    QList<int> rows;
    forSelectedLabels([&](TKMLabelProperty &l) {
        l.font = font;
        const int frame = 2 * (l.frameWord & RepFrame::WidthMask);
        l.width = qMax(l.width, TextWidth(l, l.text) + frame);
        // A label lower than its text makes its whole row higher.
        const int needed = QFontMetrics(FontOf(l.font)).height() + frame;
        if (l.height < needed && l.rowNumber >= 0 && l.rowNumber < m_rows.size()) {
            TKMSorProperty &row = m_rows[l.rowNumber];
            row.height = qMax(row.height, needed);
            if (!rows.contains(l.rowNumber))
                rows << l.rowNumber;
        }
    });
    // Done after all the labels have their font, as several of them may have raised the same row;
    // the row's final height then goes to all its labels, the unselected ones too.
    for (int r : rows) {
        for (int li : m_rows.at(r).labels)
            m_labels[li].height = m_rows.at(r).height;
    }
    if (!rows.isEmpty())
        Paginate();
}

void TkmRiportEditorForm::SetFontName(const QString &name)
{
    const QList<int> labels = SelectedLabels();
    if (labels.isEmpty() || name.isEmpty())
        return;
    TRepLabelFont font = m_labels.at(labels.first()).font;
    // The layout keeps the name it was drawn in; the metric twin stands for Arial.
    font.name = name == QLatin1String("Liberation Sans") ? QStringLiteral("Arial") : name;
    SetLabelFont(font);
}

// Size and pixel height are kept side by side and must agree: 10 points at 96 dpi are 10 * 96 / 72
// = 13.3, stored as -13. The minus sign marks a character height, see FontOf.
void TkmRiportEditorForm::SetFontSize(int points)
{
    const QList<int> labels = SelectedLabels();
    if (labels.isEmpty() || points <= 0)
        return;
    TRepLabelFont font = m_labels.at(labels.first()).font;
    font.size = points;
    font.height = -qRound(points * 96.0 / 72.0);
    SetLabelFont(font);
}

// The dialog starts with the labels' common font, or with the default font if they differ. The
// answer replaces all the font's properties except the colour, which the dialog does not give and
// which is taken from the first label.
void TkmRiportEditorForm::SBtnFontTypeClick()
{
    const QList<int> labels = SelectedLabels();
    if (!m_editRight || labels.isEmpty())
        return;
    const TRepLabelFont &first = m_labels.at(labels.first()).font;
    bool same = true;
    for (int li : labels) {
        const TRepLabelFont &f = m_labels.at(li).font;
        same = same && f.name == first.name && f.size == first.size && f.bold == first.bold &&
               f.italic == first.italic && f.underline == first.underline && f.strikeout == first.strikeout;
    }
    bool ok = false;
    QFont start = same ? FontOf(first) : QFont();
    // FontOf sets the size in pixels, and such a font reports no point size. The dialog works in
    // points, so they are set here; the same reason stands behind the test for a positive point
    // size below.
    if (same)
        start.setPointSize(first.size);
    const QFont chosen = QFontDialog::getFont(&ok, start, this, GetLangText(9002571, QStringLiteral("Betükészlet választás")),
                                              QFontDialog::DontUseNativeDialog);
    if (!ok)
        return;
    TRepLabelFont font = first;
    font.name = chosen.family() == QLatin1String("Liberation Sans") ? QStringLiteral("Arial") : chosen.family();
    font.size = chosen.pointSize() > 0 ? chosen.pointSize() : first.size;
    font.height = -qRound(font.size * 96.0 / 72.0);
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    font.strikeout = chosen.strikeOut();
    SetLabelFont(font);
    SelectionChanged();
}

// Starts from the first label's background. An invalid colour means that the dialog was cancelled,
// and then nothing changes.
void TkmRiportEditorForm::SBtnCimkeColorClick()
{
    const QList<int> labels = SelectedLabels();
    if (!m_editRight || labels.isEmpty())
        return;
    const QColor chosen = QColorDialog::getColor(m_labels.at(labels.first()).background, this,
                                                 GetLangText(9002594, QStringLiteral("Cimke színének beállítása")),
                                                 QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid())
        return;
    forSelectedLabels([&](TKMLabelProperty &l) { l.background = chosen; });
}

void TkmRiportEditorForm::SBtnLineColorClick()
{
    const QList<int> rows = SelectedRows();
    if (!m_editRight || rows.isEmpty())
        return;
    // The rows' common colour, or none when they differ.
    QColor start = m_rows.at(rows.first()).color;
    for (int r : rows) {
        if (m_rows.at(r).color != start)
            start = QColor();
    }
    const QColor chosen = QColorDialog::getColor(start.isValid() ? start : QColor(Qt::white), this,
                                                 GetLangText(9002563, QStringLiteral("Sor szín beállítás")),
                                                 QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid())
        return;
    for (int r : rows) {
        TKMSorProperty &row = m_rows[r];
        // Labels that took the row's colour follow it; labels of their own colour keep it.
        for (int li : row.labels) {
            if (m_labels.at(li).background == row.color)
                m_labels[li].background = chosen;
        }
        // Set after the loop, since the labels are compared with the old colour of the row.
        row.color = chosen;
    }
    Paginate();
    Changed();
}

// Fits the menu to the place: the label commands show over a label, the row commands elsewhere.
// What is shown depends on the point, but what is enabled on the selection and the buttons. For
// the row and label changes the buttons already reflect both the right and the edit mode, so those
// rules are not repeated here.
void TkmRiportEditorForm::PopupAt(const QPoint &at)
{
    int row = -1, label = -1;
    canvas->HitAt(at, row, label);
    const bool overLabel = label >= 0;
    for (QAction *a : {actBoxKepletSzerk, actBoxKepletMutat, actBoxAnalitika, actKeretVastagsag, actCimkeTorles,
                       actCimkeModositasa})
        a->setVisible(overLabel);
    for (QAction *a : {actSorTorlese, actUjSorElott, actUjSorUtan, actUjCimke})
        a->setVisible(!overLabel);
    // The BOX commands need exactly one computed label; the others are as open as their
    // buttons (the edit right, and edit mode for the row and label changes).
    const bool box = !SelectedBoxLabelId().isEmpty();
    actBoxKepletSzerk->setEnabled(box && m_editRight);
    actBoxKepletMutat->setEnabled(box);
    actBoxAnalitika->setEnabled(box);
    actKeretVastagsag->setEnabled(Framew1->isEnabled());
    actCimkeTorles->setEnabled(SBtnCimkeDel->isEnabled());
    actCimkeModositasa->setEnabled(SBtnCimkeMod->isEnabled());
    actSorTorlese->setEnabled(SBtnLineDel->isEnabled());
    actUjSorElott->setEnabled(SBtnNewLineAbove->isEnabled());
    actUjSorUtan->setEnabled(SBtnNewLineBelow->isEnabled());
    actUjCimke->setEnabled(SBtnNewCimke->isEnabled());
    actSegedCimkek->setEnabled(SBtnSegedCimkek->isEnabled());
    actKonstansok->setEnabled(SBtnKonstansok->isEnabled());
    popup->popup(canvas->mapToGlobal(at));
}

// Sets the width and keeps width and sides in accord. On a label without a frame, width 2 puts on
// all four sides; if it has just a bottom line, that alone gets thicker. Width 0 takes the sides
// off too. The full height flag stays in both cases.
void TkmRiportEditorForm::SetFrameWidth(int width)
{
    const int sides = RepFrame::Top | RepFrame::Right | RepFrame::Bottom | RepFrame::Left;
    forSelectedLabels([&](TKMLabelProperty &l) {
        int keep = l.frameWord & ~RepFrame::WidthMask;
        if (width > 0 && (keep & sides) == 0)
            keep |= sides;
        if (width == 0)
            keep &= ~sides;
        l.frameWord = keep | width;
    });
    showFrameOfSelection();
}

// Reads the four side buttons together, as one press changes one of them and the rest show the
// present state. All the selected labels get the same sides, with the width of the first one.
void TkmRiportEditorForm::SetFrameSides()
{
    const QList<int> labels = SelectedLabels();
    if (labels.isEmpty())
        return;
    int sides = 0;
    for (const auto &[button, side] :
         {std::pair{SBtn_frame_top, RepFrame::Top}, std::pair{SBtn_frame_right, RepFrame::Right},
          std::pair{SBtn_frame_bottom, RepFrame::Bottom}, std::pair{SBtn_frame_left, RepFrame::Left}})
        if (button->isChecked())
            sides |= side;
    // A frame needs a width and a side: the last side taken off takes the width too, the
    // first side put on a frameless label gives it width 1.
    int width = m_labels.at(labels.first()).frameWord & RepFrame::WidthMask;
    if (width > 0 && sides == 0)
        width = 0;
    else if (width == 0 && sides != 0)
        width = 1;
    forSelectedLabels(
        [&](TKMLabelProperty &l) { l.frameWord = (l.frameWord & RepFrame::FullHeight) | sides | width; });
    showFrameOfSelection();
}

void TkmRiportEditorForm::SetFullHeight(bool on)
{
    forSelectedLabels([on](TKMLabelProperty &l) {
        l.frameWord = on ? l.frameWord | RepFrame::FullHeight : l.frameWord & ~RepFrame::FullHeight;
    });
}

// 1 is the top, 5 the middle, and 2 the bottom; canvas and print treat all values but 1 and 5 as
// the bottom.
void TkmRiportEditorForm::SetVerticalAlignment(int vertical)
{
    forSelectedLabels([vertical](TKMLabelProperty &l) { l.vAlign = vertical; });
}

// Shows the first selected label's frame. It is called after the frame commands as well, because
// they may change sides the user did not press, for instance when width 0 clears them all.
// setChecked does not send clicked, so SetFrameSides is not called.
void TkmRiportEditorForm::showFrameOfSelection()
{
    const QList<int> labels = SelectedLabels();
    const int word = labels.isEmpty() ? 0 : m_labels.at(labels.first()).frameWord;
    for (const auto &[button, bit] :
         {std::pair{SBtn_frame_top, RepFrame::Top}, std::pair{SBtn_frame_right, RepFrame::Right},
          std::pair{SBtn_frame_bottom, RepFrame::Bottom}, std::pair{SBtn_frame_left, RepFrame::Left},
          std::pair{SbtnFullframe, RepFrame::FullHeight}})
        button->setChecked(word & bit);
}

// Makes the band report on first use and returns the same one for preview, print and export. Its
// callbacks read m_rows and m_labels at the time they run, so they need no renewal after a change,
// but pages already prepared do: callers call Invalidate first. Rows, temporary ones included,
// come out as they stand in the list.
qiro::report::TZBandReport &TkmRiportEditorForm::PrintReport()
{
    using namespace qiro::report;
    if (!m_report) {
        m_report = std::make_unique<TZBandReport>();
        m_report->MarginsMm = QMarginsF(10, 10, 10, 10);
        // The row counter starts again for every print and preview.
        m_report->BeforePrint = [this] { m_printRow = 0; };
        m_report->AfterPrint = [this] { m_printRow = 0; };
        m_report->NeedData = [this](TBand &band) {
            // False tells the report that there are no more rows. Each call gives one row and
            // moves the counter on, so the counter must be at 0 when a run begins.
            if (m_printRow >= m_rows.size())
                return false;
            const TKMSorProperty &row = m_rows.at(m_printRow);
            band.height = row.height;
            band.color = row.color;
            // The pages as the canvas counts them (the same printable area).
            band.forceNewPage = m_printRow > 0 && row.page != m_rows.at(m_printRow - 1).page;
            for (int li : row.labels) {
                const TKMLabelProperty &l = m_labels.at(li);
                // A cycle's end only marks the layout: nothing of it is printed.
                if (l.width <= 0 || l.kind == u'E')
                    continue;
                TBandElement e;
                const int h = qMin(l.height, row.height), top = row.height - h;
                e.rect = QRect(l.x, top, l.width, h);
                if (l.kind == u'P') {
                    // Drawn stretched into the label; a missing picture leaves the place empty.
                    if (!l.picture.isNull()) {
                        e.kind = TBandElement::Picture;
                        e.picture = l.picture;
                        band.elements.append(e);
                    }
                    continue;
                }
                // As the canvas places it: a label not of full height is as high as its
                // text and a padding above and below, at the top, in the middle or at the
                // bottom of its height; the text stands within by the same alignment.
                const QFont font = FontOf(l.font);
                // The text is measured with the report's own measurer rather than with
                // QFontMetrics of the screen, so the printed box may differ slightly from the
                // canvas.
                const int textHeight = qRound(CurrentTextMeasurer().LineHeight(font));
                const int pad = qMin(4, qMax(0, (h - textHeight) / 2));
                if (!(l.frameWord & RepFrame::FullHeight)) {
                    // With h 30 and a text 16 high the padding is 4 and the box 24. For a label at
                    // the bottom the box begins at top + 6, and the text 24 - 16 - 4 = 4 below
                    // that, so 4 are left under it.
                    const int boxHeight = qMin(h, textHeight + 2 * pad);
                    const int boxTop = l.vAlign == 1   ? top
                                       : l.vAlign == 5 ? top + (h - boxHeight) / 2
                                                       : top + h - boxHeight;
                    e.rect = QRect(l.x, boxTop, l.width, boxHeight);
                }
                const QRect box = e.rect;
                // A background equal to the row's colour is left out, as the band is already
                // painted with it. The element for background and frame is added only if one of
                // them would be visible, and always before the text, which would otherwise be
                // covered.
                e.background = l.background == row.color ? QColor(Qt::transparent) : l.background;
                e.frameWidth = l.frameWord & RepFrame::WidthMask;
                e.frameTop = l.frameWord & RepFrame::Top;
                e.frameBottom = l.frameWord & RepFrame::Bottom;
                e.frameLeft = l.frameWord & RepFrame::Left;
                e.frameRight = l.frameWord & RepFrame::Right;
                if (e.background.alpha() > 0 || e.frameWidth > 0)
                    band.elements.append(e);
                TBandElement t;
                t.text = l.text;
                t.font = font;
                t.alignment = l.hAlign;
                const int textTop = box.top() + (l.vAlign == 1   ? pad
                                                 : l.vAlign == 5 ? (box.height() - textHeight) / 2
                                                                 : box.height() - textHeight - pad);
                // 4 in from the left, 5 from the right, centred over the whole width.
                t.rect = l.hAlign == 1   ? QRect(l.x, textTop, l.width - 5, textHeight)
                         : l.hAlign == 2 ? QRect(l.x, textTop, l.width, textHeight)
                                         : QRect(l.x + 4, textTop, l.width - 4, textHeight);
                band.elements.append(t);
            }
            if (row.flags & RepRowFlag::Underline) {
                TBandElement line;
                line.kind = TBandElement::Line;
                line.rect = QRect(0, row.height - 3, PageSize().width(), 1);
                band.elements.append(line);
            }
            ++m_printRow;
            return true;
        };
    }
    m_report->Landscape = m_orientation == u'L';
    // Without prepared pages a new run is ahead, and it has to begin with the first row. With
    // prepared pages the counter is left alone.
    if (!m_report->Prepared())
        m_printRow = 0;
    return *m_report;
}

// Drops the prepared pages, so that the present state is printed, and hands the report to the
// print dialog. The counter is set back before and after, whatever the dialog did with the report.
void TkmRiportEditorForm::Print()
{
    PrintReport().Invalidate();
    m_printRow = 0;
    PrintQuickReport(this, &PrintReport(), true);
    m_printRow = 0;
}

// Prints from the preview without a dialog, by the settings of EditPrintSettings. With no printer
// chosen there it takes the default one, and if that index is not in the list, the first one; if
// there is none at all, the name stays empty and goes to the backend so.
void TkmRiportEditorForm::PrintDirect()
{
    TPrinterBackend &backend = TPrinterBackend::Current();
    QString printer = printSettings.printer;
    if (printer.isEmpty()) {
        const QStringList printers = backend.Printers();
        const int index = backend.DefaultPrinter();
        if (index >= 0 && index < printers.size())
            printer = printers.at(index);
        else if (!printers.isEmpty())
            printer = printers.first();
    }
    qiro::report::TZBandReport &report = PrintReport();
    report.Invalidate();
    m_printRow = 0;
    report.FromPage = printSettings.fromPage;
    report.ToPage = printSettings.toPage;
    // The range belongs to this print only: the preview and the other outputs take the
    // whole report.
    const auto whole = qScopeGuard([&] {
        report.FromPage = 0;
        report.ToPage = 0;
        m_printRow = 0;
    });
    // At least one copy is printed, even if the settings say 0. A failure ends the loop, so the
    // copies after it are not tried, and the reason is added to the message.
    for (int i = 0; i < qMax(1, printSettings.copies); ++i) {
        try {
            backend.Print(report, printer);
        } catch (const std::exception &e) {
            throw Exception(GetLangText(4000823, QStringLiteral("Nyomtatás sikertelen!")) + QStringLiteral("\n") +
                            QString::fromUtf8(e.what()));
        }
    }
}

void TkmRiportEditorForm::EditPrintSettings()
{
    AskPrintSettings(this, printSettings, m_pageCount);
}

// Takes out the cycle copies and the header copies together with their labels. It goes from the
// end to the start, so that a removal does not shift the rows still to be looked at. The rows that
// were filled in place stay.
void TkmRiportEditorForm::RemoveTemporaryRows()
{
    QList<int> gone;
    for (int i = int(m_rows.size()) - 1; i >= 0; --i)
        if (m_rows.at(i).temporary) {
            gone << m_rows.at(i).labels;
            m_rows.removeAt(i);
        }
    if (gone.isEmpty())
        return;
    removeLabels(gone);
    renumberRows();
    Paginate();
}

// Switches between the row editor and the finished list. Editing needs the report's own rows, so
// the temporary ones go; leaving the edit mode does not bring them back, that takes a Compute.
// Apart from rows and buttons only texts change, and they are not part of the layout, so Changed
// is not called.
void TkmRiportEditorForm::SetEditMode(bool edit)
{
    m_editMode = edit;
    SBtn_editor->setChecked(edit);
    if (edit) {
        RemoveTemporaryRows();
        for (TKMLabelProperty &l : m_labels)
            if (l.kind == u'E')
                l.text = QStringLiteral("-->|");
    } else {
        for (TKMLabelProperty &l : m_labels)
            if (l.kind == u'E')
                l.text.clear();
    }
    // A cycle's start shows its sign in front of its text in edit mode (a summed cycle its
    // own), once; the list shows the text alone.
    if (m_needDims)
        for (const TKMSorProperty &row : m_rows) {
            if (row.temporary || row.cycleLevel <= 0)
                continue;
            for (int li : row.labels) {
                TKMLabelProperty &l = m_labels[li];
                if (l.kind != u'B')
                    continue;
                // Both signs are taken off before one is put on, so calling this twice in the same
                // mode does not double them.
                for (const QString &sign : {QStringLiteral("|--> "), QStringLiteral("S--> ")})
                    if (l.text.startsWith(sign))
                        l.text.remove(0, sign.size());
                if (edit)
                    l.text.prepend(row.kind == u'S' ? QStringLiteral("S--> ") : QStringLiteral("|--> "));
            }
        }
    for (QWidget *w : std::initializer_list<QWidget *>{SBtnNewLineAbove, SBtnNewLineBelow, SBtnLineDel, SBtnLineUp,
                                                        SBtnLineDown, SBtnLapdobas, UpDownLineHeight, SBtnNewCimke,
                                                        SBtnCimkeDel})
        w->setEnabled(m_editRight && edit);
    canvas->update();
}

// Stores the new orientation on the server first; if that fails with an error, m_orientation keeps
// the old value. The button is set before the comparison, as the call can also come with the
// orientation already in force. The page height changes from 1047 to 718 or back, so the rows are
// paged anew.
void TkmRiportEditorForm::SetOrientation(bool landscape)
{
    const QChar wanted = landscape ? QChar(u'L') : QChar(u'P');
    sbtn_orientation->setChecked(landscape);
    if (wanted == m_orientation)
        return;
    TDMRepedit::Ensure()->Proc(QStringLiteral("BM98FEJ_UPD"), {{QStringLiteral("pId"), m_id},
                                                               {QStringLiteral("bm98fej_cim"), m_title},
                                                               {QStringLiteral("porientation"), QString(wanted)}});
    m_orientation = wanted;
    if (TfrmBM98_New *list = ReportListWindow())
        list->refresh_lista_fej();
    Paginate();
}

// Asks for the parameters and computes if the dialog was accepted. Without cycles a period is
// enough; with them the breakdown and a filter for the dimension values come as well. The old
// filter is cleared before the dialog, so cancelling leaves no filter either.
void TkmRiportEditorForm::RunParameters()
{
    TDMRepedit *m = TDMRepedit::Ensure();
    m->filterText.clear();
    if (!m_needDims) {
        const bool ok = KMSelectPeriodWithPrior(this, GetLangText(9200014, QStringLiteral("Lista készítés intervalluma")),
                                                m->periodFrom, m->periodTo, true, m->site, 0, m->priorFrom,
                                                m->priorTo);
        m->breakdown = 0;
        if (ok)
            Compute();
        return;
    }
    QString filter, description;
    if (EditReportRunParams(m->periodFrom, m->periodTo, m->site, m->breakdown, filter, description, m->zeroRows, m_id)) {
        m->filterText = filter;
        m->filterDescription = description;
        Compute();
    }
}

// Hands the computed labels to the chart, with the copies made by ExpandCycles. A copy counts only
// if it came from a computed label. The category is the name of the cycle's value for a copy, and
// the period for an ordinary label.
void TkmRiportEditorForm::MakeChart()
{
    TDMRepedit *m = TDMRepedit::Ensure();
    Tfrm_repedit_chart *chart = ShowReportChart(m_title);
    const QChar group = TFormatSettings::Current().ThousandSeparator;
    for (const TKMSorProperty &row : m_rows)
        for (int li : row.labels) {
            const TKMLabelProperty &l = m_labels.at(li);
            if ((l.kind != u'N' && l.kind != u'-') || l.excelId.size() < 2)
                continue;
            if (l.kind == u'-' && l.sourceKind != u'N')
                continue;
            // The amount is read back from the shown text, so separators go first: "1 234" becomes
            // "1234". A text that is no number, such as a BOX id, counts as 0.
            QString number = l.text;
            number.remove(u' ').remove(group).remove(QChar(0x00A0));
            bool ok = false;
            double value = qiro::ReadNumberText(number, &ok);
            if (!ok)
                value = 0;
            // The series number begins at the third character of excelId: "XA12" gives 12, while
            // "X-12" and "XA" give 0. The test for two characters above makes at(0) and at(1)
            // possible.
            const int series = l.excelId.at(1) == u'-' || l.excelId.size() < 3 ? 0 : l.excelId.mid(2).trimmed().toInt();
            const QString category =
                !l.templateText.isEmpty() && l.kind == u'-'
                    ? l.templateText
                    : qiro::ShortDateText(m->periodFrom) + QStringLiteral("-") + qiro::ShortDateText(m->periodTo);
            chart->add_data_to_Chart(l.description, category, false, l.excelId.at(0) == u'P', series, value);
        }
    chart->show();
}

// Writes the shown texts into one sheet, a sheet row for each report row. The columns come from
// the places of all the labels of the report together, so labels that stand under each other on
// the canvas land in the same column.
void TkmRiportEditorForm::ExportSpreadsheet(const QString &path)
{
    QList<QPair<int, int>> spans;
    for (const TKMSorProperty &row : m_rows)
        for (int li : row.labels)
            spans.append({m_labels.at(li).x, m_labels.at(li).width});
    const QList<TRepColumn> columns = RepSpreadsheetColumns(spans);
    qiro::office::WorkbookData book;
    qiro::office::WorkbookSheet *sheet = book.AddSheet(QStringLiteral("Riport"));
    for (int r = 0; r < m_rows.size(); ++r) {
        QSet<int> used;
        for (int li : m_rows.at(r).labels) {
            const TKMLabelProperty &l = m_labels.at(li);
            int column = l.width > 0 ? RepColumnOf(columns, l.x) : -1;
            if (column < 0)
                continue;
            // Two labels of a row in one column would lose the first: the later one goes
            // to the next free column.
            while (used.contains(column))
                ++column;
            used.insert(column);
            sheet->CellRef(r, column).value = RepCellValue(l.text);
        }
    }
    qiro::office::WriteWorkbookFile(book, path);
}

// The key of the one selected computed label, or an empty text if there is none, if several labels
// are selected or if it is of another kind. A copy made by copyOfRow has "/1" behind its key,
// which the server does not know: "120/1" gives "120". One suffix is enough, because copies are
// not copied again.
QString TkmRiportEditorForm::SelectedBoxLabelId() const
{
    const QList<int> labels = SelectedLabels();
    if (labels.size() != 1)
        return QString();
    const TKMLabelProperty &l = m_labels.at(labels.first());
    if (l.kind != u'N' && l.sourceKind != u'N')
        return QString();
    return l.key.endsWith(QLatin1String("/1")) ? l.key.chopped(2) : l.key;
}

void TkmRiportEditorForm::EditBoxComposition()
{
    const QString key = SelectedBoxLabelId();
    if (key.isEmpty() || !m_editRight)
        return;
    if (!ShowBoxComposition(key, m_key))
        return;
    // Lifting the button runs ShowLabels(false) through its toggled signal, and that clears
    // m_boxIds. It has to come before Compute, which expands the cycles only when amounts are
    // shown.
    btnBoxId->setChecked(false);
    SetEditMode(false);
    Compute();
}

// For a label within a cycle the analytics are limited to the cycle values it was computed for;
// fillCycleRow left them in conditions. An ordinary label has none and is shown without a limit.
void TkmRiportEditorForm::ShowSelectedBoxAnalytics()
{
    const QString key = SelectedBoxLabelId();
    if (key.isEmpty())
        return;
    const QString conditions = m_labels.at(SelectedLabels().first()).conditions.trimmed();
    ShowBoxAnalytics(key, conditions.isEmpty() ? QStringList() : QStringList{conditions});
}

void TkmRiportEditorForm::ShowBoxFormula()
{
    const QString key = SelectedBoxLabelId();
    if (key.isEmpty())
        return;
    QString formula;
    try {
        formula = TDMRepedit::Ensure()->BoxFormula(key);
    } catch (const Exception &) {
        // A formula the server cannot tell is said so in its place.
        formula = GetLangText(9200025, QStringLiteral("BOX számítási képlete nem meghatározható"));
    }
    ShowKMMessage(GetLangText(9200320, QStringLiteral("BOX képlete:")), formula);
}

// Computes first, because the file is written from the results stored for this screen and they may
// be missing or belong to another period.
void TkmRiportEditorForm::AimValues()
{
    Compute();
    WriteAimValuesFile(m_id, TDMRepedit::ScreenId());
}

// Writes one line for each computed label, the BOX id and the formatted value with a semicolon
// between. All values are fetched before the file is opened, so an error from the server leaves an
// existing file of that name as it was.
void TkmRiportEditorForm::WriteBoxValuesFile(const QString &path)
{
    RemoveTemporaryRows();
    TDMRepedit *m = TDMRepedit::Ensure();
    QStringList lines;
    for (const TKMLabelProperty &l : m_labels)
        if (l.kind == u'N')
            lines << m->GetLabelBoxId(l.key) + QStringLiteral(";") +
                         m->GetLabelValueText(l.key, u'F', TDMRepedit::ScreenId());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw Exception(QStringLiteral("%1: %2").arg(path, file.errorString()));
    file.write((lines.join(u'\n') + u'\n').toUtf8());
}

// Fills the BOX references in a template line by line and writes the result. Both files are
// handled in binary mode and split and joined at the line feed alone, so carriage returns and a
// line feed at the end are kept: "a\nb\n" gives "a", "b" and an empty line, and joins to the same
// text.
void TkmRiportEditorForm::FillXmlTemplate(const QString &templatePath, const QString &outPath)
{
    QFile in(templatePath);
    if (!in.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("%1: %2").arg(templatePath, in.errorString()));
    TDMRepedit *m = TDMRepedit::Ensure();
    // The last label of the window with that BOX id gives the value.
    auto lookup = [&](const QString &name) {
        // A name that no label has gives an empty text. For computed labels the value is asked in
        // the 'N' form, not in the 'F' form that the window shows.
        QString value;
        for (const TKMLabelProperty &l : m_labels) {
            if (l.boxId != name)
                continue;
            if (l.kind == u'C' || l.kind == u'V')
                value = l.text;
            else if (l.kind == u'N')
                value = m->GetLabelValueText(l.key, u'N', TDMRepedit::ScreenId());
        }
        return value;
    };
    QStringList lines;
    const QList<QByteArray> raw = in.readAll().split('\n');
    // The wait window over the template's lines.
    const QString wait = GetLangText(1000906, QStringLiteral("Kérem várjon!"));
    HomeroShow(1, qMax(1, int(raw.size())), 1, 1, wait, wait, QString());
    const auto closeWait = qScopeGuard([] { HomeroClose(); });
    for (const QByteArray &line : raw) {
        lines << RepFillTemplateLine(QString::fromUtf8(line), lookup);
        HomeroStepSecond(QString());
    }
    // Opened after all the lines are filled: if a lookup fails, no half-written output is left and
    // an older file stays.
    QFile out(outPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("%1: %2").arg(outPath, out.errorString()));
    out.write(lines.join(u'\n').toUtf8());
}

// Computes the report on the server and shows the new amounts. It leaves the edit mode first, then
// refreshes the stored values and the texts, and expands the cycles unless BOX ids are shown. The
// results are kept by screen id, so each window reading them has to ask with the same id.
void TkmRiportEditorForm::Compute()
{
    TDMRepedit *m = TDMRepedit::Ensure();
    SetEditMode(false);
    HomeroShow(2, 10, 1, 1, GetLangText(9200321, QStringLiteral("Számolás")),
               GetLangText(9200321, QStringLiteral("Számolás")), QString());
    m->ComputeReport(m_id, TDMRepedit::ScreenId());
    for (TKMLabelProperty &l : m_labels) {
        if (l.kind == u'N') {
            m_values.insert(l.key, m->GetLabelValueText(l.key, u'F', TDMRepedit::ScreenId()));
            l.text = m_boxIds ? l.boxId : m_values.value(l.key);
        } else if (l.kind == u'E') {
            // The cycle-end sign belongs to the edit mode.
            l.text.clear();
        }
    }
    if (!m_boxIds)
        ExpandCycles();
    HomeroClose();
    canvas->update();
}

// Lists the values that a cycle runs through, and fills in the kind, the column and the valid
// values for the condition. For the date dimension they are the sections of the period by the
// chosen breakdown, with start and end; for others they are the active records of the dimension's
// table. An empty list means that the cycle cannot be expanded, and makeCycle then leaves it as it
// is.
QList<TkmRiportEditorForm::TCycleValue> TkmRiportEditorForm::cycleValues(int dimensionId, QChar rowKind, QChar &kind,
                                                                          QString &column, QStringList &validValues)
{
    QList<TCycleValue> out;
    auto d = repQuery({QStringLiteral("select tablanev, id_tipus, id_oszlop, oszlop_nev1, oszlop_nev2, where_oszlop "
                                      "from dimenzio_leiro where dimenzio_id = :pdim")},
                      {{QStringLiteral("pdim"), QString::number(dimensionId)}});
    d->Open();
    if (d->IsEmpty())
        return out;
    const QString type = RepFieldText(d.get(), "ID_TIPUS").left(1).toUpper();
    kind = type.isEmpty() ? QChar(u'C') : type.at(0);
    column = RepFieldText(d.get(), "WHERE_OSZLOP").trimmed();
    TDMRepedit *m = TDMRepedit::Ensure();
    if (kind == u'D') {
        QStringList captions;
        const char *defaults[] = {"Nap: ", "", ". hét", "", ". hó", ". negyedév", ". év"};
        // An entry without a default text has no caption in the text table either: for the index 3
        // nothing is looked up and the caption stays empty, but it is still added, so that the
        // index agrees with the breakdown.
        for (int i = 0; i < 7; ++i)
            captions << (defaults[i][0] ? GetLangText(9670010 + i, QString::fromUtf8(defaults[i])) : QString());
        for (const TRepDateBucket &b : RepDateBuckets(m->periodFrom, m->periodTo, m->breakdown, captions))
            out.append({b.name1, b.start.toString(Qt::ISODate), QString(), b.start, b.end});
        validValues = {QStringLiteral("DATUM")};
        return out;
    }
    const QString table = RepFieldText(d.get(), "TABLANEV").trimmed();
    const QString id = RepFieldText(d.get(), "ID_OSZLOP").trimmed();
    const QString n1 = RepFieldText(d.get(), "OSZLOP_NEV1").trimmed();
    const QString n2 = RepFieldText(d.get(), "OSZLOP_NEV2").trimmed();
    const bool partners = table.compare(u"KONYVELESI_CIMEK", Qt::CaseInsensitive) == 0;
    QString nameColumn = partners || n2.isEmpty() ? n1 : n2;
    // Names of tables and columns cannot be bound as parameters; they go into the statement as
    // text. So each of them has to pass as a plain name, and one that does not gives an empty
    // list.
    if (!KMIsPlainSqlName(table) || !KMIsPlainSqlName(id) || !KMIsPlainSqlName(nameColumn) ||
        !KMIsPlainSqlName(column))
        return out;
    const QString name = nameColumn.compare(u"PARAMS_NAME", Qt::CaseInsensitive) == 0
                             ? QStringLiteral("paramsname('%1', %2, %3)").arg(table).arg(TKMDataModule::CurrentLangId()).arg(id)
                             : QStringLiteral("to_char(%1)").arg(nameColumn);
    QStringList keys;
    const bool filtered = RepFilterKeys(m->filterText, dimensionId, keys);
    QStringList sql{QStringLiteral("select %1 name1, to_char(%2) idcol from %3 where %4 = 'E'")
                        .arg(name, id, table, partners ? QStringLiteral("knyvcim_status") : QStringLiteral("status"))};
    QList<QPair<QString, QVariant>> binds;
    if (filtered) {
        QStringList names;
        for (int i = 0; i < keys.size(); ++i) {
            // Each key gets a parameter of its own: two keys give "in (:pk0, :pk1)".
            names << QStringLiteral(":pk%1").arg(i);
            binds.append({QStringLiteral("pk%1").arg(i), keys.at(i)});
        }
        sql << QStringLiteral("and to_char(%1) in (%2)").arg(id, names.join(QStringLiteral(", ")));
    }
    sql << QStringLiteral("order by 1");
    auto q = repQuery(sql, binds);
    q->Open();
    for (q->First(); !q->Eof(); q->Next()) {
        out.append({RepFieldText(q.get(), "NAME1"), RepFieldText(q.get(), "IDCOL").trimmed(), QString(), {}, {}});
        validValues << out.last().id;
    }
    if (!filtered) {
        // Without a filter one more entry, ELSE, collects what belongs to none of the listed
        // values, and a summing cycle gets SUM at its end. Both have an empty id; tech tells them
        // apart. With a filter they are left out, since the user asked for certain values only.
        out.append({GetLangText(9002601, QStringLiteral("Kimaradt adatok")), QString(), QStringLiteral("ELSE"), {}, {}});
        if (rowKind == u'S')
            out.append({GetLangText(9002602, QStringLiteral("Összesen")), QString(), QStringLiteral("SUM"), {}, {}});
    }
    return out;
}

// Expands all the cycles of the report. Old copies go first, so that repeated computing does not
// pile them up. Then each outermost cycle is expanded, the header rows are repeated on the pages,
// and the page numbers are written last, as they depend on the final places.
void TkmRiportEditorForm::ExpandCycles()
{
    RemoveTemporaryRows();
    bool any = false;
    for (const TKMSorProperty &r : m_rows)
        any = any || (r.innerLevel > 0 && r.cycleDim > 0);
    if (!any) {
        showPageNumbers();
        return;
    }
    TDMRepedit *m = TDMRepedit::Ensure();
    int i = 0;
    while (i < m_rows.size()) {
        const TKMSorProperty &r = m_rows.at(i);
        const int before = i > 0 ? m_rows.at(i - 1).innerLevel : 0;
        // An outermost cycle starts where no cycle was open after the row before. Inner cycles are
        // not started from here: makeCycle handles them under each value of the outer one.
        if (!r.temporary && before == 0 && r.innerLevel > 0 && r.cycleDim > 0) {
            m->Ciklus_cimke_sz_elokeszit(m_id);
            QList<TRepCycleLevel> levels;
            // Returns the place behind the expanded rows, so the loop does not meet the copies.
            // The two calls around it enclose the computing of this cycle's labels.
            i = organiseCycle(i, levels);
            m->Ciklus_cimke_sz_lezar();
        } else {
            ++i;
        }
    }
    renumberRows();
    // The header copies must be in the list before Paginate gives the final places; Paginate
    // recognises them and breaks the pages in front of them.
    paginateWithHeaders();
    Paginate();
    showPageNumbers();
}

void TkmRiportEditorForm::showPageNumbers()
{
    // Known only now that the list's rows are on their pages.
    for (const TKMSorProperty &r : m_rows) {
        for (int li : r.labels) {
            TKMLabelProperty &l = m_labels[li];
            // A copy has the kind '-', and its sourceKind tells what it was made from; so the page
            // number in a repeated header shows the page it stands on.
            const QChar k = l.kind == u'-' ? l.sourceKind : l.kind;
            if (k == u'V' && l.templateText.trimmed().compare(u"PAGENUMBER", Qt::CaseInsensitive) == 0)
                l.text = QString::number(r.page);
        }
    }
}

// Makes a temporary copy of a row with labels of its own, appended to m_labels. The caller puts it
// into m_rows. The header flag is dropped, so that a copy is not taken for a header, and cycleDim
// is not carried over, so it does not start a cycle. Cycle ends and pictures are not copied.
TKMSorProperty TkmRiportEditorForm::copyOfRow(const TKMSorProperty &source)
{
    TKMSorProperty copy;
    copy.height = source.height;
    copy.color = source.color;
    copy.flags = source.flags & ~RepRowFlag::Header;
    copy.cycleCaption = source.cycleCaption;
    copy.cycleLevel = source.cycleLevel;
    copy.innerLevel = source.innerLevel;
    copy.temporary = true;
    addRowLineLabels(copy, QStringLiteral(" a%1/1\t").arg(source.key), 0);
    for (int li : source.labels) {
        const TKMLabelProperty &src = m_labels.at(li);
        if (!QStringLiteral("BCNSV").contains(src.kind))
            continue;
        // The label is copied before the append, which may move the list and make src void.
        TKMLabelProperty l = src;
        l.key = src.key + QStringLiteral("/1");
        l.kind = u'-';
        l.sourceKind = src.kind;
        l.selected = false;
        m_labels.append(l);
        copy.labels.append(int(m_labels.size()) - 1);
    }
    return copy;
}

// Puts copies of the header rows at the top of each page after the first. Heights are added up; a
// row that asks for a page break or does not fit starts a new page. With a page height of 1047, a
// header of 40 and 1030 already used, a row of 20 would end at 1050: the header copy goes in
// before it, and the height used becomes 40 + 20 = 60.
void TkmRiportEditorForm::paginateWithHeaders()
{
    QList<TKMSorProperty> headerRows;
    // The headers are copied into a list of their own because m_rows grows in the loop. The label
    // indices in them stay good, since labels are only appended here.
    for (const TKMSorProperty &r : m_rows)
        if (!r.temporary && r.kind == u'H')
            headerRows << r;
    if (headerRows.isEmpty())
        return;
    const int pageHeight = PageSize().height();
    int y = 0;
    for (int i = 0; i < m_rows.size(); ++i) {
        const TKMSorProperty &r = m_rows.at(i);
        // With y at 0 the row is the first on its page, and breaking would only give an empty
        // page.
        if (y > 0 && ((r.flags & RepRowFlag::PageBreak) || y + r.height > pageHeight)) {
            // The new page begins with the header rows, then the row that began it.
            y = 0;
            for (const TKMSorProperty &h : headerRows) {
                TKMSorProperty copy = copyOfRow(h);
                copy.headerCopy = true;
                m_rows.insert(i, copy);
                y += h.height;
                // i moves on with each copy, so several headers keep their order, and afterwards
                // it points to the row that started the page again.
                ++i;
            }
        }
        y += m_rows.at(i).height;
    }
    renumberRows();
}

// Cuts the rows of one cycle out as a template and has them expanded. With the inner levels 0, 1,
// 1, 2, 2, 1, 0 and the start at index 1, the template is the rows 1 to 5; the last row, where the
// cycle closes, stays outside and is not repeated. It returns a place at least one further on, so
// that ExpandCycles always advances.
int TkmRiportEditorForm::organiseCycle(int start, QList<TRepCycleLevel> &levels)
{
    // The template: the rows from the cycle start as long as they lie inside the cycle,
    // the rows of its inner cycles among them.
    const int level = m_rows.at(start).innerLevel;
    int end = start;
    while (end < m_rows.size() && !m_rows.at(end).temporary && m_rows.at(end).innerLevel >= level &&
           m_rows.at(end).innerLevel > 0)
        ++end;
    if (end == start)
        return start + 1;
    // A copy of the rows, as m_rows grows while they are being used. Their label indices still
    // point into m_labels.
    const QList<TKMSorProperty> templateRows = m_rows.mid(start, end - start);
    bool data = false;
    const int pos = makeCycle(templateRows, start, true, levels, data);
    renumberRows();
    return qMax(pos, start + 1);
}

// Writes the amounts of one cycle value into a row and returns whether the row is worth keeping. A
// row without computed labels is kept; one with them is kept if an amount shows something other
// than 0, or if zero rows were asked for. The shown text decides, so an amount rounded to "0"
// counts as zero.
bool TkmRiportEditorForm::fillCycleRow(TKMSorProperty &row, const TCycleValue &value, const QString &condition,
                                       QStringList &collectors)
{
    TDMRepedit *m = TDMRepedit::Ensure();
    bool hasNumbers = false, zero = true;
    for (int li : row.labels) {
        TKMLabelProperty &l = m_labels[li];
        const QChar k = l.kind == u'-' ? l.sourceKind : l.kind;
        if (k == u'B' || k == u'S') {
            l.text = value.name1;
        } else if (k == u'N') {
            const QString key = l.key.endsWith(QLatin1String("/1")) ? l.key.chopped(2) : l.key;
            QString text;
            const double amount = m->Ciklus_cimke_szamol(key, condition, text, collectors);
            l.text = text;
            // Kept for later uses: conditions for the analytics of this label, and the value's
            // name as the category in the chart.
            l.conditions = condition;
            l.templateText = value.name1;
            if (amount != 0)
                collectors << key + QStringLiteral(";") + QString::number(amount, 'g', 15);
            hasNumbers = true;
            zero = zero && (text.isEmpty() || text == u"0");
        }
    }
    return !hasNumbers || !zero || m->zeroRows;
}

// Repeats the template for each value of its cycle and calls itself for the cycles within. pos is
// where the next row goes, and the return value is the place behind the last one. levels holds the
// values of the cycles around this one, outermost first; the entry added here is removed at the
// end, so the caller finds the list as it was.
int TkmRiportEditorForm::makeCycle(const QList<TKMSorProperty> &templateRows, int pos, bool inPlace,
                                   QList<TRepCycleLevel> &levels, bool &anyData)
{
    TDMRepedit *m = TDMRepedit::Ensure();
    const TKMSorProperty &first = templateRows.first();
    TRepCycleLevel level;
    QStringList valid;
    const QList<TCycleValue> values = cycleValues(first.cycleDim, first.kind, level.kind, level.column, valid);
    // A dimension the description does not know leaves the cycle as it stands.
    if (values.isEmpty())
        return inPlace ? pos + int(templateRows.size()) : pos;
    level.validValues = valid;
    levels.append(level);
    for (int v = 0; v < values.size(); ++v) {
        const TCycleValue &value = values.at(v);
        levels.last().value = value.id;
        levels.last().tech = value.tech;
        m->subFrom = value.start;
        m->subTo = value.end;
        // Built from all the levels, so a row of an inner cycle is limited by the outer values as
        // well.
        const QString condition = RepCycleCondition(levels);
        // The first value fills the template rows where they stand, the others get copies.
        const bool here = inPlace && v == 0;
        const int firstRow = pos;
        QStringList collectors;
        bool data = false;
        for (int t = 0; t < templateRows.size();) {
            if (templateRows.at(t).innerLevel > first.innerLevel) {
                // An inner cycle: its rows are repeated for each of its values under this one.
                int u = t;
                // With the inner levels 1, 1, 2, 2, 1 the first two rows are filled, then t = 2
                // and u = 4 give the inner cycle its two rows, and the work goes on with the row
                // at 4.
                while (u < templateRows.size() && templateRows.at(u).innerLevel > first.innerLevel)
                    ++u;
                bool inner = false;
                pos = makeCycle(templateRows.mid(t, u - t), pos, here, levels, inner);
                data = data || inner;
                // The inner cycle has set its own dates, so those of this value are put back for
                // the rows that follow.
                m->subFrom = value.start;
                m->subTo = value.end;
                t = u;
                continue;
            }
            if (!here)
                m_rows.insert(pos, copyOfRow(templateRows.at(t)));
            // The call stands in front of the ||, so it runs even if an earlier row had data; the
            // other way round the later rows would stay unfilled.
            data = fillCycleRow(m_rows[pos], value, condition, collectors) || data;
            ++pos;
            ++t;
        }
        // A value whose copied rows are all zero leaves none, unless zero rows are asked.
        if (!here && !data) {
            QList<int> gone;
            for (int k = firstRow; k < pos; ++k)
                gone << m_rows.at(k).labels;
            m_rows.remove(firstRow, pos - firstRow);
            // These labels are the ones appended last, so removing them does not shift the indices
            // the template rows hold. Labels from an earlier part of the list could not be removed
            // here without spoiling the template.
            removeLabels(gone);
            pos = firstRow;
        }
        anyData = anyData || data;
    }
    levels.removeLast();
    return pos;
}

// Keys of the window: Escape closes it, with the question about unsaved changes in closeEvent, and
// a typed character begins a label. The character must be above 32, so blank, Enter and Tab are
// excluded, and exactly one row of the shown page must be selected.
void TkmRiportEditorForm::keyPressEvent(QKeyEvent *event)
{
    const QString typed = event->text();
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Home and End take the row editor's page to its top and bottom (the page scrolls by
    // itself with the arrows and Page Up/Down).
    if (pages->currentIndex() == 0 && !(event->modifiers() & Qt::ControlModifier) &&
        (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        QScrollBar *down = canvasScroll->verticalScrollBar();
        down->setValue(event->key() == Qt::Key_Home ? down->minimum() : down->maximum());
        return;
    }
    // A printable character starts a new label in the selected row.
    if (m_editRight && typed.size() == 1 && typed.at(0).unicode() > 32 && SelectedRows().size() == 1 &&
        m_rows.at(SelectedRows().first()).page == m_page) {
        repEditGuarded(this, [&] { NewLabel(typed); });
        return;
    }
    TZForm::keyPressEvent(event);
}

// Asks about unsaved changes, for which the enabled save button stands. Yes saves and closes, No
// closes without saving, and Cancel or closing the question keeps the window open.
void TkmRiportEditorForm::closeEvent(QCloseEvent *event)
{
    if (SBtnSave->isEnabled()) {
        const int answer = AppMessageDlgByID(9001310, mtConfirmation, mbYes | mbNo | mbCancel,
                                             QStringLiteral("Menti a riport beállításait?"));
        if (answer == mrYes) {
            bool saved = false;
            repEditGuarded(this, [&] {
                Save();
                // Reached only if Save did not throw. repEditGuarded does not hand the error on to
                // this method, so without the flag the window would close after a failed save and
                // the changes would be lost.
                saved = true;
            });
            if (!saved) {
                event->ignore();
                return;
            }
        } else if (answer != mrNo) {
            event->ignore();
            return;
        }
    }
    TZForm::closeEvent(event);
}
