/*
 * Filters, sorts, groups and summarises the records of a data set without moving them: the result
 * is a list of record positions. column() turns a field into a vector of doubles, which the later
 * steps compare instead of the field values. A change of data set, sort, filter or grouping runs
 * rebuild(), which fills m_rows and m_groups in that order and ends in rebuildDisplay(), which
 * lays out the header, data and footer lines. Expanding a group or changing the footer mode
 * repeats only that last step, while summaries are computed when asked for.
 */
#include "framework/gridengine.h"

#include "base/sessionlocale.h"
#include "rpc/dataset.h"

#include <QCollator>
#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace qiro::grid {

namespace {

// Decides how column() reads a field: the types listed here keep their value as a double, the rest
// go through text ranking. Booleans and dates count as numbers.
bool gridEngineIsNumeric(TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftBoolean:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftAutoInc:
    case ftLargeint:
        return true;
    default:
        return false;
    }
}

bool gridEngineIsDate(TFieldType type)
{
    return type == ftDate || type == ftTime || type == ftDateTime;
}

QCollator &gridEngineCollator()
{
    // The session's language orders the texts, on every machine.
    return qiro::SessionCollator();
}

// Stands for null in the key vectors. It is below any finite value, so nulls come first in an
// ascending sort and last in a descending one, without a special case in the comparisons.
constexpr double gridEngineNull = -std::numeric_limits<double>::infinity();

// The distinct byte strings of a column read, each with its text's id: a text is
// made and looked up once per distinct string of bytes, not once per row.
class GridEngineBytesTable
{
public:
    GridEngineBytesTable() : m_slots(64) {}
    // The id stored for the bytes, or -1 after making room for it (set it with the
    // pointer given back).
    int *find(std::string_view bytes, bool &found)
    {
        // Keeps at least half of the slots free, so that the probe below meets a free one and
        // ends. With 64 slots, 32 strings fit and the next call doubles the table, even if that
        // call turns out to be a hit.
        if ((m_used + 1) * 2 > m_slots.size())
            grow();
        // The slot count starts at 64 and only doubles, so it stays a power of two and the mask
        // can replace a division.
        const size_t mask = m_slots.size() - 1;
        for (size_t at = hash(bytes) & mask;; at = (at + 1) & mask) {
            Slot &slot = m_slots[at];
            if (slot.id < 0) {
                slot.bytes = bytes;
                ++m_used;
                found = false;
                return &slot.id;
            }
            if (slot.bytes == bytes) {
                found = true;
                return &slot.id;
            }
        }
    }

private:
    // Eight bytes at a time, mixed by multiplication: short texts hash in a few steps.
    static size_t hash(std::string_view bytes)
    {
        const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
        size_t size = bytes.size();
        uint64_t h = 0x9E3779B97F4A7C15ull ^ size;
        for (; size >= 8; size -= 8, p += 8) {
            uint64_t word;
            // Copied instead of read through a cast pointer, because the bytes need not be aligned
            // for a 64-bit read.
            std::memcpy(&word, p, 8);
            h = (h ^ word) * 0xFF51AFD7ED558CCDull;
            h ^= h >> 32;
        }
        // The remaining 0 to 7 bytes, padded with zeros. The length is part of the starting value,
        // so a text and the same text with a zero byte added start from different values.
        uint64_t tail = 0;
        std::memcpy(&tail, p, size);
        h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
        // The multiplication spreads its effect upwards, while find() uses the low bits; the shift
        // brings the high bits back down.
        return size_t(h ^ (h >> 29));
    }
    struct Slot
    {
        std::string_view bytes;
        int id = -1;
    };
    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        // After the swap m_slots is the new, empty table and old holds the entries to move. They
        // are already distinct, so the loop looks for a free slot and compares no bytes.
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const Slot &slot : old) {
            if (slot.id < 0)
                continue;
            size_t at = hash(slot.bytes) & mask;
            while (m_slots[at].id >= 0)
                at = (at + 1) & mask;
            m_slots[at] = slot;
        }
    }
    std::vector<Slot> m_slots;
    size_t m_used = 0;
};

} // namespace

// Uses the collator that also ranks the texts in column(), so the ordering filter conditions agree
// with the sort order.
int CompareText(const QString &a, const QString &b)
{
    return gridEngineCollator().compare(a, b);
}

// One column read into plain vectors. Numbers keep their value (dates as
// milliseconds); texts are replaced by their rank among the column's distinct
// texts in the locale's order, so both sort and compare as doubles. Nulls are -inf.
struct RowEngine::ColumnCache
{
    QString fieldName;
    const TField *field = nullptr;
    bool numeric = true;
    bool date = false;
    // One key per record, indexed by record position in the data set and not by display line.
    std::vector<double> keys;
    // A key that is not null is an index into this list: key 2.0 means distinct[2]. Doubles hold
    // such small whole numbers exactly, so the cast back loses nothing.
    std::vector<QString> distinct; // texts by rank
};

// The columns read from one data set while its records stay as they are.
struct RowEngine::SharedColumns
{
    int rowCount = 0;
    std::vector<std::shared_ptr<const ColumnCache>> columns;
};

RowEngine::RowEngine() = default;
RowEngine::~RowEngine() = default;

void RowEngine::setDataSet(TDataSet *dataSet)
{
    m_dataSet = dataSet;
    invalidate();
}

void RowEngine::invalidate()
{
    // Drops only this engine's list. column() asks the data set's shared cache before it reads a
    // field again.
    m_columns.clear();
    rebuild();
}

void RowEngine::setSortColumns(const std::vector<SortColumn> &columns)
{
    m_sort.clear();
    for (const SortColumn &c : columns) {
        // Unsorted columns are dropped here because rebuild() takes an empty m_sort as a sign that
        // the records may keep their own order.
        if (c.order != SortOrder::None)
            m_sort.push_back(c);
    }
    rebuild();
}

void RowEngine::setFilter(const std::vector<FilterCondition> &conditions)
{
    m_filter = conditions;
    rebuild();
}

void RowEngine::setGroupColumns(const QStringList &fieldNames)
{
    m_groupFields = fieldNames;
    rebuild();
}

// Sets sort, filter, grouping and group order together, so that the rows are rebuilt once and not
// after each of them.
void RowEngine::setArrangement(const std::vector<SortColumn> &sort,
                               const std::vector<FilterCondition> &filter, const QStringList &groupFields,
                               const GroupSummaryOrder &groupOrder)
{
    m_sort.clear();
    for (const SortColumn &c : sort) {
        if (c.order != SortOrder::None)
            m_sort.push_back(c);
    }
    m_filter = filter;
    m_groupFields = groupFields;
    m_groupOrder = groupOrder;
    rebuild();
}

// Returns the keys of a field, looking first in this engine's list, then in the data set's shared
// cache, and reading the records last. It gives null for a closed data set or an unknown name,
// which callers take as "leave this column out". m_rowCount must be current, since it sets the
// length of the vectors. The pointer stays valid while m_columns grows, because the list holds
// shared pointers, but not after the list is cleared.
const RowEngine::ColumnCache *RowEngine::column(const QString &fieldName) const
{
    for (const auto &c : m_columns) {
        if (c->fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return c.get();
    }
    if (!m_dataSet || !m_dataSet->Active())
        return nullptr;
    const TField *field = m_dataSet->FindField(fieldName);
    if (!field)
        return nullptr;
    // The cast is unchecked, so nothing but a SharedColumns may be stored in this place of the
    // data set.
    auto shared = std::static_pointer_cast<SharedColumns>(m_dataSet->ColumnReaderCache());
    if (shared && shared->rowCount == m_rowCount) {
        for (const auto &c : shared->columns) {
            if (c->field == field) {
                m_columns.push_back(c);
                return c.get();
            }
        }
    }
    auto cache = std::make_shared<ColumnCache>();
    cache->fieldName = fieldName;
    cache->field = field;
    cache->numeric = gridEngineIsNumeric(field->DataType());
    cache->date = gridEngineIsDate(field->DataType());
    const int n = m_rowCount;
    // Starts with all rows null; a row for which the reader delivers none of the expected kinds
    // keeps this value.
    cache->keys.assign(size_t(n), gridEngineNull);
    // The column is read in one pass over the records, as plain values.
    using qiro::detail::PlainValue;
    QHash<QString, int> ids;
    std::vector<QString> texts;
    std::vector<int> rowIds;
    if (cache->numeric) {
        const TFieldType type = field->DataType();
        const bool integer = type == ftSmallint || type == ftInteger || type == ftWord || type == ftAutoInc;
        PlainValue value(cache->date ? PlainValue::DateTime : integer ? PlainValue::Integer : PlainValue::Float);
        QDateTime dateTime;
        value.dateTime = &dateTime;
        double *keys = cache->keys.data();
        m_dataSet->ReadColumn(field, value, [&](int i) {
            // The vectors have n entries, so a row beyond the count taken in rebuild() must not be
            // written.
            if (i >= n)
                return;
            switch (value.got) {
            case PlainValue::Integer:
                keys[i] = double(value.integer);
                break;
            case PlainValue::Float:
                keys[i] = value.number;
                break;
            case PlainValue::DateTime:
                keys[i] = double(dateTime.toMSecsSinceEpoch());
                break;
            default:
                break;
            }
        });
    } else {
        rowIds.assign(size_t(n), -1);
        PlainValue value(PlainValue::Text);
        QString text;
        value.text = &text;
        value.bytesWanted = true;
        GridEngineBytesTable byBytes;
        // Gives a text its id in order of first appearance. It is needed besides the byte table
        // because different byte strings may decode to the same text, which must get one id.
        const auto idOf = [&](const QString &t) {
            auto it = ids.constFind(t);
            if (it == ids.constEnd()) {
                it = ids.insert(t, int(texts.size()));
                texts.push_back(t);
            }
            return it.value();
        };
        m_dataSet->ReadColumn(field, value, [&](int i) {
            if (i >= n)
                return;
            if (value.got == PlainValue::TextBytes) {
                bool found = false;
                int *id = byBytes.find(value.bytes, found);
                if (!found)
                    *id = idOf(value.TextOfBytes());
                rowIds[size_t(i)] = *id;
            } else if (value.got == PlainValue::Text) {
                rowIds[size_t(i)] = idOf(text);
            }
        });
    }
    // For the texts "pear", "apple", "pear" the ids are 0, 1, 0. Sorting gives order {1, 0}, so
    // rank[0] is 1 and rank[1] is 0, the keys become 1, 0, 1 and distinct is {"apple", "pear"}.
    // Texts the collator finds equal still get ranks of their own, in order of first appearance.
    if (!cache->numeric) {
        // Rank the distinct texts once by their collation keys.
        std::vector<QCollatorSortKey> sortKeys;
        sortKeys.reserve(texts.size());
        for (const QString &s : texts)
            sortKeys.push_back(gridEngineCollator().sortKey(s));
        std::vector<int> order(texts.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return sortKeys[size_t(a)].compare(sortKeys[size_t(b)]) < 0; });
        std::vector<double> rank(texts.size());
        cache->distinct.resize(texts.size());
        for (size_t r = 0; r < order.size(); ++r) {
            rank[size_t(order[r])] = double(r);
            cache->distinct[r] = texts[size_t(order[r])];
        }
        for (int i = 0; i < n; ++i) {
            const int id = rowIds[size_t(i)];
            cache->keys[size_t(i)] = id < 0 ? gridEngineNull : rank[size_t(id)];
        }
    }
    // Counts the values really read from records; columns found in either cache return earlier and
    // add nothing.
    m_valuesRead += n;
    // A cache made for another record count is replaced, not changed, so engines that still hold
    // its columns keep them intact.
    if (!shared || shared->rowCount != m_rowCount) {
        shared = std::make_shared<SharedColumns>();
        shared->rowCount = m_rowCount;
        m_dataSet->SetColumnReaderCache(shared);
    }
    // Must come before the next line, which moves cache away and leaves it null.
    shared->columns.push_back(cache);
    m_columns.push_back(std::move(cache));
    return m_columns.back().get();
}

namespace {

// Whether a column's value passes one condition. Texts are tested once per distinct
// text (through their rank); numbers directly.
struct GridEngineTest
{
    std::vector<char> byRank; // texts: rank -> passes
    bool nullPasses = false;
    // Points into m_filter, so the tests may not outlive the rebuild() call that made them.
    const FilterCondition *condition = nullptr;
    double number = 0.0;
    bool numeric = true;
};

// Nulls are handled by the caller and do not get here, which is why Blank is false and NotBlank
// true for whatever number arrives. Contains compares the written numbers: 1250 contains 25.
bool gridEngineNumberPasses(double v, FilterCondition::Operator op, double x)
{
    switch (op) {
    case FilterCondition::Equals:
        return v == x;
    case FilterCondition::NotEquals:
        return v != x;
    case FilterCondition::Less:
        return v < x;
    case FilterCondition::LessOrEqual:
        return v <= x;
    case FilterCondition::Greater:
        return v > x;
    case FilterCondition::GreaterOrEqual:
        return v >= x;
    case FilterCondition::NotBlank:
        return true;
    case FilterCondition::Blank:
        return false;
    case FilterCondition::Contains:
        return QString::number(v).contains(QString::number(x));
    }
    return false;
}

// Contains, Equals and NotEquals ignore case, while the four ordering operators follow the
// collator. An empty text counts as blank, just as a null does in rebuild().
bool gridEngineTextPasses(const QString &v, FilterCondition::Operator op, const QString &x)
{
    switch (op) {
    case FilterCondition::Contains:
        return v.contains(x, Qt::CaseInsensitive);
    case FilterCondition::Equals:
        return v.compare(x, Qt::CaseInsensitive) == 0;
    case FilterCondition::NotEquals:
        return v.compare(x, Qt::CaseInsensitive) != 0;
    case FilterCondition::Less:
        return CompareText(v, x) < 0;
    case FilterCondition::LessOrEqual:
        return CompareText(v, x) <= 0;
    case FilterCondition::Greater:
        return CompareText(v, x) > 0;
    case FilterCondition::GreaterOrEqual:
        return CompareText(v, x) >= 0;
    case FilterCondition::Blank:
        return v.isEmpty();
    case FilterCondition::NotBlank:
        return !v.isEmpty();
    }
    return false;
}

} // namespace

// Works in a fixed order: filter, sort, group, display. Sorting relies on the filter leaving
// m_rows in rising position order, and grouping relies on the sort, whose order it keeps inside
// each group.
void RowEngine::rebuild()
{
    m_rowCount = 0;
    if (m_dataSet && m_dataSet->Active())
        m_rowCount = m_dataSet->RecordCount();
    if (m_columns.size() && !m_columns.front()->keys.empty() && int(m_columns.front()->keys.size()) != m_rowCount)
        m_columns.clear();

    // Filter: only conditions on existing columns count.
    std::vector<std::pair<const ColumnCache *, GridEngineTest>> tests;
    for (const FilterCondition &c : m_filter) {
        const ColumnCache *cache = column(c.fieldName);
        if (!cache)
            continue;
        GridEngineTest t;
        t.condition = &c;
        t.numeric = cache->numeric;
        // A null passes Blank and no other operator, so NotEquals drops null rows too.
        t.nullPasses = c.op == FilterCondition::Blank;
        if (cache->numeric) {
            // The value is converted to milliseconds like the keys of a date column, so that both
            // sides compare in the same unit.
            if (cache->date)
                t.number = double(c.value.toDateTime().toMSecsSinceEpoch());
            else
                t.number = c.value.toDouble();
        } else {
            const QString x = c.value.toString();
            // The condition is decided once per distinct text. With 100000 rows and 40 distinct
            // texts that is 40 text comparisons, and the row loop then only looks up the rank.
            t.byRank.resize(cache->distinct.size());
            for (size_t r = 0; r < cache->distinct.size(); ++r)
                t.byRank[r] = gridEngineTextPasses(cache->distinct[r], c.op, x) ? 1 : 0;
        }
        tests.emplace_back(cache, std::move(t));
    }

    m_rows.clear();
    // With nothing to filter, sort or group, m_rows stays empty and an index is itself the record
    // position. The readers further down must therefore check m_identity before they use m_rows.
    // Conditions on unknown columns do not count here, as they made no test.
    m_identity = tests.empty() && m_sort.empty() && m_groupFields.isEmpty();
    if (!m_identity) {
        m_rows.reserve(size_t(m_rowCount));
        if (tests.empty()) {
            m_rows.resize(size_t(m_rowCount));
            std::iota(m_rows.begin(), m_rows.end(), 0);
        } else {
            for (int i = 0; i < m_rowCount; ++i) {
                bool ok = true;
                // All conditions must hold; the first one that fails ends the check of this row.
                for (const auto &[cache, t] : tests) {
                    const double v = cache->keys[size_t(i)];
                    if (v == gridEngineNull)
                        ok = t.nullPasses;
                    else if (t.numeric)
                        ok = gridEngineNumberPasses(v, t.condition->op, t.number);
                    else
                        ok = t.byRank[size_t(v)] != 0;
                    if (!ok)
                        break;
                }
                if (ok)
                    m_rows.push_back(i);
            }
        }
    }

    // Sort.
    std::vector<std::pair<const ColumnCache *, bool>> keys; // column, descending
    for (const SortColumn &s : m_sort) {
        if (const ColumnCache *cache = column(s.fieldName))
            keys.emplace_back(cache, s.order == SortOrder::Descending);
    }
    if (keys.size() == 1) {
        // One column: sort (key, position) pairs, which keeps the data in cache.
        const ColumnCache *cache = keys.front().first;
        const bool descending = keys.front().second;
        std::vector<std::pair<double, int>> pairs(m_rows.size());
        for (size_t i = 0; i < m_rows.size(); ++i)
            pairs[i] = {cache->keys[size_t(m_rows[i])], m_rows[i]};
        // The rows come in position order, so equal keys ordered by position are the
        // stable order: an in-place sort on (key, position) gives it without the
        // buffer a stable sort needs.
        if (descending)
            std::sort(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) {
                // Only the key is reversed, not the position, so equal keys keep the data set's
                // order in both directions. Keys 5, 7, 5 at positions 0, 1, 2 give 0, 2, 1
                // ascending and 1, 0, 2 descending.
                return a.first > b.first || (a.first == b.first && a.second < b.second);
            });
        else
            std::sort(pairs.begin(), pairs.end());
        for (size_t i = 0; i < pairs.size(); ++i)
            m_rows[i] = pairs[i].second;
    } else if (keys.size() > 1) {
        // The first column whose keys differ decides. Rows equal in all columns compare as false
        // both ways, and the stable sort then leaves them in position order.
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](int a, int b) {
            for (const auto &[cache, descending] : keys) {
                const double x = cache->keys[size_t(a)];
                const double y = cache->keys[size_t(b)];
                if (x != y)
                    return descending ? x > y : x < y;
            }
            return false;
        });
    }

    // Group: stable bucketing by the group keys, level by level, keeping the sort
    // order inside each group.
    m_groups.clear();
    std::vector<const ColumnCache *> levels;
    std::vector<bool> levelDescending;
    for (const QString &name : m_groupFields) {
        if (const ColumnCache *cache = column(name)) {
            levels.push_back(cache);
            // A group level takes its direction from the sort entry of the same field and is
            // ascending without one.
            bool descending = false;
            for (const SortColumn &s : m_sort) {
                if (s.fieldName.compare(name, Qt::CaseInsensitive) == 0)
                    descending = s.order == SortOrder::Descending;
            }
            levelDescending.push_back(descending);
        }
    }
    // A summary over texts or dates orders nothing sensible: only numbers qualify.
    const ColumnCache *summaryCache = nullptr;
    if (!levels.empty() && m_groupOrder.kind != skNone && !m_groupOrder.fieldName.isEmpty()) {
        summaryCache = column(m_groupOrder.fieldName);
        // Counting works on a column of any type, since it only asks whether a value is present.
        // If the column does not qualify, the groups are ordered by their own values.
        if (summaryCache && m_groupOrder.kind != skCount && (!summaryCache->numeric || summaryCache->date))
            summaryCache = nullptr;
    }
    if (!levels.empty()) {
        std::vector<int> scratch(m_rows.size());
        // Splits the rows first to first + count - 1 of m_rows by the keys of one level, puts the
        // groups in order, records them and then calls itself on each group for the next level. It
        // moves rows only inside its own range, so the ranges already stored for outer groups stay
        // correct.
        std::function<void(int, int, int, int)> bucket = [&](int first, int count, int level, int parent) {
            const ColumnCache *cache = levels[size_t(level)];
            std::vector<double> values;
            std::vector<int> rowGroup(static_cast<size_t>(count));
            if (!cache->numeric) {
                // Texts are ranks: a group per rank (and one for nulls), found by index.
                std::vector<int> idOfRank(cache->distinct.size() + 1, -1);
                for (int i = 0; i < count; ++i) {
                    const double v = cache->keys[size_t(m_rows[size_t(first + i)])];
                    int &id = idOfRank[v == gridEngineNull ? 0 : size_t(v) + 1];
                    if (id < 0) {
                        id = int(values.size());
                        values.push_back(v);
                    }
                    rowGroup[size_t(i)] = id;
                }
            } else {
                // Null is an ordinary key in this map, so the null rows form one group of their
                // own.
                std::unordered_map<double, int> ids;
                for (int i = 0; i < count; ++i) {
                    const double v = cache->keys[size_t(m_rows[size_t(first + i)])];
                    auto [it, inserted] = ids.try_emplace(v, int(values.size()));
                    if (inserted)
                        values.push_back(v);
                    rowGroup[size_t(i)] = it->second;
                }
            }
            std::vector<int> order(values.size());
            std::iota(order.begin(), order.end(), 0);
            const bool descending = levelDescending[size_t(level)];
            // The key each group is ordered by: its own value, or the summary of its rows.
            std::vector<double> orderKeys = values;
            if (summaryCache) {
                // Collects count, sum, lowest and highest of the summary column per group, leaving
                // out nulls. Values 10, null and 20 give a count of 2, a sum of 30 and an average
                // of 15.
                std::vector<double> sums(values.size(), 0.0);
                std::vector<int> present(values.size(), 0);
                std::vector<double> low(values.size(), std::numeric_limits<double>::infinity());
                std::vector<double> high(values.size(), -std::numeric_limits<double>::infinity());
                for (int i = 0; i < count; ++i) {
                    const double v = summaryCache->keys[size_t(m_rows[size_t(first + i)])];
                    if (v == gridEngineNull)
                        continue;
                    const size_t g = size_t(rowGroup[size_t(i)]);
                    sums[g] += v;
                    ++present[g];
                    low[g] = std::min(low[g], v);
                    high[g] = std::max(high[g], v);
                }
                for (size_t g = 0; g < values.size(); ++g) {
                    switch (m_groupOrder.kind) {
                    case skCount:
                        orderKeys[g] = present[g];
                        break;
                    case skSum:
                        orderKeys[g] = sums[g];
                        break;
                    case skAverage:
                        // A group without any value has no average, lowest or highest, so it is
                        // ordered as null: first when ascending, last when descending. Its count
                        // and sum are 0.
                        orderKeys[g] = present[g] ? sums[g] / present[g] : gridEngineNull;
                        break;
                    case skMin:
                        orderKeys[g] = present[g] ? low[g] : gridEngineNull;
                        break;
                    case skMax:
                        orderKeys[g] = present[g] ? high[g] : gridEngineNull;
                        break;
                    case skNone:
                        break;
                    }
                }
            }
            std::sort(order.begin(), order.end(), [&](int a, int b) {
                const double x = orderKeys[size_t(a)], y = orderKeys[size_t(b)];
                // Groups with equal summaries are ordered by their own values. These differ
                // between groups, so the result does not depend on how std::sort treats ties.
                if (x == y && summaryCache)
                    return descending ? values[size_t(a)] > values[size_t(b)]
                                      : values[size_t(a)] < values[size_t(b)];
                return descending ? x > y : x < y;
            });
            std::vector<int> start(values.size() + 1, 0);
            std::vector<int> sizes(values.size(), 0);
            for (int g : rowGroup)
                ++sizes[size_t(g)];
            // The first index of each group within the range. Take positions 4, 6, 9 with keys 1,
            // 0, 1: the groups are numbered 0, 1, 0, their sizes are 2 and 1, and order is {1, 0}.
            // Then place[1] is 0 and place[0] is 1, and the rows come out as 6, 4, 9.
            std::vector<int> place(values.size());
            int at = 0;
            for (int g : order) {
                place[size_t(g)] = at;
                at += sizes[size_t(g)];
            }
            // A copy that moves on as rows are placed, because place itself is still needed for
            // group.first. Going through the rows from front to back keeps the sort order inside
            // each group.
            std::vector<int> fill = place;
            for (int i = 0; i < count; ++i)
                scratch[size_t(fill[size_t(rowGroup[size_t(i)])]++)] = m_rows[size_t(first + i)];
            // Has to be done before the recursion below: the next level reads its rows from m_rows
            // and overwrites the shared scratch buffer.
            std::copy(scratch.begin(), scratch.begin() + count, m_rows.begin() + first);
            for (int g : order) {
                Group group;
                group.level = level;
                group.fieldName = cache->fieldName;
                const double v = values[size_t(g)];
                if (v == gridEngineNull)
                    group.value = QVariant();
                else if (!cache->numeric)
                    group.value = cache->distinct[size_t(v)];
                else if (cache->date)
                    group.value = QDateTime::fromMSecsSinceEpoch(qint64(v));
                else
                    group.value = v;
                // An index into m_rows, not a record position.
                group.first = first + place[size_t(g)];
                group.count = sizes[size_t(g)];
                group.parent = parent;
                m_groups.push_back(group);
                // The parent is passed on as an index because the recursion appends to m_groups,
                // which may move its elements. Recursing right after the append gives the
                // pre-order that rebuildDisplay() needs.
                const int self = int(m_groups.size()) - 1;
                if (level + 1 < int(levels.size()))
                    bucket(group.first, group.count, level + 1, self);
            }
        };
        // If the filter left no rows, this makes no groups, and the display functions take their
        // ungrouped branch with 0 lines.
        bucket(0, int(m_rows.size()), 0, -1);
    }
    rebuildDisplay();
}

// Turns the groups into display lines: a header has position -1 and its group, a data row has its
// position and group -1, and a footer is like a header with the last member true. Without groups
// m_display stays empty and the lines come straight from m_rows or the record positions.
void RowEngine::rebuildDisplay()
{
    m_display.clear();
    if (m_groups.empty())
        return;
    // Groups are stored in pre-order: a group's children follow it directly. The shown
    // groups whose footer is still due, innermost last.
    const int levels = int(m_groupFields.size());
    std::vector<bool> shown(m_groups.size(), false);
    std::vector<int> open;
    // Writes the footers still due for groups at this level or deeper, innermost first. With
    // footers always visible and the groups A, its children a1 and a2, and then B, the header of
    // a2 first closes a1, and the header of B closes a2 and then A.
    const auto closeTo = [this, &open](int level) {
        while (!open.empty() && m_groups[size_t(open.back())].level >= level) {
            m_display.push_back({-1, open.back(), true});
            open.pop_back();
        }
    };
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const Group &group = m_groups[g];
        // A parent is stored before its children, so its entry in shown is final here. Anything
        // below a collapsed group is left out, however deep, because a hidden parent hides its
        // children in turn.
        const bool parentOpen = group.parent < 0 || (shown[size_t(group.parent)] && m_groups[size_t(group.parent)].expanded);
        shown[g] = parentOpen;
        if (!parentOpen)
            continue;
        if (m_groupFooters != gfInvisible)
            closeTo(group.level);
        m_display.push_back({-1, int(g)});
        // Data rows are listed under the innermost groups only. m_groupFields may name fields
        // without a column, which make no level, so the check that the next group is no child of
        // this one also finds the innermost group then.
        const bool leaf = group.level + 1 >= levels || g + 1 >= m_groups.size() || m_groups[g + 1].parent != int(g);
        if (group.expanded && leaf) {
            for (int i = 0; i < group.count; ++i)
                m_display.push_back({m_rows[size_t(group.first + i)], -1});
        }
        if (m_groupFooters == gfAlwaysVisible || (m_groupFooters == gfVisibleWhenExpanded && group.expanded))
            open.push_back(int(g));
    }
    // The last groups have no following header to close them, so their footers are written here.
    closeTo(0);
}

void RowEngine::setGroupFooterMode(GroupFooterMode mode)
{
    if (m_groupFooters == mode)
        return;
    m_groupFooters = mode;
    rebuildDisplay();
}

// The number of lines shown. With groups it includes headers and footers and leaves out the rows
// of collapsed groups, unlike dataRowCount().
int RowEngine::displayCount() const
{
    if (!m_groups.empty())
        return int(m_display.size());
    return m_identity ? m_rowCount : int(m_rows.size());
}

DisplayRow RowEngine::displayRow(int index) const
{
    if (!m_groups.empty())
        return index >= 0 && index < int(m_display.size()) ? m_display[size_t(index)] : DisplayRow();
    return {positionOf(index), -1};
}

// Gives the record position of a display line, or -1 for a header, a footer or an index out of
// range.
int RowEngine::positionOf(int index) const
{
    if (!m_groups.empty())
        return index >= 0 && index < int(m_display.size()) ? m_display[size_t(index)].position : -1;
    if (m_identity)
        return index >= 0 && index < m_rowCount ? index : -1;
    return index >= 0 && index < int(m_rows.size()) ? m_rows[size_t(index)] : -1;
}

int RowEngine::indexOfPosition(int position) const
{
    if (m_identity && m_groups.empty())
        return position >= 0 && position < m_rowCount ? position : -1;
    // Searches line by line, so the time grows with the number of lines. A record that was
    // filtered out or lies in a collapsed group is not found and gives -1.
    const int n = displayCount();
    for (int i = 0; i < n; ++i) {
        if (positionOf(i) == position)
            return i;
    }
    return -1;
}

int RowEngine::dataRowCount() const
{
    return m_identity ? m_rowCount : int(m_rows.size());
}

int RowEngine::dataRowPosition(int sortedIndex) const
{
    if (m_identity)
        return sortedIndex;
    return sortedIndex >= 0 && sortedIndex < int(m_rows.size()) ? m_rows[size_t(sortedIndex)] : -1;
}

void RowEngine::setGroupExpanded(int group, bool expanded)
{
    if (group < 0 || group >= int(m_groups.size()) || m_groups[size_t(group)].expanded == expanded)
        return;
    // Only the display lines depend on this mark, so rows and groups need no rebuild.
    m_groups[size_t(group)].expanded = expanded;
    rebuildDisplay();
}

void RowEngine::setAllExpanded(bool expanded)
{
    for (Group &g : m_groups)
        g.expanded = expanded;
    rebuildDisplay();
}

// Computes one summary over count rows from index first in sorted order; a null cache or skNone
// gives an invalid value. Over no values the count is 0 and the sum of a number column is 0, while
// average, lowest and highest are invalid.
QVariant RowEngine::summaryOver(const ColumnCache *cache, SummaryKind kind, int first, int count) const
{
    if (!cache || kind == skNone)
        return QVariant();
    double sum = 0.0;
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    int present = 0;
    const double *keys = cache->keys.data();
    // Limits the summary to rows whose m_summaryField equals m_summaryValue. For amounts 10, 5, 20
    // with field values 1, 0, 1 and m_summaryValue 1, the sum is 30 and the count 2. A text column
    // matches no row, and a name without a column sets no limit.
    const ColumnCache *counted = m_summaryField.isEmpty() ? nullptr : column(m_summaryField);
    for (int i = 0; i < count; ++i) {
        const int position = m_identity ? first + i : m_rows[size_t(first + i)];
        if (counted && (!counted->numeric || counted->keys[size_t(position)] != m_summaryValue))
            continue;
        const double v = keys[position];
        if (v == gridEngineNull)
            continue;
        ++present;
        sum += v;
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // Turns a key back into a value. For texts the lowest key is the lowest rank, so skMin gives
    // the first text in the locale's order.
    const auto value = [&](double v) -> QVariant {
        if (!cache->numeric)
            return cache->distinct[size_t(v)];
        if (cache->date)
            return QDateTime::fromMSecsSinceEpoch(qint64(v));
        return v;
    };
    switch (kind) {
    case skCount:
        return present;
    case skSum:
        return cache->numeric && !cache->date ? QVariant(sum) : QVariant();
    case skAverage:
        return cache->numeric && !cache->date && present ? QVariant(sum / present) : QVariant();
    case skMin:
        return present ? value(low) : QVariant();
    case skMax:
        return present ? value(high) : QVariant();
    case skNone:
        break;
    }
    return QVariant();
}

// Needs no rebuild, because the values are read at the next summary call. An empty field name
// lifts the limit.
void RowEngine::setSummaryRows(const QString &fieldName, double value)
{
    m_summaryField = fieldName;
    m_summaryValue = value;
}

QVariant RowEngine::summary(const QString &fieldName, SummaryKind kind) const
{
    // skNone is tested first so that a column is not read for nothing.
    const ColumnCache *cache = kind == skNone ? nullptr : column(fieldName);
    return summaryOver(cache, kind, 0, dataRowCount());
}

// Covers the group's whole range in m_rows, so rows of its sub-groups count as well, whether
// expanded or not.
QVariant RowEngine::groupSummary(int group, const QString &fieldName, SummaryKind kind) const
{
    if (group < 0 || group >= int(m_groups.size()))
        return QVariant();
    const ColumnCache *cache = kind == skNone ? nullptr : column(fieldName);
    return summaryOver(cache, kind, m_groups[size_t(group)].first, m_groups[size_t(group)].count);
}

} // namespace qiro::grid
