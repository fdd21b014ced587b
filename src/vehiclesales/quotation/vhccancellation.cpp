/*
 * Asks for a cancellation reason and, in contract mode, which related data go with it, and hands
 * the answers back through the caller's request. ShowVhcCancellation fills the dialog from the
 * request, runs it modally and copies the answers after an accepted close. The reason box carries
 * a text and a numeric key; the key decides, and 0 means that no reason is chosen. The customer
 * box depends on the precontract box, a link kept both by the click handler and by the filling
 * code.
 */
#include "vehiclesales/quotation/vhccancellation.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "shell/datamod.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QString vcText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The parent must already have a layout, since the box is added to it untested; the constructor
// therefore gives the group its QVBoxLayout first.
QCheckBox *vcBox(int id, const char *text, const char *name, QWidget *parent)
{
    auto *b = new QCheckBox(vcText(id, text), parent);
    b->setObjectName(QLatin1String(name));
    parent->layout()->addWidget(b);
    return b;
}

} // namespace

Tvhc_cancellation_frm::Tvhc_cancellation_frm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("vhc_cancellation_frm"));
    auto *layout = new QVBoxLayout(this);
    grpbDELETE_OTHERS = new QGroupBox(this);
    grpbDELETE_OTHERS->setObjectName(QStringLiteral("grpbDELETE_OTHERS"));
    new QVBoxLayout(grpbDELETE_OTHERS);
    cbDELETE_PRECONTRACT = vcBox(2205677, "Előszerződés törlése", "cbDELETE_PRECONTRACT", grpbDELETE_OTHERS);
    cbDELETE_ACCESSORIES = vcBox(2205679, "Tartozékok törlése", "cbDELETE_ACCESSORIES", grpbDELETE_OTHERS);
    cbDELETE_CUSTOMER = vcBox(2205678, "Partner hozzárendelés trölése", "cbDELETE_CUSTOMER", grpbDELETE_OTHERS);
    grpbVHC_CANCELLATION_REASON = new QGroupBox(this);
    grpbVHC_CANCELLATION_REASON->setObjectName(QStringLiteral("grpbVHC_CANCELLATION_REASON"));
    auto *reason = new QHBoxLayout(grpbVHC_CANCELLATION_REASON);
    lbVHC_CANCELLATION_REASON_PRECONTRACT = new QLabel(vcText(2205674, "Elállás oka"), grpbVHC_CANCELLATION_REASON);
    cmbeVHC_CANCELLATION_REASON = new TZComboEdit(grpbVHC_CANCELLATION_REASON);
    cmbeVHC_CANCELLATION_REASON->setObjectName(QStringLiteral("cmbeVHC_CANCELLATION_REASON"));
    reason->addWidget(lbVHC_CANCELLATION_REASON_PRECONTRACT);
    reason->addWidget(cmbeVHC_CANCELLATION_REASON, 1);
    layout->addWidget(grpbDELETE_OTHERS);
    layout->addWidget(grpbVHC_CANCELLATION_REASON);
    auto *buttons = new QHBoxLayout;
    b_ok = new QPushButton(QStringLiteral("Rendben"), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setDefault(true);
    b_cancel = new QPushButton(QStringLiteral("Mégsem"), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    layout->addLayout(buttons);
    InitComboEditValues(this);
    connect(cmbeVHC_CANCELLATION_REASON, &TZCustomComboEdit::OnButtonClick, this,
            [this] { cmbeVHC_CANCELLATION_REASONButtonClick(); });
    connect(cmbeVHC_CANCELLATION_REASON, &TZCustomMaskEdit::OnChange, this,
            [this] { Tdata_mod::_cmbeChangeEvent(cmbeVHC_CANCELLATION_REASON); });
    connect(cmbeVHC_CANCELLATION_REASON, &QLineEdit::editingFinished, this,
            [this] { Tdata_mod::_cmbeExitEvent(cmbeVHC_CANCELLATION_REASON); });
    // toggled also fires when code changes the tick, so filling the dialog can run this handler
    // too.
    connect(cbDELETE_PRECONTRACT, &QCheckBox::toggled, this, [this] { cbDELETE_PRECONTRACTClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
}

void Tvhc_cancellation_frm::cmbeVHC_CANCELLATION_REASONButtonClick()
{
    TVehicleSalesServices::ChooseVhcCancellationReasonInto(this, cmbeVHC_CANCELLATION_REASON);
}

// Unticking the precontract clears and locks the customer box. Ticking it again only unlocks that
// box, and only if CustomerEnabled allows it; the cleared tick does not come back.
void Tvhc_cancellation_frm::cbDELETE_PRECONTRACTClick()
{
    if (cbDELETE_PRECONTRACT->isChecked()) {
        cbDELETE_CUSTOMER->setEnabled(CustomerEnabled);
    } else {
        cbDELETE_CUSTOMER->setChecked(false);
        cbDELETE_CUSTOMER->setEnabled(false);
    }
}

void Tvhc_cancellation_frm::b_okClick()
{
    // Leaving the reason ends its editing first.
    b_ok->setFocus();
    // OK is the default button, so Enter can trigger it while the reason is still being edited.
    // The exit handling is therefore run here too, before the key is read.
    Tdata_mod::_cmbeExitEvent(cmbeVHC_CANCELLATION_REASON);
    if (cmbeVHC_CANCELLATION_REASON->CustomValue().toInt() != 0) {
        accept();
        return;
    }
    AppMessageDlg(FormatB(vcText(2205198, "%s kötelező!"), {lbVHC_CANCELLATION_REASON_PRECONTRACT->text()}),
                  mtInformation, mbOK);
    cmbeVHC_CANCELLATION_REASON->setFocus();
}

// m_shown limits the chooser to the first show. The zero timer lets this event finish, so the
// chooser does not open from inside it. ShowVhcCancellation has set the key by then: a key of 12
// opens the dialog alone, 0 brings the chooser as well.
void Tvhc_cancellation_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Without a reason the chooser comes first.
    if (cmbeVHC_CANCELLATION_REASON->CustomValue().toInt() == 0)
        QTimer::singleShot(0, this, [this] { cmbeVHC_CANCELLATION_REASONButtonClick(); });
}

bool ShowVhcCancellation(TVhcCancellation &request)
{
    Tvhc_cancellation_frm w(request.owner ? request.owner : QApplication::activeWindow());
    w.grpbDELETE_OTHERS->setVisible(request.contractMode);
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->GetSysParamFlag(QStringLiteral("no_cus_status_pro_contract"))) {
        // Kept as it always was: the caller's flag is set even when the dialog is cancelled.
        request.deletePrecontract = true;
        // Hidden but still in force: the flag set above ticks this box further down, so the
        // customer box can be enabled and an accepted dialog returns deletePrecontract as true.
        w.cbDELETE_PRECONTRACT->setVisible(false);
    }
    if (request.contractMode) {
        w.resize(w.width(), 255);
        w.setWindowTitle(vcText(2205676, "Szerződés törlés"));
    } else {
        w.resize(w.width(), 150);
        w.setWindowTitle(QStringLiteral("Tárgyalási napló - Elállás oka"));
    }
    // The text first: a changed text clears the key, and the caller's reason is kept.
    w.cmbeVHC_CANCELLATION_REASON->setText(request.reasonText);
    w.cmbeVHC_CANCELLATION_REASON->SetCustomValue(request.reasonId);
    w.cbDELETE_ACCESSORIES->setChecked(request.deleteAccessories);
    w.cbDELETE_PRECONTRACT->setChecked(request.deletePrecontract);
    w.cbDELETE_CUSTOMER->setChecked(request.deleteCustomer);
    w.CustomerEnabled = request.customerEnabled;
    w.cbDELETE_ACCESSORIES->setEnabled(request.accessoriesEnabled);
    w.cbDELETE_PRECONTRACT->setEnabled(request.precontractEnabled);
    // Has to follow the ticks: ticking the precontract ran its handler while CustomerEnabled was
    // still false, which locked the customer box. It is opened here if both the permission and the
    // tick are there.
    w.cbDELETE_CUSTOMER->setEnabled(request.customerEnabled && w.cbDELETE_PRECONTRACT->isChecked());
    // The key is tested again, so true is not returned without a reason, however the dialog was
    // accepted.
    if (w.exec() != QDialog::Accepted || w.cmbeVHC_CANCELLATION_REASON->CustomValue().toInt() == 0)
        return false;
    request.reasonId = w.cmbeVHC_CANCELLATION_REASON->CustomValue().toInt();
    request.reasonText = w.cmbeVHC_CANCELLATION_REASON->text();
    // Hidden boxes are read like visible ones, so outside contract mode the ticks come back as
    // they were filled in.
    request.deleteAccessories = w.cbDELETE_ACCESSORIES->isChecked();
    request.deletePrecontract = w.cbDELETE_PRECONTRACT->isChecked();
    request.deleteCustomer = w.cbDELETE_CUSTOMER->isChecked();
    return true;
}
