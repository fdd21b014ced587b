// The parts price-list export: its checks in order, the job start it hands the chosen
// brand, format and file, the settings it keeps per brand, and the unattended run that
// starts by itself and never waits for a person.

#include "chooserfixture.h"

#include "parts/common/partsservices.h"
#include "parts/orderfiles/partlistexport.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

using choosertest::OnModal;

namespace {

// Replaces the job start with a recorder, so that a test sees what the export would hand over
// without any job running. The start slot and the opener registry outlive a single test, so SetUp
// notes their state and TearDown puts it back.
class PartlistExportTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // The old slot has to be copied before the next line overwrites it.
        m_slot = TPartsServices::ShowFileFormatStartSlot();
        // The function holds this fixture's address, so it must not stay in the slot after the
        // test.
        TPartsServices::ShowFileFormatStartSlot() = [this](const TFileFormatStart &r) { m_started << r; };
        // Noted before anything is registered, so that TearDown removes the countdown opener only
        // when a test brought it in.
        m_countdown = TModuleOpeners::IsRegistered(QStringLiteral("ShowCountdownDialog"));
        RegisterPartlistExport();
    }
    void TearDown() override
    {
        TPartsServices::ShowFileFormatStartSlot() = m_slot;
        // The opener registered in the unattended test refers to a local list of that test; left
        // in place, a later call would write to a list that no longer exists.
        if (!m_countdown)
            TModuleOpeners::Unregister(QStringLiteral("ShowCountdownDialog"));
        ChooserSessionTest::TearDown();
    }

    // One entry for each job start, in order; an empty list means that the export stopped at a
    // check.
    QList<TFileFormatStart> m_started;
    TPartsServices::ShowFileFormatStartFn m_slot;
    bool m_countdown = false;
};

// Each press repairs only the one thing the press before complained about, so the sequence of
// messages gives the order of the checks: brand, file name, format, then the job.
TEST_F(PartlistExportTest, ChecksInOrderThenTheJobAndTheSettingsPerBrand)
{
    QStringList told;
    QString focused;
    OnModal<Tpartlist_export_frm> user([&](Tpartlist_export_frm *w) {
        EXPECT_EQ(w->dbc_brand->currentData().toInt(), 0) << "no session brand, no remembered brand";
        EXPECT_EQ(w->dbc_fileformat->currentData().toString(), QStringLiteral("partlist_export"));
        // Presses export, adds one entry to told, empty when nothing was said, and compares the
        // focus. A widget's name gets into focused only when the focus is wrong, so an empty
        // string at the end means that every refusal led to the right field. Null skips the focus
        // check.
        const auto press = [&](QWidget *expectedFocus) {
            const qsizetype seen = dialogs.messages().size();
            QTest::mouseClick(w->b_export, Qt::LeftButton);
            told << dialogs.messages().mid(seen).join(u'|');
            if (expectedFocus && w->focusWidget() != expectedFocus)
                focused += w->focusWidget() ? w->focusWidget()->objectName() : QStringLiteral("none");
        };
        // Clearing the format as well leaves several fields wrong at once, and still only the
        // brand may be reported first.
        w->dbc_fileformat->setCurrentIndex(0);
        press(w->dbc_brand);
        w->dbc_brand->setCurrentIndex(w->dbc_brand->findText(QStringLiteral("KIA")));
        press(w->e_file_name);
        // Blanks alone must count as no file name, which is why the same message is expected
        // twice.
        QTest::keyClicks(w->e_file_name, QStringLiteral("  "));
        press(w->e_file_name);
        // Typed after the two blanks, yet the job and the remembered file are expected to carry
        // the name without them.
        QTest::keyClicks(w->e_file_name, QStringLiteral("kia_parts.csv"));
        press(w->dbc_fileformat);
        EXPECT_TRUE(m_started.isEmpty()) << "no job before every check passed";
        // Found by its code and not by position, so the test doesn't depend on the order of the
        // formats.
        w->dbc_fileformat->setCurrentIndex(w->dbc_fileformat->findData(QStringLiteral("partlist_export")));
        press(nullptr);
        EXPECT_TRUE(w->p_top->isEnabled()) << "the panels come back after the export";
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    // An attended run returns false even though a job was started in it.
    EXPECT_FALSE(ShowPartlistExport(false));
    EXPECT_TRUE(user.answered());
    // Five presses, five entries; the last is empty because the export went through without a
    // word.
    EXPECT_EQ(told, (QStringList{"Márka required!", "Fájl név required!", "Fájl név required!",
                                 "Export formátum required!", ""}));
    EXPECT_EQ(focused, QString());
    ASSERT_EQ(m_started.size(), 1);
    const TFileFormatStart &job = m_started.first();
    EXPECT_EQ(job.formatCode, QStringLiteral("partlist_export"));
    EXPECT_EQ(job.formatVersion, 1);
    EXPECT_EQ(job.defaultFileName, QStringLiteral("kia_parts.csv"));
    EXPECT_EQ(job.document.toMap().value(QStringLiteral("brand_id")).toInt(), 2);
    EXPECT_FALSE(job.document.toMap().value(QStringLiteral("autostart")).toBool());

    // The next opening takes the remembered brand and that brand's file.
    Tdata_mod *d = Tdata_mod::Instance();
    // The brand is remembered by its id, the same 2 that the job received for KIA.
    EXPECT_EQ(d->ProfileReadInteger(QStringLiteral("VNKINI_STORE"), QStringLiteral("PARTLIST_EXPORT_BRAND"), 0), 2);
    QString brand, file;
    OnModal<Tpartlist_export_frm> again([&](Tpartlist_export_frm *w) {
        brand = w->dbc_brand->currentText();
        file = w->e_file_name->text();
        w->reject();
    });
    ShowPartlistExport(false);
    EXPECT_TRUE(again.answered());
    EXPECT_EQ(brand, QStringLiteral("KIA"));
    EXPECT_EQ(file, QStringLiteral("kia_parts.csv"));
}

// No OnModal handler is declared here: a window that waited for a person would leave the test
// hanging. The three runs share one recorder, so the later counts must stay where the first run
// left them.
TEST_F(PartlistExportTest, UnattendedItStartsByItselfAndNeverWaits)
{
    QList<QVariantList> countdowns;
    // Takes the place of the countdown window: it keeps the arguments and reports success at once.
    TModuleOpeners::Register(QStringLiteral("ShowCountdownDialog"), [&](QWidget *, const QVariantList &args) {
        countdowns << args;
        return true;
    });
    Tdata_mod *d = Tdata_mod::Instance();
    d->ProfileWriteInteger(QStringLiteral("VNKINI_STORE"), QStringLiteral("PARTLIST_EXPORT_BRAND"), 1);
    // The key for the file ends in the brand's name, FORD for the brand with id 1. An unattended
    // run has no one to fill in the fields, so brand and file must both come from these settings.
    d->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("PARTLIST_EXPORT_FILE_FORD"),
                          QStringLiteral("ford.csv"));
    // The single argument true asks for the unattended run, the same as ShowPartlistExport(true)
    // below.
    EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Tpartlist_export_frm"), {true}, QStringLiteral("parts")));
    ASSERT_EQ(m_started.size(), 1);
    EXPECT_TRUE(m_started.first().document.toMap().value(QStringLiteral("autostart")).toBool());
    EXPECT_EQ(m_started.first().defaultFileName, QStringLiteral("ford.csv"));
    ASSERT_EQ(countdowns.size(), 1);
    EXPECT_EQ(countdowns.first().value(0).toInt(), 30);
    EXPECT_EQ(countdowns.first().value(2).toString(),
              QStringLiteral("Feldolgozás befejeződött!\r\n\r\n\r\n\r\nA program automatikusan bezárja önmagát a "
                             "megadott idő után.\r\n\r\n"));

    // A refused check unattended: logged, no message, no job, no countdown; the window
    // closes by itself.
    d->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("PARTLIST_EXPORT_FILE_FORD"), QString());
    const qsizetype seen = dialogs.messages().size();
    // The empty file name fails a check, and the run reports this through its return value instead
    // of a message.
    EXPECT_FALSE(ShowPartlistExport(true));
    EXPECT_EQ(dialogs.messages().size(), seen);
    EXPECT_EQ(m_started.size(), 1);
    EXPECT_EQ(countdowns.size(), 1);

    // Without the job machinery the unattended run ends at once as well.
    d->ProfileWriteString(QStringLiteral("VNKINI_STORE"), QStringLiteral("PARTLIST_EXPORT_FILE_FORD"),
                          QStringLiteral("ford.csv"));
    // An empty slot means there is nothing to start a job with; the file name was put back above
    // so that the checks pass and this is the only reason to stop. TearDown restores the slot.
    TPartsServices::ShowFileFormatStartSlot() = nullptr;
    EXPECT_FALSE(ShowPartlistExport(true));
    EXPECT_EQ(dialogs.messages().size(), seen);
    EXPECT_EQ(countdowns.size(), 1);
}

} // namespace
