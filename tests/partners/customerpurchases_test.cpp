// The partner register's purchase and date-interval criteria against the reference
// server: partners found by their net turnover, its period (through the period
// dialog) and sales areas, and by invoice numbers; a saved set keeps the period as
// its preset, so the dates move with the calendar.

#include "base/formatsettings.h"
#include "partnerregisterfixture.h"

#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "rpc/rpcdataset.h"
#include "shell/savedsearch.h"

#include <QTabWidget>

namespace {

using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

// "Today" for the period presets.
class PurchaseClock
{
public:
    explicit PurchaseClock(QDate day)
    {
        m_previous = qiro::SetDateClock([this] { return QDateTime(m_day, QTime(10, 0)); });
        m_day = day;
    }
    ~PurchaseClock() { qiro::SetDateClock(m_previous); }
    void set(QDate day) { m_day = day; }

private:
    QDate m_day;
    qiro::DateClock m_previous;
};

QDate purchaseDate(TZDateEdit *edit)
{
    const TDateTime d = edit->Date();
    return d == NoDate ? QDate() : qiro::ToQDate(d);
}

// Chooses "last month" in the period dialog the button opens.
void chooseLastMonth(TZButton *button)
{
    choosertest::OnModal<TfrmDateInterval> dialog([](TfrmDateInterval *d) {
        click(d->btnLastMonth);
        if (d->isVisible())
            click(d->btnOK);
    });
    click(button);
    ASSERT_TRUE(dialog.answered());
}

} // namespace

class PartnerPurchaseTest : public PartnerRegisterTest
{
protected:
    void search(TfrmCustomer *w)
    {
        dialogs.answerNext(mrNo); // "few criteria": search anyway
        click(w->btn_search);
        ASSERT_TRUE(w->qrySearch()->Active()) << dialogs.messages().join(u'|').toStdString();
    }
    // The turnover column of a partner's row as a number.
    double turnover(const QString &name)
    {
        const QStringList names = column(QStringLiteral("Név"));
        const QStringList amounts = column(QStringLiteral("Vásárlások - Forgalom összeg (nettó)"));
        const int row = int(names.indexOf(name));
        if (row < 0 || row >= amounts.size())
            return -1;
        // Shown in the program's format settings (for example "174 500,00").
        const TFormatSettings &fs = TFormatSettings::Current();
        QString text = amounts.at(row);
        text.remove(fs.ThousandSeparator).remove(u' ').replace(fs.DecimalSeparator, u'.');
        bool ok = false;
        const double value = text.toDouble(&ok);
        return ok ? value : -2;
    }
};

TEST_F(PartnerPurchaseTest, TurnoverBoundsPeriodAndSalesAreasFindTheBuyers)
{
    PurchaseClock clock(QDate(2024, 5, 15));
    TfrmCustomer *w = open();
    w->pc_search->setCurrentWidget(w->ts_search_other_filters);

    // Only the upper bound: partners whose turnover is between 1 and 200 000.
    w->cue_search_invoice_amount_to->setFocus();
    typeText(w->cue_search_invoice_amount_to, QStringLiteral("200000"));
    pressKey(w->cue_search_invoice_amount_to, Qt::Key_Tab);
    search(w);
    const QStringList found = column(QStringLiteral("Név"));
    EXPECT_TRUE(found.contains(QStringLiteral("Kovács Péter"))) << found.join(u'|').toStdString();
    EXPECT_FALSE(found.contains(QStringLiteral("Kovácsné Szabó Éva"))); // 9 850 000
    EXPECT_EQ(turnover(QStringLiteral("Kovács Péter")), 174500.0);
    EXPECT_TRUE(w->pc_search->tabText(w->pc_search->indexOf(w->ts_search_other_filters)).endsWith(u'*'));
    // Every partner found has some turnover within the bounds.
    for (const QString &name : found) {
        const double t = turnover(name);
        EXPECT_TRUE(t >= 1 && t <= 200000) << name.toStdString() << " " << t;
    }

    // Without the service area only the parts invoice counts.
    click(w->cb_search_invoice_sale_service);
    search(w);
    EXPECT_EQ(turnover(QStringLiteral("Kovács Péter")), 48000.0);
    click(w->cb_search_invoice_sale_service);

    // Last month (April) through the period dialog: the May service is left out.
    chooseLastMonth(w->SearchDates[TfrmCustomer::sdiInvoicePerform].button);
    EXPECT_EQ(purchaseDate(w->SearchDates[TfrmCustomer::sdiInvoicePerform].from), QDate(2024, 4, 1));
    EXPECT_EQ(purchaseDate(w->SearchDates[TfrmCustomer::sdiInvoicePerform].to), QDate(2024, 4, 30));
    search(w);
    EXPECT_EQ(column(QStringLiteral("Név")), QStringList{QStringLiteral("Kovács Péter")});
    EXPECT_EQ(turnover(QStringLiteral("Kovács Péter")), 48000.0);
    const QString sql = w->LastSearchSql().join(u'\n');
    EXPECT_TRUE(sql.contains(QLatin1String("BETWEEN 1 AND 200000"))) << sql.toStdString();
}

TEST_F(PartnerPurchaseTest, InvoiceNumbersAndASavedPeriodThatMovesWithTheCalendar)
{
    PurchaseClock clock(QDate(2024, 7, 10));
    TfrmCustomer *w = open();
    w->pc_search->setCurrentWidget(w->ts_search_other_filters);
    // Only the upper number: prefix, year and serial compared by "<=".
    w->e_search_invoice_number_to->setFocus();
    typeText(w->e_search_invoice_number_to, QStringLiteral("GSZ-2024/000012"));
    search(w);
    EXPECT_EQ(column(QStringLiteral("Név")),
              (QStringList{QStringLiteral("Dunakanyar Flotta Kft."), QStringLiteral("Kovácsné Szabó Éva")}));

    // Bought in last month (June) as well.
    chooseLastMonth(w->SearchDates[TfrmCustomer::sdiInvoicePerform].button);
    search(w);
    EXPECT_EQ(column(QStringLiteral("Név")), QStringList{QStringLiteral("Kovácsné Szabó Éva")});
    EXPECT_EQ(turnover(QStringLiteral("Kovácsné Szabó Éva")), 9850000.0);

    const QString setId = saveCriteriaSet(QStringLiteral("Juniusi vevok"));
    ASSERT_NE(setId, QStringLiteral("<none>"));
    const auto stored = [&](int fieldId) { return storedCriterion(setId, fieldId); };
    EXPECT_EQ(stored(101), QStringLiteral("GSZ-2024/000012"));
    EXPECT_EQ(stored(104), QStringLiteral("6")); // the preset, not the dates
    EXPECT_EQ(stored(191), QStringLiteral("-1"));
    EXPECT_EQ(stored(124), QStringLiteral("Y"));
    EXPECT_EQ(stored(103), QStringLiteral("0"));

    // A month later the same set means May: Kovácsné bought nothing then.
    clock.set(QDate(2024, 6, 10));
    click(w->btnDeleteFilter);
    EXPECT_EQ(w->e_search_invoice_number_to->text(), QStringLiteral("GSZ-2024/000012"));
    EXPECT_EQ(purchaseDate(w->SearchDates[TfrmCustomer::sdiInvoicePerform].from), QDate(2024, 5, 1));
    EXPECT_EQ(purchaseDate(w->SearchDates[TfrmCustomer::sdiInvoicePerform].to), QDate(2024, 5, 31));
    search(w);
    EXPECT_TRUE(column(QStringLiteral("Név")).isEmpty());
}
