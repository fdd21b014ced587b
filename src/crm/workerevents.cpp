/*
 * Shows a modal window with the events of one worker, filtered by event kind and period, and opens
 * the event behind the focused row. Search turns the filter controls into query parameters, keeps
 * the result in m_events and copies it row by row into m_rows, the memory table that feeds the
 * grid. The two must hold the same rows in the same order, because a grid row is traced back to
 * its event by position alone. Filter settings and the grid layout can be stored as named sets,
 * and a default set is applied over the built-in defaults when the window is built.
 */
#include "crm/workerevents.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "crm/customerevents.h"
#include "framework/rightnames.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// The list's columns: caption id, default caption, field, kind ('d' date and time,
// 'a' amount, 's' text).
struct UevColumn
{
    int textId;
    const char *caption;
    const char *field;
    // Decides the field type in m_rows, the display format of the grid column and the conversion
    // in Search, so a new kind has to be handled in all three places.
    char kind;
};
// Drives the table's fields, the grid's columns and the copying of values, in this order. Each
// field name is also the key looked up in the query's rows; a name without a value there leaves
// its column empty.
const UevColumn kUevColumns[] = {
    {1000293, "Dátum", "DATUM", 'd'},           {9949800, "Esemény típus", "EVENTTYPE", 's'},
    {1005013, "Bizonylatszám", "BIZSZAM", 's'}, {1003735, "Netto", "NETTO", 'a'},
    {9000914, "Brutto", "BRUTTO", 'a'},         {2100016, "Tárgy", "SUBJECT", 's'},
    {1000803, "Állapot", "STATUS", 's'},        {2100059, "Megbízó", "MANDATOR", 's'},
    {1011196, "Irány", "INOUT_TYPE_NAME", 's'}, {1011109, "Típus", "TYPE_1", 's'},
    {1011110, "Dosszié", "TASKFILE", 's'},
};

} // namespace

Tuser_events_frm::Tuser_events_frm(int workerId, const QString &workerName, QWidget *owner)
    : TZForm(owner), m_workerId(workerId)
{
    SetName(QStringLiteral("user_events_frm"));
    setWindowTitle(GetLangText(9000714, QStringLiteral("Ügyintéző eseménynaplója")));
    resize(1100, 650);
    auto *layout = new QVBoxLayout(this);
    l_name = new QLabel(workerName, this);
    l_name->setObjectName(QStringLiteral("l_name"));
    QFont bold = l_name->font();
    bold.setBold(true);
    l_name->setFont(bold);
    layout->addWidget(l_name);

    auto *kinds = new QHBoxLayout;
    kinds->addWidget(new QLabel(GetLangText(2102623, QStringLiteral("Történés típus")), this));
    dbc_eventtype = new QListWidget(this);
    dbc_eventtype->setObjectName(QStringLiteral("dbc_eventtype"));
    dbc_eventtype->setMaximumHeight(90);
    dbc_eventtype->installEventFilter(this);
    // The kind's id travels with the item as user data. The query and the saved sets work with
    // these ids, never with the item's position or its translated text.
    for (const auto &[id, text] : EventKindNames(true)) {
        auto *item = new QListWidgetItem(text, dbc_eventtype);
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    kinds->addWidget(dbc_eventtype, 1);
    chk_all_events = new QCheckBox(GetLangText(2102626, QStringLiteral("Összes esemény")), this);
    chk_all_events->setObjectName(QStringLiteral("chk_all_events"));
    chk_all_events->setChecked(true);
    kinds->addWidget(chk_all_events);
    layout->addLayout(kinds);

    auto *dates = new QHBoxLayout;
    const QString dateLabel = GetLangText(2102625, QStringLiteral("Esemény dátuma"));
    dates->addWidget(new QLabel(dateLabel, this));
    de_from = new TZDateEdit(this);
    de_from->setObjectName(QStringLiteral("de_from"));
    de_to = new TZDateEdit(this);
    de_to->setObjectName(QStringLiteral("de_to"));
    dates->addWidget(de_from);
    dates->addWidget(new QLabel(QStringLiteral("-"), this));
    dates->addWidget(de_to);
    b_dates = new TZButton(QStringLiteral("&---"), this);
    b_dates->SetName(QStringLiteral("b_dates"));
    // Push buttons in a dialog are auto-default, so a focused one would take the Enter key.
    // Turning that off on the other buttons leaves Enter to b_search, the window's default.
    b_dates->setAutoDefault(false);
    dates->addWidget(b_dates);
    dates->addStretch(1);
    b_crit_load = new TZButton(GetLangText(1002286, QStringLiteral("Feltételek...")), this);
    b_crit_load->SetName(QStringLiteral("b_crit_load"));
    b_crit_save = new TZButton(GetLangText(2102014, QStringLiteral("Feltételek mentése")), this);
    b_crit_save->SetName(QStringLiteral("b_crit_save"));
    b_crit_default = new TZButton(GetLangText(2200099, QStringLiteral("Alap.felt.betöltés")), this);
    b_crit_default->SetName(QStringLiteral("b_crit_default"));
    for (TZButton *b : {b_crit_load, b_crit_save, b_crit_default}) {
        b->setAutoDefault(false);
        dates->addWidget(b);
    }
    b_search = new TZButton(GetLangText(1000038, QStringLiteral("Keres")), this);
    b_search->SetName(QStringLiteral("b_search"));
    b_search->setDefault(true);
    dates->addWidget(b_search);
    layout->addLayout(dates);

    // The rows as a table of their own, so the list is the registers' grid view (sorting,
    // grouping, footers and filtering, kept by the saved sets).
    m_rows = std::make_unique<TZMemTable>();
    // Only text fields carry a length; date and amount fields pass 0. The fields have to be
    // defined before the table is opened and the grid's columns are bound to them by name.
    for (const UevColumn &c : kUevColumns)
        m_rows->FieldDefs().Add(QString::fromLatin1(c.field),
                                c.kind == 'd' ? ftDateTime : c.kind == 'a' ? ftFloat : ftString,
                                c.kind == 's' ? 4000 : 0);
    m_rows->Open();
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(m_rows.get());
    g_items = new TZcxGridDBTableView(this);
    g_items->setObjectName(QStringLiteral("g_items"));
    g_items->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g_items->SetDataSource(m_source.get());
    for (const UevColumn &c : kUevColumns) {
        TZcxGridDBColumn *column = g_items->CreateColumn();
        column->SetFieldName(QString::fromLatin1(c.field));
        column->SetCaption(GetLangText(c.textId, QString::fromUtf8(c.caption)));
        if (c.kind == 'a')
            column->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
    }
    g_items->OnCustomDrawRow = [this](int row, bool selected, QColor &textColor, QColor &brush) {
        // The painted row is a display row, which sorting or filtering can move, so it is turned
        // into a table position before m_events is read. Selected rows keep the grid's own
        // colours.
        const int event = g_items->RowPosition(row);
        if (selected || event < 0 || event >= m_events.size() || !IsComplaintEventRow(m_events.at(event)))
            return;
        ComplaintRowColors(textColor, brush);
    };
    layout->addWidget(g_items, 1);

    auto *buttons = new QHBoxLayout;
    b_view = new TZButton(GetLangText(1003057, QStringLiteral("View")), this);
    b_view->SetName(QStringLiteral("b_view"));
    b_list = new TZButton(GetLangText(1000934, QStringLiteral("Listáz")), this);
    b_list->SetName(QStringLiteral("b_list"));
    b_cancel = new TZButton(GetLangText(1000036, QStringLiteral("Mégsem")), this);
    b_cancel->SetName(QStringLiteral("b_cancel"));
    for (TZButton *b : {b_view, b_list, b_cancel})
        b->setAutoDefault(false);
    buttons->addWidget(b_view);
    buttons->addWidget(b_list);
    buttons->addStretch(1);
    buttons->addWidget(b_cancel);
    layout->addLayout(buttons);

    // The label is captured by value, because the constructor's local string is gone by the time
    // the button is clicked.
    connect(b_dates, &QPushButton::clicked, this,
            [this, dateLabel] { ShowDateIntervalDialog(dateLabel, de_from, de_to, m_datePreset); });
    // textEdited fires for typing only, not when code sets the text. A preset can therefore fill
    // the edits without losing its number, while a date changed by hand resets it to -1, meaning
    // no preset.
    for (TZDateEdit *e : {de_from, de_to})
        connect(e, &QLineEdit::textEdited, this, [this] { m_datePreset = -1; });
    // itemChanged also fires when code sets a tick, so m_loading marks those changes. Without the
    // test, ticking every kind in setAllEventTypes would untick chk_all_events again.
    connect(dbc_eventtype, &QListWidget::itemChanged, this, [this] {
        if (!m_loading)
            chk_all_events->setChecked(false);
    });
    // clicked answers to the user alone, so the setChecked calls elsewhere do not run this.
    // Unticking the box changes no kind; it only moves the focus to the list so that kinds can be
    // picked there.
    connect(chk_all_events, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            setAllEventTypes(true);
        else
            dbc_eventtype->setFocus();
    });
    connect(b_search, &QPushButton::clicked, this, &Tuser_events_frm::Search);
    connect(g_items, &TZcxGridDBTableView::FocusedRowChanged, this, &Tuser_events_frm::updateButtons);
    connect(g_items, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_view->isEnabled())
            b_viewClick();
    });
    connect(b_view, &QPushButton::clicked, this, &Tuser_events_frm::b_viewClick);
    connect(b_list, &QPushButton::clicked, this, [this] {
        if (!m_events.isEmpty())
            ShowGridExportPrint(this, g_items, windowTitle(), l_name->text(), true, true);
    });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(b_crit_load, &QPushButton::clicked, this, &Tuser_events_frm::b_crit_loadClick);
    connect(b_crit_save, &QPushButton::clicked, this, &Tuser_events_frm::b_crit_saveClick);
    connect(b_crit_default, &QPushButton::clicked, this, &Tuser_events_frm::b_crit_defaultClick);

    // The invoice types of the installation: every invoice branch keeps to them.
    if (Tbase_datas_modul *lookups = Tbase_datas_modul::Instance())
        if (TDataSource *source = lookups->GetInvTypeDS(0); source && source->DataSet())
            m_invoiceTypes = CustomerEventInvoiceTypes(source->DataSet());
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this);
    // The order matters: the defaults give every filter a value, then the default set overrides
    // the ones it carries. updateButtons comes last and disables the buttons, as nothing has been
    // searched yet.
    applyDefaults();
    loadDefaultCriteria();
    updateButtons();
}

void Tuser_events_frm::applyDefaults()
{
    // The previous 365 days with the upper date open, every kind.
    m_datePreset = 9;
    ApplyDateIntervalPreset(de_from, de_to, m_datePreset);
    // The preset call is given both edits, so the upper one is cleared after it. Clearing from
    // code does not fire textEdited, and m_datePreset stays 9.
    de_to->clear();
    setAllEventTypes(true);
    chk_all_events->setChecked(true);
}

void Tuser_events_frm::loadDefaultCriteria()
{
    // Goes through the same applyCriteriaSet as a set picked by hand, so both are read alike.
    LoadDefaultSavedSearchSet(this, kCustomerEventsCriteriaFormId,
                              [this](Tsscload_frm &form) { applyCriteriaSet(form); });
}

void Tuser_events_frm::b_crit_saveClick()
{
    Tssc_saveform form(this);
    form.Set_formid(kCustomerEventsCriteriaFormId, QString());
    // The number of the preset is stored, not the two dates. After hand-typed dates this is -1,
    // which applyCriteriaSet takes as no preset. The keys 21, 31 and 1000 and the form id must
    // match those used on loading.
    form.add_int(21, m_datePreset);
    // One value is added per ticked kind. With no kind ticked nothing is written under 31, and
    // loading such a set leaves the ticks as they are.
    for (int type : selectedEventTypes())
        form.add_int(31, type);
    AddGridViewOptions(form, g_items);
    form.add_grid_layout(1000, g_items);
    form.exec();
}

void Tuser_events_frm::b_crit_loadClick()
{
    Tsscload_frm form(this);
    form.Set_formid(kCustomerEventsCriteriaFormId);
    if (form.exec() == QDialog::Accepted)
        applyCriteriaSet(form);
}

void Tuser_events_frm::b_crit_defaultClick()
{
    // A set may lack a preset or kinds, and applyCriteriaSet then keeps what is shown. Resetting
    // first makes those parts fall back to the defaults instead of the user's last choice.
    applyDefaults();
    loadDefaultCriteria();
}

void Tuser_events_frm::applyCriteriaSet(Tsscload_frm &form)
{
    // A set without a preset keeps the period shown.
    if (const int preset = form.get_int(21, -1); preset >= 0) {
        m_datePreset = preset;
        ApplyDateIntervalPreset(de_from, de_to, m_datePreset);
    }
    const QList<int> types = form.get_ints(31);
    if (!types.isEmpty()) {
        // Holds back the itemChanged handler during the loop; the state of chk_all_events is
        // worked out once afterwards. With 12 kinds listed, a set of 12 ticks the box and a set of
        // 5 unticks it.
        QScopedValueRollback<bool> loading(m_loading, true);
        for (int i = 0; i < dbc_eventtype->count(); ++i) {
            QListWidgetItem *item = dbc_eventtype->item(i);
            item->setCheckState(types.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                 : Qt::Unchecked);
        }
        chk_all_events->setChecked(types.size() == dbc_eventtype->count());
    }
    LoadGridViewOptions(form, g_items);
    TZMemTable layout;
    form.load_layout_table(1000, &layout);
    // A set stored without a layout leaves the grid's present columns alone.
    if (!layout.IsEmpty())
        Tsscload_frm::ssc_apply_view_layout(g_items, &layout);
}

QList<int> Tuser_events_frm::selectedEventTypes() const
{
    QList<int> types;
    for (int i = 0; i < dbc_eventtype->count(); ++i)
        if (dbc_eventtype->item(i)->checkState() == Qt::Checked)
            types << dbc_eventtype->item(i)->data(Qt::UserRole).toInt();
    return types;
}

void Tuser_events_frm::setAllEventTypes(bool checked)
{
    // The rollback puts the former value back on leaving the function, so a call made while
    // m_loading is already true does not end the outer guard early. chk_all_events is left to the
    // caller.
    QScopedValueRollback<bool> loading(m_loading, true);
    for (int i = 0; i < dbc_eventtype->count(); ++i)
        dbc_eventtype->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void Tuser_events_frm::Search()
{
    const QList<int> selected = selectedEventTypes();
    // An empty edit gives an invalid QDate, which later becomes a null parameter, meaning no limit
    // on that side.
    const QDate from = de_from->HasDateText() ? qiro::ToQDate(de_from->Date()) : QDate();
    QDate to = de_to->HasDateText() ? qiro::ToQDate(de_to->Date()) : QDate();
    // An end before the start sets no upper limit.
    if (from.isValid() && to.isValid() && to < from)
        to = QDate();
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the change log's right the master-data changes are left out, not the list.
    const bool withChanges = HasRight(QString::fromLatin1(event_log), false);
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("usrid"), m_workerId},
        {QStringLiteral("usr_id"), dm ? dm->LoggedUserData().id : 0},
        {QStringLiteral("ptype"), CustomerEventTypeMarker(selected)},
        {QStringLiteral("langid"), RegisterLanguageId()},
        {QStringLiteral("fromdate"), from.isValid() ? QVariant(QDateTime(from, QTime(0, 0))) : QVariant()},
        {QStringLiteral("todate"), to.isValid() ? QVariant(QDateTime(to, QTime(23, 59, 59))) : QVariant()},
    };
    // The names of the change actions.
    if (withChanges)
        params << QPair<QString, QVariant>{QStringLiteral("pins"),
                                           GetLangText(1000354, QStringLiteral("Felvitel"))}
               << QPair<QString, QVariant>{QStringLiteral("pupd"),
                                           GetLangText(1000355, QStringLiteral("Módosít"))}
               << QPair<QString, QVariant>{QStringLiteral("pdel"),
                                           GetLangText(1000356, QStringLiteral("Törlés"))};
    try {
        // With no kind ticked the query is skipped and the list becomes empty. If the query
        // throws, m_events is not assigned and the function returns before the table is touched,
        // so the previous result stays on screen and still matches its rows.
        m_events = selected.isEmpty()
                       ? QList<QVariantMap>()
                       : RegisterQueryRows(BuildWorkerEventsQuery(m_invoiceTypes, withChanges), params);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // Has to run before the copying below, since the grid shows the table's values and not
    // m_events.
    NameEventRows(m_events);
    m_rows->EmptyTable();
    // Each event gets exactly one table row, even if all its values are missing. Skipping an event
    // here would shift every later position and open the wrong event.
    for (const QVariantMap &row : std::as_const(m_events)) {
        m_rows->Append();
        for (const UevColumn &c : kUevColumns) {
            const QString field = QString::fromLatin1(c.field);
            const QVariant value = row.value(field);
            // Empty dates and amounts stay null. Converted, an empty NETTO would turn into 0 and
            // look like a real amount.
            if (value.isNull() || (c.kind != 's' && value.toString().isEmpty()))
                continue;
            m_rows->FieldByName(field)->SetValue(c.kind == 'd'   ? QVariant(value.toDateTime())
                                                 : c.kind == 'a' ? QVariant(value.toDouble())
                                                                 : QVariant(value.toString()));
        }
        m_rows->Post();
    }
    if (!m_events.isEmpty())
        g_items->SetFocusedRowIndex(0);
    updateButtons();
    g_items->setFocus();
}

int Tuser_events_frm::currentEvent() const
{
    const int row = g_items->FocusedRowIndex();
    // Maps the focused display row to its index in m_events. If sorting puts the eighth event on
    // top, display row 0 gives 7. The result is -1 without a usable row, and the range check also
    // covers moments when the table and m_events differ in length during a refill.
    const int event = row >= 0 && row < g_items->RowCount() ? g_items->RowPosition(row) : -1;
    return event >= 0 && event < m_events.size() ? event : -1;
}

void Tuser_events_frm::updateButtons()
{
    const int r = currentEvent();
    const bool onRow = r >= 0;
    // A master-data change has no window of its own.
    b_view->setEnabled(onRow && m_events.at(r).value(QStringLiteral("TYPE")).toInt() != kMasterDataChange);
    b_list->setEnabled(!m_events.isEmpty());
}

void Tuser_events_frm::b_viewClick()
{
    const int r = currentEvent();
    if (r < 0)
        return;
    const QVariantMap &row = m_events.at(r);
    const int type = row.value(QStringLiteral("TYPE")).toInt();
    // A worker's bank rows are whole statements: the bank data query shows the statement
    // of that guid on its day.
    if (type == 8) {
        // DATUM may arrive as a date value or as text. From text only the first ten characters are
        // read, so "2024-05-17 10:30:00" gives 17 May 2024.
        const QVariant day = row.value(QStringLiteral("DATUM"));
        const QDate date = day.metaType().id() == QMetaType::QDateTime || day.metaType().id() == QMetaType::QDate
                               ? day.toDate()
                               : QDate::fromString(day.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        TModuleOpeners::Call(this, QStringLiteral("ShowBankQuery"),
                             {row.value(QStringLiteral("GUID")).toString(), date}, QStringLiteral("finance"));
    }
    else if (type != kMasterDataChange)
        OpenEventRow(this, row, m_workerId, l_name->text(), 2);
}

bool Tuser_events_frm::eventFilter(QObject *watched, QEvent *event)
{
    // The Delete key in the kinds' list takes every kind off.
    if (watched == dbc_eventtype && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // setAllEventTypes suppresses the itemChanged handler, so the box has to be unticked
        // separately. Returning true keeps the key from reaching the list.
        setAllEventTypes(false);
        chk_all_events->setChecked(false);
        return true;
    }
    return TZForm::eventFilter(watched, event);
}

void Tuser_events_frm::done(int result)
{
    // The dimensions are saved before the base class ends the dialog, whatever the result code is.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
    TZForm::done(result);
}

// Defined here because deleting the objects held by the unique_ptr members needs the complete
// types, which this file includes.
Tuser_events_frm::~Tuser_events_frm() = default;

void ShowWorkerEvents(int workerId, const QString &workerName)
{
    // The window lives on the stack and exec blocks until it is closed, so the caller goes on only
    // after that. Without an active window it simply has no parent.
    Tuser_events_frm window(workerId, workerName, QApplication::activeWindow());
    window.exec();
}
