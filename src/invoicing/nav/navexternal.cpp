/*
 * Two modal windows work on invoices kept in the tax authority's online register. The query window
 * turns its criteria into a JSON filter, loads the matching queue rows into a grid, and lets the
 * user view, import, print or save the focused invoice. Its header import button hands the
 * criteria over as a second JSON document to the import window, which builds a register query from
 * its own fields. In the query window one flag, m_loading, silences the change handlers while code
 * alters the controls or reloads the rows. The openers at the end give the rest of the program its
 * entry points.
 */
#include "invoicing/nav/navexternal.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "controls/controlhelpers.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "documents/prefixes/prefixchooser.h"
#include "framework/ui/globaldata.h"
#include "framework/ui/idletimer.h"
#include "invoicing/nav/navcontrols_p.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "invoicing/nav/navqueue.h"
#include "invoicing/nav/navserverops.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using qiro::masterdata::CreateRegisterView;
using qiro::masterdata::ShowRegisterError;
using qiro::masterdata::TRegisterColumn;

namespace {

QCheckBox *neSourceBox(QWidget *parent)
{
    // The authority's online invoice register is the only source.
    auto *c = new QCheckBox(GetLangText(0, QStringLiteral("NAV Online számla")), parent);
    c->setObjectName(QStringLiteral("chk_source"));
    c->setChecked(true);
    // Neither FilterDocument nor QueryDocument reads this box, so its state shows the source and
    // does not influence a query.
    c->setEnabled(false);
    return c;
}

// Creates a from/to date pair with its interval button and hands all three back through the
// reference parameters. The name goes into the object names: "delivery" gives de_delivery_from,
// de_delivery_to and b_delivery_dates. The returned layout has no parent yet, so the caller must
// add it to one of its own.
QHBoxLayout *neDates(QWidget *parent, TZDateEdit *&from, TZDateEdit *&to, QPushButton *&dots, const char *name)
{
    from = new TZDateEdit(parent);
    from->setObjectName(QStringLiteral("de_%1_from").arg(QLatin1String(name)));
    to = new TZDateEdit(parent);
    to->setObjectName(QStringLiteral("de_%1_to").arg(QLatin1String(name)));
    dots = NamedButton<QPushButton>(parent, "b_dates", QStringLiteral("&---"));
    // Both windows hold two such pairs, so the general name given at creation is replaced by one
    // that is unique within the window.
    dots->setObjectName(QStringLiteral("b_%1_dates").arg(QLatin1String(name)));
    auto *line = new QHBoxLayout;
    line->addWidget(from);
    line->addWidget(to);
    line->addWidget(dots);
    return line;
}

// Maps the openers' numbers to box states: 1 is ticked, 2 is grey (no filter), anything else is
// unticked. The numbers are not Qt's own, where 1 is partially checked and 2 is checked, so a
// plain cast would swap the two.
void neSetCheckState(QCheckBox *box, int state)
{
    box->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

// Reads the first ten characters, so "2024-03-05T10:00:00" gives 5 March 2024. Empty or malformed
// text gives NoDate, which leaves the date edit without a date.
TDateTime neDate(const QString &text)
{
    const QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? qiro::ToDateTime(d) : NoDate;
}

} // namespace

// --- The query of other systems' invoices ------------------------------------------------

Tnav_online_invoice_query_invoice_data_frm::Tnav_online_invoice_query_invoice_data_frm(QWidget *owner)
    : TZForm(owner)
{
    SetName(QStringLiteral("nav_online_invoice_query_invoice_data_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Idegen rendszerből származó elektronikus számlák lekérdezése")));
    // Stays set until the controls are built and connected. criteriaChanged and the focus handler
    // do nothing meanwhile, so a signal raised during construction cannot reach half-built parts
    // of the window.
    m_loading = true;
    auto *page = new QGroupBox(GetLangText(0, QStringLiteral("Keresés")), this);
    auto *g = new QGridLayout(page);
    const auto check = [page](const char *name, const char *text) {
        auto *c = new QCheckBox(GetLangText(0, QString::fromUtf8(text)), page);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    const auto edit = [page](const char *name) {
        auto *e = new QLineEdit(page);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    chk_inbound = check("chk_inbound", "Bejövő");
    chk_outbound = check("chk_outbound", "Kimenő");
    chk_inv_manual = check("chk_inv_manual", "Kézzel rögzített számlák nem jelennek meg");
    chk_temp_exists = NavTriStateBox(page, "chk_temp_exists", GetLangText(0, QStringLiteral("Előrögzített számla")));
    chk_invoice_exists = NavTriStateBox(page, "chk_invoice_exists", GetLangText(0, QStringLiteral("Iktatott számla")));
    chk_source = neSourceBox(page);
    chk_interactive = check("chk_interactive", "Interaktív");
    chk_interactive->hide();
    e_customer_tax_number = edit("e_customer_tax_number");
    e_supplier_tax_number = edit("e_supplier_tax_number");
    e_invoice_number = edit("e_invoice_number");
    e_transaction_id = edit("e_transaction_id");
    auto *delivery = neDates(page, de_delivery_from, de_delivery_to, b_delivery_dates, "delivery");
    auto *issue = neDates(page, de_issue_from, de_issue_to, b_issue_dates, "issue");
    b_search = NamedButton<QPushButton>(page, "b_search", GetLangText(1000038, QStringLiteral("Keres")));
    const auto label = [page](const char *text) { return new QLabel(GetLangText(0, QString::fromUtf8(text)), page); };
    auto *directions = new QHBoxLayout;
    directions->addWidget(chk_inbound);
    directions->addWidget(chk_outbound);
    directions->addWidget(chk_inv_manual);
    directions->addWidget(chk_temp_exists);
    directions->addWidget(chk_invoice_exists);
    directions->addStretch(1);
    g->addLayout(directions, 0, 0, 1, 4);
    g->addWidget(label("Vevő adószám"), 1, 0);
    g->addWidget(e_customer_tax_number, 1, 1);
    g->addWidget(label("Szállító adószám"), 1, 2);
    g->addWidget(e_supplier_tax_number, 1, 3);
    g->addWidget(label("Számlaszám"), 2, 0);
    g->addWidget(e_invoice_number, 2, 1);
    g->addWidget(label("Tranzakció azonosító"), 2, 2);
    g->addWidget(e_transaction_id, 2, 3);
    g->addWidget(label("Számla teljesítés dátum"), 3, 0);
    g->addLayout(delivery, 3, 1);
    g->addWidget(label("Számla kiállítás dátum"), 3, 2);
    g->addLayout(issue, 3, 3);
    g->addWidget(label("Elektronikus számla forrása"), 4, 0);
    g->addWidget(chk_source, 4, 1);
    g->addWidget(b_search, 4, 3, Qt::AlignRight);

    // The dataset and its data source are made before the view because CreateRegisterView binds to
    // the source. The window owns both through smart pointers, while the grid belongs to Qt's
    // parent tree; the destructor has to respect that difference.
    md_queue = std::make_unique<TZRpcClientDBDataset>();
    ds_queue = std::make_unique<TDataSource>();
    ds_queue->SetDataSet(md_queue.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    // The field names must match the columns of the reply that Search loads. RowText also needs
    // some that are not shown as columns, such as id, invoice_id, invoice_direction and
    // move_temp_head_id.
    const auto col = [](const char *field, const char *caption) {
        return TRegisterColumn{.field = QLatin1String(field), .caption = QString::fromUtf8(caption)};
    };
    tv = CreateRegisterView(grid,
                            {col("supplier_name", "Szállító név"), col("invoice_number", "Számlaszám"),
                             col("invoice_issue_date", "Kiállítás dátum"), col("invoice_delivery_date", "Teljesítés dátum"),
                             col("invoice_operation_name", "Számla típus"), col("invoice_direction_name", "Irány"),
                             col("customer_name", "Vevő név"), col("temp_exists_indicator", "Előrögzített számla"),
                             col("invoice_exists_indicator", "Iktatott számla"),
                             col("customer_tax_number", "Vevő adószám"), col("supplier_tax_number", "Szállító adószám"),
                             col("payment_method_name", "Fizetési mód"), col("currency_code", "Pénznem"),
                             col("invoice_net_amount", "Nettó összeg"), col("invoice_vat_amount_loc", "ÁFA összeg HUF"),
                             col("source_name", "Forrás")},
                            ds_queue.get());
    tv->setObjectName(QStringLiteral("tv"));
    // Lets eventFilter see the key presses of the view, which is how Ctrl+Enter starts an import.
    tv->installEventFilter(this);

    b_view = NamedButton<QPushButton>(this, "b_view", GetLangText(0, QStringLiteral("Számla &megtekintése")));
    b_import = NamedButton<QPushButton>(this, "b_import", GetLangText(0, QStringLiteral("Számla &import")));
    b_xml = NamedButton<QPushButton>(this, "b_xml", GetLangText(0, QStringLiteral("Számla &XML mentés fájlba")));
    b_print = NamedButton<QPushButton>(this, "b_print", GetLangText(2001060, QStringLiteral("Nyomtatás")));
    b_import_headers =
        NamedButton<QPushButton>(this, "b_import_headers", GetLangText(0, QStringLiteral("Számla fejléc adatok &importálása")));
    // Importing from an XML file is not offered here.
    b_import_file = NamedButton<QPushButton>(this, "b_import_file", GetLangText(0, QStringLiteral("Számla XML betöltés &fájlból")));
    b_import_file->hide();
    b_ok = NamedButton<QPushButton>(this, "b_ok", QStringLiteral("OK"));
    b_ok->hide();
    b_close = NamedButton<QPushButton>(this, "b_close", GetLangText(1000142, QStringLiteral("Kilép")));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_view, b_import, b_xml, b_print, b_import_headers, b_import_file})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(page);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    resize(1200, 720);

    // A change in any connected criterion empties the list, so the rows on screen do not outlive
    // the criteria they were searched with.
    for (QCheckBox *c : {chk_inbound, chk_outbound, chk_inv_manual, chk_temp_exists, chk_invoice_exists})
        connect(c, &QCheckBox::stateChanged, this, &Tnav_online_invoice_query_invoice_data_frm::criteriaChanged);
    for (QLineEdit *e : {e_customer_tax_number, e_supplier_tax_number, e_transaction_id})
        connect(e, &QLineEdit::textChanged, this, &Tnav_online_invoice_query_invoice_data_frm::criteriaChanged);
    connect(e_invoice_number, &QLineEdit::textChanged, this, &Tnav_online_invoice_query_invoice_data_frm::criteriaChanged);
    // textEdited fires when the user types but not on setText, unlike textChanged above. A number
    // set by code therefore closes the list without wiping the other criteria.
    connect(e_invoice_number, &QLineEdit::textEdited, this,
            &Tnav_online_invoice_query_invoice_data_frm::invoiceNumberEdited);
    for (TZDateEdit *d : {de_delivery_from, de_delivery_to, de_issue_from, de_issue_to})
        connect(d, &TZCustomMaskEdit::OnChange, this, &Tnav_online_invoice_query_invoice_data_frm::criteriaChanged);
    // Each date pair has its own preset slot, so the choice made for the delivery dates does not
    // mix with the one for the issue dates.
    connect(b_delivery_dates, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(GetLangText(0, QStringLiteral("Számla teljesítés dátum")), de_delivery_from,
                               de_delivery_to, m_presets[0]);
    });
    connect(b_issue_dates, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(GetLangText(0, QStringLiteral("Számla kiállítás dátum")), de_issue_from, de_issue_to,
                               m_presets[1]);
    });
    connect(b_search, &QPushButton::clicked, this, &Tnav_online_invoice_query_invoice_data_frm::Search);
    // Buttons follow the focused row. While Search reloads the rows this is skipped, and Search
    // updates the buttons once at its end.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            UpdateButtons();
    });
    // The import button's enabled state is the single gate for the double click, the shortcut and
    // the button itself, so the rule in UpdateButtons holds for all three.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_import->isEnabled())
            b_importClick();
    });
    connect(b_view, &QPushButton::clicked, this, [this] {
        // Missing text converts to 0, so a row without a registered invoice opens nothing.
        int invoiceId = RowText(QStringLiteral("invoice_id")).toInt();
        if (invoiceId > 0)
            ShowSellInvoice(this, 0, invoiceId, QString(), false, true, false, true, true, false, 0, false, false,
                            QString());
    });
    connect(b_import, &QPushButton::clicked, this, &Tnav_online_invoice_query_invoice_data_frm::b_importClick);
    connect(b_xml, &QPushButton::clicked, this, &Tnav_online_invoice_query_invoice_data_frm::b_xmlClick);
    connect(b_print, &QPushButton::clicked, this, [this] {
        if (md_queue->Active() && tv->RowCount() > 0)
            ShowGridExportPrint(this, tv, windowTitle(), windowTitle(), true, true);
    });
    connect(b_import_headers, &QPushButton::clicked, this, [this] {
        // Checked before the window opens, so a missing configuration shows the warning instead of
        // a form that could not query.
        if (!IsNavOnlineInvoiceConfigured()) {
            ShowNavOnlineInvoiceWarning();
            return;
        }
        ShowNavOnlineInvoiceImport(ImportCriteria(), this);
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    m_loading = false;
    // No dataset is active yet, so RowText gives empty text and the view, import, XML and print
    // buttons all start disabled.
    UpdateButtons();
    FinishCreate();
}

Tnav_online_invoice_query_invoice_data_frm::~Tnav_online_invoice_query_invoice_data_frm()
{
    // The smart pointers destroy the dataset and its source right after this body, but the grid
    // lives until the base class deletes the child widgets. Without detaching it first, the view
    // would keep pointing at a destroyed source in between.
    tv->SetDataSource(nullptr);
}

// Builds the filter for Search. A key that is left out means no restriction. With inbound alone
// ticked, prerecorded ticked, registered unticked, and the rest empty, the document holds
// invoice_direction "INBOUND", chk_inv_manual "N", temp_exists_flag "Y" and invoice_exists_flag
// "N".
QVariant Tnav_online_invoice_query_invoice_data_frm::FilterDocument()
{
    QVariant doc;
    JsonNewObject(doc);
    // One direction ticked filters; both or neither do not.
    if (chk_inbound->isChecked() != chk_outbound->isChecked())
        JsonPut(doc, QStringLiteral("invoice_direction"),
                chk_inbound->isChecked() ? QStringLiteral("INBOUND") : QStringLiteral("OUTBOUND"));
    // This flag is sent in both states, unlike the three-state boxes below, whose grey state sends
    // no key.
    JsonPut(doc, QStringLiteral("chk_inv_manual"), chk_inv_manual->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
    // Unticked is a filter of its own here: "N" asks for rows without such a document. Grey is the
    // state that asks for both kinds.
    for (const auto &[box, key] : {std::pair{chk_temp_exists, "temp_exists_flag"},
                                   std::pair{chk_invoice_exists, "invoice_exists_flag"}})
        if (box->checkState() != Qt::PartiallyChecked)
            JsonPut(doc, QLatin1String(key), box->checkState() == Qt::Checked ? QStringLiteral("Y") : QStringLiteral("N"));
    for (const auto &[edit, key] : {std::pair{e_customer_tax_number, "customer_tax_number"},
                                    std::pair{e_supplier_tax_number, "supplier_tax_number"},
                                    std::pair{e_invoice_number, "invoice_number"},
                                    std::pair{e_transaction_id, "transaction_id"}})
        if (!edit->text().isEmpty())
            JsonPut(doc, QLatin1String(key), edit->text());
    // Each end of an interval is independent; a from date without a to date sends just the lower
    // key.
    for (const auto &[date, key] : {std::pair{de_delivery_from, "invoice_delivery_date_from"},
                                    std::pair{de_delivery_to, "invoice_delivery_date_to"},
                                    std::pair{de_issue_from, "invoice_issue_date_from"},
                                    std::pair{de_issue_to, "invoice_issue_date_to"}}) {
        const QString day = NavDateText(date);
        if (!day.isEmpty())
            JsonPut(doc, QLatin1String(key), day);
    }
    return doc;
}

// Collects the criteria for the header import window. The keys differ from those of FilterDocument
// and must stay equal to the ones SetCriteria reads, or a value is lost on the way. With no
// criterion set the document stays empty, and ShowNavOnlineInvoiceImport then applies its default
// issue dates.
QVariant Tnav_online_invoice_query_invoice_data_frm::ImportCriteria()
{
    QVariant doc;
    JsonNewObject(doc);
    for (const auto &[date, key] : {std::pair{de_issue_from, "invoiceIssueDateFrom"},
                                    std::pair{de_issue_to, "invoiceIssueDateTo"},
                                    std::pair{de_delivery_from, "invoiceDeliveryGreaterThan"},
                                    std::pair{de_delivery_to, "invoiceDeliveryLessThan"}}) {
        const QString day = NavDateText(date);
        if (!day.isEmpty())
            JsonPut(doc, QLatin1String(key), day);
    }
    for (const auto &[edit, key] : {std::pair{e_customer_tax_number, "customerTaxNumber"},
                                    std::pair{e_transaction_id, "transactionId"},
                                    std::pair{e_invoice_number, "invoiceNumber"}})
        if (!edit->text().isEmpty())
            JsonPut(doc, QLatin1String(key), edit->text());
    return doc;
}

// Drops the rows as soon as a criterion changes. With the dataset closed, UpdateButtons finds no
// row values and disables the row actions until the next Search.
void Tnav_online_invoice_query_invoice_data_frm::criteriaChanged()
{
    if (m_loading)
        return;
    md_queue->Close();
    tv->SetDataSource(ds_queue.get());
    UpdateButtons();
}

void Tnav_online_invoice_query_invoice_data_frm::invoiceNumberEdited(const QString &text)
{
    // Deleting the number leaves the other criteria as they are; those cleared while typing it are
    // not brought back.
    if (text.trimmed().isEmpty())
        return;
    // A number finds the invoice alone: the other criteria would only hide it.
    m_loading = true;
    // Each of these setters can raise a change signal. The flag holds them back, so the list is
    // closed once by the explicit call at the end rather than once per control.
    for (TZDateEdit *d : {de_delivery_from, de_delivery_to, de_issue_from, de_issue_to})
        d->SetDate(NoDate);
    e_transaction_id->clear();
    e_customer_tax_number->clear();
    // Grey rather than unticked, because an unticked box would send "N" and could hide the very
    // invoice whose number was typed.
    chk_temp_exists->setCheckState(Qt::PartiallyChecked);
    chk_invoice_exists->setCheckState(Qt::PartiallyChecked);
    m_loading = false;
    criteriaChanged();
}

// Gives the focused row's value as text, or empty text when the dataset is closed, the field is
// missing or no valid row is focused. Callers build on this: isEmpty tests for presence, and toInt
// yields 0 for a missing id.
QString Tnav_online_invoice_query_invoice_data_frm::RowText(const QString &field) const
{
    const int row = tv->FocusedRowIndex();
    // The dataset must be active before a field is looked up; after criteriaChanged it is closed,
    // and the null field leads to the early return.
    const TField *f = md_queue->Active() ? md_queue->FindField(field) : nullptr;
    if (!f || row < 0 || row >= tv->RowCount() || tv->RowPosition(row) < 0)
        return QString();
    // The view's row index is not used on the dataset directly. RowPosition translates it to the
    // record's position, and a negative position was ruled out above.
    return md_queue->ValueAt(tv->RowPosition(row), f).toString();
}

// Reloads the list with the current criteria and puts the focus back on the same record where it
// is still there. The import and the document windows call it afterwards too, so the row shows its
// new state.
void Tnav_online_invoice_query_invoice_data_frm::Search()
{
    // Must be read before the load, since loading replaces the records RowText looks at.
    const QString focused = RowText(QStringLiteral("id"));
    const QVariant filter = FilterDocument();
    // Loading and selecting rows move the focus; the flag keeps the focus handler from setting the
    // buttons on half-loaded data.
    m_loading = true;
    try {
        md_queue->LoadJsonResult(NavInterfaceCall(QStringLiteral("get_invoice_external_queue"), {filter}));
    } catch (const std::exception &e) {
        // The flag has to be cleared on this path as well, otherwise later criteria changes would
        // no longer close the list and the buttons would stop following the focus.
        m_loading = false;
        ShowRegisterError(this, e);
        return;
    }
    tv->SetDataSource(ds_queue.get());
    FormatGridColumns(tv, 2);
    // The first row is the fallback and -1 stands for an empty list. If the record with id "57"
    // was focused and now stands in view row 3, the loop sets row to 3; if it has dropped out of
    // the result, row stays 0.
    int row = tv->RowCount() > 0 ? 0 : -1;
    const TField *id = md_queue->FindField(QStringLiteral("id"));
    for (int r = 0; id && !focused.isEmpty() && r < tv->RowCount(); ++r)
        if (md_queue->ValueAt(tv->RowPosition(r), id).toString() == focused)
            row = r;
    if (row >= 0)
        SelectGridRow(tv, row);
    m_loading = false;
    // The focus changes made above were ignored, so the buttons are set here for the row finally
    // selected.
    UpdateButtons();
    tv->setFocus();
}

// Viewing needs an invoice_id; importing needs an invoice number and no invoice_id yet; saving the
// XML needs just the number. A row with number "A-12" and no invoice_id thus offers import and XML
// but not view. Printing depends on the list having rows, not on the focused one.
void Tnav_online_invoice_query_invoice_data_frm::UpdateButtons()
{
    const bool invoice = !RowText(QStringLiteral("invoice_id")).isEmpty();
    const bool number = !RowText(QStringLiteral("invoice_number")).isEmpty();
    b_view->setEnabled(invoice);
    b_import->setEnabled(number && !invoice);
    b_xml->setEnabled(number);
    b_print->setEnabled(md_queue->Active() && tv->RowCount() > 0);
}

// Imports the focused invoice, or opens the document already made from it. The order is:
// configuration, the question about items, the check for an existing document, the prefix, the
// import, and finally opening the result.
void Tnav_online_invoice_query_invoice_data_frm::b_importClick()
{
    if (!IsNavOnlineInvoiceConfigured()) {
        ShowNavOnlineInvoiceWarning();
        return;
    }
    // Whether the invoice is taken over item by item. Any answer but Yes gives "N".
    const QString itemized =
        AppMessageDlg(GetLangText(0, QStringLiteral("A számlát tételesen szertné átvenni?")), mtConfirmation,
                      mbYes | mbNo, mbYes) == mrYes
            ? QStringLiteral("I")
            : QStringLiteral("N");
    // The row's values are copied out before another window opens, because Search reloads the rows
    // and may move the focus.
    const QString direction = RowText(QStringLiteral("invoice_direction"));
    const int invoiceId = RowText(QStringLiteral("invoice_id")).toInt();
    const int tempHeadId = RowText(QStringLiteral("move_temp_head_id")).toInt();
    // A document already made from the invoice is opened instead of a second import.
    if (invoiceId > 0 || tempHeadId > 0) {
        // A prerecorded document may have no invoice_id yet, which is why the import button can be
        // enabled for such a row and this branch still applies.
        ShowInvoiceByDirection(this, tempHeadId, invoiceId, direction);
        Search();
        return;
    }
    // A direction other than "INBOUND", empty text included, is handled as outgoing, the same
    // split that ShowInvoiceByDirection makes.
    const bool inbound = direction == QLatin1String("INBOUND");
    const QString prefix = ChooseInvoicePrefixByDirection(inbound ? 1 : 2, false, false);
    // Without a prefix the import is given up before anything is sent.
    if (prefix.isEmpty())
        return;
    // An incoming invoice is looked up with its supplier's tax number as well, since two suppliers
    // can use the same invoice number. For an outgoing one the number and direction are passed
    // with an empty tax number.
    QVariant query = NavInvoiceQuery(RowText(QStringLiteral("invoice_number")), direction,
                                     inbound ? RowText(QStringLiteral("supplier_tax_number")) : QString());
    JsonPut(query, QStringLiteral("itemized"), itemized);
    QVariant reply;
    const bool ok = NavImportInvoiceData(QString(), query, prefix, true, reply);
    // A failure can come back in two ways, as a false result or as an error text in the reply, so
    // both are tested before the ids are used.
    const QString error = JsonReadStr(reply, QStringLiteral("error"));
    if (!ok || !error.isEmpty()) {
        ShowProgramError(FormatB(GetLangText(0, QStringLiteral("Számla betöltés sikertelen!%b%bHiba:%b%s")), {error}));
        return;
    }
    const int newTemp = JsonReadInt(reply, QStringLiteral("temp_head_id"));
    const int newInvoice = JsonReadInt(reply, QStringLiteral("invoice_id"));
    // The import can give a temporary document, a registered invoice or both. With neither id
    // there is nothing to open and the list is left as it is.
    if (newTemp > 0 || newInvoice > 0) {
        ShowInvoiceByDirection(this, newTemp, newInvoice, direction);
        Search();
    }
}

// Fetches the focused invoice's XML from the register and saves it to a file. On success the reply
// is the XML text itself, not a JSON document with fields as in the import.
void Tnav_online_invoice_query_invoice_data_frm::b_xmlClick()
{
    if (!IsNavOnlineInvoiceConfigured()) {
        ShowNavOnlineInvoiceWarning();
        return;
    }
    const QString number = RowText(QStringLiteral("invoice_number"));
    QVariant reply;
    if (!NavGetInvoiceDataXML(QString(), QVariant(), number, RowText(QStringLiteral("invoice_direction")),
                              RowText(QStringLiteral("supplier_tax_number")), reply)) {
        ShowNavQueryFailed(number);
        return;
    }
    SaveNavInvoiceXml(number, reply.toString());
}

// Ctrl with Enter, from the main keys or the number pad, imports the focused row. The press is
// then consumed, so the grid does not act on it too. Plain Enter, and Ctrl+Enter while import is
// disabled, go on to the base class.
bool Tnav_online_invoice_query_invoice_data_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ControlModifier) && b_import->isEnabled()) {
            b_importClick();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Opens the window that fits the direction: the supplier invoice for "INBOUND", the sales invoice
// for everything else. Either id may be 0 when just the other kind of document exists.
void ShowInvoiceByDirection(QWidget *owner, int tempHeadId, int invoiceId, const QString &direction)
{
    if (direction == QLatin1String("INBOUND")) {
        // The supplier invoice window: its invoice id, not only viewed, its temporary head.
        TModuleOpeners::Call(owner, QStringLiteral("OpenSupplierInvoice"), {invoiceId, false, tempHeadId},
                             QStringLiteral("finance"));
        return;
    }
    int id = invoiceId;
    ShowSellInvoice(owner, tempHeadId, id, QString(), true, true, false, false, false, false, 0, false, false, QString());
}

// Opens the query window modally with preset filters. The numbers for registered and prerecorded
// follow neSetCheckState: 0 without, 1 with, 2 no filter.
void ShowNavOnlineInvoiceQuery(bool incoming, bool outgoing, int registered, int prerecorded, const QString &caption,
                               bool searchNow, QWidget *owner)
{
    Tnav_online_invoice_query_invoice_data_frm form(owner ? owner : QApplication::activeWindow());
    form.chk_inbound->setChecked(incoming);
    form.chk_outbound->setChecked(outgoing);
    neSetCheckState(form.chk_invoice_exists, registered);
    neSetCheckState(form.chk_temp_exists, prerecorded);
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    // Must come before the search: the dates belong to the filter, and setting them afterwards
    // would close the list just loaded.
    ApplyDateIntervalPreset(form.de_issue_from, form.de_issue_to, 5);
    if (searchNow)
        form.Search();
    form.exec();
}

void ShowNavOnlineInvoiceQueryDefault(QWidget *owner)
{
    // Incoming invoices that are prerecorded (1) but not yet registered (0). The list starts
    // empty, as the user has to press the search button.
    ShowNavOnlineInvoiceQuery(true, false, 0, 1, QString(), false, owner);
}

// --- The import of invoice headers ----------------------------------------------------------

Tnav_online_invoice_import_invoice_data_frm::Tnav_online_invoice_import_invoice_data_frm(QWidget *owner)
    : TZForm(owner)
{
    SetName(QStringLiteral("nav_online_invoice_import_invoice_data_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Idegen rendszerből származó elektronikus számlák importálása")));
    p_input = new QWidget(this);
    auto *g = new QGridLayout(p_input);
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(p_input);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    e_site = edit("e_site");
    e_site->setReadOnly(true);
    e_site->setFocusPolicy(Qt::NoFocus);
    // The site's own name is shown, or the general name if that is empty. Without a data module
    // the field stays blank.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        e_site->setText(dm->OwnSiteData().site_name.isEmpty() ? dm->OwnSiteData().name : dm->OwnSiteData().site_name);
    rb_inbound = new QRadioButton(GetLangText(0, QStringLiteral("Bejövő")), p_input);
    rb_inbound->setObjectName(QStringLiteral("rb_inbound"));
    rb_inbound->setChecked(true);
    rb_outbound = new QRadioButton(GetLangText(0, QStringLiteral("Kimenő")), p_input);
    rb_outbound->setObjectName(QStringLiteral("rb_outbound"));
    l_tax_number = new QLabel(GetLangText(0, QStringLiteral("Adószám")), p_input);
    l_tax_number->setObjectName(QStringLiteral("l_tax_number"));
    l_invoice_number = new QLabel(GetLangText(0, QStringLiteral("Számlaszám")), p_input);
    l_issue_date = new QLabel(GetLangText(0, QStringLiteral("Számla kiállítás dátum")), p_input);
    e_tax_number = edit("e_tax_number");
    e_invoice_number = edit("e_invoice_number");
    e_transaction_id = edit("e_transaction_id");
    auto *issue = neDates(p_input, de_issue_from, de_issue_to, b_issue_dates, "issue");
    auto *delivery = neDates(p_input, de_delivery_from, de_delivery_to, b_delivery_dates, "delivery");
    chk_source = neSourceBox(p_input);
    // Can run only after the delivery dates, their button and the source box exist, as it touches
    // all four.
    keepFixedDisabled();
    auto *directions = new QHBoxLayout;
    directions->addWidget(rb_inbound);
    directions->addWidget(rb_outbound);
    directions->addStretch(1);
    g->addWidget(new QLabel(GetLangText(0, QStringLiteral("Telephely")), p_input), 0, 0);
    g->addWidget(e_site, 0, 1);
    g->addLayout(directions, 1, 1);
    g->addWidget(l_tax_number, 2, 0);
    g->addWidget(e_tax_number, 2, 1);
    g->addWidget(l_invoice_number, 3, 0);
    g->addWidget(e_invoice_number, 3, 1);
    g->addWidget(new QLabel(GetLangText(0, QStringLiteral("Tranzakció azonosító")), p_input), 4, 0);
    g->addWidget(e_transaction_id, 4, 1);
    g->addWidget(l_issue_date, 5, 0);
    g->addLayout(issue, 5, 1);
    g->addWidget(new QLabel(GetLangText(0, QStringLiteral("Számla teljesítés dátum")), p_input), 6, 0);
    g->addLayout(delivery, 6, 1);
    g->addWidget(new QLabel(GetLangText(0, QStringLiteral("Elektronikus számla forrása")), p_input), 7, 0);
    g->addWidget(chk_source, 7, 1);
    pb_progress = new QProgressBar(this);
    pb_progress->setObjectName(QStringLiteral("pb_progress"));
    pb_progress->setValue(0);
    pb_progress->hide();
    p_buttons = new QWidget(this);
    b_import = NamedButton<QPushButton>(p_buttons, "b_import", GetLangText(0, QStringLiteral("Importálás")));
    b_exit = NamedButton<QPushButton>(p_buttons, "b_exit", GetLangText(0, QStringLiteral("Kilépés")));
    auto *buttons = new QHBoxLayout(p_buttons);
    buttons->addStretch(1);
    buttons->addWidget(b_import);
    buttons->addWidget(b_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(p_input);
    layout->addWidget(pb_progress);
    layout->addWidget(p_buttons);
    resize(560, 360);
    // setChecked does not emit clicked, so the general tax number label stays until the user picks
    // a direction. From then on it names the other party: the supplier for incoming invoices, the
    // buyer for outgoing ones.
    connect(rb_inbound, &QRadioButton::clicked, this,
            [this] { l_tax_number->setText(GetLangText(0, QStringLiteral("Szállító adószám"))); });
    connect(rb_outbound, &QRadioButton::clicked, this,
            [this] { l_tax_number->setText(GetLangText(4300601, QStringLiteral("Vevő adószám"))); });
    connect(b_issue_dates, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(l_issue_date->text(), de_issue_from, de_issue_to, m_preset);
    });
    connect(b_import, &QPushButton::clicked, this, &Tnav_online_invoice_import_invoice_data_frm::b_importClick);
    connect(b_exit, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(de_issue_from, de_issue_to);
    FinishCreate();
    de_issue_from->setFocus();
}

// Fills the fields from the document that ImportCriteria builds, under the same keys. The delivery
// limits arrive as invoiceDeliveryGreaterThan and invoiceDeliveryLessThan. The direction is not
// part of that document, so the radio buttons keep their state.
void Tnav_online_invoice_import_invoice_data_frm::SetCriteria(const QVariant &criteria)
{
    e_invoice_number->setText(JsonReadStr(criteria, QStringLiteral("invoiceNumber")));
    e_transaction_id->setText(JsonReadStr(criteria, QStringLiteral("transactionId")));
    e_tax_number->setText(JsonReadStr(criteria, QStringLiteral("customerTaxNumber")));
    de_issue_from->SetDate(neDate(JsonReadStr(criteria, QStringLiteral("invoiceIssueDateFrom"))));
    de_issue_to->SetDate(neDate(JsonReadStr(criteria, QStringLiteral("invoiceIssueDateTo"))));
    de_delivery_from->SetDate(neDate(JsonReadStr(criteria, QStringLiteral("invoiceDeliveryGreaterThan"))));
    de_delivery_to->SetDate(neDate(JsonReadStr(criteria, QStringLiteral("invoiceDeliveryLessThan"))));
}

// Builds one of two query kinds. With number "A-12" and incoming selected, queryType is
// "invoiceQuery" and queryData holds invoiceDirection "INBOUND" and invoiceNumber "A-12". Without
// a number, queryType is "queryParams" and queryData holds the direction plus whichever dates, tax
// number and transaction id are filled in.
QVariant Tnav_online_invoice_import_invoice_data_frm::QueryDocument()
{
    QVariant data;
    JsonNewObject(data);
    JsonPut(data, QStringLiteral("invoiceDirection"),
            rb_outbound->isChecked() ? QStringLiteral("OUTBOUND") : QStringLiteral("INBOUND"));
    QVariant doc;
    JsonNewObject(doc);
    // A number identifies the invoice, so the dates, the tax number and the transaction id are
    // left out of the query even if they are filled in.
    if (!e_invoice_number->text().isEmpty()) {
        JsonPut(doc, QStringLiteral("queryType"), QStringLiteral("invoiceQuery"));
        JsonPut(data, QStringLiteral("invoiceNumber"), e_invoice_number->text());
    } else {
        JsonPut(doc, QStringLiteral("queryType"), QStringLiteral("queryParams"));
        for (const auto &[date, key] : {std::pair{de_issue_from, "invoiceIssueDateFrom"},
                                        std::pair{de_issue_to, "invoiceIssueDateTo"},
                                        std::pair{de_delivery_from, "invoiceDeliveryFrom"},
                                        std::pair{de_delivery_to, "invoiceDeliveryTo"}}) {
            const QString day = NavDateText(date);
            if (!day.isEmpty())
                JsonPut(data, QLatin1String(key), day);
        }
        if (!e_tax_number->text().isEmpty())
            JsonPut(data, QStringLiteral("taxNumber"), e_tax_number->text());
        if (!e_transaction_id->text().isEmpty())
            JsonPut(data, QStringLiteral("transactionId"), e_transaction_id->text());
    }
    JsonPut(doc, QStringLiteral("queryData"), data);
    return doc;
}

// Called once at construction and again after each import attempt that got past the configuration
// check, because enabling the whole input panel would otherwise open these controls to editing.
void Tnav_online_invoice_import_invoice_data_frm::keepFixedDisabled()
{
    // The delivery dates come only from the query window's criteria; the source is the
    // only one there is.
    for (QWidget *w : {static_cast<QWidget *>(de_delivery_from), static_cast<QWidget *>(de_delivery_to),
                       static_cast<QWidget *>(b_delivery_dates), static_cast<QWidget *>(chk_source)})
        w->setEnabled(false);
}

// Runs the header import and returns true when it finished. The window stays open either way, so
// the user can correct the fields and try again.
bool Tnav_online_invoice_import_invoice_data_frm::b_importClick()
{
    if (!IsNavOnlineInvoiceConfigured()) {
        ShowNavOnlineInvoiceWarning();
        return false;
    }
    // The idle timer is off while the import runs, so a long call does not count as the user being
    // away.
    ConfigureIdleTimer(0, false);
    pb_progress->setValue(0);
    // Both panels are locked so that neither the criteria can change nor a second import start
    // during the call.
    SoftEnableChildren(false, p_input);
    SoftEnableChildren(false, p_buttons);
    // Whatever happens below, the panels and the idle timer come back.
    struct Restore
    {
        Tnav_online_invoice_import_invoice_data_frm *w;
        // Runs on each return below and also when an exception leaves the method, so no exit path
        // needs its own clean-up. The configuration check above returns before this object exists,
        // when nothing has been changed yet.
        ~Restore()
        {
            w->pb_progress->setValue(0);
            SoftEnableChildren(true, w->p_input);
            SoftEnableChildren(true, w->p_buttons);
            // Has to follow the enabling of the input panel, which would otherwise undo it.
            w->keepFixedDisabled();
            Tdata_mod *dm = Tdata_mod::Instance();
            // The parameter is in minutes and the timer takes milliseconds: 15 gives 900000. With
            // 0, or without a data module, the timer stays off.
            const int minutes = dm ? dm->GetSysParamInt(QStringLiteral("idle_timer")) : 0;
            if (minutes > 0)
                ConfigureIdleTimer(minutes * 60000, true);
        }
    } restore{this};
    const auto message = [](const QString &text) {
        if (TZGlobalData::Instance())
            TZGlobalData::Instance()->ShowMessage(text);
    };
    const TDateTime issueFrom = de_issue_from->Date(), issueTo = de_issue_to->Date();
    // An invoice number or at least one issue date is required. A tax number, a transaction id or
    // delivery dates alone do not satisfy this check.
    if (e_invoice_number->text().isEmpty() && issueFrom == NoDate && issueTo == NoDate) {
        message(QLatin1Char('"') + l_invoice_number->text() + QStringLiteral("\" vagy \"") + l_issue_date->text() +
                QStringLiteral("\" megadása kötelező!"));
        return false;
    }
    const auto tooLong = [&](TZDateEdit *from, TZDateEdit *to) {
        // A pair with no dates at all is not an interval and passes.
        if (from->Date() == NoDate && to->Date() == NoDate)
            return false;
        // A span of 35 days passes and 36 is refused. With both end days counted, 1 March to 4
        // April is 31 + 4 = 35 days and is accepted, while 5 April as the end is one day too many.
        if (DaysInclusive(from->Date(), to->Date()) <= 35)
            return false;
        message(QLatin1Char('"') + from->text().trimmed() + QStringLiteral("\"-\"") + to->text().trimmed() +
                QStringLiteral("\" dátumparaméterek engedélyezett legnagyobb intervalluma 35 nap!"));
        return true;
    };
    // The issue dates are tested first, and the second pair is not looked at if they fail, so the
    // user gets one message at a time.
    if (tooLong(de_issue_from, de_issue_to) || tooLong(de_delivery_from, de_delivery_to))
        return false;
    try {
        QVariant reply;
        // A false result ends the import without a message from this method; the messages below
        // are for exceptions.
        if (!NavImportInvoiceDigestData(QString(), QueryDocument(), true, true, false, reply))
            return false;
    } catch (const Exception &e) {
        const QString text = e.Message();
        // An interface that is not set up is told apart by this word in the error text and gets a
        // message asking the user to notify the operator. Other errors are shown with their class
        // and text. The panels are still locked while either box is open, as they are restored on
        // return.
        if (text.contains(QLatin1String("UnknownInterface")))
            AppMessageDlg(FormatB(GetLangText(-30134, QStringLiteral("Hibás / hiányos a(z) %s interface beállítása! "
                                                                     "Kérem értesítse az üzelemtető céget!%b%b(%s:%s)")),
                                  {QStringLiteral("nav_online_invoice_interface"), QString::fromLatin1(e.ClassName()), text}),
                          mtError, mbOK);
        else
            AppMessageDlg(FormatB(QStringLiteral("Error while running \"%s\", interface unsuccessful!%b%b!Error %s "
                                                 "with message %s."),
                                  {QStringLiteral("nav_online_invoice_interface.importInvoiceDigestData"),
                                   QString::fromLatin1(e.ClassName()), text}),
                          mtError, mbOK);
        return false;
    }
    message(GetLangText(0, QStringLiteral("Import sikeresen befejeződött!")));
    return true;
}

void ShowNavOnlineInvoiceImport(const QVariant &criteria, QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the user right or with the online invoice function inactive, the call does nothing
    // and gives no message.
    if (!dm || !dm->CheckRight(QStringLiteral("nav_online_inv_query")) || !IsNavOnlineInvoiceActive())
        return;
    Tnav_online_invoice_import_invoice_data_frm form(owner ? owner : QApplication::activeWindow());
    // Criteria handed over replace the default issue dates entirely; the preset is not used to
    // fill in dates they lack.
    if (JsonCount(criteria) > 0)
        form.SetCriteria(criteria);
    else
        ApplyDateIntervalPreset(form.de_issue_from, form.de_issue_to, 5);
    form.exec();
}

void ShowNavOnlineInvoiceImportDefault(QWidget *owner)
{
    ShowNavOnlineInvoiceImport(QVariant(), owner);
}

// Makes both windows available to other modules by name, so callers need no link to these classes.
// It must run before the first call under these names. The openers ignore their argument list and
// return true once the window has closed, whatever the user did in it.
void RegisterNavExternalInvoices()
{
    TModuleOpeners::Register(QStringLiteral("Open_nav_online_invoice_query_invoice_data"),
                             [](QWidget *owner, const QVariantList &) {
                                 ShowNavOnlineInvoiceQueryDefault(owner);
                                 return true;
                             });
    TModuleOpeners::Register(QStringLiteral("Open_nav_online_invoice_import_invoice_data"),
                             [](QWidget *owner, const QVariantList &) {
                                 ShowNavOnlineInvoiceImportDefault(owner);
                                 return true;
                             });
}
