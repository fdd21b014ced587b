// The outstanding advances against the reference server: an advance paid out and taken
// back in part is listed with its remainder, one taken back in full is not, and empty
// dates search from 18 February 1982 to today.

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "finance/desks/cashadvancelist.h"
#include "rpc/rpcdataset.h"

#include <QComboBox>
#include <QPushButton>

using namespace choosertest;

namespace {

class CashAdvanceListTest : public ChooserSessionTest
{
protected:
    void seedItem(const QString &guid, int inOut, const QString &kind, double amount, const QString &advance,
                  const QString &settles)
    {
        const QString today = qiro::ClockNow().date().toString(Qt::ISODate);
        serverSql(QStringLiteral(
                      "insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, "
                      "document_amount, document_amount_curr, cus_id, document_number, document_date) values "
                      "('%1', 30089, %2, 1, %3, %3, 2, 'EL-%1', '%4 08:00:00')")
                      .arg(guid)
                      .arg(inOut)
                      .arg(amount)
                      .arg(today));
        serverSql(QStringLiteral(
                      "insert into cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, "
                      "item_amount_curr_f, item_description, guid, item_kind, currency_id, "
                      "is_settlement_advance_payment, settlement_advance_paym_guid) values ((select "
                      "max(item_id) + 1 from cash_doc_cache_item), '%1', 1, %2, %2, 'Előleg', '%1-i', '%3', "
                      "1, %4, %5)")
                      .arg(guid)
                      .arg(amount)
                      .arg(kind,
                           advance.isEmpty() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(advance),
                           settles.isEmpty() ? QStringLiteral("null") : QStringLiteral("'%1'").arg(settles)));
    }
};

} // namespace

TEST_F(CashAdvanceListTest, AnAdvanceTakenBackInPartIsListedWithItsRemainder)
{
    serverSql(QStringLiteral("insert into ptar_rogz (ptar_id, ptar_nev, deviza, site_id) values "
                             "(30089, 'Előleg pénztár', 1, 1)"));
    seedItem(QStringLiteral("A1"), 2, QStringLiteral("T"), 1000, QStringLiteral("I"), QString());
    seedItem(QStringLiteral("A2"), 1, QStringLiteral("J"), 400, QString(), QStringLiteral("A1-i"));
    seedItem(QStringLiteral("B1"), 2, QStringLiteral("T"), 300, QStringLiteral("I"), QString());
    seedItem(QStringLiteral("B2"), 1, QStringLiteral("J"), 300, QString(), QStringLiteral("B1-i"));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TFrmeleleglist w;
    w.show();
    w.penztComboBox->setCurrentIndex(w.penztComboBox->findData(30089));
    ASSERT_GT(w.penztComboBox->currentIndex(), 0);
    EXPECT_FALSE(w.dattol->HasDateText());
    takeSent();
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    ASSERT_EQ(w.q_tetelek()->RecordCount(), 1);
    EXPECT_EQ(w.q_tetelek()->FieldByName(QStringLiteral("document_number"))->AsString(),
              QStringLiteral("EL-A1"));
    EXPECT_DOUBLE_EQ(w.q_tetelek()->FieldByName(QStringLiteral("MARADV"))->AsFloat(), 600);
    EXPECT_DOUBLE_EQ(w.q_tetelek()->FieldByName(QStringLiteral("BEFIZ"))->AsFloat(), 400);
    EXPECT_TRUE(w.b_list->isEnabled());
    EXPECT_EQ(qiro::ToQDate(w.dattol->Date()), QDate(1982, 2, 18));
    EXPECT_EQ(qiro::ToQDate(w.datig->Date()), qiro::ClockNow().date());
    const QList<QJsonArray> sent =
        paramsOf(takeSent(), QStringLiteral("cash_document.get_cash_deposit_list"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.first().at(0).toObject().value(QStringLiteral("cash_desk_id")).toInt(), 30089);
    // A period chosen in the interval dialog starts from the dates shown and closes the list.
    QString shownFrom;
    {
        OnModal<TfrmDateInterval> interval([&](TfrmDateInterval *d) {
            shownFrom = d->findChild<TZDateEdit *>()->MaskedText();
            d->accept();
        });
        QTest::mouseClick(w.b_interval, Qt::LeftButton);
    }
    EXPECT_EQ(shownFrom, w.dattol->MaskedText());
    EXPECT_FALSE(w.b_list->isEnabled());
    EXPECT_FALSE(w.q_tetelek()->Active());
}
