// The repair order's check list button: shown where the site keeps check lists, named by
// the brand's check-list master data, usable while the order is open for editing; it opens
// the order's check list, or the tablet vehicle check after the Ford reception checks.

#include "repairorder/workform/workform.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "repairorder/neighbours.h"
#include "repairorder/workform/workformsupport.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"

using namespace qiro::repairorder;

void Tworkform_frm::ShowChecklistButton()
{
    Tdata_mod *dm = WfDm();
    b_checkilist->setVisible(dm && dm->GetSysParamFlag(QStringLiteral("checklists_enabled")));
    if (b_checkilist->isHidden())
        return;
    // The brand's own name of its repair-order check list, else the common one.
    Tbase_datas_modul *base = Tbase_datas_modul::Instance();
    const QString caption = base ? base->ChecklistMasterdataValue(QStringLiteral("FUNCTION_NAME_REPAIR_ORDER")) : QString();
    b_checkilist->setText(caption.isEmpty() ? WfText(2001960, "Checklista") : caption);
}

void Tworkform_frm::b_checkilistClick()
{
    Tdata_mod *dm = WfDm();
    if (!dm || m_state.workOrderId <= 0)
        return;
    if (dm->GetSysParamInt(QStringLiteral("SYSTEM_TYPE")) == 5) {
        TWorkOrderChecklist request;
        request.owner = this;
        request.workOrderId = m_state.workOrderId;
        request.editable = m_state.status < 12;
        request.licencePlate = eb_lic_plate_num->text();
        request.adviserName = dbc_advice->Text();
        request.workOrderNumber = e_wkf_number->text();
        request.mileage = QString::number(static_cast<qint64>(ce_kmno->Value()));
        request.carType = TType->text();
        request.vin = eb_vin->text();
        TRepairOrderNeighbours::ShowWorkOrderChecklist(request);
        return;
    }
    // The Ford tablet check needs the full VIN, the first registration and the complaint.
    if (TBrand->text().trimmed().toUpper() == u"FORD") {
        if (eb_vin->text().trimmed().length() != 17) {
            WfWarn(WfText(1012747, "Az alvázszám nem 17 jegyű"));
            return;
        }
        if (!WfHasDate(de_firstinstall)) {
            WfWarn(WfText(2212221, "Nincs első üzembehelyesés dátum mgadva"));
            return;
        }
        if (mCustomerMemo->toPlainText().trimmed().isEmpty()) {
            WfWarn(WfText(1012749, "Nincs partner panasza"));
            return;
        }
    }
    TRepairOrderNeighbours::ShowTabletCheck(this, m_state.workOrderId, b_checkilist->text(), m_state.modify);
    // The check writes what it read on the vehicle into the order: its head is read again.
    read_workform(QVariant());
    RefreshWorkformJobs(QVariant(), false, false, true);
}
