// The worker barcode cards: the Code 39 elements of each sign, the barcode picture and
// the cards laid out one per worker with the name, the barcode and its text.

#include "documentstestsupport.h"
#include "base/jsondoc.h"

#include "documents/output/workerbarcodes.h"
#include "documents/report/bandreport.h"
#include "rpc/rpcdataset.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(WorkerBarcodeTest, Code39SignsAndTheirBars)
{
    const struct
    {
        const char *text, *elements;
    } cases[] = {
        {"*", "nwnnwnwnn"},
        {"0", "nnnwwnwnn"},
        {"W", "wwwnnnnnn"},
        {"*1*", "nwnnwnwnnn" "wnnwnnnnw" "n" "nwnnwnwnn"},
        {"wrk", "wwwnnnnnnn" "wnnnnnwwn" "n" "wnnnnnnww"},
        {"a_b", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Code39Elements(QString::fromLatin1(c.text)), QString::fromLatin1(c.elements)) << c.text;
    // Every sign has three wide elements of nine.
    for (const QChar sign : QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%"))
        EXPECT_EQ(Code39Elements(QString(sign)).count(QLatin1Char('w')), 3) << QString(sign).toStdString();
    const QImage bars = Code39Image(QStringLiteral("*WRK12*"), 10);
    // Seven signs of 6 narrow and 3 wide elements, six narrow gaps between them.
    EXPECT_EQ(bars.width(), 7 * (6 + 9) + 6);
    EXPECT_EQ(bars.height(), 10);
    EXPECT_EQ(bars.pixelColor(0, 5), QColor(Qt::black));  // a bar first
    EXPECT_EQ(bars.pixelColor(1, 5), QColor(Qt::white));  // then a wide space
    EXPECT_EQ(bars.pixelColor(3, 5), QColor(Qt::white));
    EXPECT_EQ(bars.pixelColor(4, 5), QColor(Qt::black));
    EXPECT_TRUE(Code39Image(QStringLiteral("*WRK_1*"), 10).isNull());
}

TEST(WorkerBarcodeTest, OneCardPerWorkerWithItsNameAndBarcode)
{
    QJsonArray rows;
    for (int i = 0; i < 12; ++i)
        rows.append(QJsonArray{QStringLiteral("Dolgozó %1").arg(i + 1), QString::number(300 + i)});
    const QJsonObject set{{QStringLiteral("cols"),
                           QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("NAME")},
                                                  {QStringLiteral("kind"), QStringLiteral("CHAR")},
                                                  {QStringLiteral("size"), 100}},
                                      QJsonObject{{QStringLiteral("name"), QStringLiteral("CUS_LINK_ID")},
                                                  {QStringLiteral("kind"), QStringLiteral("CHAR")},
                                                  {QStringLiteral("size"), 20}}}},
                          {QStringLiteral("rows"), rows}};
    QVariant doc;
    JsonParseVar(QString::fromUtf8(QJsonDocument(set).toJson(QJsonDocument::Compact)), doc);
    TZRpcClientDBDataset workers;
    workers.LoadJsonResult(doc);
    const auto report = BuildWorkerBarcodeReport(&workers);
    report->Prepare();
    // Cards of 30.4 mm on the 277 mm of an A4 page inside 10 mm margins: nine a page.
    EXPECT_EQ(report->PageCount(), 2);
    QStringList texts;
    int pictures = 0;
    for (const qiro::report::TReportItem &item : report->Items()) {
        if (item.kind == qiro::report::TBandElement::Text)
            texts << item.text;
        else if (item.kind == qiro::report::TBandElement::Picture)
            ++pictures;
    }
    EXPECT_EQ(pictures, 12);
    EXPECT_TRUE(texts.contains(QStringLiteral("Dolgozó 1")));
    EXPECT_TRUE(texts.contains(QStringLiteral("WRK300")));
    EXPECT_TRUE(texts.contains(QStringLiteral("WRK311")));
    QTemporaryDir dir;
    ASSERT_TRUE(report->ExportPdf(dir.filePath(QStringLiteral("cards.pdf"))));
    const QList<doctest::PdfWord> words = doctest::PdfWords(dir.filePath(QStringLiteral("cards.pdf")));
    ASSERT_TRUE(doctest::FindWord(words, QStringLiteral("WRK310")));
    EXPECT_EQ(doctest::FindWord(words, QStringLiteral("WRK310"))->page, 1);
}
