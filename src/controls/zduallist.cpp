#include "controls/zduallist.h"

#include "base/componentname.h"
#include "base/langtext.h"
#include "base/languagesource.h"
#include "controls/sessionsorteditem.h"
#include "controls/zbuttons.h"
#include "controls/zhtmlhelp.h"

#include <QApplication>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidgetItem>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

// ---------------------------------------------------------------------------------
// TZTextListBox

TZTextListBox::TZTextListBox(QWidget *parent) : TZListBox(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

int TZTextListBox::ItemWidth(const QString &text) const
{
    return fontMetrics().horizontalAdvance(text + QLatin1Char('x'));
}

void TZTextListBox::ApplyExtent()
{
    // The view scrolls by pixels so that the widest item decides the range.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalScrollBar()->setRange(0, qMax(0, m_maxWidth - viewport()->width()));
}

void TZTextListBox::AddItem(const QString &text, const QVariant &object)
{
    auto *item = new TSessionSortedListItem(text);
    item->setData(Qt::UserRole, object);
    addItem(item);
    m_maxWidth = qMax(m_maxWidth, ItemWidth(text));
    ApplyExtent();
}

void TZTextListBox::DeleteItem(int row)
{
    QListWidgetItem *item = this->item(row);
    if (!item)
        return;
    const bool widest = ItemWidth(item->text()) >= m_maxWidth;
    if (widest)
        horizontalScrollBar()->setValue(0);
    delete takeItem(row);
    if (widest)
        RecomputeWidth();
}

void TZTextListBox::ClearItems()
{
    clear();
    m_maxWidth = 0;
    horizontalScrollBar()->setValue(0);
    ApplyExtent();
}

void TZTextListBox::RecomputeWidth()
{
    m_maxWidth = 0;
    for (int i = 0; i < count(); ++i)
        m_maxWidth = qMax(m_maxWidth, ItemWidth(item(i)->text()));
    ApplyExtent();
}

void TZTextListBox::changeEvent(QEvent *event)
{
    TZListBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        RecomputeWidth();
}

// ---------------------------------------------------------------------------------
// TZDualListForm

namespace {

TZButton *dlsButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new TZButton(text, parent);
    button->setObjectName(name);
    button->setFixedSize(80, 25);
    return button;
}

} // namespace

TZDualListForm::TZDualListForm(TZDualListDialog *dialog, QWidget *parent) : TZForm(parent), m_dialog(dialog)
{
    setObjectName(QStringLiteral("ZDualListForm"));
    resize(460, 360);
    setMinimumSize(350, 260);
    auto *outer = new QVBoxLayout(this);
    auto *lists = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    SrcLabel = new QLabel(this);
    SrcLabel->setObjectName(QStringLiteral("SrcLabel"));
    SrcList = new TZTextListBox(this);
    SrcList->setObjectName(QStringLiteral("SrcList"));
    left->addWidget(SrcLabel);
    left->addWidget(SrcList);
    auto *middle = new QVBoxLayout;
    IncBtn = dlsButton(QStringLiteral("IncBtn"), QStringLiteral(">"), this);
    IncAllBtn = dlsButton(QStringLiteral("IncAllBtn"), QStringLiteral(">>"), this);
    ExclBtn = dlsButton(QStringLiteral("ExclBtn"), QStringLiteral("<"), this);
    ExclAllBtn = dlsButton(QStringLiteral("ExclAllBtn"), QStringLiteral("<<"), this);
    middle->addStretch();
    for (TZButton *button : {IncBtn, IncAllBtn, ExclBtn, ExclAllBtn}) {
        button->setFixedWidth(40);
        middle->addWidget(button);
    }
    middle->addStretch();
    auto *right = new QVBoxLayout;
    DstLabel = new QLabel(this);
    DstLabel->setObjectName(QStringLiteral("DstLabel"));
    DstList = new TZTextListBox(this);
    DstList->setObjectName(QStringLiteral("DstList"));
    right->addWidget(DstLabel);
    right->addWidget(DstList);
    lists->addLayout(left, 1);
    lists->addLayout(middle);
    lists->addLayout(right, 1);
    outer->addLayout(lists, 1);
    m_bottom = new QWidget(this);
    m_bottom->setFixedHeight(37);
    outer->addWidget(m_bottom);
    OkBtn = dlsButton(QStringLiteral("OkBtn"), QStringLiteral("OK"), m_bottom);
    CancelBtn = dlsButton(QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), m_bottom);
    HelpBtn = dlsButton(QStringLiteral("HelpBtn"), QStringLiteral("&Help"), m_bottom);
    CorrixBtn = dlsButton(QStringLiteral("CorrixBtn"), QStringLiteral("Corrix"), m_bottom);
    OkBtn->setDefault(true);
    SrcLabel->setBuddy(SrcList);
    DstLabel->setBuddy(DstList);

    for (TZTextListBox *list : {SrcList, DstList}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        list->setDragEnabled(true);
        list->setAcceptDrops(true);
        list->viewport()->setAcceptDrops(true);
        list->setDragDropMode(QAbstractItemView::DragDrop);
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        connect(list, &QListWidget::itemSelectionChanged, this, &TZDualListForm::ListClick);
    }
    connect(SrcList, &QListWidget::itemDoubleClicked, this, &TZDualListForm::IncBtnClick);
    connect(DstList, &QListWidget::itemDoubleClicked, this, &TZDualListForm::ExclBtnClick);
    connect(IncBtn, &QPushButton::clicked, this, &TZDualListForm::IncBtnClick);
    connect(IncAllBtn, &QPushButton::clicked, this, &TZDualListForm::IncAllBtnClick);
    connect(ExclBtn, &QPushButton::clicked, this, &TZDualListForm::ExclBtnClick);
    connect(ExclAllBtn, &QPushButton::clicked, this, &TZDualListForm::ExclAllBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpBtn, &QPushButton::clicked, this, &TZDualListForm::HelpBtnClick);
    connect(CorrixBtn, &QPushButton::clicked, this, &TZDualListForm::CorrixBtnClick);
    PlaceButtons();
}

void TZDualListForm::SetShowHelp(bool value)
{
    m_showHelp = value;
    HelpBtn->setVisible(value);
    HelpBtn->setEnabled(value);
    PlaceButtons();
}

void TZDualListForm::PlaceButtons()
{
    const int w = width();
    if (m_showHelp) {
        CancelBtn->move(w / 2 - 40, 6);
        OkBtn->move(CancelBtn->x() - 90, 6);
        HelpBtn->move(CancelBtn->x() + 90, 6);
    } else {
        CancelBtn->move(w - 16 - CancelBtn->width(), 6);
        OkBtn->move(CancelBtn->x() - 8 - OkBtn->width(), 6);
    }
    CorrixBtn->move(8, 6);
}

void TZDualListForm::resizeEvent(QResizeEvent *event)
{
    TZForm::resizeEvent(event);
    PlaceButtons();
}

void TZDualListForm::MoveSelected(TZTextListBox *from, TZTextListBox *to)
{
    QList<int> rows;
    for (int i = 0; i < from->count(); ++i)
        if (from->item(i)->isSelected())
            rows.append(i);
    if (rows.isEmpty())
        return;
    from->setUpdatesEnabled(false);
    to->setUpdatesEnabled(false);
    for (int row : rows)
        to->AddItem(from->item(row)->text(), from->item(row)->data(Qt::UserRole));
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        from->DeleteItem(*it);
    if (to->isSortingEnabled())
        to->sortItems();
    from->setUpdatesEnabled(true);
    to->setUpdatesEnabled(true);
    from->clearSelection();
    if (from->count() > 0) {
        const int next = qMin(rows.first(), from->count() - 1);
        from->setCurrentRow(next);
        from->item(next)->setSelected(true);
    }
    from->setFocus();
    ListClick();
}

void TZDualListForm::MoveAll(TZTextListBox *from, TZTextListBox *to)
{
    for (int i = 0; i < from->count(); ++i)
        to->AddItem(from->item(i)->text(), from->item(i)->data(Qt::UserRole));
    if (to->isSortingEnabled())
        to->sortItems();
    from->ClearItems();
    from->setFocus();
    ListClick();
}

void TZDualListForm::IncBtnClick()
{
    MoveSelected(SrcList, DstList);
}

void TZDualListForm::IncAllBtnClick()
{
    MoveAll(SrcList, DstList);
}

void TZDualListForm::ExclBtnClick()
{
    MoveSelected(DstList, SrcList);
}

void TZDualListForm::ExclAllBtnClick()
{
    MoveAll(DstList, SrcList);
}

void TZDualListForm::ListClick()
{
    IncBtn->setEnabled(SrcList->count() > 0 && !SrcList->selectedItems().isEmpty());
    IncAllBtn->setEnabled(SrcList->count() > 0);
    ExclBtn->setEnabled(DstList->count() > 0 && !DstList->selectedItems().isEmpty());
    ExclAllBtn->setEnabled(DstList->count() > 0);
}

void TZDualListForm::CorrixBtnClick()
{
    if (m_dialog && m_dialog->Language()->CanEdit())
        m_dialog->Language()->Edit(this);
}

void TZDualListForm::HelpBtnClick()
{
    if (m_dialog && m_dialog->HelpContext != 0)
        HtmlHelp(this, QString(), 0x000F, quintptr(m_dialog->HelpContext));
}

void TZDualListForm::MoveWithinList(TZTextListBox *list, int from, int to)
{
    if (list->isSortingEnabled() || from < 0 || to < 0 || from >= list->count() || to >= list->count() || from == to)
        return;
    QListWidgetItem *item = list->takeItem(from);
    list->insertItem(to, item);
    list->clearSelection();
    list->setCurrentRow(to);
    item->setSelected(true);
}

bool TZDualListForm::eventFilter(QObject *watched, QEvent *event)
{
    TZTextListBox *list = nullptr;
    for (TZTextListBox *candidate : {SrcList, DstList})
        if (watched == candidate || watched == candidate->viewport())
            list = candidate;
    if (!list)
        return TZForm::eventFilter(watched, event);
    TZTextListBox *other = list == SrcList ? DstList : SrcList;
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            const int row = list->currentRow();
            MoveWithinList(list, row, key->key() == Qt::Key_Up ? row - 1 : row + 1);
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDragMoveEvent *>(event);
        bool accept = drag->source() == other;
        if (drag->source() == list) {
            QListWidgetItem *target = list->itemAt(drag->position().toPoint());
            accept = !list->isSortingEnabled() && list->selectedItems().size() == 1 && target &&
                     target != list->selectedItems().first();
        }
        if (accept)
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        if (drop->source() == other) {
            MoveSelected(other, list);
        } else if (drop->source() == list && !list->selectedItems().isEmpty()) {
            QListWidgetItem *target = list->itemAt(drop->position().toPoint());
            if (target)
                MoveWithinList(list, list->row(list->selectedItems().first()), list->row(target));
        }
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }
    default:
        break;
    }
    return TZForm::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------
// TZDualListDialog

TZDualListDialog::TZDualListDialog(QObject *owner)
    : QObject(owner), m_label1(new TZDualCaption(this)), m_label2(new TZDualCaption(this)),
      m_language(new TZLangDualStrings(this))
{
    m_label1->SetDefCaption(QStringLiteral("&Source"));
    m_label2->SetDefCaption(QStringLiteral("&Destination"));
}

void TZDualListDialog::SetName(const QString &name)
{
    setObjectName(MakeComponentName(this, name));
}

void TZDualListDialog::ClearLists()
{
    SrcItems.clear();
    DstItems.clear();
}

bool TZDualListDialog::ExecuteItems(const QStringList &texts, QList<int> &items)
{
    QStringList chosen;
    for (int item : std::as_const(items))
        if (item >= 0 && item < texts.size())
            chosen << texts.at(item);
    DstItems = chosen;
    SrcItems.clear();
    for (const QString &text : texts)
        if (!chosen.contains(text))
            SrcItems << text;
    if (!Execute())
        return false;
    items.clear();
    for (const QString &text : std::as_const(DstItems)) {
        const int item = int(texts.indexOf(text));
        if (item >= 0 && !items.contains(item))
            items << item;
    }
    return true;
}

bool TZDualListDialog::Execute()
{
    TZDualListForm form(this, QApplication::activeWindow());
    m_form = &form;
    form.SetShowHelp(ShowHelp);
    form.SrcList->setSortingEnabled(ScrSorted);
    form.DstList->setSortingEnabled(Sorted);
    form.resize(Width, Height);
    form.SrcList->ClearItems();
    form.DstList->ClearItems();
    if (PreserveListState && (!SrcItems.isEmpty() || !DstItems.isEmpty())) {
        for (const QString &item : std::as_const(SrcItems))
            form.SrcList->AddItem(item);
        for (const QString &item : std::as_const(DstItems))
            form.DstList->AddItem(item);
    } else {
        const QStringList lines = m_language->GetStrings().Items();
        const QString separator(m_language->ListSeparator());
        const int split = int(lines.indexOf(separator));
        for (int i = 0; i < lines.size(); ++i) {
            if (i == split)
                continue;
            (split >= 0 && i > split ? form.DstList : form.SrcList)->AddItem(lines[i]);
        }
    }
    if (ScrSorted)
        form.SrcList->sortItems();
    if (Sorted)
        form.DstList->sortItems();
    TZLanguageSource *source = GetLanguageSource();
    form.CorrixBtn->setVisible(source && source->Editable());
    if (!Title.isEmpty())
        form.setWindowTitle(Title);
    form.SrcLabel->setText(m_label1->IsActive() ? m_label1->Text() : m_label1->DefCaption());
    form.DstLabel->setText(m_label2->IsActive() ? m_label2->Text() : m_label2->DefCaption());
    form.OkBtn->setText(OkBtnCaption.isEmpty() ? GetLangText(-102, QStringLiteral("OK")) : OkBtnCaption);
    form.CancelBtn->setText(CancelBtnCaption.isEmpty() ? GetLangText(-103, QStringLiteral("Cancel"))
                                                       : CancelBtnCaption);
    form.HelpBtn->setText(HelpBtnCaption.isEmpty() ? GetLangText(-110, QStringLiteral("Help")) : HelpBtnCaption);
    form.ListClick();
    const bool accepted = form.exec() == QDialog::Accepted;
    if (accepted) {
        SrcItems.clear();
        DstItems.clear();
        for (int i = 0; i < form.SrcList->count(); ++i)
            SrcItems.append(form.SrcList->item(i)->text());
        for (int i = 0; i < form.DstList->count(); ++i)
            DstItems.append(form.DstList->item(i)->text());
    }
    m_form = nullptr;
    return accepted;
}
