/*
 * Edits one accessory of a new vehicle in a dialog and saves it through a stored procedure.
 * EditNcarAccessory checks the system parameters, runs the dialog and calls write() after it is
 * accepted; the register function at the end puts it into the service slot other code calls. In
 * the dialog, fill() loads the request and its defaults, and calculatePrices() keeps net, gross
 * and tax in step using the rate in m_rate. m_filling is true while code sets the controls, so
 * that change handling is skipped. The invoice type decides whether the accessory has its own KSH
 * number and tax code or must use the defaults.
 */
#include "vehiclesales/ordering/ncaraccessoryedit.h"

#include "base/datetext.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/programerror.h"
#include "base/rpcmessage.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/ksh.h"
#include "masterdata/registers/taxcode.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcamountedits.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/ordering/vhcaccessories.h"
#include "vehiclesales/records/vhcrecordhelpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

QString aeText(int id, const char *text)
{
    return VhcRecordText(id, text);
}

Tdata_mod *aeDm()
{
    return Tdata_mod::Instance();
}

// Without a data module the flag reads as not set, so the optional behaviour it controls stays
// off.
bool aeFlag(const char *flag)
{
    Tdata_mod *dm = aeDm();
    return dm && dm->GetSysParamFlag(QLatin1String(flag));
}

// Returns 0 without a data module, a value that callers treat as no currency.
int aeHomeCurrency()
{
    Tdata_mod *dm = aeDm();
    return dm ? dm->DefaultCurrencyData().currency_id : 0;
}

// Negative amounts are allowed: the range runs from -1e13 to 1e13.
TZCurrencyEdit *aeAmount(QWidget *parent, const char *name)
{
    auto *e = new TZCurrencyEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetZeroEmpty(false);
    e->SetMinValue(-1e13);
    e->SetMaxValue(1e13);
    return e;
}

} // namespace

// Builds the controls, wires them, then fills them. The last two calls depend on this order:
// fill() needs the currency list and the type buttons, and SetCurrencyFormats() needs the currency
// that fill() selects.
TfrmNcarFCJEdit::TfrmNcarFCJEdit(TNcarAccessoryEdit &request, QWidget *owner) : TZForm(owner), m_request(request)
{
    setObjectName(QStringLiteral("TfrmNcarFCJEdit"));
    setWindowTitle(aeText(1010273, "Új járművek tartozék szerkesztő"));
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    outer->addLayout(form);
    auto label = [this](const char *name, int id, const char *text) {
        auto *l = new QLabel(aeText(id, text), this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    lAccessories = label("lAccessories", 1010274, "Választott, felvett tartozék");
    cmbeAccessories = MakeVhcRecordCombo(this, "cmbeAccessories", 0);
    form->addRow(lAccessories, cmbeAccessories);
    ebFcjCode = new QLineEdit(this);
    ebFcjCode->setObjectName(QStringLiteral("ebFcjCode"));
    ebFcjCode->setReadOnly(true);
    form->addRow(label("lFcjCode", 1010275, "FCJ menü kód"), ebFcjCode);

    rgrpAccessoriesType = new QGroupBox(aeText(1010277, "Tartozék a számlán:"), this);
    rgrpAccessoriesType->setObjectName(QStringLiteral("rgrpAccessoriesType"));
    auto *types = new QVBoxLayout(rgrpAccessoriesType);
    accessoryTypes = new QButtonGroup(this);
    // The three button captions come from one language text and are split at the commas, so a
    // translated caption must not contain a comma itself.
    QStringList items = (aeFlag("inv_tart") ? aeText(1008271, "Végszámlába göngyölve,Végszámlába részletezve,Külön "
                                                              "számlán munkalap nélkül")
                                            : aeText(1008914, "Végszámlába göngyölve,Végszámlába részletezve,Külön "
                                                              "számlán munkalap nélkül"))
                            .split(QLatin1Char(','));
    // A translation with fewer than three parts gets empty captions, which keeps items.at(i) in
    // range below.
    while (items.size() < 3)
        items << QString();
    // The button ids 0, 1 and 2 are what the rest of the dialog tests; the object names count from
    // 1, so id 0 is rbType1.
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(items.at(i).trimmed(), rgrpAccessoriesType);
        b->setObjectName(QStringLiteral("rbType%1").arg(i + 1));
        accessoryTypes->addButton(b, i);
        types->addWidget(b);
    }
    accessoryTypes->button(0)->setChecked(true);
    form->addRow(rgrpAccessoriesType);

    lKSH = label("lKSH", 4000047, "KSH szám");
    cmbeKSH = MakeVhcRecordCombo(this, "cmbeKSH", 0);
    form->addRow(lKSH, cmbeKSH);
    lSellTax = label("lSellTax", 4000048, "ÁFA kód");
    cmbeSellTax = MakeVhcRecordCombo(this, "cmbeSellTax", 0);
    form->addRow(lSellTax, cmbeSellTax);
    ceSellPriceNE = aeAmount(this, "ceSellPriceNE");
    form->addRow(label("lSellPriceNE", 1006194, "Értékesítési nettó ár"), ceSellPriceNE);
    ceSellPriceBR = aeAmount(this, "ceSellPriceBR");
    form->addRow(label("lSellPriceBR", 1010276, "Értékesítési br. ár"), ceSellPriceBR);
    ceSellPriceTax = aeAmount(this, "ceSellPriceTax");
    // The tax amount is derived from net and gross, so it cannot be typed.
    ceSellPriceTax->setReadOnly(true);
    form->addRow(label("lSellPriceTax", 1010025, "Áfa érték"), ceSellPriceTax);
    lCurrency = label("lCurrency", 1005017, "Devizanem");
    dblcmbSellCurrency = new QComboBox(this);
    dblcmbSellCurrency->setObjectName(QStringLiteral("dblcmbSellCurrency"));
    // The currency comes from the request or a system parameter; changing it here would also
    // require a new rate and new amounts.
    dblcmbSellCurrency->setEnabled(false);
    // Shown, not chosen, here; an accessory is priced only in a currency.
    MarkRequiredControl(dblcmbSellCurrency);
    form->addRow(lCurrency, dblcmbSellCurrency);
    auto *rateRow = new QHBoxLayout;
    rbtnSellCurrencyRateDaily = new QRadioButton(aeText(4200205, "Napi"), this);
    rbtnSellCurrencyRateDaily->setObjectName(QStringLiteral("rbtnSellCurrencyRateDaily"));
    rbtnSellCurrencyRateFix = new QRadioButton(aeText(4200206, "Fix"), this);
    rbtnSellCurrencyRateFix->setObjectName(QStringLiteral("rbtnSellCurrencyRateFix"));
    rbtnSellCurrencyRateDaily->setEnabled(false);
    rbtnSellCurrencyRateFix->setEnabled(false);
    cueSellCurrencyRate = new TZCurrencyEdit(this);
    cueSellCurrencyRate->setObjectName(QStringLiteral("cueSellCurrencyRate"));
    cueSellCurrencyRate->setReadOnly(true);
    rateRow->addWidget(rbtnSellCurrencyRateDaily);
    rateRow->addWidget(rbtnSellCurrencyRateFix);
    rateRow->addWidget(cueSellCurrencyRate, 1);
    form->addRow(label("lSellCurrencyRate", 2002117, "Árfolyam"), rateRow);
    cb_ncar_job = new QCheckBox(aeText(1012264, "UGK munkalapon nem keletkezik job hozzá"), this);
    cb_ncar_job->setObjectName(QStringLiteral("cb_ncar_job"));
    form->addRow(cb_ncar_job);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new TZButton(aeText(1000148, "&Rendben"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new TZButton(aeText(1000149, "&Mégsem"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    outer->addLayout(buttons);
    resize(560, 520);

    const bool ksh = aeFlag("use_KSH");
    lKSH->setVisible(ksh);
    cmbeKSH->setVisible(ksh);
    // If the query fails, the error is shown and the dialog still opens. The currency list may
    // then be empty, in which case CurrencyId() returns 0 and choosing an accessory is refused.
    try {
        for (const QVariantMap &row :
             RegisterQueryRows(QStringLiteral("select currency_id ID, iso_code NAME from currency order by currency_id")))
            dblcmbSellCurrency->addItem(row.value(QStringLiteral("NAME")).toString(), row.value(QStringLiteral("ID")));
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }

    // Tells the combo wiring that the text is being set by code and not by the user.
    const auto skip = [this] { return m_filling; };
    // With ncar_tartozek_no_from_list a typed name stays an item outside the price list.
    WireVhcRecordCombo(cmbeAccessories, [this] { cmbeAccessoriesButtonClick(); },
                       [this] { return m_filling || aeFlag("ncar_tartozek_no_from_list"); });
    WireVhcRecordCombo(cmbeKSH, [this] { cmbeKSHButtonClick(); }, skip);
    WireVhcRecordCombo(cmbeSellTax, [this] { cmbeSellTaxButtonClick(); }, skip);
    // idClicked is emitted for user clicks and not for setChecked(), so SetAccessoryType() does
    // not start this handler.
    connect(accessoryTypes, &QButtonGroup::idClicked, this, [this] { rgrpAccessoriesTypeClick(); });
    // The edited field is passed along, since it decides the direction: a typed net gives the
    // gross, a typed gross gives the net.
    connect(ceSellPriceNE, &QLineEdit::textEdited, this, [this] { calculatePrices(ceSellPriceNE); });
    connect(ceSellPriceBR, &QLineEdit::textEdited, this, [this] { calculatePrices(ceSellPriceBR); });
    connect(btnOk, &QAbstractButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QAbstractButton::clicked, this, &QDialog::reject);
    fill();
    SetCurrencyFormats();
}

// Returns 0 when nothing is selected, because the empty variant converts to 0; callers test for a
// value above 0.
int TfrmNcarFCJEdit::CurrencyId() const
{
    return dblcmbSellCurrency->currentData().toInt();
}

// Turns the button id into the stored code: 0 gives "1", 1 gives "2" and 2 gives "3". With no
// button checked the result is "1".
QString TfrmNcarFCJEdit::GetAccessoryType() const
{
    const int index = accessoryTypes->checkedId();
    return index == 1 ? QStringLiteral("2") : index == 2 ? QStringLiteral("3") : QStringLiteral("1");
}

// The reverse of GetAccessoryType(). An unknown code, an empty one included, is reported as a
// program error and leaves the selected button unchanged, so fill() replaces an empty code with
// "1" first.
void TfrmNcarFCJEdit::SetAccessoryType(const QString &code)
{
    const int index = code == QLatin1String("1") ? 0 : code == QLatin1String("2") ? 1 : code == QLatin1String("3") ? 2 : -1;
    if (index < 0) {
        ShowProgramError(FormatB(QStringLiteral("Programmer error: undefined accessorries type \"%s\" !"), {code}));
        return;
    }
    accessoryTypes->button(index)->setChecked(true);
}

void TfrmNcarFCJEdit::setDefaultKsh()
{
    cmbeKSH->setText(m_defaultKshName);
    cmbeKSH->SetCustomValue(m_defaultKshId);
}

// Sets the rate together with the code, because the price calculation reads m_rate and not the
// combo. The amounts are not touched here.
void TfrmNcarFCJEdit::setDefaultTax()
{
    m_rate = m_defaultTaxRate;
    cmbeSellTax->setText(m_defaultTaxName);
    cmbeSellTax->SetCustomValue(m_defaultTaxId);
}

// Loads the request into the controls. Defaults for KSH, tax and currency are settled first, then
// the invoice type, and last the fields whose content and enabled state depend on both.
void TfrmNcarFCJEdit::fill()
{
    // The rollback restores the flag on every way out, exceptions included; if it stayed true,
    // calculatePrices() would ignore all later edits.
    QScopedValueRollback<bool> filling(m_filling, true);
    Tdata_mod *dm = aeDm();
    const bool ksh = aeFlag("use_KSH");
    m_defaultKshId = m_request.vehicleKshId;
    m_defaultKshName = m_request.vehicleKshName;
    m_defaultTaxId = m_request.vehicleSellTaxId;
    m_defaultTaxName = m_request.vehicleSellTaxName;
    m_defaultTaxRate = m_request.vehicleSellTaxValue;
    int currency = m_request.sellCurrencyId;
    double rate = m_request.sellCurrencyRate.isNull() ? 0 : m_request.sellCurrencyRate.toDouble();
    // No stored rate, or 0, means a daily rate; a stored 390.5 means a fixed one. write() keeps to
    // this by sending null for daily.
    m_daily = m_request.sellCurrencyRate.isNull() || rate == 0;
    // The vehicle's own values take precedence. The default details are fetched only if one of
    // them is missing, and each is then replaced separately, so a vehicle with a tax code but no
    // KSH number keeps its tax code.
    if (dm && ((ksh && m_defaultKshId == 0) || m_defaultTaxId == 0 || currency == 0)) {
        TVhcDefaultTaxDetails details;
        dm->GetVhcDefaultTaxDetails(4, 0, details);
        if (ksh && m_defaultKshId == 0) {
            m_defaultKshId = details.kshId;
            m_defaultKshName = details.kshName;
        }
        if (m_defaultTaxId == 0) {
            m_defaultTaxId = details.taxId;
            m_defaultTaxName = details.taxName;
            m_defaultTaxRate = details.taxRate;
        }
        // With no currency in the request the configured one is used: at rate 1 if it is the home
        // currency, otherwise at the rate for the server's date. Any rate in the request is
        // dropped, as it belonged to no currency.
        if (currency == 0) {
            currency = dm->GetSysParamInt(QStringLiteral("ncar_default_sell_currency_id"));
            rate = currency == aeHomeCurrency() ? 1.0
                                                : dm->GetCurrencyRate(currency, QStringLiteral("N"), false,
                                                                      dm->GetServerDateTime().date(), QString());
            m_daily = true;
        }
    }
    const bool isNew = m_request.accessoryId == 0;
    // An existing accessory can be exchanged only if it was saved without a workshop job; a new
    // one can always be chosen at this point.
    cmbeAccessories->setEnabled(isNew || m_request.noWkfJob);
    // For a new accessory under the Slovak country setting, type "2" is preselected even if the
    // request carries another type.
    if (isNew && dm && dm->DefaultCountryData().country_code_iso_code == QLatin1String("SK"))
        SetAccessoryType(QStringLiteral("2"));
    else
        SetAccessoryType(m_request.accTypeId.isEmpty() ? QStringLiteral("1") : m_request.accTypeId);
    // Runs after the normal choice so that it overrides it: once there is a final invoice, type
    // "3" is the one left, and the group is locked.
    if (m_request.finalInvoice) {
        rgrpAccessoriesType->setEnabled(false);
        SetAccessoryType(QStringLiteral("3"));
    }
    // Read after the type is final. Type id 0 gives false, which locks the KSH and tax combos
    // further down.
    const bool own = accessoryTypes->checkedId() > 0;
    cmbeAccessories->setText(m_request.fcjName);
    cmbeAccessories->SetCustomValue(m_request.fcjId);
    cmbeKSH->setText(m_request.kshName);
    cmbeKSH->SetCustomValue(m_request.kshId);
    if (ksh && m_request.kshId == 0)
        setDefaultKsh();
    cmbeKSH->setEnabled(own);
    m_rate = m_request.sellTaxValue;
    cmbeSellTax->setText(m_request.sellTaxName);
    cmbeSellTax->SetCustomValue(m_request.sellTaxId);
    // Must follow the assignment of m_rate above, because setDefaultTax() overwrites it with the
    // default rate.
    if (m_request.sellTaxId == 0)
        setDefaultTax();
    cmbeSellTax->setEnabled(own);
    // A currency that is not in the list gives index -1, which leaves the combo without a
    // selection.
    dblcmbSellCurrency->setCurrentIndex(dblcmbSellCurrency->findData(currency));
    cueSellCurrencyRate->SetValue(rate);
    rbtnSellCurrencyRateDaily->setChecked(m_daily);
    rbtnSellCurrencyRateFix->setChecked(!m_daily);
    // Replaces a missing rate so that the field is not left at 0 without need: 1 for the home
    // currency or no currency, otherwise the rate for the server's date. The daily or fixed choice
    // made above stays as it is.
    if (cueSellCurrencyRate->Value() == 0) {
        if (CurrencyId() <= 0 || CurrencyId() == aeHomeCurrency() || !dm)
            cueSellCurrencyRate->SetValue(1);
        else
            cueSellCurrencyRate->SetValue(
                dm->GetCurrencyRate(CurrencyId(), QStringLiteral("N"), false, dm->GetServerDateTime().date(), QString()));
    }
    // The three amounts are shown as they came in the request and are not recalculated, so opening
    // the dialog does not change a saved price.
    ceSellPriceBR->SetValue(m_request.sellPriceBr);
    ceSellPriceNE->SetValue(m_request.sellPriceNe);
    ceSellPriceTax->SetValue(m_request.sellPriceTax);
    // An accessory without a price list id shows a fixed text, in the place of the code, saying
    // that it is not on the price list.
    ebFcjCode->setText(m_request.fcjId != 0 ? QString::number(m_request.fcjId)
                                            : aeText(1008272, "Árjegyzéken kívüli tétel"));
    cb_ncar_job->setChecked(m_request.noWkfJob);
    // With this restriction the accessory and the job box are locked, while type and prices stay
    // editable. It does not apply to accessories without a workshop job.
    if (m_request.priceAndKindOnly && !m_request.noWkfJob) {
        cmbeAccessories->setReadOnly(true);
        cmbeAccessories->setEnabled(false);
        cb_ncar_job->setEnabled(false);
    }
}

// The amounts follow the decimals of the selected currency, or 2 if there is none; the exchange
// rate has six decimals whatever the currency.
void TfrmNcarFCJEdit::SetCurrencyFormats()
{
    Tdata_mod *dm = aeDm();
    const int decimals = dm && CurrencyId() > 0 ? dm->GetCurrencyDecimals(CurrencyId()) : 2;
    for (TZCurrencyEdit *e : {ceSellPriceBR, ceSellPriceNE, ceSellPriceTax})
        SetVhcAmountDecimals(e, decimals);
    cueSellCurrencyRate->SetDecimalPlaces(6);
    cueSellCurrencyRate->SetDisplayFormat(QStringLiteral("0.000000"));
}

// Recalculates the other amounts from the control that changed. A control that is neither a price
// nor the tax combo, such as the type group, skips that part and runs just the check on the
// defaults at the end.
void TfrmNcarFCJEdit::calculatePrices(QObject *changed)
{
    if (m_filling)
        return;
    // Setting the amounts below must not start another calculation through this same method.
    QScopedValueRollback<bool> filling(m_filling, true);
    Tdata_mod *dm = aeDm();
    const int decimals = dm && CurrencyId() > 0 ? dm->GetCurrencyDecimals(CurrencyId()) : 2;
    // The net amount is kept as entered and only the gross is rounded. The tax is their
    // difference: net 1000 and gross 1270 give 270.
    auto fromNet = [&] {
        const double net = ceSellPriceNE->Value();
        const double gross = Tdata_mod::RoundDecimals(decimals, VhcGrossFromNet(net, m_rate));
        ceSellPriceBR->SetValue(gross);
        ceSellPriceTax->SetValue(Tdata_mod::RoundDecimals(decimals, gross - net));
    };
    // A new tax code keeps the net price and moves the gross.
    if (changed == ceSellPriceNE || changed == cmbeSellTax) {
        fromNet();
    } else if (changed == ceSellPriceBR) {
        // The gross stays as typed. The tax is taken from the rounded net, so the three amounts
        // add up: gross 100 with a net rounded to 78.74 gives a tax of 21.26.
        const double gross = ceSellPriceBR->Value();
        const double net = Tdata_mod::RoundDecimals(decimals, VhcNetFromGross(gross, m_rate));
        ceSellPriceNE->SetValue(net);
        ceSellPriceTax->SetValue(Tdata_mod::RoundDecimals(decimals, gross - net));
    }
    // Type id 0 has no KSH number or tax code of its own, so differing ones are put back to the
    // defaults. A changed tax code also changes m_rate, so gross and tax are worked out again from
    // the net.
    if (accessoryTypes->checkedId() == 0) {
        if (aeFlag("use_KSH") && cmbeKSH->CustomValue().toInt() != m_defaultKshId)
            setDefaultKsh();
        if (cmbeSellTax->CustomValue().toInt() != m_defaultTaxId) {
            setDefaultTax();
            fromNet();
        }
    }
}

// Passing the group box starts no price calculation by itself. Moving to type id 0 restores the
// defaults; moving to another type unlocks the two combos and keeps their content.
void TfrmNcarFCJEdit::rgrpAccessoriesTypeClick()
{
    const bool own = accessoryTypes->checkedId() > 0;
    cmbeKSH->setEnabled(own);
    cmbeSellTax->setEnabled(own);
    calculatePrices(rgrpAccessoriesType);
}

// Lets the user pick an accessory, copies its data into the dialog and converts its net price from
// the home currency to the selected one. Currency and rate are checked first, as the conversion
// needs both.
void TfrmNcarFCJEdit::cmbeAccessoriesButtonClick()
{
    Tdata_mod *dm = aeDm();
    if (CurrencyId() <= 0) {
        AppMessageDlg(FormatB(aeText(2205198, "%s kötelező!"), {VhcRecordCaption(lCurrency)}), mtWarning, mbOK);
        dblcmbSellCurrency->setFocus();
        return;
    }
    if (cueSellCurrencyRate->Value() == 0) {
        const QString day = dm ? qiro::FormatDateText(dm->GetServerDateTime(), TFormatSettings::Current().ShortDateFormat,
                                                TFormatSettings::Current())
                               : QString();
        AppMessageDlg(FormatB(aeText(4200223, "\"%s\" devizához \"%s\" dátumra nincs beállítva árfolyam.%bBe kell "
                                              "állítani a Törzsadatok/Árfolyam menüpontban!"),
                              {dblcmbSellCurrency->currentText(), day}),
                      mtWarning, mbOK);
        cueSellCurrencyRate->setFocus();
        return;
    }
    // The choice goes in with the current accessory and the model code, and comes back with the
    // selected item. If the user cancels, the dialog is left as it was.
    TVhcAccessoryChoice choice;
    choice.fcjId = cmbeAccessories->CustomValue().toInt();
    choice.name = cmbeAccessories->text();
    choice.carTypeCode = m_request.modelCode;
    if (!ChooseVhcAccessory(choice))
        return;
    {
        // The inner block ends the filling state before the price step below; calculatePrices()
        // would return at once while m_filling is true.
        QScopedValueRollback<bool> filling(m_filling, true);
        cmbeAccessories->setText(choice.name);
        cmbeAccessories->SetCustomValue(choice.fcjId);
        ebFcjCode->setText(QString::number(choice.fcjId));
        cb_ncar_job->setChecked(choice.noWkfJob);
        // An accessory with its own invoice line takes KSH number, tax code and rate from the
        // selected item; type id 0 gets the defaults instead.
        if (accessoryTypes->checkedId() > 0) {
            cmbeKSH->setText(choice.kshName);
            cmbeKSH->SetCustomValue(choice.kshId);
            m_rate = choice.taxRate;
            cmbeSellTax->setText(choice.taxName);
            cmbeSellTax->SetCustomValue(choice.taxId);
        } else {
            setDefaultKsh();
            setDefaultTax();
        }
    }
    const int home = aeHomeCurrency();
    const int decimals = dm ? dm->GetCurrencyDecimals(CurrencyId()) : 2;
    double local = 0, invoiced = 0;
    // In the home currency the price is just rounded to that currency's decimals. For another
    // currency the conversion writes its result to invoiced, and a failed conversion ends the
    // method before the net price is touched.
    if (CurrencyId() == home) {
        invoiced = Tdata_mod::RoundDecimals(dm ? dm->GetCurrencyDecimals(home) : 2, choice.priceNe);
    } else if (!ConvertVhcCurrencyAmount(local, invoiced, home, choice.priceNe, 1.0,
                                         dm ? dm->GetCurrencyDecimals(home) : 2, CurrencyId(),
                                         cueSellCurrencyRate->Value(), decimals,
                                         dm ? dm->GetServerDateTime() : QDateTime(), false, 0)) {
        return;
    }
    if (invoiced != ceSellPriceNE->Value()) {
        ceSellPriceNE->SetValue(invoiced);
        calculatePrices(ceSellPriceNE);
    }
}

void TfrmNcarFCJEdit::cmbeKSHButtonClick()
{
    int kindId = 0;
    QString kindName, number, description;
    const int id =
        ChooseKshNumber(cmbeKSH->CustomValue().toInt(), false, false, false, kindId, kindName, number, description);
    if (id <= 0)
        return;
    // Empty parts are left out, so a kind "A" with no number and a description "C" reads "A, C",
    // without a doubled comma.
    QStringList parts;
    for (const QString &part : {kindName, number, description})
        if (!part.isEmpty())
            parts << part;
    QScopedValueRollback<bool> filling(m_filling, true);
    cmbeKSH->setText(parts.join(QStringLiteral(", ")));
    cmbeKSH->SetCustomValue(id);
}

void TfrmNcarFCJEdit::cmbeSellTaxButtonClick()
{
    QString description, memo;
    double rate = 0;
    const int id = ChooseTaxCode(cmbeSellTax->CustomValue().toInt(), false, false, false, description, memo, rate);
    if (id <= 0)
        return;
    {
        QScopedValueRollback<bool> filling(m_filling, true);
        cmbeSellTax->setText(description);
        cmbeSellTax->SetCustomValue(id);
        // The rate has to be stored before calculatePrices() runs, and the scope closed, since the
        // calculation reads m_rate and does nothing while m_filling is set.
        m_rate = rate;
    }
    calculatePrices(cmbeSellTax);
}

// Accepts the dialog once there is a name and a tax code; the tax code is required because write()
// sends its id without turning 0 into null. Nothing is saved here, that follows after exec()
// returns.
void TfrmNcarFCJEdit::btnOkClick()
{
    if (cmbeAccessories->text().trimmed().isEmpty()) {
        AppMessageDlg(FormatB(aeText(2205198, "%s kötelező!"), {VhcRecordCaption(lAccessories)}), mtWarning, mbOK);
        // The combo may have been locked by fill(), and a disabled control cannot take the focus.
        if (cmbeAccessories->isEnabled())
            cmbeAccessories->setFocus();
        return;
    }
    if (cmbeSellTax->CustomValue().toInt() == 0) {
        AppMessageDlg(FormatB(aeText(2205198, "%s kötelező!"), {VhcRecordCaption(lSellTax)}), mtWarning, mbOK);
        if (cmbeSellTax->isEnabled())
            cmbeSellTax->setFocus();
        return;
    }
    accept();
}

// Inserts or updates depending on whether the request has an accessory id, and returns true only
// when the procedure ran without an exception. Errors are shown here, so the caller needs no
// message of its own.
bool TfrmNcarFCJEdit::write()
{
    if (!EnsureDmVHC())
        return false;
    const bool isNew = m_request.accessoryId == 0;
    const int ksh = cmbeKSH->CustomValue().toInt();
    // A daily rate is sent as a typed null, so that fill() reads it back as daily; a fixed rate is
    // sent with its value.
    const QVariant rate = rbtnSellCurrencyRateDaily->isChecked() ? QVariant(QMetaType::fromType<double>())
                                                                 : QVariant(cueSellCurrencyRate->Value());
    // The procedure object belongs to the data module and is not this dialog's own, so name and
    // parameters are set anew for each call.
    TZRpcClientDBStoredProc &sp = TdmVHC::Instance()->stpCommon();
    QList<QPair<QString, QVariant>> params;
    if (isNew) {
        sp.SetStoredProcName(QStringLiteral("ncar_accessories_pck.insert_ncar_accessories"));
        params = {{QStringLiteral("pid"), QVariant(QMetaType::fromType<int>())},
                  {QStringLiteral("pbasic_data_id"), m_request.basicDataId},
                  {QStringLiteral("pfcj_id"), VhcIdOrNull(cmbeAccessories->CustomValue().toInt())},
                  {QStringLiteral("pname"), cmbeAccessories->text().trimmed()}};
    } else {
        sp.SetStoredProcName(QStringLiteral("ncar_accessories_pck.update_ncar_accessories"));
        params = {{QStringLiteral("pid"), m_request.accessoryId}, {QStringLiteral("pbasic_data_id"), m_request.basicDataId}};
    }
    // These parameters are common to both procedures. The KSH id is sent as 0 through VhcIdOrNull
    // when the flag is off, whatever the hidden combo holds.
    params << QPair<QString, QVariant>{QStringLiteral("pprice_net"), ceSellPriceNE->Value()}
           << QPair<QString, QVariant>{QStringLiteral("pprice_gross"), ceSellPriceBR->Value()}
           << QPair<QString, QVariant>{QStringLiteral("pksh_id"), aeFlag("use_KSH") ? VhcIdOrNull(ksh) : VhcIdOrNull(0)}
           << QPair<QString, QVariant>{QStringLiteral("ptax_id"), cmbeSellTax->CustomValue().toInt()}
           << QPair<QString, QVariant>{QStringLiteral("pcurrency_id"), VhcIdOrNull(CurrencyId())}
           << QPair<QString, QVariant>{QStringLiteral("pcurrency_rate"), rate}
           << QPair<QString, QVariant>{QStringLiteral("ptype_id"), GetAccessoryType()};
    // The insert procedure takes three more texts, the "from" and "to" patterns in the user's
    // language and the short date format; the update is called without them.
    if (isNew)
        params << QPair<QString, QVariant>{QStringLiteral("FROMSTR"), aeText(1005613, "%s -tól")}
               << QPair<QString, QVariant>{QStringLiteral("TOSTR"), aeText(1005614, "%s -ig")}
               << QPair<QString, QVariant>{QStringLiteral("SHORTDATEFORMAT"), TFormatSettings::Current().ShortDateFormat};
    params << QPair<QString, QVariant>{QStringLiteral("pno_wkf_job"), VhcFlag(cb_ncar_job->isChecked())}
           << QPair<QString, QVariant>{QStringLiteral("pcommit"), QStringLiteral("y")};
    SetVhcProcInputs(sp, params);
    try {
        sp.ExecProc();
    } catch (const EZClientDBError &e) {
        const QString message = QString::fromUtf8(e.what());
        // If the exception has no code of its own, the Oracle error number is taken from the
        // message text.
        const int code = e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message);
        // This code on an update means that the accessory's worksheet is already closed, so a
        // plain warning replaces the database error.
        if (!isNew && code == -20010) {
            AppMessageDlg(aeText(1005539, "A tartozék munkalapja már lezárt, nem módosítható!"), mtWarning, mbOK);
            return false;
        }
        ShowRegisterError(this, e);
        return false;
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    return true;
}

// Returns true only after the accessory was saved; a missing module or parameter, a cancelled
// dialog and a failed save all give false.
bool EditNcarAccessory(TNcarAccessoryEdit &request)
{
    Tdata_mod *dm = aeDm();
    if (!EnsureDmVHC() || !dm)
        return false;
    // The KSH menu parameter is demanded only where KSH numbers are in use, while the tax one
    // below is always needed. A value of 0 counts as not set, and the dialog does not open.
    if (dm->GetSysParamFlag(QStringLiteral("use_KSH")) && dm->GetSysParamInt(QStringLiteral("def_menu_ksh")) == 0) {
        dm->ShowSysParamNotSet(QStringLiteral("def_menu_ksh"));
        return false;
    }
    if (dm->GetSysParamInt(QStringLiteral("def_menu_TAX")) == 0) {
        dm->ShowSysParamNotSet(QStringLiteral("def_menu_TAX"));
        return false;
    }
    // Without an owner in the request the active window becomes the parent, which keeps the modal
    // dialog in front of it.
    TfrmNcarFCJEdit dialog(request, request.owner ? request.owner : QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return dialog.write();
}

// Has to run before other code calls the editor through the service slot, because the slot is
// assigned here.
void RegisterNcarAccessoryEditor()
{
    TVehicleSalesServices::EditNcarAccessorySlot() = [](TNcarAccessoryEdit &request) {
        return EditNcarAccessory(request);
    };
    RegisterVhcAccessories();
}
