/*
 * Describes four registers as data, the displays, queue item categories, service types and
 * predicted capacity types, and opens them in windows built on TMasterRegisterForm. A function
 * builds each definition once: list query, columns, dialog fields, procedures and hooks. The zr
 * helpers make the fields, and hooks cover what plain fields cannot: setupDialog rearranges a
 * dialog, validateLast checks fields against one another, extraParams adds parameters to the save.
 * Hooks find their controls by object name, so the names in a definition and in its hooks must
 * match.
 */
#include "frontoffice/reception/zcfmregisters.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zbuttons.h"
#include "controls/zcfmadvertisement.h"
#include "controls/zcomboedit.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "shell/mainform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QVariantMap>

#include <initializer_list>

using qiro::masterdata::TFieldKind;
using qiro::masterdata::TRegisterDef;
using qiro::masterdata::TRegisterColumn;
using qiro::masterdata::TRegisterField;

namespace {

// The list column is derived from the parameter by dropping its first letter and raising the case:
// pSLAVE_DISPLAY_ID gives SLAVE_DISPLAY_ID. So a parameter needs its one-letter prefix, and a
// field whose column is named otherwise has to set listField afterwards, as the name field does.
TRegisterField zrField(const char *name, const char *param, int labelId, const char *label, int maxLength,
                       TFieldKind kind = TFieldKind::Edit)
{
    TRegisterField f{QLatin1String(name), QString::fromLatin1(param).mid(1).toUpper(), QLatin1String(param), labelId,
                     QString::fromUtf8(label), kind};
    f.maxLength = maxLength;
    return f;
}

// The record's required name in the dialog's language, the list's description.
TRegisterField zrNameField(const char *name, int labelId, const char *label, int maxLength)
{
    // zrField would derive the column NAME, but the list queries deliver the paramsname text as
    // description, so the column is set by hand. The value still goes out as pNAME.
    TRegisterField f = zrField(name, "pNAME", labelId, label, maxLength);
    f.listField = QStringLiteral("DESCRIPTION");
    f.requiredTextId = 1000275;
    f.requiredText = QStringLiteral("Description required!");
    f.firstFocus = true;
    return f;
}

// A one-digit length of the display's frame.
TRegisterField zrDigit(const char *name, const char *param, int labelId, const char *label)
{
    TRegisterField f = zrField(name, param, labelId, label, 0, TFieldKind::Integer);
    f.minimum = 0;
    f.maximum = 9;
    f.emptyAsNull = false;
    return f;
}

// The caption goes into the sentence without its & accelerator mark: "M&egnevezés" would give
// "Megnevezés kötelező!". The result is meant for TMasterEditDialog::Refuse.
QString zrRequired(int captionId, const char *caption)
{
    return FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")),
                   {GetLangText(captionId, QString::fromUtf8(caption)).remove(u'&')});
}

// The check list is no field of the register, so this object name is the link to it: the setup
// hook gives the name, and zrCheckedServiceTypes looks it up for the validation and for the save.
const char *const kServiceTypeList = "lst_service_types";

// The ids of the ticked rows in list order, that is by name and not by id. The result is empty
// both when nothing is ticked and when the dialog has no such list, so the validation refuses in
// either case.
QList<int> zrCheckedServiceTypes(const TMasterEditDialog &dialog)
{
    QList<int> ids;
    if (auto *list = dialog.findChild<QListWidget *>(QLatin1String(kServiceTypeList)))
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                ids << list->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

// The service types as a check list, the type's own ones checked; a worker group and a
// day limit exclude each other.
void zrSetupCapacityTypeDialog(TMasterEditDialog &dialog)
{
    auto *list = new QListWidget(dialog.pnl_edit);
    list->setObjectName(QLatin1String(kServiceTypeList));
    // A new record (mode 0) has no links yet, so nothing is read for it and its boxes start
    // unticked.
    QSet<int> linked;
    if (dialog.mode != 0)
        for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
                 QStringLiteral("select service_type_id from zcfm_pred_capacity_type_link where capacity_type_id = :pID"),
                 {{QStringLiteral("pID"), dialog.recordId}}))
            linked.insert(row.value(QStringLiteral("SERVICE_TYPE_ID")).toInt());
    // Lists live service types alone. A link to a type that has been deleted finds no row here and
    // so is not among the ids collected for the save.
    for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
             QStringLiteral("select service_type_id, paramsname('ZCFM_SERVICE_TYPE', :langid, service_type_id) name "
                            "from zcfm_service_type where deleted is null order by 2"),
             {{QStringLiteral("langid"), dialog.langId}})) {
        auto *item = new QListWidgetItem(row.value(QStringLiteral("NAME")).toString(), list);
        const int id = row.value(QStringLiteral("SERVICE_TYPE_ID")).toInt();
        item->setData(Qt::UserRole, id);
        item->setCheckState(linked.contains(id) ? Qt::Checked : Qt::Unchecked);
    }
    // Mode 2 shows the record without letting it be changed: the list is locked here, and the
    // coupling of group and limit below is left out.
    list->setEnabled(dialog.mode != 2);
    // Taken before the label and the list are added, so that both land in the same new row below
    // the register's own fields.
    const int row = dialog.editLayout->rowCount();
    dialog.editLayout->addWidget(new QLabel(GetLangText(2002383, QStringLiteral("Kapcsolódó szolgáltátás típus")),
                                            dialog.pnl_edit),
                                 row, 0, Qt::AlignTop);
    dialog.editLayout->addWidget(list, row, 1);
    auto *group = qobject_cast<QComboBox *>(dialog.Field(QStringLiteral("cbx_custype")));
    auto *limit = qobject_cast<QSpinBox *>(dialog.Field(QStringLiteral("eDay_limit")));
    if (!group || !limit || dialog.mode == 2)
        return;
    // Brings the two boxes in line with one another. A group wins over a limit: a record stored
    // with a group and a limit of 5 opens with the limit set to 0 and locked, while the group
    // stays open. With neither set, both are open. The valueChanged sent by setValue(0) leads back
    // in here once, with nothing left to change.
    const auto follow = [group, limit] {
        const bool hasGroup = group->currentData().toInt() > 0;
        if (hasGroup && limit->value() != 0)
            limit->setValue(0);
        limit->setEnabled(!hasGroup);
        group->setEnabled(limit->value() == 0);
    };
    QObject::connect(group, &QComboBox::currentIndexChanged, limit, follow);
    // A limit above 0 puts the group back on its first entry, which calls follow through
    // currentIndexChanged. The follow at the end is still needed: it locks a group that was on its
    // first entry already, and opens it again when the limit returns to 0.
    QObject::connect(limit, &QSpinBox::valueChanged, group, [group, limit, follow] {
        if (limit->value() > 0 && group->currentIndex() != 0)
            group->setCurrentIndex(0);
        follow();
    });
    // Sets the starting state, as no signal does that for the values already in the boxes.
    follow();
}

// A whole number of the service type (button, tickets, minutes).
TRegisterField zrCount(const char *name, const char *param, int labelId, const char *label)
{
    TRegisterField f = zrField(name, param, labelId, label, 0, TFieldKind::Integer);
    f.minimum = 0;
    // The advertisement test multiplies such a value by 1000 in an int: 999999 seconds make
    // 999999000 milliseconds, still below 2147483647. A higher maximum has to keep that product in
    // range.
    f.maximum = 999999;
    f.emptyAsNull = false;
    return f;
}

QString zrCaption(int textId, const char *caption)
{
    return GetLangText(textId, QString::fromUtf8(caption)).remove(u'&');
}

// "The value of the later field may not be smaller than the earlier one's."
bool zrRefuseOrder(TMasterEditDialog &dialog, const char *field, int laterId, const char *later, int earlierId,
                   const char *earlier)
{
    // The sentence names the later field first, then the earlier one, and Refuse is told which
    // control the refusal concerns. Its result is passed on as the validator's answer, so callers
    // return this call directly.
    return dialog.Refuse(0,
                         FormatB(GetLangText(2002381, QStringLiteral("A %s mező értéke nem lehet kissebb mint a %s "
                                                                     "mező értéke!")),
                                 {zrCaption(laterId, later), zrCaption(earlierId, earlier)}),
                         QLatin1String(field));
}

// The fields that depend on chk_SCHEDULED_FLG, named as in ServiceTypesRegister, spelling included
// (ce_LATE_INCONME). zrGroupFields passes over a name it does not find, so a field renamed in one
// place would silently stay outside the group and no longer be locked with it.
const char *const kScheduleFields[] = {"tp_SCHEDULE_START",   "tp_SCHEDULE_END",  "ce_SCHEDULE_INTERVAL",
                                       "ce_TOLERATED_INCOME", "ce_LATE_INCONME",  "ce_MIN_FREE_TIME",
                                       "cbx_reg_custype"};

// The named fields, with their labels, moved into a group of their own that stands where
// the first of them stood.
template <typename Names>
QGroupBox *zrGroupFields(TMasterEditDialog &dialog, const QString &title, const QString &objectName,
                         const Names &names)
{
    auto *group = new QGroupBox(title, dialog.pnl_edit);
    group->setObjectName(objectName);
    auto *groupForm = new QFormLayout(group);
    int groupRow = -1;
    for (const char *name : names) {
        QWidget *control = dialog.Field(QLatin1String(name));
        QLabel *label = dialog.FieldLabel(QLatin1String(name));
        if (!control || !label)
            continue;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        // The place has to be read before removeWidget takes the control out of the grid. If the
        // first control stood in row 8 and the last in row 14, the group goes to row 8 and rows 9
        // to 14 stay empty.
        dialog.editLayout->getItemPosition(dialog.editLayout->indexOf(control), &row, &column, &rowSpan, &columnSpan);
        if (groupRow < 0)
            groupRow = row;
        dialog.editLayout->removeWidget(label);
        dialog.editLayout->removeWidget(control);
        label->setParent(group);
        control->setParent(group);
        groupForm->addRow(label, control);
    }
    // The group spans the label column and the control column. With none of the names found
    // groupRow is still -1, and the empty group goes below the existing rows.
    dialog.editLayout->addWidget(group, groupRow < 0 ? dialog.editLayout->rowCount() : groupRow, 0, 1, 2);
    return group;
}

// The pre-registration settings in their own group, open only while pre-registration is
// allowed; the picture's test button beside its file; brand and site where the main
// window shows them.
void zrSetupServiceTypeDialog(TMasterEditDialog &dialog)
{
    QGroupBox *group = zrGroupFields(dialog, GetLangText(2002373, QStringLiteral("Bejelentkezési paraméterek")),
                                     QStringLiteral("rgb_schedule_params"), kScheduleFields);

    auto *scheduled = qobject_cast<QCheckBox *>(dialog.Field(QStringLiteral("chk_SCHEDULED_FLG")));
    // The state is set on the group box, and Qt carries it down to the controls inside. The box is
    // open when the dialog can be edited (a mode other than 2) and the flag is ticked; without the
    // check box it stays locked.
    const auto follow = [&dialog, group, scheduled] {
        group->setEnabled(dialog.mode != 2 && scheduled && scheduled->isChecked());
    };
    if (scheduled)
        QObject::connect(scheduled, &QCheckBox::toggled, group, follow);
    follow();

    if (auto *file = qobject_cast<QLineEdit *>(dialog.Field(QStringLiteral("e_advert_fileName")))) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        // Cell and span are read before the file box leaves the grid; the small row widget with
        // file box and button then takes over the same place.
        dialog.editLayout->getItemPosition(dialog.editLayout->indexOf(file), &row, &column, &rowSpan, &columnSpan);
        auto *box = new QWidget(dialog.pnl_edit);
        auto *line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        dialog.editLayout->removeWidget(file);
        file->setParent(box);
        line->addWidget(file, 1);
        TZButton *test = NamedButton(box, "btn_test_advert", QStringLiteral("Test"));
        line->addWidget(test);
        dialog.editLayout->addWidget(box, row, column, rowSpan, columnSpan);
        // Works on the values as they stand in the dialog, saved or not. A blank name or a file
        // that does not exist is refused; otherwise the picture is loaded with the seconds turned
        // into milliseconds, 15 giving 15000.
        QObject::connect(test, &QPushButton::clicked, &dialog, [&dialog, file] {
            const QString name = file->text().trimmed();
            if (name.isEmpty() || !QFile::exists(name)) {
                dialog.Refuse(0,
                              FormatB(GetLangText(2204288, QStringLiteral("\"%s\" import fájl nem létezik!")), {name}),
                              QStringLiteral("e_advert_fileName"));
                return;
            }
            const int seconds = dialog.Value(QStringLiteral("ce_advert_sec")).toInt();
            TZCFM_advertisement_frm promotion(&dialog);
            if (promotion.LoadPicture(name, seconds * 1000))
                promotion.ShowWithTimer();
        });
    }

    // The brands of the session's site and the live sites, as the main window offers them.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
        // Fills a box from a data set that is already loaded, since these two fields have no
        // lookup query. When the box, an active data set or one of the two columns is missing, it
        // returns before the box is cleared.
        const auto fill = [&dialog](const char *name, TDataSource *source, const char *key, const char *text) {
            auto *combo = qobject_cast<QComboBox *>(dialog.Field(QLatin1String(name)));
            TDataSet *set = source ? source->DataSet() : nullptr;
            if (!combo || !set || !set->Active())
                return;
            const TField *id = set->FindField(QLatin1String(key));
            const TField *caption = set->FindField(QLatin1String(text));
            if (!id || !caption)
                return;
            combo->clear();
            // The leading blank entry carries a null value, so that the choice can be left open or
            // taken back.
            combo->addItem(QString(), QVariant());
            for (int i = 0; i < set->RecordCount(); ++i)
                combo->addItem(set->ValueAt(i, caption).toString(), set->ValueAt(i, id));
            // Clearing the box dropped its selection, so the value is set again, from dialog.extra
            // under the key column's name.
            dialog.SetValue(QLatin1String(name), dialog.extra.value(QLatin1String(key)));
        };
        try {
            fill("dbc_brand", base->GetSystemBrandsDS(0), "BRAND_ID", "BRAND");
            fill("dbc_site", base->GetSystemSitesDS(), "SITE_ID", "SITE_NAME");
        } catch (const std::exception &) {
            // A list the server does not answer leaves the box empty.
        }
    }
    TMainForm *main = TMainForm::Instance();
    // isHidden tells whether the box itself was hidden; isVisible would also be false while the
    // window around it is not shown. Without a main window both fields are hidden.
    dialog.SetFieldVisible(QStringLiteral("dbc_brand"), main && main->e_brand && !main->e_brand->isHidden());
    dialog.SetFieldVisible(QStringLiteral("dbc_site"), main && main->e_site && !main->e_site->isHidden());
}

// Stops at the first broken rule. The ticket numbers need a real range: 100 to 199 passes, while
// 100 to 100 is refused, and so is 0 to 0.
bool zrValidateServiceType(TMasterEditDialog &dialog)
{
    if (dialog.Value(QStringLiteral("ce_LAST_TICKET_NUM")).toInt() <=
        dialog.Value(QStringLiteral("ce_FIRST_TICKET_NUM")).toInt())
        return zrRefuseOrder(dialog, "ce_LAST_TICKET_NUM", 2002371, "Utolsó sorszám", 2002370, "Első sorszám");
    // An unticked check box reads as null here. The rules below concern pre-registration, so a
    // type without it is accepted whatever its locked fields hold.
    if (dialog.Value(QStringLiteral("chk_SCHEDULED_FLG")).isNull())
        return true;
    // The times are compared as numbers, and the end must lie after the start: 08:00 to 16:00
    // passes, 08:00 to 08:00 is refused.
    if (dialog.Value(QStringLiteral("tp_SCHEDULE_END")).toDouble() <=
        dialog.Value(QStringLiteral("tp_SCHEDULE_START")).toDouble())
        return zrRefuseOrder(dialog, "tp_SCHEDULE_END", 2002375, "Bejelentkezés vége", 2002374,
                             "Bejelentkezés kezdete");
    // The field's own range begins at 0, so an interval that was not filled in is caught here.
    if (dialog.Value(QStringLiteral("ce_SCHEDULE_INTERVAL")).toInt() == 0)
        return dialog.Refuse(0, zrRequired(2002376, "Bejelentkezési intervallum"),
                             QStringLiteral("ce_SCHEDULE_INTERVAL"));
    // Equal values are allowed here, unlike above: a tolerance of 10 with a late limit of 10
    // passes, 11 with 10 is refused.
    if (dialog.Value(QStringLiteral("ce_TOLERATED_INCOME")).toInt() >
        dialog.Value(QStringLiteral("ce_LATE_INCONME")).toInt())
        return zrRefuseOrder(dialog, "ce_TOLERATED_INCOME", 2002378, "Késő beérkezés", 2002377,
                             "Beérkezés tolerancia");
    return true;
}

} // namespace

namespace qiro::frontoffice {

// The definition is built at the first call and kept until the program ends, so the returned
// reference stays valid. Its texts are held as an id with a fallback, which leaves the choice of
// language to the moment of display.
const TRegisterDef &DisplaysRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("ZCFM_display_frm"), 2002437, QStringLiteral("Kijelzők"), QString());
        d.SetTable(QStringLiteral("ZCFM_display"), QStringLiteral("zcfm_display"), QStringLiteral("display_id"),
                   QStringLiteral("DISPLAY_ID"));
        // The statement is kept as separate elements because filterLine names one of them by
        // index. The "where 1 = 1" ahead of the filter keeps the statement valid with and without
        // that line.
        d.listSql = {
            QStringLiteral("select d.*, paramsname('ZCFM_DISPLAY', :langid, d.display_id) description,"),
            QStringLiteral("paramsmemo('ZCFM_DISPLAY', :langid, d.display_id) memo from zcfm_display d where 1 = 1"),
            QStringLiteral("and d.deleted is null"),
            // By the name in the list's language, whatever columns the table has.
            QStringLiteral("order by description"),
        };
        // Counted from 0: elements 0 and 1 are the select, element 2 is the filter on deleted and
        // element 3 the order. An element put in before the filter has to move this number along.
        // liveFilter repeats the text of that element.
        d.filterLine = 2;
        d.liveFilter = QStringLiteral("and d.deleted is null");
        d.columns = {{QStringLiteral("DESCRIPTION"), 2001580, QStringLiteral("Name"), true},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.editRight = QStringLiteral("zcfm_func_settings");
        d.chooserChecksRights = false;
        d.SetDialog(QStringLiteral("ZCFM_display_insupd_frm"), {2002423, 2002424, 2002422},
                    {QStringLiteral("Új kijelző"), QStringLiteral("Kijelző módosítása"), QStringLiteral("Kijelző adatai")},
                    QString());
        const TRegisterField name = zrNameField("e_description", 2001588, "Name", 50);
        TRegisterField memo = zrField("m_memo", "pMEMO", 2001572, "Memo", 0, TFieldKind::Memo);
        TRegisterField global = zrField("chk_GLOBAL", "pGLOBAL", 2002427, "Globális kijelző", 0, TFieldKind::Check);
        TRegisterField slave =
            zrField("cbx_SLAVE_DISPLAY_ID", "pSLAVE_DISPLAY_ID", 2002436, "Alárendelt kijelző", 0, TFieldKind::Lookup);
        // The id stands first and its text second; the text has no alias, so the order is given by
        // its position, 2.
        slave.lookupSql = QStringLiteral("select display_id, paramsname('ZCFM_DISPLAY', :langid, display_id) from "
                                         "zcfm_display where deleted is null order by 2");
        d.fields = {name,
                    memo,
                    zrField("e_IP_ADDRESS", "pIP_ADDRESS", 2002425, "IP cím", 50),
                    zrField("e_PORT", "pPORT", 2002426, "Port", 50),
                    zrField("e_IDENT", "pIDENT", 2002438, "Identikikálás", 50),
                    global,
                    slave,
                    zrField("e_S_START_CHAR", "pS_START_CHAR", 2002428, "Első jel", 1),
                    zrField("e_S_EMPTY_CHAR", "pS_EMPTY_CHAR", 2002429, "Üres jel", 1),
                    zrDigit("ce_S_ID_LEN", "pS_ID_LEN", 2002430, "Identifikáció hossza"),
                    zrDigit("ce_S_TICKET_LEN", "pS_TICKET_LEN", 2002431, "Sorszám hossza"),
                    zrDigit("ce_S_PLACE_LEN", "pS_PLACE_LEN", 2002432, "Munkahely hossza"),
                    zrDigit("ce_S_TICKET_LEN2", "pS_TICKET_LEN2", 2002433, "Sorszám hossza 2"),
                    zrField("e_S_BEEP", "pS_BEEP", 2002434, "Gong jele", 1)};
        // How the display is talked to: the characters and lengths of its frames.
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            // These names have to match those in d.fields above. The hook runs when a dialog is
            // set up, so the group's title is looked up at that time and not when the register is
            // built.
            static const char *const communication[] = {"e_S_START_CHAR",  "e_S_EMPTY_CHAR",   "ce_S_ID_LEN",
                                                         "ce_S_TICKET_LEN", "ce_S_PLACE_LEN", "ce_S_TICKET_LEN2",
                                                         "e_S_BEEP"};
            zrGroupFields(dialog, GetLangText(2002435, QStringLiteral("Komunikáció beálítások")),
                          QStringLiteral("rgb_communication"), communication);
        };
        d.insertProc = QStringLiteral("INSERT_ZCFM_display");
        d.updateProc = QStringLiteral("UPDATE_ZCFM_display");
        d.idParam = QStringLiteral("pID");
        d.langParam = QStringLiteral("pLANG");
        d.commitParam = false;
        // Deleted displays keep their names: a name is taken whatever its case.
        d.duplicateSql = QStringLiteral("select display_id from zcfm_display d where "
                                        "upper(paramsname('ZCFM_DISPLAY', :plang, d.display_id)) = upper(:pcode)");
        d.duplicateField = QStringLiteral("e_description");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description!");
        return d;
    }();
    return def;
}

const TRegisterDef &QueueItemCategoriesRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("ZCFM_queue_item_cat_frm"), 2002514, QStringLiteral("Tétel típusok"), QString());
        d.SetTable(QStringLiteral("ZCFM_QUEUE_ITEM_CAT"), QStringLiteral("zcfm_queue_item_cat"),
                   QStringLiteral("queue_item_cat_id"), QStringLiteral("QUEUE_ITEM_CAT_ID"));
        d.listSql = {
            QStringLiteral("select c.*, paramsname('ZCFM_QUEUE_ITEM_CAT', :langid, c.queue_item_cat_id) description,"),
            QStringLiteral("paramsmemo('ZCFM_QUEUE_ITEM_CAT', :langid, c.queue_item_cat_id) memo from "
                           "zcfm_queue_item_cat c where 1 = 1"),
            QStringLiteral("and c.deleted is null"),
        };
        // Two literals without a comma between them make one element, so the filter is element 2
        // here as well, although the select is spread over more source lines.
        d.filterLine = 2;
        d.liveFilter = QStringLiteral("and c.deleted is null");
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.editRight = QStringLiteral("zcfm_func_settings");
        d.chooserChecksRights = false;
        d.SetDialog(QStringLiteral("ZCFM_queue_item_cat_insupd_frm"), {0, 0, 0},
                    {QStringLiteral("Új tétel típus"), QStringLiteral("Tétel típus módosítása"),
                     QStringLiteral("Tétel típus adatai")},
                    QString());
        const TRegisterField name = zrNameField("eDescription", 1000155, "M&egnevezés", 40);
        TRegisterField memo = zrField("m_memo", "pMEMO", 2001572, "Memo", 0, TFieldKind::Memo);
        TRegisterField service = zrField("cbx_service_type", "pSERVICE_TYPE_ID", 2002383,
                                         "Kapcsolódó szolgáltátás típus", 0, TFieldKind::Lookup);
        service.lookupSql =
            QStringLiteral("select service_type_id, paramsname('ZCFM_SERVICE_TYPE', :langid, service_type_id) from "
                           "zcfm_service_type where deleted is null order by 2");
        d.fields = {name, memo, service};
        d.insertProc = QStringLiteral("INSERT_ZCFM_queue_item_cat");
        d.updateProc = QStringLiteral("UPDATE_ZCFM_queue_item_cat");
        d.langParam = QStringLiteral("pLANG");
        d.commitParam = false;
        // There is no filter on deleted here, so the name of a deleted category still counts as
        // taken; upper on both sides makes "Gumi" and "GUMI" the same name.
        d.duplicateSql =
            QStringLiteral("select queue_item_cat_id from zcfm_queue_item_cat c where "
                           "upper(paramsname('ZCFM_QUEUE_ITEM_CAT', :plang, c.queue_item_cat_id)) = upper(:pcode)");
        d.duplicateField = QStringLiteral("eDescription");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description!");
        // A category belongs to a service type.
        d.hooks.validateLast = [](TMasterEditDialog &dialog) {
            // An empty choice converts to 0 and is refused.
            if (dialog.Value(QStringLiteral("cbx_service_type")).toInt() > 0)
                return true;
            return dialog.Refuse(0, zrRequired(2002383, "Kapcsolódó szolgáltátás típus"),
                                 QStringLiteral("cbx_service_type"));
        };
        return d;
    }();
    return def;
}

const TRegisterDef &ServiceTypesRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("ZCFM_service_type_frm"), 2002380,
                    QStringLiteral("Customer Flow Management szolgáltatás típusok"), QString());
        d.SetTable(QStringLiteral("ZCFM_service_type"), QStringLiteral("zcfm_service_type"),
                   QStringLiteral("service_type_id"), QStringLiteral("SERVICE_TYPE_ID"));
        d.listSql = {
            QStringLiteral("select t.*, paramsname('ZCFM_service_type', :langid, t.service_type_id) description, "
                           "paramsmemo('ZCFM_service_type', :langid, t.service_type_id) memo from zcfm_service_type t "
                           "where 1 = 1"),
            QStringLiteral("and t.deleted is null"),
            QStringLiteral("order by description"),
        };
        // The whole select is one element of joined literals here, so the filter is element 1 and
        // not 2.
        d.filterLine = 1;
        d.liveFilter = QStringLiteral("and t.deleted is null");
        // DEF holds 'y' for the default type and null for the others; the b_alap button below
        // keeps it that way.
        TRegisterColumn isDefault{QStringLiteral("DEF"), 2001083, QStringLiteral("Def")};
        isDefault.checkBox = true;
        d.columns = {{QStringLiteral("DESCRIPTION"), 2001580, QStringLiteral("Name"), true},
                     isDefault,
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.editRight = QStringLiteral("zcfm_func_settings");
        d.chooserChecksRights = false;
        d.deleteTextId = 1000141;
        d.logTextId = 2102002;
        d.SetDialog(QStringLiteral("ZCFM_service_type_insupd_frm"), {2002368, 2002369, 2002367},
                    {QStringLiteral("Új CFM szolgáltatás típus"), QStringLiteral("CFM szolgáltatás típus módosítása"),
                     QStringLiteral("CFM szolgáltatás típus adatai")},
                    QString());
        const TRegisterField name = zrNameField("e_description", 2001588, "Name", 50);
        const TRegisterField memo = zrField("m_memo", "pMEMO", 2001572, "Memo", 0, TFieldKind::Memo);
        TRegisterField start =
            zrField("tp_SCHEDULE_START", "pSCHEDULE_START", 2002374, "Bejelentkezés kezdete", 0, TFieldKind::Time);
        TRegisterField end =
            zrField("tp_SCHEDULE_END", "pSCHEDULE_END", 2002375, "Bejelentkezés vége", 0, TFieldKind::Time);
        // Shared by the two worker group boxes of the dialog. coalesce falls back to the group's
        // own description when paramsname has no text for the list's language.
        const QString workerGroups = QStringLiteral(
            "select custype_id, coalesce(paramsname('CUSTYPE', :langid, custype_id), description) description from "
            "custype where standard_flag = 'D' and deleted is null order by 2");
        TRegisterField bookers =
            zrField("cbx_reg_custype", "pREG_CUSTYPE_ID", 2002418, "Rendelés rögzítők", 0, TFieldKind::Lookup);
        bookers.lookupSql = workerGroups;
        TRegisterField workers =
            zrField("cbx_custype", "pCUSTYPE_ID", 2002366, "Dolgozócsoport", 0, TFieldKind::Lookup);
        workers.lookupSql = workerGroups;
        // No promotion time is kept as none.
        TRegisterField advertSeconds = zrCount("ce_advert_sec", "", 2001993, "Reklám megjelen. másodperc");
        // The column to read the seconds from. On saving, the extraParams hook below sends them as
        // pADVERT_SECONDS.
        advertSeconds.listField = QStringLiteral("ADVERT_SECONDS");
        TRegisterField advertFile = zrField("e_advert_fileName", "pADVERT_FILE", 2001992, "Reklám kép", 400);
        advertFile.listField = QStringLiteral("ADVERT_FILE");
        // Filled from the system's brand and site lists by the dialog's hook.
        TRegisterField brand = zrField("dbc_brand", "pBRAND_ID", 2102554, "Márka", 0, TFieldKind::Lookup);
        TRegisterField site = zrField("dbc_site", "pSITE_ID", 1000101, "Telephely", 0, TFieldKind::Lookup);
        TRegisterField buttonText1 = zrField("e_BUTTON_TEXT1", "pBUTTON_TEXT1", 2002419, "Button neve", 50);
        TRegisterField buttonText2 = zrField("e_BUTTON_TEXT2", "pBUTTON_TEXT2", 2002420, "Button neve 2.sor", 50);
        // The control names given here return as plain strings in kScheduleFields,
        // zrSetupServiceTypeDialog and zrValidateServiceType; a rename has to reach those too.
        d.fields = {name,
                    memo,
                    buttonText1,
                    buttonText2,
                    zrCount("ce_BUTTON_ID", "pBUTTON_ID", 2002421, "Button száma"),
                    zrCount("ce_FIRST_TICKET_NUM", "pFIRST_TICKET_NUM", 2002370, "Első sorszám"),
                    zrCount("ce_LAST_TICKET_NUM", "pLAST_TICKET_NUM", 2002371, "Utolsó sorszám"),
                    zrField("chk_SCHEDULED_FLG", "pSCHEDULED_FLG", 2002372, "Előre bejelentkezés engedéjezése", 0,
                            TFieldKind::Check),
                    start,
                    end,
                    zrCount("ce_SCHEDULE_INTERVAL", "pSCHEDULE_INTERVAL", 2002376, "Bejelentkezési intervallum"),
                    zrCount("ce_TOLERATED_INCOME", "pTOLERATED_INCOME", 2002377, "Beérkezés tolerancia"),
                    zrCount("ce_LATE_INCONME", "pLATE_INCONME", 2002378, "Késő beérkezés"),
                    zrCount("ce_MIN_FREE_TIME", "pMIN_FREE_TIME", 2002379, "Nemmegr. beszúráshoz elegendő idő"),
                    bookers,
                    workers,
                    zrField("m_TICKET_BOTTOM_TEXT", "pTICKET_BOTTOM_TEXT", 2002440, "Szöveg a ticket alján", 400,
                            TFieldKind::Memo),
                    zrField("chk_ALARM", "pALARM", 2002441, "Figyelmesztetés ügyfél bejövetelkor", 0,
                            TFieldKind::Check),
                    advertSeconds,
                    advertFile,
                    brand,
                    site};
        d.insertProc = QStringLiteral("INSERT_ZCFM_SERVICE_TYPE");
        d.updateProc = QStringLiteral("UPDATE_ZCFM_SERVICE_TYPE");
        d.idParam = QStringLiteral("pID");
        d.langParam = QStringLiteral("pLANG");
        d.commitParam = false;
        // Deleted types keep their names: a name is taken whatever its case.
        d.duplicateSql = QStringLiteral("select service_type_id from zcfm_service_type t where "
                                        "upper(paramsname('ZCFM_service_type', :plang, t.service_type_id)) = "
                                        "upper(:pcode)");
        d.duplicateField = QStringLiteral("e_description");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description!");
        d.hooks.setupWindow = [](TMasterRegisterForm &f) {
            // The update touches the old default and the current row alone: with type 3 as the
            // default and 5 current, 3 gets null and 5 gets 'y'. Pressed on the default itself, it
            // writes the same 'y' again.
            f.AddButton("b_alap", 2001081, QStringLiteral("Alapértelmezett"), [&f] {
                // The row is tested at the click as well, although panelUpdated greys the button,
                // and the edit right is checked here before anything is written.
                if (!f.HasCurrentRow() || f.CurrentRowDeleted() || !f.CheckEditRight())
                    return;
                // One statement, so that no moment has two defaults or none.
                f.ExecWork(QStringLiteral("update zcfm_service_type set def = case when service_type_id = :pid "
                                          "then 'y' else null end where def is not null or service_type_id = :pid"),
                           {{QStringLiteral("pid"), f.currentId}});
                f.changed = true;
                f.RefreshList();
            });
        };
        // Finds the button by the name that setupWindow gave it, so the two strings must stay
        // equal; a window without the button is passed over.
        d.hooks.panelUpdated = [](TMasterRegisterForm &f) {
            if (QPushButton *makeDefault = f.findChild<QPushButton *>(QStringLiteral("b_alap")))
                makeDefault->setEnabled(f.allowModify && f.HasCurrentRow() && !f.CurrentRowDeleted());
        };
        d.hooks.setupDialog = &zrSetupServiceTypeDialog;
        d.hooks.validateLast = &zrValidateServiceType;
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            // 0 stands for no promotion time and goes out as null, while 15 goes out as 15.
            const int seconds = dialog.Value(QStringLiteral("ce_advert_sec")).toInt();
            params.append({QStringLiteral("pADVERT_SECONDS"), seconds > 0 ? QVariant(seconds) : QVariant()});
        };
        return d;
    }();
    return def;
}

const TRegisterDef &CapacityTypesRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("ZCFM_pred_capacity_type_frm"), 2002363,
                    QStringLiteral("CFM predikált kapacitás típusok"), QString());
        d.SetTable(QStringLiteral("ZCFM_pred_capacity_type"), QStringLiteral("zcfm_pred_capacity_type"),
                   QStringLiteral("capacity_type_id"), QStringLiteral("CAPACITY_TYPE_ID"));
        d.listSql = {
            QStringLiteral("select t.*, paramsname('ZCFM_PRED_CAPACITY_TYPE', :langid, t.capacity_type_id) "
                           "description, paramsmemo('ZCFM_PRED_CAPACITY_TYPE', :langid, t.capacity_type_id) memo from "
                           "zcfm_pred_capacity_type t where 1 = 1"),
            QStringLiteral("and t.deleted is null"),
            QStringLiteral("order by description"),
        };
        d.filterLine = 1;
        d.liveFilter = QStringLiteral("and t.deleted is null");
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("DAY_LIMIT"), 2000045, QStringLiteral("Limit")},
                     {QStringLiteral("NO_EMPTY"), 2003100, QStringLiteral("Kötelező bejegyzés")},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.editRight = QStringLiteral("zcfm_func_settings");
        d.chooserChecksRights = false;
        d.SetDialog(QStringLiteral("ZCFM_pred_capacity_type_insupd_frm"), {2002360, 2002361, 2002362},
                    {QStringLiteral("CFM predikált kapacitás típus adatai"),
                     QStringLiteral("CFM predikált kapacitás típus adatai"),
                     QStringLiteral("CFM predikált kapacitás típus adatai")},
                    QString());
        const TRegisterField name = zrNameField("eDescription", 1000155, "M&egnevezés", 40);
        TRegisterField memo = zrField("m_memo", "pMEMO", 2001572, "Memo", 0, TFieldKind::Memo);
        TRegisterField group = zrField("cbx_custype", "pCUSTYPE_ID", 2002384, "Kapcsolódó dolgozócsoport", 0,
                                       TFieldKind::Lookup);
        // The test ":langid > 0" holds for any positive language id and filters nothing then; it
        // keeps in this query the :langid parameter that the other lookup queries use too. The
        // text shown is the group's own description, not one by language.
        group.lookupSql = QStringLiteral("select custype_id, description from custype where standard_flag = 'D' and "
                                         "deleted is null and :langid > 0 order by 2");
        TRegisterField limit = zrField("eDay_limit", "pDAY_LIMIT", 2000045, "Limit", 0, TFieldKind::Integer);
        limit.minimum = 0;
        // 0 counts as no limit, both in the dialog's setup and in the validation below.
        limit.maximum = 9999;
        limit.emptyAsNull = false;
        TRegisterField noEmpty = zrField("chk_no_empty", "pNO_EMPTY", 2003100, "Kötelező bejegyzés", 0,
                                         TFieldKind::Check);
        d.fields = {name, memo, group, limit, noEmpty};
        d.insertProc = QStringLiteral("INSERT_ZCFM_pred_capacity_type");
        d.updateProc = QStringLiteral("UPDATE_ZCFM_pred_capacity_type");
        d.idParam = QStringLiteral("pid");
        d.langParam = QStringLiteral("pLANG");
        d.commitParam = false;
        // Deleted types keep their names: a name is taken whatever its case.
        d.duplicateSql = QStringLiteral(
            "select capacity_type_id from zcfm_pred_capacity_type t where "
            "upper(paramsname('ZCFM_PRED_CAPACITY_TYPE', :plang, t.capacity_type_id)) = upper(:pcode)");
        d.duplicateField = QStringLiteral("eDescription");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description!");
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) { zrSetupCapacityTypeDialog(dialog); };
        d.hooks.validateLast = [](TMasterEditDialog &dialog) {
            // At least one service type has to be ticked, and then a group or a limit is needed.
            // The dialog keeps the two from being set together, so the second test looks for both
            // missing: no group with limit 0 is refused, no group with limit 8 passes. The check
            // list is no register field, so its refusal names none.
            if (zrCheckedServiceTypes(dialog).isEmpty())
                return dialog.Refuse(0, zrRequired(2002383, "Kapcsolódó szolgáltátás típus"), QString());
            if (dialog.Value(QStringLiteral("cbx_custype")).toInt() <= 0 &&
                dialog.Value(QStringLiteral("eDay_limit")).toInt() == 0)
                return dialog.Refuse(0, zrRequired(2002384, "Kapcsolódó dolgozócsoport"), QStringLiteral("cbx_custype"));
            return true;
        };
        d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
            // A comma follows each id, the last one included: types 3 and 7 go out as "3,7,". No
            // link rows are written here; the ids travel as one more parameter of the save.
            QString services;
            for (int id : zrCheckedServiceTypes(dialog))
                services += QString::number(id) + u',';
            params.append({QStringLiteral("pSERVICE_TYPES"), services});
        };
        return d;
    }();
    return def;
}

} // namespace qiro::frontoffice

// This and the three window classes after it add nothing to TMasterRegisterForm but their
// definition. The reference passed on belongs to a function's static object, so it does not depend
// on the window's lifetime.
TZCFM_pred_capacity_type_frm::TZCFM_pred_capacity_type_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::CapacityTypesRegister(), owner)
{
}

TZCFM_service_type_frm::TZCFM_service_type_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::ServiceTypesRegister(), owner)
{
}

TZCFM_display_frm::TZCFM_display_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::DisplaysRegister(), owner)
{
}

TZCFM_queue_item_cat_frm::TZCFM_queue_item_cat_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::QueueItemCategoriesRegister(), owner)
{
}

namespace {

// The common way into the registers. With notChoose the register is opened for its own sake: id
// comes back unchanged, and name, allowNew and allowEdit are not used. Otherwise
// ChooseFromRegister gives the resulting id. The window comes in as a factory, so that the called
// function can supply the owner.
int zrShow(const std::function<TMasterRegisterForm *(QWidget *)> &create, int id, QString &name, bool allowNew,
           bool allowEdit, bool notChoose)
{
    if (notChoose) {
        qiro::masterdata::OpenRegister(create);
        return id;
    }
    return qiro::masterdata::ChooseFromRegister(create, id, name, allowNew, allowEdit);
}

} // namespace

// With notChoose the caller gets its own id back, so the result then says nothing about a choice.
int ShowDisplays(int id, QString &name, bool allowNew, bool allowEdit, bool notChoose)
{
    return zrShow([](QWidget *owner) { return new TZCFM_display_frm(owner); }, id, name, allowNew, allowEdit,
                  notChoose);
}

int ShowQueueItemCategories(int id, QString &name, bool allowNew, bool allowEdit, bool notChoose)
{
    return zrShow([](QWidget *owner) { return new TZCFM_queue_item_cat_frm(owner); }, id, name, allowNew,
                  allowEdit, notChoose);
}

void ShowZCFMCapacityTypes()
{
    // Needed because zrShow takes the name by reference. With notChoose true the name, the 0 as id
    // and the two permissions have no effect.
    QString name;
    zrShow([](QWidget *owner) { return new TZCFM_pred_capacity_type_frm(owner); }, 0, name, true, true, true);
}

// The choosing counterpart of ShowZCFMCapacityTypes: notChoose is fixed to false, so the result
// comes from ChooseFromRegister.
int ChooseZCFMCapacityType(int id, QString &description, bool allowNew, bool allowEdit)
{
    return zrShow([](QWidget *owner) { return new TZCFM_pred_capacity_type_frm(owner); }, id, description, allowNew,
                  allowEdit, false);
}

int ShowZcfmServiceTypes(int id, QString &description, bool allowNew, bool allowEdit, bool notChoose)
{
    return zrShow([](QWidget *owner) { return new TZCFM_service_type_frm(owner); }, id, description, allowNew,
                  allowEdit, notChoose);
}
