// The workstation's EDIFACT import window on the reference server: the masks and rights
// of its file types, the log files it proposes and writes, its refusals, the report of
// the families it ran, the abort question, and the price files of its "Most" button.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zfiledit.h"
#include "controls/zstdctrls.h"
#include "interfaces/common/interfacesmodule.h"
#include "interfaces/ford/edifact/edifactimporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using choosertest::OnModal;

// Logs in as admin for each test and gives it a temporary folder for the logs and price files. A
// test may replace the function that runs a family; the fixture puts the previous one back.
class EdifactImporterTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInterfacesModule();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    void TearDown() override
    {
        // The slot outlives the test, and a test's replacement captures local variables by
        // reference. Left in place, it would refer to variables that no longer exist.
        TEdifactImportFamilies::RunSlot() = m_previousRun;
        ChooserSessionTest::TearDown();
    }
    static QString read(const QString &path)
    {
        QFile file(path);
        // A file that cannot be opened reads as an empty text, so a missing log fails the
        // contains() checks that follow.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString day() const { return qiro::ClockNow().date().toString(QStringLiteral("yyyyMMdd")); }

    QTemporaryDir folder;
    // Initialised when the fixture is built, before the test body can replace the function.
    TEdifactImportFamilies::RunFn m_previousRun = TEdifactImportFamilies::RunSlot();
};

// The masks the REACT SR window opens the importer with.
TEST_F(EdifactImporterTest, VehicleBillingMasksLeaveOnlyItsBox)
{
    // The handler must exist before the window opens, because the opening call returns only after
    // the window is closed. The click on bClose at the end of the handler is what lets the test go
    // on.
    OnModal<Tedifact_importer_frm> user([](Tedifact_importer_frm *w) {
        EXPECT_FALSE(w->cb_parts_billing_data->isEnabled());
        EXPECT_FALSE(w->cb_parts_billing_data->isChecked());
        EXPECT_FALSE(w->cb_vistaodt->isEnabled());
        EXPECT_FALSE(w->cb_vistaodt->isChecked());
        EXPECT_TRUE(w->cb_vehicle_billing_data->isEnabled());
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    // With 128 as the first mask, the vehicle billing box is the only one of the three left
    // enabled.
    OpenEdifactImporter(128, 128, QString(), QString());
    // Without this check the test would pass even if the window never appeared, since the other
    // expectations sit inside the handler.
    EXPECT_TRUE(user.answered());
}

TEST_F(EdifactImporterTest, LogsAreProposedWrittenAndTheFamiliesReported)
{
    QList<TEdifactFamily> ran;
    bool disabledWhileRunning = false;
    // Stands in for the real import of a family. It notes the state of the controls in the middle
    // of a run, which cannot be seen after the click returns, and fills in totals that the report
    // must repeat: 5 processed, of which 4 inserted and 1 bad.
    TEdifactImportFamilies::RunSlot() = [&](Tedifact_importer_frm &w, TEdifactFamily family,
                                            TEdifactFamilyTotals &totals) {
        disabledWhileRunning = !w.bNewImport->isEnabled() && !w.bClose->isEnabled() && w.bBreak->isEnabled() &&
                               !w.cb_vehicle_billing_data->isEnabled();
        ran << family;
        totals.processed = 5;
        totals.inserted = 4;
        totals.bad = 1;
    };
    // The names are built from the folder passed to the importer and the day of the same clock the
    // program uses.
    const QString programLog = QDir(folder.path()).filePath(QStringLiteral("edilog_prg") + day() + QStringLiteral(".LOG"));
    const QString dataLog = QDir(folder.path()).filePath(QStringLiteral("edilog_usr") + day() + QStringLiteral(".LOG"));
    OnModal<Tedifact_importer_frm> user([&](Tedifact_importer_frm *w) {
        EXPECT_EQ(w->ProgramLogPath(), programLog);
        EXPECT_EQ(w->DataLogPath(), dataLog);
        // Nothing ticked: both logs get their blocks, no report.
        dialogs.clear();
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        for (const QString &log : {programLog, dataLog}) {
            const QString text = read(log);
            EXPECT_TRUE(text.contains(QStringLiteral("------------------> EDIFACT napló kezdete <-------------------")));
            EXPECT_TRUE(text.contains(QStringLiteral("------------------> EDIFACT napló vége <-------------------")));
        }
        // A quoted path is used without its quotes.
        const QString spaced = QDir(folder.path()).filePath(QStringLiteral("program log.LOG"));
        w->eLogFilePath->setText(u'"' + spaced + u'"');
        QTest::keyClick(w->cb_vehicle_billing_data, Qt::Key_Space);
        dialogs.clear();
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        // The list collects over both clicks, so a single entry also proves that the first run,
        // with nothing ticked, called no family.
        EXPECT_EQ(ran, QList<TEdifactFamily>{TEdifactFamily::VehicleBilling});
        EXPECT_TRUE(disabledWhileRunning);
        EXPECT_TRUE(w->bNewImport->isEnabled());
        EXPECT_FALSE(w->bBreak->isEnabled());
        EXPECT_FALSE(w->cb_parts_billing_data->isEnabled()); // its mask bit stays off
        const QString log = read(spaced);
        EXPECT_TRUE(log.contains(QStringLiteral(" - Vehicle Billing import kezdete ..."))) << log.toStdString();
        EXPECT_TRUE(log.contains(QStringLiteral(" - Vehicle Billing import vége.")));
        // Asserted before first() is used, which is not allowed on an empty list.
        ASSERT_EQ(dialogs.messages().size(), 1);
        // The dialog shows the report's CR LF line ends as line breaks.
        const QString report = dialogs.messages().first().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        EXPECT_TRUE(report.startsWith(QStringLiteral("Edifact import finished!\n\nProcessed records in Vehicle "
                                                     "Billing Data import:5\n\n\t- inserted record:4\n")))
            << report.toStdString();
        EXPECT_TRUE(report.contains(QStringLiteral("\t- bad record:1\n")));
        // The report closes with the data log's quoted path. That log kept its proposed name while
        // the program log was moved to the path with a space.
        EXPECT_TRUE(report.endsWith(dataLog + u'"')) << report.toStdString();

        // The abort question: No and Yes leave their lines.
        for (const int answer : {int(mrNo), int(mrYes)}) {
            // The answer is queued first, because the question is asked inside the call. The
            // handler is called directly since the button is disabled again after the run and
            // would ignore a click. No comes before Yes, so the flag is checked while nothing has
            // set it yet.
            dialogs.answerNext(answer);
            w->bBreakClick();
            EXPECT_EQ(w->AbortRequested(), answer == mrYes);
        }
        const QString aborted = read(spaced);
        EXPECT_TRUE(aborted.contains(QStringLiteral("     - Megszakítás kérése: nem.")));
        EXPECT_TRUE(aborted.contains(QStringLiteral("     - Megszakítás kérése: igen.")));
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    // Clearing 16 in the first mask disables the parts billing box. The second mask is 0 and no
    // box starts ticked.
    OpenEdifactImporter(0xFFFF & ~16, 0, QString(), folder.path());
    EXPECT_TRUE(user.answered());
}

TEST_F(EdifactImporterTest, MissingFolderAndThePriceFiles)
{
    // This folder is never created, while the output folder for the price files is.
    const QString missing = folder.filePath(QStringLiteral("nincs"));
    const QString output = folder.filePath(QStringLiteral("zentho"));
    ASSERT_TRUE(QDir().mkpath(output));
    OnModal<Tedifact_importer_frm> user([&](Tedifact_importer_frm *w) {
        dialogs.clear();
        QTest::mouseClick(w->bNewImport, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages(), QStringList{u'"' + missing + QStringLiteral("\" Import directory does not exist!")});
        EXPECT_TRUE(w->ProgramLogPath().isEmpty());

        ASSERT_TRUE(w->grp_autofmh->isVisible()); // the demo system is of type 1
        struct Case
        {
            QString folder;
            bool date;
            QString message;
        };
        // Each case leaves out exactly one of the two inputs, so each refusal is seen on its own.
        const Case cases[] = {{QString(), true, QStringLiteral("Directory required !")},
                              {output, false, QStringLiteral("Validity date required !")}};
        for (const Case &c : cases) {
            w->ZEdit1->setText(c.folder);
            w->ZDateEdit1->SetDate(c.date ? qiro::ToDateTime(qiro::ClockNow().date()) : NoDate);
            dialogs.clear();
            QTest::mouseClick(w->fmh_autorun, Qt::LeftButton);
            // value(0) gives an empty text when no message came, so the comparison fails without
            // reading past the list.
            EXPECT_EQ(dialogs.messages().value(0), c.message);
        }
        // Only the date has to be filled in again: the last case cleared it but left the output
        // folder in ZEdit1. A change in the order of the cases would break this step.
        w->ZDateEdit1->SetDate(qiro::ToDateTime(qiro::ClockNow().date()));
        QTest::mouseClick(w->fmh_autorun, Qt::LeftButton);
        QTest::mouseClick(w->bClose, Qt::LeftButton);
    });
    OpenEdifactImporter(0xFFFF, 0, QString(), missing);
    EXPECT_TRUE(user.answered());
    // The missing import folder does not stop the price files, which go to the folder named in
    // ZEdit1.
    for (const char *name : {"fohar.dbf", "dealer.dbf", "FPRICEEX.DAT", "STRAUSS.TXT"})
        EXPECT_TRUE(QFile::exists(QDir(output).filePath(QString::fromLatin1(name)))) << name;
}

} // namespace
