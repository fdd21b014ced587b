// The banded table view, the card view and the tree lists, driven offscreen.

#include "controls/zgridbanded.h"
#include "controls/zgridcard.h"
#include "controls/zgridhelpers.h"
#include "controls/zgridtree.h"
#include "controlstestsupport.h"
#include "rpc/memtable.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTest>

using qiro::grid::SortOrder;

namespace {

// Drives the banded table view, the card view and the tree lists with key presses, clicks and
// cursor moves, and reads back what they show. The fixture holds five records, where PARENT names
// the ID of the record above or is null for a root. A view attached to the source follows the
// table's cursor, and a move in the view moves that cursor in turn. Registered style sheets are
// shared by all views of a kind, so a test that registers one puts null back before its local
// sheet is destroyed.
struct GridViewsFixture : ::testing::Test
{
    TZMemTable table;
    TZDataSource source;

    void SetUp() override
    {
        // Sites of a dealer: a head office with branches, one branch with a workshop.
        table.FieldDefs().Add("ID", ftInteger);
        table.FieldDefs().Add("PARENT", ftInteger);
        table.FieldDefs().Add("NAME", ftString, 40);
        table.FieldDefs().Add("AMOUNT", ftFloat);
        table.FieldDefs().Add("ACTIVE", ftString, 1);
        table.Open();
        // The PARENT values make this tree: 1 holds 2 and 3, 2 holds 4, and 5 stands alone as a
        // second root.
        table.AppendRecord({1, QVariant(), "Központ", 1000.5, "Y"});
        table.AppendRecord({2, 1, "Győri telephely", 250.25, "Y"});
        table.AppendRecord({3, 1, "Pécsi telephely", 80.0, "N"});
        table.AppendRecord({4, 2, "Győri szerviz", 12.0, "Y"});
        table.AppendRecord({5, QVariant(), "Raktár", 3.5, "N"});
        // The cursor is back on the first record before the source is attached, so the views start
        // from there.
        table.First();
        source.SetDataSet(&table);
    }
};

} // namespace

// --- banded table view -------------------------------------------------------------

TEST_F(GridViewsFixture, BandedViewShowsBandHeadersOverTheirColumns)
{
    TZcxGrid grid;
    grid.resize(600, 300);
    auto *view = new TZcxGridDBBandedTableView;
    grid.SetView(view);
    view->SetDataSource(&source);
    TZcxGridBand *site = view->CreateBand();
    site->Language()->SetDefCaption("Telep&hely");
    site->Language()->Changed();
    TZcxGridBand *money = view->CreateBand();
    money->Language()->SetDefCaption("Pénz");
    money->Language()->Changed();
    for (const char *name : {"ID", "NAME", "AMOUNT"}) {
        TZcxGridDBColumn *c = view->CreateColumn();
        c->SetFieldName(name);
        c->SetWidth(90);
        // Bands are numbered in the order they were created: ID and NAME go under band 0, AMOUNT
        // alone under band 1.
        view->SetColumnBandIndex(c, QByteArray(name) == "AMOUNT" ? 1 : 0);
    }
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    // The single ampersand marks an access key and is not part of the shown caption.
    EXPECT_EQ(site->Caption(), "Telephely");
    QWidget *bands = view->BandHeader();
    ASSERT_TRUE(bands->isVisible());
    EXPECT_LE(bands->geometry().bottom(), view->horizontalHeader()->geometry().top());
    const QRect first = view->BandHeaderRect(0);
    const QRect second = view->BandHeaderRect(1);
    // Each band spans its columns: at least their 90 pixels, wider where a value needs it.
    const QHeaderView *header = view->horizontalHeader();
    EXPECT_GE(header->sectionSize(1), 90);
    EXPECT_EQ(first.width(), header->sectionSize(0) + header->sectionSize(1));
    EXPECT_EQ(second.width(), header->sectionSize(2));
    EXPECT_GE(second.width(), 90);
    // QRect::right() is left + width - 1, so the + 1 means that the bands touch with neither gap
    // nor overlap.
    EXPECT_EQ(second.left(), first.right() + 1);
    // A hidden column narrows its band; a band without visible columns shows nothing.
    view->GetColumn(2)->SetVisible(false);
    // AMOUNT was the only column of band 1, so hiding it leaves the band an empty rectangle.
    EXPECT_TRUE(view->BandHeaderRect(1).isEmpty());
    EXPECT_TRUE(view->OptionsView.LineNumbers());
    // Five records need one digit, so the number column is as wide as the "5".
    EXPECT_EQ(view->OptionsView.LineNumberWidth(), view->fontMetrics().horizontalAdvance("5"));
}

TEST_F(GridViewsFixture, BandedViewCopiesWhateverCopyingSaysAndTakesTheBandedSheet)
{
    TZcxGridBandedTableViewStyleSheet banded;
    TZcxGridTableViewStyleSheet plain;
    TcxStyle red;
    red.Color = Qt::red;
    banded.SetStyle(ssContent, &red);
    TZcxRegisteredStyleSheet::Of(TZStyleKind::BandedTableView).SetStyleSheet(&banded);
    // A sheet for the plain table view is registered as well, so the check below fails if the
    // banded view looks under the wrong kind.
    TZcxRegisteredStyleSheet::Of(TZStyleKind::TableView).SetStyleSheet(&plain);
    {
        // The inner scope destroys the grid and its view while both sheets are still registered
        // and alive.
        TZcxGrid grid;
        auto *view = new TZcxGridDBBandedTableView;
        grid.SetView(view);
        view->SetDataSource(&source);
        view->CreateAllColumns();
        EXPECT_EQ(view->Styles()->StyleSheet(), &banded);
        EXPECT_EQ(view->Styles()->Effective(ssContent)->Color, QColor(Qt::red));
        grid.show();
        view->OptionsData.Copying = false;
        // An empty clipboard rules out that text left from before passes the check.
        QApplication::clipboard()->clear();
        view->SetFocusedRowIndex(0);
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        // Ctrl+C copies although Copying is off. Fields are separated by tabs; the two tabs in a
        // row enclose PARENT, which is null in the first record.
        EXPECT_TRUE(QApplication::clipboard()->text().startsWith("1\t\tKözpont"));
        // Left with no sortable column changes nothing.
        for (int i = 0; i < view->ColumnCount(); ++i)
            view->GetColumn(i)->Sorting = false;
        QTest::keyClick(view, Qt::Key_Left);
        for (int i = 0; i < view->ColumnCount(); ++i)
            EXPECT_EQ(view->GetColumn(i)->SortOrder(), SortOrder::None);
    }
    // The sheets are locals of this test, so they are withdrawn before they go out of scope; a
    // view made later would otherwise be given a dangling pointer.
    TZcxRegisteredStyleSheet::Of(TZStyleKind::BandedTableView).SetStyleSheet(nullptr);
    TZcxRegisteredStyleSheet::Of(TZStyleKind::TableView).SetStyleSheet(nullptr);
}

// --- card view --------------------------------------------------------------------------

TEST_F(GridViewsFixture, CardViewShowsOneCardPerRecordAndFollowsTheCursor)
{
    // Declared before the views and so destroyed after them: one of them keeps this sheet to the
    // end of the test.
    TZcxGridCardViewStyleSheet sheet;
    TZcxRegisteredStyleSheet::Of(TZStyleKind::CardView).SetStyleSheet(&sheet);
    TZcxGridDBCardView view;
    EXPECT_EQ(view.Styles()->StyleSheet(), &sheet);
    TZcxGridDBCardView own;
    // Leaving the global sheet keeps the one in force at that moment, and later registrations no
    // longer reach this view.
    own.SetUseGlobalStyleSheet(false);
    TZcxRegisteredStyleSheet::Of(TZStyleKind::CardView).SetStyleSheet(nullptr);
    TZcxGridCardViewStyleSheet other;
    TZcxRegisteredStyleSheet::Of(TZStyleKind::CardView).SetStyleSheet(&other);
    EXPECT_EQ(view.Styles()->StyleSheet(), &other);
    EXPECT_EQ(own.Styles()->StyleSheet(), &sheet) << "a view off the global sheet keeps its own";
    // This sheet was declared after the views and is destroyed before them, so it has to be
    // withdrawn here.
    TZcxRegisteredStyleSheet::Of(TZStyleKind::CardView).SetStyleSheet(nullptr);

    view.resize(600, 400);
    view.SetDataSource(&source);
    TZColumnDef name{1, "NAME", "Név", 0, 65, true, false, 0, 0, {}, {}, "Telephely", 12};
    TZColumnDef amount{2, "AMOUNT", "Összeg", 0};
    // Without a group text the caption stays as given; only the row above is shown as "Telephely -
    // Név".
    AddCardRowFromDef(&view, name, true, false, -1);
    AddCardRowFromDef(&view, amount, true, false, 0); // moved to the top
    TZcxGridDBCardViewRow *hidden = view.CreateRow();
    hidden->SetFieldName("ID");
    hidden->SetVisible(false);
    EXPECT_EQ(view.Rows(0)->FieldName(), "AMOUNT");
    EXPECT_EQ(view.Rows(1)->Language()->LanguageID(), -1);
    // The argument counts records from 0, so 1 is the second record. Each line pairs a caption
    // with a text in row order, and the hidden ID row is left out: two lines from three rows.
    const auto lines = view.CardLines(1);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(1).first, "Telephely - Név");
    EXPECT_EQ(lines.at(1).second, "Győri telephely");
    // Numbers read in the program's format settings (decimal comma).
    EXPECT_EQ(lines.at(0).second, QStringLiteral("250,25"));
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.model()->rowCount(), 5);
    const QRect third = view.visualRect(view.model()->index(2, 0));
    ASSERT_FALSE(third.isEmpty());
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, third.center());
    // RecNo counts from 1 and model rows from 0, so the card at row 2 is record 3.
    EXPECT_EQ(table.RecNo(), 3);
    table.Last();
    // The other direction: moving the table's cursor makes the last card, row 4, current.
    EXPECT_EQ(view.currentIndex().row(), 4);
}

TEST_F(GridViewsFixture, AssigningACardRowCopiesItsCaptionLink)
{
    TZcxGridDBCardView view;
    TZcxGridDBCardViewRow *from = view.CreateRow();
    from->SetFieldName("NAME");
    from->Language()->SetDefCaption(QStringLiteral("&Név"));
    from->Language()->SetLanguageID(12);
    from->SetVisible(false);
    from->DisplayFormat = QStringLiteral(",##0.00");
    // The target is a new row with nothing set, so the values checked below can only come from
    // Assign.
    TZcxGridDBCardViewRow *to = view.CreateRow();
    to->Assign(*from);
    EXPECT_EQ(to->Language()->LanguageID(), 12);
    // DefCaption is the raw text, so the ampersand must survive the copy, unlike in a shown
    // caption.
    EXPECT_EQ(to->Language()->DefCaption(), QStringLiteral("&Név"));
    EXPECT_EQ(to->FieldName(), "NAME");
    EXPECT_FALSE(to->Visible());
    EXPECT_EQ(to->DisplayFormat, QStringLiteral(",##0.00"));
}

// --- tree lists ---------------------------------------------------------------------------

TEST_F(GridViewsFixture, TreeListHangsRecordsUnderTheirParentsAndMovesWithLeftAndRight)
{
    TZcxDBTreeList tree;
    tree.resize(500, 300);
    tree.SetDataSource(&source);
    tree.SetKeyField("ID");
    tree.SetParentField("PARENT");
    TZcxDBTreeListColumn *name = tree.CreateColumn();
    name->SetFieldName("NAME");
    // The doubled ampersand, which Qt would show as a literal one, is dropped like the single one
    // at the end.
    name->Language()->SetDefCaption("&&Név&");
    name->Language()->Changed();
    EXPECT_EQ(name->Caption(), "Név") << "every ampersand goes";
    TZcxDBTreeListColumn *amount = tree.CreateColumn();
    amount->SetFieldName("AMOUNT");
    tree.show();
    tree.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    TZcxTreeListModel *model = tree.TreeModel();
    // Only the records with a null PARENT stand at the top level; the other three are reached
    // through their parents.
    ASSERT_EQ(model->rowCount(), 2); // Központ, Raktár
    const QModelIndex centre = model->index(0, 0);
    EXPECT_EQ(model->rowCount(centre), 2);
    // Siblings keep the order of the table: record 2 is child 0, record 3 child 1.
    EXPECT_EQ(model->data(model->index(1, 0, centre)).toString(), "Pécsi telephely");
    EXPECT_EQ(model->rowCount(model->index(0, 0, centre)), 1);
    EXPECT_FALSE(tree.Options.Editing || tree.Options.Inserting || tree.Options.Deleting || tree.Options.CellSelect);
    EXPECT_EQ(tree.editTriggers(), QAbstractItemView::NoEditTriggers);

    tree.setCurrentIndex(centre);
    QTest::keyClick(&tree, Qt::Key_Right); // expands and goes to the first child
    EXPECT_TRUE(tree.isExpanded(centre));
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "Győri telephely");
    QTest::keyClick(&tree, Qt::Key_Right);
    QTest::keyClick(&tree, Qt::Key_Right); // to the workshop, a leaf
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "Győri szerviz");
    QTest::keyClick(&tree, Qt::Key_Right); // a leaf: nothing
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "Győri szerviz");
    QTest::keyClick(&tree, Qt::Key_Left); // not expanded: up to the parent
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "Győri telephely");
    QTest::keyClick(&tree, Qt::Key_Left); // expanded: only collapses
    EXPECT_FALSE(tree.isExpanded(tree.currentIndex()));
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "Győri telephely");
    // The same key on the same record, now collapsed, goes up to its parent. Left thus takes two
    // presses to leave an open branch: one to close it, one to climb.
    QTest::keyClick(&tree, Qt::Key_Left);
    EXPECT_EQ(table.FieldByName("NAME")->AsString(), "Központ");

    // The cursor moved elsewhere shows there; a changed record keeps the tree open.
    table.Locate("ID", 4, 0);
    // Positions count the table's records from 0, so ID 4 is position 3. The record is found
    // although its branch was collapsed just before.
    EXPECT_EQ(model->positionOf(tree.currentIndex()), 3);
    table.Edit();
    table.FieldByName("NAME")->SetAsString("Győri gyorsszerviz");
    table.Post();
    // The row here is the record's position in the table, not the line on screen, where the two
    // roots' branches shift the records.
    EXPECT_EQ(tree.CellText(3, 0), "Győri gyorsszerviz");
    // The index is asked for again instead of reusing the one taken above, since a plain
    // QModelIndex need not stay valid once the model has changed.
    EXPECT_TRUE(tree.isExpanded(model->indexOfPosition(0)));
}

TEST_F(GridViewsFixture, TreeListCellSelectLeavesInnerCellsToTheView)
{
    TZcxTreeList tree;
    tree.Options.CellSelect = true;
    // Selecting items rather than rows lets a single cell be current, which the key handling below
    // depends on.
    tree.setSelectionBehavior(QAbstractItemView::SelectItems);
    tree.ColumnLanguage(1)->SetDefCaption("Ö&ssz&eg");
    tree.ColumnLanguage(1)->Changed();
    EXPECT_EQ(tree.headerItem()->text(1), "Összeg");
    // No data source here: the items are added by hand, and the tree owns them through their
    // parent.
    auto *root = new QTreeWidgetItem(&tree, QStringList{"Központ", "1000"});
    new QTreeWidgetItem(root, QStringList{"Győr", "250"});
    tree.show();
    tree.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    tree.setCurrentItem(root, 1);
    // With CellSelect on, Left acts on the tree only from the first column; from column 1 it is an
    // ordinary cell move to column 0.
    QTest::keyClick(&tree, Qt::Key_Left); // second column: the view moves the cell focus
    EXPECT_EQ(tree.currentColumn(), 0);
    EXPECT_FALSE(tree.isExpanded(tree.currentIndex()));
    tree.setCurrentItem(root, 1);
    // Right is the mirror case: column 1 is the last one, so there is no cell to move to and the
    // key opens the branch instead.
    QTest::keyClick(&tree, Qt::Key_Right); // last column: expands and goes to the child
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(tree.currentItem()->text(0), "Győr");
}

TEST_F(GridViewsFixture, TreeListColumnsTakeTheAmountFormat)
{
    TZcxDBTreeList tree;
    tree.SetDataSource(&source);
    TZcxDBTreeListColumn *amount = tree.CreateColumn();
    amount->SetFieldName("AMOUNT");
    amount->PropertiesClassName = "TcxCurrencyEditProperties";
    TZcxDBTreeListColumn *active = tree.CreateColumn();
    active->SetFieldName("ACTIVE");
    active->PropertiesClassName = "TcxCheckBoxProperties";
    // Starts with a value other than the expected one, so the "Y" read below must have been set by
    // the formatting call.
    active->CheckedValue = "I";
    TZcxDBTreeListColumn *skipped = tree.CreateColumn();
    skipped->SetFieldName("AMOUNT");
    // A Tag of -1 keeps a column out of the formatting, even though it shows the same AMOUNT field
    // as the first one.
    skipped->Tag = -1;
    FormatTreeListColumns(&tree, 2);
    EXPECT_FALSE(amount->DisplayFormat.isEmpty());
    EXPECT_EQ(amount->FooterFormat, amount->DisplayFormat);
    // The format is put on the data set's field too, not only on the column and its footer, so it
    // reaches beyond this tree.
    EXPECT_EQ(table.FieldByName("AMOUNT")->DisplayFormat, amount->DisplayFormat);
    EXPECT_EQ(active->CheckedValue, "Y");
    EXPECT_TRUE(skipped->DisplayFormat.isEmpty());
}
