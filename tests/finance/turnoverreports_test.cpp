// The turnover lists: the running balance from each group's opening with daily and group
// totals, and the cash desk list against the reference server (a desk opens with its
// opening record and its documents before the from-date); the bank list asks for a bank.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "finance/core/turnoverlist.h"
#include "finance/desks/turnoverreports.h"
#include "documents/report/bandreport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace choosertest;

namespace {

// Writes each line as a kind letter and its balance without decimals, so a whole list compares as
// one string: a detail line with balance 1100 becomes D1100.
QString tlText(const QList<TTurnoverLine> &lines)
{
    QStringList parts;
    for (const TTurnoverLine &l : lines) {
        // G is the fallback: any kind other than the three tested, normally the group footer,
        // comes out as G.
        const char *kind = l.kind == TTurnoverLine::GroupHeader ? "H"
                           : l.kind == TTurnoverLine::Detail    ? "D"
                           : l.kind == TTurnoverLine::DayFooter ? "F"
                                                                : "G";
        parts << QStringLiteral("%1%2").arg(QLatin1String(kind)).arg(l.balance.ToString(0));
    }
    return parts.join(u' ');
}

} // namespace

TEST(TurnoverListTest, TheRunningBalanceStartsFromEachGroupsOpening)
{
    const QDate d1(2031, 5, 2), d2(2031, 5, 3);
    // In the last three values the first is added to the balance, the second is subtracted, and
    // the third is an opening carried by the row itself.
    const QList<TTurnoverRow> rows = {
        {1, QStringLiteral("A"), d1, {}, {}, {}, {}, {}, qiro::Decimal(100), {}, {}},
        {1, QStringLiteral("A"), d1, {}, {}, {}, {}, {}, {}, qiro::Decimal(30), {}},
        {1, QStringLiteral("A"), d2, {}, {}, {}, {}, {}, qiro::Decimal(5), {}, {}},
        {2, QStringLiteral("B"), d1, {}, {}, {}, {}, {}, {}, qiro::Decimal(10), qiro::Decimal(50)},
    };
    // Group 2 opens at 0 here although its row carries 50, so the expected H0 shows that the row's
    // value is ignored unless openingFromRows is set.
    const auto opening = [](int group) { return qiro::Decimal(group == 1 ? 1000 : 0); };
    TTurnoverOptions daily;
    daily.dayFooters = true;
    // Group 1 runs 1000 + 100 = 1100, - 30 = 1070, + 5 = 1075, with a footer after each day. Group
    // 2 starts afresh: 0 - 10 = -10.
    EXPECT_EQ(tlText(BuildTurnoverLines(rows, daily, opening)),
              QStringLiteral("H1000 D1100 D1070 F1070 D1075 F1075 G1075 H0 D-10 F-10 G-10"));
    // Without details the footers still count every row.
    TTurnoverOptions totals;
    totals.details = false;
    EXPECT_EQ(tlText(BuildTurnoverLines(rows, totals, opening)), QStringLiteral("H1000 G1075 H0 G-10"));
    // The bank list: each statement from its own opening, no footers.
    TTurnoverOptions bank;
    bank.groupFooters = false;
    bank.openingFromRows = true;
    // Only the fourth row is left, giving 50 - 10 = 40. No opening function is needed, because the
    // row supplies the value.
    EXPECT_EQ(tlText(BuildTurnoverLines(rows.mid(3), bank, nullptr)), QStringLiteral("H50 D40"));
}

namespace {

class TurnoverReportWindowTest : public ChooserSessionTest
{
};

} // namespace

TEST_F(TurnoverReportWindowTest, ADeskOpensWithItsOpeningRecordAndItsEarlierDocuments)
{
    // The seeded dates are relative to the program's clock, so they stay in step with the period
    // the window starts with.
    const QDate today = qiro::ClockNow().date();
    serverSql(QStringLiteral(
        "insert into ptar_rogz (ptar_id, ptar_nev, deviza, site_id) values (30087, 'Riport pénztár', "
        "1, 1)"));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('PTAR_ROGZ', 1, 30087, 'Riport pénztár')"));
    // The closing amount of 1000 is what the desk starts from; the old date puts it before all the
    // documents.
    serverSql(QStringLiteral(
        "insert into ny_zaro_rek (id, penz_hely_id, napsorszam, datum, indulo_ossz, zaro_ossz) "
        "values (30087, 30087, 0, '2000-01-01 00:00:00', 0, 1000)"));
    int n = 0;
    // Days from today, direction and amount: 500 in three days ago, then 200 in and 50 out today.
    for (const auto &[days, inOut, amount] :
         {std::tuple{-3, 1, 500}, std::tuple{0, 1, 200}, std::tuple{0, 2, 50}}) {
        const QString guid = QStringLiteral("{RP-%1}").arg(++n);
        serverSql(QStringLiteral(
                      "insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, "
                      "document_amount, document_amount_curr, cus_id, document_number, document_date) values "
                      "('%1', 30087, %2, 1, %3, %3, 2, 'RP-%4', '%5 09:00:00')")
                      .arg(guid)
                      .arg(inOut)
                      .arg(amount)
                      .arg(n)
                      .arg(today.addDays(days).toString(Qt::ISODate)));
        // Each document gets a single item for its full amount, so items and document agree. The
        // new id is the highest plus one, which needs at least one item in the table already.
        serverSql(
            QStringLiteral(
                "insert into cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, "
                "item_amount_curr_f, item_description, guid, item_kind, currency_id) values ((select "
                "max(item_id) + 1 from cash_doc_cache_item), '%1', 1, %2, %2, 'Tétel', '%1-i', '%3', 1)")
                .arg(guid)
                .arg(amount)
                .arg(inOut == 1 ? QStringLiteral("J") : QStringLiteral("T")));
    }
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TFrmpenzfp w;
    w.penztComboBox->setCurrentIndex(w.penztComboBox->findData(30087));
    // findData() gives -1 for an unknown desk, which would leave nothing selected; this stops the
    // test there.
    ASSERT_GT(w.penztComboBox->currentIndex(), 0);
    ASSERT_TRUE(w.Load());
    // Only today's two documents are rows; the earlier one shows up in the opening alone.
    ASSERT_EQ(w.rows.size(), 2);
    // The opening is 1000 + 500 = 1500, then + 200 = 1700 and - 50 = 1650.
    EXPECT_EQ(tlText(w.lines), QStringLiteral("H1500 D1700 D1650 F1650 G1650"));
    // Without the opening the balance starts at 0: 200, then 150. The lines change only after
    // another Load().
    w.nyito->setChecked(false);
    ASSERT_TRUE(w.Load());
    EXPECT_EQ(tlText(w.lines), QStringLiteral("H0 D200 D150 F150 G150"));

    // The column heads of the page: the desk's name, and its opening while it is asked for.
    const auto heads = [](const TTurnoverListForm &form) {
        const auto report = form.BuildReport();
        qiro::report::TBand band;
        report->PageHeader(band, 0, 1);
        QStringList texts;
        for (const qiro::report::TBandElement &e : band.elements)
            texts << e.text;
        return texts;
    };
    EXPECT_TRUE(heads(w).contains(QStringLiteral("Pénztár neve")));
    // contains() on a string list compares whole entries, so the criteria line, which may hold
    // this word among others, does not count as the heading.
    EXPECT_FALSE(heads(w).contains(QStringLiteral("Nyitó")));
    w.nyito->setChecked(true);
    ASSERT_TRUE(w.Load());
    EXPECT_TRUE(heads(w).contains(QStringLiteral("Nyitó")));
    // The criteria line names the boxes ticked, each by its own caption.
    const auto criteria = [&heads](const TTurnoverListForm &form) {
        for (const QString &t : heads(form))
            if (t.contains(QStringLiteral("Riport pénztár")))
                return t;
        return QString();
    };
    // Comparing the end of the line also catches a caption too many.
    EXPECT_TRUE(criteria(w).endsWith(QStringLiteral("-Riport pénztár Nyitó értékkel Halmozott értéket")))
        << criteria(w).toStdString();
    w.halm->setChecked(false);
    ASSERT_TRUE(w.Load());
    EXPECT_TRUE(criteria(w).endsWith(QStringLiteral("-Riport pénztár Nyitó értékkel"))) << criteria(w).toStdString();

    // The period dialog starts from the period last chosen in it (today at first).
    ASSERT_TRUE(qiro::test::showAndActivate(&w));
    QList<int> starts;
    for (int round = 0; round < 2; ++round) {
        OnModal<TfrmDateInterval> interval([&](TfrmDateInterval *d) {
            // The preset is noted before it is changed, so the first round gives 0 and the second
            // gives the 4 applied in the first.
            starts << d->Preset();
            d->ApplyPreset(4); // "this month", as its button does
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_interval, Qt::LeftButton);
    }
    EXPECT_EQ(starts, (QList<int>{0, 4}));
    // The dialog's choice reaches the window's own from-date, here the first day of the current
    // month.
    EXPECT_EQ(w.dattol->Date(), qiro::ToDateTime(QDate(today.year(), today.month(), 1)));

    TFrmpenzf bank;
    EXPECT_NE(bank.b_interval, nullptr);
    // Nothing has been loaded in this window yet, so the headings must not depend on rows.
    for (const char *head : {"Értesítő sorszáma", "Bank neve, száma", "Nyitó", "Halmozott"})
        EXPECT_TRUE(heads(bank).contains(QString::fromUtf8(head))) << head;
    bank.show();
    // Drops earlier messages so that the single one counted below comes from the list button.
    dialogs.clear();
    QTest::mouseClick(bank.b_list, Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(bank.rows.isEmpty());
}
