/*
 * Edits one line of an order proposal in a modal dialog and writes it to the server.
 * EditProposalOrderItem() runs the form on the caller's request, which the form holds by reference
 * as m_args. The constructor fills the edits from that request, and the handlers then keep
 * supplier, site, unit and figures in step with each other. write() checks the input, finds the
 * order head, calls the stored procedure and copies the values written back into the request.
 * m_loading holds back the handlers while the code itself changes the edits.
 */
#include "parts/supply/suporderitem1.h"

#include "base/langtext.h"
#include "controls/requiredfield.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "invoicing/invoicingwidgets.h"
#include "partners/customerselect.h"
#include "parts/common/partsservices.h"
#include "parts/common/partstext.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "parts/supply/orderproposal.h"
#include "rpc/dataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/partselection.h"
#include "shell/texteditordialog.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

using qiro::parts::PartsText;
using namespace qiro::workshop;
namespace inv = qiro::invoicing;

namespace {

// The free-text order: no part, the memo says what is ordered.
constexpr int kFreeTextOrder = 14;

} // namespace

// The base form gets pointers to articleId and projectGuid inside the caller's request. Whatever
// is written through them is in m_args at once, which is why the methods here read
// m_args.articleId and keep no copy. The request has to outlive the form.
Tsup_order_item1_frm::Tsup_order_item1_frm(TOrderProposalItemEdit &args, QWidget *owner)
    : TOrderItemForm(QStringLiteral("sup_order_item1_frm"), &args.articleId, &args.projectGuid, owner),
      m_args(args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_loading = true;
    m_supplierId = args.supplierId;
    m_unitId = args.unitId;

    ce_supplier = new TZComboEdit(this);
    ce_supplier->setObjectName(QStringLiteral("ce_supplier"));
    // Typing this many characters opens the partner chooser.
    ce_supplier->SetAutoClickLength(dm ? dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")) : 0);
    m_address = new QPlainTextEdit(this);
    m_address->setObjectName(QStringLiteral("m_address"));
    m_address->setReadOnly(true);
    m_address->setMaximumHeight(48);
    de_date = new TZDateEdit(this);
    de_date->setObjectName(QStringLiteral("de_date"));
    cb_site = new QComboBox(this);
    cb_site->setObjectName(QStringLiteral("cb_site"));
    // The blank entry carries 0 and stays at index 0. Setting index 0 is how the rest of the form
    // says "no site", and siteId() then returns 0.
    cb_site->addItem(QString(), 0);
    for (const QVariantMap &s :
         WsRows(QStringLiteral("select site_id, name from site where deleted is null order by site_id")))
        cb_site->addItem(s.value(QStringLiteral("NAME")).toString(), s.value(QStringLiteral("SITE_ID")));
    e_locator->setMaxLength(6);
    b_defsup = inv::NewButton(this, "b_defsup", 0, "Alap szállító beállít");
    b_savedefsup = inv::NewButton(this, "b_savedefsup", 0, "Elment alapszállítóként");
    gb_partdata = new QGroupBox(PartsText(1003472, "Parts data"), this);
    gb_partdata->setObjectName(QStringLiteral("gb_partdata"));
    ne_onway = qiro::parts::MixNumEdit(gb_partdata, "ne_onway", 3);
    ne_free = qiro::parts::MixNumEdit(gb_partdata, "ne_free", 3);
    ne_buyer = qiro::parts::MixNumEdit(gb_partdata, "ne_buyer", 3);
    ne_min = qiro::parts::MixNumEdit(gb_partdata, "ne_min", 3);
    ne_max = qiro::parts::MixNumEdit(gb_partdata, "ne_max", 3);
    ne_othersite = qiro::parts::MixNumEdit(gb_partdata, "ne_othersite", 3);
    ne_foreign = qiro::parts::MixNumEdit(gb_partdata, "ne_foreign", 3);
    // These seven figures are for information only. They are shown and rescaled but never passed
    // to the server.
    for (TZCustomNumEdit *e : {ne_onway, ne_free, ne_buyer, ne_min, ne_max, ne_othersite, ne_foreign})
        e->setEnabled(false);
    // Both rows are kept in variables because showFormRow() needs the same widgets again further
    // down to hide them.
    QWidget *parts = partRow(), *projects = projectRow();
    auto *supplierRow = new QVBoxLayout;
    supplierRow->addWidget(ce_supplier);
    supplierRow->addWidget(m_address);
    auto *defaultRow = new QHBoxLayout;
    defaultRow->addWidget(b_defsup);
    defaultRow->addWidget(b_savedefsup);
    supplierRow->addLayout(defaultRow);
    auto *form = new QFormLayout;
    form->addRow(PartsText(1003003, "Memo"), memoRow());
    form->addRow(PartsText(1003002, "Article"), parts);
    form->addRow(PartsText(0, "Szállító"), supplierRow);
    form->addRow(PartsText(1003004, "Netto price"), ne_price);
    form->addRow(PartsText(1003005, "Quantity"), quantityRow());
    form->addRow(PartsText(0, "Rendelés dátuma"), de_date);
    form->addRow(PartsText(0, "Telephely"), cb_site);
    form->addRow(PartsText(0, "Lokátor"), e_locator);
    form->addRow(PartsText(0, "Projekt"), projects);
    auto *partData = new QFormLayout(gb_partdata);
    partData->addRow(PartsText(0, "Úton"), ne_onway);
    partData->addRow(PartsText(0, "Szabad készlet"), ne_free);
    partData->addRow(PartsText(0, "Vev.rend."), ne_buyer);
    partData->addRow(PartsText(0, "Minimum"), ne_min);
    partData->addRow(PartsText(0, "Maximum"), ne_max);
    partData->addRow(PartsText(0, "Más telep"), ne_othersite);
    partData->addRow(PartsText(0, "Idegen telep"), ne_foreign);
    auto *body = new QVBoxLayout;
    body->addLayout(form);
    body->addWidget(gb_partdata);
    inv::LayOutFormAndButtons(this, body, bOk, bCancel);

    // The figures come in the part's store unit and are shown in the line's own unit.
    double factor = 1;
    // The factor is the converted quantity divided by the one that came in. If 2 converts to 20,
    // the factor is 10: a price of 50 is shown as 5 and a free stock of 3 as 30. With no part, no
    // positive quantity or no usable conversion the factor stays 1, so the divisions below never
    // meet a 0.
    double quantity = 0;
    if (dm && args.articleId > 0 && args.quantity > 0) {
        quantity = dm->ConvertArtUnitQuantity(args.articleId, args.unitId, args.articleId, args.quantity);
        if (quantity > 0)
            factor = quantity / args.quantity;
        else
            quantity = args.quantity;
    }
    ne_q->SetValue(quantity);
    // The price is divided where the quantities are multiplied, so quantity times price is the
    // same before and after: 2 at 50 and 20 at 5 are both 100.
    ne_price->SetValue(args.price / factor);
    ne_onway->SetValue(args.openSupplierOrders * factor);
    ne_free->SetValue(args.freeStock * factor);
    ne_buyer->SetValue(args.openBuyerOrders * factor);
    ne_min->SetValue(args.minimum * factor);
    ne_max->SetValue(args.maximum * factor);
    ne_othersite->SetValue(args.otherSiteStock * factor);
    ne_foreign->SetValue(args.foreignSiteStock * factor);
    m_memo->setPlainText(args.memo);
    ce_part->setText(args.articleText);
    ce_part->setEnabled(args.newItem);
    chk_by_name->setEnabled(args.newItem);
    if (args.supplierId > 0)
        DisplayCustomer(args.supplierId, 0, ce_supplier, m_address);
    de_date->SetDate(args.supplyDate.isValid() ? qiro::ToDateTime(args.supplyDate) : NoDate);
    // findData() gives -1 for a site that is not in the list, and max() turns that into the blank
    // entry. The request still names its site in that case, so verify() asks before the line is
    // written without one.
    cb_site->setCurrentIndex(std::max(0, cb_site->findData(args.supplyingSiteId)));
    e_locator->setText(args.locator);
    e_project->setText(args.projectGuid.isEmpty() ? QString()
                                                  : TNeighbourServices::GetProjectName(args.projectGuid));
    // Hiding a field leaves its caption standing in the form layout, so the label is fetched and
    // hidden along with it.
    const bool foreign = args.foreignSiteShown;
    ne_foreign->setVisible(foreign);
    if (QWidget *label = partData->labelForField(ne_foreign))
        label->setVisible(foreign);
    // isHidden() tells whether the site field itself was switched off. isVisible() would also be
    // false whenever the window around it is not on screen.
    const TMainForm *main = TMainForm::Instance();
    showFormRow(form, cb_site, main && main->e_site && !main->e_site->isHidden());
    showFormRow(form, projects, dm && dm->GetSysParamFlag(QStringLiteral("project_exists")));
    // A free-text order loses the part row, the locator and the figures. verify() relies on the
    // hidden part edit to know that its warning belongs to the memo.
    if (args.orderType == kFreeTextOrder) {
        showFormRow(form, parts, false);
        showFormRow(form, e_locator, false);
        gb_partdata->hide();
        ce_part->setEnabled(false);
        // Without a part the memo says what is ordered, and the price should be given.
        inv::MarkRequired(m_memo);
        if (TZCustomRequiredField *mark = MarkRequiredControl(ne_price)) {
            mark->SetRequired(false);
            mark->SetRecommended(true);
        }
    }
    // The part's units are opened first, so that the key set next has a list to be looked up in. A
    // line without a unit gets an invalid value, which leaves the box unset.
    if (dm && args.articleId > 0) {
        dm->OpenArtUnits(args.articleId, 0, QString());
        dbc_unit->SetKeyValue(args.unitId > 0 ? QVariant(args.unitId) : QVariant());
    }
    showSaveDefault();
    m_loading = false;

    // The handlers are connected after the edits are filled. Setting the unit key above therefore
    // does not reach unitChanged(), which would rescale figures that have just been set.
    connectShared();
    ce_supplier->installEventFilter(this);
    ne_price->installEventFilter(this);
    cb_site->installEventFilter(this);
    connect(ce_part, &QLineEdit::textEdited, this, [this] { showSaveDefault(); });
    connect(ce_supplier, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_supplierButtonClick(); });
    // Once the text is edited it no longer stands for the chosen supplier, so the id goes back to
    // 0. That 0 also makes eventFilter() open the chooser when the edit is left with text in it.
    connect(ce_supplier, &QLineEdit::textEdited, this, [this] {
        if (m_loading)
            return;
        ClearCustomerSelection(m_supplierId, nullptr, m_address, nullptr);
        m_supplierId = 0;
        showSaveDefault();
    });
    // activated comes only from a choice by the user. The setCurrentIndex(0) calls in the supplier
    // handlers do not come back here, so supplier and site cannot go on clearing each other.
    // Picking the blank entry leaves the supplier alone.
    connect(cb_site, &QComboBox::activated, this, [this] {
        // A line comes either from a supplier or from a site.
        if (siteId() > 0) {
            m_supplierId = 0;
            ce_supplier->clear();
            m_address->clear();
            showSaveDefault();
        }
    });
    connect(b_defsup, &QPushButton::clicked, this, [this] {
        Tdata_mod *d = Tdata_mod::Instance();
        if (!d)
            return;
        // With a part, only the part's own default supplier counts; the system parameter is used
        // when there is no part. A part without a default gives 0, and the line keeps the supplier
        // it has.
        const int supplier = m_args.articleId > 0
                                 ? WsRow(QStringLiteral("select def_supplier from article where art_id = :a"),
                                         {{QStringLiteral("a"), m_args.articleId}})
                                       .value(QStringLiteral("DEF_SUPPLIER"))
                                       .toInt()
                                 : d->GetSysParamInt(QStringLiteral("def_sup"));
        if (supplier <= 0)
            return;
        m_supplierId = supplier;
        DisplayCustomer(supplier, 0, ce_supplier, m_address);
        cb_site->setCurrentIndex(0);
        showSaveDefault();
    });
    // This update belongs to the part, not to the line. It runs on the click, apart from write(),
    // and cancelling the dialog does nothing to take it back.
    connect(b_savedefsup, &QPushButton::clicked, this, [this] {
        if (m_args.articleId <= 0 || m_supplierId <= 0)
            return;
        WsExec(QStringLiteral("update article set def_supplier = :s where art_id = :a"),
               {{QStringLiteral("s"), m_supplierId}, {QStringLiteral("a"), m_args.articleId}});
    });
    connect(dbc_unit, &TZDBLookupControl::OnKeyValueChanged, this, [this] { unitChanged(); });
    FinishCreate();
    // A new line without a part starts in the part edit. When the part is known or cannot be
    // changed, the quantity is the first thing to enter.
    if (!partChosen() && ce_part->isEnabled())
        ce_part->setFocus();
    else
        ne_q->setFocus();
}

Tsup_order_item1_frm::~Tsup_order_item1_frm() = default;

// Gives 0 for the blank entry and also when nothing is current, because an invalid value converts
// to 0. Callers test for greater than 0.
int Tsup_order_item1_frm::siteId() const
{
    return cb_site->currentData().toInt();
}

// Has to run after each change of the part or of m_supplierId. It uses the same two conditions
// that the click handler of b_savedefsup checks again before its update.
void Tsup_order_item1_frm::showSaveDefault()
{
    b_savedefsup->setEnabled(m_args.articleId > 0 && m_supplierId > 0);
}

// lookUpPart() reports through its result whether the part may be used and through the last
// argument which unit it has. A unit of 0 leaves m_unitId as it is. The unit is taken over first
// because unitChanged() converts from m_unitId. The figures are read only for a permitted part.
void Tsup_order_item1_frm::ce_partButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    int unit = 0;
    const bool permitted = lookUpPart(3, m_args.priceType, ne_free,
                                      dm->GetSysParamFlag(QStringLiteral("auto_changepart")), unit);
    if (unit > 0)
        m_unitId = unit;
    if (!permitted) {
        showSaveDefault();
        return;
    }
    if (m_args.articleId > 0)
        readPartData();
    showSaveDefault();
}

// Fetches all stock figures and the default supplier of the part in one query for the own site.
// Several min/max rows for the same site collapse into the lowest minimum and the highest maximum.
// Fields that are null arrive in the edits as 0.
void Tsup_order_item1_frm::readPartData()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    const int type = m_args.orderType;
    // The open order figures are limited to the line's order type only when the system parameter
    // is set and the type is known. Otherwise :t is passed as null.
    const bool byType = dm->GetSysParamFlag(QStringLiteral("IMS_not_reserve")) && type > 0;
    const QVariantMap f =
        WsRow(QStringLiteral(
                  "select supplier_order_open(a.art_id, :t) so, buyer_order_open(a.art_id, :t) bo, "
                  "freestore(a.art_id, null, null, :s) fs, (select min(m.min_quantity) from store_min_max m "
                  "where m.art_id = a.art_id and m.site_id = :s) mn, (select max(m.max_quantity) from "
                  "store_min_max m where m.art_id = a.art_id and m.site_id = :s) mx, a.def_supplier, "
                  "%1 hq, othersite_store(a.art_id, null, null, null) os from article a where a.art_id = :a")
                  .arg(m_args.foreignSiteShown ? QStringLiteral("nvl(hospice_quantity(a.art_number), 0)")
                                               : QStringLiteral("0")),
              {{QStringLiteral("t"), byType ? QVariant(type) : QVariant()},
               {QStringLiteral("s"), dm->OwnSiteData().id},
               {QStringLiteral("a"), m_args.articleId}});
    ne_onway->SetValue(f.value(QStringLiteral("SO")).toDouble());
    ne_buyer->SetValue(f.value(QStringLiteral("BO")).toDouble());
    ne_free->SetValue(f.value(QStringLiteral("FS")).toDouble());
    ne_min->SetValue(f.value(QStringLiteral("MN")).toDouble());
    ne_max->SetValue(f.value(QStringLiteral("MX")).toDouble());
    ne_foreign->SetValue(f.value(QStringLiteral("HQ")).toDouble());
    ne_othersite->SetValue(f.value(QStringLiteral("OS")).toDouble());
    // The part's default supplier replaces the one shown, but not when a site is chosen, because a
    // line has either a supplier or a site. The caller refreshes the save button afterwards.
    const int defaultSupplier = f.value(QStringLiteral("DEF_SUPPLIER")).toInt();
    if (defaultSupplier > 0 && siteId() <= 0) {
        m_supplierId = defaultSupplier;
        DisplayCustomer(defaultSupplier, 0, ce_supplier, m_address);
    }
    // Listed already: the user may still order it again.
    if (TDataSet *rows = m_args.rows; rows && rows->Active()) {
        // A missing ART_ID column gives a null field, and the loop then does not run. The loop
        // stops at the first match, so the message appears once however often the part is listed.
        const TField *part = rows->FindField(QStringLiteral("ART_ID"));
        for (int r = 0; part && r < rows->RecordCount(); ++r)
            if (rows->ValueAt(r, part).toInt() == m_args.articleId) {
                WsMessage(1003889, QStringLiteral("A cikk már szerepel a javaslatban!"));
                break;
            }
    }
}

// Works on a copy of the id, so a cancelled choice leaves m_supplierId as it was. A supplier taken
// here removes the site. eventFilter() calls this too, when the edit is left with a text that has
// no supplier behind it.
void Tsup_order_item1_frm::ce_supplierButtonClick()
{
    int chosen = m_supplierId;
    if (!ChooseCustomer(chosen, ce_supplier, m_address, nullptr) || chosen <= 0)
        return;
    m_supplierId = chosen;
    cb_site->setCurrentIndex(0);
    showSaveDefault();
}

// Converts the edits from m_unitId, the unit they are in now, to the unit just picked. m_unitId
// may change only at the end, since the conversion needs the former unit. A repeated signal for
// the same unit does nothing, so nothing is converted twice.
void Tsup_order_item1_frm::unitChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_loading || !dm)
        return;
    const int unit = dbc_unit->KeyValue().toInt();
    if (unit <= 0 || unit == m_unitId || m_args.articleId <= 0)
        return;
    const double priceBefore = ne_price->Value();
    m_loading = true;
    dm->ApplyUnitChangeToItemEdits(m_args.articleId, m_unitId, unit, ne_q, ne_price, ne_free);
    // The other quantities follow the price's factor.
    if (priceBefore != 0 && ne_price->Value() != 0) {
        // The factor is taken from the price that ApplyUnitChangeToItemEdits() has just changed. A
        // price going from 50 to 5 gives 10, and a minimum of 3 becomes 30. A price of 0 on either
        // side gives no ratio, hence the test before the division.
        const double factor = priceBefore / ne_price->Value();
        for (TZCustomNumEdit *e : {ne_onway, ne_buyer, ne_min, ne_max})
            e->SetValue(e->Value() * factor);
    }
    m_loading = false;
    m_unitId = unit;
}

// Checks the entries in a fixed order and stops at the first that fails: something to order, then
// a quantity, then the two questions. A line without a part passes without a quantity as long as
// it has a memo.
bool Tsup_order_item1_frm::verify()
{
    if (!partChosen() && m_memo->toPlainText().trimmed().isEmpty()) {
        qiro::parts::MixWarn(1003456, "Ismeretlen cikk!",
                             ce_part->isVisible() ? static_cast<QWidget *>(ce_part) : m_memo);
        return false;
    }
    if (partChosen() && ne_q->Value() == 0) {
        qiro::parts::MixWarn(1003457, "Mennyiség kötelező!", ne_q);
        return false;
    }
    // The question comes only when the line arrived with a supplier and has none now, which
    // includes a move to a site. A line that never had one is not questioned. The site below is
    // handled in the same way.
    if (m_args.supplierId > 0 && m_supplierId <= 0 &&
        !WsAsk(1004381, QStringLiteral("Nincs szállító megadva. Folytatja?"))) {
        ce_supplier->setFocus();
        return false;
    }
    if (m_args.supplyingSiteId > 0 && siteId() <= 0 &&
        !WsAsk(1003966, QStringLiteral("Nincs telephely megadva. Folytatja?"))) {
        cb_site->setFocus();
        return false;
    }
    return true;
}

// Nothing but the part and project reaches the request before the procedure has succeeded. A
// return of false before that leaves head, supplier, quantity and price in m_args as they came.
bool Tsup_order_item1_frm::write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !verify())
        return false;
    // A part typed in but not yet known by id is resolved before the head and the unit conversion,
    // as both the conversion and pART_ID read m_args.articleId.
    if (m_args.articleId <= 0 && !ce_part->text().trimmed().isEmpty() && m_args.orderType != kFreeTextOrder &&
        !resolveCatalogueArticle())
        return false;
    int head = m_args.headId;
    // A changed supplier or site means another order head, which only the proposal window can
    // provide. Without that window as owner, or without a head from it, the line is not written.
    // An unchanged line stays on the head it came with.
    if (m_supplierId != m_args.supplierId || siteId() != m_args.supplyingSiteId) {
        auto *proposal = qobject_cast<Tims_order_frm *>(m_args.owner);
        head = proposal ? proposal->GetProposalHead(m_supplierId, siteId()) : 0;
        if (head <= 0)
            return false;
    }
    // poriginal_id is passed as null when there is no id, so an existing line that lost its id
    // must not get as far as the procedure.
    if (!m_args.newItem && m_args.itemId <= 0) {
        WsMessage(0, QStringLiteral("Elveszett az item-id!"));
        return false;
    }
    // Written in the part's store unit; the price per store unit keeps the line's value.
    const double entered = ne_q->Value();
    // The unit shown in the box counts first. m_unitId steps in when the box has no key.
    const int unit = dbc_unit->KeyValue().toInt() > 0 ? dbc_unit->KeyValue().toInt() : m_unitId;
    double storeQuantity = entered;
    if (m_args.articleId > 0 && entered != 0)
        storeQuantity = dm->ConvertArtUnitQuantity(m_args.articleId, unit, m_args.articleId, entered);
    // A free-text line of no quantity keeps its price as entered.
    const double price = storeQuantity != 0 ? ne_price->Value() * entered / storeQuantity : ne_price->Value();
    // The day as it came keeps its time; another day is that day; none is now.
    QVariant supplyDate;
    // The edit is compared by day only. A date that came as the 6th at 14:30 and still shows the
    // 6th is written with 14:30; changed to the 7th, it is written as the start of the 7th.
    const QDate day = qiro::ToOptionalQDate(de_date->Date());
    if (!day.isValid())
        supplyDate = dm->GetServerDateTime();
    else if (m_args.supplyDate.isValid() && day == m_args.supplyDate.date())
        supplyDate = m_args.supplyDate;
    else
        supplyDate = day.startOfDay();
    try {
        // A null poriginal_id stands for a new line and an id for a change to that line. The id
        // that comes back is stored in the request, so a second write on the same request would
        // change this line.
        const QVariantMap out = WsProc(
            QStringLiteral("WRITE_SUPPLIER_ORDER_ITEM"),
            {{QStringLiteral("pheadid"), head},
             {QStringLiteral("pdeleted"), QVariant()},
             {QStringLiteral("poriginal_id"), m_args.itemId > 0 ? QVariant(m_args.itemId) : QVariant()},
             {QStringLiteral("pITEM_NO"), 0},
             {QStringLiteral("pusr_id"), dm->LoggedUserData().id},
             {QStringLiteral("pART_ID"), m_args.articleId > 0 ? QVariant(m_args.articleId) : QVariant()},
             {QStringLiteral("pQUANTITY"), storeQuantity},
             {QStringLiteral("plocator"), e_locator->text().left(e_locator->maxLength())},
             {QStringLiteral("pPRICE"), price},
             {QStringLiteral("pMEMO"), m_memo->toPlainText()},
             {QStringLiteral("PPROJECTGUID"), m_args.projectGuid},
             {QStringLiteral("punit_id"), unit > 0 ? QVariant(unit) : QVariant()},
             {QStringLiteral("psupdat"), supplyDate},
             {QStringLiteral("porddat"), QVariant()},
             {QStringLiteral("pcommit"), QStringLiteral("y")}},
            {QStringLiteral("newid")});
        const int id = out.value(QStringLiteral("newid")).toInt();
        if (id <= 0)
            return false;
        m_args.itemId = id;
    } catch (const std::exception &e) {
        // WsShowRefusal() decides whether the error is one to show to the user. If so, the dialog
        // can go on with its entries intact; any other error is passed on to the caller.
        if (!WsShowRefusal(e))
            throw;
        return false;
    }
    // The request gets quantity and price as they were written, not as they stand in the edits: 20
    // at 5 written as 2 at 50 comes back as 2 and 50.
    m_args.headId = head;
    m_args.supplierId = m_supplierId;
    m_args.supplyingSiteId = siteId();
    m_args.quantity = storeQuantity;
    m_args.price = price;
    m_args.unitId = unit;
    m_args.memo = m_memo->toPlainText();
    m_args.locator = e_locator->text();
    return true;
}

// Handles leaving the supplier or price edit, and Delete in the site box. Moving to Cancel does
// not count as leaving, so cancelling opens no chooser and changes no quantity.
bool Tsup_order_item1_frm::eventFilter(QObject *watched, QEvent *event)
{
    const bool leaving =
        event->type() == QEvent::FocusOut && !m_loading && QApplication::focusWidget() != bCancel;
    if (watched == ce_supplier && leaving && m_supplierId <= 0 && !ce_supplier->text().trimmed().isEmpty()) {
        ce_supplierButtonClick();
    } else if (watched == ne_price && leaving && ne_q->Value() == 0) {
        // A price entered with no quantity is taken as an order for one piece.
        ne_q->SetValue(1);
    } else if (watched == cb_site && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Delete picks the blank entry. The event ends here, so the box does not handle the key as
        // well.
        cb_site->setCurrentIndex(0);
        return true;
    }
    return TOrderItemForm::eventFilter(watched, event);
}

// Another line can follow only a new line that has not been written yet. Once write() has stored
// an id this turns false.
bool Tsup_order_item1_frm::mayAddNext() const
{
    return m_args.newItem && m_args.itemId <= 0;
}

void Tsup_order_item1_frm::setAddNext(bool on)
{
    m_args.addAnother = on;
}

bool EditProposalOrderItem(TOrderProposalItemEdit &request)
{
    // The flag may still be set from the previous line, so it is cleared before the form opens and
    // again when nothing was saved. A caller that loops on addAnother therefore ends when the user
    // cancels.
    request.addAnother = false;
    if (!request.newItem && request.itemId <= 0) {
        WsMessage(0, QStringLiteral("Módosításkor nem jött item-id!"));
        return false;
    }
    // An id left over from the line before would turn the new line into a change of that one,
    // since write() passes any positive id as poriginal_id.
    if (request.newItem)
        request.itemId = 0;
    Tsup_order_item1_frm form(request, request.owner ? request.owner : QApplication::activeWindow());
    const bool saved = form.exec() == QDialog::Accepted;
    if (!saved)
        request.addAnother = false;
    return saved;
}
