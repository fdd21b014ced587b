/*
 * Fills the definition workbook of one order's checklist and turns its print-out sheets into a PDF
 * that is previewed or printed. PrintChecklistToSpreadsheet hands the window the plate and calls
 * Run, which makes sure of a spreadsheet package; WriteWorkbook then fetches the template, fills
 * the sheets and ends in SavePdfAndOutput. Cells go to whichever sheet selectOutputSheet made
 * current, so its answer decides whether a block of cells is written. Office failures travel as
 * exceptions up to Run, while a failed template fetch is reported on the spot and comes back as an
 * empty path.
 */
#include "frontoffice/checklists/checklistprintxls.h"
#include "base/clock.h"

#include "base/datetext.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zmessagedlg.h"
#include "documents/dot/dottemplates.h"
#include "documents/output/browserform.h"
#include "framework/filehelpers.h"
#include "frontoffice/checklists/checklistmodel.h"
#include "frontoffice/core/checklistprint.h"
#include "masterdata/register/masterregister.h"
#include "office/ovapi.h"
#include "office/ovbase.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "rpc/clientidentity.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"

#include <QApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

using namespace qiro::frontoffice;

namespace {

// Tries the value as a date with time, then as a plain date at midnight. A value that is neither
// gives an empty text, so a missing date leaves a blank cell.
QString cpxDate(const QVariant &value)
{
    QDateTime when = value.toDateTime();
    if (!when.isValid() && value.toDate().isValid())
        when = QDateTime(value.toDate(), QTime(0, 0));
    if (!when.isValid())
        return QString();
    const TFormatSettings settings = TFormatSettings::Current();
    return qiro::FormatDateText(when, settings.ShortDateFormat, settings);
}

// An id of zero or less is not looked up, so an unset tyre type or status prints as an empty text.
QString cpxLingual(const char *table, const QVariant &id)
{
    QString text;
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && id.toInt() > 0)
        dm->GetLingualText(QLatin1String(table), id.toInt(), 0, QString(), false, text);
    return text;
}

// The cast tells the program's own Exception, which knows its class name, from other standard
// exceptions, which are shown under the plain name "Exception".
QString cpxOfficeFailure(const std::exception &e)
{
    const auto *own = dynamic_cast<const Exception *>(&e);
    const QString sep = QStringLiteral("\r\n");
    return GetLangText(4000161, QStringLiteral("Dokumentum generálás külső Office alkalmazásban sikertelen!")) +
           sep + sep + QStringLiteral(" - ") +
           FormatB(GetLangText(2204308, QStringLiteral("Lehet, hogy az office alkalmazás zárolja a fájlt,%b   ezért "
                                                       "zárja be az office összes futó ablakát!"))) +
           sep + QStringLiteral(" - ") +
           GetLangText(2204309, QStringLiteral("Indítsa újra a Qiro2 -t, majd ismételje meg a kívánt műveletet!")) + sep +
           sep +
           FormatB(QStringLiteral("Error %s With message %s"),
                   {QString::fromLatin1(own ? own->ClassName() : "Exception"), QString::fromUtf8(e.what())});
}

void cpxNoSpreadSheet()
{
    AppMessageDlg(GetLangText(2102228, QStringLiteral("Táblázatkezelő program nincs telepítve. Exportálás nem "
                                                      "lehetséges.")),
                  mtWarning, mbOK);
}

} // namespace

// Answers a reference to a function-local static, so a function assigned through it serves all
// later prints of the process, whichever window makes them.
std::function<void(const QString &, bool, const QString &)> &Tfrm_checklist_print_direct_xls::OutputHook()
{
    static std::function<void(const QString &, bool, const QString &)> hook = [](const QString &pdf, bool preview,
                                                                                 const QString &printer) {
        if (preview)
            QDesktopServices::openUrl(QUrl::fromLocalFile(pdf));
        else
            ShowBrowser(pdf, true, true, 1, printer, false);
    };
    return hook;
}

Tfrm_checklist_print_direct_xls::Tfrm_checklist_print_direct_xls(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_checklist_print_direct_xls"));
    setWindowTitle(QStringLiteral("Checklist direct XLS print"));
    RegisterOfficePackages();
    // The print-out sheets compute from the output sheets: a calculating package.
    Provider = TZOVLocalProvider::CreateForWindow(this, ovOpenOffice);
    Provider->OnSpreadSheetNotInstalled = [](TZOVOfficeProvider *) { cpxNoSpreadSheet(); };
    SpreadSheet = new TZOVSpreadSheet(this);
    SpreadSheet->InitWindowState = ovwsHidden;
}

Tfrm_checklist_print_direct_xls::~Tfrm_checklist_print_direct_xls() = default;

// False covers a missing spreadsheet package, a template that could not be fetched and an office
// error, and the user has seen a message in all three cases. Exceptions of other types pass on to
// the caller, after WriteWorkbook has closed what it opened.
bool Tfrm_checklist_print_direct_xls::Run(const TChecklistPrintInput &input)
{
    TOVPackage *package = Provider->GetPackage();
    if (!package || !package->IsSpreadSheetInstalled()) {
        cpxNoSpreadSheet();
        return false;
    }
    try {
        if (!WriteWorkbook(input))
            return false;
    } catch (const EOVOfficeError &e) {
        AppMessageDlg(cpxOfficeFailure(e), mtError, mbOK);
        return false;
    }
    AppMessageDlg(GetLangText(1008084, QStringLiteral("Lista generálás véget ért.")), mtInformation, mbOK);
    return true;
}

// Gives the local path of the downloaded workbook, or an empty text once the user was told why
// there is none. The name without its path serves both the server lookup and the local copy; the
// warning shows the definition file as it is stored, which helps to find a wrong entry.
QString Tfrm_checklist_print_direct_xls::fetchTemplate(const QString &definitionFile)
{
    const QString name = PlainFileName(definitionFile);
    TZCopy copy(qiro::masterdata::RegisterSession());
    if (name.isEmpty() || !copy.ExistsOnServer(QLatin1String(kChecklistStoreFolder) + name)) {
        AppMessageDlg(FormatB(GetLangText(2204139, QStringLiteral("A(z) \"%s\" sablon nincs a szerveren!")),
                              {QLatin1String(kChecklistStoreFolder) + definitionFile}) +
                          QLatin1Char('\n') + GetLangText(2204135, QStringLiteral("Értesítse a rendszergazdát!")),
                      mtWarning, mbOK);
        return QString();
    }
    // The user's own cache folder, not a temporary folder other users share.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    // mkpath leaves the rights of an existing folder as they are, so the rights are set again at
    // each fetch.
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString local = QDir(folder).filePath(name);
    try {
        copy.ReadFromServer(QLatin1String(kChecklistStoreFolder) + name, local);
    } catch (const std::exception &e) {
        AppMessageDlg(DotDownloadFailure(GetLangText(2204307, QStringLiteral("A(z) %s sablon fájl beolvasása a "
                                                                             "szerverről sikertelen!")),
                                         name, e, 2),
                      mtError, mbOK);
        return QString();
    }
    return local;
}

// The first sheet with exactly this name becomes the current one; letter case counts, so "vehicle"
// does not find "Vehicle". A missing sheet is a warning, not an error: the answer false makes the
// caller skip that sheet's cells and go on.
bool Tfrm_checklist_print_direct_xls::selectOutputSheet(const QString &name)
{
    TOVAbstractSheetList *sheets = SpreadSheet->GetSheets();
    const int count = sheets ? sheets->GetCount() : 0;
    for (int i = 0; i < count; ++i)
        if (sheets->GetSheet(i)->GetName() == name) {
            SpreadSheet->SetSheetIndex(i);
            return true;
        }
    SpreadSheet->SetWindowState(ovwsHidden);
    AppMessageDlg(FormatB(GetLangText(2002955, QStringLiteral("A betöltendő fájlban nem létezik \"%s\" nevű fül!")),
                          {name}),
                  mtWarning, mbOK);
    SpreadSheet->SetWindowState(ovwsNormal);
    return false;
}

bool Tfrm_checklist_print_direct_xls::WriteWorkbook(const TChecklistPrintInput &input)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Gives the cursor back on each way out: the early return without a template, the normal end
    // and an exception.
    struct RestoreCursor
    {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restoreCursor;
    const QString templateFile = fetchTemplate(input.header.value(QStringLiteral("DEFINITION_FILE_NAME")).toString());
    if (templateFile.isEmpty())
        return false;
    auto wait = std::make_unique<Tfrm_Connecting>(this);
    wait->Label2->setText(GetLangText(1000883, QStringLiteral("Adatok exportálása ...")));
    // Twelve is the number of step() calls on a full run: three before the item sheet, one after
    // it, one in each of the five writePairs calls and three around the PDF. A further sheet or
    // step needs a larger range.
    wait->ZProgressBar1->setRange(0, 12);
    wait->ZProgressBar1->setValue(0);
    wait->RProgressBar2->hide();
    wait->show();
    const auto step = [&wait] { wait->ZProgressBar1->setValue(wait->ZProgressBar1->value() + 1); };
    // Serves both the normal and the failing end. Errors are swallowed here also because, on the
    // failing path, a second exception would take the place of the one being rethrown. Closing the
    // progress window stands outside the try, so it happens even when the office program no longer
    // answers.
    const auto finish = [this, &wait] {
        try {
            if (SpreadSheet->GetDocOpen())
                SpreadSheet->CloseDoc(false);
            SpreadSheet->CloseApp(true, false);
            SpreadSheet->SetActive(false);
        } catch (const std::exception &) {
            // Disconnecting after the run: the PDF, if any, is written by now.
        }
        wait->close();
    };
    try {
        SpreadSheet->SetActive(false);
        step();
        SpreadSheet->NewDoc(templateFile);
        SpreadSheet->SetWindowState(ovwsHidden);
        step();
        // Both callbacks may be left empty by the caller, and calling an empty std::function
        // throws; hence the test here and the one before the return to the step.
        const QVariant headerItem = input.currentHeaderItem ? input.currentHeaderItem() : QVariant();
        const TChecklistJobTotals totals = SumChecklistJobAmounts(input.items);
        step();
        if (selectOutputSheet(QStringLiteral("Checklist_output"))) {
            // Without items the range is 1 to 1 instead of the reversed 1 to 0.
            wait->RProgressBar2->setRange(1, qMax(1, int(input.items.size())));
            wait->RProgressBar2->show();
            for (int i = 0; i < input.items.size(); ++i) {
                wait->RProgressBar2->setValue(i + 1);
                // The map counts columns from 1 and the sheet from 0, while the rows are shifted
                // the other way to leave the top row of the sheet alone: key 1 of the first item
                // (i = 0) lands in column 0, row 1, which is cell A2.
                const QMap<int, QString> row = ChecklistOutputRow(input.items.at(i), &cpxDate);
                for (auto it = row.begin(); it != row.end(); ++it)
                    SpreadSheet->SetCellValue(it.key() - 1, i + 1, it.value());
            }
            wait->RProgressBar2->hide();
        }
        step();
        // Puts the names in column A and the values in column B, starting at the very first row.
        // The progress moves on even when the sheet is missing, so the bar still ends at twelve.
        const auto writePairs = [this, &step](const char *sheet, const TChecklistPairs &pairs) {
            if (selectOutputSheet(QLatin1String(sheet)))
                for (int r = 0; r < pairs.size(); ++r) {
                    SpreadSheet->SetCellValue(0, r, pairs.at(r).first);
                    SpreadSheet->SetCellValue(1, r, pairs.at(r).second);
                }
            step();
        };
        writePairs("Vehicle", ChecklistVehiclePairs(input.basic, &cpxDate));
        writePairs("Customer", ChecklistPartyPairs(input.basic, QStringLiteral("PAYER")));
        writePairs("Owner", ChecklistPartyPairs(input.basic, QStringLiteral("OWNER")));
        writePairs("Contact", ChecklistPartyPairs(input.basic, QStringLiteral("CONTACT")));
        // The order's header holds ids; their texts are looked up here for the last of the data
        // sheets.
        TChecklistPrintNames names;
        names.tyreType = cpxLingual("USER_STATCODE", input.header.value(QStringLiteral("TYRE_TYPE_ID")));
        names.tyreBrand = cpxLingual("USER_STATCODE", input.header.value(QStringLiteral("TYRE_BRAND_ID")));
        names.status = cpxLingual("WKF_CHECKLIST_STATUS", input.header.value(QStringLiteral("STATUS_ID")));
        if (Tdata_mod *dm = Tdata_mod::Instance(); dm && input.header.value(QStringLiteral("LAST_MOD_USR_ID")).toInt() > 0)
            dm->GetUserNameById(input.header.value(QStringLiteral("LAST_MOD_USR_ID")).toInt(), QString(),
                                names.lastModifier);
        writePairs("Other_output", ChecklistOtherPairs(input.basic, input.header, names, totals, &cpxDate));
        if (input.returnToHeaderItem)
            input.returnToHeaderItem(headerItem);
        // Makes a sheet current that stays visible before the loop below hides the data sheets.
        selectOutputSheet(QStringLiteral("PrintOut1"));
        step();
        // Only the print-out sheets reach the PDF.
        TOVAbstractSheetList *sheets = SpreadSheet->GetSheets();
        for (int i = 0; sheets && i < sheets->GetCount(); ++i) {
            TOVAbstractSheet *sheet = sheets->GetSheet(i);
            const QString name = sheet->GetName();
            if (name != QLatin1String("PrintOut1") && name != QLatin1String("PrintOut2"))
                sheet->SetVisible(false);
        }
        step();
        SavePdfAndOutput(input.preview);
        step();
    } catch (...) {
        // Catches every type, so the workbook, the office program and the progress window are
        // closed before Run or its caller sees the error.
        finish();
        throw;
    }
    finish();
    return true;
}

void Tfrm_checklist_print_direct_xls::SavePdfAndOutput(bool preview)
{
    // The plate comes from a dynamic property that must be set before Run; without it the PDF name
    // is built from an empty plate.
    const QString plate = property("plate").toString();
    m_pdf = QDir(GetDocumentsPath()).filePath(ChecklistPdfName(plate, qiro::ClockNow()));
    SpreadSheet->SavePDF(m_pdf);
    if (!QFile::exists(m_pdf))
        return;
    QString printer;
    if (!preview)
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            // The index counts in the printer list the assignment was looked up in.
            const int index = dm->GetAssignedPrinterIndex(15, QString());
            const QVariant printers = GetLocalPrinterData();
            // With three printers in the list, index 0 to 2 gives a name from it; 3 or a negative
            // index goes to the branch below.
            if (index >= 0 && index < JsonCount(printers)) {
                QVariant name;
                JsonGetItem(printers, index, name);
                printer = JsonToStrDef(name);
            } else {
                // An assigned printer that is not installed is named, so the print says so.
                printer = Tdata_mod::MissingPrinterName(index);
            }
        }
    OutputHook()(m_pdf, preview, printer);
}

// The window lives for this one print. Run's answer is dropped because the user has already seen
// the messages.
void PrintChecklistToSpreadsheet(const TChecklistPrintInput &input)
{
    Tfrm_checklist_print_direct_xls window(QApplication::activeWindow());
    window.setProperty("plate", input.basic.value(QStringLiteral("LIC_PLATE_NUM")));
    window.Run(input);
}
