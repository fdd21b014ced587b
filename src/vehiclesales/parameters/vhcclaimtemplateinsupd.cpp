/*
 * Builds the dialog that adds, changes or shows one claim or cost template, and stores it through
 * the insert or update procedure of the database package. EditVhcClaimTemplate drives it: check
 * the right, set the mode and keys, load the record or fix the kind, call Prepare, run the dialog.
 * Each lookup field carries a text and a hidden key, and it is the key that gets stored, so the
 * two have to change together. While the code fills fields m_loading is set, and the edit handlers
 * stand back. OK passes the amounts through AmountExit before Save checks the form, and a refused
 * or failed save leaves the dialog open.
 */
#include "vehiclesales/parameters/vhcclaimtemplateinsupd.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/rpcmessage.h"
#include "controls/controlhelpers.h"
#include "controls/lookuphelpers.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/sites/brands.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/zizdm.h"
#include "vehicles/basictypes/basictypes.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

using qiro::masterdata::RegisterQueryRow;
using qiro::masterdata::RunRegisterProc;

namespace {

QString ctText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Gives 0 when neither button is chosen, which Save takes as a missing answer.
int ctRadioValue(const QRadioButton *first, const QRadioButton *second)
{
    return first->isChecked() ? 1 : second->isChecked() ? 2 : 0;
}

// Sets one of a pair (1 the first, 2 the second); anything else clears both.
void ctSetRadio(QRadioButton *first, QRadioButton *second, int value)
{
    // Qt does not let the checked button of an auto-exclusive group be unchecked by
    // setChecked(false), so with the rule left on a value of 0 could not clear the pair. It is
    // switched back on afterwards so that the user's clicks exclude each other again.
    for (QRadioButton *b : {first, second})
        b->setAutoExclusive(false);
    first->setChecked(value == 1);
    second->setChecked(value == 2);
    for (QRadioButton *b : {first, second})
        b->setAutoExclusive(true);
}

// A field without a chosen key holds 0; the database has to get NULL for it, not a key of 0.
QVariant ctKeyOrNull(int id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

} // namespace

TfrmVhcClaimTemplateInsUpd::TfrmVhcClaimTemplateInsUpd(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("frmVhcClaimTemplateInsUpd"));
    setWindowTitle(ctText(4000913, "Jármű visszaigénylés / költség sablonok"));
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlEdit"));
    auto *grid = new QGridLayout(panel);
    int row = 0;
    const auto label = [&](const char *name, int id, const char *caption) {
        auto *l = new QLabel(ctText(id, caption), panel);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    // Puts one label and control in the next grid row and moves the row on, so the order of the
    // calls is the order on the form. The buddy link lets the mnemonic in the caption, as in
    // "M&egnevezés", bring the focus to the control.
    const auto place = [&](QLabel *l, QWidget *control) {
        grid->addWidget(l, row, 0);
        grid->addWidget(control, row++, 1);
        l->setBuddy(control);
    };
    // Makes a lookup field whose key is 0 until something is chosen. The pointer is taken by
    // reference so that the member is set here, while the handlers copy its value and so stay
    // valid after the constructor ends.
    const auto picker = [&](TZComboEdit *&edit, QLabel *&l, const char *name, const char *labelName, int id,
                            const char *caption) {
        edit = new TZComboEdit(panel);
        edit->setObjectName(QLatin1String(name));
        edit->SetCustomValue(0);
        l = label(labelName, id, caption);
        place(l, edit);
        connect(edit, &TZComboEdit::OnButtonClick, this, [this, edit] { PickerButtonClick(edit); });
        // A typed text is no chosen key; leaving it so asks the chooser.
        connect(edit, &QLineEdit::textEdited, this, [this, edit] {
            if (m_loading)
                return;
            // A typed change drops the key at once, so the old key can't be stored under a new
            // text. Setting the text from code does not emit textEdited, so a name filled in by a
            // load or a choice keeps its key.
            edit->SetCustomValue(0);
            // With the claim type gone, the claim/cost pair may be open to the user again.
            if (edit == cmbeClaimType)
                UpdateClaimCostLock();
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            // Leaving the field with "abc" typed and key 0 opens the chooser; an emptied field is
            // left quietly, as the model and the customer may stay blank.
            if (!m_loading && !edit->ReadOnly() && !edit->text().trimmed().isEmpty() && edit->CustomValue().toInt() <= 0)
                PickerButtonClick(edit);
        });
    };
    // Each pair gets a group box of its own because auto-exclusive radio buttons exclude those
    // with the same parent; placed straight on the panel, claim/cost and direction would clear
    // each other.
    const auto pair = [&](QGroupBox *&group, QLabel *&l, const char *name, int labelId, const char *caption,
                          QRadioButton *&first, const char *firstName, int firstId, const char *firstCaption,
                          QRadioButton *&second, const char *secondName, int secondId, const char *secondCaption) {
        group = new QGroupBox(panel);
        group->setObjectName(QLatin1String(name));
        auto *h = new QHBoxLayout(group);
        first = new QRadioButton(ctText(firstId, firstCaption), group);
        first->setObjectName(QLatin1String(firstName));
        second = new QRadioButton(ctText(secondId, secondCaption), group);
        second->setObjectName(QLatin1String(secondName));
        h->addWidget(first);
        h->addWidget(second);
        h->addStretch();
        l = label((QByteArray("lb_") + name).constData(), labelId, caption);
        place(l, group);
    };
    picker(cmbeClaimType, lbClaimType, "cmbeClaimType", "lbClaimType", 2204554, "Típus");
    cmbeClaimType->Required()->SetRequired(true);
    pair(gbClaimCost, lbClaimCost, "gbClaimCost", 4000905, "Igény / Költség", rbClaim, "rbClaim", 4000906, "Igény",
         rbCost, "rbCost", 4000907, "Költség");
    pair(gbDirection, lbDirection, "gbDirection", 1011196, "Irány", rbIncoming, "rbIncoming", 1011190, "Bejövő",
         rbOutgoing, "rbOutgoing", 1011191, "Kimenő");
    picker(cmbeBrand, lbBrand, "cmbeBrand", "lbBrand", 1010194, "Gyártmány");
    cmbeBrand->Required()->SetRequired(true);
    // Takes the labels that no later code needs; the panel owns them, so overwriting the pointer
    // loses nothing.
    QLabel *unused = nullptr;
    picker(cmbeModel, unused, "cmbeModel", "lbModel", 2102348, "Modell");
    picker(cmbeCustomer, unused, "cmbeCustomer", "lbCustomer", 2204165, "Partner");
    // Never shown: it is there to be handed to ChooseCustomer along with the customer field.
    memoCustomer = new QPlainTextEdit(panel);
    memoCustomer->setObjectName(QStringLiteral("memoCustomer"));
    memoCustomer->setVisible(false);
    dblcmbCurrency = new TZDBLookupComboBox(panel);
    dblcmbCurrency->setObjectName(QStringLiteral("dblcmbCurrency"));
    dblcmbCurrency->SetKeyField(QStringLiteral("CURRENCY_ID"));
    dblcmbCurrency->SetListField(QStringLiteral("NAME"));
    dblcmbCurrency->SetNullValue(0);
    dblcmbCurrency->Required()->SetRequired(true);
    lbCurrency = label("lbCurrency", 1005017, "Devizanem");
    place(lbCurrency, dblcmbCurrency);
    // Makes one of the two price fields. Both start as required, and AmountExit lifts that from
    // one as soon as the other has a value.
    const auto amount = [&](TZCurrencyEdit *&edit, QLabel *&l, const char *name, const char *labelName, int id,
                            const char *caption) {
        edit = new TZCurrencyEdit(panel);
        edit->setObjectName(QLatin1String(name));
        edit->SetZeroEmpty(false);
        edit->Required()->SetRequired(true);
        l = label(labelName, id, caption);
        place(l, edit);
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { AmountExit(edit); });
    };
    amount(ceNettoPrice, lbNettoPrice, "ceNettoPrice", "lbNettoPrice", 2205892, "Terv összeg (NE)");
    amount(ceNettoPricePerc, unused, "ceNettoPricePerc", "lbNettoPricePerc", 2060409, "Terv összeg (%)");
    ceNettoPricePerc->SetDecimalPlaces(2);
    // A negative entry is accepted while typing, but AmountExit turns it positive on leaving: -15
    // becomes 15.
    ceNettoPricePerc->SetMinValue(-100);
    ceNettoPricePerc->SetMaxValue(100);
    ceNettoPricePerc->SetDisplayFormat(QStringLiteral("0.00 %"));
    eDescription = new QLineEdit(panel);
    eDescription->setObjectName(QStringLiteral("eDescription"));
    // The limit also cuts a longer claim type name that ClaimTypeButtonClick puts in as the
    // default description.
    eDescription->setMaxLength(40);
    lbDescription = label("lbDescription", 1000155, "M&egnevezés");
    place(lbDescription, eDescription);
    mMemo = new QPlainTextEdit(panel);
    mMemo->setObjectName(QStringLiteral("mMemo"));
    mMemo->setMaximumHeight(70);
    place(label("lbMemo", 1000157, "Megjegy&zés"), mMemo);
    auto *boxes = new QHBoxLayout;
    const auto box = [&](QCheckBox *&b, const char *name, int id, const char *caption) {
        b = new QCheckBox(ctText(id, caption), panel);
        b->setObjectName(QLatin1String(name));
        boxes->addWidget(b);
    };
    box(cbManualCredit, "cbManualCredit", 2204823, "Kézi jóváírás");
    box(cbDeleted, "cbDeleted", 1000267, "Törölt");
    box(cbDiscountBaseItem, "cbDiscountBaseItem", 4300049, "Jármű engedmény alap ármódosító tétel");
    boxes->addStretch();
    grid->addLayout(boxes, row++, 0, 1, 2);
    qiro::masterdata::LayOutEditDialog(this, panel, btnOk, btnCancel);
    resize(560, 480);

    // The manual credit and the deletion mark are the right holder's alone.
    for (QCheckBox *b : {cbManualCredit, cbDeleted})
        connect(b, &QCheckBox::clicked, this, [b](bool checked) {
            // The box has already changed when clicked arrives, so a refusal has to set it back.
            // Without a data module the right counts as missing. Setting the box from code does
            // not emit clicked, so LoadRecord can fill it for a user without the right.
            Tdata_mod *dm = Tdata_mod::Instance();
            if (dm && dm->CheckRight(QStringLiteral("ncar_func_claim_manupd")))
                return;
            // Keeps the restoring change from being signalled as another one.
            const QSignalBlocker block(b);
            b->setChecked(!checked);
        });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    // Save looks at whether this box is hidden and then stores no mark for it.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        cbDiscountBaseItem->setVisible(dm->GetSysParamFlag(QStringLiteral("use_vhc_discount_items")));
}

// Fills the form from the row of RecordId. It has to run before Prepare, which puts in a default
// currency if it finds none.
void TfrmVhcClaimTemplateInsUpd::LoadRecord()
{
    // The rollback restores the flag on every way out, the early return for a missing row
    // included.
    const QScopedValueRollback<bool> loading(m_loading, true);
    const QVariantMap r = RegisterQueryRow(
        QStringLiteral("select clm.claim_template_id, clm.claim_template_guid, clm.CLAIM_TYPE_ID, clm.CUS_ID, "
                       "GET_CUS_NAME_BY_ID(clm.CUS_ID) CUS_NAME, clm.CURRENCY_ID, clm.DESCRIPTION, clm.MEMO, "
                       "clm.VHC_DISCOUNT_BASE_MOD_ITEM, clm.CLAIM_COST, clm.IN_OUT, clm.BRAND_ID, clm.MODEL_ID, "
                       "GET_CAR_BRAND_DESC(clm.BRAND_ID) BRAND, GET_CAR_MODEL_DESC(clm.MODEL_ID) MODEL, "
                       "clm.NETTO_PRICE, clm.NETTO_PRICE_PERC, clm.NETTO_PRICE_FACT, clm.DELETED, "
                       "paramsname('vhc_claim_type', :plang, clm.claim_type_id) claim_type_desc "
                       "from vhc_claim_template clm where clm.claim_template_id = :pid"),
        {{QStringLiteral("plang"), ZizLanguageId()}, {QStringLiteral("pid"), RecordId}});
    if (r.isEmpty())
        return;
    const auto value = [&r](const char *field) { return r.value(QLatin1String(field)); };
    Guid = value("CLAIM_TEMPLATE_GUID").toString();
    // Sets the text and the key together; a NULL key turns into 0, the value for nothing chosen.
    const auto fill = [&](TZComboEdit *edit, const char *name, const char *id) {
        edit->setText(value(name).toString());
        edit->SetCustomValue(value(id).toInt());
    };
    fill(cmbeClaimType, "CLAIM_TYPE_DESC", "CLAIM_TYPE_ID");
    fill(cmbeBrand, "BRAND", "BRAND_ID");
    fill(cmbeModel, "MODEL", "MODEL_ID");
    fill(cmbeCustomer, "CUS_NAME", "CUS_ID");
    dblcmbCurrency->SetKeyValue(value("CURRENCY_ID").toInt());
    eDescription->setText(value("DESCRIPTION").toString());
    mMemo->setPlainText(value("MEMO").toString());
    // The mark is stored as text: any non-empty value counts as set, and Save writes "y" or an
    // empty string.
    cbDiscountBaseItem->setChecked(!value("VHC_DISCOUNT_BASE_MOD_ITEM").toString().isEmpty());
    // The manual credit has no column of its own in this query; it is read from the fact price.
    // Save writes the planned amount there when the box is checked, so 500 with the box checked is
    // stored as a fact price of 500 and loads as checked.
    cbManualCredit->setChecked(value("NETTO_PRICE_FACT").toDouble() != 0);
    cbDeleted->setChecked(!value("DELETED").toString().isEmpty());
    ctSetRadio(rbClaim, rbCost, value("CLAIM_COST").toInt());
    // A stored template keeps its kind: from here on neither a new claim type nor an emptied type
    // field opens or changes the pair.
    m_claimCostFixed = true;
    ctSetRadio(rbIncoming, rbOutgoing, value("IN_OUT").toInt());
    ceNettoPrice->SetValue(value("NETTO_PRICE").toDouble());
    ceNettoPricePerc->SetValue(value("NETTO_PRICE_PERC").toDouble());
    // One price is enough, so neither field is demanded any more. Both stay enabled here; the one
    // that isn't used is disabled by AmountExit when a price field is left or OK is pressed.
    if (ceNettoPrice->Value() > 0 || ceNettoPricePerc->Value() > 0) {
        ceNettoPrice->Required()->SetRequired(false);
        ceNettoPricePerc->Required()->SetRequired(false);
    }
    UpdateClaimCostLock();
}

// Finishes the form for its mode, so Mode, the loaded values and a fixed kind have to be set
// before it.
void TfrmVhcClaimTemplateInsUpd::Prepare()
{
    const QScopedValueRollback<bool> loading(m_loading, true);
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
        dblcmbCurrency->SetListSource(lookups->GetCurrencyDS());
    // The home currency when none is set: the installation's default currency, else the
    // first of the list.
    if (dblcmbCurrency->KeyValue().toInt() <= 0) {
        // An empty code is passed as NULL, which turns the filter off and gives the live currency
        // with the lowest id. A code that matches no live currency gives no row, and the key is
        // then 0.
        Tdata_mod *dm = Tdata_mod::Instance();
        const QString code = dm ? dm->GetSysParamStr(QStringLiteral("def_currency")) : QString();
        const QVariantMap home = RegisterQueryRow(
            QStringLiteral("select currency_id from currency where deleted is null and (:pcode is null or iso_code = "
                           ":pcode) order by currency_id"),
            {{QStringLiteral("pcode"), code.isEmpty() ? QVariant() : QVariant(code)}});
        dblcmbCurrency->SetKeyValue(home.value(QStringLiteral("CURRENCY_ID")).toInt());
    }
    setWindowTitle(Mode == 0   ? ctText(4000914, "Jármű visszaigénylés / költség sablon - Új")
                   : Mode == 1 ? ctText(4000915, "Jármű visszaigénylés / költség sablon - Módosítás")
                               : ctText(4000916, "Jármű visszaigénylés / költség sablon - Megtekintés"));
    // In view mode the text fields become read-only, and the controls set by clicking or from a
    // list are disabled. PickerButtonClick checks the read-only state itself, so the lookup
    // buttons open nothing.
    if (Mode == 2) {
        for (TZComboEdit *e : {cmbeClaimType, cmbeBrand, cmbeModel, cmbeCustomer})
            e->SetReadOnly(true);
        for (TZCurrencyEdit *e : {ceNettoPrice, ceNettoPricePerc})
            e->SetReadOnly(true);
        eDescription->setReadOnly(true);
        mMemo->setReadOnly(true);
        // The list type is spelled out because the compiler can't deduce one from pointers to
        // different widget classes.
        for (QWidget *w : std::initializer_list<QWidget *>{gbClaimCost, gbDirection, dblcmbCurrency, cbManualCredit,
                                                           cbDeleted, cbDiscountBaseItem})
            w->setEnabled(false);
    }
    cmbeClaimType->setFocus();
}

// The claim/cost pair is open just while the kind isn't fixed, no claim type is chosen and the
// form isn't a view. A chosen type brings its own kind, so the user may not set another beside it.
// To be called after each change of one of these.
void TfrmVhcClaimTemplateInsUpd::UpdateClaimCostLock()
{
    const bool free = !m_claimCostFixed && cmbeClaimType->CustomValue().toInt() <= 0 && Mode != 2;
    for (QWidget *w : std::initializer_list<QWidget *>{gbClaimCost, rbClaim, rbCost})
        w->setEnabled(free);
}

// Used for a new template opened for one kind alone: 1 checks claim, 2 cost, and the choice is
// then locked.
void TfrmVhcClaimTemplateInsUpd::FixClaimCost(int kind)
{
    ctSetRadio(rbClaim, rbCost, kind);
    m_claimCostFixed = true;
    UpdateClaimCostLock();
}

// Hands the present state of the form to the claim type chooser and takes the answer back from the
// same structure. After a cancel, or an answer without a type, the fields stay as they were.
void TfrmVhcClaimTemplateInsUpd::ClaimTypeButtonClick()
{
    TVhcClaimTypeChoice choice;
    choice.owner = this;
    choice.claimTypeId = cmbeClaimType->CustomValue().toInt();
    choice.name = cmbeClaimType->text();
    choice.vehicleKind = VehicleType;
    choice.claimCostKind = ctRadioValue(rbClaim, rbCost);
    choice.direction = ctRadioValue(rbIncoming, rbOutgoing);
    if (TVehicleSalesServices::ChooseVhcClaimType(choice) && choice.claimTypeId != 0) {
        const QScopedValueRollback<bool> loading(m_loading, true);
        cmbeClaimType->setText(choice.name);
        cmbeClaimType->SetCustomValue(choice.claimTypeId);
        // Only an empty description is filled, so the user's own wording survives a change of
        // type.
        if (eDescription->text().trimmed().isEmpty())
            eDescription->setText(choice.name);
        // The vehicle kind follows the chosen type and is what Save sends.
        VehicleType = choice.vehicleKind;
        // A fixed kind outranks that of the chosen type. The direction has no such lock and is
        // always taken over; a 0 clears both buttons, and Save then asks for one.
        if (!m_claimCostFixed)
            ctSetRadio(rbClaim, rbCost, choice.claimCostKind);
        ctSetRadio(rbIncoming, rbOutgoing, choice.direction);
        if (choice.currencyId != 0)
            dblcmbCurrency->SetKeyValue(choice.currencyId);
    }
    UpdateClaimCostLock();
}

// Opens the chooser that belongs to the field. It is reached from the field's button and also on
// leaving a text without a key.
void TfrmVhcClaimTemplateInsUpd::PickerButtonClick(TZComboEdit *edit)
{
    if (edit->ReadOnly())
        return;
    if (edit == cmbeClaimType) {
        ClaimTypeButtonClick();
        return;
    }
    QString name = edit->text();
    const int current = edit->CustomValue().toInt();
    int id = 0;
    if (edit == cmbeBrand) {
        id = SearchBrand(current, name, false, false, false, true, false, QString(), false);
    } else if (edit == cmbeModel) {
        // A model is chosen within the make.
        if (cmbeBrand->CustomValue().toInt() <= 0)
            return;
        id = LookupNcarModel(current, name, false, false, false, true, false, false, cmbeBrand->text());
    } else if (edit == cmbeCustomer) {
        // The customer chooser gets the field itself, so only the key is set here, and the common
        // ending below, which also writes the name, is skipped.
        int customer = current;
        if (ChooseCustomer(customer, edit, memoCustomer, nullptr, false, false, 0) && customer > 0)
            edit->SetCustomValue(customer);
        return;
    }
    // Without a choice the field keeps its text and key.
    if (id > 0) {
        const QScopedValueRollback<bool> loading(m_loading, true);
        edit->setText(name);
        edit->SetCustomValue(id);
    }
}

// Keeps the amount and the percent exclusive. Leaving the amount with 120 sets the percent to 0,
// makes it optional and disables it; setting the amount back to 0 enables the percent and makes it
// required again.
void TfrmVhcClaimTemplateInsUpd::AmountExit(TZCurrencyEdit *edit)
{
    if (m_loading || edit->ReadOnly())
        return;
    TZCurrencyEdit *other = edit == ceNettoPrice ? ceNettoPricePerc : ceNettoPrice;
    const double value = qAbs(edit->Value());
    if (value != edit->Value())
        edit->SetValue(value);
    if (value != 0) {
        other->SetValue(0);
        other->Required()->SetRequired(false);
        other->setEnabled(false);
    } else {
        other->Required()->SetRequired(true);
        other->setEnabled(true);
    }
}

void TfrmVhcClaimTemplateInsUpd::btnOkClick()
{
    // Pressing Enter can trigger the button without moving the focus; taking the focus ends the
    // edit in progress, so its handler runs before the values are read.
    btnOk->setFocus();
    // The edit left for the button: its value counts as left.
    for (TZCurrencyEdit *e : {ceNettoPrice, ceNettoPricePerc})
        if (e->isEnabled())
            AmountExit(e);
    // An earlier try may have left its mark, and EditVhcClaimTemplate returns this flag.
    Saved = false;
    if (Mode == 2) {
        accept();
        return;
    }
    if (Save())
        accept();
}

// Checks the fields in a fixed order and stops at the first one missing, then stores the record. A
// false result means nothing is reported as saved and the dialog stays open.
bool TfrmVhcClaimTemplateInsUpd::Save()
{
    // Names the missing field by its own label, without the mnemonic sign, and moves the focus
    // there if the control can take it.
    const auto refuse = [this](QLabel *label, QWidget *focus) {
        AppMessageDlg(FormatB(ctText(2205198, "%s kötelező!"), {label->text().remove(QLatin1Char('&'))}),
                      mtInformation, mbOK);
        if (focus->isEnabled() && focus->isVisible())
            focus->setFocus();
        return false;
    };
    const int claimType = cmbeClaimType->CustomValue().toInt();
    const int claimCost = ctRadioValue(rbClaim, rbCost), direction = ctRadioValue(rbIncoming, rbOutgoing);
    if (claimType <= 0 || cmbeClaimType->text().trimmed().isEmpty())
        return refuse(lbClaimType, cmbeClaimType);
    if (claimCost == 0)
        return refuse(lbClaimCost, rbClaim->isEnabled() ? static_cast<QWidget *>(rbClaim) : gbClaimCost);
    if (direction == 0)
        return refuse(lbDirection, rbIncoming);
    if (cmbeBrand->CustomValue().toInt() <= 0 || cmbeBrand->text().trimmed().isEmpty())
        return refuse(lbBrand, cmbeBrand);
    if (dblcmbCurrency->Required()->Required() && LookupValueIsEmpty(dblcmbCurrency))
        return refuse(lbCurrency, dblcmbCurrency);
    // One of the two is enough. btnOkClick has passed them through AmountExit first, so if a
    // loaded record had both, the amount wins and the percent is 0 by now.
    const double amount = ceNettoPrice->Value(), percent = ceNettoPricePerc->Value();
    if (amount <= 0 && percent <= 0)
        return refuse(lbNettoPrice, ceNettoPrice);
    if (eDescription->text().trimmed().isEmpty())
        return refuse(lbDescription, eDescription);
    // A type direction of 0 means there is nothing to compare. With type direction 1 and 2 chosen
    // on the form the user is asked, and any answer but Yes stops the save.
    const int typeDirection = GetVhcClaimTypeInOutById(claimType);
    if (typeDirection != 0 && typeDirection != direction &&
        AppMessageDlg(ctText(4000910, "A típushoz rendelt és a kézzel beállított irány különbözik.") +
                          QLatin1Char('\n') + ctText(2204834, "Ennek ellenére rögzíti a rekordot?"),
                      mtConfirmation, mbYes | mbNo) != mrYes)
        return false;

    const double fact = cbManualCredit->isChecked() ? amount : 0;
    // A new template sends NULL for its id and GUID, even if the form was filled from another
    // record; a change sends those it was loaded with.
    const QList<QPair<QString, QVariant>> params = {
        {QStringLiteral("pID"), Mode == 1 ? QVariant(RecordId) : QVariant()},
        {QStringLiteral("pGUID"), Mode == 1 ? QVariant(Guid) : QVariant()},
        {QStringLiteral("pVHC_TYPE"), VehicleType},
        {QStringLiteral("pCLAIM_TYPE_ID"), claimType},
        {QStringLiteral("pCLAIM_COST"), claimCost > 0 ? QVariant(claimCost) : QVariant()},
        {QStringLiteral("pIN_OUT"), direction > 0 ? QVariant(direction) : QVariant()},
        {QStringLiteral("pBRAND_ID"), ctKeyOrNull(cmbeBrand->CustomValue().toInt())},
        {QStringLiteral("pMODEL_ID"), ctKeyOrNull(cmbeModel->CustomValue().toInt())},
        {QStringLiteral("pCUS_ID"), ctKeyOrNull(cmbeCustomer->CustomValue().toInt())},
        {QStringLiteral("pCURRENCY_ID"),
         LookupValueIsEmpty(dblcmbCurrency) ? QVariant() : QVariant(dblcmbCurrency->KeyValue().toInt())},
        {QStringLiteral("pNETTO_PRICE"), amount},
        {QStringLiteral("pNETTO_PRICE_PERC"), percent},
        {QStringLiteral("pNETTO_PRICE_CURR"), amount},
        {QStringLiteral("pNETTO_PRICE_FACT"), fact},
        {QStringLiteral("pNETTO_PRICE_FACT_CURR"), fact},
        {QStringLiteral("pDELETED"), cbDeleted->isChecked() ? QStringLiteral("y") : QString()},
        {QStringLiteral("pDESCRIPTION"), eDescription->text()},
        {QStringLiteral("pMEMO"), mMemo->toPlainText()},
        {QStringLiteral("pVHC_DISCOUNT_BASE_MOD_ITEM"),
         !cbDiscountBaseItem->isHidden() && cbDiscountBaseItem->isChecked() ? QStringLiteral("y") : QString()},
        {QStringLiteral("pSYNC"), QStringLiteral("y")},
    };
    try {
        const QVariantMap out =
            RunRegisterProc(Mode == 0 ? QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM_TEMPLATE")
                                      : QStringLiteral("VHC_CLAIM_PCK.UPDATE_VHC_CLAIM_TEMPLATE"),
                            params, {QStringLiteral("pID"), QStringLiteral("pGUID")});
        // The new keys come back from the procedure; EditVhcClaimTemplate passes the id on to its
        // caller.
        if (Mode == 0) {
            RecordId = out.value(QStringLiteral("pID")).toInt();
            Guid = out.value(QStringLiteral("pGUID")).toString();
        }
    } catch (const EZClientDBError &e) {
        const QString message = QString::fromUtf8(e.what());
        // If the exception carries no code, it is taken from the message text. -20900 lies in the
        // range Oracle leaves to application errors, so its text is shown as a formatted message;
        // other errors go to the general display.
        const int code = e.ErrorCode() ? e.ErrorCode() : Tdata_mod::ExtractOraErrorCode(message);
        if (code == -20900)
            Tdata_mod::ShowOraErrorFormatted(message, -20900, 1000996, QStringLiteral("%s"));
        else
            qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
    Saved = true;
    return true;
}

// Runs the dialog for mode 0 new, 1 change or 2 view, and returns true only if a record was
// stored. A view closed with OK therefore returns false, though savedId is set; after a cancel or
// a missing right savedId is left untouched.
bool EditVhcClaimTemplate(int recordId, int language, int mode, TZRpcClientDBSession *session, int &savedId,
                          int claimCostMode, int vehicleType)
{
    Q_UNUSED(language);
    Q_UNUSED(session);
    Tdata_mod *dm = Tdata_mod::Instance();
    const char *right = mode == 0 ? "ncar_func_claim_insert" : mode == 1 ? "ncar_func_claim_update"
                                                                         : mode == 2 ? "ncar_func_claim_view" : nullptr;
    // Without a data module the right can't be checked, and modes 0 to 2 are refused.
    if (right && (!dm || !dm->CheckRight(QLatin1String(right))))
        return false;
    auto dialog = std::make_unique<TfrmVhcClaimTemplateInsUpd>(QApplication::activeWindow());
    dialog->Mode = mode;
    dialog->RecordId = recordId;
    dialog->VehicleType = vehicleType;
    dialog->ClaimCostMode = claimCostMode;
    // An existing record brings its own kind, so claimCostMode counts only when no record is
    // given. Any value but 1 or 2 leaves the kind to the user or to the claim type.
    if (recordId != 0) {
        dialog->LoadRecord();
    } else if (claimCostMode == 1 || claimCostMode == 2) {
        dialog->FixClaimCost(claimCostMode);
    }
    dialog->Prepare();
    if (dialog->exec() != QDialog::Accepted)
        return false;
    savedId = dialog->RecordId;
    return dialog->Saved;
}
