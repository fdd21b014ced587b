/*
 * Prepares a tablet check in one pass and saves its header data afterwards. OpenTabletCheck fills
 * the caller's TTabletOpening from a single server reply, settles which checklist and which copy
 * of it to use, then takes the record locks. Each stage depends on the one before, and a false
 * return can leave the struct partly filled. The locks live in that struct, so it has to outlast
 * the check.
 */
#include "frontoffice/checklists/tabletopen.h"

#include "base/langtext.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/checklists/checklistmodel.h"
#include "frontoffice/checklists/wkfchecklist.h"
#include "frontoffice/core/tabletcheck.h"
#include "masterdata/register/masterregister.h"
#include "shell/datamod.h"
#include "shell/recordlock.h"

using namespace qiro::frontoffice;

// Defaulted here rather than in the header, where TRecordLock is only forward-declared: unique_ptr
// needs the complete type to delete it.
TTabletOpening::TTabletOpening() = default;
TTabletOpening::~TTabletOpening() = default;

namespace {

QString toFordText(int id)
{
    switch (id) {
    case 1012747:
        return GetLangText(id, QStringLiteral("Az alvázszám nem 17 jegyű"));
    case 1012748:
        return GetLangText(id, QStringLiteral("Nincs első üzembehelyesés dátum mgadva"));
    default:
        return GetLangText(id, QStringLiteral("Nincs partner panasza"));
    }
}

} // namespace

bool OpenTabletCheck(QWidget *owner, TTabletOpening &o)
{
    const QVariant reply = ChecklistGuiCall("tabletLoadBasicDatas", {o.workOrderId, ChecklistLanguageId()});
    o.basic = ChecklistResultRows(ChecklistReplyMember(reply, "BasicDatas")).value(0);
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool verify = dm && dm->GetSysParamFlag(QStringLiteral("verify_checklist_datas"));
    // The result doubles as a text id: zero passes, anything else selects the message, with
    // unlisted ids falling to the default text.
    if (const int missing = TabletMissingFordData(o.basic, verify)) {
        AppMessageDlg(toFordText(missing), mtWarning, mbOK);
        return false;
    }
    o.checklists = ChecklistResultRows(ChecklistReplyMember(reply, "Checklists"));
    o.tyreBrands = ChecklistResultRows(ChecklistReplyMember(reply, "TyreBrands"));
    o.tyreSizes = ChecklistResultRows(ChecklistReplyMember(reply, "TyreSizes"));
    o.tyreTypes = ChecklistResultRows(ChecklistReplyMember(reply, "TyreTypes"));
    if (o.checklists.isEmpty()) {
        AppMessageDlg(QStringLiteral("Nincsen kiválasztható checklista definíció!"), mtWarning, mbOK);
        return false;
    }
    o.checklistId = o.checklists.size() == 1 ? o.checklists.first().value(QStringLiteral("ID")).toInt()
                                             : ChooseWorkOrderChecklist(owner, o.checklists);
    // Zero or below counts as no choice; nothing has been generated or locked yet.
    if (o.checklistId <= 0)
        return false;
    QVariantMap chosen;
    for (const QVariantMap &row : o.checklists)
        if (row.value(QStringLiteral("ID")).toInt() == o.checklistId)
            chosen = row;
    o.checklistName = chosen.value(QStringLiteral("DESCRIPTION")).toString();
    // An existing copy is reused only when HAS_VALUES is exactly "y"; otherwise the server
    // generates one and returns its id, which the second lock needs.
    o.wkfChecklistId =
        chosen.value(QStringLiteral("HAS_VALUES")).toString() == QLatin1String("y")
            ? chosen.value(QStringLiteral("WKF_CHECKLIST_ID")).toInt()
            : ChecklistGuiCall("tabletGenerateChecklistItems", {o.workOrderId, o.checklistId, ChecklistLanguageId()}).toInt();
    const QString number = o.basic.value(QStringLiteral("WORKFORM_NUMBER")).toString();
    // When the caller holds the order's lock, workOrderLock stays null.
    if (!o.lockHeldByCaller) {
        o.workOrderLock = std::make_unique<TRecordLock>(
            QStringLiteral("WORKFORM"), o.workOrderId, number,
            GetLangText(1004840, QStringLiteral("A munkalap adatait más szerkeszti.")));
        if (!o.workOrderLock->Locked()) {
            o.workOrderLock.reset();
            return false;
        }
    }
    o.checklistLock = std::make_unique<TRecordLock>(
        QStringLiteral("WKF_CHECKLIST"), o.wkfChecklistId, number + QLatin1Char('/') + o.checklistName,
        GetLangText(2002993, QStringLiteral("A checklista adatait más szerkeszti.")));
    if (!o.checklistLock->Locked()) {
        // The order's lock goes at once, not when the window would have closed.
        o.checklistLock.reset();
        // Does nothing if the caller holds the order's lock, which therefore survives this
        // refusal.
        o.workOrderLock.reset();
        return false;
    }
    return true;
}

void SaveTabletData(const TTabletHeaderSave &save)
{
    ChecklistGuiCall("tabletSaveDatas", TabletSaveParams(save));
}
