/*
 * Lists invoices scanned in an external system, lets the user correct them, and has the server
 * record the selected ones as invoices or credit notes. The queue form is the hub: its buttons
 * open modal dialogs for the header, the vehicle lines, the credit note booking and the booking
 * settings. Rows come from the server as JSON into a data set that feeds the grid, and changes go
 * back through siCall, after which the list is loaded again. Nothing is kept locally, so a dialog
 * reports through its saved flag whether its caller must reload.
 */
#include "exchange/reports/scannedinvoices.h"

#include "base/clock.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "exchange/jobs/jobshelpers.h"
#include "finance/desks/deskgrid.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "service/jogcim.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"
#include "shell/logindialog.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace qiro::exchange;

namespace {

// Window title of the queue and of the dialogs opened from it.
const QString kCaption = QStringLiteral("Extern rendszerben skenelt számlák");

// Pairs a data field with its caption, for grid columns and for form edits alike. Both pointers
// refer to string literals, so the tables own nothing. Field names are read as Latin-1 and
// captions as UTF-8, so accented letters belong in captions only.
struct TSiColumn
{
    const char *field, *caption;
};
// Columns are created in this order. The entry's ID is not among them, yet the buttons and
// selectedIds() read it from the data set, so the server's answer must contain it.
const TSiColumn kQueueColumns[] = {
    {"CREATE_DATE", "Adat felírás dátum"},      {"SUPPLIER_NAME", "Szállító megnevezése"},
    {"SUPPLIER_VAT_ID", "Szállító ÁFA ID"},     {"INVOICE_NUMBER", "Számla szám"},
    {"INV_REG_NUM", "Iktatási szám"},           {"NO_STOCK_VOUCHER", "Bevétjegy nélkül"},
    {"ERROR_ID", "Hiba kód"},                   {"ERROR_STR", "Hiba szövege"},
    {"ERROR_VAL", "Hiba értéke"},               {"INVOICE_CREATE_DATE", "Kiálítás dátuma"},
    {"INVOICE_DUE_DATE", "Fizetés hat."},       {"INVOICE_TOTAL_WITHOUT_VAT", "Netto összesen"},
    {"INVOICE_TOTAL_VAT", "Áfa tartalom"},      {"INVOICE_TOTAL_WIT_VAT", "Bruttó összesen"},
    {"SUPPLIER_IBAN", "Szállító IBAN"},         {"CUSTOMER_NAME", "Vevő megnevezése"},
    {"CUSTOMER_VAT_ID", "Vevő ÁFA ID"},         {"ORDER_NUMBER", "Rendelés szám"},
    {"INVOICE_CURRENCY", "Devizanem"},          {"INVOICE_ISSUE_COUNTRY", "Számlát kiállító ország"},
    {"VEHICLE_WARRANTY", "Járműre garanció"},   {"DOCUMENT_TYPE", "Bizonylat típus"},
    {"ORIGINAL_INVOICE", "Eredeti bizonylat"},
};
// The header fields of the correction, in the order the server takes them.
const TSiColumn kEditFields[] = {
    {"CUSTOMER_NAME", "Vevő megnevezése"},      {"CUSTOMER_VAT_ID", "Vevő ÁFA ID"},
    {"SUPPLIER_NAME", "Szállító megnevezése"},  {"SUPPLIER_VAT_ID", "Szállító ÁFA ID"},
    {"SUPPLIER_IBAN", "Szállító IBAN"},         {"INVOICE_CREATE_DATE", "Kiálítás dátuma"},
    {"INVOICE_NUMBER", "Számla szám"},          {"ORDER_NUMBER", "Rendelés szám"},
    {"INVOICE_TOTAL_WITHOUT_VAT", "Netto összesen"}, {"INVOICE_DUE_DATE", "Fizetés hat."},
    {"INVOICE_TOTAL_WIT_VAT", "Bruttó összesen"}, {"INVOICE_TOTAL_VAT", "Áfa tartalom"},
    {"INVOICE_CURRENCY", "Devizanem"},          {"INVOICE_ISSUE_COUNTRY", "Számlát kiállító ország"},
    {"VEHICLE_WARRANTY", "Járműre garanció"},   {"DOCUMENT_TYPE", "Bizonylat típus"},
    {"NO_STOCK_VOUCHER", "Bevétjegy nélkül"},   {"ORIGINAL_INVOICE", "Eredeti bizonylat"},
    {"INV_ID", "INVOICE ID IN DATABASE"},
};
// ID and CUS_ID are not shown here, but edit() and the delete button need the row's id, and edit()
// passes CUS_ID on to the dialog.
const TSiColumn kSettingColumns[] = {
    {"CUS_NAME", "Szállító"},           {"CUS_CODE", "Parner kód"},     {"CUS_TAX_ID", "EU adószám"},
    {"PREFIX", "Prefix"},               {"PREFIX_EU", "Export prefix"}, {"TYPE", "Sor típus"},
    {"BOOK_CODE", "Jogcim kód"},        {"BOOK_CODE_CRDNT", "Jogcim kód jóváíráskor"},
    {"TEXT", "Szöveg"},                 {"TEXT_CRDNT", "Szöveg jóváírás esetén"},
    {"COSTCOVER_CODE", "Költséghely"},  {"VAT_NAME", "ÁFA"},            {"VAT_NAME_0", "ÁFA kód 0%"},
};

// Creates a button whose object name equals the member name used in the forms. Auto-default is
// switched off because QDialog would otherwise let Enter press whichever button has the focus;
// only a button given setDefault(true) then answers to Enter.
QPushButton *siButton(QWidget *owner, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

// A grid over the data set with the columns, its layout kept under the name.
TZcxGridDBTableView *siGrid(QWidget *owner, const char *name, TDataSource *source, const TSiColumn *columns, int count,
                            QWidget **container)
{
    // Two objects result: the outer grid widget goes back through container for the layout, while
    // the returned view is what callers use for columns, selection and the stored layout.
    auto *grid = new TZcxGrid(owner);
    TZcxGridDBTableView *view = grid->CreateView();
    view->setObjectName(QLatin1String(name));
    for (int i = 0; i < count; ++i) {
        TZcxGridDBColumn *c = view->CreateColumn();
        // Names are built from view and field, so the AMOUNT column of the view "grid" becomes
        // "grid_AMOUNT".
        c->setObjectName(QLatin1String(name) + QStringLiteral("_") + QLatin1String(columns[i].field));
        c->SetFieldName(QLatin1String(columns[i].field));
        c->SetCaption(QString::fromUtf8(columns[i].caption));
    }
    view->SetDataSource(source);
    *container = grid;
    return view;
}

// Copies the current record into a map, so a dialog can work on it while the data set stays as it
// is. A closed or empty data set gives an empty map, which the queue's edit button takes as "no
// row". Keys are upper-cased, so look them up as "ID" or "CUS_NAME" whatever case the server used.
QMap<QString, QVariant> siCurrentRow(TDataSet *d)
{
    QMap<QString, QVariant> values;
    if (!d->Active() || d->IsEmpty())
        return values;
    for (int i = 0; i < d->FieldCount(); ++i)
        values.insert(d->Fields(i)->FieldName().toUpper(), d->Fields(i)->Value());
    return values;
}

// The edits of a form, one per field, named "e" + the field.
void siEdits(QWidget *owner, QFormLayout *form, const TSiColumn *fields, int count, const QMap<QString, QVariant> &values,
             QMap<QString, QLineEdit *> &edits)
{
    // A field missing from values yields an empty edit, which is how the form for a new setting
    // starts blank. The edits belong to owner through Qt's parent link; the map only points to
    // them.
    for (int i = 0; i < count; ++i) {
        const QString field = QLatin1String(fields[i].field);
        auto *e = new QLineEdit(owner);
        e->setObjectName(QStringLiteral("e") + field);
        e->setText(values.value(field).toString());
        form->addRow(QString::fromUtf8(fields[i].caption), e);
        edits.insert(field, e);
    }
}

// The stretch comes first and pushes both buttons to the right edge.
QHBoxLayout *siButtons(QPushButton *ok, QPushButton *cancel)
{
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

// The forms here reach the server through this one function, over the application's shared
// session. Tdata_mod and its session must therefore exist before a form is opened, since some
// constructors already load data.
QVariant siCall(const QString &method, const QVariantList &params)
{
    return Tdata_mod::Instance()->GetAppSession()->Call(method, params);
}

} // namespace

// --- The queue -------------------------------------------------------------------------------

Text_scaned_invoice_frm::Text_scaned_invoice_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("ext_scaned_invoice_frm"));
    setWindowTitle(kCaption);
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    b_interval = siButton(this, "b_interval", QStringLiteral("&---"));
    cbx_sended_to = new QCheckBox(QStringLiteral("Csak a nem felírtak"), this);
    cbx_sended_to->setObjectName(QStringLiteral("cbx_sended_to"));
    // Starts ticked, so the first search asks for entries not yet recorded: the box is sent as "y"
    // when ticked and "n" otherwise.
    cbx_sended_to->setChecked(true);
    b_search = siButton(this, "b_search", GetLangText(1001327, QStringLiteral("&Keresés")));
    b_search->setDefault(true);
    QWidget *gridBox = nullptr;
    grid = siGrid(this, "grid", m_source.get(), kQueueColumns, int(std::size(kQueueColumns)), &gridBox);
    // Several rows may be selected because record() handles the whole selection in one go.
    grid->SetMultiSelect(true);
    grid->OptionsData.Editing = true;
    btn_edit = siButton(this, "btn_edit", QStringLiteral("&Módosít"));
    btn_vin = siButton(this, "btn_vin", QStringLiteral("Alvázszám tételek"));
    btn_run = siButton(this, "btn_run", QStringLiteral("Zapísať faktúry"));
    btn_set_booking = siButton(this, "btn_set_booking", QStringLiteral("Zapísať dobropisy"));
    btn_settings = siButton(this, "btn_settings", QStringLiteral("Beállítások"));
    btn_close = siButton(this, "btn_close", QStringLiteral("Odísť"));

    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Adat felírás dátum"), this));
    filter->addWidget(de_from);
    filter->addWidget(de_to);
    filter->addWidget(b_interval);
    filter->addWidget(cbx_sended_to);
    filter->addStretch(1);
    filter->addWidget(b_search);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btn_edit, btn_vin, btn_run, btn_set_booking, btn_settings})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btn_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(gridBox, 1);
    layout->addLayout(buttons);
    resize(1200, 640);
    // Stored dimensions are loaded after resize(), which so serves as the default size. The grid
    // layout needs the columns to exist already, and its key must stay equal to the one in done().
    LoadExchangeFormDimensions(this);
    LoadGridLayout(QStringLiteral("ext_scaned_invoice_GRID"), grid);

    // The interval starts seven days back: with today the 15th, it opens as the 8th to the 15th.
    // The constructor itself loads no rows; that waits for a search.
    const QDate today = qiro::ClockToday();
    de_from->SetDate(qiro::ToDateTime(today.addDays(-7)));
    de_to->SetDate(qiro::ToDateTime(today));
    // textEdited fires for typing only, not for dates set by code. A typed date thus drops the
    // remembered preset to -1, while the SetDate calls above leave it alone.
    for (TZDateEdit *e : {de_from, de_to})
        connect(e, &QLineEdit::textEdited, this, [this] { m_preset = -1; });
    connect(b_interval, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(QStringLiteral("Adat felírás dátum"), de_from, de_to, m_preset);
    });
    connect(b_search, &QPushButton::clicked, this, [this] { RefreshScannedInvoices(); });
    connect(btn_edit, &QPushButton::clicked, this, [this] {
        // Works on the current row, unlike the two recording buttons, which take the selection.
        // The list is loaded again only if the dialog really saved.
        const QMap<QString, QVariant> row = siCurrentRow(m_rows.get());
        if (!row.isEmpty() && EditScannedInvoice(this, row.value(QStringLiteral("ID")).toInt(), row))
            RefreshScannedInvoices();
    });
    connect(btn_vin, &QPushButton::clicked, this, [this] {
        if (m_rows->Active() && !m_rows->IsEmpty())
            ShowScannedInvoiceVins(this, RowText(m_rows.get(), QStringLiteral("ID")).toInt());
    });
    // Both buttons share record(); the flag decides whether a booking is asked for first.
    connect(btn_run, &QPushButton::clicked, this, [this] { record(false); });
    connect(btn_set_booking, &QPushButton::clicked, this, [this] { record(true); });
    connect(btn_settings, &QPushButton::clicked, this, [this] { ShowScannedInvoiceSettings(this); });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

Text_scaned_invoice_frm::~Text_scaned_invoice_frm() = default;

// accept(), reject() and closing the window all end in QDialog::done, so size and grid layout are
// stored whichever way the form is left.
void Text_scaned_invoice_frm::done(int result)
{
    SaveExchangeFormDimensions(this);
    SaveGridLayout(QStringLiteral("ext_scaned_invoice_GRID"), grid);
    TZForm::done(result);
}

// Loads the queue for the chosen days and filter. Returns false, with the old rows still in the
// grid and no server call made, when either date is missing or invalid.
bool Text_scaned_invoice_frm::RefreshScannedInvoices()
{
    const QDate from = DeskDay(de_from), to = DeskDay(de_to);
    // Checks the dates in screen order and stops at the first bad one, so the user gets one
    // message and the cursor lands in the field to correct.
    for (const auto &[date, edit] : {std::pair{from, de_from}, std::pair{to, de_to}})
        if (!date.isValid()) {
            ExchangeMessage(FormatB(GetLangText(-30089, QStringLiteral("%s required!")),
                                    {QStringLiteral("Adat felírás dátum")}));
            if (edit->isEnabled())
                edit->setFocus();
            return false;
        }
    // Days travel as ISO text, which does not depend on the display format of the date edits.
    qiro::NamedValueDocument doc;
    doc.add(QStringLiteral("pdate_from"), from.toString(QStringLiteral("yyyy-MM-dd")));
    doc.add(QStringLiteral("pdate_to"), to.toString(QStringLiteral("yyyy-MM-dd")));
    doc.add(QStringLiteral("ponly_no_inv"), cbx_sended_to->isChecked() ? QStringLiteral("y") : QStringLiteral("n"));
    {
        // The inner block limits the life of the waiting window: it is destroyed as soon as the
        // rows are in, before the grid takes the focus.
        Tfrm_Connecting wait(this);
        wait.Label2->setText(GetLangText(1000900, QStringLiteral("Adatok betöltése...")));
        wait.show();
        m_rows->LoadJsonResult(siCall(QStringLiteral("connectclient.ext_scanned_inv_get"), {QVariant(doc)}));
    }
    // The grid's arrangement is applied again after each load of rows, here as in the other grid
    // forms.
    grid->ApplyArrangement();
    if (grid->isEnabled())
        grid->setFocus();
    return true;
}

// Collects the ids of the selected entries in display order. The result is empty when nothing is
// loaded or selected, which record() takes as nothing to do.
QList<int> Text_scaned_invoice_frm::selectedIds()
{
    QList<int> ids;
    if (!m_rows->Active() || m_rows->IsEmpty() || !grid->selectionModel())
        return ids;
    const TField *id = m_rows->FindField(QStringLiteral("ID"));
    for (int row = 0; row < grid->RowCount(); ++row) {
        // Group rows stand for no entry.
        if (grid->IsGroupRow(row) || !grid->selectionModel()->isRowSelected(row, QModelIndex()))
            continue;
        // Sorting and grouping make grid rows differ from data set positions, so each row is
        // translated first. If row 0 is a group header and row 1 shows the record at position 4,
        // the id is read at 4, not at 1. A negative position stands for no record and is skipped.
        const int position = grid->RowPosition(row);
        if (position >= 0)
            ids.append(id ? m_rows->ValueAt(position, id).toInt() : 0);
    }
    return ids;
}

// Sends each selected entry to the server for recording, as a credit note with a booking or as a
// plain invoice without one, then reloads the queue.
void Text_scaned_invoice_frm::record(bool creditNotes)
{
    // The ids are taken before the booking dialog opens, so the set to be recorded is fixed from
    // here on.
    const QList<int> ids = selectedIds();
    if (ids.isEmpty())
        return;
    int bookId = 0, claimTypeId = 0;
    QString description;
    // The dialog opens only for credit notes, once for the whole selection. Cancelling it or
    // leaving the booking at 0 stops everything before the first call; a claim type of 0 is let
    // through.
    if (creditNotes && (!AskScannedInvoiceBooking(this, bookId, claimTypeId, description) || bookId == 0))
        return;
    // One call per entry, with positional parameters. For ids 7 and 9, booking 3 and claim type 2,
    // credit notes send (7, 3, 2, text) and (9, 3, 2, text); plain invoices send (7, 0, 0) and (9,
    // 0, 0), without a fourth parameter.
    for (const int id : ids) {
        QVariantList params{id, bookId, claimTypeId};
        if (creditNotes)
            params.append(description);
        siCall(QStringLiteral("connectclient.ext_scanned_inv_set_proc"), params);
    }
    // Cleared before the reload, since recorded entries may drop out of the filtered list and the
    // same row numbers may then show other entries.
    grid->ClearSelection();
    RefreshScannedInvoices();
}

// --- The header of one entry -----------------------------------------------------------------

Text_scaned_invoice_edit_frm::Text_scaned_invoice_edit_frm(QWidget *owner, int id, const QMap<QString, QVariant> &values)
    : TZForm(owner), m_id(id), m_values(values)
{
    SetName(QStringLiteral("ext_scaned_invoice_edit_frm"));
    setWindowTitle(kCaption);
    auto *form = new QFormLayout;
    siEdits(this, form, kEditFields, int(std::size(kEditFields)), values, edits);
    // The id of the invoice recorded from the entry: a whole number shown grouped.
    m_invoiceId = new TZCustomNumEdit(this);
    m_invoiceId->setObjectName(QStringLiteral("eINV_ID"));
    m_invoiceId->SetDecimalPlaces(0);
    m_invoiceId->SetDisplayFormat(QStringLiteral(",##0;-,##0"));
    m_invoiceId->SetZeroEmpty(false);
    // An entry without an INV_ID starts at 0, because an absent value converts to 0.
    m_invoiceId->SetValue(values.value(QStringLiteral("INV_ID")).toDouble());
    form->addRow(QStringLiteral("INVOICE ID IN DATABASE"), m_invoiceId);
    edits.insert(QStringLiteral("INV_ID"), m_invoiceId);
    btn_ok = siButton(this, "btn_ok", QStringLiteral("&OK"));
    btn_ok->setDefault(true);
    btn_cancel = siButton(this, "btn_cancel", QStringLiteral("Odísť"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(siButtons(btn_ok, btn_cancel));
    resize(560, 640);
    LoadExchangeFormDimensions(this);
    connect(btn_ok, &QPushButton::clicked, this, [this] { save(); });
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

void Text_scaned_invoice_edit_frm::done(int result)
{
    SaveExchangeFormDimensions(this);
    TZForm::done(result);
}

// Writes the complete header back, unchanged fields included, as named parameters made of "p" and
// the field name: ORDER_NUMBER goes out as pORDER_NUMBER.
void Text_scaned_invoice_edit_frm::save()
{
    qiro::NamedValueDocument doc;
    doc.add(QStringLiteral("pID"), m_id);
    // The edit is used without a null check, so each field named in the loops below must also be
    // in kEditFields; otherwise the map returns a null pointer.
    const auto put = [&](const char *field) {
        doc.add(QStringLiteral("p") + QLatin1String(field), edits.value(QLatin1String(field))->text());
    };
    for (const char *field : {"CUSTOMER_NAME", "CUSTOMER_VAT_ID", "SUPPLIER_NAME", "SUPPLIER_VAT_ID", "SUPPLIER_IBAN",
                              "INVOICE_CREATE_DATE", "INVOICE_NUMBER", "ORDER_NUMBER", "INVOICE_TOTAL_WITHOUT_VAT",
                              "INVOICE_DUE_DATE", "INVOICE_TOTAL_WIT_VAT", "INVOICE_TOTAL_VAT", "INVOICE_CURRENCY",
                              "INVOICE_ISSUE_COUNTRY", "VEHICLE_WARRANTY"})
        put(field);
    // Sent as a number from the edit's value, because its text carries digit grouping.
    doc.add(QStringLiteral("pINV_ID"), m_invoiceId->Value());
    // The error fields have no edits here. They are passed back as they came in with the row,
    // which is why the form keeps m_values.
    for (const char *field : {"ERROR_ID", "ERROR_STR", "ERROR_VAL"})
        doc.add(QStringLiteral("p") + QLatin1String(field), m_values.value(QLatin1String(field)).toString());
    for (const char *field : {"DOCUMENT_TYPE", "NO_STOCK_VOUCHER", "ORIGINAL_INVOICE"})
        put(field);
    siCall(QStringLiteral("connectclient.ext_scanned_inv_write"), {QVariant(doc)});
    // Set only after the server call has returned; EditScannedInvoice hands this flag to the
    // queue, which reloads on true.
    saved = true;
    accept();
}

// --- The vehicle lines -----------------------------------------------------------------------

Text_scaned_invoice_vin_frm::Text_scaned_invoice_vin_frm(QWidget *owner, int id) : TZForm(owner)
{
    SetName(QStringLiteral("ext_scaned_invoice_vin_frm"));
    setWindowTitle(kCaption);
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    static const TSiColumn columns[] = {{"VIN", "Alvázszám"}, {"AMOUNT", "Érték"}};
    QWidget *gridBox = nullptr;
    grid = siGrid(this, "grid", m_source.get(), columns, 2, &gridBox);
    // The part after the semicolon formats negative amounts. 1234.5 appears with digit grouping
    // and two decimals, and -1234.5 likewise with a leading minus.
    grid->ColumnByFieldName(QStringLiteral("AMOUNT"))->DisplayFormat = QStringLiteral(",0.00;-,0.00");
    auto *close = siButton(this, "btn_close", QStringLiteral("Odísť"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gridBox, 1);
    layout->addLayout(siButtons(close, close));
    resize(520, 360);
    LoadExchangeFormDimensions(this);
    LoadGridLayout(QStringLiteral("ext_scaned_invoice_vin_GRID"), grid);
    // The lines are loaded once, while the form is being built; it has no refresh of its own.
    qiro::NamedValueDocument doc;
    doc.add(QStringLiteral("pid"), id);
    m_rows->LoadJsonResult(siCall(QStringLiteral("connectclient.ext_scanned_inv_get_vin"), {QVariant(doc)}));
    grid->ApplyArrangement();
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

Text_scaned_invoice_vin_frm::~Text_scaned_invoice_vin_frm() = default;

void Text_scaned_invoice_vin_frm::done(int result)
{
    SaveExchangeFormDimensions(this);
    SaveGridLayout(QStringLiteral("ext_scaned_invoice_vin_GRID"), grid);
    TZForm::done(result);
}

// --- The booking of credit notes -------------------------------------------------------------

Text_scaned_set_booking_frm::Text_scaned_set_booking_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("ext_scaned_set_booking_frm"));
    setWindowTitle(kCaption);
    cmbeClaimType = new TZComboEdit(this);
    cmbeClaimType->setObjectName(QStringLiteral("cmbeClaimType"));
    // A custom value of 0 means that no claim type has been chosen, whatever the text says.
    cmbeClaimType->SetCustomValue(0);
    // The id of the chosen booking is kept in m_bookId; the custom value of this edit is not
    // updated by chooseBooking().
    e_booking_code = new TZComboEdit(this);
    e_booking_code->setObjectName(QStringLiteral("e_booking_code"));
    e_booking_code->SetCustomValue(0);
    eDescription = new QLineEdit(this);
    eDescription->setObjectName(QStringLiteral("eDescription"));
    eDescription->setMaxLength(40);
    btn_ok = siButton(this, "btn_ok", QStringLiteral("&OK"));
    btn_ok->setDefault(true);
    btn_cancel = siButton(this, "btn_cancel", QStringLiteral("Odísť"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Típus"), cmbeClaimType);
    form->addRow(GetLangText(1003116, QStringLiteral("Jogcím")), e_booking_code);
    form->addRow(QStringLiteral("M&egnevezés"), eDescription);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(siButtons(btn_ok, btn_cancel));
    resize(460, 160);
    // The chooser gets its own copy of the shared booking list. If the list is not available,
    // m_books stays unfilled. The values 1, "0", 1 passed here are the same as in chooseBooking(),
    // so change them together.
    m_books = std::make_unique<TZRpcClientDBDataset>();
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
        if (TDataSource *books = lists->GetInvbookDS(1, QStringLiteral("0"), 1, 0); books && books->DataSet())
            m_books->CopyFromDataSet(books->DataSet());
    connect(cmbeClaimType, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseClaimType(); });
    // Typing drops the chosen id at once, so an id never stays behind text that no longer matches
    // it.
    connect(cmbeClaimType, &QLineEdit::textEdited, this, [this] { cmbeClaimType->SetCustomValue(0); });
    // Fires on Enter or when the focus leaves. Text without an id opens the chooser, while an
    // emptied field is accepted as no claim type.
    connect(cmbeClaimType, &QLineEdit::editingFinished, this, [this] {
        if (!cmbeClaimType->text().isEmpty() && cmbeClaimType->CustomValue().toInt() == 0)
            chooseClaimType();
    });
    connect(e_booking_code, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseBooking(); });
    // Codes are forced to upper case while typing. setText() moves the cursor to the end, so its
    // position is put back, or typing in the middle of a code would jump. It does not emit
    // textEdited, so this handler does not call itself.
    connect(e_booking_code, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int at = e_booking_code->cursorPosition();
        e_booking_code->setText(t.toUpper());
        e_booking_code->setCursorPosition(at);
        m_bookId = 0;
    });
    connect(e_booking_code, &QLineEdit::editingFinished, this, [this] {
        if (m_bookId == 0 && !e_booking_code->text().isEmpty())
            chooseBooking();
    });
    // OK accepts without checking the choices; record() is what refuses a booking of 0.
    connect(btn_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

Text_scaned_set_booking_frm::~Text_scaned_set_booking_frm() = default;

int Text_scaned_set_booking_frm::ClaimTypeId() const
{
    return cmbeClaimType->CustomValue().toInt();
}

// Opens the claim type chooser with the present id and text as its starting point. Only a
// confirmed choice changes the edit; after a cancel the typed text stays with id 0, so the next
// editingFinished asks again.
void Text_scaned_set_booking_frm::chooseClaimType()
{
    TVhcClaimTypeChoice choice;
    choice.owner = this;
    choice.claimTypeId = ClaimTypeId();
    choice.name = cmbeClaimType->text();
    if (TVehicleSalesServices::ChooseVhcClaimType(choice)) {
        cmbeClaimType->setText(choice.name);
        cmbeClaimType->SetCustomValue(choice.claimTypeId);
    }
}

// Passes copies of code and id to the chooser and takes them over only on success, so a cancel
// changes neither the text nor m_bookId.
void Text_scaned_set_booking_frm::chooseBooking()
{
    QString code = e_booking_code->text(), name;
    int bookId = m_bookId;
    if (ChooseJogcim(this, code, name, 1, QStringLiteral("0"), 1, m_books.get(), m_incSearch, bookId)) {
        e_booking_code->setText(code);
        m_bookId = bookId;
    }
}

// --- The booking settings --------------------------------------------------------------------

Text_scaned_invoice_set_frm::Text_scaned_invoice_set_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("ext_scaned_invoice_set_frm"));
    setWindowTitle(kCaption);
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    QWidget *gridBox = nullptr;
    grid = siGrid(this, "grid", m_source.get(), kSettingColumns, int(std::size(kSettingColumns)), &gridBox);
    btn_new = siButton(this, "btn_new", QStringLiteral("&New"));
    btn_edit = siButton(this, "btn_edit", QStringLiteral("&Módosít"));
    btn_delete = siButton(this, "btn_delete", QStringLiteral("Törlés"));
    btn_close = siButton(this, "btn_close", QStringLiteral("Odísť"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btn_new, btn_edit, btn_delete})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btn_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gridBox, 1);
    layout->addLayout(buttons);
    resize(1200, 480);
    LoadExchangeFormDimensions(this);
    LoadGridLayout(QStringLiteral("ext_scaned_invoice_set_GRID"), grid);
    // Unlike the queue, this list is filled at once, after the stored layout has been loaded.
    Reload();
    connect(btn_new, &QPushButton::clicked, this, [this] { edit(true); });
    connect(btn_edit, &QPushButton::clicked, this, [this] { edit(false); });
    // Acts on the current row and does nothing on an empty list. Afterwards the rows are fetched
    // again instead of being removed locally, so the grid shows the server's state.
    connect(btn_delete, &QPushButton::clicked, this, [this] {
        if (!m_rows->Active() || m_rows->IsEmpty())
            return;
        qiro::NamedValueDocument doc;
        doc.add(QStringLiteral("pid"), RowText(m_rows.get(), QStringLiteral("id")).toInt());
        siCall(QStringLiteral("connectclient.ext_scanned_inv_set_del"), {QVariant(doc)});
        Reload();
    });
    connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

Text_scaned_invoice_set_frm::~Text_scaned_invoice_set_frm() = default;

void Text_scaned_invoice_set_frm::Reload()
{
    m_rows->LoadJsonResult(siCall(QStringLiteral("connectclient.ext_scanned_inv_get_set_get"), {}));
    grid->ApplyArrangement();
}

void Text_scaned_invoice_set_frm::done(int result)
{
    SaveExchangeFormDimensions(this);
    SaveGridLayout(QStringLiteral("ext_scaned_invoice_set_GRID"), grid);
    TZForm::done(result);
}

// Serves both New and Edit. For a new setting the row map is empty, so id and customer id both
// become 0 and the edits start blank; the dialog then sends pID = 0. Editing needs a current row.
void Text_scaned_invoice_set_frm::edit(bool isNew)
{
    if (!isNew && (!m_rows->Active() || m_rows->IsEmpty()))
        return;
    const QMap<QString, QVariant> row = isNew ? QMap<QString, QVariant>() : siCurrentRow(m_rows.get());
    if (EditScannedInvoiceSetting(this, row.value(QStringLiteral("ID")).toInt(), row.value(QStringLiteral("CUS_ID")).toInt(),
                                  row.value(QStringLiteral("CUS_NAME")).toString(), row))
        Reload();
}

Text_scaned_invoice_set_edit_frm::Text_scaned_invoice_set_edit_frm(QWidget *owner, int id, int customerId,
                                                                   const QString &customerName,
                                                                   const QMap<QString, QVariant> &values)
    : TZForm(owner), m_id(id)
{
    SetName(QStringLiteral("ext_scaned_invoice_set_edit_frm"));
    setWindowTitle(kCaption);
    cmbe_data_controller = new TZComboEdit(this);
    cmbe_data_controller->setObjectName(QStringLiteral("cmbe_data_controller"));
    cmbe_data_controller->setText(customerName);
    // The customer's id travels in the custom value, beside the visible name; save() sends the id,
    // not the name.
    cmbe_data_controller->SetCustomValue(customerId);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Szalito"), cmbe_data_controller);
    // These names also form the parameter names in save(), so adding a field here adds a parameter
    // to the server call.
    static const TSiColumn fields[] = {
        {"CUS_TAX_ID", "EU Adószám"},      {"PREFIX", "Prefix"},          {"PREFIX_EU", "Export prefix"},
        {"TYPE", "Sor típus"},             {"BOOK_CODE", "Jogcim kód"},   {"BOOK_CODE_CRDNT", "Jogcim kód jóváíráskor"},
        {"TEXT", "Szöveg"},                {"TEXT_CRDNT", "Szöveg jóváírás esetén"},
        {"COSTCOVER_CODE", "Költséghely"}, {"VAT_NAME", "ÁFA"},           {"VAT_NAME_0", "ÁFA kód 0%"}};
    siEdits(this, form, fields, int(std::size(fields)), values, edits);
    btn_ok = siButton(this, "btn_ok", QStringLiteral("&OK"));
    btn_ok->setDefault(true);
    btn_cancel = siButton(this, "btn_cancel", QStringLiteral("Odísť"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(siButtons(btn_ok, btn_cancel));
    resize(520, 460);
    // The local id only tells the chooser where to start and is dropped afterwards. What counts
    // later is the custom value of the edit that is passed along.
    connect(cmbe_data_controller, &TZCustomComboEdit::OnButtonClick, this, [this] {
        int customer = cmbe_data_controller->CustomValue().toInt();
        ChooseCustomer(customer, cmbe_data_controller, nullptr, nullptr, false, false);
    });
    // Typing and leaving the field go to the shared customer handlers in Tdata_mod, not to logic
    // of this form.
    connect(cmbe_data_controller, &QLineEdit::textEdited, this, [this] { Tdata_mod::_cmbeChangeEvent(cmbe_data_controller); });
    connect(cmbe_data_controller, &QLineEdit::editingFinished, this,
            [this] { Tdata_mod::_cmbeExitEvent(cmbe_data_controller); });
    connect(btn_ok, &QPushButton::clicked, this, [this] { save(); });
    connect(btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
    FinishCreate();
}

// Sends the setting with its id, 0 for a new one, and the customer. The edits follow in the map's
// key order, not in screen order: pBOOK_CODE comes first although the tax id is the top edit.
void Text_scaned_invoice_set_edit_frm::save()
{
    qiro::NamedValueDocument doc;
    doc.add(QStringLiteral("pID"), m_id);
    doc.add(QStringLiteral("pCUS_ID"), cmbe_data_controller->CustomValue().toInt());
    for (auto it = edits.cbegin(); it != edits.cend(); ++it)
        doc.add(QStringLiteral("p") + it.key(), it.value()->text());
    siCall(QStringLiteral("connectclient.ext_scanned_inv_set_write"), {QVariant(doc)});
    saved = true;
    accept();
}

// --- Openers ---------------------------------------------------------------------------------

void ShowExtScannedInvoices(QWidget *owner)
{
    ShowExchangeModal<Text_scaned_invoice_frm>(owner);
}

bool EditScannedInvoice(QWidget *owner, int id, const QMap<QString, QVariant> &values)
{
    // Without an owner the active window becomes the parent, so the modal dialog stays above the
    // window in use.
    Text_scaned_invoice_edit_frm w(owner ? owner : QApplication::activeWindow(), id, values);
    w.exec();
    // The flag, not the result of exec(), tells the caller whether the server was given new data.
    return w.saved;
}

void ShowScannedInvoiceVins(QWidget *owner, int id)
{
    Text_scaned_invoice_vin_frm w(owner ? owner : QApplication::activeWindow(), id);
    w.exec();
}

// Asks for the booking of credit notes. The three output parameters are written only when OK was
// pressed; after a cancel they keep the caller's values.
bool AskScannedInvoiceBooking(QWidget *owner, int &bookId, int &claimTypeId, QString &description)
{
    Text_scaned_set_booking_frm w(owner ? owner : QApplication::activeWindow());
    if (w.exec() != QDialog::Accepted)
        return false;
    bookId = w.BookId();
    claimTypeId = w.ClaimTypeId();
    description = w.eDescription->text();
    return true;
}

void ShowScannedInvoiceSettings(QWidget *owner)
{
    ShowExchangeModal<Text_scaned_invoice_set_frm>(owner);
}

// An id of 0 stands for a new setting. Returns true only if the dialog wrote to the server, which
// makes the settings list reload.
bool EditScannedInvoiceSetting(QWidget *owner, int id, int customerId, const QString &customerName,
                               const QMap<QString, QVariant> &values)
{
    Text_scaned_invoice_set_edit_frm w(owner ? owner : QApplication::activeWindow(), id, customerId, customerName,
                                       values);
    w.exec();
    return w.saved;
}

// Makes the queue available under a text name. Callers of that name depend on the exact spelling,
// so keep it unchanged.
void RegisterScannedInvoices()
{
    RegisterExchangeOpener(QStringLiteral("Open_ext_scaned_invoice"), &ShowExtScannedInvoices);
}
