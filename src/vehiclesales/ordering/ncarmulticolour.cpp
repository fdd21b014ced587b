/*
 * Two modal dialogs keep the colour variants of one order head as rows of a temporary option
 * table. The list loads the rows into a memory table, builds a TNcarColourVariant from the focused
 * row or a blank one, and passes it by reference to the variant dialog. That dialog checks the
 * input, writes the rows itself and hands back the id of the new colour row, which the list uses
 * to reload and find its place again. A change is a delete followed by an insert, so an item id
 * must be taken anew after each save. One system flag, read when each dialog is built, decides
 * whether colour and upholstery are one row or two.
 */
#include "vehiclesales/ordering/ncarmulticolour.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "framework/appevents.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "vehicles/sales/core/ncaroptionsql.h"
#include "vehiclesales/ordering/ncartypepickers.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The literals hold accented Hungarian text in UTF-8, so they are converted with fromUtf8; a
// Latin-1 conversion would garble them.
QString mcText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Without a data module the flag counts as off: colour and upholstery are then separate and the
// fixed price fields stay hidden.
bool mcFlag(const char *code)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QLatin1String(code));
}

// Decimals of the default currency, used to round the fixed price that is calculated from the
// other one; 2 when there is no data module.
int mcCurrencyDecimals()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_decimal : 2;
}

TZCurrencyEdit *mcNumber(QWidget *parent, const char *name, int decimals)
{
    auto *edit = new TZCurrencyEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->SetDecimalPlaces(decimals);
    // Whole-number fields such as the quantity and the position get a plain format, so no decimals
    // show.
    if (decimals == 0)
        edit->SetDisplayFormat(QStringLiteral("0"));
    return edit;
}

// The record of a variant's row as the pickers and the insert take it.
TNcarOptionsPriceInsert mcRow(const TNCAR_OptionsRecord &r, const TNcarColourVariant &v,
                              const QString &numbers)
{
    TNcarOptionsPriceInsert row;
    row.optionsId = r.OptionsId;
    row.optionsType = r.OptionsType;
    row.upperMargin = r.ArresFent;
    row.lowerMargin = r.ArresLent;
    // The fourth value is true when the record has a currency rate of 0, so the insert can tell a
    // missing rate from a given one. The purchase side below does the same.
    row.sell = {r.SellTaxId,   r.SellCurrencyId, r.SellCurrencyRate, r.SellCurrencyRate == 0,
                r.SellPriceNe, r.SellPriceBr};
    row.purchase = {r.PurcTaxId,   r.PurcCurrencyId, r.PurcCurrencyRate, r.PurcCurrencyRate == 0,
                    r.PurcPriceNe, r.PurcPriceBr};
    row.mandatoryExtraId = r.KotelezoExtraId;
    // From here on the values come from the variant, not from the option record. The colour row
    // and the upholstery row of one variant therefore carry the same quantity, position, factory
    // numbers and fixed prices.
    row.headId = v.headId;
    row.orderQuantity = v.quantity;
    row.position = v.position;
    row.factoryOrderNumber = numbers;
    row.fixedPurchaseNet = v.fixedNet;
    row.fixedPurchaseGross = v.fixedGross;
    return row;
}

} // namespace

// The factory order numbers of a variant, joined, fit the order's column.
constexpr int kFactoryNumbersMaxLength = 2000;

// --- Variant ---------------------------------------------------------------------------------------

Tncar_order_multiple_colour_insupd_frm::Tncar_order_multiple_colour_insupd_frm(QWidget *owner,
                                                                               TNcarColourVariant &variant)
    : TZForm(owner), m_variant(variant), m_combined(mcFlag("color_trim_combination"))
{
    // m_variant is a reference to the caller's object, which must outlive the dialog. A pick
    // changes it at once, even if the dialog is cancelled afterwards, so callers may rely on its
    // content only after an accept.
    SetName(QStringLiteral("ncar_order_multiple_colour_insupd_frm"));
    SetTopic(QStringLiteral("html/ncar_order_multiple_colour.html#ncar_order_multiple_colour_insupd"));
    setWindowTitle(variant.mode == 0   ? mcText(2204910, "Új szín meghatározás")
                   : variant.mode == 1 ? mcText(2204911, "Szín meghatározás módosítása")
                                       : mcText(2204912, "Szín meghatározás megtekintése"));
    auto *layout = new QVBoxLayout(this);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelEdit"));
    auto *grid = new QGridLayout(panel);
    const QString colourCaption = m_combined ? mcText(1010220, "Szín/Kárpit") : mcText(1004324, "Szín");
    l_color = new QLabel(colourCaption, panel);
    cmbeColourCarpet = new TZComboEdit(panel);
    cmbeColourCarpet->setObjectName(QStringLiteral("cmbeColourCarpet"));
    cmbeColourCarpet->setMaxLength(40);
    l_carper = new QLabel(mcText(1010219, "Kárpit"), panel);
    cmbeCarpet = new TZComboEdit(panel);
    cmbeCarpet->setObjectName(QStringLiteral("cmbeCarpet"));
    cueOrderQuantity = mcNumber(panel, "cueOrderQuantity", 0);
    cueOrderQuantity->SetMinValue(1);
    cueOrderQuantity->SetMaxValue(9999);
    cuePosition = mcNumber(panel, "cuePosition", 0);
    cuePosition->SetMinValue(1);
    // The upper limit is never below the lower limit of 1, even if the caller passes 0 as the
    // highest position.
    cuePosition->SetMaxValue(std::max(1, variant.highestPosition));
    mFactoryOrderNumber = new TZMemo(panel);
    mFactoryOrderNumber->setObjectName(QStringLiteral("mFactoryOrderNumber"));
    mFactoryOrderNumber->SetMaxLineLength(20);
    // The filter is what stops extra lines and overlong text while typing; see eventFilter.
    mFactoryOrderNumber->installEventFilter(this);
    cuePURCHASE_PRICE_FIX_NE = mcNumber(panel, "cuePURCHASE_PRICE_FIX_NE", 2);
    cuePURCHASE_PRICE_FIX_BR = mcNumber(panel, "cuePURCHASE_PRICE_FIX_BR", 2);
    grid->addWidget(l_color, 0, 0);
    grid->addWidget(cmbeColourCarpet, 0, 1, 1, 2);
    grid->addWidget(l_carper, 1, 0);
    grid->addWidget(cmbeCarpet, 1, 1, 1, 2);
    grid->addWidget(new QLabel(mcText(2204914, "Mennyiség"), panel), 2, 0);
    grid->addWidget(cueOrderQuantity, 2, 1);
    grid->addWidget(new QLabel(mcText(2205128, "Sorrend"), panel), 3, 0);
    grid->addWidget(cuePosition, 3, 1);
    grid->addWidget(new QLabel(mcText(2205253, "Gyári rend.szám"), panel), 4, 0, Qt::AlignTop);
    grid->addWidget(mFactoryOrderNumber, 4, 1, 1, 2);
    const bool fixed = mcFlag("ncar_purchase_price_fix_enabled");
    auto *fixLabel = new QLabel(mcText(0, "Fix beszerzési ár"), panel);
    auto *netHeader = new QLabel(mcText(0, "Nettó"), panel);
    auto *grossHeader = new QLabel(mcText(0, "Bruttó"), panel);
    grid->addWidget(netHeader, 5, 1);
    grid->addWidget(grossHeader, 5, 2);
    grid->addWidget(fixLabel, 6, 0);
    grid->addWidget(cuePURCHASE_PRICE_FIX_NE, 6, 1);
    grid->addWidget(cuePURCHASE_PRICE_FIX_BR, 6, 2);
    // The price fields are only hidden when the flag is off. They are still loaded from the
    // variant and read back by Save, so stored fixed prices are carried through a change.
    for (QWidget *w : std::initializer_list<QWidget *>{fixLabel, netHeader, grossHeader,
                                                       cuePURCHASE_PRICE_FIX_NE, cuePURCHASE_PRICE_FIX_BR})
        w->setVisible(fixed);
    l_carper->setVisible(!m_combined);
    cmbeCarpet->setVisible(!m_combined);
    layout->addWidget(panel, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new TZButton(mcText(0, "&Rendben"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new TZButton(mcText(0, "&Mégsem"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    // The fields are filled before the signals are connected. A stored net and gross price thus
    // open as they were saved, instead of one being recalculated from the other.
    cmbeColourCarpet->setText(variant.colourName);
    cmbeCarpet->setText(variant.carpetName);
    cueOrderQuantity->SetValue(std::max(1, variant.quantity));
    cuePosition->SetValue(variant.position);
    cuePURCHASE_PRICE_FIX_NE->SetValue(variant.fixedNet);
    cuePURCHASE_PRICE_FIX_BR->SetValue(variant.fixedGross);
    QStringList numbers;
    // The stored numbers are comma separated and shown one per line; blank parts are dropped, so
    // "A1, ,B2" gives the two lines A1 and B2.
    for (const QString &n : variant.factoryOrderNumbers.split(u','))
        if (!n.trimmed().isEmpty())
            numbers << n.trimmed();
    mFactoryOrderNumber->setPlainText(numbers.join(u'\n'));
    // Set by hand here because the quantity's change handler is not connected yet.
    mFactoryOrderNumber->SetMaxLine(std::max(1, variant.quantity));
    // Picking another upholstery clears the id in the carpet record, so the id of the stored row
    // is kept apart for Save to delete.
    m_openedCarpetItemId = variant.carpet.ItemId;
    // Viewing disables the input panel only; the two buttons lie outside it and can still close
    // the dialog.
    panel->setEnabled(variant.mode != 2);

    connect(cmbeColourCarpet, &TZCustomComboEdit::OnButtonClick, this,
            [this] { cmbeColourCarpetButtonClick(); });
    connect(cmbeCarpet, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbeCarpetButtonClick(); });
    // The memo takes as many numbers as the variant has vehicles.
    const auto limitLines = [this] {
        // The quantity can also be lowered after the numbers were typed, which is why Save counts
        // them again.
        mFactoryOrderNumber->SetMaxLine(std::max(1, int(std::lround(cueOrderQuantity->Value()))));
    };
    connect(cueOrderQuantity, &TZCustomMaskEdit::OnChange, this, limitLines);
    connect(cueOrderQuantity, &TZCustomNumEdit::OnExit, this, limitLines);
    const auto fixedChanged = [this](bool fromNet) {
        // Setting one price triggers the change handler of the other, which would overwrite what
        // the user is typing. With 27% tax and no decimals, a typed gross of 12 gives a net of 9,
        // and 9 would turn the gross into 11.
        if (m_calculating)
            return;
        m_calculating = true;
        const int decimals = mcCurrencyDecimals();
        if (fromNet)
            cuePURCHASE_PRICE_FIX_BR->SetValue(Tdata_mod::RoundDecimals(
                decimals, VhcGrossFromNet(cuePURCHASE_PRICE_FIX_NE->Value(), m_variant.purchaseTaxRate)));
        else
            cuePURCHASE_PRICE_FIX_NE->SetValue(Tdata_mod::RoundDecimals(
                decimals, VhcNetFromGross(cuePURCHASE_PRICE_FIX_BR->Value(), m_variant.purchaseTaxRate)));
        m_calculating = false;
    };
    connect(cuePURCHASE_PRICE_FIX_NE, &TZCustomMaskEdit::OnChange, this,
            [fixedChanged] { fixedChanged(true); });
    connect(cuePURCHASE_PRICE_FIX_BR, &TZCustomMaskEdit::OnChange, this,
            [fixedChanged] { fixedChanged(false); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Returning true swallows the key press; everything not refused here goes on to the base class.
bool Tncar_order_multiple_colour_insupd_frm::eventFilter(QObject *watched, QEvent *event)
{
    // No new line once there is a line for every vehicle of the variant, and no character
    // beyond what the order's factory number column holds.
    if (watched == mFactoryOrderNumber && event->type() == QEvent::KeyPress) {
        const auto *press = static_cast<QKeyEvent *>(event);
        const int key = press->key();
        const bool newLine = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Empty lines count too. With a quantity of 3, Enter works while the memo has one or two
        // lines and is refused from the third on.
        if (newLine && mFactoryOrderNumber->blockCount() >= std::max(1, mFactoryOrderNumber->MaxLine())) {
            QApplication::beep();
            return true;
        }
        // Keys without printable text, such as the arrows, Backspace and Delete, are let through,
        // so a full memo can still be shortened.
        const bool adds = newLine || (!press->text().isEmpty() && press->text().at(0).isPrint());
        // A selection is exempt because the typed character replaces it. The memo's length stands
        // for the stored length: each line break becomes one comma, so "A1" and "B2" take 5
        // characters either way.
        if (adds && !mFactoryOrderNumber->textCursor().hasSelection() &&
            mFactoryOrderNumber->toPlainText().size() >= kFactoryNumbersMaxLength) {
            QApplication::beep();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

void Tncar_order_multiple_colour_insupd_frm::cmbeColourCarpetButtonClick()
{
    if (m_variant.mode == 2)
        return;
    // The picker writes the chosen option into the variant's colour record; the field's text is
    // refreshed only when something was chosen.
    if (ChooseNcarTypeOptionRec('C', m_variant.colour, this, QString(), m_variant.basicTypeId,
                                m_variant.headId, m_variant.colour.SellTaxId, cmbeColourCarpet->text(),
                                m_variant.directPick, true)) {
        cmbeColourCarpet->setText(m_variant.colour.OptionsName);
        // The new choice has no row in the temporary table yet. The id of the row being changed is
        // still in m_variant.itemId, which Save uses for the delete.
        m_variant.colour.ItemId = 0;
    }
}

void Tncar_order_multiple_colour_insupd_frm::cmbeCarpetButtonClick()
{
    if (m_variant.mode == 2)
        return;
    if (ChooseNcarTypeOptionRec('K', m_variant.carpet, this, QString(), m_variant.basicTypeId,
                                m_variant.headId, m_variant.carpet.SellTaxId, cmbeCarpet->text(),
                                m_variant.directPick, true)) {
        cmbeCarpet->setText(m_variant.carpet.OptionsName);
        // As with the colour, the pick has no row yet; the stored upholstery row is remembered in
        // m_openedCarpetItemId.
        m_variant.carpet.ItemId = 0;
    }
}

// All checks run before the first delete, so refused input leaves the stored rows alone. False
// keeps the dialog open for correction; a server error leaves as an exception and is handled in
// btnOkClick.
bool Tncar_order_multiple_colour_insupd_frm::Save()
{
    TNcarColourVariant &v = m_variant;
    // Both conditions are needed: text typed without a pick has no option id, and a cleared field
    // can still have the id of an earlier pick behind it.
    if (cmbeColourCarpet->text().trimmed().isEmpty() || v.colour.OptionsId == 0) {
        AppMessageDlg(mcText(2204922, "Szín/Kárpit kötelező!"), mtWarning, mbOK);
        cmbeColourCarpet->setFocus();
        return false;
    }
    // The edits hold floating-point values; rounding before the cast keeps 2.9999999 from becoming
    // 2.
    v.quantity = int(std::lround(cueOrderQuantity->Value()));
    v.position = int(std::lround(cuePosition->Value()));
    QStringList numbers;
    for (const QString &line : mFactoryOrderNumber->toPlainText().split(u'\n'))
        if (!line.trimmed().isEmpty())
            numbers << line.trimmed();
    // A factory order number belongs to one vehicle of the variant.
    if (numbers.size() > v.quantity) {
        AppMessageDlg(mcText(0, "Több gyári rendelési szám van megadva, mint a mennyiség!"), mtWarning, mbOK);
        mFactoryOrderNumber->setFocus();
        return false;
    }
    // A combined colour and upholstery option may occur once per head. The variant's own row is
    // left out through its item id; for a new variant that id is 0 and excludes nothing. With
    // separate upholstery this check is not made, so a colour can repeat, for example with
    // different upholstery.
    if (m_combined) {
        const QVariantMap other = qiro::masterdata::RegisterQueryRow(
            QStringLiteral(
                "select count(*) cnt from ncar_options_price_tmp where head_id = :phead_id and "
                "options_type = :ptype and options_id = :poptions_id and item_id > 0 and item_id <> "
                ":pitem_id"),
            {{QStringLiteral("phead_id"), v.headId},
             {QStringLiteral("ptype"),
              v.colour.OptionsType.isEmpty() ? QStringLiteral("C") : v.colour.OptionsType},
             {QStringLiteral("poptions_id"), v.colour.OptionsId},
             {QStringLiteral("pitem_id"), v.itemId}});
        if (other.value(QStringLiteral("CNT")).toInt() > 0) {
            AppMessageDlg(mcText(2204923, "Már létező Szín/Kárpit!"), mtWarning, mbOK);
            cmbeColourCarpet->setFocus();
            return false;
        }
    }
    v.fixedNet = cuePURCHASE_PRICE_FIX_NE->Value();
    v.fixedGross = cuePURCHASE_PRICE_FIX_BR->Value();
    // A change replaces the rows: the old colour row goes, and with separate upholstery also the
    // row the variant opened with, whether or not another was picked. A new variant has nothing to
    // delete.
    if (v.mode == 1) {
        DeleteNcarOptionsPriceTmp(v.headId, QStringLiteral("C"), v.itemId);
        if (!m_combined && m_openedCarpetItemId != 0)
            DeleteNcarOptionsPriceTmp(v.headId, QStringLiteral("K"), m_openedCarpetItemId);
    }
    const QString joined = numbers.join(u',');
    // A record without a type counts as "C", the same default the duplicate check uses.
    if (v.colour.OptionsType.isEmpty())
        v.colour.OptionsType = QStringLiteral("C");
    int colourItem = 0, carpetItem = 0;
    // The ids are cleared on failure because the records must not point to rows deleted above.
    if (!InsertNcarOptionsPriceTmp(mcRow(v.colour, v, joined), colourItem)) {
        v.colour.ItemId = v.carpet.ItemId = 0;
        return false;
    }
    // Upholstery is optional: with an option id of 0 no second row is written and the carpet's
    // item id ends up 0.
    if (!m_combined && v.carpet.OptionsId != 0) {
        if (v.carpet.OptionsType.isEmpty())
            v.carpet.OptionsType = QStringLiteral("K");
        InsertNcarOptionsPriceTmp(mcRow(v.carpet, v, joined), carpetItem);
    }
    v.colour.ItemId = colourItem;
    v.carpet.ItemId = carpetItem;
    // The list looks for this id after reloading, since the id it knew before a change is gone.
    v.writtenItemId = colourItem;
    return true;
}

void Tncar_order_multiple_colour_insupd_frm::btnOkClick()
{
    // Moving the focus makes the field being edited run its exit handling before Save reads the
    // values; this matters when the button is triggered by Enter from within a field.
    btnOk->setFocus();
    // In view mode OK closes like Cancel, so the caller sees no change and does not reload.
    if (m_variant.mode == 2) {
        reject();
        return;
    }
    try {
        if (Save())
            accept();
    } catch (const Exception &e) {
        // A server error ends the dialog without a variant.
        TZAppEventsList::HandleException(this, e);
        reject();
    }
}

bool EditNcarOrderMultipleColour(QWidget *owner, TNcarColourVariant &variant)
{
    Tncar_order_multiple_colour_insupd_frm f(owner ? owner : QApplication::activeWindow(), variant);
    // Only an accepted new or changed variant gives true; viewing never does.
    return f.exec() == QDialog::Accepted && variant.mode != 2;
}

// --- List --------------------------------------------------------------------------------------------

Tncar_order_multiple_colour_frm::Tncar_order_multiple_colour_frm(QWidget *owner, int headId, int basicTypeId,
                                                                 double purchaseTaxRate, bool directPick,
                                                                 bool mayAdd, bool mayChange)
    : TZForm(owner), m_headId(headId), m_basicTypeId(basicTypeId), m_purchaseTaxRate(purchaseTaxRate),
      m_directPick(directPick), m_mayAdd(mayAdd), m_mayChange(mayChange),
      m_combined(mcFlag("color_trim_combination"))
{
    SetName(QStringLiteral("ncar_order_multiple_colour_frm"));
    SetTopic(QStringLiteral("html/ncar_order_multiple_colour.html"));
    setWindowTitle(mcText(2204909, "Többes szín meghatározás"));
    resize(760, 420);
    mdOptions = std::make_unique<TZMemTable>();
    mdOptions->Name = QStringLiteral("mdOptions");
    dsOptions = std::make_unique<TDataSource>();
    dsOptions->SetDataSet(mdOptions.get());
    auto *layout = new QVBoxLayout(this);
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    QList<qiro::masterdata::TRegisterColumn> columns;
    const auto column = [&columns](const char *field, int id, const char *caption, bool visible = true) {
        qiro::masterdata::TRegisterColumn c;
        c.field = QLatin1String(field);
        c.textId = id;
        c.caption = QString::fromUtf8(caption);
        // Only the position column is marked as sorted, so the variants are listed in their order.
        c.sorted = QByteArray(field) == "POSITION";
        c.visible = visible;
        columns << c;
    };
    column("POSITION", 2205128, "Sorrend");
    if (m_combined)
        column("OPTIONS_NAME", 1010220, "Szín/Kárpit");
    else
        column("OPTIONS_NAME", 1004324, "Szín");
    // With combined options the column exists but is hidden, as the name column then covers both.
    column("CARPET_OPTIONS_NAME", 1010219, "Kárpit", !m_combined);
    column("ORDER_QUANTITY", 2204914, "Mennyiség");
    column("FACTORY_ORDER_NUMBER", 2205253, "Gyári rend.szám");
    const bool fixed = mcFlag("ncar_purchase_price_fix_enabled");
    column("PURCHASE_PRICE_FIX_NE", 4000888, "Nettó fix beszerzési ár", fixed);
    column("PURCHASE_PRICE_FIX_BR", 4000889, "Bruttó fix beszerzési ár", fixed);
    tv = qiro::masterdata::CreateRegisterView(grid, columns, dsOptions.get());
    tv->setObjectName(QStringLiteral("tv"));
    tv->installEventFilter(this);
    layout->addWidget(grid, 1);
    auto *buttons = new QHBoxLayout;
    const auto button = [this, buttons](TZButton *&b, const char *name, int id, const char *text) {
        b = new TZButton(mcText(id, text), this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
    };
    button(btnNew, "btnNew", 1000139, "Új");
    button(btnModify, "btnModify", 1000046, "Módosít");
    button(btnDelete, "btnDelete", 1000047, "Töröl");
    button(btnList, "btnList", 1000934, "&Listáz");
    buttons->addStretch(1);
    button(btnOk, "btnOk", 0, "&Rendben");
    button(btnCancel, "btnCancel", 0, "&Mégsem");
    layout->addLayout(buttons);
    connect(btnNew, &QPushButton::clicked, this, [this] { btnNewClick(); });
    connect(btnModify, &QPushButton::clicked, this, [this] { EditCurrent(1); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnList, &QPushButton::clicked, this, [this] {
        if (btnList->isEnabled())
            ShowGridExportPrint(this, grid, QString(), QString(), true, true);
    });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (btnOk->isEnabled())
            accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click only views the variant; changing takes the button or Ctrl+Enter.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (CurrentItemId() != 0)
            EditCurrent(2);
    });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        // The focused row's id is remembered so that LoadList can return to it.
        m_currentItemId = CurrentItemId();
        UpdateButtons();
    });
}

Tncar_order_multiple_colour_frm::~Tncar_order_multiple_colour_frm()
{
    // Members are destroyed before the child widgets, which the base class deletes. The view must
    // let go of dsOptions here, or it would still refer to a data source that no longer exists.
    tv->SetDataSource(nullptr);
}

// The colour row's id of the current record, or 0 when the table is closed or empty; the callers
// treat 0 as "no variant".
int Tncar_order_multiple_colour_frm::CurrentItemId() const
{
    if (!mdOptions->Active() || mdOptions->IsEmpty())
        return 0;
    return mdOptions->FieldByName(QStringLiteral("ITEM_ID"))->AsInteger();
}

// OK needs at least one row, so an empty list can be left only by cancelling. Modify and Delete
// need both the right to change and a current row.
void Tncar_order_multiple_colour_frm::UpdateButtons()
{
    const bool rows = mdOptions->Active() && !mdOptions->IsEmpty();
    const bool current = CurrentItemId() != 0;
    btnModify->setEnabled(m_mayChange && current);
    btnDelete->setEnabled(m_mayChange && current);
    btnList->setEnabled(rows);
    btnOk->setEnabled(rows);
    btnNew->setEnabled(m_mayAdd);
}

void Tncar_order_multiple_colour_frm::LoadList()
{
    // Taken first because opening the data can move the focus, and the focus handler overwrites
    // m_currentItemId.
    const int keep = m_currentItemId;
    // Combined options need only the head's "C" rows. Otherwise the select puts colour and
    // upholstery in one record, the upholstery under field names starting with CARPET_.
    OpenNcarOptionsSelectInto(
        *mdOptions, m_combined ? qiro::vhc::BuildNcarOptionsPriceTmpSelect(QStringLiteral("C"), m_headId)
                               : qiro::vhc::BuildNcarMultipleColourSelect(m_headId));
    RowCount = mdOptions->RecordCount();
    // Without a remembered id, or when its row is gone, the first row becomes current.
    if (keep == 0 || !mdOptions->Locate(QStringLiteral("ITEM_ID"), keep, 0))
        mdOptions->First();
    m_currentItemId = CurrentItemId();
    UpdateButtons();
}

void Tncar_order_multiple_colour_frm::btnNewClick()
{
    // The Insert key calls this directly, so the disabled button alone would not keep the right to
    // add.
    if (!m_mayAdd)
        return;
    TNcarColourVariant v;
    v.mode = 0;
    v.purchaseTaxRate = m_purchaseTaxRate;
    v.headId = m_headId;
    v.basicTypeId = m_basicTypeId;
    v.directPick = m_directPick;
    // A new variant goes last by default: with three rows it is offered position 4, which is also
    // the highest allowed.
    v.position = v.highestPosition = RowCount + 1;
    if (EditNcarOrderMultipleColour(this, v)) {
        m_currentItemId = v.writtenItemId;
        LoadList();
    } else {
        UpdateButtons();
    }
}

// Opens the current row with mode 1 to change or 2 to view. Viewing needs no right; the right to
// change is tested here because Ctrl+Enter does not pass through the button.
void Tncar_order_multiple_colour_frm::EditCurrent(int mode)
{
    if (CurrentItemId() == 0 || (mode == 1 && !m_mayChange))
        return;
    const auto field = [this](const QString &name) { return mdOptions->FieldByName(name); };
    // Reads one option record from the current row: an empty prefix gives the colour, "CARPET_"
    // the upholstery.
    const auto record = [&](const QString &prefix) {
        TNCAR_OptionsRecord r;
        const auto has = [&](const char *name) {
            return mdOptions->FindField(prefix + QLatin1String(name)) != nullptr;
        };
        // A result without these columns gives a default record instead of a failed field access.
        if (!has("ITEM_ID"))
            return r;
        r.HeadId = m_headId;
        r.ItemId = field(prefix + QStringLiteral("ITEM_ID"))->AsInteger();
        r.OptionsId = field(prefix + QStringLiteral("OPTIONS_ID"))->AsInteger();
        r.OptionsType = field(prefix + QStringLiteral("OPTIONS_TYPE"))->AsString();
        r.OptionsName = field(prefix + QStringLiteral("OPTIONS_NAME"))->AsString();
        r.SellTaxId = field(prefix + QStringLiteral("SELL_TAX_ID"))->AsInteger();
        r.SellCurrencyId = field(prefix + QStringLiteral("SELL_CURRENCY_ID"))->AsInteger();
        r.SellCurrencyRate = field(prefix + QStringLiteral("SELL_CURRENCY_RATE"))->AsFloat();
        r.SellPriceNe = field(prefix + QStringLiteral("SELL_PRICE_NE"))->AsFloat();
        r.SellPriceBr = field(prefix + QStringLiteral("SELL_PRICE_BR"))->AsFloat();
        r.PurcTaxId = field(prefix + QStringLiteral("PURC_TAX_ID"))->AsInteger();
        r.PurcCurrencyId = field(prefix + QStringLiteral("PURC_CURRENCY_ID"))->AsInteger();
        r.PurcCurrencyRate = field(prefix + QStringLiteral("PURC_CURRENCY_RATE"))->AsFloat();
        r.PurcPriceNe = field(prefix + QStringLiteral("PURC_PRICE_NE"))->AsFloat();
        r.PurcPriceBr = field(prefix + QStringLiteral("PURC_PRICE_BR"))->AsFloat();
        r.ArresFent = field(prefix + QStringLiteral("ARRES_FENT"))->AsFloat();
        r.ArresLent = field(prefix + QStringLiteral("ARRES_LENT"))->AsFloat();
        r.KotelezoExtraId = field(prefix + QStringLiteral("KOTELEZO_EXTRA_ID"))->AsInteger();
        return r;
    };
    TNcarColourVariant v;
    // Kept apart from the colour record's own id, which a new pick resets to 0; Save deletes by
    // this one and excludes it from the duplicate check.
    v.itemId = CurrentItemId();
    v.mode = mode;
    v.purchaseTaxRate = m_purchaseTaxRate;
    v.colour = record(QString());
    if (!m_combined)
        v.carpet = record(QStringLiteral("CARPET_"));
    v.colourName = v.colour.OptionsName;
    v.carpetName = v.carpet.OptionsName;
    v.quantity = field(QStringLiteral("ORDER_QUANTITY"))->AsInteger();
    v.headId = m_headId;
    v.basicTypeId = m_basicTypeId;
    v.directPick = m_directPick;
    v.position = field(QStringLiteral("POSITION"))->AsInteger();
    // Allows one place beyond the rows, so with three variants an existing one can be given
    // position 4, after the last.
    v.highestPosition = RowCount + 1;
    v.factoryOrderNumbers = field(QStringLiteral("FACTORY_ORDER_NUMBER"))->AsString();
    v.fixedNet = field(QStringLiteral("PURCHASE_PRICE_FIX_NE"))->AsFloat();
    v.fixedGross = field(QStringLiteral("PURCHASE_PRICE_FIX_BR"))->AsFloat();
    if (EditNcarOrderMultipleColour(this, v)) {
        m_currentItemId = v.writtenItemId;
        LoadList();
    } else {
        UpdateButtons();
    }
}

void Tncar_order_multiple_colour_frm::btnDeleteClick()
{
    if (!m_mayChange || CurrentItemId() == 0)
        return;
    // Anything but a clear yes, including closing the question, leaves the rows as they are.
    if (AppMessageDlg(mcText(2204921, "Biztos, hogy törli a kijelölt rekordot?"), mtConfirmation,
                      mbYes | mbNo) != mrYes)
        return;
    try {
        DeleteNcarOptionsPriceTmp(
            m_headId, mdOptions->FieldByName(QStringLiteral("OPTIONS_TYPE"))->AsString(), CurrentItemId());
        // The upholstery row is deleted as well, unless the variant has none and the id is 0. The
        // current record can still be read after the first delete because the memory table changes
        // only with LoadList.
        if (!m_combined && mdOptions->FindField(QStringLiteral("CARPET_ITEM_ID")) &&
            mdOptions->FieldByName(QStringLiteral("CARPET_ITEM_ID"))->AsInteger() != 0)
            DeleteNcarOptionsPriceTmp(
                m_headId, mdOptions->FieldByName(QStringLiteral("CARPET_OPTIONS_TYPE"))->AsString(),
                mdOptions->FieldByName(QStringLiteral("CARPET_ITEM_ID"))->AsInteger());
    } catch (const Exception &e) {
        TZAppEventsList::HandleException(this, e);
        return;
    }
    // The deleted id would not be found again, so the list starts from its first row.
    m_currentItemId = 0;
    LoadList();
}

// Insert adds, Delete deletes, Enter views and Ctrl+Enter changes. Without a current row, Delete
// and Enter are passed on to the base class.
bool Tncar_order_multiple_colour_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (key->key() == Qt::Key_Insert) {
            btnNewClick();
            return true;
        }
        if (key->key() == Qt::Key_Delete && CurrentItemId() != 0) {
            btnDeleteClick();
            return true;
        }
        if (enter && CurrentItemId() != 0) {
            EditCurrent(key->modifiers() & Qt::ControlModifier ? 1 : 2);
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

bool ShowNcarOrderMultipleColour(QWidget *owner, int &rows, int headId, int basicTypeId,
                                 double purchaseTaxRate, bool directPick, bool mayAdd, bool mayChange)
{
    Tncar_order_multiple_colour_frm f(owner ? owner : QApplication::activeWindow(), headId, basicTypeId,
                                      purchaseTaxRate, directPick, mayAdd, mayChange);
    // The constructor does not load anything. The rows must be read before the dialog runs, since
    // the button states and the position of a new variant depend on RowCount.
    f.LoadList();
    const bool ok = f.exec() == QDialog::Accepted;
    // Set on cancel too: variants are written as each one is saved, so cancelling the list does
    // not take them back and the count may have changed.
    rows = f.RowCount;
    return ok;
}
