// The importer portal: the status text of an order item and its package rounding, the
// number checks; the part search and the order window against the stand-in's fake portal:
// a part found once is taken without the window, a short number searches nothing, an item
// looked up and stored, a number twice refused, the order sent and the voucher gone, a
// sending without own number refused and the order postponed, an empty order discarded,
// a voucher another user holds opened read-only, and the rows before one the portal refuses
// written once; a sent order prints through the installation's order format when it has
// one, else on the built-in form.

#include "chooserfixture.h"
#include "textprinters.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/core/portalorder.h"
#include "parts/portal/portalorder.h"
#include "parts/portal/portalpartsearch.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/portalconnection.h"
#include "shell/runslot.h"
#include "widgets/onmodal.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

using choosertest::OnModal;
namespace pc = qiro::parts;

// No fixture is needed here: the rules take their values as arguments, so neither a login nor a
// server nor a window is involved. A table drives the status text and the stock flag together,
// then single calls pin the package rounding and the two number checks.
TEST(PortalOrderRules, StatusTextsAndPackages)
{
    // One item state and what it must give. A null itemId or articleId means not written or not
    // looked up. The texts are checked by fragment rather than in full, so contains lists only the
    // figures that must appear; an empty list with empty set to false asks just for some text.
    struct Case
    {
        QVariant itemId, articleId;
        double pack, free, quantity;
        bool empty;
        QStringList contains;
        const char *hasStore;
    } cases[] = {
        // Neither written nor looked up.
        {QVariant(), QVariant(), 5, 20, 7, false, {}, "y"},
        // 7 in packages of 5: 10, the note alone without its " / ".
        {1, 9001, 5, 20, 7, false, {QStringLiteral("5"), QStringLiteral("10")}, "y"},
        {1, 9001, 5, 20, 10, true, {}, "y"},
        {1, 9001, 1, 20, 7, true, {}, "y"},
        // Less free stock than ordered.
        {1, 9001, 1, 3, 5, false, {QStringLiteral("3")}, "n"},
        {1, 9001, 0, 5, 5, true, {}, "y"},
    };
    for (const Case &c : cases) {
        // The members are filled by position: item id, article id, package, free stock, quantity.
        // Swapping two of the doubles would still compile and quietly test another state.
        pc::TPortalItemState s{c.itemId, c.articleId, c.pack, c.free, c.quantity};
        const QString status = pc::PortalItemStatusText(s);
        EXPECT_EQ(status.isEmpty(), c.empty) << status.toStdString();
        // The separator belongs between two notes. With 7 ordered in packages of 5 and 20 free
        // only the package note applies, so a text that starts with the separator would mean an
        // absent first note had been counted.
        EXPECT_FALSE(status.startsWith(QStringLiteral(" / "))) << status.toStdString();
        for (const QString &part : c.contains)
            EXPECT_TRUE(status.contains(part)) << status.toStdString() << " lacks " << part.toStdString();
        // The flag compares free stock with the ordered quantity, equality included: 5 free for 5
        // is y, 3 free for 5 is n. The ids play no part, so the unwritten item in the first row
        // gets y as well.
        EXPECT_EQ(pc::PortalHasStore(c.free, c.quantity), QString::fromLatin1(c.hasStore));
    }
    // Rounding goes up to whole packages: 7 in fives becomes 10 and 11 becomes 15, while a package
    // of 1 leaves 7 as it is.
    EXPECT_EQ(pc::PortalPackageQuantity(7, 5), 10);
    EXPECT_EQ(pc::PortalPackageQuantity(11, 5), 15);
    EXPECT_EQ(pc::PortalPackageQuantity(7, 1), 7);
    // Unverified, unknown and out of stock tell three different things.
    const QString unverified = pc::PortalItemStatusText({QVariant(), QVariant(), 0, 0, 1});
    // The ids alone separate the first two states: no id at all is unverified, an item id without
    // an article is unknown. With both ids and no free stock the text speaks of the stock.
    const QString unknown = pc::PortalItemStatusText({1, QVariant(), 0, 0, 1});
    const QString none = pc::PortalItemStatusText({1, 9001, 0, 0, 1});
    EXPECT_NE(unverified, unknown);
    EXPECT_NE(unknown, none);
    // A found number that merely continues the given one counts as unchanged, ABC against ABC123;
    // XYZ1 does not begin with ABC and counts as changed.
    EXPECT_FALSE(pc::PortalNumberChanged(QStringLiteral("ABC"), QStringLiteral("ABC123")));
    EXPECT_TRUE(pc::PortalNumberChanged(QStringLiteral("ABC"), QStringLiteral("XYZ1")));
    const QList<QString> numbers{QStringLiteral("03L115562"), QStringLiteral("1K0698151")};
    // The comparison ignores case and surrounding blanks, so the padded lower-case form hits the
    // first entry. The last argument is the index of the row to leave out; -1 names no row, so the
    // whole list is compared.
    EXPECT_TRUE(pc::PortalNumberTaken(numbers, QStringLiteral(" 03l115562 "), -1));
    // The row being changed keeps its own number.
    EXPECT_FALSE(pc::PortalNumberTaken(numbers, QStringLiteral("03L115562"), 0));
}

// Gives its tests a session logged in as admin, with the parts module registered and the portal
// connection open. The order tests click through the window inside OnModal handlers and then read
// the portal's tables with serverValue, so a result counts only when it arrived there.
class PortalOrderTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
        // A fatal failure here makes the test framework skip the test body, while TearDown still
        // runs. The collected dialog messages are appended so that a refusal told in a box shows
        // in the result.
        ASSERT_TRUE(EnsurePortalConnection()) << dialogs.messages().join(u'|').toStdString();
    }
    void TearDown() override
    {
        // The portal connection goes first, the reverse of SetUp, so that what the base class set
        // up is still there while the connection closes.
        DropPortalConnection();
        ChooserSessionTest::TearDown();
    }
    // The importer's send, which the interfaces area owns, stands in as the plain call.
    TSlotOverride<TPartsServices::SendBuyerOrderFn> sendBuyerOrder{
        TPartsServices::SendBuyerOrderSlot(), [](TBuyerOrderSend &r) {
            // The parameters are positional, so their order is part of the call: voucher, user,
            // site, own number, order type, memo.
            const QVariant reply =
                PortalCall(QStringLiteral("connectclient.YRCSendBuyerOrder"),
                           {r.tempHeadId, r.userId, r.siteId, r.ownOrderNumber, r.orderTypeId, r.memo});
            // Number and head id go back through r, since the slot itself returns only success.
            // The number is trimmed; a head id that is no number becomes 0.
            r.orderNumber = JsonReadVar(reply, QStringLiteral("BUYER_ORDER_NUMBER")).toString().trimmed();
            r.headId = JsonReadVar(reply, QStringLiteral("BUYER_ORDER_HEAD_ID")).toInt();
            return true;
        }};
    // Enters one item as a user would: new row, number, lookup, quantity, OK. The numbers used
    // with it are found once, so the lookup opens no search window and needs no handler. Callers
    // follow with a click on b_cancel before the next step, also after a refused row.
    static void storeItem(Tpelbuyordv_frm *w, const QString &number, double quantity)
    {
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        qiro::test::typeText(w->e_cikkszam, number);
        w->e_cikkszamButtonClick();
        w->e_qty->SetValue(quantity);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    }
    // Reads the window's own rows in dataset order, not the portal's tables. Active is tested
    // ahead of RecordCount, so a dataset that is not open yields an empty list.
    static QStringList column(Tpelbuyordv_frm *w, const char *field)
    {
        QStringList out;
        TDataSet *rows = w->Items();
        for (int r = 0; rows->Active() && r < rows->RecordCount(); ++r)
            out << rows->ValueAt(r, rows->FindField(QString::fromLatin1(field))).toString();
        return out;
    }
};

// Three searches: a single hit, two hits and a number too short. The first has no OnModal
// prepared, since no window may open. ChoosePortalPart returns the article id and writes the full
// number back through its first argument, so 03l115 comes back as 03L115562.
TEST_F(PortalOrderTest, SearchTakesAOneHitAtOnceAndAShortNumberSearchesNothing)
{
    QString number = QStringLiteral("03l115");
    TPortalPartChoice choice;
    EXPECT_EQ(ChoosePortalPart(number, false, &choice), 9005);
    EXPECT_EQ(number, QStringLiteral("03L115562"));
    EXPECT_EQ(choice.packageSize, 1);
    EXPECT_EQ(choice.exchangeSurcharge, 2.5);
    // Two parts under the number: the window, the chosen row taken.
    int shownRows = -1;
    // The handler must exist before the call, because ChoosePortalPart does not return until the
    // window is closed. Index 1 is the second row, counted from 0, and stands for article 9002.
    OnModal<Tyrc_article_search_frm> twoHits([&](Tyrc_article_search_frm *w) {
        shownRows = w->RowCount();
        w->tv->SetFocusedRowIndex(1);
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    number = QStringLiteral("1K0615301");
    const int chosen = ChoosePortalPart(number, false);
    EXPECT_EQ(shownRows, 2);
    EXPECT_EQ(chosen, 9002);
    EXPECT_EQ(number, QStringLiteral("1K0615301AB"));
    // Empties the record of sent requests, so that the loop at the end sees only those of the
    // short number and not the searches above.
    takeSent();
    bool okShown = true;
    // Before this handler runs shownRows is still 2 and okShown true. Both would fail the
    // expectations below, which therefore also prove that the window came up.
    OnModal<Tyrc_article_search_frm> shortNumber([&](Tyrc_article_search_frm *w) {
        shownRows = w->RowCount();
        okShown = w->b_ok->isVisible();
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    number = QStringLiteral("1K0");
    EXPECT_EQ(ChoosePortalPart(number, true), 0);
    EXPECT_EQ(shownRows, 0);
    EXPECT_FALSE(okShown);
    for (const auto &sent : takeSent())
        EXPECT_FALSE(sent.method.contains(QStringLiteral("ArtSearch"))) << sent.method.toStdString();
}

// One voucher from its first item to the sent order. The clicks run inside the handler while
// OpenPortalOrder blocks, and what the window knows is copied into locals, since it can no longer
// be asked once the call has returned.
TEST_F(PortalOrderTest, AnOrderIsWrittenCheckedAndSentAndItsVoucherGoes)
{
    QStringList numbers, states;
    int duplicateMessages = 0;
    bool sent = false;
    int tempId = 0;
    OnModal<Tpelbuyordv_frm> window([&](Tpelbuyordv_frm *w) {
        storeItem(w, QStringLiteral("03L115562"), 3);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        // The same number again is refused.
        const int before = dialogs.messages().size();
        // Differs from the stored number in case only. The growth in messages is what counts, as
        // earlier steps may have left some in the list.
        storeItem(w, QStringLiteral("03l115562"), 1);
        duplicateMessages = dialogs.messages().size() - before;
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        storeItem(w, QStringLiteral("1K0698151"), 5);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        QTest::mouseClick(w->b_check, Qt::LeftButton);
        numbers = column(w, "ART_NUMBER");
        states = column(w, "HAS_STORE");
        // Taken before the sending, because the id is needed afterwards to prove that the voucher
        // and its lock are gone.
        tempId = w->TempId();
        qiro::test::typeText(w->e_cusordnum, QStringLiteral("T-9701"));
        w->dblcbox_bordertype->setCurrentIndex(0);
        // Answers are used in the order they are queued, and the click on b_felir returns only
        // after both questions, so they must be queued beforehand.
        dialogs.answerNext(mrYes); // send it
        dialogs.answerNext(mrNo);  // no print
        QTest::mouseClick(w->b_felir, Qt::LeftButton);
        sent = w->Sent();
    });
    EXPECT_TRUE(OpenPortalOrder(0));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(duplicateMessages, 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(numbers, (QStringList{QStringLiteral("03L115562"), QStringLiteral("1K0698151")}));
    // 25 free for 3, 3 free for 5.
    EXPECT_EQ(states, (QStringList{QStringLiteral("y"), QStringLiteral("n")}));
    EXPECT_TRUE(sent) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(i.art_number || ':' || i.quantity, ' ') from "
                                         "yrc_buyer_order_item i join yrc_buyer_order_head h on h.head_id = i.head_id "
                                         "where h.own_order_number = 'T-9701'")),
              QStringLiteral("03L115562:3 1K0698151:5"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from yrc_move_temp_head where temp_id = %1").arg(tempId)),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'MOVE_TEMP_HEAD' and "
                                         "record_id = '%1'")
                              .arg(tempId)),
              QStringLiteral("0"));
}

// A row the portal refuses while the order is written leaves those before it written once:
// the next verification updates them instead of ordering the parts a second time.
TEST_F(PortalOrderTest, ARefusedRowLeavesTheRowsBeforeItWrittenOnce)
{
    int tempId = 0;
    QStringList afterRetry;
    QString writtenAfterRefusal;
    OnModal<Tpelbuyordv_frm> window([&](Tpelbuyordv_frm *w) {
        storeItem(w, QStringLiteral("03L115562"), 3);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        storeItem(w, QStringLiteral("1K0698151"), 5);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        // Set after both items were entered, so that it does not hit the lookup of the same
        // number. It fires once, on a request that contains 1K0698151: the first check writes the
        // first row and fails on the second, and the next check meets no fault.
        server.injectFault(QStringLiteral("error"), 1, 0, QStringLiteral("ORA-20900: A portál nem érhető el"), -20900,
                           QStringLiteral("1K0698151"));
        QTest::mouseClick(w->b_check, Qt::LeftButton);
        // Read between the two checks, while the voucher is still half written: the first row is
        // there, the second is not.
        writtenAfterRefusal = serverValue(
            QStringLiteral("select group_concat(art_number) from yrc_move_temp_item where temp_id = %1").arg(w->TempId()));
        QTest::mouseClick(w->b_check, Qt::LeftButton);
        afterRetry = column(w, "ART_NUMBER");
        tempId = w->TempId();
        // Postponed: the voucher stays at the portal as written.
        OnModal<Tbigqfrm> postpone([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton2, Qt::LeftButton); });
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    OpenPortalOrder(0);
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(writtenAfterRefusal, QStringLiteral("03L115562"));
    EXPECT_EQ(afterRetry, (QStringList{QStringLiteral("03L115562"), QStringLiteral("1K0698151")}));
    ASSERT_GT(tempId, 0);
    // The inner select fixes the order by position before the rows are joined. A retry that
    // inserted instead of updating would show 03L115562:3 twice.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(art_number || ':' || quantity, ' ') from (select * from "
                                         "yrc_move_temp_item where temp_id = %1 order by position)")
                              .arg(tempId)),
              QStringLiteral("03L115562:3 1K0698151:5"));
}

// No b_check click is made here, so the row found at the portal at the end was written by the
// refused sending or by the postponement.
TEST_F(PortalOrderTest, SendingWithoutOwnNumberIsRefusedAndTheOrderIsPostponed)
{
    int tempId = 0;
    bool stayed = false, asked = false;
    OnModal<Tpelbuyordv_frm> window([&](Tpelbuyordv_frm *w) {
        storeItem(w, QStringLiteral("03L115562"), 2);
        QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        // An own number made of blanks must count as missing. A yes is queued for the sending
        // question, so a declined question cannot be what holds the order back.
        qiro::test::typeText(w->e_cusordnum, QStringLiteral("   "));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_felir, Qt::LeftButton);
        stayed = w->isVisible() && !w->Sent();
        // The exit click blocks in this question, so its handler has to be set up first. ZButton2
        // is the answer that postpones; the flag proves that the question came at all.
        OnModal<Tbigqfrm> question([&](Tbigqfrm *q) {
            asked = true;
            QTest::mouseClick(q->ZButton2, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
        tempId = w->TempId();
    });
    EXPECT_TRUE(OpenPortalOrder(0));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(GetLangText(2050046, QString())))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_GT(tempId, 0);
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(art_number || ':' || quantity) from yrc_move_temp_item "
                                         "where temp_id = %1")
                              .arg(tempId)),
              QStringLiteral("03L115562:2"));
}

// Voucher 9701 has no rows and 9702 has one, so the two exits can be told apart: the first voucher
// vanishes, the second keeps its row. No question handler is prepared for the empty one, which has
// to go without asking.
TEST_F(PortalOrderTest, AnEmptyOrderIsDiscardedAndAHeldOneOpensReadOnly)
{
    serverSql(QStringLiteral("insert into yrc_move_temp_head (temp_id, cus_id, brand_id, userid) values (9701, 7301, "
                             "1, 501), (9702, 7301, 1, 501)"));
    serverSql(QStringLiteral("insert into yrc_move_temp_item (item_id, temp_id, art_number, quantity, position) values "
                             "(9702, 9702, '03L115562', 1, 0)"));
    OnModal<Tpelbuyordv_frm> empty([&](Tpelbuyordv_frm *w) { QTest::mouseClick(w->b_exit, Qt::LeftButton); });
    EXPECT_TRUE(OpenPortalOrder(9701));
    ASSERT_TRUE(empty.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from yrc_move_temp_head where temp_id = 9701")),
              QStringLiteral("0"));
    // The lock names another user and another session. It is written before the window opens,
    // because the opening decides whether the voucher can be edited.
    serverSql(QStringLiteral("insert into lock_table (table_name, record_id, backend, info, user_id, username, "
                             "session_id, lock_begin_date) values ('MOVE_TEMP_HEAD', '9702', 'default', 'IMP', 2, "
                             "'kovacs.peter', 'other-session', '2026-12-20 08:00:00')"));
    // Each start value is the opposite of the expected one, so a handler that never ran cannot
    // pass.
    bool readOnly = false, newEnabled = true, sendEnabled = true;
    OnModal<Tpelbuyordv_frm> held([&](Tpelbuyordv_frm *w) {
        readOnly = w->ReadOnly();
        newEnabled = w->b_new->isEnabled();
        sendEnabled = w->b_felir->isEnabled();
        QTest::mouseClick(w->b_exit, Qt::LeftButton);
    });
    dialogs.answerNext(mrNo); // not again
    EXPECT_TRUE(OpenPortalOrder(9702));
    ASSERT_TRUE(held.answered());
    EXPECT_TRUE(readOnly);
    EXPECT_FALSE(newEnabled);
    EXPECT_FALSE(sendEnabled);
    // Closing a voucher of another user's deletes nothing.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from yrc_move_temp_item where temp_id = 9702")),
              QStringLiteral("1"));
}

// The same order is sent and printed twice, once with a format number set and once with 0, which
// selects the built-in form. Both prints must show the part, and neither may carry the other
// form's title.
TEST_F(PortalOrderTest, ASentOrderPrintsThroughTheOrderFormatOrTheBuiltInForm)
{
    struct Case
    {
        int format;
        const char *own;
        QStringList shown, absent;
    } cases[] = {
        // The supplier order format of the installation: its title, the part and the rounded totals.
        {11060, "T-9711", {QStringLiteral("SZÁLLÍTÓI RENDELÉS"), QStringLiteral("03L115562"), QStringLiteral("IMP")},
         {QStringLiteral("OBJEDNÁVKA")}},
        {0, "T-9712", {QStringLiteral("OBJEDNÁVKA"), QStringLiteral("03L115562"), QStringLiteral("Celkom:")},
         {QStringLiteral("SZÁLLÍTÓI RENDELÉS")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.format);
        serverSql(QStringLiteral("update system_params set num_value = %1 where code = 'qiroconnect_order_format'")
                      .arg(c.format));
        // The session keeps parameters in a cache, so a change made by SQL reaches the window only
        // after the reload. The guard below sets 0 and reloads again, also when an ASSERT leaves
        // the test early.
        Tdata_mod::Instance()->ReloadSysParamCache();
        const auto formatBack = qScopeGuard([this] {
            serverSql(QStringLiteral("update system_params set num_value = 0 where code = 'qiroconnect_order_format'"));
            Tdata_mod::Instance()->ReloadSysParamCache();
        });
        QTemporaryDir dir;
        qiro::test::TextPrinters printers;
        printers.file = dir.filePath(QStringLiteral("order.pdf"));
        TPrinterBackend *previous = TPrinterBackend::Set(&printers);
        // Locals are destroyed in reverse order, so this guard puts the former backend back before
        // printers goes. Declared above printers, it would leave the backend pointing at a
        // destroyed object for a moment.
        const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
        OnModal<Tfrm_choose_printer> chooser(
            [](Tfrm_choose_printer *p) { QTest::mouseClick(p->b_printer, Qt::LeftButton); });
        const QString countsBefore = serverValue(QStringLiteral("select count(*) from voucher_print_count where "
                                                                "record_id > 0"));
        bool sent = false;
        OnModal<Tpelbuyordv_frm> window([&](Tpelbuyordv_frm *w) {
            storeItem(w, QStringLiteral("03L115562"), 3);
            QTest::mouseClick(w->b_cancel, Qt::LeftButton);
            QTest::mouseClick(w->b_check, Qt::LeftButton);
            qiro::test::typeText(w->e_cusordnum, QString::fromLatin1(c.own));
            w->dblcbox_bordertype->setCurrentIndex(0);
            dialogs.answerNext(mrYes); // send it
            dialogs.answerNext(mrYes); // and print it
            QTest::mouseClick(w->b_felir, Qt::LeftButton);
            sent = w->Sent();
        });
        EXPECT_TRUE(OpenPortalOrder(0));
        ASSERT_TRUE(window.answered());
        ASSERT_TRUE(sent) << dialogs.messages().join(u'|').toStdString();
        // This check has to be fatal, because first() must not be called on an empty list.
        ASSERT_EQ(printers.texts.size(), 1) << dialogs.messages().join(u'|').toStdString();
        const QString text = printers.texts.first();
        for (const QString &part : c.shown)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in " << text.toStdString();
        for (const QString &part : c.absent)
            EXPECT_FALSE(text.contains(part)) << part.toStdString() << " in " << text.toStdString();
        // The importer's order is no order of this system: no print is counted on one of ours.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from voucher_print_count where record_id > 0")),
                  countsBefore);
    }
}

} // namespace
