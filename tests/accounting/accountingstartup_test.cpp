// The accounting start-up of the main window as the demo accountant: the accounting user,
// the settings, the close dates, the own company and site, the posting-check texts again
// after a change of language, and the close-date warnings the main window shows.

#include "accountingsession.h"
#include "languagefilescope.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"

#include "accounting/core/kmglobals.h"
#include "accounting/ledger/journallists.h"

#include "base/clock.h"
#include "base/conversions.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "rpc/rpcdataset.h"
#include "widgets/onmodal.h"

#include <QComboBox>
#include <QFile>
#include <QScopeGuard>

namespace {

using accountingtest::AccountingSession;

class AccountingStartup : public AccountingSession
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        m_globals = KMGlobals();
    }
    // The settings these cases load (three ledger decimals among them) are the process's
    // own: the next case finds them as they were before.
    void TearDown() override
    {
        KMGlobals() = m_globals;
        AccountingSession::TearDown();
    }
    // The warnings show with the accounting menu, which needs rights of accounting
    // functions whose windows are not all built: the accountant holds every right here.
    void loginAccountantWindow()
    {
        login(QStringLiteral("kissa"), QStringLiteral("secret"), true);
        SetIsSuperUser(true);
        TNeighbourServices::AccountingModulesFactory(session.get());
        form->CreateMainMenu();
    }
    void setCloseDates(const QDate &yearClose, const QDate &vatClose)
    {
        serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 7")
                      .arg(accountingtest::SqlDay(yearClose)));
        serverSql(QStringLiteral("update acc_module_close_date set c_date = '%1' where type = 5")
                      .arg(accountingtest::SqlDay(vatClose)));
    }

private:
    TAccountingGlobals m_globals;
};

TEST_F(AccountingStartup, TheAccountantsSettingsCloseDatesAndCompanyAreLoaded)
{
    serverSql(QStringLiteral("update system_params set num_value = 3 where code = 'fillerek szama'"));
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = 'jogc_ir'"));
    loginAccountant(true);
    ASSERT_NE(km(), nullptr);
    EXPECT_EQ(QString::number(km()->AccountingUserId()),
              serverValue(QStringLiteral("select k_ugyi_id from k_ugyintezok where login_name = 'kissa'")));
    const TAccountingGlobals &g = KMGlobals();
    EXPECT_EQ(g.ledgerDecimals, 3);
    EXPECT_EQ(g.decimalSuffix, QStringLiteral(".000"));
    EXPECT_TRUE(g.amountFormat.startsWith(QLatin1String(",##0.000;")));
    EXPECT_TRUE(g.jogc_ir);
    EXPECT_EQ(g.biz_sz,
              serverValue(QStringLiteral("select nvl(flag, '-') from system_params where code = 'biz_sz'")) !=
                  QLatin1String("-"));
    EXPECT_EQ(g.localityVersion, serverValue(QStringLiteral(
                                     "select str_value from system_params where code = 'locality_version'")));
    EXPECT_EQ(km()->CloseDate(7).date(),
              QDate::fromString(
                  serverValue(QStringLiteral("select c_date from acc_close_date where type = 7")).left(10),
                  QStringLiteral("yyyy-MM-dd")));
    EXPECT_TRUE(km()->qryCegadatok()->Active());
    TZRpcClientDBQuery *sites = km()->Lookup(QStringLiteral("qryTelephely"));
    ASSERT_TRUE(sites->Active());
    EXPECT_EQ(sites->FieldByName(QStringLiteral("Telephely"))->AsString(), dm->OwnSiteData().code);
    EXPECT_EQ(g.postingCheckMessages.size(), PostingCheckMessageCount);
    EXPECT_EQ(TAccountingServices::GetAccountingCloseDate(6), km()->CloseDate(6));

    // After the accounting switches are changed the settings are read anew, not cached.
    serverSql(QStringLiteral("update system_params set flag = null where code = 'jogc_ir'"));
    ASSERT_TRUE(
        TModuleOpeners::Call(nullptr, QStringLiteral("LoadAccountingSettings"), {}, QStringLiteral("shell")));
    EXPECT_FALSE(KMGlobals().jogc_ir);

    // A change of the language fills the texts again.
    choosertest::LanguageFileScope hungarian(0);
    KMGlobals().postingCheckMessages.clear();
    NotifyLanguageHandlers();
    EXPECT_EQ(KMGlobals().postingCheckMessages.size(), PostingCheckMessageCount);
}

TEST_F(AccountingStartup, TheSessionsCloseDatesAreTheAccountingsOwn)
{
    // A close made in the accounting windows holds for every window from the next log-in.
    const QDate today = qiro::ClockToday();
    const struct
    {
        int type, daysAgo;
        QDateTime (Tdata_mod::*read)() const;
    } kinds[] = {{1, 40, &Tdata_mod::CloseDateOutInv},
                 {2, 50, &Tdata_mod::CloseDateInInv},
                 {3, 60, &Tdata_mod::CloseDateStore},
                 {4, 70, &Tdata_mod::CloseDateFull},
                 {5, 80, &Tdata_mod::CloseDateVat}};
    for (const auto &k : kinds)
        serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = %2")
                      .arg(accountingtest::SqlDay(today.addDays(-k.daysAgo)))
                      .arg(k.type));
    loginAccountant(true);
    for (const auto &k : kinds)
        EXPECT_EQ(((*dm).*k.read)(), QDateTime(today.addDays(-k.daysAgo), QTime(0, 0))) << k.type;
    // A kind never closed hands out no date.
    serverSql(QStringLiteral("delete from acc_close_date_log where type = 3"));
    serverSql(QStringLiteral("delete from acc_close_date where type = 3"));
    loginAccountant(true);
    EXPECT_FALSE(dm->CloseDateStore().isValid());
    EXPECT_EQ(dm->CloseDateVat(), QDateTime(today.addDays(-80), QTime(0, 0)));
}

TEST_F(AccountingStartup, TheMainWindowWarnsOfDueClosesOnly)
{
    const QDate today = qiro::ClockToday();
    struct Case
    {
        int yearCloseDaysAgo, vatCloseDaysAgo;
        bool panel, yearLabels, vatLabels;
    };
    // Closed today nothing is due; closed years ago both closes are.
    for (const Case &c : {Case{0, 0, false, false, false}, Case{1200, 0, true, true, false},
                          Case{0, 1200, true, false, true}, Case{1200, 1200, true, true, true}}) {
        setCloseDates(today.addDays(-c.yearCloseDaysAgo), today.addDays(-c.vatCloseDaysAgo));
        loginAccountantWindow();
        EXPECT_EQ(form->warnings_panel->isVisibleTo(form.get()), c.panel)
            << c.yearCloseDaysAgo << "/" << c.vatCloseDaysAgo;
        EXPECT_EQ(form->DMSLogoImage->isVisibleTo(form.get()), !c.panel);
        EXPECT_EQ(form->Warnings2Label->isVisibleTo(form.get()), c.yearLabels);
        EXPECT_EQ(form->Warnings3Label->isVisibleTo(form.get()), c.vatLabels);
        if (c.panel) {
            EXPECT_TRUE(form->DateZLabel2->text().endsWith(
                DateText(QDateTime(today.addDays(-c.yearCloseDaysAgo), QTime()))))
                << form->DateZLabel2->text().toStdString();
            EXPECT_EQ(form->CloseDateVatText(),
                      DateText(QDateTime(today.addDays(-c.vatCloseDaysAgo), QTime())));
        }
    }
}

TEST_F(AccountingStartup, OnTheDemoAsMadeNoCloseIsDueAndTheJournalsDefaultPeriodHasTheDemosInvoices)
{
    // The demo's closes as the database was made today: the start-up warns of none.
    loginAccountantWindow();
    EXPECT_FALSE(form->warnings_panel->isVisibleTo(form.get()));
    EXPECT_TRUE(form->DMSLogoImage->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Warnings2Label->isVisibleTo(form.get()));
    EXPECT_FALSE(form->Warnings3Label->isVisibleTo(form.get()));

    // The journal on its default conditions (outgoing invoices of the year to today) lists
    // the demo's latest posted invoice, every row within the period.
    QString workbook;
    const auto previousOpen = GridOpenFileHook();
    GridOpenFileHook() = [&](const QString &name) { workbook = name; };
    const auto restore = qScopeGuard([&] {
        GridOpenFileHook() = previousOpen;
        if (!workbook.isEmpty())
            QFile::remove(workbook);
    });
    QStringList numbers;
    int outside = 0;
    QDate from, to;
    qiro::test::OnModal<Tfmrnaplo> window([&](Tfmrnaplo *w) {
        from = qiro::ToOptionalQDate(w->dattol->Date());
        to = qiro::ToOptionalQDate(w->datig->Date());
        EXPECT_EQ(w->cb_kind->currentIndex(), int(TJournalKind::OutgoingInvoices));
        QTest::mouseClick(w->btnTabla, Qt::LeftButton);
        TZRpcClientDBQuery *q = w->teteles();
        for (q->First(); !q->Eof(); q->Next()) {
            numbers << q->FieldByName(QStringLiteral("KONT_BIZSZAM"))->AsString();
            const QDate d = q->FieldByName(QStringLiteral("DIM2_KONT_DATUM"))->AsDateTime().date();
            outside += d < from || d > to ? 1 : 0;
        }
        w->reject();
    });
    TMenuCommand command;
    command.calls.append(
        TMenuCall{QStringLiteral("Open_naplolist"), {}, QString(), QStringLiteral("Open_naplolist")});
    TModuleOpeners::Run(nullptr, command);
    ASSERT_TRUE(window.answered());
    const QDate today = qiro::ClockToday();
    EXPECT_EQ(from, QDate(today.year(), 1, 1));
    EXPECT_EQ(to, today);
    EXPECT_TRUE(numbers.contains(QStringLiteral("SZ-2025/00133"))) << numbers.join(u',').toStdString();
    EXPECT_EQ(outside, 0);
    EXPECT_FALSE(workbook.isEmpty());
}

} // namespace
