/*
 * Defines two register windows, one for discount models and one for the items of a model, as
 * TRegisterDef data plus hooks that work on the TMasterRegisterForm. Each definition is built
 * once, on first use, and handed out by reference. The items button of the model window opens the
 * item window for the current model. There the model id lives in extra under modelId: it is bound
 * into the list query, decides whether New is allowed and becomes the owner of an edited item.
 * Code that changes the list sets currentId first and then calls RefreshList().
 */
#include "vehiclesales/discounts/vhcdiscountmodels.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "masterdata/sites/brands.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcregisterbuttons.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

const QString kModelLock = QStringLiteral("vhc_discount_model");
const QString kItemLock = QStringLiteral("vhc_discount_model_item");

QString dmText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Both registers use this pair, so the right to edit models covers their items as well.
void dmCommonRights(TRegisterDef &d)
{
    d.viewRight = QStringLiteral("car_params_view");
    d.editRight = QStringLiteral("car_params");
}

// The model dialog's own controls: the vehicle type as three radio buttons and the brand
// through its chooser, each kept in a hidden field that is written.
void dmSetupModelDialog(TMasterEditDialog &dialog)
{
    // The hidden fields stay part of the dialog and hold the values for pBRAND_ID and pVHC_TYPE;
    // the visible controls below only feed them.
    dialog.SetFieldVisible(QStringLiteral("e_brand_id"), false);
    dialog.SetFieldVisible(QStringLiteral("e_vhc_type"), false);
    if (auto *guid = qobject_cast<QLineEdit *>(dialog.Field(QStringLiteral("e_GUID"))))
        guid->setReadOnly(true);
    auto *types = new QWidget(dialog.pnl_edit);
    types->setObjectName(QStringLiteral("rgrp_VHC_TYPE"));
    auto *typeRow = new QHBoxLayout(types);
    typeRow->setContentsMargins(0, 0, 0, 0);
    auto *group = new QButtonGroup(types);
    const char *const names[] = {"rbAll", "rbNew", "rbUsed"};
    const char *const captions[] = {"Mind", "Új jármű", "Használt jármű"};
    const int current = dialog.Value(QStringLiteral("e_vhc_type")).toInt();
    // The button ids are the stored vehicle types: 0 all, 1 new, 2 used. Names and captions are
    // matched by index, so the arrays must keep the same order.
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(dmText(0, captions[i]), types);
        b->setObjectName(QLatin1String(names[i]));
        group->addButton(b, i);
        typeRow->addWidget(b);
    }
    // A value outside 0 to 2 selects the first button. setChecked() does not emit idClicked, so
    // this preselection leaves the hidden field as it was read.
    group->button(current >= 0 && current <= 2 ? current : 0)->setChecked(true);
    QObject::connect(group, &QButtonGroup::idClicked, &dialog,
                     [&dialog](int id) { dialog.SetValue(QStringLiteral("e_vhc_type"), id); });
    // Read before anything is added, because the label enlarges the grid: a second rowCount() call
    // would put the buttons one row lower.
    const int row = dialog.editLayout->rowCount();
    dialog.editLayout->addWidget(new QLabel(dmText(0, "Jármű típus"), dialog.pnl_edit), row, 0);
    dialog.editLayout->addWidget(types, row, 1);

    // In view mode, or without a brand field, no chooser is attached and the brand remains plain
    // text.
    auto *brand = qobject_cast<QLineEdit *>(dialog.Field(QStringLiteral("e_brand")));
    if (!brand || dialog.mode == 2)
        return;
    // The name and the id change together, and only for a brand that is new to the field.
    // Cancelling or choosing the same brand again leaves both alone. setText() emits no
    // textEdited, so it does not trigger the handler below that resets the id to 0.
    const auto lookUp = [&dialog, brand] {
        QString name = brand->text();
        const int id = dialog.Value(QStringLiteral("e_brand_id")).toInt();
        const int chosen = ChooseBrand(id, name, false, false, false, true, false);
        if (chosen != id && chosen > 0) {
            brand->setText(name);
            dialog.SetValue(QStringLiteral("e_brand_id"), chosen);
        }
    };
    QAction *button = brand->addAction(QIcon::fromTheme(QStringLiteral("edit-find")), QLineEdit::TrailingPosition);
    button->setObjectName(QStringLiteral("actBrandLookup"));
    QObject::connect(button, &QAction::triggered, &dialog, lookUp);
    // A typed name is no brand until the chooser confirms it.
    QObject::connect(brand, &QLineEdit::textEdited, &dialog,
                     [&dialog] { dialog.SetValue(QStringLiteral("e_brand_id"), 0); });
    // Leaving the field with text but no confirmed id opens the chooser. An emptied field is left
    // alone, so a model can do without a brand. The visibility test keeps the chooser from popping
    // up when the field loses focus because the dialog is closing.
    QObject::connect(brand, &QLineEdit::editingFinished, &dialog, [&dialog, brand, lookUp] {
        if (dialog.isVisible() && !brand->text().trimmed().isEmpty() &&
            dialog.Value(QStringLiteral("e_brand_id")).toInt() == 0)
            lookUp();
    });
}

} // namespace

const TRegisterDef &VhcDiscountModelRegister()
{
    // The lambda runs only on the first call; later calls return the same object, so nothing
    // specific to one window may be stored in it.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("vhc_discount_model_frm"), 2002519, QStringLiteral("Jármű engedmény modelek"),
                    QString());
        d.SetTable(kModelLock, QStringLiteral("vhc_discount_model"), QStringLiteral("id"), QStringLiteral("ID"));
        // The left join keeps models that have no brand. DEF and DELETED are set or null in the
        // table, and decode turns them into Y or N for the check box columns.
        d.listSql = {QStringLiteral("select t.ID, t.GUID, paramsname('VHC_DISCOUNT_MODEL', :langid, t.ID) DESCRIPTION, "
                                    "paramsmemo('VHC_DISCOUNT_MODEL', :langid, t.ID) MEMO, t.BRAND_ID, b.BRAND, "
                                    "t.VHC_TYPE, paramsname('VHC_NEG_VEHICLE_TYPE', :langid, t.VHC_TYPE) VHC_TYPE_NAME, "
                                    "t.DEF, decode(t.DEF, null, 'N', 'Y') DEF_INDICATOR, t.DELETED, "
                                    "decode(t.DELETED, null, 'N', 'Y') DELETED_INDICATOR from VHC_DISCOUNT_MODEL t "
                                    "left join NCAR_BRAND b on b.BRAND_ID = t.BRAND_ID"),
                     QStringLiteral("where t.DELETED is null")};
        d.filterLine = 1;
        d.liveFilter = QStringLiteral("where t.DELETED is null");
        TRegisterColumn isDefault{QStringLiteral("DEF_INDICATOR"), 0, QStringLiteral("Alapértelmezett")};
        isDefault.checkBox = true;
        TRegisterColumn deleted{QStringLiteral("DELETED_INDICATOR"), 1000267, QStringLiteral("Törölt")};
        deleted.checkBox = true;
        deleted.deletedOnly = true;
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000154, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("VHC_TYPE_NAME"), 0, QStringLiteral("Jármű típus")},
                     {QStringLiteral("BRAND"), 0, QStringLiteral("Márka")},
                     isDefault,
                     deleted};
        dmCommonRights(d);
        d.deleteTextId = 1000141;
        d.deleteProc = QStringLiteral("VHC_DISCOUNT_PCK.DELETE_VHC_DISCOUNT_MODEL");
        d.SetDialog(QStringLiteral("vhc_discount_model_insupd_frm"), {2002516, 2002517, 2002518},
                    {QStringLiteral("Jármű engedmény model felvitel"), QStringLiteral("Jármű engedmény model módosítás"),
                     QStringLiteral("Jármű engedmény model megtekintés")},
                    QString());
        TRegisterField description{QStringLiteral("e_description"), QStringLiteral("DESCRIPTION"),
                                   QStringLiteral("pDESCRIPTION"), 1000155, QStringLiteral("M&egnevezés")};
        description.maxLength = 40;
        description.requiredTextId = 1000275;
        description.requiredText = QStringLiteral("Description required!");
        description.firstFocus = true;
        TRegisterField memo{QStringLiteral("m_memo"), QStringLiteral("MEMO"), QStringLiteral("pMEMO"), 1000157,
                            QStringLiteral("Megjegy&zés")};
        memo.kind = TFieldKind::Memo;
        memo.maxLength = 2000;
        // The brand name has no procedure parameter and serves only for display; what gets written
        // is the id in the next field.
        TRegisterField brand{QStringLiteral("e_brand"), QStringLiteral("BRAND"), QString(), 0, QStringLiteral("Márka")};
        TRegisterField brandId{QStringLiteral("e_brand_id"), QStringLiteral("BRAND_ID"), QStringLiteral("pBRAND_ID")};
        brandId.kind = TFieldKind::Integer;
        brandId.maximum = 2147483647;
        TRegisterField guid{QStringLiteral("e_GUID"), QStringLiteral("GUID"), QStringLiteral("pGUID"), 0,
                            QStringLiteral("GUID")};
        TRegisterField type{QStringLiteral("e_vhc_type"), QStringLiteral("VHC_TYPE"), QStringLiteral("pVHC_TYPE")};
        type.kind = TFieldKind::Integer;
        // Matches the highest radio button id in dmSetupModelDialog(), so a further vehicle type
        // needs both places changed.
        type.maximum = 2;
        TRegisterField isDefaultField{QStringLiteral("cb_DEF"), QStringLiteral("DEF"), QStringLiteral("pDEF"), 0,
                                      QStringLiteral("Alapértelmezett")};
        isDefaultField.kind = TFieldKind::Check;
        TRegisterField deletedField{QStringLiteral("cb_DELETED"), QStringLiteral("DELETED"), QStringLiteral("pDELETED"),
                                    1000267, QStringLiteral("Törölt")};
        deletedField.kind = TFieldKind::Check;
        d.fields = {description, memo, brand, brandId, guid, type, isDefaultField, deletedField};
        // One procedure serves both inserting and updating, with the record's id passed in pid.
        d.insertProc = d.updateProc = QStringLiteral("VHC_DISCOUNT_PCK.WRITE_VHC_DISCOUNT_MODEL");
        d.idParam = QStringLiteral("pid");
        d.langParam = QStringLiteral("pLANG_ID");
        d.commitParam = false;
        // One name per language over every model, deleted ones too, whatever the case.
        d.duplicateSql = QStringLiteral("select record_id from params_name where table_id = 'VHC_DISCOUNT_MODEL' and "
                                        "nls_upper(description) = upper(:pcode) and lang_id = :plang");
        d.duplicateField = QStringLiteral("e_description");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description!");
        d.hooks.setupDialog = dmSetupModelDialog;
        // The button handler captures the form by reference and reads currentId at the click, so
        // it opens the items of the row that is current then.
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            form.AddButton("b_items", 0, QStringLiteral("Tételek"), [&form] {
                if (form.HasCurrentRow())
                    ShowVhcDiscountModelItems(form.currentId, form.currentDescription);
            });
        };
        // The items button has no member of its own, hence the lookup by object name; the name
        // must stay the one given in setupWindow. With an empty list there is no model whose items
        // could be opened.
        d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
            if (auto *items = form.findChild<TZButton *>(QStringLiteral("b_items")))
                items->setEnabled(form.tv->RowCount() > 0);
            VhcRegisterButtonsFollowRows(form);
        };
        return d;
    }();
    return def;
}

Tvhc_discount_model_frm::Tvhc_discount_model_frm(QWidget *owner) : TMasterRegisterForm(VhcDiscountModelRegister(), owner)
{
}

// description is passed on by reference, and the item window relies on that: it reads the name of
// the chosen model from it afterwards.
int ChooseVhcDiscountModel(int modelId, QString &description, bool allowNew, bool allowModify, bool browseOnly)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tvhc_discount_model_frm(owner); }, modelId, description,
                              allowNew, allowModify, nullptr, RegisterBrowseOnly(browseOnly));
}

// Opens the same chooser just for browsing, starting from no model; the returned id and the name
// are dropped.
void ShowVhcDiscountModels()
{
    QString description;
    ChooseVhcDiscountModel(0, description, true, true, true);
}

// --- The items of a model ------------------------------------------------------------------

namespace {

// The cast is unchecked. It holds because the item definition is given only to
// Tvhc_discount_model_item_frm, so its hooks must not be reused for a register with another form
// class.
Tvhc_discount_model_item_frm &dmItems(TMasterRegisterForm &form)
{
    return static_cast<Tvhc_discount_model_item_frm &>(form);
}

// An item in the discount item dialog: new after the current one, or the current one
// changed under its lock; the list goes to the written item.
void dmEditItem(TMasterRegisterForm &form, bool modify)
{
    // One edit record serves both paths. modelId makes it a model item, and without a chosen model
    // neither path goes on.
    TVhcDiscountItemEdit item;
    item.owner = &form;
    item.modelId = dmItems(form).ModelId();
    if (item.modelId <= 0)
        return;
    if (modify) {
        // A deleted item cannot be changed, and without a current row there is nothing to copy.
        if (!form.HasCurrentRow() || form.CurrentRowDeleted())
            return;
        const QVariantMap row = form.CurrentRow();
        item.mode = 1;
        item.id = row.value(QStringLiteral("ID")).toInt();
        item.guid = row.value(QStringLiteral("GUID")).toString();
        item.typeId = row.value(QStringLiteral("DISCOUNT_TYPE_ID")).toInt();
        item.description = row.value(QStringLiteral("DESCRIPTION")).toString();
        item.memo = row.value(QStringLiteral("MEMO")).toString();
        item.position = row.value(QStringLiteral("POSITION")).toInt();
        item.fixValue = row.value(QStringLiteral("FIX_VALUE")).toString();
        item.invItem = row.value(QStringLiteral("INV_ITEM")).toString();
        item.printPercents = row.value(QStringLiteral("PRINT_PERCENTS")).toString();
        item.printDiscBase = row.value(QStringLiteral("PRINT_DISC_BASE")).toString();
        item.deleted = row.value(QStringLiteral("DELETED")).toString();
        // The lock is taken before the dialog opens and held until it closes. Without it nothing
        // is edited.
        if (!form.Lock_rec())
            return;
        bool written = false;
        // Whatever the dialog throws, the lock is released before the exception travels on;
        // otherwise the item would stay locked after a failed edit.
        try {
            written = TVehicleSalesServices::EditVhcDiscountItem(item);
        } catch (...) {
            form.Unlock_rec();
            throw;
        }
        form.Unlock_rec();
        if (!written)
            return;
    } else {
        item.mode = 0;
        // The new item follows the current one: with the current row at position 2 it is inserted
        // at 3. A missing position converts to 0, which puts the item first, at 1.
        item.insertAfter = form.CurrentValue(QStringLiteral("POSITION")).toInt();
        if (!TVehicleSalesServices::EditVhcDiscountItem(item))
            return;
    }
    // Reached only after a successful write. currentId must be set before RefreshList(), which
    // looks for the row to return to. The old description is cleared because the edit may have
    // changed it.
    form.changed = true;
    form.currentId = item.writtenId;
    form.currentDescription.clear();
    form.RefreshList();
}

// The move buttons are extra buttons that bypass guardAfterRight, so the edit right is checked
// here.
void dmMoveItem(TMasterRegisterForm &form, bool up)
{
    if (!form.HasCurrentRow() || !form.CheckEditRight())
        return;
    TZRpcClientDBStoredProc sp;
    sp.SetSession(RegisterSession());
    sp.SetStoredProcName(QStringLiteral("VHC_DISCOUNT_PCK.XCHG_VHC_DISCOUNT_MODEL_ITEMS"));
    // Remembered before the move, so that the refresh returns to the moved item whatever the move
    // does to the current row.
    const int moved = form.currentId;
    // The helper gets the open list as well as the procedure, because the exchange partner is the
    // neighbouring row. When it reports false, the list is not reloaded.
    if (up ? MoveVhcRowUp(form.q_list.get(), sp) : MoveVhcRowDown(form.q_list.get(), sp)) {
        form.changed = true;
        form.currentId = moved;
        form.currentDescription.clear();
        form.RefreshList();
    }
}

// Keeps the three places that know the model in step: extra, which ModelId() reads, the allowNew
// flag and the edit box. It does not reload the list; a caller that changes the model in an open
// window does that itself.
void dmSetModel(Tvhc_discount_model_item_frm &form, int modelId, const QString &description)
{
    form.extra.insert(QStringLiteral("modelId"), modelId);
    // Items are added only to a chosen model.
    form.allowNew = modelId > 0;
    form.ce_discount_model->SetCustomValue(modelId);
    form.ce_discount_model->setText(description);
}

} // namespace

const TRegisterDef &VhcDiscountModelItemRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("vhc_discount_model_item_frm"), 2002535,
                    QStringLiteral("Jármű engedmény model tételek"), QString());
        d.SetTable(kItemLock, QStringLiteral("vhc_discount_model_item"), QStringLiteral("id"), QStringLiteral("ID"));
        // The order by POSITION is more than display: moving swaps neighbours in this order, and a
        // new item is placed behind the current row. CALC_FROM is a text built by the server from
        // the linked items.
        d.listSql = {QStringLiteral("select t.ID, t.GUID, t.MODEL_ID, t.POSITION, t.DISCOUNT_TYPE_ID, t.DESCRIPTION, "
                                    "t.MEMO, t.FIX_VALUE, t.INV_ITEM, t.PRINT_PERCENTS, t.PRINT_DISC_BASE, t.DELETED, "
                                    "decode(t.DELETED, null, 'N', 'Y') DELETED_INDICATOR, "
                                    "VHC_DISCOUNT_PCK.GET_VHC_DISCOUNT_FROM_STR(t.ID, NULL, 'DESCRIPTION') CALC_FROM "
                                    "from VHC_DISCOUNT_MODEL_ITEM t where t.MODEL_ID = :pMODEL_ID"),
                     QStringLiteral("and t.DELETED is null"), QStringLiteral("order by t.POSITION")};
        d.filterLine = 1;
        d.liveFilter = QStringLiteral("and t.DELETED is null");
        TRegisterColumn deleted{QStringLiteral("DELETED_INDICATOR"), 1000267, QStringLiteral("Törölt")};
        deleted.checkBox = true;
        d.columns = {{QStringLiteral("POSITION"), 0, QStringLiteral("Pozíció")},
                     {QStringLiteral("DESCRIPTION"), 1000154, QStringLiteral("Megnevezés")},
                     {QStringLiteral("CALC_FROM"), 0, QStringLiteral("Miből van számítva")},
                     deleted};
        dmCommonRights(d);
        d.deleteTextId = 1000141;
        d.deleteProc = QStringLiteral("VHC_DISCOUNT_PCK.DELETE_vhc_discount_model_item");
        // The model id is bound when the query is about to open, so after a change of model a
        // RefreshList() is enough to show the other items.
        d.hooks.beforeOpen = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
            SetRegisterParam(query, QStringLiteral("pMODEL_ID"), dmItems(form).ModelId());
        };
        // Both move buttons are kept in members, because panelUpdated has to enable and disable
        // them as the current row changes.
        d.hooks.setupWindow = [](TMasterRegisterForm &form) {
            auto &items = dmItems(form);
            form.cbx_deleted_too->setVisible(false);
            items.b_up = form.AddButton("b_up", 0, QStringLiteral("Fel"), [&form] { dmMoveItem(form, true); });
            items.b_down = form.AddButton("b_down", 0, QStringLiteral("Le"), [&form] { dmMoveItem(form, false); });
        };
        // New and Modify open the item dialog instead of the register's own.
        d.hooks.guardAfterRight = [](TMasterRegisterForm &form, TRegisterAction action) {
            if (action == TRegisterAction::Delete)
                return true;
            dmEditItem(form, action == TRegisterAction::Modify);
            return false;
        };
        // An item has no view of its own here: Ctrl+Enter modifies it.
        d.hooks.doubleClick = [](TMasterRegisterForm &) { return true; };
        d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
            auto &items = dmItems(form);
            // Deleted items cannot be moved, just as dmEditItem() refuses to change them.
            const bool movable = form.HasCurrentRow() && !form.CurrentRowDeleted();
            form.b_new_rec->setEnabled(form.allowNew);
            // The two buttons are created together, so testing one covers both; the hook may run
            // while they do not exist yet.
            if (items.b_up) {
                items.b_up->setEnabled(movable);
                items.b_down->setEnabled(movable);
            }
            VhcRegisterButtonsFollowRows(form);
        };
        return d;
    }();
    return def;
}

// Opens with a fixed model when modelId is positive. With 0 the model box is editable, and New
// stays disabled until a model is chosen.
Tvhc_discount_model_item_frm::Tvhc_discount_model_item_frm(int modelId, const QString &modelDescription,
                                                           QWidget *owner)
    : TMasterRegisterForm(VhcDiscountModelItemRegister(), owner)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(dmText(0, "Enegmény model"), this);
    ce_discount_model = new TZComboEdit(this);
    ce_discount_model->setObjectName(QStringLiteral("ce_discount_model"));
    label->setBuddy(ce_discount_model);
    row->addWidget(label);
    row->addWidget(ce_discount_model, 1);
    // Puts the model row above the register's own content. The cast relies on the base form having
    // a QVBoxLayout as its main layout.
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, row);
    dmSetModel(*this, modelId, modelDescription);
    // A model given by the caller stays.
    ce_discount_model->SetReadOnly(modelId > 0);
    connect(ce_discount_model, &TZCustomComboEdit::OnButtonClick, this,
            [this] { ce_discount_modelPropertiesButtonClick(); });
    // As soon as the name is edited by hand, the former model no longer counts: ModelId() becomes
    // 0 and dmEditItem() refuses to work. No refresh follows, so b_new_rec is disabled directly
    // instead of waiting for panelUpdated.
    connect(ce_discount_model, &QLineEdit::textEdited, this, [this] {
        extra.insert(QStringLiteral("modelId"), 0);
        ce_discount_model->SetCustomValue(0);
        allowNew = false;
        b_new_rec->setEnabled(false);
    });
    // A typed name is only a search text. Leaving the box with text and no model opens the
    // chooser, while a model already chosen or a read-only box does not.
    connect(ce_discount_model, &QLineEdit::editingFinished, this, [this] {
        if (ModelId() == 0 && !ce_discount_model->text().trimmed().isEmpty() && !ce_discount_model->isReadOnly())
            ce_discount_modelPropertiesButtonClick();
    });
}

// Gives 0 when no model has been stored, and callers treat that as no model chosen.
int Tvhc_discount_model_item_frm::ModelId() const
{
    return extra.value(QStringLiteral("modelId")).toInt();
}

// The text in the box goes to the chooser as the starting name. After typing, former is 0, so
// choosing the earlier model again counts as a change and reloads its items.
void Tvhc_discount_model_item_frm::ce_discount_modelPropertiesButtonClick()
{
    QString description = ce_discount_model->text();
    const int former = ModelId();
    const int chosen = ChooseVhcDiscountModel(former, description, true, true, false);
    if (chosen <= 0 || chosen == former)
        return;
    dmSetModel(*this, chosen, description);
    // The current item belonged to the former model and cannot be found in the new list, so it is
    // forgotten before the reload.
    currentId = 0;
    currentDescription.clear();
    RefreshList();
}

// The view right is checked before any window is created. The factory captures the arguments by
// reference and is therefore usable only while this call runs.
void ShowVhcDiscountModelItems(int modelId, const QString &modelDescription)
{
    if (!CheckRegisterViewRight(VhcDiscountModelItemRegister()))
        return;
    EnsureDmVHC();
    OpenRegister([&](QWidget *owner) { return new Tvhc_discount_model_item_frm(modelId, modelDescription, owner); });
}
