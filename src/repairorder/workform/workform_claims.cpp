// The repair order's warranty claimed from the manufacturer: the order's brand claims it
// through its warranty interface, or the order goes to the online warranty system. The
// warranty sheet then holds a claim head (its lines, send date, currency and the online
// system's group) instead of the internal voucher, and its jobs are checked for what the
// claim needs before they go onto it.

#include "repairorder/workform/workform.h"

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/zextctrls.h"
#include "controls/zgrid.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/core/workformrules.h"
#include "repairorder/workform/warrantyclaimitem.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QDateTime>
#include <QLabel>
#include <QStringList>

using namespace qiro::repairorder;

bool Tworkform_frm::OwsMode() const
{
    return WfOwsClaim(chk_ows);
}

bool Tworkform_frm::ClaimMode() const
{
    return m_state.guarInterfaceType > 0 || OwsMode();
}

void Tworkform_frm::ShowWarrantySheetMode(bool claim)
{
    TPayerSheetView &v = m_payerSheets[3];
    if (!v.grid)
        return;
    const bool ows = claim && OwsMode();
    if (TZcxGridDBColumn *column = v.grid->ColumnByFieldName(QStringLiteral("ITEM_NO")))
        column->SetVisible(claim);
    ApplyClaimColumns(ows, claim && !ows);
    for (QWidget *control : {static_cast<QWidget *>(de_send_date), static_cast<QWidget *>(cdb_guar_currency),
                             static_cast<QWidget *>(ne_guar_rate)})
        if (control)
            WfShowWithLabel(control, claim);
    if (v.claimedLabel)
        v.claimedLabel->setVisible(claim);
    for (TZCustomNumEdit *amount : v.claimed)
        if (amount)
            amount->setVisible(claim);
}

void Tworkform_frm::ApplyClaimColumns(bool owsClaim, bool otherClaim)
{
    // The online system answers with accepted quantities and values and takes the claim
    // through its export; the other claiming systems carry the main item, the send number
    // and the accepted ancillary costs on the line.
    if (TZcxGridDBTableView *grid = m_payerSheets[3].grid) {
        for (const char *field :
             {"reconciliation_quantity", "Accept_value_part", "Accept_value_labour", "Accept_value_other"})
            if (TZcxGridDBColumn *column = grid->ColumnByFieldName(QLatin1String(field)))
                column->SetVisible(owsClaim);
        for (const char *field : {"main_item", "send_ser", "accept_value_dh"})
            if (TZcxGridDBColumn *column = grid->ColumnByFieldName(QLatin1String(field)))
                column->SetVisible(otherClaim);
    }
    if (grp_export_ows)
        grp_export_ows->setVisible(owsClaim);
}

bool Tworkform_frm::WarrantyJobsReady(const QList<int> &jobs)
{
    Tdata_mod *dm = WfDm();
    if (!dm || !TBrand)
        return true;
    // Ford's warranty is prepared only for jobs that carry what its claim needs.
    const bool ford = dm->CurrentBrandName().trimmed().toUpper() == u"FORD" &&
                      TBrand->text().trimmed().toUpper() == u"FORD";
    if (!ford)
        return true;
    for (int job : jobs)
        if (!dm->CheckWarrantyVoucherPrerequisites(job))
            return false;
    return true;
}

bool Tworkform_frm::EnsureClaimHead()
{
    TPayerSheetView &v = m_payerSheets[3];
    int &slot = m_state.sheets[3].tempHeadId;
    // What the online system would refuse is listed at once, one line a problem.
    if (OwsMode()) {
        QStringList problems;
        const QVariant answer = WfCall(QStringLiteral("service.verify_ows_request"), {m_state.workOrderId});
        for (int i = 0; i < JsonCount(answer); ++i) {
            QVariant problem, id, argument;
            JsonGetItem(answer, i, problem);
            JsonGetItem(problem, 0, id);
            JsonGetItem(problem, 1, argument);
            problems << WfFormat(id.toInt(), "%s", {argument.toString()});
        }
        if (!problems.isEmpty()) {
            WfWarn(problems.join(u'\n'));
            return false;
        }
    }
    if (slot > 0 && m_state.claimHead)
        return true;
    const QDateTime repair =
        QDateTime::fromString(WfCall(QStringLiteral("service.get_wkf_repair_date"), {m_state.workOrderId}).toString(),
                              QStringLiteral("yyyy.MM.dd"));
    if (repair.isValid())
        WfSetDate(de_repair_date, repair);
    int head = 0;
    if (!write_guar_temp_head(head, v.costCover ? v.costCover->KeyValue().toInt() : 0,
                              v.memo ? v.memo->toPlainText() : QString(), v.prefix ? v.prefix->text() : QString(),
                              repair, v.creDate ? WfDateTime(v.creDate, nullptr) : QDateTime()))
        return false;
    slot = head;
    m_state.claimHead = true;
    // A new claim is sent on a day still to be given, in a currency the manufacturer sets.
    WfSetDate(de_send_date, QVariant());
    if (cdb_guar_currency)
        cdb_guar_currency->SetKeyValue(0);
    if (ne_guar_rate)
        ne_guar_rate->SetValue(0);
    return true;
}

bool Tworkform_frm::RewriteClaimHead()
{
    TPayerSheetView &v = m_payerSheets[3];
    int head = m_state.sheets[3].tempHeadId;
    if (!write_guar_temp_head(head, v.costCover ? v.costCover->KeyValue().toInt() : 0,
                              v.memo ? v.memo->toPlainText() : QString(), v.prefix ? v.prefix->text() : QString(),
                              WfDateTime(de_repair_date, nullptr), WfDateTime(v.creDate, nullptr)))
        return false;
    m_state.sheets[3].tempHeadId = head;
    return true;
}

bool Tworkform_frm::ClaimLineModifiable() const
{
    Tdata_mod *dm = WfDm();
    const TDataSet *items = m_payerSheets[3].items;
    if (!dm || !m_state.modify || !IsInvoicingStatus(m_state.status) || !m_state.claimHead || !OwsMode() ||
        !WfHasRows(items) || !de_send_date || de_send_date->isHidden())
        return false;
    if (WfHasDate(de_send_date) && !dm->GetSysParamFlag(QStringLiteral("service_use_ows_price")))
        return false;
    if (WfField(items, "WITYPE_ID").toInt() <= 0 && WfField(items, "menutype").toInt() <= 0)
        return false;
    return HasRight(QStringLiteral("guar_req_mod"), false);
}

bool Tworkform_frm::OpenClaimLine(const TDataSet *lines, bool readOnly)
{
    const auto at = [lines](const char *name) { return WfField(lines, name); };
    // What the claim took from the repair order, where the lines carry it apart.
    const auto original = [lines, &at](const char *name, const char *claimed) {
        return lines && lines->FindField(QLatin1String(name)) ? at(name) : at(claimed);
    };
    const int menuType = at("menutype").toInt();
    // A job's heading splits the job's amounts; any other line is a claimed item.
    if (at("itemtype").toInt() == 8 && menuType >= 1 && menuType <= 3)
        return EditWarrantyClaimJobSplit(at("guar_temp_job_id").toInt(), at("job_item_no").toInt(),
                                         at("DESCRIPTION").toString(),
                                         original("original_customer_amount", "customer_amount").toDouble(),
                                         at("customer_amount").toDouble(),
                                         original("original_internal_amount", "internal_amount").toDouble(),
                                         at("internal_amount").toDouble(), readOnly);
    TWarrantyClaimItem item;
    item.tempId = at("TEMP_ID").toInt();
    item.itemNo = at("ITEM_NO").toInt();
    item.itemType = at("WITYPE_ID").toInt();
    // The original values are what the claim took from the repair order; the others are
    // claimed (and the internal voucher's, which are the claim's own here).
    item.unitId = at("UNIT_ID").toInt();
    item.originalUnitId = original("original_unit", "UNIT_ID").toInt();
    item.code = at("ART_NUMBER").toString();
    item.originalCode = original("original_code", "ART_NUMBER").toString();
    // The internal voucher carries the part or labour as the repair order did.
    item.internalCode = lines && lines->FindField(QStringLiteral("intvcode")) ? at("intvcode").toString()
                                                                              : item.originalCode;
    item.description = at("DESCRIPTION").toString();
    item.originalDescription = original("original_description", "DESCRIPTION").toString();
    item.quantity = at("quantyty").toDouble();
    item.originalQuantity = original("original_quantity", "quantyty").toDouble();
    item.listPrice = item.price = at("list_price").toDouble();
    item.originalPrice = original("original_price", "list_price").toDouble();
    item.internalValue = at("VALUE").toDouble();
    item.originalValue = original("original_netto", "VALUE").toDouble();
    item.claimValue = at("claim_value").toDouble();
    item.share = at("q_multiplayer").isNull() ? 100 : at("q_multiplayer").toDouble();
    item.returnPrice = at("ford_return_price").toDouble();
    item.originalReturnPrice = original("original_ford_return_price", "ford_return_price").toDouble();
    item.memo = at("MEMO").toString();
    item.externalInvoiceNumber = at("external_invumber").toString();
    item.technician = at("technician_id").toString();
    item.originalTechnician = original("original_technician_id", "technician_id").toString();
    item.modifyDate = at("modify_date").toDateTime();
    item.modifyUser = at("modify_user_name").toString();
    // The claim head's warranty margin, its currency and the order's labour model; the
    // expense marks go back with every save, so they are the line's own.
    item.partMargin = at("part_margin").toDouble();
    item.currencyId = cdb_guar_currency ? cdb_guar_currency->KeyValue().toInt() : 0;
    item.fcjModelId = dbc_fcj_model ? dbc_fcj_model->KeyValue().toInt() : 0;
    item.expenseHours = !at("expensehours").toString().trimmed().isEmpty();
    item.expenseDays = !at("expensedays").toString().trimmed().isEmpty();
    item.readOnly = readOnly;
    return EditWarrantyClaimItem(item);
}

void Tworkform_frm::ModifyClaimLine()
{
    TDataSet *items = m_payerSheets[3].items;
    const int tempId = WfField(items, "TEMP_ID").toInt();
    if (!OpenClaimLine(items, false))
        return;
    m_payerSheets[3].items->Close();
    m_state.sheets[3].rememberedTempId = tempId;
    RefreshPayerSheet(3, true);
    if (WfHasRows(m_payerSheets[3].items))
        m_payerSheets[3].items->Locate(QStringLiteral("TEMP_ID"), tempId, 0);
}
