/*
 * Shows, edits and writes an internal voucher, be it a draft, a written one or one received from
 * another site. Prepare picks the item set from its arguments and qmemReread loads it into q_mem,
 * the table under the grid. refresh then totals the lines and finds the current one, and
 * afterScroll sets the buttons by it. Line editors work on a draft, so writeHead must give them
 * one first, and the list is read again afterwards. b_OkClick writes the draft or updates the
 * voucher, and done asks about an unfinished draft and saves the layout.
 */
#include "invoicing/intvoucher/intvoucherform.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/output/bigquestion.h"
#include "invoicing/intvoucher/intvoucheritems.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/items/sellitemeditors.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCheckBox>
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
#include <QVBoxLayout>

namespace inv = qiro::invoicing;
namespace md = qiro::masterdata;

namespace {

// The line kinds (temptype_id) this window has editors for. The SQL texts below carry the same
// numbers as plain digits, so a changed constant has to be changed there as well.
constexpr int kIvfMixed = 7, kIvfMemo = 8, kIvfNewVehicle = 9, kIvfUsedVehicle = 10;
// The grid's columns as the user left them, kept per user.
const char *const kIvfGridLayout = "INTVOUCHER_GRID";

// The columns every item set gives, so that the list keeps one shape whichever set
// filled it. The draft's lines (Q_item): a vehicle line's order number from its vehicle.
const char *const kDraftItemColumns =
    "select t.temp_id, t.temptype_id, t.temptype_id itemtype, t.item_no, t.arv_id bookid, "
    "(select a.art_number from article a where a.art_id = t.art_id) art_number, "
    "decode(t.temptype_id, 8, t.memo, t.description) description, "
    "decode(t.temptype_id, 7, nvl(t.quantity, 1), 1) quantity, 1 q_multiplayer, "
    "decode(t.temptype_id, 7, (select u.code from art_unit u where u.unit_id = t.unit_id), '') unitname, "
    "decode(t.temptype_id, 7, t.price, t.value) price, t.value view_price, t.value netto, t.value value, "
    "t.value inv_netto, t.value sellprice, t.memo, t.serial_number car_guid, t.lst_hide ugk_hgk, "
    "decode(t.temptype_id, 9, nvl((select min(o.own_order_number) from vehicle_order o where o.car_guid = "
    "t.serial_number), t.order_no), 10, nvl((select min(o.own_order_number) from vehicle_order o where o.car_guid = "
    "t.serial_number), t.order_no), t.order_no) own_order_number, t.original_id, t.projectguid, 0 menutype, "
    "(select b.description from inv_booking_codes b where b.book_id = t.arv_id) jogcim "
    "from move_temp_item t ";

// The written voucher's lines (Q_item1, q_item2 with list prices, q_itam_a by parts).
QString ivfWrittenColumns(bool listPrices)
{
    // The columns must keep the number and order of kDraftItemColumns: the Written set joins the
    // two with union all and sorts by column position. With list prices, quantity 3 and multiplier
    // 0.5 show as 1.5, and a line with list price 200 and price 150 shows 200. Its inv_netto is
    // then 200 * 3 = 600, from the plain quantity; without a list price the product is null and
    // the line's value is taken instead.
    return QStringLiteral("select 0 temp_id, i.temptype_id, i.temptype_id itemtype, i.item_no, i.arv_id bookid, "
                          "(select a.art_number from article a where a.art_id = i.art_id) art_number, "
                          "decode(i.temptype_id, 8, nvl(i.description, i.memo), i.description) description, ") +
           (listPrices ? QStringLiteral("i.quantity * nvl(i.q_multiplayer, 1) quantity, i.q_multiplayer, i.unitname, "
                                        "nvl(i.list_price, i.price) price, nvl(i.list_price, i.price) view_price, ")
                       : QStringLiteral("i.quantity, i.q_multiplayer, i.unitname, i.price, i.price view_price, ")) +
           QStringLiteral("i.value netto, i.value value, nvl(i.list_price * i.quantity, i.value) inv_netto, "
                          "nvl(i.list_price, i.price) sellprice, i.memo, i.serial_number car_guid, i.lst_hide ugk_hgk, "
                          "i.order_no own_order_number, i.item_id original_id, i.projectguid, "
                          "decode(i.temptype_id, 8, nvl(i.unit_id, 0), 0) menutype, "
                          "(select b.description from inv_booking_codes b where b.book_id = i.arv_id) jogcim "
                          "from internal_voucher_item i where i.voucher_id = :headid ");
}

// The head of a written voucher (q_head1): the window's head fields and the print's.
const char *const kWrittenHeadSql =
    "select t.voucher_id, t.voucher_date cre_date, t.voucher_prefix prefix_id, t.voucher_year prefix_year, "
    "t.voucher_serial prefix_serial, prefix_str(t.voucher_prefix, t.voucher_year, t.voucher_serial) voucher_number, "
    "t.car_km, t.wkf_id, (select count(*) from voucher_print_count pc where pc.proc_name = 'STEP_INTVOUCHER_PCOUNT' "
    "and pc.record_id = t.voucher_id) nyomtatas_sz, t.form_id biz_formatum, t.internal_voucher_type_id, t.memo, "
    "t.vou_std_id, (select prefix_str(x.voucher_prefix, x.voucher_year, x.voucher_serial) from internal_voucher_head x "
    "where x.voucher_id = t.vou_std_id) st_orig_inv_number, (select prefix_str(x.voucher_prefix, x.voucher_year, "
    "x.voucher_serial) from internal_voucher_head x where x.voucher_id = t.vou_st_id) st_storno_inv_number, "
    "t.supply_voucher_number supply_voucher, (select u.displayname from users u where u.user_id = t.user_id) "
    "cus_link_name, (select u.username from users u where u.user_id = t.user_id) cus_link_person_number, "
    "c.vin_number, c.cartype_desc, c.lic_plate_num, c.motor_serial, c.first_install_date, "
    "w.wkf_prefix, w.wkf_year, w.wkf_serial, p.voucher_format_id, p.default_format_id, "
    "p.prefix_group_id, p.print_sellprice, p.description prefix_szoveg, t.other_site_id other_site, "
    "t.other_costcover_id, t.own_costcover_id, (select cc.name from costcover cc where cc.costcover_id = "
    "t.own_costcover_id) own_costcover, (select cc.name from costcover cc where cc.costcover_id = "
    "t.other_costcover_id) costcover, t.in_out_flag in_out, paramsname('INTERNAL_VOUCHER_TYPE', :langid, "
    "t.internal_voucher_type_id) typename, (select nvl(s.site_name, s.name) from site s where s.site_id = "
    "t.other_site_id) cus_name, "
    "(select s.postcode from site s where s.site_id = t.other_site_id) cus_postcode, (select s.city from site s where "
    "s.site_id = t.other_site_id) cus_city, (select s.address from site s where s.site_id = t.other_site_id) "
    "cus_address, '' cus_ksh_ico, 1 inv_lang_id, c.car_guid, "
    "(select min(x.order_no) from internal_voucher_item x where x.voucher_id = t.voucher_id and x.temptype_id <> 8 "
    "and x.item_no = (select min(y.item_no) from internal_voucher_item y where y.voucher_id = t.voucher_id and "
    "y.temptype_id <> 8)) own_order_number, t.excise_voucher, t.site_id, s.site_name, s.postcode site_postcode, "
    "s.city site_cyty, s.address site_address, '' site_excise_number, t.proforma, "
    "(select nvl(sum(x.value), 0) from internal_voucher_item x where x.voucher_id = t.voucher_id and x.temptype_id = 1) "
    "inv_parts_netto, 0 inv_lab_hours, 0 inv_lab_netto, (select nvl(sum(x.value), 0) from internal_voucher_item x "
    "where x.voucher_id = t.voucher_id and x.temptype_id not in (1, 8)) inv_other_netto, 0 inv_parts_brutto, "
    "0 inv_lab_brutto, 0 inv_other_brutto, 0 sell_value, (select u.displayname from users u where u.user_id = "
    "w.advisor) advisor_name, w.cus_memo "
    "from internal_voucher_head t left join site s on s.site_id = t.site_id left join prefix p on p.prefix_id = "
    "t.prefix_id left join car c on c.car_id = t.car_id left join workform w on w.wkf_id = t.wkf_id "
    "where t.voucher_id = :headid";

// A voucher received from another site (internal_voucher_received): the head fields the
// window shows, the sending site in place of the other site.
const char *const kReceivedHeadSql =
    "select t.voucher_received_id voucher_id, t.voucher_date cre_date, t.voucher_prefix prefix_id, t.voucher_year "
    "prefix_year, t.voucher_serial prefix_serial, t.internal_voucher_type_id, t.memo, t.supply_voucher_number "
    "supply_voucher, t.in_out_flag in_out, paramsname('INTERNAL_VOUCHER_TYPE', :langid, t.internal_voucher_type_id) "
    "typename, (select min(s.site_id) from site s where s.code = t.site_code) other_site, "
    "(select prefix_str(x.voucher_prefix, x.voucher_year, x.voucher_serial) from internal_voucher_received x where "
    "x.voucher_received_id = t.vou_std_id) st_orig_inv_number, (select prefix_str(x.voucher_prefix, x.voucher_year, "
    "x.voucher_serial) from internal_voucher_received x where x.voucher_received_id = t.vou_st_id) "
    "st_storno_inv_number from internal_voucher_received t where t.voucher_received_id = :headid";

// The received voucher's lines in the columns of the other item sets.
const char *const kReceivedItemsSql =
    "select 0 temp_id, i.temptype_id, i.temptype_id itemtype, i.item_no, 0 bookid, '' art_number, "
    "decode(i.temptype_id, 8, nvl(i.description, i.memo), i.description) description, 1 quantity, 1 q_multiplayer, "
    "'' unitname, i.value price, i.value view_price, i.value netto, i.value value, i.value inv_netto, i.value "
    "sellprice, i.memo, '' car_guid, '' ugk_hgk, i.order_no own_order_number, 0 original_id, '' projectguid, "
    "0 menutype, '' jogcim from internal_voucher_received_item i where i.voucher_received_id = :headid "
    "order by i.item_no, i.item_id";

QPushButton *ivfButton(QWidget *parent, const char *name, int textId, const char *text)
{
    return inv::NewButton(parent, name, textId, text);
}

QLabel *ivfLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// The literals hold accented letters in UTF-8, so they must not be read as Latin-1.
QString ivfText(int textId, const char *text)
{
    return GetLangText(textId, QString::fromUtf8(text));
}

// Postcode and city share the first line and the address has the second: 1234, Town and Main 1
// give "1234 Town" above "Main 1". Trimming removes the leading blank when there is no postcode.
void ivfShowOwnSite(QLineEdit *name, QPlainTextEdit *memo, const QString &site, const QString &postcode,
                    const QString &city, const QString &address)
{
    name->setText(site);
    memo->setPlainText((postcode + u' ' + city).trimmed() + u'\n' + address);
}

} // namespace

// Creates the controls and their connections with no voucher in them; Prepare must follow before
// the window is used. The signals are already live while Prepare fills the fields, which is why
// m_loading exists.
Tint_voucher_frm::Tint_voucher_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("int_voucher_frm"));
    setWindowTitle(ivfText(0, "Belső bizonylat"));
    // The head fields are children of this panel, so that enabling or disabling it switches the
    // whole head at once.
    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    // A maxLength of 0 leaves the field at Qt's own limit.
    const auto edit = [this](const char *name, int maxLength) {
        auto *e = new QLineEdit(Panel4);
        e->setObjectName(QLatin1String(name));
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(Panel4);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    Edit_invoicenumber = edit("Edit_invoicenumber", 0);
    Edit_invoicenumber->setReadOnly(true);
    DateEdit1 = inv::NewOptionalDateEdit(Panel4, "DateEdit1");
    edit_memo = edit("edit_memo", 60);
    e_supl_voucher = edit("e_supl_voucher", 25);
    l_supl_voucher = ivfLabel(Panel4, "l_supl_voucher", ivfText(0, "Szállítói bizonylatszám"));
    GBox_owndata = new QGroupBox(ivfText(1003169, "From"), Panel4);
    GBox_owndata->setObjectName(QStringLiteral("GBox_owndata"));
    GBox_otherdata = new QGroupBox(ivfText(1003170, "To"), Panel4);
    GBox_otherdata->setObjectName(QStringLiteral("GBox_otherdata"));
    ce_own_data = new QLineEdit(GBox_owndata);
    ce_own_data->setObjectName(QStringLiteral("ce_own_data"));
    ce_own_data->setReadOnly(true);
    memo_own_data = new QPlainTextEdit(GBox_owndata);
    memo_own_data->setObjectName(QStringLiteral("memo_own_data"));
    memo_own_data->setReadOnly(true);
    memo_own_data->setMaximumHeight(48);
    LCombo_Own_costcover = new QComboBox(GBox_owndata);
    LCombo_Own_costcover->setObjectName(QStringLiteral("LCombo_Own_costcover"));
    l_own_costcover = ivfLabel(GBox_owndata, "l_own_costcover", ivfText(0, "Költséghely"));
    ce_other_data = new QComboBox(GBox_otherdata);
    ce_other_data->setObjectName(QStringLiteral("ce_other_data"));
    memo_other_data = new QPlainTextEdit(GBox_otherdata);
    memo_other_data->setObjectName(QStringLiteral("memo_other_data"));
    memo_other_data->setReadOnly(true);
    memo_other_data->setMaximumHeight(48);
    LCombo_Other_costcover = new QComboBox(GBox_otherdata);
    LCombo_Other_costcover->setObjectName(QStringLiteral("LCombo_Other_costcover"));
    l_other_costcover = ivfLabel(GBox_otherdata, "l_other_costcover", ivfText(0, "Költséghely"));
    for (QGroupBox *box : {GBox_owndata, GBox_otherdata}) {
        auto *l = new QVBoxLayout(box);
        const bool own = box == GBox_owndata;
        // The cast gives both branches of the conditional one type, as a QLineEdit pointer and a
        // QComboBox pointer have none in common that the compiler would choose by itself.
        l->addWidget(own ? static_cast<QWidget *>(ce_own_data) : ce_other_data);
        l->addWidget(own ? memo_own_data : memo_other_data);
        auto *cc = new QHBoxLayout;
        cc->addWidget(own ? l_own_costcover : l_other_costcover);
        cc->addWidget(own ? LCombo_Own_costcover : LCombo_Other_costcover, 1);
        l->addLayout(cc);
    }
    LCombo_itemtype = combo("LCombo_itemtype");
    l_itemtype = ivfLabel(Panel4, "l_itemtype", ivfText(0, "Tétel típus"));
    ZCheckBox1 = new QCheckBox(ivfText(1094630, "Print after write"), Panel4);
    ZCheckBox1->setObjectName(QStringLiteral("ZCheckBox1"));
    e_user = edit("e_user", 0);
    e_user->setReadOnly(true);
    l_user = ivfLabel(Panel4, "l_user", ivfText(0, "Rögzítette"));
    // Outside the head: a voucher opened for viewing still shows its list prices.
    chk_vt_2 = new QCheckBox(ivfText(0, "Listár feltüntetve"), this);
    chk_vt_2->setObjectName(QStringLiteral("chk_vt_2"));
    ZLabel5 = ivfLabel(Panel4, "ZLabel5", ivfText(0, "Gépjármű adatok"));
    ZEdit2 = edit("ZEdit2", 0);
    ZEdit2->setReadOnly(true);
    ZLabel2 = ivfLabel(Panel4, "ZLabel2", QString());
    ZLabel3 = ivfLabel(Panel4, "ZLabel3", QString());
    lb_storno_caption = ivfLabel(Panel4, "lb_storno_caption", QStringLiteral("STORNO"));
    lb_storno_caption->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // Shown again by Prepare when the voucher turns out to cancel another one.
    lb_storno_caption->hide();

    auto *head = new QGridLayout(Panel4);
    head->addWidget(ivfLabel(Panel4, "l_number", ivfText(0, "Bizonylatszám")), 0, 0);
    head->addWidget(Edit_invoicenumber, 0, 1);
    head->addWidget(ivfLabel(Panel4, "l_date", ivfText(0, "Dátum")), 0, 2);
    head->addWidget(DateEdit1, 0, 3);
    head->addWidget(lb_storno_caption, 0, 4);
    head->addWidget(ivfLabel(Panel4, "l_memo", ivfText(1003068, "Memo")), 1, 0);
    head->addWidget(edit_memo, 1, 1, 1, 3);
    head->addWidget(l_supl_voucher, 2, 0);
    head->addWidget(e_supl_voucher, 2, 1);
    head->addWidget(ZLabel2, 2, 2);
    head->addWidget(ZLabel3, 2, 3);
    // A first placing. layOutByDirection puts the two boxes into the same cells of this row again
    // once the direction is known, so the cell numbers there must follow any change here.
    head->addWidget(GBox_owndata, 3, 0, 1, 2);
    head->addWidget(GBox_otherdata, 3, 2, 1, 3);
    head->addWidget(ZLabel5, 4, 0);
    head->addWidget(ZEdit2, 4, 1, 1, 3);
    head->addWidget(l_user, 5, 0);
    head->addWidget(e_user, 5, 1);
    head->addWidget(ZCheckBox1, 5, 3);
    head->addWidget(l_itemtype, 6, 0);
    head->addWidget(LCombo_itemtype, 6, 1);

    // The grid's view reads q_mem through m_source. Both belong to the window as members, not as
    // child widgets, and that decides the order of work in the destructor.
    q_mem = std::make_unique<TZMemTable>();
    q_mem->Name = QStringLiteral("q_mem");
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_mem.get());
    dbgrid1 = new TZcxGrid(this);
    dbgrid1->setObjectName(QStringLiteral("dbgrid1"));
    const QString amount = QStringLiteral(",##0.00;-,##0.00");
    // Prepare looks columns up by these field names and uses the result without a check, so a name
    // it asks for has to stay in this list. The visibility given here is a starting value that the
    // saved layout and the voucher's type then change.
    tv = md::CreateRegisterView(
        dbgrid1,
        {{.field = QStringLiteral("ITEM_NO"), .caption = ivfText(0, "Tételszám")},
         {.field = QStringLiteral("OWN_ORDER_NUMBER"), .caption = ivfText(1003902, "Order number")},
         {.field = QStringLiteral("ART_NUMBER"), .caption = ivfText(0, "Finis kód")},
         {.field = QStringLiteral("DESCRIPTION"), .caption = ivfText(0, "Cikk megnevezés")},
         {.field = QStringLiteral("QUANTITY"), .caption = ivfText(0, "Mennyiség")},
         {.field = QStringLiteral("Q_MULTIPLAYER"), .caption = ivfText(0, "hányad")},
         {.field = QStringLiteral("UNITNAME"), .caption = ivfText(0, "Mértékegység")},
         {.field = QStringLiteral("VIEW_PRICE"), .caption = ivfText(0, "Nettó ár"), .displayFormat = amount},
         {.field = QStringLiteral("NETTO"), .caption = ivfText(0, "Nettó érték"), .visible = false, .displayFormat = amount},
         {.field = QStringLiteral("INV_NETTO"), .caption = ivfText(0, "Érték lista áron"), .displayFormat = amount},
         {.field = QStringLiteral("JOGCIM"), .caption = ivfText(0, "Jogcim")},
         {.field = QStringLiteral("TEMPTYPE_ID"), .caption = QStringLiteral("TEMPTYPE_ID"), .visible = false}},
        m_source.get());

    B_new_rec = ivfButton(this, "B_new_rec", 0, "Új tétel");
    b_mod_rec = ivfButton(this, "b_mod_rec", 1003057, "View");
    b_del_rec = ivfButton(this, "b_del_rec", 1003923, "Delete");
    b_print = ivfButton(this, "b_print", 1000934, "Print");
    b_Ok = ivfButton(this, "b_Ok", 0, "OK");
    b_close = ivfButton(this, "b_close", 1000037, "Close");
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {B_new_rec, b_mod_rec, b_del_rec, b_print})
        buttons->addWidget(b);
    buttons->addWidget(chk_vt_2);
    buttons->addStretch(1);
    buttons->addWidget(b_Ok);
    buttons->addWidget(b_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Panel4);
    layout->addWidget(dbgrid1, 1);
    layout->addLayout(buttons);
    resize(900, 640);

    connect(B_new_rec, &QPushButton::clicked, this, &Tint_voucher_frm::B_new_recClick);
    connect(b_mod_rec, &QPushButton::clicked, this, &Tint_voucher_frm::b_mod_recClick);
    connect(b_del_rec, &QPushButton::clicked, this, &Tint_voucher_frm::b_del_recClick);
    connect(b_Ok, &QPushButton::clicked, this, &Tint_voucher_frm::b_OkClick);
    connect(b_print, &QPushButton::clicked, this, &Tint_voucher_frm::b_printClick);
    // The question about the draft is put here, and the flag tells done not to put it a second
    // time when reject arrives there.
    connect(b_close, &QPushButton::clicked, this, [this] {
        if (!closeproc())
            return;
        m_closingByButton = true;
        reject();
    });
    connect(chk_vt_2, &QCheckBox::clicked, this, &Tint_voucher_frm::chk_vt_2Click);
    // Not held back by m_loading: the address has to follow a site chosen by readHead or Prepare
    // just as one chosen by the user. An entry without a site clears the address.
    connect(ce_other_data, &QComboBox::currentIndexChanged, this, [this] {
        const int site = ce_other_data->currentData().toInt();
        if (site > 0)
            Tdata_mod::Instance()->LoadSiteAddressMemo(site, memo_other_data);
        else
            memo_other_data->clear();
    });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) { afterScroll(); });
    // A double click takes the way of the button and respects its state, so a line that can be
    // neither changed nor viewed does not open.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid() && b_mod_rec->isEnabled())
            b_mod_recClick();
    });
    for (QWidget *w : {static_cast<QWidget *>(tv), static_cast<QWidget *>(LCombo_itemtype),
                       static_cast<QWidget *>(ce_other_data)})
        w->installEventFilter(this);
    // On the application, so that the part-search key is caught from whichever control of the
    // window has the focus. Application filters run before those of a single widget, and a handled
    // key returns true there, so the grid's keys are not acted on twice.
    qApp->installEventFilter(this);
    FinishCreate();
}

// The members are destroyed before the child widgets, so the view would outlive its data source.
// It is detached here, while both still exist.
Tint_voucher_frm::~Tint_voucher_frm()
{
    qApp->removeEventFilter(this);
    tv->SetDataSource(nullptr);
}

bool Tint_voucher_frm::eventFilter(QObject *watched, QEvent *event)
{
    // The part-search key is also the main window's hot key: it is taken on its way in,
    // before the main window runs its own search without the line's part.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget *>(watched)->window() == this && partSearchKey(static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Entry 0 is the one without a site, so Delete empties the choice.
        if (watched == ce_other_data && key->key() == Qt::Key_Delete) {
            ce_other_data->setCurrentIndex(0);
            return true;
        }
        // Insert and Ctrl+Enter work in the list and in the type box, Delete in the list alone.
        // The key is swallowed even when its button is disabled; otherwise the grid or the box
        // would act on it in its own way.
        if (watched == tv || watched == LCombo_itemtype) {
            // Qt reports the main Enter key as Key_Return and the one on the number pad as
            // Key_Enter.
            const bool ctrlEnter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                                   key->modifiers().testFlag(Qt::ControlModifier);
            if (key->key() == Qt::Key_Insert) {
                if (B_new_rec->isEnabled())
                    B_new_recClick();
                return true;
            }
            if (ctrlEnter) {
                if (b_mod_rec->isEnabled())
                    b_mod_recClick();
                return true;
            }
            if (key->key() == Qt::Key_Delete && watched == tv) {
                if (b_del_rec->isEnabled())
                    b_del_recClick();
                return true;
            }
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Returns true when the key was the shortcut and has been used up. The combination is looked up
// under the main menu's entry instead of being fixed here. With no current line the search gets an
// empty part number.
bool Tint_voucher_frm::partSearchKey(const QKeyEvent *key)
{
    // The main window's part search, with the part number of the current line.
    if (!IsMainMenuShortcut(QStringLiteral("mi_partsearch"), key->keyCombination()))
        return false;
    Tdata_mod::Instance()->ShowPartInfoSearch(rowValue("ART_NUMBER").toString().trimmed());
    return true;
}

// Follows m_voucherType and has to be called again when that changes: Prepare calls it for the
// type in its arguments and for the prefix's type, readHead for the type in the head.
void Tint_voucher_frm::setHeadFieldsVisible()
{
    const inv::TIntVoucherTypeRules r = inv::IntVoucherTypeRules(m_voucherType);
    ce_other_data->setVisible(r.otherSiteShown);
    memo_other_data->setVisible(r.otherSiteShown);
    for (QWidget *w : {static_cast<QWidget *>(LCombo_Own_costcover), static_cast<QWidget *>(LCombo_Other_costcover),
                       static_cast<QWidget *>(l_own_costcover), static_cast<QWidget *>(l_other_costcover)})
        w->setVisible(r.costCentresShown);
}

// Fills the window for one voucher: an id of 1 or more is a written or received one, anything less
// a draft. On false the message has been shown and the window must not be opened. The order
// matters: the lists are filled before a head selects in them, the type is known before columns
// are chosen, and the price right is known before the lines are read.
bool Tint_voucher_frm::Prepare(const TIntVoucherFormArgs &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Keeps afterScroll from setting the current line and the buttons while the window is half
    // filled.
    m_loading = true;
    inv::FillComboFromQuery(ce_other_data,
                            QStringLiteral("select site_id, site_name from site where deleted is null order by site_id"),
                            "SITE_ID", "SITE_NAME", true);
    for (QComboBox *box : {LCombo_Own_costcover, LCombo_Other_costcover})
        inv::FillComboFromQuery(box, QStringLiteral("select costcover_id, name from costcover where deleted is null "
                                                    "order by name"),
                                "COSTCOVER_ID", "NAME", true);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    // The saved layout first: the rules below decide which columns this voucher shows.
    LoadGridLayout(QString::fromLatin1(kIvfGridLayout), tv);
    // A provisional type. The prefix's settings or the voucher's head replace it below when they
    // give one.
    m_voucherType = args.voucherType;
    setHeadFieldsVisible();
    const TOwnSiteData &own = dm->OwnSiteData();
    // The own site is shown first under its site name, or under its plain name when that is empty.
    // readHead replaces it if the head names a site.
    ivfShowOwnSite(ce_own_data, memo_own_data, own.site_name.isEmpty() ? own.name : own.site_name, own.postcode,
                   own.city, own.address);
    // Changing needs both permissions: editable without printAllowed opens the window for viewing.
    m_editable = args.editable && args.printAllowed;
    m_printAllowed = args.printAllowed;
    Panel4->setEnabled(m_editable);
    m_partsFilter = args.partsFilter;
    // The filter "*" has two effects: the Parts query matches the lines whose article has no
    // booking-group type, and for types 1, 2 and 5 the column with the value at list price is
    // shown.
    m_listPriceSign = args.partsFilter == QStringLiteral("*");
    m_voucherId = args.voucherId;
    m_draftId = args.draftId;
    const auto column = [this](const char *name) { return tv->ColumnByFieldName(QString::fromLatin1(name)); };
    if (m_voucherId < 1) {
        e_user->hide();
        l_user->hide();
        // List prices belong to a written voucher.
        chk_vt_2->hide();
        m_itemSet = ItemSet::Draft;
        // Without a draft nothing is stored yet. The text handed in serves as the number shown and
        // also as the prefix whose settings are looked up, and the date is the server's today.
        // writeHead creates the draft when the first line is added.
        if (m_draftId <= 0) {
            Edit_invoicenumber->setText(args.text);
            m_prefix = args.text.trimmed();
            inv::SetOptionalDate(DateEdit1, dm->GetServerDateTime().date());
        } else {
            // The aliases give the draft's columns the names of the written head (prefix as
            // prefix_id, costcover as other_costcover_id), so that readHead can take either.
            readHead(md::RegisterQueryRow(
                QStringLiteral("select h.*, h.prefix prefix_id, (select p.in_out from prefix p where p.prefix_value = "
                               "h.prefix and p.deleted is null) in_out, (select p.internal_voucher_type_id from prefix p "
                               "where p.prefix_value = h.prefix and p.deleted is null) internal_voucher_type_id, "
                               "(select u.displayname from users u where u.user_id = h.user_id) cus_link_name, s.site_name, "
                               "s.postcode site_postcode, s.city site_cyty, s.address site_address, h.costcover "
                               "other_costcover_id from move_temp_head h left join site s on s.site_id = h.site_id "
                               "where h.temp_id = :headid"),
                {{QStringLiteral("headid"), m_draftId}}));
        }
        // One row for each line kind the prefix allows. The prefix's own settings repeat in the
        // rows, so the first row is enough for them.
        const QList<QVariantMap> settings = md::RegisterQueryRows(
            QStringLiteral("select p.internal_voucher_type_id, p.in_out, p.def_inv_book_id, paramsname("
                           "'INTERNAL_VOUCHER_TYPE', :langid, p.internal_voucher_type_id) typename, i.temptype_id, "
                           "p.autoprint, p.default_format_id, (select c.description from code_list c where "
                           "c.list_name = 'move_temp_type' and c.item_id = i.temptype_id) tempname from prefix_items i, "
                           "prefix p where p.prefix_id = i.prefix_id and p.prefix_value = :prefix and p.deleted is null "
                           "and i.temptype_id is not null order by i.temptype_id"),
            {{QStringLiteral("prefix"), m_prefix}, {QStringLiteral("langid"), md::RegisterLanguageId()}});
        if (!settings.isEmpty()) {
            const QVariantMap &first = settings.first();
            m_voucherType = first.value(QStringLiteral("INTERNAL_VOUCHER_TYPE_ID")).toInt();
            m_direction = first.value(QStringLiteral("IN_OUT")).toInt();
            m_defaultBookId = first.value(QStringLiteral("DEF_INV_BOOK_ID")).toInt();
            // The setting counts as on when it holds any value at all; null alone is off.
            ZCheckBox1->setChecked(!first.value(QStringLiteral("AUTOPRINT")).isNull());
            setWindowTitle(first.value(QStringLiteral("TYPENAME")).toString() + QStringLiteral(" - ") + windowTitle());
            setHeadFieldsVisible();
        }
        LCombo_itemtype->clear();
        // The entry's data is the temptype_id, which B_new_recClick reads to choose the editor.
        for (const QVariantMap &row : settings)
            LCombo_itemtype->addItem(row.value(QStringLiteral("TEMPNAME")).toString(),
                                     row.value(QStringLiteral("TEMPTYPE_ID")).toInt());
        // With no line kind set for the prefix the voucher could not take a line, so the window
        // does not open.
        if (LCombo_itemtype->count() == 0) {
            AppMessageDlg(ivfText(1003507, "A(z) %s prefixhez nincs tételtípus beállítva!")
                              .replace(QStringLiteral("%s"), m_prefix),
                          mtError, mbOK);
            return false;
        }
        LCombo_itemtype->setCurrentIndex(0);
        // These come after LoadGridLayout on purpose: a saved layout may have been kept from a
        // voucher that shows other columns.
        for (const char *name : {"ART_NUMBER", "QUANTITY", "Q_MULTIPLAYER", "UNITNAME", "INV_NETTO", "TEMPTYPE_ID"})
            column(name)->SetVisible(false);
        for (const char *name : {"ITEM_NO", "OWN_ORDER_NUMBER", "DESCRIPTION", "JOGCIM"})
            column(name)->SetVisible(true);
        // A draft shows the other site whatever setHeadFieldsVisible has just decided by type.
        ce_other_data->show();
        memo_other_data->show();
        ZLabel5->hide();
        ZEdit2->hide();
        if (!inv::IntVoucherTypeRules(m_voucherType).otherSiteRequired) {
            // No other site is needed.
        } else if (ce_other_data->currentData().toInt() <= 0) {
            // Proposes the first site that is not the own one; entry 0 holds no site and is passed
            // over. With own site 1 and sites 1, 2 and 3 the choice falls on 2. If the own site is
            // the only one, nothing is chosen and the check below refuses the voucher.
            for (int i = 1; i < ce_other_data->count(); ++i)
                if (ce_other_data->itemData(i).toInt() != own.id) {
                    ce_other_data->setCurrentIndex(i);
                    break;
                }
            if (ce_other_data->currentData().toInt() <= 0) {
                AppMessageDlg(ivfText(1003613, "Ehhez a bizonylattípushoz másik telephely kell, de nincs másik telephely!"),
                              mtError, mbOK);
                return false;
            }
        }
    } else {
        // A written voucher starts without a draft, even if the caller passed one. The first
        // change of a line makes one through writeHead.
        m_draftId = 0;
        // Must be set before the head is read, as writtenHead picks its table by it: the same id
        // means another voucher in internal_voucher_received.
        m_received = args.received;
        if (m_received) {
            // Another site's voucher is only shown: its lines as they came.
            m_editable = false;
            m_printAllowed = false;
            Panel4->setEnabled(false);
            m_itemSet = ItemSet::Received;
            chk_vt_2->hide();
        } else if (!m_partsFilter.isEmpty()) {
            // A parts filter takes precedence over the list-price request, and the check box that
            // would switch the item set is hidden with it.
            m_itemSet = ItemSet::Parts;
            chk_vt_2->hide();
        } else {
            // The item set is decided before readHead, which looks at it to tell whether the
            // list-price box may be shown.
            m_itemSet = args.listPrice ? ItemSet::ListPrices : ItemSet::Written;
            chk_vt_2->show();
            chk_vt_2->setChecked(args.listPrice);
        }
        e_user->show();
        l_user->show();
        readHead(writtenHead());
        // The type comes from the head just read, so this cannot be decided earlier. Some types
        // lock the date, the supplier's number and the own cost centre once written, while the
        // other head fields stay open.
        const bool locked = !m_editable || inv::IntVoucherTypeRules(m_voucherType).writtenHeadLocked;
        for (QWidget *w : {static_cast<QWidget *>(DateEdit1), static_cast<QWidget *>(e_supl_voucher),
                           static_cast<QWidget *>(LCombo_Own_costcover)})
            w->setEnabled(!locked);
        const QVariantMap head = writtenHead();
        const QString cancelledBy = head.value(QStringLiteral("ST_STORNO_INV_NUMBER")).toString();
        const QString cancels = head.value(QStringLiteral("ST_ORIG_INV_NUMBER")).toString();
        // A cancelled voucher shows the number of the one that cancelled it, a cancelling one
        // shows the number it cancels together with the STORNO mark. If both numbers are there,
        // the second block overwrites the labels.
        if (!cancelledBy.isEmpty()) {
            ZLabel2->setText(ivfText(1003224, "Storno szla"));
            ZLabel3->setText(cancelledBy);
        }
        if (!cancels.isEmpty()) {
            ZLabel2->setText(ivfText(1003225, "Stornozott"));
            ZLabel3->setText(cancels);
            lb_storno_caption->show();
        }
        LCombo_itemtype->hide();
        l_itemtype->hide();
        const int t = m_voucherType;
        // Starts from all columns, so that nothing hidden by the saved layout is missed, and takes
        // away what the type does not use. Types 1, 2 and 5 name the columns to hide; the last
        // branch names the five to keep.
        for (int i = 0; i < tv->ColumnCount(); ++i)
            tv->GetColumn(i)->SetVisible(true);
        column("NETTO")->SetVisible(true);
        if (t == 2) {
            for (const char *name : {"OWN_ORDER_NUMBER", "JOGCIM", "TEMPTYPE_ID"})
                column(name)->SetVisible(false);
        } else if (t == 1) {
            for (const char *name : {"Q_MULTIPLAYER", "OWN_ORDER_NUMBER", "TEMPTYPE_ID"})
                column(name)->SetVisible(false);
        } else if (t == 5) {
            for (const char *name : {"ART_NUMBER", "Q_MULTIPLAYER", "JOGCIM", "TEMPTYPE_ID"})
                column(name)->SetVisible(false);
            // The column keeps its place and caption but reads another field from here on. The
            // price loop further down therefore has to know it under PRICE as well as VIEW_PRICE.
            column("VIEW_PRICE")->SetFieldName(QStringLiteral("PRICE"));
        } else {
            for (int i = 0; i < tv->ColumnCount(); ++i) {
                const QString f = tv->GetColumn(i)->FieldName().toUpper();
                tv->GetColumn(i)->SetVisible(f == QStringLiteral("ITEM_NO") || f == QStringLiteral("OWN_ORDER_NUMBER") ||
                                             f == QStringLiteral("DESCRIPTION") || f == QStringLiteral("VIEW_PRICE") ||
                                             f == QStringLiteral("NETTO"));
            }
        }
        // The value at list price is shown for these types under the "*" filter and hidden
        // otherwise.
        if (t == 1 || t == 2 || t == 5)
            column("INV_NETTO")->SetVisible(m_listPriceSign);
    }
    // Prices only for who may see purchase prices.
    m_priceShown = HasRight(QStringLiteral("can_view_beszerzar"), false);
    // Runs after the layout and the type rules, which may have shown these columns, so that the
    // right has the last word. Taking them out of the customization list keeps the user from
    // bringing them back by hand.
    for (int i = 0; i < tv->ColumnCount(); ++i) {
        TZcxGridDBColumn *c = tv->GetColumn(i);
        const QString f = c->FieldName().toUpper();
        if (f == QStringLiteral("VIEW_PRICE") || f == QStringLiteral("PRICE") || f == QStringLiteral("NETTO")) {
            c->SetVisible(m_priceShown);
            c->SetVisibleForCustomization(m_priceShown);
        }
    }
    layOutByDirection();
    // Has to be cleared before the lines are read: qmemReread puts back the value it found, and
    // with the flag still set afterScroll would return at once and leave the buttons and the
    // current line unset.
    m_loading = false;
    qmemReread(m_voucherId > 0 ? m_voucherId : m_draftId);
    // New lines go into a new voucher alone; a written one can have its lines changed but not
    // added to.
    B_new_rec->setEnabled(m_editable && m_voucherId <= 0);
    b_Ok->setEnabled(m_editable && (m_currentItem > 0 || m_currentOriginal > 0));
    if (m_editable)
        b_mod_rec->setText(ivfText(1000033, "Modify"));
    // Printing works from a written voucher, so a draft has no print button.
    b_print->setVisible(m_voucherId > 0 && m_printAllowed);
    return true;
}

// Direction 2 means that the own site issues: its box goes to the left under From and the other
// site's to the right under To. With any other value the two change places and the supplier's
// voucher number is offered, since the goods then come in.
void Tint_voucher_frm::layOutByDirection()
{
    // The issuing side stands at the left.
    auto *grid = static_cast<QGridLayout *>(Panel4->layout());
    grid->removeWidget(GBox_owndata);
    grid->removeWidget(GBox_otherdata);
    const bool ownIssues = m_direction == 2;
    grid->addWidget(ownIssues ? GBox_owndata : GBox_otherdata, 3, 0, 1, 2);
    grid->addWidget(ownIssues ? GBox_otherdata : GBox_owndata, 3, 2, 1, 3);
    GBox_owndata->setTitle(ownIssues ? ivfText(1003169, "From") : ivfText(1003170, "To"));
    GBox_otherdata->setTitle(ownIssues ? ivfText(1003170, "To") : ivfText(1003169, "From"));
    e_supl_voucher->setVisible(!ownIssues);
    l_supl_voucher->setVisible(!ownIssues);
}

// Reads the head afresh from the table that m_received selects, so m_voucherId and m_received must
// be set first. The language id chooses the language of the type's name.
QVariantMap Tint_voucher_frm::writtenHead() const
{
    return md::RegisterQueryRow(QString::fromLatin1(m_received ? kReceivedHeadSql : kWrittenHeadSql),
                                {{QStringLiteral("headid"), m_voucherId},
                                 {QStringLiteral("langid"), md::RegisterLanguageId()}});
}

// Takes the head of a draft, a written or a received voucher. A column that a head lacks reads as
// empty or 0, so the three need not match in full. Besides the fields it sets m_prefix,
// m_direction and m_voucherType, on which the rest of Prepare depends.
void Tint_voucher_frm::readHead(const QVariantMap &head)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The old value is put back at the end instead of false, so that a call from within Prepare
    // does not end Prepare's own loading.
    const bool loading = m_loading;
    m_loading = true;
    // A received head has no site name; the own site that Prepare has filled in then stays.
    if (head.contains(QStringLiteral("SITE_NAME")) && !head.value(QStringLiteral("SITE_NAME")).toString().isEmpty())
        ivfShowOwnSite(ce_own_data, memo_own_data, head.value(QStringLiteral("SITE_NAME")).toString(),
                       head.value(QStringLiteral("SITE_POSTCODE")).toString(),
                       head.value(QStringLiteral("SITE_CYTY")).toString(),
                       head.value(QStringLiteral("SITE_ADDRESS")).toString());
    inv::SelectByKey(ce_other_data, head.value(QStringLiteral("OTHER_SITE")));
    m_prefix = head.value(QStringLiteral("PREFIX_ID")).toString();
    m_direction = head.value(QStringLiteral("IN_OUT")).toInt();
    QString number;
    dm->GetPrefixStr(m_prefix, head.value(QStringLiteral("PREFIX_YEAR")).toInt(),
                     head.value(QStringLiteral("PREFIX_SERIAL")).toInt(), number);
    Edit_invoicenumber->setText(number);
    inv::SetOptionalDate(DateEdit1, inv::ReplyDate(head.value(QStringLiteral("CRE_DATE"))));
    edit_memo->setText(head.value(QStringLiteral("MEMO")).toString());
    e_supl_voucher->setText(head.value(QStringLiteral("SUPPLY_VOUCHER")).toString());
    inv::SelectByKey(LCombo_Own_costcover, head.value(QStringLiteral("OWN_COSTCOVER_ID")));
    inv::SelectByKey(LCombo_Other_costcover, head.value(QStringLiteral("OTHER_COSTCOVER_ID")));
    m_voucherType = head.value(QStringLiteral("INTERNAL_VOUCHER_TYPE_ID")).toInt();
    ZLabel5->setVisible(m_voucherType == 2);
    ZEdit2->setVisible(m_voucherType == 2);
    const QString type = head.value(QStringLiteral("TYPENAME")).toString();
    // The title is built anew from the type's name. A draft's head brings no name, and Prepare
    // adds it from the prefix's settings instead.
    if (!type.isEmpty())
        setWindowTitle(type + QStringLiteral(" - ") + ivfText(0, "Belső bizonylat"));
    setHeadFieldsVisible();
    e_user->setText(head.value(QStringLiteral("CUS_LINK_NAME")).toString());
    // List prices are offered for a recorded voucher in the list-price voucher mode.
    if (m_itemSet == ItemSet::Written || m_itemSet == ItemSet::ListPrices)
        chk_vt_2->setVisible(!e_user->text().isEmpty() && ListPriceVoucherMode());
    if (m_voucherId > 0 && (m_voucherType == 1 || m_voucherType == 2)) {
        QString order;
        // Without a repair order the second place in the text stays empty and the plate is still
        // shown.
        if (!head.value(QStringLiteral("WKF_PREFIX")).toString().isEmpty())
            dm->GetPrefixStr(head.value(QStringLiteral("WKF_PREFIX")).toString(),
                             head.value(QStringLiteral("WKF_YEAR")).toInt(),
                             head.value(QStringLiteral("WKF_SERIAL")).toInt(), order);
        // Each "%s" takes its own value: the plate first, then the repair order.
        ZEdit2->setText(FormatB(ivfText(1003628, "Rendszám: %s, munkalap: %s"),
                                {head.value(QStringLiteral("LIC_PLATE_NUM")).toString(), order}));
    }
    m_loading = loading;
}

// The query for the current item set. A named parameter used here has to be bound by qmemReread
// under the same condition, and the results share one list of columns, on which the grid and
// rowValue depend.
QString Tint_voucher_frm::itemSetSql() const
{
    switch (m_itemSet) {
    case ItemSet::Draft:
        return QString::fromLatin1(kDraftItemColumns) +
               QStringLiteral("where t.temp_head_id = :headid and t.deleted is null and t.temptype_id in (7, 8, 9, 10) "
                              "order by t.item_no, t.temp_id");
    case ItemSet::Written:
        // Without list prices the extra discount of workshop vouchers is not listed. Lines
        // changed in the modification draft stand in place of the written ones.
        return ivfWrittenColumns(false) +
               QStringLiteral("and (:listprice is not null or i.temptype_id <> 7 or nvl(i.arv_id, 0) <> :pextra) "
                              "and not exists (select 1 from move_temp_item d where d.temp_head_id = :draftid and "
                              "d.original_id = i.item_id and d.deleted is null) union all ") +
               QString::fromLatin1(kDraftItemColumns) +
               QStringLiteral("where t.temp_head_id = :draftid and t.deleted is null and t.original_id > 0 "
                              "order by 4, 21");
    case ItemSet::ListPrices:
        return ivfWrittenColumns(true) + QStringLiteral("order by i.item_no, i.item_id");
    case ItemSet::Parts:
        // The booking-group type of the line's article (its newest version); a line
        // without one counts as "*".
        return ivfWrittenColumns(false) +
               QStringLiteral("and nvl((select g.art_booking_group_type from art_version v, art_booking_group_types g where "
                              "v.art_id = i.art_id and g.artgroup_id = v.artgroup_id and v.arv_id = (select "
                              "max(x.arv_id) from art_version x where x.art_id = i.art_id and x.valid_from = (select "
                              "max(y.valid_from) from art_version y where y.art_id = i.art_id))), '*') = :ponly_parts "
                              "order by i.item_no, i.item_id");
    case ItemSet::Received:
        return QString::fromLatin1(kReceivedItemsSql);
    }
    return QString();
}

// Loads the item set for the given head into q_mem and hands over to refresh. The id is the
// voucher's, or the draft's while there is no voucher; a voucher under modification keeps its own
// id, and its draft goes in as a separate parameter.
void Tint_voucher_frm::qmemReread(int id)
{
    QList<QPair<QString, QVariant>> params{{QStringLiteral("headid"), id}};
    // Each parameter is added for the set whose query names it, not for the others.
    if (m_itemSet == ItemSet::Parts)
        params.append({QStringLiteral("ponly_parts"), m_partsFilter});
    if (m_itemSet == ItemSet::Written) {
        // The query asks whether the value is null, so unchecked must go as null; the letter n
        // would count as checked.
        params.append({QStringLiteral("listprice"), chk_vt_2->isChecked() ? QVariant(QStringLiteral("y")) : QVariant()});
        params.append({QStringLiteral("pextra"),
                       Tdata_mod::Instance()->GetSysParamInt(QStringLiteral("vtype_2_extra_discount_bookcode"))});
        params.append({QStringLiteral("draftid"), m_draftId});
    }
    TZRpcClientDBQuery query;
    query.SetSession(md::RegisterSession());
    query.SetSql({itemSetSql()});
    for (const auto &p : params)
        md::SetRegisterParam(query, p.first, p.second);
    const bool loading = m_loading;
    // Filling the table can move the grid's focus. Without the flag afterScroll would overwrite
    // m_currentItem and m_currentOriginal, and refresh could no longer find the line the user was
    // on.
    m_loading = true;
    query.Open();
    q_mem->Close();
    q_mem->CopyFromDataSet(&query);
    if (!m_priceShown) {
        for (q_mem->First(); !q_mem->Eof(); q_mem->Next()) {
            q_mem->Edit();
            for (const char *name : {"PRICE", "NETTO", "VALUE", "VIEW_PRICE"})
                q_mem->FieldByName(QString::fromLatin1(name))->SetValue(QVariant());
            q_mem->Post();
        }
    }
    query.Close();
    m_loading = loading;
    refresh();
}

// Recounts the total and the vehicles from q_mem as it stands, with no query, and sets the focus
// again. The current line is looked for by its draft id, then by the id of the written line, and
// failing both the first row is taken.
void Tint_voucher_frm::refresh()
{
    m_itemTotal = 0;
    m_vehicleItems = 0;
    const TField *type = q_mem->Active() ? q_mem->FindField(QStringLiteral("TEMPTYPE_ID")) : nullptr;
    const TField *net = q_mem->Active() ? q_mem->FindField(QStringLiteral("NETTO")) : nullptr;
    const TField *temp = q_mem->Active() ? q_mem->FindField(QStringLiteral("TEMP_ID")) : nullptr;
    const TField *original = q_mem->Active() ? q_mem->FindField(QStringLiteral("ORIGINAL_ID")) : nullptr;
    int focus = -1;
    // Row numbers of the view are turned into record positions first, because ValueAt works on the
    // table and the grid may show it in another order.
    for (int row = 0; type && row < tv->RowCount(); ++row) {
        const int position = tv->RowPosition(row);
        const int t = q_mem->ValueAt(position, type).toInt();
        // Memo lines carry no amount: lines of 100 and 50 with a memo between them total 150.
        // b_OkClick refuses a total of 0.
        if (t != kIvfMemo)
            m_itemTotal += q_mem->ValueAt(position, net).toDouble();
        if (t == kIvfNewVehicle || t == kIvfUsedVehicle)
            ++m_vehicleItems;
        // Written lines all have the draft id 0, so the search needs an id above 0; otherwise it
        // would stop at the first written line.
        if (focus < 0 && m_currentItem > 0 && q_mem->ValueAt(position, temp).toInt() == m_currentItem)
            focus = row;
    }
    for (int row = 0; focus < 0 && original && m_currentOriginal > 0 && row < tv->RowCount(); ++row)
        if (q_mem->ValueAt(tv->RowPosition(row), original).toInt() == m_currentOriginal)
            focus = row;
    if (focus < 0 && tv->RowCount() > 0)
        focus = 0;
    if (focus >= 0)
        tv->SetFocusedRowIndex(focus);
    // Called directly, because the focused row may keep its number while another line has come
    // under it, and then no change of focus is reported.
    afterScroll();
}

// A value of the focused line, or an invalid QVariant when the table is closed, the field is
// unknown or no row has the focus. Callers convert it at once, so these cases turn into 0 or an
// empty text.
QVariant Tint_voucher_frm::rowValue(const char *field) const
{
    const TField *f = q_mem->Active() ? q_mem->FindField(QString::fromLatin1(field)) : nullptr;
    const int row = tv->FocusedRowIndex();
    if (!f || row < 0 || row >= tv->RowCount())
        return QVariant();
    return q_mem->ValueAt(tv->RowPosition(row), f);
}

// Notes the focused line and sets the buttons by it. A new draft line has a TEMP_ID and no
// ORIGINAL_ID, a written line has the reverse, and a changed line of a written voucher has both.
void Tint_voucher_frm::afterScroll()
{
    if (m_loading)
        return;
    m_currentItem = rowValue("TEMP_ID").toInt();
    m_currentOriginal = rowValue("ORIGINAL_ID").toInt();
    const bool row = m_currentItem > 0 || m_currentOriginal > 0;
    // In a new voucher any line may be changed; in a written one the type's rules decide.
    m_modifyAllowed = m_editable && row &&
                      (m_voucherId <= 0 || inv::IntVoucherTypeRules(m_voucherType).writtenItemsModifiable);
    // Without modification a line of a kind that has an editor can still be viewed.
    const int type = rowValue("TEMPTYPE_ID").toInt();
    const bool viewable = !m_editable && row &&
                          (type == kIvfMixed || type == kIvfMemo || type == kIvfNewVehicle || type == kIvfUsedVehicle);
    b_mod_rec->setEnabled(m_modifyAllowed || viewable);
    // Deleting acts on draft rows. An untouched written line has TEMP_ID 0 and cannot be deleted.
    b_del_rec->setEnabled(m_editable && m_currentItem > 0);
    b_Ok->setEnabled(m_editable && row);
}

// Stores the head fields in the draft, making one if there is none yet. On false nothing has been
// stored and the caller must stop, since the editors and the writing procedure take their head
// from m_draftId.
bool Tint_voucher_frm::writeHead()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString prefix;
    int year = 0, serial = 0;
    if (!dm->SplitVoucherNumber(Edit_invoicenumber->text().trimmed(), prefix, year, serial, true))
        return false;
    const QDate date = inv::OptionalDate(DateEdit1);
    // A locked date was accepted when the voucher was written and is not asked about again.
    if (DateEdit1->isEnabled() && !dm->ConfirmDateInCurrentYear(date)) {
        DateEdit1->setFocus();
        return false;
    }
    // A number text without a year, as for a voucher that has just a prefix so far, takes the
    // server's current year.
    if (year == 0)
        year = dm->GetServerDateTime().date().year();
    TMoveTempHead h;
    h.memo = edit_memo->text();
    h.supplyVoucher = e_supl_voucher->text();
    h.creDate = inv::VoucherDay(date);
    h.costCover = LCombo_Other_costcover->currentData().toInt();
    h.otherSite = ce_other_data->currentData().toInt();
    h.prefix = prefix;
    h.prefixYear = year;
    h.prefixSerial = serial;
    // For types that keep the order number in the head it is taken from the focused line, so it
    // depends on which line is current at this moment.
    if (inv::IntVoucherTypeRules(m_voucherType).orderNoIntoHead)
        h.orderNo = rowValue("OWN_ORDER_NUMBER").toString();
    h.siteId = dm->OwnSiteData().id;
    h.ownCostCoverId = LCombo_Own_costcover->currentData().toInt();
    h.pexport = 1;
    return dm->WriteMoveTempHead(m_draftId, dm->LoggedUserData().id, h);
}

// The id is set before reading, since refresh uses it to put the focus on the line just written.
// The written line's id is cleared, leaving the draft id as the one thing to search by.
void Tint_voucher_frm::takeDraftItem(int tempItemId)
{
    // The list is read again: the line comes with the others, in its place.
    m_currentItem = tempItemId;
    m_currentOriginal = 0;
    qmemReread(m_voucherId > 0 ? m_voucherId : m_draftId);
    tv->setFocus();
}

// Opens the editor for the line kind and returns the id of the draft line, or 0 when the user gave
// up or the kind has no editor. The head's draft must exist before a line is to be written;
// viewing needs none.
int Tint_voucher_frm::runItemEditor(int type, bool fromRow, bool editable)
{
    // A new line starts from the window's defaults; a changed or viewed one from its row.
    const auto row = [this, fromRow](const char *field) { return fromRow ? rowValue(field) : QVariant(); };
    // 0 for a new line, and also for a written line that has not been changed yet; ORIGINAL_ID
    // tells the two apart, being above 0 in the second case.
    const int itemId = row("TEMP_ID").toInt();
    if (type == kIvfMixed) {
        TIntVoucherMixedItemArgs a;
        a.tempHeadId = m_draftId;
        a.tempItemId = itemId;
        a.itemNo = row("ITEM_NO").toInt();
        a.bookId = row("BOOKID").toInt();
        a.unitName = row("UNITNAME").toString();
        a.price = row("PRICE").toDouble();
        a.quantity = row("QUANTITY").toDouble();
        a.projectGuid = row("PROJECTGUID").toString();
        a.memo = row("MEMO").toString();
        a.orderNo = row("OWN_ORDER_NUMBER").toString();
        a.carGuid = row("CAR_GUID").toString();
        a.description = row("DESCRIPTION").toString();
        a.net = row("VALUE").toDouble();
        a.originalItemId = row("ORIGINAL_ID").toInt();
        // Taken from the head and not from the row, as the lines have no cost centre of their own
        // in the list.
        a.costCoverId = LCombo_Other_costcover->currentData().toInt();
        a.editable = editable;
        return EditInternalVoucherMixedItem(this, a) ? a.tempItemId : 0;
    }
    if (type == kIvfMemo) {
        TSellMemoArgs a;
        a.tempHeadId = m_draftId;
        a.tempItemId = itemId;
        a.memo = row("MEMO").toString();
        a.itemNo = row("ITEM_NO").toInt();
        a.originalItemId = row("ORIGINAL_ID").toInt();
        a.editable = editable;
        return EditSellMemo(this, a) ? a.tempItemId : 0;
    }
    // One editor serves both vehicle kinds; itemType tells it which one is meant.
    if (type == kIvfNewVehicle || type == kIvfUsedVehicle) {
        TIntVoucherVehicleItemArgs a;
        a.tempHeadId = m_draftId;
        a.tempItemId = itemId;
        a.itemType = type;
        a.itemNo = row("ITEM_NO").toInt();
        a.projectGuid = row("PROJECTGUID").toString();
        a.orderNo = row("OWN_ORDER_NUMBER").toString();
        a.carGuid = row("CAR_GUID").toString();
        a.memo = row("MEMO").toString();
        a.net = row("VALUE").toDouble();
        a.originalItemId = row("ORIGINAL_ID").toInt();
        // A new vehicle line starts with the name of its kind as its description.
        a.description = fromRow ? row("DESCRIPTION").toString() : LCombo_itemtype->currentText();
        // A new line takes the prefix's own booking title: the vehicle line shows no field
        // to choose one.
        a.bookId = fromRow ? row("BOOKID").toInt() : m_defaultBookId;
        a.direction = m_direction;
        a.voucherType = m_voucherType;
        a.editable = editable;
        return EditInternalVoucherVehicleItem(this, a) ? a.tempItemId : 0;
    }
    // Other kinds, such as type 1, have no editor here, and 0 means to the caller that nothing
    // changed.
    return 0;
}

// Also reached by the Insert key. The head is stored here just for the first line; later changes
// to it are stored when a line is modified, on OK, or when the draft is kept on closing.
void Tint_voucher_frm::B_new_recClick()
{
    if (!B_new_rec->isEnabled())
        return;
    if (m_draftId <= 0 && !writeHead())
        return;
    // The vehicles counted by refresh are those of both kinds together: with one in the list a
    // second may follow, with two the request ends without a message.
    const int type = LCombo_itemtype->currentData().toInt();
    // A voucher moves at most two vehicles.
    if ((type == kIvfNewVehicle || type == kIvfUsedVehicle) && m_vehicleItems > 1)
        return;
    const int itemId = runItemEditor(type, false, true);
    if (itemId > 0)
        takeDraftItem(itemId);
}

// Changes the focused line, or shows it when the window is for viewing. For a written voucher the
// change goes into a draft tied to the original line, and the voucher itself stays as it is until
// OK.
void Tint_voucher_frm::b_mod_recClick()
{
    if (!b_mod_rec->isEnabled())
        return;
    // The kind comes from the line and not from the type box, which is hidden for written
    // vouchers.
    const int type = rowValue("TEMPTYPE_ID").toInt();
    if (!m_modifyAllowed) {
        // A window opened for viewing shows the line read-only; nothing is written.
        runItemEditor(type, true, false);
        return;
    }
    // Unlike for a new line, the head is stored each time. For a written voucher the first call is
    // what gives m_draftId a value.
    if (!writeHead())
        return;
    const int itemId = runItemEditor(type, true, true);
    if (itemId > 0)
        takeDraftItem(itemId);
}

void Tint_voucher_frm::b_del_recClick()
{
    if (!b_del_rec->isEnabled())
        return;
    if (AppMessageDlg(ivfText(1003450, "Biztos hogy törli a rekordot?"), mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    // Read again after the question, so that the line deleted is the one focused now.
    const int item = rowValue("TEMP_ID").toInt();
    if (item > 0)
        Tdata_mod::Instance()->RemoveMoveTempItemRow(q_mem.get(), item, false);
    // The deleted id must not be searched for. refresh works on q_mem without a new query and
    // moves the focus to a remaining line.
    m_currentItem = 0;
    refresh();
    tv->setFocus();
}

// The list-price view is another query, not another column, so the lines are read again. A draft
// has no such view.
void Tint_voucher_frm::chk_vt_2Click()
{
    if (m_voucherId <= 0)
        return;
    m_itemSet = chk_vt_2->isChecked() ? ItemSet::ListPrices : ItemSet::Written;
    qmemReread(m_voucherId);
}

// A new voucher is made by one procedure from its draft. An existing one is updated in steps: the
// head, the lines, then its draft is deleted. On success the window closes with m_written set.
void Tint_voucher_frm::b_OkClick()
{
    if (!b_Ok->isEnabled())
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The total is a sum, so lines of 100 and -100 are refused as well as an empty amount.
    if (m_itemTotal == 0) {
        AppMessageDlg(ivfText(1003914, "A bizonylat végösszege nem lehet 0!"), mtWarning, mbOK);
        return;
    }
    // Remembered now, because m_voucherId gets its value below and the message at the end still
    // has to know that the voucher is new.
    const bool isNew = m_voucherId <= 0;
    if (isNew) {
        if (!writeHead())
            return;
        try {
            // The procedure is told through delete_temp to drop the draft itself; in the other
            // branch that is done by DeleteMoveTemp.
            const QVariantMap out = md::RunRegisterProc(
                QStringLiteral("WRITE_STOREMOVE"),
                {{QStringLiteral("pid"), m_draftId},
                 {QStringLiteral("puser"), dm->LoggedUserData().id},
                 {QStringLiteral("psite"), dm->OwnSiteData().id},
                 {QStringLiteral("delete_temp"), QStringLiteral("y")},
                 {QStringLiteral("pdec"), dm->DefaultCurrencyData().currency_decimal},
                 {QStringLiteral("plang"), dm->GetDefLangIndex() + 1}},
                {QStringLiteral("INTVOUID")});
            m_voucherId = out.value(QStringLiteral("INTVOUID")).toInt();
        } catch (const Exception &e) {
            // These two codes carry a text meant for the user. After showing it the window stays
            // open, and as m_voucherId has not been set, OK tries again as for a new voucher.
            // Other errors go on to the caller.
            const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
            if (code == -20900) {
                Tdata_mod::ShowOraErrorFormatted(e.Message(), code, 1000996, QStringLiteral("%s"));
                return;
            }
            if (code == -20170) {
                Tdata_mod::ShowOraErrorFormatted(e.Message(), code, 2204729, QStringLiteral("Raktári mozgás hiba: %s"));
                return;
            }
            throw;
        }
    } else {
        // No choice goes to the procedure as null and not as the number 0.
        const QVariant costCover = LCombo_Other_costcover->currentData().toInt() > 0
                                       ? LCombo_Other_costcover->currentData()
                                       : QVariant();
        md::RunRegisterProc(QStringLiteral("UPDATE_INERNAL_VOUCHER"),
                            {{QStringLiteral("voucherid"), QVariant()},
                             {QStringLiteral("intvid"), m_voucherId},
                             {QStringLiteral("pcostcover"), costCover},
                             {QStringLiteral("puser"), dm->LoggedUserData().id},
                             {QStringLiteral("pmemo"), edit_memo->text()},
                             {QStringLiteral("PSUPPLY"), e_supl_voucher->text()},
                             {QStringLiteral("PDATE"), inv::VoucherDay(inv::OptionalDate(DateEdit1))}});
        // m_modifyAllowed was set for the focused line, but the rule behind it belongs to the
        // voucher's type, so it holds for the whole list. Types that do not allow it have just
        // their head updated.
        if (m_modifyAllowed) {
            const auto value = [this](int position, const char *name) {
                return q_mem->ValueAt(position, q_mem->FieldByName(QString::fromLatin1(name)));
            };
            // Goes through the records of q_mem and not the grid's rows. Lines are written whether
            // they were changed or not; the changed ones are in q_mem already, since the Written
            // set puts the draft's version in place of the original.
            for (int position = 0; position < q_mem->RecordCount(); ++position) {
                if (value(position, "ORIGINAL_ID").toInt() <= 0)
                    continue;
                md::RunRegisterProc(QStringLiteral("UPDATE_INTERNAL_VOUCHER_ITEM"),
                                    {{QStringLiteral("PID"), value(position, "ORIGINAL_ID")},
                                     {QStringLiteral("porder_no"), value(position, "OWN_ORDER_NUMBER")},
                                     {QStringLiteral("pdescription"), value(position, "DESCRIPTION")},
                                     {QStringLiteral("pmemo"), value(position, "MEMO")},
                                     {QStringLiteral("pquantity"), value(position, "QUANTITY")},
                                     {QStringLiteral("pvalue"), value(position, "VALUE")},
                                     {QStringLiteral("pprice"), value(position, "PRICE")},
                                     {QStringLiteral("ptemptype_id"), value(position, "TEMPTYPE_ID")},
                                     {QStringLiteral("unitname"), value(position, "UNITNAME")}});
            }
        }
        // The changes have been taken over from q_mem by now, so the draft can go. Deleting it
        // earlier would lose them if an update failed.
        if (m_draftId > 0)
            dm->DeleteMoveTemp(m_draftId, 0, 0, 0);
    }
    if (isNew) {
        // The final number is known after writing at the earliest, so it is asked from the
        // database by the new id.
        const QVariantMap row = md::RegisterQueryRow(
            QStringLiteral("select prefix_str(voucher_prefix, voucher_year, voucher_serial) n from "
                           "internal_voucher_head where voucher_id = :id"),
            {{QStringLiteral("id"), m_voucherId}});
        AppMessageDlg(ivfText(1003510, "A következő bizonylat keletkezett:") + u'\r' +
                          row.value(QStringLiteral("N")).toString().trimmed() + u'\r',
                      mtInformation, mbOK);
    }
    m_written = true;
    // The id is kept aside because printing after writing asks whether there was a draft, and
    // m_draftId is cleared so that nothing later takes it for unfinished work.
    const int draft = m_draftId;
    m_draftId = 0;
    if (ZCheckBox1->isChecked() && draft > 0)
        print_after_write(m_voucherId);
    m_closingByButton = true;
    accept();
}

// Decides about an unfinished draft and returns true when the window may close. A window for
// viewing, or one with no draft, has nothing to ask about.
bool Tint_voucher_frm::closeproc()
{
    if (!m_editable || m_draftId <= 0)
        return true;
    const int answer = AskDiscardTempVoucher(this);
    if (answer == mrCancel || answer == 2)
        return false;
    // Yes discards the draft, so its id is cleared as well.
    if (answer == mrYes) {
        Tdata_mod::Instance()->DeleteMoveTemp(m_draftId, 0, 0, 0);
        m_draftId = 0;
        return true;
    }
    // Kept: the head as it stands now; a head that cannot be written keeps the window open.
    return writeHead();
}

// QDialog's accept and reject both end here, and so does closing by Escape or the title bar. The
// question is put when neither OK nor the Close button has dealt with the draft. Returning early
// keeps the window open, and the layout is saved once closing is certain.
void Tint_voucher_frm::done(int result)
{
    if (result != QDialog::Accepted && !m_closingByButton && !closeproc())
        return;
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    SaveGridLayout(QString::fromLatin1(kIvfGridLayout), tv);
    TZForm::done(result);
}

// The common way in for drafts and written vouchers. voucherId goes in as the voucher to open and
// comes back as the one written; it keeps its value when the user leaves without writing.
bool ShowInternalVoucherForm(QWidget *owner, int draftId, int &voucherId, const QString &text, bool editable,
                             bool printAllowed, bool modal, int voucherType, const QString &partsFilter, bool listPrice)
{
    Tint_voucher_frm form(owner);
    TIntVoucherFormArgs args;
    args.draftId = draftId;
    args.voucherId = voucherId;
    args.text = text;
    args.editable = editable;
    args.printAllowed = printAllowed;
    args.voucherType = voucherType;
    args.partsFilter = partsFilter;
    args.listPrice = listPrice;
    if (!form.Prepare(args))
        return false;
    // Prints without showing the window. Prepare has still run, because printing needs the voucher
    // it has loaded, and the result tells whether it was printed, not written.
    if (!modal) {
        form.b_printClick();
        return form.Printed();
    }
    form.exec();
    if (form.Written())
        voucherId = form.VoucherId();
    return form.Written();
}

// For callers that know the voucher's type beforehand; the window is modal and starts without list
// prices.
bool ShowInternalVoucherOfType(QWidget *owner, int draftId, int &voucherId, const QString &text, bool editable,
                               bool printAllowed, int voucherType, const QString &partsFilter)
{
    return ShowInternalVoucherForm(owner, draftId, voucherId, text, editable, printAllowed, true, voucherType,
                                   partsFilter, false);
}

// Type 0 leaves the type to the prefix's settings or to the head of the voucher.
bool ShowInternalVoucher(QWidget *owner, int draftId, int &voucherId, const QString &text, bool editable,
                         bool printAllowed, const QString &partsFilter)
{
    return ShowInternalVoucherForm(owner, draftId, voucherId, text, editable, printAllowed, true, 0, partsFilter,
                                   false);
}

// The id belongs to the received vouchers and travels in voucherId with the received flag set. It
// has to be 1 or more, since Prepare takes a smaller one for a draft. Prepare itself switches off
// changing and printing, so nothing comes back to the caller.
void ShowReceivedInternalVoucher(QWidget *owner, int receivedId)
{
    Tint_voucher_frm form(owner);
    TIntVoucherFormArgs args;
    args.voucherId = receivedId;
    args.received = true;
    if (form.Prepare(args))
        form.exec();
}
