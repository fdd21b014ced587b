// The EDIFACT import log on the reference server: the versions the test seeded, the
// "Végl." rules of parts and other files, the type and date filters, and deleting.

#include "chooserfixture.h"
#include "../controls/controlstestsupport.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/jobs/edifactjobs.h"
#include "interfaces/ford/edifact/edifactimportlog.h"
#include "interfaces/ford/edifact/edifactserverimport.h"
#include "interfaces/ford/gwe/gweimport.h"
#include "interfaces/ford/react/reactsrwindows.h"
#include "interfaces/ford/fordinterfaces.h"
#include "shell/moduleopeners.h"
#include "qtwait.h"
#include "rpc/rpcdataset.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;

// Seeds six versions straight into the server's table and offers helpers to set the file-date
// filter and to read the grid back. Dates are given as day offsets from one base day.
class EdifactImportLogTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Versions far back in time, so that the file-date filter finds only these.
        base = qiro::ClockNow().date().addDays(-4000);
        // Gives a quoted SQL literal at midnight of the base day plus the offset.
        const auto day = [this](int offset) {
            return QStringLiteral("'%1'").arg(base.addDays(offset).toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        };
        // Versions 40901 to 40904 have file day 0 and import day 1, the last two have file day 3
        // and import day 4. Wherever a finalise date is stored it is day 2. The stored flags vary
        // between y, w, x and null so that each display rule has a row.
        serverSql(QStringLiteral("insert into edi_version (edi_version_id, edi_version_date, edi_import_date, "
                                 "edi_file_type_id, finalized, finalize_date) values "
                                 "(40901, %1, %2, 1, 'y', %3), (40902, %1, %2, 2, 'w', %3), "
                                 "(40903, %1, %2, 2, 'x', %3), (40904, %1, %2, 1, null, null), "
                                 "(40905, %4, %5, 3, 'y', %3), (40906, %4, %5, 5, null, null)")
                      .arg(day(0), day(1), day(2), day(3), day(4)));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // The rows the window shows: type, finalised flag, finalise date set, by version id.
    QMap<int, QString> shown(Tedifact_importlog_frm *w)
    {
        QMap<int, QString> rows;
        // Before a search, and after a type box has changed, the query is closed and has no rows
        // to read.
        if (!w->qryEdifactImportHistory->Active())
            return rows;
        for (int r = 0; r < w->tv->RowCount(); ++r) {
            // Focusing the grid row moves the query to the same record, so the id read next
            // belongs to the cells read after it. The focus is left on the last row.
            w->tv->SetFocusedRowIndex(r);
            const int id = w->qryEdifactImportHistory->FieldByName(QStringLiteral("EDI_VERSION_ID"))->AsInteger();
            rows[id] = w->tv->CellText(r, 0) + u'|' + w->tv->CellValue(r, 3).toString() + u'|' +
                       (w->tv->CellValue(r, 4).isNull() ? QStringLiteral("-") : QStringLiteral("date"));
        }
        return rows;
    }
    void fileDates(Tedifact_importlog_frm *w, int from, int to)
    {
        // A negative offset clears the field, which leaves that end of the range open.
        w->deFileDateFrom->SetDate(from < 0 ? NoDate : qiro::ToDateTime(base.addDays(from)));
        w->deFileDateTo->SetDate(to < 0 ? NoDate : qiro::ToDateTime(base.addDays(to)));
    }

    // Day 0 of the seeded versions, set before the login and used by every offset.
    QDate base;
};

TEST_F(EdifactImportLogTest, FinalisedRulesAndFilters)
{
    OnModal<Tedifact_importlog_frm> user([this](Tedifact_importlog_frm *w) {
        fileDates(w, 0, 3);
        QTest::mouseClick(w->bSearch, Qt::LeftButton);
        // For part files (types 1 and 2) a stored y shows Y with its date, w shows an empty flag
        // and x shows Y, both without the stored date, and null shows N. The labour version 40905
        // shows N and no date although y and a date are stored. The map is ordered by id, so the
        // grid's sorting does not matter here.
        EXPECT_EQ(shown(w), (QMap<int, QString>{{40901, QStringLiteral("Cikkszámok / full|Y|date")},
                                                {40902, QStringLiteral("Cikkszámok / amendment||-")},
                                                {40903, QStringLiteral("Cikkszámok / amendment|Y|-")},
                                                {40904, QStringLiteral("Cikkszámok / full|N|-")},
                                                {40905, QStringLiteral("Munkaszámok|N|-")},
                                                {40906, QStringLiteral("VISTA|N|-")}}));
        // Sorted by the file type.
        EXPECT_EQ(w->tv->CellText(0, 0), QStringLiteral("Cikkszámok / amendment"));

        struct Case
        {
            const char *name;
            int from, to;
            // Boxes to switch off for this case only; all the others stay ticked.
            QList<TZCheckBox *> unticked;
            QList<int> ids;
        };
        // Every type box of the window, needed further down to switch off all types together.
        const QList<TZCheckBox *> all = {w->cb_partsfull, w->cb_partsamd, w->cb_lon, w->cb_fcj,
                                         w->cb_vista, w->cb_billingdata, w->cb_vehicle_billing_data};
        // An end of day 2 leaves out the two versions of day 3, and a range from day 3 to day 3
        // still finds both, so both ends of the range count.
        const Case cases[] = {
            {"only the to date", -1, 2, {}, {40901, 40902, 40903, 40904}},
            {"only the from date", 3, 3, {}, {40905, 40906}},
            {"full parts unticked", 0, 3, {w->cb_partsfull}, {40902, 40903, 40905, 40906}},
            {"labour and VISTA unticked", 0, 3, {w->cb_lon, w->cb_vista}, {40901, 40902, 40903, 40904}},
        };
        for (const Case &c : cases) {
            fileDates(w, c.from, c.to);
            for (TZCheckBox *box : c.unticked)
                QTest::keyClick(box, Qt::Key_Space);
            // A changed type empties the list until the next search.
            if (!c.unticked.isEmpty()) {
                // Rows found under the old choice of types must not stay on screen, as they would
                // no longer match the boxes.
                EXPECT_FALSE(w->qryEdifactImportHistory->Active()) << c.name;
            }
            QTest::mouseClick(w->bSearch, Qt::LeftButton);
            QList<int> ids = shown(w).keys();
            // Other versions of the demo data lie after the to date only for the first case.
            ids.erase(std::remove_if(ids.begin(), ids.end(), [](int id) { return id < 40901 || id > 40906; }),
                      ids.end());
            EXPECT_EQ(ids, c.ids) << c.name;
            // A second press of Space ticks the boxes again, so the next case starts with all
            // types on.
            for (TZCheckBox *box : c.unticked)
                QTest::keyClick(box, Qt::Key_Space);
        }

        // Nothing ticked: an empty list and no request.
        for (TZCheckBox *box : all)
            QTest::keyClick(box, Qt::Key_Space);
        // Discards the requests recorded so far, so the next call reports only what the search
        // click sends.
        takeSent();
        QTest::mouseClick(w->bSearch, Qt::LeftButton);
        EXPECT_FALSE(w->qryEdifactImportHistory->Active());
        EXPECT_EQ(w->tv->RowCount(), 0);
        EXPECT_TRUE(takeSent().isEmpty());
        // Delete on an empty list does nothing.
        QTest::mouseClick(w->bDelete, Qt::LeftButton);
        // The previous call emptied the record, so this one covers the Delete click alone.
        EXPECT_TRUE(takeSent().isEmpty());
        // Closes the modal window; until then ShowEdifactImportLog does not return.
        w->reject();
    });
    ShowEdifactImportLog();
    EXPECT_TRUE(user.answered());
}

TEST_F(EdifactImportLogTest, DeleteRemovesTheCurrentVersionAtOnce)
{
    OnModal<Tedifact_importlog_frm> user([this](Tedifact_importlog_frm *w) {
        // Only 40905 and 40906 have file day 3, so the deletion has one version to remove and one
        // that must survive.
        fileDates(w, 3, 3);
        QTest::mouseClick(w->bSearch, Qt::LeftButton);
        ASSERT_EQ(w->tv->RowCount(), 2);
        w->tv->SetFocusedRowIndex(0);
        // The id is read from the query, so the test does not depend on which of the two versions
        // is sorted to the top.
        const int id = w->qryEdifactImportHistory->FieldByName(QStringLiteral("EDI_VERSION_ID"))->AsInteger();
        QTest::mouseClick(w->bDelete, Qt::LeftButton);
        EXPECT_EQ(w->tv->RowCount(), 1) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from edi_version where edi_version_id = %1").arg(id)),
                  QStringLiteral("0"));
        // One of the pair is still there: the deletion took the focused version and not everything
        // listed.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from edi_version where edi_version_id in "
                                             "(40905, 40906)")),
                  QStringLiteral("1"));
        w->reject();
    });
    ShowEdifactImportLog();
    EXPECT_TRUE(user.answered());
}

// F1 in the manufacturer-data windows opens each window's own help page.
TEST_F(EdifactImportLogTest, F1OpensEachWindowsHelpPage)
{
    // Records the pages asked for. It must live until the list is compared at the end of the test.
    FakeHelpViewer help;
    OnModal<Tedifact_importlog_frm> user([](Tedifact_importlog_frm *w) {
        w->deImportDateFrom->setFocus();
        QTest::keyClick(w->deImportDateFrom, Qt::Key_F1);
        w->reject();
    });
    ShowEdifactImportLog();
    EXPECT_TRUE(user.answered());
    // These windows are not run modally, so each is shown and activated here, gets the key and is
    // closed again.
    const auto pressF1 = [](QWidget *w) {
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        QTest::keyClick(w, Qt::Key_F1);
        w->close();
    };
    {
        // Each window has a block of its own and is destroyed before the next is created.
        Tedifact_importer_s_frm importer(nullptr);
        importer.Setup(TEdifactServerImport{});
        pressF1(&importer);
    }
    {
        Tford_reactsr_receive_frm receive(nullptr);
        pressF1(&receive);
    }
    {
        Tford_reactsr_log_frm log(nullptr);
        pressF1(&log);
    }
    {
        Tford_gwe_import_frm gwe(nullptr);
        pressF1(&gwe);
    }
    QStringList pages;
    // The page name is the part after the first bar of a recorded entry.
    for (const QString &shown : help.shown)
        pages << shown.section(u'|', 1);
    // The whole list is compared in the order the windows were opened, so a window that opens no
    // page, or two, fails the test.
    EXPECT_EQ(pages, (QStringList{QStringLiteral("html/edifact_import_log.html"),
                                  QStringLiteral("html/edifact_importer.html"), QStringLiteral("html/reactsr.html"),
                                  QStringLiteral("html/reactsr_log.html"), QStringLiteral("html/gweimp.html")}));
}

// The server jobs window's "import status" opens the import log, as the menu's item does.
TEST_F(EdifactImportLogTest, TheServerJobsWindowsImportStatusOpensTheLog)
{
    // The jobs window is opened further down by a registered name, so the registrations have to
    // come first.
    RegisterExchangeModule();
    RegisterFordInterfaces();
    bool logShown = false;
    OnModal<Tserver_jobs_frm> jobs([&](Tserver_jobs_frm *w) {
        // The inner handler is set up before the click, because the click returns only after the
        // log window is closed. Rejecting the log hands control back to the jobs window.
        OnModal<Tedifact_importlog_frm> log([&](Tedifact_importlog_frm *l) {
            logShown = true;
            l->reject();
        });
        // Compared after the click, so that a message box shown along the way is noticed and its
        // text printed.
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(w->b_import_status, Qt::LeftButton);
        EXPECT_TRUE(log.answered());
        EXPECT_EQ(dialogs.messages().size(), before) << dialogs.messages().join(u'|').toStdString();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    // Returns only after the jobs window is closed, so both flags are final when they are checked.
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_edifact_server_jobs_log_2"), {},
                                     QStringLiteral("exchange")));
    ASSERT_TRUE(jobs.answered());
    EXPECT_TRUE(logShown);
}

} // namespace
