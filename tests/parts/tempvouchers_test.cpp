// Temporary vouchers: the suspended vouchers' statement and its filters, the rows the
// chooser's Delete leaves to their repair order, the window that reopens each kind, and
// the guard of a voucher window against the reference server (the head written and
// locked for the first item, the closing answers, the locks released when the window's
// work ends by an exception, a voucher held by another user not opened).

#include "chooserfixture.h"

#include "documents/output/bigquestion.h"
#include "parts/core/resumetarget.h"
#include "parts/core/suspendedvouchers.h"
#include "parts/temp/tempvouchersession.h"
#include "shell/tempvoucherrecords.h"

#include <QPushButton>
#include <QRegularExpression>

#include <stdexcept>

using choosertest::OnModal;
using namespace qiro::parts;

namespace {

// Gives a number instead of a yes or no, so that the query test can ask for exactly one occurrence
// per half; a condition added twice fails as surely as one left out.
int occurrences(const QString &text, const QString &part)
{
    return text.count(part);
}

// Builds the SQL for three filters, cuts it at its union and holds both halves to the same
// conditions. Ids that come as a list stand in the text as plain numbers, while the single ids
// travel as bound parameters.
TEST(SuspendedVoucherQuery, EachFilterReachesBothHalvesAsNumbersOnly)
{
    // Each text in present must occur exactly once in either half and each in absent not at all.
    // params is compared as a whole list, so the order in which the query binds its values counts
    // too.
    struct Case
    {
        const char *name;
        TSuspendedVoucherFilter filter;
        QStringList present;
        QStringList absent;
        QList<QPair<QString, QVariant>> params;
    };
    TSuspendedVoucherFilter group;
    group.groupId = 2;
    TSuspendedVoucherFilter all;
    all.offeredGroups = {1, 2, 3, 4, 5, 7};
    all.allTypes = true;
    // A group is chosen next to allTypes to show which of them wins: the expected text lists the
    // offered groups, holds no :group_id, and the parameter list stays empty.
    all.groupId = 2;
    // Starts as a copy of group, so group 2 stays chosen and the other filters come on top of it.
    // The bound values are then expected as inv_type 1, group_id 2, own_user 17, in this order.
    TSuspendedVoucherFilter everything = group;
    everything.invoiceType = 1;
    // Two brands give two is_prefixstr_brand calls joined by "or". The expected text includes the
    // brackets around them; without these the "or" would bind more weakly than the "and" of the
    // other conditions and let foreign rows through.
    everything.brandIds = {3, 4};
    everything.ownUserId = 17;
    everything.counterOnly = true;
    const QList<Case> cases{
        {"one group",
         group,
         {QStringLiteral("p.prefix_group_id = :group_id")},
         {QStringLiteral("inv_type_id = :"), QStringLiteral("h.usr_id = :"),
          QStringLiteral("h.counter is not null"), QStringLiteral("is_prefixstr_brand")},
         {{QStringLiteral("group_id"), 2}}},
        {"all types",
         all,
         {QStringLiteral("p.prefix_group_id in (1,2,3,4,5,7)")},
         {QStringLiteral(":group_id")},
         {}},
        {"every filter",
         everything,
         {QStringLiteral("p.inv_type_id = :inv_type and p.prefix_group_id = :group_id"),
          QStringLiteral(
              "(is_prefixstr_brand(h.prefix_id, 3) is not null or is_prefixstr_brand(h.prefix_id, 4) is "
              "not null)"),
          QStringLiteral("h.usr_id = :own_user"), QStringLiteral("h.counter is not null")},
         {},
         {{QStringLiteral("inv_type"), 1},
          {QStringLiteral("group_id"), 2},
          {QStringLiteral("own_user"), 17}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TSuspendedVoucherQuery q = BuildSuspendedVoucherQuery(c.filter);
        const QStringList halves = q.sql.split(QStringLiteral(" union "));
        // The checks below read halves[0] and halves[1], so a query with no union or with more
        // than one has to end the test here.
        ASSERT_EQ(halves.size(), 2) << q.sql.toStdString();
        for (const QString &half : halves) {
            for (const QString &part : c.present)
                EXPECT_EQ(occurrences(half, part), 1) << part.toStdString() << " in " << half.toStdString();
            for (const QString &part : c.absent)
                EXPECT_EQ(occurrences(half, part), 0) << part.toStdString();
            // These two conditions belong to the query whatever the filter says, which is why they
            // are checked outside the lists of the case.
            EXPECT_TRUE(
                half.contains(QStringLiteral("h.site_id = self_site and h.preloaded_invoice_indicator is "
                                             "null")));
        }
        // The ordinary half leaves the repair orders' tickets to the second one.
        EXPECT_TRUE(halves[0].contains(QStringLiteral("p.prefix_group_id <> 5")));
        EXPECT_TRUE(halves[1].contains(QStringLiteral("p.prefix_group_id = 5")));
        EXPECT_TRUE(halves[1].contains(QStringLiteral("ca.payer")));
        // Behind the last half, the order applies to the joined rows of both halves and names the
        // first column by its position.
        EXPECT_TRUE(q.sql.endsWith(QStringLiteral(" order by 1")));
        EXPECT_EQ(q.params, c.params);
    }
}

// A row belongs to a repair order only if it has an original id and its type fits its group:
// invoice type 2 or 23 in group 3, move type 24 in group 4, move type 16 in group 7. With original
// id 0 the same types give false.
TEST(SuspendedVoucherQuery, RepairOrderRowsAreKeptFromDelete)
{
    struct Case
    {
        int group, invoiceType, moveType, originalId;
        bool repairOrder;
    };
    // The last row sets an invoice type, a move type and an original id that would each count in
    // another group; under group 2 they still give false, so the group decides first which type is
    // looked at.
    const Case cases[] = {
        {3, 2, 0, 12, true},  {3, 23, 0, 12, true}, {3, 2, 0, 0, false},  {3, 1, 0, 12, false},
        {4, 0, 24, 5, true},  {4, 0, 24, 0, false}, {4, 0, 11, 5, false}, {7, 0, 16, 9, true},
        {7, 0, 16, 0, false}, {7, 0, 21, 9, false}, {2, 2, 24, 9, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsRepairOrderTempVoucher(c.group, c.invoiceType, c.moveType, c.originalId), c.repairOrder)
            << c.group << '/' << c.invoiceType << '/' << c.moveType << '/' << c.originalId;
}

// Works on plain values, without server or window: ResumeTarget answers with the name of an
// opening function and its arguments. An empty name with no arguments stands for a kind that
// nothing opens, such as order type 11 or group 6.
TEST(ResumeSuspendedVoucher, EachKindOpensInItsWindow)
{
    struct Case
    {
        const char *name;
        TSuspendedVoucherKind kind;
        const char *opener;
        QVariantList args;
    };
    // Every kind starts with temporary head 40 and its group, and the setter fills in just the
    // fields the case is about; the rest keep their defaults. So 40 among the expected arguments
    // means the temporary voucher itself is opened, while 77 or 8 is the source it was made from.
    const auto kind = [](int group, auto set) {
        TSuspendedVoucherKind k;
        k.tempHeadId = 40;
        k.groupId = group;
        set(k);
        return k;
    };
    // Several neighbours differ in one field to show what decides. Invoice type 1 with original id
    // -3 goes to ShowSellStorno only with directStockInvoiceAdjustment set, otherwise to
    // ShowSellInvoice. Move type 11 goes to the return window once negativeSum is set. Type 23
    // with source 77 stays a sales invoice because shipmentInvoice is set.
    const QList<Case> cases{
        {"customer tender", kind(1, [](auto &k) { k.inOut = 2; }), "OpenTenderVoucher", {40}},
        {"supplier tender", kind(1, [](auto &k) { k.inOut = 1; }), "OpenSupplierTenderVoucher", {40}},
        {"buyer order", kind(2, [](auto &k) { k.orderTypeId = 13; }), "OpenBuyerOrderVoucher", {40}},
        {"site order", kind(2, [](auto &k) { k.orderTypeId = 9; }), "OpenSiteOrderVoucher", {40, 9}},
        {"supplier order", kind(2, [](auto &k) { k.orderTypeId = 6; }), "OpenSupplierOrderVoucher", {40}},
        {"unlisted order type", kind(2, [](auto &k) { k.orderTypeId = 11; }), "", {}},
        {"counter invoice",
         kind(3, [](auto &k) { k.invTypeId = 1, k.counter = true; }),
         "OpenCounterVoucher",
         {40}},
        {"credit adjustment",
         kind(3, [](auto &k) { k.invTypeId = 1, k.originalId = -3, k.directStockInvoiceAdjustment = true; }),
         "ShowSellStorno",
         {40}},
        {"negative source without the flag",
         kind(3, [](auto &k) { k.invTypeId = 1, k.originalId = -3; }),
         "ShowSellInvoice",
         {40, 0}},
        {"repair order invoice",
         kind(3, [](auto &k) { k.invTypeId = 2, k.originalId = 77; }),
         "OpenWorkform",
         {77}},
        {"repair order invoice of delivery notes",
         kind(3, [](auto &k) { k.invTypeId = 23, k.originalId = 77, k.shipmentInvoice = true; }),
         "ShowSellInvoice",
         {40, 0}},
        {"supplier invoice", kind(3, [](auto &k) { k.invTypeId = 12; }), "ShowSupplierInvoice", {40}},
        {"sales invoice of another kind",
         kind(3, [](auto &k) { k.invTypeId = 7; }),
         "ShowSellInvoice",
         {40, 0}},
        {"delivery note", kind(4, [](auto &k) { k.movetypeId = 11; }), "OpenShipmentVoucher", {40}},
        {"delivery note return",
         kind(4, [](auto &k) { k.movetypeId = 11, k.negativeSum = true; }),
         "OpenShipmentStornoVoucher",
         {40}},
        {"return to supplier",
         kind(4, [](auto &k) { k.movetypeId = 2, k.negativeSum = true; }),
         "OpenReturnSupplyVoucher",
         {40}},
        {"tyre storage",
         kind(4, [](auto &k) { k.movetypeId = 20, k.counter = true; }),
         "ReopenTyreStorageTempVoucher",
         {40}},
        {"site move reversal",
         kind(4, [](auto &k) { k.movetypeId = 26, k.negativeSum = true; }),
         "OpenSiteMoveVoucher",
         {40, true}},
        {"store ticket",
         kind(5, [](auto &k) { k.movetypeId = 19, k.originalId = 8; }),
         "OpenWorkformPartsMove",
         {8}},
        {"internal voucher of a repair order",
         kind(7, [](auto &k) { k.movetypeId = 16, k.wptypeId = 2, k.originalId = 8; }),
         "OpenWorkform",
         {8}},
        {"internal voucher", kind(7, [](auto &k) { k.movetypeId = 16; }), "ShowInternalVoucher", {40}},
        {"group 6", kind(6, [](auto &k) { k.movetypeId = 16; }), "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TResumeTarget target = ResumeTarget(c.kind);
        EXPECT_EQ(target.opener, QString::fromLatin1(c.opener));
        EXPECT_EQ(target.args, c.args);
    }
}

// The guard against the reference server, as a voucher window uses it.
class TempVoucherSessionTest : public choosertest::ChooserSessionTest
{
protected:
    // The login has to come before any head is written, since headWriter takes the user's id from
    // dm->LoggedUserData().
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }

    // Makes the callback a session calls when it needs its head written; the id goes in and out by
    // reference. The counter is held as a bare pointer, so it must outlive every use of the
    // callback, and null means that nobody counts.
    TTempVoucherSession::WriteHeadFn headWriter(int *calls = nullptr)
    {
        return [this, calls](int &id) {
            if (calls)
                ++*calls;
            TMoveTempHead head;
            head.prefix = QStringLiteral("SZ");
            head.siteId = dm->OwnSiteId();
            head.memo = QStringLiteral("T58 fej");
            return dm->WriteMoveTempHead(id, dm->LoggedUserData().id, head);
        };
    }
    // Looks only at whether exactly one lock row exists for the head, not at who holds it. A true
    // result can therefore also be the lock of another client, as in the last test.
    bool locked(int id)
    {
        return serverValue(
                   QStringLiteral("select count(*) from lock_table where table_name = 'MOVE_TEMP_HEAD' and "
                                  "record_id = '%1'")
                       .arg(id)) == QLatin1String("1");
    }
    QString headMemo(int id)
    {
        return serverValue(
            QStringLiteral("select memo from move_temp_head where memo like 'T58%' and %1 = %2")
                .arg(headKey())
                .arg(id));
    }
    static QString headKey() { return QStringLiteral("temp_id"); }
    // Answers the closing question with its left (drop), centre (keep) or right (stay) button.
    static std::unique_ptr<OnModal<Tbigqfrm>> answer(int button)
    {
        // The caller must make this before close() and keep it until close() has returned: the
        // question is modal, so the click has to be prepared beforehand, and answered() is asked
        // afterwards.
        return std::make_unique<OnModal<Tbigqfrm>>([button](Tbigqfrm *q) {
            QPushButton *b = button == 1 ? q->ZButton1 : button == 2 ? q->ZButton2 : q->ZButton3;
            QTest::mouseClick(b, Qt::LeftButton);
        });
    }
};

// The first call runs the writer, takes the lock and gives the session its id. The second finds
// the head in place and returns true without running the writer, so the count stays at 1 although
// two items were announced.
TEST_F(TempVoucherSessionTest, FirstItemWritesAndLocksTheHeadOnce)
{
    TTempVoucherSession voucher(dm.get());
    int writes = 0;
    ASSERT_TRUE(voucher.ensureHead(headWriter(&writes)));
    // Taken before finish(), because afterwards the session has no head any more and the lock
    // check still needs the id.
    const int id = voucher.HeadId();
    ASSERT_GT(id, 0);
    EXPECT_TRUE(voucher.ensureHead(headWriter(&writes)));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(headMemo(id), QStringLiteral("T58 fej"));
    EXPECT_TRUE(locked(id));
    voucher.finish();
    EXPECT_FALSE(locked(id));
    EXPECT_FALSE(voucher.HasHead());
}

TEST_F(TempVoucherSessionTest, ClosingAnswersDropKeepOrStay)
{
    // headLeft and lockLeft tell what must remain on the server right after close(). Only "stay"
    // leaves the lock, since the window goes on working with the voucher.
    struct Case
    {
        const char *name;
        int button;
        int answer;
        bool headLeft, lockLeft;
    };
    const Case cases[] = {
        {"drop", 1, TTempVoucherSession::caDrop, false, false},
        {"keep", 2, TTempVoucherSession::caKeep, true, false},
        {"stay", 3, TTempVoucherSession::caStay, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TTempVoucherSession voucher(dm.get());
        ASSERT_TRUE(voucher.ensureHead(headWriter()));
        const int id = voucher.HeadId();
        // An item under the head lets the test see that the lines share the head's fate: one is
        // left after "keep" and "stay", none after "drop".
        serverSql(QStringLiteral(
                      "insert into move_temp_item (temp_head_id, temptype_id, quantity) values (%1, 3, 2)")
                      .arg(id));
        // Counts only the writes made by close(); the first write above uses a writer of its own
        // without a counter, so "keep" must bring this to exactly 1.
        int keepWrites = 0;
        const auto question = answer(c.button);
        EXPECT_EQ(voucher.close(nullptr, TTempVoucherSession::cqLong, headWriter(&keepWrites)), c.answer);
        EXPECT_TRUE(question->answered());
        EXPECT_EQ(headMemo(id) != QLatin1String("<none>"), c.headLeft);
        EXPECT_EQ(serverValue(
                      QStringLiteral("select count(*) from move_temp_item where temp_head_id = %1").arg(id)),
                  c.headLeft ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(locked(id), c.lockLeft);
        // Keeping writes the head once more; the others do not.
        EXPECT_EQ(keepWrites, c.answer == TTempVoucherSession::caKeep ? 1 : 0);
        EXPECT_EQ(voucher.HasHead(), c.answer == TTempVoucherSession::caStay);
    }
}

// Neither close() may ask here, so no answer is prepared. Without a head there is nothing to
// decide and the result is caNothing; with cqDropWithoutAsking the head is given up at once and
// its lock goes with it.
TEST_F(TempVoucherSessionTest, NoHeadClosesAtOnceAndACopyIsDroppedUnasked)
{
    TTempVoucherSession empty(dm.get());
    EXPECT_EQ(empty.close(nullptr, TTempVoucherSession::cqLong), TTempVoucherSession::caNothing);

    TTempVoucherSession copy(dm.get());
    ASSERT_TRUE(copy.ensureHead(headWriter()));
    const int id = copy.HeadId();
    EXPECT_EQ(copy.close(nullptr, TTempVoucherSession::cqDropWithoutAsking), TTempVoucherSession::caDrop);
    EXPECT_EQ(headMemo(id), QStringLiteral("<none>"));
    EXPECT_FALSE(locked(id));
}

TEST_F(TempVoucherSessionTest, LocksAreReleasedWhenTheWindowsWorkThrows)
{
    int id = 0;
    // A failed ASSERT inside only leaves the lambda. It then returns without throwing, so
    // EXPECT_THROW below reports the early end as well.
    const auto windowWork = [&] {
        TTempVoucherSession voucher(dm.get());
        ASSERT_TRUE(voucher.ensureHead(headWriter()));
        id = voucher.HeadId();
        // A second lock on another table shows that the session gives back the source's lock along
        // with the head's. The test creates no such order; the lock is told by table name and
        // record id alone.
        ASSERT_TRUE(voucher.lockSource(QStringLiteral("BUYER_ORDER_HEAD"), 58001));
        ASSERT_TRUE(locked(id));
        // Thrown while the session is still alive and before any close() or finish(), so only its
        // destructor, run as the stack unwinds, can release the two locks.
        throw std::runtime_error("a refusal on its way to the error trap");
    };
    EXPECT_THROW(windowWork(), std::runtime_error);
    ASSERT_GT(id, 0);
    EXPECT_FALSE(locked(id));
    EXPECT_EQ(serverValue(
                  QStringLiteral("select count(*) from lock_table where table_name = 'BUYER_ORDER_HEAD' and "
                                 "record_id = '58001'")),
              QStringLiteral("0"));
    // Suspended, not dropped: the rows stay for the chooser.
    EXPECT_EQ(headMemo(id), QStringLiteral("T58 fej"));
}

TEST_F(TempVoucherSessionTest, AVoucherAnotherUserHoldsIsNotOpened)
{
    TTempVoucherSession first(dm.get());
    ASSERT_TRUE(first.ensureHead(headWriter()));
    const int id = first.HeadId();
    // Gives back the lock but leaves the head on the server. Without this the first session would
    // still hold the voucher and the other client could not take it.
    first.release();
    // A second client with its own login, so that the lock taken next belongs to somebody other
    // than the program's session.
    qiro::test::RpcTestClient other(server.port());
    ASSERT_TRUE(other.login());
    // Takes the lock by a direct server call, with the same table name and the id as text that
    // locked() looks for. The info text given here must turn up in the message shown to the
    // refused user.
    const QJsonObject reply =
        other.call(QStringLiteral("ClientSupportInterface.lock_record"),
                   {QJsonObject{{QStringLiteral("tablename"), QStringLiteral("MOVE_TEMP_HEAD")},
                                {QStringLiteral("record_id"), QString::number(id)},
                                {QStringLiteral("info"), QStringLiteral("T58 másik")},
                                {QStringLiteral("backend"), QStringLiteral("default")}}});
    ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    // The try-again question answered no: the window is not shown.
    dialogs.setDefaultAnswer(mrNo);
    TTempVoucherSession reopened(dm.get());
    // A refused lock gives false and leaves the session without a head, which is why the close()
    // below has nothing to drop even with cqDropWithoutAsking.
    EXPECT_FALSE(reopened.lockHead(id));
    EXPECT_FALSE(reopened.HasHead());
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("T58 másik")))
        << dialogs.messages().join(u'|').toStdString();
    // Closing it then touches nothing of the other user's voucher.
    EXPECT_EQ(reopened.close(nullptr, TTempVoucherSession::cqDropWithoutAsking),
              TTempVoucherSession::caNothing);
    EXPECT_EQ(headMemo(id), QStringLiteral("T58 fej"));
    // The lock still there is the other client's, since the first session released its own;
    // closing the refused session must not have removed it.
    EXPECT_TRUE(locked(id));
}

} // namespace
