// The dossier page of the task calendar against the reference server: the dossiers
// listed and searched, a new one recorded with its customer, make, models and rich
// notes (the subject required), delete and close refused while open tasks refer to a
// dossier, custom data rows numbered, deleted and restored, and a dossier chosen for
// the task search and for a task (its customer taken on Yes, kept by a later save).

#include "../shell/crmfixture.h"
#include "crmmodal.h"
#include "tasklinkstandins.h"
#include "taskpickers.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "crm/taskcalendar.h"
#include "crm/taskcalendarquery.h"
#include "crm/taskdossiers.h"
#include "crm/tasklinkhooks.h"
#include "crm/userdata.h"
#include "partners/partnersearchhooks.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

using qiro::test::typeText;
using shelltest::CrmServerSuite;

namespace {

// Keys of two dossiers the fixture server already holds. kFleet is open and has open tasks, so the
// tests that need a dossier with tasks, links and custom data start from it; kWarranty is the
// other row, picked when a choice is to be cancelled. Both have the 32 characters a newly stored
// dossier's key is checked for.
const QString kFleet = QStringLiteral("8F3A1C2E5B7D4E60A1B2C3D4E5F60718");
const QString kWarranty = QStringLiteral("1D2C3B4A59687766554433221100FFEE");

// Drives the dossier page inside a real calendar window through clicks and typed keys. A test then
// checks up to three places: the message texts gathered in dialogs, the procedure calls the server
// received, and the rows read back by SQL. The page, the server log and the customer chooser hook
// are shared state, so SetUp and TearDown bring them to a known start around each test.
class TaskDossiers : public CrmServerSuite
{
protected:
    // The order matters: the suite's server is replaced first, then the base fixture is set up,
    // then the login is made, and only then is the window built, as it works with the server from
    // Prepare on.
    void SetUp() override
    {
        // The cases change the dossiers and tasks the others count on: each gets a server
        // of its own.
        TearDownTestSuite();
        // Run by hand here, on top of GoogleTest's own call once per suite. Without it a dossier
        // closed or added by one test would change the counts of the next, such as the three
        // dossiers a plain search expects.
        SetUpTestSuite();
        CrmServerSuite::SetUp();
        login();
        window = std::make_unique<TfrmCalendar>();
        window->resize(1300, 900);
        window->show();
        // A fatal failure here makes GoogleTest skip the test body but still run TearDown, so no
        // test goes on to use the page pointer while it is null.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Fekete Gábor (kissa's person, 11) and his open tasks.
        window->Prepare(11, QString(), 2, true, 0, false);
        page = window->pgTaskfile;
        // The result is dropped on purpose: the requests made by the login and by Prepare are read
        // off here, so that procedures() reports what the test itself caused.
        s_server->requests(true);
    }
    // Undone in the reverse order of SetUp, so the window is destroyed while the base fixture
    // still stands.
    void TearDown() override
    {
        // The hook is reached through a static function and outlives the test. One test stores a
        // lambda that refers to a local counter, which is gone by now, so the hook is emptied
        // before the window is destroyed and before the next test starts.
        TNeighbourServices::CustomerChooserHook() = nullptr;
        window.reset();
        CrmServerSuite::TearDown();
    }
    // Clicks the tab itself instead of setting the index, so the page is opened the way a user
    // opens it, with whatever the tab change sets off. The index check confirms that the click
    // landed.
    void openPage()
    {
        QTabBar *bar = window->pctrlTask->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(TfrmCalendar::DossierPage).center());
        ASSERT_EQ(window->pctrlTask->currentIndex(), int(TfrmCalendar::DossierPage));
    }
    // Names of the stored procedures called, in order and in capitals, taken from the first
    // parameter of each db.execute_procedure request. Other requests, such as queries, are left
    // out. Reading passes true as SetUp does, so call it once per step and keep the result if it
    // is needed twice.
    static QStringList procedures()
    {
        QStringList out;
        for (const auto &r : s_server->requests(true))
            if (r.method == QLatin1String("db.execute_procedure"))
                out << r.params.at(0).toString().toUpper();
        return out;
    }
    // Subjects of the dossiers now listed, sorted, so that expectations don't depend on the order
    // the server returns. Expected lists must therefore be written in QString order too.
    QStringList listedSubjects() const
    {
        QStringList out;
        for (const QVariantMap &row : page->Dossiers())
            out << row.value(QStringLiteral("SUBJECT")).toString();
        out.sort();
        return out;
    }
    // Finds the dossier by its key and clicks its row. This counts on grid row r showing entry r
    // of Dossiers(). A key that is not listed records a failure without ending the test, so the
    // checks after it still run on the old selection.
    void selectRow(const QString &guid)
    {
        for (int r = 0; r < page->Dossiers().size(); ++r)
            if (page->Dossiers().at(r).value(QStringLiteral("TASK_FILE_GUID")).toString() == guid) {
                // visualItemRect gives the rectangle in viewport coordinates, which is why the
                // click goes to the viewport and not to the table widget itself.
                const QRect cell = page->cxGridTaskfile->visualItemRect(page->cxGridTaskfile->item(r, 1));
                QTest::mouseClick(page->cxGridTaskfile->viewport(), Qt::LeftButton, {}, cell.center());
                return;
            }
        ADD_FAILURE() << "no such dossier listed: " << guid.toStdString();
    }
    // Sets the check mark through the item, which makes the list emit itemChanged as a click
    // would. Ticks add up: entries already ticked stay so, as the tests that tick two models need.
    static void tick(QListWidget *list, const QString &text)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text)
                list->item(i)->setCheckState(Qt::Checked);
    }
    // Texts of the custom data rows in the order shown, left unsorted because the tests go on to
    // address rows by their number.
    QStringList userDataTexts() const
    {
        QStringList out;
        for (const QVariantMap &row : page->UserDataRows())
            out << row.value(QStringLiteral("AKT_DATA")).toString();
        return out;
    }
    std::unique_ptr<TfrmCalendar> window;
    // Taken from the window in SetUp and not owned here; it is good only as long as the window
    // lives.
    TTaskDossierPage *page = nullptr;
};

} // namespace

// Needs neither server nor window: the query text and its parameters are built and inspected
// directly. Set values must travel as parameters, so the SQL may hold placeholders but none of the
// typed text.
TEST(TaskDossierQuery, CriteriaAreBoundAndOnlySetOnesNarrow)
{
    // The params number counts every bound value, including the one that is bound even when
    // nothing is set. Two customer types and one status thus give 1 + 2 + 1 = 4, and a make with
    // two models gives 4 as well, since each list entry has a placeholder of its own.
    struct Case
    {
        const char *what;
        TTaskDossierSearch search;
        QStringList mustContain;
        QStringList mustNotContain;
        int params;
    } cases[] = {
        {"nothing set", {}, {"cl.cus_link_id = t.usr_id", "link_taskfile_no"}, {"hungstr(:subject)", "custype_link"}, 1},
        {"subject with an apostrophe",
         [] { TTaskDossierSearch s; s.subject = QStringLiteral("O'Brien 100%"); return s; }(),
         {"hungstr(t.subject) like '%' || hungstr(:subject) || '%'"}, {"O'Brien"}, 2},
        {"customer types and statuses",
         [] { TTaskDossierSearch s; s.custypes = {1, 3}; s.statuses = {1}; return s; }(),
         {"ctl.custype_id in (:ct1, :ct2)", "t.task_file_status_id in (:st1)"}, {}, 4},
        {"make and two models",
         [] { TTaskDossierSearch s; s.brandId = 1; s.models = {QStringLiteral("Focus"), QStringLiteral("Kuga")}; return s; }(),
         {"t.link_brand = :brand", "(t.link_model like '%' || :model0 || '%' or t.link_model like '%' || :model1 || '%')"},
         {"Kuga"}, 4},
        {"action, equipment, design and new vehicle",
         [] {
             // Four criteria, one parameter each, on top of the constant one make 5. The
             // apostrophe in the equipment text would break the statement if it were pasted in, so
             // the SQL is checked not to contain it.
             TTaskDossierSearch s;
             s.actionId = 12;
             s.ncarType = QStringLiteral("Titanium'X");
             s.ncarDesign = QStringLiteral("kombi");
             s.newCarOrderNo = QStringLiteral("UJ-2026-0042");
             return s;
         }(),
         {"t.link_action = :action", "nls_upper(t.link_ncartype) like '%' || nls_upper(:ncartype) || '%'",
          "nls_upper(t.link_design) like '%' || nls_upper(:ncardesign) || '%'", "t.link_newcar = :newcar"},
         {"Titanium'X", "UJ-2026"}, 5},
    };
    for (const auto &c : cases) {
        // Fresh for each case, so its size counts only what this query bound.
        TCalendarParams params;
        const QString sql = BuildTaskDossierQuery(c.search, params);
        for (const QString &part : c.mustContain)
            EXPECT_TRUE(sql.contains(part)) << c.what << ": " << part.toStdString();
        for (const QString &part : c.mustNotContain)
            EXPECT_FALSE(sql.contains(part)) << c.what << ": " << part.toStdString();
        EXPECT_EQ(params.size(), c.params) << c.what;
    }
}

// Each round clears the criteria, sets one kind, checks that the old result is gone and searches
// again. A list that stayed on screen after a change would show dossiers that don't match the
// criteria next to it.
TEST_F(TaskDossiers, TheListIsSearchedByItsCriteria)
{
    // Held for the whole test by its scope; the tests that choose a make through PickTaskBrand
    // keep one.
    const TaskPickerRights rights;
    openPage();
    QTest::mouseClick(page->btnSearch_taskfile, Qt::LeftButton);
    ASSERT_EQ(page->Dossiers().size(), 3) << dialogs.texts.join(u'|').toStdString();
    // A finished search disables its own button until a criterion changes, so a second search
    // always needs a change or a clearing before it.
    EXPECT_FALSE(page->btnSearch_taskfile->isEnabled());
    const struct
    {
        // The label is printed with a failure, set changes the page, and expected is in the sorted
        // order of listedSubjects(). The subject search ignores case and accents, so GARANCIALIS
        // finds "garanciális", while the typed model is compared letter by letter: PHEV finds the
        // fleet dossier and phev finds nothing.
        const char *what;
        std::function<void(TTaskDossierPage *)> set;
        QStringList expected;
    } cases[] = {
        {"subject, accents folded", [](TTaskDossierPage *p) { typeText(p->eSubject_taskfile, QStringLiteral("GARANCIALIS")); },
         {QStringLiteral("Kovács János: garanciális javítás utóélete")}},
        {"open ones", [](TTaskDossierPage *p) { tick(p->dbc_status_taskfile, QStringLiteral("Nyitott")); },
         {QStringLiteral("Dunakanyar Flotta: 2027-es flottacsere"), QStringLiteral("Kovács János: garanciális javítás utóélete")}},
        {"make and a model",
         [](TTaskDossierPage *p) {
             PickTaskBrand(p->bBrand_taskfile, QStringLiteral("FORD"));
             tick(p->cemodel_taskfile, QStringLiteral("Kuga"));
         },
         {QStringLiteral("Dunakanyar Flotta: 2027-es flottacsere")}},
        {"typed model as typed", [](TTaskDossierPage *p) { typeText(p->ce_cartype_desc_taskfile, QStringLiteral("PHEV")); },
         {QStringLiteral("Dunakanyar Flotta: 2027-es flottacsere")}},
        {"typed model in other letters", [](TTaskDossierPage *p) { typeText(p->ce_cartype_desc_taskfile, QStringLiteral("phev")); },
         {}},
    };
    for (const auto &c : cases) {
        // Clears what the case before has set; otherwise the criteria would add up and narrow the
        // list further than expected.
        QTest::mouseClick(page->ZButton3, Qt::LeftButton);
        c.set(page);
        EXPECT_TRUE(page->btnSearch_taskfile->isEnabled()) << c.what;
        EXPECT_TRUE(page->Dossiers().isEmpty()) << c.what << ": the list waits for the search";
        QTest::mouseClick(page->btnSearch_taskfile, Qt::LeftButton);
        EXPECT_EQ(listedSubjects(), c.expected) << c.what;
    }
    // The chosen customer.
    TNeighbourServices::CustomerChooserHook() = [](QWidget *, int, QString &text, int) {
        // The chooser answers in two ways at once: the name goes out through the reference and the
        // customer's number is the return value. The search has to use the number, as the dossier
        // found has a subject that only partly matches this name.
        text = QStringLiteral("Tiszai Adóraktár Zrt.");
        return 5;
    };
    QTest::mouseClick(page->ZButton3, Qt::LeftButton);
    QTest::mouseClick(page->bPartner_taskfile, Qt::LeftButton);
    QTest::mouseClick(page->btnSearch_taskfile, Qt::LeftButton);
    EXPECT_EQ(listedSubjects(), QStringList{QStringLiteral("Tiszai Adóraktár: 2026-os szervizszerződés")});
}

// The action, equipment, design and new vehicle count once chosen through their
// choosers (standing in here); typing drops the choice, and "Feltételek törlése" clears them.
TEST_F(TaskDossiers, TheLinkCriteriaCountOnceChosen)
{
    // The equipment is answered in small letters and the design in capitals, unlike their stored
    // spelling, so these cases pass only if the search ignores letter case.
    TaskLinkStandIns links({QStringLiteral("UJ-2026-0042"), {}, {}, QStringLiteral("titanium"),
                            QStringLiteral("FERDEHÁTÚ")});
    links.opener(QStringLiteral("ChooseMarketingAction"), 13, QStringLiteral("Garancia+"));
    openPage();
    const QString fleet = QStringLiteral("Dunakanyar Flotta: 2027-es flottacsere");
    const QString warranty = QStringLiteral("Kovács János: garanciális javítás utóélete");
    const struct
    {
        // Pointers to members let one loop drive four pairs of button and edit field, which differ
        // only in the widgets used and in the dossier found.
        const char *what;
        TZButton *TTaskDossierPage::*button;
        QLineEdit *TTaskDossierPage::*edit;
        QString expected;
    } cases[] = {
        {"action", &TTaskDossierPage::bAction_taskfile, &TTaskDossierPage::ceAction_taskfile, warranty},
        {"equipment, any letter case", &TTaskDossierPage::bType_taskfile, &TTaskDossierPage::TType_taskfile, fleet},
        {"design, any letter case", &TTaskDossierPage::bDesign_taskfile, &TTaskDossierPage::TDesign_taskfile, warranty},
        {"new vehicle", &TTaskDossierPage::bNewcar_taskfile, &TTaskDossierPage::ce_newcar_taskfile, fleet},
    };
    for (const auto &c : cases) {
        QTest::mouseClick(page->ZButton3, Qt::LeftButton);
        EXPECT_TRUE((page->*c.edit)->text().isEmpty()) << c.what;
        QTest::mouseClick(page->*c.button, Qt::LeftButton);
        EXPECT_TRUE(page->Dossiers().isEmpty()) << c.what << ": the list waits for the search";
        QTest::mouseClick(page->btnSearch_taskfile, Qt::LeftButton);
        EXPECT_EQ(listedSubjects(), QStringList{c.expected}) << c.what;
        // Typed over, the text alone is no choice: the list waits for one.
        (page->*c.edit)->setFocus();
        // The field held a chosen value until this key. Its text no longer stands for that choice,
        // so the value behind it must turn invalid, or the search would go on using a link the
        // user can't see.
        typeText(page->*c.edit, QStringLiteral("x"));
        EXPECT_FALSE(qiro::crm::TaskLinkValue(page->*c.edit).isValid()) << c.what;
        EXPECT_TRUE(page->Dossiers().isEmpty()) << c.what;
    }
    // Typed in and left, the text goes to the chooser.
    QTest::mouseClick(page->ZButton3, Qt::LeftButton);
    links.asked.clear();
    page->ce_newcar_taskfile->setFocus();
    typeText(page->ce_newcar_taskfile, QStringLiteral("0042"));
    page->eSubject_taskfile->setFocus();
    EXPECT_EQ(links.asked, QStringList{QStringLiteral("new:0042")});
    QTest::mouseClick(page->btnSearch_taskfile, Qt::LeftButton);
    EXPECT_EQ(listedSubjects(), QStringList{fleet});
}

// Goes through the refusal, then the same buttons once no task is open, then the state after
// closing. The page has to refuse by itself: no procedure may reach the server in the first part.
TEST_F(TaskDossiers, DeleteAndCloseWaitUntilNoOpenTaskRefersToTheDossier)
{
    openPage();
    QTest::mouseClick(page->btnSearch_taskfile, Qt::LeftButton);
    selectRow(kFleet);
    ASSERT_EQ(page->CurrentGuid(), kFleet);
    ASSERT_TRUE(page->btn_del_taskfile->isEnabled());
    QTest::mouseClick(page->btn_del_taskfile, Qt::LeftButton);
    QTest::mouseClick(page->btn_close_taskfile, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, (QStringList{QStringLiteral("A dossziéhoz nyitott feladat tartozik, nem törölhető!"),
                                          QStringLiteral("A dossziéhoz nyitott feladat tartozik, nem zárható le!")}));
    EXPECT_TRUE(procedures().isEmpty());
    // Its links cannot change while its tasks are open.
    EXPECT_FALSE(page->cePartner_taskfile_data->isEnabled());

    // Changes the tasks behind the page's back. With status 2 they no longer count as open, but
    // the page learns of it only when the dossiers are fetched again.
    serverSql(QStringLiteral("update task set task_status_id = 2 where task_file_guid = '%1'").arg(kFleet));
    // Clearing comes first because the search button is disabled after the search above and a
    // click on it would do nothing.
    QTest::mouseClick(page->ZButton3, Qt::LeftButton);
    QTest::mouseClick(page->btnSearch_taskfile, Qt::LeftButton);
    selectRow(kFleet);
    EXPECT_TRUE(page->cePartner_taskfile_data->isEnabled());
    // The refusals were checked already; emptied so the texts of the questions to come stand
    // alone. The answer is set before each click, as the question is put during the click.
    dialogs.texts.clear();
    dialogs.answers = {mrNo};
    QTest::mouseClick(page->btn_close_taskfile, Qt::LeftButton);
    EXPECT_TRUE(procedures().isEmpty()) << "No closes nothing";
    dialogs.answers = {mrYes};
    QTest::mouseClick(page->btn_close_taskfile, Qt::LeftButton);
    // Closing calls the procedure TASK_FILE_DELETE, despite its name. The row stays in task_file
    // and only its status becomes 2, which the next check reads from the database.
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("TASK_FILE_DELETE")});
    EXPECT_EQ(serverRow(QStringLiteral("select task_file_status_id from task_file where task_file_guid = '%1'").arg(kFleet)),
              QJsonArray{2});
    // A closed dossier is neither changed nor deleted any more.
    selectRow(kFleet);
    EXPECT_FALSE(page->btn_modify_taskfile->isEnabled());
    EXPECT_FALSE(page->btn_del_taskfile->isEnabled());
}

// Follows one dossier from an empty editor to a stored row, then opens it again for custom data
// and cancels. Custom data comes second because its rows belong to a dossier that must already be
// stored.
TEST_F(TaskDossiers, ANewDossierNeedsItsSubjectAndStoresItsLinksAndNotes)
{
    const TaskPickerRights rights;
    openPage();
    QTest::mouseClick(page->btnNew_taskfile, Qt::LeftButton);
    ASSERT_TRUE(page->NewMode());
    ASSERT_TRUE(page->EditorShown());
    EXPECT_FALSE(page->b_new_userdata->isEnabled()) << "custom data once it is stored";
    // Saved with an empty subject on purpose: the message must appear and nothing may be sent, and
    // the editor stays open for the steps that follow.
    QTest::mouseClick(page->btnSave_taskfile, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Kötelező mező!")});
    EXPECT_TRUE(procedures().isEmpty());

    typeText(page->eSubject_taskfile_data, QStringLiteral("Alpen Autohandel: bemutatóautók"));
    int asked = 0;
    // Counts its calls, to show that the automatic lookup asks once and not again at every key or
    // when the answer is written into the field. It refers to a local variable, so it must not be
    // called after the test body ends; TearDown empties it.
    TNeighbourServices::CustomerChooserHook() = [&asked](QWidget *, int, QString &text, int) {
        ++asked;
        text = QStringLiteral("Alpen Autohandel GmbH");
        return 3;
    };
    // The customer is looked up once the installation's number of characters is typed.
    const int chars =
        serverRow(QStringLiteral("select num_value from system_params where code = 'auto_cussearch_char'"))
            .at(0)
            .toVariant()
            .toInt();
    // The text typed next has five letters, so the test fits thresholds from 2 to 5. With 3, for
    // example, "Alp" is typed and the third key opens the chooser.
    ASSERT_GT(chars, 1);
    page->cePartner_taskfile_data->setFocus();
    QTest::keyClicks(page->cePartner_taskfile_data, QStringLiteral("Alpen").left(chars));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(page->cePartner_taskfile_data->text(), QStringLiteral("Alpen Autohandel GmbH"));
    // The button leads to the same hook, so the customer is chosen again and remains number 3.
    QTest::mouseClick(page->bPartner_taskfile_data, Qt::LeftButton);
    PickTaskBrand(page->bBrand_taskfile_data, QStringLiteral("FORD"));
    tick(page->ceModel_taskfile_data, QStringLiteral("Focus"));
    tick(page->ceModel_taskfile_data, QStringLiteral("Kuga"));
    page->mNotes_taskfile->setFocus();
    typeText(page->mNotes_taskfile, QStringLiteral("Két bemutatóautó márciusra"));
    QTest::mouseClick(page->btnSave_taskfile, Qt::LeftButton);
    EXPECT_EQ(procedures(), QStringList{QStringLiteral("INSERT_TASK_FILE")});
    EXPECT_FALSE(page->Editing()) << (dialogs.texts + programErrors).join(u'|').toStdString();
    const QString guid = page->CurrentGuid();
    // The key is not typed anywhere; the page must hold it after the save, since the queries below
    // find the row by it.
    ASSERT_EQ(guid.size(), 32);
    const QJsonArray stored = serverRow(
        QStringLiteral("select subject, link_customer, usr_id, task_file_status_id, link_brand, link_model, "
                       "substr(notes, 1, 5) from task_file where task_file_guid = '%1'")
            .arg(guid));
    // The two ticked models end up in one field, joined by a comma without a space. The notes were
    // typed as plain text but are stored as RTF, hence the check of the first five characters
    // only.
    EXPECT_EQ(stored, (QJsonArray{"Alpen Autohandel: bemutatóautók", 3, 2, 1, 1, "Focus,Kuga", "{\\rtf"}));
    EXPECT_EQ(page->CurrentDossier().value(QStringLiteral("SUBJECT")).toString(),
              QStringLiteral("Alpen Autohandel: bemutatóautók"))
        << "the list is loaded again and stands on the new dossier";
    // The three dossiers of a fresh server and the new one.
    EXPECT_EQ(page->Dossiers().size(), 4);

    // Its first custom data row is numbered 1.
    QTest::mouseClick(page->btn_modify_taskfile, Qt::LeftButton);
    ASSERT_TRUE(page->ModifyMode());
    ASSERT_TRUE(page->b_new_userdata->isEnabled());
    // Must be set up before the button is clicked: the click opens a modal dialog and returns only
    // when that is closed, so the lambda has to fill it in and press OK from inside.
    OnModalWindow<Tuserdata_task_insupd_frm> row([](Tuserdata_task_insupd_frm *d) {
        d->cb_type->setCurrentIndex(d->cb_type->findText(QStringLiteral("Érdeklődés tárgya")));
        // The dialog proposes the number itself; the dossier has no rows yet, so it starts from 1.
        EXPECT_EQ(d->spe_order->value(), 1);
        typeText(d->ebx_text, QStringLiteral("Bemutatóautó"));
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(page->b_new_userdata, Qt::LeftButton);
    ASSERT_TRUE(row.answered());
    EXPECT_EQ(userDataTexts(), QStringList{QStringLiteral("Bemutatóautó")});
    // Cancel asks first, then lets the lock go.
    dialogs.answers = {mrYes};
    QTest::mouseClick(page->btn_cancel_taskfile, Qt::LeftButton);
    EXPECT_FALSE(page->Editing());
    // Counts the locks of the whole table, so one left behind by the save or by the new custom
    // data row would show up here too.
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from lock_table where table_name = 'TASK_FILE'")),
              QJsonArray{0});
}

// The fleet dossier has three custom data rows, the third of them marked deleted. One button
// deletes or restores depending on the current row, so the test makes a row current before each
// click and checks the caption.
TEST_F(TaskDossiers, CustomDataRowsAreDeletedAndRestored)
{
    openPage();
    QTest::mouseClick(page->btnSearch_taskfile, Qt::LeftButton);
    selectRow(kFleet);
    EXPECT_EQ(userDataTexts(), (QStringList{QStringLiteral("Flottabővítés 12 autóval"), QStringLiteral("Vállalkozó")}));
    QTest::mouseClick(page->btn_modify_taskfile, Qt::LeftButton);
    ASSERT_TRUE(page->ModifyMode());
    QTest::mouseClick(page->cbx_deleted_too, Qt::LeftButton);
    // Two rows are listed normally; with deleted ones included the third appears, and row index 2
    // is the one to restore.
    ASSERT_EQ(page->UserDataRows().size(), 3);
    page->cxGridUserdata->setCurrentCell(2, 0);
    EXPECT_EQ(page->b_del_userdata->text(), QStringLiteral("Visszaállít"));
    dialogs.answers = {mrYes};
    QTest::mouseClick(page->b_del_userdata, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts.value(0), QStringLiteral("Visszaállítja a tételt?"));
    // Restoring empties the deleted column, so the expected value is a JSON null and not 0.
    EXPECT_EQ(serverRow(QStringLiteral("select deleted from task_file_user_datas where task_file_user_data_id = 3")),
              QJsonArray{QJsonValue()});
    EXPECT_EQ(page->b_del_userdata->text(), QStringLiteral("Töröl"));
    // Deleting the first row hides it while deleted rows are not shown.
    QTest::mouseClick(page->cbx_deleted_too, Qt::LeftButton);
    // The list was loaded anew when the box was unticked, so the current row is set again. The
    // restored row stays in it, as it no longer counts as deleted.
    page->cxGridUserdata->setCurrentCell(0, 0);
    dialogs.answers = {mrYes};
    QTest::mouseClick(page->b_del_userdata, Qt::LeftButton);
    // The log was not read since the test began, so it covers both clicks. One match means that
    // restoring did not go through this procedure.
    EXPECT_EQ(procedures().filter(QStringLiteral("DELETE_TASK_FILE_USER_DATAS")).size(), 1);
    EXPECT_EQ(userDataTexts(), (QStringList{QStringLiteral("Vállalkozó"), QStringLiteral("Kisbuszok is érdeklik")}));

    // The changed subject is stored and the lock let go; the links stay as they were.
    typeText(page->eSubject_taskfile_data, QStringLiteral(" (12 autó)"));
    QTest::mouseClick(page->btnSave_taskfile, Qt::LeftButton);
    EXPECT_FALSE(page->Editing());
    // This dossier still has open tasks, so its link fields are disabled. The save must
    // nevertheless write customer and models back as they were, and not empty because their fields
    // could not be edited.
    EXPECT_EQ(serverRow(QStringLiteral("select subject, link_customer, link_model from task_file where "
                                       "task_file_guid = '%1'")
                            .arg(kFleet)),
              (QJsonArray{"Dunakanyar Flotta: 2027-es flottacsere (12 autó)", dunakanyarId(), "Focus,Kuga"}));
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from lock_table where table_name = 'TASK_FILE'")),
              QJsonArray{0});
}

// The page doubles as a chooser: opened from the task search, it shows the accept button in place
// of its usual one, and accepting leads back to the calendar with the dossier as a criterion.
TEST_F(TaskDossiers, ADossierChosenForTheSearchNarrowsTheTasks)
{
    QTest::mouseClick(window->bMoreCriteria, Qt::LeftButton);
    QTest::mouseClick(window->b_task_file, Qt::LeftButton);
    ASSERT_EQ(window->pctrlTask->currentIndex(), int(TfrmCalendar::DossierPage));
    EXPECT_TRUE(page->b_taskfile_ok->isVisible());
    EXPECT_FALSE(page->ZBitBtn1->isVisible());
    // No search was clicked here, unlike on the tab itself; entering the page to choose fills the
    // list at once.
    ASSERT_EQ(page->Dossiers().size(), 3) << "the list is there to choose from";
    selectRow(kFleet);
    QTest::mouseClick(page->b_taskfile_ok, Qt::LeftButton);
    EXPECT_EQ(window->pctrlTask->currentIndex(), int(TfrmCalendar::CalendarPage));
    EXPECT_EQ(window->e_task_file->text(), QStringLiteral("Dunakanyar Flotta: 2027-es flottacsere"));
    EXPECT_TRUE(window->SearchChanged());
    // Tested with isHidden, because the page is no longer the current tab: isVisible would be
    // false for both buttons, whatever their own state.
    EXPECT_FALSE(page->ZBitBtn1->isHidden()) << "the choice ended";
    EXPECT_TRUE(page->b_taskfile_ok->isHidden());
    // Choosing only marks the search as changed; the tasks are narrowed when this button is
    // clicked.
    QTest::mouseClick(window->bSearch, Qt::LeftButton);
    QList<int> ids;
    for (const QVariantMap &row : window->Tasks())
        ids << row.value(QStringLiteral("TASK_ID")).toInt();
    EXPECT_EQ(ids, QList<int>{4}) << "task 2 is Szűcs Erika's, task 3 is done";

    // "Mégsem" takes nothing.
    QTest::mouseClick(window->b_task_file, Qt::LeftButton);
    selectRow(kWarranty);
    QTest::mouseClick(page->b_cancel_taskfile_search, Qt::LeftButton);
    EXPECT_EQ(window->e_task_file->text(), QStringLiteral("Dunakanyar Flotta: 2027-es flottacsere"));
}

// The choice is made in the middle of an edit. The window leaves the editor for the dossier page
// and comes back, and neither the edit mode nor the link to the task may be lost on the way.
TEST_F(TaskDossiers, ADossierChosenForATaskIsStoredWithItAndKeptByALaterSave)
{
    window->SelectTask(1);
    QTest::mouseClick(window->btn_task_modify, Qt::LeftButton);
    ASSERT_TRUE(window->ModifyMode());
    EXPECT_TRUE(window->ce_task_file_data->text().isEmpty());
    QTest::mouseClick(window->b_task_file_data, Qt::LeftButton);
    ASSERT_EQ(window->pctrlTask->currentIndex(), int(TfrmCalendar::DossierPage));
    selectRow(kFleet);
    // Yes lets the dossier's links overwrite those in the editor. It has to be set before the
    // accept button is clicked, as the question comes up within that click.
    dialogs.answers = {mrYes};
    QTest::mouseClick(page->b_taskfile_ok, Qt::LeftButton);
    EXPECT_EQ(dialogs.texts,
              QStringList{QStringLiteral("Kívánja, hogy a dosszié adataival töltsük fel a feladatot? Igen esetén az "
                                         "eddig beírt adatok felülírásra kerülhetnek")});
    EXPECT_EQ(window->pctrlTask->currentIndex(), int(TfrmCalendar::EditorPage));
    EXPECT_TRUE(window->ModifyMode()) << "the edit goes on";
    EXPECT_EQ(window->cePartner_data->text(), QStringLiteral("Dunakanyar Flotta Kft."));
    // The dossier's other links come along; the task's own vehicle stays.
    const QString plate = window->ce_car_data->text();
    EXPECT_EQ(window->TBrand_data->text(), QStringLiteral("FORD"));
    EXPECT_EQ(qiro::crm::TaskModelsTicked(window->ceModel_data),
              (QStringList{QStringLiteral("Focus"), QStringLiteral("Kuga")}));
    EXPECT_EQ(window->TType_data->text(), QStringLiteral("Titanium X"));
    EXPECT_EQ(window->ce_newcar_data->text(), QStringLiteral("UJ-2026-0042"));
    EXPECT_EQ(window->ce_cartype_desc_data->text(), QStringLiteral("Kuga 2.5 PHEV Titanium"));
    EXPECT_EQ(window->e_link_file_data->text(), QStringLiteral("ajanlatok/dunakanyar_flotta_2027.pdf"));
    QTest::mouseClick(window->btnSave, Qt::LeftButton);
    EXPECT_FALSE(window->ModifyMode()) << dialogs.texts.join(u'|').toStdString();
    // Reads the row instead of the editor, to show that the links taken over were stored too,
    // including the customer type and the action, which the checks above don't cover. The models
    // are again one text joined by a comma.
    EXPECT_EQ(serverRow(QStringLiteral(
                  "select task_file_guid, link_customer, link_cus_type, link_action, link_brand, "
                  "link_model, link_ncartype, link_design, link_newcar, nvl(link_car, '') "
                  "from task where task_id = 1")),
              (QJsonArray{kFleet, dunakanyarId(), 3, 12, 1, "Focus,Kuga", "Titanium X", "5 ajtós kombi",
                          "UJ-2026-0042", plate}));

    // Saving a task of a dossier keeps its dossier.
    window->SelectTask(4);
    EXPECT_EQ(window->ce_task_file_data->text(), QStringLiteral("Dunakanyar Flotta: 2027-es flottacsere"));
    QTest::mouseClick(window->btn_task_modify, Qt::LeftButton);
    // Changes only the subject, so the save has a reason to run while the dossier field is left
    // untouched. The key must be written back and not emptied.
    typeText(window->eSubject_data, QStringLiteral(" (2)"));
    QTest::mouseClick(window->btnSave, Qt::LeftButton);
    EXPECT_EQ(serverRow(QStringLiteral("select task_file_guid from task where task_id = 4")), QJsonArray{kFleet});
}

// The dossier's marketing action, equipment, design and new vehicle are chosen through
// the choosers of their areas (standing in here), stored and read back into the editor.
TEST_F(TaskDossiers, TheActionEquipmentDesignAndNewVehicleLinksAreChosenAndStored)
{
    // Answers here are spelled as they are to be stored, since the row is compared exactly; no
    // letter case is folded on the way into the database.
    TaskLinkStandIns links({QStringLiteral("UJ-2026-0042"), {}, {}, QStringLiteral("Titanium X"),
                            QStringLiteral("5 ajtós kombi")});
    // The text answered is just "12", not the action's name. When the dossier is opened again its
    // name is shown, so the name must come from a lookup of the stored number and not from what
    // the chooser returned.
    links.opener(QStringLiteral("ChooseMarketingAction"), 12, QStringLiteral("12"));
    openPage();
    QTest::mouseClick(page->btnNew_taskfile, Qt::LeftButton);
    typeText(page->eSubject_taskfile_data, QStringLiteral("Flottaajánlat kombikra"));
    for (TZButton *b : {page->bAction_taskfile_data, page->bType_taskfile_data, page->bDesign_taskfile_data,
                        page->bNewcar_taskfile_data})
        QTest::mouseClick(b, Qt::LeftButton);
    QTest::mouseClick(page->btnSave_taskfile, Qt::LeftButton);
    ASSERT_FALSE(page->Editing()) << (dialogs.texts + programErrors).join(u'|').toStdString();
    const QString guid = page->CurrentGuid();
    EXPECT_EQ(serverRow(QStringLiteral("select link_action, link_ncartype, link_design, link_newcar from task_file "
                                       "where task_file_guid = '%1'")
                            .arg(guid)),
              (QJsonArray{12, "Titanium X", "5 ajtós kombi", "UJ-2026-0042"}));

    // Read back into the editor, and kept by a later save that does not touch them.
    QTest::mouseClick(page->btn_modify_taskfile, Qt::LeftButton);
    ASSERT_TRUE(page->ModifyMode());
    EXPECT_EQ(page->TDesign_taskfile_data->text(), QStringLiteral("5 ajtós kombi"));
    EXPECT_EQ(page->ce_newcar_taskfile_data->text(), QStringLiteral("UJ-2026-0042"));
    EXPECT_EQ(page->ceAction_taskfile_data->text(), QStringLiteral("Téli gumi akció")) << "its name";
    typeText(page->eSubject_taskfile_data, QStringLiteral(" 2026"));
    QTest::mouseClick(page->btnSave_taskfile, Qt::LeftButton);
    // The same query and values as after the first save. A save that collected only the fields
    // touched in this edit would have lost the four links.
    EXPECT_EQ(serverRow(QStringLiteral("select link_action, link_ncartype, link_design, link_newcar from task_file "
                                       "where task_file_guid = '%1'")
                            .arg(guid)),
              (QJsonArray{12, "Titanium X", "5 ajtós kombi", "UJ-2026-0042"}));
}
