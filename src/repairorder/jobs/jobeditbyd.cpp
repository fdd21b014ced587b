// The job editor's BYD and Mercedes XENTRY data: the BYD repair type by the pay type's
// kind, the BYD warranty refusal of a VIN, the BYD job id with the sync and the job's BYD
// attachments; the XENTRY classification, defect key and the standing-vehicle box.

#include "repairorder/jobs/jobedit.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "invoicing/invoicingwidgets.h"
#include "repairorder/jobs/bydattachments.h"
#include "repairorder/jobs/jobclaims.h"
#include "repairorder/jobs/jobdata.h"
#include "repairorder/repairorder.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "workshop/wsdata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace qiro::repairorder;
using namespace qiro::workshop;

namespace {

QString jbText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Rows with `code` and `description` into a combo keyed by the code, an empty entry first.
void jbFillCodes(QComboBox *combo, const QVariant &reply)
{
    // Signals stay blocked while the list is rebuilt, since clearing it and adding the first entry
    // both change the current index and would run any handler connected to that change.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItem(QString(), QString());
    TZRpcClientDBQuery rows;
    rows.LoadJsonResult(reply);
    for (rows.First(); !rows.Eof(); rows.Next())
        combo->addItem(JobFieldValue(&rows, "description").toString(), JobFieldValue(&rows, "code").toString());
    if (TZCustomRequiredField *mark = GetRequiredField(combo))
        mark->UpdateMark();
}

// A code that is not in the list gives -1 from findData, which is raised to 0, so the combo falls
// back to the empty entry that jbFillCodes puts first.
void jbSelectCode(QComboBox *combo, const QString &code)
{
    {
        const QSignalBlocker block(combo);
        combo->setCurrentIndex(std::max(0, combo->findData(code)));
    }
    // The required mark follows the value set here too.
    if (TZCustomRequiredField *mark = GetRequiredField(combo))
        mark->UpdateMark();
}

} // namespace

// Takes the next free grid row in `row` and hands it back advanced by three: service category, BYD
// job id and defect key.
void Tjobedit_frm::CreateManufacturerControls(QGridLayout *job, int &row)
{
    l_srv_category = new QLabel(jbText(1011478, "Szerviz kategória"), p_job);
    cdb_byd_repair_type = new QComboBox(p_job);
    cdb_byd_repair_type->setObjectName(QStringLiteral("cdb_byd_repair_type"));
    qiro::invoicing::MarkRequired(cdb_byd_repair_type);
    cdb_xentry_class = new QComboBox(p_job);
    cdb_xentry_class->setObjectName(QStringLiteral("cdb_xentry_class"));
    auto *types = new QHBoxLayout;
    types->addWidget(cdb_byd_repair_type);
    // Both combos share one grid cell under the same caption; SetupManufacturerData shows at most
    // one of them.
    types->addWidget(cdb_xentry_class);
    job->addWidget(l_srv_category, row, 0);
    job->addLayout(types, row++, 1, 1, 3);
    p_byd = new QWidget(p_job);
    p_byd->setObjectName(QStringLiteral("p_byd"));
    e_byd_order_no = new QLineEdit(p_byd);
    e_byd_order_no->setObjectName(QStringLiteral("e_byd_order_no"));
    e_byd_order_no->setMaxLength(30);
    e_byd_order_no->setReadOnly(true);
    b_send_byd = WsButton(p_byd, "b_send_byd", 0, QStringLiteral("BYD munkalap szinkron"));
    auto *byd = new QHBoxLayout(p_byd);
    byd->setContentsMargins(0, 0, 0, 0);
    byd->addWidget(new QLabel(QStringLiteral("BYD munka azonosító:"), p_byd));
    byd->addWidget(e_byd_order_no, 1);
    byd->addWidget(b_send_byd);
    job->addWidget(p_byd, row++, 0, 1, 4);
    l_xentry_defect = new QLabel(jbText(2205104, "Hiba kód"), p_job);
    e_xentry_defect = new QLineEdit(p_job);
    e_xentry_defect->setObjectName(QStringLiteral("e_xentry_defect"));
    e_xentry_defect->setMaxLength(30);
    job->addWidget(l_xentry_defect, row, 0);
    job->addWidget(e_xentry_defect, row++, 1);
    b_byd_attachments = WsButton(this, "b_byd_attachments", 0, QStringLiteral("BYD csatolmányok"));
    // These stay hidden until SetupManufacturerData finds that the request calls for them.
    for (QWidget *w : {static_cast<QWidget *>(l_srv_category), static_cast<QWidget *>(cdb_xentry_class),
                       static_cast<QWidget *>(l_xentry_defect), static_cast<QWidget *>(e_xentry_defect)})
        w->hide();
    connect(b_send_byd, &QPushButton::clicked, this, [this] { b_send_bydClick(); });
    connect(b_byd_attachments, &QPushButton::clicked, this, [this] { b_byd_attachmentsClick(); });
}

// Asks the BYD interface only for pay types 3 and 5, and only when the job already has an original
// pay type to return to. On a refusal the combo is back on that original type when false is
// returned, so the caller must not go on with the refused value.
bool Tjobedit_frm::BydPayTypeAllowed(int payType)
{
    if (!m_bydMode || m_originalPayType <= 0 || (payType != 5 && payType != 3))
        return true;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("vin"), m_request ? m_request->vin : QString());
    JsonPut(doc, QStringLiteral("site_id"), WsSiteId());
    const QVariant answer = WsCall(QStringLiteral("BydDmsInterface.verify_no_warranty_vin"), {doc});
    if (answer.toInt() == 0)
        return true;
    WsMessage(0, QStringLiteral("Erre az alvázszámra nem lehet garanciális igényt benyújtani!"));
    JobSelect(cdb_job_paytype, m_originalPayType);
    return false;
}

// Remembers the kind along with the list, because BydPayTypeChanged compares against it to decide
// on a reload. Refilling drops the current selection, so a caller that wants a type chosen must
// select it afterwards.
void Tjobedit_frm::LoadBydRepairTypes(const QString &kind)
{
    m_bydKind = kind;
    jbFillCodes(cdb_byd_repair_type, WsCall(QStringLiteral("BydDmsInterface.get_repairType"), {kind}));
}

void Tjobedit_frm::BydPayTypeChanged(int payType)
{
    if (!m_bydBoxShown)
        return;
    // Pay types 3 and 5 make a claim and every other value a repair, so a change from 3 to 5 keeps
    // the kind, the loaded list and the chosen repair type.
    const QString kind = payType == 3 || payType == 5 ? QStringLiteral("claim") : QStringLiteral("repair");
    if (!m_bydKind.isEmpty() && kind != m_bydKind && m_originalPayType > 0 && RepairOrderOwner() && m_items) {
        // Normed labour on the order keeps the kind of its final voucher.
        int normed = 0;
        // The count walks the item dataset itself, so the current record is noted first and put
        // back afterwards; otherwise the focused item would move to the end.
        const int at = m_items->RecNo();
        for (m_items->First(); !m_items->Eof(); m_items->Next())
            if (JobFieldValue(m_items, "CAT_ID").toInt() == 2)
                ++normed;
        if (at > 0)
            m_items->SetRecNo(at);
        // One such item is enough to refuse the change. Returning here leaves m_bydKind and the
        // repair type list as they were, matching the pay type that is put back.
        if (normed > 0) {
            WsMessage(0, QStringLiteral("Már vannk normázott munka tételek, a végbizonylat típusát nem módosíthatja"));
            JobSelect(cdb_job_paytype, m_originalPayType);
            return;
        }
    }
    if (!m_bydMode || (!m_bydKind.isEmpty() && kind == m_bydKind))
        return;
    LoadBydRepairTypes(kind);
    // Without a valid first install date a default is preselected after the reload: SQWX for a
    // claim, PSM for a repair. If the new list lacks that code, the empty entry stays selected.
    if (RepairOrderOwner() && !m_owner->FirstInstallDate().isValid())
        jbSelectCode(cdb_byd_repair_type, payType == 5 || payType == 3 ? QStringLiteral("SQWX") : QStringLiteral("PSM"));
}

void Tjobedit_frm::SetupManufacturerData()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const JobEditRequest &r = *m_request;
    // The XENTRY defect key stands where no claim tab asks for the defect code.
    const bool defectKey = r.xentryLinked && r.mercedesBrand && p_claims->Tab() == TJobClaimTab::None;
    if (defectKey) {
        e_xentry_defect->setText(r.warrantyCode);
        e_xentry_defect->show();
        l_xentry_defect->show();
    }
    chk_repairpaused->setVisible(r.xentryLinked);
    // The classification needs a Mercedes job without a service measure type and the XENTRY
    // interface present. When it applies, it takes the place of the BYD repair type.
    const bool xentryBox = r.mercedesBrand && r.serviceMeasureType.isEmpty() && dm &&
                           dm->CheckInterface(QStringLiteral("MercedesXentryDmsInterface"));
    cdb_xentry_class->setVisible(xentryBox);
    if (xentryBox) {
        jbFillCodes(cdb_xentry_class, WsCall(QStringLiteral("MercedesXentryDmsInterface.get_job_classification")));
        // The saved classification can be selected only once the list is filled, as the lookup
        // searches the loaded entries.
        jbSelectCode(cdb_xentry_class, r.classification);
        if (r.xentryLinked)
            qiro::invoicing::MarkRequired(cdb_xentry_class);
    }
    m_bydBoxShown = m_bydMode;
    cdb_byd_repair_type->setVisible(m_bydMode && !xentryBox);
    if (m_bydMode && !xentryBox) {
        const int pay = PayType();
        // A kind already set means the list is loaded, so it is not fetched again. With no pay
        // type yet the list stays empty until one is chosen.
        if (pay > 0 && m_bydKind.isEmpty()) {
            LoadBydRepairTypes(pay == 3 || pay == 5 ? QStringLiteral("claim") : QStringLiteral("repair"));
            jbSelectCode(cdb_byd_repair_type, QString());
        }
        // The saved repair type goes in only where nothing is selected, index -1 or the empty
        // entry at 0, so a type already chosen is kept.
        if (cdb_byd_repair_type->currentIndex() <= 0 && !m_bydKind.isEmpty())
            jbSelectCode(cdb_byd_repair_type, r.repairType);
    }
    l_srv_category->setVisible(xentryBox || (m_bydMode && !xentryBox));
}

bool Tjobedit_frm::VerifyXentryDefectKey()
{
    const QString key = e_xentry_defect->text();
    // An empty key passes, as do 7 and 9 characters, while 8 is refused. Visibility is asked
    // relative to this window, so the check does not depend on the window itself being on screen.
    if (!m_xentryLinked || !e_xentry_defect->isVisibleTo(this) || key.isEmpty() || key.size() == 7 || key.size() == 9)
        return true;
    WsMessage(0, QStringLiteral("A %s mezőnek 7 vagy 9 karakteresnek kell lennie, kérjük módosítsa, ezt követően "
                                "küldhető a XENTRY rendszerbe")
                     .replace(QStringLiteral("%s"), l_xentry_defect->text()));
    e_xentry_defect->setFocus();
    return false;
}

// Sends the type under m_jobId, so a new job must have its id before this runs. With the empty
// entry selected an empty repair type is sent.
void Tjobedit_frm::WriteJobByd()
{
    if (!m_bydMode)
        return;
    QVariant doc;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("job_id"), m_jobId);
    JsonPut(doc, QStringLiteral("repair_type"), cdb_byd_repair_type->currentData().toString());
    WsCall(QStringLiteral("BydDmsInterface.write_job_byd"), {doc});
}

void Tjobedit_frm::b_send_bydClick()
{
    // The sync goes through the owner, so the button does nothing when the editor was not opened
    // from a repair order.
    if (RepairOrderOwner())
        m_owner->SendRepairOrderToByd(m_jobId);
}

void Tjobedit_frm::b_byd_attachmentsClick()
{
    // The description is passed as it stands in the field, including edits not yet saved.
    ShowBydJobAttachments(e_description->text(), m_jobId);
}
