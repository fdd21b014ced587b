/*
 * Keeps the list of GDPR data controllers and edits one of them together with its brands. gcDef
 * describes the register to TMasterRegisterForm, whose hooks load the list, set the buttons and
 * send new, modify and delete to gcOpenEditor and gcDelete. The editor runs through
 * EditGdprDataController in mode 0 for a new record, 1 for changing and 2 for viewing; it checks
 * and writes by itself and hands back the saved id, after which the list is loaded again. Changing
 * and deleting hold the record lock for the time of the work. The brand functions at the end serve
 * the editor.
 */
#include "partners/gdprcontrollers.h"

#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/dot/dotadmin.h"
#include "partners/customerpages.h"
#include "partners/customerselect.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/basedatasmodul.h"
#include "shell/customerpdp.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

using namespace qiro::masterdata;

namespace {

const QString gcLockTable = QStringLiteral("customer_gdpr_data_controller");

QString gcCaption()
{
    return GetLangText(4300489, QStringLiteral("Adatkezelők"));
}

bool gcSelfRow(TMasterRegisterForm &w)
{
    return w.CurrentValue(QStringLiteral("data_controller_self_flag")).toString() == QLatin1String("Y");
}

bool gcDeletedRow(TMasterRegisterForm &w)
{
    return w.CurrentValue(QStringLiteral("deleted_flag")).toString() == QLatin1String("Y");
}

// "Y" ticked, "N" clear, nothing while grey.
void gcPutFlag(QVariant &doc, const char *name, Qt::CheckState state)
{
    if (state == Qt::Checked)
        JsonPut(doc, QString::fromLatin1(name), QStringLiteral("Y"));
    else if (state == Qt::Unchecked)
        JsonPut(doc, QString::fromLatin1(name), QStringLiteral("N"));
}

// A new record gets zeros and empty texts instead of the current row's values. Only mode 1 on an
// existing row takes the record lock; viewing needs none.
void gcOpenEditor(TMasterRegisterForm &w, int mode)
{
    const bool withRow = mode != 0;
    const int rowId = withRow ? w.CurrentValue(QStringLiteral("id")).toInt() : 0;
    const bool locked = mode == 1 && rowId > 0;
    if (locked && !w.Lock_rec())
        return;
    int savedId = 0;
    bool saved = false;
    // An exception from the editor is shown here and goes no further, so that the unlock below
    // still runs and the record does not stay locked.
    try {
        saved = EditGdprDataController(
            rowId, mode, savedId, withRow ? w.CurrentValue(QStringLiteral("default_retention_time")).toInt() : 0,
            withRow ? w.CurrentValue(QStringLiteral("template_name")).toString() : QString(),
            withRow ? w.CurrentValue(QStringLiteral("template_id")).toInt() : 0,
            withRow ? w.CurrentValue(QStringLiteral("data_controller_name")).toString() : QString(),
            withRow ? w.CurrentValue(QStringLiteral("data_controller_id")).toInt() : 0, withRow && gcSelfRow(w), &w);
    } catch (const std::exception &e) {
        ShowRegisterError(&w, e);
    }
    if (locked)
        w.Unlock_rec();
    if (saved) {
        // The saved id becomes the current one before the list is read again, so a new record is
        // already the current one during the refresh.
        w.currentId = savedId;
        w.changed = true;
        try {
            w.RefreshList();
        } catch (const std::exception &e) {
            ShowRegisterError(&w, e);
        }
    } else {
        // Nothing was written, so the panel is filled again without loading the list.
        w.Data_to_panel();
    }
    w.tv->setFocus();
}

// Works in both directions and removes no record: a live row gets marked as deleted, a marked row
// gets its mark taken off. The row of the own company is refused before any question is asked.
void gcDelete(TMasterRegisterForm &w)
{
    if (gcSelfRow(w)) {
        AppMessageDlg(QStringLiteral("\"") + GetLangText(0, QStringLiteral("Saját cég")) +
                          QStringLiteral("\" típusú rekord nem törölhető!"),
                      mtWarning, mbOK);
        return;
    }
    const bool wasDeleted = gcDeletedRow(w);
    const int answer =
        wasDeleted
            ? AppMessageDlgByID(1001095, mtConfirmation, mbYes | mbNo, QStringLiteral("Biztos, hogy visszavonja a rekord "
                                                                                 "törlését?"))
            : AppMessageDlgByID(1001094, mtConfirmation, mbYes | mbNo, QStringLiteral("Biztos, hogy törlésre jelöli a "
                                                                                 "rekordot?"));
    // The lock is tried only after a Yes, so a declined question never touches it.
    if (answer != mrYes || !w.Lock_rec())
        return;
    QVariant doc, reply;
    JsonNewObject(doc);
    JsonPut(doc, QStringLiteral("id"), w.CurrentValue(QStringLiteral("id")).toInt());
    JsonPut(doc, QStringLiteral("archive_flag"), QVariant());
    // A null takes the deletion mark off, "y" sets it.
    JsonPut(doc, QStringLiteral("deleted_flag"), wasDeleted ? QVariant() : QVariant(QStringLiteral("y")));
    const bool done = DelCustomerGdprDataController(doc, reply);
    // Unlocked before the result is looked at, so a refused request releases the record too.
    w.Unlock_rec();
    if (!done)
        return;
    // Set before the refresh, so the change stays noted even when reading the list fails.
    w.changed = true;
    try {
        w.RefreshList();
    } catch (const std::exception &e) {
        ShowRegisterError(&w, e);
    }
}

TRegisterDef gcDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("customer_gdpr_data_controller_frm"), 4300489, QStringLiteral("Adatkezelők"),
                QString());
    d.SetTable(gcLockTable, gcLockTable, QStringLiteral("id"), QStringLiteral("id"));
    d.descriptionField = QStringLiteral("data_controller_name");
    d.deletedField = QStringLiteral("deleted_flag");
    TRegisterColumn self{QStringLiteral("data_controller_self_flag"), 0, QStringLiteral("Saját cég")};
    self.checkBox = true;
    TRegisterColumn name{QStringLiteral("data_controller_name"), 0, QStringLiteral("Adatkezelő")};
    TRegisterColumn deleted{QStringLiteral("deleted_flag"), 0, QStringLiteral("Törölt")};
    deleted.checkBox = true;
    d.columns = {self, name, {QStringLiteral("default_retention_time"), 0, QStringLiteral("Alap érvényességi idő")},
                 deleted};
    d.editRight = QStringLiteral("func_car_discount_edit");
    d.chooserChecksRights = false;
    d.hooks.setupWindow = [](TMasterRegisterForm &w) {
        // "Törölt": ticked the deleted ones, clear the live ones, grey both.
        w.cbx_deleted_too->setText(GetLangText(0, QStringLiteral("Törölt")));
        w.cbx_deleted_too->setTristate(true);
        w.cbx_deleted_too->setCheckState(Qt::Unchecked);
    };
    d.hooks.loadList = [](TMasterRegisterForm &w, TZRpcClientDBQuery &query) {
        // The cast holds because gcRegister is handed only to the constructor of this very class.
        auto &form = static_cast<Tcustomer_gdpr_data_controller_frm &>(w);
        QVariant filter, reply;
        JsonNewObject(filter);
        if (form.SelfOnly)
            JsonPut(filter, QStringLiteral("data_controller_self_flag"), QStringLiteral("Y"));
        gcPutFlag(filter, "deleted_flag", w.cbx_deleted_too->checkState());
        // On a failed request the query keeps what it held before.
        if (!GetCustomerGdprDataController(filter, reply, false))
            return;
        query.LoadJsonResult(reply);
        // With the box clear the filter asks for live rows only, and the deleted column would tell
        // nothing, so it is hidden.
        if (TZcxGridDBColumn *c = w.tv->ColumnByFieldName(QStringLiteral("deleted_flag")))
            c->SetVisible(w.cbx_deleted_too->checkState() != Qt::Unchecked);
    };
    d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
        // Without a current row the id is 0, which disables modify, delete and log together.
        const int id = w.HasCurrentRow() ? w.CurrentValue(QStringLiteral("id")).toInt() : 0;
        w.currentId = id;
        w.b_mod_rec->setEnabled(w.allowModify && id > 0 && !gcDeletedRow(w));
        // The delete button stays enabled on a deleted row, unlike modify, because there it
        // restores the record; the text set below follows that.
        w.b_del_rec->setEnabled(w.allowModify && id > 0);
        w.b_del_rec->setText(gcDeletedRow(w) ? GetLangText(1000143, QStringLiteral("Visszaállít"))
                                             : GetLangText(1000141, QStringLiteral("Töröl")));
        w.b_log->setEnabled(id > 0);
        w.b_list->setEnabled(w.q_list->Active() && w.tv->RowCount() > 0);
    };
    // Runs this file's own editor and deletion for the three actions and returns false in every
    // case. The row is tested again here, so a deleted record is not opened for changing whatever
    // the state of the buttons.
    d.hooks.guardAfterRight = [](TMasterRegisterForm &w, TRegisterAction action) {
        if (action == TRegisterAction::New)
            gcOpenEditor(w, 0);
        else if (action == TRegisterAction::Modify && w.currentId > 0 && !gcDeletedRow(w))
            gcOpenEditor(w, 1);
        else if (action == TRegisterAction::Delete && w.currentId > 0)
            gcDelete(w);
        return false;
    };
    // Opens the editor in view mode, also for a deleted row, since viewing takes no lock and
    // writes nothing.
    d.hooks.doubleClick = [](TMasterRegisterForm &w) {
        if (w.currentId > 0)
            gcOpenEditor(w, 2);
        return true;
    };
    d.hooks.lockInfo = [](TMasterRegisterForm &w) {
        return gcCaption() + QStringLiteral(" - ") + w.CurrentValue(QStringLiteral("data_controller_name")).toString();
    };
    return d;
}

const TRegisterDef &gcRegister()
{
    // Built at the first call and kept to the end of the program, so the reference given to the
    // forms stays valid.
    static const TRegisterDef def = gcDef();
    return def;
}

} // namespace

Tcustomer_gdpr_data_controller_frm::Tcustomer_gdpr_data_controller_frm(QWidget *owner)
    : TMasterRegisterForm(gcRegister(), owner)
{
}

// --- The editor -------------------------------------------------------------------------------

Tcustomer_gdpr_data_controller_insupd_frm::Tcustomer_gdpr_data_controller_insupd_frm(QWidget *owner)
    : TZForm(owner)
{
    SetName(QStringLiteral("customer_gdpr_data_controller_insupd_frm"));
    setWindowTitle(gcCaption());
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnl_edit"));
    cmbe_data_controller = new TZComboEdit(panel);
    cmbe_data_controller->setObjectName(QStringLiteral("cmbe_data_controller"));
    cmbe_brand = new QListWidget(panel);
    cmbe_brand->setObjectName(QStringLiteral("cmbe_brand"));
    cmbe_brand->setMaximumHeight(110);
    // The system's brands, the null key -1 left out.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        if (TDataSource *brands = base->GetSystemBrandsDS(0); brands && brands->DataSet()) {
            TDataSet *ds = brands->DataSet();
            const TField *id = ds->FindField(QStringLiteral("BRAND_ID"));
            const TField *brand = ds->FindField(QStringLiteral("BRAND"));
            // When either field is missing in the data set, the loop does not start and the brand
            // list stays empty.
            for (int i = 0; id && brand && i < ds->RecordCount(); ++i) {
                if (ds->ValueAt(i, id).toInt() <= 0)
                    continue;
                auto *item = new QListWidgetItem(ds->ValueAt(i, brand).toString(), cmbe_brand);
                // The brand id travels with the item; loading, checking and saving the brands all
                // read it from this role, never from the text.
                item->setData(Qt::UserRole, ds->ValueAt(i, id).toInt());
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                // Every item starts unticked, which LoadGdprControllerBrands relies on because it
                // only adds ticks.
                item->setCheckState(Qt::Unchecked);
            }
        }
    cue_default_retention_time = new QSpinBox(panel);
    cue_default_retention_time->setObjectName(QStringLiteral("cue_default_retention_time"));
    // 0 can be shown and stands for a value not yet given; checkAndWrite refuses it.
    cue_default_retention_time->setRange(0, 99999);
    cue_default_retention_time->setSuffix(QStringLiteral(" nap"));
    cmbe_template = new TZComboEdit(panel);
    cmbe_template->setObjectName(QStringLiteral("cmbe_template"));
    cb_data_controller_self_flag = new QCheckBox(GetLangText(0, QStringLiteral("Saját cég")), panel);
    cb_data_controller_self_flag->setObjectName(QStringLiteral("cb_data_controller_self_flag"));
    // Shows the flag only: Setup sets it from the row, and the user can't change it.
    cb_data_controller_self_flag->setEnabled(false);
    auto *grid = new QGridLayout(panel);
    int row = 0;
    const auto add = [&](const QString &text, QWidget *control) {
        auto *label = new QLabel(text, panel);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        // The row number moves on only here, after the label has used it, so label and control
        // share one grid row.
        grid->addWidget(control, row++, 1);
    };
    add(GetLangText(0, QStringLiteral("Adatkezelő")), cmbe_data_controller);
    add(GetLangText(2102554, QStringLiteral("Márka")), cmbe_brand);
    add(GetLangText(0, QStringLiteral("Alap érvényességi idő")), cue_default_retention_time);
    add(GetLangText(0, QStringLiteral("Nyomtatási sablon")), cmbe_template);
    grid->addWidget(cb_data_controller_self_flag, row++, 1);
    LayOutEditDialog(this, panel, btn_Ok, btn_Cancel);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    connect(cmbe_data_controller, &TZComboEdit::OnButtonClick, this, [this] { chooseController(); });
    connect(cmbe_template, &TZComboEdit::OnButtonClick, this, [this] { chooseTemplate(); });
    // Typing forgets the chosen key.
    for (TZComboEdit *e : {cmbe_data_controller, cmbe_template}) {
        // Only typing by the user emits textEdited. Setup and the choosers fill the text by
        // setText and so keep the key that belongs to it.
        connect(e, &QLineEdit::textEdited, this, [e] { e->SetCustomValue(0); });
        // Leaving it with a name typed but none chosen opens its chooser.
        e->installEventFilter(this);
    }
    FinishCreate();
}

// Fills the dialog once, after the constructor has built the brand list. The stored brands are
// ticked first, then the rules for the own company and for view mode are laid over them.
void Tcustomer_gdpr_data_controller_insupd_frm::Setup(int aMode, int aRecordId, int controllerId,
                                                      const QString &controllerName, int templateId,
                                                      const QString &templateName, int retentionDays, bool self)
{
    mode = aMode;
    recordId = aRecordId;
    cmbe_data_controller->setText(controllerName);
    cmbe_data_controller->SetCustomValue(controllerId);
    cmbe_template->setText(templateName);
    cmbe_template->SetCustomValue(templateId);
    cue_default_retention_time->setValue(retentionDays);
    cb_data_controller_self_flag->setChecked(self);
    if (recordId > 0)
        LoadGdprControllerBrands(recordId, cmbe_brand);
    if (self) {
        // The own company is the controller of every brand.
        for (int i = 0; i < cmbe_brand->count(); ++i)
            cmbe_brand->item(i)->setCheckState(Qt::Checked);
        // Read-only is more than a look here: chooseController and eventFilter both test it, so
        // neither the button nor leaving the field opens the chooser for the own company.
        cmbe_data_controller->setReadOnly(true);
        cmbe_brand->setEnabled(false);
    }
    // In view mode the same read-only test keeps both choosers shut, while the texts can still be
    // selected.
    if (mode == 2)
        for (QWidget *w : std::initializer_list<QWidget *>{cmbe_data_controller, cmbe_template})
            static_cast<QLineEdit *>(w)->setReadOnly(true);
    if (mode == 2) {
        cmbe_brand->setEnabled(false);
        cue_default_retention_time->setReadOnly(true);
    }
}

// Gives the ids in the order of the list, and an empty list when nothing is ticked.
QList<int> Tcustomer_gdpr_data_controller_insupd_frm::CheckedBrands() const
{
    QList<int> ids;
    for (int i = 0; i < cmbe_brand->count(); ++i)
        if (cmbe_brand->item(i)->checkState() == Qt::Checked)
            ids << cmbe_brand->item(i)->data(Qt::UserRole).toInt();
    return ids;
}

bool Tcustomer_gdpr_data_controller_insupd_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && (watched == cmbe_data_controller || watched == cmbe_template) &&
        qiro::partners::LeftWithinWindow(event)) {
        auto *edit = static_cast<TZComboEdit *>(watched);
        // All three conditions are needed: a read-only field stays quiet, a chosen key needs no
        // search, and a blank field has nothing to search for.
        if (!edit->isReadOnly() && edit->CustomValue().toInt() <= 0 && !edit->text().trimmed().isEmpty())
            edit->ClickButton();
    }
    // The event goes on to the base class, so the edit still gets its own focus handling.
    return TZForm::eventFilter(watched, event);
}

void Tcustomer_gdpr_data_controller_insupd_frm::chooseController()
{
    if (cmbe_data_controller->isReadOnly())
        return;
    TCustomerChooseOptions options;
    // With the edit as caller, the register can start from the text typed in it.
    options.CallerEdit = cmbe_data_controller;
    options.Owner = this;
    int id = cmbe_data_controller->CustomValue().toInt();
    if (ChooseCustomer(id, options))
        cmbe_data_controller->SetCustomValue(id);
}

void Tcustomer_gdpr_data_controller_insupd_frm::chooseTemplate()
{
    if (cmbe_template->isReadOnly())
        return;
    QString description, code;
    const int current = cmbe_template->CustomValue().toInt();
    const int chosen = ChooseDotTemplate(current, 10, description, code);
    // Picking the template already set changes nothing. After typing, the current key is 0, so
    // whatever template is picked counts as new and its description replaces the typed text.
    if (chosen > 0 && chosen != current) {
        cmbe_template->setText(description);
        cmbe_template->SetCustomValue(chosen);
    }
}

void Tcustomer_gdpr_data_controller_insupd_frm::btn_OkClick()
{
    // Closing in view mode accepts with saved still false. EditGdprDataController then reports
    // false, and the register does not load its list again.
    saved = false;
    if (mode == 2) {
        accept();
        return;
    }
    if (checkAndWrite())
        accept();
}

// Tests the fields first, then asks the server about duplicates and brands, and writes last. Each
// false keeps the dialog open with its contents, because btn_OkClick accepts only on true.
bool Tcustomer_gdpr_data_controller_insupd_frm::checkAndWrite()
{
    // Shows the warning, puts the focus on the field concerned and returns false, so a check can
    // end with a single return.
    const auto refuse = [this](const QString &text, QWidget *focus) {
        AppMessageDlg(text, mtWarning, mbOK);
        focus->setFocus();
        return false;
    };
    const QString required = GetLangText(2205198, QStringLiteral("%s kötelező!"));
    if (cmbe_data_controller->text().trimmed().isEmpty())
        return refuse(FormatB(required, {GetLangText(0, QStringLiteral("Adatkezelő"))}), cmbe_data_controller);
    if (cue_default_retention_time->value() == 0)
        return refuse(FormatB(required, {GetLangText(0, QStringLiteral("Alap érvényességi idő"))}),
                      cue_default_retention_time);
    const int controllerId = cmbe_data_controller->CustomValue().toInt();
    // The own company is exempt from the duplicate check.
    if (!cb_data_controller_self_flag->isChecked()) {
        QVariant filter, reply;
        JsonNewObject(filter);
        JsonPut(filter, QStringLiteral("data_controller_id"), controllerId);
        // Archived and deleted records don't count, so a controller whose record was deleted can
        // be entered again.
        JsonPut(filter, QStringLiteral("archive_flag"), QStringLiteral("N"));
        JsonPut(filter, QStringLiteral("deleted_flag"), QStringLiteral("N"));
        if (!GetCustomerGdprDataController(filter, reply, true))
            return false;
        for (int i = 0; i < JsonCount(reply); ++i) {
            QVariant row;
            JsonGetItem(reply, i, row);
            const int id = JsonReadInt(row, QStringLiteral("id"));
            // The record being edited does not count as its own duplicate. Editing record 7, a
            // reply with only 7 passes and one with 7 and 9 stops at 9; for a new record, with
            // recordId 0, one live match is enough to refuse.
            if (id > 0 && id != recordId)
                return refuse(GetLangText(4300635, QStringLiteral("Duplikált adatkezelő!")), cmbe_data_controller);
        }
    }
    QString otherName;
    // Asked for the own company too: with all its brands ticked, one brand held by another
    // controller is enough to stop the saving.
    if (!CheckGdprBrandsFree(controllerId, cmbe_brand, otherName))
        return refuse(GetLangText(4300636, QStringLiteral("Egy márka csak egy adatkezelőnél adható meg!")), cmbe_brand);
    QVariant doc, reply;
    JsonNewObject(doc);
    // A new record is sent without an id.
    if (mode == 1)
        JsonPut(doc, QStringLiteral("id"), recordId);
    if (controllerId > 0)
        JsonPut(doc, QStringLiteral("data_controller_id"), controllerId);
    JsonPut(doc, QStringLiteral("data_controller_self_flag"),
            cb_data_controller_self_flag->isChecked() ? QVariant(QStringLiteral("y")) : QVariant());
    if (cmbe_template->CustomValue().toInt() > 0)
        JsonPut(doc, QStringLiteral("template_id"), cmbe_template->CustomValue().toInt());
    const QList<int> brands = CheckedBrands();
    // The form of brand_id depends on the number of ticks: brand 5 alone goes as the text "5", 5
    // and 8 as the array [5, 8], and without a tick the field is left out.
    if (brands.size() == 1) {
        JsonPut(doc, QStringLiteral("brand_id"), QString::number(brands.first()));
    } else if (!brands.isEmpty()) {
        QVariantList ids;
        for (int b : brands)
            ids << b;
        QVariant list;
        JsonNewArrayOf(ids, list);
        JsonPut(doc, QStringLiteral("brand_id"), list);
    }
    if (cue_default_retention_time->value() != 0)
        JsonPut(doc, QStringLiteral("default_retention_time"), cue_default_retention_time->value());
    // Both flags go out as null, the same values gcDelete sends when it restores a record.
    JsonPut(doc, QStringLiteral("archive_flag"), QVariant());
    JsonPut(doc, QStringLiteral("deleted_flag"), QVariant());
    if (!WriteCustomerGdprDataController(doc, reply))
        return false;
    // The reply is the id of the written record; 0 or less counts as a failed save and leaves the
    // dialog open.
    const int id = reply.toInt();
    if (id <= 0)
        return false;
    // EditGdprDataController reads the id from here, which is how a new record's id gets back to
    // the list.
    recordId = id;
    saved = true;
    return true;
}

// --- Services ---------------------------------------------------------------------------------

void LoadGdprControllerBrands(int recordId, QListWidget *brands)
{
    QVariant filter, reply;
    JsonNewObject(filter);
    JsonPut(filter, QStringLiteral("data_controller_id"), recordId);
    JsonPut(filter, QStringLiteral("deleted_flag"), QStringLiteral("N"));
    // When the request fails the ticks stay as they are.
    if (!GetCustomerGdprDataControllerBrand(filter, reply, true))
        return;
    QList<int> ids;
    for (int i = 0; i < JsonCount(reply); ++i) {
        QVariant row;
        JsonGetItem(reply, i, row);
        // Rows without a positive brand id are passed over.
        if (JsonReadInt(row, QStringLiteral("brand_id")) > 0)
            ids << JsonReadInt(row, QStringLiteral("brand_id"));
    }
    for (int i = 0; i < brands->count(); ++i)
        if (ids.contains(brands->item(i)->data(Qt::UserRole).toInt()))
            brands->item(i)->setCheckState(Qt::Checked);
}

// Sends one request for each ticked brand and stops at the first conflict. False means either that
// another controller holds a brand, with its name in otherName, or that a request failed, with
// otherName unchanged. With nothing ticked the result is true.
bool CheckGdprBrandsFree(int controllerPartnerId, const QListWidget *brands, QString &otherName)
{
    for (int i = 0; i < brands->count(); ++i) {
        if (brands->item(i)->checkState() != Qt::Checked)
            continue;
        QVariant filter, reply;
        JsonNewObject(filter);
        JsonPut(filter, QStringLiteral("brand_id"), brands->item(i)->data(Qt::UserRole).toInt());
        JsonPut(filter, QStringLiteral("deleted_flag"), QStringLiteral("N"));
        if (!GetCustomerGdprDataControllerBrand(filter, reply, true))
            return false;
        for (int r = 0; r < JsonCount(reply); ++r) {
            QVariant row;
            JsonGetItem(reply, r, row);
            const int holder = JsonReadInt(row, QStringLiteral("brand_data_controller_id"));
            // Partner ids are compared here, not record ids. If brand 5 is held by partner 12, the
            // check passes for controller 12 and fails for controller 30; a row without a holder
            // blocks nobody.
            if (holder > 0 && holder != controllerPartnerId) {
                otherName = JsonReadStr(row, QStringLiteral("brand_data_controller_name"));
                return false;
            }
        }
    }
    return true;
}

// Runs the editor modally; the savedId of the caller is written only when true is returned.
bool EditGdprDataController(int recordId, int mode, int &savedId, int retentionDays, const QString &templateName,
                            int templateId, const QString &controllerName, int controllerId, bool self,
                            QWidget *owner)
{
    Tcustomer_gdpr_data_controller_insupd_frm dialog(owner ? owner : QApplication::activeWindow());
    dialog.Setup(mode, recordId, controllerId, controllerName, templateId, templateName, retentionDays, self);
    // Accepting alone is not enough, since view mode accepts without writing.
    if (dialog.exec() != QDialog::Accepted || !dialog.saved)
        return false;
    savedId = dialog.recordId;
    return true;
}

int ChooseGdprDataController(int id, QString &name, bool selfOnly, bool maintenance, bool editAllowed,
                             bool newAllowed)
{
    // The last function prepares the new register form: SelfOnly ends up in the filter of
    // loadList, and maintenance switches choose mode off, so the same window serves for picking
    // and for upkeep.
    return ChooseFromRegister([](QWidget *owner) { return new Tcustomer_gdpr_data_controller_frm(owner); }, id,
                              name, newAllowed, editAllowed, nullptr, [&](TMasterRegisterForm &w) {
                                  static_cast<Tcustomer_gdpr_data_controller_frm &>(w).SelfOnly = selfOnly;
                                  w.SetChooseMode(!maintenance);
                              });
}

void ShowGdprDataControllers()
{
    // Needed only as an argument; the name and the returned id are not used after the upkeep
    // window closes.
    QString name;
    ChooseGdprDataController(0, name, false, true, true, true);
}
