// The partner balance report: its age buckets and comparison rule, and the window over the
// reference server's ledger lines (refusal, settled symbols, postings of a row, buckets
// typed by the user, the comparison with the customer accounts).

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/clock.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridcaption.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/core/saldoage.h"
#include "exchange/reports/saldoreport.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace choosertest;
using namespace qiro::exchange;

TEST(SaldoAge, LimitsCaptionsAndBuckets)
{
    EXPECT_TRUE(SaldoAgeTextAllowed(QStringLiteral("30,60,90")));
    EXPECT_TRUE(SaldoAgeTextAllowed(QString()));
    for (const char *bad : {"30;60", "30, 60", "-5", "3a", "١٢"})
        EXPECT_FALSE(SaldoAgeTextAllowed(QString::fromUtf8(bad))) << bad;
    EXPECT_TRUE(SaldoAgeLimits(QStringLiteral("30;60")).isEmpty());
    EXPECT_TRUE(SaldoAgeLimits(QStringLiteral(",,")).isEmpty());
    const QList<int> three = SaldoAgeLimits(QStringLiteral("30,60,,90"));
    EXPECT_EQ(three, (QList<int>{30, 60, 90, kSaldoLastAgeLimit}));
    EXPECT_EQ(SaldoAgeCaptions(three), (QStringList{QStringLiteral("0 - 30"), QStringLiteral("31 - 60"),
                                                    QStringLiteral("61 - 90"), QStringLiteral("91 < ")}));

    const QList<int> two = SaldoAgeLimits(QStringLiteral("30,60"));
    struct Case
    {
        int age, bucket;
    } cases[] = {{30, 0}, {0, 0}, {-1, -1}, {31, 1}, {60, 1}, {61, 2}, {5000, 2}};
    for (const Case &c : cases)
        EXPECT_EQ(SaldoAgeBucket(c.age, two), c.bucket) << c.age;
}

TEST(SaldoAge, ComparisonRoundsTheDifference)
{
    struct Case
    {
        bool customer;
        double ledger, customerOpen, supplierOpen, toPay, difference;
        bool equal;
    } cases[] = {
        {true, 1000, 1000.4, 0, 1000.4, 0, true},
        {true, 1000, 1000.6, 0, 1000.6, 1, false},
        {true, 1000, 900, 0, 900, -100, false},
        // Supplier balances are credits: the open amount is kept with the opposite sign.
        {false, -5000, 0, 5000, -5000, 0, true},
        {false, -5000, 0, 4000, -4000, -1000, false},
    };
    for (const Case &c : cases) {
        const TSaldoComparison r = CompareSaldo(c.customer, c.ledger, c.customerOpen, c.supplierOpen);
        EXPECT_DOUBLE_EQ(r.toPay, c.toPay) << c.ledger << " " << c.customerOpen;
        EXPECT_DOUBLE_EQ(r.difference, c.difference) << c.ledger << " " << c.customerOpen;
        EXPECT_EQ(r.equal, c.equal) << c.ledger << " " << c.customerOpen;
    }
}

namespace {

class SaldoReportTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        const QDate today = qiro::ClockToday();
        const auto day = [&](int back) {
            return QStringLiteral("'") +
                   today.addDays(-back).toString(QStringLiteral("yyyy-MM-dd 00:00:00")) + QStringLiteral("'");
        };
        // Symbols of this test only: one partly paid and aged 50 days past its deadline,
        // one due in 10 days, one settled, and a line still in the tray (not booked).
        serverSql(QStringLiteral(
                      "insert into talca_szamla_fej (t_szlafej_id, t_szlafej_fizhatdat, inv_type_id) values "
                      "('T1', %1, 1), ('T2', %2, 1)")
                      .arg(day(50), day(-10)));
        serverSql(QStringLiteral("insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, "
                                 "kont_status, kont_tipus, "
                                 "fkv_id, dim2_kont_datum, dim9_knyvcim_id, bizonylattipus, variable_symbol, "
                                 "t_szlafej_id) values "
                                 "(937001, 'T', 'SRT-A', 1000, 'K', 'N', 3, %1, 1, 'S', 'SRTX01', 'T1'), "
                                 "(937002, 'K', 'SRT-B', 400, 'K', 'N', 3, %2, 1, 'B', 'SRTX01', null), "
                                 "(937003, 'T', 'SRT-C', 250, 'K', 'N', 3, %3, 1, 'S', 'SRTX02', 'T2'), "
                                 "(937004, 'T', 'SRT-D', 700, 'K', 'N', 3, %1, 2, 'S', 'SRTX03', null), "
                                 "(937005, 'K', 'SRT-E', 700, 'K', 'N', 3, %2, 2, 'P', 'SRTX03', null), "
                                 "(937006, 'T', 'SRT-F', 900, 'N', 'N', 3, %2, 1, 'S', 'SRTX04', null)")
                      .arg(day(70), day(60), day(5)));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterExchangeModule();
    }

    // The report's rows as "symbol:dif" in their order.
    static QString rows(Tsaldo_report *w)
    {
        QStringList out;
        TZMemTable *t = w->ReportRows();
        if (!t->Active())
            return QStringLiteral("<closed>");
        for (t->First(); !t->Eof(); t->Next())
            out << t->FieldByName(QStringLiteral("VARIABLE_SYMBOL"))->AsString() + QStringLiteral(":") +
                       QString::number(t->FieldByName(QStringLiteral("DIF"))->AsFloat());
        t->First();
        return out.join(u'|');
    }

    static void type(QLineEdit *e, const QString &text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }

    // Runs the report window from its menu opener.
    void open(const std::function<void(Tsaldo_report *)> &body)
    {
        OnModal<Tsaldo_report> shown([&](Tsaldo_report *w) {
            // Leaving the age limits' edit applies them: a focus change, which reaches the
            // edit only in the active window.
            ASSERT_TRUE(qiro::test::showAndActivate(w));
            body(w);
            w->reject();
        });
        ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_saldo_report"), {},
                                         QStringLiteral("exchange")));
        ASSERT_TRUE(shown.answered());
    }

    bool sentQuery()
    {
        for (const Sent &s : takeSent())
            if (s.params.size() > 0 && QJsonDocument(s.params).toJson().contains("fkv_forgalom"))
                return true;
        return false;
    }
};

} // namespace

TEST_F(SaldoReportTest, AReportWithoutAccountOrSymbolIsRefused)
{
    bool queried = true, queriedWithSymbol = false;
    QString shown;
    open([&](Tsaldo_report *w) {
        takeSent();
        dialogs.clear();
        w->foksztol->clear();
        w->deVariable->clear();
        w->btnOk->setEnabled(true);
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        shown = dialogs.messages().join(u'|');
        queried = sentQuery();
        type(w->deVariable, QStringLiteral("SRTX"));
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        queriedWithSymbol = sentQuery();
    });
    EXPECT_EQ(shown, QString::fromUtf8("A variabilis szimbólum megadása kötelező!"));
    EXPECT_FALSE(queried);
    EXPECT_TRUE(queriedWithSymbol);
}

TEST_F(SaldoReportTest, OpenSymbolsTheirPostingsAndTheSettledOnes)
{
    QString open1, withSettled, postings, dateTo, footer;
    bool okAtStart = true, okAfterTyping = false;
    open([&](Tsaldo_report *w) {
        dateTo = qiro::ToQDate(w->deDateTo->Date()).toString(Qt::ISODate);
        okAtStart = w->btnOk->isEnabled();
        QTest::mouseClick(w->chk_from_close, Qt::LeftButton);
        type(w->deVariable, QStringLiteral("SRTX"));
        okAfterTyping = w->btnOk->isEnabled();
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        open1 = rows(w);
        TZRpcClientDBQuery *items = w->PostingRows();
        QStringList p;
        for (items->First(); !items->Eof(); items->Next())
            p << items->FieldByName(QStringLiteral("voucher"))->AsString() + QStringLiteral(":") +
                     items->FieldByName(QStringLiteral("md"))->AsString() + QStringLiteral("/") +
                     items->FieldByName(QStringLiteral("d"))->AsString() + QStringLiteral(":") +
                     QString::number(items->FieldByName(QStringLiteral("netto"))->AsFloat());
        postings = p.join(u'|');
        QTest::mouseClick(w->chk_opened, Qt::LeftButton);
        EXPECT_FALSE(w->ReportRows()->Active());
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        withSettled = rows(w);
    });
    EXPECT_EQ(dateTo, qiro::ClockToday().toString(Qt::ISODate));
    // "OK" waits for a changed filter.
    EXPECT_FALSE(okAtStart);
    EXPECT_TRUE(okAfterTyping);
    EXPECT_EQ(open1, QStringLiteral("SRTX01:600|SRTX02:250"));
    EXPECT_EQ(postings, QStringLiteral("SRT-A:311/:1000|SRT-B:/311:-400"));
    EXPECT_EQ(withSettled, QStringLiteral("SRTX01:600|SRTX02:250|SRTX03:0"));
}

// "Jármű karton" opens the deal of the focused symbol on its page, with the user's saved
// search layout and filters.
TEST_F(SaldoReportTest, TheVehicleButtonOpensTheSymbolsDealOnItsPage)
{
    QList<TNcarDealCardRequest> cards;
    TSlotOverride card(TVehicleSalesServices::ShowNcarDealCardSlot(),
                       [&](const TNcarDealCardRequest &r) { cards << r; });
    open([&](Tsaldo_report *w) {
        type(w->deVariable, QStringLiteral("SRTX"));
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        ASSERT_TRUE(w->ReportRows()->Active());
        QTest::mouseClick(w->btnVehicle, Qt::LeftButton);
    });
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.at(0).ownOrderNumber, QStringLiteral("SRTX01"));
    EXPECT_EQ(cards.at(0).page, 1);
    EXPECT_EQ(cards.at(0).dealState, 0);
    EXPECT_FALSE(cards.at(0).suppressAlerts);
    EXPECT_TRUE(cards.at(0).applySavedFilters);
}

TEST_F(SaldoReportTest, TypedAgeLimitsSplitTheBalances)
{
    QStringList captions;
    QString buckets, refused;
    open([&](Tsaldo_report *w) {
        QTest::mouseClick(w->chk_from_close, Qt::LeftButton);
        type(w->deVariable, QStringLiteral("SRTX"));
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        QTest::mouseClick(w->chk_ageing, Qt::LeftButton);
        // The edit takes digits and commas only.
        type(w->ageing, QStringLiteral("30;,x60"));
        EXPECT_EQ(w->ageing->text(), QStringLiteral("30,60"));
        w->deVariable->setFocus();
        for (int i = 0; i < w->tvReport->ColumnCount(); ++i)
            if (w->tvReport->GetColumn(i)->FieldName().startsWith(QLatin1String("wperiod_")))
                captions << w->tvReport->GetColumn(i)->Caption();
        TZMemTable *t = w->ReportRows();
        QStringList b;
        for (t->First(); !t->Eof(); t->Next())
            b << t->FieldByName(QStringLiteral("VARIABLE_SYMBOL"))->AsString() + QStringLiteral(":") +
                     QString::number(t->FieldByName(QStringLiteral("wperiod_30"))->AsFloat()) +
                     QStringLiteral("/") +
                     QString::number(t->FieldByName(QStringLiteral("wperiod_60"))->AsFloat()) +
                     QStringLiteral("/") +
                     QString::number(t->FieldByName(QStringLiteral("wperiod_999999"))->AsFloat());
        buckets = b.join(u'|');
        // Unticking takes the bucket columns away.
        QTest::mouseClick(w->chk_ageing, Qt::LeftButton);
        for (int i = 0; i < w->tvReport->ColumnCount(); ++i)
            if (w->tvReport->GetColumn(i)->FieldName().startsWith(QLatin1String("wperiod_")))
                refused += w->tvReport->GetColumn(i)->FieldName();
    });
    EXPECT_EQ(captions,
              (QStringList{QStringLiteral("0 - 30"), QStringLiteral("31 - 60"), QStringLiteral("61 < ")}));
    // 50 days past the deadline falls in the second bucket; not yet due in none.
    EXPECT_EQ(buckets, QStringLiteral("SRTX01:0/600/0|SRTX02:0/0/0"));
    EXPECT_EQ(refused, QString());
}

TEST_F(SaldoReportTest, TheComparisonWithTheCustomerAccountsCountsEachOutcome)
{
    // The customer account keeps the first symbol with the ledger's balance (0.4 apart),
    // the second with another amount; the settled third is not in the report.
    serverSql(
        QStringLiteral(
            "insert into customer_account (account_id, guid, customer_id, customer_account_type_id, "
            "document_type_id, "
            "document_number, document_date, payment_deadline_date, cus_debit_amount, cus_credit_amount, "
            "currency_iso_code, variable_symbol) values "
            "(937101, '{SRT-1}', 2, 1, 1, 'SRT-A', '%1', '%1', 600.4, 0, 'HUF', 'SRTX01'), "
            "(937102, '{SRT-2}', 2, 1, 1, 'SRT-C', '%1', '%1', 300, 0, 'HUF', 'SRTX02')")
            .arg(qiro::ClockToday().addDays(-20).toString(QStringLiteral("yyyy-MM-dd 00:00:00"))));
    serverSql(QStringLiteral(
                  "insert into fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                  "kont_tipus, fkv_id, dim2_kont_datum, dim9_knyvcim_id, bizonylattipus, variable_symbol) "
                  "values (937007, 'T', 'SRT-G', 10, 'K', 'N', 3, '%1', 1, 'S', 'SRTX05')")
                  .arg(qiro::ClockToday().toString(QStringLiteral("yyyy-MM-dd 00:00:00"))));
    QString info, message;
    bool columnShown = false;
    open([&](Tsaldo_report *w) {
        w->SetAccountKind(QStringLiteral("V"));
        QTest::mouseClick(w->chk_from_close, Qt::LeftButton);
        type(w->deVariable, QStringLiteral("SRTX"));
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        dialogs.clear();
        QTest::mouseClick(w->chk_invoice, Qt::LeftButton);
        columnShown = w->tvReport->ColumnByFieldName(QStringLiteral("INFO"))->Visible();
        TZMemTable *t = w->ReportRows();
        QStringList r;
        for (t->First(); !t->Eof(); t->Next())
            r << t->FieldByName(QStringLiteral("VARIABLE_SYMBOL"))->AsString() + QStringLiteral(":") +
                     t->FieldByName(QStringLiteral("INFO"))->AsString() + QStringLiteral(":") +
                     t->FieldByName(QStringLiteral("TO_PAY"))->AsString();
        info = r.join(u'|');
        message = dialogs.messages().join(u'|');
    });
    EXPECT_TRUE(columnShown);
    EXPECT_EQ(info, QStringLiteral("SRTX01:%1:600.4|SRTX02:%2:300|SRTX05:%3:")
                        .arg(GetLangText(9880039, QStringLiteral("Rendben")),
                             GetLangText(9880040, QStringLiteral("Eltérés")),
                             GetLangText(-10302, QStringLiteral("Nincs ilyen szöveg"))));
    EXPECT_TRUE(message.contains(QString::fromUtf8("1 azonos"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8("1 eltérő"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8("1 nem található"))) << message.toStdString();
}

TEST_F(SaldoReportTest, GroupingByCustomersCaptionsTheLevelWithAccountAndPeriod)
{
    QString grouped, from, to, afterwards = QStringLiteral("<not read>");
    bool shownGrouped = false, shownAfterwards = true;
    open([&](Tsaldo_report *w) {
        // Set, not typed: leaving a typed account opens the account chooser.
        w->foksztol->setText(QStringLiteral("311"));
        type(w->deVariable, QStringLiteral("SRTX"));
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        from = w->deDateFrom->text();
        to = w->deDateTo->text();
        QTest::mouseClick(w->chk_by_customers, Qt::LeftButton);
        grouped = GridLevelCaption(w->gridReport);
        shownGrouped = GridLevelCaptionLabel(w->gridReport)->isVisible();
        QTest::mouseClick(w->chk_by_customers, Qt::LeftButton);
        afterwards = GridLevelCaption(w->gridReport);
        shownAfterwards = GridLevelCaptionLabel(w->gridReport)->isVisible();
    });
    ASSERT_FALSE(to.isEmpty());
    EXPECT_EQ(grouped, QStringLiteral("Főkönyvi karton : 311, Dátumtól %1 - Dátumig %2").arg(from, to));
    EXPECT_TRUE(shownGrouped);
    EXPECT_EQ(afterwards, QString());
    EXPECT_FALSE(shownAfterwards);
}

// The report keeps the size the user left it at, under the window's own name.
TEST_F(SaldoReportTest, TheReportKeepsTheSizeItWasLeftAt)
{
    open([](Tsaldo_report *w) { w->resize(799, 520); });
    const QString key =
        QStringLiteral("select data_value from saved_form_datas where form_name = 'saldo_report' and key_value = '%1'");
    EXPECT_EQ(serverValue(key.arg(QStringLiteral("width"))), QStringLiteral("799"));
    EXPECT_EQ(serverValue(key.arg(QStringLiteral("height"))), QStringLiteral("520"));
}
