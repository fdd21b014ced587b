// The importer's parts exchange search: opened without a number it stays empty until
// the user searches; with one it asks at once; each search replaces the rows; without
// the importer connection the user is told it is not available.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/master/search/oldartsearch.h"
#include "rpc/memtable.h"
#include "shell/neighbourservices.h"
#include "shell/runslot.h"

#include <QTest>

using choosertest::OnModal;

namespace {

class OldArticlesSearchTest : public ::testing::Test
{
protected:
    // Message boxes are recorded here instead of waiting for a click; mrOk is the answer they get
    // unless a test queues another.
    qiro::test::MessageDialogRecorder dialogs{mrOk};
};

// Each grid row becomes one string, its cells joined with '|' in column order, so a test can
// compare a whole row at once. A grid without rows gives an empty list.
QStringList gridRows(Toldart_search_frm *w)
{
    QStringList rows;
    for (int r = 0; r < w->dbg_items->RowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < w->dbg_items->ColumnCount(); ++c)
            cells << w->dbg_items->CellValue(r, c).toString();
        rows << cells.join(u'|');
    }
    return rows;
}

TEST_F(OldArticlesSearchTest, SearchesOnOpeningOrOnTheButtonAndReplacesTheRows)
{
    QStringList asked;
    // Stands in for the importer's exchange: it notes the number asked and fills the table itself.
    TSlotOverride exchange(TNeighbourServices::SearchOldArticlesSlot(), [&](const QString &number, TZMemTable *rows) {
        asked << number;
        // One row for A2 and two for any other number. The counts differ on purpose: if the second
        // search appended instead of replacing, the grid would hold 3 rows, not 1.
        for (int i = 1; i <= (number == QStringLiteral("A2") ? 1 : 2); ++i) {
            rows->Append();
            rows->FieldByName(QStringLiteral("artnumber"))->SetValue(number);
            rows->FieldByName(QStringLiteral("artname"))->SetValue(QStringLiteral("Fékbetét %1").arg(i));
            rows->FieldByName(QStringLiteral("quantity"))->SetValue(i);
            rows->FieldByName(QStringLiteral("cus_name"))->SetValue(QStringLiteral("Autó Kft. %1").arg(i));
            rows->Post();
        }
        return true;
    });
    RegisterPartsModule();

    // Without a number: an empty grid, nothing asked until the user searches.
    QStringList emptyAtFirst, afterFirst, afterSecond;
    // The handler must be in place before the window is opened, because the opening call returns
    // only once the modal window has closed.
    OnModal<Toldart_search_frm> user([&](Toldart_search_frm *w) {
        emptyAtFirst = gridRows(w);
        w->e_art_number->setFocus();
        qiro::test::typeText(w->e_art_number, QStringLiteral("A1"));
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        afterFirst = gridRows(w);
        w->e_art_number->selectAll();
        qiro::test::typeText(w->e_art_number, QStringLiteral("A2"));
        // The second search goes through the Return key, so both ways of starting one are covered.
        QTest::keyClick(w->e_art_number, Qt::Key_Return);
        afterSecond = gridRows(w);
        QTest::mouseClick(w->btn_exit, Qt::LeftButton);
    });
    TPartsServices::ShowPartExchangeSearch(nullptr, QString());
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(emptyAtFirst.isEmpty());
    EXPECT_EQ(afterFirst.size(), 2);
    EXPECT_TRUE(afterFirst.value(0).startsWith(QStringLiteral("A1|Fékbetét 1|1"))) << afterFirst.join(u'\n').toStdString();
    EXPECT_EQ(afterSecond.size(), 1) << afterSecond.join(u'\n').toStdString();
    // Exactly two numbers in this order also proves that opening without a number asked nothing.
    EXPECT_EQ(asked, QStringList({QStringLiteral("A1"), QStringLiteral("A2")}));

    // With a number the search runs as the window opens.
    QStringList onOpening;
    OnModal<Toldart_search_frm> given([&](Toldart_search_frm *w) {
        onOpening = gridRows(w);
        w->reject();
    });
    TPartsServices::ShowPartExchangeSearch(nullptr, QStringLiteral("A2"));
    EXPECT_EQ(onOpening.size(), 1);
    // The list still holds the two earlier searches, so 3 means that opening with a number asked
    // exactly once.
    EXPECT_EQ(asked.size(), 3);
}

TEST_F(OldArticlesSearchTest, WithoutTheImporterConnectionTheSearchIsNotAvailable)
{
    // An empty function in the slot is how a missing importer connection looks to the window.
    TSlotOverride exchange(TNeighbourServices::SearchOldArticlesSlot(), TNeighbourServices::SearchOldArticlesFn());
    QStringList rows;
    OnModal<Toldart_search_frm> user([&](Toldart_search_frm *w) {
        rows = gridRows(w);
        w->reject();
    });
    ShowOldArticlesSearch(QStringLiteral("A1"));
    EXPECT_TRUE(rows.isEmpty());
    // The text depends on the language in use, so either the English or the Hungarian wording will
    // do.
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("not available"), Qt::CaseInsensitive) ||
                dialogs.messages().join(u'|').contains(QStringLiteral("nem érhető el"), Qt::CaseInsensitive))
        << dialogs.messages().join(u'|').toStdString();
}

} // namespace
