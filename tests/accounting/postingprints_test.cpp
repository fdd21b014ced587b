// The posting list and the own miscellaneous document sheet on documents the cases seed
// themselves (keys "96332.."), over the reference server: booked rows before staged ones,
// reversed rows left out, the halved footer, the VAT part of an invoice and none of a
// bank statement, the sheet's number read from its head, and the invoice page's print
// after booking, which goes to the printer at once and is remembered for the next opening.

#include "accountingsession.h"
#include "pdfread.h"

#include "accounting/core/kmglobals.h"
#include "accounting/posting/kontirozas.h"
#include "accounting/posting/postingprints.h"
#include "shell/runslot.h"

#include "base/numbertext.h"
#include "documents/output/printdialog.h"
#include "documents/output/printerbackend.h"
#include "documents/output/reportpreview.h"
#include "documents/report/bandreport.h"
#include "framework/ui/smallhelpers.h"
#include "textprinters.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Seeds one document of each kind through SQL, lets the program build its printed lists and
// sheets, and compares the texts they place. Cases reach a report either by calling its builder
// directly or through the posting window. In the second way a handler for the modal window is set
// up first, because ShowPosting returns only once that handler has closed it; what the handler saw
// leaves in locals and in the request, and is checked afterwards. Printer backend and PDF hooks
// belong to the whole process, so a case that replaces them puts them back with a scope guard,
// which also runs when an ASSERT leaves early.
class PostingPrints : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the seeding would go on over a session that never started.
        if (HasFatalFailure())
            return;
        // The last case closes the window with the print box ticked and expects it clear at its
        // own first opening, so no case may start from what another left in the window.
        ForgetPostingWindowSessionState();
        day = accountingtest::SqlDay(QDate(KMGlobals().workingYear, 3, 4));
        // The invoice's head and item go into the plain tables and their tmp_ twins under the same
        // keys, because its postings are split the same way: four in fkv_forgalom and one in
        // tmp_fkv_forgalom.
        for (const char *prefix : {"", "tmp_"}) {
            serverSql(QStringLiteral("insert into %1talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, beki_tipus, "
                                     "t_biz_all_azonosito, knyvcim_id, t_szlafej_teljdat, t_szlafej_bizszama, "
                                     "t_szlafej_megjegyzes1, k_ugyi_id) values ('001.S96332', '001', 'K', 'N', 1, "
                                     "'%2', 'SZ-P/96332', 'Nyomtatási próba', 1)")
                          .arg(QLatin1String(prefix), day));
            serverSql(QStringLiteral("insert into %1talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, "
                                     "t_sztorzs_megnevezes, k_jogc_id, fkv_osszeg, torzs_elabe, k_afakod_id) values "
                                     "('001.S96332.1', '001.S96332', 'Munkadíj', '914001', 1270, 0, 1)")
                          .arg(QLatin1String(prefix)));
        }
        // The three live booked rows balance: 1270 debit against 1000 + 270 credit. The booking
        // case relies on this when it sets them back to unbooked.
        row(9633201, "", "T", 1270, "K", "311", "t_szlafej_id", "001.S96332", "Vevő követelés");
        row(9633202, "", "K", 1000, "K", "911", "t_szlafej_id", "001.S96332", "Árbevétel");
        row(9633203, "", "K", 270, "K", "467", "t_szlafej_id", "001.S96332", "Fizetendő ÁFA");
        row(9633204, "", "T", 55, "K", "311", "t_szlafej_id", "001.S96332", "Stornózott sor");
        // A filled ki_javit is what marks a row as reversed. Its 55 has no counterpart, so a list
        // that failed to leave it out would also show a different footer.
        serverSql(QStringLiteral("update fkv_forgalom set ki_javit = 9633299 where kont_id = 9633204"));
        // The only staged row: it lies in the tmp_ table with status N, and its remark is the mark
        // the order checks measure the booked rows against.
        row(9633205, "tmp_", "T", 500, "N", "384", "t_szlafej_id", "001.S96332", "Átvezetés várakozik");
        // Hangs on posting 9633203, the 270 of VAT, through kont_id. The tax number here is the
        // one expected in the VAT part of the list.
        serverSql(QStringLiteral("insert into vat_list_rec_item (id, kont_id, k_afakod_id, afa_tip, afa_irany, "
                                 "biz_szam, adoszam, k_date, netto, vat) values (9633201, 9633203, 1, 'Fizetendő', 2, "
                                 "'SZ-P/96332', '12345678-2-13', '%1', 1000, 270)")
                      .arg(day));
        serverSql(
            QStringLiteral(
                "insert into talca_belsobiz_fej (t_befej_id, t_befej_telephely, beki_tipus, "
                "t_biz_all_azonosito, t_befej_teljdat, t_befej_bizszama, t_befej_megjegyzes1, k_ugyi_id) "
                "values ('001.L96332', '001', 'K', 'N', '%1', 'BB-P/96332', 'Átadás előtti szerviz', 1)")
                .arg(day));
        serverSql(QStringLiteral(
            "insert into talca_belsobiz_torzs (t_betorz_id, t_befej_id, t_betorzs_megnevezes, "
            "fkv_osszeg, netto) values ('001.L96332.1', '001.L96332', 'Motorolaj', 4100, 4100)"));
        row(9633212, "", "T", 4100, "K", "512", "t_befej_id", "001.L96332", "Olaj felhasználás");
        row(9633213, "", "K", 4100, "K", "261", "t_befej_id", "001.L96332", "Készlet csökkenés");
        // row() writes kind S and the invoice's number into whatever it inserts, so the voucher's
        // two rows get their own kind and number afterwards.
        serverSql(
            QStringLiteral("update fkv_forgalom set bizonylattipus = 'L', kont_bizszam = 'BB-P/96332' where "
                           "kont_id in (9633212, 9633213)"));
        // Both bank rows have status N although they lie in the table of the books, which lets the
        // bank case show that the table and not the status decides the printed heading. They are
        // tied to the statement by t_bankfej_id alone.
        row(9633206, "", "T", 800, "N", "384", "t_bankfej_id", "001.B96332", "Bank jóváírás");
        row(9633207, "", "K", 800, "N", "311", "t_bankfej_id", "001.B96332", "Vevő kiegyenlítés");
        serverSql(QStringLiteral("insert into k_vegyes_fej (k_vegyes_fejid, sorszam) values (9633210, 'VB-P/96332')"));
        serverSql(QStringLiteral("insert into k_vegyes_torzs (k_vegyes_torzsid, k_vegyes_fejid, osszeg, megjegyzes) "
                                 "values (9633211, 9633210, 640, 'Kerekítés rendezése')"));
        row(9633208, "", "T", 640, "K", "384", "k_vegyes_fejid", "9633210", "Kerekítés rendezése");
        row(9633209, "", "K", 640, "K", "311", "k_vegyes_fejid", "9633210", "Kerekítés rendezése");
        // Ties both postings to the one item 9633211, so that its debit account 384 and credit
        // account 311 can be printed as a pair.
        serverSql(QStringLiteral("update fkv_forgalom set k_vegyes_torzsid = 9633211 where kont_id in (9633208, 9633209)"));
        dialogs.clear();
    }
    // Inserts one posting. The prefix picks the books ("") or the staging table ("tmp_"), and
    // column names the key field that ties the row to its document, so one helper serves every
    // kind. The date, VAT code 1, kind S and the document number are the same for all rows; a
    // caller that needs others updates them afterwards.
    void row(int id, const char *prefix, const char *side, double amount, const char *status, const char *account,
             const char *column, const char *key, const char *remark)
    {
        // The order of the arg calls matters: each call fills the lowest place markers still left,
        // so prefix and column must go first, then id, side and amount, and the last call fills %6
        // to %10 together. Texts given in one call are not searched again for markers.
        serverSql(QStringLiteral("insert into %1fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, "
                                 "kont_megjegyzes, dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, "
                                 "dim10_k_afakod_id, k_ugyi_id_kontirozo, %2) values (%3, '%4', 'SZ-P/96332', %5, "
                                 "'%6', '%7', '%8', '%9', 'S', 1, 12, '%10')")
                      .arg(QLatin1String(prefix), QLatin1String(column))
                      .arg(id)
                      .arg(QLatin1String(side))
                      .arg(amount)
                      .arg(QLatin1String(status), QString::fromUtf8(remark), QLatin1String(account), day,
                           QLatin1String(key)));
    }
    // The texts the report placed, in page order.
    static QStringList texts(qiro::report::TZBandReport &report)
    {
        // The report's items are read only after Prepare has laid them out. Their order is what
        // the callers' index comparisons rest on.
        report.Prepare();
        QStringList out;
        for (const qiro::report::TReportItem &i : report.Items())
            out << i.text;
        return out;
    }
    // In the accounting amount format of the process (an earlier case's start-up may have
    // set it), as the print writes it.
    static QString amount(double value)
    {
        // Takes the format at the time of the call and falls back to two decimals with grouping
        // when none is set, so an expected amount does not depend on which cases ran before.
        const QString format = KMGlobals().amountFormat;
        return FormatNumberText(format.isEmpty() ? QStringLiteral(",##0.00;-,##0.00") : format, value);
    }

    QString day;
};

TEST_F(PostingPrints, TheInvoiceListShowsBookedRowsBeforeStagedOnesAndItsVatPart)
{
    qiro::test::TextPrinters printers;
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    // Declared after printers, so it is destroyed first: the old backend is back in place before
    // the object it replaced goes away.
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    QStringList printed;
    bool chosen = false;
    TPostingWindowRequest r;
    r.kind = QStringLiteral("S");
    r.key = QStringLiteral("001.S96332");
    qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
        // The chooser opens from inside the click on print and blocks it, so its handler has to
        // stand before the click. The report is read while the chooser is still open, and
        // cancelling keeps anything from being printed.
        qiro::test::OnModal<Tfrm_choose_printer> chooser([&](Tfrm_choose_printer *d) {
            chosen = true;
            if (d->report)
                printed = texts(*d->report);
            QTest::mouseClick(d->b_cancel, Qt::LeftButton);
        });
        QTest::mouseClick(w->Page(QStringLiteral("S"))->print, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TAccountingServices::ShowPosting(r));
    ASSERT_TRUE(chosen);
    // Finds a whole item, not a part of one, and gives -1 when there is none; a smaller index
    // means placed earlier.
    const auto at = [&](const QString &t) { return printed.indexOf(t); };
    EXPECT_GE(at(QStringLiteral("Kontírozási lista")), 0);
    EXPECT_GE(at(QStringLiteral("Nyomtatási próba")), 0) << printed.join(u'|').toStdString();
    // Booked rows first, each half with its own status; the reversed row is left out.
    EXPECT_GE(at(QStringLiteral("Könyvelt")), 0);
    ASSERT_GE(at(QStringLiteral("Átvezetés várakozik")), 0);
    EXPECT_LT(at(QStringLiteral("Fizetendő ÁFA")), at(QStringLiteral("Átvezetés várakozik")));
    EXPECT_LT(at(QStringLiteral("Vevő követelés")), at(QStringLiteral("Átvezetés várakozik")));
    EXPECT_EQ(at(QStringLiteral("Stornózott sor")), -1);
    // Every amount stands once on each side: the footer is half of all of them.
    EXPECT_GE(at(amount((1270 + 1000 + 270 + 500) / 2.0)), 0) << printed.join(u'|').toStdString();
    ASSERT_GE(at(QStringLiteral("VAT summary")), 0);
    EXPECT_GT(at(QStringLiteral("VAT summary")), at(QStringLiteral("Átvezetés várakozik")));
    EXPECT_GE(at(amount(270)), 0);
    EXPECT_TRUE(printed.contains(QStringLiteral("VAT no: 12345678-2-13")));
}

TEST_F(PostingPrints, ABankListHasItsRowsAndNoVatPartAndAnUnknownKindPrintsNothing)
{
    std::unique_ptr<qiro::report::TZBandReport> report = BuildPostingList(QStringLiteral("B"), QStringLiteral("001.B96332"));
    ASSERT_TRUE(report);
    const QStringList printed = texts(*report);
    EXPECT_GE(printed.indexOf(QStringLiteral("Bank jóváírás")), 0);
    EXPECT_GE(printed.indexOf(QStringLiteral("Vevő kiegyenlítés")), 0);
    // Rows of the books print as booked whatever their own status.
    EXPECT_GE(printed.indexOf(QStringLiteral("Könyvelt")), 0);
    // The search compares whole, case-sensitive texts, so this heading could not have satisfied
    // the check above it, nor the other way round.
    EXPECT_EQ(printed.indexOf(QStringLiteral("Nem könyvelt")), -1);
    EXPECT_EQ(printed.indexOf(QStringLiteral("VAT summary")), -1);
    // A row of the invoice: the list must be limited to the key it was asked for.
    EXPECT_EQ(printed.indexOf(QStringLiteral("Árbevétel")), -1);
    EXPECT_GE(printed.indexOf(amount(800)), 0);
    // A kind the builder does not know gives a null pointer, not an empty report.
    EXPECT_FALSE(BuildPostingList(QStringLiteral("X"), QStringLiteral("001.B96332")));
}

// A printer backend of a machine without a printer.
class NoPrinters : public qiro::test::TextPrinters
{
public:
    QStringList Printers() override { return {}; }
    // Agrees with the empty list above: there is no index that could be the default.
    int DefaultPrinter() override { return -1; }
};

TEST_F(PostingPrints, TheInternalVoucherPagePrintsItsListToPreviewAndPdfWithoutAPrinter)
{
    // A workstation without a printer: the PDF file printer stands in.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("belso.pdf"));
    NoPrinters printers;
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    // Sets the switch and keeps its former value in one step, for the guard below to put back.
    const bool previousOffered = std::exchange(PdfFilePrinterOffered(), true);
    const auto previousName = PdfFileNameHook();
    // The suggested name is ignored and the temporary path returned, so the case knows which file
    // to read. The lambda holds pdf by reference, so the hook must be taken back before pdf goes
    // out of scope; the guard, declared later, does that.
    PdfFileNameHook() = [&pdf](const QString &) { return pdf; };
    const auto restore = qScopeGuard([&] {
        PdfFileNameHook() = previousName;
        PdfFilePrinterOffered() = previousOffered;
        TPrinterBackend::Set(previous);
    });

    int previewPages = 0;
    bool offered = false, chooserShown = false;
    TPostingWindowRequest r;
    r.kind = QStringLiteral("L");
    r.key = QStringLiteral("001.L96332");
    qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
        QPushButton *print = w->Page(QStringLiteral("L"))->print;
        offered = print->isEnabled();
        // First the preview, then the PDF.
        qiro::test::OnModal<Tfrm_choose_printer> preview([&](Tfrm_choose_printer *d) {
            // With no printer from the backend, the PDF printer has to be the one already
            // selected, without the user choosing it.
            chooserShown = d->cb_printers->currentText() == PdfFilePrinterName();
            // Three modal windows deep here: posting window, chooser, preview. Each handler is set
            // up just before the click that opens its window, and the preview must be closed for
            // that click to return.
            qiro::test::OnModal<TZReportPreview> pages([&](TZReportPreview *p) {
                previewPages = p->sp_page->maximum();
                p->close();
            });
            QTest::mouseClick(d->b_preview, Qt::LeftButton);
        });
        QTest::mouseClick(print, Qt::LeftButton);
        // The second click on print opens a new chooser, which needs a handler of its own; this
        // one goes on to print, and so writes the PDF.
        qiro::test::OnModal<Tfrm_choose_printer> file(
            [&](Tfrm_choose_printer *d) { QTest::mouseClick(d->b_printer, Qt::LeftButton); });
        QTest::mouseClick(print, Qt::LeftButton);
        w->reject();
    });
    ASSERT_TRUE(TAccountingServices::ShowPosting(r)) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(offered);
    EXPECT_TRUE(chooserShown) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(previewPages, 1);
    // pdftotext gives the grouping's no-break space as a plain one.
    const QString text = qiro::test::PdfLayoutText(pdf).replace(QChar(0xa0), u' ');
    for (const QString &line : {QStringLiteral("BB-P/96332"), QStringLiteral("Átadás előtti szerviz"),
                                QStringLiteral("Olaj felhasználás"), QStringLiteral("Készlet csökkenés"),
                                amount(4100).replace(QChar(0xa0), u' ')})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << "\n" << text.toStdString();
    // Another document's rows are not on it.
    EXPECT_FALSE(text.contains(QStringLiteral("Bank jóváírás")));
}

TEST_F(PostingPrints, TheInternalVoucherListIsNotOfferedFromTheQueriesOfTheTray)
{
    const struct
    {
        // The main group that the queries window reports through the slot. Of the three values
        // tried only 4 takes the print button away; 1 and -1 leave it enabled.
        int group;
        bool offered;
    } cases[] = {{4, false}, {1, true}, {-1, true}};
    for (const auto &c : cases) {
        TSlotOverride group(TAccountingServices::QueriesWindowMainDimGroupSlot(), [&] { return c.group; });
        // Starts as the opposite of the expected value, so the check below fails if the window
        // never opened and the handler never ran.
        bool offered = !c.offered;
        qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
            offered = w->Page(QStringLiteral("L"))->print->isEnabled();
            w->reject();
        });
        TPostingWindowRequest r;
        r.kind = QStringLiteral("L");
        r.key = QStringLiteral("001.L96332");
        ASSERT_TRUE(TAccountingServices::ShowPosting(r));
        EXPECT_EQ(offered, c.offered) << c.group;
    }
}

TEST_F(PostingPrints, TheMiscDocumentSheetReadsAnEmptyNumberFromItsHead)
{
    // An empty number is looked up in the head by its key and gives VB-P/96332. A given one is
    // printed as it is, even though the head holds another.
    for (const QString &number : {QString(), QStringLiteral("KÉZI-1")}) {
        std::unique_ptr<qiro::report::TZBandReport> report = BuildMiscDocumentSheet(number, QStringLiteral("9633210"));
        const QStringList printed = texts(*report);
        const QString shown = number.isEmpty() ? QStringLiteral("VB-P/96332") : number;
        EXPECT_TRUE(printed.contains(shown + QStringLiteral(" szamu vegyes bizonylat"))) << printed.join(u'|').toStdString();
        // Debit account first, then credit: the accounts of rows 9633208 and 9633209, joined into
        // one text for their common item.
        EXPECT_TRUE(printed.contains(QStringLiteral("384 - 311")));
        EXPECT_TRUE(printed.contains(QStringLiteral("Kerekítés rendezése")));
        EXPECT_TRUE(printed.contains(amount(640)));
    }
}

TEST_F(PostingPrints, TheInvoicePagePrintsAtOnceAfterBookingAndRemembersTheBox)
{
    // A document that books: its rows balance and carry a VAT code.
    serverSql(QStringLiteral("delete from vat_list_rec_item where id = 9633201"));
    // Undoes the booked state of the seed, together with the VAT record removed above, so that the
    // page has something to book.
    serverSql(QStringLiteral("update fkv_forgalom set kont_status = 'N' where kont_id in (9633201, 9633202, 9633203)"));
    QTemporaryDir dir;
    qiro::test::TextPrinters printers;
    printers.file = dir.filePath(QStringLiteral("list.pdf"));
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    TPostingWindowRequest r;
    r.kind = QStringLiteral("S");
    r.key = QStringLiteral("001.S96332");
    qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
        QCheckBox *box = w->Page(QStringLiteral("S"))->printAfterBooking;
        EXPECT_FALSE(box->isChecked());
        // Ticked before the book button is pressed, since the printing follows from that same
        // click.
        box->setChecked(true);
        QTest::mouseClick(w->Page(QStringLiteral("S"))->book, Qt::LeftButton);
        // A successful booking closes the window by itself. If it is still open, the failure is
        // recorded with the program's messages and the window closed by hand, because ShowPosting
        // would otherwise not return.
        if (w->isVisible()) {
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            w->reject();
        }
    });
    ASSERT_TRUE(TAccountingServices::ShowPosting(r));
    EXPECT_TRUE(r.booked);
    // Exactly one print reached the backend. No handler for a chooser is set up in this case, so
    // the list had to go out without one.
    ASSERT_EQ(printers.texts.size(), 1) << "printed without the chooser";
    EXPECT_TRUE(printers.texts[0].contains(QStringLiteral("SZ-P/96332")));
    // The next opening finds the box as the last closing left it.
    bool ticked = false;
    // The first handler has served its window; the second opening needs a new one. It only reads
    // the box and closes, without booking again.
    qiro::test::OnModal<TfrmKontirozas> again([&](TfrmKontirozas *w) {
        ticked = w->Page(QStringLiteral("S"))->printAfterBooking->isChecked();
        w->reject();
    });
    TPostingWindowRequest second = r;
    ASSERT_TRUE(TAccountingServices::ShowPosting(second));
    EXPECT_TRUE(ticked);
}

} // namespace
