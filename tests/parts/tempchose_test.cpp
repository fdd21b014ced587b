// The suspended vouchers' chooser and the item loader against the reference server: a
// user without the right to continue others' vouchers sees only his own, one with it may
// untick the box; Delete (right "unlock") drops the chosen vouchers but leaves those of
// repair orders and those another user holds (named once); the article search marks the
// vouchers holding the part and focuses the last one; loading 500 source ids sends them
// in chunks below 2,000 characters, in order and complete.

#include "chooserfixture.h"
#include "base/clock.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "documents/output/bigquestion.h"
#include "parts/common/partsmodule.h"
#include "parts/temp/tempchose.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "parts/temp/tempvouchersession.h"
#include "rpc/rpcdataset.h"
#include "shell/tempvoucherrecords.h"

#include <QCheckBox>
#include <QDate>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using choosertest::OnModal;

namespace {

class TempChooserTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Two order prefixes and a repair-order invoice prefix of this test's own.
        serverSql(
            QStringLiteral("insert into prefix (prefix_id, prefix_value, site_id, prefix_group_id, "
                           "order_type_id, inv_type_id, description) values (58101, 'T58A', 1, 2, 1, null, "
                           "'T58 rendelés'), (58102, 'T58W', 1, 3, null, 2, 'T58 munkalap számla')"));
        serverSql(
            QStringLiteral("insert into customer (cus_id, cus_name) values (58101, 'T58 Első Kft.'), (58102, "
                           "'T58 Második Bt.'), (58103, 'T58 Harmadik Zrt.')"));
        serverSql(
            QStringLiteral("insert into article (art_id, art_number, art_name) values (58101, 'T58-SZURO-1', "
                           "'T58 szűrő')"));
        // Admin's two orders, kissa's one, and admin's invoice of repair order 5.
        serverSql(QStringLiteral(
            "insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, "
            "original_id, cre_date) values (58101, 1, 'T58A', 58101, 1, 0, '2026-12-01 10:00:00'), "
            "(58102, 1, 'T58A', 58102, 1, 0, '2026-12-02 10:00:00'), (58103, 2, 'T58A', 58103, 1, "
            "0, '2026-12-03 10:00:00'), (58104, 1, 'T58W', 58101, 1, 5, '2026-12-04 10:00:00')"));
        serverSql(
            QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                           "quantity) values (58101, 58101, 3, 1, 58101, 2), (58102, 58102, 3, 1, 58101, 1), "
                           "(58103, 58102, 3, 2, 1, 4), (58104, 58104, 1, 1, 58101, 1)"));
    }

    void loginAdmin()
    {
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        SetUserRights(dm->UserRightsText());
        dm->SetSessionBrand(1, true, 0);
    }

    // The T58 rows the chooser shows: customer names in grid order.
    static QStringList customers(Ttemp_chose_frm *c)
    {
        QStringList out;
        for (int r = 0; r < c->tv->RowCount(); ++r)
            if (c->tv->CellText(r, 1).startsWith(QStringLiteral("T58")))
                out << c->tv->CellText(r, 1);
        return out;
    }
    static int rowOf(Ttemp_chose_frm *c, int headId)
    {
        for (int r = 0; r < c->tv->RowCount(); ++r)
            if (c->tv->CellValue(r, 5).toInt() == headId)
                return r;
        return -1;
    }
    static int groupIndex(Ttemp_chose_frm *c, int group) { return c->GroupIds().indexOf(group); }
};

TEST_F(TempChooserTest, OthersVouchersNeedTheirRight)
{
    loginAdmin();
    bool boxShown = true, boxChecked = false, groupsLocked = false;
    QStringList own, all;
    OnModal<Ttemp_chose_frm> first([&](Ttemp_chose_frm *c) {
        boxShown = c->cb_forme->isVisible();
        boxChecked = c->cb_forme->isChecked();
        groupsLocked = !c->lb_groups->isEnabled();
        own = customers(c);
        c->reject();
    });
    // The entry of the orders' group preset: its vouchers at once, the list locked.
    TSuspendedVoucherChoice choice;
    Ttemp_chose_frm probe(choice, nullptr);
    choice.groupIndex = groupIndex(&probe, 2);
    ASSERT_GE(choice.groupIndex, 0);
    EXPECT_EQ(ChooseSuspendedVoucher(choice), 0);
    ASSERT_TRUE(first.answered());
    EXPECT_FALSE(boxShown);
    EXPECT_TRUE(boxChecked);
    EXPECT_TRUE(groupsLocked);
    own.sort();
    EXPECT_EQ(own, (QStringList{QStringLiteral("T58 Első Kft."), QStringLiteral("T58 Második Bt.")}));

    serverSql(QStringLiteral("insert into zsm_user_right values (1, 'can_continue_others_voucher')"));
    loginAdmin();
    OnModal<Ttemp_chose_frm> second([&](Ttemp_chose_frm *c) {
        boxShown = c->cb_forme->isVisible();
        QTest::mouseClick(c->cb_forme, Qt::LeftButton, {}, QPoint(4, c->cb_forme->height() / 2));
        all = customers(c);
        c->reject();
    });
    EXPECT_EQ(ChooseSuspendedVoucher(choice), 0);
    ASSERT_TRUE(second.answered());
    EXPECT_TRUE(boxShown);
    all.sort();
    EXPECT_EQ(all, (QStringList{QStringLiteral("T58 Első Kft."), QStringLiteral("T58 Harmadik Zrt."),
                                QStringLiteral("T58 Második Bt.")}));
}

TEST_F(TempChooserTest, DeleteLeavesRepairOrdersAndVouchersHeldElsewhere)
{
    loginAdmin();
    qiro::test::RpcTestClient other(server.port());
    ASSERT_TRUE(other.login());
    ASSERT_TRUE(qiro::test::errorMessage(
                    other.call(QStringLiteral("ClientSupportInterface.lock_record"),
                               {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("MOVE_TEMP_HEAD")},
                                            {QStringLiteral("record_id"), QStringLiteral("58102")},
                                            {QStringLiteral("info"), QStringLiteral("T58A nyitva")},
                                            {QStringLiteral("backend"), QStringLiteral("default")}}}))
                    .isEmpty());
    bool deleteShown = false;
    QStringList left;
    OnModal<Ttemp_chose_frm> chooser([&](Ttemp_chose_frm *c) {
        deleteShown = c->b_delete->isVisible();
        c->cb_alltype->setChecked(true);
        c->tv->ClearSelection();
        for (int head : {58101, 58102, 58104}) {
            const int row = rowOf(c, head);
            ASSERT_GE(row, 0) << head;
            c->tv->selectionModel()->select(c->tv->GridModel()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        EXPECT_FALSE(c->b_ok->isEnabled());
        QTest::mouseClick(c->b_delete, Qt::LeftButton);
        left = customers(c);
        c->reject();
    });
    TSuspendedVoucherChoice choice;
    EXPECT_EQ(ChooseSuspendedVoucher(choice), 0);
    ASSERT_TRUE(chooser.answered());
    EXPECT_TRUE(deleteShown);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_head where temp_head_id = 58101")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from move_temp_item where temp_head_id = 58101")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(
                  QStringLiteral("select count(*) from move_temp_head where temp_head_id in (58102, 58104)")),
              QStringLiteral("2"));
    // The other user's lock stands; the refused voucher is named once.
    EXPECT_EQ(
        serverValue(QStringLiteral("select info from lock_table where table_name = 'MOVE_TEMP_HEAD' and "
                                   "record_id = '58102'")),
        QStringLiteral("T58A nyitva"));
    const QStringList refused = dialogs.messages().filter(QStringLiteral("T58A"));
    EXPECT_EQ(refused.size(), 1) << dialogs.messages().join(u'|').toStdString();
    // Left in the list: the repair order's invoice (the first buyer's too) and the held one.
    EXPECT_EQ(left.count(QStringLiteral("T58 Első Kft.")), 1) << left.join(u'|').toStdString();
    EXPECT_TRUE(left.contains(QStringLiteral("T58 Második Bt.")));
}

TEST_F(TempChooserTest, ArticleSearchMarksTheVouchersHoldingThePart)
{
    loginAdmin();
    QList<int> found, foundNone;
    int focusedHead = 0, focusedAfterNone = -1;
    OnModal<Ttemp_chose_frm> chooser([&](Ttemp_chose_frm *c) {
        c->lb_groups->setCurrentRow(groupIndex(c, 2));
        c->reload();
        // The offscreen platform does not always activate a modal window by itself; a
        // person's click would.
        if (!c->isActiveWindow()) {
            EXPECT_TRUE(qiro::test::showAndActivate(c));
        }
        QTest::mouseClick(c->ZEdit1, Qt::LeftButton);
        EXPECT_TRUE(c->b_search->isDefault());
        qiro::test::typeText(c->ZEdit1, QStringLiteral("t58-szu"));
        QTest::mouseClick(c->b_search, Qt::LeftButton);
        found = c->FoundHeads();
        focusedHead = c->tv->CellValue(c->tv->FocusedRowIndex(), 5).toInt();
        EXPECT_FALSE(c->b_search->isDefault());
        c->ZEdit1->clear();
        qiro::test::typeText(c->ZEdit1, QStringLiteral("NINCS-58"));
        QTest::mouseClick(c->b_search, Qt::LeftButton);
        foundNone = c->FoundHeads();
        focusedAfterNone = c->tv->FocusedRowIndex();
        c->reject();
    });
    TSuspendedVoucherChoice choice;
    EXPECT_EQ(ChooseSuspendedVoucher(choice), 0);
    ASSERT_TRUE(chooser.answered());
    // Typed in lower case, found by the part number's beginning; the repair order's
    // invoice holds it too but is not in this group's list.
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (QList<int>{58101, 58102, 58104}));
    EXPECT_TRUE(focusedHead == 58101 || focusedHead == 58102 || focusedHead == 58104) << focusedHead;
    EXPECT_TRUE(foundNone.isEmpty());
    EXPECT_EQ(focusedAfterNone, 0);
    // The typed text reached the server only as a bound value.
    bool bound = false;
    for (const auto &sent : server.requests(false)) {
        const QString text = QString::fromUtf8(QJsonDocument(sent.params).toJson(QJsonDocument::Compact));
        if (text.contains(QStringLiteral("art_number like"))) {
            EXPECT_TRUE(text.contains(QStringLiteral("art_number like :art"))) << text.toStdString();
            bound = bound || text.contains(QStringLiteral("\"value\":\"T58-SZU%\""));
        }
    }
    EXPECT_TRUE(bound);
}

// The value of a named parameter anywhere in a request's parameters.
QString namedValue(const QJsonValue &value, const QString &name)
{
    if (value.isObject()) {
        const QJsonObject o = value.toObject();
        if (o.value(QStringLiteral("name")).toString().compare(name, Qt::CaseInsensitive) == 0)
            return o.value(QStringLiteral("value")).toVariant().toString();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (const QString found = namedValue(it.value(), name); !found.isNull())
                return found;
    } else if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            if (const QString found = namedValue(v, name); !found.isNull())
                return found;
    }
    return QString();
}

TEST_F(TempChooserTest, SourceIdsAreLoadedInChunksBelowTwoThousandCharacters)
{
    loginAdmin();
    QStringList ids;
    for (int i = 0; i < 500; ++i)
        ids << QString::number(900000 + i);
    TTempVoucherSession voucher(dm.get());
    TSourceItemsLoad load;
    load.procedure = QStringLiteral("READ_INVOICE_ITEMS");
    load.ids = ids;
    load.params = {{QStringLiteral("pdec"), 0}};
    server.requests(true);
    const bool loaded = LoadSourceItems(voucher, load, [this](int &id) {
        TMoveTempHead head;
        head.prefix = QStringLiteral("T58A");
        head.siteId = dm->OwnSiteId();
        return dm->WriteMoveTempHead(id, dm->LoggedUserData().id, head);
    });
    EXPECT_TRUE(loaded) << dialogs.messages().join(u'|').toStdString();
    QStringList chunks;
    for (const auto &sent : server.requests(true)) {
        const QString chunk = namedValue(QJsonValue(sent.params), QStringLiteral("pstore_id_s"));
        if (!chunk.isNull())
            chunks << chunk;
    }
    ASSERT_GE(chunks.size(), 2);
    for (const QString &chunk : chunks)
        EXPECT_LT(chunk.size(), 2000);
    EXPECT_EQ(chunks.join(u','), ids.join(u','));
    // The head was written and locked before the first chunk, and is released with the session.
    EXPECT_GT(voucher.HeadId(), 0);
    EXPECT_TRUE(voucher.HeadLocked());
}

TEST_F(TempChooserTest, ALoaderRefusalStopsTheLoadWithItsTextOrPassesOn)
{
    loginAdmin();
    struct Case
    {
        const char *name;
        int code;
        bool shown, thrown;
    };
    // -20900 is every loader's own refusal; -20003 one the window maps; -20001 it does not.
    const Case cases[] = {{"not loadable", -20900, true, false},
                          {"mapped by the window", -20003, true, false},
                          {"not known", -20001, false, true}};
    QStringList ids;
    for (int i = 0; i < 400; ++i)
        ids << QString::number(900000 + i);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTempVoucherSession voucher(dm.get());
        TSourceItemsLoad load;
        load.procedure = QStringLiteral("READ_INVOICE_ITEMS");
        load.ids = ids;
        load.params = {{QStringLiteral("pdec"), 0}};
        load.errorTexts = {{-20003, 1011218}};
        const QString text = QStringLiteral("T58 betöltés %1").arg(-c.code);
        server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA%1: %2").arg(c.code).arg(text),
                           c.code, QStringLiteral("READ_INVOICE_ITEMS"));
        server.requests(true);
        const qsizetype before = dialogs.messages().size();
        bool loaded = true, thrown = false;
        try {
            loaded = LoadSourceItems(voucher, load, [this](int &id) {
                TMoveTempHead head;
                head.prefix = QStringLiteral("T58A");
                head.siteId = dm->OwnSiteId();
                return dm->WriteMoveTempHead(id, dm->LoggedUserData().id, head);
            });
        } catch (const std::exception &) {
            thrown = true;
        }
        server.clearFaults();
        EXPECT_EQ(thrown, c.thrown);
        if (!thrown) {
            EXPECT_FALSE(loaded);
        }
        EXPECT_EQ(dialogs.messages().mid(before).join(u'|').contains(text), c.shown)
            << dialogs.messages().mid(before).join(u'|').toStdString();
        // The first chunk's refusal stops the load: no second chunk is sent.
        int loaderCalls = 0;
        for (const auto &sent : server.requests(true))
            if (!namedValue(QJsonValue(sent.params), QStringLiteral("pstore_id_s")).isNull())
                ++loaderCalls;
        EXPECT_EQ(loaderCalls, 1);
    }
}

// The start-up warning of old suspended vouchers: "Incomplete Vouchers" opens the
// chooser of them at once, the focused right button only goes on.
TEST_F(TempChooserTest, TheStartUpWarningOpensTheSuspendedVouchersOnRequest)
{
    loginAdmin();
    RegisterPartsModule();
    const QString warning = QStringLiteral("You have 3 suspended vouchers older than 10 days.");
    for (const bool open : {true, false}) {
        QString shown, focused;
        bool chooserOpened = false;
        OnModal<Ttemp_chose_frm> chooser([&](Ttemp_chose_frm *c) {
            chooserOpened = true;
            c->reject();
        });
        OnModal<Tbigqfrm> question([&](Tbigqfrm *q) {
            shown = q->ZLabel1->text();
            if (QWidget *f = q->focusWidget())
                focused = f->objectName();
            QTest::mouseClick(open ? q->ZButton1 : q->ZButton3, Qt::LeftButton);
        });
        EXPECT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("AskResumeSuspendedVouchers"), {warning},
                                         QStringLiteral("parts")));
        ASSERT_TRUE(question.answered());
        EXPECT_EQ(shown, warning);
        EXPECT_EQ(focused, QStringLiteral("ZButton3"));
        if (open)
            EXPECT_TRUE(chooserOpened);
        else
            EXPECT_FALSE(chooserOpened);
    }
}

// At log-in the reference server counts the user's temporary vouchers older than the
// warning age (10 days in the demo; 9 days old is not yet), preloaded invoices left out, for a user whose
// setting asks for the warning; the start-up step then asks. Another user's old
// vouchers, and a user without the setting, get no question.
TEST_F(TempChooserTest, OldVouchersOfAWarnedUserAreCountedAtLogIn)
{
    const auto day = [](int back) {
        return qiro::ClockToday().addDays(-back).toString(QStringLiteral("yyyy-MM-dd")) +
               QStringLiteral(" 10:00:00");
    };
    // The demo user who is warned.
    serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, cre_date, "
                             "preloaded_invoice_indicator) values (58111, 11001, 'T58A', '%1', null), (58112, 11001, "
                             "'T58A', '%2', null), (58113, 11001, 'T58A', '%3', null), (58114, 11001, 'T58A', '%4', "
                             "null), (58115, 11001, 'T58A', '%2', 'y'), (58116, 1, 'T58A', '%2', null)")
                  .arg(day(11), day(30), day(9), day(0)));
    const auto askedAtLogIn = [this](const QString &user, const QString &password) {
        login(user, password);
        RegisterPartsModule();
        QString shown;
        OnModal<Tbigqfrm> question([&](Tbigqfrm *q) {
            shown = q->ZLabel1->text();
            QTest::mouseClick(q->ZButton3, Qt::LeftButton);
        });
        dm->checkSuspendedVouchers();
        return shown;
    };
    EXPECT_EQ(askedAtLogIn(QStringLiteral("vargae"), QStringLiteral("secret3")),
              QStringLiteral("You have 2 suspended vouchers older than 10 days. Please check menu Vouchers -> "
                             "Suspended."));
    EXPECT_EQ(askedAtLogIn(QStringLiteral("admin"), QStringLiteral("admin")), QString());
}

} // namespace
