// The buyer orders window: its filters, groupings and presets, the list build, the entry
// routines of the other windows and choose mode, and the counter of recorded orders.

#include "parts/documents/buyorders/buyorder.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zstylesheets.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerform.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "rpc/clientidentity.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace qiro::parts;
using namespace qiro::workshop;

namespace {

// Every caption of this window comes through here. The literals hold accented letters, so the text
// is decoded as UTF-8 before it is handed to GetLangText with its id.
QString boText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

TZDateEdit *boDate(QWidget *parent, const char *name)
{
    auto *d = new TZDateEdit(parent);
    d->setObjectName(QLatin1String(name));
    return d;
}

// Gives an invalid QVariant for an empty or unreadable date. The filter fields rely on that, and
// refresh also tests it with isValid to decide whether the year of an order number still counts.
QVariant boDateValue(TZDateEdit *d)
{
    const QDate day = qiro::ToOptionalQDate(d->Date());
    return day.isValid() ? QVariant(day) : QVariant();
}

void boClearDate(TZDateEdit *d)
{
    d->SetDate(NoDate);
}

// With upper set, each typed text is rewritten in capitals. setText raises textChanged but not
// textEdited, so the handler does not call itself. It also moves the cursor to the end, which is
// why the position is saved and put back; otherwise typing in the middle of a text would jump.
QLineEdit *boEdit(QWidget *parent, const char *name, bool upper)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (upper)
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            if (t != t.toUpper()) {
                const int pos = e->cursorPosition();
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    return e;
}

// Entry 0 is an empty line with the value 0, so currentData().toInt() gives 0 for "no choice" and
// setCurrentIndex(0) clears the filter. Callers depend on this. The SQL must name its columns id
// and description, which are read from the row in capitals.
QComboBox *boCombo(QWidget *parent, const char *name, const QString &sql, const TWsParams &params = {})
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->addItem(QString(), 0);
    try {
        for (const QVariantMap &row : WsRows(sql, params))
            c->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(),
                       row.value(QStringLiteral("ID")).toInt());
    } catch (const std::exception &) {
        // A list this server does not offer stays empty.
    }
    return c;
}

// Returns the ids stored under Qt::UserRole of the checked lines, in list order, and an empty list
// when nothing is checked. It reads the checks even when the list box is disabled, so a locked
// filter still counts.
QList<int> boChecked(const QListWidget *list)
{
    QList<int> ids;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

// Cuts a typed voucher number into prefix, year and serial. False means that the text could not be
// split, and refresh then gives up the search. Without the data module the result is true and the
// number stays as the caller set it up.
bool boSplit(const QString &text, TBuyOrderVoucherNumber &number)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return !dm || dm->SplitVoucherNumber(text.trimmed(), number.prefix, number.year, number.serial, true);
}

} // namespace

// Builds the window in a fixed order: data set and source, boxes and buttons, the lists from the
// server, layouts, signal connections, start values, and last what the system parameters and
// rights show or enable. Later stages use the widgets of the earlier ones. ApplyArgs runs after
// this and overrides part of the start values.
Tbuyorder_frm::Tbuyorder_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("buyorder_frm"));
    setWindowTitle(boText(1003036, "Buyer orders"));
    Tdata_mod *dm = Tdata_mod::Instance();
    m_list = std::make_unique<TZRpcClientDBQuery>();
    m_list->SetSession(qiro::masterdata::RegisterSession());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_list.get());
    m_systemType = dm ? dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) : 0;

    ce_buyer = new TZComboEdit(this);
    ce_buyer->setObjectName(QStringLiteral("ce_buyer"));
    ce_article = new TZComboEdit(this);
    ce_article->setObjectName(QStringLiteral("ce_article"));
    ce_supplier = new TZComboEdit(this);
    ce_supplier->setObjectName(QStringLiteral("ce_supplier"));
    ce_agent = new TZComboEdit(this);
    ce_agent->setObjectName(QStringLiteral("ce_agent"));
    l_agent = new QLabel(boText(1011360, "Ügynök"), this);
    e_project = new QLineEdit(this);
    e_project->setObjectName(QStringLiteral("e_project"));
    e_project->setReadOnly(true);
    b_prjsel = WsButton(this, "b_prjsel", 0, QStringLiteral("..."));
    btn_style_help = WsButton(this, "btn_style_help", 0, QStringLiteral("?"));
    cdb_shipmentaddress = new QComboBox(this);
    cdb_shipmentaddress->setObjectName(QStringLiteral("cdb_shipmentaddress"));
    cdb_shipmentaddress->addItem(QString(), 0);
    rb_date = WsButton(this, "rb_date", 0, QStringLiteral("..."));
    rb_estdate = WsButton(this, "rb_estdate", 0, QStringLiteral("..."));
    btn_reserved_date = WsButton(this, "btn_reserved_date", 0, QStringLiteral("..."));
    chk_by_part = new QCheckBox(boText(1002022, "Search by part "), this);
    chk_by_part->setObjectName(QStringLiteral("chk_by_part"));
    chk_by_items = new QCheckBox(boText(1003046, "by items"), this);
    chk_by_items->setObjectName(QStringLiteral("chk_by_items"));
    chk_sh2inv = new QCheckBox(boText(1011855, "Még nem számlázott"), this);
    chk_sh2inv->setObjectName(QStringLiteral("chk_sh2inv"));
    chk_select_all = new QCheckBox(boText(1003047, "Select all items"), this);
    chk_select_all->setObjectName(QStringLiteral("chk_select_all"));
    chk_select_all->hide();
    e_from_ordnum = boEdit(this, "e_from_ordnum", true);
    e_to_ordnum = boEdit(this, "e_to_ordnum", true);
    e_cus_ordnum = boEdit(this, "e_cus_ordnum", false);
    e_memo = boEdit(this, "e_memo", true);
    e_licplate = boEdit(this, "e_licplate", true);
    e_vin = boEdit(this, "e_vin", true);
    e_fin = boEdit(this, "e_fin", true);
    e_wkfnumber = boEdit(this, "e_wkfnumber", true);
    e_supply_number = boEdit(this, "e_supply_number", true);
    e_supply_number->setMaxLength(30);
    e_invno = boEdit(this, "e_invno", true);
    de_date_from = boDate(this, "de_date_from");
    de_date_to = boDate(this, "de_date_to");
    de_estdate_from = boDate(this, "de_estdate_from");
    de_estdate_to = boDate(this, "de_estdate_to");
    de_reserved_from = boDate(this, "de_reserved_from");
    de_reserved_to = boDate(this, "de_reserved_to");
    gb_states = new QGroupBox(boText(1003042, "Order status"), this);
    gb_states->setObjectName(QStringLiteral("gb_states"));
    // Names and captions must stand in the order of the bos enumerators, because the index is used
    // as the state in CheckedStates and SetStates. The boxes fill a grid of three columns: index 4
    // goes to row 1, column 1, counted from 0.
    const char *stateNames[bosCount] = {
        "chk_state_rogzitett",      "chk_state_engedelyezett", "chk_state_feladott",
        "chk_state_reszben_megerk", "chk_state_megerk",        "chk_state_kiertesitve",
        "chk_state_reszben_telj",   "chk_state_teljesitett",   "chk_state_stornozott"};
    const char *stateCaptions[bosCount] = {"Rögzített",           "Engedélyezett", "Feladott",
                                           "Részben megérkezett", "Megérkezett",   "Kiértesítve",
                                           "Részben teljesített", "Teljesített",   "Stornózott"};
    auto *states = new QGridLayout(gb_states);
    for (int i = 0; i < bosCount; ++i) {
        m_stateBoxes[i] = new QCheckBox(QString::fromUtf8(stateCaptions[i]), gb_states);
        m_stateBoxes[i]->setObjectName(QLatin1String(stateNames[i]));
        states->addWidget(m_stateBoxes[i], i / 3, i % 3);
    }
    chk_state_rogzitett = m_stateBoxes[bosRecorded];
    chk_state_engedelyezett = m_stateBoxes[bosApproved];
    chk_state_feladott = m_stateBoxes[bosSent];
    chk_state_reszben_megerk = m_stateBoxes[bosPartlyArrived];
    chk_state_megerk = m_stateBoxes[bosArrived];
    chk_state_kiertesitve = m_stateBoxes[bosNotified];
    chk_state_reszben_telj = m_stateBoxes[bosPartlyCompleted];
    chk_state_teljesitett = m_stateBoxes[bosCompleted];
    chk_state_stornozott = m_stateBoxes[bosCancelled];
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    // Each line of the text becomes one grouping, and its row number is what refresh passes on as
    // the grouping, so a translation must keep the number and order of the lines. A text holding a
    // backslash followed by n, instead of a real line break, is split the same way.
    ListBox1->addItems(boText(1003079, "voucher\nCustomer + part\npart + Customer\npart")
                           .replace(QStringLiteral("\\n"), QStringLiteral("\n"))
                           .split(u'\n'));
    ListBox1->setMaximumHeight(72);
    ZButton2 = WsButton(this, "ZButton2", 1011929, QStringLiteral("Rögzített"));
    ZButton3 = WsButton(this, "ZButton3", 1011935, QStringLiteral("Nyitott"));
    ZButton5 = WsButton(this, "ZButton5", 1011931, QStringLiteral("Kiadható"));
    ZButton6 = WsButton(this, "ZButton6", 1011932, QStringLiteral("Szállev. számlázás"));
    ce_no_of_orders = new QLineEdit(this);
    ce_no_of_orders->setObjectName(QStringLiteral("ce_no_of_orders"));
    ce_no_of_orders->setReadOnly(true);
    ce_no_of_orders->setMaximumWidth(70);
    l_no_of_orders = new QLabel(boText(1011864, "Rögzített rendelések"), this);
    Timer_b = new QTimer(this);
    Timer_b->setObjectName(QStringLiteral("Timer_b"));

    dbgrid1 = new TZcxGridDBTableView(this);
    dbgrid1->setObjectName(QStringLiteral("dbgrid1"));
    dbgrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrid1->SetDataSource(m_source.get());
    dbgrid1->SetFooterVisible(true);

    b_search = WsButton(this, "b_search", 1005305, QStringLiteral("Search"));
    b_ok = WsButton(this, "b_ok", 1000035, QStringLiteral("Ok"));
    b_cancel = WsButton(this, "b_cancel", 1000036, QStringLiteral("Cancel"));
    B_new_rec = WsButton(this, "B_new_rec", 1000032, QStringLiteral("New"));
    b_mod_rec = WsButton(this, "b_mod_rec", 1000033, QStringLiteral("Modify"));
    b_view = WsButton(this, "b_view", 1003057, QStringLiteral("View"));
    b_del_rec = WsButton(this, "b_del_rec", 1010554, QStringLiteral("Delete"));
    b_reserve = WsButton(this, "b_reserve", 1003525, QStringLiteral("Reserves"));
    b_sup_order_type =
        WsButton(this, "b_sup_order_type", 1011844, QStringLiteral("Raktárfeltöltő rendelésbe"));
    b_shipment_view = WsButton(this, "b_shipment_view", 1011850, QStringLiteral("Szállev.megnéz"));
    b_invoice_view = WsButton(this, "b_invoice_view", 1011851, QStringLiteral("Számla megnéz"));
    b_create_shipment = WsButton(this, "b_create_shipment", 1011852, QStringLiteral("Szállev. készít"));
    b_create_invoice = WsButton(this, "b_create_invoice", 1011853, QStringLiteral("Számlát készít"));
    b_shipment_invoice = WsButton(this, "b_shipment_invoice", 1011854, QStringLiteral("Szállev számlázás"));
    b_print = WsButton(this, "b_print", 1000070, QStringLiteral("Print"));
    b_xls = WsButton(this, "b_xls", 1001140, QStringLiteral("&XLS file"));
    b_delete_crit = WsButton(this, "b_delete_crit", 1008404, QStringLiteral("Feltétel &törlés"));
    b_sscsave = WsButton(this, "b_sscsave", 1002285, QStringLiteral("Feltetel mentese"));
    ZButton1 = WsButton(this, "ZButton1", 1002286, QStringLiteral("feltetelek"));
    Button1 = WsButton(this, "Button1", 1003178, QStringLiteral("Mezők"));
    b_notify = WsButton(this, "b_notify", 1003076, QStringLiteral("Vevő értesítés"));
    b_pel_plv = WsButton(this, "b_pel_plv", 1011747, QStringLiteral("Rendelés küldés"));
    b_workmove = WsButton(this, "b_workmove", 1000644, QStringLiteral("Kiadás munkalapra"));
    b_workmove2 = WsButton(this, "b_workmove2", 1011888, QStringLiteral("Forgalmazás munkalapra"));
    itemmenu = new QMenu(this);
    m_mod_project = itemmenu->addAction(boText(1011436, "Project módosítás"));
    m_mod_agent = itemmenu->addAction(boText(1011437, "Ügynök módosítás"));
    // Ok belongs to choose mode only. ApplyArgs shows it again when the caller passes a place for
    // the result.
    b_ok->hide();

    // Must come before the layouts: it creates the combo boxes and check lists that are added to
    // them below.
    fillLists();

    auto *left = new QFormLayout;
    left->addRow(boText(1003037, "Order type"), cdb_ordertype);
    left->addRow(boText(1003039, "Buyer"), ce_buyer);
    left->addRow(boText(1001004, "Cus t&ype"), dbc_custype);
    left->addRow(l_agent, ce_agent);
    left->addRow(boText(1011362, "szállítási cím"), cdb_shipmentaddress);
    auto *part = new QHBoxLayout;
    part->addWidget(ce_article, 1);
    part->addWidget(chk_by_part);
    left->addRow(boText(1003044, "Article"), part);
    left->addRow(boText(1003043, "Artgroup"), cdb_artgroup);
    left->addRow(boText(1003040, "Site"), cdb_site);
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(e_from_ordnum);
    numbers->addWidget(new QLabel(QStringLiteral("-"), this));
    numbers->addWidget(e_to_ordnum);
    left->addRow(boText(1003038, "Order number"), numbers);
    left->addRow(boText(1003402, "Customer order number"), e_cus_ordnum);
    left->addRow(boText(1003068, "Memo"), e_memo);
    left->addRow(boText(2102554, "Márka"), dbc_brands);
    auto *project = new QHBoxLayout;
    project->addWidget(e_project, 1);
    b_prjsel->setMaximumWidth(28);
    project->addWidget(b_prjsel);
    left->addRow(boText(1000104, "Project"), project);
    const auto pair = [this](TZDateEdit *a, TZDateEdit *b, TZButton *preset) {
        auto *h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(new QLabel(QStringLiteral("-"), this));
        h->addWidget(b);
        preset->setMaximumWidth(28);
        h->addWidget(preset);
        return h;
    };
    auto *middle = new QFormLayout;
    middle->addRow(boText(1003041, "Order date"), pair(de_date_from, de_date_to, rb_date));
    middle->addRow(boText(1011863, "Terv.telj.dátum"), pair(de_estdate_from, de_estdate_to, rb_estdate));
    middle->addRow(boText(2003003, "Foglalás dátum"),
                   pair(de_reserved_from, de_reserved_to, btn_reserved_date));
    middle->addRow(boText(1004064, "Regist.num"), e_licplate);
    middle->addRow(boText(1004068, "Vin number"), e_vin);
    middle->addRow(boText(1000207, "FIN azonosító"), e_fin);
    middle->addRow(boText(1004187, "Wkf number"), e_wkfnumber);
    middle->addRow(boText(1004188, "Foreman"), dbc_advice);
    middle->addRow(boText(1011418, "Szállítási mód"), dbc_shipment_type);
    middle->addRow(boText(1003809, "Rögzítette"), dbc_usr);
    middle->addRow(boText(2300004, "Szállítói Rendelés tipus"), cdb_sup_order_type);
    middle->addRow(boText(1011991, "Rendelés beszállítója"), ce_supplier);
    middle->addRow(boText(1002368, "Supplier voucher no."), e_supply_number);
    middle->addRow(boText(1002367, "Bill number "), e_invno);
    auto *right = new QVBoxLayout;
    right->addWidget(gb_states);
    auto *presets = new QHBoxLayout;
    for (TZButton *b : {ZButton2, ZButton3, ZButton5, ZButton6})
        presets->addWidget(b);
    right->addLayout(presets);
    auto *grouping = new QHBoxLayout;
    grouping->addWidget(new QLabel(boText(1003045, "Group by"), this));
    grouping->addWidget(ListBox1, 1);
    auto *options = new QVBoxLayout;
    options->addWidget(chk_by_items);
    options->addWidget(chk_sh2inv);
    options->addWidget(chk_select_all);
    grouping->addLayout(options);
    right->addLayout(grouping);
    auto *counter = new QHBoxLayout;
    counter->addWidget(l_no_of_orders);
    counter->addWidget(ce_no_of_orders);
    counter->addStretch(1);
    right->addLayout(counter);
    auto *filters = new QHBoxLayout;
    filters->addLayout(left, 1);
    filters->addLayout(middle, 1);
    filters->addLayout(right, 1);
    auto *actions = new QHBoxLayout;
    for (TZButton *b :
         {b_search, B_new_rec, b_mod_rec, b_view, b_notify, b_del_rec, b_reserve, b_sup_order_type,
          b_shipment_view, b_invoice_view, b_pel_plv, b_workmove, b_workmove2})
        actions->addWidget(b);
    actions->addStretch(1);
    auto *documents = new QHBoxLayout;
    for (TZButton *b : {b_create_shipment, b_create_invoice, b_shipment_invoice, b_print, b_xls, Button1,
                        b_sscsave, ZButton1, b_delete_crit})
        documents->addWidget(b);
    documents->addWidget(btn_style_help);
    documents->addStretch(1);
    documents->addWidget(b_ok);
    documents->addWidget(b_cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(filters);
    main->addLayout(actions);
    main->addWidget(dbgrid1, 1);
    main->addLayout(documents);

    // Most filters close the list until the next search.
    const auto changed = [this] { cdb_ordertypeCloseUp(); };
    for (QLineEdit *e : {e_cus_ordnum, e_memo})
        connect(e, &QLineEdit::textEdited, this, changed);
    // The start number is copied to the end of the range, so typing one number searches for just
    // that one; the end can be widened afterwards, but another edit of the start overwrites it.
    // The start date is emptied because the preset of the last 30 days would hide an older order.
    // setText does not raise textEdited, so the end field's own handler is not run.
    connect(e_from_ordnum, &QLineEdit::textEdited, this, [this](const QString &t) {
        e_to_ordnum->setText(t);
        if (!t.isEmpty())
            boClearDate(de_date_from);
        cdb_ordertypeCloseUp();
    });
    connect(e_to_ordnum, &QLineEdit::textEdited, this, changed);
    // A plate, VIN, FIN or repair order number points at certain orders whatever their age, so
    // typing one removes the lower date limit. Deleting the text does not bring the date back.
    for (QLineEdit *e : {e_licplate, e_vin, e_fin, e_wkfnumber})
        connect(e, &QLineEdit::textEdited, this, [this](const QString &t) {
            if (!t.isEmpty())
                boClearDate(de_date_from);
            cdb_ordertypeCloseUp();
        });
    // An order that already has a supplier voucher or an invoice may be partly or fully completed.
    // Those two states are therefore checked in addition to the ones already set, or the search
    // could miss the order.
    for (QLineEdit *e : {e_supply_number, e_invno})
        connect(e, &QLineEdit::textEdited, this, [this](const QString &t) {
            if (!t.isEmpty())
                boClearDate(de_date_from);
            if (!m_updating) {
                chk_state_reszben_telj->setChecked(true);
                chk_state_teljesitett->setChecked(true);
            }
            cdb_ordertypeCloseUp();
        });
    // A date typed by hand forgets the pair's preset.
    TZDateEdit *const froms[3] = {de_date_from, de_estdate_from, de_reserved_from};
    // These arrays run in parallel with froms, and the index is also the one into m_presets: 0 for
    // the order date, 1 for the planned date, 2 for the reservation date. A new pair needs an
    // entry in each of them.
    TZDateEdit *const tos[3] = {de_date_to, de_estdate_to, de_reserved_to};
    TZButton *const presetButtons[3] = {rb_date, rb_estdate, btn_reserved_date};
    const int titles[3] = {1003041, 1011863, 2003003};
    const char *titleTexts[3] = {"Order date", "Terv.telj.dátum", "Foglalás dátum"};
    for (int pairIndex = 0; pairIndex < 3; ++pairIndex) {
        for (TZDateEdit *d : {froms[pairIndex], tos[pairIndex]})
            connect(d, &QLineEdit::textChanged, this, [this, pairIndex] {
                // Dates set by the program, such as by the interval dialog or the clearing of the
                // criteria, also raise textChanged. The flag keeps them from being taken for
                // typing, which would forget the preset and close the list.
                if (m_updating)
                    return;
                m_presets[pairIndex] = -1;
                cdb_ordertypeCloseUp();
            });
        // The dates, title and text are captured by value, because the arrays are locals of the
        // constructor and are gone when the button is clicked. The flag is held while the dialog
        // writes into the date fields, so that the preset it returns is not reset to -1 by their
        // handlers. After a cancelled dialog the preset and the open list stay as they were.
        connect(presetButtons[pairIndex], &QPushButton::clicked, this,
                [this, pairIndex, from = froms[pairIndex], to = tos[pairIndex], title = titles[pairIndex],
                 text = titleTexts[pairIndex]] {
                    int preset = m_presets[pairIndex];
                    m_updating = true;
                    const bool chosen = ShowDateIntervalDialog(boText(title, text), from, to, preset);
                    m_updating = false;
                    if (!chosen)
                        return;
                    m_presets[pairIndex] = preset;
                    cdb_ordertypeCloseUp();
                });
    }
    // The signal activated comes only from the user's choice, not from setCurrentIndex. Code that
    // changes such a box must call cdb_ordertypeCloseUp itself.
    for (QComboBox *c : {cdb_site, dbc_advice, dbc_shipment_type})
        connect(c, &QComboBox::activated, this, changed);
    // A newly chosen group drops the id of the chosen part, which may belong to another group. The
    // text in the part field stays and is still passed to the filter.
    connect(cdb_artgroup, &QComboBox::activated, this, [this] {
        if (!m_updating)
            m_articleId = 0;
        cdb_ordertypeCloseUp();
    });
    connect(cdb_ordertype, &QListWidget::itemChanged, this, changed);
    connect(chk_by_part, &QCheckBox::toggled, this, changed);
    for (QCheckBox *b : m_stateBoxes)
        connect(b, &QCheckBox::toggled, this, changed);
    // Orders that are delivered but not invoiced can be partly or fully completed, so checking
    // this box adds those two states. presetStates holds m_updating to get round this and keep its
    // own set of states.
    connect(chk_sh2inv, &QCheckBox::toggled, this, [this] {
        if (!m_updating && chk_sh2inv->isChecked()) {
            chk_state_reszben_telj->setChecked(true);
            chk_state_teljesitett->setChecked(true);
        }
        cdb_ordertypeCloseUp();
    });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(chk_by_items, &QCheckBox::toggled, this, [this] { chk_by_itemsClick(); });
    // Typing a buyer or a part forgets the choice; the button, or leaving the box with a
    // text and no choice, looks it up.
    connect(ce_buyer, &QLineEdit::textEdited, this, [this] {
        if (m_updating)
            return;
        // The id belonged to the old text. With 0 the filter goes by the typed text, and the
        // delivery address goes back to the empty entry because it belonged to the former buyer.
        m_customerId = 0;
        cdb_shipmentaddress->setCurrentIndex(0);
        cdb_ordertypeCloseUp();
    });
    connect(ce_buyer, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseBuyer(); });
    // Leaving the field with a text but no chosen buyer opens the lookup. The check for Cancel
    // lets the user close the window without first being stopped by the chooser.
    connect(ce_buyer, &QLineEdit::editingFinished, this, [this] {
        if (m_customerId == 0 && !ce_buyer->text().trimmed().isEmpty() && !b_cancel->hasFocus())
            chooseBuyer();
    });
    connect(ce_article, &QLineEdit::textEdited, this, [this] {
        if (m_updating)
            return;
        m_articleId = 0;
        cdb_ordertypeCloseUp();
    });
    connect(ce_article, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseArticle(); });
    connect(ce_supplier, &QLineEdit::textEdited, this, changed);
    // The supplier is looked up by the chooser; the list filters by its name.
    const auto chooseSupplier = [this] {
        int chosen = 0;
        ChooseCustomer(chosen, ce_supplier, nullptr, nullptr);
        cdb_ordertypeCloseUp();
    };
    connect(ce_supplier, &TZCustomComboEdit::OnButtonClick, this, chooseSupplier);
    for (QListWidget *l : {dbc_custype, dbc_usr, cdb_sup_order_type, dbc_brands})
        connect(l, &QListWidget::itemChanged, this, changed);
    // Typing makes the stored agent invalid. Unlike the buyer, the agent is filtered by id only,
    // so a typed text without a choice from the list does not narrow the search.
    connect(ce_agent, &QLineEdit::textEdited, this, [this] {
        m_agentId = 0;
        cdb_ordertypeCloseUp();
    });
    connect(ce_agent, &TZCustomComboEdit::OnButtonClick, this, [this] {
        // The chooser's agent list (kind 120).
        QString text = ce_agent->text();
        const int chosen = TNeighbourServices::ChooseCustomer(this, m_agentId, text, 120);
        if (chosen > 0) {
            m_agentId = chosen;
            ce_agent->setText(text);
        }
        cdb_ordertypeCloseUp();
    });
    connect(b_prjsel, &QPushButton::clicked, this, [this] {
        // The selector works on copies, so a cancelled choice leaves the project code and the
        // shown name as they were. The code is what filters; the name is only for display.
        QString code = m_projectCode, name;
        if (!TNeighbourServices::SelectProjectForSearch(this, code, name))
            return;
        m_projectCode = code;
        e_project->setText(name);
        cdb_ordertypeCloseUp();
    });
    // The legend of the colour the completed rows are drawn with.
    connect(btn_style_help, &QPushButton::clicked, this,
            [this] { TPartsServices::ShowStyleHelp(this, {40}, {}); });
    connect(cdb_shipmentaddress, &QComboBox::activated, this, changed);
    connect(b_sscsave, &QPushButton::clicked, this, [this] { b_sscsaveClick(); });
    connect(ZButton1, &QPushButton::clicked, this, [this] { ZButton1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Notify, Modify and View share one routine, which is told by the button it receives which of
    // them was pressed.
    connect(b_notify, &QPushButton::clicked, this, [this] { b_mod_recClick(b_notify); });
    connect(b_pel_plv, &QPushButton::clicked, this, [this] { b_pel_plvClick(); });
    connect(b_workmove, &QPushButton::clicked, this, [this] { b_workmoveClick(true); });
    connect(b_workmove2, &QPushButton::clicked, this, [this] { b_workmoveClick(false); });
    dbgrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // itemmenuPopup first decides which actions apply. The menu opens only when at least one of
    // them is visible, so no empty frame appears. The position arrives in the grid's viewport
    // coordinates and is mapped to the screen.
    connect(dbgrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        itemmenuPopup();
        if (m_mod_project->isVisible() || m_mod_agent->isVisible())
            itemmenu->popup(dbgrid1->viewport()->mapToGlobal(at));
    });
    connect(m_mod_project, &QAction::triggered, this, [this] { m_mod_projectClick(); });
    connect(m_mod_agent, &QAction::triggered, this, [this] { m_mod_agentClick(); });
    // The preset buttons replace the whole set of states instead of adding to it. The array starts
    // with every state off, and only the listed ones are set.
    connect(ZButton2, &QPushButton::clicked, this, [this] {
        TBuyOrderStates s{};
        s[bosRecorded] = true;
        presetStates(s, false);
    });
    connect(ZButton3, &QPushButton::clicked, this, [this] {
        TBuyOrderStates s{};
        for (int i : {bosApproved, bosSent, bosPartlyArrived, bosArrived, bosNotified, bosPartlyCompleted})
            s[i] = true;
        presetStates(s, false);
    });
    connect(ZButton5, &QPushButton::clicked, this, [this] {
        TBuyOrderStates s{};
        for (int i : {bosPartlyArrived, bosArrived, bosNotified})
            s[i] = true;
        presetStates(s, false);
    });
    // No state is checked here; only the "not yet invoiced" box narrows the list.
    connect(ZButton6, &QPushButton::clicked, this, [this] { presetStates(TBuyOrderStates{}, true); });
    // Works only on an open list of items. The flag is held because selecting or clearing all rows
    // can move the focus, and q_itemitemAfterScroll should not run for such moves.
    connect(chk_select_all, &QCheckBox::toggled, this, [this](bool on) {
        if (!listOpen() || !m_itemMode || m_updating)
            return;
        m_updating = true;
        on ? dbgrid1->SelectAll() : dbgrid1->ClearSelection();
        m_updating = false;
    });
    // Taking the focus first ends the edit in the current field, so the buyer lookup hanging on
    // editingFinished runs before the filter is read. Afterwards the grid gets the focus, where
    // Insert, Ctrl+Enter and Delete act on orders.
    connect(b_search, &QPushButton::clicked, this, [this] {
        b_search->setFocus();
        refresh();
        dbgrid1->setFocus();
    });
    // The flag stays set while the window closes. Handlers set off by the closing then cannot call
    // cdb_ordertypeCloseUp with effect, so the list is still open when ShowBuyerOrders reads the
    // selection through ChosenIds.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        m_updating = true;
        accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(B_new_rec, &QPushButton::clicked, this, [this] { B_new_recClick(); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_mod_recClick(b_mod_rec); });
    connect(b_view, &QPushButton::clicked, this, [this] { b_mod_recClick(b_view); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(); });
    connect(b_reserve, &QPushButton::clicked, this, [this] { b_reserveClick(); });
    connect(b_sup_order_type, &QPushButton::clicked, this, [this] { b_sup_order_typeClick(); });
    connect(b_shipment_view, &QPushButton::clicked, this, [this] { b_shipment_viewClick(); });
    connect(b_invoice_view, &QPushButton::clicked, this, [this] { b_invoice_viewClick(); });
    connect(b_create_shipment, &QPushButton::clicked, this, [this] { create_voucher(false); });
    connect(b_create_invoice, &QPushButton::clicked, this, [this] { create_voucher(true); });
    connect(b_shipment_invoice, &QPushButton::clicked, this, [this] { b_shipment_invoiceClick(); });
    connect(b_delete_crit, &QPushButton::clicked, this, [this] { b_delete_critClick(); });
    // Printing and the XLS export share this call. Only the print carries the description of the
    // filter; the export gets an empty text.
    const auto exportPrint = [this](bool print) {
        ShowGridExportPrint(this, dbgrid1, boText(1003036, "Buyer orders"),
                            print ? FilterDescription() : QString(), print, !print);
    };
    connect(b_print, &QPushButton::clicked, this, [exportPrint] { exportPrint(true); });
    connect(b_xls, &QPushButton::clicked, this, [exportPrint] { exportPrint(false); });
    connect(dbgrid1, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { q_itemitemAfterScroll(); });
    // In choose mode a double click takes the row; otherwise it opens the order for viewing. Ok is
    // tested for being enabled too, so when it is visible but disabled the click falls through to
    // View.
    connect(dbgrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_ok->isVisible() && b_ok->isEnabled())
            b_ok->click();
        else if (b_view->isEnabled())
            b_view->click();
    });
    // Completed rows (state 80) are drawn in style 40's colours.
    dbgrid1->OnCustomDrawCell = [this](int row, int, bool selected, QColor &textColor, QColor &brushColor) {
        const TField *state =
            m_list->Active() ? m_list->FindField(QStringLiteral("order_state_id")) : nullptr;
        const int position = dbgrid1->RowPosition(row);
        if (state && position >= 0 && m_list->ValueAt(position, state).toInt() == 80)
            ApplyGridRowStyle(textColor, brushColor, 40, selected, row == dbgrid1->FocusedRowIndex());
    };
    connect(Timer_b, &QTimer::timeout, this, [this] { get_no_of_orders(); });

    // Creation: grouping "voucher", the last 30 days, the counter where the installation asks for it.
    m_updating = true;
    ListBox1->setCurrentRow(bogVoucher);
    // The server's date is preferred, so a wrong clock on the workstation does not shift the
    // range; the local clock serves only without the data module. Both ends are set: on 31 March
    // the range starts on 1 March.
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    de_date_from->SetDate(qiro::ToDateTime(today.addDays(-30)));
    de_date_to->SetDate(qiro::ToDateTime(today));
    m_updating = false;
    // The parameter holds minutes and the timer wants milliseconds: 5 becomes 300000. At 0 or
    // below the counter stays hidden and the timer is never started. The first count is fetched at
    // once, because the first tick comes only after a full interval.
    const int refreshMinutes = dm ? dm->GetSysParamInt(QStringLiteral("buyorder_refresh_time")) : 0;
    ce_no_of_orders->setVisible(refreshMinutes > 0);
    l_no_of_orders->setVisible(refreshMinutes > 0);
    if (refreshMinutes > 0) {
        get_no_of_orders();
        Timer_b->setInterval(refreshMinutes * 60000);
        Timer_b->start();
    }
    dbc_shipment_type->setVisible(dm && dm->GetSysParamInt(QStringLiteral("shipment_rezsi")) > 0);
    cdb_shipmentaddress->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("shaddress_buyorder")));
    const bool projects = dm && dm->GetSysParamFlag(QStringLiteral("project_exists"));
    e_project->setVisible(projects);
    b_prjsel->setVisible(projects);
    const bool agents = dm && dm->GetSysParamFlag(QStringLiteral("use_agent"));
    // The buyer and agent fields search by themselves after this many typed characters.
    const int autoSearch = dm ? std::max(0, dm->GetSysParamInt(QStringLiteral("auto_cussearch_char"))) : 0;
    ce_buyer->SetAutoClickLength(autoSearch);
    ce_agent->SetAutoClickLength(autoSearch);
    ce_agent->setVisible(agents);
    l_agent->setVisible(agents);
    const bool supTypes = dm && dm->GetSysParamInt(QStringLiteral("default_sup_order_type")) > 0;
    cdb_sup_order_type->setVisible(supTypes);
    b_sup_order_type->setVisible(supTypes);
    // The importer's parts portal: for the importer systems with the right.
    b_pel_plv->setVisible((m_systemType == 4 || m_systemType == 5) &&
                          WsRight(QStringLiteral("secmf_plv_order_send_to_pel"), false));
    // In system type 4 the button sends reservations back, so its caption changes, and it works
    // only for orders of this customer, which q_itemitemAfterScroll compares with the row.
    if (m_systemType == 4) {
        m_portalCustomer = dm ? dm->GetSysParamInt(QStringLiteral("QDP_QDL_customer")) : 0;
        b_pel_plv->setText(boText(1011748, "Foglalás visszaküldés"));
    }
    // A user without the right cannot change the brand checks. The current brand, checked just
    // below, still filters the list, because boChecked reads disabled lists too.
    dbc_brands->setEnabled(WsRight(QStringLiteral("modify_system_brand"), false));
    if (dm && dm->CurrentBrandId() > 0)
        for (int i = 0; i < dbc_brands->count(); ++i)
            if (dbc_brands->item(i)->data(Qt::UserRole).toInt() == dm->CurrentBrandId())
                dbc_brands->item(i)->setCheckState(Qt::Checked);
    // Hidden filters take their captions along.
    for (QWidget *w : std::initializer_list<QWidget *>{dbc_shipment_type, cdb_sup_order_type})
        middle->setRowVisible(w, !w->isHidden());
    left->setRowVisible(cdb_shipmentaddress, !cdb_shipmentaddress->isHidden());
    left->setRowVisible(project, !e_project->isHidden());
    // Nothing acts on rows before the first list.
    for (TZButton *b : {b_reserve, b_sup_order_type, b_shipment_view, b_invoice_view, b_create_shipment,
                        b_create_invoice, b_shipment_invoice, b_pel_plv})
        b->setEnabled(false);
    set_fields();
    chk_by_itemsClick();
    cdb_ordertypeCloseUp();
    resize(1200, 700);
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
        m_updating = true;
        crm->LoadFormDimensions(this);
        m_updating = false;
    }
}

// Ok and Cancel both end here, since QDialog's accept and reject call done. The grid layout is
// stored only while a list with rows is open. ListBox1Click and chk_by_itemsClick close the list
// when they change the layout name, so columns of one grouping are not saved under the name of
// another.
void Tbuyorder_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance()) {
        crm->SaveFormDimensions(this, QString(), true);
        if (m_list->Active() && m_list->RecordCount() > 0)
            crm->SaveGridLayout(m_layoutName, dbgrid1);
    }
    TZForm::done(result);
}

// The members m_source and m_list are destroyed before the base class deletes the child widgets.
// The grid therefore has to let go of the source here, or it would still point at it in its own
// destructor.
Tbuyorder_frm::~Tbuyorder_frm()
{
    dbgrid1->SetDataSource(nullptr);
}

// Creates the filter boxes and fills them from the server. The combo boxes take one choice and the
// check lists several. A query that fails leaves its own box empty and the others go on, so the
// window still opens.
void Tbuyorder_frm::fillLists()
{
    cdb_site = boCombo(this, "cdb_site",
                       QStringLiteral("select site_id id, site_name description from site order by site_id"));
    cdb_artgroup =
        boCombo(this, "cdb_artgroup",
                QStringLiteral("select artgroup_id id, description from artgroup where deleted is null "
                               "order by description"));
    dbc_advice =
        boCombo(this, "dbc_advice",
                QStringLiteral("select item_id id, description from code_list where list_name = 'foremen' "
                               "and deleted is null order by description"));
    dbc_shipment_type =
        boCombo(this, "dbc_shipment_type",
                QStringLiteral("select item_id id, description from code_list where list_name = "
                               "'shipment_type' and deleted is null order by item_id"));
    // Each line carries its id under Qt::UserRole, where boChecked and ApplyArgs look for it. The
    // signals are connected only after fillLists, so setting the first check states here has no
    // side effects.
    const auto checkList = [this](const char *name, const QString &sql) {
        auto *list = new QListWidget(this);
        list->setObjectName(QLatin1String(name));
        list->setMaximumHeight(70);
        try {
            for (const QVariantMap &row : WsRows(sql)) {
                auto *item = new QListWidgetItem(row.value(QStringLiteral("DESCRIPTION")).toString(), list);
                item->setData(Qt::UserRole, row.value(QStringLiteral("ID")).toInt());
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
        } catch (const std::exception &) {
        }
        return list;
    };
    cdb_ordertype =
        checkList("cdb_ordertype", QStringLiteral("select item_id id, description from code_list where "
                                                  "list_name = 'bordtype' and deleted is null order by "
                                                  "item_id"));
    dbc_custype = checkList(
        "dbc_custype", QStringLiteral("select custype_id id, description from custype where deleted is null "
                                      "order by description"));
    dbc_usr = checkList("dbc_usr",
                        QStringLiteral("select usr_id id, usr_name description from usr where enabled is "
                                       "not null order by usr_name"));
    cdb_sup_order_type =
        checkList("cdb_sup_order_type",
                  QStringLiteral("select item_id id, description from code_list where list_name = "
                                 "'sup_order_type' and deleted is null order by item_id"));
    dbc_brands =
        checkList("dbc_brands", QStringLiteral("select brand_id id, brand description from ncar_brand where "
                                               "deleted is null order by brand"));
    try {
        // The state captions come from the session's cached list of order states.
        Tbase_datas_modul *base = Tbase_datas_modul::Instance();
        TDataSet *states = base ? base->GetOrderStateDS(QStringLiteral("y"), QString())->DataSet() : nullptr;
        const TField *caption =
            states && states->Active() ? states->FindField(QStringLiteral("DESCRIPTION")) : nullptr;
        // The server's captions are taken only when their number matches the boxes, as row i is
        // used for box i; otherwise the built-in captions stay. q_itemitemAfterScroll compares
        // these captions with the state names in the rows, so they do more than label the boxes.
        if (caption && states->RecordCount() == bosCount)
            for (int i = 0; i < bosCount; ++i)
                m_stateBoxes[i]->setText(states->ValueAt(i, caption).toString());
    } catch (const std::exception &) {
    }
}

bool Tbuyorder_frm::listOpen() const
{
    return m_list->Active();
}

// Reads a column of the focused row. The result is an invalid QVariant when the list is closed or
// empty, the column is not in the query, or the focus is on a group row. Callers turn that into 0
// or an empty text, so for an id 0 means "no such row or value".
QVariant Tbuyorder_frm::rowValue(const char *field) const
{
    if (!m_list->Active() || m_list->RecordCount() == 0)
        return QVariant();
    const TField *f = m_list->FindField(QString::fromLatin1(field));
    const int row = dbgrid1->FocusedRowIndex();
    const int position = row >= 0 ? dbgrid1->RowPosition(row) : -1;
    return f && position >= 0 ? m_list->ValueAt(position, f) : QVariant();
}

// Tells a column that is absent from the current query from one that is merely empty, which
// rowValue cannot do.
bool Tbuyorder_frm::hasColumn(const char *field) const
{
    return m_list->Active() && m_list->FindField(QString::fromLatin1(field));
}

// Turns grid rows, which include group headings, into positions in the data set. When the
// selection holds no data row, the focused row counts as the selection. The result is empty when
// that is a group heading as well, so callers must be ready for no rows.
QList<int> Tbuyorder_frm::selectedPositions() const
{
    // Data rows only; group rows are left out.
    QList<int> out;
    for (int row : dbgrid1->SelectedRows())
        if (dbgrid1->RowPosition(row) >= 0)
            out << dbgrid1->RowPosition(row);
    if (out.isEmpty() && dbgrid1->FocusedRowIndex() >= 0 &&
        dbgrid1->RowPosition(dbgrid1->FocusedRowIndex()) >= 0)
        out << dbgrid1->RowPosition(dbgrid1->FocusedRowIndex());
    return out;
}

// Copies the selected records into plain values, so the choice can be evaluated without the grid.
// A column that the current query lacks gives 0 for an id and goes through FromString as an empty
// text for a quantity.
QList<TBuyOrderRow> Tbuyorder_frm::selectedRows() const
{
    QList<TBuyOrderRow> rows;
    if (!m_list->Active())
        return rows;
    const auto cell = [this](int position, const char *name) {
        const TField *f = m_list->FindField(QString::fromLatin1(name));
        return f ? m_list->ValueAt(position, f) : QVariant();
    };
    for (int p : selectedPositions()) {
        TBuyOrderRow r;
        r.headId = cell(p, "buyer_order_head_id").toInt();
        r.itemId = cell(p, "buyer_order_id").toInt();
        r.orderTypeId = cell(p, "order_type_id").toInt();
        r.stateId = cell(p, "order_state_id").toInt();
        r.customerId = cell(p, "cus_id").toInt();
        r.oq = qiro::Decimal::FromString(cell(p, "oq").toString());
        r.coq = qiro::Decimal::FromString(cell(p, "coq").toString());
        r.rq = qiro::Decimal::FromString(cell(p, "rq").toString());
        rows << r;
    }
    return rows;
}

TBuyOrderStates Tbuyorder_frm::CheckedStates() const
{
    TBuyOrderStates s{};
    for (int i = 0; i < bosCount; ++i)
        s[i] = m_stateBoxes[i]->isChecked();
    return s;
}

// Each box that really changes raises toggled, which closes the list. Callers that set several
// criteria hold m_updating and close the list once at the end.
void Tbuyorder_frm::SetStates(const TBuyOrderStates &states)
{
    for (int i = 0; i < bosCount; ++i)
        m_stateBoxes[i]->setChecked(states[i]);
}

// The states are left alone when the caller of the window locked their group. The flag must be
// held around both steps: checking chk_sh2inv would otherwise add the two completed states to the
// preset. The list is closed once, after the flag is released.
void Tbuyorder_frm::presetStates(const TBuyOrderStates &states, bool notInvoiced)
{
    m_updating = true;
    if (gb_states->isEnabled())
        SetStates(states);
    chk_sh2inv->setChecked(notInvoiced && chk_sh2inv->isEnabled());
    enable_kiertesit();
    m_updating = false;
    cdb_ordertypeCloseUp();
}

void Tbuyorder_frm::enable_kiertesit()
{
    // The notified state is a state of heads only.
    const bool heads = ListBox1->currentRow() == bogVoucher && !chk_by_items->isChecked();
    chk_state_kiertesitve->setEnabled(heads && gb_states->isEnabled());
    // A disabled box is still read by CheckedStates, so the check has to go as well, or an item
    // list would be filtered by a state the user cannot switch off.
    if (!heads)
        chk_state_kiertesitve->setChecked(false);
}

// Switching to whole vouchers drops the part and its group, since these filters belong to items.
// The "not yet invoiced" filter is offered for item lists and for vouchers, and is cleared for the
// other groupings. set_fields comes last and puts the default columns of the new grouping in
// place.
void Tbuyorder_frm::ListBox1Click()
{
    if (m_updating)
        return;
    const bool items = chk_by_items->isChecked();
    if (ListBox1->currentRow() == bogVoucher && !items) {
        cdb_artgroup->setCurrentIndex(0);
        ce_article->clear();
        m_articleId = 0;
    }
    const bool noteFilter = items || ListBox1->currentRow() == bogVoucher;
    if (!noteFilter)
        chk_sh2inv->setChecked(false);
    chk_sh2inv->setEnabled(noteFilter);
    enable_kiertesit();
    cdb_ordertypeCloseUp();
    set_fields();
}

// Runs on the user's click and also directly from the constructor and ApplyArgs, because
// setChecked raises no signal when the value stays the same. With m_updating set it only adjusts
// what is enabled and keeps the part, project and supplier just filled in; on a real click those
// item filters are emptied.
void Tbuyorder_frm::chk_by_itemsClick()
{
    cdb_ordertypeCloseUp();
    const bool items = chk_by_items->isChecked();
    if (items) {
        chk_sh2inv->setEnabled(true);
    } else {
        chk_select_all->setChecked(false);
        if (!m_updating) {
            ce_article->clear();
            m_articleId = 0;
            m_projectCode.clear();
            e_project->clear();
            cdb_artgroup->setCurrentIndex(0);
            ce_supplier->clear();
        }
        if (ListBox1->currentRow() != bogVoucher) {
            chk_sh2inv->setChecked(false);
            chk_sh2inv->setEnabled(false);
        }
    }
    for (QWidget *w :
         std::initializer_list<QWidget *>{chk_select_all, ce_article, cdb_artgroup, ce_supplier, b_prjsel})
        w->setEnabled(items);
    dbgrid1->SetMultiSelect(chk_select_all->isVisible() && items);
    enable_kiertesit();
    if (!m_updating)
        set_fields();
}

// A cancelled chooser changes nothing, so a former choice or typed text stays. After a choice the
// delivery addresses are loaded again, as they belong to the buyer.
void Tbuyorder_frm::chooseBuyer()
{
    int chosen = 0;
    if (!ChooseCustomer(chosen, ce_buyer, nullptr, nullptr))
        return;
    m_customerId = chosen;
    loadShipmentAddresses();
    cdb_ordertypeCloseUp();
}

// Rebuilds the address list for the current buyer and keeps the selected address if it is still in
// the list. If address 12 was selected and the new buyer has none with that id, findData gives -1
// and max turns it into 0, the empty entry. With no buyer or a hidden box only the empty entry is
// left and no query is sent.
void Tbuyorder_frm::loadShipmentAddresses()
{
    const int keep = cdb_shipmentaddress->currentData().toInt();
    cdb_shipmentaddress->clear();
    cdb_shipmentaddress->addItem(QString(), 0);
    if (m_customerId <= 0 || cdb_shipmentaddress->isHidden())
        return;
    for (const QVariantMap &row : WsRows(
             QStringLiteral("select a.cus_address_id id, trim(a.cus_postcode || ' ' || a.cus_city || ' ' || "
                            "a.cus_address) description from cus_address a where a.cus_id = :cusid order by "
                            "a.cus_address_id"),
             {{QStringLiteral("cusid"), m_customerId}}))
        cdb_shipmentaddress->addItem(row.value(QStringLiteral("DESCRIPTION")).toString(),
                                     row.value(QStringLiteral("ID")).toInt());
    cdb_shipmentaddress->setCurrentIndex(std::max(0, cdb_shipmentaddress->findData(keep)));
}

// The group selected in its box is passed along to the search. A cancelled or fruitless search
// sets the id to 0, and the filter then goes by the text. A found part switches to item lists,
// because the part filter is enabled only there.
void Tbuyorder_frm::chooseArticle()
{
    TArticleIntoEdit request;
    request.owner = this;
    request.edit = ce_article;
    request.articleGroupId = cdb_artgroup->currentData().toInt();
    m_articleId =
        TPartsServices::SearchArticleIntoEdit(request) && request.articleId > 0 ? request.articleId : 0;
    if (m_articleId > 0)
        chk_by_items->setChecked(true);
    cdb_ordertypeCloseUp();
}

// Sets the default columns and the layout name for the current grouping and item switch. It
// overwrites m_fields, so a user's own choice of columns does not survive a change of grouping. A
// missing selection (row -1) counts as row 0.
void Tbuyorder_frm::set_fields()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int grouping = std::max(0, ListBox1->currentRow());
    m_fields = BuyOrderDefaultFields(grouping, chk_by_items->isChecked(),
                                     dm && dm->GetSysParamFlag(QStringLiteral("project_exists")));
    m_layoutName = BuyOrderLayoutName(grouping, chk_by_items->isChecked());
}

// The common end of a changed criterion: it closes the list, so that no row of the old filter can
// be acted on, and makes Search the default button. The remembered ids are dropped too, so the
// next search starts on the first row. While m_updating is set it does nothing, and whoever sets
// the flag must call it afterwards if the criteria changed.
void Tbuyorder_frm::cdb_ordertypeCloseUp()
{
    if (m_updating)
        return;
    m_list->SetActive(false);
    for (TZButton *b : {b_xls, b_print, b_ok, b_mod_rec, b_del_rec, b_view, b_notify})
        b->setEnabled(false);
    b_search->setEnabled(true);
    b_search->setDefault(true);
    m_currentItemId = m_currentHeadId = 0;
}

// Counts the order heads in state 10 in the whole database, independent of the filters in the
// window.
void Tbuyorder_frm::get_no_of_orders()
{
    const QVariantMap row =
        WsRow(QStringLiteral("select count(*) db from buyer_order_head where order_state_id = :pstate"),
              {{QStringLiteral("pstate"), 10}});
    ce_no_of_orders->setText(row.value(QStringLiteral("DB")).toString());
}

// Gathers the filters into one structure, has the SQL built from it, rebuilds the columns, opens
// the list and sets the buttons. Unlike cdb_ordertypeCloseUp it keeps the remembered ids, so
// calling it directly returns to the same order. A number that cannot be split ends it early with
// the list closed.
void Tbuyorder_frm::refresh()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    m_updating = true;
    // Releases the flag on every way out, including the early returns and an exception from the
    // query. Without it the handlers would stay silent for the rest of the window's life.
    const auto done = qScopeGuard([this] { m_updating = false; });
    m_list->SetActive(false);
    for (TZButton *b : {b_del_rec, b_reserve, b_sup_order_type, b_shipment_view, b_invoice_view,
                        b_create_shipment, b_create_invoice, b_shipment_invoice})
        b->setEnabled(false);
    m_headMode = false;
    if (ListBox1->currentRow() < 0)
        ListBox1->setCurrentRow(bogVoucher);
    if (m_fields.isEmpty())
        set_fields();
    TBuyOrderListFilter f;
    f.grouping = ListBox1->currentRow();
    f.byItems = chk_by_items->isChecked();
    f.customerId = m_customerId;
    f.buyerText = ce_buyer->text();
    f.shipmentTypeId = dbc_shipment_type->isVisible() ? dbc_shipment_type->currentData().toInt() : 0;
    f.orderTypes = boChecked(cdb_ordertype);
    f.customerTypes = boChecked(dbc_custype);
    f.users = boChecked(dbc_usr);
    // isVisibleTo tells whether the box shows once the window does, so it is also right when
    // ApplyArgs starts a search before exec. A hidden agent or address field passes 0, so a value
    // the user cannot see does not filter.
    f.supOrderTypesShown = cdb_sup_order_type->isVisibleTo(this);
    f.supOrderTypes = boChecked(cdb_sup_order_type);
    f.brands = boChecked(dbc_brands);
    f.agentId = ce_agent->isVisibleTo(this) ? m_agentId : 0;
    f.shipmentAddressId =
        cdb_shipmentaddress->isVisibleTo(this) ? cdb_shipmentaddress->currentData().toInt() : 0;
    // The order number range.
    TBuyOrderVoucherNumber from, to;
    if (!boSplit(e_from_ordnum->text(), from) || !boSplit(e_to_ordnum->text(), to))
        return;
    // When an order date is given, it limits the period, and the year that came out of the split
    // number is set to 0. Each end is handled by itself: with only a start date, the end number
    // keeps its year.
    if (boDateValue(de_date_from).isValid())
        from.year = 0;
    if (boDateValue(de_date_to).isValid())
        to.year = 0;
    Tdata_mod::BuildRangeConditions(f.orderNumberRange, QStringLiteral(" and "),
                                    QStringLiteral("h.order_prefix"), QStringLiteral("h.order_year"),
                                    QStringLiteral("h.order_serial"), from.prefix, to.prefix, from.year,
                                    to.year, from.serial, to.serial);
    f.orderNumberGiven =
        !e_from_ordnum->text().trimmed().isEmpty() || !e_to_ordnum->text().trimmed().isEmpty();
    f.siteId = cdb_site->currentData().toInt();
    f.states = CheckedStates();
    f.sellNotReservedOrders = dm->GetSysParamFlag(QStringLiteral("sell_not_reserved_orders"));
    // m_partsLessOnly works for a single search: the date filters are left out, and the flag is
    // cleared further down once it is copied into the filter. The next search uses the dates
    // again.
    if (!m_partsLessOnly) {
        f.orderDateFrom = boDateValue(de_date_from);
        f.orderDateTo = boDateValue(de_date_to);
        f.estDateFrom = boDateValue(de_estdate_from);
        f.estDateTo = boDateValue(de_estdate_to);
        f.reservedFrom = boDateValue(de_reserved_from);
        f.reservedTo = boDateValue(de_reserved_to);
    }
    f.customerOrderNumber = e_cus_ordnum->text();
    f.memo = e_memo->text();
    if (!boSplit(e_supply_number->text(), f.supplierVoucher) || !boSplit(e_invno->text(), f.invoice))
        return;
    if (!boSplit(e_wkfnumber->text(), f.repairOrder)) {
        e_wkfnumber->setFocus();
        return;
    }
    f.supplierText = ce_supplier->text();
    f.articleId = m_articleId;
    f.artGroupId = cdb_artgroup->currentData().toInt();
    f.articleText = ce_article->text();
    f.partAnywhere = chk_by_part->isChecked();
    f.partsLessOnly = m_partsLessOnly;
    m_partsLessOnly = false;
    f.plate = e_licplate->text();
    f.vin = e_vin->text();
    f.fin = e_fin->text();
    f.foremanId = dbc_advice->currentData().toInt();
    f.projectCode = m_projectCode;
    f.excludeTemporary = m_excludeTemporary;
    f.notInvoicedNote = chk_sh2inv->isChecked();
    f.storeMix = dm->GetSysParamFlag(QStringLiteral("store_mix"));
    f.changeGroupEnable = dm->GetSysParamFlag(QStringLiteral("change_group_enable"));
    f.useAgent = dm->GetSysParamFlag(QStringLiteral("use_agent"));
    f.shipmentAddressShown = dm->GetSysParamFlag(QStringLiteral("shaddress_buyorder"));
    f.systemType = m_systemType;
    f.chosenFields = m_fields;
    f.langId = WsLangId();
    f.nlsSort = dm->CurrentLanguageData().language_nls_sort.trimmed();
    const TBuyOrderListSql sql = BuildBuyOrderListSql(f);
    // The builder may settle on another grouping than the one asked for. The selection follows it,
    // and since m_updating is set, ListBox1Click returns at once and does not reset the filters or
    // columns in the middle of the search.
    if (sql.grouping != f.grouping)
        ListBox1->setCurrentRow(sql.grouping);
    // These modes come from the built SQL and not from the boxes. Later code asks them which kind
    // of row the list holds; for the other groupings both are false and row actions stay off.
    m_itemMode = sql.itemMode;
    m_headMode = sql.headMode;
    m_list->SetSql(sql.lines);
    for (const auto &p : sql.params)
        qiro::masterdata::SetRegisterParam(*m_list, p.first, p.second);
    // The grid's columns from the chosen fields.
    while (dbgrid1->ColumnCount() > 0)
        dbgrid1->DeleteColumn(dbgrid1->GetColumn(0));
    TBuyOrderColumnFlags flags;
    flags.notReserveOrders = dm->GetSysParamFlag(QStringLiteral("not_reserve_orders"));
    flags.useAgent = f.useAgent;
    flags.shipmentAddress = f.shipmentAddressShown;
    flags.autoCusCode = dm->GetSysParamFlag(QStringLiteral("auto_cuscode"));
    flags.storeMix = f.storeMix;
    flags.changeGroupEnable = f.changeGroupEnable;
    flags.systemType = m_systemType;
    for (const QString &field : m_fields) {
        const int i = BuyOrderColumnIndex(field);
        // A field name unknown to the column table is skipped, so an outdated name in a set of
        // fields does not stop the list.
        if (i < 0)
            continue;
        const TBuyOrderColumn &c = BuyOrderColumns().at(i);
        TZcxGridDBColumn *column = dbgrid1->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(boText(c.textId, c.title));
        // The state column gets a width of 80 in the list of heads and the table's width
        // elsewhere. A width of 0 in the table means that the grid's own default stays.
        const bool stateWide = field == QLatin1String("STATENAME") && m_headMode;
        if (c.width > 0 || stateWide)
            column->SetWidth(stateWide ? 80 : c.width);
        column->SetVisible(BuyOrderColumnVisible(field, flags));
        if (field == QLatin1String("OQ") || field == QLatin1String("COQ") || field == QLatin1String("RQ"))
            column->FooterKind = qiro::grid::skSum;
    }
    m_list->SetActive(true);
    // The saved layout is applied only now, as it needs the columns to exist; it can override the
    // widths set above.
    if (Tcrm_Data_Mod *crm = Tcrm_Data_Mod::Instance())
        crm->LoadGridLayout(m_layoutName, dbgrid1);
    // The row to focus: the current item or head, else the first.
    const int rows = m_list->RecordCount();
    // Looks for the row with the remembered item or head, skipping group rows, whose position is
    // below 0. With no remembered id, key stays null, the loop does not run and row 0 is focused.
    // The same happens when the order has left the list.
    if (rows > 0) {
        int focus = 0;
        const TField *key = nullptr;
        int wanted = 0;
        if (m_itemMode && m_currentItemId > 0) {
            key = m_list->FindField(QStringLiteral("buyer_order_id"));
            wanted = m_currentItemId;
        } else if (m_headMode && m_currentHeadId > 0) {
            key = m_list->FindField(QStringLiteral("buyer_order_head_id"));
            wanted = m_currentHeadId;
        }
        for (int r = 0; key && r < dbgrid1->RowCount(); ++r)
            if (dbgrid1->RowPosition(r) >= 0 &&
                m_list->ValueAt(dbgrid1->RowPosition(r), key).toInt() == wanted) {
                focus = r;
                break;
            }
        dbgrid1->SetFocusedRowIndex(focus);
    }
    // Must be released before the next call, because q_itemitemAfterScroll returns at once while
    // the flag is set and the buttons would keep the state of the old row.
    m_updating = false;
    q_itemitemAfterScroll();
    const bool any = rows > 0;
    // After a search the button goes off until a criterion changes, since cdb_ordertypeCloseUp
    // turns it on again. In system types 4 and 5 it stays on, so the same search can be repeated.
    b_search->setEnabled(m_systemType == 4 || m_systemType == 5);
    b_search->setDefault(b_search->isEnabled());
    b_ok->setEnabled(any && m_itemMode);
    chk_select_all->setEnabled(any && m_itemMode);
    b_xls->setEnabled(any);
    b_print->setEnabled(any);
    b_view->setEnabled(any && (m_itemMode || m_headMode));
}

// Sets the row buttons from the focused row and remembers its ids for the next refresh. It runs on
// each change of the focused row and at the end of refresh. Missing columns and group rows read as
// 0 or empty, which switches off the buttons that need a positive id.
void Tbuyorder_frm::q_itemitemAfterScroll()
{
    if (m_updating || !m_list->Active() || (!m_itemMode && !m_headMode))
        return;
    const bool any = m_list->RecordCount() > 0;
    const bool editable = any && !m_readOnly;
    const auto dec = [this](const char *f) { return qiro::Decimal::FromString(rowValue(f).toString()); };
    const int state = rowValue("order_state_id").toInt();
    if (m_itemMode) {
        m_currentItemId = rowValue("buyer_order_id").toInt();
        // Allowed in a read-only window never, otherwise when rq or free is above zero. The column
        // unit_multiplayer must be part of the query as well.
        b_reserve->setEnabled(!m_readOnly && hasColumn("unit_multiplayer") &&
                              (dec("rq") > qiro::Decimal() || dec("free") > qiro::Decimal()));
        const int type = rowValue("order_type_id").toInt();
        const int wkstat = rowValue("wkstat_id").toInt();
        // An item can be deleted while oq is greater than coq and its state is not 90. With oq 5
        // and coq 2 the button is on, with coq 5 it is off. Items of type 3 also need a wkstat_id
        // of 0, which is also what an empty value reads as, or 12.
        b_del_rec->setEnabled(editable && state != 90 && dec("oq") > dec("coq") &&
                              (type != 3 || wkstat == 0 || wkstat == 12));
        b_sup_order_type->setEnabled(editable && rowValue("suporder").toString().isEmpty() &&
                                     dec("oq") - dec("rq") + dec("coq") > qiro::Decimal() && state <= 70);
        // The button moves the item between two kinds of order, and its caption names the target.
        // An empty type reads as 0 and so counts with 7 and 17.
        const int supType = rowValue("sup_order_type").toInt();
        const bool customerOrdering = supType == 0 || supType == 7 || supType == 17;
        b_sup_order_type->setText(customerOrdering ? boText(1011844, "Raktárfeltöltő rendelésbe")
                                                   : boText(1011847, "Vevői rendelésbe"));
    }
    m_currentHeadId = rowValue("buyer_order_head_id").toInt();
    b_mod_rec->setEnabled(editable);
    // Notifying the customer: items recorded or arrived, heads recorded or arrived.
    const QString stateName = rowValue("statename").toString().toUpper();
    // Items are judged by the number of their state, heads by the text of their state name. The
    // mnemonic sign is taken out of the captions and both sides are in capitals. As the test looks
    // for a part of the text, a head called "Részben megérkezett" matches the caption
    // "Megérkezett" too.
    const bool notifiable = m_itemMode
                                ? (state == 10 || state == 45 || state == 50)
                                : (stateName.contains(chk_state_megerk->text().remove(u'&').toUpper()) ||
                                   stateName.contains(chk_state_rogzitett->text().remove(u'&').toUpper()));
    b_notify->setEnabled(editable && notifiable);
    b_notify->setText(state <= 10 ? boText(1003076, "Vevő értesítés") : boText(1003958, "Újraértesítés"));
    // Only heads can go to the portal. System type 4 needs an arrived or partly arrived order of
    // the portal customer with a customer order number. System type 5 needs a head in focus and
    // the approved box checked, so there it is the filter that decides and not the row's own
    // state.
    bool portal = false;
    if (m_headMode && m_systemType == 4)
        portal = (rowValue("statename").toString().contains(chk_state_reszben_megerk->text()) ||
                  stateName.contains(chk_state_megerk->text().toUpper())) &&
                 rowValue("cus_id").toInt() == m_portalCustomer &&
                 !rowValue("cus_ord_num").toString().isEmpty();
    else if (m_headMode && m_systemType == 5)
        portal = m_currentHeadId > 0 && chk_state_engedelyezett->isChecked();
    b_pel_plv->setEnabled(portal);
    b_shipment_view->setEnabled(rowValue("border_shipment_id").toInt() > 0);
    b_shipment_invoice->setEnabled(rowValue("border_shipment_id").toInt() > 0);
    b_invoice_view->setEnabled(rowValue("border_inv_id").toInt() > 0);
    // Orders of type 3 get neither a delivery note nor an invoice from here, and a read-only
    // window makes none at all.
    const bool documents = editable && rowValue("order_type_id").toInt() != 3;
    b_create_shipment->setEnabled(documents);
    b_create_invoice->setEnabled(documents);
}

// Puts the criteria back to a broad search under one hold of the flag, so the list is closed just
// once at the end. Order types, site, part, buyer, item switch and states are reset only where
// their box is enabled, because a caller of the window may have locked them.
void Tbuyorder_frm::b_delete_critClick()
{
    m_updating = true;
    for (int i = 0; i < cdb_ordertype->count() && cdb_ordertype->isEnabled(); ++i)
        cdb_ordertype->item(i)->setCheckState(Qt::Checked);
    if (cdb_site->isEnabled())
        cdb_site->setCurrentIndex(0);
    for (TZDateEdit *d :
         {de_date_from, de_date_to, de_estdate_from, de_estdate_to, de_reserved_from, de_reserved_to})
        boClearDate(d);
    for (QLineEdit *e : {e_cus_ordnum, e_from_ordnum, e_to_ordnum, e_licplate, e_vin,
                         static_cast<QLineEdit *>(ce_supplier), e_memo, e_wkfnumber})
        e->clear();
    dbc_advice->setCurrentIndex(0);
    cdb_artgroup->setCurrentIndex(0);
    if (ce_article->isEnabled()) {
        ce_article->clear();
        m_articleId = 0;
    }
    if (ce_buyer->isEnabled()) {
        ce_buyer->clear();
        m_customerId = 0;
    }
    if (chk_by_items->isEnabled())
        chk_by_items->setChecked(false);
    chk_by_part->setChecked(false);
    if (gb_states->isEnabled()) {
        TBuyOrderStates s{};
        // This is the reset set of states, used after clearing. The others, such as recorded and
        // completed, end up unchecked.
        for (int i : {bosApproved, bosSent, bosArrived, bosNotified, bosPartlyCompleted})
            s[i] = true;
        SetStates(s);
        chk_select_all->setChecked(false);
    }
    m_projectCode.clear();
    e_project->clear();
    enable_kiertesit();
    m_updating = false;
    cdb_ordertypeCloseUp();
    set_fields();
}

// Sets what depends on the final mode, which is known only after ApplyArgs. The focus goes to the
// order number when a search is still to be made, and to the grid when the list was already filled
// and Search is off.
void Tbuyorder_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Without Ok the window is a browser: Cancel closes it.
    b_cancel->setText(b_ok->isVisibleTo(this) ? GetLangText(1000036, QStringLiteral("Mégsem"))
                                              : GetLangText(1000037, QStringLiteral("&Bezárás")));
    b_delete_crit->setEnabled(!m_readOnly);
    B_new_rec->setEnabled(!m_readOnly);
    if (b_search->isEnabled())
        e_from_ordnum->setFocus();
    else
        dbgrid1->setFocus();
}

// Keys on the grid are handled first, so Delete there deletes an order and does not reach the
// filter handling below. Each handled key is accepted even if its button is disabled; otherwise it
// would go on to the base class, where Enter could press the default button.
void Tbuyorder_frm::keyPressEvent(QKeyEvent *event)
{
    if (focusWidget() == dbgrid1) {
        if (event->key() == Qt::Key_Insert) {
            if (B_new_rec->isEnabled())
                B_new_recClick();
            event->accept();
            return;
        }
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            event->modifiers() == Qt::ControlModifier) {
            if (b_mod_rec->isEnabled())
                b_mod_recClick(b_mod_rec);
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Delete) {
            if (b_del_rec->isEnabled())
                b_del_recClick();
            event->accept();
            return;
        }
    }
    // Delete empties the checks of a list, or the choice of a single-choice list.
    if (event->key() == Qt::Key_Delete) {
        // ListBox1 is left out because its lines are groupings to select and have no checks. The
        // list is closed explicitly, which also covers a list where nothing was checked.
        if (auto *list = qobject_cast<QListWidget *>(focusWidget()); list && list != ListBox1) {
            for (int i = 0; i < list->count(); ++i)
                list->item(i)->setCheckState(Qt::Unchecked);
            cdb_ordertypeCloseUp();
            event->accept();
            return;
        }
        if (auto *combo = qobject_cast<QComboBox *>(focusWidget())) {
            // Entry 0 is the empty one in these boxes. setCurrentIndex does not raise activated,
            // so the list has to be closed by hand.
            combo->setCurrentIndex(0);
            cdb_ordertypeCloseUp();
            event->accept();
            return;
        }
    }
    if (event->key() == Qt::Key_F12) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(rowValue("ART_NUMBER").toString().trimmed());
        event->accept();
        return;
    }
    // The partners' menu key: the row's customer in the chooser, else the register.
    if (IsMainMenuShortcut(QStringLiteral("mi_customer_main"), event->keyCombination())) {
        event->accept();
        // The chooser needs a row with a customer. A grouping without that column opens the
        // register instead. The customer picked in the chooser is not used; it is opened only to
        // look at.
        if (hasColumn("cus_id")) {
            TCustomerChooseOptions options;
            options.InitialCusId = rowValue("cus_id").toInt();
            options.Owner = this;
            int customer = options.InitialCusId;
            ChooseCustomer(customer, options);
        } else {
            ShowCustomerRegister();
        }
        return;
    }
    TZForm::keyPressEvent(event);
}

// Turns the request of another window into filters, locks and modes. All of it is set under
// m_updating, so the handlers do not clear one value while the next is being set. The list is then
// closed once, and a search starts at once if the request names a part, a buyer or an order
// number.
void Tbuyorder_frm::ApplyArgs(const TShowBuyerOrdersArgs &args)
{
    m_plainOpen = false;
    // The FIN is asked for where the current brand uses one.
    for (QFormLayout *rows : findChildren<QFormLayout *>())
        if (rows->indexOf(e_fin) >= 0)
            rows->setRowVisible(e_fin, BrandUsesFinance());
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dbc_brands->setEnabled(!dm->GetSysParamFlag(QStringLiteral("main_brand_required")) &&
                               WsRight(QStringLiteral("modify_system_brand"), false));
    b_workmove->hide();
    b_workmove2->hide();
    // A place for the result is what makes this choose mode; without one, Ok stays hidden and the
    // window can only be closed.
    m_chooseMode = args.result != nullptr;
    b_ok->setVisible(m_chooseMode);
    m_updating = true;
    m_customerId = args.customerId;
    for (int i = 0; i < cdb_ordertype->count(); ++i)
        cdb_ordertype->item(i)->setCheckState(
            cdb_ordertype->item(i)->data(Qt::UserRole).toInt() == args.orderTypeId && args.orderTypeId > 0
                ? Qt::Checked
                : Qt::Unchecked);
    // The types of the list are checked in addition to the single type above. An id that the
    // server's list does not have is reported and skipped, and the rest still apply.
    for (int id : BuyOrderTypeIds(args.orderTypeList)) {
        bool found = false;
        for (int i = 0; i < cdb_ordertype->count(); ++i)
            if (cdb_ordertype->item(i)->data(Qt::UserRole).toInt() == id) {
                cdb_ordertype->item(i)->setCheckState(Qt::Checked);
                found = true;
            }
        if (!found)
            WsMessage(0, QStringLiteral("Programmer error in BUYORDER : invalid ordtype (separator?"
                                        "?): %1")
                             .arg(id));
    }
    e_wkfnumber->setText(args.repairOrderNumber);
    // With a mask of 0 the states stay as they are, and stateGroupEnabled is not looked at either.
    if (args.stateMask > 0) {
        SetStates(BuyOrderStatesFromMask(args.stateMask));
        gb_states->setEnabled(args.stateGroupEnabled);
    }
    m_projectCode = args.projectCode;
    if (!m_projectCode.isEmpty())
        e_project->setText(TNeighbourServices::GetProjectName(m_projectCode));
    // Needs m_customerId, set above, and must come before the address is looked up, since only the
    // buyer's addresses are in the box. An id that is not found selects the empty entry 0.
    loadShipmentAddresses();
    if (args.shipmentAddressId != 0) {
        cdb_shipmentaddress->setCurrentIndex(
            std::max(0, cdb_shipmentaddress->findData(args.shipmentAddressId)));
        cdb_shipmentaddress->setEnabled(false);
    }
    if (args.siteId != 0) {
        cdb_site->setCurrentIndex(std::max(0, cdb_site->findData(args.siteId)));
        cdb_site->setEnabled(false);
    }
    if (args.artGroupId > 0)
        cdb_artgroup->setCurrentIndex(std::max(0, cdb_artgroup->findData(args.artGroupId)));
    e_from_ordnum->setText(args.orderNumber);
    e_to_ordnum->setText(args.orderNumber);
    e_cus_ordnum->setText(args.customerOrderNumber);
    e_licplate->setText(args.plate);
    e_vin->setText(args.vin);
    ce_buyer->setText(args.buyerText);
    ce_article->setText(args.articleText);
    m_articleId = args.articleId;
    // Such a number points at certain orders whatever their age, so the 30-day start date must not
    // hide them. The fields are filled by setText, which does not run the textEdited handlers that
    // do this for typed input.
    if (!args.orderNumber.isEmpty() || !args.repairOrderNumber.isEmpty() || !args.plate.isEmpty() ||
        !args.vin.isEmpty())
        boClearDate(de_date_from);
    // The buyer is locked only when one is given, the caller does not allow editing and no vehicle
    // is named. With customer 57 and no plate the field is closed; with a plate it stays open, so
    // the user can look for the vehicle under another buyer.
    ce_buyer->setEnabled(
        !(args.customerId > 0 && !args.buyerEditable && args.plate.isEmpty() && args.vin.isEmpty()));
    // A negative grouping means that the caller has no wish: the window starts with vouchers and
    // the user may switch. Any other value is fixed.
    const int grouping = args.grouping < 0 ? bogVoucher : args.grouping;
    ListBox1->setCurrentRow(grouping);
    ListBox1->setEnabled(args.grouping < 0);
    // Vouchers are listed by items unless heads are to be returned, and a given part or part group
    // needs items in any case. The switch is locked only when the caller fixed the voucher
    // grouping and does not want heads back.
    chk_by_items->setChecked((grouping == bogVoucher && !args.returnHeads) || args.itemsForced ||
                             args.articleId > 0 || args.artGroupId > 0);
    chk_by_items->setEnabled(args.grouping < 0 || args.returnHeads || grouping != bogVoucher);
    m_readOnly = args.readOnly;
    m_returnHeads = args.returnHeads;
    m_excludeTemporary = args.excludeTemporary;
    if (args.clearOrderDates) {
        boClearDate(de_date_from);
        boClearDate(de_date_to);
    }
    B_new_rec->setEnabled(!m_readOnly);
    chk_select_all->setVisible(args.multiSelect);
    // Called by hand because setChecked is silent when the value stays the same. It must run while
    // the flag is still set, or switching items off would erase the part and project filled in
    // above.
    chk_by_itemsClick();
    // Must follow chk_by_itemsClick: that sets the multiple selection from the visibility of
    // chk_select_all, which is still false before the window is shown.
    dbgrid1->SetMultiSelect(args.multiSelect);
    enable_kiertesit();
    m_updating = false;
    set_fields();
    cdb_ordertypeCloseUp();
    if (args.articleId > 0 || args.customerId > 0 || !args.orderNumber.isEmpty() ||
        !args.customerOrderNumber.isEmpty()) {
        refresh();
        // Orders may have been recorded without the vehicle. If the first search opened the list
        // but found nothing, the plate and VIN are dropped and the search is made once more with
        // the remaining criteria.
        if (args.retryWithoutVehicle && m_list->Active() && m_list->RecordCount() == 0 &&
            (!args.plate.isEmpty() || !args.vin.isEmpty())) {
            e_licplate->clear();
            e_vin->clear();
            refresh();
        }
    }
}

// Returns head ids when heads were asked for or are what the list shows, otherwise item ids.
// Cancelled rows are left out with a message, so the result can be shorter than the selection, or
// empty.
QList<int> Tbuyorder_frm::ChosenIds()
{
    const TBuyOrderChoice choice = BuyOrderChooseResult(selectedRows(), m_returnHeads || m_headMode);
    if (choice.cancelledLeftOut)
        WsMessage(1011775, QStringLiteral("Stornózott tétel nem választható!"));
    return choice.ids;
}

// Runs the window modally and hands back the chosen ids. The caller's list is cleared and filled
// only on Ok; on Cancel it keeps its content. True can come with an empty list, so callers that
// need an id must check for one.
bool ShowBuyerOrders(const TShowBuyerOrdersArgs &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    // Either of the two rights is enough to open the window; the message names only the right to
    // view.
    if (!WsRight(QStringLiteral("customer_order_view"), false) &&
        !WsRight(QStringLiteral("customer_order_edit"), false)) {
        dm->ShowNoRightMsg(QStringLiteral("customer_order_view"));
        return false;
    }
    Tbuyorder_frm form(args.owner ? args.owner : QApplication::activeWindow());
    form.ApplyArgs(args);
    if (form.exec() != QDialog::Accepted || !args.result)
        return false;
    args.result->clear();
    *args.result = form.ChosenIds();
    form.q_mem()->SetActive(false);
    return true;
}

void ShowBuyerOrderBrowser(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (!WsRight(QStringLiteral("customer_order_view"), false) &&
        !WsRight(QStringLiteral("customer_order_edit"), false)) {
        dm->ShowNoRightMsg(QStringLiteral("customer_order_view"));
        return;
    }
    Tbuyorder_frm form(owner ? owner : QApplication::activeWindow());
    // Order items without a part are offered first.
    const QVariantMap partsLess = WsRow(QStringLiteral(
        "select count(*) db from buyer_order_head h, buyer_order b where h.buyer_order_head_id = "
        "b.buyer_order_head_id and b.order_state_id <> 90 and b.art_id is null"));
    if (partsLess.value(QStringLiteral("DB")).toInt() > 0 &&
        WsAsk(1011335, QStringLiteral("Vannak cikkszám nélküli rendelés tételek. Megjeleníti őket?"))) {
        form.ListBox1->setCurrentRow(bogVoucher);
        form.chk_by_items->setChecked(true);
        TBuyOrderStates s{};
        s[bosRecorded] = true;
        form.SetStates(s);
        form.refresh();
    }
    // The user's default criteria set of the window.
    form.load_default_crit();
    form.exec();
}

// Opens the orders of the one company the logged-in user belongs to, read-only and for choosing.
// The procedure answers with 1 for a single company, -1 for none and -2 for several; only 1 goes
// on, since otherwise there is no customer to filter by.
bool ShowCompanyBuyerOrders(QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("imp_dlr_stock_func_order_view")))
        return false;
    const QVariantMap out =
        WsProc(QStringLiteral("CUSTOMER_FROM_UGYINT"),
               {{QStringLiteral("pCUS_LINK_GUID"), QVariant()},
                {QStringLiteral("pCUS_LINK_ID"), dm->LoggedUserData().id}},
               {QStringLiteral("oRETURN_CODE"), QStringLiteral("oCUS_ID"), QStringLiteral("oCUS_NAME")});
    // The output can come back under the name as written or in capitals, so both spellings are
    // tried. The customer's id and name are read the same way below.
    const QVariant code =
        out.value(QStringLiteral("oRETURN_CODE"), out.value(QStringLiteral("ORETURN_CODE")));
    const int rc = code.toInt();
    if (rc == -2) {
        WsMessage(2300021, QStringLiteral("Ön több céghez is tartozik !"));
        return false;
    }
    if (rc == -1) {
        WsMessage(2300022, QStringLiteral("Nincs céghez rendelve !"));
        return false;
    }
    if (rc != 1) {
        WsMessage(0, QStringLiteral("Programmer error: unknown result (%1) for storedproc: %2!")
                         .arg(rc)
                         .arg(QStringLiteral("CUSTOMER_FROM_UGYINT")));
        return false;
    }
    QList<int> chosen;
    TShowBuyerOrdersArgs args;
    args.owner = owner;
    args.orderTypeId = 1;
    args.stateMask = 31;
    args.customerId = out.value(QStringLiteral("oCUS_ID"), out.value(QStringLiteral("OCUS_ID"))).toInt();
    args.buyerText =
        out.value(QStringLiteral("oCUS_NAME"), out.value(QStringLiteral("OCUS_NAME"))).toString();
    args.orderTypeList = QStringLiteral("1,13,15");
    args.multiSelect = args.readOnly = args.excludeTemporary = args.clearOrderDates = true;
    // The list is a local and its content is dropped. Passing it puts the window into choose mode,
    // so Ok is shown and the result is true only when the user presses it.
    args.result = &chosen;
    return ShowBuyerOrders(args);
}

// Makes the window reachable from elsewhere: by name through TModuleOpeners and through the slots
// of the parts services and the sales items. Each entry only translates its own request into
// TShowBuyerOrdersArgs, so rights and behaviour stay in ShowBuyerOrders. It must run before any of
// these is used.
void RegisterBuyerOrderOpeners()
{
    TModuleOpeners::Register(QStringLiteral("Tbuyorder_frm"), [](QWidget *owner, const QVariantList &) {
        ShowBuyerOrderBrowser(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_buyorder"), [](QWidget *owner, const QVariantList &) {
        return ShowCompanyBuyerOrders(owner);
    });
    // The delivery note's, the repair order's and the job lists' open orders.
    TPartsServices::ShowBuyerOrdersSlot() = [](TBuyerOrdersRequest &request) {
        TShowBuyerOrdersArgs args;
        args.owner = request.owner;
        args.customerId = request.customerId;
        args.buyerText = request.customerText;
        args.articleId = request.articleId;
        args.orderNumber = request.orderNumber;
        args.customerOrderNumber = request.customerOrderNumber;
        args.orderTypeList = request.orderTypes;
        args.stateMask = request.stateMask;
        args.stateGroupEnabled = !request.stateLocked;
        args.plate = request.plate;
        args.vin = request.vin;
        args.projectCode = request.projectCode;
        // A request with a plate or VIN gets the second search without the vehicle even if it did
        // not ask for it.
        args.retryWithoutVehicle = request.retry || !request.plate.isEmpty() || !request.vin.isEmpty();
        args.itemsForced = true;
        args.multiSelect = true;
        args.readOnly = true;
        args.excludeTemporary = true;
        args.clearOrderDates = true;
        // The ids go straight into the request, which must live until the window closes; as the
        // call is modal, it does.
        args.result = &request.chosen;
        return ShowBuyerOrders(args);
    };
    TPartsServices::ChooseBuyerOrderItemsSlot() = [](TBuyerOrderItemsChoice &request) {
        TShowBuyerOrdersArgs args;
        args.owner = request.owner;
        args.orderTypeId = request.orderTypeId;
        args.stateMask = request.statusBits;
        args.siteId = request.siteId;
        args.articleId = request.partId;
        args.customerId = request.customerId;
        args.buyerText = request.searchText;
        args.articleText = request.partText;
        args.repairOrderNumber = request.repairOrderNumber;
        args.orderTypeList = request.orderTypes;
        args.itemsForced = true;
        args.multiSelect = true;
        args.readOnly = true;
        args.clearOrderDates = true;
        // The states are locked to the caller's bits, so the user cannot choose an item in a state
        // the caller did not offer. This takes effect only when the bits are not 0.
        args.stateGroupEnabled = false;
        args.result = &request.chosen;
        return ShowBuyerOrders(args);
    };
    // Task links and sent messages: {customer id, text, order types, id out, text out}.
    TModuleOpeners::Register(
        QStringLiteral("ChooseBuyerOrderItems"), [](QWidget *owner, const QVariantList &a) {
            // The parameters go by position. value() gives an empty variant beyond the end of the
            // list, so a shorter list reads as 0, an empty text or a null pointer, and a null
            // pointer is not written to. The two pointers belong to the caller and must stay valid
            // while the window is open.
            TBuyerOrderItemsChoice request;
            request.owner = owner;
            request.customerId = a.value(0).toInt();
            request.searchText = a.value(1).toString();
            request.orderTypes = a.value(2).toString();
            if (!TPartsServices::ChooseBuyerOrderItems(request) || request.chosen.isEmpty())
                return false;
            // Only the first of the chosen ids goes back, as a number and as a text, even if the
            // user selected several rows.
            if (auto *id = static_cast<int *>(a.value(3).value<void *>()))
                *id = request.chosen.first();
            if (auto *text = static_cast<QString *>(a.value(4).value<void *>()))
                *text = QString::number(request.chosen.first());
            return true;
        });
    // The sales invoice's open orders.
    TSellItemSources::BuyerOrders() = [](QWidget *owner, int customerId, const QString &customerName,
                                         const QString &orderTypes, int listMode, bool, bool otherCustomers) {
        QList<int> chosen;
        TShowBuyerOrdersArgs args;
        args.owner = owner;
        // For other customers' orders both the id and the name are left out, as either one would
        // still limit the list. Without the id, ApplyArgs does not start a search on account of
        // the buyer.
        args.customerId = otherCustomers ? 0 : customerId;
        args.buyerText = otherCustomers ? QString() : customerName;
        args.orderTypeList = orderTypes;
        args.stateMask = listMode;
        args.stateGroupEnabled = false;
        args.itemsForced = args.multiSelect = args.readOnly = args.excludeTemporary = args.clearOrderDates =
            true;
        args.result = &chosen;
        // The sales invoice expects the ids as texts. After Cancel the list is returned empty, the
        // same as when nothing was chosen.
        QStringList ids;
        if (ShowBuyerOrders(args))
            for (int id : chosen)
                ids << QString::number(id);
        return ids;
    };
}
