/*
 * Writes a checklist definition workbook to the server through a modal window.
 * ImportChecklistDefinition takes the lock and shows the window; b_startClick frames one run with
 * the wait window, the error message and the clean-up. RunImport takes the steps in order: the
 * office package, the file and its name, opening the workbook, writing its content, storing the
 * file. The steps share the workbook path and the name to store as members, which RunImport sets
 * before any step reads them. A step that fails returns false or throws, and only a run to the end
 * closes the window with accept.
 */
#include "frontoffice/checklists/checklistimport.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zstdctrls.h"
#include "framework/filehelpers.h"
#include "frontoffice/checklists/checklistmodel.h"
#include "frontoffice/core/checklistworkbook.h"
#include "masterdata/register/masterregister.h"
#include "office/ovapi.h"
#include "office/ovbase.h"
#include "office/ovchooser.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "rpc/servercopy.h"
#include "shell/logindialog.h"
#include "shell/recordlock.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

using namespace qiro::frontoffice;

namespace {

// The workbook's cells through the spreadsheet component: sheets by name, activated
// as the reading moves from one to another.
class TSpreadSheetCells : public TChecklistWorkbookCells
{
public:
    // The document must be open already and the component must outlive this object: the sheet
    // names are read once, here, and only a reference to the component is kept.
    explicit TSpreadSheetCells(TZOVSpreadSheet &sheet) : m_sheet(sheet)
    {
        TOVAbstractSheetList *sheets = m_sheet.GetSheets();
        // Without a sheet list the index stays empty, and HasSheet then answers false for every
        // name.
        const int count = sheets ? sheets->GetCount() : 0;
        for (int i = 0; i < count; ++i)
            m_index.insert(sheets->GetSheet(i)->GetName(), i);
    }

    bool HasSheet(const QString &name) override { return m_index.contains(name); }

    QVariant Cell(const QString &sheet, int col, int row) override
    {
        // Reading on in the same sheet skips the activation. The name starts empty, so the first
        // read of a named sheet activates it.
        if (sheet != m_active) {
            // A sheet the workbook lacks is the office library's index out of range.
            m_sheet.SetSheetIndex(m_index.value(sheet, -1));
            // Noted only after the switch: if the switch throws, the next read tries it again
            // instead of taking cells from the sheet that was active before.
            m_active = sheet;
        }
        // Columns and rows count from 1 for the callers and from 0 in the component: column 2, row
        // 5 is read as cell (1, 4).
        return m_sheet.GetCellValue(col - 1, row - 1);
    }

private:
    TZOVSpreadSheet &m_sheet;
    // The position of each sheet as the component counts it, from 0.
    QHash<QString, int> m_index;
    QString m_active;
};

// The office window and the component after a start, whatever happened in it.
void ciDisconnect(TZOVSpreadSheet *sheet, bool closeDoc)
{
    try {
        // The document is closed before the component is deactivated. The test for an open
        // document lets a second call skip the closing, which happens on the normal way: RunImport
        // disconnects, then b_startClick does so again.
        if (closeDoc && sheet->GetDocOpen())
            sheet->CloseDoc(false);
        sheet->SetActive(false);
    } catch (const std::exception &) {
        // The workbook was only read; nothing of it can be lost here.
    }
}

void ciSetWindowState(TZOVSpreadSheet *sheet, TOVWindowState state)
{
    try {
        // The error path comes here too, and the error may have struck before the component was
        // activated.
        if (sheet->Active())
            sheet->SetWindowState(state);
    } catch (const std::exception &) {
        // Only the office window's visibility: the message that follows matters more.
    }
}

// Shared by the provider's event and by RunImport's own test of the package.
void ciNoSpreadSheet()
{
    AppMessageDlg(GetLangText(2102228, QStringLiteral("Táblázatkezelő program nincs telepítve. Exportálás nem "
                                                      "lehetséges.")),
                  mtWarning, mbOK);
}

} // namespace

Tfrm_checklist_xls_import::Tfrm_checklist_xls_import(int checklistId, QWidget *owner)
    : TZForm(owner), m_checklistId(checklistId)
{
    setObjectName(QStringLiteral("frm_checklist_xls_import"));
    setWindowTitle(GetLangText(2002960, QStringLiteral("Checklista definíció file betöltése")));
    auto *layout = new QVBoxLayout(this);
    auto *fileRow = new QHBoxLayout;
    auto *label = new QLabel(GetLangText(0, QStringLiteral("Definíciót tartalmazó file")), this);
    e_filename = new TZFilenameEdit(this);
    e_filename->setObjectName(QStringLiteral("e_filename"));
    e_filename->Filter = QStringLiteral("Munkafüzet (*.xlsx;*.xls)|*.xlsx;*.xls|All files (*.*)|*.*");
    e_filename->setMinimumWidth(420);
    label->setBuddy(e_filename);
    fileRow->addWidget(label);
    fileRow->addWidget(e_filename, 1);
    layout->addLayout(fileRow);

    // The packages are registered before the provider is created, because the provider is set up
    // for one of them.
    RegisterOfficePackages();
    // The file-based workbook reads the definition without an office suite; the
    // chooser offers the others.
    Provider = TZOVLocalProvider::CreateForWindow(this, ovWorkbookFile);
    Provider->OnSpreadSheetNotInstalled = [](TZOVOfficeProvider *) { ciNoSpreadSheet(); };
    SpreadSheet = new TZOVSpreadSheet(this);
    SpreadSheet->InitWindowState = ovwsHidden;

    auto *buttons = new QHBoxLayout;
    ZOVChooser1 = new TZOVChooser(this);
    ZOVChooser1->setObjectName(QStringLiteral("ZOVChooser1"));
    // The chooser works on the provider that RunImport asks for its package, so a choice made in
    // the window counts at the next start.
    ZOVChooser1->SetProvider(Provider);
    buttons->addWidget(ZOVChooser1);
    buttons->addStretch(1);
    b_start = new TZButton(GetLangText(0, QStringLiteral("Bedolgozás indítása")), this);
    b_start->setObjectName(QStringLiteral("b_start"));
    b_close = new TZButton(GetLangText(0, QStringLiteral("Kilép")), this);
    b_close->setObjectName(QStringLiteral("b_close"));
    buttons->addWidget(b_start);
    buttons->addWidget(b_close);
    layout->addLayout(buttons);
    connect(b_start, &QPushButton::clicked, this, [this] { b_startClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
}

Tfrm_checklist_xls_import::~Tfrm_checklist_xls_import() = default;

// Runs the whole import inside the click. Both buttons stay disabled until the clean-up, so the
// run can be neither started twice nor closed by them halfway.
void Tfrm_checklist_xls_import::b_startClick()
{
    b_start->setEnabled(false);
    b_close->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A child of this window, which is how RunImport and CheckSheets find it with findChild. It is
    // shown without a loop of its own, so the code goes straight on to the import.
    auto wait = std::make_unique<Tfrm_Connecting>(this);
    wait->Label2->setText(GetLangText(1000906, QStringLiteral("Please wait!")));
    wait->ZProgressBar1->setValue(0);
    wait->RProgressBar2->setValue(0);
    wait->show();
    bool done = false;
    try {
        done = RunImport();
    } catch (const std::exception &e) {
        // The wait window and the office window leave the screen first, so that neither can cover
        // the message.
        wait->close();
        ciSetWindowState(SpreadSheet, ovwsHidden);
        // Only the program's own Exception knows its class name; another standard exception is
        // shown under the plain name "Exception".
        const auto *own = dynamic_cast<const Exception *>(&e);
        AppMessageDlg(FormatB(GetLangText(1011037, QStringLiteral("%s hiba történt \"%s\" üzenettel.")),
                              {QString::fromLatin1(own ? own->ClassName() : "Exception"), QString::fromUtf8(e.what())}),
                      mtError, mbOK, mbOK, GetLangText(2102226, QStringLiteral("Exportálás sikertelen")));
        ciSetWindowState(SpreadSheet, ovwsNormal);
    }
    // Reached after success, refusal and reported error alike, so no way out of RunImport has to
    // restore the buttons or the cursor itself.
    ciDisconnect(SpreadSheet, true);
    b_start->setEnabled(true);
    b_close->setEnabled(true);
    QApplication::restoreOverrideCursor();
    wait->close();
    // After a refusal or an error the window stays open, and another file can be chosen and
    // started.
    if (done) {
        AppMessageDlg(GetLangText(2002963, QStringLiteral("Betöltés véget ért")), mtInformation, mbOK);
        accept();
    }
}

// False means that a step refused; errors leave as exceptions, which b_startClick shows. The name
// is checked before the workbook is opened, so a name already used ends the run before anything of
// the checklist is changed.
bool Tfrm_checklist_xls_import::RunImport()
{
    TOVPackage *package = Provider->GetPackage();
    if (!package || !package->IsSpreadSheetInstalled()) {
        ciNoSpreadSheet();
        return false;
    }
    const QString fileName = e_filename->FileName().trimmed();
    if (fileName.isEmpty()) {
        AppMessageDlg(GetLangText(1011019, QStringLiteral("Adja meg az output XLS file nevét!")), mtWarning, mbOK);
        e_filename->setFocus();
        return false;
    }
    // The short path serves for opening and uploading the file. The second name, made from the
    // path as the user gave it, is the one looked up, stored and saved.
    m_workbookPath = ShortPathOf(fileName);
    m_definitionFileName = ValidImportFileName(fileName);
    if (m_definitionFileName.isEmpty() || !CheckFileNameUnused())
        return false;
    // An empty short path is taken as a file that does not exist.
    if (m_workbookPath.isEmpty())
        throw EOVOfficeError(1001, FormatB(QStringLiteral("OpenDoc: the file \"%s\" does not exist."), {fileName}));

    // A component still active from an earlier start is reset before the new document is opened.
    SpreadSheet->SetActive(false);
    SpreadSheet->OpenDoc(m_workbookPath);
    ciSetWindowState(SpreadSheet, ovwsHidden);
    TSpreadSheetCells cells(*SpreadSheet);
    if (!CheckSheets(cells))
        return false;
    if (!ImportSheets(cells)) {
        ciDisconnect(SpreadSheet, true);
        return false;
    }
    // The document is closed before StoreDefinitionFile copies the same path, so the upload does
    // not meet a file the office program still holds.
    ciDisconnect(SpreadSheet, true);
    if (auto *wait = findChild<Tfrm_Connecting *>())
        wait->close();
    return StoreDefinitionFile();
}

// Any owner refuses the name, even this checklist itself; only the message differs. For checklist
// 7, owner 7 gives the first text, owner 12 the second with that checklist's name, and owner 0
// lets the import go on.
bool Tfrm_checklist_xls_import::CheckFileNameUnused()
{
    const TDefinitionFileOwner owner = CheckDefinitionFileExists(m_definitionFileName);
    if (owner.checklistId < 1)
        return true;
    if (owner.checklistId == m_checklistId)
        AppMessageDlg(FormatB(GetLangText(2002953, QStringLiteral("Ilyen fájl névvel (%s) már volt korábban szerviz "
                                                                  "ellenőrző lista definíció importálva ehhez a "
                                                                  "listához.%bKérem, növelje a verzió számot a fájl "
                                                                  "nevében.")),
                              {m_definitionFileName}),
                      mtWarning, mbOK);
    else
        AppMessageDlg(FormatB(GetLangText(2002954, QStringLiteral("Ilyen fájl névvel (%s) már volt korábban szerviz "
                                                                  "ellenőrző lista definíció importálva ehhez a "
                                                                  "listához (%s).%bKérem, növelje a verzió számot a "
                                                                  "fájl nevében.")),
                              {m_definitionFileName, owner.checklistName}),
                      mtWarning, mbOK);
    return false;
}

bool Tfrm_checklist_xls_import::CheckSheets(TChecklistWorkbookCells &cells)
{
    // Only the first missing sheet is reported; a workbook lacking two needs a second try to show
    // the other.
    const QString missing = MissingChecklistSheet(cells);
    if (missing.isEmpty())
        return true;
    if (auto *wait = findChild<Tfrm_Connecting *>())
        wait->close();
    AppMessageDlg(FormatB(GetLangText(2002955, QStringLiteral("A betöltendő fájlban nem létezik \"%s\" nevű fül!")),
                          {missing}),
                  mtWarning, mbOK);
    ciSetWindowState(SpreadSheet, ovwsNormal);
    ciDisconnect(SpreadSheet, true);
    return false;
}

// Writes from the top down, because each level needs the id the server returned for the one above:
// header, item, then the item's jobs and memos. False comes only from the user's No; a failing
// write throws.
bool Tfrm_checklist_xls_import::ImportSheets(TChecklistWorkbookCells &cells)
{
    ResetChecklistBeforeReimport(m_checklistId);
    if (!ChecklistInputStartsRight(cells)) {
        const QString sep = QStringLiteral("\n\r");
        const QString question =
            GetLangText(1012741, QStringLiteral("A \"Checklist_input\" fül első fejléce nem a \"0/01\" azonosítójú.")) +
            sep + GetLangText(1012742, QStringLiteral("A definíció hiányos vagy hibás lehet.")) + sep +
            GetLangText(1012743, QStringLiteral("Biztosan tovább lép?"));
        if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
            return false;
    }
    for (const TImportedChecklistGroup &group : ReadChecklistInput(cells)) {
        // Stays 0 for a group that is not visible. Its items are still written, but without a
        // header: a visible group whose header got id 40 gives its items refId 40, a hidden one
        // refId 0.
        int headerId = 0;
        if (group.visible) {
            TChecklistItem header;
            header.checklistId = m_checklistId;
            header.name = group.name;
            header.header = true;
            header.definitionFileIdent = group.ident;
            headerId = WriteChecklistItem(header);
        }
        for (const TImportedChecklistItem &imported : group.items) {
            TChecklistItem item;
            item.checklistId = m_checklistId;
            item.name = imported.name;
            item.refId = headerId;
            item.itemTypeId = imported.type;
            item.definitionFileIdent = imported.ident;
            const int itemId = WriteChecklistItem(item);
            for (const QString &code : imported.jobCodes) {
                TChecklistItemJob job;
                job.itemId = itemId;
                // Only the code is set, neither name nor prices; OpenChecklistItemJobs finds the
                // text to show by this code.
                job.fcjNode = code;
                WriteChecklistItemJob(job);
            }
            for (const QString &memo : imported.memos)
                WriteChecklistItemMemo(0, itemId, memo);
        }
    }
    // Reasons, preselections and master data hang on the checklist itself, so they need none of
    // the ids above.
    for (const QString &reason : ReadChecklistDenialReasons(cells))
        ImportChecklistDenialReason(m_checklistId, reason);
    for (const TImportedPreselect &p : ReadChecklistPreselects(cells))
        ImportChecklistPreselect(m_checklistId, p.texts, p.regFrom, p.regTo);
    for (const auto &[key, value] : ReadChecklistMasterData(cells))
        WriteChecklistMasterData(m_checklistId, key, value);
    return true;
}

bool Tfrm_checklist_xls_import::StoreDefinitionFile()
{
    try {
        TZCopy(qiro::masterdata::RegisterSession()).WriteToServer(m_workbookPath, QLatin1String(kChecklistStoreFolder), m_definitionFileName);
    } catch (const std::exception &e) {
        // The data are in; without the stored file the name stays unsaved, so the same
        // file can be imported again.
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    // Outside the try: the name is saved only once the file is stored, and a failure here goes up
    // to b_startClick as an error of the run.
    SaveDefinitionFileName(m_checklistId, m_definitionFileName);
    return true;
}

void ImportChecklistDefinition(int checklistId)
{
    // The key is 0 and not the checklist's id, so imports into different checklists exclude each
    // other too. The lock is declared before the window and thus outlives it.
    TRecordLock lock(QStringLiteral("CHECKLIST"), 0,
                     GetLangText(2002951, QStringLiteral("Ellenőrző lista import zárolás")),
                     GetLangText(2002952, QStringLiteral("Ellenőrző lista import már folyamatban van egy másik "
                                                         "példányban.")));
    if (!lock)
        return;
    Tfrm_checklist_xls_import window(checklistId, QApplication::activeWindow());
    window.exec();
}
