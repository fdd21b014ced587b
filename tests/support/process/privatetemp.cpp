// Compiled into every test executable: each test process gets a temporary folder of its
// own (TMPDIR, which QDir::tempPath() and the reference server it starts read). The program
// keeps its work files (invoice PDFs, documents, hand-over files with outside programs by
// fixed names) in one folder per user under the temporary folder, as a user runs one
// program at a time; test processes run side by side as one user, and without this one
// process's print would overwrite or clear the file another is showing. The folder goes
// when the process ends normally. A process that cannot make it stops before its first
// case: it would otherwise run on the machine's own folders and printers
// (privateservices.cpp puts them there).
#include <ftw.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

std::string &ownFolder()
{
    static std::string folder;
    return folder;
}

pid_t g_owner = 0;

int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    std::remove(path);
    return 0;
}

void removeOwnFolder()
{
    // Only the process that made it: a child started with fork() alone keeps its hands off.
    if (!ownFolder().empty() && g_owner == getpid())
        nftw(ownFolder().c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

[[gnu::constructor(101)]] void takeAPrivateTemporaryFolder()
{
    const char *base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qiro-tests-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        const int error = errno;
        std::fprintf(stderr,
                     "*** The test process cannot make its private temporary folder %s (%s): it stops, as it "
                     "would run on the machine's own home folder and printers.\n",
                     pattern.c_str(), std::strerror(error));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    ownFolder() = pattern;
    setenv("TMPDIR", pattern.c_str(), 1);
    g_owner = getpid();
    std::atexit(removeOwnFolder);
}

} // namespace
