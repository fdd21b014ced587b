/*
 * Measures how fast the server answers, in two modal dialogs. The first has the server write a
 * test invoice, logs the server's own times beside the time seen by the client, and can save that
 * log to a file, at the latest when the window closes. The second averages a hundred echo calls
 * and stores the result with the workstation's terminal. Both runs hold a TRunGuard, and
 * exceptions from the server calls are caught in the click handlers and shown to the user.
 */
#include "frontoffice/scheduling/servertests.h"

#include "base/formatsettings.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "base/format.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "documents/output/gridexportprint.h"
#include "framework/filehelpers.h"
#include "invoicing/search/billheadersearch.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/terminal.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QSaveFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextStream>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// A text of the language file; a caption that has no id there stays as it is.
QString stText(int id, const char *text)
{
    // Ids of 0 and below skip the lookup, so the -30222 used in SaveLog shows its text exactly as
    // written here. The literals are UTF-8 because of the accented letters.
    return id > 0 ? GetLangText(id, QString::fromUtf8(text)) : QString::fromUtf8(text);
}

QVariant stCall(const QString &method, const QVariantList &args)
{
    return qiro::masterdata::RegisterCall(method, args);
}

// The run's number format: "." before the decimals and a blank between thousands; the
// workstation's settings and both buttons come back however the run ends.
class TRunGuard
{
public:
    // Keeps a copy of the current settings before the body changes them. The change applies to the
    // shared settings, so other code that reads them during the run sees it too. The buttons are
    // disabled to prevent a second start or a cancel in the middle, and both must outlive the
    // guard.
    TRunGuard(TZButton *start, TZButton *cancel) : m_start(start), m_cancel(cancel), m_kept(TFormatSettings::Current())
    {
        TFormatSettings run = m_kept;
        run.DecimalSeparator = QLatin1Char('.');
        run.ThousandSeparator = QLatin1Char(' ');
        TFormatSettings::SetCurrent(run);
        m_start->setEnabled(false);
        m_cancel->setEnabled(false);
    }
    // Runs on a normal end, an early return and an exception alike. The buttons are simply
    // enabled, without regard to their state before the run.
    ~TRunGuard()
    {
        TFormatSettings::SetCurrent(m_kept);
        m_start->setEnabled(true);
        m_cancel->setEnabled(true);
    }
    // A copy would restore the settings and buttons a second time, possibly while the run is still
    // going.
    TRunGuard(const TRunGuard &) = delete;
    TRunGuard &operator=(const TRunGuard &) = delete;

private:
    TZButton *m_start;
    TZButton *m_cancel;
    TFormatSettings m_kept;
};

TZButton *stButton(QWidget *parent, const char *name, int textId, const char *text)
{
    auto *b = new TZButton(stText(textId, text), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace

QString SpeedTestTimeText(const QDateTime &moment)
{
    // The milliseconds without leading zeros.
    return moment.toString(QStringLiteral("yyyy.MM.dd hh:mm:ss.")) + QString::number(moment.time().msec());
}

QString SpeedTestMillisecondsText(double milliseconds)
{
    return qiro::FormatFloatPattern(QStringLiteral(",0.000"), milliseconds, QLatin1Char('.'), QLatin1Char(' '));
}

Tfrm_speed_test::Tfrm_speed_test(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_speed_test"));
    setWindowTitle(stText(1012700, "Bizonylat felírási teszt"));
    auto *page = new QVBoxLayout(this);
    // The caption is used in the explanation and again on the button; any "&" shortcut mark is
    // taken out for the explanation, where it would show as a character.
    const QString invoicesCaption = stText(0, "Felírt számlák");
    l_info = new QLabel(this);
    l_info->setObjectName(QStringLiteral("l_info"));
    l_info->setWordWrap(true);
    l_info->setText(QStringLiteral("Ez a funkció raktári szállítói számlát készít teszt ügyfélnek.\n"
                                   "50 darab cikket véterlez be (TEST1..TEST50). A \"%1\" funkcóval az elkészült "
                                   "számla megtekinthető, és stornózható. \n"
                                   "Ezen számlák technikai számlák, és bekerülnek a könyveésre.\n"
                                   "Ha lekönyvelte, le kell könyvelni a stornó párját is.")
                        .arg(QString(invoicesCaption).remove(u'&')));
    page->addWidget(l_info);
    m_result = new QPlainTextEdit(this);
    m_result->setObjectName(QStringLiteral("m_result"));
    m_result->setReadOnly(true);
    page->addWidget(m_result, 1);
    auto *file = new QHBoxLayout;
    file->addWidget(new QLabel(stText(0, "Fájl név:"), this));
    e_fname = new QLineEdit(this);
    e_fname->setObjectName(QStringLiteral("e_fname"));
    file->addWidget(e_fname, 1);
    b_browse = stButton(this, "b_browse", 0, "Talló&z");
    file->addWidget(b_browse);
    b_save = stButton(this, "b_save", 0, "Log mentése");
    file->addWidget(b_save);
    page->addLayout(file);
    auto *buttons = new QHBoxLayout;
    b_start = stButton(this, "b_start", 1000380, "Start");
    b_invoices = stButton(this, "b_invoices", 0, "Felírt számlák");
    b_cancel = stButton(this, "b_cancel", 1000036, "Mégsem");
    buttons->addWidget(b_start);
    buttons->addWidget(b_invoices);
    buttons->addStretch(1);
    buttons->addWidget(b_cancel);
    page->addLayout(buttons);
    resize(620, 460);

    connect(b_start, &QPushButton::clicked, this, &Tfrm_speed_test::b_startClick);
    connect(b_save, &QPushButton::clicked, this, [this] { SaveLog(); });
    connect(b_browse, &QPushButton::clicked, this, &Tfrm_speed_test::b_browseClick);
    connect(b_invoices, &QPushButton::clicked, this, &Tfrm_speed_test::b_invoicesClick);
    connect(b_cancel, &QPushButton::clicked, this, &QWidget::close);
    // The save button depends on the file name and on the log. Typing is covered by this
    // connection, new log lines by the call in addLine.
    connect(e_fname, &QLineEdit::textChanged, this, &Tfrm_speed_test::updateSaveButton);
    // Must come after all the widgets exist, because it reads the log and the name field and sets
    // the button. With the log still empty it starts disabled.
    updateSaveButton();
    FinishCreate();
}

// Appends to the log and scrolls to its end, so the newest line stays in view.
void Tfrm_speed_test::addLine(const QString &line)
{
    m_result->appendPlainText(line);
    m_result->verticalScrollBar()->setValue(m_result->verticalScrollBar()->maximum());
    updateSaveButton();
}

void Tfrm_speed_test::updateSaveButton()
{
    // The name is trimmed just as in SaveLog, so blanks alone do not enable the button.
    b_save->setEnabled(!m_result->toPlainText().isEmpty() && !e_fname->text().trimmed().isEmpty());
}

void Tfrm_speed_test::b_startClick()
{
    try {
        // Declared inside the try block, so it is destroyed before the catch runs: by the time an
        // error is shown, the number format and the buttons are already restored.
        TRunGuard run(b_start, b_cancel);
        // The two client times enclose the whole call, so their difference holds the transport as
        // well as the server's work. Set against the server's total_time, it shows how much was
        // spent on the way.
        const QDateTime start = QDateTime::currentDateTime();
        addLine(FormatB(stText(1012705, "Teszt indítása: %s"), {SpeedTestTimeText(start)}));
        const QVariant reply = stCall(QStringLiteral("stock.write_test_supply"), {});
        const QDateTime end = QDateTime::currentDateTime();
        addLine(FormatB(stText(1012707, "Felírt számla: %s"), {JsonReadStr(reply, QStringLiteral("inv_number"))}));
        addLine(FormatB(stText(1012708, "Szerver művelet kezdete: %s"),
                        {JsonReadStr(reply, QStringLiteral("server_start"))}));
        addLine(FormatB(stText(1012709, "Szerver művelet vége: %s"),
                        {JsonReadStr(reply, QStringLiteral("server_end"))}));
        addLine(FormatB(stText(1012710, "Szerver végrehajtási idő: %s msec."),
                        {JsonReadStr(reply, QStringLiteral("total_time"))}));
        addLine(FormatB(stText(1012706, "Teszt vége: %s"), {SpeedTestTimeText(end)}));
        // The difference is in whole milliseconds, so the decimals are zeros: a run of 1.25
        // seconds gives 1250 and is logged as "1 250.000".
        addLine(FormatB(stText(1012711, "Teljes végrehajtási idő: %s msec."),
                        {SpeedTestMillisecondsText(double(start.msecsTo(end)))}));
        // An empty line separates this run from the next, as the log gathers all runs until the
        // window closes.
        addLine(QString());
        // New results make the log unsaved again, so closeEvent will see to it even if an earlier
        // run was saved.
        m_saved = false;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

// Writes the log to the file named in the field and returns true only once the file is in place. A
// missing name, a refused target or a file error returns false.
bool Tfrm_speed_test::SaveLog()
{
    m_saved = true;
    const QString name = e_fname->text().trimmed();
    if (name.isEmpty()) {
        AppMessageDlg(stText(1011022, "Export file name required !"), mtInformation, mbOK);
        e_fname->setFocus();
        return false;
    }
    // The normalized name goes back into the field, so the user sees the path that is really
    // written.
    const QString target = Tfrm_cxGridExportPrint::NormalizeExportFileName(name);
    e_fname->setText(target);
    if (!ConfirmExportTarget(target))
        return false;
    // Written aside and put in place whole, so a failed write leaves an earlier log as it was.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        AppMessageDlg(FormatB(stText(1011037, "Error %s with message %s"), {QStringLiteral("EFCreateError"),
                                                                             file.errorString()}),
                      mtError, mbOK, mbOK, stText(2102226, "Export failed"));
        return false;
    }
    QTextStream out(&file);
    // The window title heads the file, followed by the log line by line, including the empty lines
    // between runs.
    out << windowTitle() << '\n';
    const QStringList lines = m_result->toPlainText().split(u'\n');
    for (const QString &line : lines)
        out << line << '\n';
    // The stream keeps text in its own buffer; without the flush, commit could put a file in place
    // that lacks the end of the log.
    out.flush();
    // QSaveFile remembers an earlier write error and then fails here, which is why the lines above
    // are written without a check of their own.
    if (!file.commit()) {
        AppMessageDlg(FormatB(stText(1011037, "Error %s with message %s"), {QStringLiteral("EWriteError"),
                                                                             file.errorString()}),
                      mtError, mbOK, mbOK, stText(2102226, "Export failed"));
        return false;
    }
    AppMessageDlg(FormatB(stText(-30222, "Saving file (%s) terminated successfully."), {target}), mtInformation,
                  mbOK);
    return true;
}

// Only asks for a name and puts it in the field; saving is left to the caller. False means the
// user chose nothing and the field is unchanged.
bool Tfrm_speed_test::browse()
{
    const QFileInfo given(e_fname->text().trimmed());
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("sd_log"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog opens in the typed folder only if that exists, but the typed file name is offered
    // either way. For "logs/run1.txt" it opens in "logs", taken from the working directory, with
    // "run1.txt" filled in.
    if (!e_fname->text().trimmed().isEmpty() && given.absoluteDir().exists())
        dialog.setDirectory(given.absolutePath());
    if (!e_fname->text().trimmed().isEmpty())
        dialog.selectFile(given.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // Setting the text also triggers updateSaveButton through textChanged.
    e_fname->setText(dialog.selectedFiles().first());
    return true;
}

void Tfrm_speed_test::b_browseClick()
{
    if (browse())
        SaveLog();
}

void Tfrm_speed_test::b_invoicesClick()
{
    // The test invoices without the reversed ones and the reversals, where they can be
    // seen and reversed.
    TInvoiceHeaderSearchArgs args;
    args.owner = this;
    args.invoiceNumber = QStringLiteral("TEST");
    args.stornoFlags = 4 | 8;
    args.fieldList = {12, 8, 5, 1};
    ShowInvoiceHeaderSearch(args);
}

void Tfrm_speed_test::closeEvent(QCloseEvent *event)
{
    // A log nobody saved is kept: in the given file, else where the user says.
    if (!m_saved) {
        // The close goes ahead whatever happens here: after a cancelled file dialog or a failed
        // save the event still reaches TZForm.
        if (!e_fname->text().trimmed().isEmpty())
            SaveLog();
        else if (browse())
            SaveLog();
        m_saved = true;
    }
    TZForm::closeEvent(event);
}

Tfrm_http_test::Tfrm_http_test(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frm_http_test"));
    setWindowTitle(stText(1013300, "HTTP sebességteszt"));
    auto *page = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(stText(0, "Átlagos válaszidő (msec):"), this));
    ne_value = new TZCurrencyEdit(this);
    ne_value->setObjectName(QStringLiteral("ne_value"));
    ne_value->SetDisplayFormat(QStringLiteral(",##0.00;-,##0.00"));
    // Only a finished run sets the value, so the field accepts no typing.
    ne_value->setReadOnly(true);
    row->addWidget(ne_value, 1);
    page->addLayout(row);
    auto *buttons = new QHBoxLayout;
    b_start = stButton(this, "b_start", 1000380, "Start");
    b_terminals = stButton(this, "b_terminals", 9664009, "Terminál lista");
    b_cancel = stButton(this, "b_cancel", 1000036, "Mégsem");
    buttons->addWidget(b_start);
    buttons->addWidget(b_terminals);
    buttons->addStretch(1);
    buttons->addWidget(b_cancel);
    page->addLayout(buttons);
    connect(b_start, &QPushButton::clicked, this, &Tfrm_http_test::b_startClick);
    connect(b_terminals, &QPushButton::clicked, this, [] { ShowTerminalRegister(); });
    connect(b_cancel, &QPushButton::clicked, this, &QWidget::close);
    FinishCreate();
}

void Tfrm_http_test::b_startClick()
{
    try {
        TRunGuard run(b_start, b_cancel);
        // An elapsed timer and not the clock time: it counts in nanoseconds and is not disturbed
        // when the system clock is adjusted.
        QElapsedTimer timer;
        timer.start();
        // The calls run one after another, each waiting for its answer. If one throws, the loop
        // ends without an average and the field keeps its former value.
        for (int i = 0; i < 100; ++i)
            stCall(QStringLiteral("ClientSupportInterface.echo"), {QStringLiteral("test")});
        // Nanoseconds to milliseconds, then divided by the number of calls: 250,000,000 ns in
        // total are 250 ms, or 2.5 ms per call. The 100 has to stay equal to the loop's limit.
        const double value = double(timer.nsecsElapsed()) / 1e6 / 100.0;
        // Shown before it is stored, so the user sees the result even when there is no terminal or
        // the storing call fails.
        ne_value->SetValue(value);
        // A workstation that is no installed terminal has nowhere to keep the value.
        Tdata_mod *dm = Tdata_mod::Instance();
        // A missing data module counts as no terminal.
        const int terminal = dm ? dm->TerminalId() : 0;
        if (terminal <= 0) {
            AppMessageDlg(QStringLiteral("Ez a munkaállomás nincs terminálként telepítve, a mérés nem tárolható."),
                          mtWarning, mbOK);
            // The guard also ends on this return, so the buttons come back once the message is
            // closed.
            return;
        }
        stCall(QStringLiteral("ClientSupportInterface.write_httptest_to_terminal"), {terminal, value});
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
}

// Runs the dialog modally and returns when it is closed; without an owner it is placed over the
// active window.
void ShowSpeedTest(QWidget *owner)
{
    Tfrm_speed_test form(owner ? owner : QApplication::activeWindow());
    form.exec();
}

void ShowHttpTest(QWidget *owner)
{
    Tfrm_http_test form(owner ? owner : QApplication::activeWindow());
    form.exec();
}
