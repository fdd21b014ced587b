/*
 * Builds a search form row by row: picking a criterion in the chooser adds a label, a value
 * control that fits its type letter, a minus button and, except for 'H', an operator box. Two
 * lists run in parallel, m_rows for the controls and m_table for the values, joined by a row id.
 * ReadCriteriaValues copies the controls into the values and has to run before SearchRows or
 * DescribeCriteria can reflect new input. SaveCriteriaRows and ApplySavedCriteria carry the rows
 * to and from a saved search. Separate helpers set a grid's default sort and split column codes
 * into available and chosen tables.
 */
#include "shell/criteriapanel.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/zdateintervaledit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/savedsearch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The position in the list is what a row keeps as its partial value and what gets saved, so
// reordering the entries changes the meaning of saved searches. For 'S', 1 is "=" and 3 and 4 are
// the negated operators, which DescribeCriteria relies on. The empty list for 'H' means that the
// row gets no operator box.
QStringList cpMatchTexts(QChar type)
{
    if (type == u'S')
        return {GetLangText(3000154, QStringLiteral("kezdete")), QStringLiteral("="),
                GetLangText(3000155, QStringLiteral("tartalmazza")), GetLangText(-10271, QStringLiteral("nem")),
                GetLangText(-10262, QStringLiteral("nem tartalmazza")), GetLangText(3000156, QStringLiteral("vége"))};
    if (type == u'I')
        return {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"), QStringLiteral("<="),
                QStringLiteral(">"), QStringLiteral(">=")};
    if (type == u'H')
        return {};
    return {QStringLiteral("="), GetLangText(-10271, QStringLiteral("nem"))};
}

} // namespace

TCriteriaPanel::TCriteriaPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnl_criteria"));
    m_grid = new QGridLayout(this);
    m_grid->setContentsMargins(0, 0, 0, 0);
    cb_criteria = new QComboBox(this);
    cb_criteria->setObjectName(QStringLiteral("cb_criteria"));
    m_grid->addWidget(cb_criteria, 0, 0);
    m_grid->setColumnStretch(2, 1);
    // The activated signal comes only from the user's choice, so the setCurrentIndex calls in this
    // class neither add rows nor emit Changed. Picking the blank entry gives code 0, which adds
    // nothing.
    connect(cb_criteria, &QComboBox::activated, this, [this](int index) {
        const int code = cb_criteria->itemData(index).toInt();
        if (AddCriteriaRow(code) > 0)
            emit Changed();
    });
}

// Replaces the offered criteria but leaves the rows already on the panel alone. The blank first
// entry carries 0, which AddCriteriaRow rejects, so a usable code has to be positive.
void TCriteriaPanel::SetCodes(const QList<TCriteriaCode> &codes)
{
    m_codes = codes;
    cb_criteria->clear();
    cb_criteria->addItem(QString(), 0);
    for (const TCriteriaCode &c : codes)
        cb_criteria->addItem(c.name, c.code);
    cb_criteria->setCurrentIndex(0);
}

// The pointer leads into m_codes, so it holds only until the next SetCodes. With a duplicate code
// the first entry wins.
const TCriteriaCode *TCriteriaPanel::codeOf(int code) const
{
    for (const TCriteriaCode &c : m_codes)
        if (c.code == code)
            return &c;
    return nullptr;
}

// Returns the new row's id, or 0 when the code is not positive or not offered. It leaves emitting
// Changed to the caller, which lets ApplySavedCriteria add rows silently.
int TCriteriaPanel::AddCriteriaRow(int code)
{
    const TCriteriaCode *c = code > 0 ? codeOf(code) : nullptr;
    if (!c)
        return 0;
    // Ids start at 1, so 0 is free to mean no row. Removing a row does not free its number: after
    // rows 1 and 2, with row 1 removed, the next one is 3.
    const int n = ++m_counter;
    TRowControls row;
    row.id = n;
    row.code = code;
    auto *label = new QLineEdit(c->name, this);
    label->setObjectName(QStringLiteral("l_search%1").arg(n));
    label->setEnabled(false);
    row.label = label;
    const QStringList matches = cpMatchTexts(c->type);
    if (!matches.isEmpty()) {
        row.match = new QComboBox(this);
        row.match->setObjectName(QStringLiteral("partial_%1").arg(n));
        row.match->addItems(matches);
        row.match->setCurrentIndex(0);
        connect(row.match, &QComboBox::currentIndexChanged, this, [this] {
            if (!m_filling)
                emit Changed();
        });
    }
    // ApplySavedCriteria sets m_filling while it fills the controls, so restoring many values does
    // not send a signal for each of them.
    const auto changed = [this] {
        if (!m_filling)
            emit Changed();
    };
    if (c->type == u'L' || c->type == u'D') {
        auto *list = new QListWidget(this);
        list->setMaximumHeight(list->fontMetrics().lineSpacing() * 4 + 8);
        list->setMinimumWidth(300);
        const auto add = [list](const QVariant &key, const QString &text) {
            auto *it = new QListWidgetItem(text, list);
            it->setData(Qt::UserRole, key);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Unchecked);
        };
        // An 'L' list prefers its text keys and otherwise turns the number keys into strings,
        // while a 'D' list keeps them as integers. Later reads use toString, so key 7 gives "7" in
        // both cases, and the type letter decides about quotes.
        if (c->type == u'L' && !c->textItems.isEmpty())
            for (const auto &item : c->textItems)
                add(item.first, item.second);
        else
            for (const auto &item : c->items)
                add(c->type == u'L' ? QVariant(QString::number(item.first)) : QVariant(item.first), item.second);
        // Connected after the list is filled, because setting the data and check state of an item
        // already in the list raises itemChanged, and each one would emit Changed.
        connect(list, &QListWidget::itemChanged, this, changed);
        row.value = list;
    } else if (c->type == u'C') {
        // One choice of the criterion's captions, none chosen at first.
        auto *box = new QWidget(this);
        auto *line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        auto *group = new QButtonGroup(box);
        group->setObjectName(QStringLiteral("group"));
        // The button id is the caption's position, not the item's own key: the first caption reads
        // back as 0, and no choice as -1. Saved searches hold this position, so the order of the
        // captions matters.
        for (int i = 0; i < c->items.size(); ++i) {
            auto *radio = new QRadioButton(c->items.at(i).second, box);
            group->addButton(radio, i);
            line->addWidget(radio);
        }
        line->addStretch(1);
        connect(group, &QButtonGroup::idClicked, this, changed);
        row.value = box;
    } else if (c->type == u'H') {
        auto *box = new QCheckBox(this);
        connect(box, &QCheckBox::toggled, this, changed);
        row.value = box;
    } else if (c->type == u'I') {
        auto *spin = new QSpinBox(this);
        spin->setRange(-999999999, 999999999);
        spin->setValue(0);
        connect(spin, &QSpinBox::valueChanged, this, changed);
        row.value = spin;
    } else if (c->type == u'T') {
        auto *interval = new TZDateIntervalEdit(this);
        interval->setMinimumWidth(300);
        interval->SetToDateOffset(true);
        connect(interval, &TZDateIntervalEdit::OnChange, this, changed);
        row.value = interval;
    } else {
        auto *edit = new QLineEdit(this);
        edit->setMinimumWidth(300);
        connect(edit, &QLineEdit::textChanged, this, changed);
        row.value = edit;
    }
    row.value->setObjectName(QStringLiteral("search_%1").arg(n));
    row.minus = new QPushButton(QStringLiteral("-"), this);
    row.minus->setObjectName(QStringLiteral("b_minus%1").arg(n));
    QFont bold = row.minus->font();
    bold.setBold(true);
    bold.setPointSize(11);
    row.minus->setFont(bold);
    // Keeps the minus buttons out of the tab order.
    row.minus->setFocusPolicy(Qt::NoFocus);
    row.minus->setFixedWidth(row.minus->sizeHint().height());
    // The id is captured rather than the position, since positions shift when an earlier row is
    // removed.
    connect(row.minus, &QPushButton::clicked, this, [this, n] {
        RemoveCriteriaRow(n);
        emit Changed();
    });
    m_rows << row;
    // The value row gets the same id as the controls, which is how the two lists find each other.
    // Its data is filled in by ReadCriteriaValues.
    TCriteriaRow tableRow;
    tableRow.id = n;
    tableRow.searchCode = code;
    tableRow.searchType = c->type;
    tableRow.searchName = c->name;
    m_table << tableRow;
    relayout();
    // The chooser moves below the new row, empty again for the next criterion.
    cb_criteria->setCurrentIndex(0);
    setTabOrder(row.value, cb_criteria);
    // Rows added while another window is active leave the focus where it is.
    if (window()->isActiveWindow())
        row.value->setFocus();
    return n;
}

void TCriteriaPanel::relayout()
{
    for (const TRowControls &r : std::as_const(m_rows))
        for (QWidget *w : {r.label, static_cast<QWidget *>(r.match), r.value, static_cast<QWidget *>(r.minus)})
            if (w)
                m_grid->removeWidget(w);
    m_grid->removeWidget(cb_criteria);
    int line = 0;
    for (const TRowControls &r : std::as_const(m_rows)) {
        m_grid->addWidget(r.label, line, 0);
        if (r.match)
            m_grid->addWidget(r.match, line, 1);
        m_grid->addWidget(r.value, line, 2);
        m_grid->addWidget(r.minus, line, 3);
        ++line;
    }
    m_grid->addWidget(cb_criteria, line, 0);
}

// Drops the row from both lists, which have to stay in step. An unknown id removes nothing, and
// Changed is left to the caller.
void TCriteriaPanel::RemoveCriteriaRow(int id)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).id != id)
            continue;
        const TRowControls r = m_rows.takeAt(i);
        for (QWidget *w : {r.label, static_cast<QWidget *>(r.match), r.value, static_cast<QWidget *>(r.minus)})
            if (w) {
                m_grid->removeWidget(w);
                // The minus button's own clicked signal may still be running here, so the widgets
                // can't be deleted at once. Hiding them makes the row vanish immediately, while
                // deleteLater waits for the event loop.
                w->hide();
                w->deleteLater();
            }
        break;
    }
    for (int i = 0; i < m_table.size(); ++i)
        if (m_table.at(i).id == id) {
            m_table.removeAt(i);
            break;
        }
    relayout();
}

void TCriteriaPanel::ClearCriteria()
{
    // RowIds returns a separate list, so m_rows can shrink during the loop.
    for (const int id : RowIds())
        RemoveCriteriaRow(id);
    m_table.clear();
    // Numbering may start again only because no row is left; otherwise two rows could share an id.
    m_counter = 0;
    cb_criteria->setCurrentIndex(0);
}

QList<int> TCriteriaPanel::RowIds() const
{
    QList<int> out;
    for (const TRowControls &r : m_rows)
        out << r.id;
    return out;
}

QWidget *TCriteriaPanel::ValueControl(int id) const
{
    for (const TRowControls &r : m_rows)
        if (r.id == id)
            return r.value;
    return nullptr;
}

// Null means either an unknown id or a row without an operator box, so callers have to check it
// even for an existing row.
QComboBox *TCriteriaPanel::MatchControl(int id) const
{
    for (const TRowControls &r : m_rows)
        if (r.id == id)
            return r.match;
    return nullptr;
}

QPushButton *TCriteriaPanel::MinusButton(int id) const
{
    for (const TRowControls &r : m_rows)
        if (r.id == id)
            return r.minus;
    return nullptr;
}

// Copies the controls into m_table and tells whether anything was filled in. A checked key, a
// chosen caption, a date or a non-empty text counts; a check box or a number does not, as neither
// has an empty state.
bool TCriteriaPanel::ReadCriteriaValues()
{
    bool any = false;
    for (TCriteriaRow &t : m_table) {
        const TRowControls *r = nullptr;
        for (const TRowControls &c : m_rows)
            if (c.id == t.id)
                r = &c;
        if (!r)
            continue;
        t.partial = r->match ? r->match->currentIndex() : 0;
        // All data fields are reset first, so each branch sets only its own and a date or text
        // that was cleared does not linger from the previous read.
        t.dataStr.clear();
        t.dataNumber = 0;
        t.dataBoolean = false;
        t.fromDate = t.toDate = QDateTime();
        if (auto *list = qobject_cast<QListWidget *>(r->value)) {
            // Text keys go to the query quoted ('a','b'); whole-number keys as they are.
            const bool quoted = t.searchType == u'L';
            QStringList keys;
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->checkState() == Qt::Checked) {
                    // An apostrophe inside a text key is doubled so that it does not end the
                    // quoted text: O'Neil becomes 'O''Neil'.
                    const QString key = list->item(i)->data(Qt::UserRole).toString();
                    keys << (quoted ? QStringLiteral("'%1'").arg(QString(key).replace(u'\'', QStringLiteral("''")))
                                    : key);
                }
            t.dataStr = keys.join(u',');
            any = any || !keys.isEmpty();
        } else if (t.searchType == u'C') {
            // This type is told by its letter, because its value control is a plain QWidget that
            // no cast can tell apart. The button group is found by the object name AddCriteriaRow
            // gave it.
            const auto *group = r->value->findChild<QButtonGroup *>(QStringLiteral("group"));
            t.dataNumber = group ? group->checkedId() : -1;
            any = any || t.dataNumber >= 0;
        } else if (auto *box = qobject_cast<QCheckBox *>(r->value)) {
            t.dataBoolean = box->isChecked();
        } else if (auto *spin = qobject_cast<QSpinBox *>(r->value)) {
            t.dataNumber = spin->value();
        } else if (auto *interval = qobject_cast<TZDateIntervalEdit *>(r->value)) {
            t.dataNumber = interval->IntervalType();
            // A zero date is an open end and leaves the QDateTime invalid. One set end is enough
            // for the interval to count as filled in.
            if (interval->FromDate() != 0)
                t.fromDate = qiro::ToQDateTime(interval->FromDate());
            if (interval->ToDate() != 0)
                t.toDate = qiro::ToQDateTime(interval->ToDate());
            any = any || t.fromDate.isValid() || t.toDate.isValid();
        } else if (auto *edit = qobject_cast<QLineEdit *>(r->value)) {
            t.dataStr = edit->text();
            any = any || !t.dataStr.isEmpty();
        }
    }
    return any;
}

// Takes the values from m_table without looking at the controls, so it returns what the last
// ReadCriteriaValues found. Rows left empty are included.
QList<TCrmSearchRow> TCriteriaPanel::SearchRows() const
{
    QList<TCrmSearchRow> out;
    for (const TCriteriaRow &t : m_table) {
        TCrmSearchRow row;
        row.searchCode = t.searchCode;
        row.partial = t.partial;
        row.dataStr = t.dataStr;
        row.dataBoolean = t.dataBoolean;
        row.fromDate = t.fromDate;
        row.toDate = t.toDate;
        out << row;
    }
    return out;
}

// Joins one part per row with "; ". Checked list captions come straight from the controls, the
// other values from the last ReadCriteriaValues. A text criterion City with partial 1 and the
// value Rome gives "City:  = Rome".
QString TCriteriaPanel::DescribeCriteria() const
{
    QStringList parts;
    for (const TCriteriaRow &t : m_table) {
        QString text = t.searchName + QStringLiteral(": ");
        // Only a text's operators are told: the other kinds' boxes hold other operators at
        // the same places.
        if (t.searchType == u'S' && t.partial == 1)
            text += QStringLiteral(" = ");
        else if (t.searchType == u'S' && (t.partial == 3 || t.partial == 4))
            text += QStringLiteral(" <> ");
        const TRowControls *r = nullptr;
        for (const TRowControls &c : m_rows)
            if (c.id == t.id)
                r = &c;
        if (auto *list = r ? qobject_cast<QListWidget *>(r->value) : nullptr) {
            QStringList names;
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->checkState() == Qt::Checked)
                    names << list->item(i)->text();
            text += names.join(u',');
        } else if (t.searchType == u'C') {
            const TCriteriaCode *c = codeOf(t.searchCode);
            const int chosen = int(t.dataNumber);
            // The bounds cover -1 for no choice, and also a shorter caption list set by a later
            // SetCodes.
            if (c && chosen >= 0 && chosen < c->items.size())
                text += c->items.at(chosen).second;
        } else if (t.searchType == u'H') {
            text += t.dataBoolean ? GetLangText(1007100, QStringLiteral("IGEN")) : GetLangText(1007101, QStringLiteral("NEM"));
        } else if (t.searchType == u'I') {
            text += QString::number(t.dataNumber, 'f', 0);
        } else if (t.searchType == u'T') {
            text += qiro::ShortDateText(t.fromDate.date()) + QStringLiteral(" - ") +
                    qiro::ShortDateText(t.toDate.date());
        } else {
            text += t.dataStr;
        }
        parts << text;
    }
    return parts.join(QStringLiteral("; "));
}

// Reads the controls first, so the saved rows match the screen. The rows of one list criterion are
// written one after the other, which ApplySavedCriteria needs to gather them again.
void TCriteriaPanel::SaveCriteriaRows(Tssc_saveform *form)
{
    ReadCriteriaValues();
    for (const TCriteriaRow &t : std::as_const(m_table)) {
        const QString kind(t.searchType);
        if (t.searchType == u'L' || t.searchType == u'D') {
            // One row per checked key, the key as the list holds it; a row without a
            // checked key still keeps the criterion.
            QStringList keys;
            // The keys are taken from the list and not from dataStr, where 'L' keys are already
            // quoted and joined; loading compares them with the bare keys.
            if (const auto *list = qobject_cast<QListWidget *>(ValueControl(t.id)))
                for (int i = 0; i < list->count(); ++i)
                    if (list->item(i)->checkState() == Qt::Checked)
                        keys << list->item(i)->data(Qt::UserRole).toString();
            if (keys.isEmpty())
                keys << QString();
            for (const QString &key : keys)
                form->add_str(t.searchCode, key, kind, t.partial);
        } else if (t.searchType == u'H') {
            form->add_checkbox(t.searchCode, t.dataBoolean, false, kind);
        } else if (t.searchType == u'I' || t.searchType == u'T' || t.searchType == u'C') {
            form->add_int(t.searchCode, int(t.dataNumber), kind, t.partial);
        } else {
            form->add_str(t.searchCode, t.dataStr, kind, t.partial);
        }
    }
}

// Clears the panel first, so a search that can't be loaded leaves it empty. The restored values
// raise no Changed, and a caller that wants a refresh has to start it itself.
void TCriteriaPanel::ApplySavedCriteria(Tsscload_frm *form, const QList<int> &otherFieldIds)
{
    ClearCriteria();
    TDataSet *rows = form->m_load();
    if (!rows || !rows->Active())
        return;
    const TField *idField = rows->FindField(QStringLiteral("ssc_field_id"));
    const TField *valueField = rows->FindField(QStringLiteral("ssc_field_value"));
    // This column is read as the criterion's type letter and column_index as the operator's
    // position. Only column_index may be missing; the operators then stay at their first entry.
    const TField *kindField = rows->FindField(QStringLiteral("col_not_visible"));
    const TField *indexField = rows->FindField(QStringLiteral("column_index"));
    if (!idField || !valueField || !kindField)
        return;
    m_filling = true;
    int lastCode = 0, lastId = 0;
    for (int i = 0; i < rows->RecordCount(); ++i) {
        const int code = rows->ValueAt(i, idField).toInt();
        const QString kind = rows->ValueAt(i, kindField).toString();
        if (otherFieldIds.contains(code) || kind.isEmpty() || kind == QLatin1String("M"))
            continue;
        const QString value = rows->ValueAt(i, valueField).toString();
        // The consecutive rows of a list criterion are its checked keys.
        int id = lastId;
        const bool list = kind == QLatin1String("L") || kind == QLatin1String("D");
        // Saved rows (5, 'L', a), (5, 'L', b) and (8, 'S', x) make two panel rows: the first adds
        // a list, the second checks b in that same list, and the third adds a text row.
        if (!(list && code == lastCode && lastId > 0)) {
            cb_criteria->setCurrentIndex(cb_criteria->findData(code));
            id = AddCriteriaRow(code);
        }
        lastCode = code;
        lastId = id;
        if (id == 0)
            continue; // a criterion this list does not offer
        // A position outside the operator list is clamped: 9 with six entries selects 5, and a
        // negative one selects 0.
        if (QComboBox *match = MatchControl(id); match && indexField)
            match->setCurrentIndex(qBound(0, rows->ValueAt(i, indexField).toInt(), match->count() - 1));
        QWidget *control = ValueControl(id);
        if (auto *keys = qobject_cast<QListWidget *>(control)) {
            // An empty value stands for a list saved without a checked key, so nothing is checked.
            for (int k = 0; k < keys->count(); ++k)
                if (!value.isEmpty() && keys->item(k)->data(Qt::UserRole).toString() == value)
                    keys->item(k)->setCheckState(Qt::Checked);
        } else if (auto *group = control ? control->findChild<QButtonGroup *>(QStringLiteral("group")) : nullptr) {
            // A saved -1 finds no button and leaves the group without a choice.
            if (QAbstractButton *b = group->button(value.toInt()))
                b->setChecked(true);
        } else if (auto *box = qobject_cast<QCheckBox *>(control)) {
            box->setChecked(value == QLatin1String("Y"));
        } else if (auto *spin = qobject_cast<QSpinBox *>(control)) {
            spin->setValue(value.toInt());
        } else if (auto *interval = qobject_cast<TZDateIntervalEdit *>(control)) {
            interval->SetIntervalType(TIntervalType(value.toInt()));
        } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            edit->setText(value);
        }
    }
    m_filling = false;
    // Brings m_table in step with the restored controls, so SearchRows can be used right away.
    ReadCriteriaValues();
}

// Sorts by the field only when the view has no sorted column yet, so an existing order is kept.
// The field name is compared without regard to case, and an unknown one changes nothing.
void SetDefaultSortColumn(TZcxGridDBTableView *view, const QString &fieldName)
{
    if (!view)
        return;
    TZcxGridDBColumn *bound = nullptr;
    // The scan continues past the matching column, because a sorted column further on still has to
    // cancel the default.
    for (int i = 0; i < view->ColumnCount(); ++i) {
        TZcxGridDBColumn *c = view->GetColumn(i);
        if (c->SortOrder() != qiro::grid::SortOrder::None)
            return;
        if (!bound && c->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            bound = c;
    }
    if (!bound)
        return;
    bound->SetSortOrder(qiro::grid::SortOrder::Ascending);
    bound->SetSortIndex(0);
}

TCriteriaColumnChooser::TCriteriaColumnChooser()
    : m_available(std::make_unique<TZMemTable>()), m_chosen(std::make_unique<TZMemTable>())
{}

// Defined here, where memtable.h is included, because destroying the unique_ptr members needs the
// complete TZMemTable type.
TCriteriaColumnChooser::~TCriteriaColumnChooser() = default;

// Rebuilds the table from nothing: it is closed before its field definitions are replaced, then
// opened and filled in the order of the codes. With numbering, item_no is the record count before
// the append plus one, so three codes get 1, 2 and 3.
void TCriteriaColumnChooser::FillCodeTable(const QStringList &codes, TZMemTable *table, bool numbered)
{
    table->Close();
    table->FieldDefs().Clear();
    table->ClearFields();
    table->FieldDefs().Add(QStringLiteral("code"), ftString, 40);
    table->FieldDefs().Add(QStringLiteral("name"), ftString, 255);
    table->FieldDefs().Add(QStringLiteral("item_no"), ftInteger);
    table->Open();
    for (const QString &code : codes)
        table->AppendRecord({code, GetLangText(code.toInt(), code),
                             numbered ? QVariant(table->RecordCount() + 1) : QVariant()});
}

// The available table keeps the order of availableCodes without the chosen ones, and the chosen
// table keeps the order of chosenCodes. With A, B, C available and C, A chosen, the tables hold B,
// and C, A.
void TCriteriaColumnChooser::RebuildDualListTables()
{
    QStringList available;
    for (const QString &code : availableCodes)
        if (!chosenCodes.contains(code))
            available << code;
    FillCodeTable(available, m_available.get(), false);
    FillCodeTable(chosenCodes, m_chosen.get(), true);
}

// Reads the chosen table rather than chosenCodes, so it returns the records as they stand there,
// either codes or captions. A table not yet opened gives an empty list.
void TCriteriaColumnChooser::ListSelectedCodes(QStringList &list, bool byCode) const
{
    list.clear();
    if (!m_chosen->Active())
        return;
    const TField *field = m_chosen->FindField(byCode ? QStringLiteral("code") : QStringLiteral("name"));
    for (int i = 0; field && i < m_chosen->RecordCount(); ++i)
        list << m_chosen->ValueAt(i, field).toString();
}

void TCriteriaColumnChooser::LoadSavedColumns(Tsscload_frm *form, int columnListId, QListWidget *listBox)
{
    form->load_strings(columnListId, QChar(), nullptr, nullptr, chosenCodes);
    // The order matters: the saved codes have to be in chosenCodes before the tables are rebuilt,
    // and the captions below come from the rebuilt table. Without a list box only the display is
    // skipped.
    RebuildDualListTables();
    if (!listBox)
        return;
    QStringList names;
    ListSelectedCodes(names, false);
    listBox->clear();
    listBox->addItems(names);
}
