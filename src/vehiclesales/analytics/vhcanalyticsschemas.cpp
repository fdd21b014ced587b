/*
 * Describes the schema register as data (SQL, columns, fields, procedures) plus a set of hooks,
 * and leaves the list, the dialog and the writing to the generic master register. The vehicle type
 * travels in the form's extra map under vhcType: the window's constructor puts it there, and the
 * guard, the list query and the default for a new record read it back. The windows go through
 * ChooseVhcAnalyticsSchema, while EditVhcAnalyticsSchema opens the dialog on values given by its
 * caller. Both use the same definition, so a changed field affects both.
 */
#include "vehiclesales/analytics/vhcanalyticsschemas.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "framework/rightnames.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "controls/zmessagedlg.h"
#include "shell/shareddatamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/analytics/vhcanalyticselements.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace qiro::masterdata;

namespace {

QString ascText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// A form without the entry gives 0, which counts as no particular type: both kinds are listed and
// either edit right is enough.
int ascType(const TMasterRegisterForm &form)
{
    return form.extra.value(QStringLiteral("vhcType")).toInt();
}

bool ascDemoMode()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QStringLiteral("demo_mode_enabled"));
}

// Any non-blank value marks a system schema, whatever its text; null and blanks do not.
bool ascIsSystem(const QVariant &standard)
{
    return !standard.toString().trimmed().isEmpty();
}

// The dialog's own controls: the vehicle type as two radio buttons the user cannot
// change, the flags a system schema keeps read-only, and the elements editor.
void ascSetupDialog(TMasterEditDialog &dialog)
{
    // These fields are hidden, not left out: their values are still read through dialog.Value and
    // belong to the parameters pVHC_TYPE, pGUID and pVERSION of the write procedure.
    dialog.SetFieldVisible(QStringLiteral("e_vhc_type"), false);
    dialog.SetFieldVisible(QStringLiteral("e_guid"), false);
    dialog.SetFieldVisible(QStringLiteral("e_version"), false);
    const int type = dialog.Value(QStringLiteral("e_vhc_type")).toInt();
    auto *types = new QWidget(dialog.pnl_edit);
    types->setObjectName(QStringLiteral("rgVHC_TYPE"));
    types->setFocusPolicy(Qt::StrongFocus);
    auto *row = new QHBoxLayout(types);
    row->setContentsMargins(0, 0, 0, 0);
    auto *rbNew = new QRadioButton(ascText(0, "Új jármű"), types);
    rbNew->setObjectName(QStringLiteral("rbNew"));
    auto *rbUsed = new QRadioButton(ascText(0, "Használt jármű"), types);
    rbUsed->setObjectName(QStringLiteral("rbUsed"));
    // Type 0 checks neither button. They only display the type; the value that ascValidate tests
    // stays in the hidden e_vhc_type.
    rbNew->setChecked(type == 1);
    rbUsed->setChecked(type == 2);
    rbNew->setEnabled(false);
    rbUsed->setEnabled(false);
    row->addWidget(rbNew);
    row->addWidget(rbUsed);
    // Read once, before anything is added: with 5 rows the label goes to row 5 and raises the
    // count to 6, so a second call would put the buttons below their caption.
    const int line = dialog.editLayout->rowCount();
    dialog.editLayout->addWidget(new QLabel(ascText(0, "Jármű típus"), dialog.pnl_edit), line, 0);
    dialog.editLayout->addWidget(types, line, 1);

    if (QWidget *standard = dialog.Field(QStringLiteral("cbSTANDARD")))
        standard->setEnabled(false);
    if (ascIsSystem(dialog.Value(QStringLiteral("cbSTANDARD")))) {
        if (auto *name = qobject_cast<QLineEdit *>(dialog.Field(QStringLiteral("e_description"))))
            name->setReadOnly(true);
        if (QWidget *deleted = dialog.Field(QStringLiteral("cbDELETED")))
            deleted->setEnabled(false);
    }
    // A new schema has no id yet that elements could belong to, so mode 0 gets no elements button.
    if (dialog.mode == 0)
        return;
    // Beside OK, so that it also works in the view, where the fields are disabled.
    auto *elements = new TZButton(ascText(0, "Séma elemek"), &dialog);
    elements->setObjectName(QStringLiteral("btnSchemaElements"));
    // The button row is recognised as the layout that contains btn_Ok; index 0 makes the new
    // button the first item in it.
    for (QHBoxLayout *buttons : dialog.findChildren<QHBoxLayout *>())
        if (buttons->indexOf(dialog.btn_Ok) >= 0) {
            buttons->insertWidget(0, elements);
            break;
        }
    // The dialog is also the connection's context object, so Qt drops the connection when the
    // dialog goes and the captured reference is not used after that.
    QObject::connect(elements, &QAbstractButton::clicked, &dialog, [&dialog] {
        if (dialog.recordId <= 0)
            return;
        ShowVhcAnalyticsSchemaElements(dialog.Value(QStringLiteral("e_vhc_type")).toInt() == 1 ? 1 : 2,
                                       dialog.recordId, ascIsSystem(dialog.Value(QStringLiteral("cbSTANDARD"))));
    });
}

bool ascValidate(TMasterEditDialog &dialog)
{
    if (dialog.Text(QStringLiteral("e_description")).trimmed().isEmpty()) {
        const QLabel *label = dialog.FieldLabel(QStringLiteral("e_description"));
        // The message uses the field's own label without its shortcut mark: "M&egnevezés" gives
        // "Megnevezés kötelező!".
        QString caption = label ? label->text() : ascText(0, "Megnevezés");
        caption.remove(u'&');
        AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {caption}), mtWarning, mbOK);
        if (QWidget *name = dialog.Field(QStringLiteral("e_description")))
            name->setFocus();
        return false;
    }
    // The user cannot change the type, so another value means the dialog was opened without one,
    // as for New in a register of type 0.
    const int type = dialog.Value(QStringLiteral("e_vhc_type")).toInt();
    if (type != 1 && type != 2) {
        if (auto *types = dialog.findChild<QWidget *>(QStringLiteral("rgVHC_TYPE")))
            types->setFocus();
        return false;
    }
    return true;
}

// New without the demo setting is refused without a message, before rights are looked at. Any
// other case depends on the edit right, whose absence is reported.
bool ascGuard(TMasterRegisterForm &form, TRegisterAction action)
{
    if (action == TRegisterAction::New && !ascDemoMode())
        return false;
    return CheckVhcAnalyticsEditRight(ascType(form), true);
}

} // namespace

// One matching right is enough. With type 0 and a user who holds just the ucar right, the loop
// fails on the first entry and succeeds on the second; with neither, two messages can follow. For
// type 1 the ucar right does not count.
bool CheckVhcAnalyticsEditRight(int vehicleType, bool showMessage)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString ncar = QString::fromLatin1(ncar_func_statistic_edit);
    const QString ucar = QString::fromLatin1(ucar_func_statistic_edit);
    QStringList needed;
    if (vehicleType == 1)
        needed = {ncar};
    else if (vehicleType == 2)
        needed = {ucar};
    else
        needed = {ncar, ucar};
    for (const QString &right : needed)
        if (HasRight(right, false))
            return true;
    if (showMessage && dm)
        for (const QString &right : needed)
            dm->ShowNoRightMsg(right);
    return false;
}

const TRegisterDef &VhcAnalyticsSchemaRegister()
{
    // Built on the first call and shared by all windows from then on, so the hooks keep nothing of
    // their own: what belongs to one window comes from the form or dialog passed in.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("vhc_analytics_schemas_frm"), 4200150, QStringLiteral("Jármű analitika sémák"),
                    QString());
        d.SetTable(QStringLiteral("vhc_analytics_schemas"), QStringLiteral("vhc_analytics_schemas"),
                   QStringLiteral("id"), QStringLiteral("ID"));
        // "order by 9" sorts by position: the ninth selected column is DESCRIPTION, so a column
        // added or removed before it changes the sort. For type 0 the decode compares vhc_type
        // with itself and thus filters nothing by type.
        d.listSql = {QStringLiteral("select tab.ID, tab.GUID, tab.VHC_TYPE, tab.VERSION, tab.STANDARD, "
                                    "decode(tab.STANDARD, null, 'N', 'Y') STANDARD_IND, tab.DELETED, "
                                    "decode(tab.DELETED, null, 'N', 'Y') DELETED_IND, "
                                    "paramsname('vhc_analytics_schemas', :langid, tab.ID) DESCRIPTION, "
                                    "paramsmemo('vhc_analytics_schemas', :langid, tab.ID) MEMO, "
                                    "tab.RECORD_CREATE_DATE, tab.RECORD_CREATE_USER_NAME, tab.RECORD_CREATE_SITE_CODE, "
                                    "tab.RECORD_MODIFY_DATE, tab.RECORD_MODIFY_USER_NAME, tab.RECORD_MODIFY_SITE_CODE "
                                    "from vhc_analytics_schemas tab where tab.id is not null"),
                     QStringLiteral("and tab.deleted is null"),
                     // Types 1 and 2 show their own schemas, any other type both.
                     QStringLiteral("and tab.vhc_type = decode(:pvhc_type, 1, 1, 2, 2, tab.vhc_type)"),
                     QStringLiteral("order by 9")};
        // Counted from 0, part 1 of listSql is the deleted filter, the same text as liveFilter; a
        // part inserted before it would shift this index.
        d.filterLine = 1;
        d.liveFilter = QStringLiteral("and tab.deleted is null");
        TRegisterColumn standard{QStringLiteral("STANDARD_IND"), 0, QStringLiteral("Rendszer séma")};
        standard.checkBox = true;
        TRegisterColumn deleted{QStringLiteral("DELETED_IND"), 1000267, QStringLiteral("Törölt")};
        deleted.checkBox = true;
        deleted.deletedOnly = true;
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000154, QStringLiteral("Megnevezés"), true}, standard, deleted};
        d.newTextId = 0;
        d.SetDialog(QStringLiteral("vhc_analytics_schemas_insupd_frm"), {4200151, 4200152, 4200153},
                    {QStringLiteral("Jármű analitika séma felvitel"), QStringLiteral("Jármű analitika séma módosítás"),
                     QStringLiteral("Jármű analitika séma megtekintés")},
                    QString());
        TRegisterField description{QStringLiteral("e_description"), QStringLiteral("DESCRIPTION"),
                                   QStringLiteral("pDESCRIPTION"), 1000155, QStringLiteral("M&egnevezés")};
        description.maxLength = 40;
        description.firstFocus = true;
        TRegisterField memo{QStringLiteral("m_memo"), QStringLiteral("MEMO"), QStringLiteral("pMEMO"), 1000157,
                            QStringLiteral("Megjegy&zés")};
        memo.kind = TFieldKind::Memo;
        memo.maxLength = 4000;
        TRegisterField type{QStringLiteral("e_vhc_type"), QStringLiteral("VHC_TYPE"), QStringLiteral("pVHC_TYPE")};
        type.kind = TFieldKind::Integer;
        // Only the upper limit is set here; ascValidate refuses 0.
        type.maximum = 2;
        TRegisterField standardField{QStringLiteral("cbSTANDARD"), QStringLiteral("STANDARD"),
                                     QStringLiteral("pSTANDARD"), 0, QStringLiteral("Rendszer séma")};
        standardField.kind = TFieldKind::Check;
        TRegisterField deletedField{QStringLiteral("cbDELETED"), QStringLiteral("DELETED"), QStringLiteral("pDELETED"),
                                    1000267, QStringLiteral("Törölt")};
        deletedField.kind = TFieldKind::Check;
        TRegisterField guid{QStringLiteral("e_guid"), QStringLiteral("GUID"), QStringLiteral("pGUID")};
        TRegisterField version{QStringLiteral("e_version"), QStringLiteral("VERSION"), QStringLiteral("pVERSION")};
        d.fields = {description, memo, type, standardField, deletedField, guid, version};
        d.insertProc = d.updateProc = QStringLiteral("VHC_ANALYTICS_PCK.WRITE_VHC_ANALYTICS_SCHEMAS");
        d.idParam = QStringLiteral("pID");
        // pGUID is both the parameter of the hidden e_guid field and a value read back from the
        // procedure.
        d.outputParams = {QStringLiteral("pGUID")};
        d.langParam = QStringLiteral("pLANG_ID");
        d.commitParam = false;
        // One name per language over every schema, deleted ones too, whatever the case.
        d.duplicateSql = QStringLiteral("select record_id from params_name where table_id = 'VHC_ANALYTICS_SCHEMAS' "
                                        "and nls_upper(description) = upper(:pcode) and lang_id = :plang");
        d.duplicateField = QStringLiteral("e_description");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description!");
        d.hooks.setupDialog = ascSetupDialog;
        d.hooks.validate = ascValidate;
        d.hooks.guardBeforeRight = ascGuard;
        // Only deletion is stopped here; what may be changed in a system schema is limited by
        // ascSetupDialog.
        d.hooks.guardAfterRight = [](TMasterRegisterForm &form, TRegisterAction action) {
            if (action == TRegisterAction::Delete && ascIsSystem(form.CurrentValue(QStringLiteral("STANDARD")))) {
                AppMessageDlg(GetLangText(2205689, QStringLiteral("\"Rendszer kategória\" típusú rekord nem törölhető!")),
                              mtWarning, mbOK);
                return false;
            }
            return true;
        };
        // Supplies the type that the user cannot enter. A register without a type supplies none,
        // and ascValidate then stops the save.
        d.hooks.newValues = [](TMasterRegisterForm &form, QVariantMap &values) {
            const int type = ascType(form);
            if (type == 1 || type == 2)
                values.insert(QStringLiteral("VHC_TYPE"), type);
        };
        d.hooks.beforeOpen = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
            SetRegisterParam(query, QStringLiteral("pvhc_type"), ascType(form));
        };
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            // The cast needs a Tvhc_analytics_schemas_frm, whose constructor passes this
            // definition to its base; with another form class it would be undefined behaviour.
            auto &schemas = static_cast<Tvhc_analytics_schemas_frm &>(form);
            schemas.btnCopy = form.AddButton("btnCopy", 0, QStringLiteral("Másol"), [&schemas] { schemas.btnCopyClick(); });
        };
        d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
            auto &schemas = static_cast<Tvhc_analytics_schemas_frm &>(form);
            // btnCopy is null until setupWindow has run, so an earlier panel update is passed
            // over.
            if (schemas.btnCopy)
                schemas.btnCopy->setEnabled(form.allowModify && form.HasCurrentRow());
        };
        return d;
    }();
    return def;
}

Tvhc_analytics_schemas_frm::Tvhc_analytics_schemas_frm(int vehicleType, QWidget *owner)
    : TMasterRegisterForm(VhcAnalyticsSchemaRegister(), owner)
{
    // Stored after the base constructor has finished, so anything run inside that constructor
    // would read type 0.
    extra.insert(QStringLiteral("vhcType"), vehicleType);
}

int Tvhc_analytics_schemas_frm::VehicleType() const
{
    return ascType(*this);
}

void Tvhc_analytics_schemas_frm::btnCopyClick()
{
    // Tested again because the method is public and can be called without the button.
    if (!btnCopy || !btnCopy->isEnabled() || !HasCurrentRow())
        return;
    const QString prompt = ascText(4000904, "Új séma megnevezés");
    QString name;
    if (!AskVhcAnalyticsName(this, ascText(4000903, "Kérem adja meg az alábbi adatot!"), prompt, name))
        return;
    try {
        const QVariantMap out = RunRegisterProc(QStringLiteral("VHC_ANALYTICS_PCK.COPY_VHC_ANALYTICS_SCHEMAS"),
                                                {{QStringLiteral("pSOURCE_ID"), currentId},
                                                 {QStringLiteral("pDESCRIPTION"), name}},
                                                {QStringLiteral("pTARGET_ID")});
        // Reached only if the procedure did not throw, so a refused copy leaves the current record
        // as it was. The new id and name are set before RefreshList, which therefore runs with the
        // copy as the current record.
        changed = true;
        currentId = out.value(QStringLiteral("pTARGET_ID")).toInt();
        currentDescription = name;
        RefreshList();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

int ChooseVhcAnalyticsSchema(int vehicleType, int preselectId, QString &description, bool mayInsert, bool mayModify,
                             bool hideOk)
{
    EnsureDmVHC();
    // New only where the demo setting allows it (the button and the Insert key).
    return ChooseFromRegister(
        [vehicleType](QWidget *owner) { return new Tvhc_analytics_schemas_frm(vehicleType, owner); }, preselectId,
        description, mayInsert && ascDemoMode(), mayModify, nullptr, RegisterBrowseOnly(hideOk));
}

// Runs the chooser with nothing preselected and hideOk set; the returned id and name are dropped,
// since no caller waits for a choice.
void ShowVhcAnalyticsSchemaRegister(int vehicleType)
{
    QString description;
    ChooseVhcAnalyticsSchema(vehicleType, 0, description, true, true, true);
}

void ShowNcarAnalyticsSchemas()
{
    ShowVhcAnalyticsSchemaRegister(1);
}

void ShowUcarAnalyticsSchemas()
{
    ShowVhcAnalyticsSchemaRegister(2);
}

bool EditVhcAnalyticsSchema(const TVhcAnalyticsSchemaValues &values, int &newId)
{
    // The keys are the column names in the definition's fields, so DESCRIPTION belongs to
    // e_description; a column renamed there has to be renamed here too.
    const QVariantMap row{{QStringLiteral("DESCRIPTION"), values.description},
                          {QStringLiteral("MEMO"), values.memo},
                          {QStringLiteral("VHC_TYPE"), values.vehicleType},
                          {QStringLiteral("STANDARD"), values.standard},
                          {QStringLiteral("DELETED"), values.deleted},
                          {QStringLiteral("GUID"), values.guid},
                          {QStringLiteral("VERSION"), values.version}};
    return EditRegisterRecord(VhcAnalyticsSchemaRegister(), values.id, values.language, values.mode, row, newId);
}
