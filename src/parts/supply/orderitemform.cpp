/*
 * Builds the shared fields of an order item dialog and turns typed, scanned or picked text into a
 * part. The outcome lives in two ids, the caller's article id and the form's own catalogue id,
 * which typing in the part field clears and lookUpPart fills. Button, scanner, focus and key
 * handlers lead to the same ce_partButtonClick, while OK and the quick-add key both end in write.
 * m_loading marks changes made by the program, so that the handlers testing it leave them alone.
 */
#include "parts/supply/orderitemform.h"

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdbctrls.h"
#include "controls/znumedit.h"
#include "controls/zstdctrls.h"
#include "invoicing/invoicingwidgets.h"
#include "parts/common/lineeditwidgets.h"
#include "parts/store/vouchers/mixitemparts.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/neighbourservices.h"
#include "shell/partselection.h"
#include "shell/texteditordialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace inv = qiro::invoicing;

// Both pointers stay the caller's: they are dereferenced without a null test, so they must be
// valid and outlive the form. The handlers write through them as the user edits, not only at OK.
TOrderItemForm::TOrderItemForm(const QString &name, int *articleId, QString *projectGuid, QWidget *owner)
    : TZForm(owner), m_articleId(articleId), m_projectGuid(projectGuid)
{
    SetName(name);
    setWindowTitle(GetLangText(1003033, QStringLiteral("Supplier order item")));
    Tdata_mod *dm = Tdata_mod::Instance();
    qiro::parts::MixSetUpScanner(this);
    m_memo = new TZMemo(this);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    m_memo->setMaximumHeight(60);
    b_memo = new QPushButton(QStringLiteral("..."), this);
    b_memo->setObjectName(QStringLiteral("b_memo"));
    ce_part = new TZComboEdit(this);
    ce_part->setObjectName(QStringLiteral("ce_part"));
    chk_by_name = new QCheckBox(GetLangText(1001039, QStringLiteral("Név szerint")), this);
    chk_by_name->setObjectName(QStringLiteral("chk_by_name"));
    ne_price = qiro::parts::MixNumEdit(this, "ne_price", 2);
    ne_q = qiro::parts::MixNumEdit(this, "ne_q", 3);
    dbc_unit = qiro::parts::LineUnitCombo(this);
    // The by-name choice is loaded here and saved again in closeEvent.
    if (dm)
        dm->LoadArtSearchByName(chk_by_name);
    e_locator = new QLineEdit(this);
    e_locator->setObjectName(QStringLiteral("e_locator"));
    e_project = new QLineEdit(this);
    e_project->setObjectName(QStringLiteral("e_project"));
    e_project->setReadOnly(true);
    b_project = new QPushButton(QStringLiteral("..."), this);
    b_project->setObjectName(QStringLiteral("b_project"));
    bOk = inv::NewButton(this, "bOk", 1000035, "Ok");
    bCancel = inv::NewButton(this, "bCancel", 1000036, "Cancel");
}

TOrderItemForm::~TOrderItemForm() = default;

QHBoxLayout *TOrderItemForm::memoRow()
{
    auto *row = new QHBoxLayout;
    row->addWidget(m_memo, 1);
    row->addWidget(b_memo);
    return row;
}

// The row is a widget rather than a bare layout, so showFormRow can hide the edit and its check
// box together with their label.
QWidget *TOrderItemForm::partRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ce_part, 1);
    layout->addWidget(chk_by_name);
    return row;
}

QHBoxLayout *TOrderItemForm::quantityRow()
{
    auto *row = new QHBoxLayout;
    row->addWidget(ne_q, 1);
    row->addWidget(dbc_unit);
    return row;
}

QWidget *TOrderItemForm::projectRow()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(e_project, 1);
    layout->addWidget(b_project);
    return row;
}

void TOrderItemForm::connectShared()
{
    ce_part->installEventFilter(this);
    e_project->installEventFilter(this);
    connect(ce_part, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_partButtonClick(); });
    // textEdited fires for the user's typing but not for setText, so a part text set by the
    // program keeps its ids, while one typed character drops the chosen part.
    connect(ce_part, &QLineEdit::textEdited, this, [this] {
        if (m_loading)
            return;
        *m_articleId = 0;
        m_catalogueId = 0;
    });
    connect(e_locator, &QLineEdit::textEdited, this, [this](const QString &text) {
        // setText moves the cursor to the end, so its place is saved and put back; otherwise
        // typing in the middle of a locator would jump. setText emits no textEdited, hence no
        // recursion.
        const int cursor = e_locator->cursorPosition();
        e_locator->setText(text.toUpper());
        e_locator->setCursorPosition(cursor);
    });
    connect(b_memo, &QPushButton::clicked, this, [this] { EditMemoInTextEditor(m_memo); });
    connect(b_project, &QPushButton::clicked, this, [this] {
        QString guid = *m_projectGuid, name;
        if (TNeighbourServices::SelectProject(this, 0, guid, name)) {
            *m_projectGuid = guid;
            e_project->setText(name);
        }
    });
    connect(bOk, &QPushButton::clicked, this, [this] { bOkClick(); });
    connect(bCancel, &QPushButton::clicked, this, [this] { reject(); });
    // A scan fills only an empty choice: with a part already chosen, or the field disabled, the
    // code is ignored.
    OnScan = [this](QObject *, const QString &code) {
        if (partChosen() || !ce_part->isEnabled())
            return;
        ce_part->setText(code);
        ce_partButtonClick();
        if (ne_q->isEnabled())
            ne_q->setFocus();
    };
}

// With no article id, catalogue id 7 and the text "AB12" give false, while "AB12 Filter" gives
// true, its first space being at index 4. A text starting with a space has index 0 and does not
// count.
bool TOrderItemForm::partChosen() const
{
    // A catalogue article counts once the field holds its number and a description.
    return *m_articleId > 0 || (m_catalogueId > 0 && ce_part->text().indexOf(u' ') > 0);
}

// Passes the current ids to the selection in a context and copies the ids and unit back from it.
// True means the look-up ran and its article was not refused, not that a part was found, so
// callers still need partChosen. False comes from a missing data module, a disabled field or a
// refused article.
bool TOrderItemForm::lookUpPart(int kind, int priceType, TZCustomNumEdit *freeEdit, bool changePart,
                                int &unit, bool checkPermitted)
{
    unit = 0;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !ce_part->isEnabled())
        return false;
    TItemFormContext ctx;
    ctx.partEdit = ce_part;
    ctx.priceEdit = ne_price;
    ctx.freeEdit = freeEdit;
    ctx.unitLookup = dbc_unit;
    ctx.partId = *m_articleId;
    ctx.supplierId = m_catalogueId;
    ctx.supplierPriceType = priceType;
    ctx.priceType = priceType;
    ctx.needChangePart = changePart;
    qiro::parts::MixSelectPart(dm, ctx, kind, chk_by_name, m_loading);
    *m_articleId = ctx.partId;
    m_catalogueId = ctx.supplierId;
    unit = ctx.lastUnit;
    if (checkPermitted && *m_articleId > 0 && !dm->IsBuyerOrderPermitted(*m_articleId)) {
        qiro::parts::MixWarn(1003607, "A cikkre nem vehető fel vevői rendelés!", ce_part);
        *m_articleId = 0;
        return false;
    }
    return true;
}

// Returns old price divided by new price, so a caller can scale other amounts: 1000 before and 100
// after give 10. Zero means nothing to scale: no real change of unit, no article, or a zero price
// on either side.
double TOrderItemForm::applyUnitChange(int &unitId, TZCustomNumEdit *freeEdit)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (m_loading || !dm)
        return 0;
    const int unit = dbc_unit->KeyValue().toInt();
    if (unit <= 0 || unit == unitId || *m_articleId <= 0)
        return 0;
    const double priceBefore = ne_price->Value();
    // The conversion needs the old unit as well as the new one, so unitId is updated only after
    // it. The flag keeps a nested call from converting again.
    m_loading = true;
    dm->ApplyUnitChangeToItemEdits(*m_articleId, unitId, unit, ne_q, ne_price, freeEdit);
    m_loading = false;
    unitId = unit;
    return priceBefore != 0 && ne_price->Value() != 0 ? priceBefore / ne_price->Value() : 0;
}

void TOrderItemForm::showFormRow(QFormLayout *form, QWidget *field, bool shown)
{
    field->setVisible(shown);
    if (QWidget *label = form->labelForField(field))
        label->setVisible(shown);
}

// Looks the article up by the text before the first space, "AB12" in "AB12 Filter". The caller's
// article id is overwritten only when a positive id comes back.
bool TOrderItemForm::resolveCatalogueArticle()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return false;
    int discountId = 0, marketingId = 0;
    const int article = dm->ResolveItemArticle(m_catalogueId, 0, ce_part->text().section(u' ', 0, 0), nullptr,
                                               discountId, marketingId);
    if (article <= 0)
        return false;
    *m_articleId = article;
    return true;
}

void TOrderItemForm::bOkClick()
{
    inv::WriteAndAccept(this, [this] { return write(); });
}

bool TOrderItemForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ce_part && event->type() == QEvent::FocusIn) {
        // While the part field has focus, bOk is not the default button, so Enter there is not
        // taken as OK; leaving the field restores it.
        bOk->setDefault(false);
    } else if (watched == ce_part && event->type() == QEvent::FocusOut && !m_loading) {
        // Leaving the field looks up text that has no id yet. Moving to bCancel is exempt, so that
        // cancelling does not start a selection first.
        if (!ce_part->text().trimmed().isEmpty() && !partChosen() && m_catalogueId <= 0 &&
            QApplication::focusWidget() != bCancel)
            ce_partButtonClick();
        bOk->setDefault(true);
    } else if (watched == ce_part && event->type() == QEvent::KeyPress &&
               qiro::parts::MixIsBarcodeSuffix(static_cast<QKeyEvent *>(event))) {
        ce_partButtonClick();
        if (ne_q->isEnabled())
            ne_q->setFocus();
        // Returning true consumes the suffix key, so it reaches neither the edit nor the dialog.
        return true;
    } else if (watched == e_project && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        m_projectGuid->clear();
        e_project->clear();
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

void TOrderItemForm::keyPressEvent(QKeyEvent *event)
{
    // Before a part is chosen the shortcut starts the form's own look-up; afterwards, or with the
    // field disabled, it opens the part information search, with the part number if there is one.
    if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
        if (!partChosen() && ce_part->isEnabled())
            ce_partButtonClick();
        else if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->ShowPartInfoSearch(partChosen() ? ce_part->text().section(u' ', 0, 0) : QString());
        return;
    }
    if (qiro::parts::MixIsQuickAddKey(event) && mayAddNext() && QApplication::focusWidget() != ce_part &&
        bOk->isEnabled()) {
        // The flag must be set before bOkClick, which may close the form. If the form was not
        // accepted, it is taken back, so a later plain OK does not ask for another item.
        setAddNext(true);
        bOkClick();
        if (result() != QDialog::Accepted)
            setAddNext(false);
        return;
    }
    TZForm::keyPressEvent(event);
}

void TOrderItemForm::closeEvent(QCloseEvent *event)
{
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->SaveArtSearchByName(chk_by_name);
    TZForm::closeEvent(event);
}
