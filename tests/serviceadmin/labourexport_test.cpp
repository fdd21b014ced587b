// The Ford labour export against the reference server offscreen: the four formats run in
// their order with their live versions and default names through the start window's
// slot (a recorder here, as the start window belongs to another area); a failing or
// missing format stops the later runs; unattended it starts by itself and closes once
// the countdown confirms, or at once after an error.

#include "chooserfixture.h"
#include "../base/testlanguagesource.h"

#include "base/exception.h"
#include "controls/zbuttons.h"
#include "parts/common/partsservices.h"
#include "serviceadmin/warranty/labourexport.h"
#include "shell/moduleopeners.h"

#include <QScopeGuard>
#include <QTest>
#include <QVariantMap>

#include <functional>

namespace {

// Records what the export asks for instead of running it: every start lands in m_runs as one text,
// and m_failOn makes the recorder throw at a chosen format. The tests drive either the window
// itself or ShowLabourExport, then compare m_runs with the expected order. The slot is shared by
// the whole process, so SetUp and TearDown must stay a pair.
class LabourExport : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        // Versions of this test's own, so the check does not lean on the demo rows.
        serverSql(QStringLiteral("update file_format_head set file_format_version = case format_head_id when "
                                 "'Ford_cartype_export' then 41 when 'Ford_labour_2_export' then 42 when "
                                 "'Ford_labour_6_export' then 46 else 47 end where format_head_id in ('Ford_cartype_export', "
                                 "'Ford_labour_2_export', 'Ford_labour_6_export', 'Ford_labour_export')"));
        // The slot is handed out by reference and overwritten on the next statement, so its old
        // value has to be copied first.
        m_previous = TPartsServices::ShowFileFormatStartSlot();
        // The recorder captures this fixture, so it must be out of the slot again before the
        // fixture is destroyed.
        TPartsServices::ShowFileFormatStartSlot() = [this](const TFileFormatStart &r) {
            // A run reads like "Ford_cartype_export/41/auto.txt/manual". A start without an
            // "autostart" entry also counts as manual, since a missing map value converts to
            // false.
            m_runs << QStringLiteral("%1/%2/%3/%4")
                          .arg(r.formatCode)
                          .arg(r.formatVersion)
                          .arg(r.defaultFileName)
                          .arg(r.document.toMap().value(QStringLiteral("autostart")).toBool() ? "auto" : "manual");
            // The throw comes after the run is recorded, so the failing format is counted among
            // the runs: failing on the second format leaves two entries.
            if (r.formatCode == m_failOn)
                throw Exception(QStringLiteral("Az export nem sikerült."));
        };
    }
    void TearDown() override
    {
        TPartsServices::ShowFileFormatStartSlot() = m_previous;
        ChooserSessionTest::TearDown();
    }

    QStringList m_runs;
    // The format code at which the recorder throws; while it is empty, none of the four Ford
    // formats fails.
    QString m_failOn;
    TPartsServices::ShowFileFormatStartFn m_previous;
};

// Versions 41, 42, 46 and 47 are the ones SetUp wrote to the server, so a match shows that they
// were read from the rows at run time.
TEST_F(LabourExport, FromTheMenuTheFourFormatsRunInOrderAndTheWindowStaysOpen)
{
    Tlabour_export_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.okbtn, Qt::LeftButton);
    EXPECT_EQ(m_runs, (QStringList{QStringLiteral("Ford_cartype_export/41/auto.txt/manual"),
                                   QStringLiteral("Ford_labour_2_export/42/labour2.txt/manual"),
                                   QStringLiteral("Ford_labour_6_export/46/labour6.txt/manual"),
                                   QStringLiteral("Ford_labour_export/47/labour.txt/manual")}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.okbtn->isEnabled());
    QTest::mouseClick(w.cancelbtn, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
}

// Both cases end with two runs for different reasons: in the first the second format is recorded
// and then throws, in the second the third format's row is marked deleted and never reaches the
// slot.
TEST_F(LabourExport, AFailingOrMissingFormatStopsTheLaterRuns)
{
    struct Case
    {
        const char *failOn, *missing;
        int runs;
    };
    for (const Case &c : {Case{"Ford_labour_2_export", nullptr, 2}, Case{nullptr, "Ford_labour_6_export", 2}}) {
        m_runs.clear();
        m_failOn = c.failOn ? QString::fromLatin1(c.failOn) : QString();
        // The deletion is not undone inside the loop, so a case added after this one would also
        // start without that format.
        if (c.missing)
            serverSql(QStringLiteral("update file_format_head set deleted = 'y' where format_head_id = '%1'")
                          .arg(QLatin1String(c.missing)));
        // Messages pile up over the cases, so each case compares with its own starting count.
        const int before = dialogs.messages().size();
        Tlabour_export_frm w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        // Called directly and not by a mouse click, because the returned result is part of the
        // check.
        EXPECT_FALSE(w.okbtnClick());
        EXPECT_EQ(m_runs.size(), c.runs) << m_runs.join(u'|').toStdString();
        EXPECT_EQ(dialogs.messages().size(), before + 1);
        EXPECT_TRUE(w.okbtn->isEnabled());
        EXPECT_TRUE(w.cancelbtn->isEnabled());
        EXPECT_TRUE(w.isVisible());
    }
}

TEST_F(LabourExport, UnattendedItStartsByItselfAndClosesAfterTheCountdown)
{
    QVariantList countdown;
    const bool own = !TModuleOpeners::IsRegistered(QStringLiteral("ShowCountdownDialog"));
    // The guard below unregisters the opener and does not put an earlier one back, so there must
    // be none to begin with.
    ASSERT_TRUE(own) << "the countdown is another area's; this test binary has none";
    TModuleOpeners::Register(QStringLiteral("ShowCountdownDialog"), [&](QWidget *, const QVariantList &args) {
        countdown = args;
        return true;
    });
    // The opener writes to the local countdown; the guard is declared after it and therefore
    // removes the opener first, even when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([] { TModuleOpeners::Unregister(QStringLiteral("ShowCountdownDialog")); });
    EXPECT_TRUE(ShowLabourExport(true));
    ASSERT_EQ(m_runs.size(), 4);
    // The whole ending is compared because "/auto" also occurs in "/auto.txt/manual" of the first
    // format.
    for (const QString &run : std::as_const(m_runs))
        EXPECT_TRUE(run.endsWith(QLatin1String("/auto"))) << run.toStdString();
    ASSERT_EQ(countdown.size(), 3);
    EXPECT_EQ(countdown.at(0).toInt(), 30);
    EXPECT_EQ(countdown.at(1).toString(), QStringLiteral("Munkaszám export"));
    EXPECT_TRUE(countdown.at(2).toString().startsWith(QStringLiteral("Feldolgozás befejez")));

    // A failing run ends the unattended window as well, with no message to wait on.
    m_runs.clear();
    // Emptied so that an empty list after the second start proves the countdown was not opened.
    countdown.clear();
    m_failOn = QStringLiteral("Ford_labour_6_export");
    EXPECT_FALSE(ShowLabourExport(true));
    // The third format is recorded before it throws, and the fourth is not started.
    EXPECT_EQ(m_runs.size(), 3);
    EXPECT_TRUE(countdown.isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

// Both lines of the closing notice come from the language store by their ids: an English
// user reads them in English.
TEST_F(LabourExport, TheCountdownNoticeIsTranslated)
{
    QVariantList countdown;
    ASSERT_FALSE(TModuleOpeners::IsRegistered(QStringLiteral("ShowCountdownDialog")));
    TModuleOpeners::Register(QStringLiteral("ShowCountdownDialog"), [&](QWidget *, const QVariantList &args) {
        countdown = args;
        return true;
    });
    const auto restore = qScopeGuard([] { TModuleOpeners::Unregister(QStringLiteral("ShowCountdownDialog")); });
    TestLanguageSource language;
    language.Put(4000363, {QStringLiteral("Feldolgozás befejeződött!"), QStringLiteral("Processing finished!")});
    language.Put(-30140, {QStringLiteral("A program automatikusan bezárja önmagát a megadott idő után."),
                          QStringLiteral("The program closes itself after the given time.")});
    // Index 1 picks the second text of each entry, the English one.
    language.SetActiveLanguage(1);
    EXPECT_TRUE(ShowLabourExport(true));
    ASSERT_EQ(countdown.size(), 3);
    // Each text is followed by an empty line, the last one too, so the notice ends in two line
    // breaks.
    EXPECT_EQ(countdown.at(2).toString(),
              QStringLiteral("Processing finished!\n\nThe program closes itself after the given time.\n\n"));
}

} // namespace
