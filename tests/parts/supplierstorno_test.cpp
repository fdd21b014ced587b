// A received invoice from the invoice search, on the demo as scripts/run makes it: the
// wholesaler's invoice written as the supplier invoice window writes it (two brake discs
// into the main store) is cancelled with the supplier's credit note ("Storno": the
// question, the cancellation window with the supplier's number), which takes the discs
// out of the store again, reverses the receipt and waits on the staging tray, where its
// pre-posting balances with the supplier's account on the other side; it is given back
// ("Visszaküld") before the books took it, as an issued invoice another system made is; a
// receipt's credit note takes the cash back at the chosen desk; the refusals (subcontracted work on it, goods
// already gone, a closed period, another user's lock, the books holding it) write
// nothing; the correction ("Helyesbítés") opens the supplier invoice form on the voucher
// the server prepared for it.

#include "chooserfixture.h"
#include "qtwait.h"

#include "controls/zcomboedit.h"
#include "documents/output/bigquestion.h"
#include "invoicing/cashdesk/cashdesk.h"
#include "invoicing/search/billheadersearch.h"
#include "invoicing/storno/stornomemo.h"
#include "parts/certify/certifyform.h"
#include "parts/common/partsmodule.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using choosertest::OnModal;
using qiro::test::RpcTestClient;

namespace {

// Ids of demo rows the tests rely on: the partner of the vouchers, the article received and the
// stock_id it goes into. Demo data without these rows would break the vouchers and the stock sums.
constexpr int kWholesaler = 203, kDisc = 1, kMainStore = 1;

// Fixture for cancelling, returning and correcting received invoices. receivedInvoice, prePost and
// the checks work straight on the server through serverSql or a client of their own, while
// loginAdmin opens the session the windows use. A test therefore writes its invoice first, then
// logs in, calls search to list that one invoice, presses a button and reads the outcome from the
// database. discsInStore, trayKey and posted give the three views that are compared: stock,
// staging tray and postings.
class SupplierStornoTest : public choosertest::ChooserSessionTest
{
protected:
    // The tests lean on rows and logins of this demo data: the partner, the article, the
    // subcontracted work row and a second user.
    qiro::test::ReferenceServer::Options serverOptions() const override { return qiro::test::DemoAsRunMakesIt(); }

    // The base goes first, as the module is registered into an application it has set up. The
    // correction opens TCertify_frm, which belongs to the parts module.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterPartsModule();
    }

    // Opens a new connection on each call, apart from the windows' session, so invoices can be
    // written before loginAdmin has run. In admin()->call(...) the client lives until the end of
    // that statement. A failed login is reported, but the client is still handed back.
    std::unique_ptr<RpcTestClient> admin()
    {
        auto client = std::make_unique<RpcTestClient>(server.port());
        EXPECT_TRUE(client->login(QStringLiteral("admin"), server.adminPassword()));
        return client;
    }

    // The wholesaler's invoice with its number, two brake discs into the main store at
    // 9800, written through the supplier invoice window's call; its id.
    // A receipt (cashDesk above 0) is the cash receipt pair's, paid in cash at that desk.
    qint64 receivedInvoice(int head, const QString &number, int cashDesk = 0)
    {
        // QString::arg fills the lowest place marker left, so the arg calls follow the numbers and
        // not the order in the text: %4, the prefix, stands before %2 and %3. Without a desk the
        // voucher is BSZ with paytype 4 and a null cashier; with one it is BNY with paytype 1 and
        // that desk.
        serverSql(QStringLiteral("insert into move_temp_head (temp_head_id, usr_id, prefix, customer, site_id, "
                                 "cre_date, perform_date, vat_date, deadline, currency_id, rate, pexport, "
                                 "supply_voucher, paytype_id, cashier_id) values (%1, 1, '%4', %2, 1, trunc(sysdate), "
                                 "trunc(sysdate), trunc(sysdate), trunc(sysdate) + 30, 1, 1, '1', '%3', %5, %6)")
                      .arg(head)
                      .arg(kWholesaler)
                      .arg(number, cashDesk > 0 ? QStringLiteral("BNY") : QStringLiteral("BSZ"))
                      .arg(cashDesk > 0 ? 1 : 4)
                      .arg(cashDesk > 0 ? QString::number(cashDesk) : QStringLiteral("null")));
        // The amounts every later check rests on: 2 x 9800 = 19600 net, 27 percent of it is 5292
        // tax, together 24892 gross. The line takes the head's number as its own id, which works
        // because a voucher has one line here; two vouchers waiting together need different head
        // numbers.
        serverSql(QStringLiteral("insert into move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, "
                                 "description, quantity, price, value, curr_price, curr_netto, curr_vat, tax_id, "
                                 "tax_rate, tax_value, to_type, to_id, unit_id) values (%1, %1, 1, 1, %2, "
                                 "'Féktárcsa első', 2, 9800, 19600, 9800, 19600, 5292, 1, 27, 5292, 1, %3, 1)")
                      .arg(head)
                      .arg(kDisc)
                      .arg(kMainStore));
        // The server turns the prepared head and its line into the invoice and is told to delete
        // the prepared rows afterwards. A reply without INVID ends as 0, which is why the callers
        // assert that the id is above 0 before going on.
        const QJsonObject reply =
            admin()->call(QStringLiteral("invoice_document.write_supplier_invoice"),
                          QJsonArray{QJsonObject{{QStringLiteral("pid"), head},
                                                 {QStringLiteral("delete_temp"), QStringLiteral("y")},
                                                 {QStringLiteral("pdec"), 2}}});
        // EXPECT and not ASSERT, since a googletest ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
        return reply.value(QStringLiteral("result")).toObject().value(QStringLiteral("INVID")).toVariant().toLongLong();
    }

    // The stock as the server's text, 0 when there is no row. Tests compare the text itself where
    // the stock must be unchanged and turn it into a number where two discs are added.
    QString discsInStore()
    {
        return serverValue(QStringLiteral("select coalesce(sum(quantyty), 0) from store where art_id = %1 and "
                                          "storetype_id = 1 and stock_id = %2")
                               .arg(kDisc)
                               .arg(kMainStore));
    }
    QString trayKey(qint64 invoice)
    {
        return serverValue(
            QStringLiteral("select t_szlafej_id from tmp_talca_szamla_fej where t_szlafej_kulsoid = 'S%1'").arg(invoice));
    }
    // The pre-posting batch's take-over of a waiting invoice; its lines on the account
    // and side given, summed.
    void prePost(const QString &key)
    {
        const QJsonObject reply = admin()->procedure(
            QStringLiteral("tmp_SZAMLA_KONTIROZO"),
            {RpcTestClient::param(QStringLiteral("pt_szlafej_id"), QStringLiteral("CHAR"), key)});
        // A failed ASSERT leaves only this helper and not the test, so the sums read afterwards
        // may fail as well; the first message is the one to look at.
        ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
    }
    // The sum for one tray key, one account and one side. No matching line gives 0, so a missing
    // posting shows up as a wrong amount and not as a failed query.
    double posted(const QString &key, const char *account, const char *side)
    {
        return serverValue(QStringLiteral("select coalesce(sum(kont_osszeg), 0) from fkv_forgalom where t_szlafej_id "
                                          "= '%1' and dim1_kont_fkv_szam = '%2' and kont_t_k = '%3'")
                               .arg(key, QLatin1String(account), QLatin1String(side)))
            .toDouble();
    }

    // The search as the administrator, listing the one invoice of the number.
    void search(TBillheader_search_frm &w, const QString &number)
    {
        // Types and clicks as a user would, so the window's own search runs and sets the buttons
        // for the row found. The ASSERT below ends only this helper; the caller goes on even if
        // the list is not the single invoice expected.
        w.show();
        qiro::test::typeText(w.e_number_from, number);
        QTest::mouseClick(w.b_search, Qt::LeftButton);
        ASSERT_EQ(w.q_inv->RecordCount(), 1) << dialogs.messages().join(u'|').toStdString();
    }
    void loginAdmin()
    {
        // Signs in the session the windows work in, then sets the current brand on dm. admin()
        // does not touch this session.
        login(QStringLiteral("admin"), server.adminPassword());
        dm->SetCurrentBrand(1, QStringLiteral("OPEL"));
    }
};

// Follows one invoice from receipt to postings: the receipt adds two discs, the credit note is
// refused twice in the cancellation window and then accepted, and the database is read for the
// links, the negated amounts, the stock, the lock, the tray and the postings of both documents.
TEST_F(SupplierStornoTest, TheSuppliersCreditNoteTakesTheGoodsBackAndPrePostsAgainstTheSupplierAccount)
{
    // The demo may already hold such discs, so the checks are made against this figure and not
    // against 0.
    const QString before = discsInStore();
    const qint64 id = receivedInvoice(97301, QStringLiteral("ANK-2026/7301"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(discsInStore().toDouble(), before.toDouble() + 2);
    // Read before the cancellation, because the reversing voucher is later found through the id of
    // the voucher it reverses.
    const QString receipt = serverValue(QStringLiteral("select voucher_id from voucher where inv_id = %1").arg(id));
    loginAdmin();
    TBillheader_search_frm w;
    search(w, QStringLiteral("ANK-2026/7301"));
    ASSERT_TRUE(w.b_storno->isEnabled());
    ASSERT_TRUE(w.b_delete->isEnabled());
    bool numberAsked = false, lockedMeanwhile = false;
    // The handler has to be in place before the button is clicked: the click does not return until
    // the modal window closes, so what is to happen inside it must be given beforehand. It only
    // notes the states here; they are checked after the click.
    OnModal<Tstornol_memo_frm> memo([&](Tstornol_memo_frm *d) {
        numberAsked = d->pn_invnumber->isVisibleTo(d);
        // Read while the window is open, the one time the lock must be there. After the
        // cancellation the same table has to be empty for INVOICE.
        lockedMeanwhile =
            serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'INVOICE' and record_id = "
                                       "'%1'")
                            .arg(id)) == QStringLiteral("1");
        // The supplier's number of the credit note is asked for, and not one it already used.
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        // A refused OK leaves the window open with its fields, so the same handler can go on and
        // try the next number.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Nincs számlaszám megadva!"));
        // The number the original invoice was written with, so it is already taken by this
        // supplier.
        d->e_invnumber->setText(QStringLiteral("ANK-2026/7301"));
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        d->e_invnumber->setText(QStringLiteral("ANK-JV-7301"));
        d->Edit1->setText(QStringLiteral("Hibás szállítás"));
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        // A window still open here would keep the click waiting and hang the test. It is reported
        // with the messages shown so far and then rejected.
        if (d->isVisible()) {
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            d->reject();
        }
    });
    // The answer is queued before the click, since the question comes up while the click is still
    // running.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.b_storno, Qt::LeftButton);
    ASSERT_TRUE(memo.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Biztosan stornózza a számlát?")));
    EXPECT_TRUE(numberAsked);
    EXPECT_TRUE(lockedMeanwhile);
    // The two documents point at each other: inv_std_id on the credit note holds the original's
    // id, and inv_st_id on the original holds the credit note's.
    const QString credit = serverValue(QStringLiteral("select inv_id from invoice where inv_std_id = %1").arg(id));
    ASSERT_NE(credit, QStringLiteral("<none>")) << dialogs.messages().join(u'|').toStdString();
    // Several columns are joined into one text, so a single comparison covers them. The number
    // typed in the window is in filing_prefix, the text from Edit1 in memo1, and 19600 and 5292
    // come back with a minus sign.
    EXPECT_EQ(serverValue(QStringLiteral("select in_out || '|' || filing_prefix || '|' || curr_netto || '|' || "
                                         "curr_vat || '|' || memo1 || '|' || stornoflag from invoice where inv_id = %1")
                              .arg(credit)),
              QStringLiteral("1|ANK-JV-7301|-19600|-5292|Hibás szállítás|s"));
    EXPECT_EQ(serverValue(QStringLiteral("select inv_st_id from invoice where inv_id = %1").arg(id)), credit);
    EXPECT_EQ(serverValue(QStringLiteral("select sum(quantity) from inv_item where inv_id = %1").arg(credit)),
              QStringLiteral("-2"));
    // The discs left the store again on the reversal of the receipt, which the credit names.
    EXPECT_EQ(discsInStore(), before);
    // The reversing voucher is found by the receipt it reverses, and its inv_id must be the credit
    // note, not the original invoice.
    EXPECT_EQ(serverValue(QStringLiteral("select inv_id from voucher where vou_std_id = %1").arg(receipt)), credit);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'INVOICE'")),
              QStringLiteral("0"));
    // The list was read again: the original is cancelled now.
    ASSERT_EQ(w.q_inv->RecordCount(), 1);
    // No new search was clicked, so the button can only be off because the window took up the
    // changed row by itself.
    EXPECT_FALSE(w.b_storno->isEnabled());

    // On the staging tray negated; pre-posted, the supplier's account takes back what the
    // invoice gave it, and the lines balance.
    const QString original = trayKey(id), reversal = trayKey(qint64(credit.toLongLong()));
    // Checked before the key is used; without a tray row the sums and postings below would be
    // looked up under a key that does not exist.
    ASSERT_NE(reversal, QStringLiteral("<none>"));
    // The tray lines of the credit note add up to -(19600 + 5292) = -24892.
    EXPECT_DOUBLE_EQ(serverValue(QStringLiteral("select sum(fkv_osszeg) from tmp_talca_szamla_torzs where "
                                                "t_szlafej_id = '%1'")
                                     .arg(reversal))
                         .toDouble(),
                     -24892);
    // Each key is taken over by a call of its own, and both are needed: the checks below set the
    // original's posting on account 454 beside that of the credit note.
    prePost(original);
    prePost(reversal);
    // The gross 24892 is on side K for the invoice and on side T for the credit note, both as
    // positive amounts: the reversal changes the side and not the sign. The credit note's 5292 of
    // tax stands on 466, side K. The net 19600 has no check of its own; the balance below covers
    // it.
    EXPECT_DOUBLE_EQ(posted(original, "454", "K"), 24892);
    EXPECT_DOUBLE_EQ(posted(reversal, "454", "T"), 24892);
    EXPECT_DOUBLE_EQ(posted(reversal, "466", "K"), 5292);
    const QString lines = QStringLiteral(" from fkv_forgalom where t_szlafej_id = '%1'").arg(reversal);
    // The sums are compared as doubles, so a difference under half a hundredth counts as equal.
    // Two empty sums would agree too, but the checks on 454 and 466 have already shown that there
    // are lines.
    EXPECT_NEAR(serverValue(QStringLiteral("select sum(t_osszeg)") + lines).toDouble(),
                serverValue(QStringLiteral("select sum(k_osszeg)") + lines).toDouble(), 0.005);
}

// A receipt bought for cash: its credit note takes the money back into the desk the clerk
// chooses for the negated total.
TEST_F(SupplierStornoTest, AReceiptsCreditNoteTakesTheMoneyBackAtTheChosenDesk)
{
    // Desk 1 makes this a BNY voucher paid in cash, with paytype 1 and cashier_id 1.
    const qint64 id = receivedInvoice(97351, QStringLiteral("ANK-NY-7351"), 1);
    ASSERT_GT(id, 0);
    // The invoice must have its own cash document first, or there would be no payment to take
    // back. nvl turns a null into '-', so the comparison also works on an empty column.
    ASSERT_NE(serverValue(QStringLiteral("select nvl(cash_doc_guid, '-') from invoice where inv_id = %1").arg(id)),
              QStringLiteral("-"));
    loginAdmin();
    TBillheader_search_frm w;
    search(w, QStringLiteral("ANK-NY-7351"));
    int paytype = 0;
    OnModal<Tstornol_memo_frm> memo([&](Tstornol_memo_frm *d) {
        // A hidden paytype box gives -1 and a handler that never ran leaves 0, so only a visible
        // box set to 1 passes the check below.
        paytype = d->cdb_paytype->isVisibleTo(d) ? d->cdb_paytype->currentData().toInt() : -1;
        d->e_invnumber->setText(QStringLiteral("ANK-NY-7351-JV"));
        QTest::mouseClick(d->bOk, Qt::LeftButton);
        // If the number was refused, the window is closed so the test cannot hang; the desk is
        // then never asked for, and the assertion on desk fails with the messages.
        if (d->isVisible())
            d->reject();
    });
    QString amount;
    // Armed together with the memo handler, because the desk window follows the memo within the
    // same click.
    OnModal<Tchoose_cashier_frm> desk([&](Tchoose_cashier_frm *d) {
        amount = d->ZLabel2->text();
        d->selectDesk(1);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.b_storno, Qt::LeftButton);
    ASSERT_TRUE(desk.answered()) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(paytype, 1);
    // Only the beginning is compared, so the grouping and whatever follows the figure do not
    // matter. The exact amount is checked on the cash document below, where it is 24892 without a
    // minus sign and in_out tells the direction.
    EXPECT_TRUE(amount.startsWith(QStringLiteral("-24"))) << amount.toStdString();
    const QString credit = serverValue(QStringLiteral("select inv_id from invoice where inv_std_id = %1").arg(id));
    ASSERT_NE(credit, QStringLiteral("<none>")) << dialogs.messages().join(u'|').toStdString();
    // The desk chosen in the window, and not merely the payment, must be stored on the credit
    // note.
    EXPECT_EQ(serverValue(QStringLiteral("select cashier_id from invoice where inv_id = %1").arg(credit)),
              QStringLiteral("1"));
    // The desk takes in what it paid the supplier.
    EXPECT_EQ(serverValue(QStringLiteral("select c.ptar_id || '|' || c.in_out || '|' || c.document_amount from "
                                         "cash_doc_cache c join invoice i on i.cash_doc_guid = c.document_guid "
                                         "where i.inv_id = %1")
                              .arg(credit)),
              QStringLiteral("1|1|24892"));
}

// Each refusal leaves the invoice, its stock and the books as they were.
TEST_F(SupplierStornoTest, RefusedCancellationsWriteNothing)
{
    // One refusal. arrange spoils something about an invoice already written, answer queues the
    // replies to the questions expected, and the other fields say how the refusal must show.
    struct Case
    {
        const char *name;
        std::function<void(qint64 id)> arrange;
        // True when the refusal comes only after the number was given in the cancellation window,
        // false when that window must not open at all.
        bool memoOpens;
        std::function<void()> answer;
        // A text that must be among the messages. Empty means the text is not checked: the sold
        // goods are checked through the hook instead, and the lock by what was not written.
        QString message;
    };
    // Kept outside the case so that the other user's session outlives arrange and is still there
    // when the button is clicked.
    std::unique_ptr<RpcTestClient> holder;
    // Filled only by the closed period case; a text in it tells the loop that a date has to be put
    // back.
    QString closedTo;
    // The cases run in this order on the same server, so what one changes is there for the next.
    // The sold goods case leaves 1 disc; the next invoice brings 2, and 1 + 2 = 3 are enough for
    // its own cancellation, so the shortage does not carry over.
    const QList<Case> cases{
        {"subcontracted work",
         [&](qint64 id) {
             // Moves an existing row of subcontracted work to this invoice, so no work order has
             // to be made for the test.
             serverSql(QStringLiteral("update external_divide set inv_id = %1 where ext_div_id = 12801").arg(id));
         },
         false, [&] { dialogs.answerNext(mrYes); },
         QStringLiteral("Nem küldhető vissza, mert alvállakozói munkalap tétel tertozik hozzá!")},
        {"goods sold meanwhile",
         [&](qint64) {
             // One of the two received discs is left in the store.
             serverSql(QStringLiteral("update store set quantyty = 1 where art_id = %1 and storetype_id = 1 "
                                      "and stock_id = %2")
                           .arg(kDisc)
                           .arg(kMainStore));
         },
         false, [&] { dialogs.answerNext(mrYes); }, QString()},
        {"closed period",
         [&](qint64) {
             // The old date is kept first, then the closing is moved to today. The invoice was
             // written before this, so only the cancellation made today meets the closed period.
             closedTo = serverValue(QStringLiteral("select c_date from acc_close_date where type = 6"));
             serverSql(QStringLiteral("update acc_close_date set c_date = trunc(sysdate) where type = 6"));
         },
         true, [&] { dialogs.answerNext(mrYes); }, QStringLiteral("Zárás megsértése")},
        {"locked by another user",
         [&](qint64 id) {
             // A second client under another user name, since the lock has to belong to someone
             // other than the administrator who cancels.
             holder = std::make_unique<RpcTestClient>(server.port());
             ASSERT_TRUE(holder->login(QStringLiteral("kissa"), qiro::test::DemoRunPassword()));
             // Locks the same table name and record id that the first test finds in lock_table
             // during a cancellation, so the window's own attempt meets this one.
             const QJsonObject reply = holder->call(
                 QStringLiteral("ClientSupportInterface.lock_record"),
                 QJsonArray{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("INVOICE")},
                                        {QStringLiteral("record_id"), QString::number(id)},
                                        {QStringLiteral("info"), QStringLiteral("ANK")}}});
             ASSERT_TRUE(qiro::test::errorMessage(reply).isEmpty()) << qiro::test::errorMessage(reply).toStdString();
         },
         false,
         [&] {
             dialogs.answerNext(mrYes); // the cancellation question
             dialogs.answerNext(mrNo);  // "Try again?"
         },
         QString()},
    };
    // Raised before use, so the cases take 97311 to 97314. Each gets its own voucher id and its
    // own supplier's number, and the search finds one invoice only.
    int head = 97310;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = QStringLiteral("ANK-2026/%1").arg(++head);
        const qint64 id = receivedInvoice(head, number);
        ASSERT_GT(id, 0);
        // Runs before the stock is read: the sold goods case changes the stock itself, and the
        // comparison at the end must start from the changed figure.
        c.arrange(id);
        const QString stock = discsInStore();
        QList<TArticleStockMovesRequest> shown;
        // Takes the place of the window with the article's stock moves and only records what was
        // asked for. It holds a reference to shown, so the guard below clears it before shown goes
        // out of scope, also when an ASSERT leaves the test early.
        TNeighbourServices::ArticleStockMovesHook() = [&shown](const TArticleStockMovesRequest &r) { shown << r; };
        const auto reset = qScopeGuard([] { TNeighbourServices::ArticleStockMovesHook() = {}; });
        loginAdmin();
        TBillheader_search_frm w;
        search(w, number);
        bool opened = false;
        // Whether this runs depends on the case, so the handler sets a flag that is compared with
        // memoOpens; answered() is not asserted here. The number given is new, so the number
        // itself cannot be the reason for a refusal.
        OnModal<Tstornol_memo_frm> memo([&](Tstornol_memo_frm *d) {
            opened = true;
            d->e_invnumber->setText(number + QStringLiteral("-JV"));
            QTest::mouseClick(d->bOk, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
        // The messages of all cases gather in one list. Only those after this point belong to the
        // click, so a text from an earlier case cannot satisfy the check.
        const qsizetype seen = dialogs.messages().size();
        // Queued only now, after the login and the search, so that neither can use up a reply
        // meant for the cancellation.
        c.answer();
        // The button is switched on by hand, so the click gets through even if the window had
        // disabled it, and the refusal behind the button is what is tested.
        w.b_storno->setEnabled(true);
        QTest::mouseClick(w.b_storno, Qt::LeftButton);
        EXPECT_EQ(opened, c.memoOpens);
        const QString said = dialogs.messages().mid(seen).join(u'|');
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(said.contains(c.message)) << said.toStdString();
        }
        // The case is picked by its name, so this text has to stay the same as the one in the
        // list. Exactly one request for the stock moves must have come, for the article that is
        // short.
        if (QLatin1String(c.name) == u"goods sold meanwhile") {
            ASSERT_EQ(shown.size(), 1) << said.toStdString();
            EXPECT_EQ(shown.first().articleId, kDisc);
        }
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where inv_std_id = %1").arg(id)),
                  QStringLiteral("0"));
        // The original must not be marked as cancelled either; nvl turns the empty link into 0.
        EXPECT_EQ(serverValue(QStringLiteral("select nvl(inv_st_id, 0) from invoice where inv_id = %1").arg(id)),
                  QStringLiteral("0"));
        EXPECT_EQ(discsInStore(), stock);
        // Only the other user's lock is left.
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'INVOICE' and "
                                             "user_id = (select user_id from users where username = 'admin')")),
                  QStringLiteral("0"));
        // Let go only after the lock check; for the cases without a second user this does nothing.
        holder.reset();
        // Without the old date back, the next case would be refused for the closed period and not
        // for the lock it is about. Clearing the text afterwards keeps later rounds from writing
        // the date again.
        if (!closedTo.isEmpty())
            serverSql(QStringLiteral("update acc_close_date set c_date = '%1' where type = 6").arg(closedTo));
        closedTo.clear();
        // Each round logs in afresh, so the session has to be closed before the next one starts.
        logout();
    }
}

// Two invoices alike but for one thing: the first has been pre-posted, the second still waits on
// the tray. The same button and the same answer must leave the first and delete the second.
TEST_F(SupplierStornoTest, AReturnDeletesTheInvoiceOnlyBeforeTheBooksTookIt)
{
    // The two invoices bring 2 + 2 discs and the return takes 2 away, so the stock must end 2
    // above this figure.
    const QString before = discsInStore();
    const qint64 kept = receivedInvoice(97321, QStringLiteral("ANK-2026/7321"));
    const qint64 returned = receivedInvoice(97322, QStringLiteral("ANK-2026/7322"));
    ASSERT_GT(kept, 0);
    ASSERT_GT(returned, 0);
    // The accounting took the first over already.
    prePost(trayKey(kept));
    loginAdmin();
    {
        TBillheader_search_frm w;
        search(w, QStringLiteral("ANK-2026/7321"));
        // The question is answered with Yes, so it is the check after it that keeps the invoice,
        // and its message must be the last one.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w.b_delete, Qt::LeftButton);
        EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Biztosan visszaküldi a számlát a szállítónak?")));
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("A számla nem törölhető, a könyvelés már átvette!"));
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where inv_id = %1").arg(kept)),
                  QStringLiteral("1"));
    }
    {
        // A new window with its own search, so nothing is carried over from the refused return.
        TBillheader_search_frm w;
        search(w, QStringLiteral("ANK-2026/7322"));
        // Answered No, nothing happens.
        dialogs.answerNext(mrNo);
        QTest::mouseClick(w.b_delete, Qt::LeftButton);
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where inv_id = %1").arg(returned)),
                  QStringLiteral("1"));
        // The same window and row again: the No before must have left the invoice listed and the
        // button usable.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w.b_delete, Qt::LeftButton);
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where inv_id = %1").arg(returned)),
                  QStringLiteral("0"))
            << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(serverValue(QStringLiteral("select count(*) from inv_item where inv_id = %1").arg(returned)),
                  QStringLiteral("0"));
        // The window has read its list again after the deletion, and the search for this number
        // finds nothing.
        EXPECT_EQ(w.q_inv->RecordCount(), 0);
    }
    // Its discs went back; the kept invoice's stay.
    EXPECT_EQ(discsInStore().toDouble(), before.toDouble() + 2);
    // The waiting tray row has to go with the invoice, or the pre-posting could still take over an
    // invoice that no longer exists.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from tmp_talca_szamla_fej where t_szlafej_kulsoid = 'S%1'")
                              .arg(returned)),
              QStringLiteral("0"));
}

// An issued invoice another system made is only taken back: "Visszaküld" deletes it as a
// supplier's invoice is given back.
TEST_F(SupplierStornoTest, AnIssuedInvoiceOfAnotherSystemIsGivenBack)
{
    // Inserted directly, since receivedInvoice can only write a supplier's invoice. What sets this
    // one apart is in_out '2' together with external_invoice_indicator 'y'. The amounts agree:
    // 10000 net and 27 percent, 2700, make 12700.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_guid, inv_type_id, in_out, prefix, cus_id, "
                             "filing_prefix, create_date, perform_date, vat_date, inv_year, inv_serial, site_id, "
                             "currency_id, rate, gross_value, curr_netto, curr_vat, inv_value, tax_value, to_pay, "
                             "paytype_id, external_invoice_indicator) values (97361, 'ext-97361', 1, '2', 'SZ', 2, "
                             "'KULSO-97361', trunc(sysdate), trunc(sysdate), trunc(sysdate), 0, 97361, 1, 1, 1, "
                             "12700, 10000, 2700, 10000, 2700, 12700, 2, 'y')"));
    // The line names no article, only a text, and serves to show that the lines are deleted
    // together with the head.
    serverSql(QStringLiteral("insert into inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, "
                             "price, curr_price, netto, tax_value, curr_netto, curr_vat, tax_id, tax_rate) values "
                             "(97361, 97361, 7, 1, 'Külső számla tétel', 1, 10000, 10000, 10000, 2700, 10000, 2700, "
                             "1, 27)"));
    loginAdmin();
    TBillheader_search_frm w;
    search(w, QStringLiteral("KULSO-97361"));
    // The two buttons part here: cancelling is off and giving back is on, while a supplier's
    // invoice not yet cancelled has both.
    EXPECT_FALSE(w.b_storno->isEnabled());
    ASSERT_TRUE(w.b_delete->isEnabled());
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.b_delete, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Biztosan visszaküldi a számlát a szállítónak?")));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where inv_id = 97361")), QStringLiteral("0"))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from inv_item where inv_id = 97361")), QStringLiteral("0"));
}

// Opens the correction, looks at the prepared voucher while the form is up, closes the form
// without writing and then checks the one server call that prepared the voucher.
TEST_F(SupplierStornoTest, ACorrectionOpensTheSupplierInvoiceFormOnThePreparedVoucher)
{
    const qint64 id = receivedInvoice(97331, QStringLiteral("ANK-2026/7331"));
    ASSERT_GT(id, 0);
    loginAdmin();
    TBillheader_search_frm w;
    search(w, QStringLiteral("ANK-2026/7331"));
    ASSERT_TRUE(w.b_jovair->isEnabled());
    // Empties the record of calls sent so far, so that the next takeSent returns only what the
    // correction sent.
    takeSent();
    int head = 0, partner = 0;
    QString reference, original;
    OnModal<TCertify_frm> form([&](TCertify_frm *f) {
        head = f->temp_head_id;
        partner = f->customer_id;
        reference = f->e_ref_invoice->text();
        // Has to be read before the form is closed, because closing drops the prepared row in
        // move_temp_head.
        original = serverValue(QStringLiteral("select original_id || '|' || prefix || '|' || customer from "
                                              "move_temp_head where temp_head_id = %1")
                                   .arg(head));
        // Closed without writing, the prepared voucher dropped.
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        // Closing brings up a question while this click is still running, so the handler that
        // answers it stands before the click.
        QTest::mouseClick(f->b_close, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_jovair, Qt::LeftButton);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    // The head only, for the invoice, in the home currency's decimals.
    QList<QJsonObject> calls;
    // Each entry holds the procedure's name and then a list of name and value pairs. The names are
    // compared without regard to case and the pairs are put under lower-case keys, so neither
    // spelling nor order matters to the checks.
    for (const QJsonArray &p : qiro::test::paramsOf(takeSent(), QStringLiteral("db.execute_procedure"))) {
        if (p.at(0).toString().compare(QLatin1String("READ_INVOICE_STORNO_ITEMS"), Qt::CaseInsensitive) != 0)
            continue;
        QJsonObject byName;
        for (const QJsonValue &v : p.at(1).toArray())
            byName.insert(v.toObject().value(QStringLiteral("name")).toString().toLower(),
                          v.toObject().value(QStringLiteral("value")));
        calls << byName;
    }
    // ASSERT, because first() must not be called on an empty list. A second call would mean the
    // voucher was prepared twice.
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls.first().value(QStringLiteral("ponly_head")).toString(), QStringLiteral("y"));
    EXPECT_EQ(calls.first().value(QStringLiteral("phead")).toVariant().toLongLong(), id);
    EXPECT_EQ(calls.first().value(QStringLiteral("pdec")).toVariant().toInt(), dm->AmountDecimals());
    EXPECT_GT(head, 0);
    EXPECT_EQ(partner, kWholesaler);
    EXPECT_EQ(reference, QStringLiteral("ANK-2026/7331"));
    // The prepared voucher keeps the corrected invoice as a negative id: for invoice 500 the text
    // is -500|BSZ|203.
    EXPECT_EQ(original, QStringLiteral("-%1|BSZ|%2").arg(id).arg(kWholesaler));
    // The correction was not written: nothing else changed.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where original_inv_id = %1").arg(id)),
              QStringLiteral("0"));
}

// The stated gross reads as the amounts beside it: grouped in thousands when the voucher
// opens and again when the user leaves it after typing a figure of his own.
TEST_F(SupplierStornoTest, TheStatedGrossShowsGroupedAsTheOtherAmounts)
{
    const qint64 id = receivedInvoice(97341, QStringLiteral("ANK-2026/7341"));
    ASSERT_GT(id, 0);
    loginAdmin();
    TBillheader_search_frm w;
    search(w, QStringLiteral("ANK-2026/7341"));
    ASSERT_TRUE(w.b_jovair->isEnabled());
    // The stored invoice as the invoice lists open it, to look at.
    QString opened, grossShown;
    OnModal<TCertify_frm> copy([&](TCertify_frm *f) {
        // Both figures are read from the open form: the gross as it was stated and the gross
        // summed from the lines, which must look alike.
        opened = f->ne_inv_brutto->text();
        grossShown = f->ne_brutto->text();
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(f->b_close, Qt::LeftButton);
        // The form is only looked at here, and if the close button leaves it open, it is ended by
        // force so that the call below can return.
        if (f->isVisible())
            f->done(QDialog::Rejected);
    });
    TModuleOpeners::Call(nullptr, QStringLiteral("OpenSupplierInvoice"), {id, true}, QStringLiteral("finance"));
    ASSERT_TRUE(copy.answered()) << dialogs.messages().join(u'|').toStdString();
    // The invoice's 24 892 as it was stated, grouped as the gross of its lines beside it.
    EXPECT_EQ(grossShown, QStringLiteral("24\u00a0892"));
    // The separator is a no-break space, so an ordinary space in the expected text would not
    // match.
    EXPECT_EQ(opened, QStringLiteral("24\u00a0892"));

    // A correction of it, where the user types the stated gross.
    QString typed, leftWith;
    // Stays false if the handler never runs, so the test cannot pass without having seen the
    // field.
    bool editable = false;
    OnModal<TCertify_frm> form([&](TCertify_frm *f) {
        editable = !f->ne_inv_brutto->isReadOnly();
        // The figure is grouped when the field loses the focus, and a window that is not active
        // does not handle focus as it would for a user.
        EXPECT_TRUE(qiro::test::showAndActivate(f));
        f->ne_inv_brutto->setFocus();
        // The field opens with a figure in it; selecting it lets the typed digits replace it and
        // not be added to it.
        f->ne_inv_brutto->selectAll();
        qiro::test::typeText(f->ne_inv_brutto, QStringLiteral("1234567"));
        // Read before Tab: while the user is still in the field the digits stay as typed, and only
        // leaving it turns 1234567 into the grouped form.
        typed = f->ne_inv_brutto->text();
        QTest::keyClick(f->ne_inv_brutto, Qt::Key_Tab);
        leftWith = f->ne_inv_brutto->text();
        OnModal<Tbigqfrm> drop([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(f->b_close, Qt::LeftButton);
    });
    QTest::mouseClick(w.b_jovair, Qt::LeftButton);
    ASSERT_TRUE(form.answered()) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(editable);
    EXPECT_EQ(typed, QStringLiteral("1234567")) << "typed as it stands";
    EXPECT_EQ(leftWith, QStringLiteral("1\u00a0234\u00a0567"));
}

// The search is called without its window being worked by hand: it goes straight to one invoice
// and its cancellation. The caller has already asked the question, so only the window for the
// supplier's number may come up, and giving that up must change nothing.
TEST_F(SupplierStornoTest, ADirectCancellationWithoutTheQuestionStillAsksTheMemo)
{
    const qint64 id = receivedInvoice(97341, QStringLiteral("ANK-2026/7341"));
    ASSERT_GT(id, 0);
    loginAdmin();
    bool opened = false;
    OnModal<Tstornol_memo_frm> memo([&](Tstornol_memo_frm *d) {
        opened = true;
        d->reject();
    });
    // Names the one invoice by id and the action to run on it. skipSupplierConfirm leaves out the
    // yes or no question, not the cancellation window.
    TInvoiceHeaderSearchArgs args;
    args.directSearch = true;
    args.onlyInvId = int(id);
    args.action = QStringLiteral("S");
    args.skipSupplierConfirm = true;
    args.editMode = true;
    // No reply is queued for a question, as none is expected; the messages from here on are
    // searched for its text.
    const qsizetype seen = dialogs.messages().size();
    // The call returns false because the window was rejected and nothing was cancelled.
    EXPECT_FALSE(ShowInvoiceHeaderSearch(args));
    EXPECT_TRUE(opened);
    EXPECT_FALSE(dialogs.messages().mid(seen).contains(QStringLiteral("Biztosan stornózza a számlát?")));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from invoice where inv_std_id = %1").arg(id)),
              QStringLiteral("0"));
    // Giving up must also leave no lock behind, or the invoice would stay blocked for the next
    // user.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where table_name = 'INVOICE'")),
              QStringLiteral("0"));
}

} // namespace
