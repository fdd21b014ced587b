/*
 * Shows the custom data values attached to a record in an embeddable grid frame and edits one
 * value at a time in a dialog. LoadData keeps the filter it was given, so Reload can repeat the
 * query after an edit. The buttons and keys lead to EditCustomDataValue, which prepares the
 * dialog, runs it and hands back the value's id; the frame uses that id to find the row again.
 * Both sides share the mode numbers 0 for new, 1 for modify and 2 for view. The editor saves
 * through the server itself, and the frame holds the record lock while modifying.
 */
#include "crm/customdata.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "framework/gridengine.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::masterdata;

namespace {

// A given session wins; otherwise the application's own is used. The result is null when there is
// no data module.
TZRpcClientDBSession *CdSession(TZRpcClientDBSession *given)
{
    if (given)
        return given;
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetAppSession() : nullptr;
}

// The rows of a dataset result, keyed by lower-case field names.
QList<QVariantMap> CdRows(const QVariant &result)
{
    TZRpcClientDBDataset set;
    set.LoadJsonResult(result);
    QList<QVariantMap> rows;
    for (set.First(); !set.Eof(); set.Next()) {
        QVariantMap row;
        // Lower-case keys let the editor look the fields up by one spelling, whatever case the
        // server answers in.
        for (int i = 0; i < set.FieldCount(); ++i)
            row.insert(set.Fields(i)->FieldName().toLower(), set.Fields(i)->Value());
        rows << row;
    }
    return rows;
}

// Any non-empty text counts as set, whatever it says; null and the empty string do not.
bool CdFlag(const QVariant &v)
{
    return !v.isNull() && !v.toString().isEmpty();
}

} // namespace

// --- The frame ---------------------------------------------------------------------------

Tcustom_data_frame_frm::Tcustom_data_frame_frm(QWidget *owner, TZRpcClientDBSession *session, bool modifyAllowed,
                                               bool newAllowed, QWidget *parent)
    : QWidget(parent ? parent : owner), m_session(CdSession(session)), m_newAllowed(newAllowed),
      m_modifyAllowed(modifyAllowed)
{
    setObjectName(QStringLiteral("custom_data_frame_frm"));
    q_data = std::make_unique<TZRpcClientDBDataset>();
    ds_data = std::make_unique<TDataSource>();
    // The data source links the dataset to the view created below, so both must exist before
    // CreateRegisterView is called.
    ds_data->SetDataSet(q_data.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    tv = CreateRegisterView(
        grid,
        {{.field = QStringLiteral("DATA_SEQUENCE"), .textId = 1010473, .caption = QStringLiteral("Sorszám"), .sorted = true},
         {.field = QStringLiteral("NAME"), .textId = 4000199, .caption = QStringLiteral("Név")},
         {.field = QStringLiteral("DATA_VALUE"), .textId = 1000158, .caption = QStringLiteral("Érték")},
         {.field = QStringLiteral("DATA_TYPE_NAME"), .textId = 1010272, .caption = QStringLiteral("Típus")},
         {.field = QStringLiteral("MEMO"), .textId = 1010336, .caption = QStringLiteral("Megjegyzés"), .visible = false}},
        ds_data.get());
    tv->setObjectName(QStringLiteral("tv"));
    // Brings the grid's key presses to eventFilter, which handles Enter, Ctrl+Enter and Insert.
    tv->installEventFilter(this);
    chk_only_values = new QCheckBox(
        GetLangText(4300450, QStringLiteral("Csak az értékkel rendelkező sorok megjelenítése")), this);
    chk_only_values->setObjectName(QStringLiteral("chk_only_values"));
    chk_only_values->setChecked(true);
    b_new = NamedButton(this, "b_new", 1000045, "Új");
    b_modify = NamedButton(this, "b_modify", 1000046, "Módosít");
    b_details = NamedButton(this, "b_details", 2204389, "Részletek");
    b_delete = NamedButton(this, "b_delete", 1000034, "&Töröl");
    b_delete->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chk_only_values);
    buttons->addStretch(1);
    for (TZButton *b : {b_new, b_modify, b_details, b_delete})
        buttons->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid, 1);
    layout->addLayout(buttons);
    connect(b_new, &QPushButton::clicked, this, &Tcustom_data_frame_frm::b_newClick);
    connect(b_modify, &QPushButton::clicked, this, &Tcustom_data_frame_frm::b_modifyClick);
    connect(b_details, &QPushButton::clicked, this, &Tcustom_data_frame_frm::b_detailsClick);
    connect(chk_only_values, &QCheckBox::clicked, this, &Tcustom_data_frame_frm::applyValueFilter);
    // While LoadData runs, the focus moves over rows that are still being set up; the buttons are
    // then updated once at its end.
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this] {
        if (!m_loading)
            updateButtons();
    });
    connect(tv, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_details->isEnabled())
            b_detailsClick();
    });
    // With a host widget the frame places itself in the host's layout and creates one without
    // margins if there is none. Without a host it is just a child of the owner, which has to
    // position it.
    if (parent) {
        if (!parent->layout()) {
            auto *host = new QVBoxLayout(parent);
            host->setContentsMargins(0, 0, 0, 0);
        }
        parent->layout()->addWidget(this);
    }
    applyValueFilter();
    updateButtons();
    // Qt does not show a child by itself when it is added to a parent that is already visible.
    show();
}

Tcustom_data_frame_frm::~Tcustom_data_frame_frm()
{
    // The dataset and the data source are members and are destroyed before QWidget deletes the
    // child grid. Detaching the view first keeps it from reaching a data source that is gone.
    tv->SetDataSource(nullptr);
}

// Queries the values for the filter, refilters the view and restores the focus to the row with
// m_currentValueId, or to the first row if that id is 0 or not in view. The arguments are stored
// first because Reload passes them in again. An error is shown here and does not reach the caller.
void Tcustom_data_frame_frm::LoadData(const Tcustom_data_filter_rec &filter, bool newAllowed, bool modifyAllowed)
{
    m_filter = filter;
    m_newAllowed = newAllowed;
    m_modifyAllowed = modifyAllowed;
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("table_name"), filter.table_name);
    // An empty guid and a zero id mean "not given" and are left out of the query.
    if (!filter.record_guid.isEmpty())
        doc.put(QStringLiteral("record_guid"), filter.record_guid);
    if (filter.record_id != 0)
        doc.put(QStringLiteral("record_id"), filter.record_id);
    m_loading = true;
    try {
        if (m_session)
            q_data->LoadJsonResult(
                m_session->Call(QStringLiteral("CustomDataInterface.get_custom_data"), {QVariant::fromValue(doc)}));
    } catch (const std::exception &e) {
        // Has to be cleared on this path too, or later focus changes would no longer update the
        // buttons.
        m_loading = false;
        ShowRegisterError(this, e);
        updateButtons();
        return;
    }
    // Comes before the row search because the filter decides which rows the view has. A current
    // value hidden by the filter is not found and the first row gets the focus.
    applyValueFilter();
    int focus = tv->RowCount() > 0 ? 0 : -1;
    if (m_currentValueId != 0)
        for (int row = 0; row < tv->RowCount(); ++row) {
            // View rows are filtered and sorted, so a row index must be turned into a dataset
            // position before a value is read.
            const TField *f = q_data->FindField(QStringLiteral("table_value_id"));
            if (f && q_data->ValueAt(tv->RowPosition(row), f).toInt() == m_currentValueId)
                focus = row;
        }
    if (focus >= 0)
        tv->SetFocusedRowIndex(focus);
    m_loading = false;
    updateButtons();
}

void Tcustom_data_frame_frm::Reload()
{
    LoadData(m_filter, m_newAllowed, m_modifyAllowed);
}

// With the box ticked only rows with a non-blank DATA_VALUE remain; unticked, the empty condition
// list shows every row. The focused row may change with it, hence the button update, which
// LoadData does itself while it is loading.
void Tcustom_data_frame_frm::applyValueFilter()
{
    std::vector<qiro::grid::FilterCondition> conditions;
    if (chk_only_values->isChecked())
        conditions.push_back({QStringLiteral("DATA_VALUE"), qiro::grid::FilterCondition::NotBlank, QVariant()});
    tv->SetFilterConditions(conditions);
    if (!m_loading)
        updateButtons();
}

// Reads a field of the focused row and gives a null QVariant when there is no focused row, no such
// field or no open dataset. Callers rely on this: null turns into id 0 or empty text, which
// disables the buttons that need a value.
QVariant Tcustom_data_frame_frm::rowValue(const QString &field) const
{
    const int row = tv->FocusedRowIndex();
    const TField *f = q_data->FindField(field);
    if (row < 0 || row >= tv->RowCount() || !f || !q_data->Active())
        return QVariant();
    const int position = tv->RowPosition(row);
    return position < 0 ? QVariant() : q_data->ValueAt(position, f);
}

void Tcustom_data_frame_frm::updateButtons()
{
    // Id 0 marks a row without a stored value. Such a row can be neither viewed nor modified,
    // while b_new does not depend on the row at all.
    const bool hasValue = rowValue(QStringLiteral("table_value_id")).toInt() != 0;
    b_new->setEnabled(m_newAllowed);
    b_modify->setEnabled(m_modifyAllowed && hasValue && CdFlag(rowValue(QStringLiteral("data_updatable"))));
    b_details->setEnabled(hasValue);
}

// Opens the editor on the focused row, with mode 1 to modify or 2 to view. The result is the
// value's id, and saved tells whether the editor stored anything; in view mode it is false.
int Tcustom_data_frame_frm::openEditor(int mode, bool &saved)
{
    int valueId = rowValue(QStringLiteral("table_value_id")).toInt();
    saved = EditCustomDataValue(valueId, mode, rowValue(QStringLiteral("table_id")).toInt(),
                                rowValue(QStringLiteral("table_name")).toString(),
                                rowValue(QStringLiteral("table_field_id")).toInt(),
                                rowValue(QStringLiteral("record_id")).toInt(),
                                rowValue(QStringLiteral("record_guid")).toString(),
                                rowValue(QStringLiteral("data_str")).toString(), rowValue(QStringLiteral("data_num")),
                                rowValue(QStringLiteral("data_dat")).toDate());
    return valueId;
}

void Tcustom_data_frame_frm::b_newClick()
{
    if (!b_new->isEnabled())
        return;
    // Forgets the earlier value, so that after a cancelled entry the reload puts the focus on the
    // first row.
    m_currentValueId = 0;
    int valueId = 0;
    // Field id 0 leaves the choice of field to the user, and table id 0 makes the editor find the
    // table by its name.
    if (EditCustomDataValue(valueId, 0, 0, m_filter.table_name, 0, m_filter.record_id, m_filter.record_guid, QString(),
                            QVariant(), QDate()))
        m_currentValueId = valueId;
    Reload();
    tv->setFocus();
}

void Tcustom_data_frame_frm::b_modifyClick()
{
    // The key handler calls this directly, so a disabled button has to be respected here as well.
    // The same holds for the other two click handlers.
    if (!b_modify->isEnabled())
        return;
    // Kept in a local because the unlock must name the same record that was locked, whatever row
    // has the focus by then.
    const int id = rowValue(QStringLiteral("table_value_id")).toInt();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->LockRecord(QStringLiteral("TABLE_VALUE"), id, rowValue(QStringLiteral("name")).toString(),
                               GetLangText(1011093, QStringLiteral("The record is locked by another user!"))))
        return;
    bool saved = false;
    int valueId = id;
    try {
        valueId = openEditor(1, saved);
    } catch (...) {
        // The lock must not outlive the editor: it is released here when the editor throws, and
        // below on the normal way out.
        dm->UnlockRecord(QStringLiteral("TABLE_VALUE"), id);
        throw;
    }
    dm->UnlockRecord(QStringLiteral("TABLE_VALUE"), id);
    Reload();
    tv->setFocus();
    if (saved) {
        // Remembered only after a save, so the reload that follows moves the focus to the saved
        // row.
        m_currentValueId = valueId;
        Reload();
    }
}

void Tcustom_data_frame_frm::b_detailsClick()
{
    if (!b_details->isEnabled())
        return;
    bool saved = false;
    openEditor(2, saved);
}

// Enter opens the details, Ctrl+Enter the modification and Insert a new value. Returning true
// swallows the key, so the grid does not act on it as well, even if the matching button is
// disabled and nothing opens.
bool Tcustom_data_frame_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier)
                b_modifyClick();
            else
                b_detailsClick();
            return true;
        }
        if (key->key() == Qt::Key_Insert) {
            b_newClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// --- The value editor --------------------------------------------------------------------

Tcustom_data_insupd_frm::Tcustom_data_insupd_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("custom_data_insupd_frm"));
    p_edit = new QWidget(this);
    lcb_table = new QComboBox(p_edit);
    lcb_table->setObjectName(QStringLiteral("lcb_table"));
    lcb_field = new QComboBox(p_edit);
    lcb_field->setObjectName(QStringLiteral("lcb_field"));
    e_str = new QLineEdit(p_edit);
    e_str->setObjectName(QStringLiteral("e_str"));
    e_num = new QDoubleSpinBox(p_edit);
    e_num->setObjectName(QStringLiteral("e_num"));
    e_num->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e_date = new QDateEdit(p_edit);
    e_date->setObjectName(QStringLiteral("e_date"));
    e_date->setCalendarPopup(true);
    e_date->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    e_date->setMinimumDate(QDate(1900, 1, 1));
    e_date->setSpecialValueText(QStringLiteral(" ")); // the lowest date: none
    auto *form = new QFormLayout(p_edit);
    form->addRow(GetLangText(99999, QStringLiteral("Tábla név")), lcb_table);
    form->addRow(GetLangText(99999, QStringLiteral("Mező név")), lcb_field);
    auto *values = new QHBoxLayout;
    values->addWidget(e_str);
    values->addWidget(e_num);
    values->addWidget(e_date);
    form->addRow(GetLangText(1000158, QStringLiteral("Érték")), values);
    TZButton *ok = nullptr;
    TZButton *cancel = nullptr;
    LayOutEditDialog(this, p_edit, ok, cancel);
    b_ok = ok;
    b_cancel = cancel;
    // Drops whatever connections the button already has to this dialog, so that a click runs
    // b_okClick alone. Otherwise the dialog could close before the input is checked and saved.
    disconnect(b_ok, nullptr, this, nullptr);
    connect(b_ok, &QPushButton::clicked, this, &Tcustom_data_insupd_frm::b_okClick);
    connect(lcb_field, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_loading)
            fieldChosen();
    });
    resize(460, 180);
    FinishCreate();
}

Tcustom_data_insupd_frm::~Tcustom_data_insupd_frm() = default;

void Tcustom_data_insupd_frm::Prepare(int valueId, int mode, int tableId, const QString &tableName, int fieldId,
                                      int recordId, const QString &recordGuid, const QString &text,
                                      const QVariant &number, const QDate &date)
{
    // Filling the combo boxes changes their current index. The flag keeps those signals from
    // reaching fieldChosen, which is called once when everything is in place.
    m_loading = true;
    m_valueId = valueId;
    m_mode = mode;
    m_recordId = recordId;
    m_recordGuid = recordGuid;
    qiro::NamedValueDocument filter;
    if (tableId != 0)
        filter.put(QStringLiteral("table_id"), tableId);
    if (!tableName.isEmpty())
        filter.put(QStringLiteral("table_name"), tableName);
    // Only a new value limits the query to insertable fields. For an existing value the limit is
    // left off, so that its field can still be listed and selected.
    if (mode == 0)
        filter.put(QStringLiteral("data_insertable"), QStringLiteral("y"));
    TZRpcClientDBSession *session = CdSession(nullptr);
    if (session) {
        m_tables = CdRows(session->Call(QStringLiteral("CustomDataInterface.get_table"), {QVariant::fromValue(filter)}));
        m_fields =
            CdRows(session->Call(QStringLiteral("CustomDataInterface.get_table_field"), {QVariant::fromValue(filter)}));
    }
    lcb_table->clear();
    // Index 0 is an empty entry with id -1 and means that nothing is chosen; b_okClick tests for
    // it.
    lcb_table->addItem(QString(), -1);
    for (const QVariantMap &t : m_tables)
        lcb_table->addItem(t.value(QStringLiteral("table_name")).toString(), t.value(QStringLiteral("table_id")));
    int chosenTable = tableId;
    // The name passed in is matched with the row's table_code, while the combo box shows
    // table_name. A match replaces the table id passed in, which is how a call with id 0 finds its
    // table.
    if (!tableName.isEmpty())
        for (const QVariantMap &t : m_tables)
            if (t.value(QStringLiteral("table_code")).toString() == tableName)
                chosenTable = t.value(QStringLiteral("table_id")).toInt();
    // findData returns -1 for an unknown id; max turns that into index 0, the empty entry.
    lcb_table->setCurrentIndex(std::max(0, lcb_table->findData(chosenTable)));
    lcb_table->setEnabled(false); // the record's table is never changed here
    lcb_field->clear();
    lcb_field->addItem(QString(), -1);
    for (const QVariantMap &f : m_fields)
        lcb_field->addItem(f.value(QStringLiteral("name")).toString(), f.value(QStringLiteral("table_field_id")));
    int chosenField = fieldId;
    // A single available field is chosen at once. Being chosen, it is then locked by the
    // setEnabled below, which leaves the combo box open only while its empty entry is current.
    if (chosenField == 0 && m_fields.size() == 1)
        chosenField = m_fields.first().value(QStringLiteral("table_field_id")).toInt();
    lcb_field->setCurrentIndex(std::max(0, lcb_field->findData(chosenField)));
    lcb_field->setEnabled(lcb_field->currentIndex() <= 0);
    e_str->setText(text);
    e_num->setValue(number.toDouble());
    e_date->setDate(date.isValid() ? date : e_date->minimumDate());
    fieldChosen();
    m_loading = false;
    setWindowTitle(GetLangText(mode == 0 ? 1000817 : mode == 1 ? 1000818 : 1000819,
                               mode == 0 ? QStringLiteral("Új") : mode == 1 ? QStringLiteral("Módosítás")
                                                                            : QStringLiteral("Megtekintés")));
    p_edit->setEnabled(mode != 2);
}

// Returns the description of the chosen field, or an empty map when none is chosen. Both
// fieldChosen and b_okClick take the data type from it.
QVariantMap Tcustom_data_insupd_frm::fieldRow() const
{
    const int id = lcb_field->currentData().toInt();
    for (const QVariantMap &f : m_fields)
        if (f.value(QStringLiteral("table_field_id")).toInt() == id)
            return f;
    return {};
}

// Shows the one input that fits the field's data type and sets its limits from the field's
// description. With no field chosen or another type, all three stay hidden.
void Tcustom_data_insupd_frm::fieldChosen()
{
    e_str->hide();
    e_num->hide();
    e_date->hide();
    const QVariantMap f = fieldRow();
    const QString type = f.value(QStringLiteral("data_type")).toString().toUpper();
    if (type == QLatin1String("NUMBER")) {
        const int scale = f.value(QStringLiteral("data_scale")).toInt();
        const int precision = f.value(QStringLiteral("data_precision")).toInt();
        // Must precede setRange, because Qt rounds the limits to the number of decimals in force.
        // With 2 decimals still set, a limit of 99.999 would become 100.
        e_num->setDecimals(std::max(0, scale));
        // At most `precision` digits, `scale` of them decimals.
        const double limit = precision > 0 ? std::pow(10.0, std::max(1, precision - scale)) - std::pow(10.0, -scale)
                                           : 1e15;
        // Precision 5 and scale 2 give 10^3 - 10^-2, so the range is -999.99 to 999.99. Without a
        // precision it is 1e15 either way.
        e_num->setRange(-limit, limit);
        e_num->show();
    } else if (type == QLatin1String("DATE")) {
        e_date->show();
    } else if (type == QLatin1String("VARCHAR2")) {
        const int length = f.value(QStringLiteral("data_length")).toInt();
        // A missing or zero length falls back to 32767, which is also Qt's default for a line
        // edit.
        e_str->setMaxLength(length > 0 ? length : 32767);
        e_str->show();
    }
}

// Checks the input, sends it to the server and closes the dialog only if that worked. In view mode
// it just closes; EditCustomDataValue reports that as not saved.
void Tcustom_data_insupd_frm::b_okClick()
{
    if (m_mode == 2) {
        accept();
        return;
    }
    const QString required = GetLangText(2205198, QStringLiteral("%s kötelező!"));
    if (lcb_table->currentIndex() <= 0) {
        AppMessageDlg(FormatB(required, {GetLangText(99999, QStringLiteral("Tábla név"))}), mtWarning, mbOK);
        lcb_table->setFocus();
        return;
    }
    const QVariantMap f = fieldRow();
    if (f.isEmpty()) {
        AppMessageDlg(FormatB(required, {GetLangText(99999, QStringLiteral("Mező név"))}), mtWarning, mbOK);
        lcb_field->setFocus();
        return;
    }
    qiro::NamedValueDocument doc;
    doc.put(QStringLiteral("table_id"), lcb_table->currentData().toInt());
    doc.put(QStringLiteral("table_field_id"), lcb_field->currentData().toInt());
    doc.put(QStringLiteral("data_name"), f.value(QStringLiteral("data_name")).toString());
    // As in the frame's query, a zero id and an empty guid are left out rather than sent as
    // values.
    if (m_recordId != 0)
        doc.put(QStringLiteral("record_id"), m_recordId);
    if (!m_recordGuid.isEmpty())
        doc.put(QStringLiteral("record_guid"), m_recordGuid);
    doc.put(QStringLiteral("commit"), QStringLiteral("y"));
    const QString type = f.value(QStringLiteral("data_type")).toString().toUpper();
    if (type == QLatin1String("NUMBER"))
        doc.put(QStringLiteral("data_num"), e_num->value());
    else if (type == QLatin1String("DATE"))
        doc.put(QStringLiteral("data_dat"), e_date->date() == e_date->minimumDate()
                                                ? QString()
                                                : e_date->date().toString(QStringLiteral("yyyy-MM-dd")));
    else
        doc.put(QStringLiteral("data_str"), e_str->text());
    // Names the stored value being changed; a new entry has no id yet and sends none.
    if (m_mode == 1)
        doc.put(QStringLiteral("table_value_id"), m_valueId);
    try {
        const QVariant reply =
            CdSession(nullptr)->Call(QStringLiteral("CustomDataInterface.set_custom_data"), {QVariant::fromValue(doc)});
        // The server answers a new entry with a list whose first item is taken as the new id. If
        // the list is empty, the id stays as it was passed in, and the frame then finds no row to
        // return to.
        if (m_mode == 0) {
            if (JsonCount(reply) > 0) {
                QVariant first;
                JsonGetItem(reply, 0, first);
                m_valueId = first.toInt();
            }
        }
    } catch (const std::exception &e) {
        // The dialog stays open with the input.
        ShowRegisterError(this, e);
        return;
    }
    accept();
}

// Runs the editor for one value. valueId is written only when the result is true, so after a
// cancel, an error or a view the caller still has its own id.
bool EditCustomDataValue(int &valueId, int mode, int tableId, const QString &tableName, int fieldId, int recordId,
                         const QString &recordGuid, const QString &text, const QVariant &number, const QDate &date)
{
    Tcustom_data_insupd_frm dialog(QApplication::activeWindow());
    try {
        // Prepare queries the server and can throw before the dialog is on screen, so the error is
        // shown without it as parent and the editor does not open.
        dialog.Prepare(valueId, mode, tableId, tableName, fieldId, recordId, recordGuid, text, number, date);
    } catch (const std::exception &e) {
        ShowRegisterError(nullptr, e);
        return false;
    }
    if (dialog.exec() != QDialog::Accepted || mode == 2)
        return false;
    valueId = dialog.ValueId();
    return true;
}
