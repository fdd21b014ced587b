/*
 * Runs the window for returning goods to a supplier, from a new or saved draft to the written
 * stock voucher. Prepare() has to succeed before the window is shown: it sets number, move type,
 * supplier and currency and locks a saved draft. The lines live in the temporary voucher in the
 * database, where the item dialog or the receipt picker puts them, and refresh() rereads them and
 * renews focus, sum and buttons. b_OkClick() saves the head, checks the lines and has the draft
 * written as a voucher. m_busy mutes the change handlers while code fills the controls.
 */
#include "parts/supply/retsupl.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstylesheets.h"
#include "documents/output/bigquestion.h"
#include "documents/print/voucherprint.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherform.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/core/returnsupply.h"
#include "parts/core/salereturn.h"
#include "parts/store/vouchers/storemovewrite.h"
#include "parts/supply/receitemst.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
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

// The return's part lines as the window shows them (stored negative, shown positive), out of
// an own store or the supplier's consignment stock, with what that place holds and what
// the receipt each one returns brought.
QStringList rtItemsSql()
{
    // A stored quantity of -3 comes out as 3, and the net is turned the same way; the prices are
    // stored positive. quantyty adds up the whole store, not just the line's location: 4 and 6 at
    // two locations of one store give 10. reserved_quantity is null for a line without a receipt
    // move.
    return {QStringLiteral(
        "select t.temp_id, t.original_id, t.item_no, t.art_id, t.arv_id bookid, a.art_number, t.description, "
        "-t.quantity quantity, t.curr_price, t.curr_price price, -t.curr_netto curr_netto, t.price home_price, "
        "t.tax_rate, t.memo, t.to_type, t.to_id, t.serial_number, t.locator1 locator_to, t.locator locator_from, "
        "(select m.quantity from storemove m where m.storemove_id = t.original_id) reserved_quantity, t.unit_id, "
        "unitname(t.unit_id, :langid) unitname, freestore(t.art_id) freestore, (select nvl(sum(s.quantyty), 0) from "
        "store s where s.art_id = t.art_id and ((t.to_type in (1, 4) and s.storetype_id = t.to_type and s.stock_id = "
        "t.to_id) or (t.to_type = 6 and s.storetype_id = 6 and s.cus_id = t.to_id))) quantyty, case when t.to_type = "
        "6 then (select c.cus_name from customer c where c.cus_id = t.to_id) else trim((select s.name from stock s "
        "where s.stock_id = t.to_id) || ' ' || nvl(t.locator, '')) end stockname, nvl(t.change_part_item, 0) "
        "change_part_item, is_artgroup_changepart(a.artgroup_id) is_artgroup_changepart from move_temp_item t join "
        "article a on a.art_id = t.art_id where t.temp_head_id = :headid and t.temptype_id = 1 and t.deleted is null "
        "and t.to_type in (1, 4, 6) order by t.item_no")};
}

} // namespace

Treturn_supply_frm::Treturn_supply_frm(QWidget *owner) : TTempVoucherForm(owner)
{
    SetName(QStringLiteral("return_supply_frm"));
    setWindowTitle(PartsText(1003124, "Return Supply"));
    Tdata_mod *dm = Tdata_mod::Instance();
    m_items = NewPartsQuery(this, m_source);
    ComboEdit3 = new TZComboEdit(this);
    ComboEdit3->setObjectName(QStringLiteral("ComboEdit3"));
    m_address = new QPlainTextEdit(this);
    m_address->setReadOnly(true);
    m_address->setMaximumHeight(60);
    e_vnum = new QLineEdit(this);
    e_vnum->setObjectName(QStringLiteral("e_vnum"));
    e_vnum->setEnabled(false);
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_supply_voucher = new QLineEdit(this);
    e_supply_voucher->setObjectName(QStringLiteral("e_supply_voucher"));
    DateEdit1 = new QDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit1->setCalendarPopup(true);
    cdb_currency = new QComboBox(this);
    cdb_currency->setObjectName(QStringLiteral("cdb_currency"));
    ne_rate = new TZCustomNumEdit(this);
    ne_rate->setObjectName(QStringLiteral("ne_rate"));
    ne_rate->SetDecimalPlaces(4);
    ne_rate->SetMinValue(-1e15);
    ne_rate->SetMaxValue(1e15);
    ne_netto = StoreSumEdit(this, "ne_netto");
    chk_print = new QCheckBox(PartsText(1003529, "Print after write"), this);
    chk_print->setObjectName(QStringLiteral("chk_print"));
    l_buyer = new QLabel(this);
    BitBtn1 = inv::NewButton(this, "BitBtn1", 0, "Bevételezési bizonylat");
    BitBtn1->setEnabled(false);
    B_new_rec = inv::NewButton(this, "B_new_rec", 1000032, "New itm");
    b_mod_rec = inv::NewButton(this, "b_mod_rec", 1000033, "Modify");
    b_del_rec = inv::NewButton(this, "b_del_rec", 1000034, "Delete");
    b_Ok = inv::NewButton(this, "b_Ok", 1000035, "Ok");
    b_close = inv::NewButton(this, "b_close", 1000036, "Cancel");
    tv = StoreItemGrid(
        this, DbGrid1,
        StoreItemColumns() +
            QList<md::TRegisterColumn>{
                {.field = QStringLiteral("PRICE"), .textId = 1003108, .caption = QStringLiteral("Net price")},
                {.field = QStringLiteral("STOCKNAME"),
                 .textId = 1003133,
                 .caption = QStringLiteral("Store")}},
        m_source.get());
    setItemView(tv);
    if (TZcxGridDBColumn *column = tv->ColumnByFieldName(QStringLiteral("ART_NUMBER")))
        column->ContentBold = true;
    // More than the place holds cannot go back.
    tv->OnCustomDrawCell = [this](int r, int, bool selected, QColor &textColor, QColor &brushColor) {
        // The drawing callback gets a grid row, while rowValue() wants a dataset position; a row
        // without one keeps its normal style. A line of 5 is marked when the place holds 3, a line
        // of 3 is not.
        const int position = tv->RowPosition(r);
        if (position >= 0 && rowValue(position, "QUANTITY").toDouble() > rowValue(position, "QUANTYTY").toDouble())
            ApplyGridRowStyle(textColor, brushColor, 43, selected, tv->hasFocus());
    };

    auto *head = new QGridLayout;
    const auto label = [this](int id, const char *text) { return new QLabel(PartsText(id, text), this); };
    head->addWidget(label(0, "Szállító"), 0, 0);
    head->addWidget(ComboEdit3, 0, 1);
    head->addWidget(m_address, 1, 1);
    head->addWidget(label(1003148, "Voucher no."), 0, 2);
    head->addWidget(e_vnum, 0, 3);
    head->addWidget(label(1003142, "Date"), 1, 2);
    head->addWidget(DateEdit1, 1, 3);
    head->addWidget(label(1002368, "Szállítólevél szám"), 2, 0);
    head->addWidget(e_supply_voucher, 2, 1);
    head->addWidget(label(1003068, "Memo"), 2, 2);
    head->addWidget(e_memo, 2, 3);
    head->addWidget(label(0, "Deviza"), 3, 0);
    auto *currency = new QHBoxLayout;
    currency->addWidget(cdb_currency, 1);
    currency->addWidget(ne_rate);
    head->addLayout(currency, 3, 1);
    head->addWidget(l_buyer, 0, 4, 3, 1);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    auto *sums = new QHBoxLayout;
    sums->addStretch(1);
    sums->addWidget(label(0, "Nettó"));
    sums->addWidget(ne_netto);
    auto *buttons = VoucherButtonRow({BitBtn1, B_new_rec, b_mod_rec, b_del_rec}, {chk_print, b_Ok, b_close});
    layOut(head, DbGrid1, sums, buttons);

    if (dm) {
        const TOwnSiteData &site = dm->OwnSiteData();
        l_buyer->setText(site.name + u'\n' + site.postcode + u' ' + site.city + u'\n' + site.address);
        // The blank entry at index 0 carries id 0 and stands for "no currency"; the currency
        // handler goes back to it when there is no rate.
        cdb_currency->addItem(QString(), 0);
        for (const QVariantMap &r : md::RegisterQueryRows(
                 QStringLiteral("select currency_id, iso_code, dec from currency where deleted is null order by "
                                "currency_id"))) {
            cdb_currency->addItem(r.value(QStringLiteral("ISO_CODE")).toString(), r.value(QStringLiteral("CURRENCY_ID")));
            // The decimals sit in a second role beside the id, where currencyDecimals() finds
            // them.
            cdb_currency->setItemData(cdb_currency->count() - 1, r.value(QStringLiteral("DEC")), Qt::UserRole + 1);
        }
    }

    ComboEdit3->installEventFilter(this);
    connectItems(
        b_mod_rec, b_del_rec, [this] { b_mod_recClick(); }, [this] { b_del_recClick(); },
        [this] { Q_itemAfterScroll(); });
    chooseOnLeave(
        ComboEdit3, [this] { return supplier_id > 0; }, b_close, [this] { ComboEdit3ButtonClick(); });
    setItemKeys([this] { B_new_recClick(); }, {ComboEdit3});
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(B_new_rec, &QPushButton::clicked, this, [this] { B_new_recClick(); });
    connect(b_Ok, &QPushButton::clicked, this, [this] { b_OkClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(ComboEdit3, &TZCustomComboEdit::OnButtonClick, this, [this] { ComboEdit3ButtonClick(); });
    // Typing only clears the chosen supplier: the voucher goes when another supplier is
    // actually chosen, and then after a question.
    connect(ComboEdit3, &QLineEdit::textEdited, this, [this] {
        if (m_busy || supplier_id <= 0)
            return;
        // Clearing the selection loses supplier_id, so the old id is first kept in a property of
        // the field; ComboEdit3ButtonClick() needs it to see whether another supplier was chosen.
        // Later keystrokes find no supplier and return above, so they cannot overwrite it.
        const int previous = supplier_id;
        ClearCustomerSelection(supplier_id, ComboEdit3, m_address, nullptr);
        ComboEdit3->setProperty("previousSupplier", previous);
        BitBtn1->setEnabled(false);
    });
    // Connected only after the list is filled, because adding the first entry to an empty combo
    // box already changes its index.
    connect(cdb_currency, &QComboBox::currentIndexChanged, this, [this] { cdb_currencyKeyValueChanged(); });
    resize(980, 620);
    FinishCreate();
}

Treturn_supply_frm::~Treturn_supply_frm() = default;



// The blank entry, or a currency without a stored number of decimals, counts as 2.
int Treturn_supply_frm::currencyDecimals() const
{
    const QVariant d = cdb_currency->currentData(Qt::UserRole + 1);
    return d.isNull() ? 2 : d.toInt();
}

bool Treturn_supply_frm::Prepare(const TReturnSupplyRequest &request)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    m_busy = true;
    // Clears the flag on the early returns too; otherwise the handlers would stay mute.
    const auto released = qScopeGuard([this] { m_busy = false; });
    // A new voucher takes prefix and supplier from the request and the move type from the prefix;
    // a saved draft takes all three from its own head and ignores those in the request.
    if (request.tempHeadId <= 0) {
        prefix = request.prefix;
        // The number field holds just the prefix for now; write_head() later reads the number's
        // parts back from this field.
        e_vnum->setText(prefix);
        int inOut = 0, invoiceBook = 0, storeBook = 0, autoPrint = 0, barcodes = 0;
        movetype = dm->GetPrefixMoveSettings(prefix, inOut, invoiceBook, storeBook, autoPrint, barcodes);
        chk_print->setChecked(autoPrint > 0);
        DateEdit1->setDate(dm->GetServerDateTime().date());
        supplier_id = request.supplierId;
    } else {
        temp_head_id = request.tempHeadId;
        read_head();
    }
    // Both branches have set the move type by now, and a refusal comes before any lock is taken.
    if (!ReturnSupplyAllowed(movetype))
        return false;
    if (temp_head_id > 0) {
        // A saved draft is opened only under its lock; a new voucher has no row to lock until
        // ensureHead() writes one.
        if (!lockHead(e_vnum->text()))
            return false;
    }
    // A draft that has a currency keeps it. Otherwise the default supplier currency is selected,
    // or the home currency when that setting is not above 0. findData() gives -1 for an id missing
    // from the list, and max() turns that into 0, the blank entry.
    if (cdb_currency->currentData().toInt() <= 0) {
        const int preset = dm->GetSysParamInt(QStringLiteral("def_supplier_currency"));
        const int home = dm->DefaultCurrencyData().currency_id;
        cdb_currency->setCurrentIndex(std::max(0, cdb_currency->findData(preset > 0 ? preset : home)));
        // A rate already read from the head is kept. It is set here because m_busy stops
        // cdb_currencyKeyValueChanged(), which would otherwise do it.
        if (ne_rate->Value() == 0)
            ne_rate->SetValue(cdb_currency->currentData().toInt() == home
                                  ? 1
                                  : dm->GetCurrencyRate(cdb_currency->currentData().toInt(), QStringLiteral("N"), false,
                                                        DateEdit1->date(), cdb_currency->currentText()));
    }
    if (supplier_id > 0) {
        DisplayCustomer(supplier_id, 0, ComboEdit3, m_address);
        BitBtn1->setEnabled(true);
    }
    receipt_number = request.receiptNumber;
    // Cleared by hand before refresh(), as the guard would act only afterwards: refresh() ends
    // with Q_itemAfterScroll(), which does nothing while the flag is set, and the buttons would
    // not be updated.
    m_busy = false;
    refresh();
    return true;
}

// Fills the window from the saved head in temp_head_id. Callers set m_busy first: selecting the
// currency fires its change handler, which would fetch a new rate and recalculate the lines.
void Treturn_supply_frm::read_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap h = md::RegisterQueryRow(
        QStringLiteral(
            "select t.cre_date, t.prefix prefix_id, t.prefix_year, t.prefix_serial, t.customer, "
            "t.supply_voucher, t.memo, t.currency_id, t.rate, nvl(t.original_id, 0) original_id, "
            "p.movetype_id, p.autoprint from move_temp_head t left join prefix p on p.prefix_value = "
            "t.prefix and p.deleted is null where t.temp_head_id = :headid"),
        {{QStringLiteral("headid"), temp_head_id}});
    movetype = h.value(QStringLiteral("MOVETYPE_ID")).toInt();
    chk_print->setChecked(!h.value(QStringLiteral("AUTOPRINT")).toString().isEmpty());
    e_vnum->setText(TempHeadNumber(h, prefix));
    supplier_id = h.value(QStringLiteral("CUSTOMER")).toInt();
    const QDate day = h.value(QStringLiteral("CRE_DATE")).toDate();
    // A head without a valid date gets the server's current day.
    DateEdit1->setDate(day.isValid() ? day : dm->GetServerDateTime().date());
    e_memo->setText(h.value(QStringLiteral("MEMO")).toString());
    original_id = h.value(QStringLiteral("ORIGINAL_ID")).toInt();
    e_supply_voucher->setText(h.value(QStringLiteral("SUPPLY_VOUCHER")).toString());
    // A head without a currency leaves currency and rate untouched, so that Prepare() can put in
    // its defaults.
    if (h.value(QStringLiteral("CURRENCY_ID")).toInt() > 0) {
        cdb_currency->setCurrentIndex(std::max(0, cdb_currency->findData(h.value(QStringLiteral("CURRENCY_ID")))));
        ne_rate->SetValue(h.value(QStringLiteral("RATE")).toDouble());
    }
}

void Treturn_supply_frm::refresh()
{
    // The earlier value is put back at the end and not simply false, so a caller that is busy
    // itself stays so.
    const bool was = m_busy;
    m_busy = true;
    readItems(rtItemsSql(), temp_head_id);
    // The focus returns to the line in current_item, which callers set beforehand to have a
    // certain line selected. If that line is gone the first row gets the focus, and -1 means there
    // are no rows.
    int focus = tv->RowCount() > 0 ? 0 : -1;
    for (int r = 0; current_item > 0 && r < tv->RowCount(); ++r)
        if (rowValue(tv->RowPosition(r), "TEMP_ID").toInt() == current_item)
            focus = r;
    if (focus >= 0)
        tv->SetFocusedRowIndex(focus);
    m_busy = was;
    // The sum is price times quantity in the voucher's currency, not the stored net: 2 at 10.50
    // and 1 at 4 give 25.
    double net = 0;
    for (int position = 0; m_items->Active() && position < m_items->RecordCount(); ++position)
        net += rowValue(position, "PRICE").toDouble() * rowValue(position, "QUANTITY").toDouble();
    ne_netto->SetValue(net);
    // Row changes were ignored while m_busy was set, so the current line and the buttons are
    // brought up to date here.
    Q_itemAfterScroll();
}

// Takes the focused line as current_item and sets the buttons by it. It returns at once while
// m_busy is set, so a reload cannot replace the id that refresh() is looking for.
void Treturn_supply_frm::Q_itemAfterScroll()
{
    if (m_busy)
        return;
    current_item = current("TEMP_ID").toInt();
    Tdata_mod *dm = Tdata_mod::Instance();
    bool modify = editable && current_item > 0;
    // A change part of the default supplier is changed only with its own line.
    if (modify && dm && dm->GetSysParamFlag(QStringLiteral("auto_changepart")) &&
        supplier_id == dm->GetSysParamInt(QStringLiteral("def_sup")) &&
        !current("IS_ARTGROUP_CHANGEPART").toString().isEmpty())
        modify = current("CHANGE_PART_ITEM").toInt() == 0;
    b_mod_rec->setEnabled(modify);
    b_del_rec->setEnabled(modify);
    // Ok needs a current line, so a return without lines cannot be written.
    b_Ok->setEnabled(editable && current_item > 0);
    // A draft whose head has an original_id takes no newly entered lines.
    B_new_rec->setEnabled(editable && original_id == 0);
}

void Treturn_supply_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    (supplier_id > 0 ? static_cast<QWidget *>(tv) : ComboEdit3)->setFocus();
}

void Treturn_supply_frm::ComboEdit3ButtonClick()
{
    // After typing in the field supplier_id is already cleared, and the earlier supplier is found
    // only in the property left by the textEdited handler.
    const int previous = supplier_id > 0 ? supplier_id : ComboEdit3->property("previousSupplier").toInt();
    // When no supplier is chosen the property stays, so the next attempt still knows the earlier
    // one.
    if (!ChooseCustomer(supplier_id, ComboEdit3, m_address, nullptr) || supplier_id <= 0)
        return;
    ComboEdit3->setProperty("previousSupplier", QVariant());
    BitBtn1->setEnabled(true);
    // No question is needed for a first supplier, for the same one chosen again, or while nothing
    // has been saved yet.
    if (previous <= 0 || previous == supplier_id || temp_head_id <= 0)
        return;
    // The lines are the earlier supplier's: they go with the voucher, or he stays.
    if (AppMessageDlg(PartsText(1003450, "Biztos hogy törli a rekordot?"), mtConfirmation, mbYes | mbNo) !=
        mrYes) {
        // On a refusal the earlier supplier's id, name and address come back; the flag keeps the
        // field's typing handler out of it.
        supplier_id = previous;
        m_busy = true;
        DisplayCustomer(supplier_id, 0, ComboEdit3, m_address);
        m_busy = false;
        return;
    }
    // The draft is deleted while its lock is still held, and only then is the lock given up. With
    // temp_head_id at 0 the next line makes ensureHead() create a new head, now for the new
    // supplier.
    DeleteTempStoreVoucher(temp_head_id);
    unlockHead();
    temp_head_id = 0;
    original_id = 0;
    current_item = 0;
    refresh();
}

void Treturn_supply_frm::cdb_currencyKeyValueChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int currency = cdb_currency->currentData().toInt();
    // The blank entry has id 0, so choosing it changes neither the rate nor the lines.
    if (m_busy || !dm || currency <= 0)
        return;
    m_busy = true;
    const auto released = qScopeGuard([this] { m_busy = false; });
    double rate = 1;
    // The home currency has the fixed rate 1 from above, so its rate field is locked; another
    // currency gets the rate of the voucher's date, which may be edited.
    if (currency == dm->DefaultCurrencyData().currency_id) {
        ne_rate->setEnabled(false);
    } else {
        ne_rate->setEnabled(true);
        rate = dm->GetCurrencyRate(currency, QStringLiteral("N"), false, DateEdit1->date(), cdb_currency->currentText());
        // A rate of 0 stands for none found. m_busy is still set, so going back to the blank entry
        // does not run this handler again, and the old rate and the saved lines stay as they were.
        if (rate == 0) {
            // No rate on the voucher's date: the currency is to be chosen again.
            cdb_currency->setCurrentIndex(0);
            if (isVisible())
                cdb_currency->setFocus();
            return;
        }
    }
    ne_rate->SetValue(rate);
    // Lines already saved carry amounts in the earlier currency, so a database procedure adjusts
    // them. It gets the decimals of both the voucher's and the home currency. Without lines there
    // is nothing to convert.
    if (temp_head_id > 0 && m_items->Active() && m_items->RecordCount() > 0) {
        md::RunRegisterProc(QStringLiteral("UPDATE_TMP_CURRENCY"),
                            {{QStringLiteral("pid"), temp_head_id},
                             {QStringLiteral("pcurrency_id"), currency},
                             {QStringLiteral("prate"), rate},
                             {QStringLiteral("pcdec"), currencyDecimals()},
                             {QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal}});
        // refresh() updates the buttons only with the flag cleared; the guard then clears it once
        // more without effect.
        m_busy = false;
        refresh();
    }
}

// Saves the head from the window's fields, as a new one while temp_head_id is 0 and over the
// existing one otherwise. It is called for the first line, before the voucher is written and from
// the question at closing.
bool Treturn_supply_frm::write_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate day = DateEdit1->date();
    TMoveTempHead h;
    // The number field is split into the head's fields first; when that fails nothing is saved.
    if (!SplitTempHeadNumber(e_vnum->text(), day, h))
        return false;
    h.memo = e_memo->text();
    h.rate = ne_rate->Value();
    h.currencyId = cdb_currency->currentData().toInt();
    h.siteId = dm->OwnSiteData().id;
    h.customer = supplier_id;
    h.creDate = QDateTime(day, QTime());
    h.supplyVoucher = e_supply_voucher->text().trimmed();
    // The write gets a copy of the id, which is taken over only on success, so a failed first save
    // leaves the voucher without a head.
    int head = temp_head_id;
    if (!dm->WriteMoveTempHeadStd(head, dm->LoggedUserData().id, h))
        return false;
    temp_head_id = head;
    return true;
}

// The head is created when the first line needs it, so opening the window alone leaves nothing in
// the database. The lock has to come after write_head(), which supplies the id.
bool Treturn_supply_frm::ensureHead()
{
    if (temp_head_id > 0)
        return true;
    if (!write_head() || temp_head_id <= 0)
        return false;
    lockHead(e_vnum->text());
    return true;
}

void Treturn_supply_frm::BitBtn1Click()
{
    if (!BitBtn1->isEnabled() || supplier_id <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    TArticleStoreMovesRequest request;
    request.owner = this;
    request.customerId = supplier_id;
    request.voucherNumber = receipt_number;
    // Receipts of types 1, 2 and 15 are offered together when the return is of one of them: a
    // return of type 2 can also take items from a receipt of type 1 or 15. Other move types pass
    // an empty list.
    request.moveTypes = movetype == 1 || movetype == 2 || movetype == 15
                            ? QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("15")}
                            : QStringList();
    request.chooseMode = true;
    if (!TPartsServices::ShowArticleStoreMoves(request) || request.chosen.isEmpty())
        return;
    const QStringList ids = idTexts(request.chosen);
    // The head is created through the callback, not before, and the callback gives 0 when that
    // fails. Currency and rate go along for the new lines.
    const bool loaded = LoadItemsInChunks(
        QStringLiteral("READ_VOUCHERSTORNOITEMS"), ids, [this] { return ensureHead() ? temp_head_id : 0; },
        {{QStringLiteral("puser"), dm->LoggedUserData().id},
         {QStringLiteral("pcurrency_id"), cdb_currency->currentData().toInt()},
         {QStringLiteral("pRATE"), ne_rate->Value()}});
    // This runs even when loading failed, since the head or some of the chunks may already be
    // saved. The head is read again as well, because its original_id decides whether new items may
    // be entered.
    if (temp_head_id > 0) {
        m_busy = true;
        read_head();
        m_busy = false;
        refresh();
    }
    if (!loaded)
        return;
    tv->setFocus();
}

bool Treturn_supply_frm::supplierChosen()
{
    if (supplier_id > 0)
        return true;
    AppMessageDlg(PartsText(2001928, "Partner required!"), mtWarning, mbOK);
    ComboEdit3->setFocus();
    return false;
}

void Treturn_supply_frm::B_new_recClick()
{
    if (!B_new_rec->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!supplierChosen())
        return;
    // The currency is checked first, and a failed check skips ensureHead(), so no head is created
    // for a voucher without a valid rate.
    if (!Tdata_mod::CheckCurrencyAndRate(cdb_currency->currentData().toInt(), ne_rate->Value(), cdb_currency) ||
        !ensureHead())
        return;
    // Each round starts with a fresh item, so nothing is carried over from the last one. The loop
    // ends on a cancel or when the dialog was not left with the quick-add key.
    for (;;) {
        TReturnSupplyItem item;
        item.owner = this;
        item.tempHeadId = temp_head_id;
        item.moveType = movetype;
        item.supplierId = supplier_id;
        item.currencyName = cdb_currency->currentText();
        item.currencyDecimals = currencyDecimals();
        item.rate = ne_rate->Value();
        item.autoChangePart = dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
        // Move type 10 takes the goods out of the supplier's consignment stock: kind 6 makes the
        // dialog list that stock instead of the own stores.
        if (movetype == 10) {
            item.targetKind = 6;
            item.targetId = supplier_id;
        }
        if (!EditReturnSupplyItem(item))
            break;
        // Set before refresh(), which then puts the focus on the line just written.
        current_item = item.tempId;
        refresh();
        if (!item.next)
            break;
    }
    tv->setFocus();
}

// Hands the current line to the same dialog that enters new ones. The values come from the loaded
// rows, where they are already positive, and the item id makes the dialog change the line instead
// of adding one.
void Treturn_supply_frm::b_mod_recClick()
{
    if (!b_mod_rec->isEnabled() || current_item <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    TReturnSupplyItem item;
    item.owner = this;
    item.tempHeadId = temp_head_id;
    item.tempId = current_item;
    item.moveType = movetype;
    ReadStoreItem(item, [this](const char *field) { return current(field); });
    // Kind 6 brings up the consignment rows; for the other kinds the id tells the dialog which
    // store to focus.
    item.targetKind = current("TO_TYPE").toInt();
    item.targetId = current("TO_ID").toInt();
    // A line with a receipt move counts as taken from a receipt: the dialog then locks part and
    // price, and the receipt's quantity goes into its quantity check.
    item.originalId = current("ORIGINAL_ID").toInt();
    item.fromReceipt = item.originalId > 0;
    item.supplierId = supplier_id;
    item.currencyDecimals = currencyDecimals();
    item.freeStock = current("FREESTORE").toDouble();
    item.originalQuantity = current("RESERVED_QUANTITY").toDouble();
    item.net = current("CURR_NETTO").toDouble();
    item.taxRate = current("TAX_RATE").toDouble();
    item.rate = ne_rate->Value();
    item.locator = current("LOCATOR_FROM").toString();
    item.currencyName = cdb_currency->currentText();
    item.autoChangePart = dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
    if (!EditReturnSupplyItem(item))
        return;
    refresh();
    tv->setFocus();
}

void Treturn_supply_frm::b_del_recClick()
{
    if (removeItem(b_del_rec, current_item))
        refresh();
}

void Treturn_supply_frm::b_OkClick()
{
    if (!b_Ok->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!supplierChosen())
        return;
    const QString supplierNumber = e_supply_voucher->text().trimmed();
    // A supplier's delivery note number may occur once per supplier and calendar year: number 55
    // of last year can come again this year. An empty number is not checked.
    if (!supplierNumber.isEmpty()) {
        const int found =
            md::RegisterQueryRow(QStringLiteral("select voucher_id from voucher where supply_voucher_number = :num and "
                                                "cus_id = :cus and to_char(voucher_date, 'YYYY') = to_char(:day, "
                                                "'YYYY')"),
                                 {{QStringLiteral("num"), supplierNumber},
                                  {QStringLiteral("cus"), supplier_id},
                                  {QStringLiteral("day"), QDateTime(DateEdit1->date(), QTime())}})
                .value(QStringLiteral("VOUCHER_ID"))
                .toInt();
        // A hit on the voucher's own id is not a duplicate.
        if (found > 0 && found != voucher_id) {
            AppMessageDlg(FormatB(PartsText(1003561, "Ez a %s már létezik!"),
                                  {PartsText(1002368, "Szállítólevél szám")}),
                          mtWarning, mbOK);
            e_supply_voucher->setFocus();
            return;
        }
    }
    // Saved before the checks, since the steps below work on the draft in the database and not on
    // the window's fields.
    if (!write_head())
        return;
    // Looks for the first line that asks for more than its place or the free stock allows; lines
    // that pass are skipped.
    for (int r = 0; r < tv->RowCount(); ++r) {
        const int position = tv->RowPosition(r);
        if (!ReturnItemOverStock(rowValue(position, "QUANTITY").toDouble(), rowValue(position, "FREESTORE").toDouble(),
                                 rowValue(position, "TO_TYPE").toInt(), rowValue(position, "QUANTYTY").toDouble()))
            continue;
        AppMessageDlg(PartsText(1003468, "Hibás tétel!"), mtWarning, mbOK);
        // The order matters: the focus moves to the bad line, Q_itemAfterScroll() makes it
        // current_item and sets the buttons, and only then can b_mod_recClick() open it. Writing
        // stops here even if the line is corrected, so Ok has to be pressed again.
        tv->SetFocusedRowIndex(r);
        Q_itemAfterScroll();
        b_mod_recClick();
        return;
    }
    // A result other than 0 is taken as the id of the line that blocks the write; as current_item
    // it gets the focus in refresh().
    const int blocking = dm->VerifyMoveTemp(temp_head_id);
    if (blocking != 0) {
        current_item = blocking;
        refresh();
        return;
    }
    // Rereads the lines a last time while the draft still holds them; print_voucher() later prints
    // from this buffer.
    refresh();
    QVariantMap result;
    if (!writeDraft(voucher_id, result))
        return;
    // Set only after a successful write; closeproc() passes it on, so that a finished return is
    // not treated as an open draft.
    written = true;
    const QString number = md::RegisterQueryRow(QStringLiteral("select prefix_str(voucher_prefix, voucher_year, "
                                                               "voucher_serial) n from voucher where voucher_id = :id"),
                                                {{QStringLiteral("id"), voucher_id}})
                               .value(QStringLiteral("N"))
                               .toString();
    AppMessageDlg(PartsText(1003510, "A következő bizonylat keletkezett:") + u'\n' + number, mtInformation,
                  mbOK);
    // The print comes before the window closes, because it uses the window's fields and the loaded
    // lines.
    if (chk_print->isChecked())
        print_voucher();
    closeWritten();
}

// The stock voucher's print: the lines as they went out (the buffer keeps them as shown).
void Treturn_supply_frm::print_voucher()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Number, format and partner data come from the voucher just written. The left joins keep the
    // row when prefix, partner or issuer is missing. The language parameter is the default index
    // plus one, so index 0 goes in as 1.
    const QVariantMap h = md::RegisterQueryRow(
        QStringLiteral("select v.voucher_prefix, v.voucher_year, v.voucher_serial, p.voucher_format_id, "
                       "p.prefix_group_id, p.default_format_id, paramsname('PREFIX', :plang, p.prefix_id) prefix_text, "
                       "c.postcode, c.city, c.address, c.ksh_ico, c.excise_number, c.business_license_number, "
                       "l.cus_link_name, nvl(v.excise_voucher, 0) excise_voucher from voucher v left join prefix p on "
                       "p.prefix_value = v.voucher_prefix and p.deleted is null left join customer c on c.cus_id = "
                       "v.cus_id left join cus_link l on l.cus_link_id = v.usr_id where v.voucher_id = :id"),
        {{QStringLiteral("plang"), dm->GetDefLangIndex() + 1}, {QStringLiteral("id"), voucher_id}});
    tvheadrec rec;
    rec.voucherFormatId = h.value(QStringLiteral("VOUCHER_FORMAT_ID")).toInt();
    rec.defaultFormatId = h.value(QStringLiteral("DEFAULT_FORMAT_ID")).toInt();
    rec.prefixGroup = h.value(QStringLiteral("PREFIX_GROUP_ID")).toInt();
    rec.prefix = h.value(QStringLiteral("VOUCHER_PREFIX")).toString();
    rec.year = h.value(QStringLiteral("VOUCHER_YEAR")).toInt();
    rec.serial = h.value(QStringLiteral("VOUCHER_SERIAL")).toInt();
    rec.direction = 1;
    // Date, supplier name, delivery note number and memo are taken from the window, which still
    // shows what was saved with the head.
    rec.voucherDate = QDateTime(DateEdit1->date(), QTime());
    rec.customerName = ComboEdit3->text();
    rec.customerZip = h.value(QStringLiteral("POSTCODE")).toString();
    rec.customerCity = h.value(QStringLiteral("CITY")).toString();
    rec.customerStreet = h.value(QStringLiteral("ADDRESS")).toString();
    rec.customerTaxNumber = h.value(QStringLiteral("KSH_ICO")).toString();
    rec.issuedBy = h.value(QStringLiteral("CUS_LINK_NAME")).toString();
    rec.prefixText = h.value(QStringLiteral("PREFIX_TEXT")).toString();
    rec.documentNumber = e_supply_voucher->text();
    rec.memo = e_memo->text();
    rec.referenceNumber = dm->OwnSiteData().corporate_registration_number;
    rec.exciseGoods = h.value(QStringLiteral("EXCISE_VOUCHER")).toInt() > 0;
    FillOwnCompany(rec);
    // Both licence numbers are offered with their captions, and the supplier label loses the
    // ampersand that marks a shortcut key in a form.
    const TLicenceLine licence = SaleReturnLicence(
        h.value(QStringLiteral("EXCISE_NUMBER")).toString(),
        h.value(QStringLiteral("BUSINESS_LICENSE_NUMBER")).toString(),
        PartsText(1002327, "Szállító").remove(u'&'), PartsText(4000046, "jövedéki engedély szám"),
        PartsText(4000133, "működési engedély szám"));
    // An empty caption means there is no licence to show, and the print gets no licence fields.
    if (!licence.caption.isEmpty()) {
        rec.extraFields.insert(QStringLiteral("licence_caption"), licence.caption);
        rec.extraFields.insert(QStringLiteral("licence_number"), licence.number);
    }
    // Without the module or a set of copy texts for the prefix, the print gets a null dataset.
    TDataSource *copyTexts =
        Tbase_datas_modul::Instance() ? Tbase_datas_modul::Instance()->GetCopyTextDS(prefix) : nullptr;
    PrintVoucher(rec, m_items.get(), copyTexts ? copyTexts->DataSet() : nullptr, voucher_id, 6, ne_netto->Value(), 0,
                 false, true, true, cdb_currency->currentText(), 0, 0, false);
}

// Gives the closing question the head save as a callback, so memo, date and other head fields
// changed since the last line can be kept with the draft.
bool Treturn_supply_frm::closeproc()
{
    return askAboutDraft(editable, written, [this] { write_head(); });
}

bool OpenReturnSupplyWindow(TReturnSupplyRequest &request)
{
    Treturn_supply_frm form(request.owner ? request.owner : QApplication::activeWindow());
    // When the preparation is refused the window is never shown and the request's voucherId stays
    // as it was.
    if (!form.Prepare(request))
        return false;
    form.exec();
    // 0 tells the caller that no voucher was written, even if a draft remains.
    request.voucherId = form.Written() ? form.VoucherId() : 0;
    return form.Written();
}
