/*
 * Runs the import windows that turn billing files into stored-procedure calls, one call per item.
 * In the shared form, button1Click calls convert, which checks the file name, resets the run with
 * beginRun, reads the items, passes each to sendItem and finishes in endRun; derived forms supply
 * the parsing, the procedure name and the log texts. The workbook forms replace the line loop with
 * reads of cell blocks. m_running, m_stop and m_closeAfterRun tie the loop to the buttons, because
 * clicks arrive inside the loop through processEvents. A scope guard calls setIdle however convert
 * ends. The Dealis window stands apart: it derives from TZForm directly and sends its rows in one
 * pass without a stop.
 */
#include "parts/billing/billingimport.h"

#include "base/cp1250.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/zfiledit.h"
#include "controls/zmessagedlg.h"
#include "framework/textfile.h"
#include "office/ovapi.h"
#include "office/ovbase.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "parts/core/billingdatalines.h"
#include "parts/orderfiles/pricelistimport.h"
#include "parts/stocktake/stocktakecalls.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <memory>

using namespace qiro::parts;

namespace {

// The caption doubles as state: button1Click starts a run only while button1 shows this text.
// Setting and comparing must therefore both go through this function, so that they use the same
// language text.
QString StartCaption()
{
    return GetLangText(1000380, QStringLiteral("Indítás"));
}
const QString OkCaption = QStringLiteral("Ok");

} // namespace

TBillingImportForm::TBillingImportForm(const QString &caption, const QString &procedure, QWidget *owner)
    : TZForm(owner), m_procedure(procedure)
{
    setWindowTitle(caption);
    Edit7 = new TZFilenameEdit(this);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Edit2 = StReadOnlyEdit(this, "Edit2", true);
    Edit3 = StReadOnlyEdit(this, "Edit3", true);
    button1 = new QPushButton(StartCaption(), this);
    button1->setObjectName(QStringLiteral("button1"));
    // As the default button, button1 also answers Enter: it starts the import first and closes the
    // window once the caption is "Ok".
    button1->setDefault(true);
    Button2 = new QPushButton(GetLangText(1000381, QStringLiteral("Megszakítás")), this);
    Button2->setObjectName(QStringLiteral("Button2"));

    auto *form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Importfájl"), this), Edit7);
    form->addRow(new QLabel(QStringLiteral("Feld.sorszám"), this), Edit2);
    form->addRow(new QLabel(QStringLiteral("Felírt új tétel"), this), Edit3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(600, 420);

    connect(button1, &QPushButton::clicked, this, StGuarded(this, [this] { button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

QString TBillingImportForm::fileName() const
{
    return UnquotedImportFileName(Edit7->text());
}

void TBillingImportForm::log(const QString &text)
{
    Memo1->appendPlainText(text);
}

// Does one of three things, tested in this order: during a run it asks for a stop and an accepted
// close, after a run it closes, otherwise it starts. The running test must come first, because the
// caption already reads "Ok" during a run and the second test would then close the window under
// the loop.
void TBillingImportForm::button1Click()
{
    if (m_running) {
        m_stop = true;
        m_closeAfterRun = QDialog::Accepted;
        return;
    }
    if (button1->text() != StartCaption()) {
        accept();
        return;
    }
    // The caption changes before convert, since convert puts "Start" back when the file is missing
    // or cannot be opened, which allows another try. Setting it afterwards would overwrite that.
    // The button stays disabled until setIdle.
    button1->setText(OkCaption);
    button1->setEnabled(false);
    convert();
}

// Where stopCloses is true, Stop also cancels the window: at once when idle, but during a run the
// wish is only stored for endRun. In the other forms a click before the first run has no effect,
// as beginRun clears m_stop.
void TBillingImportForm::Button2Click()
{
    m_stop = true;
    if (stopCloses()) {
        if (m_running)
            m_closeAfterRun = QDialog::Rejected;
        else
            TZForm::reject();
    }
}

// Tests the name without its quotes but shows the text as typed. A folder fails the isFile test as
// well. Callers must return on an empty result, because the message has been shown and the caption
// reset by then.
QString TBillingImportForm::existingFile()
{
    const QString name = fileName();
    if (!name.isEmpty() && QFileInfo(name).isFile())
        return name;
    AppMessageDlg(Edit7->text() + missingFileMessage(), mtError, mbOK);
    button1->setText(StartCaption());
    Edit7->setFocus();
    return {};
}

// Call it after the file checks have passed: from here on, reject and closeEvent pass a set
// m_running to HoldCloseWhileRunning, and the counters start again from zero.
void TBillingImportForm::beginRun()
{
    m_running = true;
    m_stop = false;
    m_read = m_written = 0;
    Edit2->setText(QStringLiteral("0"));
    Edit3->setText(QStringLiteral("0"));
    Button2->setEnabled(true);
}

// Counts an item as read whether or not the server took it, and as written only after ExecProc
// returned. Ten items with two refused leave 10 in Edit2 and 8 in Edit3. Only EZClientDBError is
// handled here; another exception leaves the loop and ends the run, with setIdle still called by
// the guard in convert.
void TBillingImportForm::sendItem(const TPriceListLine &item, const QString &source)
{
    try {
        // A new procedure object per item means that no parameter value of the previous item can
        // remain in the call.
        std::unique_ptr<TZRpcClientDBStoredProc> sp = StNewProc(this, m_procedure);
        for (const TPriceListValue &v : item.values)
            StPut(*sp, v.name.toLatin1().constData(), v.type, v.value);
        sp->ExecProc();
        Edit3->setText(QString::number(++m_written));
    } catch (const EZClientDBError &e) {
        logRefusal(source, e);
    }
    Edit2->setText(QString::number(++m_read));
}

// An empty log is what counts as a clean run, so a file without any items also reports success. A
// stopped run never reports success; it closes only if a close was asked for meanwhile.
void TBillingImportForm::endRun()
{
    const bool stopped = m_stop;
    // Cleared before accept or done, because the close handlers consult m_running and would
    // otherwise still treat the loop as active.
    m_running = false;
    if (!stopped && Memo1->toPlainText().isEmpty()) {
        TellPriceListImportOutcome(false, Edit7->text());
        accept();
        return;
    }
    // -1 stands for "no close asked for". Zero cannot, since QDialog::Rejected is 0 and is a valid
    // stored result.
    if (m_closeAfterRun >= 0)
        done(m_closeAfterRun);
}

// Also runs after the early returns of convert, where beginRun was never reached. It undoes the
// disabling of button1 done in button1Click; without it a wrong file name would leave the button
// dead.
void TBillingImportForm::setIdle()
{
    m_running = false;
    Button2->setEnabled(false);
    button1->setEnabled(true);
}

// Reads the text file line by line. The guard comes first so that the return for a missing file
// passes through setIdle too.
void TBillingImportForm::convert()
{
    const auto idle = qScopeGuard([this] { setIdle(); });
    const QString name = existingFile();
    if (name.isEmpty())
        return;
    beginRun();
    {
        // The reader has a block of its own, so it is destroyed before endRun shows a message or
        // closes the window.
        Text_File file(name, false);
        while (!m_stop) {
            const QByteArray bytes = file.ReadLine();
            // Both conditions are needed: a last line without a line end may arrive together with
            // Eof and must still be parsed, while an empty line in the middle of the file goes to
            // parseLine like any other.
            if (file.Eof && bytes.isEmpty())
                break;
            const QString line = DecodeUtf8OrCp1250(bytes);
            const TPriceListLine item = parseLine(line);
            if (item.outcome == TPriceListLine::Skip)
                continue;
            // A logged line counts as read unless it ends the run. Because the log is no longer
            // empty, endRun then leaves the window open for the user to read the entry. Skipped
            // lines are not counted at all.
            if (item.outcome == TPriceListLine::Log) {
                log(item.message);
                if (logEndsRun())
                    break;
                Edit2->setText(QString::number(++m_read));
                continue;
            }
            sendItem(item, line);
            // Lets a click on Stop or the close box through; it only sets flags, and the loop
            // condition sees them before the next line. Skipped and logged lines continue above
            // and do not reach this call.
            QApplication::processEvents();
        }
    }
    endRun();
}

void TBillingImportForm::reject()
{
    if (!HoldCloseWhileRunning(m_running, m_stop, m_closeAfterRun))
        TZForm::reject();
}

// The close box arrives here and Esc arrives in reject, so both need the same check. Ignoring the
// event keeps the form alive while convert is still on the stack.
void TBillingImportForm::closeEvent(QCloseEvent *event)
{
    if (HoldCloseWhileRunning(m_running, m_stop, m_closeAfterRun)) {
        event->ignore();
        return;
    }
    TZForm::closeEvent(event);
}

// --- Peugeot and Citroen ------------------------------------------------------------

Tpeugeot_billingimport_frm::Tpeugeot_billingimport_frm(QWidget *owner)
    : TBillingImportForm(QStringLiteral("Elektronikus szállítólevél import"),
                         QStringLiteral("import_peugeot_billing_data"), owner)
{
    setObjectName(QStringLiteral("peugeot_billingimport_frm"));
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        m_brandName = dm->CurrentBrandName();
        m_siteId = dm->CurrentSiteId();
    }
    // The test for an empty name is needed because at(0) requires at least one character; without
    // a brand the letter stays a null QChar. "Citroen" gives 'C'.
    m_brandLetter = m_brandName.isEmpty() ? QChar() : m_brandName.at(0).toUpper();
}

TPriceListLine Tpeugeot_billingimport_frm::parseLine(const QString &line)
{
    return PeugeotBillingLine(line, m_brandLetter, m_brandName, m_siteId);
}

void Tpeugeot_billingimport_frm::logRefusal(const QString &, const EZClientDBError &error)
{
    log(StockTakeServerMessage(error.Message()));
}

QString Tpeugeot_billingimport_frm::missingFileMessage() const
{
    return QStringLiteral(" file nem található!");
}

// --- Mercedes-Benz and Smart --------------------------------------------------------

Tmercedes_billingimport_frm::Tmercedes_billingimport_frm(QWidget *owner)
    : TBillingImportForm(GetLangText(1012623, QStringLiteral("Mercedes-Benz biling data import")),
                         QStringLiteral("import_mrcedes_billing_data_f"), owner)
{
    setObjectName(QStringLiteral("mercedes_billingimport_frm"));
}

// Puts the item's reference above the parser's message, in the same two-line shape that logRefusal
// uses, so that both kinds of log entry can be traced to their item. The run goes on, as
// logEndsRun is not overridden.
TPriceListLine Tmercedes_billingimport_frm::parseLine(const QString &line)
{
    TPriceListLine item = MercedesBillingLine(line);
    if (item.outcome == TPriceListLine::Log)
        item.message = MercedesBillingReference(line) + u'\n' + item.message;
    return item;
}

void Tmercedes_billingimport_frm::logRefusal(const QString &line, const EZClientDBError &error)
{
    // Both codes are reported here as an item already written; the workbook forms do so for -20001
    // alone.
    const bool written = error.ErrorCode() == -20001 || error.ErrorCode() == -20002;
    log(MercedesBillingReference(line) + u'\n' +
        (written ? GetLangText(1005914, QStringLiteral("Már felírt tétel!")) : StockTakeServerMessage(error.Message())));
}

QString Tmercedes_billingimport_frm::missingFileMessage() const
{
    // existingFile joins this text directly to the file name, hence the leading space.
    return u' ' + GetLangText(2002324, QStringLiteral("nem található!"));
}

// --- The workbook members -----------------------------------------------------------

namespace {

constexpr int WorkbookColumns = 13; // A..M
constexpr int WorkbookBlockRows = 1000;

// Rows of a read range as trimmed texts, column A first.
QList<QStringList> rangeRows(TZOVSpreadSheet &sheet, const QString &first, const QString &last)
{
    // Returns an empty list when there is no range or its value is not a two-dimensional array, so
    // callers index the result with value() and get empty texts instead of a failure.
    QList<QStringList> rows;
    TOVAbstractSheetRange *range = sheet.GetRange(first, last);
    const QVariant value = range ? range->GetValue() : QVariant();
    if (value.metaType() != QMetaType::fromType<VariantArray2D>())
        return rows;
    const VariantArray2D cells = value.value<VariantArray2D>();
    // The array's own bounds are used, so its first index does not matter; the lists returned
    // count from 0 in any case.
    for (int r = cells.LowBound(1); r <= cells.HighBound(1); ++r) {
        QStringList row;
        for (int c = cells.LowBound(2); c <= cells.HighBound(2); ++c)
            row << cells.At(r, c).toString().trimmed();
        rows << row;
    }
    return rows;
}

// The column letters of a 0-based column ("A", "Z", "AA", ...).
QString columnLetter(int column)
{
    // Letters have no zero digit, hence the c - 1 in each step. Column 12 gives c = 13, letter 12,
    // "M". Column 99 gives c = 100: 99 % 26 = 21 is "V", then c = 3 gives "C" in front, "CV".
    QString name;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

// Opens the workbook through the file-based package; false when it cannot be read.
bool openWorkbook(TZOVLocalProvider &provider, TZOVSpreadSheet &sheet, const QString &fileName)
{
    // Packages are registered before the provider's kind is chosen and the document opened. An
    // exception and a document that did not open both become false, so the caller shows one
    // message for either.
    try {
        RegisterOfficePackages();
        provider.SetOfficeKind(ovWorkbookFile);
        sheet.OpenDoc(fileName);
        return sheet.GetDocOpen();
    } catch (const std::exception &) {
        return false;
    }
}

void closeWorkbook(TZOVSpreadSheet &sheet)
{
    // Called from scope guards, possibly while another exception is on its way. An exception
    // leaving a guard's destructor would end the program, so it is held here.
    try {
        sheet.CloseDoc(false);
        sheet.SetActive(false);
    } catch (const std::exception &) {
        // Nothing was written to the workbook; closing it cannot lose anything.
    }
}

} // namespace

TWorkbookBillingImportForm::TWorkbookBillingImportForm(const QString &caption, const QString &procedure, int firstRow,
                                                       QWidget *owner)
    : TBillingImportForm(caption, procedure, owner), m_firstRow(firstRow)
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_siteId = dm->CurrentSiteId();
}

// Replaces the text loop but keeps its frame of existingFile, beginRun, sendItem and endRun.
// Guards run in reverse order of declaration: the workbook is closed first, while provider and
// sheet still exist, and setIdle comes last.
void TWorkbookBillingImportForm::convert()
{
    const auto idle = qScopeGuard([this] { setIdle(); });
    const QString name = existingFile();
    if (name.isEmpty())
        return;
    TZOVLocalProvider provider(this);
    TZOVSpreadSheet sheet(this);
    if (!openWorkbook(provider, sheet, name)) {
        AppMessageDlg(GetLangText(1012112, QStringLiteral("A fájl megnyitása nem sikerült!")), mtError, mbOK);
        button1->setText(StartCaption());
        Edit7->setFocus();
        return;
    }
    const auto closeSheet = qScopeGuard([&sheet] { closeWorkbook(sheet); });
    raise();
    const QString lastColumn = columnLetter(WorkbookColumns - 1);
    // Column 12 is "M", so this reads A1:M5. It is kept in a member because itemRow of the Suzuki
    // form takes values from it for each item.
    m_head = rangeRows(sheet, QStringLiteral("A1"), lastColumn + QStringLiteral("5"));
    const QString problem = checkSheet(m_head);
    if (!problem.isEmpty()) {
        // Returns before beginRun, so nothing has been sent or counted. The caption stays "Ok",
        // and the next click closes the window.
        log(problem);
        return;
    }
    beginRun();
    int blanks = 0;
    // With m_firstRow 6 the first block is rows 6 to 1005 and the next starts at 1006. The blank
    // count lives outside the loop, so a run of blanks may span two blocks.
    for (int top = m_firstRow; blanks < 3 && !stopAsked(); top += WorkbookBlockRows) {
        const QList<QStringList> rows =
            rangeRows(sheet, QStringLiteral("A%1").arg(top), lastColumn + QString::number(top + WorkbookBlockRows - 1));
        for (int i = 0; i < WorkbookBlockRows && blanks < 3 && !stopAsked(); ++i) {
            // Goes through all 1000 positions even if fewer rows were read; value() then gives an
            // empty list. The end of the data is thus found by the blank count, which relies on
            // itemRow not answering Send for an empty row.
            const QStringList cells = rows.value(i);
            const TPriceListLine item = itemRow(cells);
            // Whatever is not Send counts as blank, with no log entry and no change to the
            // counters.
            if (item.outcome != TPriceListLine::Send) {
                ++blanks;
                continue;
            }
            // Three blanks must follow each other directly: two blanks, an item and two more
            // blanks do not end the run.
            blanks = 0;
            sendItem(item, cells.join(u' '));
            QApplication::processEvents();
        }
    }
    endRun();
}

void TWorkbookBillingImportForm::logRefusal(const QString &, const EZClientDBError &error)
{
    log(error.ErrorCode() == -20001 ? GetLangText(1005914, QStringLiteral("Már felírt tétel!"))
                                    : StockTakeServerMessage(error.Message()));
}

QString TWorkbookBillingImportForm::missingFileMessage() const
{
    return QStringLiteral(" file nem található!");
}

Tsuzuki_billingimport_frm::Tsuzuki_billingimport_frm(QWidget *owner)
    : TWorkbookBillingImportForm(QStringLiteral("Suzuki elektronikus szállítólevél import"),
                                 QStringLiteral("import_suzuki_billing_data"), 6, owner)
{
    setObjectName(QStringLiteral("suzuki_billingimport_frm"));
}

QString Tsuzuki_billingimport_frm::checkSheet(const QList<QStringList> &head)
{
    // Rows count from 1 and columns from 0 here, so cell(5, 3) is D5. The four cells tested are
    // A2, D5, H5 and L5; a cell outside the range read is an empty text.
    const auto cell = [&head](int row, int column) { return head.value(row - 1).value(column); };
    return SuzukiBillingHeadingProblem(cell(2, 0), cell(5, 3), cell(5, 7), cell(5, 11));
}

TPriceListLine Tsuzuki_billingimport_frm::itemRow(const QStringList &cells)
{
    // Index 2 is row 3 of the sheet: A3 and B3 go with every item. convert must have filled m_head
    // before the first call.
    return SuzukiBillingRow(cells, m_head.value(2).value(0), m_head.value(2).value(1), m_siteId);
}

Tsk_hyundai_billingimport_frm::Tsk_hyundai_billingimport_frm(QWidget *owner)
    : TWorkbookBillingImportForm(QStringLiteral("HYUNDAI Billing Data Import"),
                                 QStringLiteral("IMPORT_DEALIS_BILLING_DATA"), 2, owner)
{
    setObjectName(QStringLiteral("sk_hyundai_billingimport_frm"));
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_czech = dm->LocalityVersion() == QLatin1String("CZ");
}

TPriceListLine Tsk_hyundai_billingimport_frm::itemRow(const QStringList &cells)
{
    return HyundaiBillingRow(cells, m_czech);
}

// --- Dealis ------------------------------------------------------------------------

namespace {

// One hundred headings reach up to column "CV"; the item rows are read from 2 to 10000, at most
// 9999 of them.
constexpr int DealisMaxHeadings = 100;
constexpr int DealisMaxRow = 10000;

} // namespace

Tdealis_billingimport_xls_frm::Tdealis_billingimport_xls_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("dealis_billingimport_xls_frm"));
    setWindowTitle(QStringLiteral("Dealis xls import"));
    Edit7 = new TZFilenameEdit(this);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    btn_import = new QPushButton(QStringLiteral("Importálás"), this);
    btn_import->setObjectName(QStringLiteral("btn_import"));
    auto *form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Importfájl"), this), Edit7);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_import);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(520, 120);
    connect(btn_import, &QPushButton::clicked, this, StGuarded(this, [this] { btn_importClick(); }));
}

// Finds the columns by their headings, then sends the rows until column A is empty. There is no
// processEvents in the row loop, so it has no stop flag to watch.
void Tdealis_billingimport_xls_frm::btn_importClick()
{
    const QString name = UnquotedImportFileName(Edit7->text());
    if (name.isEmpty() || !QFileInfo(name).isFile()) {
        AppMessageDlg(Edit7->text() + u' ' + GetLangText(2002324, QStringLiteral("nem található!")), mtError, mbOK);
        Edit7->setFocus();
        return;
    }
    TZOVLocalProvider provider(this);
    TZOVSpreadSheet sheet(this);
    if (!openWorkbook(provider, sheet, name)) {
        AppMessageDlg(GetLangText(1012112, QStringLiteral("A fájl megnyitása nem sikerült!")), mtError, mbOK);
        Edit7->setFocus();
        return;
    }
    const auto closeSheet = qScopeGuard([&sheet] { closeWorkbook(sheet); });
    raise();
    // These outlive the inner block, whose end destroys the wait window. The messages below
    // therefore appear after it has gone.
    QString missing;
    QList<int> columns;
    int lastColumn = 0;
    {
        auto wait = std::make_unique<Tfrm_Connecting>(this);
        wait->setWindowTitle(GetLangText(1000906, QStringLiteral("Please wait!")));
        if (isVisible())
            wait->show();
        QStringList headings = rangeRows(sheet, QStringLiteral("A1"), columnLetter(DealisMaxHeadings - 1) + u'1').value(0);
        // The first blank heading ends the table, and columns to its right are ignored. With
        // headings in A and B and C1 blank, two remain, lastColumn is 1 and the rows are read from
        // A to B. If A1 is blank, qMax keeps the index at 0.
        const int blank = int(headings.indexOf(QString()));
        if (blank >= 0)
            headings = headings.mid(0, blank);
        lastColumn = qMax(0, int(headings.size()) - 1);
        columns = LocateDealisColumns(headings, &missing);
        if (missing.isEmpty()) {
            const QList<QStringList> rows =
                rangeRows(sheet, QStringLiteral("A2"), columnLetter(lastColumn) + QString::number(DealisMaxRow));
            const int site = Tdata_mod::Instance() ? Tdata_mod::Instance()->CurrentSiteId() : 0;
            for (const QStringList &cells : rows) {
                if (cells.value(0).isEmpty())
                    break;
                const TPriceListLine item = DealisBillingRow(cells, columns, site);
                if (item.outcome != TPriceListLine::Send)
                    continue;
                std::unique_ptr<TZRpcClientDBStoredProc> sp = StNewProc(this, QStringLiteral("IMPORT_DEALIS_BILLING_DATA"));
                for (const TPriceListValue &v : item.values)
                    StPut(*sp, v.name.toLatin1().constData(), v.type, v.value);
                // An error is not caught here: it leaves the method, the wait window and the
                // workbook being closed on the way. Rows sent earlier stay counted in m_sent,
                // which is never reset, so a second try in the same window adds to it.
                sp->ExecProc();
                ++m_sent;
            }
        }
    }
    if (!missing.isEmpty()) {
        AppMessageDlg(missing, mtError, mbOK);
        return;
    }
    TellPriceListImportOutcome(false, Edit7->text());
    accept();
}

void ImportSuzukiBillingData(QWidget *owner)
{
    Tsuzuki_billingimport_frm form(owner);
    form.exec();
}

void ImportSkHyundaiBillingData(QWidget *owner)
{
    Tsk_hyundai_billingimport_frm form(owner);
    form.exec();
}

void ImportMercedesBillingData(QWidget *owner, bool smart)
{
    Tmercedes_billingimport_frm form(owner);
    // Only the title differs for Smart; the parser and the procedure are the same. A translated
    // caption without "Mercedes-Benz" in it stays as it is.
    if (smart)
        form.setWindowTitle(form.windowTitle().replace(QLatin1String("Mercedes-Benz"), QLatin1String("Smart")));
    form.exec();
}

// Each opener runs its window modally and returns true once it has closed, whether it was accepted
// or cancelled. The names are lookup keys, so callers must use exactly these spellings.
void RegisterBillingImportOpeners()
{
    TModuleOpeners::Register(QStringLiteral("Tpeugeot_billingimport_frm"), [](QWidget *owner, const QVariantList &) {
        Tpeugeot_billingimport_frm form(owner);
        form.exec();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Tdealis_billingimport_xls_frm"), [](QWidget *owner, const QVariantList &) {
        Tdealis_billingimport_xls_frm form(owner);
        form.exec();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_suzuki_billingimport"), [](QWidget *owner, const QVariantList &) {
        ImportSuzukiBillingData(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_mercedes_billingimport"), [](QWidget *owner, const QVariantList &) {
        Tdata_mod *dm = Tdata_mod::Instance();
        ImportMercedesBillingData(
            owner, dm && dm->CurrentBrandName().compare(QLatin1String("SMART"), Qt::CaseInsensitive) == 0);
        return true;
    });
}
