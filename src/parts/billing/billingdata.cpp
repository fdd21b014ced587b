/*
 * Lists invoiced part rows for browsing, correcting, deleting and importing and, in chooser mode,
 * hands the picked rows to a caller. A filter edit passes through filterChanged, which closes the
 * dataset, and b_searchClick loads it again from the server; the detail labels and buttons follow
 * the focused row through rowChanged. m_loading mutes filterChanged while the code itself sets the
 * fields. ShowBillingData keeps the order that modal use needs: construct, applyRequest, exec,
 * then takeChosen while the rows are still loaded.
 */
#include "parts/billing/billingdata.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/billing/billingimport.h"
#include "parts/billing/nissaninvoices.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>

using namespace qiro::masterdata;
using namespace qiro::parts;

namespace {

// The fallback captions hold accented letters, so their bytes must be read as UTF-8; read as
// Latin-1, each such letter would turn into two characters.
QString bdText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Grouped thousands and two decimals; the section after the semicolon is for negative amounts.
const char *const AmountFormat = ",##0.00;-,##0.00";

} // namespace

// Creates the widgets, lays them out, connects the signals and then sets the start state.
// m_loading holds filterChanged back until everything it touches exists; the call at the end then
// brings the buttons, the deleteds column and the detail labels into the state of a closed list.
Tbilling_data_frm::Tbilling_data_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("billing_data_frm"));
    setWindowTitle(bdText(1005316, "billing_data_frm"));
    m_loading = true;
    m_rows = std::make_unique<TZRpcClientDBDataset>();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());

    const auto edit = [this](const char *name) {
        auto *e = new TZEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    const auto check = [this](const char *name, int id, const char *caption) {
        auto *c = new QCheckBox(bdText(id, caption), this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    e_finiscode = edit("e_finiscode");
    e_invoicenumber = edit("e_invoicenumber");
    e_shipmentnote = edit("e_shipmentnote");
    e_orderref = edit("e_orderref");
    de_importfrom = new TZDateEdit(this);
    de_importfrom->setObjectName(QStringLiteral("de_importfrom"));
    cb_anomalies = check("cb_anomalies", 1005304, "Csak anomáliák");
    cb_not_received = check("cb_not_received", 0, "Nincs bevételezve");
    cbx_deleted_too = check("cbx_deleted_too", 0, "&Törölttek is");
    cb_select_all = check("cb_select_all", 1003047, "Select all items");
    l_last_import = new QLabel(this);
    l_last_import->setObjectName(QStringLiteral("l_last_import"));

    b_search = qiro::invoicing::NewButton(this, "b_search", 1005305, "Keresés");
    b_import = qiro::invoicing::NewButton(this, "b_import", 1005306, "Import");
    b_ok = qiro::invoicing::NewButton(this, "b_ok", 0, "OK");
    b_close = qiro::invoicing::NewButton(this, "b_close", 1000037, "Close");
    b_replace = qiro::invoicing::NewButton(this, "b_replace", 0, "Lecserélt cikkszám javítás");
    b_delete = qiro::invoicing::NewButton(this, "b_delete", 1003923, "Delete");
    b_print = qiro::invoicing::NewButton(this, "b_print", 0, "Nyomtatás");
    b_xls = qiro::invoicing::NewButton(this, "b_xls", 1104553, "&XLS file");
    b_copy_card = qiro::invoicing::NewButton(this, "b_copy_card", 0, "Karton másolás");

    tv = PartsListGrid(this, "tv", m_source.get(),
                       {{"INVOICE_NUMBER", 0, "Számlaszám"},
                        {"FINISCODE", 0, "Cikkszám"},
                        {"INVOICED_QUANTITY", 0, "Számlázott menny."},
                        {"UNIT_NET_PRICE", 0, "Beszerz. ár"},
                        {"INVOICE_DATE", 0, "Szla. dátuma"},
                        {"RETAIL_PRICE", 0, "Nettó elad. ár"},
                        {"ORDER_REFERENCE_NUM", 0, "Rendelésszám"},
                        {"SHIPMENT_NOTE_NUM", 0, "Szállítószám"},
                        {"SHIPCODE", 0, "Szállítási infó"},
                        {"VSERIAL", 0, "Bev.biz.szám"},
                        {"q_bev", 0, "Bevett mennyiség"},
                        {"REPLACEMENT_FINIS", 0, "Lecserélt cikkszám"},
                        {"deleteds", 0, "Törölt"},
                        {"billing_data_id", 0, "billing_data_id"}});
    tv->ColumnByFieldName(QStringLiteral("FINISCODE"))->ContentBold = true;
    for (const char *f : {"UNIT_NET_PRICE", "RETAIL_PRICE"})
        tv->ColumnByFieldName(QString::fromLatin1(f))->DisplayFormat = QString::fromLatin1(AmountFormat);
    // Hidden until deleted rows are asked for: filterChanged ties its visibility to
    // cbx_deleted_too.
    tv->ColumnByFieldName(QStringLiteral("deleteds"))->SetVisible(false);
    TZcxGridDBColumn *idColumn = tv->ColumnByFieldName(QStringLiteral("billing_data_id"));
    idColumn->SetVisible(false);
    // The id is a key for the code, so it is also kept off the list from which a user can bring
    // hidden columns back.
    idColumn->SetVisibleForCustomization(false);
    tv->SetMultiSelect(true);
    tv->OnCustomDrawCell = [this](int row, int, bool selected, QColor &text, QColor &brush) {
        // Sorting and grouping make grid rows differ from dataset positions, so the row is
        // translated first. A row without a record gives a negative position and keeps its default
        // colours.
        const int position = tv->RowPosition(row);
        if (position < 0)
            return;
        const int style = BillingDataRowStyle(rowValue(position, "REPLACEMENT_FINIS").toString(),
                                              rowValue(position, "REPLACE_ID").toInt(),
                                              rowValue(position, "ART_ID").toInt(), m_manualCards);
        // Styles of 0 or below mean an ordinary row, drawn as the grid does by itself.
        if (style > 0)
            ApplyGridRowStyle(text, brush, style, selected, tv->hasFocus());
    };

    const auto detail = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    d_invoice = detail("d_invoice");
    d_finis = detail("d_finis");
    d_date = detail("d_date");
    d_quantity = detail("d_quantity");
    d_repltype = detail("d_repltype");
    d_newfinis = detail("d_newfinis");
    d_adjustment = detail("d_adjustment");
    d_retail = detail("d_retail");
    d_netprice = detail("d_netprice");
    d_orderref = detail("d_orderref");
    d_shipcode = detail("d_shipcode");
    d_shipment = detail("d_shipment");

    auto *filtersGrid = new QGridLayout;
    int n = 0;
    for (const auto &[caption, widget] : {std::pair<const char *, QWidget *>{"Cikkszám", e_finiscode},
                                          {"Számlaszám", e_invoicenumber},
                                          {"Szállítószám", e_shipmentnote},
                                          {"Rendelésszám", e_orderref},
                                          {"Import dátumtól", de_importfrom}}) {
        filtersGrid->addWidget(new QLabel(bdText(0, caption), this), n / 3, (n % 3) * 2);
        filtersGrid->addWidget(widget, n / 3, (n % 3) * 2 + 1);
        ++n;
    }
    auto *switches = new QHBoxLayout;
    for (QCheckBox *c : {cb_anomalies, cb_not_received, cbx_deleted_too, cb_select_all})
        switches->addWidget(c);
    switches->addStretch(1);
    switches->addWidget(new QLabel(bdText(0, "Utolsó import dátuma"), this));
    switches->addWidget(l_last_import);
    auto *panel = new QGridLayout;
    n = 0;
    const struct
    {
        int id;
        const char *caption;
        QLabel *label;
    } captions[] = {{0, "Számlaszám", d_invoice},
                    {0, "Cikkszám", d_finis},
                    {0, "Szla. dátuma", d_date},
                    {0, "Számlázott menny.", d_quantity},
                    {9664006, "Helyettesítés infó", d_repltype},
                    {9664007, "Új cikkszám", d_newfinis},
                    {9664008, "Korrekciós menny.", d_adjustment},
                    {0, "Nettó elad. ár", d_retail},
                    {0, "Beszerz. ár", d_netprice},
                    {0, "Rendelésszám", d_orderref},
                    {0, "Szállítási infó", d_shipcode},
                    {0, "Szállítószám", d_shipment}};
    for (const auto &[id, caption, label] : captions) {
        panel->addWidget(new QLabel(bdText(id, caption), this), n / 4, (n % 4) * 2);
        panel->addWidget(label, n / 4, (n % 4) * 2 + 1);
        ++n;
    }
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_search, b_import, b_replace, b_copy_card, b_delete, b_print, b_xls})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filtersGrid);
    layout->addLayout(switches);
    layout->addWidget(tv, 1);
    layout->addLayout(panel);
    layout->addLayout(buttons);
    resize(1200, 700);

    // The edit itself is passed on because filterChanged treats the three document number fields
    // differently from the part number.
    for (QLineEdit *e : {e_finiscode, e_invoicenumber, e_shipmentnote, e_orderref})
        connect(e, &QLineEdit::textChanged, this, [this, e] { filterChanged(e); });
    connect(de_importfrom, &QLineEdit::textChanged, this, [this] { filterChanged(de_importfrom); });
    for (QCheckBox *c : {cb_anomalies, cb_not_received, cbx_deleted_too})
        connect(c, &QCheckBox::toggled, this, [this, c] { filterChanged(c); });
    // Selecting rows is no filter, so this box stays out of filterChanged, which would close the
    // very list it works on.
    connect(cb_select_all, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_rows->Active())
            return;
        if (on)
            tv->SelectAll();
        else
            tv->ClearSelection();
    });
    // Makes a slot that shows a std::exception from the handler as a message, since an exception
    // must not escape from a slot into Qt's event loop. The returned lambda holds copies of this
    // and the member pointer, so it stays valid after the constructor has ended.
    const auto guarded = [this](void (Tbilling_data_frm::*handler)()) {
        return [this, handler] {
            try {
                (this->*handler)();
            } catch (const std::exception &e) {
                ShowRegisterError(this, e);
            }
        };
    };
    connect(b_search, &QPushButton::clicked, this, guarded(&Tbilling_data_frm::b_searchClick));
    connect(b_import, &QPushButton::clicked, this, guarded(&Tbilling_data_frm::b_importClick));
    connect(b_replace, &QPushButton::clicked, this, guarded(&Tbilling_data_frm::b_replaceClick));
    connect(b_delete, &QPushButton::clicked, this, guarded(&Tbilling_data_frm::b_deleteClick));
    connect(b_copy_card, &QPushButton::clicked, this, guarded(&Tbilling_data_frm::b_copy_cardClick));
    // OK needs an open list, because takeChosen reads the chosen rows from the dataset after the
    // dialog has closed.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (m_rows->Active())
            accept();
    });
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // The flag is copied into the lambda because the pair it is bound to no longer exists when the
    // button is clicked. Export and print are opposites here: b_xls passes false and true, b_print
    // true and false.
    for (const auto &[button, print] : {std::pair{b_xls, false}, std::pair{b_print, true}})
        connect(button, &QPushButton::clicked, this, [this, print = print] {
            ShowGridExportPrint(this, tv, windowTitle(), windowTitle(), print, !print);
        });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { rowChanged(); });
    // A double click counts as OK in chooser mode alone, as the button is hidden otherwise; going
    // through click() keeps the open-list check of the button's own handler.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_ok->isVisible() && b_ok->isEnabled())
            b_ok->click();
    });

    // Start state for plain browsing; applyRequest opens up the import and the chooser controls as
    // the request asks.
    b_import->setEnabled(false);
    b_ok->hide();
    cb_select_all->hide();
    if (Tdata_mod *dm = Tdata_mod::Instance())
        m_manualCards = dm->GetSysParamFlag(QStringLiteral("billdata_manual_art_ins"));
    try {
        readLastImportDate();
    } catch (const std::exception &) {
        // Without an answer the date stays empty; the list itself still works.
    }
    m_loading = false;
    filterChanged(nullptr);
}

// Defined here, where TZRpcClientDBDataset and TDataSource are complete types, which deleting
// m_rows and m_source requires.
Tbilling_data_frm::~Tbilling_data_frm() = default;

// Must run before exec, because showEvent reads the numbers and m_searchAtOnce set here. The
// fields are filled with filterChanged muted and one call at the end refreshes the state; its null
// sender leaves the import date alone.
void Tbilling_data_frm::applyRequest(const TBillingDataRequest &request)
{
    m_loading = true;
    e_invoicenumber->setText(request.invoiceNumber.toUpper());
    e_shipmentnote->setText(request.shipmentNoteNumber.toUpper());
    b_import->setEnabled(request.importAllowed);
    tv->SetMultiSelect(!request.singleChoice);
    // A part number given by the caller is fixed for this window; an empty one leaves the field
    // open for typing.
    if (!request.articleNumber.isEmpty()) {
        e_finiscode->setText(request.articleNumber);
        e_finiscode->SetSoftDisabled(true);
    }
    m_chooser = request.choose;
    b_ok->setVisible(m_chooser);
    cb_select_all->setVisible(m_chooser);
    cb_not_received->setChecked(request.notReceived);
    m_searchAtOnce = request.searchAtOnce;
    m_loading = false;
    filterChanged(nullptr);
}

// Finishes the start state once the request's values are in the fields: checks the right, presets
// the period and starts the requested search.
void Tbilling_data_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (!HasRight(QStringLiteral("biling_data_view"), false)) {
        // Deferred to the event loop: a reject made directly here would come before exec has
        // started its loop, which would then have nothing left to end it.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // With no invoice, shipment note or order number to narrow the search, the period starts 30
    // days back: on 31 March it is set to 1 March. The server's date is used, and the local clock
    // only without a data module.
    if (e_invoicenumber->text().trimmed().isEmpty() && e_shipmentnote->text().trimmed().isEmpty() &&
        e_orderref->text().trimmed().isEmpty()) {
        Tdata_mod *dm = Tdata_mod::Instance();
        const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
        de_importfrom->SetDate(qiro::ToDateTime(today.addDays(-30).startOfDay()));
    }
    // Runs after the window has been shown, and only with an invoice or shipment note number; a
    // part number alone starts nothing. The handler is called directly, past the guarded wrapper,
    // so it needs its own catch.
    if (m_searchAtOnce && (!e_invoicenumber->text().trimmed().isEmpty() || !e_shipmentnote->text().trimmed().isEmpty()))
        QTimer::singleShot(0, this, [this] {
            try {
                b_searchClick();
            } catch (const std::exception &e) {
                ShowRegisterError(this, e);
            }
        });
    b_copy_card->setVisible(m_manualCards);
    // Stays off until updateButtons finds a focused row whose card may be copied.
    b_copy_card->setEnabled(false);
}

void Tbilling_data_frm::keyPressEvent(QKeyEvent *event)
{
    // The main menu's part search opens the part information with the row's number.
    if (!ShowPartInfoOnShortcut(event, [this] { return focusedValue("FINISCODE").toString(); }))
        TZForm::keyPressEvent(event);
}

// Takes a snapshot of the filter controls for one search. Without the data module the brand id is
// 0 and mainSiteRows is false.
TBillingDataFilters Tbilling_data_frm::filters() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TBillingDataFilters f;
    f.shortDateFormat = TFormatSettings::Current().ShortDateFormat;
    f.partNumber = e_finiscode->text();
    f.invoiceNumber = e_invoicenumber->text();
    f.shipmentNote = e_shipmentnote->text();
    f.orderReference = e_orderref->text();
    // The text is sent only when the field holds a valid date, so an empty or half-typed date sets
    // no limit. It travels as typed, with the short date format beside it in the same structure.
    if (qiro::ToOptionalQDate(de_importfrom->Date()).isValid())
        f.importFrom = de_importfrom->text().trimmed();
    f.deletedToo = cbx_deleted_too->isChecked();
    f.anomaliesOnly = cb_anomalies->isChecked();
    f.notReceived = cb_not_received->isChecked();
    f.mainSiteRows = dm && dm->GetSysParamFlag(QStringLiteral("sprint_subsite_site_billing_data"));
    f.brandId = dm ? dm->CurrentBrandId() : 0;
    return f;
}

// Closes the rows, as they no longer answer the filters on screen, and makes Search the default
// button so that Enter runs it. A null sender means a plain refresh after the code has set the
// fields.
void Tbilling_data_frm::filterChanged(QObject *sender)
{
    if (m_loading)
        return;
    m_rows->Close();
    b_search->setEnabled(true);
    b_search->setDefault(true);
    if (sender == e_invoicenumber || sender == e_shipmentnote || sender == e_orderref) {
        // A typed document number clears the import date, so an older document is not cut off by
        // the preset period. Emptying the number again does not bring the date back.
        if (!static_cast<QLineEdit *>(sender)->text().trimmed().isEmpty()) {
            // Clearing the date changes that field's text, which would call this method again from
            // within itself.
            m_loading = true;
            de_importfrom->SetDate(NoDate);
            m_loading = false;
        }
    }
    tv->ColumnByFieldName(QStringLiteral("deleteds"))->SetVisible(cbx_deleted_too->isChecked());
    // With the dataset closed this empties the detail labels and switches off the buttons that
    // need a row.
    rowChanged();
}

// Loads the rows for the current filters and sorts them as BillingDataSortFields asks. The delete,
// import and card copy handlers also call it to show their effect.
void Tbilling_data_frm::b_searchClick()
{
    const TBillingDataFilters f = filters();
    // Sorting set earlier by the user or by a previous search is dropped first, or it would mix
    // with the order set below.
    for (int i = 0; i < tv->ColumnCount(); ++i)
        tv->GetColumn(i)->SetSortOrder(qiro::grid::SortOrder::None);
    int index = 0;
    // The index grows only for fields that have a column: for three fields of which the second has
    // none, the first gets 0 and the third gets 1.
    for (const QString &field : BillingDataSortFields(f))
        if (TZcxGridDBColumn *c = tv->ColumnByFieldName(field)) {
            c->SetSortIndex(index++);
            c->SetSortOrder(qiro::grid::SortOrder::Ascending);
        }
    // The call comes before Close, so if it throws, the rows loaded earlier stay in place.
    const QVariant reply =
        RegisterSession()->Call(QStringLiteral("stock.get_billing_data"), {BillingDataSearchDocument(f)});
    m_loading = true;
    m_rows->Close();
    m_rows->LoadJsonResult(reply);
    m_loading = false;
    // Arranged before the focus is set, so that index 0 is the first row in the new order.
    tv->ApplyArrangement();
    if (m_rows->RecordCount() > 0) {
        tv->SetFocusedRowIndex(0);
        tv->setFocus();
    }
    // The list now matches the filters, so Search rests until filterChanged enables it again.
    b_search->setEnabled(false);
    b_search->setDefault(false);
    rowChanged();
}

// Reads by zero-based dataset position, not by grid row. A closed dataset, an unknown field or a
// position out of range gives an invalid QVariant, which callers see as 0 or an empty string.
QVariant Tbilling_data_frm::rowValue(int position, const char *field) const
{
    const TField *f = m_rows->Active() ? m_rows->FindField(QString::fromLatin1(field)) : nullptr;
    return f && position >= 0 && position < m_rows->RecordCount() ? m_rows->ValueAt(position, f) : QVariant();
}

QVariant Tbilling_data_frm::focusedValue(const char *field) const
{
    return FocusedRowValue(tv, m_rows.get(), field);
}

// Gives the dataset positions of the selected grid rows, or of the focused row when nothing is
// selected. Group rows are left out and a position is taken once: with rows 2, 3 and 5 selected,
// row 2 being a group and the others at positions 7 and 4, the result is 7, 4.
QList<int> Tbilling_data_frm::selectedPositions() const
{
    QList<int> positions;
    QList<int> shown = tv->SelectedRows();
    if (shown.isEmpty() && tv->FocusedRowIndex() >= 0)
        shown << tv->FocusedRowIndex();
    // as_const keeps the range loop from detaching the Qt list, which would copy it.
    for (const int row : std::as_const(shown)) {
        if (tv->IsGroupRow(row))
            continue;
        const int position = tv->RowPosition(row);
        if (position >= 0 && !positions.contains(position))
            positions << position;
    }
    return positions;
}

// The brand text on the main form comes first, the data module's current brand second. The result
// is trimmed and in upper case because callers compare it with upper-case literals; without either
// source it is empty and matches no brand.
QString Tbilling_data_frm::brandName() const
{
    TMainForm *main = TMainForm::Instance();
    if (main && main->e_brand && !main->e_brand->text().trimmed().isEmpty())
        return main->e_brand->text().trimmed().toUpper();
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->CurrentBrandName().trimmed().toUpper() : QString();
}

// Copies the focused row into the detail labels, then refreshes the buttons. It has to be called
// after each change of the rows or their values, not just when the focus moves.
void Tbilling_data_frm::rowChanged()
{
    const auto show = [this](QLabel *label, const char *field, bool amount = false) {
        const QVariant v = focusedValue(field);
        // Amounts go through the grid column's own DisplayText, so panel and list show the same
        // format; a field shown as an amount must therefore have a column in the list.
        label->setText(amount ? tv->ColumnByFieldName(QString::fromLatin1(field))->DisplayText(v) : v.toString());
    };
    show(d_invoice, "INVOICE_NUMBER");
    show(d_finis, "FINISCODE");
    show(d_date, "INVOICE_DATE");
    show(d_quantity, "INVOICED_QUANTITY");
    show(d_repltype, "REPLTYPE");
    show(d_newfinis, "REPLACEMENT_FINIS");
    show(d_adjustment, "ADJUSTMENT_QUANTITY");
    show(d_retail, "RETAIL_PRICE", true);
    show(d_netprice, "UNIT_NET_PRICE", true);
    show(d_orderref, "ORDER_REFERENCE_NUM");
    show(d_shipcode, "SHIPCODE");
    show(d_shipment, "SHIPMENT_NOTE_NUM");
    updateButtons();
}

// Derives each button's state from the dataset, the focused row and the brand, so it can be called
// at any time, also with the list closed.
void Tbilling_data_frm::updateButtons()
{
    const bool open = m_rows->Active();
    // A focused group row has an index but no dataset position, so both are tested.
    const bool row = open && tv->FocusedRowIndex() >= 0 && tv->RowPosition(tv->FocusedRowIndex()) >= 0;
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool dealis = brandName() == QLatin1String("FORD") && dm &&
                        dm->GetSysParamFlag(QStringLiteral("billdata_from_dealis"));
    // In the FORD mode with billdata_from_dealis, Delete does not depend on the focused row, and
    // b_deleteClick returns by itself when the list is closed. Otherwise the focused row must have
    // no VSERIAL.
    b_delete->setEnabled(dealis || (row && focusedValue("VSERIAL").toString().trimmed().isEmpty()));
    b_replace->setEnabled(row);
    b_ok->setEnabled(open);
    b_print->setEnabled(open);
    b_xls->setEnabled(open);
    b_copy_card->setEnabled(row && BillingDataCardCopyAllowed(focusedValue("REPLACEMENT_FINIS").toString(),
                                                              focusedValue("REPLACE_ID").toInt(),
                                                              focusedValue("ART_ID").toInt()));
}

void Tbilling_data_frm::readLastImportDate()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // An aggregate without grouping returns one row even when the brand has no data; the date in
    // it is then null and the label is left empty.
    const QVariantMap row = RegisterQueryRow(
        QStringLiteral("select max(import_date) import_date from billing_data where brand_id = :pbrand_id"),
        {{QStringLiteral("pbrand_id"), dm ? dm->CurrentBrandId() : 0}});
    const QVariant v = row.value(QStringLiteral("IMPORT_DATE"));
    const QDateTime when = v.toDateTime();
    l_last_import->setText(v.isNull() || !when.isValid() ? QString() : qiro::ShortDateText(when.date()));
}

// Asks for the replacement part number until it is known, left empty or cancelled. True means the
// row may be used, which includes an empty answer that changes nothing; false means Cancel. An
// unknown number is offered again for correction, as the loop keeps the last answer as the
// default.
bool Tbilling_data_frm::checkReplacement(int billingDataId, const QString &current)
{
    QString answer = current;
    for (;;) {
        bool ok = false;
        QString prompt = GetLangText(1011698, QStringLiteral("Lecserélt cikk név"));
        // The language text carries a %s placeholder, filled with the number now in question; it
        // changes with each round.
        prompt.replace(QLatin1String("%s"), answer);
        answer = QInputDialog::getText(this, windowTitle(), prompt, QLineEdit::Normal, answer, &ok).trimmed();
        // Cancel leaves the check without taking the row; an unknown default would
        // otherwise be asked for again and again.
        if (!ok)
            return false;
        if (answer.isEmpty())
            return true;
        // A number is known if articleid finds it or supplier_ref lists it. The maximum joins
        // both: no article but a supplier row with cus_id 57 gives 57, and nothing at all gives 0.
        const QVariantMap known = RegisterQueryRow(
            QStringLiteral("select nvl(max(id), 0) id from (select articleid(:pnumber) id from dual union select "
                           "cus_id id from supplier_ref where artnumber = :pnumber)"),
            {{QStringLiteral("pnumber"), answer}});
        if (known.value(QStringLiteral("ID")).toLongLong() != 0) {
            RegisterExec(QStringLiteral("begin update billing_data set replacement_finis = :pfinis where "
                                        "billing_data_id = :pid; commit; end;"),
                         {{QStringLiteral("pfinis"), answer}, {QStringLiteral("pid"), billingDataId}});
            // The committed change is copied into the loaded rows instead of searching again:
            // takeChosen may be walking through positions it collected earlier, and a reload could
            // move the rows under it.
            for (int position = 0; position < m_rows->RecordCount(); ++position)
                if (rowValue(position, "BILLING_DATA_ID").toInt() == billingDataId) {
                    // Record numbers start at 1 and positions at 0, so position 0 is record 1.
                    m_rows->SetRecNo(position + 1);
                    m_rows->Edit();
                    m_rows->FieldByName(QStringLiteral("REPLACEMENT_FINIS"))->SetValue(answer);
                    // Looked up separately because the id found above may be a supplier's cus_id,
                    // while REPLACE_ID takes an article id. A number known only from supplier_ref
                    // leaves it at 0.
                    const QVariantMap id = RegisterQueryRow(QStringLiteral("select nvl(articleid(:pnumber), 0) id "
                                                                           "from dual"),
                                                            {{QStringLiteral("pnumber"), answer}});
                    m_rows->FieldByName(QStringLiteral("REPLACE_ID"))->SetValue(id.value(QStringLiteral("ID")));
                    m_rows->Post();
                }
            // The row colours depend on the two fields just changed, so the grid is repainted as
            // well.
            tv->viewport()->update();
            rowChanged();
            return true;
        }
    }
}

// Without a focused record the id reads as 0 and no question is asked. The result of the check is
// not needed, as no row is being chosen here.
void Tbilling_data_frm::b_replaceClick()
{
    const int id = focusedValue("BILLING_DATA_ID").toInt();
    if (id > 0)
        checkReplacement(id, focusedValue("REPLACEMENT_FINIS").toString().trimmed());
}

// Runs copy_article with the focused row's REPLACE_ID and its own FINISCODE as pNEW_FINIS. The
// number is read first, since the search afterwards replaces the rows and moves the focus.
void Tbilling_data_frm::b_copy_cardClick()
{
    const QString number = focusedValue("FINISCODE").toString().trimmed();
    if (!BillingDataCardCopyAllowed(focusedValue("REPLACEMENT_FINIS").toString(), focusedValue("REPLACE_ID").toInt(),
                                    focusedValue("ART_ID").toInt()))
        return;
    RunRegisterProc(QStringLiteral("copy_article"), {{QStringLiteral("pART_ID"), focusedValue("REPLACE_ID").toInt()},
                                                     {QStringLiteral("pNEW_FINIS"), number}});
    b_searchClick();
    // Returns to the first row with the same part number; group rows have no position and are
    // passed over. If the number is no longer listed, the focus stays where the search put it.
    for (int row = 0; row < tv->RowCount(); ++row)
        if (tv->RowPosition(row) >= 0 && rowValue(tv->RowPosition(row), "FINISCODE").toString().trimmed() == number) {
            tv->SetFocusedRowIndex(row);
            break;
        }
    tv->setFocus();
}

// Acts on the selected rows, or on the focused one if none is selected, and reloads the list. Rows
// without a positive id are skipped, and with none left no statement is run.
void Tbilling_data_frm::b_deleteClick()
{
    if (!m_rows->Active())
        return;
    QList<QPair<QString, QVariant>> params;
    QStringList names;
    for (const int position : selectedPositions()) {
        const int id = rowValue(position, "BILLING_DATA_ID").toInt();
        if (id <= 0)
            continue;
        // The count before the append numbers the name. Rows with ids 15, 0 and 22 give :pid0 = 15
        // and :pid1 = 22, and the list becomes ":pid0,:pid1"; mid(1) drops the colon, which
        // belongs to the statement and not to the parameter's name.
        names << QStringLiteral(":pid%1").arg(params.size());
        params.append({names.last().mid(1), id});
    }
    if (params.isEmpty())
        return;
    // Each id is a parameter of its own; none is placed into the statement's text.
    const QString list = names.join(u',');
    Tdata_mod *dm = Tdata_mod::Instance();
    // In this mode the rows are really removed, after the storemove rows have let go of them, so
    // that no stock movement keeps the id of a deleted row; one commit covers both steps. In the
    // other branch the rows stay and their deleted flag is set to inverse_deleted of its present
    // value. arg fills in every %1, so the list may stand in a statement twice.
    if (brandName() == QLatin1String("FORD") && dm && dm->GetSysParamFlag(QStringLiteral("billdata_from_dealis")))
        RegisterExec(QStringLiteral("begin update storemove set billing_data_id = null where billing_data_id in (%1); "
                                    "delete from billing_data where billing_data_id in (%1); commit; end;")
                         .arg(list),
                     params);
    else
        RegisterExec(QStringLiteral("begin update billing_data set deleted = inverse_deleted(deleted) where "
                                    "billing_data_id in (%1); commit; end;")
                         .arg(list),
                     params);
    b_searchClick();
}

// Opens the import that belongs to the current brand. A brand without one returns before the
// reload; after the others, list and import date are read again without asking whether anything
// was imported.
void Tbilling_data_frm::b_importClick()
{
    if (!HasRight(QStringLiteral("biling_data_import"), true))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString brand = brandName();
    const auto modal = [this](auto *form) {
        // Owned from before exec, so the form is deleted when the lambda ends, also by an
        // exception. As a child of this window it would otherwise live until the window itself is
        // destroyed.
        std::unique_ptr<std::remove_pointer_t<decltype(form)>> owned(form);
        owned->exec();
    };
    if (brand == QLatin1String("FORD")) {
        if (dm && dm->GetSysParamFlag(QStringLiteral("billdata_from_dealis")))
            modal(new Tdealis_billingimport_xls_frm(this));
        else
            // Only the parts billing-data kind, enabled and preset.
            TModuleOpeners::Call(this, QStringLiteral("ShowEdifactImportJobs"), {16, 16}, QStringLiteral("exchange"));
    } else if (brand == QLatin1String("NISSAN")) {
        modal(new TNissan_biling_data_Form(this));
    } else if (brand.contains(QLatin1String("MERCEDES"))) {
        // Matched by a part of the name, unlike the other brands, so longer names containing the
        // word come here too.
        modal(new Tmercedes_billingimport_frm(this));
    } else if (brand == QLatin1String("PEUGEOT") || brand == QLatin1String("CITROEN")) {
        modal(new Tpeugeot_billingimport_frm(this));
    } else if (brand == QLatin1String("SUZUKI")) {
        modal(new Tsuzuki_billingimport_frm(this));
    } else if (brand == QLatin1String("VOLVO")) {
        TModuleOpeners::Call(this, QStringLiteral("ShowVolvoImport"), {16, QString()}, QStringLiteral("exchange"));
    } else if (brand == QLatin1String("HYUNDAI") && dm &&
               (dm->LocalityVersion() == QLatin1String("SK") || dm->LocalityVersion() == QLatin1String("CZ"))) {
        // Reached for the localities SK and CZ only; elsewhere this brand ends in the plain return
        // below.
        ImportSkHyundaiBillingData(this);
    } else {
        return;
    }
    b_searchClick();
    readLastImportDate();
}

// Fills the request with the ids of the chosen rows and the numbers of their documents. To be
// called after OK, while the form and its dataset still exist; lists left in the request from an
// earlier call are cleared, not extended.
void Tbilling_data_frm::takeChosen(TBillingDataRequest &request)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool verify = dm && dm->GetSysParamFlag(QStringLiteral("verify_replacement_finis"));
    const QList<int> positions = selectedPositions();
    request.chosen.clear();
    request.invoiceNumbers.clear();
    request.shipmentNoteNumbers.clear();
    for (const int position : positions) {
        // A selected row that may not be chosen is left out without a message, so the result can
        // be shorter than the selection.
        if (!BillingDataRowChoosable(rowValue(position, "NSHIPMENT_CODE").toInt()))
            continue;
        const int id = rowValue(position, "BILLING_DATA_ID").toInt();
        const QString replacement = rowValue(position, "REPLACEMENT_FINIS").toString().trimmed();
        // The question comes last in the condition, so it appears only for a replacement number
        // with no article id behind it. Cancel drops this one row and the loop goes on with the
        // next.
        if (verify && !replacement.isEmpty() && rowValue(position, "REPLACE_ID").toInt() == 0 &&
            !checkReplacement(id, replacement))
            continue;
        request.chosen << id;
        // Rows of one document repeat its number: three rows of the same invoice add three ids but
        // a single invoice number.
        AddDistinctNumber(request.shipmentNoteNumbers, rowValue(position, "SHIPMENT_NOTE_NUM").toString());
        AddDistinctNumber(request.invoiceNumbers, rowValue(position, "INVOICE_NUMBER").toString());
    }
}

// True only when a chooser was closed with OK; otherwise the request's result lists are untouched.
// Even then chosen may be empty, if no selected row could be taken, so callers have to check it.
bool ShowBillingData(TBillingDataRequest &request)
{
    if (!HasRight(QStringLiteral("biling_data_view"), true))
        return false;
    // Without an owner the active window becomes the parent, so the modal form still belongs to a
    // window.
    Tbilling_data_frm form(request.owner ? request.owner : QApplication::activeWindow());
    form.applyRequest(request);
    if (form.exec() != QDialog::Accepted || !form.chooser())
        return false;
    form.takeChosen(request);
    return true;
}

// Makes the form reachable without its class: other parts code calls the slot with its own
// request, while the opener named Open_billingdata shows it for browsing with import allowed. The
// opener returns true whatever ShowBillingData answered. Neither works before this function has
// run.
void RegisterBillingDataWindow()
{
    TPartsServices::ShowBillingDataSlot() = [](TBillingDataRequest &request) { return ShowBillingData(request); };
    TModuleOpeners::Register(QStringLiteral("Open_billingdata"), [](QWidget *owner, const QVariantList &) {
        TBillingDataRequest request;
        request.owner = owner;
        request.importAllowed = true;
        request.choose = false;
        ShowBillingData(request);
        return true;
    });
}
