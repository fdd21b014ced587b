// The denomination count of a cash-desk closing, typed as a cashier does: only digits
// reach a count cell (letters and Backspace are refused, Delete clears), the counted
// value follows the cell moves, a count within 0.1 of the closing balance is accepted,
// 0.11 off is refused with the message, and Cancel still hands the counts back.

#include "chooserfixture.h"

#include "invoicing/cashdesk/cashdeskclosing.h"
#include "invoicing/invoicingservices.h"
#include "shell/moduleopeners.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace choosertest;

namespace {

tomb_t pzRecord()
{
    tomb_t r;
    const QList<std::pair<const char *, double>> d = {{"10 000 Ft", 10000}, {"1 000 Ft", 1000}, {"5 fillér", 0.05},
                                                      {"11 fillér", 0.11}};
    for (int i = 0; i < d.size(); ++i) {
        r.names[i] = QString::fromUtf8(d[i].first);
        r.values[i] = d[i].second;
        r.ids[i] = 100 + i;
    }
    return r;
}

// Types into the count cell of a row.
void pzType(TpzarForm *w, int row, const QString &keys)
{
    w->ZARGRID->setFocus();
    w->ZARGRID->setCurrentCell(row, 2);
    QTest::keyClicks(w->ZARGRID, keys);
}

} // namespace

TEST(CashDeskClosingTest, ACountWithinATenthIsAcceptedAndOnlyDigitsAreTyped)
{
    qiro::test::MessageDialogRecorder dialogs{mrOk};
    QStringList seen;
    OnModal<TpzarForm> count([&](TpzarForm *w) {
        seen << w->nyito->text() << w->osszeg->text() << w->ZARGRID->item(3, 1)->text();
        pzType(w, 1, QStringLiteral("1x2"));
        QTest::keyClick(w->ZARGRID, Qt::Key_Backspace);
        w->ZARGRID->setCurrentCell(2, 2); // moving recounts
        seen << w->ZARGRID->item(1, 2)->text() << w->rosszeg->text();
        QTest::keyClick(w->ZARGRID, Qt::Key_3);
        QTest::keyClick(w->ZARGRID, Qt::Key_Delete);
        pzType(w, 3, QStringLiteral("1"));
        pzType(w, 1, QString());
        QTest::keyClick(w->ZARGRID, Qt::Key_Delete);
        QTest::keyClicks(w->ZARGRID, QStringLiteral("1"));
        QTest::mouseClick(w->szerkesztfelirbtn, Qt::LeftButton);
    });
    tomb_t record = pzRecord();
    EXPECT_TRUE(ShowCashDeskClosing(4, record, 17, 10000, 2500.5));
    ASSERT_EQ(seen.size(), 5);
    EXPECT_EQ(seen.at(0), QStringLiteral("2\u00a0500,50"));
    EXPECT_EQ(seen.at(1), QStringLiteral("10\u00a0000,00"));
    EXPECT_EQ(seen.at(2), QStringLiteral("5 fillér"));
    EXPECT_EQ(seen.at(3), QStringLiteral("12")); // the letter and Backspace were refused
    EXPECT_EQ(seen.at(4), QStringLiteral("120\u00a0000,00"));
    EXPECT_EQ((std::vector<int>(record.counts.begin(), record.counts.begin() + 4)), (std::vector<int>{1, 0, 1, 0}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST(CashDeskClosingTest, ACountOffByMoreIsRefusedAndCancelKeepsTheCounts)
{
    qiro::test::MessageDialogRecorder dialogs{mrOk};
    bool stayed = false;
    OnModal<TpzarForm> count([&](TpzarForm *w) {
        pzType(w, 1, QStringLiteral("1"));
        pzType(w, 4, QStringLiteral("1"));
        QTest::mouseClick(w->szerkesztfelirbtn, Qt::LeftButton);
        stayed = w->isVisible() && w->focusWidget() == w->ZARGRID;
        QTest::keyClick(w, Qt::Key_Return); // Enter never closes the window
        stayed = stayed && w->isVisible();
        QTest::mouseClick(w->szerkeszmegsembtn, Qt::LeftButton);
    });
    tomb_t record = pzRecord();
    EXPECT_FALSE(ShowCashDeskClosing(4, record, 17, 10000, 0));
    EXPECT_TRUE(stayed);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("nem egyezik")));
    EXPECT_EQ((std::vector<int>(record.counts.begin(), record.counts.begin() + 4)), (std::vector<int>{1, 0, 0, 1}));
}

TEST(CashDeskClosingTest, TheOpenerHandsOverTheDenominationsAndALongCountIsCutShort)
{
    // The finance area's closing opens the count through the registry with its balances
    // and denominations; a count longer than nine digits is refused at the tenth digit
    // (it would otherwise read as nothing), so a huge count can never pass as 0.
    qiro::test::MessageDialogRecorder dialogs{mrOk};
    RegisterInvoicingModule();
    QStringList names;
    QString typed, counted;
    bool refusedAsNothing = false;
    OnModal<TpzarForm> count([&](TpzarForm *w) {
        for (int r = 1; r < w->ZARGRID->rowCount(); ++r)
            names << w->ZARGRID->item(r, 1)->text();
        // Against a closing balance of 0 the long count must not be taken as nothing.
        pzType(w, 3, QStringLiteral("123456789012"));
        typed = w->ZARGRID->item(3, 2)->text();
        w->ZARGRID->setCurrentCell(1, 2);
        counted = w->rosszeg->text();
        QTest::mouseClick(w->szerkesztfelirbtn, Qt::LeftButton);
        refusedAsNothing = w->isVisible();
        QTest::mouseClick(w->szerkeszmegsembtn, Qt::LeftButton);
    });
    EXPECT_FALSE(TModuleOpeners::Call(nullptr, QStringLiteral("ShowCashDeskClosing"),
                                      {QStringLiteral("0"), QStringLiteral("250000"), QStringLiteral("63"),
                                       QStringLiteral("20 000 Ft=20000"), QStringLiteral("5000"),
                                       QStringLiteral("10 Ft=10")},
                                      QStringLiteral("invoicing")));
    ASSERT_TRUE(count.answered());
    EXPECT_EQ(names, (QStringList{QStringLiteral("20 000 Ft"), QStringLiteral("5\u00a0000,00"), QStringLiteral("10 Ft")}));
    EXPECT_EQ(typed, QStringLiteral("123456789"));
    EXPECT_EQ(counted, QStringLiteral("1\u00a0234\u00a0567\u00a0890,00"));
    EXPECT_TRUE(refusedAsNothing);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().contains(QStringLiteral("nem egyezik")));
}
