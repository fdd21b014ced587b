// The bank data query: the serial as the server keeps it, the documents it sends, and
// the window against the reference server (the statements of an account with their items,
// the event log's statement whatever the criteria say, the statement's change log).

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "shell/neighbourservices.h"
#include "finance/core/bankquerydocs.h"
#include "finance/desks/bankquery.h"
#include "finance/desks/cashlogs.h"
#include "rpc/rpcdataset.h"

#include <QComboBox>
#include <QFrame>
#include <QScopeGuard>
#include <QLineEdit>
#include <QPushButton>

using namespace choosertest;

// BankSerialText keeps the number's value and pads it on the left. "7" becomes "007", "0042" first
// loses its surplus zero and ends as "042", and "1234" is already longer than three digits and
// stays whole. Blanks round the number are dropped, and an empty serial stays empty instead of
// turning into "000".
TEST(BankQueryDocsTest, TheSerialIsPaddedToThreeDigitsOnlyWhenAsked)
{
    const struct
    {
        const char *typed;
        bool three;
        const char *sent;
    } cases[] = {{"7", true, "007"}, {"0042", true, "042"}, {"1234", true, "1234"},
                 {"7", false, "7"},  {"", true, ""},        {" 12 ", true, "012"}};
    // The typed text is streamed into the failure message, because the rows of the table share one
    // expectation.
    for (const auto &tc : cases)
        EXPECT_EQ(BankSerialText(QString::fromLatin1(tc.typed), tc.three), QString::fromLatin1(tc.sent))
            << tc.typed;
}

// One criteria object is changed step by step, so each expectation builds on the settings made
// above it. The order is heads only, heads with items, then a head guid that pushes the other
// criteria out.
TEST(BankQueryDocsTest, TheEventLogsStatementAndTheHeadsOnlyLayoutSendFewerKeys)
{
    TBankQueryCriteria c;
    c.bankId = 3;
    c.serial = QStringLiteral("5");
    c.inOut = 1;
    c.pretenceIds = {9};
    c.shortDateFormat = QStringLiteral("yyyy.MM.dd.");
    // The document is turned into JSON text and parsed back, so the names compared are those that
    // would travel to the server. Sorting is by character code, which puts the capital S of
    // ShortDateFormat before the lower-case names.
    const auto keys = [](const QVariant &doc) {
        QStringList names = QJsonDocument::fromJson(qiro::toJsonText(doc).toUtf8()).object().keys();
        names.sort();
        return names.join(u',');
    };
    // inOut and pretenceIds are set above, yet neither key is in the list while withItems is still
    // off. The customer, date and invoice keys are there although the test never filled them.
    EXPECT_EQ(keys(BuildBankHeadQuery(c)),
              QStringLiteral("ShortDateFormat,bank_id,bank_serial,customer_id,date_from,"
                             "date_to,invoice_number,not_comptetted"));
    c.withItems = true;
    EXPECT_TRUE(keys(BuildBankHeadQuery(c)).contains(QStringLiteral("pretence_ids")));
    // With a head guid set, bankId 3 and serial "5" are still in the criteria, but the document
    // shrinks to the guid and the date format.
    c.headGuid = QStringLiteral("{G}");
    EXPECT_EQ(keys(BuildBankHeadQuery(c)), QStringLiteral("ShortDateFormat,head_guid"));
    // The item query takes its head from the second argument and not from c.headGuid: {H} is sent
    // under "pfej" while the criteria still hold {G}. An invalid variant from JsonReadVar means
    // that the key is absent.
    const QVariant items = BuildBankItemQuery(c, QStringLiteral("{H}"));
    EXPECT_EQ(JsonReadStr(items, QStringLiteral("pfej")), QStringLiteral("{H}"));
    EXPECT_FALSE(JsonReadVar(items, QStringLiteral("bank_id")).isValid());
}

namespace {

// Adds one bank account with two statements and three items to the base session. The tests count
// on these exact rows, so a further statement or item on account 30099 changes their record
// counts.
class BankQueryWindowTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // The statements are dated on the clock's current day, because the first search below
        // leaves the window's period as it opens and must still find them.
        const QString today = qiro::ClockNow().date().toString(Qt::ISODate);
        serverSql(QStringLiteral(
            "insert into bank_rogz (bank_id, code, name, bank_teljes_szam, site_id, deviza) values "
            "(30099, 'TB', 'Teszt Bank', '11111111-22222222-30099', 1, 1)"));
        // The amounts chain: {B1} opens at 1000, less 300 debit plus 500 credit gives 1200, which
        // is the opening balance of {B2}.
        serverSql(QStringLiteral(
                      "insert into bank_document (id, guid, bank_account_id, document_number, "
                      "document_number_external, document_date, opening_balance_amount, debit_amount_total, "
                      "credit_amount_total) values (30091, '{B1}', 30099, 'TB-1', 7, '%1', 1000, 300, 500), "
                      "(30092, '{B2}', 30099, 'TB-2', 8, '%1', 1200, 0, 50)")
                      .arg(today));
        // The items of {B1} add up to its totals, 500 in and 300 out. Customer 2 has an item on
        // both statements but customer 3 on {B1} alone, so a search for customer 3 must return a
        // single head.
        serverSql(
            QStringLiteral("insert into bank_document_item (id, guid, customer_id, item_amount, in_out, "
                           "bank_document_id, item_no, item_amount_curr, currency_iso_code, memo) values "
                           "(30091, '{I1}', 2, 500, 1, 30091, 1, 500, 'HUF', 'Átutalás be'), "
                           "(30092, '{I2}', 3, 300, 2, 30091, 2, 300, 'HUF', 'Átutalás ki'), "
                           "(30093, '{I3}', 2, 50, 1, 30092, 1, 50, 'HUF', 'Kamat jóváírás')"));
    }
};

} // namespace

TEST_F(BankQueryWindowTest, AnAccountsStatementsWithTheirItemsAndTheEventLogsStatementAlone)
{
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    {
        TbnezForm w;
        w.show();
        // findData gives -1 when the account is not in the list. The assertion after it stops the
        // test there, and also when index 0 is current, before a search runs without the wanted
        // bank.
        w.penztComboBox->setCurrentIndex(w.penztComboBox->findData(30099));
        ASSERT_GT(w.penztComboBox->currentIndex(), 0);
        // Index 1 is the layout that shows heads together with their items; index 2, used further
        // down, lists items without going through a head.
        w.RG_tetel->setCurrentIndex(1);
        QTest::mouseClick(w.keresBitBtn, Qt::LeftButton);
        ASSERT_EQ(w.q_tetelek()->RecordCount(), 2);
        EXPECT_EQ(w.pDBGrid->CellText(0, 2), QStringLiteral("7"));
        // The thousands separator is a no-break space, so an ordinary blank in the expected text
        // would not match.
        EXPECT_EQ(w.pDBGrid->CellText(0, 7), QStringLiteral("1\u00a0200")); // 1000 - 300 + 500
        // The items of the current statement follow the head row.
        EXPECT_EQ(w.q_tet()->RecordCount(), 2);
        // Moving the head dataset is enough to change the items: the last head is {B2}, which has
        // one item. No second search is clicked.
        w.q_tetelek()->Last();
        ASSERT_EQ(w.q_tet()->RecordCount(), 1);
        EXPECT_EQ(w.tetgrid->CellText(0, 5), QStringLiteral("Kamat jóváírás"));
        // The items-only layout finds the items of every statement of the account.
        w.RG_tetel->setCurrentIndex(2);
        // The count is 2 items of {B1} plus 1 of {B2}, whichever head was current before.
        QTest::mouseClick(w.keresBitBtn, Qt::LeftButton);
        EXPECT_EQ(w.q_tet()->RecordCount(), 3);
    }
    // From the event log: the statement alone, the other criteria (today only) aside.
    int heads = -1, items = -1;
    // The handler has to be in place before ShowBankQuery, which returns after the window is
    // closed; the click on kilepbtn does that. Both counters start at -1, so a handler that never
    // ran cannot pass for an empty result.
    OnModal<TbnezForm> query([&](TbnezForm *w) {
        heads = w->q_tetelek()->RecordCount();
        // The count is read from an open dataset only; -1 tells "items not opened" apart from "no
        // items".
        items = w->q_tet()->Active() ? w->q_tet()->RecordCount() : -1;
        QTest::mouseClick(w->kilepbtn, Qt::LeftButton);
    });
    // The date passed is 400 days back while {B2} is dated today, yet the statement must be found:
    // its guid decides.
    ShowBankQuery(nullptr, QString(), QStringLiteral("{B2}"), qiro::ClockNow().date().addDays(-400));
    EXPECT_EQ(heads, 1);
    EXPECT_EQ(items, 1);
    // The searches of the first window are in the collected calls as well, since nothing emptied
    // them in between. That is why the last request is the one examined.
    const QList<QJsonArray> sent =
        paramsOf(takeSent(), QStringLiteral("bank_document.get_bank_document_list"));
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.last().at(0).toObject().keys(),
              (QStringList{QStringLiteral("ShortDateFormat"), QStringLiteral("head_guid")}));
}

// Two logged changes of TB-1 are read inside the modal log window, and the values gathered there
// are compared after it has closed. The saved window position is checked in the database at the
// end.
TEST_F(BankQueryWindowTest, TheChangeLogShowsTheFieldChangesOfTheFocusedChange)
{
    serverSql(QStringLiteral(
        "insert into bank_document_log_head values ('{L1}', 'TB-1', 11001, null, '2020-01-01 10:00:00'), "
        "('{L2}', 'TB-1', 11001, null, '2020-01-02 10:00:00')"));
    // The rows cover three cases: 'D' for a deletion, 'I' for a new value, and 'X' as a letter
    // with no meaning of its own. The fourth value is the item's number; null there makes the row
    // a change of the head.
    serverSql(QStringLiteral(
        "insert into bank_document_log_item values (30091, '{L1}', 'D', null, 'item_amount', '5', null), "
        "(30092, '{L2}', 'X', 2, 'item_amount', '30', '300'), "
        "(30093, '{L2}', 'I', null, 'memo', null, 'Átutalás')"));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    QStringList latest, first;
    int heads = 0, headBorder = -1, itemBorder = -1;
    // The order of reading matters. The window opens on the newest change, {L2}, so its items are
    // taken first; First() then goes to {L1}, the older one.
    OnModal<TDocumentLogForm> log([&](TDocumentLogForm *w) {
        heads = w->q_head()->RecordCount();
        latest = w->ShownItems();
        w->q_head()->First();
        first = w->ShownItems();
        // The panel worked in is marked; the output takes its grid.
        EXPECT_TRUE(qiro::test::showAndActivate(w));
        QTest::mouseClick(w->gridItem->viewport(), Qt::LeftButton);
        // A panel that is not found gives -1, which fails the comparison below instead of
        // dereferencing null.
        const auto *headPanel = w->findChild<QFrame *>(QStringLiteral("pnl_head"));
        const auto *itemPanel = w->findChild<QFrame *>(QStringLiteral("pnl_item"));
        headBorder = headPanel ? headPanel->lineWidth() : -1;
        itemBorder = itemPanel ? itemPanel->lineWidth() : -1;
        // The position is set just before closing, and the values 2 and 3 are looked for in
        // saved_form_datas afterwards.
        w->move(2, 3);
        QTest::mouseClick(w->b_close, Qt::LeftButton);
    });
    TbnezForm w;
    w.show();
    w.penztComboBox->setCurrentIndex(w.penztComboBox->findData(30099));
    QTest::mouseClick(w.keresBitBtn, Qt::LeftButton);
    // The log rows carry the document number TB-1, so {B1} must be the current statement when the
    // history button is clicked.
    ASSERT_TRUE(w.q_tetelek()->Locate(QStringLiteral("guid"), QStringLiteral("{B1}"), {}));
    QTest::mouseClick(w.bt_history, Qt::LeftButton);
    EXPECT_EQ(heads, 2);
    // The newest change first: an item's field under its number, any other letter a
    // modification; a head field under the head text.
    ASSERT_EQ(latest.size(), 2);
    // The memo change comes before the amount change although its row has the higher id: the
    // head's field stands ahead of the item's.
    EXPECT_TRUE(latest.at(0).startsWith(QStringLiteral("Fej|Új|"))) << latest.at(0).toStdString();
    // Traced from the second log row: number 2 gives "Tétel: 2", 'X' falls to "Módosítás",
    // item_amount is shown as "Összeg", followed by the old value 30 and the new value 300.
    EXPECT_EQ(latest.at(1), QStringLiteral("Tétel: 2|Módosítás|Összeg|30|300"));
    ASSERT_EQ(first.size(), 1);
    EXPECT_TRUE(first.first().startsWith(QStringLiteral("Fej|Törlés|"))) << first.first().toStdString();
    // The click went into the item grid, so the item panel has the border of 1 and the head panel
    // none.
    EXPECT_EQ(headBorder, 0);
    EXPECT_EQ(itemBorder, 1);
    // The window keeps its place for the next time.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(key_value || '=' || data_value, ',') from "
                                         "(select key_value, data_value from saved_form_datas where "
                                         "form_name = 'bank_history_frm' and key_value in ('left', 'top') "
                                         "order by key_value)")),
              QStringLiteral("left=2,top=3"));
}

TEST_F(BankQueryWindowTest, APartnerBookingCodesAndAProjectNarrowTheSearchAndTheFieldsAnswerTheirKeys)
{
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    // The project slot and the customer hook are shared by the whole program, so the previous
    // functions are kept and put back at the end.
    const auto previousProject = TNeighbourServices::SelectProjectSlot();
    TNeighbourServices::SelectProjectSlot() = [](QWidget *, int, QString &guid, QString &name) {
        guid = QStringLiteral("{PRJ-30099}");
        name = QStringLiteral("Banki projekt");
        return true;
    };
    const auto previousCustomer = TNeighbourServices::CustomerChooserHook();
    int chooserCalls = 0;
    // Counting the calls lets the test tell a lookup from text that merely stayed in the field.
    // The returned id 3 is the customer with an item on {B1} alone.
    TNeighbourServices::CustomerChooserHook() = [&](QWidget *, int, QString &text, int) {
        ++chooserCalls;
        text = QStringLiteral("Választott Partner");
        return 3;
    };
    const auto restore = qScopeGuard([&] {
        TNeighbourServices::SelectProjectSlot() = previousProject;
        TNeighbourServices::CustomerChooserHook() = previousCustomer;
    });
    TbnezForm w;
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    const QDate today = qiro::ClockToday();
    w.dattol->SetDate(qiro::ToDateTime(today));
    w.penztComboBox->setCurrentIndex(w.penztComboBox->findData(30099));

    // Enter steps through the fields instead of searching.
    w.nsorsz->setFocus();
    QTest::keyClick(w.nsorsz, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), w.nsorsz);
    EXPECT_TRUE(w.keresBitBtn->isEnabled());

    // The partner's button chooses; its id goes with the heads.
    QTest::mouseClick(w.b_customer, Qt::LeftButton);
    EXPECT_EQ(chooserCalls, 1);
    EXPECT_EQ(w.ComboEdit3->text(), QStringLiteral("Választott Partner"));
    // Empties the collected calls, so that the single request expected below can come from this
    // search alone.
    takeSent();
    QTest::mouseClick(w.keresBitBtn, Qt::LeftButton);
    QList<QJsonArray> heads = paramsOf(takeSent(), QStringLiteral("bank_document.get_bank_document_list"));
    ASSERT_EQ(heads.size(), 1);
    EXPECT_EQ(heads.first().at(0).toObject().value(QStringLiteral("customer_id")).toInt(), 3);
    EXPECT_EQ(w.q_tetelek()->RecordCount(), 1); // the one statement with the partner's item
    // Retyped and left: looked up again.
    w.ComboEdit3->setFocus();
    // Backspace alters the chosen text and Tab leaves the field; the second chooser call may come
    // after the key events have returned, hence the wait.
    QTest::keyClick(w.ComboEdit3, Qt::Key_Backspace);
    QTest::keyClick(w.ComboEdit3, Qt::Key_Tab);
    QIRO_WAIT_EQ(chooserCalls, 2, 5000);

    // The layouts with items: booking codes of the bank's kind and a project.
    w.RG_tetel->setCurrentIndex(1);
    // The keys and clicks that follow go to these controls, so they must be visible in this layout
    // before the test goes on.
    ASSERT_TRUE(w.cbjogcimek->isVisible() && w.spbjogcim->isVisible() && w.b_prjsel->isVisible());
    TDataSet *codes = w.cbjogcimek->ListSource() ? w.cbjogcimek->ListSource()->DataSet() : nullptr;
    ASSERT_TRUE(codes && codes->Active() && codes->RecordCount() > 0);
    w.cbjogcimek->setFocus();
    // Alt+Down opens the list, Down moves to an entry and Return takes it. Which code that is does
    // not matter: the test compares the request with the id the criteria report.
    QTest::keyClick(w.cbjogcimek, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(w.cbjogcimek->ListVisible());
    QTest::keyClick(w.cbjogcimek, Qt::Key_Down);
    QTest::keyClick(w.cbjogcimek, Qt::Key_Return);
    ASSERT_EQ(w.Criteria().pretenceIds.size(), 1);
    QTest::mouseClick(w.b_prjsel, Qt::LeftButton);
    EXPECT_EQ(w.e_project->text(), QStringLiteral("Banki projekt"));
    takeSent();
    QTest::mouseClick(w.keresBitBtn, Qt::LeftButton);
    heads = paramsOf(takeSent(), QStringLiteral("bank_document.get_bank_document_list"));
    ASSERT_EQ(heads.size(), 1);
    const QJsonObject doc = heads.first().at(0).toObject();
    // The booking codes travel as text, so one chosen code is sent as just its decimal digits.
    EXPECT_EQ(doc.value(QStringLiteral("pretence_ids")).toString(), QString::number(w.Criteria().pretenceIds.first()));
    EXPECT_EQ(doc.value(QStringLiteral("project_id")).toString(), QStringLiteral("{PRJ-30099}"));
    // Alt+J starts a new search; Delete takes the project and the bank off.
    QTest::keyClick(&w, Qt::Key_J, Qt::AltModifier);
    EXPECT_TRUE(w.keresBitBtn->isEnabled());
    // Starting a new search closes the head dataset, not merely empties it.
    EXPECT_FALSE(w.q_tetelek()->Active());
    w.e_project->setFocus();
    QTest::keyClick(w.e_project, Qt::Key_Delete);
    EXPECT_TRUE(w.Criteria().projectId.isEmpty());
    w.penztComboBox->setFocus();
    QTest::keyClick(w.penztComboBox, Qt::Key_Delete);
    // A bank id of 0 means that no bank is chosen.
    EXPECT_EQ(w.Criteria().bankId, 0);

    // Clearing takes the partner and the booking codes off too.
    QTest::mouseClick(w.ftorlBitBtn, Qt::LeftButton);
    // The project and the bank were taken off by Delete before, so the clearing button is checked
    // on what was still set: partner id, partner text and booking codes.
    EXPECT_EQ(w.Criteria().customerId, 0);
    EXPECT_TRUE(w.ComboEdit3->text().isEmpty());
    EXPECT_TRUE(w.Criteria().pretenceIds.isEmpty());

    // The period dialog proposes the current month.
    TDateTime proposedFrom = 0;
    {
        // The handler is registered in its own block ahead of the click, as the click does not
        // return until the dialog is closed. It reads the proposed start before accepting it.
        OnModal<TfrmDateInterval> interval([&](TfrmDateInterval *d) {
            proposedFrom = d->medFrom->Date();
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_interval, Qt::LeftButton);
    }
    // The expected start is built from today's year and month with day 1, so on the 17th the
    // dialog still proposes the 1st.
    EXPECT_EQ(proposedFrom, qiro::ToDateTime(QDate(today.year(), today.month(), 1)));
}
