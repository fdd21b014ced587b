/*
 * Shows a table of typed parameters as a tree that is read level by level, and writes back one
 * changed value at a time. Each tree item carries only an index into m_nodes, and Node() turns it
 * into the record the handlers work on. Selecting an item shows the editor for its type letter,
 * Modify unlocks that editor, and Save sends the value to the server and copies it into the node.
 * The tree is disabled during an edit, so the user cannot move to another node between Modify and
 * Save. CancelEdit needs no undo, because the node changes only after a successful save.
 */
#include "accounting/ledger/kmsysparam.h"

#include "accounting/data/kmdatamodule.h"
#include "accounting/reports/repwidgets.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/znumedit.h"
#include "masterdata/register/masterregister.h"
#include "serviceadmin/common/sacolors.h"
#include "shell/datamod.h"
#include "shell/sharedprogress.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The description is the 13th column, and both selects that use this list sort with "order by 13".
// Adding or removing a column before it means changing that number too. It falls back to the code
// where paramsname gives null.
const char kColumns[] = "p.param_id, p.ref_id, p.code, p.params_type, p.flag, p.num_value, p.str_value, p.sql_str, "
                        "p.listfield, p.keyfield, p.readonly, p.invisible, "
                        "nvl(paramsname('SYSTEM_PARAMS', null, p.param_id), p.code) description";

// Without a data module nobody counts as support. Load asks with false, as it only decides which
// rows to read; Modify asks with true, as there the answer stops something the user started.
bool supportUser(bool message)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->HasSupportLevel1Role(message);
}

// Types are compared by their first letter in upper case, so " num" counts as N. An empty result
// marks a group, which has no value of its own.
QString typeLetter(const QString &type)
{
    return type.trimmed().left(1).toUpper();
}

// The names passed in are upper case because the map lookup is case-sensitive. A null or absent
// column comes out as an empty string, the same as a blank one.
QString fieldText(const QVariantMap &row, const char *name)
{
    return row.value(QString::fromLatin1(name)).toString().trimmed();
}

// The shared progress window while the tree reads; closed only by the step that opened it.
class TreeProgress
{
public:
    TreeProgress()
    {
        if (FrmHomero())
            return;
        m_opened = true;
        HomeroShow(1, 1, 1, 1, GetLangText(9001132, QStringLiteral("Kérem várjon...")),
                   GetLangText(9001610, QStringLiteral("Rendszerkapcsolók betöltése")), QString());
    }
    // Runs on every way out of the reading step, also when a query throws.
    ~TreeProgress()
    {
        if (m_opened)
            HomeroClose();
    }
    // A copy would take m_opened along and close the window a second time.
    TreeProgress(const TreeProgress &) = delete;
    TreeProgress &operator=(const TreeProgress &) = delete;

private:
    bool m_opened = false;
};

} // namespace

// Only white space ends the name, so the select must not have a bracket or comma straight after
// it. In "x = :pl y" the colon is at 4 and the scan stops at 7, so mid(5, 2) returns "pl".
QString KMSysParamLanguageParam(const QString &sql)
{
    const int colon = sql.indexOf(u':');
    if (colon < 0)
        return {};
    // A name that ends the statement is bound as well.
    int end = colon + 1;
    while (end < sql.size() && !sql.at(end).isSpace())
        ++end;
    return sql.mid(colon + 1, end - colon - 1);
}

Tkmsysparam_frm::Tkmsysparam_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("kmsysparam_frm"));
    setWindowTitle(GetLangText(9001605, QStringLiteral("Rendszerkapcsolók")));
    tv = new QTreeWidget(this);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHeaderHidden(true);
    // The filter sees key presses before the tree does, which is how Ctrl+Enter reaches Modify.
    tv->installEventFilter(this);

    editPanel = new QWidget(this);
    auto *form = new QFormLayout(editPanel);
    eb_desc = new QLineEdit(editPanel);
    eb_desc->setObjectName(QStringLiteral("eb_desc"));
    eb_desc->setMaxLength(200);
    eb_code = new QLineEdit(editPanel);
    eb_code->setObjectName(QStringLiteral("eb_code"));
    eb_code->setReadOnly(true);
    form->addRow(GetLangText(9634010, QStringLiteral("Megnevezés")), eb_desc);
    form->addRow(GetLangText(9634011, QStringLiteral("Kód")), eb_code);
    lbl_value = new QLabel(GetLangText(9634012, QStringLiteral("Érték")), editPanel);

    colourBox = new QWidget(editPanel);
    auto *colourRow = new QHBoxLayout(colourBox);
    colourRow->setContentsMargins(0, 0, 0, 0);
    pnl_colour = new QLabel(colourBox);
    pnl_colour->setObjectName(QStringLiteral("pnl_colour"));
    pnl_colour->setMinimumSize(80, 22);
    pnl_colour->setAutoFillBackground(true);
    pnl_colour->setFrameShape(QFrame::Box);
    btnColour = NamedButton<TZButton>(colourBox, "btnColour", 9634013, "Szín...");
    colourRow->addWidget(pnl_colour);
    colourRow->addWidget(btnColour);
    colourRow->addStretch(1);

    // A picked whole number: 0 until one is chosen; the button empties it.
    pickerBox = new QWidget(editPanel);
    auto *pickerRow = new QHBoxLayout(pickerBox);
    pickerRow->setContentsMargins(0, 0, 0, 0);
    e_picker = new QSpinBox(pickerBox);
    e_picker->setObjectName(QStringLiteral("e_picker"));
    e_picker->setRange(0, 2147483647);
    // The special text replaces the minimum, so 0 looks blank. It has to be a space, since Qt
    // takes an empty special text as none and would show "0".
    e_picker->setSpecialValueText(QStringLiteral(" "));
    btnPicker = NamedButton<TZButton>(pickerBox, "btnPicker", 9634014, "Töröl");
    pickerRow->addWidget(e_picker);
    pickerRow->addWidget(btnPicker);
    pickerRow->addStretch(1);

    cb_flag = new QCheckBox(GetLangText(9634015, QStringLiteral("&Flag")), editPanel);
    cb_flag->setObjectName(QStringLiteral("cb_flag"));
    ce_num = new TZCurrencyEdit(editPanel);
    ce_num->setObjectName(QStringLiteral("ce_num"));
    ce_num->SetDecimalPlaces(2);
    ce_num->SetMinValue(-1e15);
    ce_num->SetMaxValue(1e15);
    ce_num->SetDisplayFormat(QStringLiteral(",0.00;-,0.00"));
    eb_str = new QLineEdit(editPanel);
    eb_str->setObjectName(QStringLiteral("eb_str"));
    eb_str->setMaxLength(4000);
    cb_list = new QComboBox(editPanel);
    cb_list->setObjectName(QStringLiteral("cb_list"));
    // All value editors sit in one form row; NodeSelected hides them all and shows the one that
    // fits the type.
    auto *values = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(colourBox), pickerBox, static_cast<QWidget *>(cb_flag),
                       static_cast<QWidget *>(ce_num), static_cast<QWidget *>(eb_str), static_cast<QWidget *>(cb_list)})
        values->addWidget(w);
    form->addRow(lbl_value, values);

    browseButtons = new QWidget(this);
    auto *browseRow = new QHBoxLayout(browseButtons);
    btnMod = NamedButton<TZButton>(browseButtons, "btnMod", 9634016, "&Módosít");
    btnClose = NamedButton<TZButton>(browseButtons, "btnClose", 9634017, "Bezár");
    browseRow->addStretch(1);
    browseRow->addWidget(btnMod);
    browseRow->addWidget(btnClose);
    editButtons = new QWidget(this);
    auto *editRow = new QHBoxLayout(editButtons);
    btnOk = NamedButton<TZButton>(editButtons, "btnOk", 9634018, "Ok");
    btnCancel = NamedButton<TZButton>(editButtons, "btnCancel", 9634019, "Mégsem");
    btnOk->setDefault(true);
    editRow->addStretch(1);
    editRow->addWidget(btnOk);
    editRow->addWidget(btnCancel);

    auto *right = new QVBoxLayout;
    right->addWidget(editPanel);
    right->addStretch(1);
    right->addWidget(browseButtons);
    right->addWidget(editButtons);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(tv, 3);
    layout->addLayout(right, 2);

    connect(tv, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *item) { RepGuarded(this, [this, item] { Expand(item); }); });
    connect(tv, &QTreeWidget::currentItemChanged, this, [this] { NodeSelected(); });
    connect(btnMod, &QAbstractButton::clicked, this, [this] { Modify(); });
    connect(btnClose, &QAbstractButton::clicked, this, [this] { CloseWindow(); });
    connect(btnOk, &QAbstractButton::clicked, this, [this] { Save(); });
    connect(btnCancel, &QAbstractButton::clicked, this, [this] { CancelEdit(); });
    connect(btnColour, &QAbstractButton::clicked, this, [this] {
        // A cancelled colour dialog returns an invalid colour, and the current one then stays.
        const QColor chosen = QColorDialog::getColor(m_colour, this);
        if (chosen.isValid())
            SetColour(chosen);
    });
    connect(btnPicker, &QAbstractButton::clicked, this, [this] { e_picker->setValue(0); });
    // These two calls come last because they touch both button rows, the tree and every editor,
    // which must all exist by then.
    SetEditMode(false);
    NodeSelected();
    resize(820, 520);
}

Tkmsysparam_frm::~Tkmsysparam_frm() = default;

// The node belongs to m_nodes and the pointer holds until Load clears that list. Appending more
// nodes does not move it, as the list holds shared pointers rather than the records.
Tkmsysparam_frm::tsyspar *Tkmsysparam_frm::Node(QTreeWidgetItem *item) const
{
    if (!item)
        return nullptr;
    const int at = item->data(0, Qt::UserRole).toInt();
    return at >= 0 && at < m_nodes.size() ? m_nodes.at(at).get() : nullptr;
}

Tkmsysparam_frm::tsyspar *Tkmsysparam_frm::CurrentNode() const
{
    return Node(tv->currentItem());
}

void Tkmsysparam_frm::SetColour(const QColor &colour)
{
    m_colour = colour;
    QPalette palette = pnl_colour->palette();
    palette.setColor(QPalette::Window, colour);
    pnl_colour->setPalette(palette);
}

void Tkmsysparam_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    if (m_shown)
        return;
    // Set before Load runs, so a later show event does not read the tree again, even if the first
    // read did not finish.
    m_shown = true;
    RepGuarded(this, [this] { Load(); });
}

QTreeWidgetItem *Tkmsysparam_frm::AddNode(QTreeWidgetItem *parent, const QVariantMap &row)
{
    auto node = std::make_shared<tsyspar>();
    node->paramId = row.value(QStringLiteral("PARAM_ID")).toInt();
    node->code = fieldText(row, "CODE");
    node->type = fieldText(row, "PARAMS_TYPE");
    node->description = fieldText(row, "DESCRIPTION");
    node->strValue = fieldText(row, "STR_VALUE");
    node->sqlStr = fieldText(row, "SQL_STR");
    node->listField = fieldText(row, "LISTFIELD");
    node->keyField = fieldText(row, "KEYFIELD");
    node->numValue = row.value(QStringLiteral("NUM_VALUE")).toDouble();
    // For these three columns any non-blank text means yes, not just the 'y' that Save writes for
    // a flag.
    node->flag = !fieldText(row, "FLAG").isEmpty();
    node->readOnly = !fieldText(row, "READONLY").isEmpty();
    node->invisible = !fieldText(row, "INVISIBLE").isEmpty();
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tv);
    item->setText(0, node->description);
    // The index is taken before the append below, so it is the place the node is about to get:
    // with 5 nodes in the list the item stores 5 and the node becomes m_nodes[5]. Nothing may be
    // appended in between.
    item->setData(0, Qt::UserRole, int(m_nodes.size()));
    // A group shows its expander before its children are read.
    item->setChildIndicatorPolicy(node->type.isEmpty() ? QTreeWidgetItem::ShowIndicator
                                                       : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    m_nodes << node;
    return item;
}

void Tkmsysparam_frm::Load()
{
    TreeProgress progress;
    // The items go before the nodes, so that no item is left with an index into an emptied list.
    tv->clear();
    m_nodes.clear();
    // Reads the root rows only. Binding 'y' lets a support user see the invisible ones too; for
    // everyone else just the rows with a null invisible column pass.
    const QList<QVariantMap> rows = RegisterQueryRows(
        QStringLiteral("select %1 from system_params p where p.ref_id is null and (p.invisible is null or "
                       ":show_invisible = 'y') order by 13")
            .arg(QLatin1String(kColumns)),
        {{QStringLiteral("show_invisible"), supportUser(false) ? QStringLiteral("y") : QString()}});
    for (const QVariantMap &row : rows)
        if (typeLetter(fieldText(row, "PARAMS_TYPE")) != u"I")
            AddNode(nullptr, row);
    // Making the first item current also fills the right-hand panel, through currentItemChanged
    // and NodeSelected.
    if (tv->topLevelItemCount() > 0)
        tv->setCurrentItem(tv->topLevelItem(0));
    tv->setFocus();
}

// Reads the children of a group on its first expansion only; later ones just select the item.
void Tkmsysparam_frm::Expand(QTreeWidgetItem *item)
{
    tsyspar *node = Node(item);
    if (!node)
        return;
    tv->setCurrentItem(item);
    if (node->loaded)
        return;
    // Marked before the query, so that expanding the item again during or after the read cannot
    // add a second set of children.
    node->loaded = true;
    TreeProgress progress;
    const int id = node->paramId;
    const QList<QVariantMap> rows =
        RegisterQueryRows(QStringLiteral("select %1 from system_params p where p.ref_id = :pref order by 13")
                              .arg(QLatin1String(kColumns)),
                          {{QStringLiteral("pref"), id}});
    for (const QVariantMap &row : rows)
        if (typeLetter(fieldText(row, "PARAMS_TYPE")) != u"I")
            AddNode(item, row);
    // A group that got no items, because it has no rows or only rows of type I, loses the expander
    // it was given in AddNode.
    if (item->childCount() == 0)
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Runs the parameter's own select, with the current language bound if the text names a parameter,
// and selects the row whose key equals the stored value. The list field becomes the visible text
// and the key field the item data that Save reads.
void Tkmsysparam_frm::FillPickList(const tsyspar &node, const QVariant &key)
{
    cb_list->clear();
    QList<QPair<QString, QVariant>> params;
    const QString name = KMSysParamLanguageParam(node.sqlStr);
    if (!name.isEmpty())
        params << qMakePair(name, QVariant(TKMDataModule::CurrentLangId()));
    const QList<QVariantMap> rows = RegisterQueryRows(node.sqlStr, params);
    // Upper case again, to match the column names used as keys in the rows.
    const QString listField = node.listField.toUpper(), keyField = node.keyField.toUpper();
    for (const QVariantMap &row : rows)
        cb_list->addItem(row.value(listField).toString().trimmed(), row.value(keyField));
    int at = -1;
    for (int i = 0; i < cb_list->count() && at < 0; ++i) {
        const QVariant k = cb_list->itemData(i);
        const bool same = node.type.startsWith(u'N', Qt::CaseInsensitive)
                              ? (!k.isNull() && k.toDouble() == key.toDouble())
                              : k.toString().trimmed() == key.toString();
        if (same)
            at = i;
    }
    // With no match the index is -1 and the box shows no choice. If it is saved like that, Save
    // sends null for the value.
    cb_list->setCurrentIndex(at);
}

// Rebuilds the panel from the current node. It also runs after Save and CancelEdit, so it must
// start by hiding and clearing everything, or the previous type's editor would stay visible.
void Tkmsysparam_frm::NodeSelected()
{
    btnMod->setEnabled(false);
    for (QWidget *w : {colourBox, pickerBox, static_cast<QWidget *>(cb_flag), static_cast<QWidget *>(ce_num),
                       static_cast<QWidget *>(eb_str), static_cast<QWidget *>(cb_list),
                       static_cast<QWidget *>(lbl_value)})
        w->hide();
    eb_desc->clear();
    eb_code->clear();
    const tsyspar *node = CurrentNode();
    if (!node)
        return;
    eb_desc->setText(tv->currentItem()->text(0));
    eb_code->setText(node->code);
    const QString type = typeLetter(node->type);
    // A group shows its description and code only, and "Módosít" stays disabled for it.
    if (type.isEmpty())
        return;
    // Type R is for reading only. Modify relies on this button state and does not check the type
    // itself.
    btnMod->setEnabled(type != u"R");
    if (type == u"C") {
        SetColour(SaStoredColor(int(node->numValue), QColor(Qt::black)));
        colourBox->show();
    } else if (type == u"E") {
        e_picker->setValue(int(node->numValue));
        pickerBox->show();
    } else if (type == u"F") {
        cb_flag->setChecked(node->flag);
        cb_flag->show();
    } else if (type == u"N" || type == u"S") {
        lbl_value->show();
        // A complete pick list (select, list field and key field all given) takes the place of the
        // plain number or text editor.
        if (node->HasPickList()) {
            RepGuarded(this, [this, node, &type] {
                FillPickList(*node, type == u"N" ? QVariant(node->numValue) : QVariant(node->strValue));
            });
            cb_list->show();
        } else if (type == u"N") {
            ce_num->SetValue(node->numValue);
            ce_num->show();
        } else {
            eb_str->setText(node->strValue);
            eb_str->show();
        }
    }
}

// Disabling the panel disables every editor in it at once, so which of them is visible remains
// NodeSelected's decision alone. The tree's background takes the button colour during an edit to
// show that it is locked.
void Tkmsysparam_frm::SetEditMode(bool edit)
{
    m_editing = edit;
    browseButtons->setVisible(!edit);
    editButtons->setVisible(edit);
    tv->setEnabled(!edit);
    editPanel->setEnabled(edit);
    QPalette palette = tv->palette();
    palette.setColor(QPalette::Base, edit ? QApplication::palette().color(QPalette::Button)
                                          : QApplication::palette().color(QPalette::Base));
    tv->setPalette(palette);
}

void Tkmsysparam_frm::Modify()
{
    const tsyspar *node = CurrentNode();
    // The button state is checked here because Ctrl+Enter in the tree gets here without a click on
    // the button.
    if (m_editing || !node || !btnMod->isEnabled())
        return;
    if (!HasRight(QStringLiteral("konyvfunc_rendszkapcs_edit"), false))
        return;
    // A read-only parameter can still be changed, but only with the support role, on top of the
    // edit right checked above.
    if (node->readOnly && !supportUser(true))
        return;
    // Must come before the focus is set, since a widget in a disabled panel cannot take it.
    SetEditMode(true);
    // The first editor that is visible gets the focus. isVisibleTo also takes the parent box into
    // account, so the picker and the colour button are skipped while their boxes are hidden.
    for (QWidget *w : {static_cast<QWidget *>(e_picker), static_cast<QWidget *>(cb_flag),
                       static_cast<QWidget *>(ce_num), static_cast<QWidget *>(eb_str),
                       static_cast<QWidget *>(cb_list), static_cast<QWidget *>(btnColour)})
        if (w->isVisibleTo(this)) {
            w->setFocus();
            return;
        }
    eb_desc->setFocus();
}

bool Tkmsysparam_frm::Save()
{
    tsyspar *node = CurrentNode();
    if (!m_editing || !node)
        return false;
    const QString type = typeLetter(node->type);
    // Typed nulls: the branches below fill at most one of the three, and the others reach the
    // procedure as null. A checked flag sends pflag 'y' with null text and number; an unchecked
    // one sends three nulls.
    QVariant flag{QMetaType(QMetaType::QString)}, str{QMetaType(QMetaType::QString)},
        num{QMetaType(QMetaType::Double)};
    const bool pick = node->HasPickList() && (type == u"N" || type == u"S");
    const QVariant key = cb_list->currentIndex() >= 0 ? cb_list->currentData() : QVariant();
    if (type == u"C") {
        num = double(SaStoredColorValue(m_colour));
    } else if (type == u"E") {
        num = double(e_picker->value());
    } else if (type == u"F") {
        if (cb_flag->isChecked())
            flag = QStringLiteral("y");
    } else if (type == u"N" && pick) {
        bool ok = false;
        // Only a key above 0 is stored: "12" goes out as 12.0, while 0, a key that is not a number
        // or no choice at all leaves the number null.
        const double n = key.toString().trimmed().toDouble(&ok);
        if (ok && n > 0)
            num = n;
    } else if (type == u"S") {
        const QString chosen = pick ? key.toString().trimmed() : eb_str->text();
        if (!chosen.isEmpty())
            str = chosen;
    } else {
        num = ce_num->Value();
    }
    // Becomes true only once the procedure call has returned normally. Otherwise the node stays
    // untouched and the typed values remain in the editors.
    bool saved = false;
    RepGuarded(this, [&] {
        RunRegisterProc(QStringLiteral("UPDATE_SYSTEM_PARAMS"),
                        {{QStringLiteral("pid"), node->paramId},
                         {QStringLiteral("pcode"), node->code},
                         {QStringLiteral("ptype"), node->type},
                         {QStringLiteral("plang"), TKMDataModule::CurrentLangId()},
                         {QStringLiteral("pdesc"), eb_desc->text()},
                         {QStringLiteral("pmemo"), QVariant(QMetaType(QMetaType::QString))},
                         {QStringLiteral("pflag"), flag},
                         {QStringLiteral("pstr_value"), str},
                         {QStringLiteral("pnum_value"), num}});
        saved = true;
    });
    if (!saved)
        return false;
    // The node takes over what was sent, so the tree need not be read again. The item keeps its
    // place even if the new description would sort elsewhere, until the next Load.
    node->description = eb_desc->text();
    tv->currentItem()->setText(0, node->description);
    if (type == u"F")
        node->flag = !flag.isNull();
    else if (type == u"S")
        node->strValue = str.toString();
    else
        node->numValue = num.isNull() ? 0 : num.toDouble();
    m_changed = true;
    // The tree must be enabled again before it can take the focus below. NodeSelected then refills
    // the editors from the updated node.
    SetEditMode(false);
    NodeSelected();
    tv->setFocus();
    return true;
}

// Drops the typed values by filling the editors from the node again.
void Tkmsysparam_frm::CancelEdit()
{
    if (!m_editing)
        return;
    SetEditMode(false);
    NodeSelected();
    tv->setFocus();
}

void Tkmsysparam_frm::CloseWindow()
{
    if (TKMDataModule *km = TKMDataModule::Instance())
        km->KMResetSysParamCache();
    // The result tells the caller whether at least one save succeeded; the cache above is reset in
    // either case.
    done(m_changed ? QDialog::Accepted : QDialog::Rejected);
}

void Tkmsysparam_frm::reject()
{
    // Escape leaves the edit first; in browse mode it closes like "Bezár".
    if (m_editing)
        CancelEdit();
    else
        CloseWindow();
}

bool Tkmsysparam_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ControlModifier)) {
            Modify();
            // Returning true keeps the tree from handling the same key press as well.
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

void ShowAccountingSysParams(QWidget *owner)
{
    Tkmsysparam_frm form(owner ? owner : QApplication::activeWindow());
    form.exec();
}
