#include "parts/supply/suporderitem.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "invoicing/invoicingwidgets.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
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

namespace inv = qiro::invoicing;
namespace md = qiro::masterdata;

namespace {

QString soiText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

void soiShowRow(QFormLayout *form, QWidget *field, bool shown)
{
    field->setVisible(shown);
    if (QWidget *label = form->labelForField(field))
        label->setVisible(shown);
}

} // namespace

Tsup_order_item_frm::Tsup_order_item_frm(TSupplierOrderItemEdit &args, QWidget *owner)
    : TZForm(owner), m_args(args)
{
    SetName(QStringLiteral("sup_order_item_frm"));
    setWindowTitle(soiText(1003033, "Supplier order item"));
    Tdata_mod *dm = Tdata_mod::Instance();
    qiro::parts::MixSetUpScanner(this);
    m_loading = true;

    de_date1 = new QDateEdit(this);
    de_date1->setObjectName(QStringLiteral("de_date1"));
    de_date2 = new QDateEdit(this);
    de_date2->setObjectName(QStringLiteral("de_date2"));
    for (QDateEdit *d : {de_date1, de_date2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    }
    m_memo = new TZMemo(this);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    m_memo->setMaximumHeight(60);
    b_memo = new QPushButton(QStringLiteral("..."), this);
    b_memo->setObjectName(QStringLiteral("b_memo"));
    ne_item_no = new QSpinBox(this);
    ne_item_no->setObjectName(QStringLiteral("ne_item_no"));
    ne_item_no->setRange(0, 99999);
    ce_part = new TZComboEdit(this);
    ce_part->setObjectName(QStringLiteral("ce_part"));
    chk_by_name = new QCheckBox(soiText(1001039, "Név szerint"), this);
    chk_by_name->setObjectName(QStringLiteral("chk_by_name"));
    ne_price = qiro::parts::MixNumEdit(this, "ne_price", 2);
    ne_q = qiro::parts::MixNumEdit(this, "ne_q", 3);
    dbc_unit = new TZDBLookupComboBox(this);
    dbc_unit->setObjectName(QStringLiteral("dbc_unit"));
    if (dm) {
        dbc_unit->SetListSource(dm->ds_art_unit());
        dbc_unit->SetKeyField(QStringLiteral("art_unit_id"));
        dbc_unit->SetListField(QStringLiteral("description"));
    }
    e_locator = new QLineEdit(this);
    e_locator->setObjectName(QStringLiteral("e_locator"));
    const int locatorLength = dm ? dm->GetSysParamInt(QStringLiteral("max_locator_length")) : 0;
    e_locator->setMaxLength(locatorLength > 0 ? locatorLength : 20);
    e_project = new QLineEdit(this);
    e_project->setObjectName(QStringLiteral("e_project"));
    e_project->setReadOnly(true);
    b_project = new QPushButton(QStringLiteral("..."), this);
    b_project->setObjectName(QStringLiteral("b_project"));
    gb_partdata = new QGroupBox(soiText(1003472, "Parts data"), this);
    ne_open = qiro::parts::MixNumEdit(gb_partdata, "ne_open", 3);
    ne_min = qiro::parts::MixNumEdit(gb_partdata, "ne_min", 3);
    ne_free = qiro::parts::MixNumEdit(gb_partdata, "ne_free", 3);
    for (TZCustomNumEdit *e : {ne_open, ne_min, ne_free})
        e->setEnabled(false);
    bOk = inv::NewButton(this, "bOk", 1000035, "Ok");
    bCancel = inv::NewButton(this, "bCancel", 1000036, "Cancel");

    auto *memoRow = new QHBoxLayout;
    memoRow->addWidget(m_memo, 1);
    memoRow->addWidget(b_memo);
    auto *partRow = new QHBoxLayout;
    partRow->addWidget(ce_part, 1);
    partRow->addWidget(chk_by_name);
    auto *quantityRow = new QHBoxLayout;
    quantityRow->addWidget(ne_q, 1);
    quantityRow->addWidget(dbc_unit);
    auto *projectRow = new QWidget(this);
    auto *projectLayout = new QHBoxLayout(projectRow);
    projectLayout->setContentsMargins(0, 0, 0, 0);
    projectLayout->addWidget(e_project, 1);
    projectLayout->addWidget(b_project);
    auto *form = new QFormLayout;
    form->addRow(soiText(0, "Order date"), de_date1);
    form->addRow(soiText(0, "Sup.date"), de_date2);
    form->addRow(soiText(1003003, "Memo"), memoRow);
    form->addRow(soiText(1003001, "Item num."), ne_item_no);
    form->addRow(soiText(1003002, "Article"), partRow);
    form->addRow(soiText(1003004, "Netto price"), ne_price);
    form->addRow(soiText(1003005, "Quantity"), quantityRow);
    form->addRow(soiText(0, "Locator"), e_locator);
    form->addRow(soiText(0, "Project"), projectRow);
    auto *partData = new QFormLayout(gb_partdata);
    partData->addRow(soiText(0, "Open q."), ne_open);
    partData->addRow(soiText(1002030, "Min.order q."), ne_min);
    partData->addRow(soiText(0, "Free store"), ne_free);
    auto *body = new QVBoxLayout;
    body->addLayout(form);
    body->addWidget(gb_partdata);
    inv::LayOutFormAndButtons(this, body, bOk, bCancel);

    const bool tender = args.tender;
    const int state = args.orderState;
    // A tender has no dates, no open quantity and no locator.
    soiShowRow(form, de_date1, !tender);
    soiShowRow(form, de_date2, !tender);
    soiShowRow(form, e_locator, !tender);
    ne_open->setVisible(!tender);
    if (QWidget *label = partData->labelForField(ne_open))
        label->setVisible(!tender);
    const bool recorded = tender || state == 10;
    ce_part->setEnabled(recorded);
    chk_by_name->setEnabled(recorded);
    ne_price->setEnabled(recorded);
    dbc_unit->setEnabled(recorded);
    ne_q->setEnabled(recorded || args.quantityEditable);
    de_date1->setEnabled(!tender && state == 10);
    de_date2->setEnabled(!tender && state >= 20);
    soiShowRow(form, projectRow, dm && dm->GetSysParamFlag(QStringLiteral("project_exists")));

    if (dm)
        dm->LoadArtSearchByName(chk_by_name);
    const QDate today = dm ? dm->GetServerDateTime().date() : QDate::currentDate();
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
    m_received = args.newItem ? 0 : args.quantity - args.openQuantity;
    if (dm && args.articleId > 0) {
        dm->OpenArtUnits(args.articleId, 0, QString());
        dbc_unit->SetKeyValue(args.unitId > 0 ? QVariant(args.unitId) : QVariant());
    }
    m_loading = false;

    ce_part->installEventFilter(this);
    e_project->installEventFilter(this);
    connect(ce_part, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_partButtonClick(); });
    connect(ce_part, &QLineEdit::textEdited, this, [this] {
        if (m_loading)
            return;
        m_args.articleId = 0;
        m_catalogueId = 0;
    });
    connect(e_locator, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int cursor = e_locator->cursorPosition();
        e_locator->setText(text.toUpper());
        e_locator->setCursorPosition(cursor);
    });
    connect(b_memo, &QPushButton::clicked, this, [this] { EditMemoInTextEditor(m_memo); });
    connect(b_project, &QPushButton::clicked, this, [this] {
        QString guid = m_args.projectGuid, name;
        if (TNeighbourServices::SelectProject(this, 0, guid, name)) {
            m_args.projectGuid = guid;
            e_project->setText(name);
        }
    });
    connect(dbc_unit, &TZDBLookupControl::OnKeyValueChanged, this, [this] { unitChanged(); });
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    OnScan = [this](QObject *, const QString &code) {
        if (partChosen() || !ce_part->isEnabled())
            return;
        ce_part->setText(code);
        ce_partButtonClick();
        if (ne_q->isEnabled())
            ne_q->setFocus();
    };
    FinishCreate();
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

bool Tsup_order_item_frm::partChosen() const
{
    // A catalogue article counts once the field holds its number and a description.
    return m_args.articleId > 0 || (m_catalogueId > 0 && ce_part->text().indexOf(u' ') > 0);
}

void Tsup_order_item_frm::ce_partButtonClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !ce_part->isEnabled())
        return;
    TItemFormContext ctx;
    ctx.partEdit = ce_part;
    ctx.priceEdit = ne_price;
    ctx.freeEdit = ne_free;
    ctx.unitLookup = dbc_unit;
    ctx.partId = m_args.articleId;
    ctx.supplierId = m_catalogueId;
    // The installation's purchase price type, unless it lets each order choose its own.
    ctx.supplierPriceType = dm->GetSysParamInt(QStringLiteral("suplier_price_type")) > 2
                                ? m_args.supplierPriceKind
                                : dm->GetSysParamInt(QStringLiteral("suplier_price"));
    ctx.priceType = ctx.supplierPriceType;
    TPartSelectOptions options;
    options.skipDirectLookup = chk_by_name->isChecked();
    m_loading = true;
    dm->SelectPartForItem(ctx, 2, options);
    m_loading = false;
    m_args.articleId = ctx.partId;
    m_catalogueId = ctx.supplierId;
    if (ctx.lastUnit > 0)
        m_args.unitId = ctx.lastUnit;
    if (m_args.articleId > 0 && !dm->IsBuyerOrderPermitted(m_args.articleId)) {
        qiro::parts::MixWarn(1003607, "A cikkre nem vehető fel vevői rendelés!", ce_part);
        m_args.articleId = 0;
        return;
    }
    if (m_args.articleId > 0)
        ne_min->SetValue(
            md::RegisterQueryRow(QStringLiteral("select nvl(min_order_quantity, 0) q from article "
                                                "where art_id = :a"),
                                 {{QStringLiteral("a"), m_args.articleId}})
                .value(QStringLiteral("Q"))
                .toDouble());
}

void Tsup_order_item_frm::unitChanged()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_loading || !dm)
        return;
    const int unit = dbc_unit->KeyValue().toInt();
    if (unit <= 0 || unit == m_args.unitId || m_args.articleId <= 0)
        return;
    const double priceBefore = ne_price->Value();
    m_loading = true;
    dm->ApplyUnitChangeToItemEdits(m_args.articleId, m_args.unitId, unit, ne_q, ne_price, ne_free);
    // The other quantities follow the price's factor.
    if (priceBefore != 0 && ne_price->Value() != 0) {
        const double factor = priceBefore / ne_price->Value();
        ne_open->SetValue(ne_open->Value() * factor);
        ne_min->SetValue(ne_min->Value() * factor);
        m_received *= factor;
    }
    m_loading = false;
    m_args.unitId = unit;
}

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

bool Tsup_order_item_frm::write()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !verify())
        return false;
    if (m_args.articleId <= 0 && partChosen()) {
        int discountId = 0, marketingId = 0;
        const int article = dm->ResolveItemArticle(m_catalogueId, 0, ce_part->text().section(u' ', 0, 0),
                                                   nullptr, discountId, marketingId);
        if (article <= 0)
            return false;
        m_args.articleId = article;
    }
    const bool withPart = m_args.articleId > 0;
    const QString text = ce_part->text();
    TMoveTempItem item;
    item.itemNo = ne_item_no->value();
    item.partId = m_args.articleId;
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
    const int kind = m_args.tender ? (withPart ? 6 : 8) : 2;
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

void Tsup_order_item_frm::bOkClick()
{
    inv::WriteAndAccept(this, [this] { return write(); });
}

bool Tsup_order_item_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ce_part && event->type() == QEvent::FocusIn) {
        bOk->setDefault(false);
    } else if (watched == ce_part && event->type() == QEvent::FocusOut && !m_loading) {
        if (!ce_part->text().trimmed().isEmpty() && !partChosen() && m_catalogueId <= 0 &&
            QApplication::focusWidget() != bCancel)
            ce_partButtonClick();
        bOk->setDefault(true);
    } else if (watched == ce_part && event->type() == QEvent::KeyPress) {
        if (qiro::parts::MixIsBarcodeSuffix(static_cast<QKeyEvent *>(event))) {
            ce_partButtonClick();
            if (ne_q->isEnabled())
                ne_q->setFocus();
            return true;
        }
    } else if (watched == e_project && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        m_args.projectGuid.clear();
        e_project->clear();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

void Tsup_order_item_frm::keyPressEvent(QKeyEvent *event)
{
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        if (!partChosen() && ce_part->isEnabled())
            ce_partButtonClick();
        else if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(partChosen() ? ce_part->text().section(u' ', 0, 0) : QString());
        return;
    }
    // Keypad "+" on a new item: saved, and the next one opens at once.
    if (qiro::parts::MixIsQuickAddKey(event) && m_args.newItem && QApplication::focusWidget() != ce_part &&
        bOk->isEnabled()) {
        m_args.addNext = true;
        bOkClick();
        if (result() != QDialog::Accepted)
            m_args.addNext = false;
        return;
    }
    TZForm::keyPressEvent(event);
}

void Tsup_order_item_frm::closeEvent(QCloseEvent *event)
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->SaveArtSearchByName(chk_by_name);
    TZForm::closeEvent(event);
}

bool EditSupplierOrderItem(TSupplierOrderItemEdit &request)
{
    request.addNext = false;
    request.changed = false;
    if (request.newItem)
        request.itemId = 0;
    Tsup_order_item_frm form(request, request.owner ? request.owner : QApplication::activeWindow());
    const bool saved = form.exec() == QDialog::Accepted;
    if (!saved)
        request.addNext = false;
    return saved;
}
