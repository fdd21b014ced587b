// The opening amounts of the cash desks against the reference server: every desk is
// saved as its closing record 0 (a cleared cell as 0), and a cell that is not a number
// stops the walk there with the window open and the later desks not sent.

#include "chooserfixture.h"

#include "finance/desks/cashopening.h"

#include <QPushButton>
#include <QTableWidget>

using namespace choosertest;

namespace {

class CashOpeningTest : public ChooserSessionTest
{
protected:
    void seedDesk(int desk)
    {
        serverSql(
            QStringLiteral(
                "insert into ptar_rogz (ptar_id, ptar_nev, deviza, site_id) values (%1, 'Nyitó %1', 1, 1)")
                .arg(desk));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('PTAR_ROGZ', 1, %1, 'Nyitó %1')")
                      .arg(desk));
    }
    int rowOf(Tfrmnyito &w, int desk)
    {
        for (int r = 0; r < w.nyitgrid->rowCount(); ++r)
            if (w.nyitgrid->item(r, 0)->text().toInt() == desk)
                return r;
        return -1;
    }
    QString opening(int desk)
    {
        return serverValue(
            QStringLiteral("select zaro_ossz from ny_zaro_rek where penz_hely_id = %1 and napsorszam = 0")
                .arg(desk));
    }
    int openCalls()
    {
        int n = 0;
        for (const Sent &s : takeSent())
            n += QJsonDocument(s.params).toJson().contains("cash_desk_open") ||
                 s.method.contains(u"cash_desk_open");
        return n;
    }
};

} // namespace

TEST_F(CashOpeningTest, EveryDeskIsSavedAndACellThatIsNotANumberStopsTheWalk)
{
    seedDesk(30097);
    seedDesk(30098);
    serverSql(QStringLiteral(
        "insert into ny_zaro_rek (id, penz_hely_id, napsorszam, datum, indulo_ossz, zaro_ossz) "
        "values (30097, 30097, 0, '2020-01-01 00:00:00', 0, 700)"));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    {
        Tfrmnyito w;
        w.Fill();
        const int a = rowOf(w, 30097), b = rowOf(w, 30098);
        ASSERT_GE(a, 0);
        ASSERT_GE(b, 0);
        EXPECT_EQ(w.nyitgrid->item(a, 1)->text(), QStringLiteral("Nyitó 30097"));
        EXPECT_EQ(w.nyitgrid->item(a, 2)->text(), QStringLiteral("700"));
        w.nyitgrid->item(a, 2)->setText(QString());
        w.nyitgrid->item(b, 2)->setText(QStringLiteral("2 500,5"));
        takeSent();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w.szerkesztfelirbtn, Qt::LeftButton);
        EXPECT_EQ(w.result(), int(QDialog::Accepted));
        EXPECT_EQ(openCalls(), w.nyitgrid->rowCount());
    }
    EXPECT_EQ(opening(30097), QStringLiteral("0"));
    EXPECT_EQ(opening(30098), QStringLiteral("2500.5"));

    Tfrmnyito w;
    w.show();
    w.Fill();
    const int b = rowOf(w, 30098);
    w.nyitgrid->item(b, 2)->setText(QStringLiteral("12a"));
    takeSent();
    dialogs.clear();
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.szerkesztfelirbtn, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Rossz szám !"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.nyitgrid->currentRow(), b);
    // The desks before it were sent, it and the later ones not.
    EXPECT_EQ(openCalls(), b);
    EXPECT_EQ(opening(30098), QStringLiteral("2500.5"));
}

// Saving the window sends every desk: a desk whose opening the clerk left as it stands keeps
// it, its amount and its day. The demo's first desk opened with 250,000 before any opening
// record was kept; a desk opened on a day since runs on it.
TEST_F(CashOpeningTest, ADeskLeftAsItStandsKeepsItsOpeningAndItsDay)
{
    seedDesk(30096);
    serverSql(QStringLiteral(
        "insert into ny_zaro_rek (id, penz_hely_id, napsorszam, datum, indulo_ossz, zaro_ossz) "
        "values (30096, 30096, 0, '2026-11-02 00:00:00', 0, 900)"));
    const QString before = serverValue(QStringLiteral("select opening_value from ptar_rogz where ptar_id = 1"));
    ASSERT_EQ(before, QStringLiteral("250000"));
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    Tfrmnyito w;
    w.Fill();
    const int first = rowOf(w, 1);
    ASSERT_GE(first, 0);
    EXPECT_EQ(w.nyitgrid->item(first, 2)->text(), QStringLiteral("250000"));
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.szerkesztfelirbtn, Qt::LeftButton);
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(serverValue(QStringLiteral("select opening_value from ptar_rogz where ptar_id = 1")), before);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ny_zaro_rek where penz_hely_id = 1 and napsorszam = 0 "
                                         "and zaro_ossz <> 250000")),
              QStringLiteral("0"));
    EXPECT_EQ(serverValue(QStringLiteral("select datum || ' ' || zaro_ossz from ny_zaro_rek where penz_hely_id = "
                                         "30096 and napsorszam = 0")),
              QStringLiteral("2026-11-02 00:00:00 900"));
}
