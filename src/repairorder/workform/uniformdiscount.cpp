#include "repairorder/workform/uniformdiscount.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/znumedit.h"
#include "repairorder/workform/workformsupport.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

using namespace qiro::repairorder;

namespace {

TZCustomNumEdit *udNum(QWidget *parent, const char *name)
{
    auto *e = new TZCustomNumEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

TZCheckBox *udBox(QWidget *parent, const char *name, const char *caption)
{
    auto *c = new TZCheckBox(WfText(0, caption), parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

void udUsable(TZCustomNumEdit *edit, bool usable)
{
    edit->setEnabled(usable);
    if (!usable)
        edit->SetValue(0);
}

} // namespace

Twkf_deposit_frm::Twkf_deposit_frm(double maximumDiscount, QWidget *owner)
    : TZForm(owner), m_maximum(maximumDiscount)
{
    SetName(QStringLiteral("wkf_deposit_frm"));
    setWindowTitle(WfText(0, "Egységes engedmény"));
    auto *grid = new QGridLayout(this);
    ne_maxdisc = udNum(this, "ne_maxdisc");
    ne_maxdisc->SetReadOnly(true);
    ne_maxdisc->SetValue(maximumDiscount);
    ceServicePartDiscount = udNum(this, "ceServicePartDiscount");
    ceServiceWorkDiscount = udNum(this, "ceServiceWorkDiscount");
    ce_own_margin = udNum(this, "ce_own_margin");
    e_fix_full_price = udNum(this, "e_fix_full_price");
    e_fix_lab_price = udNum(this, "e_fix_lab_price");
    chk_own_margin = udBox(this, "chk_own_margin", "Alkatrész nyereség");
    chk_fix_lab_price = udBox(this, "chk_fix_lab_price", "Fix munkadíj");
    chk_fix_full_price = udBox(this, "chk_fix_full_price", "Alkatrész és munka fix ára egybe");
    bGlobalOK = new TZBitBtn(this);
    bGlobalOK->setObjectName(QStringLiteral("bGlobalOK"));
    bGlobalOK->setText(WfText(0, "&Rendben"));
    int row = 0;
    const auto add = [&](const char *caption, QWidget *w) {
        grid->addWidget(new QLabel(WfText(0, caption), this), row, 0);
        grid->addWidget(w, row++, 1);
    };
    add("Max discount", ne_maxdisc);
    add("Szervíz cikk eng.", ceServicePartDiscount);
    add("Szervíz munka eng.", ceServiceWorkDiscount);
    grid->addWidget(chk_own_margin, row, 0);
    grid->addWidget(ce_own_margin, row++, 1);
    grid->addWidget(chk_fix_lab_price, row, 0);
    grid->addWidget(e_fix_lab_price, row++, 1);
    grid->addWidget(chk_fix_full_price, row, 0);
    grid->addWidget(e_fix_full_price, row++, 1);
    grid->addWidget(bGlobalOK, row, 1);
    for (TZCheckBox *box : {chk_own_margin, chk_fix_lab_price, chk_fix_full_price})
        connect(box, &QCheckBox::clicked, this, [this, box] { BoxClick(box); });
    for (TZCustomNumEdit *edit : {ceServicePartDiscount, ceServiceWorkDiscount})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { DiscountExit(edit); });
    connect(bGlobalOK, &QPushButton::clicked, this, [this] {
        bGlobalOK->setFocus();
        accept();
    });
    BoxClick(nullptr);
}

void Twkf_deposit_frm::BoxClick(QObject *sender)
{
    if (sender == chk_fix_full_price) {
        const bool full = chk_fix_full_price->isChecked();
        for (TZCheckBox *other : {chk_own_margin, chk_fix_lab_price}) {
            if (full)
                other->setChecked(false);
            other->setEnabled(!full);
        }
    }
    const bool full = chk_fix_full_price->isChecked();
    const bool margin = chk_own_margin->isChecked();
    const bool labour = chk_fix_lab_price->isChecked();
    udUsable(e_fix_full_price, full);
    udUsable(ce_own_margin, margin && !full);
    udUsable(ceServicePartDiscount, !margin && !full);
    udUsable(e_fix_lab_price, labour && !full);
    udUsable(ceServiceWorkDiscount, !labour && !full);
}

void Twkf_deposit_frm::DiscountExit(TZCustomNumEdit *edit)
{
    if (edit->Value() > m_maximum)
        edit->SetValue(m_maximum);
}

bool EditUniformDiscount(TUniformDiscount &values)
{
    Tdata_mod *dm = WfDm();
    Twkf_deposit_frm dialog(dm ? dm->GetMaxDiscountForGroup(0) : 0, QApplication::activeWindow());
    dialog.ceServicePartDiscount->SetValue(values.partsDiscount);
    dialog.ceServiceWorkDiscount->SetValue(values.labourDiscount);
    dialog.ceServicePartDiscount->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The maximum holds also for a value typed and confirmed without leaving the field.
    dialog.DiscountExit(dialog.ceServicePartDiscount);
    dialog.DiscountExit(dialog.ceServiceWorkDiscount);
    values.partsDiscount = dialog.ceServicePartDiscount->Value();
    values.labourDiscount = dialog.ceServiceWorkDiscount->Value();
    values.ownMargin = dialog.ce_own_margin->Value();
    values.fixedFullPrice = dialog.e_fix_full_price->Value();
    values.fixedLabourPrice = dialog.e_fix_lab_price->Value();
    values.ownMarginChosen = dialog.chk_own_margin->isChecked();
    return true;
}
