/*
 * Runs the dialog in which one line of a buyer order is entered or changed. The constructor fills
 * the fields from the TBuyerOrderItemArgs it holds by reference, and the handlers then keep part,
 * prices, discount and VAT in step, with brutto() recomputing the totals after a change. The
 * shared flag loading marks changes made by the code itself, so that handlers do not answer them
 * as user input. OK runs write(), which calls verify() first and then stores the line as a
 * temporary voucher item. The new item id goes back to the caller through the same args object.
 */
#include "parts/buyorder/borditem.h"
#include "base/clock.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "invoicing/invoicingwidgets.h"
#include "invoicing/sell/sellform.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/lineeditwidgets.h"
#include "parts/common/partsservices.h"
#include "parts/common/supordertypes.h"
#include "parts/core/buyerorder.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/partselection.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSpinBox>
#include <QTableWidget>

using qiro::Decimal;
namespace inv = qiro::invoicing;
using qiro::parts::LineNum;
using qiro::parts::SetLineNum;

namespace {

// The part number of a "number description" text.
QString BoPartNumber(const QString &text)
{
    // The text is cut at its first space, so "AB-12 Oil filter" gives "AB-12" and a text without a
    // space comes back whole. A text that begins with a space gives an empty number.
    return text.section(u' ', 0, 0).trimmed();
}

} // namespace

// The args are kept by reference and must outlive the form. Handlers write chosen ids straight
// into them, so they may have changed even when the dialog is cancelled. The order of work
// matters: widgets are built, filled, then enabled or locked by state, and the signals are
// connected last, so that filling the fields starts no handler.
Tbuy_order_item_frm::Tbuy_order_item_frm(TBuyerOrderItemArgs &args, QWidget *owner)
    : TZForm(owner), m_args(args)
{
    SetName(QStringLiteral("buy_order_item_frm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Vevői rendelés tétel")));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Stays set until all values are in place. Some handlers are called directly further down, and
    // this flag makes them take their short path instead of rereading prices over the line's own.
    loading = true;
    m_homeDecimals = dm ? dm->DefaultCurrencyData().currency_decimal : 2;
    // When this flag is set, a discount worked into the unit price leaves its rate in ne_disc.
    // Otherwise the rate is set to zero once the price contains it.
    m_keepRate = dm && dm->GetSysParamFlag(QStringLiteral("discount_rate_if_discount_to_price"));

    CurrencyEdit6 = new QSpinBox(this);
    CurrencyEdit6->setObjectName(QStringLiteral("CurrencyEdit6"));
    CurrencyEdit6->setRange(0, 99999);
    ce_part = new TZComboEdit(this);
    ce_part->setObjectName(QStringLiteral("ce_part"));
    ce_part->installEventFilter(this);
    chk_by_name = new QCheckBox(GetLangText(0, QStringLiteral("Név szerint")), this);
    chk_by_name->setObjectName(QStringLiteral("chk_by_name"));
    dbc_unit = qiro::parts::LineUnitCombo(this);
    ne_q = qiro::parts::LineNumEdit(this, "ne_q", 3);
    ne_listprice = qiro::parts::LineNumEdit(this, "ne_listprice", 2, true);
    ne_price = qiro::parts::LineNumEdit(this, "ne_price", 2);
    ne_sprice = qiro::parts::LineNumEdit(this, "ne_sprice", 2);
    ne_disc = qiro::parts::LineNumEdit(this, "ne_disc", 2);
    ce_disc = new QLineEdit(this);
    ce_disc->setObjectName(QStringLiteral("ce_disc"));
    ne_taxrate = qiro::parts::LineNumEdit(this, "ne_taxrate", 2, true);
    ne_freesum = qiro::parts::LineNumEdit(this, "ne_freesum", 3, true);
    ne_maxdisc = qiro::parts::LineNumEdit(this, "ne_maxdisc", 2, true);
    ne_freesore_link = qiro::parts::LineNumEdit(this, "ne_freesore_link", 3, true);
    chk_disc_toprice = new QCheckBox(GetLangText(0, QStringLiteral("Engedményt egységárra")), this);
    chk_disc_toprice->setObjectName(QStringLiteral("chk_disc_toprice"));
    de_order_date = inv::NewOptionalDateEdit(this, "de_order_date");
    de_est_date = inv::NewOptionalDateEdit(this, "de_est_date");
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    m_info = new QPlainTextEdit(this);
    m_info->setObjectName(QStringLiteral("m_info"));
    m_info->setMaximumHeight(60);
    e_project = new QLineEdit(this);
    e_project->setObjectName(QStringLiteral("e_project"));
    e_project->setReadOnly(true);
    e_project->installEventFilter(this);
    b_project = new QPushButton(QStringLiteral("..."), this);
    b_project->setObjectName(QStringLiteral("b_project"));
    dbc_order_type = new QComboBox(this);
    dbc_order_type->setObjectName(QStringLiteral("dbc_order_type"));
    chk_sellprice_1 = new QCheckBox(GetLangText(0, QStringLiteral("Eladás emelt áron")), this);
    chk_sellprice_1->setObjectName(QStringLiteral("chk_sellprice_1"));
    chk_sellprice_1->hide();
    ne_add_charge = qiro::parts::LineNumEdit(this, "ne_add_charge", 2, true);
    ce_supplier = new TZComboEdit(this);
    ce_supplier->setObjectName(QStringLiteral("ce_supplier"));
    rb_show_discount = new QPushButton(QStringLiteral("&?"), this);
    rb_show_discount->setObjectName(QStringLiteral("rb_show_discount"));
    // Push buttons in a dialog are auto-default in Qt, so without this Enter could press the
    // discount button instead of OK.
    rb_show_discount->setAutoDefault(false);
    chk_dims_relevant = new QCheckBox(GetLangText(0, QStringLiteral("Dims nem releváns")), this);
    chk_dims_relevant->setObjectName(QStringLiteral("chk_dims_relevant"));
    chk_dims_relevant->hide();
    g_freestores = new QTableWidget(0, 3, this);
    g_freestores->setObjectName(QStringLiteral("g_freestores"));
    g_freestores->setHorizontalHeaderLabels({GetLangText(0, QStringLiteral("Telephely")),
                                             GetLangText(0, QStringLiteral("Szabad készlet")),
                                             GetLangText(0, QStringLiteral("Mennyiségi egység"))});
    g_freestores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g_freestores->setFocusPolicy(Qt::NoFocus);
    g_freestores->verticalHeader()->hide();
    g_freestores->horizontalHeader()->setStretchLastSection(true);
    g_freestores->setMaximumHeight(110);
    bOk = inv::NewButton(this, "bOk", 1000035, "Ok");
    bCancel = inv::NewButton(this, "bCancel", 1000036, "Mégsem");

    auto *partRow = new QHBoxLayout;
    partRow->addWidget(ce_part, 1);
    partRow->addWidget(chk_by_name);
    auto *form = new QFormLayout;
    form->addRow(GetLangText(1003360, QStringLiteral("Item num.")), CurrencyEdit6);
    form->addRow(GetLangText(1000389, QStringLiteral("Cikkszám")), partRow);
    form->addRow(GetLangText(0, QStringLiteral("Mennyiség")), ne_q);
    form->addRow(GetLangText(0, QStringLiteral("Menny. egység")), dbc_unit);
    form->addRow(GetLangText(0, QStringLiteral("Listaár")), ne_listprice);
    form->addRow(GetLangText(0, QStringLiteral("Nettó egységár")), ne_price);
    form->addRow(GetLangText(0, QStringLiteral("Bruttó egységár")), ne_sprice);
    auto *discRow = new QHBoxLayout;
    discRow->addWidget(ne_disc, 1);
    discRow->addWidget(ce_disc, 2);
    discRow->addWidget(rb_show_discount);
    form->addRow(GetLangText(0, QStringLiteral("Engedmény %")), discRow);
    form->addRow(QString(), chk_disc_toprice);
    form->addRow(GetLangText(0, QStringLiteral("Max. engedmény %")), ne_maxdisc);
    form->addRow(GetLangText(0, QStringLiteral("ÁFA %")), ne_taxrate);
    form->addRow(GetLangText(0, QStringLiteral("Szabad készlet")), ne_freesum);
    l_freesore_link = new QLabel(GetLangText(0, QStringLiteral("Partner rendszer szabad készlete")), this);
    form->addRow(l_freesore_link, ne_freesore_link);
    form->addRow(GetLangText(0, QStringLiteral("Rendelés dátuma")), de_order_date);
    form->addRow(GetLangText(0, QStringLiteral("Tervezett szállítás")), de_est_date);
    form->addRow(GetLangText(0, QStringLiteral("Megjegyzés")), Edit1);
    form->addRow(GetLangText(0, QStringLiteral("Információ")), m_info);
    auto *projectRow = new QHBoxLayout;
    projectRow->addWidget(e_project, 1);
    projectRow->addWidget(b_project);
    l_project = new QLabel(GetLangText(2212114, QStringLiteral("Projekt")), this);
    form->addRow(l_project, projectRow);
    auto *typeRow = new QHBoxLayout;
    typeRow->addWidget(dbc_order_type, 1);
    typeRow->addWidget(chk_sellprice_1);
    l_order_type = new QLabel(GetLangText(0, QStringLiteral("Szállítói rendelés típusa")), this);
    form->addRow(l_order_type, typeRow);
    l_add_charge = new QLabel(GetLangText(0, QStringLiteral("Rendelési felár %")), this);
    form->addRow(l_add_charge, ne_add_charge);
    l_supplier = new QLabel(GetLangText(0, QStringLiteral("Szállító")), this);
    form->addRow(l_supplier, ce_supplier);
    form->addRow(QString(), chk_dims_relevant);
    form->addRow(g_freestores);
    inv::LayOutFormAndButtons(this, form, bOk, bCancel);
    resize(560, sizeHint().height());
    if (dm)
        dm->LoadArtSearchByName(chk_by_name);

    // Systems of type 5 show the partner system's free stock of the part number.
    const bool linkShown = dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 5;
    ne_freesore_link->setVisible(linkShown);
    l_freesore_link->setVisible(linkShown);

    // The line's values.
    CurrencyEdit6->setValue(args.itemNo);
    ce_part->setText(args.partText);
    if (args.unitId > 0)
        dbc_unit->SetKeyValue(args.unitId);
    Edit1->setText(args.memo);
    m_info->setPlainText(args.infoMemo);
    const bool projects = dm && dm->GetSysParamFlag(QStringLiteral("project_exists"));
    for (QWidget *w : std::initializer_list<QWidget *>{e_project, b_project, l_project})
        w->setVisible(projects);
    if (projects && !args.projectGuid.trimmed().isEmpty())
        e_project->setText(TNeighbourServices::GetProjectName(args.projectGuid));
    // The supplier order type, with the order types of buyer orders, when a default is set.
    const int defaultType = dm ? dm->GetSysParamInt(QStringLiteral("default_sup_order_type")) : 0;
    const bool typeShown = defaultType > 0;
    // The blank entry with key 0 is added even when the types are not shown. It stands for "no
    // type", and a type that the list does not contain falls back to it.
    dbc_order_type->addItem(QString(), 0);
    if (typeShown)
        for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
                 QStringLiteral("select item_id id, description name from code_list where list_name = "
                                "'buyer_order_type' order by item_id")))
            dbc_order_type->addItem(row.value(QStringLiteral("NAME")).toString(),
                                    row.value(QStringLiteral("ID")));
    // An explicit hide also switches the type logic off: orderType() then gives 0, and choosing a
    // part leaves the add charge alone.
    dbc_order_type->setVisible(typeShown);
    l_order_type->setVisible(typeShown);
    const bool supplierShown = dm && dm->GetSysParamFlag(QStringLiteral("sup_order_cus_enabled"));
    ce_supplier->setVisible(supplierShown);
    l_supplier->setVisible(supplierShown);
    if (args.supplierId > 0)
        ce_supplier->setText(inv::CustomerName(args.supplierId));
    // Here the multiplier is only compared with 1, which means that rush orders have no raised
    // price. That is also the value used without a data module.
    m_rushMultiplier = dm ? dm->GetSysParamFloat(QStringLiteral("rush_order_multiplayer")) : 1;
    inv::SetOptionalDate(de_order_date, args.orderDate.isValid() ? args.orderDate : qiro::ClockToday());
    inv::SetOptionalDate(de_est_date, args.estDate);
    SetLineNum(ne_listprice, args.listPrice);
    SetLineNum(ne_price, args.price);
    SetLineNum(ne_disc, args.discount);
    if (dm && (args.discountId != 0))
        ce_disc->setText(dm->GetStockDiscountName(args.discountId));
    colourDiscount();
    SetLineNum(ne_taxrate, args.taxRate);
    SetLineNum(ne_q, args.quantity);
    // Orders served from stock count the line's own quantity as free.
    const bool fromStock = args.prefixOrderType == 13 || args.prefixOrderType == 15;
    // With 4 pieces free and 3 on this line, an order served from stock shows 7, the most the line
    // could take. Other order types show 4.
    SetLineNum(ne_freesum, fromStock ? args.freeStock + args.quantity : args.freeStock);
    chk_disc_toprice->setChecked(args.discountToPrice);
    // The quantity before editing is kept as the base for the checks in verify(). It must follow a
    // change of unit, which dbc_unitChange() sees to.
    m_startQuantity = args.quantity;
    m_rememberedDiscount = args.discount;
    if (dm && args.artGroupId > 0)
        SetLineNum(ne_maxdisc, Decimal::FromDouble(dm->GetMaxDiscountForGroup(args.artGroupId)));

    // A line gets its part in one of three ways: an article (artId), a supplier's price-list part
    // (m_priceListSupplier) or a parts menu (m_menuHeadId). The code tests them together, and a
    // line with none of the three has no part and cannot be written.
    m_priceListSupplier = 0;
    // Switching OK off also closes the other ways to confirm, since the scanned "OK" and the
    // keypad's plus both test whether the button is enabled.
    if (args.readOnly) {
        bOk->setEnabled(false);
        for (QWidget *w : std::initializer_list<QWidget *>{
                 CurrencyEdit6, ce_part, dbc_unit, ne_q, ne_price, ne_sprice, ne_disc, ce_disc, chk_disc_toprice,
                 de_order_date, de_est_date, Edit1, m_info, b_project, dbc_order_type, chk_sellprice_1,
                 ce_supplier, chk_dims_relevant})
            w->setEnabled(false);
    } else {
        // A maximum of zero for group 0 means no discount may be given at all, so the discount
        // fields are closed. Without a data module 100 leaves them open.
        const double maxGeneral = dm ? dm->GetMaxDiscountForGroup(0) : 100;
        // The fields close one after another as the line's state rises. In state 15 part, discount
        // and quantity are open; in state 50 the part is closed; in state 80 only the quantity is
        // left; from 81 that is closed too. Order type 3 closes all of them whatever the state.
        ne_disc->setEnabled(args.state <= 79 && args.prefixOrderType != 3 && maxGeneral != 0);
        ce_disc->setEnabled(ne_disc->isEnabled());
        ce_part->setEnabled(args.state <= 19 && args.prefixOrderType != 3);
        chk_disc_toprice->setEnabled(args.state <= 79 && args.prefixOrderType != 3);
        // The limit is 80 and not 79, so in state 80 the quantity is still open but falls under
        // the ceiling set below: a line of 5 can be lowered to 3 but not raised to 6. A line that
        // starts at zero gets no ceiling.
        ne_q->setEnabled(args.state <= 80 && args.prefixOrderType != 3);
        // An order line already on its way cannot grow, unless the order is served from stock.
        if (args.state > 79 && args.prefixOrderType != 13 && args.prefixOrderType != 15 &&
            !args.quantity.IsZero())
            ne_q->SetMaxValue(args.quantity.ToDouble());
        // A line that is on the order keeps its price; its supplier order type changes only
        // while the flag allows it for the line's state.
        if (args.originalId != 0) {
            ne_price->setEnabled(false);
            ne_sprice->setEnabled(false);
            // With the flag off, the type can change only in state 10. With it on, it can change
            // up to state 29. A line in state 20 is therefore locked in the first case and open in
            // the second.
            const bool typeModify = dm && dm->GetSysParamFlag(QStringLiteral("buyorer_suprdtype_modify"));
            if ((!typeModify && args.state != 10) || (typeModify && args.state > 29))
                dbc_order_type->setEnabled(false);
        }
        // A cancelled line keeps everything that made it.
        if (args.state == 90)
            for (QWidget *w :
                 std::initializer_list<QWidget *>{CurrencyEdit6, ce_part, de_order_date, de_est_date, ne_q,
                                                  dbc_unit, ne_price, ne_sprice, dbc_order_type, ce_supplier})
                w->setEnabled(false);
        // The supplier goes with the supplier order type, so a locked type locks the supplier as
        // well. This has to come after the state rules above have decided about the type.
        if (!dbc_order_type->isEnabled())
            ce_supplier->setEnabled(false);
    }
    // The line's supplier order type, or the default for a new line; a written line shows
    // the add charge it was given.
    if (args.artId > 0)
        freestore_link();
    if (typeShown && args.artId > 0)
        m_priceListArticle = isPriceListArticle();
    // A type stored on the line wins. A line not yet written (tempItemId 0) takes the default,
    // while a written line without a type stays blank, so that opening it does not give it a type
    // by itself.
    const int type = args.supOrderType > 0 ? args.supOrderType : (args.tempItemId == 0 ? defaultType : 0);
    if (typeShown && type > 0) {
        const int index = dbc_order_type->findData(type);
        dbc_order_type->setCurrentIndex(index >= 0 ? index : 0);
        // The signal is not connected yet, so the handler is called by hand. As loading is set, it
        // only takes over the charge and the rush state. It also sets chk_sellprice_1 from the
        // type, which is why the line's own value has to be put back after it.
        dbc_order_typeKeyValueChanged();
        chk_sellprice_1->setChecked(args.sellPrice1);
    }
    m_prevOrderType = orderType();
    // This must follow the type handler, which fills in the charge the type has today. A line
    // written earlier with a charge of 5 keeps 5 even if its type now carries 8.
    if (args.tempItemId != 0)
        SetLineNum(ne_add_charge, args.addCharge);
    showAddCharge();
    showDiscountButton();
    set_sprint_exceptional();
    if (chk_dims_relevant->isVisible())
        chk_dims_relevant->setChecked(args.sprintSaleType > 1);
    // The gross price and the totals depend on quantity, price, discount and VAT rate, so they are
    // computed once all of these are filled in.
    brutto();
    loading = false;

    connect(ce_part, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_partButtonClick(); });
    // textEdited comes from typing only, not from setText(), so the text that a lookup or a scan
    // puts in does not clear the ids. Typing does clear them, since the old part and its discount
    // no longer belong to the new text.
    connect(ce_part, &QLineEdit::textEdited, this, [this] {
        if (loading)
            return;
        m_args.artId = 0;
        m_priceListSupplier = 0;
        // The typed text is no longer the menu chosen either.
        m_menuHeadId = 0;
        m_args.discountId = 0;
        m_args.pmDiscountId = 0;
        m_args.refSupplierPrice = 0;
        m_args.itemDate = QDateTime();
        showDiscountButton();
    });
    connect(dbc_order_type, &QComboBox::currentIndexChanged, this,
            [this] { dbc_order_typeKeyValueChanged(); });
    connect(rb_show_discount, &QPushButton::clicked, this, [this] { rb_show_discountClick(); });
    connect(b_project, &QPushButton::clicked, this, [this] { b_projectClick(); });
    connect(ce_supplier, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_supplierButtonClick(); });
    connect(ce_supplier, &QLineEdit::textEdited, this, [this] {
        if (!loading)
            m_args.supplierId = 0;
    });
    connect(chk_disc_toprice, &QCheckBox::toggled, this, [this] { chk_disc_topriceClick(); });
    connect(ne_price, &QLineEdit::editingFinished, this, [this] { ne_priceExit(); });
    connect(ne_sprice, &QLineEdit::editingFinished, this, [this] { ne_spriceExit(); });
    // While the user types, only the discount's source, its colour and the totals follow. The unit
    // price is recalculated when editing ends, so that half-typed rates do not change it.
    connect(ne_disc, &QLineEdit::textEdited, this, [this] {
        if (loading)
            return;
        // A typed rate is a manual discount; no rate, no discount.
        setManualDiscount(!LineNum(ne_disc).IsZero());
        colourDiscount();
        brutto();
    });
    // A typed discount name is no discount of the records.
    connect(ce_disc, &QLineEdit::textEdited, this, [this] {
        if (loading)
            return;
        // The rate is cleared together with the id, otherwise the line would carry a percentage
        // that belongs to a discount no longer chosen.
        m_args.discountId = 0;
        SetLineNum(ne_disc, Decimal());
        colourDiscount();
        showDiscountButton();
        brutto();
    });
    connect(ne_disc, &QLineEdit::editingFinished, this, [this] {
        if (chk_disc_toprice->isChecked())
            SetLineNum(ne_price, qiro::parts::DiscountedUnitPrice(LineNum(ne_listprice), LineNum(ne_disc)));
        brutto();
    });
    // The sign is dropped, so -3 becomes 3.
    connect(ne_q, &QLineEdit::editingFinished, this, [this] {
        SetLineNum(ne_q, LineNum(ne_q).Abs());
        brutto();
    });
    connect(dbc_unit, &TZDBLookupControl::OnKeyValueChanged, this, [this] { dbc_unitChange(); });
    // Scanned codes: "OK" and "CANCEL" answer the dialog, any other is a part number.
    qiro::parts::MixSetUpScanner(this);
    // A part code is accepted only while the line has no article or price-list part and the part
    // field is open. A further scan therefore does not replace the part already chosen.
    OnScan = [this](QObject *, const QString &code) {
        if (code == QLatin1String("OK")) {
            if (bOk->isEnabled())
                bOkClick();
        } else if (code == QLatin1String("CANCEL")) {
            reject();
        } else if (m_args.artId <= 0 && m_priceListSupplier <= 0 && ce_part->isEnabled()) {
            ce_part->setText(code);
            barcodeEntry();
        }
    };
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The "by name" setting is saved however the dialog ends, with OK or with cancel. The constructor
// loads it again for the next line.
Tbuy_order_item_frm::~Tbuy_order_item_frm()
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->SaveArtSearchByName(chk_by_name);
}

// Converts the line to another unit. The data module rewrites quantity, price and free stock in
// the edits, and the factor for the remaining quantities is read off from what happened to the
// quantity. Without an article there is nothing to convert by, and the method leaves at once.
void Tbuy_order_item_frm::dbc_unitChange()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int unit = qiro::parts::ChangedLineUnit(loading, dbc_unit, m_args.unitId);
    if (!dm || unit <= 0 || m_args.artId <= 0)
        return;
    const Decimal before = LineNum(ne_q);
    loading = true;
    dm->ApplyUnitChangeToItemEdits(m_args.artId, m_args.unitId, unit, ne_q, ne_price, ne_freesum);
    // The reserved and open quantities and the quantity the line started with follow in
    // the same ratio.
    if (!before.IsZero()) {
        // If 2 boxes became 24 pieces, the ratio is 12, and a reserved quantity of 1 becomes 12. A
        // quantity of zero gives no ratio, so then these values stay as they are. Were they not
        // converted, verify() would compare pieces with boxes.
        const Decimal ratio = LineNum(ne_q) / before;
        m_args.reserved = m_args.reserved * ratio;
        m_args.openQuantity = m_args.openQuantity * ratio;
        m_startQuantity = m_startQuantity * ratio;
    }
    SetLineNum(ne_listprice, LineNum(ne_price));
    loading = false;
    // The old unit must stay in the args until the conversion above has used it as its starting
    // point.
    m_args.unitId = unit;
    brutto();
}

void Tbuy_order_item_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A new line starts at its part, a line with a part at its quantity.
    if (m_args.artId <= 0 && ce_part->isEnabled())
        ce_part->setFocus();
    else if (ne_q->isEnabled())
        ne_q->setFocus();
}

// Keys arrive here when the focused widget has not used them itself. A branch that handles a key
// returns without calling the base class, so the key has no second effect in the dialog.
void Tbuy_order_item_frm::keyPressEvent(QKeyEvent *event)
{
    // The main menu's part-search key: the lookup while no part is chosen, else the part
    // information of the part's number.
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        if (m_args.artId <= 0 && m_priceListSupplier <= 0 && ce_part->isEnabled())
            ce_partButtonClick();
        else if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(m_args.artId > 0 || m_priceListSupplier > 0 ? BoPartNumber(ce_part->text())
                                                                               : QString());
        return;
    }
    // "?" shows where the discount comes from.
    if (event->text() == QLatin1String("?") && !qobject_cast<QLineEdit *>(QApplication::focusWidget()) &&
        !qobject_cast<QPlainTextEdit *>(QApplication::focusWidget())) {
        rb_show_discountClick();
        return;
    }
    // The keypad's plus outside the part field writes a new line and asks for the next.
    if (event->key() == Qt::Key_Plus && (event->modifiers() & Qt::KeypadModifier) && m_args.tempItemId == 0 &&
        !ce_part->hasFocus() && bOk->isEnabled()) {
        // The flag is set before the write because a successful bOkClick() closes the dialog and
        // the caller then reads it. If the form is still visible, the line was not written, and
        // the flag is taken back so that a later plain OK does not ask for another line.
        m_args.nextItem = true;
        bOkClick();
        if (isVisible())
            m_args.nextItem = false;
        return;
    }
    TZForm::keyPressEvent(event);
}

// OK gives up being the default button while the part field has the focus, and gets it back on
// leaving only if it is enabled. A barcode suffix key is consumed here, so it does not go on to
// the field or the dialog.
bool Tbuy_order_item_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the part field looks the part up; elsewhere it confirms the line.
    if (watched == ce_part && event->type() == QEvent::FocusIn)
        bOk->setDefault(false);
    // Leaving the part field with a typed number and no part looks it up.
    if (watched == ce_part && event->type() == QEvent::FocusOut) {
        // Leaving towards Cancel starts no lookup, so a user who gives up is not held back by a
        // search window. The loading test does the same while the code itself is filling the form.
        if (!loading && m_args.artId <= 0 && m_priceListSupplier <= 0 && m_menuHeadId <= 0 &&
            !ce_part->text().trimmed().isEmpty() && !bCancel->hasFocus())
            ce_partButtonClick();
        bOk->setDefault(bOk->isEnabled());
    }
    if (watched == ce_part && event->type() == QEvent::KeyPress &&
        qiro::parts::MixIsBarcodeSuffix(static_cast<QKeyEvent *>(event))) {
        barcodeEntry();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

// The flag tells ce_partButtonClick() that the code was scanned and not typed. The guard clears it
// on return and also when the lookup throws, so that a later manual search is not taken for a
// scan. The focus then goes to the order date, replacing the quantity focus which the lookup may
// have set.
void Tbuy_order_item_frm::barcodeEntry()
{
    m_barcodeEntry = true;
    const auto done = qScopeGuard([this] { m_barcodeEntry = false; });
    ce_partButtonClick();
    if (de_order_date->isEnabled())
        de_order_date->setFocus();
}

// Recomputes net value, VAT and gross unit price from the fields. It has to run after a change to
// quantity, price, discount or VAT rate, because write() stores m_net and m_vat as they were last
// computed here.
void Tbuy_order_item_frm::brutto()
{
    const qiro::parts::TBuyerOrderLineValue v =
        qiro::parts::BuyerOrderLineValue(LineNum(ne_q), LineNum(ne_price), LineNum(ne_disc),
                                         LineNum(ne_taxrate), chk_disc_toprice->isChecked(), m_homeDecimals);
    m_net = v.net;
    m_vat = v.vat;
    // The method is called both with loading set and without, so the earlier value is put back
    // instead of simply clearing the flag. Otherwise it would end a caller's loading phase too
    // early.
    const bool was = loading;
    loading = true;
    SetLineNum(ne_sprice, v.grossPrice);
    loading = was;
}

// Looks up the text of the part field and takes over what was found. The context carries the
// current choice in and brings ids, discount, tax and unit back, while price, rate and free stock
// go to the edits it was given. The add charge is applied to the list price first, as the unit
// price is then derived from that.
void Tbuy_order_item_frm::ce_partButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !ce_part->isEnabled())
        return;
    TItemFormContext ctx;
    qiro::parts::PricedLineContext(ctx, ce_part, ne_listprice, ne_disc, ne_taxrate, dbc_unit);
    ctx.freeEdit = ne_freesum;
    ctx.customerId = m_args.customerId;
    ctx.partId = m_args.artId;
    ctx.supplierId = m_priceListSupplier;
    ctx.supplierPriceType = dm->GetSysParamInt(QStringLiteral("suplier_price_type"));
    ctx.sellPrice1 = chk_sellprice_1->isChecked();
    ctx.needChangePart = dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
    // A parts menu may be chosen instead of a part: the search offers menus when asked
    // with a menu id.
    ctx.serviceMenuPackageId = m_menuHeadId > 0 ? m_menuHeadId : 1;
    const bool chosen = qiro::parts::MixSelectPart(dm, ctx, 2, chk_by_name, loading,
                                                   m_barcodeEntry && dm->HasUniqueIdentifierQrSuppliers());
    m_args.artId = ctx.partId;
    // An article takes precedence, so a supplier id that comes with it is dropped and the line
    // does not count as a price-list part as well.
    m_priceListSupplier = ctx.partId > 0 ? 0 : ctx.supplierId;
    // The result of the search must be tested here. The context went in with a menu id of at least
    // 1, so after a cancelled search that leftover would otherwise be taken for a chosen menu.
    m_menuHeadId = chosen && ctx.partId <= 0 && ctx.supplierId <= 0 ? ctx.serviceMenuPackageId : 0;
    m_args.artGroupId = ctx.partGroupId;
    m_args.taxId = ctx.taxId;
    m_args.discountId = ctx.discountId;
    m_args.pmDiscountId = ctx.marketingDiscountId;
    m_args.itemDate = ctx.dateTime;
    m_args.refSupplierPrice = ctx.referenceSupplierPrice;
    m_args.sprintFlag = ctx.sprintArticle;
    if (ctx.lastUnit > 0)
        m_args.unitId = ctx.lastUnit;
    if (m_args.artId <= 0 && m_priceListSupplier <= 0 && m_menuHeadId <= 0)
        return;
    // A part of a supplier's price list takes the add charge of the supplier order type.
    if (!dbc_order_type->isHidden()) {
        m_priceListArticle = isPriceListArticle();
        if (m_priceListArticle) {
            // With loading set, the handler only refreshes the charge and the rush state. Without
            // it, it would go on to read the list price again and overwrite what the search has
            // just delivered.
            loading = true;
            dbc_order_typeKeyValueChanged();
            loading = false;
        } else {
            SetLineNum(ne_add_charge, Decimal());
        }
        if (m_priceListArticle && !LineNum(ne_add_charge).IsZero())
            SetLineNum(ne_listprice,
                       qiro::parts::WithAddCharge(LineNum(ne_listprice), LineNum(ne_add_charge)));
        showAddCharge();
    }
    // A parts menu is written as its parts at their own prices.
    if (m_menuHeadId > 0) {
        for (QWidget *w : std::initializer_list<QWidget *>{ne_price, ne_sprice, ne_disc})
            w->setEnabled(false);
        return;
    }
    SetLineNum(ne_maxdisc, Decimal::FromDouble(dm->GetMaxDiscountForGroup(m_args.artGroupId)));
    freestore_link();
    const Decimal list = LineNum(ne_listprice);
    // When discounts go into the unit price, the price is worked out from list price and rate
    // before the rate is cleared. With m_keepRate the rate stays visible beside the reduced price.
    // Otherwise the price is the list price and the discount remains a separate rate.
    if (chk_disc_toprice->isChecked()) {
        SetLineNum(ne_price, qiro::parts::DiscountedUnitPrice(list, LineNum(ne_disc)));
        if (!m_keepRate)
            SetLineNum(ne_disc, Decimal());
    } else {
        SetLineNum(ne_price, list);
    }
    m_rememberedDiscount = LineNum(ne_disc);
    ce_disc->setText(m_args.discountId != 0 ? dm->GetStockDiscountName(m_args.discountId) : QString());
    showDiscountButton();
    // An export line takes an exemption tax id in place of the part's own and a rate of zero. This
    // must come before brutto(), so that no VAT is counted.
    if (m_args.exportFlag) {
        m_args.taxId = dm->GetVatExemptionTaxId(m_args.exportType, 1, 1, m_args.taxId, false);
        SetLineNum(ne_taxrate, Decimal());
    }
    brutto();
    if (m_args.prefixOrderType == 15)
        freestore_reserve();
    // A part short of stock must be one that may be ordered.
    if (m_args.artId > 0 && LineNum(ne_freesum) < LineNum(ne_q) && !can_order())
        return;
    colourDiscount();
    set_sprint_exceptional();
    // The quantity starts at 1 and is selected, so the first digit typed replaces it.
    SetLineNum(ne_q, Decimal(1));
    ne_q->setFocus();
    ne_q->selectAll();
}

// Asks whether the article may be ordered. On refusal it clears the article id as well as showing
// the message, so the line has no part and cannot be confirmed until another is chosen. Without a
// data module nothing is refused.
bool Tbuy_order_item_frm::can_order()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || dm->IsBuyerOrderPermitted(m_args.artId))
        return true;
    qiro::parts::RefuseLine(1003607, "A cikk nem rendelhető!", nullptr);
    m_args.artId = 0;
    ce_part->setFocus();
    return false;
}

// Replaces the free stock from the part search with the server's figure for this order type. It
// runs before the stock comparison in ce_partButtonClick(), which reads the field.
void Tbuy_order_item_frm::freestore_reserve()
{
    const QVariantMap free = qiro::masterdata::RunRegisterProc(
        QStringLiteral("FREESTORE_ORDER"),
        {{QStringLiteral("part_id"), m_args.artId}, {QStringLiteral("pordtype"), m_args.prefixOrderType}},
        {QStringLiteral("result")});
    SetLineNum(ne_freesum, Decimal::FromVariant(free.value(QStringLiteral("result"))));
}

void Tbuy_order_item_frm::colourDiscount()
{
    QPalette p = ne_disc->palette();
    // The normal colour is taken from the application's palette, because the field's own palette
    // may still hold the red of an earlier discount.
    p.setColor(QPalette::Text,
               LineNum(ne_disc).IsZero() ? QApplication::palette().color(QPalette::Text) : QColor(Qt::red));
    ne_disc->setPalette(p);
}

// Marks the discount as given by hand, or as none. The id returned replaces whatever discount the
// part came with, and the button is updated because it depends on that id.
void Tbuy_order_item_frm::setManualDiscount(bool manual)
{
    m_args.discountId = qiro::parts::ShowHandDiscount(ce_disc, manual);
    showDiscountButton();
}

// Closes the discount fields when a discount is already inside the unit price and its rate is not
// kept. With list price 1000, price 900 and the box ticked, they are closed; once the box is
// cleared, they open again. A general maximum of zero keeps them closed in both cases.
void Tbuy_order_item_frm::enableDiscountByPriceRule()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool noDiscount = dm && dm->GetMaxDiscountForGroup(0) == 0;
    const bool builtIn =
        chk_disc_toprice->isChecked() && !m_keepRate && LineNum(ne_price) != LineNum(ne_listprice);
    ne_disc->setEnabled(!noDiscount && !builtIn);
    ce_disc->setEnabled(ne_disc->isEnabled());
}

bool Tbuy_order_item_frm::isPriceListArticle() const
{
    return qiro::parts::IsArticleOnPriceList(m_args.artId, BoPartNumber(ce_part->text()));
}

int Tbuy_order_item_frm::orderType() const
{
    // isHidden() reports an explicit hide and not merely a dialog that has yet to appear, so this
    // also works while the constructor is running.
    return dbc_order_type->isHidden() ? 0 : dbc_order_type->currentData().toInt();
}

void Tbuy_order_item_frm::showAddCharge()
{
    const bool shown = !LineNum(ne_add_charge).IsZero();
    ne_add_charge->setVisible(shown);
    l_add_charge->setVisible(shown);
}

void Tbuy_order_item_frm::showDiscountButton()
{
    rb_show_discount->setEnabled(m_args.discountId != 0 || m_args.pmDiscountId != 0);
}

// Applies a new supplier order type in one of three ways. While loading, only charge and rush
// state are taken over. A line already on the order keeps its prices, and the change may be
// refused. A new line gets its list price read again and its unit price derived from it.
void Tbuy_order_item_frm::dbc_order_typeKeyValueChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int type = dbc_order_type->currentData().toInt();
    const qiro::parts::TSupplierOrderTypeCharge charge = qiro::parts::SupplierOrderTypeCharge(type);
    // Read before the type's charge overwrites the field, since a refused change has to put it
    // back.
    const Decimal previousCharge = LineNum(ne_add_charge);
    if (type > 0)
        SetLineNum(ne_add_charge, charge.addCharge);
    // A rush order sells at the raised price unless the type is the raised-price type itself.
    const bool rush = type > 0 && type != 16 && m_rushMultiplier != 1;
    // With a multiplier of 1.2, a normal type ticks the box and type 16 does not. With a
    // multiplier of 1, or with no type, it stays off for all types.
    chk_sellprice_1->setEnabled(rush);
    chk_sellprice_1->setChecked(rush);
    if (loading) {
        m_prevOrderType = type;
        showAddCharge();
        return;
    }
    // The price of such a line is fixed, so a price-list article cannot move to a type with
    // another charge: from 5 to 8 is refused, from 5 to 5 is accepted.
    if (m_args.originalId != 0) {
        if (m_priceListArticle && LineNum(ne_add_charge) != previousCharge) {
            AppMessageDlg(
                GetLangText(1013148, QStringLiteral("Az újonnan kiválaztott rendelési típushoz más "
                                                    "rendelési felár tartozik, mint az eredeti "
                                                    "rendelési típushozz, ezért a rendelés típus nem "
                                                    "változtatható. meg.")),
                mtWarning, mbOK);
            // Putting the old entry back fires this same handler again, and loading keeps that run
            // on the short path. The charge is restored after it, because the handler would leave
            // the type's present charge there instead of the one the line was given.
            loading = true;
            const int index = dbc_order_type->findData(m_prevOrderType);
            dbc_order_type->setCurrentIndex(index >= 0 ? index : 0);
            dbc_order_typeKeyValueChanged();
            SetLineNum(ne_add_charge, previousCharge);
            loading = false;
            showAddCharge();
            return;
        }
        if (!m_priceListArticle)
            SetLineNum(ne_add_charge, Decimal());
    }
    m_prevOrderType = type;
    showAddCharge();
    // A unit price entered by hand differs from the list price and carries the hand discount's id.
    // Such a price is left alone when the type changes.
    const bool manualPrice =
        LineNum(ne_price) != LineNum(ne_listprice) && dm && m_args.discountId == dm->HandDiscountId();
    if (m_args.originalId != 0 || (m_args.artId <= 0 && m_priceListSupplier <= 0) || manualPrice || !dm)
        return;
    // The list price again, raised when the line sells at the raised price.
    Decimal list = qiro::parts::ReadOrderListPrice(m_args.artId, BoPartNumber(ce_part->text()), m_priceListSupplier,
                                                   m_args.customerId,
                                                   !charge.raisesListPrice && chk_sellprice_1->isChecked());
    // The list price is raised in one way at most. If the type raises it, the price was read
    // without the raised-price option and the charge is added here for price-list articles.
    // Otherwise the charge is set to zero, so none is shown or written that the price does not
    // contain.
    if (m_priceListArticle && charge.raisesListPrice)
        list = qiro::parts::WithAddCharge(list, LineNum(ne_add_charge));
    else
        SetLineNum(ne_add_charge, Decimal());
    showAddCharge();
    loading = true;
    SetLineNum(ne_listprice, list);
    SetLineNum(ne_price, chk_disc_toprice->isChecked()
                             ? qiro::parts::DiscountedUnitPrice(list, LineNum(ne_disc))
                             : list);
    loading = false;
    brutto();
}

void Tbuy_order_item_frm::rb_show_discountClick()
{
    // The "?" key calls this method without going through the button, so the test that disables
    // the button has to be repeated here.
    if (m_args.discountId == 0 && m_args.pmDiscountId == 0)
        return;
    TCustomerDiscountInfo info;
    info.owner = this;
    info.discountId = m_args.discountId;
    info.priceModelDiscountId = m_args.pmDiscountId;
    info.itemDate = m_args.itemDate.date();
    info.referenceSupplierPrice = m_args.refSupplierPrice;
    TPartsServices::ShowCustomerDiscountInfo(info);
}

// Shows where else the part is in stock: the partner system's figure by part number, where that
// field is shown, and the other sites' free stock by article id. A price-list part has no article
// id yet and so gets only the first.
void Tbuy_order_item_frm::freestore_link()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Emptied before the early returns below, so that the stock of the previous part does not stay
    // on view for the new one.
    g_freestores->setRowCount(0);
    // The partner system's free stock of the typed part number, over its database link.
    if (!ne_freesore_link->isHidden())
        SetLineNum(ne_freesore_link,
                   Decimal::FromVariant(qiro::masterdata::RegisterQueryRow(
                                            QStringLiteral("select freestore_artname@LINK_PEL(:pnumber) free "
                                                           "from dual"),
                                            {{QStringLiteral("pnumber"), BoPartNumber(ce_part->text())}})
                                            .value(QStringLiteral("FREE"))));
    if (!dm || m_args.artId <= 0 || dm->GetSysParamFlag(QStringLiteral("partnumber_unique_site_supplier")))
        return;
    TZRpcClientDBDataset rows;
    rows.LoadJsonResult(qiro::masterdata::RegisterSession()->Call(
        QStringLiteral("stock.get_othersite_freestores"), {m_args.artId}));
    if (!rows.Active())
        return;
    const TField *site = rows.FindField(QStringLiteral("site_name"));
    const TField *free = rows.FindField(QStringLiteral("free_store"));
    const TField *unit = rows.FindField(QStringLiteral("unitname"));
    // If the answer lacks the site or the stock column, no rows are added. A missing unit column
    // only leaves the third cell blank.
    for (int r = 0; site && free && r < rows.RecordCount(); ++r) {
        g_freestores->insertRow(r);
        g_freestores->setItem(r, 0, new QTableWidgetItem(rows.ValueAt(r, site).toString()));
        auto *quantity = new QTableWidgetItem(Decimal::FromVariant(rows.ValueAt(r, free)).ToString(3));
        quantity->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        g_freestores->setItem(r, 1, quantity);
        g_freestores->setItem(r, 2,
                              new QTableWidgetItem(unit ? rows.ValueAt(r, unit).toString() : QString()));
    }
}

void Tbuy_order_item_frm::set_sprint_exceptional()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool shown = m_args.artId > 0 && m_args.sprintFlag == QLatin1String("M") && dm &&
                       dm->CheckInterface(QStringLiteral("Dims"));
    chk_dims_relevant->setVisible(shown);
    // The tick is removed with the box, so a choice made for an earlier part does not pass to one
    // for which it is not offered.
    if (!shown)
        chk_dims_relevant->setChecked(false);
}

void Tbuy_order_item_frm::b_projectClick()
{
    // The selection works on local copies, so a cancelled choice leaves both the stored id and the
    // displayed name as they were.
    QString guid = m_args.projectGuid, name;
    if (!TNeighbourServices::SelectProject(this, 0, guid, name))
        return;
    m_args.projectGuid = guid;
    e_project->setText(name);
}

void Tbuy_order_item_frm::ce_supplierButtonClick()
{
    if (!ce_supplier->isEnabled())
        return;
    QString text = ce_supplier->text();
    const int chosen = ChooseSellPartner(this, m_args.supplierId, text, 0);
    if (chosen <= 0)
        return;
    m_args.supplierId = chosen;
    // setText() does not fire textEdited, so the id stored just before is kept. Typing in the
    // field clears it, because a typed name is not a chosen supplier.
    ce_supplier->setText(text);
}

void Tbuy_order_item_frm::chk_disc_topriceClick()
{
    if (loading)
        return;
    loading = true;
    if (chk_disc_toprice->isChecked()) {
        // The rate has to be remembered before it may be cleared below. With a list price of 1000
        // and a rate of 10, ticking the box lowers the price and empties the rate; clearing the
        // box brings back 1000 and 10.
        m_rememberedDiscount = LineNum(ne_disc);
        SetLineNum(ne_price, qiro::parts::DiscountedUnitPrice(LineNum(ne_listprice), LineNum(ne_disc)));
        if (!m_keepRate)
            SetLineNum(ne_disc, Decimal());
    } else {
        SetLineNum(ne_price, LineNum(ne_listprice));
        SetLineNum(ne_disc, m_rememberedDiscount);
    }
    loading = false;
    brutto();
    colourDiscount();
    // Comes last because it compares the new unit price with the list price to decide whether the
    // discount fields may be open.
    enableDiscountByPriceRule();
}

void Tbuy_order_item_frm::ne_priceExit()
{
    if (loading || !ne_price->isEnabled())
        return;
    SetLineNum(ne_price, LineNum(ne_price).Abs());
    if (chk_disc_toprice->isChecked()) {
        // A price of one's own is not derived from the list price, so the box is cleared. Without
        // loading, its handler would put the list price over the value just typed.
        loading = true;
        chk_disc_toprice->setChecked(false);
        loading = false;
    }
    // These describe the price-model discount behind the earlier price and no longer apply to one
    // entered by hand.
    m_args.pmDiscountId = 0;
    m_args.refSupplierPrice = 0;
    m_args.itemDate = QDateTime();
    // A price of one's own is a manual discount.
    if (LineNum(ne_price) != LineNum(ne_listprice))
        setManualDiscount(true);
    brutto();
}

void Tbuy_order_item_frm::ne_spriceExit()
{
    if (loading || !ne_sprice->isEnabled() || bCancel->hasFocus())
        return;
    const Decimal gross = LineNum(ne_sprice).Abs();
    loading = true;
    // The net price is the leading value and is kept to two decimals: a gross price of 100 at 27%
    // is 78.7402 net and is stored as 78.74. The gross price is then computed again from that, so
    // it can differ slightly from what was typed.
    SetLineNum(ne_price, qiro::parts::NetFromGrossPrice(gross, LineNum(ne_taxrate)).Rounded(2));
    loading = false;
    ne_priceExit();
}

// Decides whether the line may be written, going from the plain checks to those that ask the
// server. A refusal returns false, in most cases with the focus on the field concerned, while low
// margin and duplicate part only warn. It also refreshes free stock and totals, and write() relies
// on those totals.
bool Tbuy_order_item_frm::verify()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_args.artId <= 0 && m_priceListSupplier <= 0 && m_menuHeadId <= 0) {
        qiro::parts::RefuseLine(1003456, "Cikk kötelező!", ce_part);
        return false;
    }
    qiro::parts::TBuyerOrderQuantityCheck check;
    check.quantity = LineNum(ne_q);
    check.startQuantity = m_startQuantity;
    check.openQuantity = m_args.openQuantity;
    check.reserved = m_args.reserved;
    check.prefixOrderType = m_args.prefixOrderType;
    if (check.quantity.IsZero()) {
        qiro::parts::RefuseLine(1003457, "Mennyiség kötelező!", ne_q);
        return false;
    }
    // A parts menu is checked part by part when the server writes it.
    if (m_menuHeadId > 0)
        return true;
    if (m_args.artId <= 0) {
        // A price-list part is no article yet: its prices and discount are still checked.
        brutto();
        // The stock and quantity checks below need an article id, so a price-list part skips them.
        if (!Tdata_mod::CheckItemUnitPrice(m_args.nullpriceWarning, m_args.nullpriceProhibit,
                                           LineNum(ne_price).ToDouble())) {
            ne_price->setFocus();
            return false;
        }
        return checkPriceDiscount();
    }
    // The free stock is asked again at this point, because other users may have taken some since
    // the part was chosen.
    const QVariantMap free = qiro::masterdata::RunRegisterProc(
        QStringLiteral("FREESTORE_ORDER"),
        {{QStringLiteral("part_id"), m_args.artId}, {QStringLiteral("pordtype"), m_args.prefixOrderType}},
        {QStringLiteral("result")});
    check.freeStock = Decimal::FromVariant(free.value(QStringLiteral("result")));
    const bool fromStock = m_args.prefixOrderType == 13 || m_args.prefixOrderType == 15;
    SetLineNum(ne_freesum, fromStock ? check.freeStock + m_startQuantity : check.freeStock);
    if (check.freeStock < check.quantity && !can_order())
        return false;
    // The refusal number is also the number of the message text, and zero means the quantity is
    // accepted.
    if (const int refusal = qiro::parts::BuyerOrderQuantityRefusal(check); refusal != 0) {
        qiro::parts::RefuseLine(refusal, "A mennyiség nem megfelelő!", ne_q);
        return false;
    }
    brutto();
    if (!Tdata_mod::CheckItemUnitPrice(m_args.nullpriceWarning, m_args.nullpriceProhibit,
                                       LineNum(ne_price).ToDouble())) {
        ne_price->setFocus();
        return false;
    }
    if (!checkPriceDiscount())
        return false;
    // A sale price below the user's minimum margin over the store price is allowed, with a
    // warning.
    if (dm) {
        // The highest store price of the article at the current site is the base. Without a store
        // record it is zero, and the margin check is then left out, which also avoids dividing by
        // zero.
        Decimal storePrice = Decimal::FromVariant(
            qiro::masterdata::RegisterQueryRow(
                QStringLiteral(
                    "select nvl(max(storeprice), 0) sp from store where art_id = :a and site_id = :s"),
                {{QStringLiteral("a"), m_args.artId}, {QStringLiteral("s"), dm->CurrentSiteId()}})
                .value(QStringLiteral("SP")));
        // The store price is divided by the order's rate so that it can be compared with the
        // line's price. A rate of zero or less means no conversion.
        if (m_args.rate > 0)
            storePrice = storePrice / Decimal::FromDouble(m_args.rate);
        const double minMargin = dm->LoggedUserData().service_min_margin;
        if (storePrice.Sign() > 0) {
            // The margin is relative to the store price: 1000 against 800 is 25%. With a minimum
            // of 30 the user is warned, with 20 not.
            const double margin = ((LineNum(ne_price) - storePrice) / storePrice * Decimal(100)).ToDouble();
            if (margin < minMargin)
                AppMessageDlg(GetLangText(1012107, QStringLiteral("Az árrés kisebb, mint %s!"))
                                  .replace(QLatin1String("%s"), QString::number(minMargin, 'f', 2) + u'%'),
                              mtWarning, mbOK);
        }
    }
    // The same part twice is allowed, with a warning.
    if (m_args.originalId == 0 && dm) {
        // The search can find the very line being edited, so a hit with its own id is no
        // duplicate. Lines that came from the order are not checked.
        const int other = dm->FindMoveTempItem(m_args.tempHeadId, m_args.artId, 3, 0, 0, 0, 0);
        if (other > 0 && other != m_args.tempItemId)
            AppMessageDlg(GetLangText(1003584, QStringLiteral("A cikk már szerepel a bizonylaton!")),
                          mtWarning, mbOK);
    }
    return true;
}

bool Tbuy_order_item_frm::checkPriceDiscount()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && !dm->CheckItemPriceDiscount(LineNum(ne_q).ToDouble(), LineNum(ne_listprice).ToDouble(),
                                          LineNum(ne_price).ToDouble(), LineNum(ne_disc).ToDouble(),
                                          LineNum(ne_maxdisc).ToDouble(), m_args.discountId,
                                          chk_disc_toprice->isChecked(), LineNum(ne_price).ToDouble())) {
        // The focus goes to the cause of the refusal: a rate of 15 with a maximum of 10 points to
        // the discount, if that can be edited. Otherwise the price is what the user can change.
        const bool discountTooHigh = LineNum(ne_disc) > LineNum(ne_maxdisc) && ne_disc->isEnabled();
        qiro::parts::RefuseLine(2000005, "Az engedmény túllépi a megengedettet!", discountTooHigh ? ne_disc : ne_price);
        return false;
    }
    return true;
}

// Has the server expand the chosen parts menu into lines of the temporary voucher, for the
// quantity entered. The server's error -20001 is turned into a message on the quantity field and
// false; other errors are passed on.
bool Tbuy_order_item_frm::writeMenu()
{
    try {
        qiro::masterdata::RunRegisterProc(QStringLiteral("READ_ART_MENU_ITEMS"),
                                          {{QStringLiteral("phead"), m_args.tempHeadId},
                                           {QStringLiteral("pitem_type"), 3},
                                           {QStringLiteral("part_menu_head_id"), m_menuHeadId},
                                           {QStringLiteral("pstock"), QVariant()},
                                           {QStringLiteral("pdec"), m_homeDecimals},
                                           {QStringLiteral("pcdec"), 2},
                                           {QStringLiteral("pquantity"), LineNum(ne_q).ToDouble()},
                                           {QStringLiteral("prate"), 1}},
                                          {});
    } catch (const Exception &e) {
        // Not enough of the menu's parts: the quantity is the user's to change.
        if (Tdata_mod::ExtractOraErrorCode(e.Message()) != -20001)
            throw;
        qiro::parts::RefuseLine(1004387, "A mennyiség nem megfelelő!", ne_q);
        return false;
    }
    // The menu does not give back the id of a single line, so -1 tells the caller that something
    // was written.
    m_args.tempItemId = -1;
    return true;
}

// Checks the line, turns a price-list part into an article where needed, and stores everything as
// one temporary item. It returns false as soon as a step fails, and the dialog then stays open for
// correction.
bool Tbuy_order_item_frm::write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !verify())
        return false;
    if (m_menuHeadId > 0)
        return writeMenu();
    // A price-list part becomes an article of its own before the line is written.
    if (m_args.artId <= 0) {
        const int article =
            dm->ResolveItemArticle(m_priceListSupplier, m_args.customerId, BoPartNumber(ce_part->text()),
                                   ne_disc, m_args.discountId, m_args.pmDiscountId);
        if (article <= 0)
            return false;
        // The new article replaces the price-list part at once. If the write below fails, the next
        // attempt finds the article id and does not resolve it a second time.
        m_args.artId = article;
        m_priceListSupplier = 0;
    }
    TMoveTempItem item;
    item.itemNo = CurrencyEdit6->value();
    item.partId = m_args.artId;
    const QString text = ce_part->text();
    // "AB-12 Oil filter" is stored with the description "Oil filter". If the text is only a
    // number, the article's name in the default language is used.
    item.description = text.contains(u' ') ? text.section(u' ', 1).trimmed()
                                           : dm->GetArticleName(m_args.artId, dm->GetDefLangIndex() + 1);
    item.quantity = LineNum(ne_q).ToDouble();
    item.qMultiplayer = 1;
    item.price = LineNum(ne_price).ToDouble();
    // These totals are the ones brutto() computed during verify(), so they match the fields as
    // checked.
    item.value = m_net.ToDouble();
    item.taxValue = m_vat.ToDouble();
    item.currPrice = item.price;
    item.currNetto = item.value;
    item.currVat = item.taxValue;
    item.discountId = m_args.discountId;
    item.discount = LineNum(ne_disc).ToDouble();
    item.pmDiscountId = m_args.pmDiscountId;
    item.taxId = m_args.taxId;
    item.taxRate = LineNum(ne_taxrate).ToDouble();
    item.memo = Edit1->text();
    item.originalId = m_args.originalId;
    // If no unit is selected in the list, the line keeps the one from the args.
    item.unitId = dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue().toInt() : m_args.unitId;
    item.date1 = inv::VoucherDay(inv::OptionalDate(de_order_date));
    item.date2 = inv::VoucherDay(inv::OptionalDate(de_est_date));
    item.agentId = m_args.agentId;
    item.discountToPrice = chk_disc_toprice->isChecked();
    item.infoMemo = m_info->toPlainText();
    item.projectGuid = m_args.projectGuid;
    // A supplier is stored only where the field is in use; with the field hidden the line gets
    // none, even if the args carry one.
    item.toId1 = ce_supplier->isHidden() ? 0 : m_args.supplierId;
    item.supOrderType = orderType();
    item.sellPrice1 = chk_sellprice_1->isChecked();
    item.addCharge = LineNum(ne_add_charge).ToDouble();
    item.itemDate = m_args.itemDate;
    item.referenceSupplPrice = m_args.refSupplierPrice;
    item.sprintSaleTypeId = chk_dims_relevant->isVisible() && chk_dims_relevant->isChecked() ? 3 : 0;
    item.writeChangePart = dm->GetSysParamFlag(QStringLiteral("auto_changepart"));
    // The write works on a copy of the id, which goes into the args only on success. A failed
    // write of a new line thus leaves it marked as not yet written.
    int id = m_args.tempItemId;
    if (!dm->WriteMoveTempItem1(id, m_args.tempHeadId, 3, item))
        return false;
    m_args.tempItemId = id;
    m_args.discount = LineNum(ne_disc);
    return true;
}

void Tbuy_order_item_frm::bOkClick()
{
    // Moving the focus ends the editing of the current field, so its handler takes over the typed
    // value before the line is checked. This matters for the keypad's plus and the scanned "OK",
    // which get here without a click on the button.
    bOk->setFocus();
    inv::WriteAndAccept(this, [this] { return write(); });
}

bool OpenBuyerOrderItem(TBuyerOrderItemArgs &args, QWidget *owner)
{
    // Cleared before each run, so that a request for a further line from the previous run is not
    // taken for a new one. The result is true only when the dialog was accepted; the caller then
    // finds the line's id in the args.
    args.nextItem = false;
    Tbuy_order_item_frm form(args, owner);
    return form.exec() == QDialog::Accepted;
}
