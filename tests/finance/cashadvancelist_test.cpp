// The outstanding advances against the reference server: an advance paid out and taken
// back in part is listed with its remainder, one taken back in full is not, and empty
// dates search from 18 February 1982 to today; the partners come in the order of what
// they still owe.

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

// Checks the list of outstanding cash advances from rows in the server's tables to rows on the
// screen. Each test inserts a desk and its documents first, then logs in, opens the window,
// chooses the desk and clicks the search, so the data is there when the window reads it.
// Repayments are tied to their advances by item guid, and the expected remainders are the advance
// less what was linked to it. The first test also follows the request the search sends and what a
// new period does to the window, while the second reads the grouped grid row by row.
class CashAdvanceListTest : public ChooserSessionTest
{
protected:
    // Writes one document and its single item, whose guid is the document's with "-i" added, so a
    // repayment of A1 has to pass "A1-i" in settles. The tests seed an advance with in_out 2, kind
    // T and advance "I", and a repayment with in_out 1, kind J and the settled item's guid. An
    // empty advance or settles becomes an SQL null; the quotes are added here, so callers pass
    // bare text.
    void seedItem(const QString &guid, int inOut, const QString &kind, double amount, const QString &advance,
                  const QString &settles, int desk = 30089, int customer = 2)
    {
        // The date comes from the same clock the first test compares the end of the period with,
        // so the document falls within a search that ends today.
        const QString today = qiro::ClockNow().date().toString(Qt::ISODate);
        serverSql(QStringLiteral(
                      "insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, "
                      "document_amount, document_amount_curr, cus_id, document_number, document_date) values "
                      "('%1', %5, %2, 1, %3, %3, %6, 'EL-%1', '%4 08:00:00')")
                      .arg(guid)
                      .arg(inOut)
                      .arg(amount)
                      .arg(today)
                      .arg(desk)
                      .arg(customer));
        // The new item_id is one above the highest present, which needs at least one item in the
        // table already: max over no rows is null.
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
    // A1 pays out 1000 and A2 takes back 400 of it, leaving 600; B2 takes back the whole 300 of
    // B1, leaving 0, so A1 is the one row expected.
    seedItem(QStringLiteral("A1"), 2, QStringLiteral("T"), 1000, QStringLiteral("I"), QString());
    seedItem(QStringLiteral("A2"), 1, QStringLiteral("J"), 400, QString(), QStringLiteral("A1-i"));
    seedItem(QStringLiteral("B1"), 2, QStringLiteral("T"), 300, QStringLiteral("I"), QString());
    seedItem(QStringLiteral("B2"), 1, QStringLiteral("J"), 300, QString(), QStringLiteral("B1-i"));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TFrmeleleglist w;
    w.show();
    w.penztComboBox->setCurrentIndex(w.penztComboBox->findData(30089));
    // findData gives -1 for a desk the box does not offer, so this stops the test before it
    // searches without the seeded desk.
    ASSERT_GT(w.penztComboBox->currentIndex(), 0);
    EXPECT_FALSE(w.dattol->HasDateText());
    // Discards the calls recorded so far, so that the one request expected below is the one this
    // click sends.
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
        // The handler must exist before the click that opens the dialog. It accepts the dates
        // unchanged, and the list is expected to close even so.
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

// Three partners whose names run the other way from their remainders: the groups are
// shown smallest remainder first, each with its sum, and the rows under their partner.
TEST_F(CashAdvanceListTest, ThePartnersComeInTheOrderOfTheirRemainders)
{
    serverSql(QStringLiteral("insert into ptar_rogz (ptar_id, ptar_nev, deviza, site_id) values "
                             "(30090, 'Előleg sorrend', 1, 1)"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name) values (30091, 'Alma Kft'), "
                             "(30092, 'Bodza Bt'), (30093, 'Cékla Zrt')"));
    // Alma 900; Bodza 100 and 200 less 150 taken back, 150; Cékla 600.
    seedItem(QStringLiteral("S1"), 2, QStringLiteral("T"), 900, QStringLiteral("I"), QString(), 30090, 30091);
    seedItem(QStringLiteral("S2"), 2, QStringLiteral("T"), 100, QStringLiteral("I"), QString(), 30090, 30092);
    seedItem(QStringLiteral("S3"), 2, QStringLiteral("T"), 200, QStringLiteral("I"), QString(), 30090, 30092);
    seedItem(QStringLiteral("S4"), 1, QStringLiteral("J"), 150, QString(), QStringLiteral("S3-i"), 30090,
             30092);
    seedItem(QStringLiteral("S5"), 2, QStringLiteral("T"), 600, QStringLiteral("I"), QString(), 30090, 30093);
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TFrmeleleglist w;
    w.show();
    w.penztComboBox->setCurrentIndex(w.penztComboBox->findData(30090));
    ASSERT_GT(w.penztComboBox->currentIndex(), 0);
    QTest::mouseClick(w.b_search, Qt::LeftButton);
    // Five documents give four rows: S4 is taken off S3, which keeps 50, and has no row of its
    // own.
    ASSERT_EQ(w.q_tetelek()->RecordCount(), 4);
    const int first = w.tv->VisibleColumns(0)->Index();
    const int remainder = w.tv->ColumnByFieldName(QStringLiteral("MARADV"))->Index();
    const int number = w.tv->ColumnByFieldName(QStringLiteral("document_number"))->Index();
    QStringList shown;
    for (int r = 0; r < w.tv->RowCount(); ++r) {
        // A group row carries its heading in the first visible column and its sum in the remainder
        // column; a document row is told by its number.
        const QModelIndex at = w.tv->model()->index(r, w.tv->IsGroupRow(r) ? first : number);
        QString line = at.data().toString().trimmed();
        if (w.tv->IsGroupRow(r))
            line += QStringLiteral(" | ") + w.tv->model()->index(r, remainder).data().toString();
        shown << line;
    }
    const QString partner = w.tv->ColumnByFieldName(QStringLiteral("Cus_name"))->Caption();
    const auto head = [&](const char *name, int count, const QString &sum) {
        return QStringLiteral("%1 : %2 (%3) | %4").arg(partner, QString::fromUtf8(name)).arg(count).arg(sum);
    };
    // Formatting through the column itself keeps the expected sums in step with the grid's own
    // number format.
    const auto amount = [&](double v) {
        return w.tv->ColumnByFieldName(QStringLiteral("MARADV"))->DisplayText(v);
    };
    // By name Alma would come first, by remainder she comes last. The order applies to the groups
    // and not within them: S2 with 100 left stands before S3 with 50.
    EXPECT_EQ(shown,
              (QStringList{head("Bodza Bt", 2, amount(150)), QStringLiteral("EL-S2"), QStringLiteral("EL-S3"),
                           head("Cékla Zrt", 1, amount(600)), QStringLiteral("EL-S5"),
                           head("Alma Kft", 1, amount(900)), QStringLiteral("EL-S1")}));
}
