/*
 * Defines the vehicle master-data registers (fuels, models, model years, types, gearboxes,
 * designs, drives, engine types) and the functions that open them to browse or to pick a row.
 * BasicTypeRegister builds the definitions once, and the window classes do no more than hand
 * theirs to TMasterRegisterForm. A window's filters and switches live in its extra map; before the
 * list opens, vbtBeforeOpen reads them and composes the SQL anew, so a value has to be in the map
 * before the refresh that should use it. The Choose, Lookup and Show functions fill in options and
 * go through ChooseBasicType, which returns the id and puts the name into the caller's string.
 */
#include "vehicles/basictypes/basictypes.h"

#include "vehicles/basictypes/basictypemerge.h"

#include "base/langtext.h"
#include "base/params.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <memory>

using namespace qiro::masterdata;
using qiro::vehicles::TBasicType;

namespace {

// The window's options and filters, kept in its extra values.
constexpr char vbtMake[] = "makeName";
constexpr char vbtModel[] = "modelName";
constexpr char vbtModelYear[] = "modelYear";
constexpr char vbtTypeRange[] = "typeRange";
constexpr char vbtService[] = "service";
constexpr char vbtWithoutBmi[] = "withoutBmi";
constexpr char vbtLookupName[] = "lookupName";
constexpr char vbtLookupState[] = "lookupState";
// A lookup's first search (with or without a typed name), until a switch changes.
constexpr char vbtLookupActive[] = "lookupActive";

QString vbtKey(const char *key)
{
    return QString::fromLatin1(key);
}

// A key that was never stored gives an invalid QVariant, which reads as false, so a window opened
// without ChooseBasicType starts with its switches off.
bool vbtFlag(const TMasterRegisterForm &w, const char *key)
{
    return w.extra.value(vbtKey(key)).toBool();
}

// A missing key, an empty text and a text of blanks all come out empty here, so the callers'
// single isEmpty test decides whether a filter applies.
QString vbtText(const TMasterRegisterForm &w, const char *key)
{
    return w.extra.value(vbtKey(key)).toString().trimmed();
}

// The switches a refresh depends on: a lookup's typed name holds only until one of
// them changes, then the window shows its normal list.
QString vbtSwitchState(TMasterRegisterForm &w)
{
    // One digit per switch, in the order deleted, type range, service: with only the type range
    // on, the result is "010". The text is only ever compared with one stored earlier, so a
    // further switch that should end a typed search has to be added here.
    return QStringLiteral("%1%2%3")
        .arg(w.cbx_deleted_too->isChecked())
        .arg(vbtFlag(w, vbtTypeRange))
        .arg(vbtFlag(w, vbtService));
}

// A statement in the making: its lines and the values of its placeholders. A placeholder and its
// value are added together, because vbtBeforeOpen clears the query's parameters and sends only
// those listed here. The exception is :langid, which vbtBeforeOpen finds in the text and sets
// itself.
struct VbtSql
{
    QStringList lines;
    QList<QPair<QString, QVariant>> params;
    void add(const QString &line) { lines << line; }
    void param(const QString &name, const QVariant &value) { params.append({name, value}); }
};

// The type-range rows a list is restricted to, with the model and model-year filters.
QString vbtTypeRangeExists(const QString &join, const QString &orderable, const TMasterRegisterForm &w, VbtSql &sql,
                           bool modelCaseInsensitive)
{
    // The test is an exists and not a join, so a register row is listed once however many vehicles
    // refer to it. The join condition has to tie t to the outer alias a. Both tables are
    // left-joined, so a vehicle without a model or year still counts until the matching filter is
    // given; from then on its null name fails the comparison.
    QString exists = QStringLiteral("and exists (select 1 from ncar_basic_type t "
                                    "left join ncar_model tm on tm.model_id = t.model_id "
                                    "left join ncar_model_year ty on ty.model_year_id = t.model_year_id where ") +
                     join;
    // Gearboxes and drives pass an empty condition, so for them a vehicle counts whatever its
    // rendelheto flag says.
    if (!orderable.isEmpty())
        exists += QStringLiteral(" and ") + orderable;
    const QString model = vbtText(w, vbtModel);
    if (!model.isEmpty()) {
        // Only the design list asks for a comparison that ignores case; the other lists need the
        // model name in the same case. Stored names are trimmed in SQL, and vbtText has already
        // trimmed the bound value.
        exists += modelCaseInsensitive ? QStringLiteral(" and upper(trim(tm.model)) = upper(:model_name)")
                                       : QStringLiteral(" and trim(tm.model) = :model_name");
        sql.param(QStringLiteral("model_name"), model);
    }
    const QString year = vbtText(w, vbtModelYear);
    if (!year.isEmpty()) {
        exists += QStringLiteral(" and upper(trim(ty.model_year_str)) = upper(:model_year)");
        sql.param(QStringLiteral("model_year"), year);
    }
    // Closes the exists opened in the first piece, so a new filter has to be appended above this
    // point.
    return exists + u')';
}

// A vehicle without a flag passes, because nvl turns null into 'Y'; only a different stored value
// shuts it out.
const QString vbtOrderable = QStringLiteral("nvl(t.rendelheto, 'Y') = 'Y'");

// The list statement of a register for the window's switches and filters.
VbtSql vbtComposeList(TBasicType type, TMasterRegisterForm &w)
{
    // Each case writes a select and a from that already ends in a where with a condition, so that
    // the shared lines at the end, and those of the lambdas, can start with "and". Each select
    // also has to name a column "description" for the final sorting, use the alias a for the
    // register's own table, and set nameExpression for the typed search.
    VbtSql sql;
    const bool typeRange = vbtFlag(w, vbtTypeRange);
    const QString make = vbtText(w, vbtMake);
    const QString lookupName = vbtText(w, vbtLookupName);
    QString nameExpression;
    // False for model years and types, whose stored names are compared as they stand; the names of
    // the other registers are trimmed before the typed search is applied.
    bool trimmedName = true;
    const auto serviceCondition = [&] {
        // One text serves both positions of the switch. With 'y' bound the first half holds for
        // each row, so service rows are listed beside the ordinary ones; with null bound only rows
        // without a service mark remain. The switch therefore adds rows and does not narrow the
        // list to service rows. The null carries a string type, so the parameter keeps its type in
        // both cases.
        sql.add(QStringLiteral("and (:from_service is not null or a.from_service is null)"));
        sql.param(QStringLiteral("from_service"),
                  vbtFlag(w, vbtService) ? QVariant(QStringLiteral("y")) : QVariant(QMetaType(QMetaType::QString)));
    };
    const auto makeCondition = [&] {
        // The brand comes from a left join, so this condition also drops the rows that have no
        // make. The comparison is exact apart from blanks around the stored name.
        sql.add(QStringLiteral("and trim(b.brand) = :make_name"));
        sql.param(QStringLiteral("make_name"), make);
    };
    switch (type) {
    case TBasicType::Fuel:
        // The star is derived from the code and is not stored: a fuel with a code shows '*', while
        // one whose code is null or a single blank shows nothing.
        sql.add(QStringLiteral("select a.fuel_id, a.fuel_code, a.deleted, case when nvl(a.fuel_code, ' ') <> ' ' "
                               "then '*' end system_default, paramsname('FUEL', :langid, a.fuel_id) description, "
                               "paramsmemo('FUEL', :langid, a.fuel_id) memo"));
        // The condition is there to supply the where to which the shared "and" lines attach.
        sql.add(QStringLiteral("from fuel a where a.fuel_id is not null"));
        nameExpression = QStringLiteral("paramsname('FUEL', :langid, a.fuel_id)");
        break;
    case TBasicType::Model:
        sql.add(QStringLiteral("select a.model_id, a.arres_lent, a.arres_fent, a.brand_id, b.brand, "
                               "a.model description, a.memo, a.deleted, a.from_service, a.stat_sorszam, "
                               "to_number(a.fajta) fajta"));
        sql.add(QStringLiteral("from ncar_model a left join ncar_brand b on b.brand_id = a.brand_id where 1 = 1"));
        serviceCondition();
        if (typeRange)
            sql.add(vbtTypeRangeExists(QStringLiteral("t.model_id = a.model_id"), vbtOrderable, w, sql, false));
        if (!make.isEmpty())
            makeCondition();
        if (vbtFlag(w, vbtWithoutBmi))
            sql.add(QStringLiteral("and a.bmi_model_category is null"));
        nameExpression = QStringLiteral("a.model");
        break;
    case TBasicType::ModelYear: {
        sql.add(QStringLiteral("select a.model_year_id, a.model_id, a.model_year_str, nvl(m.model, :modelnull) model, "
                               "a.model_year_str description, a.memo, a.deleted"));
        // A year that belongs to no model stays in the list, shown with the text bound to
        // :modelnull. A year whose model is marked deleted is left out, even when deleted rows are
        // being shown.
        sql.add(QStringLiteral("from ncar_model_year a left join ncar_model m on m.model_id = a.model_id "
                               "where (a.model_id is null or m.deleted is null)"));
        sql.param(QStringLiteral("modelnull"), GetLangText(1003298, QStringLiteral("(nincs modell)")));
        if (typeRange)
            sql.add(vbtTypeRangeExists(QStringLiteral("t.model_year_id = a.model_year_id"), vbtOrderable, w, sql,
                                       false));
        const QString model = vbtText(w, vbtModel);
        // With the type range on, the exists already applies the model name, to the vehicles and
        // not to the year's own model, and it has bound :model_name. This branch serves the plain
        // list, where years of no model are kept beside those of the given one.
        if (!model.isEmpty() && !typeRange) {
            sql.add(QStringLiteral("and (a.model_id is null or trim(m.model) = :model_name)"));
            sql.param(QStringLiteral("model_name"), model);
        }
        nameExpression = QStringLiteral("a.model_year_str");
        trimmedName = false;
        break;
    }
    case TBasicType::Type: {
        sql.add(QStringLiteral("select a.car_type_id, a.brand_id, b.brand, a.model_id, m.model, a.type description, "
                               "a.memo, a.deleted, a.from_service"));
        sql.add(QStringLiteral("from ncar_type a left join ncar_brand b on b.brand_id = a.brand_id "
                               "left join ncar_model m on m.model_id = a.model_id where 1 = 1"));
        serviceCondition();
        if (typeRange)
            sql.add(vbtTypeRangeExists(QStringLiteral("t.car_type_id = a.car_type_id and t.model_id = a.model_id"),
                                       vbtOrderable, w, sql, false));
        const QString model = vbtText(w, vbtModel);
        // The make and model handed to a type window narrow its list only in these states. In a
        // plain window they filter nothing, though vbtNewMake still uses the make for new rows.
        // After a lookup, changing a switch removes the active mark, so the narrowing then rests
        // on the two switches alone.
        const bool narrowed = typeRange || vbtFlag(w, vbtService) || vbtFlag(w, vbtLookupActive);
        if (narrowed && !make.isEmpty())
            makeCondition();
        // With the type range on, the model filter sits inside the exists instead, where it has
        // already bound :model_name.
        if (narrowed && !model.isEmpty() && !typeRange) {
            sql.add(QStringLiteral("and trim(m.model) = :model_name"));
            sql.param(QStringLiteral("model_name"), model);
        }
        nameExpression = QStringLiteral("a.type");
        trimmedName = false;
        break;
    }
    case TBasicType::Gear:
        // The transmission is selected three times: as the stored letter, as a label in the user's
        // language and as a number. 'M' gives 1, 'A' gives 2 and any other value, null included,
        // gives 0. The dialog's selector works on the number and its extraParams hook turns it
        // back into the letter; ChooseNcarGear hands the letter to its caller.
        sql.add(QStringLiteral("select a.gear_id, a.brand_id, b.brand, a.transmission_type, "
                               "decode(a.transmission_type, 'M', :manual, 'A', :auto, :not_defined) "
                               "transmission_type_str, decode(a.transmission_type, 'M', 1, 'A', 2, 0) "
                               "transmission_code, paramsname('NCAR_GEAR', :langid, a.gear_id) description, "
                               "paramsmemo('NCAR_GEAR', :langid, a.gear_id) memo, a.deleted, a.number_of_gears"));
        sql.add(QStringLiteral("from ncar_gear a left join ncar_brand b on b.brand_id = a.brand_id where 1 = 1"));
        sql.param(QStringLiteral("manual"), GetLangText(1013250, QStringLiteral("Manuális")));
        sql.param(QStringLiteral("auto"), GetLangText(1013251, QStringLiteral("Automata")));
        sql.param(QStringLiteral("not_defined"), GetLangText(1013252, QStringLiteral("Nem meghatározott")));
        if (typeRange)
            sql.add(vbtTypeRangeExists(QStringLiteral("t.gear_id = a.gear_id"), QString(), w, sql, false));
        nameExpression = QStringLiteral("paramsname('NCAR_GEAR', :langid, a.gear_id)");
        break;
    case TBasicType::Design:
        sql.add(QStringLiteral("select a.design_id, a.design description, a.memo, a.deleted, a.from_service, "
                               "a.number_of_passengers, a.number_of_seats, a.number_of_doors, a.wheelbase"));
        sql.add(QStringLiteral("from ncar_design a where 1 = 1"));
        serviceCondition();
        // Only rows flagged orderable count here; an empty flag does not.
        if (typeRange)
            sql.add(vbtTypeRangeExists(QStringLiteral("t.design_id = a.design_id"),
                                       QStringLiteral("nvl(t.rendelheto, ' ') = 'Y'"), w, sql, true));
        nameExpression = QStringLiteral("a.design");
        break;
    case TBasicType::Drive:
        sql.add(QStringLiteral("select a.drive_id, a.brand_id, b.brand, paramsname('NCAR_DRIVE', :langid, a.drive_id) "
                               "description, paramsmemo('NCAR_DRIVE', :langid, a.drive_id) memo, a.deleted"));
        sql.add(QStringLiteral("from ncar_drive a left join ncar_brand b on b.brand_id = a.brand_id where 1 = 1"));
        if (typeRange)
            sql.add(vbtTypeRangeExists(QStringLiteral("t.drive_id = a.drive_id"), QString(), w, sql, false));
        nameExpression = QStringLiteral("paramsname('NCAR_DRIVE', :langid, a.drive_id)");
        break;
    case TBasicType::MotorType:
        sql.add(QStringLiteral("select a.ncar_motortype_id, a.ccm, a.power_le, a.power_kw, a.brand_id, b.brand, "
                               "a.co2_emission, a.fuel_consumption_combined, a.motortype description, a.memo, "
                               "a.deleted, a.nm, a.from_service, a.fuel_id, paramsname('FUEL', :langid, a.fuel_id) "
                               "fuel_desc"));
        sql.add(QStringLiteral("from ncar_motortype a left join ncar_brand b on b.brand_id = a.brand_id "
                               "where 1 = 1"));
        serviceCondition();
        // The vehicle has to agree in make as well as in engine type. An engine type without a
        // make is never in the type range, since a comparison with null does not hold in SQL.
        if (typeRange)
            sql.add(vbtTypeRangeExists(QStringLiteral("t.ncar_motortype_id = a.ncar_motortype_id "
                                                      "and t.brand_id = a.brand_id"),
                                       vbtOrderable, w, sql, false));
        if (!make.isEmpty())
            makeCondition();
        nameExpression = QStringLiteral("a.motortype");
        break;
    }
    // A row counts as live while its deleted column is null; the value stored there plays no part.
    if (!w.cbx_deleted_too->isChecked())
        sql.add(QStringLiteral("and a.deleted is null"));
    if (!lookupName.isEmpty()) {
        // Both sides are upper-cased and the pattern is open at the end only: "di" is bound as
        // "DI%", which finds "Diesel" but not "Biodiesel".
        sql.add(QStringLiteral("and upper(%1) like :lookup_name")
                    .arg(trimmedName ? QStringLiteral("trim(%1)").arg(nameExpression) : nameExpression));
        sql.param(QStringLiteral("lookup_name"), lookupName.toUpper() + u'%');
    }
    // Sorts by the column alias, which is why each select above has to provide it, whatever the
    // real column is called.
    sql.add(QStringLiteral("order by description"));
    return sql;
}

void vbtBeforeOpen(TBasicType type, TMasterRegisterForm &w, TZRpcClientDBQuery &q)
{
    // The typed name has to go before the statement is composed, because vbtComposeList reads both
    // entries. If a lookup for "Gol" started with state "000" and the user ticks the deleted rows,
    // the state becomes "100", the two no longer match and the full list returns. Setting the
    // switch back does not restore the search, as the name is no longer kept.
    if (vbtFlag(w, vbtLookupActive) && w.extra.value(vbtKey(vbtLookupState)).toString() != vbtSwitchState(w)) {
        w.extra.remove(vbtKey(vbtLookupName));
        w.extra.remove(vbtKey(vbtLookupActive));
    }
    const VbtSql sql = vbtComposeList(type, w);
    q.SetSql(sql.lines);
    // Only the parameters of this statement go with it.
    q.SetParams(qiro::Params());
    // The language is bound only when the statement mentions it. The model, model-year, type and
    // design statements have no :langid, while the engine-type one needs it for the name of the
    // fuel. A language cached on the window is preferred to asking for it again.
    const QString text = sql.lines.join(u' ');
    if (text.contains(QLatin1String(":langid")))
        SetRegisterParam(q, QStringLiteral("langid"), w.cachedLangId > 0 ? w.cachedLangId : RegisterLanguageId());
    for (const auto &p : sql.params)
        SetRegisterParam(q, p.first, p.second);
}

// The "Típusválaszték" and "Szervíz" switches of a list.
void vbtAddSwitches(TMasterRegisterForm &w, bool typeRange, bool service)
{
    // The key is captured as a pointer, which stays valid after this function returns because it
    // points at one of the constants at the top. The window is the context object of the
    // connection, so the handler ends with the window.
    const auto add = [&w](const char *name, int textId, const char *text, const char *key) {
        auto *box = new QCheckBox(GetLangText(textId, QString::fromUtf8(text)), &w);
        box->setObjectName(QLatin1String(name));
        // Set before the signal is connected, so showing the initial state neither writes to the
        // map nor starts a refresh.
        box->setChecked(vbtFlag(w, key));
        // A box is placed directly after the deleted-rows box, or at the end of the row if that
        // box is not in it. When both switches are added, the service box goes in second and
        // pushes the type-range box one place to the right.
        const qsizetype at = w.buttonRow->indexOf(w.cbx_deleted_too);
        w.buttonRow->insertWidget(int(at < 0 ? w.buttonRow->count() : at + 1), box);
        QObject::connect(box, &QCheckBox::toggled, &w, [&w, key](bool on) {
            // Changes made while the window is loading are neither stored nor followed by a
            // refresh.
            if (w.loading)
                return;
            // The map is written before the refresh, because the statement is composed from the
            // map and not from the check box.
            w.extra.insert(vbtKey(key), on);
            w.RefreshList();
        });
    };
    if (typeRange)
        add("cbx_carrange", 1008780, "Típusválaszték", vbtTypeRange);
    if (service)
        add("Chk_service", 2102046, "Szervíz", vbtService);
}

TRegisterField vbtField(const char *name, const char *listField, const char *param, int labelId, const char *label,
                        TFieldKind kind = TFieldKind::Edit)
{
    TRegisterField f{QLatin1String(name), QLatin1String(listField), QLatin1String(param), labelId,
                     QString::fromUtf8(label), kind};
    return f;
}

// One definition serves the name in all the registers, since their list statements give it the
// alias description. Only the length and the message for a missing name differ. The model register
// passes no message here; its validate hook names the missing field itself.
TRegisterField vbtName(int maxLength, int requiredTextId = 1000275,
                       const char *requiredText = "Description required!")
{
    TRegisterField f = vbtField("e_description", "DESCRIPTION", "pdescription", 1000155, "M&egnevezés");
    f.maxLength = maxLength;
    f.requiredTextId = requiredTextId;
    f.requiredText = QString::fromUtf8(requiredText);
    f.firstFocus = true;
    f.emptyAsNull = false;
    return f;
}

TRegisterField vbtMemo()
{
    return vbtField("m_memo", "MEMO", "pmemo", 1000157, "Megjegy&zés", TFieldKind::Memo);
}

TRegisterField vbtMakeField()
{
    TRegisterField f = vbtField("cmb_brand", "BRAND_ID", "pbrand_id", 1000221, "&Márka", TFieldKind::Lookup);
    f.lookupSql = QStringLiteral("select brand_id, brand from ncar_brand where upper(nvl(deleted, 'N')) <> 'Y' "
                                 "order by brand");
    return f;
}

// Without a number of decimals the result is an integer field; with one, even 0, it is a float
// field, as for the CO2 value. The choice matters beyond the display: hooks cast the editor to
// QSpinBox or QDoubleSpinBox according to it, so changing a field's decimals can make such a cast
// invalid.
TRegisterField vbtNumber(const char *name, const char *listField, const char *param, const char *label,
                         int maximum, int decimals = -1)
{
    TRegisterField f = vbtField(name, listField, param, 0, label,
                                decimals < 0 ? TFieldKind::Integer : TFieldKind::Float);
    f.maximum = maximum;
    f.decimals = decimals < 0 ? 0 : decimals;
    return f;
}

// A hidden service flag written with the record: new rows take the window's switch.
TRegisterField vbtServiceFlag()
{
    return vbtField("chk_service", "FROM_SERVICE", "pfrom_service", 2102046, "Szervíz", TFieldKind::Check);
}

// The same name among the rows the query finds (id 0 and the record itself aside).
bool vbtRefuseDuplicate(TMasterEditDialog &d, const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    // The query has to return the key under the name id. When record 12 is edited it finds itself
    // and is passed over, while a row 15 with the same name is refused. The loop goes on past the
    // record's own row, because a second match may follow it. True means that the save may go on.
    for (const QVariantMap &row : RegisterQueryRows(sql, params)) {
        const int found = row.value(QStringLiteral("ID")).toInt();
        if (found > 0 && found != d.recordId)
            return d.Refuse(1000335, QStringLiteral("Duplicated description!"), QStringLiteral("e_description"));
    }
    return true;
}

QString vbtRequiredText(TMasterEditDialog &d, const QString &field)
{
    // The mnemonic sign is taken out of the label, so "M&egnevezés" gives "Megnevezés kötelező!".
    // The translated text carries %s, which is turned into %1 so that arg can fill it. A field
    // without a label leaves that place empty.
    QString label = d.FieldLabel(field) ? d.FieldLabel(field)->text() : QString();
    label.remove(u'&');
    return GetLangText(2205198, QStringLiteral("%s kötelező!")).replace(QStringLiteral("%s"), QStringLiteral("%1")).arg(label);
}

void vbtCommon(TRegisterDef &d, TBasicType type)
{
    // These are defaults, so a definition has to make its own settings after this call. It clears
    // langParam, which the fuel, gearbox and drive definitions set again afterwards, and it sets
    // the text ids that the fuel register replaces.
    d.viewRight = type == TBasicType::Fuel ? QStringLiteral("service_params_view") : QStringLiteral("car_params_view");
    d.editRight = type == TBasicType::Fuel ? QStringLiteral("service_params") : QStringLiteral("car_params");
    d.idParam = QStringLiteral("pid");
    d.langParam.clear();
    d.descriptionField = QStringLiteral("DESCRIPTION");
    d.newTextId = 1000139;
    d.modifyTextId = 1000140;
    d.deleteTextId = 1000141;
    d.logTextId = 1000505;
    // Stands in until vbtBeforeOpen puts the composed statement in its place. Run as it is, it
    // returns no rows.
    d.listSql = {QStringLiteral("select 1 from dual where 1 = 0 and :langid is null")};
    d.hooks.beforeOpen = [type](TMasterRegisterForm &w, TZRpcClientDBQuery &q) { vbtBeforeOpen(type, w, q); };
    // The type-range switch is offered for five registers, the service switch only for the four
    // whose statements test from_service. Fuels, gearboxes and drives get neither, though a caller
    // can still restrict gearboxes and drives to the type range through the options.
    const bool typeRange = type == TBasicType::Model || type == TBasicType::ModelYear || type == TBasicType::Type ||
                           type == TBasicType::Design || type == TBasicType::MotorType;
    const bool service = type == TBasicType::Model || type == TBasicType::Type || type == TBasicType::Design ||
                         type == TBasicType::MotorType;
    d.hooks.setupWindow = [type, typeRange, service](TMasterRegisterForm &w) {
        vbtAddSwitches(w, typeRange, service);
        TMasterRegisterForm *window = &w;
        w.AddButton("btn_abridgement", 0, QStringLiteral("Összevezetés"),
                    [type, window] { BasicTypeMergeClick(type, *window); });
    };
    // The type and engine-type definitions later replace this hook with one that sets the make as
    // well, so it remains in effect for the design register. Models have a hook of their own and
    // are left out here.
    if (service && type != TBasicType::Model)
        d.hooks.newValues = [](TMasterRegisterForm &w, QVariantMap &values) {
            values.insert(QStringLiteral("FROM_SERVICE"), vbtFlag(w, vbtService) ? QStringLiteral("y") : QString());
        };
}

TRegisterDef vbtFuel()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("fuel_frm"), 2102588, QStringLiteral("Üzemanyag"), QStringLiteral("html/fuel.html"));
    d.SetTable(QStringLiteral("fuel"), QStringLiteral("fuel"), QStringLiteral("fuel_id"), QStringLiteral("FUEL_ID"));
    vbtCommon(d, TBasicType::Fuel);
    d.newTextId = 1000045;
    d.modifyTextId = 1000046;
    d.deleteTextId = 1000047;
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                 {QStringLiteral("SYSTEM_DEFAULT"), 0, QStringLiteral("Rendszer kategória")},
                 {QStringLiteral("MEMO"), 1000157, QStringLiteral("Megjegyzés")},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.SetDialog(QStringLiteral("fuel_insupd_frm"), {2102589, 2102590, 2102591},
                {QStringLiteral("Új üzemanyag"), QStringLiteral("Üzemanyag módosítása"),
                 QStringLiteral("Üzemanyag megtekintése")},
                QStringLiteral("html/fuel.html"));
    TRegisterField system = vbtField("chk_system", "SYSTEM_DEFAULT", "", 0, "Rendszer kategória", TFieldKind::Check);
    // The code has a field although the user never sees it: setupDialog hides it, then reads it to
    // recognise a system category.
    TRegisterField code = vbtField("e_code", "FUEL_CODE", "pcode", 0, "Kód");
    d.fields = {vbtName(40), vbtMemo(), system, code};
    d.insertProc = QStringLiteral("INSERT_fuel");
    d.updateProc = QStringLiteral("UPDATE_fuel");
    d.langParam = QStringLiteral("plang");
    // The name as typed, upper-cased, in the current language.
    d.duplicateSql = QStringLiteral("select f.fuel_id from fuel f where upper(paramsname('FUEL', :plang, f.fuel_id)) "
                                    "= upper(:pcode)");
    d.duplicateField = QStringLiteral("e_description");
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Duplicated description!");
    // The hidden code decides whether the name may be changed: with any code present the name
    // becomes read-only. The check box only shows the state and is disabled for each record.
    d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
        dlg.SetFieldVisible(QStringLiteral("e_code"), false);
        dlg.Field(QStringLiteral("chk_system"))->setEnabled(false);
        // A system category keeps its name.
        if (!dlg.Text(QStringLiteral("e_code")).isEmpty())
            static_cast<QLineEdit *>(dlg.Field(QStringLiteral("e_description")))->setReadOnly(true);
    };
    // Returning true lets the action continue. Only the deletion of a row with a code is stopped;
    // new rows and changes pass, and the dialog itself protects the name of a system category.
    d.hooks.guardAfterRight = [](TMasterRegisterForm &w, qiro::masterdata::TRegisterAction action) {
        if (action != qiro::masterdata::TRegisterAction::Delete ||
            w.CurrentValue(QStringLiteral("FUEL_CODE")).toString().trimmed().isEmpty())
            return true;
        AppMessageDlg(GetLangText(2205689, QStringLiteral("\"Rendszer kategória\" típusú rekord nem törölhető!")),
                      mtWarning, mbOK);
        return false;
    };
    d.invalidatedLookups = {QStringLiteral("get_fluids")};
    return d;
}

// The make a new row starts with: the make the window was given, else the current row's.
QVariant vbtNewMake(TMasterRegisterForm &w)
{
    // The window holds the make by name, while a new row needs its id, so the id is looked up. A
    // name that is not found does not leave the make empty: the result falls back to the current
    // row's make, as it does when no name was given.
    const QString make = vbtText(w, vbtMake);
    if (!make.isEmpty()) {
        const QVariantMap row =
            RegisterQueryRow(QStringLiteral("select brand_id from ncar_brand where trim(brand) = :make_name"),
                             {{QStringLiteral("make_name"), make}});
        if (!row.isEmpty())
            return row.value(QStringLiteral("BRAND_ID"));
    }
    return w.CurrentValue(QStringLiteral("BRAND_ID"));
}

// A statistical order is a whole number from 1, or blank.
// The value refused as the field was left is not reported once more by the save that
// the same click started.
bool vbtStatOrderAcceptable(TMasterEditDialog &dlg, bool leaving = false)
{
    // Typing "0" and clicking Save leads here twice. Leaving the field refuses it, shows the
    // message and remembers "0"; the save then finds the same text, puts the focus back and
    // returns false without a second message. That also clears the memory, so the next save with
    // "0" reports it again. A different wrong text is reported at once, because it does not match
    // the remembered one.
    const QString name = QStringLiteral("e_statsorszam");
    const QString stat = dlg.Text(name).trimmed();
    bool ok = true;
    // The conversion stands on the left so that it sets ok before ok is read. "12" passes; "0" and
    // "-3" fail the range, and "1a" fails because toInt returns 0 for it. Blank is accepted and
    // later written as null.
    if (stat.isEmpty() || (stat.toInt(&ok) >= 1 && ok)) {
        dlg.setProperty("vbtStatRefused", QVariant());
        return true;
    }
    if (!leaving && dlg.property("vbtStatRefused").toString() == stat) {
        dlg.setProperty("vbtStatRefused", QVariant());
        dlg.Field(name)->setFocus();
        return false;
    }
    // Only the check on leaving the field leaves a mark, since that is the one a save can follow
    // directly.
    if (leaving)
        dlg.setProperty("vbtStatRefused", stat);
    return dlg.Refuse(1101297, QStringLiteral("Rossz szám !"), name);
}

bool vbtMarginFromBelow(const TMasterEditDialog &dlg)
{
    // The button is found by the object name that vbtSetUpModelDialog gives it. If there is no
    // such button, the margin is taken as counted from the top, which is also how the field is
    // loaded.
    const auto *below = dlg.findChild<QRadioButton *>(QStringLiteral("rb_from_below"));
    return below && below->isChecked();
}

// The model's margin from the top (of the selling price, as stored first) or from below
// (added to the cost): switching converts the shown value.
void vbtSetUpModelDialog(TMasterEditDialog &dlg)
{
    // The cast relies on the field being defined with decimals, which makes its editor a
    // QDoubleSpinBox.
    auto *margin = static_cast<QDoubleSpinBox *>(dlg.Field(QStringLiteral("cebx_margin")));
    margin->setSuffix(QStringLiteral(" %"));
    // QDoubleSpinBox rounds its value to the decimals set, so conversions start from the figure
    // the user sees. This replaces the eight decimals in the field's definition.
    margin->setDecimals(2);
    auto *box = new QWidget(dlg.pnl_edit);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // The two buttons share a parent of their own, so Qt lets only one of them be checked and they
    // do not interact with other radio buttons in the dialog.
    auto *fromTop = new QRadioButton(GetLangText(1090910, QStringLiteral("&felülről")), box);
    fromTop->setObjectName(QStringLiteral("rb_from_top"));
    auto *fromBelow = new QRadioButton(GetLangText(1090909, QStringLiteral("&alulról")), box);
    fromBelow->setObjectName(QStringLiteral("rb_from_below"));
    fromTop->setChecked(true);
    row->addWidget(fromTop);
    row->addWidget(fromBelow);
    row->addStretch();
    // The grid position has to be read while the margin is still in the layout. The editor then
    // moves into a small row together with the two buttons, and that row takes over the same cell
    // and spans, so the label beside it still fits.
    int at = dlg.editLayout->indexOf(margin), r = 0, c = 0, rs = 0, cs = 0;
    dlg.editLayout->getItemPosition(at, &r, &c, &rs, &cs);
    dlg.editLayout->removeWidget(margin);
    auto *field = new QWidget(dlg.pnl_edit);
    auto *fieldRow = new QHBoxLayout(field);
    fieldRow->setContentsMargins(0, 0, 0, 0);
    fieldRow->addWidget(margin, 1);
    fieldRow->addWidget(box);
    dlg.editLayout->addWidget(field, r, c, rs, cs);
    QObject::connect(fromBelow, &QRadioButton::clicked, margin,
                     [margin] { margin->setValue(Tdata_mod::MarginToMarkupPct(margin->value())); });
    QObject::connect(fromTop, &QRadioButton::clicked, margin,
                     [margin] { margin->setValue(Tdata_mod::MarkupToMarginPct(margin->value())); });
    // A wrong statistical order is refused as the field is left.
    auto *stat = static_cast<QLineEdit *>(dlg.Field(QStringLiteral("e_statsorszam")));
    QObject::connect(stat, &QLineEdit::editingFinished, &dlg, [&dlg, stat] {
        // The message shown for a wrong number takes the focus, which can make the edit report
        // editingFinished again while the first check is still running; the property stops that
        // second round. A text that the user has not changed is not checked, so a stored value
        // raises no message when the field is merely passed through.
        if (dlg.property("vbtStatChecking").toBool() || !stat->isModified())
            return;
        dlg.setProperty("vbtStatChecking", true);
        // An accepted value is marked as unmodified and is not checked again until it is edited. A
        // refused one stays modified, so leaving the field once more repeats the check.
        if (vbtStatOrderAcceptable(dlg, true))
            stat->setModified(false);
        dlg.setProperty("vbtStatChecking", false);
    });
}

TRegisterDef vbtModelDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("ncar_model_frm"), 1000696, QStringLiteral("Modell"), QStringLiteral("html/ncar.html"));
    d.SetTable(QStringLiteral("ncar_model"), QStringLiteral("ncar_model"), QStringLiteral("model_id"),
               QStringLiteral("MODEL_ID"));
    vbtCommon(d, TBasicType::Model);
    d.logTextId = 1000505;
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000696, QStringLiteral("Modell"), true},
                 {QStringLiteral("BRAND"), 1000221, QStringLiteral("Márka")},
                 {QStringLiteral("STAT_SORSZAM"), 0, QStringLiteral("Stat. sorszám")},
                 {QStringLiteral("MEMO"), 1000157, QStringLiteral("Megjegyzés")},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.SetDialog(QStringLiteral("ncar_model_insupd_frm"), {1000697, 1000698, 1000699},
                {QStringLiteral("Új modell"), QStringLiteral("Modell módosítása"), QStringLiteral("Modell megtekintése")},
                QStringLiteral("html/ncar.html"));
    TRegisterField name = vbtName(60, 0, "");
    TRegisterField stat = vbtField("e_statsorszam", "STAT_SORSZAM", "", 0, "Stat. sorszám");
    TRegisterField kind = vbtField("cmb_fajta", "FAJTA", "Pfajta", 0, "Fajta", TFieldKind::Lookup);
    kind.lookupSql = QStringLiteral("select item_id, description from code_list where list_name = 'vehicle_class' "
                                    "and deleted is null order by item_id");
    // Shown from the top or from below as the user switches; both are written.
    TRegisterField margin = vbtNumber("cebx_margin", "ARRES_FENT", "", "Árrés %", 99999, 8);
    TRegisterField service = vbtServiceFlag();
    d.fields = {vbtMakeField(), name, vbtMemo(), stat, kind, margin, service};
    d.insertProc = QStringLiteral("NCAR_MODEL_INS");
    d.updateProc = QStringLiteral("NCAR_MODEL_UPD");
    // Stops at the first missing field and names it in the message. The statistical order is
    // checked here as well as on leaving the field, because a save can be started without the
    // field having been left after a change.
    d.hooks.validate = [](TMasterEditDialog &dlg) {
        for (const char *field : {"cmb_brand", "e_description", "cmb_fajta"}) {
            const QString name = QLatin1String(field);
            if (dlg.Value(name).isNull() || dlg.Value(name).toString().trimmed().isEmpty())
                return dlg.Refuse(0, vbtRequiredText(dlg, name), name);
        }
        return vbtStatOrderAcceptable(dlg);
    };
    d.hooks.setupDialog = [](TMasterEditDialog &dlg) { vbtSetUpModelDialog(dlg); };
    // The same name is allowed under another make. Both names are compared trimmed and in upper
    // case. The make can be compared without nvl because the validate hook insists on one; types
    // and engine types may have no make and need the nvl.
    d.hooks.validateLast = [](TMasterEditDialog &dlg) {
        return vbtRefuseDuplicate(dlg,
                                  QStringLiteral("select model_id id from ncar_model where brand_id = :b "
                                                 "and upper(trim(model)) = upper(trim(:n))"),
                                  {{QStringLiteral("b"), dlg.Value(QStringLiteral("cmb_brand"))},
                                   {QStringLiteral("n"), dlg.Text(QStringLiteral("e_description"))}});
    };
    d.hooks.extraParams = [](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
        const QString stat = dlg.Text(QStringLiteral("e_statsorszam")).trimmed();
        // A blank is sent as a null of integer type and not as 0, which the check above would have
        // refused as an order.
        params.append({QStringLiteral("pstat_sorszam"),
                       stat.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(stat.toInt())});
        // The figure on screen means one of two things, depending on the buttons, yet both columns
        // have to be written and agree. With 20 shown from the top, parres_fent gets 20 and
        // parres_lent the converted figure; with 20 shown from below it is the other way round.
        // The button's state has to be read together with the value.
        const double shown = dlg.Value(QStringLiteral("cebx_margin")).toDouble();
        const bool fromBelow = vbtMarginFromBelow(dlg);
        params.append({QStringLiteral("parres_lent"), fromBelow ? shown : Tdata_mod::MarginToMarkupPct(shown)});
        params.append({QStringLiteral("parres_fent"), fromBelow ? Tdata_mod::MarkupToMarginPct(shown) : shown});
    };
    d.hooks.newValues = [](TMasterRegisterForm &w, QVariantMap &values) {
        values.insert(QStringLiteral("BRAND_ID"), vbtNewMake(w));
        // The same number that LookupNcarModelEx reports for a model whose class is blank.
        values.insert(QStringLiteral("FAJTA"), -1);
        values.insert(QStringLiteral("ARRES_FENT"), 0);
    };
    return d;
}

TRegisterDef vbtModelYearDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("ncar_model_year_frm"), 1000700, QStringLiteral("Modell év"),
                QStringLiteral("html/ncar.html"));
    d.SetTable(QStringLiteral("ncar_model_year"), QStringLiteral("ncar_model_year"), QStringLiteral("model_year_id"),
               QStringLiteral("MODEL_YEAR_ID"));
    vbtCommon(d, TBasicType::ModelYear);
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000700, QStringLiteral("Modell év"), true},
                 {QStringLiteral("MODEL"), 1000696, QStringLiteral("Modell")},
                 {QStringLiteral("MEMO"), 1000157, QStringLiteral("Megjegyzés")},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.SetDialog(QStringLiteral("ncar_model_year_insupd_frm"), {1000701, 1000702, 1000703},
                {QStringLiteral("Új modell év"), QStringLiteral("Modell év módosítása"),
                 QStringLiteral("Modell év megtekintése")},
                QStringLiteral("html/ncar.html"));
    TRegisterField model = vbtField("cmb_model", "MODEL_ID", "pmodel_id", 1000696, "Modell", TFieldKind::Lookup);
    model.lookupSql =
        QStringLiteral("select model_id, model from ncar_model where deleted is null and model_id > 0 order by model");
    d.fields = {model, vbtName(255, 2102369, "A modell év megadása kötelező!"), vbtMemo()};
    d.insertProc = QStringLiteral("NCAR_MODEL_YEAR_INS");
    d.updateProc = QStringLiteral("NCAR_MODEL_YEAR_UPD");
    d.hooks.newValues = [](TMasterRegisterForm &w, QVariantMap &values) {
        // The model the window was given, else the current row's.
        const QString given = vbtText(w, vbtModel);
        // The given model name is turned into an id under the same conditions as the field's own
        // lookup: not deleted and with a positive id. Without a name no query is run, and without
        // a match the current row's model is used.
        const QVariantMap row =
            given.isEmpty() ? QVariantMap()
                            : RegisterQueryRow(QStringLiteral("select model_id from ncar_model where deleted is null "
                                                              "and model_id > 0 and trim(model) = :model_name"),
                                               {{QStringLiteral("model_name"), given}});
        values.insert(QStringLiteral("MODEL_ID"),
                      row.isEmpty() ? w.CurrentValue(QStringLiteral("MODEL_ID")) : row.value(QStringLiteral("MODEL_ID")));
    };
    return d;
}

TRegisterDef vbtTypeDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("ncar_type_frm"), 1000704, QStringLiteral("Típus"), QStringLiteral("html/ncar.html"));
    d.SetTable(QStringLiteral("ncar_type"), QStringLiteral("ncar_type"), QStringLiteral("car_type_id"),
               QStringLiteral("CAR_TYPE_ID"));
    vbtCommon(d, TBasicType::Type);
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000704, QStringLiteral("Típus"), true},
                 {QStringLiteral("BRAND"), 1000221, QStringLiteral("Márka")},
                 {QStringLiteral("MODEL"), 1000696, QStringLiteral("Modell")},
                 {QStringLiteral("MEMO"), 1000157, QStringLiteral("Megjegyzés")},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.SetDialog(QStringLiteral("ncar_type_insupd_frm"), {1000705, 1000706, 1000707},
                {QStringLiteral("Új típus"), QStringLiteral("Típus módosítása"), QStringLiteral("Típus megtekintése")},
                QStringLiteral("html/ncar.html"));
    TRegisterField model = vbtField("cmb_model", "MODEL_ID", "pmodel_id", 1000696, "Modell", TFieldKind::Lookup);
    // The models of the chosen make and those of no make.
    model.lookupSql = QStringLiteral("select model_id, model from ncar_model where deleted is null "
                                     "and (brand_id = :pbrand_id or brand_id is null) order by model");
    d.fields = {vbtMakeField(), model, vbtName(255), vbtMemo(), vbtServiceFlag()};
    d.insertProc = QStringLiteral("NCAR_TYPE_INS");
    d.updateProc = QStringLiteral("NCAR_TYPE_UPD");
    d.hooks.newValues = [](TMasterRegisterForm &w, QVariantMap &values) {
        values.insert(QStringLiteral("BRAND_ID"), vbtNewMake(w));
        values.insert(QStringLiteral("FROM_SERVICE"), vbtFlag(w, vbtService) ? QStringLiteral("y") : QString());
    };
    d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
        dlg.SetFieldVisible(QStringLiteral("chk_service"), false);
        const QString make = QStringLiteral("cmb_brand"), model = QStringLiteral("cmb_model");
        // The field names are captured by value because this function is also kept as a signal
        // handler and runs after the hook has returned.
        const auto reload = [&dlg, make, model] {
            dlg.ReloadLookup(model, {{QStringLiteral("pbrand_id"), dlg.Value(make)}});
        };
        // The order matters: the list is first filled for the record's make, then the stored model
        // is selected in it from the dialog's copy of the row. The signal is connected last, so
        // the reload reacts to changes of the make made from then on.
        reload();
        dlg.SetValue(model, dlg.extra.value(QStringLiteral("MODEL_ID")));
        QObject::connect(static_cast<QComboBox *>(dlg.Field(make)), &QComboBox::currentIndexChanged, &dlg, reload);
    };
    d.hooks.validateLast = [](TMasterEditDialog &dlg) {
        // A type may have no make or no model. In SQL null does not equal null, so both are turned
        // into 0 on either side; two types named alike, both without a make and a model, therefore
        // count as duplicates.
        return vbtRefuseDuplicate(dlg,
                                  QStringLiteral("select car_type_id id from ncar_type where nvl(brand_id, 0) = "
                                                 "nvl(:b, 0) and nvl(model_id, 0) = nvl(:m, 0) "
                                                 "and upper(trim(type)) = upper(trim(:n))"),
                                  {{QStringLiteral("b"), dlg.Value(QStringLiteral("cmb_brand"))},
                                   {QStringLiteral("m"), dlg.Value(QStringLiteral("cmb_model"))},
                                   {QStringLiteral("n"), dlg.Text(QStringLiteral("e_description"))}});
    };
    return d;
}

// Gearboxes and drives share this builder because both keep their names per language, read through
// paramsname. Any type other than Gear is built as the drive register, so it must not be called
// for a third kind.
TRegisterDef vbtTranslatedDef(TBasicType type)
{
    const bool gear = type == TBasicType::Gear;
    TRegisterDef d;
    if (gear) {
        d.SetWindow(QStringLiteral("ncar_gear_frm"), 1000716, QStringLiteral("Sebességváltó"),
                    QStringLiteral("html/ncar.html"));
        d.SetTable(QStringLiteral("NCAR_GEAR"), QStringLiteral("ncar_gear"), QStringLiteral("gear_id"),
                   QStringLiteral("GEAR_ID"));
        d.SetDialog(QStringLiteral("ncar_gear_insupd_frm"), {1000717, 1000718, 1000719},
                    {QStringLiteral("Új sebességváltó"), QStringLiteral("Sebességváltó módosítása"),
                     QStringLiteral("Sebességváltó megtekintése")},
                    QStringLiteral("html/ncar.html"));
    } else {
        d.SetWindow(QStringLiteral("ncar_drive_frm"), 1000724, QStringLiteral("Hajtáslánc"),
                    QStringLiteral("html/ncar.html"));
        d.SetTable(QStringLiteral("NCAR_DRIVE"), QStringLiteral("ncar_drive"), QStringLiteral("drive_id"),
                   QStringLiteral("DRIVE_ID"));
        d.SetDialog(QStringLiteral("ncar_drive_insupd_frm"), {1000725, 1000727, 1000728},
                    {QStringLiteral("Új hajtáslánc"), QStringLiteral("Hajtáslánc módosítása"),
                     QStringLiteral("Hajtáslánc megtekintése")},
                    QStringLiteral("html/ncar.html"));
    }
    vbtCommon(d, type);
    d.langParam = QStringLiteral("plang");
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                 {QStringLiteral("BRAND"), 1000221, QStringLiteral("Márka")}};
    if (gear)
        d.columns.append({QStringLiteral("TRANSMISSION_TYPE_STR"), 1013254, QStringLiteral("Sebességváltó típusa")});
    d.columns.append({QStringLiteral("MEMO"), 1000157, QStringLiteral("Megjegyzés")});
    d.columns.append({QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true});
    d.fields = {vbtMakeField(), vbtName(40), vbtMemo()};
    const QString table = gear ? QStringLiteral("NCAR_GEAR") : QStringLiteral("NCAR_DRIVE");
    const QString key = gear ? QStringLiteral("gear_id") : QStringLiteral("drive_id");
    // The table name is used twice, in upper case as the key for paramsname and in lower case in
    // the from. For gearboxes this gives "select g.gear_id from ncar_gear g where
    // upper(trim(paramsname('NCAR_GEAR', :plang, g.gear_id))) = upper(trim(:pcode))". The make is
    // not part of the test, so a name may occur once across all makes in a language.
    d.duplicateSql = QStringLiteral("select g.%2 from %3 g where upper(trim(paramsname('%1', :plang, g.%2))) = "
                                    "upper(trim(:pcode))")
                         .arg(table, key, table.toLower());
    d.duplicateField = QStringLiteral("e_description");
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Duplicated description!");
    if (gear) {
        d.fields.append(vbtNumber("e_gears", "NUMBER_OF_GEARS", "pgears", "Gears", 20));
        TRegisterField kind =
            vbtField("rgp_transmission", "TRANSMISSION_CODE", "", 1013254, "Váltó típusa", TFieldKind::Lookup);
        // Supplies the three codes, which have to match transmission_code in the list statement.
        // Its fixed labels are replaced by translated ones in setupDialog.
        kind.lookupSql = QStringLiteral("select 0 id, 'Nem meghatározott' t union all select 1, 'Manuális' "
                                        "union all select 2, 'Automata'");
        kind.emptyAsNull = false;
        d.fields.append(kind);
        d.insertProc = QStringLiteral("NCAR_GEAR_INS");
        d.updateProc = QStringLiteral("NCAR_GEAR_UPD");
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            auto *combo = static_cast<QComboBox *>(dlg.Field(QStringLiteral("rgp_transmission")));
            // The selected code is read before the entries are cleared, since clearing loses it. A
            // code that is not among the three makes findData return -1, which qMax turns into 0,
            // the "not defined" entry.
            const QVariant current = combo->currentData();
            combo->clear();
            combo->addItem(GetLangText(1013252, QStringLiteral("Nem meghatározott")), 0);
            combo->addItem(GetLangText(1013250, QStringLiteral("Manuális")), 1);
            combo->addItem(GetLangText(1013251, QStringLiteral("Automata")), 2);
            combo->setCurrentIndex(qMax(0, combo->findData(current.toInt())));
        };
        // Reverses the decoding of the list statement: 1 becomes 'M', 2 becomes 'A' and 0 an empty
        // text. A new code has to be added in the list statement, the combo box and here.
        d.hooks.extraParams = [](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
            const int code = dlg.Value(QStringLiteral("rgp_transmission")).toInt();
            params.append({QStringLiteral("ptransmission_type"),
                           code == 1 ? QStringLiteral("M") : code == 2 ? QStringLiteral("A") : QString()});
        };
    } else {
        d.insertProc = QStringLiteral("NCAR_drive_INS");
        d.updateProc = QStringLiteral("NCAR_drive_UPD");
    }
    // Only the current row's make is offered here; the make filter of the window is not consulted,
    // as neither list is filtered by it.
    d.hooks.newValues = [](TMasterRegisterForm &w, QVariantMap &values) {
        values.insert(QStringLiteral("BRAND_ID"), w.CurrentValue(QStringLiteral("BRAND_ID")));
    };
    return d;
}

TRegisterDef vbtDesignDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("ncar_design_frm"), 1000708, QStringLiteral("Kivitel"),
                QStringLiteral("html/ncar.html"));
    d.SetTable(QStringLiteral("ncar_design"), QStringLiteral("ncar_design"), QStringLiteral("design_id"),
               QStringLiteral("DESIGN_ID"));
    vbtCommon(d, TBasicType::Design);
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000708, QStringLiteral("Kivitel"), true},
                 {QStringLiteral("NUMBER_OF_DOORS"), 0, QStringLiteral("Ajtók száma")},
                 {QStringLiteral("NUMBER_OF_SEATS"), 0, QStringLiteral("Ülések száma")},
                 {QStringLiteral("MEMO"), 1000157, QStringLiteral("Megjegyzés")},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.SetDialog(QStringLiteral("ncar_design_insupd_frm"), {1000709, 1000710, 1000711},
                {QStringLiteral("Új kivitel"), QStringLiteral("Kivitel módosítása"),
                 QStringLiteral("Kivitel megtekintése")},
                QStringLiteral("html/ncar.html"));
    d.fields = {vbtName(255),
                vbtMemo(),
                vbtNumber("e_passengers", "NUMBER_OF_PASSENGERS", "pPASSENGERS", "Száll.szem.szám.", 999),
                vbtNumber("e_seats", "NUMBER_OF_SEATS", "pSEATS", "Ülések száma", 999),
                vbtNumber("e_doors", "NUMBER_OF_DOORS", "pDOORS", "Ajtók száma", 99),
                vbtNumber("e_wheelbase", "WHEELBASE", "pWHEELBASE", "Tengelytáv", 99999),
                vbtServiceFlag()};
    d.insertProc = QStringLiteral("NCAR_DESIGN_INS");
    d.updateProc = QStringLiteral("NCAR_DESIGN_UPD");
    // Designs belong to no make, so a name may occur only once in the whole table, deleted rows
    // included.
    d.duplicateSql =
        QStringLiteral("select design_id from ncar_design where upper(trim(design)) = upper(trim(:pcode))");
    d.duplicateField = QStringLiteral("e_description");
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Duplicated description!");
    // The flag is hidden but stays a field of the record. On a new row it starts from the window's
    // service switch, through the newValues hook set in vbtCommon.
    d.hooks.setupDialog = [](TMasterEditDialog &dlg) { dlg.SetFieldVisible(QStringLiteral("chk_service"), false); };
    return d;
}

// Horsepower and kilowatts fill each other when one of them is empty.
void vbtPowerExit(TMasterEditDialog &dlg, bool fromKw)
{
    // Zero means empty here. With 100 kW entered and no horsepower, 100 / 0.736 = 135.87 is
    // rounded to 136; with 100 horsepower and no kilowatts, the result is 73.6 kW. When both are
    // filled nothing changes, so a figure the user typed is not overwritten and later edits of one
    // do not alter the other. A disabled source field is not used.
    auto *ps = static_cast<QSpinBox *>(dlg.Field(QStringLiteral("me_power_le")));
    auto *kw = static_cast<QDoubleSpinBox *>(dlg.Field(QStringLiteral("me_power_kw")));
    const auto psToKw = [&] {
        if (ps->isEnabled() && ps->value() != 0 && kw->value() == 0)
            kw->setValue(ps->value() * 0.736);
    };
    const auto kwToPs = [&] {
        if (kw->isEnabled() && kw->value() != 0 && ps->value() == 0)
            ps->setValue(qRound(kw->value() / 0.736));
    };
    // Both directions are tried, the field just left first. Clearing the kilowatts while 136
    // horsepower stands therefore fills them again: 136 * 0.736 = 100.096, shown as 100.10.
    if (fromKw) {
        kwToPs();
        psToKw();
    } else {
        psToKw();
        kwToPs();
    }
}

TRegisterDef vbtMotorTypeDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("ncar_motortype_frm"), 1000712, QStringLiteral("Motortípus"),
                QStringLiteral("html/ncar.html"));
    d.SetTable(QStringLiteral("NCAR_MOTORTYPE"), QStringLiteral("ncar_motortype"), QStringLiteral("ncar_motortype_id"),
               QStringLiteral("NCAR_MOTORTYPE_ID"));
    vbtCommon(d, TBasicType::MotorType);
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000712, QStringLiteral("Motortípus"), true},
                 {QStringLiteral("BRAND"), 1000221, QStringLiteral("Márka")},
                 {QStringLiteral("FUEL_DESC"), 2204949, QStringLiteral("Üzemanyag")},
                 {QStringLiteral("CCM"), 0, QStringLiteral("Hengerűrtartalom")},
                 // Two decimals, as its field takes them.
                 {.field = QStringLiteral("POWER_KW"), .caption = QStringLiteral("Teljesítmény (kW)"),
                  .displayFormat = QStringLiteral(",##0.00;-,##0.00")},
                 {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
    d.SetDialog(QStringLiteral("ncar_motortype_insupd_frm"), {1000713, 1000714, 1000715},
                {QStringLiteral("Új motortípus"), QStringLiteral("Motortípus módosítása"),
                 QStringLiteral("Motortípus megtekintése")},
                QStringLiteral("html/ncar.html"));
    TRegisterField fuel = vbtField("ceFuel", "FUEL_ID", "pFUEL_ID", 2204949, "Üzemanyag", TFieldKind::Lookup);
    // The second column is the translated name, so "order by 2" sorts the fuels as the user reads
    // them.
    fuel.lookupSql = QStringLiteral("select fuel_id, paramsname('FUEL', :langid, fuel_id) from fuel "
                                    "where deleted is null order by 2");
    d.fields = {vbtMakeField(),
                vbtName(255),
                vbtMemo(),
                vbtNumber("me_ccm", "CCM", "pccm", "Hengerűrtartalom", 99999),
                vbtNumber("me_power_le", "POWER_LE", "ppower_le", "Teljesítmény (LE)", 9999),
                vbtNumber("me_power_kw", "POWER_KW", "ppower_kw", "Teljesítmény (kW)", 9999, 2),
                vbtNumber("me_nm", "NM", "PNM", "Forgatónyomaték (Nm)", 99999),
                fuel,
                vbtNumber("me_co2", "CO2_EMISSION", "pco2_emission", "CO2 kibocsátás", 9999, 0),
                vbtNumber("me_consumption", "FUEL_CONSUMPTION_COMBINED", "pfuel_consumption_combined",
                          "Üzemanyag fogyasztás", 99, 1),
                vbtServiceFlag()};
    d.insertProc = QStringLiteral("NCAR_MOTORTYPE_INS");
    d.updateProc = QStringLiteral("NCAR_MOTORTYPE_UPD");
    d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
        dlg.SetFieldVisible(QStringLiteral("chk_service"), false);
        auto *kw = static_cast<QDoubleSpinBox *>(dlg.Field(QStringLiteral("me_power_kw")));
        // Leaving the CO2 or consumption field completes the power as leaving horsepower does.
        for (const char *field : {"me_power_le", "me_co2", "me_consumption"})
            QObject::connect(static_cast<QAbstractSpinBox *>(dlg.Field(QLatin1String(field))),
                             &QAbstractSpinBox::editingFinished, &dlg, [&dlg] { vbtPowerExit(dlg, false); });
        QObject::connect(kw, &QAbstractSpinBox::editingFinished, &dlg, [&dlg] { vbtPowerExit(dlg, true); });
        // F2 in the fuel opens the fuel register as its chooser (new fuels included).
        dlg.AddChooserKey(
            QStringLiteral("ceFuel"),
            [&dlg](int current) {
                // ChooseFuel needs a string it can write to, so the text shown in the combo box is
                // copied. Only the returned id leaves this function.
                QString name = static_cast<QComboBox *>(dlg.Field(QStringLiteral("ceFuel")))->currentText();
                return ChooseFuel(current, name, true, true, true);
            },
            {QStringLiteral("ceFuel")});
    };
    d.hooks.validateLast = [](TMasterEditDialog &dlg) {
        // Engine types may be without a make, hence the nvl on both sides; the same name under a
        // different make is accepted.
        return vbtRefuseDuplicate(dlg,
                                  QStringLiteral("select ncar_motortype_id id from ncar_motortype where "
                                                 "nvl(brand_id, 0) = nvl(:b, 0) and upper(trim(motortype)) = "
                                                 "upper(trim(:n))"),
                                  {{QStringLiteral("b"), dlg.Value(QStringLiteral("cmb_brand"))},
                                   {QStringLiteral("n"), dlg.Text(QStringLiteral("e_description"))}});
    };
    // Replaces the hook set in vbtCommon, so it has to set the service flag again besides the
    // make.
    d.hooks.newValues = [](TMasterRegisterForm &w, QVariantMap &values) {
        values.insert(QStringLiteral("BRAND_ID"), vbtNewMake(w));
        values.insert(QStringLiteral("FROM_SERVICE"), vbtFlag(w, vbtService) ? QStringLiteral("y") : QString());
    };
    return d;
}

} // namespace

namespace qiro::vehicles {

const TRegisterDef &BasicTypeRegister(TBasicType type)
{
    // The first call builds all the definitions, whichever one is asked for, and they then last
    // until the program ends, so windows may keep the reference. The builders must not call this
    // function themselves, since entering the initialisation of a static variable again is
    // undefined behaviour.
    static const TRegisterDef fuel = vbtFuel();
    static const TRegisterDef model = vbtModelDef();
    static const TRegisterDef modelYear = vbtModelYearDef();
    static const TRegisterDef carType = vbtTypeDef();
    static const TRegisterDef gear = vbtTranslatedDef(TBasicType::Gear);
    static const TRegisterDef design = vbtDesignDef();
    static const TRegisterDef drive = vbtTranslatedDef(TBasicType::Drive);
    static const TRegisterDef motorType = vbtMotorTypeDef();
    switch (type) {
    case TBasicType::Fuel:
        return fuel;
    case TBasicType::Model:
        return model;
    case TBasicType::ModelYear:
        return modelYear;
    case TBasicType::Type:
        return carType;
    case TBasicType::Gear:
        return gear;
    case TBasicType::Design:
        return design;
    case TBasicType::Drive:
        return drive;
    case TBasicType::MotorType:
        break;
    }
    return motorType;
}

TMasterRegisterForm *CreateBasicTypeWindow(TBasicType type, QWidget *owner)
{
    // Returns a new window on each call. ChooseBasicType holds its own in a unique_ptr; other
    // callers have to arrange its lifetime too.
    switch (type) {
    case TBasicType::Fuel:
        return new Tfuel_frm(owner);
    case TBasicType::Model:
        return new Tncar_model_frm(owner);
    case TBasicType::ModelYear:
        return new Tncar_model_year_frm(owner);
    case TBasicType::Type:
        return new Tncar_type_frm(owner);
    case TBasicType::Gear:
        return new Tncar_gear_frm(owner);
    case TBasicType::Design:
        return new Tncar_design_frm(owner);
    case TBasicType::Drive:
        return new Tncar_drive_frm(owner);
    case TBasicType::MotorType:
        break;
    }
    return new Tncar_motortype_frm(owner);
}

int ChooseBasicType(TBasicType type, int id, QString &name, const TBasicTypeOptions &options, TBasicTypeChoice *choice)
{
    // A copy of the typed text, because name is also the output while setUp still needs what was
    // typed.
    const QString given = name;
    // A lookup searches first (by the typed beginning, or the whole list without one) and
    // takes a single row at once.
    const bool lookupFirst = options.lookup && !options.alwaysShowList;
    // The order is fixed. The options go into the map first, because EnsureSetup creates the
    // switches and reads their initial state from it. The merge button and the switches can only
    // be found after that call.
    const auto setUp = [&](TMasterRegisterForm &w) {
        w.SetChooseMode(!options.browseOnly);
        w.extra.insert(vbtKey(vbtMake), options.makeName);
        w.extra.insert(vbtKey(vbtModel), options.modelName);
        w.extra.insert(vbtKey(vbtModelYear), options.modelYear);
        w.extra.insert(vbtKey(vbtTypeRange), options.typeRangeOnly);
        w.extra.insert(vbtKey(vbtService), options.service);
        w.extra.insert(vbtKey(vbtWithoutBmi), options.withoutBmiCategory);
        w.EnsureSetup();
        if (auto *merge = w.findChild<QWidget *>(QStringLiteral("btn_abridgement")))
            merge->setVisible(options.showMerge);
        // A lookup's model list with the service rows, and its model-year list unless the
        // caller restricts it to the type range, offer no type-range switch.
        if (auto *range = w.findChild<QWidget *>(QStringLiteral("cbx_carrange")); range && options.lookup)
            range->setVisible(type == TBasicType::Model       ? !options.service
                              : type == TBasicType::ModelYear ? options.typeRangeOnly
                                                              : true);
        // An ordinary chooser ends here with its filters in place; what follows prepares and runs
        // the first search of a lookup.
        if (!lookupFirst)
            return;
        // A lookup lists the rows whose name begins with the typed text.
        if (!given.trimmed().isEmpty())
            w.extra.insert(vbtKey(vbtLookupName), given.trimmed());
        w.extra.insert(vbtKey(vbtLookupActive), true);
        // The state is taken once the switches exist and have their initial values. The refresh
        // just below then finds the same state and keeps the typed name; taken earlier, it could
        // differ and the search would be dropped at once.
        w.extra.insert(vbtKey(vbtLookupState), vbtSwitchState(w));
        // Set before the refresh, since vbtBeforeOpen takes the language from here when it binds
        // :langid.
        w.cachedLangId = RegisterLanguageId();
        w.RefreshList();
    };
    const TRegisterDef &def = BasicTypeRegister(type);
    // The silent search is made only for a user who holds the register's view or edit right.
    // Otherwise the call goes straight on to ChooseFromRegister.
    if (lookupFirst && (HasRight(def.viewRight, false) || HasRight(def.editRight, false))) {
        // A single match is taken without showing the window.
        std::unique_ptr<TMasterRegisterForm> w(CreateBasicTypeWindow(type, QApplication::activeWindow()));
        // This window is never shown and is destroyed at the end of the block. If "Gol" finds one
        // row, that row is returned here; if it finds none or several, ChooseFromRegister creates
        // a second window, and the same setUp repeats the search there for the user to see.
        setUp(*w);
        if (w->q_list->Active() && w->q_list->RecordCount() == 1 && w->HasCurrentRow()) {
            const QVariantMap row = w->CurrentRow();
            const int chosen = row.value(def.idField).toInt();
            name = row.value(def.descriptionField).toString();
            if (choice) {
                choice->id = chosen;
                choice->name = name;
                choice->row = row;
            }
            return chosen;
        }
    }
    TChooseResult result;
    const int chosen = ChooseFromRegister([type](QWidget *owner) { return CreateBasicTypeWindow(type, owner); }, id,
                                          name, options.allowNew, options.allowModify, nullptr, setUp, &result);
    // The old id together with an empty row means that nothing was picked, so choice is left
    // untouched. Picking the same row again also returns the old id, but then the row is filled
    // and choice has to receive it.
    if (chosen == id && result.row.isEmpty())
        return id;
    if (choice) {
        choice->id = chosen;
        choice->name = name;
        choice->row = result.row;
    }
    return chosen;
}

} // namespace qiro::vehicles

// The window classes differ only in the definition they pass on. It comes from a static object in
// BasicTypeRegister, so the reference outlives the window.
Tfuel_frm::Tfuel_frm(QWidget *owner) : TMasterRegisterForm(qiro::vehicles::BasicTypeRegister(TBasicType::Fuel), owner)
{
}
Tncar_model_frm::Tncar_model_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::vehicles::BasicTypeRegister(TBasicType::Model), owner)
{
}
Tncar_model_year_frm::Tncar_model_year_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::vehicles::BasicTypeRegister(TBasicType::ModelYear), owner)
{
}
Tncar_type_frm::Tncar_type_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::vehicles::BasicTypeRegister(TBasicType::Type), owner)
{
}
Tncar_gear_frm::Tncar_gear_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::vehicles::BasicTypeRegister(TBasicType::Gear), owner)
{
}
Tncar_design_frm::Tncar_design_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::vehicles::BasicTypeRegister(TBasicType::Design), owner)
{
}
Tncar_drive_frm::Tncar_drive_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::vehicles::BasicTypeRegister(TBasicType::Drive), owner)
{
}
Tncar_motortype_frm::Tncar_motortype_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::vehicles::BasicTypeRegister(TBasicType::MotorType), owner)
{
}

using qiro::vehicles::ChooseBasicType;
using qiro::vehicles::TBasicTypeOptions;

namespace {

TBasicTypeOptions vbtChooser(bool allowNew, bool allowModify, bool browseOnly)
{
    // Options not set here keep the defaults of TBasicTypeOptions; the callers add their filters
    // afterwards.
    TBasicTypeOptions o;
    o.allowNew = allowNew;
    o.allowModify = allowModify;
    o.browseOnly = browseOnly;
    return o;
}

TBasicTypeOptions vbtLookup(bool allowNew, bool allowModify, bool alwaysShowList, bool typeRangeOnly, bool service)
{
    TBasicTypeOptions o = vbtChooser(allowNew, allowModify, false);
    // Together with alwaysShowList this decides whether ChooseBasicType searches first: a lookup
    // does, unless the list is always to be shown. A lookup also hides the merge button.
    o.lookup = true;
    o.alwaysShowList = alwaysShowList;
    o.typeRangeOnly = typeRangeOnly;
    o.service = service;
    o.showMerge = false;
    return o;
}

} // namespace

int ChooseFuel(int id, QString &name, bool allowNew, bool allowModify, bool showMerge)
{
    TBasicTypeOptions o = vbtChooser(allowNew, allowModify, false);
    o.showMerge = showMerge;
    return ChooseBasicType(TBasicType::Fuel, id, name, o);
}

int ChooseNcarModel(int id, QString &name, bool allowNew, bool allowModify, bool withoutBmiCategory, bool browseOnly)
{
    TBasicTypeOptions o = vbtChooser(allowNew, allowModify, browseOnly);
    o.withoutBmiCategory = withoutBmiCategory;
    return ChooseBasicType(TBasicType::Model, id, name, o);
}

int ChooseNcarModelYear(int id, QString &name, bool allowNew, bool allowModify, bool browseOnly)
{
    return ChooseBasicType(TBasicType::ModelYear, id, name, vbtChooser(allowNew, allowModify, browseOnly));
}

int ChooseNcarType(int id, QString &name, bool allowNew, bool allowModify, bool browseOnly)
{
    return ChooseBasicType(TBasicType::Type, id, name, vbtChooser(allowNew, allowModify, browseOnly));
}

int ChooseNcarDesign(int id, QString &name, bool allowNew, bool allowModify, bool browseOnly)
{
    return ChooseBasicType(TBasicType::Design, id, name, vbtChooser(allowNew, allowModify, browseOnly));
}

int ChooseNcarMotorType(int id, QString &name, bool allowNew, bool allowModify, bool browseOnly)
{
    return ChooseBasicType(TBasicType::MotorType, id, name, vbtChooser(allowNew, allowModify, browseOnly));
}

int ChooseNcarGear(int id, QString &name, QString &transmissionType, bool allowNew, bool allowModify,
                   bool typeRangeOnly, const QString &modelName, const QString &modelYear)
{
    TBasicTypeOptions o = vbtChooser(allowNew, allowModify, false);
    o.typeRangeOnly = typeRangeOnly;
    o.modelName = modelName;
    o.modelYear = modelYear;
    qiro::vehicles::TBasicTypeChoice choice;
    const int chosen = ChooseBasicType(TBasicType::Gear, id, name, o, &choice);
    // A filled row is the sign that something was picked. Without it the caller's transmission
    // type keeps its value; with it the caller gets the stored letter, or an empty text if none is
    // stored.
    if (!choice.row.isEmpty())
        transmissionType = choice.row.value(QStringLiteral("TRANSMISSION_TYPE")).toString();
    return chosen;
}

int ChooseNcarDrive(int id, QString &name, bool allowNew, bool allowModify, bool typeRangeOnly,
                    const QString &modelName, const QString &modelYear)
{
    TBasicTypeOptions o = vbtChooser(allowNew, allowModify, false);
    o.typeRangeOnly = typeRangeOnly;
    o.modelName = modelName;
    o.modelYear = modelYear;
    return ChooseBasicType(TBasicType::Drive, id, name, o);
}

int LookupNcarModelEx(int id, QString &name, bool allowNew, bool allowModify, bool withoutBmiCategory,
                      bool alwaysShowList, bool typeRangeOnly, bool service, const QString &makeName,
                      int &vehicleClass)
{
    TBasicTypeOptions o = vbtLookup(allowNew, allowModify, alwaysShowList, typeRangeOnly, service);
    o.withoutBmiCategory = withoutBmiCategory;
    o.makeName = makeName;
    qiro::vehicles::TBasicTypeChoice choice;
    const int chosen = ChooseBasicType(TBasicType::Model, id, name, o, &choice);
    if (!choice.row.isEmpty()) {
        const QVariant kind = choice.row.value(QStringLiteral("FAJTA"));
        // A blank class is reported as -1, because toInt would turn it into 0, which could not be
        // told from a stored 0. If nothing was picked, the caller's value stays as it was.
        vehicleClass = kind.isNull() || kind.toString().isEmpty() ? -1 : kind.toInt();
    }
    return chosen;
}

int LookupNcarModel(int id, QString &name, bool allowNew, bool allowModify, bool withoutBmiCategory,
                    bool alwaysShowList, bool typeRangeOnly, bool service, const QString &makeName)
{
    // Only there to receive the vehicle class, which this variant does not hand on.
    int ignored = -1;
    return LookupNcarModelEx(id, name, allowNew, allowModify, withoutBmiCategory, alwaysShowList, typeRangeOnly,
                             service, makeName, ignored);
}

int LookupNcarModelYear(int id, QString &name, bool allowNew, bool allowModify, bool alwaysShowList,
                        bool typeRangeOnly, const QString &modelName)
{
    // The service option is passed as false because model years carry no service mark and their
    // statement does not test for one.
    TBasicTypeOptions o = vbtLookup(allowNew, allowModify, alwaysShowList, typeRangeOnly, false);
    o.modelName = modelName;
    return ChooseBasicType(TBasicType::ModelYear, id, name, o);
}

int LookupNcarType(int id, QString &name, bool allowNew, bool allowModify, bool alwaysShowList, bool typeRangeOnly,
                   bool service, const QString &makeName, const QString &modelName, const QString &modelYear)
{
    TBasicTypeOptions o = vbtLookup(allowNew, allowModify, alwaysShowList, typeRangeOnly, service);
    o.makeName = makeName;
    o.modelName = modelName;
    o.modelYear = modelYear;
    return ChooseBasicType(TBasicType::Type, id, name, o);
}

int LookupNcarDesign(int id, QString &name, bool allowNew, bool allowModify, bool alwaysShowList, bool typeRangeOnly,
                     bool service, const QString &modelName, const QString &modelYear)
{
    TBasicTypeOptions o = vbtLookup(allowNew, allowModify, alwaysShowList, typeRangeOnly, service);
    o.modelName = modelName;
    o.modelYear = modelYear;
    return ChooseBasicType(TBasicType::Design, id, name, o);
}

int LookupNcarMotorTypeEx(int id, QString &name, QString &fuelName, int &fuelId, bool allowNew, bool allowModify,
                          bool alwaysShowList, bool typeRangeOnly, bool service, const QString &makeName,
                          const QString &modelName, const QString &modelYear)
{
    TBasicTypeOptions o = vbtLookup(allowNew, allowModify, alwaysShowList, typeRangeOnly, service);
    o.makeName = makeName;
    o.modelName = modelName;
    o.modelYear = modelYear;
    qiro::vehicles::TBasicTypeChoice choice;
    const int chosen = ChooseBasicType(TBasicType::MotorType, id, name, o, &choice);
    // Fuel id and name are taken together from the picked row, so they cannot disagree. An engine
    // type without a fuel gives id 0 and an empty name; if nothing was picked, both keep the
    // caller's values.
    if (!choice.row.isEmpty()) {
        fuelId = choice.row.value(QStringLiteral("FUEL_ID")).toInt();
        fuelName = choice.row.value(QStringLiteral("FUEL_DESC")).toString();
    }
    return chosen;
}

int LookupNcarMotorType(int id, QString &name, bool allowNew, bool allowModify, bool alwaysShowList,
                        bool typeRangeOnly, bool service, const QString &makeName, const QString &modelName,
                        const QString &modelYear)
{
    QString fuelName;
    int fuelId = 0;
    return LookupNcarMotorTypeEx(id, name, fuelName, fuelId, allowNew, allowModify, alwaysShowList, typeRangeOnly,
                                 service, makeName, modelName, modelYear);
}

namespace {

void vbtShowRegister(TBasicType type)
{
    // Opens the register only to be looked at and edited: browseOnly turns the choosing off, so
    // the start id is 0 and the name goes unused.
    QString name;
    ChooseBasicType(type, 0, name, vbtChooser(true, true, true));
}

} // namespace

void ShowNcarModelRegister()
{
    vbtShowRegister(TBasicType::Model);
}
void ShowNcarModelYearRegister()
{
    vbtShowRegister(TBasicType::ModelYear);
}
void ShowNcarTypeRegister()
{
    vbtShowRegister(TBasicType::Type);
}
void ShowNcarDesignRegister()
{
    vbtShowRegister(TBasicType::Design);
}
void ShowNcarMotorTypeRegister()
{
    vbtShowRegister(TBasicType::MotorType);
}

int LookupIvecoCarType(const QString &vin)
{
    // The length is checked first, because the part cut out below is the end of the number only
    // when there are exactly 17 characters. Any other length gives 0 without a query.
    if (vin.size() != 17)
        return 0;
    // Positions count from 0, so the last seven characters are taken: "ABCDEFGHIJ1234567" is
    // looked up as "1234567". With no matching row the value is missing and toInt gives 0, the
    // same answer as for a wrong length, so 0 means "not found" to the caller.
    return RegisterQueryRow(QStringLiteral("select cartype_id from iveco_vin where telaio = :telaio"),
                            {{QStringLiteral("telaio"), vin.mid(10, 7)}})
        .value(QStringLiteral("CARTYPE_ID"))
        .toInt();
}
