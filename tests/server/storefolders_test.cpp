// Every folder of the file store a window names is one the server's list of folders names
// (core/filedoors.h), since a name in any other folder is refused. The client's sources are
// read: the folder a store routine is handed (the upload's base path, the name of a
// download, an existence check, a removal or a listing), as a literal or as a named
// constant of the sources, is looked up in the list.

#include "filedoors.h"
#include "testpaths.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <iostream>

using namespace qiro::test;

namespace {

// The client's routines of the store, and which argument names the stored file or folder.
// An upload's base path, a listing's and a copy's folder are folders; the rest name a file.
const struct
{
    const char *routine;
    int argument;
    bool folder;
} sfStoreRoutines[] = {
    {"WriteToServer", 1, true},   {"ReadFromServer", 0, false},          {"ExistsOnServer", 0, false},
    {"RemoveFromServer", 0, false}, {"ListServerFiles", 0, true}, {"CopyServerFileToLocalDir", 1, true},
    {"DownloadServerFile", 0, false},
};

// The top-level arguments of the call whose opening parenthesis is at `open`.
QStringList sfArguments(const QString &text, qsizetype open)
{
    QStringList out;
    QString current;
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            current += c;
            if (c == u'\\' && i + 1 < text.size())
                current += text.at(++i);
            else if (c == u'"')
                quoted = false;
            continue;
        }
        if (c == u'"')
            quoted = true;
        else if (c == u'(' || c == u'{' || c == u'[')
            ++depth;
        else if (c == u')' || c == u'}' || c == u']') {
            if (depth == 0) {
                out << current.trimmed();
                return out;
            }
            --depth;
        } else if (c == u',' && depth == 0) {
            out << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    return out;
}

// The text a named constant of the sources stands for (`const QString Name =
// QStringLiteral("…")`, `const char kName[] = "…"`, `const char *const kName = "…"`), or a
// routine that returns one literal.
QMap<QString, QString> sfConstants(const QString &sources)
{
    QMap<QString, QString> out;
    static const QRegularExpression constant(
        QStringLiteral(R"re((?:^|\n)\s*(?:inline\s+)?(?:static\s+)?(?:constexpr\s+)?const\s+(?:QString|char)\s*(?:\*\s*const\s*)?\b((?:k[A-Z]|[A-Z])\w*)\s*(?:\[\])?\s*=\s*(?:QStringLiteral\(|QLatin1String\()?"([^"]*)")re"));
    static const QRegularExpression routine(
        QStringLiteral(R"re(QString\s+(\w+)\(\)\s*\{\s*return\s+QStringLiteral\("([^"]*)"\);\s*\})re"));
    for (const QRegularExpression *re : {&constant, &routine})
        for (auto it = re->globalMatch(sources); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            out.insert(m.captured(1), m.captured(2));
        }
    return out;
}

// The folder an argument names, when it begins with a literal or a constant; empty when it
// is made at run time (a name the server handed, a job's result).
QString sfFolderOf(const QString &argument, const QMap<QString, QString> &constants, bool isFolder)
{
    static const QRegularExpression literal(
        QStringLiteral(R"re(^(?:QStringLiteral\(|QLatin1String\(|QString\(|QString::fromLatin1\()?"([^"]*)")re"));
    static const QRegularExpression named(
        QStringLiteral(R"re(^(?:QLatin1String\(|QString\(|QString::fromLatin1\()?(?:[\w:]*::)?(\w+)(\(\))?\)?)re"));
    QString text;
    bool whole = isFolder;
    if (const QRegularExpressionMatch m = literal.match(argument); m.hasMatch()) {
        text = m.captured(1);
    } else if (const QRegularExpressionMatch n = named.match(argument); n.hasMatch() && constants.contains(n.captured(1))) {
        text = constants.value(n.captured(1));
    } else {
        return QString();
    }
    // A literal the name goes on from ("folder/" + name) is the folder itself.
    if (argument.contains(u'+'))
        whole = true;
    if (!whole) {
        const qsizetype slash = text.lastIndexOf(u'/');
        text = slash < 0 ? QString() : text.left(slash);
    }
    while (text.endsWith(u'/'))
        text.chop(1);
    while (text.startsWith(u'/'))
        text.remove(0, 1);
    return text.isEmpty() ? QStringLiteral("(the store's root)") : text;
}

// What a folder of sources names with the routines: the folders the store's list lacks
// (with the calls that name them), and how many were named.
struct SfScan
{
    QMap<QString, QStringList> unlisted;
    int named = 0;
};

template <typename Routines>
SfScan sfScan(const QString &folder, const Routines &routines, const QString &callPrefix)
{
    QStringList files;
    for (QDirIterator it(SourceFolder() + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            files << QString::fromUtf8(f.readAll());
    }
    const QString sources = files.join(u'\n');
    const QMap<QString, QString> constants = sfConstants(sources);
    SfScan out;
    for (const auto &r : routines) {
        const QRegularExpression call(callPrefix + QRegularExpression::escape(QLatin1String(r.routine)) + QStringLiteral("\\("));
        for (auto it = call.globalMatch(sources); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const QStringList args = sfArguments(sources, m.capturedEnd() - 1);
            if (args.size() <= r.argument)
                continue;
            const QString stored = sfFolderOf(args.at(r.argument), constants, r.folder);
            if (stored.isEmpty())
                continue;
            ++out.named;
            if (!qiro::server::isListedFolder(stored) || stored.startsWith(u'('))
                out.unlisted[stored] << QLatin1String(r.routine) + u'(' + args.at(r.argument) + u')';
        }
    }
    return out;
}

std::string sfLines(const SfScan &scan)
{
    QStringList lines;
    for (auto it = scan.unlisted.cbegin(); it != scan.unlisted.cend(); ++it)
        lines << it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return lines.join(u'\n').toStdString();
}

// The windows' uploads, downloads, checks, removals and listings, and the server's own
// writes (a job's result is its user's wherever it lies; the files written beside one are
// in a listed folder).
TEST(StoreFolders, EveryFolderAWindowOrTheServerNamesIsListed)
{
    const SfScan client = sfScan(QStringLiteral("/src"), sfStoreRoutines, QStringLiteral("(?:->|\\.)"));
    std::cout << client.named << " folders named by the client's store calls" << std::endl;
    EXPECT_GT(client.named, 50);
    EXPECT_TRUE(client.unlisted.isEmpty()) << "folders of the windows the server's list does not name:\n"
                                           << sfLines(client);

    const struct
    {
        const char *routine;
        int argument;
        bool folder;
    } writes[] = {{"write", 0, true}};
    const SfScan server = sfScan(QStringLiteral("/server/src"), writes, QStringLiteral("\\bfiles(?:\\(\\))?\\."));
    std::cout << server.named << " folders the server writes in" << std::endl;
    EXPECT_GT(server.named, 20);
    EXPECT_TRUE(server.unlisted.isEmpty()) << "folders the server writes in and its list does not name:\n"
                                           << sfLines(server);

    // The folders of the jobs' results.
    QStringList jobFolders, unlistedJobFolders;
    static const QRegularExpression result(QStringLiteral(R"re(resultFile\s*=\s*QStringLiteral\("([^"]*)/[^"/]*"\))re"));
    for (QDirIterator it(SourceFolder() + QStringLiteral("/server/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (auto m = result.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
            const QString folder = m.next().captured(1);
            jobFolders << folder;
            if (!qiro::server::isListedFolder(folder))
                unlistedJobFolders << folder;
        }
    }
    EXPECT_GT(jobFolders.size(), 5);
    EXPECT_TRUE(unlistedJobFolders.isEmpty()) << "folders of job results the server's list does not name: "
                                              << unlistedJobFolders.join(QStringLiteral(", ")).toStdString();
}

} // namespace
