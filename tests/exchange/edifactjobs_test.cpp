// The EDIFACT import job log: the description of what a job imported, the window opened
// for one kind and from the menu over the reference server, the remembered choice.

#include "chooserfixture.h"

#include "programmodules.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zgrid.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/core/edifactjobtext.h"
#include "exchange/jobs/edifactjobs.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QPlainTextEdit>

using namespace choosertest;

namespace {

// Options and versions are matched by place, options split at commas and versions at semicolons.
// Place one is the parts import, place two turns it from amendment to full and brings its own
// version, places three to seven are the five kinds. With "Y,Y,Y,,,," and "D96A;D97B;LAB02" the
// parts line takes D97B from place two and LABOUR takes LAB02 from place three.
TEST(EdifactJobDescription, NamesWhatTheJobImportedWithItsVersions)
{
    qiro::exchange::TEdifactJobCaptions captions;
    captions.parts = QStringLiteral("Parts import");
    captions.full = QStringLiteral("Full");
    captions.amendment = QStringLiteral("Amendment");
    // The order carries meaning: entry 0 belongs to the third option place and entry 4 to the
    // seventh, so a swapped pair would put a version behind the wrong name.
    captions.kinds = QStringList{"LABOUR", "FCJ", "Parts Billing Data", "VISTA", "VEHICLE BILLING"};
    const struct
    {
        // When formatHead and formatName are filled, the result is formatName alone, even though
        // the parts flag is set and a version is given.
        const char *options, *versions, *formatHead, *formatName, *shown;
    } cases[] = {
        // Only the parts flag, two versions: an amendment with the first version.
        {"Y,,,,,,", "D96A;D97B", "", "", "Parts import Amendment D96A"},
        {"Y,Y,Y,,,,", "D96A;D97B;LAB02", "", "", "Parts import Full D97B\nLABOUR LAB02"},
        {",,,Y,Y,Y,Y", ";;;F1;P1;V3;B1", "", "", "FCJ F1\nParts Billing Data P1\nVISTA V3\nVEHICLE BILLING B1"},
        // A version missing from its place leaves the caption alone.
        {",,,,,Y,", "", "", "", "VISTA "},
        // Parts beyond the seventh are dropped; fewer than seven describe nothing.
        {",,,,,,Y,Y", ";;;;;;B2;X", "", "", "VEHICLE BILLING B2"},
        {"Y,Y", "A;B", "", "", ""},
        // A generic file-format run is its format's name.
        {"Y,,,,,,", "A", "UNIX_BILLINGDATA", "Unixauto elektronikus számla", "Unixauto elektronikus számla"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qiro::exchange::EdifactJobDescription(QString::fromUtf8(c.options), QString::fromUtf8(c.versions),
                                                         QString::fromUtf8(c.formatHead),
                                                         QString::fromUtf8(c.formatName), captions),
                  QString::fromUtf8(c.shown))
            << c.options << " " << c.versions;
}

// Each case starts signed in as admin, with one finished job, TEST-1, that imported VISTA only.
// The window has to find that job on the server and describe it from the rows inserted here.
class EdifactJobsTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterExchangeModule();
        // A job of this case, started an hour ago.
        serverSql(QStringLiteral(
            "insert into server_job (job_id, user_id, states, state_pos, created, job_name, start_date, state, "
            "status, terminal, logfile_encoding, options, steps, step_pos) values ('TEST-1', 1, '[\"finished\"]', "
            "0, sysdate, 'XLATE_IMPORT', sysdate - 1/24, 'finished', 'finished', '1', 'UTF-8', '{}', '[]', 0)"));
        // Both lists hold their entry in the sixth place, after five separators, so the job reads
        // as VISTA with version VISTA9.
        serverSql(QStringLiteral("insert into xlate_job (job_id, options, edi_versions) values "
                                 "('TEST-1', ',,,,,Y,', ';;;;;VISTA9;')"));
        // A single line, so the log box must show exactly this text with no line break after it.
        serverSql(QStringLiteral("insert into server_job_log (job_id, line_no, text) values "
                                 "('TEST-1', 1, 'VISTA rendelések: 12 tétel')"));
    }

    // Reads the server's table directly, so a case checks what was really stored rather than
    // asking the client for it.
    QString profileValue(const QString &key)
    {
        return serverValue(
            QStringLiteral("select num_value from user_profile where section = 'EDIFACT' and profile_key = '%1'").arg(key));
    }
};

// The row of the case's job in the list: its description and log; empty when missing.
QPair<QString, QString> testJob(Tserver_jobs_frm *w)
{
    TZRpcClientDBDataset *list = w->qryEdifactImportHistory();
    for (int row = 0; row < w->tv->RowCount(); ++row) {
        // The dataset's current record and the log box follow the focused row, so the focus must
        // move before either is read. On a match the row stays focused.
        w->tv->SetFocusedRowIndex(row);
        if (list->FieldByName(QStringLiteral("jid"))->AsString() == QLatin1String("TEST-1"))
            return {list->FieldByName(QStringLiteral("options_shown"))->AsString(), w->m_log->toPlainText()};
    }
    // An empty pair lets the caller's comparisons fail with readable values.
    return {};
}

TEST_F(EdifactJobsTest, OpenedForVistaOnlyListsVistaJobsAndKeepsTheRememberedChoice)
{
    QList<bool> enabled;
    bool vistaChecked = false;
    QPair<QString, QString> job;
    // The handler must be in place before the window opens. The window is modal, so its state is
    // copied out in here and compared after it has closed.
    OnModal<Tserver_jobs_frm> shown([&](Tserver_jobs_frm *w) {
        for (TZCheckBox *box : {w->cb_parts, w->cb_labour, w->cb_fcj, w->cb_parts_billing, w->cb_vista,
                                w->cb_vehicle_billing})
            enabled << box->isEnabled();
        vistaChecked = w->cb_vista->isChecked();
        job = testJob(w);
        // Closing ends the modal window; without it the call below would not return.
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_edifact_server_jobs_log_2"), {},
                                     QStringLiteral("exchange")));
    // Stops here if the handler never ran, since the copied values would then still be their
    // starting ones.
    ASSERT_TRUE(shown.answered());
    // The flags follow the order of the box list in the handler, so the fifth is VISTA.
    EXPECT_EQ(enabled, (QList<bool>{false, false, false, false, true, false}));
    EXPECT_TRUE(vistaChecked);
    EXPECT_EQ(job.first, QStringLiteral("VISTA( Jármű rendelés információk ) VISTA9"));
    EXPECT_EQ(job.second, QStringLiteral("VISTA rendelések: 12 tétel"));
    const QList<QJsonArray> calls = paramsOf(takeSent(), QStringLiteral("XLATE.xlate_jobs"));
    // Opening the window searches once by itself; no search button is clicked in the handler.
    ASSERT_EQ(calls.size(), 1);
    ASSERT_EQ(calls.at(0).size(), 12);
    QStringList flags;
    // Parameters 2 to 8 are the seven flags in the order of a job's options, so VISTA in the sixth
    // place is parameter 7.
    for (int i = 2; i <= 8; ++i)
        flags << calls.at(0).at(i).toString();
    EXPECT_EQ(flags, (QStringList{"", "", "", "", "", "Y", ""}));
    // A window opened for a fixed kind must not write the choice that the menu entry remembers.
    EXPECT_EQ(profileValue(QStringLiteral("default_import")), QStringLiteral("<none>"));
    // Without a remembered state choice every state was asked for.
    EXPECT_EQ(calls.at(0).at(9).toString().split(u',').size(), 5) << calls.at(0).at(9).toString().toStdString();
}

TEST_F(EdifactJobsTest, FromTheMenuTheRememberedChoiceIsTickedAndStoredAgain)
{
    // Here 3 ticks parts with full, 4 labour and 32 VISTA, 39 together. It is written before the
    // window opens because the boxes are set from it.
    dm->ProfileWriteInteger(QStringLiteral("EDIFACT"), QStringLiteral("default_import"), 3 | 4 | 32);
    // Starting values are the opposite of the expected ones, so a read that did not happen shows
    // up as a failure.
    bool parts = false, full = false, labour = false, vista = false, viewAfterChange = true;
    int rowsAfterChange = -1;
    OnModal<Tserver_jobs_frm> shown([&](Tserver_jobs_frm *w) {
        // These four are read before the labour click below, which changes one of them.
        parts = w->cb_parts->isChecked();
        full = w->rg_parts->ItemIndex() == 0;
        labour = w->cb_labour->isChecked();
        vista = w->cb_vista->isChecked();
        // Changing a kind empties the list until the next search.
        QTest::mouseClick(w->cb_labour, Qt::LeftButton, {}, QPoint(4, w->cb_labour->height() / 2));
        rowsAfterChange = w->tv->RowCount();
        viewAfterChange = w->b_view->isEnabled();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_ford_edifact_server_jobs_log_1"), {},
                                     QStringLiteral("exchange")));
    ASSERT_TRUE(shown.answered());
    EXPECT_TRUE(parts);
    EXPECT_TRUE(full);
    EXPECT_TRUE(labour);
    EXPECT_TRUE(vista);
    EXPECT_EQ(rowsAfterChange, 0);
    EXPECT_FALSE(viewAfterChange);
    // The click took labour's 4 out of 39, which leaves 3 | 32 = 35.
    EXPECT_EQ(profileValue(QStringLiteral("default_import")), QStringLiteral("35"));
}

// The import button of the manufacturer's vehicle billing window opens this log with only
// the vehicle billing kind, in the program as its areas register (the interfaces after this one).
TEST_F(EdifactJobsTest, TheVehicleBillingImportOpensThisLogForVehicleBillingOnly)
{
    RegisterProgramAreas();
    QList<bool> enabled;
    bool ticked = false;
    OnModal<Tserver_jobs_frm> shown([&](Tserver_jobs_frm *w) {
        for (TZCheckBox *box : {w->cb_parts, w->cb_labour, w->cb_fcj, w->cb_parts_billing, w->cb_vista,
                                w->cb_vehicle_billing})
            enabled << box->isEnabled();
        ticked = w->cb_vehicle_billing->isChecked();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    // This path names no opener: the vehicle sales services must reach the log through what the
    // program areas registered above.
    TVehicleSalesServices::ShowEdifactImportLog(nullptr, 64, 64);
    ASSERT_TRUE(shown.answered());
    EXPECT_EQ(enabled, (QList<bool>{false, false, false, false, false, true}));
    EXPECT_TRUE(ticked);
    const QList<QJsonArray> calls = paramsOf(takeSent(), QStringLiteral("XLATE.xlate_jobs"));
    ASSERT_EQ(calls.size(), 1);
    // Parameter 8 is the last of the seven flags, the seventh option place.
    EXPECT_EQ(calls.at(0).at(8).toString(), QStringLiteral("Y"));
    EXPECT_EQ(profileValue(QStringLiteral("default_import")), QStringLiteral("<none>"));
}

} // namespace
