#include "frontoffice/checklists/checklistdefs.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "frontoffice/checklists/checklistmodel.h"
#include "rpc/rpcdataset.h"

#include <QCheckBox>
#include <QGridLayout>

using qiro::masterdata::TFieldKind;
using qiro::masterdata::TRegisterColumn;
using qiro::masterdata::TRegisterDef;
using qiro::masterdata::TRegisterField;

namespace {

TRegisterField cdField(const char *name, const char *listField, int labelId, const char *label,
                       TFieldKind kind = TFieldKind::Edit)
{
    TRegisterField f{QLatin1String(name), QLatin1String(listField), QString(), labelId, QString::fromUtf8(label), kind};
    return f;
}

TRegisterField cdNameField()
{
    TRegisterField f = cdField("e_name", "DESCRIPTION", 1000053, "Name");
    f.maxLength = 50;
    f.requiredTextId = 1000275;
    f.requiredText = QStringLiteral("Description required!");
    f.firstFocus = true;
    return f;
}

} // namespace

namespace qiro::frontoffice {

const TRegisterDef &ChecklistsRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("Checklist_frm"), 2001941, QStringLiteral("Checklisták"), QString());
        d.SetTable(QLatin1String(kChecklistLock), QStringLiteral("Checklist"), QStringLiteral("checklist_id"),
                   QStringLiteral("CHECKLIST_ID"));
        d.listSql = {QStringLiteral("select 1 from dual")};
        d.columns = {{QStringLiteral("DESCRIPTION"), 0, QStringLiteral("Name"), true},
                     {QStringLiteral("DEFINITION_FILE_NAME"), 0, QStringLiteral("Definíciót tartalmazó file")},
                     {QStringLiteral("DEF"), 0, QStringLiteral("Def")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.viewRight = QStringLiteral("service_params_view");
        d.editRight = QStringLiteral("service_params");
        d.SetDialog(QStringLiteral("Checklist_insupd_frm"), {2001942, 2001943, 2001944},
                    {QStringLiteral("Chcecklist adatai"), QStringLiteral("Chcecklist adatai"),
                     QStringLiteral("Chcecklist adatai")},
                    QString());
        TRegisterField brand = cdField("dbc_brand", "BRAND_ID", 2102554, "Márka", TFieldKind::Lookup);
        brand.lookupSql = QStringLiteral("select brand_id, brand from ncar_brand order by 2");
        TRegisterField kind = cdField("rg_sablon_kind", "SABLON_KIND", 0, "Sablon", TFieldKind::Integer);
        // Kind k is the k-th choice; anything below the first is the first.
        kind.minimum = 1;
        kind.maximum = 2;
        d.fields = {cdNameField(), cdField("e_memo", "MEMO", 1000064, "Memo", TFieldKind::Memo), brand,
                    cdField("e_sablon_code", "SABLON_CODE", 0, "Sablon kód"), kind};
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.loadList = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            OpenChecklistList(q, f.cbx_deleted_too->isChecked());
        };
        d.hooks.setupWindow = [](TMasterRegisterForm &f) {
            f.AddButton("b_default", 0, QStringLiteral("Alapértelmezett"), [&f] {
                if (!f.HasCurrentRow())
                    return;
                try {
                    SetDefaultChecklist(f.currentId);
                } catch (const std::exception &e) {
                    qiro::masterdata::ShowRegisterError(&f, e);
                }
                f.RefreshList();
            });
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            dlg.SetFieldVisible(QStringLiteral("e_sablon_code"), false);
            dlg.SetFieldVisible(QStringLiteral("rg_sablon_kind"), false);
            auto *reasons = new TZButton(GetLangText(0, QStringLiteral("Elutasítási okok")), dlg.pnl_edit);
            reasons->setObjectName(QStringLiteral("b_denial_reasons"));
            reasons->setEnabled(dlg.recordId > 0);
            dlg.editLayout->addWidget(reasons, dlg.editLayout->rowCount(), 1);
            QObject::connect(reasons, &QPushButton::clicked, &dlg,
                             [&dlg] { ShowChecklistDenialReasons(dlg.recordId); });
        };
        // The name is one checklist's only: the same name in the dialog's language is refused.
        d.hooks.validateLast = [](TMasterEditDialog &dlg) {
            const int found = FindChecklistByName(dlg.Text(QStringLiteral("e_name")));
            if (found > 0 && found != dlg.recordId)
                return dlg.Refuse(1000335, QStringLiteral("Duplicated description!"), QStringLiteral("e_name"));
            return true;
        };
        d.hooks.write = [](TMasterEditDialog &dlg, const QList<QPair<QString, QVariant>> &) {
            TChecklistHead head;
            head.id = dlg.mode == 0 ? 0 : dlg.recordId;
            head.name = dlg.Text(QStringLiteral("e_name"));
            head.memo = dlg.Text(QStringLiteral("e_memo"));
            head.brandId = dlg.Value(QStringLiteral("dbc_brand")).toInt();
            head.sablonCode = dlg.Text(QStringLiteral("e_sablon_code"));
            head.sablonKind = qBound(1, dlg.Value(QStringLiteral("rg_sablon_kind")).toInt(), 2);
            dlg.recordId = WriteChecklist(head);
        };
        return d;
    }();
    return def;
}

const TRegisterDef &ChecklistDenialReasonsRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("checklist_denial_reason_frm"), 2003006, QStringLiteral("Elutasítási okok"),
                    QString());
        d.SetTable(QLatin1String(kChecklistDenialReasonLock), QStringLiteral("checklist_denial_reason"),
                   QStringLiteral("id"), QStringLiteral("ID"));
        d.listSql = {QStringLiteral("select 1 from dual")};
        d.columns = {{QStringLiteral("DESCRIPTION"), 0, QStringLiteral("Name"), true},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.editRight = QStringLiteral("checklist_administrator");
        d.SetDialog(QStringLiteral("checklist_denial_reason_insupd_frm"), {2003007, 2003009, 2003008},
                    {QStringLiteral("Elutasítás ok adatai"), QStringLiteral("Elutasítás ok adatai"),
                     QStringLiteral("Elutasítás ok adatai")},
                    QString());
        TRegisterField owner = cdField("e_checklist_id", "CHECKLIST_ID", 0, "Checklist", TFieldKind::Integer);
        owner.maximum = 2147483647;
        TRegisterField deleted = cdField("chk_deleted", "DELETED", 1000267, "Törölt", TFieldKind::Check);
        d.fields = {cdNameField(), cdField("e_memo", "MEMO", 1000064, "Memo", TFieldKind::Memo), deleted, owner};
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.loadList = [](TMasterRegisterForm &f, TZRpcClientDBQuery &q) {
            q.LoadJsonResult(LoadChecklistDenialReasons(f.extra.value(QStringLiteral("checklist_id")).toInt(),
                                                        f.cbx_deleted_too->isChecked()));
        };
        d.hooks.newValues = [](TMasterRegisterForm &f, QVariantMap &values) {
            values.insert(QStringLiteral("CHECKLIST_ID"), f.extra.value(QStringLiteral("checklist_id")).toInt());
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            dlg.SetFieldVisible(QStringLiteral("e_checklist_id"), false);
        };
        d.hooks.write = [](TMasterEditDialog &dlg, const QList<QPair<QString, QVariant>> &) {
            TChecklistDenialReason reason;
            reason.id = dlg.mode == 0 ? 0 : dlg.recordId;
            reason.checklistId = dlg.Value(QStringLiteral("e_checklist_id")).toInt();
            reason.description = dlg.Text(QStringLiteral("e_name"));
            reason.memo = dlg.Text(QStringLiteral("e_memo"));
            reason.deleted = !dlg.Text(QStringLiteral("chk_deleted")).isEmpty();
            dlg.recordId = WriteChecklistDenialReason(reason);
        };
        // Delete and restore are the write call with the row's values and the mark reversed.
        d.hooks.deleteRow = [](TMasterRegisterForm &f) {
            const bool deleted = f.CurrentRowDeleted();
            const int answer =
                deleted ? AppMessageDlgByID(1001095, mtConfirmation, mbYes | mbNo,
                                            QStringLiteral("Biztos, hogy visszavonja a rekord törlését?"), mbNo)
                        : AppMessageDlgByID(1001094, mtConfirmation, mbYes | mbNo,
                                            QStringLiteral("Biztos, hogy törlésre jelöli a rekordot?"), mbNo);
            if (answer != mrYes || !f.Lock_rec())
                return false;
            bool done = false;
            try {
                TChecklistDenialReason reason;
                reason.id = f.currentId;
                reason.checklistId = f.extra.value(QStringLiteral("checklist_id")).toInt();
                reason.description = f.CurrentValue(QStringLiteral("DESCRIPTION")).toString();
                reason.memo = f.CurrentValue(QStringLiteral("MEMO")).toString();
                reason.deleted = !deleted;
                WriteChecklistDenialReason(reason);
                done = true;
            } catch (const std::exception &e) {
                qiro::masterdata::ShowRegisterError(&f, e);
            }
            f.Unlock_rec();
            return done;
        };
        return d;
    }();
    return def;
}

} // namespace qiro::frontoffice

TChecklist_frm::TChecklist_frm(QWidget *owner) : TMasterRegisterForm(qiro::frontoffice::ChecklistsRegister(), owner) {}

Tchecklist_denial_reason_frm::Tchecklist_denial_reason_frm(int checklistId, QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::ChecklistDenialReasonsRegister(), owner)
{
    extra.insert(QStringLiteral("checklist_id"), checklistId);
}

void ShowChecklists()
{
    if (!qiro::masterdata::CheckRegisterViewRight(qiro::frontoffice::ChecklistsRegister()))
        return;
    qiro::masterdata::OpenRegister([](QWidget *owner) { return new TChecklist_frm(owner); });
}

void ShowChecklistDenialReasons(int checklistId)
{
    qiro::masterdata::OpenRegister(
        [checklistId](QWidget *owner) { return new Tchecklist_denial_reason_frm(checklistId, owner); });
}
