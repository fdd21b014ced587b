/*
 * Builds the invoice search window: criteria at the top, a result grid below, and buttons that act
 * on the focused invoice or the chosen ones. A search runs through refresh, which gathers the
 * widgets into a criteria record, has it turned into SQL and columns, opens q_inv and puts the
 * focus back on the invoice last used. Each change of row ends in q_invAfterScroll, which sets the
 * buttons and remembers the row and its neighbours for the next search. The loading flag silences
 * these handlers while the form or its query is being set up. Other windows enter through
 * ShowInvoiceHeaderSearch, directly or by the registered hook.
 */
#include "invoicing/search/billheadersearch.h"

#include "base/datetext.h"
#include "invoicing/other/openinvoice.h"
#include "rpc/memtable.h"
#include "partners/customerselect.h"
#include "shell/savedsearch.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/gridrows.h"
#include "controls/lookuphelpers.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/formats/formatcalls.h"
#include "documents/prefixes/prefixchooser.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/other/invheadmod.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using qiro::Decimal;
namespace inv = qiro::invoicing;

namespace {

// The grid's columns for the field list's columns, the first three sorted in their order; a
// grid that shows them already is left as it is (with the user's arrangement).
void ShowSearchColumns(TZcxGridDBTableView *tv, const QList<inv::TInvoiceSearchColumn> &columns)
{
    // Only the field names and their order are compared. A change of caption or sum alone
    // therefore does not rebuild the grid.
    QStringList wanted, shown;
    for (const inv::TInvoiceSearchColumn &c : columns)
        wanted << c.field;
    for (int i = 0; i < tv->ColumnCount(); ++i)
        shown << tv->GetColumn(i)->FieldName();
    if (wanted == shown)
        return;
    // Columns go from the last to the first, so the loop needs no index that shifts as the count
    // shrinks.
    while (tv->ColumnCount() > 0)
        tv->DeleteColumn(tv->GetColumn(tv->ColumnCount() - 1));
    bool summed = false;
    for (const inv::TInvoiceSearchColumn &c : columns) {
        TZcxGridDBColumn *column = tv->CreateColumn();
        // The object name is "tv" and the field name, so a column of INV_ID is called tvINV_ID.
        // The name stays the same however often the columns are rebuilt.
        column->setObjectName(QStringLiteral("tv") + c.field);
        column->SetFieldName(c.field);
        column->SetCaption(GetLangText(c.textId, c.caption));
        // Amounts show grouped thousands and two decimals. Other columns get an empty format.
        column->DisplayFormat = c.amount ? QStringLiteral(",##0.00;-,##0.00") : QString();
        if (c.sum) {
            // The sum stands both under the whole list and under each group, in the column's own
            // format, so the totals read like the rows above them.
            column->FooterKind = column->GroupFooterKind = qiro::grid::skSum;
            column->FooterFormat = column->GroupFooterFormat = column->DisplayFormat;
            summed = true;
        }
        // The count already includes the column just created: the first one sees 1 and gets sort
        // index 0, the third sees 3 and gets index 2, the fourth sees 4 and stays unsorted.
        if (tv->ColumnCount() <= 3) {
            column->SetSortOrder(qiro::grid::SortOrder::Ascending);
            column->SetSortIndex(tv->ColumnCount() - 1);
        }
    }
    // One summed column is enough to show the footer; without any, it is hidden, also when the
    // columns before had one.
    tv->SetFooterVisible(summed);
}

} // namespace

// Creates the widgets, the query and the connections in that order. The handlers use widgets and
// q_inv without checking for null, so they must not do their work before everything exists; the
// loading flag and the late connections see to that.
TBillheader_search_frm::TBillheader_search_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("Billheader_search_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Számlafej keresés")));
    // Stays true until the end of the constructor. While it is set, q_invAfterScroll returns at
    // once and the yes/no/all groups leave q_inv alone, which is not yet created when those groups
    // are made.
    loading = true;
    const auto check = [this](const char *name, int id, const char *text, bool checked) {
        auto *c = new QCheckBox(GetLangText(id, QString::fromUtf8(text)), this);
        c->setObjectName(QLatin1String(name));
        c->setChecked(checked);
        return c;
    };
    const auto edit = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    chk_out = check("chk_out", 0, "Kimenő", true);
    chk_in = check("chk_in", 0, "Bejövő", true);
    chk_proforma = check("chk_proforma", 0, "Proforma is", false);
    chk_only_cancelled = check("chk_only_cancelled", 0, "Csak stornozottak", false);
    chk_no_cancelled = check("chk_no_cancelled", 0, "Stornozottak Nem", false);
    e_number_from = edit("e_number_from");
    e_number_to = edit("e_number_to");
    e_prefix = edit("e_prefix");
    ce_customer = edit("ce_customer");
    ce_customerButton = new QToolButton(this);
    ce_customerButton->setObjectName(QStringLiteral("ce_customerButton"));
    ce_customerButton->setText(QStringLiteral("..."));
    e_order_no = edit("e_order_no");
    ne_amount_from = edit("ne_amount_from");
    ne_amount_to = edit("ne_amount_to");
    // The amount limits take only a number (blanks group the thousands, either "." or ","
    // is the decimal point): a typed letter would otherwise drop the limit unseen while
    // the printed list still named it.
    for (QLineEdit *amount : {ne_amount_from, ne_amount_to})
        amount->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[-+]?[0-9 ]*([.,][0-9]*)?")), amount));
    cb_amount_kind = new QComboBox(this);
    cb_amount_kind->setObjectName(QStringLiteral("cb_amount_kind"));
    cb_amount_kind->addItems({GetLangText(0, QStringLiteral("Nettó")),
                              GetLangText(0, QStringLiteral("Áfa tartalom")),
                              GetLangText(0, QStringLiteral("Bruttó"))});
    // The index itself goes into the criteria as the kind of amount: 0 net, 1 VAT, 2 gross. The
    // order of the items must therefore stay as it is; the search starts with gross.
    cb_amount_kind->setCurrentIndex(2);
    // The optional dates count as empty at their minimum date. That is why the code below clears
    // them by setting minimumDate.
    de_perform_from = inv::NewOptionalDateEdit(this, "de_perform_from");
    de_perform_to = inv::NewOptionalDateEdit(this, "de_perform_to");
    de_create_from = inv::NewOptionalDateEdit(this, "de_create_from");
    de_create_to = inv::NewOptionalDateEdit(this, "de_create_to");

    criteria_panel = new QGroupBox(GetLangText(0, QStringLiteral("Szűrő feltételek")), this);
    criteria_panel->setObjectName(QStringLiteral("criteria_panel"));
    auto *g = new QGridLayout(criteria_panel);
    const auto label = [](int id, const char *text) {
        return new QLabel(GetLangText(id, QString::fromUtf8(text)));
    };
    g->addWidget(chk_out, 0, 0);
    g->addWidget(chk_in, 0, 1);
    g->addWidget(label(0, "Számlaszám -tól"), 1, 0);
    g->addWidget(e_number_from, 1, 1);
    g->addWidget(label(0, "-ig"), 1, 2);
    g->addWidget(e_number_to, 1, 3);
    g->addWidget(label(0, "Prefix"), 2, 0);
    g->addWidget(e_prefix, 2, 1);
    g->addWidget(label(0, "Partner"), 2, 2);
    auto *customerRow = new QHBoxLayout;
    customerRow->addWidget(ce_customer, 1);
    customerRow->addWidget(ce_customerButton);
    g->addLayout(customerRow, 2, 3);
    g->addWidget(label(0, "Teljesítés -tól"), 3, 0);
    g->addWidget(de_perform_from, 3, 1);
    g->addWidget(label(0, "-ig"), 3, 2);
    g->addWidget(de_perform_to, 3, 3);
    b_perform_dates = dateRangeButton(drPerform, "b_perform_dates", "Teljesítés");
    g->addWidget(b_perform_dates, 3, 4);
    g->addWidget(label(0, "Számla kelte -tól"), 4, 0);
    g->addWidget(de_create_from, 4, 1);
    g->addWidget(label(0, "-ig"), 4, 2);
    g->addWidget(de_create_to, 4, 3);
    b_create_dates = dateRangeButton(drCreate, "b_create_dates", "Számla kelte");
    g->addWidget(b_create_dates, 4, 4);
    g->addWidget(cb_amount_kind, 5, 0);
    g->addWidget(ne_amount_from, 5, 1);
    g->addWidget(label(0, "-ig"), 5, 2);
    g->addWidget(ne_amount_to, 5, 3);
    g->addWidget(label(0, "Rendelésszám"), 6, 0);
    g->addWidget(e_order_no, 6, 1);
    g->addWidget(chk_proforma, 7, 0);
    g->addWidget(chk_only_cancelled, 7, 1);
    g->addWidget(chk_no_cancelled, 7, 2);
    // The further criteria start at grid row 8, right after the rows filled above. How many rows
    // they take is not assumed here: the radio groups ask the grid for its row count afterwards.
    buildMoreCriteria(g, 8);
    // The partner on the invoice and the report to the tax authority.
    rg_has_tax_number = yesNoAllGroup("rg_has_tax_number", "A partner adószámmal rendelkezik");
    rg_domestic = yesNoAllGroup("rg_domestic", "A partner belföldi");
    rg_sent_to_nav = yesNoAllGroup("rg_sent_to_nav", "A számla NAV-nak elküldve");
    auto *radios = new QHBoxLayout;
    for (TZRadioGroup *r : {rg_has_tax_number, rg_domestic, rg_sent_to_nav})
        radios->addWidget(r);
    // Below the last row of the other criteria (the site boxes), never over it.
    const int radiosRow = g->rowCount();
    g->addLayout(radios, radiosRow, 0, 1, 4);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setMaximumHeight(110);
    Button1 = new QPushButton(GetLangText(1003197, QStringLiteral("Define")), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setAutoDefault(false);
    g->addWidget(label(0, "Mezők"), radiosRow + 1, 0, Qt::AlignTop);
    g->addWidget(ListBox1, radiosRow + 1, 1, 1, 2);
    g->addWidget(Button1, radiosRow + 1, 3, Qt::AlignTop | Qt::AlignLeft);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });

    // The field list must be filled before showFields lists it and before the grid gets its first
    // columns from it.
    fields = inv::DefaultInvoiceSearchFields();
    showFields();
    q_inv = std::make_unique<TZRpcClientDBQuery>();
    m_grid_widhts = std::make_unique<TZMemTable>();
    q_inv->Name = QStringLiteral("q_inv");
    // The query is held by a unique_ptr.
    q_inv->SetOwner(this);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        q_inv->SetSession(dm->GetAppSession());
    ds_inv = std::make_unique<TDataSource>();
    ds_inv->SetDataSet(q_inv.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    // Criteria with nothing but the field list are enough to learn the columns. The SQL built
    // along with them is not run, so the grid has its headings before the first search.
    inv::TInvoiceSearchCriteria defaults;
    defaults.fields = fields;
    tv = qiro::masterdata::CreateRegisterView(grid, {}, ds_inv.get());
    ShowSearchColumns(tv, inv::BuildInvoiceSearchSql(defaults, 1).columns);
    tv->SetMultiSelect(true);
    // Room for ten rows whatever the font: the criteria above give way and scroll instead.
    tv->setMinimumHeight(GridHeightForRows(*tv, 10));

    const auto button = [this](const char *name, int id, const char *text) {
        auto *b = new QPushButton(GetLangText(id, QString::fromUtf8(text)), this);
        b->setObjectName(QLatin1String(name));
        // Qt makes push buttons in a dialog auto-default, so the one with the focus would take
        // over the Return key. Switched off here, Return stays with the search button.
        b->setAutoDefault(false);
        return b;
    };
    b_search = button("b_search", 1005305, "Search");
    // This is the default button, so it takes Return from the criteria fields. A direct search
    // takes the role away from it, and choosing other fields gives it back.
    b_search->setDefault(true);
    b_new = button("b_new", 1000032, "Új");
    b_wiew = button("b_wiew", 1003057, "View");
    b_mod = button("b_mod", 1000033, "Modify");
    b_copy = button("b_copy", 0, "Másolás");
    b_print = button("b_print", 0, "Számla nyomtatása");
    b_send = button("b_send", 0, "Számla kézbesítés");
    // Invoices are delivered electronically where the server has the document exchange.
    b_send->setVisible(
        Tdata_mod::Instance() &&
        Tdata_mod::Instance()->CheckInterface(QStringLiteral("Qexchange"), QString(), QStringLiteral("rpc")));
    b_storno = button("b_storno", 1003208, "Storno");
    b_jovair = button("b_jovair", 0, "Helyesbítés");
    b_delete = button("b_delete", 0, "Visszaküld");
    b_ok = button("b_ok", 0, "Ok");
    // Hidden unless a caller opens the window to choose invoices. Its visibility also serves as
    // the sign of choose mode, both for the double click and in q_invAfterScroll.
    b_ok->hide();
    b_close = button("b_close", 1000037, "Close");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new, b_wiew, b_mod, b_copy, b_print, b_send, b_storno, b_jovair, b_delete})
        buttons->addWidget(b);
    auto *outputs = new QHBoxLayout;
    buildOutputs(outputs);
    outputs->addStretch(1);
    buttons->addStretch(1);
    for (QPushButton *b : {b_ok, b_close})
        buttons->addWidget(b);
    // After a direct search only this small panel stands where the criteria were.
    small_panel = new QWidget(this);
    small_panel->setObjectName(QStringLiteral("small_panel"));
    auto *smallRow = new QHBoxLayout(small_panel);
    smallRow->setContentsMargins(0, 0, 0, 0);
    b_show_criteria = button("b_show_criteria", 0, "Szűrő feltételek");
    smallRow->addWidget(b_show_criteria);
    smallRow->addStretch(1);
    // The small panel and the criteria panel take turns in the same row. A direct search shows the
    // small one, and its button swaps them back.
    small_panel->hide();
    connect(b_show_criteria, &QPushButton::clicked, this, [this] {
        small_panel->hide();
        criteria_panel->show();
    });
    // The criteria scroll once they are taller than a scroll area's natural height, so
    // the result grid below keeps room for its rows in a window of ordinary size.
    auto *criteriaHost = new QWidget;
    auto *criteriaRow = new QHBoxLayout(criteriaHost);
    criteriaRow->setContentsMargins(0, 0, 0, 0);
    criteriaRow->addWidget(small_panel);
    criteriaRow->addWidget(criteria_panel, 1);
    criteria_scroll = new QScrollArea(this);
    criteria_scroll->setObjectName(QStringLiteral("criteria_scroll"));
    criteria_scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the scroll area; without it the criteria would keep
    // their own size when the window is widened.
    criteria_scroll->setWidgetResizable(true);
    criteria_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    criteria_scroll->setWidget(criteriaHost);
    // It scrolls only upwards and downwards: the criteria keep their whole width.
    criteria_scroll->setMinimumWidth(criteriaHost->minimumSizeHint().width() +
                                     criteria_scroll->verticalScrollBar()->sizeHint().width());
    auto *top = new QHBoxLayout;
    top->addWidget(criteria_scroll, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(b_search);
    b_sscsave = button("b_sscsave", 0, "Feltétel mentése");
    ZButton1 = button("ZButton1", 0, "Feltételek");
    b_delete_crit = button("b_delete_crit", 0, "Feltétel &törlés");
    for (QPushButton *b : {b_sscsave, ZButton1, b_delete_crit})
        side->addWidget(b);
    // Criteria can be saved once a search with them has succeeded: refresh enables this button if
    // the form is in edit mode.
    b_sscsave->setEnabled(false);
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(ZButton1, &QPushButton::clicked, this, [this] { ZButton1Click(); });
    connect(b_delete_crit, &QPushButton::clicked, this, [this] { b_delete_critClick(); });
    side->addStretch(1);
    top->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid, 1);
    layout->addLayout(outputs);
    layout->addLayout(buttons);
    resize(1100, 700);

    connect(b_search, &QPushButton::clicked, this, [this] { refresh(); });
    connect(b_new, &QPushButton::clicked, this, [this] { b_newClick(); });
    connect(b_wiew, &QPushButton::clicked, this, [this] { b_wiewClick(); });
    connect(b_mod, &QPushButton::clicked, this, [this] {
        // modify_invoice answers whether the list should be searched again, which is not the same
        // as whether the invoice was changed: it also returns true after some refusals.
        if (modify_invoice()) {
            refresh();
            if (q_inv->RecordCount() > 0)
                tv->setFocus();
        }
    });
    modmenu = new QMenu(this);
    modmenu->setObjectName(QStringLiteral("modmenu"));
    mi_print_correction = modmenu->addAction(GetLangText(0, QStringLiteral("Hatósági korrekció")));
    mi_print_correction->setObjectName(QStringLiteral("mi_print_correction"));
    modmenu->addAction(GetLangText(0, QStringLiteral("Mégsem")))->setObjectName(QStringLiteral("mi_mod_cancel"));
    b_mod->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(b_mod, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) { b_modContextMenu(at); });
    connect(mi_print_correction, &QAction::triggered, this, [this] { mi_print_correctionClick(); });
    connect(b_copy, &QPushButton::clicked, this, [this] { mi_copyClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_print_invoiceClick(); });
    // The three buttons share one handler, which passes the button itself on, so
    // storno_akt_invoice can tell which action was asked for.
    for (QPushButton *b : {b_storno, b_jovair, b_delete})
        connect(b, &QPushButton::clicked, this, [this, b] {
            if (b->isEnabled())
                storno_akt_invoice(b);
        });
    connect(b_send, &QPushButton::clicked, this, [this] { btn_inv_transmissionClick(); });
    // Accepting ends exec with Accepted. ShowInvoiceHeaderSearch reads the chosen rows only then,
    // while the form still exists.
    connect(b_ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(ce_customerButton, &QToolButton::clicked, this, [this] { ce_customerButtonClick(); });
    // textEdited comes only from the user's typing, not from setText. Typing thus drops the chosen
    // partner, while the name written by ce_customerButtonClick leaves the new id standing.
    connect(ce_customer, &QLineEdit::textEdited, this, [this] { customer_id = 0; });
    // A partner typed and not chosen is chosen on leaving the field, unless the search is
    // by the beginning of the name ("Résznév szerint") or the user goes to Close.
    ChooseCustomerOnLeave(
        ce_customer, b_close, [this] { return customer_id > 0 || chk_part_name->isChecked(); },
        [this] { ce_customerButtonClick(); });
    // The original invoice the same way: a number typed and not chosen is looked up.
    ChooseCustomerOnLeave(
        e_original, b_close, [this] { return original_inv_id > 0; }, [this] { b_originalClick(); });
    // The from-number copies itself to the to-number and clears the performance dates.
    connect(e_number_from, &QLineEdit::textEdited, this, [this](const QString &text) {
        e_number_to->setText(text);
        number_to_copied = true;
        de_perform_from->setDate(de_perform_from->minimumDate());
        de_perform_to->setDate(de_perform_to->minimumDate());
    });
    // Entered by the mouse as by Tab, the copied to-number is selected whole, so that what
    // the user types there replaces the copy instead of running on from it.
    e_number_to->installEventFilter(this);
    // The copy made above goes through setText, which does not raise textEdited. The flag is
    // therefore cleared only when the user types a to-number of their own.
    connect(e_number_to, &QLineEdit::textEdited, this, [this] { number_to_copied = false; });
    // Each move of the focus sets the buttons for the new row. refresh holds this back through the
    // loading flag until its result is complete.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) { q_invAfterScroll(); });
    // A double click chooses in choose mode, else views.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!index.isValid())
            return;
        // A visible but disabled Ok does not choose the row; the click then falls through to
        // viewing it.
        if (b_ok->isVisible() && b_ok->isEnabled())
            b_ok->click();
        else if (b_wiew->isVisible())
            b_wiewClick();
    });
    // The dealer's partner id is read only where that menu item is visible. Otherwise the member
    // keeps its initial value, and q_invAfterScroll shows the sending button only for an id above
    // zero.
    if (TMainForm::Instance() && TMainForm::Instance()->MenuItemVisible(QStringLiteral("Pellora1")) &&
        Tdata_mod::Instance())
        dealer_customer_id = Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("QDP_QDL_customer"));
    // Cleared before q_invAfterScroll, which would otherwise return without doing anything. With
    // no search run yet, that call gives every button its state for an empty list.
    loading = false;
    q_invAfterScroll();
    FinishCreate();
}

TBillheader_search_frm::~TBillheader_search_frm()
{
    // The query and the data source are members and are destroyed right after this body, but the
    // grid is a child widget and lives until the base class destructor. Detached here, the view
    // keeps no pointer to a data source that is gone.
    tv->SetDataSource(nullptr);
}

// Makes a group of yes, no and all, in that order, with all chosen. Criteria maps the indexes 0, 1
// and 2 to these answers, and callers of the window preset them by the same numbers, so the order
// is fixed.
TZRadioGroup *TBillheader_search_frm::yesNoAllGroup(const char *name, const char *caption)
{
    auto *r = new TZRadioGroup(this);
    r->setObjectName(QLatin1String(name));
    r->setTitle(GetLangText(0, QString::fromUtf8(caption)));
    r->SetColumns(3);
    r->SetItems({GetLangText(0, QStringLiteral("Igen")), GetLangText(0, QStringLiteral("Nem")),
                 GetLangText(0, QStringLiteral("Mind"))});
    r->SetItemIndex(2);
    // A changed answer closes the query, so the grid does not go on showing rows found under the
    // old one. Connecting after SetItemIndex keeps the initial choice from raising it, and the
    // loading flag covers presets made by a caller.
    connect(r, &TZRadioGroup::OnChange, this, [this] {
        if (!loading)
            q_inv->Close();
    });
    return r;
}

// Reads the whole state of the window into one record without changing anything, so it can be
// called at any time. The filing numbers are left out here because splitting them can fail;
// refresh adds them.
inv::TInvoiceSearchCriteria TBillheader_search_frm::Criteria() const
{
    inv::TInvoiceSearchCriteria c;
    c.outgoing = chk_out->isChecked();
    c.incoming = chk_in->isChecked();
    c.numberFrom = e_number_from->text();
    c.numberTo = e_number_to->text();
    c.prefix = e_prefix->text();
    // Only a chosen partner limits the search by id. Text typed without choosing leaves the id at
    // 0 and counts only as the beginning of a name, further down, if that box is checked.
    c.customerId = customer_id;
    c.orderNo = e_order_no->text();
    c.performFrom = inv::OptionalDate(de_perform_from);
    c.performTo = inv::OptionalDate(de_perform_to);
    c.createFrom = inv::OptionalDate(de_create_from);
    c.createTo = inv::OptionalDate(de_create_to);
    c.amountKind = cb_amount_kind->currentIndex();
    c.amountFrom = Decimal::FromString(ne_amount_from->text());
    c.amountTo = Decimal::FromString(ne_amount_to->text());
    c.proformaToo = chk_proforma->isChecked();
    c.onlyCancelled = chk_only_cancelled->isChecked();
    c.noCancelled = chk_no_cancelled->isChecked();
    c.onlyCancels = chk_only_cancels->isChecked();
    c.noCancels = chk_no_cancels->isChecked();
    c.invoiceTypes = CheckedKeys(dbc_inv_types);
    c.payTypes = CheckedKeys(dbc_paytypes);
    c.internalMemo = e_memo2->text();
    c.vatFrom = inv::OptionalDate(de_vat_from);
    c.vatTo = inv::OptionalDate(de_vat_to);
    c.deadlineFrom = inv::OptionalDate(de_deadline_from);
    c.deadlineTo = inv::OptionalDate(de_deadline_to);
    // An entry without data gives 0 here.
    c.currencyId = cdb_currency->currentData().toInt();
    // Whatever is neither 0 nor 1 counts as all, so a group with no item chosen sets no limit.
    const auto yesNoAll = [](const TZRadioGroup *r) {
        return r->ItemIndex() == 0   ? inv::TYesNoAll::Yes
               : r->ItemIndex() == 1 ? inv::TYesNoAll::No
                                     : inv::TYesNoAll::All;
    };
    c.hasTaxNumber = yesNoAll(rg_has_tax_number);
    c.domestic = yesNoAll(rg_domestic);
    c.sentToNav = yesNoAll(rg_sent_to_nav);
    c.onlyInvoiceId = only_inv_id;
    c.depositWkfId = deposit_wkf_id;
    c.depositTempHeadId = deposit_temp_head_id;
    c.customerTypes = CheckedKeys(dbc_custypes);
    // The subcontractor part follows the box for incoming invoices and has no widget of its own.
    c.subcontractorShown = chk_in->isChecked();
    c.certified = chk_alv_certified->isChecked();
    c.partlyCertified = chk_alv_partly->isChecked();
    c.notCertified = chk_alv_not->isChecked();
    if (Tdata_mod *dm = Tdata_mod::Instance())
        c.certificationTitle = dm->GetSysParamInt(QStringLiteral("def_alv_jogcim"));
    c.settled = chk_settled->isChecked();
    c.unsettled = chk_unsettled->isChecked();
    c.partlySettled = chk_part_settled->isChecked();
    c.overSettled = chk_over_settled->isChecked();
    c.openBalanceMode = open_balance_mode;
    c.recordFrom = inv::OptionalDate(de_record_from);
    c.recordTo = inv::OptionalDate(de_record_to);
    c.openDeposit = chk_open_deposit->isChecked();
    c.otherSites = chk_other_sites->isChecked();
    c.onlyOtherSites = chk_only_other_sites->isChecked();
    if (Tdata_mod *dm = Tdata_mod::Instance())
        c.siteId = dm->OwnSiteId();
    c.depositDate = inv::OptionalDate(de_deposit_date);
    c.returnedToo = chk_returned->isChecked();
    // The box has three states: half checked gives -1, checked 1 and unchecked 0. The half state
    // must be asked first, since isChecked is true for it as well.
    c.receipt = chk_receipt->checkState() == Qt::PartiallyChecked ? -1 : chk_receipt->isChecked() ? 1 : 0;
    c.emptyVatDate = chk_empty_vat->isChecked();
    c.settleFrom = inv::OptionalDate(de_settle_from);
    c.settleTo = inv::OptionalDate(de_settle_to);
    c.modifyFrom = inv::OptionalDate(de_modify_from);
    c.modifyTo = inv::OptionalDate(de_modify_to);
    c.plate = e_plate->text();
    c.taxNumber = e_tax_number->text();
    c.euTaxNumber = e_eu_tax_number->text();
    // isHidden tells whether the field itself was hidden. isVisible would also be false while the
    // criteria panel is hidden or the window is not yet shown, as in a direct search, and the
    // limit would be lost. The other optional fields below are asked in the same way.
    if (!e_vs->isHidden())
        c.variableSymbol = e_vs->text();
    c.originalInvoiceId = original_inv_id;
    c.exportTypes = CheckedKeys(dbc_export_types);
    // The part of a name counts only as long as no partner is chosen; a chosen id takes precedence
    // over the text.
    if (customer_id <= 0 && chk_part_name->isChecked())
        c.partName = ce_customer->text();
    if (!rg_payable->isHidden())
        c.payable = yesNoAll(rg_payable);
    if (!rg_cash_settlement->isHidden())
        c.cashSettlement = yesNoAll(rg_cash_settlement);
    c.kata = !chk_kata->isHidden() && chk_kata->isChecked();
    if (!chk_no_delivery->isHidden())
        c.noDelivery = chk_no_delivery->checkState() == Qt::PartiallyChecked ? -1 : chk_no_delivery->isChecked() ? 1 : 0;
    // The Czech and Slovak localities are handled as one case. Without the data module, this and
    // the other system settings keep the defaults of the record.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        c.czOrSk = dm->LocalityVersion() == QLatin1String("CZ") || dm->LocalityVersion() == QLatin1String("SK");
    // The record gets a copy of the list. Field 4, put in front below for other sites' invoices,
    // appears in the grid of this search but does not enter the user's own list or the list box.
    c.fields = fields;
    c.eDeliveryShown = !b_send->isHidden();
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        c.currencyDecimals = dm->AmountDecimals();
        c.inverseRate = dm->GetSysParamFlag(QStringLiteral("inverse_rate"));
    }
    // Another site's invoices show which site they belong to.
    if ((c.otherSites || c.onlyOtherSites) && !c.fields.contains(4))
        c.fields.prepend(4);
    return c;
}

// Runs the search and restores the place in the list. Input that cannot be used is reported before
// q_inv is touched, so the previous result stays on the screen. The order matters: close, rebuild
// the columns, set SQL and parameters, open, apply the layout, find the row, set the buttons.
void TBillheader_search_frm::refresh()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    inv::TInvoiceSearchCriteria criteria = Criteria();
    // A filing number that cannot be split stops the search here, and the focus goes to the first
    // of the two number fields, whichever of them was wrong.
    if (!splitFilingNumbers(criteria)) {
        e_filing_from->setFocus();
        return;
    }
    // The query takes the language counted from 1 while the data module counts from 0: index 0
    // becomes 1. Without the module it is 1 as well.
    const inv::TInvoiceSearchQuery query =
        inv::BuildInvoiceSearchSql(criteria, dm ? dm->GetDefLangIndex() + 1 : 1);
    // The builder refuses criteria by returning a text id instead of throwing. Zero means the
    // query can be run.
    if (query.errorTextId != 0) {
        AppMessageDlg(GetLangText(query.errorTextId, query.errorText), mtWarning, mbOK);
        chk_out->setFocus();
        return;
    }
    // Rebuilding the columns and opening the query can move the focused row. With the flag set
    // these moves do not reach q_invAfterScroll, so focus_inv_id and its two neighbours still
    // describe the row from before the search when reposition needs them.
    loading = true;
    // Tells q_invAfterScroll whether this query has the FREE_DEPOSIT column, so the form does not
    // look for it in a result without it.
    free_deposit_shown = query.freeDepositShown;
    try {
        q_inv->Close();
        // The grid shows the columns of the field list the search runs with (a caller's
        // preset or a loaded criteria set), not those it was made with.
        ShowSearchColumns(tv, query.columns);
        q_inv->SetSql(query.lines);
        // The parameters belong to the SQL just set, so they can only be filled after SetSql and
        // must be there before Open.
        for (const auto &p : query.params)
            qiro::masterdata::SetRegisterParam(*q_inv, p.first, p.second);
        q_inv->Open();
    } catch (const std::exception &e) {
        // The flag has to be lowered on this way out too; left set, it would keep the buttons from
        // following the rows from then on.
        loading = false;
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    loading = false;
    // A saved layout is applied after the columns have been rebuilt, since deleting and creating
    // columns would lose it.
    if (m_grid_widhts->Active() && !m_grid_widhts->IsEmpty())
        Tsscload_frm::ssc_apply_grid_layout(tv, m_grid_widhts.get());
    b_sscsave->setEnabled(edit_mode);
    reposition(focus_inv_id);
    // Called outright, because finding the row need not move the focus: the list may be empty, or
    // the wanted row may have the focus already.
    q_invAfterScroll();
}

// Lists the captions in the order of the chosen fields, not in the order offered. A field number
// without an offered caption is left out of the box but stays in the list.
void TBillheader_search_frm::showFields()
{
    ListBox1->clear();
    const QList<QPair<int, QString>> offered = inv::InvoiceSearchFieldCaptions();
    for (int field : std::as_const(fields))
        for (const auto &o : offered)
            if (o.first == field)
                ListBox1->addItem(GetLangText(0, o.second));
}

// Lets the user choose and order the columns. The dialog works with places in the offered list, so
// field numbers are turned into places before it and back after it.
void TBillheader_search_frm::Button1Click()
{
    const QList<QPair<int, QString>> offered = inv::InvoiceSearchFieldCaptions();
    QStringList texts;
    QList<int> places;
    for (const auto &o : offered)
        texts << GetLangText(0, o.second);
    // If the offered numbers were 4, 7 and 9 and the chosen fields 9 and 4, the places would be 2
    // and 0. The outer loop runs over the chosen fields, which keeps their order.
    for (int field : std::as_const(fields))
        for (int i = 0; i < offered.size(); ++i)
            if (offered[i].first == field)
                places << i;
    TZDualListDialog dialog(this);
    dialog.Title = GetLangText(0, QStringLiteral("Mezők"));
    dialog.Label1Caption()->SetLanguageID(1003356);
    dialog.Label1Caption()->SetDefCaption(QStringLiteral("&Available fields"));
    dialog.Label2Caption()->SetLanguageID(1003357);
    dialog.Label2Caption()->SetDefCaption(QStringLiteral("&List fields"));
    // A cancelled dialog leaves both the fields and the current result as they were.
    if (!dialog.ExecuteItems(texts, places))
        return;
    fields.clear();
    // A place is an index into offered, so that list must be the one the texts were made from. The
    // order the user gave becomes the order of the columns.
    for (int place : std::as_const(places))
        fields << offered[place].first;
    showFields();
    // The list shows other columns from the next search on.
    if (!loading) {
        // The rows shown were fetched for the old columns. The query is closed, the search button
        // is made usable again in case a direct search had disabled it, and the buttons go to
        // their empty state.
        q_inv->Close();
        b_search->setEnabled(true);
        b_search->setDefault(true);
        q_invAfterScroll();
    }
}

// Puts the focus on the given invoice and returns true only if that very invoice was found. A
// neighbour or the first row may get the focus instead, but the answer is then false.
bool TBillheader_search_frm::reposition(int invoiceId)
{
    const TField *id = q_inv->Active() ? q_inv->FindField(QStringLiteral("INV_ID")) : nullptr;
    // Goes through the rows as displayed and asks RowPosition for the place in the dataset,
    // because the view's sorting makes the two differ. An id of 0 matches nothing, so a missing
    // neighbour is passed over.
    const auto focus = [&](int wanted) {
        for (int row = 0; id && wanted > 0 && row < tv->RowCount(); ++row)
            if (q_inv->ValueAt(tv->RowPosition(row), id).toInt() == wanted) {
                tv->SetFocusedRowIndex(row);
                return true;
            }
        return false;
    };
    if (focus(invoiceId))
        return true;
    // The invoice is gone (deleted, or no longer matching): its neighbour takes its place.
    if (invoiceId > 0 && (focus(next_inv_id) || focus(prev_inv_id)))
        return false;
    // The last resort is the first row, and only if no row has the focus; an existing focus is
    // left alone.
    if (tv->RowCount() > 0 && tv->FocusedRowIndex() < 0)
        tv->SetFocusedRowIndex(0);
    return false;
}

// Returns 0 for a row outside the list, so the caller may ask for focused - 1 on the first row and
// focused + 1 on the last. It also returns 0 with the query closed. reposition treats 0 as no
// invoice.
int TBillheader_search_frm::rowInvoiceId(int row) const
{
    const TField *id = q_inv->Active() ? q_inv->FindField(QStringLiteral("INV_ID")) : nullptr;
    return id && row >= 0 && row < tv->RowCount() ? q_inv->ValueAt(tv->RowPosition(row), id).toInt() : 0;
}

// Fills the two filing number limits of the criteria and returns false if one of them cannot be
// split. The second is not looked at when the first has failed.
bool TBillheader_search_frm::splitFilingNumbers(inv::TInvoiceSearchCriteria &c)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto split = [dm](const QString &text, inv::TVoucherNumberParts &parts) {
        // An empty field is valid and leaves its parts untouched, which means no limit. Without
        // the data module nothing is split and the search goes on without these limits.
        if (text.trimmed().isEmpty() || !dm)
            return true;
        // A number without a year is taken in the current year (the split's default).
        return dm->SplitVoucherNumberSite(text.trimmed(), parts.siteCode, parts.prefix, parts.year,
                                          parts.serial, true);
    };
    return split(e_filing_from->text(), c.filingFrom) && split(e_filing_to->text(), c.filingTo);
}

// Reads a field of the focused row. With no row, a closed query or an unknown field it returns an
// invalid QVariant, which converts to 0 or to an empty string, so callers can convert the answer
// without checking first.
QVariant TBillheader_search_frm::rowValue(const QString &field) const
{
    const int row = tv->FocusedRowIndex();
    const int p = row >= 0 ? tv->RowPosition(row) : -1;
    const TField *f = q_inv->Active() ? q_inv->FindField(field) : nullptr;
    return p >= 0 && f ? q_inv->ValueAt(p, f) : QVariant();
}

// Sets every button for the focused row. It collects facts about the row and the installation,
// lets InvoiceRowActions decide, and applies the answer. It must run after anything that changes
// the focused row or the result, since the action methods test whether their button is enabled.
void TBillheader_search_frm::q_invAfterScroll()
{
    if (loading)
        return;
    inv::TInvoiceRow row;
    // An empty row still goes through the decision below, so the buttons are also set when there
    // is no result or no focus.
    row.empty = !q_inv->Active() || q_inv->RecordCount() == 0 || tv->FocusedRowIndex() < 0;
    Tdata_mod *dm = Tdata_mod::Instance();
    inv::TInvoiceRowState state;
    state.editMode = edit_mode;
    state.chooseMode = b_ok->isVisible();
    // The brand matters only where the installation requires one; there, one must have been
    // chosen. Without the data module the condition counts as met.
    state.brandOk =
        !dm || !dm->GetSysParamFlag(QStringLiteral("main_brand_required")) || dm->CurrentBrandId() > 0;
    if (dm && dm->CloseDateInInv().isValid())
        state.supplierClosingDate = dm->CloseDateInInv().date();
    state.freeDepositShown = free_deposit_shown;
    if (!row.empty) {
        row.invTypeId = rowValue(QStringLiteral("INV_TYPE_ID")).toInt();
        // On a single-site installation every row counts as the own site's, whatever its SITE_ID
        // says.
        row.ownSite =
            !dm || !dm->IsMultiSite() || rowValue(QStringLiteral("SITE_ID")).toInt() == dm->OwnSiteId();
        // Any one of the three marks is enough to make the invoice count as cancelled.
        row.cancelled = rowValue(QStringLiteral("INV_ST_ID")).toInt() != 0 ||
                        rowValue(QStringLiteral("INV_STD_ID")).toInt() != 0 ||
                        rowValue(QStringLiteral("STORNOFLAG")).toString() == QLatin1String("S");
        row.proforma = !rowValue(QStringLiteral("PROFORMA")).toString().isEmpty();
        row.external = !rowValue(QStringLiteral("EXTERNAL_INVOICE_INDICATOR")).toString().isEmpty();
        row.modified = rowValue(QStringLiteral("MODIFIED")).toInt();
        row.performDate = inv::ReplyDate(rowValue(QStringLiteral("PERFORM_DATE")));
        row.shipmentInvoice = !rowValue(QStringLiteral("SHIPMENT_INVOICE")).toString().isEmpty();
        row.demands = rowValue(QStringLiteral("DEMANDS")).toInt();
        if (free_deposit_shown)
            row.freeDeposit = qiro::Decimal::FromVariant(rowValue(QStringLiteral("FREE_DEPOSIT")));
        // Remembered for the next search: if this invoice is then missing, reposition tries the
        // next one and after it the previous one. An empty result does not reach this point, so
        // the ids of the last focused row survive it.
        focus_inv_id = rowValue(QStringLiteral("INV_ID")).toInt();
        const int focused = tv->FocusedRowIndex();
        prev_inv_id = rowInvoiceId(focused - 1);
        next_inv_id = rowInvoiceId(focused + 1);
    }
    const inv::TInvoiceRowActions a = inv::InvoiceRowActions(row, state);
    b_ok->setEnabled(a.ok);
    b_wiew->setEnabled(a.view);
    b_mod->setEnabled(a.modify);
    b_copy->setEnabled(a.copy);
    // An external invoice is not printed from here, even where the general decision would allow
    // printing.
    b_print->setEnabled(a.print && !row.external);
    b_send->setEnabled(a.send);
    b_storno->setEnabled(a.storno);
    // One button does both jobs. Its text changes to the one for deleting when the decision says
    // that cancelling this invoice deletes it; an empty list shows the usual text.
    b_storno->setText(a.stornoDeletes && !row.empty ? GetLangText(1000356, QStringLiteral("Törlés"))
                                                    : GetLangText(1003208, QStringLiteral("Storno")));
    b_jovair->setEnabled(a.correction);
    b_delete->setEnabled(a.giveBack);
    b_log->setEnabled(a.eventLog);
    bt_kiegy->setEnabled(a.settlements);
    b_xls->setEnabled(a.spreadsheet);
    b_boritek->setEnabled(a.envelope);
    b_demand_note->setEnabled(a.demandNotes);
    // Reminders still to be printed about the invoice catch the eye.
    QPalette demandPalette = b_demand_note->palette();
    // The normal colour comes from the form's palette. The button's own palette may still hold the
    // red of the row before.
    demandPalette.setColor(QPalette::ButtonText,
                           a.demandNotes ? QColor(Qt::red) : palette().color(QPalette::ButtonText));
    b_demand_note->setPalette(demandPalette);
    btnInvPayableInfo->setEnabled(a.payability);
    // A debtor deposit is made of a deposit with VAT where the installation makes them, by a
    // user who may issue deposit invoices.
    btn_manual_deposit->setVisible(!row.empty && row.invTypeId == 13 && dm &&
                                   (dm->GetSysParamFlag(QStringLiteral("manual_deposit_with_vat")) ||
                                    dm->GetSysParamFlag(QStringLiteral("manual_deposit_with_vat_unpaind"))) &&
                                   dm->CheckRecordRight(QStringLiteral("INV_TYPE"), 5, false));
    // Only the dealer's own outgoing invoices are sent to the dealer system.
    b_send2QDL->setVisible(!row.empty && dealer_customer_id > 0 &&
                           inv::IsOutgoingInvoiceType(row.invTypeId) &&
                           rowValue(QStringLiteral("CUS_ID")).toInt() == dealer_customer_id);
}

// Splits the chosen rows into invoices this installation reaches by id and those handed on with a
// site code. chosenIds is emptied here, otherSiteIds is only added to, so the caller empties it
// beforehand.
void TBillheader_search_frm::ChosenInvoices(QStringList &chosenIds, QStringList &otherSiteIds) const
{
    chosenIds.clear();
    if (!q_inv->Active() || q_inv->RecordCount() == 0)
        return;
    // With no row selected, the focused row counts as the choice.
    QList<int> rows = tv->SelectedRows();
    if (rows.isEmpty() && tv->FocusedRowIndex() >= 0)
        rows << tv->FocusedRowIndex();
    // The ids come out in the order of the list on the screen, not in the order the rows were
    // clicked.
    std::sort(rows.begin(), rows.end());
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool multiSite = !dm || dm->IsMultiSite();
    // The ids handed out come from SITE_INV_ID, not from the INV_ID that the rest of the form
    // works with.
    const TField *idField = q_inv->FindField(QStringLiteral("SITE_INV_ID"));
    const TField *siteField = q_inv->FindField(QStringLiteral("SITE_ID"));
    const TField *codeField = q_inv->FindField(QStringLiteral("SITE_CODE"));
    for (int row : std::as_const(rows)) {
        const int p = tv->RowPosition(row);
        if (p < 0 || !idField)
            continue;
        const int id = q_inv->ValueAt(p, idField).toInt();
        // On a single-site installation, invoice 512 of another site with the code B2 is added to
        // otherSiteIds as "B2,512". The own site's invoice 512 goes to chosenIds as "512".
        const bool own = !dm || !siteField || q_inv->ValueAt(p, siteField).toInt() == dm->OwnSiteId();
        // A multi-site installation reaches every site's invoice by its id; a single-site
        // one hands another site's invoices on with their site code.
        if (id != 0 && (multiSite || own))
            chosenIds << QString::number(id);
        else if (id != 0 && !multiSite && !own && codeField)
            otherSiteIds << q_inv->ValueAt(p, codeField).toString() + u',' + QString::number(id);
    }
}

// Issues a new invoice: the user picks a prefix from the types allowed, the prefix decides between
// the sales and the supplier window, and a new sales invoice is then searched for and shown.
void TBillheader_search_frm::b_newClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (!TMainForm::RequireBrand(this))
        return;
    if (!dm->CheckRight(QStringLiteral("inv_edit")))
        return;
    // 2 stands for outgoing and 1 for incoming, as in the IN_OUT column of prefix read below. Both
    // boxes checked, or neither, gives 0 and offers both directions.
    const int direction = chk_out->isChecked() && !chk_in->isChecked()   ? 2
                          : chk_in->isChecked() && !chk_out->isChecked() ? 1
                                                                         : 0;
    const bool depositWithVat = dm->GetSysParamFlag(QStringLiteral("deposit_with_vat"));
    const bool systemType4 = dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4;
    QString types;
    if (direction != 0) {
        types = InvoiceTypesOfDirection(direction, depositWithVat, systemType4 ? 4 : 0);
    } else {
        // Both directions at once, in the order the chooser has always listed them.
        QStringList both{QStringLiteral("3"), QStringLiteral("6"),  QStringLiteral("4"), QStringLiteral("1"),
                         QStringLiteral("7"), QStringLiteral("11"), QStringLiteral("12")};
        if (depositWithVat)
            both << QStringLiteral("5");
        else
            both << QStringLiteral("13") << QStringLiteral("14");
        if (systemType4)
            both << QStringLiteral("8");
        // The list is put in brackets as for an SQL "in". Without deposits with VAT and with
        // system type 4 it reads (3,6,4,1,7,11,12,13,14,8).
        types = QLatin1Char('(') + both.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    int prefixId = 0, movementType = 0, payType = 0, invoiceType = 0;
    QString receiptPrefix;
    const QString prefix = ChoosePrefixForInvTypes(3, direction, types, prefixId, movementType, payType,
                                                   invoiceType, receiptPrefix);
    // An empty prefix means nothing was chosen, and no window opens.
    if (prefix.isEmpty())
        return;
    // The direction is read from the chosen prefix itself, because the check boxes do not settle
    // it when both directions were offered.
    const QList<QVariantMap> rows =
        qiro::masterdata::RegisterQueryRows(QStringLiteral("select in_out from prefix where prefix_id = :id"),
                                            {{QStringLiteral("id"), prefixId}});
    const int inOut = rows.isEmpty() ? 0 : rows.first().value(QStringLiteral("IN_OUT")).toInt();
    int newId = 0;
    // Only the sales window reports the new invoice, through newId. On the supplier path newId
    // stays 0, so the list is not searched again below.
    if (inOut == 2) {
        ShowSellInvoice(this, 0, newId, prefix, true, true, false, false, true, false, 0, false, false,
                        QString());
    } else if (inOut == 1) {
        TModuleOpeners::Call(this, QStringLiteral("ShowSupplierInvoice"), {prefix},
                             QStringLiteral("finance"));
    }
    if (newId > 0) {
        const QList<QVariantMap> number = qiro::masterdata::RegisterQueryRows(
            QStringLiteral("select filing_prefix from invoice where inv_id = :id"),
            {{QStringLiteral("id"), newId}});
        // The criteria are narrowed to the new number, and the performance dates are cleared so
        // that they cannot exclude the invoice. setText does not raise textEdited, so what the
        // handler of the from-number does is done here by hand.
        if (!number.isEmpty()) {
            e_number_from->setText(number.first().value(QStringLiteral("FILING_PREFIX")).toString());
            e_number_to->setText(e_number_from->text());
            number_to_copied = true;
            de_perform_from->setDate(de_perform_from->minimumDate());
            de_perform_to->setDate(de_perform_to->minimumDate());
        }
        showInvoice(newId);
    }
}

// Opens the focused invoice for viewing, in the sales window or the supplier window according to
// its type.
void TBillheader_search_frm::b_wiewClick()
{
    // A double click calls this method directly and not through the button, so the button's state
    // has to be asked here.
    if (!b_wiew->isEnabled())
        return;
    const int id = rowValue(QStringLiteral("INV_ID")).toInt();
    const int type = rowValue(QStringLiteral("INV_TYPE_ID")).toInt();
    if (inv::IsOutgoingInvoiceType(type)) {
        viewSellInvoice(id, false);
    } else if (inv::IsIncomingInvoiceType(type)) {
        TModuleOpeners::Call(this, QStringLiteral("OpenSupplierInvoice"), {id}, QStringLiteral("finance"));
    } else {
        AppMessageDlg(QStringLiteral("Programmer error : bad invtype %1").arg(id), mtError, mbOK);
    }
}

// Only the own site's issued invoices may have their printout corrected, where the
// installation corrects printouts at all.
void TBillheader_search_frm::b_modContextMenu(const QPoint &at)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The conditions are asked again at each right click, because the row may have changed. If one
    // fails, no menu appears.
    if (!dm || !q_inv->Active() || q_inv->RecordCount() == 0 || tv->FocusedRowIndex() < 0 ||
        !dm->GetSysParamFlag(QStringLiteral("invoice_correction_for_print")) ||
        !inv::IsOutgoingInvoiceType(rowValue(QStringLiteral("INV_TYPE_ID")).toInt()) ||
        rowValue(QStringLiteral("SITE_ID")).toInt() != dm->OwnSiteId())
        return;
    // The position arrives in the button's own coordinates, while a popup menu needs screen
    // coordinates.
    modmenu->popup(b_mod->mapToGlobal(at));
}

void TBillheader_search_frm::mi_print_correctionClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The menu depends on the installation and the invoice; the user's right is asked only here,
    // when the entry is chosen.
    if (!dm || !dm->CheckRight(QStringLiteral("invoice_correction_for_print")))
        return;
    viewSellInvoice(rowValue(QStringLiteral("INV_ID")).toInt(), true);
}

// An issued invoice read-only in a sales invoice window of its own.
void TBillheader_search_frm::viewSellInvoice(int invoiceId, bool printCorrection)
{
    TSellFormArgs args;
    args.owner = this;
    args.invoiceId = invoiceId;
    args.edit = false;
    args.modal = true;
    args.printParam = true;
    args.ownInstance = true;
    args.printCorrection = printCorrection;
    ShowSellForm(args);
}

// Opens the editor that belongs to the invoice's type. True means the list should be searched
// again, so some refusals return it as well. False comes from missing rights, a disabled button or
// an editor that reported no change.
bool TBillheader_search_frm::modify_invoice()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_mod->isEnabled() || !dm->CheckRight(QStringLiteral("inv_edit")))
        return false;
    const int id = rowValue(QStringLiteral("INV_ID")).toInt();
    const int type = rowValue(QStringLiteral("INV_TYPE_ID")).toInt();
    if (!dm->CheckRecordRight(QStringLiteral("INV_TYPE"), type, false))
        return false;
    const QDate perform = inv::ReplyDate(rowValue(QStringLiteral("PERFORM_DATE")));
    // An outgoing invoice is refused if its performance date lies before the closing date: with a
    // closing date of 31 March, 30 March is refused and 31 March passes. Where the VAT date is not
    // written at insertion, an invoice still without one is let through. An invalid date on either
    // side skips the check.
    if (inv::IsOutgoingInvoiceType(type) && dm->CloseDateOutInv().isValid() && perform.isValid() &&
        perform < dm->CloseDateOutInv().date() &&
        (!dm->GetSysParamFlag(QStringLiteral("not_write_vat_date_at_insert")) ||
         !rowValue(QStringLiteral("VAT_DATE")).isNull())) {
        AppMessageDlg(GetLangText(1012496, QStringLiteral("A számla lezárt időszakba esik (%1)!"))
                          .arg(qiro::ShortDateText(dm->CloseDateOutInv().date())),
                      mtWarning, mbOK);
        return true;
    }
    // Set before the editor opens, so the search that follows comes back to this invoice.
    focus_inv_id = id;
    static const QList<int> sellTypes{1, 2, 5, 7, 8, 9, 10, 11, 13, 23};
    static const QList<int> supplierTypes{3, 4, 6, 12, 14};
    if (sellTypes.contains(type)) {
        // The window takes the id by reference and may return another one. focus_inv_id follows
        // it, so the next search looks for the invoice as it was written.
        int invoiceId = id;
        const bool written = ShowSellInvoice(this, 0, invoiceId, QString(), true, true, false, false, false,
                                             false, 0, false, false, QString());
        if (written && invoiceId > 0)
            focus_inv_id = invoiceId;
        return written;
    }
    if (supplierTypes.contains(type)) {
        // A received invoice whose stock movements are booked by their movement types is
        // booked with them: it is not changed here.
        const QList<QVariantMap> booked = qiro::masterdata::RegisterQueryRows(
            QStringLiteral("select distinct m.inv_1_booking_code from movetype m, storemove s, inv_item i where "
                           "m.inv_1_booking_code is not null and m.movetype_id = s.movetype_id and s.storemove_id = "
                           "i.storemove_id and i.inv_id = :id"),
            {{QStringLiteral("id"), id}});
        // A booking code of 0 counts as none. The first other code is enough to refuse the change.
        for (const QVariantMap &b : booked)
            if (b.value(QStringLiteral("INV_1_BOOKING_CODE")).toInt() != 0) {
                AppMessageDlg(GetLangText(1011246, QStringLiteral("A számla tételeinek mozgásnemeihez könyvelési kód "
                                                                  "tartozik, a számla nem módosítható!")),
                              mtWarning, mbOK);
                return true;
            }
        // The second argument sets this call apart from the one in b_wiewClick, which passes the
        // id alone.
        return TModuleOpeners::Call(this, QStringLiteral("OpenSupplierInvoice"), {id, true},
                                    QStringLiteral("finance"));
    }
    if (type == 15)
        return ShowInvoiceHeaderChange(id, type, false, this);
    // These types have an editor of their own whose outcome is not asked for. The method returns
    // true after it, as it does for a type found in none of the lists, and the list is searched
    // again.
    static const QList<int> openingTypes{21, 22, 85, 86, 87};
    if (openingTypes.contains(type))
        EditOpeningInvoice(this, id);
    return true;
}

// Copies the chosen invoices one after the other, each through a temporary record and its own
// invoice window. The list is searched again only after the loop, so the collected row numbers
// stay valid while it runs.
void TBillheader_search_frm::mi_copyClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_copy->isEnabled() || !TMainForm::RequireBrand(this) || !dm->CheckRight(QStringLiteral("inv_edit")))
        return;
    // Every chosen row is copied in turn; a row that may not be copied says so and the
    // next one follows.
    QList<int> chosen = tv->SelectedRows();
    if (chosen.isEmpty() && tv->FocusedRowIndex() >= 0)
        chosen << tv->FocusedRowIndex();
    std::sort(chosen.begin(), chosen.end());
    const bool multiSite = dm->IsMultiSite();
    // Site codes are compared without surrounding blanks, here and in each row.
    const QString ownSiteCode = dm->OwnSiteData().code.trimmed();
    // Reads by position in the dataset. rowValue would not do, since it knows only the focused row
    // and several may be copied.
    const auto value = [this](int position, const char *name) {
        const TField *f = q_inv->FindField(QString::fromLatin1(name));
        return f ? q_inv->ValueAt(position, f) : QVariant();
    };
    int newId = 0;
    for (int row : std::as_const(chosen)) {
        const int p = tv->RowPosition(row);
        if (p < 0)
            continue;
        const int id = value(p, "INV_ID").toInt();
        const int type = value(p, "INV_TYPE_ID").toInt();
        // With several sites, only the own site's invoices can be copied. On a single-site
        // installation the site code is not compared.
        if (id <= 0 || (multiSite && value(p, "SITE_CODE").toString().trimmed() != ownSiteCode)) {
            AppMessageDlg(GetLangText(1003625, QStringLiteral("A számla nem másolható!")), mtWarning, mbOK);
            continue;
        }
        if (!dm->CheckRecordRight(QStringLiteral("INV_TYPE"), type, false))
            continue;
        if (!inv::InvoiceTypeCopyable(type)) {
            // The name for the message is the translated one, else the description in inv_type,
            // else the number of the type, so the message never has a gap.
            QString typeName;
            dm->GetLingualText(QStringLiteral("inv_type"), type, 0, QString(), false, typeName);
            if (typeName.isEmpty()) {
                const QList<QVariantMap> name = qiro::masterdata::RegisterQueryRows(
                    QStringLiteral("select description from inv_type where inv_type_id = :t"),
                    {{QStringLiteral("t"), type}});
                typeName = name.isEmpty() ? QString::number(type)
                                          : name.first().value(QStringLiteral("DESCRIPTION")).toString();
            }
            AppMessageDlg(FormatB(GetLangText(1003846, QStringLiteral("Invoice type \"%s\" is not allowed to copy !")),
                                  {typeName}),
                          mtWarning, mbOK);
            continue;
        }
        try {
            // The procedure returns the id of a temporary copy. The invoice window is opened with
            // that id, not with the id of the original.
            const int tempId =
                RunFormatProc(dm->GetAppSession(), QStringLiteral("invoice_copy"),
                              {{QStringLiteral("pinv"), id}, {QStringLiteral("puser"), dm->LoggedUserData().id}},
                              QStringLiteral("temp_id"))
                    .toInt();
            if (tempId > 0 && type <= 14) {
                // Reset for each copy, so after the loop it speaks of the last one opened. It
                // stays 0 after a supplier invoice, whose window does not report an id here.
                newId = 0;
                if (inv::IsIncomingInvoiceType(type))
                    TModuleOpeners::Call(this, QStringLiteral("ShowSupplierInvoice"), {tempId},
                                         QStringLiteral("finance"));
                else
                    ShowSellInvoice(this, tempId, newId, QString(), true, true, false, false, false, false, 0,
                                    false, false, QString());
                activateWindow();
            }
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
            // An error from the server ends the whole run, unlike a refused row, which only moves
            // on to the next.
            break;
        }
    }
    focus_inv_id = newId;
    if (newId > 0)
        refresh();
}

// The id must be set before the search, because refresh hands focus_inv_id to reposition.
void TBillheader_search_frm::showInvoice(int invoiceId)
{
    focus_inv_id = invoiceId;
    refresh();
    if (q_inv->RecordCount() > 0)
        tv->setFocus();
}

void TBillheader_search_frm::ce_customerButtonClick()
{
    QString text = ce_customer->text();
    const int id = Tsell_frm::BuyerChooser()(this, customer_id, text);
    // No id means no choice was made. The partner chosen before and the text in the field both
    // stay.
    if (id <= 0)
        return;
    customer_id = id;
    ce_customer->setText(text);
}

// Watches only the to-number. A part the user has marked by dragging is left alone, and the event
// still goes on to the base class, so the field handles the click as usual.
bool TBillheader_search_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == e_number_to && event->type() == QEvent::MouseButtonRelease && number_to_copied &&
        !e_number_to->hasSelectedText())
        e_number_to->selectAll();
    return TZForm::eventFilter(watched, event);
}

void TBillheader_search_frm::keyPressEvent(QKeyEvent *e)
{
    // F3 searches from anywhere in the form. Return does so only outside the grid; inside it the
    // key goes to the base class.
    if (e->key() == Qt::Key_F3 || (e->key() == Qt::Key_Return && !tv->hasFocus())) {
        refresh();
        return;
    }
    if (e->key() == Qt::Key_Insert && b_new->isEnabled()) {
        b_newClick();
        return;
    }
    TZForm::keyPressEvent(e);
}

// Opens the window on its own, with the default criteria set if there is one. The answer is true
// however the window is closed.
bool ShowInvoiceHeaderSearch(QWidget *owner)
{
    TBillheader_search_frm form(owner);
    form.loaded_ssc_guid = form.default_ssc_guid;
    if (!form.loaded_ssc_guid.isEmpty())
        form.load_default_crit();
    form.exec();
    return true;
}

// Opens the window for another one, with its presets. Depending on args it lets the user choose
// invoices, searches at once, or changes or cancels a single invoice without appearing. In choose
// mode, true means that Ok was pressed and the ids are in args.
bool ShowInvoiceHeaderSearch(TInvoiceHeaderSearchArgs &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && !dm->CheckRight(QStringLiteral("inv_info")))
        return false;
    TBillheader_search_frm form(args.owner ? args.owner : QApplication::activeWindow());
    // The presets below would otherwise set off the handlers, each of them closing the query.
    form.loading = true;
    // Opened by another window the search offers no import of the authority's invoices.
    form.mi_nav_import->setVisible(false);
    form.only_inv_id = args.onlyInvId;
    form.deposit_wkf_id = args.depositWkfId;
    form.deposit_temp_head_id = args.depositTempHeadId;
    // Zero means no lower limit. The amount is written without decimals, so 1234.56 becomes 1235.
    if (args.amountFrom != 0)
        form.ne_amount_from->setText(QString::number(args.amountFrom, 'f', 0));
    form.rg_has_tax_number->SetItemIndex(args.hasTaxNumber);
    form.rg_domestic->SetItemIndex(args.domestic);
    form.rg_sent_to_nav->SetItemIndex(args.sentToNav);
    // Bit 1 is incoming and bit 2 outgoing, so 2 searches only outgoing invoices and 3 both. A
    // given direction is locked; 0 leaves the boxes as the form made them and open to the user.
    if (args.baseType != 0) {
        form.chk_in->setChecked(args.baseType & 1);
        form.chk_out->setChecked(args.baseType & 2);
        form.chk_in->setEnabled(false);
        form.chk_out->setEnabled(false);
    }
    if (!args.invoiceNumber.isEmpty()) {
        form.e_number_from->setText(args.invoiceNumber);
        form.e_number_to->setText(args.invoiceNumber);
    }
    form.b_ok->setVisible(args.choose);
    // Several rows may be selected whenever the window is not there for choosing; in choose mode
    // the caller decides.
    form.multi_select = args.multiSelect || !args.choose;
    form.tv->SetMultiSelect(form.multi_select);
    form.edit_mode = args.editMode;
    form.b_new->setEnabled(args.editMode);
    // Loading and deleting criteria sets follow the edit mode. Saving stays off in any case until
    // refresh enables it after a successful search.
    for (QPushButton *b : {form.b_sscsave, form.ZButton1, form.b_delete_crit})
        b->setEnabled(args.editMode && b != form.b_sscsave);
    inv::SelectByKey(form.cdb_currency, args.currencyId);
    // A number or a partner given by the caller identifies the invoices well enough, so the preset
    // performance dates would only hide some of them. A performDate of -1 asks for the same
    // outright.
    bool clearPerform = args.performDate == -1 || !args.invoiceNumber.isEmpty();
    if (args.customerId >= 1) {
        form.ce_customer->setText(inv::CustomerName(args.customerId));
        form.customer_id = args.customerId;
        form.ce_customer->setReadOnly(true);
        form.ce_customerButton->setEnabled(false);
        clearPerform = true;
    }
    // The caller's type (with its kin) locks the list; a chooser's type list stays editable.
    QList<int> existing;
    // The types present in the database are handed to InvoiceTypesOfCaller along with the caller's
    // type.
    for (const QVariantMap &row :
         qiro::masterdata::RegisterQueryRows(QStringLiteral("select inv_type_id from inv_type")))
        existing << row.value(QStringLiteral("INV_TYPE_ID")).toInt();
    QList<int> types = args.invTypes;
    if (args.invTypeId >= 1) {
        const bool czOrSk = dm && (dm->LocalityVersion() == QLatin1String("CZ") ||
                                   dm->LocalityVersion() == QLatin1String("SK"));
        types = inv::InvoiceTypesOfCaller(args.invTypeId, czOrSk, args.choose, existing);
        form.dbc_inv_types->setEnabled(false);
    }
    QStringList keys;
    for (int type : std::as_const(types))
        keys << QString::number(type);
    if (!keys.isEmpty())
        CheckComboSelectKeys(form.dbc_inv_types, keys.join(u','), QStringLiteral(","), true);
    if (!args.fieldList.isEmpty()) {
        // The caller's columns stay.
        form.fields = args.fieldList;
        form.showFields();
        form.Button1->setEnabled(false);
    }
    // A positive value counts days from ZeroDay and limits both ends to that one day. It takes
    // precedence over clearPerform, so a given day still applies when a partner or a number is
    // given too.
    if (args.performDate > 0) {
        const QDate day = qiro::ZeroDay().addDays(qint64(args.performDate));
        inv::SetOptionalDate(form.de_perform_from, day);
        inv::SetOptionalDate(form.de_perform_to, day);
    } else if (clearPerform) {
        inv::SetOptionalDate(form.de_perform_from, QDate());
        inv::SetOptionalDate(form.de_perform_to, QDate());
    }
    // A missing creation date leaves the field as it is, unlike the performance dates, which are
    // cleared on request.
    if (args.createDateFrom.isValid())
        inv::SetOptionalDate(form.de_create_from, args.createDateFrom);
    if (args.createDateTo.isValid())
        inv::SetOptionalDate(form.de_create_to, args.createDateTo);
    form.chk_open_deposit->setChecked(args.openDeposit);
    // Bit 1 is certified, bit 2 not certified and bit 4 partly certified, so 5 asks for certified
    // and partly certified. Zero leaves the boxes as they are.
    if (args.subcontractorFlags != 0) {
        form.chk_alv_certified->setChecked(args.subcontractorFlags & 1);
        form.chk_alv_not->setChecked(args.subcontractorFlags & 2);
        form.chk_alv_partly->setChecked(args.subcontractorFlags & 4);
    }
    // Bits 1 and 2 ask only for cancelled invoices or only for cancelling ones, bits 4 and 8 leave
    // them out: 12 excludes both kinds. These boxes are set even when the flags are 0, which
    // unchecks all four.
    form.chk_only_cancelled->setChecked(args.stornoFlags & 1);
    form.chk_only_cancels->setChecked(args.stornoFlags & 2);
    form.chk_no_cancelled->setChecked(args.stornoFlags & 4);
    form.chk_no_cancels->setChecked(args.stornoFlags & 8);
    form.direct_search = args.directSearch;
    form.skip_supplier_confirm = args.skipSupplierConfirm;
    if (args.directSearch) {
        form.criteria_panel->hide();
        form.small_panel->show();
        // The search starts by itself, so the button is off at first. Button1Click enables it
        // again when other fields are chosen.
        form.b_search->setEnabled(false);
        form.b_search->setDefault(false);
    }
    form.loading = false;
    // Here exec is not reached. refresh is called directly, and it also sets the buttons, which
    // modify_invoice relies on: it does nothing while b_mod is disabled.
    if (args.directSearch && args.onlyInvId != 0) {
        // Modify or cancel one invoice without showing the window.
        form.refresh();
        if (form.q_inv->RecordCount() == 0)
            return false;
        if (args.action == QLatin1String("M"))
            return form.modify_invoice();
        if (args.action == QLatin1String("S"))
            return form.storno_akt_invoice(form.b_storno);
        return false;
    }
    // A timer of 0 runs once the event loop is going, that is inside exec, so the window is
    // already opening when the search starts. The form is also the timer's context, so the call is
    // dropped if the form is gone by then.
    if (args.directSearch)
        QTimer::singleShot(0, &form, [&form] { form.refresh(); });
    // Outside choose mode the answer is false however the window is closed, and args gets no ids.
    if (form.exec() != QDialog::Accepted || !args.choose)
        return false;
    // Emptied here because ChosenInvoices only appends to this list. After a cancelled window both
    // lists in args keep what they held.
    args.otherSiteIds.clear();
    form.ChosenInvoices(args.chosenIds, args.otherSiteIds);
    return true;
}

// Installs the search as a hook, so other modules can choose invoices by filling a request,
// without knowing this form. It has to run before the first such request.
void RegisterInvoiceHeaderSearch()
{
    TNeighbourServices::InvoiceHeaderSearchHook() = [](TInvoiceSearchRequest &request) {
        TInvoiceHeaderSearchArgs args;
        args.owner = request.owner;
        args.baseType = request.baseType;
        args.customerId = request.partnerId;
        args.invTypes = request.invoiceTypes;
        args.currencyId = request.currencyId;
        args.multiSelect = request.multiSelect;
        // A request through the hook is always for choosing, so Ok is shown and the chosen rows
        // are returned.
        args.choose = true;
        args.editMode = request.editMode;
        args.invoiceNumber = request.searchText;
        args.fieldList = request.fieldList;
        args.performDate = request.performDate;
        args.subcontractorFlags = request.subcontractorFlags;
        args.createDateFrom = request.createDateFrom;
        args.amountFrom = request.amountFrom;
        args.hasTaxNumber = request.hasTaxNumber;
        args.domestic = request.domestic;
        args.sentToNav = request.sentToNav;
        // A voucher's deposit settlement: the open advances it (and its repair order) may deduct.
        args.depositTempHeadId = request.tempHeadId;
        args.depositWkfId = request.workOrderId;
        // Either a voucher or a repair order is enough to limit the search to open deposits.
        args.openDeposit = request.tempHeadId > 0 || request.workOrderId > 0;
        // Emptied before the window opens, so a cancelled request comes back with no invoices left
        // from an earlier one.
        request.chosen.clear();
        request.otherSiteIds.clear();
        if (!ShowInvoiceHeaderSearch(args))
            return false;
        for (const QString &id : std::as_const(args.chosenIds))
            request.chosen << id.toInt();
        request.otherSiteIds = args.otherSiteIds;
        // Pressing Ok without any usable row counts as no choice. One invoice in either list is
        // enough for true.
        return !request.chosen.isEmpty() || !request.otherSiteIds.isEmpty();
    };
}
