// qiro-try: a developer's launcher for windows that only later areas of the program
// open (the parts move window opens from the parts issue window, which is not built
// yet). It logs in to a reference server as a user and runs one named opener of the
// program's opener registry with the given arguments, as the later window would.
//
//   qiro-try --server http://127.0.0.1:8080/ --user admin EditPartsMoveItem 9501 9502 0 3 2 5Q0698151
//
// (repair order, job, temporary issue voucher or 0 for a new one, stock, worker, part number)
//
// The password comes from the environment variable QIRO_TRY_PASSWORD, else it is read
// from the terminal without echo. Arguments that are whole numbers pass as numbers.
// With --check every modal window the opener shows is named on the standard output
// ("shown <class> <title>", with a message's text) and closed with Cancel, so a test
// can run the launcher; a window left open without waiting is named and closed too.
// Without --check such a window stays until the person closes it.
//
// With --crawl (and nothing else but --user NAME) it starts a reference server on a
// fresh demo database with every module flag on and crawls the whole main menu as
// admin and as kissa (or as NAME): one line per item with its outcome, its time to
// the first painted data and the server's own time, then the counts per outcome. It
// exits with 1 when an item failed (an error, an English text, a hang, a window that
// would not close).
//
// The messages show in the program's own dialogs, in the language file's texts (the
// file is copied beside the launcher when it is built), and an exception out of a
// button's handler is shown as the program would show it instead of ending the run.

#include "framework/dataseterrors.h"
#include "framework/ui/globaldata.h"
#include "framework/ui/programunits.h"
#include "framework/ui/zapplication.h"
#include "framework/ui/zsession.h"
#include "language/langdata.h"
#include "language/langutils.h"
#include "rpc/clientidentity.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/dmsecurity.h"
#include "shell/moduleopeners.h"
#include "base/jsondoc.h"
#include "crawler.h"
#include "testpaths.h"
#include "programmodules.h"

#include <QApplication>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: qiro-try --server URL --user NAME [--check] OPENER [ARGUMENT...]\n"
                         "       qiro-try --crawl [--user admin|kissa|nagyb|vargae]\n");
    return 2;
}

// The demo users of the reference server's seeded database.
int crawl(const QStringList &args)
{
    QStringList users{QStringLiteral("admin"), QStringLiteral("kissa")};
    if (args.size() == 2 && args.at(0) == QLatin1String("--user"))
        users = QStringList{args.at(1)};
    else if (!args.isEmpty())
        return usage();
    const QHash<QString, QString> passwords{{QStringLiteral("admin"), QStringLiteral("admin")},
                                            {QStringLiteral("kissa"), QStringLiteral("secret")},
                                            {QStringLiteral("nagyb"), QStringLiteral("secret2")},
                                            {QStringLiteral("vargae"), QStringLiteral("secret3")}};
    TZGlobalData globalData;
    qiro::crawl::CrawlServer server;
    try {
        server.start();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "qiro-try: %s\n", e.what());
        return 1;
    }
    int failures = 0;
    const qiro::crawl::FindingList noFault(qiro::test::SourceFolder() + QStringLiteral("/tests/crawl/findings-allowed.txt"));
    for (const QString &user : users) {
        QString error;
        const QList<qiro::crawl::ItemResult> results = qiro::crawl::CrawlAll(
            server, user, passwords.value(user),
            [&](const qiro::crawl::ItemResult &r) {
                failures += qiro::crawl::IsFailure(r.outcome) ? 1 : 0;
                std::printf("%s %s\n", qPrintable(user), qPrintable(qiro::crawl::FormatResult(r)));
                std::fflush(stdout);
            },
            &error);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "qiro-try: %s\n", qPrintable(error));
            return 1;
        }
        std::printf("%s: %s\n", qPrintable(user), qPrintable(qiro::crawl::Summary(results, &noFault)));
    }
    return failures ? 1 : 0;
}

QString readPassword()
{
    const QByteArray fromEnvironment = qgetenv("QIRO_TRY_PASSWORD");
    if (!fromEnvironment.isEmpty())
        return QString::fromUtf8(fromEnvironment);
    std::fprintf(stderr, "Password: ");
    termios old{};
    const bool terminal = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (terminal) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(std::cin, line);
    if (terminal)
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
    std::fprintf(stderr, "\n");
    return QString::fromStdString(line);
}

} // namespace

int main(int argc, char **argv)
{
    // The crawl judges captions by the room a window has: on the offscreen platform it
    // shows them on a screen of the size users have.
    if (argc > 1 && std::strcmp(argv[1], "--crawl") == 0)
        qiro::crawl::UseCrawlScreen();
    TZApplication app(argc, argv);
    QString url, user, opener;
    QVariantList arguments;
    bool check = false;
    const QStringList args = app.arguments().mid(1);
    if (args.value(0) == QLatin1String("--crawl")) {
        qiro::InitializeProgramUnits();
        const int code = crawl(args.mid(1));
        qiro::FinalizeProgramUnits();
        return code;
    }
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (opener.isEmpty() && a == QLatin1String("--server") && i + 1 < args.size())
            url = args.at(++i);
        else if (opener.isEmpty() && a == QLatin1String("--user") && i + 1 < args.size())
            user = args.at(++i);
        else if (opener.isEmpty() && a == QLatin1String("--check"))
            check = true;
        else if (opener.isEmpty())
            opener = a;
        else {
            bool number = false;
            const qlonglong n = a.toLongLong(&number);
            arguments << (number ? QVariant(n) : QVariant(a));
        }
    }
    if (url.isEmpty() || user.isEmpty() || opener.isEmpty())
        return usage();

    qiro::InitializeProgramUnits();
    RegisterProgramModules();
    // A value a grid cell or a memory table refuses is shown in the program's error
    // display, as the program's own start sets it up, not only written to standard error.
    InstallDataSetErrorDisplay();

    int exitCode = 0;
    {
    TZGlobalData globalData;
    TZLangData language;
    language.SetIdFieldName(QStringLiteral("ID"));
    globalData.SetLanguageData(&language);
    LoadLanguageData(0, &language);
        qiro::SetClientVersionValues({QStringLiteral("3.972.02.01"), QString(), QString()});
        QVariant info;
        if (!JsonParseVar(TZRpcClientDBSession::GetServerInfo(url, true), info)) {
            std::fprintf(stderr, "qiro-try: no reference server answers at %s\n", qPrintable(url));
            return 1;
        }
        qiro::SetLastServerInfo(info);
        TZApplicationSession session(url, nullptr);
        session.Connect();
        Tdata_mod dm(&session);
        CreateSecurityModule(nullptr, &session);
        Tbase_datas_modul lists(&session, &dm);
        qiro::LoginRecord record;
        record.UserName = user;
        record.Password = readPassword();
        qiro::SetLoginData(record);
        QString step;
        if (!dm.getInitData(step) || !dm.Authenticated() || !dm.initSessionBrand_site()) {
            std::fprintf(stderr, "qiro-try: the login of %s failed %s\n", qPrintable(user), qPrintable(step));
            return 1;
        }
        if (!TModuleOpeners::IsRegistered(opener)) {
            std::fprintf(stderr, "qiro-try: no opener is registered as %s\n", qPrintable(opener));
            return 1;
        }
        QTimer watch;
        if (check) {
            watch.setInterval(20);
            QObject::connect(&watch, &QTimer::timeout, [] {
                auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                QStringList texts;
                for (const QLabel *label : dialog->findChildren<QLabel *>())
                    if (!label->text().isEmpty())
                        texts << label->text();
                std::printf("shown %s %s%s\n", dialog->metaObject()->className(), qPrintable(dialog->windowTitle()),
                            texts.isEmpty() ? "" : qPrintable(QStringLiteral(": ") + texts.join(u' ')));
                std::fflush(stdout);
                dialog->reject();
            });
            watch.start();
        }
        try {
            const bool done = TModuleOpeners::Call(nullptr, opener, arguments, QStringLiteral("try"));
            std::printf("%s %s\n", qPrintable(opener), done ? "done" : "cancelled");
            std::fflush(stdout);
            // A window the opener shows without waiting for it (the service adviser's
            // memo) stays for the person until it is closed; with --check it is named
            // and closed like a modal one.
            QWidgetList open;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    open << w;
            if (check) {
                for (QWidget *w : open) {
                    std::printf("shown %s %s\n", w->metaObject()->className(), qPrintable(w->windowTitle()));
                    w->close();
                }
                std::fflush(stdout);
            } else if (!open.isEmpty()) {
                app.exec();
            }
        } catch (const std::exception &e) {
            std::fprintf(stderr, "qiro-try: %s\n", e.what());
            exitCode = 1;
        }
    }
    qiro::FinalizeProgramUnits();
    return exitCode;
}
