// Sorted views of memory tables and loaded query results: the order agrees with the
// locale's text order and with plain number and date order, nulls sort as the zero
// value, records with equal keys keep the order they came in, and a Locate through
// an index finds what a scan finds.

#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace {

struct IndexRow
{
    int id;
    const char *name; // nullptr: null
    const char *amount;
    const char *when;
};

// Texts with Hungarian letters (cs and zs are letters of their own, Ö follows O),
// cases, nulls, empty texts and equal keys on every column.
const IndexRow indexRows[] = {
    {1, "Ödön", "5.5", "2024-03-01 10:00:00"}, {2, "Ozsi", nullptr, "2023-01-01 00:00:00"},
    {3, "cukor", "-1.0", nullptr},             {4, "Csaba", "5.5", "2024-03-01 10:00:00"},
    {5, nullptr, "0.0", "2023-01-01 00:00:00"}, {6, "", "2.25", nullptr},
    {7, "ábel", "5.5", "2022-12-31 23:59:59"}, {8, "Ábel", nullptr, "2024-03-01 10:00:00"},
    {9, "Béla", "2.25", "2022-12-31 23:59:59"}, {10, "Ábel", "0.0", "2023-01-01 00:00:00"},
    {11, "zsófia", "7", "2025-06-30 08:15:00"}, {12, "Zoltán", "-1.0", "2021-05-05 05:05:05"},
};

QByteArray jsonText(const char *text, bool quoted)
{
    if (!text)
        return "null";
    return quoted ? '"' + QByteArray(text) + '"' : QByteArray(text);
}

// The rows as a query reply, read straight from the reply text.
void loadIndexReply(TZRpcClientDBDataset &dataSet)
{
    QByteArray text = R"({"result":{"cols":[{"name":"ID","kind":"INTEGER","size":10},)"
                      R"({"name":"NAME","kind":"CHAR","size":20},{"name":"AMOUNT","kind":"FLOAT","size":15},)"
                      R"({"name":"WHEN","kind":"DATE","size":7}],"rows":[)";
    bool first = true;
    for (const IndexRow &row : indexRows) {
        text += first ? "[" : ",[";
        first = false;
        text += QByteArray::number(row.id) + ',' + jsonText(row.name, true) + ',' + jsonText(row.amount, false) + ',' +
                jsonText(row.when, true) + ']';
    }
    text += R"(]},"error":null})";
    dataSet.LoadJsonReply(text);
}

// The rows appended to a memory table, held as values.
void fillTable(TZMemTable &table)
{
    table.FieldDefs().Add("ID", ftInteger);
    table.FieldDefs().Add("NAME", ftString, 20);
    table.FieldDefs().Add("AMOUNT", ftFloat);
    table.FieldDefs().Add("WHEN", ftDateTime);
    table.Open();
    for (const IndexRow &row : indexRows) {
        const QVariant when =
            row.when ? QVariant(QDateTime::fromString(QString::fromLatin1(row.when), Qt::ISODate)) : QVariant();
        table.AppendRecord({row.id, row.name ? QVariant(QString::fromUtf8(row.name)) : QVariant(),
                            row.amount ? QVariant(QByteArray(row.amount).toDouble()) : QVariant(), when});
    }
}

// Runs the check on both kinds of data set, in a thread of its own that starts with
// the Hungarian locale (collators are made once per thread).
void forEachDataSet(const std::function<void(TZCustomMemTable &, const char *)> &check)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    std::thread worker([&check] {
        TZMemTable table;
        fillTable(table);
        check(table, "memory table");
        TZRpcClientDBDataset reply;
        loadIndexReply(reply);
        check(reply, "loaded reply");
    });
    worker.join();
    QLocale::setDefault(previous);
}

// How two values of a field compare in an index: nulls as the zero value, texts by
// the locale's collator.
int referenceCompare(const TField *field, const QVariant &a, const QVariant &b, bool caseInsensitive)
{
    const QVariant x = a.isNull() ? field->ZeroValue() : a;
    const QVariant y = b.isNull() ? field->ZeroValue() : b;
    switch (field->DataType()) {
    case ftString: {
        QCollator collator{QLocale()};
        collator.setCaseSensitivity(caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
        const int c = collator.compare(x.toString(), y.toString());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    case ftDateTime:
        return x.toDateTime() < y.toDateTime() ? -1 : (y.toDateTime() < x.toDateTime() ? 1 : 0);
    default:
        return x.toDouble() < y.toDouble() ? -1 : (y.toDouble() < x.toDouble() ? 1 : 0);
    }
}

TEST(MemTableIndex, WholeNumberKeysSortWithEqualKeysInArrivalOrder)
{
    // Ties, nulls (as zero), negatives and the extremes of the range; as large integers
    // also keys beyond 32 bits, which take another path.
    const qint64 big = qint64(1) << 40;
    const struct
    {
        TFieldType type;
        std::vector<std::optional<qint64>> keys; // in arrival order, arrival numbers from 1
        std::vector<int> expected;               // the arrival numbers in index order
    } cases[] = {
        {ftInteger,
         {7, -3, 7, std::nullopt, 0, -3, 2147483647, 7, -2147483647 - 1, 0, std::nullopt, 2},
         {9, 2, 6, 4, 5, 10, 11, 12, 1, 3, 8, 7}},
        {ftLargeint,
         {7, -3, 7, std::nullopt, 0, -3, 2147483647, 7, -2147483647 - 1, 0, std::nullopt, 2},
         {9, 2, 6, 4, 5, 10, 11, 12, 1, 3, 8, 7}},
        {ftLargeint, {big, -big, 5, big, std::nullopt, -big, 5}, {2, 6, 5, 3, 7, 1, 4}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "field type " << int(c.type) << ", " << c.keys.size() << " rows");
        TZMemTable table;
        table.FieldDefs().Add("ARRIVAL", ftInteger);
        table.FieldDefs().Add("KEY", c.type);
        table.Open();
        for (size_t i = 0; i < c.keys.size(); ++i)
            table.AppendRecord({int(i + 1), c.keys[i] ? QVariant(*c.keys[i]) : QVariant()});
        table.IndexDefs().Add("K", "KEY");
        table.SetIndexName("K");
        ASSERT_EQ(table.RecordCount(), int(c.expected.size()));
        for (int i = 0; i < table.RecordCount(); ++i)
            EXPECT_EQ(table.ValueAt(i, table.FieldByName("ARRIVAL")).toInt(), c.expected[size_t(i)]) << "place " << i;
    }
}

TEST(MemTableIndex, OrderFollowsTheLocaleAndKeepsEqualKeysInArrivalOrder)
{
    struct Case
    {
        const char *fields;
        TZIndexOptions options;
    } cases[] = {{"NAME", 0}, {"NAME", ixInCaseSensitive}, {"AMOUNT", 0}, {"WHEN", 0}, {"NAME;AMOUNT", 0},
                 {"AMOUNT;WHEN", 0}, {"WHEN", ixDescending}};
    forEachDataSet([&cases](TZCustomMemTable &dataSet, const char *kind) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << kind << ", index on " << c.fields << ", options " << c.options);
            dataSet.IndexDefs().Clear();
            dataSet.IndexDefs().Add("I", c.fields, c.options);
            dataSet.SetIndexName("I");
            const QList<TField *> fields = dataSet.GetFieldList(c.fields);
            const TField *id = dataSet.FieldByName("ID");
            ASSERT_EQ(dataSet.RecordCount(), int(std::size(indexRows)));
            for (int i = 1; i < dataSet.RecordCount(); ++i) {
                int order = 0;
                for (const TField *field : fields) {
                    order = referenceCompare(field, dataSet.ValueAt(i - 1, field), dataSet.ValueAt(i, field),
                                             c.options & ixInCaseSensitive);
                    if (order != 0)
                        break;
                }
                if (c.options & ixDescending) {
                    EXPECT_GE(order, 0) << "place " << i;
                } else {
                    EXPECT_LE(order, 0) << "place " << i;
                    if (order == 0) {
                        EXPECT_LT(dataSet.ValueAt(i - 1, id).toInt(), dataSet.ValueAt(i, id).toInt())
                            << "equal keys in arrival order, place " << i;
                    }
                }
            }
        }
        // The Hungarian alphabet: cs after c, Ö after O; null and empty texts first.
        dataSet.IndexDefs().Clear();
        dataSet.IndexDefs().Add("N", "NAME");
        dataSet.SetIndexName("N");
        QStringList names;
        for (int i = 0; i < dataSet.RecordCount(); ++i)
            names << dataSet.ValueAt(i, dataSet.FieldByName("NAME")).toString();
        EXPECT_LT(names.indexOf("cukor"), names.indexOf("Csaba")) << names.join(',').toStdString();
        EXPECT_LT(names.indexOf("Ozsi"), names.indexOf("Ödön")) << names.join(',').toStdString();
        EXPECT_LT(names.lastIndexOf("Ábel"), names.indexOf("Béla")) << names.join(',').toStdString();
        EXPECT_EQ(dataSet.ValueAt(0, dataSet.FieldByName("ID")).toInt(), 5) << "null first, then the empty text";
        EXPECT_EQ(dataSet.ValueAt(1, dataSet.FieldByName("ID")).toInt(), 6);
        dataSet.SetIndexName("");
    });
}

TEST(MemTableIndex, LocateThroughAnIndexFindsWhatAScanFinds)
{
    forEachDataSet([](TZCustomMemTable &dataSet, const char *kind) {
        struct Case
        {
            const char *field;
            QVariantList keys;
        } cases[] = {
            {"ID", {1, 7, 12, 0, 13, -4}},
            {"AMOUNT", {5.5, 2.25, -1.0, 0.0, QVariant(), 7, 2.5, 100.0, -7.0}},
            {"WHEN",
             {QDateTime(QDate(2024, 3, 1), QTime(10, 0)), QDateTime(QDate(2022, 12, 31), QTime(23, 59, 59)),
              QDateTime(QDate(2025, 6, 30), QTime(8, 15)), QVariant(), QDateTime(QDate(2024, 3, 1), QTime(10, 0, 1)),
              QDateTime(QDate(2030, 1, 1), QTime(0, 0))}},
        };
        for (const Case &c : cases) {
            const TField *field = dataSet.FieldByName(c.field);
            for (const QVariant &key : c.keys) {
                SCOPED_TRACE(testing::Message() << kind << ", " << c.field << " = " << key.toString().toStdString());
                dataSet.IndexDefs().Clear();
                dataSet.First();
                const bool scanned = dataSet.Locate(c.field, key, 0);
                const QVariant scannedValue = field->Value();
                dataSet.IndexDefs().Add("I", c.field);
                dataSet.First();
                EXPECT_EQ(dataSet.Locate(c.field, key, 0), scanned);
                EXPECT_EQ(referenceCompare(field, field->Value(), scannedValue, false), 0);
                if (scanned) {
                    EXPECT_EQ(referenceCompare(field, field->Value(), key, false), 0);
                }
            }
        }
        dataSet.IndexDefs().Clear();
    });
}

} // namespace
