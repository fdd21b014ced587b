/*
 * Edits one line of a supplier order or tender through a request structure that the caller owns.
 * The constructor copies the request into the fields and decides from the order state which of
 * them may change. Part lookup and unit changes then adjust the fields and parts of the request.
 * On saving, write checks the input, stores the temporary voucher row and copies the result back
 * into the request. EditSupplierOrderItem wraps this in a modal dialog and resets the request's
 * result flags first.
 */
#include "parts/supply/suporderitem.h"
#include "base/clock.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/partselection.h"
#include "shell/tempvoucherrecords.h"
#include "shell/texteditordialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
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
namespace inv = qiro::invoicing;
namespace md = qiro::masterdata;

// The form keeps a reference to args, so the request must outlive it. The base class gets pointers
// to the article id and project inside the request, taken from args because m_args is not yet
// initialised at that point.
Tsup_order_item_frm::Tsup_order_item_frm(TSupplierOrderItemEdit &args, QWidget *owner)
    : TOrderItemForm(QStringLiteral("sup_order_item_frm"), &args.articleId, &args.projectGuid, owner),
      m_args(args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Marks that values are being set by code and not by the user; unitChanged raises the same
    // flag while it rescales.
    m_loading = true;

    de_date1 = new QDateEdit(this);
    de_date1->setObjectName(QStringLiteral("de_date1"));
    de_date2 = new QDateEdit(this);
    de_date2->setObjectName(QStringLiteral("de_date2"));
    for (QDateEdit *d : {de_date1, de_date2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    }
    ne_item_no = new QSpinBox(this);
    ne_item_no->setObjectName(QStringLiteral("ne_item_no"));
    ne_item_no->setRange(0, 99999);
    // A missing or non-positive parameter falls back to 20 characters: 0 gives 20, while 12 stays
    // 12.
    const int locatorLength = dm ? dm->GetSysParamInt(QStringLiteral("max_locator_length")) : 0;
    e_locator->setMaxLength(locatorLength > 0 ? locatorLength : 20);
    gb_partdata = new QGroupBox(PartsText(1003472, "Parts data"), this);
    ne_open = qiro::parts::MixNumEdit(gb_partdata, "ne_open", 3);
    ne_min = qiro::parts::MixNumEdit(gb_partdata, "ne_min", 3);
    ne_free = qiro::parts::MixNumEdit(gb_partdata, "ne_free", 3);
    // These three are for information only; the code fills them and verify reads the minimum from
    // ne_min.
    for (TZCustomNumEdit *e : {ne_open, ne_min, ne_free})
        e->setEnabled(false);
    QWidget *projects = projectRow();
    auto *form = new QFormLayout;
    form->addRow(PartsText(0, "Rendelés dátuma"), de_date1);
    form->addRow(PartsText(0, "Száll. határidő"), de_date2);
    form->addRow(PartsText(1003003, "Memo"), memoRow());
    form->addRow(PartsText(1003001, "Item num."), ne_item_no);
    form->addRow(PartsText(1003002, "Article"), partRow());
    form->addRow(PartsText(1003004, "Netto price"), ne_price);
    form->addRow(PartsText(1003005, "Quantity"), quantityRow());
    form->addRow(PartsText(0, "Lokátor"), e_locator);
    form->addRow(PartsText(0, "Projekt"), projects);
    auto *partData = new QFormLayout(gb_partdata);
    partData->addRow(PartsText(0, "Nyitott menny."), ne_open);
    partData->addRow(PartsText(1002030, "Min.order q."), ne_min);
    partData->addRow(PartsText(0, "Szabad készlet"), ne_free);
    auto *body = new QVBoxLayout;
    body->addLayout(form);
    body->addWidget(gb_partdata);
    inv::LayOutFormAndButtons(this, body, bOk, bCancel);

    const bool tender = args.tender;
    const int state = args.orderState;
    // A tender has no dates, no open quantity and no locator.
    showFormRow(form, de_date1, !tender);
    showFormRow(form, de_date2, !tender);
    showFormRow(form, e_locator, !tender);
    ne_open->setVisible(!tender);
    // The label is a widget of its own in the form layout, so hiding the field alone would leave
    // its caption standing.
    if (QWidget *label = partData->labelForField(ne_open))
        label->setVisible(!tender);
    // In state 10 an order line has part, price, unit, quantity and order date open. From state 20
    // on these are locked and the supply date opens instead, while the quantity stays open only if
    // the caller set quantityEditable. A tender line is always treated as recorded, but both its
    // dates stay disabled.
    const bool recorded = tender || state == 10;
    ce_part->setEnabled(recorded);
    chk_by_name->setEnabled(recorded);
    ne_price->setEnabled(recorded);
    dbc_unit->setEnabled(recorded);
    ne_q->setEnabled(recorded || args.quantityEditable);
    de_date1->setEnabled(!tender && state == 10);
    de_date2->setEnabled(!tender && state >= 20);
    showFormRow(form, projects, dm && dm->GetSysParamFlag(QStringLiteral("project_exists")));

    // The server's date is preferred to the local clock. It stands in for a missing order or
    // supply date, and for an order line it is then also what write stores.
    const QDate today = dm ? dm->GetServerDateTime().date() : qiro::ClockToday();
    de_date1->setDate(args.orderDate.isValid() ? args.orderDate : today);
    de_date2->setDate(args.supplyDate.isValid() ? args.supplyDate : today);
    m_memo->setPlainText(args.memo);
    ne_item_no->setValue(args.itemNo);
    ce_part->setText(args.partText);
    ne_price->SetValue(args.price);
    ne_q->SetValue(args.quantity);
    e_locator->setText(args.locator);
    e_project->setText(args.projectGuid.isEmpty() ? QString()
                                                  : TNeighbourServices::GetProjectName(args.projectGuid));
    ne_open->SetValue(args.openQuantity);
    ne_min->SetValue(args.minimumOrderQuantity);
    ne_free->SetValue(args.freeStock);
    // What is no longer open has been received: 10 ordered with 4 open gives 6, and verify refuses
    // a quantity below that. A new line has received nothing, whatever the request holds.
    m_received = args.newItem ? 0 : args.quantity - args.openQuantity;
    if (dm && args.articleId > 0) {
        // The article's units are opened before the key is set. Without a known unit the key stays
        // null, and write then falls back to the unit id in the request.
        dm->OpenArtUnits(args.articleId, 0, QString());
        dbc_unit->SetKeyValue(args.unitId > 0 ? QVariant(args.unitId) : QVariant());
    }
    m_loading = false;

    // Signals are connected only after the fields are filled. Otherwise setting the unit above
    // could run unitChanged and rescale quantities that are already right.
    connectShared();
    connect(dbc_unit, &TZDBLookupControl::OnKeyValueChanged, this, [this] { unitChanged(); });
    FinishCreate();
    // The cursor goes to the first field that still needs input and can take it: the part, then
    // the quantity, then the supply date. The memo is the last resort, as it is not locked here in
    // any state.
    if (!partChosen() && ce_part->isEnabled())
        ce_part->setFocus();
    else if (ne_q->isEnabled())
        ne_q->setFocus();
    else if (de_date2->isEnabled())
        de_date2->setFocus();
    else
        m_memo->setFocus();
}

Tsup_order_item_frm::~Tsup_order_item_frm() = default;

void Tsup_order_item_frm::ce_partButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    // The installation's purchase price type, unless it lets each order choose its own.
    const int priceType = dm->GetSysParamInt(QStringLiteral("suplier_price_type")) > 2
                              ? m_args.supplierPriceKind
                              : dm->GetSysParamInt(QStringLiteral("suplier_price"));
    int unit = 0;
    // The lookup hands back the part's unit through its last argument. A unit above 0 is taken
    // into the request even when the lookup returns false; only the minimum quantity below depends
    // on the result.
    const bool permitted = lookUpPart(2, priceType, ne_free, false, unit);
    if (unit > 0)
        m_args.unitId = unit;
    if (!permitted)
        return;
    // The minimum belongs to the article, so it is read again for the newly chosen one; verify
    // would otherwise test against the previous part's value. An article without a minimum counts
    // as 0.
    if (m_args.articleId > 0)
        ne_min->SetValue(
            md::RegisterQueryRow(QStringLiteral("select nvl(min_order_quantity, 0) q from article "
                                                "where art_id = :a"),
                                 {{QStringLiteral("a"), m_args.articleId}})
                .value(QStringLiteral("Q"))
                .toDouble());
}

// Runs when another unit is picked. A factor of 0 means there is nothing to convert. With a factor
// of 10, an open quantity of 4 becomes 40 and a received quantity of 6 becomes 60; m_received has
// to move along because verify compares it with a quantity in the new unit.
void Tsup_order_item_frm::unitChanged()
{
    // The other quantities follow the price's factor.
    if (const double factor = applyUnitChange(m_args.unitId, ne_free); factor != 0) {
        m_loading = true;
        ne_open->SetValue(ne_open->Value() * factor);
        ne_min->SetValue(ne_min->Value() * factor);
        m_received *= factor;
        m_loading = false;
    }
}

// Refuses a line with neither a part nor a memo, then checks the quantity. Zero is accepted only
// when the part text is empty. With a minimum of 5 and 6 already received, a quantity of 5 fails
// on an order but passes on a tender, where receipts do not count. Each refusal shows its warning
// at the field concerned.
bool Tsup_order_item_frm::verify()
{
    if (!partChosen() && m_memo->toPlainText().trimmed().isEmpty()) {
        qiro::parts::MixWarn(1003456, "Ismeretlen cikk!", ce_part);
        return false;
    }
    const double q = ne_q->Value();
    const bool quantityOk = (ce_part->text().trimmed().isEmpty() || q != 0) && q >= ne_min->Value() &&
                            (m_args.tender || q >= m_received);
    if (!quantityOk) {
        qiro::parts::MixWarn(
            1004397, "A mennyiség nem lehet kevesebb a minimális rendelési és a már beérkezett mennyiségnél!",
            ne_q);
        return false;
    }
    return true;
}

// Stores the line in the temporary voucher and returns false if a check, the article lookup or the
// write fails. The result fields of the request are updated only after a successful write.
bool Tsup_order_item_frm::write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !verify())
        return false;
    // A part can be chosen without having an article id yet. It must be resolved before withPart
    // is worked out, since the description and the item kind depend on that.
    if (m_args.articleId <= 0 && partChosen() && !resolveCatalogueArticle())
        return false;
    const bool withPart = m_args.articleId > 0;
    const QString text = ce_part->text();
    TMoveTempItem item;
    item.itemNo = ne_item_no->value();
    item.partId = m_args.articleId;
    // The part text is the number, a space and the name, so "AB12 Oil filter" stores "Oil filter"
    // and a bare "AB12" stores nothing. A line without an article keeps its whole text.
    item.description =
        withPart && text.contains(u' ') ? text.section(u' ', 1) : (withPart ? QString() : text);
    item.quantity = ne_q->Value();
    item.qMultiplayer = 1;
    item.locator = e_locator->text();
    item.price = ne_price->Value();
    item.currPrice = item.price;
    item.memo = m_memo->toPlainText();
    item.unitId = dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue().toInt() : m_args.unitId;
    item.originalId = m_args.orderRowId;
    if (!m_args.tender) {
        item.date1 = de_date1->date().startOfDay();
        item.date2 = de_date2->date().startOfDay();
    }
    item.projectGuid = m_args.projectGuid;
    item.mayReturnVat = true;
    // Order lines are stored as kind 2 with or without a part; tender lines are kind 6 with a part
    // and 8 without.
    const int kind = m_args.tender ? (withPart ? 6 : 8) : 2;
    // The id goes through a local copy, so the request keeps its old id if the write fails.
    int id = m_args.itemId;
    if (!dm->WriteMoveTempItem1(id, m_args.tempHeadId, kind, item))
        return false;
    m_args.itemId = id;
    m_args.quantity = item.quantity;
    m_args.price = item.price;
    m_args.unitId = item.unitId;
    m_args.memo = item.memo;
    m_args.locator = item.locator;
    m_args.supplyDate = de_date2->date();
    m_args.orderDate = de_date1->date();
    m_args.changed = true;
    return true;
}

// Only a new line can be followed by another one; editing an existing line ends with that line.
bool Tsup_order_item_frm::mayAddNext() const
{
    return m_args.newItem;
}

void Tsup_order_item_frm::setAddNext(bool on)
{
    m_args.addNext = on;
}

// The same request can be passed in again for the next line, so the flags of the previous round
// are cleared. A new line also gets id 0, as the id left by the line before would otherwise be
// handed to the write.
bool EditSupplierOrderItem(TSupplierOrderItemEdit &request)
{
    request.addNext = false;
    request.changed = false;
    if (request.newItem)
        request.itemId = 0;
    Tsup_order_item_frm form(request, request.owner ? request.owner : QApplication::activeWindow());
    const bool saved = form.exec() == QDialog::Accepted;
    // A cancelled dialog must not make the caller open another line, even if the flag was set
    // while the form was open.
    if (!saved)
        request.addNext = false;
    return saved;
}
