/*
 * Builds the edits and the unit chooser of the line editors and carries values between them, the
 * data module and the dialogs. LineAmountEdit is LineNumEdit with two decimals, a display format
 * and a minimum width. The functions keep no state of their own; what they learn goes into the
 * widgets passed in or is returned.
 */
#include "parts/common/lineeditwidgets.h"

#include "base/langtext.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/amounts.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "shell/partselection.h"

#include <QLineEdit>
#include <QString>
#include <QWidget>

namespace qiro::parts {

TZCustomNumEdit *LineNumEdit(QWidget *parent, const char *name, int decimals, bool readOnly)
{
    auto *e = new TZCustomNumEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetDecimalPlaces(decimals);
    // The range is symmetric, so negative values can be entered too.
    e->SetMinValue(-1e12);
    e->SetMaxValue(1e12);
    if (readOnly) {
        // Disabled as well as unfocusable, which also makes RefuseLine leave such an edit alone.
        e->setEnabled(false);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

TZCustomNumEdit *LineAmountEdit(QWidget *parent, const char *name, bool readOnly)
{
    TZCustomNumEdit *e = LineNumEdit(parent, name, 2, readOnly);
    e->SetDisplayFormat(AmountDisplayFormat(2));
    // The widest text the edit's range gives, with the frame, the text margins and the button.
    const QString widest = FormatNumberText(e->DisplayFormat(), -(e->MaxValue() - 0.01));
    // The text measured is that of -999999999999.99: 0.01 below the maximum of 1e12 fills every
    // digit with a 9, and the minus adds the sign.
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(widest) + 16 + e->ButtonWidth());
    return e;
}

TZDBLookupComboBox *LineUnitCombo(QWidget *parent)
{
    auto *combo = new TZDBLookupComboBox(parent);
    combo->setObjectName(QStringLiteral("dbc_unit"));
    // Without the data module the combo is still returned, but with no list to choose from.
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        combo->SetListSource(dm->ds_art_unit());
        combo->SetKeyField(QStringLiteral("art_unit_id"));
        combo->SetListField(QStringLiteral("description"));
    }
    return combo;
}

int ChangedLineUnit(bool loading, const TZDBLookupComboBox *unit, int itemUnit)
{
    // With item unit 5, choosing 7 returns 7, while choosing 5 again or clearing the unit returns
    // 0. Loading counts as no choice, so filling the editor is not taken for a change.
    const int chosen = loading ? 0 : unit->KeyValue().toInt();
    return chosen > 0 && chosen != itemUnit ? chosen : 0;
}

void PricedLineContext(TItemFormContext &ctx, TZComboEdit *part, TZCustomNumEdit *listPrice,
                       TZCustomNumEdit *discount, TZCustomNumEdit *taxRate, TZDBLookupComboBox *unit)
{
    // The context is given the widgets themselves, not their values, so they must outlive its use.
    ctx.partEdit = part;
    ctx.priceEdit = listPrice;
    ctx.discountEdit = discount;
    ctx.taxEdit = taxRate;
    ctx.unitLookup = unit;
}

int ShowHandDiscount(QLineEdit *discountName, bool hand)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    QString name;
    if (hand && dm)
        dm->GetLingualText(QStringLiteral("DISCOUNT_HEAD"), 2, 0, QString(), false, name);
    // The name is still empty when the discount is not by hand or there is no data module, so an
    // earlier name is cleared.
    discountName->setText(name);
    return hand && dm ? dm->HandDiscountId() : 0;
}

qiro::Decimal LineNum(TZCustomNumEdit *edit)
{
    return qiro::Decimal::FromDouble(edit->Value());
}

void SetLineNum(TZCustomNumEdit *edit, const qiro::Decimal &value)
{
    edit->SetValue(value.ToDouble());
}

void RefuseLine(int textId, const char *defaultText, QWidget *focus)
{
    AppMessageDlg(GetLangText(textId, QString::fromUtf8(defaultText)), mtWarning, mbOK);
    // A disabled field cannot take the focus, and null is accepted for a refusal tied to no field.
    if (focus && focus->isEnabled())
        focus->setFocus();
}

void ChooseLineProject(QWidget *owner, QLineEdit *guidEdit, QLineEdit *nameEdit)
{
    // The guid goes in as the current project and comes back as the chosen one; both edits stay
    // untouched unless the chooser returns true.
    QString guid = guidEdit->text(), name;
    if (TNeighbourServices::SelectProject(owner, 1, guid, name)) {
        guidEdit->setText(guid);
        nameEdit->setText(name);
    }
}

} // namespace qiro::parts
