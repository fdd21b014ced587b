/*
 * Builds the fields that the item editors of the inter-site voucher have in common and moves their
 * values between the screen and the request, m_args, which belongs to the caller and is changed in
 * place. The constructor fills the fields while m_loading is set; an editor then lays them out,
 * fills its own and ends with finishSetUp(), which clears the flag and connects the handlers. Part
 * lookups, scans and the Ok button lead back into the editor through ce_partButtonClick(),
 * fieldAfterPart() and write(), and fillItem() turns the result into the record to be stored.
 */
#include "parts/documents/sitemove/siteitemform.h"

#include "controls/zcomboedit.h"
#include "controls/znumedit.h"
#include "invoicing/invoicingwidgets.h"
#include "parts/common/partstext.h"
#include "parts/core/sitemoverules.h"
#include "parts/documents/sitemove/siteitem.h"
#include "parts/documents/sitemove/sitemoveparts.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/partselection.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

namespace inv = qiro::invoicing;
using namespace qiro::parts;

TSiteItemForm::TSiteItemForm(TSiteMoveItem &args, const QString &name, QWidget *owner) : TZForm(owner), m_args(args)
{
    SetName(name);
    setWindowTitle(PartsText(0, "Telephelyek közötti mozgás tétele"));
    Tdata_mod *dm = Tdata_mod::Instance();
    if (dm && dm->GetSysParamFlag(QStringLiteral("use_barcode")))
        MixSetUpScanner(this);
    // Set until finishSetUp(), so that code reacting to the fields can tell this filling from the
    // user's input.
    m_loading = true;
    MixPartFields(this, PartsText(1001039, "Név szerint"), ce_part, chk_by_name, ne_item_no);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(60);
    ne_q = MixNumEdit(this, "ne_q", 3);
    e_unit = new QLineEdit(this);
    e_unit->setObjectName(QStringLiteral("e_unit"));
    e_unit->setEnabled(false);
    e_loc = NewLocatorEdit(this);
    gb_order = new QGroupBox(PartsText(0, "Rendelés adatai"), this);
    e_ordernumber = new QLineEdit(gb_order);
    e_ordernumber->setObjectName(QStringLiteral("e_ordernumber"));
    e_ordernumber->setEnabled(false);
    ce_ordered_q = MixNumEdit(gb_order, "ce_ordered_q", 3);
    ce_ordered_q->setEnabled(false);
    auto *order = new QFormLayout(gb_order);
    order->addRow(PartsText(1003902, "Order number"), e_ordernumber);
    order->addRow(PartsText(0, "Rendelt mennyiség"), ce_ordered_q);
    gb_partdata = new QGroupBox(PartsText(1003472, "Parts data"), this);
    ne_freesum = MixNumEdit(gb_partdata, "ne_freesum", 3);
    ne_freesum->setEnabled(false);
    ne_original_q = MixNumEdit(gb_partdata, "ne_original_q", 3);
    ne_original_q->setEnabled(false);
    m_partData = new QFormLayout(gb_partdata);
    m_partData->addRow(PartsText(1003375, "Free store summa"), ne_freesum);
    l_original_q = new QLabel(PartsText(0, "Eredeti mennyiség"), gb_partdata);
    m_partData->addRow(l_original_q, ne_original_q);
    bOk = inv::NewButton(this, "bOk", 1000035, "Ok");
    bCancel = inv::NewButton(this, "bCancel", 1000036, "Cancel");
    if (dm) {
        dm->LoadArtSearchByName(chk_by_name);
        if (args.unitId > 0)
            e_unit->setText(dm->GetArtUnitName(args.unitId, dm->GetDefLangIndex() + 1));
    }
    ne_item_no->setValue(args.itemNo);
    ce_part->setText(args.partText.trimmed());
    Edit1->setText(args.memo);
    // The sign is dropped because the field shows a positive quantity; a request with -3 appears
    // as 3.
    ne_q->SetValue(std::abs(args.quantity));
    ne_original_q->SetValue(args.reversedQuantity);
}

TSiteItemForm::~TSiteItemForm() = default;

QHBoxLayout *TSiteItemForm::newPartRow()
{
    auto *row = new QHBoxLayout;
    row->addWidget(ce_part, 1);
    row->addWidget(chk_by_name);
    return row;
}

QHBoxLayout *TSiteItemForm::newQuantityRow()
{
    auto *row = new QHBoxLayout;
    row->addWidget(ne_q, 1);
    row->addWidget(e_unit);
    return row;
}

QHBoxLayout *TSiteItemForm::newGroupsRow()
{
    auto *row = new QHBoxLayout;
    row->addWidget(gb_order);
    row->addWidget(gb_partdata);
    return row;
}

void TSiteItemForm::showOrderAndReversal()
{
    gb_order->setVisible(!e_ordernumber->text().isEmpty());
    ne_original_q->setVisible(m_args.originalId > 0);
    l_original_q->setVisible(m_args.originalId > 0);
}

// Overwrites a quantity already typed: an order with 6 pieces open puts 6 into both the order
// field and ne_q. The parts data group is shown along with the order group.
void TSiteItemForm::takeOrder(const QString &number, double quantity)
{
    e_ordernumber->setText(number);
    ce_ordered_q->SetValue(quantity);
    ne_q->SetValue(quantity);
    gb_order->setVisible(true);
    gb_partdata->setVisible(true);
}

bool TSiteItemForm::takePart(const TItemFormContext &ctx)
{
    bOk->setDefault(true);
    if (!MixTakePart(ctx, m_args.partId, m_args.unitId))
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    e_unit->setText(dm->GetArtUnitName(m_args.unitId, dm->GetDefLangIndex() + 1));
    return true;
}

// The destination comes in as parameters since an editor may let the user choose it, while the
// source is the one in the request. Callers must have made sure that Tdata_mod exists and
// m_args.partId is set, as neither is checked here.
void TSiteItemForm::fillItem(TMoveTempItem &item, int toType, int toId) const
{
    Tdata_mod *dm = Tdata_mod::Instance();
    item.itemNo = ne_item_no->value();
    item.partId = m_args.partId;
    item.description = dm->GetArticleName(m_args.partId, dm->GetDefLangIndex() + 1);
    const TSiteMovePlaces entered{m_args.fromType, m_args.fromId, toType, toId, std::abs(ne_q->Value())};
    // For a reversal the places come back swapped: a move entered as store 5 to carrier 40 is
    // written as 40 to 5. The quantity is taken from the same result, so it must not be read from
    // ne_q again.
    const TSiteMovePlaces written = SiteMoveWrittenPlaces(entered, m_args.reversal);
    item.quantity = written.quantity;
    item.qMultiplayer = 1;
    item.fromType = written.fromType;
    item.fromId = written.fromId;
    item.toType = written.toType;
    item.toId = written.toId;
}

// Must be the last step of an editor's own constructor. The handlers call pure virtual methods,
// which exist only from that level on, and m_loading has to be cleared before typing can reset the
// part.
void TSiteItemForm::finishSetUp()
{
    m_loading = false;
    ce_part->installEventFilter(this);
    ne_q->installEventFilter(this);
    connect(ce_part, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_partButtonClick(); });
    // A typed text no longer names the chosen part.
    connect(ce_part, &QLineEdit::textEdited, this, [this] {
        if (!m_loading)
            m_args.partId = 0;
    });
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    OnScan = [this](QObject *, const QString &code) {
        MixScanPart(
            code, ce_part, m_args.partId > 0, [this] { ce_partButtonClick(); }, fieldAfterPart());
    };
    FinishCreate();
}

void TSiteItemForm::bOkClick()
{
    inv::WriteAndAccept(this, [this] { return write(); });
}

// True swallows the event once the part field has dealt with it. A quantity is corrected on
// leaving its field, -3 to 3, and that event still goes on to the base class.
bool TSiteItemForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ce_part) {
        if (MixPartFieldEvent(
                event, ce_part, bOk, bCancel, m_loading, m_args.partId > 0,
                [this](bool) { ce_partButtonClick(); }, fieldAfterPart()))
            return true;
    } else if (watched == ne_q && event->type() == QEvent::FocusOut) {
        ne_q->SetValue(std::abs(ne_q->Value()));
    }
    return TZForm::eventFilter(watched, event);
}

// The part search key goes first. The quick add is offered only while the item has no id yet
// (tempId 0); it is given m_args.next, by which the caller knows that another item is to follow.
void TSiteItemForm::keyPressEvent(QKeyEvent *event)
{
    if (MixPartSearchKey(event, ce_part, m_args.partId > 0, [this] { ce_partButtonClick(); }) ||
        MixQuickAdd(event, this, m_args.tempId <= 0, ce_part, m_args.next, [this] { bOkClick(); }))
        return;
    TZForm::keyPressEvent(event);
}

void TSiteItemForm::closeEvent(QCloseEvent *event)
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->SaveArtSearchByName(chk_by_name);
    TZForm::closeEvent(event);
}
