// What leaves the tablet check, against the reference server: the agreed jobs transferred
// onto the repair order once, each refusal told by its own text; the preview saving and
// finalising without a transfer; the print transferring first, going on after a refused
// transfer, printing on the printer assigned to the checklist document and returning the
// header list to its step; the report to central reporting with its document, its job
// and its log, and the texts of its refusals.
#include "../masterdata/registertestsupport.h"
#include "languagefilescope.h"

#include "base/exception.h"
#include "base/rpcmessage.h"
#include "frontoffice/checklists/checklistdatamod.h"
#include "frontoffice/checklists/checklistprintxls.h"
#include "frontoffice/checklists/tabletcheckform.h"
#include "frontoffice/checklists/wkfchecklist.h"
#include "frontoffice/checklists/tabletoutput.h"
#include "masterdata/register/masterregister.h"
#include "office/officemodule.h"
#include "office/ovapi.h"
#include "office/workbookfile.h"
#include "parts/common/partsservices.h"
#include "rpc/clientidentity.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/runslot.h"

#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QTableWidget>
#include <QJsonObject>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <functional>

using registertest::OnModal;
using registertest::RegisterTest;

namespace {

// The tests share one state: seed() puts the rows on the reference server, tablet() builds the
// request the code under test receives, and the callbacks in that request read mileage, count in
// saves and hand out a pointer to header. The request therefore must not outlive the fixture
// object, and a test can change mileage after building it, because the callbacks read the member
// when they are called.
class TabletOutputTest : public RegisterTest
{
protected:
    void TearDown() override
    {
        // Takes back the right that seed() grants. Here it also runs when an ASSERT has ended the
        // test body early, so the right does not leak into later tests.
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 1 and function_code = 'workform_edit'"));
        RegisterTest::TearDown();
    }
    // A FORD repair order with a 17-character VIN and its checklist copy: one item with an
    // agreed brake-pad job and a disc job waiting for a tender.
    void seed()
    {
        // The adviser fills in the check under the repair order's edit right.
        serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (1, 'workform_edit')"));
        // The right is already on the server when the session starts, so it counts whether rights
        // are read at login or on use.
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // Brand 1 is the brand the authorisation page test switches the session to for the report
        // button; with brand 2 in the session the button must stay hidden for this car.
        serverSql(QStringLiteral("insert into car (car_id, lic_plate_num, vin_number, brand_id) values (159410, "
                                 "'OUT-941', 'WF0XXXGCDX8E15941', 1)"));
        // Two orders for the same car. 159410 gets the checklist copy below; 159420 gets none,
        // which is what the report test needs for an order refused in the log.
        serverSql(QStringLiteral("insert into workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, wkstat_id, "
                                 "km_no) values (159410, 159410, 'MUN', 2026, 15941, 2, 61000), (159420, 159410, "
                                 "'MUN', 2026, 15942, 2, 61000)"));
        // seed() does not upload a workbook of this name. A print against the plain seed therefore
        // makes no output, and the test that wants a real print uploads a workbook and changes
        // this name.
        serverSql(QStringLiteral("insert into checklist (checklist_id, sablon_kind, brand_id, definition_file_name) "
                                 "values (15941, 2, 1, 'gone_15941.xlsx')"));
        // Item 159411 is a header and 159412 hangs below it through ref_id. The copy's items
        // further down repeat this shape and point back here through checklist_item_id.
        serverSql(QStringLiteral("insert into checklist_item (checklist_item_id, checklist_id, position, header, ref_id, "
                                 "item_type_id, definition_file_ident) values (159411, 15941, 1, 'y', 0, 0, '1/00'), "
                                 "(159412, 15941, 2, null, 159411, 1, '1/01')"));
        // The copy has key 159411, the same number as a template item and as a copy item. In
        // queries and callbacks the table or the callback decides which of the three is meant. No
        // finalized value is given, so a test that needs a finalised check sets it or prints
        // first.
        serverSql(QStringLiteral("insert into wkf_checklist (wkf_checklist_id, wkf_id, checklist_id, create_date) "
                                 "values (159411, 159410, 15941, '2026-12-18 09:00:00')"));
        serverSql(QStringLiteral("insert into wkf_checklist_item (id, wkf_checklist_id, checklist_item_id, position, "
                                 "header, ref_id, item_type_id, name, checked) values (159411, 159411, 159411, 1, 'y', "
                                 "0, 0, 'Fékek', null), (159412, 159411, 159412, 2, null, 159411, 1, 'Fékbetét 15941', "
                                 "'w')"));
        // Job 159413 is agreed ('y'), 159414 waits for a tender ('t'). Net and gross differ, 32000
        // against 40640, so the price that arrives on the order shows which of the two was taken
        // over.
        serverSql(QStringLiteral("insert into wkf_checklist_job (wkf_checklist_job_id, wkf_checklist_id, "
                                 "wkf_checklist_item_id, item_no, job_name, netto, brutto, realize) values (159413, "
                                 "159411, 159412, 1, 'Fékbetét csere', 32000, 40640, 'y'), (159414, 159411, 159412, 2, "
                                 "'Féktárcsa csere', 45000, 57150, 't')"));
    }

    // Builds a fresh request for copy 159411 on each call. It also resets the shared header to its
    // ID alone, so fields loaded by an earlier print are gone and a later check of them proves a
    // new load.
    TTabletOutput tablet()
    {
        TTabletOutput out;
        out.wkfChecklistId = 159411;
        out.basic = {{QStringLiteral("LIC_PLATE_NUM"), QStringLiteral("OUT-941")},
                     {QStringLiteral("VIN_NUMBER"), QStringLiteral("WF0XXXGCDX8E15941")}};
        // The pointer is taken before the map is filled. That works because the assignment on the
        // next line changes the contents of the member, not its address.
        out.header = &header;
        header = {{QStringLiteral("ID"), 159411}};
        // Stands for the window's own mileage check: 0 refuses, anything else passes. The value is
        // read at the time of the call, not when the request is built.
        out.checkMileage = [this] { return mileage != 0; };
        out.saveTabletData = [this] { ++saves; };
        return out;
    }

    // Counts the jobs on order 159410 alone. The count comes back as text, which is why the tests
    // compare it with "0" and "1".
    QString jobsOnOrder() { return serverValue(QStringLiteral("select count(*) from job where wkf_id = 159410")); }

    QVariantMap header;
    int mileage = 61000;
    int saves = 0;
};

} // namespace

TEST_F(TabletOutputTest, TheAgreedJobsGoOntoTheRepairOrderOnceAndEachRefusalSaysWhy)
{
    seed();
    // Two of the refusals' texts come from the language store alone.
    choosertest::LanguageFileScope language(0);
    // The rows run in this order against one server and build on each other. The refusals must
    // leave the order at 0 jobs, "transferred" brings it to 1, and the last row repeats that
    // transfer and must still find 1. A new refusal row belongs before the first successful
    // transfer, or its expected job count has to change.
    const struct
    {
        const char *name;
        const char *before, *after; // server SQL around the transfer
        int mileage;
        bool transferred;
        const char *message; // empty: none
        const char *jobs;
        int copy = 159411;
    } cases[] = {
        {"a copy the server does not know", nullptr, nullptr, 61000, false,
         "A munkalap ellenőrző listája nem létezik: 159499", "0", 159499},
        {"another user edits the order",
         "insert into lock_table (table_name, record_id, backend, info, user_id, username, session_id, "
         "lock_begin_date) values ('WORKFORM', '159410', 'default', 'Munkalap', 2, 'kissa', 's15941', sysdate)",
         "delete from lock_table where session_id = 's15941'", 61000, false,
         "A tétel időközben megváltozott, kérem frissítse a munkalapot!", "0"},
        {"a menu code the service menus lack", "update wkf_checklist_job set fcj_code = 'X15941' where "
                                               "wkf_checklist_job_id = 159413",
         "update wkf_checklist_job set fcj_code = null where wkf_checklist_job_id = 159413", 61000, false,
         "A menü nem vehető fel: X15941 nem található a szerviz menük között", "0"},
        {"mileage 0", nullptr, nullptr, 0, false, "", "0"},
        {"transferred", nullptr, nullptr, 61000, true, "A javítás tételek a munkalapra átvezetve.", "1"},
        {"transferred again adds nothing", nullptr, nullptr, 61000, true, "A javítás tételek a munkalapra átvezetve.",
         "1"},
    };
    for (const auto &c : cases) {
        if (c.before)
            serverSql(QString::fromUtf8(c.before));
        mileage = c.mileage;
        saves = 0;
        errors.clear();
        // The dialog messages pile up over the rows while errors is cleared for each one. Keeping
        // the earlier list gives the number of messages to skip, so a row is judged by its own
        // texts.
        const QStringList before = dialogs.messages();
        TTabletOutput check = tablet();
        // The copy's id stands in two places, the request and the header map. Both are set, so
        // that the row with 159499 asks for the unknown copy consistently.
        check.wkfChecklistId = c.copy;
        header.insert(QStringLiteral("ID"), c.copy);
        EXPECT_EQ(TransferJobsToRepairOrder(check), c.transferred) << c.name;
        QStringList shown = errors + dialogs.messages().mid(before.size());
        // An empty list joins to an empty string, so "" in a row means that nothing was shown. A
        // second message would bring a '|' into the text and fail the comparison, so this also
        // checks that the user is told once.
        EXPECT_EQ(shown.join(u'|'), QString::fromUtf8(c.message)) << c.name;
        // The refusal by mileage comes before the save, the other refusals after it: at mileage 0
        // the counter stays 0, while the locked order still gives one save.
        EXPECT_EQ(saves, c.mileage ? 1 : 0) << c.name << ": the header is saved before the transfer";
        EXPECT_EQ(jobsOnOrder(), QString::fromLatin1(c.jobs)) << c.name;
        // The expectations above do not leave the loop when they fail, so the lock or the menu
        // code is taken back in any case and does not disturb the next row.
        if (c.after)
            serverSql(QString::fromUtf8(c.after));
    }
    // The agreed job at its agreed price; the one waiting for a tender stays on the tablet.
    EXPECT_EQ(serverValue(QStringLiteral("select job_name || '|' || fixed_price || '|' || wkf_checklist_job_id from job "
                                         "where wkf_id = 159410")),
              QStringLiteral("Fékbetét csere|32000|159413"));
}

TEST_F(TabletOutputTest, ThePreviewSavesAndFinalisesWithoutTransferringAndADisabledButtonDoesNothing)
{
    seed();
    QStringList outputs;
    // OutputHook() gives a reference to a shared hook, so the old value is kept and put back. The
    // new hook refers to the local outputs; the guard is declared after that list and so removes
    // the hook before the list is destroyed.
    const auto previousOutput = Tfrm_checklist_print_direct_xls::OutputHook();
    Tfrm_checklist_print_direct_xls::OutputHook() = [&](const QString &pdf, bool, const QString &) { outputs << pdf; };
    const auto restoreOutput = qScopeGuard([&] { Tfrm_checklist_print_direct_xls::OutputHook() = previousOutput; });
    QPushButton print;
    print.setEnabled(false);
    // With a disabled button the call must return before its first side effect: no save and no
    // finalising. The coalesce in the query lets a check without a finalized value read as 'n'.
    PrintTabletCheck(tablet(), &print, true);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(finalized, 'n') from wkf_checklist where wkf_checklist_id = "
                                         "159411")),
              QStringLiteral("n"));

    print.setEnabled(true);
    // The last argument asks for the preview. The check is saved and finalised although the
    // missing template means that no PDF is made, so finalising does not depend on the output.
    PrintTabletCheck(tablet(), &print, true);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(print.isEnabled()) << "enabled again after a print that made nothing";
    EXPECT_TRUE(outputs.isEmpty()) << "the template is not in the store";
    // The user is stored with the flag: 'y', then the id of the logged-in user.
    EXPECT_EQ(serverValue(QStringLiteral("select finalized || '|' || finalize_user from wkf_checklist where "
                                         "wkf_checklist_id = 159411")),
              QStringLiteral("y|%1").arg(Tdata_mod::Instance()->LoggedUserData().id));
    EXPECT_EQ(jobsOnOrder(), QStringLiteral("0")) << "the preview transfers nothing";
    // tablet() put nothing but ID into the header, so a template name in it can only have been
    // written during the print.
    EXPECT_EQ(header.value(QStringLiteral("DEFINITION_FILE_NAME")).toString(), QStringLiteral("gone_15941.xlsx"))
        << "the header reloaded";
}

TEST_F(TabletOutputTest, ThePrintGoesOnAfterARefusedTransferOntoThePrinterOfTheChecklistDocument)
{
    RegisterOfficeModule();
    TOVPackageList &packages = TOVPackageList::Instance();
    TOVPackage *package = packages.IndexOfKind(ovOpenOffice) >= 0 ? packages.GetPackageByKind(ovOpenOffice) : nullptr;
    // The print needs an installed spreadsheet program. The kind is looked up by index before the
    // package is fetched, and the test is skipped before it has written anything to the server.
    if (!package || !package->IsSpreadSheetInstalled())
        GTEST_SKIP() << "no LibreOffice here";
    seed();
    choosertest::LanguageFileScope language(0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = QStringLiteral("out_15941.xlsx");
    {
        // A small template with seven named sheets. The first cell of PrintOut1 is a formula on
        // Checklist_output, so the printed sheet depends on another sheet of the same workbook.
        qiro::office::WorkbookData data;
        for (const char *sheet : {"PrintOut1", "Checklist_output", "Vehicle", "Customer", "Owner", "Contact",
                                  "Other_output"})
            data.AddSheet(QLatin1String(sheet));
        data.SheetByName(QStringLiteral("PrintOut1"))->CellRef(0, 0).formula = QStringLiteral("Checklist_output!I2");
        qiro::office::WriteWorkbookFile(data, dir.filePath(name));
    }
    // The upload to evhc/ and the new definition_file_name below belong together: with the name
    // from seed() the print would find no template and the output hook would not be called.
    TZCopy(qiro::masterdata::RegisterSession()).WriteToServer(dir.filePath(name), QStringLiteral("evhc/"), name);
    serverSql(QStringLiteral("update checklist set definition_file_name = '%1' where checklist_id = 15941").arg(name));
    // The checklist document (kind 15) has its own printer on this computer.
    serverSql(QStringLiteral("insert into printer_assignment values ('%1', null, 15, null, 'Checklista 15941')")
                  .arg(GetWindowsComputerName()));
    // The printer list is supplied here so that the result does not depend on the printers of the
    // machine running the test. It has to contain the assigned name; PDF is listed first, so
    // merely taking the first printer would fail the test.
    qiro::SetPrinterListProvider(
        [] { return QStringList{QStringLiteral("PDF"), QStringLiteral("Checklista 15941")}; });
    const auto restorePrinters = qScopeGuard([] { qiro::SetPrinterListProvider({}); });
    // The same foreign lock as in the transfer test. It makes the transfer fail while the print
    // itself has nothing against it, which separates the two steps.
    serverSql(QStringLiteral("insert into lock_table (table_name, record_id, backend, info, user_id, username, "
                             "session_id, lock_begin_date) values ('WORKFORM', '159410', 'default', 'Munkalap', 2, "
                             "'kissa', 's15941', sysdate)"));
    QStringList outputs;
    const auto previousOutput = Tfrm_checklist_print_direct_xls::OutputHook();
    // Takes the place of the real output. Fifteen characters of the file name are kept, "echeck-"
    // (7), "OUT-941" (7) and the next "-" (1), and whatever follows is cut off. A preview would
    // record "preview" instead of the printer's name. The PDF is deleted here so that it does not
    // stay on the disk.
    Tfrm_checklist_print_direct_xls::OutputHook() = [&](const QString &pdf, bool preview, const QString &printer) {
        outputs << QStringList{QFileInfo(pdf).fileName().left(15), preview ? QStringLiteral("preview") : printer}.join(u'|');
        QFile::remove(pdf);
    };
    const auto restoreOutput = qScopeGuard([&] { Tfrm_checklist_print_direct_xls::OutputHook() = previousOutput; });
    TTabletOutput check = tablet();
    QVariant returnedTo;
    // The step the user stands on is given as header item 159411, and the value handed back after
    // the print is recorded. returnedTo starts invalid, so a print that did not return to the step
    // would read as 0.
    check.currentHeaderItem = [] { return QVariant(159411); };
    check.returnToHeaderItem = [&returnedTo](const QVariant &item) { returnedTo = item; };
    QPushButton print;
    PrintTabletCheck(check, &print, false);
    EXPECT_EQ(outputs, QStringList{QStringLiteral("echeck-OUT-941-|Checklista 15941")})
        << (errors + dialogs.messages()).join(u'|').toStdString();
    // Two messages in all: the refused transfer and the end of the list. The sum puts the entries
    // of errors before those of dialogs.
    EXPECT_EQ(errors + dialogs.messages(),
              (QStringList{QStringLiteral("A tétel időközben megváltozott, kérem frissítse a munkalapot!"),
                           QStringLiteral("Lista generálás véget ért.")}));
    EXPECT_EQ(returnedTo.toInt(), 159411);
    EXPECT_EQ(jobsOnOrder(), QStringLiteral("0"));
    // Finalising goes ahead although the transfer was refused and the order still has no job.
    EXPECT_EQ(serverValue(QStringLiteral("select finalized from wkf_checklist where wkf_checklist_id = 159411")),
              QStringLiteral("y"));
    TZCopy(qiro::masterdata::RegisterSession()).RemoveFromServer(QStringLiteral("evhc/") + name);
}

TEST_F(TabletOutputTest, TheReportSendsTheOrdersAndLogsWhatWentAndWhatDidNot)
{
    seed();
    // The check is marked as finalised directly, because this test does not print first.
    serverSql(QStringLiteral("update wkf_checklist set finalized = 'y' where wkf_checklist_id = 159411"));
    QStringList shownJobs, shownFormats;
    // The override catches the call that would open the server job log and notes its job and
    // format instead of showing a window.
    TSlotOverride jobs(TPartsServices::ShowServerJobsOfFormatSlot(),
                       [&shownJobs, &shownFormats](QWidget *, const QString &job, const QString &format) {
                           shownJobs << job;
                           shownFormats << format;
                       });
    // Throws away the requests recorded during login and seeding, so that the next takeSent()
    // holds what the report itself sent.
    takeSent();
    // The empty entry and "0" must be dropped and the two real orders sent as numbers: four texts
    // go in, [159410, 159420] comes out. The call returns true although one order is refused later
    // in the log.
    EXPECT_TRUE(SendEcheckToCentralReporting(
        {QString(), QStringLiteral("0"), QStringLiteral("159410"), QStringLiteral("159420")}));
    const auto sent = qiro::test::paramsOf(takeSent(),
                                           QStringLiteral("EvhcInterfaceGUI.send_echeck_to_ford_central_reporting_system"));
    // An ASSERT, because first() below must not be called on an empty list.
    ASSERT_EQ(sent.size(), 1);
    Tdata_mod *dm = Tdata_mod::Instance();
    EXPECT_EQ(sent.first().at(0).toObject(),
              (QJsonObject{{"repair_order_id", QJsonArray{159410, 159420}},
                           {"brand_id", dm->CurrentBrandId()},
                           {"site_id", dm->CurrentSiteId()},
                           {"terminal_id", dm->TerminalRecord().terminal_id},
                           {"user_id", dm->LoggedUserData().id}}));
    ASSERT_EQ(shownJobs.size(), 1);
    const QString job = shownJobs.first();
    EXPECT_TRUE(job.startsWith(QStringLiteral("send_echeck_to_ford_central_reporting_system-"))) << job.toStdString();
    // The job id given to the log window is also stored on the check, which ties the check to the
    // job that reported it.
    EXPECT_EQ(serverValue(QStringLiteral("select export_job_id from wkf_checklist where wkf_checklist_id = 159411")), job);
    // The order without a check is refused in the log; the job ends with a warning.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(coalesce(wkf_id, 0) || severity, ',') from (select * "
                                         "from fo_central_report_log where job_id = '%1' and file_format = "
                                         "'ford_echeck_central_report_exp' order by log_id)")
                              .arg(job)),
              QStringLiteral("159410I,159420E,0E"));
    // The quotation marks are part of the stored result, so the expected text contains them too.
    EXPECT_EQ(serverValue(QStringLiteral("select result from server_job where job_id = '%1'").arg(job)),
              QStringLiteral("\"warning\""));
    EXPECT_TRUE((errors + dialogs.messages()).isEmpty()) << (errors + dialogs.messages()).join(u'|').toStdString();

    // Only "0" and empty entries: the document goes with an empty list and is refused.
    EXPECT_FALSE(SendEcheckToCentralReporting({QStringLiteral("0"), QString()}));
    const auto empty = qiro::test::paramsOf(takeSent(),
                                            QStringLiteral("EvhcInterfaceGUI.send_echeck_to_ford_central_reporting_system"));
    ASSERT_EQ(empty.size(), 1);
    EXPECT_EQ(empty.first().at(0).toObject().value(QStringLiteral("repair_order_id")), QJsonArray());
    // The messages were still empty a few steps above, so this text comes from the second call
    // alone.
    EXPECT_EQ(errors + dialogs.messages(),
              QStringList{QStringLiteral("EVHCFordDataError (EVHCFordDataError:Nincs feladandó munkalap.)")});
    EXPECT_EQ(shownJobs.value(1, QStringLiteral("<none>")), QString()) << "the log opens without a job";
    EXPECT_EQ(shownFormats, QStringList(2, QStringLiteral("ford_echeck_central_report_exp")))
        << "the log stands on the central reporting's exports, also after a refusal";
    // An empty list sends nothing at all.
    EXPECT_FALSE(SendEcheckToCentralReporting({}));
    EXPECT_TRUE(qiro::test::paramsOf(takeSent(), QStringLiteral("EvhcInterfaceGUI.send_echeck_to_ford_central_reporting_"
                                                                "system"))
                    .isEmpty());
}

TEST_F(TabletOutputTest, FromTheTabletTheJobsGoOntoTheOrderBeforeTheReportAndNothingAtMileageZero)
{
    seed();
    serverSql(QStringLiteral("update wkf_checklist set finalized = 'y' where wkf_checklist_id = 159411"));
    int views = 0;
    // With a tablet request passed in, the log opens through another slot than in the test above,
    // so this is the one to override here.
    TSlotOverride jobs(TPartsServices::ShowServerJobsViewSlot(), [&views](QWidget *, const QString &, bool) { ++views; });
    mileage = 0;
    const TTabletOutput atZero = tablet();
    takeSent();
    EXPECT_FALSE(SendEcheckToCentralReporting({QStringLiteral("159410")}, &atZero));
    // No request of any kind may go out, so the mileage is checked before both the transfer and
    // the report.
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_EQ(views, 0);

    mileage = 61000;
    const TTabletOutput check = tablet();
    EXPECT_TRUE(SendEcheckToCentralReporting({QStringLiteral("159410")}, &check));
    QStringList order;
    // Keeps the two kinds of request whose order matters, the procedure call and the report.
    // Exactly two are expected, with the report second; if the report went first, the order's jobs
    // would not be on it yet.
    for (const auto &request : takeSent())
        if (request.method.contains(QLatin1String("procedure")) || request.method.contains(QLatin1String("send_echeck")))
            order << request.method;
    EXPECT_EQ(order.size(), 2) << order.join(u',').toStdString();
    EXPECT_TRUE(order.value(1).contains(QLatin1String("send_echeck"))) << order.join(u',').toStdString();
    EXPECT_EQ(jobsOnOrder(), QStringLiteral("1"));
    EXPECT_EQ(views, 1);
}

// Needs no server and no login: the text is made from the exception alone, so the cases simply
// throw what the server call would throw.
TEST(CentralReportingFailure, EachRefusalIsToldByItsOwnText)
{
    const struct
    {
        const char *name;
        std::function<void()> raise;
        const char *text;
    } cases[] = {
        {"network", [] { throw EZClientDBError(QStringLiteral("timeout"), 3, QStringLiteral("EVHCFordNetworkError")); },
         "EVHCFordNetworkError (EVHCFordNetworkError: timeout)"},
        {"configuration",
         [] { throw EZClientDBError(QStringLiteral("no dealer"), 1, QStringLiteral("EVHCFordConfigurationError")); },
         "EVHCFordConfigurationError (EVHCFordConfigurationError:no dealer)"},
        {"SOAP message", [] { throw EZClientDBError(QStringLiteral("bad"), 1, QStringLiteral("EVHCFordSOAPMessageFault")); },
         "EVHCFordSOAPMessageFault (EVHCFordSOAPMessageFault:bad)"},
        {"another class", [] { throw EZClientDBError(QStringLiteral("ORA-20900: nincs"), -20900, QStringLiteral("DatabaseError")); },
         "ORA-20900: nincs"},
        {"no interface", [] { throw EZClientDBError(QStringLiteral("UnknownInterface: EvhcInterfaceGUI")); },
         "Hibás / hiányos a(z) qiro-evhc-ford interface beállítása! Kérem értesítse az üzelemtető céget!\r\n\r\n"
         "(EZClientDBError:UnknownInterface: EvhcInterfaceGUI)"},
        {"anything else", [] { throw EConvertError(QStringLiteral("not a number")); },
         "Error while running \"EvhcInterfaceGUI.send_echeck_to_ford_central_reporting_system\", interface "
         "unsuccessful!\r\n\r\n!Error EConvertError with message not a number."},
    };
    for (const auto &c : cases) {
        try {
            c.raise();
            ADD_FAILURE() << c.name;
        } catch (const std::exception &e) {
            // The catch is by reference, so the exception keeps its real type and the function can
            // tell EZClientDBError from EConvertError. The ADD_FAILURE above is reached if a case
            // throws nothing.
            EXPECT_EQ(CentralReportingFailureText(e), QString::fromUtf8(c.text)) << c.name;
        }
    }
}

// The tablet window's authorisation page: print and preview, and the report button only
// for a FORD vehicle in a FORD session; the preview finalises from the window, a print at
// mileage 0 is refused on page 1.
TEST_F(TabletOutputTest, TheAuthorisationPageOffersPrintPreviewAndForFordTheReport)
{
    seed();
    // Gives the template the name by which the handler below finds its row in the chooser.
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('CHECKLIST', 1, 15941, 'Kimenet lista 15941')"));
    ASSERT_TRUE(CreateChecklistDataModule());
    const auto dropModule = qScopeGuard([] { delete Tchecklist_data_mod::Instance(); });
    Tdata_mod *dm = Tdata_mod::Instance();
    const int brandId = dm->CurrentBrandId();
    const QString brandName = dm->CurrentBrandName();
    const auto restoreBrand = qScopeGuard([&] { dm->SetCurrentBrand(brandId, brandName); });
    // Starts with a session brand other than the car's, so that the report button must be hidden.
    // The guard above puts the former brand back for later tests, whatever way this one ends.
    dm->SetCurrentBrand(2, QStringLiteral("KIA"));
    TTabletOpening opening;
    opening.workOrderId = 159410;
    opening.lockHeldByCaller = true;
    {
        // The handler has to exist before OpenTabletCheck, because the chooser is modal and the
        // call does not return until it is answered. The row is found by its text, so other
        // templates in the list do not matter.
        OnModal<TWKF_Checklist_choose_frm> choose([](TWKF_Checklist_choose_frm *d) {
            for (int r = 0; r < d->grid->rowCount(); ++r)
                if (d->grid->item(r, 0)->text() == QStringLiteral("Kimenet lista 15941"))
                    d->grid->selectRow(r);
            QTest::mouseClick(d->b_choose, Qt::LeftButton);
        });
        ASSERT_TRUE(OpenTabletCheck(nullptr, opening));
    }
    // The order already has a copy of this template, and that copy is opened instead of a new one.
    ASSERT_EQ(opening.wkfChecklistId, 159411);
    TChecklist_tablet_ford_frm form(opening);
    form.LoadChecklistDatas();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_FALSE(form.btn_print->isVisible());
    // Presses Next until page 7 is reached. The limit of 12 keeps a page that refuses to go on
    // from hanging the test; the caller checks the page afterwards.
    const auto toAuthorisation = [&form] {
        for (int k = 0; k < 12 && form.Page() != 7; ++k)
            QTest::mouseClick(form.b_next, Qt::LeftButton);
    };
    toAuthorisation();
    ASSERT_EQ(form.Page(), 7);
    EXPECT_TRUE(form.btn_print->isVisible());
    EXPECT_TRUE(form.btn_pdf->isVisible());
    EXPECT_FALSE(form.btn_cr->isVisible()) << "a KIA session";
    dm->SetCurrentBrand(1, QStringLiteral("FORD"));
    // The brand changed while page 7 was showing, so the test moves the window and walks to page 7
    // again before it looks at the report button.
    QTest::mouseClick(form.b_last, Qt::LeftButton);
    toAuthorisation();
    EXPECT_TRUE(form.btn_cr->isVisible()) << "a FORD vehicle in a FORD session";

    // The preview button of the real window behaves like the direct call tested above: the check
    // is finalised and no job reaches the order.
    QTest::mouseClick(form.btn_pdf, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select finalized from wkf_checklist where wkf_checklist_id = 159411")),
              QStringLiteral("y"));
    EXPECT_EQ(jobsOnOrder(), QStringLiteral("0"));

    form.e_km->setText(QStringLiteral("0"));
    // Cleared so that the count below covers the refused print alone.
    dialogs.clear();
    QTest::mouseClick(form.btn_print, Qt::LeftButton);
    EXPECT_EQ(form.Page(), 1) << "the mileage first";
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(jobsOnOrder(), QStringLiteral("0"));
    // Puts the seeded mileage back, so that accept() does not run with the 0 that was just
    // refused.
    form.e_km->setText(QStringLiteral("61000"));
    form.accept();
}
