// Compiled into every test executable, after the private temporary folder
// (privatetemp.cpp): the process and every program it starts see a print system, message
// buses and user folders of their own instead of the machine's.
// - Print system: CUPS asks the scheduler on a socket in the private folder, where none
//   listens, so the process sees a workstation without printers: the machine's printers
//   are never offered and no job reaches them, whatever the machine has (a default queue
//   included). A test that prints for real starts a scheduler of its own there
//   (testcups.h), which the process then prints to until it ends.
// - Message buses: the system and session D-Bus addresses name sockets in the private
//   folder, where none listens. The print system finds network printers over the system
//   bus, not its socket, and a desktop's services answer on the session bus.
// - User folders: HOME, the XDG folders and the runtime folder lie in the private folder,
//   so that the program's settings, data folder (Documents) and logs, and the print
//   system's user options (~/.cups), are the test's own, empty at the start (the documents
//   folder there, as in a user's home). Each case starts with an empty documents folder:
//   what an earlier case of the process saved there is moved aside (to
//   ~/.earlier-documents), so that a file the program names after a document's number is
//   never taken by another case's.
// The process stops, saying why, where it cannot be set up so: it would run on the
// machine's own printers and folders.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <utility>

namespace {

[[noreturn]] void stop(const std::string &what, int error)
{
    std::fprintf(stderr, "*** The test process cannot %s (%s): it stops, as it would run on the machine's own "
                         "home folder, printers and message buses.\n",
                 what.c_str(), error ? std::strerror(error) : "not a private temporary folder");
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void makeFolder(const std::string &path)
{
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        stop("make its folder " + path, errno);
}

std::string &homeFolder()
{
    static std::string home;
    return home;
}

[[gnu::constructor(102)]] void takePrivateServices()
{
    const char *own = std::getenv("TMPDIR");
    // privatetemp.cpp has made it, or stopped the process.
    if (!own || std::string(own).find("/qiro-tests-") == std::string::npos)
        stop(std::string("find its private temporary folder in TMPDIR=") + (own ? own : ""), 0);
    const std::string root(own);
    const std::string print = root + "/print-system";
    makeFolder(print);
    setenv("CUPS_SERVER", (print + "/cups.sock").c_str(), 1);
    // A printer the machine's environment names is not the test's either.
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    const std::string buses = root + "/message-buses";
    makeFolder(buses);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", ("unix:path=" + buses + "/system_bus_socket").c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + buses + "/session_bus_socket").c_str(), 1);
    unsetenv("DBUS_STARTER_ADDRESS");
    unsetenv("DBUS_STARTER_BUS_TYPE");
    const std::string runtime = root + "/runtime";
    makeFolder(runtime);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const std::string home = root + "/home";
    makeFolder(home);
    // A user's home has its documents folder, where the program proposes its files.
    makeFolder(home + "/Documents");
    setenv("HOME", home.c_str(), 1);
    makeFolder(home + "/.local");
    for (const auto &[name, sub] : {std::pair{"XDG_CONFIG_HOME", "/.config"}, std::pair{"XDG_DATA_HOME", "/.local/share"},
                                    std::pair{"XDG_CACHE_HOME", "/.cache"}, std::pair{"XDG_STATE_HOME", "/.local/state"}}) {
        const std::string path = home + sub;
        makeFolder(path);
        setenv(name, path.c_str(), 1);
    }
    homeFolder() = home;
}

// Gives every case an empty documents folder in the private home.
class OwnDocumentsPerCase : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo &) override
    {
        const std::string &home = homeFolder();
        if (home.empty())
            return;
        const std::string documents = home + "/Documents";
        const std::string earlier = home + "/.earlier-documents";
        makeFolder(earlier);
        ++m_cases;
        const std::string aside = earlier + "/" + std::to_string(m_cases);
        if (std::rename(documents.c_str(), aside.c_str()) != 0 && errno != ENOENT)
            stop("move the documents folder of its earlier case aside to " + aside, errno);
        makeFolder(documents);
    }

    int m_cases = 0;
};

// Registered as the cases themselves are, while the program's objects are made.
[[maybe_unused]] const bool g_ownDocumentsPerCase = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new OwnDocumentsPerCase);
    return true;
}();

} // namespace
