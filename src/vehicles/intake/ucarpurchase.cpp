/*
 * Runs the purchase window of a used vehicle already taken in: it reads the vehicle with its order
 * into one cached row, shows it read-only, and edits the price, tax and commission data of the
 * deal. The purchase type drives the rest, since it decides which fields open, which defaults are
 * filled and which checks a save makes. PurchaseUsedVehicle sets the id, reads the row, loads the
 * tax defaults and only then lays out the fields. Field changes pass through pure calculation
 * helpers under one shared updating flag. The document buttons save first, so what they produce
 * rests on stored data.
 */
#include "vehicles/intake/ucarpurchase.h"

#include "base/format.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/controlhelpers.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "documents/dot/dottemplates.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/registers/ksh.h"
#include "masterdata/registers/taxcode.h"
#include "rpc/rpcdataset.h"
#include "rpc/sqlparams.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"
#include "vehicles/register/vhcform.h"
#include "vehicles/sales/dmvhc.h"

#include <QApplication>
#include <QButtonGroup>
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
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Pairs a caption id with its Hungarian text, given as UTF-8 so that accented letters survive.
// Captions that have no id pass 0.
QString upText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Turns the edit's date into the text the stored procedure receives, for example 5 March 2024 into
// 2024-03-05. An empty or invalid date gives an invalid QVariant, which SaveData uses both as its
// test for a missing date and as the value to send.
QVariant upDate(TZDateEdit *edit)
{
    const TDateTime value = edit->Date();
    const QDate d = value == NoDate ? QDate() : qiro::ToQDate(value);
    return d.isValid() ? QVariant(d.toString(QStringLiteral("yyyy-MM-dd"))) : QVariant();
}

// A control can be switched off in two ways here: by Qt's own flag or by the SoftDisabled
// property. Both must be checked, because a softly disabled control still answers true to
// isEnabled.
bool upEnabled(QWidget *w)
{
    return w->isEnabled() && !w->property("SoftDisabled").toBool();
}

// The office kind the active template of the code is kept for (0 word processor,
// 1 spreadsheet); the word processor when none is known.
int upTemplateKind(const QString &code)
{
    // The code is matched without regard to case, and only among active, undeleted templates of
    // the current application. Descending ids put the newest template first when several match.
    const QVariantMap r = RegisterQueryRow(
        QStringLiteral("select sablon_kind from dot where lower(sablon_code) = lower(:pcode) and aktiv is not null "
                       "and torolt is null and sablon_app = :papp order by print_dot_id desc"),
        {{QStringLiteral("pcode"), code}, {QStringLiteral("papp"), ActiveDotApplication()}});
    // A stored 2 becomes 1 and anything else becomes 0. With no matching row the value is empty,
    // toInt gives 0, and the word processor is the result.
    return r.value(QStringLiteral("SABLON_KIND")).toInt() == 2 ? 1 : 0;
}

} // namespace

// Builds and connects the controls but loads no vehicle. The caller must set BasicDataId, then
// call ReadVehicle, FillDisplay, SetPurchaseType and ApplyLayout before the window is shown.
Tucar_purchase_frm::Tucar_purchase_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ucar_purchase_frm"));
    setWindowTitle(upText(1010445, "Használt gépkocsi beszerzés"));
    Tdata_mod *dm = Tdata_mod::Instance();
    // Read once and kept, because the visibility of the group, the filling of its default and the
    // value sent by SaveData must all agree. Without the data module the feature counts as off.
    m_useKsh = dm && dm->GetSysParamFlag(QStringLiteral("use_KSH"));
    auto *layout = new QVBoxLayout(this);

    // The vehicle, read-only.
    auto *vehicle = new QGridLayout;
    // These counters are shared by reference with the place helper, so they have to be reset
    // before each new grid is filled.
    int row = 0, col = 0;
    // Puts a label and its control side by side, so one logical column takes two grid columns.
    // With three columns, the fourth control wraps to row 1 and grid columns 0 and 1. The buddy
    // link makes the ampersand shortcuts in the captions move the focus to the control.
    const auto place = [&](QGridLayout *grid, QWidget *w, int id, const char *caption, int columns = 2) {
        auto *label = new QLabel(upText(id, caption), this);
        label->setBuddy(w);
        grid->addWidget(label, row, col * 2);
        grid->addWidget(w, row, col * 2 + 1);
        if (++col == columns) {
            col = 0;
            ++row;
        }
    };
    // The pointer is taken by reference, so the call assigns the member itself as well as placing
    // the new edit.
    const auto shown = [&](QLineEdit *&e, const char *name, int id, const char *caption) {
        e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        place(vehicle, e, id, caption, 3);
    };
    shown(ebBrand, "ebBrand", 1010194, "Márka");
    shown(ebModel, "ebModel", 1008314, "Model");
    shown(ebModelYear, "ebModelYear", 1010142, "Model év");
    shown(ebType, "ebType", 1000704, "Felszereltség");
    shown(ebDesign, "ebDesign", 1004517, "Kivitel");
    shown(ebMotorType, "ebMotorType", 1000712, "Motortípus");
    shown(ebColour, "ebColour", 1004324, "Szín");
    shown(ebPlate, "ebPlate", 1001052, "Rendszám");
    shown(ebVin, "ebVin", 1004250, "Alvázszám");
    shown(ebMotorSerial, "ebMotorSerial", 1004066, "Motorszám");
    shown(ebOwnOrderNumber, "ebOwnOrderNumber", 0, "Saját rendelési szám");
    shown(ebCustomerStatus, "ebCustomerStatus", 1010297, "Vevői státusz");
    // The two people are only shown here, so the edit is read-only and its button gets no width.
    const auto person = [&](TZComboEdit *&e, const char *name, int id, const char *caption) {
        e = new TZComboEdit(this);
        e->setObjectName(QLatin1String(name));
        e->SetButtonWidth(0);
        e->setReadOnly(true);
        place(vehicle, e, id, caption, 3);
    };
    person(cmbeSeller, "cmbeSeller", 1010447, "Eladó");
    person(cmbeSellerContact, "cmbeSellerContact", 1000938, "Kapcsolat");
    layout->addLayout(vehicle);
    auto *memos = new QHBoxLayout;
    // The loop goes through the addresses of the members, since the pointers themselves are being
    // assigned.
    for (QPlainTextEdit **m : {&mMemo, &mSellerMemo}) {
        *m = new QPlainTextEdit(this);
        (*m)->setReadOnly(true);
        (*m)->setMaximumHeight(48);
        memos->addWidget(*m);
    }
    mMemo->setObjectName(QStringLiteral("mMemo"));
    mSellerMemo->setObjectName(QStringLiteral("mSellerMemo"));
    layout->addLayout(memos);

    // The purchase.
    grpbPurchaseType = new QGroupBox(upText(1008902, "Beszerzés típusa"), this);
    grpbPurchaseType->setObjectName(QStringLiteral("grpbPurchaseType"));
    auto *types = new QHBoxLayout(grpbPurchaseType);
    purchaseTypes = new QButtonGroup(this);
    rbConsignment = new QRadioButton(upText(0, "Bizományos"), grpbPurchaseType);
    rbConsignment->setObjectName(QStringLiteral("rbConsignment"));
    rbBought = new QRadioButton(upText(0, "Megvásárolt"), grpbPurchaseType);
    rbBought->setObjectName(QStringLiteral("rbBought"));
    // The button ids are the purchase type values themselves: PurchaseType returns them, the
    // layout and the checks compare with them, and SaveData sends them as pPURCHASE_TYPE. Changing
    // them changes what is stored.
    purchaseTypes->addButton(rbConsignment, 1);
    purchaseTypes->addButton(rbBought, 2);
    types->addWidget(rbConsignment);
    types->addWidget(rbBought);
    layout->addWidget(grpbPurchaseType);

    auto *prices = new QGridLayout;
    // A new grid starts here, so the shared counters go back to its first cell.
    row = col = 0;
    const auto amount = [&](TZCurrencyEdit *&e, const char *name, int id, const char *caption,
                            QGridLayout *grid) {
        e = new TZCurrencyEdit(this);
        e->setObjectName(QLatin1String(name));
        place(grid, e, id, caption);
    };
    dePurchaseDate = new TZDateEdit(this);
    dePurchaseDate->setObjectName(QStringLiteral("dePurchaseDate"));
    place(prices, dePurchaseDate, 1010450, "Beszerzés dátuma");
    amount(cuePURCHASE_PRICE, "cuePURCHASE_PRICE", 1010462, "&Bruttó beszerzési ár", prices);
    amount(aTervBrAr, "aTervBrAr", 1000182, "Eladási ár", prices);
    amount(aTervMinAr, "aTervMinAr", 1010460, "&Minimum ár", prices);
    amount(cueMARKET_PRICE, "cueMARKET_PRICE", 2205295, "Piaci ár", prices);
    amount(cueOVERVALUATION_PRICE, "cueOVERVALUATION_PRICE", 2205296, "Túlértékelés", prices);
    amount(cueCREDIT_PRICE, "cueCREDIT_PRICE", 2205297, "Hitelösszeg", prices);
    amount(cuePAYMENT_PRICE, "cuePAYMENT_PRICE", 2205298, "Kifizetési összeg", prices);
    amount(cueCOMPENSATION_PRICE, "cueCOMPENSATION_PRICE", 2205299, "Beszámítási összeg", prices);
    cbKulTax = new QCheckBox(upText(1010457, "Különbözeti ÁFA"), this);
    cbKulTax->setObjectName(QStringLiteral("cbKulTax"));
    ebKulTax = new QLineEdit(this);
    ebKulTax->setObjectName(QStringLiteral("ebKulTax"));
    ebKulTax->setReadOnly(true);
    // The check box takes the cell where a label would stand, so place can't be used and the
    // counters are moved on by hand in the same way.
    prices->addWidget(cbKulTax, row, col * 2);
    prices->addWidget(ebKulTax, row, col * 2 + 1);
    if (++col == 2) {
        col = 0;
        ++row;
    }
    cmbeTax = new TZComboEdit(this);
    cmbeTax->setObjectName(QStringLiteral("cmbeTax"));
    // The custom value holds the id of the chosen tax code and the text is only its display. Zero
    // means that nothing is chosen.
    cmbeTax->SetCustomValue(0);
    place(prices, cmbeTax, 4000048, "ÁFA kód");
    dblcmbStockType = new QComboBox(this);
    dblcmbStockType->setObjectName(QStringLiteral("dblcmbStockType"));
    place(prices, dblcmbStockType, 2200062, "Készlettípus");
    layout->addLayout(prices);

    grpbKSH = new QGroupBox(upText(4000047, "KSH szám"), this);
    grpbKSH->setObjectName(QStringLiteral("grpbKSH"));
    auto *ksh = new QHBoxLayout(grpbKSH);
    cmbeKSH = new TZComboEdit(grpbKSH);
    cmbeKSH->setObjectName(QStringLiteral("cmbeKSH"));
    cmbeKSH->SetCustomValue(0);
    ksh->addWidget(cmbeKSH);
    layout->addWidget(grpbKSH);

    grpbOther = new QGroupBox(upText(2205291, "Egyéb beszerzési adatok"), this);
    grpbOther->setObjectName(QStringLiteral("grpbOther"));
    auto *other = new QGridLayout(grpbOther);
    row = col = 0;
    amount(cueOTHER_PURCHASE_PRICE, "cueOTHER_PURCHASE_PRICE", 2205292, "Egyéb ár", other);
    amount(cueOTHER_PURCHASE_PRICE_DIFF, "cueOTHER_PURCHASE_PRICE_DIFF", 2205293, "Egyéb különbség", other);
    amount(cueOTHER_OVERVALUATION_PRICE, "cueOTHER_OVERVALUATION_PRICE", 2205294, "Egyéb túlértékelés", other);
    // These two are results: PriceChanged writes them from the linked price calculation, so the
    // user can't type in them.
    cueOTHER_PURCHASE_PRICE_DIFF->setReadOnly(true);
    cueOTHER_OVERVALUATION_PRICE->setReadOnly(true);
    layout->addWidget(grpbOther);

    auto *consign = new QGridLayout;
    row = col = 0;
    amount(aJutalekFix, "aJutalekFix", 1010463, "&Fix költségek", consign);
    aJutalekSzLab = new TZCustomNumEdit(this);
    aJutalekSzLab->setObjectName(QStringLiteral("aJutalekSzLab"));
    aJutalekSzLab->SetDecimalPlaces(2);
    // The commission is a percentage with two decimals, limited to the range 0 to 100.
    aJutalekSzLab->SetMinValue(0);
    aJutalekSzLab->SetMaxValue(100);
    aJutalekSzLab->SetDisplayFormat(QStringLiteral(",##0.00;-,##0.00"));
    place(consign, aJutalekSzLab, 1010464, "&Jutalék %");
    amount(aJutalekTSz, "aJutalekTSz", 0, "Jutalék (eladási ár)", consign);
    amount(aJutalekMSz, "aJutalekMSz", 0, "Jutalék (minimum ár)", consign);
    amount(aJutalekTKap, "aJutalekTKap", 1010522, "Eladó kap", consign);
    amount(aJutalekMKap, "aJutalekMKap", 0, "Eladó kap (minimum ár)", consign);
    // What the seller gets follows from the prices and the commission, and aTervBrArChange writes
    // it.
    aJutalekTKap->setReadOnly(true);
    aJutalekMKap->setReadOnly(true);
    deCONSIGN_CONTRACT_REVIEW_DATE = new TZDateEdit(this);
    deCONSIGN_CONTRACT_REVIEW_DATE->setObjectName(QStringLiteral("deCONSIGN_CONTRACT_REVIEW_DATE"));
    place(consign, deCONSIGN_CONTRACT_REVIEW_DATE, 1010458, "&Szerződés felülvizsgálat");
    layout->addLayout(consign);

    auto *documents = new QHBoxLayout;
    BtnVetelijegy = NamedButton<TZButton>(this, "BtnVetelijegy", 1010454, "Vételi jegy");
    BtnMegbizas = NamedButton<TZButton>(this, "BtnMegbizas", 1010455, "Bizományosi megbízás");
    BtnSzerzodes = NamedButton<TZButton>(this, "BtnSzerzodes", 1010456, "Adásvteli szerződés");
    btn_ucar_acceptance_certificate =
        NamedButton<TZButton>(this, "btn_ucar_acceptance_certificate", 2200100, "Átvételi jegyzőkönyv");
    for (TZButton *b : {BtnVetelijegy, BtnMegbizas, BtnSzerzodes, btn_ucar_acceptance_certificate})
        documents->addWidget(b);
    layout->addLayout(documents);
    auto *buttons = new QHBoxLayout;
    ButtonOK = NamedButton<TZButton>(this, "ButtonOK", -102, "&Rendben");
    ButtonMegsem = NamedButton<TZButton>(this, "ButtonMegsem", 1000036, "Mégsem");
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonMegsem);
    layout->addLayout(buttons);

    grpbOther->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("ucar_other_price_enabled")));
    grpbKSH->setVisible(m_useKsh);
    // The first entry carries an invalid QVariant and stands for no choice. ApplyLayout falls back
    // to index 0, and SaveData recognises the missing choice by the invalid data, so this entry
    // must stay first.
    dblcmbStockType->addItem(QString(), QVariant());
    // The translated name comes first and the row's own name replaces it when there is no
    // translation. The code, not the row id, is kept as item data, because ApplyLayout looks up
    // its defaults by code and SaveData sends it.
    for (const QVariantMap &r :
         RegisterQueryRows(QStringLiteral("select s.stock_type_code code, nvl(paramsname('STOCK_TYPES', :plang, "
                                          "s.stock_type_id), s.name) name from stock_types s where "
                                          "s.stock_types_type in (2, 3) and s.deleted is null order by 1"),
                           {{QStringLiteral("plang"), RegisterLanguageId()}}))
        dblcmbStockType->addItem(r.value(QStringLiteral("NAME")).toString(), r.value(QStringLiteral("CODE")));

    // idClicked answers user clicks only. A type set through SetPurchaseType doesn't reach the
    // handler, so such a caller has to run ApplyLayout itself.
    connect(purchaseTypes, &QButtonGroup::idClicked, this, [this] { grpbPurchaseTypeClick(); });
    // Checking the box from code doesn't emit clicked either, which is why ApplyLayout ends by
    // calling cbKulTaxClick directly.
    connect(cbKulTax, &QCheckBox::clicked, this, [this] { cbKulTaxClick(); });
    // All inputs of the commission share one handler, which finds out by the keyboard focus which
    // amount is being typed.
    for (TZCustomNumEdit *e : std::initializer_list<TZCustomNumEdit *>{aTervBrAr, aTervMinAr, aJutalekFix,
                                                                       aJutalekSzLab, aJutalekTSz, aJutalekMSz})
        connect(e, &TZCustomMaskEdit::OnChange, this, [this] { aTervBrArChange(); });
    // Each connection carries the field it belongs to, so that the price calculation knows which
    // amount has changed. The copy into f is needed because a C++17 lambda can't capture a
    // structured binding directly.
    for (const auto &[edit, field] :
         {std::pair{cuePURCHASE_PRICE, TUcarPriceField::Purchase}, std::pair{cueMARKET_PRICE, TUcarPriceField::Market},
          std::pair{cueOVERVALUATION_PRICE, TUcarPriceField::Overvaluation},
          std::pair{cueCREDIT_PRICE, TUcarPriceField::Credit}, std::pair{cuePAYMENT_PRICE, TUcarPriceField::Payment},
          std::pair{cueCOMPENSATION_PRICE, TUcarPriceField::Compensation},
          std::pair{cueOTHER_PURCHASE_PRICE, TUcarPriceField::Other}})
        connect(edit, &TZCustomMaskEdit::OnChange, this, [this, f = field] { PriceChanged(f); });
    connect(cmbeTax, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbeTaxButtonClick(); });
    connect(cmbeKSH, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbeKSHButtonClick(); });
    // textEdited follows typing only, so texts set by the choosers or by ApplyLayout don't start
    // the change event.
    for (TZComboEdit *e : {cmbeTax, cmbeKSH}) {
        connect(e, &QLineEdit::textEdited, this, [e] { Tdata_mod::_cmbeChangeEvent(e); });
        connect(e, &QLineEdit::editingFinished, this, [e] { Tdata_mod::_cmbeExitEvent(e); });
    }
    connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(); });
    connect(ButtonMegsem, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtnVetelijegy, &QPushButton::clicked, this, [this] { BtnVetelijegyClick(); });
    connect(BtnMegbizas, &QPushButton::clicked, this, [this] { BtnMegbizasClick(); });
    connect(BtnSzerzodes, &QPushButton::clicked, this, [this] { BtnSzerzodesClick(); });
    connect(btn_ucar_acceptance_certificate, &QPushButton::clicked, this,
            [this] { btn_ucar_acceptance_certificateClick(); });
    // Stands at the end, after the currency edits of the window have been created.
    ApplyCurrencyEditFormat(this);
}

int Tucar_purchase_frm::PurchaseType() const
{
    // Qt answers -1 when no button is checked, and this is also the value that the rest of the
    // window treats as no type chosen.
    const int id = purchaseTypes->checkedId();
    return id > 0 ? id : -1;
}

void Tucar_purchase_frm::SetPurchaseType(int type)
{
    if (QAbstractButton *b = purchaseTypes->button(type)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group doesn't let its checked button be unchecked, so exclusivity is lifted
    // while both are cleared. This path is taken for a type without a button, such as -1.
    purchaseTypes->setExclusive(false);
    rbConsignment->setChecked(false);
    rbBought->setChecked(false);
    purchaseTypes->setExclusive(true);
}

// Replaces the cached Vehicle row with what the database holds now, and is called again after
// steps that may have changed it. When several car rows share the guid, the highest car_id comes
// first. Without a row it returns false and Vehicle is empty, so later lookups give empty texts
// and zeros.
bool Tucar_purchase_frm::ReadVehicle()
{
    Vehicle = RegisterQueryRow(
        QStringLiteral(
            // The vehicle's class is the car's: the deal's own kind (of new-vehicle deals) is
            // empty for a used one and must not hide it.
            "select c.*, o.*, c.fajta fajta, paramsname('UCAR_CUSTOMER_STATUS', :plang, o.customer_status) "
            "customer_status_name, "
            "paramsname('UCAR_BUYING_TYPE', :plang, o.purchase_type) purchase_type_name, "
            "paramsname('FUEL', :plang, c.fuel_id) fuel_name, get_car_brand_desc(c.brand_id) brand_name, "
            "get_user_name(o.purchase_usr_id) purchase_user_name, cu.cus_firm_flg, "
            "hgk_margin(o.own_order_number) invcount, "
            "vhc_price_pck.vhc_purchase_price_value(2, o.own_order_number) purchase_price_br "
            "from vehicle_order o join car c on c.car_guid = o.car_guid and c.deleted is null "
            "left join customer cu on cu.cus_id = o.customer_id "
            "where o.basic_data_id = :pbasic_data_id order by c.car_id desc"),
        {{QStringLiteral("pbasic_data_id"), BasicDataId}, {QStringLiteral("plang"), RegisterLanguageId()}});
    return !Vehicle.isEmpty();
}

void Tucar_purchase_frm::FillDisplay()
{
    const auto v = [this](const char *field) { return Vehicle.value(QLatin1String(field)).toString(); };
    ebBrand->setText(v("BRAND_NAME"));
    ebModel->setText(v("MODELL"));
    ebModelYear->setText(v("MODEL_YEAR"));
    ebType->setText(v("FELSZERELTSEG"));
    ebDesign->setText(v("KIVITEL"));
    ebMotorType->setText(v("MOTOR_TYPE"));
    ebColour->setText(v("COLOUR"));
    ebPlate->setText(v("LIC_PLATE_NUM"));
    ebVin->setText(v("VIN_NUMBER"));
    ebMotorSerial->setText(v("MOTOR_SERIAL"));
    ebOwnOrderNumber->setText(v("OWN_ORDER_NUMBER"));
    mMemo->setPlainText(v("CAR_MEMO"));
    ShowVehicleCustomer(cmbeSeller, mSellerMemo, Vehicle.value(QStringLiteral("CUSTOMER_ID")).toInt());
    // The contact has no memo field in this window, so a temporary edit receives that text and is
    // dropped at the end of the method.
    QPlainTextEdit contactMemo;
    ShowVehicleCustomer(cmbeSellerContact, &contactMemo, Vehicle.value(QStringLiteral("CONTACT_CUS_ID")).toInt());
}

// Brings the controls in line with the purchase type: first what is open, then which values are
// cleared or given defaults. It can be called repeatedly, because defaults are filled only where
// nothing has been chosen.
void Tucar_purchase_frm::ApplyLayout()
{
    const int type = PurchaseType();
    const TUcarPurchaseLayout l = UcarPurchaseLayout(type);
    const bool editSellPrice = HasRight(QStringLiteral("ucar_func_edit_sell_price"), false);
    // The values set below would start the change handlers, which would recalculate from
    // half-updated fields. The guard clears the flag on every way out, exceptions included.
    m_updating = true;
    const auto done = qScopeGuard([this] { m_updating = false; });
    for (QWidget *w : {static_cast<QWidget *>(aTervBrAr), static_cast<QWidget *>(aTervMinAr)})
        SoftEnableControl(l.plannedPrices && editSellPrice, w);
    for (QWidget *w : std::initializer_list<QWidget *>{aJutalekFix, aJutalekSzLab, aJutalekTSz, aJutalekMSz,
                                                       deCONSIGN_CONTRACT_REVIEW_DATE})
        SoftEnableControl(l.commission, w);
    // A bought vehicle has no commission. The values are cleared and not just closed, because
    // SaveData sends these fields for both types.
    if (type == 2) {
        for (TZCustomNumEdit *e :
             std::initializer_list<TZCustomNumEdit *>{aJutalekFix, aJutalekSzLab, aJutalekTSz, aJutalekMSz})
            e->SetValue(0);
        deCONSIGN_CONTRACT_REVIEW_DATE->SetDate(NoDate);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{cueMARKET_PRICE, cueOVERVALUATION_PRICE, cueCREDIT_PRICE,
                                                       cuePAYMENT_PRICE, cueCOMPENSATION_PRICE,
                                                       cueOTHER_PURCHASE_PRICE, cmbeTax, cmbeKSH, dblcmbStockType})
        SoftEnableControl(l.purchaseDetails, w);
    BtnMegbizas->setEnabled(l.consignContract);
    BtnSzerzodes->setEnabled(l.saleContract);
    // The purchase price stays open whatever the type, also before one has been chosen.
    SoftEnableControl(true, cuePURCHASE_PRICE);
    // Consignment carries no tax code or KSH number, so leftovers from an earlier choice of the
    // other type are removed, both text and id. Going back to the other type then brings the
    // defaults in again.
    if (type == 1) {
        for (TZComboEdit *e : {cmbeTax, cmbeKSH}) {
            e->clear();
            e->SetCustomValue(0);
        }
    } else {
        // This branch also runs while no type is chosen. A default is used only when the field has
        // no id and the default has a valid one, so the user's own choice survives.
        if (cmbeTax->CustomValue().toInt() <= 0 && Defaults.taxId > 0) {
            cmbeTax->setText(Defaults.taxName);
            cmbeTax->SetCustomValue(Defaults.taxId);
        }
        if (m_useKsh && cmbeKSH->CustomValue().toInt() <= 0 && Defaults.kshId > 0) {
            cmbeKSH->setText(Defaults.kshNumber);
            cmbeKSH->SetCustomValue(Defaults.kshId);
        }
    }
    // Must come after the soft enabling above, since it reads the state set there. A closed stock
    // type is emptied, while an open one is filled only if it has no value yet.
    if (upEnabled(dblcmbStockType)) {
        if (!dblcmbStockType->currentData().isValid()) {
            // The vehicle class decides the default: a FAJTA of 1 gives 22, while 0 or an empty
            // value gives 21. If the list doesn't contain the code, the empty entry is selected
            // and the user has to choose.
            const int code = Vehicle.value(QStringLiteral("FAJTA")).toInt() > 0 ? 22 : 21;
            const int index = dblcmbStockType->findData(code);
            dblcmbStockType->setCurrentIndex(index >= 0 ? index : 0);
        }
    } else {
        dblcmbStockType->setCurrentIndex(0);
    }
    cbKulTax->setEnabled(l.marginVat);
    // Refreshes the tax name and the voucher button, which depend on both the checked and the
    // enabled state of the box.
    cbKulTaxClick();
}

// Sets the margin VAT box for the newly clicked type: off for consignment, and on for a bought
// vehicle when the customer has no firm flag. The user may still change it afterwards if the
// layout leaves it open. The box is set before ApplyLayout, whose last step reads it.
void Tucar_purchase_frm::grpbPurchaseTypeClick()
{
    const int type = PurchaseType();
    if (type == 1)
        cbKulTax->setChecked(false);
    else if (type == 2)
        cbKulTax->setChecked(Vehicle.value(QStringLiteral("CUS_FIRM_FLG")).toString().isEmpty());
    ApplyLayout();
}

void Tucar_purchase_frm::cbKulTaxClick()
{
    QString name;
    // The name is looked up only while the box is checked. Otherwise it stays empty, which also
    // clears the name shown before.
    if (cbKulTax->isChecked()) {
        if (Tdata_mod *dm = Tdata_mod::Instance()) {
            const int code = dm->GetSysParamInt(QStringLiteral("default_margin_vat_code"));
            name = RegisterQueryRow(QStringLiteral("select nvl(paramsname('TAXCODE', :plang, tax_id), code) n "
                                                   "from taxcode where tax_id = :pid"),
                                    {{QStringLiteral("pid"), code}, {QStringLiteral("plang"), RegisterLanguageId()}})
                       .value(QStringLiteral("N"))
                       .toString();
        }
    }
    ebKulTax->setText(name);
    // Both conditions count, because disabling a check box doesn't uncheck it.
    BtnVetelijegy->setEnabled(cbKulTax->isEnabled() && cbKulTax->isChecked());
}

// Recalculates the commission from all its inputs after any of them changes. It does nothing for a
// bought vehicle, nor while values are being set from code.
void Tucar_purchase_frm::aTervBrArChange()
{
    if (m_updating)
        return;
    const int type = PurchaseType();
    if (type == 2)
        return;
    m_updating = true;
    const auto done = qScopeGuard([this] { m_updating = false; });
    TUcarCommission c;
    c.planned = aTervBrAr->Value();
    c.minimal = aTervMinAr->Value();
    c.fixedCosts = aJutalekFix->Value();
    c.percentage = aJutalekSzLab->Value();
    c.atPlanned = aJutalekTSz->Value();
    c.atMinimal = aJutalekMSz->Value();
    // The focused amount tells the direction of the calculation. With the focus in either
    // commission amount, that amount is the source; anywhere else the percentage remains the
    // input.
    const TUcarCommissionFocus focus = aJutalekTSz->hasFocus()   ? TUcarCommissionFocus::AtPlanned
                                       : aJutalekMSz->hasFocus() ? TUcarCommissionFocus::AtMinimal
                                                                 : TUcarCommissionFocus::None;
    UcarComputeCommission(c, focus, TFormatSettings::Current().CurrencyDecimals);
    // The field being typed in isn't written back, as that would disturb the entry. With the focus
    // in aJutalekTSz, for example, the percentage and aJutalekMSz are rewritten but aJutalekTSz is
    // left alone.
    if (focus != TUcarCommissionFocus::None)
        aJutalekSzLab->SetValue(c.percentage);
    if (focus != TUcarCommissionFocus::AtPlanned)
        aJutalekTSz->SetValue(c.atPlanned);
    if (focus != TUcarCommissionFocus::AtMinimal)
        aJutalekMSz->SetValue(c.atMinimal);
    aJutalekTKap->SetValue(c.sellerAtPlanned);
    aJutalekMKap->SetValue(c.sellerAtMinimal);
}

// Takes a copy of the amounts on the window, so the linking calculation can work on plain values
// without touching the controls.
TUcarPrices Tucar_purchase_frm::prices() const
{
    TUcarPrices p;
    p.purchase = cuePURCHASE_PRICE->Value();
    p.market = cueMARKET_PRICE->Value();
    p.overvaluation = cueOVERVALUATION_PRICE->Value();
    p.credit = cueCREDIT_PRICE->Value();
    p.payment = cuePAYMENT_PRICE->Value();
    p.compensation = cueCOMPENSATION_PRICE->Value();
    p.other = cueOTHER_PURCHASE_PRICE->Value();
    p.otherDiff = cueOTHER_PURCHASE_PRICE_DIFF->Value();
    p.otherOvervaluation = cueOTHER_OVERVALUATION_PRICE->Value();
    return p;
}

void Tucar_purchase_frm::PriceChanged(TUcarPriceField field)
{
    // A value set here changes other fields; their change handlers must not answer it.
    if (m_updating)
        return;
    m_updating = true;
    const auto done = qScopeGuard([this] { m_updating = false; });
    TUcarPrices p = prices();
    UcarApplyPriceLink(p, field);
    // Only the amounts that may follow from others are written back. The purchase, credit and
    // other prices are inputs and keep what was entered.
    cueMARKET_PRICE->SetValue(p.market);
    cueOVERVALUATION_PRICE->SetValue(p.overvaluation);
    cuePAYMENT_PRICE->SetValue(p.payment);
    cueCOMPENSATION_PRICE->SetValue(p.compensation);
    cueOTHER_PURCHASE_PRICE_DIFF->SetValue(p.otherDiff);
    cueOTHER_OVERVALUATION_PRICE->SetValue(p.otherOvervaluation);
}

void Tucar_purchase_frm::cmbeTaxButtonClick()
{
    QString description, memo;
    double rate = 0;
    const int id = ChooseTaxCode(cmbeTax->CustomValue().toInt(), false, false, false, description, memo, rate);
    // An id that isn't positive means no choice, and the field keeps its content. Text and id must
    // change together, because the user sees the text but SaveData sends the id.
    if (id > 0) {
        cmbeTax->setText(description);
        cmbeTax->SetCustomValue(id);
    }
}

void Tucar_purchase_frm::cmbeKSHButtonClick()
{
    int kind = 0;
    QString kindName, number, description;
    const int id =
        ChooseKshNumber(cmbeKSH->CustomValue().toInt(), false, false, false, kind, kindName, number, description);
    if (id > 0) {
        // Empty parts are left out so that no stray commas appear: with a kind of A, no number and
        // a description of C, the text is A, C.
        QStringList parts;
        for (const QString &p : {kindName, number, description})
            if (!p.isEmpty())
                parts << p;
        cmbeKSH->setText(parts.join(QStringLiteral(", ")));
        cmbeKSH->SetCustomValue(id);
    }
}

// Warns that a field must be filled and returns false in every case, so SaveData can report and
// stop in a single return statement.
bool Tucar_purchase_frm::required(QWidget *control, const QString &caption)
{
    QString label = caption;
    // Captions carry a shortcut mark that must not appear in the message: &Bruttó beszerzési ár is
    // shown as Bruttó beszerzési ár.
    label.remove(u'&');
    AppMessageDlg(GetLangText(2205198, QStringLiteral("%s kötelező!")).replace(QStringLiteral("%s"), label), mtWarning,
                  mbOK);
    // The focus moves only to a control the user can reach and work in.
    if (upEnabled(control) && control->isVisible())
        control->setFocus();
    return false;
}

// Checks the fields and writes the purchase with one stored procedure call. A false result means
// that a check failed or that the call didn't succeed. The OK button and every document button go
// through here, so a new rule added here holds for all of them.
bool Tucar_purchase_frm::SaveData()
{
    const int type = PurchaseType();
    if (type < 0)
        return required(rbConsignment, upText(1008902, "Beszerzés típusa"));
    if (!upDate(dePurchaseDate).isValid())
        return required(dePurchaseDate, upText(1010450, "Beszerzés dátuma"));
    // Consignment skips these checks: ApplyLayout has emptied its tax code, so requiring one would
    // make saving impossible. Its purchase price may also be 0.
    if (type != 1) {
        if (!dblcmbStockType->currentData().isValid())
            return required(dblcmbStockType, upText(2200062, "Készlettípus"));
        if (cmbeTax->CustomValue().toInt() <= 0)
            return required(cmbeTax, upText(4000048, "ÁFA kód"));
        if (cuePURCHASE_PRICE->Value() == 0)
            return required(cuePURCHASE_PRICE, upText(1010462, "&Bruttó beszerzési ár"));
    }
    // Reminders only: the purchase is written all the same.
    if (aTervBrAr->Value() == 0)
        AppMessageDlg(upText(1008291, "Adja meg a tervezett eladási árat!"), mtInformation, mbOK);
    if (aTervMinAr->Value() == 0)
        AppMessageDlg(upText(1008292, "Adja meg a minimál eladási árat!"), mtInformation, mbOK);

    // An id of 0 or less means that nothing was chosen, and it is sent as an empty value so that 0
    // is never taken for a key.
    const auto idOrNull = [](int id) { return id > 0 ? QVariant(id) : QVariant(); };
    // Consignment, or a switched-off KSH feature, gives 0 here, which idOrNull then turns into an
    // empty value. An id left in the hidden field is therefore not sent.
    const int kshId = type == 1 || !m_useKsh ? 0 : cmbeKSH->CustomValue().toInt();
    // The car's keys come from the cached row, so ReadVehicle has to run before a save. The
    // amounts are sent as they stand, zeros included, while dates and the stock type may be empty.
    const QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pCAR_ID"), Vehicle.value(QStringLiteral("CAR_ID")).toInt()},
        {QStringLiteral("pCAR_GUID"), Vehicle.value(QStringLiteral("CAR_GUID")).toString()},
        {QStringLiteral("pBASIC_DATA_ID"), BasicDataId},
        {QStringLiteral("pPURCHASE_DATE"), upDate(dePurchaseDate)},
        {QStringLiteral("pPLANNED_PRICE_BR"), aTervBrAr->Value()},
        {QStringLiteral("pPLANNED_PRICE_MINIMAL_BR"), aTervMinAr->Value()},
        {QStringLiteral("pPURCHASE_PRICE_BR"), cuePURCHASE_PRICE->Value()},
        {QStringLiteral("pPURCHASE_TYPE"), type},
        {QStringLiteral("pMARKET_PRICE"), cueMARKET_PRICE->Value()},
        {QStringLiteral("pOVERVALUATION_PRICE"), cueOVERVALUATION_PRICE->Value()},
        {QStringLiteral("pCREDIT_PRICE"), cueCREDIT_PRICE->Value()},
        {QStringLiteral("pPAYMENT_PRICE"), cuePAYMENT_PRICE->Value()},
        {QStringLiteral("pCOMPENSATION_PRICE"), cueCOMPENSATION_PRICE->Value()},
        {QStringLiteral("pOTHER_PURCHASE_PRICE"), cueOTHER_PURCHASE_PRICE->Value()},
        {QStringLiteral("pOTHER_PURCHASE_PRICE_DIFF"), cueOTHER_PURCHASE_PRICE_DIFF->Value()},
        {QStringLiteral("pOTHER_OVERVALUATION_PRICE"), cueOTHER_OVERVALUATION_PRICE->Value()},
        {QStringLiteral("pVAT_TYPE"), cbKulTax->isChecked() ? 1 : 0},
        {QStringLiteral("pTAX_ID"), type == 1 ? QVariant() : idOrNull(cmbeTax->CustomValue().toInt())},
        {QStringLiteral("pKSH_ID"), idOrNull(kshId)},
        {QStringLiteral("pCONSIGN_FIX_PRICE_BR"), aJutalekFix->Value()},
        {QStringLiteral("pCONSIGN_COMMISSION_PERCENTAGE"), aJutalekSzLab->Value()},
        {QStringLiteral("pCONSIGN_CONTRACT_REVIEW_DATE"), upDate(deCONSIGN_CONTRACT_REVIEW_DATE)},
        {QStringLiteral("pSTOCK_TYPE"), dblcmbStockType->currentData()}};
    TZRpcClientDBStoredProc sp;
    sp.SetOwner(this);
    sp.SetSession(RegisterSession());
    sp.SetStoredProcName(QStringLiteral("UCAR_PURCHASE"));
    SetVhcProcInputs(sp, params);
    return ExecVhcProc(sp);
}

// The window closes only after a good save; after a failed check it stays open with the entries
// kept. Exceptions are handled here because they must not pass through Qt's event loop.
void Tucar_purchase_frm::ButtonOKClick()
{
    try {
        if (SaveData())
            accept();
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// Hands the document to the documents module together with the office kind of its template. An
// empty contract number is passed for documents that have none.
bool Tucar_purchase_frm::generateDocument(const QString &contractNumber, const QString &templateCode,
                                          const QString &title)
{
    const bool produced =
        TModuleOpeners::Call(this, QStringLiteral("GenerateDotDocument"),
                             {BasicDataId, contractNumber, templateCode, title, upTemplateKind(templateCode)},
                             QStringLiteral("documents"));
    // Producing the document may have changed the stored order, so the cached row is read again.
    // After a failure or a cancel it is left as it was.
    if (produced)
        ReadVehicle();
    return produced;
}

// Saves the purchase, then opens the voucher in the invoicing module. The window stays open
// afterwards, so the user can go on to other documents or close it with OK.
void Tucar_purchase_frm::BtnVetelijegyClick()
{
    try {
        if (!SaveData())
            return;
        // The type check below looks at the stored order, not at the radio buttons, so the row has
        // to be fresh after the save.
        ReadVehicle();
        if (Vehicle.value(QStringLiteral("PURCHASE_TYPE")).toInt() == 1) {
            AppMessageDlg(upText(1008286, "Bizományosi gépkocsi, vételi jegy nem lehetséges."), mtWarning, mbOK);
            return;
        }
        if (TModuleOpeners::Call(this, QStringLiteral("ShowPurchaseVoucher"),
                                 {Vehicle.value(QStringLiteral("OWN_ORDER_NUMBER")),
                                  Vehicle.value(QStringLiteral("CUSTOMER_ID")),
                                  Vehicle.value(QStringLiteral("CUSTOMER_STATUS")), cuePURCHASE_PRICE->Value()},
                                 QStringLiteral("invoicing"))) {
            ReadVehicle();
            cbKulTaxClick();
        }
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// Saves, makes sure that the order has a contract number, and prints the consignment contract with
// it. A vehicle stored as bought is refused after the save.
void Tucar_purchase_frm::BtnMegbizasClick()
{
    try {
        if (!SaveData())
            return;
        ReadVehicle();
        if (Vehicle.value(QStringLiteral("PURCHASE_TYPE")).toInt() == 2) {
            AppMessageDlg(upText(1008323, "Megvásárolt gépkocsi, biz. szerz. nem lehetséges."), mtWarning, mbOK);
            return;
        }
        QString contract = Vehicle.value(QStringLiteral("PURCHASE_CONTRACT_NUMBER")).toString();
        // A contract is made only when the order has no number yet, so printing again reuses the
        // existing one. The second read brings the new number into the cached row.
        if (contract.isEmpty()) {
            MakeUcarConsignContract(BasicDataId, contract);
            ReadVehicle();
        }
        generateDocument(contract, QStringLiteral("ucar_consignation"), BtnMegbizas->text().remove(u'&'));
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

void Tucar_purchase_frm::BtnSzerzodesClick()
{
    try {
        if (!SaveData())
            return;
        Tdata_mod *dm = Tdata_mod::Instance();
        // The margin VAT version needs both the checked box and the system parameter. With the box
        // checked but the parameter off, the ordinary sale contract is printed.
        const bool margin = cbKulTax->isChecked() && dm &&
                            dm->GetSysParamFlag(QStringLiteral("ucar_contract_sub_sale_diftax_enabled"));
        generateDocument(QString(),
                         margin ? QStringLiteral("ucar_contract_sub_sale_diftax")
                                : QStringLiteral("ucar_contract_sub_sale"),
                         BtnSzerzodes->text().remove(u'&'));
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// The certificate has no check on the purchase type, so it can be made for consignment and bought
// vehicles alike once the save has succeeded.
void Tucar_purchase_frm::btn_ucar_acceptance_certificateClick()
{
    try {
        if (SaveData())
            generateDocument(QString(), QStringLiteral("ucar_acceptance_certificate"),
                             btn_ucar_acceptance_certificate->text().remove(u'&'));
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
    }
}

// Opens the window for one order and returns true only when it is closed with OK. A missing
// module, a missing right or incomplete tax defaults end it before anything is shown.
bool PurchaseUsedVehicle(QWidget *owner, const QString &basicDataId, const QString &carGuid)
{
    Q_UNUSED(carGuid);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!EnsureDmVHC() || !dm)
        return false;
    Tucar_purchase_frm w(owner ? owner : QApplication::activeWindow());
    if (!dm->CheckRight(QStringLiteral("ucar_func_create")))
        return false;
    w.BasicDataId = basicDataId;
    if (w.ReadVehicle()) {
        // The defaults depend on the vehicle class, so the row must be read first. They must also
        // be in place before ApplyLayout, which copies them into the tax and KSH fields.
        dm->GetVhcDefaultTaxDetails(5, w.Vehicle.value(QStringLiteral("FAJTA")).toInt(), w.Defaults);
        // Without a default tax code the user is told which vehicle class lacks its settings, and
        // the window isn't opened.
        if (w.Defaults.taxId == 0) {
            AppMessageDlg(FormatB(upText(2205977, "A \"%s\" jármű jelleg alapértelmezett ÁFA paraméterei "
                                                  "hiányosak.%bKérem állítsa be a \"Törzsadatok - Jámű modul - "
                                                  "Jármű alapértelmezett ÁFA paraméterek\" menüpontban!"),
                                  {w.Defaults.vehicleClassName}),
                          mtWarning, mbOK);
            return false;
        }
    }
    w.FillDisplay();
    // The purchase date starts from the server's day, so a wrong clock on the workstation doesn't
    // affect it.
    const QDateTime now = dm->GetServerDateTime();
    w.dePurchaseDate->SetDate(qiro::ToDateTime(now.date()));
    // Set while m_updating is false, so PriceChanged may carry the stored price over to the linked
    // amounts.
    w.cuePURCHASE_PRICE->SetValue(w.Vehicle.value(QStringLiteral("PURCHASE_PRICE_BR")).toDouble());
    // No type is preselected: the user must choose one, and SaveData refuses to write without it.
    // ApplyLayout follows because setting the type from code doesn't adjust the fields.
    w.SetPurchaseType(-1);
    w.ApplyLayout();
    return w.exec() == QDialog::Accepted;
}
