/*
 * Keeps the register of address kinds, split by country, and the dialog that edits the separate
 * parts of one address. akDef describes the register as data plus hooks; the generic register
 * window and edit dialog run on that one shared definition. The window's countryId ties the pieces
 * together: it filters the list, allows new records and limits a merge to one country.
 * ChooseAddressKind opens the window for callers, among them the address dialog, which keeps the
 * chosen id in details.kindId. In both windows typing over a chosen name clears its id, and
 * leaving the field in that state opens the chooser.
 */
#include "masterdata/contacts/addresskinds.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/mergedialog.h"
#include "masterdata/registers/countrycode.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Any non-blank text marks a system kind, so "0" or "N" would count as well as "Y". Null and
// blanks give false, much as the list's "is not null" test works on the same column.
bool akSystemKind(const QVariant &flag)
{
    return !flag.toString().trimmed().isEmpty();
}

// The session's default country (id and name), 0 when the start-up data give none.
int akDefaultCountry(QString &name)
{
    // Without the data module the name is left as the caller passed it, so callers start with an
    // empty string.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return 0;
    name = dm->DefaultCountryData().country_code_description;
    return dm->DefaultCountryData().country_code_id;
}

// Builds the message from the field's own label, so it follows the label's language. The
// accelerator mark is removed first: "M&egnevezés" gives "Megnevezés kötelező!". A field without a
// label gives an empty name, not a failure.
QString akRequired(TMasterEditDialog &d, const QString &field)
{
    QString caption = d.FieldLabel(field) ? d.FieldLabel(field)->text() : QString();
    caption.remove(u'&');
    return FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {caption});
}

// The merge definition is built on the first call and shared afterwards. Its callback picks the
// kind to be merged, starting from the text already typed.
const TMergeDef &akMerge()
{
    static const TMergeDef def = [] {
        TMergeDef m;
        m.objectName = QStringLiteral("cus_address_kind_concatenate_frm");
        m.procedure = QStringLiteral("pkg_cus_address_kind.merge_cus_address_kind");
        m.chooseSource = [](TMasterMergeDialog &d, int sourceId, const QString &typed) {
            QString country, description = typed;
            // btn_abridgementClick puts this value into the dialog's target. The chooser therefore
            // opens on the country of the kind being kept.
            int countryId = d.target.value(QStringLiteral("COUNTRY_CODE_ID")).toInt();
            const int chosen = ChooseAddressKind(sourceId, country, description, countryId, false, false, false, false);
            // Choosing the same kind again returns its id and leaves the shown texts alone; a
            // cancelled choice returns 0. The texts below change just for a newly chosen kind.
            if (chosen <= 0 || chosen == sourceId)
                return chosen == sourceId ? sourceId : 0;
            d.ceSource->setText(description);
            d.mSource->setPlainText(country);
            return chosen;
        };
        return m;
    }();
    return def;
}

// Nothing here is translated yet: the definition holds text ids with fallback texts, and the
// GetLangText calls sit inside hooks that run later. The hooks cast the generic window to
// Tcus_address_kind_frm, so the definition must be used with that class alone.
TRegisterDef akDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("cus_address_kind_frm"), 4300292, QStringLiteral("Közterület jelleg"),
                QStringLiteral("html/cus_address_kind.html"));
    d.SetTable(QStringLiteral("cus_address_kind"), QStringLiteral("cus_address_kind"),
               QStringLiteral("cus_address_kind_id"), QStringLiteral("CUS_ADDRESS_KIND_ID"));
    // Other code reads these columns by name. COUNTRY_CODE_ID and SYSTEM_DEFAULT come through
    // tbl.*, the first for ChooseAddressKind and the second for the delete guard; country_name
    // fills the name handed back to the caller. Renaming an alias breaks those readers without a
    // compile error.
    d.listSql = {
        QStringLiteral("select tbl.*,"),
        QStringLiteral("       case when tbl.system_default is not null then 'Y' else 'N' end system_default_indicator,"),
        QStringLiteral("       case when tbl.deleted is not null then 'Y' else 'N' end deleted_indicator,"),
        QStringLiteral("       paramsname('CUS_ADDRESS_KIND', :langid, tbl.cus_address_kind_id) description,"),
        QStringLiteral("       paramsmemo('CUS_ADDRESS_KIND', :langid, tbl.cus_address_kind_id) memo,"),
        QStringLiteral("       paramsname('COUNTRY_CODE', :langid, tbl.country_code_id) country_name"),
        QStringLiteral("from cus_address_kind tbl where 1 = 1"),
        QStringLiteral("    AND tbl.deleted IS NULL"),
        QStringLiteral("    AND tbl.country_code_id = :pcountry_id"),
    };
    // Index into listSql counted from 0: entry 0 is "select tbl.*," and entry 7 is the condition
    // on tbl.deleted, the same text as liveFilter. A line added or removed above it shifts the
    // index, which must then change too.
    d.filterLine = 7;
    d.liveFilter = QStringLiteral("    AND tbl.deleted IS NULL");
    TRegisterColumn system{QStringLiteral("SYSTEM_DEFAULT_INDICATOR"), 2205410, QStringLiteral("Rendszer kategória")};
    system.checkBox = true;
    TRegisterColumn deleted{QStringLiteral("DELETED_INDICATOR"), 1000267, QStringLiteral("Törölt")};
    deleted.checkBox = true;
    deleted.deletedOnly = true;
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000154, QStringLiteral("Megnevezés"), true}, system, deleted};
    d.viewRight = QStringLiteral("cus_params_view");
    d.editRight = QStringLiteral("cus_params");
    d.deleteProc = QStringLiteral("PKG_cus_address_kind.DELETE_cus_address_kind");
    d.deleteIdParam = QStringLiteral("pid");
    d.deletedParam = QStringLiteral("pdeleted");
    d.SetDialog(QStringLiteral("cus_address_kind_insupd_frm"), {4300293, 4300294, 4300295},
                {QStringLiteral("Új közterület jelleg"), QStringLiteral("Közterület jelleg módosítása"),
                 QStringLiteral("Közterület jelleg megtekintése")},
                QStringLiteral("html/cus_address_kind.html#cus_address_kind_insupd"));
    // The factory is stored here, not run. The dialog's constructor calls AddressKindRegister(),
    // and creating one while this function still runs would re-enter the initialisation of that
    // function's static object, which C++ leaves undefined.
    d.dialogFactory = MakeRegisterDialog<Tcus_address_kind_insupd_frm>;
    TRegisterField description{QStringLiteral("ebx_Description"), QStringLiteral("DESCRIPTION"),
                               QStringLiteral("pDESCRIPTION"), 1000155, QStringLiteral("M&egnevezés")};
    description.maxLength = 40;
    description.firstFocus = true;
    TRegisterField memo{QStringLiteral("memo"), QStringLiteral("MEMO"), QStringLiteral("pMEMO"), 1000157,
                        QStringLiteral("Megjegy&zés"), TFieldKind::Memo};
    // Shows the country's name for reading. What goes to the server is the country's id, added by
    // the extraParams hook.
    TRegisterField country{QStringLiteral("e_country"), QStringLiteral("COUNTRY_NAME"), QString(), 2102011,
                           QStringLiteral("&Ország")};
    country.maxLength = 40;
    TRegisterField deletedBox{QStringLiteral("chk_deleted"), QStringLiteral("DELETED"), QStringLiteral("pDELETED"),
                              2102044, QStringLiteral("Törölt"), TFieldKind::Check};
    TRegisterField systemBox{QStringLiteral("chk_system"), QStringLiteral("SYSTEM_DEFAULT"), QString(), 2205410,
                             QStringLiteral("Rendszer kategória"), TFieldKind::Check};
    d.fields = {description, memo, country, deletedBox, systemBox};
    d.insertProc = QStringLiteral("PKG_cus_address_kind.INSERT_cus_address_kind");
    d.updateProc = QStringLiteral("PKG_cus_address_kind.UPDATE_cus_address_kind");
    d.idParam = QStringLiteral("pID");
    d.langParam = QStringLiteral("pLANG_ID");
    d.commitParam = false;
    // The same name is refused in every country.
    d.duplicateSql = QStringLiteral("select cus_address_kind_id from cus_address_kind k where "
                                    "upper(paramsname('CUS_ADDRESS_KIND', NULL, k.cus_address_kind_id)) = upper(:pcode)");
    // The query puts both names in upper case, so "utca" clashes with an existing "Utca". The
    // message is tied to the description field.
    d.duplicateField = QStringLiteral("ebx_Description");
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Duplicated description!");

    // Adds the country selector above the list and the merge button, then settles the starting
    // country. A countryId already above 0 is kept together with the name in extra; otherwise the
    // session's default country is used.
    d.hooks.setupWindow = [](TMasterRegisterForm &w) {
        auto &form = static_cast<Tcus_address_kind_frm &>(w);
        auto *row = new QHBoxLayout;
        auto *label = new QLabel(GetLangText(2102011, QStringLiteral("&Ország")), &form);
        form.e_country = new QLineEdit(&form);
        form.e_country->setObjectName(QStringLiteral("e_country"));
        form.b_country = new QToolButton(&form);
        form.b_country->setObjectName(QStringLiteral("b_country"));
        form.b_country->setText(QStringLiteral("..."));
        label->setBuddy(form.e_country);
        row->addWidget(label);
        row->addWidget(form.e_country, 1);
        row->addWidget(form.b_country);
        // The cast is unchecked: the base window's layout has to be a QVBoxLayout. Index 0 puts
        // the row on top.
        static_cast<QVBoxLayout *>(form.layout())->insertLayout(0, row);
        form.e_country->installEventFilter(&form);
        QObject::connect(form.b_country, &QToolButton::clicked, &form, [&form] { form.b_countryClick(); });
        // Typing a country name forgets the country until one is chosen.
        QObject::connect(form.e_country, &QLineEdit::textEdited, &form, [&form] {
            // textEdited reports the user's typing and not setText, so SetCountry and the default
            // below can fill the field without clearing the id. The list is closed because its
            // rows belong to the country just forgotten.
            form.countryId = 0;
            form.q_list->Close();
            form.Data_to_panel();
        });
        form.btn_abridgement = form.AddButton("btn_abridgement", 1010616, QStringLiteral("Összevezetés"),
                                              [&form] { form.btn_abridgementClick(); });
        if (form.countryId <= 0) {
            QString name;
            form.countryId = akDefaultCountry(name);
            form.e_country->setText(name);
        } else {
            form.e_country->setText(form.extra.value(QStringLiteral("countryName")).toString());
        }
    };
    // Binds the country at opening time, so a reopened list follows the current countryId, not the
    // one the window started with.
    d.hooks.beforeOpen = [](TMasterRegisterForm &w, TZRpcClientDBQuery &query) {
        SetRegisterParam(query, QStringLiteral("pcountry_id"), static_cast<Tcus_address_kind_frm &>(w).countryId);
    };
    // Buttons follow two separate states: those acting on a record need a current row, while a new
    // record needs a chosen country even if the list is empty. Merging also needs the right to
    // modify and a row that is not deleted. The button's pointer is tested so that an update
    // before setupWindow has created it does no harm.
    d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
        auto &form = static_cast<Tcus_address_kind_frm &>(w);
        const bool current = w.HasCurrentRow();
        w.b_log->setEnabled(current);
        w.b_ok->setEnabled(current);
        w.b_list->setEnabled(w.q_list->Active() && w.tv->RowCount() > 0);
        w.b_new_rec->setEnabled(w.allowNew && form.countryId > 0);
        if (form.btn_abridgement)
            form.btn_abridgement->setEnabled(w.allowModify && current && !w.CurrentRowDeleted());
    };
    d.hooks.guardBeforeRight = [](TMasterRegisterForm &w, TRegisterAction action) {
        // Without a country nothing new can be placed.
        return action != TRegisterAction::New || static_cast<Tcus_address_kind_frm &>(w).countryId > 0;
    };
    // Refuses to delete a system kind and tells the user why; other actions pass.
    d.hooks.guardAfterRight = [](TMasterRegisterForm &w, TRegisterAction action) {
        if (action == TRegisterAction::Delete && akSystemKind(w.CurrentValue(QStringLiteral("SYSTEM_DEFAULT")))) {
            AppMessageDlg(GetLangText(2205689, QStringLiteral("\"Rendszer kategória\" típusú rekord nem törölhető!")),
                          mtWarning, mbOK);
            return false;
        }
        return true;
    };
    // A new kind takes the country of the window, since the dialog's own country field is locked.
    // The id uses the same key that extraParams later reads from the dialog.
    d.hooks.newValues = [](TMasterRegisterForm &w, QVariantMap &values) {
        auto &form = static_cast<Tcus_address_kind_frm &>(w);
        values.insert(QStringLiteral("COUNTRY_CODE_ID"), form.countryId);
        values.insert(QStringLiteral("COUNTRY_NAME"), form.e_country->text());
    };
    // Country and system flag are locked for every record. A system kind also locks its name and
    // its deleted mark, which leaves the memo editable; locking the mark closes a second way round
    // the delete guard.
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
        dialog.Field(QStringLiteral("e_country"))->setEnabled(false);
        dialog.Field(QStringLiteral("chk_system"))->setEnabled(false);
        if (akSystemKind(dialog.extra.value(QStringLiteral("SYSTEM_DEFAULT")))) {
            dialog.Field(QStringLiteral("ebx_Description"))->setEnabled(false);
            dialog.Field(QStringLiteral("chk_deleted"))->setEnabled(false);
        }
    };
    d.hooks.validate = [](TMasterEditDialog &dialog) {
        // Trimming is for the test alone: a name of three spaces is refused, and the field's text
        // is not altered.
        if (dialog.Text(QStringLiteral("ebx_Description")).trimmed().isEmpty())
            return dialog.Refuse(0, akRequired(dialog, QStringLiteral("ebx_Description")),
                                 QStringLiteral("ebx_Description"));
        return true;
    };
    // Sends the id carried with the record instead of resolving the displayed country name again.
    d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
        params.append({QStringLiteral("pcountry_code_id"), dialog.extra.value(QStringLiteral("COUNTRY_CODE_ID"))});
    };
    d.hooks.lockInfo = [](TMasterRegisterForm &w) {
        return GetLangText(4300292, QStringLiteral("Közterület jelleg")) + QStringLiteral(" - ") + w.currentDescription;
    };
    return d;
}

} // namespace

namespace qiro::masterdata {

// Windows and dialogs receive this object by reference, so it is a static that outlives them. It
// is built on the first call.
const TRegisterDef &AddressKindRegister()
{
    static const TRegisterDef def = akDef();
    return def;
}

} // namespace qiro::masterdata

Tcus_address_kind_frm::Tcus_address_kind_frm(QWidget *owner) : TMasterRegisterForm(AddressKindRegister(), owner) {}

// Can be called before the selector exists: the name is kept in extra, where setupWindow picks it
// up. The list is reloaded only when the window is already visible.
void Tcus_address_kind_frm::SetCountry(int id, const QString &name)
{
    countryId = id;
    extra.insert(QStringLiteral("countryName"), name);
    if (e_country)
        e_country->setText(name);
    if (isVisible())
        RefreshList();
}

void Tcus_address_kind_frm::b_countryClick()
{
    // The typed text goes in as the search text and comes back as the chosen country's name. A
    // cancelled choice changes neither the country nor the text.
    QString description = e_country->text().trimmed(), iso;
    const int chosen = ChooseCountryCode(countryId, description, true, true, iso);
    if (chosen > 0) {
        // The current record belongs to the previous country. It is forgotten before SetCountry,
        // because that call may reload the list.
        currentId = 0;
        SetCountry(chosen, description);
    }
}

// Merges another kind into the current one. The factory hands the window's country to the dialog
// before the user can pick a source, since akMerge's callback reads it from there. A cancelled
// merge leaves the list and the changed mark as they were.
void Tcus_address_kind_frm::btn_abridgementClick()
{
    if (!HasCurrentRow())
        return;
    const bool merged = RunMergeDialog(akMerge(), currentId, QString(), currentDescription, [this](QWidget *owner) {
        auto *dialog = new TMasterMergeDialog(akMerge(), owner);
        dialog->target.insert(QStringLiteral("COUNTRY_CODE_ID"), countryId);
        return dialog;
    });
    if (merged) {
        changed = true;
        RefreshList();
    }
}

Tcus_address_kind_insupd_frm::Tcus_address_kind_insupd_frm(QWidget *owner)
    : TMasterEditDialog(AddressKindRegister(), owner)
{
}

// countryName, description and countryId are both input and output. The country goes into the
// window before use and is read back from the chosen row; without a chosen row both country values
// stay as given. The unnamed flag has no effect. registerOnly turns choose mode off, so the same
// window serves as a plain register.
int ChooseAddressKind(int id, QString &countryName, QString &description, int &countryId, bool allowNew,
                      bool allowModify, bool, bool registerOnly)
{
    TChooseResult result;
    const int chosen = ChooseFromRegister(
        [](QWidget *owner) { return new Tcus_address_kind_frm(owner); }, id, description, allowNew, allowModify,
        nullptr,
        [&](TMasterRegisterForm &w) {
            auto &form = static_cast<Tcus_address_kind_frm &>(w);
            form.countryId = countryId;
            form.extra.insert(QStringLiteral("countryName"), countryName);
            if (registerOnly)
                form.SetChooseMode(false);
        },
        &result);
    if (result.id > 0) {
        countryId = result.row.value(QStringLiteral("COUNTRY_CODE_ID")).toInt();
        countryName = result.row.value(QStringLiteral("COUNTRY_NAME")).toString();
    }
    return chosen;
}

// Starts without a country or a selected kind, and with new and modify allowed. The returned
// values are dropped, as nothing is being chosen.
void Open_cus_address_kind()
{
    QString countryName, description;
    int countryId = 0;
    ChooseAddressKind(0, countryName, description, countryId, true, true, false, true);
}

// The call is queued so that the country window opens after the focus change has finished, not in
// the middle of it. The event itself still goes to the base class.
bool Tcus_address_kind_frm::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the selector with a typed name but no country chosen opens the countries.
    if (watched == e_country && event->type() == QEvent::FocusOut && countryId <= 0 &&
        !e_country->text().trimmed().isEmpty())
        QMetaObject::invokeMethod(this, [this] { b_countryClick(); }, Qt::QueuedConnection);
    return TMasterRegisterForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------
// The parts of an address

namespace {

QLineEdit *akEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

} // namespace

// Builds one row per address part, then connects the kind's chooser. As in the register window,
// textEdited ignores setText, so Fill and the chooser can write the kind's name without losing its
// id.
Tcus_address_details_insupd_frm::Tcus_address_details_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("cus_address_details_insupd_frm"));
    setWindowTitle(GetLangText(4300297, QStringLiteral("Cím részletek")));
    SetTopic(QStringLiteral("html/cus_address_detailss.html#cus_address_detailss_insupd"));
    pnl_edit = new QWidget(this);
    pnl_edit->setObjectName(QStringLiteral("pnl_edit"));
    e_district = akEdit(pnl_edit, "e_district", 40);
    e_street_name = akEdit(pnl_edit, "e_street_name", 255);
    e_address_kind = akEdit(pnl_edit, "e_address_kind", 10);
    b_address_kind = new QToolButton(pnl_edit);
    b_address_kind->setObjectName(QStringLiteral("b_address_kind"));
    b_address_kind->setText(QStringLiteral("..."));
    e_building_number = akEdit(pnl_edit, "e_building_number", 50);
    e_building = akEdit(pnl_edit, "e_building", 255);
    e_stairway = akEdit(pnl_edit, "e_stairway", 1024);
    e_floor = akEdit(pnl_edit, "e_floor", 1024);
    e_door = akEdit(pnl_edit, "e_door", 1024);
    e_topographical_number = akEdit(pnl_edit, "e_topographical_number", 1024);
    auto *grid = new QGridLayout(pnl_edit);
    // The order here is the order on screen and, through the row counter, the grid row. The kind's
    // row gets the chooser button as a third column.
    const QList<std::tuple<int, QString, QWidget *>> rows = {
        {4300296, QStringLiteral("Kerület / környék"), e_district},
        {4300284, QStringLiteral("Közterület neve"), e_street_name},
        {4300285, QStringLiteral("Közterület jellege"), e_address_kind},
        {4300286, QStringLiteral("Házszám"), e_building_number},
        {4300287, QStringLiteral("Épület"), e_building},
        {4300288, QStringLiteral("Lépcsőház"), e_stairway},
        {4300289, QStringLiteral("Emelet"), e_floor},
        {4300290, QStringLiteral("Ajtó"), e_door},
        {4300291, QStringLiteral("Helyrajzi szám"), e_topographical_number}};
    int row = 0;
    for (const auto &[textId, text, control] : rows) {
        auto *label = new QLabel(GetLangText(textId, text), pnl_edit);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        if (control == e_address_kind)
            grid->addWidget(b_address_kind, row, 2);
        ++row;
    }
    LayOutEditDialog(this, pnl_edit, btn_Ok, btn_Cancel);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    connect(b_address_kind, &QToolButton::clicked, this, [this] { b_address_kindClick(); });
    // Typing a kind forgets the chosen one.
    connect(e_address_kind, &QLineEdit::textEdited, this, [this] { details.kindId = 0; });
    e_address_kind->installEventFilter(this);
    FinishCreate();
}

// Loads the dialog before it is shown. Mode 2 is view only: the panel is disabled, and the other
// methods test for the same value.
void Tcus_address_details_insupd_frm::Fill(int aMode, const TAddressDetails &values)
{
    mode = aMode;
    details = values;
    e_district->setText(values.district);
    e_street_name->setText(values.streetName);
    e_address_kind->setText(values.kindDescription);
    e_building_number->setText(values.buildingNumber);
    e_building->setText(values.building);
    e_stairway->setText(values.stairway);
    e_floor->setText(values.floor);
    e_door->setText(values.door);
    e_topographical_number->setText(values.topographicalNumber);
    // An address may arrive with the kind's name but no id. The id is then looked up by exact name
    // in the session's language; a result without an id gives 0, which counts as not chosen, so
    // leaving the field opens the chooser.
    if (details.kindId <= 0 && !values.kindDescription.trimmed().isEmpty()) {
        const QVariantMap kind = RegisterQueryRow(
            QStringLiteral("select cus_address_kind_id from cus_address_kind k where "
                           "paramsname('CUS_ADDRESS_KIND', :langid, k.cus_address_kind_id) = :pdescription"),
            {{QStringLiteral("langid"), RegisterLanguageId()}, {QStringLiteral("pdescription"), values.kindDescription}});
        details.kindId = kind.value(QStringLiteral("CUS_ADDRESS_KIND_ID")).toInt();
    }
    pnl_edit->setEnabled(mode != 2);
}

// Opens the kinds of the session's default country, with the typed text as the search text. Id and
// name are replaced together on a choice, and both stay on cancel.
void Tcus_address_details_insupd_frm::b_address_kindClick()
{
    QString country, description = e_address_kind->text().trimmed();
    int countryId = 0;
    akDefaultCountry(country);
    countryId = Tdata_mod::Instance() ? Tdata_mod::Instance()->DefaultCountryData().country_code_id : 0;
    const int chosen = ChooseAddressKind(details.kindId, country, description, countryId, true, true, false, false);
    if (chosen > 0) {
        details.kindId = chosen;
        e_address_kind->setText(description);
    }
}

// Acts on a typed name that has no id, except in view mode. The call is queued to run after the
// focus change, with the dialog as its context object, so Qt drops it if the dialog is destroyed
// first.
bool Tcus_address_details_insupd_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == e_address_kind && event->type() == QEvent::FocusOut && details.kindId <= 0 &&
        !e_address_kind->text().trimmed().isEmpty() && mode != 2)
        QMetaObject::invokeMethod(this, [this] { b_address_kindClick(); }, Qt::QueuedConnection);
    return TZForm::eventFilter(watched, event);
}

void Tcus_address_details_insupd_frm::btn_OkClick()
{
    // Works on a copy, which also carries over what has no edit field here: kindId and the
    // composed address. details is replaced at the end, once nothing can fail any more.
    TAddressDetails values = details;
    values.district = e_district->text().trimmed();
    values.streetName = e_street_name->text().trimmed();
    values.kindDescription = e_address_kind->text().trimmed();
    values.buildingNumber = e_building_number->text().trimmed();
    values.building = e_building->text().trimmed();
    values.stairway = e_stairway->text().trimmed();
    values.floor = e_floor->text().trimmed();
    values.door = e_door->text().trimmed();
    values.topographicalNumber = e_topographical_number->text().trimmed();
    Tdata_mod *dm = Tdata_mod::Instance();
    // The server composes the address only when the system parameter turns separated fields on.
    // Otherwise composed keeps the value the dialog was filled with, even if the parts were
    // edited. The kind is sent by name, not by id.
    if (mode != 2 && dm && dm->GetSysParamFlag(QStringLiteral("cus_partner_address_fields_separated"))) {
        // A failed composition keeps the address given and the dialog open.
        try {
            const QVariantMap out = RunRegisterProc(
                QStringLiteral("pkg_cus.process_cus_address"),
                {{QStringLiteral("paddr_district"), values.district},
                 {QStringLiteral("paddr_street_name"), values.streetName},
                 {QStringLiteral("paddr_cus_address_kind"), values.kindDescription},
                 {QStringLiteral("paddr_building_number"), values.buildingNumber},
                 {QStringLiteral("paddr_building_name"), values.building},
                 {QStringLiteral("paddr_stairway"), values.stairway},
                 {QStringLiteral("paddr_floor"), values.floor},
                 {QStringLiteral("paddr_door"), values.door},
                 {QStringLiteral("paddr_topographical_number"), values.topographicalNumber}},
                {QStringLiteral("result")});
            values.composed = out.value(QStringLiteral("result")).toString();
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
            return;
        }
    }
    details = values;
    accept();
}

// Returns true when the dialog was accepted. The caller's values change only then, and not in mode
// 2, where OK merely closes the view. The unnamed first argument is not used.
bool EditAddressDetails(int, int mode, TAddressDetails &values)
{
    Tcus_address_details_insupd_frm dialog(QApplication::activeWindow());
    dialog.Fill(mode, values);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (mode != 2)
        values = dialog.details;
    return true;
}
