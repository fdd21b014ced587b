// The run-mode dispatcher: exact mode names, the EDIFACT selection masks, what each
// kind of job does to the program's end, and failures that must never look like success.

#include "shell/moduleopeners.h"
#include "shell/runmodes.h"

#include <gtest/gtest.h>

#include <QSet>

namespace {

// Registers a fake opener for the test's duration and records what it got.
struct FakeOpener
{
    FakeOpener(const QString &name, bool result) : m_name(name)
    {
        TModuleOpeners::Register(name, [this, result](QWidget *, const QVariantList &args) {
            ++calls;
            lastArgs = args;
            return result;
        });
    }
    ~FakeOpener() { TModuleOpeners::Unregister(m_name); }
    int calls = 0;
    QVariantList lastArgs;

private:
    QString m_name;
};

bool flagOff(const QString &)
{
    return false;
}

} // namespace

TEST(RunModes, TableHoldsEveryModeOnceAndNamesAreCaseSensitive)
{
    QSet<QString> names;
    for (const qiro::RunModeEntry &entry : qiro::RunModeTable()) {
        EXPECT_FALSE(names.contains(QString::fromLatin1(entry.Mode))) << entry.Mode;
        names.insert(QString::fromLatin1(entry.Mode));
    }
    EXPECT_EQ(names.size(), 39);
    EXPECT_NE(qiro::FindRunMode(QStringLiteral("kiosk")), nullptr);
    EXPECT_EQ(qiro::FindRunMode(QStringLiteral("KIOSK")), nullptr);
    EXPECT_NE(qiro::FindRunMode(QStringLiteral("mbxpart_import_bilingdata")), nullptr);
    EXPECT_EQ(qiro::FindRunMode(QStringLiteral("mbxpart_import_billingdata")), nullptr);
}

TEST(RunModes, EdifactSelectionMasks)
{
    const std::pair<const char *, int> cases[] = {{"ford_edifact_import_parts_amendment", 1},
                                                  {"ford_edifact_import_parts_full", 2},
                                                  {"ford_edifact_import_labour_fcj", 12},
                                                  {"ford_edifact_import_billingdata", 16},
                                                  {"ford_edifact_import_vista", 32},
                                                  {"ford_edifact_import_vehicle_billing", 64},
                                                  {"react", 0},
                                                  {"FORD_EDIFACT_IMPORT_VISTA", 0}};
    for (const auto &[mode, mask] : cases)
        EXPECT_EQ(qiro::EdifactSelectionMask(QString::fromLatin1(mode)), mask) << mode;

    // The importer gets the owner's value 65535, the mask and the automatic flag.
    FakeOpener importer(QStringLiteral("Tedifact_importer_s_frm"), true);
    EXPECT_EQ(qiro::DispatchRunMode(QStringLiteral("ford_edifact_import_labour_fcj"), nullptr, flagOff),
              qiro::RunModeSucceeded);
    EXPECT_EQ(importer.lastArgs, (QVariantList{0xFFFF, 12, true}));
}

TEST(RunModes, ExitCodesByKindOfJobAndResult)
{
    struct Case
    {
        const char *mode;
        const char *opener;
        bool result;
        int exitCode;
    };
    const Case cases[] = {
        {"react", "Tford_reactsr_send_frm", true, qiro::RunModeSucceeded},
        // A failed job ends the program with a failure code instead of waiting for nobody.
        {"react", "Tford_reactsr_send_frm", false, qiro::RunModeFailed},
        {"partlist_export", "Tpartlist_export_frm", false, qiro::RunModeFailed},
        {"partlist_export", "Tpartlist_export_frm", true, qiro::RunModeSucceeded},
        // Interactive modes leave the window open whatever the window returns.
        {"kiosk", "TZCFM_kiosk_frm", false, qiro::RunModeStays},
        {"connect_parts", "Tyrc_main_form", true, qiro::RunModeStays},
    };
    for (const Case &c : cases) {
        FakeOpener opener(QString::fromLatin1(c.opener), c.result);
        EXPECT_EQ(qiro::DispatchRunMode(QString::fromLatin1(c.mode), nullptr, flagOff), c.exitCode) << c.mode;
        EXPECT_EQ(opener.calls, 1) << c.mode;
    }
}

TEST(RunModes, ModeNameReachesTheWindowsThatServeSeveralJobs)
{
    FakeOpener xpart(QStringLiteral("Tmercedes_xpart_import_frm"), true);
    qiro::DispatchRunMode(QStringLiteral("mbxpart_export_orders"), nullptr, flagOff);
    EXPECT_EQ(xpart.lastArgs, (QVariantList{true, QStringLiteral("mbxpart_export_orders"), 0}));
}

TEST(RunModes, UnknownEmptyAndMissingModules)
{
    EXPECT_EQ(qiro::DispatchRunMode(QString(), nullptr, flagOff), qiro::RunModeStays);
    EXPECT_EQ(qiro::DispatchRunMode(QStringLiteral("KIOSK"), nullptr, flagOff), qiro::RunModeUnknown);
    // No module registered the job's window: the program ends with its own code.
    TModuleOpeners::Unregister(QStringLiteral("Tnissan_prism_export_frm"));
    EXPECT_EQ(qiro::DispatchRunMode(QStringLiteral("nissan_prism_export"), nullptr, flagOff),
              qiro::RunModeNotAvailable);
}

TEST(RunModes, ProductiveTimeNeedsItsSystemParameter)
{
    FakeOpener prodtime(QStringLiteral("Tfrm_prodtime_barcode"), true);
    EXPECT_EQ(qiro::DispatchRunMode(QStringLiteral("prodtime"), nullptr, flagOff), qiro::RunModeFailed);
    EXPECT_EQ(prodtime.calls, 0);
    EXPECT_EQ(qiro::DispatchRunMode(
                  QStringLiteral("prodtime"), nullptr,
                  [](const QString &code) { return code == QLatin1String("workform_print_barcode"); }),
              qiro::RunModeSucceeded);
    EXPECT_EQ(prodtime.calls, 1);
}
