/*
 * Edits one claimed line of a warranty request in a modal dialog that works on a row passed in by
 * reference. The constructor loads the row into the fields, and the item type then decides which
 * fields show, which unit is preset and which chooser the code button opens. Leaving price,
 * quantity or value passes a snapshot of the numbers through the matching GuarItem function and
 * shows the result. On OK the line goes to the server first, and the row is updated once that
 * write has succeeded. The two functions at the end open the dialog, either on a caller's row or
 * on one they read or build.
 */
#include "workshop/guaritemedit.h"
#include "admin/worker.h"
#include "base/clock.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/partselection.h"
#include "workshop/labourtree.h"
#include "workshop/owspseudocode.h"
#include "workshop/owswarranty.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace qiro::workshop;

namespace {

QString giText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Ignores case because rows read through WsRow carry upper-case keys while a new row is built with
// lower-case ones. A missing column gives an invalid QVariant, which reads as 0, an empty string
// or null, so the constructor needs no presence checks.
QVariant giRow(const QVariantMap &row, const char *name)
{
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

// Overwrites a column under the spelling the row already uses. Inserting item_id beside an
// existing ITEM_ID would leave two entries in the case-sensitive map, and giRow would go on
// returning the upper-case one, which sorts first.
void giSet(QVariantMap &row, const char *name, const QVariant &value)
{
    for (auto it = row.begin(); it != row.end(); ++it)
        if (it.key().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            it.value() = value;
            return;
        }
    row.insert(QLatin1String(name), value);
}

} // namespace

// The row is kept by reference and written in b_okClick, so it must outlive the dialog. Lists are
// filled before values are selected, because a value can be found only in a filled list. The
// signals are connected last, so loading a stored item starts neither a recalculation nor a preset
// of its unit.
Tguar_item_edit_frm::Tguar_item_edit_frm(QVariantMap &row, bool viewOnly, QWidget *owner)
    : TZForm(owner), m_row(row), m_viewOnly(viewOnly)
{
    SetName(QStringLiteral("guar_item_edit_frm"));
    setWindowTitle(giText(1012481, "Garanciális igény tétel"));
    ne_itemno = WsShownEdit(this, "ne_itemno");
    cb_type = new QComboBox(this);
    cb_type->setObjectName(QStringLiteral("cb_type"));
    e_modify_date = WsShownEdit(this, "e_modify_date");
    e_modify_user = WsShownEdit(this, "e_modify_user");
    e_curr = WsShownEdit(this, "e_curr");
    p_margin = new QWidget(this);
    // Margin and hourly rate are read-only here but still take part in the work: giValues hands
    // the margin to the calculations, and TypeChanged takes the rate as the price of a labour
    // line.
    ne_margin = WsNumEdit(p_margin, "ne_margin", 2);
    ne_margin->SetReadOnly(true);
    auto *marginLayout = new QHBoxLayout(p_margin);
    marginLayout->setContentsMargins(0, 0, 0, 0);
    marginLayout->addWidget(new QLabel(giText(0, "Garancia árrés"), p_margin));
    marginLayout->addWidget(ne_margin);
    marginLayout->addWidget(new QLabel(QStringLiteral("%"), p_margin));
    p_hourprice = new QWidget(this);
    ne_hourprice = WsNumEdit(p_hourprice, "ne_hourprice", 2);
    ne_hourprice->SetReadOnly(true);
    auto *hourLayout = new QHBoxLayout(p_hourprice);
    hourLayout->setContentsMargins(0, 0, 0, 0);
    hourLayout->addWidget(new QLabel(giText(0, "Garanciális óradíj"), p_hourprice));
    hourLayout->addWidget(ne_hourprice);

    auto *group = new QGroupBox(giText(0, "Igényelt adatok"), this);
    g_claim = group;
    ce_code = new TZComboEdit(group);
    ce_code->setObjectName(QStringLiteral("ce_code"));
    ce_code->setMaxLength(30);
    e_description = new QLineEdit(group);
    e_description->setObjectName(QStringLiteral("e_description"));
    // The handlers that fill this field cut their text with left(80), and those for the technician
    // with left(10). The limits here and the cuts there have to change together.
    e_description->setMaxLength(80);
    ne_quantity = WsNumEdit(group, "ne_quantity", 3);
    cb_unit = new QComboBox(group);
    cb_unit->setObjectName(QStringLiteral("cb_unit"));
    ne_price = WsNumEdit(group, "ne_price", 4);
    ne_value = WsNumEdit(group, "ne_value", 2);
    ne_share = WsNumEdit(group, "ne_share", 2);
    ne_return_price = WsNumEdit(group, "ne_return_price", 2);
    e_external_inv = new QLineEdit(group);
    e_external_inv->setObjectName(QStringLiteral("e_external_inv"));
    e_memo = new QLineEdit(group);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_memo->setMaxLength(1024);
    b_memo = WsButton(group, "b_memo", 0, QStringLiteral("..."));
    ce_technician = new TZComboEdit(group);
    ce_technician->setObjectName(QStringLiteral("ce_technician"));
    ce_technician->setMaxLength(10);
    l_technician = new QLabel(giText(0, "Szerelő kód"), group);
    cb_condition = new QComboBox(group);
    cb_condition->setObjectName(QStringLiteral("cb_condition"));
    l_condition = new QLabel(giText(0, "Hibakód (CC)"), group);
    chk_main_item = new QCheckBox(giText(0, "Hibát okozó alkatrész"), group);
    chk_main_item->setObjectName(QStringLiteral("chk_main_item"));
    b_pseudo = WsButton(group, "b_pseudo", 0, QStringLiteral("Pseudo kód"));
    b_ok = WsButton(this, "b_ok", 0, QStringLiteral("Ok"));
    b_cancel = WsButton(this, "b_cancel", 0, QStringLiteral("Mégsem"));

    auto *head = new QFormLayout;
    head->addRow(giText(1003360, "Item num."), ne_itemno);
    head->addRow(giText(0, "Tétel típus"), cb_type);
    head->addRow(giText(0, "Módosítás dátum"), e_modify_date);
    head->addRow(giText(0, "Módosító ügyintéző"), e_modify_user);
    head->addRow(giText(0, "Devizanem"), e_curr);
    head->addRow(p_margin);
    head->addRow(p_hourprice);
    auto *claim = new QFormLayout(group);
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(ce_code, 1);
    codeRow->addWidget(b_pseudo);
    claim->addRow(giText(0, "Kód"), codeRow);
    claim->addRow(giText(1002007, "Description"), e_description);
    auto *quantityRow = new QHBoxLayout;
    quantityRow->addWidget(ne_quantity, 1);
    quantityRow->addWidget(cb_unit);
    claim->addRow(giText(0, "Mennyiség"), quantityRow);
    claim->addRow(giText(0, "Nettó egységár"), ne_price);
    claim->addRow(giText(0, "Netto érték"), ne_value);
    claim->addRow(giText(0, "Hányad (%)"), ne_share);
    claim->addRow(giText(0, "Visszatérítési ár"), ne_return_price);
    claim->addRow(giText(0, "Külső számla szám"), e_external_inv);
    auto *memoRow = new QHBoxLayout;
    memoRow->addWidget(e_memo, 1);
    memoRow->addWidget(b_memo);
    claim->addRow(giText(0, "Megjegyzés"), memoRow);
    claim->addRow(l_technician, ce_technician);
    claim->addRow(l_condition, cb_condition);
    claim->addRow(chk_main_item);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(head);
    main->addWidget(group);
    main->addLayout(buttons);

    m_filling = true;
    // The item_id of this list is the type number the dialog branches on: 1 shows the part fields,
    // 2 the labour fields, and for 3, 4 and 7 the unit sets the hours and days flags.
    WsFillCombo(cb_type,
                WsRows(QStringLiteral("select item_id id, description name from code_list where list_name = "
                                      "'workitem_type' and deleted is null order by item_id")));
    // A unit without a name in the user's language is listed under its code.
    WsFillCombo(cb_unit, WsRows(QStringLiteral(
                                    "select unit_id id, nvl(paramsname('ART_UNIT', :l, unit_id), code) name "
                                    "from art_unit order by unit_id"),
                                {{QStringLiteral("l"), WsLangId()}}));
    // The data of an entry is the bare code, which is what gets saved; the list shows it joined
    // with its description.
    QList<QVariantMap> conditions = WsRows(
        QStringLiteral("select code id, code || ' ' || description name from code_list where list_name = "
                       "'ows_condition' and deleted is null order by code"));
    WsFillCombo(cb_condition, conditions);

    ne_itemno->setText(QString::number(giRow(row, "ITEM_NO").toInt()));
    WsSelect(cb_type, giRow(row, "witemtype"));
    // The type can be chosen only while the item is new, with an item_id of 0 or none. A written
    // line keeps its type.
    cb_type->setEnabled(giRow(row, "item_id").toInt() == 0);
    const QDateTime modified = giRow(row, "modify_date").toDateTime();
    // A date in 1899 or earlier is treated like an invalid one and leaves the field empty.
    if (modified.isValid() && modified.date().year() > 1899)
        e_modify_date->setText(modified.toString(QStringLiteral("yyyy.MM.dd hh:mm")));
    e_modify_user->setText(giRow(row, "modify_user_name").toString());
    e_curr->setText(giRow(row, "curr_code").toString());
    ne_margin->SetValue(giRow(row, "part_margin").toDouble());
    ne_hourprice->SetValue(giRow(row, "labour_hourprice").toDouble());
    ce_code->setText(giRow(row, "item_code").toString());
    e_description->setText(giRow(row, "description").toString());
    ne_quantity->SetValue(giRow(row, "quantyty").toDouble());
    WsSelect(cb_unit, giRow(row, "art_unit_id"));
    ne_price->SetValue(giRow(row, "list_price").toDouble());
    ne_value->SetValue(giRow(row, "claim_value").toDouble());
    // The share is shown in percent: a stored factor of 0.5 arrives as 50 from
    // EditGuarRequestItemOf, and b_okClick divides it by 100 again. A missing share means the full
    // 100, not 0.
    ne_share->SetValue(giRow(row, "qmultiplayer").isNull() ? 100 : giRow(row, "qmultiplayer").toDouble());
    ne_return_price->SetValue(giRow(row, "ford_return_price").toDouble());
    e_external_inv->setText(giRow(row, "external_invumber").toString());
    e_memo->setText(giRow(row, "memo").toString());
    ce_technician->setText(giRow(row, "technician_id").toString());
    WsSelect(cb_condition, giRow(row, "condition_code"));
    chk_main_item->setChecked(giRow(row, "main_item").toString() == QLatin1String("y"));
    // Any non-empty text sets these two flags, while the main item needs exactly "y". The "y" or
    // empty string written by b_okClick suits both tests.
    m_hours = !giRow(row, "ExpenseHours").toString().isEmpty();
    m_days = !giRow(row, "ExpenseDays").toString().isEmpty();
    // These are the visibility rules of TypeChanged without its presets and resets, which would
    // overwrite the stored unit, price and condition. A change to the rules has to be made in both
    // places.
    const int type = ItemType();
    p_margin->setVisible(type == 1);
    cb_condition->setVisible(type == 1);
    l_condition->setVisible(type == 1);
    chk_main_item->setVisible(type == 1);
    p_hourprice->setVisible(type == 2);
    ce_technician->setVisible(type == 2);
    l_technician->setVisible(type == 2);
    m_filling = false;

    // Disabling the group disables the fields inside it. PriceExit, QuantityExit and ValueExit
    // test the same group, so an item that is only viewed keeps its stored numbers on screen.
    group->setEnabled(!viewOnly);
    b_ok->setVisible(!viewOnly);
    connect(cb_type, &QComboBox::currentIndexChanged, this, [this] { TypeChanged(); });
    connect(cb_unit, &QComboBox::currentIndexChanged, this, [this] { UnitChanged(); });
    connect(ne_price, &TZCustomNumEdit::OnExit, this, [this] { PriceExit(); });
    connect(ne_quantity, &TZCustomNumEdit::OnExit, this, [this] { QuantityExit(); });
    connect(ne_value, &TZCustomNumEdit::OnExit, this, [this] { ValueExit(); });
    connect(ce_code, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_codeButtonClick(); });
    connect(ce_technician, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_technicianButtonClick(); });
    // setText moves the cursor to the end, so the position is restored to let the user type in the
    // middle of the code. It emits textChanged but not textEdited, so the handler does not call
    // itself.
    connect(ce_technician, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = ce_technician->cursorPosition();
        ce_technician->setText(t.toUpper());
        ce_technician->setCursorPosition(pos);
    });
    connect(b_pseudo, &QPushButton::clicked, this, [this] { b_pseudoClick(); });
    connect(b_memo, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const QString text =
            QInputDialog::getMultiLineText(this, giText(0, "Megjegyzés"), giText(0, "Megjegyzés"), e_memo->text(), &ok);
        if (ok && e_memo->isEnabled() && !e_memo->isReadOnly())
            e_memo->setText(text.left(1024));
    });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A new item starts at the type, since b_okClick refuses a line without one.
    if (cb_type->isEnabled() && type == 0)
        cb_type->setFocus();
    else
        ce_code->setFocus();
    // The stored size counts against the size the layout gives, not an unshown window's default.
    adjustSize();
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
}

// Accepting, rejecting and closing the window all come through here, so the size is kept on each
// path. It is saved before the base class hides the dialog.
void Tguar_item_edit_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

// Gives 0 when nothing is selected, because an invalid QVariant converts to 0; b_okClick relies on
// that to detect a missing type.
int Tguar_item_edit_frm::ItemType() const
{
    return cb_type->currentData().toInt();
}

// Brings fields and presets in line with a newly chosen type. Types 1, 2 and 7 preset a unit,
// other types keep the selected one. UnitChanged is called directly at the end because the combo
// signals only a changed index, and the preset may be the unit already selected.
void Tguar_item_edit_frm::TypeChanged()
{
    if (m_filling)
        return;
    const int type = ItemType();
    p_margin->setVisible(type == 1);
    cb_condition->setVisible(type == 1);
    l_condition->setVisible(type == 1);
    chk_main_item->setVisible(type == 1);
    // Both values are sent on OK whatever the type, so they are cleared when their fields
    // disappear. Otherwise a condition the user can no longer see would still be written.
    if (type != 1) {
        WsSelect(cb_condition, QVariant());
        chk_main_item->setChecked(false);
    }
    p_hourprice->setVisible(type == 2);
    ce_technician->setVisible(type == 2);
    l_technician->setVisible(type == 2);
    if (type == 1)
        WsSelect(cb_unit, WsInt(QStringLiteral("def_part_unit")));
    else if (type == 2) {
        WsSelect(cb_unit, WsInt(QStringLiteral("def_lab_unit")));
        // Labour is priced by the hour, so the request's rate becomes the unit price, which the
        // user can still change.
        ne_price->SetValue(ne_hourprice->Value());
    } else if (type == 7) {
        WsSelect(cb_unit, WsInt(QStringLiteral("def_hirecar_unit")));
    }
    // The chosen unit decides the hours and days flags as a chosen one would.
    UnitChanged();
}

// For types 3, 4 and 7 the selected unit alone decides whether the line counts as hours or days.
// For other types both flags stay as they are.
void Tguar_item_edit_frm::UnitChanged()
{
    const int type = ItemType();
    if (m_filling || (type != 3 && type != 4 && type != 7))
        return;
    const int unit = cb_unit->currentData().toInt();
    // Without the test for 0, a missing unit would match a parameter that is also 0, and the line
    // would be marked as hours or days by mistake.
    m_hours = unit != 0 && unit == WsInt(QStringLiteral("def_lab_unit"));
    m_days = unit != 0 && unit == WsInt(QStringLiteral("def_hirecar_unit"));
}

namespace {

// Collects the numbers so that the calculations work without the widgets. The share goes in as the
// percentage shown, for example 80, and not as the factor 0.8 that is sent on OK.
TGuarItemValues giValues(const Tguar_item_edit_frm *w, int type)
{
    TGuarItemValues v;
    v.itemType = type;
    v.quantity = w->ne_quantity->Value();
    v.price = w->ne_price->Value();
    v.value = w->ne_value->Value();
    v.share = w->ne_share->Value();
    v.margin = w->ne_margin->Value();
    return v;
}

// Only quantity, price and value are written back; share and margin serve as input, so a change to
// them in the structure would not be shown.
void giShow(Tguar_item_edit_frm *w, const TGuarItemValues &v)
{
    w->ne_quantity->SetValue(v.quantity);
    w->ne_price->SetValue(v.price);
    w->ne_value->SetValue(v.value);
}

} // namespace

// Also called by ce_codeButtonClick after a part selection, because a price set there comes from
// code and not from the user leaving the field.
void Tguar_item_edit_frm::PriceExit()
{
    if (!ne_price->isEnabled() || !g_claim->isEnabled())
        return;
    TGuarItemValues v = giValues(this, ItemType());
    GuarItemPriceExit(v);
    giShow(this, v);
}

// Also called after a labour choice, which puts the chosen hours into the quantity.
void Tguar_item_edit_frm::QuantityExit()
{
    if (!ne_quantity->isEnabled() || !g_claim->isEnabled())
        return;
    TGuarItemValues v = giValues(this, ItemType());
    GuarItemQuantityExit(v);
    giShow(this, v);
}

void Tguar_item_edit_frm::ValueExit()
{
    if (!ne_value->isEnabled() || !g_claim->isEnabled())
        return;
    TGuarItemValues v = giValues(this, ItemType());
    GuarItemValueExit(v);
    giShow(this, v);
}

// Types 1 and 2 have a chooser, for parts and for labour; for other types the button does nothing
// and the code is typed in.
void Tguar_item_edit_frm::ce_codeButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int type = ItemType();
    try {
        if (type == 1 && dm) {
            // The context lends the code and price fields to the part selection, which works on
            // them directly. The price type is looked up for the brand of the request.
            TItemFormContext ctx;
            ctx.partEdit = ce_code;
            ctx.priceEdit = ne_price;
            ctx.priceType =
                dm->GetSysParamInt(QStringLiteral("supplier_price"), giRow(m_row, "brand_id").toInt());
            dm->SelectPartForItem(ctx, 2, TPartSelectOptions());
            if (ctx.partId > 0 || ctx.supplierId > 0) {
                // The code field can now hold code and description in one text, split here at the
                // first blank: "1234567 Oil filter" gives the code "1234567" and the description
                // "Oil filter". Without a blank, or with one in first place, the text is left
                // whole.
                const QString text = ce_code->text();
                const qsizetype blank = text.indexOf(u' ');
                if (blank > 0) {
                    ce_code->setText(text.left(blank));
                    e_description->setText(text.mid(blank + 1).left(80));
                }
                if (ctx.lastUnit > 0)
                    WsSelect(cb_unit, ctx.lastUnit);
            }
            PriceExit();
        } else if (type == 2) {
            QString code, description;
            int labourId = 0, categoryId = 0;
            double hours = 0;
            if (!ChooseLabourCodeHours(code, description, labourId, categoryId, hours))
                return;
            e_description->setText(description.left(80));
            ne_quantity->SetValue(hours);
            // The claim carries the code the server returns for the chosen labour code, not the
            // chosen code itself. Only pLON is given as input; pLAB_ID stays null.
            const QVariantMap out = WsProc(QStringLiteral("GET_LON_FOR_GWE"),
                                           {{QStringLiteral("pLAB_ID"), QVariant()},
                                            {QStringLiteral("pLON"), code},
                                            {QStringLiteral("result"), QVariant()}},
                                           {QStringLiteral("result")});
            ce_code->setText(out.value(QStringLiteral("result")).toString().left(30));
            QuantityExit();
        }
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
}

// A cancelled choice gives no positive id and keeps the old code. Otherwise the server turns the
// worker's id into a code, which gets the same upper case as typed input.
void Tguar_item_edit_frm::ce_technicianButtonClick()
{
    QString name;
    // The technicians are the workers of the group with the number code 6.
    const int worker =
        ChooseWorker(6, QString(), false, false, &name, nullptr, nullptr, false, true, 0, QString());
    if (worker <= 0)
        return;
    try {
        ce_technician->setText(
            WsCall(QStringLiteral("service.get_worker_codes"), {worker, QStringLiteral("FORD"), 1})
                .toString()
                .toUpper()
                .left(10));
    } catch (const std::exception &e) {
        WsShowError(this, e);
    }
}

// The code typed so far goes in as the starting value, and the chosen one comes back in the same
// variable. Cancelling changes no field, and a choice without a unit id keeps the selected unit.
void Tguar_item_edit_frm::b_pseudoClick()
{
    QString number = ce_code->text().trimmed(), name, unit;
    int id = 0, unitId = 0;
    if (!ChooseOwsPseudoCode(number, name, unit, id, unitId, false, this))
        return;
    ce_code->setText(number);
    e_description->setText(name.left(80));
    if (unitId > 0)
        WsSelect(cb_unit, unitId);
}

void Tguar_item_edit_frm::b_okClick()
{
    // The type decides the unit, the margin, the sums the line counts in and what the
    // warranty system is told; a line without one is not written.
    if (ItemType() <= 0) {
        WsMessage(0, GetLangText(2205198, QStringLiteral("%s kötelező!"))
                         .replace(QStringLiteral("%s"), giText(0, "Tétel típus")));
        cb_type->setFocus();
        return;
    }
    // Flags travel as "y" or an empty string, both to the server and into the row.
    const auto flag = [](bool on) { return on ? QVariant(QStringLiteral("y")) : QVariant(QString()); };
    QVariant doc;
    JsonNewObject(doc);
    // A new line goes out with pitem_id 0. The share is sent as a factor, so 80 on screen becomes
    // 0.8. The figure in ne_value is not part of the request; it is only copied into the row
    // further down.
    const QList<QPair<QString, QVariant>> values{
        {QStringLiteral("pitem_id"), giRow(m_row, "item_id").toInt()},
        {QStringLiteral("pvoucher_id"), giRow(m_row, "voucher_id").toInt()},
        {QStringLiteral("pitem_no"), qRound(ne_itemno->text().toDouble())},
        {QStringLiteral("part_number"), ce_code->text().trimmed()},
        {QStringLiteral("pdescription"), e_description->text()},
        {QStringLiteral("pquantity"), ne_quantity->Value()},
        {QStringLiteral("pq_multiplayer"), ne_share->Value() / 100},
        {QStringLiteral("pwitemtype"), ItemType()},
        {QStringLiteral("pguar_temp_job_id"), giRow(m_row, "guar_temp_job_id").toInt()},
        {QStringLiteral("pcondition_code"), cb_condition->currentData().toString()},
        {QStringLiteral("pmain_item"), flag(chk_main_item->isChecked())},
        {QStringLiteral("pmemo"), e_memo->text()},
        {QStringLiteral("plist_price"), ne_price->Value()},
        {QStringLiteral("part_unit_id"), cb_unit->currentData().toInt()},
        {QStringLiteral("pexternal_invumber"), e_external_inv->text()},
        {QStringLiteral("ptechnician_id"), ce_technician->text()},
        {QStringLiteral("pford_return_price"), ne_return_price->Value()},
        {QStringLiteral("pexpensehours"), flag(m_hours)},
        {QStringLiteral("pexpensedays"), flag(m_days)},
        {QStringLiteral("pcommit"), QStringLiteral("y")}};
    for (const auto &v : values)
        JsonPut(doc, v.first, v.second);
    QVariant reply;
    try {
        reply = WsCall(QStringLiteral("service.write_request_item"), {doc});
    } catch (const std::exception &e) {
        // The row stays as it was and the dialog open.
        WsShowError(this, e);
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    // Id and number are taken from the reply because a new item has none before the write. With
    // item_id set, the next opening of this row edits the same line and locks its type.
    giSet(m_row, "item_id", JsonReadInt(reply, QStringLiteral("item_id")));
    giSet(m_row, "ITEM_NO", JsonReadInt(reply, QStringLiteral("item_no")));
    giSet(m_row, "witemtype", ItemType());
    giSet(m_row, "ITEMTYPENAME", cb_type->currentText());
    giSet(m_row, "q_multiplayer", ne_share->Value());
    giSet(m_row, "item_code", ce_code->text().trimmed());
    giSet(m_row, "description", e_description->text());
    giSet(m_row, "quantyty", ne_quantity->Value());
    giSet(m_row, "art_unit_id", cb_unit->currentData());
    giSet(m_row, "list_price", ne_price->Value());
    giSet(m_row, "claim_value", ne_value->Value());
    giSet(m_row, "memo", e_memo->text());
    giSet(m_row, "external_invumber", e_external_inv->text());
    giSet(m_row, "ford_return_price", ne_return_price->Value());
    giSet(m_row, "technician_id", ce_technician->text());
    giSet(m_row, "main_item", flag(chk_main_item->isChecked()));
    giSet(m_row, "condition_code", cb_condition->currentData());
    giSet(m_row, "ExpenseHours", flag(m_hours));
    giSet(m_row, "ExpenseDays", flag(m_days));
    // Time and user are filled in locally rather than read back from the server; a user without a
    // display name appears under the login name.
    giSet(m_row, "modify_date", qiro::ClockNow());
    giSet(m_row, "modify_user",
          dm ? (dm->LoggedUserData().displayname.isEmpty() ? dm->LoggedUserData().username
                                                           : dm->LoggedUserData().displayname)
             : QString());
    accept();
}

// The dialog runs modally inside this call, so its reference to the row stays valid. View mode
// hides the OK button and therefore ends in false, as cancelling does.
bool EditGuarRequestItem(QVariantMap &row, bool viewOnly, QWidget *owner)
{
    Tguar_item_edit_frm w(row, viewOnly, owner ? owner : QApplication::activeWindow());
    return w.exec() == QDialog::Accepted;
}

// False covers a missing request, an item that does not belong to it and a cancelled dialog alike.
// The row is local and dropped on return, so a caller that shows the item has to read it again.
bool EditGuarRequestItemOf(int requestId, int itemId, int jobId, bool viewOnly, QWidget *owner)
{
    const QVariantMap head =
        WsRow(QStringLiteral("select voucher_id, part_margin, labour_hourprice, brand_id from "
                             "guar_temp where voucher_id = :v"),
              {{QStringLiteral("v"), requestId}});
    if (head.isEmpty())
        return false;
    QVariantMap row;
    if (itemId > 0) {
        row =
            WsRow(QStringLiteral("select i.*, i.q_multiplayer * 100 qmultiplayer, (select nvl(u.displayname, "
                                 "u.username) from users u where u.user_id = i.modify_user) modify_user_name "
                                 "from guar_temp_item i where i.item_id = :i and i.voucher_id = :v"),
                  {{QStringLiteral("i"), itemId}, {QStringLiteral("v"), requestId}});
        if (row.isEmpty())
            return false;
    } else {
        // A new item gets just its keys and a full share here; columns left out read as empty or 0
        // through giRow.
        row.insert(QStringLiteral("item_id"), 0);
        row.insert(QStringLiteral("voucher_id"), requestId);
        row.insert(QStringLiteral("guar_temp_job_id"), jobId);
        row.insert(QStringLiteral("qmultiplayer"), 100);
    }
    // Margin, rate and brand are taken from the request's head. QVariantMap::value is
    // case-sensitive and the head has upper-case keys, hence the toUpper.
    for (const char *field : {"part_margin", "labour_hourprice", "brand_id"})
        row.insert(QLatin1String(field), head.value(QString::fromLatin1(field).toUpper()));
    row.insert(QStringLiteral("curr_code"), QStringLiteral("EUR"));
    return EditGuarRequestItem(row, viewOnly, owner);
}
