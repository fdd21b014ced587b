// The template maintenance window against the reference server: the group's templates
// of the chosen package and kind, inactive and deleted ones on request, the buttons
// by the row, delete and restore, choosing, the rights, and the field catalogue menu.

#include "../shell/crmfixture.h"
#include "../documents/dotfakes.h"

#include "controls/zbuttons.h"
#include "controls/zfileutil.h"
#include "controls/zgrid.h"
#include "documents/dot/dotadmin.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "documents/dot/dotdm.h"
#include "framework/ui/zsession.h"
#include "shell/mainform.h"
#include "office/officemodule.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QToolButton>

using shelltest::CrmServerSuite;

namespace {

// Opens the template window on the test server's data and checks its grid, its buttons and the
// database rows behind them. SetUp swaps the URL opener and the file chooser for recorders, so no
// outside program starts and no file dialog appears: shown and filters collect what was passed in,
// and chosen is the chooser's reply. A test logs in first, sets the template group and shows the
// window; moving the focused row then decides the current template and which buttons are enabled.
class DotMaintenance : public CrmServerSuite
{
protected:
    void SetUp() override
    {
        CrmServerSuite::SetUp();
        RegisterOfficeModule();
        // The setter hands back the opener it replaces, which TearDown reinstates. The recorder
        // captures this, so it must not stay installed after the fixture is gone.
        m_previousOpener = qiro::SetUrlOpener([this](const QUrl &url) {
            shown << url.toLocalFile();
            return true;
        });
        m_previousChooser = SetFileChooser([this](const QString &, const QString &, const QString &filter, bool save) {
            filters << filter;
            // Every request for a file in these tests has to be for saving, never for opening.
            EXPECT_TRUE(save);
            // An empty string, the initial value, acts as a cancelled choice.
            return chosen;
        });
    }
    void TearDown() override
    {
        SetFileChooser(m_previousChooser);
        qiro::SetUrlOpener(m_previousOpener);
        FreeDotDM();
        // The fake packages are locals of a test and are already destroyed here, so the pointer to
        // them must not remain set.
        SetDotOfficePackage(nullptr);
        CrmServerSuite::TearDown();
    }
    static QStringList column(TfrmDot &w, const QString &field)
    {
        QStringList out;
        TZcxGridDBColumn *c = w.tvDot->ColumnByFieldName(field);
        for (int r = 0; r < w.tvDot->RowCount(); ++r)
            out << w.tvDot->CellText(r, c->Index());
        return out;
    }
    // The code alone is not unique: the loan-car contract exists as versions 1 and 2. Gives -1
    // when the pair is not listed.
    static int rowOf(TfrmDot &w, const QString &code, int version)
    {
        const int codes = w.tvDot->ColumnByFieldName(QStringLiteral("SABLON_CODE"))->Index();
        const int versions = w.tvDot->ColumnByFieldName(QStringLiteral("SABLON_VER"))->Index();
        for (int r = 0; r < w.tvDot->RowCount(); ++r)
            if (w.tvDot->CellText(r, codes) == code && w.tvDot->CellText(r, versions) == QString::number(version))
                return r;
        return -1;
    }
    QStringList shown, filters;
    QString chosen;

private:
    qiro::UrlOpener m_previousOpener;
    FileChooser m_previousChooser;
};

TEST_F(DotMaintenance, TheGroupsTemplatesWithInactiveAndDeletedOnRequest)
{
    login();
    TfrmDot w;
    w.SetTemplateGroup(10);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    EXPECT_EQ(column(w, QStringLiteral("DESCRIPTION")),
              (QStringList{"Adatkezelési nyilatkozat (cég)", "Adatkezelési nyilatkozat (magánszemély)",
                           "Kölcsönautó szerződés"}));
    // value(0) gives an empty text if the list has no rows, so the check fails instead of reading
    // past the end.
    EXPECT_EQ(column(w, QStringLiteral("SABLON_APP_STR")).value(0), QStringLiteral("OpenOffice.org"));
    EXPECT_EQ(column(w, QStringLiteral("SABLON_KIND_STR")).value(0), QStringLiteral("Szövegszerkesztő"));
    EXPECT_FALSE(w.tvDot->ColumnByFieldName(QStringLiteral("AKTIV_IND"))->Visible());
    EXPECT_FALSE(w.tvDot->ColumnByFieldName(QStringLiteral("TOROLT_IND"))->Visible());
    // The earlier version of the loan-car contract is inactive: shown on request, not modifiable.
    qiro::test::click(w.CBNemAktiv);
    EXPECT_TRUE(w.tvDot->ColumnByFieldName(QStringLiteral("AKTIV_IND"))->Visible());
    // The three active templates and the one inactive version.
    ASSERT_EQ(w.tvDot->RowCount(), 4);
    const int old = rowOf(w, QStringLiteral("kolcsonauto_szerzodes"), 1);
    ASSERT_GE(old, 0);
    // Moving the focus is enough to refresh currentId and the buttons; no click on the row is
    // needed.
    w.tvDot->SetFocusedRowIndex(old);
    EXPECT_EQ(w.currentId, 6);
    EXPECT_FALSE(w.b_mod_rec->isEnabled());
    EXPECT_TRUE(w.b_del_rec->isEnabled());
    // A standard template cannot be deleted.
    w.tvDot->SetFocusedRowIndex(rowOf(w, QStringLiteral("cus_pdp_statement_priv"), 1));
    EXPECT_TRUE(w.b_mod_rec->isEnabled());
    EXPECT_FALSE(w.b_del_rec->isEnabled());
    // The spreadsheet kind of the group has none.
    qiro::test::click(w.rbKind[1]);
    EXPECT_EQ(w.tvDot->RowCount(), 0);
    EXPECT_FALSE(w.b_mod_rec->isEnabled());
    EXPECT_FALSE(w.b_del_rec->isEnabled());
    // Another group: the coupon notice.
    qiro::test::click(w.rbKind[0]);
    // Changing the group of an open window reads the list again. The kind had to be set back
    // first, because the choice of kind stays in force.
    w.SetTemplateGroup(11);
    EXPECT_EQ(column(w, QStringLiteral("SABLON_CODE")), QStringList{"kupon_ertesito"});
}

TEST_F(DotMaintenance, DeletingTheLastRowLeavesTheCursorOnTheNewLastAndRestoringBringsItBack)
{
    login();
    TfrmDot w;
    w.SetTemplateGroup(10);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    ASSERT_EQ(w.tvDot->RowCount(), 3);
    // The last of three rows is chosen on purpose: no row follows it, so after the deletion the
    // focus has to step back from 2 to 1.
    w.tvDot->SetFocusedRowIndex(2);
    EXPECT_EQ(w.currentCode, QStringLiteral("kolcsonauto_szerzodes"));
    EXPECT_EQ(w.b_del_rec->text(), QStringLiteral("Töröl"));
    // Asked first: No keeps the template.
    dialogs.texts.clear();
    dialogs.answers = {mrNo};
    qiro::test::click(w.b_del_rec);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.types.value(0), mtConfirmation);
    // Deleting only sets a flag: torolt is null for a live template and 'y' for a deleted one. The
    // record stays, which is what makes restoring possible.
    EXPECT_TRUE(serverRow(QStringLiteral("select torolt from dot where print_dot_id = 3")).at(0).isNull());
    EXPECT_EQ(w.tvDot->RowCount(), 3);
    dialogs.answers = {mrYes};
    qiro::test::click(w.b_del_rec);
    EXPECT_EQ(serverRow(QStringLiteral("select torolt from dot where print_dot_id = 3")).at(0).toString(), QStringLiteral("y"));
    ASSERT_EQ(w.tvDot->RowCount(), 2);
    EXPECT_EQ(w.tvDot->FocusedRowIndex(), 1);
    EXPECT_EQ(w.currentCode, QStringLiteral("cus_pdp_statement_priv"));
    // Shown again with the deleted ones; the button then restores.
    qiro::test::click(w.CBTorolt);
    EXPECT_TRUE(w.tvDot->ColumnByFieldName(QStringLiteral("TOROLT_IND"))->Visible());
    // Version 2 is the one deleted above.
    const int row = rowOf(w, QStringLiteral("kolcsonauto_szerzodes"), 2);
    ASSERT_GE(row, 0);
    w.tvDot->SetFocusedRowIndex(row);
    EXPECT_EQ(w.b_del_rec->text(), QStringLiteral("Visszaállít"));
    dialogs.answers = {mrYes};
    qiro::test::click(w.b_del_rec);
    EXPECT_TRUE(serverRow(QStringLiteral("select torolt from dot where print_dot_id = 3")).at(0).isNull());
    // Hides the deleted templates again, so three rows now mean that the restored one counts as
    // live.
    qiro::test::click(w.CBTorolt);
    EXPECT_EQ(w.tvDot->RowCount(), 3);
}

TEST_F(DotMaintenance, ChoosingATemplateHandsBackItsIdDescriptionAndCode)
{
    login();
    QString description, code;
    qiro::test::ModalAnswerer answer([](QWidget *modal) {
        auto *w = qobject_cast<TfrmDot *>(modal);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->b_ok->isVisible());
        EXPECT_EQ(w->TemplateGroup(), 10);
        // The window opens on the template it was given.
        EXPECT_EQ(w->currentCode, QStringLiteral("cus_pdp_statement_corp"));
        // Moves from the template passed in, id 2, to the next row, id 1, so the result can't be
        // mistaken for the starting value.
        w->tvDot->SetFocusedRowIndex(1);
        qiro::test::pressKey(w->tvDot, Qt::Key_Return);
        // Return may already have accepted and closed the window; the button is clicked only if it
        // is still open.
        if (w->isVisible())
            qiro::test::click(w->b_ok);
    });
    const int id = ChooseDotTemplate(2, 10, description, code);
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(id, 1);
    EXPECT_EQ(description, QStringLiteral("Adatkezelési nyilatkozat (magánszemély)"));
    EXPECT_EQ(code, QStringLiteral("cus_pdp_statement_priv"));
}

// The make lookup is offered as the main window offers its make selector.
TEST_F(DotMaintenance, TheMakeIsOfferedWhereTheMainWindowOffersIt)
{
    login();
    shelltest::Client &client = clients.back();
    // The main window only for its make field: it needs an application session of its own.
    TZApplicationSession mainSession(s_server->url(), nullptr);
    TMainForm main(&mainSession, client.dataModule.get());
    ASSERT_NE(main.e_brand, nullptr);
    QList<bool> offered;
    // The same main window serves both passes, so the visibility of its make field is the one
    // thing that differs.
    for (const bool shown : {true, false}) {
        main.e_brand->setVisible(shown);
        QString description, code;
        qiro::test::ModalAnswerer answer([&](QWidget *modal) {
            auto *w = qobject_cast<TfrmDot *>(modal);
            ASSERT_NE(w, nullptr);
            // isVisibleTo asks whether the field would show along with its window, which tells a
            // deliberately hidden field apart from a window not yet on screen.
            offered << w->dbc_brand->isVisibleTo(w);
            w->reject();
        });
        ChooseDotTemplate(0, 1, description, code);
        EXPECT_TRUE(answer.answered());
    }
    EXPECT_EQ(offered, (QList<bool>{true, false}));
}

TEST_F(DotMaintenance, WithoutEitherRightNothingOpens)
{
    // Removed before the login, so this user's session never holds the rights. The pattern takes
    // every function whose code starts this way.
    serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code like 'func_print_templates%'"));
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    QString description, code;
    // When the window doesn't open, the id passed in comes back unchanged: 7 in, 7 out, with both
    // texts left alone.
    EXPECT_EQ(ChooseDotTemplate(7, 10, description, code), 7);
    EXPECT_EQ(dialogs.texts.size(), 2) << dialogs.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(description.isEmpty());
}

TEST_F(DotMaintenance, TheFieldCatalogueMenuAsksForAFileAndNeedsTheOffice)
{
    login();
    TfrmDot w;
    w.SetTemplateGroup(11);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    // No word processor: reported before any file is asked for.
    dottest::FakeWordPackage none(false);
    SetDotOfficePackage(&none);
    w.miFunctionsGenerateWordProcessorFields->trigger();
    EXPECT_EQ(dialogs.texts, QStringList{"Nincs \"Szövegszerkesztő\" alkalmazás telepítve."});
    // The chooser was never called, so the missing program is noticed before the user is bothered
    // with a file name.
    EXPECT_TRUE(filters.isEmpty());
    // With one: the coupon group's fields go into the chosen file, which is then shown.
    dottest::FakeWordPackage writer;
    SetDotOfficePackage(&writer);
    // The call list is static and may hold entries from earlier use, so it is emptied before the
    // exact comparison.
    dottest::FakeWordProcessor::calls.clear();
    dialogs.texts.clear();
    QTemporaryDir dir;
    // Given without an extension: the window adds .ott itself, as the saved and the opened paths
    // below show.
    chosen = dir.filePath(QStringLiteral("kupon_mezok"));
    w.miFunctionsGenerateWordProcessorFields->trigger();
    ASSERT_EQ(filters.size(), 1);
    EXPECT_TRUE(filters.first().contains(QStringLiteral("*.ott")));
    EXPECT_EQ(dottest::FakeWordProcessor::calls,
              (QStringList{"NewDoc:", "SaveDoc:" + chosen + ".ott", "CloseDoc"}));
    EXPECT_EQ(dialogs.texts, QStringList{"Lista generálás véget ért."});
    EXPECT_EQ(shown, QStringList{chosen + ".ott"});
    // A cancelled file choice does nothing.
    chosen.clear();
    shown.clear();
    w.miFunctionsGenerateWordProcessorFields->trigger();
    EXPECT_TRUE(shown.isEmpty());
}

} // namespace
