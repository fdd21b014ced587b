/*
 * Builds a debug window over the live data spaces: a picker chooses the subject, and pages show
 * its summary, its logical tables, its objects, an object tree and its indexes. Pages with the
 * same owner share one manager, which holds the subject and the list of pages. A choice travels
 * through Announce, which stores a new subject and then calls SubjectChanged on the other pages;
 * kind 0 is a new subject, kind 1 a chosen object. Refresh takes the same numbers as its mode, and
 * -1 asks for a full refresh. List and tree items carry plain object addresses and own nothing.
 */
#include "plugins/pricelist/adeui/adedebugview.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ade {

namespace {
const QString Unknown = QStringLiteral("<unkown>");
// Plain Qt::UserRole stays free for the mark that the object tree puts on its value lines.
constexpr int ObjRole = Qt::UserRole + 1;

// The address must be that of the TADRoot part, because ItemObject reads it back as a TADRoot
// pointer. Callers therefore cast to TADRoot before passing it; through void the compiler could no
// longer adjust a pointer to another base.
void SetItemObject(QListWidgetItem *item, const void *obj)
{
    item->setData(ObjRole, QVariant::fromValue(quintptr(obj)));
}
void SetItemObject(QTreeWidgetItem *item, const void *obj)
{
    item->setData(0, ObjRole, QVariant::fromValue(quintptr(obj)));
}
// Answers null for no item and also for an item without a stored address, such as a placeholder
// row, since an empty variant converts to 0.
TADRoot *ItemObject(const QListWidgetItem *item)
{
    return item ? reinterpret_cast<TADRoot *>(item->data(ObjRole).value<quintptr>()) : nullptr;
}
TADRoot *ItemObject(const QTreeWidgetItem *item)
{
    return item ? reinterpret_cast<TADRoot *>(item->data(0, ObjRole).value<quintptr>()) : nullptr;
}

// Parses the template with a new formatter on each call; loops over many objects keep a formatter
// of their own and set its template once.
QString Formatted(const QString &tmpl, TADRoot *obj)
{
    TADEUniversalFormater f;
    return f.FormatWith(tmpl, obj);
}
} // namespace

// ---- manager and pages ------------------------------------------------------------------------

TActiveDataSpace *TADFrameManager::Subject() const
{
    // The subject is kept as a bare address and looked up among the existing spaces at each call,
    // without being dereferenced. A space that has left the list reads as null, so callers must
    // ask again instead of keeping the result.
    return TActiveDataSpace::AllDataSpaces().contains(m_subject) ? m_subject : nullptr;
}

TADEBasicFrame::TADEBasicFrame(QWidget *owner) : QWidget(owner)
{
    RegisterStandardPhrasers();
    if (owner) {
        // Only direct children count, so a page placed inside another page does not join the outer
        // group but gets a manager under its own owner.
        const QList<TADFrameManager *> managers = owner->findChildren<TADFrameManager *>(Qt::FindDirectChildrenOnly);
        m_manager = managers.isEmpty() ? new TADFrameManager(owner) : managers.last();
    } else {
        // A page without an owner carries its manager itself and forms a group of one.
        m_manager = new TADFrameManager(this);
    }
    // The page joins before it announces, but Announce skips the sender. The newcomer is thus not
    // refreshed from here, and pages that need a first fill call Refresh in their own
    // constructors.
    m_manager->Pages.append(this);
    // The pages already there learn of the newcomer by the subject they share.
    Announce(0, m_manager->Subject());
}

TADEBasicFrame::~TADEBasicFrame()
{
    // A page left in the list would still be called by the next Announce after its deletion.
    if (m_manager)
        m_manager->Pages.removeOne(this);
}

// The standard reaction passes the kind on as the refresh mode and ignores other kinds. A page
// that needs the announced object itself must override this, as the object tree does.
void TADEBasicFrame::SubjectChanged(TADEBasicFrame *, int kind, int, TADRoot *)
{
    if (kind == 0 || kind == 1)
        Refresh(kind);
}

void TADEBasicFrame::Announce(int kind, TADRoot *obj, int value)
{
    if (!m_manager)
        return;
    // The subject is stored before the pages are told, because their Refresh reads it back through
    // Subject. An object that is not a data space sets it to null.
    if (kind == 0)
        m_manager->SetSubject(dynamic_cast<TActiveDataSpace *>(obj));
    // A copy, so that a page which joins or leaves during the calls does not disturb the loop.
    const QList<TADEBasicFrame *> pages = m_manager->Pages;
    for (TADEBasicFrame *page : pages) {
        // The sender is not called back and has to update itself.
        if (page == this)
            continue;
        try {
            page->SubjectChanged(this, kind, value, obj);
        } catch (const std::exception &) {
            // One page failing must not keep the others from following.
        }
    }
}

void TADEBasicFrame::SetTag(QWidget *w, int tag)
{
    w->setProperty("tag", tag);
}

void TADEBasicFrame::EnableTagged(int tag, bool enabled)
{
    // The search goes through nested widgets too. The isValid test matters for tag 0: a widget
    // without the property would read as 0 and match.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->property("tag").isValid() && w->property("tag").toInt() == tag)
            w->setEnabled(enabled);
}

// ---- data-space picker ------------------------------------------------------------------------

TADEDataSpacePicker::TADEDataSpacePicker(QWidget *owner) : TADEBasicFrame(owner)
{
    auto *row = new QHBoxLayout(this);
    row->addWidget(new QLabel(QStringLiteral("Data Spaces: "), this));
    DataSpaceCombo = new QComboBox(this);
    DataSpaceCombo->setObjectName(QStringLiteral("DataSpaceCombo"));
    row->addWidget(DataSpaceCombo, 1);
    RefreshDataSpaceBtn = new QPushButton(QStringLiteral("Refresh"), this);
    RefreshDataSpaceBtn->setObjectName(QStringLiteral("RefreshDataSpaceBtn"));
    row->addWidget(RefreshDataSpaceBtn);
    connect(RefreshDataSpaceBtn, &QPushButton::clicked, this, [this] { Refresh(0); });
    // The activated signal comes from a choice of the user, not from the setCurrentIndex in
    // Refresh, so refilling the combo selects no subject.
    connect(DataSpaceCombo, &QComboBox::activated, this, [this](int i) {
        auto *space = reinterpret_cast<TActiveDataSpace *>(DataSpaceCombo->itemData(i, ObjRole).value<quintptr>());
        // The combo may have been filled before a space went away, so the stored address is
        // checked against the existing spaces before it is used.
        SelectSubject(TActiveDataSpace::AllDataSpaces().contains(space) ? space : nullptr);
    });
}

void TADEDataSpacePicker::Refresh(int mode)
{
    // Mode 1 tells of a chosen object, which does not change the list of spaces.
    if (mode != 0 && mode != -1)
        return;
    const QSignalBlocker block(DataSpaceCombo);
    DataSpaceCombo->clear();
    int current = -1;
    for (TActiveDataSpace *space : TActiveDataSpace::AllDataSpaces()) {
        QString text;
        try {
            text = Formatted(QString::fromLatin1(DataSpaceTemplate), space);
        } catch (const ::Exception &e) {
            // A space whose text can't be formatted still gets a row, with the error's class and
            // message, so it stays selectable and the others are listed too.
            text = QStringLiteral("%1: %2").arg(QString::fromLatin1(e.ClassName()), e.Message());
        }
        DataSpaceCombo->addItem(text);
        DataSpaceCombo->setItemData(DataSpaceCombo->count() - 1, QVariant::fromValue(quintptr(space)), ObjRole);
        if (space == Subject())
            current = DataSpaceCombo->count() - 1;
    }
    // Needed even for -1: adding the first item to an empty combo makes it current by itself,
    // which would show a space that is not the subject.
    DataSpaceCombo->setCurrentIndex(current);
}

// ---- data-space info --------------------------------------------------------------------------

TADEDataSpaceInfo::TADEDataSpaceInfo(QWidget *owner) : TADEBasicFrame(owner)
{
    auto *col = new QVBoxLayout(this);
    col->addWidget(new QLabel(QStringLiteral("Dataspace Information"), this));
    DSInfo = new TADEBaseObjectFrame(this);
    DSInfo->setMinimumHeight(90);
    col->addWidget(DSInfo, 1);
    ClearDataBtn = new QPushButton(QStringLiteral("Clear Dataspace"), this);
    ClearDataBtn->setObjectName(QStringLiteral("ClearDataBtn"));
    // Tag 2 marks widgets that need a subject; Refresh enables and disables them together.
    SetTag(ClearDataBtn, 2);
    col->addWidget(ClearDataBtn, 0, Qt::AlignLeft);
    connect(ClearDataBtn, &QPushButton::clicked, this, [this] {
        if (TActiveDataSpace *space = Subject()) {
            space->Clear();
            Refresh(-1);
        }
    });
    // The override has to be called from this constructor, since a virtual call in the base
    // constructor would not reach it.
    Refresh(-1);
}

void TADEDataSpaceInfo::Refresh(int)
{
    TActiveDataSpace *space = Subject();
    // The button follows the subject, and the click handler asks Subject again because the space
    // may have gone since the last refresh.
    EnableTagged(2, space != nullptr);
    DSInfo->SetObject(space);
    DSInfo->RefreshValues();
}

// ---- logical environment ----------------------------------------------------------------------

TADELogEnvInfo::TADELogEnvInfo(QWidget *owner) : TADEBasicFrame(owner)
{
    auto *col = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Vertical, this);
    auto *top = new QWidget(split);
    auto *topCol = new QVBoxLayout(top);
    topCol->addWidget(new QLabel(QStringLiteral("Classes"), top));
    TableList = new QListWidget(top);
    TableList->setObjectName(QStringLiteral("TableList"));
    topCol->addWidget(TableList);
    auto *bottom = new QWidget(split);
    auto *bottomCol = new QVBoxLayout(bottom);
    bottomCol->addWidget(new QLabel(QStringLiteral("Fields"), bottom));
    FieldList = new QListWidget(bottom);
    FieldList->setObjectName(QStringLiteral("FieldList"));
    bottomCol->addWidget(FieldList);
    col->addWidget(new QLabel(QStringLiteral("Logical Environment"), this));
    col->addWidget(split, 1);
    connect(TableList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        FieldList->clear();
        // The placeholder row has no address, so the cast gives null and the field list just stays
        // empty.
        auto *table = dynamic_cast<TADLogicalTable *>(ItemObject(item));
        if (!table)
            return;
        for (int i = 0; i < table->FieldCount(); ++i)
            FieldList->addItem(Formatted(QString::fromLatin1(FieldTemplate), table->Field(i)));
    });
    Refresh(-1);
}

void TADELogEnvInfo::Refresh(int)
{
    TableList->clear();
    // The fields belong to a table of the previous fill, so they go with it until a table is
    // clicked again.
    FieldList->clear();
    TActiveDataSpace *space = Subject();
    if (!space) {
        TableList->addItem(Unknown);
        return;
    }
    for (int i = 0; i < space->TableCount(); ++i) {
        auto *item = new QListWidgetItem(Formatted(QString::fromLatin1(TableTemplate), space->Table(i)), TableList);
        // The cast to TADRoot pairs with the TADRoot pointer that the click handler gets from
        // ItemObject.
        SetItemObject(item, static_cast<TADRoot *>(space->Table(i)));
    }
}

// ---- active data objects ----------------------------------------------------------------------

TADEDataObjectList::TADEDataObjectList(QWidget *owner) : TADEBasicFrame(owner)
{
    auto *col = new QVBoxLayout(this);
    auto *split = new QSplitter(Qt::Horizontal, this);
    auto *left = new QWidget(split);
    auto *leftCol = new QVBoxLayout(left);
    leftCol->addWidget(new QLabel(QStringLiteral("Display Array"), left));
    ArrayList = new QListWidget(left);
    ArrayList->setObjectName(QStringLiteral("ArrayList"));
    SetTag(ArrayList, 2);
    leftCol->addWidget(ArrayList, 1);
    leftCol->addWidget(new QLabel(QStringLiteral("Objects"), left));
    ObjectList = new QListWidget(left);
    ObjectList->setObjectName(QStringLiteral("ObjectList"));
    SetTag(ObjectList, 2);
    leftCol->addWidget(ObjectList, 2);
    auto *right = new QWidget(split);
    auto *rightCol = new QVBoxLayout(right);
    rightCol->addWidget(new QLabel(QStringLiteral("Formated Object Data"), right));
    ObjectDataMemo = new QPlainTextEdit(right);
    ObjectDataMemo->setObjectName(QStringLiteral("ObjectDataMemo"));
    ObjectDataMemo->setReadOnly(true);
    rightCol->addWidget(ObjectDataMemo);
    col->addWidget(split, 1);
    auto *options = new QHBoxLayout;
    SortChk = new QCheckBox(QStringLiteral("Sort List"), this);
    SortChk->setChecked(true);
    UseSpecialFormatChk = new QCheckBox(QStringLiteral("Use special format:"), this);
    SpecialFormatEdit = new QLineEdit(this);
    SpecialFormatEdit->setEnabled(false);
    ShowRefsChk = new QRadioButton(QStringLiteral("Show References"), this);
    ShowRefsChk->setChecked(true);
    DataOnlyChk = new QRadioButton(QStringLiteral("Data Only Mode"), this);
    ShowArrayItemsChk = new QCheckBox(QStringLiteral("Show Array Items"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{SortChk, UseSpecialFormatChk, SpecialFormatEdit, ShowRefsChk, DataOnlyChk,
                                                       ShowArrayItemsChk})
        options->addWidget(w);
    col->addLayout(options);
    ArrayList->setSortingEnabled(true);
    ObjectList->setSortingEnabled(true);

    // Switching sorting off in Qt leaves the rows in their sorted order, so the lists are refilled
    // to bring back the order of the space. Switching it on sorts the existing rows and needs no
    // refill.
    connect(SortChk, &QCheckBox::toggled, this, [this](bool on) {
        ArrayList->setSortingEnabled(on);
        ObjectList->setSortingEnabled(on);
        if (!on)
            FillLists();
    });
    connect(UseSpecialFormatChk, &QCheckBox::toggled, SpecialFormatEdit, &QWidget::setEnabled);
    // The data-only button needs no connection: radio buttons with one parent exclude each other,
    // so choosing it toggles the references button, which redraws the dump.
    for (QAbstractButton *b : std::initializer_list<QAbstractButton *>{UseSpecialFormatChk, ShowRefsChk, ShowArrayItemsChk})
        connect(b, &QAbstractButton::toggled, this, [this] { ShowDump(); });
    connect(SpecialFormatEdit, &QLineEdit::editingFinished, this, [this] { ShowDump(); });
    connect(ObjectList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // Placeholder rows give null here, which ShowDump shows as unknown.
        m_chosen = dynamic_cast<TADObject *>(ItemObject(item));
        ShowDump();
        Announce(1, m_chosen);
    });
    connect(ArrayList, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        auto *arr = dynamic_cast<TADArray *>(ItemObject(item));
        // An array row narrows the object list to its items and dumps the array itself. The first
        // row carries no address and so brings back all objects of the subject with nothing
        // chosen.
        if (arr) {
            FillObjects(arr->ItemList());
            m_chosen = arr;
        } else if (Subject()) {
            FillObjects(Subject()->Objects());
            m_chosen = nullptr;
        }
        ShowDump();
    });
    Refresh(-1);
}

void TADEDataObjectList::Refresh(int mode)
{
    // Mode 0 refills the lists, mode 1 redraws the dump and -1 does both, lists first, because
    // filling them may drop the chosen object.
    if (mode == -1 || mode == 0)
        FillLists();
    if (mode == -1 || mode == 1)
        ShowDump();
}

void TADEDataObjectList::FillObjects(const QList<TADObject *> &objects)
{
    ObjectList->clear();
    TADEUniversalFormater f;
    // Set once, so the template is not handed over again for each object.
    f.SetTemplate(QString::fromLatin1(ObjectTemplate));
    for (TADObject *o : objects) {
        auto *item = new QListWidgetItem(f.FormatObject(o), ObjectList);
        SetItemObject(item, static_cast<TADRoot *>(o));
    }
}

void TADEDataObjectList::FillLists()
{
    ArrayList->clear();
    ObjectList->clear();
    TActiveDataSpace *space = Subject();
    if (!space) {
        m_chosen = nullptr;
        ArrayList->addItem(Unknown);
        ObjectList->addItem(Unknown);
        EnableTagged(2, false);
        EnableTagged(3, false);
        return;
    }
    EnableTagged(2, true);
    // This row gets no address on purpose; the click handler takes the missing address as the wish
    // to see all objects.
    ArrayList->addItem(QStringLiteral("<no array>"));
    FillObjects(space->Objects());
    TADEUniversalFormater f;
    f.SetTemplate(QString::fromLatin1(ObjectTemplate));
    for (TADObject *o : space->Objects())
        if (auto *arr = dynamic_cast<TADArray *>(o)) {
            auto *item = new QListWidgetItem(f.FormatObject(arr), ArrayList);
            SetItemObject(item, static_cast<TADRoot *>(arr));
        }
    // Only the address is compared, so this works for an object that no longer exists.
    if (m_chosen && !space->Objects().contains(m_chosen))
        m_chosen = nullptr;
}

void TADEDataObjectList::ShowDump()
{
    // The chosen object may have gone since it was clicked, so it must still be among the
    // subject's objects before it is formatted.
    if (!m_chosen || !Subject() || !Subject()->Objects().contains(m_chosen)) {
        m_chosen = nullptr;
        ObjectDataMemo->setPlainText(Unknown);
        return;
    }
    // The two letters follow the option boxes: the starting state gives $(OBJECT_DETAILSR-), data
    // only with array items gives $(OBJECT_DETAILS-A).
    const QString tmpl = UseSpecialFormatChk->isChecked()
                             ? SpecialFormatEdit->text()
                             : QStringLiteral("$(OBJECT_DETAILS%1%2)")
                                   .arg(ShowRefsChk->isChecked() ? QStringLiteral("R") : QStringLiteral("-"),
                                        ShowArrayItemsChk->isChecked() ? QStringLiteral("A") : QStringLiteral("-"));
    try {
        ObjectDataMemo->setPlainText(Formatted(tmpl, m_chosen));
    } catch (const ::Exception &e) {
        ObjectDataMemo->setPlainText(QStringLiteral("Format Error: ") + e.Message());
        UseSpecialFormatChk->setChecked(false);
        SpecialFormatEdit->setEnabled(false);
    }
}

// ---- object tree ------------------------------------------------------------------------------

TADEObjectDisplayer::TADEObjectDisplayer(QWidget *owner) : TADEBasicFrame(owner)
{
    auto *col = new QVBoxLayout(this);
    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderHidden(true);
    col->addWidget(Tree, 1);
    ObjectLbl = new QLabel(QStringLiteral("Object:"), this);
    DataspaceLbl = new QLabel(QStringLiteral("Dataspace:"), this);
    FieldLbl = new QLabel(QStringLiteral("Field:"), this);
    FlagLbl = new QLabel(QStringLiteral("Flags:"), this);
    for (QLabel *l : {ObjectLbl, DataspaceLbl, FieldLbl, FlagLbl})
        col->addWidget(l);
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) { NodeSelected(item); });
    InspectAction = new QAction(QStringLiteral("Inspect Object"), Tree);
    Tree->addAction(InspectAction);
    Tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(InspectAction, &QAction::triggered, this, [this] {
        // Only a framework object can be the root; a field or a value line stays where it is.
        if (auto *obj = dynamic_cast<TADObject *>(ItemObject(Tree->currentItem())))
            ShowObject(obj);
    });
}

void TADEObjectDisplayer::ShowObject(TADRoot *obj)
{
    m_shown = obj;
    Refresh(-1);
}

// Unlike the standard reaction, this one needs the announced object, which becomes the new root.
// Whatever is not a TADObject, a field for example, is turned to null by the cast.
void TADEObjectDisplayer::SubjectChanged(TADEBasicFrame *, int kind, int, TADRoot *obj)
{
    if (kind == 0)
        ShowObject(nullptr);
    else if (kind == 1)
        ShowObject(dynamic_cast<TADObject *>(obj));
}

void TADEObjectDisplayer::Refresh(int)
{
    auto *obj = dynamic_cast<TADObject *>(m_shown);
    if (!obj)
        return;
    Tree->clear();
    m_depth = 0;
    m_path.clear();
    // The root line is made here and handed over with reuse set, so AddObjectNode fills it instead
    // of adding a second line below it.
    auto *root = new QTreeWidgetItem(Tree);
    root->setText(0, Formatted(QStringLiteral("$(Object_Class) $(Object_Id): $(Object_Name)"), obj));
    SetItemObject(root, static_cast<TADRoot *>(obj));
    AddObjectNode(obj, root, QString(), true);
    root->setExpanded(true);
}

// Adds an object below parent, or fills parent itself when reuse is set, and calls itself for
// reference targets, referrers and array items. The result is the object's node, or null when the
// object is null or already on the path.
QTreeWidgetItem *TADEObjectDisplayer::AddObjectNode(TADObject *obj, QTreeWidgetItem *parent, const QString &prefix,
                                                    bool reuse)
{
    // m_path holds the objects from the root of this fill down to here. An object that refers to
    // itself ends in this line instead of recursing. The return comes before the depth and path
    // are changed, so there is nothing to undo.
    if (obj && m_path.contains(obj)) {
        (new QTreeWidgetItem(parent))->setText(0, QStringLiteral("Circular Reference!"));
        return nullptr;
    }
    ++m_depth;
    m_path.append(obj);
    QTreeWidgetItem *node = nullptr;
    try {
        if (!obj) {
            (new QTreeWidgetItem(parent))->setText(0, prefix + QStringLiteral("Reference Unassigned!"));
        } else {
            node = reuse ? parent : new QTreeWidgetItem(parent);
            if (!reuse) {
                node->setText(0, prefix + Formatted(QStringLiteral("$(Object_Class) $(Object_Id): $(Object_Name)"), obj));
                SetItemObject(node, static_cast<TADRoot *>(obj));
            }
            // Depth 1 is the object being opened, depth 2 its neighbours, which get a heading but
            // no contents. If A refers to B, A's fields are listed and B is one line; selecting B
            // starts again at depth 1 and fills it. This also bounds the recursion in large object
            // graphs.
            if (m_depth != 2) {
                for (int i = 0; i < obj->Fields().Count(); ++i) {
                    TCustomDataObject *f = obj->Fields().At(i);
                    const QString name = f->LogicalField() ? f->LogicalField()->Name() : QString();
                    auto *line = new QTreeWidgetItem(node);
                    SetItemObject(line, static_cast<TADRoot *>(f));
                    if (auto *ref = dynamic_cast<TADReference *>(f)) {
                        line->setText(0, QStringLiteral("%1: %2 {%3}").arg(name, ref->GetAsString(), ref->ClassName()));
                        if (ref->Target())
                            AddObjectNode(ref->Target(), line, QString(), false);
                    } else {
                        const QString value = f->GetAsString();
                        // The 2 marks a plain value line, which NodeSelected must not try to open.
                        line->setData(0, Qt::UserRole, 2);
                        // A value such as a|b|c becomes a line for more elements with three
                        // children, a, b and c.
                        if (value.contains(QLatin1Char('|'))) {
                            line->setText(0, QStringLiteral("%1: %2").arg(name, QStringLiteral("<more elements>")));
                            for (const QString &part : value.split(QLatin1Char('|')))
                                (new QTreeWidgetItem(line))->setText(0, part);
                        } else {
                            line->setText(0, QStringLiteral("%1: %2").arg(name, value));
                        }
                    }
                }
                auto *refs = new QTreeWidgetItem(node);
                refs->setText(0, QStringLiteral("Referenced By"));
                const QList<TADReference *> referrers = obj->Referrers();
                for (int i = 0; i < referrers.size(); ++i) {
                    TADReference *r = referrers[i];
                    // The line shows the object that holds the reference, with the name of the
                    // field it refers through.
                    AddObjectNode(r->Owner(), refs,
                                  QStringLiteral("ReferencedBy[%1] as %2: ")
                                      .arg(i)
                                      .arg(r->LogicalField() ? r->LogicalField()->Name() : QString()),
                                  false);
                }
                // Besides its fields an array lists its items, and an empty slot shows as an
                // unassigned reference.
                if (auto *arr = dynamic_cast<TADArray *>(obj))
                    for (int i = 0; i < arr->Count(); ++i)
                        AddObjectNode(arr->Items(i), node, QStringLiteral("Item[%1]: ").arg(i), false);
            }
        }
    } catch (const ::Exception &e) {
        (new QTreeWidgetItem(parent))
            ->setText(0, QStringLiteral("Exception raised! CLASS: %1 MESSAGE: %2;").arg(QString::fromLatin1(e.ClassName()), e.Message()));
    }
    // Reached after a caught exception as well, so depth and path are back in balance for the
    // caller, which goes on with its next child.
    m_path.removeOne(obj);
    --m_depth;
    return node;
}

void TADEObjectDisplayer::NodeSelected(QTreeWidgetItem *item)
{
    // Lines without an address, such as the referrer heading or the parts of a split value, give
    // null and change nothing.
    auto *data = dynamic_cast<TCustomDataObject *>(ItemObject(item));
    if (!data)
        return;
    try {
        ObjectLbl->setText(Formatted(QStringLiteral("Class: $(Object_Class)  Address: $(Object_Address)  Data: $(Data)  State: $(Object_State)"), data));
        DataspaceLbl->setText(Formatted(QStringLiteral("Class: $(Object_Class)  Address: $(Object_Address)  Environment: "
                                                       "$(Dataspace_Envclass)  Object Count: $(Dataspace_ObjCount)"),
                                        data->DataSpace()));
        if (data->LogicalField())
            FieldLbl->setText(Formatted(QStringLiteral("Field Index: $(Field_index)  Name: $(Field_name)  Reference Class: "
                                                       "$(Field_refclass)  Referenced Object Class: $(Field_adoclass)  Flags: $(field_flags)"),
                                        data->LogicalField()));
        FlagLbl->setText(Formatted(QStringLiteral("Flag[0]: $(Object_Flag0)  Flag[1]: $(Object_Flag1)  Flag[2]: "
                                                  "$(Object_Flag2)  Flag[3]: $(Object_Flag3)  Flag[4]: $(Object_Flag4)"),
                                   data));
    } catch (const ::Exception &) {
        // The labels keep what they showed.
    }
    // Contents are added at the first selection; afterwards the node has children and is not
    // filled again. Value lines are left out by their mark.
    if (item->childCount() == 0 && item->data(0, Qt::UserRole).toInt() != 2) {
        // Each fill counts from the selected node, which makes it depth 1 and lets its neighbours
        // appear as headings.
        m_depth = 0;
        m_path.clear();
        // An object's line is its own node and is filled in place, while a reference's line stays
        // and gets the target as a child.
        if (auto *obj = dynamic_cast<TADObject *>(data))
            AddObjectNode(obj, item, QString(), true);
        else if (auto *ref = dynamic_cast<TADReference *>(data); ref && ref->Target())
            AddObjectNode(ref->Target(), item, QString(), false);
    }
}

// ---- indexed viewer ---------------------------------------------------------------------------

TADEIndexedViewer::TADEIndexedViewer(QWidget *owner) : TADEBasicFrame(owner)
{
    auto *col = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    auto *group = new QButtonGroup(this);
    const QPair<const char *, int> modes[] = {{"No Index", -1}, {"Class-Id Index", 0}, {"Class-Name Index", 1}};
    for (const auto &m : modes) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromLatin1(m.first));
        b->setCheckable(true);
        b->setChecked(m.second == -1);
        // The ids are the modes plus one, giving 0, 1 and 2, because QButtonGroup takes an id of
        // -1 as a request to assign one itself. The click handler subtracts the one again.
        group->addButton(b, m.second + 1);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    col->addLayout(buttons);
    auto *split = new QSplitter(Qt::Horizontal, this);
    List = new QListWidget(split);
    List->setObjectName(QStringLiteral("List"));
    // This page is its owner, not the window, so the tree gets a manager of its own and hears none
    // of the window's announcements. The click handler therefore calls ShowObject on it directly.
    Displayer = new TADEObjectDisplayer(this);
    split->addWidget(Displayer);
    col->addWidget(split, 1);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { SetIndexMode(id - 1); });
    connect(List, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        TADRoot *obj = ItemObject(item);
        Displayer->ShowObject(obj);
        // Tells the pages of the outer group, so the separate object tree page follows the click
        // as well.
        Announce(1, obj);
    });
}

void TADEIndexedViewer::SetIndexMode(int mode)
{
    m_mode = mode;
    Refresh(0);
}

void TADEIndexedViewer::Refresh(int mode)
{
    if (mode != 0 && mode != -1)
        return;
    List->clear();
    TActiveDataSpace *space = Subject();
    if (!space)
        return;
    // Without an index the objects come in the order of the space with a formatted text; with one,
    // the rows follow the index and show its keys.
    if (m_mode == -1) {
        TADEUniversalFormater f;
        f.SetTemplate(QStringLiteral("$(Object_Class) $(Object_Id): $(Object_Name)"));
        for (TADObject *o : space->Objects()) {
            auto *item = new QListWidgetItem(f.FormatObject(o), List);
            SetItemObject(item, static_cast<TADRoot *>(o));
        }
        return;
    }
    TObjectIndex *index = space->GetIndex(m_mode);
    // No index for this mode leaves the list empty.
    for (int i = 0; index && i < index->Count(); ++i) {
        auto *item = new QListWidgetItem(index->Key(i), List);
        SetItemObject(item, static_cast<TADRoot *>(index->Object(i)));
    }
}

// ---- the window -------------------------------------------------------------------------------

TADEDebugFrm::TADEDebugFrm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("ADE Debug Form"));
    // Fits a small screen; the window may be made larger.
    resize(1066, 700);
    auto *col = new QVBoxLayout(this);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("DSPPanel"));
    auto *panelRow = new QHBoxLayout(panel);
    panelRow->setContentsMargins(0, 0, 0, 0);
    Picker = new TADEDataSpacePicker(this);
    panelRow->addWidget(Picker);
    col->addWidget(panel);
    auto *middle = new QHBoxLayout;
    auto *buttons = new QVBoxLayout;
    auto *group = new QButtonGroup(this);
    // The position of a name is its button id and also its position in Pages, so the two lists
    // must keep the same order.
    const char *const names[] = {"Dataspace", "Logical Environment", "Real Environment", "Data Objects", "Data Tree",
                                 "Data Index View"};
    for (int i = 0; i < 6; ++i) {
        auto *b = new QToolButton(this);
        b->setText(QString::fromLatin1(names[i]));
        b->setCheckable(true);
        b->setChecked(i == 5);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(140);
        group->addButton(b, i);
        buttons->addWidget(b);
    }
    auto *refreshAll = new QPushButton(QStringLiteral("Refresh All"), this);
    refreshAll->setObjectName(QStringLiteral("RefreshAllBtn"));
    buttons->addWidget(refreshAll);
    buttons->addStretch();
    middle->addLayout(buttons);
    Stack = new QStackedWidget(this);
    // All pages take the window as owner and thus share the picker's manager; moving them into the
    // stack later does not change that. The null at 2 belongs to a button without a page, which
    // shows the empty slot.
    Pages = {new TADEDataSpaceInfo(this), new TADELogEnvInfo(this), nullptr, new TADEDataObjectList(this),
             new TADEObjectDisplayer(this), new TADEIndexedViewer(this), nullptr};
    for (TADEBasicFrame *p : std::as_const(Pages))
        if (p)
            Stack->addWidget(p);
    // It must stay the last widget, because ShowPage finds it by the count.
    Stack->addWidget(new QWidget(Stack)); // the empty slot
    middle->addWidget(Stack, 1);
    col->addLayout(middle, 1);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    col->addWidget(close, 0, Qt::AlignRight);
    // The window is only hidden, so its pages and their choices are still there at the next show.
    connect(close, &QPushButton::clicked, this, &QDialog::hide);
    connect(group, &QButtonGroup::idClicked, this, [this](int id) { ShowPage(id); });
    connect(refreshAll, &QPushButton::clicked, this, [this] { RefreshAll(); });
    // Matches the button checked above.
    ShowPage(5);
}

void TADEDebugFrm::ShowPage(int tag)
{
    TADEBasicFrame *page = tag >= 0 && tag < Pages.size() ? Pages[tag] : nullptr;
    // Null pages are not in the stack, so positions differ: page 3 is widget 2. The page is
    // therefore looked up by pointer. A tag out of range shows the empty slot.
    Stack->setCurrentIndex(page ? Stack->indexOf(page) : Stack->count() - 1);
}

void TADEDebugFrm::RefreshAll()
{
    // Read before anything is refilled; it is null when the space no longer exists.
    TActiveDataSpace *subject = Picker->Subject();
    Picker->Refresh(0);
    Picker->SelectSubject(subject);
    // Filled again so that the marked row agrees with the subject after the selection.
    Picker->Refresh(0);
    for (TADEBasicFrame *p : std::as_const(Pages))
        if (p)
            p->Refresh(-1);
}

void TADEDebugFrm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spaces may have come or gone while the window was hidden.
    Picker->Refresh(0);
}

TADEDebugFrame::~TADEDebugFrame()
{
    // The window is made without a parent, so nothing else in Qt's ownership deletes it.
    delete m_window;
}

bool TADEDebugFrame::Visible() const
{
    return m_window && m_window->isVisible();
}

void TADEDebugFrame::SetVisible(bool visible)
{
    if (visible) {
        // Made at the first show and kept from then on; hiding before that does nothing.
        if (!m_window)
            m_window = new TADEDebugFrm(nullptr);
        m_window->show();
    } else if (m_window) {
        m_window->hide();
    }
}

} // namespace ade
