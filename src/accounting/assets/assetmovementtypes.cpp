/*
 * Defines the register of asset movement types kept in TARGYI_MOZG and opens its window. One
 * static definition holds the list query, the columns, the edit fields, the names of the stored
 * procedures and a set of hooks. The Ttmozgfrom constructor hands that definition to the generic
 * master register form, whose hooks call back into this code with the current form or dialog. Rows
 * whose FIX value is 'Y' are shielded from modification and deletion by the button, guard and
 * delete hooks, which share one test. Deleting only goes through a procedure that takes a flag, so
 * the same path also restores a row.
 */
#include "accounting/assets/assetmovementtypes.h"

#include "accounting/assets/assetcodetables.h"
#include "accounting/data/kmdatamodule.h"
#include "accounting/masterdata/registerreports.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace qiro::masterdata;

namespace {

const QString kTypesViewRight = QStringLiteral("konyvfunc_targyieszk_lek");
const QString kTypesEditRight = QStringLiteral("konyvfunc_targyieszk_edit");

// The id and the shown text are the same character, so what the user picks is the value itself:
// '+' adds, '-' subtracts and '0' resets to zero, as the dialog's legend explains.
const char kSignSql[] = "select '+' id, '+' name from dual union all select '-', '-' from dual union all select '0', "
                        "'0' from dual";

// Builds one sign selector. The label id stays 0 here and is filled in by the loop after the field
// list is assembled. Only the label is read as UTF-8, because it carries accented letters; the
// other arguments must stay plain Latin-1.
TRegisterField signField(const char *name, const char *listField, const char *param, const char *label)
{
    TRegisterField f{QString::fromLatin1(name), QString::fromLatin1(listField), QString::fromLatin1(param), 0,
                     QString::fromUtf8(label)};
    f.kind = TFieldKind::Lookup;
    f.lookupSql = QString::fromLatin1(kSignSql);
    return f;
}

// Only an exact upper-case 'Y' counts as fixed; an empty value or any other text leaves the row
// editable.
bool fixedRow(TMasterRegisterForm &form)
{
    return form.CurrentValue(QStringLiteral("FIX")).toString() == QLatin1String("Y");
}

// Toggles the deleted state of the current row. Returns false when the row is fixed or the user
// does not confirm, and true once the procedure has been called.
bool deleteOrRestoreType(TMasterRegisterForm &form)
{
    if (fixedRow(form))
        return false;
    const bool deleted = form.CurrentRowDeleted();
    const QString question =
        deleted ? GetLangText(9200148, QStringLiteral("Biztosan vissza akarja állítani a kijelölt rekordot?"))
                : GetLangText(9200147, QStringLiteral("Biztosan törölni szeretné a kijelölt rekordot?"));
    // Cancel is the default button, so a stray Enter changes nothing.
    if (AppMessageDlg(question, mtConfirmation, mbOK | mbCancel, mbCancel) != mrOk)
        return false;
    // The flag is the new state, not the current one: a deleted row sends 'N' and comes back, a
    // live row sends 'Y'.
    RunRegisterProc(QStringLiteral("TMOZG_DEL"),
                    {{QStringLiteral("ch"), deleted ? QStringLiteral("N") : QStringLiteral("Y")},
                     {QStringLiteral("pid"), form.CurrentValue(QStringLiteral("ID")).toString()}});
    return true;
}

} // namespace

namespace qiro::masterdata {

const TRegisterDef &AssetMovementTypesRegister()
{
    // Built once, on the first call, and then shared by reference for the rest of the run. Texts
    // are stored as an id with a Hungarian fallback; nothing is translated while the definition is
    // being built.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("tmozgfrom"), 9000948, QStringLiteral("Tárgyieszköz mozgások karbantartása"),
                    QString());
        d.SetTable(QStringLiteral("TARGYI_MOZG"), QStringLiteral("targyi_mozg"), QStringLiteral("id"),
                   QStringLiteral("ID"));
        d.codeField = QStringLiteral("MOZGASKOD");
        d.descriptionField = QStringLiteral("MEGNEVEZES");
        // The translated name wins over megnev when params_name has a row for the language. The
        // language test sits in the join condition, so types without a translation still appear.
        d.listSql = {
            QStringLiteral("select tm.id ID, tm.kod MOZGASKOD, nvl(p.description, tm.megnev) MEGNEVEZES, tm.brutto "
                           "BRUTTO, tm.netto NETTO, tm.tnetto TNETTO,"),
            QStringLiteral("  tm.evesertekcsokk EVESERTEKCSOKK, tm.halmertekcsokk HALMERTEKCSOKK, tm.tevesertekcsokk "
                           "TEVESERTEKCSOKK, tm.thalmertekcsokk THALMERTEKCSOKK,"),
            QStringLiteral("  tm.ecs_szamitas ECS_SZAMITAS, tm.kezelo KEZELO, tm.ut_mod_dat UT_MOD_DAT, tm.torolt "
                           "TOROLT, u.k_ugyi_nev K_UGYI_NEV, tm.fix FIX,"),
            QStringLiteral("  decode(tm.torolt, 'Y', 'y', null) DELETED"),
            QStringLiteral("from targyi_mozg tm left join k_ugyintezok u on u.k_ugyi_id = tm.kezelo"),
            QStringLiteral("left join params_name p on p.table_id = 'TARGYI_MOZG' and p.lang_id = :langid and "
                           "p.record_id = tm.id"),
            QStringLiteral("where nvl(tm.torolt, 'N') <> 'Y'"),
            QStringLiteral("order by tm.id"),
        };
        // Counted from zero, entry 6 of listSql is the where clause. Adding or removing a line
        // above it means changing this number too, and liveFilter repeats the text of that entry.
        // The nvl matters: a null torolt compared directly with 'Y' would drop the row.
        d.filterLine = 6;
        d.liveFilter = QStringLiteral("where nvl(tm.torolt, 'N') <> 'Y'");
        d.columns = {{QStringLiteral("MOZGASKOD"), 9860021, QStringLiteral("Kód")},
                     {QStringLiteral("MEGNEVEZES"), 9000032, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("BRUTTO"), 9000938, QStringLiteral("Brutto")},
                     {QStringLiteral("NETTO"), 9000939, QStringLiteral("Netto")},
                     {QStringLiteral("TNETTO"), 9000940, QStringLiteral("Adótv. nettó")},
                     {QStringLiteral("EVESERTEKCSOKK"), 9860022, QStringLiteral("É.écs")},
                     {QStringLiteral("HALMERTEKCSOKK"), 9860023, QStringLiteral("H.écs.")},
                     {QStringLiteral("TEVESERTEKCSOKK"), 9860024, QStringLiteral("T.é.écs.")},
                     {QStringLiteral("THALMERTEKCSOKK"), 9860025, QStringLiteral("T.h.écs")},
                     {QStringLiteral("ECS_SZAMITAS"), 9860026, QStringLiteral("Écs. számitás")},
                     {QStringLiteral("UT_MOD_DAT"), 9860027, QStringLiteral("Ut. mód")},
                     {QStringLiteral("TOROLT"), 9001003, QStringLiteral("Törölve")},
                     {QStringLiteral("K_UGYI_NEV"), 9000036, QStringLiteral("Ügyintéző")}};
        d.viewRight = kTypesViewRight;
        d.editRight = kTypesEditRight;
        d.SetDialog(QStringLiteral("mozgadat_Form"), {9200452, 9200453, 9200454},
                    {QStringLiteral("Tárgyi eszköz mozgás felvitele"), QStringLiteral("Tárgyi eszköz mozgás módosítása"),
                     QStringLiteral("Tárgyi eszköz mozgás megtekintése")},
                    QString());
        TRegisterField code{QStringLiteral("e_mozgaskod"), QStringLiteral("MOZGASKOD"), QStringLiteral("pmozgaskod"),
                            9860021, QStringLiteral("Kód")};
        code.maxLength = 10;
        code.firstFocus = true;
        code.requiredTextId = 9001339;
        code.requiredText = QStringLiteral("A kód nem lehet üres!");
        TRegisterField name{QStringLiteral("e_megnevezes"), QStringLiteral("MEGNEVEZES"), QStringLiteral("pMegnevezes"),
                            9000032, QStringLiteral("Megnevezés")};
        name.maxLength = 60;
        name.requiredTextId = 9001251;
        name.requiredText = QStringLiteral("A megnevezés nem lehet üres!");
        TRegisterField computes{QStringLiteral("cb_ecs_szamitas"), QStringLiteral("ECS_SZAMITAS"),
                                QStringLiteral("pecs_szamitas"), 9860028, QStringLiteral("Écs számítás rögzítéskor")};
        // Yes is stored as 'I' here, unlike the 'Y' used by TOROLT and FIX.
        computes.kind = TFieldKind::Lookup;
        computes.lookupSql = QStringLiteral("select 'I' id, 'Igen' name from dual union all select 'N', 'Nem' from dual");
        // Has neither a list column nor a parameter name; the extraParams hook reads the choice by
        // the field name and sends it as pkapcs_mozg.
        TRegisterField linked{QStringLiteral("cb_kapcs_mozg"), QString(), QString(), 9860029,
                              QStringLiteral("Kapcsolódó mozgás")};
        linked.kind = TFieldKind::Lookup;
        linked.lookupSql = QStringLiteral(
            "select m.id, nvl(p.description, m.megnev) from targyi_mozg m left join params_name p on p.table_id = "
            "'TARGYI_MOZG' and p.lang_id = :langid and p.record_id = m.id where nvl(m.torolt, 'N') <> 'Y' order by 2");
        d.fields = {code,
                    name,
                    signField("cb_brutto", "BRUTTO", "pbrutto", "Bruttó"),
                    signField("cb_netto", "NETTO", "pnetto", "Nettó"),
                    signField("cb_tnetto", "TNETTO", "ptnetto", "Adótv. nettó"),
                    signField("cb_eves", "EVESERTEKCSOKK", "pevesertekcsokk", "Éves écs."),
                    signField("cb_halm", "HALMERTEKCSOKK", "phalmertekcsokk", "Halm. écs."),
                    signField("cb_teves", "TEVESERTEKCSOKK", "ptevesertekcsokk", "Adótv. éves écs."),
                    signField("cb_thalm", "THALMERTEKCSOKK", "pthalmertekcsokk", "Adótv. halm. écs."),
                    computes,
                    linked};
        // Positions 2 to 8 are the seven sign fields, so cb_brutto gets 9860030 and cb_thalm gets
        // 9860036. Inserting or reordering fields before them shifts these labels.
        for (int i = 2; i <= 8; ++i) {
            d.fields[i].labelId = 9860030 + i - 2;
        }
        d.insertProc = QStringLiteral("TMOZG_INS");
        d.updateProc = QStringLiteral("TMOZG_UPD");
        d.commitParam = false;
        d.hooks.deleteRow = &deleteOrRestoreType;
        // A fixed type keeps its meaning: no modification, no deletion.
        d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
            const bool fixed = fixedRow(form);
            // Only switches the buttons off; for other rows they are left as they are.
            if (fixed) {
                form.b_mod_rec->setEnabled(false);
                form.b_del_rec->setEnabled(false);
            }
        };
        // Refuses just modification and deletion of a fixed row; other actions pass, whatever the
        // row.
        d.hooks.guardBeforeRight = [](TMasterRegisterForm &form, TRegisterAction action) {
            return !(fixedRow(form) && (action == TRegisterAction::Modify || action == TRegisterAction::Delete));
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            auto *code = qobject_cast<QLineEdit *>(dialog.Field(QStringLiteral("e_mozgaskod")));
            if (!code)
                return;
            // The code can be typed only in mode 0; in other modes it is shown but locked.
            code->setEnabled(dialog.mode == 0);
            // The legend under the signs: what each of them does to a value.
            auto *legend =
                new QLabel(GetLangText(9001887, QStringLiteral("+ = hozzáadja  - = levonja  0 = kinullázza")),
                           dialog.pnl_edit);
            legend->setObjectName(QStringLiteral("lbl_jelmagyarazat"));
            // Goes into a new row below the existing ones, and the column span of -1 stretches it
            // to the right edge.
            dialog.editLayout->addWidget(legend, dialog.editLayout->rowCount(), 0, 1, -1);
            // A code already in use only warns: the save goes on.
            QObject::connect(code, &QLineEdit::editingFinished, &dialog, [code] {
                // The count has no torolt filter, so the code of a deleted type triggers the
                // warning as well. Spaces around the typed code are ignored.
                const int used = RegisterQueryRow(QStringLiteral("select count(*) N from targyi_mozg where kod = :pcode"),
                                                  {{QStringLiteral("pcode"), code->text().trimmed()}})
                                     .value(QStringLiteral("N"))
                                     .toInt();
                if (used > 0)
                    AppMessageDlg(GetLangText(9002293, QStringLiteral("Ilyen kódú mozgás már van!")), mtWarning, mbOK);
            });
        };
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            const QVariant linkedType = dialog.Value(QStringLiteral("cb_kapcs_mozg"));
            // No linked type is sent as 0 rather than null.
            params.append({QStringLiteral("pkapcs_mozg"), linkedType.isNull() ? QVariant(0) : linkedType});
            params.append({QStringLiteral("pkezelo"), TKMDataModule::Ensure()->AccountingUserId()});
        };
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

// The definition is static, so the reference given to the base outlives the window.
Ttmozgfrom::Ttmozgfrom(QWidget *owner) : TMasterRegisterForm(AssetMovementTypesRegister(), owner)
{
    PrepareAssetCodeTableWindow(*this, true);
    WireRegisterReports(*this, TRegisterReportKind::AssetMovementTypes);
}

void ShowAssetMovementTypeRegister()
{
    // The window is created by the factory passed here, and the rights are the same two that the
    // definition carries.
    OpenAssetCodeTable(kTypesViewRight, kTypesEditRight, [](QWidget *owner) { return new Ttmozgfrom(owner); });
}
