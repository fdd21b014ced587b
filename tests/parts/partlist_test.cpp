// The part window's list against the reference server offscreen: columns chosen in the
// two-list dialog (the code column refused without a type), the replacement group of a
// number search and the boxes that narrow the list, the number and name changes of a
// period, and a saved criteria set that brings its columns and boxes back.

#include "../vehiclesales/waitwindowwatch.h"
#include "chooserfixture.h"

#include "base/langtext.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "parts/common/partsmodule.h"
#include "parts/core/partlistquery.h"
#include "parts/master/article/articleform.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>

using choosertest::OnModal;

namespace {

// Shared ground for the window tests: rows are written to the server first, then the login and the
// module registration follow. The static helpers drive the open window. Each test declares an
// OnModal handler before it opens the window by name; the handler works the window while it is
// open, copies what it sees into locals and ends with reject(), and the expectations follow once
// the call has returned.
class PartListTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Two families by number prefix, so that a search for one never lists the other. T57L-A
        // and T57L-B are live and priced; of the T57R- parts only T57R-OLD carries the deleted
        // mark 'y', the other two have NULL there.
        serverSql(QStringLiteral(
            "insert into article (art_id, art_number, art_name, artgroup_id, tax_id, deleted, storeprice) values "
            "(57201, 'T57L-A', 'Teszt lista tárcsa', 2, 1, NULL, 1000), "
            "(57202, 'T57L-B', 'Teszt lista betét', 2, 1, NULL, 2000), "
            "(57301, 'T57R-OLD', 'Teszt régi szám', 2, 1, 'y', NULL), "
            "(57302, 'T57R-MID', 'Teszt köztes szám', 2, 1, NULL, NULL), "
            "(57303, 'T57R-NEW', 'Teszt új szám', 2, 1, NULL, NULL)"));
        // Only T57L-A gets stock, 4 pieces. T57L-B has no store row at all, and that is what the
        // free stock boxes split the pair by.
        serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values "
                                 "(57201, 57201, 1, 1, 4)"));
        // The highest priority is the end of the chain: with 1, 2 and 3 the last number of the
        // group is T57R-NEW.
        serverSql(QStringLiteral("insert into artnumber_change_group (change_group_id, art_number, priority) values "
                                 "(57300, 'T57R-OLD', 1), (57300, 'T57R-MID', 2), (57300, 'T57R-NEW', 3)"));
        // The type's code becomes part of a field name: 'T57-osz' is read back from the grid as
        // LT57_OSZ, while the type's name is the column's caption. Changing the code here means
        // changing the field name in the tests.
        serverSql(QStringLiteral("insert into statcode_type (statcodetype_id, name, code) values (57201, 'Teszt "
                                 "osztály', 'T57-osz')"));
        serverSql(QStringLiteral("insert into user_statcode (statcode_id, statcodetype_id, statcode, name) values "
                                 "(57201, 57201, 'K1', 'Első osztály')"));
        // T57L-A alone carries a code of this type, so T57L-B is the part "without a code" in the
        // column test.
        serverSql(QStringLiteral("insert into article_statcode (art_id, statcode_id) values (57201, 57201)"));
        // Without this flag the query leaves out the replacement groups, and a number search with
        // the group box would bring only the part itself.
        serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'change_group_enable'"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }

    // Types the number as a user would and presses the search button. Every other criterion and
    // box of the window stays as the test left it, so the result depends on what was set before.
    static void search(Tarticle_frm *w, const QString &number)
    {
        w->Esearchcode->setFocus();
        // Selecting the old text lets the typing replace it; otherwise a second search in the same
        // window would extend the first number.
        w->Esearchcode->selectAll();
        qiro::test::typeText(w->Esearchcode, number);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
    }
    // Reads one field of all rows in display order, so the joined result checks the sorting as
    // well as the content. A field that has no column gives the marker "<no column>", which can't
    // be mistaken for an empty list.
    static QStringList column(Tarticle_frm *w, const QString &field)
    {
        QStringList out;
        TZcxGridDBColumn *col = w->dbgrid->ColumnByFieldName(field);
        if (!col)
            return {QStringLiteral("<no column>")};
        for (int r = 0; r < w->dbgrid->RowCount(); ++r)
            out << w->dbgrid->CellValue(r, col->Index()).toString();
        return out;
    }
    // Selects the entry with exactly this text and drops any earlier selection, because the
    // dialog's move buttons act on what is selected. A text that isn't listed leaves nothing
    // selected and raises no error here; it shows later as a wrong column list.
    static void choose(TZTextListBox *list, const QString &text)
    {
        list->clearSelection();
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text)
                list->item(i)->setSelected(true);
    }
};

// One window runs through the whole sequence: default columns, changed columns, a refused search,
// then two searches that succeed. The steps build on each other, since the refusal needs the code
// column chosen while no type is set yet.
TEST_F(PartListTest, ChosenColumnsShowTheirValuesAndTheCodeColumnNeedsAType)
{
    QString refusal, withoutCode, numbers, free, codes, codeCaption, defaults, chosenAfter;
    bool storePriceListed = false;
    QString kshType;
    int searchTypes = 0;
    // Starts as true so that a handler that never reached the check can't pass as "all buttons
    // idle".
    bool idleButtons = true;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        // The default columns are collected before the dialog changes them; the trailing bar after
        // each caption keeps the order and the count visible in one string.
        for (int i = 0; i < w->ListBox1->count(); ++i)
            defaults += w->ListBox1->item(i)->text() + u'|';
        kshType = w->dcb_kshtype_search->currentText();
        // Nothing is current before the first search.
        idleButtons = w->b_concatenate->isEnabled() || w->btn_lastfinish->isEnabled() || w->b_store->isEnabled();
        searchTypes = w->dcb_searchtype_search->count();
        // Free stock and the code column join the list; the store price leaves it.
        OnModal<TZDualListForm> fields([&](TZDualListForm *f) {
            choose(f->SrcList, QStringLiteral("Szabad készlet"));
            QTest::mouseClick(f->IncBtn, Qt::LeftButton);
            choose(f->SrcList, QStringLiteral("Felh. stat. kód"));
            QTest::mouseClick(f->IncBtn, Qt::LeftButton);
            // This entry is looked up on the right-hand list, the two before it on the left-hand
            // one. Entries that come in are expected at the end: the result closes with "Szabad
            // készlet|Felh. stat. kód|".
            choose(f->DstList, QStringLiteral("Nyilv.ár"));
            QTest::mouseClick(f->ExclBtn, Qt::LeftButton);
            QTest::mouseClick(f->OkBtn, Qt::LeftButton);
        });
        // The click doesn't return until the field dialog is closed, so its handler has to be
        // declared above.
        QTest::mouseClick(w->btn_fields, Qt::LeftButton);
        for (int i = 0; i < w->ListBox1->count(); ++i)
            chosenAfter += w->ListBox1->item(i)->text() + u'|';
        // Counting the messages first lets mid(before) return just those that the next search
        // raises.
        const qsizetype before = dialogs.messages().size();
        search(w, QStringLiteral("T57L-"));
        refusal = dialogs.messages().mid(before).join(u'|');
        // A type alone lists the parts without a code of it; a chosen code the parts with it.
        w->dcb_statcodetype_search->setCurrentIndex(w->dcb_statcodetype_search->findData(57201));
        // The number is still in the field from the refused search, so pressing the button is
        // enough. With the type set and no code checked, T57L-A drops out because it has a code of
        // that type.
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        withoutCode = column(w, QStringLiteral("ART_NUMBER")).join(u',');
        CheckComboSelectKeys(w->dbc_statcode, QStringLiteral("57201"), QStringLiteral(","), true);
        // Checking the key from code doesn't open or close the drop-down, so the close signal that
        // normally ends a user's choice is emitted by hand before the search.
        emit w->dbc_statcode->OnCloseUp(w->dbc_statcode);
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        numbers = column(w, QStringLiteral("ART_NUMBER")).join(u',');
        free = column(w, QStringLiteral("FREE_STORE")).join(u',');
        codes = column(w, QStringLiteral("LT57_OSZ")).join(u',');
        if (TZcxGridDBColumn *c = w->dbgrid->ColumnByFieldName(QStringLiteral("LT57_OSZ")))
            codeCaption = c->Caption();
        // Looked up in the grid itself, to show that the column taken out in the dialog is missing
        // from the result and not just from the list of chosen fields.
        storePriceListed = w->dbgrid->ColumnByFieldName(QStringLiteral("STOREPRICE")) != nullptr;
        // Closing the window lets the opener call below return; without it the test would wait for
        // ever.
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    // Stops here when the handler didn't run; the comparisons below would then only report empty
    // strings.
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(defaults, QStringLiteral("Cikkszám|Megnevezés|Nyilv.ár|Netto e.ár|Br.elad.ár|Euro kód|Csere "
                                       "ár|Minimum készlet|Maximum készlet|"))
        << "the demo warns on Euro codes, so they and the return price are part of the default";
    EXPECT_EQ(chosenAfter, QStringLiteral("Cikkszám|Megnevezés|Netto e.ár|Br.elad.ár|Euro kód|Csere ár|Minimum "
                                          "készlet|Maximum készlet|Szabad készlet|Felh. stat. kód|"));
    EXPECT_TRUE(refusal.contains(QStringLiteral("Válasszon statisztikai kód típust!"))) << refusal.toStdString();
    EXPECT_EQ(withoutCode, QStringLiteral("T57L-B"));
    EXPECT_EQ(numbers, QStringLiteral("T57L-A"));
    EXPECT_EQ(free, QStringLiteral("4"));
    // The cell joins the code and its name with " - ": 'K1' and 'Első osztály' from the seeded
    // row.
    EXPECT_EQ(codes, QStringLiteral("K1 - Első osztály"));
    EXPECT_EQ(codeCaption, QStringLiteral("Teszt osztály"));
    EXPECT_FALSE(storePriceListed);
    EXPECT_EQ(kshType, QStringLiteral("VTSZ")) << "the type marked as default stands";
    EXPECT_FALSE(idleButtons);
    EXPECT_EQ(searchTypes, 4) << "an empty row and the three search types";
}

// A long chain of searches in one window. Each block sets or clears the boxes it needs, because a
// box left ticked by the block before would narrow the next list as well.
TEST_F(PartListTest, ReplacementGroupDeletedPartsAndTheNarrowingBoxes)
{
    // The supplier row names T57L-B by its number, not by its id. It is written only for this
    // test, where it decides which of the two rows can be merged.
    serverSql(QStringLiteral("insert into supplier_ref (supplier_ref_id, cus_id, artnumber, art_descripion) values "
                             "(57201, 1, 'T57L-B', 'Listás betét')"));
    QString group, last, afterLast, byName, boxAfterName, deleted, deletedColumn, withStock, withoutStock, exclusive;
    QString mergeable, labels, typedTo;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        OnModal<TZDualListForm> fields([&](TZDualListForm *f) {
            // The last-number column isn't among the default ones; it has to be added before the
            // REPLACEMENT field can be read.
            choose(f->SrcList, QStringLiteral("Utolsó cikkszám"));
            QTest::mouseClick(f->IncBtn, Qt::LeftButton);
            QTest::mouseClick(f->OkBtn, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_fields, Qt::LeftButton);
        // A number search brings the live parts of its replacement group.
        w->chk_reply_too->setChecked(true);
        search(w, QStringLiteral("T57R-MID"));
        // T57R-OLD belongs to the group too but is marked deleted, so two of the three numbers are
        // expected.
        group = column(w, QStringLiteral("ART_NUMBER")).join(u',');
        last = column(w, QStringLiteral("REPLACEMENT")).join(u',');
        // "Go to last finish" searches the row's last number alone.
        w->dbgrid->SetFocusedRowIndex(0);
        QTest::mouseClick(w->btn_lastfinish, Qt::LeftButton);
        // Packs three facts into one string: the number now in the search field, the rows listed,
        // and whether the group box is still ticked. The expected "T57R-NEW=T57R-NEW" without the
        // suffix means that the button cleared the box.
        afterLast = w->Esearchcode->text() + u'=' + column(w, QStringLiteral("ART_NUMBER")).join(u',') +
                    (w->chk_reply_too->isChecked() ? QStringLiteral(" with group") : QString());
        // Ticked again because the last-number button cleared it; only a ticked box can show that
        // the name criterion clears it.
        w->chk_reply_too->setChecked(true);
        search(w, QStringLiteral("T57R-MID"));
        // A name criterion ends the number search: the box is cleared.
        w->e_searchname->setFocus();
        qiro::test::typeText(w->e_searchname, QStringLiteral("Teszt köztes"));
        // The number T57R-MID stays in its field, so number and name apply together. The button is
        // pressed directly, since search() would type the number anew.
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        byName = column(w, QStringLiteral("ART_NUMBER")).join(u',');
        boxAfterName = w->chk_reply_too->isChecked() ? QStringLiteral("checked") : QStringLiteral("clear");
        // The name has to go, or it would still filter the T57R- search that follows.
        w->e_searchname->clear();
        // "Deleted too" lists deleted parts with their column.
        w->chk_deleted->setChecked(true);
        search(w, QStringLiteral("T57R-"));
        deleted = column(w, QStringLiteral("ART_NUMBER")).join(u',');
        // Rows come sorted by number, MID, NEW, OLD, so ",,y" reads as two empty cells and the
        // mark on the third row.
        deletedColumn = column(w, QStringLiteral("DELETED")).join(u',');
        // Typing on the list searches its first column.
        w->dbgrid->setFocus();
        // "T57R-O" is the shortest prefix that only T57R-OLD has; the typing must therefore move
        // the focus from wherever it was to that row.
        QTest::keyClicks(w->dbgrid, "T57R-O");
        // Lets pending events run before the focused row is read.
        QApplication::processEvents();
        // Without a column being searched typedTo stays empty and its expectation fails, instead
        // of the test following a null pointer.
        if (TZcxGridDBColumn *first = w->dbgrid->IncSearchItem)
            typedTo = first->FieldName() + u'=' + column(w, QStringLiteral("ART_NUMBER")).value(w->dbgrid->FocusedRowIndex());
        w->chk_deleted->setChecked(false);
        // Free stock "Van" and "Nincs" exclude each other and narrow the list.
        w->chk_free_yes->setChecked(true);
        search(w, QStringLiteral("T57L-"));
        withStock = column(w, QStringLiteral("ART_NUMBER")).join(u',');
        // Read once before and once after the barcode box is ticked, with no search in between:
        // the button has to follow the box at once.
        labels = w->b_print_barcode->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden");
        w->chk_barcode_yes->setChecked(true);
        labels += w->b_print_barcode->isVisible() ? QStringLiteral(",shown") : QStringLiteral(",hidden");
        w->chk_barcode_yes->setChecked(false);
        // A part that a supplier price list names is not merged.
        w->chk_free_yes->setChecked(false);
        search(w, QStringLiteral("T57L-"));
        for (int r = 0; r < w->dbgrid->RowCount(); ++r) {
            // The merge button is judged for the focused row, so each row is focused in turn and
            // adds one letter. Row 0 is T57L-A, giving 'y', and row 1 is T57L-B, giving 'n'.
            w->dbgrid->SetFocusedRowIndex(r);
            mergeable += w->b_concatenate->isEnabled() ? QStringLiteral("y") : QStringLiteral("n");
        }
        // "Van" is ticked first so that ticking "Nincs" has something to switch off; "both" would
        // mean that the two boxes stood together.
        w->chk_free_yes->setChecked(true);
        search(w, QStringLiteral("T57L-"));
        w->chk_free_not->setChecked(true);
        exclusive = w->chk_free_yes->isChecked() ? QStringLiteral("both") : QStringLiteral("one");
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        withoutStock = column(w, QStringLiteral("ART_NUMBER")).join(u',');
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_EQ(group, QStringLiteral("T57R-MID,T57R-NEW"));
    // The last number of the chain shows on its own row too, hence T57R-NEW twice.
    EXPECT_EQ(last, QStringLiteral("T57R-NEW,T57R-NEW"));
    EXPECT_EQ(afterLast, QStringLiteral("T57R-NEW=T57R-NEW"));
    EXPECT_EQ(labels, QStringLiteral("hidden,shown"));
    EXPECT_EQ(mergeable, QStringLiteral("yn"));
    EXPECT_EQ(byName, QStringLiteral("T57R-MID"));
    EXPECT_EQ(boxAfterName, QStringLiteral("clear"));
    EXPECT_EQ(deleted, QStringLiteral("T57R-MID,T57R-NEW,T57R-OLD"));
    EXPECT_EQ(deletedColumn, QStringLiteral(",,y"));
    EXPECT_EQ(typedTo, QStringLiteral("ART_NUMBER=T57R-OLD"));
    EXPECT_EQ(withStock, QStringLiteral("T57L-A"));
    EXPECT_EQ(exclusive, QStringLiteral("one"));
    EXPECT_EQ(withoutStock, QStringLiteral("T57L-B"));
}

// The first press has no date and must be refused; the second, with a date, swaps the part list
// for the grid of changes.
TEST_F(PartListTest, NumberAndNameChangesOfAPeriodReplaceTheList)
{
    // SetUp inserted the part under its old name, so this update is the change the period has to
    // show, and it must come before the window reads the changes.
    serverSql(QStringLiteral("update article set art_name = 'Teszt lista tárcsa hűtött' where art_id = 57201"));
    QString refused, changes;
    QStringList waitTexts;
    bool listHidden = false, printable = false, waitLeftOpen = true;
    OnModal<Tarticle_frm> user([&](Tarticle_frm *w) {
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_changes, Qt::LeftButton);
        refused = dialogs.messages().mid(before).join(u'|');
        // Today as the start of the period takes in the update made a moment ago.
        w->de_last_mod_date_search->SetDate(qiro::ToDateTime(qiro::ClockToday()));
        server.journal(true);
        {
            // The changes are read under the wait window, which is gone when they show.
            vhcsalestest::TWaitWindowWatch watch;
            QTest::mouseClick(w->b_changes, Qt::LeftButton);
            // Copied out while the watch is alive; it is gone at the end of this block.
            waitTexts = watch.texts;
            waitLeftOpen = vhcsalestest::TWaitWindowWatch::anyLeftOpen();
        }
        // isVisibleTo(w) asks whether the grid would show within the window, whatever the state of
        // the window itself.
        listHidden = !w->dbgrid->isVisibleTo(w) && w->grid_changes->isVisibleTo(w);
        printable = w->b_print->isEnabled();
        TZcxGridDBColumn *old = w->grid_changes->ColumnByFieldName(QStringLiteral("OLD_NAME"));
        TZcxGridDBColumn *now = w->grid_changes->ColumnByFieldName(QStringLiteral("NEW_NAME"));
        TZcxGridDBColumn *number = w->grid_changes->ColumnByFieldName(QStringLiteral("AKT_ART_NUMBER"));
        // Other parts may have changes in the same period, so only rows of T57L-A count. Two rows
        // for it would join into one longer string and fail the comparison, which also catches a
        // change listed twice.
        for (int r = 0; r < w->grid_changes->RowCount(); ++r)
            if (w->grid_changes->CellValue(r, number->Index()).toString() == QLatin1String("T57L-A"))
                changes += w->grid_changes->CellValue(r, old->Index()).toString() + QStringLiteral(" > ") +
                           w->grid_changes->CellValue(r, now->Index()).toString();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(user.answered());
    EXPECT_TRUE(refused.contains(QStringLiteral("Nincs"))) << refused.toStdString();
    EXPECT_EQ(changes, QStringLiteral("Teszt lista tárcsa > Teszt lista tárcsa hűtött"));
    EXPECT_TRUE(listHidden);
    EXPECT_TRUE(printable);
    // The list must hold exactly one text, so a second wait window would fail as well as a missing
    // one.
    EXPECT_EQ(waitTexts, QStringList{GetLangText(1001434, QStringLiteral("Kérem várjon!"))});
    EXPECT_FALSE(waitLeftOpen);
    bool called = false;
    // The journal is searched for the method by name, to show that the changes came from this
    // server call.
    for (const QJsonValue &entry : server.journal())
        called = called || entry[QStringLiteral("method")].toString() == QLatin1String("stock.get_parts_change_datas");
    EXPECT_TRUE(called);
}

// The window is opened twice. The first opening saves the set and is cancelled; the second touches
// no criterion before it reads the state, so whatever it finds there came from the saved set.
TEST_F(PartListTest, ASavedSetBringsBackItsColumnsAndBoxes)
{
    OnModal<Tarticle_frm> first([&](Tarticle_frm *w) {
        OnModal<TZDualListForm> fields([&](TZDualListForm *f) {
            // Emptying the list first makes the order of the picks the order of the columns. Name
            // before number is the reverse of the default, so a window that fell back to its
            // defaults would be noticed.
            QTest::mouseClick(f->ExclAllBtn, Qt::LeftButton);
            choose(f->SrcList, QStringLiteral("Megnevezés"));
            QTest::mouseClick(f->IncBtn, Qt::LeftButton);
            choose(f->SrcList, QStringLiteral("Cikkszám"));
            QTest::mouseClick(f->IncBtn, Qt::LeftButton);
            QTest::mouseClick(f->OkBtn, Qt::LeftButton);
        });
        QTest::mouseClick(w->btn_fields, Qt::LeftButton);
        w->Esearchcode->setText(QStringLiteral("T57L-"));
        w->chk_free_yes->setChecked(true);
        OnModal<Tssc_saveform> save([](Tssc_saveform *f) {
            f->e_sscname->setText(QStringLiteral("T57 lista"));
            // Saved as the user's default, which is why the second opening takes the set without
            // choosing it from a list.
            f->chk_default_user->setChecked(true);
            f->ZButton1->click();
        });
        // The save form opens inside this click, so its handler stands ready above.
        QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    ASSERT_TRUE(first.answered());
    QString chosen, listed, subtitle;
    bool free = false;
    OnModal<Tarticle_frm> second([&](Tarticle_frm *w) {
        for (int i = 0; i < w->ListBox1->count(); ++i)
            chosen += w->ListBox1->item(i)->text() + u'|';
        free = w->chk_free_yes->isChecked();
        // Nothing is typed here: the number T57L- and the "Van" box both come from the set, and
        // together they leave T57L-A.
        QTest::mouseClick(w->btn_search, Qt::LeftButton);
        listed = column(w, QStringLiteral("ARTNAME")).join(u',');
        subtitle = w->CriteriaDescription();
        w->reject();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tarticle_frm"), {}, QStringLiteral("parts")));
    EXPECT_EQ(chosen, QStringLiteral("Megnevezés|Cikkszám|"));
    EXPECT_TRUE(free);
    EXPECT_EQ(listed, QStringLiteral("Teszt lista tárcsa"));
    // The description opens with the name of the set and "; ", followed by the criteria in words.
    EXPECT_TRUE(subtitle.startsWith(QStringLiteral("T57 lista; "))) << subtitle.toStdString();
    EXPECT_TRUE(subtitle.contains(QStringLiteral("T57L-"))) << subtitle.toStdString();
    EXPECT_TRUE(subtitle.contains(QStringLiteral("Szabad készlet: Van"))) << subtitle.toStdString();
}

// The query's own rules, without a server.
TEST(PartListQuery, ReplacementUnionsSiteModeAndColumns)
{
    // The same criteria object is changed step by step, so each check holds for all settings made
    // up to that line.
    TPartListCriteria c;
    c.number = QStringLiteral("6R0");
    c.replacementToo = true;
    TPartListQuery q = BuildPartListSql(c);
    EXPECT_TRUE(q.numberSearch);
    EXPECT_TRUE(q.sql.contains(QStringLiteral("artnumber_change_group")));
    // Switched-off replacement groups leave only the search values of type 1.
    c.changeGroupsEnabled = false;
    q = BuildPartListSql(c);
    EXPECT_FALSE(q.sql.contains(QStringLiteral("artnumber_change_group")));
    // The search values are a separate branch of the number search and must survive when the group
    // branch goes.
    EXPECT_TRUE(q.sql.contains(QStringLiteral("s.searchtype_code = '1'")));
    // A name ends the number search: no unions at all.
    c.name = QStringLiteral("Fék");
    q = BuildPartListSql(c);
    // The number "6R0" and the replacement box are still set; the name alone turns the number
    // search off.
    EXPECT_FALSE(q.numberSearch);
    EXPECT_FALSE(q.sql.contains(QStringLiteral(" union ")));
    // Unique-site-supplier mode keeps parts of no site or the session's.
    TPartListCriteria site;
    site.number = QStringLiteral("X");
    site.uniqueSiteSupplier = true;
    site.sessionSiteId = 7;
    q = BuildPartListSql(site);
    EXPECT_TRUE(q.sql.contains(QStringLiteral("a.site_id = :psessionsite")));
    bool bound = false;
    // The site must arrive as a bound parameter with the session's value 7, not merely be
    // mentioned in the text of the query.
    for (const auto &p : q.params)
        bound = bound || (p.first == QLatin1String("psessionsite") && p.second.toInt() == 7);
    EXPECT_TRUE(bound);
    // The store price only with its right; the code column only with a type, named after it.
    site.columns = {pliNumber, pliStorePrice, pliStatcodeColumn};
    // The code column was asked for with no type given, so the builder answers with a refusal
    // number.
    EXPECT_EQ(BuildPartListSql(site).refusal, 1011708);
    // The field name is built from the second value: "Gyári-kód á" gives L + GYARI_KODA, with
    // accents removed, the hyphen turned into an underscore and the space dropped.
    site.statColumn = {9, QStringLiteral("Gyári-kód á"), QStringLiteral("Gyári kód")};
    q = BuildPartListSql(site);
    QStringList fields;
    for (const TPartListOutputColumn &out : q.columns)
        fields << out.field;
    // A store price asked for without the right is left out silently, unlike the code column
    // without a type, which refuses the whole query.
    EXPECT_EQ(fields, (QStringList{QStringLiteral("ART_NUMBER"), QStringLiteral("LGYARI_KODA")}));
    site.canViewStorePrice = true;
    EXPECT_EQ(BuildPartListSql(site).columns.size(), 3);
}

} // namespace
