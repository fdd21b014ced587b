/*
 * Asks the user for one suspended voucher, copies the identifying values of its row into a kind,
 * and lets ResumeTarget turn that kind into an opener name with arguments. Two openers are called
 * directly with typed parameters, and other names go through TModuleOpeners::Call. A cancelled
 * choice or an empty opener name ends with false before a window is opened.
 */
#include "parts/temp/resumevoucher.h"

#include "invoicing/intvoucher/intvoucherlist.h"
#include "parts/common/partsservices.h"
#include "parts/core/resumetarget.h"
#include "parts/temp/tempchose.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>

bool ResumeSuspendedVoucher(QWidget *owner)
{
    if (!owner)
        owner = QApplication::activeWindow();
    TSuspendedVoucherChoice choice;
    choice.owner = owner;
    if (ChooseSuspendedVoucher(choice) <= 0)
        return false;
    qiro::parts::TSuspendedVoucherKind kind;
    kind.tempHeadId = choice.tempHeadId;
    kind.groupId = choice.prefixGroupId;
    kind.inOut = choice.inOut;
    kind.orderTypeId = choice.orderTypeId;
    kind.invTypeId = choice.invTypeId;
    kind.movetypeId = choice.movetypeId;
    kind.wptypeId = choice.wptypeId;
    kind.originalId = choice.originalId;
    // Only the sign of the sum is passed on: -250 gives true, while 0 and 250 give false.
    kind.negativeSum = choice.qsum.Sign() < 0;
    kind.counter = choice.counter;
    kind.shipmentInvoice = choice.shipmentInvoice;
    // Without a data module the flag keeps the default value of the struct.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        kind.directStockInvoiceAdjustment =
            dm->GetSysParamFlag(QStringLiteral("direct_stock_invoice_adjustment"));
    const qiro::parts::TResumeTarget target = qiro::parts::ResumeTarget(kind);
    if (target.opener.isEmpty())
        return false;
    // The internal voucher's opener shows written vouchers; a draft opens as a draft.
    if (target.opener == QLatin1String("ShowInternalVoucher")) {
        int voucherId = 0;
        OpenInternalVoucher(owner, choice.tempHeadId, voucherId, QString(), true, true, 0);
        return true;
    }
    // A suspended buyer order goes on where it was left, without replaying anything.
    if (target.opener == QLatin1String("OpenBuyerOrderVoucher")) {
        // The outcome comes back in request.opened, so the request must outlive the call.
        TBuyerOrderVoucherRequest request;
        request.owner = owner;
        request.tempHeadId = choice.tempHeadId;
        TPartsServices::OpenBuyerOrderVoucher(request);
        return request.opened;
    }
    return TModuleOpeners::Call(owner, target.opener, target.args, target.area);
}
