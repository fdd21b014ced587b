// The checklist print through its definition workbook in LibreOffice: the template from
// the file store, the output sheets filled, a missing "Contact" sheet reported and
// skipped, only the print-out sheets in the PDF, whose formulas computed the totals and
// took the plate; a template missing from the store prints nothing.
#include "../masterdata/registertestsupport.h"
#include "pdfread.h"

#include "frontoffice/checklists/checklistprintxls.h"
#include "frontoffice/core/checklistworkbook.h"
#include "masterdata/register/masterregister.h"
#include "office/officemodule.h"
#include "office/ovapi.h"
#include "office/workbookfile.h"
#include "rpc/servercopy.h"

#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

using registertest::RegisterTest;

namespace {

class ChecklistSpreadsheetPrint : public RegisterTest
{
protected:
    // Tells whether these tests can run here; both ask it first and skip if not. The office module
    // is registered before the package list is queried, and since each test calls this, the
    // registration runs more than once in a process.
    static bool libreOfficeHere()
    {
        RegisterOfficeModule();
        TOVPackageList &list = TOVPackageList::Instance();
        // The package is fetched only when its kind is in the list; otherwise the null pointer
        // makes the result false.
        TOVPackage *package = list.IndexOfKind(ovOpenOffice) >= 0 ? list.GetPackageByKind(ovOpenOffice) : nullptr;
        return package && package->IsSpreadSheetInstalled();
    }

    // The print input shared by both tests, which differ only in the template name. Of the two
    // jobs one is "y" and one "t", so the agreed net total is 32000.50 and not 77000.50.
    static TChecklistPrintInput input(const QString &definitionFile)
    {
        TChecklistPrintInput in;
        in.basic = {{QStringLiteral("LIC_PLATE_NUM"), QStringLiteral("PRT-970")},
                    {QStringLiteral("KM_NO"), 61250},
                    {QStringLiteral("CONTACT_NAME"), QStringLiteral("Nagy Éva")}};
        in.header = {{QStringLiteral("DEFINITION_FILE_NAME"), definitionFile}};
        in.items = {{{QStringLiteral("DEFINITION_FILE_IDENT"), QStringLiteral("1/02")},
                     {QStringLiteral("NAME"), QStringLiteral("Fékbetét")},
                     {QStringLiteral("JOB_NAME"), QStringLiteral("Fékbetét csere\r\nFéktárcsa")},
                     {QStringLiteral("NETTO"), QStringLiteral("32000.50\r\n45000")},
                     {QStringLiteral("BRUTTO"), QStringLiteral("40640.64\r\n57150")},
                     {QStringLiteral("REALIZE"), QStringLiteral("y\r\nt")}}};
        in.preview = true;
        return in;
    }
};

} // namespace

TEST_F(ChecklistSpreadsheetPrint, TheWorkbookComputesFromTheOutputSheetsAndOnlyThePrintOutsReachThePdf)
{
    if (!libreOfficeHere())
        GTEST_SKIP() << "no LibreOffice here";
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = QStringLiteral("print_15970_v1.xlsx");
    {
        qiro::office::WorkbookData data;
        // "Contact" is left out on purpose although the input has a contact name: the print must
        // report the sheet and go on.
        for (const char *sheet : {"PrintOut1", "PrintOut2", "Checklist_output", "Vehicle", "Customer", "Owner",
                                  "Other_output"})
            data.AddSheet(QLatin1String(sheet));
        qiro::office::WorkbookSheet *print = data.SheetByName(QStringLiteral("PrintOut1"));
        print->CellRef(0, 0).value = QStringLiteral("Rendszam");
        // Pairs are written one per row from row 1, so the row in a formula is the pair's position
        // counted from 1. The plate is the second pair of the vehicle sheet.
        print->CellRef(0, 1).formula = QStringLiteral("Vehicle!B2");
        print->CellRef(1, 0).value = QStringLiteral("Elfogadott");
        // REALIZE_NETTO is the 37th pair of the sheet.
        print->CellRef(1, 1).formula = QStringLiteral("Other_output!B37*2");
        print->CellRef(2, 0).value = QStringLiteral("Munka");
        print->CellRef(2, 1).formula = QStringLiteral("Checklist_output!B2");
        // A marker on an output sheet that no print-out formula refers to. Its text would show up
        // in the PDF only if that sheet were exported too.
        data.SheetByName(QStringLiteral("Vehicle"))->CellRef(4, 3).value = QStringLiteral("REJTETT15970");
        qiro::office::WriteWorkbookFile(data, dir.filePath(name));
    }
    // The print looks for the template under "evhc/" plus the file name from the header, so the
    // upload has to use the same folder and name.
    TZCopy(qiro::masterdata::RegisterSession()).WriteToServer(dir.filePath(name), QStringLiteral("evhc/"), name);
    // Runs also when an assertion leaves the test early, so the template doesn't stay in the
    // store.
    const auto removeTemplate = qScopeGuard(
        [&] { TZCopy(qiro::masterdata::RegisterSession()).RemoveFromServer(QStringLiteral("evhc/") + name); });
    QStringList outputs;
    // The hook is shared by the whole process, so the earlier one is copied here and put back at
    // the end for the tests that follow.
    const auto previousOutput = Tfrm_checklist_print_direct_xls::OutputHook();
    // Takes the finished PDF instead of a viewer or printer and records the path with the mode,
    // joined by "|".
    Tfrm_checklist_print_direct_xls::OutputHook() = [&](const QString &pdf, bool preview, const QString &) {
        outputs << pdf + (preview ? QStringLiteral("|preview") : QStringLiteral("|print"));
    };
    // Declared after the list the hook captures by reference. Locals are destroyed in reverse
    // order, so the hook is gone before the list is.
    const auto restoreOutput = qScopeGuard([&] { Tfrm_checklist_print_direct_xls::OutputHook() = previousOutput; });

    PrintChecklistToSpreadsheet(input(name));
    // Must stop the test on failure, since first() below needs an element. The collected messages
    // are printed to show why nothing came out.
    ASSERT_EQ(outputs.size(), 1) << (errors + dialogs.messages()).join(u'|').toStdString();
    const QString pdf = outputs.first().section(u'|', 0, 0);
    // The PDF is still read below, so it is deleted only when the test ends.
    const auto removePdf = qScopeGuard([&] { QFile::remove(pdf); });
    EXPECT_TRUE(outputs.first().endsWith(QStringLiteral("|preview")));
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(QStringLiteral("echeck-PRT-970-"))) << pdf.toStdString();
    // The whole list is compared, so one more message of any kind fails the test. The closing
    // message proves the run got past the absent sheet.
    EXPECT_EQ(errors + dialogs.messages(),
              (QStringList{QStringLiteral("A betöltendő fájlban nem létezik \"Contact\" nevű fül!"),
                           QStringLiteral("Lista generálás véget ért.")}));
    // Collapses the runs of spaces and line breaks that the page layout puts between the texts.
    const QString page = qiro::test::PdfLayoutText(pdf).simplified();
    EXPECT_TRUE(page.contains(QStringLiteral("PRT-970"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("64001"))) << "twice the agreed net total: " << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Fékbetét"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("REJTETT15970"))) << "the output sheets are hidden";
}

TEST_F(ChecklistSpreadsheetPrint, ATemplateMissingFromTheStorePrintsNothing)
{
    if (!libreOfficeHere())
        GTEST_SKIP() << "no LibreOffice here";
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList outputs;
    const auto previousOutput = Tfrm_checklist_print_direct_xls::OutputHook();
    // Any call counts as a failure here, so the mode isn't recorded.
    Tfrm_checklist_print_direct_xls::OutputHook() = [&](const QString &pdf, bool, const QString &) { outputs << pdf; };
    const auto restoreOutput = qScopeGuard([&] { Tfrm_checklist_print_direct_xls::OutputHook() = previousOutput; });
    PrintChecklistToSpreadsheet(input(QStringLiteral("gone_15970.xlsx")));
    EXPECT_TRUE(outputs.isEmpty());
    // Just the one error: the message that ends a completed print must not appear after it.
    EXPECT_EQ(errors + dialogs.messages(),
              QStringList{QStringLiteral("A(z) \"evhc/gone_15970.xlsx\" sablon nincs a szerveren!\nÉrtesítse a "
                                         "rendszergazdát!")});
}
