// The cancellation memo against the reference server: the performance date is checked
// against the closing date, the original document's date and the latest day allowed (the
// original's when later than today); a query without a row ends the dialog; the variable
// symbol keeps digits only; a memo over 60 characters is cut and the dialog stays; no
// payment type asked leaves it 0; a day picked in the calendar becomes the VAT date.

#include "chooserfixture.h"
#include "qtwait.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/controlhooks.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/storno/stornomemo.h"
#include "shell/datamod.h"
#include "widgets/widgettestsupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

using namespace choosertest;

namespace {

class StornoMemoTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        RegisterInvoicingModule();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        today = dm->GetServerDateTime().date();
    }

    // The date query of a document performed `days` from today, with its VAT date.
    static QString dateQuery(int days, bool withOriginal)
    {
        const QString day = QStringLiteral("date('now', 'localtime', '%1 days')").arg(days);
        return QStringLiteral("select %1 perform_date, %1 vat_date%2 where :pinvid = 5")
            .arg(day, withOriginal ? QStringLiteral(", %1 original_perform_date").arg(day) : QString());
    }

    QStringList saidSince(qsizetype before) const { return dialogs.messages().mid(before); }

    QDate today;
};

} // namespace

TEST_F(StornoMemoTest, ThePerformanceDateIsCheckedAgainstClosingOriginalAndLatestDay)
{
    const QDate original = today.addDays(8);
    const QDate closing = today.addDays(-30);
    const struct
    {
        QDate date;
        const char *refusal; // a piece of the message, none for accepted
        QDate shown;         // the date the message names
    } cases[] = {{closing, "legnagyobb zárás", closing},
                 {original.addDays(-1), "nem lehet korábbi", original},
                 {original, nullptr, {}},
                 {original.addDays(1), "nem lehet későbbi", original}};
    for (const auto &c : cases) {
        TStornoMemoArgs args;
        args.documentId = 5;
        args.query = dateQuery(8, true);
        args.limitDate = closing;
        Tstornol_memo_frm memo(args);
        ASSERT_TRUE(memo.prepare()) << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(memo.de_storno_date->date(), original) << "proposed from the query";
        memo.show();
        memo.de_storno_date->setDate(c.date);
        const qsizetype before = dialogs.messages().size();
        QTest::mouseClick(memo.bOk, Qt::LeftButton);
        const QStringList said = saidSince(before);
        if (!c.refusal) {
            EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
            EXPECT_EQ(memo.result(), int(QDialog::Accepted));
            continue;
        }
        ASSERT_EQ(said.size(), 1) << c.refusal;
        EXPECT_TRUE(said.first().contains(QString::fromUtf8(c.refusal))) << said.first().toStdString();
        EXPECT_TRUE(said.first().contains(qiro::ShortDateText(c.shown))) << said.first().toStdString();
        EXPECT_NE(memo.result(), int(QDialog::Accepted));
        EXPECT_TRUE(memo.isVisible());
    }
}

// The cancellation's day is typed as in every date field: over the day proposed, dots and
// all or its digits alone, into another year too.
TEST_F(StornoMemoTest, TheCancellationsDayIsTypedIntoAnotherYear)
{
    // The date fields' typing as the program installs it.
    InstallDateFieldTabHook();
    const QDate proposed(today.year() - 1, 12, 4);
    const QDate typed = today;
    for (const auto how : {qiro::test::DateEntry::TypedOver, qiro::test::DateEntry::DigitsOnly}) {
        SCOPED_TRACE(int(how));
        TStornoMemoArgs args;
        args.documentId = 5;
        args.query = QStringLiteral("select '%1' perform_date, '%1' vat_date where :pinvid = 5")
                         .arg(proposed.toString(Qt::ISODate));
        Tstornol_memo_frm memo(args);
        ASSERT_TRUE(memo.prepare()) << dialogs.messages().join(u'|').toStdString();
        ASSERT_EQ(memo.de_storno_date->date(), proposed);
        ASSERT_TRUE(qiro::test::showAndActivate(&memo));
        qiro::test::enterDate(memo.de_storno_date, typed.toString(QStringLiteral("yyyy.MM.dd")), how);
        EXPECT_EQ(memo.de_storno_date->date(), typed) << memo.de_storno_date->text().toStdString();
        memo.reject();
    }
}

TEST_F(StornoMemoTest, ADocumentTheQueryDoesNotFindEndsTheDialog)
{
    TStornoMemoArgs args;
    args.documentId = 6; // the query answers for 5 only
    args.query = dateQuery(0, false);
    const qsizetype before = dialogs.messages().size();
    EXPECT_FALSE(AskStornoMemo(nullptr, args));
    const QStringList said = saidSince(before);
    ASSERT_EQ(said.size(), 1);
    EXPECT_TRUE(said.first().endsWith(QStringLiteral(" (id:6)"))) << said.first().toStdString();
    EXPECT_TRUE(said.first().startsWith(GetLangText(1004761, QStringLiteral("A bizonylat nem található!"))));
}

TEST_F(StornoMemoTest, MemoAndVariableSymbolAreKeptToTheirRules)
{
    TStornoMemoArgs args;
    args.performDate = today;
    args.limitDate = today.addDays(-10);
    args.numberingCustomer = 7101;
    Tstornol_memo_frm memo(args);
    ASSERT_TRUE(memo.prepare());
    memo.show();
    // Digits only, the cursor where the typing left it.
    QTest::keyClicks(memo.e_variable_symbol, QStringLiteral("12a3"));
    EXPECT_EQ(memo.e_variable_symbol->text(), QStringLiteral("123"));
    EXPECT_EQ(memo.e_variable_symbol->cursorPosition(), 3);
    // A memo over 60 characters is cut and the dialog stays for another look.
    QTest::keyClicks(memo.Edit1, QString(70, u'm'));
    memo.e_invnumber->setText(QStringLiteral("SZTORNO-2026/77"));
    const qsizetype before = dialogs.messages().size();
    QTest::mouseClick(memo.bOk, Qt::LeftButton);
    const QStringList said = saidSince(before);
    ASSERT_EQ(said.size(), 1) << said.join(u'|').toStdString();
    EXPECT_TRUE(said.first().contains(GetLangText(1012050, QStringLiteral("Túl hosszú a megjegyzés!"))));
    EXPECT_EQ(memo.Edit1->text(), QString(60, u'm'));
    EXPECT_TRUE(memo.isVisible());
    EXPECT_NE(memo.result(), int(QDialog::Accepted));
}

TEST_F(StornoMemoTest, NoPaymentTypeAskedKeepsItZeroAndTheCalendarSetsTheVatDate)
{
    TStornoMemoArgs args;
    args.documentId = 5;
    args.query = dateQuery(-2, false);
    args.limitDate = today.addDays(-10);
    bool shown = false;
    OnModal<Tstornol_memo_frm> memo([&](Tstornol_memo_frm *m) {
        shown = true;
        EXPECT_TRUE(m->cdb_paytype->isHidden());
        EXPECT_FALSE(m->de_vat_date->isHidden()) << "the query gives a VAT date";
        // The calendar of the performance date (its arrow): one day on, taken with Enter.
        QTest::mouseClick(m->de_storno_date, Qt::LeftButton, {},
                          QPoint(m->de_storno_date->width() - 6, m->de_storno_date->height() / 2));
        QIRO_WAIT_TRUE(m->de_storno_date->calendarWidget() && m->de_storno_date->calendarWidget()->isVisible(), 5000);
        QWidget *view = m->de_storno_date->calendarWidget()->focusProxy()
                            ? m->de_storno_date->calendarWidget()->focusProxy()
                            : m->de_storno_date->calendarWidget();
        QTest::keyClick(view, Qt::Key_Right);
        QTest::keyClick(view, Qt::Key_Return);
        QIRO_WAIT_TRUE(!m->de_storno_date->calendarWidget()->isVisible(), 5000);
        EXPECT_EQ(m->de_storno_date->date(), today.addDays(-1));
        EXPECT_EQ(m->de_vat_date->date(), today.addDays(-1));
        QTest::keyClicks(m->Edit1, QStringLiteral("Teves szamlazas"));
        QTest::mouseClick(m->bOk, Qt::LeftButton);
    });
    ASSERT_TRUE(AskStornoMemo(nullptr, args)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(shown);
    EXPECT_EQ(args.paytypeId, 0);
    EXPECT_EQ(args.performDate, today.addDays(-1));
    EXPECT_EQ(args.vatDate, today.addDays(-1));
    EXPECT_TRUE(args.memo.startsWith(QStringLiteral("Teves szamlazas"))) << args.memo.toStdString();
    EXPECT_TRUE(args.invoiceNumber.isEmpty());
}
