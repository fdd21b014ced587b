/*
 * Builds and runs a modal dialog that creates, changes or shows one discount item, owned either by
 * a discount model (modelId > 0) or by a deal. The constructor creates the controls, connects
 * their signals and ends with load(), which fills them from m_item and the database. From then on
 * the click and type handlers keep dependent controls consistent. OK leads to write_data(), which
 * sends the controls and the untouched fields of m_item to one stored procedure and leaves the
 * resulting id in writtenId. m_opening silences the type handler while code, not the user, sets
 * the type.
 */
#include "vehiclesales/discounts/vhcdiscountitem.h"

#include "base/format.h"
#include "base/langtext.h"
#include "base/params.h"
#include "controls/zbuttons.h"
#include "controls/requiredfield.h"
#include "controls/zmessagedlg.h"
#include "controls/zstdctrls.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "vehicles/sales/dmvhc.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

using qiro::masterdata::RegisterQueryRows;
using qiro::masterdata::RegisterSession;

namespace {

// Types 6, 7 and 8 dictate their kept field, so load() and the type handler lock the radio buttons
// and the invoice item box for them. Types 5 and 9 fall outside and stay freely editable.
bool diModifierFromData(int type)
{
    return type >= 6 && type <= 8;
}

QString diText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

} // namespace

// The item is held by reference and receives writtenId, so it must outlive the dialog.
Tvhc_discount_model_item_insupd_frm::Tvhc_discount_model_item_insupd_frm(QWidget *owner, TVhcDiscountItemEdit &item)
    : TZForm(owner), m_item(item)
{
    setObjectName(QStringLiteral("vhc_discount_model_item_insupd_frm"));
    auto *outer = new QVBoxLayout(this);
    panelEditbox = new QWidget(this);
    panelEditbox->setObjectName(QStringLiteral("panelEditbox"));
    auto *form = new QFormLayout(panelEditbox);
    // Names the control, adds it as a captioned row and returns it with its own type, so a member
    // can be assigned in the same statement.
    const auto add = [&](auto *control, const char *name, const char *caption) {
        control->setObjectName(QLatin1String(name));
        form->addRow(diText(0, caption), control);
        return control;
    };
    e_description = add(new TZEdit(panelEditbox), "e_description", "M&egnevezés");
    e_description->setMaxLength(40);
    e_description->Required()->SetRequired(true);
    m_memo = add(new QPlainTextEdit(panelEditbox), "m_memo", "Megjegy&zés");
    m_memo->setMaximumHeight(60);
    e_GUID = add(new QLineEdit(panelEditbox), "e_GUID", "GUID");
    e_GUID->setReadOnly(true);
    dblcbox_DISCOUNT_TYPE = add(new TZComboBox(panelEditbox), "dblcbox_DISCOUNT_TYPE", "Engedmény típus");
    // A type is chosen from the list, never typed.
    dblcbox_DISCOUNT_TYPE->setEditable(false);
    dblcbox_DISCOUNT_TYPE->Required()->SetRequired(true);
    ce_Position = add(new QSpinBox(panelEditbox), "ce_Position", "Pozíció");
    // Display only: write_data() takes positions from m_item, so a position above 999 would be
    // capped on screen but not in what is written.
    ce_Position->setRange(0, 999);
    ce_Position->setReadOnly(true);
    ce_Position->setButtonSymbols(QAbstractSpinBox::NoButtons);
    chkcb_calc_from = add(new QListWidget(panelEditbox), "chkcb_calc_from", "Miből van számítva");
    chkcb_calc_from->setMaximumHeight(90);
    auto *fix = new QWidget(panelEditbox);
    auto *fixRow = new QHBoxLayout(fix);
    fixRow->setContentsMargins(0, 0, 0, 0);
    rgrp_FIX_VALUE = new QButtonGroup(this);
    rgrp_FIX_VALUE->setObjectName(QStringLiteral("rgrp_FIX_VALUE"));
    int index = 0;
    // The group ids follow this order: percent 0, net 1, gross 2. The type handler picks buttons
    // by these numbers, so reordering the list would make it check another field.
    for (auto [button, name, caption] : {std::tuple{&rbPercent, "rbPercent", "Százalék"}, std::tuple{&rbNet, "rbNet", "Nettó"},
                                         std::tuple{&rbGross, "rbGross", "Bruttó"}}) {
        *button = new QRadioButton(diText(0, caption), fix);
        (*button)->setObjectName(QLatin1String(name));
        rgrp_FIX_VALUE->addButton(*button, index++);
        fixRow->addWidget(*button);
    }
    form->addRow(diText(0, "Újraszámolás esetén fix mező"), fix);
    cb_INV_ITEM = add(new QCheckBox(diText(0, "Külön számla tétel"), panelEditbox), "cb_INV_ITEM", "");
    cb_PRINT_PERCENTS = add(new QCheckBox(diText(0, "Százalékot nyomtat"), panelEditbox), "cb_PRINT_PERCENTS", "");
    cb_PRINT_DISC_BASE = add(new QCheckBox(diText(0, "Eng. alapot nyomtat"), panelEditbox), "cb_PRINT_DISC_BASE", "");
    outer->addWidget(panelEditbox);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btn_Ok = new TZButton(diText(0, "&Rendben"), this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel = new TZButton(diText(0, "Mégsem"), this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    buttons->addWidget(btn_Ok);
    buttons->addWidget(btn_Cancel);
    outer->addLayout(buttons);
    connect(btn_Ok, &QPushButton::clicked, this, [this] { btn_OkClick(); });
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // setChecked() does not emit clicked, so code that changes this box has to call
    // cb_INV_ITEMClick() itself.
    connect(cb_INV_ITEM, &QCheckBox::clicked, this, [this] { cb_INV_ITEMClick(); });
    connect(dblcbox_DISCOUNT_TYPE, &QComboBox::currentIndexChanged, this, [this] { dblcbox_DISCOUNT_TYPEKeyValueChanged(); });
    // Needs the controls built above, so it comes last. The type signal is already connected by
    // now, which is why load() raises m_opening.
    load();
}

void Tvhc_discount_model_item_insupd_frm::load()
{
    // Filling the list and selecting the stored type both change the current index. With the flag
    // up the type handler returns at once, so opening an item of type 7 neither repeats the
    // currency check nor overwrites its stored kept field. The rollback also restores the flag
    // when a query throws.
    const QScopedValueRollback<bool> opening(m_opening, true);
    // Index 0 is the blank choice with id 0. The type handler ignores it, and a refused type falls
    // back to it.
    dblcbox_DISCOUNT_TYPE->addItem(QString(), 0);
    for (const QVariantMap &row :
         RegisterQueryRows(QStringLiteral("select t.ID, paramsname('VHC_DISCOUNT_TYPE', :pLangId, t.id) NAME from "
                                          "VHC_DISCOUNT_TYPE t order by t.ID"),
                           {{QStringLiteral("pLangId"), qiro::masterdata::RegisterLanguageId()}}))
        dblcbox_DISCOUNT_TYPE->addItem(row.value(QStringLiteral("NAME")).toString(), row.value(QStringLiteral("ID")));
    e_description->setText(m_item.description);
    // findData() gives -1 for a type missing from the list; qMax turns that into the blank entry.
    dblcbox_DISCOUNT_TYPE->setCurrentIndex(qMax(0, dblcbox_DISCOUNT_TYPE->findData(m_item.typeId)));
    const bool creating = m_item.mode == 0;
    // A new item goes right behind insertAfter: with insertAfter 3 the box shows 4.
    ce_Position->setValue(creating ? m_item.insertAfter + 1 : m_item.position);
    SetPnbRadioIndex(m_item.fixValue, rgrp_FIX_VALUE);
    cb_INV_ITEM->setChecked(!m_item.invItem.isEmpty());
    // The print options apply only to a separate invoice item, so their stored flags are shown
    // only together with a checked cb_INV_ITEM.
    cb_PRINT_PERCENTS->setChecked(cb_INV_ITEM->isChecked() && !m_item.printPercents.isEmpty());
    cb_PRINT_DISC_BASE->setChecked(cb_INV_ITEM->isChecked() && !m_item.printDiscBase.isEmpty());
    cb_INV_ITEMClick();
    if (diModifierFromData(m_item.typeId)) {
        lockFixedField(true);
        // Disabling has to precede the call, because cb_INV_ITEMClick() reads isEnabled() and then
        // clears and disables the print boxes.
        cb_INV_ITEM->setEnabled(false);
        cb_INV_ITEMClick();
    }
    m_memo->setPlainText(m_item.memo);
    e_GUID->setText(m_item.guid);
    // An item is computed only from the items placed before it.
    const int limit = creating ? m_item.insertAfter : m_item.position - 1;
    // A model item takes its owner from modelId. A deal item uses the used-vehicle key only when
    // the new-vehicle key is empty and the other is not.
    const bool model = m_item.modelId > 0;
    const bool usedOnly = m_item.ncarBasicDataId.isEmpty() && !m_item.ucarBasicDataId.isEmpty();
    const QString ownerParam = model      ? QStringLiteral("pMODEL_ID")
                               : usedOnly ? QStringLiteral("pUCAR_BASIC_DATA_ID")
                                          : QStringLiteral("pNCAR_BASIC_DATA_ID");
    const QVariant ownerValue = model      ? QVariant(m_item.modelId)
                                : usedOnly ? QVariant(m_item.ucarBasicDataId)
                                           : QVariant(m_item.ncarBasicDataId);
    // ownerParam serves twice: mid(1) drops the leading p to get the column name, giving MODEL_ID
    // = :pMODEL_ID for a model. The limit is 3 both for a new item placed after 3 and for an
    // existing item at position 4.
    const QList<QVariantMap> choices = RegisterQueryRows(
        QStringLiteral("select ID, POSITION, POSITION || ' - ' || DESCRIPTION CHOICE from %1 where DELETED is null and "
                       "%2 = :%3 and POSITION <= :pPOSITION order by POSITION")
            .arg(model ? QStringLiteral("VHC_DISCOUNT_MODEL_ITEM") : QStringLiteral("VHC_DISCOUNT"),
                 ownerParam.mid(1), ownerParam),
        {{ownerParam, ownerValue}, {QStringLiteral("pPOSITION"), limit}});
    // Ids of the items this one is computed from at present. Without an id of its own it has no
    // links to read, so nothing gets ticked.
    QSet<int> linked;
    if (m_item.id > 0)
        for (const QVariantMap &row :
             RegisterQueryRows(QStringLiteral("select from_id FROM_ID from %1 where ID = :pID")
                                   .arg(model ? QStringLiteral("VHC_DISCOUNT_MODEL_ITEM_FROM")
                                              : QStringLiteral("VHC_DISCOUNT_FROM")),
                               {{QStringLiteral("pID"), m_item.id}}))
            linked.insert(row.value(QStringLiteral("FROM_ID")).toInt());
    for (const QVariantMap &row : choices) {
        auto *entry = new QListWidgetItem(row.value(QStringLiteral("CHOICE")).toString(), chkcb_calc_from);
        const int id = row.value(QStringLiteral("ID")).toInt();
        // The id is kept behind the visible text, where write_data() collects it from the checked
        // rows.
        entry->setData(Qt::UserRole, id);
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        entry->setCheckState(linked.contains(id) ? Qt::Checked : Qt::Unchecked);
    }
    // An item at position 1 has nothing before it, so there is nothing to tick.
    chkcb_calc_from->setEnabled(!choices.isEmpty());
    setWindowTitle(m_item.mode == 0   ? diText(2002532, "Jármű engedmény tétel felvitel")
                   : m_item.mode == 1 ? diText(2002533, "Jármű engedmény tétel módosítás")
                                      : diText(2002534, "Jármű enegmény model tétel megtekintés"));
    // Comes last so that no earlier setEnabled() undoes it. The search is recursive and so reaches
    // the radio buttons nested in the fix row. Text fields turn read-only instead of disabled,
    // which keeps their text selectable. btn_Ok and btn_Cancel belong to the dialog, not to
    // panelEditbox, and stay usable.
    if (m_item.mode == 2) {
        for (QWidget *w : panelEditbox->findChildren<QWidget *>()) {
            if (auto *line = qobject_cast<QLineEdit *>(w))
                line->setReadOnly(true);
            else if (auto *memo = qobject_cast<QPlainTextEdit *>(w))
                memo->setReadOnly(true);
            else if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractButton *>(w) ||
                     qobject_cast<QListWidget *>(w))
                w->setEnabled(false);
        }
    }
}

// Changes only the enabled state: the checked button stays checked, so a locked group still shows
// which field is kept.
void Tvhc_discount_model_item_insupd_frm::lockFixedField(bool locked)
{
    for (QAbstractButton *b : rgrp_FIX_VALUE->buttons())
        b->setEnabled(!locked);
}

// The box must be both checked and enabled. Otherwise the print options are cleared as well as
// disabled, so that no print flag is written for an item without its own invoice line.
void Tvhc_discount_model_item_insupd_frm::cb_INV_ITEMClick()
{
    const bool printable = cb_INV_ITEM->isChecked() && cb_INV_ITEM->isEnabled();
    for (QCheckBox *b : {cb_PRINT_PERCENTS, cb_PRINT_DISC_BASE}) {
        b->setEnabled(printable);
        if (!printable)
            b->setChecked(false);
    }
}

void Tvhc_discount_model_item_insupd_frm::dblcbox_DISCOUNT_TYPEKeyValueChanged()
{
    const int type = dblcbox_DISCOUNT_TYPE->currentData().toInt();
    if (m_opening || type <= 0)
        return;
    // An item without ncarBasicDataId skips this check. For the others, type 7 requires the sales
    // currency to match that of the registration tax.
    if (type == 7 && !m_item.ncarBasicDataId.isEmpty()) {
        int sell = 0, regVat = 0;
        if (!IsVhcSellCurrencyRegVatCurrency(m_item.ncarBasicDataId, sell, regVat)) {
            QString sellCode, regVatCode;
            // Without the data module the two codes stay empty, but the refusal is shown and
            // carried out all the same.
            if (Tdata_mod *dm = Tdata_mod::Instance()) {
                dm->GetCurrencyIsoCode(sell, sellCode);
                dm->GetCurrencyIsoCode(regVat, regVatCode);
            }
            AppMessageDlg(FormatB(diText(4300051, "A jármű karton eladási devizaneme (%s) eltér a regadó "
                                                  "devizanemétől (%s). Ezért a művelet nem engedélyezett!"),
                                  {sellCode, regVatCode}),
                          mtWarning, mbOK);
            // Returns to the blank entry with the handler silenced.
            const QScopedValueRollback<bool> clearing(m_opening, true);
            dblcbox_DISCOUNT_TYPE->setCurrentIndex(0);
            return;
        }
    }
    // Type 6 keeps gross (button 2), types 7 and 8 keep net (button 1). None of them can be a
    // separate invoice item, so that box is cleared and disabled too.
    if (diModifierFromData(type)) {
        // The base modifiers from data keep the value they are read in.
        rgrp_FIX_VALUE->button(type == 6 ? 2 : 1)->setChecked(true);
        lockFixedField(true);
        cb_INV_ITEM->setChecked(false);
        cb_INV_ITEM->setEnabled(false);
    } else {
        lockFixedField(false);
        cb_INV_ITEM->setEnabled(true);
    }
    cb_INV_ITEMClick();
    // The type's name is offered only while the description is empty, so a name already entered
    // survives a change of type.
    if (e_description->text().isEmpty())
        e_description->setText(dblcbox_DISCOUNT_TYPE->currentText());
}

// True only after the procedure succeeded. On a false return m_item is unchanged, since writtenId
// is assigned only after the call.
bool Tvhc_discount_model_item_insupd_frm::write_data()
{
    // The name and the type, each named and gone to when empty.
    if (!Tdata_mod::CheckRequiredFieldsFilled(panelEditbox))
        return false;
    const bool model = m_item.modelId > 0;
    TZRpcClientDBStoredProc sp;
    sp.SetSession(RegisterSession());
    sp.SetStoredProcName(model ? QStringLiteral("VHC_DISCOUNT_PCK.WRITE_vhc_discount_model_item")
                               : QStringLiteral("VHC_DISCOUNT_PCK.WRITE_VHC_DISCOUNT"));
    // The ticked ids in list order, joined later into one string such as 12,15.
    QStringList from;
    for (int i = 0; i < chkcb_calc_from->count(); ++i)
        if (chkcb_calc_from->item(i)->checkState() == Qt::Checked)
            from << chkcb_calc_from->item(i)->data(Qt::UserRole).toString();
    QString fix;
    GetPnbRadioCode(rgrp_FIX_VALUE, fix);
    const bool creating = m_item.mode == 0;
    const QVariant nullInt(QMetaType::fromType<int>());
    // A new item after position 3 sends a null pid, a null pPOSITION and pINSERT_POSITION 4. An
    // existing item at position 4 sends its id, pPOSITION 4 and a null pINSERT_POSITION.
    QList<QPair<QString, QVariant>> params = {
        {QStringLiteral("pid"), creating ? nullInt : QVariant(m_item.id)},
        {QStringLiteral("pGUID"), m_item.guid},
        {QStringLiteral("pDISCOUNT_TYPE_ID"), dblcbox_DISCOUNT_TYPE->currentData().toInt()},
        {QStringLiteral("pDESCRIPTION"), e_description->text()},
        {QStringLiteral("pMEMO"), m_memo->toPlainText()},
        {QStringLiteral("pPOSITION"), creating ? nullInt : QVariant(m_item.position)},
        {QStringLiteral("pINSERT_POSITION"), creating ? QVariant(m_item.insertAfter + 1) : nullInt},
        {QStringLiteral("pCALC_FROM"), from.join(u',')},
        {QStringLiteral("pFIX_VALUE"), fix},
        {QStringLiteral("pINV_ITEM"), VhcFlag(cb_INV_ITEM->isChecked())},
        {QStringLiteral("pPRINT_PERCENTS"), VhcFlag(cb_PRINT_PERCENTS->isChecked())},
        {QStringLiteral("pPRINT_DISC_BASE"), VhcFlag(cb_PRINT_DISC_BASE->isChecked())},
        {QStringLiteral("pDELETED"), VhcFlag(!m_item.deleted.isEmpty())}};
    if (model) {
        params.append({QStringLiteral("pMODEL_ID"), m_item.modelId});
    } else {
        // Just one vehicle key is sent, the other is null, and the new-vehicle key wins when both
        // are present. The amounts, the percentage and the action ids have no control here, so
        // they come straight from m_item.
        const bool usedOnly = m_item.ncarBasicDataId.isEmpty();
        params.append({QStringLiteral("pNCAR_BASIC_DATA_ID"), usedOnly ? QVariant() : QVariant(m_item.ncarBasicDataId)});
        params.append({QStringLiteral("pUCAR_BASIC_DATA_ID"), usedOnly ? QVariant(m_item.ucarBasicDataId) : QVariant()});
        params.append({QStringLiteral("pDISCOUNT_VALUE_NE"), m_item.valueNe});
        params.append({QStringLiteral("pDISCOUNT_VALUE_BR"), m_item.valueBr});
        params.append({QStringLiteral("pDISCOUNT"), m_item.percent});
        params.append({QStringLiteral("pACTION_ID"), VhcIdOrNull(m_item.actionId)});
        params.append({QStringLiteral("pACTION_SOURCE_ID"), VhcIdOrNull(m_item.actionSourceId)});
    }
    SetVhcProcInputs(sp, params);
    // pid works in both directions, because the id of a newly created item is read back from it
    // below.
    sp.ParamByName(QStringLiteral("pid")).paramType = qiro::ParamType::InputOutput;
    // A refusal is shown and the dialog stays open with its values.
    if (!RunVhcProc(sp))
        return false;
    m_item.writtenId = sp.ParamByName(QStringLiteral("pid")).value.toInt();
    // If no positive id comes back, the item reports the one it had: a changed item 12 stays 12.
    if (m_item.writtenId <= 0)
        m_item.writtenId = m_item.id;
    return true;
}

void Tvhc_discount_model_item_insupd_frm::btn_OkClick()
{
    if (m_item.mode == 2) {
        accept();
        return;
    }
    if (!write_data())
        return;
    m_written = true;
    accept();
}

bool EditVhcDiscountItemDialog(TVhcDiscountItemEdit &item)
{
    Tvhc_discount_model_item_insupd_frm dialog(item.owner ? item.owner : QApplication::activeWindow(), item);
    // Viewing also ends in accept(), so the mode test is what keeps a mere look from being
    // reported as a write.
    return dialog.exec() == QDialog::Accepted && item.mode != 2 && item.writtenId > 0;
}
