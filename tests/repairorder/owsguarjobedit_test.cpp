// The job editor of a Ford OWS claim request against the reference server offscreen,
// opened as the request window opens it (its opener name with the job row): the stored
// job shown, the claim type's rules, the series edits opening one another and written
// as one comma list without the blanks, "A1" refused for a job that continues no claim,
// the required complaint data, and a view that writes nothing.

#include "chooserfixture.h"

#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/common/repairordermodule.h"
#include "repairorder/jobs/complient.h"
#include "repairorder/jobs/owsclaimcodes.h"
#include "repairorder/jobs/owsguarjobedit.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using choosertest::OnModal;

namespace {

// Shared ground for the dialog tests: a session, the registered module and one stored job, 13901,
// of claim type 21 on voucher 13901. The tests compare against these rows, so a changed value here
// changes what they expect.
class OwsGuarJobEdit : public choosertest::ChooserSessionTest
{
protected:
    // The module is registered before a test calls open, which reaches the editor only by its
    // opener name.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterRepairOrderModule();
        serverSql(QStringLiteral("insert into guar_temp (voucher_id, guar_request, brand_id) values (13901, "
                                 "'GAR-TESZT-1', 1)"));
        // The code lists are stored joined by commas: 'P0301,P0302' fills the first two KOEO edits
        // and leaves the third empty. The program code and the 'Y' are there to be followed
        // through a type change: the first has to go, the second has to stay.
        serverSql(QStringLiteral("insert into guar_temp_job (guar_temp_job_id, voucher_id, job_item_no, "
                                 "claim_type_code, complaintcode, complaintdescription, techniciannotes, koeocodes, "
                                 "approval_codes, programcode, hold_at_pre_valid) values (13901, 13901, 1, '21', "
                                 "'TX1', 'Teszt: zörej az első futóműből', 'Teszt: lengőkar csere', 'P0301,P0302', "
                                 "'RV1,AC2', 'PT9', 'Y')"));
        // A tree of two levels: TX is a group without last_level, TX1 below it is marked 'y'. The
        // picker test needs both, one to be refused and one to be taken.
        serverSql(QStringLiteral("insert into complient (complient_id, ref_id, complient_code, last_level) values "
                                 "(13901, 0, 'TX', null), (13902, 13901, 'TX1', 'y')"));
        // The descriptions live apart from the codes and are joined by record_id, so 13902 has to
        // match the id of TX1 for the editor to show "TX1 Teszt futómű zörej".
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('COMPLIENT', 1, 13901, 'Tesztcsoport'), ('COMPLIENT', 1, 13902, 'Teszt futómű "
                                 "zörej')"));
        serverSql(QStringLiteral("insert into guar_programcode (guar_programcode_id, program_code, description, "
                                 "guar_claim_type_code) values (13901, 'PT9', 'Teszt alkatrész program', '21')"));
    }
    // Opens the editor as the claim request window does; what it answered.
    bool open(QVariantMap &row, bool viewOnly)
    {
        // The row travels as a bare pointer inside a QVariant, so the opener writes into the
        // caller's own map. The map has to outlive the call, and its type has to be exactly
        // QVariantMap, since nothing checks it on the way through void.
        return TModuleOpeners::Call(nullptr, QStringLiteral("EditOwsGuarJob"),
                                    {QVariant::fromValue<void *>(&row), viewOnly}, QStringLiteral("service"));
    }
    static TZEdit *edit(Tford_ows_guar_job_edit_frm *w, const char *name)
    {
        // Searches the ts_diag page only. The callers use the result at once, so the name has to
        // be that of an edit on this page.
        return FindEditByName(w->ts_diag, QLatin1String(name));
    }
    static void chooseType(Tford_ows_guar_job_edit_frm *w, const char *type)
    {
        // Selects by the code kept as item data, not by the shown text. findData answers -1 for an
        // unknown code, and setting that index clears the selection instead of failing.
        w->dbc_guar_claim_type->setCurrentIndex(w->dbc_guar_claim_type->findData(QLatin1String(type)));
    }
    int jobCount()
    {
        // One after the set-up, so an update leaves 1 and an insert makes 2.
        return serverValue(QStringLiteral("select count(*) from guar_temp_job where voucher_id = 13901")).toInt();
    }
};

// The row handed over has no KOEO codes, approvals, notes or program code, so whatever the editor
// shows of these has to come from the database.
TEST_F(OwsGuarJobEdit, TheStoredJobIsShownChangedByItsClaimTypeAndWrittenBack)
{
    // The request's list carries only part of the job.
    QVariantMap row{{QStringLiteral("GUAR_TEMP_JOB_ID"), 13901},
                    {QStringLiteral("VOUCHER_ID"), 13901},
                    {QStringLiteral("JOB_ITEM_NO"), 1},
                    {QStringLiteral("CLAIM_TYPE_CODE"), QStringLiteral("21")},
                    {QStringLiteral("COMPLAINTCODE"), QStringLiteral("TX1")}};
    // Set up before open is called, because open returns only once the dialog is closed; the
    // lambda drives the dialog in between. The answered check afterwards proves that these
    // expectations ran at all.
    OnModal<Tford_ows_guar_job_edit_frm> drive([&](Tford_ows_guar_job_edit_frm *w) {
        EXPECT_EQ(w->e_complient->text(), QStringLiteral("TX1 Teszt futómű zörej"));
        EXPECT_EQ(w->e_guar_programcode->text(), QStringLiteral("PT9 Teszt alkatrész program"));
        EXPECT_EQ(w->m_advisormemo->toPlainText(), QStringLiteral("Teszt: lengőkar csere"));
        // isVisibleTo asks whether something between the widget and the dialog hides it, whatever
        // the state of the dialog itself.
        EXPECT_TRUE(w->gb_prev_part->isVisibleTo(w)) << "claim type 21";
        EXPECT_TRUE(w->chk_hold_at_pre_valid->isChecked());
        // Ticked but not changeable. The 'Y' is still expected in the stored row, so a disabled
        // box must not be left out of the write.
        EXPECT_FALSE(w->chk_hold_at_pre_valid->isEnabled());
        // The filled edits are open, the one after them locked until the last is typed into.
        EXPECT_EQ(edit(w, "KOEO_2")->text(), QStringLiteral("P0302"));
        EXPECT_TRUE(edit(w, "KOEO_3")->SoftDisabled());
        edit(w, "KOEO_2")->clear();
        // Sent key by key, so the comma goes through the edit's own input handling.
        QTest::keyClicks(edit(w, "KOEO_2"), QStringLiteral("P,0305"));
        EXPECT_EQ(edit(w, "KOEO_2")->text(), QStringLiteral("P0305")) << "a comma would split the code";
        EXPECT_FALSE(edit(w, "KOEO_3")->SoftDisabled());
        QTest::keyClicks(edit(w, "KOEO_3"), QStringLiteral("P0303"));
        EXPECT_FALSE(edit(w, "KOEO_4")->SoftDisabled());
        // Leaves a gap on purpose: KOEO_1 holds P0301, KOEO_2 nothing, KOEO_3 P0303. The write has
        // to close it up to "P0301,P0303", with no empty place between the commas.
        edit(w, "KOEO_2")->clear();
        EXPECT_FALSE(edit(w, "KOEO_3")->SoftDisabled()) << "clearing leaves the next one open";
        // Given while the type is still 21 and expected in the row after the change to 31.
        w->de_spare_date->setDate(QDate(2026, 11, 5));
        // 21 -> 31: no previous part change, no program code; the campaign option with the indicator.
        chooseType(w, "31");
        EXPECT_FALSE(w->gb_prev_part->isVisibleTo(w));
        EXPECT_FALSE(w->e_guar_programcode->isVisibleTo(w));
        // Emptied as well as hidden, otherwise a program of type 21 would be written with a job of
        // type 31. The query below shows it as '-'.
        EXPECT_TRUE(w->e_guar_programcode->text().isEmpty());
        EXPECT_TRUE(w->e_campaign_option->isVisibleTo(w));
        // Ticked by the change of type while the option is still empty; typing an option takes the
        // tick away again, and the column ends up null.
        EXPECT_TRUE(w->chk_RelatedDamageIndicator->isChecked());
        QTest::keyClicks(w->e_campaign_option, QStringLiteral("OPT7"));
        EXPECT_FALSE(w->chk_RelatedDamageIndicator->isChecked()) << "an option given";
        // The same gap among the approvals: RV1, nothing, AC3 is written as "RV1,AC3".
        w->e_approval_2->clear();
        w->e_approval_3->setText(QStringLiteral("AC3"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // A closed dialog is the sign that OK was accepted. If it stays open, the collected
        // messages tell why.
        EXPECT_FALSE(w->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_TRUE(open(row, false));
    EXPECT_TRUE(drive.answered());
    // A null operand makes a whole SQL concatenation null, so the columns expected to be null are
    // wrapped in coalesce. A null in one of the others would empty the entire text and fail the
    // comparison too.
    EXPECT_EQ(serverValue(QStringLiteral("select claim_type_code || '|' || koeocodes || '|' || approval_codes || '|' || "
                                         "coalesce(programcode, '-') || '|' || campain_option || '|' || "
                                         "coalesce(relateddamageindicator, '-') || '|' || hold_at_pre_valid || '|' || "
                                         "complaintcode || '|' || to_char(sparepartdate, 'yyyy.mm.dd') from "
                                         "guar_temp_job where guar_temp_job_id = 13901")),
              QStringLiteral("31|P0301,P0303|RV1,AC3|-|OPT7|-|Y|TX1|2026.11.05"));
    // The stored job was updated, not written a second time.
    EXPECT_EQ(jobCount(), 1);
    // The caller's row holds what was written.
    EXPECT_EQ(row.value(QStringLiteral("CLAIM_TYPE_CODE")).toString(), QStringLiteral("31"));
    // This key was not in the row when it was passed in; the editor adds what the caller did not
    // have.
    EXPECT_EQ(row.value(QStringLiteral("KOEOCODES")).toString(), QStringLiteral("P0301,P0303"));
    // The description alone, without the code that the edit shows in front of it.
    EXPECT_EQ(row.value(QStringLiteral("CONPLIENT_NAME")).toString(), QStringLiteral("Teszt futómű zörej"));
    EXPECT_EQ(row.value(QStringLiteral("APPROVAL_CODES")).toString(), QStringLiteral("RV1,AC3"));
}

// Id 0 marks a job not stored yet. One dialog is taken through three refusals, for A1, for no type
// and for missing complaint data, before OK goes through, so each step builds on the state left by
// the one before.
TEST_F(OwsGuarJobEdit, ANewJobRefusesA1AndNeedsItsComplaintData)
{
    // The keys are in lower case here and in upper case in the other tests. QVariantMap tells them
    // apart, so the editor has to find the caller's spelling and write back under it; otherwise
    // the new id would land beside the 0.
    QVariantMap row{{QStringLiteral("guar_temp_job_id"), 0},
                    {QStringLiteral("voucher_id"), 13901},
                    {QStringLiteral("job_item_no"), 2}};
    OnModal<Tford_ows_guar_job_edit_frm> drive([&](Tford_ows_guar_job_edit_frm *w) {
        chooseType(w, "A1");
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(
            GetLangText(1012357, QStringLiteral("Az A1 igénytípus csak a munka már elküldött igényére adható meg!"))));
        // The new job had no type before, so the one that comes back is empty.
        EXPECT_TRUE(w->ClaimType().isEmpty()) << "the earlier type comes back";
        // The refused type must not leave its appeal panel open either.
        EXPECT_FALSE(w->p_appeal->isVisibleTo(w));
        // Without a claim type nothing is written.
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        // Only the window still being there shows the refusal, so the next attempt continues in
        // the same dialog.
        EXPECT_TRUE(w->isVisible());
        chooseType(w, "11");
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible()) << "the complaint data is required for 11";
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(
            GetLangText(1004548, QStringLiteral("Kérem, töltse ki a kötelező mezőket!"))));
        // The complaint code from the picker: a group cannot be taken, its entry can.
        OnModal<Tcomplient_frm> pick([](Tcomplient_frm *p) {
            // The edit held just the group code TX when the picker was opened, and that is not
            // enough to enable OK.
            EXPECT_FALSE(p->b_ok->isEnabled());
            // The iterator also visits nested items, so TX1 is found below its group. Making it
            // the current item is what has to enable OK for the click that follows.
            for (QTreeWidgetItemIterator it(p->grid); *it; ++it)
                if ((*it)->text(0) == u"TX1")
                    p->grid->setCurrentItem(*it);
            QTest::mouseClick(p->b_ok, Qt::LeftButton);
        });
        w->e_complient->setText(QStringLiteral("TX"));
        // The signal is emitted directly in place of a mouse click on the button. It returns after
        // the picker has closed, which is why pick is set up before it.
        emit w->e_complient->OnButtonClick();
        EXPECT_TRUE(pick.answered());
        // The typed "TX" is replaced by the code and description of the entry taken.
        EXPECT_EQ(w->e_complient->text(), QStringLiteral("TX1 Teszt futómű zörej"));
        // With the code chosen, the complaint text and the technician's notes complete the data,
        // and the same OK that was refused before now closes the dialog.
        w->m_comlient->setPlainText(QStringLiteral("Teszt: kopog a futómű"));
        w->m_advisormemo->setPlainText(QStringLiteral("Teszt: stabilizátor csere"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_TRUE(open(row, false));
    EXPECT_TRUE(drive.answered());
    const int id = row.value(QStringLiteral("guar_temp_job_id")).toInt(); // under the caller's own key
    EXPECT_GE(id, 1);
    // Item number 2 comes from the caller's row; nothing in the dialog set it.
    EXPECT_EQ(serverValue(QStringLiteral("select claim_type_code || '|' || job_item_no || '|' || complaintcode || '|' "
                                         "|| coalesce(sparepartdate, '-') from guar_temp_job where guar_temp_job_id = %1")
                              .arg(id)),
              QStringLiteral("11|2|TX1|-"));
    // The seeded job and the new one.
    EXPECT_EQ(jobCount(), 2);
}

// The counterpart of the refusal above: the same choice of A1 is accepted because the stored job
// points to an earlier one.
TEST_F(OwsGuarJobEdit, AJobContinuingAClaimTakesA1WithItsAppeal)
{
    // prev_guar_temp_job_id is what makes A1 possible. The row passed to the editor does not carry
    // it, so it has to be read from the database.
    serverSql(QStringLiteral("insert into guar_temp_job (guar_temp_job_id, voucher_id, job_item_no, claim_type_code, "
                             "prev_guar_temp_job_id) values (13902, 13901, 2, '91', 13901)"));
    QVariantMap row{{QStringLiteral("GUAR_TEMP_JOB_ID"), 13902},
                    {QStringLiteral("VOUCHER_ID"), 13901},
                    {QStringLiteral("JOB_ITEM_NO"), 2}};
    OnModal<Tford_ows_guar_job_edit_frm> drive([&](Tford_ows_guar_job_edit_frm *w) {
        // Continuing a claim does not open the appeal panel by itself; the type A1 does.
        EXPECT_FALSE(w->p_appeal->isVisibleTo(w));
        chooseType(w, "A1");
        EXPECT_EQ(w->ClaimType(), QStringLiteral("A1"));
        EXPECT_TRUE(w->p_appeal->isVisibleTo(w));
        // A1 ticks the manual review and locks it, and the 'Y' is expected in the stored row
        // although nobody clicked the box.
        EXPECT_TRUE(w->chk_ManualReview->isChecked());
        EXPECT_FALSE(w->chk_ManualReview->isEnabled());
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_TRUE(w->isVisible()) << "the appeal reason is required while shown";
        QTest::keyClicks(w->dbc_AppealReason, QStringLiteral("RC2"));
        w->m_Appeal_Reason->setPlainText(QStringLiteral("Teszt: új bizonylat csatolva"));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
        EXPECT_FALSE(w->isVisible()) << dialogs.messages().join(u'|').toStdString();
    });
    EXPECT_TRUE(open(row, false));
    EXPECT_TRUE(drive.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select claim_type_code || '|' || manualreviewcode || '|' || appealreasoncode "
                                         "|| '|' || appealcomments from guar_temp_job where guar_temp_job_id = 13902")),
              QStringLiteral("A1|Y|RC2|Teszt: új bizonylat csatolva"));
}

// Opened with viewOnly set, the editor still has to load the whole job, as the row again holds
// only the keys.
TEST_F(OwsGuarJobEdit, AViewShowsTheJobAndWritesNothing)
{
    QVariantMap row{{QStringLiteral("GUAR_TEMP_JOB_ID"), 13901},
                    {QStringLiteral("VOUCHER_ID"), 13901},
                    {QStringLiteral("JOB_ITEM_NO"), 1}};
    OnModal<Tford_ows_guar_job_edit_frm> drive([&](Tford_ows_guar_job_edit_frm *w) {
        EXPECT_EQ(w->ClaimType(), QStringLiteral("21"));
        EXPECT_EQ(edit(w, "KOEO_1")->text(), QStringLiteral("P0301"));
        EXPECT_FALSE(w->b_ok->isVisible());
        EXPECT_FALSE(w->ts_base->isEnabled());
        // The hidden button cannot be clicked, so its handler is called directly. It has to refuse
        // by itself: the window stays open and the type in the database stays 21.
        w->b_okClick();
        EXPECT_TRUE(w->isVisible());
        // Closes the view; until then open does not return.
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
    });
    // False tells the caller that nothing was written, so there is nothing to take over from the
    // row.
    EXPECT_FALSE(open(row, true));
    EXPECT_TRUE(drive.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select claim_type_code from guar_temp_job where guar_temp_job_id = 13901")),
              QStringLiteral("21"));
}

// Needs neither the session nor a window, hence a plain TEST outside the fixture.
TEST(OwsClaimTypeRules, EachClaimTypeAsksForItsOwnData)
{
    using qiro::repairorder::OwsClaimTypeRules;
    // "12" and the empty type ask for nothing, so an unlisted code falls back to no requirement. "
    // 31 " has to give the same answer as "31": blanks around a stored code do not count.
    const struct
    {
        const char *type;
        bool previousPart, changeOfSent, campaign, complaint;
    } cases[] = {
        {"11", false, false, false, true}, {"21", true, false, false, true}, {"22", true, false, false, true},
        {"23", true, false, false, true},  {"31", false, false, true, false}, {"A1", false, true, false, false},
        {"91", false, false, false, true}, {"12", false, false, false, false}, {"", false, false, false, false},
        {" 31 ", false, false, true, false},
    };
    for (const auto &c : cases) {
        const auto r = OwsClaimTypeRules(QLatin1String(c.type));
        EXPECT_EQ(r.previousPartChange, c.previousPart) << c.type;
        EXPECT_EQ(r.changeOfSentClaim, c.changeOfSent) << c.type;
        EXPECT_EQ(r.campaign, c.campaign) << c.type;
        EXPECT_EQ(r.complaintRequired, c.complaint) << c.type;
    }
}

} // namespace
