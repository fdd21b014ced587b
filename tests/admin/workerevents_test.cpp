// A worker's event log over the reference server: the documents, repair orders, cash
// vouchers, internal vouchers and master-data changes of one worker, narrowed by the
// checked kinds.

#include "chooserfixture.h"

#include "admin/worker.h"
#include "base/datetext.h"
#include "base/numbertext.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "crm/crmmodule.h"
#include "crm/workerevents.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>
#include <QSet>
#include <QTest>

#include <algorithm>

using namespace choosertest;

namespace {

class WorkerEventsTest : public ChooserSessionTest
{
protected:
    // The ids of one kind's rows the window lists.
    static QStringList idsOf(const Tuser_events_frm &w, int kind)
    {
        QStringList ids;
        for (const QVariantMap &row : w.Events())
            if (row.value(QStringLiteral("TYPE")).toInt() == kind)
                ids << row.value(QStringLiteral("ID")).toString();
        ids.sort();
        return ids;
    }
    static QSet<int> kindsOf(const Tuser_events_frm &w)
    {
        QSet<int> kinds;
        for (const QVariantMap &row : w.Events())
            kinds << row.value(QStringLiteral("TYPE")).toInt();
        return kinds;
    }
    // The server's ids of a query, sorted as text.
    QStringList serverIds(const QString &sql)
    {
        const QString joined = serverValue(
            QStringLiteral("select group_concat(x, ',') from (select cast(id as text) x from (%1) "
                           "order by 1)")
                .arg(sql));
        QStringList ids = joined.isEmpty() || joined == QLatin1String("<none>")
                              ? QStringList()
                              : joined.split(QLatin1Char(','));
        ids.sort();
        return ids;
    }
    // Only the given kinds checked, by the keyboard: Delete clears, Space ticks.
    static void checkOnly(Tuser_events_frm &w, const QList<int> &kinds)
    {
        w.dbc_eventtype->setFocus();
        QTest::keyClick(w.dbc_eventtype, Qt::Key_Delete);
        for (int i = 0; i < w.dbc_eventtype->count(); ++i)
            if (kinds.contains(w.dbc_eventtype->item(i)->data(Qt::UserRole).toInt())) {
                w.dbc_eventtype->setCurrentRow(i);
                QTest::keyClick(w.dbc_eventtype, Qt::Key_Space);
            }
    }
    static void searchAllTime(Tuser_events_frm &w)
    {
        w.de_from->clear();
        w.de_to->clear();
        QTest::mouseClick(w.b_search, Qt::LeftButton);
    }
};

} // namespace

// Every kind checked: the worker's invoices, repair orders, cash vouchers and internal
// vouchers are listed with their numbers; unchecking kinds narrows the list.
TEST_F(WorkerEventsTest, TheLogListsTheWorkersDocumentsOfTheCheckedKinds)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tuser_events_frm w(2, QStringLiteral("Kiss Anna"));
    w.show();
    EXPECT_EQ(w.l_name->text(), QStringLiteral("Kiss Anna"));
    ASSERT_EQ(w.dbc_eventtype->count(), 19);
    for (int i = 0; i < w.dbc_eventtype->count(); ++i)
        EXPECT_EQ(w.dbc_eventtype->item(i)->checkState(), Qt::Checked) << i;
    EXPECT_TRUE(w.chk_all_events->isChecked());
    // The previous 365 days, the end left open.
    EXPECT_TRUE(w.de_from->HasDateText());
    EXPECT_FALSE(w.de_to->HasDateText());
    EXPECT_EQ(w.DatePreset(), 9);

    searchAllTime(w);
    const struct
    {
        int kind;
        const char *sql;
    } kinds[] = {
        {2, "select inv_id id from invoice where usr_id = 2 and inv_type_id = 1"},
        {5, "select inv_id id from invoice where usr_id = 2 and inv_type_id in (3, 4, 21, 6, 15)"},
        {9, "select cash_doc_id id from cash_document where record_create_user_id = 2"},
        {10, "select voucher_id id from internal_voucher_head where user_id = 2 and internal_voucher_type_id "
             "= 1"},
        {14, "select wkf_id id from workform where advisor = 2"},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        const QStringList expected = serverIds(QString::fromLatin1(k.sql));
        EXPECT_FALSE(expected.isEmpty());
        EXPECT_EQ(idsOf(w, k.kind), expected);
    }
    // The grid shows each row's kind and number; an invoice's is its filing number.
    ASSERT_EQ(w.g_items->RowCount(), w.Events().size());
    bool invoiceShown = false;
    for (int r = 0; r < w.g_items->RowCount(); ++r) {
        const QVariantMap &row = w.Events().at(w.g_items->RowPosition(r));
        if (row.value(QStringLiteral("TYPE")).toInt() != 2)
            continue;
        invoiceShown = true;
        EXPECT_EQ(w.g_items->CellText(r, 1), QStringLiteral("Alkatrész vásárlás"));
        EXPECT_EQ(w.g_items->CellText(r, 2),
                  serverValue(QStringLiteral("select filing_prefix from invoice where inv_id = %1")
                                  .arg(row.value(QStringLiteral("ID")).toString())));
        EXPECT_FALSE(w.g_items->CellText(r, 2).isEmpty());
        // The day of the event (the grid leaves out a time of midnight, as every register).
        const QString day =
            qiro::ShortDateTimeText(row.value(QStringLiteral("DATUM")).toDateTime()).section(QLatin1Char(' '), 0, 0);
        ASSERT_FALSE(day.isEmpty());
        EXPECT_TRUE(w.g_items->CellText(r, 0).startsWith(day)) << w.g_items->CellText(r, 0).toStdString();
        // Amounts with two decimals, as every amount of the desk.
        EXPECT_EQ(w.g_items->CellText(r, 3), qiro::AmountText(row.value(QStringLiteral("NETTO")).toDouble(), 2));
    }
    EXPECT_TRUE(invoiceShown);

    // Only the invoices and the cash vouchers.
    checkOnly(w, {2, 9});
    EXPECT_FALSE(w.chk_all_events->isChecked());
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    EXPECT_EQ(kindsOf(w), (QSet<int>{2, 9}));
    // Nothing checked lists nothing; "Összes esemény" checks every kind again.
    QTest::keyClick(w.dbc_eventtype, Qt::Key_Delete);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    EXPECT_TRUE(w.Events().isEmpty());
    EXPECT_FALSE(w.b_list->isEnabled());
    QTest::mouseClick(w.chk_all_events, Qt::LeftButton);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    EXPECT_TRUE(kindsOf(w).contains(14));
    EXPECT_TRUE(w.b_list->isEnabled());
}

// Kind 1 (vehicle sales) and kind 11 (service internal vouchers) are told apart.
TEST_F(WorkerEventsTest, KindOneAndKindElevenAreToldApart)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tuser_events_frm w(1, QStringLiteral("Rendszergazda"));
    w.show();
    const QStringList vehicleSales =
        serverIds(QStringLiteral("select inv_id id from invoice where usr_id = 1 and inv_type_id in (8, 9)"));
    const QStringList serviceVouchers =
        serverIds(QStringLiteral("select voucher_id id from internal_voucher_head where user_id = 1 and "
                                 "internal_voucher_type_id = 2"));
    ASSERT_FALSE(vehicleSales.isEmpty());
    ASSERT_FALSE(serviceVouchers.isEmpty());
    checkOnly(w, {11});
    searchAllTime(w);
    EXPECT_EQ(kindsOf(w), QSet<int>{11});
    EXPECT_EQ(idsOf(w, 11), serviceVouchers);
    checkOnly(w, {1});
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    EXPECT_EQ(kindsOf(w), QSet<int>{1});
    EXPECT_EQ(idsOf(w, 1), vehicleSales);
}

// The worker's master-data changes are listed by table and action, never the changes of
// the work schedules.
TEST_F(WorkerEventsTest, MasterDataChangesLeaveOutTheWorkSchedules)
{
    serverSql(QStringLiteral(
        "insert into tables (table_id, table_name, logged) values (99001, 'WORKER_SCHEDULE', 'y')"));
    serverSql(QStringLiteral("insert into mixed_log (mixlog_id, table_id, record_id, mixlog_chgdata, "
                             "mixlog_chgdate, mixlog_action, "
                             "modify_user_name, ugyint_kontakt_id) values (99001, 99001, 5, 'START_TIME', "
                             "'2026-05-04 08:00:00', 'UPD', "
                             "'Kiss Anna', 2)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tuser_events_frm w(2, QStringLiteral("Kiss Anna"));
    w.show();
    checkOnly(w, {19});
    searchAllTime(w);
    const QStringList expected =
        serverIds(QStringLiteral("select l.mixlog_id id from mixed_log l, tables t where t.table_id = "
                                 "l.table_id and l.ugyint_kontakt_id = 2 "
                                 "and upper(t.table_name) <> 'WORKER_SCHEDULE'"));
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(idsOf(w, 19), expected);
    QStringList actions;
    for (const QVariantMap &row : w.Events()) {
        EXPECT_NE(row.value(QStringLiteral("BIZSZAM")).toString().toUpper(),
                  QStringLiteral("WORKER_SCHEDULE"));
        actions << row.value(QStringLiteral("TYPE_1")).toString();
    }
    EXPECT_TRUE(actions.contains(QStringLiteral("Módosít"))) << actions.join(u',').toStdString();
    // A change has no window to open.
    EXPECT_FALSE(w.b_view->isEnabled());
}

// The register's history drop-down opens the log of the current worker, with the
// worker's name.
TEST_F(WorkerEventsTest, TheRegistersHistoryMenuOpensTheLogOfTheCurrentWorker)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    SetUserRights(dm->UserRightsText());
    RegisterCrmModule();
    Tworker_frm w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.e_searchname->setText(QStringLiteral("Kiss Anna"));
    QTest::mouseClick(w.btn_search, Qt::LeftButton);
    ASSERT_EQ(w.CurrentWorkerId(), 2);
    ASSERT_TRUE(w.btnHistory->menu());
    const QList<QAction *> entries = w.btnHistory->menu()->actions();
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries.at(3)->text(), QStringLiteral("Dolgozók / Felhasználók bizonylatai"));

    QString shownName;
    QStringList invoiceIds;
    OnModal<Tuser_events_frm> log([&](Tuser_events_frm *d) {
        shownName = d->l_name->text();
        checkOnly(*d, {2});
        searchAllTime(*d);
        invoiceIds = idsOf(*d, 2);
        QTest::mouseClick(d->b_cancel, Qt::LeftButton);
    });
    entries.at(3)->trigger();
    ASSERT_TRUE(log.answered());
    EXPECT_EQ(shownName, QStringLiteral("Kiss Anna"));
    EXPECT_EQ(invoiceIds, serverIds(QStringLiteral(
                              "select inv_id id from invoice where usr_id = 2 and inv_type_id = 1")));
}

// View opens a row in the window of its kind: the invoice, the cash voucher, the repair
// order, each by its own key; a master-data change has none.
TEST_F(WorkerEventsTest, ViewOpensTheRowInTheWindowOfItsKind)
{
    // A statement Kiss Anna booked: it opens in the bank data query by its guid and date.
    serverSql(QStringLiteral("update bank_document set record_create_user_id = 2 where id = 30001"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    Tuser_events_frm w(2, QStringLiteral("Kiss Anna"));
    w.show();
    const struct
    {
        int kind;
        const char *opener;
        const char *key; // the row's column the window is opened by
    } kinds[] = {
        {2, "ShowSellForm", "ID"},
        {8, "ShowBankQuery", "GUID"},
        {9, "ShowCashVoucher", "GUID"},
        {14, "OpenWorkform", "ID"},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.opener);
        checkOnly(w, {k.kind});
        searchAllTime(w);
        ASSERT_FALSE(w.Events().isEmpty());
        const QVariantMap first = w.Events().first();
        ASSERT_EQ(first.value(QStringLiteral("TYPE")).toInt(), k.kind);
        QVariantList opened;
        int calls = 0;
        const QString name = QString::fromLatin1(k.opener);
        TModuleOpeners::Register(name, [&](QWidget *, const QVariantList &args) {
            opened = args;
            ++calls;
            return true;
        });
        const QString otherOpener = k.kind == 14 ? QStringLiteral("ShowRepairHistory") : QString();
        if (!otherOpener.isEmpty())
            TModuleOpeners::Register(otherOpener, [&](QWidget *, const QVariantList &args) {
                opened = args;
                ++calls;
                return true;
            });
        w.g_items->SetFocusedRowIndex(0);
        ASSERT_TRUE(w.b_view->isEnabled());
        QTest::mouseClick(w.b_view, Qt::LeftButton);
        TModuleOpeners::Unregister(name);
        if (!otherOpener.isEmpty())
            TModuleOpeners::Unregister(otherOpener);
        EXPECT_EQ(calls, 1);
        const QVariant key = first.value(QString::fromLatin1(k.key));
        ASSERT_FALSE(key.toString().isEmpty());
        const bool named = std::any_of(opened.cbegin(), opened.cend(),
                                       [&](const QVariant &a) { return a.toString() == key.toString(); });
        EXPECT_TRUE(named) << key.toString().toStdString();
    }
}

// A saved set keeps the checked kinds and the list's footer, group box, group footers and
// column filtering; made the user's default, it is loaded when the log opens and again by
// "Alap.felt.betöltés".
TEST_F(WorkerEventsTest, ASavedDefaultSetOfKindsOpensWithTheLog)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto forget = qScopeGuard([this] {
        serverSql(QStringLiteral("delete from default_ssc_user where ssc_form_id = 141"));
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 141 or ssc_id in "
                                 "(select ssc_id from saved_search_crit where ssc_form_id = 141)"));
    });
    const auto checked = [](const Tuser_events_frm &w) {
        QList<int> kinds;
        for (int i = 0; i < w.dbc_eventtype->count(); ++i)
            if (w.dbc_eventtype->item(i)->checkState() == Qt::Checked)
                kinds << w.dbc_eventtype->item(i)->data(Qt::UserRole).toInt();
        return kinds;
    };
    {
        Tuser_events_frm w(2, QStringLiteral("Kiss Anna"));
        w.show();
        checkOnly(w, {2, 9});
        w.g_items->SetFooterVisible(true);
        w.g_items->OptionsView.SetGroupByBox(true);
        w.g_items->SetGroupFootersMode(qiro::grid::gfAlwaysVisible);
        w.g_items->SetColumnFiltering(true);
        OnModal<Tssc_saveform> save([](Tssc_saveform *f) {
            f->e_sscname->setText(QStringLiteral("Számlák és pénztár"));
            f->chk_default_user->setChecked(true);
            QTest::mouseClick(f->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_crit_save, Qt::LeftButton);
        ASSERT_TRUE(save.answered());
        // Every kind checked by hand; the default button brings the set back.
        QTest::mouseClick(w.chk_all_events, Qt::LeftButton);
        EXPECT_EQ(checked(w).size(), 19);
        QTest::mouseClick(w.b_crit_default, Qt::LeftButton);
        EXPECT_EQ(checked(w), (QList<int>{2, 9}));
        EXPECT_EQ(w.DatePreset(), 9);
    }
    Tuser_events_frm again(2, QStringLiteral("Kiss Anna"));
    again.show();
    EXPECT_EQ(checked(again), (QList<int>{2, 9}));
    EXPECT_TRUE(again.g_items->OptionsView.Footer);
    EXPECT_TRUE(again.g_items->OptionsView.GroupByBox());
    EXPECT_EQ(again.g_items->GroupFootersMode(), int(qiro::grid::gfAlwaysVisible));
    EXPECT_TRUE(again.g_items->OptionsCustomize.ColumnFiltering);
    searchAllTime(again);
    EXPECT_EQ(kindsOf(again), (QSet<int>{2, 9}));
}

// The invoice kinds keep to the invoice types the logged-in user has a right on, in
// anybody's log: Nagy Béla may see the parts sales, not the incoming invoices. Without the
// change log's right he gets the rest of the list without the master-data changes.
TEST_F(WorkerEventsTest, InvoicesOfATypeTheUserHasNoRightOnAreNotListed)
{
    ASSERT_EQ(
        serverValue(QStringLiteral("select group_concat(record_id) from zsm_record_right where user_id = 3 "
                                   "and upper(table_id) = 'INV_TYPE'")),
        QStringLiteral("1"));
    ASSERT_NE(serverIds(QStringLiteral("select inv_id id from invoice where usr_id = 2 and inv_type_id = 3")),
              QStringList());
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    SetUserRights(dm->UserRightsText());
    Tuser_events_frm w(2, QStringLiteral("Kiss Anna"));
    w.show();
    checkOnly(w, {2, 5});
    searchAllTime(w);
    EXPECT_EQ(idsOf(w, 2), serverIds(QStringLiteral(
                               "select inv_id id from invoice where usr_id = 2 and inv_type_id = 1")));
    EXPECT_EQ(idsOf(w, 5), QStringList());
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'\n').toStdString();
}
