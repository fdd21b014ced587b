// The type page of the catalogue window: one type on its server working copy, its key, class,
// statistical number, orderability, VAT codes, currencies, base prices and margins.

#include "vehiclesales/catalogue/ncaroptions.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "masterdata/registers/ksh.h"
#include "masterdata/registers/taxcode.h"
#include "masterdata/sites/brands.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/sales/dmvhc.h"
#include "vehicles/sales/vhcdialogs.h"
#include "vehicles/sales/vhcsql_p.h"
#include "vehiclesales/ordering/orderingapi.h"
#include "vehiclesales/catalogue/ncarfieldgrid.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qiro::vhc;
using qiro::Decimal;

namespace {

QString tpText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Without a data module a flag counts as off.
bool tpFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QLatin1String(code));
}

QVariant tpIdOrNull(int id)
{
    return VhcIdOrNull(id);
}

// The id of the chosen record, kept beside the text. Typing sets it back to 0, so text with an id
// of 0 or less has not been matched to a record yet; the checks below all test for that.
int tpKey(const TZComboEdit *edit)
{
    return edit->CustomValue().toInt();
}

// The order is the side number used throughout the page: 0 selling, 1 purchase, 2 registration
// tax. cmbeTax, eCurrency, eRate, rbDaily and rbFixed are indexed by it, and the names become part
// of the object names.
const char *const kTpSideNames[3] = {"Sell", "Purc", "RegVat"};

} // namespace

// Builds the widgets and connects them. Most handlers return while Loading is set, so values put
// in by the program do not count as the user's changes; code that fills the page has to set
// Loading around it.
void TfrmNcarOptions::buildTypePage()
{
    tsType = new QWidget(pcMain);
    tsType->setObjectName(QStringLiteral("tsType"));
    auto *page = new QVBoxLayout(tsType);
    auto *keys = new QGridLayout;
    TNcarFieldGrid fields(tsType, keys, 3);
    // The handlers copy the pointer at the moment they are connected, so fields.combo has to
    // create the widget first. Connecting before that would leave them with an unset pointer.
    const auto combo = [&](TZComboEdit *&edit, const char *name, int id, const char *text) {
        QLabel *l = fields.combo(edit, name, id, text);
        connect(edit, &TZComboEdit::OnButtonClick, this, [this, edit] { chooseTypeKey(edit, true); });
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            if (Loading)
                return;
            // Once the text is typed over, the old id no longer belongs to it. Left in place, it
            // would be saved under a text that says something else.
            edit->SetCustomValue(0);
            if (edit == cmbeKsh)
                Changed = true;
            else
                KeyChanged = true;
        });
        // Typed text without an id is looked up when the field is left; an empty field or one that
        // already has its id is not asked about again.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (!Loading && !edit->text().trimmed().isEmpty() && tpKey(edit) <= 0 && !edit->SoftDisabled())
                chooseTypeKey(edit, false);
        });
        return l;
    };
    lbTypeBrand = fields.brandLookup(dbc_typeBrand, "dbc_typeBrand", 1010194, "Gyártmány");
    // The margin handling belongs to the brand, so it is read again with each new brand.
    // LoadTypePage does the same by itself, as this handler is silent while Loading is set.
    connect(dbc_typeBrand, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (Loading)
            return;
        KeyChanged = true;
        GetBrandMarginHandling(typeBrandId(), MarginHandling);
    });
    // The page holds two brand controls, this one and the lookup above; typeBrandId decides by the
    // multibrand flag which of them counts.
    combo(cmbeTypeBrand, "cmbeTypeBrand", 1010194, "Gyártmány");
    combo(TModel, "TModel", 1010190, "Mode&ll");
    combo(TModelYear, "TModelYear", 1010203, "Modellé&v");
    combo(TType, "TType", 1010193, "&Felszereltség");
    combo(TDesign, "TDesign", 1010202, "&Kivitel");
    combo(TMotorType, "TMotorType", 1010201, "Motor &tipus");
    lbTGear = combo(TGear, "TGear", 1000716, "Sebességváltó");
    lbTDrive = combo(TDrive, "TDrive", 1000724, "Kerékhajtás");
    // The make and the key are required; gearbox and drive only where the site uses them.
    dbc_typeBrand->Required()->SetRequired(true);
    for (TZComboEdit *key : {cmbeTypeBrand, TModel, TModelYear, TType, TDesign, TMotorType})
        key->Required()->SetRequired(true);
    cbTypeNotOrderable = new QCheckBox(tpText(1008120, "Nem rendelhető"), tsType);
    cbTypeNotOrderable->setObjectName(QStringLiteral("cbTypeNotOrderable"));
    keys->addWidget(cbTypeNotOrderable, fields.nextRow(), 0, 1, 2);
    connect(cbTypeNotOrderable, &QCheckBox::toggled, this, [this] {
        if (!Loading)
            Changed = true;
    });
    page->addLayout(keys);

    pcPrices = new QTabWidget(tsType);
    pcPrices->setObjectName(QStringLiteral("pcPrices"));
    const char *sideCaptions[3] = {"Eladás", "Beszerzés", "Regadó"};
    const int sideIds[3] = {4200202, 4200203, 4200207};
    // The three sides get the same controls, and the handlers capture the side number by value.
    // ValidateType and changeCurrency find these tabs again by index 0 to 2, so they have to be
    // added first and in this order.
    for (int side = 0; side < 3; ++side) {
        auto *tab = new QWidget(pcPrices);
        tab->setObjectName(QStringLiteral("ts%1").arg(QLatin1String(kTpSideNames[side])));
        auto *form = new QFormLayout(tab);
        cmbeTax[side] = new TZComboEdit(tab);
        cmbeTax[side]->setObjectName(QStringLiteral("cmbe%1Tax").arg(QLatin1String(kTpSideNames[side])));
        cmbeTax[side]->SetCustomValue(0);
        form->addRow(side == 2 ? tpText(4000049, "Regadó ÁFA kód") : tpText(4000048, "ÁFA kód"), cmbeTax[side]);
        connect(cmbeTax[side], &TZComboEdit::OnButtonClick, this, [this, side] { chooseTax(side, true); });
        connect(cmbeTax[side], &QLineEdit::textEdited, this, [this, side] {
            if (Loading)
                return;
            cmbeTax[side]->SetCustomValue(0);
            Changed = true;
        });
        // Typed text without an id is looked up for each side. Side 2 goes on even when the field
        // was emptied: chooseTax then opens no chooser, as there is no text, but still
        // recalculates the prices without a registration tax code.
        connect(cmbeTax[side], &QLineEdit::editingFinished, this, [this, side] {
            if (Loading)
                return;
            if (!cmbeTax[side]->text().trimmed().isEmpty() && tpKey(cmbeTax[side]) <= 0)
                chooseTax(side, false);
            else if (side == 2 && tpKey(cmbeTax[2]) <= 0)
                chooseTax(2, false);
        });
        eCurrency[side] = new QLineEdit(tab);
        eCurrency[side]->setObjectName(QStringLiteral("e%1Currency").arg(QLatin1String(kTpSideNames[side])));
        eCurrency[side]->setReadOnly(true);
        form->addRow(tpText(1005017, "Devizanem"), eCurrency[side]);
        eRate[side] = new QLineEdit(tab);
        eRate[side]->setObjectName(QStringLiteral("e%1Rate").arg(QLatin1String(kTpSideNames[side])));
        eRate[side]->setReadOnly(true);
        form->addRow(tpText(2002117, "Árfolyam"), eRate[side]);
        auto *plan = new QGroupBox(tpText(4200228, "Kalkulációs árfolyam terv"), tab);
        auto *planRow = new QHBoxLayout(plan);
        rbDaily[side] = new QRadioButton(tpText(4200205, "Napi"), plan);
        rbFixed[side] = new QRadioButton(tpText(4200206, "Fix"), plan);
        // Display only: the buttons are never enabled here, and the choice is set by LoadTypePage,
        // applyDefaults, chooseTax and changeCurrency.
        for (QRadioButton *b : {rbDaily[side], rbFixed[side]}) {
            b->setEnabled(false);
            planRow->addWidget(b);
        }
        rbDaily[side]->setChecked(true);
        form->addRow(plan);
        btnCurrency[side] = new QPushButton(tpText(4200233, "Deviza / Árfolyam módosítás"), tab);
        btnCurrency[side]->setObjectName(QStringLiteral("btn%1Currency").arg(QLatin1String(kTpSideNames[side])));
        btnCurrency[side]->setAutoDefault(false);
        // The registration tax side has no button; its currency comes from the loaded type or from
        // applyDefaults.
        btnCurrency[side]->setVisible(side != 2);
        form->addRow(btnCurrency[side]);
        connect(btnCurrency[side], &QPushButton::clicked, this, [this, side] { changeCurrency(side); });
        pcPrices->addTab(tab, tpText(sideIds[side], sideCaptions[side]));
    }
    auto *other = new QWidget(pcPrices);
    other->setObjectName(QStringLiteral("tsOther"));
    auto *otherForm = new QFormLayout(other);
    dbc_vehicleClass = new TZDBLookupComboBox(other);
    dbc_vehicleClass->SetName(QStringLiteral("dbc_vehicleClass"));
    dbc_vehicleClass->SetKeyField(QStringLiteral("ID"));
    dbc_vehicleClass->SetListField(QStringLiteral("DESCRIPTION"));
    // Key 0 is a real class, so "nothing chosen" needs a value outside the list. With 0 as the
    // null value, LookupKeyIsNone could not tell an empty field from that class.
    dbc_vehicleClass->SetNullValue(-1);
    dbc_vehicleClass->Required()->SetRequired(true);
    otherForm->addRow(tpText(1010213, "Jármű jelleg"), dbc_vehicleClass);
    connect(dbc_vehicleClass, &TZDBLookupControl::OnKeyValueChanged, this, [this] {
        if (!Loading)
            Changed = true;
    });
    cmbeKsh = new TZComboEdit(other);
    cmbeKsh->setObjectName(QStringLiteral("cmbeKsh"));
    cmbeKsh->SetCustomValue(0);
    lbKsh = new QLabel(tpText(4000047, "KSH szám"), other);
    otherForm->addRow(lbKsh, cmbeKsh);
    connect(cmbeKsh, &TZComboEdit::OnButtonClick, this, [this] { chooseTypeKey(cmbeKsh, true); });
    eTypeCode = new QLineEdit(other);
    eTypeCode->setObjectName(QStringLiteral("eTypeCode"));
    eTypeCode->setMaxLength(30);
    lbTypeCodeEdit = new QLabel(tpText(1008750, "Gyártási kód"), other);
    otherForm->addRow(lbTypeCodeEdit, eTypeCode);
    // Needs no Loading test: Qt sends textEdited when the user types, not when setText fills the
    // field.
    connect(eTypeCode, &QLineEdit::textEdited, this, [this] { Changed = true; });
    pcPrices->addTab(other, tpText(4200204, "Egyéb"));

    // The price area: what is calculated, the margins and the base prices.
    auto *prices = new QGridLayout;
    auto *calc = new QGroupBox(tpText(4000050, "Kalkulált mező"), tsType);
    auto *calcRow = new QHBoxLayout(calc);
    rbCalcList = new QRadioButton(tpText(9640010, "Lista ár"), calc);
    rbCalcList->setObjectName(QStringLiteral("rbCalcList"));
    rbCalcMargin = new QRadioButton(tpText(9640011, "Árrés"), calc);
    rbCalcMargin->setObjectName(QStringLiteral("rbCalcMargin"));
    rbCalcPurchase = new QRadioButton(tpText(9640012, "Beszerzési ár"), calc);
    rbCalcPurchase->setObjectName(QStringLiteral("rbCalcPurchase"));
    // Checked before the handlers are connected, so the first choice does not call
    // SetTypeFieldStates while half of the page does not exist yet.
    rbCalcPurchase->setChecked(true);
    for (QRadioButton *b : {rbCalcList, rbCalcMargin, rbCalcPurchase}) {
        calcRow->addWidget(b);
        // Changing the choice toggles two buttons, one off and one on; reacting to the one going
        // on gives a single update.
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !Loading)
                SetTypeFieldStates();
        });
    }
    // Going to a side's tab means working on that side: its price becomes the calculated one,
    // as long as the choice is open to the user at all. Only the user's change counts; the
    // checks that show a tab to point at a field leave the choice alone.
    const auto sideChosen = [this](int index) {
        // Only the selling and purchase tabs stand for a calculated price. The registration tax
        // and the last tab give a null target and change nothing.
        QRadioButton *target = index == 0 ? rbCalcList : index == 1 ? rbCalcPurchase : nullptr;
        if (target && target->isEnabled() && target->isVisible() && !target->isChecked())
            target->setChecked(true);
    };
    // A click on the tab already shown is no change of side and is ignored.
    connect(pcPrices->tabBar(), &QTabBar::tabBarClicked, this, [this, sideChosen](int index) {
        if (index != pcPrices->currentIndex())
            sideChosen(index);
    });
    // Covers moving between the tabs with the keyboard, when the tab bar holds the focus. A tab
    // shown from code while the focus is elsewhere, as ValidateType does, does not reach
    // sideChosen.
    connect(pcPrices, &QTabWidget::currentChanged, this, [this, sideChosen](int index) {
        if (pcPrices->tabBar()->hasFocus())
            sideChosen(index);
    });
    prices->addWidget(calc, 0, 0, 1, 4);
    // Makes an amount field that recalculates from itself when it is left. The property
    // pricePending is set by typing only, so passing through a field with Tab neither recalculates
    // nor marks the type as changed.
    const auto amount = [this](TZCurrencyEdit *&edit, const char *name, TNcarPriceField field) {
        edit = new TZCurrencyEdit(tsType);
        edit->setObjectName(QLatin1String(name));
        edit->SetFormatOnEditing(true);
        connect(edit, &QLineEdit::textEdited, this, [edit] { edit->setProperty("pricePending", true); });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, field] {
            if (!edit->property("pricePending").toBool())
                return;
            // Cleared before the recalculation: Enter and the later loss of focus both send
            // editingFinished, and the second one must find nothing to do.
            edit->setProperty("pricePending", false);
            PricesChanged(field);
        });
        return edit;
    };
    auto *margins = new QGroupBox(tpText(2204183, "Jármű árrés"), tsType);
    auto *marginForm = new QFormLayout(margins);
    marginForm->addRow(tpText(2204230, "Alulról (%)"), amount(neMarginBelow, "neMarginBelow", TNcarPriceField::MarginBelow));
    marginForm->addRow(tpText(2204231, "Felülről (%)"), amount(neMarginAbove, "neMarginAbove", TNcarPriceField::MarginAbove));
    auto *extras = new QGroupBox(tpText(2204184, "Extra árrés"), tsType);
    auto *extraForm = new QFormLayout(extras);
    extraForm->addRow(tpText(2204230, "Alulról (%)"),
                      amount(neExtraBelow, "neExtraBelow", TNcarPriceField::ExtraMarginBelow));
    extraForm->addRow(tpText(2204231, "Felülről (%)"),
                      amount(neExtraAbove, "neExtraAbove", TNcarPriceField::ExtraMarginAbove));
    for (TZCurrencyEdit *e : {neMarginBelow, neMarginAbove, neExtraBelow, neExtraAbove})
        e->SetDisplayFormat(QStringLiteral("0.000000"));
    prices->addWidget(margins, 1, 0, 1, 2);
    prices->addWidget(extras, 1, 2, 1, 2);
    auto *amounts = new QGridLayout;
    amounts->addWidget(new QLabel(tpText(2204173, "Nettó"), tsType), 0, 1);
    amounts->addWidget(new QLabel(tpText(2204174, "Bruttó"), tsType), 0, 2);
    int line = 0;
    const auto amountRow = [&](int id, const char *caption, TZCurrencyEdit *&net, const char *netName,
                               TNcarPriceField netField, TZCurrencyEdit *&gross, const char *grossName,
                               TNcarPriceField grossField, QLabel *&currency, const char *currencyName) {
        ++line;
        amounts->addWidget(new QLabel(tpText(id, caption), tsType), line, 0);
        amounts->addWidget(amount(net, netName, netField), line, 1);
        amounts->addWidget(amount(gross, grossName, grossField), line, 2);
        currency = new QLabel(tsType);
        currency->setObjectName(QLatin1String(currencyName));
        amounts->addWidget(currency, line, 3);
    };
    amountRow(2204180, "Alap lista ár", ceListNet, "ceListNet", TNcarPriceField::ListBaseNet, ceListGross,
              "ceListGross", TNcarPriceField::ListBaseGross, lbListCurrency, "lbListCurrency");
    amountRow(2204456, "Alap lista ár (+r.ad.)", ceListRegNet, "ceListRegNet", TNcarPriceField::ListWithRegNet,
              ceListRegGross, "ceListRegGross", TNcarPriceField::ListWithRegGross, lbListRegCurrency,
              "lbListRegCurrency");
    amountRow(2204177, "Alap beszerzési ár", cePurcNet, "cePurcNet", TNcarPriceField::PurchaseBaseNet, cePurcGross,
              "cePurcGross", TNcarPriceField::PurchaseBaseGross, lbPurcCurrency, "lbPurcCurrency");
    amountRow(2204455, "Alap besz. ár (+r.ad.)", cePurcRegNet, "cePurcRegNet", TNcarPriceField::PurchaseWithRegNet,
              cePurcRegGross, "cePurcRegGross", TNcarPriceField::PurchaseWithRegGross, lbPurcRegCurrency,
              "lbPurcRegCurrency");
    // The gross tax has no field of its own to recalculate from: it is read-only and follows the
    // net amount or the tax calculator.
    amountRow(1011505, "Regisztrációs adó", ceRegNet, "ceRegNet", TNcarPriceField::RegTaxNet, ceRegGross,
              "ceRegGross", TNcarPriceField::None, lbRegCurrency, "lbRegCurrency");
    ceRegGross->SetReadOnly(true);
    btnRegTaxCalc = new QPushButton(QStringLiteral("..."), tsType);
    btnRegTaxCalc->setObjectName(QStringLiteral("btnRegTaxCalc"));
    btnRegTaxCalc->setToolTip(tpText(4300463, "Regisztrációs adó számítás"));
    btnRegTaxCalc->setAutoDefault(false);
    btnRegTaxCalc->setMaximumWidth(30);
    // The counter still stands at the registration tax line, the last one added, so the button
    // lands beside it. A price line added after it would have to come below this call.
    amounts->addWidget(btnRegTaxCalc, line, 4);
    connect(btnRegTaxCalc, &QPushButton::clicked, this, [this] { btnRegTaxCalcClick(); });
    // The currency ("DEV") labels of the list, purchase and tax rows convert again on a click.
    for (QLabel *l : {lbListCurrency, lbPurcCurrency, lbRegCurrency})
        l->installEventFilter(this);
    // Connected after the handlers made in amount. Qt calls slots in the order they were
    // connected, so the recalculation has run by the time the purchase price is compared with the
    // list price.
    for (TZCurrencyEdit *e : {cePurcNet, cePurcGross, cePurcRegNet, cePurcRegGross})
        connect(e, &QLineEdit::editingFinished, this, [this] { PurchasePriceLeft(); });
    prices->addLayout(amounts, 2, 0, 1, 4);
    auto *middle = new QHBoxLayout;
    middle->addLayout(prices, 1);
    middle->addWidget(pcPrices, 1);
    page->addLayout(middle, 1);
    // The equipment goes under the prices and takes tsType as its parent, so the page widget must
    // exist by now.
    buildEquipment(page);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnSave = new QPushButton(tpText(-102, "&Rendben"), tsType);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnLeaveEdit = new QPushButton(tpText(1008353, "K&ilépés"), tsType);
    btnLeaveEdit->setObjectName(QStringLiteral("btnLeaveEdit"));
    for (QPushButton *b : {btnSave, btnLeaveEdit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // Stays off until a type is open; LoadTypePage and SetTypeFieldStates switch it on.
    btnSave->setEnabled(false);
    page->addLayout(buttons);
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveType(); });
    connect(btnLeaveEdit, &QPushButton::clicked, this, [this] { btnLeaveEditClick(); });
}

QString TfrmNcarOptions::typeBrandName() const
{
    // The condition before the question mark is the whole "visible or multibrand" test. The combo
    // also answers when it is visible without the flag being set.
    return cmbeTypeBrand->isVisible() || tpFlag("ncar_vehicle_multibrand_sales") ? cmbeTypeBrand->text()
                                                                                  : dbc_typeBrand->Text();
}

int TfrmNcarOptions::typeBrandId() const
{
    return tpFlag("ncar_vehicle_multibrand_sales") ? tpKey(cmbeTypeBrand) : dbc_typeBrand->KeyValue().toInt();
}

// With always set the call comes from the button, without it from text typed into the field. Each
// lookup starts from the current id and text and gives back the chosen name; an id of 0 or less
// leaves the field untouched, so a cancelled choice loses nothing.
void TfrmNcarOptions::chooseTypeKey(TZComboEdit *edit, bool always)
{
    QString name = edit->text();
    const int current = tpKey(edit);
    int id = 0;
    if (edit == cmbeTypeBrand) {
        id = SearchBrand(current, name, false, false, false, true, false, QString(), false);
    } else if (edit == TModel) {
        // The model lookup gets the brand's name, the model year the model's, the equipment level
        // brand, model and year. They are taken from the page as it stands, including text that
        // has no id yet.
        id = LookupNcarModel(current, name, false, false, false, always, false, false, typeBrandName());
    } else if (edit == TModelYear) {
        id = LookupNcarModelYear(current, name, false, false, always, false, TModel->text());
    } else if (edit == TType) {
        id = LookupNcarType(current, name, false, false, always, false, false, typeBrandName(), TModel->text(),
                            TModelYear->text());
    } else if (edit == TDesign) {
        id = LookupNcarDesign(current, name, false, false, always, false, false, QString(), QString());
    } else if (edit == TMotorType) {
        id = LookupNcarMotorType(current, name, false, false, always, false, false, typeBrandName(), QString(),
                                 QString());
    } else if (edit == TGear) {
        QString transmission;
        id = ChooseNcarGear(current, name, transmission, false, false, false, QString(), QString());
    } else if (edit == TDrive) {
        id = ChooseNcarDrive(current, name, false, false, false, QString(), QString());
    } else if (edit == cmbeKsh) {
        int kind = 0;
        QString kindName, number, description;
        id = ChooseKshNumber(current, false, false, false, kind, kindName, number, description);
        // The statistical number has no single name, so its text is put together as "kind, number,
        // description".
        if (id > 0)
            name = QStringList{kindName, number, description}.join(QStringLiteral(", "));
    }
    if (id <= 0)
        return;
    // Text and id are set together under Loading, so the handlers do not take the new text for
    // typing and reset the id.
    Loading = true;
    edit->setText(name);
    edit->SetCustomValue(id);
    Loading = false;
    // The statistical number is not part of the type's key, so it marks Changed; the other fields
    // mark KeyChanged.
    if (edit == cmbeKsh) {
        Changed = true;
        return;
    }
    KeyChanged = true;
    if (edit == cmbeTypeBrand)
        GetBrandMarginHandling(id, MarginHandling);
}

bool TfrmNcarOptions::lockFocusedType()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int id = rowValue("BASIC_TYPE_ID").toInt();
    // The lock's text is made of the names in the list row, joined by hyphens as
    // brand-type-engine-year-model-design.
    QStringList parts;
    for (const char *field : {"BRAND", "TYPE", "MOTORTYPE", "MODEL_YEAR", "MODEL", "DESIGN"})
        parts << rowValue(field).toString();
    if (!dm || !dm->LockRecord(QStringLiteral("ncar_basic_type"), id, parts.join(u'-'),
                               tpText(1011093, "The record is locked by another user!")))
        return false;
    // Set only once the lock is held. DiscardType releases exactly what this field names, so a
    // failed attempt must leave it at 0.
    LockedTypeId = id;
    return true;
}

bool TfrmNcarOptions::StartEdit(TEditStart start)
{
    // Without edit mode only Modify goes on, and it then just shows the type: no lock is taken and
    // the fields stay read-only.
    if (!EditMode && start != TEditStart::Modify)
        return false;
    const bool rows = mdSearch->Active() && !mdSearch->IsEmpty();
    if (start != TEditStart::New && !rows)
        return false;
    // One type is open at a time. The former working copy and its lock are given up before the
    // next lock is asked for, so a lock that fails leaves no type open.
    DiscardType();
    const int type = rows ? rowValue("BASIC_TYPE_ID").toInt() : 0;
    // Only changing an existing type needs the lock. New and Copy make a record of their own and
    // leave the focused one as it is.
    if (start == TEditStart::Modify && EditMode && !lockFocusedType())
        return false;
    TZRpcClientDBStoredProc *sp = detail::VhcCommonProc(start == TEditStart::New
                                                            ? QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_INS")
                                                            : QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_READ"));
    if (!sp)
        return false;
    sp->Params().clear();
    if (start != TEditStart::New)
        SetVhcProcInputs(*sp, {{QStringLiteral("pBASIC_TYPE_ID"), type},
                               {QStringLiteral("pcopy"), VhcFlag(start == TEditStart::Copy)}});
    // phead_id is set as an empty integer first, which creates the parameter with its type, and is
    // then switched to output: the server hands back the number of the working copy in it.
    SetVhcProcInputs(*sp, {{QStringLiteral("phead_id"), QVariant(QMetaType::fromType<int>())}});
    sp->ParamByName(QStringLiteral("phead_id")).paramType = qiro::ParamType::Output;
    try {
        // HeadId is still 0 at this point, so DiscardType has no working copy to delete and merely
        // releases the lock taken above. An exception does the same and is passed on.
        if (!RunVhcProc(*sp)) {
            DiscardType();
            return false;
        }
    } catch (...) {
        DiscardType();
        throw;
    }
    HeadId = sp->ParamByName(QStringLiteral("phead_id")).value.toInt();
    // Lets LoadTypePage fill the key from the search fields; it resets the mark itself when it
    // ends.
    NewType = start == TEditStart::New;
    pcMain->setTabVisible(pcMain->indexOf(tsType), true);
    // Loading marks the switch to the type page as the program's own, so it is not handled as the
    // user's.
    Loading = true;
    pcMain->setCurrentWidget(tsType);
    Loading = false;
    LoadTypePage();
    return true;
}

qiro::vhc::TNcarOrderCurrency TfrmNcarOptions::currencyOf(int id, double rate) const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TNcarOrderCurrency c;
    // A currency without an id, or one asked for without a data module, counts with 2 decimals.
    c.id = id;
    c.rate = Decimal::FromDouble(rate);
    c.decimals = dm && id > 0 ? dm->GetCurrencyDecimals(id) : 2;
    return c;
}

void TfrmNcarOptions::LoadTypePage()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || HeadId == 0)
        return;
    // The (+) keeps the row when the type has no engine type yet; a plain join would return
    // nothing for it. The fuel and cylinder capacity come from that engine type and are empty in
    // that case.
    const QVariantMap r = detail::VhcQueryRow(
        QStringLiteral(
            "select tbl.*, get_car_brand_desc(tbl.brand_id) brand, get_car_model_desc(tbl.model_id) model, "
            "get_car_model_year_desc(tbl.model_year_id) model_year, get_car_type_desc(tbl.car_type_id) type, "
            "get_car_design_desc(tbl.design_id) design, get_car_motortype_desc(tbl.ncar_motortype_id) motortype, "
            "get_car_gear_desc(tbl.gear_id) gear, get_car_drive_desc(tbl.drive_id) drive, "
            "get_ksh_description(tbl.ksh_id) ksh_name, paramsname('taxcode', NULL, tbl.sell_tax_id) sell_tax_name, "
            "paramsname('taxcode', NULL, tbl.purc_tax_id) purc_tax_name, paramsname('taxcode', NULL, "
            "tbl.reg_vat_tax_id) reg_vat_tax_name, get_taxrate(tbl.sell_tax_id) sell_tax_value, "
            "get_taxrate(tbl.purc_tax_id) purc_tax_value, get_taxrate(tbl.reg_vat_tax_id) reg_vat_tax_value, "
            "m.fuel_id, paramsname('fuel', NULL, m.fuel_id) fuel_desc, m.ccm engine_cylinder_capacity "
            "from ncar_basic_type_tmp tbl, ncar_motortype m where tbl.ncar_motortype_id = m.ncar_motortype_id(+) "
            "and tbl.head_id = :phead_id"),
        {{QStringLiteral("phead_id"), HeadId}});
    // Kept after the page is filled: btnRegTaxCalcClick takes fuel and cylinder capacity from this
    // row.
    TypeRow = r;
    Loading = true;
    // Resets both marks on every way out, an exception included. If Loading stayed set, the page
    // would ignore all later input.
    const auto done = qScopeGuard([this] {
        Loading = false;
        NewType = false;
    });
    btnSave->setEnabled(EditMode);
    const auto setKey = [](TZComboEdit *edit, const QVariant &name, const QVariant &id) {
        edit->setText(name.toString());
        edit->SetCustomValue(id.toInt());
    };
    // A new type starts from what was being searched for. A negative id in a search field becomes
    // 0, which means not chosen here, so ValidateType asks for that key.
    if (NewType) {
        dbc_typeBrand->SetKeyValue(dbc_brand->KeyValue());
        cmbeTypeBrand->setText(dbc_brand->Text());
        cmbeTypeBrand->SetCustomValue(dbc_brand->KeyValue().toInt());
        dbc_vehicleClass->SetKeyValue(0);
        const std::pair<TZComboEdit *, TZComboEdit *> fromSearch[] = {
            {TModel, SModel}, {TModelYear, sModelYear}, {TType, SType}, {TDesign, SDesign},
            {TMotorType, SMotorType}, {TGear, SGear}, {TDrive, SDrive}};
        for (const auto &[to, from] : fromSearch)
            setKey(to, from->text(), std::max(0, tpKey(from)));
    } else {
        dbc_typeBrand->SetKeyValue(r.value(QStringLiteral("BRAND_ID")).toInt());
        setKey(cmbeTypeBrand, r.value(QStringLiteral("BRAND")), r.value(QStringLiteral("BRAND_ID")));
        setKey(TModel, r.value(QStringLiteral("MODEL")), r.value(QStringLiteral("MODEL_ID")));
        setKey(TModelYear, r.value(QStringLiteral("MODEL_YEAR")), r.value(QStringLiteral("MODEL_YEAR_ID")));
        setKey(TType, r.value(QStringLiteral("TYPE")), r.value(QStringLiteral("CAR_TYPE_ID")));
        setKey(TDesign, r.value(QStringLiteral("DESIGN")), r.value(QStringLiteral("DESIGN_ID")));
        setKey(TMotorType, r.value(QStringLiteral("MOTORTYPE")), r.value(QStringLiteral("NCAR_MOTORTYPE_ID")));
        setKey(TGear, r.value(QStringLiteral("GEAR")), r.value(QStringLiteral("GEAR_ID")));
        setKey(TDrive, r.value(QStringLiteral("DRIVE")), r.value(QStringLiteral("DRIVE_ID")));
        // An empty class shows as class 0, not as an empty field.
        dbc_vehicleClass->SetKeyValue(r.value(QStringLiteral("FAJTA")).toString().isEmpty()
                                          ? 0
                                          : r.value(QStringLiteral("FAJTA")).toInt());
    }
    // Comes after the brand controls are filled, because typeBrandId reads the brand from them.
    GetBrandMarginHandling(typeBrandId(), MarginHandling);
    setKey(cmbeKsh, r.value(QStringLiteral("KSH_NAME")), r.value(QStringLiteral("KSH_ID")));
    // The prefix makes the field names, such as SELL_TAX_ID or REG_VAT_CURRENCY_RATE, so the three
    // arrays have to keep the order of the side numbers.
    const char *prefixes[3] = {"SELL", "PURC", "REG_VAT"};
    TNcarOrderCurrency *currencies[3] = {&Prices.sell, &Prices.purchase, &Prices.regVat};
    Decimal *rates[3] = {&Prices.sellTaxRate, &Prices.purcTaxRate, &Prices.regVatTaxRate};
    const int home = dm->DefaultCurrencyData().currency_id;
    for (int side = 0; side < 3; ++side) {
        const QString p = QLatin1String(prefixes[side]);
        setKey(cmbeTax[side], r.value(p + QStringLiteral("_TAX_NAME")), r.value(p + QStringLiteral("_TAX_ID")));
        *rates[side] = Decimal::FromVariant(r.value(p + QStringLiteral("_TAX_VALUE")));
        const int currency = r.value(p + QStringLiteral("_CURRENCY_ID")).toInt();
        // An empty or zero rate in the record means daily. A stored 0 checks the daily button and
        // shows a rate looked up now; a stored 395.5 checks the fixed one and is shown as it is.
        double rate = r.value(p + QStringLiteral("_CURRENCY_RATE")).toDouble();
        rbDaily[side]->setChecked(rate == 0);
        rbFixed[side]->setChecked(rate != 0);
        // A daily rate shows today's rate; the home currency's is 1.
        if (rate == 0)
            rate = currency > 0 && currency != home
                       ? dm->GetCurrencyRate(currency, QStringLiteral("N"), false, QDate(), QString())
                       : 1.0;
        *currencies[side] = currencyOf(currency, rate);
    }
    Prices.homeCurrencyId = home;
    Prices.inverseRate = tpFlag("inverse_rate");
    Prices.regTaxNet = Decimal::FromVariant(r.value(QStringLiteral("REG_VAT_PRICE_NE")));
    Prices.regTaxGross = Decimal::FromVariant(r.value(QStringLiteral("REG_VAT_PRICE_BR")));
    // Runs when VAT codes, currencies and tax amounts are known, since it fills only what is
    // missing, and before the totals, which need the currencies it may add.
    applyDefaults();
    eTypeCode->setText(r.value(QStringLiteral("TYPE_CODE")).toString());
    Prices.marginBelow = Decimal::FromVariant(r.value(QStringLiteral("ARRES_LENT")));
    Prices.marginAbove = Decimal::FromVariant(r.value(QStringLiteral("ARRES_FENT")));
    // The extra margins start out equal to the vehicle's and can part from them while the type is
    // edited.
    Prices.extraMarginBelow = Prices.marginBelow;
    Prices.extraMarginAbove = Prices.marginAbove;
    Prices.purchaseBaseNet = Decimal::FromVariant(r.value(QStringLiteral("PURC_PRICE_NE")));
    Prices.purchaseBaseGross = Decimal::FromVariant(r.value(QStringLiteral("PURC_PRICE_BR")));
    Prices.listBaseNet = Decimal::FromVariant(r.value(QStringLiteral("SELL_PRICE_NE")));
    Prices.listBaseGross = Decimal::FromVariant(r.value(QStringLiteral("SELL_PRICE_BR")));
    Prices.separateExtraMargin = MarginHandling == u"E";
    // A new type starts as orderable. For an existing one any value but Y, an empty one included,
    // counts as not orderable.
    cbTypeNotOrderable->setChecked(!NewType &&
                                   r.value(QStringLiteral("RENDELHETO")).toString().trimmed().toUpper() != u"Y");
    // The order matters: the states set which price is calculated and whether a registration tax
    // code is there, the totals are worked out from that, and only then are they shown.
    // LoadEquipment comes last because it needs the decimals and rates in Prices.
    SetTypeFieldStates();
    CalcNcarTotals(Prices, {});
    ShowPrices();
    LoadEquipment();
    // Filling the page is not a change, so whatever the steps above marked is cleared at the very
    // end.
    KeyChanged = Changed = false;
}

void TfrmNcarOptions::applyDefaults()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool ksh = tpFlag("use_KSH");
    // The defaults are asked for only if something is missing: a VAT code, a currency or, where it
    // is used, the statistical number. A complete type opens without a question.
    bool needed = ksh && tpKey(cmbeKsh) <= 0;
    for (int side = 0; side < 3; ++side)
        needed = needed || tpKey(cmbeTax[side]) <= 0;
    needed = needed || Prices.sell.id <= 0 || Prices.purchase.id <= 0 || Prices.regVat.id <= 0;
    if (!needed || !dm)
        return;
    TVhcDefaultTaxDetails d;
    // Class 0 is the passenger car: only an empty class has no defaults.
    if (!LookupKeyIsNone(dbc_vehicleClass))
        dm->GetVhcDefaultTaxDetails(4, dbc_vehicleClass->KeyValue().toInt(), d);
    // Selling and purchase get the same default VAT code without asking. The registration tax code
    // and the statistical number are filled in only after the user agrees.
    for (int side = 0; side < 2; ++side)
        if (tpKey(cmbeTax[side]) <= 0 && d.taxId > 0) {
            cmbeTax[side]->setText(d.taxName);
            cmbeTax[side]->SetCustomValue(d.taxId);
            (side == 0 ? Prices.sellTaxRate : Prices.purcTaxRate) = Decimal::FromDouble(d.taxRate);
        }
    const int home = dm->DefaultCurrencyData().currency_id;
    // Fills a side that has no currency yet and leaves any other alone. The home currency gets the
    // rate 1, another one today's rate, and the side is set to daily. If the parameter gives 0,
    // the side stays without a currency and ValidateType refuses to save it.
    const auto defaultCurrency = [&](int side, TNcarOrderCurrency &currency, const char *parameter) {
        if (currency.id > 0)
            return;
        const int id = dm->GetSysParamInt(QLatin1String(parameter));
        const double rate = id > 0 && id != home ? dm->GetCurrencyRate(id, QStringLiteral("N"), false, QDate(), QString())
                                                 : 1.0;
        currency = currencyOf(id, rate);
        rbDaily[side]->setChecked(true);
    };
    defaultCurrency(0, Prices.sell, "ncar_default_sell_currency_id");
    defaultCurrency(1, Prices.purchase, "ncar_default_purc_currency_id");
    const QString ask = tpText(4000146, "Beállítsuk a(z) \"%s\" jármű jelleghez tartozó alapértelmezett \"%s\" értéket?");
    // The class as the list names it; a class the list lacks by the defaults' own name.
    const QString className =
        dbc_vehicleClass->Text().isEmpty() ? d.vehicleClassName : dbc_vehicleClass->Text();
    if (tpKey(cmbeTax[2]) <= 0 && d.regTaxId > 0 &&
        AppMessageDlg(AdvFormat(ask, {className, tpText(4000049, "Regadó ÁFA kód")}), mtConfirmation,
                      mbYes | mbNo) == mrYes) {
        cmbeTax[2]->setText(d.regTaxName);
        cmbeTax[2]->SetCustomValue(d.regTaxId);
        Prices.regVatTaxRate = Decimal::FromDouble(d.regTaxRate);
    }
    // A currency for the registration tax makes sense only with its VAT code, so it is left empty
    // when the question above was declined.
    if (tpKey(cmbeTax[2]) > 0)
        defaultCurrency(2, Prices.regVat, "ncar_default_reg_vat_currency_id");
    if (ksh && tpKey(cmbeKsh) <= 0 && d.kshId > 0 &&
        AppMessageDlg(AdvFormat(ask, {className, lbKsh->text()}), mtConfirmation, mbYes | mbNo) == mrYes) {
        cmbeKsh->setText(d.kshText);
        cmbeKsh->SetCustomValue(d.kshId);
    }
}

void TfrmNcarOptions::SetTypeFieldStates()
{
    // First writes what the price rules need into Prices (calculated field, registration tax code
    // present, editing allowed), then derives the fields' states from it. Call it before a
    // recalculation, which reads the same three values.
    Prices.calculated = rbCalcList->isChecked()     ? TNcarCalcField::ListPrice
                        : rbCalcMargin->isChecked() ? TNcarCalcField::Margin
                                                    : TNcarCalcField::PurchasePrice;
    Prices.regVatTaxSet = tpKey(cmbeTax[2]) > 0;
    // A type marked as not orderable is closed to changes as a whole: when this runs with the box
    // ticked, the key, the prices, the save button and the box itself are switched off.
    const bool editable = EditMode && !cbTypeNotOrderable->isChecked();
    Prices.editAllowed = editable;
    for (QWidget *w : {static_cast<QWidget *>(cmbeTypeBrand), static_cast<QWidget *>(TModel),
                       static_cast<QWidget *>(TModelYear), static_cast<QWidget *>(TType),
                       static_cast<QWidget *>(TDesign), static_cast<QWidget *>(TMotorType),
                       static_cast<QWidget *>(TGear), static_cast<QWidget *>(TDrive), static_cast<QWidget *>(cmbeKsh),
                       static_cast<QWidget *>(eTypeCode), static_cast<QWidget *>(dbc_vehicleClass),
                       static_cast<QWidget *>(dbc_typeBrand), static_cast<QWidget *>(cmbeTax[0]),
                       static_cast<QWidget *>(cmbeTax[1]), static_cast<QWidget *>(cmbeTax[2])})
        SoftEnableControl(editable, w);
    btnSave->setEnabled(editable && HeadId != 0);
    cbTypeNotOrderable->setEnabled(editable);
    const TNcarOrderEditState s = NcarOrderEditState(Prices);
    // Pairs each field with the rule that opens it. ceRegGross is not listed because it is
    // read-only from the start.
    const std::pair<TZCurrencyEdit *, bool> states[] = {
        {ceRegNet, s.regTaxNet},           {cePurcNet, s.purchaseBase},      {cePurcGross, s.purchaseBase},
        {cePurcRegNet, s.purchaseWithReg}, {cePurcRegGross, s.purchaseWithReg}, {neMarginBelow, s.margins},
        {neMarginAbove, s.margins},        {neExtraBelow, s.extraMargins},   {neExtraAbove, s.extraMargins},
        {ceListNet, s.listBase},           {ceListGross, s.listBase},        {ceListRegNet, s.listWithReg},
        {ceListRegGross, s.listWithReg}};
    for (const auto &[edit, on] : states)
        edit->SetReadOnly(!on);
    // A side's currency can be changed only while that side's price is the calculated one. With
    // the margin calculated, neither button is open.
    btnCurrency[0]->setEnabled(editable && Prices.calculated == TNcarCalcField::ListPrice);
    btnCurrency[1]->setEnabled(editable && Prices.calculated == TNcarCalcField::PurchasePrice);
    for (QRadioButton *b : {rbCalcList, rbCalcMargin, rbCalcPurchase})
        b->setEnabled(editable);
    // Comes last because it reads the Prices and the checkbox state settled above.
    SetEquipmentStates();
}

void TfrmNcarOptions::ShowPrices()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // LoadTypePage calls this with Loading already set. Putting back the former value, not plain
    // false, keeps the rest of that load from counting as the user's input.
    const bool wasLoading = Loading;
    Loading = true;
    const auto done = qScopeGuard([this, wasLoading] { Loading = wasLoading; });
    // The format is set before the value, with the decimals of the currency the amount is in: list
    // prices use the selling currency, purchase prices the purchase one, the tax its own.
    const auto show = [](TZCurrencyEdit *edit, const Decimal &value, int decimals) {
        edit->SetDisplayFormat(AmountDisplayFormat(decimals));
        edit->SetValue(value.ToDouble());
    };
    show(ceListNet, Prices.listBaseNet, Prices.sell.decimals);
    show(ceListGross, Prices.listBaseGross, Prices.sell.decimals);
    show(ceListRegNet, Prices.listWithRegNet, Prices.sell.decimals);
    show(ceListRegGross, Prices.listWithRegGross, Prices.sell.decimals);
    show(cePurcNet, Prices.purchaseBaseNet, Prices.purchase.decimals);
    show(cePurcGross, Prices.purchaseBaseGross, Prices.purchase.decimals);
    show(cePurcRegNet, Prices.purchaseWithRegNet, Prices.purchase.decimals);
    show(cePurcRegGross, Prices.purchaseWithRegGross, Prices.purchase.decimals);
    show(ceRegNet, Prices.regTaxNet, Prices.regVat.decimals);
    show(ceRegGross, Prices.regTaxGross, Prices.regVat.decimals);
    for (TZCurrencyEdit *e : {neMarginBelow, neMarginAbove, neExtraBelow, neExtraAbove})
        e->SetDisplayFormat(QStringLiteral("0.000000"));
    neMarginBelow->SetValue(Prices.marginBelow.ToDouble());
    neMarginAbove->SetValue(Prices.marginAbove.ToDouble());
    neExtraBelow->SetValue(Prices.extraMarginBelow.ToDouble());
    neExtraAbove->SetValue(Prices.extraMarginAbove.ToDouble());
    const auto iso = [dm](int id) {
        QString code;
        if (dm && id > 0)
            dm->GetCurrencyIsoCode(id, code);
        return code;
    };
    // Shows the rate in use with four decimals, for a daily rate too, so the field can hold a
    // number although the record stores none.
    const TNcarOrderCurrency *currencies[3] = {&Prices.sell, &Prices.purchase, &Prices.regVat};
    for (int side = 0; side < 3; ++side) {
        eCurrency[side]->setText(iso(currencies[side]->id));
        eRate[side]->setText(QString::number(currencies[side]->rate.ToDouble(), 'f', 4));
    }
    const TNcarPriceLabels red = NcarPriceLabels(Prices);
    // Clears the style when the label is not red; otherwise a label that was red once would stay
    // so.
    const auto label = [](QLabel *l, const QString &text, bool isRed) {
        l->setText(text);
        l->setStyleSheet(isRed ? QStringLiteral("color: rgb(255, 0, 0)") : QString());
    };
    label(lbListCurrency, iso(Prices.sell.id), red.listRed);
    label(lbListRegCurrency, Prices.listWithRegFailed ? QStringLiteral("???") : iso(Prices.sell.id),
          red.listWithRegRed);
    label(lbPurcCurrency, iso(Prices.purchase.id), red.purchaseRed);
    label(lbPurcRegCurrency, Prices.purchaseWithRegFailed ? QStringLiteral("???") : iso(Prices.purchase.id),
          red.purchaseWithRegRed);
    label(lbRegCurrency, iso(Prices.regVat.id), red.regTaxRed);
}

void TfrmNcarOptions::readPriceEdits()
{
    // Takes over what the fields show before a calculation starts from Prices. The gross
    // registration tax is not read: it is not typed in, and the calculator may have given it a
    // value that must not be replaced. Currencies, rates and VAT rates are kept in Prices alone.
    const auto value = [](TZCurrencyEdit *e) { return Decimal::FromDouble(e->Value()); };
    Prices.listBaseNet = value(ceListNet);
    Prices.listBaseGross = value(ceListGross);
    Prices.listWithRegNet = value(ceListRegNet);
    Prices.listWithRegGross = value(ceListRegGross);
    Prices.purchaseBaseNet = value(cePurcNet);
    Prices.purchaseBaseGross = value(cePurcGross);
    Prices.purchaseWithRegNet = value(cePurcRegNet);
    Prices.purchaseWithRegGross = value(cePurcRegGross);
    Prices.regTaxNet = value(ceRegNet);
    Prices.marginBelow = value(neMarginBelow);
    Prices.marginAbove = value(neMarginAbove);
    Prices.extraMarginBelow = value(neExtraBelow);
    Prices.extraMarginAbove = value(neExtraAbove);
}

void TfrmNcarOptions::PricesChanged(TNcarPriceField field)
{
    if (Loading || HeadId == 0)
        return;
    // Read first, so the typed value reaches Prices; then the states, which tell the calculation
    // what it may change; then the calculation, starting from the given field; then the display.
    // Showing the prices before they are read would wipe out the typed amount.
    readPriceEdits();
    SetTypeFieldStates();
    TNcarRecalcHooks hooks;
    RecalculateNcarPrices(Prices, field, hooks);
    ShowPrices();
    Changed = true;
}

void TfrmNcarOptions::btnRegTaxCalcClick()
{
    // The calculator is open exactly when the net tax can be typed, so the field's read-only state
    // decides.
    if (HeadId == 0 || ceRegNet->isReadOnly())
        return;
    TVhcRegTaxCalc calc;
    calc.owner = this;
    calc.amount = ceRegGross->Value();
    calc.categoryCode = QString::number(dbc_vehicleClass->KeyValue().toInt());
    calc.fuelName = TypeRow.value(QStringLiteral("FUEL_DESC")).toString();
    calc.fuelId = TypeRow.value(QStringLiteral("FUEL_ID")).toInt();
    calc.cylinderCapacity = TypeRow.value(QStringLiteral("ENGINE_CYLINDER_CAPACITY")).toDouble();
    if (!ShowVhcRegTaxCalc(calc))
        return;
    // The net first (its change recalculates), then the gross as the calculator gave it.
    ceRegNet->SetValue(calc.amount);
    PricesChanged(TNcarPriceField::RegTaxNet);
    // Replaces the gross amount the recalculation left behind, then works out the totals again, as
    // they were made with the former one.
    Prices.regTaxGross = Decimal::FromDouble(calc.amount);
    CalcNcarTotals(Prices, {});
    ShowPrices();
}

void TfrmNcarOptions::DevLabelClicked()
{
    if (HeadId == 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // The server's clock gives the date of the conversion, so a wrong clock on the workstation
    // does not pick another day's rate.
    const QDateTime today = dm ? dm->GetServerDateTime() : QDateTime();
    // Asked for by the user: a missing rate is told, not only shown as "???".
    TNcarRecalcHooks hooks;
    // Converts from the registration tax currency to the one the calculation asks for. An empty
    // result tells the calculation that there is no rate; returning 0 would pass for a real amount
    // and give a wrong total.
    hooks.convertRegTax = [this, today](const Decimal &amount, const TNcarOrderCurrency &to) -> std::optional<Decimal> {
        double local = 0, converted = 0;
        if (!ConvertVhcCurrencyAmount(local, converted, Prices.regVat.id, amount.ToDouble(),
                                      Prices.regVat.rate.ToDouble(), Prices.regVat.decimals, to.id,
                                      to.rate.ToDouble(), to.decimals, today, false, 2))
            return std::nullopt;
        return Decimal::FromDouble(converted);
    };
    readPriceEdits();
    CalcNcarTotals(Prices, hooks);
    ShowPrices();
}

void TfrmNcarOptions::PurchasePriceLeft()
{
    // Net prices can be compared only in the same currency: 20000 in one may be less than 100 in
    // another. The warning changes nothing, the prices stay as typed.
    if (Loading || HeadId == 0 || Prices.sell.id != Prices.purchase.id)
        return;
    if (Decimal::FromDouble(cePurcNet->Value()) > Decimal::FromDouble(ceListNet->Value()))
        AppMessageDlg(tpText(1008351, "Vigyázat a nettó beszerzési ár nagyobb mint a nettó eladási ár."),
                      mtWarning, mbOK);
}

void TfrmNcarOptions::chooseTax(int side, bool always)
{
    QString name = cmbeTax[side]->text(), memo;
    double rate = 0;
    const int current = tpKey(cmbeTax[side]);
    // Without the button and without text there is nothing to look up, so no chooser opens and the
    // id stays 0.
    const int id = always || !name.trimmed().isEmpty() ? ChooseTaxCode(current, false, false, false, name, memo, rate)
                                                       : 0;
    Decimal *rates[3] = {&Prices.sellTaxRate, &Prices.purcTaxRate, &Prices.regVatTaxRate};
    if (id > 0) {
        Loading = true;
        cmbeTax[side]->setText(name);
        cmbeTax[side]->SetCustomValue(id);
        Loading = false;
        *rates[side] = Decimal::FromDouble(rate);
        Changed = true;
    }
    // Without a registration-tax VAT code there is no registration tax.
    if (side == 2 && tpKey(cmbeTax[2]) <= 0 && Prices.regTaxNet != Decimal()) {
        Prices.regTaxNet = Prices.regTaxGross = Decimal();
        Prices.regVat = TNcarOrderCurrency{};
        rbDaily[2]->setChecked(true);
    }
    // The registration side is recalculated even if nothing was chosen, because a code that was
    // just cleared changes the prices as well.
    if (id > 0 || side == 2) {
        readPriceEdits();
        SetTypeFieldStates();
        // One trigger for each side number, telling the recalculation which VAT rate has changed.
        const TNcarPriceField trigger[3] = {TNcarPriceField::SellTax, TNcarPriceField::PurcTax,
                                            TNcarPriceField::RegVatTax};
        RecalculateNcarPrices(Prices, trigger[side], {});
        ShowPrices();
    }
    // The assigned options carry selling and purchase VAT codes of their own and have to follow.
    // The registration tax does not occur on them, so side 2 stops here.
    if (id > 0 && side < 2)
        repriceOptions(side == 0 ? 1 : 2, 0);
}

// Carries a changed VAT code or currency over to the assigned options. taxSides is a bit mask, 1
// for selling and 2 for purchase; currencySide is 0 for a VAT change, else 1 for selling or 2 for
// purchase. True means that the server ran and the lists were loaded again.
bool TfrmNcarOptions::repriceOptions(int taxSides, int currencySide)
{
    if (HeadId == 0)
        return false;
    TZRpcClientDBStoredProc *sp = detail::VhcCommonProc(
        currencySide == 0 ? QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE2_TMP_UPDTAX")
                          : QStringLiteral("NCAR_OPTIONS_PCK.NCAR_OPTIONS_PRICE2_TMP_UPDCUR"));
    if (!sp)
        return false;
    sp->Params().clear();
    const QVariant none(QMetaType::fromType<int>());
    // A VAT change sends the code of the changed side and null for the other. With taxSides 1 the
    // selling code goes out and the purchase code is null; a currency change sends both.
    const auto tax = [&](int side) {
        return currencySide != 0 || (taxSides & (side == 0 ? 1 : 2)) ? VhcIdOrNull(tpKey(cmbeTax[side])) : none;
    };
    SetVhcProcInputs(*sp, {{QStringLiteral("pHEAD_ID"), HeadId},
                           {QStringLiteral("pSELL_TAX_ID"), tax(0)},
                           {QStringLiteral("pPURC_TAX_ID"), tax(1)}});
    if (currencySide != 0)
        SetVhcProcInputs(
            *sp, {{QStringLiteral("pSELL_CURRENCY_ID"), VhcIdOrNull(Prices.sell.id)},
                  {QStringLiteral("pSELL_CURRENCY_RATE"), Prices.sell.rate.ToDouble()},
                  {QStringLiteral("pPURC_CURRENCY_ID"), VhcIdOrNull(Prices.purchase.id)},
                  {QStringLiteral("pPURC_CURRENCY_RATE"), Prices.purchase.rate.ToDouble()},
                  {QStringLiteral("pSELL_CURRENCY_RATE_DAILY"), rbDaily[0]->isChecked() ? QVariant(1) : none},
                  {QStringLiteral("pPURC_CURRENCY_RATE_DAILY"), rbDaily[1]->isChecked() ? QVariant(1) : none},
                  // The selling button recalculates the list side (1), the purchase one the purchase side (3).
                  {QStringLiteral("pFIELD_ID_TO_MODIFY"), currencySide == 1 ? 3 : 1},
                  {QStringLiteral("pFIELD_ID_TO_RECALCULATE"), currencySide == 1 ? 1 : 3}});
    if (!RunVhcProc(*sp))
        return false;
    // The server has rewritten the option rows, so the grids are out of date until they are read
    // again.
    LoadEquipment();
    return true;
}

void TfrmNcarOptions::changeCurrency(int side)
{
    // A reference into Prices: assigning to it further down changes the type's own currency, not a
    // copy.
    TNcarOrderCurrency &c = side == 0 ? Prices.sell : Prices.purchase;
    int id = c.id;
    double rate = c.rate.ToDouble();
    bool daily = rbDaily[side]->isChecked();
    if (!EditVhcCurrencyRate(id, rate, daily))
        return;
    // Confirming the dialog without a change must not reprice the options or mark the type as
    // changed.
    if (id == c.id && rate == c.rate.ToDouble() && daily == rbDaily[side]->isChecked())
        return;
    c = currencyOf(id, rate);
    rbDaily[side]->setChecked(daily);
    rbFixed[side]->setChecked(!daily);
    // The equipment buttons depend on usable rates, so the new rate may open or close them.
    SetTypeFieldStates();
    ShowPrices();
    // Both sides must be complete before the option rows follow.
    const QString required = tpText(2205198, "%s kötelező!");
    QWidget *tabs[2] = {pcPrices->widget(0), pcPrices->widget(1)};
    const TNcarOrderCurrency *sides[2] = {&Prices.sell, &Prices.purchase};
    // Both sides are checked whichever one was changed, because repriceOptions sends the VAT code,
    // currency and rate of both in one call. The first gap is named with its tab, and the options
    // are left as they were.
    for (int s2 = 0; s2 < 2; ++s2) {
        const QString tab = pcPrices->tabText(s2).remove(u'&') + QStringLiteral(" - ");
        QString missing;
        QWidget *focus = btnCurrency[s2];
        if (tpKey(cmbeTax[s2]) <= 0) {
            missing = tpText(4000048, "ÁFA kód");
            focus = cmbeTax[s2];
        } else if (sides[s2]->id <= 0) {
            missing = tpText(1005017, "Devizanem");
        } else if (sides[s2]->rate == Decimal()) {
            missing = tpText(2002117, "Árfolyam");
        }
        if (!missing.isEmpty()) {
            pcPrices->setCurrentWidget(tabs[s2]);
            AppMessageDlg(AdvFormat(required, {tab + missing}), mtInformation, mbOK);
            focus->setFocus();
            return;
        }
    }
    // repriceOptions counts the currency sides from 1, as 0 means a VAT change there: selling 0
    // becomes 1, purchase 1 becomes 2.
    if (!repriceOptions(0, side + 1))
        return;
    readPriceEdits();
    SetTypeFieldStates();
    // The calculation starts from the side that did not change: after a new selling currency from
    // the purchase price, after a new purchase currency from the list price. Starting from the
    // changed side would take its old amount as one in the new currency.
    RecalculateNcarPrices(Prices, side == 0 ? TNcarPriceField::PurchaseBaseNet : TNcarPriceField::ListBaseNet, {});
    ShowPrices();
    Changed = true;
}

// Stops at the first problem, tells it and puts the focus on the field concerned, so the user sees
// one message at a time. The order runs from the key through prices, VAT codes and class to the
// questions that can be answered with yes.
bool TfrmNcarOptions::ValidateType()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString required = tpText(2205198, "%s kötelező!");
    const auto fail = [&](QWidget *tab, const QString &caption, QWidget *focus) {
        QString text = caption;
        if (tab) {
            // The tab is shown before the focus is set, because a widget on a hidden tab cannot
            // take it. The tab's name without its shortcut mark goes in front of the caption, as
            // several tabs have a field of the same name.
            pcPrices->setCurrentWidget(tab);
            text = pcPrices->tabText(pcPrices->indexOf(tab)).remove(u'&') + QStringLiteral(" - ") + caption;
        }
        AppMessageDlg(AdvFormat(required, {QString(text).remove(u'&')}), mtInformation, mbOK);
        if (focus)
            focus->setFocus();
        return false;
    };
    // Finds the label by the name "lb_" plus the field's object name. Renaming a key field without
    // its label would leave the message without a caption.
    const auto captionOf = [this](QWidget *control) {
        auto *l = tsType->findChild<QLabel *>(QStringLiteral("lb_") + control->objectName());
        return l ? l->text() : QString();
    };
    if (typeBrandId() <= 0)
        return fail(nullptr, tpText(1010194, "Gyártmány"),
                    tpFlag("ncar_vehicle_multibrand_sales") ? static_cast<QWidget *>(cmbeTypeBrand)
                                                            : dbc_typeBrand);
    for (TZComboEdit *key : {TModel, TModelYear, TType, TDesign, TMotorType})
        if (tpKey(key) <= 0)
            return fail(nullptr, captionOf(key), key);
    // Gearbox and drive are required only if they have not been hidden. isHidden asks about the
    // field itself, while isVisible would also be false when merely the page around it is not
    // shown.
    if (!TGear->isHidden() && tpKey(TGear) <= 0)
        return fail(nullptr, captionOf(TGear), TGear);
    if (!TDrive->isHidden() && tpKey(TDrive) <= 0)
        return fail(nullptr, captionOf(TDrive), TDrive);
    // Brings Prices in line with the fields before the amounts are tested.
    readPriceEdits();
    if (Prices.listBaseNet == Decimal())
        return fail(nullptr, tpText(2204180, "Alap lista ár"), ceListNet);
    if (Prices.listBaseGross == Decimal())
        return fail(nullptr, tpText(2204180, "Alap lista ár"), ceListGross);
    QWidget *tabs[3] = {pcPrices->widget(0), pcPrices->widget(1), pcPrices->widget(2)};
    const TNcarOrderCurrency *currencies[3] = {&Prices.sell, &Prices.purchase, &Prices.regVat};
    for (int side = 0; side < 2; ++side) {
        if (tpKey(cmbeTax[side]) <= 0)
            return fail(tabs[side], tpText(4000048, "ÁFA kód"), cmbeTax[side]);
        if (currencies[side]->id <= 0)
            return fail(tabs[side], tpText(1005017, "Devizanem"), btnCurrency[side]);
        // Only a fixed rate has to be there; for a daily one SaveType sends null in any case.
        if (rbFixed[side]->isChecked() && currencies[side]->rate == Decimal())
            return fail(tabs[side], tpText(2002117, "Árfolyam"), eRate[side]);
    }
    // The two conditions work in opposite directions: an amount needs a VAT code, and a VAT code
    // needs a currency even when the amount is 0.
    if (Prices.regTaxNet != Decimal() && tpKey(cmbeTax[2]) <= 0) {
        pcPrices->setCurrentWidget(tabs[2]);
        AppMessageDlg(tpText(4000070, "Ha van regisztrációs adó, Regadó ÁFA is kötelező!"), mtInformation, mbOK);
        cmbeTax[2]->setFocus();
        return false;
    }
    if (tpKey(cmbeTax[2]) > 0 && Prices.regVat.id <= 0) {
        pcPrices->setCurrentWidget(tabs[2]);
        AppMessageDlg(tpText(4200208, "Ha van regisztrációs adó, Regadó devizanem is kötelező!"), mtInformation,
                      mbOK);
        cmbeTax[2]->setFocus();
        return false;
    }
    if (rbFixed[2]->isChecked() && tpKey(cmbeTax[2]) > 0 && Prices.regVat.rate == Decimal())
        return fail(tabs[2], tpText(2002117, "Árfolyam"), eRate[2]);
    if (LookupKeyIsNone(dbc_vehicleClass))
        return fail(pcPrices->widget(3), tpText(1010213, "Jármű jelleg"), dbc_vehicleClass);
    // Validity is judged by the server's date. Without a data module there is neither a date nor
    // the two VAT checks below.
    const QDate today = dm ? dm->GetServerDateTime().date() : QDate();
    const char *sides[2] = {"Eladás", "Beszerzés"};
    const int sideIds[2] = {4200202, 4200203};
    for (int side = 0; side < 2; ++side) {
        const int tax = tpKey(cmbeTax[side]);
        const QString name = QStringLiteral("%1 (%2)").arg(cmbeTax[side]->text(), tpText(sideIds[side], sides[side]));
        // A deleted VAT code ends the saving at once. One that is merely not valid today becomes a
        // question, and any answer but yes stops.
        if (dm && dm->IsTaxCodeDeleted(tax, false, 0)) {
            pcPrices->setCurrentWidget(tabs[side]);
            AppMessageDlg(AdvFormat(tpText(4200227, "A kartonhoz rendelt \"%s\" megnevezésű ÁFA törölt állapotú.%bA "
                                                    "műveletet folytatása nem lehetséges!"),
                                    {name}),
                          mtInformation, mbOK);
            cmbeTax[side]->setFocus();
            return false;
        }
        if (dm && !dm->CheckTaxCodeValidOnDate(tax, false, false, today, 0) &&
            AppMessageDlg(AdvFormat(tpText(4000059, "A kartonhoz rendelt \"%s\" megnevezésű ÁFA nem érvényes.%bEnnek "
                                                    "ellenére folytatja a műveletet?"),
                                    {name}),
                          mtConfirmation, mbYes | mbNo) != mrYes) {
            pcPrices->setCurrentWidget(tabs[side]);
            cmbeTax[side]->setFocus();
            return false;
        }
    }
    // The list gross against net + VAT, within 10 of the selling currency.
    const int decimals = Prices.sell.decimals;
    // Example with a net price of 1000000 and 27 percent VAT: the computed tax is 270000 and the
    // computed gross 1270000. A recorded gross of 1270008 differs by 8 and passes, 1270015 differs
    // by 15 and brings up the question.
    const Decimal recordedVat = RoundNcarAmount(decimals, Prices.listBaseGross - Prices.listBaseNet);
    const Decimal computedVat = RoundNcarAmount(decimals, Prices.sellTaxRate * Prices.listBaseNet / Decimal(100));
    const Decimal recordedGross = RoundNcarAmount(decimals, Prices.listBaseGross);
    const Decimal computedGross = RoundNcarAmount(decimals, Prices.listBaseNet + computedVat);
    const auto money = [decimals](const Decimal &d) { return FormatMoneyValue(d.ToDouble(), decimals); };
    // True means stop: the difference is above the limit and the user did not answer yes. A
    // difference equal to the limit still passes without a question.
    const auto differs = [&](const Decimal &a, const Decimal &b, int limit, int textId, const char *text) {
        const Decimal diff = a > b ? a - b : b - a;
        if (diff <= Decimal(limit))
            return false;
        return AppMessageDlg(AdvFormat(tpText(textId, text), {money(a), money(b), money(diff), money(Decimal(limit))}),
                             mtConfirmation, mbYes | mbNo) != mrYes;
    };
    if ((recordedGross != Decimal() || computedGross != Decimal()) &&
        differs(recordedGross, computedGross, 10, 2205690,
                "A rögzített (%s) és a számított (%s) bruttó jármű lista ár különböző. (Diff.: %s > %s) %bEnnek "
                "ellenére folytatja a műveletet?"))
        return false;
    const char *vatText = "A rögzített (%s) és a számított (%s) áfa érték különböző. (Diff.: %s > %s) %bEnnek ellenére "
                          "folytatja a műveletet?";
    if (Prices.sellTaxRate != Decimal() && differs(recordedVat, computedVat, 10, 2205691, vatText))
        return false;
    // At a zero VAT rate the limit is 0. A net price of 1000 with a gross of 1005 passes the gross
    // check, as 5 is within 10, but is asked about here because there should be no tax at all.
    if (Prices.sellTaxRate == Decimal() && recordedVat != Decimal() &&
        differs(recordedVat, computedVat, 0, 2205691, vatText))
        return false;
    return true;
}

bool TfrmNcarOptions::SaveType()
{
    if (HeadId == 0 || !btnSave->isEnabled())
        return false;
    // Taking the focus makes the field being typed in send editingFinished, so its amount is
    // recalculated or its text looked up before the checks read the page.
    btnSave->setFocus();
    if (!ValidateType())
        return false;
    if (AppMessageDlg(tpText(1008119, "Valóban módosítja a kiválasztot típust?"), mtConfirmation, mbYes | mbNo) !=
        mrYes) {
        // A refusal drops the change marks but keeps the page open with its values, so closing the
        // window afterwards does not ask to save again.
        Changed = KeyChanged = false;
        return false;
    }
    TZRpcClientDBStoredProc *sp = detail::VhcCommonProc(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_UPD"));
    if (!sp)
        return false;
    sp->Params().clear();
    // A daily rate is sent as null; LoadTypePage reads an empty rate as daily when the type is
    // opened the next time.
    const auto rateOf = [this](int side, const TNcarOrderCurrency &c) {
        return rbDaily[side]->isChecked() ? QVariant(QMetaType::fromType<double>()) : QVariant(c.rate.ToDouble());
    };
    // Without a registration tax code its currency and rate go out as null too, whatever Prices
    // still holds for that side.
    const bool regTax = tpKey(cmbeTax[2]) > 0;
    const QVariant none(QMetaType::fromType<int>());
    // The required keys go out as plain numbers, since ValidateType has refused any that are 0 or
    // less. Gearbox, drive and statistical number may be missing and pass through tpIdOrNull.
    SetVhcProcInputs(
        *sp,
        {{QStringLiteral("phead_id"), HeadId},
         {QStringLiteral("pbrand_id"), typeBrandId()},
         {QStringLiteral("pmodel_id"), tpKey(TModel)},
         {QStringLiteral("pmodel_year_id"), tpKey(TModelYear)},
         {QStringLiteral("pcar_type_id"), tpKey(TType)},
         {QStringLiteral("pdesign_id"), tpKey(TDesign)},
         {QStringLiteral("pncar_motortype_id"), tpKey(TMotorType)},
         {QStringLiteral("pgear_id"), tpIdOrNull(tpKey(TGear))},
         {QStringLiteral("pdrive_id"), tpIdOrNull(tpKey(TDrive))},
         {QStringLiteral("pArres_lent"), Prices.marginBelow.ToDouble()},
         {QStringLiteral("pArres_fent"), Prices.marginAbove.ToDouble()},
         {QStringLiteral("pSELL_TAX_ID"), tpKey(cmbeTax[0])},
         {QStringLiteral("pSELL_CURRENCY_ID"), Prices.sell.id},
         {QStringLiteral("pSELL_CURRENCY_RATE"), rateOf(0, Prices.sell)},
         {QStringLiteral("pSELL_PRICE_NE"), RoundNcarAmount(Prices.sell.decimals, Prices.listBaseNet).ToDouble()},
         {QStringLiteral("pSELL_PRICE_BR"), Prices.listBaseGross.ToDouble()},
         {QStringLiteral("pPURC_TAX_ID"), tpKey(cmbeTax[1])},
         {QStringLiteral("pPURC_CURRENCY_ID"), Prices.purchase.id},
         {QStringLiteral("pPURC_CURRENCY_RATE"), rateOf(1, Prices.purchase)},
         {QStringLiteral("pPURC_PRICE_NE"), Prices.purchaseBaseNet.ToDouble()},
         {QStringLiteral("pPURC_PRICE_BR"), Prices.purchaseBaseGross.ToDouble()},
         {QStringLiteral("pREG_VAT_TAX_ID"), regTax ? QVariant(tpKey(cmbeTax[2])) : none},
         {QStringLiteral("pREG_VAT_CURRENCY_ID"), regTax ? tpIdOrNull(Prices.regVat.id) : none},
         {QStringLiteral("pREG_VAT_CURRENCY_RATE"),
          regTax ? rateOf(2, Prices.regVat) : QVariant(QMetaType::fromType<double>())},
         {QStringLiteral("pREG_VAT_PRICE_NE"), Prices.regTaxNet.ToDouble()},
         {QStringLiteral("pREG_VAT_PRICE_BR"), Prices.regTaxGross.ToDouble()},
         {QStringLiteral("pKSH_ID"), tpFlag("use_KSH") ? tpIdOrNull(tpKey(cmbeKsh)) : none},
         {QStringLiteral("prendelheto"), cbTypeNotOrderable->isChecked() ? QStringLiteral("N") : QStringLiteral("Y")},
         {QStringLiteral("pfajta"), QString::number(dbc_vehicleClass->KeyValue().toInt())},
         {QStringLiteral("pextratis"), MarginHandling == u"E" ? QStringLiteral("E") : QStringLiteral("Y")},
         {QStringLiteral("pextraArres_lent"), Prices.extraMarginBelow.ToDouble()},
         {QStringLiteral("pextraArres_fent"), Prices.extraMarginAbove.ToDouble()},
         {QStringLiteral("ptype_code"), eTypeCode->text()},
         {QStringLiteral("pwrite_tmp"), QStringLiteral("y")}});
    // On failure the working copy and the lock stay, so the user can correct the type and save
    // again.
    if (!RunVhcProc(*sp))
        return false;
    // Saved: the working copy is written; what is left of it goes with the lock.
    DiscardType();
    if (tpFlag("ncar_vehicle_multibrand_sales"))
        ReloadCatalogueBrands();
    Changed = KeyChanged = false;
    // The list still shows the type as it was before, so the search runs again once its page is
    // back in front.
    SearchNeeded = true;
    pcMain->setCurrentWidget(tsSearch);
    RunSearch();
    return true;
}

void TfrmNcarOptions::DiscardType()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The numbers are copied and the fields cleared before anything else, so a second call, or one
    // made after a failure below, finds nothing left to delete or unlock.
    const int head = HeadId, locked = LockedTypeId;
    HeadId = LockedTypeId = 0;
    if (btnSave)
        btnSave->setEnabled(false);
    closeEquipment();
    // The lock is released as the method ends, after the working copy is deleted, and also if that
    // throws or if there was no copy at all. The last case arises in StartEdit when the lock
    // succeeded but reading the type did not.
    const auto unlock = qScopeGuard([dm, locked] {
        if (dm && locked > 0)
            dm->UnlockRecord(QStringLiteral("ncar_basic_type"), locked);
    });
    if (head == 0)
        return;
    if (TZRpcClientDBStoredProc *sp = detail::VhcCommonProc(QStringLiteral("NCAR_TYPES_PCK.NCAR_BASIC_TYPE_TMP_DEL"))) {
        sp->Params().clear();
        SetVhcProcInputs(*sp, {{QStringLiteral("phead_id"), head}});
        RunVhcProc(*sp);
    }
}

void TfrmNcarOptions::btnLeaveEditClick()
{
    if (AppMessageDlg(tpText(2200106, "Valóban kilép a szerkesztésből?"), mtConfirmation, mbYes | mbNo) == mrNo)
        return;
    // Leaves without saving. The marks are cleared as well, so closing the window later does not
    // try to save a type that is no longer open.
    DiscardType();
    Changed = KeyChanged = false;
    pcMain->setCurrentWidget(tsSearch);
}

void TfrmNcarOptions::closeEvent(QCloseEvent *event)
{
    // Closing from the type page with changes saves them first (its questions included).
    if (pcMain->currentWidget() == tsType && HeadId != 0 && (Changed || KeyChanged))
        SaveType();
    DiscardType();
    TZForm::closeEvent(event);
}
