/*
 * Runs the search window over delivery notes and stock vouchers, either as a register to work in
 * or as a modal chooser that returns ids. refresh turns the filters into a TShipmentListFilter and
 * bound parameters and opens the dataset behind the grid; changing a filter closes it again
 * through DBLookupComboBox1CloseUp. q_itemitemAfterScroll then sets the buttons from the current
 * row. Actions that write go through server procedures or TPartsServices and search again, while
 * m_voucherId and m_shipmentId hold the row to return to. m_initialising keeps the list from
 * closing while code fills the filters, and m_searching protects those two ids while the dataset
 * reopens.
 */
#include "parts/documents/register/shipmentlist.h"
#include "base/datetext.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/zstdctrls.h"
#include "documents/prefixes/prefixchooser.h"
#include "framework/sqlbuilders.h"
#include "invoicing/sell/sellform.h"
#include "invoicing/storno/stornomemo.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "parts/common/brandchecklist.h"
#include "parts/common/partsguard.h"
#include "parts/common/partsservices.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/core/miscsearch.h"
#include "parts/core/shipmentlist.h"
#include "parts/documents/register/registerwindow.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/mainform.h"
#include "workshop/wsdata.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidgetItem>
#include <QLocale>
#include <QVBoxLayout>

#include <exception>

using namespace qiro::parts;
using namespace qiro::workshop;

namespace {

// The literals hold accented letters, so they are decoded as UTF-8; fromLatin1 would garble them.
QString slText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The captions the filters, the list's columns and the filter description share.
struct SlCaption
{
    int id;
    const char *text;
};
constexpr SlCaption kMovetype{1003264, "Mozgásnem"}, kCustomer{2002414, "Ügyfél"},
    kVoucherNumber{2002554, "Bizonylat szám"}, kSupplyVoucher{9664010, "Száll. biz. szám"}, kDate{1000293, "Dátum"},
    kSite{1057038, "Telephely"}, kOtherSite{0, "Cél telephely"}, kMemo{2204585, "Megjegyzés"},
    kCancelVoucher{1001426, "Sztornó bizonylat"}, kCanceledVoucher{1001427, "Sztornózott bizonylat"},
    kFiling{0, "Számla szám"}, kNet{1003072, "Nettó"}, kTax{0, "Áfa"}, kProductLine{0, "Szerviz terméktípus"},
    kBrand{0, "Márka"};

QString slText(const SlCaption &c)
{
    return slText(c.id, c.text);
}

} // namespace

// ChooseShipmentNotes and ShowShipmentList both ask here before they create the window; the
// constructor itself does not check whether the user may open it.
bool Tshipment_frm::MayOpen()
{
    return AnyVoucherRight({"voucher_view", "voucher_edit", "voucher_storno", "MOVETYPE_besz",
                            "MOVETYPE_bizvetel", "MOVETYPE_bizadas", "MOVETYPE_biz_besz",
                            "MOVETYPE_sitemove_in", "MOVETYPE_sitemove_out", "MOVETYPE_Tarol_atv",
                            "MOVETYPE_gyujto_szamla"});
}

// The order matters: controls are created and filled first, then laid out, then connected, and the
// starting state is set last. Filling a combo before its signal is connected keeps the constructor
// from running the filter handlers for each row added.
Tshipment_frm::Tshipment_frm(QWidget *owner, bool chooseMode) : TZForm(owner), m_chooseMode(chooseMode)
{
    SetName(QStringLiteral("shipment_frm"));
    setWindowTitle(slText(1000023, "Shipment note"));
    Tdata_mod *dm = Tdata_mod::Instance();
    q_itemitem = qiro::parts::NewRegisterRows(m_source);
    // Moving in the grid recomputes the buttons through this hook. Code that changes a filter or a
    // control's state without moving the cursor calls q_itemitemAfterScroll itself.
    q_itemitem->AfterScroll = [this](TDataSet *) { q_itemitemAfterScroll(); };

    // No user is passed, so the types are listed without regard to the user's rights. The right to
    // the movement type is checked later, when an action such as a reversal, a credit or a new
    // voucher starts.
    cdb_movetype = qiro::parts::NewMoveTypeChoice(this, "cdb_movetype", ShipmentListMoveTypes(), std::nullopt, false);
    ce_customer = new TZComboEdit(this);
    ce_customer->setObjectName(QStringLiteral("ce_customer"));
    // Typing this many characters of a name opens the customer chooser.
    if (dm)
        ce_customer->SetAutoClickLength(std::max(0, dm->GetSysParamInt(QStringLiteral("auto_cussearch_char"))));
    e_vou_from = new TZEdit(this);
    e_vou_from->setObjectName(QStringLiteral("e_vou_from"));
    e_vou_to = new TZEdit(this);
    e_vou_to->setObjectName(QStringLiteral("e_vou_to"));
    e_shipment_from = new TZEdit(this);
    e_shipment_from->setObjectName(QStringLiteral("e_shipment_from"));
    e_memo = new TZEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    ce_wkf_product_line = new TZComboEdit(this);
    ce_wkf_product_line->setObjectName(QStringLiteral("ce_wkf_product_line"));
    DateEdit1 = new TZDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    DateEdit2 = new TZDateEdit(this);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    b_dates = WsButton(this, "b_dates", 0, QStringLiteral("&---"));

    // The sites: one chosen (own site preset), several checked for service notes, and the
    // target site of a voucher by its code.
    dbc_site = new QComboBox(this);
    dbc_site->setObjectName(QStringLiteral("dbc_site"));
    // The entries carry the site id. The empty one carries 0, which refresh reads as no condition
    // on the site.
    dbc_site->addItem(QString(), 0);
    dbc_other_site = new QComboBox(this);
    dbc_other_site->setObjectName(QStringLiteral("dbc_other_site"));
    // Unlike the site combo above, this one carries the site's code as text, and that code is what
    // refresh binds. An empty string means no condition.
    dbc_other_site->addItem(QString(), QString());
    dbc_multiste = new TZCheckListBox(this);
    dbc_multiste->setObjectName(QStringLiteral("dbc_multiste"));
    dbc_multiste->setMaximumHeight(80);
    const int ownSite = dm ? dm->OwnSiteData().id : 0;
    for (const QVariantMap &row : WsRows(
             QStringLiteral("select site_id, name, get_site_code(site_id) code from site order by name"))) {
        const int id = row.value(QStringLiteral("SITE_ID")).toInt();
        dbc_site->addItem(row.value(QStringLiteral("NAME")).toString(), id);
        dbc_other_site->addItem(row.value(QStringLiteral("NAME")).toString(),
                                row.value(QStringLiteral("CODE")));
        QListWidgetItem *item = dbc_multiste->AddItem(row.value(QStringLiteral("NAME")).toString());
        item->setData(Qt::UserRole, id);
        // With the own site checked from the start, the first search for type 24 has a site to
        // work with and is not refused for an empty selection.
        item->setCheckState(id == ownSite ? Qt::Checked : Qt::Unchecked);
    }
    // findData answers -1 for a site that is not in the list, and max turns that into index 0, the
    // empty entry. Without a data module ownSite is 0, which matches the empty entry too.
    dbc_site->setCurrentIndex(std::max(0, dbc_site->findData(ownSite)));
    chk_all_site = new QCheckBox(slText(0, "Összes telephely"), this);
    chk_all_site->setObjectName(QStringLiteral("chk_all_site"));
    chk_not_invoiced = new QCheckBox(slText(0, "Nincs kiszámlázva"), this);
    chk_not_invoiced->setObjectName(QStringLiteral("chk_not_invoiced"));
    dbc_brands = new TZCheckListBox(this);
    dbc_brands->setObjectName(QStringLiteral("dbc_brands"));
    dbc_brands->setMaximumHeight(80);
    FillBrandCheckList(dbc_brands);
    // A user without the right cannot change the checks, but refresh still reads them, so the
    // preset brands go on limiting the search.
    dbc_brands->setEnabled(WsRight(QStringLiteral("modify_system_brand"), false));

    DBGrid1 = new TZcxGridDBTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Several marked rows count for the collected invoice and for the ids the chooser returns. The
    // other row actions read the dataset's current record through Row and ignore the marks.
    DBGrid1->SetMultiSelect(true);
    const bool purchaseValues = WsRight(QStringLiteral("can_view_beszerzar"), false);
    for (const auto &c :
         {std::pair{"VOUCHER_NUMBER", kVoucherNumber}, std::pair{"MOVETYPE", kMovetype},
          std::pair{"SUPPLY_VOUCHER_NUMBER", kSupplyVoucher}, std::pair{"CUSNAME", kCustomer},
          std::pair{"VOUCHER_DATE", kDate}, std::pair{"SITE_NAME", kSite}, std::pair{"OTHER_SITE_CODE", kOtherSite},
          std::pair{"CANCEL_VOUCHER", kCancelVoucher}, std::pair{"CANCELED_VOUCHER", kCanceledVoucher},
          std::pair{"MEMO", kMemo}, std::pair{"FILING_PREFIX", kFiling}, std::pair{"NET_VALUE", kNet},
          std::pair{"TAX_VALUE", kTax}, std::pair{"WKF_PRODUCT_LINE", kProductLine}}) {
        // A user without the purchase price right gets no columns for the two values at all.
        // Printing and exporting are handed this same grid.
        if (!purchaseValues && (qstrcmp(c.first, "NET_VALUE") == 0 || qstrcmp(c.first, "TAX_VALUE") == 0))
            continue;
        TZcxGridDBColumn *column = DBGrid1->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.first));
        column->SetCaption(slText(c.second));
    }
    DBGrid1->SetDataSource(m_source.get());

    b_search = WsButton(this, "b_search", 1005305, QStringLiteral("Search"));
    ZenthoBitBtn1 = WsButton(this, "ZenthoBitBtn1", 1003057, QStringLiteral("Megtekint"));
    b_storno = WsButton(this, "b_storno", 2001469, QStringLiteral("Sztornó"));
    B_new_rec = WsButton(this, "B_new_rec", 1000032, QStringLiteral("Új"));
    btn_jovair = WsButton(this, "btn_jovair", 0, QString::fromUtf8("Jóváír"));
    b_pricemod = WsButton(this, "b_pricemod", 1075038, QStringLiteral("Price mod."));
    b_shipment_invoice = WsButton(this, "b_shipment_invoice", 0, QString::fromUtf8("Szállev számlázás"));
    b_gatherer_invoice =
        WsButton(this, "b_gatherer_invoice", 1003823, QString::fromUtf8("Gyűjtő számlát készít"));
    b_print = WsButton(this, "b_print", 1011039, QStringLiteral("Nyomtatás"));
    ZButton3 = WsButton(this, "ZButton3", 1104553, QStringLiteral("&XLS file"));
    b_to_change =
        WsButton(this, "b_to_change", 0, QString::fromUtf8("Könyvelésre és másik telephelyre elküld"));
    bt_allitem = WsButton(this, "bt_allitem", 1003047, QStringLiteral("Select all items"));
    b_delete_crit = WsButton(this, "b_delete_crit", 0, QString::fromUtf8("Feltétel &törlés"));
    b_def_supl_rece =
        WsButton(this, "b_def_supl_rece", 0, QString::fromUtf8("Bevételezés az alapszállítótól"));
    {
        // Offered where the installation has system brands.
        TDataSource *brands =
            Tbase_datas_modul::Instance() ? Tbase_datas_modul::Instance()->GetSystemBrandsDS(0) : nullptr;
        b_def_supl_rece->setVisible(brands && brands->DataSet() && brands->DataSet()->Active() &&
                                    brands->DataSet()->RecordCount() > 0);
    }
    b_send2PLV = WsButton(this, "b_send2PLV", 0, QString::fromUtf8("Dealernek elküld"));
    // Only where the main menu has the dealer's items: the dealer that takes the notes.
    if (TMainForm::Instance() && TMainForm::Instance()->MenuItemVisible(QStringLiteral("Pellora1")) && dm)
        m_dealerCustomer = dm->GetSysParamInt(QStringLiteral("PEL_PLV_customer"));
    // Hidden until q_itemitemAfterScroll finds a row for which ShipmentListButtons allows the
    // dealer button. That decision also gets m_dealerCustomer, which is read above only where the
    // menu item is visible.
    b_send2PLV->setVisible(false);
    b_ok = WsButton(this, "b_ok", 0, QStringLiteral("Ok"));
    b_close = m_chooseMode ? WsButton(this, "b_close", 1000036, QStringLiteral("Mégsem"))
                           : WsButton(this, "b_close", 1000037, QStringLiteral("&Bezárás"));
    b_ok->setVisible(m_chooseMode);
    for (TZButton *b : {B_new_rec, btn_jovair, b_storno, b_pricemod, b_shipment_invoice})
        b->setVisible(!m_chooseMode);
    // Clearing the criteria would wipe the customer and movement type that PrepareChoice set for
    // the caller, so the button is off in choose mode.
    b_delete_crit->setEnabled(!m_chooseMode);
    // Prices of a receipt are changed here only outside the Czech and Slovak installations.
    const QString country = dm ? dm->DefaultCountryData().country_code_iso_code.toUpper() : QString();
    // Hiding is enough here, because q_itemitemAfterScroll later changes only whether this button
    // is enabled, not whether it is shown.
    if (country == u"CZ" || country == u"SK")
        b_pricemod->setVisible(false);

    auto *filters = new QGridLayout;
    const auto label = [this](const SlCaption &c) { return new QLabel(slText(c), this); };
    filters->addWidget(label(kMovetype), 0, 0);
    filters->addWidget(cdb_movetype, 0, 1);
    filters->addWidget(label(kCustomer), 1, 0);
    filters->addWidget(ce_customer, 1, 1);
    filters->addWidget(label(kVoucherNumber), 2, 0);
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(e_vou_from);
    numbers->addWidget(e_vou_to);
    filters->addLayout(numbers, 2, 1);
    filters->addWidget(label(kSupplyVoucher), 3, 0);
    filters->addWidget(e_shipment_from, 3, 1);
    filters->addWidget(label(kDate), 0, 2);
    auto *dates = new QHBoxLayout;
    dates->addWidget(DateEdit1);
    dates->addWidget(DateEdit2);
    dates->addWidget(b_dates);
    filters->addLayout(dates, 0, 3);
    filters->addWidget(label(kSite), 1, 2);
    auto *sites = new QHBoxLayout;
    sites->addWidget(dbc_site);
    sites->addWidget(dbc_multiste);
    sites->addWidget(chk_all_site);
    filters->addLayout(sites, 1, 3);
    l_other_site = label(kOtherSite);
    filters->addWidget(l_other_site, 2, 2);
    filters->addWidget(dbc_other_site, 2, 3);
    filters->addWidget(label(kMemo), 3, 2);
    filters->addWidget(e_memo, 3, 3);
    filters->addWidget(chk_not_invoiced, 4, 1);
    l_wkf_product_line = label(kProductLine);
    filters->addWidget(l_wkf_product_line, 4, 2);
    filters->addWidget(ce_wkf_product_line, 4, 3);
    // isHidden tells whether a control was hidden itself. isVisible would be false for all of them
    // here, since the window is not on screen yet.
    QLabel *l_brands = label(kBrand);
    // The brand filter's label follows the filter.
    l_brands->setVisible(!dbc_brands->isHidden());
    filters->addWidget(l_brands, 0, 4);
    filters->addWidget(dbc_brands, 1, 4, 3, 1);
    auto *row1 = new QHBoxLayout;
    for (TZButton *b : {b_search, b_delete_crit, ZenthoBitBtn1, B_new_rec, b_storno, btn_jovair, b_pricemod,
                        b_shipment_invoice})
        row1->addWidget(b);
    row1->addStretch(1);
    auto *row2 = new QHBoxLayout;
    for (TZButton *b :
         {b_gatherer_invoice, b_print, ZButton3, bt_allitem, b_to_change, b_def_supl_rece, b_send2PLV})
        row2->addWidget(b);
    row2->addStretch(1);
    row2->addWidget(b_ok);
    row2->addWidget(b_close);
    auto *main = new QVBoxLayout(this);
    main->addLayout(filters);
    main->addWidget(DBGrid1, 1);
    main->addLayout(row1);
    main->addLayout(row2);

    // Every filter control closes the list until the next search.
    const auto changed = [this] { DBLookupComboBox1CloseUp(); };
    // currentIndexChanged also fires when code changes the selection, as PrepareChoice and
    // b_delete_critClick do, so those methods set m_initialising around their changes.
    connect(cdb_movetype, &QComboBox::currentIndexChanged, this, changed);
    connect(dbc_site, &QComboBox::currentIndexChanged, this, [this] {
        // The site handler comes first because it sets B_new_rec, whose enabled state
        // q_itemitemAfterScroll passes on as input for the other buttons.
        dbc_siteKeyValueChanged();
        DBLookupComboBox1CloseUp();
    });
    connect(dbc_other_site, &QComboBox::currentIndexChanged, this, changed);
    connect(dbc_multiste, &QListWidget::itemChanged, this, changed);
    connect(dbc_brands, &QListWidget::itemChanged, this, changed);
    // textEdited is raised by the user's typing and not by setText, so copying the text into the
    // second edit here, or filling both in ShowWritten, does not run the handlers of the number
    // edits.
    connect(e_vou_from, &QLineEdit::textEdited, this, [this](const QString &text) {
        e_vou_to->setText(text);
        // A number is found whatever its date.
        m_initialising = true;
        DateEdit1->SetDate(NoDate);
        DateEdit2->SetDate(NoDate);
        m_initialising = false;
        DBLookupComboBox1CloseUp();
    });
    connect(e_vou_to, &QLineEdit::textEdited, this, changed);
    connect(e_shipment_from, &QLineEdit::textEdited, this, [this] {
        // Only the start date is emptied, so an end date still limits a search by the supplier's
        // number. The flag stops the date edit's own handler from closing the list a first time.
        m_initialising = true;
        DateEdit1->SetDate(NoDate);
        m_initialising = false;
        m_datePreset = -1;
        DBLookupComboBox1CloseUp();
    });
    connect(e_memo, &QLineEdit::textEdited, this, changed);
    connect(ce_wkf_product_line, &QLineEdit::textEdited, this, [this] {
        // The property records whether the text came from the chooser. Typing withdraws the mark,
        // and the editingFinished handler below then opens the chooser for the unmarked text.
        ce_wkf_product_line->setProperty("chosen", false);
        DBLookupComboBox1CloseUp();
    });
    connect(ce_wkf_product_line, &TZCustomComboEdit::OnButtonClick, this,
            [this] { ce_wkf_product_lineButtonClick(); });
    // Typed text not yet chosen is looked up on leaving the edit.
    connect(ce_wkf_product_line, &QLineEdit::editingFinished, this, [this] {
        if (!ce_wkf_product_line->text().trimmed().isEmpty() &&
            !ce_wkf_product_line->property("chosen").toBool())
            ce_wkf_product_lineButtonClick();
    });
    for (TZDateEdit *edit : {DateEdit1, DateEdit2})
        connect(edit, &QLineEdit::textChanged, this, [this] {
            // textChanged reports dates set by code as well as typed ones. Code that sets a date
            // without holding m_initialising closes the list and loses the remembered preset.
            if (m_initialising)
                return;
            m_datePreset = -1;
            DBLookupComboBox1CloseUp();
        });
    connect(b_dates, &QPushButton::clicked, this, [this] {
        // The dialog may fill both edits. With the flag set, their handlers do not throw
        // m_datePreset back to -1 while it is in use. The list is closed afterwards whether or not
        // the user confirmed the dialog.
        m_initialising = true;
        ShowDateIntervalDialog(windowTitle(), DateEdit1, DateEdit2, m_datePreset, false, false);
        m_initialising = false;
        DBLookupComboBox1CloseUp();
    });
    connect(chk_not_invoiced, &QCheckBox::toggled, this, [this](bool on) {
        const int type = cdb_movetype->currentData().toInt();
        // Only types 11 and 24 know the not-invoiced filter. Ticking it with type 25 chosen moves
        // the combo to 11; without that move DBLookupComboBox1CloseUp would take the tick away
        // again at once.
        if (on && type != 11 && type != 24)
            cdb_movetype->setCurrentIndex(std::max(0, cdb_movetype->findData(11)));
        DBLookupComboBox1CloseUp();
    });
    connect(chk_all_site, &QCheckBox::toggled, this, [this](bool on) {
        // Unticking leaves the checked sites as they are and puts the focus on the list, where the
        // user can thin them out.
        if (!on) {
            dbc_multiste->setFocus();
            return;
        }
        // A check that really changes raises itemChanged, which closes the list, so no call of its
        // own is needed here.
        for (int i = 0; i < dbc_multiste->count(); ++i)
            dbc_multiste->item(i)->setCheckState(Qt::Checked);
    });
    connect(ce_customer, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_customerButtonClick(); });
    connect(ce_customer, &QLineEdit::textEdited, this, [this] {
        // An edited name voids the customer chosen before. The search goes by m_customerId alone,
        // so a typed name without a chosen customer does not narrow the list.
        m_customerId = 0;
        DBLookupComboBox1CloseUp();
    });
    // The filter catches the edit losing focus, so that a typed name can be looked up; see
    // eventFilter.
    ce_customer->installEventFilter(this);
    // While a list is dropped down, Enter picks its item rather than pressing Search.
    for (QComboBox *combo : {cdb_movetype, dbc_site, dbc_other_site})
        combo->view()->window()->installEventFilter(this);
    connect(b_search, &QPushButton::clicked, this, [this] { refresh(); });
    connect(ZenthoBitBtn1, &QPushButton::clicked, this, [this] { ZenthoBitBtn1Click(); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click obeys the View button, which is enabled only after a search that found
        // rows.
        if (ZenthoBitBtn1->isEnabled())
            ZenthoBitBtn1Click();
    });
    connect(b_storno, &QPushButton::clicked, this, [this] { b_stornoClick(); });
    connect(B_new_rec, &QPushButton::clicked, this, [this] { B_new_recClick(); });
    connect(btn_jovair, &QPushButton::clicked, this, [this] { btn_jovairClick(); });
    connect(b_pricemod, &QPushButton::clicked, this, [this] { b_pricemodClick(); });
    connect(b_shipment_invoice, &QPushButton::clicked, this, [this] { b_shipment_invoiceClick(); });
    connect(b_to_change, &QPushButton::clicked, this, [this] { b_to_changeClick(); });
    connect(b_gatherer_invoice, &QPushButton::clicked, this, [this] { b_gatherer_invoiceClick(); });
    connect(b_def_supl_rece, &QPushButton::clicked, this, [this] { b_def_supl_receClick(); });
    connect(b_send2PLV, &QPushButton::clicked, this, [this] { b_send2PLVClick(); });
    connect(b_print, &QPushButton::clicked, this, [this] { b_printClick(false); });
    connect(ZButton3, &QPushButton::clicked, this, [this] { b_printClick(true); });
    connect(bt_allitem, &QPushButton::clicked, this, [this] { DBGrid1->SelectAll(); });
    connect(b_delete_crit, &QPushButton::clicked, this, [this] { b_delete_critClick(); });
    // accept and reject both pass through done, where the window's size is stored. The result
    // itself matters to ChooseShipmentNotes, which reads the ids only after Accepted.
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);

    // The last 30 days first.
    ApplyDateIntervalPreset(DateEdit1, DateEdit2, m_datePreset);
    // Cleared only after the preset has filled the dates; otherwise their handlers would reset
    // m_datePreset to -1.
    m_initialising = false;
    // The two handlers are run once by hand to set the starting state, the site first because it
    // decides whether new vouchers may be entered. The second shows the controls that fit the
    // movement type.
    dbc_siteKeyValueChanged();
    DBLookupComboBox1CloseUp();
    resize(1100, 640);
    // The size the user left it in.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        RunPartsAction(this, [this, crm] { crm->LoadFormDimensions(this); });
}

// OK, Close, Escape and the title bar all end a dialog through done, so the size is saved here
// once for all of them, before TZForm::done takes the window off the screen.
void Tshipment_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        RunPartsAction(this, [this, crm] { crm->SaveFormDimensions(this, QString(), true); });
    TZForm::done(result);
}

Tshipment_frm::~Tshipment_frm() = default;

// Carries the caller's presets into the filters and locks those the user must not change.
// m_initialising stays set throughout, so the changes do not close the list one by one; the
// DBLookupComboBox1CloseUp at the end does it once and fits the controls to the movement type.
// Call it after construction and before exec, because showEvent consumes m_searchAtShow.
void Tshipment_frm::PrepareChoice(const TShipmentNotesChoice &choice)
{
    m_initialising = true;
    if (choice.customerId > 0) {
        // The id may be set before the text, because setText does not raise textEdited, whose
        // handler would put the id back to 0.
        m_customerId = choice.customerId;
        ce_customer->setText(WsRow(QStringLiteral("select cus_name from customer where cus_id = :c"),
                                   {{QStringLiteral("c"), choice.customerId}})
                                 .value(QStringLiteral("CUS_NAME"))
                                 .toString());
        ce_customer->setEnabled(false);
        // The preset start date would hide the customer's older notes. This has to stay ahead of
        // the block below that applies choice.dateFrom, or the caller's date would be lost.
        DateEdit1->SetDate(NoDate);
    }
    if (choice.moveType > 0) {
        cdb_movetype->setCurrentIndex(std::max(0, cdb_movetype->findData(choice.moveType)));
        cdb_movetype->setEnabled(false);
        // A receipt belongs only to a list of receipts.
        b_def_supl_rece->setEnabled(choice.moveType == 1 || choice.moveType == 2);
    }
    // The movement type has to be set before the tick. With 11 or 24 chosen the tick leaves the
    // combo alone; with no type given it moves the combo to 11.
    chk_not_invoiced->setChecked(choice.onlyNotInvoiced);
    chk_not_invoiced->setEnabled(!choice.onlyNotInvoiced);
    if (choice.dateFrom.isValid())
        DateEdit1->SetDate(qiro::ToDateTime(choice.dateFrom));
    if (choice.dateTo.isValid())
        DateEdit2->SetDate(qiro::ToDateTime(choice.dateTo));
    m_searchAtShow = choice.searchAtShow;
    m_initialising = false;
    DBLookupComboBox1CloseUp();
}

// Translates the marked grid rows into positions in the dataset. With nothing marked the focused
// row stands in for the selection, and rows without a position (below 0) are left out. The result
// is empty when the list is closed or no row is focused.
QList<int> Tshipment_frm::SelectedPositions() const
{
    QList<int> positions;
    if (!q_itemitem->Active())
        return positions;
    QList<int> rows = DBGrid1->SelectedRows();
    if (rows.isEmpty() && DBGrid1->FocusedRowIndex() >= 0)
        rows << DBGrid1->FocusedRowIndex();
    // as_const keeps the loop from detaching the implicitly shared list, which would copy it for
    // nothing.
    for (const int row : std::as_const(rows))
        if (DBGrid1->RowPosition(row) >= 0)
            positions << DBGrid1->RowPosition(row);
    return positions;
}

// Reads the id column at the positions of SelectedPositions. A closed list or a query without that
// column gives an empty result, which ChooseShipmentNotes reports as nothing chosen.
QList<int> Tshipment_frm::ChosenIds() const
{
    QList<int> ids;
    const TField *id = q_itemitem->Active() ? q_itemitem->FindField(QStringLiteral("id")) : nullptr;
    for (const int position : SelectedPositions())
        if (id)
            ids << q_itemitem->ValueAt(position, id).toInt();
    return ids;
}

void Tshipment_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_searchAtShow) {
        // Cleared before the search is queued, so that showing the window a second time does not
        // search again.
        m_searchAtShow = false;
        // Queued, so the search starts from the event loop after the show event has been handled.
        // refresh puts the focus on the grid if it finds rows, which is why the focus lines below
        // are skipped.
        QMetaObject::invokeMethod(
            this, [this] { refresh(); }, Qt::QueuedConnection);
        return;
    }
    b_search->setDefault(true);
    e_vou_from->setFocus();
}

// Reads a column of the current record. A closed or empty list and an unknown column all give an
// invalid QVariant, which toInt turns into 0 and toString into an empty text. The callers rely on
// this and treat an id of 0 as no document.
QVariant Tshipment_frm::Row(const char *name) const
{
    TZRpcClientDBQuery *q = q_itemitem.get();
    if (!q->Active() || q->RecordCount() == 0)
        return {};
    const TField *f = q->FindField(QString::fromLatin1(name));
    return f ? f->Value() : QVariant();
}

// A new voucher can be started only with the own site chosen and with the voucher_edit right. The
// buttons are recomputed afterwards because ShipmentListButtons gets both the site and the state
// of B_new_rec.
void Tshipment_frm::dbc_siteKeyValueChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool ownSite = dm && dbc_site->currentData().toInt() == dm->OwnSiteData().id;
    B_new_rec->setEnabled(ownSite && WsRight(QStringLiteral("voucher_edit"), false));
    q_itemitemAfterScroll();
}

// Brings the window in line with the filters after a change. The results are closed unless
// m_initialising is set, but the controls are fitted to the movement type in either case, so
// PrepareChoice can rely on it. Type 24 searches by product line and several checked sites, the
// other types by one site and a target site.
void Tshipment_frm::DBLookupComboBox1CloseUp()
{
    const int type = cdb_movetype->currentData().toInt();
    ce_wkf_product_line->setVisible(type == 24);
    if (l_wkf_product_line) {
        l_wkf_product_line->setVisible(type == 24);
        l_other_site->setVisible(type != 24);
    }
    if (!m_initialising) {
        // The rows no longer match the filters. With the dataset closed Row answers nothing, so
        // the button update at the end sees an empty list; View is enabled again only by refresh.
        q_itemitem->SetActive(false);
        b_search->setEnabled(true);
        b_search->setDefault(true);
        ZenthoBitBtn1->setEnabled(false);
    }
    // Inter-site moves have no customer.
    if (type == 25 || type == 26) {
        m_customerId = 0;
        ce_customer->clear();
        ce_customer->setEnabled(false);
    } else if (!m_chooseMode || m_customerId <= 0 || ce_customer->isEnabled()) {
        // A customer fixed by the caller stays locked. In choose mode, with m_customerId 42 and
        // the edit already disabled by PrepareChoice, all three conditions are false and this line
        // is not reached.
        ce_customer->setEnabled(true);
    }
    if (type != 11 && type != 24 && chk_not_invoiced->isChecked()) {
        // Taking the tick away raises toggled, whose handler calls this method again. The flag
        // keeps that inner run from closing the list a second time. The former value is put back
        // instead of false, because the outer call may itself come from code that holds the flag.
        const bool was = std::exchange(m_initialising, true);
        chk_not_invoiced->setChecked(false);
        m_initialising = was;
    }
    // The visibility set here also steers the search: refresh asks isHidden to decide whether a
    // site, a target site or a product line counts.
    dbc_multiste->setVisible(type == 24);
    chk_all_site->setVisible(type == 24);
    dbc_site->setVisible(type != 24);
    dbc_other_site->setVisible(type != 24);
    q_itemitemAfterScroll();
}

// Opens the customer chooser for the text in the edit. If it is left without a choice,
// m_customerId keeps its value, which is 0 after typing, and the next search runs without a
// customer. The list is closed either way.
void Tshipment_frm::ce_customerButtonClick()
{
    int chosen = 0;
    if (ChooseCustomer(chosen, ce_customer, nullptr, nullptr) && chosen > 0)
        m_customerId = chosen;
    DBLookupComboBox1CloseUp();
}

void Tshipment_frm::ce_wkf_product_lineButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TProductLineChoice choice;
    choice.owner = this;
    // Without a current brand the filter is an empty text.
    choice.brandFilter = dm && dm->CurrentBrandId() > 0 ? QString::number(dm->CurrentBrandId()) : QString();
    choice.description = ce_wkf_product_line->text().trimmed();
    // Marked first: leaving the edit for the chooser asks no second time.
    ce_wkf_product_line->setProperty("chosen", true);
    if (TPartsServices::ChooseWorkOrderProductLine(choice)) {
        // setText does not raise textEdited, so the mark set above survives filling in the chosen
        // name. After a cancelled choice the mark is withdrawn, and the text is looked up again
        // the next time the edit is left.
        ce_wkf_product_line->setText(choice.description);
        DBLookupComboBox1CloseUp();
    } else {
        ce_wkf_product_line->setProperty("chosen", false);
    }
}

// Gathers the current row and the state of the filters into two plain structures, lets
// ShipmentListButtons decide, and applies the answer. It reads live controls, so it has to run
// after any change to B_new_rec, the site, the customer or the movement type. On an empty list the
// ids are all 0.
void Tshipment_frm::q_itemitemAfterScroll()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TZRpcClientDBQuery *q = q_itemitem.get();
    TShipmentListRow row;
    row.listEmpty = !q->Active() || q->RecordCount() == 0;
    row.moveType = Row("movetype_id").toInt();
    row.shipmentId = Row("shipment_id").toInt();
    row.invId = Row("inv_id").toInt();
    row.reversedBy = Row("vst_id").toInt();
    row.reverses = Row("vstd_id").toInt();
    row.siteVoucherId = Row("site_voucher_id").toInt();
    row.wkfId = Row("wkf_id").toInt();
    row.customerId = Row("cus_id").toInt();
    // While refresh reopens the dataset the cursor may stand on rows the user did not pick. If the
    // user was on voucher 812, a cursor on the first new row must not overwrite that id before
    // Locate has looked for 812. An empty list leaves the remembered ids alone as well.
    if (!m_searching && !row.listEmpty) {
        m_voucherId = Row("voucher_id").toInt();
        m_shipmentId = row.shipmentId;
    }
    TShipmentListState state;
    state.newEnabled = B_new_rec->isEnabled();
    state.notInvoicedChecked = chk_not_invoiced->isChecked();
    state.ownSite = dm && dbc_site->currentData().toInt() == dm->OwnSiteData().id;
    state.customerChosen = m_customerId > 0;
    state.comboMoveType = cdb_movetype->currentData().toInt();
    state.sendSupply = dm && dm->GetSysParamFlag(QStringLiteral("send_supply"));
    state.dealerMenu = m_dealerCustomer > 0;
    state.dealerCustomer = m_dealerCustomer;
    const TShipmentListButtons b = ShipmentListButtons(row, state);
    b_storno->setEnabled(b.storno);
    btn_jovair->setEnabled(b.credit);
    b_pricemod->setEnabled(b.priceMod);
    b_shipment_invoice->setEnabled(b.noteInvoice);
    b_gatherer_invoice->setEnabled(b.gatherer);
    b_print->setEnabled(b.print);
    ZButton3->setEnabled(b.print);
    b_to_change->setEnabled(b.sendOn);
    b_send2PLV->setVisible(b.dealer);
}

// Checks the filters, builds the statement from flags, binds the values under the same flags and
// returns to the remembered row. The answer is false without a data module, with the site list in
// use but nothing checked, or when a voucher number cannot be split; in that last case the list is
// already closed. An error of the query itself goes on to the caller.
bool Tshipment_frm::refresh()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    QList<int> checkedSites;
    for (int i = 0; i < dbc_multiste->count(); ++i)
        if (dbc_multiste->item(i)->checkState() == Qt::Checked)
            checkedSites << dbc_multiste->item(i)->data(Qt::UserRole).toInt();
    // The check list is shown only for type 24; for the other types its checks mean nothing and
    // are not demanded.
    if (!dbc_multiste->isHidden() && checkedSites.isEmpty()) {
        WsMessage(1008089, QStringLiteral("Nincs kiválasztott telephely!"));
        dbc_multiste->setFocus();
        return false;
    }
    TShipmentListFilter f;
    f.moveType = cdb_movetype->currentData().toInt();
    QString prefixFrom, prefixTo;
    int yearFrom = 0, yearTo = 0, serialFrom = 0, serialTo = 0;
    m_searching = true;
    q_itemitem->SetActive(false);
    m_searching = false;
    // Both ends are split into prefix, year and serial. If either fails, the search stops with the
    // list closed, and the buttons are recomputed for a list without rows.
    if (!dm->SplitVoucherNumber(e_vou_from->text().trimmed(), prefixFrom, yearFrom, serialFrom, true) ||
        !dm->SplitVoucherNumber(e_vou_to->text().trimmed(), prefixTo, yearTo, serialTo, true)) {
        q_itemitemAfterScroll();
        return false;
    }
    // A filled date says the year of its end.
    if (DateEdit1->Date() != NoDate)
        yearFrom = 0;
    if (DateEdit2->Date() != NoDate)
        yearTo = 0;
    // The same split numbers become two conditions, one on the voucher's number and one on the
    // delivery note's. The user types either kind into the same edits, and ShowWritten fills them
    // with either kind too.
    Tdata_mod::BuildRangeConditions(f.voucherRange, QString(), QStringLiteral("v.voucher_prefix"),
                                    QStringLiteral("v.voucher_year"), QStringLiteral("v.voucher_serial"),
                                    prefixFrom, prefixTo, yearFrom, yearTo, serialFrom, serialTo);
    Tdata_mod::BuildRangeConditions(f.noteRange, QString(), QStringLiteral("s.shipment_prefix"),
                                    QStringLiteral("s.shipment_year"), QStringLiteral("s.shipment_serial"),
                                    prefixFrom, prefixTo, yearFrom, yearTo, serialFrom, serialTo);
    const QList<int> brands = CheckedBrandIds(dbc_brands);
    // Only the number of brands goes into the condition. The ids are bound further down as
    // pbrand1, pbrand2 and so on, so both places have to use the same list.
    f.voucherBrand = PrefixBrandCondition(QStringLiteral("v.voucher_prefix"), int(brands.size()));
    f.noteBrand = PrefixBrandCondition(QStringLiteral("s.shipment_prefix"), int(brands.size()));
    f.customer = m_customerId > 0;
    const QString supplierNumber = e_shipment_from->text().trimmed();
    f.supplierNumber = !supplierNumber.isEmpty();
    const int site = dbc_site->currentData().toInt();
    // A hidden control keeps its value but must not filter. With type 24 the single site combo may
    // still hold the own site, while only the checked sites count.
    f.site = !dbc_site->isHidden() && site > 0;
    f.multiSites = dbc_multiste->isHidden() ? 0 : int(checkedSites.size());
    const QString otherSite = dbc_other_site->currentData().toString();
    f.otherSite = !dbc_other_site->isHidden() && !otherSite.isEmpty();
    const QDate from = qiro::ToOptionalQDate(DateEdit1->Date());
    const QDate to = qiro::ToOptionalQDate(DateEdit2->Date());
    f.dateFrom = from.isValid();
    f.dateTo = to.isValid();
    f.notInvoiced = chk_not_invoiced->isChecked();
    const QString productLine = ce_wkf_product_line->text().trimmed();
    f.productLine = !ce_wkf_product_line->isHidden() && !productLine.isEmpty();
    const QString memo = e_memo->text().trimmed();
    f.memo = !memo.isEmpty();

    // The statement is built from the flags, so a value below must be bound under the same flag
    // that put its condition there. A new filter needs its flag, its condition and its binding
    // together.
    q_itemitem->SetSql({ShipmentListSql(f)});
    const auto bind = [this](const QString &name, const QVariant &value) {
        qiro::masterdata::SetRegisterParam(*q_itemitem, name, value);
    };
    bind(QStringLiteral("langid"), WsLangId());
    if (f.customer)
        bind(QStringLiteral("pcus"), m_customerId);
    // The supplier's number is matched from its beginning and in capitals: "ab12" is bound as
    // "AB12%".
    if (f.supplierNumber)
        bind(QStringLiteral("psupnum"), supplierNumber.toUpper() + u'%');
    if (f.site)
        bind(QStringLiteral("psite"), site);
    // The names count from 1 while the list counts from 0, so three checked sites fill pmsite1,
    // pmsite2 and pmsite3.
    for (int i = 0; i < f.multiSites; ++i)
        bind(QStringLiteral("pmsite%1").arg(i + 1), checkedSites.at(i));
    if (f.otherSite)
        bind(QStringLiteral("pother"), otherSite);
    if (f.dateFrom)
        bind(QStringLiteral("pdate1"), from.startOfDay());
    // The end day reaches to its last second: 31 March is bound as 31 March 23:59:59, the start
    // day as midnight. With midnight at both ends, a search for a single day would span no time at
    // all.
    if (f.dateTo)
        bind(QStringLiteral("pdate2"), QDateTime(to, QTime(23, 59, 59)));
    // Matched from its beginning and in the case in which it stands in the edit, unlike the
    // supplier's number and the memo.
    if (f.productLine)
        bind(QStringLiteral("pline"), productLine + u'%');
    // The memo is searched for the text at any place, hence the percent sign on both sides.
    if (f.memo)
        bind(QStringLiteral("pmemo"), u'%' + memo.toUpper() + u'%');
    for (int i = 0; i < brands.size(); ++i)
        bind(QStringLiteral("pbrand%1").arg(i + 1), brands.at(i));
    m_searching = true;
    // If opening fails, m_searching has to be cleared before the error goes on; left set, it would
    // keep q_itemitemAfterScroll from remembering any row from then on.
    try {
        q_itemitem->SetActive(true);
    } catch (...) {
        m_searching = false;
        throw;
    }
    // The voucher is looked for first, then the delivery note, and the first row serves when
    // neither is in the new result. After a reversal m_voucherId is already the reversing voucher,
    // so the cursor lands there if the filters let it through.
    bool located = m_voucherId > 0 && q_itemitem->Locate(QStringLiteral("voucher_id"), m_voucherId, {});
    if (!located && m_shipmentId > 0)
        located = q_itemitem->Locate(QStringLiteral("shipment_id"), m_shipmentId, {});
    if (!located)
        q_itemitem->First();
    // Cleared before the call below, so that the row now reached is the one remembered.
    m_searching = false;
    q_itemitemAfterScroll();
    // The result fits the filters now, so Search rests until DBLookupComboBox1CloseUp enables it
    // after the next change.
    b_search->setEnabled(false);
    b_search->setDefault(false);
    ZenthoBitBtn1->setEnabled(q_itemitem->RecordCount() > 0);
    if (q_itemitem->RecordCount() > 0)
        DBGrid1->setFocus();
    return true;
}

// Decides whether the user may reverse or credit the current row. With use_security off there is
// no limit, and with the list closed the general voucher_storno right decides alone. Otherwise the
// right to the movement type comes first. Types other than 1 and 2 need nothing more here, while
// these two also need voucher_storno and the supply rights checked at the end.
bool Tshipment_frm::has_role_storno_supply()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    if (!dm->GetSysParamFlag(QStringLiteral("use_security")))
        return true;
    if (!q_itemitem->Active())
        return dm->CheckRight(QStringLiteral("voucher_storno"));
    const int type = Row("movetype_id").toInt();
    if (type > 0 && !dm->CheckRecordRight(QStringLiteral("MOVETYPES"), type, false))
        return false;
    if (type != 1 && type != 2)
        return true;
    if (!dm->CheckRight(QStringLiteral("voucher_storno")))
        return false;
    // Holding supply_all is not enough: a user who also has only_positive_supply falls through to
    // the message and is refused.
    if (WsRight(QStringLiteral("supply_all"), false) &&
        !WsRight(QStringLiteral("only_positive_supply"), false))
        return true;
    WsMessage(1013105, QStringLiteral("Nincs joga negatív számla nélküli bevételezéshez!"));
    return false;
}

// The right is checked before the question is asked, so the user does not confirm something that
// is then refused.
void Tshipment_frm::b_stornoClick()
{
    if (!b_storno->isEnabled() || !has_role_storno_supply())
        return;
    if (!WsAsk(1003689, QStringLiteral("Biztosan sztornózza a bizonylatot?")))
        return;
    // A row with a delivery note is reversed as a note even if it has a voucher as well, because
    // SHIPMENT_STORNO works by the note's id.
    const int shipment = Row("shipment_id").toInt();
    if (shipment > 0)
        CancelNote(shipment);
    else
        CancelVoucher(Row("voucher_id").toInt(), Row("movetype_id").toInt());
}

namespace {

// A refusal of the cancelling procedures shown by its code; false for a code of no text
// of its own (the caller raises it on).
bool ShowStornoRefusal(const std::exception &e)
{
    const QString message = QString::fromUtf8(e.what());
    // The numbers from -20999 to -20000 are the range Oracle leaves to an application's own
    // errors, so the codes compared here come from the database's procedures and not from Oracle
    // itself.
    const int code = Tdata_mod::ExtractOraErrorCode(message);
    if (code == -20100) {
        WsMessage(1011476, QStringLiteral("Zárás megsértése"));
        return true;
    }
    // -20123 is treated like a code without a text: the answer is false and the caller raises the
    // error on.
    const int textId = code == -20123 ? 0 : MiscStornoErrorText(code);
    if (textId == 0)
        return false;
    Tdata_mod::ShowOraErrorFormatted(message, code, textId, QStringLiteral("%s"));
    return true;
}

// The statement has to take :id and name its result n. The value is read as "N" because Oracle
// returns unquoted names in capitals. No row gives 0.
int CountOf(const char *sql, int id)
{
    return WsRow(QString::fromLatin1(sql), {{QStringLiteral("id"), id}}).value(QStringLiteral("N")).toInt();
}

} // namespace

// Reverses a delivery note through SHIPMENT_STORNO, dated with the server's current time. Two
// counts refuse beforehand: one for items already invoiced in part or in full, one for stock
// movements already partly reversed. False means the note was not reversed; an error without a
// text of its own is raised on.
bool Tshipment_frm::CancelNote(int shipmentId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (CountOf(
            "select count(*) n from shipment_item where shipment_id = :id and nvl(invoiced_quantity, 0) > 0",
            shipmentId) > 0) {
        WsMessage(1003820, QStringLiteral("A szállítólevél számlázott tételt tartalmaz, nem sztornózható!"));
        return false;
    }
    if (CountOf("select count(*) n from storemove m, shipment_head s where s.shipment_id = :id and "
                "m.voucher_id = "
                "s.voucher_id and nvl(m.storno_quantity, 0) > 0",
                shipmentId) > 0) {
        WsMessage(1003852, QStringLiteral("A számla tételeit már részben jóváírták!"));
        return false;
    }
    QVariantMap out;
    try {
        out = WsProc(QStringLiteral("SHIPMENT_STORNO"),
                     {{QStringLiteral("puser"), dm->LoggedUserData().id},
                      {QStringLiteral("pinv"), shipmentId},
                      {QStringLiteral("pstornodat"), dm->GetServerDateTime()},
                      {QStringLiteral("pcommit"), QStringLiteral("y")}},
                     {QStringLiteral("pstorno"), QStringLiteral("inventory_busy")});
    } catch (const std::exception &e) {
        // The bare throw passes on the original exception with its type unchanged.
        if (!ShowStornoRefusal(e))
            throw;
        return false;
    }
    // The reversing voucher becomes the row to return to. m_shipmentId still holds the old note,
    // so refresh falls back to that if the filters leave the new voucher out.
    m_voucherId = out.value(QStringLiteral("pstorno")).toInt();
    // This is a notice and not a refusal: the reversal has gone through, and the message names a
    // location that is under stocktaking.
    if (out.value(QStringLiteral("inventory_busy")).toInt() > 0)
        WsMessage(0,
                  slText(1003684, "Leltár alatti helykód: %s")
                      .replace(QStringLiteral("%s"), out.value(QStringLiteral("inventory_busy")).toString()));
    refresh();
    return true;
}

// Reverses a voucher that has no delivery note. The checks run in order and the first refusal ends
// the method before VOUCHER_STORNO is called: goods taken over (type 26), stock still in place
// (type 25), the memo and date dialog, negative stock, and for receipts of type 1 or 2 the
// invoices tied to them. moveType only selects the checks; the procedure gets the voucher's id
// alone.
bool Tshipment_frm::CancelVoucher(int voucherId, int moveType)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (voucherId <= 0)
        return false;
    if (moveType == 26 &&
        WsRow(
            QStringLiteral("select nvl(sum(certified_quantity), 0) n from storemove where voucher_id = :id"),
            {{QStringLiteral("id"), voucherId}})
                .value(QStringLiteral("N"))
                .toDouble() != 0) {
        // Any certified quantity counts as taken over. nvl turns the sum over no rows into 0, so a
        // voucher nobody has certified passes.
        WsMessage(1003930, QStringLiteral("A bizonylat tételeit már átvették, nem sztornózható!"));
        return false;
    }
    // An inter-site receipt goes back only while the parts are still there.
    if (moveType == 25 &&
        CountOf(
            "select count(*) n from storemove m where m.voucher_id = :id and (nvl((select sum(s.quantyty) "
            "from "
            "store s where s.art_id = m.art_id and s.storetype_id = 1), 0) <= 0 or nvl((select "
            "sum(s.quantyty) "
            "from store s where s.art_id = m.art_id and s.storetype_id = 1 and s.stock_id = m.to_id), 0) < "
            "m.quantity)",
            voucherId) > 0) {
        // The count above takes items that are out of stock in store type 1, or whose stock at the
        // receiving location is below the quantity moved. With 5 pieces moved and 3 left there the
        // item counts and the reversal is refused; with 5 left it does not.
        WsMessage(1011735, QStringLiteral("A bizonylat nem sztornózható!"));
        return false;
    }
    // The dialog starts from the voucher's own date and gets the store's closing date as the
    // limit. What it leaves in memo feeds both the stock check and the procedure, so it has to
    // come before them.
    TStornoMemoArgs memo;
    memo.documentId = voucherId;
    memo.vatMayDiffer = false;
    memo.performDate = Row("voucher_date").toDate();
    memo.limitDate = dm->CloseDateStore().date();
    if (!AskStornoMemo(this, memo))
        return false;
    QString shortage;
    if (dm->CheckStornoNegativeStock(voucherId, shortage, false, memo.performDate.startOfDay()) != 0)
        return false;
    if (moveType == 1 || moveType == 2) {
        if (CountOf("select count(*) n from inv_item i, storemove m where m.voucher_id = :id and "
                    "i.storemove_id = "
                    "m.storemove_id",
                    voucherId) > 0) {
            WsMessage(1003906, QStringLiteral("A bizonylat tételeire számla hivatkozik, nem sztornózható!"));
            return false;
        }
        // Adds up the certified purchase prices of movements in other vouchers that go back to
        // this receipt's movements. It is the sum that counts: 120 and -120 come to 0 and let the
        // reversal pass, while 120 alone stops it.
        if (WsRow(
                QStringLiteral(
                    "select nvl(sum(l.certified_purchprice), 0) n from storemove l, storemove m where "
                    "m.voucher_id = :id and l.original_id = m.storemove_id and l.voucher_id <> m.voucher_id"),
                {{QStringLiteral("id"), voucherId}})
                .value(QStringLiteral("N"))
                .toDouble() != 0) {
            WsMessage(1011460, QStringLiteral("A bevételezéshez kapcsolt számlák igazolt ára nem nulla, nem "
                                              "sztornózható!"));
            return false;
        }
        if (dm->VerifyStornoReceipt(voucherId) != 0)
            return false;
    }
    QVariantMap out;
    try {
        // Unlike a delivery note, the voucher is reversed on the day left in the dialog, passed as
        // midnight.
        out = WsProc(QStringLiteral("VOUCHER_STORNO"),
                     {{QStringLiteral("puser"), dm->LoggedUserData().id},
                      {QStringLiteral("pvouid"), voucherId},
                      {QStringLiteral("pdate"), memo.performDate.startOfDay()},
                      {QStringLiteral("pserial"), QVariant()},
                      {QStringLiteral("pmemo"), memo.memo},
                      {QStringLiteral("pcommit"), QStringLiteral("y")}},
                     {QStringLiteral("stornoid"), QStringLiteral("inventory_busy")});
    } catch (const std::exception &e) {
        if (!ShowStornoRefusal(e))
            throw;
        return false;
    }
    m_voucherId = out.value(QStringLiteral("stornoid")).toInt();
    refresh();
    if (out.value(QStringLiteral("inventory_busy")).toInt() > 0)
        WsMessage(0,
                  slText(1003684, "Leltár alatti helykód: %s")
                      .replace(QStringLiteral("%s"), out.value(QStringLiteral("inventory_busy")).toString()));
    return true;
}

// Starts a credit or return voucher, from the current row if there is one. The row's movement type
// decides where the prefix comes from and which window opens: types 2 and 10 lead to the return of
// a supply, type 11 to the return of a delivery note. Other types pass the checks but open
// nothing.
void Tshipment_frm::btn_jovairClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!btn_jovair->isEnabled() || !PartsBrandChosen() || !has_role_storno_supply())
        return;
    const bool hasRow = q_itemitem->Active() && q_itemitem->RecordCount() > 0;
    const int rowType = hasRow ? Row("movetype_id").toInt() : 0;
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0;
    QString prefix;
    // A row of type 1 is not returned under its own type. The user picks a prefix, and moveType is
    // taken from that choice for the checks and branches below.
    if (rowType == 1) {
        // A return of a receipt with a supplier invoice goes under a receipt prefix.
        prefix = ChoosePrefix(4, 0, 0, 0, 0, QStringLiteral("(2)"), QString(), prefixId, moveType, payType,
                              invoiceType);
    } else if (hasRow) {
        moveType = rowType;
        prefix = Row("voucher_prefix").toString();
    } else {
        // With no row to start from, the user picks the prefix from the types that the branches
        // below can handle.
        prefix = ChoosePrefix(4, 0, 0, 0, 0, QStringLiteral("(2,10,11)"), QString(), prefixId, moveType,
                              payType, invoiceType);
    }
    if (prefix.isEmpty() || !dm->CheckRecordRight(QStringLiteral("MOVETYPES"), moveType, false))
        return;
    // Without a row these are 0 and an empty text, so the window opens with no partner and no
    // number filled in.
    const int customer = Row("cus_id").toInt();
    const QString number = Row("voucher_number").toString();
    if (moveType == 2 || moveType == 10) {
        TReturnSupplyRequest r;
        r.owner = this;
        r.supplierId = customer;
        r.receiptNumber = number;
        r.prefix = prefix;
        // A supply return comes back with a voucher id, a delivery note return with a shipment id.
        // ShowWritten takes whichever there is and 0 for the other.
        if (TPartsServices::OpenReturnSupplyVoucher(r))
            ShowWritten(r.voucherId, 0);
    } else if (moveType == 11) {
        TShipmentStornoRequest r;
        r.owner = this;
        r.customerId = customer;
        r.deliveryNoteNumber = number;
        r.prefix = prefix;
        r.editable = true;
        if (TPartsServices::OpenShipmentStornoVoucher(r))
            ShowWritten(0, r.shipmentId);
    }
}

// Asks for a prefix and opens the entry window for that prefix's movement type. The enabled state
// is tested here because the Insert key calls this method directly, past the button.
void Tshipment_frm::B_new_recClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!B_new_rec->isEnabled() || !PartsBrandChosen() || !dm->CheckRight(QStringLiteral("voucher_edit")))
        return;
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0;
    const QString prefix = ChoosePrefix(4, 0, 0, 0, 0, QStringLiteral("(2,10,11,25,26,20)"), QString(),
                                        prefixId, moveType, payType, invoiceType);
    // An empty prefix means nothing was chosen. The right can be checked only now, since the
    // movement type is known only through the prefix.
    if (prefix.isEmpty() || !dm->CheckRecordRight(QStringLiteral("MOVETYPES"), moveType, false))
        return;
    switch (moveType) {
    case 2:
    case 10:
    case 15: {
        TReceiptVoucherRequest r;
        r.owner = this;
        r.prefix = prefix;
        if (TPartsServices::OpenReceiptVoucher(r))
            ShowWritten(r.voucherId, 0);
        break;
    }
    case 11: {
        TShipmentVoucherRequest r;
        r.owner = this;
        r.prefix = prefix;
        r.closeAfterWrite = true;
        if (TPartsServices::OpenShipmentVoucher(r))
            ShowWritten(0, r.shipmentId);
        break;
    }
    case 20: {
        TMixedMoveVoucherRequest r;
        r.owner = this;
        r.prefix = prefix;
        if (TPartsServices::OpenMixedMoveVoucher(r))
            ShowWritten(r.voucherId, 0);
        break;
    }
    case 25:
    case 26: {
        TSiteMoveVoucherRequest r;
        r.owner = this;
        r.prefix = prefix;
        if (TPartsServices::OpenSiteMoveVoucher(r))
            ShowWritten(r.voucherId, 0);
        break;
    }
    default:
        break;
    }
}

// Finds a document that has just been written. Its number is read back from the database and put
// into both ends of the number range, and the dates are emptied so that no date hides it. The
// other filters stay, so a document of another type or site than the chosen one is not listed.
// With both ids 0 nothing happens.
void Tshipment_frm::ShowWritten(int voucherId, int shipmentId)
{
    if (voucherId <= 0 && shipmentId <= 0)
        return;
    // Both are overwritten, one of them with 0, so refresh cannot fall back to the row that was
    // current before.
    m_voucherId = voucherId;
    m_shipmentId = shipmentId;
    const QString number =
        (voucherId > 0
             ? WsRow(QStringLiteral("select prefix_str(voucher_prefix, voucher_year, voucher_serial) n from "
                                    "voucher where voucher_id = :id"),
                     {{QStringLiteral("id"), voucherId}})
             : WsRow(QStringLiteral("select prefix_str(shipment_prefix, shipment_year, shipment_serial) n "
                                    "from shipment_head where shipment_id = :id"),
                     {{QStringLiteral("id"), shipmentId}}))
            .value(QStringLiteral("N"))
            .toString();
    m_initialising = true;
    e_vou_from->setText(number);
    e_vou_to->setText(number);
    DateEdit1->SetDate(NoDate);
    DateEdit2->SetDate(NoDate);
    m_initialising = false;
    refresh();
}

// Opens the receipt window on an existing voucher by giving its id and no prefix; B_new_recClick
// does the reverse for a new one. The search afterwards returns to the same row through the
// remembered id.
void Tshipment_frm::b_pricemodClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!b_pricemod->isEnabled() || !dm->CheckRight(QStringLiteral("voucher_edit")) ||
        !dm->CheckRecordRight(QStringLiteral("MOVETYPES"), Row("movetype_id").toInt(), false))
        return;
    TReceiptVoucherRequest r;
    r.owner = this;
    r.voucherId = Row("voucher_id").toInt();
    if (TPartsServices::OpenReceiptVoucher(r))
        refresh();
}

void Tshipment_frm::ZenthoBitBtn1Click()
{
    // A row with a delivery note is shown as the note, read-only; other rows show their stock
    // voucher. On an empty list both ids are 0 and nothing opens.
    const int shipment = Row("shipment_id").toInt();
    if (shipment > 0) {
        TShipmentVoucherRequest r;
        r.owner = this;
        r.shipmentId = shipment;
        r.editable = false;
        TPartsServices::OpenShipmentVoucher(r);
        return;
    }
    const int voucher = Row("voucher_id").toInt();
    if (voucher > 0)
        TPartsServices::ViewMoveVoucher(this, voucher);
}

// Invoices the one delivery note of the current row, however many rows are marked. The chosen
// prefix yields the invoice type, so the right to that type can only be tested after the choice.
// The list is searched again only if ShowSellForm reports success.
void Tshipment_frm::b_shipment_invoiceClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!b_shipment_invoice->isEnabled() || !dm->CheckRight(QStringLiteral("inv_edit")) ||
        !PartsBrandChosen())
        return;
    int prefixId = 0, moveType = 0, payType = 0, invoiceType = 0;
    const QString prefix =
        ChoosePrefix(3, 2, 1, 0, 0, QString(), QString(), prefixId, moveType, payType, invoiceType);
    if (prefix.isEmpty() || !dm->CheckRecordRight(QStringLiteral("INV_TYPE"), invoiceType, false))
        return;
    TSellFormArgs a;
    a.owner = this;
    a.prefix = prefix;
    a.edit = true;
    a.presetShipmentId = Row("shipment_id").toInt();
    a.presetCustomerId = Row("cus_id").toInt();
    if (ShowSellForm(a))
        refresh();
}

// Prepares collected invoices for the marked notes. WRITE_SHIPMENT_TEMP takes the ids and answers
// in temphead with one or more heads separated by commas, or with a text starting with -1 or -2
// when it refuses. Each head is then opened as an invoice to be written.
void Tshipment_frm::b_gatherer_invoiceClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!b_gatherer_invoice->isEnabled() || !PartsBrandChosen())
        return;
    const QList<int> positions = SelectedPositions();
    if (positions.isEmpty()) {
        WsMessage(1011354, QStringLiteral("A szállítólevél nem található!"));
        return;
    }
    QStringList ids;
    QList<int> sites;
    const TField *idField = q_itemitem->FindField(QStringLiteral("id"));
    const TField *siteField = q_itemitem->FindField(QStringLiteral("site_id"));
    for (const int position : positions) {
        ids << QString::number(q_itemitem->ValueAt(position, idField).toInt());
        const int site = q_itemitem->ValueAt(position, siteField).toInt();
        // Each site is kept once, because the procedure gets a site only if all notes share it:
        // sites 3 and 3 pass 3, sites 3 and 5 pass null.
        if (!sites.contains(site))
            sites << site;
    }
    QVariantMap out;
    try {
        // The customer comes from the current row alone; an answer of -1 reports notes of another
        // customer among those marked. The ids travel as one text with a closing comma, so 15 and
        // 27 become "15,27,".
        out = WsProc(QStringLiteral("WRITE_SHIPMENT_TEMP"),
                     {{QStringLiteral("pcusid"), Row("cus_id").toInt()},
                      {QStringLiteral("pwkf"),
                       cdb_movetype->currentData().toInt() == 24 ? QStringLiteral("y") : QString()},
                      {QStringLiteral("pshipment_id"), QVariant()},
                      {QStringLiteral("puser"), dm->LoggedUserData().id},
                      {QStringLiteral("pbrand_id"),
                       dm->CurrentBrandId() > 0 ? QVariant(dm->CurrentBrandId()) : QVariant()},
                      {QStringLiteral("psite"), sites.size() == 1 ? QVariant(sites.first()) : QVariant()},
                      {QStringLiteral("pshipment_ids"), ids.join(u',') + u','}},
                     {QStringLiteral("temphead")});
    } catch (const std::exception &e) {
        const QString message = QString::fromUtf8(e.what());
        const int code = Tdata_mod::ExtractOraErrorCode(message);
        if (code == -20900) {
            Tdata_mod::ShowOraErrorFormatted(message, code, 1000996, QStringLiteral("%s"));
            return;
        }
        // A currency of the notes has no rate for today: where to set one is said.
        if (code == -20555) {
            // The error's first argument names the currency; value(0) gives an empty text if there
            // is none. The message then takes the currency, today's date by the server, and the
            // two menu names, in that order.
            const QStringList args = Tdata_mod::GetOraErrorArgs(message, code);
            const QString rate = FormatB(
                slText(1011346, "A(z) %s devizának nincs %s napra beállítva árfolyam. Kérem állítsa be a "
                                "\"%s/%s\"  menüpontban!"),
                {args.value(0), qiro::ShortDateText(dm->GetServerDateTime().date()),
                 slText(1000002, "Törzsadatok"), slText(1000107, "Árfolyam")});
            WsMessage(0, slText(1012469, "A gyűjtő számla nem készíthető el!") + u'\n' + rate);
            return;
        }
        throw;
    }
    const QString answer = out.value(QStringLiteral("temphead")).toString().trimmed();
    if (answer.isEmpty()) {
        WsMessage(1011354, QStringLiteral("A szállítólevél nem található!"));
        return;
    }
    if (answer.startsWith(QStringLiteral("-1"))) {
        WsMessage(1003861,
                  QStringLiteral("A kijelölt szállítólevelek között számlázott vagy más vevőé is van!"));
        return;
    }
    if (answer.startsWith(QStringLiteral("-2"))) {
        // The reason follows the two characters of the mark, so "-2ABC" shows "ABC". The site is
        // named only when all notes come from the same one.
        QString text = slText(1013154, "A gyűjtő számla nem készíthető: %s")
                           .replace(QStringLiteral("%s"), answer.mid(2));
        if (sites.size() == 1)
            text += u'\n' + slText(1006141, "Telephely") + QStringLiteral(": ") +
                    q_itemitem->ValueAt(positions.first(), q_itemitem->FindField(QStringLiteral("site_name")))
                        .toString();
        text += u'\n' + slText(2102563, "Márka:") + u' ' + dm->CurrentBrandName();
        WsMessage(0, text);
        return;
    }
    bool written = false;
    for (const QString &head : answer.split(u',', Qt::SkipEmptyParts)) {
        int invoiceId = 0;
        // The call stands left of the ||, so it runs for every head. With written in front,
        // "101,102" would stop after 101 was written and 102 would never be opened. One invoice
        // written is enough for the new search.
        written = ShowSellInvoice(this, head.trimmed().toInt(), invoiceId, QString(), true, true, false,
                                  false, false, false, 0, false, false, QString()) ||
                  written;
    }
    if (written)
        refresh();
}

// Starts a receipt from the default supplier without a prefix chooser: def_supl_prefix names the
// prefix, and the parameter def_sup the supplier. The current brand goes into the supplier's
// lookup, so a missing brand is refused before anything else.
void Tshipment_frm::b_def_supl_receClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    if (dm->CurrentBrandId() <= 0) {
        WsMessage(1012012, QStringLiteral("A főmenüben válasszon márkát!"));
        return;
    }
    if (!dm->CheckRight(QStringLiteral("voucher_edit")) ||
        !dm->CheckRecordRight(QStringLiteral("MOVETYPES"), 2, false))
        return;
    const QString prefix = WsRow(QStringLiteral("select def_supl_prefix(null, null) p from dual"))
                               .value(QStringLiteral("P"))
                               .toString();
    if (prefix.isEmpty()) {
        WsMessage(1011724, QStringLiteral("Nincs beállítva az alapszállítói bevételezés prefixe!"));
        return;
    }
    // Where receipts need the recorder's authority, the user logs in again; the password
    // typed is checked and kept nowhere.
    if (dm->GetSysParamFlag(QStringLiteral("delivery_note_record_authorized"))) {
        QString name = dm->LoggedUserData().username;
        QString password;
        if (!dm->ShowLoginDialog(name, password, true, false))
            return;
    }
    TReceiptVoucherRequest r;
    r.owner = this;
    r.prefix = prefix;
    r.supplierId = dm->GetSysParamInt(QStringLiteral("def_sup"), dm->CurrentBrandId());
    if (TPartsServices::OpenReceiptVoucher(r))
        ShowWritten(r.voucherId, 0);
}

void Tshipment_frm::b_send2PLVClick()
{
    // This button is switched by its visibility and not by its enabled state, so that is what is
    // tested here.
    if (b_send2PLV->isHidden())
        return;
    try {
        WsProc(QStringLiteral("send_shipment_to_plv"), {{QStringLiteral("pid"), Row("shipment_id").toInt()}});
    } catch (const std::exception &e) {
        const int code = Tdata_mod::ExtractOraErrorCode(QString::fromUtf8(e.what()));
        // The two refusals with a message of their own end here; other errors are raised on to the
        // caller.
        if (code == -20603) {
            WsMessage(2300033, QStringLiteral("Proforma számla nem küldhető a dealer rendszerbe!"));
            return;
        }
        if (code == -20561) {
            WsMessage(2300031,
                      QStringLiteral("A számlához nem tartozik gépjármű, nem küldhető a dealer rendszerbe!"));
            return;
        }
        throw;
    }
}

// Hands the current voucher over to ADDCHANGESSEND. The identifier joins the own site's code and
// the voucher number with a hyphen, so site "B1" and number "X12" give "B1-X12"; the row's id goes
// along as text. The list is not searched again.
void Tshipment_frm::b_to_changeClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!b_to_change->isEnabled())
        return;
    qiro::masterdata::RunRegisterProc(
        QStringLiteral("ADDCHANGESSEND"),
        {{QStringLiteral("pOVERWRITE"), 1},
         {QStringLiteral("pDATATYPE"), QStringLiteral("STOCKVOUCHER")},
         {QStringLiteral("pIDENT"), dm->OwnSiteData().code + u'-' + Row("voucher_number").toString()},
         {QStringLiteral("pDATASTR"), QString::number(Row("id").toInt())},
         {QStringLiteral("pCUSTOMID"), QString()},
         {QStringLiteral("pUSERNAME"), dm->LoggedUserData().displayname},
         {QStringLiteral("pcommit"), QStringLiteral("y")}});
}

// Puts the filters into words for the printed list. The & signs, which mark shortcut keys in
// captions, are taken out.
QString Tshipment_frm::FilterDescription() const
{
    QString d;
    const auto caption = [](const SlCaption &c) { return slText(c).remove(u'&'); };
    AppendFilterDesc(d, caption(kMovetype), cdb_movetype->currentText());
    if (DateEdit1->Date() != NoDate || DateEdit2->Date() != NoDate)
        AppendFilterDesc(d, caption(kDate), DateEdit1->text() + QStringLiteral(" - ") + DateEdit2->text());
    // The name is given only with a customer chosen, because typed text alone did not limit the
    // search.
    AppendFilterDesc(d, caption(kCustomer), m_customerId > 0 ? ce_customer->text() : QString());
    AppendCheckBoxDesc(d, chk_not_invoiced->text().remove(u'&'), chk_not_invoiced->isChecked());
    if (!e_vou_from->text().isEmpty() || !e_vou_to->text().isEmpty())
        AppendFilterDesc(d, caption(kVoucherNumber),
                         e_vou_from->text() + QStringLiteral(" - ") + e_vou_to->text());
    if (!e_shipment_from->text().isEmpty())
        AppendFilterDesc(d, caption(kSupplyVoucher), e_shipment_from->text());
    return d;
}

// Serves both Print and XLS. Testing b_print covers the two, since q_itemitemAfterScroll gives
// both buttons the same state. The export goes out without the description of the filters.
void Tshipment_frm::b_printClick(bool exportOnly)
{
    if (!b_print->isEnabled())
        return;
    if (exportOnly)
        ShowGridExportPrint(this, DBGrid1, windowTitle(), QString(), false, true);
    else
        ShowGridExportPrint(this, DBGrid1, windowTitle(), FilterDescription(), true, true);
}

// The combos still raise their signals here, but m_initialising holds the list open until the last
// call closes it once. The not-invoiced tick is not reset by hand: with the movement type back at
// 0, DBLookupComboBox1CloseUp removes it.
void Tshipment_frm::b_delete_critClick()
{
    m_initialising = true;
    dbc_site->setCurrentIndex(0);
    cdb_movetype->setCurrentIndex(0);
    m_customerId = 0;
    ce_customer->clear();
    e_vou_from->clear();
    e_vou_to->clear();
    e_shipment_from->clear();
    DateEdit1->SetDate(NoDate);
    DateEdit2->SetDate(NoDate);
    m_datePreset = -1;
    m_initialising = false;
    dbc_siteKeyValueChanged();
    DBLookupComboBox1CloseUp();
}

bool Tshipment_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Search becomes the default button again with the next filter change, in
    // DBLookupComboBox1CloseUp.
    if (event->type() == QEvent::Show)
        for (QComboBox *combo : {cdb_movetype, dbc_site, dbc_other_site})
            if (watched == combo->view()->window())
                b_search->setDefault(false);
    // A name typed and left without a chosen customer is looked up, unless the user
    // is leaving the window or the focus went to another window (the chooser itself).
    if (watched == ce_customer && event->type() == QEvent::FocusOut && m_customerId <= 0 &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason &&
        !ce_customer->text().trimmed().isEmpty() && QApplication::focusWidget() != b_close)
        QMetaObject::invokeMethod(
            this, [this] { ce_customerButtonClick(); }, Qt::QueuedConnection);
    // Nothing is swallowed above: the event goes on to the base class in every case. The customer
    // lookup is only queued, so the chooser opens after the focus change is complete.
    return TZForm::eventFilter(watched, event);
}

void Tshipment_frm::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Insert && !m_chooseMode) {
        B_new_recClick();
        event->accept();
        return;
    }
    // Delete depends on the focus: a combo goes back to its empty entry, the site list loses its
    // checks, and in the grid the current voucher is reversed after the usual question. Line edits
    // use the key for their own text, so it does not normally arrive here from them.
    if (event->key() == Qt::Key_Delete) {
        QWidget *focus = focusWidget();
        if (focus == cdb_movetype || focus == dbc_site || focus == dbc_other_site) {
            static_cast<QComboBox *>(focus)->setCurrentIndex(0);
        } else if (focus == dbc_multiste) {
            for (int i = 0; i < dbc_multiste->count(); ++i)
                dbc_multiste->item(i)->setCheckState(Qt::Unchecked);
        } else if (focus == DBGrid1 && b_storno->isEnabled()) {
            b_stornoClick();
        }
        // Accepted even where no branch applied, so Delete never reaches TZForm's own key
        // handling.
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

// Runs the window as a modal chooser and returns the marked ids in request.chosen. The list is
// emptied first, so after a refusal or a cancel no ids of an earlier call remain. True means OK
// was pressed with at least one id.
bool ChooseShipmentNotes(TShipmentNotesChoice &request)
{
    request.chosen.clear();
    if (!Tshipment_frm::MayOpen())
        return false;
    Tshipment_frm w(request.owner ? request.owner : QApplication::activeWindow(), true);
    w.PrepareChoice(request);
    request.chosen.clear();
    if (w.exec() != QDialog::Accepted)
        return false;
    // The ids are read while the window and its dataset still exist. OK on a closed or empty list
    // yields none and counts as no choice.
    request.chosen = w.ChosenIds();
    return !request.chosen.isEmpty();
}

void ShowShipmentList(QWidget *owner)
{
    if (!Tshipment_frm::MayOpen())
        return;
    // Without an owner the active window becomes the parent. exec blocks until the window is
    // closed, so the object can live on the stack.
    Tshipment_frm w(owner ? owner : QApplication::activeWindow());
    w.exec();
}
