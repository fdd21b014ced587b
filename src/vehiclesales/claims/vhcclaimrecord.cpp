/*
 * Edits one claim or cost of a vehicle in a modal dialog, either against the database or as a JSON
 * document handed back to the caller. The registered slot turns a request into a database open by
 * id or a form filled from presets, and both entry functions check the right first, fill the form,
 * run it and give back the claim id. On OK the required fields, the status and the vehicle's own
 * amounts are checked in turn before anything is written. Two pieces of state tie the handlers
 * together: m_loading mutes them while code fills controls, and m_previousKind holds the last
 * accepted status. Mode (0 new, 1 change, 2 view) and vehicle kind must be set before the form is
 * filled, since filling reads them.
 */
#include "vehiclesales/claims/vhcclaimrecord.h"

#include "base/decimal.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcdialogs.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vhcclaimstatus.h"
#include "vehiclesales/records/vhcrecordhelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

using qiro::Decimal;
using namespace qiro::masterdata;

namespace {

QString crText(int id, const char *text)
{
    return VhcRecordText(id, text);
}

Tdata_mod *crDm()
{
    return Tdata_mod::Instance();
}

// A missing data module counts as a flag that is off, so the optional parts of the form stay
// hidden or disabled instead of failing.
bool crFlag(const char *flag)
{
    Tdata_mod *dm = crDm();
    return dm && dm->GetSysParamFlag(QLatin1String(flag));
}

// Gives 0 when there is no data module. No currency is selected under that id then, so the caller
// ends up with an empty currency box, which write_data refuses.
int crHomeCurrency()
{
    Tdata_mod *dm = crDm();
    return dm ? dm->DefaultCurrencyData().currency_id : 0;
}

QString crMoney(double value)
{
    return FormatMoneyValue(2, value);
}

TZDateEdit *crDate(QWidget *parent, const char *name)
{
    auto *e = new TZDateEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// The chosen day at midnight, or an invalid QDateTime for an empty field. Having no time part lets
// btnModifyCurrencyClick compare two dates for equality by day.
QDateTime crDateTime(TZDateEdit *edit)
{
    const QDate day = VhcRecordDate(edit);
    return day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
}

// The form in which the stored procedure takes a date; write_claim_document uses crIsoDate
// instead.
QVariant crDateOrNull(TZDateEdit *edit)
{
    return VhcDateOrNull(crDateTime(edit));
}

// The form in which the JSON document takes a date: 5 March 2024 becomes "2024-03-05", and an
// empty field becomes an empty text, not a null.
QString crIsoDate(TZDateEdit *edit)
{
    const QDate day = VhcRecordDate(edit);
    return day.isValid() ? day.toString(Qt::ISODate) : QString();
}

// The checks that name a claim type by its code.
const char *const kCommissionCodes[] = {"vhc_claim_type_fin_comm", "vhc_claim_type_tpi_comm",
                                        "vhc_claim_type_casco_comm"};

} // namespace

// Builds the controls, then wires them, then fills the status and currency lists. The record
// itself is not read here, because the caller sets the mode, the vehicle kind and the claim id
// only after construction.
TfrmVhcClaimInsUpd::TfrmVhcClaimInsUpd(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("TfrmVhcClaimInsUpd"));
    setWindowTitle(crText(2204549, "Jármű visszaigénylések / költségek"));
    auto *outer = new QVBoxLayout(this);
    pnlEdit = new QWidget(this);
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    auto *grid = new QGridLayout(pnlEdit);
    grid->setContentsMargins(0, 0, 0, 0);
    // Labels and editors are children of pnlEdit, so disabling that one panel in view mode
    // disables them together.
    auto label = [this](const char *name, int id, const char *text) {
        auto *l = new QLabel(crText(id, text), pnlEdit);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // Puts the label into the given column and the editor into the next one. The span counts
    // editor columns only: column 0 with span 3 gives the label column 0 and the editor columns 1
    // to 3.
    auto place = [grid](int row, int column, QLabel *l, QWidget *w, int span = 1) {
        if (l) {
            grid->addWidget(l, row, column);
            l->setBuddy(w);
        }
        grid->addWidget(w, row, column + 1, 1, span);
    };

    lOrderNo = label("lOrderNo", 2204553, "Rendelés szám");
    cmbeOrderNo = MakeVhcRecordCombo(pnlEdit, "cmbeOrderNo", QString());
    lMotorSerialNumber = label("lMotorSerialNumber", 2204562, "Motorszám");
    cmbeMotorSerialNumber = MakeVhcRecordCombo(pnlEdit, "cmbeMotorSerialNumber", QString());
    place(0, 0, lOrderNo, cmbeOrderNo);
    place(0, 2, lMotorSerialNumber, cmbeMotorSerialNumber);

    lClaimType = label("lClaimType", 2204554, "Típus");
    cmbeClaimType = MakeVhcRecordCombo(pnlEdit, "cmbeClaimType", 0);
    lClaimKind = label("lClaimKind", 2204555, "Státusz");
    dblcmbClaimKind = new QComboBox(pnlEdit);
    dblcmbClaimKind->setObjectName(QStringLiteral("dblcmbClaimKind"));
    place(1, 0, lClaimType, cmbeClaimType);
    place(1, 2, lClaimKind, dblcmbClaimKind);

    lbClaimCost = label("lbClaimCost", 9606037, "Igény / Költség");
    gbClaimCost = new QGroupBox(pnlEdit);
    gbClaimCost->setObjectName(QStringLiteral("gbClaimCost"));
    auto *cc = new QHBoxLayout(gbClaimCost);
    rbClaim = new QRadioButton(crText(4000906, "Igény"), gbClaimCost);
    rbClaim->setObjectName(QStringLiteral("rbClaim"));
    rbCost = new QRadioButton(crText(4000907, "Költség"), gbClaimCost);
    rbCost->setObjectName(QStringLiteral("rbCost"));
    cc->addWidget(rbClaim);
    cc->addWidget(rbCost);
    lbDirection = label("lbDirection", 9606038, "Irány");
    gbDirection = new QGroupBox(pnlEdit);
    gbDirection->setObjectName(QStringLiteral("gbDirection"));
    auto *dir = new QHBoxLayout(gbDirection);
    rbIncoming = new QRadioButton(crText(1011190, "Bejövő"), gbDirection);
    rbIncoming->setObjectName(QStringLiteral("rbIncoming"));
    rbOutgoing = new QRadioButton(crText(1011191, "Kimenő"), gbDirection);
    rbOutgoing->setObjectName(QStringLiteral("rbOutgoing"));
    dir->addWidget(rbIncoming);
    dir->addWidget(rbOutgoing);
    place(2, 0, lbClaimCost, gbClaimCost);
    place(2, 2, lbDirection, gbDirection);

    auto *lCustomer = label("lCustomer", 9606001, "Partner");
    cmbeCustomer = MakeVhcRecordCombo(pnlEdit, "cmbeCustomer", 0);
    place(3, 0, lCustomer, cmbeCustomer, 3);

    lbRECORDING_DATE = label("lbRECORDING_DATE", 2204556, "Rögzítés dátum");
    deRECORDING_DATE = crDate(pnlEdit, "deRECORDING_DATE");
    auto *lSend = label("lbSENDIN_DATE", 9606002, "Beküldés dátuma");
    deSENDIN_DATE = crDate(pnlEdit, "deSENDIN_DATE");
    place(4, 0, lbRECORDING_DATE, deRECORDING_DATE);
    place(4, 2, lSend, deSENDIN_DATE);
    auto *lPlanDate = label("lbPLAN_PERFORMANCE_DATE", 9606003, "Várható teljesítés");
    dePLAN_PERFORMANCE_DATE = crDate(pnlEdit, "dePLAN_PERFORMANCE_DATE");
    auto *lFactDate = label("lbFACT_PERFORMANCE_DATE", 9606004, "Tényleges teljesítés");
    deFACT_PERFORMANCE_DATE = crDate(pnlEdit, "deFACT_PERFORMANCE_DATE");
    place(5, 0, lPlanDate, dePLAN_PERFORMANCE_DATE);
    place(5, 2, lFactDate, deFACT_PERFORMANCE_DATE);

    lbPRICE = label("lbPRICE", 2205892, "Terv összeg (NE)");
    cuePRICE_NE = MakeVhcRecordAmount(pnlEdit, "cuePRICE_NE");
    lbPRICE_FACT = label("lbPRICE_FACT", 9606005, "Tény összeg (NE)");
    cuePRICE_FACT_NE = MakeVhcRecordAmount(pnlEdit, "cuePRICE_FACT_NE");
    place(6, 0, lbPRICE, cuePRICE_NE);
    place(6, 2, lbPRICE_FACT, cuePRICE_FACT_NE);
    chkManualBonifications = new QCheckBox(crText(9606006, "Kézi jóváírás"), pnlEdit);
    chkManualBonifications->setObjectName(QStringLiteral("chkManualBonifications"));
    grid->addWidget(chkManualBonifications, 7, 3);

    lbCurrency = label("lbCurrency", 9606007, "Deviza");
    dblcmbCurrency = new QComboBox(pnlEdit);
    dblcmbCurrency->setObjectName(QStringLiteral("dblcmbCurrency"));
    // The currency is only displayed here. It changes through btnModifyCurrencyClick or with a
    // chosen claim type, so that currency and rate move together.
    dblcmbCurrency->setEnabled(false);
    auto *lRate = label("lbCurrencyRate", 9606008, "Árfolyam");
    cueCurrencyRate = new TZCurrencyEdit(pnlEdit);
    cueCurrencyRate->setObjectName(QStringLiteral("cueCurrencyRate"));
    cueCurrencyRate->SetDecimalPlaces(4);
    cueCurrencyRate->setReadOnly(true);
    place(8, 0, lbCurrency, dblcmbCurrency);
    place(8, 2, lRate, cueCurrencyRate);
    grpbCurrencyRate = new QGroupBox(crText(9606009, "Kalkulációs árfolyam terv"), pnlEdit);
    grpbCurrencyRate->setObjectName(QStringLiteral("grpbCurrencyRate"));
    auto *rate = new QHBoxLayout(grpbCurrencyRate);
    rbtnCurrencyRateDaily = new QRadioButton(crText(9606010, "Napi"), grpbCurrencyRate);
    rbtnCurrencyRateDaily->setObjectName(QStringLiteral("rbtnCurrencyRateDaily"));
    rbtnCurrencyRateDaily->setChecked(true);
    rbtnCurrencyRateFix = new QRadioButton(crText(9606011, "Fix"), grpbCurrencyRate);
    rbtnCurrencyRateFix->setObjectName(QStringLiteral("rbtnCurrencyRateFix"));
    // These two buttons only show which kind of rate is in force; showRateOf and
    // btnModifyCurrencyClick set them.
    rbtnCurrencyRateDaily->setEnabled(false);
    rbtnCurrencyRateFix->setEnabled(false);
    deCLAIM_FIXED_RATE_DATE = crDate(grpbCurrencyRate, "deCLAIM_FIXED_RATE_DATE");
    deCLAIM_FIXED_RATE_DATE->setReadOnly(true);
    rate->addWidget(rbtnCurrencyRateDaily);
    rate->addWidget(rbtnCurrencyRateFix);
    rate->addWidget(new QLabel(crText(9606012, "Árfolyam fix dátum"), grpbCurrencyRate));
    rate->addWidget(deCLAIM_FIXED_RATE_DATE);
    grid->addWidget(grpbCurrencyRate, 9, 0, 1, 3);
    btnModifyCurrency = new TZButton(crText(9606013, "Deviza / Árfolyam módosítás"), pnlEdit);
    btnModifyCurrency->setObjectName(QStringLiteral("btnModifyCurrency"));
    grid->addWidget(btnModifyCurrency, 9, 3);

    chkVHC_DISCOUNT_BASE_MOD_ITEM = new QCheckBox(crText(9606014, "Jármű engedmény alap ármódosító tétel"), pnlEdit);
    chkVHC_DISCOUNT_BASE_MOD_ITEM->setObjectName(QStringLiteral("chkVHC_DISCOUNT_BASE_MOD_ITEM"));
    grid->addWidget(chkVHC_DISCOUNT_BASE_MOD_ITEM, 10, 0, 1, 2);
    lbPERCENTAGE = label("lbPERCENTAGE_FOR_CALCULATION", 9606015, "Szorzó százalék");
    cuePERCENTAGE_FOR_CALCULATION = new TZCurrencyEdit(pnlEdit);
    cuePERCENTAGE_FOR_CALCULATION->setObjectName(QStringLiteral("cuePERCENTAGE_FOR_CALCULATION"));
    place(10, 2, lbPERCENTAGE, cuePERCENTAGE_FOR_CALCULATION);

    lDescription = label("lDescription", 1000053, "Megnevezés");
    eDescription = new QLineEdit(pnlEdit);
    eDescription->setObjectName(QStringLiteral("eDescription"));
    // The limit is read back with maxLength() when a claim type's name is taken over as the
    // description.
    eDescription->setMaxLength(40);
    place(11, 0, lDescription, eDescription, 3);
    auto *lMemo = label("lMemo", 2204585, "Megjegyzés");
    mMemo = new QPlainTextEdit(pnlEdit);
    mMemo->setObjectName(QStringLiteral("mMemo"));
    mMemo->setMaximumHeight(60);
    LimitMemoLength(mMemo, 2000);
    place(12, 0, lMemo, mMemo, 3);
    outer->addWidget(pnlEdit);
    // What saving asks for one by one stands out while it is empty.
    for (QWidget *control : std::initializer_list<QWidget *>{cmbeOrderNo, cmbeClaimType, dblcmbClaimKind,
                                                            deRECORDING_DATE, cuePRICE_NE, dblcmbCurrency,
                                                            eDescription})
        MarkRequiredControl(control);

    buildLowerHalf();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn_Ok = new TZButton(crText(1000148, "&Rendben"), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Ok->setDefault(true);
    btn_Cancel = new TZButton(crText(1000149, "&Mégsem"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    outer->addLayout(buttons);
    resize(900, 720);

    ApplyCurrencyEditFormat(this);
    // The system flag decides whether this box is offered. Saving tests isHidden() as well as the
    // tick, so a box that is not offered is written as unticked even if a loaded record ticked it.
    chkVHC_DISCOUNT_BASE_MOD_ITEM->setVisible(crFlag("use_vhc_discount_items"));
    const bool importer = crFlag("vhc_importer_functions_enabled");
    cuePERCENTAGE_FOR_CALCULATION->setVisible(importer);
    lbPERCENTAGE->setVisible(importer);

    WireVhcRecordCombo(cmbeOrderNo, [this] { vehicleButtonClick(cmbeOrderNo); }, [this] { return m_loading; });
    WireVhcRecordCombo(cmbeMotorSerialNumber, [this] { vehicleButtonClick(cmbeMotorSerialNumber); },
                       [this] { return m_loading; });
    WireVhcRecordCombo(cmbeClaimType, [this] { cmbeClaimTypeButtonClick(); }, [this] { return m_loading; });
    WireVhcRecordCombo(cmbeCustomer, [this] { cmbeCustomerButtonClick(); }, [this] { return m_loading; });
    // textEdited comes from typing only, not from setText, so this runs when the user changes the
    // type by hand and the claim-or-cost choice may have to open or close.
    connect(cmbeClaimType, &QLineEdit::textEdited, this, [this] {
        if (!m_loading)
            setClaimCostEnabled();
    });
    // Unlike a click, currentIndexChanged also fires when code selects an entry. Code that sets
    // the status therefore has to hold m_loading, or the status check would run and could show a
    // message in the middle of filling.
    connect(dblcmbClaimKind, &QComboBox::currentIndexChanged, this, [this] { dblcmbClaimKindKeyValueChanged(); });
    // clicked is used and not toggled because setChecked does not emit it. The handlers can thus
    // take back a tick without calling themselves again.
    connect(chkManualBonifications, &QCheckBox::clicked, this, [this] { chkManualBonificationsClick(); });
    connect(chkVHC_DISCOUNT_BASE_MOD_ITEM, &QCheckBox::clicked, this, [this] { chkVHC_DISCOUNT_BASE_MOD_ITEMClick(); });
    // The plan and the fact amount share one handler, since the status depends on both. It runs
    // when editing ends, not at each keystroke, so half-typed numbers do not move the status.
    connect(cuePRICE_NE, &QLineEdit::editingFinished, this, [this] { cuePRICE_NEExit(); });
    connect(cuePRICE_FACT_NE, &QLineEdit::editingFinished, this, [this] { cuePRICE_NEExit(); });
    connect(cuePERCENTAGE_FOR_CALCULATION, &QLineEdit::editingFinished, this,
            [this] { cuePERCENTAGE_FOR_CALCULATIONExit(); });
    connect(btnModifyCurrency, &QAbstractButton::clicked, this, [this] { btnModifyCurrencyClick(); });
    connect(btn_Ok, &QAbstractButton::clicked, this, [this] { btn_OkClick(); });
    connect(btn_Cancel, &QAbstractButton::clicked, this, &QDialog::reject);

    // The status list and the currencies.
    m_loading = true;
    // m_loading must be on here: adding the first item to an empty combo box selects it and fires
    // currentIndexChanged. A failed query is reported and the form is still built, with the lists
    // filled as far as they got.
    try {
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral("select claim_kind_id ID, paramsname('vhc_claim_kind', :plang, claim_kind_id) NAME "
                                "from vhc_claim_kind order by claim_kind_id"),
                 {{QStringLiteral("plang"), RegisterLanguageId()}}))
            dblcmbClaimKind->addItem(row.value(QStringLiteral("NAME")).toString(), row.value(QStringLiteral("ID")));
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral("select currency_id ID, iso_code NAME from currency order by currency_id")))
            dblcmbCurrency->addItem(row.value(QStringLiteral("NAME")).toString(), row.value(QStringLiteral("ID")));
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    // Undoes the selection made by the first added currency. With no entry selected CurrencyId()
    // gives 0, which showEvent takes as the sign to put in the home currency.
    dblcmbCurrency->setCurrentIndex(-1);
    // A new claim starts in status 1. This has to stay before m_loading is switched off, or the
    // status check would run on an empty form.
    SetClaimKind(1);
    m_loading = false;
}

TfrmVhcClaimInsUpd::~TfrmVhcClaimInsUpd() = default;

// Gives 0 when nothing is selected, since an empty QVariant converts to 0; write_data refuses that
// value.
int TfrmVhcClaimInsUpd::ClaimKind() const
{
    return dblcmbClaimKind->currentData().toInt();
}

// An id that is not in the list makes findData return -1, which clears the selection, so
// ClaimKind() then reports 0.
void TfrmVhcClaimInsUpd::SetClaimKind(int kind)
{
    dblcmbClaimKind->setCurrentIndex(dblcmbClaimKind->findData(kind));
}

// 1 for a claim, 2 for a cost, 0 while neither is chosen. These are the values stored in
// claim_cost, and 0 is refused on saving.
int TfrmVhcClaimInsUpd::ClaimCostValue() const
{
    return rbClaim->isChecked() ? 1 : rbCost->isChecked() ? 2 : 0;
}

// 1 for incoming, 2 for outgoing, 0 while neither is chosen, matching the stored in_out.
int TfrmVhcClaimInsUpd::DirectionValue() const
{
    return rbIncoming->isChecked() ? 1 : rbOutgoing->isChecked() ? 2 : 0;
}

int TfrmVhcClaimInsUpd::CurrencyId() const
{
    return dblcmbCurrency->currentData().toInt();
}

// Selects the first button for 1, the second for 2 and neither for another value. Qt does not let
// setChecked(false) clear the checked button of an exclusive group, so exclusivity is switched off
// first; without that a pair once set could not return to 0. It is switched on again at the end so
// that clicks exclude each other.
void TfrmVhcClaimInsUpd::setRadioPair(QRadioButton *first, QRadioButton *second, int value)
{
    first->setAutoExclusive(false);
    second->setAutoExclusive(false);
    first->setChecked(value == 1);
    second->setChecked(value == 2);
    first->setAutoExclusive(true);
    second->setAutoExclusive(true);
}

// Fixes claim or cost for this dialog. A lock of 1 or 2 selects that side and closes both buttons;
// another value closes them only outside mode 0 and leaves the selection as it is. So a new claim
// with lock 0 stays free, while a changed one with lock 0 does not. Mode must already be set.
void TfrmVhcClaimInsUpd::lockClaimCost(int lock)
{
    if (lock == 1 || lock == 2)
        setRadioPair(rbClaim, rbCost, lock);
    if (lock == 1 || lock == 2 || mode != 0) {
        // Stops setClaimCostEnabled from opening the buttons again and a chosen claim type from
        // switching them.
        m_claimCostFixed = true;
        rbClaim->setEnabled(false);
        rbCost->setEnabled(false);
    }
}

// Claim or cost may be picked by hand only while no claim type id is held and the form is not in
// view mode, because a chosen type brings its own value. Call it after each change of the type.
void TfrmVhcClaimInsUpd::setClaimCostEnabled()
{
    const bool free = cmbeClaimType->CustomValue().toInt() == 0 && mode != 2;
    gbClaimCost->setEnabled(free);
    // The group box alone is enough to close the buttons. Their own state is touched only when it
    // was not fixed, so that freeing the group does not undo lockClaimCost.
    if (!m_claimCostFixed) {
        rbClaim->setEnabled(free);
        rbCost->setEnabled(free);
    }
}

// The fact amount can be typed only if the database reports none of its own (m_factInv is 0), the
// manual box is ticked and the form is not in view mode. It reads the tick, so it has to run after
// the box is set.
void TfrmVhcClaimInsUpd::setFactEnabled()
{
    chkManualBonifications->setEnabled(m_factInv == 0 && mode != 2);
    cuePRICE_FACT_NE->setEnabled(m_factInv == 0 && chkManualBonifications->isChecked() && mode != 2);
}

void TfrmVhcClaimInsUpd::showRateOf(double storedRate)
{
    rbtnCurrencyRateDaily->setChecked(storedRate == 0);
    rbtnCurrencyRateFix->setChecked(storedRate != 0);
    if (storedRate != 0) {
        cueCurrencyRate->SetValue(storedRate);
        return;
    }
    const int currency = CurrencyId();
    if (currency <= 0 || currency == crHomeCurrency()) {
        cueCurrencyRate->SetValue(1);
        return;
    }
    Tdata_mod *dm = crDm();
    // The daily rate is that of the date in the field; only when the field is empty does the
    // server's day count, not the clock of this machine.
    QDate day = VhcRecordDate(deCLAIM_FIXED_RATE_DATE);
    if (!day.isValid() && dm)
        day = dm->GetServerDateTime().date();
    cueCurrencyRate->SetValue(dm ? dm->GetCurrencyRate(currency, QStringLiteral("N"), false, day, QString()) : 1);
}

// Fills the form from the stored claim named by claimId. The mode and the vehicle kind must be set
// before, and a failing query throws to the caller. If no row comes back the form is left as it
// was built.
void TfrmVhcClaimInsUpd::load_record()
{
    // The rollback restores the former value on each way out, also when the query throws, so the
    // handlers are not left muted.
    QScopedValueRollback<bool> loading(m_loading, true);
    // New and used cars keep their key in different columns of the claim. One of two fixed column
    // names goes into the statement; the values themselves are bound as parameters.
    const QString vehicleKey = vehicleKind == 1 ? QStringLiteral("clm.ncar_basic_data_id")
                                                : QStringLiteral("clm.ucar_basic_data_id");
    // The vehicle and the car come in by left joins, so a claim without a matching vehicle still
    // loads, with empty vehicle fields. Both sides of the key comparison are cast to text of the
    // same length. The fact amount is read twice: the one entered by hand from the claim's own
    // column, the other computed by a database function.
    const QVariantMap r = RegisterQueryRow(
        QStringLiteral(
            "select clm.claim_id, clm.claim_guid, vhc.basic_data_id, vhc.own_order_number, car.motor_serial, "
            "clm.claim_type_id, clm.claim_kind_id, clm.claim_cost, clm.in_out, clm.cus_id, clm.currency_id, "
            "clm.currency_rate, clm.netto_price, clm.recording_date, clm.sendin_date, clm.plan_performance_date, "
            "clm.fact_performance_date, clm.claim_fixed_rate_date, clm.description, clm.memo, "
            "clm.vhc_discount_base_mod_item, clm.status, GET_CUS_NAME_BY_ID(clm.cus_id) cus_name, "
            "paramsname('vhc_claim_type', :plang, clm.claim_type_id) claim_type_desc, "
            "clm.netto_price_fact netto_price_fact_man, "
            "VHC_PRICE_PCK.VHC_CLAIM_PRICE_FACT_DIV(1, clm.claim_id) netto_price_fact_inv, "
            "VHC_CLAIM_PCK.get_vhc_claim_int_voucher_sum(clm.claim_id) netto_booked_value, "
            "clm.percentage_for_calculation from vhc_claim clm left join vehicle_order vhc on "
            "cast(vhc.basic_data_id as varchar2(40)) = cast(") +
            vehicleKey +
            QStringLiteral(" as varchar2(40)) left join car on car.car_guid = vhc.car_guid and car.deleted is null "
                           "where clm.claim_id = :pclaim_id"),
        {{QStringLiteral("plang"), RegisterLanguageId()}, {QStringLiteral("pclaim_id"), claimId}});
    if (r.isEmpty())
        return;
    auto v = [&r](const char *field) { return r.value(QLatin1String(field)); };
    claimGuid = v("CLAIM_GUID").toString();
    // Both vehicle fields carry the same key. The checks and the writing read it from cmbeOrderNo,
    // so the two must be kept in step.
    const QString key = v("BASIC_DATA_ID").toString();
    cmbeOrderNo->setText(v("OWN_ORDER_NUMBER").toString());
    cmbeOrderNo->SetCustomValue(key);
    cmbeMotorSerialNumber->setText(v("MOTOR_SERIAL").toString());
    cmbeMotorSerialNumber->SetCustomValue(key);
    cmbeClaimType->setText(v("CLAIM_TYPE_DESC").toString());
    cmbeClaimType->SetCustomValue(v("CLAIM_TYPE_ID").toInt());
    SetClaimKind(v("CLAIM_KIND_ID").toInt());
    SetVhcRecordDate(deRECORDING_DATE, v("RECORDING_DATE"));
    SetVhcRecordDate(deSENDIN_DATE, v("SENDIN_DATE"));
    SetVhcRecordDate(dePLAN_PERFORMANCE_DATE, v("PLAN_PERFORMANCE_DATE"));
    SetVhcRecordDate(deFACT_PERFORMANCE_DATE, v("FACT_PERFORMANCE_DATE"));
    SetVhcRecordDate(deCLAIM_FIXED_RATE_DATE, v("CLAIM_FIXED_RATE_DATE"));
    dblcmbCurrency->setCurrentIndex(dblcmbCurrency->findData(v("CURRENCY_ID").toInt()));
    cmbeCustomer->setText(v("CUS_NAME").toString());
    cmbeCustomer->SetCustomValue(v("CUS_ID").toInt());
    eDescription->setText(v("DESCRIPTION").toString());
    mMemo->setPlainText(v("MEMO").toString());
    // The column works as a flag by being filled: a text that is not empty ticks the box.
    chkVHC_DISCOUNT_BASE_MOD_ITEM->setChecked(!v("VHC_DISCOUNT_BASE_MOD_ITEM").toString().isEmpty());
    setRadioPair(rbClaim, rbCost, v("CLAIM_COST").toInt());
    setRadioPair(rbIncoming, rbOutgoing, v("IN_OUT").toInt());
    // For a stored claim, picking another type must not turn a claim into a cost or the reverse.
    m_claimCostFixed = true;
    // Comes after the currency and the fixed rate date on purpose, since showRateOf reads both
    // from their controls.
    showRateOf(v("CURRENCY_RATE").toDouble());
    cuePRICE_NE->SetValue(v("NETTO_PRICE").toDouble());
    // Both fact amounts are remembered apart because the form has one field for them. The manual
    // one is still needed on saving when the field shows the other.
    m_factMan = v("NETTO_PRICE_FACT_MAN").toDouble();
    m_factInv = v("NETTO_PRICE_FACT_INV").toDouble();
    m_previousKind = ClaimKind();
    // The box is ticked only when the amount in the field is the manual one. With 0 computed and
    // 500 manual it is ticked and 500 shows; with 300 computed and 500 manual it is unticked and
    // 300 shows, while 500 stays in m_factMan and is written back unchanged.
    chkManualBonifications->setChecked(m_factInv == 0 && m_factMan != 0);
    cuePRICE_FACT_NE->SetValue(m_factInv > 0 ? m_factInv : m_factMan);
    setClaimCostEnabled();
    setFactEnabled();
    cuePERCENTAGE_FOR_CALCULATION->SetValue(v("PERCENTAGE_FOR_CALCULATION").toDouble());
    // Booked internal vouchers keep the plan amount.
    cuePRICE_NE->setEnabled(v("NETTO_BOOKED_VALUE").toDouble() == 0 && mode != 2);
    // A claim that already has a status text on the server, or one that is only viewed, keeps its
    // list: both buttons beside it are closed.
    m_serverStatus = v("STATUS").toString();
    btnInsert->setEnabled(m_serverStatus.isEmpty() && mode != 2);
    btnDelete->setEnabled(m_serverStatus.isEmpty() && mode != 2);
}

// Fills the form from values the caller holds, without reading the claim from the database. It
// mirrors load_record, but each missing preset has its own default here. The mode must be set
// before the call, since the locks depend on it.
void TfrmVhcClaimInsUpd::fillFromRec(const TVhcClaimRec &rec)
{
    QScopedValueRollback<bool> loading(m_loading, true);
    cmbeOrderNo->setText(rec.ownOrderNumber);
    cmbeOrderNo->SetCustomValue(rec.basicDataId);
    // A vehicle given by the caller cannot be exchanged; without a key both fields stay open so
    // that one can be searched.
    cmbeOrderNo->setEnabled(rec.basicDataId.isEmpty());
    cmbeMotorSerialNumber->setText(rec.motorSerial);
    cmbeMotorSerialNumber->SetCustomValue(rec.basicDataId);
    cmbeMotorSerialNumber->setEnabled(rec.basicDataId.isEmpty());
    cmbeClaimType->setText(rec.claimTypeDesc);
    cmbeClaimType->SetCustomValue(rec.claimTypeId);
    SetClaimKind(rec.claimKindId > 0 ? rec.claimKindId : 1);
    // Unlike load_record, this leaves claim or cost open for a new claim whose presets name
    // neither.
    lockClaimCost(rec.claimCost);
    setRadioPair(rbIncoming, rbOutgoing, rec.inOut);
    SetVhcRecordDate(deRECORDING_DATE, rec.recordingDate);
    SetVhcRecordDate(deSENDIN_DATE, rec.sendInDate);
    SetVhcRecordDate(dePLAN_PERFORMANCE_DATE, rec.planPerformanceDate);
    SetVhcRecordDate(deFACT_PERFORMANCE_DATE, rec.factPerformanceDate);
    SetVhcRecordDate(deCLAIM_FIXED_RATE_DATE, rec.fixedRateDate);
    // Without a preset currency nothing is selected, and showEvent then puts in the home currency
    // at rate 1. The fixed rate date is set above because showRateOf needs it.
    if (rec.currencyId > 0) {
        dblcmbCurrency->setCurrentIndex(dblcmbCurrency->findData(rec.currencyId));
        showRateOf(rec.currencyRate);
    }
    cmbeCustomer->setText(rec.customerName);
    cmbeCustomer->SetCustomValue(rec.customerId);
    cuePRICE_NE->SetValue(rec.nettoPrice);
    m_factInv = rec.nettoPriceFactInv;
    m_factMan = rec.nettoPriceFactMan;
    // Taken after the status is set, so that a refused change has the preset status to go back to.
    m_previousKind = ClaimKind();
    eDescription->setText(rec.description);
    mMemo->setPlainText(rec.memo);
    chkVHC_DISCOUNT_BASE_MOD_ITEM->setChecked(!rec.vhcDiscountBaseModItem.isEmpty());
    cuePERCENTAGE_FOR_CALCULATION->SetValue(rec.percentageForCalculation);
    chkManualBonifications->setChecked(m_factInv == 0 && m_factMan != 0);
    cuePRICE_FACT_NE->SetValue(m_factInv > 0 ? m_factInv : m_factMan);
    setClaimCostEnabled();
    setFactEnabled();
}

// Fetches the list price on which the percentage field works. It needs the key in cmbeOrderNo, so
// it is called after the form is filled and again after another vehicle is chosen.
void TfrmVhcClaimInsUpd::load_list_price()
{
    // Reset first, so that a skipped or failed read does not leave the price of the vehicle chosen
    // before.
    m_listPrice = 0;
    const QString key = cmbeOrderNo->CustomValue().toString();
    if (!crFlag("vhc_importer_functions_enabled") || key.isEmpty())
        return;
    try {
        // max() makes the statement return one row even when no vehicle matches, and nvl turns its
        // null into 0.
        m_listPrice = RegisterQueryRow(QStringLiteral("select nvl(max(list_price_full_ne), 0) P from vehicle_order "
                                                      "where basic_data_id = :pbasic_data_id"),
                                       {{QStringLiteral("pbasic_data_id"), key}})
                          .value(QStringLiteral("P"))
                          .toDouble();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// Finishes the form when it is first shown, since by then the caller has set the id, the mode and
// the values. A later show, such as after being hidden, changes nothing.
void TfrmVhcClaimInsUpd::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    QScopedValueRollback<bool> loading(m_loading, true);
    // A stored or preset currency wins; the home currency at the daily rate of 1 is only the
    // fallback.
    if (CurrencyId() <= 0) {
        dblcmbCurrency->setCurrentIndex(dblcmbCurrency->findData(crHomeCurrency()));
        cueCurrencyRate->SetValue(1);
        rbtnCurrencyRateDaily->setChecked(true);
        rbtnCurrencyRateFix->setChecked(false);
    }
    // Invoices are looked up only for a claim that has an id, while the internal vouchers are
    // opened for a new claim too.
    if (claimId > 0)
        openInvoices();
    openIntvouchers();
    setWindowTitle(mode == 0   ? crText(2204550, "Új jármű visszaigénylés / költség")
                   : mode == 1 ? crText(2204551, "Jármű visszaigénylés / költség módosítása")
                               : crText(2204552, "Jármű visszaigénylés / költség megtekintése"));
    // Disabling the two panels closes what they hold. The buttons below belong to the dialog
    // itself and stay usable, so the window can still be closed with either of them.
    if (mode == 2) {
        pnlEdit->setEnabled(false);
        pnlGrid->setEnabled(false);
    }
    // The cursor starts at the first thing still to be filled: the type if the vehicle is known,
    // else the vehicle field that already has text, else the order number.
    if (!cmbeOrderNo->CustomValue().toString().isEmpty())
        cmbeClaimType->setFocus();
    else if (!cmbeMotorSerialNumber->text().isEmpty())
        cmbeMotorSerialNumber->setFocus();
    else
        cmbeOrderNo->setFocus();
}

// Passes the present type, claim or cost and direction to the chooser and takes over what the
// picked type brings: name, direction, perhaps description, claim or cost, and currency. A
// cancelled choice leaves the fields as they were.
void TfrmVhcClaimInsUpd::cmbeClaimTypeButtonClick()
{
    TVhcClaimTypeChoice choice;
    choice.owner = this;
    choice.claimTypeId = cmbeClaimType->CustomValue().toInt();
    choice.name = cmbeClaimType->text();
    choice.vehicleKind = vehicleKind;
    choice.claimCostKind = ClaimCostValue();
    choice.direction = DirectionValue();
    if (TVehicleSalesServices::ChooseVhcClaimType(choice) && choice.claimTypeId > 0) {
        QScopedValueRollback<bool> loading(m_loading, true);
        cmbeClaimType->setText(choice.name);
        cmbeClaimType->SetCustomValue(choice.claimTypeId);
        // A description the user has already typed is kept. The name is cut to the field's 40
        // characters.
        if (eDescription->text().trimmed().isEmpty())
            eDescription->setText(choice.name.left(eDescription->maxLength()));
        if (!m_claimCostFixed)
            setRadioPair(rbClaim, rbCost, choice.claimCostKind);
        setRadioPair(rbIncoming, rbOutgoing, choice.direction);
        // With another currency the old rate means nothing, so the claim falls back to the daily
        // rate of the new one. If the currency is the same, a fixed rate is kept.
        if (choice.currencyId > 0 && choice.currencyId != CurrencyId()) {
            dblcmbCurrency->setCurrentIndex(dblcmbCurrency->findData(choice.currencyId));
            showRateOf(0);
        }
    }
    setClaimCostEnabled();
}

// Serves both vehicle fields; the pressed one is passed as the source of the search and both
// receive the result.
void TfrmVhcClaimInsUpd::vehicleButtonClick(TZComboEdit *typed)
{
    bool chosen = false;
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        // The search starts from the number typed into the field whose button was pressed.
        chosen = ChooseVhcRecordDealVehicle(vehicleKind, typed, cmbeOrderNo, cmbeMotorSerialNumber, false);
    }
    // Runs only after a real choice, because the list price belongs to the vehicle.
    if (chosen)
        load_list_price();
}

// Works on a copy of the name, so that a cancelled choice, reported as an id of 0 or less, leaves
// name and id in the field matching each other.
void TfrmVhcClaimInsUpd::cmbeCustomerButtonClick()
{
    QString name = cmbeCustomer->text();
    const int id = TNeighbourServices::ChooseCustomer(this, cmbeCustomer->CustomValue().toInt(), name, 0);
    if (id <= 0)
        return;
    QScopedValueRollback<bool> loading(m_loading, true);
    cmbeCustomer->setText(name);
    cmbeCustomer->SetCustomValue(id);
}

// Ticking the box opens the fact amount for typing, unticking closes it again. Both need the
// manual update right.
void TfrmVhcClaimInsUpd::chkManualBonificationsClick()
{
    if (m_loading)
        return;
    Tdata_mod *dm = crDm();
    if (!dm || !dm->CheckRight(QStringLiteral("ncar_func_claim_manupd"))) {
        QScopedValueRollback<bool> loading(m_loading, true);
        // The click has already changed the box when this handler runs, so refusing it means
        // turning it back.
        chkManualBonifications->setChecked(!chkManualBonifications->isChecked());
        return;
    }
    // Without the tick the field is closed; an amount left in it could no longer be edited but
    // would still be saved.
    if (!chkManualBonifications->isChecked())
        cuePRICE_FACT_NE->SetValue(0);
    setFactEnabled();
}

// Allows this tick only if the claim is in the vehicle's sale currency, because an amount in
// another currency could not count into the vehicle's discount base. It looks only when the box
// has just been ticked, a currency is set and the claim goes to the database; a document has no
// vehicle to compare with.
void TfrmVhcClaimInsUpd::chkVHC_DISCOUNT_BASE_MOD_ITEMClick()
{
    if (m_loading || documentMode || !chkVHC_DISCOUNT_BASE_MOD_ITEM->isChecked() || CurrencyId() <= 0)
        return;
    Tdata_mod *dm = crDm();
    const QString key = cmbeOrderNo->CustomValue().toString();
    int saleCurrency = 0;
    try {
        saleCurrency = RegisterQueryRow(QStringLiteral("select sell_currency_id C from vehicle_order where "
                                                       "basic_data_id = :pbasic_data_id"),
                                        {{QStringLiteral("pbasic_data_id"), key}})
                           .value(QStringLiteral("C"))
                           .toInt();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    if (saleCurrency == CurrencyId() || !dm)
        return;
    QString saleIso, ownIso;
    dm->GetCurrencyIsoCode(saleCurrency, saleIso);
    dm->GetCurrencyIsoCode(CurrencyId(), ownIso);
    AppMessageDlg(FormatB(crText(4300050, "A(z) \"%s\" rendelési számú jármű karton eladási devizaneme (%s) eltér az "
                                          "itt beállított (%s) értéktől. Ezért a művelet nem engedélyezett!"),
                          {cmbeOrderNo->text(), saleIso, ownIso}),
                  mtWarning, mbOK);
    QScopedValueRollback<bool> loading(m_loading, true);
    chkVHC_DISCOUNT_BASE_MOD_ITEM->setChecked(false);
}

// Brings the amounts and the status into line after an amount was edited. The rule itself is
// VhcClaimAutoStatus, which gets plan, fact and status together and may correct each of them.
void TfrmVhcClaimInsUpd::auto_status()
{
    qiro::vhc::TVhcClaimAmounts amounts;
    amounts.plan = Decimal::FromDouble(cuePRICE_NE->Value());
    amounts.fact = Decimal::FromDouble(cuePRICE_FACT_NE->Value());
    amounts.status = ClaimKind();
    const qiro::vhc::TVhcClaimAmounts after = qiro::vhc::VhcClaimAutoStatus(amounts);
    // Only values that came back different are written, so a field that was right is not rewritten
    // while the user works in it.
    if (after.plan != amounts.plan)
        cuePRICE_NE->SetValue(after.plan.ToDouble());
    if (after.fact != amounts.fact)
        cuePRICE_FACT_NE->SetValue(after.fact.ToDouble());
    // The status the amounts give is not the user's choice: it is checked on saving.
    if (after.status != amounts.status) {
        QScopedValueRollback<bool> loading(m_loading, true);
        SetClaimKind(after.status);
    }
    // The resulting status becomes the one to return to, so a later refused choice goes back to
    // what the amounts gave and not to an older status.
    m_previousKind = ClaimKind();
}

void TfrmVhcClaimInsUpd::cuePRICE_NEExit()
{
    auto_status();
}

// Computes the plan amount as a share of the list price: 3 percent of 10,000,000 gives 300,000. A
// plan amount closed by booked vouchers is not touched, which is why the field's enabled state is
// tested.
void TfrmVhcClaimInsUpd::cuePERCENTAGE_FOR_CALCULATIONExit()
{
    if (cuePRICE_NE->isEnabled())
        cuePRICE_NE->SetValue(cuePERCENTAGE_FOR_CALCULATION->Value() / 100.0 * m_listPrice);
}

// Runs for the user's own choice of status. After a refusal there is nothing left to do here,
// since check_claim_kind has already put the former status back.
void TfrmVhcClaimInsUpd::dblcmbClaimKindKeyValueChanged()
{
    if (m_loading)
        return;
    if (check_claim_kind())
        m_previousKind = ClaimKind();
}

// Tests whether the chosen status fits the plan and fact amounts. If not, it explains why,
// restores m_previousKind and returns false; so after a refusal on saving the form shows the older
// status, not the refused one.
bool TfrmVhcClaimInsUpd::check_claim_kind()
{
    // Without this, putting the former status back would fire the change handler and start the
    // check again from within itself.
    QScopedValueRollback<bool> loading(m_loading, true);
    const double plan = cuePRICE_NE->Value(), fact = cuePRICE_FACT_NE->Value();
    const int refusal =
        qiro::vhc::VhcClaimStatusRefusal(ClaimKind(), Decimal::FromDouble(plan), Decimal::FromDouble(fact));
    if (refusal == 0)
        return true;
    QString text;
    // The refusal code is also the id of its message, with 0 meaning that the status is accepted.
    // The default branch carries the text of 2204605.
    switch (refusal) {
    case 2204606:
        text = FormatB(crText(2204606, "Erre az igényre már van tény összeg (%s)!"), {crMoney(fact)});
        break;
    case 2204602:
        text = FormatB(crText(2204602, "A tény összeg (%s) nagyobb vagy egyenlő a terv összegnél (%s)!"),
                       {crMoney(fact), crMoney(plan)});
        break;
    case 2204603:
        text = crText(2204603, "Még nem érkezett Jóváírás!");
        break;
    case 2204604:
        text = FormatB(crText(2204604, "A tény összeg (%s) nem egyenlő a terv összeggel (%s)!"),
                       {crMoney(fact), crMoney(plan)});
        break;
    default:
        text = FormatB(crText(2204605, "A tény összeg (%s) kisebb vagy egyenlő a terv összegnél (%s)!"),
                       {crMoney(fact), crMoney(plan)});
        break;
    }
    AppMessageDlg(text, mtWarning, mbOK);
    SetClaimKind(m_previousKind);
    return false;
}

// Reports the missing field by its label's caption and moves the focus there. It returns false on
// purpose, so that a check can leave write_data with one return statement.
bool TfrmVhcClaimInsUpd::refuseRequired(const QLabel *label, QWidget *focus)
{
    AppMessageDlg(FormatB(crText(2205198, "%s kötelező!"), {VhcRecordCaption(label)}), mtWarning, mbOK);
    if (focus)
        focus->setFocus();
    return false;
}

// Adds the question whether to save in spite of the warning. True means the user said yes; closing
// the message in another way counts as no.
bool TfrmVhcClaimInsUpd::askGoOn(const QString &text)
{
    return AppMessageDlg(text + QLatin1Char('\n') + crText(2204834, "Ennek ellenére rögzíti a rekordot?"),
                         mtConfirmation, mbYes | mbNo) == mrYes;
}

// A direction other than that of the claim type is unusual but allowed, so it is only asked about.
// The check runs on saving because the direction can be changed by hand after the type was chosen.
bool TfrmVhcClaimInsUpd::check_direction()
{
    const int typeDirection = GetVhcClaimTypeInOutById(cmbeClaimType->CustomValue().toInt());
    if (typeDirection == DirectionValue())
        return true;
    return askGoOn(crText(4000910, "A típushoz rendelt és a kézzel beállított irány különbözik."));
}

// Compares a commission claim with the commission recorded on the vehicle. It concerns only a
// claim whose type has the given code; others pass at once, so the caller can try each code in
// turn. True means that saving may go on, either because nothing differs or because the user
// agreed.
bool TfrmVhcClaimInsUpd::check_commission_claim(const QString &code)
{
    const int typeId = GetVhcClaimTypeId(code);
    if (typeId <= 0 || cmbeClaimType->CustomValue().toInt() != typeId)
        return true;
    QString typeName;
    if (Tdata_mod *dm = crDm())
        dm->GetLingualText(QStringLiteral("VHC_CLAIM_TYPE"), typeId, 0, QString(), false, typeName);
    const QString key = cmbeOrderNo->CustomValue().toString();
    const double card = GetVhcCommissionAmount(key, code);
    const double plan = cuePRICE_NE->Value();
    // Status 6 is the one handed to the query below as the deleted kind. A deleted claim has no
    // amount to compare; the question is only raised if the vehicle still carries a commission,
    // because that has to be removed by hand.
    if (ClaimKind() == 6)
        return card == 0 ||
               askGoOn(FormatB(crText(2204833, "A gépkocsi kartonon szerepel berögzített „%s”,  a beállított érték "
                                               "kézzel törölhető."),
                               {typeName}));
    if (!EnsureDmVHC())
        return true;
    TZRpcClientDBQuery &claims = *TdmVHC::Instance()->qVhcClaims;
    // The query belongs to the shared data module and check_action_claim uses it too. It is closed
    // before new parameters are set, and the guard closes it on each way out, including an
    // exception.
    const auto closed = qScopeGuard([&claims] { claims.Close(); });
    claims.Close();
    SetRegisterParam(claims, QStringLiteral("pbasic_data_id"), key);
    SetRegisterParam(claims, QStringLiteral("pclaim_type_code"), code);
    SetRegisterParam(claims, QStringLiteral("pclaim_kind_deleted"), 6);
    claims.Open();
    const int rows = claims.RecordCount();
    bool own = false;
    if (rows == 1) {
        claims.First();
        // True when the single claim found is the one being edited. The test for claimId above 0
        // keeps a new claim, which has id 0, from matching an empty id.
        own = claims.FieldByName(QStringLiteral("CLAIM_ID"))->AsInteger() == claimId && claimId > 0;
    }
    // With no other claim of this type the amounts can be compared one to one. A plan of 50,000
    // against 50,000 on the vehicle passes silently, while 45,000 against 50,000 asks.
    if (rows == 0 || own) {
        if (Decimal::FromDouble(plan) == Decimal::FromDouble(card))
            return true;
        return askGoOn(FormatB(crText(2204835, "A visszaigényelt összeg (%s) és a gépkocsi kartonon szereplő „%s” "
                                               "összeg (%s) különböző."),
                               {crMoney(plan), typeName, crMoney(card)}));
    }
    // Here the vehicle has another claim of this type, or several. One plan amount no longer has
    // to equal the recorded commission, so the comparison is dropped and the user is asked to
    // check by hand.
    return AppMessageDlg(FormatB(crText(2204836, "Ehhez a gépkocsihoz van már, „%s” típusú visszaigénylés rögzítve, "
                                                 "ebben esetben az ellenőrzés nem működik."),
                                 {typeName}) +
                             QLatin1Char('\n') +
                             FormatB(crText(2204837, "Kérjük kézzel ellenőrizze a gépkocsin feltüntetett „%s” -ot."),
                                     {typeName}) +
                             QStringLiteral("\n\n") + crText(2204838, "Folytatja a rögzítést?"),
                         mtConfirmation, mbYes | mbNo) == mrYes;
}

// The counterpart of check_commission_claim for marketing claims: the plan amount is compared with
// the supplier discount of the action attached to the vehicle. It has the same meaning of true and
// borrows the same shared query.
bool TfrmVhcClaimInsUpd::check_action_claim()
{
    const QString code = QStringLiteral("vhc_claim_type_action");
    const int typeId = GetVhcClaimTypeId(code);
    if (typeId <= 0 || cmbeClaimType->CustomValue().toInt() != typeId || !EnsureDmVHC())
        return true;
    const QString key = cmbeOrderNo->CustomValue().toString();
    TZRpcClientDBQuery &claims = *TdmVHC::Instance()->qVhcClaims;
    const auto closed = qScopeGuard([&claims] { claims.Close(); });
    claims.Close();
    SetRegisterParam(claims, QStringLiteral("pbasic_data_id"), key);
    SetRegisterParam(claims, QStringLiteral("pclaim_type_code"), code);
    SetRegisterParam(claims, QStringLiteral("pclaim_kind_deleted"), 6);
    claims.Open();
    const int rows = claims.RecordCount();
    bool own = false;
    if (rows == 1) {
        claims.First();
        own = claims.FieldByName(QStringLiteral("CLAIM_ID"))->AsInteger() == claimId && claimId > 0;
    }
    // A vehicle without an action gives no positive id. Its discount is then taken as 0 without a
    // lookup, and the branches below ask about the missing action rather than about the amount.
    const int action = GetVehicleOrderActionId(key);
    const double discount = action > 0 ? GetActionSupDiscountPrice(action) : 0;
    const double plan = cuePRICE_NE->Value();
    const QString noAction = crText(2204840, "Ehhez a gépkocsihoz még nincs marketing akció rögzítve.");
    const QString differs = FormatB(crText(2204841, "A visszaigényelt összeg (%s) és a gépkocsihoz tartozó akció "
                                                    "„Szállítói kedvezmény” összege (%s) különböző."),
                                    {crMoney(plan), crMoney(discount)});
    const bool different = Decimal::FromDouble(discount) != Decimal::FromDouble(plan);
    // A first claim must match the discount exactly or be confirmed, even if the discount is 0:
    // with a plan of 1,000 and a discount of 0 it asks.
    if (rows == 0)
        return action > 0 ? (!different || askGoOn(differs)) : askGoOn(noAction);
    if (own) {
        if (action <= 0)
            return askGoOn(noAction);
        // A claim saved earlier is treated more leniently: with a discount of 0 the same plan of
        // 1,000 passes without a question.
        return discount == 0 || !different || askGoOn(differs);
    }
    return AppMessageDlg(crText(2204842, "Ehhez a gépkocsihoz van már, „Marketing visszaigénylés” típusú "
                                         "visszaigénylés rögzítve, ebben esetben az ellenőrzés nem működik.") +
                             QLatin1Char('\n') + crText(2204838, "Folytatja a rögzítést?"),
                         mtConfirmation, mbYes | mbNo) == mrYes;
}

// Gathers the form into a JSON object in the document member, from which EditVhcClaim hands it on.
// Nothing is stored, so a new claim keeps the id and guid it was opened with.
void TfrmVhcClaimInsUpd::write_claim_document()
{
    Tdata_mod *dm = crDm();
    const bool daily = rbtnCurrencyRateDaily->isChecked();
    // If the database has a fact amount of its own, the field shows that one, and writing it back
    // would turn it into a manual amount. The remembered manual amount is written instead: with
    // 300 computed and 500 manual, 500 goes out.
    const double fact = m_factInv != 0 ? m_factMan : cuePRICE_FACT_NE->Value();
    auto orNull = [](int value) { return value == 1 || value == 2 ? QVariant(value) : QVariant(); };
    QVariant doc;
    JsonNewObject(doc);
    const QString key = cmbeOrderNo->CustomValue().toString();
    // The vehicle key goes under the name for new or for used cars by vehicle kind and the other
    // stays null; both are null if there is no key. The fixed rate date accompanies a daily rate
    // only, because it names the day whose rate applies.
    const QList<QPair<QString, QVariant>> values = {
        {QStringLiteral("claim_id"), claimId},
        {QStringLiteral("claim_guid"), claimGuid},
        {QStringLiteral("site_id"), dm ? dm->OwnSiteData().id : 0},
        {QStringLiteral("claim_type_id"), cmbeClaimType->CustomValue().toInt()},
        {QStringLiteral("claim_kind_id"), ClaimKind()},
        {QStringLiteral("new_vehicle_guid"), vehicleKind == 1 && !key.isEmpty() ? QVariant(key) : QVariant()},
        {QStringLiteral("used_vehicle_guid"), vehicleKind == 2 && !key.isEmpty() ? QVariant(key) : QVariant()},
        {QStringLiteral("claim_cost"), orNull(ClaimCostValue())},
        {QStringLiteral("in_out"), orNull(DirectionValue())},
        {QStringLiteral("customer_party_id"), cmbeCustomer->CustomValue().toInt()},
        {QStringLiteral("book_id"), QVariant()},
        {QStringLiteral("currency_id"), CurrencyId()},
        {QStringLiteral("currency_rate"), daily ? 1.0 : cueCurrencyRate->Value()},
        {QStringLiteral("amount_requested"), cuePRICE_NE->Value()},
        {QStringLiteral("amount_credited_manual"), fact},
        {QStringLiteral("create_date"), crIsoDate(deRECORDING_DATE)},
        {QStringLiteral("sendin_date"), crIsoDate(deSENDIN_DATE)},
        {QStringLiteral("expected_delivery_date"), crIsoDate(dePLAN_PERFORMANCE_DATE)},
        {QStringLiteral("delivery_date"), crIsoDate(deFACT_PERFORMANCE_DATE)},
        {QStringLiteral("claim_fixed_rate_date"), daily ? crIsoDate(deCLAIM_FIXED_RATE_DATE) : QString()},
        {QStringLiteral("description"), eDescription->text()},
        {QStringLiteral("memo"), mMemo->toPlainText()},
        {QStringLiteral("vhc_discount_base_mod_item_ind"),
         !chkVHC_DISCOUNT_BASE_MOD_ITEM->isHidden() && chkVHC_DISCOUNT_BASE_MOD_ITEM->isChecked() ? QStringLiteral("Y")
                                                                                                  : QStringLiteral("N")},
        {QStringLiteral("percentage_for_calculation"), cuePERCENTAGE_FOR_CALCULATION->Value()}};
    for (const auto &[name, value] : values)
        JsonPut(doc, name, value);
    document = doc;
}

// Checks the form and then writes it. The checks run from plain required fields to questions the
// user can answer, and the first one that fails ends the attempt, so no question is asked about a
// claim that could not be saved anyway. False leaves the dialog open with the entries kept.
bool TfrmVhcClaimInsUpd::write_data(bool insert)
{
    // In document mode the vehicle fields are hidden, so their absence cannot be held against the
    // user.
    if (!documentMode && cmbeOrderNo->CustomValue().toString().isEmpty())
        return refuseRequired(lOrderNo, cmbeOrderNo);
    if (cmbeClaimType->CustomValue().toInt() == 0 || cmbeClaimType->text().trimmed().isEmpty())
        return refuseRequired(lClaimType, cmbeClaimType);
    if (ClaimCostValue() == 0)
        return refuseRequired(lbClaimCost, gbClaimCost);
    if (DirectionValue() == 0)
        return refuseRequired(lbDirection, gbDirection);
    if (!VhcRecordDate(deRECORDING_DATE).isValid())
        return refuseRequired(lbRECORDING_DATE, deRECORDING_DATE);
    if (CurrencyId() <= 0)
        return refuseRequired(lbCurrency, dblcmbCurrency);
    // The plan amount has to be above 0, except in status 6, where an emptied amount is accepted.
    if (!(cuePRICE_NE->Value() > 0) && ClaimKind() != 6)
        return refuseRequired(lbPRICE, cuePRICE_NE);
    if (ClaimKind() <= 0)
        return refuseRequired(lClaimKind, dblcmbClaimKind);
    if (!check_claim_kind()) {
        dblcmbClaimKind->setFocus();
        return false;
    }
    if (eDescription->text().trimmed().isEmpty())
        return refuseRequired(lDescription, eDescription);
    if (!check_direction())
        return false;
    // Only new cars are compared with their commissions and action, and only if the caller asked
    // for it.
    if (!documentMode && vehicleKind == 1 && checkAgainstCard) {
        for (const char *code : kCommissionCodes)
            if (!check_commission_claim(QLatin1String(code)))
                return false;
        if (!check_action_claim())
            return false;
    }
    // From here on the two ways part. The same form checks apply to a document, but it returns
    // before the stored procedure is touched.
    if (documentMode) {
        write_claim_document();
        return true;
    }
    if (!EnsureDmVHC())
        return false;
    // Decides which half of the rate is stored. A daily rate goes out as null, with the date whose
    // rate applies; a fixed one goes out as its number, with no date. A null rate read back as 0
    // is what showRateOf takes for daily.
    const bool daily = rbtnCurrencyRateDaily->isChecked();
    const QString key = cmbeOrderNo->CustomValue().toString();
    // An unset choice becomes a null that still has the type int, so the parameter keeps its type
    // without a value.
    auto oneOrTwo = [](int value) { return value == 1 || value == 2 ? QVariant(value) : QVariant(QMetaType::fromType<int>()); };
    // The procedure object is shared through the data module, so both its name and its full set of
    // inputs are given again for this call.
    TZRpcClientDBStoredProc &sp = TdmVHC::Instance()->stpCommon();
    sp.SetStoredProcName(insert ? QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM")
                                : QStringLiteral("VHC_CLAIM_PCK.UPDATE_VHC_CLAIM"));
    const QVariant noText(QMetaType::fromType<QString>());
    // An insert sends null for id and guid, and both are read back after the run; an update names
    // the stored claim by them. The vehicle key goes to the column of its kind and the other
    // column gets null.
    SetVhcProcInputs(
        sp, {{QStringLiteral("pID"), insert ? QVariant(QMetaType::fromType<int>()) : QVariant(claimId)},
             {QStringLiteral("pGUID"), insert ? noText : QVariant(claimGuid)},
             {QStringLiteral("pCLAIM_TYPE_ID"), cmbeClaimType->CustomValue().toInt()},
             {QStringLiteral("pCLAIM_KIND_ID"), ClaimKind()},
             {QStringLiteral("pNCAR_BASIC_DATA_ID"), vehicleKind == 1 ? QVariant(key) : noText},
             {QStringLiteral("pUCAR_BASIC_DATA_ID"), vehicleKind == 1 ? noText : QVariant(key)},
             {QStringLiteral("pCLAIM_COST"), oneOrTwo(ClaimCostValue())},
             {QStringLiteral("pIN_OUT"), oneOrTwo(DirectionValue())},
             {QStringLiteral("pCUS_ID"), VhcIdOrNull(cmbeCustomer->CustomValue().toInt())},
             {QStringLiteral("pBOOK_ID"), VhcIdOrNull(0)},
             {QStringLiteral("pCURRENCY_ID"), VhcIdOrNull(CurrencyId())},
             {QStringLiteral("pCURRENCY_RATE"),
              daily ? QVariant(QMetaType::fromType<double>()) : QVariant(cueCurrencyRate->Value())},
             {QStringLiteral("pNETTO_PRICE"), cuePRICE_NE->Value()},
             {QStringLiteral("pNETTO_PRICE_FACT"), m_factInv != 0 ? m_factMan : cuePRICE_FACT_NE->Value()},
             {QStringLiteral("pRECORDING_DATE"), crDateOrNull(deRECORDING_DATE)},
             {QStringLiteral("pSENDIN_DATE"), crDateOrNull(deSENDIN_DATE)},
             {QStringLiteral("pPLAN_PERFORMANCE_DATE"), crDateOrNull(dePLAN_PERFORMANCE_DATE)},
             {QStringLiteral("pFACT_PERFORMANCE_DATE"), crDateOrNull(deFACT_PERFORMANCE_DATE)},
             {QStringLiteral("pCLAIM_FIXED_RATE_DATE"),
              daily ? crDateOrNull(deCLAIM_FIXED_RATE_DATE) : VhcDateOrNull(QDateTime())},
             {QStringLiteral("pDESCRIPTION"), eDescription->text()},
             {QStringLiteral("pMEMO"), mMemo->toPlainText()},
             {QStringLiteral("pVHC_DISCOUNT_BASE_MOD_ITEM"),
              VhcFlag(!chkVHC_DISCOUNT_BASE_MOD_ITEM->isHidden() && chkVHC_DISCOUNT_BASE_MOD_ITEM->isChecked())},
             {QStringLiteral("pPERCENTAGE_FOR_CALCULATION"), cuePERCENTAGE_FOR_CALCULATION->Value()},
             {QStringLiteral("pSYNC"), QStringLiteral("y")}});
    // A run that reports failure and one that throws both end as not written, so btn_OkClick does
    // not close the dialog.
    try {
        if (!RunVhcProc(sp))
            return false;
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    // From here the dialog stands for a stored claim, and the opening function passes this id to
    // its caller.
    if (insert) {
        claimId = sp.ParamByName(QStringLiteral("pID")).value.toInt();
        claimGuid = sp.ParamByName(QStringLiteral("pGUID")).value.toString();
    }
    return true;
}

// In view mode OK only closes and ends as a rejection, so the caller does not take it for a
// change. Otherwise the dialog is accepted only after the data was written, and the mode decides
// between insert and update.
void TfrmVhcClaimInsUpd::btn_OkClick()
{
    if (mode == 2) {
        reject();
        return;
    }
    written = write_data(mode == 0);
    if (written)
        accept();
}

// Lets currency, rate, kind of rate and date be edited together in a dialog of their own. It works
// on copies, so a cancelled edit leaves the form untouched.
void TfrmVhcClaimInsUpd::btnModifyCurrencyClick()
{
    QScopedValueRollback<bool> loading(m_loading, true);
    int currency = CurrencyId();
    double rate = cueCurrencyRate->Value();
    bool daily = rbtnCurrencyRateDaily->isChecked();
    QDateTime fixed = crDateTime(deCLAIM_FIXED_RATE_DATE);
    if (!EditVhcCurrencyRateDated(currency, rate, daily, fixed, true))
        return;
    if (currency == CurrencyId() && rate == cueCurrencyRate->Value() && daily == rbtnCurrencyRateDaily->isChecked() &&
        fixed == crDateTime(deCLAIM_FIXED_RATE_DATE))
        return;
    dblcmbCurrency->setCurrentIndex(dblcmbCurrency->findData(currency));
    cueCurrencyRate->SetValue(rate);
    rbtnCurrencyRateDaily->setChecked(daily);
    rbtnCurrencyRateFix->setChecked(!daily);
    SetVhcRecordDate(deCLAIM_FIXED_RATE_DATE, fixed);
}

// ---------------------------------------------------------------------------------------
// Opening

namespace {

// Each of the three modes has its own right, and another mode needs none. If a right is needed but
// the data module is missing, opening is refused.
bool crRightOfMode(int mode)
{
    const char *right = mode == 0 ? "ncar_func_claim_insert" : mode == 1 ? "ncar_func_claim_update"
                                                          : mode == 2 ? "ncar_func_claim_view"
                                                                      : nullptr;
    if (!right)
        return true;
    Tdata_mod *dm = crDm();
    return dm && dm->CheckRight(QLatin1String(right));
}

} // namespace

// Opens a stored claim by id, or a new one when claimId is not positive, and saves to the
// database. It returns true only if the claim was written. outId is set after the dialog has run,
// also when it was cancelled, but is left alone if the right is missing or loading fails.
bool OpenVhcClaim(int &outId, int claimId, int mode, bool vehicleChangeable, int vehicleKind, int claimCostLock,
                  const QString &basicDataId, const QString &ownOrderNumber, const QString &motorSerial,
                  bool checkAgainstCard)
{
    if (!crRightOfMode(mode))
        return false;
    TfrmVhcClaimInsUpd dialog(QApplication::activeWindow());
    // These settings come before the loading below because load_record and lockClaimCost read the
    // mode and the vehicle kind.
    dialog.checkAgainstCard = checkAgainstCard;
    dialog.vehicleKind = vehicleKind;
    dialog.claimCostLock = claimCostLock;
    dialog.claimId = claimId;
    dialog.mode = mode;
    try {
        if (claimId > 0) {
            dialog.load_record();
        } else {
            QString key = basicDataId;
            // A caller may know only the order number. The key is then looked up by vehicle kind,
            // since without it the claim has no vehicle and write_data would refuse it.
            if (key.isEmpty() && !ownOrderNumber.isEmpty()) {
                if (vehicleKind == 1)
                    GetBasicDataIdByOrderNo(ownOrderNumber, key);
                else
                    VhcOrderBasicDataId(ownOrderNumber, key);
            }
            dialog.cmbeOrderNo->setText(ownOrderNumber);
            dialog.cmbeOrderNo->SetCustomValue(key);
            dialog.cmbeMotorSerialNumber->setText(motorSerial);
            dialog.cmbeMotorSerialNumber->SetCustomValue(key);
            dialog.lockClaimCost(claimCostLock);
            // The recording date is preset from the server's clock, so a wrong date on this
            // machine does not get into the claim.
            if (Tdata_mod *dm = crDm())
                SetVhcRecordDate(dialog.deRECORDING_DATE, dm->GetServerDateTime());
            dialog.SetClaimKind(1);
            // The fact amount of a new claim opens only once the manual box is ticked, which runs
            // the check of the right.
            dialog.cuePRICE_FACT_NE->setEnabled(false);
            dialog.chkManualBonifications->setEnabled(dialog.mode != 2);
        }
    } catch (const std::exception &e) {
        ShowRegisterError(nullptr, e);
        return false;
    }
    // Placed after both branches because it needs the vehicle key that either of them puts into
    // the form.
    dialog.load_list_price();
    // A fixed vehicle closes its fields only if a key was found. With an unknown order number they
    // stay open, or the required vehicle could not be supplied.
    if (!vehicleChangeable) {
        dialog.cmbeOrderNo->setEnabled(dialog.cmbeOrderNo->CustomValue().toString().isEmpty());
        dialog.cmbeMotorSerialNumber->setEnabled(dialog.cmbeMotorSerialNumber->CustomValue().toString().isEmpty());
    }
    // The window keeps the size the user last gave it.
    Tcrm_Data_Mod *crm = crm_Data_Mod();
    if (crm)
        crm->LoadFormDimensions(&dialog);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // The size is stored only after OK, so resizing a window that is then cancelled has no lasting
    // effect.
    if (ok && crm)
        crm->SaveFormDimensions(&dialog, QString(), true);
    outId = dialog.claimId;
    return ok && dialog.written;
}

// Opens the form on presets. The document pointer chooses the target: with a null pointer the
// claim is written to the database, otherwise it is returned as JSON and the database is not
// changed by saving. As in OpenVhcClaim, outId is set after the dialog has run.
bool EditVhcClaim(int &outId, QVariant *document, int claimId, const TVhcClaimRec &rec)
{
    if (!crRightOfMode(rec.mode))
        return false;
    TfrmVhcClaimInsUpd dialog(QApplication::activeWindow());
    dialog.documentMode = document != nullptr;
    dialog.checkAgainstCard = rec.checkAgainstCard;
    dialog.vehicleKind = rec.vhcKind;
    dialog.claimId = claimId;
    dialog.claimGuid = rec.claimGuid;
    dialog.mode = rec.mode;
    // The tab of internal vouchers is both disabled and taken out of the tab bar when booking is
    // switched off.
    dialog.tsIntvouchers->setEnabled(crFlag("vhc_claim_booking_enabled"));
    dialog.pgctrl_datas->setTabVisible(1, crFlag("vhc_claim_booking_enabled"));
    // A new claim has no invoices or vouchers to show, so the lower half is hidden and its height
    // taken off: the 720 set by the constructor become 460.
    if (rec.mode == 0) {
        dialog.pgctrl_datas->hide();
        dialog.resize(dialog.width(), dialog.height() - 260);
    }
    // Has to follow the assignment of the mode, because the locks set while filling depend on it.
    dialog.fillFromRec(rec);
    dialog.load_list_price();
    // Matches write_data, which does not ask for a vehicle in document mode.
    if (dialog.documentMode)
        for (QWidget *w : std::initializer_list<QWidget *>{dialog.cmbeOrderNo, dialog.cmbeMotorSerialNumber,
                                                           dialog.lOrderNo, dialog.lMotorSerialNumber})
            w->hide();
    const bool ok = dialog.exec() == QDialog::Accepted;
    outId = dialog.claimId;
    // Copied only after OK, so a cancelled edit leaves the caller's document as it was.
    if (document && ok)
        *document = dialog.document;
    return ok && dialog.written;
}

// Puts the dialog behind the service slot, so that other parts can open a claim without knowing
// this form. It has to run once before the first request is made through the slot.
void RegisterVhcClaimRecord()
{
    TVehicleSalesServices::EditVhcClaimRecordSlot() = [](TVhcClaimRecordEdit &request) {
        int outId = 0;
        bool written = false;
        // The claim lists open a claim by its id (or a new one for their vehicle); a deal
        // gives a new claim's presets, or the claim itself to change.
        const bool presets = request.documentOnly || request.typeId > 0 || request.netPrice != 0;
        // An id or the lack of presets leads to the database form. Claim 42 with a type given is
        // opened by its id, while id 0 with a net price of 1,000 is opened from presets.
        if (!presets || request.claimId > 0) {
            // The vehicle may be changed only for a new claim that came without one. A claim
            // opened from a stand-alone list is not compared with the vehicle's amounts.
            written = OpenVhcClaim(outId, request.claimId, request.mode, request.claimId == 0 && request.basicDataId.isEmpty(),
                                   request.vehicleKind, request.claimCostKind, request.basicDataId,
                                   request.ownOrderNumber, request.engineNumber, !request.standAlone);
        } else {
            // The presets are copied over one by one; fields not named here, such as the currency,
            // keep the record's defaults, and EditVhcClaim fills the gaps.
            TVhcClaimRec rec;
            rec.mode = request.mode;
            rec.checkAgainstCard = !request.documentOnly;
            rec.vhcKind = request.vehicleKind;
            rec.basicDataId = request.basicDataId;
            rec.ownOrderNumber = request.ownOrderNumber;
            rec.motorSerial = request.engineNumber;
            rec.claimTypeId = request.typeId;
            rec.claimTypeDesc = request.typeName;
            rec.claimKindId = request.kindId > 0 ? request.kindId : 1;
            rec.claimCost = request.claimCostKind;
            rec.inOut = request.inOut;
            rec.nettoPrice = request.netPrice;
            rec.recordingDate = request.recordDate;
            rec.sendInDate = request.sendDate;
            rec.description = request.description;
            rec.customerId = request.partnerId;
            rec.customerName = request.partnerName;
            QVariant document;
            // The claim id is 0 because this branch is reached only without one. The document is
            // passed only on request, and its presence is what keeps the claim out of the
            // database.
            written = EditVhcClaim(outId, request.documentOnly ? &document : nullptr, 0, rec);
            if (request.documentOnly)
                request.document = document;
        }
        request.claimId = outId;
        return written;
    };
}
