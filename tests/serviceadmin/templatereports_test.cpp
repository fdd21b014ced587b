// The body-shop statistics and the SUG report: the template name's check, the refusals,
// and the figures of the reference server written into a template workbook saved in
// place.

#include "../repairorder/workformfixture.h"

#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zfiledit.h"
#include "office/ovapi.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "serviceadmin/common/serviceadminmodule.h"
#include "serviceadmin/core/templatecells.h"
#include "serviceadmin/reports/templatereports.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QDir>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

using namespace qiro::serviceadmin;

namespace {

// The extension counts from the first point, so "my.report.xls" fails with "report.xls" after it,
// "report." fails with nothing after it, and "report" passes because it has no point at all.
// Surrounding quotes don't count: "report.ods" followed by a lone quote still has three
// characters.
TEST(TemplateCells, TheTemplateNameNeedsAThreeCharacterExtensionAfterItsFirstPoint)
{
    const struct
    {
        const char *name;
        bool valid;
    } cases[] = {{"report.xls", true},          {"/home/user/report.xls", true}, {"report.xlsx", false},
                 {"my.report.xls", false},      {"report", true},                {"\"/tmp/a b/report.xls\"", true},
                 {"report.", false},            {"report.ods\"", true}};
    for (const auto &c : cases)
        EXPECT_EQ(TemplateNameValid(QString::fromUtf8(c.name)), c.valid) << c.name;
    // The kind is the letter after "var_sug_": 'f' marks a figure and 's' a text. Another letter
    // such as 'x' gives 0, so a caller can tell a placeholder of unknown kind from a valid one.
    EXPECT_EQ(SugPlaceholderKind(QStringLiteral("var_sug_f_opened")), 'f');
    EXPECT_EQ(SugPlaceholderKind(QStringLiteral("var_sug_s_site")), 's');
    EXPECT_EQ(SugPlaceholderKind(QStringLiteral("var_sug_x_site")), 0);
}

// Repair orders of June 2031 at the session's site: two opened, one of them closed on
// an insurer's pay type and invoiced with 2 labour hours at 10000 and one part at 3000.
class TemplateReportWindow : public workformtest::WorkformSuite
{
protected:
    // The login comes before the inserts because they take the site and the brand from the
    // session. The rows use "insert or replace" with fixed ids, so running this before each test
    // replaces them and the counts stay at two orders.
    void SetUp() override
    {
        WorkformSuite::SetUp();
        login();
        RegisterServiceAdminModule();
        for (int id : {14751, 14752}) {
            serverSql(QStringLiteral("insert or replace into car (car_id, lic_plate_num, vin_number) values (%1, "
                                     "'TPL-%1', 'VINTPL%1')")
                          .arg(id));
            // Each %1 takes the id, which serves as order, car and serial number alike. Only 14751
            // gets a close date; 14752 stays open with null, so the period has two opened orders
            // and one closed.
            serverSql(QStringLiteral("insert or replace into workform (wkf_id, car_id, wkf_prefix, wkf_year, "
                                     "wkf_serial, cre_date, close_date, wkstat_id, wptype_id, worktype_id, payer, "
                                     "owner, site_id, brand_id) values (%1, %1, 'TPL', 2031, %1, '2031-06-02 "
                                     "09:00:00', %2, 2, 4, 1, 2, 2, %3, %4)")
                          .arg(id)
                          .arg(id == 14751 ? QStringLiteral("'2031-06-04 16:00:00'") : QStringLiteral("null"))
                          .arg(site())
                          .arg(dm->CurrentBrandId()));
        }
        serverSql(QStringLiteral("insert or replace into job (job_id, wkf_id, job_name, description, job_status, "
                                 "orign_id, wptype_id) values (147510, 14751, 'Karosszéria', 'Javítás', 2, 3, 4)"));
        // These two items give the money figures checked later: 2 x 10000 = 20000 for labour and 1
        // x 3000 for the part, without discount. Changing a quantity or a price here changes the
        // expected cells in the tests below.
        serverSql(QStringLiteral("insert or replace into work_item (witem_id, job_id, witype_id, description, "
                                 "quantity, price, discount, tax_rate, item_no, wkstat_id) values (1475101, 147510, "
                                 "2, 'Munka', 2, 10000, 0, 27, 1, 2), (1475102, 147510, 1, 'Alkatrész', 1, 3000, 0, "
                                 "27, 2, 2)"));
        serverSql(QStringLiteral("insert or replace into invoice (inv_id, inv_type_id, create_date, wkf_id, site_id) "
                                 "values (14751, 2, '2031-06-04 16:00:00', 14751, %1)")
                      .arg(site()));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to write
        // templates without a directory.
        ASSERT_TRUE(m_dir.isValid());
    }

    // A template workbook in the file-based form: the given texts on its sheets.
    QString makeTemplate(const QString &name, const QList<QList<std::tuple<int, int, QString>>> &sheets)
    {
        RegisterOfficePackages();
        QWidget owner;
        TZOVLocalProvider provider(&owner);
        // The kind is set before the book is created and has to match the one in cellOf, which
        // reads the same file back.
        provider.SetOfficeKind(ovWorkbookFile);
        TZOVSpreadSheet book(&owner);
        book.NewDoc();
        // A sheet is inserted only when the new document has none at that index, so the helper
        // does not depend on how many sheets a new book starts with.
        for (int s = 0; s < sheets.size(); ++s) {
            if (s >= book.GetSheets()->GetCount())
                book.GetSheets()->Insert(s);
            book.SetSheetIndex(s);
            // The column comes first and both numbers count from 0, so {0, 5, text} fills A6.
            for (const auto &[col, row, text] : sheets[s])
                book.SetCellValue(col, row, text);
        }
        // The tests pass names without an extension, such as "sug", which the name check accepts.
        // The returned path is the one to type into the window, as the report is saved over its
        // template.
        const QString file = m_dir.filePath(name);
        book.SaveDoc(file);
        book.CloseDoc(false);
        return file;
    }

    // Opens the saved file anew on each call, so the checks see what is on the disk and not what a
    // window still holds. The sheet, column and row count from 0.
    QString cellOf(const QString &file, int sheet, int col, int row)
    {
        QWidget owner;
        TZOVLocalProvider provider(&owner);
        provider.SetOfficeKind(ovWorkbookFile);
        TZOVSpreadSheet book(&owner);
        book.OpenDoc(file);
        book.SetSheetIndex(sheet);
        const QString text = book.GetCellValue(col, row).toString();
        book.CloseDoc(false);
        return text;
    }

    // Takes the common base form, so it serves both report windows. The period covers the seeded
    // dates, 2 and 4 June; without it the figures would depend on the dates the window opens with.
    static void june(TServiceTemplateReportForm &w)
    {
        w.dattol->SetDate(qiro::ToDateTime(QDate(2031, 6, 1)));
        w.datig->SetDate(qiro::ToDateTime(QDate(2031, 6, 30)));
    }

    // Each test has its own fixture object and so its own directory, deleted with its files when
    // the test ends.
    QTemporaryDir m_dir;
};

// Walks through the refusals in two steps: names that fail the check, then a good name for which
// no office package is available.
TEST_F(TemplateReportWindow, RefusesAMissingOrBadNameAndATemplateNoPackageCanSave)
{
    Tfab_report_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    june(w);
    const struct
    {
        QString name;
        QString text;
    } cases[] = {{QString(), QStringLiteral("Adja meg az output XLS file nevét!")},
                 {m_dir.filePath(QStringLiteral("sablon.xlsx")), QStringLiteral("A fájl kiterjesztése nem megfelelő!")},
                 {m_dir.filePath(QStringLiteral("my.report.xls")), QStringLiteral("A fájl kiterjesztése nem megfelelő!")}};
    for (const auto &c : cases) {
        // The count is taken before each try to prove that one refusal shows exactly one message.
        // The ASSERT on it also guards the call of last(), which must not run on an empty list.
        const qsizetype before = dialogs.messages().size();
        w.e_filename->setText(c.name);
        EXPECT_FALSE(w.doexport()) << c.name.toStdString();
        ASSERT_EQ(dialogs.messages().size(), before + 1) << c.name.toStdString();
        EXPECT_EQ(dialogs.messages().last(), c.text) << c.name.toStdString();
        // The focus goes back to the name, so the user can correct it at once.
        EXPECT_TRUE(w.e_filename->hasFocus());
    }
    // No package that can save the template's form: nothing runs.
    auto &hook = TServiceTemplateReportForm::TemplatePackageHook();
    // The hook is reached by reference and is shared by all the report forms, so the old one is
    // copied first. The guard puts it back even when an ASSERT leaves the test early; otherwise
    // later tests would find no package either.
    const auto previous = hook;
    const auto restore = qScopeGuard([&] { hook = previous; });
    hook = [](const QString &, bool &) { return false; };
    const qsizetype before = dialogs.messages().size();
    // The journal is switched on before the export, so that the requests can be searched
    // afterwards for the report's procedure.
    s_server->journal(true);
    // "sablon.xls" passes the name check, so the refusal that follows comes from the hook and not
    // from the name.
    w.e_filename->setText(m_dir.filePath(QStringLiteral("sablon.xls")));
    EXPECT_FALSE(w.doexport());
    ASSERT_EQ(dialogs.messages().size(), before + 1);
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("Exportálás nem lehetséges")));
    // The refusal has to come before the query: no request may name FAB_REPORT.
    for (const auto &r : s_server->requests())
        EXPECT_FALSE(QJsonDocument(r.params).toJson().contains("FAB_REPORT"));
}

TEST_F(TemplateReportWindow, TheBodyShopFiguresGoIntoTheirCellsAndTheNameIsRemembered)
{
    const QString file = makeTemplate(QStringLiteral("karosszeria"), {{{0, 5, QStringLiteral("Nyitott")}}});
    {
        // The inner block destroys the window before the file is read back and before a second
        // window is opened.
        Tfab_report_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        june(w);
        w.e_filename->setText(file);
        ASSERT_TRUE(w.doexport()) << dialogs.messages().join(u'|').toStdString();
    }
    // Cells count from 0: J6 is (9, 5).
    EXPECT_EQ(cellOf(file, 0, 0, 5), QStringLiteral("Nyitott")); // the template's own text stays
    EXPECT_EQ(cellOf(file, 0, 9, 5), QStringLiteral("2"));       // J6: opened
    EXPECT_EQ(cellOf(file, 0, 9, 6), QStringLiteral("1"));       // J7: closed on an insurer
    // The expected texts are made with the program's own formatter, so the checks hold whatever
    // separators it uses. J8 is a count without decimals and is 0 here.
    EXPECT_EQ(cellOf(file, 0, 9, 7), FormatNumberText(QStringLiteral(",##0;-,##0"), 0));
    // J15 holds the labour hours, J16 the labour value 2 x 10000 and J18 the part's value 1 x
    // 3000.
    EXPECT_EQ(cellOf(file, 0, 9, 14), FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), 2));
    EXPECT_EQ(cellOf(file, 0, 9, 15), FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), 20000));
    EXPECT_EQ(cellOf(file, 0, 9, 17), FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), 3000));
    // C1 receives the name of the session's own site.
    EXPECT_EQ(cellOf(file, 0, 2, 0), dm->OwnSiteData().name);
    // The next opening proposes the same template.
    Tfab_report_frm again;
    // The name is already there after construction, without the window being shown.
    EXPECT_EQ(again.e_filename->text(), file);
}

TEST_F(TemplateReportWindow, SugPlaceholdersOfEverySheetWithinATo256AreFilled)
{
    // On the first sheet A1 lies inside the searched area, while AA1 (column 26) and A257 (row
    // 256) are the first cells past its right and lower edges. The second sheet holds B3, C4 and
    // D4, to prove that the search does not stop at the first sheet.
    const QString file = makeTemplate(
        QStringLiteral("sug"),
        {{{0, 0, QStringLiteral("var_sug_f_opened")}, {26, 0, QStringLiteral("var_sug_f_opened")},
          {0, 256, QStringLiteral("var_sug_f_opened")}},
         {{1, 2, QStringLiteral("var_sug_s_site")}, {2, 3, QStringLiteral("var_sug_f_unknown")},
          {3, 3, QStringLiteral("var_sug_f_labour_hours")}}});
    bool reached = false;
    // Set up before the menu command runs, because the command opens the form modally and does not
    // return until it closes. The closing reject() is what lets the test go on.
    choosertest::OnModal<Tsug_report_frm> drive([&](Tsug_report_frm *w) {
        reached = true;
        june(*w);
        w->e_filename->setText(file);
        EXPECT_TRUE(w->doexport()) << dialogs.messages().join(u'|').toStdString();
        w->reject();
    });
    // The form is opened by its call name through the module openers instead of being constructed
    // here, so its registration is tested too.
    TMenuCommand command;
    command.calls.append(TMenuCall{QStringLiteral("Open_sug_report"), {}, QString(), QStringLiteral("Open_sug_report")});
    TModuleOpeners::Run(nullptr, command);
    // Without this check a form that never opened would show up only as puzzling cell differences.
    ASSERT_TRUE(reached);
    // One text serves two cells, since both the opened orders and the labour hours are 2. Figures
    // of kind 'f' get two decimals even for a count, unlike J6 of the body-shop report.
    const QString two = FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), 2);
    EXPECT_EQ(cellOf(file, 0, 0, 0), two);                                  // A1
    EXPECT_EQ(cellOf(file, 0, 26, 0), QStringLiteral("var_sug_f_opened"));  // AA1 lies outside
    EXPECT_EQ(cellOf(file, 0, 0, 256), QStringLiteral("var_sug_f_opened")); // A257 too
    // The site's text is not pinned; it is enough that the placeholder gave way to something that
    // is not empty.
    EXPECT_FALSE(cellOf(file, 1, 1, 2).isEmpty());
    EXPECT_NE(cellOf(file, 1, 1, 2), QStringLiteral("var_sug_s_site"));
    // A figure the server does not return is written as a formatted 0, so the placeholder's name
    // does not stay in the finished report.
    EXPECT_EQ(cellOf(file, 1, 2, 3), FormatNumberText(QStringLiteral(",##0.00;-,##0.00"), 0));
    EXPECT_EQ(cellOf(file, 1, 3, 3), two);
}

TEST_F(TemplateReportWindow, ACzechFordSessionUsesTheCzechSugProcedure)
{
    const QString before = dm->GetSysParamStr(QStringLiteral("locality_version"));
    const int brandId = dm->CurrentBrandId();
    const QString brandName = dm->CurrentBrandName();
    // Puts back the server's row first, then reloads the cache so that dm reads the restored
    // value, then the brand. It runs on an early exit too, which keeps the Czech setting out of
    // the tests that follow.
    const auto restore = qScopeGuard([&] {
        serverSql(QStringLiteral("update system_params set str_value = '%1' where code = 'locality_version'").arg(before));
        dm->ReloadSysParamCache();
        dm->SetCurrentBrand(brandId, brandName);
    });
    serverSql(QStringLiteral("update system_params set str_value = 'CZ' where code = 'locality_version'"));
    // The update went straight to the server, past dm, so the cached parameters have to be read
    // again before the form asks for the locality.
    dm->ReloadSysParamCache();
    // The orders were seeded under the brand current at SetUp, so this test looks at the variant
    // text and at no figure.
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    const QString file = makeTemplate(QStringLiteral("sug_cz"), {{{0, 0, QStringLiteral("var_sug_s_variant")}}});
    Tsug_report_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    june(w);
    w.e_filename->setText(file);
    ASSERT_TRUE(w.doexport()) << dialogs.messages().join(u'|').toStdString();
    // The server's answer names the variant, which shows which procedure was called.
    EXPECT_EQ(cellOf(file, 0, 0, 0), QStringLiteral("CZ"));
}

} // namespace
