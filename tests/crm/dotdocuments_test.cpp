// Documents from office templates against the reference server: the partner
// documents' print (history entry with its snapshots, the template's variables filled
// from them) and reprint, field catalogues, and the ways a print stops. The documents
// are made by a headless LibreOffice through the office library and read back with it.

#include "../documents/dotfakes.h"
#include "../shell/crmfixture.h"

#include "../support/pdfread.h"
#include "controls/zcaptionctrls.h"
#include "documents/dot/dotdm.h"
#include "documents/dot/dotproviders.h"
#include "documents/dot/dottemplates.h"
#include "framework/filehelpers.h"
#include "framework/ui/smallhelpers.h"
#include "office/officemodule.h"
#include "office/ovapi.h"
#include "office/uno/libreoffice.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

using shelltest::CrmServerSuite;

namespace {

class DotDocuments : public CrmServerSuite
{
protected:
    void SetUp() override
    {
        // Every process keeps its documents (and the office's profile) in its own folder.
        m_previousTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
        CrmServerSuite::SetUp();
        // The cases print, and the first one renames the partner it prints for.
        keepRows(QStringLiteral("customer_print_hist"));
        keepRows(QStringLiteral("dot_print_snapshot"));
        keepRows(QStringLiteral("customer"), QStringLiteral("cus_id = %1").arg(kovacsJanosId()));
        // The application-wide package is the workbook file: templates go to the
        // OpenOffice package.
        RegisterOfficeModule();
        m_previousOpener = qiro::SetUrlOpener([this](const QUrl &url) {
            shown << url.toLocalFile();
            return true;
        });
        // A workstation without printers: a print says so instead of asking for a file.
        m_previousPdfPrinter = std::exchange(PdfFilePrinterOffered(), false);
    }
    void TearDown() override
    {
        // The office keeps its profile in the case's folder, which goes with the case: the
        // next case starts an office of its own.
        StopLibreOffice();
        qiro::SetUrlOpener(m_previousOpener);
        PdfFilePrinterOffered() = m_previousPdfPrinter;
        FreeDotDM();
        SetDotOfficePackage(nullptr);
        CrmServerSuite::TearDown();
        qputenv("TMPDIR", m_previousTmp);
    }
    // The LibreOffice package, or null (the test is then skipped) where none runs.
    static TOVPackage *libreOffice()
    {
        RegisterOfficeModule();
        TOVPackageList &list = TOVPackageList::Instance();
        TOVPackage *package = list.IndexOfKind(ovOpenOffice) >= 0 ? list.GetPackageByKind(ovOpenOffice) : nullptr;
        return package && package->IsWordProcessorInstalled() ? package : nullptr;
    }
    // The user variables of a text document.
    static QMap<QString, QString> variablesOf(TOVPackage *package, const QString &file)
    {
        std::unique_ptr<TOVWordProcessor> doc(package->NewWordProcessor());
        doc->OpenDoc(file);
        QMap<QString, QString> out;
        for (int i = 0; i < doc->GetVariableCount(); ++i)
            out.insert(doc->GetVariableName(i).section(QLatin1Char('.'), -1), doc->GetVariableByIndex(i).toString());
        doc->CloseDoc(false);
        return out;
    }
    QStringList shown;

private:
    QTemporaryDir m_tmp;
    QByteArray m_previousTmp;
    qiro::UrlOpener m_previousOpener;
    bool m_previousPdfPrinter = true;
};

TEST_F(DotDocuments, APartnerDocumentIsFilledFromTheSnapshotOfItsPrint)
{
    TOVPackage *office = libreOffice();
    if (!office)
        GTEST_SKIP() << "no LibreOffice here";
    login();
    // Found by the name it has before the case renames it.
    const int kovacs = kovacsJanosId();
    ASSERT_TRUE(PrintCustomerTemplate(kovacs, QString(), QStringLiteral("cus_pdp_statement_priv"),
                                      QStringLiteral("Adatkezelési nyilatkozat"), 0))
        << dialogs.texts.join(QLatin1Char('\n')).toStdString();
    // The print is kept where the user keeps documents (the test process's own folder),
    // named by its title and the partner's number, with the PDF the office made beside it;
    // the temporary folder holds only the template.
    const QString documents = GetDocumentsPath();
    ASSERT_TRUE(documents.contains(QStringLiteral("/qiro-tests-"))) << documents.toStdString();
    const QString kept = documents + QStringLiteral("Adatkezelési nyilatkozat %1.odt").arg(kovacs);
    const QString pdf = documents + QStringLiteral("Adatkezelési nyilatkozat %1.pdf").arg(kovacs);
    // Its paper goes through the print dialog, which on this workstation without printers
    // says so, as every print does.
    EXPECT_EQ(dialogs.texts,
              (QStringList{"Adatkezelési nyilatkozat generálás véget ért.\nA dokumentum helye: " + kept +
                               "\nPDF változata: " + pdf,
                           "There is no printer !"}));
    ASSERT_EQ(shown, QStringList{kept});
    EXPECT_FALSE(QFileInfo::exists(QDir::temp().filePath(QStringLiteral("6A0F5E1C2B7D4E8F9A1B2C3D4E5F6071.odt"))));
    EXPECT_TRUE(qiro::test::PdfText(pdf).contains(QStringLiteral("Kovács János"))) << qiro::test::PdfText(pdf).toStdString();
    const QJsonArray hist =
        serverRow(QStringLiteral("select max(print_hist_id), count(*), max(dot_code), max(print_usr_name) "
                                 "from customer_print_hist where cus_id = %1")
                      .arg(kovacs));
    EXPECT_EQ(hist.at(1).toInt(), 2);
    EXPECT_EQ(hist.at(2).toString(), QStringLiteral("cus_pdp_statement_priv"));
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from dot_print_snapshot where print_hist_id = %1")
                            .arg(hist.at(0).toInt()))
                  .at(0)
                  .toInt(),
              3);
    const QMap<QString, QString> values = variablesOf(office, shown.first());
    EXPECT_EQ(values.value(QStringLiteral("Customer_Name")), QStringLiteral("Kovács János"));
    EXPECT_EQ(values.value(QStringLiteral("Customer_PostCode")), QStringLiteral("1117"));
    EXPECT_EQ(values.value(QStringLiteral("OwnCompanyName")), QStringLiteral("Demo Autóház Kft."));
    EXPECT_EQ(values.value(QStringLiteral("CurrentUserName")), hist.at(3).toString());
    EXPECT_FALSE(values.value(QStringLiteral("Customer_CurrentDate")).isEmpty());

    // Printed again from the history: the snapshot of that print, not today's partner.
    shown.clear();
    dialogs.texts.clear();
    serverSql(
        QStringLiteral("update customer set cus_name = 'Kovács János Péter' where cus_id = %1").arg(kovacs));
    ASSERT_TRUE(ReprintCustomerTemplate(hist.at(0).toInt(), QStringLiteral("6A0F5E1C2B7D4E8F9A1B2C3D4E5F6071"), 0,
                                        QStringLiteral("adatkezelesi_nyilatkozat_maganszemely.ott")));
    // Made again, it reaches paper through the print dialog as the first print did.
    EXPECT_EQ(dialogs.texts, (QStringList{"Bizonylat generálás véget ért.", "There is no printer !"}));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(variablesOf(office, shown.first()).value(QStringLiteral("Customer_Name")), QStringLiteral("Kovács János"));
}

TEST_F(DotDocuments, TheSeededPrintIsReprintedWithItsOwnData)
{
    TOVPackage *office = libreOffice();
    if (!office)
        GTEST_SKIP() << "no LibreOffice here";
    login();
    ASSERT_TRUE(ReprintCustomerTemplate(1, QStringLiteral("6A0F5E1C2B7D4E8F9A1B2C3D4E5F6071"), 0,
                                        QStringLiteral("adatkezelesi_nyilatkozat_maganszemely.ott")));
    ASSERT_EQ(shown.size(), 1);
    const QMap<QString, QString> values = variablesOf(office, shown.first());
    EXPECT_EQ(values.value(QStringLiteral("Customer_Address")), QStringLiteral("Irinyi József utca 4."));
    EXPECT_EQ(values.value(QStringLiteral("Customer_BirthDate")), QStringLiteral("1978.05.14."));
    EXPECT_EQ(values.value(QStringLiteral("CurrentUserName")), QStringLiteral("Kiss Anna"));
    // A variable the template has but the snapshot left empty is emptied, not left as "[...]".
    EXPECT_EQ(values.value(QStringLiteral("Customer_BirthName")), QString());

    // A print whose file is gone from the server is refused with the file's name.
    shown.clear();
    dialogs.texts.clear();
    EXPECT_FALSE(ReprintCustomerTemplate(1, QStringLiteral("NINCS0000000000000000000000000000"), 0, QString()));
    EXPECT_EQ(dialogs.texts, QStringList{"A riport beolvasása a szerverről sikertelen, "
                                         "dot/NINCS0000000000000000000000000000 fájl nem található!"});
    // A name that would lead out of the folder is not asked for.
    EXPECT_FALSE(ReprintCustomerTemplate(1, QStringLiteral("../dot/6A0F5E1C2B7D4E8F9A1B2C3D4E5F6071"), 0, QString()));
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(DotDocuments, FieldCataloguesForTemplateAuthors)
{
    TOVPackage *office = libreOffice();
    if (!office)
        GTEST_SKIP() << "no LibreOffice here";
    login();
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("partner_mezok.ott"));
    TDotTemplateProvider &partner = CustomerDotProvider();
    GenerateWordFieldList(text, [&] { partner.CreateFields(); }, [&] { partner.InsertFields(); });
    EXPECT_EQ(dialogs.texts, QStringList{"Lista generálás véget ért."});
    EXPECT_EQ(shown, QStringList{text});
    const QMap<QString, QString> variables = variablesOf(office, text);
    EXPECT_EQ(variables.size(), 20 + 26 + 102) << "every field of the three groups, aliases too";
    EXPECT_EQ(variables.value(QStringLiteral("Customer_PDP_AllowedNonMarketingZIZ")),
              QStringLiteral("[Customer_PDP_AllowedNonMarketingZIZ]"));

    // The spreadsheet catalogue: one row per field on the "QiroTemplates" sheet.
    shown.clear();
    const QString sheet = dir.filePath(QStringLiteral("kupon_mezok.ots"));
    GenerateSheetFieldList(sheet, [] { CouponDotProvider().CreateFields(); });
    ASSERT_EQ(shown, QStringList{sheet});
    std::unique_ptr<TOVSpreadSheet> calc(office->NewSpreadSheet());
    calc->OpenDoc(sheet);
    TOVAbstractSheet *fields = calc->Sheets()->GetSheetByName(QStringLiteral("QiroTemplates"));
    ASSERT_NE(fields, nullptr);
    fields->Activate();
    calc->SetSheetIndex(fields->GetIndex());
    EXPECT_EQ(calc->GetCellValue(0, 0).toString(), QStringLiteral("OwnCompanyName"));
    // Written with a TAB after the caption, which the office may keep or drop.
    EXPECT_EQ(calc->GetCellValue(1, 0).toString().trimmed(), QStringLiteral("Telephely Név"));
    EXPECT_EQ(calc->GetCellValue(2, 0).toString(), QStringLiteral("OwnCompanyName"));
    calc->CloseDoc(false);
}

TEST_F(DotDocuments, APrintStopsBeforeTheOfficeWhenTheHistoryOrTheOfficeIsMissing)
{
    login();
    dottest::FakeWordPackage writerPackage;
    SetDotOfficePackage(&writerPackage);
    dottest::FakeWordProcessor::calls.clear();
    // A history writer that fails: no document and no message.
    int writes = 0;
    EXPECT_FALSE(GenerateFromTemplate({}, [&](int, const QString &, const QString &, const QString &, const QString &, int) {
        ++writes;
        return -1;
    }, [](int) {}, 1, QString(), QStringLiteral("cus_pdp_statement_priv"), QString(), 0));
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(dialogs.texts.isEmpty()) << dialogs.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(dottest::FakeWordProcessor::calls.isEmpty());
    EXPECT_TRUE(shown.isEmpty());
    // Without a word processor the missing office is reported and no print is recorded.
    dottest::FakeWordPackage noWriter(false);
    SetDotOfficePackage(&noWriter);
    EXPECT_FALSE(GenerateFromTemplate({}, [&](int, const QString &, const QString &, const QString &, const QString &, int) {
        ++writes;
        return 1;
    }, [](int) {}, 1, QString(), QStringLiteral("cus_pdp_statement_priv"), QString(), 0));
    EXPECT_EQ(writes, 1);
    EXPECT_FALSE(PrintCustomerTemplate(6, QString(), QStringLiteral("cus_pdp_statement_corp"), QString(), 0));
    EXPECT_EQ(dialogs.texts, (QStringList{"Nincs \"Szövegszerkesztő\" alkalmazás telepítve.",
                                          "Nincs \"Szövegszerkesztő\" alkalmazás telepítve."}));
    EXPECT_EQ(serverRow(QStringLiteral("select count(*) from customer_print_hist where cus_id = 6")).at(0).toInt(), 0);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(DotDocuments, AGeneratedDocumentWithTheFakeWriterIsSavedClosedAndShown)
{
    login();
    dottest::FakeWordPackage writer;
    SetDotOfficePackage(&writer);
    dottest::FakeWordProcessor::calls.clear();
    const int partner = dunakanyarId();
    const QString documents = GetDocumentsPath();
    // Printed twice: each print is a document of its own, named by the template (the
    // title is empty) and the partner's number; the second never writes over the first.
    const QString name = QStringLiteral("Adatkezelési nyilatkozat (cég)");
    const QStringList kept{documents + QStringLiteral("%1 %2.odt").arg(name).arg(partner),
                           documents + QStringLiteral("%1 %2_2.odt").arg(name).arg(partner)};
    for (int print = 0; print < 2; ++print) {
        SCOPED_TRACE(print);
        dottest::FakeWordProcessor::calls.clear();
        dialogs.texts.clear();
        ASSERT_TRUE(PrintCustomerTemplate(partner, QString(), QStringLiteral("cus_pdp_statement_corp"), QString(), 0));
        const QStringList calls = dottest::FakeWordProcessor::calls;
        ASSERT_EQ(calls.size(), 4) << calls.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(calls.at(0).startsWith(QStringLiteral("NewDoc:")));
        EXPECT_TRUE(calls.at(0).endsWith(QStringLiteral("7B1A6F2D3C8E4F909B2C3D4E5F607182.ott")));
        EXPECT_EQ(calls.at(1), QStringLiteral("SaveDoc:") + kept.at(print));
        EXPECT_TRUE(calls.at(2).startsWith(QStringLiteral("SavePDF:") + documents)) << calls.at(2).toStdString();
        EXPECT_EQ(calls.at(3), QStringLiteral("CloseDoc"));
        // An empty title gives the document's own word; the fake office made no PDF, so
        // none is named.
        EXPECT_EQ(dialogs.texts, QStringList{"Bizonylat generálás véget ért.\nA dokumentum helye: " + kept.at(print)});
        ASSERT_EQ(shown.size(), print + 1);
        EXPECT_EQ(shown.last(), kept.at(print));
        // The fake writer saves nothing; the kept name is taken as a real office would.
        QFile file(kept.at(print));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(dottest::FakeWordProcessor::refreshes, 2);
}

} // namespace
