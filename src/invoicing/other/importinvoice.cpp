/*
 * Loads invoices from a spreadsheet, sending each filled row to a server procedure as one call.
 * Ticking a direction refills the prefix and booking code lists; Start then validates the form,
 * saves the choices to the user's profile, opens the workbook, locates the columns by their header
 * names and walks the rows in blocks of 1000. Problems go through log() to the memo and to a file,
 * and an empty memo at the end is what counts as success. stopRequested is the shared signal that
 * ends the loops, set by the Stop button as well as by the end of the data.
 */
#include "invoicing/other/importinvoice.h"

#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/controlhelpers.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "office/ovapi.h"
#include "office/ovbase.h"
#include "office/ovcomponents.h"
#include "office/ovproviders.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace inv = qiro::invoicing;

namespace qiro::invoicing {

// The order of the names is a contract: import() addresses the cells by position in this list, for
// example 3 for Szamlaszam and 9 for HivEloleg. Moving a name would send values under the wrong
// parameter without any error, so a new column belongs at the end.
const QStringList &ExternalInvoiceColumns()
{
    static const QStringList columns{QStringLiteral("Teljesites"), QStringLiteral("Kelt"),
                                     QStringLiteral("Lejarat"),    QStringLiteral("Szamlaszam"),
                                     QStringLiteral("PNev"),       QStringLiteral("Alap10"),
                                     QStringLiteral("Alap16"),     QStringLiteral("Ado16"),
                                     QStringLiteral("cikkmegnev"), QStringLiteral("HivEloleg")};
    return columns;
}

// Returns one entry for each expected name, holding its zero-based place in the header row or -1
// if it is absent. A header of Kelt, PNev gives 0 at index 1, 1 at index 4 and -1 elsewhere. Names
// must match exactly, including case and spaces. If a name occurs twice, the later column wins.
QList<int> FindExternalInvoiceColumns(const QVariantList &headerRow)
{
    QList<int> found(ExternalInvoiceColumns().size(), -1);
    // 24 cells reach from column A to X, the same width that import() reads; a shorter header row
    // simply ends the search earlier.
    for (int c = 0; c < qMin<qsizetype>(24, headerRow.size()); ++c) {
        const int i = int(ExternalInvoiceColumns().indexOf(headerRow.at(c).toString()));
        if (i >= 0)
            found[i] = c;
    }
    return found;
}

// Brings the forms a date cell can take to one text form, yyyy-MM-dd. Real date values are
// formatted, numbers are taken as spreadsheet day counts, and other text is passed on unchanged
// for the server to interpret.
QVariant ExternalInvoiceDate(const QVariant &cell)
{
    // An empty cell would be day 0 of the spreadsheet's calendar (30 December 1899): no
    // date is sent instead.
    if (!cell.isValid() || cell.isNull() || cell.toString().trimmed().isEmpty())
        return QVariant();
    if (cell.typeId() == QMetaType::QDate || cell.typeId() == QMetaType::QDateTime)
        return cell.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    bool number = false;
    const double serial = cell.toString().trimmed().toDouble(&number);
    // Text such as 2024.01.15 does not convert to a number because of its second point, so it
    // leaves here exactly as it stands in the cell.
    if (!number)
        return cell.toString();
    // The day count starts from 30 December 1899, so 45292 becomes 2024-01-01. The fraction of a
    // serial is the time of day; floor drops it, and 45292.75 gives the same date.
    return QDate(1899, 12, 30).addDays(qint64(std::floor(serial))).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace qiro::invoicing

namespace {

// Turns a cell into the text sent to the server, with an empty string for an empty cell. Values
// that are not doubles use their own text form.
QString iiCellText(const QVariant &cell)
{
    if (!cell.isValid() || cell.isNull())
        return QString();
    if (cell.typeId() == QMetaType::Double) {
        const double d = cell.toDouble();
        // Whole numbers below 1e15 are printed through an integer, so a long invoice number held
        // as a number never turns into exponent form: 1000000 stays 1000000. The limit lies within
        // the range where a double holds integers exactly. Other values get up to 15 significant
        // digits with a decimal point, whatever the user's locale: 12.5 stays 12.5.
        return d == std::floor(d) && std::fabs(d) < 1e15 ? QString::number(qint64(d)) : QString::number(d, 'g', 15);
    }
    return cell.toString();
}

// Copies one row into a list that counts from 0, whatever the lower column bound of the array is.
// Header and data rows both pass through here, which is why a position found in the header fits
// the data rows too. The row number itself is in the array's own bounds.
QVariantList iiRow(const VariantArray2D &values, int row)
{
    QVariantList out;
    for (int c = values.LowBound(2); c <= values.HighBound(2); ++c)
        out << values.At(row, c);
    return out;
}

} // namespace

Timport_invoice_frm::Timport_invoice_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("import_invoice_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Számla import")));
    Edit7 = new QLineEdit(this);
    Edit7->setObjectName(QStringLiteral("Edit7"));
    Edit7Button = new QToolButton(this);
    Edit7Button->setObjectName(QStringLiteral("Edit7Button"));
    Edit7Button->setText(QStringLiteral("..."));
    cb_kimeno = new QCheckBox(GetLangText(0, QStringLiteral("Kimenő")), this);
    cb_kimeno->setObjectName(QStringLiteral("cb_kimeno"));
    cb_bejovo = new QCheckBox(GetLangText(0, QStringLiteral("Bejövő")), this);
    cb_bejovo->setObjectName(QStringLiteral("cb_bejovo"));
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    dbc_prefix = combo("dbc_prefix");
    dbc_book = combo("dbc_book");
    dbc_bank_paytype = combo("dbc_bank_paytype");
    dbc_cash_paytype = combo("dbc_cash_paytype");
    // The marked fields are the ones that import() has checked through RequiredFieldsFilled. The
    // file and the direction are not among them and are tested there separately.
    for (QComboBox *required : {dbc_prefix, dbc_book, dbc_bank_paytype, dbc_cash_paytype})
        inv::MarkRequired(required);
    e_linenumber = new QLineEdit(this);
    e_linenumber->setObjectName(QStringLiteral("e_linenumber"));
    e_linenumber->setEnabled(false);
    e_processed = new QLineEdit(this);
    e_processed->setObjectName(QStringLiteral("e_processed"));
    e_processed->setEnabled(false);
    button1 = inv::NewButton(this, "button1", 1000380, "Start");
    Button2 = inv::NewButton(this, "Button2", 1000381, "Stop");
    memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setReadOnly(true);

    auto *g = new QGridLayout;
    const auto label = [this](const char *text) { return new QLabel(GetLangText(0, QString::fromUtf8(text)), this); };
    auto *file = new QHBoxLayout;
    file->addWidget(Edit7, 1);
    file->addWidget(Edit7Button);
    g->addWidget(label("Import file"), 0, 0);
    g->addLayout(file, 0, 1, 1, 3);
    auto *direction = new QHBoxLayout;
    direction->addWidget(label("Base type"));
    direction->addWidget(cb_kimeno);
    direction->addWidget(cb_bejovo);
    direction->addStretch(1);
    g->addLayout(direction, 1, 0, 1, 4);
    g->addWidget(label("Prefix"), 2, 0);
    g->addWidget(dbc_prefix, 2, 1);
    g->addWidget(label("Jogcím"), 2, 2);
    g->addWidget(dbc_book, 2, 3);
    g->addWidget(label("Átutalás fiz. mód"), 3, 0);
    g->addWidget(dbc_bank_paytype, 3, 1);
    g->addWidget(label("Kp. fiz.mód"), 3, 2);
    g->addWidget(dbc_cash_paytype, 3, 3);
    g->addWidget(label("Feld.sorszám"), 4, 0);
    g->addWidget(e_linenumber, 4, 1);
    g->addWidget(label("Felírt új tétel"), 4, 2);
    g->addWidget(e_processed, 4, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(buttons);
    layout->addWidget(memo, 1);
    resize(720, 520);

    // The two payment lists do not depend on the direction and are filled once here. The prefix
    // and booking code lists stay empty until cb_bejovoClick fills them.
    inv::FillComboFromQuery(dbc_bank_paytype,
                            QStringLiteral("select paytype_id, description from paytype where deleted is null and "
                                           "ptype_type = 2 order by paytype_id"),
                            "PAYTYPE_ID", "DESCRIPTION", true);
    inv::FillComboFromQuery(dbc_cash_paytype,
                            QStringLiteral("select paytype_id, description from paytype where deleted is null and "
                                           "ptype_type = 1 order by paytype_id"),
                            "PAYTYPE_ID", "DESCRIPTION", true);
    // Restores the payment types saved by the last run that passed the required field check. This
    // has to follow the filling above, as a key can be selected only once its entry exists.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        const QString section = QStringLiteral("IMPORT_INVOICE");
        inv::SelectByKey(dbc_cash_paytype, dm->ProfileReadString(section, QStringLiteral("cash_paytype"), QStringLiteral("0")).toInt());
        inv::SelectByKey(dbc_bank_paytype, dm->ProfileReadString(section, QStringLiteral("bank_paytype"), QStringLiteral("0")).toInt());
    }
    // clicked is emitted for a user's click but not for setChecked, so the handler can set the
    // other box without being called again for it.
    connect(cb_kimeno, &QCheckBox::clicked, this, [this] { cb_bejovoClick(cb_kimeno); });
    connect(cb_bejovo, &QCheckBox::clicked, this, [this] { cb_bejovoClick(cb_bejovo); });
    connect(button1, &QPushButton::clicked, this, [this] { button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Edit7Button, &QToolButton::clicked, this, [this] { Edit7ButtonClick(); });
    FinishCreate();
}

// Makes the two boxes work as a pair: after the first click exactly one is ticked, and unticking
// one ticks the other. Every click then rebuilds the lists that depend on the direction and
// restores the choice saved for it.
void Timport_invoice_frm::cb_bejovoClick(QCheckBox *sender)
{
    QCheckBox *other = sender == cb_kimeno ? cb_bejovo : cb_kimeno;
    other->setChecked(!sender->isChecked());
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // Read only after both boxes have been set, because the sender may have just been unticked and
    // the direction then is the opposite one.
    const bool outgoing = cb_kimeno->isChecked();
    const QString section = QStringLiteral("IMPORT_INVOICE");
    // Each direction has its own profile keys, so the last outgoing choice does not overwrite the
    // incoming one. import() writes the same keys.
    const QString prefix = dm->ProfileReadString(section, outgoing ? QStringLiteral("prefix") : QStringLiteral("prefix_in"),
                                                 QString());
    const int book = dm->ProfileReadString(section, outgoing ? QStringLiteral("book_id") : QStringLiteral("book_id_in"),
                                           QStringLiteral("0"))
                         .toInt();
    const int language = qiro::masterdata::RegisterLanguageId();
    // The outgoing list is narrowed further by the current brand; the incoming one skips that
    // test. The last arg call fills %4 and %5 together, so a percent sign inside one inserted
    // condition cannot be mistaken for a place marker of the other.
    inv::FillComboFromQuery(
        dbc_prefix,
        QStringLiteral("select p.prefix_value, p.prefix_value || ' ' || nvl(paramsname('PREFIX', %1, p.prefix_id), "
                       "p.description) description from prefix p where %5 and p.deleted is null "
                       "and p.inv_type_id = %2 and is_prefix_site(p.prefix_id, %3) = 'y'%4 order by p.prefix_value")
            .arg(language)
            .arg(outgoing ? 7 : 4)
            .arg(dm->OwnSiteId())
            .arg(outgoing ? QStringLiteral(" and is_prefix_brand(p.prefix_id, %1) = 'y'").arg(dm->CurrentBrandId())
                          : QString(),
                 inv::InvoicePrefixCondition(QStringLiteral("p"))),
        "PREFIX_VALUE", "DESCRIPTION", true);
    inv::FillComboFromQuery(dbc_book,
                            QStringLiteral("select book_id, booking_code || ' ' || nvl(paramsname('INV_BOOKING_CODES', "
                                           "%1, book_id), description) description from inv_booking_codes where "
                                           "booking_category_id = 1 and deleted is null and in_out_flag = %2 order by "
                                           "booking_code")
                                .arg(language)
                                .arg(outgoing ? 2 : 1),
                            "BOOK_ID", "DESCRIPTION", true);
    // The key of a prefix is text, so it is looked up with findData. A saved prefix that is no
    // longer offered gives -1 and falls back to the first entry.
    const int at = dbc_prefix->findData(prefix);
    dbc_prefix->setCurrentIndex(at > 0 ? at : 0);
    inv::SelectByKey(dbc_book, book);
}

void Timport_invoice_frm::Edit7ButtonClick()
{
    const QString file = QFileDialog::getOpenFileName(this, windowTitle(), Edit7->text(),
                                                      QStringLiteral("Excel (*.xlsx *.xls);;CSV (*.csv *.txt);;* (*)"));
    // A cancelled file dialog returns an empty name; the path entered before is then kept.
    if (!file.isEmpty())
        Edit7->setText(file);
}

void Timport_invoice_frm::Button2Click()
{
    // The flag is what ends a running import: its loops test it before each row, so a row already
    // being sent is completed first. reject() alone would close the dialog but leave the loop
    // going.
    stopRequested = true;
    reject();
}

// The caption of the button is its state: with Start it runs the import, with any other text it
// closes the dialog. Both places must therefore take the caption from the same language text.
void Timport_invoice_frm::button1Click()
{
    if (button1->text() != GetLangText(1000380, QStringLiteral("Start"))) {
        accept();
        return;
    }
    button1->setText(GetLangText(0, QStringLiteral("Ok")));
    // import() processes events between rows, so an enabled button could be clicked again in the
    // middle of a run.
    button1->setEnabled(false);
    const bool done = import();
    button1->setEnabled(true);
    // False means the run was refused before any row was read, so Start is offered again. Once
    // rows could be read the result is true even if some were rejected, and the button stays on
    // Ok.
    if (!done)
        button1->setText(GetLangText(1000380, QStringLiteral("Start")));
}

// Every line goes to the member text, the memo and the file. Writing here also decides the
// outcome, as import() reports success only while the memo is empty; purely informative lines
// would suppress that message.
void Timport_invoice_frm::log(const QString &line)
{
    m_logText += line + u'\n';
    memo->appendPlainText(line);
    // The import loop holds back normal painting, so the memo is redrawn at once.
    memo->repaint();
    // The file is opened and closed for each line, so the lines written so far are on record if
    // the run breaks off. If it cannot be opened, the memo still has the line.
    QFile f(logFileName);
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write(line.toUtf8() + '\n');
}

// Runs the whole import on the calling thread. Returns false if an input is missing or the
// workbook cannot be opened, and true once the reading stage has been reached, even if that stage
// ended in an error that was logged.
bool Timport_invoice_frm::import()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // The direction and the file first, then the marked required fields: the first empty
    // one reported.
    for (QWidget *w : std::initializer_list<QWidget *>{cb_kimeno, Edit7}) {
        const bool empty = w == Edit7 ? Edit7->text().trimmed().isEmpty()
                                      : !cb_kimeno->isChecked() && !cb_bejovo->isChecked();
        if (empty) {
            AppMessageDlg(GetLangText(1004548, QStringLiteral("Kérem, töltse ki a kötelező mezőket!")), mtWarning, mbOK);
            w->setFocus();
            return false;
        }
    }
    if (!RequiredFieldsFilled(this))
        return false;
    const bool outgoing = cb_kimeno->isChecked();
    const QString section = QStringLiteral("IMPORT_INVOICE");
    // The choices are saved before the file is looked at, so they are kept even if the file turns
    // out to be missing or unreadable.
    dm->ProfileWriteString(section, outgoing ? QStringLiteral("prefix") : QStringLiteral("prefix_in"),
                           dbc_prefix->currentData().toString());
    dm->ProfileWriteString(section, outgoing ? QStringLiteral("book_id") : QStringLiteral("book_id_in"),
                           dbc_book->currentData().toString());
    dm->ProfileWriteString(section, QStringLiteral("cash_paytype"), dbc_cash_paytype->currentData().toString());
    dm->ProfileWriteString(section, QStringLiteral("bank_paytype"), dbc_bank_paytype->currentData().toString());
    const QString fileName = Edit7->text().trimmed();
    if (!QFileInfo::exists(fileName)) {
        AppMessageDlg(fileName + u' ' + GetLangText(2002324, QStringLiteral("nem található!")), mtWarning, mbOK);
        Edit7->setFocus();
        return false;
    }
    TZOVLocalProvider provider(this);
    TZOVSpreadSheet sheet(this);
    try {
        provider.SetOfficeKind(ovWorkbookFile);
        sheet.OpenDoc(fileName);
        sheet.SetWindowState(ovwsNormal);
    } catch (const std::exception &) {
        AppMessageDlg(GetLangText(1012112, QStringLiteral("A fájl megnyitása nem sikerült!")), mtWarning, mbOK);
        Edit7->setFocus();
        return false;
    }
    // Covers an open that failed without an exception; it gets the same message as one that threw.
    if (!sheet.GetDocOpen()) {
        AppMessageDlg(GetLangText(1012112, QStringLiteral("A fájl megnyitása nem sikerült!")), mtWarning, mbOK);
        Edit7->setFocus();
        return false;
    }
    raise();
    // The log lives in the user's own cache folder, not in a shared temporary one.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(folder);
    logFileName = QDir(folder).filePath(QStringLiteral("import_invoice.log"));
    // log() only appends, so the lines of the previous run have to be removed first.
    QFile::remove(logFileName);
    m_logText.clear();
    memo->clear();
    // Cleared for each run, because the end of the data sets the flag just as the Stop button does
    // and would otherwise block the next start.
    stopRequested = false;
    bool endedNormally = false;
    try {
        TOVAbstractSheetRange *header = sheet.GetRange(QStringLiteral("A1"), QStringLiteral("X1"));
        const QVariant headerValue = header ? header->GetValue() : QVariant();
        QVariantList headerRow;
        // Anything other than a two-dimensional array leaves the header row empty, and all ten
        // columns are then reported as missing.
        if (headerValue.metaType() == QMetaType::fromType<VariantArray2D>())
            headerRow = iiRow(headerValue.value<VariantArray2D>(), 1);
        const QList<int> columns = inv::FindExternalInvoiceColumns(headerRow);
        bool missing = false;
        // The loop goes on after the first gap, so the user sees every missing column in one run.
        // With any of them missing no row is sent.
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i) < 0) {
                log(QStringLiteral("Hiányzó oszlop: ") + inv::ExternalInvoiceColumns().at(i));
                missing = true;
            }
        int handled = 0, created = 0;
        if (!missing) {
            // Row 1 is the header, so the first block is rows 2 to 1001; moving it by 1000 gives
            // 1002 to 2001, without gap or overlap.
            TOVAbstractSheetRange *page = sheet.GetRange(QStringLiteral("A2"), QStringLiteral("X1001"));
            while (page && !stopRequested) {
                const QVariant value = page->GetValue();
                if (value.metaType() != QMetaType::fromType<VariantArray2D>())
                    break;
                const VariantArray2D rows = value.value<VariantArray2D>();
                int blanks = 0;
                for (int r = rows.LowBound(1); r <= rows.HighBound(1) && !stopRequested; ++r) {
                    const QVariantList row = iiRow(rows, r);
                    // A row counts as blank by column A alone, whichever heading stands there. One
                    // or two blank rows are skipped, and the third in succession is taken as the
                    // end of the data. The count returns to 0 at each filled row and at the start
                    // of each block.
                    if (iiCellText(row.value(0)).trimmed().isEmpty()) {
                        if (++blanks >= 3)
                            stopRequested = true;
                        continue;
                    }
                    blanks = 0;
                    // Translates a position in ExternalInvoiceColumns to the place in this sheet:
                    // with Szamlaszam in column F, columns.at(3) is 5 and cell(3) reads the sixth
                    // value. A place beyond the end of the row gives an empty value.
                    const auto cell = [&](int i) { return row.value(columns.at(i)); };
                    const QString number = iiCellText(cell(3));
                    // The dates pass through ExternalInvoiceDate, while the amounts go as text
                    // from iiCellText. The last entry is the slot for the procedure's answer, and
                    // its name must match the one given to RunFormatProc.
                    TProcParams params{{QStringLiteral("pprefix"), dbc_prefix->currentData()},
                                       {QStringLiteral("pperform_date"), inv::ExternalInvoiceDate(cell(0))},
                                       {QStringLiteral("pcreate_date"), inv::ExternalInvoiceDate(cell(1))},
                                       {QStringLiteral("pdeadline_date"), inv::ExternalInvoiceDate(cell(2))},
                                       {QStringLiteral("pinvoice_number"), number},
                                       {QStringLiteral("pcus_name"), iiCellText(cell(4))},
                                       {QStringLiteral("pnetto_0"), iiCellText(cell(5))},
                                       {QStringLiteral("pnetto"), iiCellText(cell(6))},
                                       {QStringLiteral("pvat"), iiCellText(cell(7))},
                                       {QStringLiteral("pitemname"), iiCellText(cell(8))},
                                       {QStringLiteral("pdeposit_invoice"), iiCellText(cell(9))},
                                       {QStringLiteral("pbook_id"), dbc_book->currentData()},
                                       {QStringLiteral("pcash_type"), dbc_cash_paytype->currentData()},
                                       {QStringLiteral("pbank_type"), dbc_bank_paytype->currentData()},
                                       {QStringLiteral("result"), QString()}};
                    try {
                        const QString result = RunFormatProc(dm->GetAppSession(),
                                                             QStringLiteral("IMPORT_EXTERNAL_INVOICE"), params,
                                                             QStringLiteral("result"))
                                                   .toString();
                        // Only an answer beginning with OK counts as a created item. Any other
                        // answer is logged after the invoice number, so the row can be found again
                        // in the sheet.
                        if (result.startsWith(QLatin1String("OK")))
                            e_processed->setText(QString::number(++created));
                        else
                            log(number + u' ' + result);
                    } catch (const EZClientDBError &e) {
                        log(number + u' ' + QString::fromUtf8(e.what()));
                    }
                    // Counts every row that was sent, rejected ones included, so the gap between
                    // the two counters is the number of rows that were not taken over.
                    e_linenumber->setText(QString::number(++handled));
                    // Lets the counters repaint and delivers a click on Stop; without this call
                    // stopRequested could not change from outside during the loop.
                    QApplication::processEvents();
                }
                if (!stopRequested)
                    page->MoveRowBy(1000);
            }
        }
        endedNormally = true;
    } catch (const std::exception &e) {
        log(QString::fromUtf8(e.what()));
    }
    // Reached after a normal end and after a logged exception alike, so the workbook is closed in
    // both cases.
    sheet.CloseDoc(false);
    // Success is reported only for a run that ended normally without a problem.
    if (endedNormally && memo->toPlainText().isEmpty()) {
        AppMessageDlg(GetLangText(2204292, QStringLiteral("\"%s\" import fájl betöltése sikeresen befejeződött!"))
                          .replace(QStringLiteral("%s"), fileName),
                      mtInformation, mbOK);
        // The dialog closes by itself only after a clean run; otherwise it stays open so that the
        // memo can be read.
        accept();
    }
    return true;
}

void ShowExternalInvoiceImport(QWidget *owner)
{
    // Without an owner the active window becomes the parent, so the modal dialog still belongs to
    // the window the user is working in.
    Timport_invoice_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}
