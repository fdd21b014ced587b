// The posting list and the own miscellaneous document sheet on documents the cases seed
// themselves (keys "96332.."), over the reference server: booked rows before staged ones,
// reversed rows left out, the halved footer, the VAT part of an invoice and none of a
// bank statement, the sheet's number read from its head, and the invoice page's print
// after booking, which goes to the printer at once and is remembered for the next opening.

#include "accountingsession.h"

#include "accounting/core/kmglobals.h"
#include "accounting/posting/kontirozas.h"
#include "accounting/posting/postingprints.h"

#include "base/numbertext.h"
#include "documents/output/printdialog.h"
#include "documents/report/bandreport.h"
#include "textprinters.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

namespace {

class PostingPrints : public accountingtest::AccountingSession
{
protected:
    void SetUp() override
    {
        AccountingSession::SetUp();
        if (HasFatalFailure())
            return;
        ForgetPostingWindowSessionState();
        day = accountingtest::SqlDay(QDate(KMGlobals().workingYear, 3, 4));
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
        row(9633201, "", "T", 1270, "K", "311", "t_szlafej_id", "001.S96332", "Vevő követelés");
        row(9633202, "", "K", 1000, "K", "911", "t_szlafej_id", "001.S96332", "Árbevétel");
        row(9633203, "", "K", 270, "K", "467", "t_szlafej_id", "001.S96332", "Fizetendő ÁFA");
        row(9633204, "", "T", 55, "K", "311", "t_szlafej_id", "001.S96332", "Stornózott sor");
        serverSql(QStringLiteral("update fkv_forgalom set ki_javit = 9633299 where kont_id = 9633204"));
        row(9633205, "tmp_", "T", 500, "N", "384", "t_szlafej_id", "001.S96332", "Átvezetés várakozik");
        serverSql(QStringLiteral("insert into vat_list_rec_item (id, kont_id, k_afakod_id, afa_tip, afa_irany, "
                                 "biz_szam, adoszam, k_date, netto, vat) values (9633201, 9633203, 1, 'Fizetendő', 2, "
                                 "'SZ-P/96332', '12345678-2-13', '%1', 1000, 270)")
                      .arg(day));
        row(9633206, "", "T", 800, "N", "384", "t_bankfej_id", "001.B96332", "Bank jóváírás");
        row(9633207, "", "K", 800, "N", "311", "t_bankfej_id", "001.B96332", "Vevő kiegyenlítés");
        serverSql(QStringLiteral("insert into k_vegyes_fej (k_vegyes_fejid, sorszam) values (9633210, 'VB-P/96332')"));
        serverSql(QStringLiteral("insert into k_vegyes_torzs (k_vegyes_torzsid, k_vegyes_fejid, osszeg, megjegyzes) "
                                 "values (9633211, 9633210, 640, 'Kerekítés rendezése')"));
        row(9633208, "", "T", 640, "K", "384", "k_vegyes_fejid", "9633210", "Kerekítés rendezése");
        row(9633209, "", "K", 640, "K", "311", "k_vegyes_fejid", "9633210", "Kerekítés rendezése");
        serverSql(QStringLiteral("update fkv_forgalom set k_vegyes_torzsid = 9633211 where kont_id in (9633208, 9633209)"));
        dialogs.clear();
    }
    void row(int id, const char *prefix, const char *side, double amount, const char *status, const char *account,
             const char *column, const char *key, const char *remark)
    {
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
        const QString format = KMGlobals().amountFormat;
        return FormatNumberText(format.isEmpty() ? QStringLiteral(",##0.00;-,##0.00") : format, value);
    }

    QString day;
};

TEST_F(PostingPrints, TheInvoiceListShowsBookedRowsBeforeStagedOnesAndItsVatPart)
{
    qiro::test::TextPrinters printers;
    TPrinterBackend *previous = TPrinterBackend::Set(&printers);
    const auto restore = qScopeGuard([previous] { TPrinterBackend::Set(previous); });
    QStringList printed;
    bool chosen = false;
    TPostingWindowRequest r;
    r.kind = QStringLiteral("S");
    r.key = QStringLiteral("001.S96332");
    qiro::test::OnModal<TfrmKontirozas> window([&](TfrmKontirozas *w) {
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
    EXPECT_EQ(printed.indexOf(QStringLiteral("Nem könyvelt")), -1);
    EXPECT_EQ(printed.indexOf(QStringLiteral("VAT summary")), -1);
    EXPECT_EQ(printed.indexOf(QStringLiteral("Árbevétel")), -1);
    EXPECT_GE(printed.indexOf(amount(800)), 0);
    EXPECT_FALSE(BuildPostingList(QStringLiteral("X"), QStringLiteral("001.B96332")));
}

TEST_F(PostingPrints, TheMiscDocumentSheetReadsAnEmptyNumberFromItsHead)
{
    for (const QString &number : {QString(), QStringLiteral("KÉZI-1")}) {
        std::unique_ptr<qiro::report::TZBandReport> report = BuildMiscDocumentSheet(number, QStringLiteral("9633210"));
        const QStringList printed = texts(*report);
        const QString shown = number.isEmpty() ? QStringLiteral("VB-P/96332") : number;
        EXPECT_TRUE(printed.contains(shown + QStringLiteral(" szamu vegyes bizonylat"))) << printed.join(u'|').toStdString();
        EXPECT_TRUE(printed.contains(QStringLiteral("384 - 311")));
        EXPECT_TRUE(printed.contains(QStringLiteral("Kerekítés rendezése")));
        EXPECT_TRUE(printed.contains(amount(640)));
    }
}

TEST_F(PostingPrints, TheInvoicePagePrintsAtOnceAfterBookingAndRemembersTheBox)
{
    // A document that books: its rows balance and carry a VAT code.
    serverSql(QStringLiteral("delete from vat_list_rec_item where id = 9633201"));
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
        box->setChecked(true);
        QTest::mouseClick(w->Page(QStringLiteral("S"))->book, Qt::LeftButton);
        if (w->isVisible()) {
            ADD_FAILURE() << dialogs.messages().join(u'|').toStdString();
            w->reject();
        }
    });
    ASSERT_TRUE(TAccountingServices::ShowPosting(r));
    EXPECT_TRUE(r.booked);
    ASSERT_EQ(printers.texts.size(), 1) << "printed without the chooser";
    EXPECT_TRUE(printers.texts[0].contains(QStringLiteral("SZ-P/96332")));
    // The next opening finds the box as the last closing left it.
    bool ticked = false;
    qiro::test::OnModal<TfrmKontirozas> again([&](TfrmKontirozas *w) {
        ticked = w->Page(QStringLiteral("S"))->printAfterBooking->isChecked();
        w->reject();
    });
    TPostingWindowRequest second = r;
    ASSERT_TRUE(TAccountingServices::ShowPosting(second));
    EXPECT_TRUE(ticked);
}

} // namespace
