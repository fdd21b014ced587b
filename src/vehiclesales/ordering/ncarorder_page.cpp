// The order page: the type's description, the equipment (series, extras, colour,
// upholstery, colour variants) as temporary option rows on the server, the prices in their
// currencies with VAT and registration tax, the page's loading from the temporary record
// and its saving into orders.

#include "vehiclesales/ordering/ncarorder.h"
#include "vehiclesales/ordering/ncarorderparts.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/rpcmessage.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "admin/worker.h"
#include "framework/amounts.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/ksh.h"
#include "masterdata/registers/taxcode.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "vehicles/sales/core/ncaroptionsql.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcdialogs.h"
#include "vehiclesales/common/vhcamountedits.h"
#include "vehiclesales/core/ncarordervalidate.h"
#include "vehiclesales/ordering/ncarmulticolour.h"
#include "vehiclesales/ordering/ncartypepickers.h"
#include "vehiclesales/ordering/orderingapi.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace ncarorder;
using qiro::Decimal;
using qiro::masterdata::RunRegisterProc;
using F = qiro::vhc::TNcarPriceField;

namespace {

Decimal Dec(TZCurrencyEdit *e)
{
    return Decimal::FromDouble(e->Value());
}

// Read-only and not disabled, so the text can still be selected and copied.
QLineEdit *ReadOnlyText(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

// A null or missing field reads as 0. SetSideRate builds on that: a currency rate that was never
// stored counts as the daily plan.
double RowDouble(const TDataSet *set, const char *field)
{
    return Value(set, field).toDouble();
}

int HomeCurrencyId()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_id : 0;
}

// Two decimals serve where no currency is chosen yet, so amounts can be rounded and formatted at
// any time.
int CurrencyDecimals(int currencyId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && currencyId > 0 ? dm->GetCurrencyDecimals(currencyId) : 2;
}

// Empty when no currency is chosen, which leaves the label beside the price blank.
QString CurrencyCode(int currencyId)
{
    QString iso;
    if (Tdata_mod *dm = Tdata_mod::Instance(); dm && currencyId > 0)
        dm->GetCurrencyIsoCode(currencyId, iso);
    return iso;
}

// The rate shown for a currency whose record keeps the daily one.
double DailyRate(int currencyId)
{
    // The home currency, and a side that has no currency yet, needs no conversion, so the rate is
    // 1 and none is looked up. Without a data module a foreign currency gets 0, which
    // ApplyCurrencyChange reports as a missing rate.
    if (currencyId <= 0 || currencyId == HomeCurrencyId())
        return 1;
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetCurrencyRate(currencyId, QStringLiteral("N"), false, QDate(), CurrencyCode(currencyId)) : 0;
}

// Conversions and the validity of VAT codes go by the server's clock, so a workstation with a
// wrong date does not shift them. The local clock is used only when there is no data module.
QDateTime ServerNow()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetServerDateTime() : qiro::ClockNow();
}

} // namespace

// --- Building the page ------------------------------------------------------------------------------

void TfrmNcarOrder::BuildOrderPage()
{
    // Runs once, from the constructor, with no order loaded; the values come later from LoadOrder.
    // The signals are connected at the end, when the controls their handlers touch exist: the
    // multiplier's handler uses the factory order number box of the last tab, and adding the first
    // tab already changes the current one.
    auto *layout = new QVBoxLayout(tsOrder);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);
    auto *top = new QHBoxLayout;
    ButtonRendelesOK = new TZButton(Text(0, "&Rendelés"), tsOrder);
    ButtonRendelesOK->setObjectName(QStringLiteral("ButtonRendelesOK"));
    ButtonRendelesMegsem = new TZButton(Text(0, "&Mégsem"), tsOrder);
    ButtonRendelesMegsem->setObjectName(QStringLiteral("ButtonRendelesMegsem"));
    RG_OrderType = new QGroupBox(Text(0, "Rendelés típusa"), tsOrder);
    RG_OrderType->setObjectName(QStringLiteral("RG_OrderType"));
    RG_OrderTypeButtons = new QButtonGroup(RG_OrderType);
    auto *kinds = new QHBoxLayout(RG_OrderType);
    kinds->setContentsMargins(4, 0, 4, 0);
    int kindIndex = 0;
    // The ids given here are 0, 1 and 2. LoadOrderFields and SaveOrder translate them from and to
    // the letters E, F and K by position, so the captions must keep this order.
    for (const char *kind : {"Egyéni vevő", "Flotta", "Készletre"}) {
        auto *b = new QRadioButton(Text(0, kind), RG_OrderType);
        b->setObjectName(QStringLiteral("RG_OrderType_%1").arg(kindIndex));
        RG_OrderTypeButtons->addButton(b, kindIndex++);
        kinds->addWidget(b);
    }
    btnOrderModify = new TZButton(Text(0, "Típus változtatás"), tsOrder);
    btnOrderModify->setObjectName(QStringLiteral("btnOrderModify"));
    lbRendelsSzorzo = new QLabel(Text(0, "Több rendelés:"), tsOrder);
    aRendelsSzorzo = Amount("aRendelsSzorzo", tsOrder);
    // At least one order is always written, so the range starts at 1. SaveOrder sends the number
    // as pcount.
    aRendelsSzorzo->SetMinValue(1);
    aRendelsSzorzo->SetMaxValue(999);
    aRendelsSzorzo->SetDisplayFormat(QStringLiteral("0"));
    aRendelsSzorzo->SetValue(1);
    aRendelsSzorzo->setMaximumWidth(60);
    lbRendelsSzorzoUnit = new QLabel(Text(0, "db"), tsOrder);
    top->addWidget(ButtonRendelesOK);
    top->addWidget(ButtonRendelesMegsem);
    top->addWidget(RG_OrderType);
    top->addWidget(lbRendelsSzorzo);
    top->addWidget(aRendelsSzorzo);
    top->addWidget(lbRendelsSzorzoUnit);
    top->addStretch(1);
    top->addWidget(btnOrderModify);
    layout->addLayout(top);

    auto *basic = new QWidget(tsOrder);
    basic->setObjectName(QStringLiteral("pBasicDatas"));
    auto *bgrid = new QGridLayout(basic);
    bgrid->setContentsMargins(0, 0, 0, 0);
    bgrid->setVerticalSpacing(1);
    const struct
    {
        QLineEdit *TfrmNcarOrder::*edit;
        const char *name, *caption;
    } boxes[] = {{&TfrmNcarOrder::cmbeBrand, "cmbeBrand", "Gyártmány"},
                 {&TfrmNcarOrder::cmbeModel, "cmbeModel", "Modell"},
                 {&TfrmNcarOrder::cmbeModelYear, "cmbeModelYear", "Modell év"},
                 {&TfrmNcarOrder::cmbeType, "cmbeType", "Felszereltség"},
                 {&TfrmNcarOrder::cmbeDesign, "cmbeDesign", "Kivitel"},
                 {&TfrmNcarOrder::cmbeMotorType, "cmbeMotorType", "Motor tipus"},
                 {&TfrmNcarOrder::cmbeGear, "cmbeGear", "Sebességváltó"},
                 {&TfrmNcarOrder::cmbeDrive, "cmbeDrive", "Kerékhajtás"}};
    int b = 0;
    // Four label and edit pairs go in a row. Box 5, cmbeMotorType, lands in row 5 / 4 = 1, with
    // its label in column (5 % 4) * 2 = 2 and its edit in column 3.
    for (const auto &box : boxes) {
        this->*box.edit = ReadOnlyText(box.name, basic);
        auto *label = new QLabel(Text(0, box.caption), basic);
        label->setObjectName(QLatin1String(box.name) + QStringLiteral("_label"));
        bgrid->addWidget(label, b / 4, (b % 4) * 2);
        bgrid->addWidget(this->*box.edit, b / 4, (b % 4) * 2 + 1);
        ++b;
    }
    // The label is found by the name given in the loop above, the edit's name with _label added.
    // If the two spellings drifted apart, findChild would answer null and the call on it would
    // crash.
    for (auto [edit, flag] : {std::pair{cmbeGear, "use_gear"}, std::pair{cmbeDrive, "use_drive"}}) {
        edit->setVisible(Flag(flag));
        findChild<QLabel *>(edit->objectName() + QStringLiteral("_label"))->setVisible(Flag(flag));
    }
    layout->addWidget(basic);

    auto *middle = new QHBoxLayout;
    middle->addWidget(BuildPricePanel());
    middle->addWidget(BuildSpecPanel(), 1);
    layout->addLayout(middle, 1);

    pctrlAdditionalDatas = new QTabWidget(tsOrder);
    pctrlAdditionalDatas->setObjectName(QStringLiteral("pctrlAdditionalDatas"));
    // BuildSideTab tells sell from purchase by the address of the struct it gets, so the members
    // themselves must be passed and not copies.
    tsAdditionalSellDatas = BuildSideTab(Sell, false);
    tsAdditionalSellDatas->setObjectName(QStringLiteral("tsAdditionalSellDatas"));
    tsAdditionalPurcDatas = BuildSideTab(Purc, false);
    tsAdditionalPurcDatas->setObjectName(QStringLiteral("tsAdditionalPurcDatas"));
    tsAdditionalRegVatDatas = BuildSideTab(RegVat, true);
    tsAdditionalRegVatDatas->setObjectName(QStringLiteral("tsAdditionalRegVatDatas"));
    tsAdditionalOtherDatas = BuildOtherTab();
    pctrlAdditionalDatas->addTab(tsAdditionalSellDatas, Text(4200202, "Eladás"));
    pctrlAdditionalDatas->addTab(tsAdditionalPurcDatas, Text(4200203, "Beszerzés"));
    pctrlAdditionalDatas->addTab(tsAdditionalRegVatDatas, Text(0, "Regadó"));
    pctrlAdditionalDatas->addTab(tsAdditionalOtherDatas, Text(0, "Egyéb"));
    // Index 2 is the registration tax tab, so this depends on the order of the addTab calls. The
    // tab is hidden and not left out, because the price code reads the controls of RegVat in every
    // case.
    pctrlAdditionalDatas->setTabVisible(2, Flag("ncar_registration_vat_enabled"));
    pctrlAdditionalDatas->setMaximumHeight(150);
    layout->addWidget(pctrlAdditionalDatas);
    // Kept in the sides so that a failed check can open the tab on which the missing value is
    // found.
    Sell.tab = tsAdditionalSellDatas;
    Purc.tab = tsAdditionalPurcDatas;
    RegVat.tab = tsAdditionalRegVatDatas;

    connect(ButtonRendelesOK, &QPushButton::clicked, this, [this] { ButtonRendelesOKClick(); });
    connect(ButtonRendelesMegsem, &QPushButton::clicked, this, [this] { ButtonRendelesMegsemClick(); });
    connect(btnOrderModify, &QPushButton::clicked, this, [this] { btnOrderModifyClick(); });
    // One factory order number goes with one order, so a multiplier above 1 empties and hides the
    // box, and with colour variants it is hidden anyway. Going from 3 back to 1 shows the box
    // again, but empty.
    connect(aRendelsSzorzo, &QLineEdit::textChanged, this, [this] {
        const bool one = aRendelsSzorzo->Value() <= 1;
        if (!one)
            eFACTORY_ORDER_NUMBER->clear();
        eFACTORY_ORDER_NUMBER->setVisible(one && !Variants);
        lbFactoryOrderNumber->setVisible(one && !Variants);
    });
    // UpdateEditState disables the group of the calculated field for an order that may not be
    // edited, and then a change of tab selects nothing.
    connect(pctrlAdditionalDatas, &QTabWidget::currentChanged, this, [this] {
        // The side shown is the side the user prices.
        if (!rgrpCalculatedField->isEnabled())
            return;
        // click is used and not setChecked, because only a click raises idClicked, and that signal
        // is what makes UpdateEditState open the right boxes. The other two tabs leave the choice
        // as it is.
        if (pctrlAdditionalDatas->currentWidget() == tsAdditionalSellDatas)
            rgrpCalculatedFieldButtons->button(0)->click();
        else if (pctrlAdditionalDatas->currentWidget() == tsAdditionalPurcDatas)
            rgrpCalculatedFieldButtons->button(2)->click();
    });
}

QWidget *TfrmNcarOrder::BuildPricePanel()
{
    // Builds the price table, the margins and the choice of the calculated field. All amount boxes
    // start soft-disabled; UpdateEditState later opens those that the state of the order allows.
    auto *panel = new QWidget(tsOrder);
    auto *v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    pPrices = new QWidget(panel);
    pPrices->setObjectName(QStringLiteral("pPrices"));
    auto *g = new QGridLayout(pPrices);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(1);
    g->addWidget(new QLabel(Text(0, "Nettó"), pPrices), 0, 1);
    g->addWidget(new QLabel(Text(0, "Bruttó"), pPrices), 0, 2);
    int row = 1, list = 0, purchase = 0;
    // Makes one row of the table and sets the form's members through the references. The object
    // names come from the net field, with _label and _currency added. The caption label is
    // returned because the rows that a setting can hide need it again below.
    const auto priceRow = [&](const char *caption, TZCurrencyEdit *&net, const char *netName, TZCurrencyEdit *&gross,
                              const char *grossName, QLabel **currency) {
        auto *label = new QLabel(Text(0, caption), pPrices);
        label->setObjectName(QLatin1String(netName) + QStringLiteral("_label"));
        net = Amount(netName, pPrices, 2);
        gross = Amount(grossName, pPrices, 2);
        for (TZCurrencyEdit *e : {net, gross}) {
            e->setMaximumWidth(120);
            e->SetSoftDisabled(true);
        }
        g->addWidget(label, row, 0);
        g->addWidget(net, row, 1);
        g->addWidget(gross, row, 2);
        if (currency) {
            *currency = new QLabel(pPrices);
            (*currency)->setObjectName(QLatin1String(netName) + QStringLiteral("_currency"));
            (*currency)->setMinimumWidth(30);
            g->addWidget(*currency, row, 3);
        }
        ++row;
        return label;
    };
    // list and purchase count through the label slots in the order of the rows. Other code
    // addresses some slots by number: slot 3 is the price with registration tax on either side and
    // purchase slot 4 the fixed price, so a row put in between would shift them.
    priceRow("Alap lista ár", ceLIST_PRICE_BASE_NE, "ceLIST_PRICE_BASE_NE", ceLIST_PRICE_BASE_BR,
             "ceLIST_PRICE_BASE_BR", &lbLIST_CURRENCY[list++]);
    priceRow("Extra lista ár", ceOPTIONS_LIST_PRICE_NE, "ceOPTIONS_LIST_PRICE_NE", ceOPTIONS_LIST_PRICE_BR,
             "ceOPTIONS_LIST_PRICE_BR", &lbLIST_CURRENCY[list++]);
    priceRow("Jármű lista ár", ceLIST_PRICE_FULL_NE, "ceLIST_PRICE_FULL_NE", ceLIST_PRICE_FULL_BR,
             "ceLIST_PRICE_FULL_BR", &lbLIST_CURRENCY[list++]);
    QLabel *listWithReg = priceRow("Jármű lista ár (+r.ad.)", ceLIST_PRICE_FULL_WITH_REG_NE,
                                   "ceLIST_PRICE_FULL_WITH_REG_NE", ceLIST_PRICE_FULL_WITH_REG_BR,
                                   "ceLIST_PRICE_FULL_WITH_REG_BR", &lbLIST_CURRENCY[list++]);
    priceRow("Alap beszerzési ár", cePURCHASE_PRICE_BASE_NE, "cePURCHASE_PRICE_BASE_NE", cePURCHASE_PRICE_BASE_BR,
             "cePURCHASE_PRICE_BASE_BR", &lbPURCHASE_CURRENCY[purchase++]);
    priceRow("Extra beszerzési  ár", ceOPTIONS_PURCHASE_PRICE_NE, "ceOPTIONS_PURCHASE_PRICE_NE",
             ceOPTIONS_PURCHASE_PRICE_BR, "ceOPTIONS_PURCHASE_PRICE_BR", &lbPURCHASE_CURRENCY[purchase++]);
    priceRow("Jármű beszerzési  ár", cePURCHASE_PRICE_FULL_NE, "cePURCHASE_PRICE_FULL_NE", cePURCHASE_PRICE_FULL_BR,
             "cePURCHASE_PRICE_FULL_BR", &lbPURCHASE_CURRENCY[purchase++]);
    QLabel *purchaseWithReg = priceRow("Jármű besz. ár (+r.ad.)", cePURCHASE_PRICE_FULL_WITH_REG_NE,
                                       "cePURCHASE_PRICE_FULL_WITH_REG_NE", cePURCHASE_PRICE_FULL_WITH_REG_BR,
                                       "cePURCHASE_PRICE_FULL_WITH_REG_BR", &lbPURCHASE_CURRENCY[purchase++]);
    QLabel *fix = priceRow("Fix beszerzési ár", cePURCHASE_PRICE_FIX_NE, "cePURCHASE_PRICE_FIX_NE",
                           cePURCHASE_PRICE_FIX_BR, "cePURCHASE_PRICE_FIX_BR", &lbPURCHASE_CURRENCY[purchase++]);
    QLabel *reg = priceRow("Regisztrációs adó", ceREG_VAT_PRICE_NE, "ceREG_VAT_PRICE_NE", ceREG_VAT_PRICE_BR,
                           "ceREG_VAT_PRICE_BR", &lbREG_VAT_PRICE_CURRENCY);
    btnREG_VAT_PRICE_CALC = new TZButton(Text(0, "..."), pPrices);
    btnREG_VAT_PRICE_CALC->setObjectName(QStringLiteral("btnREG_VAT_PRICE_CALC"));
    btnREG_VAT_PRICE_CALC->setMaximumWidth(28);
    // priceRow has already moved row on, so row - 1 is the registration tax row made last.
    g->addWidget(btnREG_VAT_PRICE_CALC, row - 1, 4);
    // With the setting off these rows are only hidden, since PricesFromEdits and PricesToEdits go
    // through their edits all the same.
    const bool regVat = Flag("ncar_registration_vat_enabled");
    for (QWidget *w : std::initializer_list<QWidget *>{
             listWithReg, ceLIST_PRICE_FULL_WITH_REG_NE, ceLIST_PRICE_FULL_WITH_REG_BR, lbLIST_CURRENCY[3],
             purchaseWithReg, cePURCHASE_PRICE_FULL_WITH_REG_NE, cePURCHASE_PRICE_FULL_WITH_REG_BR,
             lbPURCHASE_CURRENCY[3], reg, ceREG_VAT_PRICE_NE, ceREG_VAT_PRICE_BR, lbREG_VAT_PRICE_CURRENCY})
        w->setVisible(regVat);
    const bool fixed = Flag("ncar_purchase_price_fix_enabled");
    for (QWidget *w : std::initializer_list<QWidget *>{fix, cePURCHASE_PRICE_FIX_NE, cePURCHASE_PRICE_FIX_BR,
                                                       lbPURCHASE_CURRENCY[4]})
        w->setVisible(fixed);
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString country = dm ? dm->DefaultCountryData().country_code_iso_code : QString();
    // The button for the tax calculator needs both the registration tax setting and HU as the
    // default country.
    btnREG_VAT_PRICE_CALC->setVisible(regVat && country == u"HU");
    v->addWidget(pPrices);

    pProfitPercent = new QWidget(panel);
    pProfitPercent->setObjectName(QStringLiteral("pProfitPercent"));
    auto *m = new QGridLayout(pProfitPercent);
    m->setContentsMargins(0, 0, 0, 0);
    m->setVerticalSpacing(1);
    m->addWidget(new QLabel(Text(0, "Alulról (%)"), pProfitPercent), 0, 1);
    m->addWidget(new QLabel(Text(0, "Felülről (%)"), pProfitPercent), 0, 2);
    m->addWidget(new QLabel(Text(0, "Jármű árrés"), pProfitPercent), 1, 0);
    m->addWidget(new QLabel(Text(0, "Extra árrés"), pProfitPercent), 2, 0);
    tArreslent = Amount("tArreslent", pProfitPercent, 6);
    tArresfent = Amount("tArresfent", pProfitPercent, 6);
    tExtraArresLent = Amount("tExtraArresLent", pProfitPercent, 6);
    tExtraArresFent = Amount("tExtraArresFent", pProfitPercent, 6);
    m->addWidget(tArreslent, 1, 1);
    m->addWidget(tArresfent, 1, 2);
    m->addWidget(tExtraArresLent, 2, 1);
    m->addWidget(tExtraArresFent, 2, 2);
    for (TZCurrencyEdit *e : {tArreslent, tArresfent, tExtraArresLent, tExtraArresFent}) {
        e->SetSoftDisabled(true);
        e->SetDisplayFormat(QStringLiteral("0.000000"));
        e->setMaximumWidth(120);
    }
    v->addWidget(pProfitPercent);

    rgrpCalculatedField = new QGroupBox(Text(0, "Kalkulált mező"), panel);
    rgrpCalculatedField->setObjectName(QStringLiteral("rgrpCalculatedField"));
    rgrpCalculatedFieldButtons = new QButtonGroup(rgrpCalculatedField);
    auto *calc = new QHBoxLayout(rgrpCalculatedField);
    calc->setContentsMargins(4, 0, 4, 0);
    int item = 0;
    // The ids must agree with the values of TNcarCalcField, because PricesFromEdits casts the
    // checked id straight to it: 0 for the list price, 1 for the margin, 2 for the purchase price.
    for (const char *caption : {"Lista ár", "Árrés", "Beszerzési ár"}) {
        auto *r = new QRadioButton(Text(0, caption), rgrpCalculatedField);
        r->setObjectName(QStringLiteral("rgrpCalculatedField_%1").arg(item));
        rgrpCalculatedFieldButtons->addButton(r, item++);
        calc->addWidget(r);
    }
    rgrpCalculatedFieldButtons->button(2)->setChecked(true);
    v->addWidget(rgrpCalculatedField);
    v->addStretch(1);

    // Ties each edit the user may type in to the price field it stands for. The list is used to
    // connect the edits, to find the field in calculatePrices and to lock everything in
    // UpdateEditState. The option sums, the full prices without registration tax and the gross
    // registration tax are missing from it because they are only shown.
    m_priceEdits = {{ceLIST_PRICE_BASE_NE, F::ListBaseNet},
                    {ceLIST_PRICE_BASE_BR, F::ListBaseGross},
                    {ceLIST_PRICE_FULL_WITH_REG_NE, F::ListWithRegNet},
                    {ceLIST_PRICE_FULL_WITH_REG_BR, F::ListWithRegGross},
                    {cePURCHASE_PRICE_BASE_NE, F::PurchaseBaseNet},
                    {cePURCHASE_PRICE_BASE_BR, F::PurchaseBaseGross},
                    {cePURCHASE_PRICE_FULL_WITH_REG_NE, F::PurchaseWithRegNet},
                    {cePURCHASE_PRICE_FULL_WITH_REG_BR, F::PurchaseWithRegGross},
                    {cePURCHASE_PRICE_FIX_NE, F::PurchaseFixNet},
                    {cePURCHASE_PRICE_FIX_BR, F::PurchaseFixGross},
                    {ceREG_VAT_PRICE_NE, F::RegTaxNet},
                    {tArreslent, F::MarginBelow},
                    {tArresfent, F::MarginAbove},
                    {tExtraArresLent, F::ExtraMarginBelow},
                    {tExtraArresFent, F::ExtraMarginAbove}};
    // A price is taken when the user leaves its edit (or presses Enter in it).
    for (const auto &[edit, field] : m_priceEdits) {
        // A plain copy of the pointer for the lambda: before C++20 the names of a structured
        // binding cannot be captured.
        TZCurrencyEdit *e = edit;
        // QLineEdit raises editingFinished on Enter and again when the focus leaves, even if
        // nothing was typed. The modified flag tells a real change, and clearing it before the
        // calculation keeps one entry from being calculated twice.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            if (e->isModified()) {
                e->setModified(false);
                calculatePrices(e);
            }
        });
    }
    // Another calculated field only changes which boxes are open. The prices stay as they are
    // until one of those boxes is edited.
    connect(rgrpCalculatedFieldButtons, &QButtonGroup::idClicked, this, [this] { UpdateEditState(); });
    // A click on a currency label repeats the conversion of the registration tax, telling
    // which rate is missing.
    for (QLabel *l : lbLIST_CURRENCY)
        l->installEventFilter(this);
    for (QLabel *l : lbPURCHASE_CURRENCY)
        l->installEventFilter(this);
    lbREG_VAT_PRICE_CURRENCY->installEventFilter(this);
    connect(btnREG_VAT_PRICE_CALC, &QPushButton::clicked, this, [this] { CalcRegTax(); });
    return panel;
}

// Fills one TSide with its controls; sell, purchase and registration tax share this code. The
// prefix makes the object names distinct, such as cmbeSellTax and cmbePurcTax, so that findChild
// can tell the controls apart.
QWidget *TfrmNcarOrder::BuildSideTab(TSide &side, bool regVat)
{
    auto *tab = new QWidget(this);
    auto *g = new QGridLayout(tab);
    g->setVerticalSpacing(2);
    const QString prefix = regVat ? QStringLiteral("RegVat") : &side == &Sell ? QStringLiteral("Sell")
                                                                              : QStringLiteral("Purc");
    side.taxLabel = new QLabel(regVat ? Text(0, "Regadó ÁFA kód") : Text(0, "ÁFA kód"), tab);
    side.tax = Combo("", tab);
    side.tax->setObjectName(QStringLiteral("cmbe%1Tax").arg(prefix));
    side.tax->installEventFilter(this);
    side.currencyLabel = new QLabel(Text(0, "Devizanem"), tab);
    side.currency = new TZDBLookupComboBox(tab);
    side.currency->SetName(QStringLiteral("dblcmb%1Currency").arg(prefix));
    side.currency->SetKeyField(QStringLiteral("CURRENCY_ID"));
    side.currency->SetListField(QStringLiteral("NAME"));
    // 0 is the box's key for no currency, and the checks on SideCurrency treat 0 and below as not
    // chosen.
    side.currency->SetNullValue(0);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        side.currency->SetListSource(base->GetCurrencyDS());
    // Currency, rate and plan are shown here but not typed in. They change together through
    // ModifyCurrency, which converts the prices along with them, so the box is read-only, the rate
    // soft-disabled and the two plan buttons are disabled.
    side.currency->SetReadOnly(true);
    side.rateLabel = new QLabel(Text(0, "Árfolyam"), tab);
    side.rate = Amount("", tab, 4);
    side.rate->setObjectName(QStringLiteral("cue%1CurrencyRate").arg(prefix));
    side.rate->SetDisplayFormat(QStringLiteral("0.0000"));
    side.rate->SetSoftDisabled(true);
    auto *plan = new QGroupBox(Text(0, "Kalkulációs árfolyam terv"), tab);
    auto *planLayout = new QHBoxLayout(plan);
    planLayout->setContentsMargins(4, 0, 4, 0);
    side.daily = new QRadioButton(Text(4200205, "Napi"), plan);
    side.daily->setObjectName(QStringLiteral("rb%1Daily").arg(prefix));
    side.fixed = new QRadioButton(Text(4200206, "Fix"), plan);
    side.fixed->setObjectName(QStringLiteral("rb%1Fix").arg(prefix));
    for (QRadioButton *r : {side.daily, side.fixed}) {
        r->setEnabled(false);
        planLayout->addWidget(r);
    }
    side.modify = new TZButton(Text(0, "Deviza / Árfolyam módosítás"), tab);
    side.modify->setObjectName(QStringLiteral("btnModify%1Currency").arg(prefix));
    g->addWidget(side.taxLabel, 0, 0);
    g->addWidget(side.tax, 0, 1);
    g->addWidget(side.currencyLabel, 1, 0);
    g->addWidget(side.currency, 1, 1);
    g->addWidget(side.rateLabel, 2, 0);
    g->addWidget(side.rate, 2, 1);
    g->addWidget(plan, 0, 2, 2, 1);
    g->addWidget(side.modify, 2, 2);
    g->setColumnStretch(3, 1);
    if (regVat)
        lbRegVatTax = side.taxLabel;
    // The handlers keep the address of the form's own member, because ChooseTax and ModifyCurrency
    // find out which side they serve by comparing addresses. A copy of the struct would match none
    // of the three.
    TSide *s = &side;
    connect(side.tax, &TZCustomComboEdit::OnButtonClick, this, [this, s] { ChooseTax(*s); });
    // Typing over a VAT code takes the code away; leaving the box then asks for one.
    connect(side.tax, &QLineEdit::textEdited, this, [this, s] {
        if (!Calculating)
            Tdata_mod::_cmbeChangeEvent(s->tax);
    });
    connect(side.modify, &QPushButton::clicked, this, [this, s] { ModifyCurrency(*s); });
    return tab;
}

QWidget *TfrmNcarOrder::BuildOtherTab()
{
    auto *tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("tsAdditionalOtherDatas"));
    auto *g = new QGridLayout(tab);
    g->setVerticalSpacing(2);
    // The label takes its name from the control beside it, so it may be made only after that
    // control has its object name.
    const auto label = [tab](const char *caption, QWidget *buddy) {
        auto *l = new QLabel(Text(0, caption), tab);
        l->setObjectName(buddy->objectName() + QStringLiteral("_label"));
        return l;
    };
    eScore = Amount("eScore", tab, 1);
    eScore->SetDisplayFormat(QStringLiteral("0.0"));
    EditFelelos = Combo("EditFelelos", tab);
    EditFelelos->installEventFilter(this);
    deExpectedArrival = new TZDateEdit(tab);
    deExpectedArrival->setObjectName(QStringLiteral("deExpectedArrival"));
    cmbeKSH = Combo("cmbeKSH", tab);
    dblcmbVehicleClass = new TZDBLookupComboBox(tab);
    dblcmbVehicleClass->SetName(QStringLiteral("dblcmbVehicleClass"));
    // In this box -1 stands for no class, unlike the currency boxes with their 0. ValidateOrder
    // passes the same -1 when the key is null.
    dblcmbVehicleClass->SetNullValue(-1);
    dblcmbVehicleClass->SetKeyField(QStringLiteral("ID"));
    dblcmbVehicleClass->SetListField(QStringLiteral("DESCRIPTION"));
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        dblcmbVehicleClass->SetListSource(base->GetVehicleClassDS());
    dblcmbVehicleClass->SetKeyValue(-1);
    eFACTORY_ORDER_NUMBER = new QLineEdit(tab);
    eFACTORY_ORDER_NUMBER->setObjectName(QStringLiteral("eFACTORY_ORDER_NUMBER"));
    eFACTORY_ORDER_NUMBER->setMaxLength(30);
    eOrderCode = new QLineEdit(tab);
    eOrderCode->setObjectName(QStringLiteral("eOrderCode"));
    aTipusCode = new QLineEdit(tab);
    aTipusCode->setObjectName(QStringLiteral("aTipusCode"));
    aMemo = new QPlainTextEdit(tab);
    aMemo->setObjectName(QStringLiteral("aMemo"));
    // Both check boxes are displays. ChB_PriceMayChange repeats EditAllowed, and
    // chk_AllowVariableMargin shows a field that SaveOrder sends back from the record and not from
    // the box.
    ChB_PriceMayChange = new QCheckBox(Text(0, "Ár változhat"), tab);
    ChB_PriceMayChange->setEnabled(false);
    chk_AllowVariableMargin = new QCheckBox(Text(0, "Dealer spec.árrés eng."), tab);
    chk_AllowVariableMargin->setEnabled(false);
    lbFelelos = label("Rendelés felelőse", EditFelelos);
    lbExpectedArrival = label("Várható beérkezés", deExpectedArrival);
    lbKSH = label("KSH szám", cmbeKSH);
    lbVehicleClass = label("Jármű jelleg", dblcmbVehicleClass);
    lbFactoryOrderNumber = label("Gyári rendelésszám", eFACTORY_ORDER_NUMBER);
    QLabel *score = label("Pontszám", eScore), *orderCode = label("Rendelési kód", eOrderCode),
           *typeCode = label("Gyártási kód", aTipusCode);
    g->addWidget(lbFelelos, 0, 0);
    g->addWidget(EditFelelos, 0, 1);
    g->addWidget(lbExpectedArrival, 1, 0);
    g->addWidget(deExpectedArrival, 1, 1);
    g->addWidget(lbVehicleClass, 2, 0);
    g->addWidget(dblcmbVehicleClass, 2, 1);
    g->addWidget(lbKSH, 3, 0);
    g->addWidget(cmbeKSH, 3, 1);
    g->addWidget(lbFactoryOrderNumber, 0, 2);
    g->addWidget(eFACTORY_ORDER_NUMBER, 0, 3);
    g->addWidget(orderCode, 1, 2);
    g->addWidget(eOrderCode, 1, 3);
    g->addWidget(typeCode, 2, 2);
    g->addWidget(aTipusCode, 2, 3);
    g->addWidget(score, 3, 2);
    g->addWidget(eScore, 3, 3);
    g->addWidget(label("Jegyzet", aMemo), 0, 4);
    g->addWidget(aMemo, 0, 5, 3, 1);
    g->addWidget(ChB_PriceMayChange, 3, 4);
    g->addWidget(chk_AllowVariableMargin, 3, 5);
    // Each of these four pairs hangs on a setting. The boxes are filled even when hidden, and all
    // but the KSH number are also saved then; SaveOrder sends null for that one when use_KSH is
    // off.
    for (auto [w, l, flag] : {std::tuple<QWidget *, QWidget *, const char *>{cmbeKSH, lbKSH, "use_KSH"},
                              {aTipusCode, typeCode, "use_typecode"},
                              {eOrderCode, orderCode, "use_ordercode"},
                              {eScore, score, "use_score"}}) {
        w->setVisible(Flag(flag));
        l->setVisible(Flag(flag));
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    chk_AllowVariableMargin->setVisible(dm && dm->DefaultCountryData().country_code_iso_code == u"SK");
    connect(EditFelelos, &TZCustomComboEdit::OnButtonClick, this, [this] {
        QString name;
        const int id = ChooseWorker(0, EditFelelos->text(), false, false, &name, nullptr, nullptr, true, true, 0,
                                    QString());
        // An id of 0 or less, or the person already set, leaves the box as it is.
        if (id > 0 && id != EditFelelos->CustomValue().toInt()) {
            EditFelelos->setText(name);
            EditFelelos->SetCustomValue(id);
        }
    });
    // Any typing takes the id away at once. SaveOrder sends the id and not the text, so a name
    // that was only typed is never saved as the responsible person.
    connect(EditFelelos, &QLineEdit::textEdited, this, [this] { EditFelelos->SetCustomValue(0); });
    connect(cmbeKSH, &TZCustomComboEdit::OnButtonClick, this, [this] {
        int kind = 0;
        QString kindName, number, description;
        const int id = ChooseKshNumber(cmbeKSH->CustomValue().toInt(), false, false, false, kind, kindName, number,
                                       description);
        if (id > 0) {
            // The text is for reading only, kind, number and description joined by commas. The id
            // kept beside it is what gets saved.
            cmbeKSH->setText(QStringList{kindName, number, description}.join(QStringLiteral(", ")));
            cmbeKSH->SetCustomValue(id);
        }
    });
    connect(cmbeKSH, &QLineEdit::textEdited, this, [this] { Tdata_mod::_cmbeChangeEvent(cmbeKSH); });
    cmbeKSH->installEventFilter(this);
    return tab;
}

QWidget *TfrmNcarOrder::BuildSpecPanel()
{
    // Series stand on top, below them the extras of the order next to the options that can still
    // be added, and the colours at the bottom. An option put on the order moves from memOptions to
    // memExtras, and back when it is taken off; MoveOptionRow does both.
    PanelSzeriaExtra = new QWidget(tsOrder);
    PanelSzeriaExtra->setObjectName(QStringLiteral("PanelSzeriaExtra"));
    auto *v = new QVBoxLayout(PanelSzeriaExtra);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    // The constructor has made the tables already. Colour and upholstery get no data source,
    // because they are shown as text in their boxes and not in a grid.
    for (auto [table, source] : {std::pair{&memSeries, &dsSeries}, std::pair{&memExtras, &dsExtras},
                                 std::pair{&memOptions, &dsOptions}}) {
        *source = std::make_unique<TDataSource>();
        (*source)->SetDataSet(table->get());
    }
    // Makes one titled grid over a source. With prices off the grid is the series list, with code,
    // name and the manufacturer's codes; with prices on it also gets the two sell prices and the
    // hidden purchase and margin columns.
    const auto view = [this](TDataSource *source, const char *name, int levelId, const char *level, bool prices) {
        QList<qiro::masterdata::TRegisterColumn> columns;
        const auto column = [&columns](const char *field, const char *caption, bool visible = true) {
            qiro::masterdata::TRegisterColumn c;
            c.field = QLatin1String(field);
            c.caption = Text(0, caption);
            c.visible = visible;
            columns << c;
        };
        column("OPTIONS_CODE", "Kód");
        column("OPTIONS_NAME", prices ? "Extra megnevezése" : "Széria megnevezése");
        if (prices) {
            column("SELL_PRICE_NE", "Nettó ár");
            column("SELL_PRICE_BR", "Bruttó ár");
        }
        column("EOC_CODE", "EOC", Flag("ncar_use_eoc_code"));
        column("DOE_CODE", "DOE", Flag("ncar_use_doe_code"));
        column("VISTA_NAME", "VISTA", Flag("ncar_use_vista_name"));
        // The purchase side and the margins are there for whoever shows them.
        if (prices) {
            column("PURC_PRICE_NE", "Nettó beszerzési ár", false);
            column("PURC_PRICE_BR", "Bruttó beszerzési ár", false);
            column("ARRES_LENT", "Árrés alulról", false);
            column("ARRES_FENT", "Árrés felülről", false);
        }
        auto *box = new QGroupBox(Text(levelId, level), PanelSzeriaExtra);
        auto *l = new QVBoxLayout(box);
        l->setContentsMargins(2, 0, 2, 2);
        auto *grid = new TZcxGrid(box);
        TZcxGridDBTableView *tv = qiro::masterdata::CreateRegisterView(grid, columns, source);
        tv->setObjectName(QLatin1String(name));
        // With the manufacturer's codes shown the columns keep their widths and scroll.
        tv->OptionsView.ColumnAutoWidth =
            !Flag("ncar_use_eoc_code") && !Flag("ncar_use_doe_code") && !Flag("ncar_use_vista_name");
        l->addWidget(grid);
        return std::pair{box, tv};
    };
    // The object names given here are also used for the saved layouts: the constructor and done
    // put NCAR_ORDER_ in front of them, so a renamed grid would lose its stored layout.
    auto [seriesBox, series] = view(dsSeries.get(), "tvSeries", 4200187, "Hozzárendelt szériák", false);
    auto [extrasBox, extras] = view(dsExtras.get(), "tvExtras", 4200188, "Hozzárendelt extrák", true);
    auto [optionsBox, options] = view(dsOptions.get(), "tvOptions", 4200222, "Hozzárendelhető extrák", true);
    tvSeries = series;
    tvExtras = extras;
    tvOptions = options;
    v->addWidget(seriesBox, 1);

    auto *extrasRow = new QHBoxLayout;
    extrasRow->addWidget(extrasBox, 1);
    PanelRendelesMuvelet = new QWidget(PanelSzeriaExtra);
    PanelRendelesMuvelet->setObjectName(QStringLiteral("PanelRendelesMuvelet"));
    auto *ops = new QVBoxLayout(PanelRendelesMuvelet);
    ops->setContentsMargins(0, 0, 0, 0);
    ButtonExtraIns = new TZButton(Text(0, "<<"), PanelRendelesMuvelet);
    ButtonExtraIns->setObjectName(QStringLiteral("ButtonExtraIns"));
    ButtonExtraDel = new TZButton(Text(0, ">>"), PanelRendelesMuvelet);
    ButtonExtraDel->setObjectName(QStringLiteral("ButtonExtraDel"));
    chk_extra_price_edit = new QCheckBox(Text(0, "Ár módosítás"), PanelRendelesMuvelet);
    chk_extra_price_edit->setObjectName(QStringLiteral("chk_extra_price_edit"));
    ops->addStretch(1);
    ops->addWidget(ButtonExtraIns);
    ops->addWidget(ButtonExtraDel);
    ops->addWidget(chk_extra_price_edit);
    ops->addStretch(1);
    extrasRow->addWidget(PanelRendelesMuvelet);
    auto *optionsColumn = new QVBoxLayout;
    RGrpExtrak = new QGroupBox(PanelSzeriaExtra);
    RGrpExtrak->setObjectName(QStringLiteral("RGrpExtrak"));
    RGrpExtrakButtons = new QButtonGroup(RGrpExtrak);
    auto *which = new QHBoxLayout(RGrpExtrak);
    which->setContentsMargins(4, 0, 4, 0);
    int item = 0;
    // Id 0 keeps the list to the order's own type and id 1 opens it to all types.
    // LoadAvailableOptions asks for the checked id each time it runs.
    for (const char *caption : {"Csak az adott típushoz tartozó", "Összes típushoz tartozó"}) {
        auto *r = new QRadioButton(Text(0, caption), RGrpExtrak);
        r->setObjectName(QStringLiteral("RGrpExtrak_%1").arg(item));
        RGrpExtrakButtons->addButton(r, item++);
        which->addWidget(r);
    }
    RGrpExtrakButtons->button(0)->setChecked(true);
    optionsColumn->addWidget(RGrpExtrak);
    optionsColumn->addWidget(optionsBox, 1);
    PanelRendelesAr = new QWidget(PanelSzeriaExtra);
    PanelRendelesAr->setObjectName(QStringLiteral("PanelRendelesAr"));
    auto *price = new QHBoxLayout(PanelRendelesAr);
    price->setContentsMargins(0, 0, 0, 0);
    price->addWidget(new QLabel(Text(0, "Bruttó eladási ár"), PanelRendelesAr));
    aExtraPrice = Amount("aExtraPrice", PanelRendelesAr, 2);
    price->addWidget(aExtraPrice);
    ButtonRendelesArOK = new TZButton(Text(0, "&Rendben"), PanelRendelesAr);
    ButtonRendelesArOK->setObjectName(QStringLiteral("ButtonRendelesArOK"));
    ButtonRendelesArMegsem = new TZButton(Text(0, "&Mégsem"), PanelRendelesAr);
    ButtonRendelesArMegsem->setObjectName(QStringLiteral("ButtonRendelesArMegsem"));
    price->addWidget(ButtonRendelesArOK);
    price->addWidget(ButtonRendelesArMegsem);
    // Hidden until ButtonExtraInsClick needs a price from the user. While it is open the panel
    // with the << and >> buttons is disabled, and both buttons of this panel bring that back.
    PanelRendelesAr->hide();
    optionsColumn->addWidget(PanelRendelesAr);
    extrasRow->addLayout(optionsColumn, 1);
    v->addLayout(extrasRow, 2);

    PanelRendelesArAlap = new QWidget(PanelSzeriaExtra);
    PanelRendelesArAlap->setObjectName(QStringLiteral("PanelRendelesArAlap"));
    auto *colours = new QHBoxLayout(PanelRendelesArAlap);
    colours->setContentsMargins(0, 0, 0, 0);
    // With the combined setting one box holds colour and upholstery together: the colour label
    // gets the double name and the upholstery box stays hidden.
    const bool combined = Flag("color_trim_combination");
    lbColor = new QLabel(combined ? Text(1010220, "Szín/Kárpit") : Text(1004324, "Szín"), PanelRendelesArAlap);
    lbColor->setObjectName(QStringLiteral("cmbeColor_label"));
    cmbeColor = Combo("cmbeColor", PanelRendelesArAlap);
    // Nothing can be typed, so a colour comes only from the chooser behind the button and always
    // has an option row behind it.
    cmbeColor->SetReadOnly(true);
    lbCarpet = new QLabel(Text(0, "Kárpit"), PanelRendelesArAlap);
    cmbeCarpet = Combo("cmbeCarpet", PanelRendelesArAlap);
    cmbeCarpet->SetReadOnly(true);
    btnSetMultipleColour = new TZButton(Text(0, "Többes szín meghatározás"), PanelRendelesArAlap);
    btnSetMultipleColour->setObjectName(QStringLiteral("btnSetMultipleColour"));
    colours->addWidget(lbColor);
    colours->addWidget(cmbeColor, 1);
    colours->addWidget(lbCarpet);
    colours->addWidget(cmbeCarpet, 1);
    colours->addWidget(btnSetMultipleColour);
    lbCarpet->setVisible(!combined);
    cmbeCarpet->setVisible(!combined);
    v->addWidget(PanelRendelesArAlap);

    // An item view receives its mouse events on the viewport, so dragging between the two grids
    // has to be watched there and not on the view.
    tvExtras->viewport()->installEventFilter(this);
    tvOptions->viewport()->installEventFilter(this);
    connect(ButtonExtraIns, &QPushButton::clicked, this, [this] { ButtonExtraInsClick(); });
    connect(ButtonExtraDel, &QPushButton::clicked, this, [this] { ButtonExtraDelClick(); });
    connect(tvOptions, &QAbstractItemView::doubleClicked, this, [this] { ButtonExtraInsClick(); });
    connect(tvExtras, &QAbstractItemView::doubleClicked, this, [this] { ButtonExtraDelClick(); });
    connect(ButtonRendelesArOK, &QPushButton::clicked, this, [this] { ButtonRendelesArOKClick(); });
    connect(ButtonRendelesArMegsem, &QPushButton::clicked, this, [this] { ButtonRendelesArMegsemClick(); });
    connect(cmbeColor, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbeColorButtonClick(); });
    connect(cmbeCarpet, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbeCarpetButtonClick(); });
    connect(btnSetMultipleColour, &QPushButton::clicked, this, [this] { btnSetMultipleColourClick(); });
    connect(RGrpExtrakButtons, &QButtonGroup::idClicked, this, [this](int id) {
        // Without a known type its own list cannot be asked for. The user is told why, and the
        // list on show is left alone.
        if (id == 0 && BasicTypeId == 0) {
            AppMessageDlg(Text(2200160, "Nincs kiválasztott típus: csak az összes típushoz tartozó extrák választhatók."),
                          mtInformation, mbOK);
            return;
        }
        LoadAvailableOptions();
    });
    for (TZcxGridDBTableView *tv : {tvSeries, tvExtras, tvOptions}) {
        // tv is captured by value, so each grid's handler stays with its own grid. An option
        // without a note shows its name as the tooltip instead.
        connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [tv] {
            TDataSet *set = tv->DataSource() ? tv->DataSource()->DataSet() : nullptr;
            const QString note = Value(set, "OPTIONS_NOTE").toString();
            tv->setToolTip(note.isEmpty() ? Value(set, "OPTIONS_NAME").toString() : note);
        });
    }
    return PanelSzeriaExtra;
}

// --- Loading ------------------------------------------------------------------------------------------

void TfrmNcarOrder::LoadKind(const char *kind, TZMemTable &table)
{
    // Reads the order's option rows of one kind into the table: S for series, E for extras, C for
    // colour and K for upholstery. The rows belong to the temporary record, so HeadId must be set.
    OpenNcarOptionsSelectInto(table, qiro::vhc::BuildNcarOptionsPriceTmpSelect(QLatin1String(kind), HeadId));
}

void TfrmNcarOrder::ShowColourText(TZComboEdit *box, TZMemTable &table)
{
    // Shows the first row only, as code, name and gross sell price without decimals: code A1, name
    // Blue and price 1500.4 read as "A1  |  Blue  |  1500". A closed or empty table clears the
    // box, and BuildOrderCode takes an empty box for no colour.
    if (!table.Active() || table.IsEmpty()) {
        box->clear();
        return;
    }
    table.First();
    box->setText(QStringList{Value(&table, "OPTIONS_CODE").toString(), Value(&table, "OPTIONS_NAME").toString(),
                             QString::number(RowDouble(&table, "SELL_PRICE_BR"), 'f', 0)}
                     .join(QStringLiteral("  |  ")));
}

void TfrmNcarOrder::LoadAvailableOptions()
{
    // Anything but id 1 counts as the type's own list. If the type is unknown then, the table is
    // closed and the insert button disabled, because a type id of 0 in the query below means all
    // types.
    const bool typeOnly = RGrpExtrakButtons->checkedId() != 1;
    if (typeOnly && BasicTypeId == 0) {
        memOptions->Close();
        ButtonExtraIns->setEnabled(false);
        return;
    }
    tvOptions->SetDataSource(nullptr);
    {
        // The guard puts the grid's source back at the end of the block, also when the query
        // throws; otherwise the list would stay blank from then on.
        const auto reattach = qScopeGuard([this] { tvOptions->SetDataSource(dsOptions.get()); });
        OpenNcarOptionsSelectInto(*memOptions,
                                  qiro::vhc::BuildNcarOrderOptionsSelect(typeOnly ? BasicTypeId : 0, HeadId));
    }
    ButtonExtraIns->setEnabled(!memOptions->IsEmpty() && EditAllowed);
}

// Reads all option rows of the order from the server again, then the colour texts and the
// available options. LoadOrder uses it for the first filling, ApplyTaxChange and
// ApplyCurrencyChange after they have had the rows changed on the server. The price boxes are not
// touched here.
void TfrmNcarOrder::ReloadOptionRows()
{
    // The extras come from the server now, in the order's currencies.
    CatalogueExtraPrices.clear();
    // Colour and upholstery have no grid, so their view is null and only the table is loaded. The
    // cast is needed to give all four tuples one type.
    for (auto [kind, table, view] :
         {std::tuple{"S", memSeries.get(), tvSeries}, std::tuple{"E", memExtras.get(), tvExtras},
          std::tuple{"C", memColor.get(), static_cast<TZcxGridDBTableView *>(nullptr)},
          std::tuple{"K", memCarpet.get(), static_cast<TZcxGridDBTableView *>(nullptr)}}) {
        TDataSource *source = view ? view->DataSource() : nullptr;
        if (view)
            view->SetDataSource(nullptr);
        LoadKind(kind, *table);
        if (view)
            view->SetDataSource(source);
    }
    ShowColourText(cmbeColor, *memColor);
    ShowColourText(cmbeCarpet, *memCarpet);
    LoadAvailableOptions();
    FormatGridColumns(tvExtras, CurrencyDecimals(SideCurrency(Sell)));
    FormatGridColumns(tvOptions, CurrencyDecimals(SideCurrency(Sell)));
}

// Fills the page from the temporary record, once for each record: with memData open it returns,
// and DropTempOrder has to close that table before another record can be shown. Fields, currencies
// and edit state come before the totals, which are worked out from them.
void TfrmNcarOrder::LoadOrder()
{
    if (memData->Active() || HeadId == 0)
        return;
    // Set for the whole loading, so that no value put in below starts a calculation:
    // calculatePrices returns while it is true. The rollback brings the earlier value back at the
    // end, also after an exception.
    QScopedValueRollback<bool> calculating(Calculating, true);
    // Another type can be chosen only for an order that was read by its BasicDataId, and only with
    // editing allowed and the setting on.
    btnOrderModify->setEnabled(!BasicDataId.isEmpty() && EditAllowed &&
                               PlacedOrderTypeChangeable());
    const int plus = SysInt("ncar_varhatobeerk_plus");
    // The setting holds the days to add to today. With 30 set the expected arrival starts 30 days
    // ahead; with 0 or no setting it starts 91 days ahead.
    deExpectedArrival->SetDate(qiro::ToDateTime(qiro::ClockNow().date().addDays(plus == 0 ? 91 : plus)));
    cmbeColor->clear();
    cmbeCarpet->clear();
    aRendelsSzorzo->SetValue(1);
    qiro::vhc::TNcarOptionsSelect head;
    // The (+) outer joins keep the row when there is no motor type, car or stored order, as with a
    // new order; plain joins would return nothing and leave the page empty. A deleted car is
    // treated as no car. Fuel, capacity and power come from the car if it has them, else from the
    // motor type, and fajta from the temporary record before the stored order.
    head.sql = QStringLiteral(
        "select tbl.*, get_car_brand_desc(tbl.brand_id) brand, get_car_type_desc(tbl.car_type_id) type, "
        "get_car_motortype_desc(tbl.ncar_motortype_id) motortype, "
        "get_car_model_year_desc(tbl.model_year_id) model_year, get_car_model_desc(tbl.model_id) model, "
        "get_car_design_desc(tbl.design_id) design, get_car_gear_desc(tbl.gear_id) gear, "
        "get_car_drive_desc(tbl.drive_id) drive, get_ksh_description(tbl.ksh_id) ksh_name, "
        "paramsname('taxcode', null, tbl.sell_tax_id) sell_tax_name, "
        "paramsname('taxcode', null, tbl.purc_tax_id) purc_tax_name, "
        "paramsname('taxcode', null, tbl.reg_vat_tax_id) reg_vat_tax_name, "
        "get_taxrate(tbl.sell_tax_id) sell_tax_value, get_taxrate(tbl.purc_tax_id) purc_tax_value, "
        "get_taxrate(tbl.reg_vat_tax_id) reg_vat_tax_value, nvl(tbl.fajta, nbd.fajta) fajta_value, "
        "paramsname('fuel', null, nvl(car.fuel_id, m.fuel_id)) fuel_desc, nvl(car.fuel_id, m.fuel_id) fuel_id, "
        "nvl(car.engine_cylinder_capacity, m.ccm) engine_cylinder_capacity, "
        "nvl(car.engine_power_kw, m.power_kw) engine_power_kw, car.environment_rate, "
        "car.exhaust_emission_standard "
        "from ncar_basic_datas_tmp tbl, ncar_motortype m, car car, vehicle_order nbd "
        "where tbl.ncar_motortype_id = m.ncar_motortype_id(+) and tbl.basic_data_id = car.car_guid(+) "
        "and car.deleted(+) is null and tbl.basic_data_id = nbd.basic_data_id(+) and tbl.head_id = :head_id");
    head.params = {{QStringLiteral("head_id"), HeadId}};
    OpenNcarOptionsSelectInto(*memData, head);
    // 0 means that the opener had only a head id. The type must be known before ReloadOptionRows,
    // which lists the options that fit it.
    if (BasicTypeId == 0)
        BasicTypeId = Value(memData.get(), "BASIC_TYPE_ID").toInt();
    ReloadOptionRows();
    LoadOrderFields();
    ApplyMultipleColourState();
    UpdateEditState();
    ShowCurrencyCodes();
    // The boxes now hold the stored base prices and margins. They are read into m_prices, the
    // option sums are added up afresh from the rows, and CalcNcarTotals works out the totals from
    // both before they are shown.
    PricesFromEdits();
    const qiro::vhc::TNcarOptionTotals totals = OptionTotals();
    m_prices.optionsListNet = totals.listNet;
    m_prices.optionsListGross = totals.listGross;
    m_prices.optionsPurchaseNet = totals.purchaseNet;
    m_prices.optionsPurchaseGross = totals.purchaseGross;
    qiro::vhc::CalcNcarTotals(m_prices, Hooks());
    PricesToEdits();
    // Comes last, because it joins the type code from the record with the code of the colour row,
    // and both must be loaded.
    BuildOrderCode();
}

// A stored rate of 0 means the daily plan, any other value a fixed rate. With 0 stored and a daily
// rate of 390.5 the box shows 390.5 and the daily button is checked; with 385 stored it shows 385
// as fixed. SaveOrder does the reverse and writes null for a daily rate.
void TfrmNcarOrder::SetSideRate(TSide &side, int currencyId, double storedRate)
{
    side.currency->SetKeyValue(currencyId > 0 ? QVariant(currencyId) : QVariant(0));
    const bool daily = storedRate == 0;
    side.daily->setChecked(daily);
    side.fixed->setChecked(!daily);
    side.rate->SetValue(daily ? DailyRate(currencyId) : storedRate);
}

// The VAT percentage is not set here: it lives in the form's SellTaxRate, PurcTaxRate and
// RegVatTaxRate, so the caller has to set it along with the code.
void TfrmNcarOrder::SetSide(TSide &side, int taxId, const QString &taxName, int currencyId, double rate)
{
    side.tax->setText(taxName);
    side.tax->SetCustomValue(taxId);
    SetSideRate(side, currencyId, rate);
}

// Puts the record's values into the boxes and then fills the gaps from the defaults. LoadOrder
// calls it with Calculating set, so none of this starts a calculation. The vehicle class is read
// before the defaults, as they are looked up by it.
void TfrmNcarOrder::LoadOrderFields()
{
    const TDataSet *d = memData.get();
    // Null gives N and any content at all gives E. PricesFromEdits turns E into a margin of their
    // own for the extras.
    MarginHandling = Value(d, "ARREST_KEZEL").isNull() ? QStringLiteral("N") : QStringLiteral("E");
    const QString kind = Value(d, "ORDER_TYPE").toString();
    // An exclusive QButtonGroup does not let its checked button be unchecked, so exclusivity is
    // lifted while the last order's choice is cleared. A record with an empty or unknown
    // ORDER_TYPE then shows no kind checked.
    RG_OrderTypeButtons->setExclusive(false);
    for (QAbstractButton *b : RG_OrderTypeButtons->buttons())
        b->setChecked(false);
    RG_OrderTypeButtons->setExclusive(true);
    if (const int i = QStringList{QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("K")}.indexOf(kind); i >= 0)
        RG_OrderTypeButtons->button(i)->setChecked(true);
    const int vehicleClass = Value(d, "FAJTA_VALUE").toInt();
    dblcmbVehicleClass->SetKeyValue(vehicleClass);
    cmbeKSH->setText(Value(d, "KSH_NAME").toString());
    cmbeKSH->SetCustomValue(Value(d, "KSH_ID").toInt());
    SetSide(Sell, Value(d, "SELL_TAX_ID").toInt(), Value(d, "SELL_TAX_NAME").toString(),
            Value(d, "SELL_CURRENCY_ID").toInt(), RowDouble(d, "SELL_CURRENCY_RATE"));
    SellTaxRate = RowDouble(d, "SELL_TAX_VALUE");
    SetSide(Purc, Value(d, "PURC_TAX_ID").toInt(), Value(d, "PURC_TAX_NAME").toString(),
            Value(d, "PURC_CURRENCY_ID").toInt(), RowDouble(d, "PURC_CURRENCY_RATE"));
    PurcTaxRate = RowDouble(d, "PURC_TAX_VALUE");
    SetSide(RegVat, Value(d, "REG_VAT_TAX_ID").toInt(), Value(d, "REG_VAT_TAX_NAME").toString(),
            Value(d, "REG_VAT_CURRENCY_ID").toInt(), RowDouble(d, "REG_VAT_CURRENCY_RATE"));
    RegVatTaxRate = RowDouble(d, "REG_VAT_TAX_VALUE");
    ceREG_VAT_PRICE_NE->SetValue(RowDouble(d, "REG_VAT_PRICE_NE"));
    ceREG_VAT_PRICE_BR->SetValue(RowDouble(d, "REG_VAT_PRICE_BR"));

    // What the record lacks comes from the vehicle class's defaults and the settings.
    const auto empty = [](const TSide &s) { return s.tax->CustomValue().toInt() <= 0; };
    const bool useKsh = Flag("use_KSH");
    // The defaults are fetched only if something is missing, and each step below tests its own box
    // again, so a value that came with the record is never replaced.
    if ((useKsh && cmbeKSH->CustomValue().toInt() <= 0) || empty(Sell) || empty(Purc) || empty(RegVat) ||
        SideCurrency(Sell) <= 0 || SideCurrency(Purc) <= 0 || SideCurrency(RegVat) <= 0) {
        TVhcDefaultTaxDetails defaults;
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->GetVhcDefaultTaxDetails(4, vehicleClass, defaults);
        // Sell and purchase get the same default code without a question. The rate must go with
        // the code, because the calculation works with SellTaxRate and PurcTaxRate and does not
        // look into the box.
        if (defaults.taxId > 0) {
            if (empty(Sell)) {
                Sell.tax->setText(defaults.taxName);
                Sell.tax->SetCustomValue(defaults.taxId);
                SellTaxRate = defaults.taxRate;
            }
            if (empty(Purc)) {
                Purc.tax->setText(defaults.taxName);
                Purc.tax->SetCustomValue(defaults.taxId);
                PurcTaxRate = defaults.taxRate;
            }
        }
        // The rate of 0 starts the default currency on the daily plan. If the setting is missing
        // too, the side stays without a currency and CheckVatAndCurrency asks for one when an
        // extra is added.
        if (SideCurrency(Sell) <= 0)
            SetSideRate(Sell, SysInt("ncar_default_sell_currency_id"), 0);
        if (SideCurrency(Purc) <= 0)
            SetSideRate(Purc, SysInt("ncar_default_purc_currency_id"), 0);
        // The class as the list names it; a class the list lacks by the defaults' own name.
        const QString className =
            dblcmbVehicleClass->Text().isEmpty() ? defaults.vehicleClassName : dblcmbVehicleClass->Text();
        // Unlike the VAT of the two trade sides, the registration tax code is set only if the user
        // agrees, and so is the KSH number below. Declining leaves the order without it.
        if (empty(RegVat) && defaults.regTaxId > 0 &&
            AppMessageDlg(FormatB(Text(4000146, "Beállítsuk a(z) \"%s\" jármű jelleghez tartozó alapértelmezett "
                                                "\"%s\" értéket?"),
                                  {className, Caption(lbRegVatTax)}),
                          mtConfirmation, mbYes | mbNo) == mrYes) {
            RegVat.tax->setText(defaults.regTaxName);
            RegVat.tax->SetCustomValue(defaults.regTaxId);
            RegVatTaxRate = defaults.regTaxRate;
        }
        // A currency is needed only when the registration tax has a code. Without one SaveOrder
        // writes null for code, currency and rate alike.
        if (!empty(RegVat) && SideCurrency(RegVat) <= 0)
            SetSideRate(RegVat, SysInt("ncar_default_reg_vat_currency_id"), 0);
        if (useKsh && cmbeKSH->CustomValue().toInt() <= 0 && defaults.kshId > 0 &&
            AppMessageDlg(FormatB(Text(4000146, "Beállítsuk a(z) \"%s\" jármű jelleghez tartozó alapértelmezett "
                                                "\"%s\" értéket?"),
                                  {className, Caption(lbKSH)}),
                          mtConfirmation, mbYes | mbNo) == mrYes) {
            cmbeKSH->setText(defaults.kshText.isEmpty() ? defaults.kshName : defaults.kshText);
            cmbeKSH->SetCustomValue(defaults.kshId);
        }
    }

    const struct
    {
        QLineEdit *edit;
        const char *field;
    } texts[] = {{cmbeBrand, "BRAND"},   {cmbeModel, "MODEL"},         {cmbeModelYear, "MODEL_YEAR"},
                 {cmbeType, "TYPE"},     {cmbeDesign, "DESIGN"},       {cmbeMotorType, "MOTORTYPE"},
                 {cmbeGear, "GEAR"},     {cmbeDrive, "DRIVE"},         {aTipusCode, "MODEL_CODE"},
                 {eOrderCode, "ORDER_CODE"}};
    for (const auto &t : texts) {
        t.edit->setText(Value(d, t.field).toString());
        // A name longer than its box can be read in full in the tooltip.
        t.edit->setToolTip(t.edit->text());
    }
    eScore->SetValue(RowDouble(d, "SCORE"));
    // What btnOrderModifyClick kept wins over the record, so that a change of type does not lose
    // the number and the memo already on the page. An empty kept text falls back to the record's.
    eFACTORY_ORDER_NUMBER->setText(KeptFactoryOrderNumber.isEmpty() ? Value(d, "FACTORY_ORDER_NUMBER").toString()
                                                                    : KeptFactoryOrderNumber);
    aMemo->setPlainText(KeptMemo.isEmpty() ? Value(d, "MEMO").toString() : KeptMemo);
    // The record has one pair of margins, so the vehicle's boxes and the extras' boxes start from
    // the same values. On saving, the vehicle's pair goes back to the record, while the extras'
    // pair is written with each option row in AddOptionToOrder.
    tArreslent->SetValue(RowDouble(d, "ARRES_LENT"));
    tExtraArresLent->SetValue(RowDouble(d, "ARRES_LENT"));
    tArresfent->SetValue(RowDouble(d, "ARRES_FENT"));
    tExtraArresFent->SetValue(RowDouble(d, "ARRES_FENT"));
    chk_AllowVariableMargin->setChecked(!Value(d, "ALLOW_VARIABLE_MARGIN").toString().isEmpty());
    ceLIST_PRICE_BASE_NE->SetValue(RowDouble(d, "LIST_PRICE_BASE_NE"));
    ceLIST_PRICE_BASE_BR->SetValue(RowDouble(d, "LIST_PRICE_BASE_BR"));
    // The gross purchase prices are worked out from the stored net ones: net 1000 with 27 percent
    // VAT gives 1270, rounded to the decimals of the purchase currency. The purchase side and
    // PurcTaxRate must therefore be filled by now.
    const auto gross = [this](double net) {
        return qiro::vhc::RoundNcarAmount(CurrencyDecimals(SideCurrency(Purc)),
                                          qiro::vhc::NcarGrossFromNet(Decimal::FromDouble(net),
                                                                      Decimal::FromDouble(PurcTaxRate)))
            .ToDouble();
    };
    cePURCHASE_PRICE_BASE_NE->SetValue(RowDouble(d, "PURCHASE_PRICE_BASE_NE"));
    cePURCHASE_PRICE_BASE_BR->SetValue(gross(RowDouble(d, "PURCHASE_PRICE_BASE_NE")));
    cePURCHASE_PRICE_FIX_NE->SetValue(RowDouble(d, "PURCHASE_PRICE_FIX_NE"));
    cePURCHASE_PRICE_FIX_BR->SetValue(gross(RowDouble(d, "PURCHASE_PRICE_FIX_NE")));
    // A record without a responsible person gets the logged-in user, so a new order has one from
    // the start.
    const int responsible = Value(d, "FELELOS_USERID").toInt();
    if (responsible > 0) {
        QString name;
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->GetUserNameById(responsible, QString(), name);
        EditFelelos->setText(name);
        EditFelelos->SetCustomValue(responsible);
    } else if (Tdata_mod *dm = Tdata_mod::Instance()) {
        EditFelelos->setText(dm->LoggedUserData().displayname);
        EditFelelos->SetCustomValue(dm->LoggedUserData().id);
    }
}

// --- Prices ------------------------------------------------------------------------------------------

QString TfrmNcarOrder::Caption(QLabel *label) const
{
    // Takes the & of the shortcut letter out, so that the caption can be quoted in a message. A
    // null label gives an empty text.
    return label ? label->text().remove(u'&') : QString();
}

int TfrmNcarOrder::SideCurrency(const TSide &side) const
{
    return side.currency->KeyValue().toInt();
}

double TfrmNcarOrder::SideRate(const TSide &side) const
{
    return side.rate->Value();
}

// Adds up the four prices over the extras, the colour and the upholstery; the series are left out.
// An extra of net 100 and a colour of net 50 give a listNet of 150. A closed table counts as
// nothing.
qiro::vhc::TNcarOptionTotals TfrmNcarOrder::OptionTotals()
{
    qiro::vhc::TNcarOptionTotals t;
    for (TZMemTable *table : {memExtras.get(), memColor.get(), memCarpet.get()}) {
        if (!table->Active())
            continue;
        // The loop moves the table's cursor, and the grids and the delete button work on the
        // current row, so the place is remembered and restored. RecNo counts from 1; in an empty
        // table there is no place to go back to.
        const int keep = table->RecNo();
        for (table->First(); !table->Eof(); table->Next()) {
            t.listNet += Decimal::FromVariant(Value(table, "SELL_PRICE_NE"));
            t.listGross += Decimal::FromVariant(Value(table, "SELL_PRICE_BR"));
            t.purchaseNet += Decimal::FromVariant(Value(table, "PURC_PRICE_NE"));
            t.purchaseGross += Decimal::FromVariant(Value(table, "PURC_PRICE_BR"));
        }
        if (keep > 0 && keep <= table->RecordCount())
            table->SetRecNo(keep);
    }
    return t;
}

// Gives the price calculation its ways back into the form: fresh option sums, the writing of a
// changed VAT code to the option rows, and the conversion of the registration tax. The lambdas
// hold this, so the hooks are made anew for each call and not stored.
qiro::vhc::TNcarRecalcHooks TfrmNcarOrder::Hooks()
{
    qiro::vhc::TNcarRecalcHooks hooks;
    hooks.optionTotals = [this] { return OptionTotals(); };
    hooks.applyTaxChange = [this](F box) { ApplyTaxChange(box); };
    hooks.convertRegTax = [this](const Decimal &amount,
                                 const qiro::vhc::TNcarOrderCurrency &to) -> std::optional<Decimal> {
        // A failed conversion goes back as an empty optional and not as 0, so that it is not
        // mistaken for a tax of nothing. m_quietConversion is read at the moment of the call,
        // which lets RepeatRegTaxConversion turn the messages on for one run.
        double local = 0, converted = 0;
        if (!ConvertVhcCurrencyAmount(local, converted, m_prices.regVat.id, amount.ToDouble(),
                                      m_prices.regVat.rate.ToDouble(), m_prices.regVat.decimals, to.id,
                                      to.rate.ToDouble(), to.decimals, ServerNow(), m_quietConversion, 2))
            return std::nullopt;
        return Decimal::FromDouble(converted);
    };
    return hooks;
}

// Copies the page into m_prices: amounts, VAT rates, currencies and the settings that steer the
// calculation. The boxes are the master, so a value changed only in m_prices is lost at the next
// call unless PricesToEdits has shown it first.
void TfrmNcarOrder::PricesFromEdits()
{
    qiro::vhc::TNcarOrderPrices &p = m_prices;
    const struct
    {
        Decimal qiro::vhc::TNcarOrderPrices::*field;
        TZCurrencyEdit *edit;
    } fields[] = {{&qiro::vhc::TNcarOrderPrices::listBaseNet, ceLIST_PRICE_BASE_NE},
                  {&qiro::vhc::TNcarOrderPrices::listBaseGross, ceLIST_PRICE_BASE_BR},
                  {&qiro::vhc::TNcarOrderPrices::optionsListNet, ceOPTIONS_LIST_PRICE_NE},
                  {&qiro::vhc::TNcarOrderPrices::optionsListGross, ceOPTIONS_LIST_PRICE_BR},
                  {&qiro::vhc::TNcarOrderPrices::listFullNet, ceLIST_PRICE_FULL_NE},
                  {&qiro::vhc::TNcarOrderPrices::listFullGross, ceLIST_PRICE_FULL_BR},
                  {&qiro::vhc::TNcarOrderPrices::listWithRegNet, ceLIST_PRICE_FULL_WITH_REG_NE},
                  {&qiro::vhc::TNcarOrderPrices::listWithRegGross, ceLIST_PRICE_FULL_WITH_REG_BR},
                  {&qiro::vhc::TNcarOrderPrices::purchaseBaseNet, cePURCHASE_PRICE_BASE_NE},
                  {&qiro::vhc::TNcarOrderPrices::purchaseBaseGross, cePURCHASE_PRICE_BASE_BR},
                  {&qiro::vhc::TNcarOrderPrices::optionsPurchaseNet, ceOPTIONS_PURCHASE_PRICE_NE},
                  {&qiro::vhc::TNcarOrderPrices::optionsPurchaseGross, ceOPTIONS_PURCHASE_PRICE_BR},
                  {&qiro::vhc::TNcarOrderPrices::purchaseFullNet, cePURCHASE_PRICE_FULL_NE},
                  {&qiro::vhc::TNcarOrderPrices::purchaseFullGross, cePURCHASE_PRICE_FULL_BR},
                  {&qiro::vhc::TNcarOrderPrices::purchaseWithRegNet, cePURCHASE_PRICE_FULL_WITH_REG_NE},
                  {&qiro::vhc::TNcarOrderPrices::purchaseWithRegGross, cePURCHASE_PRICE_FULL_WITH_REG_BR},
                  {&qiro::vhc::TNcarOrderPrices::purchaseFixNet, cePURCHASE_PRICE_FIX_NE},
                  {&qiro::vhc::TNcarOrderPrices::purchaseFixGross, cePURCHASE_PRICE_FIX_BR},
                  {&qiro::vhc::TNcarOrderPrices::regTaxNet, ceREG_VAT_PRICE_NE},
                  {&qiro::vhc::TNcarOrderPrices::regTaxGross, ceREG_VAT_PRICE_BR},
                  {&qiro::vhc::TNcarOrderPrices::marginBelow, tArreslent},
                  {&qiro::vhc::TNcarOrderPrices::marginAbove, tArresfent},
                  {&qiro::vhc::TNcarOrderPrices::extraMarginBelow, tExtraArresLent},
                  {&qiro::vhc::TNcarOrderPrices::extraMarginAbove, tExtraArresFent}};
    for (const auto &f : fields)
        p.*f.field = Dec(f.edit);
    p.sellTaxRate = Decimal::FromDouble(SellTaxRate);
    p.purcTaxRate = Decimal::FromDouble(PurcTaxRate);
    p.regVatTaxRate = Decimal::FromDouble(RegVatTaxRate);
    // Needed beside the rate, because a code of 0 percent and no code at all both give a rate of
    // 0.
    p.regVatTaxSet = RegVat.tax->CustomValue().toInt() > 0;
    // Packs a side into id, rate and decimals. A side without a currency goes as id 0 with two
    // decimals.
    const auto currency = [](const TSide &s, const TfrmNcarOrder *f) {
        const int id = f->SideCurrency(s);
        return qiro::vhc::TNcarOrderCurrency{id, Decimal::FromDouble(f->SideRate(s)), CurrencyDecimals(id)};
    };
    p.sell = currency(Sell, this);
    p.purchase = currency(Purc, this);
    p.regVat = currency(RegVat, this);
    p.homeCurrencyId = HomeCurrencyId();
    p.inverseRate = Flag("inverse_rate");
    // checkedId is -1 when no button is checked; max turns that into 0, so the cast never gets a
    // negative number.
    p.calculated = static_cast<qiro::vhc::TNcarCalcField>(std::max(0, rgrpCalculatedFieldButtons->checkedId()));
    p.separateExtraMargin = MarginHandling == u"E";
    p.editAllowed = EditAllowed;
}

// The counterpart of PricesFromEdits, with the same pairs of box and price. A pair added to one
// list has to be added to the other, or the amount would be shown but never read back, or read but
// never shown.
void TfrmNcarOrder::PricesToEdits()
{
    const qiro::vhc::TNcarOrderPrices &p = m_prices;
    const struct
    {
        TZCurrencyEdit *edit;
        const Decimal &value;
    } fields[] = {{ceLIST_PRICE_BASE_NE, p.listBaseNet},
                  {ceLIST_PRICE_BASE_BR, p.listBaseGross},
                  {ceOPTIONS_LIST_PRICE_NE, p.optionsListNet},
                  {ceOPTIONS_LIST_PRICE_BR, p.optionsListGross},
                  {ceLIST_PRICE_FULL_NE, p.listFullNet},
                  {ceLIST_PRICE_FULL_BR, p.listFullGross},
                  {ceLIST_PRICE_FULL_WITH_REG_NE, p.listWithRegNet},
                  {ceLIST_PRICE_FULL_WITH_REG_BR, p.listWithRegGross},
                  {cePURCHASE_PRICE_BASE_NE, p.purchaseBaseNet},
                  {cePURCHASE_PRICE_BASE_BR, p.purchaseBaseGross},
                  {ceOPTIONS_PURCHASE_PRICE_NE, p.optionsPurchaseNet},
                  {ceOPTIONS_PURCHASE_PRICE_BR, p.optionsPurchaseGross},
                  {cePURCHASE_PRICE_FULL_NE, p.purchaseFullNet},
                  {cePURCHASE_PRICE_FULL_BR, p.purchaseFullGross},
                  {cePURCHASE_PRICE_FULL_WITH_REG_NE, p.purchaseWithRegNet},
                  {cePURCHASE_PRICE_FULL_WITH_REG_BR, p.purchaseWithRegGross},
                  {cePURCHASE_PRICE_FIX_NE, p.purchaseFixNet},
                  {cePURCHASE_PRICE_FIX_BR, p.purchaseFixGross},
                  {ceREG_VAT_PRICE_NE, p.regTaxNet},
                  {ceREG_VAT_PRICE_BR, p.regTaxGross},
                  {tArreslent, p.marginBelow},
                  {tArresfent, p.marginAbove},
                  {tExtraArresLent, p.extraMarginBelow},
                  {tExtraArresFent, p.extraMarginAbove}};
    for (const auto &f : fields)
        f.edit->SetValue(f.value.ToDouble());
    lbLIST_CURRENCY[3]->setText(p.listWithRegFailed ? QStringLiteral("???") : CurrencyCode(p.sell.id));
    lbPURCHASE_CURRENCY[3]->setText(p.purchaseWithRegFailed ? QStringLiteral("???") : CurrencyCode(p.purchase.id));
    const qiro::vhc::TNcarPriceLabels red = qiro::vhc::NcarPriceLabels(p);
    const auto colour = [](QLabel *l, bool isRed) {
        l->setStyleSheet(isRed ? QStringLiteral("color: red;") : QString());
    };
    // The label in slot 3 turns red for its own reason or for its side's; the others follow their
    // side alone.
    for (int i = 0; i < 4; ++i)
        colour(lbLIST_CURRENCY[i], i == 3 ? red.listWithRegRed || red.listRed : red.listRed);
    for (int i = 0; i < 5; ++i)
        colour(lbPURCHASE_CURRENCY[i], i == 3 ? red.purchaseWithRegRed || red.purchaseRed : red.purchaseRed);
    colour(lbREG_VAT_PRICE_CURRENCY, red.regTaxRed);
}

void TfrmNcarOrder::ShowCurrencyCodes()
{
    for (QLabel *l : lbLIST_CURRENCY)
        l->setText(CurrencyCode(SideCurrency(Sell)));
    for (QLabel *l : lbPURCHASE_CURRENCY)
        l->setText(CurrencyCode(SideCurrency(Purc)));
    lbREG_VAT_PRICE_CURRENCY->setText(CurrencyCode(SideCurrency(RegVat)));
    // Each price in its own currency's decimals and amount format.
    const auto decimals = [](TZCurrencyEdit *e, int d) { SetVhcAmountDecimals(e, d); };
    const int sell = CurrencyDecimals(SideCurrency(Sell)), purc = CurrencyDecimals(SideCurrency(Purc)),
              reg = CurrencyDecimals(SideCurrency(RegVat));
    // aExtraPrice is among the sell side's boxes because the price asked for an extra is a gross
    // sell price in the order's sell currency.
    for (TZCurrencyEdit *e : {ceLIST_PRICE_BASE_NE, ceLIST_PRICE_BASE_BR, ceOPTIONS_LIST_PRICE_NE,
                              ceOPTIONS_LIST_PRICE_BR, ceLIST_PRICE_FULL_NE, ceLIST_PRICE_FULL_BR,
                              ceLIST_PRICE_FULL_WITH_REG_NE, ceLIST_PRICE_FULL_WITH_REG_BR, aExtraPrice})
        decimals(e, sell);
    for (TZCurrencyEdit *e : {cePURCHASE_PRICE_BASE_NE, cePURCHASE_PRICE_BASE_BR, ceOPTIONS_PURCHASE_PRICE_NE,
                              ceOPTIONS_PURCHASE_PRICE_BR, cePURCHASE_PRICE_FULL_NE, cePURCHASE_PRICE_FULL_BR,
                              cePURCHASE_PRICE_FULL_WITH_REG_NE, cePURCHASE_PRICE_FULL_WITH_REG_BR,
                              cePURCHASE_PRICE_FIX_NE, cePURCHASE_PRICE_FIX_BR})
        decimals(e, purc);
    decimals(ceREG_VAT_PRICE_NE, reg);
    decimals(ceREG_VAT_PRICE_BR, reg);
}

// Opens and locks the controls to fit the order. If it may not be edited, whatever changes prices
// or equipment is shut. Otherwise NcarOrderEditState decides from m_prices, which is why the page
// is read into it first. It has to be called after a change of the calculated field, a VAT code, a
// currency or the equipment.
void TfrmNcarOrder::UpdateEditState()
{
    ChB_PriceMayChange->setChecked(EditAllowed);
    QList<QWidget *> editable;
    for (const auto &[edit, field] : m_priceEdits)
        editable << edit;
    if (!EditAllowed) {
        for (QWidget *w : editable)
            static_cast<TZCurrencyEdit *>(w)->SetSoftDisabled(true);
        for (QWidget *w : std::initializer_list<QWidget *>{rgrpCalculatedField, ButtonExtraIns, ButtonExtraDel,
                                                           cmbeColor, cmbeCarpet, btnSetMultipleColour,
                                                           Sell.modify, Purc.modify, RegVat.modify, Sell.tax,
                                                           Purc.tax, RegVat.tax})
            w->setEnabled(false);
        return;
    }
    PricesFromEdits();
    const qiro::vhc::TNcarOrderEditState s = qiro::vhc::NcarOrderEditState(m_prices);
    // Inserting also needs something to insert, so the button stays off while the list is closed
    // or empty, even if the prices would allow it.
    ButtonExtraIns->setEnabled(s.extraButtons && memOptions->Active() && !memOptions->IsEmpty());
    ButtonExtraDel->setEnabled(s.extraButtons);
    Purc.modify->setEnabled(s.modifyPurcCurrency);
    Sell.modify->setEnabled(s.modifySellCurrency);
    RegVat.modify->setEnabled(s.modifyRegVatCurrency);
    const auto open = [](TZCurrencyEdit *e, bool on) { e->SetSoftDisabled(!on); };
    open(ceREG_VAT_PRICE_NE, s.regTaxNet);
    open(cePURCHASE_PRICE_BASE_NE, s.purchaseBase);
    open(cePURCHASE_PRICE_BASE_BR, s.purchaseBase);
    open(cePURCHASE_PRICE_FULL_WITH_REG_NE, s.purchaseWithReg);
    open(cePURCHASE_PRICE_FULL_WITH_REG_BR, s.purchaseWithReg);
    open(tArreslent, s.margins);
    open(tArresfent, s.margins);
    open(tExtraArresLent, s.extraMargins);
    open(tExtraArresFent, s.extraMargins);
    open(ceLIST_PRICE_BASE_NE, s.listBase);
    open(ceLIST_PRICE_BASE_BR, s.listBase);
    open(ceLIST_PRICE_FULL_WITH_REG_NE, s.listWithReg);
    open(ceLIST_PRICE_FULL_WITH_REG_BR, s.listWithReg);
    const bool fixed = Flag("ncar_purchase_price_fix_enabled");
    // With colour variants ApplyMultipleColourState empties and hides the fixed purchase price, so
    // the boxes are locked here as well.
    open(cePURCHASE_PRICE_FIX_NE, fixed && !Variants);
    open(cePURCHASE_PRICE_FIX_BR, fixed && !Variants);
}

// Leads from a changed box to new prices: the box is translated into a price field, the page is
// read into m_prices, the calculation runs with that field as the cause, and the result is shown.
// Callers also use a box just to name a cause: ceOPTIONS_LIST_PRICE_NE stands for a change in the
// equipment, though nobody types in it.
void TfrmNcarOrder::calculatePrices(QWidget *changed)
{
    // While Calculating is set the call comes from inside a loading or another calculation, and a
    // second round would work on half-filled boxes.
    if (Calculating || !EditAllowed)
        return;
    QScopedValueRollback<bool> calculating(Calculating, true);
    F field = F::None;
    for (const auto &[edit, f] : m_priceEdits)
        if (edit == changed)
            field = f;
    if (changed == Sell.tax)
        field = F::SellTax;
    else if (changed == Purc.tax)
        field = F::PurcTax;
    else if (changed == RegVat.tax)
        field = F::RegVatTax;
    else if (changed == ceOPTIONS_LIST_PRICE_NE || changed == ceOPTIONS_PURCHASE_PRICE_NE)
        field = F::Options;
    PricesFromEdits();
    qiro::vhc::RecalculateNcarPrices(m_prices, field, Hooks());
    PricesToEdits();
}

// Called back by the calculation, through Hooks, when a VAT code has changed. The code is written
// to the option rows on the server and the rows are read back, so that the sums taken from
// OptionTotals afterwards match it. A side left without a code is reported and nothing is sent.
void TfrmNcarOrder::ApplyTaxChange(F box)
{
    TSide &side = box == F::SellTax ? Sell : Purc;
    if (side.tax->CustomValue().toInt() <= 0) {
        Fail(2205198, "%s kötelező!", side.tab, side.tax,
             qiro::vhc::NcarOrderCheckArgument(pctrlAdditionalDatas->tabText(pctrlAdditionalDatas->indexOf(side.tab)),
                                               Caption(side.taxLabel)));
        return;
    }
    try {
        // Only the side that changed sends its code; the parameter of the other one is null.
        RunRegisterProc(QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_UPD_TAX"),
                        {{QStringLiteral("pHEAD_ID"), HeadId},
                         {QStringLiteral("pSELL_TAX_ID"), box == F::SellTax ? KeyOrNull(Sell.tax->CustomValue().toInt()) : QVariant()},
                         {QStringLiteral("pPURC_TAX_ID"), box == F::PurcTax ? KeyOrNull(Purc.tax->CustomValue().toInt()) : QVariant()}});
    } catch (const EZClientDBError &e) {
        // The code is taken from the exception or, if that holds 0, from the message text. -20900
        // is shown to the user and ends here; any other database error goes on to the caller.
        const QString message = QString::fromUtf8(e.what());
        if ((e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message)) != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
        return;
    }
    ReloadOptionRows();
}

// Sends VAT, currency, rate and plan of both sides to the server for the option rows and reads the
// rows back. Both sides must be complete. The rate must not be 0 even on the daily plan, since
// here it is sent as a number in either case. False means that a message was shown and the rows
// were not reloaded.
bool TfrmNcarOrder::ApplyCurrencyChange(bool sellChanged)
{
    for (TSide *side : {&Sell, &Purc}) {
        const QString tab = pctrlAdditionalDatas->tabText(pctrlAdditionalDatas->indexOf(side->tab));
        if (side->tax->CustomValue().toInt() <= 0)
            return Fail(2205198, "%s kötelező!", side->tab, side->tax,
                        qiro::vhc::NcarOrderCheckArgument(tab, Caption(side->taxLabel)));
        if (SideCurrency(*side) <= 0)
            return Fail(2205198, "%s kötelező!", side->tab, side->currency,
                        qiro::vhc::NcarOrderCheckArgument(tab, Caption(side->currencyLabel)));
        if (SideRate(*side) == 0)
            return Fail(2205198, "%s kötelező!", side->tab, side->rate,
                        qiro::vhc::NcarOrderCheckArgument(tab, Caption(side->rateLabel)));
    }
    try {
        // The last two parameters mirror each other: a new sell currency sends 3 as the field to
        // modify and 1 as the one to recalculate, a new purchase currency sends 1 and 3.
        RunRegisterProc(
            QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE_TMP_UPD_CUR"),
            {{QStringLiteral("pHEAD_ID"), HeadId},
             {QStringLiteral("pSELL_TAX_ID"), KeyOrNull(Sell.tax->CustomValue().toInt())},
             {QStringLiteral("pSELL_CURRENCY_ID"), KeyOrNull(SideCurrency(Sell))},
             {QStringLiteral("pSELL_CURRENCY_RATE"), SideRate(Sell)},
             {QStringLiteral("pPURC_TAX_ID"), KeyOrNull(Purc.tax->CustomValue().toInt())},
             {QStringLiteral("pPURC_CURRENCY_ID"), KeyOrNull(SideCurrency(Purc))},
             {QStringLiteral("pPURC_CURRENCY_RATE"), SideRate(Purc)},
             {QStringLiteral("pSELL_CURRENCY_RATE_DAILY"), Sell.daily->isChecked() ? QVariant(1) : QVariant()},
             {QStringLiteral("pPURC_CURRENCY_RATE_DAILY"), Purc.daily->isChecked() ? QVariant(1) : QVariant()},
             {QStringLiteral("pFIELD_ID_TO_MODIFY"), sellChanged ? 3 : 1},
             {QStringLiteral("pFIELD_ID_TO_RECALCULATE"), sellChanged ? 1 : 3}});
    } catch (const EZClientDBError &e) {
        // Handled as in ApplyTaxChange, except that false tells ModifyCurrency not to calculate
        // with rows that were not updated.
        const QString message = QString::fromUtf8(e.what());
        if ((e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message)) != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
        return false;
    }
    ReloadOptionRows();
    return true;
}

void TfrmNcarOrder::ChooseTax(TSide &side)
{
    if (!EditAllowed)
        return;
    QString name = side.tax->text(), memo;
    double rate = 0;
    // Name, memo and rate come back through the references. An id of 0 or less is no choice and
    // leaves the side untouched.
    const int id = ChooseTaxCode(side.tax->CustomValue().toInt(), false, false, false, name, memo, rate);
    if (id <= 0)
        return;
    {
        // Covers only the filling of the side and must be over before calculatePrices below, which
        // does nothing while the flag is set. Code, name and rate change together, so the
        // calculation never sees a new code with the old rate.
        QScopedValueRollback<bool> calculating(Calculating, true);
        side.tax->setText(name);
        side.tax->SetCustomValue(id);
        (&side == &Sell ? SellTaxRate : &side == &Purc ? PurcTaxRate : RegVatTaxRate) = rate;
    }
    UpdateEditState();
    calculatePrices(side.tax);
}

// Asks for currency, rate and plan and carries the change through. The registration tax is a
// single amount on the page and is converted right here. For sell and purchase the option rows on
// the server have to change first, and only then are the prices calculated.
void TfrmNcarOrder::ModifyCurrency(TSide &side)
{
    int currency = SideCurrency(side);
    double rate = SideRate(side);
    bool daily = side.daily->isChecked();
    // EditVhcCurrencyRate changes the three variables in place, so the old values are kept for
    // comparison. If nothing differs, nothing is converted or sent, which spares the amounts
    // another rounding.
    const int oldCurrency = currency;
    const double oldRate = rate;
    const bool oldDaily = daily;
    if (!EditVhcCurrencyRate(currency, rate, daily) ||
        (currency == oldCurrency && rate == oldRate && daily == oldDaily))
        return;
    if (&side == &RegVat) {
        // The tax keeps its amount: it is converted into the new currency first.
        double local = 0, converted = 0;
        // With no tax there is nothing to convert and converted stays 0. A failed conversion
        // returns before the side is touched, so the amount and its currency still belong
        // together.
        const double net = ceREG_VAT_PRICE_NE->Value();
        if (net != 0 && !ConvertVhcCurrencyAmount(local, converted, oldCurrency, net, oldRate,
                                                  CurrencyDecimals(oldCurrency), currency, rate,
                                                  CurrencyDecimals(currency), ServerNow(), false, 2))
            return;
        SetSideRate(side, currency, daily ? 0 : rate);
        // On the daily plan SetSideRate has just put in a rate it looked up itself; the rate
        // accepted in the dialog takes its place.
        side.rate->SetValue(rate);
        ceREG_VAT_PRICE_NE->SetValue(converted);
        UpdateEditState();
        ShowCurrencyCodes();
        calculatePrices(ceREG_VAT_PRICE_NE);
        return;
    }
    SetSideRate(side, currency, daily ? 0 : rate);
    // The same as for the registration tax: the accepted rate is shown, whichever plan was chosen.
    side.rate->SetValue(rate);
    UpdateEditState();
    ShowCurrencyCodes();
    const bool sell = &side == &Sell;
    if (!ApplyCurrencyChange(sell))
        return;
    // The calculation starts from the side that kept its currency: after a new sell currency from
    // the purchase base price, after a new purchase currency from the list base price. The second
    // call goes through the sums of the options, whose rows have just been read back.
    calculatePrices(sell ? cePURCHASE_PRICE_BASE_NE : ceLIST_PRICE_BASE_NE);
    calculatePrices(sell ? ceOPTIONS_PURCHASE_PRICE_NE : ceOPTIONS_LIST_PRICE_NE);
}

// Runs the totals once more with the conversion's messages turned on. The rollback makes it quiet
// again, so ordinary calculations do not interrupt the user with the same message each time.
void TfrmNcarOrder::RepeatRegTaxConversion()
{
    QScopedValueRollback<bool> loud(m_quietConversion, false);
    PricesFromEdits();
    qiro::vhc::CalcNcarTotals(m_prices, Hooks());
    PricesToEdits();
}

// Opens the registration tax calculator with the fuel, capacity and emission data that LoadOrder's
// query brought along, and does nothing if it is not confirmed.
void TfrmNcarOrder::CalcRegTax()
{
    TVhcRegTaxCalc calc;
    calc.owner = this;
    calc.amount = ceREG_VAT_PRICE_BR->Value();
    calc.categoryCode = Value(memData.get(), "FAJTA_VALUE").toString();
    calc.fuelName = Value(memData.get(), "FUEL_DESC").toString();
    calc.fuelId = Value(memData.get(), "FUEL_ID").toInt();
    calc.cylinderCapacity = RowDouble(memData.get(), "ENGINE_CYLINDER_CAPACITY");
    calc.environmentClass = Value(memData.get(), "ENVIRONMENT_RATE").toString();
    calc.emissionStandard = Value(memData.get(), "EXHAUST_EMISSION_STANDARD").toString();
    if (!ShowVhcRegTaxCalc(calc))
        return;
    // The calculator gives one amount, which goes into both the net and the gross box. After that
    // only the totals are worked out again, with no price field named as changed.
    ceREG_VAT_PRICE_NE->SetValue(calc.amount);
    ceREG_VAT_PRICE_BR->SetValue(calc.amount);
    Calculating = false;
    PricesFromEdits();
    qiro::vhc::CalcNcarTotals(m_prices, Hooks());
    PricesToEdits();
}

// --- Equipment -------------------------------------------------------------------------------------

bool TfrmNcarOrder::Fail(int textId, const char *text, QWidget *tab, QWidget *focus, const QString &arg)
{
    // Shows one complaint and returns false in every case, so that a check can end with return
    // Fail(...). An argument, if there is one, is put into the text in place of %s.
    QString message = Text(textId, text);
    if (!arg.isEmpty())
        message = FormatB(message, {arg});
    // The tab is opened before the message, so the user can see the place it speaks of behind it.
    if (tab)
        pctrlAdditionalDatas->setCurrentWidget(tab);
    AppMessageDlg(message, mtWarning, mbOK);
    // Only after the message has been closed, because a message box takes the focus while it is
    // open.
    if (focus)
        focus->setFocus();
    return false;
}

// An option row carries VAT, currency and rate of both sides, so none can be added before these
// are set. The first thing missing is reported, sell before purchase. Unlike ApplyCurrencyChange,
// a rate of 0 is refused only on the fixed plan.
bool TfrmNcarOrder::CheckVatAndCurrency()
{
    for (TSide *side : {&Sell, &Purc}) {
        const QString tab = pctrlAdditionalDatas->tabText(pctrlAdditionalDatas->indexOf(side->tab));
        if (side->tax->CustomValue().toInt() <= 0)
            return Fail(2205198, "%s kötelező!", side->tab, side->tax,
                        qiro::vhc::NcarOrderCheckArgument(tab, Caption(side->taxLabel)));
        if (SideCurrency(*side) <= 0)
            return Fail(2205198, "%s kötelező!", side->tab, side->currency,
                        qiro::vhc::NcarOrderCheckArgument(tab, Caption(side->currencyLabel)));
        if (side->fixed->isChecked() && SideRate(*side) == 0)
            return Fail(2205198, "%s kötelező!", side->tab, side->rate,
                        qiro::vhc::NcarOrderCheckArgument(tab, Caption(side->rateLabel)));
    }
    return true;
}

// Converts one price of the current memOptions row from the option's own currency into the
// order's. A row without a currency is taken to be in the order's currency already and passes
// unchanged, and a stored rate of 0 means the daily one. If the conversion fails, amount keeps its
// old value.
bool TfrmNcarOrder::OptionPriceToOrderCurrency(bool sell, double &amount, bool quiet)
{
    const int currency = Value(memOptions.get(), sell ? "SELL_CURRENCY_ID" : "PURC_CURRENCY_ID").toInt();
    if (currency == 0)
        return true;
    double rate = RowDouble(memOptions.get(), sell ? "SELL_CURRENCY_RATE" : "PURC_CURRENCY_RATE");
    if (rate == 0)
        rate = DailyRate(currency);
    const TSide &side = sell ? Sell : Purc;
    double local = 0, converted = 0;
    if (!ConvertVhcCurrencyAmount(local, converted, currency, amount, rate, CurrencyDecimals(currency),
                                  SideCurrency(side), SideRate(side), CurrencyDecimals(SideCurrency(side)),
                                  ServerNow(), quiet, 2))
        return false;
    amount = converted;
    return true;
}

// Moves the current row from one table to the other: onto the order with the item id the server
// gave, off it with item id 0. The prices are passed separately because the two tables hold them
// in different currencies, the order's in memExtras and the option's own in memOptions.
void TfrmNcarOrder::MoveOptionRow(TZMemTable &from, TZMemTable &to, int itemId, const double prices[4])
{
    static const char *const copied[] = {"OPTIONS_ID",       "OPTIONS_TYPE",       "OPTIONS_NAME",
                                         "OPTIONS_NOTE",     "OPTIONS_CODE",       "OPTIONS_CODE2",
                                         "EOC_CODE",         "DOE_CODE",           "VISTA_NAME",
                                         "SELL_TAX_ID",      "SELL_CURRENCY_ID",   "SELL_CURRENCY_RATE",
                                         "PURC_TAX_ID",      "PURC_CURRENCY_ID",   "PURC_CURRENCY_RATE",
                                         "ARRES_FENT",       "ARRES_LENT",         "KOTELEZO_EXTRA_ID"};
    // A table that was never filled, such as the option list of an order with no known type, has
    // no fields yet and takes over the structure of the other one.
    if (!to.Active()) {
        TZMemTable::CopyStructure(&from, &to);
        to.Open();
    }
    QVariantMap values;
    for (const char *field : copied)
        values.insert(QLatin1String(field), Value(&from, field));
    const QVariant optionId = values.value(QStringLiteral("OPTIONS_ID"));
    to.Append();
    // A field the target lacks is skipped, so the two tables need not have the same columns.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (TField *f = to.FindField(it.key()))
            f->SetValue(it.value());
    const char *priceFields[] = {"SELL_PRICE_NE", "SELL_PRICE_BR", "PURC_PRICE_NE", "PURC_PRICE_BR"};
    for (int i = 0; i < 4; ++i)
        if (TField *f = to.FindField(QLatin1String(priceFields[i])))
            f->SetValue(prices[i]);
    // A row on the order carries the order's head id and its own item id; an option only on offer
    // has 0 in both.
    if (TField *f = to.FindField(QStringLiteral("HEAD_ID")))
        f->SetValue(itemId ? QVariant(HeadId) : QVariant(0));
    if (TField *f = to.FindField(QStringLiteral("ITEM_ID")))
        f->SetValue(itemId);
    to.Post();
    to.Locate(QStringLiteral("OPTIONS_ID"), optionId, 0);
    // Deletes the row that was copied. It is the current one, so the caller must have placed the
    // cursor on the option, and nothing above may move the cursor of from.
    from.Delete();
}

// Puts the current option on the order, first on the server and then in the local tables, so a
// refused insert leaves both lists as they were. The sell price arrives gross and already in the
// order's currency, while the purchase price is converted here. Both net prices are worked back
// from the gross ones: 1270 with 27 percent VAT gives 1000.
bool TfrmNcarOrder::AddOptionToOrder(const QString &kind, double grossSellPrice)
{
    const double sellNet = VhcNetFromGross(grossSellPrice, SellTaxRate);
    double purchaseGross = RowDouble(memOptions.get(), "PURC_PRICE_BR");
    if (!OptionPriceToOrderCurrency(false, purchaseGross, false))
        return false;
    const double purchaseNet = VhcNetFromGross(purchaseGross, PurcTaxRate);
    TNcarOptionsPriceInsert row;
    row.headId = HeadId;
    row.orderQuantity = 0;
    row.optionsId = Value(memOptions.get(), "OPTIONS_ID").toInt();
    row.optionsType = kind;
    row.position = 1;
    row.mandatoryExtraId = Value(memOptions.get(), "KOTELEZO_EXTRA_ID").toInt();
    row.lowerMargin = tExtraArresLent->Value();
    row.upperMargin = tExtraArresFent->Value();
    row.purchase = {Purc.tax->CustomValue().toInt(), SideCurrency(Purc), SideRate(Purc), Purc.daily->isChecked(),
                    purchaseNet, purchaseGross};
    row.sell = {Sell.tax->CustomValue().toInt(), SideCurrency(Sell), SideRate(Sell), Sell.daily->isChecked(),
                sellNet, grossSellPrice};
    int itemId = 0;
    // ButtonExtraDelClick deletes a row by its item id, so an insert that brings no positive id
    // counts as failed.
    if (!InsertNcarOptionsPriceTmp(row, itemId) || itemId <= 0)
        return false;
    const double prices[4] = {sellNet, grossSellPrice, purchaseNet, purchaseGross};
    // Has to happen while the option is still the current row of memOptions, because MoveOptionRow
    // deletes it from there.
    CatalogueExtraPrices.insert(row.optionsId,
                                {RowDouble(memOptions.get(), "SELL_PRICE_NE"), RowDouble(memOptions.get(), "SELL_PRICE_BR"),
                                 RowDouble(memOptions.get(), "PURC_PRICE_NE"), RowDouble(memOptions.get(), "PURC_PRICE_BR")});
    // Both grids are detached while the rows change. The guard attaches them again on any way out,
    // an exception included.
    tvExtras->SetDataSource(nullptr);
    tvOptions->SetDataSource(nullptr);
    const auto reattach = qScopeGuard([this] {
        tvExtras->SetDataSource(dsExtras.get());
        tvOptions->SetDataSource(dsOptions.get());
    });
    MoveOptionRow(*memOptions, *memExtras, itemId, prices);
    return true;
}

// Adds options in one of two ways. When modifying an order, with UseNchPrice off or with the price
// box checked, it takes the focused option only and opens the price entry, which
// ButtonRendelesArOKClick finishes. Otherwise all selected options go onto the order at once, each
// at its own price converted to the order's currency.
void TfrmNcarOrder::ButtonExtraInsClick()
{
    if (!EditAllowed || !memOptions->Active() || memOptions->IsEmpty() || !CheckVatAndCurrency())
        return;
    // A sorted grid shows its rows in another order than the table holds them.
    const int focused = tvOptions->FocusedRowIndex();
    // Positions count from 0 and records from 1, so position 4 is record 5. Without a focused row
    // the cursor stays where it is.
    if (const int position = focused >= 0 ? tvOptions->RowPosition(focused) : -1; position >= 0)
        memOptions->SetRecNo(position + 1);
    if (OrderFormMode == 1 || !UseNchPrice || chk_extra_price_edit->isChecked()) {
        // Rows of kind C are colours. They are not added as extras, since the order's colour comes
        // from its own chooser.
        if (Value(memOptions.get(), "OPTIONS_TYPE").toString() == u"C") {
            tvOptions->setFocus();
            return;
        }
        double price = RowDouble(memOptions.get(), "SELL_PRICE_BR");
        if (!OptionPriceToOrderCurrency(true, price, false))
            return;
        // Marks that the price of an extra is awaited. ButtonRendelesArOKClick adds the option
        // only if it finds this mark, and clears it before adding, so one price entry adds one
        // extra.
        PendingExtraPrice = 3;
        PanelRendelesAr->show();
        aExtraPrice->SetValue(price);
        PanelRendelesMuvelet->setEnabled(false);
        ButtonRendelesArOK->setDefault(true);
        aExtraPrice->setFocus();
        aExtraPrice->selectAll();
        return;
    }
    // The selection is in the order shown on the screen, so each row is translated into its
    // position in the table. With nothing selected the focused row is taken, and failing that the
    // first.
    QList<int> rows;
    for (const QModelIndex &i : tvOptions->selectionModel() ? tvOptions->selectionModel()->selectedRows()
                                                            : QModelIndexList())
        if (const int position = tvOptions->RowPosition(i.row()); position >= 0)
            rows << position;
    if (rows.isEmpty())
        rows << std::max(0, focused >= 0 ? tvOptions->RowPosition(focused) : 0);
    QList<int> optionIds;
    // The positions are turned into option ids before anything is added, because each added option
    // leaves memOptions and the rows behind it move up. With positions 2 and 3 chosen, adding the
    // first would bring the second to position 2, and position 3 would be a different option.
    for (int r : rows) {
        memOptions->SetRecNo(r + 1);
        optionIds << Value(memOptions.get(), "OPTIONS_ID").toInt();
    }
    bool all = true;
    for (int optionId : optionIds) {
        if (!memOptions->Locate(QStringLiteral("OPTIONS_ID"), optionId, 0))
            continue;
        double price = RowDouble(memOptions.get(), "SELL_PRICE_BR");
        // The first failure ends the loop. Options added before it stay on the order, and the
        // prices are calculated with them below.
        if (!OptionPriceToOrderCurrency(true, price, false) || !AddOptionToOrder(QStringLiteral("E"), price)) {
            all = false;
            break;
        }
    }
    if (all || !optionIds.isEmpty())
        calculatePrices(ceOPTIONS_LIST_PRICE_NE);
    // The focused option has left the list, so the row now in its place is selected, or the last
    // one: with row 7 focused before and 5 options left, row 4.
    if (memOptions->Active() && !memOptions->IsEmpty())
        SelectGridRow(tvOptions, std::min(std::max(0, focused), memOptions->RecordCount() - 1));
    UpdateEditState();
    tvOptions->setFocus();
}

// Finishes what ButtonExtraInsClick began: the option standing current in memOptions goes onto the
// order at the gross price the user confirmed. If VAT or currency is missing, the panel stays open
// and the mark stays set, so the user can complete them and confirm again.
void TfrmNcarOrder::ButtonRendelesArOKClick()
{
    if (!CheckVatAndCurrency())
        return;
    PanelRendelesMuvelet->setEnabled(true);
    PanelRendelesAr->hide();
    if (PendingExtraPrice == 3) {
        PendingExtraPrice = 0;
        if (AddOptionToOrder(QStringLiteral("E"), aExtraPrice->Value()))
            calculatePrices(ceOPTIONS_LIST_PRICE_NE);
    }
    UpdateEditState();
    tvOptions->setFocus();
}

void TfrmNcarOrder::ButtonRendelesArMegsemClick()
{
    // Nothing has been written before the price is confirmed, so clearing the mark is all it takes
    // to give up the insertion.
    PendingExtraPrice = 0;
    PanelRendelesMuvelet->setEnabled(true);
    PanelRendelesAr->hide();
    tvOptions->setFocus();
}

// Takes the focused extra off the order, on the server by its item id and then in the tables, and
// offers it among the options again. The sums are calculated after the move, since OptionTotals
// adds up what is left in memExtras.
void TfrmNcarOrder::ButtonExtraDelClick()
{
    if (!EditAllowed || !memExtras->Active() || memExtras->IsEmpty())
        return;
    const int focused = std::max(0, tvExtras->FocusedRowIndex());
    // With no focused row both calls fall back to 0, which makes the first extra, record 1, the
    // one to go.
    memExtras->SetRecNo(std::max(0, tvExtras->RowPosition(focused)) + 1);
    DeleteNcarOptionsPriceTmp(HeadId, QStringLiteral("E"), Value(memExtras.get(), "ITEM_ID").toInt());
    // An extra of the order read from the server carries the order's currencies with its
    // prices; one put on here still carries the option's, so its catalogue prices go back.
    std::array<double, 4> prices = {RowDouble(memExtras.get(), "SELL_PRICE_NE"), RowDouble(memExtras.get(), "SELL_PRICE_BR"),
                                    RowDouble(memExtras.get(), "PURC_PRICE_NE"), RowDouble(memExtras.get(), "PURC_PRICE_BR")};
    // An entry exists only for an extra added here since the last ReloadOptionRows; the others go
    // back with the prices just read. take also removes the entry, so it does not outlive the
    // extra on the order.
    if (const int optionId = Value(memExtras.get(), "OPTIONS_ID").toInt(); CatalogueExtraPrices.contains(optionId))
        prices = CatalogueExtraPrices.take(optionId);
    {
        tvExtras->SetDataSource(nullptr);
        tvOptions->SetDataSource(nullptr);
        const auto reattach = qScopeGuard([this] {
            tvExtras->SetDataSource(dsExtras.get());
            tvOptions->SetDataSource(dsOptions.get());
        });
        MoveOptionRow(*memExtras, *memOptions, 0, prices.data());
    }
    calculatePrices(ceOPTIONS_LIST_PRICE_NE);
    if (!memExtras->IsEmpty())
        SelectGridRow(tvExtras, std::min(focused, memExtras->RecordCount() - 1));
    UpdateEditState();
    tvExtras->setFocus();
}

// Adds the extra that the chosen colour or upholstery requires. It does nothing if none is
// required, if the extra is already among the extras or the series, or if the option list does not
// hold it. The rest is left to ButtonExtraInsClick, so here too the user may be asked for the
// price.
void TfrmNcarOrder::KotelezoExtraInsClick(int optionId)
{
    if (optionId == 0)
        return;
    for (TZMemTable *t : {memExtras.get(), memSeries.get()})
        if (t->Active() && t->Locate(QStringLiteral("OPTIONS_ID"), optionId, 0))
            return;
    if (!memOptions->Active() || !memOptions->Locate(QStringLiteral("OPTIONS_ID"), optionId, 0))
        return;
    // ButtonExtraInsClick starts from the grid's focused row and not from the table's cursor, so
    // the located record has to be selected in the grid. Record numbers count from 1 and positions
    // from 0, hence the minus 1.
    SelectGridRow(tvOptions, tvOptions->Engine().indexOfPosition(memOptions->RecNo() - 1));
    ButtonExtraInsClick();
}

// Reads the changed kind back from the server, shows it, adds the extra it requires and only then
// calculates, so the sums take in both. If the required extra first asks for its price, it is
// calculated on its own when that is confirmed. The order code comes last, because it ends with
// the colour's code.
void TfrmNcarOrder::AfterColourChange(TZMemTable &table)
{
    LoadKind(&table == memColor.get() ? "C" : "K", table);
    ShowColourText(&table == memColor.get() ? cmbeColor : cmbeCarpet, table);
    if (table.Active() && !table.IsEmpty()) {
        table.First();
        KotelezoExtraInsClick(Value(&table, "KOTELEZO_EXTRA_ID").toInt());
    }
    calculatePrices(ceOPTIONS_LIST_PRICE_NE);
    BuildOrderCode();
}

void TfrmNcarOrder::cmbeColorButtonClick()
{
    if (!EditAllowed)
        return;
    if (ChooseNcarTypeColor(this, BasicDataId, BasicTypeId, HeadId, Value(memData.get(), "SELL_TAX_ID").toInt(),
                            Value(memColor.get(), "OPTIONS_NAME").toString(), UseNchPrice))
        AfterColourChange(*memColor);
}

void TfrmNcarOrder::cmbeCarpetButtonClick()
{
    if (!EditAllowed)
        return;
    if (ChooseNcarTypeCarpet(this, BasicDataId, BasicTypeId, HeadId, Value(memData.get(), "SELL_TAX_ID").toInt(),
                             Value(memCarpet.get(), "OPTIONS_NAME").toString(), UseNchPrice))
        AfterColourChange(*memCarpet);
}

void TfrmNcarOrder::btnSetMultipleColourClick()
{
    int rows = 0;
    const bool ok = ShowNcarOrderMultipleColour(this, rows, HeadId, BasicTypeId, PurcTaxRate, UseNchPrice, true, true);
    // Both are needed: a confirmed window with no rows in it leaves the order with the single
    // colour box.
    Variants = ok && rows > 0;
    // Without a confirmation the colour rows are deleted on the server. AfterColourChange then
    // reads the empty list, clears the colour box and builds the order code without a colour.
    if (!ok)
        DeleteNcarOptionsPriceTmp(HeadId, QStringLiteral("C"), 0);
    ApplyMultipleColourState();
    AfterColourChange(*memColor);
}

// Switches the page between one colour and colour variants. With variants the colour boxes, the
// multiplier, the fixed purchase price and the factory order number are hidden. The last two are
// emptied as well, because SaveOrder sends those boxes whether they are visible or not.
void TfrmNcarOrder::ApplyMultipleColourState()
{
    // Back to 1 at every switch, so that a multiplier no longer visible cannot make several
    // orders.
    aRendelsSzorzo->SetValue(1);
    const bool shown = !Variants;
    // Several orders at once are offered only for a truly new one: mode 0, not a copy and with no
    // stored order behind it.
    const bool multiplier = shown && OrderFormMode == 0 && !CopyMode && BasicDataId.isEmpty();
    for (QWidget *w : std::initializer_list<QWidget *>{lbRendelsSzorzo, lbRendelsSzorzoUnit, aRendelsSzorzo})
        w->setVisible(multiplier);
    const bool combined = Flag("color_trim_combination");
    for (QWidget *w : std::initializer_list<QWidget *>{lbColor, cmbeColor})
        w->setVisible(shown);
    for (QWidget *w : std::initializer_list<QWidget *>{lbCarpet, cmbeCarpet})
        w->setVisible(shown && !combined);
    if (Variants) {
        cePURCHASE_PRICE_FIX_NE->SetValue(0);
        cePURCHASE_PRICE_FIX_BR->SetValue(0);
        eFACTORY_ORDER_NUMBER->clear();
    }
    const bool fixed = Flag("ncar_purchase_price_fix_enabled") && shown;
    for (QWidget *w : std::initializer_list<QWidget *>{cePURCHASE_PRICE_FIX_NE, cePURCHASE_PRICE_FIX_BR,
                                                       lbPURCHASE_CURRENCY[4]})
        w->setVisible(fixed);
    eFACTORY_ORDER_NUMBER->setVisible(shown);
    lbFactoryOrderNumber->setVisible(shown);
}

// Joins the type code and the OPTIONS_CODE2 of the colour: AB12 and 9K give AB129K, and without a
// colour AB12 stands alone. The result replaces whatever eOrderCode holds, so it follows each
// change of the colour.
void TfrmNcarOrder::BuildOrderCode()
{
    const QString colour = cmbeColor->text().isEmpty() ? QString() : Value(memColor.get(), "OPTIONS_CODE2").toString();
    eOrderCode->setText(aTipusCode->text() + colour);
}

// --- Saving -----------------------------------------------------------------------------------------

bool TfrmNcarOrder::ValidateOrder()
{
    // Checks the page in three stages and stops at the first refusal. FirstFailingNcarOrderCheck
    // looks for missing values, then the VAT codes are tested for deletion and for validity today,
    // and last come the questions about the list price. Missing values and deleted codes end the
    // saving; the rest are questions that a Yes lets pass.
    qiro::vhc::TNcarOrderCheckInput in;
    in.listBaseNet = Dec(ceLIST_PRICE_BASE_NE);
    in.listBaseGross = Dec(ceLIST_PRICE_BASE_BR);
    const auto side = [this](const TSide &s, bool &tax, bool &currency, bool &fixed, Decimal &rate) {
        tax = s.tax->CustomValue().toInt() > 0;
        currency = SideCurrency(s) > 0;
        fixed = s.fixed->isChecked();
        rate = Decimal::FromDouble(SideRate(s));
    };
    side(Sell, in.sellTaxSet, in.sellCurrencySet, in.sellFixedRate, in.sellRate);
    side(Purc, in.purcTaxSet, in.purcCurrencySet, in.purcFixedRate, in.purcRate);
    side(RegVat, in.regVatTaxSet, in.regVatCurrencySet, in.regVatFixedRate, in.regVatRate);
    in.regTaxNet = Dec(ceREG_VAT_PRICE_NE);
    in.vehicleClass = dblcmbVehicleClass->KeyValue().isNull() ? -1 : dblcmbVehicleClass->KeyValue().toInt();
    in.responsibleUserId = EditFelelos->CustomValue().toInt();
    in.expectedArrivalSet = deExpectedArrival->Date() != NoDate;
    in.colourRows = memColor->Active() ? memColor->RecordCount() : 0;
    // The check names the tab by an enumeration value and the control by its object name; both are
    // turned into widgets here. With no tab named, Fail leaves the current one open.
    if (const auto failed = qiro::vhc::FirstFailingNcarOrderCheck(in)) {
        QWidget *tab = nullptr;
        switch (failed->tab) {
        case qiro::vhc::TNcarOrderTab::Sell:
            tab = tsAdditionalSellDatas;
            break;
        case qiro::vhc::TNcarOrderTab::Purchase:
            tab = tsAdditionalPurcDatas;
            break;
        case qiro::vhc::TNcarOrderTab::RegTax:
            tab = tsAdditionalRegVatDatas;
            break;
        case qiro::vhc::TNcarOrderTab::Other:
            tab = tsAdditionalOtherDatas;
            break;
        case qiro::vhc::TNcarOrderTab::None:
            break;
        }
        const QString tabCaption = failed->tabCaptionId || !failed->tabCaption.isEmpty()
                                       ? GetLangText(failed->tabCaptionId, failed->tabCaption)
                                       : QString();
        const QString label = GetLangText(failed->labelCaptionId, failed->labelCaption);
        // findChild goes by object name and answers null if no control has it; Fail then shows the
        // message and sets no focus.
        QWidget *focus = findChild<QWidget *>(failed->focus);
        return Fail(failed->messageId, failed->defaultText.toUtf8().constData(), tab, focus,
                    label.isEmpty() ? QString() : qiro::vhc::NcarOrderCheckArgument(tabCaption, label));
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    const QDate today = ServerNow().date();
    for (auto [s, caption, tab] : {std::tuple{&Sell, Text(4200202, "Eladás"), tsAdditionalSellDatas},
                                   std::tuple{&Purc, Text(4200203, "Beszerzés"), tsAdditionalPurcDatas}}) {
        // A deleted VAT code stops the saving outright, while one that is not valid today is only
        // asked about. After a No the user is led to the box, as after an error.
        const int tax = s->tax->CustomValue().toInt();
        const QString name = QStringLiteral("%1 (%2)").arg(s->tax->text(), caption);
        if (dm && dm->IsTaxCodeDeleted(tax, false, 0))
            return Fail(4200227,
                        "A kartonhoz rendelt \"%s\" megnevezésű ÁFA törölt állapotú.%bA műveletet folytatása nem "
                        "lehetséges!",
                        tab, s->tax, name);
        if (dm && !dm->CheckTaxCodeValidOnDate(tax, false, false, today, 0) &&
            AppMessageDlg(FormatB(Text(4000059, "A kartonhoz rendelt \"%s\" megnevezésű ÁFA nem érvényes.%bEnnek "
                                                "ellenére folytatja a műveletet?"),
                                  {name}),
                          mtConfirmation, mbYes | mbNo) != mrYes) {
            pctrlAdditionalDatas->setCurrentWidget(tab);
            s->tax->setFocus();
            return false;
        }
    }
    if (dm && memExtras->Active()) {
        // The extras carry VAT codes of their own, which can differ from those on the page. The
        // search ends at the first invalid one, since a single question covers them all.
        bool invalid = false;
        for (memExtras->First(); !memExtras->Eof() && !invalid; memExtras->Next())
            for (const char *field : {"SELL_TAX_ID", "PURC_TAX_ID"}) {
                const int tax = Value(memExtras.get(), field).toInt();
                if (tax > 0 && !dm->CheckTaxCodeValidOnDate(tax, false, false, today, 0))
                    invalid = true;
            }
        if (invalid && AppMessageDlg(FormatB(Text(4000060, "A kartonhoz rendelt extrák között van érvénytelen "
                                                           "ÁFA-t tartalmazó rekord.%bEnnek ellenére folytatja a "
                                                           "műveletet?")),
                                     mtConfirmation, mbYes | mbNo) != mrYes)
            return false;
    }
    const int decimals = CurrencyDecimals(SideCurrency(Sell));
    // Any number of questions may come back, none included, and each must be answered with Yes.
    // They set the recorded amount against the computed one, with the difference and the limit.
    for (const qiro::vhc::TNcarListPriceQuestion &q :
         qiro::vhc::NcarListPriceQuestions(Dec(ceLIST_PRICE_FULL_NE), Dec(ceLIST_PRICE_FULL_BR),
                                           Decimal::FromDouble(SellTaxRate), decimals)) {
        // The amounts read as money of the sell currency.
        const auto money = [decimals](const Decimal &v) { return FormatMoneyValue(decimals, v.ToDouble()); };
        const QString text = FormatB(GetLangText(q.textId, q.defaultText),
                                     {money(q.recorded), money(q.computed), money(q.difference), money(q.limit)});
        if (AppMessageDlg(text, mtConfirmation, mbYes | mbNo) != mrYes)
            return false;
    }
    return true;
}

// Writes the order in two steps: TMP_UPD stores the page's values in the temporary record, then
// TMP_WRITE turns the record into orders. The option rows are on the server already. After a false
// the record is still there for another attempt; deleting it is left to ButtonRendelesOKClick.
bool TfrmNcarOrder::SaveOrder()
{
    // The checks open tabs and focus boxes of the order page, so that page has to be in front
    // before they run.
    if (pctrlNcarOrder->currentWidget() == tsSearch) {
        SetTabVisible(tsOrder, true);
        pctrlNcarOrder->setCurrentWidget(tsOrder);
        SetTabVisible(tsSearch, false);
    }
    if (!ValidateOrder())
        return false;
    // Only mode 0 asks for a prefix of the order number. Giving up that question ends the saving
    // before anything is written.
    QString prefix;
    if (OrderFormMode == 0 && !AskNcarOrderNumberPrefix(prefix))
        return false;
    const TDataSet *d = memData.get();
    // The ids of brand, model, type and the like cannot be changed on the page, so they are sent
    // back from the loaded record, with 0 or a missing value as null.
    const auto id = [d](const char *field) { return KeyOrNull(Value(d, field).toInt()); };
    // Null marks the daily plan, the way SetSideRate reads it at the next loading: a fixed 385 is
    // saved as 385, a daily 390.5 as null.
    const auto rate = [this](const TSide &s) { return s.daily->isChecked() ? QVariant() : QVariant(SideRate(s)); };
    const bool regVatTax = RegVat.tax->CustomValue().toInt() > 0;
    const bool regVatShown = Flag("ncar_registration_vat_enabled");
    // Used as an index into EFK: 0 gives E, 1 gives F, 2 gives K, and -1, no kind checked, is sent
    // as null.
    const int kind = RG_OrderTypeButtons->checkedId();
    const QDate arrival = qiro::ToOptionalQDate(deExpectedArrival->Date());
    // The comma operator moves the cursor to the first colour row before the code is read from it.
    // Without a colour the code is empty.
    const QString colourCode = memColor->Active() && !memColor->IsEmpty()
                                   ? (memColor->First(), Value(memColor.get(), "OPTIONS_CODE2").toString())
                                   : QString();
    const QList<QPair<QString, QVariant>> params = {
        {QStringLiteral("phead_id"), HeadId},
        {QStringLiteral("porder_type"), kind >= 0 ? QVariant(QStringLiteral("EFK").mid(kind, 1)) : QVariant()},
        {QStringLiteral("pbrand_id"), id("BRAND_ID")},
        {QStringLiteral("pmodel_id"), id("MODEL_ID")},
        {QStringLiteral("pmodel_year_id"), id("MODEL_YEAR_ID")},
        {QStringLiteral("pcar_type_id"), id("CAR_TYPE_ID")},
        {QStringLiteral("pdesign_id"), id("DESIGN_ID")},
        {QStringLiteral("pncar_motortype_id"), id("NCAR_MOTORTYPE_ID")},
        {QStringLiteral("pgear_id"), id("GEAR_ID")},
        {QStringLiteral("pdrive_id"), id("DRIVE_ID")},
        {QStringLiteral("pEXPECTED_ARRIVAL_DATE"), arrival.isValid() ? QVariant(arrival.startOfDay()) : QVariant()},
        {QStringLiteral("pKSH_ID"), Flag("use_KSH") ? KeyOrNull(cmbeKSH->CustomValue().toInt()) : QVariant()},
        {QStringLiteral("pSELL_TAX_ID"), KeyOrNull(Sell.tax->CustomValue().toInt())},
        {QStringLiteral("pSELL_CURRENCY_ID"), KeyOrNull(SideCurrency(Sell))},
        {QStringLiteral("pSELL_CURRENCY_RATE"), rate(Sell)},
        {QStringLiteral("pPURC_TAX_ID"), KeyOrNull(Purc.tax->CustomValue().toInt())},
        {QStringLiteral("pPURC_CURRENCY_ID"), KeyOrNull(SideCurrency(Purc))},
        {QStringLiteral("pPURC_CURRENCY_RATE"), rate(Purc)},
        {QStringLiteral("pREG_VAT_TAX_ID"), regVatTax ? KeyOrNull(RegVat.tax->CustomValue().toInt()) : QVariant()},
        {QStringLiteral("pREG_VAT_CURRENCY_ID"), regVatTax ? KeyOrNull(SideCurrency(RegVat)) : QVariant()},
        {QStringLiteral("pREG_VAT_CURRENCY_RATE"), regVatTax ? rate(RegVat) : QVariant()},
        {QStringLiteral("pREG_VAT_PRICE_NE"), regVatShown ? QVariant(ceREG_VAT_PRICE_NE->Value()) : QVariant()},
        {QStringLiteral("pREG_VAT_PRICE_BR"), regVatShown ? QVariant(ceREG_VAT_PRICE_BR->Value()) : QVariant()},
        {QStringLiteral("pPURCHASE_PRICE_FIX_NE"), cePURCHASE_PRICE_FIX_NE->Value()},
        {QStringLiteral("pPURCHASE_PRICE_FIX_BR"), cePURCHASE_PRICE_FIX_BR->Value()},
        {QStringLiteral("pPURCHASE_PRICE_BASE_NE"), cePURCHASE_PRICE_BASE_NE->Value()},
        {QStringLiteral("pPURCHASE_PRICE_BASE_BR"), cePURCHASE_PRICE_BASE_BR->Value()},
        {QStringLiteral("pPURCHASE_PRICE_FULL_NE"), cePURCHASE_PRICE_FULL_NE->Value()},
        {QStringLiteral("pPURCHASE_PRICE_FULL_BR"), cePURCHASE_PRICE_FULL_BR->Value()},
        {QStringLiteral("pLIST_PRICE_BASE_NE"), ceLIST_PRICE_BASE_NE->Value()},
        {QStringLiteral("pLIST_PRICE_BASE_BR"), ceLIST_PRICE_BASE_BR->Value()},
        {QStringLiteral("pLIST_PRICE_FULL_NE"), ceLIST_PRICE_FULL_NE->Value()},
        {QStringLiteral("pLIST_PRICE_FULL_BR"), ceLIST_PRICE_FULL_BR->Value()},
        {QStringLiteral("pARRES_LENT"), tArreslent->Value()},
        {QStringLiteral("pARRES_FENT"), tArresfent->Value()},
        {QStringLiteral("pALLOW_VARIABLE_MARGIN"), Value(d, "ALLOW_VARIABLE_MARGIN")},
        {QStringLiteral("pfelelos_userid"), KeyOrNull(EditFelelos->CustomValue().toInt())},
        {QStringLiteral("pfajta"), dblcmbVehicleClass->KeyValue().toString()},
        {QStringLiteral("pmemo"), aMemo->toPlainText()},
        {QStringLiteral("pFACTORY_ORDER_NUMBER"), eFACTORY_ORDER_NUMBER->text()},
        {QStringLiteral("PCOLOR_CODE"), colourCode},
        {QStringLiteral("PORDER_CODE"), eOrderCode->text()},
        {QStringLiteral("PMODEL_CODE"), aTipusCode->text()},
        {QStringLiteral("PSCORE"), eScore->Value()}};
    RunRegisterProc(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_UPD"), params);
    QVariantMap out;
    try {
        // pcount tells the server how many orders to make from the one record. The prefix
        // parameter is left out altogether when none was given.
        QList<QPair<QString, QVariant>> write = {{QStringLiteral("phead_id"), HeadId},
                                                 {QStringLiteral("pcount"), aRendelsSzorzo->AsInteger()}};
        if (!prefix.isEmpty())
            write.append({QStringLiteral("pUSER_SPECIFIED_PREFIX_VALUE"), prefix});
        out = RunRegisterProc(QStringLiteral("NCAR_DATAS_PCK.NCAR_BASIC_DATAS_TMP_WRITE"), write,
                              {QStringLiteral("porders"), QStringLiteral("pguid")});
    } catch (const EZClientDBError &e) {
        // At this point the temporary record has been updated but not turned into orders. For
        // -20900 the user sees the text and stays on the page; any other error goes on to the
        // caller.
        const QString message = QString::fromUtf8(e.what());
        if ((e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message)) != -20900)
            throw;
        Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
        return false;
    }
    // pguid is what ShowNcarOrderForBid and EditNcarOrder hand to their callers as the result. It
    // is stored before the window with the order numbers opens.
    ResultText = out.value(QStringLiteral("pguid")).toString();
    CreatedOrders = out.value(QStringLiteral("porders")).toString();
    if (OrderFormMode == 0)
        ShowCreatedOrderNumbers(this, out.value(QStringLiteral("porders")).toString(), QString(), QString(), true);
    return true;
}
