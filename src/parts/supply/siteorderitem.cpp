/*
 * Runs the modal dialog for one site order line, a part with its quantity, and writes it to the
 * temporary voucher. The constructor fills the controls from the request, and the part lookup and
 * unit change then adjust the price, unit and free stock shown. Writing checks the input first,
 * gives a catalogue part its article id if it has none, and stores the line under the request's
 * temporary head. The request carries data both ways: the article id is shared with the base class
 * by address, and the line id, quantity, unit and memo are set only after a successful write.
 */
#include "parts/supply/siteorderitem.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "invoicing/invoicingwidgets.h"
#include "parts/common/partstext.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "shell/datamod.h"
#include "shell/sessionrecords.h"
#include "shell/tempvoucherrecords.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using qiro::parts::PartsText;
namespace inv = qiro::invoicing;
using qiro::workshop::WsLangId;

namespace {

// The kind of a site order line on the temporary voucher.
constexpr int kSiteOrderItemKind = 3;

} // namespace

// The base class receives the address of args.articleId, so the request must outlive the dialog.
Tsite_order_item_frm::Tsite_order_item_frm(TSiteOrderItemEdit &args, QWidget *owner)
    : TOrderItemForm(QStringLiteral("site_order_item_frm"), &args.articleId, &m_noProject, owner), m_args(args)
{
    setWindowTitle(PartsText(1003034, "Seat order item"));
    Tdata_mod *dm = Tdata_mod::Instance();
    m_loading = true;
    e_item_no = new QLineEdit(this);
    e_item_no->setObjectName(QStringLiteral("e_item_no"));
    e_item_no->setReadOnly(true);
    gb_partdata = new QGroupBox(PartsText(1003472, "Parts data"), this);
    ne_open = qiro::parts::MixNumEdit(gb_partdata, "ne_open", 3);
    ne_free = qiro::parts::MixNumEdit(gb_partdata, "ne_free", 3);
    // The price is shown, never typed: the lookup and the order line bring it.
    for (TZCustomNumEdit *e : {ne_price, ne_open, ne_free})
        e->SetReadOnly(true);
    b_memo->setVisible(false);
    auto *form = new QFormLayout;
    form->addRow(PartsText(1003001, "Item num."), e_item_no);
    form->addRow(PartsText(1003002, "Article"), partRow());
    form->addRow(PartsText(1003003, "Memo"), memoRow());
    form->addRow(PartsText(1003005, "Quantity"), quantityRow());
    auto *partData = new QFormLayout(gb_partdata);
    partData->addRow(PartsText(1003004, "Netto price"), ne_price);
    partData->addRow(PartsText(0, "Nyitott menny."), ne_open);
    partData->addRow(PartsText(0, "Szabad készlet"), ne_free);
    auto *body = new QVBoxLayout;
    body->addLayout(form);
    body->addWidget(gb_partdata);
    inv::LayOutFormAndButtons(this, body, bOk, bCancel);
    // A site order line is a part and its quantity.
    inv::MarkRequired(ce_part);
    inv::MarkRequired(ne_q);

    e_item_no->setText(QString::number(args.itemNo));
    ce_part->setText(args.partText);
    m_memo->setPlainText(args.memo);
    ne_price->SetValue(args.price);
    ne_q->SetValue(args.quantity);
    ne_open->SetValue(args.openQuantity);
    ne_free->SetValue(args.freeStock);
    // The unit list is opened for the article before its key is set. A request without a positive
    // unit id gets an empty key, so no unit is preselected.
    if (dm && args.articleId > 0) {
        dm->OpenArtUnits(args.articleId, 0, QString());
        dbc_unit->SetKeyValue(args.unitId > 0 ? QVariant(args.unitId) : QVariant());
    }
    m_loading = false;

    // Signals are connected only after the fields are filled; otherwise setting the stored unit
    // above would already run applyUnitChange on a line the user has not touched.
    connectShared();
    connect(dbc_unit, &TZDBLookupControl::OnKeyValueChanged, this,
            [this] { applyUnitChange(m_args.unitId, ne_free); });
    FinishCreate();
    // With the part already known only the quantity is left to enter, so the focus skips the part
    // field.
    if (m_args.articleId > 0)
        ne_q->setFocus();
    else
        ce_part->setFocus();
}

Tsite_order_item_frm::~Tsite_order_item_frm() = default;

// unit stays 0 when the lookup brings none, and the request then keeps its earlier unit id.
void Tsite_order_item_frm::ce_partButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    int unit = 0;
    lookUpPart(2, dm->GetSysParamInt(QStringLiteral("supplier_price")), ne_free, false, unit, false);
    if (unit > 0)
        m_args.unitId = unit;
}

bool Tsite_order_item_frm::verify()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!partChosen()) {
        qiro::parts::MixWarn(1003456, "Ismeretlen cikk!", ce_part);
        return false;
    }
    // Only exactly zero is refused here; a negative quantity passes this test.
    if (ne_q->Value() == 0) {
        qiro::parts::MixWarn(1003457, "Mennyiség kötelező!", ne_q);
        return false;
    }
    // A second line of the same part is allowed, after a word.
    if (dm && m_args.articleId > 0) {
        const int other = dm->FindMoveTempItem(m_args.tempHeadId, m_args.articleId, kSiteOrderItemKind, 0, 0, 0, 0);
        // The line being edited does not count as its own duplicate: with itemId 12, a found 12 is
        // silent, while a found 15 shows the message and the check still succeeds.
        if (other > 0 && other != m_args.itemId)
            AppMessageDlg(PartsText(1003584, "A cikk már szerepel a bizonylaton!"), mtInformation, mbOK);
    }
    return true;
}

bool Tsite_order_item_frm::write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !verify())
        return false;
    // This must come before the item is filled, because partId and the description are both taken
    // from the article id.
    if (m_args.articleId <= 0 && !resolveCatalogueArticle())
        return false;
    TMoveTempItem item;
    item.itemNo = m_args.itemNo;
    item.partId = m_args.articleId;
    // A positive key in the unit control wins; with key 0 and a request unit of 5, the line is
    // written with 5.
    item.unitId = dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue().toInt() : m_args.unitId;
    item.originalId = m_args.orderRowId;
    item.memo = m_memo->toPlainText();
    item.price = ne_price->Value();
    item.qMultiplayer = 1;
    item.quantity = ne_q->Value();
    item.description = dm->GetArticleName(m_args.articleId, WsLangId());
    // The write works on a local id, so a failed call leaves the request's line id as it was.
    int id = m_args.itemId;
    if (!dm->WriteMoveTempItemShort(id, m_args.tempHeadId, kSiteOrderItemKind, item))
        return false;
    m_args.itemId = id;
    m_args.quantity = item.quantity;
    m_args.unitId = item.unitId;
    m_args.memo = item.memo;
    return true;
}

bool OpenSiteOrderItem(TSiteOrderItemEdit &request)
{
    Tsite_order_item_frm form(request, request.owner ? request.owner : QApplication::activeWindow());
    return form.exec() == QDialog::Accepted;
}
