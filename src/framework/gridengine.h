#pragma once
// What a grid view does with the rows of its data set, without a widget: the order
// of the rows (sorting on any number of columns), which rows are shown (filter
// conditions per column), grouping into expandable group rows and the summaries of
// the footer and of the groups.
//
// The engine reads each column it sorts, filters or groups by once into a plain
// typed vector (numbers as doubles, texts as their rank in the locale's order) and
// keeps it until the data set changes; everything after that works on those
// vectors, so a sort of a million rows costs about what sorting a plain vector does.
// The columns read are kept with the data set as well: another engine over it (a
// second view, or the view after the rows were re-arranged) takes them from there
// until the data set changes.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <memory>
#include <vector>

class TDataSet;
class TField;

namespace qiro::grid {

enum class SortOrder : int { None = 0, Ascending = 1, Descending = 2 };

// The summary kinds of footers and groups (the numbers stored in layouts).
enum SummaryKind : int { skNone = 0, skSum = 1, skMin = 2, skMax = 3, skCount = 4, skAverage = 5 };

// When groups end with a footer line (the numbers stored in saved sets).
enum GroupFooterMode : int { gfInvisible = 0, gfVisibleWhenExpanded = 1, gfAlwaysVisible = 2 };

struct FilterCondition
{
    enum Operator { Contains, Equals, NotEquals, Less, LessOrEqual, Greater, GreaterOrEqual, Blank, NotBlank };
    QString fieldName;
    Operator op = Contains;
    QVariant value;
};

struct SortColumn
{
    QString fieldName;
    SortOrder order = SortOrder::Ascending;
};

// Groups ordered by a summary of their rows (the partners with the smallest sum
// first) instead of by their own value; equal summaries keep the value order. The
// group column's sort order still says ascending or descending. An empty field
// name, a kind of skNone or an unknown column leave the value order.
struct GroupSummaryOrder
{
    QString fieldName;
    SummaryKind kind = skNone;
};

// One line of what the grid shows: a data row (its data set position), the head
// row of a group or, where the view asks for them, its footer line.
struct DisplayRow
{
    int position = -1; // data set position; -1 for a group row
    int group = -1;    // index into Groups() for a group row
    bool footer = false; // the group's footer line (after its rows), not its head
};

struct Group
{
    int level = 0;
    QString fieldName;
    QVariant value;
    int first = 0; // index of its first data row in the sorted order
    int count = 0; // data rows in the group (all levels below)
    bool expanded = false;
    int parent = -1;
};

class RowEngine
{
public:
    RowEngine();
    ~RowEngine();
    RowEngine(const RowEngine &) = delete;
    RowEngine &operator=(const RowEngine &) = delete;

    // The data set whose rows are arranged; everything is worked out again.
    void setDataSet(TDataSet *dataSet);
    TDataSet *dataSet() const { return m_dataSet; }
    // The data set changed (rows, values, fields): drops the column caches and
    // arranges the rows again.
    void invalidate();

    void setSortColumns(const std::vector<SortColumn> &columns);
    const std::vector<SortColumn> &sortColumns() const { return m_sort; }
    void setFilter(const std::vector<FilterCondition> &conditions);
    const std::vector<FilterCondition> &filter() const { return m_filter; }
    // Group levels, outermost first. Groups start collapsed.
    void setGroupColumns(const QStringList &fieldNames);
    const QStringList &groupColumns() const { return m_groupFields; }
    // All three at once, arranged in one pass.
    void setArrangement(const std::vector<SortColumn> &sort, const std::vector<FilterCondition> &filter,
                        const QStringList &groupFields, const GroupSummaryOrder &groupOrder = {});
    const GroupSummaryOrder &groupOrder() const { return m_groupOrder; }

    // The shown lines. Without groups every line is a data row.
    int displayCount() const;
    DisplayRow displayRow(int index) const;
    // Data set position of a line, -1 for a group row.
    int positionOf(int index) const;
    // The line that shows a data set position, -1 when it is filtered out or folded.
    int indexOfPosition(int position) const;
    // Data rows that pass the filter, in display order (group rows left out).
    int dataRowCount() const;
    int dataRowPosition(int sortedIndex) const;

    const std::vector<Group> &groups() const { return m_groups; }
    void setGroupExpanded(int group, bool expanded);
    void setAllExpanded(bool expanded);
    // Each shown group ends with a footer line of its own, folded or not.
    void setGroupFooters(bool on) { setGroupFooterMode(on ? gfAlwaysVisible : gfInvisible); }
    bool groupFooters() const { return m_groupFooters != gfInvisible; }
    // Footer lines never, only under unfolded groups, or under every shown group.
    void setGroupFooterMode(GroupFooterMode mode);
    GroupFooterMode groupFooterMode() const { return m_groupFooters; }

    // The summary over the shown data rows (filter applied), or over one group.
    QVariant summary(const QString &fieldName, SummaryKind kind) const;
    QVariant groupSummary(int group, const QString &fieldName, SummaryKind kind) const;
    // Summaries count only the rows whose number in the field equals the value: a list
    // that repeats a document's links as rows of their own counts the document once.
    // An empty field name counts every shown row.
    void setSummaryRows(const QString &fieldName, double value);

    // How many values the engine has read from the data set (for the benchmark).
    std::int64_t valuesRead() const { return m_valuesRead; }

private:
    struct ColumnCache;
    struct SharedColumns;
    const ColumnCache *column(const QString &fieldName) const;
    void rebuild();
    void rebuildDisplay();
    bool passes(int position, const std::vector<std::pair<const ColumnCache *, const FilterCondition *>> &c) const;
    QVariant summaryOver(const ColumnCache *cache, SummaryKind kind, int first, int count) const;

    TDataSet *m_dataSet = nullptr;
    std::vector<SortColumn> m_sort;
    std::vector<FilterCondition> m_filter;
    QStringList m_groupFields;
    GroupSummaryOrder m_groupOrder;
    mutable std::vector<std::shared_ptr<const ColumnCache>> m_columns;
    mutable std::int64_t m_valuesRead = 0;
    // Data set positions in display order; empty with m_identity set means 0..n-1.
    std::vector<int> m_rows;
    bool m_identity = true;
    int m_rowCount = 0;
    std::vector<Group> m_groups;
    std::vector<DisplayRow> m_display;
    GroupFooterMode m_groupFooters = gfInvisible;
    QString m_summaryField;
    double m_summaryValue = 0.0;
};

// A text compared as the grid compares it: by the locale, letter case ignored first.
int CompareText(const QString &a, const QString &b);

} // namespace qiro::grid
