#pragma once
// Run modes: the command line's --mode starts one unattended or single-purpose job
// instead of interactive work (a queue kiosk, barcode time entry, a remote client, a
// manufacturer import or export). The dispatcher runs at the end of the post-login
// chain.
//
// Nothing in a run mode waits for a person: an unknown mode, a job whose module is
// not part of this version and a job that fails are logged and end the program with
// a non-zero exit code, so a scheduler sees the failure instead of a hanging process.

#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

class QWidget;

namespace qiro {

// When a job ends the program.
enum class RunModeExit
{
    Never,     // the window stays for interactive use
    OnSuccess, // the program ends when the job succeeded
    Always     // the program ends after the job, whatever its result
};

struct RunModeEntry
{
    const char *Mode;
    // The module window the job runs in; its opener is registered under this name.
    const char *Opener;
    // Arguments the opener gets: "automatic" (true) first where the job runs by itself,
    // then the mode name or fixed numbers as the window expects.
    QVariantList Args;
    RunModeExit Exit;
    // The source-tree area of the job's module (for the not-available message).
    const char *Area;
};

// Exit codes of run modes.
inline constexpr int RunModeSucceeded = 0;
inline constexpr int RunModeUnknown = 4;
inline constexpr int RunModeNotAvailable = 5;
inline constexpr int RunModeFailed = 6;
// The window stays open (no exit).
inline constexpr int RunModeStays = -1;

// Every mode name in dispatch order (compared exactly, with case).
const std::vector<RunModeEntry> &RunModeTable();
// The entry of a mode, or null.
const RunModeEntry *FindRunMode(const QString &mode);
// Logs an unknown mode and answers RunModeUnknown; 0 for a mode of the table.
int RefuseUnknownRunMode(const QString &mode);
// Whether a mode runs without anybody to answer: an unknown one, or a job that ends
// the program.
bool IsUnattendedRunMode(const QString &mode);
// The selection mask the EDIFACT importer gets for a mode (0 for other modes).
int EdifactSelectionMask(const QString &mode);

// Runs the mode with the owner window; the exit code, or RunModeStays. An empty mode
// does nothing (RunModeStays). `sysParamFlag` answers system parameter flags.
int DispatchRunMode(const QString &mode, QWidget *owner,
                    const std::function<bool(const QString &)> &sysParamFlag);

} // namespace qiro
