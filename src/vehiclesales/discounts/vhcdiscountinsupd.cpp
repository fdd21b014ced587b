/*
 * Builds, fills and runs the dialog for the value of one discount item. The constructor creates
 * every group, wires the signals and calls load(), which copies the item in, queries the server
 * where the type needs it and hides the groups that do not apply. After that, an edit in one value
 * field recalculates the other three through ceDISCOUNTChange, and a chosen marketing action feeds
 * the same path. m_suspended is shared by these handlers so that values set by code are not taken
 * for typing. The item itself is only read: OK sends the values to a stored procedure, so the
 * caller has to reload to see them.
 */
#include "vehiclesales/discounts/vhcdiscountinsupd.h"

#include "base/decimal.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/core/vhcdiscountvalue.h"
#include "vehiclesales/marketing/chooseaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QVBoxLayout>

#include <exception>
#include <memory>

using qiro::Decimal;
using qiro::masterdata::RegisterLanguageId;
using qiro::masterdata::RegisterQueryRow;
using qiro::vhc::TVhcDiscountValue;
using qiro::vhc::TVhcDiscountValueField;

namespace {

// The literals hold accented Hungarian letters as UTF-8, so they must go through fromUtf8; a
// Latin-1 conversion would garble them. Most captions pass the id 0 with their text, the others an
// id of their own.
QString dvText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The claim type of the marketing action claims.
const QString kActionClaimType = QStringLiteral("vhc_claim_type_action");

// Zero is displayed as a number, not as an empty field. A percent is limited to -100 to 100 and
// keeps ten decimals, two of them always shown: 5 appears as 5.00, while 33.3333333333 appears in
// full, so a percent derived from an amount is not visibly cut. An amount has two decimals and
// grouped thousands, and both kinds accept negative values.
TZCurrencyEdit *dvEdit(QWidget *parent, const char *name, bool percent)
{
    auto *e = new TZCurrencyEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetZeroEmpty(false);
    if (percent) {
        e->SetMinValue(-100);
        e->SetMaxValue(100);
        e->SetDecimalPlaces(10);
        e->SetDisplayFormat(QStringLiteral("0.00########"));
    } else {
        e->SetMinValue(-1e13);
        e->SetMaxValue(1e13);
        e->SetDecimalPlaces(2);
        e->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    }
    return e;
}

// Returns the edit it was given, so the call can wrap dvEdit in one expression. Read-only stops
// typing only; load() still fills these edits with SetValue.
TZCurrencyEdit *dvReadOnly(TZCurrencyEdit *e)
{
    e->SetReadOnly(true);
    return e;
}

QGroupBox *dvGroup(QWidget *parent, const char *name, const QString &caption)
{
    auto *g = new QGroupBox(caption, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

} // namespace

// Keeps a reference to the item, not a copy, so the item must outlive the dialog. The widgets come
// first, then the connections, then load(), since load() touches nearly every widget. An exception
// from a server query in load() leaves the constructor and is caught in
// EditVhcDiscountValueDialog.
Tvhc_discount_insupd_frm::Tvhc_discount_insupd_frm(QWidget *owner, TVhcDiscountItemEdit &item)
    : TZForm(owner), m_item(item)
{
    setObjectName(QStringLiteral("vhc_discount_insupd_frm"));
    setWindowTitle(dvText(0, "Endedmény tétel"));
    panelEditbox = new QWidget(this);
    panelEditbox->setObjectName(QStringLiteral("panelEditbox"));
    auto *panel = new QVBoxLayout(panelEditbox);
    panel->setContentsMargins(0, 0, 0, 0);

    gb_name = dvGroup(panelEditbox, "gb_name", QString());
    auto *nameRow = new QHBoxLayout(gb_name);
    nameRow->addWidget(new QLabel(dvText(0, "M&egnevezés"), gb_name));
    e_description = new QLineEdit(gb_name);
    e_description->setObjectName(QStringLiteral("e_description"));
    e_description->setMaxLength(40);
    e_description->setReadOnly(true);
    nameRow->addWidget(e_description, 1);
    panel->addWidget(gb_name);

    gb_Action = dvGroup(panelEditbox, "gb_Action", dvText(0, "Akció"));
    auto *action = new QGridLayout(gb_Action);
    action->addWidget(new QLabel(dvText(0, "Akció"), gb_Action), 0, 0);
    ceACTION = new TZComboEdit(gb_Action);
    ceACTION->setObjectName(QStringLiteral("ceACTION"));
    action->addWidget(ceACTION, 0, 1);
    action->addWidget(new QLabel(dvText(0, "Akció kategória"), gb_Action), 1, 0);
    ceACTION_CATEGORY = new QLineEdit(gb_Action);
    ceACTION_CATEGORY->setObjectName(QStringLiteral("ceACTION_CATEGORY"));
    ceACTION_CATEGORY->setReadOnly(true);
    action->addWidget(ceACTION_CATEGORY, 1, 1);
    btnClaimAction = new TZButton(gb_Action);
    btnClaimAction->setObjectName(QStringLiteral("btnClaimAction"));
    btnClaimAction->setText(dvText(0, "Visszaigénylés létrehozása/módosítása"));
    action->addWidget(btnClaimAction, 2, 1);
    panel->addWidget(gb_Action);

    gb_values = dvGroup(panelEditbox, "gb_values", dvText(0, "Engedmény érték"));
    auto *values = new QGridLayout(gb_values);
    values->addWidget(new QLabel(dvText(0, "Nettó"), gb_values), 0, 1);
    values->addWidget(new QLabel(dvText(0, "Bruttó"), gb_values), 0, 2);
    lbPercent = new QLabel(dvText(0, "Engedmény %"), gb_values);
    lbValue = new QLabel(dvText(0, "Engedmény érték"), gb_values);
    ceDISCOUNT_PERCENTAGE_NE = dvEdit(gb_values, "ceDISCOUNT_PERCENTAGE_NE", true);
    ceDISCOUNT_PERCENTAGE_BR = dvEdit(gb_values, "ceDISCOUNT_PERCENTAGE_BR", true);
    ceDISCOUNT_PRICE_NE = dvEdit(gb_values, "ceDISCOUNT_PRICE_NE", false);
    ceDISCOUNT_PRICE_BR = dvEdit(gb_values, "ceDISCOUNT_PRICE_BR", false);
    ceDISCOUNT_BASE_NE = dvReadOnly(dvEdit(gb_values, "ceDISCOUNT_BASE_NE", false));
    ceDISCOUNT_BASE_BR = dvReadOnly(dvEdit(gb_values, "ceDISCOUNT_BASE_BR", false));
    values->addWidget(lbPercent, 1, 0);
    values->addWidget(ceDISCOUNT_PERCENTAGE_NE, 1, 1);
    values->addWidget(ceDISCOUNT_PERCENTAGE_BR, 1, 2);
    values->addWidget(lbValue, 2, 0);
    values->addWidget(ceDISCOUNT_PRICE_NE, 2, 1);
    values->addWidget(ceDISCOUNT_PRICE_BR, 2, 2);
    values->addWidget(new QLabel(dvText(0, "Engegmény alap"), gb_values), 3, 0);
    values->addWidget(ceDISCOUNT_BASE_NE, 3, 1);
    values->addWidget(ceDISCOUNT_BASE_BR, 3, 2);
    panel->addWidget(gb_values);

    gb_margin = dvGroup(panelEditbox, "gb_margin", dvText(0, "Dealer árrés"));
    auto *margin = new QGridLayout(gb_margin);
    // Starts from a percent edit and then narrows it: margins run from 0 to 100 with two decimals
    // instead of the signed ten-decimal range dvEdit sets. The row number places label and edit in
    // the grid, and row 1 also takes the check box in its third column.
    const auto marginEdit = [&](const char *name, const char *caption, int row) {
        TZCurrencyEdit *e = dvReadOnly(dvEdit(gb_margin, name, true));
        e->SetMinValue(0);
        e->SetMaxValue(100);
        e->SetDecimalPlaces(2);
        e->SetDisplayFormat(QStringLiteral("0.00"));
        margin->addWidget(new QLabel(dvText(0, caption), gb_margin), row, 0);
        margin->addWidget(e, row, 1);
        return e;
    };
    ce_margin_base = marginEdit("ce_margin_base", "Árrés %", 0);
    ce_variable_margin = marginEdit("ce_variable_margin", "Variabilis arrés %", 1);
    chk_use_variable_margin = new QCheckBox(dvText(0, "Engedélyezve"), gb_margin);
    chk_use_variable_margin->setObjectName(QStringLiteral("chk_use_variable_margin"));
    chk_use_variable_margin->setEnabled(false);
    margin->addWidget(chk_use_variable_margin, 1, 2);
    ce_margin_all = marginEdit("ce_margin_all", "Árrés összessen %", 2);
    panel->addWidget(gb_margin);

    // Builds one read-only group with a single label and one or more amounts side by side. Each
    // pair holds an object name and the address of the member to fill, so the member pointers are
    // valid only once this call has returned; load() relies on all of them being set, whatever the
    // item's type.
    const auto modifierGroup = [&](const char *name, const char *caption, const char *label,
                                   std::initializer_list<std::pair<const char *, TZCurrencyEdit **>> edits) {
        QGroupBox *g = dvGroup(panelEditbox, name, dvText(0, caption));
        auto *row = new QHBoxLayout(g);
        row->addWidget(new QLabel(dvText(0, label), g));
        for (const auto &[editName, target] : edits) {
            *target = dvReadOnly(dvEdit(g, editName, false));
            row->addWidget(*target);
        }
        panel->addWidget(g);
        return g;
    };
    gb_dbm_claims = modifierGroup("gb_dbm_claims", "Engedmény alap módosító - Igény/Költség", "Igény/Költség",
                                  {{"cueVHC_CLAIM_DISC_BASE_MOD_NE", &cueVHC_CLAIM_DISC_BASE_MOD_NE}});
    gb_dbm_regtax = modifierGroup("gb_dbm_regtax", "Engedmény alap módosító - Regadó", "Regisztrációs adó",
                                  {{"cueREG_VAT_PRICE_NE", &cueREG_VAT_PRICE_NE}});
    gb_dbm_option = modifierGroup("gb_dbm_option", "Engedmény alap módosító - Extrák", "Extrák ára",
                                  {{"cueOPTIONS_LIST_PRICE_NE", &cueOPTIONS_LIST_PRICE_NE},
                                   {"cueOPTIONS_LIST_PRICE_BR", &cueOPTIONS_LIST_PRICE_BR}});
    // btn_Ok and btn_Cancel are null up to this call, which supplies them. It must therefore stay
    // ahead of the connect on btn_Ok below, and behind the groups it lays out.
    qiro::masterdata::LayOutEditDialog(this, panelEditbox, btn_Ok, btn_Cancel);

    // The four value edits share one handler; the captured pointer tells it which of them changed.
    for (TZCurrencyEdit *e :
         {ceDISCOUNT_PERCENTAGE_NE, ceDISCOUNT_PERCENTAGE_BR, ceDISCOUNT_PRICE_NE, ceDISCOUNT_PRICE_BR})
        connect(e, &TZCustomComboEdit::OnChange, this, [this, e] { ceDISCOUNTChange(e); });
    connect(ceACTION, &TZCustomComboEdit::OnButtonClick, this, [this] { ceACTIONPropertiesButtonClick(); });
    // textEdited fires for the user's typing but not for setText, so filling in the name of a
    // stored or chosen action does not reach ceACTIONChange and clear the action again.
    connect(ceACTION, &QLineEdit::textEdited, this, [this] { ceACTIONChange(); });
    connect(ceACTION, &QLineEdit::editingFinished, this, [this] { ceACTIONExit(); });
    connect(btnClaimAction, &QPushButton::clicked, this, [this] { btnClaimActionClick(); });
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    load();
}

// A field the deal does not hold comes back as an invalid QVariant, which reads as null, 0 or an
// empty string. Callers use it without checking, so a misspelt field name gives no error, just
// such an empty value.
QVariant Tvhc_discount_insupd_frm::deal(const char *field) const
{
    return m_item.deal.value(QLatin1String(field));
}

void Tvhc_discount_insupd_frm::load()
{
    // The change handlers are already connected here. Without the guard, setting the first field
    // could recalculate the others from half-loaded data and replace the stored values. The
    // rollback also restores the flag when a query below throws.
    const QScopedValueRollback<bool> suspended(m_suspended, true);
    // The type decides which groups remain beside the name: 3 shows the action and the values, 4
    // the values and the dealer margin, 5 the values under modifier captions, 6 the options
    // amounts, 7 the registration tax, 8 the claims amount. Any other type shows the values alone.
    const int type = m_item.typeId;
    // Null means two decimals, but a stored 0 is kept, so a currency without decimals is
    // calculated in whole units. This affects the calculation in ceDISCOUNTChange, not the display
    // format of the edits.
    m_decimals = deal("SELL_CURRENCY_DEC").isNull() ? 2 : deal("SELL_CURRENCY_DEC").toInt();
    e_description->setText(m_item.description);
    ceDISCOUNT_BASE_NE->SetValue(m_item.baseNe);
    ceDISCOUNT_BASE_BR->SetValue(m_item.baseBr);
    // The frame hands a base modifier's own values in the same fields.
    ceDISCOUNT_PERCENTAGE_NE->SetValue(m_item.percent);
    // The item carries a single percent, so the net and the gross side both start from it.
    ceDISCOUNT_PERCENTAGE_BR->SetValue(m_item.percent);
    ceDISCOUNT_PRICE_NE->SetValue(m_item.valueNe);
    ceDISCOUNT_PRICE_BR->SetValue(m_item.valueBr);
    // The net value as it was when the dialog opened. Later typing does not change it, and
    // btnClaimActionClick compares with this one.
    m_initialNet = m_item.valueNe;
    ceACTION->SetCustomValue(m_item.actionId);
    ceACTION->setText(m_item.actionName);
    showActionCategory();
    // Mode 2 is view only. ceACTION is a QLineEdit too, so the test for TZCustomComboEdit has to
    // come first; otherwise the plain setReadOnly would be called in place of the control's own
    // SetReadOnly. Buttons and check boxes have no read-only state and are disabled, which also
    // blocks the claim button.
    if (m_item.mode == 2) {
        for (QWidget *w : panelEditbox->findChildren<QWidget *>()) {
            if (auto *edit = qobject_cast<TZCustomComboEdit *>(w))
                edit->SetReadOnly(true);
            else if (auto *line = qobject_cast<QLineEdit *>(w))
                line->setReadOnly(true);
            else if (qobject_cast<QAbstractButton *>(w))
                w->setEnabled(false);
        }
    }
    gb_Action->setVisible(type == 3);
    // Type 5 reuses the ordinary value fields, so only the captions change and the calculation
    // stays the same.
    if (type == 5) {
        gb_values->setTitle(dvText(4300048, "Engedmény alap módosító érték"));
        lbPercent->setText(dvText(4300042, "Módosító %"));
        lbValue->setText(dvText(4300043, "Módosító érték"));
    }
    const QString dealKey = deal("BASIC_DATA_ID").toString();
    // Runs one server expression for the deal and returns its amount, with null read as 0. The
    // expression is pasted into the SQL text, so it must be a fixed string from this code and
    // contain :pBASIC_DATA_ID; the deal's key is bound as a parameter. NcarPriceInitClear precedes
    // every query, so type 6 calls it twice.
    const auto serverAmount = [&](const QString &expression) {
        NcarPriceInitClear();
        return RegisterQueryRow(QStringLiteral("select %1 VALUE from dual").arg(expression),
                                {{QStringLiteral("pBASIC_DATA_ID"), dealKey}})
            .value(QStringLiteral("VALUE"))
            .toDouble();
    };
    gb_dbm_regtax->setVisible(type == 7);
    if (type == 7)
        cueREG_VAT_PRICE_NE->SetValue(serverAmount(QStringLiteral("VHC_DISCOUNT_PCK.GET_NCAR_REG_VAT_PRICE_NE(:pBASIC_DATA_ID)")));
    gb_dbm_option->setVisible(type == 6);
    // Net and gross are asked for separately, each from its own server function; neither is
    // derived from the other here.
    if (type == 6) {
        cueOPTIONS_LIST_PRICE_NE->SetValue(
            serverAmount(QStringLiteral("NCAR_PRICE_PCK.OPTIONS_LIST_PRICE_NE(:pBASIC_DATA_ID, NULL, 'y')")));
        cueOPTIONS_LIST_PRICE_BR->SetValue(
            serverAmount(QStringLiteral("NCAR_PRICE_PCK.OPTIONS_LIST_PRICE_BR(:pBASIC_DATA_ID, NULL, 'y')")));
    }
    gb_dbm_claims->setVisible(type == 8);
    if (type == 8)
        cueVHC_CLAIM_DISC_BASE_MOD_NE->SetValue(
            serverAmount(QStringLiteral("NCAR_PRICE_PCK.VHC_CLAIM_DISC_BASE_MOD_NE(:pBASIC_DATA_ID, NULL, 'y')")));
    // The server's amount of these modifiers is shown instead of a value to type.
    gb_values->setVisible(type < 6 || type > 8);
    gb_margin->setVisible(type == 4);
    if (type == 4) {
        // The highest margin valid today for the customer, or 0 when there is none: with valid
        // rows of 2 and 3.5 the result is 3.5. A null date leaves that end of the period open.
        // Comparing VALID_TO with trunc(sysdate) keeps a row dated today at midnight valid for the
        // whole day.
        const double variable =
            RegisterQueryRow(QStringLiteral("select nvl(max(MARGIN), 0) MARGIN from VHC_DISCOUNT_VARIABLE_MARGIN where "
                                            "CUS_ID = :pCUS_ID and (VALID_FROM is null or VALID_FROM <= sysdate) and "
                                            "(VALID_TO is null or VALID_TO >= trunc(sysdate))"),
                             {{QStringLiteral("pCUS_ID"), deal("CUSTOMER_ID").toInt()}})
                .value(QStringLiteral("MARGIN"))
                .toDouble();
        ce_variable_margin->SetValue(variable);
        // Any non-empty text ticks the box; null, empty or a missing field leaves it clear. It has
        // to be set before the total, which reads the box back as its flag.
        chk_use_variable_margin->setChecked(!deal("ALLOW_VARIABLE_MARGIN").toString().isEmpty());
        ce_margin_base->SetValue(deal("ARRES_FENT").toDouble());
        ce_margin_all->SetValue(qiro::vhc::VhcMarginTotal(Decimal::FromDouble(deal("ARRES_FENT").toDouble()),
                                                          Decimal::FromDouble(variable),
                                                          chk_use_variable_margin->isChecked())
                                    .ToDouble());
    }
    // Comes last because the groups hidden above take up no space in the layout; the dialog
    // shrinks to those that remain.
    adjustSize();
}

// Puts the focus where typing is expected. A spontaneous event comes from the window system, for
// example when a minimised window is restored, and must not move the focus away from the field in
// use.
void Tvhc_discount_insupd_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (event->spontaneous())
        return;
    if (gb_Action->isVisible() && !ceACTION->isReadOnly()) {
        ceACTION->setFocus();
        return;
    }
    // The item's fixed field gets the focus: N the net amount, B the gross amount, anything else
    // the net percent. An action item never gets this far while its action can be edited. For
    // types 6 to 8 the value group is hidden, so the visibility test below leaves the focus alone.
    TZCurrencyEdit *first = m_item.fixValue == u"N"   ? ceDISCOUNT_PRICE_NE
                            : m_item.fixValue == u"B" ? ceDISCOUNT_PRICE_BR
                                                      : ceDISCOUNT_PERCENTAGE_NE;
    if (first->isVisibleTo(this) && !first->isReadOnly())
        first->setFocus();
}

// Recalculates the other three value fields from the one that changed. All four are read first,
// then ApplyVhcDiscountValueEdit works on them with the item's net and gross base, the deal's tax
// value and the currency decimals. The guard is needed because writing the results back could
// raise OnChange again and start a calculation from a derived, rounded value.
void Tvhc_discount_insupd_frm::ceDISCOUNTChange(TZCurrencyEdit *sender)
{
    if (m_suspended)
        return;
    const QScopedValueRollback<bool> suspended(m_suspended, true);
    TVhcDiscountValue v{Decimal::FromDouble(ceDISCOUNT_PERCENTAGE_NE->Value()),
                        Decimal::FromDouble(ceDISCOUNT_PERCENTAGE_BR->Value()),
                        Decimal::FromDouble(ceDISCOUNT_PRICE_NE->Value()),
                        Decimal::FromDouble(ceDISCOUNT_PRICE_BR->Value())};
    // The gross amount is the fallback for every sender not named before it, so another edit
    // connected to this handler would need its own case here.
    const TVhcDiscountValueField field = sender == ceDISCOUNT_PERCENTAGE_NE   ? TVhcDiscountValueField::PercentNe
                                         : sender == ceDISCOUNT_PERCENTAGE_BR ? TVhcDiscountValueField::PercentBr
                                         : sender == ceDISCOUNT_PRICE_NE      ? TVhcDiscountValueField::AmountNe
                                                                              : TVhcDiscountValueField::AmountBr;
    qiro::vhc::ApplyVhcDiscountValueEdit(v, field, Decimal::FromDouble(m_item.baseNe),
                                         Decimal::FromDouble(m_item.baseBr),
                                         Decimal::FromDouble(deal("TAX_VALUE").toDouble()), m_decimals);
    // The edit being typed in keeps its text.
    const std::pair<TZCurrencyEdit *, Decimal> results[] = {{ceDISCOUNT_PERCENTAGE_NE, v.percentNe},
                                                            {ceDISCOUNT_PERCENTAGE_BR, v.percentBr},
                                                            {ceDISCOUNT_PRICE_NE, v.amountNe},
                                                            {ceDISCOUNT_PRICE_BR, v.amountBr}};
    for (const auto &[edit, value] : results)
        if (edit != sender)
            edit->SetValue(value.ToDouble());
}

// Looks the category up from the action id held in ceACTION, not from its text, so the id has to
// be set before this is called. The id 0 is passed on as well, for an item without an action.
void Tvhc_discount_insupd_frm::showActionCategory()
{
    QString category;
    GetActionCategoryName(ceACTION->CustomValue().toInt(), category);
    ceACTION_CATEGORY->setText(category);
}

// Lets the user choose among the actions for the deal's vehicle and takes over the customer's rate
// and price. The supplier's rate and price are received because the call returns them, but are not
// used here; btnClaimActionClick asks for the supplier discount by action id.
void Tvhc_discount_insupd_frm::ceACTIONPropertiesButtonClick()
{
    TActionVehicle vehicle;
    vehicle.brandId = deal("BRAND_ID").toInt();
    vehicle.modelId = deal("MODEL_ID").toInt();
    vehicle.typeId = deal("CAR_TYPE_ID").toInt();
    vehicle.designId = deal("DESIGN_ID").toInt();
    vehicle.motorTypeId = deal("NCAR_MOTORTYPE_ID").toInt();
    vehicle.modelYearId = deal("MODEL_YEAR_ID").toInt();
    vehicle.vin = deal("VIN_NUMBER").toString();
    QString description = ceACTION->text();
    // All four start at 0, and 0 later means nothing to take over. An action with neither a
    // customer rate nor a customer price therefore changes the action but leaves the values
    // already entered.
    double cusPrice = 0, cusRate = 0, supPrice = 0, supRate = 0;
    const int chosen = ChooseApplicableAction(ceACTION->CustomValue().toInt(), vehicle, description, cusPrice, cusRate,
                                              supPrice, supRate);
    // The result 0 means no choice was made: id, text and values stay as they were, even if the
    // local description was altered.
    if (chosen != 0) {
        {
            // The inner block ends the suspension before the values are applied. If it lasted
            // longer, the ceDISCOUNTChange calls below would return at once and the other fields
            // would keep their old values.
            const QScopedValueRollback<bool> suspended(m_suspended, true);
            ceACTION->setText(description);
            ceACTION->SetCustomValue(chosen);
        }
        // Each as if typed; with both, the amount decides.
        if (cusRate != 0) {
            ceDISCOUNT_PERCENTAGE_BR->SetValue(cusRate);
            ceDISCOUNTChange(ceDISCOUNT_PERCENTAGE_BR);
        }
        if (cusPrice != 0) {
            ceDISCOUNT_PRICE_BR->SetValue(cusPrice);
            ceDISCOUNTChange(ceDISCOUNT_PRICE_BR);
        }
    }
    showActionCategory();
}

// Typed text no longer matches the chosen action, so its id and the values are dropped at the
// first keystroke; ceACTIONExit then sees the id 0 and opens the chooser. The guard lets the four
// zeros be set without each one starting a recalculation of the rest.
void Tvhc_discount_insupd_frm::ceACTIONChange()
{
    if (m_suspended)
        return;
    const QScopedValueRollback<bool> suspended(m_suspended, true);
    ceACTION->SetCustomValue(0);
    for (TZCurrencyEdit *e : {ceDISCOUNT_PERCENTAGE_NE, ceDISCOUNT_PERCENTAGE_BR, ceDISCOUNT_PRICE_NE, ceDISCOUNT_PRICE_BR})
        e->SetValue(0);
}

// Text without an id is a name typed by hand, which write_data could not save as an action, so the
// chooser opens with that text. Blank text is accepted and means no action. If the chooser returns
// 0, the text stays and the next finished edit opens it again.
void Tvhc_discount_insupd_frm::ceACTIONExit()
{
    if (ceACTION->CustomValue().toInt() == 0 && !ceACTION->text().trimmed().isEmpty() && !ceACTION->isReadOnly())
        ceACTIONPropertiesButtonClick();
}

// Compares the deal's marketing claims with the supplier discount of the chosen action and offers
// to create or update a claim. VhcActionClaimStep decides from the number of claims, the kind and
// net price of the first one, the net value at opening and the supplier discount; the switch only
// carries out the answer. It is independent of btn_Ok: nothing here waits for the discount itself
// to be written.
void Tvhc_discount_insupd_frm::btnClaimActionClick()
{
    if (!EnsureDmVHC())
        return;
    const int actionId = ceACTION->CustomValue().toInt();
    const double supplierDiscount = GetActionSupDiscountPrice(actionId);
    // The query belongs to the shared data module, so it is closed before its parameters are set
    // and again once the fields have been copied to locals. The messages and the claim dialog
    // below then run without holding it open.
    TZRpcClientDBQuery &claims = *TdmVHC::Instance()->qVhcClaims;
    claims.Close();
    qiro::masterdata::SetRegisterParam(claims, QStringLiteral("pbasic_data_id"), deal("BASIC_DATA_ID").toString());
    qiro::masterdata::SetRegisterParam(claims, QStringLiteral("pclaim_type_code"), kActionClaimType);
    qiro::masterdata::SetRegisterParam(claims, QStringLiteral("pclaim_kind_deleted"), 6);
    claims.Open();
    qiro::vhc::TVhcActionClaims found;
    found.count = claims.RecordCount();
    claims.First();
    const int claimId = claims.FieldByName(QStringLiteral("CLAIM_ID"))->AsInteger();
    found.kindId = claims.FieldByName(QStringLiteral("CLAIM_KIND_ID"))->AsInteger();
    // Kept as a double for the message text as well, while the decision gets the Decimal made from
    // it.
    const double claimNet = claims.FieldByName(QStringLiteral("NETTO_PRICE"))->AsFloat();
    found.netPrice = Decimal::FromDouble(claimNet);
    claims.Close();
    const int typeId = GetVhcClaimTypeId(kActionClaimType);
    const int lang = RegisterLanguageId();
    // Both names stay empty when there is no data module; the messages then show an empty type
    // name, but the step is still carried out.
    QString typeName, kindName;
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        dm->GetLingualText(QStringLiteral("VHC_CLAIM_TYPE"), typeId, lang, QString(), false, typeName);
        dm->GetLingualText(QStringLiteral("VHC_CLAIM_KIND"), 1, lang, QString(), false, kindName);
    }
    const QString byHand = dvText(2204847, "Ebben az esetben csak kézi módosítás lehetséges.");
    switch (qiro::vhc::VhcActionClaimStep(found, Decimal::FromDouble(m_initialNet), Decimal::FromDouble(supplierDiscount))) {
    case qiro::vhc::TVhcActionClaimStep::OfferNew: {
        if (AppMessageDlg(dvText(2204878, "Hozzunk létre egy visszaigénylést?"), mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        // The new claim is prefilled from the deal and the action, with the supplier discount as
        // its net price. Its kind is 1, the same number whose name was looked up above, so the two
        // must be changed together.
        TVhcClaimRecordEdit claim;
        claim.owner = this;
        claim.mode = 0;
        claim.claimCostKind = 1; // a claim, not a cost
        claim.basicDataId = deal("BASIC_DATA_ID").toString();
        claim.typeId = typeId;
        claim.typeName = typeName;
        claim.kindId = 1;
        claim.kindName = kindName;
        claim.inOut = GetVhcClaimTypeInOut(kActionClaimType);
        claim.ownOrderNumber = deal("OWN_ORDER_NUMBER").toString();
        claim.engineNumber = deal("MOTOR_SERIAL").toString();
        claim.netPrice = supplierDiscount;
        // Both dates take one server time, so they are equal and do not depend on the clock of the
        // workstation. Without the data module they are left unset.
        if (Tdata_mod *dm = Tdata_mod::Instance())
            claim.recordDate = claim.sendDate = dm->GetServerDateTime();
        claim.language = lang;
        TVehicleSalesServices::EditVhcClaimRecord(claim);
        return;
    }
    case qiro::vhc::TVhcActionClaimStep::InLine:
        AppMessageDlg(dvText(2204865, "A beállított akció „Szállítói kedvezmény” értéke és a „Marketing "
                                      "visszaigénylés” típusú visszaigénylés értéke megegyezik.") +
                          QLatin1Char('\n') + dvText(2204844, "Módosításra nincs szükség"),
                      mtInformation, mbOK);
        return;
    case qiro::vhc::TVhcActionClaimStep::OfferUpdate:
        // The question shows the recorded price and the new one; only Yes overwrites the claim
        // that was read as the first row.
        if (AppMessageDlg(FormatB(dvText(2204850, "Ehhez a gépkocsihoz van már, „%s” típusú visszaigénylés "
                                                  "rögzítve, „Rögzített igény” státuszban. A mértéke: %s."),
                                  {typeName, FormatMoneyValue(-1, claimNet)}) +
                              QLatin1Char('\n') +
                              FormatB(dvText(2204846, "Módosítsam az aktuális %s értékre?"),
                                      {FormatMoneyValue(-1, supplierDiscount)}),
                          mtConfirmation, mbYes | mbNo) == mrYes)
            SetVhcClaimNetPrice(claimId, supplierDiscount);
        return;
    case qiro::vhc::TVhcActionClaimStep::NotRecorded:
        AppMessageDlg(FormatB(dvText(2204851, "Ehhez a gépkocsihoz van már, „%s” típusú visszaigénylés rögzítve, "
                                              "ami nem „Rögzített igény” státuszú."),
                              {typeName}) +
                          QLatin1Char('\n') + byHand,
                      mtWarning, mbOK);
        return;
    case qiro::vhc::TVhcActionClaimStep::Several:
        AppMessageDlg(FormatB(dvText(2204852, "Ehhez a gépkocsihoz van már, több „%s” típusú visszaigénylés rögzítve."),
                              {typeName}) +
                          QLatin1Char('\n') + byHand,
                      mtWarning, mbOK);
        return;
    }
}

// Writes the values under the item's id and returns true only when the procedure succeeded. The
// procedure object is shared, so its name is set anew before the inputs on every call.
bool Tvhc_discount_insupd_frm::write_data()
{
    if (!EnsureDmVHC())
        return false;
    TZRpcClientDBStoredProc &sp = TdmVHC::Instance()->stpCommon();
    sp.SetStoredProcName(QStringLiteral("VHC_DISCOUNT_PCK.WRITE_VHC_DISCOUNT_VALUE"));
    // Only the net percent is sent, along with both amounts; the gross percent exists in the
    // dialog alone. An action id of 0 passes through VhcIdOrNull, so an item without an action
    // does not send 0 as a key.
    SetVhcProcInputs(sp, {{QStringLiteral("pid"), m_item.id},
                          {QStringLiteral("pDISCOUNT"), ceDISCOUNT_PERCENTAGE_NE->Value()},
                          {QStringLiteral("pDISCOUNT_VALUE_NE"), ceDISCOUNT_PRICE_NE->Value()},
                          {QStringLiteral("pDISCOUNT_VALUE_BR"), ceDISCOUNT_PRICE_BR->Value()},
                          {QStringLiteral("pACTION_ID"), VhcIdOrNull(ceACTION->CustomValue().toInt())}});
    // A refusal or an error is shown and the dialog stays open with its values.
    try {
        return RunVhcProc(sp);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(this, e);
        return false;
    }
}

// In view mode OK closes the dialog as rejected, so nothing is written and the caller sees no
// change. Otherwise the dialog closes only after a successful write.
void Tvhc_discount_insupd_frm::btn_OkClick()
{
    if (m_item.mode == 2) {
        reject();
        return;
    }
    if (write_data())
        accept();
}

// The unique_ptr destroys the dialog on return even though it has a parent; without it, each call
// would leave a hidden dialog behind until the owner goes. The active window stands in when the
// item names no owner.
bool EditVhcDiscountValueDialog(TVhcDiscountItemEdit &item)
{
    std::unique_ptr<Tvhc_discount_insupd_frm> dialog;
    try {
        dialog = std::make_unique<Tvhc_discount_insupd_frm>(item.owner ? item.owner : QApplication::activeWindow(),
                                                            item);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(nullptr, e);
        return false;
    }
    // Accepted alone is not enough: the result is true only in mode 1, so the caller reloads after
    // an edit and not after a view.
    return dialog->exec() == QDialog::Accepted && item.mode == 1;
}
