// The deal card's change marks and the handlers that set them.

#include "vehiclesales/dealcard/ncarform.h"

#include "controls/childnames.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/znumedit.h"
#include "controls/zcaptionctrls.h"
#include "controls/zextctrls.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"
#include "vehiclesales/core/ncarchanges.h"
#include "vehiclesales/core/ncarpositions.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehicles/basictypes/fordvin.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QScopedValueRollback>
#include <QPlainTextEdit>

// Records by numbered position what the user changed on the card, and gives the value now standing
// at a position. connectChangeHandlers ties the controls to their positions, partly by hand and
// partly from the core's source tables; sourceValue and vehicleSourceValue look up the same
// sources, so marking and reading agree on a position's control. The handlers test FLoading when
// they fire, which keeps values filled in by a load from counting as changes. Marks gather in
// FieldChangeFlags, which also decides after a reset whether btn_ok2 stays enabled.
void TfrmNcar::ResetFieldChanges(QChar ch)
{
    FieldChangeFlags.Reset(ch);
    btn_ok2->setEnabled(FieldChangeFlags.HasChanges());
}

void TfrmNcar::MarkFieldChanged(int position)
{
    FieldChangeFlags.Mark(position);
    // In any other card mode the change is still recorded, but the button is left as it was.
    if (FCardMode == u'0' || FCardMode == u'1' || FCardMode == u'2')
        btn_ok2->setEnabled(true);
}

bool TfrmNcar::HasFieldChanges() const
{
    return FieldChangeFlags.HasChanges();
}

// To be run once, after the controls exist: a second run would connect everything again, and
// several of the controls are used without a null test.
void TfrmNcar::connectChangeHandlers()
{
    // Makes a handler that carries its position by value. textChanged also fires for texts set
    // from code, so the FLoading test at the time of firing is what tells a load from a change.
    const auto mark = [this](int position) {
        return [this, position] {
            if (!FLoading)
                MarkFieldChanged(position);
        };
    };
    connect(ebFactoryOrderNumber, &QLineEdit::textChanged, this, mark(3));
    connect(deEXPECTED_RELEASE_DATE, &QLineEdit::textChanged, this, mark(6));
    connect(dblcmbCustomerStatus, &QComboBox::currentIndexChanged, this, mark(23));
    connect(dblcmbFactoryStatus, &QComboBox::currentIndexChanged, this, mark(24));
    connect(aMemo, &QPlainTextEdit::textChanged, this, mark(34));
    connect(e_orbitno, &QLineEdit::textChanged, this, mark(45));
    connect(ebVIN, &QLineEdit::textChanged, this, mark(4));
    connect(ebMotorSerialNumber, &QLineEdit::textChanged, this, mark(5));
    connect(ebLicPlateNumber, &QLineEdit::textChanged, this, mark(35));
    // Typing marks the position at every change; the replacement and the plant lookup wait until
    // the field is finished, when the VIN is whole.
    connect(ebVIN, &QLineEdit::editingFinished, this, [this] { ebVINExit(); });
    connect(ebMotorSerialNumber, &QLineEdit::editingFinished, this, [this] { ebMotorSerialNumberExit(); });
    // The promised date also decides what the hand-over fields allow.
    connect(deEXPECTED_RELEASE_DATE, &QLineEdit::textChanged, this, [this] {
        if (!FLoading)
            setFieldsEnabledState();
    });
    connect(ceSALESMAN_USR, &TZCustomComboEdit::OnButtonClick, this, [this] { ceSALESMAN_USRButtonClick(); });
    connect(ceSALESMAN_USR, &QLineEdit::textEdited, this, [this] {
        if (FLoading)
            return;
        // Text typed over a chosen name no longer stands for that person, so the key is dropped at
        // once. The handler below then finds text without a key and opens the choice.
        ceSALESMAN_USR->SetCustomValue(0);
        MarkFieldChanged(42);
    });
    connect(ceSALESMAN_USR, &QLineEdit::editingFinished, this, [this] {
        // Opening the choice takes the focus from the edit, which can finish editing a second
        // time; the flag keeps that from opening another choice. An emptied field is accepted with
        // key 0.
        if (!m_choosingPartner && ceSALESMAN_USR->CustomValue().toInt() == 0 &&
            !ceSALESMAN_USR->text().trimmed().isEmpty())
            ceSALESMAN_USRButtonClick();
    });
    connect(ceCustomer, &TZCustomComboEdit::OnButtonClick, this, [this] { ceCustomerButtonClick(); });
    connect(ceCustomer, &QLineEdit::textEdited, this, [this] { ceCustomerChange(); });
    connect(ceCustomer, &QLineEdit::editingFinished, this, [this] { ceCustomerExit(); });
    connect(ceCustomer_contact, &TZCustomComboEdit::OnButtonClick, this, [this] { ceCustomer_contactButtonClick(); });
    connect(ceCustomer_contact, &QLineEdit::textEdited, this, [this] { ceCustomer_contactChange(); });
    connect(ceCustomer_contact, &QLineEdit::editingFinished, this, [this] { ceCustomer_contactExit(); });
    connect(chk_fleet_company_sales, &QAbstractButton::clicked, this, [this] { chk_fleet_company_salesClick(); });
    connect(cbFleet, &QAbstractButton::clicked, this, [this] { cbFleetClick(); });

    // The positions written from one control each: every control that marks one is
    // connected once by its kind.
    QList<QPair<int, QList<const char *>>> marking;
    // A control listed under several positions is connected for each of them, so one change marks
    // them all.
    for (const qiro::vhc::TNcarPositionSource &source : qiro::vhc::NcarPositionSources())
        marking.append({source.position, source.markedBy});
    for (const qiro::vhc::TNcarVehicleSource &source : qiro::vhc::NcarVehicleSources())
        marking.append({source.position, source.markedBy});
    // Hundreds of controls by name: one walk of the window for all of them.
    const TZChildNames names(this);
    for (const auto &[position, markedBy] : marking) {
        for (const char *name : markedBy) {
            QWidget *w = names.find<QWidget *>(name);
            // The sales type marks its positions once its change is accepted.
            if (w == rgrpSALES_TYPE)
                continue;
            // The first class that fits decides the signal. Number, date and combo edits are line
            // edits too and end in the last branch, while a name with no control fits none and is
            // passed over.
            if (auto *group = qobject_cast<TZRadioGroup *>(w))
                connect(group, &TZRadioGroup::OnChange, this, mark(position));
            else if (auto *button = qobject_cast<QAbstractButton *>(w))
                connect(button, &QAbstractButton::toggled, this, mark(position));
            else if (auto *combo = qobject_cast<QComboBox *>(w))
                connect(combo, &QComboBox::currentIndexChanged, this, mark(position));
            else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
                connect(memo, &QPlainTextEdit::textChanged, this, mark(position));
            else if (auto *edit = qobject_cast<QLineEdit *>(w))
                connect(edit, &QLineEdit::textChanged, this, mark(position));
        }
    }

    // The deal's prices and discounts are one step of the save (position 49), and the
    // model year another (306).
    for (const char *name :
         {"ceACTION", "ceDISCOUNT_PERCENTAGE_DEALER_BR", "ceDISCOUNT_PRICE_DEALER_BR", "ceDISCOUNT_PERCENTAGE_ACTION_BR",
          "ceDISCOUNT_PRICE_ACTION_BR", "ceDISCOUNT_PERCENTAGE_FLEET_BR", "ceDISCOUNT_PRICE_FLEET_BR",
          "ceDISCOUNT_PERCENTAGE_DEALER_NE", "ceDISCOUNT_PRICE_DEALER_NE", "ceDISCOUNT_PERCENTAGE_ACTION_NE",
          "ceDISCOUNT_PRICE_ACTION_NE", "ceDISCOUNT_PERCENTAGE_FLEET_NE", "ceDISCOUNT_PRICE_FLEET_NE", "cbAction",
          "aTervBrAr"}) {
        QWidget *w = names.find<QWidget *>(name);
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            connect(button, &QAbstractButton::toggled, this, mark(49));
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            connect(edit, &QLineEdit::textChanged, this, mark(49));
    }
    // The edit text changes both when a year is typed and when one is picked, so one signal covers
    // both.
    connect(ebModellev, &QComboBox::editTextChanged, this, mark(306));
    // The base list price works out the full one: both are the deal's.
    connect(ceLIST_PRICE_BASE_BR, &QLineEdit::textChanged, this, [this] {
        if (FLoading)
            return;
        MarkFieldChanged(38);
        TakeListPriceBase(ceLIST_PRICE_BASE_BR->Value());
    });

    // Fields shown twice keep their twin in step: the save writes one of them. The twin
    // takes the date as a change of its own (its box follows), without copying it back.
    const auto mirrorDate = [this](TZDateEdit *from, TZDateEdit *to) {
        connect(from, &QLineEdit::textChanged, this, [this, from, to] {
            // m_copyingTwin stops the copying alone. FLoading would also silence the twin's own
            // mark, and the change would be missing from the twin's position.
            if (FLoading || m_copyingTwin)
                return;
            const QScopedValueRollback<bool> copying(m_copyingTwin, true);
            to->SetDate(from->Date());
        });
    };
    const auto dateEdit = [&names](const char *name) { return names.find<TZDateEdit *>(name); };
    mirrorDate(deRELEASE_PLANNED_DATE_SALES, dateEdit("deRELEASE_PLANNED_DATE"));
    mirrorDate(dateEdit("deRELEASE_PLANNED_DATE"), deRELEASE_PLANNED_DATE_SALES);
    mirrorDate(deRELEASE_DATE_SALES, dateEdit("deRELEASE_DATE"));
    mirrorDate(dateEdit("deRELEASE_DATE"), deRELEASE_DATE_SALES);
    // The promised date is the planned hand-over too.
    mirrorDate(deEXPECTED_RELEASE_DATE, dateEdit("deRELEASE_PLANNED_DATE"));
    // Needed beside the line above, because a copied date is not passed on: while
    // deRELEASE_PLANNED_DATE takes the promised date, its own mirror to the sales page is held
    // back by m_copyingTwin. There is no way back, so a changed planned date leaves the promised
    // one alone.
    mirrorDate(deEXPECTED_RELEASE_DATE, deRELEASE_PLANNED_DATE_SALES);
    mirrorDate(dateEdit("deFirstInstalld"), dateEdit("deFIRST_REGISTRATION_DATE"));
    const auto mirrorText = [this](QLineEdit *from, QLineEdit *to) {
        connect(from, &QLineEdit::textChanged, this, [this, from, to] {
            if (FLoading)
                return;
            // Unlike the dates, the twin's handlers are silenced here: it neither marks a position
            // nor copies back. The mark has to come from the control the user typed in.
            const QScopedValueRollback<bool> loading(FLoading, true);
            to->setText(from->text());
        });
    };
    mirrorText(findChild<QLineEdit *>(QStringLiteral("aTarolasiLokator2")),
               findChild<QLineEdit *>(QStringLiteral("aTarolasiLokator")));
    mirrorText(findChild<QLineEdit *>(QStringLiteral("aTarolasiLokator")),
               findChild<QLineEdit *>(QStringLiteral("aTarolasiLokator2")));
    const auto mirrorMemo = [this](QPlainTextEdit *from, QPlainTextEdit *to) {
        connect(from, &QPlainTextEdit::textChanged, this, [this, from, to] {
            if (FLoading)
                return;
            // Raising FLoading keeps the other memo's handler from setting this one again.
            const QScopedValueRollback<bool> loading(FLoading, true);
            to->setPlainText(from->toPlainText());
        });
    };
    auto *finMemoAdmin = findChild<QPlainTextEdit *>(QStringLiteral("mFIN_MEMO_ADMIN"));
    mirrorMemo(mFIN_MEMO, finMemoAdmin);
    mirrorMemo(finMemoAdmin, mFIN_MEMO);
    connect(cmbeVHC_CANCELLATION_REASON_PRECONTRACT, &QLineEdit::textChanged, this, [this] {
        if (FLoading)
            return;
        const QScopedValueRollback<bool> loading(FLoading, true);
        cmbeVHC_CANCELLATION_REASON->setText(cmbeVHC_CANCELLATION_REASON_PRECONTRACT->text());
        // Text and key are held apart in a combo edit, so copying the text alone would leave the
        // twin with the key of an earlier reason. The copy goes one way, from the precontract
        // field.
        cmbeVHC_CANCELLATION_REASON->SetCustomValue(cmbeVHC_CANCELLATION_REASON_PRECONTRACT->CustomValue());
    });
}

void TfrmNcar::ebVINExit()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Done first, so that the plant below is read from the VIN after its replacements.
    if (dm)
        dm->ApplyVinReplacement(ebVIN);
    // Where the importer's data are kept, an empty place of manufacture is read from the VIN.
    auto *location = findChild<QLineEdit *>(QStringLiteral("aMANUFACTURE_LOCATION"));
    auto *importerPage = findChild<QWidget *>(QStringLiteral("ts_importer_datas"));
    const bool importerShown = pcFollowUp && importerPage && pcFollowUp->isTabVisible(pcFollowUp->indexOf(importerPage));
    // A place already filled in is never overwritten. FLoading is not raised for the one written
    // here, so its change handlers run as they do for typing.
    if (!ebVIN->text().trimmed().isEmpty() && importerShown && location && location->text().isEmpty() && dm &&
        dm->GetSysParamFlag(QStringLiteral("vhc_importer_functions_enabled")))
        location->setText(DecodeFordVin(ebVIN->text()).plant);
    setFieldsEnabledState();
}

void TfrmNcar::ebMotorSerialNumberExit()
{
    setFieldsEnabledState();
}

void TfrmNcar::vistaadatClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && !dm->CheckRight(QStringLiteral("ncar_func_factory_data_edit")))
        return;
    // One key of the deal: the orbit number, else the VIN, else the factory order number.
    TVistaQuery query;
    query.owner = this;
    if (!e_orbitno->text().trimmed().isEmpty())
        query.orbitNumber = e_orbitno->text();
    else if (!ebVIN->text().trimmed().isEmpty())
        query.vin = ebVIN->text().trimmed();
    else
        query.factoryOrderNumber = ebFactoryOrderNumber->text();
    TVehicleSalesServices::ShowVistaQuery(query);
}

// Gives the value of a vehicle position: two that have no control of their own first, the rest by
// the kind their source names. A position without a source gives an invalid value.
QVariant TfrmNcar::vehicleSourceValue(int position) const
{
    using qiro::vhc::TNcarVehicleValueKind;
    // The stock type is the card's own number, no control's.
    if (position == 46)
        return FStockType;
    // The colour the code names; none for a code of no colour.
    if (position == 52) {
        const auto *colourCode = findChild<QLineEdit *>(QStringLiteral("eColorCode"));
        const QString code = colourCode ? colourCode->text().trimmed() : QString();
        // The code is matched without regard to case, and the lowest id wins where several live
        // colours share it: ids 12 and 40 give 12. An empty code asks no query.
        const QList<QVariantMap> rows =
            code.isEmpty() ? QList<QVariantMap>()
                           : qiro::masterdata::RegisterQueryRows(
                                 QStringLiteral("select colour_id id from colour where upper(colour_code) = "
                                                "upper(:code) and deleted is null order by colour_id"),
                                 {{QStringLiteral("code"), code}});
        // No colour is a null that still has the integer type, unlike the untyped empty value
        // given for other positions.
        return rows.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : rows.first().value(QStringLiteral("ID"));
    }
    const qiro::vhc::TNcarVehicleSource *source = qiro::vhc::FindNcarVehicleSource(position);
    if (!source)
        return {};
    QWidget *w = findChild<QWidget *>(QLatin1String(source->control));
    switch (source->kind) {
    case TNcarVehicleValueKind::BlankText:
    case TNcarVehicleValueKind::Text: {
        QString text;
        if (auto *combo = qobject_cast<QComboBox *>(w))
            text = combo->currentIndex() < 0 ? QString() : combo->currentText();
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            text = edit->text();
        return source->kind == TNcarVehicleValueKind::BlankText ? qiro::vhc::NcarVehicleText(text) : text;
    }
    case TNcarVehicleValueKind::Date: {
        auto *date = qobject_cast<TZCustomDateEdit *>(w);
        const TDateTime d = date ? date->Date() : NoDate;
        // The marker for an empty date must not get out as a real day, so it becomes an empty
        // value.
        return d == NoDate ? QVariant() : QVariant(qiro::ToQDate(d));
    }
    case TNcarVehicleValueKind::Number:
        if (auto *number = qobject_cast<TZCustomNumEdit *>(w))
            return number->Value();
        return {};
    case TNcarVehicleValueKind::Integer:
        if (auto *number = qobject_cast<TZCustomNumEdit *>(w))
            return qRound(number->Value());
        return {};
    case TNcarVehicleValueKind::Key:
        // Keys start at 1; 0, as left behind by typing over a choice, gives no value.
        if (auto *combo = qobject_cast<TZCustomComboEdit *>(w); combo && combo->CustomValue().toInt() > 0)
            return combo->CustomValue().toInt();
        return {};
    case TNcarVehicleValueKind::YearMonth:
    case TNcarVehicleValueKind::Month: {
        auto *date = qobject_cast<TZCustomDateEdit *>(w);
        const TDateTime d = date ? date->Date() : NoDate;
        QString text;
        if (d != NoDate)
            Tdata_mod::FormatYearMonth(source->kind == TNcarVehicleValueKind::YearMonth &&
                                           cb_product_date_only_year->isChecked(),
                                       text, qiro::ToQDate(d));
        return text;
    }
    }
    return {};
}

QVariant TfrmNcar::sourceValue(int position) const
{
    // Two tables have to know the position: one names the control, the other the kind of value. If
    // either lacks it, the result is invalid.
    const qiro::vhc::TNcarPositionSource *source = qiro::vhc::FindNcarPositionSource(position);
    const qiro::vhc::TNcarChangePosition *column = qiro::vhc::FindNcarChangePosition(position);
    if (!source || !column)
        return {};
    QWidget *w = findChild<QWidget *>(QLatin1String(source->control));
    if (auto *group = qobject_cast<TZRadioGroup *>(w))
        return group->ItemIndex();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->isChecked();
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        const QVariant data = combo->currentData();
        // A combo without a choice, or an item without data, gives -1 rather than an empty value.
        return data.isValid() ? data : QVariant(-1);
    }
    if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
        return memo->toPlainText();
    if (auto *date = qobject_cast<TZCustomDateEdit *>(w)) {
        const TDateTime d = date->Date();
        return d == NoDate ? QVariant() : QVariant(qiro::ToQDate(d));
    }
    if (auto *number = qobject_cast<TZCustomNumEdit *>(w))
        return number->Value();
    if (auto *combo = qobject_cast<TZCustomComboEdit *>(w)) {
        // A key kept as text (the project) is written as its key.
        if (combo->CustomValue().typeId() == QMetaType::QString)
            return combo->CustomValue();
        // The control is the same for keys and plain texts, so the position's kind decides. A key
        // of 0 is given back as it is, where vehicleSourceValue would give nothing.
        if (column->kind == qiro::vhc::TNcarValueKind::Key || column->kind == qiro::vhc::TNcarValueKind::KeyZeroKept)
            return combo->CustomValue();
        return combo->text();
    }
    // Tested last, since date, number and combo edits are line edits as well and would give their
    // shown text instead of their value.
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    return {};
}

QVariant TfrmNcar::positionValue(int position) const
{
    const auto key = [](QComboBox *combo) {
        const QVariant data = combo->currentData();
        return data.isValid() ? data : QVariant(-1);
    };
    const auto date = [](TZDateEdit *edit) {
        const TDateTime d = edit->Date();
        return d == NoDate ? QVariant() : QVariant(qiro::ToQDate(d));
    };
    switch (position) {
    case 1:
        return ceCustomer->CustomValue();
    case 2:
        return ceCustomer_contact->CustomValue();
    case 3:
        return ebFactoryOrderNumber->text();
    case 6:
        return date(deEXPECTED_RELEASE_DATE);
    case 23:
        return key(dblcmbCustomerStatus);
    case 24:
        return key(dblcmbFactoryStatus);
    case 32:
        return ceDEPOSIT_PRICE_BR->Value();
    case 34:
        return aMemo->toPlainText();
    case 42:
        // Holds 0 when the name was typed over and nobody was chosen since.
        return ceSALESMAN_USR->CustomValue();
    case 43:
        return cmbeADMINISTRATOR_USR->CustomValue();
    case 44:
        return ceORDERING_RESPONSIBLE_USR->CustomValue();
    case 45:
        return e_orbitno->text();
    case 37: {
        // The order type by its letter: individual (also without a choice), fleet, stock.
        const int item = aRendelesTipus->ItemIndex();
        return item == 1 ? QStringLiteral("F") : item == 2 ? QStringLiteral("K") : QStringLiteral("E");
    }
    case 251:
        // The stock 1, contracted 2; none 0.
        return aDLR_REPORT_customer_status->ItemIndex() + 1;
    default:
        // Positions such as 46 and 52 that vehicleSourceValue works out are not tried here; the
        // caller has to ask for those itself.
        return sourceValue(position);
    }
}
