/*
 * Collects, edits, stores and exports Czech Intrastat statements on three pages: statements found,
 * items of one statement, and code lists. Heads and code lists come from the server, while items
 * are copied into a memory table for editing. m_headId links the pages: 0 stands for a statement
 * not stored yet, a positive id for a stored one, whose changed items are written when the cursor
 * leaves them. m_busy silences the row, field and scroll handlers while the code itself moves
 * through the tables. The code lists have to be loaded before drop-downs, units and supplementary
 * codes can work.
 */
#include "exchange/reports/intrastatcz.h"
#include "base/formatsettings.h"
#include "base/datetext.h"

#include "base/clock.h"
#include "base/cp1250.h"
#include "base/jsondoc.h"
#include "base/progress.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zgridlookup.h"
#include "controls/zmessagedlg.h"
#include "documents/output/bigquestion.h"
#include "exchange/core/intrastatformats.h"
#include "exchange/jobs/jobshelpers.h"
#include "finance/desks/deskgrid.h"
#include "invoicing/sell/sellform.h"
#include "parts/common/partsservices.h"
#include "parts/master/search/articlesearch.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/logindialog.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "vehicles/register/vhcform.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::exchange;

namespace {

// The item fields in grid order: caption, kind, read only, the code list of a drop-down.
// An invoice item keeps its invoice number, part number and order number; an item typed
// by hand fills them in.
struct TItemField
{
    const char *field;
    const char *caption;
    TFieldType type;
    // Becomes the column's Editing flag. A column open here can still be refused for a single row
    // by editing().
    bool readOnly;
    // Names a code list from kDialTabs, from which refreshLookups fills the drop-down; null means
    // the column has no list. Two columns may share one, as zeme and origin_country do.
    const char *dial;
    // Affects the grid display alone. The export takes the prepared texts of ext_weight,
    // ext_quantity and ext_value instead.
    const char *format;
};
// Drives the memory table's field definitions, the grid columns in this order and the drop-downs.
// copyItems matches server values to these fields by name, so a field the reply lacks stays empty.
const TItemField kItemFields[] = {
    {"item_id", "", ftInteger, true, nullptr, nullptr},
    {"editing", "Stav", ftString, true, nullptr, nullptr},
    {"filing_prefix", "Faktura", ftString, false, nullptr, nullptr},
    {"internal_no", "Vnitřní číslo", ftString, false, nullptr, nullptr},
    {"inv_type", "Typ faktury", ftString, true, nullptr, nullptr},
    {"cus_name", "Partner", ftString, true, nullptr, nullptr},
    {"cus_vat", "DIČ", ftString, false, nullptr, nullptr},
    {"finis", "Finis", ftString, false, nullptr, nullptr},
    {"item_desc", "Popis", ftString, false, nullptr, nullptr},
    {"order_no", "Obj.č.", ftString, false, nullptr, nullptr},
    {"model", "Model", ftString, true, nullptr, nullptr},
    {"engine_cylinder_capacity", "Objem motoru", ftFloat, true, nullptr, ",0 ccm;-,0 ccm"},
    {"fuel", "Palivo", ftString, true, nullptr, nullptr},
    {"weight", "Hmotnost", ftFloat, false, nullptr, ",0.000;-,0.000"},
    {"quantity", "Množství", ftFloat, false, nullptr, ",0.000;-,0.000"},
    {"netto", "Hodnota", ftFloat, false, nullptr, ",0.00;-,0.00"},
    {"currency", "Měna", ftString, true, nullptr, nullptr},
    {"smer", "Směr", ftString, false, "smer_i", nullptr},
    {"zeme", "Stát určení/odeslání", ftString, false, "zeme_i", nullptr},
    {"origin_region", "Kraj", ftString, true, "kraj_i", nullptr},
    {"origin_country", "Země původu", ftString, false, "zeme_i", nullptr},
    {"trans", "Transakce (druh obchodu)", ftString, false, "trans_i", nullptr},
    {"drudo", "Druh dopravy", ftString, false, "drudo_i", nullptr},
    {"dodp", "Dodací podmínky", ftString, false, "dodp_i", nullptr},
    {"pohyb", "Typ věty (zvláštní pohyb)", ftString, false, "pohyb_i", nullptr},
    {"kn", "Kód zboží ", ftString, false, "kn_i", nullptr},
    {"stazna", "Doplňkový kód zboží", ftString, false, "stazna_i", nullptr},
    {"mj", "Jednotka množství", ftString, false, "mj_i", nullptr},
    {"ext_weight", "Vl.hmotnost", ftString, false, nullptr, nullptr},
    {"ext_quantity", "Množ.v MJ", ftString, false, nullptr, nullptr},
    {"ext_value", "Fak.hodnota", ftString, false, nullptr, nullptr},
    {"internal_memo1", "Interní pozn.1", ftString, false, nullptr, nullptr},
    {"internal_memo2", "Interní pozn.2", ftString, false, nullptr, nullptr},
};
// Read but never shown.
const char *const kHiddenItemFields[] = {"inv_id",         "INV_TYPE_ID", "car_id", "art_id", "item_date",
                                         "statistic_value", "tax_number", "year",   "month"};

// The code serves as the server's name for the list, the key of the window's maps and the tail of
// the page's object name, so a change to it touches all three.
struct TDialTab
{
    const char *code;
    const char *caption;
};
// Each entry gets a page, a view and a dataset in buildDials. LoadDials passes over a list the
// server offers whose code has no entry here.
const TDialTab kDialTabs[] = {
    {"dodp_i", "Dodací podmínky"},    {"drudo_i", "Druhy dopravy"},    {"kn_i", "Komb.nomenklatura"},
    {"kraj_i", "Kraje ČR"},           {"mj_i", "Jedn.množství"},       {"pohyb_i", "Kódy zvl.pohybů"},
    {"smer_i", "Směr"},               {"stazna_i", "Dopl.kód zboží "}, {"trans_i", "Číselník kódů transakcí"},
    {"zeme_i", "Číselník zemí"},      {"zajmkom_i", "Zájmové komodity"},
};

// The invoice type of an item picks the form that showInvoice opens. The two sets share no number,
// and a type found in neither leads to a message instead of a form.
const int kInvoiceTypesSell[] = {1, 2, 5, 7, 8, 9, 10, 11, 13, 15, 22, 23, 85};
const int kInvoiceTypesSupplier[] = {3, 4, 6, 12, 14, 21, 86, 87};

// The ext_ texts are built with the separator of the current format settings, so 1.5 becomes "1,5"
// where the settings use a comma.
QChar decimalPoint()
{
    return TFormatSettings::Current().DecimalSeparator;
}

// A field the dataset does not have reads as 0, so callers can ask for a value without first
// checking what the server's reply contained.
double fieldNumber(TDataSet *d, const char *field)
{
    const TField *f = d->FindField(QLatin1String(field));
    return f ? f->AsFloat() : 0;
}

// Missing fields read as 0 here too, which the callers treat as "no id".
int fieldInt(TDataSet *d, const char *field)
{
    const TField *f = d->FindField(QLatin1String(field));
    return f ? f->AsInteger() : 0;
}

// A missing field is passed over silently. Callers open the row with Edit or Append first, and
// fieldChanged runs while a row is being changed.
void setField(TDataSet *d, const char *field, const QVariant &value)
{
    if (TField *f = d->FindField(QLatin1String(field)))
        f->SetValue(value);
}

// The day a date text of the server starts with ("yyyy-MM-dd..."), or an invalid date.
QDate dayOf(const QString &text)
{
    // Cutting at ten characters drops the time: "2024-05-17 00:00:00" gives 17 May 2024. The
    // validity checks read an invalid result, such as that of an empty text, as an open end.
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

QPushButton *isButton(QWidget *owner, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, owner);
    b->setObjectName(QLatin1String(name));
    // Keeps a button from becoming the dialog's Enter target merely by having the focus.
    b->setAutoDefault(false);
    return b;
}

// Returns the view because callers configure that, and hands out the grid through gridOut because
// the grid is what goes into a layout. The view is named here, before columns are added, since
// isColumn builds the column names from it.
TZcxGridDBTableView *isGrid(QWidget *owner, const char *name, TZcxGrid **gridOut = nullptr)
{
    auto *grid = new TZcxGrid(owner);
    TZcxGridDBTableView *view = grid->CreateView();
    view->setObjectName(QLatin1String(name));
    if (gridOut)
        *gridOut = grid;
    return view;
}

// Column object names join view and field: period in tv_heads becomes tv_heads_period.
TZcxGridDBColumn *isColumn(TZcxGridDBTableView *view, const QString &field, const QString &caption)
{
    TZcxGridDBColumn *c = view->CreateColumn();
    c->setObjectName(view->objectName() + QStringLiteral("_") + field);
    c->SetFieldName(field);
    c->SetCaption(caption);
    return c;
}

} // namespace

// The order counts. Datasets and data sources come first because the build methods attach them to
// views, the field definitions precede the first opening of the items table, and the signals are
// connected last.
Tintrastat_cz_frm::Tintrastat_cz_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("intrastat_cz_frm"));
    setWindowTitle(QStringLiteral("Intrastat"));
    SetTopic(QStringLiteral("html/Intrastat.html"));
    m_heads = std::make_unique<TZRpcClientDBDataset>();
    m_dialList = std::make_unique<TZRpcClientDBDataset>();
    m_items = std::make_unique<TZMemTable>();
    m_staznaFull = std::make_unique<TZMemTable>();
    m_headsSource = std::make_unique<TDataSource>();
    m_headsSource->SetDataSet(m_heads.get());
    m_itemsSource = std::make_unique<TDataSource>();
    m_itemsSource->SetDataSet(m_items.get());
    m_dialListSource = std::make_unique<TDataSource>();
    m_dialListSource->SetDataSet(m_dialList.get());
    // Text fields are defined with a length of 200, numbers with 0.
    for (const TItemField &f : kItemFields)
        m_items->FieldDefs().Add(QLatin1String(f.field), f.type, f.type == ftString ? 200 : 0);
    // The four ids are integers. The date, statistic value, tax number, year and month are held as
    // text, just as they are passed on later.
    for (const char *f : kHiddenItemFields)
        m_items->FieldDefs().Add(QLatin1String(f),
                                 QLatin1String(f) == QLatin1String("inv_id") || QLatin1String(f) == QLatin1String("car_id") ||
                                         QLatin1String(f) == QLatin1String("art_id") ||
                                         QLatin1String(f) == QLatin1String("INV_TYPE_ID")
                                     ? ftInteger
                                     : ftString,
                                 200);

    pc_instrastat = new QTabWidget(this);
    pc_instrastat->setObjectName(QStringLiteral("pc_instrastat"));
    ts_search = new QWidget(pc_instrastat);
    ts_search->setObjectName(QStringLiteral("ts_search"));
    ts_items = new QWidget(pc_instrastat);
    ts_items->setObjectName(QStringLiteral("ts_items"));
    ts_dials = new QWidget(pc_instrastat);
    ts_dials->setObjectName(QStringLiteral("ts_dials"));
    pc_instrastat->addTab(ts_search, QStringLiteral("Přehled hlášení"));
    pc_instrastat->addTab(ts_items, QStringLiteral("Položky hlášení"));
    pc_instrastat->addTab(ts_dials, QStringLiteral("Číselníky"));

    btn_dials = isButton(this, "btn_dials", QStringLiteral("Číselníky"));
    btn_new_rec = isButton(this, "btn_new_rec", QStringLiteral("Nové hlášení"));
    btn_mod_rec = isButton(this, "btn_mod_rec", QStringLiteral("Opravit"));
    btn_del_rec = isButton(this, "btn_del_rec", QStringLiteral("Smazat"));
    auto *close = isButton(this, "btn_close", QStringLiteral("Konec"));
    // buildItems and buildDials create the groups gb_details, gb_save and gb_filter, so they must
    // run before the button row below is put together.
    buildOverview();
    buildItems();
    buildDials();

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btn_dials, btn_new_rec, btn_mod_rec, btn_del_rec})
        buttons->addWidget(b);
    buttons->addWidget(gb_details);
    buttons->addWidget(gb_save);
    buttons->addWidget(gb_filter);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pc_instrastat, 1);
    layout->addLayout(buttons);
    resize(1340, 700);

    // Connected only now: adding the first tab already changes the current page, and pageChanged
    // would then reach for buttons that the build methods had not created yet.
    connect(pc_instrastat, &QTabWidget::currentChanged, this, [this] { pageChanged(); });
    connect(btn_dials, &QPushButton::clicked, this, [this] { LoadDials(); });
    connect(btn_new_rec, &QPushButton::clicked, this, [this] { NewRecord(); });
    connect(btn_mod_rec, &QPushButton::clicked, this, [this] { ModifyRecord(); });
    connect(btn_del_rec, &QPushButton::clicked, this, [this] { DeleteRecord(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // Puts the row buttons into the state of a search without results; pageChanged below then
    // hides the groups that belong to the other pages.
    changedSearchCriteria();
    btn_search->setEnabled(true);
    pageChanged();
    FinishCreate();
}

Tintrastat_cz_frm::~Tintrastat_cz_frm() = default;

void Tintrastat_cz_frm::buildOverview()
{
    deDateFrom = new TZDateEdit(ts_search);
    deDateFrom->setObjectName(QStringLiteral("deDateFrom"));
    deDateTo = new TZDateEdit(ts_search);
    deDateTo->setObjectName(QStringLiteral("deDateTo"));
    rb_date = isButton(ts_search, "rb_date", QStringLiteral("&---"));
    btn_search = isButton(ts_search, "btn_search", QStringLiteral("&Hledat"));
    btn_search->setDefault(true);
    btn_list = isButton(ts_search, "btn_list", QStringLiteral("&Listáz"));
    TZcxGrid *grid = nullptr;
    tv_heads = isGrid(ts_search, "tv_heads", &grid);
    tv_heads->SetFooterVisible(true);
    struct Col
    {
        const char *field, *caption, *format;
    } cols[] = {{"create_date", "Datum vytvoření", nullptr},
                {"reporting_unit", "Statistická jednotka", nullptr},
                {"period", "Období", nullptr},
                {"cnt_items", "Počet vět", ",0;-,0"},
                {"sum_items", "Hodnota položek", ",0.00;-,0.00"},
                {"create_user_name", "Vytvořil", nullptr},
                {"export_date", "Datum exportu", nullptr},
                {"export_path", "Cesta k souboru", nullptr}};
    for (const Col &c : cols) {
        TZcxGridDBColumn *col = isColumn(tv_heads, QLatin1String(c.field), QString::fromUtf8(c.caption));
        if (c.format)
            col->DisplayFormat = QLatin1String(c.format);
    }
    // Has to follow the loop, which gives sum_items its display format; the footer total is then
    // written the same way as the values above it.
    TZcxGridDBColumn *sum = tv_heads->ColumnByFieldName(QStringLiteral("sum_items"));
    sum->FooterKind = qiro::grid::skSum;
    sum->FooterFormat = sum->DisplayFormat;
    tv_heads->SetDataSource(m_headsSource.get());
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("&Období"), ts_search));
    top->addWidget(deDateFrom);
    top->addWidget(deDateTo);
    top->addWidget(rb_date);
    top->addWidget(btn_search);
    top->addStretch(1);
    top->addWidget(btn_list);
    auto *layout = new QVBoxLayout(ts_search);
    layout->addLayout(top);
    layout->addWidget(grid, 1);

    connect(btn_search, &QPushButton::clicked, this, [this] { RefreshData(); });
    connect(rb_date, &QPushButton::clicked, this, [this] {
        ShowDateIntervalDialog(QStringLiteral("Období"), deDateFrom, deDateTo, m_preset);
    });
    for (TZDateEdit *e : {deDateFrom, deDateTo})
        connect(e, &QLineEdit::textChanged, this, [this] {
            // Dates set while m_busy is on do not count as a new search. Otherwise an edited date
            // drops the heads, which belong to the former period, and sets m_preset to -2, so the
            // period no longer passes for the choice last kept there.
            if (m_busy)
                return;
            changedSearchCriteria();
            m_preset = -2;
        });
    connect(btn_list, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, tv_heads, windowTitle(), windowTitle(), true, true); });
    // Moving to another head makes it the current statement: its id, period and last export are
    // taken over for the items page.
    connect(tv_heads, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { headRowChanged(); });
    connect(tv_heads, &QAbstractItemView::doubleClicked, this, [this] { ModifyRecord(); });
}

void Tintrastat_cz_frm::buildItems()
{
    wDateFrom = new TZDateEdit(ts_items);
    wDateFrom->setObjectName(QStringLiteral("wDateFrom"));
    // The period belongs to the statement and is not typed here. headRowChanged fills it from the
    // head, and NewRecord lifts the lock just for its interval dialog.
    wDateFrom->setReadOnly(true);
    wDateTo = new TZDateEdit(ts_items);
    wDateTo->setObjectName(QStringLiteral("wDateTo"));
    wDateTo->setReadOnly(true);
    l_export = new QLabel(QStringLiteral("Poslední export : "), ts_items);
    l_export->setObjectName(QStringLiteral("l_export"));
    TZcxGrid *grid = nullptr;
    db_items = isGrid(ts_items, "db_items", &grid);
    db_items->OptionsData.Editing = true;
    db_items->OptionsData.Inserting = true;
    db_items->SetMultiSelect(true);
    db_items->OptionsSelection.CellSelect = true;
    for (const TItemField &f : kItemFields) {
        TZcxGridDBColumn *c = isColumn(db_items, QLatin1String(f.field), QString::fromUtf8(f.caption));
        // This is the fixed part of the decision, by column. OnEditing below adds the part that
        // depends on the row.
        c->Editing = !f.readOnly;
        if (f.format)
            c->DisplayFormat = QLatin1String(f.format);
    }
    for (const char *hidden : {"item_id", "currency"})
        db_items->ColumnByFieldName(QLatin1String(hidden))->SetVisible(false);
    // With the rows sorted, a grid row number is not a position in the table. The handlers
    // therefore translate it with RowPosition and stop when the result is negative.
    db_items->ColumnByFieldName(QStringLiteral("filing_prefix"))->SetSortOrder(qiro::grid::SortOrder::Ascending);
    db_items->ColumnByFieldName(QStringLiteral("drudo"))->SetSortOrder(qiro::grid::SortOrder::Ascending);
    db_items->ColumnByFieldName(QStringLiteral("stazna"))->SetSortOrder(qiro::grid::SortOrder::Ascending);
    db_items->SetDataSource(m_itemsSource.get());
    db_items->OnEditing = [this](int row, int column, bool &allow) { editing(row, column, allow); };
    // Paints the cells by what is still to be filled in: grey for cells that take no input, green
    // for empty ones that want a value, red for a supplementary code that is missing although the
    // goods code has some. Nothing is painted before the code lists are loaded, as the check for
    // supplementary codes would have no data.
    db_items->OnCustomDrawCell = [this](int row, int column, bool, QColor &, QColor &brush) {
        if (!m_dialList->Active() || m_dialList->IsEmpty())
            return;
        TZcxGridDBColumn *c = db_items->GetColumn(column);
        const int position = db_items->RowPosition(row);
        if (!c || position < 0)
            return;
        // The value is read by position and the cursor stays put, since a cursor move would run
        // BeforeScroll and could write an item during painting.
        const QVariant value = m_items->ValueAt(position, m_items->FieldByName(c->FieldName()));
        const QString field = c->FieldName();
        if (!c->Editing) {
            brush = QColor(0xC0, 0xC0, 0xC0);
            return;
        }
        if (field == QLatin1String("stazna")) {
            const QString kn =
                m_items->ValueAt(position, m_items->FieldByName(QStringLiteral("kn"))).toString();
            if (kn.isEmpty())
                return;
            // Looks for at least one supplementary code of this goods code. If there is one and
            // the cell is empty it turns red, if one is chosen the cell stays plain, and if the
            // goods code has none the cell turns grey. The cursor of m_staznaFull may be left
            // where it stops, because the loops over it start with First.
            bool has = false;
            if (m_staznaFull->Active())
                for (m_staznaFull->First(); !has && !m_staznaFull->Eof(); m_staznaFull->Next())
                    has = RowText(m_staznaFull.get(), "kn") == kn;
            if (has && value.toString().isEmpty())
                brush = Qt::red;
            else if (!has)
                brush = QColor(0xC0, 0xC0, 0xC0);
            return;
        }
        // The VAT number and the two internal notes may stay empty, so they are not marked.
        if (field != QLatin1String("cus_vat") && field != QLatin1String("internal_memo1") &&
            field != QLatin1String("internal_memo2") && value.toString().isEmpty())
            brush = QColor(0x00, 0xFF, 0x00);
    };
    btn_save = isButton(ts_items, "btn_save", QStringLiteral("Uložit"));
    btn_csv1 = isButton(ts_items, "btn_csv1", QStringLiteral("Export hlášení"));
    btn_csv2 = isButton(ts_items, "btn_csv2", QStringLiteral("Zjedn.hlášení"));
    btn_invoice = isButton(ts_items, "btn_invoice", QStringLiteral("Faktura"));
    btn_card = isButton(ts_items, "btn_card", QStringLiteral("Karta"));
    // The group's parent is the window and not the items page, because it stands in the button row
    // below the tabs. pageChanged shows and hides it.
    gb_details = new QWidget(this);
    gb_details->setObjectName(QStringLiteral("gb_details"));
    auto *details = new QHBoxLayout(gb_details);
    details->setContentsMargins(0, 0, 0, 0);
    details->addWidget(btn_invoice);
    details->addWidget(btn_card);
    gb_save = new QWidget(this);
    gb_save->setObjectName(QStringLiteral("gb_save"));
    auto *save = new QHBoxLayout(gb_save);
    save->setContentsMargins(0, 0, 0, 0);
    save->addWidget(btn_save);
    save->addWidget(btn_csv1);
    save->addWidget(btn_csv2);
    for (QPushButton *b : {btn_save, btn_csv1, btn_csv2, btn_invoice, btn_card})
        b->setParent(b == btn_invoice || b == btn_card ? gb_details : gb_save);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("&Období"), ts_items));
    top->addWidget(wDateFrom);
    top->addWidget(wDateTo);
    top->addWidget(l_export, 1);
    auto *layout = new QVBoxLayout(ts_items);
    layout->addLayout(top);
    layout->addWidget(grid, 1);

    connect(btn_save, &QPushButton::clicked, this, [this] { Save(); });
    // Shared by both export buttons, which differ only in the simplified flag. A cancelled dialog
    // leaves the file and the head untouched.
    const auto exportFile = [this](bool simplified) {
        if (!itemsOpen() || m_items->IsEmpty())
            return;
        QFileDialog dialog(this);
        dialog.setObjectName(QStringLiteral("dlgSave"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // An existing file is replaced without a question, as ExportTo truncates it. The proposed
        // name carries the time to the second, which makes two proposals differ.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("csv"));
        dialog.setNameFilter(QStringLiteral("CSV soubor (*.csv)"));
        // Year and month come from the current item. The time part of 17 May 2024, 9:30:05 reads
        // 20240517_093005.
        dialog.selectFile(IntrastatFileName(RowText(m_items.get(), "year"), RowText(m_items.get(), "month"),
                                            qiro::ClockNow().toString(QStringLiteral("yyyyMMdd_HHmmss"))));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        ExportTo(dialog.selectedFiles().constFirst(), simplified);
    };
    connect(btn_csv1, &QPushButton::clicked, this, [exportFile] { exportFile(false); });
    connect(btn_csv2, &QPushButton::clicked, this, [exportFile] { exportFile(true); });
    connect(btn_invoice, &QPushButton::clicked, this, [this] { showInvoice(); });
    connect(btn_card, &QPushButton::clicked, this, [this] { showCard(); });
    // The item left is written before the move; its new id and state are taken into the
    // row once the move is done, since a row cannot change while the cursor leaves it.
    m_items->BeforeScroll = [this](TDataSet *) {
        // btn_save doubles as the "something was changed" flag: fieldChanged and editing switch it
        // on. With m_headId 0 there is no head to attach an item to, so those items wait for Save,
        // which writes them together.
        if (m_busy || !btn_save->isEnabled() || m_headId <= 0)
            return;
        // An id of 0 or less means the item was not stored. It is then not remembered, and the row
        // keeps its state.
        const int id = sendItem();
        if (id > 0)
            m_stored.append({m_items->GetBookmark(), id});
    };
    m_items->AfterScroll = [this](TDataSet *) {
        // Goes back to the remembered rows and marks them stored. m_busy must be on meanwhile,
        // since GotoBookmark moves the cursor and would otherwise send items again. The list is
        // emptied in the same step as it is read, so an entry is handled once.
        if (!m_busy && !m_stored.isEmpty()) {
            m_busy = true;
            const TBookmark here = m_items->GetBookmark();
            for (const auto &[mark, id] : std::exchange(m_stored, {})) {
                m_items->GotoBookmark(mark);
                markStored(id);
            }
            m_items->GotoBookmark(here);
            m_busy = false;
        }
        // Stands after the release of m_busy, because itemRowChanged does nothing while the flag
        // is set.
        itemRowChanged();
    };
    connect(db_items, &QAbstractItemView::doubleClicked, this, [this] { ModifyRecord(); });
}

// Lays out the code list pages: first the list of lists, then one page per entry of kDialTabs. The
// tables stay closed until LoadDials fills them.
void Tintrastat_cz_frm::buildDials()
{
    gb_filter = new QWidget(this);
    gb_filter->setObjectName(QStringLiteral("gb_filter"));
    filter_name = new QLineEdit(gb_filter);
    filter_name->setObjectName(QStringLiteral("filter_name"));
    chk_only_active = new QCheckBox(QStringLiteral("Jen aktivní"), gb_filter);
    chk_only_active->setObjectName(QStringLiteral("chk_only_active"));
    chk_only_active->setChecked(true);
    auto *filter = new QHBoxLayout(gb_filter);
    filter->setContentsMargins(0, 0, 0, 0);
    filter->addWidget(new QLabel(QStringLiteral("Název"), gb_filter));
    filter->addWidget(filter_name);
    filter->addWidget(chk_only_active);

    pctrl_dials = new QTabWidget(ts_dials);
    pctrl_dials->setObjectName(QStringLiteral("pctrl_dials"));
    auto *listPage = new QWidget(pctrl_dials);
    listPage->setObjectName(QStringLiteral("ts_intrastat"));
    TZcxGrid *listGrid = nullptr;
    view_intrastat = isGrid(listPage, "view_intrastat", &listGrid);
    struct Col
    {
        const char *field, *caption;
    } cols[] = {{"kod", "Kód"},           {"name", "Název"},           {"platnostod", "Platnost od"},
                {"platnostdo", "Platnost do"}, {"datumzmenydat", "Hodnota"}, {"ch_load", "Načteno"}};
    for (const Col &c : cols)
        isColumn(view_intrastat, QLatin1String(c.field), QString::fromUtf8(c.caption));
    view_intrastat->ColumnByFieldName(QStringLiteral("datumzmenydat"))->DisplayFormat = QStringLiteral(",0.00;-,0.00");
    view_intrastat->SetDataSource(m_dialListSource.get());
    (new QVBoxLayout(listPage))->addWidget(listGrid);
    pctrl_dials->addTab(listPage, QStringLiteral("Instastat číselníky"));
    for (const TDialTab &t : kDialTabs) {
        const QString code = QLatin1String(t.code);
        auto *page = new QWidget(pctrl_dials);
        // applyDialFilter recovers the code from this name by cutting off the first three
        // characters, so the prefix must keep its length.
        page->setObjectName(QStringLiteral("ts_") + code);
        TZcxGrid *grid = nullptr;
        TZcxGridDBTableView *view = isGrid(page, ("view_" + std::string(t.code)).c_str(), &grid);
        isColumn(view, QStringLiteral("kod"), QStringLiteral("Kód"))->SetSortOrder(qiro::grid::SortOrder::Ascending);
        isColumn(view, QStringLiteral("name"), QStringLiteral("Název"));
        // Two lists carry a link of their own. MJ_I is the unit that unitOfGoodsCode looks up, and
        // kn in stazna_i names the goods code a supplementary code belongs to.
        if (code == QLatin1String("kn_i")) {
            isColumn(view, QStringLiteral("MJ_I"), QStringLiteral("Mj"));
            isColumn(view, QStringLiteral("trida"), QStringLiteral("Třída"));
        } else if (code == QLatin1String("stazna_i")) {
            isColumn(view, QStringLiteral("kn"), QStringLiteral("Položka KN"));
        }
        isColumn(view, QStringLiteral("platnostod"), QStringLiteral("Platnost od"));
        isColumn(view, QStringLiteral("platnostdo"), QStringLiteral("Platnost do"));
        auto table = std::make_unique<TZRpcClientDBDataset>();
        auto source = std::make_unique<TDataSource>();
        source->SetDataSet(table.get());
        view->SetDataSource(source.get());
        // Greys an entry whose validity does not touch the statement's period. For 1 to 31 May an
        // entry ending on 30 April is grey, while one ending on 15 May is not. A missing start or
        // end counts as open, and without a full period nothing is greyed.
        view->OnCustomDrawRow = [this, view](int row, bool, QColor &, QColor &brush) {
            const int position = view->RowPosition(row);
            TDataSet *d = view->DataSource() ? view->DataSource()->DataSet() : nullptr;
            const QDate from = DeskDay(wDateFrom), to = DeskDay(wDateTo);
            if (!d || position < 0 || !from.isValid() || !to.isValid())
                return;
            const QDate validFrom = dayOf(d->ValueAt(position, d->FieldByName(QStringLiteral("platnostod"))).toString());
            const QDate validTo = dayOf(d->ValueAt(position, d->FieldByName(QStringLiteral("platnostdo"))).toString());
            if ((validTo.isValid() && validTo < from) || (validFrom.isValid() && validFrom > to))
                brush = QColor(0xC0, 0xC0, 0xC0);
        };
        (new QVBoxLayout(page))->addWidget(grid);
        pctrl_dials->addTab(page, QString::fromUtf8(t.caption));
        // The maps take ownership of table and source. Moving a unique_ptr does not move the
        // object it points to, so the pointers already given to the source and the view stay
        // valid.
        m_dialViews[code] = view;
        m_dials[code] = std::move(table);
        m_dialSources[code] = std::move(source);
        if (code == QLatin1String("kn_i")) {
            // The code is remembered only while the list can be seen. Loading it in the background
            // also changes the focused row, and that must not count as the user's choice.
            connect(view, &TZcxGridDBTableView::FocusedRowChanged, this, [this, view] {
                TDataSet *d = m_dials[QStringLiteral("kn_i")].get();
                if (d->Active() && !d->IsEmpty() && view->isVisible())
                    m_goodsCode = RowText(d, "kod");
            });
            connect(view, &QAbstractItemView::doubleClicked, this, [this] {
                TDataSet *d = m_dials[QStringLiteral("kn_i")].get();
                if (d->Active() && !d->IsEmpty())
                    m_goodsCode = RowText(d, "kod");
                // If the list is empty the code remembered before is used; TakeGoodsCode ignores
                // an empty one.
                TakeGoodsCode(m_goodsCode);
            });
        }
    }
    auto *layout = new QVBoxLayout(ts_dials);
    layout->addWidget(pctrl_dials);
    // The name filter belongs to the list being looked at, so it is cleared on a change of page.
    // The filter is applied explicitly as well, because clearing a field that is already empty
    // sends no signal.
    connect(pctrl_dials, &QTabWidget::currentChanged, this, [this] {
        if (m_dialList->Active() && !m_dialList->IsEmpty()) {
            filter_name->clear();
            applyDialFilter();
        }
    });
    connect(filter_name, &QLineEdit::textChanged, this, [this] { applyDialFilter(); });
    connect(chk_only_active, &QCheckBox::toggled, this, [this] { applyDialFilter(); });
    connect(view_intrastat, &QAbstractItemView::doubleClicked, this, [this] { ModifyRecord(); });
}

// Gives null for a code without a table. A table that exists may still be closed, so callers check
// for null and for Active. The window keeps ownership.
TDataSet *Tintrastat_cz_frm::Dial(const QString &code) const
{
    const auto it = m_dials.find(code);
    return it == m_dials.end() ? nullptr : it->second.get();
}

TZcxGridDBTableView *Tintrastat_cz_frm::DialView(const QString &code) const
{
    const auto it = m_dialViews.find(code);
    return it == m_dialViews.end() ? nullptr : it->second;
}

bool Tintrastat_cz_frm::itemsOpen() const
{
    return m_items->Active();
}

// Messages take the caption from the grid, so they name the column as the user sees it; an unknown
// field gives an empty text.
QString Tintrastat_cz_frm::columnCaption(const char *field) const
{
    TZcxGridDBColumn *c = db_items->ColumnByFieldName(QLatin1String(field));
    return c ? c->Caption() : QString();
}

void Tintrastat_cz_frm::notice(const QString &caption, const QString &text)
{
    // The notice closes itself; the window goes on meanwhile.
    // Shown like a tooltip, the notice never becomes the active window: a dialog opened
    // meanwhile is owned by the window the user works in, not by the notice that deletes
    // itself a moment later.
    auto *box = new QDialog(nullptr, Qt::ToolTip | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    box->setObjectName(QStringLiteral("DialogBoxAutoClose"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setWindowTitle(caption);
    box->setStyleSheet(QStringLiteral("background: white; font: bold 10pt Arial;"));
    auto *label = new QLabel(caption + QStringLiteral("\n\n") + text, box);
    label->setWordWrap(true);
    (new QVBoxLayout(box))->addWidget(label);
    // A quarter of the screen width, but at least 320: a 1920 wide screen gives 480, while 1024
    // would give 256 and is raised to 320.
    box->resize(std::max(320, QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size().width() / 4 : 320),
                box->sizeHint().height());
    box->show();
    // The box is also the timer's receiver, so if it is closed and deleted within the three
    // seconds, the call simply lapses.
    QTimer::singleShot(3000, box, &QWidget::close);
}

// Sets which buttons show and what they are called on the current page. It runs from the tab's
// signal, and by hand wherever that signal is blocked, so it must be able to run repeatedly.
void Tintrastat_cz_frm::pageChanged()
{
    QWidget *page = pc_instrastat->currentWidget();
    const bool overview = page == ts_search, items = page == ts_items;
    btn_dials->setVisible(overview);
    gb_filter->setVisible(page == ts_dials);
    gb_details->setVisible(items);
    gb_save->setVisible(items);
    btn_del_rec->setVisible(!(page == ts_dials));
    if (overview) {
        btn_new_rec->setVisible(true);
        btn_mod_rec->setVisible(true);
        btn_new_rec->setText(QStringLiteral("Nové hlášení"));
        btn_save->setEnabled(false);
        // Coming back from a stored statement reads the heads again, so that counts, sums and
        // export data match what was saved meanwhile.
        if (m_headId > 0)
            RefreshData();
        return;
    }
    if (page == ts_dials) {
        btn_save->setEnabled(false);
        btn_new_rec->setVisible(false);
        btn_mod_rec->setVisible(false);
        return;
    }
    btn_new_rec->setText(QStringLiteral("Nová položka"));
    // m_throughModify is set by ModifyRecord and cleared by NewRecord. Adding and unlocking single
    // items is thus offered for a stored statement, not for one just collected from invoices.
    btn_new_rec->setVisible(m_throughModify);
    btn_mod_rec->setVisible(m_throughModify);
    if (itemsOpen() && !m_items->IsEmpty()) {
        // A statement not stored yet can be saved at once as a whole. A stored one starts with
        // Save off until an edit switches it on. Quantity and net value show only before the first
        // save, and both exports need a stored head.
        btn_save->setEnabled(m_headId == 0);
        db_items->ColumnByFieldName(QStringLiteral("quantity"))->SetVisible(m_headId == 0);
        db_items->ColumnByFieldName(QStringLiteral("netto"))->SetVisible(m_headId == 0);
        btn_csv1->setEnabled(m_headId > 0);
        btn_csv2->setEnabled(m_headId > 0);
    }
}

// The heads shown belong to the old search, so they are closed, and the buttons that act on a
// statement or an item are switched off with them. Searching and starting a new statement stay
// possible.
void Tintrastat_cz_frm::changedSearchCriteria()
{
    btn_search->setEnabled(true);
    btn_new_rec->setEnabled(true);
    for (QPushButton *b : {btn_mod_rec, btn_del_rec, btn_invoice, btn_csv1, btn_csv2})
        b->setEnabled(false);
    m_heads->Close();
}

void Tintrastat_cz_frm::RefreshData()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    {
        // The flag is held only for this inner block. The heads change while loading and
        // headRowChanged must not react to the steps in between, yet it has to work when called
        // below, where the flag is off again.
        m_busy = true;
        const auto done = qScopeGuard([this] { m_busy = false; });
        m_heads->Close();
        qiro::NamedValueDocument doc;
        const QDate from = DeskDay(deDateFrom), to = DeskDay(deDateTo);
        // A date that is not filled in is left out of the request instead of being sent empty, so
        // each side of the period can be omitted separately.
        if (from.isValid())
            doc.add(QStringLiteral("intrastat_date_from"), from);
        if (to.isValid())
            doc.add(QStringLiteral("intrastat_date_to"), to);
        m_heads->LoadJsonResult(
            dm->GetAppSession()->Call(QStringLiteral("IntrastatCZInterface.get_report_head"), {QVariant(doc)}));
    }
    tv_heads->ApplyArrangement();
    headRowChanged();
    tv_heads->setFocus();
}

// Takes the focused head over as the current statement: its id goes to m_headId, its period and
// last export to the items page. Without a row only the buttons are updated.
void Tintrastat_cz_frm::headRowChanged()
{
    if (m_busy)
        return;
    const bool row = m_heads->Active() && !m_heads->IsEmpty();
    const int id = row ? fieldInt(m_heads.get(), "head_id") : 0;
    btn_mod_rec->setEnabled(id != 0);
    // Off on the overview page, where the button is hidden and isVisible therefore gives false.
    btn_save->setEnabled(btn_save->isVisible() && id != 0);
    btn_del_rec->setEnabled(btn_mod_rec->isEnabled());
    if (!row)
        return;
    m_headId = id;
    wDateFrom->SetDate(qiro::ToDateTime(dayOf(RowText(m_heads.get(), "period_from"))));
    wDateTo->SetDate(qiro::ToDateTime(dayOf(RowText(m_heads.get(), "period_to"))));
    const QString exported = RowText(m_heads.get(), "export_date");
    if (!exported.isEmpty())
        l_export->setText(QStringLiteral("Poslední export : ") + exported + QStringLiteral(" do souboru : \"") +
                          RowText(m_heads.get(), "export_path") + QStringLiteral("\""));
    else
        l_export->setText(QStringLiteral("Poslední export : "));
}

// Replaces the items with the rows of a server reply. Both callers hold m_busy, so neither the
// field hooks nor the scroll handlers react to the filling.
void Tintrastat_cz_frm::copyItems(const QVariant &reply)
{
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(reply);
    m_items->Close();
    m_items->Open();
    m_items->EmptyTable();
    // The hooks are placed on the fields of the opened table, hence after Open. They cover the
    // four values from which others are derived: unit and supplementary codes from the goods code,
    // and the ext_ texts from the numbers.
    for (const char *f : {"kn", "weight", "netto", "quantity"})
        m_items->FieldByName(QLatin1String(f))->OnChange = [this](TField *changed) { fieldChanged(changed->FieldName()); };
    if (rows.Active())
        for (rows.First(); !rows.Eof(); rows.Next()) {
            m_items->Append();
            // Goes by the memory table's fields and takes what the reply has under the same name.
            // Null or absent values leave the field empty, and further columns of the reply are
            // dropped.
            for (int i = 0; i < m_items->FieldCount(); ++i) {
                TField *target = m_items->Fields(i);
                if (const TField *source = rows.FindField(target->FieldName()); source && !source->IsNull())
                    target->SetValue(source->Value());
            }
            m_items->Post();
        }
    m_items->First();
    db_items->ApplyArrangement();
}

void Tintrastat_cz_frm::refreshItems()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_busy = true;
    // Releases the flag and then updates the buttons, in that order, because itemRowChanged
    // returns at once while it is set; this happens on an exception too. The flag is cleared, not
    // restored, so a caller that had set it finds it off afterwards.
    const auto done = qScopeGuard([this] {
        m_busy = false;
        itemRowChanged();
    });
    copyItems(dm->GetAppSession()->Call(QStringLiteral("IntrastatCZInterface.get_report_items"), {m_headId}));
}

// Brings the buttons in line with the current item. Called after each change of row or state, and
// without effect while m_busy is on.
void Tintrastat_cz_frm::itemRowChanged()
{
    if (m_busy)
        return;
    const bool row = itemsOpen() && !m_items->IsEmpty();
    m_itemId = row ? fieldInt(m_items.get(), "item_id") : 0;
    // Two states are told apart here: "y" marks a row open for editing, "s" one that was stored
    // and is locked.
    const QString state = row ? RowText(m_items.get(), "editing") : QString();
    btn_card->setEnabled(row && (fieldInt(m_items.get(), "art_id") > 0 || fieldInt(m_items.get(), "car_id") > 0));
    btn_invoice->setEnabled(row && fieldInt(m_items.get(), "inv_id") > 0);
    // A new item with id 0 and state "y" can be deleted but not unlocked again. A stored item, say
    // id 57 with state "s", allows both, and once it is switched to "y" only deleting remains.
    btn_del_rec->setEnabled(row && (m_itemId > 0 || state == QLatin1String("y")));
    btn_mod_rec->setEnabled(row && m_itemId > 0 && state != QLatin1String("y"));
    btn_csv1->setEnabled(row && m_headId > 0);
    btn_csv2->setEnabled(row && m_headId > 0);
}

// On the items page it unlocks the current item; on the other pages it opens the current
// statement. It also answers double clicks in several grids.
void Tintrastat_cz_frm::ModifyRecord()
{
    if (pc_instrastat->currentWidget() == ts_items) {
        if (!itemsOpen() || m_items->IsEmpty())
            return;
        m_items->Edit();
        // State "y" lifts the lock that editing() puts on rows in state "s".
        setField(m_items.get(), "editing", QStringLiteral("y"));
        m_items->Post();
        itemRowChanged();
        return;
    }
    if (m_headId == 0 || !m_heads->Active())
        return;
    m_busy = true;
    // Must be set before pageChanged below, which reads it to offer the buttons for single items.
    m_throughModify = true;
    {
        const auto done = qScopeGuard([this] { m_busy = false; });
        // The code lists come before the items, because the drop-downs and cell colours of the
        // items page rely on them. LoadDials shows its own page while it works, so the switch to
        // the items follows afterwards.
        if (!m_dialList->Active() || m_dialList->IsEmpty())
            LoadDials();
        refreshItems();
    }
    // pageChanged is called by hand after the switch. Blocking the tab's signal keeps it from
    // running twice.
    QSignalBlocker block(pc_instrastat);
    pc_instrastat->setCurrentWidget(ts_items);
    pageChanged();
    itemRowChanged();
}

// On the items page it adds an empty item in state "y". Elsewhere it starts a new statement: ask
// for the period and direction, fetch the invoice data, make sure of the code lists, then compute
// the report texts.
void Tintrastat_cz_frm::NewRecord()
{
    if (pc_instrastat->currentWidget() == ts_items) {
        if (!itemsOpen())
            return;
        m_items->Append();
        setField(m_items.get(), "editing", QStringLiteral("y"));
        m_items->Post();
        itemRowChanged();
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    m_busy = true;
    // The guard covers the early returns below, so the flag cannot stay on when the user gives up
    // the period or the lists fail to load.
    const auto done = qScopeGuard([this] {
        m_busy = false;
        itemRowChanged();
    });
    // 0 marks the statement as not stored: items are not written on leaving them, and Save creates
    // the head.
    m_headId = 0;
    m_throughModify = false;
    m_items->Close();
    l_export->setText(QStringLiteral("Poslední export : "));
    {
        QSignalBlocker block(pc_instrastat);
        pc_instrastat->setCurrentWidget(ts_items);
    }
    pageChanged();
    // The lock is lifted just for the dialog, which writes the chosen period into these two
    // fields.
    wDateFrom->setReadOnly(false);
    wDateTo->setReadOnly(false);
    ShowDateIntervalDialog(QStringLiteral("Období"), wDateFrom, wDateTo, m_preset);
    wDateFrom->setReadOnly(true);
    wDateTo->setReadOnly(true);
    const QDate from = DeskDay(wDateFrom), to = DeskDay(wDateTo);
    // Without both dates nothing is fetched. The items page stays open with its table closed.
    if (!from.isValid() || !to.isValid())
        return;
    const int inOut = BigQuestionText(this, QStringLiteral("Nerozlišeno -> vydané i přijaté faktury"),
                                      QStringLiteral("Přijaté -> pouze přijaté faktury"),
                                      QStringLiteral("Vydané -> pouze vydané faktury"), false, false, false,
                                      GetLangText(2205405, QStringLiteral("Mind")),
                                      GetLangText(1003180, QStringLiteral("Bejövő")),
                                      GetLangText(1003181, QStringLiteral("Kimenő")), 0, 1, 2, 0);
    qiro::NamedValueDocument doc;
    doc.add(QStringLiteral("perform_date_from"), from);
    doc.add(QStringLiteral("perform_date_to"), to);
    // A negative answer is sent as 0; 0, 1 and 2 pass as they are.
    doc.add(QStringLiteral("in_out"), std::max(0, inOut));
    copyItems(dm->GetAppSession()->Call(QStringLiteral("IntrastatCZInterface.get_invoice_datas"), {QVariant(doc)}));
    // LoadDials leaves its own page showing, so the items page is brought back at once.
    if (!m_dialList->Active() || m_dialList->IsEmpty()) {
        LoadDials();
        QSignalBlocker block(pc_instrastat);
        pc_instrastat->setCurrentWidget(ts_items);
    }
    // Without the code lists neither units nor drop-downs would be available, so the fetched items
    // are dropped and no half-usable statement is left to edit.
    if (!m_dialList->Active() || m_dialList->IsEmpty()) {
        m_items->Close();
        return;
    }
    // Comes after the code lists, because the quantity text depends on the unit found for the
    // goods code.
    if (!m_items->IsEmpty())
        recalcReportValues();
    {
        QSignalBlocker block(pc_instrastat);
        pc_instrastat->setCurrentWidget(ts_items);
    }
    // Runs a second time on purpose: the first call found no items, and only now can Save be
    // switched on for the new statement.
    pageChanged();
}

// Derives the three ext_ texts of each item from its numbers, replacing what stood there. The
// caller holds m_busy, so passing through the rows writes nothing to the server and does not wake
// the field hooks.
void Tintrastat_cz_frm::recalcReportValues()
{
    const QChar dp = decimalPoint();
    for (m_items->First(); !m_items->Eof(); m_items->Next()) {
        m_items->Edit();
        setField(m_items.get(), "ext_weight", FormatIntrastatWeight(fieldNumber(m_items.get(), "weight"), dp));
        setField(m_items.get(), "ext_quantity",
                 FormatIntrastatQuantity(fieldNumber(m_items.get(), "quantity"),
                                         unitOfGoodsCode(RowText(m_items.get(), "kn")), dp));
        setField(m_items.get(), "ext_value", FormatIntrastatValue(fieldNumber(m_items.get(), "netto"), dp));
        m_items->Post();
    }
    m_items->First();
}

// Returns true once the list of code lists is available. A single list that fails does not change
// the result: it stays closed, and a later call from the overview page tries it again, since only
// closed tables are fetched.
bool Tintrastat_cz_frm::LoadDials()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // Away from the overview page an open list of lists is enough. From the overview page the call
    // goes on, which lets the user fetch what failed before.
    if (m_dialList->Active() && pc_instrastat->currentWidget() != ts_search)
        return true;
    notice(QStringLiteral("Pozor !"),
           QStringLiteral("Dojde k automatickému načtení číselníků z portálu Celní správy, čekejte prosím ... "));
    {
        // The page with the lists is shown while they load. The signal is blocked because
        // pageChanged follows by hand.
        QSignalBlocker block(pc_instrastat);
        pc_instrastat->setCurrentWidget(ts_dials);
    }
    pctrl_dials->setCurrentIndex(0);
    pageChanged();
    if (!m_dialList->Active()) {
        QVariant reply;
        {
            // The portal may be slow: the list of code lists is fetched under the wait window.
            Tfrm_Connecting wait(this);
            wait.Label2->setText(QStringLiteral("Načítám seznam číselníků pro Intrastat, prosím čekejte ... "));
            wait.show();
            reply = dm->GetAppSession()->Call(QStringLiteral("IntrastatCZInterface.get_dials"), {});
        }
        // Anything but "ok" ends the loading with false, and NewRecord then drops its items.
        if (JsonReadStr(reply, QStringLiteral("error")) != QLatin1String("ok")) {
            notice(QStringLiteral("Pozor"), QStringLiteral("Nepodařilo se načíst číselníky pro INTRASTAT "));
            return false;
        }
        m_dialList->LoadJsonResult(JsonReadVar(reply, QStringLiteral("dials")));
        view_intrastat->ApplyArrangement();
    }
    const QDate from = DeskDay(wDateFrom), to = DeskDay(wDateTo);
    for (m_dialList->First(); !m_dialList->Eof(); m_dialList->Next()) {
        const QString code = RowText(m_dialList.get(), "kod");
        // The cast holds because buildDials puts nothing but tables of this type into m_dials.
        TZRpcClientDBDataset *table = static_cast<TZRpcClientDBDataset *>(Dial(code));
        // A code list the window keeps no table for is skipped.
        if (!table || table->Active())
            continue;
        qiro::NamedValueDocument doc;
        doc.add(QStringLiteral("dial"), code);
        doc.add(QStringLiteral("url"), RowText(m_dialList.get(), "url"));
        doc.add(QStringLiteral("urldata"), RowText(m_dialList.get(), "urldata"));
        if (from.isValid())
            doc.add(QStringLiteral("perform_date_from"), from.toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        // The upper limit is the start of the following day, so a period ending on 31 May sends 1
        // June 00:00:00 and the whole last day lies before it.
        if (to.isValid())
            doc.add(QStringLiteral("perform_date_to"), to.addDays(1).toString(QStringLiteral("yyyy-MM-dd 00:00:00")));
        QVariant reply;
        {
            TAdvProgressHandler &progress = TAdvProgressHandler::Instance();
            progress.BeginTask(QStringLiteral("Načítám \"") + code + QStringLiteral("\", čekejte prosím"), 1);
            // Ends the progress display even if the server call throws.
            const auto endTask = qScopeGuard([&progress] { progress.EndTask(); });
            reply = dm->GetAppSession()->Call(QStringLiteral("IntrastatCZInterface.get_one_dial"), {QVariant(doc)});
        }
        const QString error = JsonReadStr(reply, QStringLiteral("error"));
        // An empty error field is reported by name and source; another text than "ok" is passed
        // over without a message. In both cases the loop goes on, so one bad list does not hold up
        // the others.
        if (error.isEmpty()) {
            ExchangeMessage(QStringLiteral("Načtení číselníku\"") + JsonReadStr(reply, QStringLiteral("dial_name")) +
                            QStringLiteral("\" z \"") + RowText(m_dialList.get(), "urldata") +
                            QStringLiteral("\" bylo neúspěšné !"));
            continue;
        }
        if (error != QLatin1String("ok"))
            continue;
        table->LoadJsonResult(JsonReadVar(reply, QStringLiteral("dial")));
        DialView(code)->ApplyArrangement();
        // The list of lists shows the outcome: a loaded list gets its proper name and a "y" in the
        // loaded column.
        m_dialList->Edit();
        setField(m_dialList.get(), "name", JsonReadStr(reply, QStringLiteral("dial_name")));
        setField(m_dialList.get(), "ch_load", QStringLiteral("y"));
        m_dialList->Post();
    }
    m_dialList->First();
    // Supplementary codes are copied aside, because applyDialFilter can hide rows of the list
    // itself, while the cell colours and the drop-down need them whatever the user filters.
    if (TDataSet *stazna = Dial(QStringLiteral("stazna_i")); stazna && stazna->Active() && !stazna->IsEmpty())
        m_staznaFull->CopyFromDataSet(stazna);
    refreshLookups();
    notice(QStringLiteral("Info"), QStringLiteral("Číselníky INTRASTAT byly úspěšně načteny."));
    return true;
}

// Fills the drop-downs whose lists are loaded. Columns of a closed list are left as they are, so
// it can be called after a partial loading.
void Tintrastat_cz_frm::refreshLookups()
{
    for (const TItemField &f : kItemFields) {
        // Supplementary codes depend on the goods code of the row, so filterSupplementaryCodes
        // fills that column instead.
        if (!f.dial || QLatin1String(f.dial) == QLatin1String("stazna_i"))
            continue;
        TDataSet *d = Dial(QLatin1String(f.dial));
        if (!d || !d->Active())
            continue;
        TGridLookupItems items;
        // The code is stored and the name is shown with the code behind it: code 3 with the name
        // "Road" reads "Road (3)".
        for (d->First(); !d->Eof(); d->Next())
            items.append({RowText(d, "kod"), RowText(d, "name") + QStringLiteral(" (") + RowText(d, "kod") +
                                                  QStringLiteral(")")});
        d->First();
        SetColumnLookupItems(db_items->ColumnByFieldName(QLatin1String(f.field)), items);
    }
}

// Narrows the drop-down to the codes of one goods code. The list belongs to the column and not to
// a row, so it has to be set again before a cell of another row is opened, as editing() does. A
// goods code without entries empties the list, and an empty goods code leaves it alone.
void Tintrastat_cz_frm::filterSupplementaryCodes(const QString &goodsCode)
{
    if (goodsCode.isEmpty())
        return;
    TGridLookupItems items;
    if (m_staznaFull->Active())
        for (m_staznaFull->First(); !m_staznaFull->Eof(); m_staznaFull->Next())
            if (RowText(m_staznaFull.get(), "kn") == goodsCode)
                items.append({RowText(m_staznaFull.get(), "kod"),
                              RowText(m_staznaFull.get(), "name") + QStringLiteral(" (") +
                                  RowText(m_staznaFull.get(), "kod") + QStringLiteral(")")});
    SetColumnLookupItems(db_items->ColumnByFieldName(QStringLiteral("stazna")), items);
}

// Searches by position and so leaves the cursor and the focused row of the goods code list alone.
// An empty or unknown code, or a list not loaded yet, gives an empty text; the callers that set mj
// then keep the unit they have.
QString Tintrastat_cz_frm::unitOfGoodsCode(const QString &goodsCode) const
{
    TDataSet *kn = Dial(QStringLiteral("kn_i"));
    if (goodsCode.isEmpty() || !kn || !kn->Active())
        return QString();
    for (int i = 0; i < kn->RecordCount(); ++i)
        if (kn->ValueAt(i, kn->FieldByName(QStringLiteral("kod"))).toString() == goodsCode)
            return kn->ValueAt(i, kn->FieldByName(QStringLiteral("MJ_I"))).toString();
    return QString();
}

void Tintrastat_cz_frm::applyDialFilter()
{
    QWidget *page = pctrl_dials->currentWidget();
    if (!page)
        return;
    // Cuts the "ts_" off the page name: ts_kn_i gives kn_i. The first page gives "intrastat",
    // which stands for the list of lists and has no entry in m_dials.
    const QString code = page->objectName().mid(3);
    TDataSet *d = code == QLatin1String("intrastat") ? static_cast<TDataSet *>(m_dialList.get()) : Dial(code);
    if (!d || !d->Active())
        return;
    const QDate from = DeskDay(wDateFrom), to = DeskDay(wDateTo);
    // Validity can be judged only against a full period, so without both dates the check box has
    // no effect.
    const bool onlyActive = chk_only_active->isChecked() && from.isValid() && to.isValid();
    const QString name = filter_name->text().trimmed();
    // Filtering is off while the condition is exchanged and is switched on again only if there is
    // something to filter by. The condition holds copies of the dates and the name, so a later
    // change needs another call.
    d->SetFiltered(false);
    d->OnFilterRecord = [onlyActive, from, to, name](TDataSet *set, bool &accept) {
        if (onlyActive) {
            const QDate validFrom = dayOf(RowText(set, "platnostod")), validTo = dayOf(RowText(set, "platnostdo"));
            // Keeps entries valid through the whole period. For 1 to 31 May an entry starting on
            // 10 May is hidden, although the row colouring, which asks for any overlap, would not
            // grey it. Open ends pass.
            if ((validFrom.isValid() && validFrom > from) || (validTo.isValid() && validTo < to))
                accept = false;
        }
        if (!name.isEmpty() && !RowText(set, "name").contains(name, Qt::CaseInsensitive))
            accept = false;
    };
    d->SetFiltered(onlyActive || !name.isEmpty());
}

// Puts a code picked in the goods code list into the current item and returns to the items page.
// Without an item or a code nothing happens, and the list page stays.
void Tintrastat_cz_frm::TakeGoodsCode(const QString &code)
{
    if (!itemsOpen() || m_items->IsEmpty() || code.isEmpty())
        return;
    m_items->Edit();
    setField(m_items.get(), "kn", code);
    const QString unit = unitOfGoodsCode(code);
    // A code without a known unit leaves the item's unit as it was.
    if (!unit.isEmpty())
        setField(m_items.get(), "mj", unit);
    filterSupplementaryCodes(code);
    m_items->Post();
    // The next visit to the lists starts without the name searched for this time.
    filter_name->clear();
    // The signal is not blocked here, so pageChanged follows from the switch itself.
    pc_instrastat->setCurrentWidget(ts_items);
}

// Decides for a single cell whether it may be opened, and tells the user which column to fill
// first where one depends on another. Most paths only take the permission away; the supplementary
// code sets it either way.
void Tintrastat_cz_frm::editing(int row, int column, bool &allow)
{
    const int position = db_items->RowPosition(row);
    TZcxGridDBColumn *c = db_items->GetColumn(column);
    if (position < 0 || !c)
        return;
    const auto value = [&](const char *field) {
        return m_items->ValueAt(position, m_items->FieldByName(QLatin1String(field)));
    };
    const QString field = c->FieldName();
    // A stored item is locked as a whole until ModifyRecord sets its state to "y".
    if (value("editing").toString() == QLatin1String("s")) {
        allow = false;
        return;
    }
    // The VAT number depends on the direction: without one the user is sent to that column first,
    // and with direction A the cell stays closed.
    if (field == QLatin1String("cus_vat")) {
        const QString direction = value("smer").toString();
        if (direction.isEmpty()) {
            ExchangeMessage(QStringLiteral("Nejprve zadejte hodnotu do sloupce ") + columnCaption("smer"));
            allow = false;
            return;
        }
        if (direction == QLatin1String("A")) {
            allow = false;
            return;
        }
    }
    // These three fields identify the invoice item and stay as the invoice gave them. An item
    // typed by hand has inv_id 0 and may fill them in.
    if (value("inv_id").toInt() > 0 &&
        (field == QLatin1String("filing_prefix") || field == QLatin1String("finis") || field == QLatin1String("order_no"))) {
        allow = false;
        return;
    }
    if (field == QLatin1String("stazna")) {
        const QString kn = value("kn").toString();
        if (kn.isEmpty()) {
            ExchangeMessage(QStringLiteral("Nejprve zadejte hodnotu do sloupce ") + columnCaption("kn"));
            allow = false;
            return;
        }
        // The drop-down may still hold the codes of another row, so it is rebuilt for this one. If
        // that leaves it empty there is nothing to choose, and the cell does not open.
        filterSupplementaryCodes(kn);
        allow = !ColumnLookupItems(c).isEmpty();
        return;
    }
    // Opening a cell already counts as a change. In a stored statement the item is therefore sent
    // when the cursor leaves it, even if the value stayed the same.
    btn_save->setEnabled(true);
}

// Follows a change of goods code, weight, net value or quantity and renews what is derived from
// it. The fields it sets are not among those four, so it does not call itself again.
void Tintrastat_cz_frm::fieldChanged(const QString &field)
{
    if (m_busy || !itemsOpen())
        return;
    btn_save->setEnabled(true);
    const QChar dp = decimalPoint();
    if (field == QLatin1String("kn")) {
        m_goodsCode = RowText(m_items.get(), "kn");
        // The supplementary code belonged to the former goods code, so it is cleared and has to be
        // chosen anew from the narrowed list.
        setField(m_items.get(), "stazna", QVariant());
        if (!m_goodsCode.isEmpty()) {
            filterSupplementaryCodes(m_goodsCode);
            const QString unit = unitOfGoodsCode(m_goodsCode);
            // The quantity text depends on the unit, so a new goods code changes it even though
            // the quantity itself stayed the same.
            setField(m_items.get(), "ext_quantity",
                     FormatIntrastatQuantity(fieldNumber(m_items.get(), "quantity"), unit, dp));
            if (!unit.isEmpty())
                setField(m_items.get(), "mj", unit);
        }
    } else if (field == QLatin1String("weight")) {
        setField(m_items.get(), "ext_weight", FormatIntrastatWeight(fieldNumber(m_items.get(), "weight"), dp));
    } else if (field == QLatin1String("netto")) {
        setField(m_items.get(), "ext_value", FormatIntrastatValue(fieldNumber(m_items.get(), "netto"), dp));
    } else if (field == QLatin1String("quantity")) {
        setField(m_items.get(), "ext_quantity",
                 FormatIntrastatQuantity(fieldNumber(m_items.get(), "quantity"),
                                         unitOfGoodsCode(RowText(m_items.get(), "kn")), dp));
    }
}

// Sends the current item and returns the id the server gives it, or 0 when there is no item to
// send. The row is left unchanged because BeforeScroll calls this while the cursor is leaving;
// markStored enters the result later.
int Tintrastat_cz_frm::sendItem()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !itemsOpen() || m_items->IsEmpty())
        return 0;
    qiro::NamedValueDocument doc;
    doc.add(QStringLiteral("pHEAD_ID"), m_headId);
    // The id is sent only for an item that already has one, so a new item goes without the key.
    if (fieldInt(m_items.get(), "item_id") > 0)
        doc.add(QStringLiteral("pITEM_ID"), fieldInt(m_items.get(), "item_id"));
    doc.add(QStringLiteral("pINV_ID"), fieldInt(m_items.get(), "inv_id"));
    doc.add(QStringLiteral("pCAR_ID"), fieldInt(m_items.get(), "car_id"));
    doc.add(QStringLiteral("pART_ID"), fieldInt(m_items.get(), "art_id"));
    doc.add(QStringLiteral("pORDER_NO"), RowText(m_items.get(), "order_no"));
    // The partner's VAT number from cus_vat goes under this key. The hidden field tax_number is a
    // different value, used by the export and its head.
    doc.add(QStringLiteral("pTAX_NUMBER"), RowText(m_items.get(), "cus_vat"));
    const QDate itemDate = dayOf(RowText(m_items.get(), "item_date"));
    // An unreadable item date is sent as an empty text.
    doc.add(QStringLiteral("pITEM_DATE"), itemDate.isValid() ? itemDate.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    // Pairs the server's keys with the item fields whose text is sent unchanged. A further text
    // field needs just a line here.
    static const struct
    {
        const char *key, *field;
    } texts[] = {{"pSMER", "smer"},     {"pZEME", "zeme"},     {"pORIGIN_REGION", "origin_region"},
                 {"pORIGIN_COUNTRY", "origin_country"},       {"pTRANS", "trans"},
                 {"pDRUDO", "drudo"},   {"pDODP", "dodp"},     {"pPOHYB", "pohyb"},
                 {"pKN", "kn"},         {"pSTAZNA", "stazna"}, {"pMJ", "mj"},
                 {"pITEM_DESC", "item_desc"}};
    for (const auto &t : texts)
        doc.add(QLatin1String(t.key), RowText(m_items.get(), t.field));
    // The weight goes twice: as the number the user edits and as the text prepared for the report.
    doc.add(QStringLiteral("pWEIGHT"), fieldNumber(m_items.get(), "weight"));
    doc.add(QStringLiteral("pEXT_WEIGHT"), RowText(m_items.get(), "ext_weight"));
    doc.add(QStringLiteral("pEXT_QUANTITY"), RowText(m_items.get(), "ext_quantity"));
    doc.add(QStringLiteral("pEXT_VALUE"), RowText(m_items.get(), "ext_value"));
    doc.add(QStringLiteral("pSTATISTIC_VALUE"), RowText(m_items.get(), "statistic_value"));
    // Notes longer than their column would be cut by the server: they are cut here, visibly.
    doc.add(QStringLiteral("pINTERNAL_MEMO1"), RowText(m_items.get(), "internal_memo1").left(40));
    doc.add(QStringLiteral("pINTERNAL_MEMO2"), RowText(m_items.get(), "internal_memo2").left(40));
    return JsonToIntDef(
        dm->GetAppSession()->Call(QStringLiteral("IntrastatCZInterface.write_intra_item"), {QVariant(doc)}));
}

// Gives the current row the id from the server and locks it with state "s". The caller must have
// placed the cursor on the right row.
void Tintrastat_cz_frm::markStored(int id)
{
    // The former value is put back instead of false, because callers such as the loop in Save hold
    // the flag themselves and still need it after this call.
    const bool wasBusy = m_busy;
    m_busy = true;
    m_items->Edit();
    setField(m_items.get(), "item_id", id);
    setField(m_items.get(), "editing", QStringLiteral("s"));
    m_items->Post();
    m_busy = wasBusy;
}

// Sends and marks in one go, which works while the cursor stays on the row. On a scroll the two
// halves are split between BeforeScroll and AfterScroll. A refused item keeps its id and state.
bool Tintrastat_cz_frm::writeItem()
{
    const int id = sendItem();
    if (id < 1)
        return false;
    markStored(id);
    return true;
}

// Writes the head first, because the items need its id. For a stored statement just the current
// item follows; for a new one, all of them.
bool Tintrastat_cz_frm::Save()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !itemsOpen())
        return false;
    const QDate from = DeskDay(wDateFrom), to = DeskDay(wDateTo);
    qiro::NamedValueDocument head;
    if (m_headId >= 1)
        head.add(QStringLiteral("pHEAD_ID"), m_headId);
    head.add(QStringLiteral("pREPORTING_UNIT"), dm->OwnSiteData().tax_number);
    head.add(QStringLiteral("pPERIOD_FROM"), from.toString(QStringLiteral("yyyy-MM-dd")));
    head.add(QStringLiteral("pPERIOD_TO"), to.toString(QStringLiteral("yyyy-MM-dd")));
    head.add(QStringLiteral("pCREATE_USER"), dm->LoggedUserData().id);
    // Has to be noted before the next statement, since m_headId is positive afterwards for a newly
    // created head too.
    const bool stored = m_headId >= 1;
    m_headId = JsonToIntDef(dm->GetAppSession()->Call(QStringLiteral("IntrastatCZInterface.write_intra_head"),
                                                      {QVariant(head)}));
    bool ok = true;
    if (stored) {
        ok = writeItem();
    } else {
        // m_headId is set by now and Save may still be enabled, so without the flag each step of
        // the loop would make BeforeScroll send the item a second time.
        m_busy = true;
        const auto done = qScopeGuard([this] { m_busy = false; });
        int kept = 0;
        for (m_items->First(); !m_items->Eof(); m_items->Next())
            if (writeItem())
                ++kept;
        m_items->First();
        // One accepted item is enough to keep the statement: with 2 of 3 accepted the head stays
        // and the result is true.
        if (kept == 0) {
            // A statement whose every item was refused leaves no empty head behind.
            dm->GetAppSession()->Call(QStringLiteral("IntrastatCZInterface.del_intra_head"), {m_headId});
            m_headId = 0;
            ok = false;
        }
    }
    // Switched off so that leaving the row afterwards does not send the same item again.
    btn_save->setEnabled(false);
    itemRowChanged();
    return ok;
}

// Deletes the current statement on the overview page and the marked items on the items page, after
// a question in both cases. On the code list page it does nothing.
void Tintrastat_cz_frm::DeleteRecord()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || m_busy)
        return;
    if (pc_instrastat->currentWidget() == ts_search) {
        if (!m_heads->Active() || m_heads->IsEmpty() || m_headId == 0)
            return;
        if (AppMessageDlg(QStringLiteral("Skutečně chcete smazat hlášení z ") + RowText(m_heads.get(), "create_date") +
                              QStringLiteral(" ?"),
                          mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        dm->GetAppSession()->Call(QStringLiteral("IntrastatCZInterface.del_intra_head"), {m_headId});
        // The deleted id is forgotten first; RefreshData then takes the id of the row that has the
        // focus after loading.
        m_headId = 0;
        RefreshData();
        return;
    }
    if (pc_instrastat->currentWidget() != ts_items || !itemsOpen() || m_items->IsEmpty())
        return;
    if (AppMessageDlg(QStringLiteral("Skutečně chcete smazat všechny označené položky ?"), mtConfirmation, mbYes | mbNo) !=
        mrYes)
        return;
    m_busy = true;
    const auto done = qScopeGuard([this] { m_busy = false; });
    // The ids are collected before the first delete call, so the server calls do not depend on the
    // selection.
    QList<int> ids;
    const TField *idField = m_items->FieldByName(QStringLiteral("item_id"));
    for (int row = 0; row < db_items->RowCount(); ++row) {
        // The selection counts in grid rows and the values lie at table positions, which differ
        // once the grid is sorted.
        const int position = db_items->RowPosition(row);
        if (position >= 0 && db_items->selectionModel()->isRowSelected(row, QModelIndex()))
            ids.append(m_items->ValueAt(position, idField).toInt());
    }
    // With nothing marked, the current item is meant.
    if (ids.isEmpty())
        ids.append(fieldInt(m_items.get(), "item_id"));
    // An item that was never stored has id 0 and is unknown to the server, so no call is made for
    // it.
    for (const int id : ids)
        if (id > 0)
            dm->GetAppSession()->Call(QStringLiteral("IntrastatCZInterface.del_intra_item"), {id});
}

// Writes the items to a file and notes the export in the head. It returns false, with the head
// unchanged, if there are no items or the file cannot be opened.
bool Tintrastat_cz_frm::ExportTo(const QString &fileName, bool simplified)
{
    if (!itemsOpen() || m_items->IsEmpty())
        return false;
    QList<TIntrastatLine> lines;
    // The loop walks through the table, so the user's place is kept and restored.
    const TBookmark at = m_items->GetBookmark();
    for (m_items->First(); !m_items->Eof(); m_items->Next()) {
        TIntrastatLine l;
        TDataSet *d = m_items.get();
        l.month = RowText(d, "month");
        l.year = RowText(d, "year");
        l.taxNumber = RowText(d, "tax_number");
        l.direction = RowText(d, "smer");
        l.partnerVat = RowText(d, "cus_vat");
        l.country = RowText(d, "zeme");
        l.originRegion = RowText(d, "origin_region");
        l.originCountry = RowText(d, "origin_country");
        l.transaction = RowText(d, "trans");
        l.transport = RowText(d, "drudo");
        l.deliveryTerms = RowText(d, "dodp");
        l.movement = RowText(d, "pohyb");
        l.goodsCode = RowText(d, "kn");
        l.supplementaryCode = RowText(d, "stazna");
        l.description = RowText(d, "item_desc");
        // Weight, quantity and value are the prepared ext_ texts, not the numbers, so what the
        // user corrected in those columns is what gets exported.
        l.weight = RowText(d, "ext_weight");
        l.quantity = RowText(d, "ext_quantity");
        l.value = RowText(d, "ext_value");
        l.memo1 = RowText(d, "internal_memo1");
        l.memo2 = RowText(d, "internal_memo2");
        lines.append(l);
    }
    m_items->GotoBookmark(at);
    const QStringList text = simplified ? IntrastatSimplifiedLines(lines) : IntrastatFullLines(lines);
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        AppMessageDlg(fileName + QStringLiteral("\n") + file.errorString(), mtError, mbOK);
        return false;
    }
    // Each line is converted to code page 1250 and ended with CR LF. The file is opened without
    // text mode, so the line end is the same on each platform.
    for (const QString &line : text)
        file.write(UnicodeToCp1250(line) + "\r\n");
    file.close();
    // Follows the writing, so a file that could not be opened leaves no export date behind.
    writeExportHead(fileName);
    return true;
}

// Stores the head again with today's date and the file path added, and updates the label directly
// so that the heads need not be read again.
void Tintrastat_cz_frm::writeExportHead(const QString &fileName)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate today = qiro::ClockToday();
    qiro::NamedValueDocument head;
    head.add(QStringLiteral("pHEAD_ID"), m_headId);
    // Here the reporting unit comes from the current item's tax number, whereas Save takes it from
    // the own site's data.
    head.add(QStringLiteral("pREPORTING_UNIT"), RowText(m_items.get(), "tax_number"));
    head.add(QStringLiteral("pPERIOD_FROM"), DeskDay(wDateFrom).toString(QStringLiteral("yyyy-MM-dd")));
    head.add(QStringLiteral("pPERIOD_TO"), DeskDay(wDateTo).toString(QStringLiteral("yyyy-MM-dd")));
    head.add(QStringLiteral("pCREATE_USER"), dm->LoggedUserData().id);
    head.add(QStringLiteral("pEXPORT_DATE"), today.toString(QStringLiteral("yyyy-MM-dd")));
    head.add(QStringLiteral("pEXPORT_PATH"), fileName);
    m_headId = JsonToIntDef(dm->GetAppSession()->Call(QStringLiteral("IntrastatCZInterface.write_intra_head"),
                                                      {QVariant(head)}));
    l_export->setText(QStringLiteral("Poslední export : ") + qiro::ShortDateText(today) +
                      QStringLiteral(" do souboru : \"") + fileName + QStringLiteral("\""));
}

// Opens the invoice behind the current item. The type number picks the form, and a supplier
// invoice is opened for viewing only.
void Tintrastat_cz_frm::showInvoice()
{
    if (!itemsOpen() || m_items->IsEmpty())
        return;
    const int type = fieldInt(m_items.get(), "INV_TYPE_ID"), id = fieldInt(m_items.get(), "inv_id");
    if (std::find(std::begin(kInvoiceTypesSell), std::end(kInvoiceTypesSell), type) != std::end(kInvoiceTypesSell)) {
        TSellFormArgs args;
        args.owner = this;
        args.invoiceId = id;
        ShowSellForm(args);
    } else if (std::find(std::begin(kInvoiceTypesSupplier), std::end(kInvoiceTypesSupplier), type) !=
               std::end(kInvoiceTypesSupplier)) {
        TSupplierInvoiceRequest request;
        request.owner = this;
        request.invoiceId = id;
        request.viewOnly = true;
        TPartsServices::OpenSupplierInvoice(request);
    } else {
        ExchangeMessage(QStringLiteral("Programmer error : bad invtype ") + QString::number(type));
    }
}

// Opens the article search or the vehicle choice for the current item and takes the weight from
// what was picked. An item with both a finis text and a vehicle id goes through both.
void Tintrastat_cz_frm::showCard()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !itemsOpen() || m_items->IsEmpty())
        return;
    const QChar dp = decimalPoint();
    const QString finis = RowText(m_items.get(), "finis");
    if (!finis.isEmpty()) {
        TChooseArticleArgs args;
        args.owner = this;
        args.searchText = finis;
        const int part = ChooseArticle(args);
        if (part > 0) {
            TZRpcClientDBDataset data;
            data.LoadJsonResult(dm->GetAppSession()->Call(QStringLiteral("IntrastatCZInterface.get_article_data"), {part}));
            if (data.Active() && !data.IsEmpty()) {
                m_items->Edit();
                // The article's net weight is for one piece: quantity 4 at 0.25 gives 1.0. An
                // earlier weight is replaced.
                setField(m_items.get(), "weight", fieldNumber(m_items.get(), "quantity") * fieldNumber(&data, "net_weight"));
                setField(m_items.get(), "ext_weight", FormatIntrastatWeight(fieldNumber(m_items.get(), "weight"), dp));
                m_items->Post();
            }
        }
    }
    const int car = fieldInt(m_items.get(), "car_id");
    if (car > 0) {
        QString vin, plate, spare, guid;
        const int chosen = ChooseVehicle(car, QString(), vin, plate, spare, guid, 0, false, false, true, false, false, false);
        // Choosing the same vehicle or none keeps the weight. Another one replaces it only if its
        // record has a mass above 0.
        if (chosen > 0 && chosen != car) {
            TZRpcClientDBDataset data;
            data.LoadJsonResult(dm->GetAppSession()->Call(QStringLiteral("VehicleInterface.get_vehicle_data"), {chosen}));
            if (data.Active() && !data.IsEmpty() && fieldNumber(&data, "mass") > 0) {
                m_items->Edit();
                setField(m_items.get(), "weight", fieldNumber(&data, "mass"));
                m_items->Post();
            }
        }
    }
}

// Gets the keys that the focused control did not use itself. What is not handled here, such as
// Enter on the items page, goes on to the base class.
void Tintrastat_cz_frm::keyPressEvent(QKeyEvent *event)
{
    QWidget *page = pc_instrastat->currentWidget();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (page == ts_search) {
            if ((event->modifiers() & Qt::ControlModifier) && btn_mod_rec->isEnabled())
                NewRecord();
            else
                ModifyRecord();
            return;
        }
        // Enter takes the code remembered from the goods code list into the item.
        if (page == ts_dials) {
            TakeGoodsCode(m_goodsCode);
            return;
        }
    }
    if (event->key() == Qt::Key_Insert) {
        if (page == ts_search && btn_new_rec->isEnabled()) {
            NewRecord();
            return;
        }
        if (page == ts_items) {
            // Forgets the former code before the list opens. If the user then presses Enter
            // without having picked one, TakeGoodsCode gets an empty text and changes nothing.
            m_goodsCode.clear();
            pc_instrastat->setCurrentWidget(ts_dials);
            if (QWidget *kn = DialView(QStringLiteral("kn_i")))
                pctrl_dials->setCurrentWidget(kn->parentWidget()->parentWidget() == pctrl_dials
                                                  ? kn->parentWidget()
                                                  : kn->parentWidget());
            // The user can type part of a name at once to narrow the list.
            filter_name->setFocus();
            return;
        }
    }
    // Ignored while m_busy is on, so a key press cannot start a deletion in the middle of loading
    // or saving.
    if (event->key() == Qt::Key_Delete && !m_busy) {
        DeleteRecord();
        return;
    }
    TZForm::keyPressEvent(event);
}

void ShowIntrastatCZ(QWidget *owner)
{
    ShowExchangeModal<Tintrastat_cz_frm>(owner);
}

// Must have run before the window can be opened by this name.
void RegisterIntrastatCZ()
{
    RegisterExchangeOpener(QStringLiteral("Open_intrastat_cz"), &ShowIntrastatCZ);
}
