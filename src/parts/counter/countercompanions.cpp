// The windows that share the counter's temporary voucher: the sales invoice window for
// its sale lines (parts, non-article, memo and work lines; where deposits are chosen and
// offset), the buyer order window for its order lines and the tender window for its
// tender lines. The counter keeps the voucher and its lock; each of them shows its own
// kind of lines and writes nothing, and the counter reads the lines again once it is
// back from one of them.

#include "counter.h"

#include "controls/zgrid.h"
#include "invoicing/sell/sellform.h"
#include "parts/common/partsservices.h"
#include "parts/temp/tempvouchersession.h"
#include "rpc/rpcdataset.h"
#include "shell/qirosession.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

void Tcounter_frm::open_other_windows()
{
    bool sale = false, order = false, tender = false;
    const TField *type = m_items->Active() ? m_items->FindField(QStringLiteral("TEMPTYPE_ID")) : nullptr;
    for (int r = 0; type && r < DbGrid1->RowCount(); ++r)
        switch (m_items->ValueAt(DbGrid1->RowPosition(r), type).toInt()) {
        case 1:
        case 7:
        case 8:
        case 12:
            sale = true;
            break;
        case 3:
            order = true;
            break;
        case 6:
            tender = true;
            break;
        default:
            break;
        }
    const bool head = temp_head_id > 0;
    btn_sales->setEnabled(head && sale);
    btn_orders->setEnabled(head && order);
    btn_tenders->setEnabled(head && tender);
    enableLinkedHeadFields(head && order, head && tender);
}

void Tcounter_frm::change_to_sales(bool deposits)
{
    if (temp_head_id <= 0)
        return;
    // The sales window reads the head as the counter has it now.
    int id = temp_head_id;
    if (!write_head(id))
        return;
    TSellFormArgs args;
    args.owner = this;
    args.tempHeadId = temp_head_id;
    args.prefix = current_prefix;
    args.edit = true;
    args.counter = this;
    args.depositPage = deposits;
    ShowSellForm(args);
    read_head();
    qmem_reread();
}

// The head written for a linked window of the kind (2 buyer order, 1 tender), its prefix
// chosen first; false when there is no voucher yet or either failed.
static bool linkedHead(Tcounter_frm *counter, int kind, QString &prefix)
{
    int id = counter->temp_head_id;
    return id > 0 && counter->temp_prefix(kind, prefix) && counter->write_head(id);
}

void Tcounter_frm::btn_ordersClick()
{
    if (!linkedHead(this, 2, order_prefix))
        return;
    TBuyerOrderVoucherRequest request;
    request.owner = this;
    request.tempHeadId = temp_head_id;
    request.customerId = customer_id;
    request.prefix = order_prefix;
    request.modal = false;
    if (!TPartsServices::OpenBuyerOrderVoucher(request) || !request.form)
        return;
    if (order_form != request.form) {
        // Without a session to keep it, each opening prepares a window of its own.
        release_other_forms();
        order_form = request.form;
        order_form->installEventFilter(this);
    }
    if (auto *link = dynamic_cast<TCounterOrderCompanion *>(order_form.data()))
        link->TakeCounterHead(ce_deposit->text(), deposit_typed, cdb_currency->currentData(), ne_rate->text(),
                              export_type->currentData());
    order_form->show();
    order_form->raise();
    order_form->activateWindow();
}

void Tcounter_frm::btn_tendersClick()
{
    if (!linkedHead(this, 1, tender_prefix))
        return;
    TTenderVoucherRequest request;
    request.owner = this;
    request.tempHeadId = temp_head_id;
    request.customerId = customer_id;
    request.prefix = tender_prefix;
    request.modal = false;
    TPartsServices::OpenTenderVoucher(request);
    qmem_reread();
}

void Tcounter_frm::release_other_forms()
{
    if (!order_form)
        return;
    QPointer<QWidget> form = order_form;
    order_form = nullptr;
    form->removeEventFilter(this);
    // The window gives back the lock it shared with the counter as it goes: the counter's
    // voucher takes it again.
    const QString name = form->objectName();
    if (TQiroSession *session = TQiroSession::Current(); session && session->FindForm(name) == form)
        session->RemoveForm(name);
    delete form.data();
    m_voucher->retakeLock();
}

bool Tcounter_frm::companionHidden(QObject *watched, QEvent *event)
{
    if (!order_form || watched != order_form || event->type() != QEvent::Hide)
        return false;
    // Back from the order lines: they are read anew, with the deposit as the order has it.
    if (temp_head_id > 0)
        run([this] { qmem_reread(); });
    takeOrderDeposit();
    return false;
}

void Tcounter_frm::followOrderLines()
{
    // The order window, kept while hidden, shows the order lines as the counter now has
    // them; a deposit nobody typed follows them.
    auto *link = dynamic_cast<TCounterOrderCompanion *>(order_form.data());
    if (!link || order_form->isVisible() || temp_head_id <= 0)
        return;
    link->ReadCounterLines();
    if (!deposit_typed)
        ce_deposit->setText(link->ProposedDepositText());
}

void Tcounter_frm::showDepositTyped(bool typed)
{
    deposit_typed = typed;
    ce_deposit->setStyleSheet(typed ? QStringLiteral("color: red") : QString());
}

void Tcounter_frm::takeOrderDeposit()
{
    auto *link = dynamic_cast<TCounterOrderCompanion *>(order_form.data());
    if (!link)
        return;
    bool typed = false;
    const QString typedText = link->DepositText(typed);
    // A deposit nobody typed follows the order lines.
    ce_deposit->setText(typed ? typedText : link->ProposedDepositText());
    showDepositTyped(typed);
}

void Tcounter_frm::ce_depositExit()
{
    auto *link = dynamic_cast<TCounterOrderCompanion *>(order_form.data());
    if (ce_deposit->text().trimmed().isEmpty()) {
        ce_deposit->setText(link ? link->ProposedDepositText() : QStringLiteral("0"));
        showDepositTyped(false);
    }
    if (link)
        link->TakeCounterHead(ce_deposit->text(), deposit_typed, cdb_currency->currentData(), ne_rate->text(),
                              export_type->currentData());
}
