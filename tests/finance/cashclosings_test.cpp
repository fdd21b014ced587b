// Cash desk closings: the next closing from the server's figures, the denominations a
// desk counts, and the closing window against the reference server as the cashier closes
// her desk (under its lock, the counted pieces kept, the documents taken in) or meets the
// server's refusal (the desk unlocked, nothing closed).

#include "chooserfixture.h"

#include "base/clock.h"
#include "controls/zgrid.h"
#include "documents/output/printerbackend.h"
#include "documents/report/bandreport.h"
#include "finance/core/cashclosing.h"
#include "finance/desks/cashclosings.h"
#include "invoicing/cashdesk/cashdeskclosing.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace choosertest;

// Tests a cash desk's closing from plain arithmetic up to the window that performs it. The first
// two tests call the planning and denomination functions directly, with no server or window. The
// others seed a desk, log in and drive the closing window by mouse and keyboard, with a counting
// printer in place of the real one, and then compare the screen with the server's tables. The desk
// has to be chosen and its open documents ticked before the closing button appears, and the
// counting dialog runs inside the click on that button.
TEST(CashClosingTest, TheNextClosingFollowsTheLastOne)
{
    TCashClosingFigures f;
    f.receipts = qiro::Decimal(150000);
    f.payments = qiro::Decimal(40000);
    f.lastClosing = qiro::Decimal(20000);
    f.lastNumber = 41;
    // The number is 41 + 1, the opening is the last closing amount, and the closing is 20000 +
    // 150000 - 40000 = 130000.
    const TCashClosingPlan plan = PlanCashClosing(f);
    EXPECT_EQ(plan.number, 42);
    EXPECT_EQ(plan.opening, qiro::Decimal(20000));
    EXPECT_EQ(plan.closing, qiro::Decimal(130000));
}

TEST(CashClosingTest, TheDenominationsOfferedFollowTheDesksDecimalsAndStopAtThirty)
{
    QList<TCashDenomination> all;
    for (const char *v : {"20000", "5", "2", "1", "0.5", "0.1", "0.05", "0.01"})
        all.append(
            {int(all.size()) + 1, QString::fromLatin1(v), qiro::Decimal::FromString(QString::fromLatin1(v))});
    // With no decimals, five-unit rounding leaves 20000 and 5, and without it 2 and 1 are offered
    // too. One decimal adds 0.5 and 0.1, two add 0.05 and 0.01, whatever the rounding flag says.
    // Three decimals offer nothing.
    const struct
    {
        int decimals;
        bool five;
        int offered;
    } cases[] = {// Five-unit rounding bounds the desks kept without decimals; a desk with
                 // decimals (a currency desk) counts its small coins all the same.
                 {0, true, 2}, {1, true, 6}, {2, true, 8}, {0, false, 4}, {1, false, 6}, {2, false, 8}, {3, false, 0}};
    for (const auto &tc : cases)
        EXPECT_EQ(OfferedCashDenominations(all, tc.decimals, tc.five).size(), tc.offered)
            << tc.decimals << ' ' << tc.five;
    // Forty values from 40 down to 1 are cut to the first thirty in the order given, so 40 to 11
    // stay and the smallest ones drop out.
    QList<TCashDenomination> many;
    for (int i = 40; i > 0; --i)
        many.append({i, QString::number(i), qiro::Decimal(i)});
    const QList<TCashDenomination> offered = OfferedCashDenominations(many, 0, false);
    ASSERT_EQ(offered.size(), 30);
    EXPECT_EQ(offered.first().value, qiro::Decimal(40));
    EXPECT_EQ(offered.last().value, qiro::Decimal(11));
}

namespace {

// Stands in for the workstation's printers: it names one printer, makes it the default and counts
// the reports sent to it without producing any output.
class CcPrinters : public TPrinterBackend
{
public:
    int printed = 0;
    QStringList Printers() override { return {QStringLiteral("Pénztár")}; }
    int DefaultPrinter() override { return 0; }
    TPrinterDetails Details(const QString &printer) override { return {.name = printer}; }
    void Print(qiro::report::TZBandReport &, const QString &) override { ++printed; }
};

class CashClosingWindowTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        m_previousPrinters = TPrinterBackend::Set(&printers);
    }
    void TearDown() override
    {
        TPrinterBackend::Set(m_previousPrinters);
        ChooserSessionTest::TearDown();
    }
    // The opening value is what the desk's first closing starts from, as there is no earlier
    // closing to take it from. The name is written both to the desk's row and to the table of
    // names by language.
    void seedDesk(int desk, double opening)
    {
        serverSql(
            QStringLiteral("insert into ptar_rogz (ptar_id, ptar_nev, deviza, site_id, opening_value) values "
                           "(%1, 'Zárópénztár %1', 1, 1, %2)")
                .arg(desk)
                .arg(opening));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('PTAR_ROGZ', 1, %1, 'Zárópénztár %1')")
                      .arg(desk));
    }
    // Writes a document without items; in_out 1 is money taken in and 2 money paid out. The desk
    // and n together make the guid and the number, so n should differ for each document of a desk.
    void seedDocument(int desk, int n, int inOut, double amount)
    {
        serverSql(
            QStringLiteral("insert into cash_doc_cache (document_guid, ptar_id, in_out, currency_id, "
                           "document_amount, document_amount_curr, create_user_id, cus_id, document_number, "
                           "document_date) values ('{%1-%2}', %1, %3, 1, %4, %4, 11001, 2, 'ZT-%1/%2', '%5')")
                .arg(desk)
                .arg(n)
                .arg(inOut)
                .arg(amount)
                .arg(qiro::ClockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    }
    // The window on the desk's documents not closed yet.
    void openDesk(TpznezForm &w, int desk)
    {
        // The window must already be shown, since the steps are checked by visibility: choosing a
        // desk brings up the check box, and ticking it with Space brings up the closing button. A
        // failed ASSERT leaves this helper only, not the test that called it.
        w.penztComboBox->setCurrentIndex(w.penztComboBox->findData(desk));
        ASSERT_TRUE(w.lezaratlan->isVisible());
        w.lezaratlan->setFocus();
        QTest::keyClick(w.lezaratlan, Qt::Key_Space);
        ASSERT_TRUE(w.zarBitBtn->isVisible())
            << w.lezaratlan->isChecked() << dialogs.messages().join(u'|').toStdString();
    }
    // Gives the number of locks on the desk as text, "0" when it is free.
    QString locks(int desk)
    {
        return serverValue(
            QStringLiteral(
                "select count(*) from lock_table where table_name = 'PTAR_ROGZ' and record_id = '%1'")
                .arg(desk));
    }

    CcPrinters printers;
    TPrinterBackend *m_previousPrinters = nullptr;
};

} // namespace

TEST_F(CashClosingWindowTest, TheDeskIsClosedUnderItsLockWithTheCountedPieces)
{
    seedDesk(30095, 20000);
    seedDocument(30095, 1, 1, 150000);
    seedDocument(30095, 2, 2, 40000);
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TpznezForm w;
    w.show();
    // Without a desk there is nothing to close.
    EXPECT_FALSE(w.lezaratlan->isVisible());
    EXPECT_FALSE(w.zarBitBtn->isVisible());
    openDesk(w, 30095);
    EXPECT_EQ(w.q_lez()->RecordCount(), 2);

    // Answers the question asked after the closing button is clicked; it has to be queued before
    // that click.
    dialogs.answerNext(mrYes);
    QStringList shown;
    QString lockedMeanwhile;
    OnModal<TpzarForm> count([&](TpzarForm *z) {
        // The lock can be seen only while the counting dialog is open, so it is read here and
        // compared after the dialog has closed.
        lockedMeanwhile = locks(30095);
        shown << z->nyito->text() << z->osszeg->text() << z->ZARGRID->item(1, 1)->text();
        // 6 × 20 000 + 1 × 10 000 = 130 000 (the first row is the heading).
        z->ZARGRID->setFocus();
        // Column 2 takes the pieces; row 1 is the 20 000 note and row 2 the 10 000. Going on to
        // row 3 leaves the last typed cell before the button is clicked.
        z->ZARGRID->setCurrentCell(1, 2);
        QTest::keyClicks(z->ZARGRID, QStringLiteral("6"));
        z->ZARGRID->setCurrentCell(2, 2);
        QTest::keyClicks(z->ZARGRID, QStringLiteral("1"));
        z->ZARGRID->setCurrentCell(3, 2);
        QTest::mouseClick(z->szerkesztfelirbtn, Qt::LeftButton);
    });
    QTest::mouseClick(w.zarBitBtn, Qt::LeftButton);
    EXPECT_EQ(lockedMeanwhile, QStringLiteral("1"));
    // If the dialog never opened the list is empty, and the reads by index below must not run.
    ASSERT_EQ(shown.size(), 3);
    // Amounts are grouped with a no-break space, while the denomination's name has an ordinary
    // one.
    EXPECT_EQ(shown.at(0), QStringLiteral("20\u00a0000,00"));
    EXPECT_EQ(shown.at(1), QStringLiteral("130\u00a0000,00"));
    EXPECT_EQ(shown.at(2), QStringLiteral("20 000 Ft"));
    // The desk's first closing gets number 1, and the two last figures count its documents: one
    // in, one out.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select napsorszam || '|' || indulo_ossz || '|' || zaro_ossz || '|' || be_db || "
                  "'|' || ki_db from ny_zaro_rek where penz_hely_id = 30095")),
              QStringLiteral("1|20000|130000|1|1"));
    // The inner query sorts by face value first so that the joined text has a fixed order. Just
    // the two denominations with pieces typed are stored.
    EXPECT_EQ(serverValue(QStringLiteral(
                  "select group_concat(ct_db || 'x' || osszeg, ',') from (select c.ct_db, c.osszeg "
                  "from cimlet c, ny_zaro_rek n where n.id = c.ny_zaro_id and n.penz_hely_id = "
                  "30095 order by c.osszeg desc)")),
              QStringLiteral("6x20000,1x10000"));
    EXPECT_EQ(locks(30095), QStringLiteral("0"));
    EXPECT_EQ(printers.printed, 1);
    EXPECT_EQ(w.q_lez()->RecordCount(), 0);
    // The closing is listed among all closings (no search had run).
    int listed = 0;
    // Other desks' closings may be in the list as well, so the rows of this desk are counted
    // instead of the whole list.
    for (w.q_tetelek()->First(); !w.q_tetelek()->Eof(); w.q_tetelek()->Next())
        listed += w.q_tetelek()->FieldByName(QStringLiteral("PENZ_HELY_ID"))->AsInteger() == 30095;
    EXPECT_EQ(listed, 1);
    // The desk's search in this year finds it with its figures.
    QTest::mouseClick(w.keresBitBtn, Qt::LeftButton);
    ASSERT_EQ(w.q_tetelek()->RecordCount(), 1);
    EXPECT_EQ(w.pDBGrid->CellText(0, 0), QStringLiteral("Zárópénztár 30095"));
    EXPECT_EQ(w.pDBGrid->CellText(0, 5), QStringLiteral("130\u00a0000,00"));
    EXPECT_TRUE(w.listaBitBtn->isVisible());
}

TEST_F(CashClosingWindowTest, ARefusedClosingLeavesTheDeskUnlockedAndNothingClosed)
{
    // No documents are seeded, so opening and closing are both 5000. The count of 5 × 1000 agrees
    // with that, which keeps a wrong count from being the reason for the refusal.
    seedDesk(30096, 5000);
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    TpznezForm w;
    w.show();
    openDesk(w, 30096);
    EXPECT_EQ(w.q_lez()->RecordCount(), 0);
    dialogs.answerNext(mrYes);
    OnModal<TpzarForm> count([](TpzarForm *z) {
        // Five 1 000s for the opening amount that stays the closing amount.
        z->ZARGRID->setFocus();
        z->ZARGRID->setCurrentCell(5, 2);
        QTest::keyClicks(z->ZARGRID, QStringLiteral("5"));
        z->ZARGRID->setCurrentCell(6, 2);
        QTest::mouseClick(z->szerkesztfelirbtn, Qt::LeftButton);
    });
    QTest::mouseClick(w.zarBitBtn, Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("nem sikerült")))
        << dialogs.messages().join(u'|').toStdString();
    // The refusal must leave no trace: no closing row, no lock held on the desk and no report
    // printed.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from ny_zaro_rek where penz_hely_id = 30096")),
              QStringLiteral("0"));
    EXPECT_EQ(locks(30096), QStringLiteral("0"));
    EXPECT_EQ(printers.printed, 0);
}

TEST_F(CashClosingWindowTest, UpAndDownOnTheDeskBoxChooseNoDeskAndTheWindowKeepsItsPlace)
{
    seedDesk(30097, 0);
    login(QStringLiteral("vargae"), QStringLiteral("secret3"));
    {
        // The inner block destroys the first window before its saved position is read and a second
        // one is opened.
        TpznezForm w;
        ASSERT_TRUE(qiro::test::showAndActivate(&w));
        w.penztComboBox->setCurrentIndex(w.penztComboBox->findData(30097));
        ASSERT_TRUE(w.lezaratlan->isVisible());
        w.penztComboBox->setFocus();
        // With a desk chosen, either arrow key goes to the entry without a desk, whose data reads
        // as 0, and not to a neighbouring desk. The desk is chosen again before Up so that this
        // key has a choice to clear as well.
        QTest::keyClick(w.penztComboBox, Qt::Key_Down);
        EXPECT_EQ(w.penztComboBox->currentData().toInt(), 0);
        EXPECT_FALSE(w.lezaratlan->isVisible());
        w.penztComboBox->setCurrentIndex(w.penztComboBox->findData(30097));
        QTest::keyClick(w.penztComboBox, Qt::Key_Up);
        EXPECT_EQ(w.penztComboBox->currentData().toInt(), 0);
        w.move(2, 3);
        QTest::mouseClick(w.kilepbtn, Qt::LeftButton);
    }
    // The position is stored under the form's name without its leading T; sorting by key puts left
    // before top.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(key_value || '=' || data_value, ',') from "
                                         "(select key_value, data_value from saved_form_datas where "
                                         "form_name = 'pznezForm' and key_value in ('left', 'top') "
                                         "order by key_value)")),
              QStringLiteral("left=2,top=3"));
    TpznezForm again;
    ASSERT_TRUE(qiro::test::showAndActivate(&again));
    EXPECT_EQ(again.pos(), QPoint(2, 3));
}
