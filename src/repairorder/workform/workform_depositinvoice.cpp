// "Ú" beside the repair order's deposit: the deposit the payer pays in advance invoiced at
// once. The button shows with the deposit amount, is offered while there is an amount to
// invoice, and leaves the amount at 0 once the invoice is written.

#include "repairorder/workform/workform.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "repairorder/jobs/jobmoves.h"
#include "repairorder/workform/workformsupport.h"
#include "shell/datamod.h"

#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>

using namespace qiro::repairorder;

namespace {

// Shows and hides the button with the deposit amount it stands beside.
class TWfFollowVisibility : public QObject
{
public:
    TWfFollowVisibility(QWidget *leader, QWidget *follower) : QObject(follower), m_follower(follower)
    {
        leader->installEventFilter(this);
        follower->setVisible(!leader->isHidden());
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent)
            m_follower->show();
        else if (event->type() == QEvent::HideToParent)
            m_follower->hide();
        return false;
    }

private:
    QWidget *m_follower;
};

} // namespace

void Tworkform_frm::BuildDepositInvoiceButton()
{
    btn_deposit_invoice = new TZButton(QStringLiteral("Ú"), ce_deposit->parentWidget());
    btn_deposit_invoice->setObjectName(QStringLiteral("btn_deposit_invoice"));
    btn_deposit_invoice->setAutoDefault(false);
    btn_deposit_invoice->setMaximumWidth(28);
    btn_deposit_invoice->setToolTip(WfText(1003691, "Előleg számla"));
    if (auto *grid = qobject_cast<QGridLayout *>(ce_deposit->parentWidget()->layout())) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(ce_deposit), &row, &column, &rowSpan, &columnSpan);
        grid->addWidget(btn_deposit_invoice, row, column + columnSpan);
    }
    new TWfFollowVisibility(ce_deposit, btn_deposit_invoice);
    // A deposit asked for and not yet invoiced is drawn so that it is not forgotten.
    const auto offer = [this] {
        const bool open = m_state.modify && m_state.workOrderId > 0 && ce_deposit->Value() > 0;
        btn_deposit_invoice->setEnabled(open);
        SetAlertFont(btn_deposit_invoice, open);
    };
    connect(ce_deposit, &QLineEdit::textChanged, this, offer);
    connect(ce_deposit, &TZCustomNumEdit::OnExit, this, offer);
    offer();
    connect(btn_deposit_invoice, &QPushButton::clicked, this, [this] { btn_deposit_invoiceClick(); });
}

void Tworkform_frm::btn_deposit_invoiceClick()
{
    Tdata_mod *dm = WfDm();
    if (!dm || m_state.workOrderId <= 0 || ce_deposit->Value() <= 0)
        return;
    const QVariant reply = WfCall(QStringLiteral("invoice_document.insert_order_deposit"),
                                  {WfDoc({{"deposit", ce_deposit->Value()},
                                          {"puser", dm->LoggedUserData().id},
                                          {"psite", dm->CurrentSiteId()},
                                          {"pdec", dm->AmountDecimals()},
                                          {"pwkf_id", m_state.workOrderId}})});
    const QString number = JsonReadStr(reply, QStringLiteral("INV_NUMBER"));
    if (!number.isEmpty())
        WfInform(WfText(1003510, "A bizonylat elkészült:") + QLatin1Char('\r') + number);
    // The cancelling invoice first, then the deposit invoice (unless the cash desk prints them).
    ShowDepositInvoices(this, {JsonReadInt(reply, QStringLiteral("STORNO_INVID")),
                               JsonReadInt(reply, QStringLiteral("DEP_INVID"))});
    ce_deposit->SetValue(0);
    btn_deposit_invoice->setEnabled(false);
    SetAlertFont(btn_deposit_invoice, false);
}
