// The ageing list: its bucket columns from the server, the items of the account
// window's query aged by the reference server, the two ageing keys of the query, and the
// due list's ageing without the account window.

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/clock.h"
#include "base/jsondoc.h"
#include "controls/zdateedit.h"
#include "controls/zgrid.h"
#include "finance/accounts/ageinglist.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/common/financeservices.h"
#include "finance/desks/paymentdeadlines.h"
#include "controls/zdateutils.h"
#include "rpc/rpcdataset.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace choosertest;

namespace {

// Checks how unpaid items are spread over the ageing buckets, and how the buckets themselves are
// edited. The fixture replaces the server's buckets and seeds one partner whose items fall on
// known sides of the limits; each test logs in for itself, so it can change the data first. The
// list is modal: a handler set up beforehand runs while it is open, copies out what the test needs
// and closes it, and the checks follow afterwards. Calls to the server are recorded, and takeSent
// before an action keeps earlier calls out of the count.
class AgeingListTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterCustomerAccounts();
        const QDate today = qiro::ClockNow().date();
        const auto day = [&](int offset) { return today.addDays(offset).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"); };
        // Whatever buckets the server starts with are removed, so the columns and counts expected
        // below depend on these three alone.
        serverSql(QStringLiteral("delete from payment_deadline_bucket"));
        // max_day is the last day late that a bucket takes and also names its column: 10 days late
        // goes to d15, 20 and 30 to d45. 300 is past the last limit and stays in d120.
        serverSql(QStringLiteral("insert into payment_deadline_bucket (max_day, description) values "
                                 "(15, 'Két hétig'), (45, 'Másfél hónapig'), (120, 'Négy hónapon túl')"));
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address, cus_tel) values "
                                 "(31951, 'Korosító Bt.', 'Eger', 'Dobó tér 2.', '+36 36 555 0195')"));
        // Not due; 10, 30 and 300 days late; one fully paid; one supplier invoice 20 days late.
        serverSql(QStringLiteral(
                      "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                      "document_type_id, document_number, filing_number, document_date, payment_deadline_date, "
                      "cus_debit_amount, cus_credit_amount, sup_debit_amount, sup_credit_amount) values "
                      "(31951, '{K-1}', 31951, 1, 1, 'SZ-K/1', 'I-K/1', '%1', '%2', 11000, 0, 0, 0), "
                      "(31952, '{K-2}', 31951, 1, 1, 'SZ-K/2', 'I-K/2', '%1', '%3', 22000, 0, 0, 0), "
                      "(31953, '{K-3}', 31951, 1, 1, 'SZ-K/3', 'I-K/3', '%1', '%4', 33000, 0, 0, 0), "
                      "(31954, '{K-4}', 31951, 1, 1, 'SZ-K/4', 'I-K/4', '%1', '%5', 44000, 0, 0, 0), "
                      "(31955, '{K-5}', 31951, 1, 1, 'SZ-K/5', 'I-K/5', '%1', '%3', 55000, 0, 0, 0), "
                      "(31956, '{K-6}', 31951, 1, 3, 'BK-K/6', 'B-K/6', '%1', null, 0, 55000, 0, 0), "
                      "(31957, '{K-7}', 31951, 2, 1, 'AT-K/7', 'BE-K/7', '%1', '%6', 0, 0, 66000, 0)")
                      .arg(day(-320), day(3), day(-10), day(-30), day(-300), day(-20)));
        // The payment covers the whole 55000 of SZ-K/5, so that item is late by its deadline but
        // has nothing left to pay.
        serverSql(QStringLiteral("insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, "
                                 "amount_curr, relation_date, record_create_date) values ('{KR-1}', '{K-5}', "
                                 "'{K-6}', 55000, 55000, '%1', '%1')")
                      .arg(day(-5)));
    }

    // The value of a field in the list's row of the document, or "<no row>".
    static QString valueOf(Tfrmkorlist *w, const QString &document, const char *field)
    {
        // Reads the dataset itself, so a row that the grid's filter hides is found as well; shown
        // below answers for the grid.
        TZRpcClientDBDataset *rows = w->q_items();
        for (int p = 0; p < rows->RecordCount(); ++p)
            if (rows->ValueAt(p, rows->FindField(QStringLiteral("document_number"))).toString() == document) {
                // A missing column and a missing row give different texts, so a failed check tells
                // which it was. An empty amount reads as 0. QString::number keeps six significant
                // digits: 11000 gives "11000", but 1234567 would give "1.23457e+06", so test
                // amounts should stay short.
                const TField *f = rows->FindField(QLatin1String(field));
                return f ? QString::number(rows->ValueAt(p, f).toDouble()) : QStringLiteral("<no field>");
            }
        return QStringLiteral("<no row>");
    }

    // Whether the grid shows (passes its filter) the document's row.
    static bool shown(Tfrmkorlist *w, const QString &document)
    {
        // The engine counts the rows that pass the filter, and dataRowPosition turns such a row
        // into its position in the dataset, where the document number is read.
        TZRpcClientDBDataset *rows = w->q_items();
        for (int i = 0; i < w->grid->Engine().dataRowCount(); ++i) {
            const int p = w->grid->Engine().dataRowPosition(i);
            if (rows->ValueAt(p, rows->FindField(QStringLiteral("document_number"))).toString() == document)
                return true;
        }
        return false;
    }
};

} // namespace

TEST_F(AgeingListTest, TheAccountWindowsItemsFallIntoTheServersBucketsAndTheQueryKeysEmptyAgain)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TujfolyszForm w(nullptr, TAccountWindowMode());
    w.show();
    w.SetCustomer(31951);
    // "Mind" has no ageing: the list needs one side.
    w.RG_tipus->setCurrentIndex(0);
    EXPECT_FALSE(w.korosodasBtn->isEnabled());
    w.RG_tipus->setCurrentIndex(1);
    // Asserted because a click on a disabled button would open nothing.
    ASSERT_TRUE(w.korosodasBtn->isEnabled());
    w.RG_kif->setCurrentIndex(1); // settled items too: the list still leaves them out
    // Drops the calls made while the window was being set up, so that the single query expected
    // below is the list's own.
    takeSent();
    QStringList captions;
    std::map<std::string, QString> values;
    // The flags start with the values that fail, so a handler that never ran cannot pass for a
    // good result.
    bool paidShown = true, condition = false, collapsed = false;
    // Runs inside the click on the ageing button, while the list is open. Its results are copied
    // to locals because the list is closed by the time they are checked.
    OnModal<Tfrmkorlist> modal([&](Tfrmkorlist *l) {
        // Bucket columns are told from the fixed ones by their name, a d followed by digits. They
        // are collected in grid order, so the comparison below checks the order as well.
        for (int i = 0; i < l->grid->ColumnCount(); ++i)
            if (QRegularExpression(QStringLiteral("^d\\d+$")).match(l->grid->GetColumn(i)->FieldName()).hasMatch())
                captions << l->grid->GetColumn(i)->FieldName() + u'=' + l->grid->GetColumn(i)->Caption();
        for (const char *doc : {"SZ-K/1", "SZ-K/2", "SZ-K/3", "SZ-K/4"})
            for (const char *f : {"nincs", "d15", "d45", "d120"})
                values[std::string(doc) + '.' + f] = valueOf(l, QString::fromLatin1(doc), f);
        // False needs two things: the paid item is among the rows received, and the grid does not
        // show it. A row missing from the data counts as a failure, since then the filter would
        // not have been tested.
        paidShown = shown(l, QStringLiteral("SZ-K/5")) || valueOf(l, QStringLiteral("SZ-K/5"), "ossz") == QLatin1String("<no row>");
        condition = l->m_feltetel->toPlainText() == w.Subtitle() && !w.Subtitle().isEmpty();
        // Expanded groups would show all data rows plus the group rows, so fewer grid rows than
        // data rows means the groups are closed.
        collapsed = l->grid->IsGrouped() && l->grid->RowCount() < l->grid->Engine().dataRowCount();
        QTest::mouseClick(l->kilepBtn, Qt::LeftButton);
    });
    QTest::mouseClick(w.korosodasBtn, Qt::LeftButton);
    ASSERT_TRUE(modal.answered());
    EXPECT_EQ(captions, (QStringList{QStringLiteral("d15=Két hétig"), QStringLiteral("d45=Másfél hónapig"),
                                     QStringLiteral("d120=Négy hónapon túl")}));
    // Each item has its amount in one column and zero in the other three, so an amount counted in
    // two buckets fails too.
    const struct
    {
        const char *doc;
        const char *nincs, *d15, *d45, *d120;
    } expected[] = {
        {"SZ-K/1", "11000", "0", "0", "0"},  // due in three days
        {"SZ-K/2", "0", "22000", "0", "0"},  // ten days late
        {"SZ-K/3", "0", "0", "33000", "0"},  // thirty days late
        {"SZ-K/4", "0", "0", "0", "44000"},  // beyond the last bucket: kept in it
    };
    for (const auto &e : expected) {
        const std::string d = e.doc;
        EXPECT_EQ(values[d + ".nincs"], QLatin1String(e.nincs)) << d;
        EXPECT_EQ(values[d + ".d15"], QLatin1String(e.d15)) << d;
        EXPECT_EQ(values[d + ".d45"], QLatin1String(e.d45)) << d;
        EXPECT_EQ(values[d + ".d120"], QLatin1String(e.d120)) << d;
    }
    EXPECT_FALSE(paidShown);
    EXPECT_TRUE(condition);
    EXPECT_TRUE(collapsed);

    const QList<QJsonArray> sent = paramsOf(takeSent(), QStringLiteral("current_accounting.get_account"));
    ASSERT_EQ(sent.size(), 1);
    // The first argument of the one call made; it holds the query document.
    const QJsonObject doc = sent.at(0).at(0).toObject();
    EXPECT_EQ(doc.value(QStringLiteral("korosodas")).toString(), QStringLiteral("y"));
    EXPECT_EQ(doc.value(QStringLiteral("switch_not")).toString(), QStringLiteral("y"));
    EXPECT_EQ(doc.value(QStringLiteral("types")).toInt(), 1);
    EXPECT_EQ(doc.value(QStringLiteral("akt_cus")).toInt(), 31951);
    // The window's query keeps the keys, empty, for what it hands on next.
    const QJsonObject kept = QJsonDocument::fromJson(qiro::toJsonText(w.Params()).toUtf8()).object();
    EXPECT_EQ(kept.value(QStringLiteral("korosodas")), QJsonValue(QString()));
    EXPECT_EQ(kept.value(QStringLiteral("switch_not")), QJsonValue(QString()));
}

TEST_F(AgeingListTest, WithoutBucketsOnlyTheFixedColumnsShowAndPickingModesHaveNoList)
{
    serverSql(QStringLiteral("delete from payment_deadline_bucket"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // -1 means the handler never ran; it sets 0 before counting, so 0 means the list opened
    // without bucket columns.
    int bucketColumns = -1;
    QString notDue;
    OnModal<Tfrmkorlist> modal([&](Tfrmkorlist *l) {
        bucketColumns = 0;
        for (int i = 0; i < l->grid->ColumnCount(); ++i)
            bucketColumns += QRegularExpression(QStringLiteral("^d\\d+$")).match(l->grid->GetColumn(i)->FieldName()).hasMatch();
        // An item that is not due needs no bucket, so its amount must still be there.
        notDue = valueOf(l, QStringLiteral("SZ-K/1"), "nincs");
        QTest::keyClick(l, Qt::Key_Escape);
    });
    // The query is put together by hand to open the list without an account window: one side, one
    // partner, and an empty partner guid.
    QVariant query;
    JsonNewObject(query);
    JsonPut(query, QStringLiteral("types"), 1);
    JsonPut(query, QStringLiteral("akt_cus"), 31951);
    JsonPut(query, QStringLiteral("akt_cus_guid"), QString());
    TFinanceServices::ShowAgeingList(nullptr, query, QStringLiteral("Korosító Bt."));
    ASSERT_TRUE(modal.answered());
    EXPECT_EQ(bucketColumns, 0);
    EXPECT_EQ(notDue, QStringLiteral("11000"));

    TAccountWindowMode choose;
    choose.choose = true;
    TujfolyszForm picker(nullptr, choose);
    // The picker is never shown, so isVisible would be false for any of its buttons. isVisibleTo
    // tells whether the button would appear along with its window.
    EXPECT_FALSE(picker.korosodasBtn->isVisibleTo(&picker));
}

TEST_F(AgeingListTest, TheDueListsAgeingAsksOneSideOfEveryPartnerByDeadlineWithoutTheWindow)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QDate today = qiro::ClockNow().date();
    takeSent();
    QString supplierLate, customerRow;
    bool accountWindowShown = false;
    OnModal<Tfrmkorlist> modal([&](Tfrmkorlist *l) {
        supplierLate = valueOf(l, QStringLiteral("AT-K/7"), "d45");
        // SZ-K/2 is 10 days late and so within the 60 days asked for. If its row is missing, that
        // is because of its side, not its date.
        customerRow = valueOf(l, QStringLiteral("SZ-K/2"), "ossz");
        // The list is open at this moment, so an account window shown on the way to it would be
        // among the top-level widgets.
        for (QWidget *top : QApplication::topLevelWidgets())
            accountWindowShown = accountWindowShown || (qobject_cast<TujfolyszForm *>(top) && top->isVisible());
        l->reject();
    });
    // Side 2 is the supplier's. Yesterday is the day the ageing is counted to and arrives as
    // vdatig; the day 60 days back arrives as fiz_tol.
    TFinanceServices::ShowDueItemsAgeing(nullptr, 2, today.addDays(-1), today.addDays(-60), today);
    ASSERT_TRUE(modal.answered());
    EXPECT_FALSE(accountWindowShown);
    // Twenty days late as of today, nineteen as of yesterday: the second bucket either way.
    EXPECT_EQ(supplierLate, QStringLiteral("66000"));
    EXPECT_EQ(customerRow, QStringLiteral("<no row>"));
    const QList<QJsonArray> sent = paramsOf(takeSent(), QStringLiteral("current_accounting.get_account"));
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject doc = sent.at(0).at(0).toObject();
    EXPECT_EQ(doc.value(QStringLiteral("types")).toInt(), 2);
    EXPECT_EQ(doc.value(QStringLiteral("in_out")).toInt(), 0);
    // -1 stands for no single partner.
    EXPECT_EQ(doc.value(QStringLiteral("akt_cus")).toInt(), -1);
    EXPECT_EQ(doc.value(QStringLiteral("fiz_tol")).toString(), today.addDays(-60).toString(QStringLiteral("yyyy.MM.dd")));
    // Compares the beginning only, so a time after the date does not matter.
    EXPECT_TRUE(doc.value(QStringLiteral("vdatig")).toString().startsWith(today.addDays(-1).toString(QStringLiteral("yyyy.MM.dd"))));
}

TEST_F(AgeingListTest, TheBucketsAreReplacedWholeAndABadLimitChangesNothing)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // Sends a whole set of buckets and returns an empty text on success or the server's message on
    // refusal. The limits travel as text, which is what lets the test send one that is not a
    // number.
    const auto write = [&](const QList<std::pair<const char *, const char *>> &buckets) -> QString {
        QVariantList rows;
        for (const auto &[days, name] : buckets) {
            QVariant row;
            JsonNewObject(row);
            JsonPut(row, QStringLiteral("max_day"), QLatin1String(days));
            JsonPut(row, QStringLiteral("description"), QString::fromUtf8(name));
            rows << row;
        }
        QVariant array;
        JsonNewArrayOf(rows, array);
        try {
            session->Call(QStringLiteral("current_accounting.write_payment_deadlines"), {array});
            return QString();
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    };
    const auto bucket = [](const char *days, const char *name) { return std::pair{days, name}; };
    EXPECT_EQ(write({bucket("30", "Egy hónapig"), bucket("90", "Három hónapig")}), QString());
    // The rows are sorted in the inner query because group_concat takes them in the order it
    // receives them.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(max_day || ':' || description, ',') from "
                                         "(select * from payment_deadline_bucket order by max_day)")),
              QStringLiteral("30:Egy hónapig,90:Három hónapig"));
    // The first bucket of this set is valid and the second is not. The count of 2 checked next
    // shows that neither the old rows were deleted nor the valid one added: the set is taken whole
    // or not at all.
    EXPECT_TRUE(write({bucket("60", "Két hónapig"), bucket("sok", "Hibás")}).contains(QStringLiteral("sok")));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from payment_deadline_bucket")), QStringLiteral("2"));
    // An empty set is accepted and leaves no buckets, so it is not treated as nothing to do.
    EXPECT_EQ(write({}), QString());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from payment_deadline_bucket")), QStringLiteral("0"));
}

namespace {

// Types into a cell as a user does: F2, the text, Enter.
void typeIntoCell(TZcxGridDBTableView *tv, int row, int column, const QString &text)
{
    // Lets pending events, such as those of a row just added, be handled before the cell is looked
    // up.
    QCoreApplication::processEvents();
    tv->setFocus();
    tv->setCurrentIndex(tv->model()->index(row, column));
    QTest::keyClick(tv, Qt::Key_F2);
    QLineEdit *editor = nullptr;
    // The view may hold more than one editor of this name; the visible one belongs to the cell
    // just opened.
    for (QLineEdit *e : tv->findChildren<QLineEdit *>(QStringLiteral("CellEditor")))
        if (e->isVisible())
            editor = e;
    // A failure here leaves this function only; the calling test goes on and reports its own
    // failures too.
    ASSERT_TRUE(editor);
    // The typed text must replace the old content, not be added to it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // Return commits the cell, and the events it causes are handled before the next cell is
    // opened.
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(AgeingListTest, TheDueListsModesMoveTheFromDateAndItsListAsksTheChosenSide)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QDate today = qiro::ClockNow().date();
    Tfrmkkiegy_nap w(nullptr);
    w.show();
    EXPECT_EQ(qiro::ToOptionalQDate(w.fiztol->Date()), today.addDays(-120));
    EXPECT_EQ(qiro::ToOptionalQDate(w.fizig->Date()), today);
    // In the second mode there is no from-date: the field is hidden and also emptied, so no old
    // date can slip into the query.
    w.RG_mode->setCurrentIndex(1);
    EXPECT_FALSE(w.fiztol->isVisible());
    EXPECT_FALSE(w.fiztol->HasDateText());
    // The index is one less than the side sent: 1 here becomes types 2 in the query, the
    // supplier's side.
    w.RG_side->setCurrentIndex(1);
    takeSent();
    QString supplierLate;
    OnModal<Tfrmkorlist> modal([&](Tfrmkorlist *l) {
        supplierLate = valueOf(l, QStringLiteral("AT-K/7"), "d45");
        l->reject();
    });
    QTest::mouseClick(w.listaBtn, Qt::LeftButton);
    ASSERT_TRUE(modal.answered());
    EXPECT_EQ(supplierLate, QStringLiteral("66000"));
    const QList<QJsonArray> sent = paramsOf(takeSent(), QStringLiteral("current_accounting.get_account"));
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject doc = sent.at(0).at(0).toObject();
    EXPECT_EQ(doc.value(QStringLiteral("types")).toInt(), 2);
    EXPECT_EQ(doc.value(QStringLiteral("fiz_tol")).toString(), QString());
    // Back to the range: the from-date is today less 120 days again.
    w.RG_mode->setCurrentIndex(0);
    EXPECT_TRUE(w.fiztol->isVisible());
    EXPECT_EQ(qiro::ToOptionalQDate(w.fiztol->Date()), today.addDays(-120));
}

TEST_F(AgeingListTest, TheRegisterSendsItsRowsInGridOrderAsTextsAndClosesOnARefusalToo)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    {
        Tpayment_deadlines_frm w(nullptr);
        // Its help is the pay types' page.
        EXPECT_EQ(w.Topic(), QStringLiteral("html/paytype.html"));
        ASSERT_TRUE(w.Load());
        w.show();
        // Cell editing needs focus and a visible editor, so the window has to be on the screen
        // before any typing.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_EQ(w.Rows()->RecordCount(), 3);
        // The middle bucket goes; a new one is written at the end of the grid.
        w.tv->SetFocusedRowIndex(1);
        QTest::mouseClick(w.b_delete, Qt::LeftButton);
        QTest::mouseClick(w.b_new, Qt::LeftButton);
        // Deleting 45 left 15 and 120, so the new row has index 2. Column 0 is the limit, column 1
        // the name.
        typeIntoCell(w.tv, 2, 0, QStringLiteral("200"));
        typeIntoCell(w.tv, 2, 1, QStringLiteral("200 napon tul"));
        takeSent();
        QTest::mouseClick(w.b_ok, Qt::LeftButton);
        EXPECT_EQ(w.result(), QDialog::Accepted);
        const QList<QJsonArray> sent = paramsOf(takeSent(), QStringLiteral("current_accounting.write_payment_deadlines"));
        ASSERT_EQ(sent.size(), 1);
        const QJsonArray rows = sent.at(0).at(0).toArray();
        ASSERT_EQ(rows.size(), 3);
        // JSON strings, not numbers: QJsonValue compares the type too, so a number 15 would fail
        // here.
        EXPECT_EQ(rows.at(0).toObject().value(QStringLiteral("max_day")), QJsonValue(QStringLiteral("15")));
        EXPECT_EQ(rows.at(2).toObject().value(QStringLiteral("max_day")), QJsonValue(QStringLiteral("200")));
        EXPECT_EQ(rows.at(2).toObject().value(QStringLiteral("description")), QJsonValue(QStringLiteral("200 napon tul")));
    }
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(max_day, ',') from (select max_day from "
                                         "payment_deadline_bucket order by max_day)")),
              QStringLiteral("15,120,200"));
    // A limit that is no number: the server refuses, the window still closes, nothing changes.
    Tpayment_deadlines_frm w(nullptr);
    ASSERT_TRUE(w.Load());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // A valid change made next to the bad one; the server must not keep it either.
    typeIntoCell(w.tv, 0, 1, QStringLiteral("Atnevezve"));
    // The limit is emptied through the dataset. First makes the renamed row the current one, and a
    // field can be set only between Edit and Post.
    w.Rows()->First();
    w.Rows()->Edit();
    w.Rows()->FieldByName(QStringLiteral("max_day"))->SetValue(QVariant());
    w.Rows()->Post();
    takeSent();
    QTest::mouseClick(w.b_ok, Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    // Shows that the rows were really sent, so the unchanged name below comes from the server's
    // refusal and not from a call that was never made.
    EXPECT_EQ(paramsOf(takeSent(), QStringLiteral("current_accounting.write_payment_deadlines")).size(), 1);
    EXPECT_EQ(serverValue(QStringLiteral("select description from payment_deadline_bucket where max_day = 15")),
              QStringLiteral("Két hétig"));
}
