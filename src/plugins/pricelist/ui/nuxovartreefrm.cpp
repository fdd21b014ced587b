/*
 * Shows registered field trees in a window: a combo box offers the roots, the chosen root is
 * unfolded recursively into a tree, and the current node fills three read-only text boxes. The
 * combo box entries and the tree items carry bare field pointers, which stay usable only while
 * FieldGeneration() still gives the number noted by FillRootList. The handlers for choosing a root
 * and for changing the node therefore test Stale() before they read a field, and so does showing
 * the window. When the number has moved on, StartOver drops the old pointers and lists the roots
 * anew.
 */
#include "plugins/pricelist/ui/nuxovartreefrm.h"

#include "plugins/pricelist/core/vartree.h"
#include "plugins/pricelist/ui/nuxouitext.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <typeinfo>

namespace nuxo {

namespace {

// The tree items keep their field under this role; the combo box entries keep theirs under
// Qt::UserRole, the default of addItem and currentData.
constexpr int kTreeFieldRole = Qt::UserRole + 1;

TVarValueField *TreeFieldOf(const QVariant &data)
{
    // A cast from void * adjusts nothing, so the pointer must have been stored from a
    // TVarValueField *, not from a derived class. Empty data gives null.
    return static_cast<TVarValueField *>(data.value<void *>());
}

QPlainTextEdit *ViewerMemo(QWidget *owner, QLayout *layout, const char *name, const QString &title)
{
    auto *box = new QGroupBox(title, owner);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(4, 4, 4, 4);
    auto *memo = new QPlainTextEdit(box);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setReadOnly(true);
    // Without wrapping, each "Name: value;" pair stays on one line and long ones scroll.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    v->addWidget(memo);
    layout->addWidget(box);
    return memo;
}

QString VarTypeShown(quint8 type)
{
    static const char *const names[] = {"vtString", "vtInteger", "vtFloat", "vtArray", "vtMatrix"};
    // The names are indexed by the type number: 3 gives vtArray, while 7 has no name and is shown
    // as "7".
    return type < 5 ? QString::fromLatin1(names[type]) : QString::number(type);
}

QString VarFlagsShown(quint8 flags)
{
    QStringList names;
    if (flags & vfOptional)
        names << QStringLiteral("vfOptional");
    if (flags & vfDynamicSize)
        names << QStringLiteral("vfDynamicSize");
    // Both flags give "[vfOptional,vfDynamicSize]" and none gives "[]"; other bits do not appear.
    return QLatin1Char('[') + names.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString ProcShown(bool assigned)
{
    return assigned ? QStringLiteral("assigned") : QStringLiteral("nil");
}

} // namespace

TZAVarTreeFrm::TZAVarTreeFrm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("ZAVarTreeFrm"));
    setWindowTitle(UiText(9655002, "Változófa"));
    auto *v = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_rootList = new QComboBox(this);
    m_rootList->setObjectName(QStringLiteral("root_list"));
    m_rootList->setMinimumWidth(320);
    // The activated signal comes only from a choice by the user, so clearing and refilling the
    // list in FillRootList does not run root_listClick.
    connect(m_rootList, &QComboBox::activated, this, [this] { root_listClick(); });
    top->addWidget(m_rootList, 1);
    QPushButton *refresh = UiButton(this, top, "RefreshBtn", UiText(9655003, "Frissítés"));
    connect(refresh, &QPushButton::clicked, this, [this] { RefreshBtnClick(); });
    v->addLayout(top);
    auto *split = new QSplitter(Qt::Horizontal, this);
    m_tree = new QTreeWidget(split);
    m_tree->setObjectName(QStringLiteral("VTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) { VTreeChange(node); });
    auto *memos = new QWidget(split);
    auto *mv = new QVBoxLayout(memos);
    mv->setContentsMargins(0, 0, 0, 0);
    m_desc = ViewerMemo(memos, mv, "DescMemo", UiText(9655005, "Mező leírása"));
    m_loct = ViewerMemo(memos, mv, "LoctMemo", UiText(9655006, "Hely"));
    m_data = ViewerMemo(memos, mv, "DataMemo", UiText(9655007, "Adat"));
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    v->addWidget(split, 1);
    auto *foot = new QHBoxLayout;
    foot->addStretch(1);
    QPushButton *close = UiButton(this, foot, "CloseBtn", UiText(9655004, "Bezárás"));
    // The button only hides the window, so the tree and its pointers can outlive the fields until
    // the next show; showEvent checks for that.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    v->addLayout(foot);
    resize(900, 600);
    FinishCreate();
    // The viewer holds no field yet, so it starts out as current; the root list is left empty
    // here.
    m_generation = FieldGeneration();
}

bool TZAVarTreeFrm::Stale() const
{
    // Only two numbers are compared and no field is read, so the test also works when the shown
    // pointers already dangle.
    return m_generation != FieldGeneration();
}

void TZAVarTreeFrm::StartOver()
{
    // Nothing below reads an old field: the root is forgotten, the items go, the list is rebuilt
    // and the text boxes are emptied.
    RootField = nullptr;
    m_tree->clear();
    FillRootList();
    ShowField(nullptr);
}

void TZAVarTreeFrm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (Stale())
        StartOver();
}

void TZAVarTreeFrm::FillRootList()
{
    m_rootList->clear();
    const QList<TVarValueField *> &fields = RegisteredFields();
    for (int i = 0; i < fields.size(); ++i)
        m_rootList->addItem(QStringLiteral("%1: %2").arg(i).arg(QString::fromLatin1(fields[i]->Desc.FName)),
                            QVariant::fromValue<void *>(fields[i]));
    // Adding to an empty combo box selects its first entry by itself; -1 undoes that, so no root
    // looks chosen while the tree shows none.
    m_rootList->setCurrentIndex(-1);
    // From here on Stale() is false, so tree items of an earlier generation must not be read any
    // more: StartOver clears the tree beforehand, RefreshBtnClick straight afterwards.
    m_generation = FieldGeneration();
}

void TZAVarTreeFrm::root_listClick()
{
    // The chosen entry may point to a freed field, so the choice is dropped and the user picks
    // again from the new list.
    if (Stale()) {
        StartOver();
        return;
    }
    RootField = nullptr;
    m_tree->clear();
    if (m_rootList->currentIndex() >= 0)
        RootField = TreeFieldOf(m_rootList->currentData());
    // With no entry chosen the root is null, and FillTree then leaves the tree empty.
    FillTree(RootField, nullptr, QString());
}

void TZAVarTreeFrm::RefreshBtnClick()
{
    // This must come first: it renews the generation and deselects the root, so root_listClick
    // passes its stale test and just empties the tree.
    FillRootList();
    ShowField(nullptr);
    root_listClick();
}

void TZAVarTreeFrm::FillTree(TVarValueField *field, QTreeWidgetItem *parent, const QString &prefix)
{
    if (!field)
        return;
    // Only the call that finds updates enabled turns them on again; the recursive calls find them
    // off, so the tree is repainted once at the end.
    const bool outermost = m_tree->updatesEnabled();
    m_tree->setUpdatesEnabled(false);
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    node->setText(0, prefix + field->Describe());
    node->setData(0, kTreeFieldRole, QVariant::fromValue<void *>(field));
    auto *array = dynamic_cast<TVarArrayField *>(field);
    const bool table = dynamic_cast<TVarMatrixField *>(field) != nullptr;
    // Plain values, arrays and tables each have their picture.
    const QStyle::StandardPixmap picture =
        array ? QStyle::SP_DirIcon : (table ? QStyle::SP_FileDialogDetailedView : QStyle::SP_FileIcon);
    node->setIcon(0, style()->standardIcon(picture));
    // Only arrays get child nodes; a table stays a leaf and its content goes to the data box. A
    // null item adds no node, but the others keep their own index, as in "Item[2]: ".
    if (array)
        for (int i = 0; i < array->ChildCount(); ++i)
            FillTree(array->Item(i), node, QStringLiteral("Item[%1]: ").arg(i));
    if (outermost)
        m_tree->setUpdatesEnabled(true);
}

void TZAVarTreeFrm::VTreeChange(QTreeWidgetItem *node)
{
    if (Stale()) {
        // Deferred: the tree is in the middle of changing its current node.
        QMetaObject::invokeMethod(this, [this] { StartOver(); }, Qt::QueuedConnection);
        return;
    }
    // The node is null when the tree has no current item, and the text boxes are then emptied.
    ShowField(node ? TreeFieldOf(node->data(0, kTreeFieldRole)) : nullptr);
}

void TZAVarTreeFrm::ShowField(TVarValueField *field)
{
    m_desc->clear();
    m_loct->clear();
    m_data->clear();
    if (!field)
        return;
    const TVarFieldDesc &d = field->Desc;
    m_desc->setPlainText(QStringList{
        QStringLiteral("FId: %1;").arg(d.FId),
        QStringLiteral("FName: %1;").arg(QString::fromLatin1(d.FName)),
        QStringLiteral("FNameLangId: %1;").arg(d.FNameLangId),
        QStringLiteral("FType: %1;").arg(VarTypeShown(d.FType)),
        QStringLiteral("FFlags: %1;").arg(VarFlagsShown(d.FFlags)),
        QStringLiteral("FSize: %1;").arg(d.FSize),
        QStringLiteral("FCancelOnError: %1;").arg(d.FCancelOnError ? QStringLiteral("Yes") : QStringLiteral("No")),
        QStringLiteral("FGetProc: %1;").arg(ProcShown(d.FGetProc != nullptr)),
        QStringLiteral("FErrProc: %1;").arg(ProcShown(d.FErrProc != nullptr)),
        QStringLiteral("FChkProc: %1;").arg(ProcShown(d.FChkProc != nullptr)),
    }.join(QLatin1Char('\n')));

    QStringList loct{QStringLiteral("FOwner: %1;").arg(d.FOwner), QStringLiteral("FField: %1;").arg(d.FField),
                     QStringLiteral("FItem: %1;").arg(d.FItem),   QStringLiteral("FCol: %1;").arg(d.FCol),
                     QStringLiteral("FRow: %1;").arg(d.FRow),     QString(),
                     QStringLiteral("Trying to call FormatErrorLocation()")};
    // A failing location lookup is part of what the viewer shows: the exception becomes text below
    // the lines already gathered, and the data box is still filled.
    try {
        QString locStr, locName;
        const std::unique_ptr<TLocationBrowser> location = FormatErrorLocation(field, TVarErrDesc{}, nullptr, locStr, locName);
        // The result is the location object an error entry of the field would carry.
        loct << QStringLiteral("LocStr: %1;").arg(locStr) << QStringLiteral("LocName: %1;").arg(locName) << QString()
             << QStringLiteral("Result: ") + (location ? location->ClassName() : QStringLiteral("nil"));
    } catch (const std::exception &e) {
        // The program's own exceptions give their class name and message; any other gives its type
        // name and what().
        const auto *qe = dynamic_cast<const Exception *>(&e);
        loct << QStringLiteral("<%1> raised: %2")
                    .arg(qe ? QString::fromLatin1(qe->ClassName()) : QString::fromLatin1(typeid(e).name()),
                         qe ? qe->Message() : QString::fromLocal8Bit(e.what()));
    }
    m_loct->setPlainText(loct.join(QLatin1Char('\n')));

    // A plain value shows just this status line; an array adds its item count and a table its
    // dump.
    QStringList data{QStringLiteral("DataSatus: %1").arg(field->ErrorFlag ? QStringLiteral("vsBad") : QStringLiteral("vsCorrect"))};
    if (auto *array = dynamic_cast<TVarArrayField *>(field))
        data << QStringLiteral("ItemCount: %1").arg(array->Count);
    if (auto *table = dynamic_cast<TVarMatrixField *>(field))
        table->Matrix.Dump(QString(), data);
    m_data->setPlainText(data.join(QLatin1Char('\n')));
}

} // namespace nuxo
