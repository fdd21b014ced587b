/*
 * Builds the definitions of the partner-related code lists and hands them to generic list windows
 * and edit dialogs, so that a list here is mostly data: captions, rights, SQL, fields and
 * procedure names. A short spec goes through one of two helpers, which start from a common base,
 * and the accessor then adjusts the result; the titles list is written out in full instead. The
 * accessors keep their definition in a function-local static, which the constructors of list and
 * dialog both use. Choosers, show functions and named openers at the end create the windows and
 * hand them to the register framework.
 */
#include "partners/partnercodelists.h"

#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVariantList>

using namespace qiro::masterdata;

namespace {

// The parts in which the lists differ. The accessors fill it by position, not by name, so the
// order of the members is part of the contract: swapping two neighbours of the same type compiles
// and silently exchanges, say, the table and its key.
struct TCodeListSpec
{
    // The window name is a stem from which pclRegister derives names: "activity" gives
    // "activity_frm", "activity_insupd_frm", "html/activity.html" and the anchor
    // "#activity_insupd". It is read as Latin-1, while the caption holds accented letters and is
    // read as UTF-8.
    const char *window, *caption;
    int captionId;
    // lockName is also what the SQL passes to get_table_id, so it must be the name under which the
    // texts in params_name are filed. key is the column as written in the SQL, listKey the same
    // column as the result row names it, in upper case.
    const char *lockName, *table, *key, *listKey;
    const char *viewRight, *editRight;
    // Both arrays run in the order new, modify, view.
    std::array<int, 3> dialogIds;
    std::array<const char *, 3> dialogCaptions;
    // The origin lists give the same procedure twice, as theirs inserts and updates.
    const char *insertProc, *updateProc;
};

// The change log of a list whose log names only the record.
QString pclNoLogTitle(TMasterRegisterForm &)
{
    return QString();
}

// What every partner code list shares: the name and memo per language, the required
// and unique name, the "Deleted too" column.
TRegisterDef pclRegister(const TCodeListSpec &s)
{
    // The result is not complete: the list query, its filter line and the duplicate query are left
    // to pclNamedList and pclOriginList, because the two groups read their names in different
    // ways.
    TRegisterDef d;
    const QString window = QString::fromLatin1(s.window);
    d.SetWindow(window + QStringLiteral("_frm"), s.captionId, QString::fromUtf8(s.caption),
                QStringLiteral("html/%1.html").arg(window));
    d.SetTable(QString::fromLatin1(s.lockName), QString::fromLatin1(s.table), QString::fromLatin1(s.key),
               QString::fromLatin1(s.listKey));
    d.columns = {{.field = QStringLiteral("DESCRIPTION"), .textId = 1000053, .caption = QStringLiteral("Megnevezés"),
                  .sorted = true},
                 {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
                  .deletedOnly = true}};
    d.viewRight = QString::fromLatin1(s.viewRight);
    d.editRight = QString::fromLatin1(s.editRight);
    // The help anchor is built on d.helpTopic, so this has to stay after SetWindow, which is given
    // the help page.
    d.SetDialog(window + QStringLiteral("_insupd_frm"), s.dialogIds,
                {QString::fromUtf8(s.dialogCaptions[0]), QString::fromUtf8(s.dialogCaptions[1]),
                 QString::fromUtf8(s.dialogCaptions[2])},
                d.helpTopic + QStringLiteral("#%1_insupd").arg(window));
    // Callers change this list afterwards: the vehicle categories insert their code at index 1,
    // between name and memo, and the origin lists look up "m_memo" by its name. Reordering or
    // renaming here reaches them.
    d.fields = {
        {.name = QStringLiteral("e_description"), .listField = QStringLiteral("DESCRIPTION"),
         .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés"),
         .maxLength = 40, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"),
         .firstFocus = true, .emptyAsNull = false},
        {.name = QStringLiteral("m_memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
         .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo},
    };
    d.insertProc = QString::fromLatin1(s.insertProc);
    d.updateProc = QString::fromLatin1(s.updateProc);
    // CusAddressTypeRegister sets this back to true for its own list, so the value here is a
    // default and not a rule for all.
    d.commitParam = false;
    // The name is the unique field unless a list says otherwise; the vehicle categories replace
    // the field, the text and the query together.
    d.duplicateField = QStringLiteral("e_description");
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Duplicated description!");
    return d;
}

// The lists whose names the list query joins from params_name for the language.
TRegisterDef pclNamedList(const TCodeListSpec &s, const QString &extraColumn = QString())
{
    // extraColumn is one more column of the record's own table to select, needed where a column, a
    // field or a code is read from the list row.
    TRegisterDef d = pclRegister(s);
    const QString table = QString::fromLatin1(s.table), key = QString::fromLatin1(s.key);
    const QString tableId = QString::fromLatin1(s.lockName);
    // For the vehicle categories the second line becomes "tab.car_segmentation_id, tab.deleted,
    // tab.car_segmentation_code,"; without an extra column it ends after "tab.deleted,". The
    // closing comma must stay, since the names follow on the next line. The join to params_name is
    // an inner one, so a record with no name row in the language does not appear in the list.
    d.listSql = {QStringLiteral("select"),
                 QStringLiteral("tab.%1, tab.deleted,%2").arg(key, extraColumn.isEmpty() ? QString()
                                                                                         : QStringLiteral(" tab.") +
                                                                                               extraColumn + u','),
                 QStringLiteral("pn.description, pn.memo"),
                 QStringLiteral("from"),
                 QStringLiteral("params_name pn, %1 tab").arg(table),
                 QStringLiteral("where"),
                 QStringLiteral("pn.table_id = get_table_id('%1') and").arg(tableId),
                 QStringLiteral("pn.lang_id  = :langid and pn.record_id = tab.%1").arg(key),
                 QStringLiteral("and tab.deleted is null"),
                 QString()};
    d.filterLine = 8;
    d.liveFilter = QStringLiteral("and tab.deleted is null");
    d.langParam = QStringLiteral("plang");
    // The name is compared in upper case within the language (the record itself aside).
    d.duplicateSql = QStringLiteral("select tab.%1 from %2 tab, params_name pn where pn.table_id = "
                                    "get_table_id('%3') and pn.lang_id = :plang and pn.record_id = tab.%1 "
                                    "and nls_upper(pn.description) = upper(:pcode)")
                         .arg(key, table, tableId);
    return d;
}

// The origin lists: names through paramsname, one write procedure that also deletes.
TRegisterDef pclOriginList(const TCodeListSpec &s)
{
    TRegisterDef d = pclRegister(s);
    const QString table = QString::fromLatin1(s.table);
    // The names come from function calls per row, not from a join, so a record stays in the list
    // even when no name comes back for the language. The aliases description and memo are what the
    // shared columns and fields read.
    d.listSql = {QStringLiteral("select"),
                 QStringLiteral("tab.ID, tab.DELETED,"),
                 QStringLiteral("paramsname('%1',:langid,tab.ID) description,").arg(table),
                 QStringLiteral("paramsmemo('%1',:langid,tab.ID) memo").arg(table),
                 QStringLiteral("from"),
                 QStringLiteral("%1 tab").arg(table),
                 QStringLiteral("where tab.deleted is null"),
                 QString()};
    // Here the filter line carries the whole where clause, unlike the named lists, whose filter
    // starts with "and" behind a fixed where. The statement therefore stays valid when the line is
    // blanked, and a further condition must not be added below it as a bare "and".
    d.filterLine = 6;
    d.liveFilter = QStringLiteral("where tab.deleted is null");
    d.langParam = QStringLiteral("plang_id");
    d.chooserChecksRights = false;
    d.newTextId = 1000139;
    d.logTextId = 1000505;
    // The origin editors call their memo "Memo".
    for (auto &f : d.fields)
        if (f.name == QLatin1String("m_memo")) {
            // The loop runs by reference, so this changes the definition itself; the list field
            // and the parameter of the memo stay as pclRegister set them.
            f.labelId = 2001572;
            f.label = QStringLiteral("Memo");
        }
    // The deleted mark is an ordinary field of these dialogs, sent as pdeleted, the same parameter
    // that the delete uses below.
    d.fields.append({.name = QStringLiteral("cb_deleted"), .listField = QStringLiteral("DELETED"),
                     .param = QStringLiteral("pdeleted"), .labelId = 2102044, .label = QStringLiteral("Törölt"),
                     .kind = TFieldKind::Check});
    // Deleting goes through the write procedure, told apart by pdeleted, so the parameter names
    // here have to match that procedure's and not those of a separate delete procedure.
    d.deleteProc = QString::fromLatin1(s.insertProc);
    d.deleteIdParam = QStringLiteral("pid");
    d.deletedParam = QStringLiteral("pdeleted");
    d.deleteKeepsPosition = false;
    d.logTitle = pclNoLogTitle;
    d.duplicateSql = QStringLiteral("select tab.ID from %1 tab where nls_upper(paramsname('%1', :plang, tab.ID)) = "
                                    "upper(:pcode)")
                         .arg(table);
    return d;
}

} // namespace

namespace qiro::partners {

// The definition is built on the first call and the same object is returned from then on, so
// callers may keep the reference. Language texts fetched inside the initialiser would be frozen at
// that first call; the definition therefore holds text ids with fallback captions.
const TRegisterDef &ActivityRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d = pclNamedList({"activity", "Tevékenységi körök", 2102096, "ACTIVITY", "activity",
                                       "activity_id", "ACTIVITY_ID", "cus_params_view", "cus_params",
                                       {2102097, 2102098, 2102099},
                                       {"Új tevékenységi kör", "Tevékenységi kör módosítása",
                                        "Tevékenységi kör megtekintése"},
                                       "INSERT_ACTIVITY", "UPDATE_ACTIVITY"});
        // Only a factory is stored. The dialog's constructor calls ActivityRegister itself, so
        // creating a dialog inside this initialiser would re-enter the static while it is still
        // being built.
        d.dialogFactory = MakeRegisterDialog<Tactivity_insupd_frm>;
        return d;
    }();
    return def;
}

// Built like the activity list and under the same two rights; the table, texts and procedures
// differ.
const TRegisterDef &ApproachRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d = pclNamedList({"approach", "Kapcsolat viszonyok", 2102092, "APPROACH", "approach",
                                       "approach_id", "APPROACH_ID", "cus_params_view", "cus_params",
                                       {2102093, 2102094, 2102095},
                                       {"Új kapcsolat viszony", "Kapcsolat viszony módosítása",
                                        "Kapcsolat viszony megtekintése"},
                                       "INSERT_APPROACH", "UPDATE_APPROACH"});
        d.dialogFactory = MakeRegisterDialog<Tapproach_insupd_frm>;
        return d;
    }();
    return def;
}

// Starts as a named list, then gains a code that is shown, required and unique. The rights are
// those of the service parameters, not of the partner ones.
const TRegisterDef &VhcSegmentationRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d = pclNamedList({"vhc_segmentation", "Gépkocsi kategóriák", 2102135, "car_segmentation",
                                       "car_segmentation", "car_segmentation_id", "CAR_SEGMENTATION_ID",
                                       "service_params_view", "service_params", {2102136, 2102137, 2102138},
                                       {"Új gépkocsi kategória", "Gépkocsi kategória módosítása",
                                        "Gépkocsi kategória megtekintése"},
                                       "INSERT_CAR_SEGMENTATION", "UPDATE_CAR_SEGMENTATION"},
                                      QStringLiteral("car_segmentation_code"));
        d.logTextId = 1000505;
        d.logTitle = pclNoLogTitle;
        // The deleted row's id stays current: the list stays on it or starts over.
        d.deleteKeepsPosition = false;
        d.codeField = QStringLiteral("CAR_SEGMENTATION_CODE");
        // Index 1 puts the code between the name and the "Deleted too" column, giving DESCRIPTION,
        // CAR_SEGMENTATION_CODE, DELETED.
        d.columns.insert(1, {.field = QStringLiteral("CAR_SEGMENTATION_CODE"), .textId = 1000150,
                             .caption = QStringLiteral("Kód")});
        // The field and the column above read CAR_SEGMENTATION_CODE from the list row, which has
        // it because the code was passed as the extra column.
        d.fields.insert(1, {.name = QStringLiteral("e_code"), .listField = QStringLiteral("CAR_SEGMENTATION_CODE"),
                            .param = QStringLiteral("pcode"), .labelId = 1000151, .label = QStringLiteral("&Kód"),
                            .maxLength = 40, .requiredTextId = 2102113,
                            .requiredText = QStringLiteral("Code required !")});
        // The code, not the name, is unique here.
        d.duplicateSql = QStringLiteral(
            "select car_segmentation_id from car_segmentation where upper(car_segmentation_code) = upper(:pcode)");
        // Moves the check away from e_description, so two categories may share a name. The query
        // above needs no language, since the code lies in the record itself, and it does not leave
        // out deleted rows: their codes stay taken.
        d.duplicateField = QStringLiteral("e_code");
        d.duplicateTextId = 2102114;
        d.duplicateText = QStringLiteral("Duplicated code !");
        d.dialogFactory = MakeRegisterDialog<Tvhc_segmentation_insupd_frm>;
        return d;
    }();
    return def;
}

// Adds a derived mark to a named list and uses it to protect the coded types twice: the guard
// stops their deletion, the dialog set-up stops their renaming.
const TRegisterDef &CusAddressTypeRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d = pclNamedList({"cus_address_type", "Partner cím típusok", 2102263, "CUS_ADDRESS_TYPE",
                                       "cus_address_type", "cus_address_type_id", "CUS_ADDRESS_TYPE_ID",
                                       "cus_params_view", "cus_params", {2102264, 2102265, 2102266},
                                       {"Új partner cím típus", "Partner cím típus módosítása",
                                        "Partner cím típus megtekintése"},
                                       "INSERT_CUS_ADDRESS_TYPE", "UPDATE_CUS_ADDRESS_TYPE"},
                                      QStringLiteral("cus_address_type_code"));
        // A type with a code is a system category: the program relies on it by its code.
        d.listSql[1] += QStringLiteral(" case when tab.cus_address_type_code is null then null else '*' end "
                                       "system_category,");
        d.logTable = QStringLiteral("cus_address_type");
        // The raw code is selected through the extra column, next to the derived "*" mark, because
        // the guard needs the code while the list and the dialog show the mark.
        d.codeField = QStringLiteral("CUS_ADDRESS_TYPE_CODE");
        d.commitParam = true;
        d.columns.insert(1, {.field = QStringLiteral("SYSTEM_CATEGORY"), .textId = 2205410,
                             .caption = QStringLiteral("Rendszer kategória")});
        // No parameter is named, as the mark is computed by the list query and has no column to be
        // written to.
        d.fields.append({.name = QStringLiteral("cbSystemCategory"), .listField = QStringLiteral("SYSTEM_CATEGORY"),
                         .labelId = 2205410, .label = QStringLiteral("Rendszer kategória"),
                         .kind = TFieldKind::Check});
        // True lets the action go on, false ends it after the message. Actions other than a delete
        // and types without a code pass at once. The test does not look at the deleted state, so a
        // coded type that is already deleted is refused here too.
        d.hooks.guardBeforeRight = [](TMasterRegisterForm &w, TRegisterAction action) {
            if (action != TRegisterAction::Delete || w.currentCode.isEmpty())
                return true;
            AppMessageDlg(GetLangText(1011350, QStringLiteral("Rendszer kategória nem törölhető!")), mtWarning,
                          mbOK);
            return false;
        };
        // Runs on a dialog whose fields are already filled, as it reads the mark to decide what to
        // lock.
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            if (QWidget *system = dialog.Field(QStringLiteral("cbSystemCategory")))
                system->setEnabled(false);
            // The name of a system category stays as the program knows it.
            if (dialog.mode == 1 && !dialog.Value(QStringLiteral("cbSystemCategory")).toString().isEmpty()) {
                // Switching off OK as well means that nothing of a system category can be saved in
                // this mode, the memo included, although the memo box itself is left alone.
                SoftEnableControl(false, dialog.Field(QStringLiteral("e_description")));
                SoftEnableControl(false, dialog.btn_Ok);
            }
        };
        d.dialogFactory = MakeRegisterDialog<Tcus_address_type_insupd_frm>;
        return d;
    }();
    return def;
}

// Everything but the spec comes from pclOriginList. The key is plain "ID", which the helper's SQL
// writes out literally, so a table with another key column would not fit that helper.
const TRegisterDef &CustomerOriginTypeRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d = pclOriginList({"customer_origin_type", "Partner eredete típusok", 2060601,
                                        "customer_origin_type", "customer_origin_type", "ID", "ID", "",
                                        "zcfm_func_settings", {2060598, 2060598, 2060598},
                                        {"Partner eredete", "Partner eredete", "Partner eredete"},
                                        "pkg_cus.write_customer_origin_type", "pkg_cus.write_customer_origin_type"});
        d.dialogFactory = MakeRegisterDialog<Tcustomer_origin_type_insupd_frm>;
        return d;
    }();
    return def;
}

const TRegisterDef &CustomerOriginReasonRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d = pclOriginList({"customer_origin_reason", "Partner eredete oka típusok", 2060600,
                                        "customer_origin_reason", "customer_origin_reason", "ID", "ID", "",
                                        "zcfm_func_settings", {2060599, 2060599, 2060599},
                                        {"Partner eredete oka", "Partner eredete oka", "Partner eredete oka"},
                                        "pkg_cus.write_customer_origin_reason",
                                        "pkg_cus.write_customer_origin_reason"});
        d.dialogFactory = MakeRegisterDialog<Tcustomer_origin_reason_insupd_frm>;
        return d;
    }();
    return def;
}

// Written out in full because titles differ from both helpers: they have a kind (prefix, suffix or
// both) that is no plain field, their own duplicate check and a usage check before deletion. The
// hooks below carry these parts.
const TRegisterDef &CusTitleRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("cus_title_frm"), 1000794, QStringLiteral("Partner titulusok"),
                    QStringLiteral("html/cus_title.html"));
        d.SetTable(QStringLiteral("CUS_TITLE"), QStringLiteral("cus_title"), QStringLiteral("cus_title_id"),
                   QStringLiteral("CUS_TITLE_ID"));
        // The kind is turned into a readable text by DECODE: "s" is raised to "S" and gives the
        // suffix text, while null or any other letter falls to the last argument, the text for
        // both. The raw cus_title_type is selected too, since the dialog needs the letter and not
        // the text.
        d.listSql = {QStringLiteral("SELECT  tbl.cus_title_id, tbl.deleted, tbl.cus_title_type,"),
                     QStringLiteral("        DECODE(UPPER(tbl.cus_title_type), 'P', :pcus_title_type_prefix, 'S', "
                                    ":pcus_title_type_suffix, :pcus_title_type_both) AS cus_title_type_desc,"),
                     QStringLiteral("        paramsname('CUS_TITLE', NULL, tbl.cus_title_id) AS description,"),
                     QStringLiteral("        paramsmemo('CUS_TITLE', NULL, tbl.cus_title_id) AS memo"),
                     QStringLiteral("FROM    cus_title tbl"),
                     QStringLiteral("WHERE   tbl.cus_title_id IS NOT NULL"),
                     QStringLiteral("AND  tbl.deleted IS NULL")};
        d.filterLine = 6;
        d.liveFilter = QStringLiteral("AND  tbl.deleted IS NULL");
        d.columns = {{.field = QStringLiteral("DESCRIPTION"), .textId = 1000154,
                      .caption = QStringLiteral("Megnevezés"), .sorted = true},
                     {.field = QStringLiteral("CUS_TITLE_TYPE_DESC"), .textId = 1011109,
                      .caption = QStringLiteral("Típus")},
                     {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
                      .deletedOnly = true}};
        d.viewRight = QStringLiteral("cus_params");
        d.editRight = QStringLiteral("cus_params");
        d.newTextId = 1000139;
        d.modifyTextId = 1000140;
        d.deleteTextId = 1000141;
        d.SetDialog(QStringLiteral("cus_title_insupd_frm"), {1000795, 1000796, 1000797},
                    {QStringLiteral("Új titulus"), QStringLiteral("Titulus módosítása"),
                     QStringLiteral("Titulus megtekintése")},
                    QStringLiteral("html/cus_title.html#cus_title_insupd"));
        // The kind is missing here on purpose of the design below: setupDialog adds its combo box
        // and extraParams sends its value, so a change to it has to be made in both hooks.
        d.fields = {
            // The title's id, shown and never typed (a new one has none yet).
            {.name = QStringLiteral("ebx_id"), .listField = QStringLiteral("CUS_TITLE_ID"), .labelId = 1000405,
             .label = QStringLiteral("&Azonosító")},
            {.name = QStringLiteral("e_description"), .listField = QStringLiteral("DESCRIPTION"),
             .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés"),
             .maxLength = 40, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"),
             .firstFocus = true, .emptyAsNull = false},
            {.name = QStringLiteral("m_memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
             .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo},
        };
        d.insertProc = QStringLiteral("INSERT_CUS_TITLE");
        d.updateProc = QStringLiteral("UPDATE_CUS_TITLE");
        d.idParam = QStringLiteral("pID");
        // The three texts in the DECODE are parameters, so they have to be set each time before
        // the query opens; fetched here, they follow the current language instead of that of the
        // first use.
        d.hooks.beforeOpen = [](TMasterRegisterForm &, TZRpcClientDBQuery &query) {
            SetRegisterParam(query, QStringLiteral("pcus_title_type_prefix"),
                             GetLangText(4300120, QStringLiteral("Előtag")));
            SetRegisterParam(query, QStringLiteral("pcus_title_type_suffix"),
                             GetLangText(4300121, QStringLiteral("Utótag")));
            SetRegisterParam(query, QStringLiteral("pcus_title_type_both"),
                             GetLangText(4300122, QStringLiteral("Előtag/Utótag")));
        };
        // The kind: prefix, suffix or both (any other stored letter reads as both).
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            dialog.Field(QStringLiteral("ebx_id"))->setEnabled(false);
            // The combo box is looked up by name first, so a repeated set-up of the same dialog
            // reuses it and does not add a second row.
            auto *kind = dialog.findChild<QComboBox *>(QStringLiteral("cmb_cus_title_type"));
            if (!kind) {
                kind = new QComboBox(dialog.pnl_edit);
                kind->setObjectName(QStringLiteral("cmb_cus_title_type"));
                kind->addItem(GetLangText(4300120, QStringLiteral("Előtag")), QStringLiteral("P"));
                kind->addItem(GetLangText(4300121, QStringLiteral("Utótag")), QStringLiteral("S"));
                // "Both" carries an empty value, which extraParams turns into null; read back,
                // null matches neither P nor S and shows as both again.
                kind->addItem(GetLangText(1012189, QStringLiteral("Mindkettő")), QString());
                // The row number is taken before anything is added, because the first addWidget
                // makes the grid grow; asking again for the combo box would put it one row below
                // its label.
                const int row = dialog.editLayout->rowCount();
                auto *label = new QLabel(GetLangText(1011109, QStringLiteral("Típus")), dialog.pnl_edit);
                label->setBuddy(kind);
                dialog.editLayout->addWidget(label, row, 0);
                dialog.editLayout->addWidget(kind, row, 1);
            }
            const QString type = dialog.extra.value(QStringLiteral("CUS_TITLE_TYPE")).toString().toUpper();
            // The indexes 0, 1 and 2 rely on the order of the addItem calls above. A row without a
            // type, such as a new title, gives an empty text and so starts on "both".
            kind->setCurrentIndex(type == QLatin1String("P") ? 0 : type == QLatin1String("S") ? 1 : 2);
            kind->setEnabled(dialog.mode != 2);
        };
        // Another title of the same name in the language is refused, naming its kind.
        d.hooks.validate = [](TMasterEditDialog &dialog) {
            // The record's own id is left out, so saving a title under its unchanged name passes.
            // The query does not look at deleted, so a deleted title still holds its name. A null
            // pid would make the last condition true for no row, so recordId must hold a number.
            const QVariantMap other = RegisterQueryRow(
                QStringLiteral("select t.cus_title_id, t.cus_title_type from cus_title t, params_name pn "
                               "where pn.record_id = t.cus_title_id and pn.table_id = get_table_id('CUS_TITLE') "
                               "and upper(pn.description) = upper(:pdescription) and pn.lang_id = :plang "
                               "and t.cus_title_id <> :pid"),
                {{QStringLiteral("pdescription"), dialog.Text(QStringLiteral("e_description")).trimmed()},
                 {QStringLiteral("plang"), dialog.langId},
                 {QStringLiteral("pid"), dialog.recordId}});
            // No match gives an empty map, whose missing id reads as 0, and the dialog may go on.
            // For a match the message adds the stored letter, for example "(P)".
            if (other.value(QStringLiteral("CUS_TITLE_ID")).toInt() <= 0)
                return true;
            AppMessageDlg(GetLangText(1000335, QStringLiteral("Duplicated description!")) + QStringLiteral(" (") +
                              other.value(QStringLiteral("CUS_TITLE_TYPE")).toString() + u')',
                          mtWarning, mbOK);
            dialog.Field(QStringLiteral("e_description"))->setFocus();
            return false;
        };
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            auto *kind = dialog.findChild<QComboBox *>(QStringLiteral("cmb_cus_title_type"));
            const QString type = kind ? kind->currentData().toString() : QString();
            // The empty value of "both" goes out as a null variant, not as an empty string; P and
            // S go out as they are.
            params.append({QStringLiteral("pcus_title_type"), type.isEmpty() ? QVariant() : QVariant(type)});
        };
        // A title that partners carry is not deleted (restoring needs no count).
        d.hooks.guardAfterRight = [](TMasterRegisterForm &form, TRegisterAction action) {
            if (action != TRegisterAction::Delete || form.CurrentRowDeleted())
                return true;
            // A title can be used in front of the name or as a suffix, so both columns are
            // searched with the same parameter. A partner that carries it in both is counted once,
            // which does not matter, as the result is only compared with 0.
            const int users = RegisterQueryRow(QStringLiteral("select count(*) as cnt from customer where "
                                                              "cus_title_id = :pcus_title_id or cus_suffix_id = "
                                                              ":pcus_title_id"),
                                               {{QStringLiteral("pcus_title_id"), form.currentId}})
                                  .value(QStringLiteral("CNT"))
                                  .toInt();
            if (users == 0)
                return true;
            AppMessageDlg(GetLangText(0, QStringLiteral("A rekord nem törölhető, mert partner hivatkozás van "
                                                              "rá.")),
                          mtWarning, mbOK);
            return false;
        };
        d.deleteKeepsPosition = false;
        d.dialogFactory = MakeRegisterDialog<Tcus_title_insupd_frm>;
        return d;
    }();
    return def;
}

} // namespace qiro::partners

using namespace qiro::partners;

// Def is the accessor's name and is called inside the constructors, so list and dialog work from
// the same definition object, built by whichever asks first. The classes lie outside
// qiro::partners, hence the using directive above, which lets the accessor names be found.
#define QIRO_PARTNER_CODE_LIST_IMPL(List, Dialog, Def)                                                              \
    List::List(QWidget *owner) : TMasterRegisterForm(Def(), owner) {}                                              \
    Dialog::Dialog(QWidget *owner) : TMasterEditDialog(Def(), owner) {}

QIRO_PARTNER_CODE_LIST_IMPL(Tactivity_frm, Tactivity_insupd_frm, ActivityRegister)
QIRO_PARTNER_CODE_LIST_IMPL(Tapproach_frm, Tapproach_insupd_frm, ApproachRegister)
QIRO_PARTNER_CODE_LIST_IMPL(Tvhc_segmentation_frm, Tvhc_segmentation_insupd_frm, VhcSegmentationRegister)
QIRO_PARTNER_CODE_LIST_IMPL(Tcustomer_origin_type_frm, Tcustomer_origin_type_insupd_frm, CustomerOriginTypeRegister)
QIRO_PARTNER_CODE_LIST_IMPL(Tcustomer_origin_reason_frm, Tcustomer_origin_reason_insupd_frm,
                            CustomerOriginReasonRegister)
QIRO_PARTNER_CODE_LIST_IMPL(Tcus_title_frm, Tcus_title_insupd_frm, CusTitleRegister)
QIRO_PARTNER_CODE_LIST_IMPL(Tcus_address_type_frm, Tcus_address_type_insupd_frm, CusAddressTypeRegister)

#undef QIRO_PARTNER_CODE_LIST_IMPL

int ChooseActivity(int id, QString &name, bool allowNew, bool allowModify)
{
    // The lambda captures nothing and just creates the list for the owner it is given; the chosen
    // id is the return value and the name comes back through the reference.
    return ChooseFromRegister([](QWidget *owner) { return new Tactivity_frm(owner); }, id, name, allowNew,
                              allowModify);
}

int ChooseApproach(int id, QString &name, bool allowNew, bool allowModify)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tapproach_frm(owner); }, id, name, allowNew,
                              allowModify);
}

int ChooseVhcSegmentation(int id, QString &name, bool allowNew, bool allowModify)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tvhc_segmentation_frm(owner); }, id, name,
                              allowNew, allowModify);
}

int ChooseCustomerOriginType(int id, QString &name, bool allowNew, bool allowModify)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tcustomer_origin_type_frm(owner); }, id, name,
                              allowNew, allowModify);
}

int ChooseCustomerOriginReason(int id, QString &name, bool allowNew, bool allowModify)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tcustomer_origin_reason_frm(owner); }, id, name,
                              allowNew, allowModify);
}

// Also returns the type's code, which ChooseFromRegister does not supply, by a second query on the
// chosen id.
int ChooseCusAddressType(int id, QString &name, QString &code, bool allowNew, bool allowModify)
{
    const int chosen = ChooseFromRegister([](QWidget *owner) { return new Tcus_address_type_frm(owner); }, id,
                                          name, allowNew, allowModify);
    // Without a choice the code is left untouched, so callers must check for a result above 0
    // before they use it. A chosen type that has no code gives an empty string, not the value
    // passed in.
    if (chosen > 0)
        code = RegisterQueryRow(QStringLiteral("select cus_address_type_code from cus_address_type where "
                                               "cus_address_type_id = :pid"),
                                {{QStringLiteral("pid"), chosen}})
                   .value(QStringLiteral("CUS_ADDRESS_TYPE_CODE"))
                   .toString()
                   .trimmed();
    return chosen;
}

void ShowCusTitles()
{
    OpenRegister([](QWidget *owner) { return new Tcus_title_frm(owner); });
}

void ShowCustomerOriginTypes()
{
    OpenRegister([](QWidget *owner) { return new Tcustomer_origin_type_frm(owner); });
}

void ShowCustomerOriginReasons()
{
    OpenRegister([](QWidget *owner) { return new Tcustomer_origin_reason_frm(owner); });
}

// Has to run before a list can be opened by one of these names. The strings are lookup keys, some
// the class name and some an "Open_" name, so a changed key must be changed at its callers too.
void RegisterPartnerCodeListOpeners()
{
    const auto opener = [](const char *name, std::function<void()> open) {
        // open is captured by value because the stored function outlives this call; a reference to
        // the parameter would dangle. The owner and the arguments are ignored, and true is
        // returned whatever the window did.
        TModuleOpeners::Register(QLatin1String(name), [open](QWidget *, const QVariantList &) {
            open();
            return true;
        });
    };
    opener("Tactivity_frm", [] { OpenRegister([](QWidget *owner) { return new Tactivity_frm(owner); }); });
    opener("Tapproach_frm", [] { OpenRegister([](QWidget *owner) { return new Tapproach_frm(owner); }); });
    opener("Tvhc_segmentation_frm",
           [] { OpenRegister([](QWidget *owner) { return new Tvhc_segmentation_frm(owner); }); });
    opener("Tcus_title_frm", &ShowCusTitles);
    opener("Open_customer_origin_type", &ShowCustomerOriginTypes);
    opener("Open_customer_origin_reason", &ShowCustomerOriginReasons);
    opener("Open_cus_address_type",
           [] { OpenRegister([](QWidget *owner) { return new Tcus_address_type_frm(owner); }); });
}
