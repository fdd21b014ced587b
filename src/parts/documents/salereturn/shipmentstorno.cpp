/*
 * Builds a return of parts from a customer as a draft on the server and turns that draft into a
 * numbered shipment. OpenShipmentStornoWindow prepares the form, either empty or on a stored
 * draft, and runs it modally. The user picks a customer, then the earlier issues to take back; the
 * first lines loaded create the draft head, and temp_head_id ties later work to it. After a change
 * the lines are read again from the server and the sums and buttons follow from them. OK stores
 * the head, writes the draft and prints if asked, in that order. m_loading silences the handlers
 * while code, not the user, fills the controls.
 */
#include "parts/documents/salereturn/shipmentstorno.h"
#include "base/datetext.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "documents/print/voucherprint.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/items/sellitemeditors.h"
#include "invoicing/items/sellstornoitem.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherform.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/core/salereturn.h"
#include "parts/documents/shipment/shipmentv.h"
#include "parts/store/vouchers/storemovewrite.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace md = qiro::masterdata;
namespace inv = qiro::invoicing;
using namespace qiro::parts;

namespace {

// The return's lines: parts coming back into a store (with what is left to return of the
// issue each one returns), non-article lines and memo lines.
QStringList srItemsSql()
{
    // Both halves of the union start with this list, so their columns stay in step. The position
    // of item_no matters as well: it is the fourth column, and the closing "order by 4" sorts on
    // it. A column added before it would change the order of the lines.
    const QString common = QStringLiteral(
        "t.temp_id, t.original_id, t.temptype_id, t.item_no, t.art_id, t.arv_id bookid, t.description, t.quantity, "
        "t.price, t.curr_price, t.value, t.tax_value, nvl(t.value, 0) + nvl(t.tax_value, 0) gross, t.tax_rate, "
        "t.tax_id, t.discount_id, t.pm_discount_id, t.discount, t.memo, t.from_type, t.from_id, t.locator "
        "locator_from, t.locator1 locator_to, t.locator, t.unit_id, unitname(t.unit_id, :langid) unitname, "
        "t.ksh_id, t.agent_id, t.serial_number, t.costcoverid, t.lst_hide, t.add_charge, t.change_part_item, t.temptype_id itemtype, nvl(t.value, 0) + "
        "nvl(t.tax_value, 0) brutto");
    // The first select takes part lines (type 1) whose from_type is 1, the second takes types 7
    // and 8 and fills the four part columns with blanks and 0 so that the union matches.
    // RESERVED_QUANTITY is the issue less what was already returned: 10 issued with
    // storno_quantity 3 gives 7, and with a null storno_quantity the nvl gives 10. Lines marked
    // deleted stay out of both.
    return {
        QStringLiteral("select ") + common +
            QStringLiteral(", a.art_number, (select s.name from stock s where s.stock_id = t.from_id) stockname, "
                           "(select m.quantity - nvl(m.storno_quantity, 0) from storemove m where m.storemove_id = "
                           "t.original_id) reserved_quantity, (select prefix_str(v.voucher_prefix, v.voucher_year, "
                           "v.voucher_serial) from storemove m join voucher v on v.voucher_id = m.voucher_id where "
                           "m.storemove_id = t.original_id) old_invnumber from move_temp_item t join article a on "
                           "a.art_id = t.art_id where t.temp_head_id = :headid and t.temptype_id = 1 and t.from_type "
                           "= 1 and t.deleted is null"),
        QStringLiteral("union all"),
        QStringLiteral("select ") + common +
            QStringLiteral(", '' art_number, '' stockname, 0 reserved_quantity, '' old_invnumber from move_temp_item "
                           "t where t.temp_head_id = :headid and t.temptype_id in (7, 8) and t.deleted is null"),
        QStringLiteral("order by 4"),
    };
}

} // namespace

// Creates the controls first, then the layout, then the combo contents, and connects the signals
// last, so filling the combos and setting their defaults runs none of the handlers below.
// Customer, draft and number come later, through Prepare.
Tshipment_storno_frm::Tshipment_storno_frm(QWidget *owner) : TTempVoucherForm(owner)
{
    SetName(QStringLiteral("shipment_storno_frm"));
    setWindowTitle(PartsText(1003141, "Sale return"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Has to come before the grid further down, which is given m_source.get().
    m_items = NewPartsQuery(this, m_source);
    ComboEdit3 = new TZComboEdit(this);
    ComboEdit3->setObjectName(QStringLiteral("ComboEdit3"));
    m_address = new QPlainTextEdit(this);
    m_address->setObjectName(QStringLiteral("m_address"));
    m_address->setReadOnly(true);
    m_address->setMaximumHeight(60);
    // Read-only for the user, yet more than a display: write_head splits the text of this field
    // back into the number of the draft, and lockHead is given it too.
    e_vnum = new QLineEdit(this);
    e_vnum->setObjectName(QStringLiteral("e_vnum"));
    e_vnum->setReadOnly(true);
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    DateEdit1 = new QDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1->setCalendarPopup(true);
    dbc_export = new QComboBox(this);
    dbc_export->setObjectName(QStringLiteral("dbc_export"));
    dbc_currency = new QComboBox(this);
    dbc_currency->setObjectName(QStringLiteral("dbc_currency"));
    dbc_defstock = new QComboBox(this);
    dbc_defstock->setObjectName(QStringLiteral("dbc_defstock"));
    chk_print = new QCheckBox(PartsText(1003529, "Print after write"), this);
    chk_print->setObjectName(QStringLiteral("chk_print"));
    btn_old_invitem = inv::NewButton(this, "btn_old_invitem", 0, "Régi számla adatai");
    // Stays off until a customer is known, because the list of issues it opens is asked for by
    // customer.
    btn_old_invitem->setEnabled(false);
    b_mod_rec = inv::NewButton(this, "b_mod_rec", 1000033, "Modify");
    b_del_rec = inv::NewButton(this, "b_del_rec", 1000034, "Delete");
    b_Ok = inv::NewButton(this, "b_Ok", 1000035, "Ok");
    b_close = inv::NewButton(this, "b_close", 1000036, "Cancel");
    ne_netto = StoreSumEdit(this, "ne_netto");
    ne_tax = StoreSumEdit(this, "ne_tax");
    ne_brutto = StoreSumEdit(this, "ne_brutto");
    l_seller = new QLabel(this);
    l_seller->setObjectName(QStringLiteral("l_seller"));
    // The item type goes in front of the shared store columns and the money columns after them.
    // The field names must match the columns and aliases of srItemsSql.
    tv = StoreItemGrid(
        this, DbGrid1,
        QList<md::TRegisterColumn>{
            {.field = QStringLiteral("TEMPTYPE_ID"), .textId = 0, .caption = QStringLiteral("Item type")}} +
            StoreItemColumns(false) +
            QList<md::TRegisterColumn>{
                {.field = QStringLiteral("PRICE"), .textId = 1003108, .caption = QStringLiteral("Net price")},
                {.field = QStringLiteral("VALUE"), .textId = 0, .caption = QStringLiteral("Net value")},
                {.field = QStringLiteral("TAX_VALUE"), .textId = 0, .caption = QStringLiteral("VAT value")},
                {.field = QStringLiteral("GROSS"), .textId = 0, .caption = QStringLiteral("Total value")},
                {.field = QStringLiteral("STOCKNAME"), .textId = 1003133, .caption = QStringLiteral("Store")},
                {.field = QStringLiteral("SERIAL_NUMBER"),
                 .textId = 0,
                 .caption = QStringLiteral("Order numbe")},
                {.field = QStringLiteral("COSTCOVERID"),
                 .textId = 0,
                 .caption = QStringLiteral("Costcover")}},
        m_source.get());
    setItemView(tv);

    auto *head = new QGridLayout;
    const auto label = [this](int id, const char *text) { return new QLabel(PartsText(id, text), this); };
    head->addWidget(label(1003167, "customer"), 0, 0);
    head->addWidget(ComboEdit3, 0, 1);
    head->addWidget(m_address, 1, 1);
    head->addWidget(label(1003148, "Voucher no."), 0, 2);
    head->addWidget(e_vnum, 0, 3);
    // Kept as a member because write_head quotes this caption in its message about the closing
    // date.
    l_date = label(1003142, "Date");
    head->addWidget(l_date, 1, 2);
    head->addWidget(DateEdit1, 1, 3);
    head->addWidget(label(1003068, "Memo"), 2, 0);
    head->addWidget(e_memo, 2, 1);
    head->addWidget(label(0, "Alap. raktár"), 2, 2);
    head->addWidget(dbc_defstock, 2, 3);
    head->addWidget(dbc_export, 3, 1);
    head->addWidget(dbc_currency, 3, 3);
    head->addWidget(l_seller, 0, 4, 3, 1);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    auto *sums = new QHBoxLayout;
    for (const auto &[id, text, edit] : {std::tuple{0, "Nettó", ne_netto}, std::tuple{0, "ÁFA", ne_tax},
                                         std::tuple{0, "Bruttó", ne_brutto}}) {
        sums->addWidget(label(id, text));
        sums->addWidget(edit);
    }
    auto *buttons = VoucherButtonRow({btn_old_invitem, b_mod_rec, b_del_rec}, {chk_print, b_Ok, b_close});
    layOut(head, DbGrid1, sums, buttons);

    // Without the data module the seller text and the combos stay empty; Prepare then returns
    // false, so the form is not run in that state.
    if (dm) {
        const TOwnSiteData &site = dm->OwnSiteData();
        l_seller->setText(site.name + u'\n' + site.postcode + u' ' + site.city + u'\n' + site.address);
        inv::FillComboFromRows(dbc_export,
                               md::RegisterQueryRows(QStringLiteral(
                                   "select item_id, description from code_list where list_name = 'export_type' "
                                   "and deleted is null order by item_id")),
                               "ITEM_ID", "DESCRIPTION", false);
        // findData gives -1 for a value that is not in the list, and -1 would leave the combo with
        // nothing selected. The max turns that into row 0, so a missing default falls back to the
        // first entry. The currency and store combos below do the same.
        dbc_export->setCurrentIndex(std::max(0, dbc_export->findData(1)));
        inv::FillComboFromRows(dbc_currency,
                               md::RegisterQueryRows(QStringLiteral(
                                   "select currency_id, iso_code from currency where deleted is null order by "
                                   "currency_id")),
                               "CURRENCY_ID", "ISO_CODE", false);
        dbc_currency->setCurrentIndex(
            std::max(0, dbc_currency->findData(dm->DefaultCurrencyData().currency_id)));
        // Offers the stores of the own site that are not deleted and for which is_stock_brand
        // gives a value. A store without a storetype_id counts as type 1 and is offered too.
        inv::FillComboFromRows(
            dbc_defstock,
            md::RegisterQueryRows(QStringLiteral("select stock_id, code || ' - ' || name n from stock where site_id = "
                                                 ":site and deleted is null and nvl(storetype_id, 1) = 1 and "
                                                 "is_stock_brand(stock_id) is not null order by code"),
                                  {{QStringLiteral("site"), site.id}}),
            "STOCK_ID", "N", true);
        dbc_defstock->setCurrentIndex(
            std::max(0, dbc_defstock->findData(dm->GetSysParamInt(QStringLiteral("def_store")))));
    }

    ComboEdit3->installEventFilter(this);
    connectItems(
        b_mod_rec, b_del_rec, [this] { b_mod_recClick(); }, [this] { b_del_recClick(); },
        [this] { Q_itemAfterScroll(); });
    chooseOnLeave(
        ComboEdit3, [this] { return customer_id > 0; }, b_close, [this] { ComboEdit3ButtonClick(); });
    connect(btn_old_invitem, &QPushButton::clicked, this, [this] { btn_old_invitemClick(); });
    connect(b_Ok, &QPushButton::clicked, this, [this] { b_OkClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(ComboEdit3, &TZCustomComboEdit::OnButtonClick, this, [this] { ComboEdit3ButtonClick(); });
    // Typing only clears the chosen customer: the lines taken from his issues go only when
    // another customer is actually chosen, and then after a question.
    connect(ComboEdit3, &QLineEdit::textEdited, this, [this] {
        // textEdited comes from typing, not from setText, so showing a customer by code does not
        // get here. Once the first keystroke has cleared the customer, the later ones stop at this
        // test and cannot overwrite the remembered id.
        if (m_loading || customer_id <= 0)
            return;
        // Copied before the clearing, since customer_id is lost by it. The id waits in a dynamic
        // property of the edit until ComboEdit3ButtonClick compares it with the new choice.
        const int previous = customer_id;
        ClearCustomerSelection(customer_id, ComboEdit3, m_address, nullptr);
        ComboEdit3->setProperty("previousCustomer", previous);
        btn_old_invitem->setEnabled(false);
    });
    resize(1000, 620);
    FinishCreate();
}

Tshipment_storno_frm::~Tshipment_storno_frm() = default;



// Sets the form up for a new return (no tempHeadId) or for a stored draft. False means the window
// must not be run: there is no data module, or the draft could not be locked.
bool Tshipment_storno_frm::Prepare(const TShipmentStornoRequest &request)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    editable = request.editable;
    m_loading = true;
    // Resets the flag on each way out, including the early return when the lock is refused.
    const auto done = qScopeGuard([this] { m_loading = false; });
    // A new return has no number yet, so the number field holds the bare prefix, and no head is
    // written here. The head is created when the first lines are loaded.
    if (request.tempHeadId <= 0) {
        prefix = request.prefix;
        e_vnum->setText(prefix);
        DateEdit1->setDate(dm->GetServerDateTime().date());
        delivery_note_number = request.deliveryNoteNumber;
        if (request.customerId > 0) {
            customer_id = request.customerId;
            DisplayCustomer(customer_id, 0, ComboEdit3, m_address);
            btn_old_invitem->setEnabled(editable);
        }
    } else {
        temp_head_id = request.tempHeadId;
        // The head is read before the lock because lockHead takes the number that read_head puts
        // into e_vnum. The lines are read only once the lock is held.
        read_head();
        if (!lockHead(e_vnum->text()))
            return false;
        reread();
    }
    const QVariantMap p = md::RegisterQueryRow(
        QStringLiteral("select autoprint from prefix where prefix_value = :prefix and deleted is null"),
        {{QStringLiteral("prefix"), prefix}});
    // Any non-empty AUTOPRINT ticks the box, whatever its text. A null value, or a prefix without
    // a row, gives an empty string and leaves it unticked.
    chk_print->setChecked(!p.value(QStringLiteral("AUTOPRINT")).toString().isEmpty());
    btn_old_invitem->setEnabled(editable && customer_id > 0);
    Q_itemAfterScroll();
    return true;
}

// Puts the stored head of temp_head_id into the controls, replacing what they show. It runs when a
// draft is opened and again after issues were loaded; both callers hold m_loading meanwhile.
void Tshipment_storno_frm::read_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap h = md::RegisterQueryRow(
        QStringLiteral("select t.cre_date, t.prefix prefix_id, t.prefix_year, t.prefix_serial, t.customer, t.memo, "
                       "t.currency_id, nvl(t.pexport, 1) export_type from move_temp_head t where t.temp_head_id = "
                       ":headid"),
        {{QStringLiteral("headid"), temp_head_id}});
    e_vnum->setText(TempHeadNumber(h, prefix));
    // A head without a usable date leaves the date editor as it was.
    const QDate day = h.value(QStringLiteral("CRE_DATE")).toDate();
    if (day.isValid())
        DateEdit1->setDate(day);
    e_memo->setText(h.value(QStringLiteral("MEMO")).toString());
    // A head without its own direction or currency shows the home ones.
    const int exportIndex = dbc_export->findData(h.value(QStringLiteral("EXPORT_TYPE")).toInt());
    if (exportIndex >= 0)
        dbc_export->setCurrentIndex(exportIndex);
    const int currencyIndex = dbc_currency->findData(h.value(QStringLiteral("CURRENCY_ID")).toInt());
    dbc_currency->setCurrentIndex(
        currencyIndex >= 0 ? currencyIndex
                           : std::max(0, dbc_currency->findData(dm->DefaultCurrencyData().currency_id)));
    // A null customer becomes 0, which the form treats as no customer chosen throughout.
    customer_id = h.value(QStringLiteral("CUSTOMER")).toInt();
    if (customer_id > 0)
        DisplayCustomer(customer_id, 0, ComboEdit3, m_address);
}

// Reads the lines again after a change on the server and brings the focus back to the line that
// was current. For that, current_item must survive the reading, which is why the flag is set
// around it.
void Tshipment_storno_frm::reread()
{
    const bool was = m_loading;
    // Focusing row 0 below could call Q_itemAfterScroll, which would replace current_item with the
    // id of the first line. With the flag set it returns at once, and refresh can still look for
    // the old id.
    m_loading = true;
    readItems(srItemsSql(), temp_head_id);
    if (tv->RowCount() > 0)
        tv->SetFocusedRowIndex(0);
    // Puts back the earlier value rather than false, so a call from within Prepare does not end
    // the loading state of its caller.
    m_loading = was;
    refresh();
}

void Tshipment_storno_frm::refresh()
{
    v_sum();
    if (current_item > 0)
        for (int row = 0; row < tv->RowCount(); ++row)
            if (rowValue(tv->RowPosition(row), "TEMP_ID").toInt() == current_item) {
                tv->SetFocusedRowIndex(row);
                break;
            }
    Q_itemAfterScroll();
}

// Adds up net and VAT over the records of the query. Empty values count as 0, and a closed query
// gives three zeros. The gross is the sum of the two totals: nets of 100 and 50 with VAT of 27 and
// 13.5 show 150, 40.5 and 190.5.
void Tshipment_storno_frm::v_sum()
{
    double net = 0, tax = 0;
    for (int position = 0; m_items->Active() && position < m_items->RecordCount(); ++position) {
        net += rowValue(position, "VALUE").toDouble();
        tax += rowValue(position, "TAX_VALUE").toDouble();
    }
    ne_netto->SetValue(net);
    ne_tax->SetValue(tax);
    ne_brutto->SetValue(net + tax);
}

// Takes the focused line as the current one and sets the buttons by it. With no line the id is 0
// and all three go off, OK included, so an empty return cannot be written.
void Tshipment_storno_frm::Q_itemAfterScroll()
{
    if (m_loading)
        return;
    current_item = current("TEMP_ID").toInt();
    const bool enabled = editable && current_item > 0;
    b_mod_rec->setEnabled(enabled);
    b_del_rec->setEnabled(enabled);
    b_Ok->setEnabled(enabled);
}

void Tshipment_storno_frm::showEvent(QShowEvent *event)
{
    // A form that already has a customer starts in the lines, otherwise in the customer field,
    // which has to be filled first.
    TZForm::showEvent(event);
    (customer_id > 0 ? static_cast<QWidget *>(tv) : ComboEdit3)->setFocus();
}

void Tshipment_storno_frm::ComboEdit3ButtonClick()
{
    // The earlier customer is the one still chosen or, if typing has cleared him, the one
    // remembered in the property. With neither, the unset property gives 0, and customerChosen
    // asks nothing.
    const int previous = customer_id > 0 ? customer_id : ComboEdit3->property("previousCustomer").toInt();
    // When no customer is chosen the remembered id is left in place, so a later choice is still
    // compared with the customer the lines belong to.
    if (!ChooseCustomer(customer_id, ComboEdit3, m_address, nullptr) || customer_id <= 0)
        return;
    customerChosen(previous);
}

// Another customer than the one whose issues the lines return: those lines go, after a
// question (kept, the earlier customer stands again).
void Tshipment_storno_frm::customerChosen(int previous)
{
    // The remembered id has served its purpose once a customer is chosen. Left here, it could be
    // taken for the earlier customer after a later change.
    ComboEdit3->setProperty("previousCustomer", QVariant());
    btn_old_invitem->setEnabled(editable);
    // No question is needed without an earlier customer, when the same one was chosen again, or
    // before a draft exists, as there are then no lines to lose.
    if (previous <= 0 || previous == customer_id || temp_head_id <= 0)
        return;
    // The ids are gathered before anything is asked or deleted. Only lines with an ORIGINAL_ID
    // return an issue; lines without one do not depend on the customer and are kept.
    QList<int> returned;
    for (int position = 0; m_items->Active() && position < m_items->RecordCount(); ++position)
        if (rowValue(position, "ORIGINAL_ID").toInt() > 0)
            returned << rowValue(position, "TEMP_ID").toInt();
    if (returned.isEmpty())
        return;
    if (AppMessageDlg(PartsText(1003450, "Biztos hogy törli a rekordot?"), mtConfirmation, mbYes | mbNo) !=
        mrYes) {
        // On a No the earlier customer comes back together with his address, so the head and the
        // lines still belong together.
        customer_id = previous;
        m_loading = true;
        DisplayCustomer(customer_id, 0, ComboEdit3, m_address);
        m_loading = false;
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    // The first failed delete ends the loop. The reread after it runs either way, so the grid
    // shows what the draft still holds.
    for (const int item : returned)
        if (!dm->DeleteMoveTempItem(item, false))
            break;
    reread();
}

// Lets the user choose from the customer's store movements and loads the chosen ones as lines of
// the return. Nothing changes when the list is left without a choice.
void Tshipment_storno_frm::btn_old_invitemClick()
{
    if (!btn_old_invitem->isEnabled() || customer_id <= 0)
        return;
    TArticleStoreMovesRequest request;
    request.owner = this;
    request.customerId = customer_id;
    request.voucherNumber = delivery_note_number;
    request.moveTypes = {QStringLiteral("16"), QStringLiteral("17"), QStringLiteral("19")};
    request.chooseMode = true;
    if (!TPartsServices::ShowArticleStoreMoves(request) || request.chosen.isEmpty())
        return;
    const QStringList ids = idTexts(request.chosen);
    // The head is read along with the lines because loading may just have created it, and the form
    // should show it as stored. m_loading is held only around the head, as reread sets the flag
    // for itself.
    if (insert_invoice_items(ids) && temp_head_id > 0) {
        m_loading = true;
        read_head();
        m_loading = false;
        reread();
    }
    tv->setFocus();
}

// The helper sends the chosen ids to the server procedure and gets the draft to load into from the
// callback. Creating the head there means that a return abandoned before any issue was chosen has
// written no draft through this path.
bool Tshipment_storno_frm::insert_invoice_items(const QStringList &ids)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return LoadItemsInChunks(
        QStringLiteral("READ_SHIPMENT_STORNO_ITEMS"), ids,
        [this, dm] {
            if (temp_head_id > 0)
                return temp_head_id;
            // 0 stands for no head: write_head refused the date or the number, or the server did
            // not write it. write_head has already set temp_head_id when it succeeds.
            if (!write_head() || temp_head_id <= 0)
                return 0;
            lockHead(e_vnum->text());
            return temp_head_id;
        },
        {{QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal}});
}

// Stores the head from the controls, as a new one when temp_head_id is 0 and otherwise over the
// existing one. It is called when the first lines are loaded, on OK and from the question at
// closing. On false nothing was stored and temp_head_id is unchanged.
bool Tshipment_storno_frm::write_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate day = DateEdit1->date();
    // A return goes out on a delivery note: the closing of outgoing documents holds.
    const QDate closing = dm->CloseDateOutInv().date();
    // The closing day itself is closed too: with a closing on 31 March, 31 March is refused and 1
    // April passes. Without a valid closing date there is no limit.
    if (closing.isValid() && day <= closing) {
        AppMessageDlg(FormatB(PartsText(1011206, "A %s kisebb, mint a legnagyobb zárás dátum! (%s)"),
                              {l_date->text(), qiro::ShortDateText(closing)}),
                      mtWarning, mbOK);
        DateEdit1->setFocus();
        return false;
    }
    if (DateEdit1->isEnabled() && !dm->ConfirmDateInCurrentYear(day))
        DateEdit1->setFocus();
    TMoveTempHead h;
    // A number that cannot be split ends the attempt before anything is sent to the server.
    if (!SplitTempHeadNumber(e_vnum->text(), day, h))
        return false;
    h.memo = e_memo->text();
    h.siteId = dm->OwnSiteData().id;
    h.invoiceId = shipment_id;
    h.customer = customer_id;
    // An empty QTime beside a valid date gives midnight, so the head carries the day alone.
    h.creDate = QDateTime(day, QTime());
    // The id goes in and comes back through a local copy, so a failed write cannot leave a wrong
    // id in temp_head_id.
    int head = temp_head_id;
    if (!dm->WriteMoveTempHeadBasic(head, dm->LoggedUserData().id, h))
        return false;
    temp_head_id = head;
    return true;
}

// Opens the editor that fits the type of the current line: 1 a returned part, 7 a non-article
// line, 8 a memo line. For another type no editor opens and saved stays false, so nothing is read
// again.
void Tshipment_storno_frm::b_mod_recClick()
{
    if (!b_mod_rec->isEnabled() || current_item <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int type = current("TEMPTYPE_ID").toInt();
    bool saved = false;
    if (type == 1) {
        TSellStornoItemArgs a;
        a.tempHeadId = temp_head_id;
        a.customerId = customer_id;
        // The editor's arguments are filled through a reader for the focused row, so the shared
        // loader needs to know nothing of this grid or its query.
        LoadStornoItemArgs(a, [this](const QString &field) { return current(field.toLatin1().constData()); });
        // Asked for at the moment of editing, as the query of the lines carries no free stock.
        a.freeStock = qiro::Decimal::FromDouble(dm->GetPartFreeStock(a.articleId));
        a.exportType = dbc_export->currentData().toInt();
        a.currencyId = dm->DefaultCurrencyData().currency_id;
        a.currencyDecimals = dm->DefaultCurrencyData().currency_decimal;
        a.originalInvNumber = current("OLD_INVNUMBER").toString();
        saved = EditSellStornoItem(this, a);
    } else if (type == 7) {
        TSellNonArticleItemArgs a;
        a.tempHeadId = temp_head_id;
        a.tempItemId = current_item;
        a.itemNo = current("ITEM_NO").toInt();
        a.customerId = customer_id;
        a.description = current("DESCRIPTION").toString();
        a.quantity = qiro::Decimal::FromVariant(current("QUANTITY"));
        a.price = qiro::Decimal::FromVariant(current("PRICE"));
        a.net = qiro::Decimal::FromVariant(current("VALUE"));
        a.vat = qiro::Decimal::FromVariant(current("TAX_VALUE"));
        a.taxRate = qiro::Decimal::FromVariant(current("TAX_RATE"));
        a.taxId = current("TAX_ID").toInt();
        a.discountId = current("DISCOUNT_ID").toInt();
        a.bookId = current("BOOKID").toInt();
        a.costCoverId = current("COSTCOVERID").toInt();
        a.kshId = current("KSH_ID").toInt();
        a.memo = current("MEMO").toString();
        // Marks the line as belonging to a return for an editor that takes the sign as an
        // argument.
        a.sign = -1;
        saved = EditSellNonArticleItem(this, a);
    } else if (type == 8) {
        int id = current_item;
        saved = EditSellMemoLine(this, temp_head_id, current("ITEM_NO").toInt(), current("DESCRIPTION").toString(),
                                 false, id, editable);
    }
    if (!saved)
        return;
    // The editor changed the draft on the server, not the rows shown here, so the lines and sums
    // have to be fetched again. The edited line gets the focus back by its id.
    reread();
    tv->setFocus();
}

void Tshipment_storno_frm::b_del_recClick()
{
    // After a deletion the old id is no longer found, so the reread leaves the focus on the first
    // line. If nothing was removed, the grid stays as it is.
    if (removeItem(b_del_rec, current_item))
        reread();
}

// Turns the draft into a shipment. Each step that fails returns with the window still open, so the
// user can correct the head and press OK again.
void Tshipment_storno_frm::b_OkClick()
{
    if (!b_Ok->isEnabled())
        return;
    if (customer_id <= 0) {
        AppMessageDlg(PartsText(1004409, "Nincs vevő kiválasztva!"), mtWarning, mbOK);
        return;
    }
    // The date and memo exist only in the controls until this call, so the head must be stored
    // before the draft is written from it.
    if (!write_head())
        return;
    QVariantMap result;
    if (!writeDraft(voucher_id, result))
        return;
    // A result without SHIPMENT_ID gives 0; then written stays false, no number is shown and
    // nothing is printed.
    shipment_id = result.value(QStringLiteral("SHIPMENT_ID")).toInt();
    QString number;
    if (shipment_id >= 1) {
        number = md::RegisterQueryRow(QStringLiteral("select prefix_str(shipment_prefix, shipment_year, "
                                                     "shipment_serial) n from shipment_head where shipment_id = :id"),
                                      {{QStringLiteral("id"), shipment_id}})
                     .value(QStringLiteral("N"))
                     .toString();
        // Written() reports this to the opener after the window has closed, and closeproc passes
        // it on with the question about the draft.
        written = true;
    }
    if (!number.isEmpty())
        AppMessageDlg(PartsText(1003510, "A következő bizonylat keletkezett:") + u'\n' + number,
                      mtInformation, mbOK);
    // Printing comes before the closing because it still uses the lines of m_items and the three
    // sum fields of this form.
    if (shipment_id >= 1 && chk_print->isChecked())
        print_after_write();
    closeWritten();
}

// Prints the new shipment with its number, prefix settings and customer read back from the stored
// head, while the date, memo, lines and sums come from the form. The left joins keep the head row
// even when its prefix or customer has no matching row; those fields are then empty or 0.
void Tshipment_storno_frm::print_after_write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap h = md::RegisterQueryRow(
        QStringLiteral("select s.shipment_prefix, s.shipment_year, s.shipment_serial, s.shipment_date, s.memo, "
                       "prefix_str(s.shipment_prefix, s.shipment_year, s.shipment_serial) num, p.default_format_id, "
                       "p.voucher_format_id, p.prefix_group_id, c.cus_name, c.cus_postcode postcode, c.cus_city city, "
                       "c.cus_address address, nvl(c.inv_lang_id, 0) inv_lang_id, c.ksh_ico, c.excise_number, "
                       "c.business_license_number, (select u.displayname from users u where u.user_id = s.usr_id) "
                       "cus_link_name from shipment_head s left join prefix p on p.prefix_value = s.shipment_prefix "
                       "and p.deleted is null left join customer c on c.cus_id = s.cus_id where s.shipment_id = :id"),
        {{QStringLiteral("id"), shipment_id}});
    // Replaces the number of the draft with that of the shipment, which rec.voucherNumber takes
    // from this field a few lines below.
    e_vnum->setText(h.value(QStringLiteral("NUM")).toString());
    tvheadrec rec;
    rec.printLanguage = h.value(QStringLiteral("INV_LANG_ID")).toInt();
    rec.defaultFormatId = h.value(QStringLiteral("DEFAULT_FORMAT_ID")).toInt();
    rec.voucherFormatId = h.value(QStringLiteral("VOUCHER_FORMAT_ID")).toInt();
    rec.prefixGroup = h.value(QStringLiteral("PREFIX_GROUP_ID")).toInt();
    rec.prefix = h.value(QStringLiteral("SHIPMENT_PREFIX")).toString();
    rec.year = h.value(QStringLiteral("SHIPMENT_YEAR")).toInt();
    rec.serial = h.value(QStringLiteral("SHIPMENT_SERIAL")).toInt();
    rec.voucherNumber = e_vnum->text();
    rec.voucherDate = QDateTime(DateEdit1->date(), QTime());
    rec.customerZip = h.value(QStringLiteral("POSTCODE")).toString();
    rec.customerStreet = h.value(QStringLiteral("ADDRESS")).toString();
    rec.customerName = h.value(QStringLiteral("CUS_NAME")).toString();
    rec.customerCity = h.value(QStringLiteral("CITY")).toString();
    rec.customerTaxNumber = h.value(QStringLiteral("KSH_ICO")).toString();
    rec.issuedBy = h.value(QStringLiteral("CUS_LINK_NAME")).toString();
    rec.memo = e_memo->text();
    rec.referenceNumber = dm->OwnSiteData().corporate_registration_number;
    FillOwnCompany(rec);
    // The licence goes where the delivery note prints it.
    const QString licence = NoteLicenceText(h.value(QStringLiteral("EXCISE_NUMBER")).toString(),
                                            h.value(QStringLiteral("BUSINESS_LICENSE_NUMBER")).toString());
    // The extra field is added only when there is a licence text, so without one the print data
    // has no such entry.
    if (!licence.isEmpty())
        rec.extraFields.insert(QStringLiteral("ENGEDELY_SZAM"), licence);
    // Held in a local variable because PrintVoucherFull gets only the bare pointer; the summary
    // has to live until that call returns.
    const auto vatSummary = OpenNoteVatSummary(shipment_id);
    // Both the module and the source it returns may be null, so each is tested before use. The
    // voucher is then printed with a null set of copy texts.
    TDataSource *copyTexts =
        Tbase_datas_modul::Instance() ? Tbase_datas_modul::Instance()->GetCopyTextDS(prefix) : nullptr;
    PrintVoucherFull(rec, m_items.get(), copyTexts ? copyTexts->DataSet() : nullptr, vatSummary.get(), shipment_id, 5,
                     ne_netto->Value(), ne_tax->Value(), ne_brutto->Value(), 0, false, true, true, QString(), 0, 0,
                     false);
}

bool Tshipment_storno_frm::closeproc()
{
    // The question gets to know whether the form was editable and whether the shipment was
    // written. write_head is handed over as the action that stores the head, so it runs only if
    // askAboutDraft calls it.
    return askAboutDraft(editable, written, [this] { write_head(); });
}

// Runs the return as a modal window and reports the result in the request. When Prepare refuses,
// the request keeps its shipmentId as it was; after a run it holds the new shipment, or 0 if none
// was written.
bool OpenShipmentStornoWindow(TShipmentStornoRequest &request)
{
    Tshipment_storno_frm form(request.owner ? request.owner : QApplication::activeWindow());
    if (!form.Prepare(request))
        return false;
    form.exec();
    request.shipmentId = form.Written() ? form.ShipmentId() : 0;
    return form.Written();
}
