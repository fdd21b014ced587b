/*
 * The common ground of windows that edit a voucher as a temporary draft, with helpers for their
 * grids, buttons and layouts. A derived window creates its view and item query, joins them to the
 * buttons and keys, and reads the lines by head id. The draft's head is locked while it is edited;
 * the lock is given back when the draft is written or the window closes. Closing by anything but
 * acceptance first passes through closeproc, which can refuse.
 */
#include "parts/common/tempvoucherform.h"

#include "base/langtext.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "documents/output/bigquestion.h"
#include "partners/customerselect.h"
#include "parts/common/itemgridkeys.h"
#include "parts/common/partsgrid.h"
#include "parts/common/partstext.h"
#include "parts/common/tempvoucherhead.h"
#include "parts/store/vouchers/storemovewrite.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/mainform.h"
#include "shell/tempvoucherrecords.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Locking and unlocking must name the same table, hence one constant for both.
const char kTempHeadLockTable[] = "MOVE_TEMP_HEAD";

} // namespace

namespace qiro::parts {

// The item number, when wanted, comes first; the remaining columns and their order are the same
// for each caller.
QList<qiro::masterdata::TRegisterColumn> StoreItemColumns(bool numbered)
{
    QList<qiro::masterdata::TRegisterColumn> columns;
    if (numbered)
        columns.append(
            {.field = QStringLiteral("ITEM_NO"), .textId = 1003102, .caption = QStringLiteral("Item no.")});
    return columns + QList<qiro::masterdata::TRegisterColumn>{{.field = QStringLiteral("ART_NUMBER"),
                                                               .textId = 1003103,
                                                               .caption = QStringLiteral("Finis code")},
                                                              {.field = QStringLiteral("DESCRIPTION"),
                                                               .textId = 1003104,
                                                               .caption = QStringLiteral("Part description")},
                                                              {.field = QStringLiteral("QUANTITY"),
                                                               .textId = 1003161,
                                                               .caption = QStringLiteral("Quantity")},
                                                              {.field = QStringLiteral("UNITNAME"),
                                                               .textId = 1003107,
                                                               .caption = QStringLiteral("Unit of meas.")}};
}

// Hands back two things: the new grid through the reference, for the layout, and its view as the
// result, for the columns and signals.
TZcxGridDBTableView *StoreItemGrid(QWidget *form, TZcxGrid *&grid,
                                   const QList<qiro::masterdata::TRegisterColumn> &columns,
                                   TDataSource *source)
{
    grid = new TZcxGrid(form);
    grid->setObjectName(QStringLiteral("DbGrid1"));
    return qiro::masterdata::CreateRegisterView(grid, columns, source);
}

// Hides the column and also withdraws it from customization, so both settings follow the right. A
// missing view or column is passed over.
void ShowColumnByRight(TZcxGridDBTableView *view, const QString &field, bool allowed)
{
    if (TZcxGridDBColumn *column = view ? view->ColumnByFieldName(field) : nullptr) {
        column->SetVisible(allowed);
        column->SetVisibleForCustomization(allowed);
    }
}

// The stretch between the two groups pushes the second one to the right edge.
QHBoxLayout *VoucherButtonRow(std::initializer_list<QWidget *> own, std::initializer_list<QWidget *> right)
{
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : own)
        buttons->addWidget(w);
    buttons->addStretch(1);
    for (QWidget *w : right)
        buttons->addWidget(w);
    return buttons;
}

void LayOutListWindow(QWidget *window, QLayout *filters, QWidget *grid, std::initializer_list<QWidget *> own,
                      std::initializer_list<QWidget *> right)
{
    auto *layout = new QVBoxLayout(window);
    layout->addLayout(filters);
    layout->addWidget(grid, 1);
    layout->addLayout(VoucherButtonRow(own, right));
}

QPushButton *PartsButton(QWidget *parent, const char *name, int id, const char *text)
{
    auto *b = new QPushButton(PartsText(id, text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Disabled because it shows a sum and takes no input. The limits are set far out on both sides so
// that negative totals fit as well.
TZCustomNumEdit *StoreSumEdit(QWidget *parent, const char *name, int decimals)
{
    auto *edit = new TZCustomNumEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->SetDecimalPlaces(decimals);
    edit->SetMinValue(-1e15);
    edit->SetMaxValue(1e15);
    edit->setEnabled(false);
    return edit;
}

} // namespace qiro::parts

TTempVoucherForm::TTempVoucherForm(QWidget *owner) : TZForm(owner) {}

TTempVoucherForm::~TTempVoucherForm() = default;

// A negative position, a closed query or an unknown field gives an invalid value, so callers may
// convert the result without checking first.
QVariant TTempVoucherForm::rowValue(int position, const char *field) const
{
    const TField *f = m_items && m_items->Active() ? m_items->FindField(QLatin1String(field)) : nullptr;
    return position >= 0 && f ? m_items->ValueAt(position, f) : QVariant();
}

QVariant TTempVoucherForm::current(const char *field) const
{
    return m_view && m_items ? FocusedRowValue(m_view, m_items.get(), field) : QVariant();
}

// Needs m_view to be set already. Double click, button and grid keys all end in the same two
// stored functions, so a window states each action only once.
void TTempVoucherForm::connectItems(QPushButton *modify, QPushButton *remove, std::function<void()> onModify,
                                    std::function<void()> onDelete, const std::function<void()> &rowChanged)
{
    m_modify = modify;
    m_remove = remove;
    m_onModify = std::move(onModify);
    m_onDelete = std::move(onDelete);
    // Installed on the view so that eventFilter sees its keys before the grid handles them.
    m_view->installEventFilter(this);
    connect(m_view, &QAbstractItemView::doubleClicked, this, [this] { m_onModify(); });
    connect(m_view, &TZcxGridDBTableView::FocusedRowChanged, this, rowChanged);
    connect(modify, &QPushButton::clicked, this, [this] { m_onModify(); });
    connect(remove, &QPushButton::clicked, this, [this] { m_onDelete(); });
}

// Until this is called with a function, keyPressEvent leaves all keys to the base form.
void TTempVoucherForm::setItemKeys(std::function<void()> onNew, QList<const QWidget *> textFields)
{
    m_onNew = std::move(onNew);
    m_textFields = std::move(textFields);
}

// The part search shortcut is tested first, then the keys for a new line. The plus of the number
// pad is left alone while one of the given text fields has the focus, as it may be meant as text
// there; Insert works everywhere.
void TTempVoucherForm::keyPressEvent(QKeyEvent *event)
{
    if (m_onNew) {
        if (IsMainMenuShortcut(QStringLiteral("mi_partsearch"), event->keyCombination())) {
            Tdata_mod::Instance()->ShowPartInfoSearch(current("ART_NUMBER").toString().trimmed());
            event->accept();
            return;
        }
        const bool inText = m_textFields.contains(QApplication::focusWidget());
        if (event->key() == Qt::Key_Insert ||
            (event->key() == Qt::Key_Plus && (event->modifiers() & Qt::KeypadModifier) && !inText)) {
            m_onNew();
            return;
        }
    }
    TZForm::keyPressEvent(event);
}

void TTempVoucherForm::chooseOnLeave(QLineEdit *field, std::function<bool()> chosen, const QWidget *cancel,
                                     std::function<void()> choose)
{
    ChooseCustomerOnLeave(field, cancel, std::move(chosen), std::move(choose));
}

bool TTempVoucherForm::eventFilter(QObject *watched, QEvent *event)
{
    if (m_view && watched == m_view && HandleItemGridKeys(event, m_modify, m_remove, m_onModify, m_onDelete))
        return true;
    return TZForm::eventFilter(watched, event);
}

// False when there is no data module, no draft yet or the lock is refused. The outcome is
// remembered, so that only a lock really obtained is released later.
bool TTempVoucherForm::lockHead(const QString &voucherNumber)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_locked = dm && temp_head_id > 0 &&
               dm->LockRecord(QString::fromLatin1(kTempHeadLockTable), temp_head_id, voucherNumber,
                              GetLangText(1003455, QStringLiteral("Számla rögzítése")));
    return m_locked;
}

// May be called repeatedly, as writeDraft and done both do: the second call finds m_locked false
// and does nothing. temp_head_id must still be the one that was locked.
void TTempVoucherForm::unlockHead()
{
    if (m_locked && temp_head_id > 0)
        if (Tdata_mod *dm = Tdata_mod::Instance())
            dm->UnlockRecord(QString::fromLatin1(kTempHeadLockTable), temp_head_id);
    m_locked = false;
}

void TTempVoucherForm::layOut(QLayout *head, QWidget *grid, QLayout *sums, QLayout *buttons)
{
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(grid, 1);
    layout->addLayout(sums);
    layout->addLayout(buttons);
}

// The query is closed before its text changes and the parameters are set before it is opened.
// Language ids count from 1 while the index counts from 0, so index 0 becomes 1.
void TTempVoucherForm::readItems(const QStringList &sql, int headId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    m_items->Close();
    m_items->SetSql(sql);
    qiro::masterdata::SetRegisterParam(*m_items, QStringLiteral("langid"),
                                       dm ? dm->GetDefLangIndex() + 1 : 1);
    qiro::masterdata::SetRegisterParam(*m_items, QStringLiteral("headid"), headId);
    qiro::masterdata::OpenRegisterQuery(this, *m_items);
}

// Returns true only when the line is really gone. The item id is zeroed at that point and no
// earlier, so after a refusal or a failed delete the caller still has its line.
bool TTempVoucherForm::removeItem(const QPushButton *button, int &item)
{
    if (!button->isEnabled() || item <= 0)
        return false;
    if (AppMessageDlg(GetLangText(1003450, QStringLiteral("Biztos hogy törli a rekordot?")), mtConfirmation,
                      mbYes | mbNo) != mrYes)
        return false;
    if (!Tdata_mod::Instance()->RemoveMoveTempItemRow(m_items.get(), item, false))
        return false;
    item = 0;
    return true;
}

// The result says whether the window may close. Nothing is asked for a read-only or written
// voucher or without a draft. Otherwise yes deletes the draft, cancel keeps the window open, and
// any other answer keeps the draft through keepHead.
bool TTempVoucherForm::askAboutDraft(bool editable, bool written, const std::function<void()> &keepHead,
                                     bool dropWithoutAsking)
{
    if (!editable || written || temp_head_id <= 0)
        return true;
    const int answer = dropWithoutAsking ? mrYes : AskDiscardTempVoucher(this);
    if (answer == 2 || answer == mrCancel)
        return false;
    if (answer == 6 || answer == mrYes)
        DeleteTempStoreVoucher(temp_head_id);
    else
        keepHead();
    return true;
}

// On failure voucherId stays unchanged and the lock is kept, so the user can go on editing the
// draft.
bool TTempVoucherForm::writeDraft(int &voucherId, QVariantMap &result)
{
    if (!qiro::parts::WriteStoreMove(temp_head_id, QString(), result))
        return false;
    voucherId = result.value(QStringLiteral("VOUID")).toInt();
    unlockHead();
    return true;
}

QStringList TTempVoucherForm::idTexts(const QList<int> &ids)
{
    QStringList out;
    out.reserve(ids.size());
    for (const int id : ids)
        out << QString::number(id);
    return out;
}

// The mark is set before accept, because accept runs into done at once.
void TTempVoucherForm::closeWritten()
{
    m_closing = true;
    accept();
}

// Escape and the close button arrive here too, as QDialog turns both into a rejection. If
// closeproc refuses, the return leaves the window open with lock and items intact. m_asked is set
// only after consent, so a further call does not ask again. The lock is released after closeproc,
// which may still work on the draft.
void TTempVoucherForm::done(int result)
{
    if (result != QDialog::Accepted && !m_closing && !m_asked) {
        if (!closeproc())
            return;
        m_asked = true;
    }
    unlockHead();
    if (m_items)
        m_items->Close();
    TZForm::done(result);
}
