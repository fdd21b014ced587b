/*
 * Asks for the memo, supplier order type and supplier of a part that has to be ordered, and hands
 * the answers back to the caller. AskBuyerOrderMemo runs the dialog modally and copies its state
 * out through TakeResult after OK. The constructor decides from system parameters which fields are
 * visible; orderTypeChanged then derives the add charge and the raised-price flag from the type
 * combo, while chooseSupplier and showEvent set the supplier id.
 */
#include "parts/buyorder/bordermemo.h"
#include "invoicing/invoicingwidgets.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "parts/common/supordertypes.h"
#include "parts/common/partstext.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using qiro::parts::PartsText;
namespace {

// The type that sells the ordered part at its usual price.
constexpr int kNoRaiseOrderType = 16;

} // namespace

Tborder_memo_frm::Tborder_memo_frm(int presetOrderType, QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("border_memo_frm"));
    setWindowTitle(PartsText(1004598, "Nincs készlet! Megrendeli?"));
    Tdata_mod *dm = Tdata_mod::Instance();
    l_question = new QLabel(PartsText(1004598, "Nincs készlet! Megrendeli?"), this);
    l_memo = new QLabel(PartsText(1001406, "Megjegyzes :"), this);
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_memo->setMaxLength(60);
    l_order_type = new QLabel(PartsText(2300004, "Szállítói Rendelés tipus"), this);
    dbc_order_type = new QComboBox(this);
    qiro::invoicing::MarkRequired(dbc_order_type);
    dbc_order_type->setObjectName(QStringLiteral("dbc_order_type"));
    l_supplier = new QLabel(PartsText(1003049, "Supplier"), this);
    ce_supplier = new TZComboEdit(this);
    ce_supplier->setObjectName(QStringLiteral("ce_supplier"));
    l_add_charge = new QLabel(PartsText(0, "Felár %"), this);
    ne_add_charge = new QLineEdit(this);
    ne_add_charge->setObjectName(QStringLiteral("ne_add_charge"));
    ne_add_charge->setReadOnly(true);
    b_ok = new QPushButton(PartsText(1000035, "Ok"), this);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setDefault(true);
    b_cancel = new QPushButton(PartsText(0, "Mégsem"), this);
    b_cancel->setObjectName(QStringLiteral("b_cancel"));
    auto *form = new QFormLayout;
    form->addRow(l_memo, e_memo);
    form->addRow(l_order_type, dbc_order_type);
    form->addRow(l_add_charge, ne_add_charge);
    form->addRow(l_supplier, ce_supplier);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(l_question);
    main->addLayout(form);
    main->addLayout(buttons);

    // The supplier order types of the session's brand, with their add charges.
    const int defaultType = dm ? dm->GetSysParamInt(QStringLiteral("default_sup_order_type")) : 0;
    // Without a data module defaultType stays 0, so this test also guards the use of dm inside the
    // block below.
    const bool types = defaultType > 0;
    l_order_type->setVisible(types);
    dbc_order_type->setVisible(types);
    if (types) {
        qiro::parts::AddSupplierOrderTypes(dbc_order_type, dm->CurrentBrandId());
        // A preset of 0 or less means that the caller has none: preset 0 with default 3 selects
        // type 3, preset 7 selects type 7.
        const int wanted = presetOrderType > 0 ? presetOrderType : defaultType;
        // findData gives -1 for a type that is not in the list. The combo then has no selection,
        // which orderTypeChanged reads as type 0 with no charge.
        dbc_order_type->setCurrentIndex(dbc_order_type->findData(wanted));
    }
    const bool suppliers = dm && dm->GetSysParamFlag(QStringLiteral("sup_order_cus_enabled"));
    l_supplier->setVisible(suppliers);
    ce_supplier->setVisible(suppliers);

    // Connected after the combo is filled, so the filling does not run the handler; the direct
    // call further down runs it once for the final selection.
    connect(dbc_order_type, &QComboBox::currentIndexChanged, this, [this] { orderTypeChanged(); });
    connect(ce_supplier, &TZCustomComboEdit::OnButtonClick, this, [this] { chooseSupplier(); });
    // textEdited reports typing but not setText, so the id is dropped as soon as the user changes
    // the text it belonged to.
    connect(ce_supplier, &QLineEdit::textEdited, this, [this] { supplier_id = 0; });
    // Typed text without an id is resolved through the chooser when the field is left or Enter is
    // pressed. An empty field counts as no supplier, and moving to Cancel must not open another
    // window.
    connect(ce_supplier, &QLineEdit::editingFinished, this, [this] {
        if (supplier_id == 0 && !ce_supplier->text().trimmed().isEmpty() && !b_cancel->hasFocus())
            chooseSupplier();
    });
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    orderTypeChanged();
    // The raised price counts only when the user picks the type himself.
    raised_price = false;
}

Tborder_memo_frm::~Tborder_memo_frm() = default;

void Tborder_memo_frm::orderTypeChanged()
{
    const int type = dbc_order_type->currentData().toInt();
    add_charge =
        dbc_order_type->currentIndex() >= 0 ? dbc_order_type->currentData(Qt::UserRole + 1).toDouble() : 0;
    ne_add_charge->setText(QString::number(add_charge, 'f', 2));
    // isVisibleTo ignores that the dialog itself is not on screen yet. isVisible would be false
    // during construction and would hide the charge of the preselected type.
    const bool charged = add_charge != 0 && dbc_order_type->isVisibleTo(this);
    ne_add_charge->setVisible(charged);
    l_add_charge->setVisible(charged);
    // Type 16 and a missing selection (0) give false; another type gives true, even if its charge
    // is 0.
    raised_price = type > 0 && type != kNoRaiseOrderType;
}

void Tborder_memo_frm::chooseSupplier()
{
    int chosen = 0;
    // A cancelled chooser leaves the earlier supplier_id untouched.
    if (ChooseCustomer(chosen, ce_supplier, nullptr, nullptr) && chosen > 0)
        supplier_id = chosen;
}

void Tborder_memo_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // The start values are set on the first show only, so showing the dialog again does not
    // overwrite a supplier chosen meanwhile.
    if (m_shown)
        return;
    m_shown = true;
    Tdata_mod *dm = Tdata_mod::Instance();
    // This installation kind orders from one fixed partner, whether or not the user may
    // choose a supplier per line.
    if (dm && dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 5) {
        const int partner = dm->GetSysParamInt(QStringLiteral("QDP_QDL_customer"));
        if (partner > 0) {
            supplier_id = partner;
            DisplayCustomer(partner, 0, ce_supplier, nullptr, nullptr);
        }
    }
    e_memo->setFocus();
}

void Tborder_memo_frm::TakeResult(TBuyerOrderMemo &request) const
{
    request.memo = e_memo->text();
    // The dialog is already hidden when this runs after exec, so visibility is asked relative to
    // the dialog. A hidden type combo gives 0, meaning no type.
    request.supplierOrderTypeId =
        dbc_order_type->isVisibleTo(this) ? dbc_order_type->currentData().toInt() : 0;
    // Without the supplier field only the fixed partner of the installation can be set.
    request.supplierId = supplier_id;
    request.raisedPrice = raised_price;
    request.addCharge = add_charge;
}

// On cancel the request keeps the values it came with.
bool AskBuyerOrderMemo(TBuyerOrderMemo &request)
{
    Tborder_memo_frm w(request.supplierOrderTypeId,
                       request.owner ? request.owner : QApplication::activeWindow());
    if (w.exec() != QDialog::Accepted)
        return false;
    w.TakeResult(request);
    return true;
}
