/*
 * Edits one buyer order by way of a temporary voucher on the server. A written order is copied
 * into it, a new one gets its head when something first needs it, and the write turns the copy
 * into the order. Open reads the head into the fields; qmem_reread fetches the lines, and refresh,
 * v_sum and rowChanged derive sums and button states from them. temp_head_id names the copy,
 * border_head_id the written order, and the voucher session holds the locks, so the three have to
 * change together. While loading is set, field handlers stay quiet. The window runs modally or as
 * the hidden child of a counter voucher.
 */
#include "parts/buyorder/buyordv.h"
#include "base/clock.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "controls/zstylesheets.h"
#include "crm/customerevents.h"
#include "crm/partnercarddialogs.h"
#include "documents/print/voucherprint.h"
#include "framework/amounts.h"
#include "framework/appevents.h"
#include "framework/zizengine.h"
#include "invoicing/invoicingservices.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/messaging/messageviews.h"
#include "masterdata/register/masterregister.h"
#include "partners/creditcheck.h"
#include "partners/sentmessages.h"
#include "partners/shipmentaddress.h"
#include "parts/buyorder/borditem.h"
#include "parts/buyorder/buyorderlog.h"
#include "parts/buyorder/buyordkiegy.h"
#include "parts/common/cataloguecontrols.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/counter/quickwork.h"
#include "parts/store/orders/ecatshoppinglist.h"
#include "parts/temp/tempvouchersession.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/customerpdp.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/qirosession.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"
#include "shell/zizdm.h"
#include "vehicles/register/vhcform.h"
#include "workshop/partscatalogue.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>

using qiro::parts::TextArray;
using qiro::Decimal;
using qiro::parts::PartsText;
namespace inv = qiro::invoicing;
using namespace qiro::masterdata;

namespace {

// The items of kind 3 of the temporary voucher with what the order knows of them.
const char *const kItemSql =
    "select i.temp_id, i.temptype_id, i.item_no, i.art_id, i.tax_rate, i.tax_value, i.tax_id, i.description, "
    "i.quantity, i.price, i.value, i.discount_id, i.discount, i.memo, i.original_id, i.date1, i.date2, "
    "i.unit_id, "
    "i.agent_id, i.sup_order_type, i.to_id1 sup_order_cus, i.curr_price, i.curr_vat, i.curr_netto, "
    "i.dicount_to_price discont_price, i.add_charge, i.info_memo, i.projectguid, i.sell_price_1, "
    "i.item_date, i.refence_supl_price, i.pm_discount_id, i.sprint_sale_type_id, decode(i.deleted, 'y', "
    "'Storno', null) strno, "
    "nvl(b.complete_quantity, 0) * nvl(b.unit_multiplayer, 1) complete_quantity, "
    "nvl(b.reserved_quantity, 0) * nvl(b.unit_multiplayer, 1) reserved_quantity, b.order_state_id, "
    "nvl(b.unit_multiplayer, 1) unit_multiplayer, "
    "b.buyer_order_id, b.supplier_order_id, a.art_number, a.artgroup_id, nvl(g.def_deposit, 0) def_deposit, "
    // The order-arrived messages sent of the item (ZIZ 5, e-mail 12) and of its order (6, 13).
    "(select count(*) from ziz_event e join ziz_event_lnk l on l.event_id = e.id where e.ziz_type_id = 5 and "
    "e.event = '' || b.buyer_order_id) ziz_item, (select count(*) from ziz_event e join ziz_event_lnk l on "
    "l.event_id = e.id where e.ziz_type_id = 6 and e.event = '' || b.buyer_order_head_id) ziz_head, (select "
    "count(*) from ziz_event e join ziz_event_lnk l on l.event_id = e.id where e.ziz_type_id = 12 and "
    "e.event = "
    "'' || b.buyer_order_id) email_item, (select count(*) from ziz_event e join ziz_event_lnk l on "
    "l.event_id = "
    "e.id where e.ziz_type_id = 13 and e.event = '' || b.buyer_order_head_id) email_head, "
    // The part first ordered where another took its place, the line's unit, the part's
    // margin group (its own, else its group's) and minimum order quantity, the supplier
    // order the line is on and the kind of supplier order it asks for.
    "(select o.art_number from article o where o.art_id = b.original_art_id) original_art_number, "
    "(select u.code from art_unit u where u.unit_id = nvl(i.unit_id, a.unit_id)) unitname, "
    "(select m.description from margin m where m.margin_id = coalesce(a.margin_id, g.margin_id)) margin_name, "
    "a.min_order_quantity, (select prefix_str(h.order_prefix, h.order_year, h.order_serial) from supplier_order s "
    "join supplier_order_head h on h.supplier_order_head_id = s.supplier_order_head_id where s.supplier_order_id = "
    "b.supplier_order_id) sup_order_number, (select c.description from code_list c where c.list_name = "
    "'sup_order_type' and c.item_id = i.sup_order_type) sup_order_type_name, "
    // An exchange part's group, and the status of the repair order's work item a line
    // was ordered for.
    "is_artgroup_changepart(a.artgroup_id) is_artgroup_changepart, (select w.wkstat_id from work_item w where "
    "w.witem_id = b.witem_id) wkstat_id "
    "from move_temp_item i left join buyer_order b on b.buyer_order_id = i.original_id "
    "left join article a on a.art_id = i.art_id left join artgroup g on g.artgroup_id = a.artgroup_id "
    "where i.temp_head_id = :headid and i.temptype_id = 3 order by i.item_no, i.temp_id";

// The temporary head with what the form shows beside it: buyer, prefix rules, vehicle and the
// written order's state. order_state_id belongs to the copy and b_order_state_id to the written
// order; read_head keeps them apart as order_state and head_state. Supplier and supplier order
// type are stored on the lines, so the head takes the smallest value among its lines of kind 3,
// for the type only from values above zero.
const char *const kHeadSql =
    "select h.temp_head_id, h.prefix_id, h.prefix_year, h.prefix_serial, h.original_id, h.customer, "
    "h.cre_date, "
    "h.supply_voucher, h.memo, h.deposit inv_value, h.currency_id, h.rate, h.pexport export_type, "
    "h.order_state_id, h.insurance_id "
    "ins_id, "
    "h.agent_id, h.car_id, h.shipment_address_id, h.shipment_type_id, get_cus_name_by_id(h.insurance_id) "
    "contact_name, "
    "get_cus_name_by_id(h.agent_id) agent_name, (select min(i.sup_order_type) from move_temp_item i where "
    "i.temp_head_id = h.temp_head_id and i.temptype_id = 3 and i.sup_order_type > 0) sup_order_type, "
    "(select min(i.to_id1) from move_temp_item i where "
    "i.temp_head_id = "
    "h.temp_head_id and i.temptype_id = 3) sup_order_cus, ca.lic_plate_num, ca.vin_number, c.cus_name, "
    "c.cus_postcode, c.cus_city, c.cus_address, p.autoprint, p.warning_if_nullprice, "
    "p.prohibit_if_nullprice, "
    "p.order_type_id, b.order_state_id b_order_state_id, paramsname('ORDER_STATE', :lang, b.order_state_id) "
    "status, "
    "(select count(*) from buyer_order s where "
    "s.buyer_order_head_id = h.original_id and s.supplier_order_id is not null and nvl(s.order_state_id, 0) "
    "<> 90) "
    "suporder_count, (select x.partslistid from buyer_order_head_xentry x where x.temp_head_id = "
    "h.temp_head_id) "
    "partslistid, (select x.browserurl from buyer_order_head_xentry x where x.temp_head_id = h.temp_head_id) "
    "browserurl from move_temp_head h left join customer c on c.cus_id = h.customer left join prefix p "
    "on "
    "p.prefix_value = h.prefix_id left join buyer_order_head b on b.buyer_order_head_id = h.original_id left "
    "join car "
    "ca on ca.car_id = h.car_id where "
    "h.temp_head_id = :headid";

// A written order's number as the server writes it.
QString boOrderNumber(int orderId)
{
    // Prefix, year and serial are stored apart and joined by GetPrefixStr. Without a data module
    // the result is an empty string, which write_temp replaces by the plain order id.
    const QVariantMap order = RegisterQueryRow(
        QStringLiteral("select order_prefix, order_year, order_serial from buyer_order_head where "
                       "buyer_order_head_id = :o"),
        {{QStringLiteral("o"), orderId}});
    QString number;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->GetPrefixStr(order.value(QStringLiteral("ORDER_PREFIX")).toString(),
                         order.value(QStringLiteral("ORDER_YEAR")).toInt(),
                         order.value(QStringLiteral("ORDER_SERIAL")).toInt(), number);
    return number.trimmed();
}


} // namespace

// Builds and connects the widgets and leaves the form empty; it reads no order. Open has to
// follow, and it may run again on the same form, as it does after saving or after sending the
// order to the partner system.
TBuyer_order_vou_frm::TBuyer_order_vou_frm(const TBuyerOrderVoucherRequest &request, QWidget *owner)
    : TZForm(owner), edit_mode(request.editable), permit_mode(false), reserve_mode(request.reservation),
      notify_mode(request.notify)
{
    // OpenBuyerOrderVoucher asks the session for the hidden window under this same name, so the
    // two strings have to stay equal.
    SetName(QStringLiteral("Buyer_order_vou_frm"));
    setWindowTitle(PartsText(0, "Vevői rendelés"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // The decimals of the home currency, 2 without a data module. They shape the amounts shown in
    // the form and go along as the rounding argument of the server calls that compute values.
    m_homeDecimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    m_voucher = std::make_unique<TTempVoucherSession>(dm);
    // The query is tied to m_source here because the grid below is built on that source. Its one
    // parameter, headid, is set by qmem_reread before each opening.
    m_items = qiro::parts::NewTempItemQuery(kItemSql, m_source);
    // Filling and clearing the boxes further down sends change signals once the handlers are
    // connected. With loading set, those handlers neither mark the order as changed nor call the
    // server; the last step of the constructor clears it.
    loading = true;

    ce_cus_name = new TZComboEdit(this);
    ce_cus_name->setObjectName(QStringLiteral("ce_cus_name"));
    // The buyer's event history.
    ZSpeedButton1 = inv::NewButton(this, "ZSpeedButton1", 0, "!");
    ZSpeedButton1->setMaximumWidth(28);
    m_cus_address = new QPlainTextEdit(this);
    m_cus_address->setObjectName(QStringLiteral("m_cus_address"));
    m_cus_address->setReadOnly(true);
    m_cus_address->setMaximumHeight(60);
    e_order_number = new QLineEdit(this);
    e_order_number->setObjectName(QStringLiteral("e_order_number"));
    e_order_number->setReadOnly(true);
    de_orderdate = inv::NewOptionalDateEdit(this, "de_orderdate");
    e_cus_ord_num = new QLineEdit(this);
    e_cus_ord_num->setObjectName(QStringLiteral("e_cus_ord_num"));
    de_est_date = inv::NewOptionalDateEdit(this, "de_est_date");
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    const auto chooserEdit = [this](const char *name) {
        auto *edit = new TZComboEdit(this);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    ce_cus_contact = chooserEdit("ce_cus_contact");
    ce_agent = chooserEdit("ce_agent");
    ce_supplier = chooserEdit("ce_supplier");
    dbc_order_type = new QComboBox(this);
    dbc_order_type->setObjectName(QStringLiteral("dbc_order_type"));
    // The blank entry carries 0, no type. selectOrderType falls back to it, and it also takes a
    // count of 1 as the sign that the list has not been read yet, so adding another entry here
    // would keep the list from loading.
    dbc_order_type->addItem(QString(), 0);
    eb_lic_plate_num = chooserEdit("eb_lic_plate_num");
    eb_lic_plate_num->SetCharCase2(TZEdit::ecUpperCase);
    eb_lic_plate_num->setMaxLength(10);
    eb_vin = new TZEdit(this);
    eb_vin->setObjectName(QStringLiteral("eb_vin"));
    static_cast<TZEdit *>(eb_vin)->SetCharCase2(TZEdit::ecUpperCase);
    eb_vin->setMaxLength(17);
    eb_fin = new TZEdit(this);
    eb_fin->setObjectName(QStringLiteral("eb_fin"));
    static_cast<TZEdit *>(eb_fin)->SetCharCase2(TZEdit::ecUpperCase);
    eb_fin->setMaxLength(17);
    btn_sh_addr = inv::NewButton(this, "btn_sh_addr", 0, "Szállítási cím");
    export_type = new QComboBox(this);
    export_type->setObjectName(QStringLiteral("export_type"));
    l_export_type = new QLabel(PartsText(0, "Értékesítés iránya"), this);
    // The way the parts go to the buyer, asked where shipping is charged.
    dbc_shipment_type = new QComboBox(this);
    dbc_shipment_type->setObjectName(QStringLiteral("dbc_shipment_type"));
    // The blank entry stands for no shipping mode. read_head ends up on it when a stored id is not
    // in the list: findData then gives -1, which std::max raises to 0.
    dbc_shipment_type->addItem(QString(), 0);
    for (const QVariantMap &r : RegisterQueryRows(QStringLiteral("select item_id, description from code_list where "
                                                                 "list_name = 'shipment_type' and deleted is null "
                                                                 "order by item_id")))
        dbc_shipment_type->addItem(r.value(QStringLiteral("DESCRIPTION")).toString(), r.value(QStringLiteral("ITEM_ID")));
    l_shipment_type = new QLabel(PartsText(1011418, "Szállítási mód"), this);
    // The order's currency and rate, shown as the order keeps them.
    cdb_currency = new QComboBox(this);
    cdb_currency->setObjectName(QStringLiteral("cdb_currency"));
    cdb_currency->setEnabled(false);
    ne_rate = new QLineEdit(this);
    ne_rate->setObjectName(QStringLiteral("ne_rate"));
    ne_rate->setReadOnly(true);
    ne_rate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e_status = new QLineEdit(this);
    e_status->setObjectName(QStringLiteral("e_status"));
    e_status->setReadOnly(true);
    ce_deposit = new QLineEdit(this);
    ce_deposit->setObjectName(QStringLiteral("ce_deposit"));
    // Invoice numbers are upper case, as the server keeps them.
    auto *oldInvoice = new TZEdit(this);
    oldInvoice->SetCharCase2(TZEdit::ecUpperCase);
    e_old_dep_invoice = oldInvoice;
    e_old_dep_invoice->setObjectName(QStringLiteral("e_old_dep_invoice"));
    l_dep_invoice = new QLabel(this);
    l_dep_invoice->setObjectName(QStringLiteral("l_dep_invoice"));
    l_proposed_deposit = new QLabel(this);
    l_proposed_deposit->setObjectName(QStringLiteral("l_proposed_deposit"));
    l_netto = new QLabel(this);
    l_netto->setObjectName(QStringLiteral("l_netto"));
    l_vat = new QLabel(this);
    l_vat->setObjectName(QStringLiteral("l_vat"));
    l_brutto = new QLabel(this);
    l_brutto->setObjectName(QStringLiteral("l_brutto"));
    chk_print = new QCheckBox(PartsText(1094630, "Print after write"), this);
    chk_print->setObjectName(QStringLiteral("chk_print"));
    chk_disc_toprice = new QCheckBox(PartsText(0, "Engedményt egységárra"), this);
    chk_disc_toprice->setObjectName(QStringLiteral("chk_disc_toprice"));
    // The installation's setting is just the starting value. The user may change it, and the
    // choice goes with each new line and each import of part numbers. form_clear leaves it alone,
    // so it also survives a reopening of the order in the same window.
    chk_disc_toprice->setChecked(dm && dm->GetSysParamFlag(QStringLiteral("discount_to_price")));

    const auto consent = [this](const char *name, const char *caption) {
        auto *box = new QCheckBox(PartsText(0, caption), this);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    chk_ziz_1 = consent("chk_ziz_1", "ZIZ tételenként");
    chk_ziz_all = consent("chk_ziz_all", "ZIZ a teljes rendelésről");
    chk_email_1 = consent("chk_email_1", "E-mail tételenként");
    chk_email_all = consent("chk_email_all", "E-mail a teljes rendelésről");
    chk_all = consent("chk_all", "Select all items");
    btn_send_ziz = inv::NewButton(this, "btn_send_ziz", 0, "ZIZ Rendelés megérkezett");
    btn_send_email = inv::NewButton(this, "btn_send_email", 0, "E-mail Rendelés megérkezett");
    btn_view_ziz = inv::NewButton(this, "btn_view_ziz", 0, "ZIZ megtekintése");
    btn_view_email = inv::NewButton(this, "btn_view_email", 0, "E-mail megtekintése");

    DbGrid1 = PartsListGrid(this, "DbGrid1", m_source.get(),
                            {{"ITEM_NO", 0, "Tétel"},
                             {"ART_NUMBER", 0, "Cikkszám"},
                             {"ORIGINAL_ART_NUMBER", 0, "Eredeti cikkszám"},
                             {"DESCRIPTION", 0, "Megnevezés"},
                             {"QUANTITY", 0, "Rendelt"},
                             {"COMPLETE_QUANTITY", 0, "Beérkezett"},
                             {"RESERVED_QUANTITY", 0, "Foglalt"},
                             {"UNITNAME", 0, "Me."},
                             {"CURR_PRICE", 0, "Nettó egységár"},
                             {"DISCOUNT", 0, "Engedmény %"},
                             {"MARGIN_NAME", 0, "Árréscsoport"},
                             {"STRNO", 0, "Storno"},
                             {"MEMO", 0, "Megjegyzés"},
                             {"INFO_MEMO", 0, "Info"},
                             {"DATE2", 0, "Tervezett dátum"},
                             {"SUP_ORDER_NUMBER", 0, "Szállítói rendelés"},
                             {"SUP_ORDER_TYPE_NAME", 2300004, "Szállítói Rendelés tipus"},
                             {"MIN_ORDER_QUANTITY", 0, "Min. rendelési menny."}});
    DbGrid1->SetMultiSelect(true);
    if (TZcxGridDBColumn *part = DbGrid1->ColumnByFieldName(QStringLiteral("ART_NUMBER")))
        part->ContentBold = true;
    // With the filter in place eventFilter sees the list's key presses before the list handles
    // them, which is how the keyboard reaches the item buttons.
    DbGrid1->installEventFilter(this);
    DbGrid1->OptionsData.OnAfterPaste = [this](TZcxGridDBTableView *) { DbGrid1OptionsDataAfterPaste(); };

    B_new_rec = inv::NewButton(this, "B_new_rec", 0, "Új tétel");
    b_mod_rec = inv::NewButton(this, "b_mod_rec", 1000033, "Modify");
    b_del_rec = inv::NewButton(this, "b_del_rec", 1000141, "Delete");
    b_deleteall = inv::NewButton(this, "b_deleteall", 0, "Összes törlése");
    b_Ok = inv::NewButton(this, "b_Ok", 1000035, "Ok");
    b_save = inv::NewButton(this, "b_save", 0, "Mentés");
    b_close = inv::NewButton(this, "b_close", 1000036, "Cancel");
    b_ertesit = inv::NewButton(this, "b_ertesit", 1003958, "Kiértesít");
    btn_reserves = inv::NewButton(this, "btn_reserves", 0, "Foglalások");
    b_print = inv::NewButton(this, "b_print", 0, "Nyomtatás");
    btn_style_help = inv::NewButton(this, "btn_style_help", 0, "?");
    b_showkiegy = inv::NewButton(this, "b_showkiegy", 0, "Kiegyenlítések");
    b_log = inv::NewButton(this, "b_log", 0, "Napló");
    btn_workform = inv::NewButton(this, "btn_workform", 0, "Munkalapra");
    b_pel_plv = inv::NewButton(this, "b_pel_plv", 0, "Rendelés küldés");
    chk_uses_xentry = new QCheckBox(QStringLiteral("XENTRY"), this);
    chk_uses_xentry->setObjectName(QStringLiteral("chk_uses_xentry"));
    b_start_EPC = inv::NewButton(this, "b_start_EPC", 1012097, "EPC hívás");
    btnECAT = inv::NewButton(this, "btnECAT", 0, "Bevásárló lista import");
    l_xentry_id = new QLabel(QStringLiteral("XENTRY ID"), this);
    e_xentry_id = new QLineEdit(this);
    e_xentry_id->setObjectName(QStringLiteral("e_xentry_id"));
    e_xentry_id->setReadOnly(true);
    btn_xentry_edit = inv::NewButton(this, "btn_xentry_edit", 0, "Bevásárló lista szerkesztése");
    b_del_xentry_list = inv::NewButton(this, "b_del_xentry_list", 0, "Bevásárló lista törlése");

    auto *head = new QGridLayout;
    int row = 0;
    // A caption and its field take two grid columns: column 0 fills grid columns 0 and 1, column 1
    // fills 2 and 3. row is captured by reference, so each ++row moves these calls and the direct
    // addWidget calls down together.
    const auto add = [&](int column, const char *caption, QWidget *field) {
        head->addWidget(new QLabel(PartsText(0, caption), this), row, column * 2);
        head->addWidget(field, row, column * 2 + 1);
    };
    add(0, "Vevő", ce_cus_name);
    head->addWidget(ZSpeedButton1, row, 4);
    add(1, "Rendelés szám", e_order_number);
    ++row;
    head->addWidget(m_cus_address, row, 1);
    add(1, "Rendelés dátuma", de_orderdate);
    ++row;
    add(0, "Vevői rendelésszám", e_cus_ord_num);
    add(1, "Tervezett szállítás", de_est_date);
    ++row;
    add(0, "Megjegyzés", e_memo);
    head->addWidget(l_export_type, row, 2);
    head->addWidget(export_type, row, 3);
    ++row;
    head->addWidget(l_shipment_type, row, 2);
    head->addWidget(dbc_shipment_type, row, 3);
    ++row;
    add(0, "Státusz", e_status);
    add(1, "Előleg", ce_deposit);
    ++row;
    add(0, "Régi előlegszámla", e_old_dep_invoice);
    head->addWidget(l_dep_invoice, row, 2, 1, 2);
    ++row;
    add(0, "Kapcsolattartó", ce_cus_contact);
    l_agent = new QLabel(PartsText(0, "Ügynök"), this);
    head->addWidget(l_agent, row, 2);
    head->addWidget(ce_agent, row, 3);
    ++row;
    add(0, "Rendszám", eb_lic_plate_num);
    l_supplier = new QLabel(PartsText(0, "Szállító"), this);
    head->addWidget(l_supplier, row, 2);
    head->addWidget(ce_supplier, row, 3);
    ++row;
    l_order_type = new QLabel(PartsText(0, "Szállítói rendelés típusa"), this);
    head->addWidget(l_order_type, row, 2);
    head->addWidget(dbc_order_type, row, 3);
    ++row;
    add(0, "Alvázszám", eb_vin);
    head->addWidget(btn_sh_addr, row, 3);
    ++row;
    add(0, "Pénznem", cdb_currency);
    add(1, "Árfolyam", ne_rate);
    auto *sums = new QHBoxLayout;
    for (const auto &[caption, label] :
         {std::pair{"Nettó:", l_netto}, std::pair{"ÁFA:", l_vat}, std::pair{"Bruttó:", l_brutto},
          std::pair{"Javasolt előleg:", l_proposed_deposit}}) {
        sums->addWidget(new QLabel(PartsText(0, caption), this));
        label->setMinimumWidth(90);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sums->addWidget(label);
    }
    sums->addStretch(1);
    sums->addWidget(chk_disc_toprice);
    sums->addWidget(chk_print);
    auto *messages = new QHBoxLayout;
    for (QCheckBox *box : {chk_ziz_1, chk_ziz_all, chk_email_1, chk_email_all})
        messages->addWidget(box);
    messages->addWidget(btn_send_ziz);
    messages->addWidget(btn_send_email);
    messages->addWidget(btn_view_ziz);
    messages->addWidget(btn_view_email);
    messages->addStretch(1);
    // The parts catalogue's controls (Mercedes sessions) on a row of their own.
    auto *catalogueRow = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{chk_uses_xentry, b_start_EPC, btnECAT, l_xentry_id,
                                                       e_xentry_id, btn_xentry_edit, b_del_xentry_list})
        catalogueRow->addWidget(w);
    catalogueRow->addStretch(1);
    catalogueRow->addWidget(chk_all);
    catalogueRow->addWidget(btn_style_help);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b :
         {b_ertesit, btn_reserves, B_new_rec, b_mod_rec, b_del_rec, b_deleteall, b_showkiegy, b_log, b_print,
          btn_workform, b_pel_plv})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton *b : {b_save, b_Ok, b_close})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(sums);
    layout->addLayout(messages);
    layout->addLayout(catalogueRow);
    layout->addWidget(DbGrid1, 1);
    layout->addLayout(buttons);
    resize(1180, 640);
    // The size and the columns the user last left the order in.
    LoadVoucherLayout(this, QStringLiteral("BUYORDV_GRID"), DbGrid1);
    // The margin group only to those who may see it, whatever layout was kept.
    DbGrid1->ColumnByFieldName(QStringLiteral("MARGIN_NAME"))
        ->SetVisible(HasRight(QStringLiteral("view_rabbat_code"), false));

    // The two lists have to be filled before form_clear runs at the end of the constructor, since
    // it selects the home currency and the first sales direction from them.
    inv::FillCurrencyNames(cdb_currency);
    inv::FillExportTypes(export_type);

    connect(ce_cus_name, &TZCustomComboEdit::OnButtonClick, this,
            [this] { run([this] { ce_cus_nameButtonClick(); }); });
    connect(ce_cus_contact, &TZCustomComboEdit::OnButtonClick, this,
            [this] { run([this] { ce_cus_contactButtonClick(); }); });
    connect(ce_agent, &TZCustomComboEdit::OnButtonClick, this,
            [this] { run([this] { ce_agentButtonClick(); }); });
    connect(ce_supplier, &TZCustomComboEdit::OnButtonClick, this,
            [this] { run([this] { ce_supplierButtonClick(); }); });
    connect(eb_lic_plate_num, &TZCustomComboEdit::OnButtonClick, this,
            [this] { run([this] { eb_lic_plate_numButtonClick(); }); });
    connect(btn_sh_addr, &QPushButton::clicked, this, [this] { run([this] { btn_sh_addrClick(); }); });
    // Typing clears what was chosen.
    for (auto [edit, id] : {std::pair{ce_cus_contact, &contact_id}, std::pair{ce_agent, &agent_id},
                            std::pair{eb_lic_plate_num, &car_id}})
        connect(edit, &QLineEdit::textEdited, this, [this, id = id] {
            // textEdited comes from the user's typing and not from setText, so a text written by a
            // chooser keeps the id stored with it. A name that was typed and not chosen goes out
            // with the id 0.
            if (loading)
                return;
            *id = 0;
            unchanged = false;
        });
    connect(ce_supplier, &QLineEdit::textEdited, this, [this] {
        // The supplier is also kept on the lines, so typing goes through setSupplier, which clears
        // it there as well. Further keystrokes find the supplier already 0 and return without
        // another server call.
        if (!loading)
            run([this] { setSupplier(0); });
    });
    connect(ce_cus_name, &QLineEdit::textEdited, this, [this] {
        if (loading)
            return;
        // The typed name has no partner behind it yet. verifyBeforeWrite refuses the order while
        // the id is 0, so a buyer has to be chosen before it can be written.
        cus_id = 0;
        unchanged = false;
    });
    for (QLineEdit *e : {e_memo, e_cus_ord_num, e_old_dep_invoice})
        connect(e, &QLineEdit::textEdited, this, [this] { unchanged = false; });
    connect(dbc_shipment_type, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading)
            unchanged = false;
    });
    {
        Tdata_mod *dm = Tdata_mod::Instance();
        // Hiding the box does not empty it: write_head still takes its current entry. A shipping
        // mode the order already has is therefore kept on a write, as long as its id is in the
        // list, even where the installation does not show the field.
        const bool shipping = dm && dm->GetSysParamInt(QStringLiteral("shipment_rezsi")) > 0;
        dbc_shipment_type->setVisible(shipping);
        l_shipment_type->setVisible(shipping);
    }
    connect(ce_deposit, &QLineEdit::textEdited, this, [this] {
        // From now on v_sum leaves the deposit alone, even where the installation fills in the
        // proposed amount by itself. The red text marks the amount as the user's own. setText does
        // not send textEdited, so amounts set by code do not count as typed.
        deposit_typed = true;
        unchanged = false;
        ce_deposit->setStyleSheet(QStringLiteral("color: red"));
    });
    connect(de_est_date, &QDateEdit::dateChanged, this, [this] {
        // Without a temporary head there are no lines to date: the date waits in the field, and
        // B_new_recClick passes it to each new line. With a head the server puts it on the lines
        // and the list is read again.
        if (loading || temp_head_id <= 0)
            return;
        unchanged = false;
        const QDate date = inv::OptionalDate(de_est_date);
        // Clearing the field sends nothing, so the lines keep the dates they have.
        if (!date.isValid())
            return;
        run([this, date] {
            RunRegisterProc(
                QStringLiteral("update_move_temp_estdate"),
                {{QStringLiteral("pid"), temp_head_id}, {QStringLiteral("pdate"), inv::VoucherDay(date)}});
            qmem_reread();
        });
    });
    connect(export_type, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading)
            run([this] { export_typeKeyValueChanged(); });
    });
    connect(B_new_rec, &QPushButton::clicked, this, [this] { run([this] { B_new_recClick(); }); });
    connect(b_mod_rec, &QPushButton::clicked, this, [this] { run([this] { b_mod_recClick(); }); });
    connect(b_del_rec, &QPushButton::clicked, this, [this] { run([this] { b_del_recClick(); }); });
    connect(b_deleteall, &QPushButton::clicked, this, [this] { run([this] { b_deleteallClick(); }); });
    // OK and Save share one method; the argument says whether the window stays open on the written
    // order.
    connect(b_Ok, &QPushButton::clicked, this, [this] { run([this] { b_OkClick(false); }); });
    connect(b_save, &QPushButton::clicked, this, [this] { run([this] { b_OkClick(true); }); });
    connect(b_close, &QPushButton::clicked, this, [this] { run([this] { b_closeClick(); }); });
    connect(b_ertesit, &QPushButton::clicked, this, [this] { run([this] { b_ertesitClick(); }); });
    connect(btn_send_ziz, &QPushButton::clicked, this, [this] { run([this] { btn_send_zizClick(false); }); });
    connect(btn_workform, &QPushButton::clicked, this, [this] { run([this] { btn_workformClick(); }); });
    connect(b_pel_plv, &QPushButton::clicked, this, [this] { run([this] { b_pel_plvClick(); }); });
    {
        // The partner system's order send, for its system type and right.
        Tdata_mod *dm = Tdata_mod::Instance();
        // Kept in a member because the cell painting further down asks for it whenever a cell of
        // the minimum quantity column is drawn.
        m_systemType = dm ? dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) : 0;
        b_pel_plv->setVisible(m_systemType == 5 &&
                              HasRight(QStringLiteral("secmf_plv_order_send_to_pel"), false));
    }
    connect(btn_view_ziz, &QPushButton::clicked, this, [this] { run([this] { btn_view_zizClick(false); }); });
    connect(btn_view_email, &QPushButton::clicked, this, [this] { run([this] { btn_view_zizClick(true); }); });
    connect(btn_send_email, &QPushButton::clicked, this,
            [this] { run([this] { btn_send_zizClick(true); }); });
    for (QCheckBox *box : {chk_ziz_1, chk_ziz_all, chk_email_1, chk_email_all})
        connect(box, &QCheckBox::clicked, this, [this, box] { run([this, box] { chk_zizClick(box); }); });
    connect(chk_all, &QCheckBox::clicked, this, [this] {
        if (chk_all->isChecked())
            DbGrid1->SelectAll();
        else
            DbGrid1->ClearSelection();
    });
    connect(btn_reserves, &QPushButton::clicked, this, [this] { run([this] { btn_reservesClick(); }); });
    connect(b_print, &QPushButton::clicked, this, [this] { run([this] { b_printClick(); }); });
    connect(chk_uses_xentry, &QCheckBox::clicked, this, [this] { chk_uses_xentryClick(); });
    connect(b_start_EPC, &QPushButton::clicked, this, [this] { run([this] { b_start_EPCClick(); }); });
    connect(btnECAT, &QPushButton::clicked, this, [this] { run([this] { btnECATClick(); }); });
    connect(btn_xentry_edit, &QPushButton::clicked, this, [this] { catalogue.EditList(); });
    connect(b_del_xentry_list, &QPushButton::clicked, this, [this] { run([this] { b_del_xentry_listClick(); }); });
    {
        // Mercedes mode: the system's brands name Mercedes while no main brand is required,
        // or the brand the main window works in does.
        Tdata_mod *dm = Tdata_mod::Instance();
        // Mercedes mode alone is enough for the import button. The XENTRY box and the catalogue
        // start also need the server interface, and the box starts ticked wherever it is shown.
        mercedes_mode = CatalogueMercedesMode();
        has_xentry = dm && dm->CheckInterface(QStringLiteral("MercedesXentryDmsInterface"));
        chk_uses_xentry->setVisible(mercedes_mode && has_xentry);
        chk_uses_xentry->setChecked(mercedes_mode && has_xentry);
        b_start_EPC->setVisible(mercedes_mode && has_xentry);
        // Outside Mercedes mode the import reads the ECAT shopping lists, when the server has them.
        btnECAT->setVisible(mercedes_mode || (dm && dm->CheckInterface(QStringLiteral("ECATInterface"))));
        // setChecked does not send clicked, so the handler is called by hand to bring the other
        // catalogue controls in line with the box.
        chk_uses_xentryClick();
        showXentryList();
    }
    // The legend of the items' colours.
    connect(btn_style_help, &QPushButton::clicked, this, [this] {
        TPartsServices::ShowStyleHelp(this, {43, 67, 70, 73, 40, 148}, {});
    });
    // A line's colour follows from its order state, whether it has a part, and a zero price where
    // the prefix warns of one or forbids it. A style of 0 keeps the list's own colours.
    DbGrid1->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        const int style = qiro::parts::BuyerOrderRowStyle(
            rowValue(row, "ORDER_STATE_ID").toInt(), permit_mode, rowValue(row, "ART_ID").toInt(),
            nullprice_warning || nullprice_prohibit,
            Decimal::FromVariant(rowValue(row, "CURR_PRICE")).IsZero(), 0);
        if (style > 0)
            ApplyGridRowStyle(text, brush, style, selected, DbGrid1->hasFocus());
    };
    connect(ZSpeedButton1, &QPushButton::clicked, this, [this] {
        if (cus_id > 0)
            run([this] { ShowCustomerEvents(cus_id); });
    });
    // On a partner-system installation a line not ordered in whole multiples of its part's
    // minimum order quantity shows that quantity in red.
    DbGrid1->OnCustomDrawCell = [this](int row, int column, bool, QColor &text, QColor &) {
        const TZcxGridDBColumn *minimum = DbGrid1->ColumnByFieldName(QStringLiteral("MIN_ORDER_QUANTITY"));
        if (!minimum || column != minimum->Index() || m_systemType != 5)
            return;
        const Decimal least = Decimal::FromVariant(rowValue(row, "MIN_ORDER_QUANTITY"));
        const Decimal ordered = Decimal::FromVariant(rowValue(row, "QUANTITY"));
        if (const Decimal times = ordered / least; !least.IsZero() && times != times.Truncated(0))
            text = Qt::red;
    };
    connect(b_showkiegy, &QPushButton::clicked, this,
            [this] { run([this] { ShowBuyerOrderSettlements(itemValue("ORIGINAL_ID").toInt(), this); }); });
    connect(b_log, &QPushButton::clicked, this, [this] {
        run([this] {
            ShowBuyerOrderItemLog(itemValue("ORIGINAL_ID").toInt(), itemValue("ITEM_NO").toString(),
                                  itemValue("ART_NUMBER").toString(), this);
        });
    });
    // The signal also comes while refresh puts the focus back. loading is set then, so rowChanged
    // returns at once, and refresh calls it itself when the right line is focused.
    connect(DbGrid1, &TZcxGridDBTableView::FocusedRowChanged, this, [this] { rowChanged(); });
    connect(DbGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        // b_mod_recClick tests for a current line and not for the button's state, so the button is
        // asked here. Without this a double click would open lines that rowChanged has closed,
        // such as exchange parts.
        if (b_mod_rec->isEnabled())
            run([this] { b_mod_recClick(); });
    });
    form_clear();
    loading = false;
}

TBuyer_order_vou_frm::~TBuyer_order_vou_frm() = default;

void TBuyer_order_vou_frm::run(const std::function<void()> &work)
{
    // The work runs inside the framework's event runner together with this form, so an exception
    // from it, like the one showWriteError throws for an unknown refusal, arises there and not
    // straight in a Qt slot.
    TZAppEventsList::Run(this, work);
}

// A list row is translated into a record position first, as the two need not agree. A closed
// query, a negative row, an unknown field or a position outside the records gives an invalid
// QVariant, which the callers read as 0 or as empty text. That lets rowChanged run on an empty
// list without tests of its own.
QVariant TBuyer_order_vou_frm::rowValue(int row, const char *field) const
{
    if (!m_items->Active() || row < 0)
        return QVariant();
    const int position = DbGrid1->RowPosition(row);
    const TField *f = m_items->FindField(QString::fromLatin1(field));
    return f && position >= 0 && position < m_items->RecordCount() ? m_items->ValueAt(position, f)
                                                                   : QVariant();
}

// The same lookup for the focused line. Since the focus decides what is read, a method that needs
// a certain line has to move the focus there first, as verifyBeforeWrite does.
QVariant TBuyer_order_vou_frm::itemValue(const char *field) const
{
    return rowValue(DbGrid1->FocusedRowIndex(), field);
}

// Puts fields and members back to an empty order. It neither releases a lock nor drops a copy, it
// just forgets temp_head_id; a copy still open has to be written or closed before. Members that
// Open sets from its request, such as border_head_id and edit_mode, are left alone. The callers
// set loading first, because the date and the boxes send change signals here.
void TBuyer_order_vou_frm::form_clear()
{
    m_items->Close();
    cus_id = 0;
    temp_head_id = 0;
    temp_item_id = 0;
    head_state = 0;
    order_state = 0;
    suporder_count = 0;
    head_deposit = Decimal();
    deposit_value = Decimal();
    prefix_value.clear();
    has_deposit_invoices = false;
    unchanged = false;
    items_changed = false;
    deposit_typed = false;
    last_discount_id = 0;
    last_discount = Decimal();
    m_prefixYear = m_prefixSerial = 0;
    dbc_shipment_type->setCurrentIndex(0);
    ce_cus_name->clear();
    m_cus_address->clear();
    contact_id = agent_id = supplier_id = car_id = ship_address_id = 0;
    // No buyer has the id -1, so the next v_sum reads the deposit rule afresh, even for the same
    // buyer as before or for none.
    m_depositRuleBuyer = -1;
    selectOrderType(defaultSupOrderType());
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{ce_cus_contact, ce_agent, ce_supplier,
                                                           eb_lic_plate_num, eb_vin, eb_fin})
        e->clear();
    e_memo->clear();
    e_cus_ord_num->clear();
    e_status->clear();
    e_old_dep_invoice->clear();
    l_dep_invoice->clear();
    catalogue = TPartsCatalogueLink();
    showXentryList();
    showCurrency(0, Decimal());
    l_proposed_deposit->clear();
    ce_deposit->setText(QStringLiteral("0"));
    ce_deposit->setStyleSheet(QString());
    inv::SetOptionalDate(de_orderdate, qiro::ClockToday());
    inv::SetOptionalDate(de_est_date, QDate());
    export_type->setCurrentIndex(0);
    // These buttons start switched off and are set again by refresh and rowChanged after the lines
    // have been read. The button for new items is missing here because it follows from the head,
    // in updateNewItemButton.
    for (QWidget *w : std::initializer_list<QWidget *>{b_mod_rec, b_del_rec, b_deleteall, b_Ok, b_save,
                                                       b_showkiegy, b_log, b_ertesit, btn_reserves, b_print})
        w->setEnabled(false);
    m_sums = {};
    l_netto->setText(QStringLiteral("0"));
    l_vat->setText(QStringLiteral("0"));
    l_brutto->setText(QStringLiteral("0"));
}

// Has the server copy the written order into a temporary voucher. For an order opened for editing
// the lock comes first, so that the copy is not taken from an order another user is changing; a
// viewed order is copied without that lock. temp_head_id is set on success alone, so after a false
// return there is no copy to close.
bool TBuyer_order_vou_frm::write_temp()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString number = boOrderNumber(border_head_id);
    // The order number goes with the locks as their text, so it is set before the first lock is
    // asked for. If no number can be made, the plain id serves instead.
    m_voucher->SetLockInfo(number.isEmpty() ? QString::number(border_head_id) : number);
    if (edit_mode && !m_voucher->lockSource(QStringLiteral("BUYER_ORDER_HEAD"), border_head_id))
        return false;
    m_voucher->SetSourceDocument(border_head_id, 0, 0);
    const QVariantMap out = RunRegisterProc(QStringLiteral("READ_BUYER_ORDER"),
                                            {{QStringLiteral("pid"), border_head_id},
                                             {QStringLiteral("puser"), dm ? dm->LoggedUserData().id : 0},
                                             {QStringLiteral("pdec"), m_homeDecimals}},
                                            {QStringLiteral("tempid")});
    const int temp = out.value(QStringLiteral("tempid")).toInt();
    // The procedure reports a refusal through tempid, with one message for 0 and another for a
    // negative value. Both ways the lock taken above is given back here, since no copy exists that
    // closeproc could later close.
    if (temp == 0) {
        AppMessageDlg(PartsText(1003454, "A rendelés nem olvasható be!"), mtWarning, mbOK);
        m_voucher->release();
        return false;
    }
    if (temp < 0) {
        AppMessageDlg(PartsText(1003455, "Számla rögzítése"), mtWarning, mbOK);
        m_voucher->release();
        return false;
    }
    temp_head_id = temp;
    return true;
}

// Loads a temporary head into fields and members. Besides Open, new_head uses it right after
// writing a head from the same fields, so a field that write_head stores must be read here too, or
// the user's entry would vanish when the first line is added. If the head is not found, the form
// stays as it is.
void TBuyer_order_vou_frm::read_head(int headId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap h =
        RegisterQueryRow(QString::fromLatin1(kHeadSql), {{QStringLiteral("headid"), headId},
                                                         {QStringLiteral("lang"), RegisterLanguageId()}});
    if (h.isEmpty())
        return;
    // Open calls this with loading already set and still has fields to fill afterwards. The guard
    // puts back the former value instead of a plain false, so the handlers stay quiet until Open
    // is done.
    const bool was = loading;
    loading = true;
    const auto restore = qScopeGuard([this, was] { loading = was; });
    prefix_value = h.value(QStringLiteral("PREFIX_ID")).toString();
    m_prefixYear = h.value(QStringLiteral("PREFIX_YEAR")).toInt();
    m_prefixSerial = h.value(QStringLiteral("PREFIX_SERIAL")).toInt();
    // A serial of 1 or more means the order has its number. Below that the field keeps the text it
    // has, or shows the bare prefix when it is empty.
    if (m_prefixSerial >= 1 && dm) {
        QString number;
        dm->GetPrefixStr(prefix_value, m_prefixYear, m_prefixSerial, number);
        e_order_number->setText(number.trimmed());
    } else if (e_order_number->text().isEmpty()) {
        e_order_number->setText(prefix_value);
    }
    // The prefix stores its switches as text, and any text at all counts as set.
    nullprice_warning = !h.value(QStringLiteral("WARNING_IF_NULLPRICE")).toString().isEmpty();
    nullprice_prohibit = !h.value(QStringLiteral("PROHIBIT_IF_NULLPRICE")).toString().isEmpty();
    prefix_order_type = h.value(QStringLiteral("ORDER_TYPE_ID")).toInt();
    cus_id = h.value(QStringLiteral("CUSTOMER")).toInt();
    ce_cus_name->setText(h.value(QStringLiteral("CUS_NAME")).toString());
    m_cus_address->setPlainText(cus_id > 0 ? qiro::parts::VoucherAddressText(h) : QString());
    inv::SetOptionalDate(de_orderdate, inv::ReplyDate(h.value(QStringLiteral("CRE_DATE"))));
    // The order date can be changed until the order has been written for the first time; after
    // that original_id is filled.
    de_orderdate->setEnabled(h.value(QStringLiteral("ORIGINAL_ID")).toInt() == 0);
    e_cus_ord_num->setText(h.value(QStringLiteral("SUPPLY_VOUCHER")).toString());
    e_memo->setText(h.value(QStringLiteral("MEMO")).toString());
    contact_id = h.value(QStringLiteral("INS_ID")).toInt();
    ce_cus_contact->setText(h.value(QStringLiteral("CONTACT_NAME")).toString());
    agent_id = h.value(QStringLiteral("AGENT_ID")).toInt();
    ce_agent->setText(h.value(QStringLiteral("AGENT_NAME")).toString());
    car_id = h.value(QStringLiteral("CAR_ID")).toInt();
    eb_lic_plate_num->setText(h.value(QStringLiteral("LIC_PLATE_NUM")).toString());
    eb_vin->setText(h.value(QStringLiteral("VIN_NUMBER")).toString());
    // An empty or negative value on the lines counts as no supplier.
    supplier_id = std::max(0, h.value(QStringLiteral("SUP_ORDER_CUS")).toInt());
    ce_supplier->setText(supplier_id > 0 ? inv::CustomerName(supplier_id) : QString());
    // With no typed line the box stays as it stands. After new_head that is the type the user
    // picked, which a head without lines could not give back.
    if (const int type = h.value(QStringLiteral("SUP_ORDER_TYPE")).toInt(); type > 0)
        selectOrderType(type);
    ship_address_id = h.value(QStringLiteral("SHIPMENT_ADDRESS_ID")).toInt();
    // This comes after the buyer's own address has been filled in, because a separate shipping
    // address takes its place in the same box.
    if (ship_address_id > 0)
        m_cus_address->setPlainText(ShipmentAddressText(ship_address_id));
    dbc_shipment_type->setCurrentIndex(std::max(0, dbc_shipment_type->findData(h.value(QStringLiteral("SHIPMENT_TYPE_ID")).toInt())));
    // A request may name just the temporary voucher. The written order behind it, if there is one,
    // is then taken from the copy.
    if (border_head_id == 0)
        border_head_id = h.value(QStringLiteral("ORIGINAL_ID")).toInt();
    head_deposit = Decimal::FromVariant(h.value(QStringLiteral("INV_VALUE")));
    head_state = h.value(QStringLiteral("B_ORDER_STATE_ID")).toInt();
    e_status->setText(h.value(QStringLiteral("STATUS")).toString());
    order_state = h.value(QStringLiteral("ORDER_STATE_ID")).toInt();
    suporder_count = h.value(QStringLiteral("SUPORDER_COUNT")).toInt();
    ce_deposit->setText(head_deposit.ToString(m_homeDecimals));
    // The field is closed where the prefix's order type takes no deposit and where a deposit is
    // already recorded. v_sum honours this and writes its proposal into an open field only.
    ce_deposit->setReadOnly(prefix_order_type == qiro::parts::kNoDepositOrderType || !head_deposit.IsZero());
    // The deposit invoices the order already has, with the deposit recorded.
    QStringList invoices;
    if (border_head_id > 0)
        for (const QVariantMap &r : RegisterQueryRows(
                 QStringLiteral(
                     "select filing_prefix from invoice where deposit_order_id = :o order by inv_id"),
                 {{QStringLiteral("o"), border_head_id}}))
            invoices << r.value(QStringLiteral("FILING_PREFIX")).toString().trimmed();
    // Once the order has a deposit invoice, updateNewItemButton offers no new items and no
    // pasting.
    has_deposit_invoices = !invoices.isEmpty();
    l_dep_invoice->setText(has_deposit_invoices ? invoices.join(QStringLiteral(", ")) + u' ' +
                                                      head_deposit.ToString(m_homeDecimals)
                                                : QString());
    showCurrency(h.value(QStringLiteral("CURRENCY_ID")).toInt(), Decimal::FromVariant(h.value(QStringLiteral("RATE"))));
    catalogue.partsListId = h.value(QStringLiteral("PARTSLISTID")).toString();
    catalogue.browserUrl = h.value(QStringLiteral("BROWSERURL")).toString();
    showXentryList();
    // A head without a sales direction is shown as 1, the same value Open uses for a buyer without
    // a default. verifyBeforeWrite accepts no order whose direction is empty.
    inv::SelectByKey(export_type, h.value(QStringLiteral("EXPORT_TYPE")).isNull()
                                      ? QVariant(1)
                                      : QVariant(h.value(QStringLiteral("EXPORT_TYPE")).toInt()));
    loadConsents();
    // An existing order is unchanged until the user edits it.
    unchanged = border_head_id > 0;
}

// Reads the lines again and derives everything from them. Lines are changed on the server, by
// procedures or by the item window, so a step that changes them has to end here or the list and
// the sums keep the old state. temp_item_id is kept, and refresh uses it to return to the same
// line.
void TBuyer_order_vou_frm::qmem_reread()
{
    m_items->Close();
    SetRegisterParam(*m_items, QStringLiteral("headid"), temp_head_id);
    // Open without a head too (no rows): rows can be pasted into a new order.
    m_items->Open();
    refresh();
}

// Hands the lines and the rules of the order to BuyerOrderSums and spreads the result over the
// totals, the proposed deposit and the message buttons. refresh has to call it before it sets its
// buttons, because ok_allowed and m_sums are filled here. It makes no change to the lines, so
// chk_zizClick can call it alone.
void TBuyer_order_vou_frm::v_sum()
{
    QList<qiro::parts::TBuyerOrderRow> rows;
    const int count = m_items->Active() ? DbGrid1->RowCount() : 0;
    for (int r = 0; r < count; ++r) {
        const auto num = [&](const char *field) { return Decimal::FromVariant(rowValue(r, field)); };
        qiro::parts::TBuyerOrderRow row;
        // Deleted lines of a written order stay in the list with a text in STRNO. They are passed
        // on as not live and not left out.
        row.live = rowValue(r, "STRNO").toString().isEmpty();
        row.ordered = num("QUANTITY");
        row.received = num("COMPLETE_QUANTITY");
        row.reserved = num("RESERVED_QUANTITY");
        // Where DISCONT_PRICE is filled, the discount is already part of the unit price, so the
        // percentage goes on as 0. A line at 90 with a discount of 10 then counts as 90 a piece
        // and not as 81. The query in PrintBuyerOrder follows the same rule, so form and print
        // agree.
        row.discount = rowValue(r, "DISCONT_PRICE").toString().isEmpty() ? num("DISCOUNT") : Decimal();
        row.currPrice = num("CURR_PRICE");
        row.taxRate = num("TAX_RATE");
        row.defDeposit = num("DEF_DEPOSIT");
        row.currNetto = num("CURR_NETTO");
        row.currVat = num("CURR_VAT");
        row.state = rowValue(r, "ORDER_STATE_ID").toInt();
        rows << row;
    }
    qiro::parts::TBuyerOrderSumRules rules;
    rules.headOpen = temp_head_id > 0;
    // A buyer who orders without a deposit is proposed none; read once per buyer.
    if (m_depositRuleBuyer != cus_id) {
        m_depositRuleBuyer = cus_id;
        m_buyerWithoutDeposit =
            cus_id > 0 && !RegisterQueryRow(QStringLiteral("select order_dep_unperm from customer where cus_id = :c"),
                                            {{QStringLiteral("c"), cus_id}})
                               .value(QStringLiteral("ORDER_DEP_UNPERM"))
                               .toString()
                               .trimmed()
                               .isEmpty();
    }
    rules.depositUnpermitted = m_buyerWithoutDeposit;
    rules.prefixOrderType = prefix_order_type;
    rules.editMode = edit_mode;
    rules.permitMode = permit_mode;
    rules.reserveMode = reserve_mode;
    rules.headState = head_state;
    rules.homeDecimals = m_homeDecimals;
    m_sums = qiro::parts::BuyerOrderSums(rows, rules);
    deposit_value = m_sums.deposit;
    ok_allowed = m_sums.okAllowed;
    l_netto->setText(m_sums.net.ToString(m_homeDecimals));
    l_vat->setText(m_sums.vat.ToString(m_homeDecimals));
    l_brutto->setText(m_sums.gross.ToString(m_homeDecimals));
    l_proposed_deposit->setText(deposit_value.ToString(m_homeDecimals));
    Tdata_mod *dm = Tdata_mod::Instance();
    // The proposal goes into the field while the user has typed nothing, the field is open and the
    // installation asks for it. isVisible is false until the window is up, so the reread at the
    // end of Open leaves a recorded amount alone when the window is not shown yet.
    if (!deposit_typed && ce_deposit->isVisible() && !ce_deposit->isReadOnly() && dm &&
        dm->GetSysParamFlag(QStringLiteral("buyer_order_automatic_deposit")))
        ce_deposit->setText(deposit_value.ToString(m_homeDecimals));
    // The order-arrived messages: per item once an item is covered, for the whole order
    // once all are.
    btn_send_ziz->setEnabled((chk_ziz_1->isChecked() && m_sums.arrivedAny) ||
                             (chk_ziz_all->isChecked() && m_sums.allCovered));
    btn_send_email->setEnabled((chk_email_1->isChecked() && m_sums.arrivedAny) ||
                               (chk_email_all->isChecked() && m_sums.allCovered));
    // The sent messages can be viewed once a live item or its order has one.
    bool zizSent = false, emailSent = false;
    for (int r = 0; r < count; ++r) {
        if (!rowValue(r, "STRNO").toString().isEmpty())
            continue;
        // The query repeats the counts of the whole order on each of its lines, so a single live
        // line is enough to find a message sent for the order.
        zizSent = zizSent || rowValue(r, "ZIZ_ITEM").toInt() > 0 || rowValue(r, "ZIZ_HEAD").toInt() > 0;
        emailSent = emailSent || rowValue(r, "EMAIL_ITEM").toInt() > 0 || rowValue(r, "EMAIL_HEAD").toInt() > 0;
    }
    btn_view_ziz->setEnabled(zizSent);
    btn_view_email->setEnabled(emailSent);
    // The buyer stays once the order is a repair order's or goods have arrived.
    ce_cus_name->setReadOnly(prefix_order_type == 3 || !edit_mode || m_sums.anyReceived);
}

// Brings sums, focus and buttons in line with the lines just read. loading is set while the focus
// moves, because rowChanged would otherwise overwrite temp_item_id before its line is found. It is
// put back to its former value before rowChanged runs at the end. If the line is gone, the list's
// own focus decides and rowChanged takes over that line's id.
void TBuyer_order_vou_frm::refresh()
{
    const bool was = loading;
    loading = true;
    v_sum();
    if (temp_item_id > 0)
        for (int r = 0; r < DbGrid1->RowCount(); ++r)
            if (rowValue(r, "TEMP_ID").toInt() == temp_item_id) {
                DbGrid1->SetFocusedRowIndex(r);
                break;
            }
    loading = was;
    // One button does two jobs. In permit mode it needs an order with lines in a state up to 10.
    // Otherwise it records that the buyer was told, which needs at least one arrived line and a
    // state below 60, the state b_ertesitClick then sets.
    if (permit_mode) {
        b_ertesit->setText(PartsText(1003076, "Kiértesít"));
        b_ertesit->setEnabled(border_head_id > 0 && edit_mode && m_items->Active() &&
                              m_items->RecordCount() > 0 && head_state <= 10);
    } else {
        b_ertesit->setText(PartsText(1003958, "Kiértesít"));
        b_ertesit->setEnabled(edit_mode && !reserve_mode && m_sums.arrivedAny && border_head_id > 0 &&
                              head_state < 60);
    }
    // The counter voucher that holds the window writes its order itself.
    b_Ok->setEnabled(ok_allowed && !m_writing && !owner_form);
    b_save->setEnabled(ok_allowed && !m_writing && !owner_form);
    // Where nothing may be written there is nothing to cancel either, so the caption changes to
    // Close.
    b_close->setText(ok_allowed ? PartsText(1000036, "Cancel") : PartsText(1000037, "Close"));
    // A written order of the kinds a repair order takes, until it is closed.
    btn_workform->setEnabled((prefix_order_type == 1 || prefix_order_type == 13 || prefix_order_type == 15) &&
                             edit_mode && border_head_id > 0 && head_state < 80);
    rowChanged();
}

// Sets what depends on the focused line. temp_item_id is taken from the list here, so the item
// handlers work on the line the user sees; an empty list gives 0, which switches off the buttons
// tied to a line.
void TBuyer_order_vou_frm::rowChanged()
{
    if (loading)
        return;
    const bool rows = m_items->Active() && m_items->RecordCount() > 0;
    temp_item_id = rows ? itemValue("TEMP_ID").toInt() : 0;
    const int state = itemValue("ORDER_STATE_ID").toInt();
    const bool live = itemValue("STRNO").toString().isEmpty();
    // Exchange parts are handled by their own rules where the installation swaps them
    // automatically: their lines are neither changed nor deleted here.
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool exchangePart =
        dm && dm->AutoChangePart() && !itemValue("IS_ARTGROUP_CHANGEPART").toString().trimmed().isEmpty();
    // A line the repair order ordered goes only while its work is not under way.
    const QVariant workStatus = itemValue("WKSTAT_ID");
    // The work status matters for prefix order type 3 alone. There a line without a work item, or
    // with status 12, may still go.
    const bool workAllows = prefix_order_type != 3 || workStatus.isNull() ||
                            workStatus.toString().isEmpty() || workStatus.toInt() == 12;
    b_mod_rec->setEnabled(temp_item_id > 0 && !exchangePart);
    b_showkiegy->setEnabled(temp_item_id > 0);
    b_print->setEnabled(temp_item_id > 0 && prefix_order_type != 0);
    const Decimal reservedNow = Decimal::FromVariant(itemValue("RESERVED_QUANTITY"));
    // freeOfCurrentPart asks the server, and this runs on each change of line. The call stands
    // last so that it is reached only for a line that passes the other tests and has nothing
    // reserved; a line with a reservation gets the button without it.
    btn_reserves->setEnabled(edit_mode && (!permit_mode || head_state <= 20) && head_state <= 80 &&
                             itemValue("ORIGINAL_ID").toInt() > 0 && state <= 80 && live &&
                             (reservedNow.Sign() > 0 || freeOfCurrentPart().Sign() > 0));
    b_log->setEnabled(itemValue("ORIGINAL_ID").toInt() > 0);
    // The button stays on for a line that may be looked at but not changed, and
    // item_modify_allowed tells the two cases apart: it picks the caption here and the read-only
    // mode in b_mod_recClick. It reads the button's state, so it has to follow the setEnabled
    // above.
    item_modify_allowed = b_mod_rec->isEnabled() && edit_mode && (!permit_mode || head_state <= 20) &&
                          !reserve_mode && state != 80;
    b_mod_rec->setText(item_modify_allowed ? PartsText(1000033, "Modify") : PartsText(1003057, "View"));
    // Deleting is off while an order is permitted or reserved for, for a line already marked as
    // deleted and for lines in state 80 or 90. A line without a part number cannot be deleted
    // either.
    b_del_rec->setEnabled(edit_mode && !permit_mode && temp_item_id > 0 &&
                          !itemValue("ART_NUMBER").toString().isEmpty() && state != 90 && state != 80 &&
                          live && !reserve_mode && !exchangePart && workAllows);
    b_deleteall->setEnabled(!permit_mode && edit_mode && rows && !reserve_mode && prefix_order_type != 3 &&
                            head_state < 80);
    // The supplier order type box shows the current line's type.
    if (const int type = itemValue("SUP_ORDER_TYPE").toInt(); type > 0 && dbc_order_type->isVisibleTo(this))
        selectOrderType(type);
}

void TBuyer_order_vou_frm::updateNewItemButton()
{
    // These tests concern the head and not the focused line, so Open and b_OkClick call this and a
    // change of line does not. A supplier order or a deposit invoice closes the order to new
    // items. While permitting, the limit is state 20; otherwise it is 80.
    B_new_rec->setEnabled(edit_mode && prefix_order_type != 3 && (!permit_mode || order_state <= 20) &&
                          !reserve_mode && order_state <= 80 && suporder_count == 0 && !has_deposit_invoices);
    // Pasted part numbers are new items: offered exactly when a new item is.
    DbGrid1->OptionsData.Pasting = B_new_rec->isEnabled();
}

// Without a currency id the home currency is selected. The rate reads 1 for the home currency and
// where none is stored. foreignRate later reads both fields back, so what is shown here is also
// what the item window gets.
void TBuyer_order_vou_frm::showCurrency(int currencyId, const Decimal &rate)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int home = dm ? dm->DefaultCurrencyData().currency_id : 1;
    inv::SelectByKey(cdb_currency, currencyId > 0 ? currencyId : home);
    ne_rate->setText(qiro::parts::VoucherRateText(
        rate.IsZero() || currencyId <= 0 || currencyId == home ? Decimal(1) : rate));
}

void TBuyer_order_vou_frm::showXentryList()
{
    // The controls are handed over by position, here and in chk_uses_xentryClick, so both lists
    // have to keep the member order of TCatalogueControls. Several of them share a type, and a
    // swap would still compile.
    TCatalogueControls{chk_uses_xentry, b_start_EPC, btnECAT, btn_xentry_edit, b_del_xentry_list, l_xentry_id,
                       e_xentry_id}
        .ShowList(catalogue, temp_head_id);
}

void TBuyer_order_vou_frm::chk_uses_xentryClick()
{
    TCatalogueControls{chk_uses_xentry, b_start_EPC, btnECAT, btn_xentry_edit, b_del_xentry_list, l_xentry_id,
                       e_xentry_id}
        .XentryToggled();
    if (chk_uses_xentry->isChecked())
        showXentryList();
}

void TBuyer_order_vou_frm::b_start_EPCClick()
{
    const bool xentry = chk_uses_xentry->isChecked();
    // The diagnostic system's list belongs to the order's temporary voucher.
    if (xentry && !new_head())
        return;
    // Start gets the id of the copy, which is why a XENTRY start needs new_head first; without
    // XENTRY the id may still be 0. The list is shown when the start has brought a parts list id
    // and otherwise nothing changes.
    if (!catalogue.Start(this, xentry, temp_head_id, eb_vin->text()) || catalogue.partsListId.isEmpty())
        return;
    showXentryList();
}

void TBuyer_order_vou_frm::b_del_xentry_listClick()
{
    if (!e_xentry_id->isVisible() || !catalogue.DeleteList())
        return;
    showXentryList();
    // With the list gone there is nothing left to import, and the catalogue can be started for a
    // new one.
    btnECAT->setEnabled(false);
    b_start_EPC->setEnabled(true);
}

// Turns a chosen ECAT shopping list into order lines. The vehicle and its payer are taken over
// first, because write_article_temp_items sends cus_id along with the parts and the lines should
// belong to the buyer the list leads to.
void TBuyer_order_vou_frm::importEcatShoppingList()
{
    int list = 0;
    QString name;
    if (!TPartsServices::ChooseEcatShoppingList(this, cus_id, list, name) || list <= 0)
        return;
    QStringList parts, quantities;
    ReadEcatShoppingListParts(list, parts, quantities);
    // The vehicle the list names by VIN or plate, and its payer as the buyer.
    const QVariantMap car = RegisterQueryRow(
        QStringLiteral(
            "select c.car_id, c.lic_plate_num, c.vin_number, c.payer from ecat_shoppinglist_head h join car "
            "c on "
            "((h.vin is not null and c.vin_number = h.vin) or (h.lic_plate_num is not null and "
            "c.lic_plate_num = "
            "h.lic_plate_num)) where h.head_id = :h and c.deleted is null and c.not_visible is null "
            "order by c.car_id"),
        {{QStringLiteral("h"), list}});
    // A list can match one car by VIN and another by plate; the order by car_id makes the pick
    // repeatable. Deleted and hidden cars are left out by the query, and without a match vehicle
    // and buyer stay as they were.
    if (!car.isEmpty()) {
        car_id = car.value(QStringLiteral("CAR_ID")).toInt();
        eb_lic_plate_num->setText(car.value(QStringLiteral("LIC_PLATE_NUM")).toString());
        eb_vin->setText(car.value(QStringLiteral("VIN_NUMBER")).toString());
        const int payer = car.value(QStringLiteral("PAYER")).toInt();
        // A payer who is already the buyer is passed over, which saves reading his data and
        // recomputing the discounts of the lines for nothing.
        if (payer > 0 && payer != cus_id) {
            cus_id = payer;
            ce_cus_name->setText(inv::CustomerName(payer));
            customer_datas();
        }
        unchanged = false;
    }
    if (parts.isEmpty()) {
        AppMessageDlg(PartsText(1012970, "A bevásárló listán nincs importálható tétel!"), mtWarning, mbOK);
        return;
    }
    // Brand 0 reaches the server as a null brand, whereas the Mercedes import in btnECATClick
    // names the catalogue's brand.
    if (write_article_temp_items(parts, quantities, 0))
        items_changed = true;
    OfferEcatShoppingListDelete(list, name);
}

void TBuyer_order_vou_frm::btnECATClick()
{
    if (!mercedes_mode) {
        importEcatShoppingList();
        return;
    }
    QStringList parts, quantities;
    const bool xentry = chk_uses_xentry->isChecked();
    // A failed read ends the import at once with XENTRY. Without it the code goes on, and an empty
    // parts list leads to the message below.
    if (!catalogue.ReadParts(xentry, temp_head_id, parts, quantities) && xentry)
        return;
    if (parts.isEmpty()) {
        AppMessageDlg(PartsText(1012970, "A bevásárló listán nincs importálható tétel!"), mtWarning, mbOK);
        return;
    }
    if (write_article_temp_items(parts, quantities, CatalogueBrandId().toInt()))
        items_changed = true;
}

void TBuyer_order_vou_frm::DbGrid1OptionsDataAfterPaste()
{
    if (!m_items->FindField(QStringLiteral("TEMP_ID")) || !m_items->FindField(QStringLiteral("ART_NUMBER")) ||
        !m_items->FindField(QStringLiteral("QUANTITY")))
        return;
    // Both columns are copied out before anything else happens. The server call ends in a reread
    // that closes the query, and the pasted rows go with it.
    const QStringList numbers = qiro::parts::PastedColumn(m_items.get(), "ART_NUMBER", false);
    const QStringList quantities = qiro::parts::PastedColumn(m_items.get(), "QUANTITY", true);
    if (numbers.isEmpty())
        return;
    // The pasted rows were only the grid's; the server's lines replace them.
    if (!write_article_temp_items(numbers, quantities, 0))
        qmem_reread();
}

// Sends part numbers with their quantities to the server, which makes the lines. False means that
// there was no temporary head, so nothing was sent or read again; the paste handler then rereads
// by itself. After a server error the message has been shown and the list reread, and the result
// is true.
bool TBuyer_order_vou_frm::write_article_temp_items(const QStringList &partNumbers, const QStringList &quantities,
                                                    int brandId)
{
    if (!new_head())
        return false;
    QVariant reply;
    try {
        // The arguments are matched by position. The empty values hold the places of parameters
        // this form does not fill and cannot be dropped. A brand of 0 or less goes as null.
        reply = RegisterSession()->Call(
            QStringLiteral("stock.write_article_temp_items"),
            {temp_head_id, cus_id, TextArray(partNumbers), TextArray(quantities), 3, 0, 0, m_homeDecimals, 1,
             m_homeDecimals, brandId > 0 ? QVariant(brandId) : QVariant(), QVariant(), QString(), QVariant(),
             QVariant(), QString(), QString(), QVariant(), QVariant(), QVariant(), QVariant(), QVariantList(),
             chk_disc_toprice->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")});
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        qmem_reread();
        return true;
    }
    // Unknown part numbers come back in the reply and not as an error. The user is told of them,
    // and the reread below shows the lines that were made.
    qiro::parts::TellUnknownPartNumbers(reply, false);
    items_changed = true;
    unchanged = false;
    qmem_reread();
    return true;
}

// Loads the requested order or starts a new one. The steps build on each other: form_clear wipes
// the members, the request or write_temp gives the copy, read_head sets the states, and modes and
// closed fields follow from those. False means that the copy or its lock could not be had, and
// OpenBuyerOrderVoucher then does not run the window.
bool TBuyer_order_vou_frm::Open(const TBuyerOrderVoucherRequest &request)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    loading = true;
    // The guard covers the early returns. The normal way clears loading by hand before the last
    // reread, because rowChanged does nothing while it is set and the buttons would stay off.
    const auto done = qScopeGuard([this] { loading = false; });
    form_clear();
    edit_mode = request.editable;
    auto_action = request.autoAction;
    preset_sup_order_type = request.presetSupOrderType;
    close_silently = false;
    border_head_id = request.orderId;
    temp_head_id = request.tempHeadId;
    // A request that brings a temporary voucher goes on with that copy; a written order without
    // one is copied now.
    if (border_head_id > 0 && temp_head_id <= 0 && !write_temp())
        return false;
    if (!request.prefix.isEmpty()) {
        prefix_value = request.prefix;
        e_order_number->setText(request.prefix);
    }
    // A new order leaves no trace on the server yet. Its head is made by new_head with the first
    // line, import or XENTRY start, or by the write. The prefix's rules go into the same members
    // that read_head fills for an existing copy.
    if (temp_head_id <= 0) {
        // A new order: the prefix's rules, the buyer given.
        const QVariantMap p = RegisterQueryRow(
            QStringLiteral(
                "select autoprint, warning_if_nullprice, prohibit_if_nullprice, order_type_id from prefix "
                "where prefix_value = :p"),
            {{QStringLiteral("p"), prefix_value}});
        chk_print->setChecked(!p.value(QStringLiteral("AUTOPRINT")).toString().isEmpty());
        nullprice_warning = !p.value(QStringLiteral("WARNING_IF_NULLPRICE")).toString().isEmpty();
        nullprice_prohibit = !p.value(QStringLiteral("PROHIBIT_IF_NULLPRICE")).toString().isEmpty();
        prefix_order_type = p.value(QStringLiteral("ORDER_TYPE_ID")).toInt();
        ce_deposit->setReadOnly(prefix_order_type == qiro::parts::kNoDepositOrderType);
        if (request.customerId > 0) {
            cus_id = request.customerId;
            const QVariantMap c = RegisterQueryRow(
                QStringLiteral(
                    "select cus_name, cus_postcode, cus_city, cus_address, default_export_type from "
                    "customer where cus_id = :c"),
                {{QStringLiteral("c"), cus_id}});
            ce_cus_name->setText(c.value(QStringLiteral("CUS_NAME")).toString());
            m_cus_address->setPlainText(qiro::parts::VoucherAddressText(c));
            inv::SelectByKey(export_type, c.value(QStringLiteral("DEFAULT_EXPORT_TYPE")).isNull()
                                              ? QVariant(1)
                                              : c.value(QStringLiteral("DEFAULT_EXPORT_TYPE")));
            customer_datas();
        }
        // On a partner-system installation the order goes to the partner system's own customer.
        const int partnerSupplier =
            dm && m_systemType == 5 ? dm->GetSysParamInt(QStringLiteral("PEL_PLV_customer")) : 0;
        if (supplier_id <= 0 && partnerSupplier > 0) {
            supplier_id = partnerSupplier;
            ce_supplier->setText(inv::CustomerName(partnerSupplier));
        } else if (supplier_id <= 0) {
            ce_supplier->clear();
        }
    } else {
        // The head is read first because the text of the lock is the order number it puts into the
        // field. If the copy cannot be locked, release also gives back a lock write_temp took on
        // the written order.
        read_head(temp_head_id);
        m_voucher->SetLockInfo(e_order_number->text().trimmed());
        if (edit_mode && !m_voucher->lockHead(temp_head_id)) {
            m_voucher->release();
            return false;
        }
        if (!edit_mode)
            // The copy of a viewed order is never kept.
            m_voucher->SetSourceDocument(border_head_id, 0, 0);
    }
    if (dm) {
        const bool agents = dm->GetSysParamFlag(QStringLiteral("use_agent"));
        ce_agent->setVisible(agents);
        l_agent->setVisible(agents);
        const bool suppliers = dm->GetSysParamFlag(QStringLiteral("sup_order_cus_enabled"));
        ce_supplier->setVisible(suppliers);
        l_supplier->setVisible(suppliers);
        eb_fin->setVisible(false);
        const bool types = defaultSupOrderType() > 0;
        dbc_order_type->setVisible(types);
        l_order_type->setVisible(types);
    }
    // The list's notify button permits an order up to state 10 and tells the buyer later.
    permit_mode = request.notify && head_state <= 10;
    // The same request means permitting up to state 10 and telling the buyer above it: an order in
    // state 10 opens for a permit, one in state 20 for the notice. Both flags need head_state, so
    // they cannot be set before the head is read.
    notify_mode = request.notify && head_state > 10;
    // The deposit can be entered for an order without a state or in state 10. In later states the
    // hidden field does no harm to the amount, since verifyBeforeWrite puts the recorded deposit
    // back into it.
    const bool deposit = head_state == 0 || head_state == 10;
    ce_deposit->setVisible(deposit);
    e_old_dep_invoice->setVisible(deposit && head_deposit.IsZero());
    // State 80 closes the head just as viewing and reserving do. The lines follow rules of their
    // own in rowChanged.
    const bool headReadOnly = !edit_mode || reserve_mode || order_state == 80;
    for (QWidget *w : std::initializer_list<QWidget *>{ce_cus_name, de_orderdate, e_cus_ord_num, de_est_date,
                                                       e_memo, export_type, ce_deposit, e_old_dep_invoice,
                                                       ce_cus_contact, ce_agent, ce_supplier,
                                                       eb_lic_plate_num, eb_vin, btn_sh_addr, dbc_order_type,
                                                       dbc_shipment_type})
        if (headReadOnly)
            w->setEnabled(false);
    // The part first ordered only on a written order, and not where parts are mixed in store
    // without their replacement groups.
    DbGrid1->ColumnByFieldName(QStringLiteral("ORIGINAL_ART_NUMBER"))
        ->SetVisible(border_head_id > 0 &&
                     !(dm && dm->GetSysParamFlag(QStringLiteral("store_mix")) &&
                       !dm->GetSysParamFlag(QStringLiteral("change_group_enable"))));
    loading = false;
    qmem_reread();
    updateNewItemButton();
    return true;
}

// Gathers the fields into a head record and stores it as the temporary head. headId goes by
// reference, so a head made here gives its id back. The voucher session gets this as a callback
// for making and closing a copy; writeOrder also calls it first, since the server writes the order
// from the copy and not from the form.
bool TBuyer_order_vou_frm::write_head(int &headId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    TMoveTempHead head;
    head.prefix = prefix_value;
    // A head that has no year yet takes the server's, as the workstation's clock may differ from
    // it around the turn of the year.
    head.prefixYear = m_prefixYear > 0 ? m_prefixYear : dm->GetServerDateTime().date().year();
    head.prefixSerial = m_prefixSerial;
    head.originalId = border_head_id;
    head.customer = cus_id;
    head.creDate = inv::VoucherDay(inv::OptionalDate(de_orderdate));
    head.supplyVoucher = e_cus_ord_num->text().trimmed();
    head.memo = e_memo->text();
    head.deposit = qiro::parts::EditDecimal(ce_deposit).ToDouble();
    head.siteId = dm->OwnSiteId();
    head.pexport = export_type->currentData().toInt();
    head.orderStateId = order_state;
    // The contact person goes in the head's insurance field, read back as ins_id.
    head.insuranceId = contact_id;
    head.agentId = agent_id;
    head.carId = car_id;
    head.shipmentAddressId = ship_address_id;
    head.shipmentTypeId = dbc_shipment_type->currentData().toInt();
    return dm->WriteMoveTempHead(headId, dm->LoggedUserData().id, head);
}

// Makes sure a temporary head exists before lines or a parts list are hung on it; with one at hand
// it returns true at once. After making one it reads the head back, which fills in the prefix's
// rules. False means that no head could be written or that the voucher was left for another user,
// and the caller has to stop.
bool TBuyer_order_vou_frm::new_head()
{
    if (temp_head_id > 0)
        return true;
    const bool ok = m_voucher->ensureHead([this](int &id) { return write_head(id); });
    // The id is taken over before the result is tested, so a head that came into being is known to
    // closeproc even when ensureHead reports a failure.
    if (m_voucher->HeadId() > 0)
        temp_head_id = m_voucher->HeadId();
    if (!ok)
        return false;
    if (leftForAnotherUser(false))
        return false;
    // The replayed action has done its part. From here on leftForAnotherUser asks for the user
    // again as usual.
    auto_action = false;
    read_head(temp_head_id);
    return true;
}

// False lets the caller go on: the installation asks for no new login, the user was confirmed, or
// there is no copy to keep. True means that the voucher was parked as the pending document, its
// locks are gone and the user is logged out. The caller must then stop and leave the order alone.
bool TBuyer_order_vou_frm::leftForAnotherUser(bool writeHead)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A replayed action has just had its user confirmed.
    if (!dm || auto_action || temp_head_id <= 0 || !dm->IniFileValues().quick_login_on_transactions ||
        dm->RequireReLogin(true))
        return false;
    Tdata_mod::TPendingDocument &pending = dm->PendingDocument();
    pending.kind = Tdata_mod::pdBuyerOrder;
    pending.documentId = temp_head_id;
    pending.type = dbc_order_type->currentData().toInt();
    pending.text.clear();
    // new_head has just written the head, so there is nothing to save. b_OkClick comes with fields
    // that may have been edited since, and they would be lost without this.
    if (writeHead) {
        int id = temp_head_id;
        write_head(id);
    }
    // Kept for the next user: nothing is dropped, the locks go.
    m_voucher->release();
    // The pending document still points to the copy, so the window must not drop it on the way
    // out. With the id cleared and close_silently set, reject closes at once and neither asks nor
    // calls closeproc.
    temp_head_id = 0;
    unchanged = true;
    close_silently = true;
    dm->LogoutSessionUser();
    return true;
}

void TBuyer_order_vou_frm::export_typeKeyValueChanged()
{
    unchanged = false;
    const int type = export_type->currentData().toInt();
    // Without lines there is no tax to change; the direction is stored with the head later and
    // reaches new lines through the item window.
    if (type <= 0 || temp_head_id <= 0 || !m_items->Active() || m_items->RecordCount() == 0)
        return;
    // The lines take the tax of the sales direction: an export's exemption, else their own.
    if (!qiro::parts::SetTempVoucherExportTax(temp_head_id, type, m_homeDecimals))
        return;
    qmem_reread();
}

void TBuyer_order_vou_frm::ce_cus_nameButtonClick()
{
    if (ce_cus_name->isReadOnly() || !ce_cus_name->isEnabled())
        return;
    // customer_datas changes the agent and the discounts of the lines, so it runs for a different
    // buyer and not when the same one is chosen again. The order counts as changed both ways,
    // since the chooser is also given the address and the sales direction.
    const int before = cus_id;
    int chosen = cus_id;
    if (!inv::ChooseVoucherPartner(this, chosen, ce_cus_name, m_cus_address, export_type))
        return;
    cus_id = chosen;
    unchanged = false;
    if (cus_id != before)
        customer_datas();
}

// Gives 0 for the home currency and the shown rate for a foreign one, so an item window that gets
// 0 has nothing to convert.
double TBuyer_order_vou_frm::foreignRate() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int home = dm ? dm->DefaultCurrencyData().currency_id : 1;
    const int currency = cdb_currency->currentData().toInt();
    return currency > 0 && currency != home ? qiro::parts::EditDecimal(ne_rate).ToDouble() : 0;
}

// 0 means that the installation does not work with supplier order types; Open then hides the box
// and selectOrderType leaves its list unread. The same holds without a data module.
int TBuyer_order_vou_frm::defaultSupOrderType() const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetSysParamInt(QStringLiteral("default_sup_order_type")) : 0;
}

void TBuyer_order_vou_frm::selectOrderType(int type)
{
    // The list is read once, when a type is first shown.
    if (dbc_order_type->count() <= 1 && defaultSupOrderType() > 0)
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral("select item_id id, description name from code_list where list_name = "
                                "'buyer_order_type' order by item_id")))
            dbc_order_type->addItem(row.value(QStringLiteral("NAME")).toString(),
                                    row.value(QStringLiteral("ID")));
    // A type that is not in the list selects the blank entry. Index -1 would leave the box without
    // a current entry at all.
    const int index = dbc_order_type->findData(type);
    dbc_order_type->setCurrentIndex(index >= 0 ? index : 0);
}

// Shared by contact, agent and supplier. It updates the text and marks the order as changed, while
// the caller stores the id, as each of the three has a member of its own. A result of 0 or less
// means that nothing was chosen and the old id must stay.
int TBuyer_order_vou_frm::choosePartner(TZComboEdit *edit, int currentId, int listKind)
{
    if (edit->isReadOnly() || !edit->isEnabled())
        return 0;
    QString text = edit->text();
    const int chosen = ChooseSellPartner(this, currentId, text, listKind);
    if (chosen > 0) {
        edit->setText(text);
        unchanged = false;
    }
    return chosen;
}

void TBuyer_order_vou_frm::ce_cus_contactButtonClick()
{
    const int chosen = choosePartner(ce_cus_contact, contact_id, 0);
    if (chosen <= 0)
        return;
    contact_id = chosen;
    const QString text = ce_cus_contact->text();
    // A contact the buyer does not know yet may be made one of his relations.
    if (cus_id > 0 &&
        RegisterQueryRow(QStringLiteral("select count(*) n from cus_tree where cus_1 = :b and cus_2 = :c "
                                        "and deleted is null"),
                         {{QStringLiteral("b"), cus_id}, {QStringLiteral("c"), contact_id}})
                .value(QStringLiteral("N"))
                .toInt() == 0) {
        const QString question =
            FormatB(PartsText(2204256, "Figyelem! \"%s\" még nem szerepel \"%s\" kapcsolatai "
                                       "között. Hozzárendeli most?"),
                    {text, ce_cus_name->text()});
        // The answer concerns the buyer's list of relations alone. The contact is already set for
        // this order and stays, whether the user says yes or no.
        if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) == mrYes) {
            int relation = 0, type = 0;
            QString typeText;
            EditCusContact(relation, RegisterLanguageId(), 0, 0, type, typeText, cus_id, cus_id, contact_id,
                           false, false, false, this);
        }
    }
}

void TBuyer_order_vou_frm::ce_agentButtonClick()
{
    // Agents are the partner list's kind 120.
    if (const int chosen = choosePartner(ce_agent, agent_id, 120); chosen > 0)
        agent_id = chosen;
}

void TBuyer_order_vou_frm::ce_supplierButtonClick()
{
    if (const int chosen = choosePartner(ce_supplier, supplier_id, 0); chosen > 0)
        setSupplier(chosen);
}

void TBuyer_order_vou_frm::setSupplier(int supplierId)
{
    if (supplierId == supplier_id)
        return;
    supplier_id = supplierId;
    items_changed = true;
    unchanged = false;
    // Without a copy the supplier waits in supplier_id, and B_new_recClick passes it to each line.
    if (temp_head_id <= 0)
        return;
    // The items still to come are ordered from the supplier; none clears it.
    RunRegisterProc(QStringLiteral("update_move_temp_sup_order_cus"),
                    {{QStringLiteral("pid"), temp_head_id}, {QStringLiteral("psup_order_cus"), supplier_id}});
    qmem_reread();
}

void TBuyer_order_vou_frm::eb_lic_plate_numButtonClick()
{
    if (eb_lic_plate_num->isReadOnly() || !eb_lic_plate_num->isEnabled())
        return;
    bool busy = false;
    // The chooser works on local copies and fills the three edits itself. car_id and the buyer are
    // changed afterwards, once a vehicle has come back.
    int car = car_id, payer = 0;
    ChooseVehicleForEdits(this, eb_lic_plate_num, eb_vin, eb_fin, busy, car, payer, ce_cus_name->text());
    if (car <= 0)
        return;
    car_id = car;
    unchanged = false;
    // The vehicle's payer becomes the buyer when the order has another one or none.
    if (payer > 0 && payer != cus_id && !ce_cus_name->isReadOnly()) {
        cus_id = payer;
        ce_cus_name->setText(inv::CustomerName(payer));
        customer_datas();
    }
}

void TBuyer_order_vou_frm::btn_sh_addrClick()
{
    if (ChooseShipmentAddressInto(this, cus_id, ship_address_id, ce_cus_name->text(), m_cus_address))
        unchanged = false;
}

// 0 stands for no buyer as well as for a buyer without a default payment type, because the join
// then finds no row. verifyBeforeWrite compares the result with 1, the kind of a buyer who pays in
// cash.
int TBuyer_order_vou_frm::buyerPaytypeKind() const
{
    if (cus_id <= 0)
        return 0;
    return RegisterQueryRow(QStringLiteral("select p.ptype_type from customer c, paytype p where c.cus_id = :c and "
                                           "p.paytype_id = c.def_paytype_id"),
                            {{QStringLiteral("c"), cus_id}})
        .value(QStringLiteral("PTYPE_TYPE"))
        .toInt();
}

// To be called after cus_id has changed. It loads the message consents, takes over the buyer's
// agent and has the discounts worked out again. The consents come first, as the reread at the end
// sets the send buttons from their boxes. A buyer without an agent leaves the present one in
// place.
void TBuyer_order_vou_frm::customer_datas()
{
    loadConsents();
    // The buyer's own agent, where he has one, comes with him.
    if (cus_id > 0) {
        const QVariantMap agent = RegisterQueryRow(
            QStringLiteral("select get_cus_agent(:c) agent_id, get_cus_name_by_id(get_cus_agent(:c)) agent_name "
                           "from dual"),
            {{QStringLiteral("c"), cus_id}});
        if (const int id = agent.value(QStringLiteral("AGENT_ID")).toInt(); id > 0) {
            agent_id = id;
            ce_agent->setText(agent.value(QStringLiteral("AGENT_NAME")).toString());
        }
    }
    update_tmp_discount();
}

// Kinds 5 and 6 are the ZIZ messages per item and for the whole order, 12 and 13 the same by
// e-mail. Without a buyer the four boxes are cleared. loading is put back to its former value
// because read_head calls this while it is still filling fields.
void TBuyer_order_vou_frm::loadConsents()
{
    const bool was = loading;
    loading = true;
    for (const auto &[box, kind] : {std::pair{chk_ziz_1, 5}, std::pair{chk_ziz_all, 6},
                                    std::pair{chk_email_1, 12}, std::pair{chk_email_all, 13}})
        box->setChecked(cus_id > 0 && IsCusZizTypeRequested(cus_id, kind));
    loading = was;
}

// The consent belongs to the buyer and not to the order: it is stored under cus_id at the click
// and stays even if the order is cancelled afterwards.
void TBuyer_order_vou_frm::chk_zizClick(QCheckBox *box)
{
    if (loading || cus_id <= 0)
        return;
    const int kind = box == chk_ziz_1 ? 5 : box == chk_ziz_all ? 6 : box == chk_email_1 ? 12 : 13;
    if (box->isChecked()) {
        // No address for the channel: the consent is not taken.
        if (!CheckZizRecipient(cus_id, kind, true, true, QStringLiteral(" "), QStringLiteral(" "))) {
            box->setChecked(false);
            return;
        }
        // The last argument is false for a consent given and true for one withdrawn, as the branch
        // for an unticked box shows.
        SetCusZizTypeAllowed(cus_id, kind, false);
        // Per item or for the whole order, not both on one channel.
        QCheckBox *other = box == chk_ziz_1     ? chk_ziz_all
                           : box == chk_ziz_all ? chk_ziz_1
                           : box == chk_email_1 ? chk_email_all
                                                : chk_email_1;
        // Ticking one box of a channel withdraws the other. If kind 12 is ticked and the user
        // ticks 13, 13 is stored, the box for 12 is cleared and 12 is withdrawn. setChecked sends
        // no clicked signal, so this does not start the handler a second time.
        if (other->isChecked()) {
            other->setChecked(false);
            SetCusZizTypeAllowed(cus_id,
                                 box == chk_ziz_1     ? 6
                                 : box == chk_ziz_all ? 5
                                 : box == chk_email_1 ? 13
                                                      : 12,
                                 true);
        }
    } else {
        SetCusZizTypeAllowed(cus_id, kind, true);
    }
    // The send buttons depend on these boxes. The lines have not changed, so the sums are worked
    // out again without a reread.
    v_sum();
}

// Builds the order-arrived message from the listed lines, lets the user pick recipients and sends
// it. The ticked per-item box of the channel decides its form; without it the message is for the
// whole order.
void TBuyer_order_vou_frm::btn_send_zizClick(bool email)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || cus_id <= 0)
        return;
    const bool perItem = email ? chk_email_1->isChecked() : chk_ziz_1->isChecked();
    // Lines marked as deleted go along as not live. The selection is passed as row numbers of the
    // list, so leaving a line out here would shift the rows after it against the selection.
    QList<qiro::parts::TArrivalRow> rows;
    for (int r = 0; r < DbGrid1->RowCount(); ++r) {
        const auto num = [&](const char *field) { return Decimal::FromVariant(rowValue(r, field)); };
        qiro::parts::TArrivalRow row;
        row.live = rowValue(r, "STRNO").toString().isEmpty();
        row.ordered = num("QUANTITY");
        row.received = num("COMPLETE_QUANTITY");
        row.reserved = num("RESERVED_QUANTITY");
        row.price = num("CURR_PRICE");
        row.discount = num("DISCOUNT");
        row.currNetto = num("CURR_NETTO");
        row.currVat = num("CURR_VAT");
        row.partNumber = rowValue(r, "ART_NUMBER").toString();
        row.description = rowValue(r, "DESCRIPTION").toString();
        row.buyerOrderId = rowValue(r, "BUYER_ORDER_ID").toInt();
        rows << row;
    }
    const qiro::parts::TArrivalMessage message =
        qiro::parts::BuildArrivalMessage(rows, DbGrid1->SelectedRows(), perItem, email, border_head_id);
    if (message.nothingSelected) {
        AppMessageDlg(PartsText(1104585, "No selected item!"), mtWarning, mbOK);
        return;
    }
    // The recipient starts as the buyer's e-mail address or mobile number and may be changed in
    // the dialog. Leaving the dialog without a choice ends the sending.
    QString recipient = email ? GetCusEmail(cus_id) : GetCusMobile(cus_id);
    if (!SelectMessageRecipients(recipient, email ? 2 : 1))
        return;
    // A message per item carries one value for each item, a message for the order a single total
    // written with the home currency's decimals.
    const QStringList values =
        perItem ? message.values : QStringList{FormatMoneyValue(m_homeDecimals, message.total.ToDouble())};
    const QString ownNumber = e_cus_ord_num->text().trimmed();
    const TOwnSiteData &site = dm->OwnSiteData();
    TZizSendRequest request;
    request.senderId = dm->LoggedUserData().id;
    request.recipientCustomerId = cus_id;
    request.zizTypeId = message.kind;
    request.events = message.ids;
    request.senderEmail = dm->LoggedUserData().email;
    request.recipient = recipient;
    request.text = FillOrderArrivedFields(GetZizTypeText(message.kind), ce_cus_name->text(), message.parts,
                                          values, message.descriptions, {e_order_number->text().trimmed()},
                                          ownNumber.isEmpty() ? QStringList() : QStringList{ownNumber},
                                          site.phone, site.name, QString());
    // After sending, the message counts of the lines are stale. The reread fetches them, and v_sum
    // then switches on the button that shows the sent messages.
    if (SendZizDialog(this, request))
        qmem_reread();
}

void TBuyer_order_vou_frm::btn_workformClick()
{
    if (!btn_workform->isEnabled())
        return;
    // Changes not yet written go with the order rather than being dropped on closing.
    if (!writeAndLeaveCopy())
        return;
    // The choice is made after the order has been written and its copy closed, because the move
    // works on the written order under border_head_id. A new order gets that id only by the write.
    TWorkshopJobChoice choice;
    choice.owner = this;
    choice.plate = eb_lic_plate_num->text().trimmed();
    choice.vin = eb_vin->text().trimmed();
    choice.payerText = ce_cus_name->text();
    choice.customerId = cus_id;
    const int job = TPartsServices::ChooseWorkshopJob(choice);
    if (job > 0) {
        const QVariantMap out =
            RunRegisterProc(QStringLiteral("move_buyorder_to_workform"),
                            {{QStringLiteral("pbuyer_order_head_id"), border_head_id}, {QStringLiteral("pjob_id"), job}},
                            {QStringLiteral("pwkf_id")});
        const int workform = out.value(QStringLiteral("pwkf_id")).toInt();
        // The move has taken place at this point. The right decides merely whether the workshop
        // form is opened for the user as well.
        if (workform > 0 && HasRight(QStringLiteral("workform_edit"), false)) {
            TWorkformOpenRequest request;
            request.owner = this;
            request.workOrderId = workform;
            request.modify = true;
            TNeighbourServices::OpenWorkform(request);
        }
    } else {
        // The quick repair order for this order and its vehicle.
        OpenQuickWorkOrder(this, 0, border_head_id, car_id);
    }
    // Set even if nothing had to be written here, so that the caller learns that the order may
    // have changed.
    written = true;
    accept();
}

// After true there is neither a copy nor a lock, border_head_id names the written order and
// unchanged is set. An order without changes skips the checks and the write, and its copy is just
// closed. writeOrder clears temp_head_id itself, so after a write the release branch is taken.
// After false the window still holds its data and must stay open.
bool TBuyer_order_vou_frm::writeAndLeaveCopy()
{
    if (!unchanged && !(verifyBeforeWrite() && writeOrder()))
        return false;
    if (temp_head_id > 0) {
        if (!closeproc())
            return false;
        temp_head_id = 0;
    } else {
        m_voucher->release();
    }
    unchanged = true;
    return true;
}

void TBuyer_order_vou_frm::b_pel_plvClick()
{
    // The order as it stands goes to the partner system: written first when changed.
    if (!writeAndLeaveCopy())
        return;
    // Taken after the write, because a new order gets its id there.
    const int order = border_head_id;
    if (order <= 0)
        return;
    RunRegisterProc(QStringLiteral("send_receive_plv_order"),
                    {{QStringLiteral("pid"), order}, {QStringLiteral("porder_number"), e_order_number->text().trimmed()}});
    // Back on the order as "Mentés" leaves it.
    TBuyerOrderVoucherRequest again;
    again.orderId = order;
    again.editable = edit_mode;
    Open(again);
}

void TBuyer_order_vou_frm::btn_view_zizClick(bool email)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TSentMessagesOptions options;
    options.senderId = dm ? dm->LoggedUserData().id : 0;
    options.recipientId = cus_id;
    // The per-item kind while its box is ticked, else the whole order's.
    options.messageType = email ? (chk_email_1->isChecked() ? 12 : 13) : (chk_ziz_1->isChecked() ? 5 : 6);
    options.eventId = border_head_id;
    ShowSentMessages(options);
}

// The discounts depend on the buyer, so lines already entered are worked out again on the server
// when he changes. Setting items_changed matters for the write, which prints the order only when
// its items have changed.
void TBuyer_order_vou_frm::update_tmp_discount()
{
    if (temp_head_id <= 0 || !m_items->Active() || m_items->RecordCount() == 0)
        return;
    qiro::parts::UpdateTempVoucherDiscounts(temp_head_id, cus_id, m_homeDecimals);
    qmem_reread();
    items_changed = true;
    unchanged = false;
}

void TBuyer_order_vou_frm::B_new_recClick()
{
    if (!B_new_rec->isEnabled() || (temp_head_id <= 0 && !new_head()))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    TBuyerOrderItemArgs args;
    do {
        // The arguments are built anew for each round, so nothing of the line before slips into
        // the next one except a manual discount, which is handed on below.
        args = {};
        args.tempHeadId = temp_head_id;
        args.itemNo = m_items->Active() ? Tdata_mod::MaxItemNo(m_items.get()) + 1 : 1;
        args.customerId = cus_id;
        args.prefixOrderType = prefix_order_type;
        args.estDate = inv::OptionalDate(de_est_date);
        args.nullpriceWarning = nullprice_warning;
        args.nullpriceProhibit = nullprice_prohibit;
        args.discountToPrice = chk_disc_toprice->isChecked();
        args.exportType = export_type->currentData().toInt();
        args.agentId = agent_id;
        args.supplierId = supplier_id;
        args.rate = foreignRate();
        // The head's supplier order type; other than the raised-price type itself, it makes
        // the line a rush order at the raised price while the multiplier raises it.
        args.supOrderType = dbc_order_type->isHidden() ? 0 : dbc_order_type->currentData().toInt();
        // With a rush multiplier of 1.2 a line of type 4 gets the raised price; with a multiplier
        // of 1, with type 16 or with no type it does not.
        args.sellPrice1 = args.supOrderType > 0 && args.supOrderType != 16 && dm &&
                          dm->GetSysParamFloat(QStringLiteral("rush_order_multiplayer")) != 1;
        // A manual discount goes on to the next line.
        if (dm && last_discount_id != 0 && last_discount_id == dm->HandDiscountId()) {
            args.discountId = last_discount_id;
            args.discount = last_discount;
        }
        if (!OpenBuyerOrderItem(args, this))
            break;
        // What the user left in the item window is remembered for the next round and for later
        // calls, until form_clear resets it.
        last_discount_id = args.discountId;
        last_discount = args.discount;
        // refresh looks for this id after the reread, so the new line gets the focus.
        temp_item_id = args.tempItemId;
        items_changed = true;
        unchanged = false;
        qmem_reread();
        DbGrid1->setFocus();
    } while (args.nextItem);
}

// Hands the focused line's values to the item window, which is opened for viewing when
// item_modify_allowed is not set. The values come from the list as last read from the server.
void TBuyer_order_vou_frm::b_mod_recClick()
{
    if (temp_item_id <= 0)
        return;
    const auto num = [this](const char *field) { return Decimal::FromVariant(itemValue(field)); };
    TBuyerOrderItemArgs args;
    args.readOnly = !item_modify_allowed;
    args.tempHeadId = temp_head_id;
    args.tempItemId = temp_item_id;
    args.itemNo = itemValue("ITEM_NO").toInt();
    args.partText = itemValue("ART_NUMBER").toString() + u' ' + itemValue("DESCRIPTION").toString();
    args.artId = itemValue("ART_ID").toInt();
    args.artGroupId = itemValue("ARTGROUP_ID").toInt();
    args.taxId = itemValue("TAX_ID").toInt();
    args.unitId = itemValue("UNIT_ID").toInt();
    args.state = itemValue("ORDER_STATE_ID").toInt();
    args.customerId = cus_id;
    args.originalId = itemValue("ORIGINAL_ID").toInt();
    args.prefixOrderType = prefix_order_type;
    args.exportType = export_type->currentData().toInt();
    args.agentId = itemValue("AGENT_ID").toInt();
    args.listPrice = num("PRICE");
    args.price = num("PRICE");
    args.taxRate = num("TAX_RATE");
    args.quantity = num("QUANTITY");
    args.reserved = num("RESERVED_QUANTITY");
    // What is still to come: with 10 ordered and 4 received it is 6.
    args.openQuantity = num("QUANTITY") - num("COMPLETE_QUANTITY");
    // The part's free stock counted in the line's order unit.
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && args.artId > 0)
        args.freeStock = Decimal::FromDouble(dm->GetPartFreeStock(args.artId)) * num("UNIT_MULTIPLAYER");
    args.discount = num("DISCOUNT");
    args.discountId = itemValue("DISCOUNT_ID").toInt();
    args.orderDate = inv::ReplyDate(itemValue("DATE1"));
    args.estDate = inv::ReplyDate(itemValue("DATE2"));
    args.memo = itemValue("MEMO").toString();
    args.nullpriceWarning = nullprice_warning;
    args.nullpriceProhibit = nullprice_prohibit;
    // Taken from the line itself and not from the form's box, because the line may have been
    // entered under the other setting.
    args.discountToPrice = !itemValue("DISCONT_PRICE").toString().isEmpty();
    args.pmDiscountId = itemValue("PM_DISCOUNT_ID").toInt();
    args.infoMemo = itemValue("INFO_MEMO").toString();
    args.projectGuid = itemValue("PROJECTGUID").toString();
    args.supplierId = itemValue("SUP_ORDER_CUS").toInt();
    args.supOrderType = itemValue("SUP_ORDER_TYPE").toInt();
    args.addCharge = num("ADD_CHARGE");
    args.sellPrice1 = !itemValue("SELL_PRICE_1").toString().isEmpty();
    args.itemDate = itemValue("ITEM_DATE").toDateTime();
    args.refSupplierPrice = itemValue("REFENCE_SUPL_PRICE").toDouble();
    args.sprintSaleType = itemValue("SPRINT_SALE_TYPE_ID").toInt();
    args.rate = foreignRate();
    if (!OpenBuyerOrderItem(args, this))
        return;
    items_changed = true;
    unchanged = false;
    // temp_item_id still names this line, so the reread comes back to it.
    qmem_reread();
    DbGrid1->setFocus();
}

void TBuyer_order_vou_frm::b_del_recClick()
{
    Tdata_mod *dm = qiro::parts::ConfirmedItemDelete(temp_item_id, b_del_rec);
    if (!dm)
        return;
    // The ids are read before the delete, as the reread afterwards may put another line under the
    // focus. A line entered since the copy was made has no original and gives 0.
    const int original = itemValue("ORIGINAL_ID").toInt();
    if (!dm->CheckBuyerOrderItemDelete(original, itemValue("ART_NUMBER").toString(), false))
        return;
    // An item of the order is marked ("Storno") so the write removes it; a new one goes.
    dm->DeleteMoveTempItem(temp_item_id, original > 0);
    // The search in refresh is switched off by this, and the line the list then focuses becomes
    // the current one.
    temp_item_id = 0;
    unchanged = false;
    qmem_reread();
    DbGrid1->setFocus();
}

void TBuyer_order_vou_frm::b_deleteallClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_deleteall->isEnabled())
        return;
    if (AppMessageDlg(PartsText(1003451, "Biztos, hogy minden tételt töröl?"), mtConfirmation, mbYes | mbNo,
                      mbNo) != mrYes)
        return;
    if (border_head_id > 0) {
        // The question goes to the written order and not to the copy, so reservations made since
        // the copy was taken are counted too. State 90 is left out.
        const QVariantMap reserved = RegisterQueryRow(
            QStringLiteral("select count(*) n from buyer_order where buyer_order_head_id = :o and "
                           "nvl(reserved_quantity, 0) > 0 and nvl(order_state_id, 0) <> 90"),
            {{QStringLiteral("o"), border_head_id}});
        if (reserved.value(QStringLiteral("N")).toInt() > 0 &&
            AppMessageDlg(PartsText(1011365, "A rendelésnek foglalt tételei vannak. Folytatja?"),
                          mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
            return;
    }
    struct TLine
    {
        int id, original;
        QString part;
    };
    // The lines are gathered before the first one is deleted, so the loop below does not depend on
    // the list. Lines already marked and lines in state 80 are passed over.
    QList<TLine> lines;
    for (int r = 0; r < DbGrid1->RowCount(); ++r)
        if (rowValue(r, "STRNO").toString().isEmpty() && rowValue(r, "ORDER_STATE_ID").toInt() != 80)
            lines.append({rowValue(r, "TEMP_ID").toInt(), rowValue(r, "ORIGINAL_ID").toInt(),
                          rowValue(r, "ART_NUMBER").toString()});
    for (const TLine &line : std::as_const(lines)) {
        // The first line that may not be deleted ends the loop. Those deleted before it stay
        // deleted, and the reread shows what is left.
        if (!dm->CheckBuyerOrderItemDelete(line.original, line.part, false))
            break;
        dm->DeleteMoveTempItem(line.id, line.original > 0);
    }
    temp_item_id = 0;
    unchanged = false;
    qmem_reread();
}

// Runs the checks and questions that come before a write and stops at the first one that fails,
// with the focus on the field or line concerned. It may also change the deposit field, so it has
// to run before writeOrder, whose write_head takes the amount from there.
bool TBuyer_order_vou_frm::verifyBeforeWrite()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (cus_id <= 0) {
        AppMessageDlg(PartsText(1004409, "Vevő kötelező!"), mtWarning, mbOK);
        ce_cus_name->setFocus();
        return false;
    }
    if (export_type->currentData().toInt() <= 0) {
        AppMessageDlg(FormatB(PartsText(-30089, "%s kötelező!"), {l_export_type->text()}), mtWarning, mbOK);
        export_type->setFocus();
        return false;
    }
    if (nullprice_warning || nullprice_prohibit)
        for (int r = 0; r < DbGrid1->RowCount(); ++r) {
            if (!rowValue(r, "STRNO").toString().isEmpty())
                continue;
            if (!Tdata_mod::CheckDocumentSalePrices(nullprice_warning, nullprice_prohibit,
                                                    rowValue(r, "ART_NUMBER").toString(),
                                                    rowValue(r, "CURR_PRICE").toDouble())) {
                // Moving the focus may not bring up rowChanged by itself in each case, and
                // b_mod_recClick works on the temp_item_id it sets, so it is called here. Where a
                // zero price is forbidden the line opens at once for correction; where it is just
                // warned of, the line is focused.
                DbGrid1->SetFocusedRowIndex(r);
                rowChanged();
                if (nullprice_prohibit)
                    b_mod_recClick();
                return false;
            }
        }
    // The order counts towards the buyer's parts credit; where the installation says so, not
    // for a buyer who pays in cash.
    if (dm && m_sums.gross.Sign() > 0 && dm->GetSysParamFlag(QStringLiteral("stock_credit_with_order")) &&
        (!dm->GetSysParamFlag(QStringLiteral("stock_credit_with_order_without_cash")) || buyerPaytypeKind() != 1)) {
        int paytype = 0;
        if (!CheckCustomerCreditLimit(cus_id, 1, paytype, m_sums.gross.ToDouble(), 1, true, true))
            return false;
    }
    const Decimal deposit = qiro::parts::EditDecimal(ce_deposit);
    if (dm && dm->GetSysParamFlag(QStringLiteral("paragon_deposit_disabled")) && deposit.Sign() > 0 &&
        cus_id == dm->GetSysParamInt(QStringLiteral("receipt_customer"))) {
        AppMessageDlg(PartsText(1003599, "You cannot issue a deposit to a partner for paragons!"), mtWarning,
                      mbOK);
        ce_cus_name->setFocus();
        return false;
    }
    const QString oldInvoice = e_old_dep_invoice->text().trimmed();
    // The number typed here goes to the server with the order, so it may not be one the buyer
    // already has among his invoices of type 85. An empty field is not checked.
    if (!oldInvoice.isEmpty() &&
        RegisterQueryRow(
            QStringLiteral("select count(*) n from invoice where cus_id = :c and inv_type_id = 85 and "
                           "filing_prefix = :f"),
            {{QStringLiteral("c"), cus_id}, {QStringLiteral("f"), oldInvoice}})
                .value(QStringLiteral("N"))
                .toInt() > 0) {
        AppMessageDlg(
            FormatB(PartsText(1003561, "Ez a %s már létezik!"), {PartsText(1003381, "Bill number")}),
            mtWarning, mbOK);
        e_old_dep_invoice->setFocus();
        return false;
    }
    // Asked for a written order whose deposit is no longer the recorded one. No does not stop the
    // write, it puts the recorded amount back: with 500 recorded and 700 entered, the order goes
    // out with 500. An amount of 0 raises no question.
    if (ce_deposit->isVisible() && border_head_id > 0 && deposit != head_deposit && !deposit.IsZero() &&
        AppMessageDlg(PartsText(1003592, "Az előleg összege megváltozott. Rendben?"), mtConfirmation,
                      mbYes | mbNo, mbNo) != mrYes)
        ce_deposit->setText(head_deposit.ToString(m_homeDecimals));
    // The field is hidden in states where the deposit can no longer be changed. Writing the
    // recorded amount into it keeps an older text from reaching the head.
    if (!ce_deposit->isVisible())
        ce_deposit->setText(head_deposit.ToString(m_homeDecimals));
    const QString ownNumber = e_cus_ord_num->text().trimmed();
    // The order itself is left out by its id, or saving it a second time would find its own
    // number. A new order has the id 0, which leaves out nothing.
    if (!ownNumber.isEmpty() &&
        RegisterQueryRow(
            QStringLiteral("select count(*) n from buyer_order_head where cus_id = :c and cus_ord_num = "
                           ":n and buyer_order_head_id <> :o"),
            {{QStringLiteral("c"), cus_id},
             {QStringLiteral("n"), ownNumber},
             {QStringLiteral("o"), border_head_id}})
                .value(QStringLiteral("N"))
                .toInt() > 0 &&
        AppMessageDlg(PartsText(1011243, "A vevőnek már van ilyen számú rendelése. Folytatja?"),
                      mtConfirmation, mbYes | mbNo, mbNo) != mrYes) {
        e_cus_ord_num->setFocus();
        return false;
    }
    if (!CheckCusPdpBeforeVouchering(cus_id, prefix_value, QString()))
        return false;
    return true;
}

// Turns the server's refusal into a text for the user. A refusal without a text of its own is
// thrown again; writeOrder calls this from its catch block, so the exception leaves writeOrder as
// well and reaches the handler around the click. The deposit is passed on because the fitting text
// can depend on it.
void TBuyer_order_vou_frm::showWriteError(const QString &message)
{
    const int code = Tdata_mod::ExtractOraErrorCode(message);
    const qiro::parts::TBuyerOrderWriteRefusal refusal =
        qiro::parts::BuyerOrderWriteRefusal(code, !qiro::parts::EditDecimal(ce_deposit).IsZero());
    if (refusal.textId == 0)
        throw Exception(message);
    if (refusal.formatted)
        Tdata_mod::ShowOraErrorFormatted(message, code, refusal.textId, QStringLiteral("%s"));
    else
        AppMessageDlg(GetLangText(refusal.textId, QString()), mtWarning, mbOK);
}

// Stores the fields in the temporary head and then has the server turn the copy into the order in
// one call. Everything before that call can fail without harm to the order; everything after it
// deals with an order already written, so it may no longer return false.
bool TBuyer_order_vou_frm::writeOrder()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    int id = temp_head_id;
    if (!write_head(id))
        return false;
    // Must be noted before the reply overwrites border_head_id, since the message about new
    // documents depends on it.
    const bool isNew = border_head_id == 0;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("pid"), temp_head_id);
    JsonPut(doc, QStringLiteral("puser"), dm ? dm->LoggedUserData().id : 0);
    JsonPut(doc, QStringLiteral("psite"), dm ? dm->OwnSiteId() : 0);
    JsonPut(doc, QStringLiteral("old_order"), e_old_dep_invoice->text().trimmed());
    // The server is asked to drop the copy along with the write. That is why the session is just
    // finished below and closeproc is not needed.
    JsonPut(doc, QStringLiteral("delete_temp"), QStringLiteral("y"));
    JsonPut(doc, QStringLiteral("pdec"), m_homeDecimals);
    QVariant reply;
    try {
        reply = RegisterSession()->Call(QStringLiteral("stock.write_buyer_order"), {doc});
    } catch (const Exception &e) {
        // A refusal leaves the copy, its locks and the entered data as they were.
        showWriteError(e.Message());
        return false;
    }
    m_voucher->finish();
    // The written order needs the XENTRY parts list no more.
    if (!catalogue.partsListId.isEmpty())
        catalogue.DeleteList();
    temp_head_id = 0;
    showXentryList();
    // In the reply tempid carries the id of the written order, not that of a temporary voucher.
    border_head_id = JsonReadInt(reply, QStringLiteral("tempid"));
    // The documents made: a new order's number, then the deposit invoices.
    QString made;
    if (isNew) {
        made += boOrderNumber(border_head_id) + u'\r';
    }
    // The ids of the deposit invoices come as one text separated by commas: "12,15" gives two
    // invoices, an empty text none.
    const QStringList invoices =
        JsonReadStr(reply, QStringLiteral("e_invoices")).split(u',', Qt::SkipEmptyParts);
    for (const QString &invoice : invoices) {
        const QVariantMap row =
            RegisterQueryRow(QStringLiteral("select filing_prefix from invoice where inv_id = :i"),
                             {{QStringLiteral("i"), invoice.trimmed().toInt()}});
        made += row.value(QStringLiteral("FILING_PREFIX")).toString().trimmed() + u'\r';
    }
    // An order that existed before and got no new invoice produces no message.
    if (isNew || !invoices.isEmpty())
        AppMessageDlg(PartsText(1003510, "A következő bizonylat keletkezett:") + u'\r' + made, mtInformation,
                      mbOK);
    // A change of the head alone prints nothing, even with the box ticked; the items must have
    // changed.
    if (border_head_id > 0 && chk_print->isChecked() && items_changed)
        PrintBuyerOrder(this, border_head_id);
    // The deposit invoices are printed here unless the cash desk prints them.
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && !dm->GetSysParamFlag(QStringLiteral("invoice_print_from_cashier")))
        for (const QString &invoice : invoices)
            if (const int invoiceId = invoice.trimmed().toInt(); invoiceId > 0)
                run([this, invoiceId] { TInvoicingServices::PrintInvoice(this, invoiceId, true); });
    // OpenBuyerOrderVoucher returns this to its caller. It stays set when the user saves, goes on
    // working and then cancels, because an order was written all the same.
    written = true;
    return true;
}

// Writes the order and then closes the window, or stays on the written order with a fresh copy.
// m_writing is also read by refresh, so a reread during the write does not switch the buttons on
// again.
void TBuyer_order_vou_frm::b_OkClick(bool stay)
{
    // One write at a time: the buttons stay off while it runs.
    if (m_writing)
        return;
    m_writing = true;
    b_Ok->setEnabled(false);
    b_save->setEnabled(false);
    B_new_rec->setEnabled(false);
    // A refused write gives the buttons back at once, the items' one by its rule.
    const auto restore = qScopeGuard([this] {
        // Cleared before refresh runs, since refresh keeps OK and Save off while it is set. After
        // the window has closed, or was left for another user, the buttons are not touched any
        // more.
        m_writing = false;
        if (isVisible() && !close_silently) {
            refresh();
            updateNewItemButton();
        }
    });
    if (leftForAnotherUser(true)) {
        // The base class's reject closes the window directly. The voucher now waits for the next
        // user, so the closing questions must not come up.
        TZForm::reject();
        return;
    }
    auto_action = false;
    // Closing, or staying on the written order with a fresh copy.
    if (!writeAndLeaveCopy())
        return;
    if (!stay) {
        accept();
        return;
    }
    TBuyerOrderVoucherRequest again;
    // The write has used up the copy and the locks. Open makes a new copy under the order's id and
    // locks it again, so the user goes on from the state the server has stored.
    again.orderId = border_head_id;
    again.editable = edit_mode;
    const int order = border_head_id;
    if (order > 0)
        Open(again);
}

// Ends the temporary voucher without writing the order. True means the window may close and there
// is no copy left to look after here; false means that the user stays and everything is as before.
// Without a copy just the locks are released.
bool TBuyer_order_vou_frm::closeproc()
{
    if (temp_head_id <= 0) {
        m_voucher->release();
        return true;
    }
    // A viewed order, and a written one without changes, lose nothing with the copy. A new order
    // exists nowhere but in its copy, so its user is asked.
    const bool dropSilently = !edit_mode || (border_head_id > 0 && unchanged);
    int answer = TTempVoucherSession::caStay;
    try {
        answer = m_voucher->close(
            this, dropSilently ? TTempVoucherSession::cqDropWithoutAsking : TTempVoucherSession::cqShort,
            [this](int &id) { return write_head(id); },
            [this] {
                // A copy with a XENTRY parts list goes only with the list.
                if (!e_xentry_id->isVisible() || e_xentry_id->text().isEmpty())
                    return true;
                // Answering No keeps both the list and the copy. With Yes the list goes first,
                // while the copy it belongs to still exists.
                if (AppMessageDlg(PartsText(1012971,
                                            "A rendeléshez XENTRY bevásárló lista tartozik. Törli a listát "
                                            "és a bizonylatot?"),
                                  mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
                    return false;
                catalogue.DeleteList();
                showXentryList();
                return true;
            });
    } catch (const Exception &e) {
        // The copy could not be dropped: said, and the window closes all the same.
        AppMessageDlg(PartsText(0, "Hiba:") + u' ' + e.Message(), mtError, mbOK);
        m_voucher->release();
        // Treated like a dropped copy, so that the method goes on to clear the id and the user is
        // not held in a window that cannot be closed.
        answer = TTempVoucherSession::caDrop;
    }
    if (answer == TTempVoucherSession::caStay)
        return false;
    temp_head_id = 0;
    return true;
}

// Permits the order or records that the buyer was told of its arrival. Both act on the written
// order at once and not on the copy, so they hold without OK and are not undone by Cancel.
void TBuyer_order_vou_frm::b_ertesitClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || border_head_id <= 0 || !b_ertesit->isEnabled())
        return;
    int state = 0;
    if (permit_mode) {
        if (AppMessageDlg(PartsText(1004391, "Engedélyezi a rendelést?"), mtConfirmation, mbYes | mbNo,
                          mbNo) != mrYes)
            return;
        try {
            RunRegisterProc(QStringLiteral("PERMIT_BUYER_ORDER"),
                            {{QStringLiteral("pid"), border_head_id},
                             {QStringLiteral("puser"), dm->LoggedUserData().id},
                             {QStringLiteral("pcommit"), QStringLiteral("y")}});
        } catch (const Exception &e) {
            const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
            // One refusal of the procedure has a text for the user. Other errors are thrown on to
            // the handler around the click.
            if (code != -20900)
                throw;
            Tdata_mod::ShowOraErrorFormatted(e.Message(), code, 1000996, QStringLiteral("%s"));
            return;
        }
        state = 20;
    } else {
        if (AppMessageDlg(PartsText(1003959, "Kiértesítette a vevőt a rendelés megérkezéséről?"),
                          mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
            return;
        try {
            TZRpcClientDBQuery notify;
            notify.SetSession(RegisterSession());
            notify.SetSql(QStringList{QStringLiteral(
                "update buyer_order_head set order_state_id = :orderstate, cre_usr = :akt_user where "
                "buyer_order_head_id = :akt_vhead")});
            SetRegisterParam(notify, QStringLiteral("orderstate"), 60);
            SetRegisterParam(notify, QStringLiteral("akt_user"), dm->LoggedUserData().id);
            SetRegisterParam(notify, QStringLiteral("akt_vhead"), border_head_id);
            notify.ExecSQL();
        } catch (const Exception &e) {
            AppMessageDlg(PartsText(0, "Hiba:") + u' ' + e.Message(), mtError, mbOK);
            return;
        }
        state = 60;
    }
    // The head is not read again after this, so state and status text are brought up to date by
    // hand. The state also drives the buttons that refresh and rowChanged set.
    head_state = state;
    e_status->setText(
        RegisterQueryRow(QStringLiteral("select paramsname('ORDER_STATE', :l, :s) n from dual"),
                         {{QStringLiteral("l"), RegisterLanguageId()}, {QStringLiteral("s"), state}})
            .value(QStringLiteral("N"))
            .toString());
    written = true;
    if (permit_mode)
        qmem_reread();
    // This stands after the reread because refresh sets the same button.
    b_ertesit->setEnabled(false);
}

// Asks the server how much of the focused line's part is free for this kind of order. The amount
// is asked for at each call and not kept, as stock can change while the window is open. A line
// without a part gives 0.
Decimal TBuyer_order_vou_frm::freeOfCurrentPart() const
{
    const int part = itemValue("ART_ID").toInt();
    if (part <= 0)
        return Decimal();
    const QVariantMap out =
        RunRegisterProc(QStringLiteral("FREESTORE_ORDER"),
                        {{QStringLiteral("part_id"), part}, {QStringLiteral("pordtype"), prefix_order_type}},
                        {QStringLiteral("result")});
    return Decimal::FromVariant(out.value(QStringLiteral("result")));
}

void TBuyer_order_vou_frm::btn_reservesClick()
{
    if (!btn_reserves->isEnabled() || !HasRight(QStringLiteral("reserve_edit"), true))
        return;
    const auto num = [this](const char *field) { return Decimal::FromVariant(itemValue(field)); };
    TBuyerReserveRequest request;
    request.owner = this;
    request.buyerOrderItemId = itemValue("ORIGINAL_ID").toInt();
    request.partId = itemValue("ART_ID").toInt();
    request.orderNumber = e_order_number->text().trimmed();
    // kItemSql already multiplies the received and reserved quantities by the line's unit
    // multiplier: 2 received at a multiplier of 6 reads as 12. A multiplier other than 1 here
    // would count it twice.
    request.unitMultiplier = 1;
    // The proposal is worked out from the ordered, received and reserved quantities and the stock
    // that is free at this moment, which is asked for again and not taken from the last change of
    // line.
    request.proposedQuantity =
        qiro::parts::ProposedReservation(num("QUANTITY"), num("COMPLETE_QUANTITY"), num("RESERVED_QUANTITY"),
                                         freeOfCurrentPart(), Decimal::FromString(u"1"))
            .ToDouble();
    request.reservedQuantity = num("RESERVED_QUANTITY").ToDouble();
    request.orderedQuantity = num("QUANTITY").ToDouble();
    request.partText = itemValue("ART_NUMBER").toString() + itemValue("DESCRIPTION").toString();
    request.buyerAddress = m_cus_address->toPlainText();
    request.buyerName = ce_cus_name->text();
    if (!TPartsServices::OpenBuyerReserve(request))
        return;
    unchanged = false;
    qmem_reread();
    DbGrid1->setFocus();
}

namespace {

// The print head of a buyer order from its head row (a temporary copy's or a written
// order's, the same column names).
TOrderHeadRec boOrderHead(const QVariantMap &h)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TOrderHeadRec head;
    // The buyer's invoice language where he has one, else the default language. Its index counts
    // from 0 and the ids from 1, so index 0 becomes language 1, which also serves without a data
    // module.
    head.printLanguage = h.value(QStringLiteral("INV_LANG_ID")).toInt() > 0
                             ? h.value(QStringLiteral("INV_LANG_ID")).toInt()
                         : dm ? dm->GetDefLangIndex() + 1
                              : 1;
    head.memo = h.value(QStringLiteral("MEMO")).toString();
    head.customerOwnNumber = h.value(QStringLiteral("CUS_ORD_NUM")).toString();
    head.orderDate = h.value(QStringLiteral("ORDER_DATE")).toDateTime();
    head.prefix = h.value(QStringLiteral("ORDER_PREFIX")).toString();
    head.year = h.value(QStringLiteral("ORDER_YEAR")).toInt();
    head.serial = h.value(QStringLiteral("ORDER_SERIAL")).toInt();
    head.customerName = h.value(QStringLiteral("CUS_NAME")).toString();
    head.customerCity = h.value(QStringLiteral("CUS_CITY")).toString();
    head.customerZip = h.value(QStringLiteral("CUS_POSTCODE")).toString();
    head.customerStreet = h.value(QStringLiteral("CUS_ADDRESS")).toString();
    head.prefixFormatId = h.value(QStringLiteral("DEFAULT_FORMAT_ID")).toInt();
    head.orderType = h.value(QStringLiteral("ORDER_TYPE_ID")).toInt();
    head.advanceGross = h.value(QStringLiteral("INV_VALUE")).toDouble();
    head.maskPartNumbers =
        h.value(QStringLiteral("ENCRYPT_ARTNUMBER")).toString().toUpper() == QLatin1String("Y");
    // The buyer as the order names him, and the order's own currency (the home one when empty).
    head.customerCode = h.value(QStringLiteral("CUS_CODE")).toString();
    head.customerPhone = h.value(QStringLiteral("CUS_TEL")).toString();
    head.customerCountry = h.value(QStringLiteral("CUS_COUNTRY")).toString();
    head.contact = h.value(QStringLiteral("CONTACT_NAME")).toString();
    head.currency = h.value(QStringLiteral("CURRENCY_NAME")).toString();
    if (dm) {
        SetOrderOwnSite(head, dm->OwnSiteData());
        head.issuedBy = dm->LoggedUserData().displayname;
        head.contactPersonNumber = dm->LoggedUserData().person_number;
    }
    return head;
}

bool boPrint(const QVariantMap &head, TDataSet *items, int orderId, const qiro::parts::TBuyerOrderSums &sums)
{
    const TOrderHeadRec rec = boOrderHead(head);
    Tbase_datas_modul *lookups = Tbase_datas_modul::Instance();
    // The texts for the copies depend on the prefix. Without them the print is handed a null data
    // set.
    TDataSource *copies = lookups ? lookups->GetCopyTextDS(rec.prefix) : nullptr;
    // PrintOrder takes the gross sum before the tax. All three are plain doubles, so a changed
    // order would compile and print wrong totals.
    return PrintOrder(rec, items, copies ? copies->DataSet() : nullptr, orderId, sums.net.ToDouble(),
                      sums.gross.ToDouble(), sums.vat.ToDouble(), true, false);
}

// The head of a written order as the print reads it.
const char *const kWrittenHeadSql =
    "select h.buyer_order_head_id, h.order_prefix, h.order_year, h.order_serial, h.order_cre_date "
    "order_date, "
    "h.cus_ord_num, h.memo, nvl(h.order_deposit_sum, 0) inv_value, nvl(h.order_type_id, p.order_type_id) "
    "order_type_id, p.default_format_id, p.encrypt_artnumber, c.cus_name, c.cus_postcode, c.cus_city, "
    "c.cus_address, "
    "c.inv_lang_id, c.cus_code, c.cus_tel, k.description cus_country, get_cus_name_by_id(h.contact_cus_id) "
    "contact_name, cur.name currency_name "
    "from buyer_order_head h left join customer c on c.cus_id = h.cus_id left join prefix p on "
    "p.prefix_value = "
    "h.order_prefix left join country_code k on k.country_code_id = c.country_code_id left join currency cur on "
    "cur.currency_id = h.currency_id where h.buyer_order_head_id = :o";

} // namespace

void TBuyer_order_vou_frm::b_printClick()
{
    if (!b_print->isEnabled() || !m_items->Active())
        return;
    // The written head is the base, and what the form shows is laid over it, so changes not yet
    // saved are printed as well. For a new order the query finds nothing and the head consists of
    // the inserted values alone.
    QVariantMap head =
        RegisterQueryRow(QString::fromLatin1(kWrittenHeadSql), {{QStringLiteral("o"), border_head_id}});
    // A new order prints from its copy: its prefix, buyer and dates as entered.
    head.insert(QStringLiteral("ORDER_PREFIX"), prefix_value);
    head.insert(QStringLiteral("ORDER_YEAR"), m_prefixYear);
    head.insert(QStringLiteral("ORDER_SERIAL"), m_prefixSerial);
    head.insert(QStringLiteral("ORDER_TYPE_ID"), prefix_order_type);
    head.insert(QStringLiteral("CUS_NAME"), ce_cus_name->text());
    head.insert(QStringLiteral("MEMO"), e_memo->text());
    head.insert(QStringLiteral("CUS_ORD_NUM"), e_cus_ord_num->text());
    if (cdb_currency->currentIndex() >= 0)
        head.insert(QStringLiteral("CURRENCY_NAME"), cdb_currency->currentText());
    // The print works on the same query as the list, which can move the current line. The focus is
    // put back so that the user returns to the line he left.
    const int focused = DbGrid1->FocusedRowIndex();
    boPrint(head, m_items.get(), border_head_id, m_sums);
    DbGrid1->SetFocusedRowIndex(focused);
}

// Prints a written order from the database, without a window and without a copy. It returns false
// and prints nothing when the order is not found or has no lines outside state 90.
bool PrintBuyerOrder(QWidget *owner, int orderId)
{
    Q_UNUSED(owner);
    const QVariantMap head =
        RegisterQueryRow(QString::fromLatin1(kWrittenHeadSql), {{QStringLiteral("o"), orderId}});
    if (head.isEmpty())
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    const int decimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    // The written order's live items, valued as ordered.
    TZRpcClientDBQuery items;
    items.SetSession(RegisterSession());
    // The value is rounded per line, then the tax on that rounded value. With 2 decimals, 3 pieces
    // at 100 with 10 % discount give 270.00, and at 27 % tax 72.90, together 342.90. Where
    // discont_price is filled the discount is already in the price, and the value is 300.00.
    items.SetSql(QStringList{QStringLiteral(
        "select x.*, round(x.value * nvl(x.tax_rate, 0) / 100, :dec) tax_value, x.value + round(x.value * "
        "nvl(x.tax_rate, 0) / 100, :dec) brutto_value from (select b.item_no, a.art_number, a.art_name "
        "description, "
        "b.ordered_quantity * nvl(b.unit_multiplayer, 1) quantity, b.order_price price, b.discount, "
        "b.tax_rate, "
        "round(b.ordered_quantity * nvl(b.unit_multiplayer, 1) * b.order_price * (1 - "
        "decode(b.discont_price, null, "
        "nvl(b.discount, 0), 0) / 100), :dec) value, b.reserved_quantity, b.complete_quantity, b.memo, "
        "b.est_perform_date date2 from buyer_order b left join article a on a.art_id = b.art_id where "
        "b.buyer_order_head_id = :o and nvl(b.order_state_id, 0) <> 90) x order by x.item_no")});
    SetRegisterParam(items, QStringLiteral("dec"), decimals);
    SetRegisterParam(items, QStringLiteral("o"), orderId);
    items.Open();
    if (items.RecordCount() == 0)
        return false;
    // The totals add up the rounded values of the lines, so they agree with the lines on the print
    // to the last decimal.
    qiro::parts::TBuyerOrderSums sums;
    const TField *net = items.FindField(QStringLiteral("VALUE"));
    const TField *tax = items.FindField(QStringLiteral("TAX_VALUE"));
    for (int p = 0; p < items.RecordCount(); ++p) {
        sums.net += Decimal::FromVariant(items.ValueAt(p, net));
        sums.vat += Decimal::FromVariant(items.ValueAt(p, tax));
    }
    sums.gross = sums.net + sums.vat;
    return boPrint(head, &items, orderId, sums);
}

void TBuyer_order_vou_frm::b_closeClick()
{
    // The counter's hidden child keeps its data and gives the counter back.
    if (owner_form && !isModal()) {
        // closeproc is not called on this way, so the copy and its locks stay with the hidden
        // window until the counter voucher writes the order or closes it.
        unchanged = true;
        hide();
        owner_form->show();
        owner_form->activateWindow();
        return;
    }
    if (!closeproc())
        return;
    unchanged = true;
    // The base class has to be named here: this form's own reject calls b_closeClick, and the two
    // would call each other without end.
    TZForm::reject();
}

// Escape and the window's close button end up here in a Qt dialog, so they take the same way as
// Cancel, with its questions and its dropping of the copy. A window left for another user closes
// without them.
void TBuyer_order_vou_frm::reject()
{
    if (close_silently) {
        TZForm::reject();
        return;
    }
    run([this] { b_closeClick(); });
}

void TBuyer_order_vou_frm::keyPressEvent(QKeyEvent *event)
{
    // The main window's part-information key asks about the current line's part.
    if (!ShowPartInfoOnShortcut(event, [this] {
            return m_items->Active() && m_items->RecordCount() > 0 ? itemValue("ART_NUMBER").toString().trimmed()
                                                                   : QString();
        }))
        TZForm::keyPressEvent(event);
}

bool TBuyer_order_vou_frm::eventFilter(QObject *watched, QEvent *event)
{
    // In the items Insert adds, Ctrl+Enter modifies and Delete deletes, each when its
    // button may.
    if (watched == DbGrid1 && event->type() == QEvent::KeyPress &&
        RouteListKeyToButton(event, nullptr, b_mod_rec, B_new_rec, b_del_rec))
        return true;
    return TZForm::eventFilter(watched, event);
}

void TBuyer_order_vou_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // Permitting starts at its button, a chosen buyer at the items, else at the buyer.
    if (permit_mode && b_ertesit->isEnabled())
        b_ertesit->setFocus();
    else if (cus_id > 0 || !ce_cus_name->isEnabled() || ce_cus_name->isReadOnly())
        DbGrid1->setFocus();
    else
        ce_cus_name->setFocus();
    if (!auto_action)
        return;
    // The action the user change interrupted, once the window is up.
    const bool items = m_items->Active() && m_items->RecordCount() > 0;
    if (!items) {
        auto_action = false;
        if (preset_sup_order_type > 0)
            selectOrderType(preset_sup_order_type);
    }
    // The click opens dialogs or closes the window, which must not happen inside the show event,
    // so it waits for the event loop. With lines present auto_action is still set when b_OkClick
    // starts, and leftForAnotherUser therefore does not ask the user once more.
    QTimer::singleShot(0, this, [this, items] {
        if (items)
            b_Ok->click();
        else
            B_new_rec->click();
    });
}

// Runs the order as a modal window and returns whether something was written, or prepares the
// hidden window for a counter voucher and returns whether it could be opened. The request also
// carries the answer: opened, the form for the hidden case, and the order's id after a modal run.
bool OpenBuyerOrderVoucher(TBuyerOrderVoucherRequest &request)
{
    if (request.editable && !HasRight(QStringLiteral("customer_order_edit"), true))
        return false;
    QWidget *owner = request.owner ? request.owner : QApplication::activeWindow();
    if (!request.modal) {
        // One hidden window per session serves the counter voucher that asks for it.
        TQiroSession *session = TQiroSession::Current();
        auto *hidden =
            session ? qobject_cast<TBuyer_order_vou_frm *>(session->FindForm(QStringLiteral("Buyer_order_vou_frm")))
                    : nullptr;
        if (!hidden) {
            hidden = new TBuyer_order_vou_frm(request, owner);
            if (session)
                session->AddForm(hidden);
        }
        // The window is not shown here; the counter voucher gets it through the request and
        // decides when it appears.
        request.form = hidden;
        // Has to be set before Open, because the refresh at its end keeps OK and Save off by it.
        // If the opening fails, the link is taken back, so that the window does not hold on to a
        // counter voucher it has no order for.
        hidden->owner_form = owner;
        request.opened = hidden->Open(request);
        if (!request.opened)
            hidden->owner_form = nullptr;
        return request.opened;
    }
    TBuyer_order_vou_frm form(request, owner);
    request.opened = false;
    if (!form.Open(request))
        return false;
    request.opened = true;
    form.exec();
    // The layout is saved after OK and after Cancel alike. It uses the same key as the loading in
    // the constructor.
    SaveVoucherLayout(&form, QStringLiteral("BUYORDV_GRID"), form.DbGrid1);
    // A new order has got its id by now, so the caller can find it. If it was not written, the id
    // is still 0.
    request.orderId = form.border_head_id;
    return form.written;
}

QString TBuyer_order_vou_frm::ProposedDepositText() const
{
    return deposit_value.ToString(m_homeDecimals);
}

// typed tells whether the amount is the user's own or one set by the form. The counter can hand it
// back through TakeCounterHead, so the mark survives the change between the windows.
QString TBuyer_order_vou_frm::DepositText(bool &typed) const
{
    typed = deposit_typed;
    return ce_deposit->text();
}

void TBuyer_order_vou_frm::TakeCounterHead(const QString &deposit, bool typed, const QVariant &currencyId,
                                           const QString &rate, const QVariant &exportType)
{
    // The counter's head is what the order goes with; no handler of the window runs on it.
    const QScopedValueRollback guard(loading, true);
    ce_deposit->setText(deposit);
    // The counter's deposit is not invoiced yet: it stays open to change here.
    ce_deposit->setReadOnly(prefix_order_type == qiro::parts::kNoDepositOrderType);
    deposit_typed = typed;
    ce_deposit->setStyleSheet(typed ? QStringLiteral("color: red") : QString());
    // Selecting the sales direction would normally set the tax of the lines anew on the server and
    // mark the order as changed. The guard above prevents that while the values are taken over,
    // and it puts loading back at the end.
    inv::SelectByKey(cdb_currency, currencyId);
    ne_rate->setText(rate);
    inv::SelectByKey(export_type, exportType);
}
