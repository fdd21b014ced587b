/*
 * Keeps the vehicle groups and the links that assign vehicles to them. One register definition,
 * built on first use, drives both the group list window and its edit dialog; its hooks call back
 * into the dialog to fill it, check it and add the two keys that the plain fields don't carry. The
 * link dialog works on one group at a time: the group's key sits in the combo, LoadLinks runs the
 * query for it, and UpdateButtons derives the current link and the buttons' state from the focused
 * row. Changes go to the server at once and are followed by a reload. The free routines at the end
 * open these windows.
 */
#include "vehiclesales/dealcard/ncarvehiclegroups.h"

#include "admin/mixedlog.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/sites/brands.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/shareddatamod.h"
#include "vehiclesales/common/vhccodefields.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "vehiclesales/dealcard/ncarchoosers.h"
#include "vehiclesales/records/vhcrecordhelpers.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The literals hold accented letters as UTF-8 bytes, so they are converted explicitly before being
// passed on with the text id.
QString vgText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The cast is unchecked. It holds because the register's dialogFactory makes this very class, so
// the hooks that use it must stay on that register.
Tncar_vehicle_group_insupd_frm &groupDialog(TMasterEditDialog &dialog)
{
    return static_cast<Tncar_vehicle_group_insupd_frm &>(dialog);
}

// A combo edit whose typing clears its key and whose leaving with a text but no key
// opens its chooser.
void wireChooser(TZComboEdit *edit, QWidget *cancel, const std::function<void()> &choose)
{
    QObject::connect(edit, &TZCustomComboEdit::OnButtonClick, edit, choose);
    // textEdited fires for the user's typing but not for setText, so Load and the choosers can set
    // a text without losing the key that belongs to it.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { edit->SetCustomValue(0); });
    // editingFinished comes on Enter as well as on leaving the field. The cancel button is exempt:
    // a user who moves to it with a half-typed name must not be stopped by a chooser window.
    QObject::connect(edit, &QLineEdit::editingFinished, edit, [edit, cancel, choose] {
        if (!edit->text().trimmed().isEmpty() && edit->CustomValue().toInt() <= 0 && !cancel->hasFocus())
            choose();
    });
}

// Describes the group register as data: the list's SQL and columns, the rights, the edit fields,
// the stored procedures and the hooks. Nothing is queried here.
TRegisterDef makeGroupRegister()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("ncar_vehicle_group_frm"), 2204879, QStringLiteral("Gépkocsi csoportok"),
                QStringLiteral("html/ncar_vehicle_group.html"));
    d.SetTable(QStringLiteral("ncar_vehicle_group"), QStringLiteral("ncar_vehicle_group"), QStringLiteral("id"),
               QStringLiteral("ID"));
    // The statement is kept in two lines: the select, which ends in a condition that is true for
    // every row, and the status filter, which can therefore begin with "and" or be left out. A
    // group's name and memo come from the translation in the session's language, or from its own
    // row when there is none; the left join keeps untranslated groups in the list.
    d.listSql = {QStringLiteral(
                     "select tab.id ID, tab.ncar_vehicle_group_guid GUID, nvl(pn.description, tab.name) DESCRIPTION, "
                     "nvl(pn.memo, tab.memo) MEMO, tab.ncar_vehicle_group_status_id STATUS_ID, "
                     "paramsname('NCAR_VEHICLE_GROUP_STATUS', :langid, tab.ncar_vehicle_group_status_id) STATUS_DESC, "
                     "tab.brand_id BRAND_ID, get_car_brand_desc(tab.brand_id) BRAND_DESC, "
                     "tab.record_create_user_id CREATE_USER_ID, get_user_name(tab.record_create_user_id) "
                     "RECORD_CREATE_USER_DESC, tab.record_modify_user_id MODIFY_USER_ID, "
                     "get_user_name(tab.record_modify_user_id) RECORD_MODIFY_USER_DESC, tab.record_create_date "
                     "RECORD_CREATE_DATE, tab.record_modify_date RECORD_MODIFY_DATE "
                     "from ncar_vehicle_group tab left join params_name pn on pn.table_id = "
                     "get_table_id('ncar_vehicle_group') and pn.lang_id = :langid and pn.record_id = tab.id "
                     "where 1 = 1"),
                 QStringLiteral("and nvl(tab.ncar_vehicle_group_status_id, 1) not in (3)")};
    // Index of the filter within listSql. A line inserted before the filter has to move this
    // number and the index below with it.
    d.filterLine = 1;
    // Read back from listSql, so it has to come after the assignment above. The filter leaves out
    // status 3; a group with no status counts as 1 and stays listed.
    d.liveFilter = d.listSql.at(1);
    // Groups are never deleted here: their status says it.
    d.deletedField = QStringLiteral("NO_DELETED_MARK");
    // The guard answers false for Delete and true for every other action. Hiding the delete button
    // in setupWindow takes away the button alone, so both are needed.
    d.hooks.guardBeforeRight = [](TMasterRegisterForm &, TRegisterAction action) {
        return action != TRegisterAction::Delete;
    };
    d.logTextId = 1000505;
    d.listAndLogFollowRows = true;
    TRegisterColumn modified{QStringLiteral("RECORD_MODIFY_DATE"), 2204893, QStringLiteral("Utolsó mód.dátum")};
    modified.displayFormat = QStringLiteral("yyyy.MM.dd hh:mm");
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                 {QStringLiteral("BRAND_DESC"), 2204890, QStringLiteral("Márka")},
                 {QStringLiteral("STATUS_DESC"), 2204888, QStringLiteral("Állapot")},
                 {QStringLiteral("RECORD_MODIFY_USER_DESC"), 2204889, QStringLiteral("Felelős")},
                 {QStringLiteral("RECORD_CREATE_USER_DESC"), 2204891, QStringLiteral("Létrehozta")},
                 modified};
    d.viewRight = QStringLiteral("ncar_func_view");
    d.editRight = QStringLiteral("ncar_func_edit");
    d.SetDialog(QStringLiteral("ncar_vehicle_group_insupd_frm"), {2204880, 2204881, 2204882},
                {QStringLiteral("Új gépkocsi csoport"), QStringLiteral("Gépkocsi csoport módosítása"),
                 QStringLiteral("Gépkocsi csoport adatai")},
                QStringLiteral("html/ncar_vehicle_group.html#ncar_vehicle_group_insupd"));
    d.dialogFactory = &MakeRegisterDialog<Tncar_vehicle_group_insupd_frm>;
    TRegisterField status{QStringLiteral("dbcNCAR_VEHICLE_GROUP_STATUS"), QStringLiteral("STATUS_ID"),
                          QStringLiteral("pNCAR_VEHICLE_GROUP_STATUS_ID"), 2204888, QStringLiteral("Állapot")};
    status.kind = TFieldKind::Lookup;
    // The lookup returns the key first and its name in the session's language second.
    status.lookupSql = QStringLiteral("select id, paramsname('NCAR_VEHICLE_GROUP_STATUS', :langid, id) from "
                                      "ncar_vehicle_group_status order by id");
    // Brand and responsible user are missing here because the dialog builds those combos itself;
    // extraParams adds their keys to the save.
    d.fields = {VhcNameField("e_description", "pDESCRIPTION"), VhcMemoField("m_memo", "pMEMO", 2000), status};
    d.insertProc = QStringLiteral("INSERT_NCAR_VEHICLE_GROUP");
    d.updateProc = QStringLiteral("UPDATE_NCAR_VEHICLE_GROUP");
    d.idParam = QStringLiteral("pID");
    d.langParam = QStringLiteral("pLANG");
    d.commitParam = false;
    // One name per language whatever the case; the group itself may keep its own.
    SetVhcDuplicateCheck(d,
                         QStringLiteral("select pn.record_id from params_name pn where pn.table_id = "
                                        "get_table_id('ncar_vehicle_group') and nls_upper(pn.description) = "
                                        "upper(:pcode) and pn.lang_id = :plang"),
                         "e_description");
    d.hooks.setupWindow = [](TMasterRegisterForm &form) {
        form.b_del_rec->hide();
        // The handler holds the form, not an id, so a click opens the links of the group that is
        // current at that moment.
        TZButton *links = form.AddButton("b_links", 2204924, QStringLiteral("Hozzárendelt Gépkocsik"), [&form] {
            ShowNcarGroupLinks(form.currentId, form.currentDescription, true, true);
        });
        // Disabled until panelUpdated reports a current group.
        links->setEnabled(false);
    };
    // Finds the button by the name given in setupWindow, so the two strings must stay the same;
    // otherwise the button would remain disabled.
    d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
        if (auto *links = form.findChild<TZButton *>(QStringLiteral("b_links")))
            links->setEnabled(form.currentId > 0);
    };
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) { groupDialog(dialog).Load(); };
    d.hooks.validate = [](TMasterEditDialog &dialog) { return groupDialog(dialog).CheckRequired(); };
    // Sends the keys, not the shown texts. CheckRequired refuses a key of 0 or less in either
    // combo.
    d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
        Tncar_vehicle_group_insupd_frm &g = groupDialog(dialog);
        params.append({QStringLiteral("pBRAND_ID"), g.cmbeBRAND->CustomValue().toInt()});
        params.append({QStringLiteral("pRECORD_MODIFY_USER_ID"), g.cmbeRECORD_MODIFY_USER->CustomValue().toInt()});
    };
    return d;
}

} // namespace

const TRegisterDef &NcarVehicleGroupRegister()
{
    // Built on the first call and kept until the program ends, so the list window and the edit
    // dialog can both hold references to the same definition.
    static const TRegisterDef def = makeGroupRegister();
    return def;
}

Tncar_vehicle_group_frm::Tncar_vehicle_group_frm(QWidget *owner) : TMasterRegisterForm(NcarVehicleGroupRegister(), owner)
{
}

// ---------------------------------------------------------------------------------
// The group's edit dialog

Tncar_vehicle_group_insupd_frm::Tncar_vehicle_group_insupd_frm(QWidget *owner)
    : TMasterEditDialog(NcarVehicleGroupRegister(), owner)
{
    // The extra rows continue below what the grid already holds. With a row count of 4, the five
    // rows added here take rows 4 to 8, as the lambda advances the shared counter after each pair.
    int row = editLayout->rowCount();
    auto addRow = [&](QLabel *label, QWidget *control) {
        label->setBuddy(control);
        editLayout->addWidget(label, row, 0);
        editLayout->addWidget(control, row++, 1);
    };
    cmbeBRAND = new TZComboEdit(pnl_edit);
    cmbeBRAND->setObjectName(QStringLiteral("cmbeBRAND"));
    // Key 0 stands for "nothing chosen" in all the combos here.
    cmbeBRAND->SetCustomValue(0);
    addRow(new QLabel(vgText(2204890, "Márka"), pnl_edit), cmbeBRAND);
    cmbeRECORD_MODIFY_USER = new TZComboEdit(pnl_edit);
    cmbeRECORD_MODIFY_USER->setObjectName(QStringLiteral("cmbeRECORD_MODIFY_USER"));
    cmbeRECORD_MODIFY_USER->SetCustomValue(0);
    addRow(new QLabel(vgText(2204889, "Felelős"), pnl_edit), cmbeRECORD_MODIFY_USER);
    cmbeRECORD_CREATE_USER = new TZComboEdit(pnl_edit);
    cmbeRECORD_CREATE_USER->setObjectName(QStringLiteral("cmbeRECORD_CREATE_USER"));
    cmbeRECORD_CREATE_USER->SetCustomValue(0);
    // The creator is shown for information: no typing, no button, no chooser wired to it, and its
    // key is not among the parameters added for saving.
    cmbeRECORD_CREATE_USER->SetReadOnly(true);
    cmbeRECORD_CREATE_USER->SetButtonVisible(false);
    addRow(new QLabel(vgText(2204891, "Létrehozta"), pnl_edit), cmbeRECORD_CREATE_USER);
    deRECORD_CREATE_DATE = new QDateTimeEdit(pnl_edit);
    deRECORD_CREATE_DATE->setObjectName(QStringLiteral("deRECORD_CREATE_DATE"));
    deRECORD_MODIFY_DATE = new QDateTimeEdit(pnl_edit);
    deRECORD_MODIFY_DATE->setObjectName(QStringLiteral("deRECORD_MODIFY_DATE"));
    for (QDateTimeEdit *date : {deRECORD_CREATE_DATE, deRECORD_MODIFY_DATE}) {
        date->setDisplayFormat(QStringLiteral("yyyy.MM.dd hh:mm"));
        date->setReadOnly(true);
        date->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
    addRow(new QLabel(vgText(9720001, "Létrehozás dátum"), pnl_edit), deRECORD_CREATE_DATE);
    addRow(new QLabel(vgText(2204893, "Utolsó mód.dátum"), pnl_edit), deRECORD_MODIFY_DATE);
    // Both combos get the same behaviour, with this dialog's cancel button as the one that may
    // take the focus without opening a chooser.
    wireChooser(cmbeBRAND, btn_Cancel, [this] { cmbeBRANDButtonClick(); });
    wireChooser(cmbeRECORD_MODIFY_USER, btn_Cancel, [this] { cmbeRECORD_MODIFY_USERButtonClick(); });
}

// Fills the controls from the record's values in extra and puts defaults where the record has
// none. A field missing from extra reads as 0, empty or an invalid date, so a new group takes the
// same path as one with gaps.
void Tncar_vehicle_group_insupd_frm::Load()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (Value(QStringLiteral("dbcNCAR_VEHICLE_GROUP_STATUS")).toInt() <= 0)
        SetValue(QStringLiteral("dbcNCAR_VEHICLE_GROUP_STATUS"), 1);
    const int brand = extra.value(QStringLiteral("BRAND_ID")).toInt();
    // Text and key must come from the same source. A stored brand gives both; otherwise both come
    // from the current brand, or are empty and 0 without a data module, which CheckRequired then
    // refuses.
    cmbeBRAND->setText(brand > 0 ? extra.value(QStringLiteral("BRAND_DESC")).toString()
                                 : (dm ? dm->CurrentBrandName() : QString()));
    cmbeBRAND->SetCustomValue(brand > 0 ? brand : (dm ? dm->CurrentBrandId() : 0));
    const int userId = dm ? dm->LoggedUserData().id : 0;
    const QString userName = dm ? dm->LoggedUserData().displayname : QString();
    // A stored user is kept as it is and the logged-in user fills in just for a missing one. With
    // MODIFY_USER_ID 17 the combo keeps 17 whoever opens the dialog; with 0 it takes the logged-in
    // user.
    const auto user = [&](TZComboEdit *edit, const char *idField, const char *nameField) {
        const int id = extra.value(QLatin1String(idField)).toInt();
        edit->setText(id > 0 ? extra.value(QLatin1String(nameField)).toString() : userName);
        edit->SetCustomValue(id > 0 ? id : userId);
    };
    user(cmbeRECORD_CREATE_USER, "CREATE_USER_ID", "RECORD_CREATE_USER_DESC");
    user(cmbeRECORD_MODIFY_USER, "MODIFY_USER_ID", "RECORD_MODIFY_USER_DESC");
    // Read once from the server, so both dates of a new group show the same moment and don't
    // depend on the workstation's clock.
    const QDateTime now = dm ? dm->GetServerDateTime() : QDateTime();
    const auto date = [&](QDateTimeEdit *edit, const char *field) {
        const QDateTime given = extra.value(QLatin1String(field)).toDateTime();
        // Without a data module the fallback is an invalid date too; QDateTimeEdit ignores it and
        // keeps its initial value.
        edit->setDateTime(given.isValid() ? given : now);
    };
    date(deRECORD_CREATE_DATE, "RECORD_CREATE_DATE");
    date(deRECORD_MODIFY_DATE, "RECORD_MODIFY_DATE");
    // In mode 2 both editable combos are disabled, and their chooser buttons with them. The
    // creator and the dates are read-only in every mode, so they need no handling here.
    if (mode == 2)
        for (TZComboEdit *edit : {cmbeBRAND, cmbeRECORD_MODIFY_USER})
            edit->setEnabled(false);
}

// Checks status, responsible user and brand in that order and stops at the first one missing. It
// tests keys, not texts: a brand name that was typed but not chosen has key 0 and is refused
// although the field looks filled.
bool Tncar_vehicle_group_insupd_frm::CheckRequired()
{
    // Returns false each time, so a failing check can show its message, move the focus and leave
    // in one statement. The field's label replaces %s, as in "Márka kötelező!".
    const auto refuse = [this](int labelId, const char *label, QWidget *focus) {
        AppMessageDlg(FormatB(vgText(2205198, "%s kötelező!"), {vgText(labelId, label)}), mtWarning, mbOK);
        focus->setFocus();
        return false;
    };
    if (Value(QStringLiteral("dbcNCAR_VEHICLE_GROUP_STATUS")).toInt() <= 0)
        return refuse(2204888, "Állapot", Field(QStringLiteral("dbcNCAR_VEHICLE_GROUP_STATUS")));
    if (cmbeRECORD_MODIFY_USER->CustomValue().toInt() <= 0)
        return refuse(2204889, "Felelős", cmbeRECORD_MODIFY_USER);
    if (cmbeBRAND->CustomValue().toInt() <= 0)
        return refuse(2204890, "Márka", cmbeBRAND);
    return true;
}

void Tncar_vehicle_group_insupd_frm::cmbeBRANDButtonClick()
{
    // Passes the typed text to the search and takes the found name back in the same variable.
    // Without a result both text and key stay as they were, so a name that was merely typed
    // remains without a key.
    QString name = cmbeBRAND->text();
    const int id = SearchBrand(cmbeBRAND->CustomValue().toInt(), name, false, false, false, true, false, QString(), false);
    if (id > 0) {
        cmbeBRAND->setText(name);
        cmbeBRAND->SetCustomValue(id);
    }
}

void Tncar_vehicle_group_insupd_frm::cmbeRECORD_MODIFY_USERButtonClick()
{
    ChooseVhcRecordUser(cmbeRECORD_MODIFY_USER);
}

// ---------------------------------------------------------------------------------
// The link dialog

Tlink_ncar_group_ncar_frm::Tlink_ncar_group_ncar_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("link_ncar_group_ncar_frm"));
    setWindowTitle(vgText(2204895, "Gépkocsi csoport - Gépkocsi összerendelések"));
    resize(900, 520);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    auto *lbGroup = new QLabel(vgText(2204896, "Gépkocsi csoport"), this);
    cmbeNCAR_VEHICLE_GROUP = new TZComboEdit(this);
    cmbeNCAR_VEHICLE_GROUP->setObjectName(QStringLiteral("cmbeNCAR_VEHICLE_GROUP"));
    cmbeNCAR_VEHICLE_GROUP->SetCustomValue(0);
    lbGroup->setBuddy(cmbeNCAR_VEHICLE_GROUP);
    top->addWidget(lbGroup);
    top->addWidget(cmbeNCAR_VEHICLE_GROUP, 1);
    layout->addLayout(top);

    // The query and its data source exist before the grid view, which is created on dsLink below.
    qLink = std::make_unique<TZRpcClientDBQuery>();
    qLink->SetOwner(this);
    qLink->SetSession(RegisterSession());
    // Lists live links with their order, vehicle and status names. Order keys are compared as
    // text, whatever the types of the two columns. A link without an order drops out, while an
    // order without a live car row stays with empty vehicle columns. A null group parameter lifts
    // the group filter.
    qLink->SetSql({QStringLiteral(
        "select l.id NCAR_VEHICLE_GROUP_LINK_ID, l.ncar_vehicle_group_id NCAR_VEHICLE_GROUP_ID, l.basic_data_id "
        "BASIC_DATA_ID, l.deleted DELETED, g.ncar_vehicle_group_status_id STATUS_ID, g.brand_id BRAND_ID, "
        "vo.own_order_number OWN_ORDER_NUMBER, vo.customer_status CUSTOMER_STATUS, car.vin_number VIN_NUMBER, "
        "car.lic_plate_num LIC_PLATE_NUM, car.motor_serial MOTOR_SERIAL, car.modell MODELL, "
        "get_car_brand_desc(vo.brand_id) BRAND_DESC, nvl(paramsname('NCAR_VEHICLE_GROUP', :langid, "
        "l.ncar_vehicle_group_id), g.name) NCAR_VEHICLE_GROUP_DESC, paramsname('NCAR_CUSTOMER_STATUS', :langid, "
        "vo.customer_status) NCAR_CUSTOMER_STATUS_DESC "
        "from ncar_vehicle_group_link l join ncar_vehicle_group g on g.id = l.ncar_vehicle_group_id "
        "join vehicle_order vo on cast(vo.basic_data_id as text) = cast(l.basic_data_id as text) "
        "left join car on car.car_guid = vo.car_guid and car.deleted is null "
        "where l.deleted is null and (:pncar_vehicle_group_id is null or l.ncar_vehicle_group_id = "
        ":pncar_vehicle_group_id) order by vo.own_order_number")});
    dsLink = std::make_unique<TDataSource>();
    dsLink->SetDataSet(qLink.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = CreateRegisterView(grid,
                            {{QStringLiteral("NCAR_VEHICLE_GROUP_DESC"), 9720002, QStringLiteral("Csoport")},
                             {QStringLiteral("OWN_ORDER_NUMBER"), 2204898, QStringLiteral("Saját rend.szám")},
                             {QStringLiteral("VIN_NUMBER"), 2204899, QStringLiteral("Alvázszám")},
                             {QStringLiteral("LIC_PLATE_NUM"), 2204900, QStringLiteral("Rendszám")},
                             {QStringLiteral("MOTOR_SERIAL"), 2204901, QStringLiteral("Motorszám")},
                             {QStringLiteral("BRAND_DESC"), 2204902, QStringLiteral("Márka")},
                             {QStringLiteral("MODELL"), 2204903, QStringLiteral("Típus")},
                             {QStringLiteral("NCAR_CUSTOMER_STATUS_DESC"), 2204904, QStringLiteral("Vevői státusz")}},
                            dsLink.get());
    layout->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    // Creates a button, stores it in the given member and appends it to the row, so the order of
    // the calls below is the order on screen.
    const auto button = [&](TZButton *&b, const char *name, int id, const char *text) {
        b = new TZButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(vgText(id, text));
        buttons->addWidget(b);
    };
    button(btnNew, "btnNew", 2100029, "Új");
    button(btnDelete, "btnDelete", 2100030, "Töröl");
    button(btnView, "btnView", 1003057, "Megtekint");
    button(btnLog, "btnLog", 1000505, "Napló");
    button(btnList, "btnList", 1000934, "&Listáz");
    buttons->addStretch(1);
    button(btnClose, "btnClose", 2102315, "Bezárás");
    layout->addLayout(buttons);
    // A key press can reach either the view or the grid around it, so both are watched.
    tv->installEventFilter(this);
    grid->installEventFilter(this);

    connect(cmbeNCAR_VEHICLE_GROUP, &TZCustomComboEdit::OnButtonClick, this,
            [this] { cmbeNCAR_VEHICLE_GROUPButtonClick(); });
    // wireChooser isn't used for this combo because typing here must also close the list of the
    // previous group, not just clear the key.
    connect(cmbeNCAR_VEHICLE_GROUP, &QLineEdit::textEdited, this, [this] { cmbeNCAR_VEHICLE_GROUPChange(); });
    // Leaving with a text but no key opens the chooser, unless the user is on the way to the close
    // button.
    connect(cmbeNCAR_VEHICLE_GROUP, &QLineEdit::editingFinished, this, [this] {
        if (!cmbeNCAR_VEHICLE_GROUP->text().trimmed().isEmpty() && GroupId() <= 0 && !btnClose->hasFocus())
            cmbeNCAR_VEHICLE_GROUPButtonClick();
    });
    // While LoadLinks runs, the dataset and the focus pass through intermediate states. Updating
    // then would overwrite m_linkId before the reload has used it to find its row again.
    dsLink->OnDataChange = [this](TDataSource *, TField *) {
        if (!m_loading)
            UpdateButtons();
    };
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            UpdateButtons();
    });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            btnViewClick();
    });
    connect(btnNew, &QAbstractButton::clicked, this, [this] { btnNewClick(); });
    connect(btnDelete, &QAbstractButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnView, &QAbstractButton::clicked, this, [this] { btnViewClick(); });
    connect(btnLog, &QAbstractButton::clicked, this, [this] {
        if (m_linkId > 0)
            ShowMixedLog(QStringLiteral("ncar_vehicle_group_link"), m_linkId, QString());
    });
    // Exporting needs a right of its own. Without it, or without a data module, the click does
    // nothing.
    connect(btnList, &QAbstractButton::clicked, this, [this] {
        if (Tdata_mod *dm = Tdata_mod::Instance(); dm && dm->CheckRight(QStringLiteral("customer_export")))
            ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), true, true);
    });
    connect(btnClose, &QAbstractButton::clicked, this, [this] { reject(); });
    // No query is open yet, so every button that depends on a link or a group starts disabled.
    UpdateButtons();
}

// Defined here, where the query and data source classes are complete, because the unique_ptr
// members need that to delete them.
Tlink_ncar_group_ncar_frm::~Tlink_ncar_group_ncar_frm() = default;

// The combo's key is the one place where the chosen group is held; 0 means none.
int Tlink_ncar_group_ncar_frm::GroupId() const
{
    return cmbeNCAR_VEHICLE_GROUP->CustomValue().toInt();
}

// Sets the name and key without loading anything: the caller runs LoadLinks afterwards. setText
// doesn't emit textEdited, so the change handler doesn't wipe the new key.
void Tlink_ncar_group_ncar_frm::SetGroup(int id, const QString &name)
{
    cmbeNCAR_VEHICLE_GROUP->setText(name);
    cmbeNCAR_VEHICLE_GROUP->SetCustomValue(id);
}

// Reloads the links of the current group and returns the focus to the link in m_linkId. Errors go
// on to the caller, which shows them.
void Tlink_ncar_group_ncar_frm::LoadLinks()
{
    m_loading = true;
    try {
        qLink->Close();
        SetRegisterParam(*qLink, QStringLiteral("langid"), RegisterLanguageId());
        SetRegisterParam(*qLink, QStringLiteral("pncar_vehicle_group_id"),
                         GroupId() > 0 ? QVariant(GroupId()) : QVariant());
        qLink->Open();
        const TField *key = qLink->FindField(QStringLiteral("NCAR_VEHICLE_GROUP_LINK_ID"));
        // View rows and dataset records are numbered separately, so each row is translated by
        // RowPosition before its key is read. If the link is no longer listed, for example after a
        // delete, the loop ends without moving the focus.
        for (int row = 0; key && row < tv->RowCount(); ++row)
            if (qLink->ValueAt(tv->RowPosition(row), key).toInt() == m_linkId) {
                tv->SetFocusedRowIndex(row);
                break;
            }
    } catch (...) {
        // The flag has to be cleared before the error goes on; left set, it would keep the buttons
        // from following the focus for as long as the dialog is open.
        m_loading = false;
        throw;
    }
    m_loading = false;
    // The handlers were muted during the load, so the state is worked out once now, from the row
    // that finally has the focus.
    UpdateButtons();
}

void Tlink_ncar_group_ncar_frm::UpdateButtons()
{
    // A usable row needs an open query, a focused row and a record behind that row; without all
    // three the link id becomes 0.
    const bool row = qLink->Active() && tv->FocusedRowIndex() >= 0 && tv->RowPosition(tv->FocusedRowIndex()) >= 0;
    m_linkId = row ? qLink->ValueAt(tv->RowPosition(tv->FocusedRowIndex()),
                                    qLink->FindField(QStringLiteral("NCAR_VEHICLE_GROUP_LINK_ID")))
                         .toInt()
                   : 0;
    // m_linkId has to be set first, as these lines depend on it. Adding needs a group but no row,
    // so it also works on an empty list.
    btnDelete->setEnabled(allowDelete && m_linkId > 0);
    btnView->setEnabled(m_linkId > 0);
    btnLog->setEnabled(m_linkId > 0);
    btnList->setEnabled(qLink->Active() && qLink->RecordCount() > 0);
    btnNew->setEnabled(allowNew && GroupId() > 0);
}

// A typed name no longer stands for the loaded group: the key is cleared and the list closed, so
// that no link of the old group can be changed under a new name.
void Tlink_ncar_group_ncar_frm::cmbeNCAR_VEHICLE_GROUPChange()
{
    cmbeNCAR_VEHICLE_GROUP->SetCustomValue(0);
    qLink->Close();
    for (TZButton *b : {btnNew, btnDelete, btnView, btnLog, btnList})
        b->setEnabled(false);
}

void Tlink_ncar_group_ncar_frm::cmbeNCAR_VEHICLE_GROUPButtonClick()
{
    QString name = cmbeNCAR_VEHICLE_GROUP->text();
    const int id = ChooseNcarVehicleGroup(GroupId(), name, true, true, false);
    // Cancelling, or choosing the group already loaded, leaves the list alone. Typing has set the
    // key to 0, so choosing the former group again after an edit does reload it.
    if (id <= 0 || id == GroupId())
        return;
    SetGroup(id, name);
    try {
        LoadLinks();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// Links a chosen vehicle to the group. There are three outcomes: no link yet inserts one, a
// removed link is restored, and a live link gives a warning.
void Tlink_ncar_group_ncar_frm::btnNewClick()
{
    // The Insert key calls this directly, past the button, so the button's state is checked here
    // as the permission.
    if (!btnNew->isEnabled())
        return;
    QString order, motor, basicDataId;
    if (!ChooseVhcRecordVehicle(1, order, motor, basicDataId) || basicDataId.isEmpty())
        return;
    try {
        // Asks for the pair without a filter on deleted, because a removed link has to be found in
        // order to be restored.
        const QVariantMap link = RegisterQueryRow(
            QStringLiteral("select id, deleted from ncar_vehicle_group_link where basic_data_id = :pbasic_data_id and "
                           "ncar_vehicle_group_id = :pgroup"),
            {{QStringLiteral("pbasic_data_id"), basicDataId}, {QStringLiteral("pgroup"), GroupId()}});
        if (link.isEmpty()) {
            // Insert and commit go in one block. The id comes from the sequence and isn't read
            // back, so the reload returns to the link that was focused before.
            RegisterExec(QStringLiteral("begin insert into ncar_vehicle_group_link (id, ncar_vehicle_group_id, "
                                        "basic_data_id, own_order_number) values (ncar_vehicle_group_link_seq.nextval, "
                                        ":pgroup, :pbasic_data_id, :porder); commit; end;"),
                         {{QStringLiteral("pgroup"), GroupId()},
                          {QStringLiteral("pbasic_data_id"), basicDataId},
                          {QStringLiteral("porder"), order}});
        } else if (!link.value(QStringLiteral("DELETED")).toString().isEmpty()) {
            // A removed link comes back rather than a second one.
            m_linkId = link.value(QStringLiteral("ID")).toInt();
            // m_linkId already points to the restored link, so the reload below puts the focus on
            // it.
            RegisterExec(QStringLiteral("begin update ncar_vehicle_group_link set deleted = null where id = :pid; "
                                        "commit; end;"),
                         {{QStringLiteral("pid"), m_linkId}});
        } else {
            AppMessageDlg(vgText(2204905, "Van már ilyen rendelési számú autó hozzárendelve!"), mtWarning, mbOK);
        }
        // Runs after the warning as well, so a link added elsewhere in the meantime appears in the
        // list.
        LoadLinks();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// Marks the link as deleted instead of removing its row. The list's filter then hides it, and
// adding the same vehicle again brings the same row back.
void Tlink_ncar_group_ncar_frm::btnDeleteClick()
{
    if (!btnDelete->isEnabled() || m_linkId <= 0)
        return;
    // "No" is the default answer, so a stray Enter after the Delete key removes nothing.
    if (AppMessageDlg(vgText(1001099, "Biztos, hogy törli a kapcsolatot?"), mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    try {
        RegisterExec(QStringLiteral("begin update ncar_vehicle_group_link set deleted = 'y' where id = :pid; commit; end;"),
                     {{QStringLiteral("pid"), m_linkId}});
        LoadLinks();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

void Tlink_ncar_group_ncar_frm::btnViewClick()
{
    if (!btnView->isEnabled())
        return;
    // An enabled view button means UpdateButtons found a link on the focused row, so the position
    // can be used without another check. Double click and Enter come through the same test.
    const int position = tv->RowPosition(tv->FocusedRowIndex());
    TNcarDealCardRequest request;
    request.owner = this;
    request.ownOrderNumber = qLink->ValueAt(position, qLink->FindField(QStringLiteral("OWN_ORDER_NUMBER"))).toString();
    request.dealState = qLink->ValueAt(position, qLink->FindField(QStringLiteral("CUSTOMER_STATUS"))).toInt();
    request.page = 1;
    TVehicleSalesServices::ShowNcarDealCard(request);
}

// Insert, Delete and Enter work like the matching buttons. They are reported as handled even if
// the button is disabled, so the grid doesn't react to them itself; everything else goes to the
// base class.
bool Tlink_ncar_group_ncar_frm::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == tv || watched == grid) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Insert) {
            btnNewClick();
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            btnDeleteClick();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            btnViewClick();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------
// Routines

int ChooseNcarVehicleGroup(int id, QString &name, bool allowNew, bool allowModify, bool hideSelect)
{
    // The lambda lets the common chooser create the window itself. The chosen id is the result,
    // and the name travels in and out through the reference.
    return ChooseFromRegister([](QWidget *owner) { return new Tncar_vehicle_group_frm(owner); }, id, name, allowNew,
                              allowModify, nullptr, RegisterBrowseOnly(hideSelect));
}

int ChooseNcarVehicleGroupFromRegister(int id, QString &name)
{
    return ChooseNcarVehicleGroup(id, name, true, true, false);
}

void ShowNcarVehicleGroups()
{
    QString name;
    // Opened for browsing with selection hidden, so the returned id and name are dropped.
    ChooseNcarVehicleGroup(0, name, true, true, true);
}

void ShowNcarGroupLinks(int groupId, const QString &groupName, bool allowNew, bool allowDelete)
{
    Tlink_ncar_group_ncar_frm w(QApplication::activeWindow());
    // Both permissions must be set before LoadLinks, whose closing UpdateButtons reads them.
    w.allowNew = allowNew;
    w.allowDelete = allowDelete;
    w.SetGroup(groupId, groupName);
    if (groupId > 0) {
        try {
            w.LoadLinks();
        } catch (const std::exception &e) {
            // A failed load is reported, but the dialog still opens and another group can be
            // chosen in it.
            ShowRegisterError(&w, e);
        }
    } else {
        // With no group given there is nothing to load, so the user starts in the group combo.
        w.cmbeNCAR_VEHICLE_GROUP->setFocus();
    }
    w.exec();
}
