/*
 * Shows the menu as a tree and lets the user give its items ordinary or global hot keys. The edits
 * live in m_nodes, one Node per tree item, and the QActions and the global table stay untouched
 * until Apply writes the changed nodes. Each tree item holds its node's index, which nodeOf turns
 * back into the node; showNode and paint then bring the buttons, the box and the row in line with
 * it. A key comes from the combo box through the buttons, or in edit mode from the keyboard
 * through eventFilter and keyTyped, and AssignShortcut refuses conflicts.
 */
#include "framework/ui/hotkeysform.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "framework/ui/globalhotkeys.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString hkText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

void hkMessage(const QString &caption, const QString &text)
{
    AppMessageDlg(text, mtInformation, mbOK, mbOK, caption);
}

// A doubled "&&" stands for a real ampersand, so it is parked as \x01 while the single mnemonic
// marks are removed: "Save && &Close" becomes "Save & Close".
QString plainCaption(const QAction *item)
{
    QString text = item->text();
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// Letters, digits and function keys only. A modifier pressed by itself is outside these ranges, so
// pressing Ctrl on the way to Ctrl+R does not count as a choice yet.
bool isShortcutKey(int key)
{
    return (key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z) ||
           (key >= Qt::Key_F1 && key <= Qt::Key_F35);
}

} // namespace

THotKeys_Frm::THotKeys_Frm(QMenuBar *menu, const QList<QKeySequence> &allowed, QWidget *owner)
    : TZForm(owner), m_allowed(allowed)
{
    SetName(QStringLiteral("HotKeys_Frm"));
    setWindowTitle(hkText(-10048, "Hot keys"));
    resize(765, 576);
    // No narrower than the button row: its captions are not cut.
    setMinimumHeight(379);

    HotKeyTree = new QTreeWidget(this);
    HotKeyTree->setObjectName(QStringLiteral("HotKeyTree"));
    HotKeyTree->setColumnCount(3);
    HotKeyTree->setHeaderLabels(
        {hkText(-10055, "Menus"), hkText(-10056, "Hotkey"), hkText(-10058, "System hotkey")});
    HotKeyTree->header()->resizeSection(0, 300);
    HotKeyTree->header()->resizeSection(1, 130);
    HotKeyTree->header()->resizeSection(2, 130);
    HotKeyTree->setIndentation(19);
    HotKeyTree->setFrameShape(QFrame::NoFrame);
    HotKeyTree->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *current = new QLabel(hkText(-10049, "&Current hot key:"), this);
    HotKeyEdit = new QComboBox(this);
    HotKeyEdit->setObjectName(QStringLiteral("HotKeyEdit"));
    current->setBuddy(HotKeyEdit);
    for (const QKeySequence &key : std::as_const(m_allowed))
        HotKeyEdit->addItem(ShortCutToText(key));
    // Adding the first entry to an empty combo box selects it; the box has to stay blank until a
    // node is shown.
    HotKeyEdit->setCurrentIndex(-1);
    AssignBtn = new TZButton(hkText(-10050, "&Assign hot key to item"), this);
    AssignBtn->setObjectName(QStringLiteral("AssignBtn"));
    ZButton1 = new TZButton(hkText(-10307, "Globális gyorsbillentyű hozzárendelése"), this);
    ZButton1->setObjectName(QStringLiteral("ZButton1"));
    RemoveBtn = new TZButton(hkText(-10051, "&Remove hot key from item"), this);
    RemoveBtn->setObjectName(QStringLiteral("RemoveBtn"));
    for (TZButton *b : {AssignBtn, ZButton1, RemoveBtn}) {
        b->setEnabled(false);
        // QDialog presses an auto-default button on Enter, but Enter in the tree is meant to start
        // edit mode.
        b->setAutoDefault(false);
    }
    InEditModeLabel = new QLabel(hkText(-10052, "Press desired hot key"), this);
    InEditModeLabel->setAlignment(Qt::AlignCenter);
    InEditModeLabel->setAutoFillBackground(true);
    InEditModeLabel->setStyleSheet(QStringLiteral("background-color: #ffffe1;"));
    InEditModeLabel->setVisible(false);
    OkBtn = new TZButton(GetLangText(-102, QStringLiteral("&Rendben")), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setAutoDefault(false);
    CancelBtn = new TZButton(GetLangText(-103, QStringLiteral("&Mégsem")), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);

    // The key box, and under it its buttons: the three Hungarian captions take more than
    // the window's width beside the box.
    auto *key = new QHBoxLayout;
    key->addWidget(current);
    key->addWidget(HotKeyEdit, 1);
    auto *keyButtons = new QHBoxLayout;
    keyButtons->addStretch(1);
    keyButtons->addWidget(AssignBtn);
    keyButtons->addWidget(ZButton1);
    keyButtons->addWidget(RemoveBtn);
    auto *bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(InEditModeLabel, 1);
    bottom->addWidget(OkBtn);
    bottom->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(HotKeyTree, 1);
    layout->addLayout(key);
    layout->addLayout(keyButtons);
    layout->addWidget(bevel);
    layout->addLayout(bottom);

    // Every shown item of the menu, under its parent's node.
    if (menu)
        fill(nullptr, menu->actions());
    HotKeyTree->expandAll();

    // Connected after the tree is filled and before the first item is selected below, as that
    // selection must reach showNode, which enables the buttons.
    connect(HotKeyTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { showNode(item); });
    connect(AssignBtn, &QPushButton::clicked, this, [this] { AssignShortcut(comboShortcut(), false); });
    connect(ZButton1, &QPushButton::clicked, this, [this] { AssignShortcut(comboShortcut(), true); });
    connect(RemoveBtn, &QPushButton::clicked, this, [this] { RemoveBtnClick(); });
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    HotKeyTree->installEventFilter(this);
    HotKeyEdit->installEventFilter(this);
    if (HotKeyTree->topLevelItemCount() > 0)
        HotKeyTree->setCurrentItem(HotKeyTree->topLevelItem(0));
    HotKeyTree->setFocus();
}

THotKeys_Frm::~THotKeys_Frm() = default;

// Builds the tree depth first. A hidden or disabled item is left out together with its whole
// submenu, so the keys below it cannot be edited here.
void THotKeys_Frm::fill(QTreeWidgetItem *parent, const QList<QAction *> &actions)
{
    for (QAction *a : actions) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled())
            continue;
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(HotKeyTree);
        Node node;
        node.item = a;
        node.shortcut = a->shortcut();
        TGlobalHotKey entry;
        // An item that merely has the same shortcut as an entry is not global; the entry must
        // belong to this very item. wasGlobal keeps the initial state for Apply, while global
        // follows the edits.
        node.wasGlobal = node.global = !node.shortcut.isEmpty() && FindGlobalHotKey(node.shortcut, &entry) &&
                                       entry.MenuItem == a;
        m_nodes.append(node);
        // The index is stored, not a pointer, because m_nodes may move its nodes as it grows.
        item->setData(0, Qt::UserRole, int(m_nodes.size() - 1));
        item->setText(0, plainCaption(a));
        paint(item);
        if (QMenu *sub = a->menu())
            fill(item, sub->actions());
    }
}

THotKeys_Frm::Node *THotKeys_Frm::nodeOf(QTreeWidgetItem *item)
{
    if (!item)
        return nullptr;
    bool ok = false;
    const int index = item->data(0, Qt::UserRole).toInt(&ok);
    return ok && index >= 0 && index < m_nodes.size() ? &m_nodes[index] : nullptr;
}

THotKeys_Frm::Node *THotKeys_Frm::selected()
{
    return nodeOf(HotKeyTree->currentItem());
}

QTreeWidgetItem *THotKeys_Frm::NodeOf(const QAction *item) const
{
    for (QTreeWidgetItemIterator it(HotKeyTree); *it; ++it) {
        const int index = (*it)->data(0, Qt::UserRole).toInt();
        if (index >= 0 && index < m_nodes.size() && m_nodes.at(index).item == item)
            return *it;
    }
    return nullptr;
}

void THotKeys_Frm::showNode(QTreeWidgetItem *item)
{
    const Node *node = nodeOf(item);
    AssignBtn->setEnabled(node);
    ZButton1->setEnabled(node);
    RemoveBtn->setEnabled(node);
    HotKeyEdit->setCurrentIndex(node ? HotKeyEdit->findText(ShortCutToText(node->shortcut)) : -1);
    if (item)
        paint(item);
}

// Drawn as the node says: its shortcut under "Hotkey", or in bold red under "System
// hotkey" for a global one; a changed node in italics.
void THotKeys_Frm::paint(QTreeWidgetItem *item)
{
    const Node *n = nodeOf(item);
    if (!n)
        return;
    const QString key = ShortCutToText(n->shortcut);
    item->setText(1, n->global ? QString() : key);
    item->setText(2, n->global ? key : QString());
    for (int c = 0; c < 3; ++c) {
        QFont f = HotKeyTree->font();
        f.setItalic(n->changed);
        f.setBold(c == 2 && n->global);
        item->setFont(c, f);
    }
    item->setForeground(2, n->global ? QBrush(Qt::red) : QBrush());
}

QKeySequence THotKeys_Frm::comboShortcut() const
{
    return TextToShortCut(HotKeyEdit->currentText());
}

// In edit mode the next permitted key goes straight to the selected item. The box is blanked and
// given the focus, since eventFilter picks the key up there and ends the mode when the focus
// leaves.
void THotKeys_Frm::setEditMode(bool on)
{
    m_editMode = on;
    InEditModeLabel->setVisible(on);
    if (on) {
        HotKeyEdit->setCurrentIndex(-1);
        HotKeyEdit->setFocus();
    }
}

// Changes only the selected node, and only after every check has passed. A missing node or an
// empty shortcut is refused silently, the other cases with a message. Returns whether the node was
// changed.
bool THotKeys_Frm::AssignShortcut(const QKeySequence &shortcut, bool global)
{
    Node *node = selected();
    if (!node || shortcut.isEmpty())
        return false;
    const QString key = ShortCutToText(shortcut);
    const QString notAllowed = hkText(-10057, "Hotkey %s not allowed");
    const QString systemKey = hkText(-10059, "The %s hotkey is already used by the system, it can not be changed");
    // A global key has to be removed first: RemoveBtnClick clears the flag, and the node can then
    // take a new key.
    if (node->global) {
        const QString own = ShortCutToText(node->shortcut);
        hkMessage(FormatB(notAllowed, {own}), FormatB(systemKey, {own}));
        return false;
    }
    // A key of the table counts as free when its item gives it up in this dialog.
    TGlobalHotKey entry;
    if (FindGlobalHotKey(shortcut, &entry)) {
        // holder is null when the entry has no item left or its item is not in the tree, for
        // example because it was hidden or disabled when the dialog was built; such a key is
        // refused as a system key.
        const QTreeWidgetItem *holderItem = entry.MenuItem ? NodeOf(entry.MenuItem) : nullptr;
        const Node *holder = holderItem ? nodeOf(const_cast<QTreeWidgetItem *>(holderItem)) : nullptr;
        if (!holder || holder->global) {
            hkMessage(FormatB(notAllowed, {key}), FormatB(systemKey, {key}));
            return false;
        }
    }
    // Compares with the shortcuts as edited here, not with those of the QActions, so a key cleared
    // from one node counts as free at once and one just assigned counts as taken.
    for (QTreeWidgetItemIterator it(HotKeyTree); *it; ++it) {
        const Node *other = nodeOf(*it);
        if (other && !other->shortcut.isEmpty() &&
            NormalizedShortCut(other->shortcut) == NormalizedShortCut(shortcut)) {
            HotKeyEdit->setCurrentIndex(-1);
            hkMessage(hkText(-10053, "Invalid hotkey"),
                      FormatB(hkText(-10054, "The %s hotkey is already used by %s"), {key, (*it)->text(0)}));
            return false;
        }
    }
    node->shortcut = shortcut;
    node->global = global;
    node->changed = true;
    showNode(HotKeyTree->currentItem());
    return true;
}

// Clears the node for both kinds of key; the table entry and the item's own shortcut go only in
// Apply.
void THotKeys_Frm::RemoveBtnClick()
{
    Node *node = selected();
    if (!node)
        return;
    node->shortcut = QKeySequence();
    node->global = false;
    node->changed = true;
    showNode(HotKeyTree->currentItem());
}

void THotKeys_Frm::keyTyped(const QKeyCombination &key)
{
    const QKeySequence shortcut(key);
    const QString text = ShortCutToText(shortcut);
    const bool allowed =
        m_allowed.isEmpty() || std::any_of(m_allowed.begin(), m_allowed.end(), [&](const QKeySequence &a) {
            return NormalizedShortCut(a) == NormalizedShortCut(shortcut);
        });
    if (!allowed) {
        hkMessage(hkText(-10053, "Invalid hotkey"), FormatB(hkText(-10057, "Hotkey %s not allowed"), {text}));
        return;
    }
    int index = HotKeyEdit->findText(text);
    if (index < 0) {
        HotKeyEdit->addItem(text);
        index = HotKeyEdit->count() - 1;
    }
    HotKeyEdit->setCurrentIndex(index);
    if (m_editMode) {
        // Edit mode ends before AssignShortcut, whose messages may take the focus, and before the
        // tree gets the focus back, so the box's FocusOut finds nothing left to do.
        setEditMode(false);
        AssignShortcut(shortcut, false);
        HotKeyTree->setFocus();
    }
}

bool THotKeys_Frm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == HotKeyTree && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        // Keys meant for the box must not move the selection, or the shortcut would go to another
        // item.
        if (m_editMode)
            return true;
        auto *key = static_cast<QKeyEvent *>(event);
        if (type == QEvent::KeyPress && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && selected() &&
            HotKeyEdit->isEnabled() && HotKeyEdit->focusPolicy() != Qt::NoFocus) {
            setEditMode(true);
            return true;
        }
    }
    if (watched == HotKeyEdit) {
        if (type == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Other modifier bits are masked off, so the 5 of the number pad arrives as a plain 5.
            if (isShortcutKey(key->key()))
                keyTyped(QKeyCombination(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier |
                                                             Qt::AltModifier | Qt::MetaModifier),
                                         Qt::Key(key->key())));
            // Keys that cannot be a shortcut are swallowed as well, so Escape, Tab and the arrows
            // do nothing in the box.
            return true;
        }
        if (type == QEvent::KeyRelease || type == QEvent::ShortcutOverride)
            return true;
        if (type == QEvent::FocusOut && m_editMode)
            setEditMode(false);
    }
    return TZForm::eventFilter(watched, event);
}

void THotKeys_Frm::Apply()
{
    for (const Node &n : std::as_const(m_nodes)) {
        if (!n.changed || !n.item)
            continue;
        // Must come before setShortcut, because the old key is read from the item, which still has
        // it. An item changed from global F5 to plain Ctrl+R loses its F5 entry, gets Ctrl+R and
        // is not registered again.
        if (n.wasGlobal)
            RemoveGlobalHotKey(n.item->shortcut());
        n.item->setShortcut(n.shortcut);
        if (n.global)
            RegisterGlobalHotKey(n.shortcut, n.item);
    }
}

bool RunHotKeysDialog(QMenuBar *menu, const QList<QKeySequence> &allowed)
{
    THotKeys_Frm form(menu, allowed);
    // Global hot keys do not fire while their keys are being chosen.
    SetHotKeyDialogOpen(true);
    const bool ok = form.exec() == QDialog::Accepted;
    SetHotKeyDialogOpen(false);
    // After a cancel the edited nodes vanish with the form, and neither an item nor the table has
    // been changed by it.
    if (ok)
        form.Apply();
    return ok;
}
