// The account letters' print unit against the reference server: the totals of a
// compensation list, the field texts, the footer choice, and letters printed on the
// server's layouts (to the printer, counted only when they went out, or into a file).

#include "chooserfixture.h"
#include "pdfread.h"

#include "base/clock.h"
#include "base/formatsettings.h"
#include "base/programerror.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/print/voucherprint.h"
#include "finance/letters/accountletterprint.h"
#include "rpc/rpcdataset.h"
#include "shell/logindialog.h"
#include "textprinters.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace choosertest;

// Session brand 3 is passed for every case. A footer with a prefix must match the letter's prefix,
// and its brand is not looked at. A footer without one is judged by brand, where 0 stands for
// every brand: with the letter prefix "KOMP", brands 0 and 3 belong and 5 does not. When the
// letter has no prefix either, brand 5 is taken as well.
TEST(LetterFooterTest, AFooterBelongsToItsPrefixOrWithoutOneToTheBrandOrEveryBrand)
{
    const struct
    {
        const char *footerPrefix;
        int footerBrand;
        const char *prefix;
        bool belongs;
    } cases[] = {
        {"KOMP", 0, "KOMP", true},  // its own prefix
        {"KOMP", 7, "KOMP", true},  // the prefix decides whatever the brand
        {"SZ", 0, "KOMP", false},   // another prefix
        {"", 3, "KOMP", true},      // no prefix, the session's brand
        {"", 0, "KOMP", true},      // no prefix, every brand
        {"", 5, "KOMP", false},     // no prefix, another brand
        {"", 5, "", true},          // a letter without a prefix takes every footer without one
        {"SZ", 0, "", false},
    };
    // A wrong case does not end the loop, and the message names the footer and the letter it was
    // tried for.
    for (const auto &c : cases)
        EXPECT_EQ(FooterRowBelongs(QString::fromLatin1(c.footerPrefix), c.footerBrand, QString::fromLatin1(c.prefix), 3),
                  c.belongs)
            << c.footerPrefix << "/" << c.footerBrand << " for " << c.prefix;
}

namespace {

// Seeds one reminder head and one compensation head for the same partner, collects what is printed
// as text, and catches program errors in a list. The helpers build matching letter heads and item
// rows, so a test can call the print functions directly, without the account window, and then read
// the head's print count from the server.
class AccountLetterPrintTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        printers.file = dir.filePath(QStringLiteral("letter.pdf"));
        m_previous = TPrinterBackend::Set(&printers);
        // The handler writes into this fixture's list through the captured pointer, so TearDown
        // must put the old one back before the fixture is destroyed.
        m_previousError = qiro::setProgramErrorHandler([this](const QString &m) { programErrors << m; });
        // The print count is left unset in both heads. The tests read it through coalesce, so a
        // letter that was not counted gives 0.
        serverSql(QStringLiteral("insert into ert_fej (id, cus_id, bizszam, ugyint_id, felsz_tipus_id, site_id) "
                                 "values (97501, 2, 'FSZ1-97501', 5, 1, 1)"));
        // The partner and the supplier are both 2, as in compensationHead, so by default the
        // letter has one partner on both sides.
        serverSql(QStringLiteral("insert into comp_letter_head (comp_letter_head_id, cus_id, cus_id_sup, prefix, "
                                 "status, in_out, default_format_id) values ('{KL-97501}', 2, 2, 'KOMP', 'R', 2, 31961)"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    void TearDown() override
    {
        // Both replacements point into this fixture and are taken back before the base goes down.
        qiro::setProgramErrorHandler(m_previousError);
        TPrinterBackend::Set(m_previous);
        ChooserSessionTest::TearDown();
    }

    // Item rows read from the server: each row's cells as SQL expressions of the columns.
    std::unique_ptr<TZRpcClientDBQuery> items(const QStringList &columns, const QList<QStringList> &rows)
    {
        // Builds one select per row and joins them. Columns A and B with the rows {1, 2} and {3,
        // 4} give "select 1 A, 2 B union all select 3 A, 4 B". Cells go in as raw SQL, so a text
        // cell brings its own quotes and a missing value is written null. Each row needs a cell
        // for every column.
        QStringList selects;
        for (const QStringList &r : rows) {
            QStringList cells;
            for (int i = 0; i < columns.size(); ++i)
                cells << r.at(i) + u' ' + columns.at(i);
            selects << QStringLiteral("select ") + cells.join(QStringLiteral(", "));
        }
        auto q = std::make_unique<TZRpcClientDBQuery>();
        // The query borrows the fixture's session, so the caller, who owns the query, must let it
        // go before the session ends. The tests do so by keeping it in a local variable.
        q->SetSession(session.get());
        q->SetSql({selects.join(QStringLiteral(" union all "))});
        q->Open();
        return q;
    }
    // Two customer rows (type 1) of 100 and -40 and one supplier row (type 2) of -60. Together
    // they come to 0, which is a balanced compensation. Only the first row has a deadline, so both
    // the filled and the empty date can be tried.
    std::unique_ptr<TZRpcClientDBQuery> compensationItems()
    {
        return items({QStringLiteral("DOCUMENT_NUMBER"), QStringLiteral("COMP_VALUE"), QStringLiteral("COMP_VALUE_CURR"),
                      QStringLiteral("CUSTOMER_ACCOUNT_TYPE_ID"), QStringLiteral("COMP_LETTER_HEAD_ID"),
                      QStringLiteral("PAYMENT_DEADLINE_DATE"), QStringLiteral("CURRENCY_ISO_CODE")},
                     {{"'SZ-97501'", "100", "100", "1", "'{KL-97501}'", "'2024-03-05 00:00:00'", "'HUF'"},
                      {"'SZ-97502'", "-40", "-40", "1", "'{KL-97501}'", "null", "'HUF'"},
                      {"'BE-97503'", "-60", "-60", "2", "'{KL-97501}'", "null", "'HUF'"}});
    }
    // The first item has 30000 left of 50000, the second is open in full and in another currency.
    // The ert_fej_id column names the reminder head whose print is counted.
    std::unique_ptr<TZRpcClientDBQuery> reminderItems()
    {
        return items({QStringLiteral("DOCUMENT_NUMBER"), QStringLiteral("DOCUMENT_AMOUNT_CURR"), QStringLiteral("OSSZ_CURR"),
                      QStringLiteral("CURRENCY_ISO_CODE"), QStringLiteral("PAYMENT_DEADLINE_DATE"),
                      QStringLiteral("ert_fej_id")},
                     {{"'SZ-97511'", "50000", "30000", "'HUF'", "'2024-02-10 00:00:00'", "97501"},
                      {"'SZ-97512'", "1200", "1200", "'EUR'", "'2024-02-20 00:00:00'", "97501"}});
    }
    // A head for the seeded compensation letter: the same partner on both sides, direction 2 and
    // format 31961, as in the row SetUp inserts. The session's part is filled first, which needs
    // the login to have happened.
    THeadRec compensationHead()
    {
        THeadRec h;
        FillLetterHeadSession(h);
        h.prefix = QStringLiteral("KOMP");
        h.documentNumber = QStringLiteral("KOMP-97501");
        h.documentDate = qiro::ClockNow();
        h.defaultFormatId = 31961;
        h.direction = 2;
        h.customerId = 2;
        h.customerName = QStringLiteral("Dunakanyar Flotta Kft.");
        h.supplierId = 2;
        h.supplierName = QStringLiteral("Dunakanyar Flotta Kft.");
        h.memo = QStringLiteral("Kölcsönös tartozásaink beszámítása");
        return h;
    }
    // A head for the seeded reminder. It carries no id of the reminder row; the items bring that
    // in their own column.
    THeadRec reminderHead()
    {
        THeadRec h;
        FillLetterHeadSession(h);
        h.languageId = 1;
        h.documentNumber = QStringLiteral("FSZ1-97501");
        h.documentDate = qiro::ClockNow();
        h.defaultFormatId = 7351;
        h.customerId = 2;
        h.customerName = QStringLiteral("Dunakanyar Flotta Kft.");
        h.subject = QStringLiteral("Első fizetési felszólítás");
        return h;
    }
    // The text of the latest print, or an empty one when nothing was printed, so that a search in
    // it fails plainly instead of reading past an empty list.
    QString printed() const { return printers.texts.isEmpty() ? QString() : printers.texts.last(); }

    // Declared before the printer that writes its file here, so the directory goes last.
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    QStringList programErrors;

private:
    TPrinterBackend *m_previous = nullptr;
    qiro::ProgramErrorHandler m_previousError;
};

} // namespace

TEST_F(AccountLetterPrintTest, TheTotalsOfACompensationListAndOfAReminder)
{
    const auto comp = compensationItems();
    // The customer side is 100 - 40 = 60 and the supplier side is -60, so the relation, 60 +
    // (-60), is 0. The total is 100, the sum of the positive rows. The tests pass 16 with
    // compensation lists and 10 with reminders.
    const TLetterTotals t = ComputeLetterTotals(comp.get(), 16);
    EXPECT_DOUBLE_EQ(t.total, 100);
    EXPECT_DOUBLE_EQ(t.customerSide, 60);
    EXPECT_DOUBLE_EQ(t.supplierSide, -60);
    EXPECT_DOUBLE_EQ(t.relation, 0);

    // One side only: the relation total is the total.
    const auto oneSide = items({QStringLiteral("COMP_VALUE"), QStringLiteral("CUSTOMER_ACCOUNT_TYPE_ID")},
                               {{"300", "1"}, {"-300", "1"}});
    // The rows 300 and -300 cancel out on the customer side, and there is no supplier row. Here
    // the relation does not fall to 0 but takes over the total, 300.
    const TLetterTotals o = ComputeLetterTotals(oneSide.get(), 16);
    EXPECT_DOUBLE_EQ(o.total, 300);
    EXPECT_DOUBLE_EQ(o.relation, 300);

    // A reminder adds up what is left to pay: 30000 + 1200 = 31200, and not the document amounts,
    // which would give 51200. The forint and the euro figures are added as they stand, without
    // conversion. Both sides stay 0.
    const auto rem = reminderItems();
    const TLetterTotals r = ComputeLetterTotals(rem.get(), 10);
    EXPECT_DOUBLE_EQ(r.total, 31200);
    EXPECT_DOUBLE_EQ(r.customerSide, 0);
    EXPECT_DOUBLE_EQ(r.supplierSide, 0);
}

TEST_F(AccountLetterPrintTest, FieldTextsComeFromTheHeadTheRowAndTheTotals)
{
    const THeadRec head = reminderHead();
    const auto rem = reminderItems();
    const TLetterTotals totals = ComputeLetterTotals(rem.get(), 10);
    // The home currency's name is taken from the session, not written out here. The assertion
    // keeps the comparison below from passing on two empty texts.
    const QString homeName = dm->DefaultCurrencyData().currency_name;
    ASSERT_FALSE(homeName.isEmpty());
    // Resolves one field for the row the query stands on, so moving with First and Next changes
    // the answers.
    const auto field = [&](const char *name, int page = 1) {
        return ResolveAccountLetterField(QString::fromLatin1(name), head, rem.get(), nullptr, 10, totals, page, 12, 2);
    };
    // The first row is the forint one: 50000 with 30000 still open. COMP_VALUE is the part already
    // paid, 50000 - 30000 = 20000, and COMP_TOTAL is the 31200 of both rows. Only the leading
    // digits are compared, so separators and decimals do not matter.
    rem->First();
    EXPECT_EQ(field("TETEL_DEVNEM"), homeName);
    EXPECT_EQ(field("DOCUMENT_NUM"), QStringLiteral("SZ-97511"));
    EXPECT_TRUE(field("COMP_VALUE").startsWith(QStringLiteral("20"))) << field("COMP_VALUE").toStdString();
    EXPECT_TRUE(field("DOC_TO_BE_PAY").startsWith(QStringLiteral("30"))) << field("DOC_TO_BE_PAY").toStdString();
    EXPECT_TRUE(field("COMP_TOTAL").startsWith(QStringLiteral("31"))) << field("COMP_TOTAL").toStdString();
    EXPECT_EQ(field("CUS_NAME"), QStringLiteral("Dunakanyar Flotta Kft."));
    EXPECT_EQ(field("SUBJECT"), QStringLiteral("Első fizetési felszólítás"));
    // LAPSZAM stays empty on the first page and gives a page mark from the second on, while
    // LAPSZAM1 gives the mark on the first page too.
    EXPECT_EQ(field("LAPSZAM"), QString());
    EXPECT_EQ(field("LAPSZAM", 2), QStringLiteral("#lap#2"));
    EXPECT_EQ(field("LAPSZAM1"), QStringLiteral("#lap#1"));
    EXPECT_EQ(field("GK_RENDSZAM"), QString()); // the column is not there
    // A repair order's odometer reads grouped, as the session shows every figure.
    {
        // A query with this single column, in a block of its own, because the reminder rows have
        // no odometer. 123456 is expected as 123, the session's separator and 456.
        const auto repair = items({QStringLiteral("CAR_KM")}, {{"123456"}});
        repair->First();
        EXPECT_EQ(ResolveAccountLetterField(QStringLiteral("GK_FUTOTTKM"), head, repair.get(), nullptr, 10, totals, 1, 12, 2),
                  QStringLiteral("123") + TFormatSettings::Current().ThousandSeparator + QStringLiteral("456"));
    }
    // An unknown field name gives this mark, while a known field whose column is missing from the
    // rows gives an empty text. The print tests search for the mark to show that a layout asks for
    // no unknown field.
    EXPECT_EQ(field("NO_SUCH_FIELD"), QStringLiteral("*ERR*"));
    EXPECT_FALSE(field("DEADLINE_DATE").isEmpty());
    rem->Next();
    EXPECT_EQ(field("TETEL_DEVNEM"), QStringLiteral("EUR"));

    // The kind of a compensation row: a supplier row of the list reads the other way round.
    const THeadRec comp = compensationHead();
    const auto list = compensationItems();
    // The totals are passed empty, since the kind of a row follows from its side and its sign
    // alone.
    const auto docType = [&] {
        return ResolveAccountLetterField(QStringLiteral("DOC_TYPE"), comp, list.get(), nullptr, 16, {}, 1, 12, 2);
    };
    // Both words come through the language table, so the test holds in whatever language the
    // session uses. If they were the same word, the comparisons below would prove nothing, hence
    // the assertion.
    const QString credit = GetLangText(1011980, QStringLiteral("Credit"));
    const QString debit = GetLangText(1005803, QStringLiteral("Debit"));
    ASSERT_NE(credit, debit);
    // The three rows in turn: customer 100 reads as credit, customer -40 as debit, and supplier
    // -60 as credit again, because the sign is turned round on the supplier side.
    list->First();
    EXPECT_EQ(docType(), credit);  // customer row, positive
    EXPECT_FALSE(ResolveAccountLetterField(QStringLiteral("DEADLINE_DATE"), comp, list.get(), nullptr, 16, {}, 1, 12, 2)
                     .isEmpty());
    list->Next();
    EXPECT_EQ(docType(), debit);   // customer row, negative
    // A null deadline must give an empty text, not some default date.
    EXPECT_EQ(ResolveAccountLetterField(QStringLiteral("DEADLINE_DATE"), comp, list.get(), nullptr, 16, {}, 1, 12, 2),
              QString());
    list->Next();
    EXPECT_EQ(docType(), credit);  // supplier row, negative
}

TEST_F(AccountLetterPrintTest, AReminderLetterPrintsOnItsLayoutAndIsCountedOnlyWhenItWentOut)
{
    const auto rem = reminderItems();
    const THeadRec head = reminderHead();
    {
        // Printing opens the dialog and waits for it, so the answer is prepared first. The block
        // ends this handler's life before the next one, which presses the other button of the same
        // dialog, is set up.
        OnModal<Tfrm_choose_printer> cancel([](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_cancel, Qt::LeftButton); });
        EXPECT_FALSE(PrintReminderLetter(head, rem.get(), 10, QString(), true, false, 0, 0, 0));
        ASSERT_TRUE(cancel.answered());
    }
    // The count is still 0 after the cancelled dialog. The print that follows raises it to 1 and
    // stores the format, 7351, beside it.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(print_count, 0) from ert_fej where id = 97501")),
              QStringLiteral("0"));

    OnModal<Tfrm_choose_printer> print([](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_printer, Qt::LeftButton); });
    ASSERT_TRUE(PrintReminderLetter(head, rem.get(), 10, QString(), true, false, 0, 0, 0));
    ASSERT_TRUE(print.answered());
    // The text shows both items, the second with its own currency, and the subject and number from
    // the head.
    const QString text = printed();
    for (const char *w : {"Első fizetési felszólítás", "FSZ1-97501", "Dunakanyar Flotta Kft.", "SZ-97511", "SZ-97512",
                          "EUR", "Fizetendő összesen:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(w))) << w << " in " << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("*ERR*"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("TESZT RENDSZER")));
    // The reminder head comes from the items' column.
    EXPECT_EQ(serverValue(QStringLiteral("select print_count || ':' || form_id from ert_fej where id = 97501")),
              QStringLiteral("1:7351"));
}

namespace {

// The captions the wait window was shown with while installed, and whether one is still up.
struct TLetterWaitWatch : QObject
{
    QStringList captions;
    // The filter sits on the application, because the wait window is created inside the print call
    // and the test has no pointer to it.
    TLetterWaitWatch() { qApp->installEventFilter(this); }
    ~TLetterWaitWatch() override { qApp->removeEventFilter(this); }
    // Watches only: returning false lets each event go on to its receiver.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The caption is read at the moment of showing, so a title changed later, while the window
        // is up, is not collected. A window shown twice gives two entries.
        if (auto *w = qobject_cast<Tfrm_Connecting *>(o); w && e->type() == QEvent::Show)
            captions << w->windowTitle();
        return false;
    }
    // Wait windows that still exist but are hidden do not count as open.
    static bool anyLeftOpen()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (qobject_cast<Tfrm_Connecting *>(top) && top->isVisible())
                return true;
        return false;
    }
};

} // namespace

TEST_F(AccountLetterPrintTest, AReminderLetterGoesStraightIntoAFileWithoutACount)
{
    const auto rem = reminderItems();
    // A file name in the call takes the place of the printer dialog, which is why no dialog answer
    // is prepared in this test.
    const QString file = dir.filePath(QStringLiteral("felszolitas.pdf"));
    // Has to be in place before the print call, since by its return the wait window has come and
    // gone.
    TLetterWaitWatch wait;
    ASSERT_TRUE(PrintReminderLetter(reminderHead(), rem.get(), 10, file, true, false, 0, 0, 0));
    // The layout came through the default layout: the wait window named the first copy, and
    // it is gone once the letter is out.
    EXPECT_TRUE(wait.captions.contains(QStringLiteral("Nyomtatás előkészítése  1. példány")))
        << wait.captions.join(u'|').toStdString();
    EXPECT_FALSE(TLetterWaitWatch::anyLeftOpen());
    ASSERT_TRUE(QFile::exists(file));
    // Runs of white space become single spaces, so the search does not depend on how the page is
    // spaced.
    const QString text = qiro::test::PdfLayoutText(file).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("SZ-97512"))) << text.toStdString();
    EXPECT_TRUE(printers.texts.isEmpty()) << "no printer was asked";
    // Writing a file is not a print: the head's count stays at 0.
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(print_count, 0) from ert_fej where id = 97501")),
              QStringLiteral("0"));
}

TEST_F(AccountLetterPrintTest, ACompensationLetterPrintsTheSecondPartnerOnlyForAnotherPartner)
{
    const auto list = compensationItems();
    THeadRec head = compensationHead();
    // Prints with the head as it stands at that moment, since the head is held by reference; the
    // test changes it between the calls. Each call sets up its own dialog answer. The answer is
    // checked with EXPECT, because a fatal assertion cannot be used in a function that returns a
    // value.
    const auto print = [&] {
        OnModal<Tfrm_choose_printer> dialog(
            [](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_printer, Qt::LeftButton); });
        const bool done = PrintCompensationLetter(head, list.get(), 16, true, false, 0, QStringLiteral("{KL-97501}"));
        EXPECT_TRUE(dialog.answered());
        return done;
    };
    // The first print has partner 2 on both sides, so the line naming a supplier side must be
    // missing.
    ASSERT_TRUE(print());
    const QString same = printed();
    for (const char *w : {"Kompenzáló levél KOMP-97501", "Kölcsönös tartozásaink beszámítása", "SZ-97501", "BE-97503",
                          "Kompenzált összesen: 100"})
        EXPECT_TRUE(same.contains(QString::fromUtf8(w))) << w << " in " << same.toStdString();
    EXPECT_FALSE(same.contains(QStringLiteral("Szállítói oldal:"))) << same.toStdString();
    EXPECT_FALSE(same.contains(QStringLiteral("*ERR*")));

    // Now the supplier, 3, differs from the customer, 2, and the letter must name it on a line of
    // its own.
    head.supplierId = 3;
    head.supplierName = QStringLiteral("Alkatrész Nagyker Zrt.");
    ASSERT_TRUE(print());
    EXPECT_TRUE(printed().contains(QStringLiteral("Szállítói oldal: Alkatrész Nagyker Zrt."))) << printed().toStdString();
    // Two prints have gone out by now, so the count is 2. The third one, below, comes after this
    // check.
    EXPECT_EQ(serverValue(QStringLiteral("select print_count || ':' || form_id from comp_letter_head where "
                                         "comp_letter_head_id = '{KL-97501}'")),
              QStringLiteral("2:31961"));

    // The other direction prints the received letter's rows.
    head.direction = 1;
    ASSERT_TRUE(print());
    EXPECT_TRUE(printed().contains(QStringLiteral("Beérkezett kompenzáló levél"))) << printed().toStdString();
}

TEST_F(AccountLetterPrintTest, ALetterWithoutItemsOrWithoutAFormatPrintsNothing)
{
    // The condition is never true, so the query opens properly and has its column but no rows.
    auto empty = std::make_unique<TZRpcClientDBQuery>();
    empty->SetSession(session.get());
    empty->SetSql({QStringLiteral("select 1 comp_value from dual where 1 = 0")});
    empty->Open();
    // An empty item list is reported through the program error handler, which the fixture turns
    // into a list, and the call returns false. No dialog answer is prepared, since the print must
    // stop before the dialog.
    EXPECT_FALSE(PrintCompensationLetter(compensationHead(), empty.get(), 16, true, false, 0, QStringLiteral("{KL-97501}")));
    ASSERT_EQ(programErrors.size(), 1);
    EXPECT_EQ(programErrors.first(), QStringLiteral("Print_compensation programmer error: item query is empty!"));

    // With both ids at 0 the head names no layout. This time there are items, so the refusal comes
    // from the missing format alone, and it reaches the user as a message naming the letter's
    // prefix, not as a program error.
    THeadRec head = compensationHead();
    head.layoutId = 0;
    head.defaultFormatId = 0;
    const auto list = compensationItems();
    EXPECT_FALSE(PrintCompensationLetter(head, list.get(), 16, true, false, 0, QStringLiteral("{KL-97501}")));
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_TRUE(dialogs.messages().last().contains(QStringLiteral("\"KOMP\""))) << dialogs.messages().last().toStdString();
    // Covers both refused letters: neither reached the printer and neither was counted.
    EXPECT_TRUE(printers.texts.isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select coalesce(print_count, 0) from comp_letter_head where "
                                         "comp_letter_head_id = '{KL-97501}'")),
              QStringLiteral("0"));
}
