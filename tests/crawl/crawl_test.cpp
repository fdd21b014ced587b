// The whole main menu, item by item, as the administrator (every module flag of the
// demo on, every make of the brand box chosen in turn, the Czech and the Slovak
// locality) and as each of the demo's other users: every window opens, shows its first
// data and closes; no error message, no English text where the language file has a
// Hungarian one, no hang. What does not open for the administrator, and what refuses
// another user, is listed with why.
//
// The items are split into chunks, one test case each, so that the shard processes
// share the work; every chunk lists its items with their outcomes.

#include "crawler.h"
#include "testcups.h"
#include "testpaths.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateintervaledit.h"
#include "controls/zmessagedlg.h"
#include "documents/output/exportpanels.h"
#include "framework/ui/applicationcore.h"
#include "framework/ui/logviewerform.h"
#include "framework/ui/rpcappmainform.h"
#include "language/langutils.h"
#include "service/choosergrid.h"
#include "service/chosebrand.h"
#include "shell/mainform.h"
#include "shell/menudefinition.h"
#include "shell/moduleopenerlookup.h"
#include "shell/moduleopeners.h"
#include "widgets/onmodal.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>

using namespace qiro::crawl;

namespace {

constexpr int Chunks = 12;

// Failures the crawl has found and that are not mended yet: item name -> why. They are
// printed with every run; an item here that passes is printed too, to be removed.
const std::map<QString, QString> &knownFailures()
{
    static const std::map<QString, QString> known = {};
    return known;
}

// Windows known to take longer than the time rule and not mended yet: item name -> why.
// They are printed with every run instead of failing it; one within the rule is
// printed too, to be taken off.
const std::map<QString, QString> &knownSlow()
{
    static const std::map<QString, QString> known = {};
    return known;
}

// The items that run without a window by their nature: commands of the session and the
// desktop's browser.
const QStringList &commandsWithoutWindow()
{
    static const QStringList commands = {QStringLiteral("mi_refresh"),
                                         QStringLiteral("smi_language_activate_inactivate"),
                                         QStringLiteral("mi_help"),
                                         // The translation mode reads the language data anew.
                                         QStringLiteral("smi_language_reload"),
                                         // Offered once per run, and only when something waits on the tray.
                                         QStringLiteral("Knyveletlenbizonylatok1")};
    return commands;
}

// What the windows show wrongly: findings that are no fault (allowed, each with its
// reason) and faults known and not mended yet (each named); any other fails.
const FindingList &allowedFindings()
{
    static const FindingList list(qiro::test::SourceFolder() + QStringLiteral("/tests/crawl/findings-allowed.txt"));
    return list;
}
const FindingList &knownFindings()
{
    static const FindingList list(qiro::test::SourceFolder() + QStringLiteral("/tests/crawl/findings-known.txt"));
    return list;
}

// Fails the test on a finding of r on neither list.
void judgeFindings(const char *user, const ItemResult &r)
{
    for (const Finding &f : r.findings) {
        if (!allowedFindings().Why(f).isNull() || !knownFindings().Why(f).isNull())
            continue;
        ADD_FAILURE() << user << ' ' << r.path.toStdString() << ": new finding "
                      << FormatFinding(f).toStdString() << "\n  list line: " << f.Key().toStdString()
                      << "\t<why>";
    }
}

// Fails the test on an outcome of r that is not what the item's user gets from it: for
// the administrator, who holds every right the menu names, an item opens its window
// (a session's own commands excepted) or is listed with the outcome it has instead
// ("NOT OPENED<tab><outcome><tab><item>"), so that an item that opened and stops opening
// fails; for the demo's other users, a refusal is listed as not their job
// ("REFUSED<tab><user><tab><item>"): an item their job needs opens for them.
void judgeOutcome(const char *user, const ItemResult &r)
{
    const QString who = QString::fromLatin1(user);
    const QString outcome = OutcomeName(r.outcome);
    if (who == QLatin1String("admin")) {
        if (r.outcome == Outcome::Opened || commandsWithoutWindow().contains(r.name) || IsFailure(r.outcome))
            return;
        if (allowedFindings().Why(QStringLiteral("NOT OPENED"), outcome, r.name).isNull() &&
            knownFindings().Why(QStringLiteral("NOT OPENED"), outcome, r.name).isNull())
            ADD_FAILURE() << user << " does not open " << FormatResult(r).toStdString()
                          << "\n  list line: NOT OPENED\t" << outcome.toStdString() << '\t'
                          << r.name.toStdString() << "\t<why>";
    } else if (r.outcome == Outcome::Refused &&
               allowedFindings().Why(QStringLiteral("REFUSED"), who, r.name).isNull()) {
        ADD_FAILURE() << user << " is refused an item the menu shows: " << FormatResult(r).toStdString()
                      << "\n  list line: REFUSED\t" << user << '\t' << r.name.toStdString() << "\t<why>";
    }
}

// The machine's load over the last minute, 0 where it cannot be read.
double LoadAverage()
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromLatin1(file.readLine()).section(u' ', 0, 0).toDouble();
}

// A time measured while more runs than the machine has cores says more of the machine than
// of the window (CI runs the suite on two cores, several test processes at once).
bool MachineBusy()
{
    return LoadAverage() > QThread::idealThreadCount();
}

// The longest a window may take to its first data: what the client adds stays under
// 150 ms beside twice the server's own time for the calls meanwhile.
double timeRuleMs(double serverMs)
{
    return 150 + 2 * serverMs;
}

// The time of an item that opened a window, as the median of three openings (the
// first one given): one run slowed by a loaded machine does not decide it.
struct OpeningTime
{
    double dataMs = -1, serverMs = 0;
    bool withinRule() const { return dataMs <= timeRuleMs(serverMs); }
};
OpeningTime medianOpening(MenuCrawler &crawler, const ItemResult &first)
{
    QList<ItemResult> runs{first};
    for (int i = 0; i < 2; ++i)
        runs << crawler.Crawl(first.name);
    QList<double> data, server;
    for (const ItemResult &r : runs) {
        if (r.outcome != Outcome::Opened)
            return {r.dataMs, r.serverMs};
        data << r.dataMs;
        server << r.serverMs;
    }
    std::sort(data.begin(), data.end());
    std::sort(server.begin(), server.end());
    return {data.at(1), server.at(1)};
}

struct Crawl
{
    std::unique_ptr<CrawlServer> server;
    std::unique_ptr<CrawlSession> session;
    std::unique_ptr<MenuCrawler> crawler;
    QStringList items;
    // The make each item needs chosen (none: the session's start make).
    QHash<QString, int> brandOf;
    QString error;

    // A locality, a site code and a setting other than the demo's own are made before the
    // login.
    void start(const QString &user, const QString &password, const QString &locality = QString(),
               const QString &siteCode = QString(), const CrawlSetting *setting = nullptr)
    {
        server = std::make_unique<CrawlServer>();
        try {
            server->start();
            if (!locality.isEmpty())
                server->SetLocality(locality);
            if (!siteCode.isEmpty())
                server->SetOwnSiteCode(siteCode);
            if (setting)
                setting->Apply(*server);
        } catch (const std::exception &e) {
            error = QString::fromLocal8Bit(e.what());
            return;
        }
        session = std::make_unique<CrawlSession>(server->url(), user, password);
        if (!session->ok()) {
            error = session->error();
            return;
        }
        MenuCrawler::Options options;
        options.serverTimeMs = [this] { return server->serverTimeMs(); };
        crawler = std::make_unique<MenuCrawler>(session->form(), options);
        items = crawler->Items();
    }
    // The items the other makes of the brand box show, each with the first make that
    // shows it, in place of the start make's items.
    void takeOtherBrandsItems()
    {
        if (!error.isEmpty())
            return;
        const QStringList start = items;
        items.clear();
        for (const CrawlSession::Brand &b : session->Brands()) {
            if (b.id == CrawlSession::StartBrand)
                continue;
            session->ChooseBrand(b.id);
            for (const QString &item : crawler->Items())
                if (!start.contains(item) && !items.contains(item)) {
                    items << item;
                    brandOf.insert(item, b.id);
                }
        }
        chooseBrand(CrawlSession::StartBrand);
    }
    // A window may have chosen another make for the session: the item's is chosen again.
    void chooseBrand(int id)
    {
        if (session->CurrentBrand() != id)
            session->ChooseBrand(id);
    }
    void stop()
    {
        crawler.reset();
        session.reset();
        server.reset();
    }

    // Crawls every chunks-th item; the failures not known fail the test.
    void crawlChunk(int chunk, const char *user, int chunks = Chunks)
    {
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_GT(items.size(), 0);
        QList<ItemResult> results;
        if (chunk == 0 && brandOf.isEmpty()) {
            results << crawler->CheckMainWindow();
            std::printf("%s %s\n", user, qPrintable(FormatResult(results.back())));
            judgeFindings(user, results.back());
        }
        for (int i = chunk; i < items.size(); i += chunks) {
            chooseBrand(brandOf.value(items.at(i), CrawlSession::StartBrand));
            ItemResult r = crawler->Crawl(items.at(i));
            if (brandOf.contains(r.name))
                r.variant = QStringLiteral("brand ") + session->form()->e_brand->text();
            results << r;
            const auto known = knownFailures().find(r.name);
            const bool isKnown = known != knownFailures().end();
            std::printf("%s %s\n", user, qPrintable(FormatResult(r)));
            if (IsFailure(r.outcome) && isKnown)
                std::printf("  KNOWN FAILURE (%s)\n", qPrintable(known->second));
            else if (isKnown)
                std::printf("  listed as a known failure but passes now: take it off the list\n");
            else if (IsFailure(r.outcome))
                ADD_FAILURE() << user << ' ' << FormatResult(r).toStdString();
            // An item that runs and shows nothing is one of the session's commands, or
            // listed for the user ("NO WINDOW<tab><user><tab><item>").
            if (r.outcome == Outcome::NoWindow && !commandsWithoutWindow().contains(r.name) &&
                allowedFindings()
                    .Why(QStringLiteral("NO WINDOW"), QString::fromLatin1(user), r.name)
                    .isNull())
                ADD_FAILURE() << user << " shows nothing: " << FormatResult(r).toStdString();
            judgeOutcome(user, r);
            judgeFindings(user, r);
            if (r.outcome == Outcome::Opened && !OpeningTime{r.dataMs, r.serverMs}.withinRule())
                judgeTime(user, r);
        }
        chooseBrand(CrawlSession::StartBrand);
        std::printf("%s chunk %d: %s\n", user, chunk, qPrintable(Summary(results)));
        std::fflush(stdout);
    }

    // Fails the test when the item's window, opened twice more, takes longer than the
    // rule in the median of the three openings.
    void judgeTime(const char *user, const ItemResult &first)
    {
        const OpeningTime median = medianOpening(*crawler, first);
        std::printf("%s   median of three openings: %.1f ms (server %.1f ms)\n", user, median.dataMs,
                    median.serverMs);
        const auto known = knownSlow().find(first.name);
        if (known != knownSlow().end() && !median.withinRule())
            std::printf("  KNOWN SLOW (%s)\n", qPrintable(known->second));
        else if (known != knownSlow().end())
            std::printf("  listed as known slow but within the rule now: take it off the list\n");
        else if (!median.withinRule() && MachineBusy())
            std::printf("  not judged: the machine's load (%.1f) is above its %d cores\n", LoadAverage(),
                        QThread::idealThreadCount());
        else if (!median.withinRule())
            ADD_FAILURE() << user << ' ' << first.path.toStdString() << ": first data after " << median.dataMs
                          << " ms (median of three), over 150 ms + 2 × the server's " << median.serverMs
                          << " ms";
    }
};

// One crawl (server, session, crawler) per test suite and process.
template <const char *User, const char *Password> class UserCrawl : public ::testing::TestWithParam<int>
{
public:
    static void SetUpTestSuite()
    {
        crawl = new Crawl;
        crawl->start(QString::fromLatin1(User), QString::fromLatin1(Password));
    }
    static void TearDownTestSuite()
    {
        crawl->stop();
        delete crawl;
        crawl = nullptr;
    }
    static Crawl *crawl;
};
template <const char *User, const char *Password> Crawl *UserCrawl<User, Password>::crawl = nullptr;

constexpr char Admin[] = "admin";
constexpr char AdminPassword[] = "admin";
constexpr char Kissa[] = "kissa";
constexpr char KissaPassword[] = "secret";

constexpr char Nagyb[] = "nagyb";
constexpr char NagybPassword[] = "secret2";
constexpr char Vargae[] = "vargae";
constexpr char VargaePassword[] = "secret3";

using AdminCrawl = UserCrawl<Admin, AdminPassword>;
// The demo's other users each hold the rights of a job (the README's table of demo
// users): kissa sells and keeps the books, nagyb receives the workshop's customers,
// vargae sells parts at the counter and is its cashier. What a user's job does not need
// is hidden or refused with a clear message, never an error; what it needs opens.
using NonAdminCrawl = UserCrawl<Kissa, KissaPassword>;
using ServiceAdvisorCrawl = UserCrawl<Nagyb, NagybPassword>;
using CashierCrawl = UserCrawl<Vargae, VargaePassword>;

TEST_P(AdminCrawl, EveryWindowOpensShowsItsDataAndCloses)
{
    crawl->crawlChunk(GetParam(), "admin");
}

TEST_P(NonAdminCrawl, EveryRefusalIsAClearMessageOrAHiddenItem)
{
    crawl->crawlChunk(GetParam(), "kissa");
}

TEST_P(ServiceAdvisorCrawl, WhatTheJobNeedsOpensTheRestIsHiddenOrClearlyRefused)
{
    crawl->crawlChunk(GetParam(), "nagyb");
}

TEST_P(CashierCrawl, WhatTheJobNeedsOpensTheRestIsHiddenOrClearlyRefused)
{
    crawl->crawlChunk(GetParam(), "vargae");
}

// The items that only another make than the session's start make shows (Mercedes-Benz,
// smart, Volvo ...): chosen as the session's make (the brand box's choice is tested on its own), each
// item opens as the administrator's others do.
class BrandCrawl : public ::testing::TestWithParam<int>
{
public:
    static constexpr int BrandChunks = 3;
    static void SetUpTestSuite()
    {
        crawl = new Crawl;
        crawl->start(QString::fromLatin1(Admin), QString::fromLatin1(AdminPassword));
        crawl->takeOtherBrandsItems();
    }
    static void TearDownTestSuite()
    {
        crawl->stop();
        delete crawl;
        crawl = nullptr;
    }
    static Crawl *crawl;
};
Crawl *BrandCrawl::crawl = nullptr;

TEST_P(BrandCrawl, EveryWindowOfAnotherMakeOpensShowsItsDataAndCloses)
{
    crawl->crawlChunk(GetParam(), "admin", BrandChunks);
}

// Opens, as the administrator, the rows whose shown rules hold the rule, each with the
// first make of the brand box that shows it chosen; what is named the session's variant.
void crawlRowsOfRule(Crawl &crawl, const QStringList &rules, const char *variant)
{
    ASSERT_TRUE(crawl.error.isEmpty()) << crawl.error.toStdString();
    QStringList items;
    const auto take = [&](int brand) {
        for (const QString &item : crawl.crawler->Items())
            if (std::any_of(
                    rules.begin(), rules.end(),
                    [&](const QString &rule) { return crawl.crawler->ShownRules(item).contains(rule); }) &&
                !items.contains(item)) {
                items << item;
                if (brand != CrawlSession::StartBrand)
                    crawl.brandOf.insert(item, brand);
            }
    };
    take(CrawlSession::StartBrand);
    for (const CrawlSession::Brand &b : crawl.session->Brands()) {
        crawl.chooseBrand(b.id);
        take(b.id);
    }
    crawl.chooseBrand(CrawlSession::StartBrand);
    std::printf("%s: %s\n", variant, qPrintable(items.join(QStringLiteral(", "))));
    ASSERT_FALSE(items.isEmpty()) << "no row of the menu needs " << variant;
    crawl.items = items;
    crawl.crawlChunk(0, "admin", 1);
}

// The rows only a Czech or a Slovak installation shows (the locality_version system
// parameter): the crawl logs in under that locality and opens each, with the make that
// shows it chosen.
class LocalityCrawl : public ::testing::TestWithParam<const char *>
{
};

TEST_P(LocalityCrawl, TheRowsOnlyTheLocalityShowsOpen)
{
    const QString locality = QString::fromLatin1(GetParam());
    Crawl crawl;
    crawl.start(QString::fromLatin1(Admin), QString::fromLatin1(AdminPassword), locality);
    // The accounting rows follow the accounting settings' locality, the same parameter.
    crawlRowsOfRule(crawl,
                    {QStringLiteral("country \"%1\"").arg(locality),
                     QStringLiteral("accounting \"locality_version\" = \"%1\"").arg(locality)},
                    qPrintable(QStringLiteral("locality ") + locality));
    crawl.stop();
}

INSTANTIATE_TEST_SUITE_P(Locality, LocalityCrawl, ::testing::Values("CZ", "SK", "RO"));

// The rows only a named dealer's own site shows (the promotional-discount import, the
// Brovan compensation import): the crawl logs in with the main site under that code
// and opens each.
class SiteCodeCrawl : public ::testing::TestWithParam<const char *>
{
};

TEST_P(SiteCodeCrawl, TheRowsOnlyANamedDealersSiteShowsOpen)
{
    const QString code = QString::fromLatin1(GetParam());
    Crawl crawl;
    crawl.start(QString::fromLatin1(Admin), QString::fromLatin1(AdminPassword), QString(), code);
    crawlRowsOfRule(crawl, {QStringLiteral("own site code \"%1\"").arg(code)},
                    qPrintable(QStringLiteral("site code ") + code));
    crawl.stop();
}

INSTANTIATE_TEST_SUITE_P(SiteCode, SiteCodeCrawl, ::testing::ValuesIn(CrawlSiteCodes()));

// The rows of the menu an installation setting shows (a switch of how documents are kept,
// an importer's system type) open in a session made under that setting.
class SettingCrawl : public ::testing::TestWithParam<int>
{
};

TEST_P(SettingCrawl, TheRowsOnlyTheSettingShowsOpen)
{
    const CrawlSetting setting = CrawlSettings().at(GetParam());
    Crawl crawl;
    crawl.start(QString::fromLatin1(Admin), QString::fromLatin1(AdminPassword), QString(), QString(), &setting);
    // With the make a row needs (the Kawasaki importer's price list) chosen.
    crawlRowsOfRule(crawl, {setting.rule}, qPrintable(setting.rule));
    crawl.stop();
}

INSTANTIATE_TEST_SUITE_P(Setting, SettingCrawl, ::testing::Range(0, int(CrawlSettings().size())));

// The translation mode's own menu (File > Nyelvesítés, and the accounting's translation
// rows): the administrator switches the mode on from the menu, the switch then offers to
// switch it off, every row the menu data show in the mode only shows and opens inside it
// and the mode stays on; switched off again the menu is the one it was. The mode's saving
// writes a copy, never the program's language file.
TEST(TranslationModeCrawl, TheModesItemsOpenInsideItAndGoWithIt)
{
    const QString toggle = QStringLiteral("smi_language_activate_inactivate");
    QFile languageFile(GetLanguageFilePath());
    ASSERT_TRUE(languageFile.open(QIODevice::ReadOnly)) << GetLanguageFilePath().toStdString();
    const QByteArray languageBefore = languageFile.readAll();
    languageFile.close();
    Crawl crawl;
    crawl.start(QString::fromLatin1(Admin), QString::fromLatin1(AdminPassword));
    ASSERT_TRUE(crawl.error.isEmpty()) << crawl.error.toStdString();
    ASSERT_TRUE(crawl.items.contains(toggle));
    ASSERT_TRUE(crawl.crawler->IsSwitch(toggle));
    const QAction *action = crawl.session->form()->MenuItem(toggle);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), QStringLiteral("Nyelvesítés aktiválás"));
    QStringList expected;
    for (const QString &item : crawl.crawler->DefinitionItems()) {
        const QString rules = crawl.crawler->ShownRules(item);
        if (rules.contains(QStringLiteral("translation mode on")) ||
            rules.contains(QStringLiteral("`mi_language_translation` shown")))
            expected << item;
    }
    ASSERT_FALSE(expected.isEmpty());
    const QStringList outside = crawl.crawler->Items();
    for (const QString &item : expected)
        EXPECT_FALSE(outside.contains(item)) << item.toStdString() << " is shown outside the mode";

    QString captionOn;
    bool onAfterItems = false;
    const SwitchedMode mode = CrawlSwitchedMode(*crawl.crawler, toggle, [&](const QStringList &items) {
        captionOn = action->text();
        crawl.items = items;
        crawl.crawlChunk(0, "admin", 1);
        TZLanguageSource *source = GetLanguageSource();
        onAfterItems = source && source->Editable();
    });
    EXPECT_FALSE(IsFailure(mode.on.outcome)) << FormatResult(mode.on).toStdString();
    EXPECT_FALSE(IsFailure(mode.off.outcome)) << FormatResult(mode.off).toStdString();
    QStringList shown = mode.items;
    shown.sort();
    expected.sort();
    EXPECT_EQ(shown.join(u' ').toStdString(), expected.join(u' ').toStdString());
    EXPECT_EQ(captionOn, QStringLiteral("Nyelvesítés deaktiválás"));
    EXPECT_TRUE(onAfterItems) << "an item of the mode switched it off";
    EXPECT_EQ(action->text(), QStringLiteral("Nyelvesítés aktiválás"));
    EXPECT_EQ(crawl.crawler->Items(), outside);
    crawl.stop();
    ASSERT_TRUE(languageFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(languageFile.readAll() == languageBefore)
        << "the mode's saving wrote the program's language file";
}

// Every item of the program's menu definition is shown to the administrator in one of
// the sessions the crawl makes (the demo's locality and each other, every make of the
// brand box, each setting of CrawlSettings()), so that the crawl opens it; an item none
// shows is listed with why ("NOT SHOWN<tab>menu<tab><item>": it needs a Windows library, a
// live outside system, another kind of installation). A listed item a session shows fails
// too: take it off.
// Each demo user's job needs a make chosen (the counter, the Vehicle menu's new and used
// vehicles, the parts searches): the main window's brand box offers the choice to each of
// them, and the make chosen in its chooser becomes the session's.
TEST(DemoBrandChoice, EachDemoUserChoosesTheMakeInTheMainWindowsBrandBox)
{
    const struct
    {
        const char *user;
        const char *password;
    } users[] = {{Kissa, KissaPassword}, {Nagyb, NagybPassword}, {Vargae, VargaePassword}};
    for (const auto &u : users) {
        SCOPED_TRACE(u.user);
        Crawl crawl;
        crawl.start(QString::fromLatin1(u.user), QString::fromLatin1(u.password));
        ASSERT_TRUE(crawl.error.isEmpty()) << crawl.error.toStdString();
        TMainForm *form = crawl.session->form();
        // A site of one make has nothing to choose: the box stays hidden.
        if (crawl.session->Brands().size() < 2) {
            EXPECT_FALSE(form->e_brand->isVisibleTo(form));
            crawl.stop();
            continue;
        }
        ASSERT_TRUE(form->e_brand->isVisibleTo(form));
        auto *button = form->e_brand->findChild<TZEditButton *>();
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isVisibleTo(form));
        QAction *item = form->MenuItem(QStringLiteral("mi_brand_select"));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        CrawlSession::Brand other{};
        for (const CrawlSession::Brand &b : crawl.session->Brands())
            if (b.id != crawl.session->CurrentBrand() && other.id == 0)
                other = b;
        ASSERT_GT(other.id, 0);
        qiro::test::OnModal<Tchose_brand_frm> chooser([&](Tchose_brand_frm *w) {
            // The make's row clicked, then Ok.
            const int column = w->tv->SectionOf(QStringLiteral("BRAND"));
            for (int row = 0; row < w->tv->model()->rowCount(); ++row) {
                const QModelIndex index = w->tv->model()->index(row, column);
                if (index.data().toString() == other.name)
                    QTest::mouseClick(w->tv->viewport(), Qt::LeftButton, {},
                                      w->tv->visualRect(index).center());
            }
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(chooser.answered());
        EXPECT_EQ(crawl.session->CurrentBrand(), other.id);
        EXPECT_EQ(form->e_brand->text(), other.name);
        crawl.stop();
    }
}

TEST(MenuDefinition, EveryItemIsShownToTheAdministratorInACrawlSessionOrListed)
{
    CrawlServer server;
    ASSERT_NO_THROW(server.start());
    QSet<QString> shown;
    QStringList definition;
    // The demo's locality and each other, then the demo's locality under each named
    // dealer's site code.
    QList<QPair<QString, QString>> variants{{QString(), QString()}};
    for (const QString &locality : CrawlLocalities())
        variants.append({locality, QString()});
    for (const char *code : CrawlSiteCodes())
        variants.append({QString(), QString::fromLatin1(code)});
    for (const auto &[locality, siteCode] : variants) {
        SCOPED_TRACE((locality + u' ' + siteCode).toStdString());
        server.SetLocality(locality.isEmpty() ? QStringLiteral("HU") : locality);
        server.SetOwnSiteCode(siteCode);
        CrawlSession session(server.url(), QString::fromLatin1(Admin), QString::fromLatin1(AdminPassword));
        ASSERT_TRUE(session.ok()) << session.error().toStdString();
        MenuCrawler crawler(session.form(), {});
        definition = crawler.DefinitionItems();
        for (const QString &item : crawler.Items())
            shown.insert(item);
        // And what the translation mode shows, switched on from the menu.
        for (const QString &item : crawler.Items())
            if (crawler.IsSwitch(item))
                for (const QString &inMode : CrawlSwitchedMode(crawler, item, {}).items)
                    shown.insert(inMode);
        const QList<CrawlSession::Brand> brands = session.Brands();
        ASSERT_FALSE(brands.isEmpty());
        for (const CrawlSession::Brand &b : brands) {
            session.ChooseBrand(b.id);
            for (const QString &item : crawler.Items())
                shown.insert(item);
        }
    }
    server.SetLocality(QStringLiteral("HU"));
    server.SetOwnSiteCode(QString());
    // And the sessions of the settings that show rows of their own, each on a server of
    // its own.
    for (const CrawlSetting &setting : CrawlSettings()) {
        SCOPED_TRACE(setting.rule.toStdString());
        CrawlServer under;
        ASSERT_NO_THROW(under.start());
        ASSERT_NO_THROW(setting.Apply(under));
        CrawlSession session(under.url(), QString::fromLatin1(Admin), QString::fromLatin1(AdminPassword));
        ASSERT_TRUE(session.ok()) << session.error().toStdString();
        MenuCrawler crawler(session.form(), {});
        for (const QString &item : crawler.Items())
            shown.insert(item);
        for (const CrawlSession::Brand &b : session.Brands()) {
            session.ChooseBrand(b.id);
            for (const QString &item : crawler.Items())
                shown.insert(item);
        }
    }
    ASSERT_FALSE(definition.isEmpty());
    int notShown = 0;
    for (const QString &item : definition) {
        const bool listed =
            !allowedFindings().Why(QStringLiteral("NOT SHOWN"), QStringLiteral("menu"), item).isNull();
        if (!shown.contains(item)) {
            ++notShown;
            EXPECT_TRUE(listed) << "no crawl session shows " << item.toStdString()
                                << "\n  list line: NOT SHOWN\tmenu\t" << item.toStdString() << "\t<why>";
        } else {
            EXPECT_FALSE(listed) << item.toStdString() << " is shown: take its NOT SHOWN line off the list";
        }
    }
    std::printf("%lld of %lld menu items shown to the administrator\n",
                static_cast<long long>(definition.size() - notShown),
                static_cast<long long>(definition.size()));
}

// The crawl's own judgement, on one menu item whose routine a stand-in takes the place
// of for the case (the item's own routine is put back after it): a window that shows
// its data and closes on Escape, an error message, an English message where the
// language file has Hungarian, a window that will not close.
class CrawlJudgement : public ::testing::Test
{
public:
    static void SetUpTestSuite() { AdminCrawl::SetUpTestSuite(); }
    static void TearDownTestSuite() { AdminCrawl::TearDownTestSuite(); }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(crawl->error.isEmpty()) << crawl->error.toStdString();
        const TMenuDefinition definition = TMenuDefinition::FromResources();
        for (const QString &name : crawl->items) {
            const TMenuItemDef *item = definition.Find(name);
            if (item && item->command.calls.size() == 1) {
                m_item = name;
                m_opener = TModuleOpeners::OpenerName(item->command.calls.front());
                m_own = FindModuleOpener(m_opener);
                break;
            }
        }
        ASSERT_FALSE(m_item.isEmpty()) << "the menu has no item of one routine";
    }
    void TearDown() override
    {
        if (m_opener.isEmpty())
            return;
        if (m_own)
            TModuleOpeners::Register(m_opener, m_own);
        else
            TModuleOpeners::Unregister(m_opener);
    }

    ItemResult crawlWith(TModuleOpeners::Opener opener)
    {
        TModuleOpeners::Register(m_opener, std::move(opener));
        return crawl->crawler->Crawl(m_item);
    }

    Crawl *&crawl = AdminCrawl::crawl;
    QString m_item, m_opener;
    TModuleOpeners::Opener m_own;
};

// A modal window with a text.
class StandIn : public QDialog
{
public:
    explicit StandIn(QWidget *owner) : QDialog(owner)
    {
        auto *layout = new QVBoxLayout(this);
        label = new QLabel(QStringLiteral("..."), this);
        layout->addWidget(label);
    }
    QLabel *label;
};

TEST_F(CrawlJudgement, AWindowThatShowsItsDataAndClosesOnEscapeOpened)
{
    const ItemResult r = crawlWith([](QWidget *owner, const QVariantList &) {
        StandIn w(owner);
        // The text changes after the first paint, as data of a background call do.
        QTimer::singleShot(0, &w, [&w] { w.label->setText(QStringLiteral("adatok")); });
        w.exec();
        return true;
    });
    EXPECT_EQ(r.outcome, Outcome::Opened) << FormatResult(r).toStdString();
    EXPECT_GT(r.dataMs, 0);
    EXPECT_EQ(r.windows.size(), 1);
}

TEST_F(CrawlJudgement, AnErrorMessageAnEnglishTextAndAWindowThatStaysOpenFail)
{
    ItemResult r = crawlWith([](QWidget *, const QVariantList &) {
        AppMessageDlg(QStringLiteral("ORA-00942: table or view does not exist"), mtError, mbOK);
        return false;
    });
    EXPECT_EQ(r.outcome, Outcome::Error) << FormatResult(r).toStdString();
    EXPECT_TRUE(IsFailure(r.outcome));

    // 1000650's English text has a Hungarian one.
    r = crawlWith([](QWidget *, const QVariantList &) {
        AppMessageDlg(QStringLiteral("Please set copy texts for the prefix \"SZ\" in Prefix Editor !"), mtWarning, mbOK);
        return false;
    });
    EXPECT_EQ(r.outcome, Outcome::English) << FormatResult(r).toStdString();

    r = crawlWith([](QWidget *, const QVariantList &) {
        AppMessageDlg(QStringLiteral("Nincsen jogosultsága a művelethez!"), mtError, mbOK, mbOK,
                      GetLangText(1001152, QStringLiteral("You have no right for this function")));
        return false;
    });
    EXPECT_EQ(r.outcome, Outcome::Refused) << FormatResult(r).toStdString();

    r = crawlWith([](QWidget *owner, const QVariantList &) {
        // Ignores Escape and every close request.
        class Stubborn : public QDialog
        {
        public:
            using QDialog::QDialog;
            void reject() override {}
        } w(owner);
        w.exec();
        return true;
    });
    EXPECT_EQ(r.outcome, Outcome::NotClosed) << FormatResult(r).toStdString();
}

// The print system's own texts in a window (a printer's name, its make and model, its
// location and description, as the printer panel of the print windows shows them) are
// its data, not the program's English; the program's own English beside them is still
// found. The printer is the one a workstation has as its default.
TEST_F(CrawlJudgement, ThePrintSystemsTextsAreItsDataTheProgramsEnglishIsStillFound)
{
    qiro::test::TestCups cups;
    if (!cups.Ok())
        GTEST_SKIP() << cups.Reason().toStdString();
    const QString printer = QStringLiteral("Office_Printer");
    ASSERT_TRUE(cups.AddQueue(printer, true)) << cups.Reason().toStdString();
    ASSERT_TRUE(cups.Run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), printer, QStringLiteral("-D"),
                                                     QStringLiteral("Generic CUPS-PDF Printer (w/ options)"),
                                                     QStringLiteral("-L"), QStringLiteral("Second floor copy room")}))
        << cups.Reason().toStdString();

    const struct
    {
        const char *what;
        QString programText; // a caption of the window's own beside the panel
        bool english;
    } cases[] = {
        {"the panel under a Hungarian caption", QStringLiteral("Nyomtató választás"), false},
        {"the panel under an English caption", QStringLiteral("Search customer invoices"), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList shown;
        const ItemResult r = crawlWith([&](QWidget *owner, const QVariantList &) {
            StandIn w(owner);
            w.label->setText(c.programText);
            const TPrinterPanel panel = CreatePrinterPanel(&w, "l_status", "l_type", "l_port", "l_comment");
            static_cast<QVBoxLayout *>(w.layout())->addLayout(panel.layout);
            FillPrinterList(panel.printers, {printer}, 0);
            ShowPrinterState(panel);
            shown = {panel.printers->currentText(), panel.type->text(), panel.port->text(), panel.comment->text()};
            w.exec();
            return true;
        });
        // The panel showed what the print system has, English as it is.
        EXPECT_EQ(shown.join(u'|').toStdString(),
                  (printer + QStringLiteral("|Local Raw Printer|Second floor copy room|Generic CUPS-PDF Printer (w/ options)"))
                      .toStdString());
        QStringList english;
        for (const Finding &f : r.findings)
            if (f.kind == FindingKind::English)
                english << f.text;
        EXPECT_EQ(english.join(u'|').toStdString(), c.english ? c.programText.toStdString() : std::string())
            << FormatResult(r).toStdString();
    }
}

// What the crawl calls squeezed: a label, a single-line field, a tab or a column header
// narrower than what it shows, each in a small window of its own, squeezed (placed by
// hand narrower than its content) and not (laid out, or narrow by its content's design).
TEST_F(CrawlJudgement, ACutLabelFieldTabOrColumnCaptionIsFoundAWideEnoughOneIsNot)
{
    using Build = std::function<void(QDialog &)>;
    // A widget of the window's layout, at the width the layout gives it.
    const auto laidOut = [](QDialog &w, QWidget *widget) {
        auto *layout = new QVBoxLayout(&w);
        layout->addWidget(widget);
    };
    const struct
    {
        const char *what;
        Build build;
        QStringList cuts; // the findings' texts
    } cases[] = {
        {"a label narrower than its text",
         [](QDialog &w) { (new QLabel(QStringLiteral("Alapértelmezett szállító"), &w))->setGeometry(10, 10, 40, 20); },
         {QStringLiteral("Alapértelmezett szállító")}},
        {"a label at its layout's width",
         [&](QDialog &w) { laidOut(w, new QLabel(QStringLiteral("Alapértelmezett szállító"), &w)); }, {}},
        {"a narrow label that wraps its text",
         [](QDialog &w) {
             auto *label = new QLabel(QStringLiteral("Alapértelmezett szállító"), &w);
             label->setWordWrap(true);
             label->setGeometry(10, 10, 90, 60);
         },
         {}},
        {"a field narrower than the plate it shows",
         [](QDialog &w) {
             auto *edit = new QLineEdit(QStringLiteral("C-123"), &w);
             edit->setObjectName(QStringLiteral("e_plate"));
             edit->setGeometry(10, 10, 40, 24);
         },
         {QStringLiteral("field QLineEdit e_plate")}},
        {"an empty field of 26 px",
         [](QDialog &w) {
             auto *edit = new QLineEdit(&w);
             edit->setObjectName(QStringLiteral("e_supplier"));
             edit->setGeometry(10, 10, 26, 24);
         },
         {QStringLiteral("field QLineEdit e_supplier")}},
        {"a narrow field of two characters at most",
         [](QDialog &w) {
             auto *edit = new QLineEdit(QStringLiteral("HU"), &w);
             edit->setMaxLength(2);
             edit->setGeometry(10, 10, edit->fontMetrics().averageCharWidth() * 2 + 16, 24);
         },
         {}},
        {"a laid-out field that scrolls a long remark",
         [&](QDialog &w) {
             laidOut(w, new QLineEdit(QStringLiteral("A vevő kéri, hogy a javítás után hívják fel a délelőtti órákban"), &w));
         },
         {}},
        {"a combo box narrower than its item",
         [](QDialog &w) {
             auto *combo = new QComboBox(&w);
             combo->setObjectName(QStringLiteral("cb_paytype"));
             combo->addItems({QStringLiteral("Készpénz"), QStringLiteral("Átutalás")});
             combo->setGeometry(10, 10, 40, 24);
         },
         {QStringLiteral("field QComboBox cb_paytype")}},
        {"a combo box as wide as it asks",
         [&](QDialog &w) {
             auto *combo = new QComboBox(&w);
             combo->addItems({QStringLiteral("Átutalás"), QStringLiteral("Készpénzes fizetés")});
             combo->setCurrentIndex(1);
             laidOut(w, combo);
         },
         {}},
        {"a date edit narrower than its date",
         [](QDialog &w) {
             auto *date = new QDateEdit(qiro::ClockToday(), &w);
             date->setObjectName(QStringLiteral("de_from"));
             date->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
             date->setGeometry(10, 10, 50, 24);
         },
         {QStringLiteral("field QDateEdit de_from")}},
        {"a date edit and a spin box as wide as they ask",
         [](QDialog &w) {
             auto *layout = new QVBoxLayout(&w);
             auto *date = new QDateEdit(qiro::ClockToday(), &w);
             date->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
             auto *spin = new QSpinBox(&w);
             spin->setRange(0, 99999);
             spin->setValue(99999);
             layout->addWidget(date);
             layout->addWidget(spin);
             layout->addStretch();
         },
         {}},
        {"an empty date field narrower than its format",
         [](QDialog &w) {
             auto *edit = new QLineEdit(&w);
             edit->setObjectName(QStringLiteral("e_date"));
             edit->setInputMask(QStringLiteral("0000.00.00.;_"));
             edit->setGeometry(10, 10, 45, 24);
         },
         {QStringLiteral("field QLineEdit e_date")}},
        {"the program's date fields in a window made as narrow as its layout allows",
         [](QDialog &w) {
             auto *layout = new QVBoxLayout(&w);
             auto *date = new TZDateEdit(&w);
             date->SetDate(qiro::ToDateTime(qiro::ClockToday()));
             auto *empty = new TZDateEdit(&w);
             auto *interval = new TZDateIntervalEdit(&w);
             interval->SetFromDate(qiro::ToDateTime(qiro::ClockToday().addDays(-30)));
             interval->SetToDate(qiro::ToDateTime(qiro::ClockToday()));
             layout->addWidget(date);
             layout->addWidget(empty);
             layout->addWidget(interval);
             w.resize(40, 120);
         },
         {}},
        {"a tab narrower than its caption",
         [](QDialog &w) {
             auto *tabs = new QTabWidget(&w);
             tabs->setElideMode(Qt::ElideRight);
             tabs->setUsesScrollButtons(false);
             tabs->addTab(new QWidget(tabs), QStringLiteral("Alapadatok"));
             tabs->addTab(new QWidget(tabs), QStringLiteral("Munkalap tételek"));
             tabs->setGeometry(10, 10, 90, 80);
         },
         {QStringLiteral("tab \"Alapadatok\""), QStringLiteral("tab \"Munkalap tételek\"")}},
        {"tabs with room for their captions",
         [&](QDialog &w) {
             auto *tabs = new QTabWidget(&w);
             tabs->setElideMode(Qt::ElideRight);
             tabs->addTab(new QWidget(tabs), QStringLiteral("Alapadatok"));
             tabs->addTab(new QWidget(tabs), QStringLiteral("Munkalap tételek"));
             laidOut(w, tabs);
             w.resize(500, 200);
         },
         {}},
        {"a column narrower than its caption",
         [&](QDialog &w) {
             auto *grid = new QTableWidget(1, 2, &w);
             grid->setHorizontalHeaderLabels({QStringLiteral("Cikkszám"), QStringLiteral("Alapért. szállító")});
             grid->horizontalHeader()->resizeSection(1, 40);
             laidOut(w, grid);
             w.resize(500, 200);
         },
         {QStringLiteral("column \"Alapért. szállító\"")}},
        {"columns as wide as their captions",
         [&](QDialog &w) {
             auto *grid = new QTableWidget(1, 2, &w);
             grid->setHorizontalHeaderLabels({QStringLiteral("Cikkszám"), QStringLiteral("Alapért. szállító")});
             grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
             laidOut(w, grid);
             w.resize(500, 200);
         },
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Build build = c.build;
        const ItemResult r = crawlWith([build](QWidget *owner, const QVariantList &) {
            QDialog w(owner);
            build(w);
            w.exec();
            return true;
        });
        EXPECT_EQ(r.outcome, Outcome::Opened) << FormatResult(r).toStdString();
        QStringList cuts;
        for (const Finding &f : r.findings)
            if (f.kind == FindingKind::Cut)
                cuts << f.text;
        EXPECT_EQ(cuts.join(QStringLiteral(", ")).toStdString(), c.cuts.join(QStringLiteral(", ")).toStdString())
            << FormatResult(r).toStdString();
    }
}

// A search window shows its rows only after its search: the crawl presses its
// "Keresés" once and judges what the rows brought (an English column caption, an
// English item of a combo box). A button that reads "Keresés" but saves (by its name),
// or accepts a dialog, is never pressed.
TEST_F(CrawlJudgement, ASearchWindowIsJudgedAgainWithItsRowsAButtonThatSavesIsNotPressed)
{
    const struct
    {
        const char *what;
        const char *name; // the button's object name
        bool inButtonBox; // the accept button of a dialog's button box
        bool pressed;
    } cases[] = {
        {"the search button", "b_search", false, true},
        {"a search caption on a button that saves", "b_save", false, false},
        {"a search caption on a dialog's accept button", "b_find", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        int clicks = 0;
        const ItemResult r = crawlWith([&](QWidget *owner, const QVariantList &) {
            QDialog w(owner);
            auto *layout = new QVBoxLayout(&w);
            auto *kind = new QComboBox(&w);
            kind->addItem(QStringLiteral("Összes"));
            layout->addWidget(kind);
            auto *grid = new QTableWidget(0, 1, &w);
            grid->setHorizontalHeaderLabels({QStringLiteral("Vevő")});
            layout->addWidget(grid);
            auto *search = new QPushButton(QStringLiteral("&Keresés"));
            search->setObjectName(QLatin1String(c.name));
            search->setAutoDefault(false);
            if (c.inButtonBox) {
                auto *box = new QDialogButtonBox(&w);
                box->addButton(search, QDialogButtonBox::AcceptRole);
                layout->addWidget(box);
            } else {
                search->setParent(&w);
                layout->addWidget(search);
            }
            QObject::connect(search, &QPushButton::clicked, &w, [&] {
                ++clicks;
                // The rows' columns and the kinds they offer come with the reply.
                grid->setRowCount(1);
                grid->setHorizontalHeaderLabels({QStringLiteral("Customer")});
                grid->setItem(0, 0, new QTableWidgetItem(QStringLiteral("Kovács Autóház Kft.")));
                kind->addItem(QStringLiteral("Search customer invoices"));
            });
            w.exec();
            return true;
        });
        EXPECT_EQ(r.outcome, Outcome::Opened) << FormatResult(r).toStdString();
        EXPECT_EQ(clicks, c.pressed ? 1 : 0) << FormatResult(r).toStdString();
        EXPECT_EQ(r.searched.size(), c.pressed ? 1 : 0) << FormatResult(r).toStdString();
        QStringList english;
        for (const Finding &f : r.findings)
            if (f.kind == FindingKind::English)
                english << f.text;
        english.sort();
        const QStringList expected = c.pressed ? QStringList{QStringLiteral("Customer"),
                                                             QStringLiteral("Search customer invoices")}
                                               : QStringList{};
        EXPECT_EQ(english, expected) << FormatResult(r).toStdString();
    }
}

// A modeless window shown once per program and raised by its command when it is open
// already is the item's window, as a new one is; a window open before that the command
// leaves alone is not.
TEST_F(CrawlJudgement, AnOpenWindowTheCommandRaisesOpenedOneItLeavesAloneDidNot)
{
    QWidget *owner = crawl->session->form();
    StandIn modeless(owner);
    modeless.setModal(false);
    modeless.setWindowTitle(QStringLiteral("Napló"));
    modeless.show();
    ASSERT_TRUE(modeless.isVisible());

    ItemResult r = crawlWith([&modeless](QWidget *, const QVariantList &) {
        modeless.show();
        modeless.raise();
        modeless.activateWindow();
        return true;
    });
    EXPECT_EQ(r.outcome, Outcome::Opened) << FormatResult(r).toStdString();
    EXPECT_EQ(r.windows, QStringList{QStringLiteral("QDialog \"Napló\"")}) << FormatResult(r).toStdString();
    EXPECT_FALSE(modeless.isVisible()) << "the crawl closes the raised window as its own";

    modeless.show();
    r = crawlWith([](QWidget *, const QVariantList &) { return true; });
    EXPECT_EQ(r.outcome, Outcome::NoWindow) << FormatResult(r).toStdString();
    EXPECT_TRUE(r.windows.isEmpty()) << FormatResult(r).toStdString();
    EXPECT_TRUE(modeless.isVisible());
}

// Items of the built areas that opened nothing once: each opens its window, or tells
// what it started on the server.
class BuiltItems : public ::testing::Test
{
public:
    static void SetUpTestSuite() { AdminCrawl::SetUpTestSuite(); }
    static void TearDownTestSuite() { AdminCrawl::TearDownTestSuite(); }

protected:
    Crawl *&crawl = AdminCrawl::crawl;
};

TEST_F(BuiltItems, OpenTheirWindowsOrSayWhatTheyStarted)
{
    ASSERT_TRUE(crawl->error.isEmpty()) << crawl->error.toStdString();
    const struct
    {
        const char *item;
        const char *window;  // the class of the window it opens
        const char *message; // or the message it shows
    } cases[] = {
        {"repirs1", "Tjob_search_frm", nullptr},
        {"Jelenlti1", "Tattandance_types_frm", nullptr},
        {"webview1", "Tbrowserfrm", nullptr},
        {"Unlock1", "Tunlockfrm", nullptr},
        {"HotkeyMenu", "THotKeys_Frm", nullptr},
        {"miLogViewer", "TZLogViewerForm", nullptr},
        {"miClientManager", "TZRPCClientManagerForm", nullptr},
        {"mi_BDY_partlist", nullptr, "Az import a szerveren elindítva."},
        {"mi_interfaces_ford_ows_basedata_import", nullptr, "A folyamat sikeresen véget ért"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.item);
        ASSERT_TRUE(crawl->items.contains(name)) << c.item << " is not shown to the administrator";
        const ItemResult r = crawl->crawler->Crawl(name);
        if (c.window) {
            EXPECT_EQ(r.outcome, Outcome::Opened) << FormatResult(r).toStdString();
            EXPECT_TRUE(r.windows.value(0).startsWith(QString::fromLatin1(c.window))) << FormatResult(r).toStdString();
        } else {
            // A wait window may stand while the server works.
            EXPECT_TRUE(r.outcome == Outcome::Message || r.outcome == Outcome::Opened) << FormatResult(r).toStdString();
            EXPECT_TRUE(r.messages.contains(QString::fromUtf8(c.message))) << FormatResult(r).toStdString();
        }
    }
}

// The log viewer is one window of the core window, shown once per program: its item
// raises it when it is open already, and the crawl counts it and closes it either way.
TEST_F(BuiltItems, TheLogViewerOpensOnceAndIsRaisedWhenOpenAlready)
{
    ASSERT_TRUE(crawl->error.isEmpty()) << crawl->error.toStdString();
    TZApplicationCore *core = qiro::ApplicationCore();
    ASSERT_TRUE(core && core->RpcMainForm()) << "the crawl's session has no core window";
    TZRPCApplicationMainForm *coreWindow = core->RpcMainForm();
    TZLogViewerForm *viewer = coreWindow->GetLogViewer();
    viewer->hide();

    for (const bool openBefore : {false, true}) {
        SCOPED_TRACE(openBefore ? "open already" : "closed");
        if (openBefore)
            coreWindow->ShowLogViewer();
        ASSERT_EQ(viewer->isVisible(), openBefore);
        const ItemResult r = crawl->crawler->Crawl(QStringLiteral("miLogViewer"));
        EXPECT_EQ(r.outcome, Outcome::Opened) << FormatResult(r).toStdString();
        ASSERT_EQ(r.windows.size(), 1) << FormatResult(r).toStdString();
        EXPECT_TRUE(r.windows.front().startsWith(QStringLiteral("TZLogViewerForm"))) << FormatResult(r).toStdString();
        EXPECT_FALSE(viewer->isVisible()) << "the crawl closed it";
        EXPECT_EQ(coreWindow->GetLogViewer(), viewer);
        EXPECT_EQ(coreWindow->findChildren<TZLogViewerForm *>().size(), 1);
    }
}

// The crawl judges a window by the room users give it: on the offscreen platform its
// screen is the smallest one the program is made for, not the platform's own 800×800
// (a window there shows narrower, and its captions cut, than on any user's screen).
TEST(CrawlScreen, IsTheSmallestScreenUsersHave)
{
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "the crawl runs on " << QGuiApplication::platformName().toStdString();
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->geometry(), QRect(0, 0, CrawlScreenWidth, CrawlScreenHeight));
    EXPECT_EQ(screen->availableGeometry().size(), QSize(CrawlScreenWidth, CrawlScreenHeight));
    EXPECT_EQ(QGuiApplication::screens().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Chunk, AdminCrawl, ::testing::Range(0, Chunks));
INSTANTIATE_TEST_SUITE_P(Chunk, NonAdminCrawl, ::testing::Range(0, Chunks));
INSTANTIATE_TEST_SUITE_P(Chunk, ServiceAdvisorCrawl, ::testing::Range(0, Chunks));
INSTANTIATE_TEST_SUITE_P(Chunk, CashierCrawl, ::testing::Range(0, Chunks));
INSTANTIATE_TEST_SUITE_P(Chunk, BrandCrawl, ::testing::Range(0, BrandCrawl::BrandChunks));

} // namespace
