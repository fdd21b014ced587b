/*
 * Edits one labour line in a dialog with three panels, one per labour type, and writes it to the
 * importer. The base class's ShowLine sets the mode and calls loadLine, which fills the panels
 * from the current row of mem_labour_data or, for a new line, with defaults. Leaving the code
 * field makes LabourCodeLeft fetch name and hours, and the totals follow hours and rate. SaveLine
 * checks the chosen panel, posts the row into mem_labour_data and sends it. The session module
 * must exist first, and the set's current row must stay the edited one meanwhile.
 */
#include "interfaces/importer/impgwelabourline.h"

#include "base/decimal.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "interfaces/importer/impgweclaim.h"
#include "interfaces/importer/impgwedm.h"
#include "interfaces/importer/yrcgrid.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "workshop/wsdata.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <exception>

using qiro::workshop::WsButton;
using qiro::workshop::WsShowError;

namespace {

TZEdit *llEdit(QWidget *parent, const char *name, int maxLength, bool readOnly = false)
{
    auto *e = new TZEdit(parent);
    e->setObjectName(QLatin1String(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    return e;
}

// A list of id (or code) and name from one of the module's lists, an empty row first.
QComboBox *llList(QWidget *parent, const char *name, const TZRpcClientDBDataset &set, const char *key)
{
    // The list is a copy made when the dialog is built: rows loaded into the set later do not
    // appear, and a closed set leaves just the empty row.
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    // The empty row carries an invalid QVariant; SaveLine tests exactly that to tell that nothing
    // has been chosen.
    c->addItem(QString(), QVariant());
    for (int r = 0; set.Active() && r < set.RecordCount(); ++r)
        c->addItem(YrcValueAt(set, r, "DESCRIPTION").toString(), YrcValueAt(set, r, key));
    return c;
}

// The product is taken in decimals and rounded to two places, which keeps binary fractions out of
// the rounding: 0.3 hours at 41.11 make 12.333 and give 12.33.
double llTimes(TZCustomNumEdit *a, TZCustomNumEdit *b)
{
    return (qiro::Decimal::FromDouble(a->Value()) * qiro::Decimal::FromDouble(b->Value())).Rounded(2).ToDouble();
}

void llSelect(QComboBox *box, const QVariant &value)
{
    // Index 0, the empty row, stays chosen when the value is not in the list, for instance a
    // mechanic no longer listed; SaveLine then asks for a new choice. Keys are compared as text,
    // so the number 7 and the text "7" match.
    int found = 0;
    for (int i = 1; i < box->count(); ++i)
        if (box->itemData(i).toString() == value.toString())
            found = i;
    box->setCurrentIndex(found);
}

} // namespace

TIMP_GWE_Witem_labour_frm::TIMP_GWE_Witem_labour_frm(TIMP_GWE_Workform_frm *claim, QWidget *owner)
    : TIMP_GWE_WitemLineForm(claim, owner)
{
    SetName(QStringLiteral("IMP_GWE_Witem_labour_frm"));
    setWindowTitle(GetLangText(2060059, QStringLiteral("Scheduled Labour")));
    TIMP_GWEDM &dm = *TIMP_GWEDM::Instance();
    rgrp_type = new TZRadioGroup(this);
    rgrp_type->setObjectName(QStringLiteral("rgrp_type"));
    rgrp_type->setTitle(GetLangText(2060057, QStringLiteral("Labour Type")));
    // The caption is split at its commas, so a translation has to keep three parts in this order:
    // the position in the group is the type that typeClicked, loadLine and SaveLine work with.
    rgrp_type->SetItems(GetLangText(2060058, QStringLiteral("Scheduled,Non Scheduled,Pseudo Labour")).split(u','));
    rgrp_type->SetColumns(3);
    rgrp_type->setMinimumHeight(56);
    panels = new QStackedWidget(this);
    const QString codeCaption = GetLangText(2060062, QStringLiteral("Labour Code")),
                  description = GetLangText(2060086, QStringLiteral("Description")),
                  hours = GetLangText(2060064, QStringLiteral("Hours")),
                  rate = GetLangText(2060065, QStringLiteral("Labour Rate")),
                  technician = GetLangText(2060067, QStringLiteral("Technician ID")),
                  total = GetLangText(2060066, QStringLiteral("Total price"));

    // The panels go into the stack in the order of the radio items, 0 scheduled, 1 non-scheduled,
    // 2 pseudo, since typeClicked uses the item's index as the panel's index.
    auto *scheduled = new QWidget(panels);
    auto *sf = new QFormLayout(scheduled);
    // Nine characters are what loadLine cuts back out of the stored value, where the model's two
    // letters follow the code.
    e_labourCode = llEdit(scheduled, "e_labourCode", 9);
    e_labourCode->SetCharCase2(TZEdit::ecUpperCase);
    e_labourCode->Required()->SetRequired(true);
    e_sDescription = llEdit(scheduled, "e_sDescription", 0, true);
    e_sHours = YrcAmountEdit(scheduled, "e_sHours", 0, true);
    e_sRate = YrcAmountEdit(scheduled, "e_sRate", 0, true);
    lcb_sTechnician = llList(scheduled, "lcb_sTechnician", dm.mem_mechanician, "ID");
    e_sTotal = YrcAmountEdit(scheduled, "e_sTotal", 0, true);
    sf->addRow(codeCaption, e_labourCode);
    sf->addRow(description, e_sDescription);
    sf->addRow(hours, e_sHours);
    sf->addRow(rate, e_sRate);
    sf->addRow(technician, lcb_sTechnician);
    sf->addRow(total, e_sTotal);
    panels->addWidget(scheduled);

    auto *other = new QWidget(panels);
    auto *nf = new QFormLayout(other);
    lcb_nsCode = llList(other, "lcb_nsCode", dm.mem_non_scheduled_labour, "CODE");
    e_nsDescription = llEdit(other, "e_nsDescription", 40);
    e_nsHours = YrcAmountEdit(other, "e_nsHours", 6, false);
    e_nsRate = YrcAmountEdit(other, "e_nsRate", 0, true);
    lcb_nsTechnician = llList(other, "lcb_nsTechnician", dm.mem_mechanician, "ID");
    e_nsTotal = YrcAmountEdit(other, "e_nsTotal", 0, true);
    nf->addRow(codeCaption, lcb_nsCode);
    nf->addRow(description, e_nsDescription);
    nf->addRow(hours, e_nsHours);
    nf->addRow(rate, e_nsRate);
    nf->addRow(technician, lcb_nsTechnician);
    nf->addRow(total, e_nsTotal);
    panels->addWidget(other);

    auto *pseudo = new QWidget(panels);
    auto *pf = new QFormLayout(pseudo);
    lcb_pseudoCode = llList(pseudo, "lcb_pseudoCode", dm.mem_pseudo_labour, "CODE");
    e_pDescription = llEdit(pseudo, "e_pDescription", 40);
    e_pInvoice = llEdit(pseudo, "e_pInvoice", 6);
    e_pPrice = YrcAmountEdit(pseudo, "e_pPrice", 12, false);
    pf->addRow(GetLangText(2060068, QStringLiteral("Pseudo Labour Code")), lcb_pseudoCode);
    pf->addRow(description, e_pDescription);
    pf->addRow(GetLangText(2060069, QStringLiteral("Invoice Number")), e_pInvoice);
    pf->addRow(GetLangText(2060082, QStringLiteral("Price")), e_pPrice);
    panels->addWidget(pseudo);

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
    // Qt raises editingFinished on Enter as well as on loss of focus, so pressing Enter looks the
    // code up before the default button runs SaveLine.
    connect(e_labourCode, &QLineEdit::editingFinished, this, [this] { LabourCodeLeft(); });
    // The total is recalculated whenever the text of hours or rate changes, also when code sets
    // it; loadLine therefore writes a stored total after both.
    for (TZCustomNumEdit *e : {e_sHours, e_sRate})
        connect(e, &QLineEdit::textChanged, this, [this] { e_sTotal->SetValue(llTimes(e_sHours, e_sRate)); });
    for (TZCustomNumEdit *e : {e_nsHours, e_nsRate})
        connect(e, &QLineEdit::textChanged, this, [this] { e_nsTotal->SetValue(llTimes(e_nsHours, e_nsRate)); });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (SaveLine())
            accept();
    });
    connect(btnOkNew, &QPushButton::clicked, this, [this] {
        // Set before saving because accept ends ShowModal and ShowLine then returns this flag. A
        // refused save takes it back, otherwise a later plain OK would ask for another line.
        m_again = true;
        if (SaveLine())
            accept();
        else
            m_again = false;
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TIMP_GWE_Witem_labour_frm::modelDescription() const
{
    // Looks up the claim's chosen model by its id, compared as text. With no match the result is
    // empty, and a scheduled code is then saved without the two letters.
    const TZRpcClientDBDataset &types = TIMP_GWEDM::Instance()->mem_cartype;
    const QVariant key = m_claim->dbc_ModelCode->KeyValue();
    for (int r = 0; types.Active() && r < types.RecordCount(); ++r)
        if (YrcValueAt(types, r, "ID").toString() == key.toString())
            return YrcValueAt(types, r, "Description").toString();
    return QString();
}

void TIMP_GWE_Witem_labour_frm::typeClicked()
{
    panels->setCurrentIndex(std::max(0, rgrp_type->ItemIndex()));
    QWidget *first = rgrp_type->ItemIndex() == 1 ? static_cast<QWidget *>(lcb_nsCode)
                     : rgrp_type->ItemIndex() == 2 ? static_cast<QWidget *>(lcb_pseudoCode)
                                                   : e_labourCode;
    if (m_mode != 2 && panels->currentWidget()->isEnabled() && first->isEnabled())
        first->setFocus();
}

void TIMP_GWE_Witem_labour_frm::loadLine()
{
    // Everything is emptied first, because the same dialog can be opened again and a panel not
    // used by this line would keep the values of the one before.
    for (TZEdit *e : findChildren<TZEdit *>())
        e->clear();
    for (QComboBox *c : findChildren<QComboBox *>())
        c->setCurrentIndex(0);
    // The rate is the dealer's own from the claim; a repair of type 4 takes the maintenance price
    // instead. With a rate of 30, a new line of 1.5 hours totals 45.00.
    const double rate = m_claim->RepairType == 4 ? m_claim->DealerMaintenancePrice : m_claim->DealerLabourPrice;
    for (TZCustomNumEdit *e : {e_sHours, e_nsHours, e_sTotal, e_nsTotal, e_pPrice})
        e->SetValue(0);
    e_sRate->SetValue(rate);
    e_nsRate->SetValue(rate);
    for (int p = 0; p < 3; ++p)
        panels->widget(p)->setEnabled(m_mode != 2);
    TZRpcClientDBDataset &labour = TIMP_GWEDM::Instance()->mem_labour_data;
    // RecNo counts from 1, YrcValueAt from 0, so the first record is row 0.
    const int at = labour.RecNo() - 1;
    const auto v = [&](const char *f) { return YrcValueAt(labour, at, f); };
    // An existing line keeps its type: the group is locked, because SaveLine writes just the
    // fields of the chosen type and a change would leave those of the old one in the row.
    if (m_mode != 0) {
        btnOkNew->setVisible(false);
        rgrp_type->setEnabled(false);
        // Stored types are O for pseudo labour and N for non-scheduled; E and any other value open
        // as scheduled.
        const QString type = v("LABOUR_TYPE").toString();
        if (type == QLatin1String("O")) {
            rgrp_type->SetItemIndex(2);
            llSelect(lcb_pseudoCode, v("SCHEDULED_LABOUR_CODE"));
            e_pDescription->setText(v("LABOUR_DESCRIPTION").toString());
            e_pInvoice->setText(v("BILL_INVOICE_NUMBER").toString());
            e_pPrice->SetValue(v("LABOUR_RATE").toDouble());
        } else if (type == QLatin1String("N")) {
            rgrp_type->SetItemIndex(1);
            llSelect(lcb_nsCode, v("SCHEDULED_LABOUR_CODE"));
            e_nsDescription->setText(v("LABOUR_DESCRIPTION").toString());
            e_nsHours->SetValue(v("LABOUR_HOURS").toDouble());
            e_nsRate->SetValue(v("LABOUR_RATE").toDouble());
            e_nsTotal->SetValue(v("COST").toDouble());
            llSelect(lcb_nsTechnician, v("TECHNICIAN_ID"));
        } else {
            rgrp_type->SetItemIndex(0);
            // Cuts the model's letters off again: 123456789AB is shown as 123456789, so saving
            // does not add them twice.
            e_labourCode->setText(v("SCHEDULED_LABOUR_CODE").toString().left(9));
            e_sDescription->setText(v("LABOUR_DESCRIPTION").toString());
            e_sHours->SetValue(v("LABOUR_HOURS").toDouble());
            e_sRate->SetValue(v("LABOUR_RATE").toDouble());
            e_sTotal->SetValue(v("COST").toDouble());
            llSelect(lcb_sTechnician, v("TECHNICIAN_ID"));
        }
    } else {
        btnOkNew->setVisible(true);
        rgrp_type->setEnabled(true);
        rgrp_type->SetItemIndex(m_type);
        // A new line keeps the mechanic of the line the list stands on.
        if (labour.Active() && !labour.IsEmpty()) {
            llSelect(lcb_sTechnician, v("TECHNICIAN_ID"));
            llSelect(lcb_nsTechnician, v("TECHNICIAN_ID"));
        }
    }
    typeClicked();
}

void TIMP_GWE_Witem_labour_frm::LabourCodeLeft()
{
    const QString code = e_labourCode->text().trimmed();
    if (code.isEmpty() || m_mode == 2)
        return;
    TIMP_GWEDM &dm = *TIMP_GWEDM::Instance();
    QString name;
    double hours = 0;
    try {
        // The claim's model goes along with the code; when no model is chosen its id is sent as 0.
        if (!dm.ImpGweGetLabourData(code, m_claim->dbc_ModelCode->KeyValue().toInt(), name, hours)) {
            AppMessageDlg(QStringLiteral("Tento kód práce nebol nájdený v databázi importéra!"), mtWarning, mbOK);
            return;
        }
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return;
    }
    const TZRpcClientDBDataset &labour = dm.mem_labour_data;
    // In edit mode the line's own id is kept apart, since its stored code would otherwise count as
    // a duplicate of itself.
    const int own = m_mode == 1 ? YrcValueAt(labour, labour.RecNo() - 1, "LABOUR_DATA_ID").toInt() : -1;
    for (int r = 0; labour.Active() && r < labour.RecordCount(); ++r) {
        // A stored code is compared without the model's letters: entering 123456789 finds a line
        // stored as 123456789AB. A hit empties code, description and hours, so that SaveLine has
        // nothing to accept.
        if (YrcValueAt(labour, r, "SCHEDULED_LABOUR_CODE").toString().left(9) != code ||
            (m_mode == 1 && YrcValueAt(labour, r, "LABOUR_DATA_ID").toInt() == own))
            continue;
        e_labourCode->clear();
        e_sDescription->clear();
        e_sHours->SetValue(0);
        AppMessageDlg(QStringLiteral("Táto norma už bola pridaná do zákazky!"), mtWarning, mbOK);
        return;
    }
    e_sDescription->setText(name);
    e_sHours->SetValue(hours);
}

bool TIMP_GWE_Witem_labour_frm::SaveLine()
{
    if (m_mode == 2)
        return false;
    const int type = rgrp_type->ItemIndex();
    if (type == 0) {
        if (e_labourCode->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Zadajte kód normy !"), e_labourCode);
        // Hours of 0 mean that none came from the importer for this code, so the focus returns to
        // the code, the field that can be changed.
        if (e_sHours->Value() == 0)
            return refuse(QStringLiteral("Nezadali ste správnu normu !"), e_labourCode);
        if (!lcb_sTechnician->currentData().isValid())
            return refuse(QStringLiteral("Zadajte mechanika !"), lcb_sTechnician);
    } else if (type == 1) {
        if (!lcb_nsCode->currentData().isValid())
            return missing(GetLangText(2060062, QStringLiteral("Labour Code")), lcb_nsCode);
        if (e_nsDescription->text().isEmpty())
            return missing(GetLangText(2060086, QStringLiteral("Description")), e_nsDescription);
        if (e_nsHours->Value() == 0)
            return missing(GetLangText(2060064, QStringLiteral("Hours")), e_nsHours);
        if (!lcb_nsTechnician->currentData().isValid())
            return refuse(QStringLiteral("Zadajte mechanika !"), lcb_nsTechnician);
    } else {
        if (!lcb_pseudoCode->currentData().isValid())
            return missing(GetLangText(2060068, QStringLiteral("Pseudo Labour Code")), lcb_pseudoCode);
        if (e_pDescription->text().isEmpty())
            return missing(GetLangText(2060086, QStringLiteral("Description")), e_pDescription);
        if (e_pInvoice->text().isEmpty())
            return missing(GetLangText(2060069, QStringLiteral("Invoice Number")), e_pInvoice);
        if (e_pPrice->Value() == 0)
            return missing(GetLangText(2060082, QStringLiteral("Price")), e_pPrice);
    }
    TIMP_GWEDM &dm = *TIMP_GWEDM::Instance();
    TZRpcClientDBDataset &l = dm.mem_labour_data;
    if (m_mode == 0)
        l.Append();
    else
        l.Edit();
    const auto set = [&l](const char *f, const QVariant &v) {
        if (TField *field = l.FindField(QString::fromLatin1(f)))
            field->SetValue(v);
    };
    if (type == 2) {
        // Pseudo labour has a price but no hours: it is stored as 1 hour at that price, so a price
        // of 80 gives rate 80 and cost 80. Dealer and importer figures are equal, and no
        // technician is written.
        const double price = e_pPrice->Value();
        set("LABOUR_TYPE", QStringLiteral("O"));
        set("LABOUR_TYPE_STR", QStringLiteral("Ostatné"));
        set("SCHEDULED_LABOUR_CODE", lcb_pseudoCode->currentData());
        set("LABOUR_RATE", price);
        set("LABOUR_RATE_IMP", price);
        set("LABOUR_HOURS", 1);
        set("LABOUR_DESCRIPTION", e_pDescription->text());
        set("BILL_INVOICE_NUMBER", e_pInvoice->text());
        set("COST", price);
        set("IMP_COST", price);
    } else {
        // The line carries two amounts: the dealer's cost from the shown total and the importer's
        // from the same hours at the claim's importer price. For 2 hours at 30 and 25 they are 60
        // and 50.
        const bool scheduled = type == 0;
        const double hours = (scheduled ? e_sHours : e_nsHours)->Value();
        QComboBox *technician = scheduled ? lcb_sTechnician : lcb_nsTechnician;
        set("LABOUR_TYPE", scheduled ? QStringLiteral("E") : QStringLiteral("N"));
        set("LABOUR_TYPE_STR", scheduled ? QStringLiteral("Normovaná") : QStringLiteral("Nenormovaná"));
        // A scheduled code carries the model's first two letters after it.
        set("SCHEDULED_LABOUR_CODE", scheduled ? e_labourCode->text().trimmed() + modelDescription().left(2)
                                               : lcb_nsCode->currentData());
        set("LABOUR_HOURS", hours);
        set("LABOUR_RATE", (scheduled ? e_sRate : e_nsRate)->Value());
        set("LABOUR_RATE_IMP", m_claim->ImporterLabourPrice);
        set("LABOUR_DESCRIPTION", (scheduled ? e_sDescription : e_nsDescription)->text());
        set("TECHNICIAN_ID", technician->currentData());
        set("TECHNICIAN_NAME", dm.ImpGweMechanicName(technician->currentData().toInt()));
        set("COST", (scheduled ? e_sTotal : e_nsTotal)->Value());
        set("IMP_COST", hours * m_claim->ImporterLabourPrice);
    }
    // Posted before the call, because ImpGweWriteLabourLine sends the set's current row and takes
    // its id and totals back into it.
    l.Post();
    try {
        dm.ImpGweWriteLabourLine(m_claim->RepairDetailId);
        return true;
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
}
