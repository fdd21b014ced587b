// The program's lookup and check combos through the filter builders' interfaces.

#include "shellfixture.h"

#include "controls/zdbchecklist.h"
#include "controls/zdbctrls.h"
#include "rpc/memtable.h"
#include "shell/lookupadapters.h"

namespace {

// Ticks rows by key and checks the SQL pieces built from them, then does the same for a
// single-choice combo, shown and hidden.
TEST(LookupAdaptersTest, CheckComboRowsKeysAndFilters)
{
    // Declared before the source and the combos that point to it, so it is destroyed after them.
    TZMemTable stocks;
    stocks.FieldDefs().Add(QStringLiteral("stock_id"), ftInteger);
    stocks.FieldDefs().Add(QStringLiteral("name"), ftString, 20);
    stocks.Open();
    stocks.AppendRecord({1, QStringLiteral("Főraktár")});
    stocks.AppendRecord({2, QStringLiteral("Győri raktár")});
    stocks.AppendRecord({3, QStringLiteral("Szervizraktár")});
    TDataSource source;
    source.SetDataSet(&stocks);
    TZDBCheckComboBox combo;
    combo.SetListSource(&source);
    combo.SetKeyField(QStringLiteral("stock_id"));
    combo.SetListField(QStringLiteral("name"));

    qiro::CheckComboOf box(&combo);
    EXPECT_EQ(box.RowCount(), 3);
    EXPECT_EQ(box.RowFieldText(1, QStringLiteral("name")), QStringLiteral("Győri raktár"));
    // No row has the key 9, so it is passed over and two ticks remain.
    CheckComboSetKeys(box, QStringLiteral("3,1,9"), false);
    EXPECT_EQ(combo.GetCheckedList()->Count(), 2);
    EXPECT_TRUE(IsCheckComboKeyChecked(box, QStringLiteral("3")));
    EXPECT_FALSE(IsCheckComboKeyChecked(box, QStringLiteral("2")));
    QString sql;
    AppendCheckComboFilter(box, QStringLiteral(" and "), QStringLiteral("s.stock_id"), sql, false, false);
    // The keys come out in row order, 1 then 3, not in the order "3,1" in which they were set.
    EXPECT_EQ(sql, QStringLiteral(" and s.stock_id in(1,3)"));
    QString keys;
    GetCheckComboKeyList(box, false, keys);
    EXPECT_EQ(keys, QStringLiteral("1,3"));
    EXPECT_EQ(LookupSelectionInClause(box), QStringLiteral(" IN (1,3)"));
    box.ClearChecked();
    EXPECT_EQ(box.CheckedCount(), 0);
    CheckComboCheckAll(box);
    EXPECT_EQ(box.CheckedCount(), 3);

    // A single-choice combo: its key when shown.
    TZDBLookupComboBox single;
    single.SetListSource(&source);
    single.SetKeyField(QStringLiteral("stock_id"));
    single.SetListField(QStringLiteral("name"));
    single.SetKeyValue(2);
    qiro::LookupComboChoice choice(&single);
    QString condition;
    // Visibility decides whether the choice counts, so the combo has to be shown before the filter
    // is built.
    single.show();
    BuildStockBrandFilter(condition, QStringLiteral("s.stock_id"), &choice, nullptr, 0);
    EXPECT_TRUE(condition.contains(QStringLiteral("s.stock_id, 2)"))) << condition.toStdString();
    single.hide();
    // The condition still holds the text of the previous call, so an empty result proves that the
    // builder clears it for a hidden combo.
    BuildStockBrandFilter(condition, QStringLiteral("s.stock_id"), &choice, nullptr, 0);
    EXPECT_TRUE(condition.isEmpty());
}

} // namespace
