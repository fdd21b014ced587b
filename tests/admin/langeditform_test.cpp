// The in-place translation window over a language file of its own: a Ctrl+click on a
// control opens it at the control's text, a save reaches the open windows at once and
// asks the source to save, composite texts are edited part by part, the child
// controls' texts are edited from the control tree, texts the language file cannot
// hold are refused with nothing stored, and the incomplete and duplicated ids are
// listed. The window talks to the language source only, so no server is involved.

#include "chooserfixture.h"

#include "admin/langeditform.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "rpc/memtable.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace choosertest;

namespace {

// Gives each test a language file, provider and source of its own, so a saved text cannot leak
// into the next test. The window under test is reached through process-wide hooks (provider,
// in-place editor, caption suffix); SetUp replaces them and TearDown puts them back or clears
// them.
class LangEditFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("wordsr.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // 20 is a composite text; 30 and 32 lack their English text; 31 and 32 hold
        // the same text in both languages.
        file.write(QStringLiteral("ID;Magyar;English\r\n"
                                  "10;Mentés;Save\r\n"
                                  "12;Igen;Yes\r\n"
                                  "13;Nem;No\r\n"
                                  "20;12,13;12,13\r\n"
                                  "30;Szűrő;\r\n"
                                  "31;OK;OK\r\n"
                                  "32;;\r\n"
                                  "40;Partnerek;Partners\r\n")
                       .toUtf8());
        // Closed before the provider gets the path, so that the buffered rows are on disk when the
        // file is read.
        file.close();
        m_provider = std::make_unique<ProgramLanguageFile>(path);
        // Remembered before it is replaced, because TearDown has to restore it.
        m_previousProvider = qiro::CurrentLocationProvider();
        qiro::SetCurrentLocationProvider(m_provider.get());
        source = std::make_unique<TZLangData>();
        source->SetIdFieldName(QStringLiteral("ID"));
        source->TakeDataSource(std::make_unique<TZDataSource>());
        // Language 1 is the English column, so a label with id 12 shows "Yes". The same numbering
        // is used by the edit boxes: 0 is Hungarian, 1 is English.
        LoadLanguageData(1, source.get());
        source->SetEditable(true);
        // The handler only counts requests, so the tests can tell a save that was asked for from a
        // refused one.
        source->OnSave = [this](QObject *) { ++saves; };
        qiro::InstallLangEditForm();
        // The window captions as the test gives them, without a session's suffix.
        m_previousSuffix = GetFormCaptionSuffix();
        SetFormCaptionSuffix(QString());
    }

    // The order matters: the window goes while the source it edits still exists, then the editor
    // hook and the source. The earlier provider is put back while m_provider is still alive, as
    // members are destroyed only after TearDown, so the global pointer does not dangle.
    void TearDown() override
    {
        qiro::FreeLangEditForm();
        qiro::SetInPlaceEditor({});
        source.reset();
        qiro::SetCurrentLocationProvider(m_previousProvider);
        SetFormCaptionSuffix(m_previousSuffix);
    }

    // Reads the source in memory and not the file; the list is in column order, so id 12 gives
    // {"Igen", "Yes"}.
    QStringList texts(int id)
    {
        QStringList out;
        source->GetTextsOfID(out, id);
        return out;
    }

    // Opens the window with a Ctrl+click on control and runs action in it.
    bool ctrlClick(QWidget *control, const std::function<void(TLangEditForm *)> &action)
    {
        // Has to exist before the click, because the window runs modally inside that click. The
        // action may close the window itself; if it is still visible afterwards, it is closed
        // here, as otherwise the click would not return. That also covers an ASSERT that leaves
        // the action early.
        OnModal<TLangEditForm> editor([&](TLangEditForm *w) {
            action(w);
            if (w->isVisible())
                qiro::test::click(w->CloseButton);
        });
        qiro::test::click(control, Qt::ControlModifier);
        // False if no window came up, which is why callers wrap the call in ASSERT_TRUE.
        return editor.answered();
    }

    // Selecting everything first makes the typed text replace the old one. The characters arrive
    // as key events, the way a user's typing does, whereas setText would bypass the box's key
    // handling.
    static void typeInto(QLineEdit *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    // Clicks the middle of the cell's rectangle on the viewport, so the row has to be scrolled
    // into view; row and column count from 0.
    static void clickRow(QAbstractItemView *view, int row, int column = 0)
    {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, column)).center());
    }
    // Finds the column by its field name, so the view must have a column for that field. The
    // single click comes first and makes the row current before the double-click.
    static void doubleClickRow(TZcxGridDBTableView *view, int row, const QString &field)
    {
        const int column = view->ColumnByFieldName(field)->Index();
        clickRow(view, row, column);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, column)).center());
    }

    // Flattens the tree depth first, two spaces per level: a grandchild of the starting item has
    // depth 2 and gets four spaces. Structure and captions can thus be compared as one list.
    static QStringList treeLines(QTreeWidgetItem *item, int depth = 0)
    {
        QStringList lines{QString(depth * 2, u' ') + item->text(0)};
        for (int i = 0; i < item->childCount(); ++i)
            lines += treeLines(item->child(i), depth + 1);
        return lines;
    }

    // Keeps the record order, so comparing with an expected list checks the sequence as well as
    // the ids.
    static QList<int> listedIds(TLangEditForm *w)
    {
        QList<int> ids;
        TZMemTable *table = w->LangIdsTable();
        for (int i = 0; i < table->RecordCount(); ++i)
            ids << table->ValueAt(i, table->FieldByName(QStringLiteral("LangId"))).toInt();
        return ids;
    }

    std::unique_ptr<TZLangData> source;
    // Collects the message boxes of the whole test and is not emptied between windows, so a loop
    // has to compare with an earlier count.
    qiro::test::MessageDialogRecorder dialogs;
    int saves = 0;

private:
    // Declared before the provider and so destroyed after it: the directory is removed only when
    // nothing reads the file in it any more.
    QTemporaryDir m_dir;
    std::unique_ptr<ProgramLanguageFile> m_provider;
    // Not owned, only kept for TearDown.
    TZLocationProvider *m_previousProvider = nullptr;
    QString m_previousSuffix;
};

TEST_F(LangEditFormTest, CtrlClickEditsTheControlsTextAndTheOpenWindowsFollowAtOnce)
{
    // Both share id 12 but only the first is clicked; the second shows that a save reaches every
    // control of the id.
    TZLabel label, sameText;
    for (TZLabel *l : {&label, &sameText}) {
        l->Language()->SetLanguageID(12);
        l->resize(80, 20);
        l->show();
    }
    label.setObjectName(QStringLiteral("lbl_yes"));
    ASSERT_EQ(label.text(), QStringLiteral("Yes"));
    // Both start with the value that would fail the later check, so an action that never ran
    // cannot pass unnoticed.
    bool savedEnabledBeforeTyping = true, readOnlyAfterClose = false;
    ASSERT_TRUE(ctrlClick(&label, [&](TLangEditForm *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Nyelvi szerkesztő"));
        EXPECT_EQ(w->SelectedId(), 12);
        EXPECT_EQ(w->ItemEdit(0)->text(), QStringLiteral("Igen"));
        EXPECT_EQ(w->ItemEdit(1)->text(), QStringLiteral("Yes"));
        EXPECT_FALSE(w->gx_list->isVisible()) << "no parts for a plain text";
        EXPECT_EQ(w->ParentNameLabel->text(), QStringLiteral("A(z) \"Yes\" vezérlő alárendelt vezérlői (példány: TZLabel.lbl_yes)"));
        savedEnabledBeforeTyping = w->SaveButton->isEnabled();
        typeInto(w->ItemEdit(1), QStringLiteral("Yes please"));
        EXPECT_TRUE(w->SaveButton->isEnabled());
        qiro::test::click(w->SaveButton);
        EXPECT_FALSE(w->SaveButton->isEnabled());
        EXPECT_EQ(label.text(), QStringLiteral("Yes please")) << "the open window follows at once";
        EXPECT_EQ(sameText.text(), QStringLiteral("Yes please"));
        EXPECT_EQ(saves, 1) << "the source is asked to save";
        // Saving does not end the edit state of the source; closing the window does, as the check
        // after the click shows.
        EXPECT_TRUE(source->Editing());
    }));
    EXPECT_FALSE(savedEnabledBeforeTyping) << "filling the boxes does not enable saving";
    EXPECT_EQ(texts(12), (QStringList{"Igen", "Yes please"}));
    EXPECT_FALSE(source->Editing());

    // Opened again (the same window), another id chosen in the list shows its texts
    // without enabling saving; outside editable mode typing does not enable it.
    TLangEditForm *first = qiro::LangEditFormWindow();
    // The pointer taken between the two openings is still the window that appears, so closing it
    // did not destroy it.
    ASSERT_TRUE(ctrlClick(&label, [&](TLangEditForm *w) {
        EXPECT_EQ(w, first);
        // Row 0 is id 10, the first row of the file, although the window was opened at 12.
        clickRow(w->LangIDsList, 0);
        EXPECT_EQ(w->SelectedId(), 10);
        EXPECT_EQ(w->ItemEdit(1)->text(), QStringLiteral("Save"));
        EXPECT_FALSE(w->SaveButton->isEnabled());
        w->SetEditable(false);
        readOnlyAfterClose = w->ItemEdit(1)->isReadOnly();
        // Set by code because a read-only box ignores typed keys; even a text that did change must
        // leave saving disabled.
        w->ItemEdit(1)->setText(QStringLiteral("Store"));
        EXPECT_FALSE(w->SaveButton->isEnabled());
    }));
    EXPECT_TRUE(readOnlyAfterClose);
    EXPECT_EQ(texts(10), (QStringList{"Mentés", "Save"}));
}

TEST_F(LangEditFormTest, ACompositeTextIsEditedPartByPart)
{
    // Id 20 holds "12,13" in both languages, and the label resolves each part: 12 gives "Yes", 13
    // gives "No", shown as "Yes,No".
    TZLabel label;
    label.Language()->SetLanguageID(20);
    label.resize(80, 20);
    label.show();
    ASSERT_EQ(label.text(), QStringLiteral("Yes,No"));
    ASSERT_TRUE(ctrlClick(&label, [&](TLangEditForm *w) {
        ASSERT_TRUE(w->gx_list->isVisible());
        TZMemTable *parts = w->PartList();
        ASSERT_TRUE(parts && parts->Active());
        ASSERT_EQ(parts->RecordCount(), 2);
        EXPECT_EQ(parts->ValueAt(0, parts->FieldByName(QStringLiteral("LangID"))).toInt(), 12);
        EXPECT_EQ(parts->ValueAt(1, parts->FieldByName(QStringLiteral("description"))).toString(), QStringLiteral("No"));
        // The first part is chosen at once.
        EXPECT_EQ(w->SelectedId(), 12);
        EXPECT_EQ(w->ItemEdit(1)->text(), QStringLiteral("Yes"));
        // Row 1 is the second part, id 13. The save below therefore writes to 13, and the label is
        // put together again from the parts as "Yes,Never".
        clickRow(w->grid_list, 1, w->grid_list->ColumnByFieldName(QStringLiteral("LangID"))->Index());
        EXPECT_EQ(w->SelectedId(), 13);
        EXPECT_EQ(w->ItemEdit(0)->text(), QStringLiteral("Nem"));
        EXPECT_TRUE(w->gx_list->isVisible()) << "the parts stay listed";
        typeInto(w->ItemEdit(1), QStringLiteral("Never"));
        qiro::test::click(w->SaveButton);
        EXPECT_EQ(label.text(), QStringLiteral("Yes,Never"));
        // Choosing a plain id in the list closes the parts.
        clickRow(w->LangIDsList, 0);
        EXPECT_FALSE(w->gx_list->isVisible());
    }));
    EXPECT_EQ(texts(13), (QStringList{"Nem", "Never"}));
    EXPECT_EQ(texts(20), (QStringList{"12,13", "12,13"})) << "the composite itself is untouched";
}

TEST_F(LangEditFormTest, TextsTheLanguageFileCannotHoldAreRefusedAndNothingIsStored)
{
    TZLabel label;
    label.Language()->SetLanguageID(13);
    label.resize(80, 20);
    label.show();
    // Each text comes with a fragment the message must contain. The last case has its line break
    // at the very end, so a check that looked only between characters would miss it.
    const struct
    {
        QString text;
        const char *reason;
    } cases[] = {{QStringLiteral("No;thing"), "\";\""}, {QStringLiteral("No\nthing"), "line break"},
                 {QStringLiteral("No\r\n"), "line break"}};
    for (const auto &c : cases) {
        // Earlier rounds have left their messages in the recorder, so exactly one more is expected
        // and not exactly one.
        const qsizetype before = dialogs.records().size();
        ASSERT_TRUE(ctrlClick(&label, [&](TLangEditForm *w) {
            w->ItemEdit(1)->setFocus();
            // Set by code, since pressing Enter in a line edit does not insert a line break.
            w->ItemEdit(1)->setText(c.text);
            qiro::test::click(w->SaveButton);
            EXPECT_TRUE(w->SaveButton->isEnabled()) << "the translator may correct it";
            EXPECT_EQ(w->ItemEdit(1)->text(), c.text) << "what was typed stays";
            EXPECT_EQ(w->focusWidget(), w->ItemEdit(1)) << "the box to correct has the focus";
        }));
        ASSERT_EQ(dialogs.records().size(), before + 1);
        const QString message = dialogs.records().last().Message;
        // The message has to name the language column at fault as well as the reason.
        EXPECT_TRUE(message.contains(QStringLiteral("English")) && message.contains(QString::fromLatin1(c.reason)))
            << message.toStdString();
        // Checked after the window was closed with the refused text still in its box, so closing
        // must not store it either.
        EXPECT_EQ(texts(13), (QStringList{"Nem", "No"}));
        EXPECT_EQ(label.text(), QStringLiteral("No"));
    }
    EXPECT_EQ(saves, 0);
}

TEST_F(LangEditFormTest, TheControlTreeShowsTranslatableChildrenAndSavesTheirTexts)
{
    // The host lives on the stack and owns the controls created below through their parents, so
    // nothing is deleted by hand.
    TZForm host;
    host.setObjectName(QStringLiteral("host"));
    host.Language()->SetLanguageID(40);
    auto *yes = new TZLabel(&host);
    yes->setObjectName(QStringLiteral("lbl_yes"));
    yes->Language()->SetLanguageID(12);
    // A plain panel cannot be translated: what it holds stays out of the tree.
    auto *plain = new QWidget(&host);
    plain->setObjectName(QStringLiteral("plain"));
    auto *hidden = new TZLabel(plain);
    hidden->setObjectName(QStringLiteral("lbl_hidden"));
    hidden->Language()->SetLanguageID(13);
    // Has no language id, yet belongs in the tree because it leads to a translatable label.
    auto *group = new TZGroupBox(&host);
    group->setObjectName(QStringLiteral("gb_noid"));
    auto *no = new TZLabel(group);
    no->setObjectName(QStringLiteral("lbl_no"));
    no->Language()->SetLanguageID(13);
    // A translatable panel without a text of its own and with nothing inside.
    auto *empty = new TZPanel(&host);
    empty->setObjectName(QStringLiteral("pnl_empty"));
    auto *layout = new QVBoxLayout(&host);
    for (QWidget *w : std::initializer_list<QWidget *>{yes, plain, group, empty})
        layout->addWidget(w);
    new QVBoxLayout(plain);
    plain->layout()->addWidget(hidden);
    new QVBoxLayout(group);
    group->layout()->addWidget(no);
    // The layouts have to be in effect and the window active before it can receive the context
    // menu.
    ASSERT_TRUE(qiro::test::showAndActivate(&host));
    ASSERT_EQ(host.windowTitle(), QStringLiteral("Partners"));

    // The window's own menu offers the caption: the whole window's tree.
    QTimer menuClicker;
    // The menu blocks the code that opened it, so the click on it must come from a timer. It looks
    // every 10 ms until a popup is up, then stops before clicking: the click opens the modal
    // window, whose event loop would otherwise keep the timer firing.
    menuClicker.setInterval(10);
    QObject::connect(&menuClicker, &QTimer::timeout, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            menuClicker.stop();
            qiro::test::clickMenuItem(menu, menu->actions().first());
        }
    });
    menuClicker.start();
    OnModal<TLangEditForm> editor([&](TLangEditForm *w) {
        EXPECT_EQ(w->SelectedId(), 40);
        EXPECT_EQ(w->ParentNameLabel->text(), QStringLiteral("A(z) \"Partners\" ablak vezérlői (példány: TZForm.host)"));
        ASSERT_EQ(w->ControlsTree->topLevelItemCount(), 1);
        // A node with a text shows it before the class and object name, one without shows only
        // these. The plain panel with its label and the empty panel are absent.
        EXPECT_EQ(treeLines(w->ControlsTree->topLevelItem(0)),
                  (QStringList{"Partners (TZForm.host)", "  Yes (TZLabel.lbl_yes)", "  TZGroupBox.gb_noid",
                               "    No (TZLabel.lbl_no)"}));
        // The tree sits on this page, so the page has to be in front before a node can be clicked.
        w->ObjectPages->setCurrentWidget(w->ChildsSheet);
        // Child 1 of the host is the group box, after lbl_yes, and its child 0 is lbl_no.
        QTreeWidgetItem *noNode = w->ControlsTree->topLevelItem(0)->child(1)->child(0);
        QTest::mouseClick(w->ControlsTree->viewport(), Qt::LeftButton, {},
                          w->ControlsTree->visualItemRect(noNode).center());
        EXPECT_EQ(w->NodeControl(w->ControlsTree->currentItem()), no);
        EXPECT_EQ(w->LangIdLabel()->text(), QStringLiteral("13"));
        EXPECT_EQ(w->ControlEdit(0)->text(), QStringLiteral("Nem"));
        EXPECT_EQ(w->ControlEdit(1)->text(), QStringLiteral("No"));
        EXPECT_FALSE(w->SaveButton2->isEnabled());
        typeInto(w->ControlEdit(1), QStringLiteral("Nope"));
        qiro::test::click(w->SaveButton2);
        EXPECT_FALSE(w->SaveButton2->isEnabled());
        EXPECT_EQ(no->text(), QStringLiteral("Nope"));
        // This label is not in the tree, but it has id 13 too, so the save changes it as well.
        EXPECT_EQ(hidden->text(), QStringLiteral("Nope")) << "every control of the id follows";
        // This window was not opened through ctrlClick, so nothing else closes it.
        w->reject();
    });
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), host.mapToGlobal(QPoint(5, 5)));
    // Delivered synchronously: the menu, the editor and its closing all happen inside this call,
    // so the timer and the handler must be in place before it.
    QApplication::sendEvent(&host, &menuEvent);
    ASSERT_TRUE(editor.answered());
    EXPECT_EQ(texts(13), (QStringList{"Nem", "Nope"}));
    EXPECT_EQ(saves, 1);
}

TEST_F(LangEditFormTest, IncompleteAndDuplicatedIdsAreListedAndOpenedFromTheList)
{
    TZLabel label;
    label.Language()->SetLanguageID(10);
    label.resize(80, 20);
    label.show();
    ASSERT_TRUE(ctrlClick(&label, [&](TLangEditForm *w) {
        w->ObjectPages->setCurrentWidget(w->SortedIdsSheet);
        EXPECT_EQ(w->EmptyLanguagesCombo->currentText(), QStringLiteral("All"));
        // "All" plus the two languages of the file.
        EXPECT_EQ(w->EmptyLanguagesCombo->count(), 3);
        // The combo box is not reset between the cases, so the key presses add up: 0 stays on
        // "All", 1 reaches Hungarian, 1 more reaches English. Id 30 lacks only its English text
        // and is missing from the Hungarian list; 32 lacks both and is in every list.
        const struct
        {
            int comboDown; // Down key presses on the language combo from "All"
            QList<int> ids;
        } emptyCases[] = {{0, {30, 32}}, {1, {32}}, {1, {30, 32}}};
        for (const auto &c : emptyCases) {
            w->EmptyLanguagesCombo->setFocus();
            for (int i = 0; i < c.comboDown; ++i)
                QTest::keyClick(w->EmptyLanguagesCombo, Qt::Key_Down);
            qiro::test::click(w->ListEmptyIdsBtn);
            EXPECT_EQ(listedIds(w), c.ids) << w->EmptyLanguagesCombo->currentText().toStdString();
        }
        TZMemTable *table = w->LangIdsTable();
        // Record 0 is id 30, left by the last case above, and Lang0 is its Hungarian text.
        EXPECT_EQ(table->ValueAt(0, table->FieldByName(QStringLiteral("Lang0"))).toString(), QStringLiteral("Szűrő"));
        qiro::test::click(w->ListDuplicatesBtn);
        // An id counts when its own texts agree between the languages: 20 has "12,13" twice, 31
        // has "OK" twice, 32 is empty twice.
        EXPECT_EQ(listedIds(w), (QList<int>{20, 31, 32})) << "each id once, two empty texts are the same";
        EXPECT_EQ(w->SortedGrid->ColumnCount(), 3);
        EXPECT_EQ(w->SortedGrid->RowCount(), 3);
        // A double-click on a listed id edits it on the items page.
        doubleClickRow(w->SortedGrid, 1, QStringLiteral("LangId"));
        EXPECT_EQ(w->ObjectPages->currentWidget(), w->ItemsSheet);
        EXPECT_EQ(w->SelectedId(), 31);
        EXPECT_EQ(w->ItemEdit(1)->text(), QStringLiteral("OK"));
    }));
}

TEST_F(LangEditFormTest, TheWindowOpensAgainWhereItWasClosed)
{
    TZLabel label;
    label.Language()->SetLanguageID(10);
    label.resize(80, 20);
    label.show();
    ASSERT_TRUE(ctrlClick(&label, [&](TLangEditForm *w) {
        // Only sizes and moves the window; ctrlClick closes it afterwards, and that is the place
        // to be remembered.
        w->resize(520, 380);
        w->move(60, 45);
    }));
    // A new window (as after the language data were freed) takes the same place.
    qiro::FreeLangEditForm();
    QRect shown;
    // Built from pos() and size(), the counterparts of move() and resize(). geometry() would leave
    // the window frame out of the position and might differ from 60, 45.
    ASSERT_TRUE(ctrlClick(&label, [&](TLangEditForm *w) { shown = QRect(w->pos(), w->size()); }));
    EXPECT_EQ(shown, QRect(60, 45, 520, 380));
}

} // namespace
