/*
 * Edits one outgoing item of a mixed movement: the user picks an article, a stock row to take it
 * from and a quantity, and the result goes to the temporary voucher. EditMixedMoveOutItem runs the
 * dialog on the caller's request, which the form holds by reference and changes in place. loadRows
 * fills the grid for the current article and unit, and takePosition copies the chosen row into the
 * request's source and the m_row fields. verify and write work from those copies, so a change of
 * article or unit must be followed by loadRows.
 */
#include "parts/store/vouchers/mixoutitem.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/lineeditwidgets.h"
#include "parts/common/partsquery.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/core/mixmoverules.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/partselection.h"
#include "shell/shareddatamod.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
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

namespace {

// The article's stock rows at the own site that may be issued: the user's stores of the
// session's brand outside excise stores, or a customer's consignment rows; quantities in
// the chosen unit.
QStringList moRowsSql()
{
    // The order by counts columns, and 6 is stockname, so a column added before it would change
    // the sorting. With storetype 3 only type 3 rows of :cusid come back; with another value, null
    // included, only types 1 and 4. A row whose stock has no site, or that has no stock at all, is
    // judged by its own site_id.
    return {
        QStringLiteral("select st.stock_id, st.storetype_id, st.cus_id, st.location,"),
        QStringLiteral("       artunit_quantity(st.art_id, :unitid, st.quantyty) quantyty,"),
        QStringLiteral("       trim(nvl(nvl(paramsname('STOCK', :langid, st.stock_id), s.name), '') || ' ' ||"),
        QStringLiteral("            nvl(c.cus_name, '')) stockname"),
        QStringLiteral("  from store st left join stock s on s.stock_id = st.stock_id"),
        QStringLiteral("       left join customer c on c.cus_id = st.cus_id"),
        QStringLiteral(" where st.art_id = :artid and st.quantyty > 0 and nvl(s.site_id, st.site_id) = :site"),
        QStringLiteral("   and ((nvl(:storetype, 0) = 3 and st.storetype_id = 3 and st.cus_id = :cusid)"),
        QStringLiteral("        or (nvl(:storetype, 0) <> 3 and st.storetype_id in (1, 4) and s.deleted is null"),
        QStringLiteral("            and is_stock_brand(st.stock_id) is not null and s.excise_allowed is null"),
        QStringLiteral("            and get_sm_right(null, 'STOCK', st.stock_id, get_aktusr_id, null) > 0))"),
        QStringLiteral(" order by st.storetype_id, 6"),
    };
}

// What the article has at a place of the given type (a store, a worker, a customer).
double moStockAtPlace(int articleId, int storeType, int placeId)
{
    if (articleId <= 0 || storeType <= 0 || placeId <= 0)
        return 0;
    // The type decides which column the place id is compared with: 1 and 4 use stock_id, 2 uses
    // cus_link_id, the rest cus_id. Type 2 with id 15 sums the rows whose cus_link_id is 15.
    // Without rows the nvl gives 0.
    return md::RegisterQueryRow(
               QStringLiteral("select nvl(sum(quantyty), 0) q from store where art_id = :a and storetype_id = :t and "
                              "((:t in (1, 4) and stock_id = :p) or (:t = 2 and cus_link_id = :p) or (:t not in (1, 2, "
                              "4) and cus_id = :p))"),
               {{QStringLiteral("a"), articleId}, {QStringLiteral("t"), storeType}, {QStringLiteral("p"), placeId}})
        .value(QStringLiteral("Q"))
        .toDouble();
}

} // namespace

Tmixmove_item_frm::Tmixmove_item_frm(TMixedMoveIssueItem &args, QWidget *owner)
    : TMixItemForm(args.partId, args.unitId, args.tempId, args.next, owner), m_args(args)
{
    SetName(QStringLiteral("mixmove_item_frm"));
    setWindowTitle(PartsText(1003025, "Mixed moves item"));
    Tdata_mod *dm = Tdata_mod::Instance();
    qiro::parts::MixSetUpScanner(this);
    m_loading = true;
    m_rows = NewPartsQuery(this, m_source);

    createPartFields(PartsText(1001039, "Név szerint"));
    dbc_unit = qiro::parts::LineUnitCombo(this);
    ne_price = qiro::parts::MixNumEdit(this, "ne_price", 2);
    ne_price->setEnabled(false);
    ne_other = qiro::parts::MixNumEdit(this, "ne_other", 3);
    ne_other->setEnabled(false);
    createItemFields(PartsText(1003472, "Parts data"));
    tv = qiro::parts::MixStockGrid(this, grid, m_source.get(), false, true);
    createButtons();

    QHBoxLayout *partRow = this->partRow();
    auto *quantityRow = new QHBoxLayout;
    quantityRow->addWidget(ne_q, 1);
    quantityRow->addWidget(dbc_unit);
    auto *form = new QFormLayout;
    form->addRow(PartsText(1003001, "Item num."), ne_item_no);
    form->addRow(PartsText(1003002, "Article"), partRow);
    form->addRow(PartsText(1003005, "Quantity"), quantityRow);
    form->addRow(PartsText(1003004, "Netto price"), ne_price);
    form->addRow(PartsText(1004416, "Other store"), ne_other);
    QVBoxLayout *body = finishForm(form);
    body->addWidget(grid, 1);
    body->addWidget(gb_partdata);
    inv::LayOutFormAndButtons(this, body, bOk, bCancel);

    // The purchase price only for those who may see it.
    const bool priceShown = HasRight(QStringLiteral("can_view_beszerzar"), false);
    // Hiding does not empty the field: write still takes the item's price from it, also for a user
    // who may not see it.
    ne_price->setVisible(priceShown);
    if (QWidget *label = form->labelForField(ne_price))
        label->setVisible(priceShown);

    // The item types of outgoing movements.
    qiro::parts::MixFillItemTypes(dbc_booktype, 2);
    const bool typeShown = args.moveType == 7 || args.moveType == 8 || args.bookingCode > 0;
    dbc_booktype->setVisible(typeShown);
    if (QWidget *label = form->labelForField(dbc_booktype))
        label->setVisible(typeShown);
    // findData gives -1 for a code that is not in the list, and the max turns that into the first
    // entry.
    dbc_booktype->setCurrentIndex(std::max(0, dbc_booktype->findData(args.bookingCode)));

    fillPartFields(args.itemNo, args.partText, args.memo, args.quantity, args.price);
    ne_freesum->SetValue(qiro::parts::MixIssueFreeStock(args.freeStock, args.quantity, args.tempId > 0));
    if (dm && args.partId > 0) {
        dm->OpenArtUnits(args.partId, 0, QString());
        dbc_unit->SetKeyValue(args.unitId > 0 ? QVariant(args.unitId) : QVariant());
        loadRows();
        if (args.partnerType > 0)
            ne_other->SetValue(moStockAtPlace(args.partId, args.partnerType, args.partnerId));
    }
    m_loading = false;

    // Connected only after the filling, so the starting values do not count as the user's changes.
    connectPartFields();
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            takeRow();
    });
    connect(dbc_unit, &TZDBLookupControl::OnKeyValueChanged, this, [this] { unitChanged(); });
    connect(ne_q, &TZCustomNumEdit::OnExit, this, [this] { ne_qExit(); });
    FinishCreate();
    (args.partId > 0 ? static_cast<QWidget *>(ne_q) : ce_part)->setFocus();
}

Tmixmove_item_frm::~Tmixmove_item_frm() = default;

// Turns the grid's row number into the query's position, as the two can differ once the grid is
// sorted. With no focused row the earlier choice stays.
void Tmixmove_item_frm::takeRow()
{
    const int r = tv->FocusedRowIndex();
    if (r >= 0 && r < tv->RowCount())
        takePosition(tv->RowPosition(r));
}

// Makes the row at this position of the query the item's source. A negative position, a closed
// query or a missing field gives empty values, so takePosition(-1) clears the choice: source 0/0,
// quantity 0, no location.
void Tmixmove_item_frm::takePosition(int position)
{
    const auto value = [this, position](const char *field) {
        const TField *f = m_rows->Active() ? m_rows->FindField(QLatin1String(field)) : nullptr;
        return position >= 0 && f ? m_rows->ValueAt(position, f) : QVariant();
    };
    const int stock = value("STOCK_ID").toInt();
    const int customer = value("CUS_ID").toInt();
    // A stock id wins over a customer id. A row with stock 12 and type 1 gives source 1/12; one
    // with no stock, customer 57 and type 3 gives 3/57.
    m_args.sourceType = stock > 0 || customer > 0 ? value("STORETYPE_ID").toInt() : 0;
    m_args.sourceId = stock > 0 ? stock : customer;
    m_rowStock = stock;
    m_rowQuantity = value("QUANTYTY").toDouble();
    m_rowLocation = value("LOCATION").toString();
    m_rowStockName = value("STOCKNAME").toString();
}

// Reloads the stock rows for the request's article and unit and chooses one again. The request's
// source type also selects the branch of the SQL, so it is bound before takePosition replaces it.
void Tmixmove_item_frm::loadRows()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_rows->Close();
    if (!dm || m_args.partId <= 0)
        return;
    // The old value is kept because the constructor calls this with the flag already set, and
    // clearing it here would end that loading phase too early.
    const bool was = m_loading;
    m_loading = true;
    const int unit = dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue().toInt() : m_args.unitId;
    m_rows->SetSql(moRowsSql());
    md::SetRegisterParam(*m_rows, QStringLiteral("langid"), dm->GetDefLangIndex() + 1);
    md::SetRegisterParam(*m_rows, QStringLiteral("artid"), m_args.partId);
    md::SetRegisterParam(*m_rows, QStringLiteral("unitid"), unit);
    md::SetRegisterParam(*m_rows, QStringLiteral("storetype"), m_args.sourceType);
    md::SetRegisterParam(*m_rows, QStringLiteral("cusid"), m_args.sourceType == 3 ? QVariant(m_args.customerId) : QVariant(0));
    md::SetRegisterParam(*m_rows, QStringLiteral("site"), dm->OwnSiteData().id);
    try {
        m_rows->Open();
    } catch (const std::exception &e) {
        md::ShowRegisterError(this, e);
    }
    // The row to start from: the caller's, else the default store's, else the first.
    const int type = m_args.sourceType, id = m_args.sourceId;
    const int count = m_rows->Active() ? m_rows->RecordCount() : 0;
    int wanted = count > 0 ? 0 : -1;
    // The first match wins. Rows of stores 5, 8 and 12, with 8 as def_store and no source given,
    // start at position 1. On a reload the source is the row chosen before, so the same store is
    // found again if it is still listed.
    for (int position = 0; position < count; ++position) {
        const int stock = m_rows->ValueAt(position, m_rows->FindField(QStringLiteral("STOCK_ID"))).toInt();
        const int customer = m_rows->ValueAt(position, m_rows->FindField(QStringLiteral("CUS_ID"))).toInt();
        const bool match = (type <= 0 || id <= 0) ? stock == dm->GetSysParamInt(QStringLiteral("def_store"))
                           : (type == 1 || type == 4) ? stock == id
                           : (type == 3 || type == 6) ? customer == id
                                                      : false;
        if (match) {
            wanted = position;
            break;
        }
    }
    // Called directly, because m_loading mutes the focus change below and takeRow will not run for
    // it.
    takePosition(wanted);
    for (int r = 0; wanted >= 0 && r < tv->RowCount(); ++r)
        if (tv->RowPosition(r) == wanted)
            tv->SetFocusedRowIndex(r);
    m_loading = was;
}

void Tmixmove_item_frm::unitChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int unit = qiro::parts::ChangedLineUnit(m_loading, dbc_unit, m_args.unitId);
    if (!dm || unit <= 0)
        return;
    m_loading = true;
    // The request must still hold the old unit here, as the conversion is given both the old and
    // the new one. loadRows comes after the new unit is stored, since the row quantities arrive
    // from the server already converted.
    dm->ApplyUnitChangeToItemEdits(m_args.partId, m_args.unitId, unit, ne_q, nullptr, ne_freesum);
    m_loading = false;
    m_args.unitId = unit;
    loadRows();
}

void Tmixmove_item_frm::closeEvent(QCloseEvent *event)
{
    m_rows->Close();
    TMixItemForm::closeEvent(event);
}

void Tmixmove_item_frm::ce_partButtonClick()
{
    TItemFormContext ctx;
    ctx.unitLookup = dbc_unit;
    ctx.customerId = m_args.customerId;
    if (!selectPart(ctx))
        return;
    // Both steps read the article from the request, so they follow a successful selectPart; when
    // that returns false, the shown stock stays as it was.
    loadRows();
    ne_other->SetValue(m_args.partId > 0 && m_args.partnerType > 0
                           ? moStockAtPlace(m_args.partId, m_args.partnerType, m_args.partnerId)
                           : 0);
}

void Tmixmove_item_frm::ne_qExit()
{
    if (m_loading)
        return;
    QWidget *next = QApplication::focusWidget();
    // Going to Cancel or to the grid brings no warning: the user is giving up or may be about to
    // pick another stock row.
    if (next == bCancel || next == tv)
        return;
    ne_q->SetValue(std::abs(ne_q->Value()));
    // On the way to OK its own check tells it once.
    if (next == bOk)
        return;
    const int type = m_args.sourceType;
    if (!qiro::parts::MixIssueQuantityFits(ne_q->Value(), m_rowQuantity, ne_freesum->Value(),
                                           type == 1 || type == 6))
        qiro::parts::MixWarn(1004387, "Mennyiség kötelező!", ne_q);
}

bool Tmixmove_item_frm::verify()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!itemTypeChosen())
        return false;
    if (m_args.partId <= 0) {
        qiro::parts::MixWarn(1003456, "Ismeretlen cikk!", ce_part);
        return false;
    }
    const int stock = m_rowStock;
    // The article text is split at its first space: the excise check gets "AB12" of "AB12 Oil
    // filter", while write stores "Oil filter" as the description.
    if (!dm->CheckArtGroupStock(m_args.partId, stock) ||
        !dm->CheckExciseStockArticle(m_args.partId, stock, ce_part->text().section(u' ', 0, 0),
                                     m_rowStockName))
        return false;
    if (!qiro::parts::MixIssueQuantityFits(ne_q->Value(), m_rowQuantity, ne_freesum->Value(),
                                           m_args.sourceType == 1)) {
        qiro::parts::MixWarn(1004387, "Mennyiség kötelező!", ne_q);
        return false;
    }
    // Only store rows, types 1 and 4, are checked for a busy location; consignment rows pass
    // without it.
    if ((m_args.sourceType == 1 || m_args.sourceType == 4) &&
        dm->CheckInventoryLocationBusy(stock, m_rowLocation) == 1)
        return false;
    return true;
}

bool Tmixmove_item_frm::write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !verify())
        return false;
    TMoveTempItem item;
    item.itemNo = ne_item_no->value();
    item.partId = m_args.partId;
    const int book = dbc_booktype->currentData().toInt();
    item.arvId = book > 0 ? book : 0;
    const QString text = ce_part->text();
    item.description = text.contains(u' ') ? text.section(u' ', 1) : QString();
    item.quantity = std::abs(ne_q->Value());
    item.qMultiplayer = 1;
    item.locator = m_rowLocation;
    item.price = ne_price->Value();
    item.currPrice = ne_price->Value();
    item.memo = e_memo->text();
    item.fromType = m_args.sourceType;
    item.fromId = m_args.sourceId;
    item.toType = m_args.partnerType;
    item.toId = m_args.partnerId;
    item.unitId = dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue().toInt() : m_args.unitId;
    item.mayReturnVat = true;
    // Quantity, locator and booking code go back to the request only after the item is written, so
    // a failed write leaves them as they were.
    if (!writeItem(m_args.tempHeadId, item))
        return false;
    m_args.quantity = item.quantity;
    m_args.locator = item.locator;
    m_args.unitId = item.unitId;
    m_args.bookingCode = item.arvId;
    return true;
}

void Tmixmove_item_frm::bOkClick()
{
    inv::WriteAndAccept(this, [this] { return write(); });
}

// The request is worked on in place. Its source and unit follow the user's choices even if the
// dialog is then cancelled, so they count only when this returns true. The next flag is cleared
// before the dialog and again unless it was accepted, so it cannot be true for an unsaved item.
bool EditMixedMoveOutItem(TMixedMoveIssueItem &request)
{
    request.next = false;
    Tmixmove_item_frm form(request, request.owner ? request.owner : QApplication::activeWindow());
    const bool saved = form.exec() == QDialog::Accepted;
    if (!saved)
        request.next = false;
    return saved;
}
