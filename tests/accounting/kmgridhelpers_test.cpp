// The accounting grid helpers on a list of postings: amount formats and footer sums of
// the amount columns only, the columns a list names, focusing a row past the end, one
// column's set-up, the two-list dialog's available items; and the depreciation amount.

#include "accountingsession.h"

#include "accounting/core/kmcalc.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmgridhelpers.h"

#include "base/clock.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "rpc/memtable.h"

#include <QListWidget>

namespace {

// Builds a short posting list in memory and runs the grid helpers on it, then checks the two-list
// dialog and the depreciation amount. PostingGrid joins table, source and view for its tests, and
// the helpers reach the table's fields through the view. Its text, float and integer columns tell
// amounts from other numbers. The depreciation test runs in a server session instead, because a
// method that is not worked out locally goes out as a call.
struct PostingGrid : ::testing::Test
{
    TZMemTable table;
    TZDataSource source;
    TZcxGridDBTableView view;
    void SetUp() override
    {
        table.FieldDefs().Add("FKV_SZAMLASZAM", ftString, 12);
        table.FieldDefs().Add("OSSZEG", ftFloat);
        table.FieldDefs().Add("DARAB", ftInteger);
        table.Open();
        table.AppendRecord({"311", 1200.5, 1});
        table.AppendRecord({"466", 270.25, 2});
        table.AppendRecord({"911", 930.0, 3});
        source.SetDataSet(&table);
        view.SetDataSource(&source);
        for (const char *field : {"FKV_SZAMLASZAM", "OSSZEG", "DARAB"}) {
            TZcxGridDBColumn *c = view.CreateColumn();
            c->SetFieldName(QString::fromLatin1(field));
            // The caption is the field name in lower case, so OSSZEG is shown as "osszeg", the
            // spelling used in the list of columns to show.
            c->SetCaption(QString::fromLatin1(field).toLower());
        }
    }
};

TEST_F(PostingGrid, AmountColumnsAloneTakeTheFormatsAndSums)
{
    // The setting is shared by the whole program, so it is put back at the end. Three decimals
    // tell the two formats apart: the footer follows the setting (0.000), the cells stay at two
    // (0.00).
    const int saved = KMGlobals().ledgerDecimals;
    KMGlobals().ledgerDecimals = 3;
    KMSetGridAmountFormat(&view);
    KMSetFloatFooterSums(&view);
    TZcxGridDBColumn *amount = view.ColumnByFieldName(QStringLiteral("OSSZEG"));
    TZcxGridDBColumn *count = view.ColumnByFieldName(QStringLiteral("DARAB"));
    EXPECT_EQ(table.FieldByName(QStringLiteral("OSSZEG"))->DisplayFormat, QStringLiteral(",##0.00;-,##0.00"));
    EXPECT_EQ(amount->GroupFormat, QStringLiteral(",##0.00;-,##0.00"));
    EXPECT_EQ(amount->FooterKind, qiro::grid::skSum);
    EXPECT_EQ(amount->FooterFormat, QStringLiteral(",##0.000;-,##0.000"));
    EXPECT_EQ(count->FooterKind, qiro::grid::skNone);
    EXPECT_TRUE(table.FieldByName(QStringLiteral("DARAB"))->DisplayFormat.isEmpty());
    // This helper reaches further than the two above: the integer column, left without format and
    // sum until now, gets the calculator editor too. The text column still gets none.
    KMSetNumericColumnFormats(&view);
    EXPECT_EQ(count->PropertiesClassName(), QStringLiteral("TcxCalcEditProperties"));
    EXPECT_EQ(view.ColumnByFieldName(QStringLiteral("FKV_SZAMLASZAM"))->PropertiesClassName(), QString());
    KMGlobals().ledgerDecimals = saved;
}

TEST_F(PostingGrid, ListedColumnsShowAndRowsFocusWithinTheView)
{
    QListWidget list;
    list.addItems({QStringLiteral("osszeg"), QStringLiteral("nincs ilyen")});
    KMShowColumnsByList(&view, &list);
    EXPECT_FALSE(view.ColumnByFieldName(QStringLiteral("FKV_SZAMLASZAM"))->Visible());
    EXPECT_TRUE(view.ColumnByFieldName(QStringLiteral("OSSZEG"))->Visible());
    // Three rows have the indexes 0 to 2, so 10 ends on 2, and -1 further down ends on 0.
    KMFocusGridRow(&view, 10);
    EXPECT_EQ(view.FocusedRowIndex(), 2);
    QStringList values;
    // Only the focused row counts here: row 2 gives "911", not all three account numbers.
    ASSERT_TRUE(KMCollectColumnValues(&view, QStringLiteral("FKV_SZAMLASZAM"), values));
    EXPECT_EQ(values, QStringList({QStringLiteral("911")}));
    KMFocusGridRow(&view, -1);
    EXPECT_EQ(view.FocusedRowIndex(), 0);

    TZcxGridDBColumn *column = view.CreateColumn();
    const int index =
        KMSetupGridColumn(column, QStringLiteral("OSSZEG"), QStringLiteral("&Összeg"), 9000123, 90, 4, u'N',
                          true, QStringLiteral(",0.00"), false, true, QString(), QStringLiteral(",0.00"));
    // The fixture's columns take 0 to 2, so the new one is 3, although its field already has a
    // column.
    EXPECT_EQ(index, 3);
    EXPECT_EQ(column->Caption(), QStringLiteral("Összeg"));
    EXPECT_EQ(column->Language()->LanguageID(), 9000123);
    EXPECT_EQ(column->Tag, 4);
    EXPECT_FALSE(column->Visible());
    EXPECT_FALSE(column->VisibleForCustomization());
    EXPECT_EQ(column->PropertiesClassName(), QStringLiteral("TcxCalcEditProperties"));
    EXPECT_EQ(column->FooterKind, qiro::grid::skSum);
}

TEST(KMDualList, TheLeftListHoldsWhatIsNeitherChosenNorTheSeparator)
{
    TZDualListDialog dialog;
    dialog.Language()->DefaultItems().SetText(QStringLiteral("Költséghely,Telephely,|,Partner"));
    // The chosen items must be set before the fill, which leaves them out. The rest keep their
    // order.
    dialog.DstItems = {QStringLiteral("Telephely")};
    FillDualListAvailable(&dialog);
    EXPECT_EQ(dialog.SrcItems, QStringList({QStringLiteral("Költséghely"), QStringLiteral("Partner")}));
}

class KMDepreciation : public accountingtest::AccountingSession
{
};

TEST_F(KMDepreciation, LocalMethodsRoundToTheDealerCurrencyAndTheServerAnswersTheRest)
{
    const QDate today = qiro::ClockToday();
    const int decimals = dm->DefaultCurrencyData().currency_decimal;
    // Read from text, the value is an exact tie at two decimals, which a double could not hold;
    // half to even makes it 1001.56.
    const qiro::Decimal value = qiro::Decimal::FromString(u"1001.555");
    EXPECT_EQ(
        KMCalcDepreciation(today, 1, QString(), QStringLiteral("a"), 1, today, 0, value, today, QDate()),
        KMRoundTo(decimals, value));
    EXPECT_EQ(takeSent().size(), 0);
    // Another method is the server's: its call carries the five values in order (the
    // demo server computes none, so its refusal comes back).
    try {
        KMCalcDepreciation(QDate(today.year(), 1, 1), 3, QStringLiteral("x"), QStringLiteral("t"), 32001,
                           today, 0, value, QDate(today.year(), 12, 31), QDate());
    } catch (const Exception &) {
    }
    const QList<accountingtest::Sent> sent = takeSent();
    // The call is recorded although it was refused. The value and today's date are not among its
    // five values, and the dates go without the closing dot that KMDateToStr writes.
    ASSERT_EQ(qiro::test::paramsOf(sent, QStringLiteral("accounting.ecs_szamolas")).size(), 1);
    EXPECT_EQ(qiro::test::paramsOf(sent, QStringLiteral("accounting.ecs_szamolas")).first(),
              QJsonArray({32001, "x", QStringLiteral("%1.01.01").arg(today.year()),
                          QStringLiteral("%1.12.31").arg(today.year()), "t"}));
}

} // namespace
