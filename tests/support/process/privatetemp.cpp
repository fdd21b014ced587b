// Compiled into every test executable: each test process gets a temporary folder of its
// own (TMPDIR, which QDir::tempPath() and the reference server it starts read). The program
// keeps its work files (invoice PDFs, documents, hand-over files with outside programs by
// fixed names) in one folder per user under the temporary folder, as a user runs one
// program at a time; test processes run side by side as one user, and without this one
// process's print would overwrite or clear the file another is showing. The folder goes
// when the process ends normally.
#include <ftw.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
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
    if (!mkdtemp(pattern.data()))
        return;
    ownFolder() = pattern;
    setenv("TMPDIR", pattern.c_str(), 1);
    // The user's documents folder too: what the program keeps for the user (a print made
    // from an office template, a PDF) lands in the process's own folder, never in the
    // documents of the user running the tests. The folder is named through the XDG user
    // directories, so the home folder and the caches under it stay the user's; it is made
    // at once, as a user's documents folder is there.
    const std::string config = pattern + "/config";
    if (mkdir((pattern + "/Documents").c_str(), 0700) == 0 && mkdir(config.c_str(), 0700) == 0) {
        if (FILE *dirs = std::fopen((config + "/user-dirs.dirs").c_str(), "w")) {
            std::fprintf(dirs, "XDG_DOCUMENTS_DIR=\"%s/Documents\"\n", pattern.c_str());
            std::fclose(dirs);
            setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        }
    }
    g_owner = getpid();
    std::atexit(removeOwnFolder);
}

} // namespace
