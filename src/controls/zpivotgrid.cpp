#include "controls/zpivotgrid.h"
#include "base/clock.h"

#include "controls/zviewdatalink.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zgridstyles.h"
#include "controls/zviewteardown.h"
#include "framework/gridengine.h"
#include "rpc/dataset.h"
#include "base/formatsettings.h"
#include "base/numbertext.h"

#include <QDate>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The value that stands for the values left out of a field's top values.
QVariant zpivotOthersValue()
{
    return QVariant(QStringLiteral("\x01others"));
}

bool zpivotIsOthers(const QVariant &value)
{
    return value.typeId() == QMetaType::QString && value.toString() == QStringLiteral("\x01others");
}

QDate zpivotDate(const QVariant &value)
{
    return value.typeId() == QMetaType::QDate ? value.toDate() : value.toDateTime().date();
}

bool zpivotIsDate(const QVariant &value)
{
    return value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
}

// Null first, the others last; numbers by number, dates by date, texts by the locale.
int zpivotCompare(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    const bool ao = zpivotIsOthers(a);
    const bool bo = zpivotIsOthers(b);
    if (ao || bo)
        return int(ao) - int(bo);
    if (zpivotIsDate(a) && zpivotIsDate(b)) {
        const QDateTime x = a.toDateTime();
        const QDateTime y = b.toDateTime();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const bool an = a.typeId() != QMetaType::QString && a.canConvert<double>();
    const bool bn = b.typeId() != QMetaType::QString && b.canConvert<double>();
    if (an && bn) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return qiro::grid::CompareText(a.toString(), b.toString());
}

// A key of group values as one hashable text.
QString zpivotKey(const QVariantList &values, int length)
{
    QString key;
    for (int i = 0; i < length; ++i) {
        const QVariant &v = values.at(i);
        key += v.isNull() ? QStringLiteral("\x02") : QString::number(v.typeId()) + QLatin1Char(':') + v.toString();
        key += QChar(0x1f);
    }
    return key;
}

struct ZPivotAccumulator
{
    qint64 count = 0;
    double sum = 0;
    double squares = 0;
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();

    void add(double v)
    {
        ++count;
        sum += v;
        squares += v * v;
        min = std::min(min, v);
        max = std::max(max, v);
    }

    QVariant result(TcxPivotGridSummaryType type) const
    {
        if (type == stCount)
            return QVariant(count);
        if (count == 0)
            return QVariant();
        const double n = double(count);
        const double mean = sum / n;
        const double spread = std::max(0.0, squares - n * mean * mean);
        switch (type) {
        case stSum:
            return sum;
        case stMin:
            return min;
        case stMax:
            return max;
        case stAverage:
            return mean;
        case stStdDev:
            return count > 1 ? QVariant(std::sqrt(spread / (n - 1))) : QVariant();
        case stStdDevP:
            return std::sqrt(spread / n);
        case stVariance:
            return count > 1 ? QVariant(spread / (n - 1)) : QVariant();
        case stVarianceP:
            return spread / n;
        default: // a custom summary is the window's own; nothing to show here
            return QVariant();
        }
    }
};

} // namespace

// ---------------------------------------------------------------------------------
// Fields

TZcxDBPivotGridField::TZcxDBPivotGridField(TZcxDBPivotGrid *grid)
    : QObject(grid), m_grid(grid),
      m_language(std::make_unique<TZcxPivotGridFieldCaption>([this](const QString &text) { SetCaption(text); },
                                                             TZItemCaption::amAll, TZItemCaption::erLink))
{
}

TZcxDBPivotGridField::~TZcxDBPivotGridField()
{
    if (m_group)
        m_group->Remove(this);
}

void TZcxDBPivotGridField::Assign(const TZcxDBPivotGridField &source)
{
    m_language->SetLanguageID(source.m_language->LanguageID());
    m_language->SetReadOnly(source.m_language->ReadOnly());
    m_grid->BeginUpdate();
    m_fieldName = source.m_fieldName;
    m_caption = source.m_caption;
    m_visible = source.m_visible;
    m_hidden = source.m_hidden;
    m_sorting = source.m_sorting;
    m_width = source.m_width;
    m_sortOrder = source.m_sortOrder;
    m_summaryType = source.m_summaryType;
    m_variation = source.m_variation;
    m_groupInterval = source.m_groupInterval;
    m_groupIntervalRange = source.m_groupIntervalRange;
    m_dataVisibility = source.m_dataVisibility;
    m_totalsVisibility = source.m_totalsVisibility;
    m_topValueCount = source.m_topValueCount;
    m_topValueShowOthers = source.m_topValueShowOthers;
    m_propertiesClassName = source.m_propertiesClassName;
    m_filterExcluded = source.m_filterExcluded;
    DisplayFormat = source.DisplayFormat;
    SetArea(source.m_area);
    Changed();
    m_grid->EndUpdate();
}

void TZcxDBPivotGridField::Changed()
{
    m_grid->FieldsChanged();
}

void TZcxDBPivotGridField::SetFieldName(const QString &name)
{
    m_fieldName = name;
    Changed();
}

void TZcxDBPivotGridField::SetCaption(const QString &caption)
{
    m_caption = caption;
    Changed();
}

void TZcxDBPivotGridField::SetVisible(bool value)
{
    m_visible = value;
    Changed();
}

void TZcxDBPivotGridField::SetWidth(int width)
{
    m_width = std::clamp(width, 10, 2000);
    Changed();
}

int TZcxDBPivotGridField::Index() const
{
    return int(m_grid->m_fields.indexOf(const_cast<TZcxDBPivotGridField *>(this)));
}

void TZcxDBPivotGridField::SetArea(TcxPivotGridFieldArea area)
{
    if (area < faColumn || area > faData)
        return;
    if (area != m_area) {
        // A field that changes its area goes to the end of the new one.
        m_area = area;
        m_grid->m_fields.removeOne(this);
        m_grid->m_fields.append(this);
    }
    Changed();
}

int TZcxDBPivotGridField::AreaIndex() const
{
    int index = 0;
    for (const TZcxDBPivotGridField *f : m_grid->m_fields) {
        if (f == this)
            return index;
        if (f->m_area == m_area)
            ++index;
    }
    return -1;
}

void TZcxDBPivotGridField::SetAreaIndex(int index)
{
    // The area order is the order of the grid's field list among the area's fields.
    QList<TZcxDBPivotGridField *> &all = m_grid->m_fields;
    all.removeOne(this);
    int seen = 0;
    int at = int(all.size());
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i)->m_area != m_area)
            continue;
        if (seen == std::max(0, index)) {
            at = i;
            break;
        }
        ++seen;
    }
    all.insert(at, this);
    Changed();
}

void TZcxDBPivotGridField::SetSortOrder(TcxPivotGridSortOrder order)
{
    if (order < soNone || order > soDescending)
        return;
    m_sortOrder = order;
    Changed();
}

void TZcxDBPivotGridField::SetSummaryType(TcxPivotGridSummaryType type)
{
    if (type < stCount || type > stCustom)
        return;
    m_summaryType = type;
    Changed();
}

void TZcxDBPivotGridField::SetSummaryVariation(TcxPivotGridSummaryVariation variation)
{
    if (variation < svNone || variation > svPercentOfRow)
        return;
    m_variation = variation;
    Changed();
}

void TZcxDBPivotGridField::SetGroupInterval(TcxPivotGridGroupInterval interval)
{
    if (interval < giDefault || interval > giCustom)
        return;
    m_groupInterval = interval;
    Changed();
}

void TZcxDBPivotGridField::SetGroupIntervalRange(int range)
{
    m_groupIntervalRange = std::max(1, range);
    Changed();
}

void TZcxDBPivotGridField::SetDataVisibility(TcxPivotGridDataVisibility value)
{
    if (value < dvAllCells || value > dvGrandTotalCells)
        return;
    m_dataVisibility = value;
    Changed();
}

void TZcxDBPivotGridField::SetTotalsVisibility(TcxPivotGridTotalsVisibility value)
{
    if (value < tvAutomatic || value > tvNone)
        return;
    m_totalsVisibility = value;
    Changed();
}

void TZcxDBPivotGridField::SetTopValueCount(int count)
{
    m_topValueCount = std::max(0, count);
    Changed();
}

void TZcxDBPivotGridField::SetTopValueShowOthers(bool value)
{
    m_topValueShowOthers = value;
    Changed();
}

void TZcxDBPivotGridField::SetFilterExcluded(const QVariantList &values)
{
    m_filterExcluded = values;
    Changed();
}

void TZcxDBPivotGridField::SetPropertiesClassName(const QString &name)
{
    m_propertiesClassName = name;
    Changed();
}

QVariant TZcxDBPivotGridField::GroupValue(const QVariant &value) const
{
    if (value.isNull())
        return QVariant();
    const QDate today = qiro::ClockToday();
    if (zpivotIsDate(value)) {
        const QDate d = zpivotDate(value);
        switch (m_groupInterval) {
        case giDate:
            return d;
        case giDateDay:
            return d.day();
        case giDateDayOfWeek:
            return d.dayOfWeek();
        case giDateDayOfYear:
            return d.dayOfYear();
        case giDateWeekOfMonth:
            return (d.day() + QDate(d.year(), d.month(), 1).dayOfWeek() - 2) / 7 + 1;
        case giDateWeekOfYear:
            return d.weekNumber();
        case giDateMonth:
            return d.month();
        case giDateQuarter:
            return (d.month() - 1) / 3 + 1;
        case giDateYear:
            return d.year();
        case giYearAge:
            return today.year() - d.year();
        case giMonthAge:
            return (today.year() - d.year()) * 12 + today.month() - d.month();
        case giWeekAge:
            return int(d.daysTo(today) / 7);
        case giDayAge:
            return int(d.daysTo(today));
        default:
            break;
        }
    }
    if (m_groupInterval == giAlphabetical) {
        const QString text = value.toString().trimmed();
        return text.isEmpty() ? QVariant() : QVariant(text.left(1).toUpper());
    }
    if (m_groupInterval == giNumeric && value.typeId() != QMetaType::QString && value.canConvert<double>()) {
        const double range = m_groupIntervalRange;
        return std::floor(value.toDouble() / range) * range;
    }
    return value;
}

QString TZcxDBPivotGridField::ValueText(const QVariant &groupValue) const
{
    if (zpivotIsOthers(groupValue))
        return GetLangText(0, QStringLiteral("Egyéb"));
    if (groupValue.isNull())
        return QString();
    const TFormatSettings settings = TFormatSettings::Current();
    switch (m_groupInterval) {
    case giDateDayOfWeek:
        // Monday is 1 and Sunday 7; the settings' day names start with Sunday.
        return settings.LongDayNames.value(groupValue.toInt() % 7);
    case giDateMonth:
        return settings.LongMonthNames.value(groupValue.toInt() - 1);
    case giDateQuarter:
        return QStringLiteral("Q%1").arg(groupValue.toInt());
    case giNumeric: {
        const double from = groupValue.toDouble();
        return FormatGridValue(from, DisplayFormat) + QStringLiteral(" - ") +
               FormatGridValue(from + m_groupIntervalRange, DisplayFormat);
    }
    default:
        return FormatGridValue(groupValue, DisplayFormat);
    }
}

QString TZcxDBPivotGridField::SummaryText(const QVariant &summary) const
{
    if (summary.isNull())
        return QString();
    if (m_variation == svPercent || m_variation == svPercentOfColumn || m_variation == svPercentOfRow)
        return qiro::FixedNumberText(summary.toDouble(), 2) + QStringLiteral(" %");
    if (m_summaryType == stCount)
        return qiro::AmountText(double(summary.toLongLong()), 0);
    return FormatGridValue(summary.toDouble(), DisplayFormat);
}

// ---------------------------------------------------------------------------------
// Field groups

TZcxPivotGridFieldGroup::TZcxPivotGridFieldGroup(TZcxDBPivotGrid *grid)
    : QObject(grid), m_grid(grid),
      m_language(std::make_unique<TZcxPivotGridFieldGroupCaption>([this](const QString &text) { SetCaption(text); },
                                                                  TZItemCaption::amAll, TZItemCaption::erLink))
{
}

TZcxPivotGridFieldGroup::~TZcxPivotGridFieldGroup()
{
    for (TZcxDBPivotGridField *field : std::as_const(m_fields))
        field->m_group = nullptr;
}

void TZcxPivotGridFieldGroup::Assign(const TZcxPivotGridFieldGroup &source)
{
    m_language->SetLanguageID(source.m_language->LanguageID());
    m_language->SetReadOnly(source.m_language->ReadOnly());
    m_caption = source.m_caption;
}

void TZcxPivotGridFieldGroup::Add(TZcxDBPivotGridField *field)
{
    if (!field || field->m_group == this)
        return;
    if (field->m_group)
        field->m_group->Remove(field);
    field->m_group = this;
    m_fields.append(field);
}

void TZcxPivotGridFieldGroup::Remove(TZcxDBPivotGridField *field)
{
    if (m_fields.removeOne(field))
        field->m_group = nullptr;
}

TZcxPivotGridFieldGroup *TZcxPivotGridFieldGroupCollection::Add()
{
    auto *group = new TZcxPivotGridFieldGroup(m_grid);
    m_groups.append(group);
    return group;
}

// ---------------------------------------------------------------------------------
// The cross table

// A line's key holds the group values of the area's fields, outer first: as many as
// there are fields for a full line, fewer for a group's total, none for the grand
// total; its level is the key's length.

struct TZcxDBPivotGrid::Cube
{
    QList<TZcxDBPivotGridField *> rowFields;
    QList<TZcxDBPivotGridField *> columnFields;
    QList<TZcxDBPivotGridField *> dataFields;
    std::vector<Line> rows;
    std::vector<Line> columns;
    // Accumulators by row key and column key (any length), one per data field.
    QHash<QString, std::vector<ZPivotAccumulator>> cells;
    // The record positions each cell (of any key length) summarises.
    QHash<QString, QList<int>> records;

    const std::vector<ZPivotAccumulator> *cell(const QVariantList &row, int rowLength, const QVariantList &column,
                                              int columnLength) const
    {
        const auto it = cells.constFind(zpivotKey(row, rowLength) + QChar(0x1e) + zpivotKey(column, columnLength));
        return it == cells.constEnd() ? nullptr : &it.value();
    }

    QVariant summary(int dataField, const Line &row, const Line &column) const
    {
        const auto *c = cell(row.key, row.level, column.key, column.level);
        const TZcxDBPivotGridField *f = dataFields.at(dataField);
        if (!c)
            return f->SummaryType() == stCount ? QVariant(0) : QVariant();
        return c->at(size_t(dataField)).result(f->SummaryType());
    }

    bool shows(int dataField, const Line &row, const Line &column) const
    {
        const bool grand = (row.level == 0 && !rowFields.isEmpty()) || (column.level == 0 && !columnFields.isEmpty());
        switch (dataFields.at(dataField)->DataVisibility()) {
        case dvCrossAndTotalCells:
            return !grand;
        case dvGrandTotalCells:
            return grand || (rowFields.isEmpty() && columnFields.isEmpty());
        default:
            return true;
        }
    }

    // The value a cell shows: the summary, or its variation against the previous
    // column of the same group, the column's total or the row's total.
    QVariant value(int dataField, int rowLine, int columnLine) const
    {
        const Line &row = rows.at(size_t(rowLine));
        const Line &column = columns.at(size_t(columnLine));
        if (!shows(dataField, row, column))
            return QVariant();
        const QVariant v = summary(dataField, row, column);
        const TcxPivotGridSummaryVariation variation = dataFields.at(dataField)->SummaryVariation();
        if (variation == svNone || v.isNull())
            return v;
        if (variation == svPercentOfColumn || variation == svPercentOfRow) {
            const Line whole;
            const double total = (variation == svPercentOfColumn ? summary(dataField, whole, column)
                                                                   : summary(dataField, row, whole))
                                     .toDouble();
            return total == 0 ? QVariant() : QVariant(v.toDouble() / total * 100.0);
        }
        // The previous column of the same level under the same outer values.
        for (int c = columnLine - 1; c >= 0; --c) {
            const Line &before = columns.at(size_t(c));
            if (before.level != column.level)
                continue;
            if (before.key.mid(0, column.level - 1) != column.key.mid(0, column.level - 1))
                return QVariant();
            const QVariant previous = summary(dataField, row, before);
            if (previous.isNull())
                return QVariant();
            const double p = previous.toDouble();
            if (variation == svAbsolute)
                return v.toDouble() - p;
            return p == 0 ? QVariant() : QVariant((v.toDouble() - p) / std::abs(p) * 100.0);
        }
        return QVariant();
    }
};

// The lines of one area in display order: the full keys sorted level by level, a
// total after the groups of each outer field whose totals are shown, and the grand
// total at the end.
struct ZPivotLineBuilder
{
    static std::vector<TZcxDBPivotGrid::Line> build(QList<QVariantList> keys,
                                                    const QList<TZcxDBPivotGridField *> &fields)
    {
        const int depth = int(fields.size());
        std::vector<TZcxDBPivotGrid::Line> lines;
        if (depth == 0) {
            lines.push_back({QVariantList(), 0}); // without fields the one line is the grand total
            return lines;
        }
        std::sort(keys.begin(), keys.end(), [&](const QVariantList &a, const QVariantList &b) {
            for (int i = 0; i < depth; ++i) {
                int c = zpivotCompare(a.at(i), b.at(i));
                if (zpivotIsOthers(a.at(i)) || zpivotIsOthers(b.at(i)))
                    ; // the others stay last whatever the order
                else if (fields.at(i)->SortOrder() == soDescending)
                    c = -c;
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
        auto closeGroups = [&](const QVariantList &previous, int downTo) {
            for (int level = depth - 1; level >= downTo; --level) {
                if (level == 0 || fields.at(level - 1)->TotalsVisibility() == tvNone)
                    continue;
                lines.push_back({previous.mid(0, level), level});
            }
        };
        const QVariantList *previous = nullptr;
        for (const QVariantList &key : keys) {
            if (previous) {
                int same = 0;
                while (same < depth && zpivotCompare(previous->at(same), key.at(same)) == 0)
                    ++same;
                closeGroups(*previous, same + 1);
            }
            lines.push_back({key, depth});
            previous = &key;
        }
        if (previous)
            closeGroups(*previous, 1);
        lines.push_back({QVariantList(), 0});
        return lines;
    }
};

void TZcxDBPivotGrid::Recalculate()
{
    auto cube = std::make_unique<Cube>();
    cube->rowFields = AreaFields(faRow);
    cube->columnFields = AreaFields(faColumn);
    cube->dataFields = AreaFields(faData);
    TDataSet *dataSet = DataSet();
    const int records = dataSet ? dataSet->RecordCount() : 0;
    const QList<TZcxDBPivotGridField *> keyFields = cube->rowFields + cube->columnFields;
    auto fieldOf = [&](const TZcxDBPivotGridField *f) -> const TField * {
        return dataSet ? dataSet->FindField(f->FieldName()) : nullptr;
    };
    std::vector<const TField *> keySources;
    for (const TZcxDBPivotGridField *f : keyFields)
        keySources.push_back(fieldOf(f));
    std::vector<const TField *> dataSources;
    for (const TZcxDBPivotGridField *f : std::as_const(cube->dataFields))
        dataSources.push_back(fieldOf(f));

    // Every record's group values and data values, read once.
    std::vector<QVariantList> keyValues(static_cast<size_t>(records));
    std::vector<std::vector<double>> dataValues(static_cast<size_t>(records));
    std::vector<std::vector<bool>> dataPresent(static_cast<size_t>(records));
    for (int r = 0; r < records; ++r) {
        QVariantList &k = keyValues[size_t(r)];
        for (int i = 0; i < keyFields.size(); ++i) {
            const TField *field = keySources[size_t(i)];
            k << (field ? keyFields.at(i)->GroupValue(dataSet->ValueAt(r, field)) : QVariant());
        }
        for (size_t d = 0; d < dataSources.size(); ++d) {
            const QVariant v = dataSources[d] ? dataSet->ValueAt(r, dataSources[d]) : QVariant();
            bool ok = false;
            const double number = v.isNull() ? 0.0 : v.toDouble(&ok);
            dataValues[size_t(r)].push_back(ok ? number : 0.0);
            // Count counts every value that is there; the other summaries the numbers.
            dataPresent[size_t(r)].push_back(!v.isNull());
        }
    }
    // The filter area's choices: a record whose value of a filter field is left out
    // counts nowhere.
    std::vector<bool> keep(static_cast<size_t>(records), true);
    for (const TZcxDBPivotGridField *f : AreaFields(faFilter)) {
        const TField *source = fieldOf(f);
        if (f->FilterExcluded().isEmpty() || !source)
            continue;
        QSet<QString> excluded;
        for (const QVariant &v : f->FilterExcluded())
            excluded.insert(zpivotKey({v}, 1));
        for (int r = 0; r < records; ++r)
            if (excluded.contains(zpivotKey({f->GroupValue(dataSet->ValueAt(r, source))}, 1)))
                keep[size_t(r)] = false;
    }
    // Top values: a field keeps its first values by the first data field's summary
    // over the records that count; the rest are dropped or become the others.
    for (int i = 0; i < keyFields.size(); ++i) {
        const TZcxDBPivotGridField *f = keyFields.at(i);
        if (f->TopValueCount() <= 0)
            continue;
        QHash<QString, ZPivotAccumulator> totals;
        QHash<QString, QVariant> valueOf;
        for (int r = 0; r < records; ++r) {
            if (!keep[size_t(r)])
                continue;
            const QVariant &v = keyValues[size_t(r)].at(i);
            const QString key = zpivotKey({v}, 1);
            valueOf.insert(key, v);
            ZPivotAccumulator &a = totals[key];
            if (!cube->dataFields.isEmpty() && dataPresent[size_t(r)][0])
                a.add(dataValues[size_t(r)][0]);
            else if (cube->dataFields.isEmpty())
                a.add(1);
        }
        const TcxPivotGridSummaryType type = cube->dataFields.isEmpty() ? stCount : cube->dataFields.first()->SummaryType();
        QStringList ranked = totals.keys();
        std::sort(ranked.begin(), ranked.end(), [&](const QString &a, const QString &b) {
            const double x = totals.value(a).result(type).toDouble();
            const double y = totals.value(b).result(type).toDouble();
            return x != y ? x > y : zpivotCompare(valueOf.value(a), valueOf.value(b)) < 0;
        });
        const QSet<QString> top(ranked.begin(), ranked.begin() + std::min<qsizetype>(f->TopValueCount(), ranked.size()));
        for (int r = 0; r < records; ++r) {
            QVariant &v = keyValues[size_t(r)][i];
            if (top.contains(zpivotKey({v}, 1)))
                continue;
            if (f->TopValueShowOthers())
                v = zpivotOthersValue();
            else
                keep[size_t(r)] = false;
        }
    }

    const int rowDepth = int(cube->rowFields.size());
    const int columnDepth = int(cube->columnFields.size());
    QHash<QString, QVariantList> rowKeys;
    QHash<QString, QVariantList> columnKeys;
    for (int r = 0; r < records; ++r) {
        if (!keep[size_t(r)])
            continue;
        const QVariantList &k = keyValues[size_t(r)];
        const QVariantList rowKey = k.mid(0, rowDepth);
        const QVariantList columnKey = k.mid(rowDepth, columnDepth);
        rowKeys.insert(zpivotKey(rowKey, rowDepth), rowKey);
        columnKeys.insert(zpivotKey(columnKey, columnDepth), columnKey);
        // The record counts in every total its keys belong to.
        for (int rl = 0; rl <= rowDepth; ++rl) {
            const QString rowPart = zpivotKey(rowKey, rl) + QChar(0x1e);
            for (int cl = 0; cl <= columnDepth; ++cl) {
                const QString cellKey = rowPart + zpivotKey(columnKey, cl);
                cube->records[cellKey].append(r);
                std::vector<ZPivotAccumulator> &cell = cube->cells[cellKey];
                cell.resize(dataSources.size());
                for (size_t d = 0; d < dataSources.size(); ++d)
                    if (dataPresent[size_t(r)][d])
                        cell[d].add(dataValues[size_t(r)][d]);
            }
        }
    }
    cube->rows = ZPivotLineBuilder::build(rowKeys.values(), cube->rowFields);
    cube->columns = ZPivotLineBuilder::build(columnKeys.values(), cube->columnFields);
    m_model->beginResetModel();
    m_cube = std::move(cube);
    m_model->endResetModel();
    // Row-field columns as wide as their fields.
    for (int i = 0; i < m_cube->rowFields.size(); ++i)
        m_view->setColumnWidth(i, m_cube->rowFields.at(i)->Width());
    const int first = std::max(1, int(m_cube->rowFields.size()));
    for (int c = first; c < m_model->columnCount(); ++c) {
        const int dataField = m_cube->dataFields.isEmpty() ? -1 : (c - first) % int(m_cube->dataFields.size());
        m_view->setColumnWidth(c, dataField >= 0 ? m_cube->dataFields.at(dataField)->Width() : 100);
    }
}

// ---------------------------------------------------------------------------------
// Model

TZcxPivotGridModel::TZcxPivotGridModel(TZcxDBPivotGrid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

int TZcxPivotGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_grid->m_cube ? 0 : int(m_grid->m_cube->rows.size());
}

int TZcxPivotGridModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_grid->m_cube)
        return 0;
    const auto &cube = *m_grid->m_cube;
    return std::max(1, int(cube.rowFields.size())) + int(cube.columns.size() * size_t(cube.dataFields.size()));
}

QVariant TZcxPivotGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_grid->m_cube)
        return QVariant();
    const auto &cube = *m_grid->m_cube;
    const auto &row = cube.rows.at(size_t(index.row()));
    const int first = std::max(1, int(cube.rowFields.size()));
    const bool total = row.level < cube.rowFields.size() || cube.rowFields.isEmpty();
    if (role == Qt::FontRole && total) {
        QFont font = m_grid->font();
        font.setBold(true);
        return font;
    }
    if (role == Qt::TextAlignmentRole)
        return index.column() < first ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role == Qt::BackgroundRole || role == Qt::ForegroundRole) {
        const TcxStyle *style = m_grid->Styles()->Effective(index.column() < first || total ? ssHeader : ssContent);
        if (!style)
            return QVariant();
        const QColor color = role == Qt::BackgroundRole ? style->Color : style->TextColor;
        return color.isValid() ? QVariant(color) : QVariant();
    }
    if (role != Qt::DisplayRole)
        return QVariant();
    if (index.column() < first) {
        // The row fields' values; a total line names its group, the grand total itself.
        const int level = index.column();
        if (row.level == 0)
            return level == 0 ? GetLangText(0, QStringLiteral("Végösszeg")) : QString();
        if (level < row.level) {
            const QString text = cube.rowFields.at(level)->ValueText(row.key.at(level));
            return level == row.level - 1 && row.level < cube.rowFields.size()
                       ? text + QLatin1Char(' ') + GetLangText(0, QStringLiteral("összesen"))
                       : text;
        }
        return QString();
    }
    const int dataCount = int(cube.dataFields.size());
    const int columnLine = (index.column() - first) / dataCount;
    const int dataField = (index.column() - first) % dataCount;
    return cube.dataFields.at(dataField)->SummaryText(cube.value(dataField, index.row(), columnLine));
}

QVariant TZcxPivotGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !m_grid->m_cube)
        return QVariant();
    const auto &cube = *m_grid->m_cube;
    const int first = std::max(1, int(cube.rowFields.size()));
    if (section < first)
        return section < cube.rowFields.size() ? cube.rowFields.at(section)->Caption() : QString();
    const int dataCount = int(cube.dataFields.size());
    const auto &column = cube.columns.at(size_t((section - first) / dataCount));
    const TZcxDBPivotGridField *dataField = cube.dataFields.at((section - first) % dataCount);
    QStringList parts;
    if (column.level == 0 && !cube.columnFields.isEmpty())
        parts << GetLangText(0, QStringLiteral("Végösszeg"));
    for (int i = 0; i < column.level; ++i)
        parts << cube.columnFields.at(i)->ValueText(column.key.at(i));
    if (column.level > 0 && column.level < cube.columnFields.size())
        parts.last() += QLatin1Char(' ') + GetLangText(0, QStringLiteral("összesen"));
    if (dataCount > 1 || cube.columnFields.isEmpty())
        parts << dataField->Caption();
    return parts.join(QStringLiteral(" - "));
}

void TZcxPivotGridModel::reset()
{
    beginResetModel();
    endResetModel();
}

// ---------------------------------------------------------------------------------
// The grid

TZcxDBPivotGrid::TZcxDBPivotGrid(QWidget *parent)
    : QWidget(parent), m_link(std::make_unique<TZViewDataLink>()), m_model(new TZcxPivotGridModel(this)),
      m_view(new QTableView(this)), m_fieldBar(new QWidget), m_fieldBarScroll(new QScrollArea(this)),
      m_fieldBarLayout(new QHBoxLayout(m_fieldBar)),
      m_customization(new QListWidget(this)), m_styles(new TZcxViewStyles(TZStyleKind::PivotGrid, this))
{
    m_link->OnChanged = [this] { FieldsChanged(); };
    m_link->OnRecordChanged = [this] { FieldsChanged(); };
    m_fieldBar->setObjectName(QStringLiteral("FieldBar"));
    m_fieldBarLayout->setContentsMargins(2, 2, 2, 2);
    m_fieldBarLayout->setSpacing(4);
    // A grid of many fields has a bar wider than its window: the bar scrolls sideways
    // instead of widening the window past the screen.
    m_fieldBarScroll->setObjectName(QStringLiteral("FieldBarScroll"));
    m_fieldBarScroll->setFrameShape(QFrame::NoFrame);
    m_fieldBarScroll->setWidgetResizable(true);
    m_fieldBarScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fieldBarScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_fieldBarScroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_fieldBarScroll->setWidget(m_fieldBar);
    m_view->setObjectName(QStringLiteral("PivotTable"));
    m_view->setModel(m_model);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_view->verticalHeader()->hide();
    m_view->horizontalHeader()->setSectionsClickable(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_fieldBarScroll);
    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->addWidget(m_view, 1);
    body->addWidget(m_customization);
    layout->addLayout(body, 1);
    m_customization->setObjectName(QStringLiteral("CustomizationList"));
    m_customization->setMaximumWidth(220);
    m_customization->hide();
    connect(m_customization, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_fillingCustomization)
            return;
        if (auto *field = qobject_cast<TZcxDBPivotGridField *>(item->data(Qt::UserRole).value<QObject *>()))
            field->SetVisible(item->checkState() == Qt::Checked);
    });
    connect(m_styles, &TZcxViewStyles::Changed, m_view->viewport(), qOverload<>(&QWidget::update));
    SoftDisabledAutoControl = false;
    SetUseGlobalStyleSheet(true);
    Recalculate();
    RebuildFieldBar();
}

TZcxDBPivotGrid::~TZcxDBPivotGrid()
{
    m_updateDepth = 1; // the fields going away change nothing any more
    DetachViewModel(m_view);
    // The pivot registry must never keep the styles of a destroyed grid.
    SetUseGlobalStyleSheet(false);
    m_link->Release();
}

void TZcxDBPivotGrid::SetDataSource(TDataSource *source)
{
    m_link->SetDataSource(source);
    FieldsChanged();
}

TDataSet *TZcxDBPivotGrid::DataSet() const
{
    return m_link->ActiveDataSet();
}

TZcxDBPivotGridField *TZcxDBPivotGrid::CreateField()
{
    auto *field = new TZcxDBPivotGridField(this);
    m_fields.append(field);
    FieldsChanged();
    return field;
}

TZcxDBPivotGridField *TZcxDBPivotGrid::FieldByName(const QString &fieldName) const
{
    for (TZcxDBPivotGridField *f : m_fields)
        if (f->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

void TZcxDBPivotGrid::DeleteField(TZcxDBPivotGridField *field)
{
    if (!m_fields.removeOne(field))
        return;
    delete field;
    FieldsChanged();
}

QList<TZcxDBPivotGridField *> TZcxDBPivotGrid::AreaFields(TcxPivotGridFieldArea area) const
{
    QList<TZcxDBPivotGridField *> out;
    for (TZcxDBPivotGridField *f : m_fields)
        if (f->Area() == area && f->Visible())
            out << f;
    return out;
}

void TZcxDBPivotGrid::SetUseGlobalStyleSheet(bool value)
{
    ::SetUseGlobalStyleSheet(m_styles, m_useGlobalStyleSheet, value);
}

void TZcxDBPivotGrid::BeginUpdate()
{
    ++m_updateDepth;
}

void TZcxDBPivotGrid::EndUpdate()
{
    if (m_updateDepth > 0 && --m_updateDepth == 0 && m_pending)
        FieldsChanged();
}

void TZcxDBPivotGrid::FieldsChanged()
{
    if (m_updateDepth > 0) {
        m_pending = true;
        return;
    }
    m_pending = false;
    Recalculate();
    RebuildFieldBar();
    emit LayoutChanged();
}

int TZcxDBPivotGrid::RowCount() const
{
    return m_model->rowCount();
}

int TZcxDBPivotGrid::ColumnCount() const
{
    return m_model->columnCount();
}

QString TZcxDBPivotGrid::CellText(int row, int column) const
{
    return m_model->data(m_model->index(row, column)).toString();
}

QVariant TZcxDBPivotGrid::CellValue(int row, int column) const
{
    if (!m_cube || row < 0 || size_t(row) >= m_cube->rows.size() || column < 0 || column >= ColumnCount())
        return QVariant();
    const Cube &cube = *m_cube;
    const int first = std::max(1, int(cube.rowFields.size()));
    if (column < first || cube.dataFields.isEmpty())
        return CellText(row, column);
    const int dataCount = int(cube.dataFields.size());
    return cube.value((column - first) % dataCount, row, (column - first) / dataCount);
}

bool TZcxDBPivotGrid::IsTotalRow(int row) const
{
    if (!m_cube || row < 0 || size_t(row) >= m_cube->rows.size())
        return false;
    return m_cube->rows.at(size_t(row)).level < m_cube->rowFields.size() || m_cube->rowFields.isEmpty();
}

QString TZcxDBPivotGrid::ColumnHeaderText(int column) const
{
    return m_model->headerData(column, Qt::Horizontal).toString();
}

QVariant TZcxDBPivotGrid::Summary(TZcxDBPivotGridField *dataField, const QVariantList &rowKey,
                                  const QVariantList &columnKey) const
{
    const int d = int(m_cube->dataFields.indexOf(dataField));
    if (d < 0)
        return QVariant();
    return m_cube->summary(d, Line{rowKey, int(rowKey.size())}, Line{columnKey, int(columnKey.size())});
}

QString TZcxDBPivotGrid::AreaCaption(TcxPivotGridFieldArea area) const
{
    switch (area) {
    case faRow:
        return GetLangText(0, QStringLiteral("Sorok"));
    case faColumn:
        return GetLangText(0, QStringLiteral("Oszlopok"));
    case faData:
        return GetLangText(0, QStringLiteral("Adatok"));
    default:
        return GetLangText(0, QStringLiteral("Szűrő"));
    }
}

QToolButton *TZcxDBPivotGrid::FieldButton(TZcxDBPivotGridField *field) const
{
    for (QToolButton *b : m_fieldBar->findChildren<QToolButton *>())
        if (b->property("pivotField").value<QObject *>() == field)
            return b;
    return nullptr;
}

// The field bar: per area its fields as buttons; a button's menu moves its field to
// another area or place, sorts it, and for data fields chooses the summary.
void TZcxDBPivotGrid::RebuildFieldBar()
{
    // The old buttons go later: the bar is rebuilt from inside one of their menus.
    while (QLayoutItem *item = m_fieldBarLayout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->setProperty("pivotField", QVariant());
            w->deleteLater();
        }
        delete item;
    }
    for (TcxPivotGridFieldArea area : {faFilter, faRow, faColumn, faData}) {
        auto *label = new QLabel(AreaCaption(area) + QLatin1Char(':'), m_fieldBar);
        m_fieldBarLayout->addWidget(label);
        for (TZcxDBPivotGridField *field : m_fields) {
            if (field->Area() != area || field->Hidden())
                continue;
            auto *button = new QToolButton(m_fieldBar);
            button->setProperty("pivotField", QVariant::fromValue<QObject *>(field));
            QString text = field->Caption();
            if (area != faData && area != faFilter && field->SortOrder() != soNone)
                text += field->SortOrder() == soDescending ? QStringLiteral(" ▼") : QStringLiteral(" ▲");
            button->setText(text);
            button->setEnabled(field->Visible());
            button->setPopupMode(QToolButton::InstantPopup);
            auto *menu = new QMenu(button);
            for (TcxPivotGridFieldArea target : {faRow, faColumn, faData, faFilter}) {
                QAction *a = menu->addAction(AreaCaption(target), field,
                                             [field, target] { field->SetArea(target); });
                a->setObjectName(QStringLiteral("MoveTo%1").arg(int(target)));
                a->setEnabled(target != area);
            }
            menu->addSeparator();
            QAction *left = menu->addAction(GetLangText(0, QStringLiteral("Előre")), field,
                                            [field] { field->SetAreaIndex(field->AreaIndex() - 1); });
            left->setObjectName(QStringLiteral("MoveLeft"));
            left->setEnabled(field->AreaIndex() > 0);
            QAction *right = menu->addAction(GetLangText(0, QStringLiteral("Hátra")), field,
                                             [field] { field->SetAreaIndex(field->AreaIndex() + 1); });
            right->setObjectName(QStringLiteral("MoveRight"));
            if (field->SortingAllowed() && (area == faRow || area == faColumn)) {
                menu->addSeparator();
                QAction *ascending = menu->addAction(GetLangText(0, QStringLiteral("Növekvő rendezés")), field,
                                                     [field] { field->SetSortOrder(soAscending); });
                ascending->setObjectName(QStringLiteral("SortAscending"));
                QAction *descending = menu->addAction(GetLangText(0, QStringLiteral("Csökkenő rendezés")), field,
                                                      [field] { field->SetSortOrder(soDescending); });
                descending->setObjectName(QStringLiteral("SortDescending"));
            }
            if (area == faFilter) {
                menu->addSeparator();
                QAction *values = menu->addAction(GetLangText(0, QStringLiteral("Szűrő értékek...")), field,
                                                  [this, field] { ShowFilterValues(field); });
                values->setObjectName(QStringLiteral("FilterValues"));
            }
            if (area == faData) {
                menu->addSeparator();
                const std::pair<TcxPivotGridSummaryType, const char *> kinds[] = {
                    {stSum, "Összeg"}, {stCount, "Darab"}, {stMin, "Minimum"}, {stMax, "Maximum"}, {stAverage, "Átlag"}};
                for (const auto &[type, name] : kinds) {
                    QAction *a = menu->addAction(GetLangText(0, QString::fromUtf8(name)), field,
                                                 [field, type] { field->SetSummaryType(type); });
                    a->setObjectName(QStringLiteral("Summary%1").arg(int(type)));
                    a->setCheckable(true);
                    a->setChecked(field->SummaryType() == type);
                }
            }
            button->setMenu(menu);
            m_fieldBarLayout->addWidget(button);
        }
        m_fieldBarLayout->addSpacing(12);
    }
    m_fieldBarLayout->addStretch(1);
    // Room for the bar and, when it is wider than the grid, its scroll bar.
    m_fieldBarScroll->setFixedHeight(m_fieldBarLayout->sizeHint().height() +
                                     m_fieldBarScroll->horizontalScrollBar()->sizeHint().height());
    RefillCustomization();
}

QVariantList TZcxDBPivotGrid::FieldValues(const TZcxDBPivotGridField *field) const
{
    QVariantList values;
    TDataSet *dataSet = DataSet();
    const TField *source = dataSet && field ? dataSet->FindField(field->FieldName()) : nullptr;
    if (!source)
        return values;
    QSet<QString> seen;
    for (int r = 0; r < dataSet->RecordCount(); ++r) {
        const QVariant v = field->GroupValue(dataSet->ValueAt(r, source));
        if (!seen.contains(zpivotKey({v}, 1))) {
            seen.insert(zpivotKey({v}, 1));
            values << v;
        }
    }
    std::sort(values.begin(), values.end(), [](const QVariant &a, const QVariant &b) { return zpivotCompare(a, b) < 0; });
    return values;
}

void TZcxDBPivotGrid::ShowFilterValues(TZcxDBPivotGridField *field)
{
    if (!field || field->Area() != faFilter)
        return;
    TZcxPivotGridFilterDialog dialog(field, this);
    if (dialog.exec() == QDialog::Accepted)
        field->SetFilterExcluded(dialog.Excluded());
}

TZcxPivotGridFilterDialog::TZcxPivotGridFilterDialog(TZcxDBPivotGridField *field, QWidget *parent)
    : QDialog(parent), Values(new QListWidget(this)), m_values(field->PivotGrid()->FieldValues(field))
{
    setObjectName(QStringLiteral("PivotGridFilterDialog"));
    setWindowTitle(field->Caption());
    Values->setObjectName(QStringLiteral("Values"));
    QSet<QString> excluded;
    for (const QVariant &v : field->FilterExcluded())
        excluded.insert(zpivotKey({v}, 1));
    for (const QVariant &v : std::as_const(m_values)) {
        auto *item = new QListWidgetItem(v.isNull() ? GetLangText(0, QStringLiteral("(üres)")) : field->ValueText(v),
                                         Values);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(excluded.contains(zpivotKey({v}, 1)) ? Qt::Unchecked : Qt::Checked);
    }
    if (Values->count() > 0)
        Values->setCurrentRow(0);
    OkButton = new QPushButton(GetLangText(1000148, QStringLiteral("&Rendben")), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    OkButton->setDefault(true);
    CancelButton = new QPushButton(GetLangText(1000149, QStringLiteral("&Mégsem")), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Values, 1);
    layout->addLayout(buttons);
}

QVariantList TZcxPivotGridFilterDialog::Excluded() const
{
    QVariantList excluded;
    for (int i = 0; i < Values->count() && i < m_values.size(); ++i)
        if (Values->item(i)->checkState() != Qt::Checked)
            excluded << m_values.at(i);
    return excluded;
}

void TZcxDBPivotGrid::RefillCustomization()
{
    m_fillingCustomization = true;
    QList<TZcxDBPivotGridField *> offered;
    for (TZcxDBPivotGridField *field : std::as_const(m_fields))
        if (!field->Hidden())
            offered << field;
    // The same fields: the rows are only brought up to date (this runs from inside a
    // row's own change, so the rows must stay).
    bool same = m_customization->count() == offered.size();
    for (int i = 0; same && i < offered.size(); ++i)
        same = m_customization->item(i)->data(Qt::UserRole).value<QObject *>() == offered.at(i);
    if (same) {
        for (int i = 0; i < offered.size(); ++i) {
            m_customization->item(i)->setText(offered.at(i)->Caption());
            m_customization->item(i)->setCheckState(offered.at(i)->Visible() ? Qt::Checked : Qt::Unchecked);
        }
        m_fillingCustomization = false;
        return;
    }
    m_customization->clear();
    for (TZcxDBPivotGridField *field : std::as_const(m_fields)) {
        if (field->Hidden())
            continue;
        auto *item = new QListWidgetItem(field->Caption(), m_customization);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(field->Visible() ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, QVariant::fromValue<QObject *>(field));
    }
    m_fillingCustomization = false;
}

void TZcxDBPivotGrid::SetCustomizationVisible(bool visible)
{
    m_customization->setVisible(visible);
}

bool TZcxDBPivotGrid::CustomizationVisible() const
{
    return !m_customization->isHidden();
}

QList<int> TZcxDBPivotGrid::DrillDownRecords() const
{
    QList<int> out;
    if (!m_cube || !m_view->selectionModel())
        return out;
    const Cube &cube = *m_cube;
    const int first = std::max(1, int(cube.rowFields.size()));
    const int dataCount = std::max(1, int(cube.dataFields.size()));
    QSet<int> seen;
    QModelIndexList cells = m_view->selectionModel()->selectedIndexes();
    if (cells.isEmpty() && m_view->currentIndex().isValid())
        cells << m_view->currentIndex();
    for (const QModelIndex &index : std::as_const(cells)) {
        if (index.row() < 0 || size_t(index.row()) >= cube.rows.size())
            continue;
        const Line &row = cube.rows.at(size_t(index.row()));
        // A row header stands for the row's grand total.
        Line column;
        if (index.column() >= first) {
            const size_t line = size_t((index.column() - first) / dataCount);
            if (line >= cube.columns.size())
                continue;
            column = cube.columns.at(line);
        }
        const auto it = cube.records.constFind(zpivotKey(row.key, row.level) + QChar(0x1e) +
                                               zpivotKey(column.key, column.level));
        if (it == cube.records.constEnd())
            continue;
        for (int record : it.value())
            if (!seen.contains(record)) {
                seen.insert(record);
                out << record;
            }
    }
    std::sort(out.begin(), out.end());
    return out;
}

TZcxDBPivotGrid::ChartData TZcxDBPivotGrid::ChartCells(bool categoriesFromRows, bool onlySelected) const
{
    ChartData data;
    if (!m_cube || m_cube->dataFields.isEmpty())
        return data;
    const Cube &cube = *m_cube;
    const int first = std::max(1, int(cube.rowFields.size()));
    const int dataCount = int(cube.dataFields.size());
    const auto lineText = [](const QList<TZcxDBPivotGridField *> &fields, const Line &line) {
        QStringList parts;
        for (int i = 0; i < line.level; ++i)
            parts << fields.at(i)->ValueText(line.key.at(i));
        return parts.isEmpty() ? GetLangText(0, QStringLiteral("Végösszeg")) : parts.join(QStringLiteral(" - "));
    };
    std::vector<int> rowLines, columnLines;
    for (size_t r = 0; r < cube.rows.size(); ++r)
        if (cube.rows[r].level == cube.rowFields.size())
            rowLines.push_back(int(r));
    for (size_t c = 0; c < cube.columns.size(); ++c)
        if (cube.columns[c].level == cube.columnFields.size())
            columnLines.push_back(int(c));
    QSet<qint64> selected;
    if (onlySelected && m_view->selectionModel())
        for (const QModelIndex &index : m_view->selectionModel()->selectedIndexes())
            selected.insert((qint64(index.row()) << 32) | qint64(index.column()));
    const std::vector<int> &categoryLines = categoriesFromRows ? rowLines : columnLines;
    const std::vector<int> &seriesLines = categoriesFromRows ? columnLines : rowLines;
    const double empty = std::numeric_limits<double>::quiet_NaN();
    QList<bool> categoryUsed(int(categoryLines.size()), false);
    for (int s : seriesLines) {
        for (int d = 0; d < dataCount; ++d) {
            QList<double> values;
            bool any = false;
            for (size_t k = 0; k < categoryLines.size(); ++k) {
                const int rowLine = categoriesFromRows ? categoryLines[k] : s;
                const int columnLine = categoriesFromRows ? s : categoryLines[k];
                const int modelColumn = first + columnLine * dataCount + d;
                const QVariant v = cube.value(d, rowLine, columnLine);
                const bool take = !v.isNull() &&
                                  (!onlySelected || selected.contains((qint64(rowLine) << 32) | qint64(modelColumn)));
                values << (take ? v.toDouble() : empty);
                if (take) {
                    any = true;
                    categoryUsed[int(k)] = true;
                }
            }
            if (onlySelected && !any)
                continue;
            const Line &line = categoriesFromRows ? cube.columns.at(size_t(s)) : cube.rows.at(size_t(s));
            QString name = categoriesFromRows ? lineText(cube.columnFields, line) : lineText(cube.rowFields, line);
            if (dataCount > 1)
                name += QStringLiteral(" - ") + cube.dataFields.at(d)->Caption();
            data.series << name;
            data.values << values;
        }
    }
    for (size_t k = 0; k < categoryLines.size(); ++k)
        data.categories << (categoriesFromRows ? lineText(cube.rowFields, cube.rows.at(size_t(categoryLines[k])))
                                               : lineText(cube.columnFields, cube.columns.at(size_t(categoryLines[k]))));
    if (onlySelected) {
        // Categories without a selected cell go.
        for (int k = int(categoryLines.size()) - 1; k >= 0; --k) {
            if (categoryUsed[k])
                continue;
            data.categories.removeAt(k);
            for (QList<double> &values : data.values)
                values.removeAt(k);
        }
    }
    return data;
}
