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
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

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
    for (const char *field :
         {"reconciliation_quantity", "Accept_value_part", "Accept_value_labour", "Accept_value_other"})
        if (TZcxGridDBColumn *column = v.grid->ColumnByFieldName(QLatin1String(field)))
            column->SetVisible(ows);
    for (QWidget *control : {static_cast<QWidget *>(de_send_date), static_cast<QWidget *>(cdb_guar_currency),
                             static_cast<QWidget *>(ne_guar_rate)})
        if (control)
            WfShowWithLabel(control, claim);
    if (grp_export_ows)
        grp_export_ows->setVisible(ows);
    if (v.claimedLabel)
        v.claimedLabel->setVisible(claim);
    for (TZCustomNumEdit *amount : v.claimed)
        if (amount)
            amount->setVisible(claim);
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
