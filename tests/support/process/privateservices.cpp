// Compiled into every test executable, after the private temporary folder
// (privatetemp.cpp): the process and every program it starts see a print system and
// user folders of their own instead of the machine's.
// - Print system: CUPS asks the scheduler on a socket in the private folder, where none
//   listens, so the process sees a workstation without printers: the machine's printers
//   are never offered and no job reaches them, whatever the machine has (a default queue
//   included). A test that prints for real starts a scheduler of its own there
//   (testcups.h), which the process then prints to until it ends.
// - User folders: HOME and the XDG folders lie in the private folder, so that the
//   program's settings, data folder (Documents) and logs, and the print system's user
//   options (~/.cups), are the test's own, empty at the start (the documents folder
//   there, as in a user's home).
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <utility>

namespace {

void makeFolder(const std::string &path)
{
    ::mkdir(path.c_str(), 0700);
}

[[gnu::constructor(102)]] void takePrivateServices()
{
    const char *own = std::getenv("TMPDIR");
    // Only inside a private temporary folder: without one there is nowhere of the
    // process's own to point them.
    if (!own || std::string(own).find("/qiro-tests-") == std::string::npos)
        return;
    const std::string root(own);
    const std::string print = root + "/print-system";
    makeFolder(print);
    setenv("CUPS_SERVER", (print + "/cups.sock").c_str(), 1);
    // A printer the machine's environment names is not the test's either.
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    const std::string home = root + "/home";
    makeFolder(home);
    // A user's home has its documents folder, where the program proposes its files.
    makeFolder(home + "/Documents");
    setenv("HOME", home.c_str(), 1);
    for (const auto &[name, sub] : {std::pair{"XDG_CONFIG_HOME", "/.config"}, std::pair{"XDG_DATA_HOME", "/.local/share"},
                                    std::pair{"XDG_CACHE_HOME", "/.cache"}, std::pair{"XDG_STATE_HOME", "/.local/state"}}) {
        const std::string path = home + sub;
        makeFolder(home + "/.local");
        makeFolder(path);
        setenv(name, path.c_str(), 1);
    }
}

} // namespace
