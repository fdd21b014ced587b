// The field keys of the repair-order print: header keys with their empty forms, marks,
// the accessory keys, which data set an item key reads, and the broken work item memo.

#include "../base/testlanguagesource.h"
#include "base/clock.h"
#include "base/datetext.h"
#include "base/formatsettings.h"
#include "pdfread.h"
#include "documents/print/printvalues.h"
#include "repairorder/printservices.h"
#include "rpc/memtable.h"
#include "serviceadmin/print/wkfprintfields.h"
#include "serviceadmin/print/wkfsheets.h"
#include "serviceadmin/print/wkftenderprint.h"
#include "documents/report/bandreport.h"
#include "repairorder/neighbours.h"

#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace {

// Holds one header, one print state and four small tables for the field key tests. The constructor
// points the state at the fixture's own header, so a test may change the header after construction
// and the next lookup sees it. For the same reason a copy of the fixture would still point at the
// header of the original.
struct WkfFieldsFixture
{
    THeadRec_Workform header;
    TWorkformPrintState state;
    // Filled here but not attached to the state: a test sets the state's pointers to the tables it
    // needs, so a test can change the data source halfway through.
    TZMemTable accessories, catalogue, items, lines;

    WkfFieldsFixture()
    {
        state.header = &header;
        accessories.FieldDefs().Add("acc_code", ftInteger);
        accessories.Open();
        // Code 12 is on the order and in the catalogue, code 13 is in the catalogue alone. That
        // difference separates a marked accessory from one that is merely known.
        accessories.AppendRecord({12});
        catalogue.FieldDefs().Add("acc_code", ftInteger);
        catalogue.FieldDefs().Add("accname", ftString, 40);
        catalogue.Open();
        // The blanks around this name, like those around the memo and the second article number
        // below, are there to show that the printed text is trimmed.
        catalogue.AppendRecord({12, " Pótkerék "});
        catalogue.AppendRecord({13, "Emelő"});
        items.FieldDefs().Add("brutto_value", ftFloat);
        items.FieldDefs().Add("netto_value", ftFloat);
        items.FieldDefs().Add("ART_NUMBER", ftString, 20);
        items.FieldDefs().Add("WITYPE_ID", ftInteger);
        items.FieldDefs().Add("memo", ftString, 100);
        items.Open();
        // Gross and net differ, so a key that reads the wrong amount column cannot pass by chance.
        items.AppendRecord({1270.0, 1000.0, "ABC123", 1, " Olajszűrő "});
        lines.FieldDefs().Add("tet_brutto", ftFloat);
        lines.FieldDefs().Add("ART_NUMBER", ftString, 20);
        lines.Open();
        // Both the amount and the article number differ from those of the work item, so the
        // printed value tells which table was read.
        lines.AppendRecord({5080.0, " XYZ9 "});
    }
    QString text(const char *key, int decimals = 0)
    {
        return WorkformFieldText(state, QString::fromLatin1(key), 10, decimals);
    }
};

// The steps share one header and build on each other. The checks of empty forms rely on fields
// that nothing above them has set, so moving an assignment up can break them.
TEST(WkfPrintFields, HeaderKeysAndTheirEmptyForms)
{
    WkfFieldsFixture f;
    f.header.licencePlate = QStringLiteral("ABC-123");
    f.header.mileage = QStringLiteral("0");
    EXPECT_EQ(f.text("AUTORENDSZAM"), QStringLiteral("ABC-123"));
    // A mileage of "0" counts as not filled in and prints as nothing, not as the digit.
    EXPECT_EQ(f.text("AUTOKMALLAS"), QString());
    // A reading is grouped as the session groups figures; a text that is no number stays.
    f.header.mileage = QStringLiteral("45200");
    // The expected text is put together with the current separator, so the check holds under
    // whatever number format the session uses: "45200" becomes "45", the separator, "200".
    EXPECT_EQ(f.text("AUTOKMALLAS"),
              QStringLiteral("45") + TFormatSettings::Current().ThousandSeparator + QStringLiteral("200"));
    f.header.mileage = QStringLiteral("n.a.");
    EXPECT_EQ(f.text("AUTOKMALLAS"), QStringLiteral("n.a."));
    // An empty arrival prints dashes, an empty first print nothing.
    EXPECT_EQ(f.text("GK_BEERK_DAT"), QStringLiteral("---"));
    EXPECT_EQ(f.text("GK_BEERK_TIME"), QStringLiteral("---"));
    EXPECT_EQ(f.text("FIRST_PRINT_DATE"), QString());
    EXPECT_EQ(f.text("AUTOEVJARAT"), QStringLiteral("---"));
    // With the header and state as the fixture leaves them, these two keys give the same mark as a
    // key that does not exist.
    EXPECT_EQ(f.text("FIZ_MOD"), QStringLiteral("*ERR*"));
    EXPECT_EQ(f.text("PELDANYSZOVEG"), QStringLiteral("*ERR*"));
    EXPECT_EQ(f.text("NO_SUCH_KEY"), QStringLiteral("*ERR*"));
    EXPECT_EQ(f.text("SERVICE_COPY_VERSION"), QString());
    f.header.serviceCopyVersion = 3;
    EXPECT_EQ(f.text("SERVICE_COPY_VERSION"), QStringLiteral("3"));
    // Marks and Y-marks.
    f.header.extraGuaranteeValid = QStringLiteral("N");
    // An unset mark is two spaces here, not an empty string. The yes and no keys further down give
    // an empty string instead, so the two forms must not be swapped.
    EXPECT_EQ(f.text("EXTRAGAR"), QStringLiteral("  "));
    f.header.extraGuaranteeValid = QStringLiteral("Y");
    EXPECT_EQ(f.text("EXTRAGAR"), QStringLiteral("X"));
    f.header.hireCarFlag = QStringLiteral("N");
    // One flag feeds three keys: with "N" the "no" key gets the cross, the "yes" key stays empty
    // and the plain flag key prints its two spaces.
    EXPECT_EQ(f.text("RENT_CAR_NEM"), QStringLiteral("X"));
    EXPECT_EQ(f.text("RENT_CAR_IGEN"), QString());
    EXPECT_EQ(f.text("RENT_CAR_FLAG"), QStringLiteral("  "));
    f.header.anyMarketingConsent = QStringLiteral("Y");
    EXPECT_EQ(f.text("MARKETING_IGEN"), QStringLiteral("X"));
    f.header.consentToMarketingEMail = QStringLiteral("Y");
    EXPECT_EQ(f.text("MARKETING_EMAIL"), QStringLiteral("X"));
    // The postal consent was never set, so the e-mail consent and the general one must not spill
    // over into it.
    EXPECT_EQ(f.text("MARKETING_POSTAL"), QString());
    // The voucher number and its Code 39 text only with barcodes on.
    f.state.voucherNumber = QStringLiteral("MUN-2026/000101");
    EXPECT_EQ(f.text("MUNKALAPSZAM"), QStringLiteral("MUN-2026/000101"));
    // The voucher number is already set at this point, so the empty result comes from the barcode
    // switch, which is off until the next line turns it on.
    EXPECT_EQ(f.text("ML_BARCODE_ID"), QString());
    f.state.barcodes = true;
    // Code 39 uses an asterisk as its start and stop character, so the number is wrapped in a pair
    // of them.
    EXPECT_EQ(f.text("ML_BARCODE_ID"), QStringLiteral("*MUN-2026/000101*"));
}

// The accessory keys carry their code after the asterisk. The item keys are read twice, first with
// work items alone and then with calculation lines added, so the order of the assignments is part
// of the test.
TEST(WkfPrintFields, AccessoriesAndItemKeys)
{
    WkfFieldsFixture f;
    f.state.orderAccessories = &f.accessories;
    f.state.accessoryCatalogue = &f.catalogue;
    // The mark depends on the order's accessories and the name on the catalogue: 12 is in both, 13
    // has a name but no mark, and 99, found in neither, gives an empty name.
    EXPECT_EQ(f.text("GKFELSZ*12"), QStringLiteral("X"));
    EXPECT_EQ(f.text("GKFELSZ*13"), QStringLiteral("  "));
    EXPECT_EQ(f.text("GKFELSZ_NEV*12"), QStringLiteral("Pótkerék"));
    EXPECT_EQ(f.text("GKFELSZ_NEV*13"), QStringLiteral("Emelő"));
    EXPECT_EQ(f.text("GKFELSZ_NEV*99"), QString());
    // A code that is no number is marked, not a stopped print.
    EXPECT_EQ(f.text("GKFELSZ*x1"), QStringLiteral("*ERR*"));

    f.state.workItems = &f.items;
    // The expected amount goes through PrintMoney with the session's format, so this checks which
    // column is read and not how money is written.
    EXPECT_EQ(f.text("TETEL_BRUTTO"), PrintMoney(1270.0, 0, TFormatSettings::Current()));
    EXPECT_EQ(f.text("CIKKSZAM"), QStringLiteral("ABC123"));
    EXPECT_EQ(f.text("JOB_NEVE"), QStringLiteral("Olajszűrő"));
    // With calculation lines the line is read even while a work item is current.
    f.state.printItems = &f.lines;
    EXPECT_EQ(f.text("TETEL_BRUTTO"), PrintMoney(5080.0, 0, TFormatSettings::Current()));
    EXPECT_EQ(f.text("CIKKSZAM"), QStringLiteral("XYZ9"));
    f.header.maskArticleNumbers = true;
    // This pins no more than that the plain number is not printed; the form of the masked text is
    // left open.
    EXPECT_NE(f.text("CIKKSZAM"), QStringLiteral("XYZ9"));
}

TEST(WkfPrintFields, TheHighVoltageWarningTakesTheLanguagesWarningWord)
{
    TestLanguageSource language;
    // The entry holds one text per language, and the active index 1 picks the second, "Warning!".
    // The rest of the printed sentence is the same Hungarian text whatever that word is.
    language.Put(-30061, {QStringLiteral("Vigyázat!"), QStringLiteral("Warning!")});
    language.SetActiveLanguage(1);
    WkfFieldsFixture f;
    EXPECT_EQ(f.text("HIGH_VOLTAGE"), QStringLiteral("Warning! Nagy feszültségű jármű"));
}

TEST(WkfPrintFields, WorkItemMemoBreaksEveryNinetyPositions)
{
    // A text of exactly ninety characters gets no break, so no empty line follows it.
    EXPECT_EQ(BreakWorkItemMemo(QString(90, u'a')), QString(90, u'a'));
    const QString broken = BreakWorkItemMemo(QString(200, u'a'));
    const QStringList parts = broken.split(QStringLiteral("\n\r"));
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0].size(), 90);
    // The two break characters count towards the ninety positions. The first piece ends at 90, the
    // break takes the text to 92, and 88 more characters reach 180, where the next break goes. The
    // remaining 22 make up the 200, so no character of the memo is lost.
    EXPECT_EQ(parts[1].size(), 88);
    EXPECT_EQ(parts[2].size(), 22);
}

} // namespace

namespace {

// The item table has an article number and a discount column but none for the net job amount. This
// lets one record show both a missing column and a column that holds zero.
TEST(WkfTenderFields, KeysPagesAndOptionalColumns)
{
    THeadRec_workform_tender h;
    h.buyerName = QStringLiteral(" Horváth Éva ");
    h.mileage = 152300;
    TZMemTable items;
    items.FieldDefs().Add("ART_NUMBER", ftString, 20);
    items.FieldDefs().Add("discount", ftFloat);
    items.Open();
    items.AppendRecord({" 1K0615301 ", 0.0});
    // Captures the header and the table by reference and defaults to page one, so a check names a
    // page just where the page matters.
    const auto text = [&](const char *key, int page = 1) {
        return TenderFieldText(h, &items, QString::fromLatin1(key), 0, page);
    };
    EXPECT_EQ(text("VEVO_NEVE"), QStringLiteral("Horváth Éva"));
    // The odometer reads grouped in the session's format.
    EXPECT_EQ(text("GK_FUTOTTKM"), QStringLiteral("152") + TFormatSettings::Current().ThousandSeparator + QStringLiteral("300"));
    // Two dates that are not filled in have different empty forms: this one prints a single space,
    // the next one nothing at all.
    EXPECT_EQ(text("FIZHDAT"), QStringLiteral(" "));
    EXPECT_EQ(text("KELTDAT"), QString());
    EXPECT_EQ(text("CIKKSZAM"), QStringLiteral("1K0615301"));
    // Without the column, and for a zero discount, nothing prints.
    EXPECT_EQ(text("JOB_NETTO"), QString());
    EXPECT_EQ(text("ENGEDMENY"), QString());
    // The page number is left off the first page and appears from the second page tested here,
    // while the key ending in 1 prints it on page one too.
    EXPECT_EQ(text("LAPSZAM"), QString());
    EXPECT_EQ(text("LAPSZAM", 2), QStringLiteral("#lap#2"));
    EXPECT_EQ(text("LAPSZAM1"), QStringLiteral("#lap#1"));
    EXPECT_EQ(text("NO_SUCH_KEY"), QStringLiteral("*ERR*"));
}

} // namespace

using qiro::report::TZBandReport;

namespace {

// Exports the report to a PDF and reads the text back, so the sheet tests check what reaches the
// page. A failed export comes back as text holding the error: a check for expected text then fails
// and can show the reason, but a check that a text is absent would pass. Keep a positive check
// beside each negative one.
QString wsPdfText(TZBandReport &report)
{
    // The directory and the PDF in it are deleted when the function returns, so the text has to be
    // read before that.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
    QString error;
    if (!report.ExportPdf(file, &error))
        return QStringLiteral("<export failed: ") + error + u'>';
    return qiro::test::PdfLayoutText(file);
}

TEST(WkfSheets, FuelMarksAndJobLines)
{
    // The marks count quarters of a tank, from 1 for "1 / 4" to 4 for "100%". A text that is not
    // recognised gives 0, the same as an empty one.
    const struct
    {
        const char *text;
        int mark;
    } fuels[] = {{"1 / 4", 1}, {"1 / 2", 2}, {"3 / 4", 3}, {"100%", 4}, {"tele", 0}, {"", 0}};
    for (const auto &f : fuels)
        EXPECT_EQ(SheetFuelMark(QString::fromUtf8(f.text)), f.mark) << f.text;
    // The result is the zero-based position of the level in the list of lines: "Félig" is the
    // third line, hence 2. Zero is a valid position here, so a level that is not listed gives -1.
    EXPECT_EQ(LeaserFuelMark(QStringLiteral("Félig"), QStringLiteral("Üres\nNegyed\nFélig")), 2);
    EXPECT_EQ(LeaserFuelMark(QStringLiteral("Tele"), QStringLiteral("Üres\nNegyed\nFélig")), -1);

    TZMemTable workform, jobs;
    workform.FieldDefs().Add("wkfserial", ftString, 30);
    workform.FieldDefs().Add("payer_tel", ftString, 30);
    workform.FieldDefs().Add("order_tel", ftString, 30);
    workform.Open();
    // The orderer's phone is left empty and the payer's is filled, which sets up the Peugeot check
    // below.
    workform.AppendRecord({"MUN-2026/000555", "+36 30 111 2222", ""});
    jobs.FieldDefs().Add("description", ftString, 60);
    jobs.FieldDefs().Add("WPTYPE_ID", ftInteger);
    jobs.Open();
    for (int i = 1; i <= 9; ++i)
        jobs.AppendRecord({QStringLiteral("Munka %1 tetel").arg(i), i == 2 ? 3 : 1});
    TBrandSheetPrint request;
    request.workform = &workform;
    request.jobs = &jobs;
    const struct
    {
        TBrandSheetPrint::Sheet sheet;
        int lines;
    } sheets[] = {{TBrandSheetPrint::Citroen1, 7}, {TBrandSheetPrint::Peugeot, 8}, {TBrandSheetPrint::Citroen2, 9}};
    for (const auto &c : sheets) {
        request.sheet = c.sheet;
        const QString text = wsPdfText(*BuildBrandSheetReport(request));
        EXPECT_TRUE(text.contains(QStringLiteral("MUN-2026/000555"))) << text.toStdString();
        // The last job that fits must be there and the next one must not: for Citroen1 that is job
        // 7 present and job 8 absent.
        EXPECT_TRUE(text.contains(QStringLiteral("Munka %1 tetel").arg(c.lines))) << int(c.sheet);
        EXPECT_FALSE(text.contains(QStringLiteral("Munka %1 tetel").arg(c.lines + 1))) << int(c.sheet);
    }
    // The Peugeot sheet falls back to the payer's phone without the orderer's.
    request.sheet = TBrandSheetPrint::Peugeot;
    EXPECT_TRUE(wsPdfText(*BuildBrandSheetReport(request)).contains(QStringLiteral("+36 30 111 2222")));
    // The Kia sheet lists only the warranty jobs.
    request.sheet = TBrandSheetPrint::Kia;
    const QString kia = wsPdfText(*BuildBrandSheetReport(request));
    EXPECT_TRUE(kia.contains(QStringLiteral("Munka 2 tetel")));
    EXPECT_FALSE(kia.contains(QStringLiteral("Munka 1 tetel")));
}

// Builds a single record in which each column has a recognisable value, then looks for the values
// of the columns listed for a sheet. A column left out of a list is not checked for that sheet,
// neither for being there nor for being absent.
TEST(WkfSheets, EverySheetPrintsTheOrderDataOfItsForm)
{
    // Every text column gets a code of its own, every date column a day of its own.
    const char *texts[] = {"wkfserial",  "lic_plate_num", "vin_number",   "payername",  "payertelno",
                           "payer_tel",  "payer_email",   "org_number",   "advisortelno", "advisorname",
                           "KM_NO",      "modell",        "payeraddress_akt", "payer_mobil", "payeraddress",
                           "payercity",  "payerpostcode", "OWNERNAME",    "Brand",      "DAMAGES",
                           "CAR_MEMO",   "CUS_MEMO",      "dealercode"};
    const char *dates[] = {"first_install_date", "extra_gar_date", "GUARANTEE_VALIDITY_DATE", "car_valid",
                           "CAR_ARRIVED",        "CRE_DATE",       "SALE_DATE",               "EST_DATE",
                           "cldate",             "ARRDATE",        "WKF_CRE_DATE"};
    TZMemTable workform;
    // The row is filled in the same order as the field definitions, because values are matched to
    // fields by position. A new column has to be added to both in the same pass of a loop.
    QVariantList row;
    QHash<QString, QString> shown;
    int n = 0;
    for (const char *t : texts) {
        workform.FieldDefs().Add(QLatin1String(t), ftString, 30);
        // Padding to two digits and the closing X keep one code from being found inside another:
        // the first column gets C01X, the eleventh C11X.
        const QString code = QStringLiteral("C%1X").arg(++n, 2, 10, QLatin1Char('0'));
        row << code;
        shown.insert(QLatin1String(t), code);
    }
    for (const char *d : dates) {
        workform.FieldDefs().Add(QLatin1String(d), ftDateTime);
        ++n;
        // The counter runs on from the 23 text columns, so the dates use 24 to 34. The first is
        // 888 days after 1 January 2021, which is 8 June 2023 at 7:24. The counter is also the
        // minute, so it has to stay below 60.
        const QDateTime at(QDate(2021, 1, 1).addDays(37 * n), QTime(7, n));
        row << at;
        // Just the date part is kept as the expected text, because whether the time is printed too
        // depends on the sheet and the column.
        shown.insert(QLatin1String(d), qiro::ShortDateText(at.date()));
    }
    workform.Open();
    workform.AppendRecord(row);
    TBrandSheetPrint request;
    request.workform = &workform;
    // These columns are expected on all five sheets; the list after it is shared by the second
    // Citroen sheet and the leaser's.
    const QStringList common{QStringLiteral("wkfserial"), QStringLiteral("lic_plate_num"),
                             QStringLiteral("vin_number"), QStringLiteral("first_install_date"),
                             QStringLiteral("payername")};
    const QStringList second{QStringLiteral("payer_tel"),   QStringLiteral("payer_email"),
                             QStringLiteral("modell"),      QStringLiteral("payeraddress_akt"),
                             QStringLiteral("KM_NO"),       QStringLiteral("advisorname"),
                             QStringLiteral("advisortelno"), QStringLiteral("payer_mobil"),
                             QStringLiteral("WKF_CRE_DATE"), QStringLiteral("CAR_ARRIVED"),
                             QStringLiteral("EST_DATE")};
    const struct
    {
        TBrandSheetPrint::Sheet sheet;
        QStringList columns;
    } sheets[] = {
        {TBrandSheetPrint::Citroen1,
         common + QStringList{QStringLiteral("payertelno"), QStringLiteral("payer_email"),
                              QStringLiteral("org_number"), QStringLiteral("extra_gar_date"),
                              QStringLiteral("GUARANTEE_VALIDITY_DATE"), QStringLiteral("car_valid"),
                              QStringLiteral("advisortelno"), QStringLiteral("advisorname"),
                              QStringLiteral("CAR_ARRIVED"), QStringLiteral("KM_NO"), QStringLiteral("CRE_DATE"),
                              QStringLiteral("SALE_DATE"), QStringLiteral("EST_DATE"),
                              QStringLiteral("payeraddress")}},
        {TBrandSheetPrint::Citroen2, common + second},
        {TBrandSheetPrint::Leaser, common + second},
        {TBrandSheetPrint::Peugeot,
         common + QStringList{QStringLiteral("modell"), QStringLiteral("extra_gar_date"),
                              QStringLiteral("advisortelno"), QStringLiteral("advisorname"),
                              QStringLiteral("KM_NO"), QStringLiteral("cldate"), QStringLiteral("payeraddress"),
                              QStringLiteral("payercity"), QStringLiteral("payerpostcode"),
                              QStringLiteral("ARRDATE"), QStringLiteral("OWNERNAME"), QStringLiteral("Brand")}},
        {TBrandSheetPrint::Kia,
         common + QStringList{QStringLiteral("payertelno"), QStringLiteral("CAR_ARRIVED"), QStringLiteral("modell"),
                              QStringLiteral("KM_NO"), QStringLiteral("DAMAGES"), QStringLiteral("CAR_MEMO"),
                              QStringLiteral("CUS_MEMO"), QStringLiteral("dealercode"),
                              QStringLiteral("payerpostcode"), QStringLiteral("payercity"),
                              QStringLiteral("payeraddress")}},
    };
    for (const auto &c : sheets) {
        request.sheet = c.sheet;
        const QString text = wsPdfText(*BuildBrandSheetReport(request));
        for (const QString &column : c.columns)
            EXPECT_TRUE(text.contains(shown.value(column)))
                << "sheet " << int(c.sheet) << " lacks " << column.toStdString() << "\n"
                << text.toStdString();
    }
    // The creation date of the second sheets comes with its time, so does the Peugeot's arrival.
    request.sheet = TBrandSheetPrint::Citroen2;
    // The time is added to the stored date text after one space. This column is the last of the
    // dates, number 34, so its time prints as 7:34; the format has no leading zero for the hour.
    EXPECT_TRUE(wsPdfText(*BuildBrandSheetReport(request))
                    .contains(shown.value(QStringLiteral("WKF_CRE_DATE")) + u' ' +
                              workform.FieldByName(QStringLiteral("WKF_CRE_DATE"))
                                  ->Value()
                                  .toDateTime()
                                  .time()
                                  .toString(QStringLiteral("H:mm"))));
}

// Checks the label from three sides: the text in the exported PDF, the items after Prepare, and
// the page size as an outside program reports it.
TEST(WkfSheets, NumberLabelCarriesTheNumberAndItsBarcode)
{
    const auto report = BuildNumberLabelReport(QStringLiteral("MUN-2026/000101"), QStringLiteral("XYZ-001"),
                                               QStringLiteral("Bakonyi Fuvar Kft."), QStringLiteral("Nagy Béla"));
    const QString text = wsPdfText(*report);
    EXPECT_TRUE(text.contains(QStringLiteral("MUN-2026/000101")) && text.contains(QStringLiteral("XYZ-001")) &&
                text.contains(QStringLiteral("Nagy Béla")))
        << text.toStdString();
    report->Prepare();
    int pictures = 0;
    for (const auto &item : report->Items())
        pictures += item.kind == qiro::report::TBandElement::Picture ? 1 : 0;
    // The barcode is expected as the one picture on the label, so adding another picture would
    // need this count changed.
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(NumberLabelTitle(QStringLiteral("XYZ-001")), QStringLiteral("wkfnumber XYZ-001"));
    {
        // The print date is written in the user's short date format.
        const TFormatSettings before = TFormatSettings::Current();
        // Format settings are shared by the whole process. The guard puts the old ones back when
        // the block ends, so the checks below and later tests do not run with the day-first
        // format. It is declared after the saved copy and is therefore destroyed before it.
        const auto restore = qScopeGuard([&before] { TFormatSettings::SetCurrent(before); });
        TFormatSettings dayFirst = before;
        dayFirst.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
        dayFirst.DateSeparator = u'/';
        TFormatSettings::SetCurrent(dayFirst);
        const auto dated = BuildNumberLabelReport(QStringLiteral("MUN-2026/000101"), QStringLiteral("XYZ-001"),
                                                  QStringLiteral("Bakonyi Fuvar Kft."), QStringLiteral("Nagy Béla"));
        // Qt writes the month as MM, because mm means minutes there, whereas the session's format
        // above uses mm for the month.
        const QString today = qiro::ClockToday().toString(QStringLiteral("dd/MM/yyyy"));
        EXPECT_TRUE(wsPdfText(*dated).contains(today)) << today.toStdString() << "\n" << wsPdfText(*dated).toStdString();
    }

    // The page is the label's own: 150 x 35 mm as it lies (425 x 99 points in the PDF).
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("label.pdf"));
    ASSERT_TRUE(report->ExportPdf(file));
    QProcess info;
    // The pdfinfo program has to be installed and on the path. If it cannot start or does not
    // finish within thirty seconds, the test stops at the next line.
    info.start(QStringLiteral("pdfinfo"), {file});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(out);
    ASSERT_TRUE(size.hasMatch()) << out.toStdString();
    // Millimetres become inches by 25.4 and then points by 72, giving about 425.2 by 99.2. The
    // tolerance of one point allows for rounding, and the width comes first, so a label turned
    // upright would fail.
    EXPECT_NEAR(size.captured(1).toDouble(), 150 / 25.4 * 72, 1.0);
    EXPECT_NEAR(size.captured(2).toDouble(), 35 / 25.4 * 72, 1.0);
    EXPECT_EQ(report->PageCount(), 1);
    // Every text and the barcode stay inside the label.
    for (const auto &item : report->Items())
        EXPECT_TRUE(report->PrintableRect().adjusted(-1, -1, 1, 1).contains(item.rect)) << item.text.toStdString();
}

// Prints the same order with and without a returned parts request and compares where the crosses
// stand.
TEST(WkfSheets, TheFirstCitroenSheetMarksEitherBoxOfTheReturnedParts)
{
    TZMemTable workform;
    workform.FieldDefs().Add("wkfserial", ftString, 30);
    workform.FieldDefs().Add("RETURN_PART", ftString, 30);
    workform.Open();
    workform.AppendRecord({"MUN-2026/000557", "Visszakéri"});
    TBrandSheetPrint request;
    request.workform = &workform;
    request.sheet = TBrandSheetPrint::Citroen1;
    // A full tank adds a second cross, which is why both lists below must hold exactly two.
    request.fuelLevel = QStringLiteral("100%");
    // The crosses of the sheet, from the top down: the returned parts' box comes before the fuel mark.
    const auto crosses = [&request] {
        const auto report = BuildBrandSheetReport(request);
        report->Prepare();
        QList<QPointF> out;
        for (const auto &item : report->Items())
            if (item.text == QLatin1String("X"))
                out << item.rect.topLeft();
        // Sorting by height makes the list independent of the order in which the report creates
        // its items, so index 0 is the returned parts' cross in both lists.
        std::sort(out.begin(), out.end(), [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
        return out;
    };
    const QList<QPointF> asked = crosses();
    ASSERT_EQ(asked.size(), 2);
    workform.Edit();
    // An empty value stands for parts that were not asked for. The change has to sit between Edit
    // and Post, and the request points at this same table, so it needs no update.
    workform.FieldByName(QStringLiteral("RETURN_PART"))->SetValue(QVariant());
    workform.Post();
    const QList<QPointF> notAsked = crosses();
    // Not asked for, the "no" box is crossed: on the same line, in another place.
    ASSERT_EQ(notAsked.size(), 2);
    EXPECT_NEAR(notAsked.at(0).y(), asked.at(0).y(), 0.5);
    // The same height with more than 20 units of sideways distance shows that the cross moved to
    // the other box and did not merely shift a little.
    EXPECT_GT(std::abs(notAsked.at(0).x() - asked.at(0).x()), 20);
}

TEST(WkfSheets, ShiftsMoveTheDataDownAndRight)
{
    TZMemTable workform;
    workform.FieldDefs().Add("wkfserial", ftString, 30);
    workform.Open();
    workform.AppendRecord({"MUN-2026/000556"});
    TBrandSheetPrint request;
    request.workform = &workform;
    request.sheet = TBrandSheetPrint::Citroen1;
    // Sets both shifts and returns the top left corner of the order number. If the number is not
    // among the items it returns -1, -1, which the check on the designed position catches before
    // any difference is taken.
    const auto placeOf = [&request](double right, double down) {
        request.horizontalShift = right;
        request.verticalShift = down;
        const auto report = BuildBrandSheetReport(request);
        report->Prepare();
        for (const auto &item : report->Items())
            if (item.text == QLatin1String("MUN-2026/000556"))
                return item.rect.topLeft();
        return QPointF(-1, -1);
    };
    const QPointF designed = placeOf(0, 0);
    ASSERT_GE(designed.x(), 0);
    const QPointF shifted = placeOf(10, 20);
    // Shifts are given in millimetres and item positions in units of 1/96 inch: 10 mm to the right
    // is about 37.8 units and 20 mm down about 75.6. The two shifts differ, so swapping them would
    // fail.
    EXPECT_NEAR(shifted.x() - designed.x(), 10 / 25.4 * 96, 1.5);
    EXPECT_NEAR(shifted.y() - designed.y(), 20 / 25.4 * 96, 1.5);
}

} // namespace
