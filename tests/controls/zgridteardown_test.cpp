// Closing a shown list: every grid family stops showing its model before the members
// the model reads from are destroyed (a header hidden or laid out during the close asks
// the model for texts and sizes).

#include "controls/zdbgrid.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "controls/zgridcard.h"
#include "controls/zgridtree.h"
#include "controls/zpivotgrid.h"
#include "rpc/memtable.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Watches the item views of a control (the control itself if it is one, and their
// headers). A view hidden while the control is being destroyed that still shows the
// model it had before asks it for every header text and size hint and a cell, as Qt
// does while the closing window settles: from destroyed members, unless detached.
class TeardownWatch : public QObject
{
public:
    explicit TeardownWatch(QWidget *control)
    {
        QList<QAbstractItemView *> views = control->findChildren<QAbstractItemView *>();
        if (auto *view = qobject_cast<QAbstractItemView *>(control))
            views.prepend(view);
        for (QAbstractItemView *view : views) {
            view->installEventFilter(this);
            m_models.insert(view, view->model());
        }
    }
    // Set just before the control is destroyed.
    bool closing = false;
    QStringList stillShown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!closing || event->type() != QEvent::Hide)
            return false;
        // A view whose own destructor has run already is a plain widget by now (the
        // control itself): only the views still whole, its headers and inner views, ask.
        auto *view = qobject_cast<QAbstractItemView *>(watched);
        if (!view)
            return false;
        QAbstractItemModel *model = view->model();
        if (!model || model != m_models.value(view))
            return false;
        stillShown << QString::fromLatin1(view->metaObject()->className());
        for (int c = 0; c < model->columnCount(); ++c)
            model->headerData(c, Qt::Horizontal);
        if (model->rowCount() > 0 && model->columnCount() > 0)
            model->data(model->index(0, 0));
        if (auto *header = qobject_cast<QHeaderView *>(view))
            header->sizeHint();
        return false;
    }

private:
    QHash<QObject *, QAbstractItemModel *> m_models;
};

struct GridTeardownFixture : ::testing::Test
{
    TZMemTable table;
    TZDataSource source;

    void SetUp() override
    {
        table.FieldDefs().Add("ID", ftInteger);
        table.FieldDefs().Add("PARENT", ftInteger);
        table.FieldDefs().Add("CITY", ftString, 30);
        table.FieldDefs().Add("AMOUNT", ftFloat);
        table.Open();
        table.AppendRecord({1, QVariant(), "Győr", 100.0});
        table.AppendRecord({2, 1, "Budapest", 50.0});
        table.AppendRecord({3, 1, "Pécs", 70.0});
        table.First();
        source.SetDataSet(&table);
    }
};

struct Family
{
    const char *name;
    std::function<QWidget *(TDataSource *)> make;
};

const Family families[] = {
    {"TZDBGrid",
     [](TDataSource *source) -> QWidget * {
         auto *grid = new TZDBGrid;
         grid->SetDataSource(source);
         for (const char *field : {"CITY", "AMOUNT"})
             grid->AddColumn()->SetFieldName(field);
         return grid;
     }},
    {"TZcxGridDBTableView",
     [](TDataSource *source) -> QWidget * {
         auto *view = new TZcxGridDBTableView;
         view->SetDataSource(source);
         view->CreateAllColumns();
         return view;
     }},
    {"TZcxGridDBBandedTableView",
     [](TDataSource *source) -> QWidget * {
         auto *view = new TZcxGridDBBandedTableView;
         view->SetDataSource(source);
         view->CreateBand()->SetCaption(QStringLiteral("Telephely"));
         for (const char *field : {"CITY", "AMOUNT"}) {
             TZcxGridDBColumn *column = view->CreateColumn();
             column->SetFieldName(field);
             view->SetColumnBandIndex(column, 0);
         }
         return view;
     }},
    {"TZcxGridDBCardView",
     [](TDataSource *source) -> QWidget * {
         auto *view = new TZcxGridDBCardView;
         view->SetDataSource(source);
         for (const char *field : {"CITY", "AMOUNT"})
             view->CreateRow()->SetFieldName(field);
         return view;
     }},
    {"TZcxDBTreeList",
     [](TDataSource *source) -> QWidget * {
         auto *tree = new TZcxDBTreeList;
         tree->SetDataSource(source);
         tree->SetKeyField("ID");
         tree->SetParentField("PARENT");
         for (const char *field : {"CITY", "AMOUNT"})
             tree->CreateColumn()->SetFieldName(field);
         return tree;
     }},
    {"TZcxDBPivotGrid",
     [](TDataSource *source) -> QWidget * {
         auto *grid = new TZcxDBPivotGrid;
         grid->BeginUpdate();
         TZcxDBPivotGridField *city = grid->CreateField();
         city->SetFieldName("CITY");
         city->SetArea(faRow);
         TZcxDBPivotGridField *amount = grid->CreateField();
         amount->SetFieldName("AMOUNT");
         amount->SetArea(faData);
         grid->Groups().Add()->Add(city);
         grid->SetDataSource(source);
         grid->EndUpdate();
         return grid;
     }},
};

} // namespace

TEST_F(GridTeardownFixture, ShownGridsStopShowingTheirModelBeforeTheyAreDestroyed)
{
    for (const Family &family : families) {
        SCOPED_TRACE(family.name);
        std::unique_ptr<QWidget> control(family.make(&source));
        control->resize(500, 300);
        control->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(control.get()));
        auto *view = control->findChild<QAbstractItemView *>();
        if (!view)
            view = qobject_cast<QAbstractItemView *>(control.get());
        ASSERT_NE(view, nullptr);
        EXPECT_GT(view->model()->rowCount(), 0) << "the control shows the records before it closes";
        TeardownWatch watch(control.get());
        watch.closing = true;
        control.reset();
        EXPECT_TRUE(watch.stillShown.isEmpty()) << watch.stillShown.join(QStringLiteral(", ")).toStdString();
    }
}

TEST_F(GridTeardownFixture, ClosingTheWindowOfAGridLeavesTheDataSetUsable)
{
    // A window with its grids as children goes first, the data outlives it.
    for (const Family &family : families) {
        SCOPED_TRACE(family.name);
        auto window = std::make_unique<QWidget>();
        QWidget *control = family.make(&source);
        control->setParent(window.get());
        control->resize(400, 200);
        window->resize(500, 300);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window.reset();
        table.Next();
        EXPECT_EQ(table.RecNo(), 2);
        table.First();
    }
}

TEST_F(GridTeardownFixture, DestroyingATableViewRunsNoneOfItsOwnersRowHandlers)
{
    // A register window's handler of the focused row reads its query, which the window
    // destroys before its grid: detaching the view must not call it.
    for (const Family &family : families) {
        std::unique_ptr<QWidget> control(family.make(&source));
        auto *view = qobject_cast<TZcxGridDBTableView *>(control.get());
        if (!view)
            continue;
        SCOPED_TRACE(family.name);
        control->resize(500, 300);
        control->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(control.get()));
        int changes = 0;
        QObject::connect(view, &TZcxGridDBTableView::FocusedRowChanged, [&changes](int) { ++changes; });
        view->setCurrentIndex(view->model()->index(1, 0));
        ASSERT_GT(changes, 0) << "the handler hears a row change while the view is alive";
        changes = 0;
        control.reset();
        EXPECT_EQ(changes, 0);
    }
}
