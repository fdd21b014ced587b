/*
 * Keeps a data set's rows in memory as a list of records in insertion order and shows them through
 * two layers: a filtered list of visible records, then an index that orders the places of that
 * list. RowsChanged() throws both layers away when rows come or go, and they are built again when
 * next needed; an edit in place only marks built orders stale. A shown position passes through the
 * current index, then the visible list, to reach its record. Bulk-loaded rows stay in their source
 * until they are decoded, and bookmarks are record ids, which survive reordering.
 */
#include "rpc/memtable.h"

#include "base/advutils.h"
#include "base/sessionlocale.h"

#include <QCollator>
#include <QMutex>
#include <QDateTime>
#include <QLocale>
#include <algorithm>
#include <limits>
#include <type_traits>
#include <utility>
#include <cmath>
#include <numeric>

namespace qiro::detail {

// The collator of the session's language (never the machine's locale), per thread.
QCollator &TextCollator(bool caseInsensitive)
{
    return qiro::SessionCollator(caseInsensitive);
}

// Text order of the session's language.
int CompareText(const QString &a, const QString &b, bool caseInsensitive)
{
    const int result = TextCollator(caseInsensitive).compare(a, b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// Days since 1899-12-30 with the time as the fraction; what dates sort and compare by.
double DateTimeToDouble(const QDateTime &dateTime)
{
    static const QDate dayZero(1899, 12, 30);
    // An invalid date gives the same number as midnight of day zero, so the two compare as equal.
    if (!dateTime.isValid())
        return 0.0;
    const double days = double(dayZero.daysTo(dateTime.date()));
    const double fraction = dateTime.time().msecsSinceStartOfDay() / 86400000.0;
    // The time adds to the size of the number, also below zero: 1899-12-29 06:00 has days = -1 and
    // fraction = 0.25 and gives -1.25, while 1900-01-01 12:00 gives 2.5.
    return days >= 0 ? days + fraction : days - fraction;
}

// A bare date is a whole number and a bare time the fraction alone (18:00 gives 0.75), so the
// three types share one scale. Invalid values and other types give 0.
double DateTimeToDouble(const QVariant &value)
{
    static const QDate dayZero(1899, 12, 30);
    switch (value.typeId()) {
    case QMetaType::QDate:
        return value.toDate().isValid() ? double(dayZero.daysTo(value.toDate())) : 0.0;
    case QMetaType::QTime:
        return value.toTime().isValid() ? value.toTime().msecsSinceStartOfDay() / 86400000.0 : 0.0;
    case QMetaType::QDateTime:
        return DateTimeToDouble(*static_cast<const QDateTime *>(value.constData()));
    default:
        return 0.0;
    }
}

} // namespace qiro::detail

namespace {

using qiro::detail::CompareText;
using qiro::detail::TextCollator;
using qiro::detail::DateTimeToDouble;

// The types a record can store; BuildLayout() raises for a slotted field of any other. A type
// added here also needs a case in the key and search switches below if it is to be indexed or
// searched.
bool hasSlot(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftFixedChar:
    case ftSmallint:
    case ftWord:
    case ftBoolean:
    case ftInteger:
    case ftAutoInc:
    case ftFloat:
    case ftCurrency:
    case ftDate:
    case ftTime:
    case ftDateTime:
    case ftLargeint:
    case ftBytes:
        return true;
    default:
        return false;
    }
}

// The types a structure copy carries over. ftFixedChar, ftLargeint and ftBytes have a slot but are
// not among them: CopyStructure() leaves such fields out without an error.
bool isCopyable(TFieldType type)
{
    switch (type) {
    case ftString:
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
        return true;
    default:
        return false;
    }
}

EDatabaseError notSupported(TFieldType type)
{
    return EDatabaseError(QStringLiteral("Field type %1 not supported").arg(TFieldDef::TypeName(type)));
}

template <typename T> int sign(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// One field's keys as the order compares them (nulls as the zero value), read one
// per record of the visible list: integers, numbers (dates as days) or the locale's
// collation keys of texts. Once the order stands, numbers are kept by place in it;
// texts are searched by rules of their own (trimmed, upper case, prefixes), so their
// keys are let go.
struct TZIndexKeyColumn
{
    enum Kind : quint8
    {
        Integer,
        Number,
        Text
    };
    Kind kind = Integer;
    const TField *field = nullptr;
    std::vector<qint64> integers;
    std::vector<double> numbers;
    std::vector<QCollatorSortKey> texts;

    // Here a and b are places in the visible list, so this serves only while Build() sorts:
    // afterwards the numbers stand in index order and the texts are gone.
    int compare(int a, int b) const
    {
        switch (kind) {
        case Integer:
            return sign(integers[size_t(a)], integers[size_t(b)]);
        case Number:
            return sign(numbers[size_t(a)], numbers[size_t(b)]);
        case Text:
            return texts[size_t(a)].compare(texts[size_t(b)]);
        }
        return 0;
    }
    // Whether a search may compare with the kept keys instead of the records.
    bool kept() const { return kind != Text; }
};

struct TZIndexKeys
{
    // One column for each index field, in the order of the field list; a search pairs its keys
    // with the columns by number.
    std::vector<TZIndexKeyColumn> columns;
};

namespace {

using qiro::detail::PlainValue;

// Whatever is not text, float or date is keyed as an integer, booleans included (false 0, true 1).
// Build() has turned away unsupported types before this runs.
TZIndexKeyColumn::Kind memTableKeyKind(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftFixedChar:
        return TZIndexKeyColumn::Text;
    case ftFloat:
    case ftCurrency:
    case ftDate:
    case ftTime:
    case ftDateTime:
        return TZIndexKeyColumn::Number;
    default:
        return TZIndexKeyColumn::Integer;
    }
}

// Booleans and large integers fall to Unknown, which makes memTableReadKeys() skip the plain read
// and take the stored QVariant.
PlainValue::Kind memTablePlainKind(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftFixedChar:
        return PlainValue::Text;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
        return PlainValue::Integer;
    case ftFloat:
    case ftCurrency:
        return PlainValue::Float;
    case ftDate:
    case ftTime:
    case ftDateTime:
        return PlainValue::DateTime;
    default:
        return PlainValue::Unknown; // read as the stored value
    }
}

// Reads one field of every record once as its sort keys; a null sorts as the field's
// zero value.
TZIndexKeyColumn memTableReadKeys(const TField *field, const std::vector<TZMemTableRecords::Record *> &records,
                               bool caseInsensitive)
{
    TZIndexKeyColumn column;
    column.field = field;
    column.kind = memTableKeyKind(field->DataType());
    const size_t count = records.size();
    const int index = field->Index();
    const TFieldType type = field->DataType();
    PlainValue value(memTablePlainKind(type));
    QString text;
    QDateTime dateTime;
    value.text = &text;
    value.dateTime = &dateTime;
    const QCollator &collator = TextCollator(caseInsensitive);
    // The C locale's collation keys are the texts' bytes, whatever the case setting
    // (its comparison folds the case): fold it first there.
    const bool foldCase = caseInsensitive && collator.locale().language() == QLocale::C;
    switch (column.kind) {
    // Numbers are written by index and need their full size now; a QCollatorSortKey cannot be
    // default-constructed, so those are reserved and appended in record order.
    case TZIndexKeyColumn::Integer:
        column.integers.resize(count);
        break;
    case TZIndexKeyColumn::Number:
        column.numbers.resize(count);
        break;
    case TZIndexKeyColumn::Text:
        column.texts.reserve(count);
        break;
    }
    for (size_t i = 0; i < count; ++i) {
        // One value object serves all records: without this reset, a read that yields nothing
        // would leave the previous record's result standing.
        value.got = PlainValue::Unknown;
        if (value.wanted != PlainValue::Unknown)
            records[i]->ReadPlainValue(index, value);
        QVariant stored;
        // The way for whatever the plain read did not deliver: the stored QVariant, or the field's
        // zero value if that is null, so that nulls and zeros sort as equals.
        if (value.got == PlainValue::Unknown) {
            stored = records[i]->Value(index);
            if (stored.isNull())
                stored = field->ZeroValue();
        }
        switch (column.kind) {
        case TZIndexKeyColumn::Integer:
            column.integers[i] = value.got == PlainValue::Integer ? qint64(value.integer)
                                 : value.got == PlainValue::Null  ? 0
                                                                  : stored.toLongLong();
            break;
        case TZIndexKeyColumn::Number:
            if (value.got == PlainValue::Float)
                column.numbers[i] = value.number;
            else if (value.got == PlainValue::DateTime)
                column.numbers[i] = DateTimeToDouble(dateTime);
            else if (value.got == PlainValue::Null)
                column.numbers[i] = 0.0;
            else
                column.numbers[i] = (type == ftFloat || type == ftCurrency) ? stored.toDouble() : DateTimeToDouble(stored);
            break;
        case TZIndexKeyColumn::Text:
            if (value.got == PlainValue::Null)
                text.clear();
            else if (value.got != PlainValue::Text)
                text = stored.toString();
            column.texts.push_back(collator.sortKey(foldCase ? text.toCaseFolded() : text));
            break;
        }
    }
    return column;
}

// One key of a memory-table search, laid out by the key field's type.
struct SearchKey
{
    const TField *field = nullptr;
    QString text;
    qint64 integer = 0;
    double number = 0;
};

// Prepares a wanted value once, in the form the records are compared in, and fills only the member
// that fits the field's type. A null becomes the empty text or zero, and so matches records that
// hold null or zero. Types without a case, ftAutoInc and ftLargeint among them, raise.
SearchKey makeKey(const TField *field, const QVariant &value, TLocateOptions options)
{
    SearchKey key;
    key.field = field;
    switch (field->DataType()) {
    case ftString:
    case ftFixedChar: {
        QString text = value.toString();
        // A wanted text longer than the field is cut to the field's size: with size 5, "ABCDEFG"
        // is sought as "ABCDE". Size 0 sets no limit.
        if (field->Size() > 0 && text.size() > field->Size())
            text.truncate(field->Size());
        if (options & loCaseInsensitive)
            text = text.toUpper();
        key.text = TrimControl(text);
        break;
    }
    case ftSmallint:
    case ftWord:
    case ftInteger:
        key.integer = value.isNull() ? 0 : field->ConvertValue(value).toLongLong();
        break;
    case ftBoolean:
        key.integer = value.toBool() ? 1 : 0;
        break;
    case ftFloat:
        key.number = value.isNull() ? 0.0 : field->ConvertValue(value).toDouble();
        break;
    case ftCurrency:
        // Currency is sought at four decimals: 1.23456 times 10000 is 12345.6, rounds to 12346 and
        // gives 1.2346.
        key.number = value.isNull() ? 0.0 : double(std::llround(field->ConvertValue(value).toDouble() * 10000.0)) / 10000.0;
        break;
    case ftDate:
    case ftTime:
    case ftDateTime:
        key.number = value.isNull() ? 0.0 : DateTimeToDouble(field->ConvertValue(value));
        break;
    default:
        throw notSupported(field->DataType());
    }
    return key;
}

bool sameNumber(double a, double b)
{
    // Whole numbers are compared exactly, because 15 digits would merge large ones such as
    // 1000000000000001 and 1000000000000002. Once a fraction is involved, 15 significant digits
    // decide, so 0.1 + 0.2 equals 0.3 in spite of the rounding in the last bits.
    if (a == std::floor(a) && b == std::floor(b))
        return a == b;
    return QString::number(a, 'g', 15) == QString::number(b, 'g', 15);
}

// Negative when the stored value comes before the key, zero on a match, positive after it. Texts
// go through the same steps as in makeKey(), upper case before trimming, or equal texts could
// differ.
int compareWithKey(const QVariant &stored, const SearchKey &key, TLocateOptions options)
{
    switch (key.field->DataType()) {
    case ftString:
    case ftFixedChar: {
        QString text = stored.toString();
        // The length is taken before trimming, and one text this long ends the whole search with
        // an error.
        if (text.size() >= 16384)
            throw EDatabaseError(QStringLiteral("String buffer size too small"));
        if (options & loCaseInsensitive)
            text = text.toUpper();
        text = TrimControl(text);
        // For a partial key only the start counts: "SMITHSON" is cut to five characters and equals
        // the key "SMITH". An empty key cuts the text to nothing and matches.
        if ((options & loPartialKey) && text.size() > key.text.size())
            text.truncate(key.text.size());
        return CompareText(text, key.text, true);
    }
    case ftSmallint:
    case ftWord:
    case ftInteger:
        return sign(stored.isNull() ? qint64(0) : stored.toLongLong(), key.integer);
    case ftBoolean:
        return sign(qint64(stored.toBool() ? 1 : 0), key.integer);
    case ftFloat:
    case ftCurrency:
    case ftDate:
    case ftTime:
    case ftDateTime: {
        const bool isDate = key.field->DataType() == ftDate || key.field->DataType() == ftTime ||
                            key.field->DataType() == ftDateTime;
        const double value = isDate ? DateTimeToDouble(stored) : (stored.isNull() ? 0.0 : stored.toDouble());
        // Equality is asked before the order, so that rounding noise in the last digits does not
        // turn a match into a miss.
        if (sameNumber(value, key.number))
            return 0;
        return value < key.number ? -1 : 1;
    }
    default:
        throw notSupported(key.field->DataType());
    }
}

int compareRecord(const TZMemTableRecords::Record *record, const std::vector<SearchKey> &keys,
                  TLocateOptions options)
{
    // The scan in FindPosition() asks only for zero or not, so the first differing key ends the
    // comparison and spares reading the rest.
    for (const SearchKey &key : keys) {
        const int c = compareWithKey(record->Value(key.field->Index()), key, options);
        if (c != 0)
            return c;
    }
    return 0;
}

// The same for the record at a place of an order, taking the keys the order kept
// where it has them.
int compareRecord(const std::vector<TZMemTableRecords::Record *> &visible, const std::vector<int> &order, int place,
                  const TZIndexKeys *kept, const std::vector<SearchKey> &keys, TLocateOptions options)
{
    for (size_t k = 0; k < keys.size(); ++k) {
        const SearchKey &key = keys[k];
        int c;
        // Column k fits key k because FindPosition() takes only an index whose field list begins
        // with the searched fields, in the same order. Texts have no kept keys and are read from
        // the record.
        if (kept && k < kept->columns.size() && kept->columns[k].kept()) {
            const TZIndexKeyColumn &column = kept->columns[k];
            if (column.kind == TZIndexKeyColumn::Integer) {
                c = sign(column.integers[size_t(place)], key.integer);
            } else {
                const double value = column.numbers[size_t(place)];
                c = sameNumber(value, key.number) ? 0 : (value < key.number ? -1 : 1);
            }
        } else {
            // An empty order stands for the visible list's own order, so the place is used
            // directly.
            const TZMemTableRecords::Record *record = visible[size_t(order.empty() ? place : order[size_t(place)])];
            c = compareWithKey(record->Value(key.field->Index()), key, options);
        }
        if (c != 0)
            return c;
    }
    return 0;
}

QString normalisedFieldList(const QString &fields)
{
    // Makes field lists comparable as plain text: " name ; City" becomes "NAME;CITY".
    QStringList names;
    for (const QString &piece : fields.split(QLatin1Char(';')))
        names.append(piece.trimmed().toUpper());
    return names.join(QLatin1Char(';'));
}

// Keeps the data-aware controls of a data set quiet for a scope.
class ControlsOff
{
public:
    // The constructor and destructor pair the two calls on every way out of the scope, exceptions
    // included; the data set must outlive the guard.
    explicit ControlsOff(TDataSet *dataSet) : m_dataSet(dataSet) { m_dataSet->DisableControls(); }
    ~ControlsOff() { m_dataSet->EnableControls(); }
    ControlsOff(const ControlsOff &) = delete;
    ControlsOff &operator=(const ControlsOff &) = delete;

private:
    TDataSet *m_dataSet;
};

} // namespace

// ---------------------------------------------------------------------------------
// Index definitions

void TZIndexDef::SetFields(const QString &fields)
{
    if (fields == m_fields)
        return;
    m_fields = fields;
    // Dropped before the owner is told, since the table may ask for positions while it handles the
    // change and must not get the old order.
    Drop();
    m_owner->Changed(this);
}

void TZIndexDef::SetOptions(TZIndexOptions options)
{
    if (options == m_options)
        return;
    m_options = options;
    Drop();
    m_owner->Changed(this);
}

void TZIndexDef::SetActive(bool)
{
    if (m_owner->m_records->m_table->Active()) {
        Build();
        if (m_owner->m_current == this)
            m_owner->Changed(this);
    }
}

void TZIndexDef::Assign(const TZIndexDef &source)
{
    if (&source == this)
        return;
    // The name stays as it is; only what shapes the order is copied.
    m_options = source.m_options;
    m_fields = source.m_fields;
    Drop();
    m_owner->Changed(this);
}

void TZIndexDef::Drop()
{
    // An inactive index is a normal state: MapPosition() and the searches build it when they need
    // it. Flags and vectors go together, since m_active stands for an order and a reverse map that
    // fit the visible list.
    m_active = false;
    m_stale = false;
    m_order.clear();
    m_place.clear();
    m_keys.reset();
}

// Reads the key columns of the visible records, sorts places in the visible list by them, then
// derives the reverse map. The order is always ascending; ixDescending is applied where positions
// are mapped. On a closed table nothing happens and the index stays as it was.
void TZIndexDef::Build()
{
    TZMemTableRecords *records = m_owner->m_records;
    TZCustomMemTable *table = records->m_table;
    if (!table->Active())
        return;
    // Dropped first, so a field list that raises below leaves an inactive index and not the order
    // of the old fields.
    Drop();
    if (m_fields.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("Field name missing"));
    const QList<TField *> fields = table->GetFieldList(m_fields);
    for (const TField *field : fields) {
        // ftBytes has a slot but no sort key, hence the extra test.
        if (field->DataType() == ftBytes || !hasSlot(field->DataType()))
            throw notSupported(field->DataType());
    }
    // Fetching the list may run the filter pass. From here on the list must not change, as the
    // order holds places in it.
    const std::vector<TZMemTableRecords::Record *> &visible = records->Visible();
    const bool caseInsensitive = m_options & ixInCaseSensitive;
    // Each record's keys are read once; the sort then compares only those.
    auto keys = std::make_shared<TZIndexKeys>();
    for (const TField *field : fields)
        keys->columns.push_back(memTableReadKeys(field, visible, caseInsensitive));
    std::vector<int> order(visible.size());
    std::iota(order.begin(), order.end(), 0);
    // Records with equal keys keep the order of the visible list.
    if (keys->columns.size() == 1 && keys->columns.front().kind != TZIndexKeyColumn::Text) {
        // One number: sorted with the key beside the record, no look-up per comparison.
        const TZIndexKeyColumn &column = keys->columns.front();
        const auto sortBy = [&order](const auto &values) {
            using Key = typename std::decay_t<decltype(values)>::value_type;
            if constexpr (std::is_integral_v<Key>) {
                // Keys of 32 bits (ids, the language table's, indexed at every start):
                // key and place in one word, sorted as plain numbers; the place breaks
                // ties, so the order is the stable one.
                const bool narrow = std::all_of(values.begin(), values.end(), [](Key key) {
                    return key >= std::numeric_limits<qint32>::min() && key <= std::numeric_limits<qint32>::max();
                });
                if (narrow) {
                    // A stable radix sort on the key's bits (as unsigned: the sign bit
                    // flipped), eleven bits a pass: the places stay in their order
                    // among equal keys.
                    std::vector<quint32> bits(values.size());
                    // Flipping the sign bit puts negatives below positives as unsigned numbers: -1
                    // becomes 0x7FFFFFFF, 0 becomes 0x80000000 and 1 becomes 0x80000001.
                    for (size_t i = 0; i < values.size(); ++i)
                        bits[i] = quint32(qint32(values[i])) ^ 0x80000000u;
                    std::vector<int> from(order), to(order.size());
                    // Three passes at shifts 0, 11 and 22, lowest bits first, cover the 32 bits of
                    // the key. Each pass must keep the order of the pass before among equal
                    // digits, or the lower bits would be lost.
                    for (int shift = 0; shift < 32; shift += 11) {
                        std::vector<size_t> start(size_t(1) << 11, 0);
                        for (const int place : from)
                            ++start[(bits[size_t(place)] >> shift) & 0x7FF];
                        size_t total = 0;
                        // Turns counts into first places: counts 3, 0, 2 become 0, 3, 3, because
                        // exchange() stores the running total and returns the count to add to it.
                        for (size_t &count : start)
                            total += std::exchange(count, total);
                        for (const int place : from)
                            to[start[(bits[size_t(place)] >> shift) & 0x7FF]++] = place;
                        from.swap(to);
                    }
                    order = std::move(from);
                    return;
                }
            }
            std::vector<std::pair<Key, int>> pairs(values.size());
            for (size_t i = 0; i < values.size(); ++i)
                pairs[i] = {values[i], int(i)};
            if constexpr (std::is_integral_v<Key>) {
                // Pairs compare by key, then by place, and no two places are equal, so the plain
                // sort already gives the stable order.
                std::sort(pairs.begin(), pairs.end());
            } else {
                std::stable_sort(pairs.begin(), pairs.end(),
                                 [](const auto &a, const auto &b) { return a.first < b.first; });
            }
            for (size_t i = 0; i < pairs.size(); ++i)
                order[i] = pairs[i].second;
        };
        if (column.kind == TZIndexKeyColumn::Integer)
            sortBy(column.integers);
        else
            sortBy(column.numbers);
    } else {
        const std::vector<TZIndexKeyColumn> &columns = keys->columns;
        // A text key or several fields: a later column counts only where all earlier ones are
        // equal.
        std::stable_sort(order.begin(), order.end(), [&columns](int a, int b) {
            for (const TZIndexKeyColumn &column : columns) {
                const int c = column.compare(a, b);
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
    }
    // Numbers are kept by place in the order, so a search reads one vector only.
    for (TZIndexKeyColumn &column : keys->columns) {
        // The swap with an empty vector frees the memory, which clear() would keep.
        std::vector<QCollatorSortKey>().swap(column.texts);
        const auto toPlaces = [&order](auto &values) {
            std::decay_t<decltype(values)> sorted(values.size());
            // With the values 30, 10, 20 the order is 1, 2, 0 and the kept keys become 10, 20, 30.
            for (size_t place = 0; place < order.size(); ++place)
                sorted[place] = values[size_t(order[place])];
            values = std::move(sorted);
        };
        if (column.kind == TZIndexKeyColumn::Integer)
            toPlaces(column.integers);
        else if (column.kind == TZIndexKeyColumn::Number)
            toPlaces(column.numbers);
    }
    m_keys = std::move(keys);
    m_order = std::move(order);
    // The reverse map, from a place in the visible list to its place in the order: the order 1, 2,
    // 0 gives 2, 0, 1. It lets InternalBookmarkPosition() and FindPosition() do without a scan of
    // the order.
    m_place.assign(m_order.size(), 0);
    for (int place = 0; place < int(m_order.size()); ++place)
        m_place[m_order[place]] = place;
    // Set last: an exception on the way leaves the index inactive, to be built anew at the next
    // use.
    m_active = true;
}

// Turns a shown position into a place in the visible list. A position out of range comes back
// unchanged, as does any position when the order is empty; the range check is left to GetRecord().
int TZIndexDef::MapPosition(int position)
{
    if (!m_active)
        Build();
    if (m_order.empty() || position < 0 || position >= int(m_order.size()))
        return position;
    // The ascending order is read from its end: of three records, position 0 gives m_order[2].
    // Records with equal keys therefore show in reverse of the visible list.
    if (m_options & ixDescending)
        return m_order[m_order.size() - 1 - position];
    return m_order[position];
}

TZIndexDefs::~TZIndexDefs()
{
    for (TZIndexDef *def : m_items)
        delete def;
}

TZIndexDef *TZIndexDefs::Add(const QString &name, const QString &fields, TZIndexOptions options)
{
    // The list owns the definition and deletes it. It starts unbuilt and does not become current;
    // among equal names Find() returns the one added first.
    auto *def = new TZIndexDef(this);
    def->m_name = name;
    def->m_fields = fields;
    def->m_options = options;
    m_items.push_back(def);
    return def;
}

void TZIndexDefs::Delete(int index)
{
    TZIndexDef *def = m_items.at(index);
    m_items.erase(m_items.begin() + index);
    const bool wasCurrent = m_current == def;
    // The current pointer is cleared before the delete and the table told after it, so the table
    // does not meet a dead index. Changed(nullptr) gets through because m_current is null by then.
    if (wasCurrent)
        m_current = nullptr;
    delete def;
    if (wasCurrent)
        Changed(nullptr);
}

void TZIndexDefs::Clear()
{
    const bool hadCurrent = m_current != nullptr;
    m_current = nullptr;
    for (TZIndexDef *def : m_items)
        delete def;
    m_items.clear();
    if (hadCurrent)
        Changed(nullptr);
}

TZIndexDef *TZIndexDefs::Find(const QString &name) const
{
    for (TZIndexDef *def : m_items) {
        if (def->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return def;
    }
    return nullptr;
}

void TZIndexDefs::Assign(const TZIndexDefs &source)
{
    if (&source == this)
        return;
    // This also takes away the current index; the copies start unbuilt and none becomes current.
    Clear();
    for (const TZIndexDef *def : source.m_items)
        Add(def->m_name, def->m_fields, def->m_options);
}

void TZIndexDefs::Changed(TZIndexDef *def)
{
    // Only the index in use, or null when there is none, concerns the table; other definitions
    // change silently.
    if (def == m_current)
        m_records->m_table->IndexChanged(def);
}

// ---------------------------------------------------------------------------------
// Record store

TZMemTableRecords::TZMemTableRecords(TZCustomMemTable *table) : m_table(table), m_indexDefs(this) {}

TZMemTableRecords::~TZMemTableRecords()
{
    // Values go before the chunks: a chunk may become the spare for another table and must not
    // carry rows or pointers into this table's sources.
    for (Record *record : m_all)
        Release(record);
    for (RecordChunk &chunk : m_chunks)
        GiveRecordChunk(std::move(chunk));
}

// Frees a record made on its own. A record in a chunk only gives up its values, because its memory
// belongs to the chunk's array.
void TZMemTableRecords::Release(Record *record)
{
    if (!record->m_inChunk) {
        delete record;
        return;
    }
    record->m_values = QVector<QVariant>();
    record->m_source = nullptr;
}

namespace {

// The largest chunk of records let go, kept for the next large load: filling records
// already in memory spares a million small allocations and frees, and the system
// handing out fresh pages for a new chunk.
struct MemTableSpareChunk
{
    // Both limits count records: chunks of 16384 to 4194304 can be kept, others are freed at once.
    static constexpr size_t MostKept = size_t(1) << 22;
    static constexpr size_t LeastKept = size_t(1) << 14;
    QMutex lock;
    std::unique_ptr<TZMemTableRecords::Record[]> records;
    size_t capacity = 0;

    static MemTableSpareChunk &instance()
    {
        // Never destroyed: tables that outlive the statics still give their chunks back.
        static MemTableSpareChunk *const spare = new MemTableSpareChunk;
        return *spare;
    }
};

} // namespace

// Hands over a chunk of at least count records, the spare if it fits. Records from the spare are
// empty and still marked m_inChunk, but carry their old Id until AppendRows() gives a new one.
TZMemTableRecords::RecordChunk TZMemTableRecords::TakeRecordChunk(size_t count)
{
    RecordChunk chunk;
    // Smaller requests go straight to a new allocation. A request for 20000 accepts a spare of
    // 20000 to 40001 records: 40001 / 2 is 20000, while 40002 / 2 is 20001 and too many.
    if (count >= MemTableSpareChunk::LeastKept) {
        MemTableSpareChunk &spare = MemTableSpareChunk::instance();
        QMutexLocker locker(&spare.lock);
        // Not one much larger than needed: it would stay in use as long as the table.
        if (spare.records && spare.capacity >= count && spare.capacity / 2 <= count) {
            chunk.records = std::move(spare.records);
            chunk.capacity = spare.capacity;
            spare.capacity = 0;
            return chunk;
        }
    }
    chunk.records = std::make_unique<Record[]>(count);
    chunk.capacity = count;
    for (size_t i = 0; i < count; ++i)
        chunk.records[i].m_inChunk = true;
    return chunk;
}

// The chunk comes by value, so unless it becomes the spare it is freed on return. It replaces only
// a smaller spare. Its records must have been released before.
void TZMemTableRecords::GiveRecordChunk(RecordChunk chunk)
{
    if (chunk.capacity < MemTableSpareChunk::LeastKept || chunk.capacity > MemTableSpareChunk::MostKept)
        return;
    MemTableSpareChunk &spare = MemTableSpareChunk::instance();
    QMutexLocker locker(&spare.lock);
    if (chunk.capacity > spare.capacity) {
        // Records of the chunk no longer in the table have given up their values already.
        spare.records = std::move(chunk.records);
        spare.capacity = chunk.capacity;
    }
}

// Runs the filter handler over all records and caches the accepted ones until RowsChanged() marks
// them stale. Without a handler the full list itself is returned; InternalReadColumn() tells that
// case by the address.
const std::vector<TZMemTableRecords::Record *> &TZMemTableRecords::FilteredVisible()
{
    if (!m_table->OnFilterRecord)
        return m_all;
    if (m_filterStale) {
        m_visible.clear();
        // The filter pass: each record in insertion order is the record under test.
        Record *underTest = nullptr;
        // During the pass the table can read fields from the record under test instead of the
        // cursor's. The reader refers to a local variable, so it must be taken away on both ways
        // out.
        m_table->m_filterRecordReader = [&underTest](const TField *field) {
            return underTest ? underTest->Value(field->Index()) : QVariant();
        };
        const TDataSet::TDataSetState oldState = m_table->State();
        m_table->SetStateSilently(TDataSet::dsFilter);
        try {
            for (Record *record : m_all) {
                underTest = record;
                bool accept = true;
                try {
                    m_table->OnFilterRecord(m_table, accept);
                } catch (const std::exception &error) {
                    // A failing handler is reported and its record hidden; the pass goes on with
                    // the next one.
                    TDataSet::HandleException(error);
                    accept = false;
                }
                if (accept)
                    m_visible.push_back(record);
            }
        } catch (...) {
            // The list stays marked stale on this way out, so the next call starts the pass
            // afresh.
            m_table->SetStateSilently(oldState);
            m_table->m_filterRecordReader = nullptr;
            throw;
        }
        m_table->SetStateSilently(oldState);
        m_table->m_filterRecordReader = nullptr;
        m_filterStale = false;
    }
    return m_visible;
}

int TZMemTableRecords::Count()
{
    return int(Visible().size());
}

TZMemTableRecords::Record *TZMemTableRecords::GetRecord(int position)
{
    const std::vector<Record *> &visible = Visible();
    const int index = m_indexDefs.m_current ? m_indexDefs.m_current->MapPosition(position) : position;
    if (index < 0 || index >= int(visible.size()))
        return nullptr;
    return visible[index];
}

void TZMemTableRecords::BuildLayout()
{
    // The old records go first, because their values are laid out by the old field indices.
    Clear();
    m_slotFields.clear();
    // A slot is the field's own index, so a record's values are as long as the field list. Data
    // fields need a field definition; fields of other kinds get a slot too, except aggregates.
    for (int i = 0; i < m_table->FieldCount(); ++i) {
        const TField *field = m_table->Fields(i);
        const bool slotted = field->IsDataField() ? m_table->FieldDefs().IndexOf(field->FieldName()) >= 0
                                                  : field->FieldKind() != TField::fkAggregate;
        if (!slotted)
            continue;
        if (!m_table->StoresFieldType(field->DataType()))
            throw notSupported(field->DataType());
        m_slotFields.push_back(i);
    }
}

void TZMemTableRecords::ClearLayout()
{
    Clear();
    m_slotFields.clear();
}

void TZMemTableRecords::Clear()
{
    // Records are released before chunks and sources go: chunk records live in the chunks, and
    // undecoded ones point into the sources.
    for (Record *record : m_all)
        Release(record);
    for (RecordChunk &chunk : m_chunks)
        GiveRecordChunk(std::move(chunk));
    m_chunks.clear();
    m_all.clear();
    m_sources.clear();
    m_visible.clear();
    // Ids start again at 1, so bookmarks taken before do not carry over.
    m_nextId = 1;
    m_inSourceOrder = false;
    RowsChanged();
}

// Both layers hold pointers to the old rows or places among them, so a change to m_all must end
// with this call. Indexes are dropped, not rebuilt, which keeps a run of inserts cheap while
// nothing reads in between.
void TZMemTableRecords::RowsChanged()
{
    m_filterStale = true;
    for (TZIndexDef *def : m_indexDefs.m_items)
        def->Drop();
}

// Turns the whole source row into values at once. They are collected in a local first and m_source
// is cleared last, so a decoder that throws leaves the record still tied to its row.
void TZMemTableRecords::Record::Decode() const
{
    QVector<QVariant> values;
    m_source->DecodeRow(m_sourceRow, values);
    m_values = std::move(values);
    m_source = nullptr;
}

// Adds rows without decoding them: each record only notes its source and row number, and all of
// them live in one chunk.
void TZMemTableRecords::AppendRows(std::shared_ptr<const RowSource> source, int count)
{
    if (count <= 0)
        return;
    // InternalReadColumn() may read straight down the source only while the records are one
    // source's rows from 0 up. A source left over from rows since deleted rules that out too.
    m_inSourceOrder = m_all.empty() && m_sources.empty();
    // Kept first: records that made it in before a failure still refer to it.
    m_sources.push_back(std::move(source));
    const RowSource *rows = m_sources.back().get();
    // Reserved before the loop, so push_back() does not reallocate there and only TakeId() can
    // still throw.
    m_all.reserve(m_all.size() + size_t(count));
    m_chunks.push_back(TakeRecordChunk(size_t(count)));
    Record *records = m_chunks.back().records.get();
    try {
        for (int row = 0; row < count; ++row) {
            Record *record = &records[row];
            record->Id = TakeId();
            record->m_source = rows;
            record->m_sourceRow = row;
            m_all.push_back(record);
        }
    } catch (...) {
        // The records added so far stay in the table, so the cached layers must be dropped before
        // the error goes on.
        m_inSourceOrder = false;
        RowsChanged();
        throw;
    }
    RowsChanged();
}

// Ids run from 1 to 2147483647, wrap to -2147483648 and go on up to -2. At -1 they are used up, so
// -1 and 0 are never given out. The sum is unsigned because signed overflow is undefined.
qint32 TZMemTableRecords::TakeId()
{
    if (m_nextId == -1)
        throw EMemTableError(QStringLiteral("No more unique bookmark can be created"));
    const qint32 id = m_nextId;
    m_nextId = qint32(quint32(m_nextId) + 1u);
    return id;
}

// ---------------------------------------------------------------------------------
// Memory tables

void TZCustomMemoryTable::SetReadOnly(bool value)
{
    // An edit or insert under way is cancelled, not posted, before the table is locked.
    if (value && (State() == dsEdit || State() == dsInsert))
        Cancel();
    m_readOnly = value;
}

// Closes the target and rebuilds its structure: data fields as field definitions, the other kinds
// as field objects made here. Types outside isCopyable() are left out without an error.
void TZCustomMemoryTable::CopyStructure(TDataSet *source, TZCustomMemoryTable *target)
{
    target->Close();
    target->ClearFields();
    target->FieldDefs().Clear();
    const TFieldDefs &defs = source->FieldDefs();
    for (int i = 0; i < defs.Count(); ++i) {
        const TFieldDef &def = defs.Items(i);
        if (isCopyable(def.DataType) && source->FindField(def.Name))
            target->FieldDefs().Add(def.Name, def.DataType, def.Size, def.Required);
    }
    for (int i = 0; i < source->FieldCount(); ++i) {
        const TField *field = source->Fields(i);
        if (field->IsDataField() || field->FieldKind() == TField::fkAggregate)
            continue;
        TFieldType type = field->DataType();
        if (type == ftWideString || type == ftGuid)
            type = ftString;
        if (!isCopyable(type))
            continue;
        TField *copy = target->AddField(field->FieldName(), type, field->Size(), field->FieldKind());
        copy->LookupDataSet = field->LookupDataSet;
        copy->KeyFields = field->KeyFields;
        copy->LookupKeyFields = field->LookupKeyFields;
        copy->LookupResultField = field->LookupResultField;
        copy->OnChange = field->OnChange;
        copy->OnValidate = field->OnValidate;
    }
    CopyFieldProperties(source, target);
}

void TZCustomMemoryTable::CopyFieldProperties(const TDataSet *source, TDataSet *target)
{
    // Fields are matched by name, so one without a namesake in the source keeps its own settings.
    // Types and sizes are not touched.
    for (int i = 0; i < target->FieldCount(); ++i) {
        TField *field = target->Fields(i);
        const TField *from = source->FindField(field->FieldName());
        if (!from || from == field)
            continue;
        field->SetDisplayLabel(from->DisplayLabel());
        field->SetDisplayWidth(from->DisplayWidth());
        field->EditMask = from->EditMask;
        field->Required = from->Required;
        field->ReadOnly = from->ReadOnly;
        field->Visible = from->Visible;
        field->DisplayFormat = from->DisplayFormat;
        field->EditFormat = from->EditFormat;
    }
}

TZCustomMemTable::TZCustomMemTable() : m_records(this) {}

TZCustomMemTable::~TZCustomMemTable()
{
    // An exception that leaves a destructor ends the program, so an error on closing is reported
    // instead.
    try {
        Close();
    } catch (const std::exception &error) {
        HandleException(error);
    }
}

void TZCustomMemTable::InternalOpen()
{
    // The fields are bound first, because the layout is read from them.
    BindFields();
    m_records.BuildLayout();
    for (TZIndexDef *def : m_records.m_indexDefs.m_items)
        def->Drop();
    // SetFiltered() does not reach the store while the table is closed, so the flag is caught up
    // here.
    m_records.m_filtered = Filtered();
    m_records.m_filterStale = true;
}

void TZCustomMemTable::InternalClose()
{
    m_records.ClearLayout();
}

int TZCustomMemTable::InternalRecordCount() const
{
    return Store().Count();
}

QVariant TZCustomMemTable::InternalGetValue(int position, const TField *field) const
{
    const TZMemTableRecords::Record *record = Store().GetRecord(position);
    return record ? record->Value(field->Index()) : QVariant();
}

void TZCustomMemTable::InternalInitRecord(QVector<QVariant> &buffer)
{
    TDataSet::InternalInitRecord(buffer);
    // A new record holds zero values, not nulls: only clearing a field makes it null.
    for (int index : m_records.m_slotFields)
        buffer[index] = Fields(index)->ZeroValue();
}

TBookmark TZCustomMemTable::InternalPost(bool inserting, bool appending, int position,
                                         const QVector<QVariant> &buffer)
{
    // From here on the records may differ from their source's rows, so whole-column reads must go
    // through the records.
    m_records.m_inSourceOrder = false;
    if (!inserting) {
        // An edit changes the record in place. The filter is not run again, so the row stays in
        // view until the next RowsChanged().
        TZMemTableRecords::Record *record = m_records.GetRecord(position);
        if (!record)
            throw EDatabaseError(QStringLiteral("Record not found"));
        // Line numbers follow from the position and are not stored.
        for (int index : m_records.m_slotFields) {
            if (!IsLineNumber(Fields(index)))
                record->Values()[index] = buffer.value(index);
        }
        // Orders stay as they are; searches must not trust them any more.
        for (TZIndexDef *def : m_records.m_indexDefs.m_items)
            def->m_stale = def->m_active;
        return record->Id;
    }
    auto *record = new TZMemTableRecords::Record;
    try {
        record->Id = m_records.TakeId();
    } catch (...) {
        delete record;
        throw;
    }
    QVector<QVariant> &values = record->Values();
    values = QVector<QVariant>(FieldCount());
    for (int index : m_records.m_slotFields) {
        if (!IsLineNumber(Fields(index)))
            values[index] = buffer.value(index);
    }
    // The position counts in the shown order, so the record there is looked up and the new one
    // goes before it in the insertion order. When appending, or past the last row, it goes to the
    // end.
    auto where = m_records.m_all.end();
    if (!appending && position < m_records.Count()) {
        TZMemTableRecords::Record *before = m_records.GetRecord(position);
        where = std::find(m_records.m_all.begin(), m_records.m_all.end(), before);
    }
    m_records.m_all.insert(where, record);
    m_records.RowsChanged();
    return record->Id;
}

void TZCustomMemTable::InternalDelete(int position)
{
    TZMemTableRecords::Record *record = m_records.GetRecord(position);
    if (!record)
        return;
    m_records.m_inSourceOrder = false;
    // Taken out of the list before Release(), which frees a record made on its own.
    std::erase(m_records.m_all, record);
    TZMemTableRecords::Release(record);
    m_records.RowsChanged();
}

TBookmark TZCustomMemTable::InternalGetBookmark(int position) const
{
    const TZMemTableRecords::Record *record = Store().GetRecord(position);
    // The id still finds the record after sorting, filtering or inserts elsewhere; a position
    // without a record gives the empty bookmark.
    return record ? TBookmark(record->Id) : std::nullopt;
}

int TZCustomMemTable::InternalBookmarkPosition(const TBookmark &bookmark) const
{
    if (!bookmark)
        return -1;
    TZMemTableRecords &store = Store();
    const std::vector<TZMemTableRecords::Record *> &visible = store.Visible();
    int index = -1;
    // Appends are the common case: look at the end first.
    if (!visible.empty() && visible.back()->Id == *bookmark)
        index = int(visible.size()) - 1;
    for (int i = 0; index < 0 && i < int(visible.size()); ++i) {
        if (visible[i]->Id == *bookmark)
            index = i;
    }
    TZIndexDef *current = store.m_indexDefs.m_current;
    if (index < 0 || !current)
        return index;
    if (!current->m_active)
        current->Build();
    if (current->m_order.empty())
        return index;
    // The inverse of MapPosition(). Descending mirrors the place: with five records, place 1 shows
    // at 5 - 1 - 1 = 3.
    const int place = current->m_place[index];
    return (current->m_options & ixDescending) ? int(current->m_order.size()) - 1 - place : place;
}

int TZCustomMemTable::InsertedRowHint(bool appending, int position) const
{
    // An index or a filter decides where a new row shows, or whether it shows at all, so no place
    // can be told in advance.
    if (m_records.m_indexDefs.m_current || (m_records.m_filtered && OnFilterRecord))
        return -1;
    return TDataSet::InsertedRowHint(appending, position);
}

int TZCustomMemTable::DeletedRowHint(int position) const
{
    if (m_records.m_indexDefs.m_current || (m_records.m_filtered && OnFilterRecord))
        return -1;
    return position;
}

bool TZCustomMemTable::StoresFieldType(TFieldType type) const
{
    return hasSlot(type);
}

// True means the read is settled here, with record null when the position lies past the last row.
// False, from a negative PlainReadPosition(), leaves the read to the base class's rules.
inline bool TZCustomMemTable::PlainReadRecord(const TField *field,
                                              const TZMemTableRecords::Record *&record) const
{
    const int position = PlainReadPosition(field);
    if (position < 0)
        return false;
    TZMemTableRecords &store = Store();
    const std::vector<TZMemTableRecords::Record *> &visible = store.Visible();
    if (position >= int(visible.size()))
        record = nullptr;
    else if (store.m_indexDefs.m_current)
        record = store.GetRecord(position);
    else
        record = visible[size_t(position)];
    return true;
}

QVariant TZCustomMemTable::GetFieldValue(const TField *field) const
{
    if (IsLineNumber(field)) {
        // Line numbers count from 1: position 0 shows as 1, and -1 stands for no active position.
        const int position = ActivePosition();
        return QVariant(position < 0 ? -1 : position + 1);
    }
    // Reading a stored value needs none of the base's rules: a short way for each cell.
    const TZMemTableRecords::Record *record = nullptr;
    if (PlainReadRecord(field, record))
        return record ? record->Value(field->Index()) : QVariant();
    return TZCustomMemoryTable::GetFieldValue(field);
}

void TZCustomMemTable::ReadPlainValue(const TField *field, qiro::detail::PlainValue &value) const
{
    const TZMemTableRecords::Record *record = nullptr;
    // Leaves value untouched, unlike an absent record below, which is set to Null.
    if (IsLineNumber(field) || !PlainReadRecord(field, record))
        return;
    if (record)
        record->ReadPlainValue(field->Index(), value);
    else
        value.got = qiro::detail::PlainValue::Null;
}

void TZCustomMemTable::InternalReadColumn(const TField *field, qiro::detail::PlainValue &value,
                                          const std::function<void(int position)> &each) const
{
    // A stored field is read straight from the records, in the order they show;
    // line numbers and calculated fields follow the general rules.
    if (IsLineNumber(field) || field->FieldKind() != TField::fkData || field->Index() < 0) {
        TZCustomMemoryTable::InternalReadColumn(field, value, each);
        return;
    }
    TZMemTableRecords &store = Store();
    const std::vector<TZMemTableRecords::Record *> &visible = store.Visible();
    const bool indexed = store.m_indexDefs.m_current != nullptr;
    const int count = int(visible.size());
    const int index = field->Index();
    // The rows as they came, all shown in that order: read down the source.
    if (store.m_inSourceOrder && !indexed && &visible == &store.m_all && count > 0 && store.m_sources.size() == 1 &&
        store.m_sources.front()->DecodePlainColumn(index, count, value, each))
        return;
    // Reached also when the source declines the column. All rows share one value object, so each()
    // must take what it needs before the next row overwrites it.
    for (int position = 0; position < count; ++position) {
        const TZMemTableRecords::Record *record = indexed ? store.GetRecord(position) : visible[size_t(position)];
        value.got = qiro::detail::PlainValue::Unknown;
        if (!record)
            value.got = qiro::detail::PlainValue::Null;
        else {
            record->ReadPlainValue(index, value);
            if (value.got == qiro::detail::PlainValue::Unknown)
                qiro::detail::ConvertPlainVariant(record->Value(index), value);
        }
        each(position);
    }
}

void TZCustomMemTable::SetFieldValue(TField *field, const QVariant &value)
{
    if (IsLineNumber(field))
        return;
    TZCustomMemoryTable::SetFieldValue(field, value);
}

QString TZCustomMemTable::IndexName() const
{
    const TZIndexDef *current = m_records.m_indexDefs.m_current;
    return current ? current->Name() : QString();
}

void TZCustomMemTable::SetIndexName(const QString &name)
{
    // A name that Find() does not know gives null, and the table then shows the visible list's own
    // order.
    TZIndexDef *def = m_records.m_indexDefs.Find(name);
    if (!Active()) {
        m_records.m_indexDefs.m_current = def;
        return;
    }
    // These two run while the old order still holds. The new index is built before the cursor is
    // clamped and the event goes out, as both may lead to reads by position.
    CheckBrowseMode();
    DoBeforeScroll();
    m_records.m_indexDefs.m_current = def;
    if (def && !def->m_active)
        def->Build();
    ClampCursor();
    DataEvent(deDataSetChange);
    DoAfterScroll();
}

void TZCustomMemTable::IndexChanged(TZIndexDef *)
{
    if (!Active())
        return;
    ClampCursor();
    DataEvent(deDataSetChange);
}

void TZCustomMemTable::SetFiltered(bool value)
{
    if (value == Filtered() || !Active()) {
        TZCustomMemoryTable::SetFiltered(value);
        return;
    }
    CheckBrowseMode();
    TZCustomMemoryTable::SetFiltered(value);
    // The store's flag must be set and the cached rows dropped before Refresh(), or it would meet
    // the old selection.
    m_records.m_filtered = value;
    m_records.RowsChanged();
    Refresh();
    if (value && OnFilterRecord)
        First();
}

void TZCustomMemTable::SetFilter(const QString &value)
{
    // Only an empty expression is accepted; rows are filtered through OnFilterRecord.
    if (!value.isEmpty())
        throw EDatabaseError(QStringLiteral("not supported"));
    TZCustomMemoryTable::SetFilter(value);
}

void TZCustomMemTable::SetReadOnly(bool value)
{
    TZCustomMemoryTable::SetReadOnly(value);
}

void TZCustomMemTable::RecreateFields()
{
    Close();
    ClearFields();
}

void TZCustomMemTable::EmptyTable()
{
    if (!Active())
        return;
    // An edit is cancelled while its record still exists.
    Cancel();
    ControlsOff quiet(this);
    m_records.Clear();
    ClampCursor();
    DataEvent(deDataSetChange);
}

// Returns the shown position of a record equal to the keys, or -1. An index on the searched fields
// allows a binary search; without one, or when its order is stale, the visible rows are compared
// in turn.
int TZCustomMemTable::FindPosition(const QString &keyFields, const QVariant &keyValues, TLocateOptions options)
{
    const QList<TField *> fields = GetFieldList(keyFields);
    const QVariantList values = KeyValueList(int(fields.size()), keyValues);
    std::vector<SearchKey> keys;
    QStringList names;
    for (int i = 0; i < fields.size(); ++i) {
        keys.push_back(makeKey(fields[i], values[i], options));
        names.append(fields[i]->FieldName().toUpper());
    }
    const QString keyText = names.join(QLatin1Char(';'));
    TZIndexDef *chosen = nullptr;
    for (TZIndexDef *def : m_records.m_indexDefs.m_items) {
        // The index may have more fields than are searched: NAME fits NAME;CITY. The added
        // semicolon keeps NAME from fitting NAMES.
        const QString defFields = normalisedFieldList(def->Fields());
        if (defFields == keyText || defFields.startsWith(keyText + QLatin1Char(';'))) {
            chosen = def;
            break;
        }
    }
    // An order built before records were edited may be out of sort: scan then.
    if (chosen && chosen->m_active && chosen->m_stale)
        chosen = nullptr;
    const int count = m_records.Count();
    if (chosen) {
        if (!chosen->m_active)
            chosen->Build();
        const std::vector<TZMemTableRecords::Record *> &visible = m_records.Visible();
        int low = 0, high = count - 1, found = -1, foundPlace = -1;
        while (low <= high) {
            // The halving runs over the ascending order, whatever ixDescending says. It stops at
            // the first equal record it meets, which with duplicates need not be the first one
            // shown.
            const int middle = (low + high) / 2;
            const int c = compareRecord(visible, chosen->m_order, middle, chosen->m_keys.get(), keys, options);
            if (c == 0) {
                // found is a place in the visible list, foundPlace a place in the chosen index's
                // order.
                found = chosen->m_order.empty() ? middle : chosen->m_order[middle];
                foundPlace = middle;
                break;
            }
            if (c < 0)
                low = middle + 1;
            else
                high = middle - 1;
        }
        if (found >= 0) {
            // The position in the current order, without a scan for the record.
            TZIndexDef *current = m_records.m_indexDefs.m_current;
            if (!current)
                return found;
            if (!current->m_active)
                current->Build();
            const int size = int(current->m_order.size());
            if (size == 0)
                return found;
            // When another index is current, its reverse map turns the place in the visible list
            // into a place in its own order.
            const int place = current == chosen ? foundPlace : current->m_place[found];
            return (current->m_options & ixDescending) ? size - 1 - place : place;
        }
        // Texts are searched trimmed and without regard to case, which the index's
        // order need not agree with: a miss there is confirmed by a scan.
        const bool hasText = std::any_of(keys.begin(), keys.end(), [](const SearchKey &key) {
            return key.field->DataType() == ftString || key.field->DataType() == ftFixedChar;
        });
        // Without texts the index order and the search compare by the same kind of numbers, so a
        // miss is taken as final.
        if (!hasText)
            return -1;
    }
    for (int position = 0; position < count; ++position) {
        if (compareRecord(m_records.GetRecord(position), keys, options) == 0)
            return position;
    }
    return -1;
}

// Replaces this table's structure and rows with the source's. Memory tables are copied record by
// record from their store; other data sets are walked with their cursor, so their old place and
// open state are put back afterwards.
void TZCustomMemTable::CopyFromDataSet(TDataSet *source)
{
    if (!source || source == this)
        return;
    if (auto *memory = dynamic_cast<TZCustomMemoryTable *>(source)) {
        FastCopy(memory);
        return;
    }
    EmptyTable();
    const bool wasClosed = !source->Active();
    if (wasClosed)
        source->Open();
    try {
        TBookmark bookmark;
        // A source that cannot give a bookmark is still copied, only without the return to its old
        // place.
        try {
            bookmark = source->GetBookmark();
        } catch (const std::exception &) {
            bookmark.reset();
        }
        source->CheckBrowseMode();
        CopyStructure(source, this);
        Open();
        // CopyStructure() adds data fields as definitions only, so their display properties are
        // copied again once the table is open.
        CopyFieldProperties(source, this);
        CopyRecords(source);
        First();
        try {
            if (bookmark && source->BookmarkValid(bookmark))
                source->GotoBookmark(bookmark);
        } catch (const std::exception &) {
            // The source's old place is a courtesy; the copy is done.
        }
    } catch (...) {
        if (wasClosed)
            source->Close();
        throw;
    }
    if (wasClosed)
        source->Close();
}

// Writes records straight into the store, without Append() or Post(), so nothing tied to those
// calls runs. The source is read by shown position: its filter and index decide which rows come
// over and in what sequence.
void TZCustomMemTable::FastCopy(TZCustomMemoryTable *source)
{
    ControlsOff quietSource(source);
    ControlsOff quietThis(this);
    CopyStructure(source, this);
    Open();
    CopyFieldProperties(source, this);
    // An index kept from before would reorder the copy; without one, the rows show in the sequence
    // they were copied in.
    m_records.m_indexDefs.m_current = nullptr;
    TZMemTableRecords *from = source->GetRecords();
    // Copy by field name, so tables whose layouts differ still copy correctly.
    std::vector<std::pair<int, int>> map;
    for (int index : m_records.m_slotFields) {
        if (IsLineNumber(Fields(index)))
            continue;
        if (const TField *field = source->FindField(Fields(index)->FieldName()))
            map.emplace_back(index, field->Index());
    }
    const int count = from->Count();
    m_records.m_all.reserve(m_records.m_all.size() + count);
    for (int position = 0; position < count; ++position) {
        const TZMemTableRecords::Record *sourceRecord = from->GetRecord(position);
        auto *record = new TZMemTableRecords::Record;
        try {
            record->Id = m_records.TakeId();
        } catch (...) {
            delete record;
            throw;
        }
        QVector<QVariant> &values = record->Values();
        // Slots without a namesake in the source stay null.
        values = QVector<QVariant>(FieldCount());
        for (const auto &[to, fromIndex] : map)
            values[to] = sourceRecord->Value(fromIndex);
        m_records.m_all.push_back(record);
    }
    // The records went into m_all directly, so the cached layers must be dropped before the cursor
    // and the event use them.
    m_records.RowsChanged();
    SetCursor(0);
    DataEvent(deDataSetChange);
}

// Adds each row through Append() and Post(). A row that raises an Exception is cancelled, reported
// and left out while the copy goes on; an exception of another class ends it.
void TZCustomMemTable::CopyRecords(TDataSet *source)
{
    ControlsOff quietSource(source);
    ControlsOff quietThis(this);
    // The copy writes every field, whatever its read-only mark says.
    std::vector<TField *> readOnly;
    for (int i = 0; i < FieldCount(); ++i) {
        if (Fields(i)->ReadOnly) {
            readOnly.push_back(Fields(i));
            Fields(i)->ReadOnly = false;
        }
    }
    try {
        source->First();
        while (!source->Eof()) {
            Append();
            try {
                for (int i = 0; i < FieldCount(); ++i) {
                    TField *field = Fields(i);
                    if (!field->IsDataField())
                        continue;
                    if (const TField *from = source->FindField(field->FieldName()))
                        field->SetValue(from->Value());
                }
                Post();
            } catch (const Exception &error) {
                Cancel();
                HandleException(error);
            }
            source->Next();
        }
    } catch (...) {
        // Both ways out give the mark back to just the fields that had it.
        for (TField *field : readOnly)
            field->ReadOnly = true;
        throw;
    }
    for (TField *field : readOnly)
        field->ReadOnly = true;
}
