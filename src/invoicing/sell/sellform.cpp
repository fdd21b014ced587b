/*
 * Runs the sales invoice window over a temporary voucher kept on the server. ShowSellForm starts a
 * new head from a prefix, opens a temporary one, copies an issued invoice into one, or shows an
 * issued invoice. Edits go to the server, then qmem_reread loads the lines and v_sum turns them
 * and the head's settings into totals. OK runs verify_before_write and write_move_temp, which
 * saves the head, adds the computed lines and has the server issue the invoice. temp_head_id,
 * invoice_id and head_final say what is shown; loading silences change handlers; a record lock
 * guards the temporary head until it is written or closed.
 */
#include "invoicing/sell/sellform.h"

#include "base/clock.h"
#include "invoicing/intvoucher/intvoucherform.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/numbertext.h"
#include "controls/controlhelpers.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "crm/importerpdp.h"
#include "documents/formats/formatcalls.h"
#include "framework/amounts.h"
#include "invoicing/cashdesk/cashdesk.h"
#include "invoicing/core/sellwriteerrors.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/items/sellitemeditors.h"
#include "invoicing/items/sellstornoitem.h"
#include "invoicing/nav/navonlineinvoice.h"
#include "invoicing/search/billlist.h"
#include "documents/output/bigquestion.h"
#include "invoicing/storno/stockissueprint.h"
#include "masterdata/attachments/attachmentframe.h"
#include "documents/print/cashdocprint.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/customer.h"
#include "masterdata/registers/docketingframe.h"
#include "partners/creditcheck.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/customerpdp.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QFocusEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using qiro::Decimal;
namespace inv = qiro::invoicing;

namespace {

constexpr int kLockTitleTextId = 1003455;
// The name under which temporary heads are locked. Locking and unlocking have to use the same name
// and the temporary head's id, or a lock taken by this form would not be the one it releases.
const QString kTempHeadLock = QStringLiteral("MOVE_TEMP_HEAD");

// Gives the date at midnight. A date that is not set becomes a null QDateTime, so an empty date
// field reaches the head as empty and not as some day.
QDateTime SellDateTime(const QDate &d)
{
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}



} // namespace

// Rounds in decimal arithmetic before the value turns into a double, so the text shows the rounded
// amount and no binary remainder: 1234.567 is rounded to 1234.57 with 2 decimals and to 1235 with
// 0.
QString SellMoney(Decimal d, int decimals)
{
    return qiro::AmountText(d.Rounded(decimals).ToDouble(), decimals);
}

// Gives the chosen partner's id, with text set to the name, or 0 when the master data's chooser
// was left without a choice, in which case text stays as it was. listKind reaches the hooked
// chooser alone; the fallback has no such parameter.
int ChooseSellPartner(QWidget *owner, int currentId, QString &text, int listKind)
{
    // The partner area's chooser when it is there, else the master data's.
    if (TNeighbourServices::CustomerChooserHook())
        return TNeighbourServices::ChooseCustomer(owner, currentId, text, listKind);
    // The fallback chooser works on a line edit, so a temporary one carries the text in and out
    // and the caller's own field is not touched before a choice is made.
    QLineEdit edit;
    edit.setText(text);
    int id = currentId;
    if (!ChooseCustomer(id, &edit))
        return 0;
    text = edit.text();
    return id;
}

// Returns a reference to one function object shared by the whole process, so assigning to it
// replaces the buyer chooser for every form that asks afterwards. It is built on the first call
// and opens ChooseSellPartner with list kind 0. A replacement has to keep the contract: a positive
// id for a choice, and the text updated.
std::function<int(QWidget *, int, QString &)> &Tsell_frm::BuyerChooser()
{
    static std::function<int(QWidget *, int, QString &)> chooser = [](QWidget *owner, int currentId, QString &text) {
        return ChooseSellPartner(owner, currentId, text, 0);
    };
    return chooser;
}

Tsell_frm::Tsell_frm(QWidget *owner) : TSellVoucherForm(owner)
{
    SetName(QStringLiteral("sell_frm"));
    setWindowTitle(GetLangText(1003141, QStringLiteral("Sale")));
    // Stays set until the widgets are built, filled and connected. Change handlers that test it
    // return at once, so giving the fields their first values neither marks the head as touched
    // nor computes totals from a half-built form.
    loading = true;
    q_head = std::make_unique<TZRpcClientDBDataset>();
    q_head->SetOwner(this);
    q_mem = std::make_unique<TZRpcClientDBDataset>();
    q_mem->SetOwner(this);
    q_prefix_data = std::make_unique<TZRpcClientDBDataset>();
    q_prefix_data->SetOwner(this);
    // The grid reads the lines through this source, so loading q_mem is what fills it. Both are
    // owned here by smart pointers while the grid is a child widget, which decides the order of
    // steps in the destructor.
    ds_item = std::make_unique<TDataSource>();
    ds_item->SetDataSet(q_mem.get());

    // Seller.
    GroupBox1 = new QGroupBox(GetLangText(1003064, QStringLiteral("Seller")), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    ce_own_data = new QLineEdit(GroupBox1);
    ce_own_data->setObjectName(QStringLiteral("ce_own_data"));
    ce_own_data->setReadOnly(true);
    memo_own_data = new QPlainTextEdit(GroupBox1);
    memo_own_data->setObjectName(QStringLiteral("memo_own_data"));
    memo_own_data->setReadOnly(true);
    memo_own_data->setMaximumHeight(48);
    dbc_bank = new QComboBox(GroupBox1);
    dbc_bank->setObjectName(QStringLiteral("dbc_bank"));
    auto *sellerLayout = new QVBoxLayout(GroupBox1);
    sellerLayout->addWidget(ce_own_data);
    sellerLayout->addWidget(memo_own_data);
    sellerLayout->addWidget(dbc_bank);

    // Buyer.
    grp_buyer = new QGroupBox(GetLangText(1003065, QStringLiteral("Buyer")), this);
    grp_buyer->setObjectName(QStringLiteral("grp_buyer"));
    cb_customer = new QLineEdit(grp_buyer);
    cb_customer->setObjectName(QStringLiteral("cb_customer"));
    cb_customerButton = new QToolButton(grp_buyer);
    cb_customerButton->setObjectName(QStringLiteral("cb_customerButton"));
    cb_customerButton->setText(QStringLiteral("..."));
    m_cus_address = new QPlainTextEdit(grp_buyer);
    m_cus_address->setObjectName(QStringLiteral("m_cus_address"));
    m_cus_address->setReadOnly(true);
    m_cus_address->setMaximumHeight(64);
    auto *buyerRow = new QHBoxLayout;
    buyerRow->addWidget(cb_customer, 1);
    buyerRow->addWidget(cb_customerButton);
    auto *buyerLayout = new QVBoxLayout(grp_buyer);
    buyerLayout->addLayout(buyerRow);
    buyerLayout->addWidget(m_cus_address);

    // Invoice data.
    auto *data = new QGroupBox(this);
    // This object name is looked up elsewhere: buildFeeSwitches adds its row to the group,
    // ShowSellForm disables the group for an issued invoice and openForPrintCorrection opens parts
    // of it again. A different name here would make those steps miss the group.
    data->setObjectName(QStringLiteral("GroupBox4"));
    e_filing_number = new QComboBox(data);
    e_filing_number->setObjectName(QStringLiteral("e_filing_number"));
    e_invnumber = new QLineEdit(data);
    e_invnumber->setObjectName(QStringLiteral("e_invnumber"));
    e_invnumber->hide();
    // The installation may keep typed invoice numbers shorter than the field allows.
    if (Tdata_mod *setup = Tdata_mod::Instance()) {
        const int numberLength = setup->GetSysParamInt(QStringLiteral("max_length_invnumber"));
        if (numberLength > 0 && numberLength < e_invnumber->maxLength())
            e_invnumber->setMaxLength(numberLength);
    }
    de_create_d = inv::NewOptionalDateEdit(data, "de_create_d");
    de_perform_d = inv::NewOptionalDateEdit(data, "de_perform_d");
    de_vat_date = inv::NewOptionalDateEdit(data, "de_vat_date");
    de_deadline_d = inv::NewOptionalDateEdit(data, "de_deadline_d");
    cdb_paytype = new QComboBox(data);
    cdb_paytype->setObjectName(QStringLiteral("cdb_paytype"));
    cdb_currency = new QComboBox(data);
    cdb_currency->setObjectName(QStringLiteral("cdb_currency"));
    ne_rate = new QLineEdit(data);
    ne_rate->setObjectName(QStringLiteral("ne_rate"));
    // A rate is a positive number: anything else is refused where it is typed, and said so.
    ne_rate->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 \u00a0.,]*")), ne_rate));
    WatchNumberInput(ne_rate);
    e_discount = new QLineEdit(data);
    e_discount->setObjectName(QStringLiteral("e_discount"));
    rb_discount_onesum = new QRadioButton(GetLangText(0, QStringLiteral("Egy összegű")), data);
    rb_discount_onesum->setObjectName(QStringLiteral("rb_discount_onesum"));
    rb_discount_onesum->setChecked(true);
    rb_discount_items = new QRadioButton(GetLangText(0, QStringLiteral("Minden tételre")), data);
    rb_discount_items->setObjectName(QStringLiteral("rb_discount_items"));
    dbc_shipment_type = new QComboBox(data);
    dbc_shipment_type->setObjectName(QStringLiteral("dbc_shipment_type"));
    export_type = new QComboBox(data);
    export_type->setObjectName(QStringLiteral("export_type"));
    e_memo = new QLineEdit(data);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_memo->setMaxLength(2000);
    e_memo2 = new QLineEdit(data);
    e_memo2->setObjectName(QStringLiteral("e_memo2"));
    e_order_number = new QLineEdit(data);
    e_order_number->setObjectName(QStringLiteral("e_order_number"));
    ZLabel1 = new QLabel(data);
    ZLabel1->setObjectName(QStringLiteral("ZLabel1"));
    l_original_invoice = new QLabel(data);
    l_original_invoice->setObjectName(QStringLiteral("l_original_invoice"));
    e_user = new QLabel(data);
    e_user->setObjectName(QStringLiteral("e_user"));
    ZLabel14 = new QLabel(GetLangText(0, QStringLiteral("Munkalap")), data);
    ZLabel14->setObjectName(QStringLiteral("ZLabel14"));
    l_wkf_serial = new QLabel(data);
    l_wkf_serial->setObjectName(QStringLiteral("l_wkf_serial"));
    ZLabel14->hide();
    l_wkf_serial->hide();
    auto *discountRow = new QHBoxLayout;
    discountRow->addWidget(e_discount);
    discountRow->addWidget(rb_discount_onesum);
    discountRow->addWidget(rb_discount_items);
    auto *grid = new QGridLayout(data);
    // Adds a captioned field and hands back its label. The labels that are kept serve later: the
    // one of the typed number is shown and hidden with its field, and the VAT date's caption is
    // put into messages and into the note write_head adds to the memo.
    const auto add = [grid](int row, int col, int textId, const char *caption, QWidget *w) {
        return addHeadField(grid, row, col, textId, caption, w);
    };
    add(0, 0, 1003132, "Bill number", e_filing_number);
    // The typed number of an external invoice and its caption show together.
    l_invnumber = add(0, 1, 1003143, "Filing number", e_invnumber);
    l_invnumber->hide();
    QLabel *createLabel = add(1, 0, 0, "Kelte", de_create_d);
    add(1, 1, 0, "Teljesítés", de_perform_d);
    l_vat_date = add(2, 0, 0, "ÁFA dátum", de_vat_date);
    // Where the performance date serves as creation and VAT date too, only it is shown.
    if (Tdata_mod *setup = Tdata_mod::Instance();
        setup && setup->GetSysParamFlag(QStringLiteral("inv_credate_perform_date")))
        for (QWidget *w : std::initializer_list<QWidget *>{createLabel, de_create_d, l_vat_date, de_vat_date})
            w->hide();
    add(2, 1, 0, "Fiz. határidő", de_deadline_d);
    add(3, 0, 0, "Fizetési mód", cdb_paytype);
    add(3, 1, 0, "Pénznem", cdb_currency);
    add(4, 0, 0, "Árfolyam", ne_rate);
    add(4, 1, 0, "Értékesítés iránya", export_type);
    grid->addWidget(new QLabel(GetLangText(0, QStringLiteral("Engedmény %"))), 5, 0);
    grid->addLayout(discountRow, 5, 1);
    add(5, 1, 0, "Szállítási mód", dbc_shipment_type);
    add(6, 0, 0, "Megjegyzés", e_memo);
    add(6, 1, 0, "Belső megjegyzés", e_memo2);
    add(7, 0, 0, "Rendelésszám", e_order_number);
    grid->addWidget(ZLabel1, 7, 2);
    grid->addWidget(l_original_invoice, 7, 3);
    grid->addWidget(ZLabel14, 8, 0);
    grid->addWidget(l_wkf_serial, 8, 1);
    grid->addWidget(e_user, 8, 3);
    chk_CASH_SETTLEMENT = new QCheckBox(GetLangText(0, QStringLiteral("Pénzforgalmi elszámolás")), data);
    chk_CASH_SETTLEMENT->setObjectName(QStringLiteral("chk_CASH_SETTLEMENT"));
    grid->addWidget(chk_CASH_SETTLEMENT, 9, 0, 1, 2);
    // The box shows when the own site keeps cash-basis accounts and the locality is HU, RO or not
    // given. Its first state follows the site; read_head later replaces it with what the voucher
    // has stored, and write_head stores the state whether or not the box is visible.
    if (Tdata_mod *setup = Tdata_mod::Instance()) {
        const QString country = setup->LocalityVersion();
        const bool cashBasis = setup->OwnSiteData().cash_settlement;
        chk_CASH_SETTLEMENT->setVisible(cashBasis && (country.isEmpty() || country == QLatin1String("HU") ||
                                                      country == QLatin1String("RO")));
        chk_CASH_SETTLEMENT->setChecked(cashBasis);
    }

    auto *head = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(GroupBox1);
    left->addWidget(grp_buyer);
    // These four lines are one text in the voucher: write_head joins them through IntermediaryText
    // and read_head splits the stored text over them again, so both sides have to name the fields
    // in the same order.
    const auto delegateLine = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        return e;
    };
    e_deleg_name = delegateLine("e_deleg_name");
    e_deleg_plate = delegateLine("e_deleg_plate");
    e_deleg_id = delegateLine("e_deleg_id");
    e_deleg_date = delegateLine("e_deleg_date");
    grp_delegat = inv::NewIntermediaryGroup(this, e_deleg_name, e_deleg_plate, e_deleg_id, e_deleg_date);
    Tdata_mod *setupDm = Tdata_mod::Instance();
    grp_delegat->setVisible(setupDm && setupDm->GetSysParamFlag(QStringLiteral("deleget_visible")));
    left->addWidget(grp_delegat);
    head->addLayout(left, 2);
    head->addWidget(data, 3);

    // Items.
    pages = new QTabWidget(this);
    pages->setObjectName(QStringLiteral("pages"));
    auto *itemsPage = new QWidget(pages);
    itemsPage->setObjectName(QStringLiteral("ts_invitem"));
    dbgrid1 = new TZcxGrid(itemsPage);
    dbgrid1->setObjectName(QStringLiteral("dbgrid1"));
    // The field names are those of the lines the server sends. showTotals finds the amount columns
    // by these names to set their number of decimals, and ShowSellForm finds the caller's sort
    // column the same way, so a renamed field loses its format without any error.
    tv_items = qiro::masterdata::CreateRegisterView(
        dbgrid1,
        {{.field = QStringLiteral("ITEM_NO"), .caption = QStringLiteral("Ssz.")},
         {.field = QStringLiteral("ART_NUMBER"), .caption = QStringLiteral("Cikkszám")},
         {.field = QStringLiteral("DESCRIPTION"), .caption = QStringLiteral("Megnevezés"), .width = 220},
         {.field = QStringLiteral("QUANTITY"), .caption = QStringLiteral("Menny.")},
         {.field = QStringLiteral("UNITNAME"), .caption = QStringLiteral("Egys.")},
         {.field = QStringLiteral("CURR_PRICE"), .caption = QStringLiteral("Egységár")},
         {.field = QStringLiteral("DISCOUNT"), .caption = QStringLiteral("Eng. %")},
         {.field = QStringLiteral("CURR_NETTO"), .caption = QStringLiteral("Nettó")},
         {.field = QStringLiteral("SUPPL_VALUE"), .caption = QStringLiteral("ELÁBÉ")},
         {.field = QStringLiteral("CURR_VAT"), .caption = QStringLiteral("ÁFA")},
         {.field = QStringLiteral("CURR_BRUTTO"), .caption = QStringLiteral("Bruttó")},
         {.field = QStringLiteral("COSTCOVER"), .caption = QStringLiteral("Költséghely")}},
        ds_item.get());
    ne_netto = new QLineEdit(itemsPage);
    ne_netto->setObjectName(QStringLiteral("ne_netto"));
    ne_tax = new QLineEdit(itemsPage);
    ne_tax->setObjectName(QStringLiteral("ne_tax"));
    ne_brutto = new QLineEdit(itemsPage);
    ne_brutto->setObjectName(QStringLiteral("ne_brutto"));
    ne_hatosagi = new QLineEdit(itemsPage);
    ne_hatosagi->setObjectName(QStringLiteral("ne_hatosagi"));
    // The four sums are results: showTotals fills them from the computed totals, and nothing reads
    // an amount back from their text in this part of the form's work.
    for (QLineEdit *e : {ne_netto, ne_tax, ne_brutto, ne_hatosagi}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    cdb_itemtype = new QComboBox(itemsPage);
    cdb_itemtype->setObjectName(QStringLiteral("cdb_itemtype"));
    chk_print_after_write = new QCheckBox(GetLangText(0, QStringLiteral("Nyomtatás írás után")), itemsPage);
    chk_print_after_write->setObjectName(QStringLiteral("chk_print_after_write"));
    auto *sums = new QGroupBox(itemsPage);
    sums->setObjectName(QStringLiteral("GroupBox3"));
    auto *sumLayout = new QFormLayout(sums);
    sumLayout->addRow(GetLangText(0, QStringLiteral("Nettó")), ne_netto);
    sumLayout->addRow(GetLangText(0, QStringLiteral("ÁFA")), ne_tax);
    sumLayout->addRow(GetLangText(0, QStringLiteral("Bruttó")), ne_brutto);
    sumLayout->addRow(GetLangText(0, QStringLiteral("Hatósági díj")), ne_hatosagi);
    ne_deposit = new QLineEdit(itemsPage);
    ne_deposit->setObjectName(QStringLiteral("ne_deposit"));
    ne_deposit->setReadOnly(true);
    ne_deposit->setAlignment(Qt::AlignRight);
    sumLayout->addRow(QStringLiteral("Előleg"), ne_deposit);
    sumLayout->addRow(GetLangText(0, QStringLiteral("Tétel típus")), cdb_itemtype);
    sumLayout->addRow(chk_print_after_write);
    chk_send_to_qdl = new QCheckBox(GetLangText(0, QStringLiteral("Küldés a dealer rendszerbe")), itemsPage);
    chk_send_to_qdl->setObjectName(QStringLiteral("chk_send_to_qdl"));
    sumLayout->addRow(chk_send_to_qdl);
    // Offered on the importer's system type only.
    chk_send_to_qdl->setVisible(Tdata_mod::Instance() &&
                                Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4);
    auto *itemsLayout = new QHBoxLayout(itemsPage);
    itemsLayout->addWidget(dbgrid1, 1);
    itemsLayout->addWidget(sums);
    pages->addTab(itemsPage, GetLangText(0, QStringLiteral("Számla tételek")));
    buildDepositPage();
    buildVatPage();
    buildCommentsPage();
    // The issued invoice's attachments, where the installation keeps attachments.
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->GetSysParamFlag(QStringLiteral("attachment_enabled"))) {
        ts_attachment = new QWidget;
        ts_attachment->setObjectName(QStringLiteral("ts_attachment"));
        p_attachment = new QWidget(ts_attachment);
        p_attachment->setObjectName(QStringLiteral("p_attachment"));
        auto *attachmentLayout = new QVBoxLayout(ts_attachment);
        attachmentLayout->addWidget(p_attachment);
        pages->addTab(ts_attachment, GetLangText(0, QStringLiteral("Mellékletek")));
        // The frame starts with invoice 0 because none is known yet, and its tab stays hidden.
        // updateButtons shows the tab once invoice_id is set and loads the frame when that id
        // differs from the one it showed last.
        attachment_frame = EmbedAttachmentFrame(p_attachment, TAttachmentOwner::Invoice, 0);
        pages->setTabVisible(pages->indexOf(ts_attachment), false);
    }
    // The invoice's filing entries, loaded whenever their page is opened.
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->GetSysParamFlag(QStringLiteral("use_docketing_accepting"))) {
        ts_docketing = new QWidget;
        ts_docketing->setObjectName(QStringLiteral("ts_docketing"));
        p_docketing = new QWidget(ts_docketing);
        p_docketing->setObjectName(QStringLiteral("p_docketing"));
        auto *docketingLayout = new QVBoxLayout(ts_docketing);
        docketingLayout->addWidget(p_docketing);
        pages->addTab(ts_docketing, GetLangText(1010985, QStringLiteral("Iktatás")));
        docketing_frame = new Tdocketing_frame_frm(this, p_docketing, 0, true, true);
        // Loading waits for the tab to be opened, so the entries are those of the invoice_id held
        // at that moment. While there is no issued invoice both flags passed are false.
        connect(pages, &QTabWidget::currentChanged, this, [this](int index) {
            if (pages->widget(index) == ts_docketing)
                docketing_frame->LoadDocketing(invoice_id, invoice_id != 0, invoice_id != 0);
        });
    }

    b_print = inv::NewButton(this, "b_print", 1006024, "Print");
    B_new_rec = inv::NewButton(this, "B_new_rec", 0, "Új tétel");
    b_mod_rec = inv::NewButton(this, "b_mod_rec", 1000033, "Modify");
    b_del_rec = inv::NewButton(this, "b_del_rec", 0, "Törlés");
    b_send = inv::NewButton(this, "b_send", 0, "Számla kézbesítés");
    b_dep_inv = inv::NewButton(this, "b_dep_inv", 0, "Előleg számla");
    b_dep_inv->setEnabled(false);
    b_old_invoice = inv::NewButton(this, "b_old_invoice", 0, "Korábbi számla tételei");
    b_itemimport = inv::NewButton(this, "b_itemimport", 0, "Számla tétel import");
    btn_receipt_invoice = inv::NewButton(this, "btn_receipt_invoice", 0, "Blokkot készít számla helyett");
    b_group_creditor = inv::NewButton(this, "b_group_creditor", 0, "Csoportos jóváírás generálása");
    b_group_creditor->hide();
    cdb_voucher_type = new QComboBox(this);
    cdb_voucher_type->setObjectName(QStringLiteral("cdb_voucher_type"));
    // The keys are what presetItemSource searches for: a correction selects 3, the earlier
    // invoice, and other invoices select the number set in def_voucher_type. Changing a key here
    // changes which source that stored setting selects.
    for (const auto &[key, text] : {std::pair{1, "Vevői rendelés"}, std::pair{2, "Árajánlat"},
                                    std::pair{3, "Korábbi számla"}, std::pair{4, "Raktárkészlet"},
                                    std::pair{5, "Szállítólevél"}})
        cdb_voucher_type->addItem(GetLangText(0, QString::fromUtf8(text)), key);
    b_Ok = inv::NewButton(this, "b_Ok", 1000582, "&Rendben");
    b_close = inv::NewButton(this, "b_close", 1000583, "&Mégsem");
    // The buttons stand in two rows, so that the window fits a 1366 pixels wide screen
    // with Ok and Cancel in reach (in one row they alone needed some 1650 pixels).
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("sell_buttons"));
    for (QPushButton *b : {b_print, b_send, B_new_rec, b_mod_rec, b_del_rec, b_old_invoice, b_dep_inv})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *sourceButtons = new QHBoxLayout;
    sourceButtons->setObjectName(QStringLiteral("sell_buttons2"));
    sourceButtons->addWidget(cdb_voucher_type);
    sourceButtons->addWidget(b_itemimport);
    sourceButtons->addWidget(btn_receipt_invoice);
    sourceButtons->addWidget(b_group_creditor);
    sourceButtons->addStretch(1);
    // Opened from the counter: beside the greyed Ok, where the clerk looks for it, why this
    // window writes nothing.
    l_counter_note = new QLabel(this);
    l_counter_note->setObjectName(QStringLiteral("l_counter_note"));
    l_counter_note->setWordWrap(true);
    l_counter_note->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    l_counter_note->hide();
    sourceButtons->addWidget(l_counter_note, 2);
    sourceButtons->addWidget(b_Ok);
    sourceButtons->addWidget(b_close);

    // Head and lines scroll where the screen is lower than they need; the buttons stay
    // below them, always in reach.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("sell_content"));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addLayout(head);
    contentLayout->addWidget(pages, 1);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sell_scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The area only holds the fields: it takes no focus of its own. Taking it on a click, a
    // click on a label or on a field's chooser button (which takes no focus) would leave
    // the field typed in, and its leaving would choose before the button does; it would
    // also stand in the Tab order between the fields and the buttons below.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    // From here on the head and the pages belong to the scrolled content, while the two button
    // rows are added to the form's own layout and so stay outside the scrolling.
    scroll->setWidget(content);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(buttons);
    layout->addLayout(sourceButtons);
    resize(1100, 720);

    // The lists are filled before the signals are connected below, so adding their first entries
    // calls none of the handlers.
    fillLists();

    connect(cb_customerButton, &QToolButton::clicked, this, [this] { cb_customerButtonClick(); });
    connect(cb_customer, &QLineEdit::returnPressed, this, [this] { cb_customerButtonClick(); });
    connect(B_new_rec, &QPushButton::clicked, this, [this] { B_new_recClick(); });
    connect(b_old_invoice, &QPushButton::clicked, this, [this] { b_old_invoiceClick(); });
    connect(b_itemimport, &QPushButton::clicked, this, [this] { b_itemimportClick(); });
    connect(btn_receipt_invoice, &QPushButton::clicked, this, [this] { btn_receipt_invoiceClick(); });
    connect(e_invnumber, &QLineEdit::textEdited, this, [this] { e_invnumberChange(); });
    connect(e_invnumber, &QLineEdit::editingFinished, this, [this] { e_invnumberExit(); });
    // export_type is connected twice, here and in the loop further down. Qt calls the slots in the
    // order they were connected, so this handler has finished before the general one marks the
    // head as touched and recomputes the totals.
    connect(export_type, &QComboBox::currentIndexChanged, this, [this] { export_typeKeyValueChanged(); });
    connect(b_group_creditor, &QPushButton::clicked, this, [this] { b_group_creditorClick(); });
    connect(cb_customer, &QLineEdit::editingFinished, this,
            [this] { b_group_creditor->setVisible(!cb_customer->text().trimmed().isEmpty()); });
    connect(cb_customer, &QLineEdit::textEdited, this, [this] { cb_customerChange(); });
    // Leaving the buyer field is handled in eventFilter as well as by signals, because the filter
    // sees why the focus went: a popup or another window taking it must not count as leaving, or
    // the chooser would be started by its own opening.
    cb_customer->installEventFilter(this);
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { b_mod_recClick(!head_editable); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { b_del_recClick(); });
    connect(b_Ok, &QPushButton::clicked, this, [this] { b_OkClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(); });
    connect(b_send, &QPushButton::clicked, this, [this] { b_sendClick(); });
    connect(b_dep_inv, &QPushButton::clicked, this, [this] { b_dep_invClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { b_closeClick(); });
    connect(cdb_currency, &QComboBox::currentIndexChanged, this, [this] { cdb_currencyKeyValueChanged(); });
    // activated is emitted when the user picks an entry and not when code selects one, so pay
    // types set from the head or the prefix do not run this handler. currentIndexChanged, used for
    // the same box below, fires for both, which is why that handler tests loading.
    connect(cdb_paytype, &QComboBox::activated, this, [this] { cdb_paytypeCloseUp(); });
    de_deadline_d->installEventFilter(this);
    for (QDateEdit *d : {de_create_d, de_perform_d, de_vat_date})
        d->installEventFilter(this);
    connect(de_create_d, &QDateEdit::editingFinished, this, [this] { de_create_dExit(); });
    connect(de_perform_d, &QDateEdit::editingFinished, this, [this] { de_perform_dExit(); });
    connect(de_vat_date, &QDateEdit::editingFinished, this, [this] { de_vat_dateExit(); });
    connect(dbc_shipment_type, &QComboBox::currentIndexChanged, this, [this] { dbc_shipment_typeKeyValueChanged(); });
    for (QComboBox *box : {cdb_paytype, export_type})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (loading)
                return;
            head_touched = true;
            v_sum();
        });
    for (QDateEdit *d : {de_create_d, de_perform_d, de_vat_date, de_deadline_d})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (!loading)
                head_touched = true;
        });
    connect(e_discount, &QLineEdit::editingFinished, this, [this] { e_discountExit(); });
    // Switching the kind takes the discount off the items or puts it on them.
    connect(rb_discount_items, &QRadioButton::toggled, this, [this] { e_discountExit(); });
    connect(tv_items, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            b_mod_recClick(!head_editable);
    });
    // The buttons depend on the kind of line under the cursor, so they are set again whenever
    // another row gets the focus.
    connect(tv_items, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) { updateButtons(); });
    // These builders come after the groups, pages and grid they add to. buildFeeSwitches, for one,
    // finds its group by name and appends to the grid layout created above. loading is cleared
    // when they are done, and FinishCreate runs on the complete form.
    buildBuyerExtras();
    buildFeeSwitches();
    buildItemGrid();
    buildShoppingList();
    loading = false;
    FinishCreate();
}

// Releases the lock of a voucher that is still open, whichever way the form ends. Paths that have
// already unlocked or handed over the voucher set temp_head_id to 0, which keeps the lock from
// being released a second time here.
Tsell_frm::~Tsell_frm()
{
    // A counter that owns the voucher keeps its own grant of the lock.
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && temp_head_id > 0)
        dm->UnlockRecord(kTempHeadLock, temp_head_id);
    // The data source and the datasets are members and are destroyed right after this body, while
    // the grid is a child widget and lives until the base class destructor. Detached here, it
    // cannot reach for a source that no longer exists.
    tv_items->SetDataSource(nullptr);
}

// Null without the data module. fillLists tests for that; the methods that talk to the server use
// the result directly and so need a session to be there.
TZRpcClientDBSession *Tsell_frm::session() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

// Besides key and text, further columns of each query stay with the entry and are read back as a
// map from the role Qt::UserRole + 1 under upper-case names: PTYPE_TYPE for the pay kind, DEC for
// a currency's decimals, FIXED_PRICE and PERCENT for the shipment fee. Dropping a column from a
// query makes those reads give 0 or empty text. Without a session the lists stay empty.
void Tsell_frm::fillLists()
{
    const auto fill = &qiro::invoicing::FillComboFromQuery;
    if (!session())
        return;
    fill(dbc_bank, QStringLiteral("select bank_id, name, deviza from bank where deleted is null order by name"),
         "BANK_ID", "NAME", true);
    fill(cdb_paytype,
         QStringLiteral("select paytype_id, description, ptype_type, def_deadline, default_flg, banktech from paytype "
                        "order by paytype_id"),
         "PAYTYPE_ID",
         "DESCRIPTION", true);
    fill(cdb_currency,
         QStringLiteral("select currency_id, iso_code, dec from currency where deleted is null order by currency_id"),
         "CURRENCY_ID", "ISO_CODE", false);
    fill(export_type,
         QStringLiteral("select item_id, description from code_list where list_name = 'export_type' and deleted is "
                        "null order by item_id"),
         "ITEM_ID", "DESCRIPTION", false);
    // The outer join keeps shipment types that have no fee row; their price and percent are null.
    fill(dbc_shipment_type,
         QStringLiteral("select c.item_id, c.description, f.fixed_price, f.percent from code_list c, "
                        "shipment_type_fee f where c.list_name = 'shipment_type' and c.deleted is null and "
                        "f.shipment_type_id(+) = c.item_id order by c.item_id"),
         "ITEM_ID", "DESCRIPTION", true);
}

// ---------------------------------------------------------------------------------------
// Opening and state

void Tsell_frm::form_clear()
{
    // Brings the form to the state of a new, editable invoice in the home currency with no voucher
    // behind it. It runs before anything is loaded, and again after a successful write. loading is
    // held throughout, so that the many field changes start no handler and head_touched ends up
    // false.
    Tdata_mod *dm = Tdata_mod::Instance();
    loading = true;
    customer_id = 0;
    previous_customer_id = 0;
    cus_ver = 0;
    clearBuyerExtras();
    chk_marketing_discount->setChecked(false);
    chk_rust_fee->setChecked(false);
    e_rust_fee->clear();
    // The lock goes while temp_head_id still names the voucher; a few lines below the id is set to
    // 0, and after that nothing would know which record to release.
    if (dm && temp_head_id > 0)
        dm->UnlockRecord(kTempHeadLock, temp_head_id);
    if (dm) {
        const TOwnSiteData &site = dm->OwnSiteData();
        ce_own_data->setText(site.name);
        memo_own_data->setPlainText(site.postcode + QLatin1Char(' ') + site.city + QLatin1Char('\n') + site.address);
    }
    temp_head_id = 0;
    original_id = 0;
    inv_type_id = 0;
    head_final = false;
    final_invoice = false;
    head_inv_id = 0;
    external_invoice = false;
    q_head->Close();
    q_mem->Close();
    q_e_item->Close();
    deposit_sum = Decimal();
    deposit_split = false;
    // Today is the server's day, so a wrong clock on the workstation does not date the invoice;
    // the local clock serves just when there is no data module.
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    inv::SetOptionalDate(de_perform_d, today);
    inv::SetOptionalDate(de_create_d, today);
    inv::SetOptionalDate(de_vat_date, today);
    // No deadline is assumed. It comes from the prefix, the pay type, the buyer or the clerk, and
    // write_head refuses a head that still has none.
    inv::SetOptionalDate(de_deadline_d, QDate());
    cdb_paytype->setCurrentIndex(0);
    cdb_paytype->setEnabled(true);
    dbc_shipment_type->setCurrentIndex(0);
    inv::SelectByKey(dbc_bank, dm ? dm->OwnSiteData().default_bank_id : 0);
    inv::SelectByKey(cdb_currency, dm ? dm->DefaultCurrencyData().currency_id : 1);
    // The decimals belong to the currency selected above and govern rounding and display of the
    // amounts, so the two have to change together.
    currency_decimals = dm ? dm->DefaultCurrencyData().currency_decimal : 0;
    ne_rate->setText(QStringLiteral("1"));
    inv::SelectByKey(export_type, 1);
    e_discount->clear();
    rb_discount_onesum->setChecked(true);
    cb_customer->clear();
    m_cus_address->clear();
    for (QLineEdit *e : {e_memo, e_memo2, e_order_number, e_invnumber, ne_netto, ne_tax, ne_brutto, ne_hatosagi})
        e->clear();
    ZLabel1->clear();
    l_original_invoice->clear();
    totals = {};
    e_filing_number->setEnabled(false);
    b_print->setEnabled(true);
    // OK and the line buttons start disabled because there is no line yet; updateButtons opens OK
    // once the voucher is editable and has rows.
    for (QWidget *w : std::initializer_list<QWidget *>{b_mod_rec, b_del_rec, b_Ok})
        w->setEnabled(false);
    head_editable = true;
    items_changed = false;
    head_touched = false;
    shipment_invoice = false;
    computed_item_ids.clear();
    B_new_rec->setEnabled(new_rec_enabled());
    rememberDates();
    loading = false;
}

void Tsell_frm::init_head(const QString &prefix)
{
    // Starts a voucher that exists in this window alone: temp_head_id stays 0 until new_head
    // writes it. The prefix goes both into prefix_id and into the number box, and write_head takes
    // the one selected in the box, so choosing the second prefix offered takes effect on writing.
    temp_head_id = 0;
    e_filing_number->clear();
    e_filing_number->addItem(prefix);
    Tdata_mod *dm = Tdata_mod::Instance();
    // In the list-price voucher mode the mode's own prefix is offered beside the invoice's.
    if (dm && ListPriceVoucherMode())
        if (const QString second = dm->GetSysParamStr(QStringLiteral("vtype_2_part")).trimmed(); !second.isEmpty())
            e_filing_number->addItem(second);
    e_filing_number->setCurrentIndex(0);
    loading = true;
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    inv::SetOptionalDate(de_perform_d, today);
    inv::SetOptionalDate(de_create_d, today);
    inv::SetOptionalDate(de_vat_date, today);
    prefix_id = prefix;
    customer_id = 0;
    previous_customer_id = 0;
    clearBuyerExtras();
    cb_customer->clear();
    m_cus_address->clear();
    dbc_shipment_type->setCurrentIndex(0);
    loading = false;
    // loading is already off here, so the currency box's own handler runs if the selection really
    // changes. The rate of 1 is set after it and therefore stands, whatever the handler wrote.
    inv::SelectByKey(cdb_currency, dm ? dm->DefaultCurrencyData().currency_id : 1);
    ne_rate->setText(QStringLiteral("1"));
    rememberDates();
}

// Lines can be added while lines are editable at all, the invoice is not made from delivery notes,
// and it is either not issued yet or opened for editing. updateButtons also asks for an editable
// head before it enables the button.
bool Tsell_frm::new_rec_enabled() const
{
    return items_editable && !shipment_invoice && (invoice_id == 0 || head_editable);
}

// Whether a part line may have a negative quantity. A correction may, since it takes back what an
// earlier invoice sold; any other invoice may where negative_part_sale_enabled is set. The article
// editors get the answer as a parameter.
bool Tsell_frm::negativeSaleAllowed() const
{
    if (original_id != 0)
        return true;
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QStringLiteral("negative_part_sale_enabled"));
}

void Tsell_frm::presetItemSource(bool tempHeadOpened)
{
    // A correction takes its lines from the invoice it corrects; otherwise the
    // installation names the source its invoices are usually made from (none when unset).
    Tdata_mod *dm = Tdata_mod::Instance();
    // With an original invoice behind an opened voucher the source is 3; otherwise it is the
    // stored setting, 0 when unset. findData gives -1 for a key that is not in the list, and index
    // -1 leaves the box without a selection, so 0 selects nothing.
    const int source = tempHeadOpened && original_id != 0 ? 3
                       : dm                               ? dm->GetSysParamInt(QStringLiteral("def_voucher_type"))
                                                          : 0;
    cdb_voucher_type->setCurrentIndex(cdb_voucher_type->findData(source));
}

// Reads the single head row. An unopened or empty dataset and an unknown field all give an invalid
// QVariant, which converts to 0, to empty text or to null, so callers need no checks of their own.
QVariant Tsell_frm::headValue(const QString &field) const
{
    const TField *f = q_head->Active() ? q_head->FindField(field) : nullptr;
    return f && q_head->RecordCount() > 0 ? q_head->ValueAt(0, f) : QVariant();
}

// ---------------------------------------------------------------------------------------
// Head

bool Tsell_frm::prefix_datas(const QString &prefix)
{
    // A second call with the same prefix returns at once, so it neither asks the server again nor
    // resets the line type the clerk has chosen. For another prefix the reply has a row per line
    // type, and the prefix's own settings are read from its first row.
    if (prefix == last_prefix)
        return true;
    last_prefix = prefix;
    q_prefix_data->LoadJsonResult(session()->Call(QStringLiteral("invoice_document.sell_prefix_datas"), {prefix}));
    const auto cell = [this](int row, const char *name) {
        const TField *f = q_prefix_data->FindField(QString::fromLatin1(name));
        return f ? q_prefix_data->ValueAt(row, f) : QVariant();
    };
    QList<int> types;
    cdb_itemtype->clear();
    // Switches come from the server as text: any non-empty value means on and an empty or null one
    // means off. The other switches read from the prefix and the head follow the same rule.
    const bool ext = q_prefix_data->RecordCount() > 0 && !cell(0, "external_invoice").toString().isEmpty();
    for (int row = 0; row < q_prefix_data->RecordCount(); ++row) {
        const QVariant t = cell(row, "temptype_id");
        if (t.isNull())
            continue;
        const int type = t.toInt();
        // The booking title on the row of the non-article type is kept for new lines of that type:
        // B_new_recClick offers it when the line under the cursor is of another type.
        if (type == inv::kItemNonArticle)
            def_inv_book_id = cell(row, "def_inv_book_id").toInt();
        // An external invoice takes non-article and memo lines alone. For any other prefix an
        // article row yields two entries: rows for article and memo give the list article, credit,
        // memo, because parts that can be sold can also be credited from an earlier invoice.
        if (type == inv::kItemNonArticle || type == inv::kItemMemo || (!ext && type == inv::kItemArticle))
            types << type;
        if (type == inv::kItemArticle && !ext)
            types << inv::kItemCredit;
    }
    allow_article_items = types.contains(inv::kItemArticle);
    if (q_prefix_data->RecordCount() > 0) {
        external_invoice = ext;
        // An external invoice carries the number its issuer gave it, typed in; it is neither
        // numbered nor printed here. A head already read keeps what it shows.
        if (!q_head->Active() || q_head->RecordCount() == 0) {
            e_invnumber->setVisible(ext);
            l_invnumber->setVisible(ext);
            e_invnumber->setEnabled(ext);
            if (ext)
                e_invnumber->clear();
            e_filing_number->setEnabled(!ext);
        }
        if (ext)
            b_print->setEnabled(false);
        inv_type_id = cell(0, "inv_type_id").toInt();
        is_receipt = !cell(0, "is_receipt").toString().isEmpty();
        is_export = !cell(0, "is_export").toString().isEmpty();
        sprint_not_need = !cell(0, "sprint_not_need").toString().isEmpty();
        chk_print_after_write->setChecked(!cell(0, "autoprint").toString().isEmpty());
        // The prefix's pay type is a default: it is set when none is chosen yet and the invoice is
        // not external. The deadline then counts from the performance date, so with 10 March and 8
        // days it becomes 18 March.
        if (!cell(0, "default_paytype_id").isNull() && !ext && cdb_paytype->currentIndex() <= 0) {
            inv::SelectByKey(cdb_paytype, cell(0, "default_paytype_id"));
            const QDate perform = inv::OptionalDate(de_perform_d);
            if (perform.isValid())
                inv::SetOptionalDate(de_deadline_d, perform.addDays(cell(0, "def_deadline").toInt()));
        }
        if (!cell(0, "def_bank_id").isNull())
            inv::SelectByKey(dbc_bank, cell(0, "def_bank_id"));
        // A receipt is paid in cash on the day it is made, as a domestic sale: its pay type,
        // dates and sale direction are fixed. An invoice is dated on the day it is made where
        // its prefix says so or the tax authority is told of it.
        if (is_receipt && !final_invoice) {
            // The guard keeps these selections from being taken for the clerk's own changes;
            // loading returns to its former value at the end of the block.
            const QScopedValueRollback guard(loading, true);
            int days = 0;
            bool deadlineDefault = true;
            inv::SelectBuyerPaytype(cdb_paytype, true, true, {}, days, deadlineDefault);
            inv::SetOptionalDate(de_deadline_d, inv::OptionalDate(de_create_d));
            inv::SelectByKey(export_type, 1);
        }
        for (QWidget *w : std::initializer_list<QWidget *>{cdb_paytype, de_perform_d, de_vat_date,
                                                           de_deadline_d, export_type})
            w->setEnabled(!is_receipt);
        // The creation date is open when three things hold together: no receipt, no prefix setting
        // that ties the date to the day of making, and no active online reporting.
        de_create_d->setEnabled(!is_receipt && cell(0, "cre_date_sysdate").toString().isEmpty() &&
                                !IsNavOnlineInvoiceActive());
    }
    static const struct
    {
        int type;
        const char *text;
    } typeNames[] = {{inv::kItemArticle, "Cikk tétel"},
                     {inv::kItemCredit, "Jóváírás korábbi számláról"},
                     {inv::kItemNonArticle, "Nem cikk tétel"},
                     {inv::kItemMemo, "Megjegyzés sor"}};
    // The entries follow the order of the table above and not that of the server's rows, so the
    // list looks the same for every prefix that allows the same types.
    for (const auto &n : typeNames)
        if (types.contains(n.type))
            cdb_itemtype->addItem(GetLangText(0, QString::fromUtf8(n.text)), n.type);
    // Without a usable line type no line could be added, so opening stops here: ShowSellForm
    // returns false on this answer.
    if (types.isEmpty()) {
        AppMessageDlg(FormatB(GetLangText(1003507, QStringLiteral("A(z) %s prefixhez nincs tételtípus beállítva!")))
                          .replace(QStringLiteral("%s"), prefix),
                      mtError, mbOK);
        return false;
    }
    // New lines start as non-article lines when the prefix takes them.
    inv::SelectByKey(cdb_itemtype, types.contains(inv::kItemNonArticle) ? inv::kItemNonArticle : types.first());
    cdb_itemtype->setEnabled(true);
    return true;
}

// final selects what headId means: the id of an issued invoice or that of a temporary head, each
// read by its own server method. False means there is no such head. The lines are not read here;
// callers follow with qmem_reread, which relies on the head_final, customer_id and inv_type_id set
// here.
bool Tsell_frm::read_head(bool final, int headId)
{
    loading = true;
    QVariant doc;
    JsonNewObject(doc);
    Tdata_mod *dm = Tdata_mod::Instance();
    // The server counts languages from 1 and the program's index from 0, so index 0 is sent as 1.
    JsonPut(doc, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
    JsonPut(doc, QStringLiteral("headid"), headId);
    q_head->LoadJsonResult(session()->Call(final ? QStringLiteral("invoice_document.sell_read_inv_head")
                                                 : QStringLiteral("invoice_document.sell_read_head"),
                                           {doc}));
    // No such head: the fields keep what they show, so that no invoice is made up of blanks.
    if (q_head->RecordCount() == 0) {
        loading = false;
        return false;
    }
    head_final = final;
    const auto v = [this](const char *name) { return headValue(QString::fromLatin1(name)); };
    if (!v("site_name").toString().isEmpty()) {
        ce_own_data->setText(v("site_name").toString());
        memo_own_data->setPlainText(v("site_postcode").toString() + QLatin1Char(' ') + v("site_cyty").toString() +
                                    QLatin1Char('\n') + v("site_address").toString());
    }
    external_invoice = !v("external_invoice").toString().isEmpty();
    // Two facts that are easy to confuse: head_final says that the issued invoice itself is being
    // shown, final_invoice that the head has an issued invoice behind it. The temporary copy made
    // for changing an issued invoice has final_invoice set and head_final not.
    head_inv_id = v("inv_id").toInt();
    final_invoice = head_inv_id > 0;
    original_id = v("original_id").toInt();
    inv_type_id = v("inv_type_id").toInt();
    // An invoice of type 15 is issued to the dealership: shown, its seller and buyer
    // boxes change roles.
    const bool rolesSwapped = final && inv_type_id == 15;
    GroupBox1->setTitle(rolesSwapped ? GetLangText(1003065, QStringLiteral("Buyer"))
                                     : GetLangText(1003064, QStringLiteral("Seller")));
    grp_buyer->setTitle(rolesSwapped ? GetLangText(1003064, QStringLiteral("Seller"))
                                     : GetLangText(1003065, QStringLiteral("Buyer")));
    customer_id = v("customer").toInt();
    // The buyer just read counts as the previous one. Choosing the same buyer again therefore
    // leaves the order lines alone, while another one makes customer_datas remove them.
    previous_customer_id = customer_id;
    cus_ver = v("cus_ver").toInt();
    cb_customer->setText(v("cus_name").toString());
    m_cus_address->setPlainText(
        QStringList{CusPostCodeCityLine(v("cus_postcode").toString(), v("city").toString()),
                    v("cus_address").toString(), v("cus_tel").toString()}
            .join(QLatin1Char('\n'))
            .trimmed());
    inv::SelectByKey(cdb_paytype, v("paytypeid"));
    prefix_id = v("prefix_id").toString();
    e_filing_number->clear();
    // A voucher not numbered yet (a new invoice or a correction) shows its prefix.
    const QString filing = v("filing_number").toString();
    // A head with neither an original nor an invoice id shows its prefix even when a filing number
    // came along. With either id the number shows, unless it is empty. If the prefix itself is
    // empty, the filing number is shown whatever it holds.
    e_filing_number->addItem(!prefix_id.isEmpty() && ((original_id == 0 && head_inv_id == 0) || filing.isEmpty())
                                 ? prefix_id
                                 : filing);
    e_filing_number->setCurrentIndex(0);
    is_receipt = !v("is_receipt").toString().isEmpty();
    is_export = !v("is_export").toString().isEmpty();
    if (external_invoice) {
        e_invnumber->show();
        l_invnumber->show();
        e_invnumber->setText(v("invoice_number").toString());
    }
    inv::SetOptionalDate(de_create_d, inv::ReplyDate(v("cre_date")));
    inv::SetOptionalDate(de_perform_d, inv::ReplyDate(v("perform_date")));
    inv::SetOptionalDate(de_vat_date, inv::ReplyDate(v("vat_date")));
    inv::SetOptionalDate(de_deadline_d, inv::ReplyDate(v("deadline")));
    e_memo->setText(v("memo").toString());
    e_memo2->setText(v("memo2").toString());
    chk_CASH_SETTLEMENT->setChecked(!v("cash_settlement").toString().trimmed().isEmpty());
    // Cleared first, so that nothing of a head shown earlier can stay in these lines, whatever the
    // split fills.
    for (QLineEdit *e : {e_deleg_name, e_deleg_plate, e_deleg_id, e_deleg_date})
        e->clear();
    SplitFourLines(v("delegat").toString(), e_deleg_name, e_deleg_plate, e_deleg_id, e_deleg_date);
    e_order_number->setText(v("order_no").toString());
    e_user->setText(v("cus_link_name").toString());
    inv::SelectByKey(cdb_currency, v("currency_id"));
    const QVariant currencyRow = cdb_currency->currentData(Qt::UserRole + 1);
    // The decimals come from the row of the currency just selected, so the selection has to be
    // made first. If the currency is not in the list the value is 0 and amounts show as whole
    // numbers.
    currency_decimals = currencyRow.toMap().value(QStringLiteral("DEC")).toInt();
    ne_rate->setText(Decimal::FromVariant(v("rate")).ToString());
    inv::SelectByKey(dbc_bank, v("bank_id"));
    inv::SelectByKey(export_type, v("export_type").isNull() ? QVariant(1) : QVariant(v("export_type").toInt()));
    Decimal discount;
    int kind = 0;
    // Value and kind of the discount are stored in one number, which is taken apart here and put
    // together by EncodeDiscount in write_head. Kind 1 means the discount lies on the lines, any
    // other kind that it is one sum.
    inv::DecodeDiscount(Decimal::FromVariant(v("discount_s")), discount, kind);
    e_discount->setText(discount.IsZero() ? QString() : discount.ToString());
    (kind == 1 ? rb_discount_items : rb_discount_onesum)->setChecked(true);
    applied_item_discount = kind == 1 && !discount.IsZero();
    inv::SelectByKey(dbc_shipment_type, v("shipment_type_id"));
    ZLabel1->clear();
    l_original_invoice->clear();
    if (!v("st_orig_inv_number").toString().isEmpty()) {
        // applyIssuedHeadModes recognises a corrected invoice by comparing this label's text with
        // the same text id, so the id used here and the one there have to stay the same.
        ZLabel1->setText(v("stornoflag").toString() == QLatin1String("s")
                             ? GetLangText(1003225, QStringLiteral("Stornozott"))
                             : GetLangText(1012585, QStringLiteral("Helyesbített számla")));
        l_original_invoice->setText(v("st_orig_inv_number").toString().trimmed());
    } else if (!v("st_storno_inv_number").toString().isEmpty()) {
        ZLabel1->setText(GetLangText(1003224, QStringLiteral("Storno szla")));
        l_original_invoice->setText(v("st_storno_inv_number").toString().trimmed());
    }
    const QString repairOrder = v("w_serial").toString().trimmed();
    l_wkf_serial->setText(repairOrder);
    ZLabel14->setVisible(!repairOrder.isEmpty());
    l_wkf_serial->setVisible(!repairOrder.isEmpty());
    readBuyerExtras();
    rememberDates();
    loading = false;
    return true;
}

// Narrows what can be edited on a voucher that has an issued invoice behind it. It needs the head
// and the prefix to be read already, and updateButtons has to follow, since items_editable changes
// here. The helper below can disable fields but not enable them, so a field another step has
// closed stays closed.
void Tsell_frm::applyIssuedHeadModes(int invoiceIdParam)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const auto flag = [dm](const char *code) { return dm && dm->GetSysParamFlag(QLatin1String(code)); };
    // Set when the installation writes issued invoices again or another system issued the invoice.
    // Most locks below give way to it.
    out_inv_mode = flag("OUT_INV") || external_invoice;
    header_mod_right = head_editable && (HasRight(QStringLiteral("inv_header_mod"), false) ||
                                         HasRight(QStringLiteral("inv_out_edit"), false));
    // The copy of an issued invoice keeps its lines unless issued invoices are written
    // again or its prefix allows changes after printing.
    if (final_invoice) {
        if (!head_editable)
            items_editable = false;
        else if (!out_inv_mode)
            items_editable = !headValue(QStringLiteral("invoice_modify_after_print")).toString().isEmpty();
    }
    is_final = invoiceIdParam != 0 || final_invoice;
    // The installation's switch and the user's right together reopen an issued invoice fully: its
    // lines become editable, the locks that heed out_inv_mode do not close, and with is_final off
    // the method stops before the locks on dates and payment terms. The print button is hidden in
    // this mode.
    if (final_invoice && flag("invoice_out_edit") && HasRight(QStringLiteral("inv_out_edit"), false)) {
        items_editable = true;
        out_inv_mode = true;
        b_print->hide();
        is_final = false;
    }
    const auto lockWhen = [](std::initializer_list<QWidget *> widgets, bool locked) {
        if (locked)
            for (QWidget *w : widgets)
                w->setEnabled(false);
    };
    // What an issued invoice was billed at and to stays unless issued invoices are written
    // again; its buyer stays with its lines.
    lockWhen({e_discount, rb_discount_onesum, rb_discount_items, cdb_currency, dbc_shipment_type,
              export_type},
             final_invoice && !out_inv_mode);
    lockWhen({cb_customer, cb_customerButton}, !items_editable);
    lockWhen({eb_lic_plate_num, eb_lic_plate_numButton, eb_vin, eb_vinButton}, final_invoice);
    if (!is_final)
        return;
    const bool correctedLabel =
        ZLabel1->text() == GetLangText(1012585, QStringLiteral("Helyesbített számla"));
    const bool corrected = !l_original_invoice->text().isEmpty() && correctedLabel;
    const bool vatDateLater = flag("not_write_vat_date_at_insert");
    // For example, with lines closed and neither the rewriting mode nor the header right, pay
    // type, agent, order number, bank and deadline are all locked. With the header right those
    // stay open, while performance date and cash-basis box are still locked.
    if (!items_editable || corrected || external_invoice) {
        // What was issued stands; its payment terms change by right.
        lockWhen({cdb_paytype, ce_agent, ce_agentButton, e_order_number, dbc_bank, de_deadline_d},
                 !out_inv_mode && !header_mod_right);
        lockWhen({de_perform_d, chk_CASH_SETTLEMENT}, !out_inv_mode);
        lockWhen({de_vat_date}, !out_inv_mode && (correctedLabel || !vatDateLater));
        lockWhen({de_create_d}, !out_inv_mode || IsNavOnlineInvoiceActive());
        lockWhen({e_memo}, !flag("inv_memo_modify") || !header_mod_right);
    } else {
        // The lines may change here, so the terms hang on the header right alone. Performance
        // date, deadline and creation date are locked outright, and the VAT date is open just
        // where the installation fills it in later.
        lockWhen({e_order_number, cdb_paytype, e_memo, dbc_bank},
                 !HasRight(QStringLiteral("inv_header_mod"), false));
        lockWhen({de_perform_d, de_deadline_d, de_create_d}, true);
        lockWhen({de_vat_date}, !vatDateLater);
    }
}

// Checks the head fields and stores them as the temporary head. The id is an in-out parameter:
// new_head passes 0 for a voucher that does not exist yet and gets the new id back. False means
// that the clerk was told or asked something and the head was not stored. The order of checks is
// the order in which messages appear.
bool Tsell_frm::write_head(int &tempHeadId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const QDate perform = inv::OptionalDate(de_perform_d), vat = inv::OptionalDate(de_vat_date);
    // Closed periods: a date on or before the closing date is refused.
    const auto closed = [&](const QDateTime &closing, const QDate &date, QDateEdit *edit, const QString &label) {
        // The closing day itself is closed: with 31 March as closing date, 31 March is refused and
        // 1 April passes. Without a closing date, or with an empty date field, nothing is refused.
        if (!closing.isValid() || !date.isValid() || date > closing.date())
            return false;
        AppMessageDlg(FormatB(GetLangText(1011206, QStringLiteral("A %s kisebb, mint a legnagyobb zárás dátum! (%s)")),
                              {label, qiro::ShortDateText(closing.date())}),
                      mtWarning, mbOK);
        edit->setFocus();
        return true;
    };
    if (closed(dm->CloseDateVat(), vat, de_vat_date, l_vat_date->text()) ||
        closed(dm->CloseDateOutInv(), perform, de_perform_d, GetLangText(0, QStringLiteral("Teljesítés"))))
        return false;
    // The question comes up while the VAT date can be edited; with a locked field the clerk could
    // not act on it. The default answer is No, which leaves the head unwritten.
    if (de_vat_date->isEnabled() && vat.isValid() && vat != perform &&
        AppMessageDlg(GetLangText(1013256,
                                  QStringLiteral("A teljesítés dátuma és az ÁFA dátuma eltér! Biztos ezt akarja?")),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return false;
    // 0 switches the limit off. With 5 and a server date of the 10th, the 15th is still accepted
    // and the 16th refused.
    const int maxDiff = dm->GetSysParamInt(QStringLiteral("max_date_diff"));
    if (maxDiff > 0 && perform.isValid() && perform > dm->GetServerDateTime().date().addDays(maxDiff)) {
        AppMessageDlg(FormatB(GetLangText(1011441, QStringLiteral("A teljesítés dátuma legfeljebb %s nappal lehet később!")),
                              {QString::number(maxDiff)}),
                      mtWarning, mbOK);
        de_perform_d->setFocus();
        return false;
    }
    QString prefix;
    int year = 0, serial = 0;
    const QString number = e_filing_number->currentText();
    // The number of an issued invoice is not taken apart: its prefix is known and the serial stays
    // 0. For other vouchers the box's text is split into prefix, year and serial, and a text that
    // cannot be split ends the write.
    if (final_invoice) {
        prefix = prefix_id;
    } else if (!dm->SplitVoucherNumber(number, prefix, year, serial, true)) {
        return false;
    }
    // The year taken from the number is replaced by that of the performance date, so the voucher
    // is numbered in the year of performance; without that date the current year is used.
    year = perform.isValid() ? perform.year() : dm->CurrentYear();
    if (!inv::OptionalDate(de_deadline_d).isValid()) {
        AppMessageDlg(GetLangText(0, QStringLiteral("Nincs fizetési határidő megadva!")), mtWarning, mbOK);
        de_deadline_d->setFocus();
        return false;
    }
    if (vat.isValid()) {
        // The note is put together outside the edit: the edit would cut it silently.
        QString memo = e_memo->text();
        dm->SetVatDateNote(memo, l_vat_date->text(), perform, vat);
        // A note that does not fit stops the write: the field shows the text cut to its limit and
        // gets the focus, so the clerk shortens it knowingly.
        if (memo.size() > e_memo->maxLength()) {
            AppMessageDlg(GetLangText(1012050, QStringLiteral("Túl hosszú a megjegyzés!")), mtWarning, mbOK);
            e_memo->setText(memo.left(e_memo->maxLength()));
            e_memo->setFocus();
            return false;
        }
        e_memo->setText(memo);
    }
    TMoveTempHead head;
    head.memo = e_memo->text();
    head.memo2 = e_memo2->text();
    head.delegat = inv::IntermediaryText(e_deleg_name, e_deleg_plate, e_deleg_id, e_deleg_date);
    head.cashSettlement = chk_CASH_SETTLEMENT->isChecked();
    // Unmarked stays without a mark: the item search reads any text there as a casco claim.
    head.casco = chk_send_to_qdl->isVisibleTo(this) && chk_send_to_qdl->isChecked() ? QStringLiteral("y") : QString();
    head.creDate = SellDateTime(inv::OptionalDate(de_create_d));
    head.performDate = SellDateTime(perform);
    head.vatDate = SellDateTime(vat);
    head.deadline = SellDateTime(inv::OptionalDate(de_deadline_d));
    head.customer = customer_id;
    head.cusVer = cus_ver;
    head.prefix = prefix.isEmpty() ? prefix_id : prefix;
    head.prefixYear = year;
    head.prefixSerial = serial;
    head.originalId = original_id;
    head.paytypeId = cdb_paytype->currentData().toInt();
    // Ties the temporary head to the issued invoice it was copied from; it is 0 for a new invoice.
    // read_head gets the same id back and derives final_invoice from it.
    head.invoiceId = head_inv_id;
    head.orderNo = e_order_number->text();
    head.siteId = dm->OwnSiteId();
    head.currencyId = cdb_currency->currentData().toInt();
    head.rate = Decimal::FromString(ne_rate->text()).ToDouble();
    head.bankId = dbc_bank->currentData().toInt();
    // Value and kind are packed into one number, with kind 1 for a discount on every line.
    // read_head unpacks them, so both have to agree on what 0 and 1 mean.
    head.discountS = inv::EncodeDiscount(Decimal::FromString(e_discount->text()), rb_discount_items->isChecked() ? 1 : 0)
                         .ToString();
    head.shipmentTypeId = dbc_shipment_type->currentData().toInt();
    head.pexport = export_type->currentData().toInt();
    // The typed number goes along for an external invoice. For any other the field is hidden and
    // an empty text is stored, so a leftover there cannot reach the voucher.
    head.supplyVoucher = external_invoice ? e_invnumber->text() : QString();
    head.agentId = agent_id;
    head.carId = car_id;
    head.shipmentAddressId = shipment_address_id;
    if (!dm->WriteMoveTempHead(tempHeadId, dm->LoggedUserData().id, head))
        return false;
    return true;
}

// Makes sure the voucher exists on the server before a line is attached to it. With a voucher
// already open it just writes the head again; for a new one it also asks for the user's login
// where that is required, takes the lock and reads the head back. Line editing and imports call it
// first and stop when it returns false.
bool Tsell_frm::new_head()
{
    // The id is worked on in a copy. temp_head_id takes it over after the lock is held, so the
    // destructor and form_clear do not release a lock this form did not get.
    int id = temp_head_id;
    if (!write_head(id) || id == 0)
        return false;
    if (temp_head_id == 0) {
        if (leftForAnotherUser(id, false))
            return false;
        // Cleared after leftForAnotherUser has looked at it, because a form opened to finish an
        // invoice is excused from the login demand once.
        auto_action = false;
        Tdata_mod *dm = Tdata_mod::Instance();
        if (dm && !dm->LockRecord(kTempHeadLock, id, e_filing_number->currentText(),
                                  GetLangText(kLockTitleTextId, QStringLiteral("Számla"))))
            return false;
    }
    temp_head_id = id;
    if (!q_head->Active())
        read_head(false, temp_head_id);
    return true;
}

// True means the user was logged out and the caller must stop at once. That happens when the
// workstation asks for a quick login on transactions and the login was not confirmed. The
// voucher's id and the chosen line type are left in the pending document, and close_silently is
// set.
bool Tsell_frm::leftForAnotherUser(int headId, bool writeAndUnlock)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A caller finishing the invoice has just had its user confirmed.
    if (!dm || auto_action || headId <= 0 || !dm->IniFileValues().quick_login_on_transactions ||
        dm->RequireReLogin(true))
        return false;
    Tdata_mod::TPendingDocument &pending = dm->PendingDocument();
    pending.kind = Tdata_mod::pdSellInvoice;
    pending.documentId = headId;
    pending.type = cdb_itemtype->currentData().toInt();
    pending.text.clear();
    // OK comes with a voucher that is open and locked, so its head is saved and the lock released
    // to let the next user open it. new_head passes false: it has just written the head and holds
    // no lock yet.
    if (writeAndUnlock) {
        int id = headId;
        write_head(id);
        dm->UnlockRecord(kTempHeadLock, headId);
    }
    close_silently = true;
    dm->LogoutSessionUser();
    return true;
}

void Tsell_frm::customer_datas(int customerId)
{
    // Takes over a buyer known by id: his name, address and default sale direction, then the
    // further data through cus_datas. If that returns false, the previous buyer's order lines and
    // the discount stay untouched. An unknown id changes nothing.
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        QStringLiteral("select cus_name, cus_postcode, cus_city, cus_address, cus_tel, default_export_type from "
                       "customer where cus_id = :c"),
        {{QStringLiteral("c"), customerId}});
    if (rows.isEmpty())
        return;
    const QVariantMap &r = rows.first();
    // Another buyer: the shipment address chosen was the previous buyer's.
    if (customerId != customer_id) {
        // This comparison has to come before customer_id takes the new value, or the change of
        // buyer would no longer be visible.
        shipment_address_id = 0;
        m_sh_address->clear();
    }
    customer_id = customerId;
    cb_customer->setText(r.value(QStringLiteral("CUS_NAME")).toString());
    m_cus_address->setPlainText(QStringList{r.value(QStringLiteral("CUS_POSTCODE")).toString() + QLatin1Char(' ') +
                                                r.value(QStringLiteral("CUS_CITY")).toString(),
                                            r.value(QStringLiteral("CUS_ADDRESS")).toString(),
                                            r.value(QStringLiteral("CUS_TEL")).toString()}
                                    .join(QLatin1Char('\n'))
                                    .trimmed());
    if (!r.value(QStringLiteral("DEFAULT_EXPORT_TYPE")).isNull() && !is_export)
        inv::SelectByKey(export_type, r.value(QStringLiteral("DEFAULT_EXPORT_TYPE")));
    if (!cus_datas()) {
        updateButtons();
        return;
    }
    // Open orders count when the prefix takes part lines and the form was not opened to import a
    // certain delivery note.
    const int openOrders = allow_article_items && preset_shipment_id <= 0 ? countOpenOrders(customerId) : 0;
    if (openOrders > 0)
        head_touched = true;
    // previous_customer_id is the last buyer whose change was carried through. It moves on after
    // the old order lines are gone and the line discount was recomputed for the new buyer; if a
    // removal fails the method ends before that, so the next choice tries again.
    if (customerId != previous_customer_id) {
        // The order and tender items were taken over for the previous buyer: they go;
        // lines typed in by hand stay.
        if (!removeOrderItems())
            return;
        try {
            update_tmp_discount();
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
        previous_customer_id = customerId;
    }
    updateButtons();
    if (openOrders > 0) {
        // The buyer has orders waiting to be invoiced: the order import is offered at once.
        AppMessageDlg(GetLangText(1003538, QStringLiteral("A vevőnek számlázatlan nyitott rendelése van!")),
                      mtInformation, mbOK);
        // The import attaches lines to the voucher, so the voucher has to be written and locked
        // before the order list opens.
        if (new_head())
            b_ordersClick();
    }
}

// The count covers the own site's orders of three types that are ready to be invoiced and do not
// already lie on a live temporary voucher line, so orders taken over are not offered twice. For
// unreserved orders the test is stock less all reservations of the part: with 10 in stock and 6
// reserved an order for 4 counts and one for 5 does not.
int Tsell_frm::countOpenOrders(int customerId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || customerId <= 0)
        return 0;
    // Reserved orders, or (invoicing unreserved orders) open ones whose part has free stock
    // for them.
    const QString ready = dm->GetSysParamFlag(QStringLiteral("sell_not_reserved_orders"))
                              ? QStringLiteral("nvl(b.order_state_id, 0) < 70 and (select nvl(sum(s.quantyty), 0) "
                                               "from store s where s.art_id = b.art_id and s.store_type = 1) - (select "
                                               "nvl(sum(o.reserved_q), 0) from buyer_order o where o.art_id = "
                                               "b.art_id) >= b.quantity")
                              : QStringLiteral("b.reserved_q > 0");
    // Only orders numbered in a series of the brand the clerk works for.
    return qiro::masterdata::RegisterQueryRow(
               QStringLiteral("select count(*) n from buyer_order b where b.cus_id = :c and b.site_id = :s and "
                              "b.order_type in (1, 13, 15) and exists (select 1 from buyer_order_head h where "
                              "h.bhead_id = b.bhead_id and h.prefix_id is not null and is_prefix_brand(h.prefix_id, "
                              ":brand) is not null) and not exists (select 1 from move_temp_item t where "
                              "t.buyer_order = b.bord_id and t.deleted is null) and ") +
                   ready,
               {{QStringLiteral("c"), customerId},
                {QStringLiteral("s"), dm->OwnSiteId()},
                {QStringLiteral("brand"), dm->CurrentBrandId()}})
        .value(QStringLiteral("N"))
        .toInt();
}

// True means the caller may go on, also when there was nothing to remove. A line counts as taken
// over when it is an article line with an order or a tender id; other lines stay.
bool Tsell_frm::removeOrderItems()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !q_mem->Active())
        return true;
    const TField *id = q_mem->FindField(QStringLiteral("TEMP_ID")), *type = q_mem->FindField(QStringLiteral("TEMPTYPE_ID")),
                 *order = q_mem->FindField(QStringLiteral("BUYER_ORDER")), *tender = q_mem->FindField(QStringLiteral("TENDER"));
    if (!id || !type)
        return true;
    // The ids are collected before anything is removed, because removing rows from q_mem while
    // walking it by position would shift the rows still to be looked at.
    QList<int> taken;
    for (int row = 0; row < q_mem->RecordCount(); ++row)
        if (q_mem->ValueAt(row, type).toInt() == inv::kItemArticle &&
            ((order && q_mem->ValueAt(row, order).toInt() > 0) || (tender && q_mem->ValueAt(row, tender).toInt() > 0)))
            taken << q_mem->ValueAt(row, id).toInt();
    if (taken.isEmpty())
        return true;
    try {
        for (int itemId : std::as_const(taken))
            if (!dm->RemoveMoveTempItemRow(q_mem.get(), itemId, false))
                return false;
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        // Some of the lines may already be gone when one fails, so the list is read again to show
        // what the server really holds.
        qmem_reread(temp_head_id);
        return false;
    }
    items_changed = true;
    qmem_reread(temp_head_id);
    return true;
}

// Opens the chooser with the present text. Besides the button and Enter, it is called when the
// field is left with text that names no buyer, and by write_move_temp when the clerk refuses the
// e-mail address. The guard on the field covers those calls too.
void Tsell_frm::cb_customerButtonClick()
{
    if (!cb_customer->isEnabled() || !head_editable)
        return;
    QString text = cb_customer->text();
    const int chosen = BuyerChooser()(this, customer_id, text);
    if (chosen <= 0)
        return;
    head_touched = true;
    if (!customer_datas_after_search(chosen))
        return;
    // A chosen buyer goes to the temporary head at once when there is one.
    if (temp_head_id > 0) {
        int id = temp_head_id;
        try {
            write_head(id);
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
        }
    }
}

void Tsell_frm::cb_customerChange()
{
    // textEdited reports typing alone, so names set by code do not get here. After the first typed
    // character customer_id is 0, and this handler returns early for the following ones.
    if (loading || !head_editable || customer_id <= 0)
        return;
    // The text no longer names the buyer: the invoice must not go to him unseen.
    customer_id = 0;
    cus_ver = 0;
    cus_data.clear();
    m_cus_address->clear();
    showShipmentAddress(0);
    btn_sh_addr->setStyleSheet(QString());
    head_touched = true;
}

// Opens the chooser when the field is left with a text but without a buyer. Going to the cancel
// button is excepted, so a clerk who wants to close the window is not held up by a chooser.
void Tsell_frm::cb_customerExit()
{
    if (loading || !head_editable || customer_id > 0 || cb_customer->text().trimmed().isEmpty() ||
        b_close->hasFocus())
        return;
    cb_customerButtonClick();
}

// -1 means that the prefix sets no payment terms, which it does by naming a default pay type. 0 is
// a real answer and means due on the day of creation, so callers compare with 0 and do not test
// for truth.
int Tsell_frm::prefixDeadlineDays() const
{
    const TField *paytype = q_prefix_data->Active() ? q_prefix_data->FindField(QStringLiteral("default_paytype_id")) : nullptr;
    const TField *days = q_prefix_data->Active() ? q_prefix_data->FindField(QStringLiteral("def_deadline")) : nullptr;
    if (!paytype || !days || q_prefix_data->RecordCount() == 0 || q_prefix_data->ValueAt(0, paytype).isNull())
        return -1;
    return q_prefix_data->ValueAt(0, days).toInt();
}

// Holds the payment days to the prefix's limit where there is one, else to those granted to the
// buyer. With 8 days in the prefix and 15 chosen, deadline_days becomes 8, the date moves to
// creation plus 8 and false is returned, telling the caller that the clerk's date did not stand.
bool Tsell_frm::verify_deadline()
{
    const int prefixDays = prefixDeadlineDays();
    if (prefixDays >= 0 && deadline_days > prefixDays) {
        AppMessageDlg(GetLangText(1012984, QStringLiteral("Nem állíthat be a prefixben megadottnál nagyobb fizetési "
                                                          "határidőt!")),
                      mtWarning, mbOK);
        deadline_days = prefixDays;
        const QDate created = inv::OptionalDate(de_create_d);
        if (created.isValid())
            inv::SetOptionalDate(de_deadline_d, created.addDays(deadline_days));
        return false;
    }
    // Without the prefix's terms the buyer's granted days hold, unless the clerk may grant more.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (prefixDays < 0 && dm && !dm->CheckPaymentDeadline(cus_deadline_days, deadline_days)) {
        deadline_days = cus_deadline_days;
        const QDate created = inv::OptionalDate(de_create_d);
        if (created.isValid()) {
            const QScopedValueRollback guard(loading, true);
            inv::SetOptionalDate(de_deadline_d, created.addDays(deadline_days));
        }
        return false;
    }
    return true;
}

// Called from eventFilter when the deadline field loses the focus. It does nothing while neither a
// buyer nor the prefix sets terms to compare with, except in a print correction, where the date
// order is still checked.
void Tsell_frm::de_deadline_dExit()
{
    if (loading || !de_deadline_d->isEnabled() || (prefixDeadlineDays() < 0 && customer_id <= 0 && !print_correction))
        return;
    const QDate created = inv::OptionalDate(de_create_d), due = inv::OptionalDate(de_deadline_d);
    if (!created.isValid() || !due.isValid())
        return;
    if (due < created) {
        AppMessageDlg(GetLangText(1012651, QStringLiteral("A fizetési határidő nem lehet kisebb, mint a kiállítás "
                                                          "dátuma!")),
                      mtWarning, mbOK);
        de_deadline_d->setFocus();
        return;
    }
    // A correction for the printout changes the date alone, not the payment days.
    if (print_correction)
        return;
    // The date turns into payment days counted from creation: 1 March to 9 March gives 8. These
    // days, and not the date, are what verify_deadline compares. An external invoice skips that
    // limit.
    deadline_days = int(created.daysTo(due));
    if (!external_invoice && !verify_deadline())
        de_deadline_d->setFocus();
}

// One filter serves the grid, the dates and the text fields. A mouse event the item grid handles
// itself is swallowed; everything else goes on to the base class, so the fields still get their
// focus events after the exit handlers ran.
bool Tsell_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv_items->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
         event->type() == QEvent::MouseButtonRelease) &&
        itemGridMouse(event))
        return true;
    // Entering a date remembers it: a date that cannot be kept goes back to it.
    if (event->type() == QEvent::FocusIn && !loading) {
        if (watched == de_perform_d)
            saved_perform_date = inv::OptionalDate(de_perform_d);
        else if (watched == de_create_d)
            saved_create_date = inv::OptionalDate(de_create_d);
        else if (watched == de_vat_date)
            saved_vat_date = inv::OptionalDate(de_vat_date);
    }
    if (watched == de_deadline_d && event->type() == QEvent::FocusOut)
        de_deadline_dExit();
    if (event->type() == QEvent::FocusOut) {
        // Another window taking the focus (the chooser itself) is no leaving of the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (watched == cb_customer && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            cb_customerExit();
        else if (watched == ce_agent)
            ce_agentExit();
        else if (watched == eb_lic_plate_num || watched == eb_vin || watched == eb_fin)
            eb_lic_plate_numExit(static_cast<QLineEdit *>(watched));
    }
    return TSellVoucherForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Items and totals

void Tsell_frm::qmem_reread(int headId)
{
    // Loads the lines again and brings everything that depends on them up to date. headId is the
    // temporary head's id, or the invoice's id once head_final is set, and that flag also selects
    // the server method. Nearly all edits of lines end here, so the screen shows the server's
    // state and not a local guess.
    loading = true;
    QVariant doc;
    JsonNewObject(doc);
    Tdata_mod *dm = Tdata_mod::Instance();
    JsonPut(doc, QStringLiteral("langid"), dm ? dm->GetDefLangIndex() + 1 : 1);
    JsonPut(doc, QStringLiteral("headid"), headId);
    const bool temporary = !head_final;
    // Buyer and brand go along for a temporary voucher alone, whose lines are still being worked
    // on.
    if (temporary) {
        JsonPut(doc, QStringLiteral("pcus"), customer_id);
        JsonPut(doc, QStringLiteral("pbrandid"), dm ? dm->CurrentBrandId() : 0);
    }
    // An issued invoice's lines: a delivery-note invoice's own set; a sales invoice with
    // the lines of one part merged when the installation prints them so.
    QString method = temporary ? QStringLiteral("invoice_document.sell_read_q_item")
                               : QStringLiteral("invoice_document.sell_read_q_inv_item");
    // The merged view is for an issued invoice of type 1 with print_merge_dupl_part set, with a
    // variant for the buyer named in the settings. A buyer id of 0 does not match an unset
    // setting, because the id must be positive first. The merged methods also get the caption for
    // the delivery note number.
    if (!temporary && shipment_invoice) {
        method = QStringLiteral("invoice_document.sell_read_q_item_s");
    } else if (!temporary && inv_type_id == 1 && dm && dm->GetSysParamFlag(QStringLiteral("print_merge_dupl_part"))) {
        const bool qdl = customer_id > 0 && customer_id == dm->GetSysParamInt(QStringLiteral("QDP_QDL_customer"));
        method = qdl ? QStringLiteral("invoice_document.sell_read_q_item_sum_pellora")
                     : QStringLiteral("invoice_document.sell_read_q_item_sum");
        JsonPut(doc, QStringLiteral("pshipmentnostr"), GetLangText(1002368, QStringLiteral("Szállítólevél szám")));
    }
    q_mem->LoadJsonResult(session()->Call(method, {doc}));
    loading = false;
    // The VAT summary comes before refresh, because v_sum takes the invoice's VAT from the summary
    // when it is shown and would otherwise use that of the previous lines. The deposits are read
    // last, and for a temporary voucher alone.
    refreshVatSummary(headId);
    refresh();
    if (temporary)
        qelo_refresh(headId, false);
}

// Recomputes the totals, puts the cursor back on the line last worked on and sets the buttons,
// without asking the server for the lines again. loading is held while fields and cursor move and
// is false afterwards.
void Tsell_frm::refresh()
{
    loading = true;
    v_sum();
    if (item_cursor_id > 0) {
        const TField *id = q_mem->FindField(QStringLiteral("TEMP_ID"));
        // Line numbers in the grid and positions in the dataset differ when the grid is sorted, so
        // the line is found by its id through RowPosition. If the line is gone the cursor stays
        // where it is.
        for (int row = 0; id && row < tv_items->RowCount(); ++row)
            if (q_mem->ValueAt(tv_items->RowPosition(row), id).toInt() == item_cursor_id)
                tv_items->SetFocusedRowIndex(row);
    }
    loading = false;
    updateButtons();
}

// Copies the grid's rows and the head's settings into plain records and has ComputeSellTotals work
// on them, so the calculation itself knows nothing of widgets. Without open lines the totals are
// zero. Missing columns read as 0 or empty text, which lets one loop serve the differing sets of
// fields the server methods return.
void Tsell_frm::v_sum()
{
    if (!q_mem->Active()) {
        totals = {};
        showTotals();
        return;
    }
    QList<inv::TSellItemRow> rows;
    const auto field = [this](const char *name) { return q_mem->FindField(QString::fromLatin1(name)); };
    const TField *fType = field("TEMPTYPE_ID"), *fMenu = field("MENUTYPE"), *fQ = field("QUANTITY"),
                 *fStore = field("STOREPRICE"), *fNet = field("CURR_NETTO"), *fVat = field("CURR_VAT"),
                 *fRezsi = field("REZSI"), *fOrder = field("BUYER_ORDER"), *fTender = field("TENDER"),
                 *fArt = field("ART_NUMBER"), *fStored = field("STORED"), *fSerial = field("SERIAL_NUMBER"),
                 *fOrderNo = field("ORDER_NO"), *fCusOrd = field("CUS_ORD_NUM");
    const auto cell = [this](int position, const TField *f) { return f ? q_mem->ValueAt(position, f) : QVariant(); };
    for (int row = 0; row < tv_items->RowCount(); ++row) {
        const int p = tv_items->RowPosition(row);
        // A grid row without a position in the dataset has no line behind it and is left out.
        if (p < 0)
            continue;
        inv::TSellItemRow r;
        r.tempTypeId = cell(p, fType).toInt();
        r.menuType = cell(p, fMenu).toInt();
        r.quantity = Decimal::FromVariant(cell(p, fQ));
        r.storePrice = Decimal::FromVariant(cell(p, fStore));
        r.currNetto = Decimal::FromVariant(cell(p, fNet));
        r.currVat = Decimal::FromVariant(cell(p, fVat));
        r.rezsi = Decimal::FromVariant(cell(p, fRezsi));
        r.buyerOrder = cell(p, fOrder).toInt();
        r.tender = cell(p, fTender).toInt();
        r.artNumber = cell(p, fArt).toString();
        r.stored = cell(p, fStored).toString();
        r.serialNumber = cell(p, fSerial).toString();
        r.orderNo = cell(p, fOrderNo).toString();
        r.cusOrdNum = cell(p, fCusOrd).toString();
        rows << r;
    }
    // The settings are a member because writeComputedLines needs them again together with totals:
    // the fee and discount lines it writes then match the sums shown. They are reset first, so
    // nothing of the last calculation remains.
    inv::TSellTotalsSettings &s = totalsSettings;
    s = {};
    s.temporary = !head_final;
    Tdata_mod *dm = Tdata_mod::Instance();
    s.czOrSk = dm && (dm->LocalityVersion() == QLatin1String("CZ") || dm->LocalityVersion() == QLatin1String("SK"));
    s.currencyDecimals = currency_decimals;
    // Shipment fee, stock overhead and head discount are set up for a temporary voucher alone. For
    // an issued invoice these settings keep their empty values.
    if (s.temporary && dm) {
        const QVariantMap ship = dbc_shipment_type->currentData(Qt::UserRole + 1).toMap();
        s.shipmentTypeId = dbc_shipment_type->currentData().toInt();
        s.shipmentFixedPrice = Decimal::FromVariant(ship.value(QStringLiteral("FIXED_PRICE")));
        s.shipmentPercent = Decimal::FromVariant(ship.value(QStringLiteral("PERCENT")));
        // Looks up one fee's VAT rate and whether its booking is complete, meaning a title and a
        // VAT code above zero. The three fees share it, and the discount's result tells the
        // calculation whether a one-sum discount has its tax.
        const auto setting = [&](const QString &name, Decimal &rate, bool &complete) {
            int book = 0, tax = 0, ksh = 0;
            double value = 0;
            QString account, number, description;
            dm->GetPrefixTaxAndBooking(name, book, tax, ksh, value, account, number, description, false,
                                       export_type->currentData().toInt(), inv_type_id);
            rate = Decimal::FromDouble(value);
            complete = book > 0 && tax > 0;
        };
        bool shipmentComplete = false;
        setting(QStringLiteral("shipment_rezsi"), s.shipmentTaxRate, shipmentComplete);
        setting(QStringLiteral("stock_rezsi"), s.stockTaxRate, s.stockSettingComplete);
        setting(QStringLiteral("head_discount"), s.headDiscountTaxRate, s.headDiscountHasTax);
        s.discountKind = rb_discount_items->isChecked() ? 1 : 0;
        s.discountValue = Decimal::FromString(e_discount->text());
    }
    // With the VAT summary shown, its VAT total is the invoice's.
    if (vat_summary_shown && qry_sumvat && qry_sumvat->Active()) {
        s.useVatSummary = true;
        s.vatSummaryTotal = get_curr_tax_from_sumtax();
    }
    const inv::TSellTotals t = inv::ComputeSellTotals(rows, s);
    // Without the overhead's booking the new result is dropped and the sums keep their last
    // values. overhead_warned limits the message to one per form, since this method runs after
    // nearly every change.
    if (t.overheadSettingMissing) {
        if (!overhead_warned) {
            overhead_warned = true;
            AppMessageDlg(GetLangText(1011420, QStringLiteral("A készletkezelési rezsi beállítása hiányos!")) +
                              QLatin1Char('\n') + GetLangText(1011384, QStringLiteral("Nincs jogcím megadva!")),
                          mtWarning, mbOK);
        }
        return;
    }
    totals = t;
    // An order reference found on the lines replaces the text in the head while the field is open
    // and the voucher editable; when the lines carry none, what the clerk typed stays.
    if (e_order_number->isEnabled() && !head_final && head_editable && !t.orderReference.isEmpty())
        e_order_number->setText(t.orderReference);
    showTotals();
}

// Writes the computed totals to the screen and recalculates nothing. The deposit sums are shown
// along with them once ne_brutto_1 exists.
void Tsell_frm::showTotals()
{
    // The line amounts in the invoice currency's decimals, like the totals below them.
    const QString amountFormat = AmountDisplayFormat(currency_decimals);
    for (const char *field : {"CURR_PRICE", "CURR_NETTO", "SUPPL_VALUE", "CURR_VAT", "CURR_BRUTTO"})
        if (TZcxGridDBColumn *column = tv_items->ColumnByFieldName(QLatin1String(field)))
            column->DisplayFormat = amountFormat;
    ne_netto->setText(SellMoney(totals.net, currency_decimals));
    ne_tax->setText(SellMoney(totals.vat, currency_decimals));
    ne_brutto->setText(SellMoney(totals.gross, currency_decimals));
    ne_hatosagi->setText(SellMoney(totals.authorityFees, currency_decimals));
    if (ne_brutto_1)
        showDepositTotals();
}

// Reads a field of the line under the cursor, going from the grid row to the dataset position so
// that sorting does not matter. Without a cursor or with an unknown field the result is an invalid
// QVariant, so numbers read as 0 and texts as empty.
QVariant Tsell_frm::itemValue(const QString &field) const
{
    const int row = tv_items->FocusedRowIndex();
    const int p = row >= 0 ? tv_items->RowPosition(row) : -1;
    const TField *f = q_mem->Active() ? q_mem->FindField(field) : nullptr;
    return p >= 0 && f ? q_mem->ValueAt(p, f) : QVariant();
}

int Tsell_frm::currentItemType() const
{
    return itemValue(QStringLiteral("TEMPTYPE_ID")).toInt();
}

// The one place that derives the buttons' state from the form's state, called after loading, after
// edits and when the cursor moves. A button enabled elsewhere is set again at the next call, so a
// lasting change needs a rule here.
void Tsell_frm::updateButtons()
{
    const bool hasRows = q_mem->Active() && q_mem->RecordCount() > 0;
    const bool hasRow = hasRows && tv_items->FocusedRowIndex() >= 0;
    B_new_rec->setEnabled(head_editable && new_rec_enabled());
    // The parts catalogue gives lines only where lines may be added to an invoice that
    // corrects none.
    if (b_start_EPC && btnECAT && (!B_new_rec->isEnabled() || original_id != 0)) {
        b_start_EPC->setEnabled(false);
        btnECAT->setEnabled(false);
    }
    b_old_invoice->setEnabled(head_editable && items_editable && !external_invoice);
    if (ts_attachment) {
        // The page is there for an issued invoice. Since this method runs on every cursor move,
        // the attachments are loaded again just when the invoice id has changed.
        pages->setTabVisible(pages->indexOf(ts_attachment), invoice_id != 0);
        if (invoice_id != attachment_invoice_id) {
            attachment_invoice_id = invoice_id;
            ShowAttachmentsOf(attachment_frame, TAttachmentOwner::Invoice, invoice_id,
                              e_filing_number->currentText());
        }
    }
    Q_itemAfterScroll(hasRow);
    b_mod_rec->setText(head_editable ? GetLangText(1000033, QStringLiteral("Modify"))
                                     : GetLangText(1003057, QStringLiteral("View")));
    b_Ok->setEnabled(head_editable && hasRows);
    b_send->setEnabled(invoice_id > 0 && !head_editable);
    b_log->setEnabled(invoice_id != 0 || head_inv_id != 0);
    b_boritek->setEnabled(customer_id > 0);
    // The receipt switch shows where the prefix has its pair.
    btn_receipt_invoice->setVisible(!pairedPrefix(is_receipt ? "invoice_prefix" : "receipt_prefix").isEmpty());
    btn_receipt_invoice->setEnabled(head_editable && !final_invoice);
    btn_importer_pdp_limitation->setEnabled(q_head->Active() && q_head->RecordCount() > 0);
    ZSpb_cusdata->setEnabled(customer_id > 0 && head_editable);
    ZSpb_cusevents->setEnabled(customer_id > 0);
    // Deposits are offset on outgoing invoices that are not deposit invoices themselves.
    deposits_enabled = customer_id > 0 && original_id == 0 && inv_type_id != 5 && inv_type_id != 13;
    updateDepositButtons();
    // Lines are added, the receipt chosen and the sale written on the counter that owns it;
    // a print from here would record an invoice of the voucher the counter has not written.
    // The buttons say where the sale is made.
    if (owner_counter) {
        const QString onCounter = GetLangText(9853140, QStringLiteral("Az eladást a Pult „Ok” gombja írja meg és "
                                                                      "nyomtatja; ez az ablak csak mutatja a tételeit."));
        for (QPushButton *b : {B_new_rec, b_Ok, btn_receipt_invoice, b_old_invoice, b_print}) {
            b->setEnabled(false);
            b->setToolTip(onCounter);
        }
        setStatusTip(onCounter);
        l_counter_note->setText(onCounter);
        l_counter_note->show();
        // The title is cut at the first separator before the note is added, because this method
        // runs many times: from Sale – note it first gets back to Sale and then adds the note
        // once.
        setWindowTitle(windowTitle().section(QStringLiteral(" – "), 0, 0) + QStringLiteral(" – ") + onCounter);
    }
}

// ---------------------------------------------------------------------------------------
// Item editing

void Tsell_frm::B_new_recClick()
{
    // Adds a line of the type selected in the box. Everything that can be refused without the
    // server comes first; then new_head creates or saves the voucher, so that the editors have a
    // head to attach the line to.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !Tdata_mod::CheckCurrencyAndRate(cdb_currency->currentData().toInt(),
                                                Decimal::FromString(ne_rate->text()).ToDouble(), cdb_currency))
        return;
    const int type = cdb_itemtype->currentData().toInt();
    if (cdb_itemtype->currentIndex() < 0 || type == 0) {
        AppMessageDlg(GetLangText(1011799, QStringLiteral("Nincs tételtípus kiválasztva!")), mtWarning, mbOK);
        cdb_itemtype->setFocus();
        return;
    }
    // A deposit invoice, type 5 or 13, takes one line; a second is refused unless it is a memo
    // line. The number of rows counts, so a memo line entered first also blocks the deposit line.
    if ((inv_type_id == 5 || inv_type_id == 13) && q_mem->Active() && q_mem->RecordCount() > 0 &&
        type != inv::kItemMemo) {
        AppMessageDlg(GetLangText(1011885, QStringLiteral("Előleg számlán csak egy tétel lehet!")), mtWarning, mbOK);
        return;
    }
    try {
        if (!new_head())
            return;
        bool addAgain = true;
        // The loop repeats for a non-article line whose editor asked for a next one. Each pass
        // takes the next line number from the lines just read again, so successive lines get
        // rising numbers.
        while (addAgain) {
            addAgain = false;
            bool written = false;
            int id = 0;
            const int nextNo = Tdata_mod::MaxItemNo(q_mem.get()) + 1;
            if (type == inv::kItemCredit) {
                written = editCreditLine(id, true);
            } else if (type == inv::kItemArticle) {
                written = addArticleLine(id);
            } else if (type == inv::kItemNonArticle) {
                TSellNonArticleItemArgs a;
                startNonArticleLine(a, temp_head_id, nextNo, customer_id, export_type->currentData().toInt(),
                                    currency_decimals, cdb_currency->currentText(), ne_rate->text());
                // The title and cost cover of the line under the cursor are offered again when it
                // is a non-article line too, which saves typing in a series of similar lines.
                // Otherwise the prefix's title and no cost cover are offered.
                a.bookId = currentItemType() == inv::kItemNonArticle ? itemValue(QStringLiteral("BOOKID")).toInt()
                                                                     : def_inv_book_id;
                a.costCoverId = currentItemType() == inv::kItemNonArticle
                                    ? itemValue(QStringLiteral("COSTCOVERID")).toInt()
                                    : 0;
                a.orderNo = e_order_number->text();
                a.correctionMode = original_id != 0;
                a.vatDate = de_vat_date->date();
                a.agentId = agent_id;
                // An export sale's line takes the exemption code of its export type.
                a.vatExemption = export_flag;
                a.depositKind = inv_type_id == 5 || inv_type_id == 13;
                a.projectGuid = last_project_guid;
                written = EditSellNonArticleItem(this, a);
                id = a.tempItemId;
                addAgain = written && a.addNext;
            } else if (type == inv::kItemMemo) {
                written = addMemoLine(temp_head_id, nextNo, id);
            } else {
                AppMessageDlg(QStringLiteral("Cannot add this itemtype !!"), mtError, mbOK);
                return;
            }
            if (!written)
                break;
            // refresh moves the cursor to the line with this id, so it has to be set before the
            // lines are read again.
            item_cursor_id = id;
            items_changed = true;
            qmem_reread(temp_head_id);
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    tv_items->setFocus();
}

// Opens the article editor for a new line and gives back the new line's id. Discount kind and
// percent are remembered after a written line, so they can be offered on the next.
bool Tsell_frm::addArticleLine(int &itemId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TSaleArticleItemRequest request;
    request.owner = this;
    request.itemType = inv::kItemArticle;
    request.tempHeadId = temp_head_id;
    request.itemId = itemId;
    request.negativeQuantitiesAllowed = negativeSaleAllowed();
    request.projectGuid = last_project_guid;
    // A discount given by hand, or one on every line, is offered on the next part line: the
    // head's where it has one, else the last line's.
    const int handDiscountId = dm ? dm->HandDiscountId() : 0;
    if (last_discount_id == handDiscountId || rb_discount_items->isChecked()) {
        const Decimal head = Decimal::FromString(e_discount->text());
        request.discountId = handDiscountId;
        // With 10 % in the head the next line is offered 10; with an empty head and 5 % on the
        // last line it is offered 5.
        request.discountPercent = head.IsZero() ? last_discount_percent : head.ToDouble();
    }
    PresetSprintSaleType(request, exceptional_customer, sprint_not_need, true);
    const bool written = TInvoicingServices::EditSaleArticleItem(request);
    itemId = request.itemId;
    if (written) {
        last_discount_id = request.discountId;
        last_discount_percent = request.discountPercent;
    }
    return written;
}

// Opens the editor that fits the line under the cursor, for changing or for viewing. Lines are
// writable when the caller did not ask for a view, head and lines are editable and no issued
// invoice is shown; the editors get that as a flag, so one path serves both uses.
void Tsell_frm::b_mod_recClick(bool viewOnly)
{
    if (!q_mem->Active() || q_mem->RecordCount() == 0 || tv_items->FocusedRowIndex() < 0)
        return;
    const int type = currentItemType();
    const int id = itemValue(QStringLiteral("TEMP_ID")).toInt();
    const bool editable = !viewOnly && head_editable && items_editable && !head_final;
    bool written = false;
    try {
        // Several line types share the non-article editor. A memo line with the authority fee's
        // menu type is one of them, because it carries an amount; it is passed on as a non-article
        // line, while plain memo lines have their own editor below.
        if (type == inv::kItemNonArticle || type == 9 || type == 10 || type == inv::kItemDeposit ||
            (type == inv::kItemMemo && itemValue(QStringLiteral("MENUTYPE")).toInt() == inv::kMenuTypeAuthorityFee)) {
            TSellNonArticleItemArgs a;
            TakeSellNonArticleLine(a, [this](const QString &field) { return itemValue(field); });
            a.tempHeadId = temp_head_id;
            a.customerId = customer_id;
            a.exportType = export_type->currentData().toInt();
            a.currencyDecimals = currency_decimals;
            a.rate = Decimal::FromString(ne_rate->text());
            a.currencyCode = cdb_currency->currentText();
            a.tempItemId = id;
            a.editable = editable;
            a.tempTypeId = type == inv::kItemMemo ? inv::kItemNonArticle : type;
            a.vatDate = de_vat_date->date();
            // A credit line keeps its sign; the server refuses more than the line holds.
            if (a.originalItemId > 0)
                a.originalValue = a.net;
            a.correctionMode = original_id != 0;
            written = EditSellNonArticleItem(this, a);
        } else if (type == inv::kItemMemo) {
            TSellMemoArgs a;
            a.tempHeadId = temp_head_id;
            a.itemNo = itemValue(QStringLiteral("ITEM_NO")).toInt();
            a.memo = itemValue(QStringLiteral("MEMO")).toString();
            a.toList = itemValue(QStringLiteral("LST_HIDE")).toString().isEmpty();
            a.tempItemId = id;
            a.editable = editable;
            written = EditSellMemo(this, a);
        } else if (type == inv::kItemArticle || type == inv::kItemCredit) {
            int itemId = id;
            // A part line with nothing sold (a credit) opens in the credit line editor;
            // viewing takes it only for a negative quantity.
            const Decimal q = Decimal::FromVariant(itemValue(QStringLiteral("QUANTITY")));
            // The result is combined with editable, so closing a viewed line does not count as a
            // change and the lines are not read again. A quantity of -2 goes to the credit editor
            // even for viewing, while 0 does so when the line can be edited.
            if (type == inv::kItemCredit || q < Decimal() || (editable && q.IsZero()))
                written = editCreditLine(itemId, editable) && editable;
            else
                written = TInvoicingServices::EditArticleItem(
                              this, type, temp_head_id, itemId, negativeSaleAllowed(),
                              [this, editable](TSaleArticleItemRequest &r) {
                                  PresetSprintSaleType(r, exceptional_customer, sprint_not_need, editable,
                                                       [this](const QString &field) { return itemValue(field); });
                              }) &&
                          editable;
        } else {
            AppMessageDlg(QStringLiteral("Cannot modify this itemtype !!"), mtError, mbOK);
            return;
        }
        if (written) {
            items_changed = true;
            item_cursor_id = id;
            // The id has to match the mode: an issued invoice's lines are read by the invoice's
            // id, those of a voucher by its temporary head's id.
            qmem_reread(head_final ? invoice_id : temp_head_id);
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    tv_items->setFocus();
}

void Tsell_frm::e_discountExit()
{
    // Runs when the discount field is left and when the kind is switched. The stored lines are
    // repriced where the discount lies on them; a one-sum discount is worked into the totals by
    // v_sum, which therefore follows in either case.
    if (loading)
        return;
    try {
        // One sum: only with the head discount's booking title and VAT code; on every item
        // the server prices the lines.
        if (!rb_discount_items->isChecked() && !Decimal::FromString(e_discount->text()).IsZero() &&
            !checkHeadDiscountSetting()) {
            v_sum();
            return;
        }
        update_tmp_discount();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    v_sum();
}

void Tsell_frm::update_tmp_discount()
{
    if (temp_head_id <= 0 || !q_mem->Active() || q_mem->RecordCount() == 0)
        return;
    // "On every item": the server prices the lines again; one sum: the lines go back to no discount.
    const Decimal discount = rb_discount_items->isChecked() ? Decimal::FromString(e_discount->text()) : Decimal();
    qiro::masterdata::RunRegisterProc(QStringLiteral("UPDATE_INSPAY_TEMP"),
                                      {{QStringLiteral("tempheadid"), temp_head_id},
                                       {QStringLiteral("pins"), customer_id},
                                       {QStringLiteral("pdec"), currency_decimals},
                                       {QStringLiteral("VOUCHERTYPE_2"), QVariant()},
                                       {QStringLiteral("pdiscount"), discount.ToDouble()},
                                       {QStringLiteral("pclear_hand_discount"), QStringLiteral("y")}});
    applied_item_discount = !discount.IsZero();
    items_changed = true;
    qmem_reread(temp_head_id);
}

void Tsell_frm::b_old_invoiceClick()
{
    // Takes lines over from invoices the buyer had before. The search needs a buyer, since it
    // lists his invoices. A correction searches at once by the original invoice's number, and its
    // lines are read by a procedure of their own.
    if (customer_id <= 0) {
        AppMessageDlg(GetLangText(1004409, QStringLiteral("Nincs vevő kiválasztva!")), mtWarning, mbOK);
        cb_customer->setFocus();
        return;
    }
    TInvoiceItemSearchArgs a;
    a.owner = this;
    a.invoiceTypeId = inv_type_id;
    a.valueColumns = inv::ivQuantity | inv::ivNetto | inv::ivGross;
    a.chooseItems = true;
    a.multiSelect = true;
    a.fields = {16, 3, 17, 10, 18, 11};
    a.customerId = customer_id;
    // A correction looks at once at the invoice it corrects; any other invoice starts
    // from its own prefix.
    const bool correction = original_id != 0;
    a.searchAtOnce = correction;
    a.documentNumber = correction ? l_original_invoice->text() : prefix_id;
    if (!ChooseOldInvoiceItems(a) || a.chosenItems.isEmpty())
        return;
    try {
        // The voucher is created after something was chosen, so a search that is called off leaves
        // no empty voucher behind.
        if (!new_head())
            return;
        if (insert_order_items(correction ? QStringLiteral("read_invoice_storno_items_1")
                                          : QStringLiteral("READ_INVOICE_ITEMS"),
                               a.chosenItems,
                               GetLangText(1011612, QStringLiteral("Eredeti"))))
            items_changed = true;
        afterImport(true);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    tv_items->setFocus();
}

// id 0 stands for a new credit line, which gets the next line number and the installation's
// default store; any other id loads the line under the cursor into the editor. On return id is the
// line the editor worked on. The caller has to see to it that the cursor is on the line named by
// id.
bool Tsell_frm::editCreditLine(int &id, bool editable)
{
    TSellStornoItemArgs a;
    a.tempHeadId = temp_head_id;
    a.customerId = customer_id;
    a.currencyId = cdb_currency->currentData().toInt();
    a.currencyName = cdb_currency->currentText();
    a.currencyDecimals = currency_decimals;
    a.rate = Decimal::FromString(ne_rate->text());
    a.exportType = export_type->currentData().toInt();
    a.isExport = is_export;
    a.editable = editable;
    if (id == 0) {
        a.itemNo = Tdata_mod::MaxItemNo(q_mem.get()) + 1;
        if (Tdata_mod *dm = Tdata_mod::Instance())
            a.stockId = dm->GetSysParamInt(QStringLiteral("def_store"));
    } else {
        LoadStornoItemArgs(a, [this](const QString &field) { return itemValue(field); });
    }
    const bool written = EditSellStornoItem(this, a);
    id = a.tempItemId;
    return written;
}

void Tsell_frm::b_del_recClick()
{
    // The Delete key comes here as well as the button, so the button's state and the cursor are
    // checked again before asking.
    if (!b_del_rec->isEnabled() || tv_items->FocusedRowIndex() < 0)
        return;
    if (AppMessageDlg(GetLangText(0, QStringLiteral("Biztosan törli a tételt?")), mtConfirmation, mbYes | mbNo,
                      mbNo) != mrYes)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int id = itemValue(QStringLiteral("TEMP_ID")).toInt();
    try {
        if (dm && id > 0) {
            // The second argument says whether the line refers to a line of an earlier invoice,
            // going by a positive ORIGINAL_ID.
            dm->DeleteMoveTempItem(id, itemValue(QStringLiteral("ORIGINAL_ID")).toInt() > 0);
            items_changed = true;
            qmem_reread(temp_head_id);
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
    }
    tv_items->setFocus();
}

// ---------------------------------------------------------------------------------------
// Checks and writing

bool Tsell_frm::verify_before_write()
{
    // Shows the text, moves the focus to the field concerned if it can take it, and gives false,
    // so a check can report and leave in one statement.
    const auto fail = [](int textId, const char *text, QWidget *focus) {
        AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtWarning, mbOK);
        if (focus && focus->isEnabled())
            focus->setFocus();
        return false;
    };
    // The count comes from the totals, so they have to be up to date when this runs. The checks go
    // from the form's own data to the ones that ask the server, and the first failure ends them,
    // so the clerk deals with one message at a time.
    if (totals.itemCount == 0)
        return fail(1013390, "A számlán csak megjegyzés sor van!", tv_items);
    if (customer_id <= 0)
        return fail(1004409, "Nincs vevő kiválasztva!", cb_customer);
    if (!q_mem->Active() || q_mem->RecordCount() == 0)
        return fail(1003914, "A számlának nincs tétele!", tv_items);
    Tdata_mod *dm = Tdata_mod::Instance();
    // Asked when the installation demands a full address: postcode, town and street must all be
    // filled in the buyer's record. The record is read afresh, so a correction made to it
    // meanwhile counts.
    if (!external_invoice && dm && dm->GetSysParamFlag(QStringLiteral("need_address_in_invoice"))) {
        const QVariantMap row = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select cus_postcode, cus_city, cus_address from customer where cus_id = :c"),
            {{QStringLiteral("c"), customer_id}});
        for (const char *f : {"CUS_POSTCODE", "CUS_CITY", "CUS_ADDRESS"})
            if (row.value(QString::fromLatin1(f)).toString().trimmed().isEmpty())
                return fail(1005415, "A vevő címe hiányos!", cb_customer);
    }
    // A transfer needs the bank the money goes to.
    if (cdb_paytype->currentData().toInt() == 2 && dbc_bank->currentData().toInt() <= 0)
        return fail(1013349, "Nincs bank megadva!", dbc_bank);
    if (!external_invoice && de_create_d->isEnabled() && (!final_invoice || !items_editable) && dm &&
        !dm->VerifyInvoiceDates(prefix_id, head_inv_id, false, inv::OptionalDate(de_create_d), inv::OptionalDate(de_perform_d))) {
        de_create_d->setFocus();
        return false;
    }
    // When the invoice has stored parts, a creation date before the performance date is refused:
    // created on the 10th and performed on the 12th fails, the same day passes.
    if (!totals.storedArticles.isEmpty() && inv::OptionalDate(de_create_d).isValid() &&
        inv::OptionalDate(de_perform_d).isValid() && inv::OptionalDate(de_create_d) < inv::OptionalDate(de_perform_d))
        return fail(1013209, "Alkatrész számla jövő időbe nem állítható ki", de_create_d);
    if (external_invoice && e_invnumber->text().trimmed().isEmpty())
        return fail(1004420, "Nincs számlaszám megadva!", e_invnumber);
    const Decimal deposit = depositTotal();
    if (!depositOffsetFits()) {
        b_dep_inv->setFocus();
        return false;
    }
    // An external or already issued invoice is done here. The checks that follow concern an
    // invoice about to be issued by this system: the partner's tax data, data protection, online
    // reporting and payment limits.
    if (external_invoice || final_invoice)
        return true;
    if (dm && !dm->CheckPartnerTaxDataForInvoice(customer_id, false)) {
        cb_customer->setFocus();
        return false;
    }
    if (dm && !CheckCusPdpBeforeVouchering(customer_id, prefix_id, QString())) {
        cb_customer->setFocus();
        return false;
    }
    if (dm && !dm->ValidateOnlineInvoice(temp_head_id))
        return false;
    // PTYPE_TYPE is the kind of payment, of which several pay types may share one. It is read from
    // the pay type's row and must not be confused with the pay type's id, which the bank check
    // above compares.
    const QVariantMap paytype = cdb_paytype->currentData(Qt::UserRole + 1).toMap();
    const int ptypeType = paytype.value(QStringLiteral("PTYPE_TYPE")).toInt();
    // For payment kind 2 the credit limit is looked at while an amount stays to be paid after the
    // deposits: the sum of gross and deposits must be above zero. A voucher whose pay type is
    // locked is not asked, as the clerk could not change it.
    if (ptypeType == 2 && cdb_paytype->isEnabled() && !head_final) {
        if (totals.gross + deposit > Decimal() && !creditLimitAgrees())
            return false;
        // A transfer to a bank account of another currency is asked about.
        if (qiro::invoicing::ChooseOtherCurrencyBank(dbc_bank, cdb_currency->currentData().toInt()))
            return false;
    }
    if (ptypeType == 1 && !head_final && dm) {
        // The cash limit applies to what is really paid: gross 100 with deposits of 30 gives 70.
        // An amount above zero is checked with the mark J, zero or less with T.
        const Decimal amount = totals.gross - deposit.Abs();
        if (!dm->CheckCashLimit(customer_id, amount > Decimal() ? QStringLiteral("J") : QStringLiteral("T"),
                                inv::OptionalDate(de_deadline_d), amount.ToDouble()))
            return false;
    }
    // A deposit invoice: a credit of it never turns positive, and never takes back more
    // than is left of the deposit.
    if (inv_type_id == 5 || inv_type_id == 13) {
        if (original_id != 0 && totals.gross > Decimal())
            return fail(1011881, "Előleg sztornó számla nem lehet pozitív!", tv_items);
        const Decimal freeDeposit = Decimal::FromVariant(headValue(QStringLiteral("free_deposit")));
        // The tolerance of 0.001 absorbs rounding remainders: with 100 free, taking back 100.0005
        // passes and 100.01 is refused with the free amount shown.
        if (totals.gross < Decimal() && totals.gross.Abs() - freeDeposit > Decimal::FromString(QStringLiteral("0.001"))) {
            AppMessageDlg(FormatB(GetLangText(1011706, QStringLiteral("Az előleg szabad összege: %s")),
                                  {SellMoney(freeDeposit, currency_decimals)}),
                          mtWarning, mbOK);
            return false;
        }
    }
    // Each row: a row the server marked as wrong, and on a negative Hungarian invoice a
    // negative line that refers to no earlier invoice.
    const bool hungarian = !dm || dm->LocalityVersion().isEmpty() || dm->LocalityVersion() == QLatin1String("HU");
    for (int row = 0; row < tv_items->RowCount(); ++row) {
        const int p = tv_items->RowPosition(row);
        const auto v = [&](const char *name) {
            const TField *f = q_mem->FindField(QString::fromLatin1(name));
            return f ? q_mem->ValueAt(p, f) : QVariant();
        };
        // The server marks a wrong line with -1. The cursor goes to it, the message is shown and
        // the line's editor opens at once; the write stops even if the clerk corrects it there, so
        // OK has to be pressed again.
        if (v("VERIFY").toInt() == -1) {
            tv_items->SetFocusedRowIndex(row);
            fail(1003468, "Hibás tétel!", tv_items);
            b_mod_recClick();
            return false;
        }
        // On an invoice with a negative total a line of negative value must name its original
        // invoice or carry the mark that there was none; memo lines are exempt. A locality that is
        // not set counts as Hungarian.
        if (hungarian && totals.gross < Decimal() && Decimal::FromVariant(v("VALUE")) < Decimal() &&
            v("ORIGINAL_INV_ID").toInt() <= 0 && v("NOT_PREV_INVOICE").toString().isEmpty() &&
            v("TEMPTYPE_ID").toInt() != inv::kItemMemo) {
            tv_items->SetFocusedRowIndex(row);
            fail(1013389, "Negatív tételhez meg kell adni az eredeti számlát!", tv_items);
            return false;
        }
    }
    return true;
}

Decimal Tsell_frm::depositTotal() const
{
    return deposit_sum;
}

// True when the prefix switches the check off, when there is no buyer, or when the limit agrees.
// The check may change the pay type id passed to it; that type is then selected and false
// returned, so the write stops and the clerk sees the new pay type before pressing OK again.
bool Tsell_frm::creditLimitAgrees()
{
    const TField *creditOff =
        q_prefix_data->Active() ? q_prefix_data->FindField(QStringLiteral("check_customer_credit_off")) : nullptr;
    if (customer_id <= 0 || (creditOff && q_prefix_data->RecordCount() > 0 &&
                             !q_prefix_data->ValueAt(0, creditOff).toString().isEmpty()))
        return true;
    int paytypeId = cdb_paytype->currentData().toInt();
    if (CheckCustomerCreditLimit(customer_id, inv_type_id, paytypeId, (totals.gross + depositTotal()).ToDouble(),
                                 Decimal::FromString(ne_rate->text()).ToDouble(), true, false))
        return true;
    // The check gives the pay type the buyer may have instead (cash).
    const QScopedValueRollback guard(loading, true);
    inv::SelectByKey(cdb_paytype, paytypeId);
    return false;
}

bool Tsell_frm::writeComputedLines()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QList<inv::TComputedLine> lines = inv::ComputedLines(totals, totalsSettings);
    const Decimal rate = Decimal::FromString(ne_rate->text());
    const bool inverse = dm->GetSysParamFlag(QStringLiteral("inverse_rate"));
    const int homeDecimals = dm->DefaultCurrencyData().currency_decimal;
    int no = Tdata_mod::MaxItemNo(q_mem.get());
    for (const inv::TComputedLine &line : lines) {
        const QString name = line.kind == inv::TComputedLine::ShipmentFee     ? QStringLiteral("shipment_rezsi")
                             : line.kind == inv::TComputedLine::StockOverhead ? QStringLiteral("stock_rezsi")
                                                                              : QStringLiteral("head_discount");
        int book = 0, tax = 0, ksh = 0;
        double taxValue = 0;
        QString account, number, description;
        dm->GetPrefixTaxAndBooking(name, book, tax, ksh, taxValue, account, number, description, false,
                                   export_type->currentData().toInt(), inv_type_id);
        TMoveTempItem item;
        item.itemNo = ++no;
        item.quantity = 1;
        item.qMultiplayer = 1;
        item.arvId = book;
        item.taxId = tax;
        item.taxRate = taxValue;
        item.kshId = ksh;
        item.description = description;
        item.currPrice = line.net.ToDouble();
        item.currNetto = line.net.ToDouble();
        item.currVat = line.vat.ToDouble();
        // A rate of 0 or 1 means the home currency, and the home amounts are then the line's own.
        // For other rates they are converted and rounded to the home currency's decimals.
        const bool home = rate.IsZero() || rate == Decimal(1);
        item.price = item.value =
            (home ? line.net : inv::ConvertFromCurrency(line.net, rate, inverse).Rounded(homeDecimals)).ToDouble();
        item.taxValue =
            (home ? line.vat : inv::ConvertFromCurrency(line.vat, rate, inverse).Rounded(homeDecimals)).ToDouble();
        item.rate = rate.ToDouble();
        int id = 0;
        if (!dm->WriteMoveTempItem1(id, temp_head_id, inv::kItemNonArticle, item))
            return false;
        // Each id is noted as soon as its line is written, so if a later line fails
        // removeComputedLines can still take back those already stored.
        computed_item_ids << id;
    }
    return true;
}

// The counterpart of writeComputedLines, called wherever a write does not go through and after a
// pro-forma. Left in the voucher, the lines would be charged again by the next OK.
void Tsell_frm::removeComputedLines()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The list is emptied while it is taken over, so a second call finds nothing and does not
    // delete the same lines again.
    const QList<int> ids = std::exchange(computed_item_ids, {});
    for (int id : ids) {
        try {
            dm->DeleteMoveTempItem(id, false);
        } catch (const std::exception &) {
            // The voucher is read again below; a line that stayed shows in the list.
        }
    }
}

// Tells the clerk why the server refused. The database error code selects the way: an online
// invoice error has its own handler and ends here, the others first show a message in the user's
// language where there is one and then the server's text with secrets hidden. A code without a
// text of its own shows the server's text alone.
void ShowSellWriteError(const QString &message)
{
    const int code = Tdata_mod::ExtractOraErrorCode(message);
    const inv::TSellWriteError e = inv::SellWriteErrorFor(code);
    switch (e.kind) {
    case inv::TSellWriteError::OnlineInvoice:
        TInvoicingServices::HandleNavOnlineInvoiceError(message);
        return;
    case inv::TSellWriteError::Formatted:
        Tdata_mod::ShowOraErrorFormatted(message, code, e.textId, QString::fromUtf8(e.defaultText));
        break;
    case inv::TSellWriteError::ByTextId:
        Tdata_mod::ShowOraErrorByTextId(message, code, e.textId);
        break;
    case inv::TSellWriteError::FirstFourArgs: {
        // The text has the server's place holders (%s), filled by the first four arguments.
        QStringList args = Tdata_mod::GetOraErrorArgs(message, code);
        // The server may give fewer arguments than the text has places; the list is filled up to
        // four with empty strings because exactly four are read below.
        while (args.size() < 4)
            args << QString();
        AppMessageDlg(FormatB(GetLangText(e.textId, QString::fromUtf8(e.defaultText)),
                              {args[0], args[1], args[2], args[3]}),
                      mtError, mbOK);
        break;
    }
    case inv::TSellWriteError::Text:
        AppMessageDlg(GetLangText(e.textId, QString::fromUtf8(e.defaultText)), mtError, mbOK);
        break;
    case inv::TSellWriteError::ServerTextOnly:
        break;
    }
    AppMessageDlg(Tdata_mod::HideSecrets(message), mtError, mbOK);
}

void Tsell_frm::showWriteError(const QString &message)
{
    ShowSellWriteError(message);
}

// Joins ids with commas into texts of fewer than 2000 characters. A chunk of 1995 characters still
// takes an id of 3, giving 1999 with the comma, while one of 4 would make 2000 and starts a new
// chunk. An empty list gives no chunk, and an id is not split over two.
QStringList InvoiceIdChunks(const QStringList &ids)
{
    QStringList chunks;
    for (const QString &id : ids) {
        if (chunks.isEmpty() || chunks.last().size() + id.size() + 1 >= 2000)
            chunks << id;
        else
            chunks.last() += QLatin1Char(',') + id;
    }
    return chunks;
}

bool Tsell_frm::write_move_temp(bool proforma)
{
    // Issues the voucher, or a pro-forma of it. The results of an earlier attempt are cleared
    // first. The questions and refusals come before anything is added to the voucher, the computed
    // lines follow, and the server call is last, so a refusal up to the cash desk step leaves no
    // lines to take back. False means no invoice was made.
    Tdata_mod *dm = Tdata_mod::Instance();
    numbers_message.clear();
    stock_voucher_id = 0;
    internal_voucher_id = 0;
    cash_doc_id.clear();
    further_invoices.clear();
    // A receipt above its prefix's limit is not written: it becomes an invoice where the
    // prefix has an invoice pair, else the clerk lowers it.
    if (is_receipt && !final_invoice) {
        const TField *limitField =
            q_prefix_data->Active() ? q_prefix_data->FindField(QStringLiteral("receipt_limit")) : nullptr;
        const double limit = limitField && q_prefix_data->RecordCount() > 0
                                 ? q_prefix_data->ValueAt(0, limitField).toDouble()
                                 : 0.0;
        // A limit of 0, or none, switches the check off. Where the voucher is turned into an
        // invoice the write still returns false, so the clerk sees the changed voucher and
        // confirms it with another OK.
        if (limit > 0 && totals.gross.ToDouble() > limit) {
            if (!pairedPrefix("invoice_prefix").isEmpty()) {
                AppMessageDlg(
                    GetLangText(1003706, QStringLiteral("A nyugta összege meghaladja a nyugtalimitet, a "
                                                        "bizonylat számla lesz!")),
                    mtWarning, mbOK);
                btn_receipt_invoiceClick();
            } else {
                AppMessageDlg(
                    GetLangText(1003707, QStringLiteral("A nyugta összege meghaladja a nyugtalimitet!")),
                    mtWarning, mbOK);
            }
            return false;
        }
    }
    int id = temp_head_id;
    if (!write_head(id))
        return false;
    // Without a rate for the performance date the amounts could not be stated in the country's
    // currency, so the write stops. An issued invoice being changed is not asked again.
    if (!final_invoice && dm->GetCountryCurrencyRate(inv::OptionalDate(de_perform_d)) == 0)
        return false;
    if (!final_invoice) {
        // An invoice the buyer gets by e-mail goes only to an address the clerk agrees to;
        // otherwise the buyer is chosen again.
        if (!external_invoice && !dm->ConfirmInvoiceNotificationEmail(temp_head_id)) {
            cb_customerButtonClick();
            return false;
        }
        const int blocking = dm->VerifyMoveTempOnServer(temp_head_id, true, false, SellDateTime(inv::OptionalDate(de_perform_d)));
        if (blocking != 0)
            return false;
        if (export_type->currentData().toInt() == 2 && dm->OwnSiteData().eu_tax_number.isEmpty()) {
            AppMessageDlg(GetLangText(1011275, QStringLiteral("A saját telephelynek nincs közösségi adószáma!")),
                          mtWarning, mbOK);
            return false;
        }
        // Open deposits of the buyer not offset yet: offered before the invoice is written.
        if (b_dep_inv->isEnabled() && (!q_e_item->Active() || q_e_item->RecordCount() == 0) &&
            session()->Call(QStringLiteral("stock.get_deposit_count"),
                            {temp_head_id, cdb_currency->currentData().toInt(), QString()})
                    .toInt() > 0 &&
            AppMessageDlg(dm->DepositOffsetQuestion(temp_head_id, cdb_currency->currentData().toInt()),
                          mtConfirmation, mbYes | mbNo, mbNo) == mrYes) {
            // Saying yes opens the deposits and ends this write; OK is pressed again once they are
            // offset, and with deposit lines present the question does not return.
            b_dep_invClick();
            return false;
        }
        // The cash desk: the automatic one for cash without a card terminal, else the
        // clerk's choice for a receipt (not for a pro-forma).
        TDocumentCashDesk desk;
        desk.tempHeadId = temp_head_id;
        desk.payKind = cdb_paytype->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("PTYPE_TYPE")).toInt();
        desk.receipt = is_receipt;
        desk.proforma = proforma;
        desk.grossText = SellMoney(totals.gross, currency_decimals);
        desk.currencyId = cdb_currency->currentData().toInt();
        desk.created = inv::OptionalDate(de_create_d);
        desk.deskId = cash_desk_id;
        const bool settled = SettleDocumentCashDesk(desk, [this] { update_paragon_netto(); });
        // The desk chosen is kept even when the step was not settled, so the next try starts from
        // it.
        cash_desk_id = desk.deskId;
        if (!settled)
            return false;
        // The lines come after the last question the clerk can refuse. If the second call fails,
        // the lines of the first are taken back along with its own.
        if (!writeComputedLines() || !write_bcarditem()) {
            removeComputedLines();
            return false;
        }
    }
    // Open reporting warnings are shown; they never stop the write.
    CheckNavOnlineInvoiceWarnings(temp_head_id);
    QVariant doc = inv::TempVoucherWriteDoc(temp_head_id);
    JsonPut(doc, QStringLiteral("pmemo1"), GetLangText(1003692, QStringLiteral("Számla")));
    // Asks the server to remove the temporary voucher once the invoice is made. That is why
    // b_OkClick forgets temp_head_id after success without deleting anything.
    JsonPut(doc, QStringLiteral("delete_temp"), QStringLiteral("y"));
    JsonPut(doc, QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal);
    JsonPut(doc, QStringLiteral("plang"), dm->GetDefLangIndex() + 1);
    // Marks the write as a change of an invoice already issued, as opposed to a first issue.
    if (items_editable && final_invoice)
        JsonPut(doc, QStringLiteral("pinv_modification"), QStringLiteral("y"));
    JsonPut(doc, QStringLiteral("pproforma"), proforma ? QStringLiteral("P") : QString());
    if (chk_marketing_discount->isVisible() && chk_marketing_discount->isChecked())
        JsonPut(doc, QStringLiteral("pmarketing_discount"), QStringLiteral("y"));
    if (chk_rust_fee->isVisible() && chk_rust_fee->isChecked())
        JsonPut(doc, QStringLiteral("prust_fee"), QStringLiteral("y"));
    QVariant reply;
    try {
        reply = session()->Call(QStringLiteral("invoice_document.write_buyer_invoice"), {doc});
    } catch (const std::exception &e) {
        // Refused, or the answer never came: the computed lines go, so that the next
        // OK does not charge them twice; the user's lines and head stay as they were.
        removeComputedLines();
        showWriteError(QString::fromUtf8(e.what()));
        try {
            qmem_reread(temp_head_id);
        } catch (const std::exception &) {
        }
        return false;
    }
    const QString banktech = JsonReadStr(reply, QStringLiteral("banktech_error"), QString(), false);
    if (!banktech.isEmpty())
        AppMessageDlg(QStringLiteral("A hiba az pénztár automata feladásnál: ") + banktech, mtError, mbOK);
    const int excise = JsonReadInt(reply, QStringLiteral("EXCISE_VOUCHER"), 0, false);
    // A negative excise voucher in the reply means failure even though the call itself came back:
    // the message that belongs to the number is shown and the computed lines go, as after a
    // refused call.
    if (excise < 0) {
        const inv::TExciseMessage m = inv::ExciseMessageFor(excise);
        if (m.textId)
            AppMessageDlg(GetLangText(m.textId, QString::fromUtf8(m.defaultText)), mtError, mbOK);
        removeComputedLines();
        return false;
    }
    invoice_id = JsonReadInt(reply, QStringLiteral("INVID"), 0, false);
    stock_voucher_id = JsonReadInt(reply, QStringLiteral("VOUID"), 0, false);
    cash_doc_id = JsonReadStr(reply, QStringLiteral("PTAR_FEJ_ID"), QString(), false);
    internal_voucher_id = JsonReadInt(reply, QStringLiteral("INTVOUID"), 0, false);
    further_invoices = JsonReadStr(reply, QStringLiteral("E_INVOICES"), QString(), false);
    if (proforma) {
        // The pro-forma keeps the voucher: its computed lines go again.
        removeComputedLines();
        return invoice_id > 0 || internal_voucher_id > 0;
    }
    // After a real write the computed lines are part of the invoice. Their ids are forgotten
    // without deleting anything, so a later removeComputedLines cannot touch them.
    computed_item_ids.clear();
    if (JsonReadInt(reply, QStringLiteral("SEND_TO_QDL"), 0, false) < 0)
        AppMessageDlg(GetLangText(2300035, QStringLiteral("A számla továbbítása nem sikerült!")), mtWarning, mbOK);
    if (invoice_id > 0) {
        const QVariantMap row = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select filing_prefix from invoice where inv_id = :akt_vhead"),
            {{QStringLiteral("akt_vhead"), invoice_id}});
        numbers_message = row.value(QStringLiteral("FILING_PREFIX")).toString() + QLatin1Char('\r');
    } else {
        numbers_message = GetLangText(1011228, QStringLiteral("Nem készült bizonylat")) + QLatin1Char('\r');
    }
    return true;
}

void Tsell_frm::b_OkClick()
{
    // Moving the focus to the button makes the field being edited lose it, so its exit handler
    // checks and takes over the last typed value before the write. That handler may leave the
    // button disabled, which is why its state is tested after this line.
    b_Ok->setFocus();
    if (!b_Ok->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || leftForAnotherUser(temp_head_id, true))
        return;
    // Three answers for a changed issued invoice: Yes goes on, No returns to the form, and Cancel
    // throws away the temporary copy, releases its lock and closes. The issued invoice itself is
    // not touched by the last two.
    if (head_editable && final_invoice && items_editable) {
        const int answer = AppMessageDlg(
            GetLangText(1012577, QStringLiteral("A kiállított számla módosul.")) + QLatin1Char('\n') +
                GetLangText(1012578, QStringLiteral("Az eredeti számla helyett az új kerül a nyilvántartásba.")) +
                QLatin1Char('\n') + GetLangText(1012579, QStringLiteral("Folytatja?")),
            mtConfirmation, mbYes | mbNo | mbCancel, mbNo);
        if (answer == mrNo)
            return;
        if (answer == mrCancel) {
            dm->DeleteMoveTemp(temp_head_id, 0, 0, 0);
            dm->UnlockRecord(kTempHeadLock, temp_head_id);
            // With the id at 0 neither closing nor the destructor deals with a voucher that is
            // already gone.
            temp_head_id = 0;
            close_silently = true;
            reject();
            return;
        }
    }
    // The buttons are off while checks and server calls show their windows, so a second press
    // cannot start another write. The guard below sets them again on whichever way the method is
    // left.
    b_Ok->setEnabled(false);
    B_new_rec->setEnabled(false);
    const auto restore = qScopeGuard([this] { updateButtons(); });
    auto_action = false;
    if (!verify_before_write())
        return;
    bool ok = false;
    try {
        ok = temp_head_id > 0 && write_move_temp(false);
    } catch (const std::exception &e) {
        // An exception can arise after some computed lines were stored, so they are taken back
        // here as well; if there are none the call does nothing.
        removeComputedLines();
        qiro::masterdata::ShowRegisterError(this, e);
        return;
    }
    if (!ok)
        return;
    // From here on the invoice exists. The lock is released and the id cleared before printing
    // starts, so trouble with a printer leaves no lock behind.
    dm->UnlockRecord(kTempHeadLock, temp_head_id);
    temp_head_id = 0;
    if (!numbers_message.isEmpty())
        AppMessageDlg(GetLangText(1003510, QStringLiteral("A bizonylat elkészült:")) + QLatin1Char('\r') +
                          numbers_message,
                      mtInformation, mbOK);
    written = true;
    if (invoice_id > 0 && chk_print_after_write->isChecked() && !external_invoice)
        print_after_write();
    // The further invoices the write made are printed whether or not the invoice is.
    for (const QString &further : further_invoices.split(u',', Qt::SkipEmptyParts))
        if (const int id = further.trimmed().toInt(); id > 0)
            TInvoicingServices::PrintInvoice(this, id, true);
    // The issue ticket and the package list of the parts the invoice took from stock: the
    // ticket where the installation prints one after the invoice, the package list after it
    // (or alone, where no ticket is printed); a delivery-note invoice's parts left the store
    // with their delivery note. An invoice another system issued prints nothing here.
    if (invoice_id > 0 && chk_print_after_write->isChecked() && !external_invoice && stock_voucher_id > 0 &&
        !shipment_invoice) {
        Tdata_mod *dm = Tdata_mod::Instance();
        const bool ticketAfterInvoice = dm && dm->GetSysParamFlag(QStringLiteral("kivet_after_szla"));
        // With the ticket set to follow the invoice, the package list waits for it to succeed.
        // Otherwise the first condition is already true and the package list is printed without
        // the ticket being called.
        if (!ticketAfterInvoice || PrintSaleIssueVoucher(this, invoice_id, stock_voucher_id, e_memo->text()))
            TNeighbourServices::PrintPackageList(this, stock_voucher_id);
    }
    // A cash or card invoice goes on to the cash desk's settlement at once when the desk
    // has a card terminal to take it.
    PayWrittenInvoiceAtCardTerminal(
        this, invoice_id,
        cdb_paytype->currentData(Qt::UserRole + 1).toMap().value(QStringLiteral("PTYPE_TYPE")).toInt(),
        currency_decimals);
    // The printing and payment steps above still need the form's fields, so it is cleared after
    // them. The id is kept over the clearing because ShowSellForm hands it to its caller when the
    // window has closed.
    const int done = invoice_id;
    form_clear();
    invoice_id = done;
    close_silently = true;
    accept();
}

// ---------------------------------------------------------------------------------------
// Printing and closing

void Tsell_frm::b_printClick()
{
    // The counter's sale is printed where it is written.
    if (owner_counter)
        return;
    print_invoice();
}

void Tsell_frm::print_after_write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Where the cash desk prints what it takes in, the paper copy comes from there; an
    // invoice the buyer gets another way is still sent from here.
    const bool deskPrints =
        dm && dm->GetSysParamFlag(is_receipt ? QStringLiteral("receipt_print_from_cashier")
                                             : QStringLiteral("invoice_print_from_cashier"));
    // The invoice is printed here unless the cash desk does it. Even then it goes out from here
    // when the form was opened from the cashier or the buyer does not get it on paper. The credit
    // confirmation follows a successful print alone.
    if ((!deskPrints || cashier_print || deliveryKind(invoice_id) != QLatin1String("print")) &&
        TInvoicingServices::PrintInvoice(this, invoice_id, false))
        printCreditConfirmation(invoice_id, true);
    if (is_receipt && !cash_doc_id.isEmpty() && dm && dm->GetSysParamFlag(QStringLiteral("sell_cashier_print"))) {
        const QVariantMap desk = qiro::masterdata::RegisterQueryRow(
            QStringLiteral("select print_typ from ptar_rogz where ptar_id = :pt"), {{QStringLiteral("pt"), cash_desk_id}});
        PrintCashDocument(cash_doc_id, desk.value(QStringLiteral("PRINT_TYP")).toInt(), false);
    }
}

QString Tsell_frm::deliveryKind(int invoiceId)
{
    // An invoice without a delivery kind of its own goes as its buyer takes invoices: by
    // e-mail where he gave an address for them, else on paper.
    const QVariantMap row = qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select i.transmission_type, c.inv_email from invoice i left join customer c on c.cus_id = "
                       "i.cus_id where i.inv_id = :id"),
        {{QStringLiteral("id"), invoiceId}});
    const QString kind = row.value(QStringLiteral("TRANSMISSION_TYPE")).toString().trimmed();
    if (!kind.isEmpty())
        return kind;
    return row.value(QStringLiteral("INV_EMAIL")).toString().trimmed().isEmpty() ? QStringLiteral("print")
                                                                                : QStringLiteral("pdf_in_email");
}

// The invoice data group stays usable for the pay type and the three dates alone; the
// internal memo is not part of the printout.
void Tsell_frm::openForPrintCorrection()
{
    print_correction = true;
    for (QWidget *w : findChildren<QWidget *>(QStringLiteral("GroupBox4"))) {
        // In Qt a child of a disabled widget cannot be used, so the group is enabled first and its
        // direct children are then closed one by one. The few fields meant to stay open are
        // enabled after that.
        w->setEnabled(true);
        for (QWidget *child : w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            child->setEnabled(false);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{cdb_paytype, de_create_d, de_perform_d, de_deadline_d})
        w->setEnabled(true);
    e_memo2->setEnabled(false);
    cdb_paytypeCloseUp();
}

// Collects the changed values for the corrected printout; the invoice itself is not written. Each
// date goes along twice, as the text shown and, under the name with _d added, as a date. An empty
// field gives an empty text and a null date.
QVariant Tsell_frm::printCorrectionDocument() const
{
    QVariant doc;
    JsonNewObject(doc);
    const auto put = [&doc](const char *name, QDateEdit *edit) {
        const QDate d = inv::OptionalDate(edit);
        JsonPut(doc, QString::fromLatin1(name), d.isValid() ? edit->text() : QString());
        JsonPut(doc, QString::fromLatin1(name) + QStringLiteral("_d"), d.isValid() ? QVariant(d) : QVariant());
    };
    put("perform_date", de_perform_d);
    put("cre_date", de_create_d);
    put("deadline", de_deadline_d);
    JsonPut(doc, QStringLiteral("paytypeid"), cdb_paytype->currentData());
    return doc;
}

// An issued invoice is printed as it is or with the corrections typed in; anything else becomes a
// pro-forma, which first has to be written. print_result keeps the outcome, since the print-only
// way of opening returns it to its caller.
void Tsell_frm::print_invoice()
{
    if (invoice_id != 0 && head_final) {
        const bool param = print_only ? print_param : false;
        print_result = print_correction
                           ? TInvoicingServices::PrintCorrectedInvoice(this, invoice_id, param,
                                                                       printCorrectionDocument())
                           : TInvoicingServices::PrintInvoice(this, invoice_id, param);
        if (print_result)
            printCreditConfirmation(invoice_id, false);
        return;
    }
    print_proforma_invoice();
}

// Asks for a signed-for credit note's paper when the invoice's gross is negative: -1200 is printed
// as 1200. Receipts have none, and zero or positive invoices end without output. The figures are
// read from the stored invoice and not from the form, which may hold other data by then.
void Tsell_frm::printCreditConfirmation(int invoiceId, bool printDirectly)
{
    if (is_receipt)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const QList<QVariantMap> rows = qiro::masterdata::RegisterQueryRows(
        QStringLiteral("select i.filing_prefix, nvl(i.curr_netto, 0) + nvl(i.curr_vat, 0) brutto, i.create_date, "
                       "c.cus_name, c.cus_postcode, c.cus_address, c.cus_city from invoice i left join customer c "
                       "on c.cus_id = i.cus_id where i.inv_id = :inv_id"),
        {{QStringLiteral("inv_id"), invoiceId}});
    if (!dm || rows.isEmpty())
        return;
    const QVariantMap &r = rows.first();
    const Decimal gross = Decimal::FromVariant(r.value(QStringLiteral("BRUTTO")));
    if (!(gross < Decimal()))
        return;
    PrintCreditNoteConfirmation(dm->GetSysParamStr(QStringLiteral("storno_mail")),
                                r.value(QStringLiteral("FILING_PREFIX")).toString(),
                                r.value(QStringLiteral("CUS_NAME")).toString(), printDirectly, gross.Abs(),
                                inv::ReplyDate(r.value(QStringLiteral("CREATE_DATE"))),
                                r.value(QStringLiteral("CUS_POSTCODE")).toString(),
                                r.value(QStringLiteral("CUS_ADDRESS")).toString(),
                                r.value(QStringLiteral("CUS_CITY")).toString());
}

void Tsell_frm::print_proforma_invoice()
{
    if (!verify_before_write() || temp_head_id <= 0)
        return;
    // write_move_temp puts the pro-forma's ids into the same members the real invoice uses. They
    // are read out and the former invoice_id is put back, so the form goes on as the voucher it
    // was.
    const int saved = invoice_id;
    bool ok = false;
    try {
        ok = write_move_temp(true);
    } catch (const std::exception &e) {
        removeComputedLines();
        qiro::masterdata::ShowRegisterError(this, e);
    }
    const int proforma = invoice_id;
    const int voucher = internal_voucher_id;
    invoice_id = saved;
    internal_voucher_id = 0;
    if (!ok)
        return;
    try {
        // The computed lines were stored for the write and taken away after it, so the list is
        // read again. An error here is passed over because the pro-forma already exists and still
        // has to be printed.
        qmem_reread(temp_head_id);
    } catch (const std::exception &) {
    }
    if (proforma > 0) {
        print_result = TInvoicingServices::PrintInvoice(this, proforma, false);
        TellProformaKept(this, print_result);
        return;
    }
    // The pro-forma printed as an internal voucher: the voucher never stays, printed or not.
    const auto dropVoucher = [this, voucher] {
        session()->Call(QStringLiteral("invoice_document.delete_proforma_intvoucher"), {voucher});
    };
    int shown = voucher;
    // The voucher has to go even if showing it throws: it is deleted in the handler and the error
    // passed on, or deleted after a normal return.
    try {
        print_result =
            ShowInternalVoucherForm(this, 0, shown, QString(), false, true, false, 0, QString(), false);
    } catch (...) {
        dropVoucher();
        throw;
    }
    dropVoucher();
}

void TellProformaKept(QWidget *owner, bool printed)
{
    // The pro-forma stays an invoice row without a number whether or not its print came
    // about: the user is told so, and where to find it.
    Q_UNUSED(owner);
    const QString kept = GetLangText(0, QStringLiteral("A díjbekérő számlaszám nélkül rögzítve lett; a Számlák "
                                                       "keresőjében díjbekérőként megtalálja és ott törölhető."));
    if (printed)
        AppMessageDlg(kept, mtInformation, mbOK);
    else
        AppMessageDlg(GetLangText(0, QStringLiteral("A díjbekérő nem nyomtatódott ki.")) + QLatin1Char('\n') + kept,
                      mtWarning, mbOK);
}

void Tsell_frm::b_sendClick()
{
    if (invoice_id > 0)
        TInvoicingServices::SendInvoice(this, invoice_id);
}

// Decides whether the window may close. With answer 6 the voucher is deleted, with 7 its head is
// saved for later, and any other answer keeps the window open, as does an error. Nothing is asked
// when there is no voucher, it is not editable, or the counter owns it.
bool Tsell_frm::closeproc()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The counter that owns the voucher decides about it.
    if (!head_editable || temp_head_id <= 0 || !dm || owner_counter)
        return true;
    const int answer = AskDiscardTempVoucher(this);
    if (answer != 6 && answer != 7)
        return false;
    try {
        if (answer == 6) {
            // A shopping list of the parts catalogue goes with the voucher, only when the user says so.
            const bool xentry = !e_xentry_id->isHidden() && !e_xentry_id->text().trimmed().isEmpty();
            // Without a shopping list the voucher is deleted straight away. With one a second
            // question covers both; if it is declined neither is deleted and the window still
            // closes.
            if (!xentry ||
                AppMessageDlg(GetLangText(1012971, QStringLiteral("A rendeléshez XENTRY bevásárló lista tartozik. "
                                                                  "Törli a listát és a bizonylatot?")),
                              mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes) {
                if (dm->DeleteMoveTemp(temp_head_id, 0, 0, 0) && xentry)
                    b_del_xentry_listClick();
            }
        } else {
            int id = temp_head_id;
            write_head(id);
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    dm->UnlockRecord(kTempHeadLock, temp_head_id);
    temp_head_id = 0;
    return true;
}

void Tsell_frm::keyPressEvent(QKeyEvent *e)
{
    // Insert, or the keypad's plus outside the buyer and memo fields, starts a new line.
    const bool keypadPlus = e->key() == Qt::Key_Plus && (e->modifiers() & Qt::KeypadModifier) &&
                            focusWidget() != cb_customer && focusWidget() != e_memo && focusWidget() != e_memo2;
    if ((e->key() == Qt::Key_Insert || keypadPlus) && B_new_rec->isEnabled()) {
        B_new_recClick();
        return;
    }
    // Delete acts on a line while the grid has the focus, so pressing it in a text field cannot
    // remove a line.
    if (e->key() == Qt::Key_Delete && b_del_rec->isEnabled() && tv_items->hasFocus()) {
        b_del_recClick();
        return;
    }
    // Ctrl+P prints an issued invoice again where the installation allows reprints.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (e->key() == Qt::Key_P && (e->modifiers() & Qt::ControlModifier) && invoice_id > 0 && head_final &&
        b_print->isEnabled() && dm && dm->GetSysParamFlag(QStringLiteral("inv_print_again"))) {
        print_invoice();
        return;
    }
    TSellVoucherForm::keyPressEvent(e);
}

void Tsell_frm::showEvent(QShowEvent *e)
{
    TSellVoucherForm::showEvent(e);
    // A new invoice starts at the buyer, one that has a buyer at its lines.
    if (head_editable && customer_id == 0 && cb_customer->isEnabled())
        cb_customer->setFocus();
    else
        tv_items->setFocus();
    // The steps are queued so that they run from the event loop after the window is shown; they
    // open windows of their own. The import step belongs to the first showing alone, as exchange
    // gives false just once.
    if (!std::exchange(shown_once, true))
        QMetaObject::invokeMethod(this, &Tsell_frm::presetImportStep, Qt::QueuedConnection);
    if (auto_action)
        QMetaObject::invokeMethod(this, &Tsell_frm::autoActionStep, Qt::QueuedConnection);
}

// A correction without lines opens the search for its original's items at once, and a form started
// for a delivery note imports that one. The window is checked again because it may have been
// closed before the queued call ran.
void Tsell_frm::presetImportStep()
{
    if (!isVisible())
        return;
    if (original_id != 0 && head_editable && totals.itemCount == 0)
        b_old_invoiceClick();
    else if (preset_shipment_id > 0 && head_editable)
        b_shipmentClick(preset_shipment_id);
}

void Tsell_frm::autoActionStep()
{
    if (!auto_action || !isVisible())
        return;
    // With lines present the invoice is finished by pressing OK, and the flag stays set for that
    // press because leftForAnotherUser reads it. Without lines the flag is cleared and a new line
    // of the requested type is started.
    if (q_mem->Active() && q_mem->RecordCount() > 0) {
        // OK clears the flag itself once past the re-login demand.
        b_Ok->click();
        return;
    }
    auto_action = false;
    // A type the prefix does not offer is not found in the list, and the prefix's default type is
    // kept.
    if (const int at = cdb_itemtype->findData(start_item_type); start_item_type > 0 && at >= 0)
        cdb_itemtype->setCurrentIndex(at);
    B_new_rec->click();
}

// ---------------------------------------------------------------------------------------
// Opening

bool ShowSellForm(TSellFormArgs &args)
{
    // Opens the window in the way the arguments ask for and, for an editable voucher, tells
    // whether an invoice was written. The form lives on the stack, so every early return destroys
    // it, and its destructor releases the lock of a voucher named in temp_head_id.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    if (args.edit) {
        // Editing needs its own right; viewing is allowed with either the information right or the
        // editing right.
        if (!dm->CheckRight(QStringLiteral("inv_edit")))
            return false;
    } else if (!HasRight(QStringLiteral("inv_info"), false) && !HasRight(QStringLiteral("inv_edit"), false)) {
        dm->ShowNoRightMsg(QStringLiteral("inv_info"));
        return false;
    }
    Tsell_frm form(args.owner);
    form.form_clear();
    // Cash-basis VAT is set on an invoice only by those who may.
    form.chk_CASH_SETTLEMENT->setEnabled(HasRight(QStringLiteral("cash_basis"), false));
    // The importer's data limitation concerns issued invoices of the prefixes it names.
    form.btn_importer_pdp_limitation->hide();
    form.modal = args.modal;
    form.cash_desk_id = args.cashDeskId;
    form.cash_doc_id = args.cashDocId;
    form.cashier_print = args.cashierPrint;
    form.auto_action = args.autoAction && args.edit;
    form.start_item_type = args.startItemType;
    form.preset_shipment_id = args.presetShipmentId;
    if (args.counter) {
        // The counter's voucher also holds its order and tender lines: the sale shows its own.
        form.owner_counter = args.counter;
        // The filter is set before any lines are loaded, so the counter's other lines appear
        // neither in the grid nor in the totals, which v_sum takes from the grid's rows.
        form.q_mem->OnFilterRecord = [](TDataSet *set, bool &accept) {
            const TField *type = set->FindField(QStringLiteral("TEMPTYPE_ID"));
            const int t = type ? type->AsInteger() : 0;
            accept = t == 1 || t == 7 || t == 8 || t == 12;
        };
        form.q_mem->SetFiltered(true);
    }
    // Printing alone needs no head or lines on screen. head_final is set by hand because
    // print_invoice goes by it: without it the call would try to make a pro-forma.
    if (args.printOnly) {
        form.print_only = true;
        form.print_param = args.printParam;
        form.invoice_id = args.invoiceId;
        form.head_final = true;
        form.print_invoice();
        return form.print_result;
    }
    form.read_postal_address = args.readPostalAddress;
    // A negative invoice id or a missing readPostalAddress makes the form read-only even when
    // editing was asked for. For an issued invoice this decides between the temporary copy and the
    // plain view below.
    form.head_editable = args.edit && args.readPostalAddress && args.invoiceId >= 0;
    form.items_editable = true;
    int tempHead = args.tempHeadId;
    if (args.invoiceId > 0) {
        if (form.head_editable) {
            // The server copies the issued invoice into a temporary voucher for this user, and
            // from here it is edited like any other. An id below 1 means that it refused the copy.
            tempHead = RunFormatProc(dm->GetAppSession(), QStringLiteral("READ_INVOICE_TO_TMP"),
                                     {{QStringLiteral("pid"), args.invoiceId},
                                      {QStringLiteral("puser"), dm->LoggedUserData().id}},
                                     QStringLiteral("tempid"))
                           .toInt();
            if (tempHead < 1) {
                AppMessageDlg(GetLangText(1011993, QStringLiteral("A számla nem módosítható. %s"))
                                  .replace(QStringLiteral("%s"), QString()),
                              mtError, mbOK);
                return false;
            }
            form.b_print->setEnabled(false);
        } else {
            form.invoice_id = args.invoiceId;
            if (!form.read_head(true, args.invoiceId)) {
                AppMessageDlg(GetLangText(6300001, QStringLiteral("A számla nem található.")), mtError, mbOK);
                return false;
            }
            form.items_editable = false;
            form.btn_importer_pdp_limitation->setVisible(ImporterPdpLimitationVisible(form.prefix_id));
            form.b_print->setText(GetLangText(1000070, QStringLiteral("Listáz")));
            form.b_print->setEnabled((dm->IsMultiSite() || form.read_postal_address) && !form.external_invoice);
            form.chk_print_after_write->hide();
            form.cdb_itemtype->hide();
            form.e_user->show();
            for (QWidget *w : form.findChildren<QWidget *>(QStringLiteral("GroupBox4")))
                w->setEnabled(false);
            // The buyer stays as issued; his history and the shipment address can be looked at.
            for (QWidget *w : std::initializer_list<QWidget *>{form.cb_customer, form.cb_customerButton, form.ce_agent,
                                                               form.ce_agentButton})
                w->setEnabled(false);
            // The buyer's address shows; the shipment address comes on the button.
            form.m_sh_address->setVisible(false);
            if (args.printCorrection)
                form.openForPrintCorrection();
            form.qmem_reread(args.invoiceId);
            form.showIssuedDeposits(args.invoiceId);
            form.updateButtons();
            form.showImporterPdpButton(args.invoiceId);
            args.opened = true;
            form.exec();
            // A view writes nothing, so the answer is false and args.invoiceId stays as the caller
            // gave it; opened tells him that the window was shown.
            return false;
        }
    }
    if (tempHead == 0) {
        // A new invoice has neither head nor lock on the server yet; both come with the first line
        // through new_head. The buyer is set before the prefix is read, so a pay type that came
        // with the buyer is not replaced by the prefix's default.
        form.init_head(args.prefix);
        if (args.presetCustomerId > 0)
            form.customer_datas(args.presetCustomerId);
        if (!form.prefix_datas(args.prefix))
            return false;
        form.presetItemSource(false);
    } else {
        form.temp_head_id = tempHead;
        if (!form.read_head(false, tempHead)) {
            AppMessageDlg(GetLangText(6300001, QStringLiteral("A számla nem található.")), mtError, mbOK);
            return false;
        }
        if (!dm->LockRecord(kTempHeadLock, tempHead, form.e_filing_number->currentText(),
                            GetLangText(kLockTitleTextId, QStringLiteral("Számla")))) {
            // The lock is someone else's. With the id back at 0 the destructor does not release
            // it.
            form.temp_head_id = 0;
            return false;
        }
        if (!form.prefix_datas(form.prefix_id)) {
            return false;
        }
        form.presetItemSource(true);
        // The head read again carries the prefix's defaults only where it has none.
        form.read_head(false, tempHead);
        form.qmem_reread(tempHead);
        if (args.invoiceId > 0) {
            form.showCommentsForOutEdit(args.invoiceId);
            form.btn_importer_pdp_limitation->setVisible(ImporterPdpLimitationVisible(form.prefix_id));
        }
        // Comes after head and lines are read, since it narrows what they have opened; the buttons
        // are set from its result further down.
        form.applyIssuedHeadModes(args.invoiceId);
        form.order_prices = args.orderPrices;
        if (args.orderPrices && dm->GetSysParamInt(QStringLiteral("order_inv_act_price")) == 3)
            form.change_order_prices();
    }
    form.updateButtons();
    form.showImporterPdpButton(args.invoiceId);
    // A caller that lists the lines in an order of its own (the correction: by item number)
    // names the field; no other sorting stays.
    if (!args.sortField.isEmpty()) {
        // The other columns lose their sorting first, so the lines are ordered by the named field
        // and not by it as a second key.
        for (int c = 0; c < form.tv_items->ColumnCount(); ++c)
            form.tv_items->GetColumn(c)->SetSortOrder(qiro::grid::SortOrder::None);
        if (TZcxGridDBColumn *column = form.tv_items->ColumnByFieldName(args.sortField))
            column->SetSortOrder(qiro::grid::SortOrder::Ascending);
    }
    args.opened = true;
    // The timer fires when exec below runs its event loop, so the deposit window opens over the
    // form that is already shown. The form outlives the call because exec keeps this function from
    // returning.
    if (args.depositPage)
        QTimer::singleShot(0, &form, [&form] {
            if (form.b_dep_inv->isEnabled())
                form.b_dep_invClick();
        });
    form.exec();
    // The caller gets the new invoice's id, or 0 when the window was closed without writing.
    args.invoiceId = form.written ? form.invoice_id : 0;
    return form.written;
}

// A plain parameter list over ShowSellForm for callers that do not fill the argument record.
// invoiceId goes in and out: it names the invoice to open and on return holds what the form left,
// which after an editable window is the written invoice's id or 0.
bool ShowSellInvoice(QWidget *owner, int tempHeadId, int &invoiceId, const QString &prefix, bool edit, bool modal,
                     bool printOnly, bool cashierPrint, bool printParam, bool autoAction, int startItemType,
                     bool orderPrices, bool printFlag, const QString &printText)
{
    TSellFormArgs args;
    args.owner = owner;
    args.tempHeadId = tempHeadId;
    args.invoiceId = invoiceId;
    args.prefix = prefix;
    args.edit = edit;
    args.modal = modal;
    args.printOnly = printOnly;
    args.cashierPrint = cashierPrint;
    args.printParam = printParam;
    args.autoAction = autoAction;
    args.startItemType = startItemType;
    args.orderPrices = orderPrices;
    args.printFlag = printFlag;
    args.printText = printText;
    const bool result = ShowSellForm(args);
    invoiceId = args.invoiceId;
    return result;
}
