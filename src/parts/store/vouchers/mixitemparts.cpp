/*
 * Holds the pieces that mixed movement item windows share: free functions for the fields, scanner,
 * part lookup and quick add, and the base form TMixItemForm that ties them together. A derived
 * form creates its fields and buttons first, lays them out, fills them and only then calls
 * connectPartFields(). Typing, scanning, leaving the part field and the search key then all lead
 * to choosePart(), which the derived form implements and which can use selectPart(). The loading
 * flag keeps the field handlers quiet while a lookup runs. Part, unit and item ids are references
 * into the caller's data, so they change there directly.
 */
#include "parts/store/vouchers/mixitemparts.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zform.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partstext.h"
#include "parts/core/mixmoverules.h"
#include "rpc/dataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/partselection.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QString>
#include <QVBoxLayout>

#include <cmath>

namespace qiro::parts {

TZCustomNumEdit *MixNumEdit(QWidget *parent, const char *name, int decimals)
{
    auto *e = new TZCustomNumEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetDecimalPlaces(decimals);
    e->SetMinValue(-1e12);
    e->SetMaxValue(1e12);
    // Quantities use three decimals and get thousands separators with fixed decimals; other
    // precisions keep the control's own display.
    if (decimals == 3)
        e->SetDisplayFormat(QStringLiteral(",##0.000;-,##0.000"));
    return e;
}

// The focus moves only to an enabled field, so a locked one can be named in a warning without
// harm.
void MixWarn(int textId, const char *text, QWidget *focus)
{
    AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtWarning, mbOK);
    if (focus && focus->isEnabled())
        focus->setFocus();
}

// The parameters hold character codes, which QChar turns into the characters that frame a scan.
// With a prefix of 0 or barcodes switched off the form is left without them.
void MixSetUpScanner(TZForm *form)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || dm->GetSysParamInt(QStringLiteral("barcode_prefix")) == 0 ||
        !dm->GetSysParamFlag(QStringLiteral("use_barcode")))
        return;
    form->SetScanPrefix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_prefix")))));
    form->SetScanPostfix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_suffix")))));
}

// Compares the first character the key produces with the suffix code: with a suffix of 13 the
// Enter key matches, as its text is a carriage return. A suffix of 0 never matches.
bool MixIsBarcodeSuffix(const QKeyEvent *key)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int suffix = dm ? dm->GetSysParamInt(QStringLiteral("barcode_suffix")) : 0;
    return dm && suffix > 0 && dm->GetSysParamFlag(QStringLiteral("use_barcode")) && !key->text().isEmpty() &&
           key->text().at(0).unicode() == suffix;
}

bool MixIsQuickAddKey(const QKeyEvent *key)
{
    // Only the plus of the numeric keypad counts, so the plus of the main keyboard can still be
    // typed into a text.
    return key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier);
}

void MixFillItemTypes(QComboBox *box, int direction)
{
    // The empty entry with id 0 stands for no type, which itemTypeChosen() refuses. It is there
    // even when the list cannot be loaded.
    box->addItem(QString(), 0);
    if (auto *lists = Tbase_datas_modul::Instance())
        if (TDataSource *source = lists->GetInvbookDS(direction, QStringLiteral("0"), 0, 0); source && source->DataSet())
            for (const QVariantMap &row : CrmRowsOf(source->DataSet()))
                box->addItem(row.value(QStringLiteral("description")).toString(), row.value(QStringLiteral("book_id")));
}

void MixPartFields(QWidget *form, const QString &byNameCaption, TZComboEdit *&part, QCheckBox *&byName,
                   QSpinBox *&itemNo)
{
    part = new TZComboEdit(form);
    part->setObjectName(QStringLiteral("ce_part"));
    byName = new QCheckBox(byNameCaption, form);
    byName->setObjectName(QStringLiteral("chk_by_name"));
    itemNo = new QSpinBox(form);
    itemNo->setObjectName(QStringLiteral("ne_item_no"));
    itemNo->setRange(0, 99999);
    // The item number is only shown, not typed. The spin box limits it to its range, so 100000
    // would appear as 99999.
    itemNo->setEnabled(false);
}

void MixScanPart(const QString &code, TZComboEdit *part, bool chosen, const std::function<void()> &choose,
                 QWidget *next)
{
    // A scan does not replace a part already chosen, nor one in a locked field.
    if (chosen || !part->isEnabled())
        return;
    part->setText(code);
    choose();
    // The focus moves on whether or not the lookup found a part.
    next->setFocus();
}

// Returns true only for the barcode suffix key, which is then used up; focus events go on to the
// normal handling.
bool MixPartFieldEvent(QEvent *event, TZComboEdit *part, QPushButton *ok, const QWidget *cancel, bool loading,
                       bool chosen, const std::function<void(bool scanned)> &choose, QWidget *afterScan)
{
    if (event->type() == QEvent::FocusIn) {
        // While the part field has the focus Ok is not the default button, so Enter there does not
        // save the item.
        ok->setDefault(false);
    } else if (event->type() == QEvent::FocusOut && !loading) {
        // Leaving the field looks up the typed text, unless it is empty, already resolved, or the
        // user is on his way to Cancel, where a search would only get in the way.
        if (!part->text().trimmed().isEmpty() && !chosen && QApplication::focusWidget() != cancel)
            choose(false);
        ok->setDefault(true);
    } else if (event->type() == QEvent::KeyPress && MixIsBarcodeSuffix(static_cast<QKeyEvent *>(event))) {
        choose(true);
        afterScan->setFocus();
        return true;
    }
    return false;
}

bool MixPartSearchKey(const QKeyEvent *event, TZComboEdit *part, bool chosen,
                      const std::function<void()> &choose)
{
    if (!IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination()))
        return false;
    // The same key searches while the part is open and shows the part's information once it is
    // chosen or locked. The key counts as handled in both cases.
    if (!chosen && part->isEnabled())
        choose();
    else if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->ShowPartInfoSearch(part->text().section(u' ', 0, 0));
    return true;
}

void MixPartContext(TItemFormContext &ctx, TZComboEdit *part, TZCustomNumEdit *price,
                    TZCustomNumEdit *freeStock, int partId)
{
    ctx.partEdit = part;
    ctx.priceEdit = price;
    ctx.freeEdit = freeStock;
    ctx.partId = partId;
}

// Without a part both ids stay untouched. The unit is replaced only by a positive one, so a lookup
// that reports none keeps the former unit.
bool MixTakePart(const TItemFormContext &ctx, int &partId, int &unitId)
{
    if (ctx.partId <= 0)
        return false;
    partId = ctx.partId;
    if (ctx.lastUnit > 0)
        unitId = ctx.lastUnit;
    return true;
}

bool MixSelectPart(Tdata_mod *dm, TItemFormContext &ctx, int mode, const QCheckBox *byName, bool &loading,
                   bool uniqueBarcode)
{
    TPartSelectOptions options;
    // Searching by name skips the direct lookup, which would take the text as a part number.
    options.skipDirectLookup = byName->isChecked();
    options.uniqueBarcode = uniqueBarcode;
    // A failed lookup must not leave the change handlers silenced.
    loading = true;
    // The guard clears the flag on every way out, after the return value has been computed, so the
    // handlers stay quiet for the whole lookup, including the windows it may open.
    const auto idle = qScopeGuard([&loading] { loading = false; });
    return dm->SelectPartForItem(ctx, mode, options);
}

TZcxGridDBTableView *MixStockGrid(QWidget *form, TZcxGrid *&grid, TDataSource *source, bool serialNumber,
                                  bool sortedByStore)
{
    // The form owns the new grid; the caller gets it through the reference and the view as the
    // result.
    grid = new TZcxGrid(form);
    grid->setObjectName(QStringLiteral("grid"));
    QList<qiro::masterdata::TRegisterColumn> columns{
        {.field = QStringLiteral("STOCKNAME"),
         .textId = 1004383,
         .caption = QStringLiteral("Store"),
         .sorted = sortedByStore},
        {.field = QStringLiteral("LOCATION"), .textId = 1004384, .caption = QStringLiteral("Locator")},
        {.field = QStringLiteral("QUANTYTY"), .textId = 1004385, .caption = QStringLiteral("Quantity")}};
    if (serialNumber)
        columns.append({.field = QStringLiteral("SERIAL_NUMBER"),
                        .textId = 0,
                        .caption = QStringLiteral("Serial number")});
    return qiro::masterdata::CreateRegisterView(grid, columns, source);
}

bool MixQuickAdd(const QKeyEvent *event, const TZForm *form, bool newItem, const QWidget *partField,
                 bool &next, const std::function<void()> &ok)
{
    // Works only for a new item, and not in the part field, where a plus may be part of the text.
    if (!MixIsQuickAddKey(event) || !newItem || QApplication::focusWidget() == partField)
        return false;
    // The flag is set before the save and taken back if the window was not accepted. The key is
    // used up even when the save is refused, so no plus ends up in a field.
    next = true;
    ok();
    if (form->result() != QDialog::Accepted)
        next = false;
    return true;
}

} // namespace qiro::parts

TMixItemForm::TMixItemForm(int &partId, int &unitId, int &tempId, bool &next, QWidget *owner)
    : TZForm(owner), m_partId(partId), m_unitId(unitId), m_tempId(tempId), m_next(next)
{}

QWidget *TMixItemForm::fieldAfterScan() const
{
    return ne_q;
}

// Has to run before partRow(), fillPartFields() and connectPartFields(), which use these fields
// without a test. The price field is not made here: the derived form must create ne_price before
// fillPartFields().
void TMixItemForm::createPartFields(const QString &byNameCaption)
{
    qiro::parts::MixPartFields(this, byNameCaption, ce_part, chk_by_name, ne_item_no);
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_memo->setMaxLength(60);
    ne_q = qiro::parts::MixNumEdit(this, "ne_q", 3);
    // The part and its quantity are what an item is made of.
    qiro::invoicing::MarkRequired(ce_part);
    qiro::invoicing::MarkRequired(ne_q);
}

void TMixItemForm::createItemFields(const QString &partDataCaption)
{
    dbc_booktype = new QComboBox(this);
    dbc_booktype->setObjectName(QStringLiteral("dbc_booktype"));
    qiro::invoicing::MarkRequired(dbc_booktype);
    gb_partdata = new QGroupBox(partDataCaption, this);
    ne_freesum = qiro::parts::MixNumEdit(gb_partdata, "ne_freesum", 3);
    ne_freesum->setEnabled(false);
}

// Adds the common rows below those the derived form has already put in. The part data box gets its
// layout here, but the caller places it in the returned body.
QVBoxLayout *TMixItemForm::finishForm(QFormLayout *form)
{
    form->addRow(qiro::parts::PartsText(1003116, "Item type"), dbc_booktype);
    form->addRow(qiro::parts::PartsText(1003003, "Memo"), e_memo);
    auto *partData = new QFormLayout(gb_partdata);
    partData->addRow(qiro::parts::PartsText(1003375, "Free store summa"), ne_freesum);
    auto *body = new QVBoxLayout;
    body->addLayout(form);
    return body;
}

void TMixItemForm::createButtons()
{
    bOk = qiro::invoicing::NewButton(this, "bOk", 1000035, "Ok");
    bCancel = qiro::invoicing::NewButton(this, "bCancel", 1000036, "Cancel");
}

void TMixItemForm::connectPartFields()
{
    ce_part->installEventFilter(this);
    connect(ce_part, &TZCustomComboEdit::OnButtonClick, this, [this] { choosePart(false); });
    // Only typing emits textEdited, not setText, so a lookup that fills the field keeps its ids.
    // Typing drops both ids, since the text no longer matches the chosen part and the old one must
    // not be saved under it.
    connect(ce_part, &QLineEdit::textEdited, this, [this] {
        if (m_loading)
            return;
        m_partId = 0;
        m_supplierPartId = 0;
    });
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    // The field to go to is asked for at each scan, because it can depend on what is visible and
    // enabled then. A part known only by its supplier id does not count as chosen here, so a scan
    // may replace it.
    OnScan = [this](QObject *, const QString &code) {
        qiro::parts::MixScanPart(
            code, ce_part, m_partId > 0, [this] { choosePart(true); }, fieldAfterScan());
    };
}

QHBoxLayout *TMixItemForm::partRow() const
{
    auto *row = new QHBoxLayout;
    row->addWidget(ce_part, 1);
    row->addWidget(chk_by_name);
    return row;
}

void TMixItemForm::fillPartFields(int itemNo, const QString &partText, const QString &memo, double quantity,
                                  double price)
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->LoadArtSearchByName(chk_by_name);
    ne_item_no->setValue(itemNo);
    ce_part->setText(partText);
    e_memo->setText(memo);
    // A return from a worker is stored with a negative quantity, so -3 is shown as 3.
    ne_q->SetValue(std::abs(quantity));
    ne_price->SetValue(price);
}

// True means that the lookup ran, not that it found something; the caller has to look at the ids.
// False means there is no data module or the part field is locked.
bool TMixItemForm::selectPart(TItemFormContext &ctx)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !ce_part->isEnabled())
        return false;
    qiro::parts::MixPartContext(ctx, ce_part, ne_price, ne_freesum, m_partId);
    ctx.supplierId = m_supplierPartId;
    qiro::parts::MixSelectPart(dm, ctx, 2, chk_by_name, m_loading);
    // Both ids are taken over whatever the outcome, so an id that the lookup cleared is cleared
    // here too, while the unit changes only for a positive value.
    m_partId = ctx.partId;
    m_supplierPartId = ctx.supplierId;
    if (ctx.lastUnit > 0)
        m_unitId = ctx.lastUnit;
    return true;
}

bool TMixItemForm::itemTypeChosen()
{
    // A hidden box means that the movement has no item type, so nothing is asked for.
    if (dbc_booktype->isVisible() && dbc_booktype->currentData().toInt() <= 0) {
        qiro::parts::MixWarn(1004388, "Jogcím kötelező!", dbc_booktype);
        return false;
    }
    return true;
}

bool TMixItemForm::writeItem(int tempHeadId, TMoveTempItem &item)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    qiro::parts::MixSetChangePart(item, dm->GetSysParamFlag(QStringLiteral("auto_changepart")));
    // The write works on a copy of the id, so a failed one leaves m_tempId unchanged and the item
    // still counts as new for the quick add.
    int id = m_tempId;
    if (!dm->WriteMoveTempItem1(id, tempHeadId, 1, item))
        return false;
    m_tempId = id;
    return true;
}

bool TMixItemForm::partResolved() const
{
    return m_partId > 0 || m_supplierPartId > 0;
}

// Derived forms can install this filter on further fields; their events pass straight to the base
// form. The filter on the part field needs both buttons to exist, which is why connectPartFields()
// comes after createButtons().
bool TMixItemForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ce_part && qiro::parts::MixPartFieldEvent(
                                  event, ce_part, bOk, bCancel, m_loading, partResolved(),
                                  [this](bool scanned) { choosePart(scanned); }, fieldAfterScan()))
        return true;
    return TZForm::eventFilter(watched, event);
}

void TMixItemForm::keyPressEvent(QKeyEvent *event)
{
    // The search key is tried before the quick add, and a key that either one handles does not
    // reach the base form. An item with an id is being changed, so the quick add is not offered
    // for it.
    if (qiro::parts::MixPartSearchKey(event, ce_part, partResolved(), [this] { choosePart(false); }) ||
        qiro::parts::MixQuickAdd(event, this, m_tempId <= 0 && bOk->isEnabled(), ce_part, m_next,
                                 [this] { bOkClick(); }))
        return;
    TZForm::keyPressEvent(event);
}

// However the item window closes (Ok, Cancel, Escape), the user's "Név szerint" is kept.
void TMixItemForm::done(int result)
{
    // QDialog's accept() and reject() both end in done(), so this one place covers each way of
    // closing. fillPartFields() loads the setting again for the next window.
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->SaveArtSearchByName(chk_by_name);
    TZForm::done(result);
}
