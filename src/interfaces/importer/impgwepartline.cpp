/*
 * Collects one part line of a claim on one of three stacked pages, checks it and writes it through
 * the shared data module. loadLine fills the pages from the current row of mem_parts_data, or with
 * defaults for a new line, and typeClicked shows the page of the chosen type. On the Ford page
 * PartNumberLeft has to confirm the number before SaveLine accepts it. SaveLine runs its checks,
 * changes the row, hands a condition code to the claim form and sends the line. m_mode steers them
 * all: 0 is a new line, 1 an edited one, 2 read-only.
 */
#include "interfaces/importer/impgwepartline.h"

#include "base/decimal.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "interfaces/importer/impgweclaim.h"
#include "interfaces/importer/impgwecodes.h"
#include "interfaces/importer/impgwedm.h"
#include "interfaces/importer/yrcgrid.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

using qiro::workshop::WsButton;
using qiro::workshop::WsShowError;

namespace {

// With maxLength 0 no limit is set, which the read-only fields here use.
TZEdit *plEdit(QWidget *parent, const char *name, int maxLength, bool upper = false, bool readOnly = false)
{
    auto *e = new TZEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (upper)
        e->SetCharCase2(TZEdit::ecUpperCase);
    e->setReadOnly(readOnly);
    return e;
}

// Puts the field and a new button side by side in a box that fills one form row. The layout moves
// the field under the box, and the button comes back through the reference so that the constructor
// can connect it.
QWidget *plPicker(QWidget *parent, TZEdit *edit, QToolButton *&button, const char *name)
{
    button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(QStringLiteral("..."));
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit, 1);
    row->addWidget(button);
    return box;
}

} // namespace

// Matches a prefix or a whole number without trimming, so callers pass the number trimmed: 90001
// is caught by the prefix and 1217470 by the list, while 12174701 is neither. SaveLine refuses a
// condition code on such a Ford part and points the user to ACP.
bool GweCannotBeCausalPart(const QString &partNumber)
{
    static const QStringList listed{QStringLiteral("1217470"), QStringLiteral("1102105"), QStringLiteral("1504707"),
                                    QStringLiteral("1504708")};
    return partNumber.startsWith(QLatin1String("9000")) || listed.contains(partNumber);
}

// Builds the type choice, the three pages and the buttons, and connects them last, when the fields
// exist. The pages are added in the order Ford, pseudo, ACP, because typeClicked takes the radio
// index 0, 1 or 2 as the page index. The values of a line come later, from loadLine.
TIMP_GWE_Witem_part_frm::TIMP_GWE_Witem_part_frm(TIMP_GWE_Workform_frm *claim, QWidget *owner)
    : TIMP_GWE_WitemLineForm(claim, owner)
{
    SetName(QStringLiteral("IMP_GWE_Witem_part_frm"));
    setWindowTitle(GetLangText(2060074, QStringLiteral("Ford Part Details")));
    rgrp_type = new TZRadioGroup(this);
    rgrp_type->setObjectName(QStringLiteral("rgrp_type"));
    rgrp_type->setTitle(GetLangText(2060072, QStringLiteral("Part type")));
    // The captions come from one text split at its commas, so a translation has to keep three
    // parts in this order; the index, not the caption, decides the type.
    rgrp_type->SetItems(GetLangText(2060073, QStringLiteral("Ford Part,Pseudo Part,ACP")).split(u','));
    rgrp_type->SetColumns(3);
    rgrp_type->setMinimumHeight(56);
    panels = new QStackedWidget(this);

    auto *ford = new QWidget(panels);
    auto *ff = new QFormLayout(ford);
    e_finis = plEdit(ford, "e_finis", 40, true);
    e_finis->Required()->SetRequired(true);
    e_description = plEdit(ford, "e_description", 0, false, true);
    e_quantity = YrcAmountEdit(ford, "e_quantity");
    e_price = YrcAmountEdit(ford, "e_price", 0, true);
    e_total = YrcAmountEdit(ford, "e_total", 0, true);
    chk_markup = new QCheckBox(GetLangText(9810009, QStringLiteral("Parts Markup Applied")), ford);
    chk_markup->setObjectName(QStringLiteral("chk_markup"));
    chk_markup->setEnabled(false);
    cbe_conditionCodeFord = plEdit(ford, "cbe_conditionCodeFord", 2, true);
    e_conditionDescriptionFord = plEdit(ford, "e_conditionDescriptionFord", 0, false, true);
    l_conditionFord = new QLabel(GetLangText(2060018, QStringLiteral("Condition Code")), ford);
    l_conditionDescriptionFord = new QLabel(GetLangText(2060100, QStringLiteral("Condition Code Description")), ford);
    ff->addRow(GetLangText(2060034, QStringLiteral("FINIS")), e_finis);
    ff->addRow(GetLangText(2060086, QStringLiteral("Description")), e_description);
    ff->addRow(GetLangText(2060079, QStringLiteral("Quantity")), e_quantity);
    ff->addRow(GetLangText(2060082, QStringLiteral("Price")), e_price);
    ff->addRow(GetLangText(2060066, QStringLiteral("Total price")), e_total);
    ff->addRow(QString(), chk_markup);
    ff->addRow(l_conditionFord, plPicker(ford, cbe_conditionCodeFord, btn_conditionFord, "btn_conditionFord"));
    ff->addRow(l_conditionDescriptionFord, e_conditionDescriptionFord);
    panels->addWidget(ford);

    auto *pseudo = new QWidget(panels);
    auto *pf = new QFormLayout(pseudo);
    lcb_pseudo = new QComboBox(pseudo);
    lcb_pseudo->setObjectName(QStringLiteral("lcb_pseudo"));
    // The empty first entry stands for no choice: loadLine falls back to it when a stored code is
    // not in the list, and SaveLine refuses it. The user sees the description, while the code is
    // kept as item data.
    lcb_pseudo->addItem(QString(), QString());
    const TZRpcClientDBDataset &codes = TIMP_GWEDM::Instance()->mem_pseudo_part;
    // The codes are copied once, when the dialog is built. If the list is closed at that moment
    // only the empty entry remains, so it has to be loaded beforehand.
    for (int r = 0; codes.Active() && r < codes.RecordCount(); ++r)
        lcb_pseudo->addItem(YrcValueAt(codes, r, "DESCRIPTION").toString(), YrcValueAt(codes, r, "CODE"));
    e_pseudoDescription = plEdit(pseudo, "e_pseudoDescription", 40);
    e_invoice = plEdit(pseudo, "e_invoice", 6);
    e_invoicePrice = YrcAmountEdit(pseudo, "e_invoicePrice");
    // Read-only: a new pseudo part has quantity 1, and an existing line keeps the quantity it was
    // stored with.
    e_pseudoQuantity = plEdit(pseudo, "e_pseudoQuantity", 0, false, true);
    // Stays hidden and only carries the stored markup flag from loadLine to SaveLine, so that
    // editing a pseudo part keeps its Y or N. A new line gets N.
    chk_pseudoMarkup = new QCheckBox(pseudo);
    chk_pseudoMarkup->setVisible(false);
    pf->addRow(GetLangText(2060078, QStringLiteral("Pseudo Part Code")), lcb_pseudo);
    pf->addRow(GetLangText(2060086, QStringLiteral("Description")), e_pseudoDescription);
    pf->addRow(GetLangText(2060069, QStringLiteral("Invoice Number")), e_invoice);
    pf->addRow(GetLangText(2060080, QStringLiteral("Invoice Price")), e_invoicePrice);
    pf->addRow(GetLangText(2060079, QStringLiteral("Quantity")), e_pseudoQuantity);
    panels->addWidget(pseudo);

    auto *acp = new QWidget(panels);
    auto *af = new QFormLayout(acp);
    cbe_ACPCode = plEdit(acp, "cbe_ACPCode", 7, true);
    e_acpDescription = plEdit(acp, "e_acpDescription", 0, false, true);
    cbe_conditionCodeACP = plEdit(acp, "cbe_conditionCodeACP", 2, true);
    e_acpConditionDescription = plEdit(acp, "e_acpConditionDescription", 0, false, true);
    af->addRow(GetLangText(2060077, QStringLiteral("ACP Code")), plPicker(acp, cbe_ACPCode, btn_acp, "btn_acp"));
    af->addRow(GetLangText(2060103, QStringLiteral("ACP Code description")), e_acpDescription);
    af->addRow(GetLangText(2060018, QStringLiteral("Condition Code")),
               plPicker(acp, cbe_conditionCodeACP, btn_conditionACP, "btn_conditionACP"));
    af->addRow(GetLangText(2060100, QStringLiteral("Condition Code Description")), e_acpConditionDescription);
    panels->addWidget(acp);

    btnOk = WsButton(this, "btnOk", 2060070, QStringLiteral("Ok"));
    btnOkNew = WsButton(this, "btnOkNew", 0, QStringLiteral("OK a Nový (&+)"));
    btnCancel = WsButton(this, "btnCancel", 2060071, QStringLiteral("Cancel"));
    btnOk->setDefault(true);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(btnOk);
    row->addWidget(btnOkNew);
    row->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rgrp_type);
    layout->addWidget(panels, 1);
    layout->addLayout(row);

    connect(rgrp_type, &TZRadioGroup::OnClick, this, [this] { typeClicked(); });
    connect(e_finis, &QLineEdit::editingFinished, this, [this] { PartNumberLeft(); });
    connect(e_quantity, &QLineEdit::textChanged, this, [this] { recount(); });
    // A false from SaveLine keeps the dialog open with the entries in place, so the user can
    // correct them.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (SaveLine())
            accept();
    });
    connect(btnOkNew, &QPushButton::clicked, this, [this] {
        // Raised before accept() so that it is already set when the dialog closes, and dropped
        // when the save fails; otherwise a later plain Ok would close with it still set.
        m_again = true;
        if (SaveLine())
            accept();
        else
            m_again = false;
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Kind 2 stands for the condition codes and kind 3 for the ACP codes, in ChooseGweCode as well
    // as in GetGweCodeDescription.
    connect(btn_conditionFord, &QToolButton::clicked, this,
            [this] { choose(2, cbe_conditionCodeFord, e_conditionDescriptionFord); });
    connect(btn_conditionACP, &QToolButton::clicked, this,
            [this] { choose(2, cbe_conditionCodeACP, e_acpConditionDescription); });
    connect(btn_acp, &QToolButton::clicked, this, [this] { choose(3, cbe_ACPCode, e_acpDescription); });
    connect(cbe_conditionCodeFord, &QLineEdit::editingFinished, this,
            [this] { conditionLeft(cbe_conditionCodeFord, e_conditionDescriptionFord); });
    connect(cbe_conditionCodeACP, &QLineEdit::editingFinished, this,
            [this] { conditionLeft(cbe_conditionCodeACP, e_acpConditionDescription); });
    connect(cbe_ACPCode, &QLineEdit::editingFinished, this, [this] {
        QString description, operation;
        if (!cbe_ACPCode->text().isEmpty() && GetGweCodeDescription(3, cbe_ACPCode->text(), description, operation))
            e_acpDescription->setText(description);
    });
}

// With no type chosen the index is -1 and the Ford page is shown. The focus moves to the page's
// first field only if page and field are enabled: read-only mode disables the pages, and a new
// line disables the ACP code when the claim already has a condition code. loadLine calls this at
// its end to bring the page in step with the type.
void TIMP_GWE_Witem_part_frm::typeClicked()
{
    panels->setCurrentIndex(std::max(0, rgrp_type->ItemIndex()));
    QWidget *first = rgrp_type->ItemIndex() == 1 ? static_cast<QWidget *>(lcb_pseudo)
                     : rgrp_type->ItemIndex() == 2 ? static_cast<QWidget *>(cbe_ACPCode)
                                                   : e_finis;
    if (panels->currentWidget()->isEnabled() && first->isEnabled())
        first->setFocus();
}

// Multiplies as Decimal rather than double, to keep binary fractions out of the amounts, and
// rounds the product to two places: 1.25 at a price of 4.15 makes 5.1875, shown as 5.19. It runs
// on a change of the quantity's text, whether typed or set by code.
void TIMP_GWE_Witem_part_frm::recount()
{
    const qiro::Decimal total =
        qiro::Decimal::FromDouble(e_quantity->Value()) * qiro::Decimal::FromDouble(e_price->Value());
    e_total->SetValue(total.Rounded(2).ToDouble());
}

// The chooser receives the present code and returns the chosen one with its description through
// the same arguments. When it returns false both fields stay as they were. The operation code
// comes back too but has no field here.
void TIMP_GWE_Witem_part_frm::choose(int kind, TZEdit *code, TZEdit *description)
{
    QString c = code->text(), d, operation;
    if (ChooseGweCode(kind, c, d, operation)) {
        code->setText(c);
        description->setText(d);
    }
}

// A typed code is looked up first, and only an unknown one opens the chooser. If nothing is chosen
// there, both fields are emptied, so the unknown code does not remain to be saved. An empty field
// returns at once, because a Ford part may go without a condition code.
void TIMP_GWE_Witem_part_frm::conditionLeft(TZEdit *code, TZEdit *description)
{
    if (code->text().isEmpty())
        return;
    QString d, operation;
    if (GetGweCodeDescription(2, code->text(), d, operation)) {
        description->setText(d);
        return;
    }
    QString c = code->text();
    if (ChooseGweCode(2, c, d, operation)) {
        code->setText(c);
        description->setText(d);
    } else {
        code->clear();
        description->clear();
    }
}

// Resets the fields before filling them, so that nothing of an earlier line shows through. For
// m_mode 0 it prepares a new line with a free choice of type; otherwise it reads the current
// record and locks the type.
void TIMP_GWE_Witem_part_frm::loadLine()
{
    for (TZEdit *e : findChildren<TZEdit *>())
        e->clear();
    // The quantity is set before the amounts: a change of its text runs recount, which writes
    // e_total, and the loop below then puts the total back to 0.
    e_quantity->SetValue(1);
    e_pseudoQuantity->setText(QStringLiteral("1"));
    for (TZCustomNumEdit *e : {e_price, e_total, e_invoicePrice})
        e->SetValue(0);
    chk_markup->setChecked(true);
    chk_pseudoMarkup->setChecked(false);
    lcb_pseudo->setCurrentIndex(0);
    m_partValid = false;
    m_importerPrice = 0;
    // A disabled page disables its fields whatever their own setting, so enabling single fields
    // further down does not open a read-only line.
    for (int p = 0; p < 3; ++p)
        panels->widget(p)->setEnabled(m_mode != 2);
    const bool hasCondition = !m_claim->ClaimConditionCode.isEmpty();
    // Hides the field itself and not just the box around it, because SaveLine asks
    // cbe_conditionCodeFord whether it is hidden.
    const auto showFordCondition = [this](bool show) {
        for (QWidget *w : {static_cast<QWidget *>(cbe_conditionCodeFord), static_cast<QWidget *>(btn_conditionFord),
                           static_cast<QWidget *>(e_conditionDescriptionFord),
                           static_cast<QWidget *>(l_conditionFord),
                           static_cast<QWidget *>(l_conditionDescriptionFord)})
            w->setVisible(show);
    };
    if (m_mode != 0) {
        btnOkNew->setVisible(false);
        rgrp_type->setEnabled(false);
        TZRpcClientDBDataset &parts = TIMP_GWEDM::Instance()->mem_parts_data;
        // RecNo counts from 1 and YrcValueAt from 0, so record 3 is read as row 2. The dataset has
        // to stand on the line to be shown.
        const int at = parts.RecNo() - 1;
        const auto v = [&](const char *f) { return YrcValueAt(parts, at, f); };
        const QString type = v("PART_TYPE_IND").toString();
        if (type == QLatin1String("O")) {
            rgrp_type->SetItemIndex(1);
            lcb_pseudo->setCurrentIndex(std::max(0, lcb_pseudo->findData(v("PART_NUMBER_BASE").toString())));
            e_pseudoDescription->setText(v("PART_DESCRIPTION").toString());
            e_invoice->setText(v("BILL_INVOICE_NUMBER").toString());
            e_pseudoQuantity->setText(v("PART_QUANTITY").toString());
            e_invoicePrice->SetValue(v("PART_PRICE").toDouble());
            chk_pseudoMarkup->setChecked(v("MARKUP_APPLIED_IND").toString() == QLatin1String("Y"));
        } else if (type == QLatin1String("C")) {
            rgrp_type->SetItemIndex(2);
            cbe_ACPCode->setText(v("PART_NUMBER_BASE").toString());
            QString d, operation;
            GetGweCodeDescription(3, cbe_ACPCode->text(), d, operation);
            e_acpDescription->setText(d);
            // The condition code and its text are taken from the claim, not from the part row.
            cbe_conditionCodeACP->setText(m_claim->ClaimConditionCode);
            e_acpConditionDescription->setText(m_claim->ClaimConditionDescription);
            // Enabled explicitly, since preparing a new line can have turned both fields off.
            cbe_ACPCode->setEnabled(true);
            cbe_conditionCodeACP->setEnabled(true);
        } else {
            rgrp_type->SetItemIndex(0);
            e_finis->setText(v("PART_NUMBER_BASE").toString());
            e_description->setText(v("PART_DESCRIPTION").toString());
            // Quantity first, total last: a changed quantity runs recount, and the stored COST set
            // afterwards replaces that product.
            e_quantity->SetValue(v("PART_QUANTITY").toDouble());
            e_price->SetValue(v("PART_PRICE").toDouble());
            e_total->SetValue(v("COST").toDouble());
            m_importerPrice = v("PART_PRICE_IMP").toDouble();
            chk_markup->setChecked(v("MARKUP_APPLIED_IND").toString() == QLatin1String("Y"));
            const bool causal = v("CAUSAL_PART_IND").toString() == QLatin1String("X");
            // The condition code is offered on the causal part itself, or on a Ford line while the
            // claim has none. On other lines it is hidden, yet the field is still filled with the
            // claim's code just below, so its text alone does not mean that this part is causal.
            showFordCondition(causal || !hasCondition);
            cbe_conditionCodeFord->setText(m_claim->ClaimConditionCode);
            e_conditionDescriptionFord->setText(m_claim->ClaimConditionDescription);
            // A stored line counts as confirmed, so it can be saved again with its number
            // untouched.
            m_partValid = true;
        }
    } else {
        btnOkNew->setVisible(true);
        rgrp_type->setEnabled(true);
        int type = m_type;
        // With a causal part on the claim a new line offers no condition code and no ACP.
        showFordCondition(!hasCondition);
        cbe_ACPCode->setEnabled(!hasCondition);
        cbe_conditionCodeACP->setEnabled(!hasCondition);
        // An ACP line cannot be started while the claim has a condition code, as its fields were
        // just disabled, so a preset type 2 becomes 0, a Ford part.
        if (hasCondition && type == 2)
            type = 0;
        rgrp_type->SetItemIndex(type);
    }
    typeClicked();
}

// Fetches name and prices for the typed number and sets m_partValid, without which SaveLine
// refuses a Ford line. A number that is unknown or already on the claim clears the flag. An empty
// number and read-only mode return before the importer is asked.
void TIMP_GWE_Witem_part_frm::PartNumberLeft()
{
    const QString number = e_finis->text().trimmed();
    if (number.isEmpty() || m_mode == 2)
        return;
    TIMP_GWEDM &dm = *TIMP_GWEDM::Instance();
    TIMP_GWEDM::TPartData data;
    try {
        if (!dm.ImpGweGetPartData(number, m_claim->DealerCustomerId, data)) {
            m_partValid = false;
            m_importerPrice = 0;
            AppMessageDlg(QStringLiteral("Tento diel nebol nájdený v databázi importéra!"), mtWarning, mbOK);
            return;
        }
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    const TZRpcClientDBDataset &parts = dm.mem_parts_data;
    // An edited line would find its own number in the list, so its row is passed over by
    // PARTS_DATA_ID; a new line is compared with all rows. The comparison looks at the number
    // alone, whatever the type of the other line.
    const int own = m_mode == 1 ? YrcValueAt(parts, parts.RecNo() - 1, "PARTS_DATA_ID").toInt() : -1;
    for (int r = 0; parts.Active() && r < parts.RecordCount(); ++r) {
        if (YrcValueAt(parts, r, "PART_NUMBER_BASE").toString() != number ||
            (m_mode == 1 && YrcValueAt(parts, r, "PARTS_DATA_ID").toInt() == own))
            continue;
        m_partValid = false;
        m_importerPrice = 0;
        // With the number emptied, SaveLine stops at its first Ford check, so pressing Ok after
        // the message does not save the duplicate.
        e_finis->clear();
        e_description->clear();
        e_price->SetValue(0);
        AppMessageDlg(QStringLiteral("Tento diel už bol pridaný do zákazky!"), mtWarning, mbOK);
        return;
    }
    e_description->setText(data.name);
    // Repair type 4 takes the maintenance price, the others the dealer price. The purchase price
    // is not shown; m_importerPrice keeps it until SaveLine writes it as PART_PRICE_IMP.
    e_price->SetValue(m_claim->RepairType == 4 ? data.maintenancePrice : data.dealerPrice);
    m_importerPrice = data.purchasePrice;
    m_partValid = true;
}

// Returns true only after the line has been written to the importer. The checks depend on the
// chosen type and all come before Append or Edit, so a refused line leaves mem_parts_data as it
// was.
bool TIMP_GWE_Witem_part_frm::SaveLine()
{
    if (m_mode == 2)
        return false;
    const int type = rgrp_type->ItemIndex();
    // isHidden reports the field's own hiding by loadLine. isVisible would also be false whenever
    // the page or the dialog around it is not shown.
    const bool fordConditionShown = !cbe_conditionCodeFord->isHidden();
    if (type == 0) {
        if (e_finis->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Zadajte číslo ND !"), e_finis);
        // Access mode 1 may save a Ford part with quantity 0; in other modes it is refused.
        if (e_quantity->Value() == 0 && m_claim->AccessMode != 1)
            return refuse(QStringLiteral("Zadajte množstvo !"), e_quantity);
        if (!m_partValid)
            return refuse(QStringLiteral("Nezadali ste správne číslo ND !"), e_finis);
        // A filled condition code is what would mark this part as causal below, so the same number
        // without a code is accepted.
        if (GweCannotBeCausalPart(e_finis->text().trimmed()) && fordConditionShown &&
            !cbe_conditionCodeFord->text().isEmpty())
            return refuse(QStringLiteral("Táto položka nemôže byť príčinný diel, použite ACP !"), cbe_conditionCodeFord);
    } else if (type == 1) {
        if (lcb_pseudo->currentData().toString().isEmpty())
            return missing(GetLangText(2060078, QStringLiteral("Pseudo Part Code")), lcb_pseudo);
        if (e_pseudoDescription->text().isEmpty())
            return missing(GetLangText(2060086, QStringLiteral("Description")), e_pseudoDescription);
        if (e_pseudoQuantity->text().toDouble() == 0)
            return refuse(QStringLiteral("Zadajte množstvo !"), e_pseudoQuantity);
        if (e_invoice->text().isEmpty())
            return missing(GetLangText(2060069, QStringLiteral("Invoice Number")), e_invoice);
        if (e_invoicePrice->Value() == 0)
            return missing(GetLangText(2060080, QStringLiteral("Invoice Price")), e_invoicePrice);
    } else {
        if (cbe_ACPCode->text().isEmpty())
            return missing(GetLangText(2060077, QStringLiteral("ACP Code")), cbe_ACPCode);
        if (cbe_ACPCode->text().size() != 5)
            return refuse(QStringLiteral("ACP kód musí mať 5 znakov !"), cbe_ACPCode);
        // An ACP line is always stored as causal, so here the condition code is required, while on
        // a Ford part it is optional.
        if (cbe_conditionCodeACP->text().isEmpty())
            return missing(GetLangText(2060018, QStringLiteral("Condition Code")), cbe_conditionCodeACP);
    }
    TIMP_GWEDM &dm = *TIMP_GWEDM::Instance();
    TZRpcClientDBDataset &p = dm.mem_parts_data;
    // Edit changes the current record, the one loadLine read, so the dataset must not be moved
    // while the dialog is open.
    if (m_mode == 0)
        p.Append();
    else
        p.Edit();
    // A name without a field in the dataset is passed over silently, so the names below have to
    // match the dataset's.
    const auto set = [&p](const char *f, const QVariant &v) {
        if (TField *field = p.FindField(QString::fromLatin1(f)))
            field->SetValue(v);
    };
    // Makes the line's condition code the code of the whole claim: kept in the claim form, shown
    // in each of its e_ConditionCode fields and marked as a change. It has to run before the
    // write, which passes ClaimConditionCode along.
    const auto takeCondition = [this](const QString &code, const QString &description) {
        m_claim->ClaimConditionCode = code;
        m_claim->ClaimConditionDescription = description;
        for (TZEdit *e : m_claim->e_ConditionCode)
            e->setText(code);
        m_claim->Modified = true;
    };
    if (type == 0) {
        set("PART_TYPE_IND", QStringLiteral("F"));
        set("PART_TYPE_IND_STR", QStringLiteral("Ford"));
        set("BILL_INVOICE_NUMBER", QString());
        set("PART_NUMBER_BASE", e_finis->text().trimmed());
        set("PART_QUANTITY", e_quantity->Value());
        set("PART_PRICE", e_price->Value());
        set("PART_PRICE_IMP", m_importerPrice);
        set("PART_DESCRIPTION", e_description->text());
        set("MARKUP_APPLIED_IND", chk_markup->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
        set("COST", e_total->Value());
        // Both tests are needed. On a part that is not causal the field can hold the claim's code
        // while hidden; the part then gets an empty CAUSAL_PART_IND and the claim is left alone.
        if (fordConditionShown && !cbe_conditionCodeFord->text().isEmpty()) {
            set("CAUSAL_PART_IND", QStringLiteral("X"));
            takeCondition(cbe_conditionCodeFord->text(), e_conditionDescriptionFord->text());
        } else {
            set("CAUSAL_PART_IND", QString());
        }
    } else if (type == 1) {
        set("PART_TYPE_IND", QStringLiteral("O"));
        set("PART_TYPE_IND_STR", QStringLiteral("Neoriginál"));
        set("BILL_INVOICE_NUMBER", e_invoice->text());
        set("PART_NUMBER_BASE", lcb_pseudo->currentData().toString());
        set("PART_QUANTITY", e_pseudoQuantity->text().toDouble());
        set("PART_PRICE", e_invoicePrice->Value());
        set("PART_PRICE_IMP", e_invoicePrice->Value());
        set("PART_DESCRIPTION", e_pseudoDescription->text());
        set("MARKUP_APPLIED_IND", chk_pseudoMarkup->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
        set("CAUSAL_PART_IND", QString());
    } else {
        set("PART_TYPE_IND", QStringLiteral("C"));
        set("PART_TYPE_IND_STR", GetLangText(2060106, QStringLiteral("ACP")));
        for (const char *f : {"BILL_INVOICE_NUMBER", "PART_DESCRIPTION", "MARKUP_APPLIED_IND"})
            set(f, QString());
        // Null rather than 0, as an ACP line has no quantity and no prices.
        for (const char *f : {"PART_QUANTITY", "PART_PRICE", "PART_PRICE_IMP"})
            set(f, QVariant());
        set("PART_NUMBER_BASE", cbe_ACPCode->text());
        set("CAUSAL_PART_IND", QStringLiteral("X"));
        takeCondition(cbe_conditionCodeACP->text(), e_acpConditionDescription->text());
    }
    p.Post();
    try {
        // The row is posted by now and the claim's code up to date. An exception is shown and
        // turned into false, which keeps the dialog open.
        dm.ImpGweWritePartLine(m_claim->RepairDetailId, m_claim->ClaimConditionCode);
        return true;
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
}
