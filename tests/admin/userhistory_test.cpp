// The worker histories over the reference server: every saved version of a worker with
// equal neighbouring cells merged, and the merges into a worker followed back through
// the chain.

#include "chooserfixture.h"
#include "../vehiclesales/waitwindowwatch.h"

#include "admin/userhistory.h"
#include "admin/worker.h"
#include "base/clock.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "shell/gridexportprint.h"
#include "shell/savedsearch.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QListWidget>
#include <QScopeGuard>
#include <QTest>

#include "qtwait.h"

using namespace choosertest;

namespace {

QStringList historyColumn(TZcxGridDBTableView *grid, const QString &field)
{
    QStringList out;
    const int column = grid->ColumnByFieldName(field)->Index();
    for (int row = 0; row < grid->RowCount(); ++row)
        out << grid->CellText(row, column);
    return out;
}

class UserHistoryTest : public ChooserSessionTest
{
protected:
    void procedure(const QString &name, const QList<QPair<QString, QJsonValue>> &params)
    {
        qiro::test::RpcTestClient admin(server.port());
        ASSERT_TRUE(admin.login());
        QJsonArray list;
        for (const auto &[n, v] : params)
            list.append(qiro::test::RpcTestClient::param(n, v.isDouble() ? QStringLiteral("NUMBER") : QStringLiteral("CHAR"), v));
        const QJsonObject reply = admin.procedure(name, list);
        ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    }
};

TEST_F(UserHistoryTest, EverySaveIsAVersionAndEqualCellsMerge)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TfrmUserHistory w(nullptr, 4, QStringLiteral("Tóth Péter"));
    EXPECT_FALSE(w.e_worker->isEnabled());
    // The versions the seed data made (every seeded change of the worker is one), all in Győr.
    ASSERT_TRUE(w.Search());
    const QStringList seeded = historyColumn(w.tv, QStringLiteral("CITY"));
    ASSERT_FALSE(seeded.isEmpty());
    ASSERT_EQ(seeded.count(QStringLiteral("Győr")), seeded.size());
    const int n = int(seeded.size());

    const QList<QPair<QString, QJsonValue>> base{{"pCUS_LINK_ID", 4}, {"pNAME", "Tóth Péter"}, {"pCITY", "Győr"},
                                                 {"pENABLED", "y"}};
    auto withPosition = base + QList<QPair<QString, QJsonValue>>{{"pPOSITION", "Műhelyvezető"}};
    procedure(QStringLiteral("UPDATE_USER"), withPosition);
    auto moved = withPosition;
    moved[2].second = QStringLiteral("Budapest");
    procedure(QStringLiteral("UPDATE_USER"), moved);

    ASSERT_TRUE(w.Search());
    EXPECT_EQ(historyColumn(w.tv, QStringLiteral("CITY")), seeded + QStringList({"Győr", "Budapest"}));
    EXPECT_EQ(historyColumn(w.tv, QStringLiteral("RECORD_MODIFY_USER_NAME")).value(n + 1),
              QStringLiteral("Administrator"));
    const int name = w.tv->ColumnByFieldName(QStringLiteral("NAME"))->Index();
    const int city = w.tv->ColumnByFieldName(QStringLiteral("CITY"))->Index();
    w.cb_merge_cells->setChecked(true);
    EXPECT_EQ(w.tv->rowSpan(0, name), n + 2);
    EXPECT_EQ(w.tv->rowSpan(0, city), n + 1);
    EXPECT_EQ(w.tv->rowSpan(n + 1, city), 1);
    w.cb_merge_cells->setChecked(false);
    EXPECT_EQ(w.tv->rowSpan(0, name), 1);

    // A modifying user nobody is finds nothing.
    w.e_modifier->setText(QStringLiteral("Senki"));
    EXPECT_FALSE(w.Search());
    EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1), QStringLiteral("Nem talált adatot"));
}

// The change history shows the fields chosen by default; "Kiválaszt" offers the others, and
// the chosen ones show what each saved version held: the position, a wage as an amount,
// the wage type by its name, a reservation limit and the sector.
TEST_F(UserHistoryTest, TheFieldsOfferedBesideTheDefaultOnesAreChosenAndShowEachVersion)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TfrmUserHistory w(nullptr, 4, QStringLiteral("Tóth Péter"));
    QStringList shown;
    for (int i = 0; i < w.lb_fields->count(); ++i)
        shown << w.lb_fields->item(i)->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("Város"))) << shown.join(u'|').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Beosztás"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(w.tv->ColumnByFieldName(QStringLiteral("POSITION")), nullptr);

    const QStringList wanted{QStringLiteral("Beosztás"), QStringLiteral("Órabér"),
                             QStringLiteral("Bér típus"), QStringLiteral("UGK - Maximum foglalás (nap)"),
                             QStringLiteral("Üzletág")};
    OnModal<TZDualListForm> define([&](TZDualListForm *d) {
        for (const QString &caption : wanted) {
            const QList<QListWidgetItem *> items = d->SrcList->findItems(caption, Qt::MatchExactly);
            ASSERT_EQ(items.size(), 1) << caption.toStdString();
            d->SrcList->clearSelection();
            d->SrcList->setCurrentItem(items.first());
            items.first()->setSelected(true);
            QTest::mouseClick(d->IncBtn, Qt::LeftButton);
        }
        QTest::mouseClick(d->OkBtn, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_define, Qt::LeftButton);
    ASSERT_TRUE(define.answered());
    shown.clear();
    for (int i = 0; i < w.lb_fields->count(); ++i)
        shown << w.lb_fields->item(i)->text();
    for (const QString &caption : wanted)
        EXPECT_TRUE(shown.contains(caption))
            << caption.toStdString() << " in " << shown.join(u'|').toStdString();

    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) "
                             "values ('AGAZAT', 1, 9401, 'Személyautó')"));
    procedure(QStringLiteral("UPDATE_USER"), {{"pCUS_LINK_ID", 4},
                                              {"pNAME", "Tóth Péter"},
                                              {"pCITY", "Győr"},
                                              {"pENABLED", "y"},
                                              {"pPOSITION", "Műhelyvezető"},
                                              {"pBERTYPE", 3},
                                              {"pHOURBER", 2500},
                                              {"pUGK_MAX_RESERVING_DAY", 7}});
    serverSql(QStringLiteral("update cus_link set agazat_id = 9401 where cus_link_id = 4"));
    ASSERT_TRUE(w.Search());
    const QStringList positions = historyColumn(w.tv, QStringLiteral("POSITION"));
    ASSERT_GE(positions.size(), 2);
    const int last = int(positions.size()) - 1;
    EXPECT_EQ(positions.at(last - 1), QStringLiteral("Műhelyvezető"));
    EXPECT_EQ(
        QString(historyColumn(w.tv, QStringLiteral("HOURBER")).at(last - 1)).replace(QChar(0x00A0), u' '),
        QStringLiteral("2 500,00"));
    EXPECT_EQ(historyColumn(w.tv, QStringLiteral("BERTYPE")).at(last - 1),
              QStringLiteral("Órabér + telj.bér"));
    EXPECT_EQ(historyColumn(w.tv, QStringLiteral("UGK_MAX_RESERVING_DAY")).at(last - 1),
              QStringLiteral("7,00"));
    EXPECT_EQ(historyColumn(w.tv, QStringLiteral("AGAZAT")).at(last), QStringLiteral("Személyautó"));
    EXPECT_NE(historyColumn(w.tv, QStringLiteral("AGAZAT")).at(last - 1), QStringLiteral("Személyautó"));
}

// "Nyomtatás" and "Export" hand the grid to the print and export window, each in its own
// mode, with the window's caption and a subtitle of the filters given.
TEST_F(UserHistoryTest, PrintAndExportHandOverTheGridWithTheFiltersAsSubtitle)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QList<TGridExportPrintArgs> handed;
    const GridExportPrintHandler previous =
        SetGridExportPrintHandler([&handed](const TGridExportPrintArgs &a) { handed << a; });
    const auto restore = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    TfrmUserHistory w(nullptr, 4, QStringLiteral("Tóth Péter"));
    w.e_modifier->setText(QStringLiteral("Admin"));
    w.e_date_from->setText(QStringLiteral("2024.01.01"));
    w.e_date_to->setText(QStringLiteral("2024.12.31"));
    w.cb_merged->setChecked(true);
    QTest::mouseClick(w.b_print, Qt::LeftButton);
    QTest::mouseClick(w.b_export, Qt::LeftButton);
    ASSERT_EQ(handed.size(), 2);
    EXPECT_EQ(handed[0].control, w.tv);
    EXPECT_EQ(handed[0].title, w.windowTitle());
    EXPECT_TRUE(handed[0].printAllowed);
    EXPECT_FALSE(handed[0].exportAllowed);
    EXPECT_FALSE(handed[1].printAllowed);
    EXPECT_TRUE(handed[1].exportAllowed);
    EXPECT_EQ(handed[0].reportTitle,
              QStringLiteral("Dolgozó / Felhasználó = Tóth Péter, Módosító ügyintéző = Admin, Összevezetett "
                             "rekordok napója is, Módosítás dátum = 2024.01.01.-2024.12.31."));
    EXPECT_EQ(handed[1].reportTitle, handed[0].reportTitle);
}

// A saved set keeps the modifying user, cell merging and the chosen fields; "Feltételek
// törlése" goes back to the default fields, and a set made the user's default opens with
// the window.
TEST_F(UserHistoryTest, ASavedSetKeepsTheChosenFieldsAndClearingGoesBackToTheDefaults)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The window's sets are this case's: the other cases open it with its default fields.
    const auto forget = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from default_ssc_user where ssc_form_id = 139"));
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 139 or ssc_id in "
                                 "(select ssc_id from saved_search_crit where ssc_form_id = 139)"));
    });
    const auto chosenKeys = [](TfrmUserHistory &w) {
        QStringList keys;
        for (int i = 0; i < w.tv->ColumnCount(); ++i)
            keys << w.tv->GetColumn(i)->FieldName();
        return keys;
    };
    QStringList defaults;
    {
        TfrmUserHistory w(nullptr, 4, QStringLiteral("Tóth Péter"));
        ASSERT_TRUE(w.b_sscsave->isVisibleTo(&w));
        defaults = chosenKeys(w);
        QList<TUserHistoryForm::Field> fields;
        for (const TUserHistoryForm::Field &f : TfrmUserHistory::FieldDefinitions())
            if (qstrcmp(f.key, "NAME") == 0 || qstrcmp(f.key, "POSITION") == 0 ||
                qstrcmp(f.key, "HOURBER") == 0)
                fields << f;
        w.ChooseFields(fields);
        // The modifying user chosen from the workers: the filter is the name.
        OnModal<Tworker_frm> chooser([](Tworker_frm *c) {
            const int row = c->tv_worker->RowCount() > 0 ? 0 : -1;
            ASSERT_EQ(row, 0);
            c->tv_worker->SetFocusedRowIndex(row);
            c->tv_worker->setFocus();
            QTest::keyClick(c->tv_worker, Qt::Key_Return);
        });
        w.e_modifier->setText(QStringLiteral("Nagy"));
        QTest::mouseClick(w.b_modifier, Qt::LeftButton);
        ASSERT_TRUE(chooser.answered());
        EXPECT_EQ(w.e_modifier->text(), QStringLiteral("Nagy Béla"));
        w.cb_merge_cells->setChecked(true);
        OnModal<Tssc_saveform> save([](Tssc_saveform *f) {
            f->e_sscname->setText(QStringLiteral("Bérek"));
            f->chk_default_user->setChecked(true);
            QTest::mouseClick(f->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_sscsave, Qt::LeftButton);
        ASSERT_TRUE(save.answered());

        QTest::mouseClick(w.b_criteria_delete, Qt::LeftButton);
        EXPECT_EQ(chosenKeys(w), defaults);
        EXPECT_EQ(w.lb_fields->count(), defaults.size());
        EXPECT_TRUE(w.e_modifier->text().isEmpty());
        EXPECT_FALSE(w.cb_merge_cells->isChecked());
        EXPECT_EQ(w.e_worker->text(), QStringLiteral("Tóth Péter")) << "the worker the window was opened for";

        OnModal<Tsscload_frm> load([](Tsscload_frm *l) {
            l->tv->SetFocusedRowIndex(0);
            QTest::mouseClick(l->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w.btn_feltetelek, Qt::LeftButton);
        ASSERT_TRUE(load.answered());
        EXPECT_EQ(chosenKeys(w), QStringList({"NAME", "POSITION", "HOURBER"}));
        EXPECT_EQ(w.e_modifier->text(), QStringLiteral("Nagy Béla"));
        EXPECT_TRUE(w.cb_merge_cells->isChecked());
    }
    // The user's only default set of the window opens with it.
    TfrmUserHistory again(nullptr, 4, QStringLiteral("Tóth Péter"));
    EXPECT_EQ(chosenKeys(again), QStringList({"NAME", "POSITION", "HOURBER"}));
    EXPECT_EQ(again.lb_fields->count(), 3);
    // The login history keeps no saved sets.
    TfrmUserHistoryLogins logins(nullptr, 4, QStringLiteral("Tóth Péter"));
    EXPECT_FALSE(logins.b_sscsave->isVisibleTo(&logins));
}

// "&---" sets the dates by the period dialog: a save of today is the only version of
// today; typed dates are no preset, and a saved set brings its preset back, computed anew.
TEST_F(UserHistoryTest, ThePeriodDialogSetsTheDatesAndASetKeepsItsPreset)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto forget = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from default_ssc_user where ssc_form_id = 139"));
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 139 or ssc_id in "
                                 "(select ssc_id from saved_search_crit where ssc_form_id = 139)"));
    });
    procedure(QStringLiteral("UPDATE_USER"), {{"pCUS_LINK_ID", 5},
                                              {"pNAME", "Varga Zsófia"},
                                              {"pCITY", "Budapest"},
                                              {"pENABLED", "y"},
                                              {"pPOSITION", "Főpénztáros"}});
    const QDate today = qiro::ClockNow().date();
    TfrmUserHistory w(nullptr, 5, QStringLiteral("Varga Zsófia"));
    ASSERT_TRUE(w.Search());
    const int everyVersion = w.tv->RowCount();
    ASSERT_GT(everyVersion, 1) << "the seeded versions and today's save";

    const auto choosePreset = [&w](TZButton *(*button)(TfrmDateInterval *)) {
        OnModal<TfrmDateInterval> period([button](TfrmDateInterval *d) {
            QTest::mouseClick(button(d), Qt::LeftButton);
            if (d->isVisible())
                QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_date_interval, Qt::LeftButton);
        return period.answered();
    };
    ASSERT_TRUE(choosePreset([](TfrmDateInterval *d) { return d->btnActualDay; }));
    EXPECT_EQ(qiro::ToQDate(w.e_date_from->Date()), today);
    EXPECT_EQ(qiro::ToQDate(w.e_date_to->Date()), today);
    EXPECT_EQ(w.DatePreset(), 0);
    ASSERT_TRUE(w.Search());
    EXPECT_EQ(historyColumn(w.tv, QStringLiteral("NAME")), QStringList{"Varga Zsófia"})
        << "today's save alone";

    // Typing a date leaves the preset.
    w.e_date_to->selectAll();
    QTest::keyClicks(w.e_date_to, today.toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(w.DatePreset(), -1);

    // A set saved with "this year" gives this year's dates again when it is loaded.
    ASSERT_TRUE(choosePreset([](TfrmDateInterval *d) { return d->btnActualYear; }));
    EXPECT_EQ(w.DatePreset(), 7);
    OnModal<Tssc_saveform> save([](Tssc_saveform *f) {
        f->e_sscname->setText(QStringLiteral("Idei"));
        QTest::mouseClick(f->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_sscsave, Qt::LeftButton);
    ASSERT_TRUE(save.answered());
    QTest::mouseClick(w.b_criteria_delete, Qt::LeftButton);
    EXPECT_EQ(w.e_date_from->Date(), NoDate);
    EXPECT_EQ(w.DatePreset(), -1);
    OnModal<Tsscload_frm> load([](Tsscload_frm *l) {
        l->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(l->b_ok, Qt::LeftButton);
    });
    QTest::mouseClick(w.btn_feltetelek, Qt::LeftButton);
    ASSERT_TRUE(load.answered());
    EXPECT_EQ(w.DatePreset(), 7);
    EXPECT_EQ(qiro::ToQDate(w.e_date_from->Date()), QDate(today.year(), 1, 1));
    EXPECT_EQ(qiro::ToQDate(w.e_date_to->Date()), QDate(today.year(), 12, 31));

    // The login history opens on today by the same preset.
    TfrmUserHistoryLogins logins(nullptr, 0, QString());
    EXPECT_EQ(logins.DatePreset(), 0);
    EXPECT_EQ(qiro::ToQDate(logins.e_date_from->Date()), today);
}

// Leaving the worker or the modifying-user field with a name typed but not chosen opens
// the chooser with it; the one worker found is taken, and the search is filtered by it.
TEST_F(UserHistoryTest, LeavingATypedNameChoosesTheWorker)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TfrmUserHistory w(nullptr, 0, QString());
    QStringList searched;
    const auto leaveTyped = [&](TZEdit *edit, const QString &typed) {
        OnModal<Tworker_frm> chooser([&searched](Tworker_frm *c) {
            searched << c->e_searchname->text();
            ASSERT_EQ(c->tv_worker->RowCount(), 1);
            c->tv_worker->SetFocusedRowIndex(0);
            c->tv_worker->setFocus();
            QTest::keyClick(c->tv_worker, Qt::Key_Return);
        });
        // The window is active again after the chooser before the field is left.
        ASSERT_TRUE(qiro::test::showAndActivate(&w));
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Tab);
        QIRO_WAIT_TRUE(chooser.answered(), 10000);
    };
    leaveTyped(w.e_worker, QStringLiteral("Varga Zs"));
    EXPECT_EQ(w.WorkerId(), 5);
    EXPECT_EQ(w.e_worker->text(), QStringLiteral("Varga Zsófia"));
    leaveTyped(w.e_modifier, QStringLiteral("Kiss A"));
    EXPECT_EQ(w.ModifierId(), 2);
    EXPECT_EQ(w.e_modifier->text(), QStringLiteral("Kiss Anna"));
    EXPECT_EQ(searched, QStringList({"Varga Zs", "Kiss A"}));
    // A name chosen is not asked again on leaving.
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    w.e_worker->setFocus();
    QTest::keyClick(w.e_worker, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(w.WorkerId(), 5);
}

TEST_F(UserHistoryTest, MergesAreFollowedBackThroughTheChainAndNeedAWorker)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    procedure(QStringLiteral("CONCATENATE_USER"), {{"pOLD_ID", 7}, {"pNEW_ID", 6}});
    procedure(QStringLiteral("CONCATENATE_USER"), {{"pOLD_ID", 6}, {"pNEW_ID", 4}});
    {
        TfrmUserHistoryConcatenation w(nullptr, 4, QStringLiteral("Tóth Péter"));
        ASSERT_TRUE(w.Search());
        EXPECT_EQ(historyColumn(w.tv, QStringLiteral("SOURCE_NAME")), (QStringList{"Szabó I.", "Szabó István"}));
        EXPECT_EQ(historyColumn(w.tv, QStringLiteral("TARGET_NAME")), (QStringList{"Szabó István", "Tóth Péter"}));
        EXPECT_EQ(historyColumn(w.tv, QStringLiteral("RECORD_CREATE_SITE_NAME")).value(0), QStringLiteral("Budapest"));
    }
    // The versions of a worker merged away show only on request.
    {
        TfrmUserHistory w(nullptr, 7, QStringLiteral("Szabó I."));
        EXPECT_FALSE(w.Search());
        w.cb_merged->setChecked(true);
        EXPECT_TRUE(w.Search());
    }
    TfrmUserHistoryConcatenation none(nullptr, 0, QString());
    EXPECT_FALSE(none.Search());
    EXPECT_EQ(dialogs.messages().value(dialogs.messages().size() - 1), QStringLiteral("Dolgozó / Felhasználó kötelező!"));
}

TEST_F(UserHistoryTest, LoginsOfTodayByTheSiteAndAWorkersAllAndTheirLogouts)
{
    // The fixture's own login is today's, at the session's site.
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // kissa logs in and leaves, today too.
    qiro::test::RpcTestClient kissa(server.port());
    const QJsonObject init = kissa.call(QStringLiteral("ClientSupportInterface.get_init_data"),
                                        {QJsonValue(), QJsonArray{"kissa", "secret"}, QJsonArray{"KISSA-PC"}, QJsonValue(),
                                         1, QJsonArray{"qiro-clnt", "3.972", 1}});
    ASSERT_EQ(init.value(QStringLiteral("result")).toObject().value(QStringLiteral("authenticated")).toString(),
              QStringLiteral("True"));
    kissa.call(QStringLiteral("servermanager.set_session_expires"));

    {
        // From the main menu: no worker, so nothing is searched until "Keres".
        TfrmUserHistoryLogins w(nullptr, 0, QString());
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QApplication::processEvents();
        EXPECT_EQ(w.tv->RowCount(), 0);
        EXPECT_EQ(CheckComboSelectedKeys(w.dbc_sites), QStringList{QString::number(dm->CurrentSiteId())});
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        const QStringList users = historyColumn(w.tv, QStringLiteral("USR_NAME"));
        EXPECT_TRUE(users.contains(QStringLiteral("Administrator")));
        EXPECT_TRUE(users.contains(QStringLiteral("Kiss Anna")));
        // Only today's: the demo's March logins stay out.
        EXPECT_FALSE(historyColumn(w.tv, QStringLiteral("COMPUTER_NAME")).contains(QStringLiteral("PENZTAR-01")));
        const int row = historyColumn(w.tv, QStringLiteral("COMPUTER_NAME")).indexOf(QStringLiteral("KISSA-PC"));
        ASSERT_GE(row, 0);
        EXPECT_EQ(historyColumn(w.tv, QStringLiteral("LOGOUT_REASON")).value(row), QStringLiteral("Kilépés"));
        EXPECT_FALSE(historyColumn(w.tv, QStringLiteral("LOGOUT_DATE")).value(row).isEmpty());
    }
    {
        // For a worker, every date: the search runs when the window shows (no row today
        // at first), then without dates Nagy Béla's login at the second site.
        TfrmUserHistoryLogins w(nullptr, 3, QStringLiteral("Nagy Béla"));
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QApplication::processEvents();
        EXPECT_EQ(w.tv->RowCount(), 0);
        EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Nem talált adatot")));
        w.e_date_from->clear();
        w.e_date_to->clear();
        CheckComboSelectKeys(w.dbc_sites, QStringLiteral("1,2"), QStringLiteral(","), true);
        QTest::mouseClick(w.btn_search, Qt::LeftButton);
        EXPECT_EQ(historyColumn(w.tv, QStringLiteral("COMPUTER_NAME")), QStringList{"SZERVIZ-02"});
        EXPECT_EQ(historyColumn(w.tv, QStringLiteral("SITE_NAME")), QStringList{"Győr"});
        EXPECT_EQ(historyColumn(w.tv, QStringLiteral("LOGOUT_REASON")), QStringList{"Felhasználóváltás"});
    }
}

} // namespace

namespace {

// The versions are read under the wait window, which closes also when nothing is found, and
// the grid without a sorted column sorts its first shown one for the incremental search.
TEST_F(UserHistoryTest, TheSearchWaitsInTheWaitWindowAndSortsTheFirstColumn)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TfrmUserHistory w(nullptr, 4, QStringLiteral("Tóth Péter"));
    for (const bool found : {true, false}) {
        SCOPED_TRACE(found);
        w.e_modifier->setText(found ? QString() : QStringLiteral("Senki"));
        vhcsalestest::TWaitWindowWatch watch;
        EXPECT_EQ(w.Search(), found);
        EXPECT_TRUE(watch.texts.contains(QStringLiteral("Adatok betöltése...")) ||
                    watch.shown.contains(QStringLiteral("Adatok betöltése...")))
            << watch.texts.join(u'|').toStdString();
        EXPECT_FALSE(vhcsalestest::TWaitWindowWatch::anyLeftOpen());
    }
    ASSERT_GT(w.tv->VisibleColumnCount(), 0);
    EXPECT_EQ(w.tv->VisibleColumns(0)->SortOrder(), qiro::grid::SortOrder::Ascending);
}

} // namespace
