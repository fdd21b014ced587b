/*
 * Lists one lend's extra billable items in a grid and lets the user add, change, view and delete
 * them. ReloadLendItems stores what the lend window says about the lend and Reopen runs the query.
 * ItemsScrolled then derives the current item and whether it is invoiced, and UpdateItemButtons
 * turns that into the permitted actions in m_buttons. The click methods check m_buttons again,
 * act, and reload the list; ItemsChanged tells the owner that something was written.
 */
#include "fleet/rental/falenditems.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zmessagedlg.h"
#include "fleet/rental/fabillinginsupd.h"
#include "fleet/rental/fadatamod.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qiro::fleet {

namespace {

// The literal is decoded as UTF-8 so that accented captions such as "Töröl" arrive intact.
QString LiT(int id, const char *hungarian)
{
    return GetLangText(id, QString::fromUtf8(hungarian), true);
}

QPushButton *LiItemButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

// Builds the query and the widgets but does not open the query: the list has no rows until the
// first ReloadLendItems supplies a lend id.
TFA_lend_items::TFA_lend_items(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFA_lend_items"));
    // Gross is net plus tax with nulls taken as 0, so a value of 1000 with no tax gives 1000. The
    // min() subqueries reduce several linked lines to one id and give null when there is none,
    // which is the test ItemsScrolled relies on.
    qry_items = std::make_unique<TZRpcClientDBQuery>();
    qry_items->SetSession(TFaDataMod::Session());
    // An item counts as invoiced by an invoice line it is still on (positive and not wholly
    // taken back), an internal voucher line or a temporary voucher line.
    qry_items->SetSql({QStringLiteral(
        "select i.lend_item_id item_id, i.invitem_maintance_id, paramsname('FA_INVITEM_MAINTANCE', :langid, "
        "i.invitem_maintance_id) invitem_maintance, i.description, i.quantity, i.discount, i.price, i.value, "
        "i.tax_value, coalesce(i.value, 0) + coalesce(i.tax_value, 0) brutto, i.tax_id, get_taxrate(i.tax_id) tax_rate, "
        "i.ksh_id, i.book_id, i.unit_id, paramsname('ART_UNIT', :langid, i.unit_id) unit, i.costcover_id, i.memo, "
        "i.projectguid, i.onlyvalue, null contractable, (select min(f.inv_item_id) from fa_lend_inv f, inv_item ii "
        "where ii.invitem_id = f.inv_item_id and f.lend_item_id = i.lend_item_id and coalesce(ii.netto, 0) > 0 and "
        "coalesce(ii.netto, 0) > coalesce(ii.storno_value, 0)) inv_item_id, (select min(f.intvoucher_item_id) "
        "from fa_lend_int f where f.lend_item_id = i.lend_item_id) int_item_id, (select min(m.temp_id) from "
        "move_temp_item m where m.witemdivide = i.lend_item_id) move_temp_id from fa_lend_item i where i.lend_id = "
        ":lendid order by i.lend_item_id")});
    ds_items = std::make_unique<TDataSource>();
    ds_items->SetDataSet(qry_items.get());
    qry_items->AfterScroll = [this](TDataSet *) { ItemsScrolled(); };

    auto *group = new QGroupBox(LiT(2001014, "Egyéb számlázandó tételek"), this);
    grid_inv_items = new TZcxGrid(group);
    grid_inv_items->setObjectName(QStringLiteral("grid_inv_items"));
    const QString money = QStringLiteral(",##0.00;-,##0.00");
    tv_inv_items = qiro::masterdata::CreateRegisterView(
        grid_inv_items,
        {{.field = QStringLiteral("DESCRIPTION"), .textId = 1003018, .caption = QStringLiteral("Megnevezés"), .width = 260},
         {.field = QStringLiteral("PRICE"), .textId = 9800012, .caption = QStringLiteral("Egységár"), .displayFormat = money},
         {.field = QStringLiteral("QUANTITY"), .textId = 9800005, .caption = QStringLiteral("Mennyiség")},
         {.field = QStringLiteral("UNIT"), .textId = 9800013, .caption = QStringLiteral("Egység")},
         {.field = QStringLiteral("VALUE"), .textId = 9800014, .caption = QStringLiteral("Nettó"), .displayFormat = money},
         {.field = QStringLiteral("BRUTTO"), .textId = 9800015, .caption = QStringLiteral("Bruttó"), .displayFormat = money},
         {.field = QStringLiteral("DISCOUNT"), .textId = 9800016, .caption = QStringLiteral("Kedvezmény")}},
        ds_items.get());
    tv_inv_items->setObjectName(QStringLiteral("tv_inv_items"));
    btn_new_inv_item = LiItemButton(group, "btn_new_inv_item", LiT(2001665, "Új tétel"));
    btn_edit_inv_item = LiItemButton(group, "btn_edit_inv_item", LiT(2001666, "Módosít"));
    btn_view_inv_item = LiItemButton(group, "btn_view_inv_item", LiT(2001516, "Megtekint"));
    btn_delete_inv_item = LiItemButton(group, "btn_delete_inv_item", LiT(2001667, "Töröl"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {btn_new_inv_item, btn_edit_inv_item, btn_view_inv_item, btn_delete_inv_item})
        buttons->addWidget(b);
    buttons->addStretch(1);
    auto *inner = new QHBoxLayout(group);
    inner->addWidget(grid_inv_items, 1);
    inner->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(group);

    // The owner connects the buttons, so that its refusal handling covers them.
    connect(tv_inv_items, &QAbstractItemView::doubleClicked, this, [this] {
        // Going through the button runs whatever the owner connected to it. Editing wins over
        // viewing, and with both disabled a double click does nothing.
        if (btn_edit_inv_item->isEnabled())
            btn_edit_inv_item->click();
        else if (btn_view_inv_item->isEnabled())
            btn_view_inv_item->click();
    });
    UpdateItemButtons();
}

TFA_lend_items::~TFA_lend_items()
{
    // The handler captures this, and the query is destroyed after the members declared below it. A
    // scroll event during its teardown would otherwise reach ItemsScrolled on a partly destroyed
    // object.
    qry_items->AfterScroll = nullptr;
}

int TFA_lend_items::Rows() const
{
    // A closed query counts as empty, which lets the constructor set the buttons before any lend
    // is loaded.
    return qry_items->Active() ? qry_items->RecordCount() : 0;
}

void TFA_lend_items::Reopen()
{
    // Opening and locating move the cursor. Without this flag the scroll handler could overwrite
    // m_currentItem with the first row before Locate has used it.
    m_loading = true;
    qry_items->Close();
    TFaDataMod::SetParam(*qry_items, QStringLiteral("langid"), TFaDataMod::LangId());
    TFaDataMod::SetParam(*qry_items, QStringLiteral("lendid"), m_owner.lendId);
    qry_items->Open();
    FormatGridColumns(tv_inv_items, m_owner.decimals);
    // Keeps the selection across a reload: with item 7 current, the cursor returns to 7 if it is
    // still listed and otherwise goes to the first row.
    if (Rows() == 0)
        m_currentItem = 0;
    else if (m_currentItem <= 0 || !qry_items->Locate(QStringLiteral("ITEM_ID"), m_currentItem, {}))
        qry_items->First();
    m_loading = false;
    // Scroll events were ignored during the load, so the state of the final row is taken over here
    // once.
    ItemsScrolled();
}

void TFA_lend_items::ReloadLendItems(const TLendItemsOwner &owner)
{
    m_owner = owner;
    Reopen();
}

void TFA_lend_items::ItemsScrolled()
{
    if (m_loading)
        return;
    // With no rows the uninvoiced flag falls back to true; the missing item is conveyed by
    // hasItems and hasCurrent instead.
    if (Rows() == 0) {
        m_currentItem = 0;
        m_uninvoiced = true;
    } else {
        m_currentItem = FaInt(qry_items.get(), "ITEM_ID");
        // One link of the three is enough to make the item invoiced. An invoice line with net 1000
        // and 400 taken back still counts; with the full 1000 taken back the query's strict
        // comparison drops it and the field is null.
        m_uninvoiced = FaField(qry_items.get(), "INV_ITEM_ID").isNull() &&
                       FaField(qry_items.get(), "INT_ITEM_ID").isNull() &&
                       FaField(qry_items.get(), "MOVE_TEMP_ID").isNull();
    }
    UpdateItemButtons();
}

// Must run after each change of the owner data or the current item, because the click methods
// decide by the stored m_buttons. CurrentItemChanged is emitted on every call, even when the
// result is the same.
void TFA_lend_items::UpdateItemButtons()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TLendItemContext c;
    c.lendSaved = m_owner.lendId > 0;
    c.contractState = m_owner.contractState;
    c.lendState = m_owner.lendState;
    c.hasItems = Rows() > 0;
    c.hasCurrent = m_currentItem > 0;
    c.currentUninvoiced = m_uninvoiced;
    // The system parameter is asked for only with a data module and a saved lend; otherwise the
    // flag is false.
    c.invoiceBeforeReturn = dm && c.lendSaved && dm->GetSysParamFlag(QStringLiteral("rent_invoice_before_return"));
    m_buttons = LendItemButtons(c);
    btn_new_inv_item->setEnabled(m_buttons.newItem);
    btn_edit_inv_item->setEnabled(m_buttons.modify);
    btn_view_inv_item->setEnabled(m_buttons.view);
    btn_delete_inv_item->setEnabled(m_buttons.remove);
    emit CurrentItemChanged();
}

void TFA_lend_items::NewItemClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The method is public and can be called without the button, so the state rule is checked here
    // along with the user's right.
    if (!m_buttons.newItem || !dm || !dm->CheckRight(QStringLiteral("rent_billing_new")))
        return;
    TLendItemEdit e;
    e.mode = 0;
    e.lendId = m_owner.lendId;
    e.exportFlag = m_owner.exportFlag;
    e.exportType = m_owner.exportType;
    e.currencyName = m_owner.currencyName;
    // A new item starts with the project and tax code of the lend, while EditItemClick takes both
    // from the item's own row.
    e.projectGuid = m_owner.projectGuid;
    e.decimals = m_owner.decimals;
    e.taxId = m_owner.taxId;
    if (!EditLendBillingItem(e, window()))
        return;
    // Making the new id current before the reload lets Reopen place the cursor on the new item.
    m_currentItem = e.itemId;
    Reopen();
    emit ItemsChanged();
}

// Viewing skips the state rule and the right, but like editing it needs a saved lend and at least
// one row.
void TFA_lend_items::EditItemClick(bool viewOnly)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_owner.lendId <= 0 || Rows() == 0 || !dm)
        return;
    if (!viewOnly && (!m_buttons.modify || !dm->CheckRight(QStringLiteral("rent_billing_edit"))))
        return;
    TZRpcClientDBQuery *q = qry_items.get();
    TLendItemEdit e;
    e.mode = viewOnly ? 2 : 1;
    e.lendId = m_owner.lendId;
    e.itemId = m_currentItem;
    e.maintanceId = FaInt(q, "INVITEM_MAINTANCE_ID");
    e.exportFlag = m_owner.exportFlag;
    e.exportType = m_owner.exportType;
    // The column is a text flag: "Y" and "y" both mean true, any other text false.
    e.onlyValue = FaText(q, "ONLYVALUE").toLower() == u"y";
    e.currencyName = m_owner.currencyName;
    e.projectGuid = FaText(q, "PROJECTGUID");
    e.memo = FaText(q, "MEMO");
    e.description = FaText(q, "DESCRIPTION");
    e.taxRate = FaDecimal(q, "TAX_RATE");
    e.discount = FaDecimal(q, "DISCOUNT");
    e.taxValue = FaDecimal(q, "TAX_VALUE");
    e.value = FaDecimal(q, "VALUE");
    e.quantity = FaDecimal(q, "QUANTITY");
    e.price = FaDecimal(q, "PRICE");
    e.decimals = m_owner.decimals;
    e.kshId = FaInt(q, "KSH_ID");
    e.costcoverId = FaInt(q, "COSTCOVER_ID");
    e.bookId = FaInt(q, "BOOK_ID");
    e.unitId = FaInt(q, "UNIT_ID");
    e.taxId = FaInt(q, "TAX_ID");
    // The dialog works on the values copied into e, not on the query. The list is reloaded even
    // after viewing or cancelling, but ItemsChanged goes out only when something was written.
    const bool written = EditLendBillingItem(e, window());
    Reopen();
    if (written)
        emit ItemsChanged();
}

void TFA_lend_items::DeleteItemClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!m_buttons.remove || m_currentItem <= 0 || !dm || !dm->CheckRight(QStringLiteral("rent_billing_delete")))
        return;
    // Any answer other than Yes leaves the item alone.
    if (AppMessageDlg(LiT(2001084, "Biztosan törli a kijelölt tételt?"), mtConfirmation, TMsgDlgButtons(mbYes) | mbNo,
                      mbNo) != mrYes)
        return;
    FaDataMod()->RunProc(QStringLiteral("FA_DELETE_LEND_ITEM"), {{QStringLiteral("pITEM_ID"), m_currentItem}});
    // The deleted id is cleared so that Reopen goes straight to the first row instead of searching
    // for it.
    m_currentItem = 0;
    Reopen();
    emit ItemsChanged();
}

} // namespace qiro::fleet
