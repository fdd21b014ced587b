// The post-login steps of the global data module against the reference server: the
// session's brand and site, the site code, the status panels, the site change, the
// terminal's stored settings, the current year, the icon colour, the serial port and
// the idle timer.

#include "postloginfixture.h"
#include "base/clock.h"

#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zform.h"
#include "controls/zmenus.h"
#include "framework/ui/programinfo.h"
#include "languagefilescope.h"
#include "shell/basedatasmodul.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"

#include <QDate>
#include <QImage>
#include <QJsonDocument>
#include <QScopeGuard>

using shelltest::indexOf;
using shelltest::paramsOf;
using shelltest::PostLoginTest;
using shelltest::Sent;

namespace {

// Puts the recorded requests into one text for failure messages, one line per request: the method
// name directly followed by its parameters as compact JSON.
QString sentText(const QList<Sent> &sent)
{
    QStringList out;
    for (const Sent &s : sent)
        out << s.method + QString::fromUtf8(QJsonDocument(s.params).toJson(QJsonDocument::Compact));
    return out.join(u'\n');
}

// --- Session brand and site ---------------------------------------------------------

TEST_F(PostLoginTest, ChainSetsTheBrandAndSiteBarFromTheUsersSitesAndBrands)
{
    // A row is one login and what the main window must show after the chain. Brand 0 with an empty
    // name stands for no brand chosen.
    struct Case
    {
        const char *user;
        const char *password;
        int site;
        QString siteName;
        int brand;
        QString brandName;
        bool brandBar;   // e_brand, l_brand and "Márka váltás"
        bool siteButton; // e_site's button and "Telephely váltás" enabled
        QStringList messages;
    };
    // Site 1 has FORD and KIA, site 2 only KIA; both sites exist, so the site edit shows.
    // Every site with users has its default bank, so nobody is told to name one.
    const Case cases[] = {
        {"kissa", "secret", 1, QStringLiteral("Budapest"), 0, QString(), true, false, {}},
        {"admin", "admin", 1, QStringLiteral("Budapest"), 0, QString(), true, true, {}},
        {"nagyb",
         "secret2",
         2,
         QStringLiteral("Győr"),
         2,
         QStringLiteral("KIA"),
         false,
         true, // the service advisor may switch to Budapest, where the workshop's stores are
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.user);
        // The recorded dialogs pile up over the rows, so they are emptied before each login.
        dialogs.texts.clear();
        ASSERT_TRUE(startSession(QString::fromUtf8(c.user), QString::fromUtf8(c.password)));
        // Takes away the requests of the login itself, so that the list below holds just what the
        // chain sent.
        takeSent();
        ASSERT_TRUE(runChain());
        const QList<Sent> sent = takeSent();

        EXPECT_EQ(dialogs.texts, c.messages);
        EXPECT_EQ(dm->CurrentSiteId(), c.site);
        EXPECT_EQ(dm->CurrentBrandId(), c.brand);
        EXPECT_EQ(dm->CurrentBrandName(), c.brandName);
        EXPECT_EQ(form->e_brand->text(), c.brandName);
        EXPECT_EQ(form->e_site->text(), c.siteName);
        EXPECT_TRUE(form->pnlBrand->isVisible());
        EXPECT_EQ(form->e_brand->isVisible(), c.brandBar);
        EXPECT_EQ(form->l_brand->isVisible(), c.brandBar);
        EXPECT_TRUE(form->e_site->isVisible());
        EXPECT_TRUE(form->lb_site->isVisible());
        EXPECT_EQ(form->e_site->ButtonVisible(), c.siteButton);
        // A missing menu item has to stop the test here, because the next line dereferences it.
        ASSERT_NE(form->MenuItem(QStringLiteral("mi_brand_select")), nullptr);
        EXPECT_EQ(form->MenuItem(QStringLiteral("mi_brand_select"))->isVisible(), c.brandBar);
        ASSERT_NE(form->MenuItem(QStringLiteral("mi_site_select")), nullptr);
        EXPECT_TRUE(form->MenuItem(QStringLiteral("mi_site_select"))->isVisible());
        EXPECT_EQ(form->MenuItem(QStringLiteral("mi_site_select"))->isEnabled(), c.siteButton);

        // The server works in the brand the client shows, told after the brand list was
        // read and before the terminal's settings are.
        const int brands = indexOf(sent, QStringLiteral("ClientSupportInterface.get_system_brands"));
        // indexOf gives the position in the request list, or -1 when the method was not sent. The
        // next two searches start from the position found before them, so that an earlier request
        // of the same name is not taken for the one meant.
        const int told = indexOf(sent, QStringLiteral("ClientSupportInterface.set_session_brand"));
        const int terminal = indexOf(sent, QStringLiteral("ClientSupportInterface.get_terminal_data"), told);
        const int ini = indexOf(sent, QStringLiteral("ClientSupportInterface.get_ini_file_data"), terminal);
        // Needed besides the comparisons: with no brand list request, brands would be -1 and any
        // later position would pass as greater.
        EXPECT_GE(brands, 0) << sentText(sent).toStdString();
        EXPECT_GT(told, brands) << sentText(sent).toStdString();
        EXPECT_GT(terminal, told) << sentText(sent).toStdString();
        EXPECT_GT(ini, terminal) << sentText(sent).toStdString();
        // Exactly one call is expected, and it is made for brand 0 too: the first two rows send 0,
        // the third sends 2.
        EXPECT_EQ(paramsOf(sent, QStringLiteral("ClientSupportInterface.set_session_brand")),
                  QList<QJsonArray>{QJsonArray{c.brand}});
    }
}

TEST_F(PostLoginTest, ASiteWithoutADefaultBankIsToldAtLogin)
{
    // Site 2 is where this user starts, so the missing bank concerns his own site.
    serverSql(QStringLiteral("update site set default_bank_id = 0, default_bank_name = null where site_id = 2"));
    dialogs.texts.clear();
    ASSERT_TRUE(startSession(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    // The message is a notice, not a refusal: the chain still succeeds and the session stays on
    // site 2.
    ASSERT_TRUE(runChain());
    EXPECT_EQ(dm->CurrentSiteId(), 2);
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("Alapértelmezett bankszámla kötelező!")});
}

// The login itself succeeds. It is the brand and site step that compares the start-up site with
// the user's sites and stops.
TEST_F(PostLoginTest, UserWhoseStartUpSiteIsNotAmongHisSitesIsRefused)
{
    // nagyb starts on his default site 2 but may only work on site 1.
    serverSql(QStringLiteral("delete from usr_site where user_id = 3"));
    serverSql(QStringLiteral("insert into usr_site (user_id, site_id) values (3, 1)"));
    ASSERT_TRUE(startSession(QStringLiteral("nagyb"), QStringLiteral("secret2")));
    // Makes sure the session really starts on the site that was just taken from the user;
    // otherwise the refusal below would have another cause.
    ASSERT_EQ(dm->CurrentSiteId(), 2);
    takeSent();

    // The step is called directly instead of through the chain, so the false result and the single
    // message belong to it alone.
    EXPECT_FALSE(dm->initSessionBrand_site());
    EXPECT_EQ(dialogs.texts,
              QStringList{QStringLiteral(
                  "Loggedin user (Nagy Béla) is not authorized to this site (Demo Autóház Kft.), "
                  "please contact your system administrator!")});
    const QList<Sent> sent = takeSent();
    // The step must give up before it tells the server a brand, and the brand and site edit stay
    // unset as well.
    EXPECT_EQ(indexOf(sent, QStringLiteral("ClientSupportInterface.set_session_brand")), -1)
        << sentText(sent).toStdString();
    EXPECT_EQ(dm->CurrentBrandId(), 0);
    EXPECT_TRUE(form->e_site->text().isEmpty());
}

// Feeds the own-site record to the module with different codes and asks checkSiteCode about each,
// without a new login per code.
TEST_F(PostLoginTest, SiteCodeMustBeDeclared)
{
    ASSERT_TRUE(startSession(QStringLiteral("kissa"), QStringLiteral("secret")));
    // The real record is read once and serves as the pattern for all rows. The second argument is
    // the site.
    const QVariant ownSite =
        session->Call(QStringLiteral("ClientSupportInterface.get_own_site_data"), {0, 1});
    const QString refused =
        QStringLiteral("Site code must be declared, please contact your system administrator!");
    const struct
    {
        // The code is compared as a whole: 999 is refused while its neighbours 998 and 9999 pass.
        // Blanks alone count as no code, like the empty text.
        const char *code;
        bool ok;
    } cases[] = {{"999", false}, {"   ", false}, {"", false}, {"001", true}, {"998", true}, {"9999", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        dialogs.texts.clear();
        // Works on a copy, so the server's record stays unchanged and the rows differ in nothing
        // but the code.
        QVariant document = ownSite;
        JsonPut(document, QStringLiteral("code"), QString::fromUtf8(c.code));
        dm->SetOwnSiteData(document);
        // The record must hold the code exactly as given, blanks included, so that the judgement
        // below is made by checkSiteCode and not by the reading of the record.
        ASSERT_EQ(dm->OwnSiteData().code, QString::fromUtf8(c.code));
        EXPECT_EQ(dm->checkSiteCode(), c.ok);
        EXPECT_EQ(dialogs.texts, c.ok ? QStringList() : QStringList{refused});
    }
}

// The instance number must be the same in three places: the shared module, the window caption and
// the client entry of the start-up request.
TEST_F(PostLoginTest, TheCaptionSuffixAndTheStartUpRequestNameThisCopysInstanceNumber)
{
    // An earlier copy of the program for this user: the session's shared module registers
    // after it and so gets a later number.
    TZProgramInfo earlier;
    // Declared after the earlier copy on purpose, as the later registration gets the higher
    // number. Both objects live to the end of the test and so keep their numbers while the chain
    // runs.
    TShared_Data_Mod shared;
    ASSERT_NE(shared.ProgramInfo(), nullptr);
    const int number = shared.ProgramInfo()->InstanceNumber();
    ASSERT_GT(number, earlier.InstanceNumber());
    // Empties the request log, so that the start-up request found below comes from the login that
    // follows.
    takeSent();
    loginAndRunChain();
    EXPECT_TRUE(GetFormCaptionSuffix().endsWith(QStringLiteral(" | Instance: ") + QString::number(number)))
        << GetFormCaptionSuffix().toStdString();
    // The start-up request names the client: its application, version and copy.
    const QList<QJsonArray> init =
        paramsOf(takeSent(), QStringLiteral("ClientSupportInterface.get_init_data"));
    ASSERT_FALSE(init.isEmpty());
    // The client is described by the sixth parameter, an array of application, version and
    // instance number. Its size is checked before the entries are read.
    const QJsonArray client = init.constFirst().at(5).toArray();
    ASSERT_EQ(client.size(), 3) << QJsonDocument(init.constFirst()).toJson().toStdString();
    EXPECT_EQ(client.at(0).toString(), QStringLiteral("qiro-clnt"));
    EXPECT_EQ(client.at(2).toInt(), number);
}

// --- Status panels --------------------------------------------------------------------

TEST_F(PostLoginTest, ScreenInfoWritesTheStatusPanelsAndAttachesTheMenuOnlyWhenLoggedIn)
{
    // One login serves all rows. The screen step is then called by hand with each pair of states,
    // so a row also shows that the texts and the menu of the previous row are undone.
    loginAndRunChain();
    const QString year = QString::number(qiro::ClockToday().year());
    const QString sessionYear = QString::number(dm->CurrentYear());
    // The logged-in row expects the session's year, so that year has to be set for the row to mean
    // anything.
    ASSERT_NE(dm->CurrentYear(), 0);
    // The status panel shows this text on two lines; the line break with its blanks matters again
    // for the window title below.
    const QString dataSystem = QStringLiteral("reference (127.0.0.1) \r\n BP(001)");
    struct Case
    {
        // The two states are separate inputs. The user name, the session year and the menu need
        // both, while the data system and the online text follow the connection alone.
        bool loggedIn;
        bool connected;
        QString user, data, online, year;
        bool menu;
    };
    const Case cases[] = {
        {true, true, QStringLiteral("Kiss Anna (kissa)"), dataSystem, QStringLiteral("ON line: "),
         sessionYear, true},
        {false, true, QStringLiteral("Nem hitelesített"), dataSystem, QStringLiteral("ON line: "), year,
         false},
        {false, false, QStringLiteral("Nem hitelesített"), QStringLiteral("Nincs bejelentkezve"),
         QStringLiteral("OFF line: "), year, false},
        // Logged in but the session gone: nobody is shown.
        {true, false, QStringLiteral("Nem hitelesített"), QStringLiteral("Nincs bejelentkezve"),
         QStringLiteral("OFF line: "), year, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.loggedIn << c.connected);
        dm->setMainFormScreenInfo(c.loggedIn, c.connected);
        EXPECT_EQ(form->PanelText(1), QStringLiteral("Ügyintéző: ") + c.user);
        EXPECT_EQ(form->PanelText(2), QStringLiteral("Adatrendszer: ") + c.data);
        // Only the beginning is compared, because the client's own version follows it.
        EXPECT_TRUE(
            form->PanelText(3).startsWith(QStringLiteral(" Server verzió: 3.972.02.07; Cliens verzió: ")))
            << form->PanelText(3).toStdString();
        EXPECT_TRUE(form->PanelText(3).endsWith(u','));
        EXPECT_EQ(form->PanelText(4), c.online);
        EXPECT_EQ(form->PanelText(5), QStringLiteral("Aktuális év : ") + c.year);
        EXPECT_EQ(form->MenuAttached(), c.menu);
        EXPECT_EQ(form->menuQiro->isVisible(), c.menu);
        EXPECT_EQ(form->pnlBrand->isVisible(), c.menu);
        // The title bar gets the data-system text on one line.
        QString oneLine = c.data;
        // A title bar takes one line, so the break and the blanks around it become a single blank
        // before the suffix is compared.
        oneLine.replace(QStringLiteral(" \r\n "), QStringLiteral(" "));
        EXPECT_EQ(GetFormCaptionSuffix(), QStringLiteral(" - ") + oneLine + QStringLiteral(" | Instance: 1"));
        EXPECT_FALSE(form->windowTitle().contains(u'\n') || form->windowTitle().contains(u'\r'))
            << form->windowTitle().toStdString();
    }
    // The suffix goes with the main window: windows made afterwards name no data system.
    form.reset();
    // Destroying the form must clear the shared suffix, which windows created later would
    // otherwise pick up.
    EXPECT_EQ(GetFormCaptionSuffix(), QString());
}

TEST_F(PostLoginTest, TheOnlineInvoiceItemsFollowTheInvoicingAreasAnswer)
{
    // The invoicing area tells whether online invoice reporting is active; the maintenance
    // menu's online-invoice items (queue, settings, validation, other systems' invoices)
    // follow it for a user with the rights.
    const auto previous = TNeighbourServices::NavOnlineInvoiceActiveHook();
    // The hook is reached through a static accessor and outlives this test. The guard puts the old
    // one back even when an ASSERT leaves the function early.
    const auto restore = qScopeGuard([&] { TNeighbourServices::NavOnlineInvoiceActiveHook() = previous; });
    for (const bool active : {false, true}) {
        SCOPED_TRACE(testing::Message() << "active " << active);
        // Set before the login, because the chain decides the visibility of the menu items while
        // it runs.
        TNeighbourServices::NavOnlineInvoiceActiveHook() = [active] { return active; };
        closeSession();
        // The admin user has the rights these items ask for, so the hook's answer is what decides
        // between the two rounds.
        loginAndRunChain(QStringLiteral("admin"), QStringLiteral("admin"));
        for (const char *item : {"mi_nav_online_invoice_setting", "mi_nav_online_invoice_queue",
                                 "mi_nav_online_invoice_validating_tax_number", "mi_query_external_invoice",
                                 "mi_import_external_invoice", "mi_nav_online_invoice"})
            EXPECT_EQ(form->MenuItemVisible(QString::fromLatin1(item)), active) << item;
    }
}

TEST_F(PostLoginTest, UserTextIsTheDisplayNameAloneWhenItIsTheLoginName)
{
    // With a different display name the panel reads "Kiss Anna (kissa)"; when the two names are
    // equal the bracketed part would just repeat the first.
    serverSql(QStringLiteral("update users set displayname = 'kissa' where user_id = 2"));
    loginAndRunChain();
    EXPECT_EQ(form->PanelText(1), QStringLiteral("Ügyintéző: kissa"));
}

// --- Site change ----------------------------------------------------------------------

// A third site, Szeged, with KIA and MAZDA, on which kissa may work too.
const char *const kSzegedSite[] = {
    "insert into site (site_id, code, name, site_name, short_name, default_bank_id, brand_id) "
    "values (3, '003', 'Demo Autóház Kft.', 'Szeged', 'SZ', 1, 0)",
    "insert into site_brand (site_id, brand_id) values (3, 2)",
    "insert into site_brand (site_id, brand_id) values (3, 3)",
    "insert into usr_site (user_id, site_id) values (2, 3)",
};

// Walks through the outcomes of a site change: nothing chosen, the same site, a site with one
// brand, a site without the session's brand and a site that has it.
TEST_F(PostLoginTest, SwitchSessionSiteMovesTheSessionAndItsBrand)
{
    // kissa may also work on site 2 (KIA only) and on Szeged.
    for (const char *sql : kSzegedSite)
        serverSql(QString::fromUtf8(sql));
    serverSql(QStringLiteral("insert into usr_site (user_id, site_id) values (2, 2)"));

    struct Case
    {
        const char *name;
        int brandBefore; // the session's brand before the change
        int chosen;      // 0: the chooser was cancelled
        int site;
        QString siteName, siteCode;
        int brand;
        QString brandName;
        bool brandBar;
    };
    // On a real change the brand is kept if the new site has it (2 to Szeged stays 2). Otherwise
    // it falls to 0 (1 to Szeged), unless the site has a single brand, which is then taken (1 to
    // Győr gives 2).
    const Case cases[] = {
        {"cancelled", 1, 0, 1, QStringLiteral("Budapest"), QStringLiteral("001"), 1, QStringLiteral("FORD"),
         true},
        {"same site", 1, 1, 1, QStringLiteral("Budapest"), QStringLiteral("001"), 1, QStringLiteral("FORD"),
         true},
        {"one brand", 1, 2, 2, QStringLiteral("Győr"), QStringLiteral("002"), 2, QStringLiteral("KIA"),
         false},
        {"brand not there", 1, 3, 3, QStringLiteral("Szeged"), QStringLiteral("003"), 0, QString(), true},
        {"brand there", 2, 3, 3, QStringLiteral("Szeged"), QStringLiteral("003"), 2, QStringLiteral("KIA"),
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Logging in again brings every row back to site 1, so a row does not start from the site
        // the previous one moved to.
        loginAndRunChain();
        dm->SetSessionBrand(c.brandBefore, true, 0);
        ASSERT_EQ(dm->CurrentBrandId(), c.brandBefore);
        // Drops the login requests and the brand call made just above; the expectations below
        // count the brand calls of the site change alone.
        takeSent();

        // Starts at a value no site has, so a chooser that was never opened is noticed.
        int offered = -1;
        // Stands in for the site dialog: it notes which site it was opened with and returns the
        // row's choice.
        Tdata_mod::SiteChooser() = [&](QWidget *, int current) {
            offered = current;
            return c.chosen;
        };
        form->mi_site_selectClick();
        const QList<Sent> sent = takeSent();

        EXPECT_EQ(offered, 1);
        EXPECT_EQ(dm->CurrentSiteId(), c.site);
        EXPECT_EQ(dm->OwnSiteId(), c.site);
        EXPECT_EQ(dm->OwnSiteData().code, c.siteCode);
        EXPECT_EQ(form->e_site->text(), c.siteName);
        EXPECT_EQ(dm->CurrentBrandId(), c.brand);
        EXPECT_EQ(dm->CurrentBrandName(), c.brandName);
        EXPECT_EQ(form->e_brand->text(), c.brandName);
        EXPECT_EQ(form->e_brand->isVisible(), c.brandBar);
        EXPECT_EQ(form->l_brand->isVisible(), c.brandBar);
        EXPECT_EQ(form->MenuItem(QStringLiteral("mi_brand_select"))->isVisible(), c.brandBar);
        // Cancelling and choosing the current site are treated alike: the server hears nothing,
        // and the checks of the requests do not apply.
        if (c.site == 1) {
            EXPECT_TRUE(sent.isEmpty()) << sentText(sent).toStdString();
            continue;
        }
        // The server is told the new site exactly once.
        EXPECT_EQ(paramsOf(sent, QStringLiteral("ClientSupportInterface.set_session_site")),
                  QList<QJsonArray>{QJsonArray{c.site}});
        // The own site's record is read for the new site.
        const QList<QJsonArray> ownSite =
            paramsOf(sent, QStringLiteral("ClientSupportInterface.get_own_site_data"));
        ASSERT_FALSE(ownSite.isEmpty()) << sentText(sent).toStdString();
        EXPECT_EQ(ownSite.first().at(1).toInt(), c.site);
        // A brand the new site lacks is dropped on the server too (it must not go on
        // filtering by it); then only the site's single brand is chosen and told.
        const QList<QJsonArray> told =
            paramsOf(sent, QStringLiteral("ClientSupportInterface.set_session_brand"));
        // Built from the row. From brand 1 to Győr gives 0 and then 2, from brand 1 to Szeged
        // gives 0, and from brand 2 to Szeged gives no call, as the brand stays.
        QList<QJsonArray> expected;
        if (c.brandBefore != 0 && c.brandBefore != c.brand)
            expected << QJsonArray{0};
        if (c.chosen == 2)
            expected << QJsonArray{2};
        EXPECT_EQ(told, expected) << sentText(sent).toStdString();
        EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
    }
}

// Without the site chooser (its area not installed) the site change says so in the user's
// language and changes nothing.
TEST_F(PostLoginTest, TheSiteChangeWithoutItsChooserSaysSoInTheUsersLanguage)
{
    // Opened before the login, so that the program starts with the language file in place, and
    // kept until the test ends.
    choosertest::LanguageFileScope language{0};
    loginAndRunChain();
    // Takes the chooser out and leaves an empty function, which is how a chooser that is not
    // installed looks. The guard on the next line puts it back.
    auto chooser = std::exchange(Tdata_mod::SiteChooser(), {});
    const auto restore = qScopeGuard([&] { Tdata_mod::SiteChooser() = chooser; });
    takeSent();
    dialogs.texts.clear();
    form->mi_site_selectClick();
    ASSERT_EQ(dialogs.texts.size(), 1) << dialogs.texts.join(u'|').toStdString();
    // The message starts with the name of the function, so only its fixed ending is compared.
    EXPECT_TRUE(dialogs.texts.first().endsWith(QStringLiteral("funkció ebben a verzióban nem érhető el.")))
        << dialogs.texts.first().toStdString();
    EXPECT_EQ(dm->CurrentSiteId(), 1);
    EXPECT_TRUE(takeSent().isEmpty());
}

// Breaks the site change at a different request in each row and then expects the client, the
// server's session and the window to agree on the old site. Afterwards the same change is made
// without faults, to show that nothing was left half done.
TEST_F(PostLoginTest, AFailedSiteChangePutsEverythingBackAndSaysSo)
{
    for (const char *sql : kSzegedSite)
        serverSql(QString::fromUtf8(sql));
    const QString siteCall = QStringLiteral("ClientSupportInterface.set_session_site");

    struct Case
    {
        // More than a label: the check of the site calls is left out for a row whose name contains
        // "gone", so renaming a row can change what is tested.
        const char *name;
        // Faults of the requests after the choice, in order ("delay" lets one through).
        QStringList faults;
        // The faults before the last one are injected once each. The last one is repeated this
        // many times, so 1000 outlasts the retries.
        int faultCount; // of the last fault
        // The sites sent to the server, in order. 3 followed by 1 means the server had accepted
        // the new site and was told to go back.
        QList<QJsonArray> siteCalls;
    };
    // A "delay" uses up one request without failing it. With delay and error, set_session_site
    // gets through and the read of the site record fails; with two delays the record arrives too
    // and the brand list fails.
    const Case cases[] = {
        // The server never heard of the new site: nothing to put back there.
        {"the server refuses the site", {QStringLiteral("error")}, 1, {QJsonArray{3}}},
        // The server went away: every retry fails.
        {"the server is gone", {QStringLiteral("drop")}, 1000, {}},
        // The server took the site, then went away before the site's record came:
        // its session goes back to the old site.
        {"the site record fails", {QStringLiteral("delay"), QStringLiteral("error")}, 1,
         {QJsonArray{3}, QJsonArray{1}}},
        // Everything up to the brand list came: the brand list is read again.
        {"the brand list fails",
         {QStringLiteral("delay"), QStringLiteral("delay"), QStringLiteral("error")},
         1,
         {QJsonArray{3}, QJsonArray{1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        loginAndRunChain();
        dm->SetSessionBrand(1, true, 0);
        // The suffix and the login data's site are noted before the change, since the rollback
        // must restore these as well as the module's own fields.
        const QString suffixBefore = GetFormCaptionSuffix();
        const int loginSiteBefore = qiro::CurrentLoginData().SiteId;
        // The suffix must contain the old site's code, or finding it unchanged later would prove
        // nothing about the site.
        ASSERT_TRUE(suffixBefore.contains(QStringLiteral("001"))) << suffixBefore.toStdString();
        takeSent();
        dialogs.texts.clear();

        int offered = -1;
        Tdata_mod::SiteChooser() = [&](QWidget *, int current) {
            offered = current;
            return 3;
        };
        // Queues the faults in the order of the requests they are meant for. This has to happen
        // after the login, whose requests would otherwise use them up.
        for (int i = 0; i < c.faults.size(); ++i)
            server.injectFault(c.faults.at(i), i + 1 == c.faults.size() ? c.faultCount : 1, 0,
                               QStringLiteral("ORA-03113: end-of-file on communication channel"));
        form->mi_site_selectClick();
        // Removes what is left of a repeated fault, so the second change at the end of the loop
        // meets a working server.
        server.clearFaults();
        const QList<Sent> sent = takeSent();

        // One state everywhere: the old site and brand.
        EXPECT_EQ(dm->CurrentSiteId(), 1);
        EXPECT_EQ(dm->OwnSiteId(), 1);
        // The login data hold a site of their own, apart from the module's, and both have to come
        // back.
        EXPECT_EQ(qiro::CurrentLoginData().SiteId, loginSiteBefore);
        EXPECT_EQ(dm->OwnSiteData().code, QStringLiteral("001"));
        EXPECT_EQ(form->e_site->text(), QStringLiteral("Budapest"));
        EXPECT_EQ(dm->CurrentBrandId(), 1);
        EXPECT_EQ(form->e_brand->text(), QStringLiteral("FORD"));
        EXPECT_EQ(GetFormCaptionSuffix(), suffixBefore);
        // With the connection dropped, the call is tried several times, so the row sets no
        // expectation for the recorded calls.
        if (!QString::fromLatin1(c.name).contains(QLatin1String("gone"))) {
            EXPECT_EQ(paramsOf(sent, siteCall), c.siteCalls) << sentText(sent).toStdString();
        }
        // Said plainly, once.
        ASSERT_EQ(dialogs.texts.size(), 1) << dialogs.texts.join(u'|').toStdString();
        EXPECT_TRUE(dialogs.texts.first().startsWith(
            QStringLiteral("A telephely nem váltható, a program a(z) Budapest telephelyen marad.")))
            << dialogs.texts.first().toStdString();

        // The chooser offers the old site, and choosing the new one again does change.
        dialogs.texts.clear();
        form->mi_site_selectClick();
        EXPECT_EQ(offered, 1);
        // The second attempt sends the new site again. A client that still believed itself on site
        // 3 would send nothing, as choosing the current site does.
        EXPECT_EQ(paramsOf(takeSent(), siteCall), QList<QJsonArray>{QJsonArray{3}});
        EXPECT_EQ(dm->CurrentSiteId(), 3);
        EXPECT_EQ(form->e_site->text(), QStringLiteral("Szeged"));
        EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
    }
}

// --- The terminal's stored settings and the current year --------------------------------

TEST_F(PostLoginTest, IniFileDataReadsTheTerminalsSettingsInAnyLetterCase)
{
    // One stored profile row as the terminal's settings hold it.
    struct Row
    {
        const char *section, *code;
        // The terminal the row belongs to. The xls_dir row is stored under 0 and is still read for
        // terminal 7.
        int terminal;
        // A row fills one of these three and leaves the others empty; type tells which: F for the
        // flag, N for the number and S for the text.
        QVariant flag, number, text;
        const char *type;
    };
    // The stored rows and the values the module must have after reading them.
    struct Case
    {
        const char *name;
        std::vector<Row> rows;
        QString exportDir, xlsDir, edifactDir, ewanpi;
        int year;
        bool quick, quickOnVouchers;
        int debug;
        QKeySequence lockShortcut;
    };
    // The empty case has to come first, because the rows written for the second case stay on the
    // server. The second case mixes upper and lower case in sections and codes on purpose.
    const Case cases[] = {
        {"nothing stored",
         {},
         QString(),
         QString(),
         QString(),
         QString(),
         0,
         false,
         false,
         0,
         QKeySequence()},
        {"stored rows",
         {{"vnkini_store", "EXPORT_DIR", 7, {}, {}, QStringLiteral("/srv/export"), "S"},
          {"VNKINI_STORE", "xls_dir", 0, {}, {}, QStringLiteral("/srv/xls"), "S"},
          {"Vnkini_Store", "Edifact_Imp_Dir", 7, {}, {}, QStringLiteral("/srv/edifact"), "S"},
          {"VNKINI_STORE", "eewanpipath", 7, {}, {}, QStringLiteral("/opt/ewanpi"), "S"},
          {"VNKINI_STORE", "DEFAULT_YEAR", 7, {}, 2023, {}, "N"},
          {"vnkini_store", "Quick_Login_Enabled", 7, QStringLiteral("y"), {}, {}, "F"},
          {"zenthoapi", "debug", 7, {}, 1, {}, "N"},
          {"shortcuts", "MI_LOCK_WINDOW", 7, {}, {}, QStringLiteral("Ctrl+L"), "S"}},
         QStringLiteral("/srv/export"),
         QStringLiteral("/srv/xls"),
         QStringLiteral("/srv/edifact"),
         QStringLiteral("/opt/ewanpi"),
         2023,
         true,
         false,
         1,
         QKeySequence(QStringLiteral("Ctrl+L"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startSession(QStringLiteral("kissa"), QStringLiteral("secret")));
        // The rows go in through the module's own writing call, after the session has started and
        // before the settings are read.
        for (const Row &r : c.rows)
            dm->WriteUserProfileValue(QString::fromLatin1(r.section), QString::fromLatin1(r.code), 0,
                                      r.terminal, 0, r.flag, r.number, r.text, QString::fromLatin1(r.type));
        takeSent();
        ASSERT_TRUE(dm->getIniFileData());

        // One request brings all the settings, and it names the terminal, 7.
        EXPECT_EQ(paramsOf(takeSent(), QStringLiteral("ClientSupportInterface.get_ini_file_data")),
                  QList<QJsonArray>{QJsonArray{7}});
        EXPECT_EQ(dm->TerminalId(), 7);
        const Tdata_mod::TIniFileValues &v = dm->IniFileValues();
        EXPECT_EQ(v.export_dir, c.exportDir);
        EXPECT_EQ(v.xls_dir, c.xlsDir);
        EXPECT_EQ(v.edifact_imp_dir, c.edifactDir);
        EXPECT_EQ(v.eEwanpiPath, c.ewanpi);
        // Neither case stores this directory, so a setting without a row must stay empty also when
        // others are found.
        EXPECT_TRUE(v.sap_export_dir.isEmpty());
        EXPECT_EQ(v.default_year, c.year);
        // The current year is taken from the stored default year, and it is 0 when nothing is
        // stored.
        EXPECT_EQ(dm->CurrentYear(), c.year);
        EXPECT_EQ(v.quick_login_enabled, c.quick);
        // Enabling quick login does not enable it on transactions; that is a separate setting,
        // which no row stores.
        EXPECT_EQ(v.quick_login_on_transactions, c.quickOnVouchers);
        EXPECT_EQ(v.debug, c.debug);
        // In the shortcuts section the code is the name of a menu item, also in any letter case:
        // MI_LOCK_WINDOW gives its shortcut to mi_lock_window. Without a row the item has none.
        EXPECT_EQ(form->MenuItem(QStringLiteral("mi_lock_window"))->shortcut(), c.lockShortcut)
            << form->MenuItem(QStringLiteral("mi_lock_window"))->shortcut().toString().toStdString();
    }
}

TEST_F(PostLoginTest, LocalCurrentYearFollowsTheCentralOneWhenUnsetOrConfirmed)
{
    // Years are given relative to the central year, so the table stays valid whatever year the
    // server holds.
    struct Case
    {
        const char *name;
        int storedOffset; // the terminal's year relative to the central one; none when absent
        bool stored;
        int answer;
        bool asked;
        int resultOffset;
        bool written;
    };
    // With a central year of 2024, a stored 2023 brings up the question: "no" keeps 2023 and
    // writes nothing, "yes" gives 2024 and writes it. An unset or equal year is not asked about
    // and not written. The unset case comes first, as later rows leave a stored year behind.
    const Case cases[] = {
        {"nothing stored", 0, false, mrYes, false, 0, false},
        {"the central year stored", 0, true, mrYes, false, 0, false},
        {"an older year kept", -1, true, mrNo, true, -1, false},
        {"an older year replaced", -1, true, mrYes, true, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startSession(QStringLiteral("kissa"), QStringLiteral("secret")));
        const int central = dm->SystemData().qiro_system_current_year;
        // Guards against an unset central year, with which the offsets would lead to meaningless
        // years.
        ASSERT_GT(central, 2000);
        if (c.stored)
            dm->ProfileWriteInteger(QStringLiteral("VNKINI_STORE"), QStringLiteral("default_year"),
                                    central + c.storedOffset);
        takeSent();
        dialogs.texts.clear();
        // The answer must be ready before the chain runs, as the question is asked inside it.
        dialogs.answers = {c.answer};
        ASSERT_TRUE(runChain());
        const QList<Sent> sent = takeSent();

        const int expected = central + c.resultOffset;
        const QString question =
            QStringLiteral(
                "The system date is %1. The local \"current year\" is %2. Do you want to set the local "
                "current year to the central?")
                .arg(central)
                .arg(central + c.storedOffset);
        EXPECT_EQ(dialogs.texts, c.asked ? QStringList{question} : QStringList());
        if (c.asked) {
            // Looked at only when a question was asked, because last() needs a non-empty list.
            EXPECT_EQ(dialogs.types.last(), mtCustom); // no icon
        }
        EXPECT_EQ(dm->CurrentYear(), expected);
        EXPECT_EQ(form->PanelText(5), QStringLiteral("Aktuális év : %1").arg(expected));
        const QList<QJsonArray> writes =
            paramsOf(sent, QStringLiteral("ClientSupportInterface.write_user_profile"));
        if (c.written) {
            // Must stop the test on a wrong count, since the lines below read the first write.
            ASSERT_EQ(writes.size(), 1);
            EXPECT_EQ(writes[0].at(0).toString(), QStringLiteral("VNKINI_STORE"));
            EXPECT_EQ(writes[0].at(1).toString(), QStringLiteral("default_year"));
            // The positions follow the arguments of WriteUserProfileValue: section, code, a
            // number, terminal, another number, flag, number, text and type. So 3 is the terminal,
            // 6 the year and 8 the type.
            EXPECT_EQ(writes[0].at(3).toInt(), 7);
            EXPECT_EQ(writes[0].at(6).toInt(), central);
            EXPECT_EQ(writes[0].at(8).toString(), QStringLiteral("N"));
        } else {
            EXPECT_TRUE(writes.isEmpty()) << sentText(sent).toStdString();
        }
        // What the next login of this terminal reads.
        if (c.stored) {
            // Reads the year back through the profile: the old year after "no", the central one
            // after "yes". The unset case is left out, because there the central year is used
            // without being stored.
            EXPECT_EQ(
                dm->ProfileReadInteger(QStringLiteral("VNKINI_STORE"), QStringLiteral("default_year"), 0),
                expected);
        }
    }
}

// --- Icon colour, serial port, idle timer ---------------------------------------------

TEST(RecolorIconTest, WhiteOfTheOriginalTakesTheColour)
{
    // The original: white, black, half-transparent white and fully transparent pixels.
    QImage original(4, 1, QImage::Format_ARGB32);
    // The four pixels cover the cases of the rule: white takes the colour and keeps its alpha,
    // black stays, and white that cannot be seen stays as well.
    original.setPixel(0, 0, qRgba(255, 255, 255, 255));
    original.setPixel(1, 0, qRgba(0, 0, 0, 255));
    original.setPixel(2, 0, qRgba(255, 255, 255, 128));
    original.setPixel(3, 0, qRgba(255, 255, 255, 0));
    // An icon already recoloured once: the original decides which pixels change.
    QImage tinted = original;
    // Blue now stands where the original is white, so judging by the icon's own pixels would find
    // nothing to change there.
    tinted.setPixel(0, 0, qRgba(0, 0, 255, 255));
    tinted.setPixel(2, 0, qRgba(0, 0, 255, 128));

    const struct
    {
        const char *name;
        // A reference to one of the two images above, which both outlive the table.
        const QImage &icon;
        QColor color;
        QRgb expected[4];
    } cases[] = {
        {"red",
         original,
         QColor(200, 10, 20),
         {qRgba(200, 10, 20, 255), qRgba(0, 0, 0, 255), qRgba(200, 10, 20, 128), qRgba(255, 255, 255, 0)}},
        {"green over blue",
         tinted,
         QColor(0, 160, 0),
         {qRgba(0, 160, 0, 255), qRgba(0, 0, 0, 255), qRgba(0, 160, 0, 128), qRgba(255, 255, 255, 0)}},
        {"white",
         original,
         QColor(Qt::white),
         {qRgba(255, 255, 255, 255), qRgba(0, 0, 0, 255), qRgba(255, 255, 255, 128),
          qRgba(255, 255, 255, 0)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The original is passed beside the icon, which is what lets a recoloured icon take a
        // second colour.
        const QImage out = Tdata_mod::RecolorIcon(c.icon, original, c.color);
        // The sizes must agree before single pixels are read.
        ASSERT_EQ(out.size(), original.size());
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(out.pixel(x, 0), c.expected[x]) << "pixel " << x << std::hex << " " << out.pixel(x, 0);
    }
}

// Known rates come back unchanged and the rest become 2400. There is no rounding to a near rate:
// 115201 gives 2400, not 115200.
TEST(BaudRateTest, UnknownRatesGive2400)
{
    const struct
    {
        int stored, rate;
    } cases[] = {{0, 2400},    {2400, 2400},   {-1, 2400},       {1234, 2400},     {110, 110},
                 {9600, 9600}, {56000, 56000}, {115200, 115200}, {256000, 256000}, {115201, 2400}};
    for (const auto &c : cases)
        EXPECT_EQ(Tdata_mod::BaudRateOf(c.stored), c.rate) << c.stored;
}

TEST_F(PostLoginTest, TerminalSerialPortComesFromTheTerminalRecord)
{
    const struct
    {
        const char *port;
        int baud;
        // The port and rate of the module after the step. The rate is corrected in the same way as
        // in the test above, so a stored 0 gives 2400.
        QString expectedPort;
        int expectedBaud;
    } cases[] = {
        {"/dev/ttyS1", 0, QStringLiteral("/dev/ttyS1"), 2400},
        {"/dev/ttyUSB0", 115200, QStringLiteral("/dev/ttyUSB0"), 115200},
        // Without a port the module's port stays as it was (none).
        {"", 9600, QString(), 2400},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.port);
        // Changes the record of terminal 7, the one these sessions run on, before the session is
        // started.
        serverSql(QStringLiteral(
                      "update terminal set rfid_pcomm_port = '%1', rfid_baud_rate = %2 where terminal_id = 7")
                      .arg(QString::fromLatin1(c.port))
                      .arg(c.baud));
        // A new session starts without a port. The last row depends on it: after the port set by
        // the row before, it expects none again, and its stored rate of 9600 is ignored.
        ASSERT_TRUE(startSession(QStringLiteral("kissa"), QStringLiteral("secret")));
        dm->InitTerminalComPort();
        EXPECT_EQ(dm->ComPortName(), c.expectedPort);
        EXPECT_EQ(dm->ComPortBaudRate(), c.expectedBaud);
    }
}

TEST_F(PostLoginTest, IconColourStepRecoloursTheWindowIconOnceAndColoursTestSystems)
{
    loginAndRunChain();
    // Seeded: "icon_color" white, "istestsys" off: the icon as designed and the grey window.
    EXPECT_EQ(dm->LastIconColor(), QColor(Qt::white));
    // Both images are brought to the same pixel format, as they are compared pixel by pixel.
    EXPECT_EQ(form->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
              form->OriginalIcon().convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(form->BackgroundColor(), QColor(0x91, 0x90, 0x90));

    // A Windows colour value (red in the low byte) on a test system.
    serverSql(QStringLiteral("update system_params set num_value = 255 where code = 'icon_color'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'istestsys'"));
    // The parameters are cached, so without the reload the step would still see the seeded colour
    // and flag.
    dm->ReloadSysParamCache();
    dm->setApplicationIconColor();
    EXPECT_EQ(dm->LastIconColor(), QColor(255, 0, 0));
    // On a test system the window's background takes the icon colour in place of the grey.
    EXPECT_EQ(form->BackgroundColor(), QColor(255, 0, 0));
    const QImage icon = form->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage original = form->OriginalIcon().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), original.size());
    // Counted because the loop would also pass for an icon without white pixels, where nothing is
    // recoloured.
    int recoloured = 0;
    for (int y = 0; y < original.height(); ++y)
        for (int x = 0; x < original.width(); ++x) {
            // The mask removes the alpha byte, so the first part tests for white and the second
            // for full opacity.
            if ((original.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF && qAlpha(original.pixel(x, y)) == 255) {
                EXPECT_EQ(icon.pixel(x, y), qRgba(255, 0, 0, 255)) << x << "," << y;
                ++recoloured;
            } else {
                EXPECT_EQ(icon.pixel(x, y), original.pixel(x, y)) << x << "," << y;
            }
        }
    EXPECT_GT(recoloured, 0);
}

TEST_F(PostLoginTest, IdleTimerIsArmedOnlyForAPositiveNumberOfMinutes)
{
    loginAndRunChain();
    const struct
    {
        // The parameter's value in minutes; 0 and negative values mean no timer.
        int minutes;
        bool armed;
    } cases[] = {{0, false}, {-5, false}, {2, true}, {0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.minutes);
        // Clears what the previous row armed, so that a row expecting no timer is not judged by an
        // old one.
        resetIdleTimer();
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'idle_timer'")
                      .arg(c.minutes));
        dm->ReloadSysParamCache();
        // Confirms that the new value has reached the cache before the step reads it.
        ASSERT_EQ(dm->GetSysParamInt(QStringLiteral("idle_timer")), c.minutes);
        dm->initIdleTimerProc();
        EXPECT_EQ(IdleTimer()->Active(), c.armed);
        EXPECT_EQ(bool(IdleTimer()->IdleAction()), c.armed);
        // The timer counts milliseconds: 2 minutes give 120000. An unarmed timer has interval 0
        // also for -5, so a negative value is not multiplied through.
        EXPECT_EQ(IdleTimer()->Interval(), c.armed ? c.minutes * 60000 : 0);
    }
}

} // namespace
