/*
 * Writes the invoices of a period as PDF files into a folder, together with their attachments,
 * which depending on the company are either merged into the invoice's file or stored beside it
 * under numbered names. Start locks the window, checks the folder and calls ExportInvoicePdfs,
 * which handles one invoice after the other and stamps each with its export date once its files
 * are in place. Later runs leave stamped invoices out unless a repeat is asked for, so a run that
 * broke off can simply be started again. In unattended mode the window starts itself when shown
 * and closes itself at the end; its dialog result then tells the caller whether the run succeeded.
 */
#include "exchange/reports/voucherpdfexport.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "documents/print/invoicedocument.h"
#include "exchange/jobs/jobshelpers.h"
#include "finance/desks/deskgrid.h"
#include "framework/filehelpers.h"
#include "framework/ui/idletimer.h"
#include "invoicing/cashdesk/countdown.h"
#include "masterdata/attachments/attachmentstore.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace qiro::exchange;

namespace {

// How long the closing message of an unattended run stays up before the window closes by itself.
constexpr int kCountdownSeconds = 30;
// The merge of one attachment may take this long before the invoice counts as failed.
constexpr int kMergeLimitMs = 60000;

QString vpText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Start writes the folder under this section and key and ShowVoucherPdfExport reads it back, so
// both must use the same pair.
const QString kSection = QStringLiteral("VNKINI_STORE");
const QString kKey = QStringLiteral("voucher_pdf_export_dir");

// Joins a day and a fixed time, for example 2024-03-05 and "23:59:59" to "2024-03-05 23:59:59". An
// unset day gives a null string, which pairs with the "is null" tests of the query that leave that
// side of the period open.
QString vpDay(const QDate &d, const char *time)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd ")) + QLatin1String(time) : QString();
}

// Replaces target by source (an existing target is removed first).
bool vpMove(const QString &source, const QString &target)
{
    // QFile::rename does not overwrite an existing file, so the target has to go first. If it
    // cannot be removed, the source stays where it is.
    if (QFileInfo::exists(target) && !QFile::remove(target))
        return false;
    return QFile::rename(source, target);
}

// Appends the attachment to the invoice's PDF with the poppler tool: the merged file
// replaces the invoice's only when the tool finished well within its time.
bool vpMergePdf(const QString &folder, const QString &invoicePdf, const QString &attachment)
{
    // The tool writes to a third file in the same folder, so the invoice's PDF stays intact until
    // the merge has succeeded, and the final step is a plain rename.
    const QString merged = invoicePdf + QStringLiteral(".merged");
    QProcess process;
    process.setWorkingDirectory(folder);
    // A local event loop waits for the tool and keeps the window repainting in the meantime;
    // whichever comes first, the end, an error or the time limit, leaves it.
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    // Needed besides finished, because a program that cannot be started reports an error and never
    // emits finished.
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    process.start(QStringLiteral("pdfunite"), {invoicePdf, attachment, merged});
    limit.start(kMergeLimitMs);
    // If the start has already failed, the quit signal came before the loop ran and would be lost.
    // Without this test the loop would then wait for the whole limit.
    if (process.state() != QProcess::NotRunning)
        loop.exec();
    // Still running after the loop means that the time ran out. The short wait lets the killed
    // process end before its output file is removed.
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(2000);
    }
    // Exit status and code alone are not enough: for a program that never started they still read
    // as a normal exit with 0. UnknownError is the value QProcess holds while no error has
    // occurred, and a missing output file has size 0.
    const bool ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
                    process.error() == QProcess::UnknownError && QFileInfo(merged).size() > 0;
    if (!ok) {
        QFile::remove(merged);
        return false;
    }
    return vpMove(merged, invoicePdf);
}

} // namespace

// Decides more than the merging: ExportInvoicePdfs also takes the file name and the working folder
// from it. The comparison is exact and case-sensitive, and every other code, an empty one
// included, gets separate files.
bool VoucherPdfMergesAttachments(const QString &companyCode)
{
    return companyCode == QLatin1String("p70") || companyCode == QLatin1String("q39");
}

// Only builds and connects the window. The unattended flag is set afterwards by the caller, so
// nothing here may depend on it.
Tvoucher_pdf_export_frm::Tvoucher_pdf_export_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("voucher_pdf_export_frm"));
    setWindowTitle(vpText(9616001, "PDF Export"));
    pMain = new QWidget(this);
    pMain->setObjectName(QStringLiteral("pMain"));
    pButtons = new QWidget(this);
    pButtons->setObjectName(QStringLiteral("pButtons"));
    deExportFileDir = new TZDirectoryEdit(pMain);
    deExportFileDir->setObjectName(QStringLiteral("deExportFileDir"));
    lExportFileDir = new QLabel(vpText(4000858, "Export könyvtár"), pMain);
    lExportFileDir->setObjectName(QStringLiteral("lExportFileDir"));
    lExportFileDir->setBuddy(deExportFileDir);
    de_from_date = new TZDateEdit(pMain);
    de_from_date->setObjectName(QStringLiteral("de_from_date"));
    de_to_date = new TZDateEdit(pMain);
    de_to_date->setObjectName(QStringLiteral("de_to_date"));
    rb_date_choi = ExchangeButton(pMain, "rb_date_choi", QStringLiteral("&---"));
    chk_reexport = new QCheckBox(vpText(9616002, "Újraexportálás"), pMain);
    chk_reexport->setObjectName(QStringLiteral("chk_reexport"));
    gg = new QProgressBar(pMain);
    gg->setObjectName(QStringLiteral("gg"));
    gg->setValue(0);
    gg->setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: #2e9e3e; }"));
    okbtn = ExchangeButton(pButtons, "okbtn", vpText(9616003, "Indítás"));
    okbtn->setDefault(true);
    cancelbtn = ExchangeButton(pButtons, "cancelbtn", vpText(2050014, "Kilépés"));

    auto *grid = new QGridLayout(pMain);
    grid->addWidget(lExportFileDir, 0, 0);
    grid->addWidget(deExportFileDir, 0, 1, 1, 3);
    grid->addWidget(new QLabel(vpText(9616004, "Időszak"), pMain), 1, 0);
    grid->addWidget(de_from_date, 1, 1);
    grid->addWidget(de_to_date, 1, 2);
    grid->addWidget(rb_date_choi, 1, 3);
    grid->addWidget(chk_reexport, 2, 1, 1, 3);
    grid->addWidget(gg, 3, 0, 1, 4);
    auto *buttons = new QHBoxLayout(pButtons);
    buttons->addStretch(1);
    buttons->addWidget(okbtn);
    buttons->addWidget(cancelbtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pMain);
    layout->addWidget(pButtons);
    setFixedSize(560, 200);

    // Gives the window 300 ms to appear before an unattended run begins. It clicks the button
    // instead of calling Start, so both modes take the same path, and a disabled button is left
    // alone.
    startTimer = new QTimer(this);
    startTimer->setObjectName(QStringLiteral("startTimer"));
    startTimer->setSingleShot(true);
    startTimer->setInterval(300);
    connect(startTimer, &QTimer::timeout, this, [this] {
        startTimer->stop();
        if (okbtn->isEnabled())
            okbtn->click();
    });
    connect(rb_date_choi, &QPushButton::clicked, this, [this] {
        // A fresh value for each click, so no choice is carried over from the last time the dialog
        // was open.
        int preset = -1;
        ShowDateIntervalDialog(QString(), de_from_date, de_to_date, preset);
    });
    connect(okbtn, &QPushButton::clicked, this, [this] { Start(); });
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

// Arms the timer only for a modal window, which exec makes it before showing. The flag therefore
// has to be set between construction and exec.
void Tvoucher_pdf_export_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (unattended && isModal())
        startTimer->start();
}

// Runs one export from lock to unlock. Two scope guards cover the early returns: the inner one
// unlocks the window, the outer one ends an unattended window whose run did not succeed. The inner
// block closes before accept is called, so the window is always restored first.
void Tvoucher_pdf_export_frm::Start()
{
    // Switched off so that a long export does not count as idle time; the inner guard switches it
    // on again.
    ConfigureIdleTimer(0, false);
    gg->setValue(0);
    SoftEnableChildren(false, pMain);
    SoftEnableChildren(false, pButtons);
    setResult(0);
    bool closeWithOk = false;
    // Unattended, a refused start ends the run with its failure instead of waiting for
    // nobody at an open window.
    bool refused = true;
    // Declared before the inner block, so it runs after the controls are restored. The reject is
    // queued and takes effect only when Start has returned to the event loop.
    const auto endRefused = qScopeGuard([this, &refused] {
        if (unattended && refused)
            QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
    });
    {
        const auto restore = qScopeGuard([this] {
            gg->setValue(0);
            SoftEnableChildren(true, pMain);
            SoftEnableChildren(true, pButtons);
            Tdata_mod *dm = Tdata_mod::Instance();
            // The parameter is in minutes and the timer wants milliseconds: 15 gives 900000. An
            // unattended run, a missing data module or a value of zero leaves the timer off.
            const int idle = dm && !unattended ? dm->GetSysParamInt(QStringLiteral("idle_timer")) : 0;
            if (idle > 0)
                ConfigureIdleTimer(idle * 60000, true);
        });
        const QString folder = deExportFileDir->text().trimmed();
        if (folder.isEmpty()) {
            // The label's text names the missing field; its & is just the keyboard mnemonic and is
            // taken out of the message.
            AppMessageDlg(FormatB(vpText(-30089, "%s required!"), {lExportFileDir->text().remove(u'&')}), mtError,
                          mbOK);
            if (deExportFileDir->isEnabled())
                deExportFileDir->setFocus();
            return;
        }
        // Also refuses a path that exists but is a file.
        if (!QFileInfo(folder).isDir()) {
            AppMessageDlg(FormatB(vpText(2102409, "\"%s\" könyvtár nem található!"), {folder}), mtError, mbOK);
            deExportFileDir->setFocus();
            return;
        }
        if (!ExportInvoicePdfs(folder))
            return;
        // From here on the run counts as done, even when no invoice matched the filter.
        refused = false;
        // Saved only after a successful run, so a folder that did not work is not proposed next
        // time.
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ProfileWriteString(kSection, kKey, folder);
        const QString done = vpText(4000363, "Feldolgozás befejeződött!");
        // With a user present the window stays open for another run. Unattended, the countdown's
        // answer decides: true closes the window as accepted, false leaves it open.
        if (!unattended)
            AppMessageDlg(done, mtInformation, mbOK);
        else
            closeWithOk = ShowCountdownDialog(
                kCountdownSeconds, windowTitle(),
                done + QStringLiteral("\n\n\n\n\n") +
                    vpText(-30140, "A program automatikusan bezárja önmagát a megadott idő után."));
    }
    if (closeWithOk)
        accept();
}

// For each invoice the order is fixed: create the PDF, add the attachments, move the file out of
// the working folder, stamp the invoice. The first failure ends the whole run with false, but the
// invoices stamped before it keep their files and their stamps.
bool Tvoucher_pdf_export_frm::ExportInvoicePdfs(const QString &exportFolder)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBSession *session = dm ? dm->GetAppSession() : nullptr;
    if (!session)
        return false;
    const QString company = dm->OwnSiteData().code;
    const bool merge = VoucherPdfMergesAttachments(company);
    // Made absolute and closed with a slash, because all later paths are built by appending a name
    // and the merge tool is started with its own working folder.
    const QString folder = QDir(exportFolder).absolutePath() + QLatin1Char('/');
    // When merging, the files are built in a subfolder, so the export folder receives only
    // complete invoices. Without merging both are the same folder and no final move is needed.
    const QString work = merge ? folder + QStringLiteral("tmp/") : folder;
    if (merge && !QDir().mkpath(work)) {
        AppMessageDlg(FormatB(vpText(2102409, "\"%s\" könyvtár nem található!"), {work}), mtError, mbOK);
        return false;
    }
    TZRpcClientDBQuery invoices;
    invoices.SetOwner(this);
    invoices.SetSession(session);
    // The left join looks for an earlier export stamp and keeps invoices without one. They pass
    // the date test through "data_dat is null", and a stamped invoice comes back only when
    // reexport is 'y'.
    invoices.SetSql({QStringLiteral(
        "select i.inv_id, replace(i.filing_prefix, '/', '_') filing_prefix, i.wkf_id, "
        "i.inv_year || '_' || substr(i.filing_prefix, 1, 2) || '_' || substr(i.filing_prefix, 3) fname "
        "from invoice i "
        "left join table_value t on t.record_id = i.inv_id "
        "and t.table_field_id = get_table_field_id('INVOICE', 'PDF_EXPORT_DATE') "
        "where exists (select 1 from prefix p where p.prefix_value = i.inv_prefix and p.in_out = 2 "
        "and p.is_receipt is null) "
        "and i.external_invoice_indicator is null and i.proforma is null "
        "and (:reexport = 'y' or t.data_dat is null) "
        "and (:date_from is null or i.perform_date >= :date_from) "
        "and (:date_to is null or i.perform_date <= :date_to) "
        "order by i.perform_date, i.inv_id")});
    BindQueryParam(invoices, QStringLiteral("reexport"),
                   chk_reexport->isChecked() ? QStringLiteral("y") : QStringLiteral("n"));
    BindQueryParam(invoices, QStringLiteral("date_from"), vpDay(DeskDay(de_from_date), "00:00:00"));
    // The last second of the day makes the closing date inclusive.
    BindQueryParam(invoices, QStringLiteral("date_to"), vpDay(DeskDay(de_to_date), "23:59:59"));
    TZRpcClientDBQuery attachments;
    attachments.SetOwner(this);
    attachments.SetSession(session);
    // An attachment belongs to the invoice directly or through its wkf_id. The test for a value
    // above zero keeps invoices without one from matching rows by a zero. Ordering by id keeps the
    // sequence, and so the numbers in the file names, the same on a repeat.
    attachments.SetSql({QStringLiteral(
        "select attachment_name, attachment_guid, attachment_dir from attachment "
        "where (inv_id = :inv_id or (:wkf_id > 0 and wkf_id = :wkf_id)) and deleted is null "
        "order by attachment_id")});
    TZRpcClientDBStoredProc stamp;
    stamp.SetSession(session);
    stamp.SetStoredProcName(QStringLiteral("write_table_value"));
    // Sets one input parameter by name. The two fixed ones are filled once here, the record id and
    // the time again for every invoice.
    const auto param = [&stamp](const char *name, TFieldType type, const QVariant &value) {
        stamp.ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), type, qiro::ParamType::Input,
                                                         value};
    };
    param("ptable", ftString, QStringLiteral("INVOICE"));
    param("pdata_name", ftString, QStringLiteral("PDF_EXPORT_DATE"));
    const QString archiveDir = AttachmentServerDir();
    // Remembers the invoice in progress for the exception message; it is still empty if opening
    // the query itself fails.
    QString current;
    try {
        invoices.Open();
        // A progress bar with the range 0 to 0 shows an endless busy animation, so an empty result
        // still gets a maximum of 1.
        gg->setRange(0, std::max(1, invoices.RecordCount()));
        for (invoices.First(); !invoices.Eof(); invoices.Next()) {
            const int invoiceId = invoices.FieldByName(QStringLiteral("inv_id"))->AsInteger();
            // The two ways name their files differently: year 2024 and filing prefix AB1234 give
            // 2024_AB_1234 when merging and AB1234 otherwise.
            const QString base = merge ? invoices.FieldByName(QStringLiteral("fname"))->AsString()
                                       : invoices.FieldByName(QStringLiteral("filing_prefix"))->AsString();
            current = base;
            // The name comes from the server: a name that would leave the folder stops the run.
            if (base.isEmpty() || PlainFileName(base) != base) {
                AppMessageDlg(FormatB(vpText(9616005, "Érvénytelen fájlnév: %s"), {base}), mtError, mbOK);
                return false;
            }
            const QString pdf = work + base + QStringLiteral(".pdf");
            QString error;
            // The error text of the PDF creation is shown if there is one; otherwise a general
            // message names the invoice.
            if (!InvoicePdf(session, invoiceId, pdf, &error)) {
                AppMessageDlg(error.isEmpty() ? vpText(9616006, "A számla PDF nem készült el: %s").replace(
                                                    QStringLiteral("%s"), base)
                                              : error,
                              mtError, mbOK);
                return false;
            }
            // The same query object serves all invoices, so it is bound anew before each opening
            // and closed on every way out of the loop below.
            BindQueryParam(attachments, QStringLiteral("inv_id"), invoiceId);
            BindQueryParam(attachments, QStringLiteral("wkf_id"),
                           invoices.FieldByName(QStringLiteral("wkf_id"))->AsInteger());
            attachments.Open();
            int number = 0;
            for (attachments.First(); !attachments.Eof(); attachments.Next()) {
                // Starts again at 1 for each invoice, so the second attachment of AB1234 is stored
                // as AB1234_2.pdf.
                ++number;
                const QString name = attachments.FieldByName(QStringLiteral("attachment_name"))->AsString();
                const QString dir = attachments.FieldByName(QStringLiteral("attachment_dir"))->AsString();
                // The folder stored with the attachment takes precedence; the general archive
                // folder stands in where it is empty.
                if (!ExtractAttachmentFile(this, attachments.FieldByName(QStringLiteral("attachment_guid"))->AsString(),
                                           dir.isEmpty() ? archiveDir : dir, name, QStringLiteral("zip"), work)) {
                    attachments.Close();
                    return false;
                }
                const QString unpacked = work + PlainFileName(name);
                if (!merge) {
                    if (!vpMove(unpacked, work + base + QStringLiteral("_") + QString::number(number) +
                                              QStringLiteral(".pdf"))) {
                        attachments.Close();
                        AppMessageDlg(FormatB(vpText(9616007, "A fájl nem írható: %s"), {unpacked}), mtError, mbOK);
                        return false;
                    }
                    continue;
                }
                // Each merge appends to the result of the one before, so the file grows in the
                // order of the query: invoice, first attachment, second attachment.
                const bool merged = vpMergePdf(work, pdf, unpacked);
                // The unpacked copy goes whether the merge worked or not, so it does not pile up
                // in the working folder.
                QFile::remove(unpacked);
                if (!merged) {
                    attachments.Close();
                    AppMessageDlg(FormatB(vpText(9616008, "A melléklet nem fűzhető a számlához: %s"), {name}),
                                  mtError, mbOK);
                    return false;
                }
            }
            attachments.Close();
            // Happens once, after the last attachment, and replaces the file of an earlier export.
            if (merge && !vpMove(pdf, folder + base + QStringLiteral(".pdf"))) {
                AppMessageDlg(FormatB(vpText(9616007, "A fájl nem írható: %s"), {folder + base + QStringLiteral(".pdf")}),
                              mtError, mbOK);
                return false;
            }
            // Comes after all file work: an invoice that failed on the way stays without a stamp
            // and is picked up by the next run.
            param("precord_id", ftInteger, invoiceId);
            param("pdata_dat", ftString, qiro::ClockNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            stamp.ExecProc();
            gg->setValue(gg->value() + 1);
            // Lets the progress bar repaint between invoices; Start has disabled the controls, so
            // the run is not meant to be started twice from here.
            QCoreApplication::processEvents();
        }
    } catch (const std::exception &e) {
        invoices.Close();
        AppMessageDlg(QString::fromUtf8(e.what()) + (current.isEmpty() ? QString() : QStringLiteral("\n") + current),
                      mtError, mbOK);
        return false;
    }
    invoices.Close();
    return true;
}

// Returns true only when the window was accepted, which Start does solely after an unattended run
// with its countdown. With a user at the window the result is false even if files were exported.
bool ShowVoucherPdfExport(bool unattended)
{
    Tvoucher_pdf_export_frm window(QApplication::activeWindow());
    window.unattended = unattended;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        window.deExportFileDir->setText(dm->ProfileReadString(kSection, kKey, QString()));
    // Proposes the last 30 days, for example from 2024-03-01 on 2024-03-31.
    window.de_from_date->SetDate(qiro::ToDateTime(qiro::ClockToday().addDays(-30)));
    return window.exec() == QDialog::Accepted;
}

// Registers the window under two names. The first reports success no matter how the export went,
// the second passes on its result. A missing argument reads as false and opens the window for a
// user.
void RegisterVoucherPdfExport()
{
    TModuleOpeners::Register(QStringLiteral("Open_voucher_pdf_export"), [](QWidget *, const QVariantList &args) {
        ShowVoucherPdfExport(args.value(0).toBool());
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tvoucher_pdf_export_frm"), [](QWidget *, const QVariantList &args) {
        return ShowVoucherPdfExport(args.value(0).toBool());
    });
}
