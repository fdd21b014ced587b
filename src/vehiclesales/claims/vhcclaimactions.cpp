// The row actions of the claims list. Each row is worked on focused, under its record
// lock; a scope guard gives the lock back on every way out of the row, also when an error
// ends the action. An action that ends early leaves the list as it was (the rows done so
// far are changed on the server); one that went through every row reloads it.

#include "vehiclesales/claims/vhcclaimframe.h"
#include "base/clock.h"

#include "admin/mixedlog.h"
#include "base/format.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "base/rpcmessage.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/globaldata.h"
#include "invoicing/sell/sellform.h"
#include "invoicing/storno/stornomemo.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/zizdm.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QDate>
#include <QScopeGuard>

using namespace qiro::vhcclaim;

namespace {

// The literals in this file contain accented letters, so they are decoded as UTF-8 before they go
// to GetLangText with their id.
QString vaText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Locking, unlocking and the history log share this name. A lock and its release must name the
// same table and id, so both take it from here.
const QString kClaimTable = QStringLiteral("VHC_CLAIM");

// Runs one of the claim procedures on the vehicle module's procedure component.
TZRpcClientDBStoredProc &vaProc(const char *name, const QList<QPair<QString, QVariant>> &inputs)
{
    // The result is a reference to the module's component, not a copy. Set it up, run it and read
    // its outputs before the next vaProc call, which gives the same component another name and
    // other inputs.
    TZRpcClientDBStoredProc &sp = TdmVHC::Instance()->stpCommon();
    sp.SetStoredProcName(QLatin1String(name));
    SetVhcProcInputs(sp, inputs);
    return sp;
}

} // namespace

// Returns the row indexes an action works on, in ascending order: a selection of 7, 2 and 5 comes
// back as 2, 5, 7. The list is returned by value, so the actions can move the focus while they
// loop over it. A closed or empty dataset gives an empty list, and the loops then do nothing.
QList<int> TfrmVhcClaimFrame::actionRows() const
{
    if (!mdSearch->Active() || mdSearch->IsEmpty())
        return {};
    QList<int> rows = StandAlone ? tvSearch->SelectedRows() : QList<int>();
    // Without a selection, and also when the frame is not StandAlone, the focused row is used. A
    // negative index means that no row has the focus.
    if (rows.isEmpty() && tvSearch->FocusedRowIndex() >= 0)
        rows << tvSearch->FocusedRowIndex();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Reads from the dataset's current record, not from a row passed in. That is why the loops set the
// focused row before they read, lock or change anything.
QVariant TfrmVhcClaimFrame::rowValue(const char *field) const
{
    return mdSearch->FieldByName(QLatin1String(field))->Value();
}

// Own order number : description (plan amount), the line the questions name a row by.
QString TfrmVhcClaimFrame::rowDetailLine() const
{
    // The multi-argument arg() fills all places in one pass, so a percent sign inside a
    // description is not taken for another place. An amount of 1234.5 is written as 1234.50, with
    // a decimal point whatever the locale.
    return QStringLiteral("%1 : %2 (%3 %4)")
        .arg(rowValue("OWN_ORDER_NUMBER").toString(), rowValue("DESCRIPTION").toString(),
             vaText(2205892, "Terv összeg (NE)"), QString::number(rowValue("NETTO_PRICE").toDouble(), 'f', 2));
}

// Returns false when the record cannot be locked and also when there is no data module. The row
// loops treat both as the end of the whole action, not as a row to skip.
bool TfrmVhcClaimFrame::lockRow()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString info = vaText(2204589, "UGK visszatérítés zárolás: ") + QLatin1Char('"') +
                         rowValue("OWN_ORDER_NUMBER").toString() + QLatin1Char('"');
    return dm && dm->LockRecord(kClaimTable, rowValue("CLAIM_ID").toInt(), info,
                                vaText(2204590, "A kiválasztott UGK visszatérítést más szerkeszti !"));
}

// Takes the claim id from the row that is current at the time of the call. The focus must
// therefore not move, nor the list be reloaded, between lockRow and this call, or another claim's
// id would be released.
void TfrmVhcClaimFrame::unlockRow()
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->UnlockRecord(kClaimTable, rowValue("CLAIM_ID").toInt());
}

void TfrmVhcClaimFrame::reloadAfterAction()
{
    Reload();
    if (isVisible())
        tvSearch->setFocus();
}

// Mode 0 creates a claim, mode 1 changes the current one and mode 2 shows it. Showing changes
// nothing, so it skips both change callbacks and the reload. The callbacks are optional and are
// tested before use.
void TfrmVhcClaimFrame::openRecordDialog(int mode)
{
    if (mode != 2 && m_beforeChange)
        m_beforeChange(true);
    TVhcClaimRecordEdit request;
    request.owner = this;
    request.mode = mode;
    // A new claim has no id yet, so 0 is passed instead of the id of the row that happens to be
    // current.
    request.claimId = mode == 0 ? 0 : CurrentClaimId;
    request.language = ZizLanguageId();
    request.chooser = ChooserFlag;
    request.engineNumber = EngineNumber;
    request.ownOrderNumber = cmbeOwnOrderNo->text();
    request.basicDataId = cmbeOwnOrderNo->CustomValue().toString();
    request.claimCostKind = ClaimCostKind;
    request.vehicleKind = VehicleKind;
    request.standAlone = StandAlone;
    // A dialog that returns false leaves the list unread and m_afterChange uncalled.
    if (TVehicleSalesServices::EditVhcClaimRecord(request) && mode != 2) {
        Reload();
        // The search has to follow Reload, because it looks for the claim among the freshly read
        // rows. The buttons are updated once the record has been found.
        if (request.claimId > 0 && mdSearch->Active() &&
            mdSearch->Locate(QStringLiteral("CLAIM_ID"), request.claimId, {}))
            UpdateButtons();
        if (m_afterChange)
            m_afterChange(true, true);
    }
    tvSearch->setFocus();
}

void TfrmVhcClaimFrame::btnNewClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The button state is tested here too, so a call that does not come from a click on the button
    // is held to the same condition. The right is checked last, when the cheaper tests have
    // passed.
    if (btnNew->isVisible() && btnNew->isEnabled() && dm && dm->CheckRight(QStringLiteral("ncar_func_claim_insert")))
        openRecordDialog(0);
}

void TfrmVhcClaimFrame::btnModifyClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (btnModify->isVisible() && btnModify->isEnabled() && dm &&
        dm->CheckRight(QStringLiteral("ncar_func_claim_update")))
        openRecordDialog(1);
}

void TfrmVhcClaimFrame::btnShowClick()
{
    // Viewing needs no right check here, unlike creating and changing.
    if (btnShow->isEnabled())
        openRecordDialog(2);
}

// Switches the status of the rows: an open claim is closed and a closed one is reopened. The first
// question covers the whole action; each closed row then asks again before it is reopened. With
// one open and one closed row, the first is closed at once and the second waits for its own
// answer.
void TfrmVhcClaimFrame::btnCloseStatusClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!btnCloseStatus->isVisible() || !btnCloseStatus->isEnabled() || !dm ||
        !dm->CheckRight(QStringLiteral("ncar_func_claim_update")))
        return;
    if (AppMessageDlg(vaText(2204587, "Biztos, hogy lezárja a kijelölt igényt?"), mtConfirmation, mbYes | mbNo,
                      mbNo) != mrYes)
        return;
    for (int row : actionRows()) {
        tvSearch->SetFocusedRowIndex(row);
        // Any non-empty STATUS counts as closed, not just the "y" written below.
        const bool closed = !rowValue("STATUS").toString().isEmpty();
        // Answering No skips this row and goes on with the next. The question comes before the
        // lock, so the record is not held while the user decides.
        if (closed && AppMessageDlg(vaText(2204588, "Biztos, hogy visszanyitja a kijelölt igényt?") +
                                        QLatin1Char('\n') + rowDetailLine(),
                                    mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
            continue;
        if (!lockRow())
            return;
        // Created after the lock has succeeded, so a refused lock is never released from here. It
        // is local to the loop body and therefore runs before the next row takes the focus.
        const auto unlock = qScopeGuard([this] { unlockRow(); });
        const QString guid = rowValue("CLAIM_GUID").toString();
        try {
            // Reopening passes a null of string type, closing passes "y". Both branches are
            // wrapped in QVariant because the conditional needs one common type.
            vaProc("vhc_claim_pck.update_vhc_claim_status",
                   {{QStringLiteral("pID"), rowValue("CLAIM_ID").toInt()},
                    {QStringLiteral("pGUID"), guid},
                    {QStringLiteral("pSTATUS"), closed ? QVariant(QMetaType::fromType<QString>()) : QVariant(QStringLiteral("y"))},
                    {QStringLiteral("pSYNC"), QStringLiteral("y")}})
                .ExecProc();
        } catch (const EZClientDBError &e) {
            // A database error is reported and the loop goes on, so one failing row does not keep
            // the others from being switched.
            TZGlobalData::Instance()->ShowMessage(QStringLiteral("Error! vhc_claim_pck.update_vhc_claim_status: ") +
                                                  e.Message());
            ShowProgramError(QStringLiteral("Error! UPDATE VHC_CLAIM - SET STATUS for GUID: \"%1\"").arg(guid));
        }
    }
    reloadAfterAction();
}

void TfrmVhcClaimFrame::btnCreateVoucherClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!btnVoucher->isVisible() || !btnVoucher->isEnabled() || !dm ||
        !dm->CheckRight(QStringLiteral("ncar_func_claim_update")))
        return;
    const int answer = AppMessageDlg(vaText(2206005, "Date of the document will be the final invoice date ?"),
                                     mtConfirmation, mbYes | mbNo | mbCancel, mbYes);
    if (answer != mrYes && answer != mrNo)
        return;
    // If the answer is Yes, this stays a null of date-time type and the memo stays empty, so the
    // procedure receives no date from here.
    QVariant date(QMetaType::fromType<QDateTime>());
    QString memo;
    if (answer == mrNo) {
        TStornoMemoArgs args;
        // The dialog starts from the server's date, so a wrong clock on the workstation does not
        // affect it.
        args.performDate = dm->GetServerDateTime().date();
        if (!AskStornoMemo(this, args))
            return;
        // The date and memo are asked for once and apply to all rows of this run. The time part is
        // set to midnight.
        date = QDateTime(args.performDate, QTime(0, 0));
        memo = args.memo;
    }
    for (int row : actionRows()) {
        tvSearch->SetFocusedRowIndex(row);
        if (!lockRow())
            return;
        const auto unlock = qScopeGuard([this] { unlockRow(); });
        const QString order = rowValue("OWN_ORDER_NUMBER").toString();
        // A deleted claim ends the whole action, whereas the procedure errors handled below warn
        // and let the next row run.
        if (rowValue("CLAIM_KIND_ID").toInt() == ClaimDeleted) {
            AppMessageDlg(vaText(2206006, "This claim was deleted, voucher didn´t be created") + QLatin1Char('\n') +
                              rowDetailLine(),
                          mtWarning, mbOK);
            return;
        }
        const int book = rowValue("BOOK_ID").toInt();
        try {
            vaProc("VHC_CLAIM_PCK.generate_vhc_claim_int_voucher",
                   {{QStringLiteral("pCLAIM_ID"), rowValue("CLAIM_ID").toInt()},
                    {QStringLiteral("pGUID"), rowValue("CLAIM_GUID").toString()},
                    {QStringLiteral("pBOOK_ID"), VhcIdOrNull(book)},
                    {QStringLiteral("pVHC_TYPE"), QStringLiteral("N")},
                    {QStringLiteral("pVOUCHER_DATE"), date},
                    {QStringLiteral("pVOUCHER_MEMO"), memo},
                    {QStringLiteral("pCOMMIT"), QStringLiteral("y")}})
                .ExecProc();
        } catch (const EZClientDBError &e) {
            const QString message = e.Message();
            switch (Tdata_mod::ExtractOraErrorCode(message)) {
            case -20014: {
                // The closing date stands one blank after "ORA-20014:".
                const QString marker = QStringLiteral("ORA-20014:");
                // The marker is 10 characters long. If it starts at 0, the blank is at 10 and the
                // date takes 11 to 20, so the message needs at least 21 characters. In a shorter
                // message, or one without the marker, the date stays empty and the warning appears
                // without it.
                const qsizetype at = message.indexOf(marker);
                const QString closing =
                    at >= 0 && message.size() >= at + marker.size() + 11 ? message.mid(at + marker.size() + 1, 10)
                                                                         : QString();
                AppMessageDlg(FormatB(vaText(2206020, "%s close date %s!"), {order, closing}), mtWarning, mbOK);
                break;
            }
            case -20013:
                AppMessageDlg(FormatB(vaText(2206021, "Vehicle %s was not invoiced!"), {order}), mtWarning, mbOK);
                break;
            case -20012:
                Tdata_mod::ShowOraErrorFormatted(message, -20012, 2206010, message);
                break;
            case -20011:
                Tdata_mod::ShowOraErrorFormatted(message, -20011, 2206011, message);
                break;
            default:
                // An unexpected code is passed on with the original exception, which ends the
                // action.
                throw;
            }
        }
    }
    reloadAfterAction();
}

// Recalculates by order number, not by row, so it uses neither actionRows nor a record lock. An
// error from the procedure is not caught here and skips both the reload and m_afterChange.
void TfrmVhcClaimFrame::miImporterDealerClaimsRecalcClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (StandAlone || !dm || !dm->CheckRight(QStringLiteral("ncar_func_claim_insert")))
        return;
    if (m_beforeChange)
        m_beforeChange(true);
    vaProc("VHC_CLAIM_PCK.calc_importer_pricelist_claims",
           {{QStringLiteral("pOWN_ORDER_NUMBER"), cmbeOwnOrderNo->text()}})
        .ExecProc();
    Reload();
    if (m_afterChange)
        m_afterChange(true, true);
    tvSearch->setFocus();
}

// Collects approved claims of one customer under a common head and opens the invoice form for it.
// The customer is the first non-zero one in row order: with customers 0, 12, 15, 12, the second
// and fourth rows are taken if they are approved.
void TfrmVhcClaimFrame::miImporterDealerClaimsInvoiceClick()
{
    const QList<int> rows = actionRows();
    int partner = 0;
    for (int row : rows) {
        tvSearch->SetFocusedRowIndex(row);
        if ((partner = rowValue("CUSTOMER_ID").toInt()) != 0)
            break;
    }
    int head = 0;
    for (int row : rows) {
        tvSearch->SetFocusedRowIndex(row);
        if (rowValue("CUSTOMER_ID").toInt() != partner || rowValue("CLAIM_KIND_ID").toInt() != ClaimApproved)
            continue;
        if (!lockRow())
            return;
        const auto unlock = qScopeGuard([this] { unlockRow(); });
        const int claimId = rowValue("CLAIM_ID").toInt();
        try {
            // The head is created with the first row that gets this far and reused by the later
            // ones. If creating it fails with one of the two handled codes, head stays 0 and the
            // next matching row tries again.
            if (head == 0) {
                TZRpcClientDBStoredProc &sp =
                    vaProc("VHC_CLAIM_PCK.insert_out_move_temp_head", {{QStringLiteral("pCLAIM_ID"), claimId}});
                // The output parameter has to be declared before ExecProc so that the new id can
                // be returned in it.
                sp.ParamByName(QStringLiteral("pHEAD_ID")) = {QStringLiteral("pHEAD_ID"), ftInteger,
                                                              qiro::ParamType::Output, QVariant()};
                sp.ExecProc();
                // The id is read now because the item call below sets up the same component again.
                const qiro::Param *out = sp.Params().findParam(QStringLiteral("pHEAD_ID"));
                head = out ? out->value.toInt() : 0;
                if (head == 0)
                    return;
            }
            vaProc("VHC_CLAIM_PCK.insert_out_move_temp_item",
                   {{QStringLiteral("pCLAIM_ID"), claimId}, {QStringLiteral("pHEAD_ID"), head}})
                .ExecProc();
        } catch (const EZClientDBError &e) {
            const int code = Tdata_mod::ExtractOraErrorCode(e.Message());
            if (code != -20012 && code != -20011)
                throw;
            Tdata_mod::ShowOraErrorFormatted(e.Message(), code, code == -20012 ? 2206010 : 2206011, e.Message());
        }
    }
    // The row locks have been given back by now, since each guard ended with its pass through the
    // loop. Without a head there is nothing to invoice and just the reload follows.
    if (head > 0) {
        int invoiceId = 0;
        ShowSellInvoice(this, head, invoiceId, QString(), true, true, false, false, false, false, 0, false, false,
                        QString());
    }
    reloadAfterAction();
}

// Serves both decisions; the flag alone chooses between approved and refused. Rows in any other
// state are passed over before a lock is requested, so they cannot stop the run.
void TfrmVhcClaimFrame::miApproveClick(bool approve)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(QStringLiteral("ncar_func_claim_update")))
        return;
    for (int row : actionRows()) {
        tvSearch->SetFocusedRowIndex(row);
        // Only a claim awaiting its decision gets one.
        if (rowValue("CLAIM_KIND_ID").toInt() != ClaimAwaiting)
            continue;
        if (!lockRow())
            return;
        const auto unlock = qScopeGuard([this] { unlockRow(); });
        SetVhcClaimKind(rowValue("CLAIM_ID").toInt(), approve ? ClaimApproved : ClaimRefused);
    }
    reloadAfterAction();
}

void TfrmVhcClaimFrame::btnHistoryClick()
{
    // Without a current claim there is no id to look up, so nothing opens.
    if (CurrentClaimId > 0)
        ShowMixedLog(kClaimTable, CurrentClaimId, rowDetailLine());
}

void TfrmVhcClaimFrame::btnPrintClick()
{
    ShowGridExportPrint(this, tvSearch, vaText(2204549, "UGK visszaigénylések"), CriteriaText, true, true);
}

void TfrmVhcClaimFrame::btnShowCardClick()
{
    if (!StandAlone || CurrentClaimId <= 0)
        return;
    const QString order = rowValue("OWN_ORDER_NUMBER").toString();
    // Kind 1 opens the new-car deal card; every other value opens the used vehicle card.
    if (VehicleKind == 1) {
        TNcarDealCardRequest request;
        request.owner = this;
        request.ownOrderNumber = order;
        request.page = 2;
        request.dealState = rowValue("CUSTOMER_STATUS").toInt();
        request.kind = QStringLiteral("new");
        TVehicleSalesServices::ShowNcarDealCard(request);
    } else {
        TVehicleSalesServices::OpenUsedVehicleCard(this, order);
    }
    // The list is read again after the card call returns, so claim changes made by then show up.
    Reload();
}
