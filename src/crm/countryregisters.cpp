/*
 * Describes the county, settlement, forename and name conversion rule registers as data: each
 * definition function fills a TRegisterDef with SQL, columns, fields, procedures and hooks, and
 * the shared register window and edit dialog work from it. The country ties them together: it sits
 * in the window's extra map, filters the list, is handed to a new row and is written with the row.
 * crCountryBound installs the common hooks, so it has to run before a register wraps or replaces
 * any of them. The rule dialog differs in keeping its country in its own countryId and in coupling
 * partner type with gender. The functions at the end choose from, edit and open the registers, and
 * RegisterCountryRegisterOpeners hooks them up to the partner search and the module openers.
 */
#include "crm/countryregisters.h"

#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "masterdata/registers/countrycode.h"
#include "partners/partnersearchhooks.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QVariantList>

using namespace qiro::masterdata;

namespace {

// Keys into the extra maps of windows and dialogs and into the value maps given to the dialogs.
// They match the column names of the list queries, so a list row and a hand-made map can be read
// alike.
const QString crCountryId = QStringLiteral("COUNTRY_CODE_ID");
const QString crCountryName = QStringLiteral("COUNTRY_NAME");

// Finds the box by the object name AddCountryBox gives it, and returns null while there is none;
// the two names must stay equal.
QLineEdit *crCountryBox(const TMasterRegisterForm &w)
{
    return w.findChild<QLineEdit *>(QStringLiteral("ce_country_code"));
}

void crChooseCountry(TMasterRegisterForm &w)
{
    QLineEdit *box = crCountryBox(w);
    QString name = box->text(), iso;
    const int id = ChooseCountryCode(w.extra.value(crCountryId).toInt(), name, false, false, iso);
    // Without a chosen country the id, the name and the list all stay as they were.
    if (id > 0) {
        w.extra.insert(crCountryId, id);
        w.extra.insert(crCountryName, name);
        // setText does not emit textEdited, so the handler in AddCountryBox does not set the id
        // just stored back to 0.
        box->setText(name);
        w.RefreshList();
    }
}

// The list SQL's country name column, the country and the deleted filter.
QString crCountryNameColumn(const QString &alias)
{
    // For the alias tab this gives paramsname('COUNTRY_CODE', :langid, tab.country_code_id)
    // country_name. It ends without a comma, so it has to be the last item of the select list,
    // with the from line after it.
    return QStringLiteral("paramsname('COUNTRY_CODE', :langid, %1.country_code_id) country_name").arg(alias);
}

// What every country-bound register shares: the country box, the country as a list
// parameter, the country passed to New and written with the row, the partner rights.
void crCountryBound(TRegisterDef &d, const QString &countryParam)
{
    // Sets these members outright and would overwrite hooks assigned earlier. A register that
    // needs more takes a copy of the hook afterwards and calls it from its own, as the forename
    // register does.
    d.viewRight = QStringLiteral("cus_params_view");
    d.editRight = QStringLiteral("cus_params");
    d.hooks.setupWindow = [](TMasterRegisterForm &w) { qiro::crm::AddCountryBox(w); };
    // Bound on each opening, so the list follows the country chosen last; without one the
    // parameter is 0.
    d.hooks.beforeOpen = [](TMasterRegisterForm &w, TZRpcClientDBQuery &q) {
        SetRegisterParam(q, QStringLiteral("pcountry_code_id"), qiro::crm::RegisterCountryId(w));
    };
    d.hooks.loadList = [](TMasterRegisterForm &w, TZRpcClientDBQuery &q) {
        // Without a country the list stays empty and the country is asked for.
        if (qiro::crm::RegisterCountryId(w) > 0)
            q.Open();
        else if (QLineEdit *box = crCountryBox(w))
            box->setFocus();
    };
    // Uses the same keys that extraParams looks up in the dialog's extra map, so a new row is
    // written under the country chosen in the window.
    d.hooks.newValues = [](TMasterRegisterForm &w, QVariantMap &values) {
        values.insert(crCountryId, w.extra.value(crCountryId));
        values.insert(crCountryName, w.extra.value(crCountryName));
    };
    // countryParam is captured by value because the hook lives on in the definition long after
    // this call. The name differs per register: pcountry_code_id or pCOUNTRY_CODE_ID.
    d.hooks.extraParams = [countryParam](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
        params.append({countryParam, dlg.extra.value(crCountryId).toInt()});
    };
    d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
        // The country is fixed by the list window, so the dialog just shows it. The cast gives
        // null when there is no such field or it is no line edit, and the step is then skipped.
        if (auto *country = qobject_cast<QLineEdit *>(dlg.Field(QStringLiteral("e_country_code"))))
            country->setReadOnly(true);
        if (QLabel *label = dlg.FieldLabel(QStringLiteral("e_country_code")))
            label->setEnabled(false);
    };
}

TRegisterField crCountryField()
{
    // There is no param here on purpose of the data flow: the name is for display, while the
    // country's id goes to the procedure through the extraParams hook.
    return {.name = QStringLiteral("e_country_code"), .listField = crCountryName, .labelId = 2102011,
            .label = QStringLiteral("&Ország")};
}

TRegisterField crDescriptionField()
{
    // The name e_description is also what crDuplicateName points its refusal at; change one and
    // the other has to follow. An empty text is not turned into null.
    return {.name = QStringLiteral("e_description"), .listField = QStringLiteral("DESCRIPTION"),
            .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés"),
            .maxLength = 40, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"),
            .firstFocus = true, .emptyAsNull = false};
}

TRegisterField crMemoField()
{
    // Used by counties and forenames. The settlement list selects no memo, so that register leaves
    // the field out.
    return {.name = QStringLiteral("m_memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
            .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo};
}

// The description is refused when the query finds another row of that name.
void crDuplicateName(TRegisterDef &d, const QString &sql)
{
    // The query has to return row ids and compare with :pcode. The ones passed in upper-case both
    // sides, so "Pest" collides with "PEST".
    d.duplicateSql = sql;
    d.duplicateField = QStringLiteral("e_description");
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Duplicated description!");
}

// A name kept per language: it counts in every country and among deleted rows.
QString crNameInLanguageSql(const QString &table)
{
    // One arg call fills every %1. For "county" it selects tab.county_id from county and asks
    // get_table_id('county'), so it fits only tables whose key is the table name followed by _id.
    return QStringLiteral("select tab.%1_id from %1 tab, params_name pn where pn.table_id = get_table_id('%1') and "
                          "pn.lang_id = :plang and pn.record_id = tab.%1_id and upper(pn.description) = upper(:pcode)")
        .arg(table);
}

QList<TRegisterColumn> crNameColumns(bool sorted)
{
    // The order matters: the forename register inserts its gender column at index 1, between these
    // two.
    return {{.field = QStringLiteral("DESCRIPTION"), .textId = 1000053, .caption = QStringLiteral("Megnevezés"),
             .sorted = sorted},
            {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
             .deletedOnly = true}};
}

QVariantMap crValues(int countryId, const QString &countryName, const QString &description)
{
    // Stands in for a list row when a dialog is opened without its list, so the keys are those the
    // dialog fields name as listField.
    return {{crCountryId, countryId}, {crCountryName, countryName}, {QStringLiteral("DESCRIPTION"), description}};
}

// The rule list's computed columns: the texts come as parameters in the active language.
const char *const crRuleTexts[][3] = {
    {"tmale", "4000176", "Férfi"},           {"tfemale", "4000177", "Nő"},
    {"tsole", "4000173", "Egyéni vállalkozó"}, {"tcompany", "4000174", "Társas vállalkozás"},
    {"tprivate", "4000175", "Magánszemély"},
};

QStringList crRuleTypeNames()
{
    // One translated text carries the three names, in the order of the rb_type indexes: 0 private
    // person, 1 sole trader, 2 company.
    QStringList names = GetLangText(3000023, QStringLiteral("Magánszemély,Egyéni vállalkozó,Társas vállalkozás"))
                            .split(u',');
    // A translation with fewer commas would leave the dialog reading past the end: "A,B" becomes
    // "A", "B" and an empty name. Names after the third are not used there.
    while (names.size() < 3)
        names.append(QString());
    return names;
}

QString crStripAmpersand(QString text)
{
    // Turns a label such as "&Ország" into "Ország" for use inside a message. The text is taken by
    // value, so the caller's string is untouched.
    return text.remove(u'&');
}

} // namespace

namespace qiro::crm {

int RegisterCountryId(const TMasterRegisterForm &w)
{
    // Gives 0 when no country is set, because a missing map value converts to 0; callers test for
    // a value above 0.
    return w.extra.value(crCountryId).toInt();
}

void AddCountryBox(TMasterRegisterForm &w)
{
    // The default country fills in only when none was set before, so a country passed in by a
    // chooser such as ChooseCounty is kept.
    if (w.extra.value(crCountryId).toInt() <= 0) {
        if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->DefaultCountryData().country_code_id > 0) {
            w.extra.insert(crCountryId, dm->DefaultCountryData().country_code_id);
            w.extra.insert(crCountryName, dm->DefaultCountryData().country_code_description);
        }
    }
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(GetLangText(2102011, QStringLiteral("&Ország")), &w);
    auto *box = new QLineEdit(w.extra.value(crCountryName).toString(), &w);
    box->setObjectName(QStringLiteral("ce_country_code"));
    label->setBuddy(box);
    auto *button = NamedButton(&w, "ce_country_codeButton", QStringLiteral("..."));
    // Clicking the button leaves the focus in the box. Otherwise the box would lose it, emit
    // editingFinished and open the chooser on its own besides the click.
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(label);
    row->addWidget(box, 1);
    row->addWidget(button);
    // The cast is unchecked: the window's top layout has to be a QVBoxLayout. Index 0 puts the
    // country row above everything else.
    static_cast<QVBoxLayout *>(w.layout())->insertLayout(0, row);
    TMasterRegisterForm *form = &w;
    QObject::connect(button, &QPushButton::clicked, form, [form] { crChooseCountry(*form); });
    QObject::connect(box, &QLineEdit::textEdited, form, [form] {
        // A typed country is no country until it is chosen.
        if (form->loading)
            return;
        // The rows on screen belong to the former country, so the id is cleared, the list closed
        // and the panel brought up to date together. The name in extra stays until another country
        // is chosen.
        form->extra.insert(crCountryId, 0);
        form->q_list->Close();
        form->Data_to_panel();
    });
    // Leaving the box, or pressing Enter in it, with text but no chosen country opens the chooser
    // with that text. After a choice the id is above 0 and this does nothing; an empty box is left
    // alone.
    QObject::connect(box, &QLineEdit::editingFinished, form, [form, box] {
        if (!box->text().trimmed().isEmpty() && RegisterCountryId(*form) <= 0)
            crChooseCountry(*form);
    });
}

bool MayOpenPartnerRegisters()
{
    // Either of the two rights is enough.
    if (HasRight(QStringLiteral("cus_params_view"), false) || HasRight(QStringLiteral("cus_params"), false))
        return true;
    if (Tdata_mod *dm = Tdata_mod::Instance()) {
        // Reached only when both rights are missing. The results are not used, because the answer
        // is already no.
        dm->CheckRight(QStringLiteral("cus_params_view"));
        dm->CheckRight(QStringLiteral("cus_params"));
    }
    return false;
}

// Keeps one rule: type 2 (company) and gender 2 (undefined) go together, and neither occurs
// without the other. typeChanged tells which side the user moved; that side stands and the other
// is adjusted.
void CoupleRuleTypeAndGender(int &type, int &gender, bool typeChanged)
{
    if (typeChanged) {
        // Choosing company with gender 0 gives gender 2. Going back to type 1 then gives gender 0,
        // not whatever was set before; a gender of 0 or 1 beside a non-company type is left alone.
        if (type == 2)
            gender = 2;
        else if (gender == 2)
            gender = 0;
    } else {
        // The mirror case: gender 2 with type 1 makes the type 2, and a later gender 1 makes it 0.
        // The earlier type 1 is not remembered.
        if (gender == 2)
            type = 2;
        else if (type == 2)
            type = 0;
    }
}

const TRegisterDef &CountyRegister()
{
    // Built once, on the first call, and kept for the rest of the program, so windows and dialogs
    // can refer to it. Captions are stored as text ids with a fallback, not as translated strings,
    // because the definition is not built again.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("county_frm"), 2102108, QStringLiteral("Megyék / Régiók"),
                    QStringLiteral("html/county.html"));
        d.SetTable(QStringLiteral("COUNTY"), QStringLiteral("county"), QStringLiteral("county_id"),
                   QStringLiteral("COUNTY_ID"));
        d.listSql = {QStringLiteral("select tab.county_id, tab.deleted, tab.country_code_id, pn.description, pn.memo,"),
                     crCountryNameColumn(QStringLiteral("tab")),
                     QStringLiteral("from county tab, params_name pn"),
                     QStringLiteral("where pn.table_id = get_table_id('COUNTY') and pn.record_id = tab.county_id"),
                     QStringLiteral("and pn.lang_id = :langid and tab.country_code_id = :pcountry_code_id"),
                     QStringLiteral("and tab.deleted is null")};
        // The zero-based index in listSql of the line that hides deleted rows: five lines stand
        // before it. Adding or removing a line above it means changing this number, and liveFilter
        // has to repeat the line's text.
        d.filterLine = 5;
        d.liveFilter = QStringLiteral("and tab.deleted is null");
        d.columns = crNameColumns(true);
        d.SetDialog(QStringLiteral("county_insupd_frm"), {2102109, 2102110, 2102111},
                    {QStringLiteral("Új megye / régió"), QStringLiteral("Megye / régió módosítása"),
                     QStringLiteral("Megye / régió megtekintése")},
                    QStringLiteral("html/county.html#county_insupd"));
        d.fields = {crCountryField(), crDescriptionField(), crMemoField()};
        d.insertProc = QStringLiteral("INSERT_county");
        d.updateProc = QStringLiteral("UPDATE_county");
        d.idParam = QStringLiteral("pcounty_id");
        crDuplicateName(d, crNameInLanguageSql(QStringLiteral("county")));
        crCountryBound(d, QStringLiteral("pcountry_code_id"));
        // Stored here, not run. The dialog's constructor asks for CountyRegister() itself, which
        // must not happen while this static is still being built.
        d.dialogFactory = MakeRegisterDialog<Tcounty_insupd_frm>;
        return d;
    }();
    return def;
}

const TRegisterDef &SettlementRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("domiciliation_frm"), 2102104, QStringLiteral("Települések"),
                    QStringLiteral("html/domiciliation.html"));
        d.SetTable(QStringLiteral("DOMICILIATION"), QStringLiteral("domiciliation"), QStringLiteral("domiciliation_id"),
                   QStringLiteral("DOMICILIATION_ID"));
        // The name column is selected as description, so the column and field definitions shared
        // with the other registers fit this table as well.
        d.listSql = {QStringLiteral("select tab.domiciliation_id, tab.deleted, tab.country_code_id,"),
                     QStringLiteral("tab.domiciliation_name as description,"),
                     crCountryNameColumn(QStringLiteral("tab")),
                     QStringLiteral("from domiciliation tab where tab.country_code_id = :pcountry_code_id"),
                     QStringLiteral("and tab.deleted is null")};
        // The deleted filter is the fifth line here, because the from and where parts share one
        // line.
        d.filterLine = 4;
        d.liveFilter = QStringLiteral("and tab.deleted is null");
        d.columns = crNameColumns(false);
        d.SetDialog(QStringLiteral("domiciliation_insupd_frm"), {2102105, 2102106, 2102107},
                    {QStringLiteral("Új település"), QStringLiteral("Település módosítása"),
                     QStringLiteral("Település megtekintése")},
                    QStringLiteral("html/domiciliation.html#domiciliation_insupd"));
        d.fields = {crCountryField(), crDescriptionField()};
        d.insertProc = QStringLiteral("INSERT_DOMICILIATION");
        d.updateProc = QStringLiteral("UPDATE_DOMICILIATION");
        d.idParam = QStringLiteral("pdomiciliation_id");
        // The settlement's name has no language of its own, so the language parameter is emptied
        // for this register.
        d.langParam.clear();
        // Settlement names are kept in the settlement row itself (not per language), so
        // the name is compared there: in every country and among deleted settlements.
        crDuplicateName(d, QStringLiteral("select tab.domiciliation_id from domiciliation tab where "
                                          "upper(tab.domiciliation_name) = upper(:pcode)"));
        crCountryBound(d, QStringLiteral("pcountry_code_id"));
        d.dialogFactory = MakeRegisterDialog<Tdomiciliation_insupd_frm>;
        return d;
    }();
    return def;
}

const TRegisterDef &ForenameRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("forename_frm"), 2102100, QStringLiteral("Keresztnevek"),
                    QStringLiteral("html/forename.html"));
        d.SetTable(QStringLiteral("forename"), QStringLiteral("forename"), QStringLiteral("forename_id"),
                   QStringLiteral("FORENAME_ID"));
        d.listSql = {
            QStringLiteral("select tab.forename_id, tab.deleted, tab.gender, tab.country_code_id, pn.description,"),
            QStringLiteral("pn.memo,"),
            crCountryNameColumn(QStringLiteral("tab")),
            QStringLiteral("from forename tab, params_name pn"),
            QStringLiteral("where pn.table_id = get_table_id('forename') and pn.record_id = tab.forename_id"),
            QStringLiteral("and pn.lang_id = :langid and tab.country_code_id = :pcountry_code_id"),
            QStringLiteral("and tab.deleted is null")};
        // Index 6, since the select list takes three lines before the from line.
        d.filterLine = 6;
        d.liveFilter = QStringLiteral("and tab.deleted is null");
        d.columns = crNameColumns(true);
        // GENDER_DESC is not in the query; the calculated field added in setupWindow supplies it.
        d.columns.insert(1, {.field = QStringLiteral("GENDER_DESC"), .textId = 2102023, .caption = QStringLiteral("Neme")});
        d.SetDialog(QStringLiteral("forename_insupd_frm"), {2102101, 2102102, 2102103},
                    {QStringLiteral("Új keresztnév"), QStringLiteral("Keresztnév módosítása"),
                     QStringLiteral("Keresztnév megtekintése")},
                    QStringLiteral("html/forename.html#forename_insupd"));
        d.fields = {crDescriptionField(), crMemoField(), crCountryField()};
        d.insertProc = QStringLiteral("INSERT_FORENAME");
        d.updateProc = QStringLiteral("UPDATE_FORENAME");
        d.idParam = QStringLiteral("pforename_id");
        crDuplicateName(d, crNameInLanguageSql(QStringLiteral("forename")));
        crCountryBound(d, QStringLiteral("pcountry_code_id"));
        // Replaces the hook from crCountryBound, so the country box has to be added here again.
        d.hooks.setupWindow = [](TMasterRegisterForm &w) {
            AddCountryBox(w);
            // The gender's name in the active language; an unknown code stays as stored.
            w.q_list->AddField(QStringLiteral("GENDER_DESC"), ftString, 20, TField::fkCalculated);
            // Runs for the rows of the list and turns M or F into a word; the stored GENDER stays
            // unchanged.
            w.q_list->OnCalcFields = [](TDataSet *ds) {
                const QString gender = ds->FieldByName(QStringLiteral("GENDER"))->AsString();
                ds->FieldByName(QStringLiteral("GENDER_DESC"))
                    ->SetValue(gender == QLatin1String("M")   ? GetLangText(2102028, QStringLiteral("Male"))
                               : gender == QLatin1String("F") ? GetLangText(2102027, QStringLiteral("Female"))
                                                              : gender);
            };
        };
        // A copy of the common hook, captured by value. The new hook calls it first and then adds
        // its own value; calling d.hooks.newValues from inside would reach the new hook itself.
        const auto newCountry = d.hooks.newValues;
        d.hooks.newValues = [newCountry](TMasterRegisterForm &w, QVariantMap &values) {
            newCountry(w, values);
            // A new forename starts out as male, so one of the two buttons is set when the dialog
            // opens.
            values.insert(QStringLiteral("GENDER"), QStringLiteral("M"));
        };
        const auto countryParams = d.hooks.extraParams;
        d.hooks.extraParams = [countryParams](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
            countryParams(dlg, params);
            // The cast relies on dialogFactory below making this dialog class. With neither button
            // checked, Gender() is empty and the procedure gets null instead of an empty string.
            const QString gender = static_cast<Tforename_insupd_frm &>(dlg).Gender();
            params.append({QStringLiteral("pgender"), gender.isEmpty() ? QVariant() : QVariant(gender)});
        };
        const auto countrySetup = d.hooks.setupDialog;
        d.hooks.setupDialog = [countrySetup](TMasterEditDialog &dlg) {
            countrySetup(dlg);
            auto &f = static_cast<Tforename_insupd_frm &>(dlg);
            // Any code other than M or F leaves both buttons unchecked.
            const QString gender = dlg.extra.value(QStringLiteral("GENDER")).toString();
            f.rb_male->setChecked(gender == QLatin1String("M"));
            f.rb_female->setChecked(gender == QLatin1String("F"));
        };
        d.dialogFactory = MakeRegisterDialog<Tforename_insupd_frm>;
        return d;
    }();
    return def;
}

const TRegisterDef &NameConvRuleRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("cus_name_conv_rules_frm"), 4000667,
                    QStringLiteral("Partner név konverziós szabályok"),
                    QStringLiteral("html/cus_name_conv_rules.html"));
        d.SetTable(QStringLiteral("cus_name_conv_rules"), QStringLiteral("cus_name_conv_rules"), QStringLiteral("id"),
                   QStringLiteral("ID"));
        // The options are stored as null or not null, and the indicator columns turn them into Y
        // or N for the check boxes. OPT_IGNORE_CASE is turned round: null gives Y, because its
        // column's caption asks whether upper and lower case are told apart.
        d.listSql = {
            QStringLiteral("SELECT  tbl.*"),
            QStringLiteral("        , paramsname('COUNTRY_CODE', :langid, tbl.COUNTRY_CODE_ID) COUNTRY_CODE_NAME"),
            QStringLiteral("        , CASE WHEN tbl.DELETED IS NULL THEN 'N' ELSE 'Y' END DELETED_INDICATOR"),
            QStringLiteral("        , CASE WHEN tbl.OPT_IGNORE_CASE IS NULL THEN 'Y' ELSE 'N' END "
                           "OPT_IGNORE_CASE_INDICATOR"),
            QStringLiteral("        , CASE WHEN tbl.OPT_WHOLE_WORDS_ONLY IS NULL THEN 'N' ELSE 'Y' END "
                           "OPT_WHOLE_WORDS_ONLY_INDICATOR"),
            QStringLiteral("        , CASE WHEN tbl.OPT_STARTS_WITH IS NULL THEN 'N' ELSE 'Y' END "
                           "OPT_STARTS_WITH_INDICATOR"),
            QStringLiteral("        , CASE WHEN tbl.OPT_ENDS_WITH IS NULL THEN 'N' ELSE 'Y' END OPT_ENDS_WITH_INDICATOR"),
            QStringLiteral("        , CASE tbl.CUS_GENDER WHEN 'M' THEN :tmale WHEN 'F' THEN :tfemale ELSE NULL END "
                           "CUS_GENDER_NAME"),
            QStringLiteral("        , CASE tbl.CUS_TYPE WHEN 'E' THEN :tsole WHEN 'T' THEN :tcompany ELSE :tprivate END "
                           "CUS_TYPE_NAME"),
            QStringLiteral("FROM    cus_name_conv_rules tbl "),
            QStringLiteral("WHERE   tbl.id IS NOT NULL "),
            QStringLiteral("  AND   tbl.COUNTRY_CODE_ID = :pcountry_code_id"),
            QStringLiteral("  AND   tbl.deleted IS NULL")};
        // Index 12 in listSql. Lines broken over two string literals in the source count as one
        // entry, because adjacent literals are joined inside a single QStringLiteral.
        d.filterLine = 12;
        d.liveFilter = QStringLiteral("  AND   tbl.deleted IS NULL");
        d.columns = {
            {.field = QStringLiteral("DESCRIPTION"), .textId = 1000053, .caption = QStringLiteral("Megnevezés")},
            {.field = QStringLiteral("CUS_TYPE_NAME"), .textId = 4000671, .caption = QStringLiteral("Partner típus")},
            {.field = QStringLiteral("CUS_GENDER_NAME"), .textId = 4000672, .caption = QStringLiteral("Partner neme")},
            {.field = QStringLiteral("OPT_WHOLE_WORDS_ONLY_INDICATOR"), .textId = 4000676,
             .caption = QStringLiteral("Csak teljes szó"), .checkBox = true},
            {.field = QStringLiteral("OPT_STARTS_WITH_INDICATOR"), .textId = 4000677,
             .caption = QStringLiteral("Szó eleji egyezés"), .checkBox = true},
            {.field = QStringLiteral("OPT_ENDS_WITH_INDICATOR"), .textId = 4000678,
             .caption = QStringLiteral("Szó végi egyezés"), .checkBox = true},
            {.field = QStringLiteral("OPT_IGNORE_CASE_INDICATOR"), .textId = 4000679,
             .caption = QStringLiteral("Kis- és a nagybetűk megkülönböztetése"), .checkBox = true},
            {.field = QStringLiteral("DELETED_INDICATOR"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
             .deletedOnly = true, .checkBox = true}};
        d.logTextId = 1000352;
        d.SetDialog(QStringLiteral("cus_name_conv_rules_insupd_frm"), {4000668, 4000669, 4000670},
                    {QStringLiteral("Új partner név konverziós szabály"),
                     QStringLiteral("Partner név konverziós szabály módosítása"),
                     QStringLiteral("Partner név konverziós szabály megtekintése")},
                    QStringLiteral("html/cus_name_conv_rules.html#cus_name_conv_rules_insupd"));
        // Just the text and the deleted mark are described here. Country, type, gender and match
        // options are built in the dialog's constructor, filled by setupDialog and written by
        // extraParams.
        d.fields = {{.name = QStringLiteral("eb_description"), .listField = QStringLiteral("DESCRIPTION"),
                     .param = QStringLiteral("pDESCRIPTION"), .labelId = 1000155,
                     .label = QStringLiteral("M&egnevezés"), .maxLength = 40, .firstFocus = true,
                     .emptyAsNull = false},
                    {.name = QStringLiteral("cb_deleted"), .listField = QStringLiteral("DELETED"),
                     .param = QStringLiteral("pDELETED"), .labelId = 2102044, .label = QStringLiteral("Törölt"),
                     .kind = TFieldKind::Check}};
        d.insertProc = QStringLiteral("PKG_cus_name_conv_rules.INSERT_CUS_NAME_CONV_RULES");
        d.updateProc = QStringLiteral("PKG_cus_name_conv_rules.UPDATE_CUS_NAME_CONV_RULES");
        d.idParam = QStringLiteral("pID");
        d.langParam.clear();
        d.commitParam = false;
        d.deleteProc = QStringLiteral("PKG_cus_name_conv_rules.DELETE_cus_name_conv_rules");
        d.deleteIdParam = QStringLiteral("pid");
        d.deletedParam = QStringLiteral("pdeleted");
        // The rights, the country box and the loading rule are kept from the common set.
        // beforeOpen is wrapped below, while newValues, setupDialog and extraParams are replaced
        // to suit this dialog's own country box.
        crCountryBound(d, QStringLiteral("pCOUNTRY_CODE_ID"));
        const auto countryOpen = d.hooks.beforeOpen;
        d.hooks.beforeOpen = [countryOpen](TMasterRegisterForm &w, TZRpcClientDBQuery &q) {
            countryOpen(w, q);
            // Each entry holds a parameter name, a text id and a fallback: the first binds :tmale
            // to text 4000176, or "Férfi". Binding at each opening puts the type and gender names
            // in the current language.
            for (const auto &t : crRuleTexts)
                SetRegisterParam(q, QLatin1String(t[0]),
                                 GetLangText(QByteArray(t[1]).toInt(), QString::fromUtf8(t[2])));
        };
        // The log and Ok buttons need a current row, the list button just an open list with rows
        // in it.
        d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
            w.b_log->setEnabled(w.HasCurrentRow());
            w.b_ok->setEnabled(w.HasCurrentRow());
            w.b_list->setEnabled(w.q_list->Active() && w.q_list->RecordCount() > 0);
        };
        d.hooks.newValues = [](TMasterRegisterForm &w, QVariantMap &values) {
            values.insert(crCountryId, w.extra.value(crCountryId));
            // This list calls its country name column COUNTRY_CODE_NAME, not COUNTRY_NAME as the
            // other registers do, and setupDialog reads it under that name.
            values.insert(QStringLiteral("COUNTRY_CODE_NAME"), w.extra.value(crCountryName));
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            auto &f = static_cast<Tcus_name_conv_rules_insupd_frm &>(dlg);
            const QVariantMap &v = dlg.extra;
            // An option counts as set when its value is not empty, whatever the value; this is the
            // same test as IS NOT NULL in the list query.
            const auto flag = [&v](const char *name) { return !v.value(QLatin1String(name)).toString().isEmpty(); };
            f.countryId = v.value(crCountryId).toInt();
            f.cmbe_country_code->setText(v.value(QStringLiteral("COUNTRY_CODE_NAME")).toString());
            const QString type = v.value(QStringLiteral("CUS_TYPE")).toString();
            const QString gender = v.value(QStringLiteral("CUS_GENDER")).toString();
            // E selects button 1 and T button 2. Everything else, an empty type included, selects
            // the private person.
            f.rb_type[type == QLatin1String("E") ? 1 : type == QLatin1String("T") ? 2 : 0]->setChecked(true);
            // Called directly as well, because toggled is not emitted when the button was already
            // checked.
            f.Couple(true);
            (gender == QLatin1String("M")   ? f.rb_gender_male
             : gender == QLatin1String("F") ? f.rb_gender_female
                                            : f.rb_gender_nondefined)
                ->setChecked(true);
            // The gender is set last and so wins over a stored pair that breaks the rule: T with M
            // opens first as company, and checking male then turns the type into private person.
            f.Couple(false);
            // A new rule compares in any case; the box ticked means case-sensitive.
            f.cb_OPT_IGNORE_CASE->setChecked(dlg.mode != 0 && !flag("OPT_IGNORE_CASE"));
            (flag("OPT_WHOLE_WORDS_ONLY") ? f.rb_OPT_WHOLE_WORDS_ONLY
             : flag("OPT_STARTS_WITH")    ? f.rb_OPT_STARTS_WITH
             : flag("OPT_ENDS_WITH")      ? f.rb_OPT_ENDS_WITH
                                          : f.rb_FULL_NAME)
                ->setChecked(true);
            // Mode 2 is viewing. findChildren also goes down into the group boxes, so the radio
            // buttons are switched along with the fields.
            for (QWidget *child : f.pnl_edit->findChildren<QWidget *>())
                if (child != f.pnl_edit)
                    child->setEnabled(dlg.mode != 2);
            // Has to follow the loop, which has just disabled the box in mode 2. Read-only keeps
            // the country's text legible and lets nobody type over it.
            f.cmbe_country_code->setEnabled(true);
            f.cmbe_country_code->setReadOnly(dlg.mode == 2);
        };
        d.hooks.validate = [](TMasterEditDialog &dlg) {
            auto &f = static_cast<Tcus_name_conv_rules_insupd_frm &>(dlg);
            // The message is put together from the translated pattern and the field's label: "%s
            // kötelező!" with "&Ország" becomes "Ország kötelező!". Each use works on a copy,
            // because replace changes the string in place.
            const QString required = GetLangText(2205198, QStringLiteral("%s kötelező!"));
            // A typed name without a choice has countryId 0 and is refused here as well. The
            // country is checked before the text, so one message comes at a time.
            if (f.countryId <= 0) {
                AppMessageDlg(QString(required).replace(QStringLiteral("%s"),
                                                        crStripAmpersand(GetLangText(2102011, QStringLiteral("&Ország")))),
                              mtWarning, mbOK);
                f.cmbe_country_code->setFocus();
                return false;
            }
            if (dlg.Text(QStringLiteral("eb_description")).trimmed().isEmpty()) {
                AppMessageDlg(QString(required).replace(QStringLiteral("%s"), crStripAmpersand(GetLangText(
                                                                                  1000155, QStringLiteral("M&egnevezés")))),
                              mtWarning, mbOK);
                dlg.Field(QStringLiteral("eb_description"))->setFocus();
                return false;
            }
            return true;
        };
        d.hooks.validateLast = [](TMasterEditDialog &dlg) {
            auto &f = static_cast<Tcus_name_conv_rules_insupd_frm &>(dlg);
            // The same text in the same country, deleted rules too, in any letter case.
            const QList<QVariantMap> rows = RegisterQueryRows(
                QStringLiteral("select id from cus_name_conv_rules where upper(description) = upper(:pdescription) "
                               "and country_code_id = :pcountry_code_id"),
                {{QStringLiteral("pdescription"), dlg.Text(QStringLiteral("eb_description"))},
                 {QStringLiteral("pcountry_code_id"), f.countryId}});
            for (const QVariantMap &row : rows) {
                const int found = row.value(QStringLiteral("ID")).toInt();
                // A rule being edited finds itself and must not be refused: with recordId 7, a
                // found 7 passes and a found 9 is a duplicate.
                if (found > 0 && found != dlg.recordId)
                    return dlg.Refuse(1000335, QStringLiteral("Duplicated description!"),
                                      QStringLiteral("eb_description"));
            }
            return true;
        };
        d.hooks.extraParams = [](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
            auto &f = static_cast<Tcus_name_conv_rules_insupd_frm &>(dlg);
            // Options are written as "y" or null, the form that the list query and the flag helper
            // in setupDialog expect.
            const auto y = [](bool on) { return on ? QVariant(QStringLiteral("y")) : QVariant(); };
            // Mode 1 is the change of an existing rule; the GUID comes from the row the dialog was
            // opened with and is not sent for a new one.
            if (dlg.mode == 1)
                params.append({QStringLiteral("pGUID"), dlg.extra.value(QStringLiteral("GUID"))});
            // Taken from countryId and not from the extra map, because the country can be changed
            // inside this dialog.
            params.append({QStringLiteral("pCOUNTRY_CODE_ID"), f.countryId});
            const int type = f.TypeIndex();
            // The M sent here means private person, while the M in the gender parameter below
            // means male; the two codes are unrelated.
            params.append({QStringLiteral("pCUS_TYPE"), type == 1   ? QStringLiteral("E")
                                                       : type == 2 ? QStringLiteral("T")
                                                                   : QStringLiteral("M")});
            const int gender = f.GenderIndex();
            // An undefined gender is sent as null. The texts are wrapped in QVariant so that all
            // branches of the expression have one type.
            params.append({QStringLiteral("pCUS_GENDER"), gender == 0   ? QVariant(QStringLiteral("M"))
                                                          : gender == 1 ? QVariant(QStringLiteral("F"))
                                                                        : QVariant()});
            // The three options come from one group of exclusive radio buttons, so at most one is
            // "y". With the full name chosen all three are null.
            params.append({QStringLiteral("pOPT_WHOLE_WORDS_ONLY"), y(f.rb_OPT_WHOLE_WORDS_ONLY->isChecked())});
            params.append({QStringLiteral("pOPT_STARTS_WITH"), y(f.rb_OPT_STARTS_WITH->isChecked())});
            params.append({QStringLiteral("pOPT_ENDS_WITH"), y(f.rb_OPT_ENDS_WITH->isChecked())});
            // The counterpart of the reading in setupDialog: a clear box is stored as "y" for
            // ignoring case, a ticked one as null.
            params.append({QStringLiteral("pOPT_IGNORE_CASE"), y(!f.cb_OPT_IGNORE_CASE->isChecked())});
        };
        d.dialogFactory = MakeRegisterDialog<Tcus_name_conv_rules_insupd_frm>;
        return d;
    }();
    return def;
}

} // namespace qiro::crm

// ---------------------------------------------------------------------------------
// Windows

Tcounty_frm::Tcounty_frm(QWidget *owner) : TMasterRegisterForm(qiro::crm::CountyRegister(), owner)
{
    resize(742, 453);
}
Tdomiciliation_frm::Tdomiciliation_frm(QWidget *owner) : TMasterRegisterForm(qiro::crm::SettlementRegister(), owner)
{
    resize(742, 453);
}
Tforename_frm::Tforename_frm(QWidget *owner) : TMasterRegisterForm(qiro::crm::ForenameRegister(), owner)
{
    resize(742, 453);
}
Tcus_name_conv_rules_frm::Tcus_name_conv_rules_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::crm::NameConvRuleRegister(), owner)
{
    resize(762, 453);
}

// Each edit dialog takes the same definition as its list window, so the columns, fields and
// procedures of the two cannot drift apart.
Tcounty_insupd_frm::Tcounty_insupd_frm(QWidget *owner) : TMasterEditDialog(qiro::crm::CountyRegister(), owner) {}
Tdomiciliation_insupd_frm::Tdomiciliation_insupd_frm(QWidget *owner)
    : TMasterEditDialog(qiro::crm::SettlementRegister(), owner)
{
}

Tforename_insupd_frm::Tforename_insupd_frm(QWidget *owner) : TMasterEditDialog(qiro::crm::ForenameRegister(), owner)
{
    // Both buttons share this parent, which is what makes them exclude each other. Neither is
    // checked here; the register's setupDialog hook does that from the row.
    gb_gender = new QGroupBox(GetLangText(2102023, QStringLiteral("Neme")), pnl_edit);
    gb_gender->setObjectName(QStringLiteral("gb_gender"));
    auto *box = new QHBoxLayout(gb_gender);
    rb_male = new QRadioButton(GetLangText(2102028, QStringLiteral("Férfi")), gb_gender);
    rb_male->setObjectName(QStringLiteral("rb_male"));
    rb_female = new QRadioButton(GetLangText(2102027, QStringLiteral("Nő")), gb_gender);
    rb_female->setObjectName(QStringLiteral("rb_female"));
    box->addWidget(rb_male);
    box->addWidget(rb_female);
    // rowCount() is the first row below the fields the base class laid out: with rows 0 to 2
    // taken, the group goes to row 3, across the full width.
    editLayout->addWidget(gb_gender, editLayout->rowCount(), 0, 1, editLayout->columnCount());
}

QString Tforename_insupd_frm::Gender() const
{
    // Empty when neither button is checked; the register's extraParams hook turns that into null.
    return rb_male->isChecked() ? QStringLiteral("M") : rb_female->isChecked() ? QStringLiteral("F") : QString();
}

Tcus_name_conv_rules_insupd_frm::Tcus_name_conv_rules_insupd_frm(QWidget *owner)
    : TMasterEditDialog(qiro::crm::NameConvRuleRegister(), owner)
{
    auto *countryRow = new QHBoxLayout;
    cmbe_country_code = new QLineEdit(pnl_edit);
    cmbe_country_code->setObjectName(QStringLiteral("cmbe_country_code"));
    auto *countryButton = NamedButton(pnl_edit, "cmbe_country_codeButton", QStringLiteral("..."));
    // Keeps the focus in the box on a click, so that editingFinished does not open the chooser as
    // well.
    countryButton->setFocusPolicy(Qt::NoFocus);
    countryRow->addWidget(cmbe_country_code, 1);
    countryRow->addWidget(countryButton);
    auto *countryLabel = new QLabel(GetLangText(2102011, QStringLiteral("&Ország")), pnl_edit);
    countryLabel->setBuddy(cmbe_country_code);
    // Remembered once, because adding the label makes the grid grow: a second rowCount() would put
    // the box one row lower than its label.
    int row = editLayout->rowCount();
    editLayout->addWidget(countryLabel, row, 0);
    editLayout->addLayout(countryRow, row, 1);

    const auto group = [this](const char *name, int textId, const char *text) {
        auto *g = new QGroupBox(GetLangText(textId, QString::fromUtf8(text)), pnl_edit);
        g->setObjectName(QLatin1String(name));
        // A layout created with a widget as its parent installs itself there, so no pointer is
        // kept; the radio helper reaches it through g->layout().
        new QHBoxLayout(g);
        editLayout->addWidget(g, editLayout->rowCount(), 0, 1, editLayout->columnCount());
        return g;
    };
    const auto radio = [](QGroupBox *g, const char *name, const QString &text) {
        auto *r = new QRadioButton(text, g);
        r->setObjectName(QLatin1String(name));
        g->layout()->addWidget(r);
        return r;
    };
    QGroupBox *grpb_type = group("grpb_type", 4000671, "Partner típus");
    const QStringList types = crRuleTypeNames();
    // The order has to match TypeIndex() and crRuleTypeNames(): private person, sole trader,
    // company.
    const char *typeNames[3] = {"rb_type_private", "rb_type_sole", "rb_type_company"};
    for (int i = 0; i < 3; ++i) {
        rb_type[i] = radio(grpb_type, typeNames[i], types.at(i).trimmed());
        // A switch emits toggled twice, off for the old button and on for the new one; reacting to
        // "on" alone couples once per change. It also fires when the code sets a button, which is
        // why Couple guards against re-entry.
        connect(rb_type[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Couple(true);
        });
    }
    QGroupBox *grpb_gender = group("grpb_gender", 4000672, "Partner neme");
    rb_gender_male = radio(grpb_gender, "rb_gender_male", GetLangText(2102028, QStringLiteral("Férfi")));
    rb_gender_female = radio(grpb_gender, "rb_gender_female", GetLangText(2102027, QStringLiteral("Nő")));
    rb_gender_nondefined =
        radio(grpb_gender, "rb_gender_nondefined", GetLangText(4000673, QStringLiteral("Nem értelmezett")));
    // A gender change passes false, so that the type is the side that gives way.
    for (QRadioButton *r : {rb_gender_male, rb_gender_female, rb_gender_nondefined})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                Couple(false);
        });
    QGroupBox *grpb_rules = group("grpb_rules", 4000674, "Szabályok");
    // The full name has no option of its own: it is the choice that stands when the other three
    // are not set.
    rb_FULL_NAME = radio(grpb_rules, "rb_FULL_NAME", GetLangText(4000675, QStringLiteral("Teljes név")));
    rb_OPT_WHOLE_WORDS_ONLY =
        radio(grpb_rules, "rb_OPT_WHOLE_WORDS_ONLY", GetLangText(4000676, QStringLiteral("Csak teljes szó")));
    rb_OPT_STARTS_WITH = radio(grpb_rules, "rb_OPT_STARTS_WITH", GetLangText(4000677, QStringLiteral("Szó eleji egyezés")));
    rb_OPT_ENDS_WITH = radio(grpb_rules, "rb_OPT_ENDS_WITH", GetLangText(4000678, QStringLiteral("Szó végi egyezés")));
    cb_OPT_IGNORE_CASE =
        new QCheckBox(GetLangText(4000679, QStringLiteral("Kis- és a nagybetűk megkülönböztetése")), pnl_edit);
    // Placed on the panel outside the rule group, because it combines with any of the four
    // choices.
    cb_OPT_IGNORE_CASE->setObjectName(QStringLiteral("cb_OPT_IGNORE_CASE"));
    editLayout->addWidget(cb_OPT_IGNORE_CASE, editLayout->rowCount(), 0, 1, editLayout->columnCount());

    // What Ok asks for one by one (country, then text) is marked; the checks keep that order.
    MarkRequiredControl(cmbe_country_code);
    MarkRequiredControl(Field(QStringLiteral("eb_description")));

    connect(countryButton, &QPushButton::clicked, this, [this] { cmbe_country_codeButtonClick(); });
    // A country edited by hand is no longer the chosen one, so its id is dropped and validate
    // refuses it until a choice is made. Text set by the code does not emit textEdited and leaves
    // the id alone.
    connect(cmbe_country_code, &QLineEdit::textEdited, this, [this] { countryId = 0; });
    connect(cmbe_country_code, &QLineEdit::editingFinished, this, [this] {
        // Typed text without a chosen country brings up the chooser when the box is left; a rule
        // that is merely viewed, mode 2, opens none.
        if (!cmbe_country_code->text().trimmed().isEmpty() && countryId <= 0 && mode != 2)
            cmbe_country_codeButtonClick();
    });
}

int Tcus_name_conv_rules_insupd_frm::TypeIndex() const
{
    // Falls back to 0, the private person, when no button is checked.
    return rb_type[1]->isChecked() ? 1 : rb_type[2]->isChecked() ? 2 : 0;
}

int Tcus_name_conv_rules_insupd_frm::GenderIndex() const
{
    // Gives 2 both for the undefined button and for no button at all; Couple has to tell these two
    // apart.
    return rb_gender_male->isChecked() ? 0 : rb_gender_female->isChecked() ? 1 : 2;
}

void Tcus_name_conv_rules_insupd_frm::Couple(bool typeChanged)
{
    // The setChecked calls below emit toggled, whose handlers call Couple again; the flag makes
    // those inner calls return at once.
    if (m_coupling)
        return;
    m_coupling = true;
    int type = TypeIndex(), gender = GenderIndex();
    // With no gender button checked, GenderIndex() says 2, and the coupling would turn the type
    // into company. Taking 0 instead means an unset group does not do that.
    if (!typeChanged && !rb_gender_male->isChecked() && !rb_gender_female->isChecked() &&
        !rb_gender_nondefined->isChecked())
        gender = 0;
    qiro::crm::CoupleRuleTypeAndGender(type, gender, typeChanged);
    // Both sides are written back even if just one has changed; checking a button that is already
    // checked has no effect. The values stay within 0 to 2, so the index is in range.
    rb_type[type]->setChecked(true);
    (gender == 0 ? rb_gender_male : gender == 1 ? rb_gender_female : rb_gender_nondefined)->setChecked(true);
    m_coupling = false;
}

void Tcus_name_conv_rules_insupd_frm::cmbe_country_codeButtonClick()
{
    QString name = cmbe_country_code->text(), iso;
    const int id = ChooseCountryCode(countryId, name, false, false, iso);
    // Without a choice both the id and the text stay. On success setText does not emit textEdited,
    // so the id stored just before is not cleared.
    if (id > 0) {
        countryId = id;
        cmbe_country_code->setText(name);
    }
}

// ---------------------------------------------------------------------------------
// Openers

namespace {

int crChoose(const std::function<TMasterRegisterForm *(QWidget *)> &create, int id, const QString &countryName,
             QString &name, int countryId, bool allowNew, bool allowModify)
{
    // The setup function refers to this call's parameters by reference, so it may run only until
    // ChooseFromRegister returns.
    return ChooseFromRegister(create, id, name, allowNew, allowModify, nullptr, [&](TMasterRegisterForm &w) {
        // A countryId of 0 puts nothing into the extra map, which leaves room for the default
        // country in AddCountryBox.
        if (countryId != 0) {
            w.extra.insert(crCountryId, countryId);
            w.extra.insert(crCountryName, countryName);
        }
    });
}

} // namespace

// countryName is input, while name is the reference handed on to the chooser. Both are QStrings
// and stand side by side, so a swapped pair of variables would still compile.
int ChooseCounty(int id, const QString &countryName, QString &name, int countryId, bool allowNew, bool allowModify)
{
    return crChoose([](QWidget *owner) { return new Tcounty_frm(owner); }, id, countryName, name, countryId, allowNew,
                    allowModify);
}

int ChooseSettlement(int id, const QString &countryName, QString &name, int countryId, bool allowNew,
                     bool allowModify)
{
    return crChoose([](QWidget *owner) { return new Tdomiciliation_frm(owner); }, id, countryName, name, countryId,
                    allowNew, allowModify);
}

bool EditCounty(int id, int langId, int mode, int &newId, int countryId, const QString &countryName,
                const QString &memo, const QString &description)
{
    // Opens the dialog without a list window; this map takes the place of the list row. MEMO is
    // the listField of the memo field and has to keep that name.
    QVariantMap values = crValues(countryId, countryName, description);
    values.insert(QStringLiteral("MEMO"), memo);
    return EditRegisterRecord(qiro::crm::CountyRegister(), id, langId, mode, values, newId,
                              MakeRegisterDialog<Tcounty_insupd_frm>);
}

bool EditSettlement(int id, int langId, int mode, int &newId, int countryId, const QString &countryName,
                    const QString &description)
{
    return EditRegisterRecord(qiro::crm::SettlementRegister(), id, langId, mode,
                              crValues(countryId, countryName, description), newId,
                              MakeRegisterDialog<Tdomiciliation_insupd_frm>);
}

bool EditForename(int id, int langId, int mode, int &newId, int countryId, const QString &gender,
                  const QString &countryName, const QString &memo, const QString &description)
{
    QVariantMap values = crValues(countryId, countryName, description);
    values.insert(QStringLiteral("MEMO"), memo);
    // The gender is expected as M or F: setupDialog reads it under this key, and any other text
    // leaves both buttons unchecked.
    values.insert(QStringLiteral("GENDER"), gender);
    return EditRegisterRecord(qiro::crm::ForenameRegister(), id, langId, mode, values, newId,
                              MakeRegisterDialog<Tforename_insupd_frm>);
}

void ShowCusNameConvRules()
{
    // The rights are checked before a window is created; with neither right nothing opens.
    if (!qiro::crm::MayOpenPartnerRegisters())
        return;
    OpenRegister([](QWidget *owner) { return new Tcus_name_conv_rules_frm(owner); });
}

void RegisterCountryRegisterOpeners()
{
    // The county chooser of the partner search.
    qiro::partners::TPartnerSearchHooks::County() = [](int id, const QString &countryName, QString &name,
                                                       int countryId) {
        // The two false values are allowNew and allowModify: from the partner search a county can
        // be picked but not added or changed.
        return ChooseCounty(id, countryName, name, countryId, false, false);
    };
    // The birth place of the partner card.
    qiro::partners::TPartnerSearchHooks::Settlement() = [](int id, const QString &countryName, QString &name,
                                                           int countryId) {
        return ChooseSettlement(id, countryName, name, countryId, false, false);
    };
    const auto open = [](const QString &name, std::function<TMasterRegisterForm *(QWidget *)> create) {
        // create is captured by value, because the registered opener outlives this function and
        // the local helper.
        TModuleOpeners::Register(name, [create](QWidget *, const QVariantList &) {
            if (qiro::crm::MayOpenPartnerRegisters())
                OpenRegister(create);
            // True even when the rights are missing and nothing was opened, so the result does not
            // tell the caller whether a window came up.
            return true;
        });
    };
    open(QStringLiteral("Tcounty_frm"), [](QWidget *owner) { return new Tcounty_frm(owner); });
    open(QStringLiteral("Tdomiciliation_frm"), [](QWidget *owner) { return new Tdomiciliation_frm(owner); });
    open(QStringLiteral("Tforename_frm"), [](QWidget *owner) { return new Tforename_frm(owner); });
    // The rule register is registered under an opener name, not under its class name like the
    // three above; callers have to use exactly this text.
    open(QStringLiteral("Open_cus_name_conv_rules"),
         [](QWidget *owner) { return new Tcus_name_conv_rules_frm(owner); });
}
