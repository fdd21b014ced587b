/*
 * Shows a data set's rows in a table that can be sorted, filtered, grouped, searched, edited and
 * exported. Column settings go to the view, which hands them to an engine and resets the model;
 * the engine maps display rows to data set positions. The model reads through the view, and edits
 * return that way, parsed to the field's type before they are stored. Focus and data set cursor
 * follow each other, with m_syncing breaking the circle and holding back rearrangement while
 * several columns change. The controller keeps the search text and moves the sort between columns.
 */
#include "controls/zgrid.h"

#include "base/sessionlocale.h"
#include "controls/gridcolumnwidth.h"
#include "controls/gridrows.h"
#include "controls/zgridlookup.h"

#include "controls/zviewdatalink.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/numbertext.h"
#include "base/langtext.h"
#include "controls/zdateutils.h"
#include "controls/zdbgrid.h"
#include "controls/requiredfield.h"
#include "controls/zmessagedlg.h"
#include "controls/zviewteardown.h"
#include "framework/gridlayout.h"
#include "rpc/dataset.h"
#include "rpc/datasetmodel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDateTime>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QShowEvent>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QLocale>
#include <QValidator>
#include <QMenu>
#include <QRegularExpression>
#include <QPainter>
#include <QPixmap>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

using qiro::grid::SortOrder;

// One object shared by the grids, built on the first call. Its members are callbacks that may be
// empty, so the options test them before calling.
GridGlobalSettings &GridGlobals()
{
    static GridGlobalSettings settings;
    return settings;
}

// Call this after changing GridGlobals. The views ask for those settings while they work out their
// layout, so a change shows after the next layout pass.
void RefreshGridsOfGlobalSettings()
{
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *view = qobject_cast<TZcxGridDBTableView *>(widget))
            view->RecalcLayout();
        else if (auto *grid = qobject_cast<TZDBGrid *>(widget))
            grid->LayoutChanged();
    }
}

namespace {

// A number typed into a cell: nothing, or a number of the column's range, with a decimal
// point or comma; a key that would leave it is not taken.
class ZGridRangeValidator : public QValidator
{
public:
    ZGridRangeValidator(double low, double high, QObject *parent) : QValidator(parent), m_low(low), m_high(high) {}
    State validate(QString &input, int &) const override
    {
        const QString text = input.trimmed();
        // A lone minus is let through where the range goes below zero, as it is the first key of a
        // negative number.
        if (text.isEmpty() || (m_low < 0 && text == QLatin1String("-")))
            return Acceptable;
        bool number = false;
        // The comma becomes a point and the text is read in the C locale, so "12,5" and "12.5"
        // both give 12.5 whatever the user's locale.
        const double value = QLocale::c().toDouble(QString(text).replace(u',', u'.'), &number);
        return number && value >= m_low && value <= m_high ? Acceptable : Invalid;
    }

private:
    double m_low;
    double m_high;
};

constexpr int zgridSearchBarHeight = 30;
const QColor zgridNotFoundColor(0xFF, 0x60, 0x60); // 0x6060FF as the platform writes it
const QColor zgridFoundColor(0x00, 0x60, 0x00);

// The kind of a column is decided by its editor class name, compared without regard to case.
bool zgridIsCheckColumn(const TZcxGridDBColumn *column)
{
    return column->PropertiesClassName().compare(QLatin1String("TcxCheckBoxProperties"), Qt::CaseInsensitive) == 0;
}

bool zgridIsColorColumn(const TZcxGridDBColumn *column)
{
    return column &&
           column->PropertiesClassName().compare(QLatin1String("TcxColorComboBoxProperties"), Qt::CaseInsensitive) == 0;
}

// Red goes into the low byte and blue into the third: pure red gives 0x0000FF, pure blue 0xFF0000.
// This is the number a colour column stores, read back with ColorFromBGR.
quint32 zgridColorValue(const QColor &color)
{
    return quint32(color.blue()) << 16 | quint32(color.green()) << 8 | quint32(color.red());
}

// A time column ("TcxTimeEditProperties") over a number field: the value is a fraction
// of a day, shown and typed as hours and minutes.
bool zgridIsTimeColumn(const TZcxGridDBColumn *column)
{
    return column->PropertiesClassName().compare(QLatin1String("TcxTimeEditProperties"), Qt::CaseInsensitive) == 0;
}

// The tiny addition guards against a product just under a whole second: 8:30 is 30600 seconds, and
// 30599.9999999 would be cut to 8:29. Fractions outside the day are held at its ends, so 1.0 shows
// as 23:59 and a negative one as 00:00.
QString zgridDayFractionText(double fraction)
{
    // Minutes are cut, not rounded: 11:59:59 is still 11:59 as a clock shows it.
    const qint64 seconds = std::clamp<qint64>(qint64(std::floor(fraction * 86400.0 + 1e-6)), 0, 86399);
    // 30600 seconds give 30600 / 3600 = 8 hours and 510 % 60 = 30 minutes, shown as "08:30".
    return QStringLiteral("%1:%2").arg(seconds / 3600, 2, 10, QLatin1Char('0')).arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'));
}

// The refusal of a text typed into a time, date or number cell, in the user's language,
// named by the column's caption where it has one.
[[noreturn]] void zgridRefuse(const QString &typed, const QString &caption, TFieldType type, bool time)
{
    // The "&" in a caption marks its shortcut letter and has no place in a message.
    const QString column = QString(caption).remove(QLatin1Char('&')).trimmed();
    const QString text = typed.trimmed();
    QString message;
    // The flag is needed because a time column sits on a number field: by its type alone a bad
    // time would be reported as an invalid number.
    if (time) {
        message = column.isEmpty()
                      ? FormatB(GetLangText(0, QStringLiteral("\"%s\" nem érvényes időpont!")), {text})
                      : FormatB(GetLangText(0, QStringLiteral("%s: \"%s\" nem érvényes időpont!")), {column, text});
    } else if (type == ftDate || type == ftDateTime) {
        message = column.isEmpty()
                      ? InvalidDateMessage(text)
                      : FormatB(GetLangText(9520002, QStringLiteral("%s: \"%s\" nem érvényes dátum!")), {column, text});
    } else {
        message = column.isEmpty()
                      ? GetLangText(9520006, QStringLiteral("Érvénytelen szám!"))
                      : FormatB(GetLangText(9520007, QStringLiteral("%s: érvénytelen szám!")), {column});
    }
    // SetCellValue catches this around its parsing, shows the message and leaves the stored value
    // alone.
    throw EConvertError(message);
}

// "8", "8:30", "08:30" or "0830" as a fraction of a day; a text that is no time of day raises.
QVariant zgridParseTimeText(const QString &typed, const QVariant &current, const QString &caption)
{
    const QString text = typed.trimmed();
    // A blank time is null, not midnight.
    if (text.isEmpty())
        return QVariant();
    // The unchanged clock text keeps the exact value it shows (seconds and all).
    if (!current.isNull() && current.canConvert<double>() && zgridDayFractionText(current.toDouble()) == text)
        return current;
    // Hours of one or two digits, then optionally two digits of minutes after a colon, a point or
    // nothing. "830" matches as 8 and 30, because the hours give back a digit when the minutes
    // would lack one; "8:3" does not match.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})(?:[:.]?(\\d{2}))?$"));
    const QRegularExpressionMatch m = pattern.match(text);
    // Hours of -1 stand for a text that did not match, so the one range test below refuses both
    // bad patterns and bad numbers such as "25:00".
    const int hours = m.hasMatch() ? m.captured(1).toInt() : -1;
    const int minutes = m.hasMatch() && !m.captured(2).isEmpty() ? m.captured(2).toInt() : 0;
    if (hours < 0 || hours > 23 || minutes > 59)
        zgridRefuse(typed, caption, ftFloat, true);
    // "8:30" gives 510 minutes, and 510 / 1440 is about 0.3542 of a day.
    return (hours * 60 + minutes) / 1440.0;
}

// What the user typed into a cell, as the field's type wants it: blank is null; a
// number is read in the program's format settings or with a point; a date in the
// program's short date format or as ISO. A text that is no such value raises.
QVariant zgridParseCellText(const QString &typed, TFieldType type, const QString &caption)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint: {
        const double v = qiro::ReadNumberText(text, &ok);
        // Whole numbers only: 3.5 typed into an integer column drops out of the switch and is
        // refused rather than rounded.
        if (ok && v == std::trunc(v))
            return qlonglong(v);
        break;
    }
    case ftFloat:
    case ftCurrency:
    case ftBCD: {
        const double v = qiro::ReadNumberText(text, &ok);
        if (ok)
            return v;
        break;
    }
    case ftDate:
    case ftDateTime: {
        // The order decides a text that both forms could read: the program's own format wins and
        // ISO is the second choice.
        QDateTime v = qiro::ScanDateTimeText(text, TFormatSettings::Current());
        if (!v.isValid())
            v = QDateTime::fromString(text, Qt::ISODate);
        // A date without a time stands for midnight of that day.
        if (!v.isValid())
            v = QDateTime(QDate::fromString(text, Qt::ISODate), QTime(0, 0));
        if (v.isValid())
            return v;
        break;
    }
    default:
        // Other types keep the text exactly as typed, with its blanks; the trimmed copy only
        // served the blank test.
        return typed;
    }
    // Reached from the cases above that broke off without a value. It does not return.
    zgridRefuse(typed, caption, type, false);
}

} // namespace

// ---------------------------------------------------------------------------------
// Column captions

// The caption is the link's text with its first "&" removed, once: "A&&B" shows "A&B".
// ---------------------------------------------------------------------------------
// Columns

TZcxGridDBColumn::TZcxGridDBColumn(TZcxGridDBTableView *view)
    : QObject(view), m_view(view), m_language(std::make_unique<TcxColumnCaption>([this](const QString &text) { SetCaptionFromLink(text); },
                                                     TZItemCaption::amFirst, TZItemCaption::erCtrl))
{
}

TZcxGridDBColumn::~TZcxGridDBColumn() = default;

// Another field brings other values, perhaps wider ones, so the view resets its model and measures
// the contents again.
void TZcxGridDBColumn::SetFieldName(const QString &name)
{
    m_fieldName = name;
    m_view->ColumnsChanged();
}

void TZcxGridDBColumn::SetCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    // Stored before the link is told: the link reports its text back through SetCaptionFromLink,
    // and an unchanged text then ends there without a second model reset.
    m_caption = caption;
    // A caption set through the view goes to the language link as its text.
    m_language->SetText(caption);
    m_view->ColumnsChanged();
}

// The link's way back to the column. It stores the text without handing it to the link again,
// which would send the two round in a circle.
void TZcxGridDBColumn::SetCaptionFromLink(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    m_view->ColumnsChanged();
}

void TZcxGridDBColumn::SetWidth(int width)
{
    // Out-of-range widths are held at the limits instead of being refused, and the comparison
    // below uses the held value.
    width = std::clamp(width, 0, qiro::grid::MaxLayoutColumnWidth);
    if (width == m_width)
        return;
    m_width = width;
    // Between BeginColumnChanges and EndColumnChanges the change is just noted. ColumnsChanged
    // sets the section widths once at the end of the batch.
    if (m_view->m_columnChangeDepth > 0) {
        m_view->m_columnsChangedMeanwhile = true;
        return;
    }
    const int section = m_view->m_columns.indexOf(this);
    // This can be more than the width just set, as SectionWidth makes room for the caption and the
    // values of a column the user has not sized.
    const int shown = m_view->SectionWidth(this);
    if (section >= 0 && m_view->horizontalHeader()->sectionSize(section) != shown) {
        // Marks the resize as the view's own. Without it the sectionResized handler would take it
        // for a drag by the user and fix the width for good.
        const QScopedValueRollback placing(m_view->m_placingColumns, true);
        m_view->horizontalHeader()->resizeSection(section, shown);
    }
    m_view->FitColumnsToWidth();
}

void TZcxGridDBColumn::SetVisible(bool value)
{
    if (value == m_visible)
        return;
    m_visible = value;
    // During a batch the header may not yet match the column list, so hiding the section is left
    // to ColumnsChanged.
    if (m_view->m_columnChangeDepth > 0) {
        m_view->m_columnsChangedMeanwhile = true;
        return;
    }
    const int section = m_view->m_columns.indexOf(this);
    if (section >= 0)
        m_view->setColumnHidden(section, !value);
    // The columns that remain may leave a different width to scroll over, so bars and margins are
    // worked out again.
    m_view->RecalcLayout();
}

// The place in the view's column list, which is also the model column and the header's logical
// section. A column that is not in the list gives -1.
int TZcxGridDBColumn::Index() const
{
    return int(m_view->m_columns.indexOf(const_cast<TZcxGridDBColumn *>(this)));
}

void TZcxGridDBColumn::SetIndex(int index)
{
    const int from = Index();
    // With three columns an index of 9 becomes 2, the last place.
    index = std::clamp(index, 0, int(m_view->m_columns.size()) - 1);
    if (from < 0 || from == index)
        return;
    m_view->m_columns.move(from, index);
    m_view->ColumnsChanged();
}

// Keeps index and order in step, because ApplyArrangement sorts by a column that has both: a
// negative index clears the order, and an index given to an unsorted column sorts it ascending.
void TZcxGridDBColumn::SetSortIndex(int index)
{
    m_sortIndex = index;
    if (index < 0)
        m_sortOrder = SortOrder::None;
    else if (m_sortOrder == SortOrder::None)
        m_sortOrder = SortOrder::Ascending;
    m_view->ApplyArrangement();
}

void TZcxGridDBColumn::SetSortOrder(qiro::grid::SortOrder order)
{
    if (order == m_sortOrder)
        return;
    m_sortOrder = order;
    // The counterpart of SetSortIndex: taking the order away also takes the index.
    if (order == SortOrder::None) {
        m_sortIndex = -1;
    } else if (m_sortIndex < 0) {
        // A newly sorted column goes behind the others: with sort indexes 0 and 2 in use it gets
        // 3. Gaps are harmless, since the indexes serve to order the columns and not to count
        // them.
        int next = 0;
        for (TZcxGridDBColumn *c : std::as_const(m_view->m_columns)) {
            if (c != this && c->m_sortIndex >= 0)
                next = std::max(next, c->m_sortIndex + 1);
        }
        m_sortIndex = next;
    }
    m_view->ApplyArrangement();
}

// Sets this column's level alone and leaves the other levels as they are. GroupByColumn and
// UngroupColumn are the calls that keep the levels numbered without gaps.
void TZcxGridDBColumn::SetGroupIndex(int index)
{
    if (index == m_groupIndex)
        return;
    m_groupIndex = index;
    m_view->ApplyArrangement();
}

void TZcxGridDBColumn::SetHeaderAlignment(Qt::Alignment alignment)
{
    m_headerAlignment = alignment;
    m_view->ColumnsChanged();
}

void TZcxGridDBColumn::SetPropertiesClassName(const QString &name)
{
    m_propertiesClassName = name;
    // The class name changes how cells look but not which rows there are, so a repaint is enough
    // and the model keeps its state.
    m_view->viewport()->update();
}

// The kinds are tried from the most special to the plainest: colour, drop-down item, time, then
// the general format. A drop-down over a number field therefore shows the item's text and not the
// formatted number.
QString TZcxGridDBColumn::DisplayText(const QVariant &value) const
{
    // A colour is shown as a swatch, so text is given just for no colour. Null reads as 0 and
    // counts as no colour too.
    if (zgridIsColorColumn(this))
        return value.toLongLong() == 0 ? NoColorText : QString();
    // Values are compared as text, so a stored number 1 finds an item whose value is the string
    // "1". The first match wins, and a value in no item falls through to the formats below.
    if (!value.isNull())
        for (const auto &item : ColumnLookupItems(this))
            if (item.first.toString() == value.toString())
                return item.second;
    if (zgridIsTimeColumn(this) && !value.isNull() && value.canConvert<double>())
        return zgridDayFractionText(value.toDouble());
    return FormatGridValue(value, DisplayFormat);
}

// Turns a value into text by its type. The format is used for numbers and for texts that read as
// numbers; dates go to GridDateText, whose flag is true for a value that has no time of day.
QString FormatGridValue(const QVariant &value, const QString &DisplayFormat)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        if (!DisplayFormat.isEmpty())
            return FormatNumberText(DisplayFormat, value.toDouble());
        // A column without a format of its own groups thousands as every other figure.
        return qiro::GroupedNumberText(value.toDouble());
    case QMetaType::QDateTime:
        return GridDateText(value.toDateTime(), false);
    case QMetaType::QDate:
        return GridDateText(QDateTime(value.toDate(), QTime(0, 0)), true);
    default:
        // A number column shows a number the server sent as text ("127000") like any other.
        if (!DisplayFormat.isEmpty() && value.canConvert<double>()) {
            bool ok = false;
            // A string is trimmed and must read as a number as a whole: " 127000 " is formatted,
            // "127 pcs" stays as it is.
            const double number = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                                       : value.toDouble(&ok);
            if (ok)
                return FormatNumberText(DisplayFormat, number);
        }
        return value.toString();
    }
}

// ---------------------------------------------------------------------------------
// The search panel

TZcxIncSearchPanel::TZcxIncSearchPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("IncSearchPanel"));
    IncLabel = new QLabel(GetLangText(-10301, QStringLiteral("Searching")), this);
    IncLabel->setObjectName(QStringLiteral("IncLabel"));
    // Sized before the edit is placed, because the edit's position is taken from the label's
    // width.
    IncLabel->adjustSize();
    IncLabel->move(5, 8);
    IncEdit = new QLineEdit(this);
    IncEdit->setObjectName(QStringLiteral("IncEdit"));
    IncEdit->setReadOnly(true);
    IncEdit->setFocusPolicy(Qt::NoFocus); // the user never types into it
    // These are the starting places. PlaceIncSearchControls moves the controls under the searched
    // column when there is room for them there.
    IncEdit->setGeometry(IncLabel->x() + IncLabel->width() + 5, 5, 150, 20);
    IncLabel2 = new QLabel(GetLangText(-10302, QStringLiteral("String not found")), this);
    IncLabel2->setObjectName(QStringLiteral("IncLabel2"));
    IncLabel2->adjustSize();
    IncLabel2->move(IncEdit->x() + IncEdit->width() + 5, 8);
    QPalette p = IncLabel2->palette();
    p.setColor(QPalette::WindowText, zgridNotFoundColor);
    IncLabel2->setPalette(p);
    IncLabel2->hide();
    setAutoFillBackground(true);
    hide();
}

// ---------------------------------------------------------------------------------
// Options

bool TZcxGridTableOptionsView::LineNumbers() const
{
    // While grouping is in use the numbers are off, whatever the two settings say: group rows take
    // up rows of the table too, and the vertical header would count them along.
    if (m_groupByBox || m_view->IsGrouped())
        return false;
    return m_lineNumbers || (m_useGlobalLineNumbers && GridGlobals().lineNumbers && GridGlobals().lineNumbers());
}

void TZcxGridTableOptionsView::SetLineNumbers(bool value)
{
    // An explicit choice ends the use of the global setting. This comes before the comparison, so
    // that setting the value the column already has still counts as a choice.
    m_useGlobalLineNumbers = false;
    if (value == m_lineNumbers)
        return;
    m_lineNumbers = value;
    m_view->RecalcLayout();
}

void TZcxGridTableOptionsView::SetUseGlobalLineNumbers(bool value)
{
    if (value == m_useGlobalLineNumbers)
        return;
    m_useGlobalLineNumbers = value;
    m_view->RecalcLayout();
}

bool TZcxGridTableOptionsView::LineNumbersTotal() const
{
    // The row total follows the same rule as the line numbers.
    if (m_groupByBox || m_view->IsGrouped())
        return false;
    return m_lineNumbersTotal ||
           (m_useGlobalLineNumbersTotal && GridGlobals().lineNumbersTotal && GridGlobals().lineNumbersTotal());
}

void TZcxGridTableOptionsView::SetLineNumbersTotal(bool value)
{
    // As with the line numbers, the global setting is dropped even when the value stays the same.
    m_useGlobalLineNumbersTotal = false;
    if (value == m_lineNumbersTotal)
        return;
    m_lineNumbersTotal = value;
    m_view->RecalcLayout();
}

void TZcxGridTableOptionsView::SetUseGlobalLineNumbersTotal(bool value)
{
    if (value == m_useGlobalLineNumbersTotal)
        return;
    m_useGlobalLineNumbersTotal = value;
    m_view->RecalcLayout();
}

// More than the box depends on this: LineNumbers and LineNumbersTotal are off while the box is
// shown, so the indicator width changes with it.
void TZcxGridTableOptionsView::SetGroupByBox(bool value)
{
    if (value == m_groupByBox)
        return;
    m_groupByBox = value;
    m_view->RecalcLayout();
}

// The two settings belong together. Wrapped text needs rows that grow with it, and without
// wrapping the fixed row height is enough.
void TZcxGridTableOptionsView::SetCellAutoHeight(bool value)
{
    CellAutoHeight = value;
    m_view->setWordWrap(value);
    m_view->verticalHeader()->setSectionResizeMode(value ? QHeaderView::ResizeToContents : QHeaderView::Fixed);
}

void TZcxGridTableOptionsView::SetIndicatorDefaultWidth(int value)
{
    // A negative width is taken as zero.
    m_indicatorDefaultWidth = std::max(0, value);
    m_view->RecalcLayout();
}

// ---------------------------------------------------------------------------------
// Model

TZcxGridDataModel::TZcxGridDataModel(TZcxGridDBTableView *view) : QAbstractTableModel(view), m_view(view) {}

// A table has no rows below a cell, hence 0 for a valid parent, as Qt's models expect. The count
// includes the row of a record being inserted.
int TZcxGridDataModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_view->RowCount();
}

int TZcxGridDataModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_view->m_columns.size());
}

// Answers for three kinds of display row: a group's footer, a group's header, and a data row.
// Group rows are dealt with first and return, so the code after them can rely on a data row or the
// new row.
QVariant TZcxGridDataModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    // value() gives a null pointer for a section outside the list, where at() would assert.
    TZcxGridDBColumn *column = m_view->m_columns.value(index.column());
    if (!column)
        return QVariant();
    // A group of 0 or more marks a row that belongs to a group; the footer flag tells its summary
    // row from its header row.
    const qiro::grid::DisplayRow row = m_view->m_engine.displayRow(index.row());
    const bool isCheck = column->PropertiesClassName().compare(QLatin1String("TcxCheckBoxProperties"),
                                                               Qt::CaseInsensitive) == 0;
    if (row.group >= 0 && row.footer) {
        if (role == Qt::DisplayRole)
            return m_view->GroupFooterText(row.group, index.column());
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        // True under this role marks a group row. The delegate and MeasureContent rely on it to
        // tell group rows from data rows.
        if (role == Qt::UserRole)
            return true;
        return QVariant();
    }
    if (row.group >= 0) {
        const qiro::grid::Group &group = m_view->m_engine.groups()[size_t(row.group)];
        TZcxGridDBColumn *first = m_view->VisibleColumns(0);
        // The header text stands in the first visible column. A group of level 1 over a town
        // column gives four blanks and then "Town : Paris (3)", with the number of rows last.
        if (role == Qt::DisplayRole && first && index.column() == first->Index()) {
            TZcxGridDBColumn *groupColumn = m_view->ColumnByFieldName(group.fieldName);
            const QString caption = groupColumn ? groupColumn->Caption() : group.fieldName;
            const QString value = groupColumn ? groupColumn->DisplayText(group.value) : group.value.toString();
            return QStringLiteral("%1%2 : %3 (%4)")
                .arg(QString(group.level * 4, QLatin1Char(' ')), caption, value)
                .arg(group.count);
        }
        // The other cells of a group's header carry the group's summaries, so they can be read
        // without a footer row.
        if (role == Qt::DisplayRole && (!first || index.column() != first->Index()))
            return m_view->GroupFooterText(row.group, index.column());
        if (role == Qt::UserRole)
            return true;
        return QVariant();
    }
    if (role == Qt::FontRole) {
        const bool bold = column->ContentBold || (m_view->OnRowBold && m_view->OnRowBold(index.row()));
        // With nothing special to say, no font is returned and the delegate's own, perhaps from a
        // style, stays in force.
        if (!bold && !m_view->OnCellFont)
            return QVariant();
        QFont font = m_view->font();
        font.setBold(bold);
        // The handler gets the font after the bold setting and so can change that as well.
        if (m_view->OnCellFont)
            m_view->OnCellFont(index.row(), index.column(), font);
        return font;
    }
    if (role == Qt::TextAlignmentRole) {
        // The column's own alignment comes first, then the rule for drop-downs, then the type of
        // the value: numbers go to the right and the rest takes the default. A null cell has no
        // number type and is aligned as text.
        if (column->ContentAlignment)
            return int(column->ContentAlignment | Qt::AlignVCenter);
        // A drop-down shows the text of its value, aligned as text.
        if (!ColumnLookupItems(column).isEmpty())
            return QVariant();
        const QVariant v = m_view->CellValue(index.row(), index.column());
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    }
    if (role == Qt::DecorationRole && zgridIsColorColumn(column)) {
        const qint64 color = m_view->CellValue(index.row(), index.column()).toLongLong();
        // Zero is no colour and gets no swatch. Black is 0 in this numbering as well, so it shows
        // as no colour.
        return color == 0 ? QVariant() : QVariant(qiro::ColorFromBGR(quint32(color)));
    }
    if (role == Qt::CheckStateRole && isCheck) {
        ++m_cellReads;
        const QString v = m_view->CellValue(index.row(), index.column()).toString();
        // Whatever differs from the checked value, null included, shows as unchecked. The
        // unchecked value is used for writing and is not compared here.
        return v.compare(column->CheckedValue, Qt::CaseInsensitive) == 0 ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    // A check column shows its box alone; without this the stored value would be written beside
    // it.
    if (isCheck)
        return QVariant();
    ++m_cellReads;
    const QVariant value = m_view->CellValue(index.row(), index.column());
    return role == Qt::EditRole ? value : QVariant(column->DisplayText(value));
}

QVariant TZcxGridDataModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        // Rows are numbered from 1 in display order, so a number belongs to the place on the
        // screen and changes with the sorting.
        if (role == Qt::DisplayRole && m_view->OptionsView.LineNumbers())
            return section + 1;
        return QVariant();
    }
    TZcxGridDBColumn *column = m_view->m_columns.value(section);
    if (!column)
        return QVariant();
    if (role == Qt::DisplayRole)
        return column->Caption();
    if (role == Qt::TextAlignmentRole)
        return int(column->HeaderAlignment() | Qt::AlignVCenter);
    return QVariant();
}

// Views ask here before they open an editor, so CanEditCell decides in one place for mouse,
// keyboard and calls from the program.
Qt::ItemFlags TZcxGridDataModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid() || !m_view->CanEditCell(index.row(), index.column()))
        return flags;
    // Checkable but not editable: a click toggles the box and no text editor opens over it.
    if (zgridIsCheckColumn(m_view->m_columns.at(index.column())))
        return flags | Qt::ItemIsUserCheckable;
    return flags | Qt::ItemIsEditable;
}

// A tick is translated into the column's checked or unchecked value and then takes the same way as
// typed text, through SetCellValue.
bool TZcxGridDataModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !m_view->CanEditCell(index.row(), index.column()))
        return false;
    TZcxGridDBColumn *column = m_view->m_columns.at(index.column());
    if (role == Qt::CheckStateRole) {
        const bool checked = value.toInt() == Qt::Checked;
        return m_view->SetCellValue(index.row(), index.column(), checked ? column->CheckedValue : column->UncheckedValue);
    }
    if (role != Qt::EditRole)
        return false;
    return m_view->SetCellValue(index.row(), index.column(), value);
}

// A reset drops the current index and the selection, so the view's methods that call it set the
// focus again afterwards.
void TZcxGridDataModel::reset()
{
    beginResetModel();
    endResetModel();
}

// ---------------------------------------------------------------------------------
// The view's link to its data set: follows the cursor; the row changes come through
// the data-set model.

// The footer: one summary cell per column, under its header section.
class TZcxGridDBTableView::Footer : public QWidget
{
public:
    explicit Footer(TZcxGridDBTableView *view) : QWidget(view), m_view(view)
    {
        setObjectName(QStringLiteral("Footer"));
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const TcxStyle *style = m_view->m_styles->Effective(ssFooter);
        painter.fillRect(rect(), style && style->Color.isValid() ? style->Color : palette().color(QPalette::Button));
        if (style && style->HasFont)
            painter.setFont(style->Font);
        painter.setPen(style && style->TextColor.isValid() ? style->TextColor : palette().color(QPalette::ButtonText));
        QHeaderView *header = m_view->horizontalHeader();
        // Section positions are counted from the edge of the rows' area, but the footer starts at
        // the vertical header, so that header's width is added.
        const int offset = m_view->verticalHeader()->isVisible() ? m_view->verticalHeader()->width() : 0;
        for (int c = 0; c < m_view->ColumnCount(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            const QString text = m_view->FooterText(c);
            if (text.isEmpty())
                continue;
            // A section 80 pixels wide gives a text area of 74, starting 2 pixels in and ending 4
            // before the section's edge, which keeps neighbouring sums apart.
            const QRect cell(offset + header->sectionViewportPosition(c) + 2, 0, header->sectionSize(c) - 6, height());
            painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

private:
    TZcxGridDBTableView *m_view;
};

// Paints rows with the styles in effect: content (even, odd), selection, inactive
// selection and group rows. A row coloured by a style keeps its colour when it
// is selected unless it is in the plain default colours.
class TZcxGridDBTableView::Delegate : public QStyledItemDelegate
{
public:
    explicit Delegate(TZcxGridDBTableView *view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        const TZcxViewStyles *styles = m_view->m_styles;
        const bool group = index.data(Qt::UserRole).toBool();
        const TcxStyle *base = styles->Effective(group ? ssGroup : ssContent);
        // Rows are counted from 0 in display order, so the first row takes the even style. Group
        // rows have no even or odd style.
        const TcxStyle *parity = group ? nullptr : styles->Effective(index.row() % 2 ? ssContentOdd : ssContentEven);
        QColor background = opt.palette.color(QPalette::Base);
        QColor text = opt.palette.color(QPalette::Text);
        // The parity style comes second and wins where both set the same part. A part that neither
        // sets keeps the palette's colour.
        for (const TcxStyle *s : {base, parity}) {
            if (!s)
                continue;
            if (s->Color.isValid())
                background = s->Color;
            if (s->TextColor.isValid())
                text = s->TextColor;
            if (s->HasFont)
                opt.font = s->Font;
        }
        // Group rows stand out from the data rows even when the style sheet has nothing for them.
        if (group && !base) {
            background = opt.palette.color(QPalette::AlternateBase);
            opt.font.setBold(true);
        }
        // Kept for the two handlers below, because the selected state is taken out of the options
        // before they run.
        const bool rowSelected = opt.state & QStyle::State_Selected;
        if (opt.state & QStyle::State_Selected) {
            // A selection (or inactive) style of the sheet paints selected rows; without
            // one, only the parts still in the plain default colours take the selection
            // colours, so a row's own colours show through.
            const bool active = m_view->hasFocus();
            // A view without the focus uses the inactive style, and failing that the button
            // colours, so the user can see where the keyboard goes.
            const TcxStyle *sel = styles->Effective(active ? ssSelection : ssInactive);
            const QColor defaultBase = opt.palette.color(QPalette::Base);
            const QColor defaultText = opt.palette.color(QPalette::Text);
            if (sel && sel->Color.isValid())
                background = sel->Color;
            else if (background == defaultBase)
                background = opt.palette.color(active ? QPalette::Highlight : QPalette::Button);
            if (sel && sel->TextColor.isValid())
                text = sel->TextColor;
            else if (text == defaultText)
                text = opt.palette.color(active ? QPalette::HighlightedText : QPalette::ButtonText);
            if (sel && sel->HasFont)
                opt.font = sel->Font;
            // With the state left in, the base class would paint the platform's selection over the
            // colours worked out here.
            opt.state &= ~QStyle::State_Selected;
        }
        // Both handlers run before anything is painted, the one for the cell after the one for the
        // row.
        if (m_view->OnCustomDrawRow && !group)
            m_view->OnCustomDrawRow(index.row(), rowSelected, text, background);
        if (m_view->OnCustomDrawCell && !group)
            m_view->OnCustomDrawCell(index.row(), index.column(), rowSelected, text, background);
        painter->fillRect(opt.rect, background);
        if (m_view->OnCellImage && !group) {
            const QIcon image = m_view->OnCellImage(index.row(), index.column());
            // An image takes the place of the cell's text. In a cell 100 pixels wide a 16 pixel
            // image starts 42 pixels in.
            if (!image.isNull()) {
                const QSize size = opt.decorationSize.isValid() ? opt.decorationSize : QSize(16, 16);
                image.paint(painter, QRect(opt.rect.left() + (opt.rect.width() - size.width()) / 2,
                                           opt.rect.top() + 1, size.width(), size.height()));
                return;
            }
        }
        opt.backgroundBrush = background;
        // The base class takes its text colour from the palette, so the colours chosen above are
        // handed on this way. It still applies the model's own roles, such as alignment, check box
        // and swatch.
        opt.palette.setColor(QPalette::Text, text);
        opt.palette.setColor(QPalette::Base, background);
        QStyledItemDelegate::paint(painter, opt, index);
    }

    // Cells are edited as text in a line edit; the view turns the text into the
    // field's type when it writes it.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &index) const override
    {
        // Colour is asked first, then the drop-down items; what is left gets a line edit. The
        // object name is the same for the three editors.
        if (TZcxGridDBColumn *column = m_view->m_columns.value(index.column()); zgridIsColorColumn(column))
            return colorEditor(parent, column);
        if (const TGridLookupItems items = ColumnLookupItems(m_view->m_columns.value(index.column()));
            !items.isEmpty()) {
            auto *combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("CellEditor"));
            // The list shows the item's text and keeps its value as data; setModelData writes the
            // value.
            for (const auto &item : items)
                combo->addItem(item.second, item.first);
            // The commit signal cannot be emitted through the const pointer this method has.
            auto *self = const_cast<Delegate *>(this);
            // activated is raised by the user's choice and not by setCurrentIndex, so filling the
            // editor writes nothing, while picking an item stores it at once.
            connect(combo, &QComboBox::activated, self, [self, combo] { emit self->commitData(combo); });
            return combo;
        }
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("CellEditor"));
        edit->setFrame(false);
        // Row and column are copied as plain numbers, since a model index would not survive a
        // reset. The connection belongs to the editor and ends with it.
        connect(edit, &QLineEdit::textEdited, edit, [view = m_view, row = index.row(), column = index.column()] {
            if (view->OnEditChanged)
                view->OnEditChanged(row, column);
        });
        if (const TZcxGridDBColumn *column = m_view->m_columns.value(index.column())) {
            if (column->MaxLength > 0)
                edit->setMaxLength(column->MaxLength);
            // Limits that are equal, as when none were set, mean no range check.
            if (column->MaxValue > column->MinValue)
                edit->setValidator(new ZGridRangeValidator(column->MinValue, column->MaxValue, edit));
            if (column->UpperCase)
                connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
                    // setText puts the cursor at the end, which would make typing in the middle of
                    // a word jump, so the position is put back. setText does not raise textEdited,
                    // hence no endless round.
                    const int at = edit->cursorPosition();
                    edit->setText(text.toUpper());
                    edit->setCursorPosition(at);
                });
        }
        return edit;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            const QString value = index.data(Qt::EditRole).toString();
            if (zgridIsColorColumn(m_view->m_columns.value(index.column()))) {
                // A colour of no list item is offered as it is.
                const qint64 color = value.toLongLong();
                // The colour goes in just before the last item, "…". The basic list has 18 items,
                // so it becomes item 17 and "…" moves to 18.
                if (color != 0 && combo->findData(color) < 0)
                    combo->insertItem(combo->count() - 1, zgridSwatch(qiro::ColorFromBGR(quint32(color))), QString(),
                                      color);
                combo->setCurrentIndex(std::max(0, combo->findData(color)));
                return;
            }
            // Compared as text, as in DisplayText. A value that is in no item leaves the list
            // where it stood.
            for (int i = 0; i < combo->count(); ++i)
                if (combo->itemData(i).toString() == value)
                    combo->setCurrentIndex(i);
            return;
        }
        auto *edit = qobject_cast<QLineEdit *>(editor);
        if (!edit)
            return;
        const QVariant value = index.data(Qt::EditRole);
        QString text;
        // A time column gets its clock text, the same that zgridParseTimeText compares with, so
        // that leaving the editor unchanged keeps the seconds of the stored value.
        const TZcxGridDBColumn *column = m_view->m_columns.value(index.column());
        if (value.isNull())
            text.clear();
        else if (column && zgridIsTimeColumn(column))
            text = column->DisplayText(value);
        else if (value.typeId() == QMetaType::Double)
            text = FormatNumberText(QString(), value.toDouble());
        else if (value.typeId() == QMetaType::QDateTime || value.typeId() == QMetaType::QDate) {
            const QDateTime dt = value.toDateTime();
            // Midnight is taken as a date without a time, and the user then edits the date alone.
            text = dt.time() == QTime(0, 0) ? qiro::ShortDateText(dt.date()) : qiro::ShortDateTimeText(dt);
        } else
            text = value.toString();
        // The key that opened the editor replaces the text (it arrives after this).
        edit->setText(text);
        edit->selectAll();
    }

    // A line edit hands over its text for the view to parse; a list hands over the value behind
    // its item. The "…" item of a colour list has the data -1 and is skipped: after a cancelled
    // colour dialog it is still the current item, and closing the editor must not store it.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *edit = qobject_cast<QLineEdit *>(editor))
            model->setData(index, edit->text(), Qt::EditRole);
        else if (auto *combo = qobject_cast<QComboBox *>(editor);
                 combo && combo->currentIndex() >= 0 &&
                 !(zgridIsColorColumn(m_view->m_columns.value(index.column())) && combo->currentData().toInt() == -1))
            model->setData(index, combo->currentData(), Qt::EditRole);
    }

private:
    // The colour drop-down: no colour, the basic colours, and "…" for any other one.
    QWidget *colorEditor(QWidget *parent, const TZcxGridDBColumn *column) const
    {
        auto *combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("CellEditor"));
        combo->setMaxVisibleItems(10);
        combo->addItem(column->NoColorText, 0);
        for (const QColor &c : {QColor(Qt::black), QColor(Qt::darkRed), QColor(Qt::darkGreen), QColor(Qt::darkYellow),
                                QColor(Qt::darkBlue), QColor(Qt::darkMagenta), QColor(Qt::darkCyan), QColor(Qt::gray),
                                QColor(Qt::lightGray), QColor(Qt::red), QColor(Qt::green), QColor(Qt::yellow),
                                QColor(Qt::blue), QColor(Qt::magenta), QColor(Qt::cyan), QColor(Qt::white)})
            combo->addItem(zgridSwatch(c), QString(), qint64(zgridColorValue(c)));
        // The -1 marks this item as the way to the colour dialog. Real colours have no such value,
        // as zgridColorValue fills 24 bits at most.
        combo->addItem(QStringLiteral("…"), -1);
        auto *self = const_cast<Delegate *>(this);
        connect(combo, &QComboBox::activated, self, [self, combo](int i) {
            if (combo->itemData(i).toLongLong() == -1) {
                const QColor chosen = QColorDialog::getColor(Qt::white, combo);
                // A cancelled dialog gives an invalid colour. Returning here skips the commit, and
                // the cell keeps its value.
                if (!chosen.isValid())
                    return;
                const qint64 value = zgridColorValue(chosen);
                // The chosen colour takes the place of "…", which moves one down. It must be the
                // current item before the commit below, because setModelData reads the current
                // item.
                combo->insertItem(i, zgridSwatch(chosen), QString(), value);
                combo->setCurrentIndex(i);
            }
            emit self->commitData(combo);
        });
        return combo;
    }
    static QIcon zgridSwatch(const QColor &color)
    {
        QPixmap pixmap(24, 12);
        pixmap.fill(color);
        return QIcon(pixmap);
    }

    TZcxGridDBTableView *m_view;
};

// The box above the headers: headers dragged into it group the rows, the grouped
// columns' buttons dragged out of it ungroup them; a click on a button reverses
// the group's order.
class TZcxGridDBTableView::GroupBox : public QWidget
{
public:
    explicit GroupBox(TZcxGridDBTableView *view) : QWidget(view), m_view(view)
    {
        setObjectName(QStringLiteral("GroupByBox"));
        hide();
    }

    // Room for two lines of text and the gaps: a font 16 pixels high gives a box of 46.
    int preferredHeight() const { return fontMetrics().height() * 2 + 14; }

    // The button rectangles of the grouped columns, outermost first, stepping down.
    QList<QRect> itemRects() const
    {
        QList<QRect> rects;
        const QFontMetrics fm = fontMetrics();
        int x = 6;
        int y = 4;
        for (TZcxGridDBColumn *c : m_view->GroupedColumns()) {
            // The 24 pixels beyond the caption are 6 on its left and 18 on its right, where the
            // arrow is drawn.
            const int w = fm.horizontalAdvance(c->Caption()) + 24;
            rects << QRect(x, y, w, fm.height() + 6);
            x += w + 8;
            // The steps stop before a button would leave the box. In a box of 46 pixels with a 16
            // pixel font the limit is 22, so the tops run 4, 8, 12, 16, 20 and then stay at 22.
            y = std::min(y + 4, height() - fm.height() - 8);
        }
        return rects;
    }

    // The answer is an index into GroupedColumns, because itemRects builds its rectangles in that
    // order. A point between the buttons gives -1.
    int itemAt(const QPoint &pos) const
    {
        const QList<QRect> rects = itemRects();
        for (int i = 0; i < rects.size(); ++i)
            if (rects.at(i).contains(pos))
                return i;
        return -1;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const TcxStyle *style = m_view->m_styles->Effective(ssGroupByBox);
        painter.fillRect(rect(), style && style->Color.isValid() ? style->Color : palette().color(QPalette::Dark));
        if (style && style->HasFont)
            painter.setFont(style->Font);
        const QColor text = style && style->TextColor.isValid() ? style->TextColor : palette().color(QPalette::BrightText);
        const QList<TZcxGridDBColumn *> grouped = m_view->GroupedColumns();
        if (grouped.isEmpty()) {
            painter.setPen(text);
            painter.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter,
                             GetLangText(-10187, QStringLiteral("Drag a column header here to group by that column")));
            return;
        }
        const QList<QRect> rects = itemRects();
        for (int i = 0; i < grouped.size(); ++i) {
            const QRect r = rects.at(i);
            painter.fillRect(r, palette().color(QPalette::Button));
            painter.setPen(palette().color(QPalette::Shadow));
            painter.drawRect(r.adjusted(0, 0, -1, -1));
            painter.setPen(palette().color(QPalette::ButtonText));
            painter.drawText(r.adjusted(6, 0, -18, 0), Qt::AlignLeft | Qt::AlignVCenter, grouped.at(i)->Caption());
            // A grouped column without an order of its own is shown with the ascending arrow.
            const bool ascending = grouped.at(i)->SortOrder() != SortOrder::Descending;
            painter.drawText(QRect(r.right() - 16, r.top(), 14, r.height()), Qt::AlignCenter,
                             ascending ? QStringLiteral("\u25B2") : QStringLiteral("\u25BC"));
        }
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        // Pressing another button, or the empty part of the box, clears an earlier press, so the
        // release that follows does nothing.
        m_pressed = event->button() == Qt::LeftButton ? itemAt(event->pos()) : -1;
        m_pressPos = event->pos();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        const int pressed = m_pressed;
        m_pressed = -1;
        const QList<TZcxGridDBColumn *> grouped = m_view->GroupedColumns();
        // The grouping may have changed between press and release, so the remembered index is
        // checked against the present list.
        if (event->button() != Qt::LeftButton || pressed < 0 || pressed >= grouped.size())
            return;
        TZcxGridDBColumn *column = grouped.at(pressed);
        // Let go outside the box, the column is ungrouped. Inside, a press that hardly moved
        // counts as a click, and a longer drag that ends in the box again changes nothing.
        if (!rect().contains(event->pos())) {
            m_view->UngroupColumn(column);
        } else if ((event->pos() - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
            column->SetSortOrder(column->SortOrder() == SortOrder::Descending ? SortOrder::Ascending
                                                                              : SortOrder::Descending);
        }
    }

private:
    TZcxGridDBTableView *m_view;
    int m_pressed = -1;
    QPoint m_pressPos;
};

// ---------------------------------------------------------------------------------
// The view

TZcxGridDBTableView::TZcxGridDBTableView(QWidget *parent) : TZcxGridDBTableView(TZStyleKind::TableView, parent) {}

TZcxGridDBTableView::TZcxGridDBTableView(TZStyleKind kind, QWidget *parent)
    : QTableView(parent), m_model(new TZcxGridDataModel(this)), m_link(std::make_unique<TZViewDataLink>()),
      m_controller(new TZcxGridTableController(this)), m_styles(new TZcxViewStyles(kind, this)),
      m_footer(new Footer(this)), m_groupBox(new GroupBox(this)), m_total(new QLabel(this))
{
    m_link->OnScrolled = [this] { SyncToDataSetCursor(); };
    // A new record posted or dropped by someone else is no new row any more.
    m_link->OnEditingChanged = [this] {
        TDataSet *dataSet = DataSet();
        // PostNewRecord and CancelNewRecord clear m_inserting before they touch the data set, so
        // the notices they cause end here and the rows are not reset twice.
        if (!m_inserting || (dataSet && dataSet->State() == TDataSet::dsInsert))
            return;
        m_inserting = false;
        m_model->reset();
        RecalcLayout();
        SyncToDataSetCursor();
    };
    setModel(m_model);
    setItemDelegate(new Delegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Editors stay shut until SyncEditTriggers has read the options, which happens on each key
    // press and double click.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter sees the mouse on the headers before the header does; eventFilter uses that to
    // notice a drag into the group-by box.
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_total->setObjectName(QStringLiteral("IndicatorTotal"));
    m_total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_total->setAutoFillBackground(true);
    m_total->setBackgroundRole(QPalette::Button);
    m_controller->SearchPanel()->setParent(this);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TZcxGridDBTableView::HeaderClicked);
    connect(horizontalHeader(), &QHeaderView::customContextMenuRequested, this, &TZcxGridDBTableView::HeaderContextMenu);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        // A hidden column keeps its width for when it is shown again.
        TZcxGridDBColumn *c = m_columns.value(section);
        // The view's own widening to a caption leaves the column's width as designed.
        if (c && !m_fittingColumns && !m_placingColumns && !horizontalHeader()->isSectionHidden(section) && size > 0) {
            // Written straight to the field, since SetWidth would resize the section once more.
            // From now on SectionWidth gives this width as it stands, even if it cuts the caption.
            c->m_width = size;
            c->m_userSized = true;
        }
        // The footer draws its cells under the sections and has to follow them.
        m_footer->update();
    });
    connect(m_styles, &TZcxViewStyles::Changed, this, [this] {
        const TcxStyle *content = m_styles->Effective(ssContent);
        // Without a font in the content style the rows are measured with the widget's own font.
        const QFont font = content && content->HasFont ? content->Font : QWidget::font();
        if (RowHeightFromStyle)
            verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
        viewport()->update();
        m_footer->update();
    });
    SetUseGlobalStyleSheet(true);
    RecalcLayout();
}

TZcxGridDBTableView::~TZcxGridDBTableView()
{
    // The link's callbacks hold this view's address, so these steps run while the members and
    // child widgets they use still exist.
    DetachViewModel(this);
    SetUseGlobalStyleSheet(false);
    m_link->Release();
}

// The view hangs on the data source twice: m_link follows the cursor and the editing state, and
// the data-set model reports changes of rows and values.
void TZcxGridDBTableView::SetDataSource(TDataSource *source)
{
    m_link->SetDataSource(source);
    // Found again among the direct children on later calls, so the four connections below are made
    // once per view and DataChanged does not run several times for one change.
    auto *dsModel = findChild<qiro::DataSetModel *>(QString(), Qt::FindDirectChildrenOnly);
    if (!dsModel) {
        // The data-set model tells the view of every change of rows and values.
        dsModel = new qiro::DataSetModel(this);
        connect(dsModel, &QAbstractItemModel::modelReset, this, &TZcxGridDBTableView::DataChanged);
        connect(dsModel, &QAbstractItemModel::rowsInserted, this, &TZcxGridDBTableView::DataChanged);
        connect(dsModel, &QAbstractItemModel::rowsRemoved, this, &TZcxGridDBTableView::DataChanged);
        connect(dsModel, &QAbstractItemModel::dataChanged, this, &TZcxGridDBTableView::DataChanged);
    }
    // Done after connecting, so that a reset caused by the new source already reaches DataChanged.
    dsModel->setDataSource(source);
}

TDataSource *TZcxGridDBTableView::DataSource() const
{
    return m_link->DataSource();
}

TDataSet *TZcxGridDBTableView::DataSet() const
{
    return m_link->DataSet();
}

// A new record opens editors even where changing existing rows is switched off. The triggers are
// worked out anew before a key or double click is handled, so a changed option takes effect
// without the view being told.
void TZcxGridDBTableView::SyncEditTriggers()
{
    // Only cells the options let edit ever open an editor (the model's flags).
    setEditTriggers(OptionsData.Editing || m_inserting ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                              QAbstractItemView::AnyKeyPressed
                                        : QAbstractItemView::NoEditTriggers);
}

void TZcxGridDBTableView::DataChanged()
{
    if (m_committing) {
        // A cell editor is writing its value: the rows are arranged again once it
        // has closed, so that the editor is not swept away under it.
        if (!m_changePending) {
            // Several notices during one commit lead to a single queued call.
            m_changePending = true;
            QMetaObject::invokeMethod(this, [this] {
                m_changePending = false;
                DataChanged();
            }, Qt::QueuedConnection);
        }
        return;
    }
    // The arrangement stays; the engine reads the changed rows anew.
    m_engine.setDataSet(m_link->ActiveDataSet());
    // No position is passed, so the focus goes where the data set's cursor stands and not to the
    // row that had it before.
    RowsRearranged(-1);
}

TZcxGridDBColumn *TZcxGridDBTableView::CreateColumn()
{
    // The column is a child object of the view and goes with it; DeleteColumn is the way to remove
    // it earlier.
    auto *column = new TZcxGridDBColumn(this);
    m_columns.append(column);
    ColumnsChanged();
    return column;
}

// Field names are compared without regard to case. With two columns on the same field the first
// one is found.
TZcxGridDBColumn *TZcxGridDBTableView::ColumnByFieldName(const QString &name) const
{
    for (TZcxGridDBColumn *c : m_columns) {
        if (c->FieldName().compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return nullptr;
}

int TZcxGridDBTableView::VisibleColumnCount() const
{
    return int(std::count_if(m_columns.begin(), m_columns.end(), [](TZcxGridDBColumn *c) { return c->Visible(); }));
}

TZcxGridDBColumn *TZcxGridDBTableView::VisibleColumns(int index) const
{
    for (TZcxGridDBColumn *c : m_columns) {
        // The index is counted down on visible columns alone, as && skips the second part for
        // hidden ones. An index past the last visible column ends in the null pointer below.
        if (c->Visible() && index-- == 0)
            return c;
    }
    return nullptr;
}

void TZcxGridDBTableView::DeleteColumn(TZcxGridDBColumn *column)
{
    if (m_columns.removeAll(column)) {
        // The search would otherwise keep a pointer to the deleted column.
        if (IncSearchItem == column)
            IncSearchItem = nullptr;
        delete column;
        // The sections are brought in line with the shorter list first. The rearranging after it
        // is needed because the column may have taken part in the sort or the groups.
        ColumnsChanged();
        ApplyArrangement();
    }
}

void TZcxGridDBTableView::CreateAllColumns()
{
    TDataSet *dataSet = DataSet();
    if (!dataSet)
        return;
    // The view follows its columns once, when all are there: each column's steps would
    // otherwise reset the model over every row again.
    const bool was = m_syncing;
    m_syncing = true;
    bool created = false;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TField *field = dataSet->Fields(i);
        if (!field->Visible)
            continue;
        created = true;
        TZcxGridDBColumn *column = CreateColumn();
        column->SetFieldName(field->FieldName());
        // The field's label is the link's default caption. SetCaption would instead hand it to the
        // link as a text of the column's own.
        column->Language()->SetDefCaption(field->DisplayLabel());
        column->SetCaptionFromLink(field->DisplayLabel());
    }
    // Put back to what it was and not to false, since the caller may itself be holding the view
    // still.
    m_syncing = was;
    if (created)
        ColumnsChanged();
}

// Begin and End may be nested: the work is done when the outermost End is reached, and only if
// something changed in between.
void TZcxGridDBTableView::BeginColumnChanges()
{
    ++m_columnChangeDepth;
}

void TZcxGridDBTableView::EndColumnChanges()
{
    // An End without a Begin is ignored, so the depth does not go below zero.
    if (m_columnChangeDepth == 0 || --m_columnChangeDepth > 0)
        return;
    // The mark is cleared before the work starts, so a change made from within ColumnsChanged is
    // noted afresh.
    if (std::exchange(m_columnsChangedMeanwhile, false))
        ColumnsChanged();
}

// Brings the header in line with the column list. The two guards differ: m_syncing drops the call
// and leaves it to the caller to follow up, while an open batch just postpones it.
void TZcxGridDBTableView::ColumnsChanged()
{
    if (m_syncing)
        return;
    if (m_columnChangeDepth > 0) {
        m_columnsChangedMeanwhile = true;
        return;
    }
    // The reset comes first, because the header takes its number of sections from the model and
    // the loop below addresses them by column index.
    m_model->reset();
    MeasureContentLater();
    QHeaderView *header = horizontalHeader();
    {
        // Keeps the sectionResized handler from storing these widths as the user's own.
        const QScopedValueRollback placing(m_placingColumns, true);
        for (int i = 0; i < m_columns.size(); ++i) {
            header->resizeSection(i, SectionWidth(m_columns.at(i)));
            setColumnHidden(i, !m_columns.at(i)->Visible());
        }
    }
    FitColumnsToWidth();
    RecalcLayout();
}

// A width dragged by the user is final. Otherwise the largest need wins: a width of 60 with a
// caption of 75 and contents of 90 gives 90, held at the layout's maximum.
int TZcxGridDBTableView::SectionWidth(const TZcxGridDBColumn *column) const
{
    if (column->m_userSized)
        return column->Width();
    // A width designed for another font, or for smaller values, must not cut the caption
    // or a value in this one.
    const int needed = std::max(qiro::grid::CaptionWidth(horizontalHeader(), column->Caption()), column->m_contentWidth);
    if (needed <= column->Width())
        return column->Width();
    return std::clamp(needed, 0, qiro::grid::MaxLayoutColumnWidth);
}

// Several requests before the event loop runs end in one measurement. It also comes after the code
// that asked for it, when columns and rows are in place.
void TZcxGridDBTableView::MeasureContentLater()
{
    qiro::grid::RunOnceLater(this, m_measurePending, [this] {
        // Unchanged widths end it here, which spares a layout pass after most refreshes of the
        // same data.
        if (!MeasureContent())
            return;
        {
            const QScopedValueRollback placing(m_placingColumns, true);
            for (int i = 0; i < m_columns.size(); ++i)
                if (!isColumnHidden(i))
                    horizontalHeader()->resizeSection(i, SectionWidth(m_columns.at(i)));
        }
        FitColumnsToWidth();
        RecalcLayout();
    });
}

bool TZcxGridDBTableView::MeasureContent()
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Group rows run across the columns with a text of their own, so ContentWidth is given a way
    // to recognise them.
    const auto groupRow = [this](int row) { return m_model->index(row, 0).data(Qt::UserRole).toBool(); };
    bool changed = false;
    for (int i = 0; i < m_columns.size(); ++i) {
        TZcxGridDBColumn *c = m_columns.at(i);
        // Hidden columns and those sized by the user are not measured. Their 0 replaces an older
        // width, so they are measured anew if they qualify later.
        const int width = c->Visible() && !c->m_userSized ? qiro::grid::ContentWidth(this, option, i, groupRow) : 0;
        changed = changed || width != c->m_contentWidth;
        c->m_contentWidth = width;
    }
    return changed;
}

// The search is ended first, while the old setting still names the column it ran in: the setting
// decides what IncSearchColumn answers.
void TZcxGridDBTableView::SetUseSortingForIncSearch(bool value)
{
    m_controller->SetIncSearchText(QString());
    OptionsBehavior.UseSortingForIncSearch = value;
}

void TZcxGridDBTableView::SetMultiSelect(bool value)
{
    OptionsSelection.MultiSelect = value;
    setSelectionMode(value ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void TZcxGridDBTableView::SetFooterVisible(bool value)
{
    OptionsView.Footer = value;
    RecalcLayout();
}

void TZcxGridDBTableView::SetGroupFootersVisible(bool value)
{
    SetGroupFootersMode(value ? qiro::grid::gfAlwaysVisible : qiro::grid::gfInvisible);
}

void TZcxGridDBTableView::SetGroupFootersMode(int mode)
{
    // The mode comes as a plain number, and one outside the known range counts as no footers.
    const auto value = mode >= qiro::grid::gfInvisible && mode <= qiro::grid::gfAlwaysVisible
                           ? qiro::grid::GroupFooterMode(mode)
                           : qiro::grid::gfInvisible;
    OptionsView.GroupFooters = value;
    m_engine.setGroupFooterMode(value);
    // Footer rows are rows of the model, so switching them changes the row count.
    m_model->reset();
}

// Switching filtering off also drops the conditions in force; otherwise rows would stay hidden
// with no way for the user to bring them back.
void TZcxGridDBTableView::SetColumnFiltering(bool value)
{
    OptionsCustomize.ColumnFiltering = value;
    if (!value && !m_filter.empty())
        SetFilterConditions({});
}

void TZcxGridDBTableView::SetUseGlobalStyleSheet(bool value)
{
    ::SetUseGlobalStyleSheet(m_styles, m_useGlobalStyleSheet, value);
}

// Collects sort, filter and groups from the columns and hands them to the engine in one call. Code
// that changes several columns sets m_syncing meanwhile and calls this once at the end.
void TZcxGridDBTableView::ApplyArrangement()
{
    if (m_syncing)
        return;
    // Remembered as a data set position, since the display row of a record changes with the order
    // while its position does not.
    const int focusedPosition = RowPosition(FocusedRowIndex());
    std::vector<std::pair<int, TZcxGridDBColumn *>> sorted;
    std::vector<std::pair<int, TZcxGridDBColumn *>> grouped;
    for (TZcxGridDBColumn *c : std::as_const(m_columns)) {
        if (c->SortIndex() >= 0 && c->SortOrder() != SortOrder::None)
            sorted.emplace_back(c->SortIndex(), c);
        if (c->GroupIndex() >= 0)
            grouped.emplace_back(c->GroupIndex(), c);
    }
    // Stable, so columns that share an index keep their order in the column list.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::stable_sort(grouped.begin(), grouped.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<qiro::grid::SortColumn> sort;
    for (const auto &[index, c] : sorted)
        sort.push_back({c->FieldName(), c->SortOrder()});
    QStringList groups;
    for (const auto &[index, c] : grouped)
        groups << c->FieldName();
    qiro::grid::GroupSummaryOrder groupOrder;
    for (TZcxGridDBColumn *c : std::as_const(m_columns)) {
        // The first column that asks for it decides how groups are ordered by their sums. Its
        // footer's kind of sum is used when it has one, else its group kind.
        if (c->GroupSummarySorted) {
            groupOrder = {c->FieldName(),
                          c->GroupFooterKind != qiro::grid::skNone ? c->GroupFooterKind : c->GroupKind};
            break;
        }
    }
    m_engine.setArrangement(sort, m_filter, groups, groupOrder);
    RowsRearranged(focusedPosition);
}

// Brings the view in line after the engine's rows have changed. A position of 0 or more asks for
// the focus on that record; a negative one leaves it to the data set's cursor.
void TZcxGridDBTableView::RowsRearranged(int focusedPosition)
{
    // The focused cell keeps its column when the rows come back.
    if (currentIndex().isValid())
        m_focusColumn = currentIndex().column();
    // The reset makes the current index invalid, which is why the column was saved above;
    // SetFocusedRowIndex falls back on it.
    m_model->reset();
    // Rows of other values may need wider columns.
    MeasureContentLater();
    RecalcLayout();
    // A record the filter has taken out has no row any more, and SetFocusedRowIndex ignores the
    // negative index that stands for it.
    if (focusedPosition >= 0)
        SetFocusedRowIndex(m_engine.indexOfPosition(focusedPosition));
    else
        SyncToDataSetCursor();
    horizontalHeader()->viewport()->update();
}

void TZcxGridDBTableView::SetFilterConditions(const std::vector<qiro::grid::FilterCondition> &conditions)
{
    // Kept here because the engine gets the filter together with sort and groups whenever any of
    // them changes.
    m_filter = conditions;
    ApplyArrangement();
}

// A record being inserted is shown as one extra row after the engine's own. The engine does not
// know it, so code that maps rows to positions has to ask IsNewRow as well.
int TZcxGridDBTableView::RowCount() const
{
    return m_engine.displayCount() + (m_inserting ? 1 : 0);
}

int TZcxGridDBTableView::FocusedRowIndex() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

// A row outside the table is ignored, so callers may pass on a failed lookup. The column is the
// current one, else the one saved before the last reset, and if that is gone or hidden the first
// visible one.
void TZcxGridDBTableView::SetFocusedRowIndex(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    int column = currentIndex().isValid() ? currentIndex().column() : m_focusColumn;
    if (column < 0 || column >= ColumnCount() || isColumnHidden(column)) {
        TZcxGridDBColumn *first = VisibleColumns(0);
        column = first ? first->Index() : 0;
    }
    const QModelIndex index = m_model->index(row, column);
    // Moving the current index raises currentChanged, which may move the data set's cursor;
    // callers that do not want that set m_syncing first.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

QVariant TZcxGridDBTableView::CellValue(int row, int column) const
{
    TZcxGridDBColumn *c = m_columns.value(column);
    TDataSet *dataSet = m_engine.dataSet();
    // Negative for rows without a record in the set: group rows and the new row. The new row is
    // the one that goes on.
    const int position = m_engine.positionOf(row);
    if (!c || !dataSet || (position < 0 && !IsNewRow(row)))
        return QVariant();
    const TField *field = dataSet->FindField(c->FieldName());
    if (!field)
        return QVariant();
    // The model calls this while the table is being painted, where an exception must not escape; a
    // value that cannot be read shows as an empty cell.
    try {
        if (position < 0) // the new record: what has been typed into it so far
            return dataSet->State() == TDataSet::dsInsert ? field->Value() : QVariant();
        return dataSet->ValueAt(position, field);
    } catch (const std::exception &) {
        return QVariant();
    }
}

QString TZcxGridDBTableView::CellText(int row, int column) const
{
    TZcxGridDBColumn *c = m_columns.value(column);
    return c ? c->DisplayText(CellValue(row, column)) : QString();
}

QList<int> TZcxGridDBTableView::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : selectionModel()->selectedRows())
        rows << index.row();
    // The selection model gives rows in the order they were selected; sorted, they are copied as
    // they stand on the screen.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TZcxGridDBTableView::SelectAll()
{
    if (OptionsSelection.MultiSelect)
        QTableView::selectAll();
}

void TZcxGridDBTableView::ClearSelection()
{
    selectionModel()->clearSelection();
}

// Looks at the columns and not at the engine, so the answer is right as soon as a column's level
// is set, before the rows have been arranged.
bool TZcxGridDBTableView::IsGrouped() const
{
    return std::any_of(m_columns.begin(), m_columns.end(), [](TZcxGridDBColumn *c) { return c->GroupIndex() >= 0; });
}

QString TZcxGridDBTableView::FooterText(int column) const
{
    TZcxGridDBColumn *c = m_columns.value(column);
    // A text from the handler wins as long as it is not null. An empty but non-null text therefore
    // blanks the cell, while a null one leaves it to the column's own sum.
    if (c && OnFooterText)
        if (const QString own = OnFooterText(c); !own.isNull())
            return own;
    if (!c || c->FooterKind == qiro::grid::skNone)
        return QString();
    const QVariant value = m_engine.summary(c->FieldName(), c->FooterKind);
    if (value.isNull())
        return QString();
    // A count is a plain whole number. The column's format does not apply to it, or a count of 12
    // in a money column would look like an amount.
    if (c->FooterKind == qiro::grid::skCount)
        return QString::number(value.toInt());
    // The footer's own format comes before the column's, which DisplayText uses below.
    if (!c->FooterFormat.isEmpty() && value.typeId() == QMetaType::Double)
        return FormatNumberText(c->FooterFormat, value.toDouble());
    return c->DisplayText(value);
}

QString TZcxGridDBTableView::GroupFooterText(int group, int column) const
{
    TZcxGridDBColumn *c = m_columns.value(column);
    // The group comes from a display row, so it is checked against the engine's present list
    // before it is used as an index.
    if (!c || c->GroupFooterKind == qiro::grid::skNone || group < 0 || size_t(group) >= m_engine.groups().size())
        return QString();
    const QVariant value = m_engine.groupSummary(group, c->FieldName(), c->GroupFooterKind);
    if (value.isNull())
        return QString();
    if (c->GroupFooterKind == qiro::grid::skCount)
        return QString::number(value.toInt());
    if (!c->GroupFooterFormat.isEmpty() && value.typeId() == QMetaType::Double)
        return FormatNumberText(c->GroupFooterFormat, value.toDouble());
    return c->DisplayText(value);
}

void TZcxGridDBTableView::BeginUpdateWithCursor()
{
    setUpdatesEnabled(false);
    // The wait cursor is set by the outermost call alone, since Qt stacks override cursors and
    // each would need its own restore.
    if (m_updateDepth == 0) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursorSaved = true;
    }
    ++m_updateDepth;
}

void TZcxGridDBTableView::EndUpdateWithCursor()
{
    // The test below uses the depth before the decrease: 1 means this call closes the outermost
    // level. At 0 an extra call changes nothing.
    const int depth = m_updateDepth;
    m_updateDepth = std::max(0, m_updateDepth - 1);
    if (depth == 1) {
        setUpdatesEnabled(true);
        if (m_cursorSaved)
            QGuiApplication::restoreOverrideCursor();
        m_cursorSaved = false;
    }
}

// Gathers what the clipboard and the export files need: captions, formats and sums as data, cells
// as functions that read a value when asked.
qiro::grid::SheetData TZcxGridDBTableView::SheetOf(bool selectedOnly) const
{
    qiro::grid::SheetData sheet;
    // Holds the column index for each sheet column, as hidden columns leave gaps: with column 1
    // hidden, sheet column 1 is grid column 2.
    std::vector<int> columns;
    for (TZcxGridDBColumn *c : m_columns) {
        if (c->Visible()) {
            columns.push_back(c->Index());
            sheet.captions << c->Caption();
            sheet.numberFormats << qiro::grid::SpreadsheetNumberFormat(c->DisplayFormat);
        }
    }
    // The footer's sums go with all rows, as the grid shows them.
    if (!selectedOnly && OptionsView.Footer) {
        bool any = false;
        QList<qiro::grid::SheetData::FooterCell> footer;
        for (int index : columns) {
            TZcxGridDBColumn *c = m_columns.value(index);
            qiro::grid::SheetData::FooterCell cell;
            if (c->FooterKind != qiro::grid::skNone) {
                cell.value = m_engine.summary(c->FieldName(), c->FooterKind);
                cell.text = FooterText(index);
                any = any || !cell.value.isNull();
            }
            // Columns without a sum get an empty cell, so the footer keeps one cell per visible
            // column and stays lined up with the captions.
            footer << cell;
        }
        // Without a single value no footer is passed on, which spares an empty last line.
        if (any)
            sheet.footer = footer;
    }
    // Group rows are left out: the rows of every group, expanded.
    std::vector<int> positions;
    if (selectedOnly) {
        for (int row : SelectedRows()) {
            // Group rows in the selection have no position and are left out.
            if (RowPosition(row) >= 0)
                positions.push_back(RowPosition(row));
        }
    } else {
        for (int i = 0; i < m_engine.dataRowCount(); ++i)
            positions.push_back(m_engine.dataRowPosition(i));
    }
    sheet.rowCount = int(positions.size());
    TDataSet *dataSet = m_engine.dataSet();
    // Positions and columns are copied into the functions, since the sheet outlives this method.
    // The view and the data set are held by address, so the sheet must be used while both exist
    // and before the rows change.
    const auto value = [this, dataSet, positions, columns](int row, int column) -> QVariant {
        TZcxGridDBColumn *c = m_columns.value(columns[size_t(column)]);
        const TField *field = dataSet && c ? dataSet->FindField(c->FieldName()) : nullptr;
        return field ? dataSet->ValueAt(positions[size_t(row)], field) : QVariant();
    };
    sheet.value = value;
    sheet.text = [this, value, columns](int row, int column) {
        // The same text as in the grid, made from the same value the other function returns.
        return m_columns.value(columns[size_t(column)])->DisplayText(value(row, column));
    };
    return sheet;
}

QString TZcxGridDBTableView::CopyText(bool selectedOnly, bool withCaptions) const
{
    return qiro::grid::SheetClipboardText(SheetOf(selectedOnly), withCaptions);
}

void TZcxGridDBTableView::CopyToClipboard(bool selectedOnly)
{
    QGuiApplication::clipboard()->setText(CopyText(selectedOnly, OptionsBehavior.CopyCaptionsToClipboard));
}

void TZcxGridDBTableView::ExportToFile(qiro::grid::SheetFormat format, const QString &fileName, bool selectedOnly) const
{
    qiro::grid::WriteSheet(SheetOf(selectedOnly), format, fileName);
}

// Adds one record per line and fills the visible columns from left to right with the pieces
// between tabs. Records are posted one by one, so those before a failing line stay.
void TZcxGridDBTableView::PasteText(const QString &text)
{
    TDataSet *dataSet = DataSet();
    if (OptionsData.OnBeforePaste)
        OptionsData.OnBeforePaste(this);
    if (!dataSet || !dataSet->Active())
        return;
    // The pair \r\n stands first in the pattern, or it would count as two breaks and give an empty
    // record between the lines.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Copied text often ends in a line break, which leaves an empty piece at the end: "a", "b" and
    // "" for two lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const QString &line : std::as_const(lines)) {
        try {
            dataSet->Append();
            const QStringList pieces = line.split(QLatin1Char('\t'));
            // Pieces beyond the last visible column are dropped, and columns without a piece are
            // not touched.
            for (int i = 0; i < pieces.size() && i < VisibleColumnCount(); ++i) {
                TField *field = dataSet->FieldByName(VisibleColumns(i)->FieldName());
                // An empty cell is no value: neither a zero nor an error for a number column.
                if (pieces.at(i).trimmed().isEmpty()) {
                    field->SetValue(QVariant());
                } else if (field->DataType() == ftFloat) {
                    QString number = pieces.at(i);
                    // Takes what a spreadsheet adds to a number: "1 250,5 %" becomes "1250,5" here
                    // and "1250.5" on the next line.
                    number.remove(QLatin1Char('%')).remove(QLatin1Char('$')).remove(QLatin1Char(' '));
                    number.replace(QLatin1Char(','), QLatin1Char('.'));
                    bool ok = false;
                    const double v = number.toDouble(&ok);
                    field->SetValue(ok ? v : 0.0);
                } else {
                    field->SetAsString(pieces.at(i));
                }
            }
            dataSet->Post();
        } catch (const std::exception &error) {
            // The record that failed is dropped before the handler is asked, so that going on with
            // the next line starts from a settled data set.
            if (dataSet->State() == TDataSet::dsInsert || dataSet->State() == TDataSet::dsEdit)
                dataSet->Cancel();
            // Without a handler the paste ends at the first error. It then also ends without
            // OnAfterPaste, which is reached after the last line only.
            bool abort = true;
            if (OptionsData.OnPasteError)
                OptionsData.OnPasteError(this, error, abort);
            if (abort)
                return;
        }
    }
    if (OptionsData.OnAfterPaste)
        OptionsData.OnAfterPaste(this);
}

// To be called after any change that moves the bars or the indicator. It sets the indicator's
// width and then lets updateGeometries place everything around the rows.
void TZcxGridDBTableView::RecalcLayout()
{
    // Indicator: the numbers' width plus the default width.
    const bool numbers = OptionsView.LineNumbers();
    const bool total = OptionsView.LineNumbersTotal();
    int width = 0;
    // The width fits the largest number there can be: with 1200 rows it is that of "1200" plus the
    // padding.
    if (numbers || total)
        width = fontMetrics().horizontalAdvance(QString::number(TotalRowCount())) + m_lineNumberPadding;
    OptionsView.SetLineNumberWidth(width);
    // This has to be set before the geometry pass, which reads the header's width limits.
    verticalHeader()->setFixedWidth(OptionsView.IndicatorWidth());
    m_total->setText(total ? QString::number(TotalRowCount()) : QString());
    // Bars at the foot: the footer and, while searching, the search bar.
    updateGeometries();
    viewport()->update();
    verticalHeader()->viewport()->update();
}

void TZcxGridDBTableView::updateGeometries()
{
    // Setting the margins resizes the viewport, and the resize leads back here; the inner call is
    // not needed, as the loop below settles the sizes.
    if (m_placingBars)
        return;
    // A hidden view is placed when it is shown: a window that builds its grids column by
    // column before showing would otherwise place every grid once per column it adds.
    if (!isVisible()) {
        m_placingPending = true;
        return;
    }
    m_placingPending = false;
    m_placingBars = true;
    // The table's own geometry pass sets the margins to just the headers, which would
    // push the bars at the foot under the horizontal scroll bar (and the group-by box
    // over the rows). So the margins, headers and scroll ranges are worked out here;
    // a scroll bar that appears or goes narrows the rows, hence the repeat.
    QHeaderView *hh = horizontalHeader();
    QHeaderView *vh = verticalHeader();
    const int footer = GridFooterBarHeight(*this);
    const int searching = OptionsView.IncSearchBar && m_controller->IsIncSearching() ? zgridSearchBarHeight : 0;
    // The usual Qt rule for a header: its preferred size, held between its minimum and maximum.
    // The minimum and maximum are equal here after setFixedWidth in RecalcLayout.
    const int left = vh->isHidden() ? 0 : std::min(std::max(vh->minimumWidth(), vh->sizeHint().width()), vh->maximumWidth());
    const int headerHeight =
        hh->isHidden() ? 0 : std::min(std::max(hh->minimumHeight(), hh->sizeHint().height()), hh->maximumHeight());
    const int box = OptionsView.GroupByBox() ? m_groupBox->preferredHeight() : 0;
    const int extra = ExtraHeaderHeight();
    // From the top down: group-by box, extra header, column headers. Box 46, no extra and headers
    // 24 give a margin of 70.
    const int top = headerHeight + box + extra;
    for (int pass = 0; pass < 3; ++pass) {
        // Footer and search bar lie in the bottom margin, which keeps them above the horizontal
        // scroll bar.
        setViewportMargins(left, top, 0, footer + searching);
        const QRect vg = viewport()->geometry();
        vh->setGeometry(vg.left() - left, vg.top(), left, vg.height());
        hh->setGeometry(vg.left(), vg.top() - headerHeight, vg.width(), headerHeight);
        // The corner between the headers is a button of the table itself, without an accessor, and
        // is found by its type.
        if (QWidget *corner = findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly))
            corner->setGeometry(vg.left() - left, vg.top() - headerHeight, left, headerHeight);
        UpdateScrollRanges();
        // Nothing moved in this pass, so headers and viewport agree. The three passes are a limit
        // for sizes that would keep switching a scroll bar on and off.
        if (viewport()->geometry() == vg)
            break;
    }
    // Called by name because the headers' method is protected.
    QMetaObject::invokeMethod(hh, "updateGeometries");
    QMetaObject::invokeMethod(vh, "updateGeometries");
    // The class above the direct base is called on purpose: the table's own version would set the
    // margins to the headers alone again.
    QAbstractItemView::updateGeometries();
    m_placingBars = false;
    // Read after the passes have ended, so the bars are placed around the final rows' area.
    const QRect vp = viewport()->geometry();
    m_footer->setVisible(footer > 0);
    m_footer->setGeometry(vp.left() - left, vp.bottom() + 1, vp.width() + left, footer);
    TZcxIncSearchPanel *panel = m_controller->SearchPanel();
    panel->setGeometry(vp.left(), vp.bottom() + 1 + footer, vp.width(), searching);
    panel->setVisible(searching > 0);
    m_groupBox->setVisible(box > 0);
    // The box starts at the left edge of the vertical header and above the extra header, hence the
    // full top margin.
    m_groupBox->setGeometry(vp.left() - left, vp.top() - top, vp.width() + left, box);
    m_groupBox->update();
    PlaceExtraHeader(QRect(vp.left(), vp.top() - top + box, vp.width(), extra));
    m_total->setGeometry(vp.left() - left, horizontalHeader()->y(), left, horizontalHeader()->height());
    // The total stands in the corner between the two headers, so it needs both of them to have a
    // size.
    m_total->setVisible(left > 0 && top > box + extra);
    m_total->raise();
    if (searching)
        m_controller->PlaceIncSearchControls();
}

// One row's height and 4 pixels: 20 gives 24. Without a footer it is 0, so callers can add it
// untested.
int GridFooterBarHeight(const TZcxGridDBTableView &grid)
{
    return grid.OptionsView.Footer ? grid.verticalHeader()->defaultSectionSize() + 4 : 0;
}

// Room for the horizontal scroll bar is counted in whether it is shown or not. Headers 24, five
// rows of 20, footer 24, scroll bar 16 and a frame of 1 give 24 + 100 + 24 + 16 + 2 = 166.
int GridHeightForRows(const TZcxGridDBTableView &grid, int rows)
{
    const QHeaderView *hh = grid.horizontalHeader();
    const int header = hh->isHidden() ? 0
                                      : std::min(std::max(hh->minimumHeight(), hh->sizeHint().height()),
                                                 hh->maximumHeight());
    return header + rows * grid.verticalHeader()->defaultSectionSize() + GridFooterBarHeight(grid) +
           grid.horizontalScrollBar()->sizeHint().height() + 2 * grid.frameWidth();
}

void TZcxGridDBTableView::UpdateScrollRanges()
{
    // The table's rules: per item, the range ends where the last items fill the rows'
    // area; per pixel, at the headers' length less that area.
    struct Axis
    {
        QHeaderView *header;
        QScrollBar *bar;
        int extent;
        bool perItem;
    };
    const QSize area = viewport()->size();
    const Axis axes[] = {
        {horizontalHeader(), horizontalScrollBar(), area.width(), horizontalScrollMode() == ScrollPerItem},
        {verticalHeader(), verticalScrollBar(), area.height(), verticalScrollMode() == ScrollPerItem},
    };
    for (const Axis &a : axes) {
        const int count = a.header->count();
        // Counted backwards from the last section, as the range has to end where the last rows
        // fill the area. Twelve rows of 30 in 100 pixels: three fit, so the bar runs from 0 to 9.
        if (a.perItem) {
            int fitting = 0;
            for (int length = 0, i = count - 1; i >= 0; --i) {
                const int logical = a.header->logicalIndex(i);
                // Hidden sections take no room and are not counted, here or in the number shown
                // below.
                if (a.header->isSectionHidden(logical))
                    continue;
                length += a.header->sectionSize(logical);
                if (length > a.extent)
                    break;
                ++fitting;
            }
            // A section larger than the whole area would give 0, and its bar could not reach the
            // last one.
            fitting = std::max(fitting, 1);
            const int shown = count - a.header->hiddenSectionCount();
            a.bar->setRange(0, std::max(0, shown - fitting));
            a.bar->setPageStep(fitting);
            a.bar->setSingleStep(1);
            // With everything in view an offset from earlier scrolling would leave a gap at the
            // end.
            if (fitting >= shown)
                a.header->setOffset(0);
        } else {
            a.bar->setPageStep(a.extent);
            // Headers 500 pixels long in an area of 300 can be moved by 200.
            a.bar->setRange(0, std::max(0, a.header->length() - a.extent));
            a.bar->setSingleStep(std::max(1, a.header->defaultSectionSize()));
        }
    }
}

void TZcxGridDBTableView::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    // Makes up for the placing that updateGeometries put off while the view was hidden.
    if (m_placingPending)
        updateGeometries();
}

void TZcxGridDBTableView::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // The widths come first, because they decide whether a horizontal scroll bar is needed.
    FitColumnsToWidth();
    updateGeometries();
}

// Spreads the room over the visible columns in proportion to their own widths. The columns' stored
// widths stay as they are, so a later resize starts from them again and rounding does not add up.
void TZcxGridDBTableView::FitColumnsToWidth()
{
    if (!OptionsView.ColumnAutoWidth || m_fittingColumns)
        return;
    QHeaderView *header = horizontalHeader();
    const int room = viewport()->width();
    int total = 0;
    QList<int> shown;
    // The header may have fewer sections than there are columns while a change of columns is still
    // held back, so both limits are checked.
    for (int i = 0; i < m_columns.size() && i < header->count(); ++i)
        if (!header->isSectionHidden(i)) {
            shown << i;
            total += std::max(1, SectionWidth(m_columns.at(i)));
        }
    if (shown.isEmpty() || total <= 0 || room <= 0)
        return;
    // Keeps the sectionResized handler from storing the stretched widths, and this method from
    // running inside itself.
    m_fittingColumns = true;
    if (total > room) {
        // Squeezed to the view the columns would cut their captions and values: they keep
        // their widths and the view scrolls instead.
        for (int i : std::as_const(shown))
            header->resizeSection(i, std::max(1, SectionWidth(m_columns.at(i))));
        m_fittingColumns = false;
        return;
    }
    // Widths 50, 50 and 100 in a room of 301 give 75 and 75, cut, and 151 for the last. The
    // product is taken in 64 bits.
    int used = 0;
    for (qsizetype k = 0; k < shown.size(); ++k) {
        const int i = shown.at(k);
        // The last column takes what rounding left over.
        const int size = k + 1 == shown.size() ? std::max(1, room - used)
                                                : std::max(1, int(qint64(room) * std::max(1, SectionWidth(m_columns.at(i))) / total));
        header->resizeSection(i, size);
        used += size;
    }
    m_fittingColumns = false;
}

void TZcxGridDBTableView::scrollContentsBy(int dx, int dy)
{
    // Scrolling by the user ends a search; the locate step's own scrolling does not.
    if (!m_controller->m_searchText.isEmpty() && !m_syncing)
        m_controller->SetIncSearchText(QString());
    QTableView::scrollContentsBy(dx, dy);
    // The footer is a widget beside the viewport, so the table does not scroll it along.
    m_footer->update();
}

// The meeting point for changes of focus: it posts a new record that is left, ends a search, and
// moves the data set's cursor. m_syncing tells moves made by the view from those of the user.
void TZcxGridDBTableView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (m_inserting && !m_syncing && IsNewRow(previous.row()) && current.row() != previous.row()) {
        // Leaving the new row posts it; the focus then goes where the user went.
        const int target = current.isValid() ? RowPosition(current.row()) : -1;
        // The target was read as a position before posting, since posting puts the rows in a new
        // order. When the post is refused, PostNewRecord has already brought the focus back to the
        // new row.
        if (PostNewRecord() && target >= 0)
            SetFocusedRowIndex(m_engine.indexOfPosition(target));
        return;
    }
    // Moving within the row keeps the search; going to another row ends it, except when the search
    // itself moved the focus.
    if (!m_syncing && !m_controller->m_searchText.isEmpty() && current.row() != previous.row())
        m_controller->SetIncSearchText(QString());
    // The data set follows the focused row.
    if (FollowsDataSetCursor) {
        // Also while the view itself moves the focus (a search locating a row); the
        // cursor's own scroll notice is not followed back meanwhile.
        const bool was = m_syncing;
        bool moving = false;
        m_syncing = true;
        // Group rows have no position and pass -1, as does an empty focus.
        m_link->FollowFocus(current.isValid() ? RowPosition(current.row()) : -1, moving);
        m_syncing = was;
    }
    emit FocusedRowChanged(current.isValid() ? current.row() : -1);
}

// The other direction: brings the focus to the data set's record. It does nothing while the view
// itself is moving, which would lead back and forth.
void TZcxGridDBTableView::SyncToDataSetCursor()
{
    if (m_syncing || !FollowsDataSetCursor)
        return;
    // The new record has no place in the engine's rows, so looking it up by position would miss
    // it.
    if (m_inserting) {
        FocusNewRow();
        return;
    }
    TDataSet *dataSet = DataSet();
    if (!dataSet || !dataSet->Active() || dataSet->RecNo() <= 0)
        return;
    // RecNo counts from 1 and positions from 0: record 1 is position 0.
    const int row = m_engine.indexOfPosition(dataSet->RecNo() - 1);
    // A record without a display row leaves the focus where it is.
    if (row < 0 || row == FocusedRowIndex())
        return;
    m_syncing = true;
    SetFocusedRowIndex(row);
    m_syncing = false;
}

void TZcxGridDBTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
    SyncEditTriggers();
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid() && IsGroupRow(index.row()) && !IsGroupFooterRow(index.row())) {
        const int group = m_engine.displayRow(index.row()).group;
        // Opening or closing a group adds or removes rows below its header, so the header keeps
        // its row number and can take the focus again after the reset.
        const int position = index.row();
        m_engine.setGroupExpanded(group, !m_engine.groups()[size_t(group)].expanded);
        m_model->reset();
        SetFocusedRowIndex(position);
        return;
    }
    QTableView::mouseDoubleClickEvent(event);
}

// A click means one of three things, tried in this order: the end of a drag, the editing of the
// caption, or sorting.
void TZcxGridDBTableView::HeaderClicked(int section)
{
    if (m_suppressHeaderClick) {
        // The press ended a drag into the group-by box, not a click.
        m_suppressHeaderClick = false;
        return;
    }
    TZcxGridDBColumn *column = m_columns.value(section);
    if (!column)
        return;
    // While the caption can be edited the click opens that and does not sort.
    if (column->Language()->CanEdit()) {
        column->Language()->Edit(column);
        return;
    }
    if (!OptionsCustomize.ColumnSorting || !column->Sorting)
        return;
    const bool add = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    // Unsorted and descending columns become ascending, ascending ones descending; a click does
    // not take the sort away.
    const SortOrder next = column->SortOrder() == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
    // The fields are written directly and the flag is up, so the rows are arranged once, at the
    // end.
    m_syncing = true;
    if (!add) {
        for (TZcxGridDBColumn *c : std::as_const(m_columns)) {
            // Grouped columns keep their order, because the groups themselves are sorted by it.
            if (c != column && c->GroupIndex() < 0) {
                c->m_sortOrder = SortOrder::None;
                c->m_sortIndex = -1;
            }
        }
        column->m_sortIndex = 0;
    } else if (column->m_sortIndex < 0) {
        // With Shift the column goes behind those already sorted: indexes 0 and 1 in use give 2. A
        // column that is already sorted keeps its index and just turns round.
        int next = 0;
        for (TZcxGridDBColumn *c : std::as_const(m_columns))
            next = std::max(next, c->m_sortIndex + 1);
        column->m_sortIndex = next;
    }
    column->m_sortOrder = next;
    m_syncing = false;
    // The search may follow the first sorted column, which has just changed.
    m_controller->SetIncSearchText(QString());
    ApplyArrangement();
}

void TZcxGridDBTableView::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The delegates close an editor on Enter with SubmitModelCache.
    if (!OptionsBehavior.GoToNextCellOnEnter || hint != QAbstractItemDelegate::SubmitModelCache) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // Closed without a hint, so the base class does not move the focus on its own before the step
    // below.
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    moveToNextCell();
}

// Goes right along the row, then to the start of the next one. On the last row there is nowhere to
// go and the focus stays.
void TZcxGridDBTableView::moveToNextCell()
{
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return;
    const QHeaderView *header = horizontalHeader();
    const int row = current.row();
    // Columns in the order they stand on the screen.
    for (int visual = header->visualIndex(current.column()) + 1; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!isColumnHidden(column)) {
            setCurrentIndex(model()->index(row, column));
            return;
        }
    }
    // The first visible column as it stands on the screen, found by visual index.
    int first = -1;
    for (int visual = 0; visual < header->count() && first < 0; ++visual)
        if (!isColumnHidden(header->logicalIndex(visual)))
            first = header->logicalIndex(visual);
    // A new record has to be accepted before the row is left; if it is refused the focus stays on
    // it.
    if (IsNewRow(row) && !PostNewRecord())
        return;
    const int next = row + 1;
    if (first >= 0 && next < model()->rowCount())
        setCurrentIndex(model()->index(next, first));
}

// The order of the tests is the rule here. An open search takes its keys first, then come moves,
// new records, deleting, copying and groups; a typed character opens an editor if the cell can be
// edited and feeds the search if not. What is left goes to the table.
void TZcxGridDBTableView::keyPressEvent(QKeyEvent *event)
{
    SyncEditTriggers();
    TZcxGridTableController *c = m_controller;
    const int key = event->key();
    // Keys of an open search: Backspace shortens it, Enter and Escape end it.
    if (c->IsIncSearching()) {
        if (key == Qt::Key_Backspace) {
            // Removing the last character leaves an empty text, which ends the search.
            c->SetIncSearchText(c->m_searchText.left(c->m_searchText.size() - 1));
            return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            c->SetIncSearchText(QString());
            return;
        }
    }
    if (OptionsBehavior.GoToNextCellOnEnter && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier && state() != QAbstractItemView::EditingState) {
        moveToNextCell();
        return;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // With cell selection the arrows move from cell to cell. Without it the whole row is
        // selected and they are free to move the sort, or to scroll where sorting is off.
        if (OptionsSelection.CellSelect) {
            QTableView::keyPressEvent(event);
            return;
        }
        if (OptionsCustomize.ColumnSorting) {
            c->MoveSortColumn(key == Qt::Key_Left ? TZcxGridTableController::mdLeft : TZcxGridTableController::mdRight);
        } else {
            QScrollBar *bar = horizontalScrollBar();
            bar->setValue(bar->value() + (key == Qt::Key_Left ? -bar->singleStep() : bar->singleStep()));
        }
        return;
    }
    // Insert without a modifier only: Ctrl+Insert is a way to copy and is handled below.
    if (key == Qt::Key_Insert && event->modifiers() == Qt::NoModifier && OptionsData.Inserting) {
        InsertRecord();
        return;
    }
    // Asked after Insert and before deleting. While an editor is open its own keys go first, so
    // Escape closes the editor before it drops the record.
    if (IsNewRow(FocusedRowIndex()) && state() != QAbstractItemView::EditingState) {
        if (key == Qt::Key_Escape) {
            CancelNewRecord();
            return;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            PostNewRecord();
            return;
        }
    }
    const bool ctrlOnly = event->modifiers() == Qt::ControlModifier;
    // On the new row this works even where deleting is off, because it drops a record that has not
    // been stored.
    if (ctrlOnly && key == Qt::Key_Delete && (OptionsData.Deleting || IsNewRow(FocusedRowIndex()))) {
        DeleteFocusedRecord();
        return;
    }
    if (ctrlOnly && (key == Qt::Key_C || key == Qt::Key_Insert)) {
        // The key is used up even when copying is off, so the table's own copying does not step
        // in.
        if (OptionsData.Copying || !m_copyFollowsOption)
            CopyToClipboard(OptionsSelection.MultiSelect && !SelectedRows().isEmpty());
        return;
    }
    if ((key == Qt::Key_Plus || key == Qt::Key_Minus) && IsGroupRow(FocusedRowIndex()) &&
        !IsGroupFooterRow(FocusedRowIndex())) {
        // The group's header keeps its row number when rows open or close below it, as with the
        // double click.
        const int row = FocusedRowIndex();
        m_engine.setGroupExpanded(m_engine.displayRow(row).group, key == Qt::Key_Plus);
        m_model->reset();
        SetFocusedRowIndex(row);
        return;
    }
    const QString text = event->text();
    // Counts as typed: Backspace, code 8, or a character above the control codes, without Ctrl or
    // Alt. Backspace is then excluded where a new text would start.
    const bool typed = !text.isEmpty() && (text.at(0) == QChar(8) || text.at(0).unicode() > 31) &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const QModelIndex current = currentIndex();
    const bool editable = current.isValid() && CanEditCell(current.row(), current.column());
    if (editable && state() != QAbstractItemView::EditingState) {
        TZcxGridDBColumn *column = m_columns.at(current.column());
        // The space bar turns the box over through setData, the way a click on it does.
        if (zgridIsCheckColumn(column) && key == Qt::Key_Space) {
            const bool checked = m_model->data(current, Qt::CheckStateRole).toInt() == Qt::Checked;
            m_model->setData(current, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
            return;
        }
        // A typed character on an editable cell opens its editor with that character.
        if (typed && key != Qt::Key_Backspace && !zgridIsCheckColumn(column) && edit(current, AnyKeyPressed, event))
            return;
    }
    // Reached when no editor has opened. The character is added to the search text, so the first
    // one starts a search.
    if (typed && key != Qt::Key_Backspace && key != Qt::Key_Delete) {
        TZcxGridDBColumn *column = c->IncSearchColumn();
        if (column && OptionsBehavior.IncSearch && column->IncSearch) {
            c->SetIncSearchText(c->m_searchText + text);
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

bool TZcxGridDBTableView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Only an editor about to open asks: a cell already being edited goes on.
    const bool opens = trigger == AllEditTriggers || (editTriggers() & trigger);
    // A call from the program comes with AllEditTriggers and is asked about as well. The handler
    // is not troubled for cells that could not be edited anyway.
    if (OnEditing && opens && index.isValid() && state() != QAbstractItemView::EditingState &&
        CanEditCell(index.row(), index.column())) {
        bool allow = true;
        OnEditing(index.row(), index.column(), allow);
        if (!allow)
            return false;
    }
    return QTableView::edit(index, trigger, event);
}

// The one test for editing, used by the model's flags, by setData, by the keyboard and again
// before writing. It asks the option or the new row, then the column, the data set and last the
// field, which must hold stored data and not be read-only.
bool TZcxGridDBTableView::CanEditCell(int row, int column) const
{
    TZcxGridDBColumn *c = m_columns.value(column);
    TDataSet *dataSet = m_engine.dataSet();
    // The cells of a new record can be filled in whenever inserting is allowed.
    const bool newRow = IsNewRow(row);
    if (!(OptionsData.Editing || newRow) || !c || !c->Editing || !dataSet || !dataSet->Active() ||
        (!newRow && m_engine.positionOf(row) < 0))
        return false;
    if (!dataSet->CanModify())
        return false;
    const TField *field = dataSet->FindField(c->FieldName());
    return field && !field->ReadOnly && field->FieldKind() == TField::fkData;
}

// Writes one cell. In an existing record the change is posted at once; in the new record it goes
// into the buffer until the row is left. The result tells whether the value was taken, and errors
// are shown to the user here.
bool TZcxGridDBTableView::SetCellValue(int row, int column, const QVariant &value)
{
    if (!CanEditCell(row, column))
        return false;
    TDataSet *dataSet = m_engine.dataSet();
    TField *field = dataSet->FindField(m_columns.at(column)->FieldName());
    const int position = m_engine.positionOf(row);
    const auto parse = [&](const QVariant &typed) {
        // Texts are parsed and other types, such as the value behind a list item, are passed
        // through as they are.
        if (typed.typeId() != QMetaType::QString)
            return typed;
        const QString caption = m_columns.at(column)->Caption();
        // Asked before the field's type, as a time column sits on a number field, which would read
        // "8" as eight days.
        if (zgridIsTimeColumn(m_columns.at(column)))
            return zgridParseTimeText(typed.toString(), field->Value(), caption);
        return zgridParseCellText(typed.toString(), field->DataType(), caption);
    };
    const bool committing = m_committing;
    // Posting leads to DataChanged, which resets the model. With this flag it waits until the
    // editor has closed.
    m_committing = state() == QAbstractItemView::EditingState;
    // Puts the flag back on every way out, the failed ones included.
    const auto restore = qScopeGuard([this, committing] { m_committing = committing; });
    if (IsNewRow(row)) {
        // Into the new record's buffer; it is posted when the row is left.
        try {
            field->SetValue(parse(value));
        } catch (const std::exception &error) {
            TDataSet::HandleException(error);
            return false;
        }
        const QModelIndex first = m_model->index(row, 0);
        // The whole row is reported as changed, since a value may bring others of its record with
        // it.
        emit m_model->dataChanged(first, first.siblingAtColumn(ColumnCount() - 1));
        return true;
    }
    try {
        // The record has to be current before parsing, because parsing a time looks at the field's
        // present value. RecNo counts from 1, hence the + 1.
        if (dataSet->State() == TDataSet::dsBrowse && dataSet->RecNo() != position + 1)
            dataSet->SetRecNo(position + 1);
        // Parsed before Edit, so a text that is refused leaves the data set in its browsing state.
        const QVariant typed = parse(value);
        dataSet->Edit();
        field->SetValue(typed);
        dataSet->Post();
        return true;
    } catch (const std::exception &error) {
        // Drops the half-made change, so the data set does not stay in editing with a value that
        // was refused.
        if (dataSet->State() == TDataSet::dsEdit || dataSet->State() == TDataSet::dsInsert)
            dataSet->Cancel();
        TDataSet::HandleException(error);
        return false;
    }
}

// Starts a new record, shown as the last row until it is posted. It needs a data set at rest; one
// that is editing or already inserting gives false.
bool TZcxGridDBTableView::InsertRecord()
{
    TDataSet *dataSet = DataSet();
    if (!OptionsData.Inserting || m_inserting || !dataSet || !dataSet->Active() || !dataSet->CanModify() ||
        dataSet->State() != TDataSet::dsBrowse)
        return false;
    m_controller->SetIncSearchText(QString());
    try {
        dataSet->Append();
    } catch (const std::exception &error) {
        TDataSet::HandleException(error);
        return false;
    }
    // Set after Append has succeeded, so a refused one leaves no empty row behind.
    m_inserting = true;
    TZcxGridDBColumn *first = VisibleColumns(0);
    // FocusNewRow resets the model, and the focus then goes to this column.
    m_focusColumn = first ? first->Index() : 0;
    FocusNewRow();
    return true;
}

void TZcxGridDBTableView::FocusNewRow()
{
    // The reset is what makes the extra row known to the table; before it the row could not take
    // the focus.
    m_model->reset();
    RecalcLayout();
    const bool was = m_syncing;
    // Without the flag currentChanged could take this move for leaving the new row and post the
    // record.
    m_syncing = true;
    SetFocusedRowIndex(RowCount() - 1);
    m_syncing = was;
}

// True also when there is nothing to post, so callers can go on either way. False means the record
// was refused and the message has been shown.
bool TZcxGridDBTableView::PostNewRecord()
{
    TDataSet *dataSet = DataSet();
    if (!m_inserting || !dataSet)
        return true;
    // Cleared before posting, so that the notices from the data set meet a view without the extra
    // row and do not try to post again.
    m_inserting = false;
    try {
        dataSet->Post();
    } catch (const std::exception &error) {
        // Refused: the row stays as it was typed, for the user to mend or drop.
        m_inserting = dataSet->State() == TDataSet::dsInsert;
        TDataSet::HandleException(error);
        // If the data set is still inserting, the extra row comes back with the focus on it; if
        // not, the rows are read anew.
        if (m_inserting)
            FocusNewRow();
        else
            DataChanged();
        return false;
    }
    // The new record takes its place in the order; the focus follows the cursor to it.
    DataChanged();
    return true;
}

void TZcxGridDBTableView::CancelNewRecord()
{
    TDataSet *dataSet = DataSet();
    if (!m_inserting)
        return;
    m_inserting = false;
    try {
        // The record may already be gone, ended by other code, and then just the extra row has to
        // go.
        if (dataSet && dataSet->State() == TDataSet::dsInsert)
            dataSet->Cancel();
    } catch (const std::exception &error) {
        TDataSet::HandleException(error);
    }
    m_model->reset();
    RecalcLayout();
    SyncToDataSetCursor();
}

// A new record is dropped without a question, as nothing stored is lost. For a stored one the user
// is asked, and anything but yes keeps it.
bool TZcxGridDBTableView::DeleteFocusedRecord()
{
    TDataSet *dataSet = DataSet();
    if (IsNewRow(FocusedRowIndex())) {
        CancelNewRecord();
        return true;
    }
    const int position = RowPosition(FocusedRowIndex());
    if (!OptionsData.Deleting || !dataSet || !dataSet->Active() || position < 0 || !dataSet->CanModify())
        return false;
    if (AppMessageDlg(GetLangText(0, QStringLiteral("Törli a rekordot?")), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return false;
    try {
        // The view may be set not to move the cursor with the focus, so the focused record is made
        // current before deleting.
        if (dataSet->RecNo() != position + 1)
            dataSet->SetRecNo(position + 1);
        dataSet->Delete();
        return true;
    } catch (const std::exception &error) {
        TDataSet::HandleException(error);
        return false;
    }
}

// Outermost group first. The place in this list is the button in the group-by box.
QList<TZcxGridDBColumn *> TZcxGridDBTableView::GroupedColumns() const
{
    QList<TZcxGridDBColumn *> grouped;
    for (TZcxGridDBColumn *c : m_columns) {
        if (c->GroupIndex() >= 0)
            grouped << c;
    }
    std::stable_sort(grouped.begin(), grouped.end(),
                     [](TZcxGridDBColumn *a, TZcxGridDBColumn *b) { return a->GroupIndex() < b->GroupIndex(); });
    return grouped;
}

QWidget *TZcxGridDBTableView::GroupByBoxWidget() const
{
    return m_groupBox;
}

TZcxGridDBColumn *TZcxGridDBTableView::GroupByBoxColumnAt(const QPoint &pos) const
{
    const int item = m_groupBox->itemAt(pos);
    return item >= 0 ? GroupedColumns().value(item) : nullptr;
}

void TZcxGridDBTableView::GroupByColumn(TZcxGridDBColumn *column)
{
    if (!column || column->GroupIndex() >= 0 || !OptionsCustomize.ColumnGrouping)
        return;
    // Keeps SetSortOrder from arranging the rows; SetGroupIndex below does it once for both
    // changes.
    m_syncing = true;
    if (column->SortOrder() == SortOrder::None)
        column->SetSortOrder(SortOrder::Ascending);
    m_syncing = false;
    // The new group becomes the innermost: with two groups present it gets level 2.
    column->SetGroupIndex(int(GroupedColumns().size()));
    m_groupBox->update();
    if (OnUserGrouping)
        OnUserGrouping();
}

void TZcxGridDBTableView::UngroupColumn(TZcxGridDBColumn *column)
{
    if (!column || column->GroupIndex() < 0)
        return;
    // Taken before the column's level is cleared, while the list is still in order.
    const QList<TZcxGridDBColumn *> grouped = GroupedColumns();
    m_syncing = true;
    column->m_groupIndex = -1;
    int level = 0;
    // Closes the gap: of levels 0, 1 and 2, taking out 1 leaves 0 and turns 2 into 1.
    for (TZcxGridDBColumn *c : grouped) {
        if (c != column)
            c->m_groupIndex = level++;
    }
    m_syncing = false;
    ApplyArrangement();
    m_groupBox->update();
    if (OnUserGrouping)
        OnUserGrouping();
}

// Watches a press, a move and a release on the headers and turns a drop over the box into a
// grouping. The events still go on to the header, so resizing and clicking work as usual.
bool TZcxGridDBTableView::eventFilter(QObject *watched, QEvent *event)
{
    // A header dragged and let go over the group-by box groups by its column.
    const QEvent::Type type = event->type();
    const bool mouseEvent =
        type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (mouseEvent && watched == horizontalHeader()->viewport() && OptionsView.GroupByBox()) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        switch (type) {
        case QEvent::MouseButtonPress:
            m_dragging = false;
            // The split cursor shows that the press is on a column's edge and starts a resize,
            // which must not count as a drag.
            m_dragSection = mouse->button() == Qt::LeftButton && horizontalHeader()->cursor().shape() != Qt::SplitHCursor
                                ? horizontalHeader()->logicalIndexAt(mouse->pos())
                                : -1;
            m_dragStart = mouse->pos();
            break;
        case QEvent::MouseMove:
            // Small movements of the hand stay below Qt's drag distance and remain a click.
            if (m_dragSection >= 0 && (mouse->buttons() & Qt::LeftButton) &&
                (mouse->pos() - m_dragStart).manhattanLength() >= QApplication::startDragDistance())
                m_dragging = true;
            break;
        case QEvent::MouseButtonRelease: {
            // The release is reported in the header's coordinates, so the point goes by way of the
            // screen into those of the box.
            const bool dropped = m_dragging && m_dragSection >= 0 &&
                                 m_groupBox->rect().contains(
                                     m_groupBox->mapFromGlobal(horizontalHeader()->viewport()->mapToGlobal(mouse->pos())));
            const int section = m_dragSection;
            m_dragSection = -1;
            m_dragging = false;
            if (dropped) {
                // Read by HeaderClicked, which would otherwise sort by the column just dropped.
                // The queued call clears it in case no click was reported.
                m_suppressHeaderClick = true;
                // The click the header reports on this release comes first; the
                // grouping follows once it is through.
                QMetaObject::invokeMethod(this, [this, section] {
                    m_suppressHeaderClick = false;
                    GroupByColumn(m_columns.value(section));
                }, Qt::QueuedConnection);
            }
            break;
        }
        default:
            break;
        }
    }
    return QTableView::eventFilter(watched, event);
}

void TZcxGridDBTableView::HeaderContextMenu(const QPoint &pos)
{
    if (!m_frameworkHeaderMenu)
        return;
    const int section = horizontalHeader()->logicalIndexAt(pos);
    QMenu *menu = CreateHeaderMenu(section, this);
    if (!menu)
        return;
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(horizontalHeader()->mapToGlobal(pos));
}

// ---------------------------------------------------------------------------------
// Controller

TZcxGridTableController::TZcxGridTableController(TZcxGridDBTableView *view)
    : QObject(view), m_view(view), m_panel(new TZcxIncSearchPanel(view))
{
}

// Searching by sort order takes the first sorted column, else the one set for searching. Otherwise
// the set column comes first and the column with the focus second. Null means there is nothing to
// search in.
TZcxGridDBColumn *TZcxGridTableController::IncSearchColumn() const
{
    if (m_view->OptionsBehavior.UseSortingForIncSearch && !m_view->OptionsSelection.CellSelect) {
        for (TZcxGridDBColumn *c : std::as_const(m_view->m_columns)) {
            if (c->SortIndex() == 0 && c->SortOrder() != SortOrder::None)
                return c;
        }
        return m_view->IncSearchItem;
    }
    if (m_view->IncSearchItem)
        return m_view->IncSearchItem;
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? m_view->GetColumn(current.column()) : nullptr;
}

// Looks for the first row from the focused one on whose shown text begins with the given one, and
// moves the focus there. Starting at the focused row lets a longer text stay on a row that still
// matches.
bool TZcxGridTableController::Locate(const QString &text)
{
    TZcxGridDBColumn *column = IncSearchColumn();
    if (!column || text.isEmpty())
        return false;
    const int count = m_view->RowCount();
    const int start = std::max(0, m_view->FocusedRowIndex());
    // Both sides are put in capitals by the session's language, so case does not matter and
    // letters with special rules compare as the user expects.
    const QString wanted = qiro::SessionLocale().toUpper(text);
    for (int n = 0; n < count; ++n) {
        // Goes round at the end: with 5 rows and a start at 3 the order is 3, 4, 0, 1, 2.
        const int row = (start + n) % count;
        if (m_view->IsGroupRow(row))
            continue;
        const QString cell = qiro::SessionLocale().toUpper(m_view->CellText(row, column->Index()));
        if (cell.startsWith(wanted)) {
            // Marks the move as the search's own; currentChanged and scrollContentsBy would
            // otherwise end the search that caused it.
            m_view->m_syncing = true;
            m_view->SetFocusedRowIndex(row);
            m_view->m_syncing = false;
            return true;
        }
    }
    return false;
}

// The one way to start, change and end a search; an empty text ends it. m_searchText is what was
// typed and m_foundText the last text that had a match, and the panel's colours show whether they
// agree.
void TZcxGridTableController::SetIncSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    if (text.isEmpty())
        m_foundText.clear();
    else if (Locate(text))
        m_foundText = text;
    // Nothing begins with this text: it is shown on the warning colour, while m_foundText keeps
    // the last one that was found and the focus stays there.
    if (!text.isEmpty() && m_foundText != text) {
        QPalette p = m_panel->IncEdit->palette();
        p.setColor(QPalette::Base, zgridNotFoundColor);
        p.setColor(QPalette::Text, Qt::white);
        m_panel->IncEdit->setPalette(p);
        QPalette l = m_panel->IncLabel->palette();
        l.setColor(QPalette::WindowText, zgridNotFoundColor);
        m_panel->IncLabel->setPalette(l);
        m_panel->IncLabel2->show();
        m_panel->IncEdit->setText(m_searchText);
    } else {
        ShowIncSearchFound();
        return;
    }
    UpdateIncSearchBar();
}

void TZcxGridTableController::ShowIncSearchFound()
{
    // Goes back to the last text that was found, dropping characters typed after it without a
    // match. Coming from SetIncSearchText the two are equal already.
    if (m_foundText != m_searchText)
        m_searchText = m_foundText;
    QPalette p = m_panel->IncEdit->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, zgridFoundColor);
    m_panel->IncEdit->setPalette(p);
    QPalette l = m_panel->IncLabel->palette();
    l.setColor(QPalette::WindowText, zgridFoundColor);
    m_panel->IncLabel->setPalette(l);
    m_panel->IncLabel2->hide();
    m_panel->IncEdit->setText(m_searchText);
    UpdateIncSearchBar();
}

void TZcxGridTableController::UpdateIncSearchBar()
{
    // The layout is worked out again when the bar appears or goes, not for each typed character.
    if (IsIncSearching() != m_searchBarVisible) {
        m_searchBarVisible = IsIncSearching();
        if (m_view->OptionsView.IncSearchBar)
            m_view->RecalcLayout();
    }
    PlaceIncSearchControls();
}

void TZcxGridTableController::PlaceIncSearchControls()
{
    TZcxGridDBColumn *column = IncSearchColumn();
    QHeaderView *header = m_view->horizontalHeader();
    int next = 0;
    bool placed = false;
    if (column && column->Visible()) {
        // Position and width follow the column's section, so the text stands under the cells it is
        // compared with. At 120 with a label 60 wide the label goes to 55.
        const int x = header->sectionViewportPosition(column->Index());
        const int w = header->sectionSize(column->Index());
        // Under its column while the label fits before it; else in the usual places.
        if (x >= m_panel->IncLabel->width() + 10 && x + w <= m_view->viewport()->width()) {
            m_panel->IncEdit->setGeometry(x, 5, w, 20);
            m_panel->IncLabel->move(x - m_panel->IncLabel->width() - 5, 8);
            next = x + w + 5;
            placed = true;
        }
    }
    if (!placed) {
        m_panel->IncLabel->move(5, 8);
        m_panel->IncEdit->setGeometry(m_panel->IncLabel->x() + m_panel->IncLabel->width() + 5, 5, 150, 20);
        next = m_panel->IncEdit->x() + m_panel->IncEdit->width() + 5;
    }
    m_panel->IncLabel2->move(next, 8);
}

// Takes an index among the visible columns, not one in the column list.
bool TZcxGridTableController::IsSortable(int visibleIndex) const
{
    TZcxGridDBColumn *c = m_view->VisibleColumns(visibleIndex);
    return c && c->Sorting;
}

// Finds the next column that may be sorted in the given direction. Passing the end goes on at the
// other side and turns the order round: from the last column, right leads to the first with the
// opposite order. With a single sortable column each step just turns its order.
int TZcxGridTableController::NextSortableColumn(int index, TMoveDirection direction)
{
    const int count = m_view->VisibleColumnCount();
    const auto toggle = [this] {
        m_sortDirection = m_sortDirection == SortOrder::Ascending ? SortOrder::Descending : SortOrder::Ascending;
    };
    if (direction == mdLeft) {
        for (int i = index - 1; i >= 0; --i)
            if (IsSortable(i))
                return i;
        toggle();
        for (int i = count - 1; i > index; --i)
            if (IsSortable(i))
                return i;
        return index;
    }
    if (direction == mdRight) {
        for (int i = index + 1; i < count; ++i)
            if (IsSortable(i))
                return i;
        toggle();
        for (int i = 0; i < index; ++i)
            if (IsSortable(i))
                return i;
        return index;
    }
    return index;
}

// Moves the sort one column to the left or right. The new column takes over order and sort index
// from the one that had the lowest index.
void TZcxGridTableController::MoveSortColumn(TMoveDirection direction)
{
    SetIncSearchText(QString());
    const int count = m_view->VisibleColumnCount();
    if (count == 0)
        return;
    // The sortable visible column with the lowest sort index.
    int first = -1;
    int lowest = std::numeric_limits<int>::max();
    for (int i = 0; i < count; ++i) {
        TZcxGridDBColumn *c = m_view->VisibleColumns(i);
        if (c->Sorting && c->SortIndex() >= 0 && c->SortIndex() < lowest) {
            lowest = c->SortIndex();
            first = i;
        }
    }
    // With no sorted column yet, the search below starts from -1 with index 0 and the direction
    // kept from last time.
    m_sortIndex = 0;
    if (first >= 0) {
        m_sortDirection = m_view->VisibleColumns(first)->SortOrder();
        m_sortIndex = m_view->VisibleColumns(first)->SortIndex();
    } else {
        bool any = false;
        for (int i = 0; i < count; ++i)
            any = any || IsSortable(i);
        if (!any)
            return;
    }
    // The columns' fields are changed one after another, and the rows are arranged once they agree
    // again.
    m_view->m_syncing = true;
    for (TZcxGridDBColumn *c : std::as_const(m_view->m_columns)) {
        // The grouped columns stay sorted, as their order is that of the groups.
        if (c->GroupIndex() == -1) {
            c->m_sortOrder = SortOrder::None;
            c->m_sortIndex = -1;
        }
    }
    const int n = NextSortableColumn(first, direction);
    TZcxGridDBColumn *column = m_view->VisibleColumns(n);
    if (column) {
        column->m_sortOrder = m_sortDirection;
        column->m_sortIndex = m_sortIndex;
    }
    m_view->m_syncing = false;
    m_view->ApplyArrangement();
    // Brings the newly sorted column into view, as it may lie outside the visible part.
    if (column)
        m_view->scrollTo(m_view->GridModel()->index(std::max(0, m_view->FocusedRowIndex()), column->Index()));
}

// ---------------------------------------------------------------------------------
// The grid

TZcxGrid::TZcxGrid(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

TZcxGrid::~TZcxGrid()
{
    SetUseBuiltInPopupMenu(false);
}

TZcxGridDBTableView *TZcxGrid::CreateView()
{
    auto *view = new TZcxGridDBTableView(this);
    SetView(view);
    return view;
}

void TZcxGrid::SetView(QWidget *view)
{
    // Deleted later and not at once, so that a call from one of the old view's own handlers can
    // still finish. Setting the same view again must not delete it.
    if (m_view && m_view != view)
        m_view->deleteLater();
    m_view = view;
    if (view) {
        view->setParent(this);
        layout()->addWidget(view);
    }
}

void TZcxGrid::SetUseBuiltInPopupMenu(bool value)
{
    if (value == m_useBuiltInPopupMenu)
        return;
    m_useBuiltInPopupMenu = value;
    // The view behind the pointer may be of another kind or gone, so it is tested before its
    // header is touched.
    if (auto *table = qobject_cast<TZcxGridDBTableView *>(m_view.data()))
        table->horizontalHeader()->setContextMenuPolicy(value ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
}

void SetColumnLookupItems(TZcxGridDBColumn *column, const TGridLookupItems &items)
{
    // Kept as a dynamic property under a name that ColumnLookupItems must use as well. The list is
    // stored as it is now; later changes to the caller's list need another call.
    column->setProperty("qiroLookupItems", QVariant::fromValue(items));
}

// A missing column and one without items both give an empty list, which callers read as no
// drop-down.
TGridLookupItems ColumnLookupItems(const TZcxGridDBColumn *column)
{
    return column ? column->property("qiroLookupItems").value<TGridLookupItems>() : TGridLookupItems();
}
