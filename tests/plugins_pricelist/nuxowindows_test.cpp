// The plug-in's windows over the reference server: the main window opened from the client's
// maintenance entry, its modes and steps, the options window, the about window and the debug
// options.

#include "chooserfixture.h"
#include "languagefilescope.h"
#include "windowcheck.h"

#include "controls/zdialogs.h"
#include "controls/zduallist.h"
#include "controls/zfiledit.h"
#include "base/numbertext.h"
#include "plugins/pricelist/ade/adecompare.h"
#include "plugins/pricelist/adeui/adecomponents.h"
#include "plugins/pricelist/adeui/adecomparebar.h"
#include "plugins/pricelist/adeui/adeobjectframe.h"
#include "plugins/pricelist/ade/adetrace.h"
#include "plugins/pricelist/common/pricelistmodule.h"
#include "plugins/pricelist/core/corbaenv.h"
#include "plugins/pricelist/core/nuxooptions.h"
#include "plugins/pricelist/core/nuxoshared.h"
#include "plugins/pricelist/core/vchdataspace.h"
#include "plugins/pricelist/core/vchobjects.h"
#include "plugins/pricelist/ui/nuxoaboutfrm.h"
#include "plugins/pricelist/ui/nuxobrandproblem.h"
#include "plugins/pricelist/ui/nuxodebugfrm.h"
#include "plugins/pricelist/ui/nuxodifferencefrm.h"
#include "plugins/pricelist/ui/nuxologfrm.h"
#include "plugins/pricelist/ui/nuxomainfrm.h"
#include "plugins/pricelist/ui/nuxooptionsfrm.h"
#include "qtwait.h"
#include "widgets/widgettestsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QCollator>
#include <QColorDialog>
#include <QFile>
#include <QFontDialog>
#include <QListWidget>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace nuxo;
using choosertest::OnModal;

// Looks the child up by type and object name at any depth. EXPECT_NE is used since ASSERT cannot
// leave a function that returns a value, so a missing widget is reported under its name and the
// caller still receives null.
template <class T> T *Child(QObject *parent, const char *name)
{
    T *child = parent->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Packs each step of the current mode into one string: the caption, "+" for enabled or "-" for
// disabled, and "h" when hidden. "Tárolás-h" is thus a disabled, hidden step, and one list
// comparison covers captions, order and state. isHidden() looks at the button's own flag, so the
// result also holds for a window that was never shown.
QStringList StepTexts(TZAMainFrm *w)
{
    QStringList texts;
    for (const auto &step : w->CurrentMode()->Steps)
        texts << QStringLiteral("%1%2%3")
                     .arg(step->Button->text(), step->Button->isEnabled() ? QStringLiteral("+") : QStringLiteral("-"),
                          step->Button->isHidden() ? QStringLiteral("h") : QString());
    return texts;
}

// Gives each test an admin session with the module registered and the plug-in's shared state
// freshly reset. PluginShared() outlives a single test, so whatever a test sets there, such as
// RunningAsModule or HostWindow, would otherwise reach the next one.
class PriceListWindows : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPriceListModule();
        ResetPluginShared();
    }
    void TearDown() override
    {
        // The shared state is reset before the base fixture takes its own set-up down, the reverse
        // of the order in SetUp.
        ResetPluginShared();
        ChooserSessionTest::TearDown();
    }
    QString Stored(const QString &key)
    {
        return dm->ProfileReadString(QString::fromLatin1(TZAOptions::kSection), key, QStringLiteral("<none>"));
    }
    // Counts the range locks of make 1 in the server's own table, so it sees locks held by other
    // users and sessions too. The record id '1' matches the make id the tests pass to
    // SetCurrentBrand.
    int LockCount()
    {
        return serverValue(QStringLiteral("select count(*) from lock_table where upper(table_name) = "
                                          "'NCAR_BASIC_TYPE' and record_id = '1'"))
            .toInt();
    }
};

// OpenVehiclePriceListMaintenance() returns only after the modal window is closed, so what
// concerns the open window is checked or collected in the handler, and the lock and shared state
// are checked again afterwards.
TEST_F(PriceListWindows, TheMaintenanceEntryOpensTheImportModeAndReleasesTheLock)
{
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    TVhcDefaultTaxDetails passenger, commercial;
    dm->GetVehicleDefaultTaxes(0, passenger);
    dm->GetVehicleDefaultTaxes(1, commercial);
    // No count can be -1, so the later comparison with 1 also fails if the handler never got this
    // far.
    int locksWhileOpen = -1;
    QStringList import, plg, exportSteps;
    OnModal<TZAMainFrm> answer([&](TZAMainFrm *w) {
        locksWhileOpen = LockCount();
        EXPECT_EQ(PluginShared().MainWindow, w);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Új jármű árlista betöltés"));
        // An ASSERT inside the handler leaves only the lambda; the test itself goes on after the
        // window closes.
        ASSERT_EQ(w->CurrentMode()->ModeKind(), 1);
        EXPECT_TRUE(w->ModeButton(1)->isChecked());
        import = StepTexts(w);
        EXPECT_TRUE(w->CurrentMode()->StepAt(0)->Button->isChecked());
        // The pointer is kept to show that a click on the active mode's button does not build a
        // new mode object, which would lose the steps already reached.
        TZAMainFrmMode *first = w->CurrentMode();
        QTest::mouseClick(w->ModeButton(1), Qt::LeftButton);
        EXPECT_EQ(w->CurrentMode(), first); // the active mode's button changes nothing
        QTest::mouseClick(w->ModeButton(2), Qt::LeftButton);
        EXPECT_EQ(w->CurrentMode()->ModeKind(), 2);
        EXPECT_EQ(w->CurrentMode()->CheckImageIndex, 5);
        plg = StepTexts(w);
        QTest::mouseClick(w->ModeButton(3), Qt::LeftButton);
        exportSteps = StepTexts(w);
        // The import mode had five step buttons and the second mode four. findChildren also finds
        // hidden widgets, so a count of 3 means the earlier buttons were removed from the panel
        // and not merely hidden.
        EXPECT_EQ(w->StepsPanel()->findChildren<QToolButton *>().size(), 3); // the old buttons are gone
        QTest::mouseClick(Child<QToolButton>(w, "ExitBtn"), Qt::LeftButton);
    });
    dm->OpenVehiclePriceListMaintenance();
    // Asserted first, since the lists and values below mean nothing if the window never opened.
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(locksWhileOpen, 1);
    EXPECT_EQ(LockCount(), 0);
    EXPECT_EQ(PluginShared().MainWindow, nullptr);
    EXPECT_EQ(PluginShared().RunningAsModule, 1);
    // The first index is the vehicle kind passed to GetVehicleDefaultTaxes, the second picks taxId
    // (0) or regTaxId (1). For kind 1 the registration tax entry is expected to be the fixed -1
    // and is not compared with the value the server gave.
    EXPECT_EQ(PluginShared().DefaultTaxIds[0][0], passenger.taxId);
    EXPECT_EQ(PluginShared().DefaultTaxIds[0][1], passenger.regTaxId);
    EXPECT_EQ(PluginShared().DefaultTaxIds[1][0], commercial.taxId);
    EXPECT_EQ(PluginShared().DefaultTaxIds[1][1], -1);
    EXPECT_EQ(PluginShared().DefaultKshIds[0], passenger.kshId);
    EXPECT_EQ(import, (QStringList{"Források+", "Ellenőrzés-", "Modellek-", "Összehasonlítás-", "Tárolás-"}));
    EXPECT_EQ(plg, (QStringList{"Források+", "Ellenőrzés-", "Modellek-", "Generálás-"}));
    EXPECT_EQ(exportSteps, (QStringList{"Források+", "Ellenőrzés-", "Exportálás-"}));
}

// Reaches the same window through the main form's menu, once as a user who may maintain the range
// and once as one who may not. The tests that use form log in with true as the third argument.
TEST_F(PriceListWindows, TheMenuItemOpensThePluginForTheUserWithTheRangeRight)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    RegisterPriceListModule();
    QAction *item = form->MenuItem(QStringLiteral("mi_ncar_type_import_and_compare"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled() && item->isVisible());
    QString title;
    OnModal<TZAMainFrm> answer([&](TZAMainFrm *w) {
        title = w->windowTitle();
        // Escape closes the dialog as a cancel, which must release the lock just as the exit
        // button does in the test above.
        QTest::keyClick(w, Qt::Key_Escape);
    });
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    EXPECT_TRUE(form->ClickMenuItem(QStringLiteral("mi_ncar_type_import_and_compare")));
    // The click's own result does not show that the window has been opened and closed, so both the
    // answer and the release of the lock are waited for.
    QIRO_WAIT_TRUE(answer.answered(), 10000);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(title.startsWith(QStringLiteral("Új jármű árlista betöltés"))) << title.toStdString();
    QIRO_WAIT_EQ(LockCount(), 0, 5000);

    // A user without the right to maintain the range does not get the item.
    login(QStringLiteral("kissa"), QStringLiteral("secret"), true);
    QAction *refused = form->MenuItem(QStringLiteral("mi_ncar_type_import_and_compare"));
    // An item that is absent, disabled or hidden counts as refused; the test does not fix which of
    // the three the form uses.
    EXPECT_TRUE(refused == nullptr || !refused->isEnabled() || !refused->isVisible());
}

// Two refusals are tried one after the other on the same form: first no make is chosen, then the
// range is locked by someone else. In both, opened must stay 0.
TEST_F(PriceListWindows, TheEntryRefusesWithoutAMakeOrWhileAnotherUserHoldsTheRange)
{
    int opened = 0;
    // The handler closes the window at once should it appear, so a wrongly opened modal window is
    // counted instead of blocking the test.
    OnModal<TZAMainFrm> answer([&](TZAMainFrm *w) {
        ++opened;
        w->reject();
    }, 3000);
    // Without a make the user is told so and put into the main window's make chooser; no chooser opens.
    login(QStringLiteral("admin"), QStringLiteral("admin"), true);
    int chooserOpened = 0;
    TMainForm::BrandChooser() = [&chooserOpened](QWidget *, int) {
        ++chooserOpened;
        return -1;
    };
    // A widget gets keyboard focus only in an active window, so the form is shown and activated
    // first. Focus is then put on the form itself, so that finding it in e_brand later is the work
    // of the refusal.
    ASSERT_TRUE(qiro::test::showAndActivate(form.get()));
    form->setFocus();
    ASSERT_TRUE(form->e_brand->isVisible());
    // Make id 0 with an empty name is the state in which no make is chosen.
    dm->SetCurrentBrand(0, QString());
    dialogs.clear();
    dm->OpenVehiclePriceListMaintenance();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Kérem előbb válasszon márkát a főablakban!")});
    QIRO_WAIT_TRUE(form->e_brand->hasFocus(), 5000);
    EXPECT_EQ(chooserOpened, 0);
    EXPECT_EQ(opened, 0);

    dialogs.clear();
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    // The lock is written straight into the table for another user and session, on the same table
    // name and record id that LockCount() reads.
    serverSql(QStringLiteral("insert into lock_table (table_name, record_id, backend, info, user_id, username, "
                             "session_id, lock_begin_date) values ('NCAR_BASIC_TYPE', '1', 'default', "
                             "'Típusválaszték', 2, 'kissa', 's-range', sysdate)"));
    dm->OpenVehiclePriceListMaintenance();
    EXPECT_EQ(opened, 0);
    // Here it is enough that the user is told something; the wording is not fixed by this test.
    EXPECT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(LockCount(), 1); // the other user's lock stays
}

// Drives the mode object directly, without a modal loop, since a TZAMainFrm on the stack can be
// examined between the calls.
TEST_F(PriceListWindows, StepsGoBackOnlyAsFarAsAskedAndStoreIsHiddenStandalone)
{
    // Set before the window is built, because the Store button is expected to be hidden straight
    // after construction.
    PluginShared().RunningAsModule = 0;
    TZAMainFrm w;
    TZAMainFrmMode *mode = w.CurrentMode();
    EXPECT_TRUE(mode->StepAt(4)->Button->isHidden());
    // Going to step 3 enables steps 0 to 3. Going back to step 1 then leaves 0 and 1 enabled and
    // disables 2 and 3, so the user cannot jump forward past work that has to be redone.
    mode->SetStep(3);
    EXPECT_EQ(StepTexts(&w), (QStringList{"Források+", "Ellenőrzés+", "Modellek+", "Összehasonlítás+", "Tárolás-h"}));
    mode->SetStep(1);
    // The step that was left is remembered: 3 before the move, while the current step becomes 1.
    EXPECT_EQ(mode->PreviousStep, 3);
    EXPECT_EQ(StepTexts(&w), (QStringList{"Források+", "Ellenőrzés+", "Modellek-", "Összehasonlítás-", "Tárolás-h"}));
    EXPECT_TRUE(mode->StepAt(1)->Button->isChecked());
    EXPECT_FALSE(mode->StepAt(3)->Button->isChecked());
    // The Sources button leads back to the first step.
    QTest::mouseClick(mode->StepAt(0)->Button, Qt::LeftButton);
    EXPECT_EQ(mode->CurrentStep, 0);
    EXPECT_FALSE(mode->StepAt(1)->Button->isEnabled());

    // Nested work shows the progress window once and hides it with the outermost end.
    mode->BeginBusy();
    mode->BeginBusy();
    EXPECT_TRUE(w.Progress()->FormVisible());
    // The nesting count goes 1, 2, 1, 0 over these calls. This first end brings it to 1, so the
    // progress window has to stay.
    mode->EndBusy();
    EXPECT_TRUE(w.Progress()->FormVisible());
    EXPECT_TRUE(mode->IsBusy());
    mode->EndBusy();
    EXPECT_FALSE(w.Progress()->FormVisible());
    mode->EndBusy(); // an extra end changes nothing
    // The count stops at 0. Had it dropped to -1, the next single BeginBusy() would only bring it
    // back to 0 and the window would not count as busy.
    EXPECT_EQ(mode->BusyCount, 0);
}

// The tests here work in two ways: through the main window's button, where the edited options are
// GlobalOptions(), or on a local TZAOptions handed over with SetOptions(), which leaves the global
// ones out of it.
class OptionsWindow : public PriceListWindows
{
protected:
    // Opens the options from the main window's button; answer runs in the open window.
    bool Open(TZAMainFrm &main, const std::function<void(TZAOptionsFrm *)> &answer)
    {
        // The handler has to be in place before the click, because the click runs the modal
        // window's event loop and returns only when that window has closed.
        OnModal<TZAOptionsFrm> modal(answer);
        QTest::mouseClick(Child<QToolButton>(&main, "OptionsBtn"), Qt::LeftButton);
        return modal.answered();
    }
};

// Opens the window three times over the same global options: edit and cancel, defaults and cancel,
// then edit and OK. Both the object in memory and the stored profile are compared, since either
// could change without the other.
TEST_F(OptionsWindow, OkSavesTheEditedCopyAndCancelOrDefaultsThenCancelChangeNothing)
{
    TZAMainFrm main;
    const QString before = GlobalOptions().XLMotorNameFormat;
    // With an empty starting value the later comparison would prove little, so a real format is
    // required first.
    ASSERT_FALSE(before.isEmpty());
    // Cancel after editing, and defaults followed by Cancel, leave the options alone.
    ASSERT_TRUE(Open(main, [](TZAOptionsFrm *w) {
        Child<QLineEdit>(w, "XLMotorNameFormatEdit")->setText(QStringLiteral("$(GEAR)"));
        QTest::mouseClick(Child<QPushButton>(w, "CancelBtn"), Qt::LeftButton);
    }));
    // A marker value is put in place, so that defaults reaching the options in spite of Cancel
    // would show as its loss.
    GlobalOptions().PTSortOrder = QStringLiteral("PRICE_D");
    // The answer is queued before the window opens, for a question asked while the handler is
    // still running in it.
    dialogs.answerNext(mrYes);
    ASSERT_TRUE(Open(main, [](TZAOptionsFrm *w) {
        QTest::mouseClick(Child<QPushButton>(w, "DefaultsBtn"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(w, "CancelBtn"), Qt::LeftButton);
    }));
    EXPECT_EQ(GlobalOptions().XLMotorNameFormat, before);
    EXPECT_EQ(GlobalOptions().PTSortOrder, QStringLiteral("PRICE_D"));
    // The key still reads as never written, so neither of the cancelled windows saved anything to
    // the profile.
    EXPECT_EQ(Stored("XL_MOTOR_NAME_FORMAT"), QStringLiteral("<none>"));

    ASSERT_TRUE(Open(main, [](TZAOptionsFrm *w) {
        // The folder field takes input only while its radio button is chosen, so the button is
        // clicked before the text is set.
        QTest::mouseClick(Child<QRadioButton>(w, "XLWorkDirChk"), Qt::LeftButton);
        auto *dir = Child<TZDirectoryEdit>(w, "XLWorkDirEdit");
        EXPECT_TRUE(dir->isEnabled());
        dir->setText(QStringLiteral("/home/arlista/excel"));
        auto *format = Child<QLineEdit>(w, "XLMotorNameFormatEdit");
        format->clear();
        // The format is typed key by key, and the preview must follow it. With the sample motor
        // $(VOLUME) becomes 1.6 and $(GEAR) becomes FWD, giving "1.6 FWD".
        QTest::keyClicks(format, QStringLiteral("$(VOLUME) $(GEAR)"));
        EXPECT_EQ(Child<QLabel>(w, "PreviewLbl")->text(), QStringLiteral("1.6 FWD"));
        Child<QCheckBox>(w, "DLShowEqualTypesChk")->setChecked(true);
        QTest::mouseClick(Child<QPushButton>(w, "OkBtn"), Qt::LeftButton);
    }));
    EXPECT_EQ(GlobalOptions().XLMotorNameFormat, QStringLiteral("$(VOLUME) $(GEAR)"));
    // The folder gains a trailing slash on saving: "/home/arlista/excel" is kept as
    // "/home/arlista/excel/", so a file name can be appended to it directly.
    EXPECT_EQ(GlobalOptions().XLDir, QStringLiteral("/home/arlista/excel/"));
    EXPECT_TRUE(GlobalOptions().DLShowEqualTypes);
    // Saved at once, on the server.
    EXPECT_EQ(Stored("XL_DIR"), QStringLiteral("/home/arlista/excel/"));
    // A fresh object filled from the profile proves that the values survive being written and read
    // back, not just that the global object was changed.
    TZAOptions back;
    back.Load();
    EXPECT_EQ(back.XLMotorNameFormat, QStringLiteral("$(VOLUME) $(GEAR)"));
    EXPECT_TRUE(back.XLUseWorkDir);
    EXPECT_TRUE(back.DLShowEqualTypes);
}

// The window is shown without a modal loop, so the test can press OK repeatedly and look at the
// window after each refusal.
TEST_F(OptionsWindow, AnUnusableMotorNameFormatKeepsTheWindowOpenOnItsPage)
{
    TZAOptions o;
    TZAOptionsFrm w;
    w.SetOptions(&o);
    w.show();
    auto *format = Child<QLineEdit>(&w, "XLMotorNameFormatEdit");
    auto *preview = Child<QLabel>(&w, "PreviewLbl");
    auto *pages = Child<QTabWidget>(&w, "pgc");
    QTest::mouseClick(Child<QPushButton>(&w, "XLMotorNameDefaultBtn"), Qt::LeftButton);
    EXPECT_EQ(preview->text(), QStringLiteral("1.6L TDCi [92 Le] M5"));
    // Inserting over a selection replaces it.
    format->setSelection(0, 9); // "$(VOLUME)"
    // The nine selected characters are replaced by $(GEAR), while the "L" after them stays. The
    // preview therefore begins with "FWDL" where it was "1.6L".
    QTest::mouseClick(Child<QPushButton>(&w, "XLMotorNameField5Btn"), Qt::LeftButton);
    EXPECT_EQ(format->text(), QStringLiteral("$(GEAR)L $(NOTE) [$(FORCE) Le] $(TRANSMISSION)"));
    EXPECT_EQ(preview->text(), QStringLiteral("FWDL TDCi [92 Le] M5"));

    // An empty format and one made of spaces are both unusable; the second would slip through a
    // plain test for an empty text.
    for (const QString &bad : {QString(), QStringLiteral("   ")}) {
        // Another page is brought to the front first, so finding page 0 after OK shows that the
        // refusal switched to the page with the faulty field.
        pages->setCurrentIndex(3);
        format->setText(bad);
        EXPECT_EQ(preview->text(), QStringLiteral("Hibás formátum"));
        EXPECT_TRUE(preview->styleSheet().contains(QStringLiteral("red")));
        dialogs.clear();
        QTest::mouseClick(Child<QPushButton>(&w, "OkBtn"), Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        // A result of 0 is also what a rejected dialog has, so this says "not accepted" and the
        // visibility check before it says "not closed".
        EXPECT_EQ(w.result(), 0);
        EXPECT_EQ(pages->currentIndex(), 0);
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Hibás formátum")});
        // Focus cannot be relied on while the window is inactive, which depends on the desktop the
        // test runs on, so an inactive window is accepted too.
        QIRO_WAIT_TRUE(format->hasFocus() || QApplication::focusWidget() == format || !w.isActiveWindow(), 2000);
        // The refused text must not have been copied into the options on the way.
        EXPECT_NE(o.XLMotorNameFormat, bad);
    }
}

// Searches a folder that holds templates for rows 1, 3 and Transit, while the options already
// record a file for row 2 elsewhere. The files are left empty, as their names are what the search
// goes by.
TEST_F(OptionsWindow, TemplateSearchFillsTheRowsFoundAndKeepsRecordedOnes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *part : {"01", "03", "T"}) {
        QFile f(dir.filePath(QStringLiteral("ZPLTemplate_%1_typ.xlt").arg(QString::fromLatin1(part))));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TZAOptions o;
    o.SetPTName(2, QStringLiteral("/regi/ZPLTemplate_02_typ.xlt"));
    TZAOptionsFrm w;
    w.SetOptions(&o);
    auto *grid = Child<QTableWidget>(&w, "PTNameGrid");
    // Column 0 shows the file name without its folder, although the options record the full path.
    // Column 1 holds the row's label.
    EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("ZPLTemplate_02_typ.xlt"));
    Child<TZDirectoryEdit>(&w, "PTDirEdit")->setText(dir.path());
    QTest::mouseClick(Child<QPushButton>(&w, "PTSearchBtn"), Qt::LeftButton);
    QStringList rows;
    for (int r = 1; r < 22; ++r)
        if (!grid->item(r, 0)->text().isEmpty())
            rows << QStringLiteral("%1:%2").arg(grid->item(r, 1)->text(), grid->item(r, 0)->text());
    // Row 2 is not in this list though it had a name before: the search blanks the text of a row
    // it finds no file for. The recorded path itself survives, as GetPTName(2) shows after saving.
    EXPECT_EQ(rows, (QStringList{"1:ZPLTemplate_01_typ.xlt", "3:ZPLTemplate_03_typ.xlt",
                                 "Transit:ZPLTemplate_T_typ.xlt"}));
    EXPECT_EQ(o.PTNameTransit, dir.filePath(QStringLiteral("ZPLTemplate_T_typ.xlt"))); // at once
    // The list of names may be shorter than four entries, so it is indexed only after its length
    // has been checked; too short a list counts as nothing recorded.
    EXPECT_EQ(o.PTNameCount() > 3 ? o.PTNames[3] : QString(), QString());             // the rest only on OK
    // Copies the controls into the options without closing the window, so the rows found reach the
    // options here.
    w.SaveControls();
    const QString folder = dir.path() + QLatin1Char('/');
    EXPECT_EQ(o.PTWorkDir, folder);
    QString name;
    o.GetPTName(1, name);
    EXPECT_EQ(name, folder + QStringLiteral("ZPLTemplate_01_typ.xlt"));
    o.GetPTName(3, name);
    EXPECT_EQ(name, folder + QStringLiteral("ZPLTemplate_03_typ.xlt"));
    o.GetPTName(2, name);
    EXPECT_EQ(name, QStringLiteral("/regi/ZPLTemplate_02_typ.xlt"));
}

// Goes through the controls that only change the window until SaveControls() is called, then
// checks in one go what arrived in the options.
TEST_F(OptionsWindow, FolderButtonsColoursFontsAndTheLanguageGroup)
{
    TZAOptions o;
    // Set before SetOptions(), so that one of the three folder fields starts enabled and the other
    // two start disabled.
    o.PLUseWorkDir = true;
    TZAOptionsFrm w;
    w.SetOptions(&o);
    // The three folder groups differ only in the prefix of their widget names, so "XL" leads to
    // XLLastDirChk, XLWorkDirChk and XLWorkDirEdit.
    for (const char *prefix : {"XL", "DL", "PL"}) {
        SCOPED_TRACE(prefix);
        const QByteArray p(prefix);
        auto *last = Child<QRadioButton>(&w, (p + "LastDirChk").constData());
        auto *work = Child<QRadioButton>(&w, (p + "WorkDirChk").constData());
        auto *edit = Child<TZDirectoryEdit>(&w, (p + "WorkDirEdit").constData());
        EXPECT_EQ(edit->isEnabled(), p == "PL");
        work->setChecked(true);
        EXPECT_TRUE(edit->isEnabled());
        // The loop ends with the last used folder chosen in each group, which is why PLUseWorkDir,
        // true at the start, is expected to be false after saving.
        last->setChecked(true);
        EXPECT_FALSE(edit->isEnabled());
    }
    EXPECT_FALSE(Child<QWidget>(&w, "OHLangGroup")->isEnabled());
    EXPECT_FALSE(Child<QLabel>(&w, "NoLangChangeLbl")->isHidden());

    TZAColorPanel *panel = w.Panel(dlNewFeature);
    EXPECT_EQ(panel->objectName(), QStringLiteral("DLColFeatNewPanel"));
    EXPECT_EQ(panel->text(), QStringLiteral("extra"));
    EXPECT_EQ(w.Panel(dlNewType)->text(), QStringLiteral("típus"));
    // The context menu remembers its panel; its colour item changes that panel.
    emit panel->customContextMenuRequested(QPoint(2, 2));
    EXPECT_EQ(w.PopupPanel(), panel);
    // An open popup menu grabs the mouse, so it is hidden before the dialogs are used. Its actions
    // can still be triggered from code, and the panel it was opened for stays remembered.
    w.PanelMenu()->hide();
    {
        // Each dialog has its own block, so the handler for the colour dialog is gone before the
        // one for the font dialog is set up.
        OnModal<QColorDialog> pick([](QColorDialog *d) {
            d->setCurrentColor(QColor(0x12, 0x34, 0x56));
            d->accept();
        });
        w.PanelMenu()->findChild<QAction *>(QStringLiteral("BGColorItem"))->trigger();
        ASSERT_TRUE(pick.answered());
    }
    {
        OnModal<QFontDialog> pick([](QFontDialog *d) {
            QFont f(QStringLiteral("DejaVu Sans"), 11);
            f.setItalic(true);
            d->setCurrentFont(f);
            d->accept();
        });
        // A left click on the panel opens the font dialog, while the colour is reached through the
        // context menu.
        QTest::mouseClick(panel, Qt::LeftButton);
        ASSERT_TRUE(pick.answered());
    }
    // A QFont carries no colour, so the colour recorded with the font has to be kept when the new
    // font is saved. It is read here to be compared afterwards.
    const quint32 fontColour = o.GetFont(dlNewFeature)->Color;
    w.SaveControls();
    // The colour is stored with red in the lowest byte: red 0x12, green 0x34 and blue 0x56 give
    // 0x563412, the reverse of the usual RRGGBB reading.
    EXPECT_EQ(o.GetColor(dlNewFeature), 0x563412u);
    EXPECT_TRUE(o.GetFont(dlNewFeature)->Italic);
    EXPECT_EQ(o.GetFont(dlNewFeature)->Size, 11);
    EXPECT_EQ(o.GetFont(dlNewFeature)->Color, fontColour);
    EXPECT_FALSE(o.PLUseWorkDir);
}

// Both sort orders are comma-separated keys edited through the same dual list. The test adds a key
// to one order and cancels the other, so a mix-up between the two buttons would show.
TEST_F(OptionsWindow, SortOrdersAreEditedInTheDualListAndKeptApart)
{
    // The keys' captions are texts of the language file only.
    choosertest::LanguageFileScope language(0);
    TZAOptions o;
    const QString normal = o.PTSortOrder, transit = o.PTSortOrderTransit;
    TZAOptionsFrm w;
    w.SetOptions(&o);
    QStringList chosen, title;
    QString added;
    OnModal<TZDualListForm> pick([&](TZDualListForm *d) {
        title << d->windowTitle() << d->SrcLabel->text() << d->DstLabel->text();
        // The right-hand list holds the keys already in the order. Its captions are collected
        // before anything is moved, so their number can be compared with the stored keys.
        for (int i = 0; i < d->DstList->count(); ++i)
            chosen << d->DstList->item(i)->text();
        d->SrcList->setCurrentRow(0);
        d->SrcList->item(0)->setSelected(true);
        added = d->SrcList->item(0)->text();
        QTest::mouseClick(d->IncBtn, Qt::LeftButton);
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>(&w, "SortOrderTransitBtn"), Qt::LeftButton);
    ASSERT_TRUE(pick.answered());
    EXPECT_EQ(title.size(), 3);
    EXPECT_FALSE(title.contains(QString()));
    EXPECT_EQ(chosen.size(), transit.split(u',').size());
    EXPECT_EQ(o.PTSortOrder, normal);
    // The old order followed by a comma must be the start of the new one, so the moved key is
    // appended and the earlier keys keep their places. No SaveControls() is called: OK in the dual
    // list writes to the options at once.
    EXPECT_TRUE(o.PTSortOrderTransit.startsWith(transit + QLatin1Char(','))) << o.PTSortOrderTransit.toStdString();
    EXPECT_EQ(o.PTSortOrderTransit.split(u',').size(), chosen.size() + 1);
    EXPECT_FALSE(added.isEmpty());

    // Cancel keeps the order.
    const QString before = o.PTSortOrder;
    OnModal<TZDualListForm> cancel([](TZDualListForm *d) {
        // Moving all keys across first gives Cancel a real change to throw away.
        d->IncAllBtn->click();
        QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
    });
    QTest::mouseClick(Child<QPushButton>(&w, "SortOrderBtn"), Qt::LeftButton);
    ASSERT_TRUE(cancel.answered());
    EXPECT_EQ(o.PTSortOrder, before);
}

// Opens the about window from the options window in both ways of running. The shared flag is set
// before each round, and only the mode text may differ between them.
TEST_F(PriceListWindows, AboutShowsTheVersionsAndHowThePluginRuns)
{
    for (const int module : {0, 1}) {
        PluginShared().RunningAsModule = module;
        TZAOptions o;
        TZAOptionsFrm options;
        options.SetOptions(&o);
        QString mode, versions;
        OnModal<TZAAboutFrm> about([&](TZAAboutFrm *w) {
            mode = Child<QLabel>(w, "ModeLbl")->text();
            versions = QStringList{Child<QLabel>(w, "AppVerLbl")->text(), Child<QLabel>(w, "VBMVerLbl")->text(),
                                   Child<QLabel>(w, "ADEVerLbl")->text()}
                           .join(u'|');
            QTest::mouseClick(Child<QPushButton>(w, "OkBtn"), Qt::LeftButton);
        });
        QTest::mouseClick(Child<QPushButton>(&options, "AboutBtn"), Qt::LeftButton);
        ASSERT_TRUE(about.answered());
        // The middle version goes through FormatNumberText because its decimal sign may follow the
        // locale; the other two are fixed texts with dots.
        EXPECT_EQ(versions, QStringLiteral("2.38.0|%1|1.34.0.0").arg(FormatNumberText(QStringLiteral("0.00"), 1.87)));
        EXPECT_EQ(mode, module ? QStringLiteral("Qiro2 modulként fut") : QStringLiteral("Önálló programként fut"));
    }
}

// Works through the debug window's two log buttons, each of which first starts its log and,
// pressed again, stops and saves it. The logs are shared by the whole process, so they must be off
// and empty again when the test ends.
TEST_F(PriceListWindows, DebugOptionsSaveTheLogsIntoTheDocumentsFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // The home and configuration folders are pointed at a temporary place, so the log files do not
    // land among the real user's documents. The old values are kept to be put back.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
    // A scope guard also runs when an ASSERT leaves the test early, so later tests never inherit
    // the changed environment or a running log.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        TCorbaEnv::SqlLogOn() = false;
        TCorbaEnv::SqlLog().clear();
        ade::SetCallTrace(false);
        ade::ClearTrace();
    });
    // The documents folder is created before LogFolder() is asked for it, so the log files have a
    // place to go.
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    const QString docs = TZADebugFrm::LogFolder();

    TZAMainFrm main;
    main.show();
    // The debug window has no button of its own here; it is opened by a double click near the top
    // edge of the foot panel, halfway across.
    QTest::mouseDClick(main.FootPanel(), Qt::LeftButton, {}, QPoint(main.FootPanel()->width() / 2, 3));
    TZADebugFrm *debug = main.DebugOptions();
    QIRO_WAIT_TRUE(debug->isVisible(), 3000);
    auto *sql = Child<QPushButton>(debug, "SQLLogBtn");
    auto *proc = Child<QPushButton>(debug, "ProcLogBtn");
    EXPECT_EQ(sql->text(), QStringLiteral("SQL napló indítása"));
    EXPECT_FALSE(Child<QPushButton>(debug, "ProgressBtn")->isEnabled());

    // An entry from before the start must not reach the file: starting the log empties it first.
    TCorbaEnv::SqlLog() << QStringLiteral("before the log was started");
    QTest::mouseClick(sql, Qt::LeftButton);
    EXPECT_TRUE(TCorbaEnv::SqlLogOn());
    EXPECT_TRUE(TCorbaEnv::SqlLog().isEmpty());
    EXPECT_EQ(sql->text(), QStringLiteral("SQL napló mentése"));
    TCorbaEnv::SqlLog() << QStringLiteral("select * from ncar_model") << QStringLiteral("update ncar_type set x = 1");
    // The second click on the same button writes the file, switches the log off and returns the
    // caption to its starting text.
    QTest::mouseClick(sql, Qt::LeftButton);
    EXPECT_FALSE(TCorbaEnv::SqlLogOn());
    EXPECT_EQ(sql->text(), QStringLiteral("SQL napló indítása"));
    QFile file(docs + QStringLiteral("NUXO_SQL.TXT"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // The file is UTF-8 with one entry to a line, the last one ended by a line break as well.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("select * from ncar_model\nupdate ncar_type set x = 1\n"));

    QTest::mouseClick(proc, Qt::LeftButton);
    EXPECT_TRUE(ade::CallTraceOn());
    EXPECT_EQ(proc->text(), QStringLiteral("Hívásnapló mentése"));
    QTest::mouseClick(proc, Qt::LeftButton);
    EXPECT_FALSE(ade::CallTraceOn());
    // The calls recorded depend on what ran in between, so only the file's existence is checked.
    EXPECT_TRUE(QFile::exists(docs + QStringLiteral("NUXO_PROC.TXT")));

    auto *debugMode = Child<QCheckBox>(debug, "DebugModeChk");
    // A check box reacts over its indicator and text, not across its whole width, so the click
    // goes to the indicator near the left edge instead of the default centre of the widget.
    const QPoint box(6, debugMode->height() / 2);
    QTest::mouseClick(debugMode, Qt::LeftButton, {}, box);
    EXPECT_TRUE(PluginShared().DebugMode);
    QTest::mouseClick(debugMode, Qt::LeftButton, {}, box);
    EXPECT_FALSE(PluginShared().DebugMode);
}

} // namespace

namespace {

// Connects a data space to the server session through its environment, without registering the
// module or touching the plug-in's shared state.
class BrandProblemWindow : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The environment gets its session before the space gets the environment, so the space
        // never holds one that cannot reach the server.
        env.SetSession(session.get());
        space.SetEnvironment(&env);
    }
    void TearDown() override
    {
        // env is declared after space and is therefore destroyed first, so the space is detached
        // from it here, before the session is taken down.
        space.SetEnvironment(nullptr);
        ChooserSessionTest::TearDown();
    }
    // Returns the captions in the order shown, which may differ from the order of the array behind
    // the list.
    QStringList Shown(nuxo::TZABrandProblem &w)
    {
        QStringList texts;
        for (int i = 0; i < w.BrandList()->count(); ++i)
            texts << w.BrandList()->item(i)->text();
        return texts;
    }
    nuxo::TVchDataSpace space;
    nuxo::TCorbaEnv env;
};

// With an empty array the window loads the makes itself and puts them into the caller's array, so
// the answer can be a position in that array.
TEST_F(BrandProblemWindow, WithoutCandidatesItListsTheMakesInUseAndAnswersThePickedPosition)
{
    // One make is marked deleted, one comes from the service and one has neither mark. Of these
    // three, only the last may be listed.
    serverSql(QStringLiteral("insert into ncar_brand (brand_id, brand, deleted, from_service) values "
                             "(43051, 'ZASTAVA', 'Y', null), (43052, 'WARTBURG', null, 'Y'), (43053, 'LADA', null, null)"));
    auto *brands = space.NewObject<ade::TADArray>();
    nuxo::TZABrandProblem w;
    w.SetBrandArray(brands);
    EXPECT_EQ(w.Mode(), 1);
    const QStringList shown = Shown(w);
    EXPECT_TRUE(shown.contains(QStringLiteral("LADA")));
    EXPECT_TRUE(shown.contains(QStringLiteral("ŠKODA")));
    EXPECT_FALSE(shown.contains(QStringLiteral("ZASTAVA")));
    EXPECT_FALSE(shown.contains(QStringLiteral("WARTBURG")));
    // The array holds just the makes shown, and no filter is left on it, so the positions in it
    // can be used as they are.
    EXPECT_EQ(brands->Count(), shown.size());
    EXPECT_EQ(brands->GetFilter(), nullptr);
    // In Hungarian order whatever the machine's locale: "ŠKODA" with the "S"s.
    QStringList sorted = shown;
    const QCollator hungarian{QLocale(QLocale::Hungarian, QLocale::Hungary)};
    std::sort(sorted.begin(), sorted.end(),
              [&](const QString &a, const QString &b) { return hungarian.compare(a, b) < 0; });
    EXPECT_EQ(shown, sorted);
    // By character code "Š" comes after all plain capital letters and the make would fall behind
    // the other one. In Hungarian order it sorts as an "S", and then "K" comes before "M".
    EXPECT_LT(shown.indexOf(QStringLiteral("ŠKODA")), shown.indexOf(QStringLiteral("SMART")));

    auto *ok = Child<QPushButton>(&w, "OkBtn");
    w.show();
    EXPECT_FALSE(ok->isEnabled());
    const int row = int(shown.indexOf(QStringLiteral("LADA")));
    // Clicks the middle of the row in the list's viewport, as a user would, so that the selection
    // reaches the OK button by the normal route.
    QTest::mouseClick(w.BrandList()->viewport(), Qt::LeftButton, {},
                      w.BrandList()->visualItemRect(w.BrandList()->item(row)).center());
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // The answer is left in flag 0 of the array as a position in it, so the make is read back from
    // the array and not from the list's row.
    auto *picked = dynamic_cast<nuxo::TVchBrand *>(brands->Items(brands->GetFlag(0)));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->Name(), QStringLiteral("LADA"));
}

// A filled array is taken as the set of candidates, and the window then works in its second mode:
// it offers those and loads nothing from the server.
TEST_F(BrandProblemWindow, AmongCandidatesTheArrayPositionIsAnsweredWhateverTheListOrder)
{
    auto *brands = space.NewObject<ade::TADArray>();
    for (const char *name : {"SUZUKI", "ALFA ROMEO", "MAZDA"}) {
        auto *b = space.NewObject<nuxo::TVchBrand>();
        b->SetName(QString::fromLatin1(name));
        brands->Append(b);
    }
    nuxo::TZABrandProblem w;
    w.SetBrandArray(brands);
    EXPECT_EQ(w.Mode(), 2);
    EXPECT_EQ(Shown(w), (QStringList{"ALFA ROMEO", "MAZDA", "SUZUKI"}));
    EXPECT_EQ(brands->Count(), 3); // nothing loaded
    // The sorted list shows the array positions 1, 2, 0. Row 0 must therefore answer 1, and row 2
    // must answer 0; answering with the row number would fail on both.
    for (const auto &[shownRow, position] : {std::pair{0, 1}, std::pair{2, 0}}) {
        w.BrandList()->setCurrentRow(shownRow);
        QTest::mouseClick(Child<QPushButton>(&w, "OkBtn"), Qt::LeftButton);
        EXPECT_EQ(brands->GetFlag(0), position);
    }
    // OK follows the selection in both directions, so the window cannot be accepted with no make
    // chosen.
    w.BrandList()->clearSelection();
    EXPECT_FALSE(Child<QPushButton>(&w, "OkBtn")->isEnabled());
}

} // namespace

namespace {

// Adds helpers that build an error list in a data space and read a column of the log window's
// grid.
class LogWindow : public PriceListWindows
{
protected:
    // Makes one log entry for each message, with the data texts "Modell 1", "Modell 2" and so on.
    // No workbook, sheet or cell is set, so those columns come out empty.
    ade::TADArray *Log(const QStringList &messages)
    {
        auto *arr = space.NewObject<ade::TADArray>();
        int n = 0;
        for (const QString &m : messages) {
            auto *log = space.NewObject<ade::TADLogObject>();
            log->SetDataValue(QStringLiteral("Modell %1").arg(++n));
            log->SetMessageText(m);
            arr->Append(log);
        }
        return arr;
    }
    static QStringList Column(nuxo::TZALogFrm *w, int c)
    {
        QStringList texts;
        for (int r = 0; r < w->LogGrid()->rowCount(); ++r)
            texts << w->LogGrid()->item(r, c)->text();
        return texts;
    }
    nuxo::TVchDataSpace space;
};

// Runs two modal windows, one inside the other: the log window and, from its export button, the
// save dialog. The second showing at the end uses the same array.
TEST_F(LogWindow, ListsTheErrorsMarksTheVisitedAndExportsATabSeparatedFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    GlobalOptions().DLUseWorkDir = false;
    // The last used folder is set to one that does not exist, so the later check shows that it was
    // replaced by the folder of the exported file.
    GlobalOptions().SetDLDir(QStringLiteral("/nincs/ilyen"));
    const QString file = dir.filePath(QStringLiteral("hibak.txt"));
    ade::TADArray *log = Log({QStringLiteral("Hiányzó ár"), QStringLiteral("Ismeretlen kód")});
    QStringList data, messages, visited;
    bool refusedOpen = false;
    OnModal<nuxo::TZALogFrm> answer([&](nuxo::TZALogFrm *w) {
        data = Column(w, 3);
        messages = Column(w, 4);
        EXPECT_FALSE(Child<QPushButton>(w, "GotoBtn")->isEnabled());
        // Return visits the current row, the first one, and Down then moves on without visiting.
        // That is why only row 0 is marked although row 1 is current.
        QTest::keyClick(w->LogGrid(), Qt::Key_Return);
        QTest::keyClick(w->LogGrid(), Qt::Key_Down);
        EXPECT_EQ(w->LogGrid()->currentRow(), 1);
        for (int r = 0; r < 2; ++r)
            visited << (w->IsVisited(r) ? QStringLiteral("visited") : QStringLiteral("-"));
        OnModal<TZSaveDialog> save([&](TZSaveDialog *d) {
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            // A folder that does not exist is refused in the dialog, which stays open.
            name->setText(QStringLiteral("/nincs/ilyen/hibak.txt"));
            QTest::keyClick(name, Qt::Key_Return);
            // Read straight after the first Return: the dialog must still be open before the
            // second, valid name is entered.
            refusedOpen = d->isVisible();
            name->setText(file);
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(Child<QPushButton>(w, "ExportBtn"), Qt::LeftButton);
        EXPECT_TRUE(save.answered());
        QTest::keyClick(w->LogGrid(), Qt::Key_Escape); // the OK button is the cancel button
    });
    // The result is a set of bits: closed with OK, and at least one row visited.
    EXPECT_EQ(ShowLogWindow(log), nuxo::TZALogFrm::lfOk | nuxo::TZALogFrm::lfVisited);
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(data, (QStringList{"Modell 1", "Modell 2"}));
    EXPECT_EQ(messages, (QStringList{"Hiányzó ár", "Ismeretlen kód"}));
    EXPECT_EQ(visited, (QStringList{"visited", "-"}));
    // Counts how often the first message occurs among all of them, so the notice is checked for
    // coming once without repeating its words here.
    EXPECT_EQ(dialogs.messages().count(dialogs.messages().value(0)), 1); // the notice, once
    EXPECT_TRUE(refusedOpen);
    EXPECT_EQ(dialogs.messages().value(1),
              QStringLiteral("A(z) \"/nincs/ilyen\" mappa nem létezik: válasszon létező mappát!"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each column is followed by a tab, the last one too, so a line has five tabs. The three
    // leading ones in the data lines stand for the empty workbook, sheet and cell.
    EXPECT_EQ(QString::fromUtf8(f.readAll()),
              QStringLiteral("Munkafüzet\tMunkalap\tCella\tHely\tHibaüzenet\t\n"
                             "\t\t\tModell 1\tHiányzó ár\t\n"
                             "\t\t\tModell 2\tIsmeretlen kód\t\n"));
    EXPECT_EQ(GlobalOptions().DLDir, dir.path() + QLatin1Char('/'));

    // Closed with OK and nothing visited: only OK.
    OnModal<nuxo::TZALogFrm> plain([](nuxo::TZALogFrm *w) { QTest::mouseClick(Child<QPushButton>(w, "OkBtn"), Qt::LeftButton); });
    // The visited marks belong to the window and not to the array: over the same entries a new
    // window starts with none.
    EXPECT_EQ(ShowLogWindow(log), nuxo::TZALogFrm::lfOk);
}

// The rows the user went to are drawn silver with grey text; the current one of them grey
// with white text; a row not visited stays white.
TEST_F(LogWindow, VisitedRowsAreDrawnInTheirGreys)
{
    nuxo::TZALogFrm w;
    w.SetLogArray(Log({QStringLiteral("Hiányzó ár"), QStringLiteral("Ismeretlen kód"), QStringLiteral("Üres cella")}));
    w.show();
    // The notice is waited for first, so that it cannot appear while the rows are being visited
    // and drawn.
    QIRO_WAIT_EQ(dialogs.records().size(), qsizetype(1), 3000); // the notice of the first showing
    w.SelectRow(0);
    w.GotoLocation();
    // The second visit leaves row 1 both visited and current, while row 0 is visited but no longer
    // selected, which gives the three states compared below.
    w.SelectRow(1);
    w.GotoLocation();
    auto background = [&w](int row) {
        const QRect cell = w.LogGrid()->visualItemRect(w.LogGrid()->item(row, 3));
        // The pixel lies just inside the cell's corner, clear of the text, so it shows the row's
        // background.
        return w.LogGrid()->viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(1, 1)).name();
    };
    EXPECT_EQ(background(0), QStringLiteral("#c0c0c0")); // visited, not selected: silver
    EXPECT_EQ(background(1), QStringLiteral("#808080")); // visited and current: grey
    EXPECT_EQ(background(2), QStringLiteral("#ffffff")); // not visited
}

// Entering the mode hides the plug-in's main window and the host's, and leaving it must bring both
// back, whether by the button or by the log window's end.
TEST_F(LogWindow, TheErrorCorrectingModeIsAStripAboveTheHiddenWindows)
{
    // Plays the part of the host program's window. It is declared first, so it outlives the
    // windows that hide and show it.
    QWidget host;
    host.show();
    PluginShared().HostWindow = &host;
    auto main = std::make_unique<TZAMainFrm>();
    main->show();
    nuxo::TZALogFrm w;
    w.SetLogArray(Log({QStringLiteral("Hiányzó ár")}));
    w.show();
    QIRO_WAIT_EQ(dialogs.records().size(), qsizetype(1), 3000); // the notice of the first showing
    // Position and size are saved the same way as they are compared after leaving the mode;
    // geometry() would leave out the window frame's offset.
    const QRect before(w.pos(), w.size());
    QTest::mouseClick(Child<QToolButton>(&w, "ErrorCorrectingModeBtn"), Qt::LeftButton);
    EXPECT_TRUE(w.ErrorCorrectingMode);
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(host.isVisible());
    const QRect screen = w.screen()->geometry();
    EXPECT_EQ(w.geometry().height(), nuxo::TZALogFrm::kStripHeight);
    EXPECT_EQ(w.geometry().width(), screen.width());
    // The strip lies across the full width near the bottom of the screen, with 30 pixels left free
    // below it.
    EXPECT_EQ(w.geometry().top(), screen.height() - nuxo::TZALogFrm::kStripHeight - 30);
    EXPECT_TRUE(w.IsVisited(0)); // it goes to the first error at once
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    QTest::mouseClick(Child<QToolButton>(&w, "ErrorCorrectingModeBtn"), Qt::LeftButton);
    EXPECT_FALSE(w.ErrorCorrectingMode);
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(host.isVisible());
    EXPECT_EQ(QRect(w.pos(), w.size()), before);
    // Gives a notice put off to the event loop the chance to arrive before the messages are
    // counted again.
    QApplication::processEvents();
    EXPECT_EQ(dialogs.records().size(), 1); // the notice comes at the first showing only
    // Destroyed in the mode, it brings the windows back as well.
    QTest::mouseClick(Child<QToolButton>(&w, "ErrorCorrectingModeBtn"), Qt::LeftButton);
    {
        nuxo::TZALogFrm other;
        other.SetLogArray(Log({QStringLiteral("x")}));
        other.SetErrorCorrectingMode(true);
        EXPECT_FALSE(main->isVisible());
    }
    // Both windows are back although w is still in the mode: the end of the other log window alone
    // restores them.
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(host.isVisible());
}

} // namespace

namespace {

// Two versions of a small range: "Style" differs in price, "Active" is equal, "Ambition" is
// only in the price list (left), "Scout" only in the database (right). Style carries features.
struct TwoRanges
{
    // The left space holds the price list's side and the right one the database's. The two lists
    // stay null until Compare() has run.
    nuxo::TVchDataSpace left, right;
    ade::TADArray *leftList = nullptr, *rightList = nullptr;

    // Builds a vehicle with its own model, year and type objects, so the two sides share no
    // objects and can be paired by their contents only. Kind "0" later shows as "SZGK" and "1" as
    // "TGK".
    nuxo::TVehicle *Vehicle(nuxo::TVchDataSpace &s, const char *type, double gross, const char *kind = "0")
    {
        auto *m = s.NewObject<nuxo::TVchModel>();
        m->SetName(QStringLiteral("Octavia"));
        auto *y = s.NewObject<nuxo::TVchModelYear>();
        y->SetText(QStringLiteral("2026"));
        y->SetModel(m);
        auto *t = s.NewObject<nuxo::TVchType>();
        t->SetName(QString::fromLatin1(type));
        auto *v = s.NewObject<nuxo::TVehicle>();
        v->SetModel(m);
        v->SetModelYear(y);
        v->SetVehicleType(t);
        v->SetPrice(nuxo::vch::PRICE_GRS, gross);
        v->FieldByIndex(nuxo::vch::KIND)->SetAsString(QString::fromLatin1(kind));
        return v;
    }
    // Gives the vehicle one feature of kind "E" at the given price and one of kind "S" at zero.
    // Between the two sides only the first can differ, so one feature row is changed and the other
    // equal.
    void Features(nuxo::TVchDataSpace &s, nuxo::TVehicle *v, double navigation)
    {
        auto *list = s.NewObject<nuxo::TVchFeatures>();
        for (const auto &[code, type, price] : {std::tuple{"PLG", "E", navigation}, std::tuple{"ABS", "S", 0.0}}) {
            auto *f = s.NewObject<nuxo::TVchFeature>();
            f->SetName(QString::fromLatin1(code));
            auto *a = s.NewObject<nuxo::TVchAsgFeature>();
            a->SetFeature(f);
            a->SetFeatCode(QString::fromLatin1(code));
            a->SetKind(QString::fromLatin1(type));
            a->SetPrice(nuxo::afeat::PRICE_GRS, price);
            a->SetVehicle(v);
            list->Append(a);
        }
        v->SetFeatures(list);
    }
    // Fills both lists and compares them. "Style" differs in its gross price, 9990000 against
    // 9490000, and in one feature, 350000 against 300000. Only the two "Style" vehicles are given
    // a features list.
    ade::TADCompareObject *Compare()
    {
        leftList = left.NewObject<ade::TADArray>();
        rightList = right.NewObject<ade::TADArray>();
        nuxo::TVehicle *style = Vehicle(left, "Style", 9990000);
        Features(left, style, 350000);
        leftList->Append(style);
        leftList->Append(Vehicle(left, "Active", 7990000));
        leftList->Append(Vehicle(left, "Ambition", 8490000, "1"));
        nuxo::TVehicle *oldStyle = Vehicle(right, "Style", 9490000);
        Features(right, oldStyle, 300000);
        rightList->Append(oldStyle);
        rightList->Append(Vehicle(right, "Active", 7990000));
        rightList->Append(Vehicle(right, "Scout", 11990000));
        return left.Compare(leftList, rightList);
    }
};

class DifferenceWindow : public PriceListWindows
{
protected:
    // Describes each visible row as "name:result". A row found only on the right has no first
    // object, so the second is used; rows that are not vehicles are named by their trimmed object
    // name.
    static QStringList Rows(ade::TADECompareGrid *grid)
    {
        QStringList rows;
        for (int r = 0; r < grid->model()->rowCount(); ++r) {
            ade::TADCompareObject *row = grid->RowObject(r);
            ade::TADObject *obj = row->Obj(1) ? row->Obj(1) : row->Obj(2);
            rows << QStringLiteral("%1:%2").arg(dynamic_cast<nuxo::TVehicle *>(obj)
                                                    ? dynamic_cast<nuxo::TVehicle *>(obj)->VehicleType()->Name()
                                                    : obj->ObjectName().trimmed(),
                                                ade::CompareResultText(row->Result()));
        }
        return rows;
    }
    TwoRanges ranges;
};

TEST_F(DifferenceWindow, TheFilterFollowsTheOptionsAndTheBarAndADoubleClickOpensTheFeatures)
{
    // Equal vehicles start hidden and equal features start shown, so the outer window must list
    // three rows and the inner one both features.
    GlobalOptions().DLShowEqualTypes = false;
    GlobalOptions().DLShowEqualFeatures = true;
    nuxo::TCorbaEnv env;
    env.SetSession(session.get());
    ranges.left.SetEnvironment(&env);
    // env is local to the test while ranges belongs to the fixture and lives longer, so the space
    // is detached before env goes.
    const auto detach = qScopeGuard([&] { ranges.left.SetEnvironment(nullptr); });
    ade::TADCompareObject *root = ranges.Compare();
    QStringList shown, withEqual, afterLastRelease, features;
    int featureHead = 0;
    bool equalDown = true;
    OnModal<nuxo::TDifferenceFrm> outer([&](nuxo::TDifferenceFrm *w) {
        EXPECT_EQ(w->SourceInfo()->Object(), &env);
        EXPECT_EQ(w->HeadPanel()->height(), 120);
        shown = Rows(w->CmpGrid());
        ade::TADECompareGridVisualControl *bar = w->FilterBar();
        EXPECT_EQ(bar->ButtonCount(), 4);
        // The four buttons stand for equal, variant, left only and right only; plain difference
        // has none.
        EXPECT_EQ(bar->Button(ade::rtDiffer), nullptr);
        EXPECT_FALSE(bar->Button(ade::rtEqual)->icon().isNull());
        equalDown = bar->Button(ade::rtEqual)->isChecked();
        QTest::mouseClick(bar->Button(ade::rtEqual), Qt::LeftButton);
        withEqual = Rows(w->CmpGrid());
        // The only pressed button cannot be released: it springs back and the rows stay.
        w->CmpGrid()->SetVisibleRows({ade::rtRightOnly});
        EXPECT_FALSE(bar->Button(ade::rtEqual)->isChecked());
        QTest::mouseClick(bar->Button(ade::rtRightOnly), Qt::LeftButton);
        EXPECT_TRUE(bar->Button(ade::rtRightOnly)->isChecked());
        afterLastRelease = Rows(w->CmpGrid());
        // With the right-only button still down, these clicks press the other three, so each of
        // the four vehicles has a row before the positions are looked up.
        for (auto r : {ade::rtEqual, ade::rtVariant, ade::rtLeftOnly})
            QTest::mouseClick(bar->Button(r), Qt::LeftButton);
        // A double click on the changed vehicle opens its features over it.
        const int styleRow = int(Rows(w->CmpGrid()).indexOf(QStringLiteral("Style:Variant")));
        ASSERT_GE(styleRow, 0);
        OnModal<nuxo::TDifferenceFrm> inner([&](nuxo::TDifferenceFrm *f) {
            features = Rows(f->CmpGrid());
            featureHead = f->HeadPanel()->height();
            EXPECT_NE(dynamic_cast<nuxo::TVehicleFeatDFMode *>(f->Mode()), nullptr);
            QTest::mouseClick(Child<QPushButton>(f, "OkBtn"), Qt::LeftButton);
        });
        const QRect cell = w->CmpGrid()->visualRect(w->CmpGrid()->model()->index(styleRow, 0));
        // A single click makes the row current first, then the double click opens it, as it
        // happens with a real mouse.
        QTest::mouseClick(w->CmpGrid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(w->CmpGrid()->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_TRUE(inner.answered());
        // A vehicle without a features list opens nothing.
        OnModal<nuxo::TDifferenceFrm> none([](nuxo::TDifferenceFrm *f) { f->reject(); }, 1500);
        const int scoutRow = int(Rows(w->CmpGrid()).indexOf(QStringLiteral("Scout:NotPaired")));
        ASSERT_GE(scoutRow, 0);
        const QRect scout = w->CmpGrid()->visualRect(w->CmpGrid()->model()->index(scoutRow, 0));
        QTest::mouseClick(w->CmpGrid()->viewport(), Qt::LeftButton, {}, scout.center());
        QTest::mouseDClick(w->CmpGrid()->viewport(), Qt::LeftButton, {}, scout.center());
        EXPECT_FALSE(none.answered());
        QTest::mouseClick(Child<QPushButton>(w, "OkBtn"), Qt::LeftButton);
    });
    nuxo::TVehicleListDFMode mode;
    ShowDifferenceWindow(&mode, root);
    ASSERT_TRUE(outer.answered());
    EXPECT_FALSE(equalDown);
    EXPECT_FALSE(shown.contains(QStringLiteral("Active:Equal")));
    EXPECT_EQ(shown.size(), 3) << shown.join(u'|').toStdString();
    EXPECT_TRUE(withEqual.contains(QStringLiteral("Active:Equal")));
    EXPECT_EQ(afterLastRelease, QStringList{QStringLiteral("Scout:NotPaired")});
    // The head is taller in the features window, 190 against the 120 checked for the vehicle list.
    EXPECT_EQ(featureHead, 190);
    EXPECT_EQ(features.size(), 2) << features.join(u'|').toStdString();
}

// Checks the values shown in the head and their flags straight from the functions that make them,
// without opening a window.
TEST_F(DifferenceWindow, VehicleAndFeatureValuesAndTheirDifferenceFlags)
{
    // Called for the lists it fills; the comparison itself is not used here.
    ranges.Compare();
    // Finds a vehicle by its type name, so the test does not depend on the order of the list.
    auto byType = [this](const char *type) -> nuxo::TVehicle * {
        for (int i = 0; i < ranges.leftList->Count(); ++i)
            if (auto *v = dynamic_cast<nuxo::TVehicle *>(ranges.leftList->Items(i)); v && v->VehicleType()->Name() == QLatin1String(type))
                return v;
        return nullptr;
    };
    nuxo::TVehicle *style = byType("Style");
    nuxo::TVehicle *ambition = byType("Ambition");
    ASSERT_TRUE(style && ambition);
    // The margin is set here since the helper leaves it out, and the sixth value is then "12.5%"
    // with the locale's decimal sign.
    style->SetPrice(nuxo::vch::MARGIN_DN, 12.5);
    const QList<nuxo::TDiffValue> values = nuxo::VehicleDiffValues(style);
    ASSERT_EQ(values.size(), 6);
    // The labels come from the language store only; the test runs without one.
    EXPECT_EQ(values[0], (nuxo::TDiffValue{0, 0, 0, QString(), QStringLiteral("2026 (SZGK)")}));
    EXPECT_EQ(values[1].Value, FormatNumberText(QStringLiteral("###,##0"), 9990000));
    EXPECT_NE(values[1].Value, QStringLiteral("9990000")); // grouped
    EXPECT_EQ(values[1].Flag, 9);
    EXPECT_EQ(values[5].Value, FormatNumberText(QStringLiteral("0.00"), 12.5) + QLatin1Char('%'));
    EXPECT_EQ(nuxo::VehicleDiffValues(ambition)[0].Value, QStringLiteral("2026 (TGK)"));

    QStringList kinds;
    for (int i = 0; i < 2; ++i) {
        auto *f = dynamic_cast<nuxo::TVchAsgFeature *>(style->Features()->Items(i));
        const QList<nuxo::TDiffValue> fv = nuxo::FeatureDiffValues(f);
        QStringList flags;
        for (const auto &v : fv)
            flags << QString::number(v.Flag);
        // Joins kind, flags and the second value, which is the feature's code. Kind "E" yields six
        // values and kind "S" only two, without the price ones; the list is sorted so the order of
        // the features does not matter.
        kinds << f->Kind() + QLatin1Char(':') + flags.join(u',') + QLatin1Char(':') + fv[1].Value;
    }
    kinds.sort();
    EXPECT_EQ(kinds, (QStringList{"E:7,10,1,5,3,2:PLG", "S:7,10:ABS"}));
}

} // namespace

namespace {

// Opens the plug-in's windows one after another with the language file loaded and gathers what the
// checker finds in them.
TEST_F(DifferenceWindow, ThePluginsWindowsShowHungarianTextsAndFitTheScreen)
{
    choosertest::LanguageFileScope language(0);
    const qiro::crawl::WindowChecker checker(qiro::test::LanguageFile());
    QStringList findings;
    auto check = [&](QWidget *w) {
        // The window is shown and its events are handled before the check, so that the layout has
        // settled when texts and sizes are measured.
        w->show();
        QApplication::processEvents();
        for (const auto &f : checker.Check(w))
            findings << qiro::crawl::FormatFinding(f);
    };
    TZAMainFrm main;
    check(&main);
    // Another mode brings other step buttons, so the main window is checked a second time.
    main.SwitchMode(2);
    check(&main);
    check(main.DebugOptions());
    TZAOptions o;
    TZAOptionsFrm options;
    options.SetOptions(&o);
    auto *pages = Child<QTabWidget>(&options, "pgc");
    // The controls of a tab page are visible only while the page is in front, so the window is
    // checked once for each page.
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        check(&options);
    }
    TZAAboutFrm about;
    check(&about);
    nuxo::TZALogFrm log;
    check(&log);
    nuxo::TZABrandProblem brand;
    check(&brand);
    ade::TADCompareObject *root = ranges.Compare();
    nuxo::TVehicleListDFMode mode;
    nuxo::TDifferenceFrm difference;
    difference.SetMode(&mode);
    difference.SetCompareObject(root);
    check(&difference);
    // The findings are collected first and reported together, so one run names the problems of all
    // the windows checked.
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}

} // namespace
