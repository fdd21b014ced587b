// The daily finance list: the groups of the day's rows, and the window against the
// reference server (the day's cash and bank items, the invoices due that day with
// something still open, the cash opening as the balance before the day, a date the
// server cannot read refused).

#include "chooserfixture.h"

#include "base/clock.h"
#include "framework/appevents.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "finance/core/dailyfinance.h"
#include "finance/desks/dailyfinance.h"
#include "shownerrors.h"

#include <QPushButton>
#include <QScopeGuard>

using namespace choosertest;

// Groups are runs of neighbouring rows with the same type, so the order of the input decides how
// many come out. The four rows have types 0, 0, 1 and 3 and make three groups. The opening repeats
// on both rows of the first run and must count once: adding it up per row would close that group
// at 2070 instead of 1070.
TEST(DailyFinanceGroupTest, ConsecutiveRowsOfATypeMakeAGroupWithItsSumsAndClosing)
{
    const auto row = [](int type, int in, int out, int opening) {
        TDailyFinanceRow r;
        r.type = type;
        r.in = in;
        r.out = out;
        r.opening = opening;
        return r;
    };
    // The closings follow from opening plus in minus out. Type 0 gives 1000 + 100 - 30 = 1070,
    // type 1 gives 400 + 50 - 20 = 430, and type 3, which has no opening, gives 0 - 70 = -70, so a
    // closing may be negative.
    const QList<TDailyFinanceGroup> groups =
        GroupDailyFinance({row(0, 100, 0, 1000), row(0, 0, 30, 1000), row(1, 50, 20, 400), row(3, 0, 70, 0)});
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups.at(0).type, 0);
    EXPECT_EQ(groups.at(0).rows.size(), 2);
    EXPECT_EQ(groups.at(0).in, qiro::Decimal(100));
    EXPECT_EQ(groups.at(0).out, qiro::Decimal(30));
    EXPECT_EQ(groups.at(0).Closing(), qiro::Decimal(1070));
    EXPECT_EQ(groups.at(1).Closing(), qiro::Decimal(430));
    EXPECT_EQ(groups.at(2).type, 3);
    EXPECT_EQ(groups.at(2).Closing(), qiro::Decimal(-70));
    EXPECT_TRUE(GroupDailyFinance({}).isEmpty());
    // A type that comes back later starts a group of its own.
    EXPECT_EQ(GroupDailyFinance({row(0, 1, 0, 0), row(1, 1, 0, 0), row(0, 1, 0, 0)}).size(), 3);
    // A type outside the list, below or above it, still gets a heading, and the same one in both
    // cases. Two types that are in use must stay apart, or the printed groups could not be told
    // from each other.
    EXPECT_EQ(DailyFinanceTypeHeading(7), DailyFinanceTypeHeading(-1));
    EXPECT_NE(DailyFinanceTypeHeading(2), DailyFinanceTypeHeading(3));
}

namespace {

// Stands in for the machine's printers: one printer, which is also the default, and a Print that
// drops the job. The windows can then reach the printer dialog on a machine that has no printer at
// all.
class DfPrinters : public TPrinterBackend
{
public:
    QStringList Printers() override { return {QStringLiteral("Iroda")}; }
    int DefaultPrinter() override { return 0; }
    TPrinterDetails Details(const QString &printer) override { return {.name = printer}; }
    void Print(qiro::report::TZBandReport &, const QString &) override {}
};

class DailyFinanceWindowTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // Set hands back the backend it replaces. The new one is a member of this fixture, so the
        // old pointer has to be put back in TearDown before the fixture object dies, or the
        // program would keep a dangling pointer.
        m_previous = TPrinterBackend::Set(&printers);
    }
    void TearDown() override
    {
        TPrinterBackend::Set(m_previous);
        ChooserSessionTest::TearDown();
    }
    void seedCash(const QString &number, const QDate &day, const QString &kind, int amount)
    {
        // The number serves as document guid, document number and the stem of the item's guid, so
        // a test needs a fresh number for each movement. The amount is passed positive; the
        // direction comes from the kind, "T" writing in_out 2 and anything else 1. The time is
        // fixed at nine in the morning of the given day.
        serverSql(QStringLiteral("insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, "
                                 "document_amount, document_amount_curr, cus_id, document_number, "
                                 "document_date) values ('{%1}', 30079, %2, 1, %3, %3, 2, '%1', '%4 09:00:00')")
                      .arg(number)
                      .arg(kind == QLatin1String("T") ? 2 : 1)
                      .arg(amount)
                      .arg(day.toString(Qt::ISODate)));
        serverSql(QStringLiteral("insert into cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, "
                                 "item_amount_curr_f, item_description, guid, item_kind, currency_id, "
                                 "cost_center_id) values ((select max(item_id) + 1 from cash_doc_cache_item), "
                                 "'{%1}', 1, %2, %2, 'Napi', '{%1-i}', '%3', 1, 1)")
                      .arg(number)
                      .arg(amount)
                      .arg(kind));
    }
    // The rows of the groups whose invoice number starts with the mark.
    static QList<TDailyFinanceRow> seeded(const QList<TDailyFinanceGroup> &groups, int type)
    {
        // Filtering on the "NAPI-" prefix keeps the demo data's own movements of the day out of
        // the counts. The rows keep the order of the list, which the checks by index rely on.
        QList<TDailyFinanceRow> out;
        for (const TDailyFinanceGroup &g : groups)
            for (const TDailyFinanceRow &r : g.rows)
                if (g.type == type && r.invoice.startsWith(QLatin1String("NAPI-")))
                    out << r;
        return out;
    }
    // Takes the opening of the first cash group. With no cash group the result is a default
    // Decimal, which could not be told from a real opening, so the test seeds a movement for today
    // before it reads this.
    static qiro::Decimal opening(const QList<TDailyFinanceGroup> &groups)
    {
        for (const TDailyFinanceGroup &g : groups)
            if (g.type == 0)
                return g.opening;
        return {};
    }
    DfPrinters printers;
    TPrinterBackend *m_previous = nullptr;
};

} // namespace

TEST_F(DailyFinanceWindowTest, TheDaysMovementsAndDueInvoicesArePrintedByType)
{
    const QDate today = qiro::ClockNow().date();
    serverSql(QStringLiteral("insert into ptar_rogz (ptar_id, ptar_nev, deviza, site_id, opening_value) values "
                             "(30079, 'Napi pénztár', 1, 1, 0)"));
    // One movement today, so that the day has a cash group before anything is seeded.
    seedCash(QStringLiteral("NAPI-0"), today, QStringLiteral("J"), 1);
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TFrmpenz_gy w;
    w.show();
    EXPECT_EQ(qiro::ToQDate(w.dat->Date()), today);
    ASSERT_TRUE(w.Load());
    // The demo data may already carry a balance, so the opening is remembered here and later
    // compared as a difference. The movements seeded below come after this reading.
    const qiro::Decimal before = opening(w.groups);

    seedCash(QStringLiteral("NAPI-1"), today, QStringLiteral("J"), 5000);
    seedCash(QStringLiteral("NAPI-2"), today, QStringLiteral("T"), 1200);
    seedCash(QStringLiteral("NAPI-3"), today.addDays(-1), QStringLiteral("J"), 700);
    seedCash(QStringLiteral("NAPI-4"), today.addDays(1), QStringLiteral("J"), 900);
    serverSql(QStringLiteral("insert into bank_document (id, guid, bank_account_id, document_number_external, "
                             "document_date, opening_balance_amount) values (30071, '{NAPI-B}', 1, 30071, "
                             "'%1', 0)")
                  .arg(today.toString(Qt::ISODate)));
    serverSql(QStringLiteral("insert into bank_document_item (id, guid, customer_id, item_amount, in_out, "
                             "bank_document_id, item_no, filing_prefix) values "
                             "(30071, '{NB1}', 2, 800, 1, 30071, 1, 'NAPI-B1'), "
                             "(30072, '{NB2}', 2, 300, 2, 30071, 2, 'NAPI-B2')"));
    const QString due = today.toString(Qt::ISODate);
    // Four invoices, of which two may appear. NAPI-V1 is open with 10000 - 4000 = 6000 and listed
    // as ours, NAPI-S1 with 2500 as the supplier's. NAPI-V2 is paid in full and NAPI-V3 falls due
    // tomorrow, so neither may be listed.
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id, filing_prefix, "
                             "sup_inv_number, deadline_date, to_pay, paid_value) values "
                             "(30071, 1, 'KSZ', 2, 'NAPI-V1', null, '%1', 10000, 4000), "
                             "(30072, 3, 'SZB', 2, 'NAPI-S1', 'DF-30072', '%1', 2500, 0), "
                             "(30073, 1, 'KSZ', 2, 'NAPI-V2', null, '%1', 3000, 3000), "
                             "(30074, 1, 'KSZ', 2, 'NAPI-V3', null, '%2', 3000, 0)")
                  .arg(due, today.addDays(1).toString(Qt::ISODate)));
    // Throws away the calls recorded so far, among them those of the first Load, so that the
    // single get_cash_day_list counted below is the one the button sent.
    takeSent();
    bool printDialog = false;
    {
        OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *p) {
            printDialog = true;
            QTest::mouseClick(p->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_list, Qt::LeftButton);
    }
    EXPECT_TRUE(printDialog);
    const QList<QJsonArray> sent = paramsOf(takeSent(), QStringLiteral("cash_document.get_cash_day_list"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().at(0).toObject().value(QStringLiteral("pdatum")).toString(), w.dat->MaskedText().trimmed());

    // The three are NAPI-0, seeded before the first load, then NAPI-1 and NAPI-2. This is why the
    // 5000 is looked for at index 1 and the 1200 at index 2.
    const QList<TDailyFinanceRow> cash = seeded(w.groups, 0);
    ASSERT_EQ(cash.size(), 3);
    EXPECT_EQ(cash.at(1).invoice, QStringLiteral("NAPI-1"));
    EXPECT_EQ(cash.at(1).in, qiro::Decimal(5000));
    EXPECT_EQ(cash.at(2).out, qiro::Decimal(1200));
    EXPECT_EQ(cash.at(2).costCentre, QStringLiteral("Értékesítés"));
    // Yesterday's receipt is in the opening, tomorrow's nowhere.
    EXPECT_EQ(opening(w.groups) - before, qiro::Decimal(700));
    const QList<TDailyFinanceRow> bank = seeded(w.groups, 1);
    ASSERT_EQ(bank.size(), 2);
    EXPECT_EQ(bank.at(0).in, qiro::Decimal(800));
    EXPECT_EQ(bank.at(1).out, qiro::Decimal(300));
    const QList<TDailyFinanceRow> ours = seeded(w.groups, 2);
    ASSERT_EQ(ours.size(), 1);
    EXPECT_EQ(ours.at(0).invoice, QStringLiteral("NAPI-V1"));
    EXPECT_EQ(ours.at(0).in, qiro::Decimal(6000));
    EXPECT_EQ(ours.at(0).due, today);
    const QList<TDailyFinanceRow> theirs = seeded(w.groups, 3);
    ASSERT_EQ(theirs.size(), 1);
    EXPECT_EQ(theirs.at(0).out, qiro::Decimal(2500));

    // Cancelling the printer dialog leaves the groups loaded, so the report can be built from them
    // afterwards. Every one of the four types has a row by now, hence all four headings must be
    // among the texts.
    auto report = w.BuildReport();
    report->Prepare();
    QStringList texts;
    for (const qiro::report::TReportItem &item : report->Items())
        texts << item.text;
    EXPECT_TRUE(texts.contains(QStringLiteral("Pénzügyi napi gyorslista")));
    for (int type : {0, 1, 2, 3})
        EXPECT_TRUE(texts.contains(DailyFinanceTypeHeading(type))) << type;
    EXPECT_TRUE(texts.contains(QStringLiteral("NAPI-V1")));
}

TEST_F(DailyFinanceWindowTest, ADayTheServerCannotReadIsRefusedAndNothingIsListed)
{
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TFrmpenz_gy w;
    w.show();
    w.dat->SetDate(0);
    qiro::test::ShownErrors errors;
    // A reference, not a copy: it is bound before the click and has to show the refusal that the
    // click adds later.
    const QStringList &shown = errors.refusals;
    bool printDialog = false;
    {
        OnModal<Tfrm_choose_printer> print([&](Tfrm_choose_printer *p) {
            printDialog = true;
            QTest::mouseClick(p->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_list, Qt::LeftButton);
    }
    // The refusal has to stop the run before the printer dialog, and no group may remain that
    // could be printed under the unreadable day.
    EXPECT_FALSE(printDialog);
    EXPECT_TRUE(w.groups.isEmpty());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains(QStringLiteral("Hibás dátum"))) << shown.first().toStdString();
}
