/*
 * Shows rented assets as rows and days as columns, and lets the user open, create or pick a lend
 * from the grid. InitCalendar derives the period and writes it into the date fields; BuildCalendar
 * reads those fields and the filters, queries the assets and then the lends, and hands TCalModel a
 * matrix of day cells. The delegate and the header paint straight from that model. The rows in
 * m_lends stay behind the picture: a cell holds a lend id, focusCell copies it to m_currentLend,
 * and the panel, the next button and the double click look the details up by it. Unavailability
 * periods travel as lends with negative ids.
 */
#include "fleet/rental/facal.h"

#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/dateinterval.h"
#include "controls/zcomboedit.h"
#include "controls/zcxedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "fleet/rental/faasset.h"
#include "fleet/rental/faborrowtype.h"
#include "fleet/rental/facontract.h"
#include "fleet/rental/fadatamod.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/sites/brands.h"
#include "partners/customerselect.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/gridexportprint.h"

#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace qiro::masterdata;

namespace qiro::fleet {

namespace {

// A whole-number setting of the calendar; unset or not above zero keeps the window's own.
int CalSetting(const char *code, int fallback)
{
    // Without a data module the value is 0 and the fallback applies. A stored 0 cannot be told
    // from an unset one: asking for 0 extra days on the left still gives the 3 that InitCalendar
    // passes.
    Tdata_mod *dm = Tdata_mod::Instance();
    const int v = dm ? dm->GetSysParamInt(QString::fromLatin1(code)) : 0;
    return v > 0 ? v : fallback;
}

// The header's own minimum (from the font) would silently widen a narrower setting.
void LetSectionsShrinkTo(QHeaderView *header, int size)
{
    // The minimum is only ever lowered. With a font minimum of 30, a size of 26 makes it 26, while
    // a size of 40 leaves it at 30.
    header->setMinimumSectionSize(std::min(size, header->minimumSectionSize()));
}

// The state boxes and the lend states each selects (partly billed counts under received
// and billed as well); the eighth box is the unavailability rows.
const struct
{
    int textId;
    const char *text;
    // A ready piece of an SQL in-list, joined with commas in BuildCalendar. A state may appear
    // twice there, as 11 does, without changing the result. The order of the entries matters,
    // because the boxes at index 3 and 6 are addressed by number.
    const char *states;
} kStateBoxes[8] = {{2001719, "Ajánlat", "1"},
                    {2001720, "Foglalás", "2"},
                    {2001721, "Szerződés", "3"},
                    {2001722, "Kiadva", "4"},
                    {2001723, "Visszavéve", "5, 11"},
                    {2001724, "Számlázva", "6, 7, 8, 9, 11"},
                    {2002685, "Ideiglenes felfüggesztés", ""},
                    {2001814, "Részben számlázva", "11"}};

QColor Colour(const TCalCell &cell)
{
    // The lend id goes along with the state because an unavailability row carries state 3 like a
    // contract and differs by its negative id.
    const TCalColour c = CalStateColour(cell.stateId, cell.lendId);
    return QColor(c.r, c.g, c.b);
}

bool Holds(std::uint8_t flags, std::uint8_t bit)
{
    return (flags & bit) != 0;
}

// Draws a day cell: empty, a whole day, a collision, or half-discs where lends end and start.
class TCalDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The cast holds because the grid uses the TCalModel directly. A proxy model between the
        // two would break it here, and the row and column numbers below as well.
        const auto *model = static_cast<const TCalModel *>(index.model());
        const TCalCell *cell = model->Cell(index.row(), index.column());
        // Asset columns have no day cell, so they are drawn as ordinary text cells.
        if (!cell) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QRect r = option.rect;
        // With four asset columns, column 6 is the day two after the start. Days 6 and 7 of the
        // week, Saturday and Sunday, get the grey ground.
        const QDate day = model->Start().addDays(index.column() - kCalAssetColumns);
        const QColor base = day.dayOfWeek() >= 6 ? QColor(192, 192, 192) : QColor(Qt::white);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The order of the tests sets the priority: a collision is red even where a lend starts or
        // ends, and the discs are considered only when neither an empty day nor a collision
        // applies.
        if (cell->Empty()) {
            painter->fillRect(r, base);
        } else if (Holds(cell->flags, kCalCollision)) {
            painter->fillRect(r, QColor(255, 0, 0));
        } else if (!Holds(cell->flags, kCalBoundary) && !Holds(cell->startFlags, kCalBoundary)) {
            // No boundary in either flag set means that the lend runs through the whole day.
            painter->fillRect(r, Colour(*cell));
        } else {
            painter->fillRect(r, base);
            painter->setPen(Qt::NoPen);
            painter->setBrush(Colour(*cell));
            // At the first and last shown day the neighbour lies outside the days and comes back
            // null, which the test below treats like an empty one.
            const TCalCell *prev = model->Cell(index.row(), index.column() - 1);
            const TCalCell *next = model->Cell(index.row(), index.column() + 1);
            // A lend that starts and ends on this day is drawn as one full disc, provided neither
            // neighbour runs into it. The day before must be empty or end there, and the day after
            // must be empty or start there; otherwise the half-discs show the joins.
            const bool alone = Holds(cell->flags, kCalBoundary) && Holds(cell->startFlags, kCalBoundary) &&
                               (!prev || prev->Empty() || Holds(prev->flags, kCalBoundary)) &&
                               (!next || next->Empty() || Holds(next->startFlags, kCalBoundary));
            if (alone) {
                painter->drawEllipse(r);
            } else {
                // Each half-disc is a whole ellipse centred on a side edge and cut by the clip. In
                // a cell 26 wide h is 13: the ending disc covers -13 to 13 and shows its right
                // half, the starting one covers 13 to 39 and shows its left half.
                const int h = r.width() / 2;
                painter->setClipRect(r);
                // These two tests are independent, so a day on which one lend ends and another
                // starts gets both halves. The flags member marks the end and startFlags the
                // start.
                if (Holds(cell->flags, kCalBoundary))
                    painter->drawEllipse(QRect(r.left() - h, r.top(), 2 * h, r.height()));
                if (Holds(cell->startFlags, kCalBoundary))
                    painter->drawEllipse(QRect(r.left() + h, r.top(), r.width(), r.height()));
            }
        }
        // The clip set for the half-discs is lifted first. The inset of 1 keeps the two-pixel
        // frame inside the cell, so repainting a neighbour does not cut it.
        if (option.state & QStyle::State_Selected) {
            painter->setClipping(false);
            painter->setPen(QPen(QColor(0, 0, 255), 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(r.adjusted(1, 1, -1, -1));
        }
        painter->restore();
    }
};

// What the lend panel shows of a partner: the code and title before the name, and the
// address with the telephones and the e-mail.
const char *const kPartnerFields[] = {"id",   "code",  "title",   "postcode",      "address",
                                      "city", "phone", "ksh_ico", "person_number", "main_email"};

// Builds the partner columns for one joined customer row: alias cu with prefix cus gives
// "cu.cus_id cus_id" and so on. The order must stay that of kPartnerFields, because the union in
// BuildCalendar matches columns by position. The text uses the :l bind, so the statement around it
// has to supply the language.
QString partnerColumns(const char *alias, const char *prefix)
{
    const QString a = QString::fromLatin1(alias), p = QString::fromLatin1(prefix);
    return QStringLiteral(
               "%1.cus_id %2_id, %1.cus_code %2_code, paramsname('CUS_TITLE', :l, %1.cus_title_id) "
               "%2_title, %1.cus_postcode %2_postcode, %1.cus_address %2_address, %1.cus_city "
               "%2_city, trim(%1.cus_tel || ' ' || %1.cus_mobil) %2_phone, %1.ksh_ico %2_ksh_ico, "
               "%1.person_number %2_person_number, %1.main_email %2_main_email")
        .arg(a, p);
}

// An unavailability period has no partner: the same columns, empty.
QString noPartnerColumns(const char *prefix)
{
    // The names come from kPartnerFields, for example '' cus_id, '' cus_code. The empty id reads
    // as 0 in showLend, which then clears the partner's fields.
    QStringList out;
    for (const char *f : kPartnerFields)
        out << QStringLiteral("'' %1_%2").arg(QString::fromLatin1(prefix), QString::fromLatin1(f));
    return out.join(QStringLiteral(", "));
}

QLabel *PanelLabel(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

// Replaces the whole content in one reset, after which the view has no current cell or selection;
// BuildCalendar sets the current cell again. The matrix must have a row for each asset and a cell
// for each day, since Cell checks the column against m_days and not against the row's own length.
void TCalModel::Reset(const QList<QVariantMap> &assets, const QDate &start, int days,
                      const QList<QList<TCalCell>> &cells)
{
    beginResetModel();
    m_assets = assets;
    m_start = start;
    m_days = days;
    m_cells = cells;
    endResetModel();
}

int TCalModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, so an index that is itself a cell has no children. The same holds for the
    // columns.
    return parent.isValid() ? 0 : int(m_assets.size());
}

int TCalModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kCalAssetColumns + m_days;
}

// Returns null for an asset column and for a position outside the matrix, which lets callers ask
// for a cell's neighbours without checking the edges first. The pointer leads into m_cells and is
// good until the next Reset.
const TCalCell *TCalModel::Cell(int row, int column) const
{
    const int day = column - kCalAssetColumns;
    if (row < 0 || row >= m_cells.size() || day < 0 || day >= m_days)
        return nullptr;
    return &m_cells[row][day];
}

QVariant TCalModel::data(const QModelIndex &index, int role) const
{
    if (index.column() >= kCalAssetColumns) {
        // The delegate paints the days by colour; their text is what a print or an export
        // of the calendar shows instead: a booked day, or two bookings that collide.
        const TCalCell *cell = Cell(index.row(), index.column());
        if (role != Qt::DisplayRole || !cell || cell->Empty())
            return {};
        return Holds(cell->flags, kCalCollision) ? QStringLiteral("X") : QStringLiteral("*");
    }
    const QVariantMap asset = m_assets.value(index.row());
    // The yellow mark covers the asset columns alone, as day columns have already returned above.
    // DELAYED is a count of overdue lends, or null when the query was built without it, which
    // reads as 0.
    if (role == Qt::BackgroundRole && m_markDelayed && asset.value(QStringLiteral("DELAYED")).toInt() > 0)
        return QColor(255, 255, 0);
    if (role != Qt::DisplayRole)
        return {};
    if (index.column() == 3)
        return qiro::FixedNumberText(asset.value(QStringLiteral("USAGE")).toDouble(), 2);
    // Column 3 has returned above, so the three names cover the columns that remain.
    static const char *const fields[3] = {"NAME", "LIC_PLATE_NUM", "CARTYPE_DESC"};
    return asset.value(QLatin1String(fields[index.column()]));
}

namespace {

// The text ids of the months are consecutive: January is 3000118, so March is 3000120. The date
// must be valid, because the month of an invalid one is 0 and would index before the array.
QString CalMonthName(const QDate &day)
{
    static const char *const months[12] = {"január",     "február", "március",  "április",
                                           "május",      "június",  "július",   "augusztus",
                                           "szeptember", "október", "november", "december"};
    return GetLangText(3000118 + day.month() - 1, QString::fromUtf8(months[day.month() - 1]));
}

// The day columns' header: over the days of each month a band that names it, the day
// numbers under it; the asset columns' captions stand over both rows.
class TCalHeader : public QHeaderView
{
public:
    TCalHeader(TCalModel *model, QWidget *parent) : QHeaderView(Qt::Horizontal, parent), m_model(model) {}

    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        // Room for two lines of text, the month band and the day number, plus 10 pixels of
        // padding.
        size.setHeight(2 * fontMetrics().height() + 10);
        return size;
    }

protected:
    // Sections are painted one at a time, so no single call can draw a month's band. Each call
    // places the caption in the middle of the whole band and clips it to its own section; side by
    // side the slices make up one text.
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        // Until the first Reset the start date is invalid and no day can be derived from a column.
        if (logicalIndex < kCalAssetColumns || !m_model->Start().isValid()) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        const QDate day = m_model->Start().addDays(logicalIndex - kCalAssetColumns);
        const int half = rect.height() / 2;
        // The band runs from the month's first shown day to its last.
        const int first =
            kCalAssetColumns +
            int(m_model->Start().daysTo(std::max(m_model->Start(), QDate(day.year(), day.month(), 1))));
        // Taken with four asset columns and a start on the 10th of a 31-day month: that month's
        // band runs from column 4 to column 25, and the next one begins at column 26. The limits
        // on both sides keep a month that is partly shown within the grid's columns.
        const int last =
            std::min(m_model->columnCount() - 1,
                     kCalAssetColumns +
                         int(m_model->Start().daysTo(QDate(day.year(), day.month(), day.daysInMonth()))));
        // A section scrolled out to the left has a negative position. The caption is thus centred
        // on the month's full band and scrolls with it, not on the part still in sight.
        const int left = sectionViewportPosition(first);
        const int right = sectionViewportPosition(last) + sectionSize(last);
        const QRect band(left, rect.top(), right - left, half);
        painter->save();
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = QRect(rect.left(), rect.top(), rect.width(), half);
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        painter->setClipRect(option.rect);
        painter->drawText(band.adjusted(2, 0, -2, 0), Qt::AlignCenter,
                          CalBandCaption(day, band.width() - 4, fontMetrics()));
        // The clip covers the upper half only and has to go before the day number is drawn under
        // it.
        painter->setClipping(false);
        // The lower half takes the odd pixel: a height of 41 splits into 20 and 21.
        option.rect = QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        painter->drawText(option.rect, Qt::AlignCenter, QString::number(day.day()));
        painter->restore();
    }

private:
    // Not owned; the form is its parent. The header reads the start date and the column count from
    // it at each paint.
    TCalModel *m_model;
};

} // namespace

// Tries the forms from the longest to the shortest and returns the first that fits: month and
// year, the month alone, year and month in digits, and at last the month's two digits such as
// "03.". That last form is returned even when it is too wide, so a narrow band gets a cut caption
// and not an empty one.
QString CalBandCaption(const QDate &day, int width, const QFontMetrics &metrics)
{
    const QString month = CalMonthName(day);
    const QStringList forms{
        month + QLatin1Char(' ') + QString::number(day.year()), month,
        QStringLiteral("%1.%2.").arg(day.year()).arg(day.month(), 2, 10, QLatin1Char('0')),
        QStringLiteral("%1.").arg(day.month(), 2, 10, QLatin1Char('0'))};
    for (const QString &form : forms)
        if (metrics.horizontalAdvance(form) <= width)
            return form;
    return forms.last();
}

QVariant TCalModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Display text and tip are answered here; other roles and the vertical header keep the base
    // class's answers.
    const bool text = role == Qt::DisplayRole || role == Qt::ToolTipRole;
    if (orientation != Qt::Horizontal || !text)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < kCalAssetColumns) {
        static const int ids[kCalAssetColumns] = {9604001, 2002018, 9604020, 2060286};
        static const char *const texts[kCalAssetColumns] = {"Név", "Rendszám", "Típus", "Kihasz.%"};
        return GetLangText(ids[section], QString::fromUtf8(texts[section]));
    }
    // A day's caption is its number; its month stands on the band over it (and in its tip).
    const QDate day = m_start.addDays(section - kCalAssetColumns);
    if (role == Qt::ToolTipRole)
        return CalMonthName(day) + QLatin1Char(' ') + QString::number(day.year());
    return QString::number(day.day());
}

// Builds the controls, loads the asset groups and connects the signals, but leaves the grid empty.
// The caller runs InitCalendar next, which sets the period and fills it. The choosing flag
// switches the window between picking an asset with its days for a caller and working on lends.
Tfa_cal::Tfa_cal(bool choosing, QWidget *owner) : TZForm(owner), m_choosing(choosing)
{
    SetName(QStringLiteral("fa_cal"));
    setWindowTitle(GetLangText(2001753, QStringLiteral("Naptár")));
    auto *layout = new QVBoxLayout(this);
    // The window never gets narrower than its texts need.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    auto *search = new QHBoxLayout;
    const auto picker = [this](const char *name) {
        auto *e = new TZComboEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    contract_id = new QLineEdit(this);
    contract_id->setObjectName(QStringLiteral("contract_id"));
    cbe_s_customer = picker("cbe_s_customer");
    TBrand = picker("TBrand");
    search->addWidget(new QLabel(GetLangText(2001714, QStringLiteral("Szerződésszám")), this));
    search->addWidget(contract_id);
    search->addWidget(new QLabel(GetLangText(2001453, QStringLiteral("Vevő")), this));
    search->addWidget(cbe_s_customer, 2);
    search->addWidget(new QLabel(GetLangText(1010194, QStringLiteral("&Márka")), this));
    search->addWidget(TBrand, 1);
    auto *freeBox = new QGroupBox(GetLangText(2002332, QStringLiteral("Időszakban szabad eszközök")), this);
    auto *freeRow = new QGridLayout(freeBox);
    const auto dateEdit = [](QWidget *parent, const char *name) {
        auto *e = new TZDateEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    const auto timeEdit = [](QWidget *parent, const char *name) {
        auto *e = new TZcxTimeEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setDisplayFormat(QStringLiteral("HH:mm"));
        return e;
    };
    de_free_from = dateEdit(freeBox, "de_free_from");
    dp_free_from = timeEdit(freeBox, "dp_free_from");
    de_free_to = dateEdit(freeBox, "de_free_to");
    dp_free_to = timeEdit(freeBox, "dp_free_to");
    // The end time starts at 23:59 so that picking just an end date takes in that whole day.
    dp_free_to->setTime(QTime(23, 59));
    btn_set_free_date = new QPushButton(QStringLiteral("&---"), freeBox);
    btn_set_free_date->setObjectName(QStringLiteral("btn_set_free_date"));
    chk_not_released = new QCheckBox(GetLangText(9647001, QStringLiteral("Vissza nem hozottak is")), freeBox);
    chk_not_released->setObjectName(QStringLiteral("chk_not_released"));
    freeRow->addWidget(de_free_from, 0, 0);
    freeRow->addWidget(dp_free_from, 0, 1);
    freeRow->addWidget(new QLabel(QStringLiteral("-"), freeBox), 0, 2);
    freeRow->addWidget(de_free_to, 0, 3);
    freeRow->addWidget(dp_free_to, 0, 4);
    freeRow->addWidget(btn_set_free_date, 0, 5);
    freeRow->addWidget(chk_not_released, 1, 0, 1, 6);
    auto *sortBox = new QGroupBox(GetLangText(2060287, QStringLiteral("Sorrend")), this);
    auto *sortRow = new QHBoxLayout(sortBox);
    // The order of these four must match the orders array in BuildCalendar, which picks its sort
    // by the index of the checked button.
    const struct
    {
        int textId;
        const char *text;
    } sorts[4] = {{1000390, "Megnevezés"}, {2002018, "Rendszám"}, {2002011, "Modell"}, {2060286, "Kihasz.%"}};
    for (int i = 0; i < 4; ++i) {
        rb_sort[i] =
            new QRadioButton(GetLangText(sorts[i].textId, QString::fromUtf8(sorts[i].text)), sortBox);
        rb_sort[i]->setObjectName(QStringLiteral("rb_sort_%1").arg(i));
        sortRow->addWidget(rb_sort[i]);
    }
    rb_sort[0]->setChecked(true);
    search->addWidget(sortBox);
    chk_mark_delayed = new QCheckBox(GetLangText(2003104, QStringLiteral("Késésben lévők jelölése")), this);
    chk_mark_delayed->setObjectName(QStringLiteral("chk_mark_delayed"));
    search->addWidget(chk_mark_delayed);
    layout->addLayout(search);
    auto *top = new QHBoxLayout;
    auto *periodBox = new QGroupBox(GetLangText(2002331, QStringLiteral("Megjelenített időszak")), this);
    auto *periodRow = new QHBoxLayout(periodBox);
    de_from = new TZDateEdit(periodBox);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(periodBox);
    de_to->setObjectName(QStringLiteral("de_to"));
    periodRow->addWidget(de_from);
    periodRow->addWidget(new QLabel(QStringLiteral("-"), periodBox));
    periodRow->addWidget(de_to);
    btn_set_date = new QPushButton(QStringLiteral("&---"), periodBox);
    btn_set_date->setObjectName(QStringLiteral("btn_set_date"));
    periodRow->addWidget(btn_set_date);
    auto *periods = new QVBoxLayout;
    periods->addWidget(periodBox);
    periods->addWidget(freeBox);
    top->addLayout(periods);
    auto *states = new QGroupBox(GetLangText(2001718, QStringLiteral("Megjelenített állapotok")), this);
    auto *stateGrid = new QGridLayout(states);
    // Index i is also the index into kStateBoxes and the number BuildCalendar tests. Three boxes
    // go to a row, so box 7 lands in row 2, column 1.
    for (int i = 0; i < 8; ++i) {
        chk_state[i] =
            new QCheckBox(GetLangText(kStateBoxes[i].textId, QString::fromUtf8(kStateBoxes[i].text)), states);
        chk_state[i]->setObjectName(QStringLiteral("chk_state_%1").arg(i));
        chk_state[i]->setChecked(true);
        stateGrid->addWidget(chk_state[i], i / 3, i % 3);
    }
    top->addWidget(states);
    auto *groups = new QGroupBox(GetLangText(2001725, QStringLiteral("Csoportok")), this);
    auto *groupGrid = new QGridLayout(groups);
    lst_groups = new QListWidget(groups);
    lst_groups->setObjectName(QStringLiteral("lst_groups"));
    lst_groups->setMaximumHeight(70);
    btn_set_all = new QPushButton(GetLangText(2001736, QStringLiteral("Mind")), groups);
    btn_set_all->setObjectName(QStringLiteral("btn_set_all"));
    btn_unset_all = new QPushButton(GetLangText(2001737, QStringLiteral("Egyik sem")), groups);
    btn_unset_all->setObjectName(QStringLiteral("btn_unset_all"));
    chk_not_valid = new QCheckBox(GetLangText(2001812, QStringLiteral("Nem érvényesek is")), groups);
    chk_not_valid->setObjectName(QStringLiteral("chk_not_valid"));
    chk_other_sites = new QCheckBox(GetLangText(1011636, QStringLiteral("Más telephelyiek is")), groups);
    chk_other_sites->setObjectName(QStringLiteral("chk_other_sites"));
    groupGrid->addWidget(lst_groups, 0, 0, 3, 1);
    groupGrid->addWidget(btn_set_all, 0, 1);
    groupGrid->addWidget(btn_unset_all, 1, 1);
    groupGrid->addWidget(chk_not_valid, 0, 2);
    groupGrid->addWidget(chk_other_sites, 1, 2);
    cb_filter_not_empty = new QCheckBox(GetLangText(2001727, QStringLiteral("Csak foglaltak")), groups);
    cb_filter_not_empty->setObjectName(QStringLiteral("cb_filter_not_empty"));
    groupGrid->addWidget(cb_filter_not_empty, 2, 2);
    top->addWidget(groups, 1);
    btn_refresh = new QPushButton(GetLangText(2001726, QStringLiteral("Frissít")), this);
    btn_refresh->setObjectName(QStringLiteral("btn_refresh"));
    top->addWidget(btn_refresh, 0, Qt::AlignBottom);
    layout->addLayout(top);

    model = new TCalModel(this);
    grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setModel(model);
    grid->setItemDelegate(new TCalDelegate(grid));
    // Single cells are selected, not rows, because TakeSelection reads the selected cells as days.
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->setHorizontalHeader(new TCalHeader(model, grid));
    // The header works out a month's band from neighbouring column numbers, so the columns must
    // stay in their order.
    grid->horizontalHeader()->setSectionsMovable(false);
    layout->addWidget(grid, 1);

    auto *panel = new QGroupBox(this);
    auto *panelGrid = new QGridLayout(panel);
    // Each entry holds the address of the label member that the loop below creates, so these
    // labels do not exist before the loop has run.
    const struct
    {
        int textId;
        const char *text;
        QLabel **label;
        const char *name;
    } fields[] = {{2001654, "AZONOSÍTÓ:", &l_contract, "l_contract"},
                  {2001655, "ÁLLAPOT:", &l_state, "l_state"},
                  {2001494, "Állóeszköz csoport", &l_group, "l_group"},
                  {2001470, "Állóeszköz", &l_asset, "l_asset"},
                  {2002018, "Rendszám", &l_plate, "l_plate"},
                  {2001453, "Vevő", &l_customer, "l_customer"},
                  {2001490, "Gépkocsivezető", &l_driver, "l_driver"},
                  {2001486, "Kölcs. kezdete", &l_start, "l_start"},
                  {2001487, "Kölcs. vége", &l_end, "l_end"},
                  {2001677, "Megjegyzés", &l_memo, "l_memo"}};
    int at = 0;
    for (const auto &f : fields) {
        *f.label = PanelLabel(panel, f.name);
        // Five pairs of caption and value go to a row, each taking two columns. The customer at
        // index 5 has its caption in row 1, column 0 and its value in column 1; the driver at
        // index 6 has its value in column 3.
        panelGrid->addWidget(new QLabel(GetLangText(f.textId, QString::fromUtf8(f.text)), panel), at / 5,
                             (at % 5) * 2);
        panelGrid->addWidget(*f.label, at / 5, (at % 5) * 2 + 1);
        ++at;
    }
    // Under the customer's and the driver's name, the address each is reached at.
    const auto addressMemo = [panel, panelGrid](const char *name, QLabel *over) {
        auto *memo = new QPlainTextEdit(panel);
        memo->setObjectName(QString::fromLatin1(name));
        memo->setReadOnly(true);
        memo->setFixedHeight(memo->fontMetrics().lineSpacing() * 4);
        int row = 0, column = 0, rows = 0, columns = 0;
        // Looks up where the name was placed, so that the memo shares its column even if the table
        // is reordered. The ten fields fill rows 0 and 1, which leaves row 2 for the memos; an
        // eleventh field would land there too.
        panelGrid->getItemPosition(panelGrid->indexOf(over), &row, &column, &rows, &columns);
        panelGrid->addWidget(memo, 2, column);
        return memo;
    };
    memo_customer = addressMemo("memo_customer", l_customer);
    memo_driver = addressMemo("memo_driver", l_driver);
    btn_next = new QPushButton(GetLangText(1006077, QStringLiteral("Következő")), panel);
    btn_next->setObjectName(QStringLiteral("btn_next"));
    // Stays hidden until focusCell meets a cell where lends collide.
    btn_next->hide();
    panelGrid->addWidget(btn_next, 0, 10);
    layout->addWidget(panel);

    auto *buttons = new QHBoxLayout;
    btn_new = new QPushButton(GetLangText(2001738, QStringLiteral("Új")), this);
    btn_new->setObjectName(QStringLiteral("btn_new"));
    buttons->addWidget(btn_new);
    btn_new_to_existing = new QPushButton(GetLangText(2001739, QStringLiteral("Kiválasztás")), this);
    btn_new_to_existing->setObjectName(QStringLiteral("btn_new_to_existing"));
    btn_disposal = new QPushButton(GetLangText(9604040, QStringLiteral("Új felfüggesztés")), this);
    btn_disposal->setObjectName(QStringLiteral("btn_disposal"));
    btn_asset = new QPushButton(GetLangText(9604041, QStringLiteral("Eszköz adatai")), this);
    btn_asset->setObjectName(QStringLiteral("btn_asset"));
    btn_close = new QPushButton(GetLangText(2001415, QStringLiteral("&Bezár")), this);
    btn_close->setObjectName(QStringLiteral("btn_close"));
    buttons->addWidget(btn_new_to_existing);
    buttons->addWidget(btn_disposal);
    buttons->addWidget(btn_asset);
    btn_print = new QPushButton(GetLangText(1000070, QStringLiteral("&Nyomtat")), this);
    btn_print->setObjectName(QStringLiteral("btn_print"));
    buttons->addWidget(btn_print);
    buttons->addStretch();
    buttons->addWidget(btn_close);
    layout->addLayout(buttons);
    // While choosing, the select button replaces the work on new lends: New is greyed and the
    // unavailability button is hidden.
    btn_new_to_existing->setVisible(choosing);
    btn_new->setEnabled(!choosing);
    btn_disposal->setVisible(!choosing);

    for (const QVariantMap &row : RegisterQueryRows(
             QStringLiteral(
                 "select g.id, paramsname('FA_ASSET_GROUP', :l, g.id) name from fa_asset_group g where "
                 "g.deleted is null order by g.orderstr, g.id"),
             {{QStringLiteral("l"), TFaDataMod::LangId()}})) {
        auto *item = new QListWidgetItem(row.value(QStringLiteral("NAME")).toString(), lst_groups);
        // The group's id travels with the item, and checkedGroups reads it back from there. All
        // groups start checked, so an untouched window shows the whole fleet.
        item->setData(Qt::UserRole, row.value(QStringLiteral("ID")));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    lst_groups->setEnabled(lst_groups->count() > 0);

    // Changing the ticks does not redraw the calendar; that waits for the refresh button.
    const auto setAll = [this](bool on) {
        for (int i = 0; i < lst_groups->count(); ++i)
            lst_groups->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    };
    connect(btn_set_all, &QPushButton::clicked, this, [setAll] { setAll(true); });
    connect(btn_unset_all, &QPushButton::clicked, this, [setAll] { setAll(false); });
    connect(btn_refresh, &QPushButton::clicked, this, [this] { BuildCalendar(); });
    // These two boxes rebuild at once, while the other filters wait for a refresh. The clicked
    // signal comes from the user and not from setChecked, so setting them in code starts no query.
    connect(cb_filter_not_empty, &QCheckBox::clicked, this, [this] { BuildCalendar(); });
    connect(chk_mark_delayed, &QCheckBox::clicked, this, [this] { BuildCalendar(); });
    // Both period buttons share the last preset of the interval dialog.
    connect(btn_set_date, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(GetLangText(2002331, QStringLiteral("Megjelenített időszak")), de_from, de_to,
                               m_preset);
    });
    connect(btn_set_free_date, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(GetLangText(2002332, QStringLiteral("Időszakban szabad eszközök")),
                               de_free_from, de_free_to, m_preset);
    });
    connect(btn_print, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), QString(), true, true); });
    // Typing drops the chosen key; the button, Enter or leaving with a name not chosen looks it up.
    connect(cbe_s_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseCustomer(); });
    connect(TBrand, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseBrand(); });
    for (TZComboEdit *e : {cbe_s_customer, TBrand}) {
        // textEdited is sent for typing but not for setText, so the name that chooseBrand writes
        // into the field does not wipe the key it has just set.
        connect(e, &QLineEdit::textEdited, e, [e] { e->SetCustomValue(0); });
        // An emptied field starts no lookup and, its key being 0 after the typing, simply stops
        // filtering. A field whose key is already set is left alone as well.
        connect(e, &QLineEdit::editingFinished, e, [e] {
            if (!e->text().trimmed().isEmpty() && e->CustomValue().toInt() <= 0)
                emit e->OnButtonClick();
        });
    }
    connect(btn_next, &QPushButton::clicked, this, [this] { btn_nextLendClick(); });
    connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
    // The selection model came into being with setModel, so giving the grid another model later
    // would lose this connection.
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { focusCell(current); });
    // The selection is copied into the chosen members before the window closes, and
    // ChooseFromCalendar reads them from there. With an unusable selection the window stays open.
    connect(btn_new_to_existing, &QPushButton::clicked, this, [this] {
        if (TakeSelection(chosenAsset, chosenStart, chosenEnd)) {
            chosen = true;
            accept();
        }
    });
    connect(btn_new, &QPushButton::clicked, this, [this] { btn_newClick(); });
    connect(btn_disposal, &QPushButton::clicked, this, [this] {
        int asset = 0, id = 0;
        QDate start, end;
        // The period dialog opens only after a usable selection, with the selected days filled in
        // as a new entry. The grid is rebuilt only if something was written.
        if (TakeSelection(asset, start, end) &&
            EditAssetUnavailability(id, asset, QString(), start, end, QString(), 0, this))
            BuildCalendar();
    });
    connect(btn_asset, &QPushButton::clicked, this, [this] {
        const QVariantMap asset = model->Asset(grid->currentIndex().row());
        QString name = asset.value(QStringLiteral("NAME")).toString();
        ChooseAsset(asset.value(QStringLiteral("ASSET_ID")).toInt(), name, 0, {}, {}, false, this);
        BuildCalendar();
    });
    // The lend opened is the one in m_currentLend, not one read from the cell. On a collision the
    // user can step to another lend with the next button and then double-click the same cell,
    // since staying on it does not reset the choice.
    connect(grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (m_choosing)
            return;
        if (index.column() < kCalAssetColumns) {
            btn_asset->click();
            return;
        }
        // A lend opens with its contract (or by itself for a borrow type without contracts).
        if (m_currentLend > 0) {
            for (const QVariantMap &l : std::as_const(m_lends))
                if (l.value(QStringLiteral("LEND_ID")).toInt() == m_currentLend) {
                    TContractRequest request;
                    request.owner = this;
                    request.mode = 2;
                    request.contractId = l.value(QStringLiteral("CONTRACT_ID")).toInt();
                    request.lendId = m_currentLend;
                    request.borrowTypeId = l.value(QStringLiteral("BORROW_TYPE_ID")).toInt();
                    request.kind = l.value(QStringLiteral("BORROW_TYPE_TYPE")).toString();
                    request.workOrderRequired =
                        l.value(QStringLiteral("WKF_NOT_EMPTY")).toString().toLower() == u"y";
                    if (ShowRentalContract(request))
                        BuildCalendar();
                    // Leaving here is needed, not just quicker: BuildCalendar has replaced
                    // m_lends, and the loop must not go on over the old list.
                    return;
                }
        }
        // An unavailability row opens for change.
        if (m_currentLend < 0) {
            for (const QVariantMap &l : std::as_const(m_lends))
                if (l.value(QStringLiteral("LEND_ID")).toInt() == m_currentLend) {
                    // The query delivers an unavailability's id negated, so lend id -5 is period
                    // 5. Its name comes in the LEND_STATE column.
                    int id = -m_currentLend;
                    if (EditAssetUnavailability(id, l.value(QStringLiteral("ASSET_ID")).toInt(),
                                                l.value(QStringLiteral("LEND_STATE")).toString(),
                                                l.value(QStringLiteral("BEGIN_REAL")).toDateTime().date(),
                                                l.value(QStringLiteral("END_REAL")).toDateTime().date(),
                                                l.value(QStringLiteral("MEMO")).toString(), 1, this))
                        BuildCalendar();
                    return;
                }
        }
    });
    // A check box keeps the width of its text.
    for (QCheckBox *box : findChildren<QCheckBox *>())
        box->setSizePolicy(QSizePolicy::Minimum, box->sizePolicy().verticalPolicy());
    FinishCreate();
    resize(1300, 700);
}

Tfa_cal::~Tfa_cal() = default;

// The edit itself is handed to the search and only the key is set here. Without a choice the key
// stays as it was and the focus returns to the field.
void Tfa_cal::chooseCustomer()
{
    int id = cbe_s_customer->CustomValue().toInt();
    if (ChooseCustomer(id, cbe_s_customer, nullptr, nullptr, false, false) && id > 0)
        cbe_s_customer->SetCustomValue(id);
    else
        cbe_s_customer->setFocus();
}

// The search starts from the current key and the typed text. If nothing is chosen, both stay
// unchanged.
void Tfa_cal::chooseBrand()
{
    QString name = TBrand->text().trimmed();
    const int id =
        SearchBrand(TBrand->CustomValue().toInt(), name, false, false, false, false, false, QString(), false);
    if (id <= 0)
        return;
    TBrand->SetCustomValue(id);
    TBrand->setText(name);
}

QList<int> Tfa_cal::checkedGroups() const
{
    QList<int> ids;
    for (int i = 0; i < lst_groups->count(); ++i)
        if (lst_groups->item(i)->checkState() == Qt::Checked)
            ids << lst_groups->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

// Sets the period and the group, then builds the first picture. The dates are the wish of the
// caller and may be missing on either side or both; the shown period is wider by the extra days on
// each end.
void Tfa_cal::InitCalendar(int groupId, const QDate &start, const QDate &end)
{
    const int left = CalSetting("rentcar_cal_more_days_left", 3),
              right = CalSetting("rentcar_cal_more_days_right", 3),
              view = CalSetting("rentcar_cal_def_days_view", 30);
    // The installation may make the rows taller or flatter to fit its fleet on the screen.
    const int rowHeight = CalSetting("rentcar_cal_cell_height", 0);
    // Here 0 stands for not set, and the rows keep their default height. The minimum has to be
    // lowered first, because the header holds the default size within its limits.
    if (rowHeight > 0) {
        LetSectionsShrinkTo(grid->verticalHeader(), rowHeight);
        grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    }
    // A group id above 0 leaves that group as the only one ticked, while 0 leaves the ticks alone.
    // If the id is not in the list, nothing is ticked and BuildCalendar stops with its warning.
    if (groupId > 0)
        for (int i = 0; i < lst_groups->count(); ++i)
            lst_groups->item(i)->setCheckState(
                lst_groups->item(i)->data(Qt::UserRole).toInt() == groupId ? Qt::Checked : Qt::Unchecked);
    const QDate today = qiro::ClockToday();
    QDate from, to;
    // With the settings 3, 3 and 30, a wish from the 10th to the 15th shows the 7th to the 18th. A
    // start alone shows 3 days before it to 33 days after it, and an end alone 33 days before it
    // to 3 days after it. With neither, today serves as the start, which gives 37 days.
    if (start.isValid() && end.isValid()) {
        from = start.addDays(-left);
        to = end.addDays(right);
    } else if (start.isValid()) {
        from = start.addDays(-left);
        to = start.addDays(view + right);
    } else if (end.isValid()) {
        from = end.addDays(-view - left);
        to = end.addDays(right);
    } else {
        from = today.addDays(-left);
        to = today.addDays(view + right);
    }
    // BuildCalendar takes the period from these fields and not from parameters, so they are set
    // before the call.
    de_from->SetDate(ToDateTime(from));
    de_to->SetDate(ToDateTime(to));
    BuildCalendar();
}

// Reads the filters and rebuilds everything shown. The assets come first, since their order gives
// the row numbers that the lends are then placed by. The lends and the unavailability periods come
// from one joined query into m_lends. Each is cut to the shown days, the matrix goes to the model,
// and the focus returns to the asset it was on. It is called again after each change, so all it
// needs is read from the controls.
void Tfa_cal::BuildCalendar()
{
    const QDate from = ToOptionalQDate(de_from->Date()), to = ToOptionalQDate(de_to->Date());
    // An incomplete or reversed period ends quietly and leaves the previous picture in place.
    if (!from.isValid() || !to.isValid() || to < from)
        return;
    const QList<int> groups = checkedGroups();
    if (groups.isEmpty()) {
        AppMessageDlg(GetLangText(2001751, QStringLiteral("Nincs kijelölt csoport!")), mtWarning, mbOK);
        return;
    }
    // Keeps focusCell quiet while the model is being replaced, as m_lends and the cells do not
    // match each other until the end.
    m_busy = true;
    // The grid of many assets and days takes a while: the user sees that it is coming.
    std::unique_ptr<Tfrm_Connecting> wait;
    // The first build runs before the window is shown and needs no notice. repaint() draws the
    // notice at once, because the event loop does not run during the queries; leaving the method
    // removes it.
    if (isVisible()) {
        wait = std::make_unique<Tfrm_Connecting>(this);
        wait->Label2->setText(GetLangText(1000906, QStringLiteral("Kérem várjon!")));
        wait->show();
        wait->repaint();
    }
    // The asset is remembered by its id, because a new filter or sort can move it to another row.
    const int focusedAsset =
        model->Asset(grid->currentIndex().row()).value(QStringLiteral("ASSET_ID")).toInt();
    QStringList marks;
    QList<QPair<QString, QVariant>> params;
    // Each group gets its own bind: groups 4 and 9 become ":g0, :g1" with g0 = 4 and g1 = 9.
    for (int i = 0; i < groups.size(); ++i) {
        marks << QStringLiteral(":g%1").arg(i);
        params << qMakePair(QStringLiteral("g%1").arg(i), QVariant(groups[i]));
    }
    params << qMakePair(QStringLiteral("vf"), QVariant(QDateTime(from, QTime(0, 0))))
           << qMakePair(QStringLiteral("vt"), QVariant(QDateTime(to, QTime(23, 59, 59))));
    // Counts the asset's lends in state 4 whose expected date has passed. Unticked, the column
    // stays in the result as a null, which spares the subquery and marks no row.
    const QString delayed =
        chk_mark_delayed->isChecked()
            ? QStringLiteral(
                  "(select count(*) from fa_lend d where d.fa_asset_id = a.fa_asset_id and d.deleted is "
                  "null and d.lend_state_id = 4 and d.expected_date < sysdate)")
            : QStringLiteral("null");
    // Several car rows may share a car_guid; joining only the highest car_id keeps each asset to a
    // single row. The left join also keeps assets that have no car.
    QString assetSql =
        QStringLiteral("select a.asset_id, a.asset_group_id, a.name, c.lic_plate_num, c.cartype_desc, "
                       "get_asset_usage_percent(a.asset_id, :vf, :vt) usage, %2 delayed from fa_asset a left "
                       "join car c on c.car_id = (select max(x.car_id) from car x where x.car_guid = "
                       "a.car_guid) where a.deleted is null and a.asset_group_id in (%1)")
            .arg(marks.join(QStringLiteral(", ")), delayed);
    // Free over the period: no lend of any state begins or ends in it or spans it; with one
    // end only, none runs past (or up to) it. A lend out on the road counts when asked.
    const QDateTime freeFrom = Tdata_mod::DateTimeFromEdits(de_free_from, dp_free_from),
                    freeTo = Tdata_mod::DateTimeFromEdits(de_free_to, dp_free_to);
    if (freeFrom.isValid() || freeTo.isValid()) {
        const QString begin = QStringLiteral("coalesce(f.out_date, f.start_date)"),
                      end = QStringLiteral("coalesce(f.expected_date, f.end_date)");
        // For a free period from the 10th to the 15th, a lend from the 8th to the 12th is caught
        // by its end, one from the 12th to the 20th by its beginning, and one from the 5th to the
        // 20th by the third test, as neither of its ends falls inside.
        QString overlap;
        if (freeFrom.isValid() && freeTo.isValid())
            overlap = QStringLiteral(
                          "(%1 between :ff and :ft or %2 between :ff and :ft or (%1 <= :ff and %2 >= :ft))")
                          .arg(begin, end);
        else if (freeFrom.isValid())
            overlap = QStringLiteral("%1 >= :ff").arg(end);
        else
            overlap = QStringLiteral("%1 <= :ft").arg(begin);
        // The box widens what blocks an asset, so ticking it can only shorten the list. A lend in
        // state 4 then blocks its asset whatever its dates are.
        if (chk_not_released->isChecked())
            overlap = QStringLiteral("(%1 or f.lend_state_id = 4)").arg(overlap);
        assetSql +=
            QStringLiteral(" and not exists (select 1 from fa_lend f where f.fa_asset_id = a.fa_asset_id and "
                           "f.deleted is null and %1)")
                .arg(overlap);
        // Each bind is added just when its marker stands in the statement.
        if (freeFrom.isValid())
            params << qMakePair(QStringLiteral("ff"), QVariant(freeFrom));
        if (freeTo.isValid())
            params << qMakePair(QStringLiteral("ft"), QVariant(freeTo));
    }
    // Assets without a car have no brand, so this condition drops them in spite of the left join.
    // Only a chosen key filters, not typed text alone.
    if (TBrand->CustomValue().toInt() > 0) {
        assetSql += QStringLiteral(" and c.brand_id = :brand");
        params << qMakePair(QStringLiteral("brand"), TBrand->CustomValue());
    }
    // valid_to is compared with the start of today, so an asset counts as valid through its last
    // day even when the date is stored at midnight.
    if (!chk_not_valid->isChecked())
        assetSql += QStringLiteral(
            " and (a.valid_from is null or a.valid_from <= sysdate) and (a.valid_to is null or "
            "a.valid_to >= trunc(sysdate))");
    if (!chk_other_sites->isChecked())
        assetSql += QStringLiteral(" and a.site_id = self_site()");
    // In the order of the sort buttons. The name settles ties, so equal plates, models or
    // percentages keep a steady order; usage runs from the lowest up.
    static const char *const orders[4] = {"a.name", "c.lic_plate_num, a.name", "c.cartype_desc, a.name",
                                          "usage, a.name"};
    int order = 0;
    for (int i = 0; i < 4; ++i)
        if (rb_sort[i]->isChecked())
            order = i;
    QList<QVariantMap> assets = RegisterQueryRows(
        assetSql + QStringLiteral(" order by ") + QString::fromLatin1(orders[order]), params);
    // Leads from an asset's id to its row in the grid; used to place the lends and to find the
    // focused asset again.
    QMap<int, int> rowOf;
    for (int r = 0; r < assets.size(); ++r)
        rowOf.insert(assets[r].value(QStringLiteral("ASSET_ID")).toInt(), r);

    QStringList states;
    // Index 6 is left out because it has no state numbers, which would leave a stray comma in the
    // list; it adds its own select further down. Boxes 0 and 4 together give "1, 5, 11".
    for (int i = 0; i < 8; ++i)
        if (i != 6 && chk_state[i]->isChecked())
            states << QString::fromLatin1(kStateBoxes[i].states);
    QStringList parts;
    // The customer and the contract number (from its beginning) narrow the lends.
    QString lendFilter;
    // These two filters act on the lends alone. The assets stay listed, and the unavailability
    // periods are not narrowed by them.
    const int customer = cbe_s_customer->CustomValue().toInt();
    const QString number = contract_id->text().trimmed();
    QList<QPair<QString, QVariant>> lendParams;
    if (customer > 0) {
        lendFilter += QStringLiteral(" and c.cus_id = :cus");
        lendParams << qMakePair(QStringLiteral("cus"), QVariant(customer));
    }
    if (!number.isEmpty()) {
        lendFilter += QStringLiteral(" and substr(c.contract_number, 1, length(:cn)) = :cn");
        lendParams << qMakePair(QStringLiteral("cn"), QVariant(number));
    }
    // From the first second of the first day to the last second of the last one, so a lend that
    // merely touches either day is included.
    QList<QPair<QString, QVariant>> period{{QStringLiteral("f"), QDateTime(from, QTime(0, 0))},
                                           {QStringLiteral("t"), QDateTime(to, QTime(23, 59, 59))}};
    // The state lists are the program's own numbers.
    if (!states.isEmpty())
        parts << QStringLiteral(
                     "select l.lend_id, c.contract_number, l.lend_state_id, paramsname('FA_LEND_STATE', :l, "
                     "l.lend_state_id) lend_state, l.fa_asset_id asset_id, paramsname('FA_ASSET_GROUP', :l, "
                     "l.real_asset_group_id) group_name, get_cus_name_by_id(c.cus_id) cus_name, "
                     "get_cus_name_by_id(l.driver_id) driv_name, coalesce(l.out_date, l.start_date) "
                     "begin_real, "
                     "coalesce(l.in_date, l.expected_date, l.end_date) end_real, c.memo, l.contract_id, "
                     "c.borrow_type_id, b.type borrow_type_type, b.wkf_not_empty, %3, %4 from fa_lend l "
                     "left join fa_contract c on c.contract_id = l.contract_id left join fa_borrow_type b on "
                     "b.borrow_type_id = c.borrow_type_id left join customer cu on cu.cus_id = c.cus_id left "
                     "join customer dr on dr.cus_id = l.driver_id where l.deleted is null and "
                     "l.lend_state_id in "
                     "(%1) and coalesce(l.out_date, l.start_date) <= :t and coalesce(l.in_date, "
                     "l.expected_date, "
                     "l.end_date) >= :f%2")
                     .arg(states.join(QStringLiteral(", ")), lendFilter, partnerColumns("cu", "cus"),
                          partnerColumns("dr", "driv"));
    // At this point parts can hold only the lend select, the one that uses :l and the lend
    // filters. The check must stay ahead of the next select, which has none of these binds.
    if (!parts.isEmpty())
        period << qMakePair(QStringLiteral("l"), QVariant(TFaDataMod::LangId())) << lendParams;
    // Gives the same columns in the same order as the lend select, as the union requires, so a
    // column added to one belongs in the other too. The negated id keeps the periods apart from
    // lends with the same number.
    if (chk_state[6]->isChecked())
        parts << QStringLiteral(
                     "select -d.id lend_id, '' contract_number, 3 lend_state_id, d.name lend_state, "
                     "d.asset_id, '' group_name, '' cus_name, '' driv_name, d.date_from begin_real, "
                     "d.date_to end_real, d.memo, 0 contract_id, 0 borrow_type_id, '' borrow_type_type, '' "
                     "wkf_not_empty, %1, %2 from fa_asset_no_disposable d where d.date_from <= :t and "
                     "d.date_to >= :f")
                     .arg(noPartnerColumns("cus"), noPartnerColumns("driv"));
    // Column 9 is begin_real, so the rows run by their beginning and then by id; a column inserted
    // before it would shift the sort. With every box unticked no query is sent and the grid shows
    // assets without lends.
    m_lends = parts.isEmpty()
                  ? QList<QVariantMap>()
                  : RegisterQueryRows(
                        parts.join(QStringLiteral(" union all ")) + QStringLiteral(" order by 9, 1"), period);
    // "Only with any contract": the assets without a row of the period go.
    if (cb_filter_not_empty->isChecked()) {
        // An unavailability period counts as a row here as well. With a customer or a contract
        // number set, an asset remains if it has a matching lend or such a period.
        QSet<int> busy;
        for (const QVariantMap &l : std::as_const(m_lends))
            busy.insert(l.value(QStringLiteral("ASSET_ID")).toInt());
        assets.removeIf([&busy](const QVariantMap &a) {
            return !busy.contains(a.value(QStringLiteral("ASSET_ID")).toInt());
        });
        // Removing assets shifts the rows below them, so the map is built anew before the lends
        // are placed by it.
        rowOf.clear();
        for (int r = 0; r < assets.size(); ++r)
            rowOf.insert(assets[r].value(QStringLiteral("ASSET_ID")).toInt(), r);
    }
    QList<TCalLend> lends;
    Tdata_mod *dm = Tdata_mod::Instance();
    // All three conditions are needed: the box of state 4 is ticked, there is a data module and
    // the setting is on. The server is asked for its date only then.
    const bool outToToday =
        chk_state[3]->isChecked() && dm && dm->GetSysParamFlag(QStringLiteral("rent_out_lend_sysdate"));
    const QDate today = outToToday ? dm->GetServerDateTime().date() : QDate();
    for (const QVariantMap &l : std::as_const(m_lends)) {
        TCalLend c;
        // The lend query does not look at the asset filters, so it can return lends of assets that
        // are not listed; these get row -1.
        c.row = rowOf.value(l.value(QStringLiteral("ASSET_ID")).toInt(), -1);
        c.lendId = l.value(QStringLiteral("LEND_ID")).toInt();
        c.stateId = l.value(QStringLiteral("LEND_STATE_ID")).toInt();
        c.beginReal = l.value(QStringLiteral("BEGIN_REAL")).toDateTime().date();
        c.endReal = l.value(QStringLiteral("END_REAL")).toDateTime().date();
        // The clipped dates stand beside the real ones. A lend from the 3rd to the 20th in a
        // window from the 10th to the 15th has begin 10 and end 15, while beginReal and endReal
        // still tell 3 and 20.
        c.begin = std::max(c.beginReal, from);
        c.end = std::min(c.endReal, to);
        // A car still out is drawn up to today when it is overdue.
        if (outToToday && c.stateId == 4)
            c.end = std::max(today, c.endReal);
        lends << c;
    }
    // Both ends count: from the 10th to the 15th is 5 days apart and makes 6 columns.
    const int days = int(from.daysTo(to)) + 1;
    // Set ahead of the reset, so that the view reads the new rows with the right marking.
    model->SetMarkDelayed(chk_mark_delayed->isChecked());
    model->Reset(assets, from, days, FillCalendarMatrix(int(assets.size()), from, days, lends));
    // Every day is as wide as the others (26 px unless the installation sets its own); the
    // month's band over its days names it as wide as it can.
    const int dayWidth = CalSetting("rentcar_cal_cell_width", 26);
    LetSectionsShrinkTo(grid->horizontalHeader(), dayWidth);
    // The number of days can differ from the last build, so the width is given to each day column
    // again.
    for (int c = kCalAssetColumns; c < model->columnCount(); ++c)
        grid->setColumnWidth(c, dayWidth);
    grid->setColumnWidth(0, 200);
    // Cleared before the current cell is set, so that focusCell works again for the finished
    // picture.
    m_busy = false;
    // An asset that has dropped out of the list gives row 0. The focus goes to the name column,
    // where no lend is current, so a rebuild clears the panel.
    const int back = rowOf.value(focusedAsset, 0);
    if (!assets.isEmpty())
        grid->setCurrentIndex(model->index(back, 0));
    // Called directly as well, since an empty list sets no current cell and the panel would
    // otherwise keep the old lend.
    focusCell(grid->currentIndex());
}

// Makes the cell's lend the current one and shows it. An asset column, an empty day or no cell at
// all gives lend 0, which clears the panel.
void Tfa_cal::focusCell(const QModelIndex &index)
{
    if (m_busy)
        return;
    const TCalCell *cell = index.isValid() ? model->Cell(index.row(), index.column()) : nullptr;
    m_currentLend = cell ? cell->lendId : 0;
    showLend(m_currentLend);
    // A cell keeps a single lend id even where several lends collide, so the button is offered
    // there to reach the others.
    btn_next->setVisible(cell && Holds(cell->flags, kCalCollision));
}

void Tfa_cal::showLend(int lendId)
{
    // Stays empty for id 0 or an unknown id, and each field below then turns blank.
    QVariantMap lend;
    for (const QVariantMap &l : std::as_const(m_lends))
        if (lendId != 0 && l.value(QStringLiteral("LEND_ID")).toInt() == lendId)
            lend = l;
    // The asset's name and plate come from the grid's current row, because the lend rows do not
    // carry them.
    const QVariantMap asset = model->Asset(grid->currentIndex().row());
    const QString format = QStringLiteral("yyyy.MM.dd HH:mm");
    l_contract->setText(lend.value(QStringLiteral("CONTRACT_NUMBER")).toString());
    l_state->setText(lend.value(QStringLiteral("LEND_STATE")).toString());
    l_group->setText(lend.value(QStringLiteral("GROUP_NAME")).toString());
    l_asset->setText(lend.isEmpty() ? QString() : asset.value(QStringLiteral("NAME")).toString());
    l_plate->setText(lend.isEmpty() ? QString() : asset.value(QStringLiteral("LIC_PLATE_NUM")).toString());
    // The customer and the driver as a partner field shows them: code, title, name; the address below.
    const auto showPartner = [&lend](const char *prefix, QLabel *name, QPlainTextEdit *memo) {
        // Puts the column's name together in capitals, as the rows are keyed: CUS and postcode
        // give CUS_POSTCODE. The name itself comes from cus_name or driv_name of the lend query
        // and not from the partner columns.
        const auto v = [&lend, prefix](const char *field) {
            return lend
                .value(QStringLiteral("%1_%2")
                           .arg(QString::fromLatin1(prefix), QString::fromLatin1(field))
                           .toUpper())
                .toString();
        };
        // A lend without a driver and an unavailability period both end up here, since their id
        // reads as 0.
        if (lend.isEmpty() || v("id").toInt() <= 0) {
            name->clear();
            memo->clear();
            return;
        }
        name->setText((JoinCusCodeName(v("title"), v("code")) + v("name").trimmed()).trimmed());
        ShowCusAddressText(memo, nullptr, v("postcode"), v("address"), v("city"), v("phone"), v("ksh_ico"),
                           v("person_number"), v("main_email"), QString(), QString(), QString());
    };
    showPartner("CUS", l_customer, memo_customer);
    showPartner("DRIV", l_driver, memo_driver);
    l_start->setText(lend.isEmpty() ? QString()
                                    : lend.value(QStringLiteral("BEGIN_REAL")).toDateTime().toString(format));
    l_end->setText(lend.isEmpty() ? QString()
                                  : lend.value(QStringLiteral("END_REAL")).toDateTime().toString(format));
    l_memo->setText(lend.value(QStringLiteral("MEMO")).toString());
}

// A new contract (or lend) for the selected asset and days, of the borrow type chosen.
void Tfa_cal::btn_newClick()
{
    int asset = 0;
    QDate start, end;
    // The selection is checked before the right, so the user's right matters only once there is
    // something to create. The borrow type is asked for last.
    if (!TakeSelection(asset, start, end) || !Tdata_mod::Instance() ||
        !Tdata_mod::Instance()->CheckRight(QStringLiteral("rent_contract_new")))
        return;
    TBorrowTypeChoice choice;
    if (!ChooseBorrowType(QString(), choice, this) || choice.id <= 0)
        return;
    TContractRequest request;
    request.owner = this;
    request.mode = 2;
    request.borrowTypeId = choice.id;
    request.kind = choice.kind;
    // Whole days are handed over: one selected day runs from 00:00 to 23:59 of that same day.
    request.start = QDateTime(start, QTime(0, 0));
    request.end = QDateTime(end, QTime(23, 59));
    request.assetId = asset;
    request.workOrderRequired = choice.workOrderRequired;
    if (ShowRentalContract(request))
        BuildCalendar();
}

// Steps to another lend on the focused cell without moving the focus. Only m_currentLend and the
// panel change.
void Tfa_cal::btn_nextLendClick()
{
    const QModelIndex index = grid->currentIndex();
    const int assetId = model->Asset(index.row()).value(QStringLiteral("ASSET_ID")).toInt();
    const QDate day = model->Start().addDays(index.column() - kCalAssetColumns);
    // Stays -1 when the current lend is not in the list, and the search then begins with the first
    // entry.
    int at = -1;
    for (int i = 0; i < m_lends.size(); ++i)
        if (m_lends[i].value(QStringLiteral("LEND_ID")).toInt() == m_currentLend)
            at = i;
    // The next lend of the asset over the focused day, round the list.
    for (int step = 1; step <= m_lends.size(); ++step) {
        // With 5 lends and the current one at 3, the steps visit 4, 0, 1, 2 and at last 3 itself,
        // so a lend without company is found again and stays. Adding the size keeps the number
        // from going negative, and an empty list never enters the loop.
        const QVariantMap &l = m_lends[(at + step + m_lends.size()) % m_lends.size()];
        // Compared by date without the time, so a lend that ends in the morning still belongs to
        // that day.
        if (l.value(QStringLiteral("ASSET_ID")).toInt() == assetId &&
            l.value(QStringLiteral("BEGIN_REAL")).toDateTime().date() <= day &&
            l.value(QStringLiteral("END_REAL")).toDateTime().date() >= day) {
            m_currentLend = l.value(QStringLiteral("LEND_ID")).toInt();
            break;
        }
    }
    showLend(m_currentLend);
}

// Turns the selected cells into one asset and an unbroken run of days. Otherwise it tells the user
// why and returns false, with the three outputs untouched.
bool Tfa_cal::TakeSelection(int &assetId, QDate &start, QDate &end)
{
    const QModelIndexList cells = grid->selectionModel()->selectedIndexes();
    QList<int> columns;
    int row = -1;
    for (const QModelIndex &i : cells) {
        if (row >= 0 && i.row() != row) {
            AppMessageDlg(GetLangText(2002320, QStringLiteral("Nem választhat ki több sort egyszerre!")),
                          mtWarning, mbOK);
            return false;
        }
        row = i.row();
        // Selected asset columns are passed over, so a selection that starts on the name still
        // works if it reaches the days.
        if (i.column() >= kCalAssetColumns)
            columns << i.column();
    }
    // The selection lists its cells in no promised order, and both the gap test and the first and
    // last day need them ascending.
    std::sort(columns.begin(), columns.end());
    // No day at all counts as a gap too, which keeps first() and last() below from being called on
    // an empty list. Columns 8, 9, 10 pass, while 8 and 10 do not.
    bool gap = columns.isEmpty();
    for (int i = 1; i < columns.size(); ++i)
        gap = gap || columns[i] != columns[i - 1] + 1;
    if (gap) {
        AppMessageDlg(GetLangText(2002321, QStringLiteral("Nem jó intervallum!")), mtWarning, mbOK);
        return false;
    }
    // With four asset columns and a grid that starts on the 1st, columns 6 to 8 give the 3rd to
    // the 5th.
    start = model->Start().addDays(columns.first() - kCalAssetColumns);
    end = model->Start().addDays(columns.last() - kCalAssetColumns);
    assetId = model->Asset(row).value(QStringLiteral("ASSET_ID")).toInt();
    return true;
}

void ShowRentalCalendar()
{
    if (!EnsureFaDataMod())
        return;
    Tfa_cal window(false, QApplication::activeWindow());
    // No group and no dates: all groups stay ticked and the period is laid around today.
    window.InitCalendar(0, {}, {});
    window.exec();
}

// The dates work both ways: going in they place the shown period, and coming back they hold the
// days selected. On false, these and assetId keep the caller's values.
bool ChooseFromCalendar(QDate &start, QDate &end, int assetGroupId, bool newToExistingAllowed, int &assetId,
                        QWidget *owner)
{
    if (!EnsureFaDataMod())
        return false;
    Tfa_cal window(true, owner);
    // The button is visible while choosing, but the caller may still bar it and leave the calendar
    // for looking only.
    window.btn_new_to_existing->setEnabled(newToExistingAllowed);
    window.InitCalendar(assetGroupId, start, end);
    if (window.exec() != QDialog::Accepted || !window.chosen)
        return false;
    start = window.chosenStart;
    end = window.chosenEnd;
    assetId = window.chosenAsset;
    return true;
}

} // namespace qiro::fleet
