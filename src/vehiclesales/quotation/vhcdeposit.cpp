/*
 * Works out a deposit in the contracted and the local currency side by side, at a rate raised or
 * lowered by a percentage. ShowVhcDepositDialog fills the form through Prepare, runs it and copies
 * the result into the request on OK. A changed surcharge gives a new working rate and, from the
 * side given at opening, a new amount on the other side; a changed amount is converted to the
 * opposite box. m_loading marks values set by code, so that filling one box does not start a
 * conversion back.
 */
#include "vehiclesales/quotation/vhcdeposit.h"
#include "base/clock.h"

#include "base/datetext.h"
#include "base/decimal.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/zbuttons.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vhcdeposit.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

using qiro::Decimal;

namespace {

// The limits of plus and minus 1e13 are only a wide default; the constructor narrows the surcharge
// box to -100 and 100 after this call.
TZCurrencyEdit *vdpEdit(QWidget *parent, const char *name, const QString &format, int decimals, bool readOnly)
{
    auto *e = new TZCurrencyEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetZeroEmpty(false);
    e->SetDecimalPlaces(decimals);
    e->SetDisplayFormat(format);
    e->SetMinValue(-1e13);
    e->SetMaxValue(1e13);
    e->SetReadOnly(readOnly);
    return e;
}

QLabel *vdpLabel(QWidget *parent, const char *name, int id, const char *text)
{
    auto *l = new QLabel(GetLangText(id, QString::fromUtf8(text)), parent);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

TfrmVhcDeposit::TfrmVhcDeposit(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmVhcDeposit"));
    setWindowTitle(GetLangText(4000147, QStringLiteral("Előleg kalkuláció")));
    auto *group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("grpbDeposit"));
    auto *grid = new QGridLayout(group);
    cueCurrencyRate = vdpEdit(group, "cueCurrencyRate", QStringLiteral("0.0000"), 4, true);
    lbCurrencyText = vdpLabel(group, "lbCurrencyText", 0, "CUR / 1 CUR");
    cueCurrencyRateCharge =
        vdpEdit(group, "cueCurrencyRateCharge", QStringLiteral(",##0.00 %;-,##0.00 %"), 2, false);
    cueCurrencyRateCharge->SetMinValue(-100);
    cueCurrencyRateCharge->SetMaxValue(100);
    updnwCurrencyRateCharge = new QSpinBox(group);
    updnwCurrencyRateCharge->setObjectName(QStringLiteral("updnwCurrencyRateCharge"));
    updnwCurrencyRateCharge->setRange(-100, 100);
    cueCalculatedCurrencyRate =
        vdpEdit(group, "cueCalculatedCurrencyRate", QStringLiteral(",##0.0000;-,##0.0000"), 4, true);
    cueDepositInContractedCurrency =
        vdpEdit(group, "cueDepositInContractedCurrency", QStringLiteral("#,##0.00"), 2, false);
    cueDepositInLocalCurrency = vdpEdit(group, "cueDepositInLocalCurrency", QStringLiteral("#,##0.00"), 2, false);
    lbDepositInContractedCurrencyCODE = vdpLabel(group, "lbDepositInContractedCurrencyCODE", 0, "");
    lbDepositInLocalCurrencyCODE = vdpLabel(group, "lbDepositInLocalCurrencyCODE", 0, "");
    lbCurrency = vdpLabel(group, "lbCurrency", 1005017, "Devizanem");
    dblcmbCurrency = new TZDBLookupComboBox(group);
    dblcmbCurrency->setObjectName(QStringLiteral("dblcmbCurrency"));
    dblcmbCurrency->SetReadOnly(true);
    grid->addWidget(vdpLabel(group, nullptr, 1000286, "Árfolyam"), 0, 0);
    grid->addWidget(cueCurrencyRate, 0, 1);
    grid->addWidget(lbCurrencyText, 0, 2);
    grid->addWidget(vdpLabel(group, nullptr, 4200231, "Árfolyam felár"), 1, 0);
    grid->addWidget(cueCurrencyRateCharge, 1, 1);
    grid->addWidget(updnwCurrencyRateCharge, 1, 2);
    grid->addWidget(vdpLabel(group, nullptr, 4200267, "Kalkulációs árfolyam"), 2, 0);
    grid->addWidget(cueCalculatedCurrencyRate, 2, 1);
    grid->addWidget(vdpLabel(group, nullptr, 1010061, "Fizetendő előleg"), 3, 0);
    grid->addWidget(cueDepositInContractedCurrency, 3, 1);
    grid->addWidget(lbDepositInContractedCurrencyCODE, 3, 2);
    grid->addWidget(vdpLabel(group, nullptr, 1010061, "Fizetendő előleg"), 4, 0);
    grid->addWidget(cueDepositInLocalCurrency, 4, 1);
    grid->addWidget(lbDepositInLocalCurrencyCODE, 4, 2);
    grid->addWidget(lbCurrency, 5, 0);
    grid->addWidget(dblcmbCurrency, 5, 1);
    // Hidden, yet the box holds the currency id that currencyId reads for the conversion and for
    // the caller's result.
    lbCurrency->setVisible(false);
    dblcmbCurrency->setVisible(false);
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        dblcmbCurrency->SetListSource(base->GetCurrencyDS());
        dblcmbCurrency->SetKeyField(QStringLiteral("currency_id"));
        dblcmbCurrency->SetListField(QStringLiteral("name"));
    }
    qiro::masterdata::LayOutEditDialog(this, group, btnOk, btnCancel);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(cueDepositInContractedCurrency, &TZCustomComboEdit::OnChange, this,
            [this] { cueDepositInContractedCurrencyChange(); });
    connect(cueDepositInLocalCurrency, &TZCustomComboEdit::OnChange, this,
            [this] { cueDepositInLocalCurrencyChange(); });
    connect(cueCurrencyRateCharge, &TZCustomComboEdit::OnChange, this, [this] { cueCurrencyRateChargeChange(); });
    connect(updnwCurrencyRateCharge, &QSpinBox::valueChanged, this,
            [this](int position) { updnwCurrencyRateChargeChangingEx(position); });
}

// An empty key converts to 0, which stands for no currency.
int TfrmVhcDeposit::currencyId() const
{
    return dblcmbCurrency->KeyValue().toInt();
}

void TfrmVhcDeposit::Prepare(const TVhcDeposit &request)
{
    // Until the flag is cleared, the change handlers return at once. Otherwise the amount could be
    // converted before the currency and rate are in place, and setting the spin box would alter
    // the charge.
    m_loading = true;
    m_amountIsContracted = request.amountIsContracted;
    Tdata_mod *dm = Tdata_mod::Instance();
    m_date = request.date.isValid() ? request.date : (dm ? dm->GetServerDateTime() : qiro::ClockNow());
    (m_amountIsContracted ? cueDepositInContractedCurrency : cueDepositInLocalCurrency)->SetValue(request.amount);
    // Both boxes follow the same flag: with a contracted amount either can be edited, with a local
    // one both are locked and the surcharge is what still changes the result.
    SoftEnableControl(m_amountIsContracted, cueDepositInContractedCurrency);
    SoftEnableControl(m_amountIsContracted, cueDepositInLocalCurrency);
    dblcmbCurrency->SetKeyValue(request.currencyId > 0 ? QVariant(request.currencyId) : QVariant());
    cueCurrencyRate->SetValue(request.rate);
    QString iso;
    if (dm)
        dm->GetCurrencyIsoCode(request.currencyId, iso);
    const QString local = dm ? dm->DefaultCurrencyData().currency_iso_code : QString();
    lbCurrencyText->setText(FormatB(QStringLiteral("%s / 1 %s"), {local, iso}));
    lbDepositInContractedCurrencyCODE->setText(iso);
    lbDepositInLocalCurrencyCODE->setText(local);
    const int charge = dm ? dm->GetSysParamInt(QStringLiteral("vhc_inv_currency_rate_charge_percent")) : 0;
    cueCurrencyRateCharge->SetValue(charge);
    // The spin box holds whole percents and clamps to its range: a parameter of 120 would stand as
    // 100 there.
    updnwCurrencyRateCharge->setValue(charge);
    m_loading = false;
    // Called once the flag is down and all inputs are in place: it works out the rate with its
    // surcharge and then the missing amount.
    cueCurrencyRateChargeChange();
}

// A spontaneous show, such as restoring a minimised window, leaves the focus where the user had
// it.
void TfrmVhcDeposit::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (!event->spontaneous() && !cueDepositInContractedCurrency->isReadOnly())
        cueDepositInContractedCurrency->setFocus();
}

// The rate is in local units per 1 contracted unit, as lbCurrencyText shows. From the contracted
// side it is therefore passed with the source currency, and the local one gets 1; from the local
// side the two change places. The decimals passed are those of the target currency.
void TfrmVhcDeposit::convertFrom(bool contracted)
{
    if (m_loading)
        return;
    // Holds for the rest of the function and is put back on every return. Setting the other box
    // can fire its change handler, which would convert the rounded result back over the amount
    // just typed.
    const QScopedValueRollback<bool> loading(m_loading, true);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const TCurrencyData &local = dm->DefaultCurrencyData();
    const int currency = currencyId();
    const double rate = cueCalculatedCurrencyRate->Value();
    TZCurrencyEdit *from = contracted ? cueDepositInContractedCurrency : cueDepositInLocalCurrency;
    TZCurrencyEdit *to = contracted ? cueDepositInLocalCurrency : cueDepositInContractedCurrency;
    // A zero amount skips the conversion, so it brings no message about a missing rate.
    const double amount = from->Value();
    double localResult = 0, target = 0;
    // A failed conversion has told why (no rate); the other amount is then 0.
    if (amount != 0 &&
        !(contracted ? ConvertVhcCurrencyAmount(localResult, target, currency, amount, rate, 0, local.currency_id, 1,
                                                local.currency_decimal, m_date, false, 0)
                     : ConvertVhcCurrencyAmount(localResult, target, local.currency_id, amount, 1, 0, currency, rate,
                                                dm->GetCurrencyDecimals(currency), m_date, false, 0)))
        target = 0;
    to->SetValue(target);
}

void TfrmVhcDeposit::cueDepositInContractedCurrencyChange()
{
    convertFrom(true);
}

void TfrmVhcDeposit::cueDepositInLocalCurrencyChange()
{
    convertFrom(false);
}

// No signal is connected to this; cueCurrencyRateChargeChange calls it after setting the rate.
void TfrmVhcDeposit::cueCalculatedCurrencyRateChange()
{
    convertFrom(m_amountIsContracted);
}

void TfrmVhcDeposit::cueCurrencyRateChargeChange()
{
    if (m_loading)
        return;
    // The charge is applied to the base rate, not to the last calculated one, so changes do not
    // add up: after 5 and then 3 the rate carries 3 percent.
    cueCalculatedCurrencyRate->SetValue(qiro::vhc::VhcDepositCalculationRate(
                                            Decimal::FromDouble(cueCurrencyRate->Value()),
                                            Decimal::FromDouble(cueCurrencyRateCharge->Value()))
                                            .ToDouble());
    // From the side given at opening only: a fixed local amount (an invoice's) must not
    // come back altered by rounding through the contracted one.
    cueCalculatedCurrencyRateChange();
}

// The new charge is formed from the spin box's new position and the charge in the edit, which can
// hold two decimals where the spin box has whole numbers. The rate is then recalculated by an
// explicit call, whether or not SetValue signals a change.
void TfrmVhcDeposit::updnwCurrencyRateChargeChangingEx(int position)
{
    if (m_loading)
        return;
    cueCurrencyRateCharge->SetValue(
        qiro::vhc::VhcDepositSteppedCharge(position, Decimal::FromDouble(cueCurrencyRateCharge->Value())).ToDouble());
    cueCurrencyRateChargeChange();
}

// The currency is checked first, then the rate; if either is missing the dialog stays open. The
// rate tested is the one without surcharge, and 0 counts as none set.
void TfrmVhcDeposit::btnOkClick()
{
    if (LookupValueIsEmpty(dblcmbCurrency)) {
        AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {lbCurrency->text()}), mtWarning,
                      mbOK);
        if (dblcmbCurrency->isVisible() && dblcmbCurrency->isEnabled())
            dblcmbCurrency->setFocus();
        return;
    }
    if (cueCurrencyRate->Value() != 0) {
        accept();
        return;
    }
    // The currency as its box names it (the conversion's own message names its code).
    AppMessageDlg(FormatB(GetLangText(4200223, QStringLiteral("\"%s\" devizához \"%s\" dátumra nincs beállítva "
                                                             "árfolyam.%bBe kell állítani a Törzsadatok/Árfolyam "
                                                             "menüpontban!")),
                          {dblcmbCurrency->Text(), qiro::ShortDateText(m_date.date())}),
                  mtWarning, mbOK);
    cueCurrencyRate->setFocus();
}

bool ShowVhcDepositDialog(TVhcDeposit &request)
{
    TfrmVhcDeposit form(request.owner ? request.owner : QApplication::activeWindow());
    form.Prepare(request);
    if (form.exec() != QDialog::Accepted)
        return false;
    // The amount is read from the contracted box even when the request came with a local one, and
    // the rate returned includes the surcharge. A cancelled dialog leaves the request as it was.
    request.amount = form.cueDepositInContractedCurrency->Value();
    request.currencyId = form.currencyId();
    request.rate = form.cueCalculatedCurrencyRate->Value();
    return true;
}
