// The user reports against the reference server: the demo balance sheet computed over
// turnover this case posts in a year nobody else uses (items, collectors, series, the
// label's own operation and limits, the virtual opening once), a computation stopped by
// a failing item, and the report list as the accountant and as the administrator: the
// buttons by the rights, a new, changed, copied and deleted report with the refusals of
// the header dialog, and a run through the period dialog into the report window.

#include "accountingsession.h"
#include "masterdata/register/masterregister.h"

#include "accounting/common/accountingservices.h"
#include "accounting/reports/aimimp.h"
#include "accounting/reports/bm98cimke.h"
#include "accounting/reports/bm98list.h"
#include "accounting/reports/bm98seged.h"
#include "accounting/reports/bmikonstans.h"
#include "accounting/reports/kmmessage.h"
#include "accounting/reports/kmrepedit.h"
#include "accounting/reports/repeditchart.h"
#include "accounting/reports/repeditstartfrm.h"
#include "controls/zbarchart.h"
#include "accounting/reports/repeditdatam.h"

#include "base/clock.h"
#include "framework/appevents.h"
#include "rpc/rpcdataset.h"
#include "documents/output/printdialog.h"
#include "framework/ui/smallhelpers.h"
#include "qtwait.h"
#include "base/numbertext.h"
#include "shell/sharedprogress.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QFontDialog>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include "textprinters.h"
#include "xlsxread.h"
#include "controls/zbuttons.h"
#include "accounting/dialogs/kmdateedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QPointer>
#include <QFile>
#include <QFileDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>

namespace {

using accountingtest::Sent;

// Runs the report windows against a live test server. A test logs in, puts turnover or settings
// into the database with sql(), opens the report list, drives its windows with simulated clicks,
// and then checks both the widgets and what the server stored or was asked to do. The tests share
// the TDMRepedit instance, the single report list window and the log of sent calls. So module()
// sets the period before a run, takeSent() empties the log before the step under test, and
// TearDown() removes the windows. UserReportEditor below adds the canvas helpers.
class UserReports : public accountingtest::AccountingSession
{
protected:
    // With the main window, so that the accounting start-up names the accounting user.
    void loginAdmin(bool withMainWindow = false)
    {
        // A test that doesn't call loginAdmin() keeps the base fixture's session, which may run
        // reports and create new ones but not change any. That is how the tests without the edit
        // right are set up.
        login(QStringLiteral("admin"), QStringLiteral("admin"), withMainWindow);
        TNeighbourServices::AccountingModulesFactory(session.get());
        if (withMainWindow)
            form->CreateMainMenu();
        // Empties the log, so that the next takeSent() of a test returns its own calls and not
        // those of the login and the start-up.
        takeSent();
    }
    // A year no seeded turnover falls in.
    int year() const { return qiro::ClockToday().year() + 5; }

    void sql(const QString &text)
    {
        // Each call opens its own client and logs in again, apart from the session under test. An
        // ASSERT in here leaves only this helper: the calling test is marked as failed but goes on
        // with its next line.
        qiro::test::RpcTestClient admin(server.port());
        ASSERT_TRUE(admin.login());
        const QJsonObject reply = admin.seedSql(text);
        ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    }
    // The first cell of a query on the server database.
    QString serverValue(const QString &text)
    {
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login());
        // Rows arrive as arrays of cells under result/rows. A query without rows gives an empty
        // string, which differs from the "0" a count query returns, so the two can't be mistaken
        // for each other in the tests.
        const QJsonArray rows =
            admin.query(text).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray();
        return rows.isEmpty() ? QString() : rows.at(0).toArray().at(0).toVariant().toString();
    }
    // Turnover on the demo report's accounts (site 001): customers 700, cash 300, VAT
    // -270, revenue -1000.
    void postTurnover()
    {
        // All items fall on one day in the middle of June. A period of the whole year counts them,
        // and a monthly breakdown shows them in month 06 and in no other.
        const QString day = QStringLiteral("'%1-06-15 00:00:00'").arg(year());
        // Account, side and amount. T adds and K subtracts: 311 gives 1000 - 300 = 700, 384 gives
        // 300, 467 gives 100 - 370 = -270 and 913 gives -1000. The amounts expected all over this
        // file rest on these six rows.
        const char *rows[][3] = {{"311", "T", "1000"}, {"311", "K", "300"},  {"384", "T", "300"},
                                 {"467", "T", "100"},  {"467", "K", "370"}, {"913", "K", "1000"}};
        int id = 934001;
        // The array holds the account first, but the statement wants side, amount, account and day
        // for %2 to %5, hence the changed order of the arguments. Giving them in one arg() call
        // replaces them together, so a value is not searched for further place marks.
        for (const auto &r : rows)
            sql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, "
                               "dim1_kont_fkv_szam, dim2_kont_datum, dim31_ktg_telephely, dim4_kont_telephely) values "
                               "(%1, '%2', %3, 'K', '%4', %5, '001', '001')")
                    .arg(id++)
                    .arg(QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[0]), day));
        // Neither a corrected item nor one of another year counts.
        sql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, dim1_kont_fkv_szam, "
                           "dim2_kont_datum, ki_javit) values (934101, 'T', 5000, 'K', '311', %1, 1)")
                .arg(day));
        // The first day after the period that module() sets. If the end of the period reached one
        // day too far, 5000 would be added to the customers' 700.
        sql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, dim1_kont_fkv_szam, "
                           "dim2_kont_datum) values (934102, 'T', 5000, 'K', '311', '%1-01-01 00:00:00')")
                .arg(year() + 1));
    }
    TDMRepedit *module()
    {
        // Ensure() hands out the shared module, so what one step sets is still there for the next.
        // Period, site and rounding are put to known values here; breakdown and the filter are
        // not, and the tests that depend on the breakdown set it themselves after this call.
        TDMRepedit *m = TDMRepedit::Ensure();
        m->periodFrom = QDate(year(), 1, 1);
        m->periodTo = QDate(year(), 12, 31);
        m->site.clear();
        m->roundType = 0;
        return m;
    }
    QString value(const char *label)
    {
        // Reads what ComputeReport() left under this session's screen id, so it has a meaning only
        // after a computation. The result is text; callers turn it into a number, which makes the
        // check independent of trailing decimals.
        return TDMRepedit::Instance()->GetLabelValueText(QString::fromLatin1(label), u'N', TDMRepedit::ScreenId());
    }
    TfrmBM98_New *openList()
    {
        TModuleOpeners::Call(nullptr, QStringLiteral("Open_bm98_new"), {}, QStringLiteral("accounting"));
        // The helper returns a value, and the ASSERT macros of gtest can be used only in functions
        // returning void. The failure is therefore only noted here, and the callers test the
        // pointer before they use it.
        TfrmBM98_New *w = ReportListWindow();
        EXPECT_NE(w, nullptr);
        return w;
    }
    static QList<TkmRiportEditorForm *> editors()
    {
        QList<TkmRiportEditorForm *> out;
        // Only visible windows count. A test that opens the editor twice deletes the first window
        // before, so that the list holds the one it means.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *e = qobject_cast<TkmRiportEditorForm *>(w); e && e->isVisible())
                out << e;
        return out;
    }
    // The demo balance sheet run for this case's year through the period dialog (the
    // constants window passed as it is); its report window.
    TkmRiportEditorForm *runDemoReport()
    {
        TfrmBM98_New *w = openList();
        if (!w || !w->SelectReport(QStringLiteral("34001")))
            return nullptr;
        // Called after the list is open and before the run, because the period dialog offers the
        // period the module holds at that moment.
        module();
        // The handlers have to be in place before the click: the click opens modal dialogs and
        // returns only when they are closed, so nothing after it could answer them.
        qiro::test::OnModal<TKMDateEditForm> d([](TKMDateEditForm *f) { QTest::mouseClick(f->btnOK, Qt::LeftButton); });
        qiro::test::OnModal<Tfrm_bmikonstans> constants([](Tfrm_bmikonstans *f) { f->accept(); });
        QTest::mouseClick(w->btnLista, Qt::LeftButton);
        // Null unless the period dialog appeared and exactly one report window is open afterwards.
        // A caller that still had an editor open would get null as well.
        return d.answered() && editors().size() == 1 ? editors().first() : nullptr;
    }
    void TearDown() override
    {
        // The loop runs over the list that editors() returned, not over Qt's own list of widgets,
        // so deleting a window doesn't disturb it.
        for (TkmRiportEditorForm *e : editors())
            delete e;
        // The windows go before the base class tears down what they work on. If a test never
        // opened the list, the pointer is null and delete does nothing.
        delete ReportListWindow();
        AccountingSession::TearDown();
    }
};

TEST_F(UserReports, TheDemoReportIsComputedFromItsItemsCollectorsAndSeries)
{
    loginAdmin();
    postTurnover();
    TDMRepedit *m = module();
    // Drops the calls made so far; the counts below are those of this one computation.
    takeSent();
    m->ComputeReport(QStringLiteral("34001"), TDMRepedit::ScreenId());
    const QList<Sent> sent = takeSent();
    // One write per turnover or series item; collectors are left to the server.
    EXPECT_EQ(procedureCalls(sent, QStringLiteral("SET_BM98_OSSZEG")).size(), 6);
    // The opening is made from the balance of the year before the period, so the procedure gets
    // year() - 1, and it is called once although several items need turnover.
    const QList<QJsonObject> opening = procedureCalls(sent, QStringLiteral("virt_fkv_nyitas_zaras"));
    ASSERT_EQ(opening.size(), 1);
    EXPECT_EQ(opening.first().value(QStringLiteral("pev")).toInt(), year() - 1);
    struct Expect
    {
        const char *label, *value;
    } expected[] = {{"34005", "700"},  {"34007", "300"}, {"34009", "-270"}, {"34011", "1000"}, {"34013", "1000"},
                    {"34015", "21"},   {"34017", "48"},  {"34019", "1"},    {"34024", "1400"}};
    // Compared as numbers, so that "700" and "700.00" would be the same. The check after the loop
    // compares the text itself.
    for (const Expect &e : expected)
        EXPECT_EQ(value(e.label).toDouble(), QString::fromLatin1(e.value).toDouble()) << e.label;
    EXPECT_EQ(m->GetLabelValueText(QStringLiteral("34005"), u'F', TDMRepedit::ScreenId()), QStringLiteral("700"));
    EXPECT_EQ(m->GetLabelBoxId(QStringLiteral("34007")), QStringLiteral("PENZ"));
    // With false the variable gives its sign, as the layout shows it; with true, further down, it
    // gives the value, here the name of the chosen site.
    EXPECT_EQ(m->GetVariableText(QStringLiteral("34023"), false), QStringLiteral("<TELEP>"));

    // Another site: no turnover there; the site's own latest head count.
    m->site = QStringLiteral("002");
    // Computed again under the same screen id, so the figures of the first run must be replaced. A
    // value left over would show as 700 instead of 0 for the customers.
    m->ComputeReport(QStringLiteral("34001"), TDMRepedit::ScreenId());
    EXPECT_EQ(value("34005").toDouble(), 0.0);
    EXPECT_EQ(value("34015").toDouble(), 9.0);
    EXPECT_EQ(m->GetVariableText(QStringLiteral("34023"), true), QStringLiteral("Győr"));
    // The opening of a year is not asked for again by the second computation, even though the site
    // changed in between.
    EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("virt_fkv_nyitas_zaras")).isEmpty());
}

TEST_F(UserReports, WithVirtualOpeningsTheReportCountsThePreviousYearsBalance)
{
    // The cash account in both years; 250 left on it at the end of the year before.
    sql(QStringLiteral("update system_params set flag = 'y' where code = 'virtualis_nyito_hasznalat'"));
    // One card for each of the two years: 934200 for the year before and 934201 for the report's
    // year. The items below refer to the card of their own year.
    for (int y : {year() - 1, year()})
        sql(QStringLiteral("insert into fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, "
                           "fkv_folyoszamlas) values (%1, '384', 'Pénztár', %2, 'N')")
                .arg(934200 + y - year() + 1)
                .arg(y));
    // 400 in and 150 out leave 250 at the end of the year, the amount the virtual opening has to
    // carry over.
    sql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                       "dim1_kont_fkv_szam, dim2_kont_datum, dim31_ktg_telephely, dim4_kont_telephely) values "
                       "(934210, 'T', 400, 'K', 934200, '384', '%1-05-10 00:00:00', '001', '001'), "
                       "(934211, 'K', 150, 'K', 934200, '384', '%1-09-20 00:00:00', '001', '001')")
            .arg(year() - 1));
    postTurnover();
    // The login comes after the settings and the cards are written. System parameters are cached
    // by the accounting module, so a flag changed later might not be seen without a reset of that
    // cache.
    loginAdmin();
    TDMRepedit *m = module();
    m->ComputeReport(QStringLiteral("34001"), TDMRepedit::ScreenId());
    // This year's 300 and the opening of 250 the virtual opening brought over.
    EXPECT_EQ(value("34007").toDouble(), 550.0);
    // Puts the virtual items (status V) of the cash account into one string, in the order of their
    // ids: card, side, amount, day, document type and item type. Empty types show as a dash, and a
    // single "-" stands for no items at all.
    const QString rows = QStringLiteral(
        "select coalesce(group_concat(v, '|'), '-') from (select fkv_id || ' ' || kont_t_k || ' ' || cast(kont_osszeg as integer) || "
        "' ' || substr(dim2_kont_datum, 1, 10) || ' ' || coalesce(bizonylattipus, '-') || coalesce(kont_tipus, '-') v "
        "from fkv_forgalom where kont_status = 'V' and dim1_kont_fkv_szam = '384' order by kont_id)");
    // The pair the procedure makes: an opening of 250 on the T side on 1 January of the report's
    // year, and the closing of 250 on the K side on 31 December before it, which brings the old
    // card to zero.
    const QString expected = QStringLiteral("934201 T 250 %1-01-01 N-|934200 K 250 %2-12-31 -C")
                                 .arg(year())
                                 .arg(year() - 1);
    EXPECT_EQ(serverValue(rows), expected);

    // Made again, the virtual items are not doubled; a booked opening takes their place.
    qiro::masterdata::RunRegisterProc(QStringLiteral("virt_fkv_nyitas_zaras"), {{QStringLiteral("pev"), year() - 1}});
    EXPECT_EQ(serverValue(rows), expected);
    // A real opening: status K with document type N on 1 January, on the card of the report's
    // year.
    sql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, fkv_id, "
                       "dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, dim31_ktg_telephely) values "
                       "(934212, 'T', 250, 'K', 934201, '384', '%1-01-01 00:00:00', 'N', '001')")
            .arg(year()));
    // The virtual items are settled when the procedure runs, so it has to be called once more
    // after the booking. Both must go then; if the opening stayed, the 250 would count twice.
    qiro::masterdata::RunRegisterProc(QStringLiteral("virt_fkv_nyitas_zaras"), {{QStringLiteral("pev"), year() - 1}});
    EXPECT_EQ(serverValue(rows), QStringLiteral("-"));
}

TEST_F(UserReports, AFailingItemStopsTheComputationWithWhatItWrote)
{
    loginAdmin();
    // Adds a condition on a column that doesn't exist to one item's filter, so its query fails on
    // the server while the items before it are in order.
    sql(QStringLiteral("update k_bm98_riport_new set car_filter = ' and no_such_column = 1' where k_bm98_id = 34004"));
    TDMRepedit *m = module();
    takeSent();
    EXPECT_THROW(m->ComputeReport(QStringLiteral("34001"), TDMRepedit::ScreenId()), Exception);
    const QList<Sent> sent = takeSent();
    // The three items before the failing one were already written, out of the six of a full run.
    // The collectors are not summed, as they would add up a half-finished set of values.
    EXPECT_EQ(procedureCalls(sent, QStringLiteral("SET_BM98_OSSZEG")).size(), 3);
    EXPECT_TRUE(procedureCalls(sent, QStringLiteral("set_bm98_gyujtok")).isEmpty());
    // Without a session's screen id nothing runs.
    EXPECT_THROW(m->ComputeReport(QStringLiteral("34001"), QString()), Exception);
    EXPECT_TRUE(takeSent().isEmpty());
}

TEST_F(UserReports, TheAccountantRunsEveryReportAndCreatesButChangesNone)
{
    TfrmBM98_New *w = openList();
    ASSERT_NE(w, nullptr);
    // Fatal, because the lines below take the entries by index. The titles stand in alphabetical
    // order, and the copy test further down relies on the same order.
    ASSERT_EQ(w->fejgr_kombo->count(), 4);
    EXPECT_EQ(w->fejgr_kombo->itemText(0), QStringLiteral("Eredménykimutatás (gyári)"));
    EXPECT_EQ(w->fejgr_kombo->itemText(1), QStringLiteral("Mérleg (demó)"));
    EXPECT_EQ(w->fejgr_kombo->itemText(2), QStringLiteral("Telephelyi havi vevőforgalom (demó)"));
    EXPECT_EQ(w->fejgr_kombo->itemText(3), QStringLiteral("Telephelyi vevőforgalom (demó)"));
    // Goes through all four reports, since the buttons are set anew for the selected one. Running
    // and creating stay open; the five buttons that change, copy or give rights stay closed for
    // each report.
    for (int i = 0; i < 4; ++i) {
        w->fejgr_kombo->setCurrentIndex(i);
        EXPECT_TRUE(w->btnLista->isEnabled());
        EXPECT_TRUE(w->btnUj->isEnabled());
        EXPECT_TRUE(w->btnBezaras->isEnabled());
        for (TZButton *b : {w->btnModosit, w->btnTorles, w->btnSzerkesztes, w->btnJogosultsag, w->btnMasolas})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    }
}

TEST_F(UserReports, AReportWithoutConstantItemsRunsWithoutTheConstantsWindow)
{
    loginAdmin();
    TfrmBM98_New *w = openList();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->SelectReport(QStringLiteral("34002")));
    bool constantsShown = false;
    // This handler is not expected to be used. It is there so that an unexpected constants window
    // is accepted and recorded in the flag, instead of blocking the click for good. It lives in
    // the outer scope, longer than the click.
    qiro::test::OnModal<Tfrm_bmikonstans> constants([&](Tfrm_bmikonstans *f) {
        constantsShown = true;
        f->accept();
    });
    {
        qiro::test::OnModal<TKMDateEditForm> d([](TKMDateEditForm *f) { QTest::mouseClick(f->btnOK, Qt::LeftButton); });
        QTest::mouseClick(w->btnLista, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
    }
    EXPECT_FALSE(constantsShown);
    ASSERT_EQ(editors().size(), 1);
    EXPECT_EQ(editors().first()->ReportId(), QStringLiteral("34002"));
}

TEST_F(UserReports, AMakersReportIsChangedOnlyByTheFirstUser)
{
    loginAdmin(true);
    // The user id is filled only with the main window's start-up, which is why this test logs in
    // with true. Id 1 is the first user, who may change a maker's report.
    ASSERT_EQ(km()->AccountingUserId(), 1);
    TfrmBM98_New *w = openList();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->SelectReport(QStringLiteral("34002")));
    EXPECT_TRUE(w->btnModosit->isEnabled());
    const int saved = km()->AccountingUserId();
    // Only the accounting user changes; the login and its rights stay those of the administrator.
    // Any button that closes now does so because of the user id alone.
    km()->SetAccountingUserId(5);
    // The buttons are worked out when the list is refreshed, so changing the id by itself would
    // leave them as they were.
    w->refresh_lista_fej();
    // For another user the maker's report is closed for changing its header and for deleting,
    // while running it and editing its layout stay open. The report 34001, checked after it, is
    // not a maker's report and can still be changed.
    EXPECT_FALSE(w->btnModosit->isEnabled());
    EXPECT_FALSE(w->btnTorles->isEnabled());
    EXPECT_TRUE(w->btnLista->isEnabled());
    EXPECT_TRUE(w->btnSzerkesztes->isEnabled());
    ASSERT_TRUE(w->SelectReport(QStringLiteral("34001")));
    EXPECT_TRUE(w->btnModosit->isEnabled());
    km()->SetAccountingUserId(saved);
}

TEST_F(UserReports, NewChangedCopiedAndDeletedReportsWithTheDialogsRefusals)
{
    loginAdmin();
    TfrmBM98_New *w = openList();
    ASSERT_NE(w, nullptr);
    {
        // The work in the dialog happens in this handler while the click on btnUj further down is
        // still waiting for the modal dialog to close.
        qiro::test::OnModal<Tbm98fej> d([](Tbm98fej *f) {
            // Blanks alone count as an empty title. The dialog stays open after the refusal, so
            // the second attempt goes on in the same window.
            QTest::keyClicks(f->ebxMegnevezes, QStringLiteral("   "));
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
            EXPECT_TRUE(f->isVisible());
            f->ebxMegnevezes->setText(QStringLiteral("Próba riport"));
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnUj, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
    }
    // The whole list is compared, which also shows that the second, accepted attempt gave no
    // message.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A lista címe nem lehet üres!")});
    dialogs.clear();
    // The new report is the selected one after saving; its id is read from the list because the
    // server gave it.
    EXPECT_EQ(w->CurrentTitle(), QStringLiteral("Próba riport"));
    const QString id = w->CurrentId();
    // Defaults of a new header: no decimals (0) and portrait (P). The change below turns the same
    // query into "2L", two decimals and landscape.
    EXPECT_EQ(serverValue(QStringLiteral("select round_type || orientation from k_bm98_fej where k_bm98fej_id = '%1'")
                              .arg(id)),
              QStringLiteral("0P"));
    {
        qiro::test::OnModal<Tbm98fej> d([](Tbm98fej *f) {
            // The dialog opens with the stored title, so only the decimals and the orientation
            // have to be touched.
            EXPECT_EQ(f->ebxMegnevezes->text(), QStringLiteral("Próba riport"));
            f->ebxTizedesek->setText(QStringLiteral("x"));
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
            EXPECT_TRUE(f->isVisible());
            f->ebxTizedesek->setText(QStringLiteral("2"));
            f->rbFekvo->setChecked(true);
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnModosit, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
    }
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A tizedesek száma csak egész szám lehet!")});
    dialogs.clear();
    EXPECT_EQ(serverValue(QStringLiteral("select round_type || orientation from k_bm98_fej where k_bm98fej_id = '%1'")
                              .arg(id)),
              QStringLiteral("2L"));

    // Copy: refused with nothing checked, then two reports into one new report, in the
    // list's order whatever the order of ticking.
    takeSent();
    {
        qiro::test::OnModal<Tbm98fej> d([](Tbm98fej *f) {
            // The four reports that were there and the one made above.
            ASSERT_EQ(f->chkList->count(), 5);
            f->ebxMegnevezes->setText(QStringLiteral("Másolt riport"));
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
            EXPECT_TRUE(f->isVisible());
            // The second entry is ticked before the first. The calls checked below still come in
            // the list's order: 34002 first, as its title stands first, and then 34001.
            f->chkList->item(1)->setCheckState(Qt::Checked);
            f->chkList->item(0)->setCheckState(Qt::Checked);
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnMasolas, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
    }
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Nincs kijelölve másolandó lista!")});
    const QList<QJsonObject> copies = procedureCalls(takeSent(), QStringLiteral("BM98FEJ_MASOLAS"));
    // Two sources, two calls. The first carries an empty uj_id, so the server makes a new report.
    // The second carries the id that came back, which sends its rows into the same report rather
    // than into another new one.
    ASSERT_EQ(copies.size(), 2);
    EXPECT_EQ(copies.at(0).value(QStringLiteral("regi_fej")).toString(), QStringLiteral("34002"));
    EXPECT_EQ(copies.at(0).value(QStringLiteral("uj_id")).toString(), QString());
    EXPECT_EQ(copies.at(1).value(QStringLiteral("regi_fej")).toString(), QStringLiteral("34001"));
    const QString target = copies.at(1).value(QStringLiteral("uj_id")).toString();
    EXPECT_FALSE(target.isEmpty());
    // The id is used as a key in the list and in later statements, so blanks around it would keep
    // it from matching.
    EXPECT_EQ(target, target.trimmed());
    EXPECT_EQ(w->CurrentId(), target);
    EXPECT_EQ(w->copySources.size(), 2);
    // The rows of both sources together: 12 come from 34001 and the remaining 2 from 34002.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from k_bm98_riport_sor where k_bm98fej_id = '%1'").arg(target)),
              QStringLiteral("14"));
    // After a copy the layout editor of the new report opens by itself; no button was clicked for
    // it.
    ASSERT_EQ(editors().size(), 1);
    EXPECT_EQ(editors().first()->ReportId(), target);

    // Delete after the confirmation.
    dialogs.clear();
    ASSERT_TRUE(w->SelectReport(target));
    // No answer was queued for the question, so it gets the default answer of the test's dialogs,
    // with which the deletion goes on.
    QTest::mouseClick(w->btnTorles, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Biztosan törölni szeretné a kijelölt listát?")});
    EXPECT_EQ(w->fejgr_kombo->findData(target), -1);
    // The labels are checked too, not just the entry in the list: deleting the header has to take
    // what belongs to it.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from k_bm98_riport_cimke where k_bm98fej_id = '%1'").arg(target)),
              QStringLiteral("0"));
}

TEST_F(UserReports, ARunThroughThePeriodDialogShowsTheComputedReport)
{
    loginAdmin();
    postTurnover();
    TfrmBM98_New *w = openList();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->SelectReport(QStringLiteral("34001")));
    TDMRepedit *m = module();
    // Stands for a breakdown left over from an earlier run with run dimensions. This report has
    // none, so the value must be cleared.
    m->breakdown = 13;
    {
        qiro::test::OnModal<TKMDateEditForm> d([](TKMDateEditForm *f) { QTest::mouseClick(f->btnCancel, Qt::LeftButton); });
        QTest::mouseClick(w->btnLista, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
    }
    // Cleared even though the period dialog was cancelled, so the reset doesn't wait for the run.
    // No report window opens in that case.
    EXPECT_EQ(m->breakdown, 0);
    EXPECT_TRUE(editors().isEmpty());
    {
        qiro::test::OnModal<TKMDateEditForm> d([this](TKMDateEditForm *f) {
            // The dialog offers the period set in the module, not the current year.
            EXPECT_EQ(f->From(), QDate(year(), 1, 1));
            QTest::mouseClick(f->btnOK, Qt::LeftButton);
        });
        // The report's head count is kept by hand: entered before the run, it counts.
        qiro::test::OnModal<Tfrm_bmikonstans> constants([](Tfrm_bmikonstans *f) {
            // ASSERT in a handler leaves only the handler. The dialog would then stay as it is,
            // and the check of answered() after the click alone doesn't tell that the steps were
            // all done.
            ASSERT_EQ(f->gridSeries->rowCount(), 1);
            EXPECT_EQ(f->gridSeries->item(0, 1)->text(), QStringLiteral("Dolgozói létszám"));
            EXPECT_EQ(f->gridSeries->item(0, 2)->text(), QStringLiteral("30"));
            EXPECT_EQ(f->gridValues->rowCount(), 2);
            // Adds a value for site 002. The edit panel opens for it and closes when it is
            // written; a panel that stays open would mean a refusal.
            QTest::mouseClick(f->btnUj, Qt::LeftButton);
            ASSERT_TRUE(f->pnlEdit->isVisible());
            f->cmbTelephely->setCurrentIndex(f->cmbTelephely->findData(QStringLiteral("002")));
            f->edErtek->setText(QStringLiteral("12"));
            QTest::mouseClick(f->btnFelir, Qt::LeftButton);
            EXPECT_FALSE(f->pnlEdit->isVisible());
            // Still two rows: entering a value for site 002 adds no third one. The row at index 1
            // shows the new 12 with today's date.
            ASSERT_EQ(f->gridValues->rowCount(), 2);
            EXPECT_EQ(f->gridValues->item(1, 2)->text(), QStringLiteral("12"));
            EXPECT_EQ(f->gridValues->item(1, 4)->text(), qiro::ClockToday().toString(QStringLiteral("yyyy.MM.dd.")));
            // A value is offered for change with at most seven decimals.
            const double fine = 1234.123456789;
            // Two rounds over the same value. The first types 1234.123456789 with nine decimals.
            // The second opens the editor again, finds the value offered with seven (1,234.1234568
            // in the format's own separators) and types 12, so that the report below is computed
            // with a round number.
            for (const QString &typed : {FormatNumberText(QStringLiteral("0.#########"), fine), QStringLiteral("12")}) {
                f->gridValues->setCurrentCell(1, 0);
                QTest::mouseClick(f->btnModosit, Qt::LeftButton);
                ASSERT_TRUE(f->pnlEdit->isVisible());
                if (typed == u"12") {
                    EXPECT_EQ(f->edErtek->text(), FormatNumberText(QStringLiteral(",0.#######"), fine));
                }
                f->edErtek->setText(typed);
                QTest::mouseClick(f->btnFelir, Qt::LeftButton);
                ASSERT_FALSE(f->pnlEdit->isVisible());
            }
            QTest::mouseClick(f->btnKilepes, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnLista, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
        ASSERT_TRUE(constants.answered());
    }
    ASSERT_EQ(editors().size(), 1);
    TkmRiportEditorForm *e = editors().first();
    // Puts the texts of a row's labels together with "|" between them, so one comparison covers
    // heading, value and their order.
    auto rowText = [e](int row) { return e->RowTexts(row).join(u'|'); };
    ASSERT_EQ(e->Rows().size(), 12);
    EXPECT_EQ(rowText(2), QStringLiteral("Vevők|700"));
    EXPECT_EQ(rowText(7), QStringLiteral("Létszám|12"));
    // 1000 / 12 = 83.3, shown without decimals. The value entered in the constants window a moment
    // ago is already the divisor here, so it was stored before the computation.
    EXPECT_EQ(rowText(8), QStringLiteral("Egy főre jutó árbevétel|83"));
    EXPECT_EQ(rowText(0), QStringLiteral("Demo Autóház Kft.|%1-%2")
                              .arg(QStringLiteral("%1.01.01.").arg(year()), QStringLiteral("%1.12.31.").arg(year())));

    // Printed through the print chooser: the rows with their values.
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("riport.pdf"));
    // The backend in use is global and now points to a local object. The guard is declared after
    // that object and so runs before it is destroyed, also when an ASSERT leaves the test early.
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restorePrinters = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    {
        qiro::test::OnModal<Tfrm_choose_printer> chooser(
            [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
        QTest::mouseClick(e->SBtnPrint, Qt::LeftButton);
        ASSERT_TRUE(chooser.answered());
    }
    // One print, one text. The words below are searched as heading and value with a blank between
    // them, so both have to stand together on the paper.
    ASSERT_EQ(printers.texts.size(), 1);
    for (const char *word : {"Mérleg (demó)", "Vevők 700", "Létszám 12", "Egy főre jutó árbevétel 83", "Demo Autóház Kft."})
        EXPECT_TRUE(printers.texts.first().contains(QString::fromUtf8(word)))
            << word << " in " << printers.texts.first().toStdString();
    EXPECT_EQ(e->PrintReport().PageCount(), 1);

    // Switches the report window from values to BOX ids: the customers' 700 becomes VEVO, and a
    // variable shows its sign instead of its value.
    QTest::mouseClick(e->btnBoxId, Qt::LeftButton);
    EXPECT_EQ(rowText(2), QStringLiteral("Vevők|VEVO"));
    EXPECT_EQ(rowText(11), QStringLiteral("Telephely:|<TELEP>"));
}

} // namespace

namespace {

// Adds what the layout tests need on the canvas. Canvas points come from the label's x and width
// and from its row's y and height. Labels are known by their index in Labels(), and a row's labels
// member holds such indexes. An index is good for one window at one time, so after a reopening or
// a deletion the label is looked up again by its key with labelOf().
class UserReportEditor : public UserReports
{
protected:
    // Opens the demo balance sheet for editing through the list's button, as a user would. Called
    // again after the first window was deleted, it reads the layout back from the server, which is
    // how the tests prove that something was saved. Null if the report or the window is missing.
    TkmRiportEditorForm *openEditor()
    {
        TfrmBM98_New *w = openList();
        if (!w || !w->SelectReport(QStringLiteral("34001")))
            return nullptr;
        QTest::mouseClick(w->btnSzerkesztes, Qt::LeftButton);
        return editors().isEmpty() ? nullptr : editors().last();
    }
    static int labelOf(TkmRiportEditorForm *e, const QString &key)
    {
        // Searches by the label's key. The result -1 is used both ways: as a failure when the
        // label is needed and as the proof that a deleted label is gone.
        for (int i = 0; i < e->Labels().size(); ++i)
            if (e->Labels().at(i).key == key)
                return i;
        return -1;
    }
    // Drags the label by dx from its middle.
    static void drag(TkmRiportEditorForm *e, int label, int dx)
    {
        const TKMLabelProperty &l = e->Labels().at(label);
        const TKMSorProperty &row = e->Rows().at(l.rowNumber);
        // Taken before the press, since the label moves with the mouse. The middle of the label is
        // far enough from its bottom edge, where the same movement would change the row's height
        // instead.
        const QPoint from(l.x + l.width / 2, row.y + row.height / 2);
        QTest::mousePress(e->canvas, Qt::LeftButton, {}, from);
        // A stop half way before the full distance, so that the editor gets the drag in more than
        // one movement and has to reckon from the starting point, not from the last step.
        QTest::mouseMove(e->canvas, from + QPoint(dx / 2, 0));
        QTest::mouseMove(e->canvas, from + QPoint(dx, 0));
        QTest::mouseRelease(e->canvas, Qt::LeftButton, {}, from + QPoint(dx, 0));
    }
};

TEST_F(UserReportEditor, TheLayoutIsEditedOnTheCanvasSavedAndReadBack)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ReportKey(), QStringLiteral("34001"));
    EXPECT_EQ(e->PageCount(), 1);
    // The page caption names the current page.
    EXPECT_EQ(e->lblPage->text(), QStringLiteral("1.oldal"));
    // The window fits a 1366x768 screen.
    EXPECT_LE(e->minimumSizeHint().width(), 1366);
    EXPECT_LE(e->frameGeometry().height(), 720);
    // Opening alone is no change, so there is nothing to save yet. The button is the tests' sign
    // for unsaved changes from here on.
    EXPECT_FALSE(e->SBtnSave->isEnabled());
    const int vevo = labelOf(e, QStringLiteral("34005"));
    ASSERT_GE(vevo, 0);
    const int before = e->Labels().at(vevo).x;
    drag(e, vevo, 47);
    const int moved = e->Labels().at(vevo).x;
    EXPECT_EQ(moved % 20, 0);
    // The grid is 20 wide and the left edge is what snaps. A label at 100 dragged by 47 comes to
    // 147 and is put at 140.
    EXPECT_EQ(moved, RepSnap(before + 47, 20));
    EXPECT_TRUE(e->Labels().at(vevo).selected);
    ASSERT_TRUE(e->SBtnSave->isEnabled());
    takeSent();
    QTest::mouseClick(e->SBtnSave, Qt::LeftButton);
    // The layout is written under a temporary id first and bm98format_finalize then puts it under
    // the report's own id. After the save no temporary rows may be left, and the rows of 34001
    // hold the whole layout.
    const QList<QJsonObject> finalize = procedureCalls(takeSent(), QStringLiteral("bm98format_finalize"));
    ASSERT_EQ(finalize.size(), 1);
    EXPECT_EQ(finalize.first().value(QStringLiteral("plista_id_temp")).toString(), QStringLiteral("34001_temp"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from riport_form_uj where lista_id like '34001%_temp'")),
              QStringLiteral("0"));
    // A label's record is 380 bytes, so 760 hex digits. The sum over the chunks must be that times
    // the number of labels, which shows that none was dropped or written twice.
    EXPECT_EQ(serverValue(QStringLiteral("select sum(length(lista_bin)) from riport_form_uj where lista_id = '34001'")),
              QString::number(760 * e->Labels().size()));
    // A full chunk holds 2000 digits; the longest row may not pass it, and with more than two
    // labels it is reached.
    EXPECT_EQ(serverValue(QStringLiteral("select max(length(lista_bin)) from riport_form_uj where lista_id = '34001'")),
              QStringLiteral("2000"));
    delete e;

    TkmRiportEditorForm *again = openEditor();
    ASSERT_NE(again, nullptr);
    const int read = labelOf(again, QStringLiteral("34005"));
    ASSERT_GE(read, 0);
    EXPECT_EQ(again->Labels().at(read).x, moved);
    // Reading a stored layout is not a change either, so the fresh window again has nothing to
    // save.
    EXPECT_FALSE(again->SBtnSave->isEnabled());
}

TEST_F(UserReportEditor, WithoutTheEditRightNothingOfTheLayoutChanges)
{
    // No loginAdmin() here: the session without the edit right can't use the editor button, so the
    // window is reached by running the report.
    TfrmBM98_New *w = openList();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->SelectReport(QStringLiteral("34001")));
    {
        qiro::test::OnModal<TKMDateEditForm> d([](TKMDateEditForm *f) { QTest::mouseClick(f->btnOK, Qt::LeftButton); });
        qiro::test::OnModal<Tfrm_bmikonstans> constants([](Tfrm_bmikonstans *f) { f->accept(); });
        QTest::mouseClick(w->btnLista, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
        ASSERT_TRUE(constants.answered());
    }
    ASSERT_EQ(editors().size(), 1);
    TkmRiportEditorForm *e = editors().first();
    EXPECT_FALSE(e->EditRight());
    const int vevo = labelOf(e, QStringLiteral("34005"));
    ASSERT_GE(vevo, 0);
    const int before = e->Labels().at(vevo).x;
    // The same drag that moves a label in the test above must leave it where it was, and must not
    // open the save button.
    drag(e, vevo, 60);
    EXPECT_EQ(e->Labels().at(vevo).x, before);
    EXPECT_FALSE(e->SBtnSave->isEnabled());
    EXPECT_FALSE(e->GridButton->isEnabled());
}

} // namespace

namespace {

TEST_F(UserReportEditor, RowsAndLabelsChangeWithTheServersChecks)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    // The x says what is hit: 650 is on the row itself, beside its labels, and selects the row,
    // while smaller values are used to point at the place for a new label.
    auto clickRow = [e](int row, int x) {
        const TKMSorProperty &r = e->Rows().at(row);
        QTest::mouseClick(e->canvas, Qt::LeftButton, {}, QPoint(x, r.y + r.height / 2));
    };
    // Counts the rows on the server, to be compared with the editor's own Rows(). A change has to
    // arrive in both.
    auto rows = [this] {
        return serverValue(QStringLiteral("select count(*) from k_bm98_riport_sor where k_bm98fej_id = '34001'"));
    };
    // The first row does not move up, and the server hears nothing of it.
    clickRow(0, 650);
    takeSent();
    QTest::mouseClick(e->SBtnLineUp, Qt::LeftButton);
    EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("BM98SOR_NEW_CHANGE")).isEmpty());
    // Moving down is sent as one exchange that names the moved row, 34101. Afterwards the window
    // shows 34102 on top, and the server has 2 as the number of the moved row.
    QTest::mouseClick(e->SBtnLineDown, Qt::LeftButton);
    const QList<QJsonObject> swap = procedureCalls(takeSent(), QStringLiteral("BM98SOR_NEW_CHANGE"));
    ASSERT_EQ(swap.size(), 1);
    EXPECT_EQ(swap.first().value(QStringLiteral("Psorid1")).toString(), QStringLiteral("34101"));
    EXPECT_EQ(e->Rows().at(0).key, QStringLiteral("34102"));
    EXPECT_EQ(serverValue(QStringLiteral("select sor_szam from k_bm98_riport_sor where k_bm98_sor_id = 34101")),
              QStringLiteral("2"));

    // A new row below the customers' row, and a computed label typed into it.
    clickRow(2, 650);
    QTest::mouseClick(e->SBtnNewLineBelow, Qt::LeftButton);
    ASSERT_EQ(e->Rows().size(), 13);
    EXPECT_EQ(rows(), QStringLiteral("13"));
    // The window's key of a row is the server's id with an "a" in front. The check of the stored
    // label below therefore compares with newKey.mid(1).
    const QString newKey = e->Rows().at(3).key;
    EXPECT_TRUE(newKey.startsWith(u'a'));
    clickRow(3, 300);
    {
        qiro::test::OnModal<Tfrmbm98cimke> d([](Tfrmbm98cimke *f) {
            // The letter typed on the window opened this dialog and is already in its text field,
            // so no keystroke is lost.
            EXPECT_EQ(f->BoxSzoveg->text(), QStringLiteral("K"));
            f->rbSzamitott->setChecked(true);
            EXPECT_LE(f->frameGeometry().height(), 720);
            EXPECT_LE(f->frameGeometry().width(), 1366);
            // Back to a plain text label, to be refused for its empty text. The dialog stays open
            // and the same window goes on with the computed label.
            f->rbSzoveg->setChecked(true);
            f->BoxSzoveg->clear();
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
            f->rbSzamitott->setChecked(true);
            f->BoxSzoveg->setText(QStringLiteral("Készpénz"));
            // Written in small letters on purpose of the comparison: the report has VEVO, and the
            // refusal shows that upper and lower case don't make two different BOX ids.
            f->Ed_box_azonosito->setText(QStringLiteral("vevo"));
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
            EXPECT_TRUE(f->isVisible());
            f->Ed_box_azonosito->setText(QStringLiteral("KESZP"));
            f->chkOszlop->setChecked(true);
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
        });
        QTest::keyClicks(e, QStringLiteral("K"));
        ASSERT_TRUE(d.answered());
    }
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("A szöveg cimke szövege nem lehet üres!"),
                           QStringLiteral("Ez a BOX azonosító a riport egy másik cimkéjénél már szerepel!")}));
    dialogs.clear();
    // The new computed label has no items yet and shows 0.
    EXPECT_EQ(e->RowTexts(3), QStringList{QStringLiteral("0")});
    // The three columns joined: type N for a computed label, excel_id "-S", and the id of the row
    // it was put into.
    EXPECT_EQ(serverValue(QStringLiteral("select label_type || excel_id || k_bm98_sor_id from k_bm98_riport_cimke "
                                         "where box_azonosito = 'KESZP'")),
              QStringLiteral("N-S") + newKey.mid(1));

    // A label other labels collect is deleted only when the user says so.
    const int vevo = labelOf(e, QStringLiteral("34005"));
    ASSERT_GE(vevo, 0);
    const TKMLabelProperty &l = e->Labels().at(vevo);
    // Eight pixels below the row's top hits the label but not its bottom edge, which is reserved
    // for changing the height.
    QTest::mouseClick(e->canvas, Qt::LeftButton, {}, QPoint(l.x + l.width / 2, e->Rows().at(l.rowNumber).y + 8));
    // The answer has to be queued before the click that asks. With No the label stays on the
    // server; the same click with Yes then removes it from the window and from the server.
    dialogs.answerNext(mrNo);
    QTest::mouseClick(e->SBtnCimkeDel, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A cimkére más cimke hivatkozik (BOX:ESZK). Mégis törölni "
                                                             "akarja? ")});
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from k_bm98_riport_cimke where k_bm98_cimke_id = 34005")),
              QStringLiteral("1"));
    dialogs.answerNext(mrYes);
    QTest::mouseClick(e->SBtnCimkeDel, Qt::LeftButton);
    EXPECT_EQ(labelOf(e, QStringLiteral("34005")), -1);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from k_bm98_riport_cimke where k_bm98_cimke_id = 34005")),
              QStringLiteral("0"));
    // Only the heading is left in the customers' row; the value label is gone and the row itself
    // stays.
    EXPECT_EQ(e->RowTexts(2), QStringList{QStringLiteral("Vevők")});

    // The new row goes again without a question: nothing refers to it.
    dialogs.clear();
    clickRow(3, 650);
    QTest::mouseClick(e->SBtnLineDel, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The row goes together with the computed label put into it above, and the number of rows is
    // 12 again in the window and on the server.
    EXPECT_EQ(e->Rows().size(), 12);
    EXPECT_EQ(rows(), QStringLiteral("12"));
    // The layout still has to be saved: rows and labels change on the server at once, but
    // positions and formats are written only with the save button.
    EXPECT_TRUE(e->SBtnSave->isEnabled());
}

// The canvas's popup offers the label commands over a label and the row commands
// elsewhere, each as open as its button; its items do what the buttons do.
// A click names the row and the label in the window's caption; with Ctrl a second label
// joins the selection and moves along with the dragged one; in edit mode a label's bottom
// edge sets its row's height, which every label of the row takes.
TEST_F(UserReportEditor, TheCanvasDragsTheSelectedLabelsTogetherAndABottomEdgeSetsTheRowHeight)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    int first = -1, second = -1;
    for (const TKMSorProperty &row : e->Rows()) {
        QList<int> shown;
        // Looks for a row with at least two labels wide enough to be hit with the mouse. The loops
        // use the row's label indexes, not the labels' order on the screen.
        for (int li : row.labels)
            if (e->Labels().at(li).width > 10)
                shown << li;
        if (shown.size() >= 2) {
            first = shown.at(0);
            second = shown.at(1);
            break;
        }
    }
    ASSERT_GE(second, 0) << "no row with two labels";
    const auto middle = [e](int label) {
        const TKMLabelProperty &l = e->Labels().at(label);
        const TKMSorProperty &row = e->Rows().at(l.rowNumber);
        return QPoint(l.x + l.width / 2, row.y + row.height / 2);
    };
    // A plain click first, so that exactly this label is selected before Ctrl adds the second one.
    QTest::mouseClick(e->canvas, Qt::LeftButton, {}, middle(first));
    const TKMLabelProperty &l1 = e->Labels().at(first);
    // The caption uses the row's own number, which is not its index in Rows(), and then the
    // label's text.
    EXPECT_EQ(e->windowTitle(), QString::number(e->Rows().at(l1.rowNumber).number) + QStringLiteral(".ik sor ") +
                                    l1.text + QStringLiteral(" felirat"));
    QTest::mouseClick(e->canvas, Qt::LeftButton, Qt::ControlModifier, middle(second));
    ASSERT_EQ(e->SelectedLabels().size(), 2);
    const int x1 = e->Labels().at(first).x, x2 = e->Labels().at(second).x;
    const QPoint from = middle(first);
    // Ctrl is held during the drag as well. The pressed label already belongs to the selection,
    // and the press must not drop either of the two.
    QTest::mousePress(e->canvas, Qt::LeftButton, Qt::ControlModifier, from);
    QTest::mouseMove(e->canvas, from + QPoint(20, 0));
    QTest::mouseMove(e->canvas, from + QPoint(40, 0));
    QTest::mouseRelease(e->canvas, Qt::LeftButton, Qt::ControlModifier, from + QPoint(40, 0));
    EXPECT_EQ(e->Labels().at(first).x, RepSnap(x1 + 40, 20));
    // Each label snaps from its own starting x, so two labels that were not on the grid may end up
    // with a slightly different distance between them.
    EXPECT_EQ(e->Labels().at(second).x, RepSnap(x2 + 40, 20));
    // The fields show the dragged label's place.
    EXPECT_EQ(e->EditCimkeX->text(), QString::number(e->Labels().at(first).x));
    EXPECT_EQ(e->EditCimkeW->text(), QString::number(e->Labels().at(first).width));

    const TKMLabelProperty &l = e->Labels().at(first);
    const TKMSorProperty &row = e->Rows().at(l.rowNumber);
    const int rowIndex = l.rowNumber;
    // Two pixels above the lower end of the row is where the bottom edge is caught; the drag of a
    // label elsewhere in this class starts in its middle.
    const QPoint bottom(l.x + l.width / 2, row.y + row.height - 2);
    QTest::mousePress(e->canvas, Qt::LeftButton, {}, bottom);
    QTest::mouseMove(e->canvas, bottom + QPoint(0, 10));
    QTest::mouseMove(e->canvas, bottom + QPoint(0, 20));
    QTest::mouseRelease(e->canvas, Qt::LeftButton, {}, bottom + QPoint(0, 20));
    // Read again after the drag by the index kept above. The height belongs to the row, so every
    // label in it must have taken it, and the height field shows it too.
    const int height = e->Rows().at(rowIndex).height;
    EXPECT_GE(height, 30);
    for (int li : e->Rows().at(rowIndex).labels)
        EXPECT_EQ(e->Labels().at(li).height, height);
    EXPECT_EQ(e->UpDownLineHeight->value(), height);
    EXPECT_TRUE(e->SBtnSave->isEnabled());
}

// A header row is drawn silver while the layout is edited and in its own colour in the
// list.
TEST_F(UserReportEditor, AHeaderRowIsSilverOnlyInEditMode)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    ASSERT_GE(e->Rows().size(), 2);
    // A point three pixels from the canvas's right edge, beside the labels, where the row's own
    // colour shows.
    const auto rowPoint = [e](int row) {
        const TKMSorProperty &r = e->Rows().at(row);
        return QPoint(e->canvas->width() - 3, r.y + r.height / 2);
    };
    QTest::mouseClick(e->canvas, Qt::LeftButton, {}, rowPoint(0));
    // Makes the selected row a header row, so the click on the row before it is needed.
    e->SBtn_headerline->click();
    ASSERT_EQ(e->Rows().at(0).kind, u'H');
    // Another row selected, so that the header row shows its own band.
    QTest::mouseClick(e->canvas, Qt::LeftButton, {}, rowPoint(1));
    // Draws the canvas into an image and reads one pixel, so what is checked is the painting
    // itself and not a stored colour.
    const auto colourAt = [e](const QPoint &at) { return e->canvas->grab().toImage().pixelColor(at); };
    EXPECT_EQ(colourAt(rowPoint(0)), QColor(192, 192, 192));
    // Leaving edit mode changes only how the row is drawn: the expected colour is the one the row
    // has had all along.
    e->SetEditMode(false);
    EXPECT_EQ(colourAt(rowPoint(0)), e->Rows().at(0).color);
}

TEST_F(UserReportEditor, ThePopupOffersTheLabelOrTheRowCommandsWhereItOpens)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    const int label = labelOf(e, QStringLiteral("34005"));
    ASSERT_GE(label, 0);
    // A copy, not a reference: the popup's commands below change the labels, and the point is
    // worked out from the place the label had at the start.
    const TKMLabelProperty l = e->Labels().at(label);
    const QPoint onLabel(l.x + l.width / 2, e->Rows().at(l.rowNumber).y + 8);
    QTest::mouseClick(e->canvas, Qt::LeftButton, {}, onLabel);
    // Opens the popup as a right click at this point would. The commands for rows are hidden over
    // a label, and those for labels are hidden over a row.
    e->PopupAt(onLabel);
    for (QAction *a : {e->actCimkeTorles, e->actCimkeModositasa, e->actKeretVastagsag, e->actBoxAnalitika})
        EXPECT_TRUE(a->isVisible()) << a->text().toStdString();
    for (QAction *a : {e->actSorTorlese, e->actUjSorElott, e->actUjSorUtan, e->actUjCimke})
        EXPECT_FALSE(a->isVisible()) << a->text().toStdString();
    EXPECT_TRUE(e->actBoxKepletLista->isVisible());
    // "Keret vastagság" / "1" frames the label on all four sides.
    e->actKeret1->trigger();
    // The mask takes the width out of the frame word; the sides and the full-height flag are in
    // the other bits.
    EXPECT_EQ(e->Labels().at(label).frameWord & RepFrame::WidthMask, 1);
    e->popup->close();

    const TKMSorProperty &first = e->Rows().at(0);
    // Beside the labels of the first row, so that the popup opens for the row.
    const QPoint onRow(650, first.y + first.height / 2);
    QTest::mouseClick(e->canvas, Qt::LeftButton, {}, onRow);
    e->PopupAt(onRow);
    for (QAction *a : {e->actSorTorlese, e->actUjSorElott, e->actUjSorUtan, e->actUjCimke}) {
        EXPECT_TRUE(a->isVisible()) << a->text().toStdString();
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
    }
    EXPECT_FALSE(e->actCimkeTorles->isVisible());
    EXPECT_TRUE(e->actBoxKepletLista->isVisible());
    const int rowsBefore = int(e->Rows().size());
    takeSent();
    e->actUjSorUtan->trigger();
    // The letter A asks the server for the place after the current row. The window grows by one
    // row at once.
    const QList<QJsonObject> inserted = procedureCalls(takeSent(), QStringLiteral("BM98SOR_NEW_INS"));
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.first().value(QStringLiteral("PHOVA")).toString(), QStringLiteral("A"));
    EXPECT_EQ(int(e->Rows().size()), rowsBefore + 1);
    e->popup->close();
    // In list mode the row commands are closed as their buttons are.
    e->SetEditMode(false);
    // At the same point in list mode the row commands can't be used, just as their buttons can't,
    // although the popup still opens.
    e->PopupAt(onRow);
    EXPECT_FALSE(e->actSorTorlese->isEnabled());
    EXPECT_FALSE(e->actUjCimke->isEnabled());
    e->popup->close();
}

TEST_F(UserReportEditor, RowFlagsAndFormattingGoIntoTheSavedLayout)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    const int vevo = labelOf(e, QStringLiteral("34005"));
    ASSERT_GE(vevo, 0);
    const TKMLabelProperty &l = e->Labels().at(vevo);
    QTest::mouseClick(e->canvas, Qt::LeftButton, {}, QPoint(l.x + l.width / 2, e->Rows().at(l.rowNumber).y + 8));
    // Bold, a frame of width 2 and centring go to the selected label; the page break after them
    // goes to the row this label stands in.
    QTest::mouseClick(e->BoldButton, Qt::LeftButton);
    QTest::mouseClick(e->Framew2, Qt::LeftButton);
    QTest::mouseClick(e->Kozepreigazit, Qt::LeftButton);
    QTest::mouseClick(e->SBtnLapdobas, Qt::LeftButton);
    // The break before row 2 moves it to the second page, so the canvas has two pages at once,
    // without a save.
    EXPECT_EQ(e->PageCount(), 2);
    EXPECT_EQ(e->Rows().at(2).page, 2);
    QTest::mouseClick(e->SBtnSave, Qt::LeftButton);
    delete e;
    TkmRiportEditorForm *again = openEditor();
    ASSERT_NE(again, nullptr);
    // Everything is read from a new window: the label's own record carries font, alignment and
    // frame, and the row's flag has to come back with it. Centring is stored as 2.
    const TKMLabelProperty &read = again->Labels().at(labelOf(again, QStringLiteral("34005")));
    EXPECT_TRUE(read.font.bold);
    EXPECT_EQ(read.hAlign, 2);
    EXPECT_EQ(read.frameWord & RepFrame::WidthMask, 2);
    EXPECT_TRUE(read.frameWord & RepFrame::Left);
    EXPECT_EQ(again->Rows().at(2).flags, RepRowFlag::PageBreak);
    EXPECT_EQ(again->PageCount(), 2);
}

// A label's vertical alignment, its frame side by side and its full-height frame are set
// from the toolbar and saved: the first side put on a frameless label gives it width 1, the
// last one taken off takes the width; the side buttons follow the label's frame.
TEST_F(UserReportEditor, TheVerticalAlignmentFrameSidesAndFullHeightGoIntoTheSavedLayout)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    const int vevo = labelOf(e, QStringLiteral("34005"));
    ASSERT_GE(vevo, 0);
    // Looks the label up each time instead of keeping a reference, because the window behind e is
    // replaced at the end of this test. Both lambdas hold e by reference for the same reason.
    const auto choose = [&] {
        const TKMLabelProperty &l = e->Labels().at(labelOf(e, QStringLiteral("34005")));
        QTest::mouseClick(e->canvas, Qt::LeftButton, {},
                          QPoint(l.x + l.width / 2, e->Rows().at(l.rowNumber).y + 8));
    };
    const auto frame = [&] { return e->Labels().at(labelOf(e, QStringLiteral("34005"))).frameWord; };
    choose();
    ASSERT_EQ(e->SelectedLabels(), QList<int>{vevo});
    QTest::mouseClick(e->Framew0, Qt::LeftButton);
    // The full-height flag is left out of the mask. Width 0 takes the width and the four sides,
    // and this check says nothing about that flag.
    EXPECT_EQ(frame() &
                  (RepFrame::WidthMask | RepFrame::Top | RepFrame::Right | RepFrame::Bottom | RepFrame::Left),
              0);
    EXPECT_FALSE(e->SBtn_frame_top->isChecked());
    // The first side on a frameless label: width 1 and that side only.
    QTest::mouseClick(e->SBtn_frame_bottom, Qt::LeftButton);
    EXPECT_EQ(frame() & RepFrame::WidthMask, 1);
    EXPECT_EQ(frame() & (RepFrame::Top | RepFrame::Right | RepFrame::Bottom | RepFrame::Left),
              RepFrame::Bottom);
    // A second side is added to the first; the width stays and the sides are joined.
    QTest::mouseClick(e->SBtn_frame_top, Qt::LeftButton);
    EXPECT_EQ(frame() & (RepFrame::Top | RepFrame::Right | RepFrame::Bottom | RepFrame::Left),
              RepFrame::Top | RepFrame::Bottom);
    // Taking both off takes the width.
    QTest::mouseClick(e->SBtn_frame_top, Qt::LeftButton);
    QTest::mouseClick(e->SBtn_frame_bottom, Qt::LeftButton);
    // With the last side gone the width falls back to 0, the same state that Framew0 gave above.
    EXPECT_EQ(frame() & RepFrame::WidthMask, 0);
    // A width puts every side on, and the buttons show it.
    QTest::mouseClick(e->Framew2, Qt::LeftButton);
    for (TZButton *side : {e->SBtn_frame_top, e->SBtn_frame_right, e->SBtn_frame_bottom, e->SBtn_frame_left})
        EXPECT_TRUE(side->isChecked()) << side->objectName().toStdString();
    // From all four sides one is taken off again, so the saved word has to hold a mixed set of
    // sides.
    QTest::mouseClick(e->SBtn_frame_right, Qt::LeftButton);
    QTest::mouseClick(e->SbtnFullframe, Qt::LeftButton);
    QTest::mouseClick(e->Feligazit, Qt::LeftButton);
    EXPECT_TRUE(e->SBtnSave->isEnabled());
    // The buttons show the label's frame.
    EXPECT_TRUE(e->SbtnFullframe->isChecked());
    EXPECT_FALSE(e->SBtn_frame_right->isChecked());
    for (TZButton *b : {e->SBtn_frame_top, e->SBtn_frame_bottom, e->SBtn_frame_left})
        EXPECT_TRUE(b->isChecked()) << b->objectName().toStdString();
    // The grid button's hint follows its state.
    ASSERT_TRUE(e->GridButton->isChecked());
    QTest::mouseClick(e->GridButton, Qt::LeftButton);
    EXPECT_EQ(e->GridButton->toolTip(), GetLangText(9002599, QStringLiteral("Grid kikapcsolása")));
    QTest::mouseClick(e->GridButton, Qt::LeftButton);
    EXPECT_EQ(e->GridButton->toolTip(), GetLangText(9002600, QStringLiteral("Grid bekapcsolása")));
    QTest::mouseClick(e->SBtnSave, Qt::LeftButton);
    delete e;
    e = openEditor();
    ASSERT_NE(e, nullptr);
    const TKMLabelProperty &read = e->Labels().at(labelOf(e, QStringLiteral("34005")));
    EXPECT_EQ(read.vAlign, 1);
    // The whole word is compared: width 2, three sides without the right one, and full height. One
    // bit too many or too few fails. The vertical alignment at the top is stored as 1.
    EXPECT_EQ(read.frameWord, 2 | RepFrame::Top | RepFrame::Bottom | RepFrame::Left | RepFrame::FullHeight);
}

// A run dimension whose values cannot be read says so by its own text before the error
// goes on.
TEST_F(UserReportEditor, ARunDimensionThatCannotBeBuiltIsNamed)
{
    // The dimension names a table that doesn't exist, so reading its values must fail. The second
    // statement ties it to the report 34003, which has run dimensions. Both are written before the
    // login.
    serverSql(QStringLiteral("insert into dimenzio_leiro (dim_id, fo_tipus, megnevezes, tablanev, id_tipus, id_oszlop, "
                             "oszlop_nev1, oszlop_nev2) values (96341, '2', 'Hiányzó tábla', 'nincs_ilyen_tabla', 'C', "
                             "'kod', 'nev', null)"));
    serverSql(QStringLiteral("insert into k_bm98_fej_ciklus (id, head_id, dim_id) values (9633403, '34003', 96341)"));
    loginAdmin();
    dialogs.clear();
    bool raised = false;
    try {
        // The parameter window reads the dimensions in its constructor, so the error comes from
        // there and no window is left to close.
        TFrm_bmlist_param f(QStringLiteral("34003"));
    } catch (const std::exception &) {
        raised = true;
    }
    EXPECT_TRUE(raised);
    // Exactly one message: the error is named for the user first and then still reaches the
    // caller, as the flag above shows.
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Hiba a dimenziók felépítésekor!")});
}

TEST_F(UserReportEditor, ThePartnerAndTitlePickersTickTheirChoiceInTheRunParameters)
{
    // Adds the partner (9) and the title (12) to the dimensions the report already has. Only for
    // this test, as the report doesn't use them otherwise.
    serverSql(QStringLiteral("insert into k_bm98_fej_ciklus (id, head_id, dim_id) values (9633401, '34003', 9), "
                             "(9633402, '34003', 12)"));
    // Ids that exist in the database, since only a value found in the dimension's list can be
    // ticked there.
    const QString partner = serverValue(QStringLiteral("select max(knyvcim_id) from konyvelesi_cimek"));
    const QString title = serverValue(QStringLiteral("select min(k_jogc_id) from k_jogcimek where status = 'E'"));
    ASSERT_FALSE(partner.isEmpty());
    ASSERT_FALSE(title.isEmpty());
    loginAdmin();
    bool partnerAsked = false, titleAsked = false;
    // Stands in for the partner chooser as long as the object lives: it hands back the chosen id
    // and true, as if the user had picked it. The title chooser is replaced in the same way, with
    // its id as text.
    TSlotOverride partners(TAccountingServices::SelectAccountingPartnerSlot(),
                           [&](QWidget *, AccountingPartnerRecord &r) {
                               partnerAsked = true;
                               r.knyvcim_id = partner.toInt();
                               return true;
                           });
    TSlotOverride titles(TAccountingServices::SelectAccountingTitleSlot(), [&](TAccountingTitleChoice &c) {
        titleAsked = true;
        c.title.k_jogc_id = title;
        return true;
    });
    TFrm_bmlist_param f(QStringLiteral("34003"));
    // The period button takes the chosen period into both fields.
    f.tmeDatumtol->setDate(QDate(2026, 3, 1));
    f.tmeDatumig->setDate(QDate(2026, 3, 31));
    {
        QStringList asked;
        qiro::test::OnModal<TKMDateEditForm> period([&](TKMDateEditForm *p) {
            // Notes what the dialog offers before it is changed; the check follows after the
            // dialog is closed. The dates go in and out through the program's own date type.
            asked << qiro::ToOptionalQDate(p->medFrom->Date()).toString(Qt::ISODate)
                  << qiro::ToOptionalQDate(p->medTo->Date()).toString(Qt::ISODate);
            p->medFrom->SetDate(qiro::ToDateTime(QDate(2026, 4, 1)));
            p->medTo->SetDate(qiro::ToDateTime(QDate(2026, 4, 30)));
            QTest::mouseClick(p->btnOK, Qt::LeftButton);
        });
        ASSERT_NE(f.btnPeriod, nullptr);
        QTest::mouseClick(f.btnPeriod, Qt::LeftButton);
        ASSERT_TRUE(period.answered());
        EXPECT_EQ(asked, (QStringList{QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")}));
        EXPECT_EQ(f.tmeDatumtol->date(), QDate(2026, 4, 1));
        EXPECT_EQ(f.tmeDatumig->date(), QDate(2026, 4, 30));
    }
    // The lists are found by the database column of their dimension, and the buttons below by
    // "pick" and the dimension's id.
    QListWidget *partnerList = f.ListOfColumn(QStringLiteral("DIM9_KNYVCIM_ID"));
    QListWidget *titleList = f.ListOfColumn(QStringLiteral("DIM12_K_JOGC_ID"));
    ASSERT_NE(partnerList, nullptr);
    ASSERT_NE(titleList, nullptr);
    auto *pickPartner = f.findChild<QPushButton *>(QStringLiteral("pick9"));
    auto *pickTitle = f.findChild<QPushButton *>(QStringLiteral("pick12"));
    ASSERT_NE(pickPartner, nullptr);
    ASSERT_NE(pickTitle, nullptr);
    // Only the two picker dimensions have the button.
    EXPECT_EQ(f.findChild<QPushButton *>(QStringLiteral("pick4")), nullptr);
    // Collects the keys of the ticked entries. The comparison with a single key also shows that
    // picking one value ticks nothing else.
    const auto checked = [](QListWidget *list) {
        QStringList keys;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->checkState() == Qt::Checked)
                keys << list->item(i)->data(Qt::UserRole).toString();
        }
        return keys;
    };
    QTest::mouseClick(pickPartner, Qt::LeftButton);
    EXPECT_TRUE(partnerAsked);
    EXPECT_EQ(checked(partnerList), QStringList{partner});
    QTest::mouseClick(pickTitle, Qt::LeftButton);
    EXPECT_TRUE(titleAsked);
    EXPECT_EQ(checked(titleList), QStringList{title});
    QString description;
    // The chosen partner has to reach the filter that the run uses, not just the list on the
    // screen.
    EXPECT_TRUE(f.FilterText(description).contains(partner));
}

// On the row editor's page the keys scroll the page: Home and End to the top and the
// bottom, Up and Down by 20 pixels, Page Up and Page Down by the visible height.
TEST_F(UserReportEditor, TheRowEditorsKeysScrollThePage)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    // A low window, so that the page is higher than the visible part and there is something to
    // scroll.
    e->resize(e->width(), 400);
    e->show();
    e->pages->setCurrentIndex(0);
    // A scroll area puts its widget into a viewport, so the area is the canvas's grandparent.
    auto *area = qobject_cast<QScrollArea *>(e->canvas->parentWidget()->parentWidget());
    ASSERT_NE(area, nullptr);
    QScrollBar *down = area->verticalScrollBar();
    // Needs enough way to go: with a range under 20 the step of the Down key would be cut short
    // and the checks below would compare with the wrong value.
    ASSERT_GT(down->maximum(), 60);
    QTest::keyClick(e->canvas, Qt::Key_End);
    EXPECT_EQ(down->value(), down->maximum());
    QTest::keyClick(e->canvas, Qt::Key_Home);
    EXPECT_EQ(down->value(), 0);
    QTest::keyClick(e->canvas, Qt::Key_Down);
    EXPECT_EQ(down->value(), 20);
    QTest::keyClick(e->canvas, Qt::Key_Up);
    EXPECT_EQ(down->value(), 0);
    QTest::keyClick(e->canvas, Qt::Key_PageDown);
    // A step of one visible height, but no further than the end when the page is less than two
    // heights long.
    EXPECT_EQ(down->value(), qMin(down->maximum(), area->viewport()->height()));
    delete e;
}

TEST_F(UserReportEditor, ThePreviewZoomsToThePageToItsWidthAndTo100)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    e->show();
    e->pages->setCurrentIndex(1);
    const QSize page = e->PrintReport().PageSize().toSize();
    // The preview starts at 100 per cent, with one pixel of the screen for each unit of the page.
    EXPECT_EQ(e->preview->size(), page);
    const QSize visible = e->previewScroll->viewport()->size();
    QTest::mouseClick(e->ZoomToWidthBtn, Qt::LeftButton);
    // Rounding the scale to whole pixels may miss the width a little, and a scroll bar may appear,
    // hence the tolerance of 2.
    EXPECT_NEAR(e->preview->width(), e->previewScroll->viewport()->width(), 2);
    QTest::mouseClick(e->ZoomToFitBtn, Qt::LeftButton);
    // To fit the page both directions have to be inside the visible area; one pixel is allowed for
    // rounding.
    EXPECT_LE(e->preview->height(), e->previewScroll->viewport()->height() + 1);
    EXPECT_LE(e->preview->width(), e->previewScroll->viewport()->width() + 1);
    // A smaller window fits the page again.
    e->resize(e->width(), e->height() - 100);
    // Lets the resize events arrive first. Fitting is a lasting setting, so the page has to shrink
    // with the window without another click.
    QApplication::processEvents();
    EXPECT_LE(e->preview->height(), e->previewScroll->viewport()->height() + 1) << visible.height();
    QTest::mouseClick(e->ZoomTo100Btn, Qt::LeftButton);
    EXPECT_EQ(e->preview->size(), page);
    delete e;
}

TEST_F(UserReportEditor, FontsAndColoursGoToTheSelectedLabelsAndRows)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    EXPECT_LE(e->minimumSizeHint().width(), 1366);
    const int vevo = labelOf(e, QStringLiteral("34005"));
    ASSERT_GE(vevo, 0);
    const TKMLabelProperty &l = e->Labels().at(vevo);
    const int row = l.rowNumber;
    // Taken as values before the font changes, because the row and the label are changed in place.
    const int rowHeight = e->Rows().at(row).height;
    QTest::mouseClick(e->canvas, Qt::LeftButton, {}, QPoint(l.x + l.width / 2, e->Rows().at(row).y + 8));
    ASSERT_TRUE(e->Labels().at(vevo).selected);
    const int width = e->Labels().at(vevo).width;
    // A larger size widens the label and makes its row as high as the text.
    e->UpDownFontHeight->setValue(24);
    EXPECT_EQ(e->Labels().at(vevo).font.size, 24);
    // The height is in pixels and negative for the height of the characters: 24 points at 96 dots
    // an inch are 24 * 96 / 72 = 32.
    EXPECT_EQ(e->Labels().at(vevo).font.height, -32);
    EXPECT_GE(e->Labels().at(vevo).width, width);
    EXPECT_GT(e->Rows().at(row).height, rowHeight);
    EXPECT_EQ(e->Labels().at(vevo).height, e->Rows().at(row).height);
    QTest::mouseClick(e->StrikeoutButton, Qt::LeftButton);
    EXPECT_TRUE(e->Labels().at(vevo).font.strikeout);
    // The font dialog's font goes to the label.
    {
        // The handler puts the font into the dialog and accepts it. All three properties have to
        // arrive at the label, including the size that replaces the 24 set above.
        qiro::test::OnModal<QFontDialog> dialog([](QFontDialog *d) {
            QFont f(QStringLiteral("Liberation Serif"));
            f.setPointSize(12);
            f.setItalic(true);
            d->setCurrentFont(f);
            d->accept();
        });
        QTest::mouseClick(e->SBtnFontType, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    }
    EXPECT_EQ(e->Labels().at(vevo).font.name, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(e->Labels().at(vevo).font.size, 12);
    EXPECT_TRUE(e->Labels().at(vevo).font.italic);
    // Kept by value: it is needed to tell which labels still have the row's colour once the row
    // has got a new one.
    const QColor rowBefore = e->Rows().at(row).color;
    {
        qiro::test::OnModal<QColorDialog> dialog([](QColorDialog *d) {
            d->setCurrentColor(QColor(255, 255, 0));
            d->accept();
        });
        QTest::mouseClick(e->SBtnCimkeColor, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    }
    EXPECT_EQ(e->Labels().at(vevo).background, QColor(255, 255, 0));
    // The row's colour: the labels of the row's old colour follow, the yellow one stays.
    QList<int> following;
    // Collected before the row is recoloured. A label with the row's colour counts as having none
    // of its own and goes with the row; one with a different colour keeps it.
    for (int li : e->Rows().at(row).labels) {
        if (e->Labels().at(li).background == rowBefore)
            following << li;
    }
    {
        qiro::test::OnModal<QColorDialog> dialog([](QColorDialog *d) {
            d->setCurrentColor(QColor(0, 255, 255));
            d->accept();
        });
        QTest::mouseClick(e->SBtnLineColor, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    }
    EXPECT_EQ(e->Rows().at(row).color, QColor(0, 255, 255));
    EXPECT_EQ(e->Labels().at(vevo).background, QColor(255, 255, 0));
    for (int li : following)
        EXPECT_EQ(e->Labels().at(li).background, QColor(0, 255, 255)) << li;
    EXPECT_TRUE(e->SBtnSave->isEnabled());
    QTest::mouseClick(e->SBtnSave, Qt::LeftButton);
    delete e;
    TkmRiportEditorForm *again = openEditor();
    ASSERT_NE(again, nullptr);
    // The yellow background comes back from the store although the row's colour was changed after
    // it, so the label's colour is kept apart from the row's.
    const TKMLabelProperty &read = again->Labels().at(labelOf(again, QStringLiteral("34005")));
    EXPECT_EQ(read.font.name, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(read.font.size, 12);
    EXPECT_TRUE(read.font.italic);
    EXPECT_EQ(read.background, QColor(255, 255, 0));
}

} // namespace

namespace {

TEST_F(UserReportEditor, ARunWithRunDimensionsRepeatsTheCycleForEveryValue)
{
    loginAdmin();
    postTurnover();
    // Turnover of the other site, and some without a site.
    const QString day = QStringLiteral("'%1-07-01 00:00:00'").arg(year());
    // Two more customer items on 1 July: 200 for site 002 and 50 with no site at all. With the 700
    // of site 001 the total is 950.
    sql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, dim1_kont_fkv_szam, "
                       "dim2_kont_datum, dim4_kont_telephely) values (934201, 'T', 200, 'K', '311', %1, '002'), "
                       "(934202, 'T', 50, 'K', '311', %1, null)")
            .arg(day));
    TfrmBM98_New *w = openList();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->SelectReport(QStringLiteral("34003")));
    TDMRepedit *m = module();
    // module() leaves the breakdown alone, so it is cleared here to see what the run itself puts
    // in.
    m->breakdown = 0;
    // Runs the report through the parameter window: choose works in the window, then OK is
    // clicked. The earlier report window must be deleted before a second run, so that the last one
    // is the new one.
    auto run = [&](const std::function<void(TFrm_bmlist_param *)> &choose) {
        qiro::test::OnModal<TFrm_bmlist_param> d([&](TFrm_bmlist_param *f) {
            choose(f);
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnLista, Qt::LeftButton);
        EXPECT_TRUE(d.answered());
        return editors().isEmpty() ? nullptr : editors().last();
    };
    TkmRiportEditorForm *e = run([this](TFrm_bmlist_param *f) {
        EXPECT_LE(f->frameGeometry().height(), 720);
        EXPECT_LE(f->frameGeometry().width(), 1366);
        EXPECT_EQ(f->tmeDatumtol->date(), QDate(year(), 1, 1));
        // The report repeats over two dimensions, the date (2) and the site (4). With a date among
        // them the window also shows the choice of the breakdown.
        ASSERT_EQ(f->dims.size(), 2);
        EXPECT_TRUE(f->hasDateDimension);
        EXPECT_FALSE(f->pnlBontas->isHidden());
    });
    ASSERT_NE(e, nullptr);
    // No breakdown chosen: monthly; the dimension entries are written without keys.
    EXPECT_EQ(m->breakdown, 3);
    // One entry for each dimension, id and keys. With nothing ticked there are no keys, which
    // means all values.
    EXPECT_EQ(m->filterText, QStringLiteral("2:;4:;"));
    QStringList shown;
    for (int r = 0; r < e->Rows().size(); ++r)
        shown << e->RowTexts(r).join(u'|');
    // The cycle row was repeated for the second site, for the items without a site and for the
    // total: 700 + 200 + 50 = 950. The last row holds the cycle's end, which is empty in the list.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Telephelyi vevőforgalom"), QStringLiteral("Budapest|700"),
                                  QStringLiteral("Győr|200"), QStringLiteral("Kimaradt adatok|50"),
                                  QStringLiteral("Összesen|950"), QString()}));
    int temporary = 0;
    for (const TKMSorProperty &r : e->Rows())
        temporary += r.temporary ? 1 : 0;
    // Three of the six rows are copies. The first site uses the stored cycle row itself, so title,
    // first site and end row are the stored ones.
    EXPECT_EQ(temporary, 3);
    // The cycle copies are never stored.
    QTest::mouseClick(e->SBtnSave, Qt::LeftButton);
    delete e;

    // One site chosen: only its repetition, without the missing-data and total rows.
    e = run([](TFrm_bmlist_param *f) {
        // The second dimension is the site; its entries keep their keys in the user role, and the
        // names are only for display.
        QListWidget *sites = f->dims.at(1).list;
        ASSERT_NE(sites, nullptr);
        for (int i = 0; i < sites->count(); ++i)
            if (sites->item(i)->data(Qt::UserRole).toString() == u"002")
                sites->item(i)->setCheckState(Qt::Checked);
        f->rbBontas.at(0)->setChecked(true);
        f->chkGongyolt->setChecked(true);
    });
    ASSERT_NE(e, nullptr);
    // The first breakdown button together with chkGongyolt gives 11, in place of the 3 taken when
    // nothing is chosen.
    EXPECT_EQ(m->breakdown, 11);
    // The key is quoted as it will stand in the condition, and the description for the report's
    // heading has the site's name instead.
    EXPECT_EQ(m->filterText, QStringLiteral("2:;4:'002';"));
    EXPECT_EQ(m->filterDescription, QStringLiteral(" Győr"));
    // Title, the chosen site and the end row. Had the copies of the first run been stored by its
    // save, there would be more rows here.
    ASSERT_EQ(e->Rows().size(), 3);
    EXPECT_EQ(e->RowTexts(1).join(u'|'), QStringLiteral("Győr|200"));
}

} // namespace

namespace {

TEST_F(UserReportEditor, AimFilesTextFileAndXmlTemplateComeFromTheComputedReport)
{
    loginAdmin();
    postTurnover();
    QTemporaryDir dir;
    // Sends the AIM files into the temporary directory through the system parameter that names
    // their place.
    sql(QStringLiteral("insert into system_params (param_id, code, str_value) values (934001, 'aim_file_dir', '%1')")
            .arg(dir.path()));
    // The parameters are cached, and the row above was written past the program, so the cache must
    // be emptied before it is seen.
    km()->KMResetSysParamCache();
    ASSERT_NE(runDemoReport(), nullptr);
    TkmRiportEditorForm *e = editors().first();
    auto readLines = [](const QString &path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        // Checks the line ends in the bytes: every line, the last one too, ends with CR LF.
        // Latin-1 then turns each byte into one character of the same number, so the code page can
        // be checked byte by byte.
        const QByteArray all = f.readAll();
        EXPECT_TRUE(all.isEmpty() || all.endsWith("\r\n"));
        return QString::fromLatin1(all).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    };
    {
        qiro::test::OnModal<Tfrmaim_import> target([&](Tfrmaim_import *t) {
            EXPECT_EQ(t->edFile->text(), dir.path() + QStringLiteral("/aimnev.aim"));
            QTest::mouseClick(t->btnRendben, Qt::LeftButton);
        });
        QTest::mouseClick(e->aimnev, Qt::LeftButton);
        ASSERT_TRUE(target.answered());
    }
    const QStringList names = readLines(dir.filePath(QStringLiteral("aimnev.aim")));
    // A heading line and five labels.
    ASSERT_EQ(names.size(), 6);
    EXPECT_EQ(names.at(0), QStringLiteral("Account Code").leftJustified(50) + QStringLiteral("Description").leftJustified(100));
    // Ordered by BOX id; the auxiliary label has no row text and is left out.
    // Code page 1250: "ő" is byte 0xF5.
    EXPECT_EQ(names.at(5), QStringLiteral("0000VEVO").leftJustified(50) +
                               (QStringLiteral("Vev") + QChar(0xF5) + QStringLiteral("k/1")).leftJustified(100));
    // Cut after 58 characters, the 50 of the id column and eight letters, just before the letter
    // that is not in ASCII.
    EXPECT_EQ(names.at(1).left(58), QStringLiteral("00000AFA").leftJustified(50) + QStringLiteral("Fizetend"));
    {
        qiro::test::OnModal<Tfrmaim_import> target([](Tfrmaim_import *t) { QTest::mouseClick(t->btnRendben, Qt::LeftButton); });
        QTest::mouseClick(e->aimert, Qt::LeftButton);
        ASSERT_TRUE(target.answered());
    }
    const QStringList values = readLines(dir.filePath(QStringLiteral("aimertek.aim")));
    // The same five labels between an opening and a closing line, so seven.
    ASSERT_EQ(values.size(), 7);
    // Month and year come from the end of the period, not from today.
    const QString mmyy = QDate(year(), 12, 31).toString(QStringLiteral("MMyy"));
    EXPECT_EQ(values.first(), QStringLiteral("AABP01 %1 ,20HUF").arg(mmyy));
    EXPECT_EQ(values.at(1), QStringLiteral("00000AFA").leftJustified(20) + QStringLiteral("-270"));
    EXPECT_EQ(values.at(5), QStringLiteral("0000VEVO").leftJustified(20) + QStringLiteral("700"));
    EXPECT_EQ(values.last(), QStringLiteral("XXBP01 %1").arg(mmyy));

    // Without an AIM code of the own site nothing is written.
    sql(QStringLiteral("update k_telephely set aim_kod = null where telephely = '001'"));
    // The lookup of the sites may still hold the old row; closing it makes the next use read the
    // table again.
    km()->OpenLookup(QStringLiteral("qryTelephely"))->Close();
    // The file from the first part has to go, or its presence below would say nothing about the
    // second attempt.
    QFile::remove(dir.filePath(QStringLiteral("aimnev.aim")));
    {
        qiro::test::OnModal<Tfrmaim_import> target([](Tfrmaim_import *t) { QTest::mouseClick(t->btnRendben, Qt::LeftButton); });
        QTest::mouseClick(e->aimnev, Qt::LeftButton);
        ASSERT_TRUE(target.answered());
    }
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("A telephely törzsben nincs AIM kód!")));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("aimnev.aim"))));

    // "Text file-ba konvertálás": a name typed without extension gets ".err".
    {
        qiro::test::OnModal<QFileDialog> save([&](QFileDialog *d) {
            // Qt's own file dialog names its input field this way. Return in the field accepts the
            // dialog like a click on its save button.
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(dir.filePath(QStringLiteral("box")));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTest::mouseClick(e->ZSpeedButton2, Qt::LeftButton);
        ASSERT_TRUE(save.answered());
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("box"))));
    QFile box(dir.filePath(QStringLiteral("box.err")));
    ASSERT_TRUE(box.open(QIODevice::ReadOnly));
    const QString boxText = QString::fromUtf8(box.readAll());
    // One line for each label, the BOX id and the value with a semicolon between them.
    EXPECT_TRUE(boxText.contains(QStringLiteral("VEVO;700\n")));
    EXPECT_TRUE(boxText.contains(QStringLiteral("ESZK;1")));

    // The workbook: a column per label span; whole numbers go in as numbers.
    e->ExportSpreadsheet(dir.filePath(QStringLiteral("riport.xlsx")));
    const QList<QStringList> cells = qiro::test::readXlsx(dir.filePath(QStringLiteral("riport.xlsx")));
    // Fatal, since the rows are taken by index below. The sheet has the report's rows in their
    // order, with headings in the first column and values in the second.
    ASSERT_GE(cells.size(), 12);
    EXPECT_EQ(cells.at(2), (QStringList{QStringLiteral("Vevők"), QStringLiteral("700")}));
    EXPECT_EQ(cells.at(4), (QStringList{QStringLiteral("Fizetendő ÁFA"), QStringLiteral("-270")}));
    EXPECT_EQ(cells.at(0), (QStringList{QStringLiteral("Demo Autóház Kft."),
                                        QStringLiteral("%1.01.01.-%1.12.31.").arg(year())}));
    // The value is a number cell, the text a string.
    EXPECT_TRUE(qiro::test::zipEntry(dir.filePath(QStringLiteral("riport.xlsx")), "xl/worksheets/sheet1.xml")
                    .contains("<c r=\"B3\"><v>700</v></c>"));

    QFile templ(dir.filePath(QStringLiteral("sablon.xml")));
    ASSERT_TRUE(templ.open(QIODevice::WriteOnly));
    // One line with a known mark in an attribute, an unknown one, and two marks in the text, one
    // of them used before; then a line with a single # that starts no mark and has to stay.
    templ.write(QStringLiteral("<a v=\"#VEVO#\" ő=\"#NINCS#\">#PENZ# és #VEVO#</a>\n<b>#</b>").toUtf8());
    templ.close();
    // The program's wait window says "Please wait!" over the template's lines meanwhile.
    struct ProgressWatch : QObject
    {
        QString text;
        int lines = -1;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            // The filter sits on the application and so sees the Show event of every widget. It
            // notes the text and the maximum of the wait window when that appears, and returns
            // false so that the event goes on as usual.
            if (event->type() == QEvent::Show)
                if (auto *w = qobject_cast<TFrmHomero *>(watched)) {
                    text = w->Label_main->text();
                    lines = w->Homero2->maximum();
                }
            return false;
        }
    } watch;
    // Installed only for the filling, and taken off before the local object goes out of scope.
    qApp->installEventFilter(&watch);
    e->FillXmlTemplate(templ.fileName(), dir.filePath(QStringLiteral("kesz.xml")));
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(watch.text, GetLangText(1000906, QStringLiteral("Kérem várjon!")));
    // The maximum is the number of template lines, two. It would still be -1 if the wait window
    // had not been shown at all. Afterwards the window has to be gone.
    EXPECT_EQ(watch.lines, 2);
    EXPECT_EQ(FrmHomero(), nullptr);
    QFile filled(dir.filePath(QStringLiteral("kesz.xml")));
    ASSERT_TRUE(filled.open(QIODevice::ReadOnly));
    // The unknown mark leaves an empty value, and both uses of VEVO are filled. The accented
    // letters come through as UTF-8 and the line break is unchanged.
    EXPECT_EQ(QString::fromUtf8(filled.readAll()),
              QStringLiteral("<a v=\"700\" ő=\"\">300 és 700</a>\n<b>#</b>"));
}

// The print settings on the preview page: the last page proposed is the page count, a
// first page after the last is refused, and a print takes the chosen pages and copies
// on the chosen printer; a range without pages of the report prints nothing.
TEST_F(UserReportEditor, ThePrintSettingsGiveThePagesAndCopiesOfADirectPrint)
{
    loginAdmin();
    postTurnover();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    // Sets the period for the computation, which is started from the editor here and so passes no
    // period dialog.
    module();
    // The later row first: a break moves the rows after it to the next page of the canvas.
    for (int row : {8, 4}) {
        const TKMSorProperty &r = e->Rows().at(row);
        QTest::mouseClick(e->canvas, Qt::LeftButton, {}, QPoint(650, r.y + r.height / 2));
        QTest::mouseClick(e->SBtnLapdobas, Qt::LeftButton);
    }
    // Computes the report in the open editor. With the two breaks set above it has three pages:
    // rows 0 to 3, 4 to 7 and the rest.
    QTest::mouseClick(e->SBtn_szamitas, Qt::LeftButton);
    ASSERT_EQ(e->PageCount(), 3);
    e->pages->setCurrentIndex(1);
    ASSERT_TRUE(e->SpeedButton14->isVisible());

    // A printer that fails as the system's does when the report gives it nothing to print.
    // A second printer stands stopped by its owner.
    struct RangePrinters : qiro::test::TextPrinters
    {
        // Two printers, so that the dialog has a default and another one to choose; their state
        // comes from Details() below.
        QStringList Printers() override { return {QStringLiteral("Iroda"), QStringLiteral("Raktár")}; }
        TPrinterDetails Details(const QString &printer) override
        {
            TPrinterDetails d = TextPrinters::Details(printer);
            if (printer == QStringLiteral("Raktár")) {
                d.status = PrinterStatusPaused;
                d.reason = QStringLiteral("Karbantartás");
            }
            return d;
        }
        void Print(qiro::report::TZBandReport &report, const QString &printer) override
        {
            // Exporting first shows whether the chosen range has any page: without one the export
            // fails and its text is thrown. Only then does the base class record the printed text.
            QString error;
            if (!report.ExportPdf(file, &error))
                throw Exception(error);
            TextPrinters::Print(report, printer);
        }
    };
    QTemporaryDir dir;
    RangePrinters printers;
    printers.file = dir.filePath(QStringLiteral("riport.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restorePrinters = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    // Opens the settings dialog with its button and lets the given function work in it. The
    // function has to close the dialog by a button of its own.
    auto settings = [&](const std::function<void(TRepPrintSetupDialog *)> &work) {
        qiro::test::OnModal<TRepPrintSetupDialog> d([&](TRepPrintSetupDialog *f) { work(f); });
        QTest::mouseClick(e->SpeedButton13, Qt::LeftButton);
        EXPECT_TRUE(d.answered());
    };
    settings([&](TRepPrintSetupDialog *f) {
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Nyomtató beállítás"));
        EXPECT_EQ(f->cbPrinter->currentText(), QStringLiteral("Iroda"));
        // The default printer is marked and each printer's state shown, as in the print dialog.
        EXPECT_TRUE(f->cbPrinter->itemData(0, Qt::FontRole).value<QFont>().bold());
        EXPECT_EQ(f->cbPrinter->itemData(0, Qt::ToolTipRole).toString(), QStringLiteral("Alapértelmezett nyomtató"));
        EXPECT_FALSE(f->cbPrinter->itemData(1, Qt::FontRole).value<QFont>().bold());
        EXPECT_EQ(f->lbStatus->text(), QStringLiteral("Kész"));
        EXPECT_TRUE(f->lbStatus->styleSheet().contains(QStringLiteral("green")));
        // The state line follows the chosen printer, with the reason in brackets for the stopped
        // one. The first printer is chosen again afterwards, since the settings keep the one that
        // is current at OK.
        f->cbPrinter->setCurrentIndex(1);
        EXPECT_EQ(f->lbStatus->text(), QStringLiteral("Szüneteltetve (Karbantartás)"));
        EXPECT_TRUE(f->lbStatus->styleSheet().contains(QStringLiteral("red")));
        f->cbPrinter->setCurrentIndex(0);
        EXPECT_EQ(f->lbStatus->text(), QStringLiteral("Kész"));
        EXPECT_EQ(f->sePageFrom->value(), 1);
        EXPECT_EQ(f->sePageTo->value(), 3);
        // From 3 to 2 is refused and the dialog stays open; 2 to 3 in the same window is then
        // accepted with two copies.
        f->sePageFrom->setValue(3);
        f->sePageTo->setValue(2);
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        EXPECT_TRUE(f->isVisible());
        f->sePageFrom->setValue(2);
        f->sePageTo->setValue(3);
        f->seCopies->setValue(2);
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Az első oldal nem lehet az utolsó után!")});
    EXPECT_EQ(e->printSettings.fromPage, 2);
    EXPECT_EQ(e->printSettings.toPage, 3);
    EXPECT_EQ(e->printSettings.copies, 2);
    EXPECT_EQ(e->printSettings.printer, QStringLiteral("Iroda"));
    // Cancelled, the settings stay.
    settings([](TRepPrintSetupDialog *f) {
        f->sePageFrom->setValue(1);
        f->seCopies->setValue(5);
        QTest::mouseClick(f->btnMegsem, Qt::LeftButton);
    });
    // The values typed before the cancel, 1 and 5, must not have reached the stored settings.
    EXPECT_EQ(e->printSettings.fromPage, 2);
    EXPECT_EQ(e->printSettings.copies, 2);

    QTest::mouseClick(e->SpeedButton14, Qt::LeftButton);
    // Two copies are two calls of the printer, each with the full text of the chosen pages.
    ASSERT_EQ(printers.texts.size(), 2);
    for (const QString &text : printers.texts) {
        // The customers' row is row 2 and lies on page 1, which is left out. The VAT row opens
        // page 2 and the revenue per head stands on page 3, so both have to be there.
        EXPECT_FALSE(text.contains(QStringLiteral("Vevők"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Fizetendő ÁFA"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Egy főre jutó árbevétel"))) << text.toStdString();
    }
    EXPECT_EQ(printers.texts.first(), printers.texts.last());
    // The preview keeps every page.
    EXPECT_EQ(e->PrintReport().PageCount(), 3);
    // The range is given to the report only for the print itself; 0 afterwards means no range, and
    // the preview still shows three pages.
    EXPECT_EQ(e->PrintReport().FromPage, 0);

    // Pages beyond the report's: nothing printed, the failure shown.
    TZAppEventsList::CreateInstance();
    QStringList errors;
    TZAppEvents events;
    // An error raised in a click handler doesn't come back to the test through the event loop. It
    // goes to the application's exception event, where it is collected.
    events.OnException = [&](QObject *, const Exception &ex) { errors << ex.Message(); };
    // The dialog checks only the order of the two pages, so 4 to 5 is accepted although the report
    // ends at 3. The failure comes with the print.
    settings([](TRepPrintSetupDialog *f) {
        f->sePageFrom->setValue(4);
        f->sePageTo->setValue(5);
        f->seCopies->setValue(1);
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
    });
    // Empties what the good print left, so that an empty list below means this print wrote
    // nothing.
    printers.texts.clear();
    QTest::mouseClick(e->SpeedButton14, Qt::LeftButton);
    EXPECT_TRUE(printers.texts.isEmpty());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("Nyomtatás sikertelen!"))) << errors.first().toStdString();
}

// A picture label shows the named picture of the picture table on the canvas and in the
// print; a name the table does not hold leaves the label empty.
TEST_F(UserReportEditor, APictureLabelShowsItsPictureOnTheCanvasAndInThePrint)
{
    loginAdmin();
    TfrmBM98_New *w = openList();
    ASSERT_NE(w, nullptr);
    // Opens the report with the picture label, 34004, in place of the one openEditor() uses. It is
    // called again after the picture's name was changed on the server.
    auto open = [&]() -> TkmRiportEditorForm * {
        if (!w->SelectReport(QStringLiteral("34004")))
            return nullptr;
        QTest::mouseClick(w->btnSzerkesztes, Qt::LeftButton);
        return editors().isEmpty() ? nullptr : editors().last();
    };
    auto pictures = [](TkmRiportEditorForm *e) {
        // Preparing alone could give the pages from before the last change, so they are thrown
        // away first. Counted are the picture elements that really go on the paper.
        e->PrintReport().Invalidate();
        e->PrintReport().Prepare();
        int n = 0;
        for (const qiro::report::TReportItem &item : e->PrintReport().Items())
            n += item.kind == qiro::report::TBandElement::Picture ? 1 : 0;
        return n;
    };
    TkmRiportEditorForm *e = open();
    ASSERT_NE(e, nullptr);
    const int li = labelOf(e, QStringLiteral("34318"));
    ASSERT_GE(li, 0);
    const TKMLabelProperty &l = e->Labels().at(li);
    EXPECT_EQ(l.kind, u'P');
    // The text of a picture label is the character 3 followed by the picture's name. The label
    // dialog below shows the name without that character.
    EXPECT_EQ(l.text, QString(QChar(3)) + QStringLiteral("QIRO_LOGO"));
    ASSERT_FALSE(l.picture.isNull());
    EXPECT_EQ(l.picture.size(), QSize(48, 16));
    const TKMSorProperty &row = e->Rows().at(l.rowNumber);
    const QImage shown = e->canvas->grab().toImage();
    // The label stands on the bottom of its row, so its top is row.y + row.height - l.height. One
    // pixel inside its corner and its middle are checked, which shows that the picture is drawn
    // and where.
    EXPECT_EQ(shown.pixelColor(l.x + 1, row.y + row.height - l.height + 1), QColor(0, 70, 140));
    EXPECT_EQ(shown.pixelColor(l.x + l.width / 2, row.y + row.height - l.height / 2), QColor(Qt::white));
    EXPECT_EQ(pictures(e), 1);
    // Another picture chosen in the label dialog: the label names and shows that one.
    sql(QStringLiteral("insert into k_picture (id, picture) select 'MASIK_LOGO', picture from k_picture where id = "
                       "'QIRO_LOGO'"));
    QTest::mouseClick(e->canvas, Qt::LeftButton, {}, QPoint(l.x + l.width / 2, row.y + row.height - l.height / 2));
    ASSERT_TRUE(e->Labels().at(li).selected);
    {
        qiro::test::OnModal<Tfrmbm98cimke> d([](Tfrmbm98cimke *f) {
            EXPECT_EQ(f->BoxSzoveg->text(), QStringLiteral("QIRO_LOGO"));
            // The picture panel lists the pictures with the label's own one current and shown.
            EXPECT_TRUE(f->pnlKep->isVisible());
            EXPECT_FALSE(f->pnlDiagram->isVisible());
            // Two pictures: the one that was there and its copy under another name. They are
            // listed by name, so the copy is row 0, while the label's own picture is the current
            // entry.
            ASSERT_EQ(f->lstKepek->count(), 2);
            EXPECT_EQ(f->lstKepek->currentItem()->text(), QStringLiteral("QIRO_LOGO"));
            EXPECT_FALSE(f->imgKep->pixmap().isNull());
            f->lstKepek->setCurrentRow(0);
            // Only this button takes the picture chosen in the list into the label's text field.
            QTest::mouseClick(f->btnKivalaszt, Qt::LeftButton);
            EXPECT_EQ(f->BoxSzoveg->text(), QStringLiteral("MASIK_LOGO"));
            EXPECT_LE(f->frameGeometry().height(), 720);
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(e->SBtnCimkeMod, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
    }
    EXPECT_EQ(e->Labels().at(li).text, QString(QChar(3)) + QStringLiteral("MASIK_LOGO"));
    EXPECT_FALSE(e->Labels().at(li).picture.isNull());
    EXPECT_EQ(pictures(e), 1);
    // The name is read when the editor opens, so the window is closed before the table is changed
    // and opened again after it.
    delete e;

    sql(QStringLiteral("update k_bm98_riport_cimke set picture_path = 'NINCS_ILYEN' where k_bm98_cimke_id = 34318"));
    e = open();
    ASSERT_NE(e, nullptr);
    const int missing = labelOf(e, QStringLiteral("34318"));
    ASSERT_GE(missing, 0);
    EXPECT_TRUE(e->Labels().at(missing).picture.isNull());
    // No picture element is made for a name without a picture, but the label itself is still
    // there, as the check before it shows.
    EXPECT_EQ(pictures(e), 0);
}

// A page-number variable in a cycle row shows, in every repetition, the page it lies on.
TEST_F(UserReportEditor, APageNumberInACycleRowShowsThePageOfEachRepetition)
{
    loginAdmin();
    postTurnover();
    sql(QStringLiteral("insert into k_bm98_riport_cimke (k_bm98_cimke_id, k_bm98fej_id, k_bm98_sor_id, label_type, "
                       "cimke_szoveg, sorrend) values (934401, '34003', 34132, 'V', 'PAGENUMBER', 3)"));
    TfrmBM98_New *w = openList();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->SelectReport(QStringLiteral("34003")));
    QTest::mouseClick(w->btnSzerkesztes, Qt::LeftButton);
    ASSERT_EQ(editors().size(), 1);
    TkmRiportEditorForm *e = editors().first();
    // Row 1 is the cycle row. The page break put on it below is taken over by its copies, so each
    // repetition starts a page of its own.
    const TKMSorProperty &cycleRow = e->Rows().at(1);
    QTest::mouseClick(e->canvas, Qt::LeftButton, {}, QPoint(650, cycleRow.y + cycleRow.height / 2));
    QTest::mouseClick(e->SBtnLapdobas, Qt::LeftButton);
    QTest::mouseClick(e->SBtnSave, Qt::LeftButton);
    delete e;
    // The period is set only now, after the layout is saved and the editor closed, and before the
    // run reads it.
    module();
    {
        qiro::test::OnModal<TFrm_bmlist_param> d([](TFrm_bmlist_param *f) { QTest::mouseClick(f->btnOk, Qt::LeftButton); });
        QTest::mouseClick(w->btnLista, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
    }
    ASSERT_EQ(editors().size(), 1);
    e = editors().first();
    QStringList shown;
    for (int r = 0; r < e->Rows().size(); ++r)
        shown << QStringLiteral("%1:%2").arg(e->Rows().at(r).page).arg(e->RowTexts(r).join(u'|'));
    // The first repetition is on page 2 and says 2, the total is on page 3 and says 3. The end row
    // has no break and stays on page 3.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1:Telephelyi vevőforgalom"), QStringLiteral("2:Budapest|700|2"),
                                  QStringLiteral("3:Összesen|700|3"), QStringLiteral("3:")}));
}

// Sites outside, the months of the period inside: every site's rows are followed by its
// months with turnover (the first month stays as the template row), and the missing-data
// and total rows get their own months.
TEST_F(UserReportEditor, AnInnerCycleIsRepeatedUnderEveryValueOfTheOuterOne)
{
    loginAdmin();
    postTurnover();
    const QString day = QStringLiteral("'%1-07-01 00:00:00'").arg(year());
    // July turnover for site 002 and for no site, next to the June items of site 001, so that the
    // months differ from site to site.
    sql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_osszeg, kont_status, dim1_kont_fkv_szam, "
                       "dim2_kont_datum, dim4_kont_telephely) values (934301, 'T', 200, 'K', '311', %1, '002'), "
                       "(934302, 'T', 50, 'K', '311', %1, null)")
            .arg(day));
    TfrmBM98_New *w = openList();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->SelectReport(QStringLiteral("34004")));
    TDMRepedit *m = module();
    m->breakdown = 0;
    {
        qiro::test::OnModal<TFrm_bmlist_param> d([](TFrm_bmlist_param *f) { QTest::mouseClick(f->btnOk, Qt::LeftButton); });
        QTest::mouseClick(w->btnLista, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
    }
    ASSERT_EQ(editors().size(), 1);
    TkmRiportEditorForm *e = editors().first();
    EXPECT_EQ(m->breakdown, 3);
    const QString y = QString::number(year());
    // The text of a month row: year, month with two digits, and the amount, for example "/06.
    // hó|700" after the year.
    auto month = [&](int mm, const char *amount) {
        return QStringLiteral("%1/%2. hó|%3").arg(y).arg(mm, 2, 10, QLatin1Char('0')).arg(QLatin1String(amount));
    };
    QStringList shown;
    for (int r = 0; r < e->Rows().size(); ++r)
        shown << e->RowTexts(r).join(u'|');
    const QString title = QStringLiteral("Telephelyi havi vevőforgalom|") + QChar(3) + QStringLiteral("QIRO_LOGO");
    // Under the first site the template month 01 stays with 0, and July is missing because it has
    // no turnover there. The total has its own months: June 700 and July 200 + 50 = 250, together
    // 950.
    EXPECT_EQ(shown, (QStringList{title, QStringLiteral("Budapest|700"),
                                  month(1, "0"), month(6, "700"), QStringLiteral("Győr|200"), month(7, "200"),
                                  QStringLiteral("Kimaradt adatok|50"), month(7, "50"),
                                  QStringLiteral("Összesen|950"), month(6, "700"), month(7, "250"), QStringLiteral("|")}))
        << shown.join(u'\n').toStdString();
    // The last row closes both cycles (two empty end labels); back in edit mode only the
    // four rows of the layout are left.
    QTest::mouseClick(e->SBtn_editor, Qt::LeftButton);
    EXPECT_EQ(e->Rows().size(), 4);
    for (const TKMSorProperty &r : e->Rows())
        EXPECT_FALSE(r.temporary);
}

TEST_F(UserReportEditor, EditModeShowsTheCycleSignsAndDropsTheCopies)
{
    loginAdmin();
    postTurnover();
    TfrmBM98_New *w = openList();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->SelectReport(QStringLiteral("34003")));
    module();
    {
        qiro::test::OnModal<TFrm_bmlist_param> d([](TFrm_bmlist_param *f) { QTest::mouseClick(f->btnOk, Qt::LeftButton); });
        QTest::mouseClick(w->btnLista, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
    }
    ASSERT_EQ(editors().size(), 1);
    TkmRiportEditorForm *e = editors().first();
    // A window opened by a run starts in list mode, with the commands that change the layout
    // closed.
    EXPECT_FALSE(e->EditMode());
    EXPECT_FALSE(e->SBtnNewCimke->isEnabled());
    // Only Budapest has turnover: the other site's and the missing data's copies are zero
    // rows and go.
    QStringList shown;
    for (int r = 0; r < e->Rows().size(); ++r)
        shown << e->RowTexts(r).join(u'|');
    // The total stays although it repeats the only site's amount; it is the empty repetitions that
    // are taken out, not the equal ones.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Telephelyi vevőforgalom"), QStringLiteral("Budapest|700"),
                                  QStringLiteral("Összesen|700"), QString()}));
    QTest::mouseClick(e->SBtn_editor, Qt::LeftButton);
    EXPECT_TRUE(e->EditMode());
    EXPECT_TRUE(e->SBtnNewCimke->isEnabled());
    // The copies go when edit mode starts, which leaves the three stored rows. The cycle's end,
    // empty in the list, now shows its sign.
    ASSERT_EQ(e->Rows().size(), 3);
    EXPECT_EQ(e->RowTexts(2), QStringList{QStringLiteral("-->|")});
    // The summed cycle's start shows its sign in front of its text, once.
    EXPECT_EQ(e->RowTexts(1).value(0), QStringLiteral("S--> Budapest")) << e->RowTexts(1).join(u'|').toStdString();
    // Off and on again: the sign is put in front of the text when edit mode starts, so it has to
    // be taken away in between or it would stand there twice.
    QTest::mouseClick(e->SBtn_editor, Qt::LeftButton);
    QTest::mouseClick(e->SBtn_editor, Qt::LeftButton);
    EXPECT_EQ(e->RowTexts(1).value(0), QStringLiteral("S--> Budapest"));
    // Computing leaves edit mode and builds the copies again, from three rows back to four, and no
    // sign may remain in any row.
    QTest::mouseClick(e->SBtn_szamitas, Qt::LeftButton);
    EXPECT_FALSE(e->EditMode());
    EXPECT_EQ(e->Rows().size(), 4);
    for (int r = 0; r < e->Rows().size(); ++r)
        EXPECT_FALSE(e->RowTexts(r).join(u'|').contains(QStringLiteral("-->"))) << r;
}

// The printed report leaves a cycle's end out, also while the layout is edited.
TEST_F(UserReportEditor, ThePrintLeavesTheCycleEndOut)
{
    loginAdmin();
    postTurnover();
    TfrmBM98_New *w = openList();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->SelectReport(QStringLiteral("34003")));
    module();
    {
        qiro::test::OnModal<TFrm_bmlist_param> d([](TFrm_bmlist_param *f) { QTest::mouseClick(f->btnOk, Qt::LeftButton); });
        QTest::mouseClick(w->btnLista, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
    }
    ASSERT_EQ(editors().size(), 1);
    TkmRiportEditorForm *e = editors().first();
    QTest::mouseClick(e->SBtn_editor, Qt::LeftButton);
    ASSERT_TRUE(e->EditMode());
    // Fatal, because the check on the paper would prove nothing if the sign were not on the canvas
    // at this moment.
    ASSERT_EQ(e->RowTexts(2), QStringList{QStringLiteral("-->|")});
    e->PrintReport().Invalidate();
    e->PrintReport().Prepare();
    QStringList printed;
    for (const qiro::report::TReportItem &item : e->PrintReport().Items())
        printed << item.text;
    // Looks for a text that has to be printed as well; otherwise an empty print would pass the
    // check after it.
    EXPECT_TRUE(printed.contains(QStringLiteral("Telephelyi vevőforgalom"))) << printed.join(u'|').toStdString();
    EXPECT_FALSE(printed.contains(QStringLiteral("-->|"))) << printed.join(u'|').toStdString();
}

// A label taller than its text prints the text at the top, in the middle or at the bottom
// of the label, as its vertical alignment says, as the canvas shows it.
TEST_F(UserReportEditor, APrintedLabelStandsWhereItsVerticalAlignmentPutsIt)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    const int li = labelOf(e, QStringLiteral("34005"));
    ASSERT_GE(li, 0);
    {
        const TKMLabelProperty &l = e->Labels().at(li);
        const TKMSorProperty &row = e->Rows().at(l.rowNumber);
        // Pulls the bottom edge down by 40 pixels, so that the label is much higher than its text
        // and the three alignments give three different places.
        const QPoint bottom(l.x + l.width / 2, row.y + row.height - 2);
        QTest::mousePress(e->canvas, Qt::LeftButton, {}, bottom);
        QTest::mouseMove(e->canvas, bottom + QPoint(0, 20));
        QTest::mouseMove(e->canvas, bottom + QPoint(0, 40));
        QTest::mouseRelease(e->canvas, Qt::LeftButton, {}, bottom + QPoint(0, 40));
    }
    const TKMLabelProperty &l = e->Labels().at(li);
    ASSERT_GE(l.height, 50);
    const QString text = l.text;
    ASSERT_FALSE(text.isEmpty());
    const auto choose = [&] {
        const TKMLabelProperty &at = e->Labels().at(li);
        QTest::mouseClick(e->canvas, Qt::LeftButton, {}, QPoint(at.x + at.width / 2, e->Rows().at(at.rowNumber).y + 8));
    };
    // Prepares the print anew after each change and returns the top of the item with the label's
    // text. If the text is not printed the result is -1, which the ASSERT on top catches.
    const auto printedTop = [&]() -> double {
        e->PrintReport().Invalidate();
        e->PrintReport().Prepare();
        for (const qiro::report::TReportItem &item : e->PrintReport().Items())
            if (item.text == text)
                return item.rect.top();
        return -1;
    };
    choose();
    ASSERT_EQ(e->SelectedLabels(), QList<int>{li});
    QTest::mouseClick(e->Feligazit, Qt::LeftButton);
    const double top = printedTop();
    QTest::mouseClick(e->Fkozepreigazit, Qt::LeftButton);
    const double middle = printedTop();
    QTest::mouseClick(e->Leigazit, Qt::LeftButton);
    const double bottom = printedTop();
    ASSERT_GE(top, 0);
    // Only the order is checked, top above middle above bottom, as the exact places depend on the
    // font.
    EXPECT_LT(top, middle);
    EXPECT_LT(middle, bottom);
}

} // namespace

namespace {

TEST_F(UserReportEditor, TheChartShowsThePieAndTheBarsOfTheComputedLabels)
{
    loginAdmin();
    postTurnover();
    ASSERT_NE(runDemoReport(), nullptr);
    QTest::mouseClick(editors().first()->sbtn_make_chart, Qt::LeftButton);
    // The chart is a top-level window of its own and is found by its type. The guard below deletes
    // it, since TearDown() removes only report windows and the list.
    Tfrm_repedit_chart *chart = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *c = qobject_cast<Tfrm_repedit_chart *>(top); c && c->isVisible())
            chart = c;
    ASSERT_NE(chart, nullptr);
    const auto restore = qScopeGuard([chart] { delete chart; });
    EXPECT_TRUE(chart->HasPie());
    EXPECT_TRUE(chart->HasBars());
    // Both: the switch is free and starts on the bars; chart 1 holds three labels, chart 2 one.
    EXPECT_TRUE(chart->btnPie->isEnabled());
    EXPECT_FALSE(chart->Chart_rep->Pie());
    ASSERT_EQ(chart->Chart_rep->Sets().size(), 2);
    EXPECT_EQ(chart->Chart_rep->Sets().at(0).values, (QList<double>{700, 300, -270}));
    // The second chart has one label. Its set is filled up with zeros to the three places of the
    // first, so that the bars stand side by side.
    EXPECT_EQ(chart->Chart_rep->Sets().at(1).values, (QList<double>{1000, 0, 0}));
    QTest::mouseClick(chart->btnPie, Qt::LeftButton);
    EXPECT_TRUE(chart->Chart_rep->Pie());
    ASSERT_EQ(chart->Chart_rep->Sets().size(), 1);
    // The pie shows only the first chart's labels, without the -270: a negative amount can't be a
    // slice.
    EXPECT_EQ(chart->Chart_rep->Sets().first().values, (QList<double>{700, 300}));
    EXPECT_EQ(chart->PageCount(), 1);
}

TEST(RepChart, OnlyPiePointsKeepThePieSwitchDownAndElevenPointsPage)
{
    Tfrm_repedit_chart chart;
    chart.Chart_rep_init(QStringLiteral("Próba"));
    // A single pie point and no bars: there is nothing to switch to, so the button is down and
    // locked.
    chart.add_data_to_Chart(QStringLiteral("A"), QStringLiteral("x"), false, true, 0, 5);
    EXPECT_TRUE(chart.btnPie->isChecked());
    EXPECT_FALSE(chart.btnPie->isEnabled());
    EXPECT_TRUE(chart.Chart_rep->Pie());
    // Eleven bar points, one more than the ten that fit on a page, which gives a second page. With
    // bars present the switch is free as well.
    for (int i = 0; i < 11; ++i)
        chart.add_data_to_Chart(QStringLiteral("B"), QString::number(i), false, false, 3, i);
    EXPECT_EQ(chart.PageCount(), 2);
    EXPECT_TRUE(chart.btnPie->isEnabled());
    QTest::mouseClick(chart.btnPie, Qt::LeftButton);
    EXPECT_FALSE(chart.Chart_rep->Pie());
    EXPECT_TRUE(chart.btnNext->isEnabled());
    EXPECT_EQ(chart.Chart_rep->Categories().size(), 10);
    QTest::mouseClick(chart.btnNext, Qt::LeftButton);
    // The points are numbered from 0, so the second page holds the eleventh, "10", alone.
    EXPECT_EQ(chart.Chart_rep->Categories(), QStringList{QStringLiteral("10")});
}

} // namespace

namespace {

TEST_F(UserReportEditor, TheBoxFormulaAndTheLabelChooser)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    const int foarb = labelOf(e, QStringLiteral("34017"));
    ASSERT_GE(foarb, 0);
    const TKMLabelProperty &l = e->Labels().at(foarb);
    // The formula button works on the selected label, so the label of the revenue per head is
    // clicked first.
    QTest::mouseClick(e->canvas, Qt::LeftButton, {}, QPoint(l.x + l.width / 2, e->Rows().at(l.rowNumber).y + 8));
    {
        qiro::test::OnModal<TFrmkmmessage> message([](TFrmkmmessage *m) {
            EXPECT_EQ(m->windowTitle(), QStringLiteral("BOX képlete:"));
            EXPECT_EQ(m->Memo1->toPlainText(), QStringLiteral("FOARB = + BOX ARBEV / BOX LETSZ"));
            QTest::mouseClick(m->btnBezaras, Qt::LeftButton);
        });
        QTest::mouseClick(e->SBtnBoxKeplet, Qt::LeftButton);
        ASSERT_TRUE(message.answered());
    }
    // The chooser lists the report's computed labels by BOX id, preselecting the current.
    QString chosen = QStringLiteral("x");
    {
        qiro::test::OnModal<TFrmReadDate> chooser([](TFrmReadDate *c) {
            EXPECT_EQ(c->ZLabel1->text(), QStringLiteral("Melyik BOX?"));
            // The nine computed labels are the same nine whose values are checked in the first
            // test. The label 34007 given to the chooser is shown by its BOX id, PENZ.
            EXPECT_EQ(c->constanscombo->count(), 9);
            EXPECT_EQ(c->constanscombo->currentText(), QStringLiteral("PENZ"));
            QTest::mouseClick(c->btnOk, Qt::LeftButton);
        });
        chosen = ChooseComputedLabel(QStringLiteral("34001"), QStringLiteral("34007"), QStringLiteral("Melyik BOX?"));
        ASSERT_TRUE(chooser.answered());
    }
    EXPECT_EQ(chosen, QStringLiteral("34007"));
    {
        qiro::test::OnModal<TFrmReadDate> chooser([](TFrmReadDate *c) {
            // An id the report doesn't have selects nothing, and OK without a selection gives an
            // empty result instead of the first entry.
            EXPECT_EQ(c->constanscombo->currentIndex(), -1);
            QTest::mouseClick(c->btnOk, Qt::LeftButton);
        });
        chosen = ChooseComputedLabel(QStringLiteral("34001"), QStringLiteral("99999"), QString());
        ASSERT_TRUE(chooser.answered());
    }
    EXPECT_TRUE(chosen.isEmpty());
}

} // namespace

namespace {

// The canvas popup opens the auxiliary labels and the report's constants as their buttons do.
TEST_F(UserReportEditor, ThePopupOpensTheAuxiliaryLabelsAndTheConstants)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    // Finds a popup command by its text, as it has no member of its own that the test could use;
    // null if there is none.
    const auto item = [e](const QString &text) -> QAction * {
        for (QAction *a : e->popup->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    };
    QAction *aux = item(QStringLiteral("Technikai, segéd számító BOX-ok"));
    QAction *constants = item(QStringLiteral("Konstans adatok szerkesztése"));
    ASSERT_NE(aux, nullptr);
    ASSERT_NE(constants, nullptr);
    // Compared with the button and not with a fixed value: the command has to be open exactly when
    // the button is.
    EXPECT_EQ(constants->isEnabled(), e->SBtnKonstansok->isEnabled());
    qiro::test::OnModal<Tfrmsegedcimkek> shown([](Tfrmsegedcimkek *a) {
        EXPECT_EQ(a->grid->item(0, 0)->text(), QStringLiteral("SEGED"));
        QTest::mouseClick(a->btnKilepes, Qt::LeftButton);
    });
    // Triggering the command opens the modal window and returns when it is closed, so its handler
    // had to be set up above.
    aux->trigger();
    EXPECT_TRUE(shown.answered());
}

TEST_F(UserReportEditor, AuxiliaryLabelsAreListedMadeAndDeleted)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    {
        // The label dialog is opened from inside the auxiliary window, so its handler is set up
        // within this one and ends before the outer window goes on.
        qiro::test::OnModal<Tfrmsegedcimkek> aux([this](Tfrmsegedcimkek *a) {
            ASSERT_EQ(a->grid->rowCount(), 1);
            EXPECT_EQ(a->grid->item(0, 0)->text(), QStringLiteral("SEGED"));
            {
                qiro::test::OnModal<Tfrmbm98cimke> label([](Tfrmbm98cimke *d) {
                    // No cycle end outside a row.
                    EXPECT_FALSE(d->rbCiklusVege->isEnabled());
                    d->rbSzamitott->setChecked(true);
                    d->BoxSzoveg->setText(QStringLiteral("Segéd 2"));
                    d->Ed_box_azonosito->setText(QStringLiteral("SEGED2"));
                    QTest::mouseClick(d->btnOk, Qt::LeftButton);
                });
                QTest::mouseClick(a->btnUj, Qt::LeftButton);
                EXPECT_TRUE(label.answered());
            }
            ASSERT_EQ(a->grid->rowCount(), 2);
            EXPECT_EQ(a->grid->item(1, 0)->text(), QStringLiteral("SEGED2"));
            // Nothing refers to the new one: it goes without a question.
            a->grid->setCurrentCell(1, 0);
            QTest::mouseClick(a->btnTorol, Qt::LeftButton);
            EXPECT_TRUE(dialogs.messages().isEmpty());
            EXPECT_EQ(a->grid->rowCount(), 1);
            QTest::mouseClick(a->btnKilepes, Qt::LeftButton);
        });
        QTest::mouseClick(e->SBtnSegedCimkek, Qt::LeftButton);
        ASSERT_TRUE(aux.answered());
    }
    // The label was made and deleted on the server at once, without the layout being saved.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from k_bm98_riport_cimke where box_azonosito = 'SEGED2'")),
              QStringLiteral("0"));
}

} // namespace

namespace {

TEST_F(UserReports, AHeaderIsRefusedWithoutTheOwnCompanysSite)
{
    loginAdmin();
    // Takes away the own company's record after the login, so the site a new header needs can't be
    // found when it is saved.
    sql(QStringLiteral("delete from sajat_cegadatok"));
    TfrmBM98_New *w = openList();
    ASSERT_NE(w, nullptr);
    takeSent();
    {
        qiro::test::OnModal<Tbm98fej> d([](Tbm98fej *f) {
            f->ebxMegnevezes->setText(QStringLiteral("Nem menthető"));
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnUj, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
    }
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("A saját cégadatoknál nincs megadva telephely!")});
    // The refusal comes before anything is sent, and the list still has its four reports.
    EXPECT_TRUE(procedureCalls(takeSent(), QStringLiteral("BM98FEJ_INS")).isEmpty());
    EXPECT_EQ(w->fejgr_kombo->count(), 4);
}

} // namespace

namespace {

TEST_F(UserReportEditor, HeaderRowsOpenEveryPageOfTheList)
{
    loginAdmin();
    postTurnover();
    TfrmBM98_New *w = openList();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->SelectReport(QStringLiteral("34003")));
    QTest::mouseClick(w->btnSzerkesztes, Qt::LeftButton);
    ASSERT_EQ(editors().size(), 1);
    TkmRiportEditorForm *e = editors().first();
    auto clickRow = [&e](int row) {
        const TKMSorProperty &r = e->Rows().at(row);
        QTest::mouseClick(e->canvas, Qt::LeftButton, {}, QPoint(650, r.y + r.height / 2));
    };
    // The title becomes a header row and the cycle row gets a page break. The break is taken over
    // by the repetitions, so the run below has several pages for the header to open.
    clickRow(0);
    QTest::mouseClick(e->SBtn_headerline, Qt::LeftButton);
    clickRow(1);
    QTest::mouseClick(e->SBtnLapdobas, Qt::LeftButton);
    QTest::mouseClick(e->SBtnSave, Qt::LeftButton);
    delete e;
    module();
    {
        qiro::test::OnModal<TFrm_bmlist_param> d([](TFrm_bmlist_param *f) { QTest::mouseClick(f->btnOk, Qt::LeftButton); });
        QTest::mouseClick(w->btnLista, Qt::LeftButton);
        ASSERT_TRUE(d.answered());
    }
    ASSERT_EQ(editors().size(), 1);
    e = editors().first();
    QStringList shown;
    QList<int> pages;
    for (int r = 0; r < e->Rows().size(); ++r) {
        shown << e->RowTexts(r).join(u'|');
        pages << e->Rows().at(r).page;
    }
    const QString head = QStringLiteral("Telephelyi vevőforgalom");
    // The header stands first on page 1 and is repeated at the top of pages 2 and 3. Page 2 has
    // the only site with turnover, page 3 the total and the end row.
    EXPECT_EQ(shown, (QStringList{head, head, QStringLiteral("Budapest|700"), head, QStringLiteral("Összesen|700"),
                                  QString()}));
    EXPECT_EQ(pages, (QList<int>{1, 2, 2, 3, 3, 3}));
    EXPECT_EQ(e->PageCount(), 3);
    qiro::report::TZBandReport &printed = e->PrintReport();
    printed.Invalidate();
    e->PrintReport().Prepare();
    // The print puts its pages together by itself and has to come to the same number as the
    // editor.
    EXPECT_EQ(printed.PageCount(), 3);
    // The preview follows the editor's pages.
    e->pages->setCurrentIndex(1);
    EXPECT_FALSE(e->EditMode());
    QTest::mouseClick(e->SBtnLastPage, Qt::LeftButton);
    // The preview counts its pages from 0, so 2 is the third and last one. The editor's own page
    // button moves the preview along.
    EXPECT_EQ(e->preview->page, 2);
    // The preview's keys: Page Up/Down turn a page, with Ctrl Home/End go to the first and
    // the last page, Home/End and the arrows scroll.
    QTest::keyClick(e->previewScroll, Qt::Key_PageUp);
    EXPECT_EQ(e->preview->page, 1);
    QTest::keyClick(e->previewScroll, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(e->preview->page, 0);
    QTest::keyClick(e->previewScroll, Qt::Key_PageDown);
    EXPECT_EQ(e->preview->page, 1);
    QTest::keyClick(e->previewScroll, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(e->preview->page, 2);
    // With Ctrl, Page Up and Page Down go straight to the first and the last page, like Home and
    // End with Ctrl.
    QTest::keyClick(e->previewScroll, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(e->preview->page, 0);
    QTest::keyClick(e->previewScroll, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(e->preview->page, 2);
    QScrollBar *down = e->previewScroll->verticalScrollBar();
    // Scrolling is checked only if the preview is higher than its visible part by more than two
    // steps of 20; on a large window there is nothing to scroll.
    if (down->maximum() > 40) {
        QTest::keyClick(e->previewScroll, Qt::Key_End);
        EXPECT_EQ(down->value(), down->maximum());
        QTest::keyClick(e->previewScroll, Qt::Key_Up);
        EXPECT_EQ(down->value(), down->maximum() - 20);
        QTest::keyClick(e->previewScroll, Qt::Key_Home);
        EXPECT_EQ(down->value(), 0);
        QTest::keyClick(e->previewScroll, Qt::Key_Down);
        EXPECT_EQ(down->value(), 20);
    }
    // The scrolling keys must not have turned the page.
    EXPECT_EQ(e->preview->page, 2);
    // Back in edit mode the copies go and the stored rows keep their own flags.
    QTest::mouseClick(e->SBtn_editor, Qt::LeftButton);
    ASSERT_EQ(e->Rows().size(), 3);
    // The repeated headers were copies and are gone; the stored rows carry exactly the flag set
    // for each of them, nothing added by the run.
    EXPECT_EQ(e->Rows().at(0).flags, RepRowFlag::Header);
    EXPECT_EQ(e->Rows().at(1).flags, RepRowFlag::PageBreak);
}

} // namespace

namespace {

TEST_F(UserReportEditor, TheOrientationSwitchStoresTheReportsOrientation)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    // Changes the round type on the server while the editor is open, so the window may still have
    // the old one. Storing the orientation must not write it back.
    sql(QStringLiteral("update k_bm98_fej set round_type = 2 where k_bm98fej_id = '34001'"));
    EXPECT_EQ(e->PageSize(), QSize(718, 1047));
    QTest::mouseClick(e->sbtn_orientation, Qt::LeftButton);
    EXPECT_EQ(e->Orientation(), u'L');
    // Landscape swaps the two sides of the page at once, without a save.
    EXPECT_EQ(e->PageSize(), QSize(1047, 718));
    // The round type stays as it was stored.
    EXPECT_EQ(serverValue(QStringLiteral("select orientation || round_type from k_bm98_fej where k_bm98fej_id = "
                                         "'34001'")),
              QStringLiteral("L2"));
}

} // namespace

namespace {

TEST_F(UserReportEditor, ClosingWithUnsavedChangesAsks)
{
    loginAdmin();
    TkmRiportEditorForm *e = openEditor();
    ASSERT_NE(e, nullptr);
    const int vevo = labelOf(e, QStringLiteral("34005"));
    ASSERT_GE(vevo, 0);
    drag(e, vevo, 60);
    ASSERT_TRUE(e->SBtnSave->isEnabled());
    // Becomes null by itself when the window is deleted, which a plain pointer wouldn't tell.
    QPointer<TkmRiportEditorForm> alive(e);
    // Cancel keeps the window; Yes saves and closes.
    dialogs.answerNext(mrCancel);
    e->close();
    EXPECT_FALSE(alive.isNull());
    EXPECT_TRUE(e->isVisible());
    // No layout was stored for this report before, so 0 shows that the cancelled closing wrote
    // nothing.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from riport_form_uj where lista_id = '34001'")),
              QStringLiteral("0"));
    dialogs.answerNext(mrYes);
    e->close();
    // The window is deleted a little after close() returns, so the test lets events run until it
    // is gone, for at most two seconds.
    QIRO_WAIT_TRUE(alive.isNull(), 2000);
    // Asked once for each attempt: the cancelled one didn't clear the unsaved state.
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Menti a riport beállításait?"),
                                               QStringLiteral("Menti a riport beállításait?")}));
    EXPECT_NE(serverValue(QStringLiteral("select count(*) from riport_form_uj where lista_id = '34001'")),
              QStringLiteral("0"));
}

} // namespace
