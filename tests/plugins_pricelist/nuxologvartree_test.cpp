// The log window over the errors that reading a price-list workbook logged: each row names its
// workbook, sheet and cell, goes to the cell in the workbook and saves the corrected workbook on
// OK; the variant-tree viewer over the tree read from the workbook; the main window's menu
// entries and the debug options' button that opens the viewer.

#include "chooserfixture.h"
#include "fakeoffice.h"
#include "languagefilescope.h"
#include "windowcheck.h"

#include "base/langtext.h"
#include "controls/zsysmenu.h"
#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/core/excelenv.h"
#include "plugins/pricelist/core/nuxoengine.h"
#include "plugins/pricelist/core/nuxoshared.h"
#include "plugins/pricelist/core/vartree.h"
#include "plugins/pricelist/core/vchdataspace.h"
#include "plugins/pricelist/common/pricelistmodule.h"
#include "plugins/pricelist/ui/nuxodebugfrm.h"
#include "plugins/pricelist/ui/nuxologfrm.h"
#include "plugins/pricelist/ui/nuxomainfrm.h"
#include "plugins/pricelist/ui/nuxovartreefrm.h"
#include "qtwait.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using namespace pricelisttest;
using choosertest::OnModal;
using nuxo::ShowLogWindow;
using nuxo::TZALogFrm;

template <class T> T *Named(QObject *parent, const char *name)
{
    T *child = parent->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// A workbook whose motor power is the text "sok", read and checked by the workbook source:
// the check logs the error with the workbook and its cell.
class ReadWorkbook : public ::testing::Test, protected FakeOfficeScope
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bookMade);
        logArray = logSpace.NewObject<ade::TADArray>();
        nuxo::GlobalLogArray() = logArray;
        log.range = PriceListRange(QVariant(QStringLiteral("sok")));
        engine.Create();
        info.FileName = book;
        engine.SetInfo(&info);
        engine.Open();
        engine.PrepareModels();
        ASSERT_EQ(logArray->Count(), 1);
    }
    void TearDown() override
    {
        engine.Close();
        nuxo::GlobalLogArray() = nullptr;
    }
    // An error the check found outside any workbook.
    void AddPlainError(const QString &message)
    {
        auto *entry = logSpace.NewObject<ade::TADLogObject>();
        entry->SetDataValue(QStringLiteral("Közös adatok"));
        entry->SetMessageText(message);
        logArray->Append(entry);
    }
    QStringList Row(TZALogFrm *w, int r)
    {
        QStringList texts;
        for (int c = 0; c < 3; ++c)
            texts << w->LogGrid()->item(r, c)->text();
        return texts;
    }
    qsizetype Selections() const { return log.macros.count(QStringLiteral("Standard.Module1.Delphi_SelectRange")); }

    qiro::test::MessageDialogRecorder dialogs{mrOk};
    nuxo::TVchDataSpace logSpace;
    ade::TADArray *logArray = nullptr;
    nuxo::TExcelSourceEngine engine;
    nuxo::TExcelSourceInfo info{nullptr};
};

using LogWindowOverAWorkbook = ReadWorkbook;

TEST_F(LogWindowOverAWorkbook, RowsNameTheirCellAndGoThereInTheWorkbook)
{
    AddPlainError(QStringLiteral("Hiányzó csoport"));
    QStringList first, second, current;
    bool gotoFirst = false, gotoSecond = true, excelSecond = true;
    qsizetype selectedBeforeGoing = -1;
    QVariantList selectArgs;
    OnModal<TZALogFrm> answer([&](TZALogFrm *w) {
        first = Row(w, 0);
        second = Row(w, 1);
        gotoFirst = Named<QPushButton>(w, "GotoBtn")->isEnabled();
        current << w->CurrentError()->toPlainText();
        selectedBeforeGoing = Selections();
        QTest::keyClick(w->LogGrid(), Qt::Key_Return);
        selectArgs = log.macroArgs.value(log.macros.lastIndexOf(QStringLiteral("Standard.Module1.Delphi_SelectRange")));
        QTest::keyClick(w->LogGrid(), Qt::Key_Down);
        gotoSecond = Named<QPushButton>(w, "GotoBtn")->isEnabled();
        excelSecond = Named<QPushButton>(w, "ShowExcelBtn")->isEnabled();
        current << w->CurrentError()->toPlainText();
        // Enter on a row without a location only marks it.
        QTest::keyClick(w->LogGrid(), Qt::Key_Return);
        // OK saves the workbook of the selected row.
        QTest::keyClick(w->LogGrid(), Qt::Key_Up);
        QTest::mouseClick(Named<QPushButton>(w, "OkBtn"), Qt::LeftButton);
    });
    const int flags = ShowLogWindow(logArray);
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(first, (QStringList{"arlista.xls", "Octavia", "E5"}));
    EXPECT_EQ(second, (QStringList{"", "", ""}));
    EXPECT_TRUE(gotoFirst);
    EXPECT_FALSE(gotoSecond);
    EXPECT_FALSE(excelSecond);
    ASSERT_EQ(current.size(), 2);
    EXPECT_EQ(current[0], static_cast<ade::TADLogObject *>(logArray->Items(0))->GetMessageText());
    EXPECT_FALSE(current[0].isEmpty());
    EXPECT_TRUE(current[1].isEmpty());
    EXPECT_EQ(selectedBeforeGoing, 0);
    EXPECT_EQ(Selections(), 1); // the row without a location selected nothing
    EXPECT_EQ(selectArgs, (QVariantList{QStringLiteral("Octavia"), QStringLiteral("E5")}));
    EXPECT_EQ(last->state, ovwsNormal); // the office came to the front
    // The workbook had no unsaved changes: it is saved in place.
    EXPECT_EQ(flags, TZALogFrm::lfOk | TZALogFrm::lfVisited | TZALogFrm::lfSaved);
    EXPECT_EQ(log.savedAs, QStringList{book});
}

TEST_F(LogWindowOverAWorkbook, OkSavesOnlyAWorkbookWithoutUnsavedChanges)
{
    struct Case
    {
        const char *name;
        bool unsaved, visit;
        int flags;
        qsizetype saves;
    };
    for (const Case &c : {Case{"unsaved changes, nothing visited", true, false, TZALogFrm::lfOk, 0},
                          Case{"unsaved changes, visited", true, true, TZALogFrm::lfOk | TZALogFrm::lfVisited, 0},
                          Case{"saved, nothing visited", false, false, TZALogFrm::lfOk | TZALogFrm::lfSaved, 1}}) {
        SCOPED_TRACE(c.name);
        log.savedAs.clear();
        last->saved = !c.unsaved;
        OnModal<TZALogFrm> answer([&](TZALogFrm *w) {
            if (c.visit)
                QTest::mouseClick(Named<QPushButton>(w, "GotoBtn"), Qt::LeftButton);
            QTest::keyClick(w->LogGrid(), Qt::Key_Escape); // the OK button is the cancel button
        });
        EXPECT_EQ(ShowLogWindow(logArray), c.flags);
        ASSERT_TRUE(answer.answered());
        EXPECT_EQ(log.savedAs.size(), c.saves);
    }
}

// Left by its close box the window is not closed with OK, yet the caller still learns that
// the user went to an error.
TEST_F(LogWindowOverAWorkbook, ClosedWithoutOkStillTellsThatAnErrorWasVisited)
{
    struct Case
    {
        const char *name;
        bool visit;
        int flags;
    };
    for (const Case &c : {Case{"visited", true, TZALogFrm::lfVisited}, Case{"nothing visited", false, 0}}) {
        SCOPED_TRACE(c.name);
        log.savedAs.clear();
        OnModal<TZALogFrm> answer([&](TZALogFrm *w) {
            if (c.visit)
                QTest::mouseClick(Named<QPushButton>(w, "GotoBtn"), Qt::LeftButton);
            w->close();
        });
        EXPECT_EQ(ShowLogWindow(logArray), c.flags);
        ASSERT_TRUE(answer.answered());
        EXPECT_TRUE(log.savedAs.isEmpty());
    }
}

TEST_F(LogWindowOverAWorkbook, ShowExcelAndAnOfficeLostBeforeOk)
{
    last->state = ovwsMinimized;
    bool stayedOpen = false;
    OnModal<TZALogFrm> answer([&](TZALogFrm *w) {
        QTest::mouseClick(Named<QPushButton>(w, "ShowExcelBtn"), Qt::LeftButton);
        EXPECT_EQ(last->state, ovwsNormal);
        EXPECT_EQ(Selections(), 0); // showing the workbook selects no cell
        // The office went away: OK tells why and leaves the window open.
        last->lost = true;
        QTest::mouseClick(Named<QPushButton>(w, "OkBtn"), Qt::LeftButton);
        stayedOpen = w->isVisible() && w->result() != QDialog::Accepted;
        w->reject();
    });
    EXPECT_EQ(ShowLogWindow(logArray), 0);
    ASSERT_TRUE(answer.answered());
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(log.savedAs.isEmpty());
    ASSERT_GE(dialogs.records().size(), 2); // the window's notice, then the office's failure
    EXPECT_TRUE(dialogs.records().last().Message.contains(QLatin1String("lost connection"))) << dialogs.messages().join(u'|').toStdString();
}

// ---- the variant-tree viewer

using VariantTreeViewer = ReadWorkbook;

QTreeWidgetItem *Child(QTreeWidgetItem *node, int i)
{
    return node ? node->child(i) : nullptr;
}

void ClickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    ASSERT_NE(node, nullptr);
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

TEST_F(VariantTreeViewer, ShowsTheReadTreeAndWhatANodeHolds)
{
    nuxo::TVarArrayField *root = engine.Env()->Tree.get();
    ASSERT_NE(root, nullptr);
    const int position = int(nuxo::RegisteredFields().indexOf(root));
    ASSERT_GE(position, 0);
    nuxo::TZAVarTreeFrm w;
    w.show();
    QTest::mouseClick(Named<QPushButton>(&w, "RefreshBtn"), Qt::LeftButton);
    QComboBox *roots = w.RootList();
    ASSERT_EQ(roots->count(), nuxo::RegisteredFields().size());
    EXPECT_EQ(roots->itemText(position), QStringLiteral("%1: xRootField").arg(position));
    EXPECT_EQ(w.VTree()->topLevelItemCount(), 0); // nothing chosen yet
    roots->setFocus();
    for (int i = 0; i <= position; ++i)
        QTest::keyClick(roots, Qt::Key_Down);
    ASSERT_EQ(w.RootField, root);
    ASSERT_EQ(w.VTree()->topLevelItemCount(), 1);
    QTreeWidgetItem *top = w.VTree()->topLevelItem(0);
    EXPECT_EQ(top->text(0), QStringLiteral("xRootField (0): array[2]"));
    ASSERT_EQ(top->childCount(), 2); // the model and the common data
    QTreeWidgetItem *model = top->child(0);
    EXPECT_TRUE(model->text(0).startsWith(QLatin1String("Item[0]: xModelRootField (1): array[")));
    EXPECT_TRUE(top->child(1)->text(0).startsWith(QLatin1String("Item[1]: xCommonDataField (36)")));
    w.VTree()->expandAll();

    // The root: an array, correct, with its element count.
    ClickNode(w.VTree(), top);
    EXPECT_TRUE(w.DataMemo()->toPlainText().startsWith(QLatin1String("DataSatus: vsCorrect\nItemCount: 2")));
    EXPECT_TRUE(w.DescMemo()->toPlainText().contains(QLatin1String("FType: vtArray;\nFFlags: [vfDynamicSize];")));

    // The motor power that failed its check: where its error lies in the workbook.
    QTreeWidgetItem *force = Child(Child(Child(Child(model, 1), 0), 2), 1);
    ClickNode(w.VTree(), force);
    ASSERT_NE(force, nullptr);
    EXPECT_TRUE(force->text(0).startsWith(QLatin1String("Item[1]: xMotorForceField (9): ")));
    const QStringList desc = w.DescMemo()->toPlainText().split(u'\n');
    EXPECT_EQ(desc, (QStringList{"FId: 9;", "FName: xMotorForceField;", "FNameLangId: 1101013;", "FType: vtInteger;",
                                 "FFlags: [];", "FSize: 0;", "FCancelOnError: No;", "FGetProc: nil;", "FErrProc: nil;",
                                 "FChkProc: nil;"}));
    EXPECT_EQ(w.LoctMemo()->toPlainText().split(u'\n'),
              (QStringList{"FOwner: 3;", "FField: 6;", "FItem: 3;", "FCol: 1;", "FRow: 2;", "",
                           "Trying to call FormatErrorLocation()", "LocStr: [arlista.xls]Octavia!E5;",
                           "LocName: " + GetLangText(1101013, QString()) + ";", "", "Result: TLocationBrowser"}));
    EXPECT_EQ(w.DataMemo()->toPlainText(), QStringLiteral("DataSatus: vsBad"));

    // A table of the common data: no cell of its own, and its cells follow.
    QTreeWidgetItem *groups = Child(top->child(1), 0);
    ClickNode(w.VTree(), groups);
    ASSERT_NE(groups, nullptr);
    EXPECT_TRUE(w.LoctMemo()->toPlainText().endsWith(QLatin1String("\n\nResult: nil")));
    EXPECT_EQ(w.DataMemo()->toPlainText().split(u'\n'),
              (QStringList{"DataSatus: vsBad", "-1\t0 (A)\t1 (B)\t", "0\t1\tKényelem\t"}));

    // The workbook closed, the fields are gone: the viewer starts over instead of reading them.
    engine.Close();
    ClickNode(w.VTree(), w.VTree()->topLevelItem(0));
    QIRO_WAIT_EQ(w.VTree()->topLevelItemCount(), 0, 3000);
    EXPECT_EQ(w.RootField, nullptr);
    EXPECT_EQ(roots->count(), nuxo::RegisteredFields().size());
    EXPECT_EQ(roots->findText(QStringLiteral("%1: xRootField").arg(position)), -1);
    EXPECT_TRUE(w.DataMemo()->toPlainText().isEmpty());
}

// ---- the main window's menu entries and the viewer's button

class PluginMainWindow : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPriceListModule();
        nuxo::ResetPluginShared();
    }
    void TearDown() override
    {
        nuxo::ResetPluginShared();
        ChooserSessionTest::TearDown();
    }
    static QStringList ShownMenu()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *menu = qobject_cast<QMenu *>(w); menu && menu->isVisible()) {
                QStringList texts;
                for (QAction *a : menu->actions())
                    texts << a->text();
                menu->close();
                return texts;
            }
        return {};
    }
};

TEST_F(PluginMainWindow, TheWindowMenuOffersItsTwoEntriesAndTheDebugOptionsOpenTheViewer)
{
    nuxo::TZAMainFrm main;
    ASSERT_TRUE(qiro::test::showAndActivate(&main));
    const QStringList entries{QStringLiteral("&Hibajelentés..."), GetLangText(1004701, QStringLiteral("&Rendszerinformáció..."))};
    // Alt+Space where the focus is, and the context menu of the window's own area.
    // Both come at once; the popup is read before events run (the test platform closes it).
    QTest::keyClick(main.windowHandle(), Qt::Key_Space, Qt::AltModifier);
    EXPECT_EQ(ShownMenu(), entries);
    QContextMenuEvent onTheWindow(QContextMenuEvent::Mouse, QPoint(5, 5), main.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&main, &onTheWindow);
    EXPECT_EQ(ShownMenu(), entries);
    // Switched off, the window offers them no more.
    TZSysMenu *sysMenu = TZSysMenu::FindSysMenu(&main);
    ASSERT_NE(sysMenu, nullptr);
    sysMenu->SetEnabled(false);
    QTest::keyClick(main.windowHandle(), Qt::Key_Space, Qt::AltModifier);
    QApplication::sendEvent(&main, &onTheWindow);
    QApplication::processEvents();
    EXPECT_TRUE(ShownMenu().isEmpty());
    EXPECT_FALSE(main.actions().contains(main.SysPopup()->actions().value(0)));
    sysMenu->SetEnabled(true);
    EXPECT_TRUE(main.actions().contains(main.SysPopup()->actions().value(0)));
    // Both entries do nothing: the window and its mode stay as they were.
    for (QAction *entry : main.SysPopup()->actions())
        entry->trigger();
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.CurrentMode()->ModeKind(), 1);

    QTest::mouseDClick(main.FootPanel(), Qt::LeftButton, {}, QPoint(main.FootPanel()->width() / 2, 3));
    QIRO_WAIT_TRUE(main.DebugOptions()->isVisible(), 3000);
    auto *varTree = Named<QPushButton>(main.DebugOptions(), "VarTreeBtn");
    ASSERT_TRUE(varTree->isEnabled());
    EXPECT_FALSE(main.VarTreeViewer()->isVisible()); // made hidden with the main window
    QTest::mouseClick(varTree, Qt::LeftButton);
    QIRO_WAIT_TRUE(main.VarTreeViewer()->isVisible(), 3000);
    EXPECT_FALSE(main.VarTreeViewer()->isModal());
    EXPECT_EQ(main.VarTreeViewer()->parentWidget(), &main);
    // With no workbook read, the viewer's lists stay empty of trees of this window.
    EXPECT_EQ(main.VarTreeViewer()->VTree()->topLevelItemCount(), 0);
}

TEST_F(PluginMainWindow, TheViewerShowsHungarianTextsAndFitsTheScreen)
{
    choosertest::LanguageFileScope language(0);
    const qiro::crawl::WindowChecker checker(qiro::test::LanguageFile());
    nuxo::TZAVarTreeFrm viewer;
    viewer.show();
    QApplication::processEvents();
    QStringList findings;
    for (const auto &f : checker.Check(&viewer))
        findings << qiro::crawl::FormatFinding(f);
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
    EXPECT_EQ(Named<QPushButton>(&viewer, "CloseBtn")->text(), QStringLiteral("Bezárás"));
}

} // namespace
