// The customer account window: the query document and subtitle, the row rules, the
// settlement amount rules, and the window, its settlement editor and settlement list
// against the reference server (rows found, links removed and made, refusals).

#include "accountwindowmenus.h"
#include "chooserfixture.h"
#include "financeprocs.h"
#include "languagefilescope.h"
#include "qtwait.h"

#include "base/clock.h"
#include "base/datetext.h"
#include "base/numbertext.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "controls/zgridbanded.h"
#include "documents/output/bigquestion.h"
#include "finance/accounts/accountsettlements.h"
#include "finance/accounts/accounttransfer.h"
#include "finance/accounts/accountwidgets.h"
#include "finance/accounts/customeraccounts.h"
#include "finance/accounts/miscdocuments.h"
#include "finance/accounts/miscitems.h"
#include "finance/common/financemodule.h"
#include "finance/core/accountquery.h"
#include "finance/letters/compensationletter.h"
#include "finance/core/accountrows.h"
#include "finance/core/settlementrules.h"
#include "framework/gridlayout.h"
#include "partners/customerform.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/menudefinition.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "widgets/widgettestsupport.h"

#include <QContextMenuEvent>
#include <QLocale>
#include <QPointer>
#include <QComboBox>
#include <QGroupBox>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>

using namespace choosertest;

namespace {

// Tests the customer account code from its rules up to its windows. The rule functions run over
// tables of cases without a server. The window tests share a partner seeded in SetUp and mostly
// follow one path: log in, build a window, drop the calls recorded so far with takeSent, act, then
// compare the calls sent, the rows listed and the tables on the server. Answers to messages are
// queued and OnModal handlers set up before the action that needs them, because such an action
// returns after the dialog has closed.
QJsonObject aqObject(const QVariant &doc)
{
    return QJsonDocument::fromJson(qiro::toJsonText(doc).toUtf8()).object();
}

// Reads the amount from its text, so no binary rounding gets in before the rules under test see
// it.
qiro::Decimal aqDec(const char *text)
{
    return qiro::Decimal::FromString(QString::fromLatin1(text));
}

} // namespace

TEST(AccountQueryTest, ThePartnerSelectionGivesItsThreeShapes)
{
    // The akt_cus field tells the shapes apart: -2 for groups, -1 with the guid "*" for everybody,
    // otherwise the one partner's id. With several partners it is 0 with an empty guid and the
    // list carries the choice. The ids column is the expected length of cus_ids: 2 for the two
    // groups, 3 for the three partners, else 0.
    const struct
    {
        bool groupsOn;
        QList<int> groups, partners;
        int customer;
        const char *guid;
        int aktCus;
        const char *aktGuid;
        int ids;
    } cases[] = {
        {true, {7, 8}, {}, 5, "", -2, "", 2},     // groups win over a chosen partner
        {true, {}, {}, 0, "", -1, "*", 0},        // the box on, nothing chosen: everybody
        {false, {}, {}, 0, "", -1, "*", 0},       // nothing chosen
        {false, {}, {}, 12, "{G}", 12, "{G}", 0}, // one partner
        {false, {}, {}, 0, "{G}", 0, "{G}", 0},   // only the guid known
        {false, {}, {3, 4, 9}, 3, "{G}", 0, "", 3},
    };
    for (const auto &tc : cases) {
        TAccountQueryCriteria c;
        c.groupsOn = tc.groupsOn;
        c.groupIds = tc.groups;
        c.partnerIds = tc.partners;
        // One guid goes with each partner id, so cus_guids must come out as long as the partner
        // list. In the last case customer 3 and "{G}" are set as well, and the list of three still
        // wins over them.
        for (int id : tc.partners)
            c.partnerGuids << QStringLiteral("{P%1}").arg(id);
        c.customerId = tc.customer;
        c.customerGuid = QString::fromLatin1(tc.guid);
        const QJsonObject doc = aqObject(BuildAccountQuery(c));
        EXPECT_EQ(doc.value(QStringLiteral("akt_cus")).toInt(), tc.aktCus) << tc.customer;
        EXPECT_EQ(doc.value(QStringLiteral("akt_cus_guid")).toString(), QString::fromLatin1(tc.aktGuid));
        EXPECT_EQ(doc.value(QStringLiteral("cus_ids")).toArray().size(), tc.ids);
        EXPECT_EQ(doc.value(QStringLiteral("cus_guids")).toArray().size(), tc.partners.size());
    }
}

TEST(AccountQueryTest, ToDatesGoOnlyBeforeTodayAsTheDaysLastMoment)
{
    const QDate today = qiro::ClockNow().date();
    TAccountQueryCriteria c;
    c.today = today;
    c.dateFrom = today.addDays(-40);
    c.dateTo = today.addDays(-1);
    c.referenceDate = today;
    c.deadlineTo = today.addDays(5);
    // This flag picks the ptizedes value: 9900 while it is false, 90 once it is set to true
    // further down.
    c.homeDecimals = false;
    // The number goes in with outer spaces, in small letters and 54 characters long. It must come
    // out trimmed at its ends, in capitals and cut to 30: "SZ-2026/0412", the inner space that is
    // kept, and 17 of the 40 letters.
    c.documentNumber = QStringLiteral(" sz-2026/0412 ") + QString(40, u'x');
    c.amountFrom = aqDec("0");
    c.amountTo = aqDec("1500.5");
    QJsonObject doc = aqObject(BuildAccountQuery(c));
    EXPECT_EQ(doc.value(QStringLiteral("dattol")).toString(), today.addDays(-40).toString(QStringLiteral("yyyy.MM.dd")));
    EXPECT_EQ(doc.value(QStringLiteral("datig")).toString(),
              today.addDays(-1).toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" 23:59:51"));
    // Today and later: no bound; the payment deadline has no such rule.
    EXPECT_EQ(doc.value(QStringLiteral("vdatig")).toString(), QString());
    EXPECT_EQ(doc.value(QStringLiteral("fiz_ig")).toString(),
              today.addDays(5).toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" 23:59:51"));
    EXPECT_EQ(doc.value(QStringLiteral("fiz_tol")).toString(), QString());
    EXPECT_EQ(doc.value(QStringLiteral("ptizedes")).toInt(), 9900);
    EXPECT_EQ(doc.value(QStringLiteral("szszs")).toString().size(), 30);
    EXPECT_TRUE(doc.value(QStringLiteral("szszs")).toString().startsWith(QStringLiteral("SZ-2026/0412 XX")));
    EXPECT_EQ(doc.value(QStringLiteral("mennytol")).toDouble(), 0.0);
    EXPECT_EQ(doc.value(QStringLiteral("mennyig")).toDouble(), 1500.5);
    EXPECT_FALSE(doc.contains(QStringLiteral("switch_not")));
    c.homeDecimals = true;
    c.reconciliation = true;
    // Three days back the reference date lies before today, so vdatig now carries a bound, where
    // the same field was empty for today.
    c.referenceDate = today.addDays(-3);
    doc = aqObject(BuildAccountQuery(c));
    EXPECT_EQ(doc.value(QStringLiteral("ptizedes")).toInt(), 90);
    EXPECT_FALSE(doc.value(QStringLiteral("vdatig")).toString().isEmpty());
    for (const char *key : {"switch_not", "must_show", "booking_datas", "all_notballanced"})
        EXPECT_EQ(doc.value(QLatin1String(key)).toString(), QStringLiteral("y")) << key;
}

TEST(AccountQueryTest, TheSubtitleShowsTodayForOpenEndsAndQualifiesTheDeadline)
{
    const QDate today = qiro::ClockNow().date();
    TAccountQueryCriteria c;
    c.today = today;
    c.dateFrom = today.addDays(-10);
    c.dateTo = today.addDays(3);
    c.deadlineTo = today.addDays(-2);
    // The texts go in by position: partner, date format, the two brackets, the words for open
    // items and for all items, then the endings for a deadline with an upper bound alone and for
    // one with both bounds.
    TAccountSubtitleTexts t{QStringLiteral("Teszt Kft."), QStringLiteral("yyyy.MM.dd."), QStringLiteral("["),
                            QStringLiteral("]"), QStringLiteral("nyitott"), QStringLiteral("mind"),
                            QStringLiteral("-ig"), QStringLiteral("között")};
    const auto d = [](const QDate &day) { return day.toString(QStringLiteral("yyyy.MM.dd.")); };
    // The end date lies three days ahead and the reference date is not set; both show as today.
    // With an upper deadline alone the date is followed by "-ig".
    EXPECT_EQ(BuildAccountSubtitle(c, t), QStringLiteral("Teszt Kft. ") + d(today.addDays(-10)) + u'-' + d(today) +
                                              QStringLiteral(" [ (") + d(today) + QStringLiteral(" ] )  nyitott ") +
                                              d(today.addDays(-2)) + QStringLiteral(" -ig"));
    // With both deadline ends set the subtitle gives the two dates and closes with "között", and
    // settledToo changes the word "nyitott" to "mind".
    c.deadlineFrom = today.addDays(-9);
    c.settledToo = true;
    EXPECT_TRUE(BuildAccountSubtitle(c, t).endsWith(QStringLiteral(" mind ") + d(today.addDays(-9)) +
                                                    QStringLiteral("- ") + d(today.addDays(-2)) +
                                                    QStringLiteral(" között")));
}

TEST(AccountRowsTest, SettlingUnlinkingAndTheClosedPeriods)
{
    // One set of marks is changed step by step, so each expectation rests on all the assignments
    // above it and the order matters. An opening item cannot be settled until it has an original
    // guid. Unlinking needs a link guid, except for document type 6, which passes without one;
    // type 2 fails even with a link.
    TAccountRowMarks m;
    m.documentType = 2;
    EXPECT_FALSE(AccountRowSettleable(m));
    m.linkGuid = QStringLiteral("{L}");
    EXPECT_FALSE(AccountRowUnlinkable(m));
    m.documentType = 1;
    EXPECT_TRUE(AccountRowSettleable(m));
    EXPECT_TRUE(AccountRowUnlinkable(m));
    m.openingItem = true;
    EXPECT_FALSE(AccountRowSettleable(m));
    m.originalGuid = QStringLiteral("{O}");
    EXPECT_TRUE(AccountRowSettleable(m));
    m.linkGuid.clear();
    EXPECT_FALSE(AccountRowUnlinkable(m));
    m.documentType = 6;
    EXPECT_TRUE(AccountRowUnlinkable(m));

    const QDate close = qiro::ClockNow().date().addDays(-30), incoming = close.addDays(10);
    // A cash settlement is measured against the incoming closing date, ten days after the full
    // one, and any other settlement against the full one. The closing day itself counts as closed:
    // offset 0 is refused and 1 passes, for cash 10 is refused and 11 passes. Offset 5 shows the
    // difference, since it lies before the incoming date and still passes for a settlement not in
    // cash. The two refusals have different text ids.
    const struct
    {
        int offset;
        bool cash;
        int id;
    } cases[] = {{0, false, 1011207}, {1, false, 0}, {-5, false, 1011207}, {10, true, 1011211},
                 {11, true, 0},       {5, false, 0}, {0, true, 1011211}};
    for (const auto &tc : cases) {
        TAccountRowMarks r;
        r.settlementDate = close.addDays(tc.offset);
        r.cashSettlement = tc.cash;
        EXPECT_EQ(AccountLinkClosedPeriodTextId(r, close, incoming), tc.id) << tc.offset << tc.cash;
    }
    // A row without a settlement date falls in no closed period, so it gets no refusal text.
    EXPECT_EQ(AccountLinkClosedPeriodTextId(TAccountRowMarks{}, close, incoming), 0);
}

TEST(SettlementRulesTest, TheProposalTakesTheSmallerOpenAmount)
{
    // Rows come in with the opposite sign and the proposal is positive. An item of 100000 against
    // -60000 gives 60000, and against -150000 it stops at the item's own 100000. In the euro case
    // 200000 of 400000 is half, so 500 of the 1000 EUR goes with it.
    const struct
    {
        const char *item, *itemCurr, *itemCcy, *row, *rowCurr, *rowCcy, *shown, *amount, *amountCurr;
    } cases[] = {
        {"100000", "100000", "HUF", "-60000", "-60000", "HUF", "HUF", "60000", "60000"},
        {"100000", "100000", "HUF", "-150000", "-150000", "HUF", "HUF", "100000", "100000"},
        // A euro invoice (400 000 = 1 000 EUR) against a home payment of 200 000: half of it.
        {"400000", "1000", "EUR", "-200000", "-200000", "HUF", "EUR", "200000", "500"},
    };
    for (const auto &tc : cases) {
        TSettlementAmounts a;
        a.itemAmount = aqDec(tc.item);
        a.itemAmountCurr = aqDec(tc.itemCurr);
        a.itemCurrency = QLatin1String(tc.itemCcy);
        a.rowAmount = aqDec(tc.row);
        a.rowAmountCurr = aqDec(tc.rowCurr);
        a.rowCurrency = QLatin1String(tc.rowCcy);
        a.shownCurrency = QLatin1String(tc.shown);
        a.homeCurrency = QStringLiteral("HUF");
        const TSettlementProposal p = ProposeSettlement(a);
        EXPECT_EQ(p.amount, aqDec(tc.amount)) << tc.row;
        EXPECT_EQ(p.amountCurr, aqDec(tc.amountCurr)) << tc.row;
    }
    TSettlementAmounts typed;
    typed.itemAmount = aqDec("100000");
    typed.rowAmount = aqDec("-60000");
    // A typed amount is taken over as it stands: 25000, although the smaller open amount would be
    // 60000.
    typed.amountTyped = true;
    typed.amount = aqDec("25000");
    EXPECT_EQ(ProposeSettlement(typed).amount, aqDec("25000"));
}

TEST(SettlementRulesTest, TheCompensationDateAndTheWrittenDocument)
{
    const QDate close = qiro::ClockNow().date().addDays(-100);
    // The later of the two dates is proposed whichever way round they are given, but never a
    // closed day. With nine days before the close and the closing day itself, the result is the
    // first day after the close.
    EXPECT_EQ(ProposeCompensationDate(close.addDays(5), close.addDays(9), close), close.addDays(9));
    EXPECT_EQ(ProposeCompensationDate(close.addDays(9), close.addDays(5), close), close.addDays(9));
    EXPECT_EQ(ProposeCompensationDate(close.addDays(-9), close, close), close.addDays(1));
    TSettlementWrite w;
    w.itemGuid = QStringLiteral("{A}");
    w.rowGuid = QStringLiteral("{B}");
    // While all four currencies are the same, pamount_curr repeats the home amount: 1200 goes out
    // and the 3 set as the currency amount is not used.
    w.homeCurrency = w.itemCurrency = w.shownCurrency = w.rowCurrency = QStringLiteral("HUF");
    w.amount = aqDec("1200");
    w.amountCurr = aqDec("3");
    QJsonObject doc = aqObject(BuildSettlementDocument(w));
    EXPECT_EQ(doc.value(QStringLiteral("pamount_curr")).toDouble(), 1200.0);
    // The compensation date is left out of the document altogether while none is set, whereas the
    // currency code is read back as an empty text.
    EXPECT_FALSE(doc.contains(QStringLiteral("pcompensate_date")));
    EXPECT_EQ(doc.value(QStringLiteral("pref_document_curr_iso_code")).toString(), QString());
    EXPECT_EQ(doc.value(QStringLiteral("pmay_compensate")).toInt(), 0);
    // A home item settled by a euro row: the currency amount goes, named by the item's currency.
    w.rowCurrency = w.shownCurrency = QStringLiteral("EUR");
    w.mayCompensate = true;
    w.compensationDate = close.addDays(1);
    doc = aqObject(BuildSettlementDocument(w));
    EXPECT_EQ(doc.value(QStringLiteral("pamount_curr")).toDouble(), 3.0);
    EXPECT_EQ(doc.value(QStringLiteral("pref_document_curr_iso_code")).toString(), QStringLiteral("HUF"));
    EXPECT_EQ(doc.value(QStringLiteral("pcompensate_date")).toString(),
              close.addDays(1).toString(QStringLiteral("yyyy.MM.dd")));
    EXPECT_EQ(doc.value(QStringLiteral("pmay_compensate")).toInt(), 1);
    EXPECT_EQ(doc.value(QStringLiteral("pacc_guid_1")).toString(), QStringLiteral("{A}"));
    EXPECT_EQ(doc.value(QStringLiteral("pacc_guid_2")).toString(), QStringLiteral("{B}"));
}

namespace {

// A partner of its own with an invoice, a payment that settled part of it, and a second,
// open invoice; the settled part lies in the open period unless told otherwise.
class CustomerAccountWindowTest : public ChooserSessionTest
{
protected:
    // Four items and one link: invoice {T-1} of 100000, payment {T-2} of 60000, invoice {T-3} of
    // 25000 and payment {T-4} of 25000. {TR-1} ties the first two together, which leaves 40000
    // open on {T-1} and nothing on {T-2}. {T-3} and {T-4} match in amount and are not linked, so
    // the tests can settle one with the other. Later counts and sums depend on these figures.
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        const QDate today = qiro::ClockNow().date();
        const auto day = [&](int offset) { return today.addDays(offset).toString(Qt::ISODate) + QStringLiteral(" 00:00:00"); };
        serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address) values "
                                 "(31901, 'Próba Folyószámla Kft.', 'Vác', 'Kossuth tér 3.')"));
        serverSql(QStringLiteral(
                      "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                      "document_type_id, document_number, filing_number, document_date, payment_deadline_date, "
                      "cus_debit_amount, cus_credit_amount, cus_debit_amount_curr, cus_credit_amount_curr) values "
                      "(31901, '{T-1}', 31901, 1, 1, 'SZ-T/1', 'I-T/1', '%1', '%2', 100000, 0, 100000, 0), "
                      "(31902, '{T-2}', 31901, 1, 3, 'BK-T/1', 'B-T/1', '%3', null, 0, 60000, 0, 60000), "
                      "(31903, '{T-3}', 31901, 1, 1, 'SZ-T/2', 'I-T/2', '%3', '%4', 25000, 0, 25000, 0), "
                      "(31904, '{T-4}', 31901, 1, 3, 'BK-T/2', 'B-T/2', '%3', null, 0, 25000, 0, 25000)")
                      .arg(day(-20), day(-5), day(-10), day(10)));
        serverSql(QStringLiteral("insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, "
                                 "amount_curr, relation_date, record_create_date) values ('{TR-1}', '{T-1}', "
                                 "'{T-2}', 60000, 60000, '%1', '%1')")
                      .arg(day(-10)));
    }

    // Counts the links whose first side is an item of this partner and gives the number as text.
    // After SetUp that is "1", so a test that adds or removes a link compares with that.
    QString relationCount() { return serverValue(QStringLiteral("select count(*) from customer_account_relation r "
                                                                "join customer_account a on a.guid = r.acc_guid_1 "
                                                                "where a.customer_id = 31901")); }

    // Finds a record by its guid and gives its row in the grid, or -1 when it is not listed. The
    // grid's rows are turned into dataset positions first, as the two need not run in the same
    // order, and a negative position is passed over. A link row has a joined guid: "{TR-1}:{T-1}"
    // is link {TR-1} as shown under item {T-1}.
    int rowOf(TujfolyszForm &w, const QString &guid)
    {
        for (int r = 0; r < w.grid->RowCount(); ++r) {
            const int p = w.grid->RowPosition(r);
            if (p >= 0 && w.q_tetelsor()->ValueAt(p, w.q_tetelsor()->FindField(QStringLiteral("guid"))).toString() == guid)
                return r;
        }
        return -1;
    }
};

} // namespace

TEST_F(CustomerAccountWindowTest, APartnersOpenItemsWithTheirLinksAndTheDocumentSent)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TAccountWindowMode mode;
    TujfolyszForm w(nullptr, mode);
    w.show();
    w.SetCustomer(31901);
    // Drops what the login and the choice of partner sent, so that the count of one below belongs
    // to the click on search.
    takeSent();
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    const QList<QJsonArray> sent = paramsOf(takeSent(), QStringLiteral("current_accounting.get_account"));
    ASSERT_EQ(sent.size(), 1);
    const QJsonObject doc = sent.at(0).at(0).toObject();
    EXPECT_EQ(doc.value(QStringLiteral("akt_cus")).toInt(), 31901);
    EXPECT_EQ(doc.value(QStringLiteral("kif")).toInt(), 0);
    EXPECT_EQ(doc.value(QStringLiteral("types")).toInt(), 0);
    // The first open invoice (40 000 left) with its payment's link row, then the second invoice and its payment.
    ASSERT_EQ(w.q_tetelsor()->RecordCount(), 4);
    const int first = rowOf(w, QStringLiteral("{T-1}"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(w.q_tetelsor()->ValueAt(w.grid->RowPosition(first), w.q_tetelsor()->FindField(QStringLiteral("ossz"))).toDouble(),
              40000.0);
    // The link has to stand directly under the item it belongs to, not merely somewhere in the
    // list.
    EXPECT_EQ(rowOf(w, QStringLiteral("{TR-1}:{T-1}")), first + 1);
    EXPECT_EQ(rowOf(w, QStringLiteral("{T-2}")), -1); // fully settled: only with "Rendezett is"
    EXPECT_FALSE(w.Subtitle().isEmpty());

    // Selecting the two open invoices totals their open amounts.
    w.grid->ClearSelection();
    w.grid->SetFocusedRowIndex(first);
    // The selection grows from {T-1} over its link row to {T-3}. The total is 40000 + 25000 =
    // 65000, so the link row inside the selection must add nothing.
    QTest::keyClick(w.grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(w.grid, Qt::Key_Down, Qt::ShiftModifier);
    // Group separators, plain or non-breaking, are taken out before the comparison, and the test
    // waits because the total may follow the selection with a delay.
    QIRO_WAIT_TRUE(w.e_kijelolt->text().remove(QChar(0xa0)).remove(u' ').startsWith(QStringLiteral("65000")), 5000);

    w.RG_kif->setCurrentIndex(1);
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    EXPECT_GE(rowOf(w, QStringLiteral("{T-2}")), 0);
    // Four items and the link shown twice, once under the invoice and once under its payment, make
    // six rows.
    EXPECT_EQ(w.q_tetelsor()->RecordCount(), 6);
}

TEST_F(CustomerAccountWindowTest, WithoutAPartnerTheSearchAsksFirstAndNoLeavesTheListEmpty)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TujfolyszForm w(nullptr, TAccountWindowMode{});
    w.show();
    takeSent();
    {
        // In this question ZButton1 is the refusal and ZButton3 the consent. Each handler lives in
        // its own block, so the first one is gone before the second question comes up.
        OnModal<Tbigqfrm> no([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); });
        QTest::mouseClick(w.keresBtn, Qt::LeftButton);
        EXPECT_TRUE(no.answered());
    }
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("current_accounting.get_account")).isEmpty());
    // After the refusal the dataset is not even open, which is different from a search that found
    // nothing.
    EXPECT_FALSE(w.q_tetelsor()->Active());
    {
        OnModal<Tbigqfrm> yes([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton3, Qt::LeftButton); });
        QTest::mouseClick(w.keresBtn, Qt::LeftButton);
        EXPECT_TRUE(yes.answered());
    }
    const QList<QJsonArray> sent = paramsOf(takeSent(), QStringLiteral("current_accounting.get_account"));
    ASSERT_EQ(sent.size(), 1);
    // With the consent the query carries the form for everybody, -1 and "*", and the answer
    // includes the items of the seeded partner.
    EXPECT_EQ(sent.at(0).at(0).toObject().value(QStringLiteral("akt_cus")).toInt(), -1);
    EXPECT_EQ(sent.at(0).at(0).toObject().value(QStringLiteral("akt_cus_guid")).toString(), QStringLiteral("*"));
    EXPECT_GE(rowOf(w, QStringLiteral("{T-3}")), 0);
}

TEST_F(CustomerAccountWindowTest, ASupplierOnlyUserEndsOnTheSupplierKindAndNeedsTheAllRight)
{
    // User 3 logs in below as nagyb. The right is added before the login and covers supplier
    // queries, without the separate right to query all partners.
    serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (3, 'account_query_supplier')"));
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    TujfolyszForm w(nullptr, TAccountWindowMode{});
    // The customer kind is chosen on purpose: the window must move it on to index 2, the supplier
    // kind, and lock the choice.
    w.RG_tipus->setCurrentIndex(1);
    EXPECT_EQ(w.RG_tipus->currentIndex(), 2);
    EXPECT_FALSE(w.RG_tipus->isEnabled());
    dialogs.clear();
    takeSent();
    w.keresClick();
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("current_accounting.get_account")).isEmpty());
    ASSERT_FALSE(dialogs.messages().isEmpty());
    const QString shown = dialogs.messages().join(u'\n');
    // The message may name the right by its code or by its Hungarian title, and either one will
    // do.
    EXPECT_TRUE(shown.contains(QStringLiteral("account_query_supplier_all")) ||
                shown.contains(QStringLiteral("Szállító folyószámla lekérdezés minden partnerre")))
        << shown.toStdString();

    // Leaving the empty partner edit asks the same right.
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    // The right is also checked when the focus leaves the empty field. Focus changes need an
    // active window, hence the activation before this; the message is waited for, as it may come
    // after the focus change.
    w.e_partner->setFocus();
    dialogs.clear();
    w.mennytol->setFocus();
    QIRO_WAIT_TRUE(!dialogs.messages().isEmpty(), 5000);
}

// "Mind" stays for a user with one side's query right; the search then names the first
// "all" right that is missing, the customer side's.
TEST_F(CustomerAccountWindowTest, ASupplierOnlyUserKeepsTheKindMindAndNeedsTheCustomerAllRight)
{
    serverSql(QStringLiteral("insert or ignore into zsm_user_right (user_id, function_code) values (3, "
                             "'account_query_supplier')"));
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    TujfolyszForm w(nullptr, TAccountWindowMode{});
    w.RG_tipus->setCurrentIndex(2);
    // Going to index 2 first makes the return to 0 a real change, so the window's reaction to it
    // is tested and not just its starting state.
    w.RG_tipus->setCurrentIndex(0);
    EXPECT_EQ(w.RG_tipus->currentIndex(), 0);
    dialogs.clear();
    takeSent();
    w.keresClick();
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("current_accounting.get_account")).isEmpty());
    // Exactly one message is expected. Both "all" rights are missing here, yet the supplier one
    // must not be named, which the last check makes sure of.
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    const QString shown = dialogs.messages().first();
    EXPECT_TRUE(shown.contains(QStringLiteral("account_query_customer_all")) ||
                shown.contains(QStringLiteral("Vevő folyószámla lekérdezés minden partnerre")))
        << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("account_query_supplier_all")) ||
                 shown.contains(QStringLiteral("Szállító folyószámla lekérdezés minden partnerre")))
        << shown.toStdString();
}

TEST_F(CustomerAccountWindowTest, ChooseModeHandsBackTheElevenKeys)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QVariantList chosen;
    bool result = false;
    {
        // The window reads its list by itself; the answer waits for it without blocking the read.
        OnModal<TujfolyszForm> pick([this](TujfolyszForm *w) {
            // The timer is a child of the window and goes away with it. Each tick returns at once
            // while the list is closed or the window is busy, so the event loop stays free for the
            // read.
            auto *poll = new QTimer(w);
            QObject::connect(poll, &QTimer::timeout, w, [this, w, poll] {
                if (!w->q_tetelsor()->Active() || w->Busy())
                    return;
                // Stopped before the row is chosen, so that no later tick can choose a second time
                // while the window is closing.
                poll->stop();
                const int row = rowOf(*w, QStringLiteral("{T-3}"));
                ASSERT_GE(row, 0);
                w->grid->ClearSelection();
                w->grid->SetFocusedRowIndex(row);
                QTest::keyClick(w->grid, Qt::Key_Return);
            });
            poll->start(20);
        });
        result = OpenCustomerAccountWindow(nullptr, QString(), QDate(), &chosen, true, 0, 0, false, true, 31901);
        EXPECT_TRUE(pick.answered()) << dialogs.messages().join(u'\n').toStdString();
    }
    EXPECT_TRUE(result);
    ASSERT_EQ(chosen.size(), 1);
    const QJsonObject row = aqObject(chosen.at(0));
    // The caller depends on the set of keys, so their number is checked as well as some values.
    // The rec_id is the account_id of {T-3}, and bizsz_str is its filing number I-T/2, not the
    // document number SZ-T/2.
    EXPECT_EQ(row.keys().size(), 11);
    EXPECT_EQ(row.value(QStringLiteral("rec_id")).toInt(), 31903);
    EXPECT_EQ(row.value(QStringLiteral("customer_id")).toInt(), 31901);
    EXPECT_EQ(row.value(QStringLiteral("doc_value")).toDouble(), 25000.0);
    EXPECT_EQ(row.value(QStringLiteral("account_type")).toInt(), 1);
    EXPECT_EQ(row.value(QStringLiteral("bizsz_str")).toString(), QStringLiteral("I-T/2"));
}

TEST_F(CustomerAccountWindowTest, DeleteRemovesALinkAfterYesAndTheClosedPeriodKeepsIt)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TujfolyszForm w(nullptr, TAccountWindowMode{});
    w.show();
    w.SetCustomer(31901);
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    int link = rowOf(w, QStringLiteral("{TR-1}:{T-1}"));
    ASSERT_GE(link, 0);
    w.grid->SetFocusedRowIndex(link);
    ASSERT_TRUE(w.kapcstorlBtn->isEnabled());
    // The refusal comes first, with the link still in place, and proves that the question is asked
    // before anything is deleted.
    dialogs.answerNext(mrNo);
    QTest::keyClick(w.grid, Qt::Key_Delete);
    EXPECT_EQ(relationCount(), QStringLiteral("1"));
    // The row is looked up afresh, since nothing ensures that the list kept its rows and focus
    // after the refused deletion.
    link = rowOf(w, QStringLiteral("{TR-1}:{T-1}"));
    ASSERT_GE(link, 0);
    w.grid->SetFocusedRowIndex(link);
    dialogs.answerNext(mrYes);
    takeSent();
    QTest::keyClick(w.grid, Qt::Key_Delete);
    const QList<QJsonArray> deleted = paramsOf(takeSent(), QStringLiteral("current_accounting.delete_cus_acc_relation"));
    ASSERT_EQ(deleted.size(), 1);
    // The joined guid of the row is "{TR-1}:{T-1}"; the server must be given the part before the
    // colon alone.
    EXPECT_EQ(deleted.at(0).at(0).toObject().value(QStringLiteral("pguid")).toString(), QStringLiteral("{TR-1}"));
    EXPECT_EQ(relationCount(), QStringLiteral("0"));
    EXPECT_EQ(rowOf(w, QStringLiteral("{TR-1}:{T-1}")), -1);
    EXPECT_GE(rowOf(w, QStringLiteral("{T-2}")), 0); // the payment is open again

    // A link dated on the full closing day is refused before any server call.
    const QString closeDay = dm->CloseDateFull().date().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    serverSql(QStringLiteral("insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, amount_curr, "
                             "relation_date) values ('{TR-2}', '{T-3}', '{T-4}', 25000, 25000, '%1')")
                  .arg(closeDay));
    // The new link covers {T-3} and {T-4} in full, so both drop out of the open items. Settled
    // ones must be listed too, or the link row could not be found.
    w.RG_kif->setCurrentIndex(1);
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    const int closed = rowOf(w, QStringLiteral("{TR-2}:{T-3}"));
    ASSERT_GE(closed, 0);
    w.grid->SetFocusedRowIndex(closed);
    dialogs.clear();
    takeSent();
    QTest::keyClick(w.grid, Qt::Key_Delete);
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("current_accounting.delete_cus_acc_relation")).isEmpty());
    ASSERT_EQ(dialogs.records().size(), 1);
    // The one link left is {TR-2}, as {TR-1} was removed in the first half of the test.
    EXPECT_EQ(relationCount(), QStringLiteral("1"));
}

// A link another user removed in the meantime: the server refuses the deletion, and the
// window tells it in the frame of that refusal with the server's own reason in it.
TEST_F(CustomerAccountWindowTest, ARefusedLinkDeletionShowsTheServersReasonInItsFrame)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The program's own language file, Hungarian.
    LanguageFileScope language(0);
    TujfolyszForm w(nullptr, TAccountWindowMode{});
    w.show();
    w.SetCustomer(31901);
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    const int link = rowOf(w, QStringLiteral("{TR-1}:{T-1}"));
    ASSERT_GE(link, 0);
    // The link is taken away behind the window's back after the search, so its row is still listed
    // and can be focused while the server no longer knows it.
    serverSql(QStringLiteral("delete from customer_account_relation where guid = '{TR-1}'"));
    w.grid->SetFocusedRowIndex(link);
    dialogs.clear();
    dialogs.answerNext(mrYes);
    takeSent();
    QTest::keyClick(w.grid, Qt::Key_Delete);
    // The call did go out, so the refusal comes from the server and not from a check in the
    // window.
    EXPECT_EQ(paramsOf(takeSent(), QStringLiteral("current_accounting.delete_cus_acc_relation")).size(), 1);
    EXPECT_TRUE(dialogs.messages().contains(
        QStringLiteral("A művelet nem végezhető el: A kiegyenlítés már nem létezik")))
        << dialogs.messages().join(u'|').toStdString();
    // Every refusal the link commands frame keeps the server's reason, as a deletion or
    // a settlement tells it.
    const struct
    {
        const char *error;
        bool removal;
        const char *shown;
    } refusals[] = {
        {"ORA-20103: A kiegyenlítést banki tétel rögzítette", true,
         "A kiegyenlítés nem törölhető: A kiegyenlítést banki tétel rögzítette"},
        {"ORA-20334: A kompenzáció már elszámolt", true,
         "A művelet nem hajtható végre: A kompenzáció már elszámolt"},
        {"ORA-20104: A kiegyenlítés összege meghaladja a tétel nyitott összegét", false,
         "A kiegyenlítés nem rögzíthető: A kiegyenlítés összege meghaladja a tétel nyitott összegét"},
    };
    for (const auto &r : refusals) {
        dialogs.clear();
        ShowAccountLinkError(&w, std::runtime_error(r.error), r.removal);
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(r.shown)}) << r.error;
    }
}

TEST_F(CustomerAccountWindowTest, AClosedLinksMessageNamesItsOwnDateAndTheClosingDate)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QDate close = dm->CloseDateFull().date();
    ASSERT_TRUE(close.isValid());
    // Five days before the close the two dates differ, so a message that put the closing date in
    // both places would fail.
    const QDate linked = close.addDays(-5);
    serverSql(QStringLiteral("insert into customer_account_relation (guid, acc_guid_1, acc_guid_2, amount, amount_curr, "
                             "relation_date) values ('{TR-3}', '{T-3}', '{T-4}', 25000, 25000, '%1 00:00:00')")
                  .arg(linked.toString(Qt::ISODate)));
    TujfolyszForm w(nullptr, TAccountWindowMode{});
    w.show();
    w.SetCustomer(31901);
    w.RG_kif->setCurrentIndex(1);
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    const int row = rowOf(w, QStringLiteral("{TR-3}:{T-3}"));
    ASSERT_GE(row, 0);
    w.grid->SetFocusedRowIndex(row);
    dialogs.clear();
    QTest::keyClick(w.grid, Qt::Key_Delete);
    ASSERT_EQ(dialogs.messages().size(), 1);
    const QString said = dialogs.messages().first(), format = qiro::ShortDateQtFormat();
    // Both dates are searched for in the format the program itself uses. The link's date must come
    // before the closing date; a missing one gives -1 and fails one of the two checks.
    const qsizetype first = said.indexOf(linked.toString(format)), second = said.indexOf(close.toString(format));
    EXPECT_GE(first, 0) << said.toStdString();
    EXPECT_GT(second, first) << said.toStdString();
    // A leftover placeholder would mean that the text has more places to fill than the values it
    // was given.
    EXPECT_FALSE(said.contains(QLatin1String("%s"))) << said.toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from customer_account_relation where guid = '{TR-3}'")),
              QStringLiteral("1"));
}

TEST_F(CustomerAccountWindowTest, TheSettlementListWritesTheLinkTheEditorShows)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TujKiegyEditForm editor(nullptr, QStringLiteral("{T-3}"), true, QDate());
    editor.Load();
    EXPECT_EQ(editor.qryKiegyenlites()->RecordCount(), 0);
    // The item must still have something open: adding is possible now and is switched off further
    // down, once the link has used up the 25000.
    ASSERT_TRUE(editor.btnAdd->isEnabled());
    takeSent();
    {
        OnModal<TFrmuKiegylist> list([](TFrmuKiegylist *l) {
            // The list reads its rows by itself, so the handler waits for the dataset before it
            // looks at the proposed amount.
            QIRO_WAIT_TRUE(l->qryBizonylatok()->Active(), 5000);
            // The open payment is proposed with the whole of the item's amount.
            EXPECT_EQ(l->e_amount->text().remove(QChar(0xa0)).remove(u' ').left(5), QStringLiteral("25000"));
            QTest::mouseClick(l->btnLink, Qt::LeftButton);
        });
        // The confirmation is queued before AddSettlement, because both the list and the question
        // it asks run inside that one call.
        dialogs.answerNext(mrYes);
        editor.AddSettlement();
        EXPECT_TRUE(list.answered());
    }
    const QList<Sent> sent = takeSent();
    const QList<QJsonArray> queries = paramsOf(sent, QStringLiteral("current_accounting.get_account"));
    ASSERT_FALSE(queries.isEmpty());
    EXPECT_EQ(queries.at(0).at(0).toObject().value(QStringLiteral("in_out")).toInt(), 2);
    const QList<QJsonArray> writes = paramsOf(sent, QStringLiteral("current_accounting.a_insert_settlement"));
    ASSERT_EQ(writes.size(), 1);
    const QJsonObject w = writes.at(0).at(0).toObject();
    EXPECT_EQ(w.value(QStringLiteral("pacc_guid_1")).toString(), QStringLiteral("{T-3}"));
    EXPECT_EQ(w.value(QStringLiteral("pacc_guid_2")).toString(), QStringLiteral("{T-4}"));
    EXPECT_EQ(w.value(QStringLiteral("pamount")).toDouble(), 25000.0);
    // Item and payment belong to the same partner, so this is a plain settlement and not a
    // compensation.
    EXPECT_EQ(w.value(QStringLiteral("pmay_compensate")).toInt(), 0);
    EXPECT_TRUE(editor.Changed());
    EXPECT_EQ(editor.qryKiegyenlites()->RecordCount(), 1);
    EXPECT_FALSE(editor.btnAdd->isEnabled()); // nothing left open

    // Removing it again from the editor.
    editor.dbgdKiegyenlites->SetFocusedRowIndex(0);
    ASSERT_TRUE(editor.btnRemove->isEnabled());
    editor.RemoveSettlement();
    EXPECT_EQ(editor.qryKiegyenlites()->RecordCount(), 0);
    // Back to the one link from SetUp: the new one is gone and {TR-1} was not touched.
    EXPECT_EQ(relationCount(), QStringLiteral("1"));
}

// A part of the open amount typed to settle takes its share of the row's currency amount,
// in the home currency as in euro; "Mind kijelöl" takes every row, their sum selected and
// no amount of its own to type.
TEST_F(CustomerAccountWindowTest, ATypedPartSettlesItsShareOfTheCurrencyAmountAndSelectAllTakesEveryRow)
{
    const QString day =
        qiro::ClockNow().date().addDays(-4).toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    // A euro invoice and a euro payment, both 400000 in home currency for 1000 EUR, so one euro
    // stands for 400 and shares are easy to follow.
    serverSql(QStringLiteral(
                  "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                  "document_type_id, document_number, document_date, cus_debit_amount, cus_credit_amount, "
                  "cus_debit_amount_curr, cus_credit_amount_curr, currency_iso_code) values (31907, "
                  "'{T-7}', 31901, 1, 1, 'SZ-T/7', '%1', 400000, 0, 1000, 0, 'EUR'), (31908, '{T-8}', "
                  "31901, 1, 3, 'BK-T/8', '%1', 0, 400000, 0, 1000, 'EUR')")
                  .arg(day));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // For the home item 10000 of 25000 is typed and the currency amount is the same 10000. For the
    // euro item 200000 of 400000 is typed, which is half, so 500 of the 1000 EUR must be written.
    const struct
    {
        const char *guid, *number, *currency;
        const char *amount, *amountCurr, *row, *typed;
        double written, writtenCurr;
    } cases[] = {{"{T-3}", "SZ-T/2", "HUF", "25000", "25000", "{T-4}", "10000", 10000, 10000},
                 {"{T-7}", "SZ-T/7", "EUR", "400000", "1000", "{T-8}", "200000", 200000, 500}};
    for (const auto &c : cases) {
        TSettlingItem item;
        item.customerId = 31901;
        item.accountGuid = QString::fromLatin1(c.guid);
        item.accountKind = 1;
        item.documentNumber = QString::fromLatin1(c.number);
        item.documentDate = qiro::ClockNow().date().addDays(-10);
        item.currency = QString::fromLatin1(c.currency);
        item.amount = aqDec(c.amount);
        item.amountCurr = aqDec(c.amountCurr);
        TFrmuKiegylist list(nullptr, item);
        list.Refresh();
        ASSERT_TRUE(list.qryBizonylatok()->Active()) << c.guid;
        // At least two rows must be there, so that focusing the wanted payment is a real choice
        // and not the only one possible.
        ASSERT_GE(list.qryBizonylatok()->RecordCount(), 2) << c.guid;
        TZRpcClientDBDataset *rows = list.qryBizonylatok();
        int focused = -1;
        for (int r = 0; r < list.grid->RowCount(); ++r)
            if (rows->ValueAt(list.grid->RowPosition(r), rows->FindField(QStringLiteral("guid")))
                    .toString() == QLatin1String(c.row))
                focused = r;
        ASSERT_GE(focused, 0) << c.row;
        list.grid->SetFocusedRowIndex(focused);
        // A euro item shows the row's currency amount and currency and names the calculated one's.
        const bool euro = item.currency == QLatin1String("EUR");
        EXPECT_EQ(list.e_selected_curr->isVisibleTo(&list), euro) << c.guid;
        EXPECT_EQ(list.lbAmountCurr->isVisibleTo(&list), euro) << c.guid;
        if (euro) {
            // The payment is a credit and shows with a minus sign, although the amount to settle
            // is typed as a positive one.
            EXPECT_EQ(AccountTypedAmount(list.e_selected_curr), aqDec("-1000"));
            EXPECT_EQ(list.lbSelectedCurrency->text(), QStringLiteral("EUR"));
            EXPECT_EQ(list.lbCurrency->text(), QStringLiteral("EUR"));
        }
        list.e_amount->setFocus();
        list.e_amount->selectAll();
        QTest::keyClicks(list.e_amount, QString::fromLatin1(c.typed));
        takeSent();
        dialogs.answerNext(mrYes);
        // Enter in the amount field starts the settlement just as the button does, including the
        // question answered by the queued yes.
        QTest::keyClick(list.e_amount, Qt::Key_Return);
        const QList<QJsonArray> writes =
            paramsOf(takeSent(), QStringLiteral("current_accounting.a_insert_settlement"));
        ASSERT_EQ(writes.size(), 1) << c.guid;
        const QJsonObject w = writes.at(0).at(0).toObject();
        EXPECT_EQ(w.value(QStringLiteral("pamount")).toDouble(), c.written) << c.guid;
        // The share of the currency amount travels in pref_document_amount, the home amount in
        // pamount. Checking both shows that the typed value was not sent for each.
        EXPECT_EQ(w.value(QStringLiteral("pref_document_amount")).toDouble(), c.writtenCurr) << c.guid;
        // The link is deleted again, so the payments are fully open for the next case and for the
        // sum over all rows after the loop.
        serverSql(
            QStringLiteral("delete from customer_account_relation where acc_guid_1 = '%1'").arg(c.guid));
    }

    TSettlingItem item;
    item.customerId = 31901;
    item.accountGuid = QStringLiteral("{T-3}");
    item.accountKind = 1;
    item.documentNumber = QStringLiteral("SZ-T/2");
    item.currency = QStringLiteral("HUF");
    item.amount = item.amountCurr = aqDec("25000");
    TFrmuKiegylist list(nullptr, item);
    list.Refresh();
    TZRpcClientDBDataset *rows = list.qryBizonylatok();
    ASSERT_GE(rows->RecordCount(), 2);
    // Adds up the open amount of all rows straight from the dataset, as the figure that selecting
    // all must reach later.
    qiro::Decimal sum;
    for (int r = 0; r < rows->RecordCount(); ++r)
        sum +=
            qiro::Decimal::FromString(rows->ValueAt(r, rows->FindField(QStringLiteral("ossz"))).toString());
    EXPECT_EQ(list.btnSelectAll->text(), GetLangText(9946022, QStringLiteral("&Mind kijelöl")));
    // "&---" puts the period of its preset into the two search dates.
    ASSERT_NE(list.btnInterval, nullptr);
    {
        // The interval window is accepted as it opens, so the dates taken over are those of the
        // preset it starts with, which must be preset 3.
        OnModal<TfrmDateInterval> interval([](TfrmDateInterval *d) { d->accept(); });
        QTest::mouseClick(list.btnInterval, Qt::LeftButton);
        EXPECT_TRUE(interval.answered());
    }
    TDateTime from = 0, to = 0;
    ASSERT_TRUE(DateIntervalPresetDates(3, TodayDate(), from, to));
    EXPECT_EQ(qiro::ToQDate(list.dattol->Date()), qiro::ToQDate(from));
    EXPECT_EQ(qiro::ToQDate(list.datig->Date()), qiro::ToQDate(to));
    // A changed period closes the list until the next search.
    EXPECT_FALSE(rows->Active());
    // The dates are cleared before the new search, because the preset's period could leave out
    // rows that were counted in the sum.
    QTest::mouseClick(list.btnClear, Qt::LeftButton);
    list.Refresh();
    ASSERT_GE(rows->RecordCount(), 2);
    QTest::mouseClick(list.btnSelectAll, Qt::LeftButton);
    EXPECT_EQ(list.grid->SelectedRows().size(), rows->RecordCount());
    EXPECT_EQ(AccountTypedAmount(list.e_selected), sum);
    // With several rows selected there is no single amount to share out, so the field is closed
    // and reads as zero.
    EXPECT_FALSE(list.e_amount->isEnabled());
    EXPECT_EQ(AccountTypedAmount(list.e_amount), qiro::Decimal());
}

TEST_F(CustomerAccountWindowTest, TheServerRefusesASettlementBeyondTheOpenAmount)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pcomm"), QStringLiteral("y"));
    // More than either side has open: {T-1} has 40000 left and {T-3} 25000. The call goes straight
    // to the server, past the limits the windows apply, so it is the server's own check that is
    // tested.
    JsonPut(doc, QStringLiteral("pamount"), 50000);
    JsonPut(doc, QStringLiteral("pacc_guid_1"), QStringLiteral("{T-1}"));
    JsonPut(doc, QStringLiteral("pacc_guid_2"), QStringLiteral("{T-3}"));
    try {
        dm->GetAppSession()->Call(QStringLiteral("current_accounting.a_insert_settlement"), {doc});
        // Reached if the call comes back without an exception, in which case the test must fail.
        ADD_FAILURE() << "no refusal";
    } catch (const std::exception &e) {
        // The number is taken out of the error text, so the test does not depend on the wording of
        // the refusal.
        EXPECT_EQ(Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(e.what())), -20104) << e.what();
    }
    EXPECT_EQ(relationCount(), QStringLiteral("1"));
}

TEST(MiscDocumentRulesTest, TheBalancingCodeAndTheTitlesSign)
{
    // The sign of the amount and the account type decide together. For type 1 a positive amount
    // gives VT with direction 1, while zero falls in with the negative ones and gives VK with
    // direction 2. For type 2 the directions are the other way round.
    const struct
    {
        int type;
        const char *amount, *code;
        int direction;
    } codes[] = {{1, "100", "VT", 1}, {1, "0", "VK", 2}, {1, "-5", "VK", 2}, {2, "250", "ST", 2}, {2, "-250", "SK", 1}};
    for (const auto &tc : codes) {
        const TBalancingCode c = BalancingCodeOf(tc.type, aqDec(tc.amount));
        EXPECT_EQ(c.code, QLatin1String(tc.code)) << tc.type << tc.amount;
        EXPECT_EQ(c.direction, tc.direction) << tc.type << tc.amount;
    }
    // The sign of the entered amount is dropped and set anew from the account type and the title's
    // direction. Type 1 is positive for "1" and negative for "2", type 2 the reverse, so -250
    // stays -250 for (2, "1") and turns into 250 for (2, "2"). Without a type the plain size comes
    // back.
    EXPECT_EQ(SignedByTitle(1, QStringLiteral("2"), aqDec("1000")), aqDec("-1000"));
    EXPECT_EQ(SignedByTitle(1, QStringLiteral("1"), aqDec("-1000")), aqDec("1000"));
    EXPECT_EQ(SignedByTitle(2, QStringLiteral("1"), aqDec("-250")), aqDec("-250"));
    EXPECT_EQ(SignedByTitle(2, QStringLiteral("2"), aqDec("-250")), aqDec("250"));
    EXPECT_EQ(SignedByTitle(0, QString(), aqDec("-7")), aqDec("7"));
}

TEST_F(CustomerAccountWindowTest, ABalancingDocumentSettlesTheOpenInvoiceAndAClosedDayIsRefused)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    RegisterMiscDocuments();
    TujfolyszForm w(nullptr, TAccountWindowMode{});
    w.show();
    w.SetCustomer(31901);
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    const int invoice = rowOf(w, QStringLiteral("{T-3}"));
    ASSERT_GE(invoice, 0);
    w.grid->SetFocusedRowIndex(invoice);
    ASSERT_TRUE(w.kiegyVegyesBtn->isEnabled());
    takeSent();
    {
        OnModal<TvegytetForm> misc([this](TvegytetForm *f) {
            // The kind of account follows from the item being settled, so it cannot be changed
            // here, and the amount is filled in with the open 25000.
            EXPECT_FALSE(f->tipusComboBox->isEnabled());
            // The title of the item's side and direction; its sign keeps the amount as it is.
            EXPECT_EQ(f->TitleId(), 31001);
            EXPECT_EQ(f->meOsszeg->text(), QStringLiteral("25000.00"));
            // The closing day itself is closed: refused before the server hears of it.
            f->datum->SetDate(qiro::ToDateTime(dm->CloseDateFull().date()));
            QTest::mouseClick(f->szerkesztfelirbtn, Qt::LeftButton);
            // The window stays open after the refusal, so the user can correct the date; the
            // second try with today's date goes through.
            EXPECT_TRUE(f->isVisible());
            f->datum->SetDate(qiro::ToDateTime(qiro::ClockNow().date()));
            QTest::mouseClick(f->szerkesztfelirbtn, Qt::LeftButton);
        });
        w.kiegyVegyes();
        EXPECT_TRUE(misc.answered());
    }
    const QList<Sent> sent = takeSent();
    int inserts = 0;
    // Many procedures go through this one call, so the first parameter is checked for the name.
    // Its ending is enough, as a prefix stands before it.
    for (const QJsonArray &call : paramsOf(sent, QStringLiteral("db.execute_procedure")))
        inserts += call.at(0).toString().endsWith(QLatin1String("insert_misc_document")) ? 1 : 0;
    EXPECT_EQ(inserts, 1); // the refused first try sent nothing
    const QList<QJsonArray> links = paramsOf(sent, QStringLiteral("current_accounting.a_insert_settlement"));
    // Saving the document also settles the invoice: one link is written from {T-3} with the full
    // 25000.
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links.at(0).at(0).toObject().value(QStringLiteral("pacc_guid_1")).toString(), QStringLiteral("{T-3}"));
    EXPECT_EQ(links.at(0).at(0).toObject().value(QStringLiteral("pamount")).toDouble(), 25000.0);
    EXPECT_EQ(serverValue(QStringLiteral("select document_amount from misc_document where customer_id = 31901")),
              QStringLiteral("25000"));
    EXPECT_EQ(rowOf(w, QStringLiteral("{T-3}")), -1); // settled now
    EXPECT_FALSE(dialogs.messages().isEmpty());       // the closed day's message
}

// A new miscellaneous document in euro: leaving its date on a day without the euro's rate
// says so and keeps the date; saving on that day is refused before the server hears of it;
// on a past day with a rate the date is left in silence, and a later day with its rate is
// asked about once, on leaving the date, and the document is saved on it.
TEST_F(CustomerAccountWindowTest, AForeignCurrencyDocumentNeedsTheRateOfItsDay)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    RegisterMiscDocuments();
    const QDate today = qiro::ClockNow().date();
    const QDate noRate = today.addDays(-3), rated = today.addDays(-4), later = today.addDays(2);
    const QString eur = QStringLiteral("(select currency_id from currency where iso_code = 'EUR')");
    // Rates of all three days are removed first, whatever the reference data holds for them, and
    // two are then put back. The day without a rate is sure to have none, and the others have
    // exactly the one inserted. The first ten characters are the day, so a time part does not
    // matter.
    serverSql(
        QStringLiteral(
            "delete from rate where currency_id = %1 and substr(curr_date, 1, 10) in ('%2', '%3', '%4')")
            .arg(eur, noRate.toString(Qt::ISODate), rated.toString(Qt::ISODate),
                 later.toString(Qt::ISODate)));
    for (const QDate &day : {rated, later})
        serverSql(QStringLiteral(
                      "insert into rate (rate_id, currency_id, curr_date, rate, sell_rate, buy_rate) values "
                      "((select max(rate_id) + 1 from rate), %1, '%2 00:00:00', 400, 404, 396)")
                      .arg(eur, day.toString(Qt::ISODate)));
    TujfolyszForm w(nullptr, TAccountWindowMode{});
    w.show();
    takeSent();
    const QString noRateText = QStringLiteral("Nincs beállítva a mai napra árfolyam!");
    OnModal<TvegytetForm> misc([&](TvegytetForm *f) {
        ASSERT_TRUE(qiro::test::showAndActivate(f));
        f->tipusComboBox->setCurrentIndex(f->tipusComboBox->findData(1));
        f->SetCustomer(31901);
        ASSERT_TRUE(f->SetTitle(31001));
        f->meOsszeg->setText(QStringLiteral("40000"));
        const int euro = f->cdb_currency->findData(QStringLiteral("EUR"));
        ASSERT_GE(euro, 0);
        // The euro is chosen before the currency amount is typed, as that amount has a meaning
        // once the document has a foreign currency.
        f->cdb_currency->setCurrentIndex(euro);
        f->meOsszeg_curr->setText(QStringLiteral("100"));
        // A message takes the activation away: each leave starts in the active window.
        const auto leaveDate = [&](const QDate &day) {
            ASSERT_TRUE(qiro::test::showAndActivate(f));
            f->datum->setFocus(Qt::TabFocusReason);
            f->datum->SetDate(qiro::ToDateTime(day));
            dialogs.clear();
            f->eMegjegyzes->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
        };
        leaveDate(noRate);
        EXPECT_EQ(dialogs.messages(), QStringList{noRateText});
        // The focus is back in the date field and the date still holds the refused day, so the
        // user can see what has to be changed.
        EXPECT_EQ(f->focusWidget(), f->datum);
        EXPECT_EQ(qiro::ToOptionalQDate(f->datum->Date()), noRate);
        // Saving on that day: the same message, nothing sent.
        dialogs.clear();
        QTest::mouseClick(f->szerkesztfelirbtn, Qt::LeftButton);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(dialogs.messages(), QStringList{noRateText});
        leaveDate(rated);
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        // The remark field keeps the focus this time, so the check let the user go.
        EXPECT_EQ(f->focusWidget(), f->eMegjegyzes);
        // A later day with its rate: asked once on leaving the date, not again on saving.
        dialogs.answerNext(mrYes);
        leaveDate(later);
        EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
        QTest::mouseClick(f->szerkesztfelirbtn, Qt::LeftButton);
        // The count is still one: the answer given on leaving the date holds for the save, which
        // asks nothing more.
        EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    });
    QTest::mouseClick(w.ujVegyesBtn, Qt::LeftButton);
    ASSERT_TRUE(misc.answered());
    int inserts = 0;
    for (const QJsonArray &call : paramsOf(takeSent(), QStringLiteral("db.execute_procedure")))
        inserts += call.at(0).toString().endsWith(QLatin1String("insert_misc_document")) ? 1 : 0;
    EXPECT_EQ(inserts, 1); // the day without a rate sent nothing
    // Reads back the day that was saved and so shows that the document took the last date and none
    // of the earlier ones.
    EXPECT_EQ(serverValue(
                  QStringLiteral("select substr(document_date, 1, 10) from misc_document where customer_id = "
                                 "31901 and currency_iso_code = 'EUR'")),
              later.toString(Qt::ISODate));
}

TEST_F(CustomerAccountWindowTest, ASavedDefaultSetComesBackWithItsPresetNotItsDates)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    {
        TujfolyszForm w(nullptr, TAccountWindowMode{});
        w.RG_tipus->setCurrentIndex(2);
        w.RG_kif->setCurrentIndex(1);
        w.cb_dev->setChecked(true);
        w.mennytol->setText(QStringLiteral("1000"));
        w.SetCustomer(31901);
        // A preset fills both dates, and the next line overwrites the first of them by hand. From
        // then on the period is no longer that of a preset.
        ApplyDateIntervalPreset(w.dattol, w.datig, 4);
        w.dattol->SetDate(qiro::ToDateTime(qiro::ClockNow().date().addYears(-3))); // a date of its own
        // Ticking the user default is what makes the next window load this set without being asked
        // to.
        OnModal<Tssc_saveform> save([](Tssc_saveform *f) {
            f->e_sscname->setText(QStringLiteral("Szállítók devizában"));
            f->chk_default_user->setChecked(true);
            QTest::mouseClick(f->ZButton1, Qt::LeftButton);
        });
        // Without a preset chosen the dates are not kept at all.
        w.feltetelSave();
        EXPECT_TRUE(save.answered());
    }
    takeSent();
    // A second window is built with nothing set on it, so the values checked below must come from
    // the saved default.
    TujfolyszForm again(nullptr, TAccountWindowMode{});
    EXPECT_EQ(again.RG_tipus->currentIndex(), 2);
    EXPECT_EQ(again.RG_kif->currentIndex(), 1);
    EXPECT_TRUE(again.cb_dev->isChecked());
    EXPECT_EQ(again.mennytol->text(), QStringLiteral("1000"));
    EXPECT_EQ(again.CustomerId(), 31901);
    // The from date is the day after the closing date, as for a window without a set.
    EXPECT_EQ(qiro::ToOptionalQDate(again.dattol->Date()), dm->CloseDateFull().date().addDays(1));
    // Loading the set fills in the filters but starts no search, even with a partner among them.
    EXPECT_TRUE(paramsOf(takeSent(), QStringLiteral("current_accounting.get_account")).isEmpty());
}

TEST(SettlementRulesTest, TheTransferKeepsTheItemsSignAndSize)
{
    // The result takes its sign from the item and its size from the entered amount, at most the
    // item's own. With -100000, an entry of 150000 is cut to -100000 and reported as capped, while
    // 40000 becomes -40000. An entry equal to the item is not reported as capped.
    const struct
    {
        const char *item, *entered, *result;
        bool capped;
    } cases[] = {{"-100000", "150000", "-100000", true}, {"-100000", "40000", "-40000", false},
                 {"100000", "-40000", "40000", false},   {"100000", "100000", "100000", false}};
    for (const auto &tc : cases) {
        bool capped = false;
        EXPECT_EQ(TransferAmount(aqDec(tc.item), aqDec(tc.entered), &capped), aqDec(tc.result)) << tc.entered;
        EXPECT_EQ(capped, tc.capped) << tc.entered;
    }
    const qiro::Decimal z, one = aqDec("1");
    // In these cases the side is 2 as soon as sc is filled, otherwise 1, and 0 when all four
    // amounts are zero. The kind can turn the sign: sd alone gives -1 for kind 1 but 1 for kind 3,
    // and cc alone gives 1 for kind 1 but -1 for kind 4.
    const struct
    {
        qiro::Decimal cd, sc, sd, cc;
        int kind, sign, side;
    } sides[] = {{one, one, z, z, 1, 1, 2},  {z, one, one, z, 1, -1, 2}, {z, z, one, z, 1, -1, 1},
                 {z, z, one, z, 3, 1, 1},    {z, z, z, one, 1, 1, 1},    {z, z, z, one, 4, -1, 1},
                 {z, z, z, z, 1, 0, 0}};
    for (const auto &tc : sides) {
        const TTransferSide s = TransferSideOf(tc.cd, tc.sc, tc.sd, tc.cc, tc.kind);
        EXPECT_EQ(s.sign, tc.sign);
        EXPECT_EQ(s.side, tc.side);
    }
}

TEST_F(CustomerAccountWindowTest, TheTransfersTargetPartnerIsSearchedWhenLeftWithANameButNotTowardsTheExit)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const QString name = serverValue(QStringLiteral("select cus_name from customer where cus_id = 6"));
    // The name must belong to one partner alone, or the chooser could offer several and its first
    // row need not be partner 6.
    ASSERT_EQ(serverValue(QStringLiteral("select count(*) from customer where cus_name = '%1'").arg(name)),
              QStringLiteral("1"));
    TTransferItem item;
    item.customerId = 1;
    item.documentDate = QDate(2024, 3, 1);
    item.amount = item.amountCurr = qiro::Decimal::FromString(QStringLiteral("1000"));
    TFrmfolyatv w(nullptr, item);
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    // This handler is there to catch a chooser that should not open, with a short limit of its own
    // so that the test does not wait long for it.
    OnModal<TfrmCustomer> none([](TfrmCustomer *c) { c->reject(); }, 500);
    w.e_target->setFocus();
    w.e_target->insert(name);
    w.btnExit->setFocus();
    // Gives a search that was put off until after the focus change its chance to run before the
    // test states that none took place.
    QTest::qWait(0);
    EXPECT_FALSE(none.answered());
    EXPECT_EQ(w.TargetId(), 0);

    OnModal<TfrmCustomer> chooser(
        [](TfrmCustomer *c) {
            QTest::mouseClick(c->btn_search, Qt::LeftButton);
            QTest::mouseClick(c->b_ok, Qt::LeftButton);
        },
        3000);
    w.e_target->setFocus();
    // Tab leads to the next field and not to the exit, so this time the name left behind has to be
    // looked up.
    QTest::keyClick(w.e_target, Qt::Key_Tab);
    QIRO_WAIT_TRUE(w.TargetId() != 0, 10000);
    EXPECT_EQ(w.TargetId(), 6);
    EXPECT_FALSE(w.m_target->toPlainText().isEmpty());
}

TEST_F(CustomerAccountWindowTest, APartOfAnInvoiceMovesToAnotherPartner)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TujKiegyEditForm editor(nullptr, QStringLiteral("{T-3}"), true, QDate());
    editor.Load();
    ASSERT_TRUE(editor.btnTransfer->isEnabled());
    takeSent();
    {
        OnModal<TFrmfolyatv> transfer([](TFrmfolyatv *t) {
            t->SetTarget(6);
            // More than the open 25000 is entered on purpose. AmountLeft does the work of leaving
            // the field, and it must cut the entry back.
            t->e_amount->setText(QStringLiteral("40000"));
            t->AmountLeft(false);
            EXPECT_EQ(t->e_amount->text(), QStringLiteral("25000.00")); // no more than is open
            t->e_amount->setText(QStringLiteral("10000"));
            t->AmountLeft(false);
            // The currency amount follows the corrected amount; for an item in home currency the
            // two are equal.
            EXPECT_EQ(t->e_amount_curr->text(), QStringLiteral("10000.00"));
            QTest::mouseClick(t->btnTransfer, Qt::LeftButton);
        });
        editor.TransferItem();
        EXPECT_TRUE(transfer.answered());
    }
    int writes = 0;
    for (const QJsonArray &call : paramsOf(takeSent(), QStringLiteral("db.execute_procedure")))
        writes += call.at(0).toString().endsWith(QLatin1String("write_comp_to_other_customer")) ? 1 : 0;
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(editor.Changed());
    // The moved part arrives at partner 6 as an item of document type 6 on the debit side, the
    // same side as the invoice it came from.
    EXPECT_EQ(serverValue(QStringLiteral("select sum(cus_debit_amount) from customer_account where customer_id = 6 "
                                         "and document_type_id = 6")),
              QStringLiteral("10000"));
    // 25000 less the 10000 moved leaves 15000 open in the editor, which has to refresh itself
    // after the transfer.
    EXPECT_TRUE(editor.lbOpen->text().remove(QChar(0xa0)).remove(u' ').startsWith(QStringLiteral("15000")))
        << editor.lbOpen->text().toStdString();

    // The transfer is one compensation document: one panel, naming the item it came from.
    const QString compensation =
        serverValue(QStringLiteral("select guid from kompenzal where source_account_guid = '{T-3}'"));
    Tfrm_vrogzshow view(nullptr, compensation);
    ASSERT_EQ(view.q_kompenzal()->RecordCount(), 1);
    // With one compensation record there is nothing for the second panel to show, so it is hidden.
    // The check asks relative to the window, because the window itself is never shown.
    EXPECT_FALSE(view.lower->isVisibleTo(&view));
    EXPECT_EQ(view.Shown(false, "document_amount"), QStringLiteral("10000.00 HUF"));
    EXPECT_TRUE(view.Shown(false, "source_document_number").contains(QStringLiteral("SZ-T/2")));
    EXPECT_TRUE(view.btnShowUpper->isEnabled());
}

TEST_F(CustomerAccountWindowTest, AnotherPartnersPaymentIsACompensationOnTheAskedDate)
{
    const QDate today = qiro::ClockNow().date();
    // The payment of 30000 belongs to partner 6 and is dated three days ago, later than the
    // invoice's date of ten days ago.
    serverSql(QStringLiteral("insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                             "document_type_id, document_number, document_date, cus_credit_amount, "
                             "cus_credit_amount_curr) values (31906, '{T-6}', 6, 1, 3, 'BK-T/6', '%1', 30000, 30000)")
                  .arg(today.addDays(-3).toString(Qt::ISODate) + QStringLiteral(" 00:00:00")));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QDate proposed;
    // The function that asks for the date is shared by all settlement lists, so it is swapped for
    // one that notes the proposed day and agrees. The former one must be put back at the end: the
    // replacement refers to local variables of this test.
    const auto previous = std::exchange(TFrmuKiegylist::CompensationDateAsker(), [&](QWidget *, QDate &day) {
        proposed = day;
        return true;
    });
    TSettlingItem item;
    item.customerId = 31901;
    item.accountGuid = QStringLiteral("{T-3}");
    item.accountKind = 1;
    item.documentNumber = QStringLiteral("SZ-T/2");
    item.documentDate = today.addDays(-10);
    item.currency = QStringLiteral("HUF");
    item.amount = item.amountCurr = aqDec("25000");
    {
        TFrmuKiegylist list(nullptr, item);
        list.SetSearchPartner(6);
        QTest::mouseClick(list.btnOwnPartner, Qt::LeftButton); // back to the item's own partner
        list.Refresh();
        // Back at the item's own partner there is one open payment, {T-4}; {T-2} is used up by the
        // first invoice. This shows that the button really undid the choice of partner 6.
        ASSERT_EQ(list.qryBizonylatok()->RecordCount(), 1);
        EXPECT_EQ(list.qryBizonylatok()->FieldByName(QStringLiteral("guid"))->AsString(), QStringLiteral("{T-4}"));
        list.SetSearchPartner(6);
        list.Refresh();
        ASSERT_EQ(list.qryBizonylatok()->RecordCount(), 1);
        // The smaller open amount is proposed: 25000 of the invoice against the payment's 30000.
        EXPECT_EQ(list.e_amount->text().remove(QChar(0xa0)).remove(u' ').left(5), QStringLiteral("25000"));
        takeSent();
        dialogs.answerNext(mrYes);
        list.Link();
    }
    TFrmuKiegylist::CompensationDateAsker() = previous;
    EXPECT_EQ(proposed, today.addDays(-3)); // the later of the two dates
    const QList<QJsonArray> writes = paramsOf(takeSent(), QStringLiteral("current_accounting.a_insert_settlement"));
    ASSERT_EQ(writes.size(), 1);
    const QJsonObject w = writes.at(0).at(0).toObject();
    // The two sides belong to different partners, and that makes the settlement a compensation
    // with a date of its own.
    EXPECT_EQ(w.value(QStringLiteral("pmay_compensate")).toInt(), 1);
    EXPECT_EQ(w.value(QStringLiteral("pcompensate_date")).toString(), proposed.toString(QStringLiteral("yyyy.MM.dd")));
    EXPECT_EQ(w.value(QStringLiteral("pacc_guid_2")).toString(), QStringLiteral("{T-6}"));
    // Joins the compensation mark and the day into one text, so one comparison proves that the
    // server stored both.
    EXPECT_EQ(serverValue(QStringLiteral("select compensate || date(relation_date) from customer_account_relation "
                                         "where acc_guid_2 = '{T-6}'")),
              QStringLiteral("y") + proposed.toString(Qt::ISODate));
}

TEST_F(CustomerAccountWindowTest, TheResendSendsTheRowsOwnDocumentKind)
{
    // The flag is set before the login, so that the session starts with it; the test then expects
    // the resend button to be enabled.
    serverSql(QStringLiteral("update usr_data set is_user_support_level_1 = 'y' where user_id = 1"));
    serverSql(QStringLiteral("insert into misc_document (id, guid, document_number, customer_account_type_id, "
                             "customer_id, document_date, document_amount) values (31907, '{MD-T}', 'VEGY-T/1', 1, "
                             "31901, '%1', 500)")
                  .arg(qiro::ClockNow().date().toString(Qt::ISODate)));
    // The account item points to the miscellaneous document by guid, and its document type is 5.
    serverSql(QStringLiteral("insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
                             "document_type_id, misc_document_guid, document_number, document_date, cus_debit_amount) "
                             "values (31907, '{T-7}', 31901, 1, 5, '{MD-T}', 'VEGY-T/1', '%1', 500)")
                  .arg(qiro::ClockNow().date().toString(Qt::ISODate)));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TujfolyszForm w(nullptr, TAccountWindowMode{});
    w.show();
    w.SetCustomer(31901);
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    const int row = rowOf(w, QStringLiteral("{T-7}"));
    ASSERT_GE(row, 0);
    w.grid->SetFocusedRowIndex(row);
    ASSERT_TRUE(w.ujrakuldBtn->isEnabled());
    QTest::mouseClick(w.ujrakuldBtn, Qt::LeftButton);
    // The entry must carry the guid of the document, {MD-T}, and not that of the account row,
    // {T-7}, together with the kind that tells what sort of document it is.
    EXPECT_EQ(serverValue(QStringLiteral("select kind || ':' || cash_doc_guid from inv_batch_send where "
                                         "cash_doc_guid = '{MD-T}'")),
              QStringLiteral("MISC:{MD-T}"));
}

TEST_F(CustomerAccountWindowTest, TheInvoiceSearchSeesAnInvoicesSettlementsByName)
{
    // Ties the first invoice's item to an invoice guid, since the view is asked for by the invoice
    // and has to find the account item from it.
    serverSql(QStringLiteral("update customer_account set invoice_document_guid = '{INV-T1}' where guid = '{T-1}'"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    RegisterAccountSettlements();
    // The starting values are the failing ones, so a view that never opened cannot pass.
    int links = -1;
    bool addVisible = true;
    {
        OnModal<TujKiegyEditForm> view([&](TujKiegyEditForm *e) {
            links = e->qryKiegyenlites()->RecordCount();
            // True as soon as one of the three editing buttons can be seen; in this view all of
            // them must be hidden.
            addVisible = e->btnAdd->isVisible() || e->btnRemove->isVisible() || e->btnTransfer->isVisible();
            QTest::mouseClick(e->btnExit, Qt::LeftButton);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("ShowDocumentSettlement"), {QStringLiteral("{INV-T1}"), 1, true},
                             QStringLiteral("finance"));
        EXPECT_TRUE(view.answered());
    }
    EXPECT_EQ(links, 1);
    EXPECT_FALSE(addVisible);
}

// An invoice without a partner has no item on any customer account: its settlement view
// shows the invoice itself, what it asks and what is left, and the cash receipt that paid it.
TEST_F(CustomerAccountWindowTest, TheSettlementOfAnInvoiceWithoutAccountItemShowsItsPayments)
{
    const QString day = qiro::ClockNow().date().toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    // The partner is null, 12700 is asked and 10000 is recorded as paid, so 2700 is what the view
    // must show as open.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, create_date, "
                             "inv_guid, to_pay, paid_value, currency_id) values (31991, 1, 'PT', null, 'PT-U/31991', "
                             "'%1', '{INV-U1}', 12700, 10000, 1)")
                  .arg(day));
    serverSql(QStringLiteral("insert into cash_doc_cache (document_guid, in_out, currency_id, document_amount, "
                             "document_amount_curr, document_number, document_date) values ('{CD-U1}', 1, 1, 10000, "
                             "10000, 'PB-U/31991', '%1')")
                  .arg(day));
    // The receipt's item names the invoice by its inv_id, and this is the tie by which the payment
    // can be found without an account item.
    serverSql(QStringLiteral("insert into cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, "
                             "item_amount_curr_f, inv_id, currency_id) values (31991, '{CD-U1}', 1, 10000, 10000, "
                             "31991, 1)"));
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    RegisterAccountSettlements();
    QString number, amount, open;
    QStringList paidBy;
    {
        OnModal<TujKiegyEditForm> view([&](TujKiegyEditForm *e) {
            number = e->lbNumber->text();
            amount = e->lbAmount->text();
            open = e->lbOpen->text();
            TZRpcClientDBDataset *rows = e->qryKiegyenlites();
            // The rows are collected while the window is open, as its dataset is gone once it
            // closes.
            if (rows->Active())
                for (rows->First(); !rows->Eof(); rows->Next())
                    paidBy << rows->FieldByName(QStringLiteral("document_number"))->AsString() + u'/' +
                                  rows->FieldByName(QStringLiteral("document_amount"))->AsString();
            QTest::mouseClick(e->btnExit, Qt::LeftButton);
        });
        TModuleOpeners::Call(nullptr, QStringLiteral("ShowDocumentSettlement"), {QStringLiteral("{INV-U1}"), 1, true},
                             QStringLiteral("finance"));
        EXPECT_TRUE(view.answered());
    }
    EXPECT_EQ(number, QStringLiteral("PT-U/31991"));
    // The books' currency shows with its own decimals.
    const int places = Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal > 0 ? 2 : 0;
    const QLocale hu(QLocale::Hungarian);
    // The number must be followed by a space, so that a longer number with the same beginning does
    // not match.
    EXPECT_TRUE(amount.startsWith(hu.toString(12700.0, 'f', places) + u' ')) << amount.toStdString();
    EXPECT_TRUE(open.startsWith(hu.toString(2700.0, 'f', places) + u' ')) << open.toStdString();
    EXPECT_EQ(paidBy, QStringList{QStringLiteral("PB-U/31991/10000")});
}

// The account windows are opened by any one of their rights: a user who holds one (the
// cashier reads the supplier accounts for the transfer batches) is told nothing about
// those she lacks, and the compensation commands she holds no right for are hidden, not
// refused; a user who holds none is told of the first right and gets no window.
TEST_F(CustomerAccountWindowTest, OneRightOpensTheAccountWindowsWithoutARefusalOfTheOthers)
{
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    dialogs.clear();
    {
        TujfolyszForm w(nullptr, TAccountWindowMode{});
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
        // The window is not shown in this block, so isVisible would be false for any button.
        // isHidden tells whether the button itself was hidden.
        EXPECT_TRUE(w.compMenuBtn->isHidden());
    }
    {
        OnModal<Tfrmvegyes> close([](Tfrmvegyes *w) { w->reject(); });
        ShowMiscAccountItems(nullptr);
        EXPECT_TRUE(close.answered());
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    }

    logout();
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    dialogs.clear();
    // A handler with a short limit is set up although no window is expected: if one opened after
    // all, it would be closed and the test would fail instead of hanging.
    OnModal<Tfrmvegyes> unexpected([](Tfrmvegyes *w) { w->reject(); }, 500);
    ShowMiscAccountItems(nullptr);
    EXPECT_FALSE(unexpected.answered()) << "the window opened without a right";
    ASSERT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.messages().front().contains(QStringLiteral("Vevő folyószámla lekérdezés")) ||
                dialogs.messages().front().contains(QStringLiteral("account_query_customer")))
        << dialogs.messages().front().toStdString();
}

// Enter on a partner's name typed into "Partner:" looks that partner up, not every
// partner's items; closing the chooser opened on a chosen partner keeps that partner.
TEST_F(CustomerAccountWindowTest, EnterOnATypedPartnerLooksItUpAndClosingTheChooserKeepsTheChosenOne)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TujfolyszForm w(nullptr, TAccountWindowMode{});
    w.show();
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    w.e_partner->setFocus();
    qiro::test::typeText(w.e_partner, QStringLiteral("Próba Folyószámla"));
    bool chooser = false;
    {
        OnModal<TfrmCustomer> pick(
            [&](TfrmCustomer *c) {
                chooser = true;
                QTest::mouseClick(c->btn_search, Qt::LeftButton);
                QTest::mouseClick(c->b_ok, Qt::LeftButton);
            },
            3000);
        // Watches for the question about listing every partner, which must not come up when a name
        // has been typed.
        OnModal<Tbigqfrm> all([](Tbigqfrm *q) { QTest::mouseClick(q->ZButton1, Qt::LeftButton); }, 500);
        takeSent();
        QTest::keyClick(w.e_partner, Qt::Key_Return);
        EXPECT_FALSE(all.answered()) << "the list of every partner was asked for";
    }
    EXPECT_EQ(w.CustomerId(), 31901) << chooser;
    EXPECT_TRUE(w.e_partner->text().startsWith(QStringLiteral("Próba Folyószámla"))) << w.e_partner->text().toStdString();
    // Whether or not Enter also starts a search, no query sent may be the one for everybody.
    for (const QJsonArray &p : paramsOf(takeSent(), QStringLiteral("current_accounting.get_account")))
        EXPECT_NE(p.at(0).toObject().value(QStringLiteral("akt_cus")).toInt(), -1);

    // The chooser opened again on a name two partners share, and closed with "Bezárás":
    // the partner chosen before stays.
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city) values (31902, 'Próba Folyószámla "
                             "Zrt.', 'Győr')"));
    // Two partners now begin with this text, so the button cannot settle on one by itself and has
    // to open the chooser.
    w.e_partner->setText(QStringLiteral("Próba Folyószámla"));
    const QString shown = w.e_partner->text();
    {
        OnModal<TfrmCustomer> close([](TfrmCustomer *c) { c->reject(); });
        w.e_partner->ClickButton();
        EXPECT_TRUE(close.answered());
    }
    EXPECT_EQ(w.CustomerId(), 31901);
    // The text is compared with the one shown before the click as well as the id, so the field and
    // the chosen partner stay in step.
    EXPECT_EQ(w.e_partner->text(), shown);
}

namespace demoaccounts {
namespace {

// Runs on the demo data instead of the seeded partner and registers the finance module, because
// its test opens the account window by the name of a menu command.
class CustomerAccountDemoTest : public ChooserSessionTest
{
protected:
    qiro::test::ReferenceServer::Options serverOptions() const override
    {
        return qiro::test::DemoAsRunMakesIt();
    }
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterFinanceModule();
    }
};

} // namespace

// The accountant looks up Kovács Péter's account as she finds it from the menu: his name
// typed and Enter, "Keresés" lists his open service invoice, "Rendezett is" and "Keresés"
// add the parts invoice his cash payment settled.
TEST_F(CustomerAccountDemoTest, APartnersOpenInvoiceAndWithRendezettIsTheSettledOne)
{
    login(QStringLiteral("kissa"), qiro::test::DemoRunPassword());
    bool opened = false;
    QStringList open, all;
    bool gridEnabled = false, searchAgain = false;
    int chosen = 0;
    QStringList footers;
    // Gives the document numbers in the order the grid shows them. While the dataset is closed
    // there is no field to read, the loop does not run and the list is empty.
    const auto shown = [](TujfolyszForm *w) {
        QStringList out;
        const TField *number = w->q_tetelsor()->Active() ? w->q_tetelsor()->FindField(QStringLiteral("document_number"))
                                                          : nullptr;
        for (int r = 0; number && r < w->grid->RowCount(); ++r)
            if (const int p = w->grid->RowPosition(r); p >= 0)
                out << w->q_tetelsor()->ValueAt(p, number).toString();
        return out;
    };
    OnModal<TujfolyszForm> window([&](TujfolyszForm *w) {
        opened = true;
        // A failed ASSERT leaves the handler early. The guard then still closes the window;
        // otherwise the call that opened it would never return.
        const auto close = qScopeGuard([w] {
            if (w->isVisible())
                QTest::mouseClick(w->kilepBtn, Qt::LeftButton);
        });
        ASSERT_TRUE(qiro::test::showAndActivate(w));
        w->e_partner->setFocus();
        qiro::test::typeText(w->e_partner, QStringLiteral("Kovács Péter"));
        {
            // One partner of the name: the chooser, when it opens, takes him.
            OnModal<TfrmCustomer> pick(
                [](TfrmCustomer *c) {
                    QTest::mouseClick(c->btn_search, Qt::LeftButton);
                    QTest::mouseClick(c->b_ok, Qt::LeftButton);
                },
                3000);
            QTest::keyClick(w->e_partner, Qt::Key_Return);
        }
        chosen = w->CustomerId();
        // Drops what looking up the partner sent, so that the two queries counted at the end are
        // those of the two clicks on search.
        takeSent();
        QTest::mouseClick(w->keresBtn, Qt::LeftButton);
        open = shown(w);
        gridEnabled = w->grid->isEnabled();
        w->RG_kif->setFocus();
        // The choice is changed by keyboard, as a user would do it, and has to free the search
        // button again.
        QTest::keyClick(w->RG_kif, Qt::Key_Down);
        searchAgain = w->keresBtn->isEnabled();
        QTest::mouseClick(w->keresBtn, Qt::LeftButton);
        all = shown(w);
        // The footers are read here, as the grid no longer exists when the results are compared
        // below.
        for (const char *field : {"cus_debit_amount", "cus_credit_amount", "kiegyenlitendo"})
            footers << w->grid->FooterText(w->grid->ColumnByFieldName(QLatin1String(field))->Index());
    });
    // Builds the command with the one call a menu entry would make, so the window is opened
    // through the module openers and not by its class.
    TMenuCommand c;
    c.calls.append(TMenuCall{QStringLiteral("Open_ujfolysz"), {}, QString(), QStringLiteral("Open_ujfolysz")});
    TModuleOpeners::Run(nullptr, c);
    ASSERT_TRUE(opened) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(chosen, 101);
    const QList<QJsonArray> sent = paramsOf(takeSent(), QStringLiteral("current_accounting.get_account"));
    ASSERT_EQ(sent.size(), 2) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(sent.at(0).at(0).toObject().value(QStringLiteral("akt_cus")).toInt(), 101);
    EXPECT_EQ(sent.at(0).at(0).toObject().value(QStringLiteral("kif")).toInt(), 0);
    EXPECT_EQ(sent.at(1).at(0).toObject().value(QStringLiteral("kif")).toInt(), 1);
    // The open service invoice alone, in a grid the user can work in.
    EXPECT_EQ(open, QStringList{QStringLiteral("MSZ-2024/000055")});
    EXPECT_TRUE(gridEnabled);
    // "Rendezett is" asks for a new search, which adds the settled parts invoice and its payment.
    EXPECT_TRUE(searchAgain);
    EXPECT_TRUE(all.contains(QStringLiteral("MSZ-2024/000055"))) << all.join(u',').toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("KSZ-2024/000101"))) << all.join(u',').toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("P-2024/000311"))) << all.join(u',').toStdString();
    // Each document counts once in every footer: the rows that repeat a settlement under
    // the invoice and under its payment add nothing. His invoices 60 960 and 160 655, his
    // payment 60 960, the service invoice's 160 655 still open.
    const auto sum = [&](const char *what) {
        // Adds up the items themselves on the server, where a settlement is not repeated as a row,
        // and so gives a figure that does not come from the grid.
        return serverValue(QStringLiteral("select sum(%1) from customer_account where customer_id = 101 and "
                                          "customer_account_type_id = 1")
                               .arg(QLatin1String(what)))
            .toDouble();
    };
    // 60960 + 160655 = 221615. Less the payment of 60960 this leaves the 160655 expected in the
    // third footer.
    EXPECT_EQ(sum("cus_debit_amount"), 221615.0);
    EXPECT_EQ(sum("cus_credit_amount"), 60960.0);
    const QString format = QStringLiteral(",##0;-,##0");
    EXPECT_EQ(footers, QStringList({FormatNumberText(format, sum("cus_debit_amount")),
                                    FormatNumberText(format, sum("cus_credit_amount")),
                                    FormatNumberText(format, 160655.0)}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}
} // namespace demoaccounts

// Of the filters, the payment-deadline dates empty the list only when double-clicked
// (typing one waits for the next search), and "Rendezett is" hides the debit/credit
// choice, set back to "Mind", which "Rendezetlen" shows again.
TEST_F(CustomerAccountWindowTest, TheDeadlineDatesEmptyTheListWhenDoubleClickedAndSettledTooHidesDebitCredit)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TujfolyszForm w(nullptr, TAccountWindowMode());
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    w.SetCustomer(31901);
    const QDate today = qiro::ClockNow().date();
    struct DeadlineCase
    {
        TZDateEdit *edit;
        bool doubleClick;
        bool emptied;
    };
    for (const DeadlineCase &c : {DeadlineCase{w.fiztol, false, false}, DeadlineCase{w.fizig, false, false},
                                  DeadlineCase{w.fiztol, true, true}, DeadlineCase{w.fizig, true, true}}) {
        // A case that emptied the list leaves it closed for the next one, so the search is
        // repeated where needed; each case must start from an open list.
        if (!w.q_tetelsor()->Active())
            QTest::mouseClick(w.keresBtn, Qt::LeftButton);
        ASSERT_TRUE(w.q_tetelsor()->Active());
        if (c.doubleClick) {
            QTest::mouseDClick(c.edit, Qt::LeftButton);
        } else {
            c.edit->setFocus();
            // The date is set and taken away again, which tests two changes in a row and leaves no
            // deadline filter behind for the next search.
            c.edit->SetDate(qiro::ToDateTime(today.addDays(30)));
            c.edit->SetDate(NoDate);
        }
        EXPECT_EQ(!w.q_tetelsor()->Active(), c.emptied) << c.edit->objectName().toStdString() << c.doubleClick;
        // The search button follows the list: disabled while the result still stands, enabled once
        // it has been emptied.
        EXPECT_EQ(w.keresBtn->isEnabled(), c.emptied);
    }

    // The debit/credit choice is moved off its first entry beforehand, otherwise its return to 0
    // could not be seen.
    w.RG_tk->setCurrentIndex(1);
    w.RG_kif->setCurrentIndex(1);
    EXPECT_FALSE(w.RG_tk->isVisibleTo(&w));
    EXPECT_EQ(w.RG_tk->currentIndex(), 0);
    w.RG_kif->setCurrentIndex(0);
    EXPECT_TRUE(w.RG_tk->isVisibleTo(&w));
}

// "Kompenzálás készítés" is one drop-down of the three compensation commands: enabled once
// a chosen partner's items are listed (not on an empty list, nor on every partner's), and
// its letter items show "OK", which writes the chosen rows into the letter.
TEST_F(CustomerAccountWindowTest, TheCompensationDropDownWaitsForAPartnersItemsAndItsLettersShowOk)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TujfolyszForm w(nullptr, TAccountWindowMode());
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    ASSERT_TRUE(w.compMenuBtn->isVisible());
    EXPECT_EQ(w.compMenuBtn->text(), QStringLiteral("Kompenzálás készítés"));
    QStringList items;
    // Hidden entries are passed over, so the list compared is what the user sees, in the order of
    // the menu.
    for (QAction *a : w.compMenu->actions())
        if (a->isVisible())
            items << a->text();
    EXPECT_EQ(items, (QStringList{QStringLiteral("Beérkezett kompenzáló levél rögzítése"),
                                  QStringLiteral("Kompenzáló levél generálása"),
                                  QStringLiteral("Kompenzáló levelek lekérdezése, módosítása")}));
    EXPECT_FALSE(w.compMenuBtn->isEnabled());
    w.SetCustomer(31901);
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    ASSERT_GT(w.q_tetelsor()->RecordCount(), 0);
    ASSERT_TRUE(w.compMenuBtn->isEnabled());
    EXPECT_FALSE(w.okBtn->isVisible());
    ASSERT_TRUE(ChooseCompensationItem(w, w.compRecordAct));
    // The letter is a window of its own that can be deleted elsewhere; a QPointer turns null then
    // instead of pointing at a dead object.
    QPointer<Tfrm_compensation> letter = OpenCompLetter();
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->mode, QStringLiteral("R"));
    EXPECT_TRUE(w.okBtn->isVisible());
    // Deleted by hand, so that the first window's letter is not still open while the second window
    // is tested.
    delete letter.data();

    // Every partner's items: no partner to make a letter for.
    TujfolyszForm all(nullptr, TAccountWindowMode());
    ASSERT_TRUE(qiro::test::showAndActivate(&all));
    {
        OnModal<Tbigqfrm> yes([](Tbigqfrm *q) { q->ZButton3->click(); });
        QTest::mouseClick(all.keresBtn, Qt::LeftButton);
        ASSERT_TRUE(yes.answered());
    }
    ASSERT_GT(all.q_tetelsor()->RecordCount(), 0);
    // There are rows in the list, so it is the lack of a single partner, not an empty result, that
    // keeps the button disabled.
    EXPECT_FALSE(all.compMenuBtn->isEnabled());
}

// "Adatok devizában" searches again and shows the currency total while ticked, "Lista"
// staying at hand (the list prints in the documents' currencies); typing another partner closes the letter made beside the window and unticks
// the partners of the one before; the several-partner list empties the result when it
// closes or takes Delete.
TEST_F(CustomerAccountWindowTest, CurrencyDataSearchAgainAndAnotherPartnerEndsWhatWasMadeForTheOneBefore)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TujfolyszForm w(nullptr, TAccountWindowMode());
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    w.SetCustomer(31901);
    QTest::mouseClick(w.keresBtn, Qt::LeftButton);
    ASSERT_TRUE(w.listaBtn->isEnabled());
    for (const bool currency : {true, false}) {
        takeSent();
        // The click goes near the left edge, where the box is drawn, because the middle of a wide
        // check box may lie beyond the part that reacts.
        QTest::mouseClick(w.cb_dev, Qt::LeftButton, {}, QPoint(4, w.cb_dev->height() / 2));
        ASSERT_EQ(w.cb_dev->isChecked(), currency);
        // One query per click: both ticking and unticking read the list again, and not more than
        // once.
        EXPECT_EQ(paramsOf(takeSent(), QStringLiteral("current_accounting.get_account")).size(), 1);
        ASSERT_TRUE(w.q_tetelsor()->Active());
        EXPECT_TRUE(w.listaBtn->isEnabled());
        EXPECT_EQ(w.e_kijelolt_dev->isVisible(), currency);
    }

    ASSERT_TRUE(ChooseCompensationItem(w, w.compRecordAct));
    QPointer<Tfrm_compensation> letter = OpenCompLetter();
    ASSERT_TRUE(letter && letter->isVisible());
    w.e_partner->setFocus();
    w.e_partner->selectAll();
    QTest::keyClicks(w.e_partner, QStringLiteral("Pr"));
    // The letter may be hidden or deleted when it closes, and either counts. The wait allows for a
    // deletion that comes later.
    QIRO_WAIT_TRUE(!letter || !letter->isVisible(), 5000);
    EXPECT_FALSE(w.q_tetelsor()->Active());
    // The typed letters no longer stand for the chosen partner, so the id falls back to 0 and the
    // list closes with it.
    EXPECT_EQ(w.CustomerId(), 0);

    // Several partners: the list ticks everyone found; closing it, or Delete in it, empties
    // the result.
    QTest::mouseClick(w.cb_tobb, Qt::LeftButton, {}, QPoint(4, w.cb_tobb->height() / 2));
    ASSERT_TRUE(w.cb_tobb->isChecked());
    w.e_partner->setText(QStringLiteral("Próba"));
    w.e_partner->ClickButton();
    // The keys ticked in the partner list show that the lookup has finished; the searches below
    // need them.
    QIRO_WAIT_TRUE(!CheckComboSelectedKeys(w.dbc_partners).isEmpty(), 5000);
    for (const char *how : {"closed", "Delete"}) {
        QTest::mouseClick(w.keresBtn, Qt::LeftButton);
        ASSERT_TRUE(w.q_tetelsor()->Active()) << how;
        if (QLatin1String(how) == QLatin1String("closed")) {
            // Alt+Down opens the list and the second one closes it again. Nothing is ticked in
            // between, so it is the closing alone that empties the result.
            QTest::keyClick(w.dbc_partners, Qt::Key_Down, Qt::AltModifier);
            QTest::keyClick(w.dbc_partners, Qt::Key_Down, Qt::AltModifier);
        } else {
            w.dbc_partners->setFocus();
            QTest::keyClick(w.dbc_partners, Qt::Key_Delete);
        }
        EXPECT_FALSE(w.q_tetelsor()->Active()) << how;
    }
    // Typing another partner unticks them.
    w.e_partner->setFocus();
    // Deleting a single character is enough to count as typing another partner.
    QTest::keyClick(w.e_partner, Qt::Key_Backspace);
    EXPECT_TRUE(CheckComboSelectedKeys(w.dbc_partners).isEmpty());
}

// Inside the transfer batch the partner field is passed by: a click on it moves the focus on
// to the next field, with Shift held to the one before; outside it the field takes the click.
TEST_F(CustomerAccountWindowTest, InsideTheTransferBatchAClickPassesThePartnerFieldBy)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    struct ClickCase
    {
        bool bankExport;
        Qt::KeyboardModifiers modifiers;
        bool partnerFocused;
    };
    QString forward;
    // The first case is the control: outside the batch the same click does focus the field. The
    // plain click in the batch must come before the one with Shift, as it records the field that
    // the Shift case is compared with.
    for (const ClickCase &c : {ClickCase{false, Qt::NoModifier, true}, ClickCase{true, Qt::NoModifier, false},
                               ClickCase{true, Qt::ShiftModifier, false}}) {
        TAccountWindowMode mode;
        mode.bankExport = c.bankExport;
        TujfolyszForm w(nullptr, mode);
        ASSERT_TRUE(qiro::test::showAndActivate(&w));
        // Each case starts with the focus on the search button, so a focus found in the partner
        // field can only have come there by the click.
        w.keresBtn->setFocus();
        QTest::mouseClick(w.e_partner, Qt::LeftButton, c.modifiers);
        QWidget *now = QApplication::focusWidget();
        EXPECT_EQ(now == w.e_partner, c.partnerFocused) << c.bankExport << " " << int(c.modifiers);
        if (!c.bankExport)
            continue;
        if (c.modifiers == Qt::NoModifier) {
            ASSERT_TRUE(now);
            forward = now->objectName();
        } else {
            ASSERT_TRUE(now && !forward.isEmpty());
            // The field before, not the one after.
            EXPECT_NE(now->objectName(), forward);
        }
    }
}

// The settlement editor lists the links in the user's layout of its list
// ("BALLANCE_SEARCH_GRID"), its list's popup adds and removes as its buttons do (removing
// only where a link can go), and closing keeps the window's size for the user.
TEST_F(CustomerAccountWindowTest, TheSettlementEditorsPopupRemovesALinkAndItKeepsItsLayoutAndSize)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The stored layout hides one column. The row is written under the name of the grid, the
    // user's id and the field's name, which is how the editor finds it.
    qiro::grid::ColumnLayout hidden;
    hidden.visible = false;
    serverSql(QStringLiteral("insert into saved_form_datas (form_name, usr_id, key_value, data_value) values "
                             "('BALLANCE_SEARCH_GRID', %1, 'rel_create_date', '%2')")
                  .arg(dm->LoggedUserData().id)
                  .arg(qiro::grid::FormatColumnLayout(hidden)));
    ASSERT_EQ(relationCount(), QStringLiteral("1"));
    {
        TujKiegyEditForm editor(nullptr, QStringLiteral("{T-1}"), true, QDate());
        editor.Load();
        ASSERT_TRUE(qiro::test::showAndActivate(&editor));
        EXPECT_FALSE(editor.dbgdKiegyenlites->ColumnByFieldName(QStringLiteral("rel_create_date"))->Visible());
        // Another column is still visible, so the layout was applied to the one it names and not
        // to the whole list.
        EXPECT_TRUE(editor.dbgdKiegyenlites->ColumnByFieldName(QStringLiteral("document_number"))->Visible());
        ASSERT_EQ(editor.qryKiegyenlites()->RecordCount(), 1);
        editor.dbgdKiegyenlites->SetFocusedRowIndex(0);
        const QRect row = editor.dbgdKiegyenlites->visualRect(editor.dbgdKiegyenlites->model()->index(0, 0));
        // The event is built by hand with the row's place both in the viewport and on the screen,
        // and is sent to the viewport, which is the widget a real right click would reach.
        QContextMenuEvent click(QContextMenuEvent::Mouse, row.center(),
                                editor.dbgdKiegyenlites->viewport()->mapToGlobal(row.center()));
        QApplication::sendEvent(editor.dbgdKiegyenlites->viewport(), &click);
        ASSERT_TRUE(editor.popup->isVisible());
        // The popup's entry must be enabled or disabled exactly as its button is, whichever of the
        // two applies here.
        EXPECT_EQ(editor.popupAdd->isEnabled(), editor.btnAdd->isEnabled());
        ASSERT_TRUE(editor.popupRemove->isEnabled());
        qiro::test::clickMenuItem(editor.popup, editor.popupRemove);
        EXPECT_EQ(relationCount(), QStringLiteral("0"));
        EXPECT_TRUE(editor.Changed());
        QTest::mouseClick(editor.btnExit, Qt::LeftButton);
    }
    // Closing has to leave something stored under the form's name; the values themselves are not
    // compared here.
    EXPECT_NE(serverValue(QStringLiteral("select count(*) from saved_form_datas where form_name = 'ujKiegyEditForm'")),
              QStringLiteral("0"));
}

// The settlement list opens at the size the user left it at and keeps its size when closed.
TEST_F(CustomerAccountWindowTest, TheSettlementListOpensAtTheUsersSizeAndKeepsIt)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    // The stored height of 590 can be used, while the width of 700 lies below the list's own
    // smallest width, so one case of each kind is covered.
    serverSql(QStringLiteral("insert into saved_form_datas (form_name, usr_id, key_value, data_value) values "
                             "('FrmuKiegylist', %1, 'width', '700'), ('FrmuKiegylist', %1, 'height', '590')")
                  .arg(dm->LoggedUserData().id));
    TSettlingItem item;
    item.customerId = 31901;
    item.accountGuid = QStringLiteral("{T-3}");
    item.accountKind = 1;
    item.documentNumber = QStringLiteral("SZ-T/2");
    item.currency = QStringLiteral("HUF");
    item.amount = qiro::Decimal::FromDouble(25000);
    item.amountCurr = item.amount;
    {
        TFrmuKiegylist list(nullptr, item);
        // A size below the one it is built at gives way to that; a greater one is taken.
        ASSERT_LT(590, list.screen()->availableGeometry().height());
        // Height and width are judged apart: the stored height is taken as it is, although the
        // stored width was not.
        EXPECT_EQ(list.height(), 590);
        EXPECT_GT(list.width(), 700);
        ASSERT_TRUE(qiro::test::showAndActivate(&list));
        // A size different from the stored one is set before closing, so the 930 read back cannot
        // be left over from the row inserted above.
        list.resize(930, 580);
        QTest::mouseClick(list.btnExit, Qt::LeftButton);
    }
    EXPECT_EQ(serverValue(QStringLiteral("select data_value from saved_form_datas where form_name = 'FrmuKiegylist' "
                                         "and key_value = 'width'")),
              QStringLiteral("930"));
}

// In the miscellaneous account document Enter moves to the next field and Shift+Enter back,
// writing nothing; the own order number is kept in capitals.
TEST_F(CustomerAccountWindowTest, TheMiscDocumentMovesOnWithEnterAndKeepsTheOrderNumberInCapitals)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TvegytetForm f(nullptr, QStringLiteral("i"), QString(), 0);
    f.FillFromDocument();
    ASSERT_TRUE(qiro::test::showAndActivate(&f));
    takeSent();
    f.eMegjegyzes->setFocus();
    QIRO_WAIT_TRUE(f.eMegjegyzes->hasFocus(), 2000);
    QTest::keyClick(f.eMegjegyzes, Qt::Key_Return);
    // The next field is whatever has the focus after Enter. The test asks that it is another one,
    // without tying itself to the order of the fields.
    QWidget *next = QApplication::focusWidget();
    EXPECT_NE(next, f.eMegjegyzes);
    EXPECT_TRUE(f.isVisible());
    ASSERT_TRUE(next);
    // Shift+Enter is pressed in the field just reached, so getting back to the remark shows that
    // the two keys undo each other.
    QTest::keyClick(next, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.eMegjegyzes);
    EXPECT_TRUE(f.isVisible());
    for (const char *write : {"pkg_comp_misc_document.insert_misc_document", "pkg_comp_misc_document.update_misc_document"})
        EXPECT_TRUE(ProcedureCalls(takeSent(), QString::fromLatin1(write)).isEmpty()) << write;

    f.e_order->setFocus();
    QTest::keyClicks(f.e_order, QStringLiteral("ml-7"));
    // The text is typed in small letters, and the field itself has to show capitals at once,
    // before anything is saved.
    EXPECT_EQ(f.e_order->text(), QStringLiteral("ML-7"));
}
