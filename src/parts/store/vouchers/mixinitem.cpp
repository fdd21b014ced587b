/*
 * Builds and runs the window that enters one incoming item of a mixed movement and writes it to
 * the temporary voucher. The constructor fills the fields from the request; choosing a part or a
 * stock then refreshes the unit, locator and free amount. Ok leads to write(), which runs
 * verify(), turns a supplier's part into an article if needed and hands the record to the base
 * form. The window and its base share the caller's request by reference, so a chosen part lands
 * there at once, while quantity, price and locator are copied back only after a successful write.
 * Price-only mode skips verify().
 */
#include "parts/store/vouchers/mixinitem.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/core/mixmoverules.h"
#include "parts/store/vouchers/mixitemparts.h"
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
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

using qiro::parts::PartsText;
namespace md = qiro::masterdata;
namespace inv = qiro::invoicing;

namespace qiro::parts {

// Site 0 lifts the site filter and lists the stocks of every site; the constructor passes it when
// there is no data module. A stock without a store type counts as type 1, both in the filter and
// in the result.
QList<TMixStock> MixMoveSiteStocks(int siteId)
{
    QList<TMixStock> out;
    for (const QVariantMap &row : md::RegisterQueryRows(
             QStringLiteral("select stock_id, code, name, nvl(storetype_id, 1) storetype_id, excise_allowed from stock "
                            "where deleted is null and (site_id = :site or :site = 0) and nvl(storetype_id, 1) in "
                            "(1, 4) order by code"),
             {{QStringLiteral("site"), siteId}})) {
        TMixStock s;
        s.stockId = row.value(QStringLiteral("STOCK_ID")).toInt();
        s.storeType = row.value(QStringLiteral("STORETYPE_ID")).toInt();
        s.text = row.value(QStringLiteral("CODE")).toString() + QStringLiteral(" - ") +
                 row.value(QStringLiteral("NAME")).toString();
        // Whatever non-empty text the column holds marks the stock as an excise one;
        // dbc_stockChange() refuses such stocks.
        s.excise = !row.value(QStringLiteral("EXCISE_ALLOWED")).toString().isEmpty();
        out << s;
    }
    return out;
}

// Sums the worker's rows of store type 2, so several rows for one part add up and no row gives 0.
// An id of 0 or less returns 0 without a query.
double WorkerHolding(int workerId, int articleId)
{
    if (workerId <= 0 || articleId <= 0)
        return 0;
    return md::RegisterQueryRow(QStringLiteral("select nvl(sum(quantyty), 0) q from store where storetype_id = 2 and "
                                               "cus_link_id = :w and art_id = :a"),
                                {{QStringLiteral("w"), workerId}, {QStringLiteral("a"), articleId}})
        .value(QStringLiteral("Q"))
        .toDouble();
}

} // namespace qiro::parts

// The base form gets references to fields of the same request that m_args refers to, so a change
// to m_partId there is seen here as m_args.partId. The request must outlive the window.
Tmix_in_item_frm::Tmix_in_item_frm(TMixedMoveReceiptItem &args, QWidget *owner)
    : TMixItemForm(args.partId, args.unitId, args.tempId, args.next, owner), m_args(args)
{
    SetName(QStringLiteral("mix_in_item_frm"));
    setWindowTitle(PartsText(1003025, "Mixed moves item"));
    Tdata_mod *dm = Tdata_mod::Instance();
    qiro::parts::MixSetUpScanner(this);
    m_loading = true;

    createPartFields(PartsText(1001039, "Név szerint"));
    e_unit = new QLineEdit(this);
    e_unit->setObjectName(QStringLiteral("e_unit"));
    e_unit->setReadOnly(true);
    ne_price = qiro::parts::MixNumEdit(this, "ne_price", 2);
    dbc_stock = new QComboBox(this);
    qiro::invoicing::MarkRequired(dbc_stock);
    dbc_stock->setObjectName(QStringLiteral("dbc_stock"));
    e_loc = new QLineEdit(this);
    e_loc->setObjectName(QStringLiteral("e_loc"));
    // A limit of 0 or less means none is set, and the edit then keeps its default length.
    if (dm && dm->GetSysParamInt(QStringLiteral("max_locator_length")) > 0)
        e_loc->setMaxLength(dm->GetSysParamInt(QStringLiteral("max_locator_length")));
    createItemFields(PartsText(1003472, "Parts data"));
    createButtons();

    QHBoxLayout *partRow = this->partRow();
    auto *quantityRow = new QHBoxLayout;
    quantityRow->addWidget(ne_q, 1);
    quantityRow->addWidget(e_unit);
    auto *form = new QFormLayout;
    form->addRow(PartsText(1003001, "Item num."), ne_item_no);
    form->addRow(PartsText(1003002, "Article"), partRow);
    form->addRow(PartsText(1003133, "Store"), dbc_stock);
    form->addRow(PartsText(1004384, "Locator"), e_loc);
    form->addRow(PartsText(1003005, "Quantity"), quantityRow);
    form->addRow(PartsText(1003004, "Netto price"), ne_price);
    QVBoxLayout *body = finishForm(form);
    body->addWidget(gb_partdata);
    inv::LayOutFormAndButtons(this, body, bOk, bCancel);

    // The item types of incoming movements.
    qiro::parts::MixFillItemTypes(dbc_booktype, 1);
    // Movement types 7 and 8 need an item type; other movements show the box only when the item
    // already carries one. The visibility matters later, since itemTypeChosen() demands a choice
    // only while the box is visible.
    const bool typeShown = args.moveType == 7 || args.moveType == 8 || args.itemType > 0;
    dbc_booktype->setVisible(typeShown);
    if (QWidget *label = form->labelForField(dbc_booktype))
        label->setVisible(typeShown);
    // findData gives -1 for a type that is not in the list, which would leave the box without a
    // current entry; max turns that into entry 0, the empty one.
    dbc_booktype->setCurrentIndex(std::max(0, dbc_booktype->findData(args.itemType)));

    // The stocks of the site; shown, with the price, only for the stock kinds.
    const bool stockKind = args.destinationStoreType == 0 || args.destinationStoreType == 1 ||
                           args.destinationStoreType == 4;
    // The empty entry carries id 0, which chosenStock() returns and verify() reads as no stock
    // chosen.
    dbc_stock->addItem(QString(), 0);
    for (const qiro::parts::TMixStock &s : qiro::parts::MixMoveSiteStocks(dm ? dm->OwnSiteData().id : 0)) {
        dbc_stock->addItem(s.text, s.stockId);
        // The store type and the excise flag travel with the entry in two extra roles, so
        // chosenStoreType() and dbc_stockChange() need no further query.
        dbc_stock->setItemData(dbc_stock->count() - 1, s.storeType, Qt::UserRole + 1);
        dbc_stock->setItemData(dbc_stock->count() - 1, s.excise, Qt::UserRole + 2);
    }
    dbc_stock->setCurrentIndex(std::max(0, dbc_stock->findData(args.stockId)));
    dbc_stock->setVisible(stockKind);
    if (QWidget *label = form->labelForField(dbc_stock))
        label->setVisible(stockKind);
    // For other destinations the price stays locked, and verify() asks for a price only while the
    // field is enabled.
    ne_price->setEnabled(stockKind);

    fillPartFields(args.itemNo, args.partText, args.memo, args.quantity, args.price);
    e_unit->setText(args.unitName);
    e_loc->setText(args.locator);
    // Changing an item: its own quantity is free again.
    ne_freesum->SetValue(args.freeStock + (args.tempId > 0 && workerReturn() ? std::abs(args.quantity) : 0));
    // Price-only mode locks the same fields as read-only mode but leaves the price open, as that
    // is what it changes.
    if (args.readOnly || args.priceOnly)
        for (QWidget *w : std::initializer_list<QWidget *>{ce_part, dbc_stock, e_loc, ne_q})
            w->setEnabled(false);
    m_loading = false;

    // The handlers are connected once the fields hold their starting values, so filling them
    // cannot set off a part lookup.
    connectPartFields();
    e_loc->installEventFilter(this);
    // setText does not emit textEdited, so writing the upper-case text back does not call this
    // handler again. It does move the cursor to the end, hence the saved position, which lets the
    // user type in the middle of a locator.
    connect(e_loc, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int at = e_loc->cursorPosition();
        e_loc->setText(text.toUpper());
        e_loc->setCursorPosition(at);
    });
    // The activated signal comes from the user's choice only, so setting the index in code, as the
    // constructor and dbc_stockChange() do, does not start the handler.
    connect(dbc_stock, &QComboBox::activated, this, [this] { dbc_stockChange(); });
    FinishCreate();
    if (args.priceOnly)
        ne_price->setFocus();
    else
        (args.partId > 0 ? static_cast<QWidget *>(ne_q) : ce_part)->setFocus();
}

Tmix_in_item_frm::~Tmix_in_item_frm() = default;

bool Tmix_in_item_frm::workerReturn() const
{
    return m_args.workerId > 0;
}

int Tmix_in_item_frm::chosenStock() const
{
    return dbc_stock->currentData().toInt();
}

// With the stock box hidden the request's own destination type applies. With the box shown the
// type comes from the chosen stock, and is 0 until one is chosen.
int Tmix_in_item_frm::chosenStoreType() const
{
    if (!dbc_stock->isVisible())
        return m_args.destinationStoreType;
    return chosenStock() > 0 ? dbc_stock->currentData(Qt::UserRole + 1).toInt() : 0;
}

QWidget *Tmix_in_item_frm::fieldAfterScan() const
{
    return dbc_stock->isVisible() && dbc_stock->isEnabled() ? static_cast<QWidget *>(dbc_stock) : ne_q;
}

// Looks up the part through selectPart(), then refreshes what depends on it. The chosen stock goes
// along in the context, and a scanned part is handled just like a typed one.
void Tmix_in_item_frm::ce_partButtonClick(bool scanned)
{
    Q_UNUSED(scanned);
    TItemFormContext ctx;
    ctx.stockId = chosenStock();
    if (!selectPart(ctx))
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    // selectPart() returns true once the lookup has run, even if nothing was found, so the ids
    // have to be tested here.
    if (m_args.partId <= 0 && m_supplierPartId <= 0)
        return;
    e_unit->setText(dm->GetArtUnitName(m_args.unitId, dm->GetDefLangIndex() + 1));
    // The previous part may have locked its locator, so the field is opened again before
    // dbc_stockChange() decides for the new part.
    e_loc->setEnabled(!(m_args.readOnly || m_args.priceOnly));
    // A worker's return is limited by what he holds, not by the stock, and dbc_stockChange()
    // leaves that mode before it reads any amount.
    if (workerReturn())
        ne_freesum->SetValue(qiro::parts::WorkerHolding(m_args.workerId, m_args.partId));
    else
        dbc_stockChange();
}

// Refuses an excise stock by going back to the empty entry. For another stock it takes the part's
// locator there and lowers the free amount if needed.
void Tmix_in_item_frm::dbc_stockChange()
{
    if (m_loading)
        return;
    if (chosenStock() > 0 && dbc_stock->currentData(Qt::UserRole + 2).toBool()) {
        AppMessageDlg(PartsText(1012842, "Jövedéki raktárba nem vehető fel tétel!"), mtWarning, mbOK);
        dbc_stock->setCurrentIndex(0);
        return;
    }
    if (m_args.partId <= 0 || workerReturn())
        return;
    const QList<QVariantMap> rows = md::RegisterQueryRows(
        QStringLiteral("select location, quantyty from store where art_id = :artid and stock_id = :stid and "
                       "storetype_id in (1, 4) order by store_id"),
        {{QStringLiteral("artid"), m_args.partId}, {QStringLiteral("stid"), chosenStock()}});
    // A part with no row in this stock leaves the typed locator and the free amount as they are.
    if (rows.isEmpty())
        return;
    // With several rows the one with the lowest store_id decides, for both locator and quantity.
    const QVariantMap &row = rows.first();
    e_loc->setText(row.value(QStringLiteral("LOCATION")).toString());
    const double onHand = row.value(QStringLiteral("QUANTYTY")).toDouble();
    // A part on hand keeps its locator.
    e_loc->setEnabled(!(m_args.readOnly || m_args.priceOnly) && (onHand == 0 || e_loc->text().isEmpty()));
    // The amount is only ever lowered here: a free sum of 10 with 4 on hand becomes 4, while 3
    // with 4 on hand stays 3.
    if (ne_freesum->Value() > onHand)
        ne_freesum->SetValue(onHand);
}

// Runs the checks in turn and stops at the first that fails, after which write() saves nothing.
// The locator query comes after the simple field checks, so it runs only when those have passed.
bool Tmix_in_item_frm::verify()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!itemTypeChosen())
        return false;
    if (m_args.partId <= 0 && m_supplierPartId <= 0) {
        qiro::parts::MixWarn(1003456, "Ismeretlen cikk!", ce_part);
        return false;
    }
    const int stock = chosenStock();
    // A supplier's part has no article id until write() resolves it, so these two article checks
    // are left out for it.
    if (m_args.partId > 0 && stock > 0) {
        if (!dm->CheckArtGroupStock(m_args.partId, stock))
            return false;
        // The text up to the first space is taken as the part number, so "AB12 Oil filter" passes
        // on "AB12".
        if (!dm->CheckExciseStockArticle(m_args.partId, stock, ce_part->text().section(u' ', 0, 0),
                                         dbc_stock->currentText()))
            return false;
    }
    // The sign of the entry is ignored, so -3 counts as 3; write() sets the sign itself. A return
    // may exceed the held amount by a rounding margin: with 5 held, 5.0004 passes and 5.001 is
    // refused.
    const double q = std::abs(ne_q->Value());
    if (q == 0 || (workerReturn() && q > ne_freesum->Value() + 0.0005)) {
        qiro::parts::MixWarn(1004387, "Mennyiség kötelező!", ne_q);
        return false;
    }
    const QString locator = e_loc->text().trimmed();
    // A locked locator belongs to a part on hand and cannot be typed, so neither locator rule
    // applies to it.
    if (dm->GetSysParamFlag(QStringLiteral("need_locator")) && e_loc->isEnabled() && locator.isEmpty()) {
        qiro::parts::MixWarn(1011555, "A lokátor megadása kötelező!", e_loc);
        return false;
    }
    if (dm->GetSysParamFlag(QStringLiteral("unique_locator")) && e_loc->isEnabled() && !locator.isEmpty()) {
        // Who lies at the locator: a stocked article, else one a temporary item brings there.
        const QList<QVariantMap> rows = md::RegisterQueryRows(
            QStringLiteral("select s.art_id, a.art_number, s.quantyty, 0 x from store s, article a where "
                           "a.art_id = s.art_id and s.stock_id = :STOCKID and s.location = :LOCATOR and s.art_id <> "
                           ":ARTID union all select t.art_id, a.art_number, 0 quantyty, 1 x from move_temp_item t, "
                           "article a where a.art_id = t.art_id and t.to_type = 1 and t.to_id = :STOCKID and "
                           "t.locator1 = :LOCATOR and t.deleted is null and t.art_id <> :ARTID order by 4, 3 desc"),
            {{QStringLiteral("STOCKID"), stock}, {QStringLiteral("LOCATOR"), locator},
             {QStringLiteral("ARTID"), m_args.partId}});
        if (!rows.isEmpty()) {
            const QVariantMap &r = rows.first();
            QString number = r.value(QStringLiteral("ART_NUMBER")).toString();
            if (r.value(QStringLiteral("X")).toInt() == 1)
                number += QStringLiteral(" (") + PartsText(1011661, "rögzítés alatt álló bizonylaton") + u')';
            // Another article with stock on the locator blocks the save. One with none left, or
            // one from a temporary item, whose quantity is selected as 0, only raises the question
            // below, where No is the default.
            if (r.value(QStringLiteral("QUANTYTY")).toDouble() > 0) {
                AppMessageDlg(
                    FormatB(PartsText(1004737, "A lokátoron másik cikk van készleten: %s"), {number}),
                    mtWarning, mbOK);
                e_loc->setFocus();
                return false;
            }
            if (AppMessageDlg(
                    FormatB(PartsText(1011639, "A lokátor a(z) %s cikkhez tartozik. Folytatja?"), {number}),
                    mtConfirmation, mbYes | mbNo, mbNo) != mrYes) {
                e_loc->setFocus();
                return false;
            }
        }
    }
    if (dbc_stock->isVisible()) {
        if (stock <= 0) {
            qiro::parts::MixWarn(1004423, "Raktár megadása kötelező!", dbc_stock);
            return false;
        }
        // A result of 1 stops the save and sends the user back to the locator; other results let
        // it go on.
        if (dm->CheckInventoryLocationBusy(stock, locator) == 1) {
            e_loc->setFocus();
            return false;
        }
    }
    if (ne_price->isEnabled() && ne_price->Value() == 0) {
        qiro::parts::MixWarn(1004419, "Egységár megadása kötelező!", ne_price);
        return false;
    }
    return true;
}

// Returns true only when the data has been written. Price-only mode comes first because its other
// fields are locked and need no checks.
bool Tmix_in_item_frm::write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    if (m_args.priceOnly) {
        const int book = dbc_booktype->currentData().toInt();
        md::RunRegisterProc(QStringLiteral("MIXMOVE_SET_PRICE"),
                            {{QStringLiteral("pid"), m_args.tempId},
                             {QStringLiteral("price"), ne_price->Value()},
                             {QStringLiteral("bookid"), book > 0 ? QVariant(book) : QVariant()},
                             {QStringLiteral("artid"), m_args.partId}},
                            {});
        m_args.price = ne_price->Value();
        return true;
    }
    if (!verify())
        return false;
    if (m_args.partId <= 0) {
        int discountId = 0, marketingDiscountId = 0;
        // A part known only by its supplier id gets its article id here, after the checks and
        // before the record is built, which needs that id. A failure resets the id to 0, so the
        // part still counts as unresolved.
        m_args.partId = dm->ResolveItemArticle(m_supplierPartId, 0, ce_part->text().section(u' ', 0, 0), nullptr,
                                               discountId, marketingDiscountId);
        if (m_args.partId <= 0) {
            m_args.partId = 0;
            return false;
        }
    }
    const double q = std::abs(ne_q->Value());
    TMoveTempItem item;
    item.itemNo = ne_item_no->value();
    item.partId = m_args.partId;
    const int book = dbc_booktype->currentData().toInt();
    item.arvId = book > 0 ? book : 0;
    item.description = dm->GetArticleName(m_args.partId, dm->GetDefLangIndex() + 1);
    item.qMultiplayer = 1;
    item.locator1 = e_loc->text().trimmed();
    item.price = ne_price->Value();
    item.currPrice = ne_price->Value();
    item.memo = e_memo->text();
    item.unitId = m_args.unitId;
    item.mayReturnVat = true;
    if (workerReturn()) {
        // Back from the worker into the chosen stock.
        item.fromType = chosenStoreType();
        item.fromId = chosenStock();
        item.toType = 2;
        item.toId = m_args.workerId;
        item.quantity = -q;
    } else {
        item.toType = chosenStoreType();
        // Without a visible stock box the destination is the one the caller gave.
        item.toId = dbc_stock->isVisible() ? chosenStock() : m_args.destinationId;
        item.quantity = q;
    }
    if (!writeItem(m_args.tempHeadId, item))
        return false;
    // Copied back only after the write, so a refused one leaves these request values as they were.
    // The quantity keeps its sign, which is negative for a return.
    m_args.quantity = item.quantity;
    m_args.price = item.price;
    m_args.locator = item.locator1;
    m_args.stockId = chosenStock();
    m_args.itemType = item.arvId;
    return true;
}

void Tmix_in_item_frm::bOkClick()
{
    inv::WriteAndAccept(this, [this] { return write(); });
}

bool EditMixedMoveInItem(TMixedMoveReceiptItem &request)
{
    // The flag is cleared before and after a window that was not accepted, so a true value left
    // from an earlier call cannot make the caller open another item.
    request.next = false;
    Tmix_in_item_frm form(request, request.owner ? request.owner : QApplication::activeWindow());
    const bool saved = form.exec() == QDialog::Accepted;
    if (!saved)
        request.next = false;
    return saved;
}
