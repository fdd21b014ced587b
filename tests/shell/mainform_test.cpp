// The main window after a login against the reference server: logo placement, the
// list-price switch of the status bar, the brand edit, the File menu and the hot keys
// the login registers.

#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"
#include "postloginfixture.h"
#include "shell/jobwatch.h"
#include "shell/moduleopeners.h"
#include "shell/texteditordialog.h"

#include <QTest>

#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zmenus.h"
#include "widgets/widgettestsupport.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QScopeGuard>

using shelltest::paramsOf;
using shelltest::PostLoginTest;
using shelltest::Sent;

namespace {

TEST(MainFormLogoTest, LogoIsCentredAndAtTheEdgeWhereItDoesNotFit)
{
    const struct
    {
        const char *name;
        QSize client, logo;
        QPoint expected;
    } cases[] = {
        {"fits", {200, 100}, {50, 20}, {75, 40}}, {"fits, odd room", {101, 51}, {50, 20}, {25, 15}},
        {"exactly", {50, 20}, {50, 20}, {0, 0}},  {"wider", {100, 100}, {150, 20}, {0, 40}},
        {"taller", {200, 50}, {50, 80}, {75, 0}}, {"both", {100, 50}, {150, 80}, {0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TMainForm::LogoPosition(c.client, c.logo), c.expected) << c.name;
}

TEST_F(PostLoginTest, LogoFollowsTheWindowSize)
{
    loginAndRunChain();
    QPixmap logo(300, 120);
    logo.fill(Qt::darkBlue);
    form->DMSLogoImage->setPixmap(logo);
    // As the logo step does after loading a picture.
    form->ZFormResize();
    const struct
    {
        QSize window;
    } cases[] = {{{1270, 594}}, {{900, 500}}, {{250, 400}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.width() << "x" << c.window.height());
        form->resize(c.window);
        QCoreApplication::processEvents();
        const QSize area = form->DMSLogoImage->parentWidget()->size();
        EXPECT_EQ(form->DMSLogoImage->size(), logo.size());
        EXPECT_EQ(form->DMSLogoImage->pos(), TMainForm::LogoPosition(area, logo.size()));
        if (area.width() < logo.width())
            EXPECT_EQ(form->DMSLogoImage->x(), 0);
        else
            EXPECT_EQ(form->DMSLogoImage->geometry().center().x(), QRect(QPoint(), area).center().x());
    }
}

TEST_F(PostLoginTest, StatusBarDoubleClickTogglesListPriceModeWithFlagAndRight)
{
    serverSql(QStringLiteral("insert into system_params (param_id, ref_id, code, params_type, flag) "
                             "values (90, 100, 'voucher_listprice', 'F', NULL)"));
    loginAndRunChain();
    const struct
    {
        const char *name;
        bool flag, right;
        bool toggles;
    } cases[] = {
        {"flag and right", true, true, true},
        {"right only", false, true, false},
        {"flag only", true, false, false},
        {"neither", false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serverSql(QStringLiteral("update system_params set flag = %1 where code = 'voucher_listprice'")
                      .arg(c.flag ? QStringLiteral("'y'") : QStringLiteral("NULL")));
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 2 and function_code = "
                                 "'make_voucher_listprice'"));
        if (c.right)
            serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (2, "
                                     "'make_voucher_listprice')"));
        QString step;
        ASSERT_TRUE(dm->getInitData(step));
        SetListPriceVoucherMode(false);
        form->SetPanelText(0, QString());
        dialogs.texts.clear();

        QTest::mouseDClick(form->mainStatusBar, Qt::LeftButton);
        EXPECT_EQ(ListPriceVoucherMode(), c.toggles);
        EXPECT_EQ(form->PanelText(0), c.toggles ? QStringLiteral("X") : QString());
        QTest::mouseDClick(form->mainStatusBar, Qt::LeftButton);
        EXPECT_FALSE(ListPriceVoucherMode());
        EXPECT_EQ(form->PanelText(0), QString());
        EXPECT_TRUE(dialogs.texts.isEmpty()) << "no message without the right";
    }
}

TEST_F(PostLoginTest, DeleteInTheBrandEditLeavesTheSessionWithoutABrand)
{
    const struct
    {
        const char *name;
        Qt::Key key;
    } cases[] = {{"Delete", Qt::Key_Delete}, {"Backspace", Qt::Key_Backspace}};
    loginAndRunChain();
    ASSERT_TRUE(form->e_brand->isVisible());
    // What the screen-info step decided for the File menu's site item: kissa has one site.
    QAction *siteItem = form->MenuItem(QStringLiteral("mi_site_select"));
    ASSERT_NE(siteItem, nullptr);
    const bool siteItemEnabled = siteItem->isEnabled();
    EXPECT_FALSE(siteItemEnabled);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dm->SetSessionBrand(1, true, 0);
        ASSERT_EQ(form->e_brand->text(), QStringLiteral("FORD"));
        form->e_brand->setFocus();
        // Nothing can be typed in: the brand's name comes back at once.
        QTest::keyClicks(form->e_brand, QStringLiteral("x"));
        EXPECT_EQ(form->e_brand->text(), QStringLiteral("FORD"));
        EXPECT_EQ(dm->CurrentBrandId(), 1);
        takeSent();

        QTest::keyClick(form->e_brand, c.key);
        const QList<Sent> sent = takeSent();
        EXPECT_EQ(dm->CurrentBrandId(), 0);
        EXPECT_TRUE(dm->CurrentBrandName().isEmpty());
        EXPECT_TRUE(form->e_brand->text().isEmpty());
        EXPECT_EQ(paramsOf(sent, QStringLiteral("ClientSupportInterface.set_session_brand")),
                  QList<QJsonArray>{QJsonArray{0}});
        const QList<QJsonArray> ownSite =
            paramsOf(sent, QStringLiteral("ClientSupportInterface.get_own_site_data"));
        ASSERT_EQ(ownSite.size(), 1);
        EXPECT_EQ(ownSite[0], (QJsonArray{0, 1}));
        QTest::keyClicks(form->e_brand, QStringLiteral("k"));
        EXPECT_TRUE(form->e_brand->text().isEmpty());
        // The menu refresh keeps what the screen-info step decided for the bar's items.
        EXPECT_EQ(siteItem->isEnabled(), siteItemEnabled);
        EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
    }
}

TEST_F(PostLoginTest, RefreshSettingsReopensTheAccountingSettingsBeforeTheStartUpData)
{
    loginAndRunChain();
    // The accounting area reopens its settings under this name; here the call is watched
    // for what had reached the server when it came.
    QList<int> initCallsBefore;
    TModuleOpeners::Register(
        QStringLiteral("ReopenAccountingSettings"), [&](QWidget *, const QVariantList &) {
            int calls = 0;
            for (const Sent &s : server.requests())
                calls += s.method == QLatin1String("ClientSupportInterface.get_init_data") ? 1 : 0;
            initCallsBefore << calls;
            return true;
        });
    auto unregister =
        qScopeGuard([] { TModuleOpeners::Unregister(QStringLiteral("ReopenAccountingSettings")); });
    takeSent();
    ASSERT_TRUE(form->ClickMenuItem(QStringLiteral("mi_refresh")));
    const QList<Sent> sent = takeSent();
    EXPECT_EQ(initCallsBefore, QList<int>{0}) << "once, before the start-up data are fetched again";
    EXPECT_EQ(paramsOf(sent, QStringLiteral("ClientSupportInterface.get_init_data")).size(), 1);
    EXPECT_EQ(paramsOf(sent, QStringLiteral("ClientSupportInterface.set_session_brand")).size(), 1);
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
}

TEST_F(PostLoginTest, TheChecklistSearchIsNamedByTheSessionBrandsChecklist)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'checklists_enabled'"));
    serverSql(
        QStringLiteral("insert into zsm_user_right (user_id, function_code) values (2, 'checklist_view')"));
    loginAndRunChain();
    QString step;
    ASSERT_TRUE(dm->getInitData(step));
    dm->SetSessionBrand(0, true, 0);
    ASSERT_TRUE(form->MenuItemVisible(QStringLiteral("miChecklistSearch")));
    QAction *item = form->MenuItem(QStringLiteral("miChecklistSearch"));
    ASSERT_NE(item, nullptr);
    const QString designed = item->text();
    // The demo's FORD checklist names the search; a session without a brand keeps the
    // item's own name, also after a brand had named it.
    const struct
    {
        int brand;
        QString caption;
    } cases[] = {{1, QStringLiteral("Interaktív munkafelvétel - Ford eCHECK")}, {0, designed}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.brand);
        dm->SetSessionBrand(c.brand, true, 0);
        EXPECT_EQ(item->text(), c.caption);
    }
    EXPECT_NE(designed, cases[0].caption);
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
}

TEST_F(PostLoginTest, TheStatusBarShowsItsTextsWholeAccentsAndTailsIncluded)
{
    loginAndRunChain();
    ASSERT_TRUE(form->isVisible());
    form->SetPanelText(1, QStringLiteral("Ügyintéző: Őri Győző (origy)"));
    form->SetPanelText(3, QStringLiteral("Server verzió: 3.972.02.07; Cliens verzió: 3.972.02.01"));
    form->SetPanelText(5, QStringLiteral("Aktuális év : 2027"));
    QCoreApplication::processEvents();
    EXPECT_GE(form->ZPanel1->height(), 25) << "never below the designed strip";
    int checked = 0;
    for (QLabel *panel : form->mainStatusBar->findChildren<QLabel *>()) {
        if (panel->isHidden() || panel->text().isEmpty())
            continue;
        SCOPED_TRACE(panel->text().toStdString());
        // Where the label draws its text: in the middle of what its frame and margins leave.
        const QRect inner = panel->contentsRect();
        const QFontMetrics fm(panel->font());
        const int baseline = inner.top() + (inner.height() - fm.height()) / 2 + fm.ascent();
        const QRect ink = fm.tightBoundingRect(panel->text()).translated(0, baseline);
        EXPECT_GE(ink.top(), inner.top()) << "the accents of the capitals are cut";
        EXPECT_LE(ink.bottom(), inner.bottom()) << "the tails of the small letters are cut";
        ++checked;
    }
    EXPECT_GE(checked, 3);
    // The strip settles: showing the window again changes nothing.
    const int height = form->ZPanel1->height();
    form->resize(form->width() - 10, form->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(form->ZPanel1->height(), height);
}

TEST_F(PostLoginTest, FileMenuEndsWithExitAfterLogin)
{
    loginAndRunChain();
    QAction *exit = form->MenuItem(QStringLiteral("Exit1"));
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(exit->isVisible());
    EXPECT_TRUE(exit->isEnabled());
    EXPECT_EQ(exit->text(), QStringLiteral("Exit"));
    // It is the last item of the File menu of the window's menu bar.
    QAction *file = form->MenuItem(QStringLiteral("FileMenu"));
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(form->menuQiro->actions().contains(file));
    ASSERT_NE(file->menu(), nullptr);
    QList<QAction *> shown;
    for (QAction *a : file->menu()->actions())
        if (a->isVisible())
            shown << a;
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), exit);
    EXPECT_TRUE(form->menuQiro->isVisible());
}

TEST_F(PostLoginTest, LoginRegistersTheMainHotKeysOnTheirMenuItems)
{
    loginAndRunChain();
    const struct
    {
        QKeySequence key;
        const char *item;
    } cases[] = {
        {QKeySequence(Qt::Key_F1), "mi_help"},
        {QKeySequence(Qt::Key_F10), "relogin"},
        {QKeySequence(Qt::CTRL | Qt::Key_R), "mi_refresh"},
        {QKeySequence(Qt::Key_F12), "mi_partsearch"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        TGlobalHotKey entry;
        ASSERT_TRUE(FindGlobalHotKey(c.key, &entry));
        QAction *item = form->MenuItem(QString::fromLatin1(c.item));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(entry.MenuItem.data(), item);
        EXPECT_EQ(item->shortcut(), c.key);
    }
    // A second run (a menu refresh, a user change) enters nothing twice.
    const int count = int(GlobalHotKeys().size());
    dm->RegisterMainHotKeys();
    EXPECT_EQ(int(GlobalHotKeys().size()), count);
}

TEST_F(PostLoginTest, F10OnTheMainWindowOpensTheReLoginDialog)
{
    loginAndRunChain();
    ASSERT_TRUE(qiro::test::showAndActivate(form.get()));
    takeSent();
    shelltest::CredentialsScript script({shelltest::CredentialsScript::typeUserAndPassword(
        QStringLiteral("kissa"), QStringLiteral("secret"))});
    QTest::keyClick(form.get(), Qt::Key_F10);
    const QList<Sent> sent = takeSent();
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(paramsOf(sent, QStringLiteral("ClientSupportInterface.authenticate")),
              qiro::test::AsJournalKeepsThem(QStringLiteral("ClientSupportInterface.authenticate"),
                                             {QJsonArray{"kissa", "secret", "y", ""}}));
    EXPECT_TRUE(paramsOf(sent, QStringLiteral("ClientSupportInterface.drop_session_user")).isEmpty());
}

// The main window is no dialog: Escape on it keeps it open with its menu (only the File
// menu's Exit ends the session), however often it is pressed.
TEST_F(PostLoginTest, EscapeOnTheMainWindowKeepsItAndItsMenu)
{
    loginAndRunChain();
    ASSERT_TRUE(qiro::test::showAndActivate(form.get()));
    for (int press = 0; press < 2; ++press) {
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        EXPECT_TRUE(form->isVisible()) << "press " << press;
        EXPECT_TRUE(form->MenuAttached() && form->menuQiro->isVisible()) << "press " << press;
    }
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(u'|').toStdString();
}

} // namespace

// Module windows that are not part of this version say so, without the internal name of
// the area that would provide them; a click on the bottom bar's right cell asks for the
// browser help window.
TEST_F(PostLoginTest, ModuleCommandsWithoutTheirModuleSaySoWithoutTheAreasInternalName)
{
    loginAndRunChain();
    dialogs.texts.clear();
    QTest::mouseClick(form->ZPanel2, Qt::LeftButton);
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().contains(QStringLiteral("not available in this version")))
        << dialogs.texts.first().toStdString();
    EXPECT_FALSE(dialogs.texts.first().contains(QStringLiteral("documents")))
        << dialogs.texts.first().toStdString();

    // Help › System information: its window is registered by the administration area,
    // which this test program does not contain.
    dialogs.texts.clear();
    ASSERT_TRUE(form->ClickMenuItem(QStringLiteral("mi_systeminfo")));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts.first().contains(QStringLiteral("not available in this version")))
        << dialogs.texts.first().toStdString();
    EXPECT_FALSE(dialogs.texts.first().contains(QStringLiteral("admin")))
        << dialogs.texts.first().toStdString();
}

// The notification templates of the main menu are texts of the document exchange,
// edited in the text editor and written back for the installation's country.
TEST_F(PostLoginTest, TheNotificationSubjectIsEditedFromTheMenu)
{
    loginAndRunChain();
    takeSent();
    QString shown;
    qiro::test::ModalAnswerer editor([&shown](QWidget *modal) {
        auto *dialog = qobject_cast<TfrmTextEditor *>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = dialog->mData->toPlainText();
        dialog->mData->selectAll();
        qiro::test::typeText(dialog->mData, QStringLiteral("Szamla"));
        QTest::mouseClick(dialog->btnOk, Qt::LeftButton);
    });
    ASSERT_TRUE(form->ClickMenuItem(QStringLiteral("mi_email_notification_firm_sub")));
    EXPECT_TRUE(editor.answered());
    EXPECT_EQ(shown, QStringLiteral("Számla értesítő - {invoice_number}"));
    EXPECT_EQ(
        paramsOf(takeSent(), QStringLiteral("Qexchange.set_invoice_notification_in_email_firm_subject")),
        (QList<QJsonArray>{QJsonArray{QStringLiteral("Szamla"), QStringLiteral("HU")}}));
}

// The data module switches the window's timers for long jobs and hands it server jobs.
TEST_F(PostLoginTest, DataModuleSwitchesTheWindowsTimers)
{
    loginAndRunChain();
    dm->RestartMainFormTimers();
    EXPECT_TRUE(form->timer_session->isActive());
    dm->StopMainFormTimers();
    EXPECT_FALSE(form->timer_session->isActive());
    EXPECT_FALSE(form->timer_job->isActive());
    dm->AddServerJob(QStringLiteral("getCustomerCredit-1"));
    EXPECT_TRUE(form->timer_job->isActive());
    EXPECT_EQ(form->JobWatch()->ServerJobList, QStringList{QStringLiteral("getCustomerCredit-1")});
    dm->RestartMainFormTimers();
    EXPECT_TRUE(form->timer_session->isActive());
}

namespace {

// The names of the menu items among these that are not shown.
QStringList hiddenMenuItems(TMainForm *form, const QStringList &names)
{
    QStringList hidden;
    for (const QString &name : names) {
        QAction *item = form->MenuItem(name);
        if (!item || !item->isVisible())
            hidden << name;
    }
    return hidden;
}

} // namespace

// The demo shows what is built: the administrator sees the service, parts, vehicle,
// cashier and bank menus and reaches the labour catalogue; a menu of an area not built
// says so when used.
TEST_F(PostLoginTest, TheDemoShowsTheMenusOfTheBuiltAreas)
{
    loginAndRunChain(QStringLiteral("admin"), QStringLiteral("admin"));
    EXPECT_EQ(hiddenMenuItems(form.get(), {QStringLiteral("Service1"), QStringLiteral("Stock1"),
                                           QStringLiteral("CarsMenu"), QStringLiteral("Pnztr1"),
                                           QStringLiteral("Bank1"), QStringLiteral("mi_modul_service"),
                                           QStringLiteral("smi_labour_menu1"), QStringLiteral("CRMmodul2")}),
              QStringList());
    // The cash desk's list belongs to the finance area, which this executable does not link:
    // chosen from its menu by the mouse, it says so by the name the user chose.
    dialogs.texts.clear();
    QAction *cashier = form->MenuItem(QStringLiteral("Pnztr1"));
    QAction *item = form->MenuItem(QStringLiteral("Pnztrnzegets1"));
    ASSERT_TRUE(cashier && cashier->menu() && item && item->isVisible() && item->isEnabled());
    ASSERT_TRUE(qiro::test::showAndActivate(form.get()));
    QTest::mouseClick(form->menuQiro, Qt::LeftButton, {}, form->menuQiro->actionGeometry(cashier).center());
    ASSERT_TRUE(cashier->menu()->isVisible());
    qiro::test::clickMenuItem(cashier->menu(), item);
    ASSERT_FALSE(dialogs.texts.isEmpty());
    const QString chosen = item->text().remove(u'&').trimmed();
    EXPECT_TRUE(dialogs.texts.last().startsWith(
        QStringLiteral("A(z) \"%1\" funkció ebben a verzióban nem érhető el.").arg(chosen)))
        << dialogs.texts.last().toStdString();
}

// The salesperson of the demo has the partner register and the CRM calendar, not the
// labour catalogue; the service advisor has the labour catalogue and the partners.
TEST_F(PostLoginTest, TheDemoUsersHaveTheMenusOfTheirRoles)
{
    loginAndRunChain();
    EXPECT_EQ(hiddenMenuItems(form.get(), {QStringLiteral("mi_customer_main"), QStringLiteral("mi_calendar"),
                                           QStringLiteral("smi_labour_menu1")}),
              QStringList{QStringLiteral("smi_labour_menu1")});
    closeSession();
    loginAndRunChain(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    EXPECT_EQ(hiddenMenuItems(form.get(), {QStringLiteral("mi_customer_main"), QStringLiteral("mi_calendar"),
                                           QStringLiteral("smi_labour_menu1")}),
              QStringList());
}
