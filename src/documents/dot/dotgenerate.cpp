// Turning an office template into a finished document: the word processor or the
// spreadsheet of the template package makes or opens the document in the background,
// a caller's routine fills its fields, and the finished document is handed to the
// user. The office runs headless, so "showing the office with the document" means
// saving it and opening the saved file with the desktop's application for its type.

#include "documents/dot/dotdm.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/formhelpers.h"
#include "controls/zcaptionctrls.h"
#include "controls/zmessagedlg.h"
#include "documents/dot/dottemplates.h"
#include "documents/output/browserform.h"
#include "documents/output/printdialog.h"
#include "framework/filehelpers.h"
#include "office/ovcomponents.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/shellmessages_p.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

namespace {

// The document is handed to the desktop's application for its type. A workstation whose
// office suite runs headless has none: its PDF is shown in the program's own viewer then,
// unless the user already had it on paper or on the screen from the print dialog; without
// a PDF the user is told where the document lies.
void genShow(const QString &fileName, const QString &pdf = QString(), bool pdfSeen = false)
{
    if (qiro::OpenUrl(QUrl::fromLocalFile(fileName)))
        return;
    if (!pdf.isEmpty()) {
        if (!pdfSeen)
            ShowBrowser(pdf, true, false, 1, QString(), false);
        return;
    }
    AppMessageDlg(FormatB(QStringLiteral("A dokumentum nem nyitható meg, a fájl helye:%b%s"),
                          {QDir::toNativeSeparators(fileName)}),
                  mtInformation, mbOK);
}

void genLetMessagesRun()
{
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void genBringToFront()
{
    if (QWidget *window = QApplication::activeWindow()) {
        window->raise();
        window->activateWindow();
    }
}

QString genNotInstalledText(int officeKind)
{
    return FormatB(GetLangText(2205821, QStringLiteral("Nincs \"%s\" alkalmazás telepítve.")),
                   {officeKind == 0 ? GetLangText(1014006, QStringLiteral("Szövegszerkesztő"))
                                    : GetLangText(1014007, QStringLiteral("Táblázatkezelő"))});
}

bool genPackageHas(int officeKind)
{
    if (officeKind == 0)
        return DotWordProcessorInstalled();
    TOVPackage *package = DotOfficePackage();
    return package && package->IsSpreadSheetInstalled();
}

QString genOfficeFailureText(const EOVOfficeError &e)
{
    const QString nl = QStringLiteral("\n");
    return GetLangText(4000161, QStringLiteral("Dokumentum generálás külső Office alkalmazásban sikertelen!")) + nl + nl +
           QStringLiteral(" - ") +
           FormatB(GetLangText(2204308, QStringLiteral("Lehet, hogy az office alkalmazás zárolja a fájlt,%b   ezért "
                                                       "zárja be az office összes futó ablakát!"))) +
           nl + QStringLiteral(" - ") +
           GetLangText(2204309, QStringLiteral("Indítsa újra a Qiro2 -t, majd ismételje meg a kívánt műveletet!")) + nl +
           nl + FormatB(QStringLiteral("Error %s With message %s"), {QString::fromLatin1(e.ClassName()), e.Message()});
}

QString genWaitText()
{
    return GetLangText(4300678, QStringLiteral("Dokumentum generálás külső Office alkalmazásban folyamatban ..."));
}

// One run of a component: connected for the call, the wait window and cursor while
// it works, the document saved to saveAs (and, with pdfAs, its PDF where the office
// makes one) and closed in the office, then the finished message and the saved file
// shown. An office error is reported (or, with onOfficeError, handed to it) and gives
// false; other errors pass to the caller. Every way out restores the cursor,
// disconnects and closes the wait window.
bool genRunDocument(TZOVCustomOffice *component, const std::function<void()> &build, const QString &saveAs,
                 const QString &finishedText, const std::function<void()> &onOfficeError = {},
                 const QString &pdfAs = QString(), bool tellWhere = true)
{
    std::unique_ptr<Tfrm_Connecting> wait;
    bool cursor = false;
    const auto cleanUp = [&] {
        if (cursor)
            RestoreCursor();
        cursor = false;
        try {
            if (component->Active() && component->Office() && component->Office()->GetDocOpen())
                component->CloseDoc(false);
        } catch (const std::exception &) {
            // The document stays with the office; nothing more to lose here.
        }
        try {
            component->SetActive(false);
        } catch (const std::exception &) {
        }
        wait.reset();
    };
    try {
        component->SetActive(false);
        wait = qiro::detail::ShowWaitWindow(genWaitText());
        ShowWaitCursor();
        cursor = true;
        component->SetWindowState(ovwsHidden);
        if (!component->Office()) {
            cleanUp();
            return false;
        }
        build();
        component->SaveDoc(saveAs);
        QString pdf = pdfAs;
        if (!pdf.isEmpty()) {
            // A PDF the office cannot make leaves the document itself as the print.
            try {
                component->SavePDF(pdf);
            } catch (const EOVOfficeError &) {
                pdf.clear();
            }
            if (!pdf.isEmpty() && !QFileInfo::exists(pdf))
                pdf.clear();
            if (pdf.isEmpty())
                QFile::remove(pdfAs);
        }
        component->CloseDoc(false);
        wait.reset();
        genBringToFront();
        RestoreCursor();
        cursor = false;
        QString finished = finishedText;
        if (!pdfAs.isEmpty() && tellWhere) {
            finished += QLatin1Char('\n') +
                        GetLangText(9517648, QStringLiteral("A dokumentum helye: %s"))
                            .replace(QStringLiteral("%s"), QDir::toNativeSeparators(saveAs));
            if (!pdf.isEmpty())
                finished += QLatin1Char('\n') + GetLangText(9517649, QStringLiteral("PDF változata: %s"))
                                                    .replace(QStringLiteral("%s"), QDir::toNativeSeparators(pdf));
        }
        if (!finished.isEmpty())
            AppMessageDlg(finished, mtInformation, mbOK);
        cleanUp();
        // The paper goes through the print dialog as every other print's does.
        const bool pdfSeen = !pdf.isEmpty() && ShowChoosePrinterForPdf(QApplication::activeWindow(), pdf,
                                                                       QFileInfo(saveAs).completeBaseName());
        genShow(saveAs, pdf, pdfSeen);
        return true;
    } catch (const EOVOfficeError &e) {
        cleanUp();
        genLetMessagesRun();
        genBringToFront();
        if (onOfficeError)
            onOfficeError();
        else
            AppMessageDlg(genOfficeFailureText(e), mtError, mbOK);
        return false;
    } catch (...) {
        cleanUp();
        throw;
    }
}

QString genFinishedText(const QString &title)
{
    return (title.isEmpty() ? GetLangText(1008081, QStringLiteral("Bizonylat")) : title) + QLatin1Char(' ') +
           GetLangText(1008082, QStringLiteral("generálás véget ért."));
}

QString genTempFolder()
{
    QString folder;
    Tdata_mod::GetWindowsTempDir(folder);
    return folder;
}

// The document of a print is a file of its own: an earlier print of the same template,
// which the user may still have open, is never written over.
QString genFreshDocumentName(const QString &path)
{
    if (!QFileInfo::exists(path))
        return path;
    const QFileInfo info(path);
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_');
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 2;; ++n)
        if (const QString candidate = stem + QString::number(n) + suffix; !QFileInfo::exists(candidate))
            return candidate;
}

// A print from a template is a document the user keeps: it goes to the user's documents
// folder under a name that says what it is, the title (else the template's name) and
// the record's number, never over an earlier one. Characters a file name cannot hold
// (a contract number's '/') become '_'.
QString genKeptDocumentName(const QString &title, const QString &number, const QString &suffix)
{
    QString base = title.simplified();
    if (!number.trimmed().isEmpty())
        base += (base.isEmpty() ? QString() : QStringLiteral(" ")) + number.trimmed();
    for (QChar &c : base)
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    if (base.isEmpty())
        base = GetLangText(1008081, QStringLiteral("Bizonylat"));
    const QString folder = GetDocumentsPath();
    QDir().mkpath(folder);
    return genFreshDocumentName(folder + base + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
}

} // namespace

QString KeptDocumentNumber(const QString &first, const QString &second, const QString &third)
{
    for (const QString *number : {&first, &second, &third})
        if (!number->trimmed().isEmpty())
            return number->trimmed();
    return QString();
}

bool GenerateFromTemplate(const TDotFillProc &fieldSheetProc, const TDotHistoryWriter &writer,
                          const TDotFillIdProc &fillProc, int recordId, const QString &extraText,
                          const QString &templateCode, const QString &title, int officeKind,
                          const QString &documentNumber)
{
    EnsureDotDM();
    if (!IsDotEnabled() || !FetchDotTemplate(templateCode, 0, officeKind) || CurrentDotTemplate().fileName.isEmpty())
        return false;
    const TCurrentDotTemplate current = CurrentDotTemplate();
    TdotDM &m = *DotDM();
    m.numberMode = current.kind;
    genLetMessagesRun();
    // A print is recorded only when the office can make the document: a missing word
    // processor or spreadsheet must not leave a history entry of a print that never was.
    if (!genPackageHas(officeKind)) {
        AppMessageDlg(genNotInstalledText(officeKind), mtWarning, mbOK);
        return false;
    }
    const int printHistId =
        writer ? writer(recordId, extraText, current.fileName, templateCode, current.displayName, officeKind) : 0;
    if (printHistId == -1)
        return false;
    m.WordProc()->SetActive(false);
    m.SpreadSheet()->SetActive(false);
    const QString document = genKeptDocumentName(title.trimmed().isEmpty() ? current.displayName : title,
                                                 documentNumber, QFileInfo(current.documentPath).suffix());
    const QString pdf = genFreshDocumentName(QFileInfo(document).path() + QLatin1Char('/') +
                                             QFileInfo(document).completeBaseName() + QStringLiteral(".pdf"));
    if (officeKind == 0)
        return genRunDocument(
            m.WordProc(),
            [&] {
                m.WordProc()->NewDoc(current.templatePath);
                if (fillProc)
                    fillProc(printHistId);
                m.WordProc()->RefreshVariables();
            },
            document, genFinishedText(title), {}, pdf);
    return genRunDocument(
        m.SpreadSheet(),
        [&] {
            m.SpreadSheet()->NewDoc(current.templatePath);
            if (fieldSheetProc)
                fieldSheetProc();
            if (fillProc)
                fillProc(printHistId);
            m.SpreadSheet()->SetSheetIndex(0);
        },
        document, genFinishedText(title), {}, pdf);
}

bool GenerateFromServerFile(const TDotFillIdProc &fillProc, int argument, const QString &serverFileName,
                            int officeKind, const QString &printFileName, const QString &title)
{
    EnsureDotDM();
    TdotDM &m = *DotDM();
    const QString serverPath = QStringLiteral("dot/") + serverFileName;
    TZCopy copy(Tdata_mod::Instance()->GetAppSession());
    // Only a plain file name reaches the folder: a stored name never leads elsewhere.
    if (serverFileName.isEmpty() || QFileInfo(serverFileName).fileName() != serverFileName ||
        !copy.ExistsOnServer(serverPath)) {
        AppMessageDlg(FormatB(GetLangText(2204783, QStringLiteral("A riport beolvasása a szerverről sikertelen, %s fájl "
                                                                  "nem található!")),
                              {serverPath}),
                      mtWarning, mbOK);
        return false;
    }
    m.WordProc()->SetActive(false);
    m.SpreadSheet()->SetActive(false);
    const QString suffix = QFileInfo(printFileName).suffix();
    const QString local = genTempFolder() + serverFileName + (suffix.isEmpty() ? QStringLiteral(".dot") : QLatin1Char('.') + suffix);
    copy.ReadFromServer(serverPath, local);
    if (!genPackageHas(officeKind)) {
        AppMessageDlg(genNotInstalledText(officeKind), mtWarning, mbOK);
        return false;
    }
    m.numberMode = officeKind + 1;
    const QString document =
        genFreshDocumentName(genTempFolder() + serverFileName + DotDocumentExtension(ActiveDotApplication(), officeKind + 1));
    const QString finished = genFinishedText(title);
    // A print made again reaches paper as the first one did, through its PDF; it is a work
    // file, so the closing message names no place.
    const QString pdf = genFreshDocumentName(QFileInfo(document).path() + QLatin1Char('/') +
                                             QFileInfo(document).completeBaseName() + QStringLiteral(".pdf"));
    if (officeKind == 0) {
        genRunDocument(
            m.WordProc(),
            [&] {
                m.WordProc()->OpenDoc(local);
                if (fillProc)
                    fillProc(argument);
                m.WordProc()->RefreshVariables();
            },
            document, finished, {}, pdf, false);
        return true;
    }
    genRunDocument(
        m.SpreadSheet(),
        [&] {
            m.SpreadSheet()->OpenDoc(local);
            if (fillProc)
                fillProc(argument);
            m.SpreadSheet()->SetSheetIndex(0);
        },
        document, finished, {}, pdf, false);
    return true;
}

namespace {

// A field list or a local file: made new (empty file name) or opened, filled by the
// routines in turn, saved under fileName and shown.
void genListDocument(int officeKind, const QString &openName, const QString &fileName,
                     std::initializer_list<TDotFillProc> fills, const std::function<void()> &onOfficeError = {})
{
    EnsureDotDM();
    TdotDM &m = *DotDM();
    m.numberMode = officeKind + 1;
    TZOVCustomOffice *component = officeKind == 0 ? static_cast<TZOVCustomOffice *>(m.WordProc()) : m.SpreadSheet();
    const QVector<TDotFillProc> routines(fills);
    genRunDocument(
        component,
        [&] {
            if (openName.isEmpty())
                component->NewDoc(QString());
            else
                component->OpenDoc(openName);
            for (const TDotFillProc &fill : routines)
                if (fill)
                    fill();
        },
        fileName, GetLangText(1008084, QStringLiteral("Lista generálás véget ért.")), onOfficeError);
}

} // namespace

void GenerateWordFieldList(const QString &targetFile, const TDotFillProc &first, const TDotFillProc &second)
{
    genListDocument(0, QString(), targetFile, {first, second});
}

void GenerateSheetFieldList(const QString &targetFile, const TDotFillProc &fill)
{
    genListDocument(1, QString(), targetFile, {fill});
}

// The opened file is saved where it lies: the headless office keeps nothing open for
// the user, so the filled file is what the desktop's application then shows.
void OpenWordDocumentFilled(const QString &fileName, const TDotFillProc &fill)
{
    genListDocument(0, fileName, fileName, {fill});
}

// A spreadsheet the office cannot open goes to the desktop's application as it is.
void OpenSheetDocumentFilled(const QString &fileName, const TDotFillProc &fill)
{
    genListDocument(1, fileName, fileName, {fill}, [fileName] { genShow(fileName); });
}
