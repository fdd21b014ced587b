// The criteria rows of the list windows: what each kind reads into the criteria table and
// whether it counts as a criterion, the summary line, row numbers after a removal, and a
// saved set rebuilt into the same rows.

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zdateintervaledit.h"
#include "controls/zgrid.h"
#include "languagefilescope.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/criteriapanel.h"
#include "shell/savedsearch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

QList<TCriteriaCode> codes()
{
    // One criterion of each kind, numbered 1 to 6: text, list with number keys, list with letter
    // keys, one-of-several choice, tick box and number. Number-keyed items go into the fourth
    // member and letter-keyed ones into the fifth; the other kinds leave both empty.
    TCriteriaCode text{1, QStringLiteral("Ügyfél név"), u'S', {}, {}};
    TCriteriaCode keys{2, QStringLiteral("Üzletág"), u'D', {{1, QStringLiteral("Szerviz")}, {2, QStringLiteral("Alkatrész")},
                                                             {3, QStringLiteral("Értékesítés")}}, {}};
    TCriteriaCode letters{3, QStringLiteral("Státusz"), u'L', {}, {{QStringLiteral("a"), QStringLiteral("Nyitott")},
                                                                   {QStringLiteral("b"), QStringLiteral("Lezárt")}}};
    TCriteriaCode choice{4, QStringLiteral("Irány"), u'C', {{0, QStringLiteral("Bejövő")}, {1, QStringLiteral("Kimenő")}}, {}};
    TCriteriaCode tick{5, QStringLiteral("Fontos"), u'H', {}, {}};
    TCriteriaCode number{6, QStringLiteral("Darab"), u'I', {}, {}};
    return {text, keys, letters, choice, tick, number};
}

void check(QWidget *control, int row)
{
    auto *list = qobject_cast<QListWidget *>(control);
    // A failed ASSERT returns from this helper only, so the calling test goes on after recording
    // the failure.
    ASSERT_NE(list, nullptr);
    list->item(row)->setCheckState(Qt::Checked);
}

// The set as the server gives it back: the saved rows as a query result in the load window.
bool giveBack(Tssc_saveform &save, Tsscload_frm &load)
{
    TDataSet *saved = save.m_savetable();
    QJsonArray cols, rows;
    // Integer fields are described as INTEGER and every other type as CHAR, with one size wide
    // enough for the saved texts.
    for (int f = 0; f < saved->FieldCount(); ++f)
        cols.append(QJsonObject{{QStringLiteral("name"), saved->Fields(f)->FieldName()},
                                {QStringLiteral("kind"), saved->Fields(f)->DataType() == ftInteger
                                                             ? QStringLiteral("INTEGER")
                                                             : QStringLiteral("CHAR")},
                                {QStringLiteral("size"), 1000}});
    // Moves the save table's own cursor and leaves it at the end.
    for (saved->First(); !saved->Eof(); saved->Next()) {
        QJsonArray row;
        for (int f = 0; f < saved->FieldCount(); ++f)
            row.append(QJsonValue::fromVariant(saved->Fields(f)->Value()));
        rows.append(row);
    }
    // The rows go through JSON text and the program's parser, so the load window gets the same
    // kind of value as from a server reply.
    QVariant result;
    if (!JsonParseVar(QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("cols"), cols},
                                                                  {QStringLiteral("rows"), rows}})
                                            .toJson(QJsonDocument::Compact)),
                      result))
        return false;
    load.m_load()->LoadJsonResult(result);
    return true;
}

TEST(CriteriaPanel, EachKindReadsItsValueAndOnlyRealCriteriaCount)
{
    TCriteriaPanel panel;
    // The codes come first: a row is added by code, and its kind decides which controls it gets.
    panel.SetCodes(codes());
    // A tick box and a number alone are no criterion.
    const int tick = panel.AddCriteriaRow(5);
    const int number = panel.AddCriteriaRow(6);
    qobject_cast<QCheckBox *>(panel.ValueControl(tick))->setChecked(true);
    qobject_cast<QSpinBox *>(panel.ValueControl(number))->setValue(7);
    // Both rows hold a value and are read, yet the result is false because neither kind can stand
    // as the only criterion.
    EXPECT_FALSE(panel.ReadCriteriaValues());

    const int text = panel.AddCriteriaRow(1);
    // The position in the operator box is what ends up in "partial".
    panel.MatchControl(text)->setCurrentIndex(2);
    qobject_cast<QLineEdit *>(panel.ValueControl(text))->setText(QStringLiteral("Kovács"));
    const int keys = panel.AddCriteriaRow(2);
    // Items are checked by position, while the value read holds their keys: positions 0 and 2 give
    // "1,3". Letter keys are quoted as well, giving "'a','b'".
    check(panel.ValueControl(keys), 0);
    check(panel.ValueControl(keys), 2);
    const int letters = panel.AddCriteriaRow(3);
    check(panel.ValueControl(letters), 0);
    check(panel.ValueControl(letters), 1);
    const int choice = panel.AddCriteriaRow(4);
    // The button's id in the group is the item's key, so 1 is "Kimenő" and is read as 1.
    panel.ValueControl(choice)->findChild<QButtonGroup *>()->button(1)->click();
    // The same panel now returns true, as real criteria have joined the tick box and the number.
    EXPECT_TRUE(panel.ReadCriteriaValues());

    // Looked up by row id, so the checks do not depend on the order of the table.
    QMap<int, TCriteriaRow> read;
    for (const TCriteriaRow &r : panel.Table())
        read.insert(r.id, r);
    EXPECT_EQ(read.value(text).partial, 2);
    EXPECT_EQ(read.value(text).dataStr, QStringLiteral("Kovács"));
    EXPECT_EQ(read.value(keys).dataStr, QStringLiteral("1,3"));
    EXPECT_EQ(read.value(letters).dataStr, QStringLiteral("'a','b'"));
    EXPECT_EQ(read.value(choice).dataNumber, 1);
    EXPECT_TRUE(read.value(tick).dataBoolean);
    EXPECT_EQ(read.value(number).dataNumber, 7);
    // The parts follow the order in which the rows were added. Lists show the captions of the
    // checked items, not their keys, and a ticked box shows "IGEN".
    EXPECT_EQ(panel.DescribeCriteria(),
              QStringLiteral("Fontos: IGEN; Darab: 7; Ügyfél név: Kovács; Üzletág: Szerviz,Értékesítés; "
                             "Státusz: Nyitott,Lezárt; Irány: Kimenő"));
    // The operators of a number: the comparisons both ways.
    QStringList operators;
    for (int i = 0; i < panel.MatchControl(number)->count(); ++i)
        operators << panel.MatchControl(number)->itemText(i);
    EXPECT_EQ(operators, (QStringList{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                      QStringLiteral("<="), QStringLiteral(">"), QStringLiteral(">=")}));
}

// The summary tells the operator of a text only: the same place in the box of a number, a
// key list or a choice holds another operator, which the summary must not call "=".
TEST(CriteriaPanel, TheSummaryTellsOnlyATextsOperator)
{
    struct Case
    {
        // "match" is the position in the operator box. For a text 1 is "=" and 3 is "<>", while a
        // number has "<>" at 1 and "<=" at 3; reading a number's position as a text's would
        // describe "Darab <> 7" as "= 7". Position 2 of a text shows no operator.
        int code, match;
        QString summary;
    } cases[] = {{1, 1, QStringLiteral("Ügyfél név:  = Kovács")},
                 {1, 3, QStringLiteral("Ügyfél név:  <> Kovács")},
                 {1, 2, QStringLiteral("Ügyfél név: Kovács")},
                 {6, 1, QStringLiteral("Darab: 7")},
                 {6, 3, QStringLiteral("Darab: 7")},
                 {2, 1, QStringLiteral("Üzletág: Szerviz")},
                 {4, 1, QStringLiteral("Irány: Kimenő")}};
    for (const Case &c : cases) {
        // A new panel for each case keeps the summary to one row.
        TCriteriaPanel panel;
        panel.SetCodes(codes());
        const int row = panel.AddCriteriaRow(c.code);
        panel.MatchControl(row)->setCurrentIndex(c.match);
        QWidget *value = panel.ValueControl(row);
        // The control's type tells the kind of the row. What is left at the end is the choice,
        // whose value control only contains the button group.
        if (auto *edit = qobject_cast<QLineEdit *>(value))
            edit->setText(QStringLiteral("Kovács"));
        else if (auto *spin = qobject_cast<QSpinBox *>(value))
            spin->setValue(7);
        else if (qobject_cast<QListWidget *>(value))
            check(value, 0);
        else
            value->findChild<QButtonGroup *>()->button(1)->click();
        // The values are read before the summary is asked for. The result is not checked, since a
        // number alone correctly gives false.
        panel.ReadCriteriaValues();
        EXPECT_EQ(panel.DescribeCriteria(), c.summary) << c.code << "/" << c.match;
    }
}

TEST(CriteriaPanel, RowNumbersOnlyGrowAndAChoiceNotMadeIsNoCriterion)
{
    TCriteriaPanel panel;
    panel.SetCodes(codes());
    panel.AddCriteriaRow(1);
    const int middle = panel.AddCriteriaRow(4);
    panel.AddCriteriaRow(6);
    // Rows 1, 2 and 3 exist and 2 is removed. The next row gets 4, not the free 2, so an id is not
    // given to another row while the panel is in use.
    panel.RemoveCriteriaRow(middle);
    EXPECT_EQ(panel.RowIds(), (QList<int>{1, 3}));
    EXPECT_EQ(panel.AddCriteriaRow(4), 4);
    // An empty text, an untouched number and a choice without a pressed button add up to no
    // criterion.
    EXPECT_FALSE(panel.ReadCriteriaValues());
    // -1 means that no button is pressed; 0 would not do, as it is the key of "Bejövő".
    EXPECT_EQ(panel.Table().last().dataNumber, -1);
}

// After a row is added the chooser is empty again for the next criterion; clearing every
// row starts the row numbers from 1 again.
TEST(CriteriaPanel, TheChooserEmptiesAfterEachRowAndClearingStartsTheNumbersAgain)
{
    TCriteriaPanel panel;
    panel.SetCodes(codes());
    // The chooser's items carry the criterion code as their data, so the code is looked up instead
    // of a position.
    panel.cb_criteria->setCurrentIndex(panel.cb_criteria->findData(4));
    // Setting the index from code does not send activated, which Qt keeps for the user's choice,
    // so the test sends it itself.
    emit panel.cb_criteria->activated(panel.cb_criteria->currentIndex());
    ASSERT_EQ(panel.RowIds(), QList<int>{1});
    // Item 0 is the empty one, ready for the next choice.
    EXPECT_EQ(panel.cb_criteria->currentIndex(), 0);
    EXPECT_TRUE(panel.cb_criteria->currentText().isEmpty());
    // A second row, so that clearing has more than one to remove.
    panel.AddCriteriaRow(1);
    panel.ClearCriteria();
    EXPECT_TRUE(panel.RowIds().isEmpty());
    // The table of read values goes together with the rows, so no value is left without its row.
    EXPECT_TRUE(panel.Table().isEmpty());
    EXPECT_EQ(panel.AddCriteriaRow(6), 1);
}

TEST(CriteriaPanel, ASavedSetRebuildsItsRowsWithTheirChecks)
{
    TCriteriaPanel panel;
    panel.SetCodes(codes());
    const int keys = panel.AddCriteriaRow(2);
    // All items are checked, to show that the whole list of keys comes back and not just the
    // first.
    for (int row : {0, 1, 2})
        check(panel.ValueControl(keys), row);
    panel.MatchControl(keys)->setCurrentIndex(1);
    const int choice = panel.AddCriteriaRow(4);
    // Key 0 is chosen on purpose: it must come back as a real choice and not be taken for an empty
    // value.
    panel.ValueControl(choice)->findChild<QButtonGroup *>()->button(0)->click();
    Tssc_saveform save;
    panel.SaveCriteriaRows(&save);
    // A layout row of the set is not a criterion.
    save.add_str(900, QStringLiteral("start_time"), QStringLiteral("S"));

    Tsscload_frm load;
    ASSERT_TRUE(giveBack(save, load));
    TCriteriaPanel rebuilt;
    rebuilt.SetCodes(codes());
    // The numbers in the braces are left out when rows are rebuilt. The set has a row 900, which
    // would otherwise be taken for a criterion.
    rebuilt.ApplySavedCriteria(&load, {900, 1000});
    const QList<int> ids = rebuilt.RowIds();
    // Two rows, although the set also holds the layout row.
    ASSERT_EQ(ids.size(), 2);
    auto *list = qobject_cast<QListWidget *>(rebuilt.ValueControl(ids.first()));
    ASSERT_NE(list, nullptr);
    int checked = 0;
    for (int i = 0; i < list->count(); ++i)
        checked += list->item(i)->checkState() == Qt::Checked ? 1 : 0;
    EXPECT_EQ(checked, 3);
    // The operator is restored along with the checks.
    EXPECT_EQ(rebuilt.MatchControl(ids.first())->currentIndex(), 1);
    EXPECT_TRUE(rebuilt.ReadCriteriaValues());
    // 0 and not -1: the pressed button was restored.
    EXPECT_EQ(rebuilt.Table().last().dataNumber, 0);
}

TEST(CriteriaPanel, ADefaultSortOnlyForAnUnsortedView)
{
    TZcxGridDBTableView view;
    TZcxGridDBColumn *subject = view.CreateColumn();
    subject->SetFieldName(QStringLiteral("subject"));
    TZcxGridDBColumn *start = view.CreateColumn();
    start->SetFieldName(QStringLiteral("start_time"));
    // No column is sorted yet, so the named one becomes the first sort column, ascending.
    SetDefaultSortColumn(&view, QStringLiteral("start_time"));
    EXPECT_EQ(start->SortOrder(), qiro::grid::SortOrder::Ascending);
    EXPECT_EQ(start->SortIndex(), 0);
    // Sorted by the user: left alone.
    start->SetSortOrder(qiro::grid::SortOrder::None);
    subject->SetSortOrder(qiro::grid::SortOrder::Descending);
    SetDefaultSortColumn(&view, QStringLiteral("start_time"));
    // One sorted column is enough to hold the default back, even though it is not the one named.
    EXPECT_EQ(start->SortOrder(), qiro::grid::SortOrder::None);
}

// The columns of a list without a column dialog: the chosen ones numbered in their order
// and left out of the available ones, listed by code or by caption, and brought back from
// a saved set's column-list rows into the list box.
TEST(CriteriaColumnChooser, TheChosenColumnsAreNumberedLeftOutOfTheRestAndComeBackFromASet)
{
    // The captions come from the language file, so the Hungarian names expected below hold only
    // while this scope lasts.
    choosertest::LanguageFileScope language(0);
    // Reads a field of a given row directly, without moving the table's cursor.
    const auto column = [](TZMemTable *table, int row, const char *field) {
        return table->ValueAt(row, table->FieldByName(QString::fromLatin1(field)));
    };
    TCriteriaColumnChooser chooser;
    chooser.availableCodes = {QStringLiteral("1011112"), QStringLiteral("2100023"), QStringLiteral("3000036"),
                              QStringLiteral("1010272")};
    chooser.chosenCodes = {QStringLiteral("3000036"), QStringLiteral("1011112")};
    // Both tables are built from the two code lists, so this has to be called after the lists are
    // changed by hand.
    chooser.RebuildDualListTables();
    TZMemTable *chosen = chooser.ChosenTable();
    ASSERT_EQ(chosen->RecordCount(), 2);
    // The order is that of the choice: this code is third among the available ones but was chosen
    // first.
    EXPECT_EQ(column(chosen, 0, "code").toString(), QStringLiteral("3000036"));
    EXPECT_EQ(column(chosen, 0, "name").toString(), QStringLiteral("Üzletág"));
    // The numbers start at 1 and follow the chosen order.
    EXPECT_EQ(column(chosen, 0, "item_no").toInt(), 1);
    EXPECT_EQ(column(chosen, 1, "item_no").toInt(), 2);
    TZMemTable *available = chooser.AvailableTable();
    // Four codes less the two chosen, the rest in their original order and without a number, since
    // only chosen columns have a place.
    ASSERT_EQ(available->RecordCount(), 2);
    EXPECT_EQ(column(available, 0, "code").toString(), QStringLiteral("2100023"));
    EXPECT_EQ(column(available, 1, "code").toString(), QStringLiteral("1010272"));
    EXPECT_TRUE(column(available, 0, "item_no").isNull());
    // An old entry, to show that the list is replaced and not added to.
    QStringList listed{QStringLiteral("régi")};
    // True lists the codes and false their captions, both in the chosen order.
    chooser.ListSelectedCodes(listed, true);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("3000036"), QStringLiteral("1011112")}));
    chooser.ListSelectedCodes(listed, false);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Üzletág"), QStringLiteral("Tárgy")}));
    // A code without a text of its own is shown as it is.
    TZMemTable plain;
    TCriteriaColumnChooser::FillCodeTable({QStringLiteral("nincs_ilyen")}, &plain, true);
    ASSERT_EQ(plain.RecordCount(), 1);
    EXPECT_EQ(column(&plain, 0, "name").toString(), QStringLiteral("nincs_ilyen"));

    // A saved set: a criterion row, the column list and a layout row.
    Tssc_saveform save;
    save.add_str(1, QStringLiteral("Kovács"), QStringLiteral("S"));
    // Row 1000 holds the column list with one entry per column; only rows with the number passed
    // to LoadSavedColumns may be taken, not the criterion 1 or the layout row 900.
    save.add_strings(1000, {QStringLiteral("1010272"), QStringLiteral("2100023")});
    save.add_str(900, QStringLiteral("start_time"), QStringLiteral("S"));
    Tsscload_frm load;
    ASSERT_TRUE(giveBack(save, load));
    QListWidget box;
    box.addItem(QStringLiteral("régi"));
    chooser.LoadSavedColumns(&load, 1000, &box);
    // The saved columns replace the earlier choice and keep their saved order.
    EXPECT_EQ(chooser.chosenCodes, (QStringList{QStringLiteral("1010272"), QStringLiteral("2100023")}));
    // Two and not three: the old item was removed before the captions were put in.
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.item(0)->text(), QStringLiteral("Típus"));
    EXPECT_EQ(box.item(1)->text(), QStringLiteral("kezdés"));
    // The columns chosen earlier are available again. Taking 1010272 and 2100023 from the full
    // list leaves 1011112 first and 3000036 after it.
    ASSERT_EQ(chooser.AvailableTable()->RecordCount(), 2);
    EXPECT_EQ(column(chooser.AvailableTable(), 0, "code").toString(), QStringLiteral("1011112"));
}

} // namespace
