/*
 * Describes the register of the ecs_tipus table as data and leaves its running to the generic
 * register form. The description is built once and holds the list query, the edit fields, the
 * stored procedures and a few hooks; small helpers turn choices, numbers and flags into field
 * records. The hooks cover what plain fields can't express: the locality, the flags and the switch
 * between deleted and live. The form class hands this description to its base, and the opening
 * function creates the form through a factory.
 */
#include "accounting/assets/depreciationmethods.h"

#include "accounting/assets/assetcodetables.h"
#include "accounting/core/kmglobals.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>

using namespace qiro::masterdata;

namespace {

// These rights are used twice, in the register description and when the window is opened, so both
// places keep asking for the same ones.
const QString kMethodsViewRight = QStringLiteral("konyvfunc_targyieszk_lek");
const QString kMethodsEditRight = QStringLiteral("konyvfunc_targyieszk_edit");

// A choice sent as its item index: "select 0 id, 'first' name from dual union all ...".
TRegisterField choiceField(const char *name, const char *column, const char *param, int labelId, const char *label,
                           std::initializer_list<const char *> items)
{
    TRegisterField f{QString::fromLatin1(name), QString::fromLatin1(column), QString::fromLatin1(param), labelId,
                     QString::fromUtf8(label)};
    f.kind = TFieldKind::Lookup;
    // Ids count from 0 in item order: "Bruttó", "Nettó" become "select 0 id, 'Bruttó' name from
    // dual union all select 1 id, 'Nettó' name from dual". The position is what gets stored, so
    // new items belong at the end; putting one in the middle would change the meaning of existing
    // records. The texts go between single quotes unchanged and must hold no apostrophe.
    QStringList rows;
    int i = 0;
    for (const char *item : items)
        rows << QStringLiteral("select %1 id, '%2' name from dual").arg(i++).arg(QString::fromUtf8(item));
    f.lookupSql = rows.join(QStringLiteral(" union all "));
    return f;
}

TRegisterField numberField(const char *name, const char *column, const char *param, int labelId, const char *label,
                           int decimals, double maximum)
{
    TRegisterField f{QString::fromLatin1(name), QString::fromLatin1(column), QString::fromLatin1(param), labelId,
                     QString::fromUtf8(label)};
    // The number of decimals picks the kind of editor: 0 makes a whole number field, as for the
    // years, and 2 a decimal one, as for the percentages.
    f.kind = decimals > 0 ? TFieldKind::Float : TFieldKind::Integer;
    f.decimals = decimals;
    f.maximum = maximum;
    return f;
}

// The flags: "I" when checked, left unset otherwise.
TRegisterField flagField(const char *name, const char *column, int labelId, const char *label)
{
    // The parameter name is left empty on purpose: the extraParams hook sends the flags, taking
    // their parameter names from kFlags.
    TRegisterField f{QString::fromLatin1(name), QString::fromLatin1(column), QString(), labelId,
                     QString::fromUtf8(label)};
    f.kind = TFieldKind::Check;
    return f;
}

// Pairs of control name and procedure parameter. The first of each pair must equal the name given
// to flagField() below, otherwise the dialog lookup finds no check box and the flag is silently
// not sent.
const char *const kFlags[][2] = {{"cb_fennmarado", "pecs_fennmarado_ev"},
                                 {"cb_evenbelul", "pecs_evenbelul_nincs_ecs"},
                                 {"cb_eladaskor", "pecs_eladaskor_fel_ecs"}};

// An empty locality counts as "HU". The list query and the saving both go through here, so a
// record is saved under the same locality the list is filtered by.
QString localityOf()
{
    const QString l = KMGlobals().localityVersion;
    return l.isEmpty() ? QStringLiteral("HU") : l;
}

} // namespace

namespace qiro::masterdata {

const TRegisterDef &DepreciationMethodsRegister()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every form that uses it.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("tleis_frm"), 9860040, QStringLiteral("Tárgyieszköz leírások karbantartása"),
                    QString());
        d.SetTable(QStringLiteral("ECS_TIPUS"), QStringLiteral("ecs_tipus"), QStringLiteral("id"), QStringLiteral("ID"));
        d.descriptionField = QStringLiteral("TNEV");
        // The name comes from params_name in the current language and falls back to the record's
        // own megnev when there is no translation, which is why the join is a left one. The stored
        // 'I' flags, and 'Y' in torolt, are turned into 'y' or null for display.
        d.listSql = {
            QStringLiteral("select nvl(p.description, t.megnev) TNEV, t.id ID, t.ecs_alap ECS_ALAP, t.ecs_azonos "
                           "ECS_AZONOS, t.ev EV, t.elso_ev ELSO_EV, t.tovabbi_ev TOVABBI_EV,"),
            QStringLiteral("  t.ecs_mikortol ECS_MIKORTOL, t.ecs_ev_honap ECS_EV_HONAP, t.ecs_nap_honap ECS_NAP_HONAP, "
                           "decode(t.ecs_fennmarado_ev, 'I', 'y', null) ECS_FENNMARADO_EV,"),
            QStringLiteral("  decode(t.ecs_evenbelul_nincs_ecs, 'I', 'y', null) ECS_EVENBELUL_NINCS_ECS, "
                           "decode(t.ecs_eladaskor_fel_ecs, 'I', 'y', null) ECS_ELADASKOR_FEL_ECS,"),
            QStringLiteral("  t.round_type ROUND_TYPE, t.increased_price INCREASED_PRICE, decode(t.torolt, 'Y', 'y', "
                           "null) DELETED"),
            QStringLiteral("from ecs_tipus t left join params_name p on p.table_id = 'ECS_TIPUS' and p.lang_id = "
                           ":langid and p.record_id = t.id"),
            QStringLiteral("where t.locality_version = :plocality"),
            QStringLiteral("and nvl(t.torolt, 'N') <> 'Y'"),
            QStringLiteral("order by t.id"),
        };
        // A zero-based index into listSql: entries 0 to 3 are the select list, 4 the from, 5 the
        // where, and 6 the condition on torolt. Adding or removing an entry before it means
        // changing this number, and liveFilter has to keep the same text as that entry. A null
        // torolt counts as live.
        d.filterLine = 6;
        d.liveFilter = QStringLiteral("and nvl(t.torolt, 'N') <> 'Y'");
        d.columns = {{QStringLiteral("TNEV"), 9000032, QStringLiteral("Megnevezés"), true}};
        d.viewRight = kMethodsViewRight;
        d.editRight = kMethodsEditRight;
        d.SetDialog(QStringLiteral("leiras_Form"), {9000405, 9000405, 9000405},
                    {QStringLiteral("Tárgyi eszköz leírási módok"), QStringLiteral("Tárgyi eszköz leírási módok"),
                     QStringLiteral("Tárgyi eszköz leírási módok")},
                    QString());
        // Read from the column TNEV, which may hold the translated name, but written through
        // pMegnevezes.
        TRegisterField name{QStringLiteral("nev"), QStringLiteral("TNEV"), QStringLiteral("pMegnevezes"), 9000013,
                            QStringLiteral("M&egnevezés:")};
        name.maxLength = 255;
        name.firstFocus = true;
        name.requiredTextId = 9001251;
        name.requiredText = QStringLiteral("A megnevezés nem lehet üres!");
        // Each field ties a control to the list column it is loaded from and the parameter it is
        // saved through, so the column names must match the aliases in listSql. The last
        // percentage accepts up to 1000, while the others stop at 100.
        d.fields = {name,
                    choiceField("rg_alap", "ECS_ALAP", "pecs_alap", 9002683, "Leírás alapja",
                                {"Bruttó", "Nettó", "Nettó duplája"}),
                    choiceField("rg_azonos", "ECS_AZONOS", "pecs_azonos", 9002835, "Leírás %",
                                {"Minden évben azonos", "Első évben kisebb"}),
                    numberField("e_ev", "EV", "pev", 9002843, "Értékcsökkenés éveinek száma:", 0, 100),
                    numberField("e_elso_ev", "ELSO_EV", "pelso_ev", 9002892, "Értékcsökkenés %:", 2, 100),
                    numberField("e_tovabbi_ev", "TOVABBI_EV", "ptovabbi_ev", 9002893,
                                "Értékcsökkenés % a második évtől:", 2, 100),
                    choiceField("rg_mikortol", "ECS_MIKORTOL", "pecs_mikortol", 9002895, "Az egy évre jutó écs",
                                {"Üzembehelyezés napjától számolandó", "Teljes évre elszámolandó",
                                 "Üzembehelyezést követő hónaptól"}),
                    choiceField("rg_ev_honap", "ECS_EV_HONAP", "pecs_ev_honap", 9002897,
                                "Az egy évre jutó törvény szerinti écs számolása",
                                {"Havonta kell elszámolni", "Évente kell elszámolni"}),
                    choiceField("rg_nap_honap", "ECS_NAP_HONAP", "pecs_nap_honap", 9002899, "Havi elszámolás",
                                {"Napi écs", "Havonta egyforma écs"}),
                    flagField("cb_fennmarado", "ECS_FENNMARADO_EV", 9002900,
                              " Écs számítás a használatból fennmaradó év arányában"),
                    flagField("cb_evenbelul", "ECS_EVENBELUL_NINCS_ECS", 9002901,
                              " Écs számítás nincs, ha éven belül beszerzik és eladják"),
                    flagField("cb_eladaskor", "ECS_ELADASKOR_FEL_ECS", 9002902,
                              "Elszámolt écs az eladás évében az érték fele"),
                    choiceField("cb_round", "ROUND_TYPE", "pround_type", 9002903, "Kerekítés módja",
                                {"Nincs kerekítés", "Kerekítés egészre", "Kerekítés tízesre", "Kerekítés százasra"}),
                    numberField("e_increased", "INCREASED_PRICE", "pincreased_price", 9002908,
                                "Értékcsökkenés emelt áron %", 2, 1000)};
        d.insertProc = QStringLiteral("tleir_ins");
        d.updateProc = QStringLiteral("tleir_upd");
        d.commitParam = false;
        // The query's where line uses :plocality, so the value has to be set before each opening.
        d.hooks.beforeOpen = [](TMasterRegisterForm &, TZRpcClientDBQuery &query) {
            SetRegisterParam(query, QStringLiteral("plocality"), localityOf());
        };
        // The choices start at their first item.
        d.hooks.newValues = [](TMasterRegisterForm &, QVariantMap &values) {
            // The keys are column names, not control names. A choice field added to the list above
            // needs its column here too if a new record is to start with a selection.
            for (const char *f : {"ECS_ALAP", "ECS_AZONOS", "ECS_MIKORTOL", "ECS_EV_HONAP", "ECS_NAP_HONAP", "ROUND_TYPE"})
                values.insert(QString::fromLatin1(f), 0);
        };
        // Runs over the flags and adds a parameter for the checked ones only; an unchecked flag is
        // left out altogether instead of being sent as "N".
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            for (const auto &flag : kFlags) {
                auto *box = qobject_cast<QCheckBox *>(dialog.Field(QString::fromLatin1(flag[0])));
                if (box && box->isChecked())
                    params.append({QString::fromLatin1(flag[1]), QStringLiteral("I")});
            }
            // Added whatever the flags are, since the locality has no field in the dialog.
            params.append({QStringLiteral("plocality"), localityOf()});
        };
        // One command works both ways: on a live row it asks about deleting, on a deleted row
        // about restoring. Cancel is the default button, so a hasty Enter changes nothing, and the
        // hook then returns false.
        d.hooks.deleteRow = [](TMasterRegisterForm &form) {
            const bool deleted = form.CurrentRowDeleted();
            const QString question =
                deleted ? GetLangText(9200148, QStringLiteral("Biztosan vissza akarja állítani a kijelölt rekordot?"))
                        : GetLangText(9200147, QStringLiteral("Biztosan törölni szeretné a kijelölt rekordot?"));
            if (AppMessageDlg(question, mtConfirmation, mbOK | mbCancel, mbCancel) != mrOk)
                return false;
            // ch carries the state wanted, not the present one: a deleted row sends "N" and comes
            // back, a live one sends "Y".
            RunRegisterProc(QStringLiteral("Tleir_DEL"),
                            {{QStringLiteral("ch"), deleted ? QStringLiteral("N") : QStringLiteral("Y")},
                             {QStringLiteral("pid"), form.CurrentValue(QStringLiteral("ID")).toString()}});
            return true;
        };
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

// The base gets a reference to the shared description, which is built here if this is the first
// use.
Ttleis_frm::Ttleis_frm(QWidget *owner) : TMasterRegisterForm(DepreciationMethodsRegister(), owner)
{
    // The methods have no event log and no list.
    PrepareAssetCodeTableWindow(*this, true);
}

void ShowDepreciationMethodRegister()
{
    // The window is created inside the factory, with the owner that OpenAssetCodeTable passes to
    // it, and not before the call.
    OpenAssetCodeTable(kMethodsViewRight, kMethodsEditRight, [](QWidget *owner) { return new Ttleis_frm(owner); });
}
