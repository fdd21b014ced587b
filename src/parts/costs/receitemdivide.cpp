/*
 * Lets the user divide the net amount of one item over rows of cost centre, project, order number,
 * site and brand. The main window keeps the rows in m_rows and mirrors them into a memory table
 * for the grid. New and changed rows go through the row dialog, which writes them to the server
 * before it closes, while an even or by-value split changes only m_rows until OK writes each row
 * again. WRITE_RECEITEM_DIVIDE serves row writes as well as saving, applying and deleting
 * templates, depending on the parameters filled. After a template is applied, the rows must be
 * reloaded before they can be split.
 */
#include "parts/costs/receitemdivide.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/appevents.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/lineeditwidgets.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/core/costallocation.h"
#include "parts/core/nonarticleamounts.h"
#include "parts/costs/termsedit.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "vehicles/intake/vhcordernosearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

using qiro::Decimal;
namespace inv = qiro::invoicing;
namespace pc = qiro::parts;
using namespace qiro::masterdata;

namespace {

// The fallback texts hold accented letters, so they are decoded as UTF-8 before the lookup by id.
QString rdText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Runs a button handler and shows an Exception to the user instead of letting it leave the slot.
// Whatever the handler had not reached by then is skipped, so the order of steps inside the
// handlers matters. Other exception types pass through.
void rdRun(QWidget *owner, const std::function<void()> &work)
{
    try {
        work();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(owner, e);
    }
}

// An id of 0 stands for "not chosen" in TDivisionRow, while the database and the combo boxes take
// a null key for it: 0 gives a null variant, 7 gives 7.
QVariant rdKey(int id)
{
    return id >= 1 ? QVariant(id) : QVariant();
}

// The row written to the server; its id as the server gives it back.
int rdWrite(int tempId, const TDivisionRow &r)
{
    // A row id of 0 asks for a new row, any other id names the row to change. The returned id has
    // to be compared with the one sent, because b_okClick of the row dialog recognises a duplicate
    // by it. The template parameters stay blank here, which sets a row write apart from the
    // template calls further down.
    return RunRegisterProc(QStringLiteral("WRITE_RECEITEM_DIVIDE"),
                           {{QStringLiteral("prowid"), r.rowId},
                            {QStringLiteral("pTEMP_ID"), tempId},
                            {QStringLiteral("pproject_guid"), r.projectGuid},
                            {QStringLiteral("porder_no"), r.orderNumber},
                            {QStringLiteral("pcostcover_id"), rdKey(r.costCoverId)},
                            {QStringLiteral("psite_id"), rdKey(r.siteId)},
                            {QStringLiteral("pbrand_id"), rdKey(r.brandId)},
                            {QStringLiteral("pVALUE"), r.value.ToDouble()},
                            {QStringLiteral("pTEMPLATE"), QString()},
                            {QStringLiteral("pNEW_TEMPLATE"), QString()},
                            {QStringLiteral("pDEL_TEMPLATE"), QString()}},
                           {QStringLiteral("result")})
        .value(QStringLiteral("result"))
        .toInt();
}

} // namespace

// Edits one row on its own copy. The project and the order number are kept in `row` as the user
// picks them, because their edits show only text, while the combo boxes and the price are read
// when OK is pressed.
Treceitem_divide_item_frm::Treceitem_divide_item_frm(int tempId, const TDivisionRow &r, const QString &spCode,
                                                     const bool enabled[5], const bool visible[3],
                                                     QWidget *owner)
    : TZForm(owner), row(r), m_tempId(tempId), m_spCode(spCode)
{
    SetName(QStringLiteral("receitem_divide_item_frm"));
    setWindowTitle(rdText(1011626, "Tétel felosztása"));
    dbc_costcover = new QComboBox(this);
    dbc_costcover->setObjectName(QStringLiteral("dbc_costcover"));
    inv::FillComboFromQuery(
        dbc_costcover,
        QStringLiteral("select costcover_id, name from costcover where deleted is null order by "
                       "costcover_code"),
        "COSTCOVER_ID", "NAME", true);
    e_project = new TZComboEdit(this);
    e_project->setObjectName(QStringLiteral("e_project"));
    // The filter lets the Delete key clear the project, see eventFilter.
    e_project->installEventFilter(this);
    ce_ordernumber = new TZComboEdit(this);
    ce_ordernumber->setObjectName(QStringLiteral("ce_ordernumber"));
    dbc_site = new QComboBox(this);
    dbc_site->setObjectName(QStringLiteral("dbc_site"));
    inv::FillComboFromQuery(dbc_site, QStringLiteral("select site_id, name from site order by site_id"),
                            "SITE_ID", "NAME", true);
    dbc_brand = new QComboBox(this);
    dbc_brand->setObjectName(QStringLiteral("dbc_brand"));
FillSessionBrands(dbc_brand);
    ne_price = pc::LineNumEdit(this, "ne_price", 2);
    b_ok = inv::NewButton(this, "b_ok", 1000035, "Ok");
    b_cancel = inv::NewButton(this, "b_cancel", 1000036, "Cancel");
    auto *grid = new QGridLayout;
    // The labels are kept in an array so that a hidden field can hide its caption too. labels,
    // captions, ids and fields share one index, and the first five entries have the same order as
    // controls and enabled[].
    QLabel *labels[6];
    const char *captions[6] = {"Costcover", "Project", "Own order number", "Site", "Márka", "Netto price"};
    const int ids[6] = {0, 0, 1003504, 0, 0, 0};
    QWidget *fields[6] = {dbc_costcover, e_project, ce_ordernumber, dbc_site, dbc_brand, ne_price};
    for (int i = 0; i < 6; ++i) {
        labels[i] = new QLabel(rdText(ids[i], captions[i]), this);
        grid->addWidget(labels[i], i, 0);
        grid->addWidget(fields[i], i, 1);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    inv::SelectByKey(dbc_costcover, rdKey(row.costCoverId));
    e_project->setText(row.projectName);
    ce_ordernumber->setText(row.orderNumber);
    inv::SelectByKey(dbc_site, rdKey(row.siteId));
    inv::SelectByKey(dbc_brand, rdKey(row.brandId));
    ne_price->setText(row.value.ToString());
    QWidget *controls[5] = {dbc_costcover, e_project, ce_ordernumber, dbc_site, dbc_brand};
    for (int i = 0; i < 5; ++i)
        controls[i]->setEnabled(enabled[i]);
    for (int i = 0; i < 3; ++i) {
        // visible[] covers only project, site and brand, so its index is mapped to that of
        // controls: 0 becomes 1, 1 becomes 3 and 2 becomes 4. Cost centre (0) and order number (2)
        // are shown at all times.
        const int at = i == 0 ? 1 : i + 2;
        controls[at]->setVisible(visible[i]);
        labels[at]->setVisible(visible[i]);
    }
    // The focus goes to the first field the user can change, or to the price when the item fixes
    // all five dimensions. isHidden is asked rather than isVisible, because the children of a
    // window that is not yet shown count as not visible.
    QWidget *first = ne_price;
    for (QWidget *w : controls)
        if (w->isEnabled() && !w->isHidden()) {
            first = w;
            break;
        }
    first->setFocus();

    // A cost centre picked by the user brings its own site along. The site is left alone when it
    // is hidden or disabled, since it is then not the user's to change. activated fires only on a
    // user's choice, so filling the dialog does not overwrite the stored site.
    connect(dbc_costcover, &QComboBox::activated, this, [this] {
        if (dbc_site->isHidden() || !dbc_site->isEnabled())
            return;
        const QVariantMap site =
            RegisterQueryRow(QStringLiteral("select site_id from costcover where costcover_id = :c"),
                             {{QStringLiteral("c"), dbc_costcover->currentData().toInt()}});
        inv::SelectByKey(dbc_site, site.value(QStringLiteral("SITE_ID")));
    });
    connect(e_project, &TZCustomComboEdit::OnButtonClick, this, [this] {
        rdRun(this, [this] {
            // The choice works on local copies, so leaving the project window without a choice
            // keeps the old project. The guid and the name are taken over together, as the guid is
            // what gets written and the name what is shown.
            QString guid = row.projectGuid, name;
            if (TNeighbourServices::SelectProject(this, 0, guid, name)) {
                row.projectGuid = guid;
                row.projectName = name;
                e_project->setText(name);
            }
        });
    });
    // Looks up the typed number and stores it in the row only when the search succeeds. The
    // vehicle data that comes back with it is not used; the item's code only decides the kind of
    // vehicle passed to the search.
    const auto search = [this] {
        rdRun(this, [this] {
            QString number = ce_ordernumber->text().trimmed(), vin, plate, motor, carId, factory;
            QChar kind = pc::NonArticleVehicleKind(m_spCode, false, false, false);
            if (VhcOrderNoSearchShort(number, vin, plate, motor, carId, kind, factory, false, false, false,
                                      false, 0, 0, 0, false)) {
                row.orderNumber = number;
                ce_ordernumber->setText(number);
            }
        });
    };
    connect(ce_ordernumber, &TZCustomComboEdit::OnButtonClick, this, search);
    // Typing makes the stored number invalid until a search confirms it, so an empty
    // row.orderNumber beside a filled edit means "not yet confirmed". setText does not emit
    // textEdited, so filling the dialog or taking over a found number does not clear it.
    connect(ce_ordernumber, &QLineEdit::textEdited, this, [this] { row.orderNumber.clear(); });
    // Leaving the edit or pressing Enter searches only for text that is not yet confirmed, so a
    // number already found is not searched again. With the focus on Cancel the search is skipped,
    // otherwise closing the dialog would first open it.
    connect(ce_ordernumber, &QLineEdit::editingFinished, this, [this, search] {
        if (!ce_ordernumber->text().isEmpty() && row.orderNumber.isEmpty() && !b_cancel->hasFocus())
            search();
    });
    connect(b_ok, &QPushButton::clicked, this, [this] { rdRun(this, [this] { b_okClick(); }); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Delete removes the whole project, guid included; erasing only the text would leave the old guid
// to be written. The key is consumed by returning true, and other events take the usual way.
bool Treceitem_divide_item_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == e_project && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        row.projectGuid.clear();
        row.projectName.clear();
        e_project->clear();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

// Checks the row, writes it at once and closes only when the server's id shows that it is no
// duplicate. On a refusal the dialog stays open with the user's entries.
void Treceitem_divide_item_frm::b_okClick()
{
    if (dbc_costcover->currentData().toInt() <= 0) {
        pc::RefuseLine(1004550, "Költséghely kötelező!", dbc_costcover);
        return;
    }
    // The site is required even while its field is hidden. A hidden field cannot take the focus,
    // so no widget is handed over in that case.
    if (dbc_site->currentData().toInt() <= 0) {
        pc::RefuseLine(1003443, "Telephely kötelező!", dbc_site->isVisible() ? dbc_site : nullptr);
        return;
    }
    // The values are collected in a copy, and `row` changes only after the write was accepted. A
    // refused or failed write therefore keeps the old row.rowId, and the next OK again counts as
    // new or as a change just as before.
    TDivisionRow written = row;
    written.costCoverId = dbc_costcover->currentData().toInt();
    written.siteId = dbc_site->currentData().toInt();
    written.brandId = dbc_brand->currentData().toInt();
    written.value = pc::EditDecimal(ne_price);
    const int id = rdWrite(m_tempId, written);
    // An id that belongs to another row means that the combination exists already. With rows 11
    // and 12 known, a new row (id 0) that comes back as 12 is refused and one that comes back as
    // 13 is accepted; row 11 coming back as 12 is refused too.
    if ((row.rowId != 0 && id != row.rowId) || (row.rowId == 0 && knownRows.contains(id))) {
        AppMessageDlg(rdText(1011630, "Ez a bejegyzés már létezik!"), mtWarning, mbOK);
        return;
    }
    written.rowId = id;
    row = written;
    accept();
}

// Builds the window around a copy of the item's division data, then loads the rows already stored
// under its temp id.
Treceitem_divide_frm::Treceitem_divide_frm(const TReceiptItemDivision &division, QWidget *owner)
    : TZForm(owner), m_d(division)
{
    SetName(QStringLiteral("receitem_divide_frm"));
    setWindowTitle(rdText(1011450, "Költségfelosztás"));
    Tdata_mod *dm = Tdata_mod::Instance();
    m_homeDecimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    // A dimension is free when the item itself leaves it empty. A cost centre id of 0 lets each
    // row choose its own, while an id of 5 is forced into every row by editRow and its field is
    // disabled. The order is the one the row dialog expects in enabled[].
    m_free[0] = m_d.costCoverId <= 0;
    m_free[1] = m_d.projectGuid.isEmpty();
    m_free[2] = m_d.orderNumber.isEmpty();
    m_free[3] = m_d.siteId <= 0;
    m_free[4] = m_d.brandId <= 0;
    // The table only feeds the grid; m_rows holds the real data. The order of the fields matters,
    // because show_rows appends its values by position.
    m_mem = std::make_unique<TZMemTable>();
    for (const char *f : {"COSTCOVER_NAME", "PROJ_NAME", "ORDER_NO", "SITE_NAME", "BRAND"})
        m_mem->FieldDefs().Add(QString::fromLatin1(f), ftString, 100);
    m_mem->FieldDefs().Add(QStringLiteral("VALUE"), ftFloat);
    m_mem->FieldDefs().Add(QStringLiteral("DIVIDE_TEMP_ID"), ftInteger);
    m_mem->Open();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_mem.get());
    tv = NewCostRowsGrid(this, m_source.get(),
                         {{"COSTCOVER_NAME", 0, "Költséghely"},
                          {"PROJ_NAME", 0, "Projekt"},
                          {"ORDER_NO", 0, "Rendelési szám"},
                          {"SITE_NAME", 0, "Telephely"},
                          {"BRAND", 0, "Márka"},
                          {"VALUE", 0, "Felosztott érték"}},
                         {QStringLiteral("DIVIDE_TEMP_ID")});
    ne_inv = pc::LineNumEdit(this, "ne_inv", m_homeDecimals, true);
    ne_terms = pc::LineNumEdit(this, "ne_terms", m_homeDecimals, true);
    auto *principle = new QGroupBox(rdText(0, "Felosztás elve"), this);
    rb_even = new QRadioButton(rdText(0, "Egyenletes"), principle);
    rb_value = new QRadioButton(rdText(0, "Érték arányos"), principle);
    rb_even->setChecked(true);
    {
        auto *box = new QHBoxLayout(principle);
        box->addWidget(rb_even);
        box->addWidget(rb_value);
    }
    ce_saved_items = new TZComboEdit(this);
    ce_saved_items->setObjectName(QStringLiteral("ce_saved_items"));
    chk_save = new QCheckBox(rdText(0, "Mentés sablonként"), this);
    chk_save->setObjectName(QStringLiteral("chk_save"));
    b_new = inv::NewButton(this, "b_new", 0, "Új tétel");
    b_modify = inv::NewButton(this, "b_modify", 1000033, "Modify");
    b_delete = inv::NewButton(this, "b_delete", 1000141, "Delete");
    b_divide = inv::NewButton(this, "b_divide", 0, "Feloszt");
    b_reload = inv::NewButton(this, "b_reload", 0, "Utolsó felosztás törlése");
    b_ok = inv::NewButton(this, "b_ok", 1000035, "Ok");
    b_cancel = inv::NewButton(this, "b_cancel", 1000036, "Cancel");
    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(rdText(0, "Felosztandó érték"), this));
    top->addWidget(ne_inv);
    top->addWidget(new QLabel(rdText(0, "Felosztott érték"), this));
    top->addWidget(ne_terms);
    top->addWidget(principle);
    top->addWidget(new QLabel(rdText(0, "Sablon"), this));
    top->addWidget(ce_saved_items);
    top->addWidget(chk_save);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {b_new, b_modify, b_delete, b_divide, b_reload})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tv, 1);
    layout->addLayout(buttons);

    connect(b_new, &QPushButton::clicked, this, [this] { rdRun(this, [this] { b_newClick(); }); });
    connect(b_modify, &QPushButton::clicked, this, [this] { rdRun(this, [this] { b_modifyClick(); }); });
    connect(b_delete, &QPushButton::clicked, this, [this] { rdRun(this, [this] { b_deleteClick(); }); });
    connect(b_divide, &QPushButton::clicked, this, [this] { b_divideClick(); });
    connect(b_reload, &QPushButton::clicked, this, [this] { rdRun(this, [this] { reload(); }); });
    connect(b_ok, &QPushButton::clicked, this, [this] { rdRun(this, [this] { b_okClick(); }); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(ce_saved_items, &TZCustomComboEdit::OnButtonClick, this,
            [this] { rdRun(this, [this] { ce_saved_itemsButtonClick(); }); });

    // Shown rounded to the home currency's decimals, the same amount that OK compares the sum
    // with. The reload comes last since it needs the grid, the sum field and the buttons to exist.
    ne_inv->setText(m_d.net.Rounded(m_homeDecimals).ToString());
    reload();
}

// Defined here because the header only declares TZMemTable and TDataSource, and destroying the
// unique_ptr members needs the complete types.
Treceitem_divide_frm::~Treceitem_divide_frm() = default;

// Adds up the rows as they are, without rounding. The sum on display is rounded separately,
// whereas the check on OK uses this exact value.
Decimal Treceitem_divide_frm::Divided() const
{
    Decimal sum;
    for (const TDivisionRow &r : m_rows)
        sum += r.value;
    return sum;
}

// Turns the focused grid row into a position in m_rows, or -1 when nothing is focused or the list
// is empty. This holds only while the memory table has the records in the order of m_rows, which
// show_rows ensures.
int Treceitem_divide_frm::current() const
{
    const int row = tv->FocusedRowIndex();
    return row >= 0 && row < m_rows.size() ? tv->RowPosition(row) : -1;
}

// Replaces m_rows with what the server has stored. Behind its button this undoes a split, because
// b_divideClick changes the values only in memory; rows added or deleted meanwhile are already on
// the server and stay that way.
void Treceitem_divide_frm::reload()
{
    // The focused row is remembered by its id before the list is cleared, as its position may
    // change. If id 12 was focused and the rows come back as 10, 12, 15, the focus becomes 1; if
    // the id is gone, the first row gets the focus.
    const int p = current();
    const int keep = p >= 0 ? m_rows.at(p).rowId : 0;
    m_rows.clear();
    int focus = 0;
    // The left joins keep rows whose cost centre, project, site or brand is empty, and nvl turns
    // missing ids into 0, the value TDivisionRow uses for "not chosen". Sorting by the row id
    // keeps the order the same from one reload to the next.
    for (const QVariantMap &r : RegisterQueryRows(
             QStringLiteral(
                 "select nvl(t.costcover_id, 0) costcover_id, c.name costcover_name, t.project_guid, "
                 "p.proj_name, t.order_no, nvl(t.site_id, 0) site_id, s.name site_name, nvl(t.brand_id, "
                 "0) brand_id, b.brand, t.value, t.divide_temp_id from receitem_divide_temp t left join "
                 "costcover c on c.costcover_id = t.costcover_id left join ncar_brand b on b.brand_id = "
                 "t.brand_id left join site s on s.site_id = t.site_id left join projects p on p.proj_id = "
                 "t.project_guid where t.temp_id = :tempid order by t.divide_temp_id"),
             {{QStringLiteral("tempid"), m_d.tempId}})) {
        TDivisionRow row;
        row.rowId = r.value(QStringLiteral("DIVIDE_TEMP_ID")).toInt();
        row.costCoverId = r.value(QStringLiteral("COSTCOVER_ID")).toInt();
        row.projectGuid = r.value(QStringLiteral("PROJECT_GUID")).toString();
        row.projectName = r.value(QStringLiteral("PROJ_NAME")).toString();
        row.orderNumber = r.value(QStringLiteral("ORDER_NO")).toString();
        row.siteId = r.value(QStringLiteral("SITE_ID")).toInt();
        row.brandId = r.value(QStringLiteral("BRAND_ID")).toInt();
        row.value = Decimal::FromVariant(r.value(QStringLiteral("VALUE")));
        if (row.rowId == keep)
            focus = int(m_rows.size());
        m_rows << row;
    }
    show_rows(focus);
}

// Rebuilds the grid, the divided sum and the button states from m_rows. Every change to m_rows has
// to end here, or the grid positions used by current() no longer match the list.
void Treceitem_divide_frm::show_rows(int focus)
{
    m_mem->Close();
    m_mem->Open();
    // Names are looked up from the ids because a row coming back from the row dialog carries only
    // ids for cost centre, site and brand. An id of 0 gives an empty name without a query.
    const auto name = [](const QString &sql, int id) {
        return id > 0
                   ? RegisterQueryRow(sql, {{QStringLiteral("id"), id}}).value(QStringLiteral("N")).toString()
                   : QString();
    };
    for (const TDivisionRow &r : std::as_const(m_rows))
        m_mem->AppendRecord(
            {name(QStringLiteral("select name n from costcover where costcover_id = :id"), r.costCoverId),
             r.projectName, r.orderNumber,
             name(QStringLiteral("select name n from site where site_id = :id"), r.siteId),
             name(QStringLiteral("select brand n from ncar_brand where brand_id = :id"), r.brandId),
             r.value.ToDouble(), r.rowId});
    // The wanted position is limited to the rows that exist: deleting the last of three rows asks
    // for 2 and gets 1. The empty list is left out, as qBound would get an upper limit of -1 below
    // its lower one.
    if (!m_rows.isEmpty())
        tv->SetFocusedRowIndex(qBound(0, focus, int(m_rows.size()) - 1));
    ne_terms->setText(Divided().Rounded(m_homeDecimals).ToString());
    // Changing, deleting and dividing need at least one row; adding one is possible at any time.
    for (QPushButton *b : {b_modify, b_delete, b_divide})
        b->setEnabled(!m_rows.isEmpty());
}

// Common path for new and changed rows. The row is taken by value, so cancelling the dialog leaves
// m_rows untouched, and replacing an entry in m_rows cannot disturb the row being edited.
void Treceitem_divide_frm::editRow(TDivisionRow row)
{
    // The item's own dimensions go into every row; only the free ones are chosen.
    if (!m_free[0])
        row.costCoverId = m_d.costCoverId;
    if (!m_free[1]) {
        row.projectGuid = m_d.projectGuid;
        row.projectName = m_d.projectName;
    }
    if (!m_free[2])
        row.orderNumber = m_d.orderNumber;
    if (!m_free[3])
        row.siteId = m_d.siteId;
    if (!m_free[4])
        row.brandId = m_d.brandId;
    // Project, site and brand, in the order the row dialog maps to its fields.
    const bool visible[3] = {m_d.projectShown, m_d.manySites, m_d.brandShown};
    Treceitem_divide_item_frm dialog(m_d.tempId, row, m_d.spCode, m_free, visible, this);
    // The dialog needs the ids on display to tell a fresh id from that of an existing row.
    for (const TDivisionRow &r : std::as_const(m_rows))
        dialog.knownRows << r.rowId;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The row is already stored when the dialog is accepted, so only the list is brought up to
    // date here. A changed row is found by its id and replaced in place; the id of a new row is
    // not in the list, so the row goes to the end.
    int at = -1;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows.at(i).rowId == dialog.row.rowId)
            at = i;
    if (at >= 0)
        m_rows[at] = dialog.row;
    else {
        m_rows << dialog.row;
        at = int(m_rows.size()) - 1;
    }
    show_rows(at);
}

void Treceitem_divide_frm::b_newClick()
{
    // The default row has the id 0, which marks it as new for the write and for the duplicate
    // check.
    editRow(TDivisionRow());
}

void Treceitem_divide_frm::b_modifyClick()
{
    const int p = current();
    if (p >= 0)
        editRow(m_rows.at(p));
}

// Deletes on the server first and from the list afterwards. If the statement throws, the removal
// below is skipped and the row stays in the list.
void Treceitem_divide_frm::b_deleteClick()
{
    const int p = current();
    if (p < 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBQuery *q = dm ? dm->Q() : nullptr;
    if (!q)
        return;
    q->Close();
    // The block commits by itself, so pressing Cancel in the window later does not bring the row
    // back.
    q->SetSql(
        {QStringLiteral("begin delete from receitem_divide_temp where divide_temp_id = :pid; commit; end;")});
    SetRegisterParam(*q, QStringLiteral("pid"), m_rows.at(p).rowId);
    q->ExecSQL();
    m_rows.removeAt(p);
    // With the last row gone, an applied template no longer matters: its name is cleared, and the
    // field and the save option that ce_saved_itemsButtonClick locked are released.
    if (m_rows.isEmpty()) {
        ce_saved_items->clear();
        ce_saved_items->SetReadOnly(false);
        chk_save->setEnabled(true);
    }
    show_rows(p);
}

// Spreads the item's net amount over the rows in memory. The values count as stored only after OK,
// or after a row is written through the row dialog.
void Treceitem_divide_frm::b_divideClick()
{
    if (m_rows.isEmpty())
        return;
    const pc::TAllocationPrinciple principle =
        rb_value->isChecked() ? pc::TAllocationPrinciple::ByValue : pc::TAllocationPrinciple::Even;
    // The current values are the weights, so two rows of 30 and 10 enter a by-value split as 30
    // and 10. An even split overwrites them, and a later by-value split then starts from the
    // evened amounts unless the stored ones are reloaded first.
    QList<Decimal> weights;
    for (const TDivisionRow &r : std::as_const(m_rows))
        weights << r.value;
    const QList<Decimal> shares = pc::SplitAllocation(principle, m_d.net, weights, m_homeDecimals);
    // The shares are matched to the rows by index, so a result of another length is dropped and
    // the values stay as they are.
    if (shares.size() != m_rows.size())
        return;
    for (int i = 0; i < shares.size(); ++i)
        m_rows[i].value = shares.at(i);
    show_rows(tv->FocusedRowIndex());
}

// Runs all checks before the first write, then stores the rows and, if asked, the template. The
// window closes only when each of these steps went through.
void Treceitem_divide_frm::b_okClick()
{
    const Decimal sum = Divided();
    const Decimal value = m_d.net.Rounded(m_homeDecimals);
    // Absolute amounts are compared so that the limit also works for negative items: with -100 to
    // divide, a sum of -120 is refused because 120 is above 100.
    if (sum.Abs() > value.Abs()) {
        pc::RefuseLine(1011627, "A felosztott érték nagyobb a felosztandó értéknél!", tv);
        return;
    }
    const QString name = ce_saved_items->text().trimmed();
    if (chk_save->isChecked() && name.isEmpty()) {
        pc::RefuseLine(1013391, "Adja meg a sablon nevét!", ce_saved_items);
        return;
    }
    // The question appears only when the sum differs from the amount, for example 80 out of 100,
    // and No is the default button. An exact division goes on without it.
    if (sum != value && AppMessageDlg(rdText(1011628, "A felosztott érték kevesebb a felosztandó értéknél. "
                                                      "Elfogadja?"),
                                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    // A split has changed the values only in m_rows, so all rows are written again. They carry
    // their server ids by now and are therefore sent as changes.
    for (const TDivisionRow &r : std::as_const(m_rows))
        rdWrite(m_d.tempId, r);
    // The call passes the temp id and a name but no row values, so it has to follow the row writes
    // for the template to match what is on screen.
    if (chk_save->isChecked()) {
        const QVariantMap out = RunRegisterProc(QStringLiteral("WRITE_RECEITEM_DIVIDE"),
                                                {{QStringLiteral("pTEMP_ID"), m_d.tempId},
                                                 {QStringLiteral("pTEMPLATE"), name},
                                                 {QStringLiteral("pNEW_TEMPLATE"), QStringLiteral("y")}},
                                                {QStringLiteral("RESULT")});
        // A negative result means the name is taken. The window stays open for another name; the
        // rows are already stored, and the next OK sends them again under the same ids.
        if (out.value(QStringLiteral("RESULT")).toInt() < 0) {
            AppMessageDlg(FormatB(rdText(1013392, "A(z) \"%s\" nevű sablon már létezik!"), {name}), mtWarning,
                          mbOK);
            ce_saved_items->setFocus();
            return;
        }
    }
    accept();
}

// Deletes a template or applies one to this item, depending on what was chosen in the list.
// Deleting leaves the current division as it is.
void Treceitem_divide_frm::ce_saved_itemsButtonClick()
{
    QString name;
    bool remove = false;
    if (!ChooseDivisionTemplate(this, name, remove))
        return;
    if (remove) {
        RunRegisterProc(
            QStringLiteral("write_receitem_divide"),
            {{QStringLiteral("pTEMPLATE"), name}, {QStringLiteral("pDEL_TEMPLATE"), QStringLiteral("y")}});
        return;
    }
    // The name together with the temp id, without the flags for saving or deleting, applies the
    // template to this item.
    RunRegisterProc(QStringLiteral("write_receitem_divide"),
                    {{QStringLiteral("pTEMPLATE"), name}, {QStringLiteral("pTEMP_ID"), m_d.tempId}});
    ce_saved_items->setText(name);
    // The name now only shows which template was applied. The save option has to be unchecked as
    // well as disabled, because b_okClick looks at its checked state and would otherwise try to
    // save under the existing name.
    ce_saved_items->SetReadOnly(true);
    chk_save->setChecked(false);
    chk_save->setEnabled(false);
    // The rows changed on the server, so they are read back before the split, which works on
    // m_rows. The split then gives them shares of this item's own net amount.
    reload();
    b_divideClick();
}

// Returns true only when a template was picked, with `remove` telling whether to delete or apply
// it; the caller carries that out. Without any template it returns false and shows no window.
bool ChooseDivisionTemplate(QWidget *owner, QString &name, bool &remove)
{
    // Templates live in the same table as the divisions and are told apart by an empty temp_id.
    // count(*) counts all rows of a template, count(column) only those where the column is filled,
    // so three rows of which two have a cost centre show 3 and 2.
    const QList<QVariantMap> rows = RegisterQueryRows(
        QStringLiteral("select t.template_name, count(*) items, count(t.costcover_id) costcovers, "
                       "count(t.project_guid) projects, count(t.order_no) orders from receitem_divide_temp t "
                       "where t.temp_id is null group by t.template_name"));
    if (rows.isEmpty())
        return false;
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("division_templates"));
    dialog.setWindowTitle(rdText(1011938, "Felosztási sablonok"));
    dialog.resize(760, 300);
    auto *list = new QTreeWidget(&dialog);
    list->setObjectName(QStringLiteral("lv_templates"));
    list->setRootIsDecorated(false);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHeaderLabels({rdText(1011939, "Sablon neve"), rdText(1011957, "Tételek"),
                           rdText(1011962, "Költséghelyek"), rdText(1012119, "Projektek"),
                           rdText(1012122, "Rendelések")});
    list->setColumnWidth(0, 300);
    for (int c = 1; c < 5; ++c)
        list->setColumnWidth(c, 100);
    for (const QVariantMap &r : rows) {
        auto *item = new QTreeWidgetItem(list);
        const char *fields[5] = {"TEMPLATE_NAME", "ITEMS", "COSTCOVERS", "PROJECTS", "ORDERS"};
        for (int c = 0; c < 5; ++c) {
            item->setText(c, r.value(QString::fromLatin1(fields[c])).toString());
            if (c > 0)
                item->setTextAlignment(c, Qt::AlignCenter);
        }
    }
    QPushButton *cancel = inv::NewButton(&dialog, "b_cancel", -30106, "Kilépés");
    QPushButton *ok = inv::NewButton(&dialog, "b_ok", -30288, "&Bezárás");
    QPushButton *drop = inv::NewButton(&dialog, "b_delete", 1000047, "Töröl");
    ok->setEnabled(false);
    drop->setEnabled(false);
    // Both actions need a selected template, so the two buttons follow the selection. Capturing by
    // reference works because the dialog runs and ends inside this function.
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, &dialog, [&] {
        ok->setEnabled(!list->selectedItems().isEmpty());
        drop->setEnabled(ok->isEnabled());
    });
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, &dialog, [&] {
        remove = false;
        dialog.accept();
    });
    QObject::connect(drop, &QPushButton::clicked, &dialog, [&] {
        remove = true;
        dialog.accept();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    buttons->addWidget(drop);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(list, 1);
    layout->addLayout(buttons);
    QApplication::beep();
    // `name` is set only after an accepted choice, so the caller's value survives a cancel.
    if (dialog.exec() != QDialog::Accepted || list->selectedItems().isEmpty())
        return false;
    name = list->selectedItems().first()->text(0);
    return true;
}
