// The translation tools over the reference server: translation mode fetches the texts
// and the translator's rights, Ctrl+click on a control opens the language editor at its
// text, a correction goes to the server and at once into the open windows, and closing
// the editor writes the language file, which a reload reads back; texts the language
// file cannot hold and writes the server does not confirm change nothing; the texts of
// Qt's standard dialogs follow the language.

#include "caseprocess.h"
#include "chooserfixture.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include "admin/langeditor.h"
#include "admin/proofreading.h"
#include "admin/adminmodule.h"
#include "admin/qtlanguageadapters.h"
#include "controls/controlhooks.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcontrols.h"
#include "controls/zgrid.h"
#include "framework/ui/idletimer.h"
#include "rpc/memtable.h"
#include "shell/mainform.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUrl>

using namespace choosertest;

namespace {

class TranslationTest : public ChooserSessionTest
{
protected:
    qiro::test::ReferenceServer::Options serverOptions() const override
    {
        qiro::test::ReferenceServer::Options o;
        o.extraArguments = {QStringLiteral("--language-file"), qiro::test::LanguageFile()};
        return o;
    }

    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        m_file = m_dir.filePath(QStringLiteral("wordsr.csv"));
        ASSERT_TRUE(QFile::copy(qiro::test::LanguageFile(), m_file));
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
        m_provider = std::make_unique<ProgramLanguageFile>(m_file);
        m_previousProvider = qiro::CurrentLocationProvider();
        qiro::SetCurrentLocationProvider(m_provider.get());
        m_previousHook =
            qiro::SetMessageBoxHook([this](qiro::MessageBoxKind, const QString &text) { baseMessages << text; });
        source = std::make_unique<TZLangData>();
        source->SetIdFieldName(QStringLiteral("ID"));
        source->TakeDataSource(std::make_unique<TZDataSource>());
        LoadLanguageData(1, source.get());
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    void TearDown() override
    {
        if (source && source->Editable())
            ToggleTranslationMode(source.get());
        FreeProofreading();
        logout();
        source.reset();
        qiro::SetMessageBoxHook(m_previousHook);
        qiro::SetCurrentLocationProvider(m_previousProvider);
        ChooserSessionTest::TearDown();
    }

    QStringList texts(int id)
    {
        QStringList out;
        source->GetTextsOfID(out, id);
        return out;
    }

    // The editor opened by a Ctrl+click on the label, with action run in it.
    bool editByCtrlClick(TZLabel *label, const std::function<void(Tlangeditor_frm *)> &action)
    {
        OnModal<Tlangeditor_frm> editor([&](Tlangeditor_frm *w) {
            action(w);
            if (w->isVisible())
                w->accept();
        });
        QTest::mouseClick(label, Qt::LeftButton, Qt::ControlModifier, QPoint(3, 3));
        return editor.answered();
    }

    QList<QJsonArray> writes() { return paramsOf(takeSent(), QStringLiteral("ClientSupportInterface.write_corrix_client")); }

    std::unique_ptr<TZLangData> source;
    QStringList baseMessages;
    QString m_file;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ProgramLanguageFile> m_provider;
    TZLocationProvider *m_previousProvider = nullptr;
    qiro::MessageBoxHook m_previousHook;
};

TEST(LangEditorRules, EnumerationsAndUntranslatedTexts)
{
    EXPECT_EQ(Tlangeditor_frm::Getlist(QStringLiteral("12,13")), (QList<int>{12, 13}));
    EXPECT_EQ(Tlangeditor_frm::Getlist(QStringLiteral("-10,7,8")), (QList<int>{-10, 7, 8}));
    // A number alone names one id: it is the same in every language, never a text to translate.
    EXPECT_EQ(Tlangeditor_frm::Getlist(QStringLiteral("12")), (QList<int>{12}));
    for (const char *text : {"12,x", "Ok, Mégsem", "12,,13", "", "1 2"})
        EXPECT_TRUE(Tlangeditor_frm::Getlist(QString::fromUtf8(text)).isEmpty()) << text;
    const struct
    {
        const char *reference;
        const char *other;
        bool untranslated;
    } cases[] = {{"Mentés", "", true},  {"Mentés", "Mentés", true}, {"Mentés", "Save", false},
                 {"X", "", false},       {"12,13", "", false},       {"", "", false},
                 {"12", "12", false}};
    for (const auto &c : cases)
        EXPECT_EQ(Tlangeditor_frm::not_translated(QString::fromUtf8(c.reference), QString::fromUtf8(c.other)),
                  c.untranslated)
            << c.reference << " / " << c.other;
}

TEST_F(TranslationTest, ACorrectionReachesTheServerTheOpenWindowAndTheLanguageFile)
{
    ASSERT_TRUE(ToggleTranslationMode(source.get()));
    EXPECT_TRUE(source->Editable());
    EXPECT_TRUE(HasLanguageRight(-1));
    // -100 is "Igen" / "Yes"; the window shows it in English.
    TZLabel label;
    label.Language()->SetLanguageID(-100);
    label.Language()->SetDefCaption(QStringLiteral("Yes"));
    label.resize(80, 20);
    label.show();
    ASSERT_EQ(label.text(), QStringLiteral("Yes"));
    takeSent();
    QString startId, englishBefore;
    ASSERT_TRUE(editByCtrlClick(&label, [&](Tlangeditor_frm *w) {
        startId = w->edits.at(0)->text();
        englishBefore = w->edits.at(2)->text();
        ASSERT_TRUE(w->Editing()) << "the editor starts on the control's text";
        w->edits.at(2)->setFocus();
        w->edits.at(2)->selectAll();
        QTest::keyClicks(w->edits.at(2), QStringLiteral("Yes indeed"));
        qiro::test::click(w->b_ok);
        EXPECT_EQ(label.text(), QStringLiteral("Yes indeed")) << "the open window follows at once";
    }));
    EXPECT_EQ(startId, QStringLiteral("-100"));
    EXPECT_EQ(englishBefore, QStringLiteral("Yes"));
    const QList<QJsonArray> sent = writes();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().at(1).toInt(), -100);
    EXPECT_EQ(sent.first().at(3).toArray(), (QJsonArray{QStringLiteral("Igen"), QStringLiteral("Yes indeed")}));
    // Closing the editor saved the language file; read back, the correction is there.
    QFile file(m_file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(QStringLiteral("\n-100;Igen;Yes indeed")));
    file.close();
    ASSERT_FALSE(ToggleTranslationMode(source.get()));
    EXPECT_FALSE(source->Editable());
    EXPECT_EQ(texts(-100), (QStringList{"Igen", "Yes indeed"}));
}

// Reminders, a re-login prompt or the idle action must not come up while a translator
// types: the main window's timers and the idle timer rest while the editor is open.
// The search offers the column the grid is sorted by; each opening starts sorted by id;
// the duplicates come from the rows the search left in the grid.
TEST_F(TranslationTest, TheSearchFollowsTheSortedColumnAndTheDuplicatesComeFromTheRowsShown)
{
    ASSERT_TRUE(ToggleTranslationMode(source.get()));
    QString searchAfterSort;
    QStringList duplicates;
    const auto clickHeader = [](TZcxGridDBTableView *view, int column) {
        QHeaderView *header = view->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
    };
    OnModal<Tlangeditor_frm> first([&](Tlangeditor_frm *w) {
        clickHeader(w->grid, 2);
        searchAfterSort = w->cb_search->currentText();
        // The Hungarian texts holding "Megjegyz" only.
        w->cb_search->setCurrentIndex(1);
        w->e_id->setText(QStringLiteral("Megjegyz"));
        qiro::test::click(w->b_find_id);
        w->pctrl_words->setCurrentIndex(1);
        w->cb_lang_dupl->setCurrentIndex(0);
        qiro::test::click(w->b_load_dupl);
        if (TDataSet *found = w->grid_dupl->DataSet(); found && found->Active())
            for (found->First(); !found->Eof(); found->Next())
                duplicates << found->FieldByName(QStringLiteral("Magyar"))->AsString();
        w->reject();
    });
    OpenLangEditor(0, source.get(), false);
    ASSERT_TRUE(first.answered());
    EXPECT_EQ(searchAfterSort, QStringLiteral("English"));
    ASSERT_FALSE(duplicates.isEmpty());
    for (const QString &text : std::as_const(duplicates))
        EXPECT_TRUE(text.toUpper().contains(QStringLiteral("MEGJEGYZ"))) << text.toStdString();
    QString sortedBy;
    OnModal<Tlangeditor_frm> again([&](Tlangeditor_frm *w) {
        for (int c = 0; c < w->grid->ColumnCount(); ++c)
            if (w->grid->GetColumn(c)->SortIndex() == 0)
                sortedBy += w->grid->GetColumn(c)->FieldName() +
                            (w->grid->GetColumn(c)->SortOrder() == qiro::grid::SortOrder::Ascending ? u'+' : u'-');
        w->reject();
    });
    OpenLangEditor(0, source.get(), false);
    ASSERT_TRUE(again.answered());
    EXPECT_EQ(sortedBy, QStringLiteral("ID+"));
}

// The counts of untranslated texts are of the rows the search left in the grid; Enter in
// the search box searches once and starts nothing else, and once an id is found Enter in
// the grid no longer searches; while a text is edited the buttons below the grid rest.
TEST_F(TranslationTest, TheCountsTheEnterKeyAndTheButtonsFollowTheSearchAndTheEdit)
{
    ASSERT_TRUE(ToggleTranslationMode(source.get()));
    int allRows = 0, shownRows = 0, total = -1, totalAfterRecount = -1, translated = -1;
    bool editingAfterEnter = true, findIsDefaultInTheBox = false, findIsDefaultAfterFound = true;
    int focusedAfterEnter = 0;
    bool closeWhileEditing = true, closeAfterEditing = false;
    OnModal<Tlangeditor_frm> editor([&](Tlangeditor_frm *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        allRows = w->grid->RowCount();
        total = w->e_sum_tet->text().toInt();
        // The Hungarian texts holding "Megjegyz" only, then the count asked again.
        w->cb_search->setCurrentIndex(1);
        w->e_id->setText(QStringLiteral("Megjegyz"));
        qiro::test::click(w->b_find_id);
        shownRows = w->grid->RowCount();
        w->cb_lang_nottranslated->setCurrentIndex(0);
        w->cb_lang_nottranslated->setCurrentIndex(1);
        totalAfterRecount = w->e_sum_tet->text().toInt();
        translated = w->e_sum_tranlated->text().toInt();
        // Enter in the search box: an id is looked up, nothing is edited.
        w->cb_search->setCurrentIndex(0);
        w->e_id->clear();
        w->e_id->setFocus();
        QTest::keyClicks(w->e_id, QStringLiteral("-101"));
        findIsDefaultInTheBox = w->b_find_id->isDefault();
        QTest::keyClick(w->e_id, Qt::Key_Return);
        editingAfterEnter = w->Editing();
        focusedAfterEnter = w->FocusedId();
        findIsDefaultAfterFound = w->b_find_id->isDefault();
        // While a text is edited the window's buttons rest, "Kilép" among them.
        qiro::test::click(w->b_mod);
        closeWhileEditing = w->b_close->isEnabled();
        qiro::test::click(w->b_cancel);
        closeAfterEditing = w->b_close->isEnabled();
        w->reject();
    });
    OpenLangEditor(0, source.get(), false);
    ASSERT_TRUE(editor.answered());
    EXPECT_GT(total, shownRows);
    EXPECT_EQ(total, allRows);
    ASSERT_GT(shownRows, 0);
    EXPECT_EQ(totalAfterRecount, shownRows) << "the rows the search left are counted";
    EXPECT_LE(translated, shownRows);
    EXPECT_TRUE(findIsDefaultInTheBox);
    EXPECT_FALSE(editingAfterEnter) << "Enter searched, it did not start an edit";
    EXPECT_EQ(focusedAfterEnter, -101);
    EXPECT_FALSE(findIsDefaultAfterFound);
    EXPECT_FALSE(closeWhileEditing);
    EXPECT_TRUE(closeAfterEditing);
}

TEST_F(TranslationTest, TheEditorHoldsTheMainWindowsTimersWhileItIsOpen)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    TMainForm *main = TMainForm::Instance();
    ASSERT_NE(main, nullptr);
    dm->RestartMainFormTimers();
    ASSERT_TRUE(main->timer_session->isActive());
    ConfigureIdleTimer(60000, true);
    ASSERT_TRUE(IdleTimer()->Active());
    ASSERT_TRUE(ToggleTranslationMode(source.get()));
    TZLabel label;
    label.Language()->SetLanguageID(-100);
    label.Language()->SetDefCaption(QStringLiteral("Yes"));
    label.resize(80, 20);
    label.show();
    bool sessionTimerWhileOpen = true, idleWhileOpen = true;
    ASSERT_TRUE(editByCtrlClick(&label, [&](Tlangeditor_frm *w) {
        sessionTimerWhileOpen = main->timer_session->isActive();
        idleWhileOpen = IdleTimer()->Active();
        w->reject();
    }));
    EXPECT_FALSE(sessionTimerWhileOpen);
    EXPECT_FALSE(idleWhileOpen);
    EXPECT_TRUE(main->timer_session->isActive()) << "the timers run again once the editor is closed";
    ToggleTranslationMode(source.get());
}

TEST_F(TranslationTest, TextsTheFileCannotHoldAndUnconfirmedWritesChangeNothing)
{
    ASSERT_TRUE(ToggleTranslationMode(source.get()));
    const QStringList before = texts(-101);
    for (const QString &bad : {QStringLiteral("No;pe"), QStringLiteral("No\npe")}) {
        takeSent();
        OnModal<Tlangeditor_frm> editor([&](Tlangeditor_frm *w) {
            w->edits.at(2)->setText(bad);
            qiro::test::click(w->b_ok);
            EXPECT_TRUE(w->Editing()) << "the translator may correct it";
            w->reject();
        });
        OpenLangEditor(-101, source.get(), false);
        ASSERT_TRUE(editor.answered());
        EXPECT_TRUE(writes().isEmpty()) << "nothing reached the server";
        EXPECT_EQ(texts(-101), before);
    }
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("line break"))) << dialogs.messages().last().toStdString();
    // A translator may only change English: a new Hungarian text is not confirmed.
    serverSql(QStringLiteral("delete from corrix_right where user_id = 1 and lang_id = 1"));
    ToggleTranslationMode(source.get());
    ASSERT_TRUE(ToggleTranslationMode(source.get()));
    EXPECT_FALSE(HasLanguageRight(1));
    EXPECT_TRUE(HasLanguageRight(2));
    takeSent();
    OnModal<Tlangeditor_frm> editor([&](Tlangeditor_frm *w) {
        EXPECT_TRUE(w->edits.at(1)->isReadOnly()) << "no right for Hungarian";
        w->edits.at(1)->setText(QStringLiteral("Nem-nem"));
        qiro::test::click(w->b_ok);
        w->reject();
    });
    OpenLangEditor(-101, source.get(), false);
    EXPECT_EQ(writes().size(), 1);
    EXPECT_EQ(texts(-101), before) << "the local data stay as they were";
}

TEST_F(TranslationTest, TheModeNeedsTwoLanguagesAndARight)
{
    serverSql(QStringLiteral("delete from corrix_right where user_id = 1"));
    EXPECT_FALSE(ToggleTranslationMode(source.get()));
    EXPECT_FALSE(source->Editable());
    ASSERT_EQ(dialogs.messages().size(), 1) << "the refusal is shown";
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("no right"))) << "it says why, not an empty box";
    EXPECT_FALSE(texts(-100).isEmpty()) << "the language file is read instead";
}

TEST_F(TranslationTest, QtStandardButtonsFollowTheLanguage)
{
    TZQtLanguageControl first;
    SetupQtLanguageTable(&first);
    source->SetActiveLanguage(0);
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Mégsem"));
    EXPECT_EQ(box.button(QDialogButtonBox::Yes)->text(), QStringLiteral("Igen"));
    source->SetActiveLanguage(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    TZQtLanguageAdapter *buttons = first.GetAdapter(0);
    EXPECT_EQ(buttons->GetId(0), 1000035);
    EXPECT_EQ(buttons->GetId(buttons->GetCount()), 0);
    EXPECT_EQ(first.GetAdapter(first.AdapterCount()), nullptr);
    const int applied = buttons->AppliedCount();
    buttons->SetId(0, 1000035);
    EXPECT_EQ(buttons->AppliedCount(), applied) << "the same id writes nothing";
    buttons->SetId(buttons->GetCount(), 5);
    EXPECT_EQ(buttons->GetId(buttons->GetCount()), 0);
    {
        TZQtLanguageControl second;
        EXPECT_TRUE(second.Active());
        EXPECT_FALSE(first.Active());
    }
    EXPECT_EQ(TZQtLanguageControl::ActiveControl(), nullptr);
    first.SetActive(true);
    EXPECT_TRUE(first.Active());
}

TEST_F(TranslationTest, QtsOwnDialogsSpeakTheProgramsLanguageBelowItsOwnTexts)
{
    // The file dialog's labels come from Qt's translation of the program's language; the
    // buttons the program names itself keep the program's texts.
    TZQtLanguageControl control;
    SetupQtLanguageTable(&control);
    source->SetActiveLanguage(0);
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    ASSERT_NE(lookIn, nullptr);
    EXPECT_EQ(lookIn->text(), QStringLiteral("Keresés itt:"));
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Mégsem"));
    source->SetActiveLanguage(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(lookIn->text(), QStringLiteral("Look in:"));
    source->SetActiveLanguage(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(lookIn->text(), QStringLiteral("Keresés itt:"));
    control.SetActive(false);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

// Set in the process that runs a case on a machine set to C.
constexpr char kOnCMachine[] = "QIRO_TEST_ON_C_MACHINE";

// Runs the current case again in a process of its own whose machine locale is C, whatever
// the locale of the machine the suite runs on; true when that process passed it.
bool PassesOnACMachine()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.remove(QStringLiteral("LANGUAGE"));
    env.insert(QString::fromLatin1(kOnCMachine), QStringLiteral("1"));
    return qiro::test::PassesInAProcessOfItsOwn(env);
}

TEST_F(TranslationTest, QtsDialogsSpeakHungarianInAHungarianSessionOnAMachineWithoutItsLocale)
{
    // On a machine whose own locale is not Hungarian (LANG=C.UTF-8): the case sets that
    // machine up in a process of its own.
    if (!qEnvironmentVariableIsSet(kOnCMachine)) {
        PassesOnACMachine();
        return;
    }
    // As the program starts: the Qt texts' control is made with the modules, then the
    // language file is read with the user's language.
    ASSERT_NE(QLocale::system().language(), QLocale::Hungarian);
    source->SetActiveLanguage(-1);
    TZQtLanguageControl control;
    SetupQtLanguageTable(&control);
    LoadLanguageData(0, source.get());
    ASSERT_TRUE(source->IsActive());

    QFileDialog files;
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    const auto *lookIn = files.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    const auto *fileName = files.findChild<QLabel *>(QStringLiteral("fileNameLabel"));
    ASSERT_NE(lookIn, nullptr);
    ASSERT_NE(fileName, nullptr);
    EXPECT_EQ(lookIn->text(), QStringLiteral("Keresés itt:"));
    EXPECT_NE(fileName->text(), QStringLiteral("File &name:"));
    const auto *fileButtons = files.findChild<QDialogButtonBox *>();
    ASSERT_NE(fileButtons, nullptr);
    EXPECT_EQ(fileButtons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Mégsem"));
    EXPECT_NE(fileButtons->button(QDialogButtonBox::Save)->text(), QStringLiteral("&Save"));
    EXPECT_NE(fileButtons->button(QDialogButtonBox::Save)->text(), QStringLiteral("Save"));

    // The colour and font dialogs: no label reads its English source text.
    QColorDialog colors;
    colors.setOption(QColorDialog::DontUseNativeDialog);
    QFontDialog fonts;
    fonts.setOption(QFontDialog::DontUseNativeDialog);
    const struct
    {
        QDialog *dialog;
        QStringList english;
    } dialogs[] = {
        {&colors, {QStringLiteral("&Basic colors"), QStringLiteral("&Custom colors"), QStringLiteral("Hu&e:")}},
        {&fonts, {QStringLiteral("&Font"), QStringLiteral("Font st&yle"), QStringLiteral("&Size")}},
    };
    for (const auto &d : dialogs) {
        QStringList shown;
        for (const QLabel *label : d.dialog->findChildren<QLabel *>())
            shown << label->text();
        for (const QString &english : d.english)
            EXPECT_FALSE(shown.contains(english)) << english.toStdString() << " in " << shown.join(u'|').toStdString();
        const auto *box = d.dialog->findChild<QDialogButtonBox *>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Mégsem"));
    }

    // The standard buttons of a message box.
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Save | QMessageBox::Close);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("Igen"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("Nem"));
    EXPECT_NE(box.button(QMessageBox::Save)->text(), QStringLiteral("Save"));
    EXPECT_NE(box.button(QMessageBox::Close)->text(), QStringLiteral("Close"));
}

// The admin's "Nyelvi adatok mentése másként" in a Hungarian session on a machine set to C:
// the file dialog's list shows a file's modification time in the program's date and time
// and its size in Hungarian, not in the machine's English.
TEST_F(TranslationTest, TheFileDialogsListReadsTheSessionsDatesOnAMachineWithoutItsLocale)
{
    if (!qEnvironmentVariableIsSet(kOnCMachine)) {
        PassesOnACMachine();
        return;
    }
    ASSERT_NE(QLocale::system().language(), QLocale::Hungarian);
    // As the program starts: the modules (the Qt texts' control among them), then the
    // language file with the user's language.
    source->SetActiveLanguage(-1);
    RegisterAdminModule();
    LoadLanguageData(0, source.get());
    ASSERT_TRUE(source->IsActive());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile words(folder.filePath(QStringLiteral("nyelvi_adatok.csv")));
    ASSERT_TRUE(words.open(QIODevice::WriteOnly));
    words.write(QByteArray(46275, 'x'));
    ASSERT_TRUE(words.setFileTime(QDateTime(QDate(2026, 12, 12), QTime(14, 30, 5)), QFileDevice::FileModificationTime));
    words.close();

    QStringList headers, shown;
    qiro::test::OnModal<QFileDialog> files([&](QFileDialog *w) {
        w->setDirectory(folder.path());
        auto *list = w->findChild<QTreeView *>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        QAbstractItemModel *model = list->model();
        for (int c = 0; c < model->columnCount(); ++c)
            headers << model->headerData(c, Qt::Horizontal).toString();
        const auto row = [&] {
            const QModelIndex root = list->rootIndex();
            for (int r = 0; r < model->rowCount(root); ++r)
                if (model->index(r, 0, root).data().toString() == u"nyelvi_adatok.csv")
                    return r;
            return -1;
        };
        QIRO_WAIT_TRUE(row() >= 0, 10000);
        const QModelIndex root = list->rootIndex();
        for (int c = 0; c < model->columnCount(); ++c)
            shown << model->index(row(), c, root).data().toString();
        w->reject();
    });
    const TMenuDefinition menu = TMenuDefinition::FromResources();
    for (const TMenuItemDef &item : menu.Items())
        if (item.name == QLatin1String("smi_language_save_as"))
            TModuleOpeners::Run(nullptr, item.command);
    ASSERT_TRUE(files.answered());
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Név"), QStringLiteral("Méret"), QStringLiteral("Típus"),
                                    QStringLiteral("Módosítás dátuma")}));
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown.at(3), QStringLiteral("2026.12.12. 14:30"));
    EXPECT_EQ(shown.at(1), QStringLiteral("45,19 KiB"));
}

// A Hungarian session's file dialog on a folder: the list's type column names a folder in
// Hungarian (Qt's own catalogue has no such text of its file icon provider) and the
// places on the left show their names whole ("Számítógép").
TEST_F(TranslationTest, TheFileDialogNamesAFolderInHungarianAndShowsItsPlacesWhole)
{
    source->SetActiveLanguage(-1);
    TZQtLanguageControl control;
    SetupQtLanguageTable(&control);
    InstallFileListColumnsHook();
    LoadLanguageData(0, source.get());
    ASSERT_TRUE(source->IsActive());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Számlák")));

    const QString longPlace = folder.filePath(QStringLiteral("Beérkezett szállítói számlák"));
    ASSERT_TRUE(QDir().mkdir(longPlace));
    // Qt's own places; a place longer than the first one Qt sizes the list by; the list as
    // narrow as a width the dialog kept from an English session ("Computer") makes it.
    const struct
    {
        const char *name;
        QFileDialog::AcceptMode mode;
        bool longPlace;
        int keptWidth;
    } cases[] = {{"open", QFileDialog::AcceptOpen, false, 0},
                 {"save, long place", QFileDialog::AcceptSave, true, 0},
                 {"open, narrow kept width", QFileDialog::AcceptOpen, false, 60}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFileDialog files;
        files.setOption(QFileDialog::DontUseNativeDialog);
        files.setAcceptMode(c.mode);
        files.setViewMode(QFileDialog::Detail);
        // Qt keeps the places for the next dialog (in the tests' private home).
        const QList<QUrl> qtsPlaces = files.sidebarUrls();
        const auto restorePlaces = qScopeGuard([&] { files.setSidebarUrls(qtsPlaces); });
        if (c.longPlace)
            files.setSidebarUrls(QList<QUrl>(qtsPlaces) << QUrl::fromLocalFile(longPlace));
        files.setDirectory(folder.path());
        if (c.keptWidth) {
            auto *splitter = files.findChild<QSplitter *>(QStringLiteral("splitter"));
            ASSERT_NE(splitter, nullptr);
            splitter->setSizes({c.keptWidth, 500});
        }
        files.show();
        auto *list = files.findChild<QTreeView *>(QStringLiteral("treeView"));
        auto *places = files.findChild<QListView *>(QStringLiteral("sidebar"));
        ASSERT_NE(list, nullptr);
        ASSERT_NE(places, nullptr);
        QAbstractItemModel *model = list->model();
        const auto row = [&] {
            const QModelIndex root = list->rootIndex();
            for (int r = 0; r < model->rowCount(root); ++r)
                if (model->index(r, 0, root).data().toString() == u"Számlák")
                    return model->index(r, 0, root);
            return QModelIndex();
        };
        QIRO_WAIT_TRUE(row().isValid(), 10000);
        EXPECT_EQ(row().siblingAtColumn(2).data().toString(), QStringLiteral("Mappa"));

        QStringList names, cut;
        for (int r = 0; r < places->model()->rowCount(); ++r) {
            const QModelIndex place = places->model()->index(r, 0);
            names << place.data().toString();
            if (places->visualRect(place).left() + places->sizeHintForIndex(place).width() >
                places->viewport()->width())
                cut << place.data().toString();
        }
        EXPECT_TRUE(names.contains(QStringLiteral("Számítógép"))) << names.join(u'|').toStdString();
        if (c.longPlace) {
            EXPECT_TRUE(names.contains(QStringLiteral("Beérkezett szállítói számlák"))) << names.join(u'|').toStdString();
        }
        EXPECT_TRUE(cut.isEmpty()) << cut.join(u'|').toStdString();
    }
}

} // namespace
