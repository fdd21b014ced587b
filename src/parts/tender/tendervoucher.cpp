/*
 * Edits one tender through a temporary voucher on the server. Setup resumes such a voucher, has a
 * stored tender copied into one, or starts without any; in that last case new_head creates the
 * head when a line, an import or a print first needs it. Line changes go to the server and
 * qmem_reread reads the list back, so the grid shows stored rows rather than local edits. Head
 * fields stay in the window until write_head stores them. b_OkClick checks the voucher, writes the
 * head and has WRITE_TENDER make the tender of it, while closeproc settles what becomes of an
 * unwritten one. m_tempHeadId (0 while nothing is stored), m_customerId and m_loading tie these
 * steps together.
 */
#include "parts/tender/tendervoucher.h"
#include "base/clock.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstylesheets.h"
#include "crm/customerevents.h"
#include "documents/output/bigquestion.h"
#include "documents/print/voucherprint.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherform.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/common/tendervoucherparts.h"
#include "parts/core/tenderlist.h"
#include "parts/store/orders/ecatshoppinglist.h"
#include "parts/tender/tenderhead.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/customerpdp.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/gridlayouts.h"
#include "shell/qirosession.h"
#include "shell/recordlock.h"
#include "shell/sessionrecords.h"
#include "shell/tempvoucherrecords.h"
#include "vehicles/register/vhcform.h"
#include "workshop/wsdata.h"

#include <QApplication>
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
#include <QShowEvent>
#include <QVBoxLayout>

#include <exception>

using qiro::parts::PartsText;
using namespace qiro::workshop;
namespace md = qiro::masterdata;
namespace inv = qiro::invoicing;

namespace {

// Setup and new_head lock the temporary head under this one name together with its id. If the two
// used different names, a resumed voucher would not collide with the window that created it.
const char *const kTenderTempLock = "MOVE_TEMP_HEAD";
const char *const kTenderHeadLock = "TENDER_HEAD";
// The constructor loads and closing() saves the column layout under this key, so changing it cuts
// users off from the layouts they have stored.
const char *const kGridLayout = "TENDERV_GRID";
const char *const kNumberFormat = ",##0.00;-,##0.00";

// The tender lines of the temporary voucher: the net value after the discount (none when
// the discount is built into the unit price), its VAT, the gross value and unit price; a
// line of the tender taken out keeps its row as "Storno".
QString tvItemsSql(bool oneItem)
{
    // The inner select rounds the net value so that the outer one can build VAT and gross from the
    // rounded figure. With :pdec 2, quantity 3, price 100, discount 10 and tax 27, value is 270,
    // tax_value 72.90, brutto_value 342.90 and brutto_price 114.30. Quantity 0 gives brutto_price
    // 0 instead of a division by zero. A line copied from a tender shows the free stock stored
    // with it, or today's when none was stored. The caller binds :langid, :pdec and, depending on
    // oneItem, :tempid or :headid.
    return QStringLiteral(
               "select x.*, round(x.value * x.tax_rate / 100, :pdec) tax_value, x.value + round(x.value * "
               "x.tax_rate / 100, :pdec) brutto_value, case when x.quantity = 0 then 0 else (x.value + "
               "round(x.value * x.tax_rate / 100, :pdec)) / x.quantity end brutto_price from (select "
               "t.temp_id, "
               "t.temptype_id, t.item_no, t.art_id, a.art_number, a.artgroup_id, round(coalesce(t.quantity, "
               "0) * "
               "coalesce(t.price, 0) * (1 - case when t.dicount_to_price is not null then 0 else "
               "coalesce(t.discount, 0) end / 100), :pdec) value, coalesce(t.tax_rate, 0) tax_rate, "
               "t.tax_id, "
               "coalesce(t.description, artname(:langid, t.art_id)) description, coalesce(t.quantity, 0) "
               "quantity, coalesce(t.price, 0) price, t.discount_id, t.pm_discount_id, t.refence_supl_price, "
               "t.item_date, coalesce(t.discount, 0) discount, t.memo, coalesce(t.original_id, 0) "
               "original_id, "
               "t.unit_id, paramsname('ART_UNIT', :langid, t.unit_id) unitname, case when t.deleted is not "
               "null "
               "then 'Storno' end strno, case when i.tenitem_id is not null then coalesce(i.freestore, "
               "freestore(t.art_id)) else freestore(t.art_id) end freestore, case when t.dicount_to_price is "
               "not "
               "null then 'y' end discont_price, coalesce(t.change_part_item, 0) change_part_item, "
               "g.def_deposit, "
               "k.ksh_number, paramsname('KSH_TYPE', :langid, k.ksh_type_id) ksh_type, case when "
               "coalesce(t.quantity, 0) = 0 then 0 else verify_buyer_order_temp(t.temp_id) end verify, "
               "is_artgroup_changepart(a.artgroup_id) is_artgroup_changepart from move_temp_item t join "
               "article "
               "a on a.art_id = t.art_id left join artgroup g on g.artgroup_id = a.artgroup_id left join "
               "ksh_number k on k.ksh_id = a.ksh_id left join tender_item i on i.tenitem_id = t.original_id "
               "where t.temptype_id = 6 and ") +
           (oneItem ? QStringLiteral("t.temp_id = :tempid") : QStringLiteral("t.temp_head_id = :headid")) +
           QStringLiteral(") x order by x.item_no");
}

// The head of the temporary voucher with its buyer, contact, tender, prefix and vehicle.
const char *const kHeadSql =
    "select t.*, c.cus_name, c.cus_city, c.vip, c.cus_postcode, c.cus_address, c.ksh_ico cus_ksh_ico, "
    "c.inv_lang_id, l.cus_link_name, l.person_number cus_link_person_number, th.ten_id, th.print_count, "
    "th.form_id, pref.voucher_format_id, pref.default_format_id, pref.autoprint, pref.print_freestore "
    "pref_print_freestore, pref.warning_if_nullprice, pref.prohibit_if_nullprice, car.lic_plate_num, "
    "car.vin_number, coalesce(t.pexport, 1) export_type, t.ten_time valid_to from move_temp_head t left join "
    "customer c on c.cus_id = t.customer left join cus_link l on l.cus_link_id = t.usr_id left join "
    "tender_head th on th.ten_id = t.original_id left join prefix pref on pref.prefix_value = t.prefix left "
    "join car on car.car_id = t.car_id where t.temp_head_id = :headid";

} // namespace

// Builds the widgets, grid, layout and signal connections but loads no voucher; that is left to
// Setup. PrintWrittenTender relies on this split, as it uses a window that was constructed and
// never set up.
Tten_vou_frm::Tten_vou_frm(QWidget *owner) : TTenderVoucherForm(owner)
{
    SetName(QStringLiteral("ten_vou_frm"));
    setWindowTitle(PartsText(1003061, "Tender"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // These decimals go as :pdec into the line query and into the discount, tax and print
    // calculations, so that the sums agree wherever they are formed. Without a data module 2 is
    // assumed.
    m_homeDecimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;

    // More than a display: write_head splits this text back into prefix, year and serial. Whatever
    // is put here must therefore stay a parsable voucher number or a bare prefix.
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    de_date = new QDateEdit(this);
    de_date->setObjectName(QStringLiteral("de_date"));
    de_date->setReadOnly(true);
    // Stays hidden until read_head finds a stored tender that prints free stock; the hour then
    // tells how old the stock figures are.
    e_cre_time = new QLineEdit(this);
    e_cre_time->setObjectName(QStringLiteral("e_cre_time"));
    e_cre_time->setReadOnly(true);
    e_cre_time->hide();
    de_valid_to = new QDateEdit(this);
    de_valid_to->setObjectName(QStringLiteral("de_valid_to"));
    de_valid_to->setCalendarPopup(true);
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_memo->setMaxLength(255);
    // The text is both search input and display. The buyer that counts is m_customerId, which the
    // handlers below keep in step with it.
    ce_cus_name = new TZComboEdit(this);
    ce_cus_name->setObjectName(QStringLiteral("ce_cus_name"));
    m_address = new QPlainTextEdit(this);
    m_address->setObjectName(QStringLiteral("m_address"));
    m_address->setReadOnly(true);
    m_address->setMaximumHeight(54);
    ZSpb_cusevents = WsButton(this, "ZSpb_cusevents", 0, QStringLiteral("!"));
    l_own = new QLabel(this);
    l_own->setObjectName(QStringLiteral("l_own"));
    ce_plate = new TZComboEdit(this);
    ce_plate->setObjectName(QStringLiteral("ce_plate"));
    ce_plate->setMaxLength(10);
    ce_vin = new TZComboEdit(this);
    ce_vin->setObjectName(QStringLiteral("ce_vin"));
    ce_vin->setMaxLength(17);
    export_type = new QComboBox(this);
    export_type->setObjectName(QStringLiteral("export_type"));
    // Filled before currentIndexChanged is connected further down, so adding the entries does not
    // run export_typeChanged on a half-built window.
    inv::FillExportTypes(export_type);
    chk_print_freestore = new QCheckBox(
        PartsText(0, "A kinyomtatott árajánlatra a cikkek szabad készlet mennyisége is felkerül"), this);
    chk_print_freestore->setObjectName(QStringLiteral("chk_print_freestore"));
    // Never shown: it carries the prefix's automatic print setting from read_head or Setup to
    // b_OkClick.
    chk_print_after = new QCheckBox(PartsText(1003529, "Print after write"), this);
    chk_print_after->setObjectName(QStringLiteral("chk_print_after"));
    chk_print_after->hide();

    DbGrid1 = new TZcxGridDBTableView(this);
    DbGrid1->setObjectName(QStringLiteral("DbGrid1"));
    // Cells are not edited in place. Changes go through the line editor and the server, which
    // keeps discounts, tax and sums consistent.
    DbGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One grid column: the query field, the text id with its fallback caption, whether the
    // two-decimal number format applies, and whether the column shows. Fields without a column,
    // such as ART_ID, can still be read through RowValue.
    struct Column
    {
        const char *field;
        int textId;
        const char *caption;
        bool number, visible;
    };
    for (const Column &c :
         {Column{"ITEM_NO", 1003102, "Item no.", false, true},
          Column{"ART_NUMBER", 1003103, "Finis code", false, true},
          Column{"DESCRIPTION", 1003104, "Part description", false, true},
          Column{"QUANTITY", 1003105, "Qt. ordered", false, true},
          Column{"FREESTORE", 1002246, "Szabad készlet", false, true},
          Column{"UNITNAME", 1003107, "Unit of meas.", false, true},
          Column{"PRICE", 1003108, "Net price", true, true},
          Column{"DISCOUNT", 1003109, "Disc. %", false, true},
          Column{"BRUTTO_PRICE", 1004535, "Br. value", true, true}, Column{"STRNO", 0, "Storno", false, true},
          Column{"VALUE", 0, "VALUE", true, false}, Column{"TAX_VALUE", 0, "TAX_VALUE", true, false},
          Column{"TEMP_ID", 0, "TEMP_ID", false, false}, Column{"VERIFY", 0, "Ellenőrizve", false, false}}) {
        TZcxGridDBColumn *column = DbGrid1->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(PartsText(c.textId, c.caption));
        if (c.number)
            column->DisplayFormat = QString::fromLatin1(kNumberFormat);
        column->ContentBold = qstrcmp(c.field, "ART_NUMBER") == 0;
        column->SetVisible(c.visible);
    }
    DbGrid1->SetDataSource(m_source.get());
    // A line without price where the prefix cares about it, else the price check's verdict.
    DbGrid1->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        // Both price flags are read at drawing time, so values that read_head or Setup sets later
        // take effect at the next repaint without reinstalling the handler.
        const int style =
            qiro::parts::TenderRowStyle(m_warnNullPrice || m_prohibitNullPrice,
                                        RowValue(row, "PRICE").toDouble(), RowValue(row, "VERIFY").toInt());
        // A style of 0 or less leaves the grid's own colours untouched.
        if (style > 0)
            ApplyGridRowStyle(text, brush, style, selected, DbGrid1->hasFocus());
    };

    // Provides the three total fields. It has to run before the sums row below is laid out,
    // because that loop copies the pointers as they are at that moment.
    qiro::parts::MakeTenderTotals(this, ne_netto, ne_afa, ne_brutto);
    b_new = WsButton(this, "b_new", 0, QStringLiteral("Új tétel"));
    b_modify = WsButton(this, "b_modify", 1000033, QStringLiteral("Modify"));
    b_delete = WsButton(this, "b_delete", 1003923, QStringLiteral("Delete"));
    b_delete_all = WsButton(this, "b_delete_all", 0, QStringLiteral("Összes törlése"));
    b_print = WsButton(this, "b_print", 1000934, QStringLiteral("Print"));
    b_xls = WsButton(this, "b_xls", 1001140, QStringLiteral("&XLS file"));
    b_style_help = WsButton(this, "b_style_help", 0, QStringLiteral("?"));
    b_start_EPC = WsButton(this, "b_start_EPC", 1012097, QStringLiteral("EPC hívás"));
    btnECAT = WsButton(this, "btnECAT", 2204272, QStringLiteral("Bevásárló lista import"));
    // Mercedes sessions take both from the catalogue; others import the ECAT lists where
    // the server has them.
    m_catalogueMode = CatalogueMercedesMode();
    b_start_EPC->setVisible(m_catalogueMode);
    // One button serves two sources: btnECATClick looks at m_catalogueMode to decide between the
    // catalogue's parts and a stored ECAT list.
    btnECAT->setVisible(m_catalogueMode || (dm && dm->CheckInterface(QStringLiteral("ECATInterface"))));
    b_Ok = WsButton(this, "b_Ok", 1000035, QStringLiteral("Ok"));
    b_cancel = WsButton(this, "b_cancel", 1000036, QStringLiteral("Cancel"));

    auto *buyer = new QGroupBox(PartsText(1003065, "Buyer"), this);
    auto *buyerLayout = new QGridLayout(buyer);
    buyerLayout->addWidget(ce_cus_name, 0, 0);
    buyerLayout->addWidget(ZSpb_cusevents, 0, 1);
    buyerLayout->addWidget(m_address, 1, 0, 1, 2);
    auto *seller = new QGroupBox(PartsText(1012539, "Seller"), this);
    (new QVBoxLayout(seller))->addWidget(l_own);
    auto *head = new QFormLayout;
    head->addRow(PartsText(1003114, "Tender num."), Edit2);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(de_date);
    dateRow->addWidget(e_cre_time);
    head->addRow(PartsText(1003142, "Date"), dateRow);
    head->addRow(PartsText(1003078, "Valid to"), de_valid_to);
    head->addRow(PartsText(1003068, "Memo"), e_memo);
    head->addRow(PartsText(0, "Rendszám"), ce_plate);
    head->addRow(PartsText(0, "Alvázszám"), ce_vin);
    head->addRow(PartsText(1011981, "Értékesítés iránya"), export_type);
    auto *top = new QHBoxLayout;
    top->addLayout(head, 1);
    top->addWidget(buyer, 1);
    top->addWidget(seller);
    auto *sumsBox = new QGroupBox(PartsText(1003069, "Item sum values"), this);
    auto *sums = new QHBoxLayout(sumsBox);
    for (const auto &[caption, edit] :
         {std::pair{"Netto", ne_netto}, std::pair{"Áfa", ne_afa}, std::pair{"Brutto", ne_brutto}}) {
        sums->addWidget(new QLabel(PartsText(0, caption), this));
        sums->addWidget(edit);
    }
    auto *below = new QHBoxLayout;
    below->addWidget(chk_print_freestore, 1);
    below->addWidget(sumsBox);
    auto *buttons = qiro::parts::VoucherButtonRow(
        {b_new, b_modify, b_delete, b_delete_all, b_print, b_xls, b_style_help, b_start_EPC, btnECAT},
        {b_Ok, b_cancel});
    auto *main = new QVBoxLayout(this);
    main->addLayout(top);
    main->addWidget(DbGrid1, 1);
    main->addLayout(below);
    main->addLayout(buttons);

    connect(ce_cus_name, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseBuyer(); });
    // textEdited fires for typing but not for setText, so showing a chosen buyer through
    // DisplayCustomer or read_head does not clear the selection again.
    connect(ce_cus_name, &QLineEdit::textEdited, this, [this] {
        ClearCustomerSelection(m_customerId, ce_cus_name, m_address, ZSpb_cusevents);
        // With auto_cussearch_char at 3, the third typed character opens the buyer search, and so
        // does any later one while the text is that long. Zero or less turns searching while
        // typing off.
        const int autoChars = WsInt(QStringLiteral("auto_cussearch_char"));
        if (autoChars > 0 && ce_cus_name->text().size() >= autoChars)
            ChooseBuyer();
    });
    // Leaving the field with text but no chosen buyer starts the search. The focus test lets the
    // user press Cancel without a chooser opening in the way.
    connect(ce_cus_name, &QLineEdit::editingFinished, this, [this] {
        if (m_customerId == 0 && !ce_cus_name->text().trimmed().isEmpty() && !b_cancel->hasFocus() &&
            !ce_cus_name->isReadOnly())
            ChooseBuyer();
    });
    connect(ZSpb_cusevents, &QPushButton::clicked, this, [this] {
        if (m_customerId > 0)
            ShowCustomerEvents(m_customerId);
    });
    // Plate and VIN describe one vehicle and share m_carId. Typing in either voids the chosen
    // vehicle, and leaving the field with text then looks it up again.
    for (TZComboEdit *edit : {ce_plate, ce_vin}) {
        connect(edit, &TZCustomComboEdit::OnButtonClick, this, [this] { ChooseCar(); });
        connect(edit, &QLineEdit::textEdited, this, [this] { m_carId = 0; });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (!m_loading && m_carId == 0 && !edit->text().trimmed().isEmpty() && !b_cancel->hasFocus() &&
                !edit->isReadOnly())
                ChooseCar();
        });
    }
    // currentIndexChanged also fires when code selects an entry. Code that only wants to display a
    // type must therefore hold m_loading while it calls SelectByKey.
    connect(export_type, &QComboBox::currentIndexChanged, this, [this] { export_typeChanged(); });
    // While m_loading is set the focus may move without the buttons following; whoever sets it has
    // to bring them up to date afterwards, by a reread or by ItemScrolled.
    connect(DbGrid1, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            ItemScrolled();
    });
    connectItemGrid(DbGrid1);
    connect(b_xls, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, DbGrid1, windowTitle(), windowTitle(), true, true); });
    connect(b_style_help, &QPushButton::clicked, this, [this] {
        TPartsServices::ShowStyleHelp(this, {67, 70, 73, 148}, {});
    });
    connect(b_start_EPC, &QPushButton::clicked, this, [this] { b_start_EPCClick(); });
    connect(btnECAT, &QPushButton::clicked, this, [this] { btnECATClick(); });
    resize(1000, 640);
    // Comes last because a saved layout can only be applied to columns that exist already.
    LoadGridLayout(QString::fromLatin1(kGridLayout), DbGrid1);
}

Tten_vou_frm::~Tten_vou_frm() = default;

// Reads the focused row by field name, whether or not the field has a column; it has to be one
// that tvItemsSql selects. Since the focus can move with a reread, values needed afterwards must
// be fetched before it.
QVariant Tten_vou_frm::ItemValue(const char *field) const
{
    return RowValue(DbGrid1->FocusedRowIndex(), field);
}

// Loads the voucher the request names and sets the window's rights. The order matters: write_temp
// supplies the temporary head, read_head reads it and may supply the prefix, and the prefix
// settings and list come after that. False means there is no data module or the voucher is locked
// elsewhere; the window must then not be shown.
bool Tten_vou_frm::Setup(const TTenderVoucherRequest &request)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    m_customerId = 0;
    m_currentItem = 0;
    m_written = false;
    m_tempHeadId = request.tempHeadId;
    m_tenderId = request.tenderId;
    m_editable = request.editable;
    m_companion = !request.modal;
    // Keeps the signal handlers quiet while the head is filled in. Every way out of Setup from
    // here on has to clear it again.
    m_loading = true;
    // The counter's companion shows the counter's own voucher and never changes its head.
    if (m_companion)
        m_editable = false;
    // A stored tender is never edited directly: its rows are copied into a temporary voucher
    // first. For editing, a temporary head passed in the request is dropped, so the copy does not
    // build on it.
    if (m_tenderId > 0) {
        if (m_editable)
            m_tempHeadId = 0;
        write_temp();
    }
    // Set before read_head, which puts in the stored prefix only when this is empty. A full number
    // from the head still replaces it.
    Edit2->setText(request.prefix);
    m_prefix = request.prefix;
    // A new tender: no head exists on the server yet, so there is nothing to print or lock. The
    // date comes from the server, not from the workstation's clock.
    if (m_tempHeadId <= 0) {
        b_print->hide();
        de_date->setDate(dm->GetServerDateTime().date());
        if (request.customerId > 0) {
            m_customerId = request.customerId;
            DisplayCustomer(m_customerId, 0, ce_cus_name, m_address, ZSpb_cusevents);
        }
    } else {
        // Precedes the lock because the lock is labelled with the number that read_head puts into
        // Edit2. Viewing takes no lock, so a voucher can be looked at while another user edits it.
        read_head();
        if (m_editable && !m_companion) {
            m_tempLock = std::make_unique<TRecordLock>(QString::fromLatin1(kTenderTempLock), m_tempHeadId,
                                                       Edit2->text(),
                                                       PartsText(0, "A bizonylatot más szerkeszti!"), dm);
            // Someone else holds the voucher. The loading state is ended before giving up, and
            // both branches of OpenTenderVoucher then discard the window.
            if (!m_tempLock->Locked()) {
                m_loading = false;
                return false;
            }
        }
    }
    // Cleared before the list is read, so that the first focused row reaches ItemScrolled and sets
    // m_currentItem.
    m_loading = false;
    qmem_reread();
    // A new tender has not been through read_head, so its prefix settings arrive here. The tests
    // below only switch settings on and leave those read_head has already set.
    const QVariantMap p = WsRow(
        QStringLiteral("select p.autoprint, p.print_freestore, warning_if_nullprice, prohibit_if_nullprice "
                       "from prefix p where p.prefix_value = :pprefix"),
        {{QStringLiteral("pprefix"), m_prefix}});
    if (!p.value(QStringLiteral("AUTOPRINT")).toString().isEmpty())
        chk_print_after->setChecked(true);
    // The prefix's default applies to a new tender or when the caller named a prefix. Otherwise
    // the voucher's own choice from read_head stands: a resumed voucher with the box off keeps it
    // off even if its prefix has it on.
    if ((m_tempHeadId <= 0 || !request.prefix.isEmpty()) &&
        !p.value(QStringLiteral("PRINT_FREESTORE")).toString().isEmpty())
        chk_print_freestore->setChecked(true);
    if (!p.value(QStringLiteral("WARNING_IF_NULLPRICE")).toString().isEmpty())
        m_warnNullPrice = true;
    if (!p.value(QStringLiteral("PROHIBIT_IF_NULLPRICE")).toString().isEmpty())
        m_prohibitNullPrice = true;
    b_new->setEnabled(m_editable);
    b_delete_all->setEnabled(m_editable && m_currentItem > 0);
    // qobject_cast picks out the line edits. A QDateEdit is not a QLineEdit, so de_valid_to falls
    // through the loop and is set separately after it.
    for (QWidget *w : std::initializer_list<QWidget *>{ce_cus_name, ce_plate, ce_vin, de_valid_to, e_memo})
        if (auto *line = qobject_cast<QLineEdit *>(w))
            line->setReadOnly(!m_editable);
    de_valid_to->setReadOnly(!m_editable);
    export_type->setEnabled(m_editable);
    chk_print_freestore->setEnabled(m_editable);
    btnECAT->setEnabled(m_editable);
    // The same button opens the line editor in both modes; b_modifyClick passes readOnly when the
    // voucher is only viewed.
    b_modify->setText(m_editable ? PartsText(1000033, "Modify") : PartsText(1003057, "View"));
    // Needed even after the reread: with an empty list no row takes the focus, and the buttons
    // would keep the state they were created with.
    ItemScrolled();
    return true;
}

// Has READ_TENDER copy tender m_tenderId into a temporary voucher, whose head id is expected in
// m_tempHeadId afterwards. pnew is 'y' for editing and null for viewing. The data module is used
// without a test here because Setup has already made sure of it.
bool Tten_vou_frm::write_temp()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return qiro::parts::ReadTenderTemp(
        QStringLiteral("READ_TENDER"),
        {{QStringLiteral("pid"), m_tenderId},
         {QStringLiteral("puser"), dm->LoggedUserData().id},
         {QStringLiteral("pnew"), m_editable ? QVariant(QStringLiteral("y")) : QVariant()}},
        m_tempHeadId);
}

// Puts the stored temporary head into the window and takes customer, tender, vehicle and price
// flags from it. It requires a valid m_tempHeadId. Setup calls it while loading and b_printClick
// outside of it.
void Tten_vou_frm::read_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QVariantMap h = WsRow(QString::fromLatin1(kHeadSql), {{QStringLiteral("headid"), m_tempHeadId}});
    // The row map has upper-case keys, so names written in lower case, as in the SQL, are
    // converted before the lookup.
    const auto v = [&h](const char *name) { return h.value(QString::fromLatin1(name).toUpper()); };
    const QString prefix = v("prefix_id").toString().trimmed();
    // A serial below 1 means that no number has been given yet, so just the prefix is shown, and
    // only if Edit2 is still empty. From 1 on the full number is formatted from prefix, year and
    // serial.
    if (v("prefix_serial").toInt() < 1 && Edit2->text().isEmpty()) {
        Edit2->setText(prefix);
    } else if (v("prefix_serial").toInt() >= 1) {
        QString number;
        if (dm)
            dm->GetPrefixStr(prefix, v("prefix_year").toInt(), v("prefix_serial").toInt(), number);
        Edit2->setText(number);
    }
    if (m_prefix.isEmpty())
        m_prefix = prefix;
    chk_print_after->setChecked(!v("autoprint").toString().isEmpty());
    // print_freestore is the voucher's own flag; the prefix's default comes under the alias
    // pref_print_freestore and is not used here. The price flags and autoprint, by contrast,
    // belong to the prefix.
    chk_print_freestore->setChecked(!v("print_freestore").toString().isEmpty());
    m_warnNullPrice = !v("warning_if_nullprice").toString().isEmpty();
    m_prohibitNullPrice = !v("prohibit_if_nullprice").toString().isEmpty();
    ce_cus_name->setText(v("cus_name").toString());
    m_address->setPlainText(qiro::parts::VoucherAddressText(h));
    m_customerId = v("customer").toInt();
    ZSpb_cusevents->setEnabled(m_customerId > 0);
    const QDateTime created = v("cre_date").toDateTime();
    de_date->setDate(created.date());
    e_cre_time->setText(created.time().toString(QStringLiteral("HH:mm")));
    // A head without a validity date leaves the field as it is rather than putting an invalid date
    // into it.
    const QDate valid = v("valid_to").toDateTime().date();
    if (valid.isValid())
        de_valid_to->setDate(valid);
    e_memo->setText(v("memo").toString());
    // Links the temporary voucher to the tender it was copied from; 0 means a tender not written
    // yet, for which the print button stays hidden.
    m_tenderId = v("original_id").toInt();
    e_cre_time->setVisible(m_tenderId >= 1 && chk_print_freestore->isChecked());
    b_print->setVisible(m_tenderId > 0);
    ce_plate->setText(v("lic_plate_num").toString());
    ce_vin->setText(v("vin_number").toString());
    m_carId = v("car_id").toInt();
    // The former value is restored instead of plain false: during Setup the flag is already true,
    // and clearing it here would end the loading state too early.
    const bool was = m_loading;
    m_loading = true;
    inv::SelectByKey(export_type, v("export_type"));
    m_loading = was;
}

// Stores the window's head fields in the temporary head. With m_tempHeadId at 0 a new head is made
// and its id is expected back there, which new_head checks; otherwise the existing head is
// updated. False means that the head was not stored.
bool Tten_vou_frm::write_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    QString prefix;
    int year = 0, serial = 0;
    // An unknown prefix is told by the split and nothing is written.
    if (!dm->SplitVoucherNumber(Edit2->text().trimmed(), prefix, year, serial, true))
        return false;
    // A bare prefix splits without a year, so the current one is used. An existing number keeps
    // its own year, also when it is edited after New Year.
    if (year <= 0)
        year = qiro::ClockToday().year();
    TMoveTempHead h;
    h.memo = e_memo->text();
    h.creDate = de_date->date().startOfDay();
    // An invalid date is stored as an empty one. Deadline and tenTime hold the same day, and
    // kHeadSql returns ten_time as valid_to, which is what read_head shows.
    h.deadline = de_valid_to->date().isValid() ? de_valid_to->date().startOfDay() : QDateTime();
    h.tenTime = h.deadline;
    h.customer = m_customerId;
    h.prefix = prefix;
    h.prefixYear = year;
    h.prefixSerial = serial;
    // Keeps the link to the tender being edited, so read_head finds m_tenderId again when the
    // voucher is resumed. For a new tender it is 0.
    h.originalId = m_tenderId;
    h.carId = m_carId;
    h.pexport = export_type->currentData().toInt();
    h.printFreestore = chk_print_freestore->isChecked();
    h.rate = 1;
    h.siteId = dm->OwnSiteData().id;
    return dm->WriteMoveTempHead(m_tempHeadId, dm->LoggedUserData().id, h);
}

// Makes sure a temporary head exists, and may be called repeatedly: with a head present it does
// nothing. As it runs only on first need, a window opened and cancelled at once leaves no voucher
// behind, and closeproc has nothing to ask.
bool Tten_vou_frm::new_head()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_tempHeadId > 0)
        return true;
    if (!write_head() || m_tempHeadId <= 0)
        return false;
    // The lock can only be taken now because it is keyed by the id that write_head has just
    // supplied.
    m_tempLock =
        std::make_unique<TRecordLock>(QString::fromLatin1(kTenderTempLock), m_tempHeadId, Edit2->text(),
                                      PartsText(0, "A bizonylatot más szerkeszti!"), dm);
    return true;
}

// Replaces the list by what the server holds, and has to follow whatever changes lines, discounts
// or tax there. Without a temporary head the query merely stays closed and the list is empty.
void Tten_vou_frm::qmem_reread()
{
    Q_item->Close();
    if (m_tempHeadId > 0) {
        Q_item->SetSql({tvItemsSql(false)});
        md::SetRegisterParam(*Q_item, QStringLiteral("langid"), WsLangId());
        md::SetRegisterParam(*Q_item, QStringLiteral("headid"), m_tempHeadId);
        md::SetRegisterParam(*Q_item, QStringLiteral("pdec"), m_homeDecimals);
        md::OpenRegisterQuery(this, *Q_item);
    }
    // A caller that sets m_currentItem to 0 gets the first row. b_newClick sets the new line's id
    // beforehand instead, so the focus is not sent back to the top.
    if (DbGrid1->RowCount() > 0 && m_currentItem <= 0)
        DbGrid1->SetFocusedRowIndex(0);
    refresh();
}

// Passes on the VIN as typed, so a vehicle need not be chosen. No lines are added here; the user
// fetches the parts later through btnECATClick.
void Tten_vou_frm::b_start_EPCClick()
{
    // The bridge writes the chosen parts into its file; the import reads them.
    m_catalogue.Start(this, false, m_tempHeadId, ce_vin->text().trimmed());
}

// Imports parts from the catalogue or from an ECAT shopping list, depending on m_catalogueMode.
// Both ways end in WriteShoppingListItems; giving up in the selection leaves the voucher
// untouched.
void Tten_vou_frm::btnECATClick()
{
    if (!m_editable || !btnECAT->isEnabled())
        return;
    QStringList parts, quantities;
    bool written = false;
    if (m_catalogueMode) {
        if (!m_catalogue.ReadParts(false, m_tempHeadId, parts, quantities))
            return;
        written = WriteShoppingListItems(parts, quantities, CatalogueBrandId());
    } else {
        int list = 0;
        QString code;
        if (!TPartsServices::ChooseEcatShoppingList(this, m_customerId, list, code) || list <= 0)
            return;
        ReadEcatShoppingListParts(list, parts, quantities);
        // The ECAT way passes no brand, while the catalogue way above names the brand the part
        // numbers belong to.
        written = WriteShoppingListItems(parts, quantities, QVariant());
        // Asked also for a list without parts.
        OfferEcatShoppingListDelete(list, code);
    }
    // True means that the server was called, not that every part was accepted, so the list is read
    // again after a failed call as well.
    if (written)
        qmem_reread();
}

// Sends part numbers and quantities as two parallel lists: the first quantity belongs to the first
// part, and so on. The result is false only when the server was not called at all.
bool Tten_vou_frm::WriteShoppingListItems(const QStringList &parts, const QStringList &quantities,
                                          const QVariant &brandId)
{
    // The empty test comes first on purpose: new_head would otherwise create and lock a voucher
    // for an import that has no parts.
    if (parts.isEmpty() || !new_head())
        return false;
    const QVariantList numbers(parts.begin(), parts.end()), counts(quantities.begin(), quantities.end());
    QVariant reply;
    try {
        reply = WsCall(QStringLiteral("stock.write_article_temp_items"),
                       {m_tempHeadId, m_customerId, numbers, counts, 6, 0, m_homeDecimals, 1, m_homeDecimals,
                        brandId, QVariant(), QString(), QVariant(), QVariant(), QString(), QString()});
    } catch (const std::exception &e) {
        // The error is shown here, and true still makes the caller reread, so that the grid shows
        // what the server really holds.
        WsShowError(this, e);
        return true;
    }
    qiro::parts::TellUnknownPartNumbers(reply, true);
    return true;
}

// Makes the focused row the current line and sets the buttons by it. Without a row TEMP_ID yields
// 0, which turns off whatever needs a line.
void Tten_vou_frm::ItemScrolled()
{
    m_currentItem = ItemValue("TEMP_ID").toInt();
    // An exchange part the server added with its part follows that part only.
    const bool item = m_currentItem >= 1 && !(WsFlag(QStringLiteral("auto_changepart")) &&
                                              !ItemValue("IS_ARTGROUP_CHANGEPART").toString().isEmpty());
    // Depends on the line alone and not on m_editable, because the button also opens a line for
    // viewing.
    b_modify->setEnabled(item);
    // A line already marked "Storno" cannot be deleted a second time.
    b_delete->setEnabled(item && m_editable && ItemValue("STRNO").toString().isEmpty());
    b_delete_all->setEnabled(item && m_editable);
    // With an empty list Ok stays off, so a tender without lines is not written.
    b_Ok->setEnabled(m_editable && item);
    b_print->setEnabled(item);
    b_xls->setEnabled(item);
}

bool Tten_vou_frm::exportFlag() const
{
    return IsExportSaleType(export_type->currentData().toInt());
}

void Tten_vou_frm::ChooseBuyer()
{
    if (ce_cus_name->isReadOnly())
        return;
    // The former buyer is kept for comparison: picking the same one again must not reset the
    // export type or recalculate the discounts.
    const int before = m_customerId;
    int chosen = m_customerId;
    if (!ChooseCustomer(chosen, ce_cus_name, m_address, ZSpb_cusevents) || chosen <= 0)
        return;
    m_customerId = chosen;
    DisplayCustomer(m_customerId, 0, ce_cus_name, m_address, ZSpb_cusevents);
    if (m_customerId != before)
        customer_datas();
}

// Brings the voucher in line with a new buyer: first the default export type, then the discounts
// of the lines present. It belongs after any change of m_customerId to another buyer.
void Tten_vou_frm::customer_datas()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // Selecting the default type would otherwise run export_typeChanged, with its partner check
    // and a tax update of its own.
    m_loading = true;
    inv::SelectByKey(export_type, dm->GetDefaultExportType(m_customerId));
    m_loading = false;
    // Discounts are recalculated on the server, so there must be a stored voucher with lines;
    // before that, the buyer's id simply goes along when a line is added.
    if (m_tempHeadId > 0 && DbGrid1->RowCount() > 0) {
        qiro::parts::UpdateTempVoucherDiscounts(m_tempHeadId, m_customerId, m_homeDecimals);
        qmem_reread();
    }
}

void Tten_vou_frm::ChooseCar()
{
    // The plate field answers for both fields, since Setup locks plate and VIN together.
    if (ce_plate->isReadOnly())
        return;
    bool busy = false;
    // Works on copies, so a cancelled choice without a vehicle changes neither the vehicle nor the
    // buyer.
    int car = m_carId, payer = 0;
    ChooseVehicleForEdits(this, ce_plate, ce_vin, nullptr, busy, car, payer, ce_cus_name->text());
    if (car <= 0)
        return;
    m_carId = car;
    // The vehicle's payer becomes the buyer when there is none or another one.
    if (payer > 0 && payer != m_customerId) {
        // With buyer 12 and a vehicle paid for by 30, the tender passes to 30 and its discounts
        // are recalculated. A vehicle without a payer (0) leaves 12 in place.
        m_customerId = payer;
        DisplayCustomer(m_customerId, 0, ce_cus_name, m_address, ZSpb_cusevents);
        customer_datas();
    }
}

// Checks a newly picked export type against the buyer and then applies its tax to the stored
// lines. It does nothing while code sets the combo box or when no valid type is selected.
void Tten_vou_frm::export_typeChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    int type = export_type->currentData().toInt();
    if (m_loading || !dm || type <= 0)
        return;
    if (m_customerId > 0 &&
        !dm->CheckExportTypeForPartner(m_customerId, type, export_type->currentText(), false, false)) {
        // When the check refuses the choice, the type it leaves behind is selected with m_loading
        // set, so that this handler does not call itself. The value is then read back, and the tax
        // follows what the box really shows.
        m_loading = true;
        inv::SelectByKey(export_type, type);
        m_loading = false;
        type = export_type->currentData().toInt();
    }
    // Without a stored voucher there are no lines to retax; b_newClick hands the type to each new
    // line anyway.
    if (m_tempHeadId > 0 && qiro::parts::SetTempVoucherExportTax(m_tempHeadId, type, m_homeDecimals))
        qmem_reread();
}

// Adds lines until the user stops. The head is created before the editor opens, because a line is
// stored under tempHeadId.
void Tten_vou_frm::b_newClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !m_editable || !new_head())
        return;
    // The request is built afresh in each round, so nothing entered for one line carries over into
    // the next.
    for (;;) {
        TTenderItemEdit request;
        request.owner = this;
        request.tempHeadId = m_tempHeadId;
        request.customerId = m_customerId;
        request.zeroPriceWarning = m_warnNullPrice;
        request.zeroPriceBanned = m_prohibitNullPrice;
        request.discountToPrice = dm->GetSysParamFlag(QStringLiteral("discount_to_price"));
        request.exportItem = exportFlag();
        request.exportType = export_type->currentData().toInt();
        if (!TPartsServices::EditTenderItem(request) || request.lineId <= 0)
            break;
        // Set before the reread, so the list does not jump to its first row.
        m_currentItem = request.lineId;
        qmem_reread();
        if (!request.again)
            break;
    }
}

// Opens the focused line in the editor, filled from the row as last read from the server. For a
// viewed voucher the same path runs with readOnly set.
void Tten_vou_frm::b_modifyClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_modify->isEnabled())
        return;
    TTenderItemEdit request;
    request.owner = this;
    request.tempHeadId = m_tempHeadId;
    request.lineId = m_currentItem;
    request.itemNo = ItemValue("ITEM_NO").toInt();
    request.sourceItemId = ItemValue("ORIGINAL_ID").toInt();
    request.customerId = m_customerId;
    request.partId = ItemValue("ART_ID").toInt();
    request.partGroupId = ItemValue("ARTGROUP_ID").toInt();
    request.discountId = ItemValue("DISCOUNT_ID").toInt();
    request.priceModelDiscountId = ItemValue("PM_DISCOUNT_ID").toInt();
    request.taxId = ItemValue("TAX_ID").toInt();
    request.exportType = export_type->currentData().toInt();
    request.unitId = ItemValue("UNIT_ID").toInt();
    request.price = ItemValue("PRICE").toDouble();
    request.quantity = ItemValue("QUANTITY").toDouble();
    request.discount = ItemValue("DISCOUNT").toDouble();
    request.taxRate = ItemValue("TAX_RATE").toDouble();
    // The list price the buyer gets today, for the discount check.
    if (request.partId > 0) {
        try {
            // Suppose the list price is 1000 per store unit and the line has 2 boxes of 12: the
            // conversion gives 24 store units, so 1000 * 24 / 2 = 12000 per box, comparable with
            // the line's own price. A quantity of 0 yields 0 and avoids the division.
            request.listPrice = WsProc(QStringLiteral("discount_list_price"),
                                       {{QStringLiteral("artid"), request.partId},
                                        {QStringLiteral("pcus"), m_customerId},
                                        {QStringLiteral("pbrandid"), WsBrandId()}},
                                       {QStringLiteral("result")})
                                    .value(QStringLiteral("result"))
                                    .toDouble();
            // The list price is per store unit; the line's unit may hold more or less of it.
            request.listPrice = request.quantity == 0
                                    ? 0
                                    : request.listPrice *
                                          dm->ConvertArtUnitQuantity(request.partId, request.unitId,
                                                                     request.partId, request.quantity) /
                                          request.quantity;
        } catch (const std::exception &) {
            // If the lookup fails the line can still be edited; its own price then stands in for
            // the list price.
            request.listPrice = request.price;
        }
    }
    request.referenceSupplierPrice = ItemValue("REFENCE_SUPL_PRICE").toDouble();
    request.itemDate = ItemValue("ITEM_DATE").toDateTime();
    request.partText =
        ItemValue("ART_NUMBER").toString() + QLatin1Char(' ') + ItemValue("DESCRIPTION").toString();
    request.memo = ItemValue("MEMO").toString();
    // Taken from the line and not from the system setting as for a new one, so a line keeps the
    // way its discount was entered even if the setting has changed since.
    request.discountToPrice = !ItemValue("DISCONT_PRICE").toString().isEmpty();
    request.exportItem = exportFlag();
    request.zeroPriceWarning = m_warnNullPrice;
    request.zeroPriceBanned = m_prohibitNullPrice;
    request.readOnly = !m_editable;
    if (!TPartsServices::EditTenderItem(request))
        return;
    qmem_reread();
    DbGrid1->setFocus();
}

// Deletes one temporary line. With original set, meaning the line came from a stored tender, the
// row is flagged instead of removed. A server error is told here, so callers need only react to
// false and must reread the list themselves.
bool Tten_vou_frm::delete_item(int itemId, bool original)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || itemId <= 0)
        return false;
    // A line of the tender is only flagged, so it stays listed as "Storno".
    try {
        return dm->DeleteMoveTempItem(itemId, original);
    } catch (const std::exception &e) {
        WsMessage(0, PartsText(1001097, "A tétel törlése nem sikerült!") + QLatin1Char('\n') +
                         QString::fromUtf8(e.what()));
        return false;
    }
}

void Tten_vou_frm::b_deleteClick()
{
    if (!b_delete->isEnabled() || !WsAsk(1003450, QStringLiteral("Biztos hogy törli a rekordot?")))
        return;
    // Row, linked line and origin are read before the deletion, because the reread moves the focus
    // to another row.
    const int row = DbGrid1->FocusedRowIndex();
    const int linked = ItemValue("CHANGE_PART_ITEM").toInt();
    const bool original = ItemValue("ORIGINAL_ID").toInt() != 0;
    // The exchange part's line goes along with its part, but only once the part itself is deleted;
    // after a failure both stay.
    if (delete_item(m_currentItem, original) && linked > 0)
        delete_item(linked, original);
    m_currentItem = 0;
    qmem_reread();
    // Puts the focus back at the same position: after removing row 2 of five, it lands on the line
    // that moved up. If the last row was removed, the index is out of range and the first row
    // keeps the focus given by the reread.
    if (row >= 0 && row < DbGrid1->RowCount())
        DbGrid1->SetFocusedRowIndex(row);
    refresh();
}

void Tten_vou_frm::b_delete_allClick()
{
    if (!b_delete_all->isEnabled() || !WsAsk(1003451, QStringLiteral("Biztos hogy törli az összes tételt?")))
        return;
    // The lines are gathered first and deleted afterwards, so the loop does not depend on the
    // grid. Those already marked "Storno" are left out.
    QList<std::pair<int, bool>> items;
    for (int row = 0; row < DbGrid1->RowCount(); ++row)
        if (RowValue(row, "STRNO").toString().isEmpty())
            items.append({RowValue(row, "TEMP_ID").toInt(), RowValue(row, "ORIGINAL_ID").toInt() != 0});
    m_loading = true;
    // Stops at the first failure, which spares the user one message per line. Lines deleted up to
    // then stay deleted, and the reread shows the remainder.
    for (const auto &[id, original] : items)
        if (!delete_item(id, original))
            break;
    m_loading = false;
    m_currentItem = 0;
    qmem_reread();
}

// Turns the temporary voucher into a tender. The checks come first and write nothing, then the
// head is stored, then WRITE_TENDER runs. Any failure on the way returns with the window open and
// the voucher still there.
void Tten_vou_frm::b_OkClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !b_Ok->isEnabled())
        return;
    if (m_customerId <= 0) {
        WsMessage(1004409, QStringLiteral("A vevőt meg kell adni!"));
        ce_cus_name->setFocus();
        return;
    }
    if (m_warnNullPrice || m_prohibitNullPrice)
        for (int row = 0; row < DbGrid1->RowCount(); ++row) {
            // Cancelled lines are no longer offered, so their missing price must not hold up the
            // tender.
            if (!RowValue(row, "STRNO").toString().isEmpty())
                continue;
            if (!Tdata_mod::CheckDocumentSalePrices(m_warnNullPrice, m_prohibitNullPrice,
                                                    RowValue(row, "ART_NUMBER").toString(),
                                                    RowValue(row, "PRICE").toDouble())) {
                // ItemScrolled is called directly so that m_currentItem surely is the offending
                // line before the editor opens. Where a zero price is prohibited the editor opens
                // at once; where it only warns, the user is left on the row.
                DbGrid1->SetFocusedRowIndex(row);
                ItemScrolled();
                if (m_prohibitNullPrice)
                    b_modifyClick();
                return;
            }
        }
    if (!CheckCusPdpBeforeVouchering(m_customerId, m_prefix, QString()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Buyer, memo, validity or vehicle may have changed since new_head stored the head. Without
    // this write, the tender would be made from the older values.
    const bool headWritten = write_head();
    QApplication::restoreOverrideCursor();
    if (!headWritten)
        return;
    QVariantMap out;
    try {
        out = WsProc(QStringLiteral("WRITE_TENDER"),
                     {{QStringLiteral("pid"), m_tempHeadId},
                      {QStringLiteral("puser"), dm->LoggedUserData().id},
                      {QStringLiteral("psite"), dm->OwnSiteData().id},
                      {QStringLiteral("delete_temp"), QStringLiteral("y")}},
                     {QStringLiteral("tempid")});
    } catch (const std::exception &e) {
        // The voucher and its locks stay for the user to correct.
        WsMessage(0, PartsText(1001098, "Az árajánlat írása nem sikerült!") + QLatin1Char('\n') +
                         QString::fromUtf8(e.what()));
        return;
    }
    // Comes only after the server has succeeded, since until then the locks must keep others off
    // the voucher.
    qiro::parts::ReleaseTenderLocks(m_tempLock, m_tenderLock, m_tempHeadId);
    // Despite its name, the output tempid is taken as the id of the written tender.
    m_tenderId = out.value(QStringLiteral("tempid")).toInt();
    qiro::parts::TellTenderWritten(m_tenderId, false);
    if (m_tenderId != 0 && chk_print_after->isChecked())
        print_after_write(m_tenderId);
    // Written() reports this to OpenTenderVoucher, which hands the tender's id back to its caller
    // only then.
    m_written = true;
    m_closing = true;
    accept();
}

// Prints the voucher as the window holds it, with the lines of Q_item and the totals on screen.
// The head is read from the server, so a voucher that has none yet gets one first.
void Tten_vou_frm::b_printClick()
{
    if (m_tempHeadId <= 0 && !new_head())
        return;
    read_head();
    QVariantMap h = WsRow(QString::fromLatin1(kHeadSql), {{QStringLiteral("headid"), m_tempHeadId}});
    // The print expects the validity date under DEADLINE, the name print_after_write gives it in
    // its query; kHeadSql delivers it as VALID_TO.
    h.insert(QStringLiteral("DEADLINE"), h.value(QStringLiteral("VALID_TO")));
    printtender(h, false);
}

// Prints a stored tender by its id. Besides b_OkClick, PrintWrittenTender calls it on a window
// that never ran Setup, so neither the grid nor the totals may be relied on here.
bool Tten_vou_frm::print_after_write(int tenderId)
{
    // The written tender, not a voucher of the window, is what prints.
    m_tenderId = tenderId;
    // From here on the window has no temporary voucher any more, so closeproc finds nothing to
    // drop.
    m_tempHeadId = 0;
    // The aliases give the tender_head columns the names of the temporary head, so that
    // printtender can work with either row.
    const QVariantMap written =
        WsRow(QStringLiteral(
                  "select t.ten_prefix prefix_id, t.ten_year prefix_year, t.ten_serial prefix_serial, "
                  "t.cre_date, t.memo, t.valid_to deadline, t.print_count, t.form_id, t.print_freestore, "
                  "c.cus_name, c.cus_city, c.cus_postcode, c.cus_address, c.ksh_ico cus_ksh_ico, "
                  "c.inv_lang_id, l.cus_link_name, l.person_number cus_link_person_number, "
                  "p.voucher_format_id, p.default_format_id from tender_head t left join customer c on "
                  "c.cus_id = t.cus_id left join cus_link l on l.cus_link_id = t.usr left join prefix p on "
                  "p.prefix_value = t.ten_prefix where t.ten_id = :headid"),
              {{QStringLiteral("headid"), m_tenderId}});
    return printtender(written, true);
}

// Prints from a head row in one of two ways: the window's own lines and totals, or, with
// afterWrite, lines read anew from tender_item. An empty row, as when the tender is not found,
// returns false.
bool Tten_vou_frm::printtender(const QVariantMap &h, bool afterWrite)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || h.isEmpty())
        return false;
    const auto v = [&h](const char *name) { return h.value(QString::fromLatin1(name).toUpper()); };
    TTenderHeadRec r = qiro::parts::TenderHeadRecord(h, 2);
    r.showFreeStock = !v("print_freestore").toString().isEmpty();
    r.freeStockText = PartsText(1002246, "Szabad készlet");
    // After writing, the tender as the server now holds it is printed.
    TZRpcClientDBQuery lines;
    // Points to the window's lines unless the query above takes over. That query is a local object
    // and has to live until PrintTender returns, so it must not be moved into the if block.
    TDataSet *items = Q_item.get();
    if (afterWrite) {
        lines.SetSession(md::RegisterSession());
        lines.SetSql({QStringLiteral(
            "select i.item_no, a.art_number, coalesce(i.description, artname(:langid, "
            "i.art_id)) description, i.quantity, i.price, i.discount, round(i.quantity * "
            "i.price * (1 - case when i.discount_to_price is not null then 0 else "
            "coalesce(i.discount, 0) end / 100), :pdec) value, i.tax_rate, paramsname('ART_UNIT', "
            ":langid, i.unit_id) unitname, i.art_id, i.memo, freestore(i.art_id) freestore "
            "from tender_item i left join article a on a.art_id = i.art_id where i.ten_id = "
            ":headid order by i.item_no")});
        md::SetRegisterParam(lines, QStringLiteral("langid"), WsLangId());
        md::SetRegisterParam(lines, QStringLiteral("pdec"), m_homeDecimals);
        md::SetRegisterParam(lines, QStringLiteral("headid"), m_tenderId);
        lines.Open();
        items = &lines;
    }
    double net = ne_netto->Value(), tax = ne_afa->Value();
    if (afterWrite) {
        // The sums of the lines printed: the window may never have shown this tender.
        qiro::Decimal netSum, taxSum;
        const TField *value = lines.FindField(QStringLiteral("VALUE"));
        const TField *rate = lines.FindField(QStringLiteral("TAX_RATE"));
        // Tax is rounded line by line, as tvItemsSql does it, to match the totals on screen. With
        // 0 decimals, three lines of 10 at 27 % give 3 + 3 + 3 = 9, whereas 27 % of 30 would round
        // to 8.
        for (int row = 0; row < lines.RecordCount(); ++row) {
            const qiro::Decimal lineNet = qiro::Decimal::FromVariant(lines.ValueAt(row, value));
            netSum += lineNet;
            taxSum += (lineNet * qiro::Decimal::FromVariant(lines.ValueAt(row, rate)) / qiro::Decimal(100))
                          .Rounded(m_homeDecimals);
        }
        net = netSum.ToDouble();
        tax = taxSum.ToDouble();
    }
    // The amounts are passed as net, gross, tax; the gross is formed here, so it cannot differ
    // from the other two.
    return PrintTender(r, items, m_tenderId, net, net + tax, tax, afterWrite, afterWrite);
}

// Decides on closing what becomes of the temporary voucher; false keeps the window open. With no
// temporary head there is nothing to settle.
bool Tten_vou_frm::closeproc()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The counter's companion leaves the counter's voucher to the counter.
    if (m_companion || m_tempHeadId <= 0 || !dm)
        return true;
    // A voucher that is only viewed is dropped without a question, since it holds no changes to
    // lose. Otherwise 2 returns to the window, 6 discards the voucher and 7 stores its head and
    // keeps it.
    const int answer = m_editable ? AskDiscardTempVoucherShort(this) : 6;
    if (answer == 2)
        return false;
    if (answer == 6) {
        // If the voucher cannot be dropped the window stays open, so it is not left behind
        // unnoticed.
        if (!qiro::parts::DropTenderTemp(this, m_tempLock, m_tenderLock, m_tempHeadId, m_tenderId))
            return false;
    } else if (answer == 7) {
        // Kept as an incomplete voucher that the list of incomplete vouchers resumes.
        write_head();
    }
    return true;
}

// Saves the columns under the key the constructor loads them from; changes made in the companion
// window are not kept.
void Tten_vou_frm::closing()
{
    if (!m_companion)
        SaveGridLayout(QString::fromLatin1(kGridLayout), DbGrid1);
}

// The focus starts in the line list when the buyer is known, otherwise in the buyer field, which
// has to be filled before the tender can be written.
void Tten_vou_frm::showEvent(QShowEvent *event)
{
    TTenderVoucherForm::showEvent(event);
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        if (!de_valid_to->date().isValid() || de_valid_to->date() == de_valid_to->minimumDate())
            de_valid_to->setDate(de_date->date().addDays(dm->GetSysParamInt(QStringLiteral("ten_time"))));
    }
    (m_customerId > 0 ? static_cast<QWidget *>(DbGrid1) : ce_cus_name)->setFocus();
}

// Opens the voucher in one of two ways with different results: for the companion, true means that
// it is shown; for the modal window, that a tender was written.
bool OpenTenderVoucher(TTenderVoucherRequest &request)
{
    // The counter's companion stays beside the counter, owned by it, until it is closed.
    if (!request.modal) {
        auto *companion = new Tten_vou_frm(request.owner ? request.owner : QApplication::activeWindow());
        // No one keeps a pointer to the companion, so it deletes itself when closed; deleteLater
        // waits until its own signal handling is over.
        QObject::connect(companion, &QDialog::finished, companion, &QObject::deleteLater);
        if (!companion->Setup(request)) {
            // Deleted directly because a window that was never shown does not emit finished, so
            // the connection above would not free it.
            delete companion;
            return false;
        }
        companion->show();
        return true;
    }
    Tten_vou_frm w(request.owner ? request.owner : QApplication::activeWindow());
    if (!w.Setup(request))
        return false;
    w.exec();
    // The caller's tenderId changes only after a successful write; after a cancel the request
    // still names the tender it came with.
    if (w.Written())
        request.tenderId = w.TenderId();
    return w.Written();
}

// Prints a stored tender without showing the window: the form is built for its print code alone,
// and Setup is left out, so no temporary voucher or lock comes into being. An id of 0 or less
// returns false.
bool PrintWrittenTender(QWidget *owner, int tenderId)
{
    if (tenderId <= 0)
        return false;
    Tten_vou_frm w(owner ? owner : QApplication::activeWindow());
    return w.print_after_write(tenderId);
}
