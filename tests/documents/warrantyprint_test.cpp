// The warranty certificate of a repair: the fixed texts, the repair's values and, in the
// detail form, the invoice's items read from the reference server.

#include "chooserfixture.h"
#include "documentstestsupport.h"

#include "documents/output/warrantyprint.h"
#include "documents/report/bandreport.h"

#include <QTemporaryDir>

using namespace choosertest;

class WarrantyPrintTest : public ChooserSessionTest
{
};

TEST_F(WarrantyPrintTest, TheDetailFormListsTheInvoicesItems)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TWarrantyData d;
    d.invoiceId = 6301;
    d.invoiceNumber = QStringLiteral("SZ-2024/000631");
    d.customerName = QStringLiteral("Nagy Bt.");
    d.licencePlate = QStringLiteral("ABC-123");
    d.carType = QStringLiteral("Ford Focus 1.6");
    d.repairCost = 132715;
    d.odometer = 84210;
    d.repairStart = QDateTime(QDate(2024, 3, 1), QTime());
    d.completion = QDateTime(QDate(2024, 3, 4), QTime());
    d.warrantyEnd = d.completion.addMonths(6);
    d.withItems = true;
    QTemporaryDir dir;
    const auto report = BuildWarrantyReport(d);
    ASSERT_TRUE(report->ExportPdf(dir.filePath(QStringLiteral("w.pdf"))));
    QStringList words;
    for (const doctest::PdfWord &w : doctest::PdfWords(dir.filePath(QStringLiteral("w.pdf"))))
        words << w.text;
    for (const char *w : {"SZ-2024/000631", "ABC-123", "Focus", "132", "715,00", "84", "210", "Km", "2024.09.04.",
                          "Olajszűrő", "OLAJSZ-0451", "keretszerződés", "249/2004", "Autóház"})
        EXPECT_TRUE(words.contains(QString::fromUtf8(w))) << w << " in " << words.join(u' ').toStdString();
    // The simple form has neither the car type nor the items.
    d.withItems = false;
    d.withCarType = false;
    const auto simple = BuildWarrantyReport(d);
    ASSERT_TRUE(simple->ExportPdf(dir.filePath(QStringLiteral("s.pdf"))));
    QStringList simpleWords;
    for (const doctest::PdfWord &w : doctest::PdfWords(dir.filePath(QStringLiteral("s.pdf"))))
        simpleWords << w.text;
    EXPECT_FALSE(simpleWords.contains(QStringLiteral("Olajszűrő")));
    EXPECT_FALSE(simpleWords.contains(QStringLiteral("Focus")));
    EXPECT_TRUE(simpleWords.contains(QStringLiteral("ABC-123")));
}
