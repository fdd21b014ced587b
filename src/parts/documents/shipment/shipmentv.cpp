/*
 * Runs the delivery note window, where one form shows either a temporary voucher being edited,
 * held by temp_head_id, or a written note, held by shipment_id. Open picks the state and the item
 * query; later line changes go to the server and end in qmem_reread, which reloads the rows,
 * recomputes the sums and lets rowChanged set the buttons. A new note gets its temporary head only
 * when a first line needs one, through new_head and write_head, while the voucher session keeps
 * the lock. b_OkClick checks the note, has the server write it, and then closes the window or
 * clears it for the next note. The loading flag stops change handlers from taking values set by
 * code for user input. OpenShipmentVoucher is the way in for callers and hands the resulting ids
 * back in the request.
 */
#include "parts/documents/shipment/shipmentv.h"
#include "base/datetext.h"
#include "base/clock.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstylesheets.h"
#include "framework/appevents.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/items/sellitemeditors.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "partners/creditcheck.h"
#include "partners/shipmentaddress.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherform.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/master/search/barcodelookup.h"
#include "parts/temp/tempvouchersession.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/qirosession.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <initializer_list>
#include <utility>

using qiro::Decimal;
using qiro::parts::PartsText;
namespace inv = qiro::invoicing;
using namespace qiro::masterdata;

namespace {

// The lines of the temporary voucher with their part's number, group and list price.
const char *const kItemSql =
    "select i.temp_id, i.temptype_id, i.item_no, i.art_id, a.art_number, i.description, i.quantity, i.price, "
    "i.discount, i.discount_id, i.value, i.tax_id, i.tax_rate, i.tax_value, i.curr_price, i.curr_netto, "
    "i.curr_vat, i.memo, i.from_type, i.from_id, i.locator, i.unit_id, i.ksh_id, i.buyer_order, i.tender, "
    "i.store_move, i.original_id, i.dicount_to_price, i.sup_order_type, i.to_id1, i.sell_price_1, i.add_charge, "
    "i.projectguid, i.agent_id, i.costcoverid, i.arv_id, i.lst_hide, i.serial_number, i.pm_discount_id, "
    "i.refence_supl_price, i.item_date, "
    "i.sprint_sale_type_id, a.sprint_code is_sprint_article, a.artgroup_id, a.list_price, "
    "is_artgroup_changepart(a.artgroup_id) is_artgroup_changepart, (select d.sell_discount from discount d where "
    "d.discount_id = i.discount_id) original_discount, "
    "i.temptype_id itemtype, i.value + nvl(i.tax_value, 0) brutto, a.storeprice, a.storeprice * i.quantity "
    "suppl_value, (select m.description from margin m where m.margin_id = coalesce(a.margin_id, (select g.margin_id "
    "from artgroup g where g.artgroup_id = a.artgroup_id))) margin_name, case i.from_type when 1 then (select s.name "
    "from stock s where s.stock_id = i.from_id) when 6 then (select c.cus_name from customer c where c.cus_id = "
    "i.from_id) end stockname, (select prefix_str(h.order_prefix, h.order_year, h.order_serial) || ' - ' || "
    "nvl(h.cus_ord_num, '') from buyer_order_head h where h.buyer_order_head_id = b.buyer_order_head_id) "
    "buyer_order_number, (select cc.costcover_code || ' ' || cc.name from costcover cc where cc.costcover_id = "
    "i.costcoverid) costcover, "
    "(select u.code from art_unit u where u.unit_id = nvl(i.unit_id, a.unit_id)) unitname, b.order_price, "
    "b.discount order_discount, b.order_state_id, verify_buyer_order_temp(i.temp_id) verify, case when i.art_id is "
    "not null then open_buyer_order((select h.customer from move_temp_head h where h.temp_head_id = i.temp_head_id), "
    "i.art_id) end open_order from move_temp_item i left join article a on a.art_id = i.art_id left join "
    "buyer_order b on b.buyer_order_id = i.buyer_order where i.temp_head_id = :headid order by i.item_no, i.temp_id";

// The lines of a written note, under the names the temporary voucher's lines have.
// A written line's store, book price, buyer order and cost cover are those of its move on
// the note's stock voucher.
const char *const kWrittenItemSql =
    "select i.sh_item_id temp_id, nvl(i.temptype_id, 1) temptype_id, i.item_no, i.art_id, i.art_number, "
    "i.description, i.quantity, i.price, i.discount, i.value, i.tax_rate, i.tax_value, i.locator, null memo, "
    "null buyer_order, null tender, nvl(i.temptype_id, 1) itemtype, i.value + nvl(i.tax_value, 0) brutto, (select "
    "u.code from art_unit u, article a where a.art_id = i.art_id and u.unit_id = a.unit_id) unitname, "
    "m.certified_purchprice storeprice, m.certified_purchprice * i.quantity suppl_value, (select mg.description from "
    "margin mg, article a where a.art_id = i.art_id and mg.margin_id = coalesce(a.margin_id, (select g.margin_id "
    "from artgroup g where g.artgroup_id = a.artgroup_id))) margin_name, (select s.name from stock s where "
    "s.stock_id = m.from_stock_id) stockname, (select prefix_str(bh.order_prefix, bh.order_year, bh.order_serial) "
    "|| ' - ' || nvl(bh.cus_ord_num, '') from buyer_order b, buyer_order_head bh where b.buyer_order_id = "
    "m.buyer_order_id and bh.buyer_order_head_id = b.buyer_order_head_id) buyer_order_number, (select "
    "cc.costcover_code || ' ' || cc.name from costcover cc where cc.costcover_id = m.costcover_id) costcover from "
    "shipment_item i join shipment_head h on h.shipment_id = i.shipment_id left join storemove m on m.voucher_id = "
    "h.voucher_id and m.art_id = i.art_id and m.item_no = i.item_no where i.shipment_id = :headid order by "
    "i.item_no, i.sh_item_id";

// A written note's part lines merged, one row per part, price, discount, VAT rate and
// locator (item number and id 0); its other lines one by one.
const char *const kWrittenSumSql =
    "select 0 temp_id, 1 temptype_id, 0 item_no, i.art_id, i.art_number, i.description, sum(i.quantity) quantity, "
    "i.price, i.discount, sum(i.value) value, i.tax_rate, sum(i.tax_value) tax_value, i.locator, null memo, null "
    "buyer_order, null tender, 1 itemtype, sum(i.value + nvl(i.tax_value, 0)) brutto, (select u.code from art_unit "
    "u, article a where a.art_id = i.art_id and u.unit_id = a.unit_id) unitname from shipment_item i where "
    "i.shipment_id = :headid and nvl(i.temptype_id, 1) = 1 group by i.art_id, i.art_number, i.description, "
    "i.price, i.discount, i.tax_rate, i.locator union all select i.sh_item_id temp_id, i.temptype_id, i.item_no, "
    "i.art_id, i.art_number, i.description, i.quantity, i.price, i.discount, i.value, i.tax_rate, i.tax_value, "
    "i.locator, null memo, null buyer_order, null tender, i.temptype_id itemtype, i.value + nvl(i.tax_value, 0) "
    "brutto, null unitname from shipment_item i where i.shipment_id = :headid and nvl(i.temptype_id, 1) <> 1 order "
    "by art_number, item_no";

// The head of a written note with its buyer.
const char *const kWrittenHeadSql =
    "select h.shipment_id, h.shipment_prefix prefix_id, h.shipment_year prefix_year, h.shipment_serial "
    "prefix_serial, h.cus_id customer, h.shipment_date cre_date, h.memo, h.currency_id, h.rate, 1 export_type, "
    "null agent_id, h.shipment_address_id, c.cus_name, c.cus_postcode, c.cus_city, c.cus_address, null agent_name, "
    "c.shipment_without_price, c.cus_firm_flg, c.shipment_file_format_id, c.auto_shipment, (select count(*) from "
    "cus_article ca where ca.cus_id = c.cus_id) cusart, (select u.displayname from users u where u.user_id = "
    "h.usr_id) cus_link_name, s.site_name, s.postcode, s.city cyty, s.address from shipment_head h left join customer "
    "c on c.cus_id = h.cus_id left join site s on s.site_id = h.site_id where h.shipment_id = :headid";

// Whether the buyer c is of the exceptional customer type, whose Sprint parts are sold
// under sale type 2.
#define SHIPMENT_SPRINT_EXCEPTIONAL_SQL                                                              \
    "(select count(*) from customer_manager m where m.cus_id = c.cus_id and m.custype_id = 161 and " \
    "m.deleted is null) sprint_exceptional"

// The head of a temporary voucher with its buyer. It uses the column names of kWrittenHeadSql, so
// read_head can take both replies with one set of keys. The Sprint macro is joined in as text and
// relies on the customer alias being c; the written head has no such column, so a written note's
// buyer reads as not exceptional.
const char *const kHeadSql =
    "select h.temp_head_id, h.prefix_id, h.prefix_year, h.prefix_serial, h.customer, h.cre_date, h.memo, "
    "h.currency_id, h.rate, nvl(h.pexport, 1) export_type, h.agent_id, h.shipment_address_id, c.cus_name, "
    "c.cus_postcode, c.cus_city, c.cus_address, get_cus_name_by_id(h.agent_id) agent_name, "
    "c.shipment_without_price, c.cus_firm_flg, c.shipment_file_format_id, c.auto_shipment, (select count(*) from "
    "cus_article ca where ca.cus_id = c.cus_id) cusart, " SHIPMENT_SPRINT_EXCEPTIONAL_SQL
    " from move_temp_head h left join customer c on c.cus_id = h.customer where h.temp_head_id = :headid";

} // namespace

// Both statements bind the note's id as :headid, so qmem_reread can open either in the same way.
// In the merged one the part rows carry id 0: rowChanged then finds no current line on them, and
// the modify, delete and Ok buttons stay off there.
QStringList Tshipment_v_frm::writtenItemSql(bool merged)
{
    return QStringList{QString::fromLatin1(merged ? kWrittenSumSql : kWrittenItemSql)};
}

// Decides once, when the note is opened, which statement lists its lines. The note itself is
// looked up only if the installation's flag is set.
bool Tshipment_v_frm::mergedLines(int noteId)
{
    // One row per part where the installation prints so, unless the note is a repair order's.
    Tdata_mod *dm = Tdata_mod::Instance();
    // A WKF_ID that is null or not found reads as 0 and so counts as no repair order, which allows
    // merging.
    return dm && dm->GetSysParamFlag(QStringLiteral("print_merge_dupl_part")) &&
           RegisterQueryRow(QStringLiteral("select wkf_id from shipment_head where shipment_id = :h"),
                            {{QStringLiteral("h"), noteId}})
                   .value(QStringLiteral("WKF_ID"))
                   .toInt() <= 0;
}

// Widgets and layout come first, then the list contents, and the signals are connected last, so
// filling the boxes does not run the change handlers. The loading flag is also held up to the end,
// since handlers shared with later code test it.
Tshipment_v_frm::Tshipment_v_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("shipment_v_frm"));
    setWindowTitle(PartsText(1003821, "Szállítólevél"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Sums on this window are rounded to the home currency's decimals, whatever currency the note
    // is in; without the data module two decimals are taken.
    m_homeDecimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    m_voucher = std::make_unique<TTempVoucherSession>(dm);
    // The query comes before the grid, because the grid below is bound to m_source, which is
    // handed over here. Open replaces the statement when a written note is shown.
    m_items = qiro::parts::NewTempItemQuery(kItemSql, m_source);
    loading = true;

    const auto lineEdit = [this](const char *name, bool readOnly) { return inv::NewNamedLineEdit(this, name, readOnly); };
    const auto chooserEdit = [this](const char *name) {
        auto *edit = new TZComboEdit(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    const auto combo = [this](const char *name) { return inv::NewNamedCombo(this, name); };
    e_vnumber = lineEdit("e_vnumber", true);
    de_create_d = inv::NewOptionalDateEdit(this, "de_create_d");
    cb_customer = chooserEdit("cb_customer");
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setMaximumHeight(60);
    btn_sh_addr = inv::NewButton(this, "btn_sh_addr", 0, "Szállítási cím");
    e_memo = lineEdit("e_memo", false);
    e_user = lineEdit("e_user", true);
    l_user = new QLabel(PartsText(0, "Rögzítette"), this);
    ce_agent = chooserEdit("ce_agent");
    l_agent = new QLabel(PartsText(0, "Ügynök"), this);
    cdb_currency = combo("cdb_currency");
    ne_rate = lineEdit("ne_rate", false);
    ne_rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    export_type = combo("export_type");
    cdb_defstore = combo("cdb_defstore");
    l_defstore = new QLabel(PartsText(0, "Alapértelmezett raktár"), this);
    cdb_itemtype = combo("cdb_itemtype");
    chk_print_afterwrite = new QCheckBox(PartsText(1094630, "Print after write"), this);
    chk_print_afterwrite->setObjectName(QStringLiteral("chk_print_afterwrite"));
    chk_send_to_vuv = new QCheckBox(PartsText(0, "VUV-nek elküld"), this);
    chk_send_to_vuv->setObjectName(QStringLiteral("chk_send_to_vuv"));
    chk_auto_shipment_write =
        new QCheckBox(PartsText(1012816, "Elektronikus szállítólevél automatikusan"), this);
    chk_auto_shipment_write->setObjectName(QStringLiteral("chk_auto_shipment_write"));
    // The box and the button for the electronic note stay hidden until showAutoShipment knows the
    // buyer's format and whether the note is written.
    chk_auto_shipment_write->hide();
    b_shipment_write = inv::NewButton(this, "b_shipment_write", 4300187, "El. szállítólevél");
    b_shipment_write->hide();
    ce_own_data = lineEdit("ce_own_data", true);
    memo_own_data = qiro::parts::OwnDataMemo(this);

    // The field names are those of kItemSql. The written statements do not supply all of them:
    // neither has OPEN_ORDER, and the merged one also lacks the store, margin, order number and
    // cost cover columns. A column added here needs its field in each statement that should fill
    // it.
    DbGrid1 = PartsListGrid(this, "DbGrid1", m_source.get(),
                            {{"ITEM_NO", 1003102, "Tétel"},
                             {"ART_NUMBER", 1003103, "Finis code"},
                             {"DESCRIPTION", 1003104, "Megnevezés"},
                             {"QUANTITY", 1003161, "Mennyiség"},
                             {"UNITNAME", 1003107, "Me.egység"},
                             {"PRICE", 1003108, "Nettó egységár"},
                             {"VALUE", 1003155, "Nettó érték"},
                             {"SUPPL_VALUE", 1003988, "ELÁBÉ"},
                             {"MARGIN_NAME", 1000192, "Árréscsoport"},
                             {"TAX_VALUE", 1003156, "ÁFA érték"},
                             {"BRUTTO", 1003157, "Bruttó érték"},
                             {"DISCOUNT", 1003232, "Eng.%"},
                             {"OPEN_ORDER", 1011364, "Nyitott rend."},
                             {"STOCKNAME", 1003158, "Raktár"},
                             {"LOCATOR", 1003358, "Lokátor"},
                             {"BUYER_ORDER_NUMBER", 1003504, "Rendelés szám"},
                             {"COSTCOVER", 1003275, "Költséghely"},
                             {"MEMO", 0, "Megjegyzés"}});
    DbGrid1->ColumnByFieldName(QStringLiteral("ART_NUMBER"))->ContentBold = true;
    // The store value shows when asked for; the margin group only to those who may see it.
    chk_elabe = new QCheckBox(PartsText(1003988, "ELÁBÉ"), this);
    chk_elabe->setObjectName(QStringLiteral("chk_elabe"));
    DbGrid1->ColumnByFieldName(QStringLiteral("SUPPL_VALUE"))->SetVisible(false);
    // Only the column's visibility changes. The amount is part of the rows already read, so no
    // reread is needed.
    connect(chk_elabe, &QCheckBox::toggled, this, [this](bool on) {
        DbGrid1->ColumnByFieldName(QStringLiteral("SUPPL_VALUE"))->SetVisible(on);
    });
    qiro::parts::ShowColumnByRight(DbGrid1, QStringLiteral("MARGIN_NAME"),
                                   HasRight(QStringLiteral("view_rabbat_code"), false));
    // The filter lets eventFilter see the keys before the grid does, which the keypad's plus
    // needs.
    DbGrid1->installEventFilter(this);
    // The pasted rows exist only in the grid at this point; the handler sends them to the server
    // and reads the real lines back.
    DbGrid1->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) { run([this] { DbGrid1OptionsDataAfterPaste(); }); };
    l_netto = new QLabel(QStringLiteral("0"), this);
    l_netto->setObjectName(QStringLiteral("l_netto"));
    l_vat = new QLabel(QStringLiteral("0"), this);
    l_vat->setObjectName(QStringLiteral("l_vat"));
    l_brutto = new QLabel(QStringLiteral("0"), this);
    l_brutto->setObjectName(QStringLiteral("l_brutto"));
    B_new_rec = inv::NewButton(this, "B_new_rec", 0, "Új tétel");
    b_mod_rec = inv::NewButton(this, "b_mod_rec", 1000033, "Modify");
    b_del_rec = inv::NewButton(this, "b_del_rec", 1000141, "Delete");
    b_Ok = inv::NewButton(this, "b_Ok", 1000035, "Ok");
    b_cancel = inv::NewButton(this, "b_cancel", 1000036, "Cancel");
    btn_orders = inv::NewButton(this, "btn_orders", 1003138, "Open orders");
    btn_tender = inv::NewButton(this, "btn_tender", 1000566, "Tender");
    b_store = inv::NewButton(this, "b_store", 1002044, "Raktárból");
    b_print = inv::NewButton(this, "b_print", 1000070, "Print");
    btn_style_help = inv::NewButton(this, "btn_style_help", 0, "?");

    auto *head = new QGridLayout;
    int row = 0;
    // A logical column takes two grid columns, one for the label and one for the field: column 2
    // lands in grid columns 4 and 5. The row is captured by reference, so each ++row below moves
    // the following calls down.
    const auto add = [&](int column, QWidget *label, QWidget *field) {
        head->addWidget(label, row, column * 2);
        head->addWidget(field, row, column * 2 + 1);
    };
    const auto label = [this](const char *caption) { return new QLabel(PartsText(0, caption), this); };
    add(0, label("Vevő"), cb_customer);
    add(1, label("Szállítólevél szám"), e_vnumber);
    add(2, label("Eladó"), ce_own_data);
    ++row;
    head->addWidget(Memo1, row, 1);
    head->addWidget(btn_sh_addr, row, 0);
    add(1, label("Dátum"), de_create_d);
    head->addWidget(memo_own_data, row, 5);
    ++row;
    add(0, label("Megjegyzés"), e_memo);
    add(1, label("Pénznem"), cdb_currency);
    add(2, l_user, e_user);
    ++row;
    add(0, l_agent, ce_agent);
    add(1, label("Árfolyam"), ne_rate);
    ++row;
    add(0, label("Értékesítés iránya"), export_type);
    add(1, l_defstore, cdb_defstore);
    ++row;
    add(0, label("Tétel típus"), cdb_itemtype);
    head->addWidget(chk_print_afterwrite, row, 3);
    head->addWidget(chk_auto_shipment_write, row, 5);
    head->addWidget(chk_send_to_vuv, row, 4);
    auto *sums = new QHBoxLayout;
    for (const auto &[caption, value] : {std::pair{"Nettó", l_netto}, std::pair{"ÁFA", l_vat},
                                         std::pair{"Bruttó", l_brutto}}) {
        sums->addWidget(label(caption));
        sums->addWidget(value);
    }
    sums->addStretch(1);
    sums->addWidget(chk_elabe);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {B_new_rec, b_mod_rec, b_del_rec, b_store, btn_orders, btn_tender, btn_style_help})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(b_shipment_write);
    buttons->addWidget(b_print);
    buttons->addWidget(b_Ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(DbGrid1, 1);
    layout->addLayout(sums);
    layout->addLayout(buttons);
    resize(1100, 620);
    // The size the user last left the note in.
    if (dm)
        crm_Data_Mod()->LoadFormDimensions(this);

    inv::FillCurrencyNames(cdb_currency);
    inv::FillExportTypes(export_type);
    // Without a store list the default store box gets no entries here, and the current data of an
    // empty combo box reads as stock id 0 in the code that builds new lines.
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance()) {
        if (TDataSource *stocks = lists->GetSiteStockDS(QStringLiteral("y"), QStringLiteral("1"),
                                                        dm ? dm->OwnSiteData().brand_id : 0, QStringLiteral("y"));
            stocks)
            FillPartsCombo(cdb_defstore, stocks, "ID", "DESCRIPTION");
    }
    if (dm) {
        const bool agents = dm->GetSysParamFlag(QStringLiteral("use_agent"));
        ce_agent->setVisible(agents);
        l_agent->setVisible(agents);
        ce_own_data->setText(dm->OwnSiteData().site_name);
        cb_customer->SetAutoClickLength(dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")));
        // Notes go on to the importer's system only in its installations.
        chk_send_to_vuv->setVisible(dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 4);
        memo_own_data->setPlainText(
            (dm->OwnSiteData().postcode + u' ' + dm->OwnSiteData().city).trimmed() + u'\n' + dm->OwnSiteData().address);
        // A scanner types its prefix, the code and its suffix.
        if (const int scanPrefix = dm->GetSysParamInt(QStringLiteral("barcode_prefix")); scanPrefix != 0) {
            // The parameters hold character codes, not text: a barcode_prefix of 36 makes the
            // dollar sign the prefix. With 0 neither marker is set here.
            SetScanPrefix(QString(QChar(scanPrefix)));
            SetScanPostfix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_suffix")))));
        }
    }

    connect(cb_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { run([this] { cb_customerButtonClick(); }); });
    // textEdited comes from typing only, not from setText, so a buyer filled in by code keeps its
    // id. Typing makes the id and the address outdated at once; until a buyer is chosen again
    // customer_id is 0, and b_OkClick refuses the note.
    connect(cb_customer, &QLineEdit::textEdited, this, [this] {
        if (loading)
            return;
        customer_id = 0;
        shipment_address_id = 0;
        Memo1->clear();
    });
    cb_customer->installEventFilter(this);
    connect(ce_agent, &TZCustomComboEdit::OnButtonClick, this, [this] { run([this] { ce_agentButtonClick(); }); });
    // A typed agent name has no id behind it, so the note is written without an agent until one is
    // chosen from the list.
    connect(ce_agent, &QLineEdit::textEdited, this, [this] {
        if (!loading)
            agent_id = 0;
    });
    connect(btn_sh_addr, &QPushButton::clicked, this, [this] { run([this] { btn_sh_addrClick(); }); });
    // currentIndexChanged also fires when code changes the selection. That is why
    // currencyOrDateChanged and export_typeChanged test loading first, and why code that merely
    // shows a value has to set it.
    connect(cdb_currency, &QComboBox::currentIndexChanged, this,
            [this] { run([this] { currencyOrDateChanged(false); }); });
    // These boxes are watched for different events: the date for gaining focus, the other two for
    // list keys. See eventFilter.
    de_create_d->installEventFilter(this);
    cdb_itemtype->installEventFilter(this);
    cdb_defstore->installEventFilter(this);
    // editingFinished also comes when the box is left unchanged. Comparing with the date noted on
    // entry avoids a needless rate lookup and recalculation of the lines.
    connect(de_create_d, &QDateEdit::editingFinished, this, [this] {
        if (inv::OptionalDate(de_create_d) != date_on_enter)
            run([this] { currencyOrDateChanged(true); });
    });
    connect(export_type, &QComboBox::currentIndexChanged, this, [this] { run([this] { export_typeChanged(); }); });
    connect(DbGrid1, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { rowChanged(); });
    connect(B_new_rec, &QPushButton::clicked, this, [this] { run([this] { B_new_recClick(); }); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { run([this] { b_mod_recClick(); }); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { run([this] { b_del_recClick(); }); });
    connect(b_Ok, &QPushButton::clicked, this, [this] { run([this] { b_OkClick(); }); });
    // The button takes the same path as closing the dialog with Esc, so both go through closeproc.
    // reject wraps its work in run itself.
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btn_orders, &QPushButton::clicked, this, [this] { run([this] { btn_ordersClick(); }); });
    connect(btn_tender, &QPushButton::clicked, this, [this] { run([this] { btn_tenderClick(); }); });
    connect(b_store, &QPushButton::clicked, this, [this] { run([this] { b_storeClick(); }); });
    connect(b_print, &QPushButton::clicked, this, [this] { run([this] { b_printClick(); }); });
    connect(b_shipment_write, &QPushButton::clicked, this, [this] { run([this] { shipment_write(); }); });
    connect(btn_style_help, &QPushButton::clicked, this, [this] {
        run([this] { TPartsServices::ShowStyleHelp(this, {43, 67, 70, 73, 148, 91}, QStringList()); });
    });
    // Colours a row by its state. The grid's row index is first turned into a record position, and
    // the bounds are checked because painting may come while the query is closed or being read
    // again.
    DbGrid1->OnCustomDrawCell = [this](int row, int, bool selected, QColor &text, QColor &brush) {
        const int p = DbGrid1->RowPosition(row);
        if (!m_items->Active() || p < 0 || p >= m_items->RecordCount())
            return;
        // A field the current statement lacks gives a null value, which reads as 0 below. Written
        // notes have no VERIFY column and so carry no verification result into the style.
        const auto cell = [&](const char *name) {
            const TField *f = m_items->FindField(QString::fromLatin1(name));
            return f ? m_items->ValueAt(p, f) : QVariant();
        };
        const int style = ItemRowStyle(cell("TEMP_ID").toInt(), cell("TEMPTYPE_ID").toInt(), cell("VERIFY").toInt(),
                                       Decimal::FromVariant(cell("PRICE")), shipment_id <= 0,
                                       warn_zero_price || forbid_zero_price);
        if (style > 0)
            ApplyGridRowStyle(text, brush, style, selected, DbGrid1->hasFocus());
    };
    OnScan = [this](QObject *, const QString &code) { run([this, code] { scanned(code); }); };
    loading = false;
}

// Defaulted in this file, where the type held by m_voucher is complete, as its unique_ptr needs
// for deleting it.
Tshipment_v_frm::~Tshipment_v_frm() = default;

// Passes the slots' work to the application's event runner with this window as its context. A new
// slot that talks to the server should be connected through it like the others.
void Tshipment_v_frm::run(const std::function<void()> &work)
{
    TZAppEventsList::Run(this, work);
}

// Reads the grid's focused row, not the line named by current_temp_id. The two agree after
// rowChanged, so take the values needed before doing anything that moves the grid.
QVariant Tshipment_v_frm::itemValue(const char *field) const
{
    return FocusedRowValue(DbGrid1, m_items.get(), field);
}

// Without the data module the currency id 1 stands for the home currency.
int Tshipment_v_frm::homeCurrency() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_id : 1;
}

// A rate field that reads as zero counts as 1, so callers do not multiply or divide by zero.
Decimal Tshipment_v_frm::rate() const
{
    const Decimal value = qiro::parts::EditDecimal(ne_rate);
    return value.IsZero() ? Decimal(1) : value;
}

// Shows currency and rate without setting off currencyOrDateChanged. An id of 0 or less means the
// home currency, and the home currency's rate is shown as 1 whatever is passed: id 0 with rate 0
// gives the home currency at 1. The earlier loading state is put back rather than cleared, since
// read_head calls this while its own loading is still on.
void Tshipment_v_frm::showCurrency(int currencyId, const Decimal &value)
{
    const bool was = loading;
    loading = true;
    const int currency = currencyId > 0 ? currencyId : homeCurrency();
    inv::SelectByKey(cdb_currency, currency);
    ne_rate->setText((value.IsZero() || currency == homeCurrency() ? Decimal(1) : value).ToString(6));
    // This is the currency that currencyOrDateChanged goes back to when a later choice has no
    // rate.
    last_currency_id = currency;
    loading = was;
}

// Prepares the window for one request and may be called on a window that was used before, so it
// resets the state first. It returns false when a temporary voucher cannot be locked, and the
// window must not be shown then.
bool Tshipment_v_frm::Open(const TShipmentVoucherRequest &request)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    loading = true;
    // Covers the early return on a failed lock as well, which would otherwise leave the change
    // handlers switched off.
    const auto done = qScopeGuard([this] { loading = false; });
    close_after_write = request.closeAfterWrite;
    customer_id = temp_head_id = current_temp_id = default_book_id = 0;
    written = items_changed = false;
    // The caller's wish to edit is not enough; the user must hold the right too. Without it the
    // same window only views.
    can_edit = request.editable && HasRight(QStringLiteral("inv_edit"), false);
    // A store already chosen in a reused window is kept; the installation's default fills only an
    // empty choice.
    if (dm && cdb_defstore->currentData().toInt() <= 0)
        inv::SelectByKey(cdb_defstore, dm->GetSysParamInt(QStringLiteral("def_store")));
    // Set before the statement is chosen and before read_head, because both go by shipment_id. Ids
    // below 1 mean that no written note is asked for.
    shipment_id = request.shipmentId >= 1 ? request.shipmentId : 0;
    m_items->Close();
    m_items->SetSql(shipment_id > 0 ? writtenItemSql(mergedLines(shipment_id)) : QStringList{QString::fromLatin1(kItemSql)});
    if (shipment_id > 0) {
        // A written note is looked at: its head and lines as written. Where written notes
        // are written again (OUT_INV), an editable opening keeps the head open to change.
        read_head();
        e_user->show();
        l_user->show();
        for (QWidget *w : std::initializer_list<QWidget *>{cb_customer, btn_sh_addr, de_create_d, e_memo, ce_agent,
                                                           cdb_currency, ne_rate, export_type, cdb_itemtype,
                                                           chk_print_afterwrite})
            w->setEnabled(can_edit);
        cdb_defstore->hide();
        l_defstore->hide();
    } else if (request.tempHeadId <= 0) {
        e_user->hide();
        l_user->hide();
        init_head(request.prefix);
    } else {
        e_user->hide();
        l_user->hide();
        // The id has to be set before read_head, which looks the head up by it. The lock text
        // after it uses the number read_head puts into e_vnumber.
        temp_head_id = request.tempHeadId;
        read_head();
        m_voucher->SetLockInfo(e_vnumber->text().trimmed());
        // When the lock is refused the id is dropped too, so nothing done later with this form
        // touches a voucher it does not hold.
        if (!m_voucher->lockHead(temp_head_id)) {
            m_voucher->release();
            temp_head_id = 0;
            return false;
        }
    }
    // Runs after the head is known, since init_head and read_head are what set the prefix. Written
    // notes skip it: the prefix's settings serve new lines and writing.
    if (shipment_id <= 0)
        prefix_datas(prefix);
    loading = false;
    qmem_reread();
    if (temp_head_id > 0 && request.repriceOrders && dm &&
        dm->GetSysParamInt(QStringLiteral("order_inv_act_price")) == 3)
        change_order_prices();
    // Kept for the printing code; OpenShipmentVoucher itself decides from the request whether the
    // window is shown.
    print_only = request.printOnly;
    print_flag = request.printMode;
    return true;
}

// Shows an empty note dated today in the home currency at rate 1. Nothing is stored: temp_head_id
// stays 0 until new_head is called for the first line. Open holds loading during this, so choosing
// the sale direction does not run export_typeChanged.
void Tshipment_v_frm::init_head(const QString &notePrefix)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    temp_head_id = 0;
    prefix = notePrefix;
    e_vnumber->setText(notePrefix);
    inv::SetOptionalDate(de_create_d, dm ? dm->GetServerDateTime().date() : qiro::ClockToday());
    cb_customer->clear();
    Memo1->clear();
    showCurrency(homeCurrency(), Decimal(1));
    inv::SelectByKey(export_type, 1);
}

// Loads what the number prefix decides: the default booking title and print format, the zero price
// rules, printing after the write and the kinds of line on offer.
bool Tshipment_v_frm::prefix_datas(const QString &notePrefix)
{
    // A temporary voucher that already has a serial keeps the full number read_head has shown;
    // otherwise the bare prefix stands in the field.
    if (temp_head_id <= 0 || m_prefixSerial < 1)
        e_vnumber->setText(notePrefix);
    const QVariantMap p = RegisterQueryRow(
        QStringLiteral("select def_inv_book_id, autoprint, default_format_id, encrypt_artnumber, "
                       "warning_if_nullprice, prohibit_if_nullprice, sprint_not_need from prefix where "
                       "prefix_value = :akt_prefix"),
        {{QStringLiteral("akt_prefix"), notePrefix}});
    default_book_id = p.value(QStringLiteral("DEF_INV_BOOK_ID")).toInt();
    default_format_id = p.value(QStringLiteral("DEFAULT_FORMAT_ID")).toInt();
    // The box is ticked by the presence of an AUTOPRINT value, whatever that value is. The zero
    // price flags below go through PartsFlagSet instead.
    chk_print_afterwrite->setChecked(!p.value(QStringLiteral("AUTOPRINT")).isNull() &&
                                     !p.value(QStringLiteral("AUTOPRINT")).toString().isEmpty());
    warn_zero_price = PartsFlagSet(p.value(QStringLiteral("WARNING_IF_NULLPRICE")));
    forbid_zero_price = PartsFlagSet(p.value(QStringLiteral("PROHIBIT_IF_NULLPRICE")));
    // Only the letter Y, in either case, turns this on.
    hide_part_numbers = p.value(QStringLiteral("ENCRYPT_ARTNUMBER")).toString().compare(QLatin1String("Y"),
                                                                                        Qt::CaseInsensitive) == 0;
    sprint_not_needed = PartsFlagSet(p.value(QStringLiteral("SPRINT_NOT_NEED")));
    cdb_itemtype->clear();
    if (Tbase_datas_modul *lists = Tbase_datas_modul::Instance())
        if (TDataSource *types = lists->GetMoveTempTypeDS(QStringLiteral("1,7,8")); types && types->DataSet()) {
            // The names come from the shared list, but only types 1, 7 and 8 are taken, the kinds
            // B_new_recClick has editors for. The loop runs zero times when either column is
            // missing.
            TDataSet *set = types->DataSet();
            const TField *id = set->FindField(QStringLiteral("ID"));
            const TField *name = set->FindField(QStringLiteral("DESCRIPTION"));
            for (int r = 0; id && name && r < set->RecordCount(); ++r)
                if (const int type = set->ValueAt(r, id).toInt(); type == 1 || type == 7 || type == 8)
                    cdb_itemtype->addItem(set->ValueAt(r, name).toString(), type);
        }
    // Without the list's names the three kinds still stand.
    for (const auto &[type, caption] : {std::pair{1, "Cikk"}, std::pair{7, "Nem cikk"}, std::pair{8, "Megjegyzés"}})
        if (cdb_itemtype->findData(type) < 0)
            cdb_itemtype->addItem(PartsText(0, caption), type);
    // The box starts on part lines each time the prefix is read.
    inv::SelectByKey(cdb_itemtype, 1);
    return true;
}

// Fills the form from the head of the written note or of the temporary voucher. When no head is
// found the fields stay as they were.
void Tshipment_v_frm::read_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The statement and the id have to be chosen by the same test: the two kinds of head have
    // separate ids, and the written note wins when shipment_id is set.
    const QVariantMap h =
        RegisterQueryRow(QString::fromLatin1(shipment_id > 0 ? kWrittenHeadSql : kHeadSql),
                         {{QStringLiteral("headid"), shipment_id > 0 ? shipment_id : temp_head_id}});
    if (h.isEmpty())
        return;
    const bool was = loading;
    loading = true;
    const auto restore = qScopeGuard([this, was] { loading = was; });
    prefix = h.value(QStringLiteral("PREFIX_ID")).toString();
    m_prefixYear = h.value(QStringLiteral("PREFIX_YEAR")).toInt();
    m_prefixSerial = h.value(QStringLiteral("PREFIX_SERIAL")).toInt();
    // Without a serial the number is just the prefix; GetPrefixStr puts prefix, year and serial
    // together once there is one.
    QString number = prefix;
    if (m_prefixSerial >= 1 && dm)
        dm->GetPrefixStr(prefix, m_prefixYear, m_prefixSerial, number);
    e_vnumber->setText(number.trimmed());
    customer_id = h.value(QStringLiteral("CUSTOMER")).toInt();
    // With both ids equal, customer_datas treats only a later choice of someone else as a change
    // of buyer, and so leaves the lines of a voucher just opened alone.
    last_customer_id = customer_id;
    cb_customer->setText(h.value(QStringLiteral("CUS_NAME")).toString().trimmed());
    shipment_address_id = h.value(QStringLiteral("SHIPMENT_ADDRESS_ID")).toInt();
    // The note's own shipping address comes first, then the buyer's address, and a head without a
    // buyer shows nothing.
    Memo1->setPlainText(shipment_address_id > 0 ? ShipmentAddressText(shipment_address_id)
                                                : (customer_id > 0 ? qiro::parts::VoucherAddressText(h) : QString()));
    inv::SetOptionalDate(de_create_d, inv::ReplyDate(h.value(QStringLiteral("CRE_DATE"))));
    e_memo->setText(h.value(QStringLiteral("MEMO")).toString());
    agent_id = h.value(QStringLiteral("AGENT_ID")).toInt();
    ce_agent->setText(h.value(QStringLiteral("AGENT_NAME")).toString());
    inv::SelectByKey(export_type, h.value(QStringLiteral("EXPORT_TYPE")).toInt());
    showCurrency(h.value(QStringLiteral("CURRENCY_ID")).toInt(), Decimal::FromVariant(h.value(QStringLiteral("RATE"))));
    without_price = PartsFlagSet(h.value(QStringLiteral("SHIPMENT_WITHOUT_PRICE")));
    // A buyer without a firm flag counts as a private person.
    firm_flag = h.value(QStringLiteral("CUS_FIRM_FLG")).toString().trimmed().toUpper() != QLatin1String("M") &&
                !h.value(QStringLiteral("CUS_FIRM_FLG")).toString().trimmed().isEmpty();
    customer_has_part_numbers = h.value(QStringLiteral("CUSART")).toInt() > 0;
    exceptional_customer = h.value(QStringLiteral("SPRINT_EXCEPTIONAL")).toInt() > 0;
    enote_format = h.value(QStringLiteral("SHIPMENT_FILE_FORMAT_ID")).toString().trimmed();
    // Called after enote_format is set, because the visibility of both controls depends on it.
    showAutoShipment(h.value(QStringLiteral("AUTO_SHIPMENT")));
    if (shipment_id > 0) {
        // A written note names who recorded it and the site that issued it.
        e_user->setText(h.value(QStringLiteral("CUS_LINK_NAME")).toString().trimmed());
        ce_own_data->setText(h.value(QStringLiteral("SITE_NAME")).toString());
        memo_own_data->setPlainText((h.value(QStringLiteral("POSTCODE")).toString() + u' ' +
                                     h.value(QStringLiteral("CYTY")).toString())
                                        .trimmed() +
                                    u'\n' + h.value(QStringLiteral("ADDRESS")).toString());
    }
}

// Expects shipment_id and enote_format to be up to date. A buyer without a format gets neither
// control, and a box that is not shown is unticked, so b_OkClick, which looks only at the tick,
// does not send anything for it.
void Tshipment_v_frm::showAutoShipment(const QVariant &autoShipment)
{
    // A new note of a buyer with an electronic note format may send it on writing; a
    // written one sends it by its button.
    chk_auto_shipment_write->setVisible(shipment_id <= 0 && !enote_format.isEmpty());
    // isVisibleTo tells whether the box would show once the window is open. isVisible would be
    // false here while Open fills a window not yet on screen, and the buyer's setting would be
    // lost.
    if (chk_auto_shipment_write->isVisibleTo(this))
        chk_auto_shipment_write->setChecked(PartsFlagSet(autoShipment));
    else
        chk_auto_shipment_write->setChecked(false);
    b_shipment_write->setVisible(shipment_id > 0 && !enote_format.isEmpty());
}

// Collects the head from the form and stores it. The id goes in and out: new_head gets a new
// head's id back through it, while b_OkClick passes the existing one to update it. False means
// that nothing may be built on the head.
bool Tshipment_v_frm::write_head(int &headId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    const QDate date = inv::OptionalDate(de_create_d);
    // The closing day itself is closed too: with a closing date of 31 March, a note dated 31 March
    // is refused and one dated 1 April passes. A missing date on either side skips the test.
    const QDate closed = dm->CloseDateOutInv().date();
    if (closed.isValid() && date.isValid() && date <= closed) {
        AppMessageDlg(
            AdvFormat(PartsText(1011206, "A %s kisebb, mint a legnagyobb zárás dátum! (%s)"),
                      {PartsText(0, "Dátum"), qiro::ShortDateText(closed)}),
            mtWarning, mbOK);
        de_create_d->setFocus();
        return false;
    }
    if (de_create_d->isEnabled() && date.isValid() && !dm->ConfirmDateInCurrentYear(date))
        de_create_d->setFocus();
    // The number shown is taken apart again to get its prefix and serial; text that cannot be
    // split stops the write.
    QString notePrefix;
    int year = 0, serial = 0;
    if (!dm->SplitVoucherNumber(e_vnumber->text().trimmed(), notePrefix, year, serial, true))
        return false;
    TMoveTempHead head;
    head.prefix = notePrefix;
    // The year follows the note's date and not the year in the number's text, so a voucher moved
    // to 2 January belongs to the new year. Without a date it is the current year.
    head.prefixYear = date.isValid() ? date.year() : dm->CurrentYear();
    head.prefixSerial = serial;
    head.memo = e_memo->text();
    head.creDate = inv::VoucherDay(date);
    head.customer = customer_id;
    head.siteId = dm->OwnSiteId();
    head.currencyId = cdb_currency->currentData().toInt();
    if (rate() > Decimal())
        head.rate = rate().ToDouble();
    head.agentId = agent_id;
    head.shipmentAddressId = shipment_address_id;
    // Ties the temporary head to a written note that is being written again. For a new note it is
    // 0.
    head.invoiceId = shipment_id;
    head.pexport = export_type->currentData().toInt();
    // The tick counts only where the box is shown, since a user cannot take back a tick on a
    // hidden box. Otherwise a single space is stored, not an empty text.
    head.casco = chk_send_to_vuv->isVisibleTo(this) && chk_send_to_vuv->isChecked() ? QStringLiteral("y")
                                                                                  : QStringLiteral(" ");
    return dm->WriteMoveTempHead(headId, dm->LoggedUserData().id, head);
}

// Makes sure there is a temporary voucher to hang lines on. It may be called before each action
// that adds lines, as it returns at once when a head exists. A false return means that no line may
// be added.
bool Tshipment_v_frm::new_head(bool keepUnlocked)
{
    if (temp_head_id > 0)
        return true;
    m_voucher->SetLockInfo(e_vnumber->text().trimmed());
    // The session calls write_head back, so the date and number checks there apply to the first
    // line as well. The second argument asks for the lock unless the caller wants the head
    // unlocked.
    const bool ok = m_voucher->ensureHead([this](int &id) { return write_head(id); }, !keepUnlocked);
    // The id is taken over before ok is looked at. A head the session already holds then stays
    // known to the form even if the call failed, and closeproc can deal with it.
    if (m_voucher->HeadId() > 0)
        temp_head_id = m_voucher->HeadId();
    return ok && temp_head_id > 0;
}

// Reads the lines again after the server has changed them. The caller steers the focus through
// current_temp_id: set to a new line's id it brings the grid to that line, and set to 0, as after
// a delete, it searches for nothing.
void Tshipment_v_frm::qmem_reread()
{
    // The grid moves while the rows are read again: the line to come back to is kept apart.
    const int current = current_temp_id;
    m_items->Close();
    SetRegisterParam(*m_items, QStringLiteral("headid"), shipment_id > 0 && temp_head_id <= 0 ? shipment_id : temp_head_id);
    m_items->Open();
    if (current > 0)
        inv::FocusRowWithKey(DbGrid1, m_items.get(), QStringLiteral("TEMP_ID"), current);
    showSums();
    // Called directly, because the grid need not report a focus change when the row index stays
    // the same, while the line under it may be another.
    rowChanged();
}

// Adds the net and VAT amounts of the rows at hand. A reply without the amount columns gives zero
// sums, and one without the type column counts each row.
void Tshipment_v_frm::showSums()
{
    Decimal net, vat;
    const TField *value = m_items->FindField(QStringLiteral("VALUE"));
    const TField *tax = m_items->FindField(QStringLiteral("TAX_VALUE"));
    const TField *type = m_items->FindField(QStringLiteral("TEMPTYPE_ID"));
    // A memo line's amount is only text on the note.
    for (int r = 0; value && tax && r < m_items->RecordCount(); ++r) {
        if (type && m_items->ValueAt(r, type).toInt() == 8)
            continue;
        net += Decimal::FromVariant(m_items->ValueAt(r, value));
        vat += Decimal::FromVariant(m_items->ValueAt(r, tax));
    }
    m_net = net.Rounded(m_homeDecimals);
    m_vat = vat.Rounded(m_homeDecimals);
    l_netto->setText(net.Rounded(m_homeDecimals).ToString(m_homeDecimals));
    l_vat->setText(vat.Rounded(m_homeDecimals).ToString(m_homeDecimals));
    // The gross is rounded from the exact sum, not added from the two rounded figures. With two
    // decimals, net 10.004 and VAT 2.004 show as 10.00 and 2.00, while 12.008 gives a gross of
    // 12.01. b_OkClick tests this rounded value.
    m_gross = (net + vat).Rounded(m_homeDecimals);
    l_brutto->setText(m_gross.ToString(m_homeDecimals));
}

// Sets the current line and then the state of the buttons from it. Code that moves the focus or
// changes can_edit, temp_head_id, shipment_id or m_writing has to call it, or the buttons keep
// their old state.
void Tshipment_v_frm::rowChanged()
{
    const bool rows = m_items->Active() && m_items->RecordCount() > 0 && DbGrid1->FocusedRowIndex() >= 0;
    // An empty or closed list gives 0, which is the value for no line throughout this class.
    current_temp_id = rows ? itemValue("TEMP_ID").toInt() : 0;
    const bool writtenShown = shipment_id > 0 && temp_head_id <= 0;
    B_new_rec->setEnabled(can_edit && !writtenShown);
    // A temporary line is changed in its editor; a written note's line is only viewed there.
    b_mod_rec->setEnabled(current_temp_id > 0 && (temp_head_id > 0 || shipment_id > 0));
    b_mod_rec->setText(can_edit ? PartsText(1000033, "Modify") : PartsText(1003057, "View"));
    b_del_rec->setEnabled(lineChangeable());
    Tdata_mod *dm = Tdata_mod::Instance();
    // A note without a line cannot be written. A written note can be written again only where
    // OUT_INV is set, and m_writing keeps the button off during the write, even when a reread
    // calls this method.
    b_Ok->setEnabled(can_edit && current_temp_id > 0 && !m_writing &&
                     (temp_head_id > 0 || (dm && dm->GetSysParamFlag(QStringLiteral("OUT_INV")))));
    b_print->setEnabled(m_items->Active() && m_items->RecordCount() > 0);
    DbGrid1->OptionsData.Pasting = can_edit;
    sourcesChanged();
}

// One rule for two places: rowChanged enables the delete button by it, and b_mod_recClick opens a
// part line's editor as editable or view only. A value in the part group's exchange mark locks the
// line when auto_changepart is on.
bool Tshipment_v_frm::lineChangeable() const
{
    if (!can_edit || current_temp_id <= 0)
        return false;
    // Where the system pairs exchange parts itself, their lines are not changed by hand.
    Tdata_mod *dm = Tdata_mod::Instance();
    return !(dm && dm->GetSysParamFlag(QStringLiteral("auto_changepart")) &&
             !itemValue("IS_ARTGROUP_CHANGEPART").toString().isEmpty());
}

void Tshipment_v_frm::cb_customerButtonClick()
{
    // The choice is made on a copy, so customer_id still holds the old buyer for the comparison
    // below, and a cancelled choice changes nothing.
    int chosen = customer_id;
    if (!inv::ChooseVoucherPartnerQuietly(this, loading, chosen, cb_customer, Memo1))
        return;
    // A shipping address belongs to one buyer and must not travel to the next. Choosing the same
    // buyer again keeps it.
    if (chosen != customer_id)
        shipment_address_id = 0;
    customer_id = chosen;
    customer_datas();
}

// Follows a choice of buyer: first its defaults, then the lines already on the note, then the
// offer of its open orders. customer_id must already be the new buyer, while last_customer_id
// still names the one the lines were made for.
void Tshipment_v_frm::customer_datas()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    int openOrders = 0;
    if (customer_id > 0) {
        cus_datas();
        // The buyer's open order items not on any voucher yet: reserved for it (or, where
        // unreserved orders are sold, still open with the missing quantity in free stock).
        const bool unreserved = dm && dm->GetSysParamFlag(QStringLiteral("sell_not_reserved_orders"));
        // With sell_not_reserved_orders on, an item ordered for 10 with 4 complete counts when at
        // least 6 are in free stock. With it off, any reserved quantity is enough. An item that
        // already stands on an undeleted temporary line does not count.
        openOrders = RegisterQueryRow(
                         QStringLiteral("select count(*) n from buyer_order b join buyer_order_head h on "
                                        "h.buyer_order_head_id = b.buyer_order_head_id where b.cus_id = :c and "
                                        "nvl(h.order_type_id, 1) = 1 and nvl(b.order_state_id, 0) < 80 and (%1) and "
                                        "not exists (select 1 from move_temp_item t where t.buyer_order = "
                                        "b.buyer_order_id and t.deleted is null)")
                             .arg(unreserved ? QStringLiteral("nvl(b.ordered_quantity, 0) > nvl(b.complete_quantity, 0) and "
                                                             "nvl(b.ordered_quantity, 0) - nvl(b.complete_quantity, 0) "
                                                             "<= freestore(b.art_id)")
                                             : QStringLiteral("nvl(b.reserved_quantity, 0) > 0")),
                         {{QStringLiteral("c"), customer_id}})
                         .value(QStringLiteral("N"))
                         .toInt();
        int paytype = 0;
        CheckCustomerCreditLimit(customer_id, 1, paytype, 0, 1, false, false);
    }
    loading = false;
    // Reached with a real change only: the same buyer chosen again keeps its order and tender
    // lines, and a note without lines has nothing to convert.
    if (customer_id != last_customer_id && temp_head_id > 0 && m_items->Active() && m_items->RecordCount() > 0) {
        // Lines taken from the previous buyer's orders and tenders are not the new buyer's.
        const TField *type = m_items->FindField(QStringLiteral("TEMPTYPE_ID"));
        const TField *order = m_items->FindField(QStringLiteral("BUYER_ORDER"));
        const TField *tender = m_items->FindField(QStringLiteral("TENDER"));
        const TField *id = m_items->FindField(QStringLiteral("TEMP_ID"));
        // The ids are collected before the first delete, so the loop over the rows does not depend
        // on what the deletes do. Only part lines with an order or a tender behind them are taken.
        QList<int> removed;
        for (int r = 0; type && order && tender && id && r < m_items->RecordCount(); ++r)
            if (m_items->ValueAt(r, type).toInt() == 1 &&
                (m_items->ValueAt(r, order).toInt() > 0 || m_items->ValueAt(r, tender).toInt() > 0))
                removed << m_items->ValueAt(r, id).toInt();
        // When a delete fails, the rows are read again to show what is left and the method ends
        // before last_customer_id is updated. Choosing the buyer once more therefore tries the
        // rest again.
        for (int item : std::as_const(removed))
            if (!dm || !dm->DeleteMoveTempItem(item, false)) {
                qmem_reread();
                return;
            }
        // The remaining lines take the new buyer's discounts.
        qiro::parts::UpdateTempVoucherDiscounts(temp_head_id, customer_id, m_homeDecimals);
        items_changed = true;
        qmem_reread();
    }
    last_customer_id = customer_id;
    sourcesChanged();
    if (openOrders > 0) {
        AppMessageDlg(PartsText(1003538, "A vevőnek számlázatlan nyitott rendelése van!"), mtInformation,
                      mbOK);
        // Taking over orders needs a temporary head, so it is made first; if that fails the list
        // of orders is not opened.
        if (btn_orders->isEnabled() && new_head(false))
            btn_ordersClick(false);
    }
}

// Takes over the buyer's flags and defaults. read_head sets the same flags from its own reply, so
// a new buyer flag has to be added in both places and in both head statements. The Sprint macro
// needs the alias c here too.
void Tshipment_v_frm::cus_datas()
{
    const QVariantMap c = RegisterQueryRow(
        QStringLiteral("select cus_name, cus_postcode, cus_city, cus_address, "
                       "shipment_without_price, def_currency, cus_firm_flg, shipment_file_format_id, auto_shipment, "
                       "get_cus_agent(c.cus_id) agent_id, get_cus_name_by_id(get_cus_agent(c.cus_id)) agent_name, "
                       "(select count(*) from cus_article ca where ca.cus_id = c.cus_id) cusart, (select count(*) from cus_address a join cus_address_type t on "
                       "t.cus_address_type_id = a.cus_address_type_id where a.cus_id = c.cus_id and "
                       "t.cus_address_type_code in ('ship', 'shipment')) shno, "
                       SHIPMENT_SPRINT_EXCEPTIONAL_SQL " from customer c where c.cus_id = :c"),
        {{QStringLiteral("c"), customer_id}});
    without_price = PartsFlagSet(c.value(QStringLiteral("SHIPMENT_WITHOUT_PRICE")));
    // A missing flag or an M, in either case, means a private person; any other value means a
    // firm.
    firm_flag = c.value(QStringLiteral("CUS_FIRM_FLG")).toString().trimmed().toUpper() != QLatin1String("M") &&
                !c.value(QStringLiteral("CUS_FIRM_FLG")).toString().trimmed().isEmpty();
    customer_has_part_numbers = c.value(QStringLiteral("CUSART")).toInt() > 0;
    exceptional_customer = c.value(QStringLiteral("SPRINT_EXCEPTIONAL")).toInt() > 0;
    enote_format = c.value(QStringLiteral("SHIPMENT_FILE_FORMAT_ID")).toString().trimmed();
    showAutoShipment(c.value(QStringLiteral("AUTO_SHIPMENT")));
    // The buyer's own sale direction, domestic for a buyer without one.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        inv::SelectByKey(export_type, dm->GetDefaultExportType(customer_id));
    // A buyer without a default currency or agent leaves the one on the form as it is.
    if (const int currency = c.value(QStringLiteral("DEF_CURRENCY")).toInt(); currency > 0)
        inv::SelectByKey(cdb_currency, currency);
    // The buyer's own agent becomes the note's.
    if (const int agent = c.value(QStringLiteral("AGENT_ID")).toInt(); agent > 0) {
        agent_id = agent;
        ce_agent->setText(c.value(QStringLiteral("AGENT_NAME")).toString().trimmed());
    }
    // A buyer with a single shipping address is offered it at once.
    if (c.value(QStringLiteral("SHNO")).toInt() == 1)
        btn_sh_addrClick();
}

void Tshipment_v_frm::ce_agentButtonClick()
{
    if (!ce_agent->isEnabled())
        return;
    QString text = ce_agent->text();
    // The id and the name change together, and only when someone was chosen; a cancelled choice
    // leaves both untouched.
    const int chosen = ChooseSellPartner(this, agent_id, text, 120);
    if (chosen <= 0)
        return;
    agent_id = chosen;
    ce_agent->setText(text);
}

void Tshipment_v_frm::btn_sh_addrClick()
{
    ChooseShipmentAddressInto(this, customer_id, shipment_address_id, cb_customer->text(), Memo1);
}

// Finds the rate for the chosen currency on the note's date and recalculates the lines with it.
// byDate tells which of the two boxes was changed, and so which one is put back when there is no
// rate.
void Tshipment_v_frm::currencyOrDateChanged(bool byDate)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int currency = cdb_currency->currentData().toInt();
    if (loading || !dm || currency <= 0)
        return;
    // The home currency needs no lookup: its rate is 1 on any date.
    Decimal found(1);
    if (currency != homeCurrency()) {
        found = Decimal::FromDouble(dm->GetCurrencyRate(currency, QStringLiteral("N"), true,
                                                        inv::OptionalDate(de_create_d), cdb_currency->currentText()));
        if (found.IsZero()) {
            // No rate for the date: the change is undone.
            const bool was = loading;
            // Putting the old value back changes the box again. Without loading this would call
            // the method a second time from inside itself.
            loading = true;
            if (byDate) {
                inv::SetOptionalDate(de_create_d, date_on_enter);
                de_create_d->setFocus();
            } else {
                inv::SelectByKey(cdb_currency, last_currency_id);
                cdb_currency->setFocus();
            }
            loading = was;
            return;
        }
    }
    ne_rate->setText(found.ToString(6));
    last_currency_id = currency;
    // The accepted date becomes the one to compare with. Enter and then leaving the box both end
    // the editing, and the second time nothing has changed.
    if (byDate)
        date_on_enter = inv::OptionalDate(de_create_d);
    if (temp_head_id > 0 && m_items->Active() && m_items->RecordCount() > 0) {
        // The lines are recalculated by the server procedure, which needs the decimals of the
        // voucher's currency and of the home currency. With no head or no lines the new rate only
        // stays on the form, to be stored with the head.
        const int decimals = dm->GetCurrencyDecimals(currency);
        RunRegisterProc(QStringLiteral("UPDATE_TMP_CURRENCY"), {{QStringLiteral("pid"), temp_head_id},
                                                               {QStringLiteral("pcurrency_id"), currency},
                                                               {QStringLiteral("prate"), found.ToDouble()},
                                                               {QStringLiteral("pcdec"), decimals},
                                                               {QStringLiteral("pdec"), m_homeDecimals}});
        qmem_reread();
    }
}

void Tshipment_v_frm::export_typeChanged()
{
    const int type = export_type->currentData().toInt();
    if (loading || type <= 0)
        return;
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && customer_id > 0) {
        int checked = type;
        if (!dm->CheckExportTypeForPartner(customer_id, checked, export_type->currentText(), false, false))
            return;
    }
    // Before the first line there is no VAT to change. The direction is stored later, when
    // write_head reads the box.
    if (temp_head_id <= 0)
        return;
    if (!qiro::parts::SetTempVoucherExportTax(temp_head_id, type, m_homeDecimals))
        return;
    qmem_reread();
}

void Tshipment_v_frm::scanned(const QString &code)
{
    // A scanned part already on the note opens its line; another becomes a new line.
    QString number;
    // A code that gives no part number is ignored here.
    BarcodeToPartNumber(code, true, number);
    if (number.trimmed().isEmpty())
        return;
    const TField *part = m_items->Active() ? m_items->FindField(QStringLiteral("ART_NUMBER")) : nullptr;
    // Walks the rows of the grid, not of the query, because SetFocusedRowIndex needs a grid index;
    // RowPosition finds the record to compare. The first row with the number wins, upper and lower
    // case being equal.
    for (int r = 0; part && r < DbGrid1->RowCount(); ++r)
        if (m_items->ValueAt(DbGrid1->RowPosition(r), part).toString().compare(number, Qt::CaseInsensitive) == 0) {
            DbGrid1->SetFocusedRowIndex(r);
            // Brings current_temp_id and the modify button up to date for the row just focused, as
            // both are used on the next lines.
            rowChanged();
            if (b_mod_rec->isEnabled())
                b_mod_recClick();
            return;
        }
    if (!B_new_rec->isEnabled() || (temp_head_id <= 0 && !new_head(false)))
        return;
    // The wish for a next line is not followed here: one scan opens the editor once, unlike
    // B_new_recClick, which repeats.
    bool next = false;
    if (editPartLine(0, true, next, number))
        items_changed = true;
    qmem_reread();
}

// Edits one part line in the sale line editor. An itemId of 0 or less starts a new line from the
// form's defaults. Otherwise the values come from the focused row, so the grid must stand on that
// very item. The return value tells whether the edit was accepted. current_temp_id is moved to the
// line the next reread should focus.
bool Tshipment_v_frm::editPartLine(int itemId, bool editable, bool &next, const QString &partText)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TSaleArticleItemRequest request;
    request.owner = this;
    request.tempHeadId = temp_head_id;
    request.customerId = customer_id;
    request.editable = editable;
    request.pricesEditable = editable;
    request.consignmentAllowed = false;
    request.negativeQuantitiesAllowed = false;
    request.warnOnZeroPrice = warn_zero_price;
    request.unitPriceMandatory = forbid_zero_price;
    request.exchangeRate = rate().ToDouble();
    request.voucherCurrency = cdb_currency->currentText();
    request.exportTypeId = export_type->currentData().toInt();
    request.voucherDate = inv::OptionalDate(de_create_d);
    request.priceType = 1;
    request.currencyId = cdb_currency->currentData().toInt();
    if (dm)
        request.currencyDecimals = dm->GetCurrencyDecimals(request.currencyId);
    // A Sprint part's sale type starts from the buyer and the prefix.
    std::function<QVariant(const QString &)> line;
    if (itemId > 0)
        line = [this](const QString &field) { return itemValue(field.toLatin1().constData()); };
    PresetSprintSaleType(request, exceptional_customer, sprint_not_needed, editable, line);
    if (itemId <= 0) {
        request.itemNo = m_items->Active() ? Tdata_mod::MaxItemNo(m_items.get()) + 1 : 1;
        request.stockId = cdb_defstore->currentData().toInt();
        request.stockBound = true;
        request.discountIntoUnitPrice = dm && dm->GetSysParamFlag(QStringLiteral("discount_to_price"));
        request.partText = partText;
        request.agentId = agent_id;
        // A discount given by hand on the last line is offered on the next one.
        if (dm && last_discount_id != 0 && last_discount_id == dm->HandDiscountId()) {
            request.discountId = last_discount_id;
            request.discountPercent = last_discount_percent;
        }
    } else {
        const auto num = [this](const char *field) { return itemValue(field).toDouble(); };
        request.itemId = itemId;
        request.itemNo = itemValue("ITEM_NO").toInt();
        request.partId = itemValue("ART_ID").toInt();
        request.partGroupId = itemValue("ARTGROUP_ID").toInt();
        request.partText = itemValue("ART_NUMBER").toString() + u' ' + itemValue("DESCRIPTION").toString();
        request.discountId = itemValue("DISCOUNT_ID").toInt();
        request.priceMultiplierId = itemValue("PM_DISCOUNT_ID").toInt();
        request.vatId = itemValue("TAX_ID").toInt();
        request.unitId = itemValue("UNIT_ID").toInt();
        request.storeType = itemValue("FROM_TYPE").toInt();
        request.stockId = itemValue("FROM_ID").toInt();
        request.buyerOrderId = itemValue("BUYER_ORDER").toInt();
        request.tenderId = itemValue("TENDER").toInt();
        request.statcodeId = itemValue("KSH_ID").toInt();
        request.storeMoveId = itemValue("STORE_MOVE").toInt();
        request.unitPrice = num("PRICE");
        request.quantity = num("QUANTITY");
        request.discountPercent = num("DISCOUNT");
        request.vatRate = num("TAX_RATE");
        // A line without a list price, such as one whose part is not found by the join, shows its
        // own price instead.
        request.listPrice = itemValue("LIST_PRICE").isNull() ? num("PRICE") : num("LIST_PRICE");
        request.currencyUnitPrice = num("CURR_PRICE");
        request.netValue = num("VALUE");
        request.vatValue = num("TAX_VALUE");
        request.currencyNetValue = num("CURR_NETTO");
        request.currencyVatValue = num("CURR_VAT");
        request.memo = itemValue("MEMO").toString();
        request.projectGuid = itemValue("PROJECTGUID").toString();
        request.originalItemId = itemValue("ORIGINAL_ID").toInt();
        // A line counts as bound to a stock as soon as it has a source type or a source id.
        request.stockBound = request.storeType > 0 || request.stockId > 0;
        request.discountIntoUnitPrice = PartsFlagSet(itemValue("DICOUNT_TO_PRICE"));
        request.referenceSupplierPrice = num("REFENCE_SUPL_PRICE");
        request.itemDate = itemValue("ITEM_DATE").toDate();
        request.agentId = itemValue("AGENT_ID").toInt();
        request.costCoverId = itemValue("COSTCOVERID").toInt();
        request.costPrice = num("STOREPRICE");
        // The discount condition's own percent, which the line returns to when the discount
        // is no longer folded into its price.
        request.keptDiscountPercent = num("ORIGINAL_DISCOUNT");
        // The free quantity the line may take: the part's free stock, counted in the line's unit.
        if (dm && request.partId > 0) {
            // The stock comes in the part's own unit and is converted only when the line has a
            // unit. Both sides of the editor's comparison are then in the same unit.
            request.freeQuantity = dm->GetPartFreeStock(request.partId);
            if (request.unitId > 0)
                request.freeQuantity = dm->ConvertArtUnitQuantity(request.partId, request.unitId, 0,
                                                                  request.freeQuantity);
        }
    }
    const bool ok = TInvoicingServices::EditSaleArticleItem(request);
    next = ok && request.nextLine;
    if (ok && request.itemId > 0)
        current_temp_id = request.itemId;
    // Only new lines leave their discount for the next one. Changing an old line does not alter
    // what is offered.
    if (ok && itemId <= 0) {
        last_discount_id = request.discountId;
        last_discount_percent = request.discountPercent;
    }
    // Left on a line of the same kind already on the note: the list goes to it.
    if (!ok && request.existingItemId > 0)
        current_temp_id = request.existingItemId;
    return ok;
}

// Adds lines of the kind chosen in the item type box, going round again as long as the editor asks
// for a further line. The first line of a new note creates the temporary head, and nothing is
// opened if that fails.
void Tshipment_v_frm::B_new_recClick()
{
    if (!B_new_rec->isEnabled() || (temp_head_id <= 0 && !new_head(false)))
        return;
    bool next = false;
    do {
        next = false;
        bool ok = false;
        const int type = cdb_itemtype->currentData().toInt();
        // A new line takes the title and cost cover of the non-article line it stands on,
        // read before the numbering walks the lines (and the grid with them).
        TSellNonArticleItemArgs args;
        // On any other line the title is default_book_id. It comes from the prefix at first and
        // from the last non-article line once one has been added.
        if (itemValue("TEMPTYPE_ID").toInt() == 7) {
            args.bookId = itemValue("ARV_ID").toInt();
            args.costCoverId = itemValue("COSTCOVERID").toInt();
        } else {
            args.bookId = default_book_id;
        }
        const int itemNo = m_items->Active() ? Tdata_mod::MaxItemNo(m_items.get()) + 1 : 1;
        if (type == 7) {
            args.tempHeadId = temp_head_id;
            args.itemNo = itemNo;
            args.customerId = customer_id;
            args.exportType = export_type->currentData().toInt();
            args.currencyDecimals = m_homeDecimals;
            args.rate = rate();
            args.currencyCode = cdb_currency->currentText();
            args.agentId = agent_id;
            args.printOnlyValue = true;
            args.vatExemption = IsExportSaleType(args.exportType);
            args.vatDate = inv::OptionalDate(de_create_d);
            ok = EditSellNonArticleItem(this, args);
            if (ok) {
                // The next non-article line proposes the booking title of this one.
                default_book_id = args.bookId;
                current_temp_id = args.tempItemId;
                next = args.addNext;
            }
        } else if (type == 8) {
            // Hides the outer args, which serves the non-article editor only.
            TSellMemoArgs args;
            args.tempHeadId = temp_head_id;
            args.itemNo = itemNo;
            ok = EditSellMemo(this, args);
            if (ok)
                current_temp_id = args.tempItemId;
        } else {
            ok = editPartLine(0, true, next);
        }
        if (ok)
            items_changed = true;
        // Reread after a cancelled editor too, since editPartLine may have pointed current_temp_id
        // at a line of the same kind for the grid to go to.
        qmem_reread();
    } while (next);
    DbGrid1->setFocus();
}

// Opens the current line in the editor of its kind. With can_edit off the same editors serve for
// viewing, so this also works on a written note.
void Tshipment_v_frm::b_mod_recClick()
{
    if (current_temp_id <= 0)
        return;
    const int type = itemValue("TEMPTYPE_ID").toInt();
    bool ok = false, next = false;
    if (type == 7) {
        TSellNonArticleItemArgs args;
        // The note keeps its lines in the home currency.
        TakeSellNonArticleLine(
            args, [this](const QString &f) { return itemValue(f.toLatin1().constData()); }, true);
        args.tempHeadId = temp_head_id;
        args.tempItemId = current_temp_id;
        args.customerId = customer_id;
        args.exportType = export_type->currentData().toInt();
        args.currencyDecimals = m_homeDecimals;
        args.rate = qiro::Decimal(1);
        if (Tdata_mod *dm = Tdata_mod::Instance())
            args.currencyCode = dm->DefaultCurrencyData().currency_iso_code;
        args.agentId = itemValue("AGENT_ID").toInt();
        args.tempTypeId = 7;
        args.editable = can_edit;
        args.amountsEditable = can_edit;
        if (can_edit) {
            args.vatExemption = IsExportSaleType(args.exportType);
            args.vatDate = inv::OptionalDate(de_create_d);
        }
        ok = EditSellNonArticleItem(this, args);
    } else if (type == 8) {
        TSellMemoArgs args;
        args.tempHeadId = temp_head_id;
        args.tempItemId = current_temp_id;
        args.itemNo = itemValue("ITEM_NO").toInt();
        args.memo = itemValue("DESCRIPTION").toString();
        args.editable = can_edit;
        ok = EditSellMemo(this, args);
    } else {
        // Part lines ask lineChangeable rather than can_edit, so a line of exchange parts paired
        // by the system still opens, but for viewing only.
        ok = editPartLine(current_temp_id, lineChangeable(), next);
    }
    if (ok)
        items_changed = true;
    qmem_reread();
    DbGrid1->setFocus();
}

void Tshipment_v_frm::b_del_recClick()
{
    // A null pointer means that the delete is not to go on, either for lack of a line or because
    // it was not confirmed.
    Tdata_mod *dm = qiro::parts::ConfirmedItemDelete(current_temp_id, b_del_rec);
    if (!dm)
        return;
    if (shipment_id > 0 && temp_head_id <= 0) {
        // A written note's row (its own item id, no temporary line) leaves only the list shown.
        const int row = DbGrid1->FocusedRowIndex();
        if (m_items->Locate(QStringLiteral("TEMP_ID"), current_temp_id, 0))
            m_items->Delete();
        current_temp_id = 0;
        // The focus stays at the same place, or goes to the new last row: deleting row index 4 of
        // five rows leaves four, and index 3 is focused.
        if (DbGrid1->RowCount() > 0)
            DbGrid1->SetFocusedRowIndex(qMin(row, DbGrid1->RowCount() - 1));
        // The sums and buttons are refreshed without qmem_reread, which would bring the row back
        // from the written note.
        showSums();
        rowChanged();
        DbGrid1->setFocus();
        return;
    }
    dm->DeleteMoveTempItem(current_temp_id, false);
    // Cleared first, so that the reread does not look for the line just deleted.
    current_temp_id = 0;
    items_changed = true;
    qmem_reread();
    DbGrid1->setFocus();
}

// Writes the note. The steps depend on their order: the head is stored before the lines are
// checked, the server then turns the temporary voucher into a note, and printing and sending
// follow while shipment_id is still set. Each failed check returns with the window open, mostly on
// the line concerned.
void Tshipment_v_frm::b_OkClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_Ok->isEnabled() || m_writing)
        return;
    // A second press while the note is written does nothing.
    const inv::TWritingGuard writing(m_writing, b_Ok, [this] { rowChanged(); });
    store_voucher_id = 0;
    if (customer_id <= 0) {
        AppMessageDlg(PartsText(1004409, "Nincs vevő kiválasztva!"), mtWarning, mbOK);
        cb_customer->setFocus();
        return;
    }
    // Tests the rounded gross from showSums, where memo lines do not count. With two decimals a
    // total of 0.004 is zero as well.
    if (m_gross.IsZero()) {
        AppMessageDlg(PartsText(1003914, "A bizonylat végösszege nulla!"), mtWarning, mbOK);
        return;
    }
    // Works on a copy, because temp_head_id must still be 0 below for a written note to be
    // recognised as one being written again.
    int head = temp_head_id;
    if (!write_head(head))
        return;
    // A written note written again: the head just written carries the note's id and is
    // the one the server writes; it goes with the write, or here when the write fails.
    const bool rewrite = temp_head_id <= 0 && shipment_id > 0;
    if (rewrite)
        temp_head_id = head;
    // If a rewrite stops at any return below, its temporary head is deleted and the id cleared,
    // and the window is back to showing a written note.
    auto dropRewriteHead = qScopeGuard([this, dm] {
        if (temp_head_id > 0)
            dm->DeleteMoveTemp(temp_head_id, 0, 0, 0);
        temp_head_id = 0;
    });
    // An ordinary temporary voucher holds the user's own work and must survive a failed check, so
    // the cleanup is called off for it.
    if (!rewrite)
        dropRewriteHead.dismiss();
    const QDate today = dm->GetServerDateTime().date();
    // The lines in their order: a part without a sale price, or one of a cancelled order.
    const TField *type = m_items->FindField(QStringLiteral("TEMPTYPE_ID"));
    const TField *price = m_items->FindField(QStringLiteral("PRICE"));
    const TField *number = m_items->FindField(QStringLiteral("ART_NUMBER"));
    const TField *order = m_items->FindField(QStringLiteral("BUYER_ORDER"));
    const TField *verify = m_items->FindField(QStringLiteral("VERIFY"));
    // Goes in the order shown in the grid, so the user is led to the topmost faulty line first.
    for (int r = 0; type && price && number && order && r < DbGrid1->RowCount(); ++r) {
        const int p = DbGrid1->RowPosition(r);
        // A line the server marked with -1 is opened at once for correction, and the user has to
        // press Ok again afterwards.
        if (verify && m_items->ValueAt(p, verify).toInt() == -1) {
            AppMessageDlg(PartsText(1003468, "A tétel ellenőrzése sikertelen!"), mtWarning, mbOK);
            DbGrid1->SetFocusedRowIndex(r);
            rowChanged();
            b_mod_recClick();
            return;
        }
        // Only part lines need a price. When zero prices are forbidden the line is opened; when
        // they merely bring a warning, it is just focused.
        if (m_items->ValueAt(p, type).toInt() == 1 &&
            !Tdata_mod::CheckDocumentSalePrices(warn_zero_price, forbid_zero_price,
                                                m_items->ValueAt(p, number).toString(),
                                                m_items->ValueAt(p, price).toDouble())) {
            DbGrid1->SetFocusedRowIndex(r);
            if (forbid_zero_price)
                b_mod_recClick();
            return;
        }
        if (const int item = m_items->ValueAt(p, order).toInt(); item > 0) {
            // The order's state is asked again instead of using the one read with the lines, since
            // it may have changed while the note was being edited.
            const QVariantMap o = RegisterQueryRow(
                QStringLiteral("select order_state_id from buyer_order where buyer_order_id = :b"),
                {{QStringLiteral("b"), item}});
            if (o.value(QStringLiteral("ORDER_STATE_ID")).toInt() == 90) {
                DbGrid1->SetFocusedRowIndex(r);
                AppMessageDlg(PartsText(1013073, "Törölt állapotú rendelésre nem lehet hivatkozni!"),
                              mtWarning, mbOK);
                return;
            }
        }
    }
    // A backdated note: a later movement of a part may block its line.
    const QDate date = inv::OptionalDate(de_create_d);
    if (date.isValid() && date < today) {
        // Returns the id of the line that stands in the way, or 0. Setting it as the current line
        // makes the reread focus it. Notes dated today or later, or without a date, skip this.
        if (const int blocked = dm->VerifyMoveTemp(temp_head_id); blocked != 0) {
            current_temp_id = blocked;
            qmem_reread();
            DbGrid1->setFocus();
            return;
        }
    }
    QVariantMap out;
    if (!qiro::parts::WriteStoreMove(temp_head_id, PartsText(1003692, "Szállítólevél"), out))
        return;
    // After a successful write the temporary head is no longer this method's to delete, so the
    // cleanup is called off before anything else.
    dropRewriteHead.dismiss();
    // A note written again keeps its id, and its store_voucher_id stays 0 from the reset at the
    // start.
    if (shipment_id <= 0) {
        shipment_id = out.value(QStringLiteral("SHIPMENT_ID")).toInt();
        store_voucher_id = out.value(QStringLiteral("VOUID")).toInt();
    }
    // The temporary voucher is gone with the write; its lock goes too.
    m_voucher->finish();
    temp_head_id = 0;
    // The full number is read back from the written note. Until now the field may have shown only
    // the prefix.
    const QVariantMap n = RegisterQueryRow(
        QStringLiteral("select prefix_str(shipment_prefix, shipment_year, shipment_serial) sh_number from "
                       "shipment_head where shipment_id = :aktvhead"),
        {{QStringLiteral("aktvhead"), shipment_id}});
    e_vnumber->setText(n.value(QStringLiteral("SH_NUMBER")).toString().trimmed());
    AppMessageDlg(PartsText(1003510, "A bizonylat elkészült:") + u'\r' + e_vnumber->text(), mtInformation,
                  mbOK);
    written = true;
    if (shipment_id > 0 && chk_print_afterwrite->isChecked())
        print_after_write(shipment_id, store_voucher_id);
    // Like printing, this has to come before form_clear, which sets shipment_id to 0.
    if (chk_auto_shipment_write->isChecked())
        shipment_write();
    if (out.value(QStringLiteral("EXCISE_VOUCHER")).toInt() > 0 &&
        dm->GetSysParamFlag(QStringLiteral("kompakt_zoll_auto_export")))
        TPartsServices::RunKompaktZollExport(this, true);
    if (close_after_write) {
        // Stays set, so a reject that arrives while the window closes does nothing.
        m_closing = true;
        accept();
        return;
    }
    // The next note: the buyer stays.
    form_clear();
    qmem_reread();
    cb_customer->setFocus();
}

// Turns pasted rows into server lines. The columns are collected before anything is read again,
// because a reread drops the pasted rows. Without a part number column there is nothing to send.
void Tshipment_v_frm::DbGrid1OptionsDataAfterPaste()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QStringList numbers = qiro::parts::PastedColumn(m_items.get(), "ART_NUMBER", false);
    if (!dm || numbers.isEmpty() || !can_edit)
        return;
    const QStringList quantities = qiro::parts::PastedColumn(m_items.get(), "QUANTITY", true);
    const QStringList prices = qiro::parts::PastedColumn(m_items.get(), "PRICE", true);
    const QStringList units = qiro::parts::PastedColumn(m_items.get(), "UNITNAME", false);
    // The pasted rows were only the grid's; the server's lines replace them.
    if (temp_head_id <= 0 && !new_head(false)) {
        qmem_reread();
        return;
    }
    qiro::parts::TSaleArticleItems items;
    items.tempHeadId = temp_head_id;
    items.customerId = customer_id;
    items.numbers = numbers;
    items.quantities = quantities;
    items.prices = prices;
    items.units = units;
    // The pasted lines take the default store, the buyer and the rate from the form as they stand
    // now; a later change goes through the usual handlers.
    items.stockId = cdb_defstore->currentData().toInt();
    items.homeDecimals = m_homeDecimals;
    items.rate = rate().ToDouble();
    items.currencyDecimals = dm->GetCurrencyDecimals(cdb_currency->currentData().toInt());
    items.brandId = dm->OwnSiteData().brand_id;
    items.pasted = QStringLiteral("y");
    const QVariant reply = qiro::parts::WriteSaleArticleItems(items);
    // Part numbers the server did not know are reported, and the lines it did accept appear with
    // the reread.
    qiro::parts::TellUnknownPartNumbers(reply, true);
    items_changed = true;
    qmem_reread();
}

// Tells whether the window may close. With nothing to save, because it is view only or has no
// temporary head, it just gives up the lock.
bool Tshipment_v_frm::closeproc()
{
    if (!can_edit || temp_head_id <= 0) {
        m_voucher->release();
        return true;
    }
    // The session settles with the user what becomes of the temporary voucher and gets write_head
    // in case the head has to be stored first. Staying keeps the id and the lock as they are.
    const int answer = m_voucher->close(this, TTempVoucherSession::cqLong, [this](int &id) { return write_head(id); });
    if (answer == TTempVoucherSession::caStay)
        return false;
    // The voucher is no longer this window's, and OpenShipmentVoucher then reports head id 0 to
    // its caller.
    temp_head_id = 0;
    return true;
}

// Empties the note after a write and keeps the buyer with its address and name. The lock and ids
// go before showSums and rowChanged run, because both read the new state. Editing is switched on
// again for the next note.
void Tshipment_v_frm::form_clear()
{
    m_items->Close();
    m_voucher->release();
    temp_head_id = current_temp_id = default_book_id = shipment_id = 0;
    loading = false;
    can_edit = true;
    e_memo->clear();
    ce_agent->clear();
    agent_id = 0;
    exceptional_customer = false;
    // The next note is dated today, whatever day the last one was given.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        inv::SetOptionalDate(de_create_d, dm->GetServerDateTime().date());
    e_vnumber->setText(prefix);
    // A note written while the window was open stays its result for the caller's list.
    items_changed = false;
    showCurrency(homeCurrency(), Decimal(1));
    inv::SelectByKey(export_type, 1);
    showSums();
    rowChanged();
}

// Closing passes through closeproc. m_closing stops a second reject, for example from a key
// pressed while the question is open, from asking twice.
void Tshipment_v_frm::reject()
{
    if (m_closing)
        return;
    m_closing = true;
    const auto done = qScopeGuard([this] { m_closing = false; });
    // Starts as false, so the window stays open if closeproc fails inside run.
    bool close = false;
    run([this, &close] { close = closeproc(); });
    if (close)
        TZForm::reject();
}

bool Tshipment_v_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DbGrid1 && event->type() == QEvent::KeyPress) {
        // The lines would search for a typed plus; the keypad's plus adds a line.
        const auto *key = static_cast<QKeyEvent *>(event);
        // The key is swallowed even when no line can be added, or the grid would start a search
        // with it.
        if (key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier)) {
            if (B_new_rec->isEnabled())
                B_new_rec->click();
            return true;
        }
        if (RouteListKeyToButton(event, nullptr, b_mod_rec, B_new_rec, b_del_rec))
            return true;
    }
    // Ctrl+Enter and Delete in the item type and default stock boxes act on the current line.
    if ((watched == cdb_itemtype || watched == cdb_defstore) && event->type() == QEvent::KeyPress &&
        RouteListKeyToButton(event, nullptr, b_mod_rec, nullptr, b_del_rec))
        return true;
    // Notes the date before the user changes it. The change test and the undo in
    // currencyOrDateChanged both go by this value.
    if (watched == de_create_d && event->type() == QEvent::FocusIn)
        date_on_enter = inv::OptionalDate(de_create_d);
    // Leaving the buyer's box with a text and no buyer chooses one.
    if (watched == cb_customer && event->type() == QEvent::FocusOut && customer_id <= 0 &&
        !cb_customer->text().trimmed().isEmpty() && !b_cancel->hasFocus() && !loading)
        run([this] { cb_customerButtonClick(); });
    return TZForm::eventFilter(watched, event);
}

// Handles the keys that the focused control did not use itself.
void Tshipment_v_frm::keyPressEvent(QKeyEvent *event)
{
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        if (Tdata_mod *dm = Tdata_mod::Instance())
            run([this, dm] { dm->ShowPartInfoSearch(itemValue("ART_NUMBER").toString()); });
        return;
    }
    // Insert anywhere, or the keypad's plus outside the buyer and memo boxes, adds a line.
    const bool plus = event->key() == Qt::Key_Plus && (event->modifiers() & Qt::KeypadModifier) &&
                      !cb_customer->hasFocus() && !e_memo->hasFocus();
    // Both keys end here whether or not a line may be added, so they are not passed on while the
    // button is off.
    if (event->key() == Qt::Key_Insert || plus) {
        if (B_new_rec->isEnabled())
            B_new_rec->click();
        return;
    }
    TZForm::keyPressEvent(event);
}

// With the buyer already known the work goes on in the lines; otherwise it starts with choosing
// the buyer.
void Tshipment_v_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (customer_id > 0)
        DbGrid1->setFocus();
    else
        cb_customer->setFocus();
}

// Opens the window for a request and waits for it. The result tells whether a note was written or,
// when only printing was asked for, whether it was printed. The ids at closing go back through the
// request, except on a failed opening or a print.
bool OpenShipmentVoucher(TShipmentVoucherRequest &request)
{
    QWidget *owner = request.owner ? request.owner : QApplication::activeWindow();
    // The window the buyer orders window prepared in the session is used and then freed;
    // otherwise one of its own.
    TQiroSession *session = TQiroSession::Current();
    // The cast gives null for a form of another type under this name, and a window of its own is
    // then made.
    Tshipment_v_frm *form =
        session ? qobject_cast<Tshipment_v_frm *>(session->FindForm(QStringLiteral("shipment_v_frm"))) : nullptr;
    std::unique_ptr<Tshipment_v_frm> owned;
    if (!form) {
        owned = std::make_unique<Tshipment_v_frm>(owner);
        form = owned.get();
    }
    const bool kept = !owned;
    // Runs on each way out, including a failed Open. A window from the session is given back
    // there; one made here is freed by owned. What the caller needs has to be copied from the form
    // before the return.
    const auto remove = qScopeGuard([session, kept] {
        if (session && kept)
            session->RemoveForm(QStringLiteral("shipment_v_frm"));
    });
    if (!form->Open(request))
        return false;
    if (request.printOnly) {
        // Printed as it stands, the window never shown.
        bool printed = false;
        form->run([form, &printed] { printed = form->b_printClick(); });
        // The window was not shown, so closeproc does not run, and the lock taken in Open has to
        // be given up here.
        form->voucher()->release();
        request.printed = printed;
        return printed;
    }
    form->exec();
    // The counterpart of LoadFormDimensions in the constructor; a window that only prints leaves
    // the saved size alone.
    if (Tdata_mod::Instance())
        crm_Data_Mod()->SaveFormDimensions(form, QString(), true);
    form->voucher()->release();
    request.tempHeadId = form->temp_head_id;
    request.shipmentId = form->shipment_id;
    return form->written;
}
