#include "parts/store/vouchers/mixitemparts.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zform.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "invoicing/invoicingwidgets.h"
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
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QString>

#include <cmath>

namespace qiro::parts {

TZCustomNumEdit *MixNumEdit(QWidget *parent, const char *name, int decimals)
{
    auto *e = new TZCustomNumEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetDecimalPlaces(decimals);
    e->SetMinValue(-1e12);
    e->SetMaxValue(1e12);
    if (decimals == 3)
        e->SetDisplayFormat(QStringLiteral(",##0.000;-,##0.000"));
    return e;
}

void MixWarn(int textId, const char *text, QWidget *focus)
{
    AppMessageDlg(GetLangText(textId, QString::fromUtf8(text)), mtWarning, mbOK);
    if (focus && focus->isEnabled())
        focus->setFocus();
}

void MixSetUpScanner(TZForm *form)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || dm->GetSysParamInt(QStringLiteral("barcode_prefix")) == 0 ||
        !dm->GetSysParamFlag(QStringLiteral("use_barcode")))
        return;
    form->SetScanPrefix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_prefix")))));
    form->SetScanPostfix(QString(QChar(dm->GetSysParamInt(QStringLiteral("barcode_suffix")))));
}

bool MixIsBarcodeSuffix(const QKeyEvent *key)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const int suffix = dm ? dm->GetSysParamInt(QStringLiteral("barcode_suffix")) : 0;
    return dm && suffix > 0 && dm->GetSysParamFlag(QStringLiteral("use_barcode")) && !key->text().isEmpty() &&
           key->text().at(0).unicode() == suffix;
}

bool MixIsQuickAddKey(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier);
}

void MixFillItemTypes(QComboBox *box, int direction)
{
    box->addItem(QString(), 0);
    if (auto *lists = Tbase_datas_modul::Instance())
        if (TDataSource *source = lists->GetInvbookDS(direction, QStringLiteral("0"), 0, 0); source && source->DataSet())
            for (const QVariantMap &row : CrmRowsOf(source->DataSet()))
                box->addItem(row.value(QStringLiteral("description")).toString(), row.value(QStringLiteral("book_id")));
}

} // namespace qiro::parts

TMixItemForm::TMixItemForm(int &partId, int &unitId, int &tempId, bool &next, QWidget *owner)
    : TZForm(owner), m_partId(partId), m_unitId(unitId), m_tempId(tempId), m_next(next)
{}

QWidget *TMixItemForm::fieldAfterScan() const
{
    return ne_q;
}

void TMixItemForm::createPartFields(const QString &byNameCaption)
{
    ce_part = new TZComboEdit(this);
    ce_part->setObjectName(QStringLiteral("ce_part"));
    chk_by_name = new QCheckBox(byNameCaption, this);
    chk_by_name->setObjectName(QStringLiteral("chk_by_name"));
    ne_item_no = new QSpinBox(this);
    ne_item_no->setObjectName(QStringLiteral("ne_item_no"));
    ne_item_no->setRange(0, 99999);
    ne_item_no->setEnabled(false);
    e_memo = new QLineEdit(this);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_memo->setMaxLength(60);
    ne_q = qiro::parts::MixNumEdit(this, "ne_q", 3);
}

void TMixItemForm::createItemFields(const QString &partDataCaption)
{
    dbc_booktype = new QComboBox(this);
    dbc_booktype->setObjectName(QStringLiteral("dbc_booktype"));
    gb_partdata = new QGroupBox(partDataCaption, this);
    ne_freesum = qiro::parts::MixNumEdit(gb_partdata, "ne_freesum", 3);
    ne_freesum->setEnabled(false);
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
    connect(ce_part, &QLineEdit::textEdited, this, [this] {
        if (m_loading)
            return;
        m_partId = 0;
        m_supplierPartId = 0;
    });
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    OnScan = [this](QObject *, const QString &code) {
        if (m_partId > 0 || !ce_part->isEnabled())
            return;
        ce_part->setText(code);
        choosePart(true);
        fieldAfterScan()->setFocus();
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
    ne_q->SetValue(std::abs(quantity));
    ne_price->SetValue(price);
}

bool TMixItemForm::selectPart(TItemFormContext &ctx)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !ce_part->isEnabled())
        return false;
    ctx.partEdit = ce_part;
    ctx.priceEdit = ne_price;
    ctx.freeEdit = ne_freesum;
    ctx.partId = m_partId;
    ctx.supplierId = m_supplierPartId;
    TPartSelectOptions options;
    options.skipDirectLookup = chk_by_name->isChecked();
    m_loading = true;
    dm->SelectPartForItem(ctx, 2, options);
    m_loading = false;
    m_partId = ctx.partId;
    m_supplierPartId = ctx.supplierId;
    if (ctx.lastUnit > 0)
        m_unitId = ctx.lastUnit;
    return true;
}

bool TMixItemForm::itemTypeChosen()
{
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

bool TMixItemForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ce_part && event->type() == QEvent::FocusIn) {
        bOk->setDefault(false);
    } else if (watched == ce_part && event->type() == QEvent::FocusOut && !m_loading) {
        if (!ce_part->text().trimmed().isEmpty() && !partResolved() && QApplication::focusWidget() != bCancel)
            choosePart(false);
        bOk->setDefault(true);
    } else if (watched == ce_part && event->type() == QEvent::KeyPress) {
        if (qiro::parts::MixIsBarcodeSuffix(static_cast<QKeyEvent *>(event))) {
            choosePart(true);
            fieldAfterScan()->setFocus();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

void TMixItemForm::keyPressEvent(QKeyEvent *event)
{
    // The main menu's part-search key: the lookup while no part is resolved, else the
    // part information of the part's number.
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        if (!partResolved() && ce_part->isEnabled())
            choosePart(false);
        else if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(ce_part->text().section(u' ', 0, 0));
        return;
    }
    // Keypad "+" on a new item: saved, and the next one opens at once.
    if (qiro::parts::MixIsQuickAddKey(event) && m_tempId <= 0 && QApplication::focusWidget() != ce_part &&
        bOk->isEnabled()) {
        m_next = true;
        bOkClick();
        if (result() != QDialog::Accepted)
            m_next = false;
        return;
    }
    TZForm::keyPressEvent(event);
}

void TMixItemForm::closeEvent(QCloseEvent *event)
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->SaveArtSearchByName(chk_by_name);
    TZForm::closeEvent(event);
}
