// Hand-over approval vouchers against the reference server: the register's filters and
// its defaults, the vehicles of a voucher with their customer invoice, creating vouchers
// (a card on one voucher at most, a typed number already in use takes the cards),
// approving (a selection with an approved voucher approves none), memos of several
// vehicles at once, and the voucher print read back from its PDF.

#include "../vehicles/vhcsalesfixture.h"
#include "textprinters.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "documents/output/printdialog.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "shell/savedsearch.h"
#include "vehiclesales/quotation/ncarreleaseapproval.h"

#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <functional>

namespace {

// `SetUp` seeds one open voucher with two cards, one approved voucher with one card, and three
// free cards, all with ids from 27100 to 27199 and numbers starting with T27. The tests open the
// register through `onRegister`, press `search`, read the head list with `shown` and the vehicles
// with `column`, and then check the server's tables and the recorded procedure calls. New data
// should keep to the id range or the prefix, because `cleanUp` finds rows by them.
class NcarReleaseApproval : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // Rows left by an interrupted run would collide with the fixed ids inserted below.
        cleanUp();
        login();
        // Keeps user rights out of the way; the test of the edit right takes this back for itself.
        SetIsSuperUser(true);
        // Has to follow `login()`. The vouchers belong to this user because the register opened
        // from the menu starts with the user's own ones.
        const int me = Tdata_mod::Instance()->LoggedUserData().id;
        // T27-A1: mine, today, not approved, two cards (the first's sale cancelled by its storno,
        // the second invoiced and paid);
        // T27-B2: mine, 40 days ago, approved, one card; three free cards.
        serverSql(QStringLiteral("insert into ncar_release_approval (release_approval_id, release_approval_no, "
                                 "record_create_date, record_create_user_id, record_approval_date, "
                                 "record_approval_user_id) values (27101, 'T27-A1', sysdate, %1, null, null), "
                                 "(27102, 'T27-B2', sysdate - 40, %1, sysdate - 39, %1)")
                      .arg(me));
        const struct
        {
            // The id serves as card, order and car id at once and reappears in the memo and the
            // engine number: card 27111 gets memo M27111 and engine number MT2727111.
            int id;
            // 0 stands for no voucher and is written as NULL.
            int voucher;
            const char *vin;
        } cards[] = {{27111, 27101, "WT27A00000000111"}, {27112, 27101, "WT27B00000000112"},
                     {27113, 27102, "WT27C00000000113"}, {27114, 0, "WT27D00000000114"},
                     {27115, 0, "WT27E00000000115"},     {27116, 0, "WT27F00000000116"}};
        for (const auto &c : cards) {
            // The deal has to exist first, since the next statement only updates its
            // `vehicle_order` row.
            seedDeal(c.id, QString::number(c.id), 1, 0);
            serverSql(QStringLiteral("update vehicle_order set model_id = 1, release_approval_id = %2, "
                                     "release_approval_memo = 'M%1' where basic_data_id = '%1'")
                          .arg(c.id)
                          .arg(c.voucher > 0 ? QString::number(c.voucher) : QStringLiteral("NULL")));
            serverSql(QStringLiteral("insert into car (car_id, car_guid, vin_number, motor_serial) values "
                                     "(%1, '%1', '%2', 'MT27%1')")
                          .arg(c.id)
                          .arg(QLatin1String(c.vin)));
        }
        // The invoice belongs to the second card through the order number T-27112. Its displayed
        // number is put together from prefix, year and serial: T27SZ/2025/112.
        serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, "
                                 "create_date, perform_date, payable_date, order_no) values (27112, 8, 'T27SZ', "
                                 "2025, 112, '2025-05-02 00:00:00', '2025-05-02 00:00:00', '2025-05-09 00:00:00', "
                                 "'T-27112')"));
        // The first card's sale and its storno, as a cancellation leaves them.
        serverSql(QStringLiteral(
            "insert into invoice (inv_id, inv_type_id, prefix, inv_year, inv_serial, "
            "create_date, perform_date, order_no, inv_st_id, inv_std_id, stornoflag) values "
            "(27121, 8, 'T27SZ', 2025, 121, '2025-05-02 00:00:00', '2025-05-02 00:00:00', "
            "'T-27111', 27122, null, null), (27122, 8, 'T27SZ', 2025, 122, '2025-05-03 00:00:00', "
            "'2025-05-03 00:00:00', 'T-27111', null, 27121, 's')"));
    }
    void TearDown() override
    {
        // The rows go first, while the base suite is still set up for server calls.
        cleanUp();
        VhcSalesSuite::TearDown();
    }
    // Runs both before and after each test, so it must cope with rows that do not exist.
    static void cleanUp()
    {
        // The cards must go before the vouchers: the last delete looks for vouchers that no card
        // refers to any more.
        serverSql(QStringLiteral("delete from vehicle_order where vehicle_order_id between 27100 and 27199"));
        serverSql(QStringLiteral("delete from car where car_id between 27100 and 27199"));
        serverSql(QStringLiteral("delete from invoice where inv_id between 27100 and 27199"));
        // Three ways to find a test's voucher: the fixed id range, a number starting with T27,
        // and, for one created with a generated number, an id above 99000 without any card.
        serverSql(QStringLiteral("delete from ncar_release_approval where release_approval_id between 27100 and "
                                 "27199 or release_approval_no like 'T27%' or release_approval_id in (select "
                                 "release_approval_id from ncar_release_approval x where not exists (select 1 from "
                                 "vehicle_order v where v.release_approval_id = x.release_approval_id) and "
                                 "x.release_approval_id > 99000)"));
        // The manual numbering flag lives in a shared table, so it is put back here too in case a
        // test stopped while it was on.
        serverSql(QStringLiteral("update system_params set flag = null where code = "
                                 "'transportation_req_shipm_order_manual_number'"));
    }
    // Opens the register, lets `check` work in it and closes it. An empty number opens it as the
    // menu does, with the default filters; a number opens it for that voucher. `ids` receives the
    // chosen voucher ids.
    void onRegister(const QString &number, const std::function<void(TfrmNcarReleaseApprovalFrame *)> &check,
                    QStringList *ids = nullptr, bool browse = true)
    {
        choosertest::OnModal<TfrmNcarReleaseApprovalFrame> window([&](TfrmNcarReleaseApprovalFrame *w) {
            check(w);
            // A check that pressed OK has already closed the window. In other cases it has to be
            // closed here, or the call below would not return.
            if (w->isVisible())
                w->reject();
        });
        // Takes the chosen ids when the caller is not interested in them.
        QStringList chosen;
        ShowNcarReleaseApprovals(0, number, ids ? ids : &chosen, true, nullptr, true, browse);
        // Fails if the window never appeared, and prints the messages that may tell why. A failing
        // ASSERT leaves only this function or the callback it stands in, so the calling test goes
        // on.
        ASSERT_TRUE(window.answered()) << dialogs.messages().join(u'|').toStdString();
    }
    // The test's vouchers the head list shows, in its order.
    static QStringList shown(TfrmNcarReleaseApprovalFrame *w)
    {
        QStringList out;
        QAbstractItemModel *m = w->tvHead->model();
        // The model may be missing, which counts as an empty list. The voucher number is read from
        // the first column, and numbers without the T27- prefix are skipped, so other vouchers on
        // the server do not disturb the comparison.
        for (int r = 0; m && r < m->rowCount(); ++r)
            if (const QString n = m->index(r, 0).data().toString(); n.startsWith(u"T27-"))
                out << n;
        return out;
    }
    void search(TfrmNcarReleaseApprovalFrame *w)
    {
        // Queued before the click, so that a message box raised during the search finds its answer
        // waiting.
        dialogs.answerNext(mrOk);
        QTest::mouseClick(w->btnSearch, Qt::LeftButton);
    }
    // Succeeds only when the row was found and the window took it over as its current voucher;
    // buttons pressed afterwards work on that one.
    static bool focusVoucher(TfrmNcarReleaseApprovalFrame *w, const QString &number)
    {
        QAbstractItemModel *m = w->tvHead->model();
        for (int r = 0; m && r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == number) {
                w->tvHead->SetFocusedRowIndex(r);
                return w->CurrentApprovalId > 0;
            }
        return false;
    }
    // Looks the column up by field name, so the tests do not depend on the column order. A missing
    // column gives a marker text instead of an empty one; otherwise a check for an empty cell
    // would pass for a column that is not there.
    static QString column(TZcxGridDBTableView *view, int row, const char *field)
    {
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (view->ColumnByFieldName(QLatin1String(field)) && view->ColumnByFieldName(QLatin1String(field))->Index() == c)
                return view->model()->index(row, c).data().toString();
        return QStringLiteral("<no column>");
    }
};

// One window serves all the cases. Before each of them the filters are emptied, so a case is
// judged by its own filter alone.
TEST_F(NcarReleaseApproval, FiltersFindVouchersByTheirOwnAndTheirVehiclesData)
{
    struct Case
    {
        const char *name;
        std::function<void(TfrmNcarReleaseApprovalFrame *)> fill;
        // Voucher numbers in the order of the head list; an empty list means that nothing may be
        // found.
        QStringList expected;
    };
    const auto clear = [](TfrmNcarReleaseApprovalFrame *w) {
        // Whoever made them, whenever.
        w->cmbeCreateUser->clear();
        w->cmbeCreateUser->SetCustomValue(0);
        for (TZDateEdit *e : w->DateFrom)
            e->SetDate(0);
        for (TZDateEdit *e : w->DateTo)
            e->SetDate(0);
    };
    // T27-B2 holds the VIN WT27C00000000113. Typing wt27c finds it in spite of the lower case,
    // while 27C0000, which is inside it but not at its start, finds nothing. The invoice case
    // types prefix and year without the serial, so the beginning of an invoice number is enough.
    const QList<Case> cases = {
        {"number by any part", [](auto *w) { QTest::keyClicks(w->ebReleaseApprovalNo, QStringLiteral("27-B")); },
         {QStringLiteral("T27-B2")}},
        {"VIN by its beginning", [](auto *w) { QTest::keyClicks(w->eVinNumber, QStringLiteral("wt27c")); },
         {QStringLiteral("T27-B2")}},
        {"VIN not by its middle", [](auto *w) { QTest::keyClicks(w->eVinNumber, QStringLiteral("27C0000")); }, {}},
        {"engine number", [](auto *w) { QTest::keyClicks(w->eMotorSerialNumber, QStringLiteral("MT2727112")); },
         {QStringLiteral("T27-A1")}},
        {"customer invoice number", [](auto *w) { QTest::keyClicks(w->ebInvoiceNumber, QStringLiteral("t27sz/2025")); },
         {QStringLiteral("T27-A1")}},
        {"only not approved",
         [](auto *w) {
             // The number prefix fits both vouchers, so only the tick box can be what removes the
             // approved T27-B2.
             QTest::keyClicks(w->ebReleaseApprovalNo, QStringLiteral("T27-"));
             QTest::mouseClick(w->cbNotApproved, Qt::LeftButton);
         },
         {QStringLiteral("T27-A1")}},
        {"an own order number typed",
         [](auto *w) {
             // A number typed by hand has a text but no stored value, unlike the next case, where
             // a card's id is stored as if picked from the list.
             w->cmbeOwnOrderNo->setText(QStringLiteral("T-27113"));
             w->cmbeOwnOrderNo->SetCustomValue(QString());
         },
         {QStringLiteral("T27-B2")}},
        {"a card chosen", [](auto *w) { w->cmbeOwnOrderNo->SetCustomValue(QStringLiteral("27112")); },
         {QStringLiteral("T27-A1")}},
    };
    onRegister(QString(), [&](TfrmNcarReleaseApprovalFrame *w) {
        // Opened from the menu: my vouchers of the last 30 days.
        EXPECT_EQ(w->cmbeCreateUser->CustomValue().toInt(), Tdata_mod::Instance()->LoggedUserData().id);
        search(w);
        // T27-B2 is missing because it is 40 days old, although the same user made it.
        EXPECT_EQ(shown(w), QStringList{QStringLiteral("T27-A1")});
        for (const Case &c : cases) {
            QTest::mouseClick(w->b_criteria_delete, Qt::LeftButton);
            // Called after the button, so that creator and dates are surely empty. With the user's
            // last 30 days still set, the cases expecting T27-B2 would fail.
            clear(w);
            c.fill(w);
            search(w);
            EXPECT_EQ(shown(w), c.expected) << c.name << " " << w->FilterText.toStdString();
        }
        // Typed numbers go upper case as they are typed.
        QTest::keyClicks(w->ebInvoiceNumber, QStringLiteral("t27sz/2025"));
        EXPECT_EQ(w->ebInvoiceNumber->text(), QStringLiteral("T27SZ/2025"));
    });
}

// Part of a number is enough to open the register for it. The creator stays empty then, so a
// colleague's voucher can be found as well.
TEST_F(NcarReleaseApproval, AVoucherAskedForByNumberSkipsTheDefaultsAndListsItsVehicles)
{
    onRegister(QStringLiteral("T27-A"), [&](TfrmNcarReleaseApprovalFrame *w) {
        EXPECT_TRUE(w->cmbeCreateUser->text().isEmpty());
        search(w);
        ASSERT_EQ(shown(w), QStringList{QStringLiteral("T27-A1")});
        ASSERT_TRUE(focusVoucher(w, QStringLiteral("T27-A1")));
        ASSERT_EQ(w->tvItem->model()->rowCount(), 2);
        EXPECT_EQ(column(w->tvItem, 0, "VIN"), QStringLiteral("WT27A00000000111"));
        // The card's sale and its storno refer to each other, so a cancelled sale must not show up
        // as the customer invoice.
        EXPECT_TRUE(column(w->tvItem, 0, "INVOICE_NUMBER").isEmpty());
        EXPECT_EQ(column(w->tvItem, 1, "INVOICE_NUMBER"), QStringLiteral("T27SZ/2025/112"));
        // Accepts a year of four or two digits, since the text depends on the date format in use.
        EXPECT_TRUE(column(w->tvItem, 1, "INVOICE_PAYMENT_DATE").contains(u"2025") ||
                    column(w->tvItem, 1, "INVOICE_PAYMENT_DATE").contains(u"25"));
        // Hiding the vehicles empties their list and disables the memo change.
        EXPECT_TRUE(w->btnMemo->isEnabled());
        QTest::mouseClick(w->btnHideGridSearchItems, Qt::LeftButton);
        EXPECT_FALSE(w->mdItem->Active());
        EXPECT_FALSE(w->btnMemo->isEnabled());
    });
}

// Three openings of the register: the first saves the set, the second from the menu must start
// with it, and the third with a number must ignore it.
TEST_F(NcarReleaseApproval, TheUsersDefaultSetReplacesTheMenusDefaultsButNotAnAskedNumber)
{
    QString setId;
    // Holds `setId` by reference, because the id is known only after the set has been saved. The
    // set and its entry as the user's default are removed even if an ASSERT ends the test, or
    // every later opening from the menu would start with these filters.
    const auto cleanup = qScopeGuard([&setId] {
        if (!setId.isEmpty() && setId != QLatin1String("<none>")) {
            serverSql(QStringLiteral("delete from saved_search_crit where ssc_id = '%1'").arg(setId));
            serverSql(QStringLiteral("delete from default_ssc_user where ssc_guid = '%1'").arg(setId));
        }
    });
    onRegister(QString(), [&](TfrmNcarReleaseApprovalFrame *w) {
        w->cmbeCreateUser->clear();
        w->cmbeCreateUser->SetCustomValue(0);
        for (TZDateEdit *e : w->DateFrom)
            e->SetDate(0);
        for (TZDateEdit *e : w->DateTo)
            e->SetDate(0);
        w->DatePreset[0] = -1;
        // The only filter in the set. All seeded VINs start with WT27, so both vouchers fit.
        QTest::keyClicks(w->eVinNumber, QStringLiteral("WT27"));
        // A second modal window on top of the register; its handler has to be in place before the
        // save button is clicked.
        choosertest::OnModal<Tssc_saveform> save([](Tssc_saveform *f) {
            f->e_sscname->setText(QStringLiteral("OEV halmaz 27"));
            // Makes the set this user's default, which is what loads it at the next opening from
            // the menu.
            f->chk_default_user->setChecked(true);
            QTest::mouseClick(f->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_sscsave, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
    });
    // The row without a field id carries the set's name; here it leads to the set's id.
    setId = serverValue(QStringLiteral("select ssc_id from saved_search_crit where ssc_field_id is null and "
                                       "ssc_field_value = 'OEV halmaz 27'"));
    ASSERT_NE(setId, QStringLiteral("<none>"));
    // From the menu the set's filters stand, the older voucher of another month included.
    onRegister(QString(), [&](TfrmNcarReleaseApprovalFrame *w) {
        EXPECT_EQ(w->eVinNumber->text(), QStringLiteral("WT27"));
        // The creator, normally the logged-in user, stays empty: the set replaces the menu's
        // defaults and is not added to them.
        EXPECT_EQ(w->cmbeCreateUser->CustomValue().toInt(), 0);
        search(w);
        EXPECT_EQ(shown(w), (QStringList{QStringLiteral("T27-A1"), QStringLiteral("T27-B2")}));
    });
    // Asked for by number, the set is not loaded.
    onRegister(QStringLiteral("T27-B2"), [&](TfrmNcarReleaseApprovalFrame *w) {
        EXPECT_TRUE(w->eVinNumber->text().isEmpty());
        search(w);
        // The approved voucher of 40 days ago is found, so the default period is not applied to an
        // asked number either.
        EXPECT_EQ(shown(w), QStringList{QStringLiteral("T27-B2")});
    });
}

// Approving is all or nothing: with both vouchers selected the approved T27-B2 stops the action
// before anything is written, and T27-A1 stays open. Afterwards T27-A1 is approved alone.
TEST_F(NcarReleaseApproval, ApprovingAMixApprovesNoneAndTheChosenIdsComeBack)
{
    QStringList ids;
    onRegister(
        QStringLiteral("T27-"),
        [&](TfrmNcarReleaseApprovalFrame *w) {
            search(w);
            ASSERT_EQ(shown(w).size(), 2);
            QTest::mouseClick(w->chkSelectAll, Qt::LeftButton);
            QTest::mouseClick(w->btnApproval, Qt::LeftButton);
            // The refusal names the voucher that is in the way.
            EXPECT_TRUE(dialogs.messages().constLast().contains(u"T27-B2")) << dialogs.messages().join(u'|').toStdString();
            // No procedure call at all, so the refusal comes from the client and not from the
            // server.
            EXPECT_TRUE(procedureCalls(QStringLiteral("WRITE_NCAR_RELEASE_APPROVAL")).isEmpty());
            // `nvl` turns a missing approval date into a dash, which is easy to compare.
            EXPECT_EQ(serverValue(QStringLiteral("select nvl(record_approval_date, '-') from ncar_release_approval "
                                                 "where release_approval_id = 27101")),
                      QStringLiteral("-"));
            // The unapproved one alone, after Yes.
            QTest::mouseClick(w->chkSelectAll, Qt::LeftButton);
            ASSERT_TRUE(focusVoucher(w, QStringLiteral("T27-A1")));
            // Approving asks first, so the Yes has to be queued before the click.
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->btnApproval, Qt::LeftButton);
            const QList<QJsonObject> calls = procedureCalls(QStringLiteral("WRITE_NCAR_RELEASE_APPROVAL"));
            ASSERT_EQ(calls.size(), 1);
            EXPECT_EQ(calls[0].value(QStringLiteral("PRELEASE_APPROVAL_ID")).toVariant().toInt(), 27101);
            // An approval sends no creator; that value is left NULL in the call.
            EXPECT_TRUE(calls[0].value(QStringLiteral("PRECORD_CREATE_USER_ID")).isNull());
            EXPECT_EQ(serverValue(QStringLiteral("select record_approval_user_id from ncar_release_approval where "
                                                 "release_approval_id = 27101")),
                      QString::number(Tdata_mod::Instance()->LoggedUserData().id));
            // Several selected come back whole.
            QTest::mouseClick(w->chkSelectAll, Qt::LeftButton);
            // OK closes the window and hands over the ids of all selected vouchers, not just of
            // the focused one.
            QTest::mouseClick(w->btnOk, Qt::LeftButton);
        },
        &ids, false);
    // Sorted, so that the test does not depend on the order of the selection.
    ids.sort();
    EXPECT_EQ(ids, (QStringList{QStringLiteral("27101"), QStringLiteral("27102")}));
}

// The window checks the state it has loaded, the server the state at the time of writing. This
// test makes the two differ.
TEST_F(NcarReleaseApproval, AVoucherApprovedMeanwhileIsRefusedByTheServerAndNoSuccessIsShown)
{
    onRegister(QStringLiteral("T27-A1"), [&](TfrmNcarReleaseApprovalFrame *w) {
        search(w);
        ASSERT_TRUE(focusVoucher(w, QStringLiteral("T27-A1")));
        // Another user approves it between the check and the write.
        serverSql(QStringLiteral("update ncar_release_approval set record_approval_date = sysdate, "
                                 "record_approval_user_id = 2 where release_approval_id = 27101"));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->btnApproval, Qt::LeftButton);
        const QString all = dialogs.messages().join(u'|');
        EXPECT_TRUE(all.contains(u"T27-A1")) << all.toStdString();
        // The word belongs to the success message, which must not appear after the server's
        // refusal.
        EXPECT_FALSE(all.contains(u"sikeresen")) << all.toStdString();
    });
    // Still the other user: the late attempt did not overwrite the first approval.
    EXPECT_EQ(serverValue(QStringLiteral("select record_approval_user_id from ncar_release_approval where "
                                         "release_approval_id = 27101")),
              QStringLiteral("2"));
}

TEST_F(NcarReleaseApproval, ApprovalAndMemosNeedTheEditRight)
{
    // Takes back the super user set in `SetUp` and leaves only the right to view. Opening and
    // searching still work, only the two changing buttons are refused.
    SetIsSuperUser(false);
    SetUserRights(QStringLiteral("NCAR_FUNC_VIEW,"));
    onRegister(QStringLiteral("T27-A1"), [&](TfrmNcarReleaseApprovalFrame *w) {
        search(w);
        ASSERT_TRUE(focusVoucher(w, QStringLiteral("T27-A1")));
        // The search may have left messages of its own, so only the increase is compared: one
        // refusal for each button.
        const int before = int(dialogs.messages().size());
        QTest::mouseClick(w->btnApproval, Qt::LeftButton);
        QTest::mouseClick(w->btnMemo, Qt::LeftButton);
        EXPECT_EQ(int(dialogs.messages().size()), before + 2);
        // The right is named by its description.
        EXPECT_TRUE(dialogs.messages().constLast().contains(u"Új jármű ügyletek szerkesztése"));
    });
    // A count of 1 means that the voucher still has no approval date.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ncar_release_approval where release_approval_id = "
                                         "27101 and record_approval_date is null")),
              QStringLiteral("1"));
}

TEST_F(NcarReleaseApproval, AMemoChangeWritesTheSameMemoToEverySelectedVehicle)
{
    onRegister(QStringLiteral("T27-A1"), [&](TfrmNcarReleaseApprovalFrame *w) {
        search(w);
        ASSERT_TRUE(focusVoucher(w, QStringLiteral("T27-A1")));
        // Selects both cards; the memo goes to the selected rows, not just to the focused one.
        w->tvItem->SelectAll();
        choosertest::OnModal<QInputDialog> input([](QInputDialog *d) {
            // The memos of the two cards differ, M27111 and M27112. The box starts with that of
            // the first.
            EXPECT_EQ(d->textValue(), QStringLiteral("M27111"));
            d->setTextValue(QStringLiteral("Csak kifizetés után"));
            d->accept();
        });
        QTest::mouseClick(w->btnMemo, Qt::LeftButton);
        ASSERT_TRUE(input.answered());
        // The second row shows the new memo without another search, so the open list is kept in
        // step with the server.
        EXPECT_EQ(column(w->tvItem, 1, "RELEASE_APPROVAL_MEMO"), QStringLiteral("Csak kifizetés után"));
    });
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vehicle_order where basic_data_id in ('27111', "
                                         "'27112') and release_approval_memo = 'Csak kifizetés után'")),
              QStringLiteral("2"));
    // The card on the other voucher keeps its own memo.
    EXPECT_EQ(serverValue(QStringLiteral("select release_approval_memo from vehicle_order where basic_data_id = "
                                         "'27113'")),
              QStringLiteral("M27113"));
}

// The refusals come first and must write nothing; only then are the free cards put on a voucher,
// once answered with No and once with Yes.
TEST_F(NcarReleaseApproval, CreatingRefusesNoCardAndCardsOnAVoucherAndNumbersANewOne)
{
    QString number;
    const QStringList none;
    EXPECT_FALSE(CreateNcarReleaseApproval(nullptr, &none, number));
    EXPECT_EQ(dialogs.messages().constLast(), QStringLiteral("Kérem válasszon ki legalább egy új jármű kartont!"));
    // A card already on a voucher stops all of them, its voucher named.
    const QStringList mixed{QStringLiteral("27114"), QStringLiteral("27113"), QStringLiteral("27111")};
    EXPECT_FALSE(CreateNcarReleaseApproval(nullptr, &mixed, number));
    EXPECT_TRUE(dialogs.messages().constLast().endsWith(QStringLiteral("T27-A1\nT27-B2")))
        << dialogs.messages().constLast().toStdString();
    EXPECT_TRUE(procedureCalls(QStringLiteral("WRITE_NCAR_RELEASE_APPROVAL")).isEmpty());
    // Free cards get a numbered voucher and the default memo.
    const QStringList free{QStringLiteral("27114"), QStringLiteral("27115")};
    // No to the question ends the creation with false and leaves the cards free, so the same two
    // can be used again below.
    dialogs.answerNext(mrNo);
    EXPECT_FALSE(CreateNcarReleaseApproval(nullptr, &free, number));
    dialogs.answerNext(mrYes);
    ASSERT_TRUE(CreateNcarReleaseApproval(nullptr, &free, number));
    ASSERT_FALSE(number.isEmpty());
    // The closing message ends with the new number, set off by a carriage return.
    EXPECT_TRUE(dialogs.messages().constLast().endsWith(QStringLiteral("\r") + number));
    // Counts the cards that carry both the new voucher and the default memo; both must, hence 2.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from vehicle_order v join ncar_release_approval a on "
                                         "a.release_approval_id = v.release_approval_id where a.release_approval_no "
                                         "= '%1' and v.release_approval_memo = 'Átadható'")
                              .arg(number)),
              QStringLiteral("2"));
    // The generated number has no T27 prefix. Renaming the voucher lets `cleanUp` find it by its
    // number.
    serverSql(QStringLiteral("update ncar_release_approval set release_approval_no = 'T27-N' || release_approval_id "
                             "where release_approval_no = '%1'")
                  .arg(number));
}

// Both rounds type the number of T27-A1. After No the card stays free, which lets the second round
// use it again; after Yes it joins the existing voucher 27101.
TEST_F(NcarReleaseApproval, ATypedNumberInUseTakesTheCardsAfterTheQuestion)
{
    serverSql(QStringLiteral("update system_params set flag = 'y' where code = "
                             "'transportation_req_shipm_order_manual_number'"));
    // The last argument makes the client read the flag again; with a value remembered from before,
    // the number would not be asked for.
    Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("transportation_req_shipm_order_manual_number"), 0, 0, true);
    // `cleanUp` resets only the table. The guard also refreshes the client's remembered value,
    // which would otherwise reach into later tests.
    const auto reload = qScopeGuard([] {
        serverSql(QStringLiteral("update system_params set flag = null where code = "
                                 "'transportation_req_shipm_order_manual_number'"));
        Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("transportation_req_shipm_order_manual_number"), 0, 0,
                                               true);
    });
    struct Case
    {
        const char *typed;
        int answer;
        bool created;
        const char *voucherOf27116;
    } cases[] = {{"T27-A1", mrNo, false, "<null>"}, {"T27-A1", mrYes, true, "27101"}};
    for (const Case &c : cases) {
        // Types the number in place of the user. It has to be set up before the creating call,
        // which opens the box.
        choosertest::OnModal<QInputDialog> input([&](QInputDialog *d) {
            d->setTextValue(QLatin1String(c.typed));
            d->accept();
        });
        // Answers are used in the order they are queued: the first Yes is for creating a voucher,
        // the second answer for putting the card on the voucher already using the number.
        dialogs.answerNext(mrYes);
        dialogs.answerNext(c.answer);
        QString number;
        const QStringList card{QStringLiteral("27116")};
        EXPECT_EQ(CreateNcarReleaseApproval(nullptr, &card, number), c.created) << c.typed;
        ASSERT_TRUE(input.answered());
        EXPECT_TRUE(dialogs.messages().join(u'|').contains(u"Ez a bizonylat szám márt létezik"));
        // A missing voucher is read as the text <null>, so both rounds can be compared in the same
        // way.
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(release_approval_id, '<null>') from vehicle_order where "
                                             "basic_data_id = '27116'")),
                  QLatin1String(c.voucherOf27116));
        // Even after Yes no voucher is written; only the card's reference changes.
        EXPECT_TRUE(procedureCalls(QStringLiteral("WRITE_NCAR_RELEASE_APPROVAL")).isEmpty());
    }
}

// The printer backend is exchanged for one that writes a PDF and gives back its text, so the
// checks are made on what was really printed. The same print is tried for a voucher with vehicles
// and for one without.
TEST_F(NcarReleaseApproval, ThePrintShowsTheHeadAndTheVehiclesNumberedByTheirKey)
{
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("voucher.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    // Declared after `printers`, so it runs before that object is destroyed and the program is not
    // left with a pointer to a dead backend.
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    for (const int id : {27101, 27103}) {
        // Added only for the second round. Its id is inside the range that `cleanUp` removes.
        if (id == 27103)
            serverSql(QStringLiteral("insert into ncar_release_approval (release_approval_id, release_approval_no, "
                                     "record_create_date) values (27103, 'T27-C3', sysdate)"));
        // Drops the text of the round before, so the size check below counts this print alone.
        printers.texts.clear();
        // Printing first asks for a printer, and the handler presses its button. Without it the
        // print call would wait in that window.
        choosertest::OnModal<Tfrm_choose_printer> chooser([](Tfrm_choose_printer *c) { QTest::mouseClick(c->b_printer, Qt::LeftButton); });
        PrintNcarReleaseApproval(id);
        ASSERT_TRUE(chooser.answered());
        ASSERT_EQ(printers.texts.size(), 1);
        const QString text = printers.texts[0];
        EXPECT_TRUE(text.contains(u"OEV RELEASE APPROVAL")) << text.toStdString();
        EXPECT_TRUE(text.contains(u"Accounting") && text.contains(u"Approval")) << text.toStdString();
        if (id == 27101) {
            EXPECT_TRUE(text.contains(u"T27-A1")) << text.toStdString();
            EXPECT_TRUE(text.contains(u"Units: 2")) << text.toStdString();
            // A line consists of running number, model, VIN and invoice number. The first card's
            // sale was cancelled, so only the second line is expected to carry an invoice.
            const int first = int(text.indexOf(u"1 Focus WT27A00000000111")), second = int(text.indexOf(u"2 Focus WT27B00000000112 T27SZ/2025/112"));
            EXPECT_GE(first, 0) << text.toStdString();
            EXPECT_GT(second, first) << text.toStdString();
        } else {
            // No vehicles: the head has no values and there are no lines.
            EXPECT_FALSE(text.contains(u"T27-C3")) << text.toStdString();
            EXPECT_FALSE(text.contains(u"Focus")) << text.toStdString();
        }
    }
}

} // namespace
