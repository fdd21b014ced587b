/*
 * Runs the print dialog, which sends a band report or a finished PDF file to a printer, a preview,
 * a saved file or an e-mail. ShowChoosePrinter and ShowChoosePrinterForPdf fill in a dialog's
 * public fields, then run it. Which of report and pdfFile is set decides the branch its button
 * handlers take. Finished actions raise printCount, previewCount and exportCount and mostly close
 * the dialog, while failed ones leave it open for another try. The entry functions read those
 * counters afterwards. Replaceable hooks supply the clock, the viewer, the save dialog and the
 * address chooser.
 */
#include "documents/output/printdialog.h"
#include "base/clock.h"

#include "base/exception.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zdialogs.h"
#include "controls/zmessagedlg.h"
#include "documents/output/browserform.h"
#include "documents/output/exportpanels.h"
#include "documents/output/printerbackend.h"
#include "documents/output/reportpreview.h"
#include "documents/report/bandreport.h"
#include "documents/report/reportexport.h"
#include "framework/filehelpers.h"
#include "framework/mailmessage.h"
#include "framework/ui/smallhelpers.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/runslot.h"

#include <algorithm>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

void pdShowMessage(const QString &text)
{
    AppMessageDlg(text, mtInformation, mbOK);
}

void pdErrorBox(const QString &text, const QString &caption = QString())
{
    AppMessageDlg(text, mtError, mbOK, mbOK, caption);
}

void pdWarning(const QString &text)
{
    AppMessageDlg(text, mtWarning, mbOK);
}

} // namespace

// Returns the text to show the user, or an empty string when no obstacle was found, so callers
// test the result with isEmpty(). Nothing is created or written here. The checks run from the
// coarsest to the finest: a folder given as the name, a missing folder, then missing write
// permission.
QString ExportFileNameProblem(const QString &fileName)
{
    const QString name = fileName.trimmed();
    const QString shown = QDir::toNativeSeparators(name);
    // The untranslated name is used for the checks; the form with native separators is only for
    // the messages.
    const QFileInfo info(name);
    // A folder typed where the file's name belongs: the user is told to add the name.
    if (name.endsWith(QLatin1Char('/')) || name.endsWith(QLatin1Char('\\')) || info.isDir())
        return GetLangText(9853101, QStringLiteral("A(z) \"%s\" egy mappa neve, nem fájlé: írja mögé a fájl nevét is!"))
            .replace(QStringLiteral("%s"), shown);
    // For a relative name such as "stock.pdf" absolutePath() yields the current directory, so that
    // directory is the one tested.
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return MissingFolderText(folder.absoluteFilePath());
    // An existing file is tested as well as its folder, because a read-only file in a writable
    // folder cannot be overwritten. A file that does not exist yet needs only the folder.
    if (!folder.isWritable() || (info.exists() && !info.isWritable()))
        return GetLangText(9853103, QStringLiteral("A(z) \"%s\" mappába nincs írási joga: válasszon másik mappát!"))
            .replace(QStringLiteral("%s"), QDir::toNativeSeparators(folder.absoluteFilePath()));
    return QString();
}

// Fills the two placeholders of one translated template, the first with the class name and the
// second with the message. A std::runtime_error saying "disk full" is no Exception, so the default
// template gives "Error Exception with message disk full".
QString ExportErrorText(const std::exception &e)
{
    const auto *ex = dynamic_cast<const Exception *>(&e);
    QString text = GetLangText(1011037, QStringLiteral("Error %s with message %s"));
    // Only the first placeholder is replaced here. QString::replace with a search text would put
    // the class name into both.
    text.replace(text.indexOf(QStringLiteral("%s")), 2,
                 ex ? QString::fromLatin1(ex->ClassName()) : QStringLiteral("Exception"));
    // A translation may carry a single placeholder; the message is then left out. The message goes
    // in last, so a "%s" inside it stays as it is.
    const int second = text.indexOf(QStringLiteral("%s"));
    if (second >= 0)
        text.replace(second, 2, QString::fromUtf8(e.what()));
    return text;
}

namespace {

// The file-name part of a title: the text after its last backslash or colon.
QString pdNamePart(const QString &text)
{
    // lastIndexOf gives -1 when the character is absent. With neither separator the cut is -1 and
    // mid(0) returns the whole text; "Sales\Stock" has its cut at 5 and gives "Stock".
    const int cut = std::max(text.lastIndexOf(QLatin1Char('\\')), text.lastIndexOf(QLatin1Char(':')));
    return text.mid(cut + 1);
}

} // namespace

// Returns a reference to one function object shared by the whole program, so assigning to the
// result replaces the viewer for later calls. The default hands the file to the desktop's
// associated program and reports whether that succeeded.
std::function<bool(const QString &)> &Tfrm_choose_printer::ViewerHook()
{
    static std::function<bool(const QString &)> hook = [](const QString &fileName) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
    };
    return hook;
}

// Called after an export to open the file. The default looks up ViewerHook() at each call, so a
// viewer replaced later takes effect here without touching this hook.
std::function<void(const QString &)> &Tfrm_choose_printer::OpenFileHook()
{
    static std::function<void(const QString &)> hook = [](const QString &fileName) {
        // A workstation without a program for the file still has the file: it is named,
        // not left unseen where the user never looked.
        if (!ViewerHook()(fileName))
            AppMessageDlg(GetLangText(0, QStringLiteral("A(z) %s fájl elkészült, de megnyitni nem sikerült."))
                              .replace(QStringLiteral("%s"), QDir::toNativeSeparators(fileName)),
                          mtWarning, mbOK);
    };
    return hook;
}

// The arguments are the owner, the starting path and the file filter. An empty result means the
// user cancelled, and b_browseClick then keeps the name already entered.
std::function<QString(QWidget *, const QString &, const QString &)> &Tfrm_choose_printer::SaveDialogHook()
{
    static std::function<QString(QWidget *, const QString &, const QString &)> hook =
        [](QWidget *owner, const QString &start, const QString &filter) {
            return QFileDialog::getSaveFileName(owner, QString(), start, filter);
        };
    return hook;
}

// Holds no function until one is assigned. The int and the two strings are passed by reference:
// partner id, partner text and address, which the chooser can change.
std::function<bool(QWidget *, int &, QString &, QString &)> &Tfrm_choose_printer::ChooseCusEmailAddress()
{
    // The partners' address chooser fills this in at the program's start.
    static std::function<bool(QWidget *, int &, QString &, QString &)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

// The time source for the stamp in proposed file names. Replacing it makes the names from
// normalize_filename predictable.
std::function<QDateTime()> &Tfrm_choose_printer::Clock()
{
    static std::function<QDateTime()> clock = [] { return qiro::ClockNow(); };
    return clock;
}

// Builds the widgets first, connects them next and only then fills the printer list, since the
// printer handler touches the labels and both print buttons. Later steps rely on this order.
Tfrm_choose_printer::Tfrm_choose_printer(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("frm_choose_printer"));
    setWindowTitle(GetLangText(1011039, QStringLiteral("Nyomtatás")));
    SetTopic(QStringLiteral("html/choose_printer.html"));

    // Printer panel.
    const TPrinterPanel printerPanel = CreatePrinterPanel(this, "l_status", "l_type", "l_port", "l_comment");
    cb_printers = printerPanel.printers;
    l_status = printerPanel.status;
    l_type = printerPanel.type;
    l_port = printerPanel.port;
    l_comment = printerPanel.comment;
    auto *printerForm = printerPanel.layout;

    // Button panel.
    auto button = [this](const char *name, const QString &text) {
        return NamedButton<QPushButton>(this, name, text);
    };
    b_preview = button("b_preview", GetLangText(1010069, QStringLiteral("&Képernyőre")));
    b_printer = button("b_printer", GetLangText(1010070, QStringLiteral("&Nyomtatóra")));
    b_cancel = button("b_cancel", GetLangText(1000149, QStringLiteral("&Mégsem")));
    b_pdf = button("b_pdf", GetLangText(4300480, QStringLiteral("&PDF")));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_preview);
    buttons->addWidget(b_printer);
    buttons->addWidget(b_pdf);
    buttons->addStretch(1);
    buttons->addWidget(b_cancel);

    // Export panel.
    p_export = new QWidget(this);
    p_export->setObjectName(QStringLiteral("p_export"));
    // The names in the braces become the object names of the page's widgets, in the order file
    // name, address, address button, subject and text.
    const TExportPages pages =
        CreateExportPages(p_export, {"e_filename", "ceEmailAddress", "b_emailchoose", "e_subject", "m_text"});
    pg_export = pages.pages;
    e_filename = pages.fileName;
    b_browse = pages.browse;
    ceEmailAddress = pages.address;
    b_emailchoose = pages.chooseAddress;
    e_subject = pages.subject;
    m_text = pages.text;
    exportbtn = new QPushButton(GetLangText(1011007, QStringLiteral("&Export")), p_export);
    exportbtn->setObjectName(QStringLiteral("exportbtn"));
    // In a dialog an auto-default button takes over the Enter key once it has the focus. Switching
    // that off leaves Enter to the default button, print or preview.
    exportbtn->setAutoDefault(false);
    auto *formatBox = new QGroupBox(GetLangText(1011008, QStringLiteral("Export format")), p_export);
    rb_pdf = new QRadioButton(GetLangText(4300481, QStringLiteral("PDF")), formatBox);
    rb_pdf->setObjectName(QStringLiteral("rb_pdf"));
    rb_xls = new QRadioButton(QStringLiteral("XLS"), formatBox);
    rb_xls->setObjectName(QStringLiteral("rb_xls"));
    rb_html = new QRadioButton(QStringLiteral("HTML"), formatBox);
    rb_html->setObjectName(QStringLiteral("rb_html"));
    rb_xml = new QRadioButton(QStringLiteral("XML"), formatBox);
    rb_xml->setObjectName(QStringLiteral("rb_xml"));
    auto *formats = new QVBoxLayout(formatBox);
    for (QRadioButton *rb : {rb_pdf, rb_xls, rb_html, rb_xml})
        formats->addWidget(rb);
    rb_pdf->setChecked(true);
    auto *destBox = new QGroupBox(GetLangText(1011009, QStringLiteral("export to")), p_export);
    // Radio buttons exclude one another within the same parent. The separate group box keeps the
    // destination choice independent of the format choice.
    rb_tofile = new QRadioButton(GetLangText(1011010, QStringLiteral("Fájlba")), destBox);
    rb_tofile->setObjectName(QStringLiteral("rb_tofile"));
    rb_tomail = new QRadioButton(GetLangText(1011011, QStringLiteral("E-mailben")), destBox);
    rb_tomail->setObjectName(QStringLiteral("rb_tomail"));
    rb_tofile->setChecked(true);
    auto *dest = new QVBoxLayout(destBox);
    dest->addWidget(rb_tofile);
    dest->addWidget(rb_tomail);
    auto *side = new QVBoxLayout;
    side->addWidget(formatBox);
    side->addWidget(destBox);
    side->addWidget(exportbtn);
    auto *exportLayout = new QHBoxLayout(p_export);
    exportLayout->setContentsMargins(0, 0, 0, 0);
    exportLayout->addWidget(pg_export, 1);
    exportLayout->addLayout(side);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(printerForm);
    layout->addLayout(buttons);
    layout->addWidget(p_export);

    // The clicked signals of the radio buttons come from the user, not from setChecked(). Code
    // that checks a button must call the handler itself if it wants the page or the file name
    // updated.
    connect(cb_printers, &QComboBox::currentIndexChanged, this, [this] { cb_printersClick(); });
    connect(b_printer, &QPushButton::clicked, this, [this] { b_printerClick(); });
    connect(b_preview, &QPushButton::clicked, this, [this] { b_previewClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { b_cancelClick(); });
    connect(b_pdf, &QPushButton::clicked, this, [this] { b_pdfClick(); });
    connect(exportbtn, &QPushButton::clicked, this, [this] { exportbtnClick(); });
    connect(rb_tofile, &QRadioButton::clicked, this, [this] { rb_tofileClick(); });
    connect(rb_tomail, &QRadioButton::clicked, this, [this] { rb_tomailClick(); });
    for (QRadioButton *rb : {rb_pdf, rb_xls, rb_html, rb_xml})
        connect(rb, &QRadioButton::clicked, this, [this] { rb_pdfClick(); });
    connect(b_browse, &QPushButton::clicked, this, [this] { b_browseClick(); });
    connect(b_emailchoose, &QToolButton::clicked, this, [this] { ceEmailAddressButtonClick(); });

    // ZFormCreate: the documents folder, the printers with the default selected.
    m_initialDir = GetDocumentsPath();
    TPrinterBackend &backend = TPrinterBackend::Current();
    const QStringList printers = backend.Printers();
    noPrinter = printers.isEmpty();
    defaultPrinterIndex = backend.DefaultPrinter();
    FillPrinterList(cb_printers, printers, defaultPrinterIndex);
    // currentIndexChanged fires only when the index really changes, so the state of the printer is
    // brought up to date explicitly. This also covers an empty list, where there is nothing to
    // select.
    cb_printersClick();
    // The width is fixed from the size hint after the list is filled, so the hint takes the filled
    // widgets into account.
    setFixedWidth(sizeHint().width());
    FinishCreate();
}

Tfrm_choose_printer::~Tfrm_choose_printer() = default;

// Puts the focus on the likeliest next step. Print gets it only when it is both default and
// enabled; otherwise an enabled preview is preferred. With no usable printer the focus goes to the
// export side: the name field while it is empty, else the export button.
void Tfrm_choose_printer::showEvent(QShowEvent *e)
{
    TZForm::showEvent(e);
    if (b_printer->isDefault() && b_printer->isEnabled())
        b_printer->setFocus();
    else if (b_preview->isEnabled())
        b_preview->setFocus();
    else if (e_filename->text().isEmpty())
        e_filename->setFocus();
    else
        exportbtn->setFocus();
}

// Shows the chosen printer's details and enables print and preview together. The enabled state
// doubles as the "printer usable" flag, which b_printerClick and b_previewClick test again because
// they can be called without a click.
void Tfrm_choose_printer::cb_printersClick()
{
    const bool ready = ShowPrinterState({cb_printers, l_status, l_type, l_port, l_comment, nullptr});
    b_printer->setEnabled(ready);
    b_preview->setEnabled(ready);
}

// Returns true when the dialog was closed as accepted and false when it should stay open;
// ShowChoosePrinter uses this to decide whether a direct print still needs the window. There are
// three cases: a PDF file without a report, neither of them, and a report, which wins if both are
// set.
bool Tfrm_choose_printer::b_printerClick()
{
    if (!report && !pdfFile.isEmpty()) {
        if (!b_printer->isEnabled())
            return false;
        try {
            // Each copy is a separate job. With copies at 3 the file is sent three times, and a
            // value of 0 or less still prints once.
            for (int copy = 0; copy < std::max(1, copies); ++copy)
                TPrinterBackend::Current().PrintPdf(pdfFile, title, cb_printers->currentText());
        } catch (const std::exception &e) {
            pdErrorBox(GetLangText(4000823, QStringLiteral("Nyomtatás sikertelen!")) +
                       QStringLiteral("\n\r") + QString::fromUtf8(e.what()));
            return false;
        }
        // Counts the action, not the copies: three copies raise printCount by one. A failed print
        // returns earlier and leaves the count alone.
        ++printCount;
        done(QDialog::Accepted);
        return true;
    }
    // With neither a report nor a PDF file there is nothing to print. The dialog still closes as
    // accepted, without raising a counter, so it can serve as a plain printer choice.
    if (!report) {
        done(QDialog::Accepted);
        return true;
    }
    if (!b_printer->isEnabled())
        return false;
    const QString printer = cb_printers->currentText();
    // A title given by the caller overrides the report's own. Without one, the report's title is
    // kept, and PrintJobTitle fills it only when it is empty, so the print job is not left to an
    // empty title.
    if (!title.isEmpty())
        report->Title = title;
    else if (report->Title.isEmpty())
        report->Title = PrintJobTitle(this);
    try {
        PrintReportCopies(*report, printer, copies);
    } catch (const std::exception &e) {
        pdErrorBox(GetLangText(4000823, QStringLiteral("Nyomtatás sikertelen!")) + QStringLiteral("\n\r") +
                   QString::fromUtf8(e.what()));
        return false;
    }
    ++printCount;
    done(QDialog::Accepted);
    return true;
}

// Follows the same three cases as b_printerClick. A preview from which the user printed raises
// both printCount and previewCount, one that was just closed raises previewCount only.
void Tfrm_choose_printer::b_previewClick()
{
    if (!report && !pdfFile.isEmpty()) {
        if (!b_preview->isEnabled())
            return;
        // The program's own viewer, whose print button prints on the printer chosen here.
        if (ShowBrowser(pdfFile, true, false, copies, cb_printers->currentText(), false))
            ++printCount;
        ++previewCount;
        done(QDialog::Accepted);
        return;
    }
    if (!report) {
        done(QDialog::Accepted);
        return;
    }
    if (!b_preview->isEnabled())
        return;
    if (!title.isEmpty())
        report->Title = title;
    else if (report->Title.isEmpty())
        report->Title = PrintJobTitle(this);
    try {
        // The preview works on the report by reference, so the report must outlive exec(). The
        // printer and the number of copies chosen here are passed on for printing from the
        // preview.
        TZReportPreview preview(*report, this, cb_printers->currentText(), copies);
        preview.exec();
        if (preview.Printed())
            ++printCount;
    } catch (const std::exception &e) {
        pdErrorBox(GetLangText(4000822, QStringLiteral("Nyomtatási előnézet létrehozása sikertelen!")) +
                   QStringLiteral("\n\r") + QString::fromUtf8(e.what()));
        // A preview that could not be built leaves this dialog open and previewCount unchanged.
        return;
    }
    ++previewCount;
    done(QDialog::Accepted);
}

void Tfrm_choose_printer::b_cancelClick()
{
    done(QDialog::Rejected);
}

// For a PDF file it saves a copy; for a report it runs the normal export with the PDF format
// checked. In both cases a successful result counts as a print as well as an export, which is what
// lets ShowChoosePrinterForPdf return true for a saved copy.
void Tfrm_choose_printer::b_pdfClick()
{
    if (!report && !pdfFile.isEmpty()) {
        QString error;
        // A false result with an empty error text shows no message and leaves the dialog open;
        // only a filled text is worth a warning.
        if (SavePdfFileCopy(pdfFile, &error)) {
            ++exportCount;
            ++printCount;
            done(QDialog::Accepted);
        } else if (!error.isEmpty()) {
            pdWarning(error);
        }
        return;
    }
    rb_pdf->setChecked(true);
    if (e_filename->text().isEmpty()) {
        // isHidden() tells whether the panel itself was hidden by ShowChoosePrinter. When it is
        // shown, the user types the name there, so the field just gets the focus.
        if (!p_export->isHidden()) {
            e_filename->setFocus();
            return;
        }
        // Without the export panel the file is asked for.
        const QString file = PdfFileNameHook()(SuggestedPdfFileName(pdNamePart(title)));
        if (file.isEmpty())
            return;
        e_filename->setText(file);
    }
    // A file that was not written (the export failed, overwriting it was declined) is no
    // print.
    const int exported = exportCount;
    // exportbtnClick returns nothing, so success is read from exportCount. If it was 0 before and
    // is 1 after, the print is counted; if it is still 0, nothing was exported.
    exportbtnClick();
    if (exportCount > exported)
        ++printCount;
}

// The result serves as the file suffix, as the format selector of exportTo and as the base of the
// profile section. It is empty when no format is checked, which callers must handle before
// exporting.
QString Tfrm_choose_printer::CheckedExtension() const
{
    if (rb_pdf->isChecked())
        return QStringLiteral("pdf");
    if (rb_html->isChecked())
        return QStringLiteral("html");
    if (rb_xls->isChecked())
        return QStringLiteral("xls");
    if (rb_xml->isChecked())
        return QStringLiteral("xml");
    return QString();
}

// Gives each format its own section, so that the last PDF name and the last XLS name are
// remembered apart: "pdf" becomes "PDF_FNAMES".
QString Tfrm_choose_printer::profileSection(const QString &extension) const
{
    return extension.toUpper() + QStringLiteral("_FNAMES");
}

// Serves all four format buttons. For a file the whole name is proposed again, because both the
// suffix and the remembered name depend on the format; for mail only the page is shown.
void Tfrm_choose_printer::rb_pdfClick()
{
    if (rb_tomail->isChecked())
        rb_tomailClick();
    else
        rb_tofileClick();
}

void Tfrm_choose_printer::rb_tomailClick()
{
    pg_export->setCurrentIndex(1);
}

// Proposes a full path. With a title, the remembered name supplies just the folder and the file
// name is built as title part, date, time and suffix; at 14:07:09 a title "Sales\Stock" ends in
// "Stock", the date, "140709" and "pdf", joined by dots. Without a title the remembered file name
// is reused. If both are empty the result is empty.
QString Tfrm_choose_printer::normalize_filename(const QString &titleText, const QString &rememberedName) const
{
    const QString extension = CheckedExtension();
    QString folder = rememberedName.isEmpty() ? m_initialDir : QFileInfo(rememberedName).absolutePath();
    // A remembered folder may have been deleted or be on a drive that is not connected, so the
    // documents folder takes its place.
    if (!QDir(folder).exists())
        folder = GetDocumentsPath();
    QString name;
    if (!titleText.isEmpty())
        name = pdNamePart(titleText) + QLatin1Char('.') + Clock()().toString(QStringLiteral("yyyyMMdd.hhmmss")) +
               QLatin1Char('.') + extension;
    else
        name = QFileInfo(rememberedName).fileName();
    // A slash left in the title would make filePath() point into a subfolder. "A/B" therefore
    // becomes "A_B".
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (name.isEmpty())
        return QString();
    return QDir(folder).filePath(name);
}

// Empties the field when the folder of the name does not exist, so a proposal that could not be
// written is not offered. An empty field is left as it is.
void Tfrm_choose_printer::checkFilename()
{
    const QString name = e_filename->text().trimmed();
    if (!name.isEmpty() && !QFileInfo(name).absoluteDir().exists())
        e_filename->clear();
}

// Shows the file page and replaces the name in the field with a new proposal, including one the
// user typed. The profile key is ownerName, so title and ownerName must be set before this runs.
void Tfrm_choose_printer::rb_tofileClick()
{
    pg_export->setCurrentIndex(0);
    const QString extension = CheckedExtension();
    if (extension.isEmpty())
        return;
    QString remembered;
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        try {
            // Reading the remembered name is a convenience. If it fails, the proposal is made as
            // if nothing had been remembered.
            remembered = dm->ProfileReadString(profileSection(extension), ownerName, QString());
        } catch (const std::exception &) {
            remembered.clear();
        }
    }
    e_filename->setText(normalize_filename(title, remembered));
    checkFilename();
}

void Tfrm_choose_printer::b_browseClick()
{
    const QString extension = CheckedExtension();
    // For "pdf" the filter reads "PDF files (*.pdf)".
    const QString filter = QStringLiteral("%1 files (*.%2)").arg(extension.toUpper(), extension);
    const QString chosen = SaveDialogHook()(this, e_filename->text(), filter);
    if (!chosen.isEmpty())
        e_filename->setText(chosen);
}

void Tfrm_choose_printer::ceEmailAddressButtonClick()
{
    // The chooser works on copies that start from the last choice. The members and the address
    // field change only when it reports success, so a cancelled choice leaves the earlier partner
    // and address intact.
    int partner = chosenPartnerId;
    QString partnerText = chosenPartnerText;
    QString address;
    if (qiro::RunSlot(ChooseCusEmailAddress(), "partners", false, this, partner, partnerText, address)) {
        ceEmailAddress->setText(address);
        chosenPartnerId = partner;
        chosenPartnerText = partnerText;
    }
}

// Writes the report in the given format; report must not be null. Failure is signalled in two
// ways: for PDF it returns false after the user has been told, for the other formats it throws
// with the error text and the caller shows the message.
bool Tfrm_choose_printer::exportTo(const QString &extension, const QString &fileName)
{
    QString error;
    bool ok = false;
    if (extension == QLatin1String("pdf")) {
        ok = report->ExportPdf(fileName, &error);
        // The second attempt goes through SaveReportAsPdf, which exports again and, if that fails
        // too, removes the file and shows the warning. Callers therefore add no message of their
        // own to a false result.
        if (!ok)
            ok = SaveReportAsPdf(*report, fileName);
        return ok;
    }
    if (extension == QLatin1String("html"))
        ok = qiro::report::ExportReportHtml(*report, fileName, &error);
    else if (extension == QLatin1String("xls"))
        ok = qiro::report::ExportReportXls(*report, fileName, &error);
    else
        ok = qiro::report::ExportReportXml(*report, fileName, &error);
    if (!ok)
        throw Exception(error);
    return ok;
}

// Runs the export for the checked destination and closes the dialog only on success, so after a
// failure the user can correct the entries and try again.
void Tfrm_choose_printer::exportbtnClick()
{
    if (CheckedExtension().isEmpty()) {
        pdShowMessage(GetLangText(1011016, QStringLiteral("Please choose any export format !")));
        rb_pdf->setFocus();
        return;
    }
    bool ok = false;
    if (rb_tofile->isChecked()) {
        ok = exporttofile();
        // The file of the name is opened, written now or kept when overwriting it was
        // declined; a name that could not be written opens nothing (a folder of the name).
        const QString name = e_filename->text().trimmed();
        if ((ok || ExportFileNameProblem(name).isEmpty()) && QFileInfo(name).isFile())
            OpenFileHook()(name);
    } else {
        ok = exporttomail();
    }
    if (ok)
        done(QDialog::Accepted);
}

// Checks in the order that spares the user needless questions: an empty name, a name that cannot
// be written, then overwriting. Returns true only after the file was written, with exportCount
// raised.
bool Tfrm_choose_printer::exporttofile()
{
    const QString name = e_filename->text().trimmed();
    if (name.isEmpty()) {
        pdShowMessage(GetLangText(1011022, QStringLiteral("Export file name required !")));
        e_filename->setFocus();
        return false;
    }
    // A name that cannot be written is told before anything is written or asked.
    if (const QString problem = ExportFileNameProblem(name); !problem.isEmpty()) {
        pdWarning(problem);
        e_filename->setFocus();
        return false;
    }
    // The default answer is No, so pressing Enter does not overwrite. Anything other than Yes ends
    // the export with the existing file untouched.
    if (QFileInfo::exists(name) &&
        AppMessageDlg(GetLangText(1011018, QStringLiteral("File already exists, do you want to owerwrite ?")),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return false;
    const QString extension = CheckedExtension();
    try {
        // The report is tested first because exportTo dereferences it.
        if (!report || !exportTo(extension, name))
            return false;
    } catch (const std::exception &e) {
        pdErrorBox(ExportErrorText(e), GetLangText(2102226, QStringLiteral("Export failed")));
        return false;
    }
    ++exportCount;
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        try {
            // Stored only after a successful export, under the same section and key that
            // rb_tofileClick reads, so a name that failed is not proposed next time.
            dm->ProfileWriteString(profileSection(extension), ownerName, name);
        } catch (const std::exception &) {
            // The export is done; only the proposal of the next one is lost.
        }
    }
    return true;
}

// Checks that the logged-in user has a usable address and the site has a mail server and port.
// Returns true when all are present; otherwise it returns false, after naming the first missing
// setting and whom to ask, or without a message when there is no data module. SendExportMail
// relies on this check having passed.
bool CheckExportMailSender(QString &smtpUserId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const TLoggedUserData &user = dm->LoggedUserData();
    const QString adminHint =
        GetLangText(1011046, QStringLiteral("Kérem értesítse a rendszergazdát, hogy állítsa be az Ön emailcímét a "
                                            "SECURITY Rendszerben!"));
    if (user.email.trimmed().isEmpty()) {
        pdShowMessage(GetLangText(1011045, QStringLiteral("\"%s\" email címe nincs megadva, mely adat szükséges a "
                                                          "riport elküldéséhez!"))
                          .replace(QStringLiteral("%s"), user.displayname) +
                      QStringLiteral("\r\n") + adminHint);
        return false;
    }
    if (!user.email.contains(QLatin1Char('@'))) {
        QString text = GetLangText(1011071, QStringLiteral("\"%s\" email címe: \"%s\" hibás!"));
        // The two placeholders are filled one after the other, first the display name, then the
        // address. Replacing every "%s" at once would put the name in both places.
        text.replace(text.indexOf(QStringLiteral("%s")), 2, user.displayname);
        text.replace(text.indexOf(QStringLiteral("%s")), 2, user.email);
        pdShowMessage(text + QStringLiteral("\r\n") + adminHint);
        return false;
    }
    // The mail login is the part before the at sign: "user@host" gives "user". It is assigned
    // before the site checks, so it counts only when the function returns true.
    smtpUserId = user.email.section(QLatin1Char('@'), 0, 0);
    const TOwnSiteData &site = dm->OwnSiteData();
    const QString siteHint = GetLangText(2102362, QStringLiteral("Kérem értesítse a rendszergazdát, hogy állítsa be a "
                                                                 "\"Telephely\" karbantartásban!"));
    if (site.smtp_server.trimmed().isEmpty()) {
        pdShowMessage(GetLangText(2102360, QStringLiteral("\"%s\" telephely \"SMTP szerver\" adata nincs megadva, mely "
                                                          "adat szükséges a riport elküldéséhez!"))
                          .replace(QStringLiteral("%s"), site.name) +
                      QStringLiteral("\r\n") + siteHint);
        return false;
    }
    if (site.smtp_port == 0) {
        pdShowMessage(GetLangText(2102361, QStringLiteral("\"%s\" telephely \"SMTP szerver port\" adata nincs megadva, "
                                                          "mely adat szükséges a riport elküldéséhez!"))
                          .replace(QStringLiteral("%s"), site.name) +
                      QStringLiteral("\r\n") + siteHint);
        return false;
    }
    return true;
}

// Validates the sender first and the form fields after it, exports into a temporary folder and
// mails the result. exportCount is raised only once the mail was sent; a file that was exported
// but not sent does not count.
bool Tfrm_choose_printer::exporttomail()
{
    QString smtpUserId;
    if (!CheckExportMailSender(smtpUserId))
        return false;
    if (ceEmailAddress->text().trimmed().isEmpty()) {
        pdShowMessage(GetLangText(1011043, QStringLiteral("Email To Address required !")));
        ceEmailAddress->setFocus();
        return false;
    }
    if (e_subject->text().trimmed().isEmpty()) {
        pdShowMessage(GetLangText(1011044, QStringLiteral("Email subject required !")));
        e_subject->setFocus();
        return false;
    }
    const QString extension = CheckedExtension();
    // A private folder for the attachment, gone with it.
    QTemporaryDir dir;
    if (!dir.isValid())
        return false;
    QString fileName = dir.filePath(QStringLiteral("eml.") + extension);
    if (extension == QLatin1String("pdf")) {
        // A PDF attachment is named after the title, with the time stamp. Without a title
        // normalize_filename falls back to the name passed in and the file stays "eml.pdf". The
        // other formats keep the plain "eml" name with their suffix.
        QString named = normalize_filename(title, fileName);
        fileName = dir.filePath(QFileInfo(named).fileName());
    }
    try {
        if (!report || !exportTo(extension, fileName))
            return false;
    } catch (const std::exception &e) {
        pdErrorBox(ExportErrorText(e), GetLangText(2102226, QStringLiteral("Export failed")));
        return false;
    }
    if (!SendRiportInEMail(ceEmailAddress->text(), e_subject->text(), m_text->toPlainText(), fileName, smtpUserId))
        return false;
    ++exportCount;
    return true;
}

bool Tfrm_choose_printer::SendRiportInEMail(const QString &recipients, const QString &subject, const QString &text,
                                            const QString &fileName, const QString &smtpUserId)
{
    return SendExportMail(recipients, subject, text, fileName, smtpUserId);
}

// Sends one file by one of two routes: through the application server when its smtp interface is
// available, otherwise directly to the site's mail server. Shows its own error messages and
// returns whether the mail was sent. Tdata_mod must exist, which CheckExportMailSender establishes
// beforehand.
bool SendExportMail(const QString &recipients, const QString &subject, const QString &text, const QString &fileName,
                    const QString &smtpUserId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const TLoggedUserData &user = dm->LoggedUserData();
    const TOwnSiteData &site = dm->OwnSiteData();
    QString to = recipients;
    // Semicolons, commas and spaces all separate recipients and become line breaks. "a; b" turns
    // into a, an empty line and b; the direct route drops the empty part and joins the rest as
    // "a;b".
    to.replace(QRegularExpression(QStringLiteral("[;, ]")), QStringLiteral("\n"));
    // Captures by reference, so it shows the recipients in their converted form. Both routes use
    // it, to show the settings the attempt was based on along with the error.
    auto failed = [&](const std::exception &e) {
        pdErrorBox(GetLangText(4000444, QStringLiteral("A(z) %s fájl küldése e-mailben sikertelen!"))
                       .replace(QStringLiteral("%s"), fileName) +
                   QStringLiteral("\n\r\n\r") + ExportErrorText(e) + QStringLiteral("\n\n") +
                   QStringLiteral("SMTPHost: %1\nSMTPPort: %2\nSMTPUserId: %3\nEmailUserName: %4\nEmailSendTo: %5\n"
                                  "EmailReplyTo: %6\n")
                       .arg(site.smtp_server)
                       .arg(site.smtp_port)
                       .arg(smtpUserId, user.email, to, user.email));
    };
    const QString plainName = QFileInfo(fileName).fileName();
    // On this route the attachment travels first: it is copied into the server's tmp folder, the
    // mail refers to it by its path there, and the copy is removed afterwards.
    if (dm->CheckInterface(QStringLiteral("smtp"), QString(), QStringLiteral("rpc"))) {
        TZRpcClientDBSession *session = dm->GetAppSession();
        try {
            session->GetCopy()->WriteToServer(fileName, QStringLiteral("tmp/"), plainName);
        } catch (const std::exception &e) {
            // Without its attachment the mail is not sent at all.
            pdErrorBox(GetLangText(4000443, QStringLiteral("A(z) %s fájl mentés szerverre sikertelen!"))
                           .replace(QStringLiteral("%s"), fileName) +
                       QStringLiteral("\n\r\n\r") + ExportErrorText(e) + QStringLiteral("\n\nLocal file: %1\nRemote file: \nRemote dir: tmp/\n").arg(fileName));
            return false;
        }
        bool sent = true;
        try {
            const QVariant env = session->Call(QStringLiteral("smtp.get_env"));
            QVariant mail;
            JsonNewObject(mail);
            // The sender address is the server's own, taken from its mail settings. The reply-to
            // header set below carries the user's address, so answers still reach the user.
            JsonPut(mail, QStringLiteral("send_from"), JsonReadStr(env, QStringLiteral("user_address")));
            JsonPut(mail, QStringLiteral("send_name"), site.name + QStringLiteral(", ") + user.displayname);
            JsonPut(mail, QStringLiteral("send_to"), to);
            JsonPut(mail, QStringLiteral("subject"), subject);
            JsonPut(mail, QStringLiteral("text"), text);
            QVariant headers;
            JsonNewObject(headers);
            JsonPut(headers, QStringLiteral("reply-to"), user.email);
            JsonPut(mail, QStringLiteral("custom_headers"), headers);
            JsonPut(mail, QStringLiteral("files"), QStringLiteral("/zcore/dav/files/tmp/") + plainName);
            session->Call(QStringLiteral("smtp.sendmail"), {mail});
        } catch (const std::exception &e) {
            failed(e);
            sent = false;
        }
        // Runs after a failed send as well as a successful one, so the uploaded copy does not stay
        // behind. A failure to remove it does not change the result.
        try {
            session->GetCopy()->RemoveFromServer(QStringLiteral("tmp/") + plainName);
        } catch (const std::exception &) {
            // The server's temporary folder is cleaned by the server as well.
        }
        // Once the upload has succeeded, the local file is deleted whatever the outcome of the
        // send. A caller must not expect to use it afterwards; the direct route leaves it in
        // place.
        QFile::remove(fileName);
        return sent;
    }
    try {
        SendMailMessage(smtpUserId, site.smtp_server, site.smtp_port, subject, text.split(QLatin1Char('\n')),
                        to.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(';')), user.email,
                        user.displayname, user.email, QString(), QString(), {fileName}, true);
    } catch (const std::exception &e) {
        failed(e);
        return false;
    }
    return true;
}

// Prepares the dialog for a report, tries a direct print if asked, and shows the window if that
// was not asked for or did not succeed. printerIndex goes in as the wanted printer and comes back
// as the selected one, even after a cancel; the counters return what was done.
void ShowChoosePrinter(QObject *owner, int &printerIndex, bool directPrint, bool printerIsDefault,
                       bool optionsAllowed, int &printCount, int &previewCount, int &exportCount,
                       qiro::report::TZBandReport *report, int exportFormats, bool flag, int copies,
                       const QString &title, const QString &emailAddress)
{
    Q_UNUSED(flag)
    Tfrm_choose_printer dialog(qobject_cast<QWidget *>(owner));
    dialog.title = title;
    dialog.copies = copies <= 0 ? 1 : copies;
    // Without printers the function returns before the output parameters are written, so they keep
    // the caller's values. Callers should initialise them.
    if (dialog.noPrinter) {
        pdShowMessage(GetLangText(1011017, QStringLiteral("There is no printer !")));
        return;
    }
    dialog.ownerName = owner ? owner->objectName() : QString();
    dialog.report = report;
    // Without options the window is shown rather than printing at once, preview is the default
    // button and the export panel is hidden.
    if (!optionsAllowed) {
        directPrint = false;
        printerIsDefault = false;
        exportFormats = 0;
    }
    // A document assigned to a printer this workstation does not have: the dialog opens
    // with no printer chosen and says why, instead of printing on the default unasked.
    const QString missingPrinter = Tdata_mod::MissingPrinterName(printerIndex);
    if (!missingPrinter.isEmpty()) {
        directPrint = false;
        dialog.cb_printers->setCurrentIndex(-1);
        // Must come before the texts below, because cb_printersClick fills the same labels and
        // would overwrite the message. With index -1 selected it also sets the state of the print
        // and preview buttons.
        dialog.cb_printersClick();
        dialog.l_status->setText(NoSuchPrinterText(missingPrinter));
        dialog.l_status->setStyleSheet(QStringLiteral("color: red"));
        for (QLabel *detail : {dialog.l_type, dialog.l_port, dialog.l_comment})
            detail->clear();
    } else {
        // An index outside the list falls back to the default printer. With three printers, 0 to 2
        // are taken as they are, while -1 and 3 select the default.
        const int index = printerIndex >= 0 && printerIndex < dialog.cb_printers->count() ? printerIndex
                                                                                          : dialog.defaultPrinterIndex;
        dialog.cb_printers->setCurrentIndex(index);
        dialog.cb_printersClick();
    }
    (printerIsDefault ? dialog.b_printer : dialog.b_preview)->setDefault(true);
    // exportFormats is a set of bit flags. Any bit shows the panel and enables the matching
    // formats; zero hides the panel and disables the formats.
    if (exportFormats != 0) {
        dialog.rb_pdf->setEnabled(exportFormats & ExportPdf);
        dialog.rb_html->setEnabled(exportFormats & ExportHtml);
        dialog.rb_xml->setEnabled(exportFormats & ExportXml);
        // XLS has no flag of its own in this test: it is offered together with PDF or HTML. A
        // value of ExportXml alone leaves it disabled.
        dialog.rb_xls->setEnabled(exportFormats & (ExportPdf | ExportHtml));
        dialog.e_subject->setText(title);
        dialog.ceEmailAddress->setText(emailAddress);
    } else {
        dialog.p_export->hide();
        for (QRadioButton *rb : {dialog.rb_pdf, dialog.rb_xls, dialog.rb_html, dialog.rb_xml})
            rb->setEnabled(false);
        dialog.adjustSize();
    }
    if (dialog.rb_pdf->isEnabled())
        dialog.rb_pdf->setChecked(true);
    // setChecked() sends no clicked signal, so the file name proposal is requested here. It needs
    // title and ownerName, both set above. The window is not shown yet, which is why isHidden() is
    // asked and not isVisible(), which would still be false.
    if (!dialog.p_export->isHidden() && dialog.rb_pdf->isEnabled())
        dialog.rb_tofileClick();
    bool show = true;
    // A direct print uses the dialog object without showing it. With no printer selected it is
    // skipped and the user gets the window.
    if (directPrint && dialog.cb_printers->currentIndex() >= 0) {
        TPrinterDetails details;
        bool ready = false;
        try {
            details = TPrinterBackend::Current().Details(dialog.cb_printers->currentText());
            // A printer busy with other jobs prints this one in its turn.
            ready = PrinterTakesJobs(details.status);
        } catch (const std::exception &) {
            // A printer whose details cannot be read counts as not ready, so the user sees the
            // dialog and can choose another one.
            ready = false;
        }
        // b_printerClick shows its own error when printing fails and returns false; the dialog
        // then opens so that the job is not lost.
        if (ready && dialog.b_printerClick())
            show = false;
    }
    if (show)
        dialog.exec();
    printerIndex = dialog.cb_printers->currentIndex();
    printCount = dialog.printCount;
    previewCount = dialog.previewCount;
    exportCount = dialog.exportCount;
}

// Runs the same dialog for a finished PDF file. Only pdfFile is set and no report, which leads the
// button handlers into their PDF branches; the export panel is hidden because its formats need a
// report. Returns true when the file was printed, previewed or saved as a copy.
bool ShowChoosePrinterForPdf(QObject *owner, const QString &pdfFile, const QString &title, int copies)
{
    Tfrm_choose_printer dialog(qobject_cast<QWidget *>(owner));
    dialog.title = title;
    dialog.copies = copies <= 0 ? 1 : copies;
    if (dialog.noPrinter) {
        pdShowMessage(GetLangText(1011017, QStringLiteral("There is no printer !")));
        return false;
    }
    dialog.ownerName = owner ? owner->objectName() : QString();
    dialog.pdfFile = pdfFile;
    dialog.cb_printers->setCurrentIndex(dialog.defaultPrinterIndex);
    dialog.cb_printersClick();
    dialog.b_printer->setDefault(true);
    dialog.p_export->hide();
    for (QRadioButton *rb : {dialog.rb_pdf, dialog.rb_xls, dialog.rb_html, dialog.rb_xml})
        rb->setEnabled(false);
    dialog.adjustSize();
    dialog.exec();
    return dialog.printCount > 0 || dialog.previewCount > 0;
}

// The short form for a report with all export formats. An index of -1 selects the default printer,
// the dialog is shown whenever a printer exists, and the counters are discarded. The empty title
// leaves the report its own title.
void PrintQuickReport(QObject *owner, qiro::report::TZBandReport *report, bool flag)
{
    int index = -1, printCount = 0, previewCount = 0, exportCount = 0;
    ShowChoosePrinter(owner, index, false, false, true, printCount, previewCount, exportCount, report,
                      ExportPdf | ExportHtml | ExportXml, flag, 1, QString(), QString());
}

// Passing 0 for the formats hides the export panel; the PDF button then asks for a file name
// itself, as b_pdfClick describes.
void PrintQuickReportNoExport(QObject *owner, qiro::report::TZBandReport *report, bool flag)
{
    int index = -1, printCount = 0, previewCount = 0, exportCount = 0;
    ShowChoosePrinter(owner, index, false, false, true, printCount, previewCount, exportCount, report, 0, flag, 1,
                      QString(), QString());
}

// Exports the report and tells the user about a failure itself, so callers need only the result.
// exportTo uses it as its second attempt.
bool SaveReportAsPdf(qiro::report::TZBandReport &report, const QString &fileName)
{
    QString error;
    if (report.ExportPdf(fileName, &error))
        return true;
    // A failed export may leave an incomplete file, which must not be mistaken for a good one.
    QFile::remove(fileName);
    // If the name or folder explains the failure, that reason is added on a second line; otherwise
    // only the general message is shown.
    const QString problem = ExportFileNameProblem(fileName);
    pdWarning(GetLangText(1013329, QStringLiteral("A %s file írása nem sikerült!")).replace(QStringLiteral("%s"), fileName) +
              (problem.isEmpty() ? QString() : QStringLiteral("\n") + problem));
    return false;
}
