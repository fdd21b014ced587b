/*
 * Edits the texts of language ids in one reused modal window with three pages: all ids, the tree
 * of a clicked control, and ids with empty or repeated texts. An in-place editor hook prepares the
 * window from the current language source and then runs it. The first two pages fill one edit box
 * per language and storeTexts writes them back; the third leads to the first. The boxes are found
 * by numbered names, the number being the language index. Flags mark changes made by the program,
 * so that they are not taken for the user's.
 */
#include "admin/langeditform.h"

#include "admin/adminhelpers.h"
#include "admin/langeditor.h"
#include "base/langtext.h"
#include "base/languagelink.h"
#include "base/languagesource.h"
#include "controls/zbuttons.h"
#include "controls/zcontrols.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QScopeGuard>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The window's size and place, kept for the run of the program.
int lefWidth = 750;
int lefHeight = 550;
int lefTop = 0;
int lefLeft = 0;

// The language index follows the prefix, as in "Edit_0" and "Label_0". editsOf and clearBox count
// up from 0 and stop at the first missing number, so the rows need unbroken numbers.
const char *const lefEditPrefix = "Edit_";
const char *const lefLabelPrefix = "Label_";
const char *const lefIdLabelName = "LangIdLabel";

std::unique_ptr<TLangEditForm> &lefWindow()
{
    static std::unique_ptr<TLangEditForm> window;
    return window;
}

QString lefControlText(QObject *control)
{
    if (auto *caption = qobject_cast<TZCustomCtrlCaption *>(TLangEditForm::LanguageLinkOf(control)))
        return caption->ReadControlText();
    return qiro::ControlCaptionText(qobject_cast<QWidget *>(control));
}

QString lefClassName(QObject *control)
{
    return QString::fromLatin1(control->metaObject()->className());
}

// "text (Class.name)" for a control whose link holds an id, else "Class.name".
QString lefNodeText(QObject *control, bool withText)
{
    // The three-argument arg() replaces all places in one pass, so a "%2" inside a control's own
    // text stays as it is.
    if (withText)
        return QStringLiteral("%1 (%2.%3)").arg(lefControlText(control), lefClassName(control), control->objectName());
    return QStringLiteral("%1.%2").arg(lefClassName(control), control->objectName());
}

// The widget children in creation order, looking through the widgets Qt makes inside
// its containers (a tab widget's page stack, a scroll area's viewport): they are no
// controls of the window.
QList<QWidget *> lefChildControls(QObject *control)
{
    QList<QWidget *> result;
    for (QObject *child : control->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        // A Qt helper is replaced by its own children: for a tab widget the page stack drops out
        // and its pages take its place. One that has a language link is kept as a control.
        if (widget->objectName().startsWith(QLatin1String("qt_")) && !TLangEditForm::LanguageLinkOf(widget))
            result += lefChildControls(widget);
        else
            result << widget;
    }
    return result;
}

TZMemTable *lefNewTable(std::unique_ptr<TZMemTable> &table, TDataSource *source)
{
    table = std::make_unique<TZMemTable>();
    source->SetDataSet(table.get());
    return table.get();
}

} // namespace

TLangEditForm::TLangEditForm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("LangEditForm"));
    setWindowTitle(GetLangText(0, QStringLiteral("Nyelvi szerkesztő")));
    m_partSource = std::make_unique<TDataSource>();
    m_langIdsSource = std::make_unique<TDataSource>();
    // Belongs to no control being edited; ShowTexts sets ids on it to learn whether a text is
    // composed of others.
    m_resolver = new TZLanguageLink(this);

    ObjectPages = new QTabWidget(this);
    ObjectPages->setObjectName(QStringLiteral("ObjectPages"));

    // The items page: the ids, the texts of one id, the parts of a composite text.
    ItemsSheet = new QWidget(ObjectPages);
    ItemsSheet->setObjectName(QStringLiteral("ItemsSheet"));
    ObjectPages->addTab(ItemsSheet, GetLangText(0, QStringLiteral("Nyelvi &tételek")));
    LangIDsList = new QListWidget(ItemsSheet);
    LangIDsList->setObjectName(QStringLiteral("LangIDsList"));
    LangIDsList->setMaximumWidth(140);
    ItemEditorBox = new QScrollArea(ItemsSheet);
    ItemEditorBox->setObjectName(QStringLiteral("ItemEditorBox"));
    // The scroll area owns this widget. It has no layout: addLanguageRow places the rows by
    // coordinates and fitBoxes sets the widths of the boxes.
    ItemEditorBox->setWidget(new QWidget);
    ItemEditorBox->setWidgetResizable(true);
    SaveButton = NamedButton(ItemsSheet, "SaveButton", GetLangText(0, QStringLiteral("&Mentés")));
    gx_list = new TZcxGrid(ItemsSheet);
    gx_list->setObjectName(QStringLiteral("gx_list"));
    grid_list = gx_list->CreateView();
    grid_list->setObjectName(QStringLiteral("grid_list"));
    TZcxGridDBColumn *partId = grid_list->CreateColumn();
    partId->SetFieldName(QStringLiteral("LangID"));
    partId->SetCaption(GetLangText(0, QStringLiteral("Nyelvi azonosító")));
    partId->SetWidth(90);
    TZcxGridDBColumn *partText = grid_list->CreateColumn();
    partText->SetFieldName(QStringLiteral("description"));
    partText->SetCaption(GetLangText(0, QStringLiteral("Megnevezés")));
    grid_list->SetDataSource(m_partSource.get());
    gx_list->setVisible(false);
    auto *itemsRight = new QVBoxLayout;
    itemsRight->addWidget(ItemEditorBox, 1);
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    saveRow->addWidget(SaveButton);
    itemsRight->addLayout(saveRow);
    itemsRight->addWidget(gx_list, 1);
    auto *itemsLayout = new QHBoxLayout(ItemsSheet);
    itemsLayout->addWidget(LangIDsList);
    itemsLayout->addLayout(itemsRight, 1);

    // The child-controls page: the control tree and the texts of the chosen node.
    ChildsSheet = new QWidget(ObjectPages);
    ChildsSheet->setObjectName(QStringLiteral("ChildsSheet"));
    ObjectPages->addTab(ChildsSheet, GetLangText(0, QStringLiteral("&Alárendelt vezérlők")));
    ParentNameLabel = new QLabel(ChildsSheet);
    ParentNameLabel->setObjectName(QStringLiteral("ParentNameLabel"));
    ControlsTree = new QTreeWidget(ChildsSheet);
    ControlsTree->setObjectName(QStringLiteral("ControlsTree"));
    ControlsTree->setHeaderHidden(true);
    ControlsScrollBox = new QScrollArea(ChildsSheet);
    ControlsScrollBox->setObjectName(QStringLiteral("ControlsScrollBox"));
    ControlsScrollBox->setWidget(new QWidget);
    ControlsScrollBox->setWidgetResizable(true);
    SaveButton2 = NamedButton(ChildsSheet, "SaveButton2", GetLangText(0, QStringLiteral("&Mentés")));
    auto *childsRight = new QVBoxLayout;
    childsRight->addWidget(ControlsScrollBox, 1);
    auto *save2Row = new QHBoxLayout;
    save2Row->addStretch(1);
    save2Row->addWidget(SaveButton2);
    childsRight->addLayout(save2Row);
    auto *childsBody = new QHBoxLayout;
    childsBody->addWidget(ControlsTree, 1);
    childsBody->addLayout(childsRight, 1);
    auto *childsLayout = new QVBoxLayout(ChildsSheet);
    childsLayout->addWidget(ParentNameLabel);
    childsLayout->addLayout(childsBody, 1);

    // The incomplete-ids page.
    SortedIdsSheet = new QWidget(ObjectPages);
    SortedIdsSheet->setObjectName(QStringLiteral("SortedIdsSheet"));
    ObjectPages->addTab(SortedIdsSheet, GetLangText(0, QStringLiteral("&Hiányos azonosítók")));
    EmptyLanguagesCombo = new QComboBox(SortedIdsSheet);
    EmptyLanguagesCombo->setObjectName(QStringLiteral("EmptyLanguagesCombo"));
    ListEmptyIdsBtn = NamedButton(SortedIdsSheet, "ListEmptyIdsBtn", GetLangText(0, QStringLiteral("&Üres azonosítók listája")));
    ListDuplicatesBtn =
        NamedButton(SortedIdsSheet, "ListDuplicatesBtn", GetLangText(0, QStringLiteral("&Ismétlődő szövegek listája")));
    gx_sorted = new TZcxGrid(SortedIdsSheet);
    gx_sorted->setObjectName(QStringLiteral("gx_sorted"));
    SortedGrid = gx_sorted->CreateView();
    SortedGrid->setObjectName(QStringLiteral("SortedGrid"));
    TZcxGridDBColumn *sortedId = SortedGrid->CreateColumn();
    sortedId->SetFieldName(QStringLiteral("LangId"));
    sortedId->SetCaption(GetLangText(0, QStringLiteral("Nyelvi azonosító")));
    sortedId->SetWidth(90);
    auto *sortedRow = new QHBoxLayout;
    sortedRow->addWidget(EmptyLanguagesCombo);
    sortedRow->addWidget(ListEmptyIdsBtn);
    sortedRow->addWidget(ListDuplicatesBtn);
    sortedRow->addStretch(1);
    auto *sortedLayout = new QVBoxLayout(SortedIdsSheet);
    sortedLayout->addLayout(sortedRow);
    sortedLayout->addWidget(gx_sorted, 1);

    CloseButton = NamedButton(this, "CloseButton", GetLangText(1000037, QStringLiteral("&Close")));
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ObjectPages, 1);
    layout->addLayout(closeRow);

    // Size and place as the window was last closed in this run.
    resize(lefWidth, lefHeight);
    // Only positive coordinates are taken over; otherwise the window keeps the position it has.
    move(lefLeft > 0 ? lefLeft : x(), lefTop > 0 ? lefTop : y());
    SaveButton->setEnabled(m_editable);
    SaveButton2->setEnabled(m_editable);

    connect(LangIDsList, &QListWidget::currentRowChanged, this, [this] {
        if (!m_quietSelect)
            LangIDsListClick();
    });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    connect(SaveButton2, &QPushButton::clicked, this, [this] { SaveButton2Click(); });
    connect(ListEmptyIdsBtn, &QPushButton::clicked, this, [this] { ListEmptyIdsClick(); });
    connect(ListDuplicatesBtn, &QPushButton::clicked, this, [this] { ListDuplicatesClick(); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ControlsTree, &QTreeWidget::currentItemChanged, this, [this] { controlsTreeChanged(); });
    // A part of the composite text is chosen in its grid: it is edited on its own.
    connect(grid_list, &QAbstractItemView::doubleClicked, this, [this] {
        ObjectPages->setCurrentWidget(ItemsSheet);
        partListScrolled();
    });
    // m_langIds is read at the click, not now, because Prepare replaces the table each time.
    connect(SortedGrid, &QAbstractItemView::doubleClicked, this, [this] { showSortedId(m_langIds.get(), "LangId"); });
    ItemEditorBox->installEventFilter(this);
    ControlsScrollBox->installEventFilter(this);
    gx_list->installEventFilter(this);
    FinishCreate();
}

// The data sources are members and die before the base class deletes the grids, which are Qt
// children. The grids therefore let go of them here; otherwise they would outlive the sources they
// point to.
TLangEditForm::~TLangEditForm()
{
    grid_list->SetDataSource(nullptr);
    SortedGrid->SetDataSource(nullptr);
}

TZLanguageLink *TLangEditForm::LanguageLinkOf(QObject *control)
{
    if (!control)
        return nullptr;
    // A control's caption (or list) link is its own child; the hint link belongs to
    // the caption.
    for (QObject *child : control->children()) {
        if (auto *link = qobject_cast<TZLanguageLink *>(child))
            return link;
    }
    return nullptr;
}

// Switches the boxes that exist now; addLanguageRow gives later ones the same state from
// m_editable. Turning editing on does not enable the save buttons, as these wait for the first
// change in a box.
void TLangEditForm::SetEditable(bool value)
{
    m_editable = value;
    for (QLineEdit *edit : editsOf(ItemEditorBox) + editsOf(ControlsScrollBox))
        edit->setReadOnly(!value);
    if (!value) {
        SaveButton->setEnabled(false);
        SaveButton2->setEnabled(false);
    }
}

// The position in the list equals the language index, which the fill and save loops rely on. The
// search covers direct children only and ends at the first number without a box.
QList<QLineEdit *> TLangEditForm::editsOf(QScrollArea *box) const
{
    QList<QLineEdit *> edits;
    for (int i = 0;; ++i) {
        auto *edit = box->widget()->findChild<QLineEdit *>(QLatin1String(lefEditPrefix) + QString::number(i),
                                                           Qt::FindDirectChildrenOnly);
        if (!edit)
            return edits;
        edits << edit;
    }
}

QLineEdit *TLangEditForm::ItemEdit(int language) const
{
    return editsOf(ItemEditorBox).value(language);
}

QLineEdit *TLangEditForm::ControlEdit(int language) const
{
    return editsOf(ControlsScrollBox).value(language);
}

QLabel *TLangEditForm::LangIdLabel() const
{
    return ControlsScrollBox->widget()->findChild<QLabel *>(QLatin1String(lefIdLabelName), Qt::FindDirectChildrenOnly);
}

// Deletes at once rather than with deleteLater: new rows take the same names right afterwards, and
// findChild would otherwise meet the old ones first. The loop ends only at a number where both the
// box and the label are missing.
void TLangEditForm::clearBox(QScrollArea *box)
{
    QWidget *content = box->widget();
    delete content->findChild<QLabel *>(QLatin1String(lefIdLabelName), Qt::FindDirectChildrenOnly);
    for (int n = 0;; ++n) {
        auto *edit = content->findChild<QLineEdit *>(QLatin1String(lefEditPrefix) + QString::number(n),
                                                     Qt::FindDirectChildrenOnly);
        auto *label = content->findChild<QLabel *>(QLatin1String(lefLabelPrefix) + QString::number(n),
                                                   Qt::FindDirectChildrenOnly);
        if (!edit && !label)
            break;
        delete edit;
        delete label;
    }
}

void TLangEditForm::addLanguageRow(QScrollArea *box, int language, int top, int labelWidth, int editWidth,
                                   TZButton *saveButton)
{
    QWidget *content = box->widget();
    auto *label = new QLabel(m_source->Languages().value(language) + QLatin1Char(':'), content);
    label->setObjectName(QLatin1String(lefLabelPrefix) + QString::number(language));
    label->setGeometry(8, top, labelWidth, 25);
    label->show();
    auto *edit = new QLineEdit(content);
    edit->setObjectName(QLatin1String(lefEditPrefix) + QString::number(language));
    edit->setGeometry(128, top, editWidth, 21);
    edit->setReadOnly(!m_editable);
    edit->show();
    // textChanged also fires for setText, so m_filling keeps the save button grey while stored
    // texts are loaded.
    connect(edit, &QLineEdit::textChanged, this, [this, saveButton] {
        if (m_editable && !m_filling)
            saveButton->setEnabled(true);
    });
    // With no layout the content needs a minimum height to scroll: language 2 on the items page
    // has top 8 + 24 * 2 = 56, so the height is at least 86.
    content->setMinimumHeight(top + 30);
}

// Rebuilds what depends on the language source: the id list, one row and one grid column per
// language, the table behind the grid and the language choice. Without a source or ids these stay
// empty. It ends by showing the first id, for which the rows must already exist.
void TLangEditForm::Prepare()
{
    m_source = GetLanguageSource();
    ControlsTree->clear();
    {
        const QSignalBlocker quiet(LangIDsList);
        LangIDsList->clear();
    }
    // The grid is detached while its columns and table are exchanged, and attached again when both
    // match.
    SortedGrid->SetDataSource(nullptr);
    while (SortedGrid->ColumnCount() > 1)
        SortedGrid->DeleteColumn(SortedGrid->GetColumn(1));
    clearBox(ItemEditorBox);
    clearBox(ControlsScrollBox);
    TZMemTable *langIds = lefNewTable(m_langIds, m_langIdsSource.get());
    // LangId must be field 0 and the languages must follow in order, since listIds writes text i
    // into field i + 1.
    langIds->AddField(QStringLiteral("LangId"), ftInteger);
    EmptyLanguagesCombo->clear();
    SaveButton->setEnabled(false);
    ParentNameLabel->clear();

    TLanguageIDs ids;
    if (m_source)
        m_source->GetLanguageIDs(ids);
    if (!ids.isEmpty()) {
        {
            const QSignalBlocker quiet(LangIDsList);
            for (int id : std::as_const(ids))
                LangIDsList->addItem(QString::number(id));
            LangIDsList->setCurrentRow(0);
        }
        // This entry takes index 0, so language i stands at i + 1 and ListEmptyIdsClick subtracts
        // 1.
        EmptyLanguagesCombo->addItem(GetLangText(-107, QStringLiteral("All")));
        const int boxWidth = ItemEditorBox->viewport()->width();
        for (int i = 0; i < m_source->Languages().size(); ++i) {
            const QString name = m_source->Languages().at(i);
            EmptyLanguagesCombo->addItem(name);
            const QString field = QStringLiteral("Lang%1").arg(i);
            TZcxGridDBColumn *column = SortedGrid->CreateColumn();
            column->SetFieldName(field);
            column->SetCaption(name);
            column->SetWidth(200);
            langIds->AddField(field, ftString, 1024);
            addLanguageRow(ItemEditorBox, i, 8 + 24 * i, 113, std::max(60, boxWidth - 130), SaveButton);
        }
    }
    SortedGrid->SetDataSource(m_langIdsSource.get());
    if (!ids.isEmpty())
        ShowTexts(ids.first());
    EmptyLanguagesCombo->setCurrentIndex(EmptyLanguagesCombo->count() > 0 ? 0 : -1);
}

// Loads the texts of an id into the items page. A plain id fills the boxes directly. A composite
// one, put together from other ids, opens the part list instead, and the boxes take one part at a
// time through partListScrolled. The call for a part runs with m_selectingFromPartList set, which
// keeps the list it came from.
void TLangEditForm::ShowTexts(int id)
{
    m_filling = true;
    auto filled = qScopeGuard([this] { m_filling = false; });
    // A new id drops the old part list in the order grid, source, table, so that neither refers to
    // the table when it is freed.
    if (!m_selectingFromPartList) {
        grid_list->SetDataSource(nullptr);
        m_partSource->SetDataSet(nullptr);
        m_partList.reset();
    }
    QStringList texts;
    if (m_source)
        m_source->GetTextsOfID(texts, id);
    if (texts.isEmpty())
        return;
    m_resolver->SetLanguageID(id);
    const QString resolved = m_resolver->GetText();
    const QString own = texts.value(m_source->ActiveLanguage());
    // The id is composite when the resolved text differs from the stored one and the resolver
    // found parts. A part that is itself composite is shown as it is stored, as the list is not
    // rebuilt while choosing from it.
    if (resolved != own && !m_resolver->IdParts().isEmpty() && !m_selectingFromPartList) {
        // A composite text: its parts are edited one by one.
        TZMemTable *parts = lefNewTable(m_partList, m_partSource.get());
        parts->AddField(QStringLiteral("LangID"), ftInteger);
        parts->AddField(QStringLiteral("description"), ftString, 1024);
        parts->IndexDefs().Add(QStringLiteral("ixLangID"), QStringLiteral("LangID"));
        parts->SetIndexName(QStringLiteral("ixLangID"));
        parts->Open();
        {
            m_fillingPartList = true;
            auto quiet = qScopeGuard([this] { m_fillingPartList = false; });
            for (const QString &part : m_resolver->IdParts()) {
                QStringList partTexts;
                m_source->GetTextsOfID(partTexts, part.toInt());
                parts->Append();
                parts->FieldByName(QStringLiteral("LangID"))->SetValue(part.toInt());
                parts->FieldByName(QStringLiteral("description"))
                    ->SetAsString(partTexts.value(m_source->ActiveLanguage()));
                parts->Post();
            }
        }
        grid_list->SetDataSource(m_partSource.get());
        // Attached only after the rows are in, so appending them loads nothing; from here on a
        // move to another part loads its texts into the boxes.
        parts->AfterScroll = [this](TDataSet *) { partListScrolled(); };
        gx_list->setVisible(true);
        parts->First();
        fitBoxes();
        return;
    }
    const QList<QLineEdit *> edits = editsOf(ItemEditorBox);
    for (int i = 0; i < edits.size(); ++i)
        edits.at(i)->setText(texts.value(i));
    gx_list->setVisible(m_partList && m_partList->Active());
}

// Brings the part under the cursor into the boxes, for the table's scroll event and for a double
// click in the grid. SelectId moves the list without loading, so LangIDsListClick is called by
// hand, and the flag must cover that call or ShowTexts would discard the part list in use.
void TLangEditForm::partListScrolled()
{
    if (m_fillingPartList || !m_partList || !m_partList->Active() || m_partList->RecordCount() == 0)
        return;
    m_selectingFromPartList = true;
    auto cleared = qScopeGuard([this] { m_selectingFromPartList = false; });
    SelectId(m_partList->FieldByName(QStringLiteral("LangID"))->AsInteger());
    LangIDsListClick();
}

// Moves only the selection; loading the texts is left to the caller. The match is exact, so 12
// does not find 120. An id not in the list returns false and leaves the selection alone.
bool TLangEditForm::SelectId(int id)
{
    const QList<QListWidgetItem *> found = LangIDsList->findItems(QString::number(id), Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    m_quietSelect = true;
    auto loud = qScopeGuard([this] { m_quietSelect = false; });
    LangIDsList->setCurrentItem(found.first());
    return true;
}

int TLangEditForm::SelectedId() const
{
    const QListWidgetItem *item = LangIDsList->currentItem();
    return item ? item->text().toInt() : 0;
}

// Save goes grey before the texts change, as the boxes will hold what is stored. In a window that
// is not editable the choice loads nothing.
void TLangEditForm::LangIDsListClick()
{
    SaveButton->setEnabled(false);
    if (m_editable && LangIDsList->currentItem())
        ShowTexts(SelectedId());
}

// Writes the boxes, in language order, to the id. m_source must be set, which both callers check.
// False means that the check beforehand refused the texts or the source threw; the callers then
// leave the save button enabled for another try.
bool TLangEditForm::storeTexts(int id, const QList<QLineEdit *> &edits)
{
    QStringList texts;
    for (QLineEdit *edit : edits)
        texts << edit->text();
    if (!RefuseUnstorableTexts(texts, m_source->Languages(), edits))
        return false;
    try {
        m_source->SetTextsOfID(texts, id);
    } catch (const Exception &e) {
        // What the translator typed stays in the boxes to be corrected.
        AppMessageDlg(e.Message(), mtError, mbOK);
        return false;
    }
    return true;
}

void TLangEditForm::SaveButtonClick()
{
    if (!m_source || !m_editable || !LangIDsList->currentItem())
        return;
    if (!storeTexts(SelectedId(), editsOf(ItemEditorBox)))
        return;
    SaveButton->setEnabled(false);
    if (OnSaved)
        OnSaved();
}

// The node keeps a QPointer, so a control destroyed since the tree was built comes back as null
// instead of a dangling address.
QObject *TLangEditForm::NodeControl(QTreeWidgetItem *node) const
{
    return node ? node->data(0, Qt::UserRole).value<QPointer<QObject>>().data() : nullptr;
}

// Builds the tree from the clicked control downwards, with the root shown even without a language
// link, and makes empty rows for the texts. controlsTreeChanged fills the rows once a node becomes
// current. A null control leaves the tree empty.
void TLangEditForm::ShowControlTree(QObject *control)
{
    ControlsTree->clear();
    if (control) {
        const QString format = qobject_cast<TZForm *>(control)
                                   ? GetLangText(0, QStringLiteral("A(z) \"%1\" ablak vezérlői (példány: %2.%3)"))
                                   : GetLangText(0, QStringLiteral("A(z) \"%1\" vezérlő alárendelt vezérlői (példány: %2.%3)"));
        ParentNameLabel->setText(format.arg(lefControlText(control), lefClassName(control), control->objectName()));
        TZLanguageLink *link = LanguageLinkOf(control);
        auto *root = new QTreeWidgetItem(ControlsTree);
        root->setText(0, lefNodeText(control, link && link->LanguageID() != 0));
        root->setData(0, Qt::UserRole, QVariant::fromValue(QPointer<QObject>(control)));
        if (qobject_cast<QWidget *>(control))
            addChildren(root, control);
        ControlsTree->expandAll();
    }
    // The texts of the chosen node, one row per language.
    SaveButton2->setEnabled(false);
    m_filling = true;
    auto filled = qScopeGuard([this] { m_filling = false; });
    clearBox(ControlsScrollBox);
    if (!m_source)
        return;
    auto *idLabel = new QLabel(ControlsScrollBox->widget());
    idLabel->setObjectName(QLatin1String(lefIdLabelName));
    idLabel->setGeometry(8, 8, 200, 16);
    idLabel->show();
    for (int i = 0; i < m_source->Languages().size(); ++i)
        addLanguageRow(ControlsScrollBox, i, 33 + 24 * i, 120, 150, SaveButton2);
    fitBoxes();
}

void TLangEditForm::addChildren(QTreeWidgetItem *parent, QObject *control)
{
    for (QWidget *child : lefChildControls(control)) {
        TZLanguageLink *link = LanguageLinkOf(child);
        // A control that cannot be translated hides what it holds as well.
        if (!link)
            continue;
        // A control with id 0 has no text of its own but is kept as a branch when it holds other
        // controls, so that these can be reached.
        if (link->LanguageID() == 0 && lefChildControls(child).isEmpty())
            continue;
        auto *node = new QTreeWidgetItem(parent);
        node->setText(0, lefNodeText(child, link->LanguageID() != 0));
        node->setData(0, Qt::UserRole, QVariant::fromValue(QPointer<QObject>(child)));
        addChildren(node, child);
    }
}

void TLangEditForm::controlsTreeChanged()
{
    TZLanguageLink *link = LanguageLinkOf(NodeControl(ControlsTree->currentItem()));
    if (!link || !m_source)
        return;
    m_filling = true;
    auto filled = qScopeGuard([this] { m_filling = false; });
    QStringList texts;
    m_source->GetTextsOfID(texts, link->LanguageID());
    if (QLabel *idLabel = LangIdLabel())
        idLabel->setText(QString::number(link->LanguageID()));
    const QList<QLineEdit *> edits = editsOf(ControlsScrollBox);
    for (int i = 0; i < edits.size(); ++i)
        edits.at(i)->setText(texts.value(i));
}

void TLangEditForm::SaveButton2Click()
{
    if (!m_source || !m_editable || !ControlsTree->currentItem())
        return;
    TZLanguageLink *link = LanguageLinkOf(NodeControl(ControlsTree->currentItem()));
    // A node without a text id of its own holds nothing to store.
    if (!link || link->LanguageID() == 0 || link->LanguageID() == -1)
        return;
    if (!storeTexts(link->LanguageID(), editsOf(ControlsScrollBox)))
        return;
    SaveButton2->setEnabled(false);
    if (OnSaved)
        OnSaved();
}

// Fills the grid of the third page with the ids whose texts satisfy wanted, which gets them in
// language order. Both guards also work when an exception leaves the loop: the controls are
// enabled first, then the cursor is restored.
void TLangEditForm::listIds(const std::function<bool(const QStringList &texts)> &wanted)
{
    if (!m_source || !m_langIds)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    TZMemTable *table = m_langIds.get();
    table->Close();
    table->Open();
    table->DisableControls();
    auto enable = qScopeGuard([table] { table->EnableControls(); });
    TLanguageIDs ids;
    m_source->GetLanguageIDs(ids);
    for (int id : std::as_const(ids)) {
        QStringList texts;
        m_source->GetTextsOfID(texts, id);
        if (!wanted(texts))
            continue;
        table->Append();
        try {
            table->FieldByName(QStringLiteral("LangId"))->SetValue(id);
            // Field 0 is the id, so text i goes to field i + 1. With three languages there are
            // four fields: text 2 lands in field 3, and a fourth text would be left out.
            for (int i = 0; i < texts.size() && i + 1 < table->FieldCount(); ++i)
                table->Fields(i + 1)->SetAsString(texts.at(i));
            table->Post();
        } catch (...) {
            table->Cancel();
            throw;
        }
    }
}

void TLangEditForm::ListEmptyIdsClick()
{
    // "All": any language empty; else the chosen language empty.
    const int language = EmptyLanguagesCombo->currentIndex() - 1;
    listIds([language](const QStringList &texts) {
        // A combo index of 2 gives language 1. value() returns an empty text for a language the id
        // has no entry for, so that counts as empty too.
        if (language >= 0)
            return texts.value(language).isEmpty();
        return std::any_of(texts.cbegin(), texts.cend(), [](const QString &text) { return text.isEmpty(); });
    });
}

void TLangEditForm::ListDuplicatesClick()
{
    // Two languages holding the same text (two empty ones too): not translated yet.
    listIds([](const QStringList &texts) {
        for (int i = 0; i < texts.size(); ++i) {
            // Each pair is compared once and exactly: "Mentés", "Save", "Save" is listed for its
            // last two, while "Save" and "save" differ.
            for (int j = i + 1; j < texts.size(); ++j) {
                if (texts.at(i) == texts.at(j))
                    return true;
            }
        }
        return false;
    });
}

// Leads from a listed id to its texts. With a row to read, the items page always comes forward,
// but texts are loaded only when the id is in the list there.
void TLangEditForm::showSortedId(TZMemTable *table, const char *idField)
{
    if (!table || !table->Active() || table->RecordCount() == 0)
        return;
    ObjectPages->setCurrentWidget(ItemsSheet);
    if (SelectId(table->FieldByName(QLatin1String(idField))->AsInteger()))
        LangIDsListClick();
}

// Stretches the hand-placed boxes to the room there is. A viewport of 600 gives 470 on the items
// page and 600 - 128 - 8 = 464 on the control page, 128 being the boxes' left edge. The part
// grid's text column takes what the id column leaves: 500 - 90 - 20 = 390.
void TLangEditForm::fitBoxes()
{
    const int itemWidth = std::max(60, ItemEditorBox->viewport()->width() - 130);
    for (QLineEdit *edit : editsOf(ItemEditorBox))
        edit->resize(itemWidth, edit->height());
    // The child-controls page's boxes keep the room to the right they were made with.
    const int controlWidth = std::max(150, ControlsScrollBox->viewport()->width() - 128 - 8);
    for (QLineEdit *edit : editsOf(ControlsScrollBox))
        edit->resize(controlWidth, edit->height());
    if (grid_list->ColumnCount() > 1)
        grid_list->GetColumn(1)->SetWidth(std::max(40, gx_list->width() - grid_list->GetColumn(0)->Width() - 20));
}

bool TLangEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && (watched == ItemEditorBox || watched == ControlsScrollBox || watched == gx_list))
        fitBoxes();
    return TZForm::eventFilter(watched, event);
}

// Accepting and rejecting a QDialog both end here, so the place is noted before the base class
// closes it. x() and y() count the frame just as move() does, while width() and height() leave it
// out just as resize() does.
void TLangEditForm::done(int result)
{
    lefWidth = width();
    lefHeight = height();
    lefTop = y();
    lefLeft = x();
    TZForm::done(result);
}

// ---------------------------------------------------------------------------------

namespace qiro {

// Registers the editor in two steps: prepare fills the window for a link and its control,
// showModal then runs it. The window is made at the first use and kept, so prepare rebuilds its
// contents each time.
void InstallLangEditForm()
{
    InPlaceEditor editor;
    editor.prepare = [](TZLanguageLink *link, QObject *control) {
        std::unique_ptr<TLangEditForm> &window = lefWindow();
        if (!window)
            window = std::make_unique<TLangEditForm>();
        // A Ctrl+click inside the open window itself changes nothing.
        if (window->isVisible())
            return;
        window->SetEditable(true);
        window->Prepare();
        TZLanguageSource *source = window->Source();
        // The source is kept as a pointer and compared with the current one before use, so a
        // source that has been replaced meanwhile is not called.
        window->OnSaved = [source] {
            if (GetLanguageSource() == source)
                source->DoSave();
        };
        // SelectId only moves the selection, and the link's id may be missing from the list, so
        // its texts are loaded by ShowTexts below.
        window->SelectId(link->LanguageID());
        window->ShowControlTree(control);
        window->ShowTexts(link->LanguageID());
        window->ObjectPages->setCurrentWidget(window->ItemsSheet);
    };
    editor.showModal = [] {
        TLangEditForm *window = lefWindow().get();
        // An open window is not run a second time; prepare has left it untouched as well.
        if (window && !window->isVisible())
            window->exec();
    };
    SetInPlaceEditor(std::move(editor));
}

TLangEditForm *LangEditFormWindow()
{
    return lefWindow().get();
}

// Does nothing when no window was made. Without this call the window lives until static objects
// are destroyed, after a QApplication local to main is gone.
void FreeLangEditForm()
{
    lefWindow().reset();
}

} // namespace qiro
