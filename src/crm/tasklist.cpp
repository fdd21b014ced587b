/*
 * Shows the tasks or the calls of chosen users in a grid and lets the selected one be edited in a
 * panel and on a one-day scheduler. A search fills m_rows, whose indexes match the grid's rows;
 * the selected row then feeds the panel and the scheduler, and a save reads the task back into
 * both. The same class serves both lists, told apart by m_calls. An enabled b_save doubles as the
 * mark of an unsaved edit, and m_loading silences the handlers while code itself fills the
 * controls. Prepare has to run before the window is shown, because the first show starts the first
 * search.
 */
#include "crm/tasklist.h"
#include "shell/runslot.h"

#include "base/datetext.h"
#include "base/langtext.h"
#include "controls/controlhooks.h"
#include "controls/zbuttons.h"
#include "controls/zcxscheduler.h"
#include "controls/zdateutils.h"
#include "controls/zduallist.h"
#include "controls/zmessagedlg.h"
#include "crm/crmwidgets.h"
#include "framework/sqlbuilders.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "shell/crmdatamod.h"
#include "shell/criteriapanel.h"
#include "shell/datamod.h"
#include "shell/gridexportprint.h"
#include "shell/neighbourservices.h"
#include "shell/gridlayouts.h"
#include "shell/savedsearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QShowEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::masterdata;

namespace {

// One column the lists offer: its name in the column choice, field, caption and width.
struct TtlColumn
{
    // The key by which m_columnChoice and the saved sets refer to a column. It is independent of
    // the translated caption and may differ from it: "Telefon" is shown as "Telefonszám".
    const char *name;
    // Lower case, because ttlRowsOf lowers the field names and a QVariantMap lookup is
    // case-sensitive.
    const char *field;
    int textId;
    const char *caption;
    int width;
    char kind; // t text, y type lookup, a business line lookup, c check ("Y"), d date, n number
};

// The order here is the order in which the column dialog offers the fields not yet chosen; the
// order in the grid comes from m_columnChoice.
const TtlColumn kTtlTaskColumns[] = {
    {"Partner név", "cus_name", 3000040, "Ügyfél név", 200, 't'},
    {"Típus", "task_type_id", 1010272, "Típus", 100, 'y'},
    {"Tárgy", "subject", 1011112, "Tárgy", 400, 't'},
    {"Kezdés", "start_time", 2100023, "Kezdés", 110, 'd'},
    {"Üzletág", "agazat_id", 3000036, "Üzletág", 100, 'a'},
    {"Fontos", "chk_priority", 3000058, "Fontos", 50, 'c'},
    {"Eredeti dátum", "ostart_time", 3000043, "Eredeti dátum", 110, 'd'},
    {"Rögzítette", "mandator_name", 1003809, "Rögzítette", 110, 't'},
    {"Befejezés", "end_time", 2001448, "Befejezés", 110, 'd'},
    {"Időtartam", "diff", 1008373, "Időtartam", 80, 'n'},
    {"Felhasználó név", "admin_name", 3000034, "Felhasználó név", 110, 't'},
};

const TtlColumn kTtlCallColumns[] = {
    {"Ügyfél név", "cus_name", 3000040, "Ügyfél név", 200, 't'},
    {"Telefon", "telno", 3000056, "Telefonszám", 120, 't'},
    {"Tárgy", "subject", 1011112, "Tárgy", 400, 't'},
    {"Időpont", "start_time", 3000041, "Dátum és idő", 110, 'd'},
    {"Üzletág", "agazat_id", 3000036, "Üzletág", 100, 'a'},
    {"fix", "fixed_time", 3000042, "Rögzített idő", 50, 'c'},
    {"Eredeti dátum", "ostart_time", 3000043, "Eredeti dátum", 110, 'd'},
    {"Rögzítette", "mandator_name", 1003809, "Rögzítette", 110, 't'},
};

// Gives null for a name the list does not know. gridFields, fillGrid and fillRow use the result
// unchecked, so m_columnChoice must hold known names; SetColumnChoice filters for that.
const TtlColumn *ttlColumn(bool calls, const QString &name)
{
    if (calls) {
        for (const TtlColumn &c : kTtlCallColumns)
            if (name == QString::fromUtf8(c.name))
                return &c;
    } else {
        for (const TtlColumn &c : kTtlTaskColumns)
            if (name == QString::fromUtf8(c.name))
                return &c;
    }
    return nullptr;
}

// Drops the "&" that marks a shortcut letter, since headers, form labels and criteria names would
// show it as a character.
QString ttlCaption(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text)).remove(QLatin1Char('&'));
}

QString ttlTimeText(const QDateTime &t)
{
    return t.isValid() ? qiro::ShortDateTimeText(t) : QString();
}

// A call is booked for a quarter of an hour.
constexpr int kTtlCallSecs = 15 * 60;

// The rows of the CRM data module's task query with lower-case column names.
QList<QVariantMap> ttlRowsOf(TZMemTable &table)
{
    // Copies the values out, so the rows outlive the table, which is a local in the callers.
    QList<QVariantMap> out;
    for (int i = 0; i < table.RecordCount(); ++i) {
        QVariantMap row;
        for (int f = 0; f < table.FieldCount(); ++f)
            row.insert(table.Fields(f)->FieldName().toLower(), table.ValueAt(i, table.Fields(f)));
        out << row;
    }
    return out;
}

// The checked users of the list as the task query reads a check combo.
class TtlCheckedUsers : public qiro::CheckedLookup
{
public:
    // Takes a snapshot of the checked ids, so the query does not depend on the list widget while
    // it runs.
    explicit TtlCheckedUsers(QList<int> ids) : m_ids(std::move(ids)) {}
    QString KeyField() const override { return QStringLiteral("cus_link_id"); }
    QString ListField() const override { return QStringLiteral("cus_link_name"); }
    int CheckedCount() const override { return int(m_ids.size()); }
    // Answers with the id whatever field is asked for; the people's names are not carried here.
    QString CheckedFieldText(int index, const QString &) const override
    {
        return QString::number(m_ids.at(index));
    }

private:
    QList<int> m_ids;
};

} // namespace

TWeeklyPlannerOpener &WeeklyPlannerOpener()
{
    static TWeeklyPlannerOpener opener;
    QIRO_NOTE_SLOT(opener);
    return opener;
}

// Tells whether a task may be put at `start`, and shows the refusal itself, so callers just stop
// on false. An invalid start passes: save reports an empty start with its own message.
bool CheckTaskStartNotPast(const QDateTime &start)
{
    const QDateTime now = qiro::ClockNow();
    if (!start.isValid() || start >= now)
        return true;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Without the data module the allowance is 0 days, the strict case.
    const int allowedDays = dm ? dm->GetSysParamInt(QStringLiteral("past_task_modify_enable_days")) : 0;
    if (allowedDays <= 0) {
        AppMessageDlg(GetLangText(2102648, QStringLiteral("Múlt idöbe nem mozgathat!")) + QLatin1Char(' ') +
                          ttlTimeText(start),
                      mtWarning, mbOK);
        return false;
    }
    // The limit is counted back from the present moment, not from midnight. With 3 days allowed at
    // noon on the 10th, noon on the 7th passes and 11:59 on the 7th is refused.
    if (start >= now.addDays(-allowedDays))
        return true;
    QString text =
        GetLangText(2060267, QStringLiteral("Erre a időszákra (%s) nem írhat bejegyzést, mert korábbi a "
                                            "engedélyezettnél (%s)!"));
    // Each step replaces the first "%s" still left, so the order counts: first the refused start,
    // then the earliest allowed time. A translation has to keep two marks in that order.
    text.replace(text.indexOf(QLatin1String("%s")), 2, ttlTimeText(start));
    text.replace(text.indexOf(QLatin1String("%s")), 2, ttlTimeText(now.addDays(-allowedDays)));
    AppMessageDlg(text, mtWarning, mbOK);
    return false;
}

// The order of building matters: buildScheduler takes over the layout that buildPanel gives to
// `lower`, and buildCriteria needs the names read by loadLookups for its choice lists. The first
// search is left to showEvent.
Ttask_list_2_frm::Ttask_list_2_frm(QWidget *owner, bool calls) : TZForm(owner), m_calls(calls)
{
    setObjectName(calls ? QStringLiteral("call_list_2_frm") : QStringLiteral("task_list_2_frm"));
    setWindowTitle(calls ? GetLangText(3000007, QStringLiteral("Híváslista"))
                         : GetLangText(2100002, QStringLiteral("Feladatok")));
    auto *layout = new QVBoxLayout(this);
    auto *filters = new QWidget(this);
    filters->setObjectName(QStringLiteral("pnl_filter"));
    buildFilters(filters);
    layout->addWidget(filters);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    layout->addWidget(grid, 1);
    auto *lower = new QWidget(this);
    buildPanel(lower);
    buildScheduler(lower);
    layout->addWidget(lower);
    auto *buttons = new QWidget(this);
    buildButtons(buttons);
    layout->addWidget(buttons);
    resize(1100, 700);

    // The columns shown until a saved set or the field dialog changes them. They are keys of the
    // column tables, not captions.
    m_columnChoice =
        calls
            ? QStringList{QStringLiteral("Időpont"), QStringLiteral("fix"),   QStringLiteral("Ügyfél név"),
                          QStringLiteral("Telefon"), QStringLiteral("Tárgy"), QStringLiteral("Eredeti dátum")}
            : QStringList{QStringLiteral("Kezdés"), QStringLiteral("Típus"), QStringLiteral("Partner név"),
                          QStringLiteral("Tárgy"), QStringLiteral("Eredeti dátum")};
    loadLookups();
    buildCriteria(filters);
    // Moving sideways within a row is ignored. By now the grid already stands on the new row while
    // m_taskId still names the edited task, which is what offerPendingSave saves. If that fails,
    // rowChanged is skipped and the panel keeps the edit.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (m_loading || row == previous)
            return;
        if (!offerPendingSave())
            return;
        rowChanged();
    });
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        crm->LoadFormDimensions(this);
        // The user's default set of the lists, when he has exactly one.
        QString guid, name;
        try {
            // Read before the default set is applied, so that a layout kept in the set can replace
            // the user's last one.
            m_gridLayout = LoadTableLayout(gridName());
            if (crm->GetDefaultSearchCriteria(kTaskListCriteriaFormId, guid, name)) {
                Tsscload_frm form(this);
                form.Set_formid(kTaskListCriteriaFormId);
                if (form.open_ssc(guid)) {
                    m_setId = guid;
                    m_setName = name;
                    applySet(&form);
                }
            }
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
        }
    }
    // From here on the handlers treat a change of a control as the user's.
    m_loading = false;
}

Ttask_list_2_frm::~Ttask_list_2_frm()
{
    // The edits lose their focus while the children are freed: nothing may reach the
    // window's handlers then.
    for (QWidget *child : findChildren<QWidget *>())
        child->disconnect(this);
}

void Ttask_list_2_frm::buildFilters(QWidget *area)
{
    auto *row = new QHBoxLayout(area);
    auto *usersBox = new QVBoxLayout;
    usersBox->addWidget(new QLabel(GetLangText(3000034, QStringLiteral("Felhasználó név")), area));
    dbc_users = new QListWidget(area);
    dbc_users->setObjectName(QStringLiteral("dbc_users"));
    dbc_users->setMaximumHeight(90);
    usersBox->addWidget(dbc_users);
    row->addLayout(usersBox, 2);
    // itemChanged also reports changes made by code, hence the m_loading test. The user ticked
    // last is remembered because save gives the task to him when several are ticked.
    connect(dbc_users, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (m_loading)
            return;
        if (item->checkState() == Qt::Checked)
            m_lastUserKey = item->data(Qt::UserRole).toInt();
        RefreshList();
    });

    auto *states = new QVBoxLayout;
    rb_open = new QRadioButton(GetLangText(3000076, QStringLiteral("Hátralévő hívások")), area);
    rb_open->setObjectName(QStringLiteral("rb_open"));
    rb_done = new QRadioButton(GetLangText(3000077, QStringLiteral("Kész hívások")), area);
    rb_done->setObjectName(QStringLiteral("rb_done"));
    rb_deleted = new QRadioButton(GetLangText(2200103, QStringLiteral("Csak töröltek")), area);
    rb_deleted->setObjectName(QStringLiteral("rb_deleted"));
    // Checked before the handlers are connected, so the initial state starts no search.
    rb_open->setChecked(true);
    states->addWidget(rb_open);
    states->addWidget(rb_done);
    states->addWidget(rb_deleted);
    row->addLayout(states);
    // A switch makes two buttons toggle, one off and one on. Acting on the "on" one alone gives a
    // single search. The days count forward for open entries and back for done or deleted ones, so
    // the label changes with the state.
    for (QRadioButton *rb : {rb_open, rb_done, rb_deleted})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (!on)
                return;
            l_days->setText(rb_open->isChecked() ? GetLangText(3000063, QStringLiteral("Következő"))
                                                 : GetLangText(3000062, QStringLiteral("Előző")));
            if (!m_loading)
                RefreshList();
        });

    auto *days = new QHBoxLayout;
    l_days = new QLabel(GetLangText(3000063, QStringLiteral("Következő")), area);
    se_days = new QSpinBox(area);
    se_days->setObjectName(QStringLiteral("se_days"));
    se_days->setRange(0, 100000);
    se_days->setValue(10);
    days->addWidget(l_days);
    days->addWidget(se_days);
    days->addWidget(new QLabel(GetLangText(2001044, QStringLiteral("nap")), area));
    row->addLayout(days);
    // valueChanged comes with each step of the box, so it just notes the change; the search waits
    // for editingFinished.
    connect(se_days, &QSpinBox::valueChanged, this, [this] {
        if (!m_loading)
            m_daysChanged = true;
    });
    connect(se_days, &QSpinBox::editingFinished, this, [this] {
        // Leaving the box unchanged searches nothing, and neither does leaving it for the close
        // button. b_close is tested for null because buildButtons runs after this.
        if (m_loading || !m_daysChanged || (b_close && b_close->hasFocus()))
            return;
        RefreshList();
    });
    b_fields = new TZButton(area);
    b_fields->setObjectName(QStringLiteral("b_fields"));
    b_fields->setText(GetLangText(1003197, QStringLiteral("Mezők")));
    b_fields->setToolTip(QStringLiteral("Ezzel a funkcióval állíthatja be kiírandó mezőket"));
    row->addWidget(b_fields);
    b_search = new TZButton(area);
    b_search->setObjectName(QStringLiteral("b_search"));
    b_search->setText(GetLangText(1001327, QStringLiteral("&Keresés")));
    // Stays off while the grid matches the filters. resetSearch turns it on and RefreshList turns
    // it off again.
    b_search->setEnabled(false);
    row->addWidget(b_search);
    connect(b_fields, &QPushButton::clicked, this, &Ttask_list_2_frm::b_fieldsClick);
    connect(b_search, &QPushButton::clicked, this, &Ttask_list_2_frm::RefreshList);
    row->addStretch(1);
}

void Ttask_list_2_frm::b_fieldsClick()
{
    TZDualListDialog dialog(this);
    dialog.SetName(QStringLiteral("dl_fields"));
    dialog.Title = windowTitle();
    // Sorting is off on both sides because the order of the chosen names becomes the order of the
    // grid's columns.
    dialog.Sorted = false;
    dialog.ScrSorted = false;
    QStringList available = allColumnNames();
    for (const QString &chosen : m_columnChoice)
        available.removeAll(chosen);
    dialog.SrcItems = available;
    dialog.DstItems = m_columnChoice;
    // Cancel leaves the lists as they were: the choice is taken either way.
    dialog.Execute();
    // Goes through resetSearch, so the grid is emptied and waits for a new search even when the
    // choice came back unchanged.
    SetColumnChoice(dialog.DstItems);
}

// Builds the edit panel for either list. e_tel and e_mobil are made for calls and lc_type for
// tasks, and later code tests these pointers to tell which fields exist. de_end, se_diff and the
// check boxes are made in both cases and hidden where they do not apply, so they can be used
// without a test.
void Ttask_list_2_frm::buildPanel(QWidget *area)
{
    auto *layout = new QHBoxLayout(area);
    pnl_data = new QWidget(area);
    pnl_data->setObjectName(QStringLiteral("pnl_data"));
    layout->addWidget(pnl_data, 1);
    auto *columns = new QHBoxLayout(pnl_data);
    auto *left = new QFormLayout;
    auto *right = new QFormLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);

    auto *customerRow = new QHBoxLayout;
    ce_customer = new QLineEdit(pnl_data);
    ce_customer->setObjectName(QStringLiteral("ce_customer"));
    b_customer = new QToolButton(pnl_data);
    b_customer->setObjectName(QStringLiteral("b_customer"));
    b_customer->setText(QStringLiteral("..."));
    customerRow->addWidget(ce_customer, 1);
    customerRow->addWidget(b_customer);
    left->addRow(GetLangText(3000040, QStringLiteral("Ügyfél név")), customerRow);
    l_customer_hint = new QLabel(pnl_data);
    l_customer_hint->setObjectName(QStringLiteral("l_customer_hint"));
    l_customer_hint->setWordWrap(true);
    // Postcode and city, address, phones and e-mail each on a line.
    l_customer_hint->setMinimumHeight(l_customer_hint->fontMetrics().lineSpacing() * 4);
    left->addRow(QString(), l_customer_hint);
    // Typed text is no customer: the id is dropped at once, so a save cannot store the former
    // customer under a new name.
    connect(ce_customer, &QLineEdit::textEdited, this, [this] {
        m_customerId = 0;
        l_customer_hint->clear();
        markChanged();
    });
    CrmChooseAtTypedLength(ce_customer, [this] { chooseCustomer(); });
    // Leaving the field with text but no id opens the chooser. Not so when the focus went to the
    // close button, which would put a dialog in the way of closing.
    connect(ce_customer, &QLineEdit::editingFinished, this, [this] {
        if (m_loading || m_customerId > 0 || ce_customer->text().trimmed().isEmpty() || b_close->hasFocus())
            return;
        chooseCustomer();
    });
    connect(b_customer, &QToolButton::clicked, this, &Ttask_list_2_frm::chooseCustomer);

    if (m_calls) {
        e_tel = new QLineEdit(pnl_data);
        e_tel->setObjectName(QStringLiteral("e_tel"));
        left->addRow(GetLangText(3000056, QStringLiteral("Telefonszám")), e_tel);
        e_mobil = new QLineEdit(pnl_data);
        e_mobil->setObjectName(QStringLiteral("e_mobil"));
        left->addRow(GetLangText(1000858, QStringLiteral("Mobil")), e_mobil);
        for (QLineEdit *e : {e_tel, e_mobil})
            connect(e, &QLineEdit::textEdited, this, &Ttask_list_2_frm::markChanged);
    } else {
        lc_type = new QComboBox(pnl_data);
        lc_type->setObjectName(QStringLiteral("lc_type"));
        left->addRow(ttlCaption(1010272, "Típus"), lc_type);
        // activated comes from the user's choice alone, so filling the combo from a row does not
        // mark a change.
        connect(lc_type, &QComboBox::activated, this, &Ttask_list_2_frm::markChanged);
    }
    lc_agazat = new QComboBox(pnl_data);
    lc_agazat->setObjectName(QStringLiteral("lc_agazat"));
    left->addRow(GetLangText(3000036, QStringLiteral("Üzletág")), lc_agazat);
    connect(lc_agazat, &QComboBox::activated, this, &Ttask_list_2_frm::markChanged);
    e_subject = new QLineEdit(pnl_data);
    e_subject->setObjectName(QStringLiteral("e_subject"));
    e_subject->setMaxLength(200);
    left->addRow(ttlCaption(1011112, "Tárgy"), e_subject);
    connect(e_subject, &QLineEdit::textEdited, this, &Ttask_list_2_frm::markChanged);

    const auto dateEdit = [this](const char *name) {
        auto *edit = new QDateTimeEdit(pnl_data);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd HH:mm"));
        edit->setCalendarPopup(true);
        // The earliest value stands for an empty date.
        edit->setMinimumDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        return edit;
    };
    de_start = dateEdit("de_start");
    right->addRow(m_calls ? GetLangText(3000041, QStringLiteral("Dátum és idő"))
                          : ttlCaption(2100023, "Kezdés"),
                  de_start);
    de_end = dateEdit("de_end");
    se_diff = new QSpinBox(pnl_data);
    se_diff->setObjectName(QStringLiteral("se_diff"));
    // Minutes for up to 100000 days of 1440 minutes, 144000000 in all, which still fits an int.
    se_diff->setRange(0, 100000 * 1440);
    if (!m_calls) {
        auto *diffRow = new QHBoxLayout;
        diffRow->addWidget(se_diff);
        diffRow->addWidget(new QLabel(GetLangText(2001046, QStringLiteral("perc")), pnl_data));
        right->addRow(ttlCaption(1008373, "Időtartam"), diffRow);
        right->addRow(ttlCaption(2001448, "Befejezés"), de_end);
    } else {
        // A call's end is always its start and a quarter of an hour: never typed.
        de_end->hide();
        se_diff->hide();
    }
    l_ostart = new QLabel(pnl_data);
    l_ostart->setObjectName(QStringLiteral("l_ostart"));
    if (m_calls)
        right->addRow(GetLangText(3000043, QStringLiteral("Eredeti dátum")), l_ostart);
    else
        l_ostart->hide();
    // Fires while the date is being typed, so it does no checks; those wait for startEdited. A
    // call's end follows at once, with m_loading set so that the end's own handler stays quiet.
    connect(de_start, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (m_loading)
            return;
        markChanged();
        if (m_calls) {
            QScopedValueRollback<bool> loading(m_loading, true);
            de_end->setDateTime(de_start->dateTime().addSecs(kTtlCallSecs));
        }
    });
    connect(de_start, &QDateTimeEdit::editingFinished, this, &Ttask_list_2_frm::startEdited);
    connect(de_end, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!m_loading)
            markChanged();
    });
    connect(de_end, &QDateTimeEdit::editingFinished, this, &Ttask_list_2_frm::endEdited);
    // A length of 0 moves nothing. For 9:00 and 45 minutes the end becomes 9:45.
    connect(se_diff, &QSpinBox::valueChanged, this, [this](int minutes) {
        if (m_loading || minutes <= 0)
            return;
        QScopedValueRollback<bool> loading(m_loading, true);
        de_end->setDateTime(de_start->dateTime().addSecs(qint64(minutes) * 60));
        // Set directly, since markChanged does nothing while m_loading is held.
        b_save->setEnabled(true);
        eventFollows();
    });

    auto *checks = new QHBoxLayout;
    chk_priority = new QCheckBox(GetLangText(3000058, QStringLiteral("Fontos")), pnl_data);
    chk_priority->setObjectName(QStringLiteral("chk_priority"));
    chk_fixed = new QCheckBox(GetLangText(3000042, QStringLiteral("Rögzített idő")), pnl_data);
    chk_fixed->setObjectName(QStringLiteral("chk_fixed"));
    chk_group = new QCheckBox(GetLangText(3000057, QStringLiteral("Csoportos feladat")), pnl_data);
    chk_group->setObjectName(QStringLiteral("chk_group"));
    // Shows whether the task belongs to a group and is never for the user to tick; setPanelEnabled
    // turns it off again after enabling the panel.
    chk_group->setEnabled(false);
    chk_done = new QCheckBox(GetLangText(1000515, QStringLiteral("Kész")), pnl_data);
    chk_done->setObjectName(QStringLiteral("chk_done"));
    chk_done_new = new QCheckBox(GetLangText(3000052, QStringLiteral("Kész és új")), pnl_data);
    chk_done_new->setObjectName(QStringLiteral("chk_done_new"));
    if (m_calls) {
        chk_priority->hide();
        chk_group->hide();
        checks->addWidget(chk_fixed);
    } else {
        chk_fixed->hide();
        checks->addWidget(chk_priority);
        checks->addWidget(chk_group);
    }
    checks->addWidget(chk_done);
    checks->addWidget(chk_done_new);
    right->addRow(QString(), checks);
    // clicked, unlike toggled, is not emitted by setChecked, so showing a row marks no change.
    for (QCheckBox *box : {chk_priority, chk_fixed, chk_done, chk_done_new})
        connect(box, &QCheckBox::clicked, this, &Ttask_list_2_frm::markChanged);
}

void Ttask_list_2_frm::buildButtons(QWidget *area)
{
    auto *row = new QHBoxLayout(area);
    const auto button = [area, row](const char *name, int id, const char *text) {
        auto *b = new TZButton(area);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(GetLangText(id, QString::fromUtf8(text)));
        row->addWidget(b);
        return b;
    };
    b_new = button("b_new", 2102312, "Új feladat");
    b_cancel_new = button("b_cancel_new", 1000149, "Mégsem");
    b_cancel_new->hide();
    b_deal = button("b_deal", 3000060, "Ügylet");
    b_deal->setEnabled(false);
    b_copy = button("b_copy", 2102587, "Másolás");
    b_delete = button("b_delete", 1000356, "Törlés");
    b_save = button("b_save", 1001341, "Mentés");
    // Enabled means that the panel holds an unsaved edit; offerPendingSave reads the state from
    // here.
    b_save->setEnabled(false);
    // 3000033, the lists' own id of this caption, reads "Naplónézegető..." (the log
    // viewer) in the language store: the button takes the task calendar's "Történet".
    b_history = button("b_history", 1002017, "Történet");
    row->addStretch(1);
    b_print = button("b_print", 1008670, "Nyomtatás");
    b_export = button("b_export", 1001140, "Export xls");
    b_close = button("b_close", 1000689, "Bezárás");
    connect(b_new, &QPushButton::clicked, this, &Ttask_list_2_frm::b_newClick);
    connect(b_cancel_new, &QPushButton::clicked, this, &Ttask_list_2_frm::b_cancel_newClick);
    connect(b_save, &QPushButton::clicked, this, &Ttask_list_2_frm::b_saveClick);
    connect(b_copy, &QPushButton::clicked, this, &Ttask_list_2_frm::b_copyClick);
    connect(b_delete, &QPushButton::clicked, this, &Ttask_list_2_frm::b_deleteClick);
    connect(b_history, &QPushButton::clicked, this, &Ttask_list_2_frm::b_historyClick);
    // reject ends in done(), where the column layout and the window's size are stored.
    connect(b_close, &QPushButton::clicked, this, &QDialog::reject);
    // The subtitle joins the set's name, the criteria, the state and the days. A set "VIP" without
    // criteria, open entries and 10 days give "VIP; Hátralévő hívások, Következő 10 nap".
    connect(b_print, &QPushButton::clicked, this, [this] {
        QString subtitle = m_setName;
        const QString described = pnl_criteria->DescribeCriteria();
        if (!described.isEmpty())
            subtitle += (subtitle.isEmpty() ? QString() : QStringLiteral(" ")) + described;
        if (!subtitle.isEmpty())
            subtitle += QStringLiteral("; ");
        QAbstractButton *state = rb_open->isChecked() ? rb_open : rb_done->isChecked() ? rb_done : rb_deleted;
        subtitle += state->text().remove(QLatin1Char('&')) + QStringLiteral(", ");
        if (se_days->value() != 0)
            subtitle += l_days->text() + QLatin1Char(' ') + QString::number(se_days->value()) +
                        QLatin1Char(' ') + GetLangText(2001044, QStringLiteral("nap"));
        ShowGridExportPrint(this, grid, windowTitle(), subtitle, true, false);
    });
    connect(b_export, &QPushButton::clicked, this,
            [this] { ShowGridExportPrint(this, grid, windowTitle(), windowTitle(), false, true); });
}

// Reads the lookup lists in one try block: a failed query is reported and leaves the lists after
// it empty, yet the combos still get their blank first entry. The queries come before the widgets
// are filled, as those take names and ids from the lists.
void Ttask_list_2_frm::loadLookups()
{
    try {
        // A program user may stand for several people; the lowest id is taken. It is 0 when there
        // is none, and m_userId is what rowChanged compares with a task's recorder and owner.
        const QVariantMap user = RegisterQueryRow(
            QStringLiteral("select cl.cus_link_id id from cus_link cl where cl.cus_link_id = (select "
                           "min(cus_link_id) from cus_link where usr_id = get_aktusr_id)"));
        m_userId = user.value(QStringLiteral("ID")).toInt();
        const int lang = RegisterLanguageId();
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral(
                     "select agazat_id, paramsname('agazat', :lang, agazat_id) description from agazat "
                     "where deleted is null order by 2"),
                 {{QStringLiteral("lang"), lang}}))
            m_agazat << qMakePair(row.value(QStringLiteral("AGAZAT_ID")).toInt(),
                                  row.value(QStringLiteral("DESCRIPTION")).toString());
        // One table holds both sorts of types: those with an empty null_type are for tasks, the
        // rest for calls.
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral(
                     "select task_type_id, paramsname('task_type', :lang, task_type_id) description "
                     "from task_type where deleted is null and ((null_type is null and :calls = 0) or "
                     "(null_type is not null and :calls = 1)) order by 2"),
                 {{QStringLiteral("lang"), lang}, {QStringLiteral("calls"), m_calls ? 1 : 0}}))
            m_types << qMakePair(row.value(QStringLiteral("TASK_TYPE_ID")).toInt(),
                                 row.value(QStringLiteral("DESCRIPTION")).toString());
        // The people tasks are given to: those a program user stands for (the task
        // calendar's persons), the logged-in user's among them.
        for (const QVariantMap &row : RegisterQueryRows(
                 QStringLiteral(
                     "select cl.cus_link_id, cl.cus_link_name, cl.agazat_id from cus_link cl "
                     "where (cl.usr_id is not null and cl.deleted is null) or cl.cus_link_id = :me "
                     "order by 2"),
                 {{QStringLiteral("me"), m_userId}}))
            m_users << TtlUser{row.value(QStringLiteral("CUS_LINK_ID")).toInt(),
                               row.value(QStringLiteral("CUS_LINK_NAME")).toString(),
                               row.value(QStringLiteral("AGAZAT_ID")).toInt()};
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    // The blank entry carries 0 and sits at index 0. A value that findData does not find gives -1,
    // which the callers raise to 0, so an unknown id shows as blank.
    lc_agazat->addItem(QString(), 0);
    for (const auto &a : m_agazat)
        lc_agazat->addItem(a.second, a.first);
    if (lc_type) {
        lc_type->addItem(QString(), 0);
        for (const auto &t : m_types)
            lc_type->addItem(t.second, t.first);
    }
    // setCheckState emits itemChanged; without the guard, filling the list could start searches.
    QScopedValueRollback<bool> loading(m_loading, true);
    for (const TtlUser &u : m_users) {
        auto *item = new QListWidgetItem(u.name, dbc_users);
        item->setData(Qt::UserRole, u.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Sets what the first show will select. A userKey of 0 or less means the logged-in user.
// `newAllowed` reaches further than the button: rowChanged also refuses editing and copying
// without it.
void Ttask_list_2_frm::Prepare(int taskId, int userKey, bool newAllowed)
{
    m_taskId = m_returnTaskId = taskId;
    m_presetUser = userKey > 0 ? userKey : m_userId;
    m_newAllowed = newAllowed;
    b_new->setEnabled(newAllowed);
}

void Ttask_list_2_frm::showEvent(QShowEvent *event)
{
    TZForm::showEvent(event);
    // A show event comes again whenever the window is shown anew; the preset user and the first
    // search belong to the first time alone.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Covers a window shown without Prepare.
    if (m_presetUser == 0)
        m_presetUser = m_userId;
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        for (int i = 0; i < dbc_users->count(); ++i)
            if (dbc_users->item(i)->data(Qt::UserRole).toInt() == m_presetUser)
                dbc_users->item(i)->setCheckState(Qt::Checked);
        // Set by hand because the list's handler, which would note the ticked user, is silenced
        // here.
        m_lastUserKey = m_presetUser;
    }
    RefreshList();
}

QList<int> Ttask_list_2_frm::checkedUsers() const
{
    QList<int> out;
    for (int i = 0; i < dbc_users->count(); ++i)
        if (dbc_users->item(i)->checkState() == Qt::Checked)
            out << dbc_users->item(i)->data(Qt::UserRole).toInt();
    return out;
}

int Ttask_list_2_frm::checkedUserCount() const
{
    return int(checkedUsers().size());
}

void Ttask_list_2_frm::SetColumnChoice(const QStringList &names)
{
    QStringList known;
    // Names unknown to this list are dropped, as the grid code looks up each chosen name without a
    // test.
    for (const QString &n : names)
        if (ttlColumn(m_calls, n))
            known << n;
    m_columnChoice = known;
    resetSearch();
}

// Called when the criteria or the columns change, so that no rows stay on view that were found
// under other settings. m_taskId is kept, which lets the next search return to the same task if it
// is still found.
void Ttask_list_2_frm::resetSearch()
{
    // The list waits for the search; an edit of the shown task is dropped unasked.
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        grid->setRowCount(0);
        m_rows.clear();
    }
    b_save->setEnabled(false);
    b_search->setEnabled(true);
    // As the default button it also answers to Enter.
    b_search->setDefault(true);
}

// Runs the search and rebuilds the grid, then shows the current row. An unsaved edit is settled
// first; if saving it fails, the search is called off and the edit stays on screen.
void Ttask_list_2_frm::RefreshList()
{
    if (!offerPendingSave())
        return;
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        // The numbers are those of task_status_id: 1 open, 2 done, 3 deleted.
        const int state = rb_open->isChecked() ? 1 : rb_done->isChecked() ? 2 : 3;
        TZMemTable table;
        try {
            Tcrm_Data_Mod *crm = crm_Data_Mod();
            if (!crm)
                return;
            const TtlCheckedUsers users(checkedUsers());
            pnl_criteria->ReadCriteriaValues();
            // In history mode the key of the task's chain goes along; 0 asks for the ordinary
            // list.
            crm->LoadTaskListSearch(&table, &users, pnl_criteria->SearchRows(), state, se_days->value(),
                                    m_history ? m_historyKey : 0, m_calls);
            // Replaced after the query succeeded, so on an error the former rows stay in step with
            // the grid.
            m_rows = ttlRowsOf(table);
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
            return;
        }
        // Stable, so entries with the same start keep the order of the query. A history stays as
        // the query returns it.
        if (!m_history)
            std::stable_sort(m_rows.begin(), m_rows.end(), [](const QVariantMap &a, const QVariantMap &b) {
                return a.value(QStringLiteral("start_time")).toDateTime() <
                       b.value(QStringLiteral("start_time")).toDateTime();
            });
        fillGrid();
        b_save->setEnabled(false);
        b_search->setEnabled(false);
        b_search->setDefault(false);
        // The days are now part of the result, so leaving the box will not search again.
        m_daysChanged = false;
        // Returns to the task shown before the search, else to the first row, or to none in an
        // empty list. Column 2 is the first visible one, as 0 and 1 are hidden.
        const int at = m_taskId > 0 ? rowOfTask(m_taskId) : -1;
        grid->setCurrentCell(at >= 0 ? at : (m_rows.isEmpty() ? -1 : 0), 2);
    }
    // Called after the guard is gone, because rowChanged returns at once while m_loading is set.
    rowChanged();
}

// Names the grid's columns from left to right, the two hidden ones included. Saved widths are
// matched through this list, so it has to follow the headers made in fillGrid.
QStringList Ttask_list_2_frm::gridFields() const
{
    QStringList fields{QStringLiteral("task_id"), QStringLiteral("task_status_id")};
    for (const QString &name : m_columnChoice)
        fields << QString::fromLatin1(ttlColumn(m_calls, name)->field);
    return fields;
}

// The two lists store their layouts under separate names, since their columns differ.
QString Ttask_list_2_frm::gridName() const
{
    return m_calls ? QStringLiteral("PHONE_LIST_GRID") : QStringLiteral("TASK_LIST_GRID");
}

// Close button, Escape and the window frame end here alike, so the layout is stored in one place.
// A failure to store it must not keep the window open.
void Ttask_list_2_frm::done(int result)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod()) {
        try {
            SaveTableLayout(gridName(), grid, gridFields());
            crm->SaveFormDimensions(this, QString(), true);
        } catch (const std::exception &) {
            // The window closes whether or not its layout could be kept.
        }
    }
    TZForm::done(result);
}

void Ttask_list_2_frm::fillGrid()
{
    // Removes the headers together with the cells, so that no caption of a former column choice
    // remains.
    grid->clear();
    grid->setColumnCount(int(m_columnChoice.size()) + 2);
    QStringList headers{QStringLiteral("task_id"), QStringLiteral("task_status_id")};
    for (const QString &name : m_columnChoice) {
        const TtlColumn *c = ttlColumn(m_calls, name);
        headers << ttlCaption(c->textId, c->caption);
    }
    grid->setHorizontalHeaderLabels(headers);
    grid->setColumnHidden(0, true);
    grid->setColumnHidden(1, true);
    // The width from the column table is a minimum that grows when the translated header needs
    // more room. A saved layout is applied afterwards and so wins.
    for (int i = 0; i < m_columnChoice.size(); ++i)
        grid->setColumnWidth(i + 2, std::max(ttlColumn(m_calls, m_columnChoice.at(i))->width,
                                             grid->horizontalHeader()->sectionSizeHint(i + 2)));
    // The columns as the person left them (or as the set loaded keeps them).
    ApplyTableLayoutRows(grid, gridFields(), m_gridLayout);
    grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r)
        fillRow(r, m_rows.at(r));
}

void Ttask_list_2_frm::fillRow(int row, const QVariantMap &values)
{
    // An invalid colour means that the cell keeps the grid's own background.
    const int status = values.value(QStringLiteral("task_status_id")).toInt();
    // Done tasks on silver, deleted ones on red.
    const QColor back = status == 2 ? QColor(0xC0, 0xC0, 0xC0) : status == 3 ? QColor(Qt::red) : QColor();
    // -1 is no real check state and stands for "no check box"; setting any state would make the
    // item draw one.
    const auto put = [&](int col, const QString &text, Qt::CheckState check = Qt::CheckState(-1)) {
        auto *item = new QTableWidgetItem(text);
        if (check != Qt::CheckState(-1))
            item->setCheckState(check);
        if (back.isValid())
            item->setBackground(back);
        grid->setItem(row, col, item);
    };
    put(0, values.value(QStringLiteral("task_id")).toString());
    put(1, QString::number(status));
    for (int i = 0; i < m_columnChoice.size(); ++i) {
        const TtlColumn *c = ttlColumn(m_calls, m_columnChoice.at(i));
        // The column tables use lower-case field names, just as the keys of `values` are. A field
        // absent from the row gives an empty variant and so an empty cell.
        const QVariant v = values.value(QString::fromLatin1(c->field));
        switch (c->kind) {
        case 'y':
            put(i + 2, typeName(v.toInt()));
            break;
        case 'a':
            put(i + 2, agazatName(v.toInt()));
            break;
        // "Y" in either case ticks the box; other values, null among them, leave it empty.
        case 'c':
            put(i + 2, QString(),
                v.toString().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? Qt::Checked
                                                                                   : Qt::Unchecked);
            break;
        case 'd':
            put(i + 2, ttlTimeText(v.toDateTime()));
            break;
        case 'n':
            // Minutes are rounded to whole ones, 44.6 to 45. A null length shows as blank, which
            // keeps it apart from a real 0.
            put(i + 2, v.isNull() ? QString() : QString::number(std::lround(v.toDouble())));
            break;
        default:
            put(i + 2, v.toString());
            break;
        }
    }
}

// Deleted types are not loaded, so a task that still carries one shows an empty name.
QString Ttask_list_2_frm::typeName(int id) const
{
    for (const auto &t : m_types)
        if (t.first == id)
            return t.second;
    return QString();
}

QString Ttask_list_2_frm::agazatName(int id) const
{
    for (const auto &a : m_agazat)
        if (a.first == id)
            return a.second;
    return QString();
}

// Gives an index that holds for m_rows and the grid alike, or -1. Adding, removing or replacing a
// row has to be done in both, or the panel would show another task than the one marked.
int Ttask_list_2_frm::rowOfTask(int taskId) const
{
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).value(QStringLiteral("task_id")).toInt() == taskId)
            return r;
    return -1;
}

void Ttask_list_2_frm::SelectTask(int taskId)
{
    const int row = rowOfTask(taskId);
    // Goes through the grid's own change handler, so a pending edit is offered for saving before
    // the panel moves on.
    if (row >= 0)
        grid->setCurrentCell(row, 2);
}

// Brings the panel, the buttons and m_taskId into line with the grid's current row. Methods that
// move the row under m_loading have to call it afterwards themselves.
void Ttask_list_2_frm::rowChanged()
{
    if (m_loading)
        return;
    const int r = grid->currentRow();
    // With no row the map is empty and each value read from it is 0, which turns editing off
    // without further tests.
    const QVariantMap row = r >= 0 && r < m_rows.size() ? m_rows.at(r) : QVariantMap();
    m_taskId = row.value(QStringLiteral("task_id")).toInt();
    // Walking through a history must not overwrite the task to go back to.
    if (!m_history)
        m_returnTaskId = m_taskId;
    const int mandator = row.value(QStringLiteral("mandator")).toInt();
    const int administrator = row.value(QStringLiteral("administrator")).toInt();
    // For a group task recorded by 5 and owned by 7, user 5 may edit it and user 7 may not; if it
    // were a call, both could.
    const bool group = row.value(QStringLiteral("common_task_id")).toInt() != 0;
    const bool open = row.value(QStringLiteral("task_status_id")).toInt() == 1;
    // A task may be changed by its recorder, and by its owner unless it belongs to a
    // group; a call by either of them.
    const bool owner = m_userId == mandator || (m_userId == administrator && (m_calls || !group));
    const bool canEdit = !m_history && m_newAllowed && m_taskId != 0 && open && owner;
    // Copying needs neither an open state nor the group rule, so a done task can be copied. Group
    // tasks of the task list are turned down later, in copyCurrent.
    const bool canCopy =
        !m_history && m_newAllowed && m_taskId != 0 && (m_userId == mandator || m_userId == administrator);
    b_delete->setEnabled(canEdit);
    b_copy->setEnabled(canCopy);
    // The panel is about to be filled anew, so whatever was changed in it no longer counts as an
    // edit.
    b_save->setEnabled(false);
    setPanelEnabled(canEdit);
    if (m_taskId > 0)
        showTask(row);
    else
        clearPanel();
}

void Ttask_list_2_frm::setPanelEnabled(bool enabled)
{
    pnl_data->setEnabled(enabled);
    // Enabling the panel must not open this box, which is for display.
    chk_group->setEnabled(false);
    setSchedulerEnabled(enabled);
}

void Ttask_list_2_frm::showTask(const QVariantMap &row)
{
    // Held for the whole method: the date and length handlers would otherwise recalculate each
    // other from half-filled fields and mark the task as changed.
    QScopedValueRollback<bool> loading(m_loading, true);
    m_customerId = row.value(QStringLiteral("link_customer")).toInt();
    ce_customer->setText(row.value(QStringLiteral("cus_name")).toString());
    // Blank parts are left out, so the hint has no empty lines between the address and the phone.
    QStringList hint;
    const QString place = (row.value(QStringLiteral("cus_postcode")).toString() + QLatin1Char(' ') +
                           row.value(QStringLiteral("cus_city")).toString())
                              .trimmed();
    for (const QString &line :
         {place, row.value(QStringLiteral("cus_address")).toString(),
          row.value(QStringLiteral("telno")).toString(), row.value(QStringLiteral("main_email")).toString()})
        if (!line.trimmed().isEmpty())
            hint << line.trimmed();
    l_customer_hint->setText(hint.join(QLatin1Char('\n')));
    ce_customer->setToolTip(m_calls && m_customerId <= 0 ? QStringLiteral("Válassza ki a szűrő feltételt")
                                                         : l_customer_hint->text());
    if (lc_type)
        lc_type->setCurrentIndex(
            std::max(0, lc_type->findData(row.value(QStringLiteral("task_type_id")).toInt())));
    lc_agazat->setCurrentIndex(
        std::max(0, lc_agazat->findData(row.value(QStringLiteral("agazat_id")).toInt())));
    e_subject->setText(row.value(QStringLiteral("subject")).toString());
    // Kept for comparison: save checks a start against the past only if it differs from this one,
    // so an old task can be edited without moving it.
    m_loadedStart = row.value(QStringLiteral("start_time")).toDateTime();
    m_loadedEnd = row.value(QStringLiteral("end_time")).toDateTime();
    de_start->setDateTime(m_loadedStart);
    de_end->setDateTime(m_loadedEnd);
    se_diff->setValue(int(std::lround(row.value(QStringLiteral("diff")).toDouble())));
    l_ostart->setText(ttlTimeText(row.value(QStringLiteral("ostart_time")).toDateTime()));
    if (e_tel) {
        e_tel->setText(row.value(QStringLiteral("cus_tel")).toString());
        e_mobil->setText(row.value(QStringLiteral("cus_mobil")).toString());
    }
    // Priority is a number in the row; anything above 1 counts as important.
    chk_priority->setChecked(row.value(QStringLiteral("task_priority")).toInt() > 1);
    chk_fixed->setChecked(
        row.value(QStringLiteral("fixed_time")).toString().compare(QLatin1String("Y"), Qt::CaseInsensitive) ==
        0);
    chk_group->setChecked(row.value(QStringLiteral("common_task_id")).toInt() != 0);
    chk_done->setChecked(row.value(QStringLiteral("task_status_id")).toInt() == 2);
    chk_done_new->setChecked(false);
    // The panel has no field for these two links. They are kept here so that save can hand them
    // back and not clear them.
    m_linkNewcar = row.value(QStringLiteral("link_newcar")).toString();
    m_linkWorkform = row.value(QStringLiteral("link_workform")).toString();
    b_history->setEnabled(true);
    showEventOf(row);
}

void Ttask_list_2_frm::clearPanel()
{
    QScopedValueRollback<bool> loading(m_loading, true);
    m_customerId = 0;
    ce_customer->clear();
    // The call list asks for a customer until one is shown.
    ce_customer->setToolTip(m_calls ? QStringLiteral("Válassza ki a szűrő feltételt") : QString());
    l_customer_hint->clear();
    if (lc_type)
        lc_type->setCurrentIndex(0);
    lc_agazat->setCurrentIndex(0);
    e_subject->clear();
    m_loadedStart = m_loadedEnd = QDateTime();
    // The lowest date the edit allows stands for "no date"; save and the time handlers test for
    // exactly this value.
    de_start->setDateTime(de_start->minimumDateTime());
    de_end->setDateTime(de_end->minimumDateTime());
    se_diff->setValue(0);
    l_ostart->clear();
    if (e_tel) {
        e_tel->clear();
        e_mobil->clear();
    }
    for (QCheckBox *box : {chk_priority, chk_fixed, chk_group, chk_done, chk_done_new})
        box->setChecked(false);
    m_linkNewcar.clear();
    m_linkWorkform.clear();
    // In history mode the button leads back to the search, so it has to stay usable even when the
    // history is empty.
    b_history->setEnabled(m_history);
    cxSched->ClearEvents();
    clearTimeButtons();
}

// The handlers for typed and clicked changes end here. Code that changes fields while holding
// m_loading has to enable b_save itself.
void Ttask_list_2_frm::markChanged()
{
    if (!m_loading)
        b_save->setEnabled(true);
}

// Puts the end back to the one loaded with the task or, if there was none, to the start. The start
// stays as typed. m_loading keeps this correction from counting as another edit.
void Ttask_list_2_frm::refuseStartAfterEnd()
{
    AppMessageDlg(GetLangText(3000074, QStringLiteral("A kezdés nem lehet később a befejezésnél!")),
                  mtWarning, mbOK);
    QScopedValueRollback<bool> loading(m_loading, true);
    de_end->setDateTime(m_loadedEnd.isValid() ? m_loadedEnd : de_start->dateTime());
    de_end->setFocus();
}

// Moving the start moves the end along, so the length stays. With 9:00 to 9:30, a start of 9:20
// makes the end 9:50, whereas 10:00 lies after the present end and is refused. A call skips the
// check because its end is set from its start.
void Ttask_list_2_frm::startEdited()
{
    if (m_loading)
        return;
    const QDateTime start = de_start->dateTime();
    if (m_calls) {
        QScopedValueRollback<bool> loading(m_loading, true);
        de_end->setDateTime(start.addSecs(kTtlCallSecs));
        eventFollows();
        return;
    }
    // An end at its lowest date is empty, and an empty end cannot be earlier than the start.
    if (de_end->dateTime() != de_end->minimumDateTime() && start > de_end->dateTime()) {
        return refuseStartAfterEnd();
    }
    QScopedValueRollback<bool> loading(m_loading, true);
    de_end->setDateTime(start.addSecs(qint64(se_diff->value()) * 60));
    eventFollows();
}

// Here the start stands still and the length follows: 9:00 to 10:45 gives 105 minutes. Calls have
// no end to type.
void Ttask_list_2_frm::endEdited()
{
    if (m_loading || m_calls)
        return;
    const QDateTime start = de_start->dateTime();
    const QDateTime end = de_end->dateTime();
    if (start > end) {
        return refuseStartAfterEnd();
    }
    // Without the guard, setting the length would make its handler write the end back from whole
    // minutes.
    QScopedValueRollback<bool> loading(m_loading, true);
    se_diff->setValue(int(start.secsTo(end) / 60));
    eventFollows();
}

// Runs the customer chooser on the typed text. On an abandoned choice nothing is changed, so typed
// text stays without a customer.
void Ttask_list_2_frm::chooseCustomer()
{
    QString text = ce_customer->text();
    const int id = CrmChooseCustomer(this, m_choosingCustomer, m_customerId, text);
    if (id <= 0)
        return;
    QScopedValueRollback<bool> loading(m_loading, true);
    m_customerId = id;
    ce_customer->setText(text);
    // The address is just a hint: if it cannot be read, the error is shown and the chosen customer
    // stands.
    try {
        const QVariantMap c = RegisterQueryRow(
            QStringLiteral("select cus_postcode, cus_city, cus_address from customer where cus_id = :id"),
            {{QStringLiteral("id"), id}});
        l_customer_hint->setText((c.value(QStringLiteral("CUS_POSTCODE")).toString() + QLatin1Char(' ') +
                                  c.value(QStringLiteral("CUS_CITY")).toString())
                                     .trimmed() +
                                 QLatin1Char('\n') + c.value(QStringLiteral("CUS_ADDRESS")).toString());
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    // Another customer of a call: the numbers are the user's to give.
    if (e_tel) {
        e_tel->clear();
        e_mobil->clear();
    }
    // Needed because textEdited is not emitted for a text set by code, and markChanged would be
    // held back by the guard.
    b_save->setEnabled(true);
}

// Returns whether the caller may move on: true when there was nothing to save, when the user
// declined or when the save succeeded. A new task is not asked about; the list controls are off
// while it is typed.
bool Ttask_list_2_frm::offerPendingSave()
{
    if (!b_save->isEnabled() || m_taskId == 0 || m_newMode)
        return true;
    if (AppMessageDlg(GetLangText(3000096, QStringLiteral("Felírja a tételt?")), mtConfirmation,
                      mbYes | mbNo) != mrYes) {
        // Declining drops the mark at once, so the question does not come again on the way through
        // RefreshList.
        b_save->setEnabled(false);
        return true;
    }
    // The edited task is saved before the list moves on; the row the user moved to
    // stays current.
    const int target = grid->currentRow();
    // save ends by selecting the saved task's row, which is why the row the user moved to was
    // noted before.
    const bool ok = save();
    if (ok && target >= 0 && target < grid->rowCount()) {
        // Silenced so as not to enter the row handler again; the callers bring the panel into line
        // themselves.
        QScopedValueRollback<bool> loading(m_loading, true);
        grid->setCurrentCell(target, 2);
    }
    return ok;
}

void Ttask_list_2_frm::keyPressEvent(QKeyEvent *event)
{
    // While a new task is typed "Bezárás" is no cancel button: Escape keeps the window.
    if (m_newMode && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    TZForm::keyPressEvent(event);
}

// Turns the panel into the form for a new task. A task belongs to one person, so with two or more
// users ticked it is not clear whose it would be, and the mode is not entered.
void Ttask_list_2_frm::b_newClick()
{
    const QList<int> users = checkedUsers();
    if (users.size() >= 2) {
        AppMessageDlg(
            GetLangText(3000070, QStringLiteral("Új feladathoz csak egy felhasználó lehet kijelölve!")),
            mtWarning, mbOK);
        dbc_users->setFocus();
        return;
    }
    // Noted for Cancel, which returns to this row. m_taskId becomes 0, the mark of a task not
    // stored yet.
    m_returnTaskId = m_taskId;
    m_taskId = 0;
    m_newMode = true;
    // Clears the fields first, as the business line set below would be wiped by it.
    clearPanel();
    setPanelEnabled(true);
    if (users.size() == 1) {
        for (const TtlUser &u : m_users)
            if (u.id == users.first())
                lc_agazat->setCurrentIndex(std::max(0, lc_agazat->findData(u.agazat)));
    }
    ce_customer->setFocus();
    b_new->hide();
    b_cancel_new->show();
    for (QPushButton *b : {static_cast<QPushButton *>(b_copy), static_cast<QPushButton *>(b_delete),
                           static_cast<QPushButton *>(b_deal), static_cast<QPushButton *>(b_history)})
        b->setEnabled(false);
    // A new task can be saved from the start; save itself checks what is required.
    b_save->setEnabled(true);
    // The grid, users, states, days and criteria are locked until leaveNewMode, since a search or
    // a change of row would overwrite the panel.
    grid->setEnabled(false);
    dbc_users->setEnabled(false);
    for (QRadioButton *rb : {rb_open, rb_done, rb_deleted})
        rb->setEnabled(false);
    se_days->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(pnl_criteria), static_cast<QWidget *>(b_sscsave),
                       static_cast<QWidget *>(b_criteria), static_cast<QWidget *>(b_criteria_del),
                       static_cast<QWidget *>(b_fields)})
        w->setEnabled(false);
    // The day on which the hour and minute buttons will place the new task until another one is
    // picked.
    m_selectedDay = qiro::ClockNow().date();
    cxSched->GoToDate(m_selectedDay, TZcxViewMode::Day);
}

// Undoes the locks of b_newClick; the two lists of controls have to match. Copy, Delete and
// History are not turned on here, because the rowChanged that follows decides about them for the
// row then shown.
void Ttask_list_2_frm::leaveNewMode()
{
    m_newMode = false;
    b_new->show();
    b_new->setEnabled(m_newAllowed && !m_history);
    b_cancel_new->hide();
    grid->setEnabled(true);
    dbc_users->setEnabled(true);
    for (QRadioButton *rb : {rb_open, rb_done, rb_deleted})
        rb->setEnabled(true);
    se_days->setEnabled(true);
    for (QWidget *w : {static_cast<QWidget *>(pnl_criteria), static_cast<QWidget *>(b_sscsave),
                       static_cast<QWidget *>(b_criteria), static_cast<QWidget *>(b_criteria_del),
                       static_cast<QWidget *>(b_fields)})
        w->setEnabled(true);
}

void Ttask_list_2_frm::b_cancel_newClick()
{
    leaveNewMode();
    // Drops the mark of an edit, so that the typed task is abandoned without a question.
    b_save->setEnabled(false);
    const int row = m_returnTaskId >= 1 ? rowOfTask(m_returnTaskId) : -1;
    if (row >= 0) {
        QScopedValueRollback<bool> loading(m_loading, true);
        // Set silently; the rowChanged below then fills the panel once, also when no row was found
        // to return to.
        grid->setCurrentCell(row, 2);
    }
    rowChanged();
}

void Ttask_list_2_frm::b_saveClick()
{
    save();
}

// Checks the panel, stores the task and shows it as read back. Returns false after telling why,
// with the panel and its edit untouched, so the user can correct and try again.
bool Ttask_list_2_frm::save()
{
    const QList<int> users = checkedUsers();
    // The owner is the user ticked last if still ticked, else the single ticked one. With 5 and 7
    // ticked and 7 last, it is 7; if the last one, 9, has been unticked since, 5 and 7 are
    // ambiguous and the user is asked.
    const int administrator = m_lastUserKey > 0 && users.contains(m_lastUserKey) ? m_lastUserKey
                              : users.size() == 1                                ? users.first()
                                                                                 : 0;
    if (administrator <= 0) {
        AppMessageDlg(GetLangText(3000071, QStringLiteral("Válasszon felhasználót!")), mtWarning, mbOK);
        return false;
    }
    // Calls have no type field; their type comes from the data module.
    const int type = m_calls ? crm_Data_Mod()->GetCallTaskTypeId() : lc_type->currentData().toInt();
    if (!m_calls && type <= 0) {
        AppMessageDlg(GetLangText(3000075, QStringLiteral("A feladat típusa kötelező!")), mtWarning, mbOK);
        lc_type->setFocus();
        return false;
    }
    const bool hasStart = de_start->dateTime() != de_start->minimumDateTime();
    const QDateTime start = hasStart ? de_start->dateTime() : QDateTime();
    // The lowest date is turned back into an invalid one here, so that the placeholder never
    // reaches the stored task.
    QDateTime end = de_end->dateTime() != de_end->minimumDateTime() ? de_end->dateTime() : QDateTime();
    // Worked out again from the start, so a call's stored length does not depend on the hidden end
    // field.
    if (m_calls && start.isValid())
        end = start.addSecs(kTtlCallSecs);
    // A start that was not changed is let through even if it lies in the past. For a new task
    // m_loadedStart is invalid, so its start is checked in any case.
    if (start.isValid() && start != m_loadedStart && !CheckTaskStartNotPast(start)) {
        de_start->setFocus();
        return false;
    }
    if (!start.isValid()) {
        AppMessageDlg(GetLangText(3000073, QStringLiteral("A kezdés megadása kötelező!")), mtWarning, mbOK);
        de_start->setFocus();
        return false;
    }
    // An end equal to the start is accepted, and so is a task with no end.
    if (end.isValid() && start > end) {
        AppMessageDlg(GetLangText(3000074, QStringLiteral("A kezdés nem lehet később a befejezésnél!")),
                      mtWarning, mbOK);
        de_start->setFocus();
        return false;
    }
    // "Done and new" finishes the task as well, whether or not "done" is ticked beside it.
    const bool done = chk_done->isChecked() || chk_done_new->isChecked();
    int id = m_taskId;
    try {
        Tcrm_Data_Mod *crm = crm_Data_Mod();
        crm->SaveTask(id, m_userId, administrator, m_customerId, type, lc_agazat->currentData().toInt(),
                      e_subject->text(), start, end, !m_calls && chk_priority->isChecked(), done,
                      m_calls && chk_fixed->isChecked(), e_tel ? e_tel->text() : QString(),
                      e_mobil ? e_mobil->text() : QString(), m_linkNewcar, m_linkWorkform, 0);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    // The id is read back after the call, since a new task went in with 0.
    m_taskId = id;
    // Handed to the caller through Saved() when the window closes, so that he knows whether to
    // reread his own data.
    m_saved = true;
    b_save->setEnabled(false);
    const bool wasNew = m_newMode;
    leaveNewMode();
    // The box is read before anything is reread, because showTask unticks it.
    if (chk_done_new->isChecked())
        copyCurrent(true);
    else
        rereadTask(id);
    Q_UNUSED(wasNew);
    b_deal->setEnabled(false);
    return true;
}

// Reads one task again and brings its row up to date without a new search. Depending on the
// result, the row is replaced, appended or taken out; rowChanged then shows whichever row is
// current.
void Ttask_list_2_frm::rereadTask(int taskId)
{
    TZMemTable table;
    QList<QVariantMap> rows;
    try {
        crm_Data_Mod()->LoadTaskList(&table, nullptr, false, false, nullptr, 0, taskId, 0, 0, 0, false, true);
        rows = ttlRowsOf(table);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    const int existing = rowOfTask(taskId);
    // A task just finished leaves the list unless the done ones are on view, and a task no longer
    // found leaves it too. With the open list shown, saving a task as done removes its row.
    const bool keep = !rows.isEmpty() && (rows.first().value(QStringLiteral("task_status_id")).toInt() != 2 ||
                                          rb_done->isChecked());
    {
        QScopedValueRollback<bool> loading(m_loading, true);
        if (keep && existing >= 0) {
            m_rows[existing] = rows.first();
            fillRow(existing, rows.first());
            grid->setCurrentCell(existing, 2);
        } else if (keep) {
            // Appended at the end and not sorted in by start; the next search puts it in its
            // place.
            m_rows << rows.first();
            grid->setRowCount(int(m_rows.size()));
            fillRow(int(m_rows.size()) - 1, rows.first());
            grid->setCurrentCell(int(m_rows.size()) - 1, 2);
        } else if (existing >= 0) {
            // Taken from m_rows and the grid together to keep the indexes equal. The grid may move
            // its current row by this, which the guard keeps quiet.
            m_rows.removeAt(existing);
            grid->removeRow(existing);
        }
    }
    rowChanged();
}

void Ttask_list_2_frm::copyCurrent(bool afterSave)
{
    // The group mark is read from the row before a reread can take that row out of the list.
    const int r = rowOfTask(m_taskId);
    const bool group = r >= 0 && m_rows.at(r).value(QStringLiteral("common_task_id")).toInt() != 0;
    if (afterSave)
        rereadTask(m_taskId);
    if (group && !m_calls) {
        AppMessageDlg(GetLangText(3000064, QStringLiteral("Csoportos feladat nem másolható!")), mtWarning,
                      mbOK);
        return;
    }
    int id = m_taskId;
    try {
        crm_Data_Mod()->CopyTask(id);
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        // Returns with the list untouched, since nothing was copied.
        return;
    }
    m_taskId = id;
    m_saved = true;
    rereadTask(id);
}

void Ttask_list_2_frm::b_copyClick()
{
    copyCurrent(false);
}

void Ttask_list_2_frm::b_deleteClick()
{
    const QString question = m_calls ? GetLangText(3000078, QStringLiteral("Törli a hívást?"))
                                     : GetLangText(3000079, QStringLiteral("Törli a feladatot?"));
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo) == mrNo)
        return;
    // Noted before the question of rows arises: rowChanged at the end sets m_taskId to the row
    // that becomes current.
    const int id = m_taskId;
    try {
        crm_Data_Mod()->DeleteTask(id, QString());
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // The row is taken out here, without a new search, so the others keep their order and the list
    // its place.
    const int row = rowOfTask(id);
    if (row >= 0) {
        QScopedValueRollback<bool> loading(m_loading, true);
        m_rows.removeAt(row);
        grid->removeRow(row);
    }
    rowChanged();
}

// Switches between the ordinary list and the history of one task. Both directions set the mode and
// the key first and then run RefreshList, which reads them.
void Ttask_list_2_frm::b_historyClick()
{
    if (!m_history) {
        const int r = rowOfTask(m_taskId);
        if (r < 0)
            return;
        // The way back selects this task again; rowChanged leaves it alone as long as m_history is
        // set.
        m_returnTaskId = m_taskId;
        m_historyKey = m_rows.at(r).value(QStringLiteral("orig_task_id")).toInt();
        m_history = true;
        b_history->setText(GetLangText(3000086, QStringLiteral("Vissza a kereséshez")));
        // b_save goes off before RefreshList runs, so no question about saving comes up there.
        for (QPushButton *b : {static_cast<QPushButton *>(b_new), static_cast<QPushButton *>(b_copy),
                               static_cast<QPushButton *>(b_delete), static_cast<QPushButton *>(b_save)})
            b->setEnabled(false);
        RefreshList();
        return;
    }
    m_history = false;
    m_historyKey = 0;
    b_history->setText(GetLangText(1002017, QStringLiteral("Történet")));
    b_new->setEnabled(m_newAllowed);
    // The search looks for m_taskId among the new rows, so setting it before the call brings the
    // user back to where he started.
    m_taskId = m_returnTaskId;
    RefreshList();
}

namespace {

// The window lives on the stack for one modal run. Prepare comes before exec, whose first show
// uses the preset task and user. The result tells whether something was saved or copied.
bool ttlShow(QWidget *owner, int taskId, int userKey, bool newAllowed, bool calls)
{
    Ttask_list_2_frm window(owner, calls);
    window.Prepare(taskId, userKey, newAllowed);
    window.exec();
    return window.Saved();
}

} // namespace

bool ShowTaskList(QWidget *owner, int taskId, int userKey, bool newAllowed)
{
    return ttlShow(owner, taskId, userKey, newAllowed, false);
}

bool ShowCallList(QWidget *owner, int taskId, int userKey, bool newAllowed)
{
    return ttlShow(owner, taskId, userKey, newAllowed, true);
}

// --- Free criteria and saved sets ---------------------------------------------------

QStringList Ttask_list_2_frm::allColumnNames() const
{
    // Gives the names in table order. The same list goes to the saving and to the loading of a
    // set's columns, so both sides work from the same names.
    QStringList names;
    if (m_calls) {
        for (const TtlColumn &c : kTtlCallColumns)
            names << QString::fromUtf8(c.name);
    } else {
        for (const TtlColumn &c : kTtlTaskColumns)
            names << QString::fromUtf8(c.name);
    }
    return names;
}

// Adds the criteria box to the filter row. Needs buildFilters to have made that row and
// loadLookups to have read the names, because the choices for business line and type are handed
// over here as they are at that moment.
void Ttask_list_2_frm::buildCriteria(QWidget *area)
{
    auto *box = new QGroupBox(GetLangText(-10300, QStringLiteral("Szűrés")), area);
    box->setObjectName(QStringLiteral("gb_criteria"));
    auto *column = new QVBoxLayout(box);
    pnl_criteria = new TCriteriaPanel(box);
    column->addWidget(pnl_criteria);
    auto *buttons = new QHBoxLayout;
    const auto button = [box, buttons](const char *name, int id, const char *text) {
        auto *b = new TZButton(box);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(GetLangText(id, QString::fromUtf8(text)));
        buttons->addWidget(b);
        return b;
    };
    b_sscsave = button("b_sscsave", 1002285, "Feltetel mentese");
    b_criteria = button("b_criteria", 1002286, "feltetelek");
    b_criteria_del = button("b_criteria_del", 1008404, "Feltétel &törlés");
    buttons->addStretch(1);
    column->addLayout(buttons);
    // The last item of the row is the stretch; the box goes in front of it. With six items it is
    // put at index 5 and the stretch moves to 6.
    if (auto *row = qobject_cast<QHBoxLayout *>(area->layout()))
        row->insertWidget(row->count() - 1, box, 3);

    // The chooser's names are the panel's captions, "&" removed.
    const auto items = [](const QList<QPair<int, QString>> &pairs) { return pairs; };
    // The two lists share one form id for their sets, and the criteria they have in common carry
    // the same number in both: 1 the customer, 3 the subject, 4 the start, 5 the business line. A
    // new criterion needs a number not used in the other list either.
    QList<TCriteriaCode> codes;
    if (m_calls) {
        codes = {{1, ttlCaption(3000040, "Ügyfél név"), u'S', {}},
                 {2, ttlCaption(3000056, "Telefonszám"), u'S', {}},
                 {3, ttlCaption(1011112, "Tárgy"), u'S', {}},
                 {4, ttlCaption(3000041, "Dátum és idő"), u'T', {}},
                 {5, ttlCaption(3000036, "Üzletág"), u'D', items(m_agazat)},
                 {6, ttlCaption(3000042, "Rögzített idő"), u'H', {}},
                 {10, ttlCaption(1000858, "Mobil"), u'S', {}}};
    } else {
        codes = {{1, ttlCaption(3000040, "Ügyfél név"), u'S', {}},
                 {3, ttlCaption(1011112, "Tárgy"), u'S', {}},
                 {4, ttlCaption(2100023, "Kezdés"), u'T', {}},
                 {5, ttlCaption(3000036, "Üzletág"), u'D', items(m_agazat)},
                 {7, ttlCaption(1010272, "Típus"), u'D', items(m_types)},
                 {8, ttlCaption(3000058, "Fontos"), u'H', {}}};
    }
    pnl_criteria->SetCodes(codes);
    // A changed criterion empties the grid at once and leaves the search to the button.
    connect(pnl_criteria, &TCriteriaPanel::Changed, this, &Ttask_list_2_frm::resetSearch);
    connect(b_sscsave, &QPushButton::clicked, this, &Ttask_list_2_frm::b_sscsaveClick);
    connect(b_criteria, &QPushButton::clicked, this, &Ttask_list_2_frm::b_criteriaClick);
    connect(b_criteria_del, &QPushButton::clicked, this, &Ttask_list_2_frm::b_criteria_delClick);
}

void Ttask_list_2_frm::b_sscsaveClick()
{
    Tssc_saveform form(this);
    form.Set_formid(kTaskListCriteriaFormId, m_setId);
    pnl_criteria->SaveCriteriaRows(&form);
    const QStringList all = allColumnNames();
    // Item 1000 holds the column choice and item 900 the grid's layout. applySet reads them under
    // the same numbers and names both to ApplySavedCriteria, so the three places have to change
    // together.
    form.add_strings(1000, m_columnChoice, &all);
    form.add_table_layout(900, grid, gridFields());
    form.exec();
}

void Ttask_list_2_frm::b_criteriaClick()
{
    Tsscload_frm form(this);
    form.Set_formid(kTaskListCriteriaFormId);
    if (form.exec() != QDialog::Accepted)
        return;
    m_setId = form.SelectedSetId();
    // Emptied first, so that a set whose name is not found does not print under the name of the
    // former one.
    m_setName.clear();
    TDataSet *sets = form.q_ssc_load();
    if (sets && sets->Active()) {
        const TField *id = sets->FindField(QStringLiteral("ssc_id"));
        const TField *name = sets->FindField(QStringLiteral("ssc_field_value"));
        // The test of `id` and `name` in the loop condition skips the search when the data set
        // lacks either field.
        for (int i = 0; id && name && i < sets->RecordCount(); ++i)
            if (sets->ValueAt(i, id).toString() == m_setId)
                m_setName = sets->ValueAt(i, name).toString();
    }
    applySet(&form);
}

// Takes over criteria, columns and layout of an opened set. The columns and the layout are
// replaced only if the set holds some, so a set of criteria alone leaves the grid's look as it is.
// The constructor uses it too, for the default set.
void Ttask_list_2_frm::applySet(Tsscload_frm *form)
{
    pnl_criteria->ApplySavedCriteria(form, {900, 1000});
    const QStringList all = allColumnNames();
    QStringList chosen;
    form->load_strings(1000, QChar(), &all, nullptr, chosen);
    // Empty entries are no column names and would not be found in the column tables.
    chosen.removeAll(QString());
    if (!chosen.isEmpty())
        m_columnChoice = chosen;
    TZMemTable layout;
    form->load_layout_table(900, &layout);
    if (layout.RecordCount() > 0)
        m_gridLayout = Tsscload_frm::ssc_table_layout_rows(&layout);
    resetSearch();
}

// Clears the criteria and the widths but not the choice of columns.
void Ttask_list_2_frm::b_criteria_delClick()
{
    pnl_criteria->ClearCriteria();
    m_gridLayout.clear(); // the columns go back to their standard widths
    resetSearch();
}

void Ttask_list_2_frm::b_naptarClick()
{
    const int r = grid->currentRow();
    if (r < 0 || r >= m_rows.size())
        return;
    const QVariantMap &row = m_rows.at(r);
    // The planner is reached through a slot that may be empty; calling an empty std::function
    // would throw, so the user is told instead.
    if (!WeeklyPlannerOpener()) {
        AppMessageDlg(NotAvailableMessage(b_naptar->text()), mtInformation, mbOK);
        return;
    }
    WeeklyPlannerOpener()(this, row.value(QStringLiteral("orig_task_id")).toInt(),
                          row.value(QStringLiteral("subject")).toString(),
                          row.value(QStringLiteral("administrator")).toInt());
}

// --- The day of the task and the time buttons -----------------------------------------

void Ttask_list_2_frm::buildScheduler(QWidget *area)
{
    // The layout was set on `area` by buildPanel, which therefore has to run first.
    auto *layout = qobject_cast<QHBoxLayout *>(area->layout());
    auto *side = new QWidget(area);
    side->setObjectName(QStringLiteral("pnl_scheduler"));
    auto *column = new QVBoxLayout(side);
    cxSched = new TZcxScheduler(side);
    cxSched->setObjectName(QStringLiteral("cxSched"));
    cxSched->SetTimeScale(60);
    // Dragging is off in the scheduler: the time is changed through the edits and the buttons,
    // which check it and keep the fields in step.
    cxSched->AllowMove = false;
    cxSched->AllowResize = false;
    cxSched->GoToDate(qiro::ClockNow().date(), TZcxViewMode::Day);
    cxSched->setMinimumSize(260, 200);
    column->addWidget(cxSched, 1);
    auto *hours = new QGridLayout;
    for (int h = 7; h <= 19; ++h) {
        auto *b = new TZButton(side);
        b->setObjectName(QStringLiteral("b_hour%1").arg(h));
        b->setText(QString::number(h));
        b->setFixedWidth(34);
        hours->addWidget(b, (h - 7) / 7, (h - 7) % 7);
        hourButtons << b;
        connect(b, &QPushButton::clicked, this, [this, h] { hourClick(h); });
    }
    column->addLayout(hours);
    auto *minutes = new QHBoxLayout;
    // The button of minute m is minuteButtons.at(m / 15). The caption is padded to two digits, so
    // 0 reads "00".
    for (int m : {0, 15, 30, 45}) {
        auto *b = new TZButton(side);
        b->setObjectName(QStringLiteral("b_min%1").arg(m));
        b->setText(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        b->setFixedWidth(34);
        minutes->addWidget(b);
        minuteButtons << b;
        connect(b, &QPushButton::clicked, this, [this, m] { minuteClick(m); });
    }
    minutes->addStretch(1);
    column->addLayout(minutes);
    b_naptar = new TZButton(side);
    b_naptar->setObjectName(QStringLiteral("b_naptar"));
    b_naptar->setText(GetLangText(3000167, QStringLiteral("naptár")));
    b_naptar->hide();
    column->addWidget(b_naptar);
    connect(b_naptar, &QPushButton::clicked, this, &Ttask_list_2_frm::b_naptarClick);
    layout->addWidget(side);
    m_selectedDay = qiro::ClockNow().date();

    // Selecting an event sets the day for the time buttons and lights those of its start. Losing
    // the selection changes nothing.
    connect(cxSched, &TZcxScheduler::EventSelectionChanged, this, [this] {
        const int index = cxSched->SelectedEvent();
        if (index < 0)
            return;
        m_selectedDay = cxSched->Event(index).Start.date();
        clearTimeButtons();
        showTimeButtons(cxSched->Event(index).Start);
    });
    connect(cxSched, &TZcxScheduler::Clicked, this, [this] {
        if (cxSched->SelectionStart().isValid())
            m_selectedDay = cxSched->SelectionStart().date();
    });
    // A picked range sets the day in any case. It fills the fields just for a new task without an
    // event; in the other cases the dates of the shown task are not touched by a click into the
    // calendar.
    connect(cxSched, &TZcxScheduler::SelectionChanged, this, [this] {
        const QDateTime from = cxSched->SelectionStart();
        const QDateTime to = cxSched->SelectionFinish();
        if (!from.isValid())
            return;
        m_selectedDay = from.date();
        // A new task without an event yet takes the picked range.
        if (!m_newMode || cxSched->EventCount() > 0 || m_calls)
            return;
        // Keeps the start, end and length handlers from answering one another; that is why b_save
        // is enabled by hand below.
        QScopedValueRollback<bool> loading(m_loading, true);
        de_start->setDateTime(from);
        de_end->setDateTime(to);
        se_diff->setValue(int(from.secsTo(to) / 60));
        b_save->setEnabled(true);
    });
}

void Ttask_list_2_frm::setSchedulerEnabled(bool enabled)
{
    cxSched->setEnabled(enabled);
    for (TZButton *b : hourButtons + minuteButtons)
        b->setEnabled(enabled);
}

// Replaces the scheduler's content with one event made from the row, then shows its day and
// scrolls to its start. The event sits at index 0, where eventFollows and setTimeFromButtons
// expect it.
void Ttask_list_2_frm::showEventOf(const QVariantMap &row)
{
    cxSched->BeginUpdate();
    cxSched->ClearEvents();
    TZcxSchedulerEvent e;
    e.Start = row.value(QStringLiteral("start_time")).toDateTime();
    e.Finish = row.value(QStringLiteral("end_time")).toDateTime();
    // A missing end, or one before the start, gives an event of no length.
    if (!e.Finish.isValid() || e.Finish < e.Start)
        e.Finish = e.Start;
    const int status = row.value(QStringLiteral("task_status_id")).toInt();
    // States other than 1 to 3 become 0.
    e.State = status >= 1 && status <= 3 ? status : 0;
    // 0 stands for no colour of its own. 255 gives pure red and 16711680 pure blue, because the
    // lowest byte is red.
    const int color = row.value(QStringLiteral("color")).toInt();
    // Colours are stored as 0x00BBGGRR.
    e.LabelColor = color == 0 ? palette().color(QPalette::Window)
                              : QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    QStringList caption;
    for (const char *field : {"cus_name", "subject"}) {
        const QString text = row.value(QString::fromLatin1(field)).toString();
        if (!text.trimmed().isEmpty())
            caption << text;
    }
    e.Caption = caption.join(QLatin1Char('\n'));
    // Carries the task's keys along with the event, under upper-case names.
    for (const char *field : {"task_id", "orig_task_id", "task_priority", "common_task_id", "mandator"})
        e.SetCustomFieldValueByName(QString::fromLatin1(field).toUpper(), row.value(QString::fromLatin1(field)));
    e.SetCustomFieldValueByName(QStringLiteral("STATUS"), status);
    const int index = cxSched->AddEvent(e);
    cxSched->EndUpdate();
    if (e.Start.isValid()) {
        cxSched->GoToDate(e.Start.date(), TZcxViewMode::Day);
        cxSched->ScrollToTime(e.Start.time());
        m_selectedDay = e.Start.date();
    }
    cxSched->SelectEvent(index);
    clearTimeButtons();
    showTimeButtons(e.Start);
}

// Brings the event into line with the edited dates. For a new task without an event there is
// nothing to move, and it returns.
void Ttask_list_2_frm::eventFollows()
{
    if (cxSched->EventCount() != 1)
        return;
    const QDateTime start = de_start->dateTime();
    // An empty end is read as the start, so that the placeholder date does not reach the event;
    // std::max covers an end still earlier than the start.
    const QDateTime end = de_end->dateTime() == de_end->minimumDateTime() ? start : de_end->dateTime();
    cxSched->SetEventTimes(0, start, std::max(start, end), cxSched->Event(0).ResourceID);
    clearTimeButtons();
    showTimeButtons(start);
}

namespace {

// The chosen time button: the default button with a red caption.
void ttlHighlight(TZButton *button, bool on)
{
    button->setDefault(on);
    button->setStyleSheet(on ? QStringLiteral("color: red") : QString());
    button->setProperty("highlighted", on);
}

} // namespace

// Resets the marks and the stored choice together; -1 means that no hour or no minute is chosen.
void Ttask_list_2_frm::clearTimeButtons()
{
    for (TZButton *b : hourButtons + minuteButtons)
        ttlHighlight(b, false);
    m_selHour = m_selMinute = -1;
}

// Lights the buttons nearest to a time and stores them as the choice. It only adds marks, so
// callers clear the former ones first.
void Ttask_list_2_frm::showTimeButtons(const QDateTime &time)
{
    if (!time.isValid())
        return;
    const int hour = time.time().hour();
    // The quarter below the minutes, rounded to the nearest minute.
    const int minutes = time.time().minute() + (time.time().second() >= 30 ? 1 : 0);
    // 9:14:30 counts as minute 15 and lights "15". 10:59:40 counts as minute 60, which would be a
    // fifth quarter; the limit of 3 keeps it at "45" of the same hour.
    const int quarter = std::min(3, minutes / 15);
    // Hours without a button light none and leave m_selHour at -1, so a minute click then waits
    // for an hour.
    if (hour >= 7 && hour <= 19) {
        ttlHighlight(hourButtons.at(hour - 7), true);
        m_selHour = hour;
    }
    ttlHighlight(minuteButtons.at(quarter), true);
    m_selMinute = quarter * 15;
}

// An hour alone is enough to place the task: without a chosen minute the full hour is taken.
void Ttask_list_2_frm::hourClick(int hour)
{
    for (TZButton *b : hourButtons)
        ttlHighlight(b, false);
    ttlHighlight(hourButtons.at(hour - 7), true);
    m_selHour = hour;
    if (m_selMinute < 0)
        m_selMinute = 0;
    setTimeFromButtons();
}

void Ttask_list_2_frm::minuteClick(int minute)
{
    for (TZButton *b : minuteButtons)
        ttlHighlight(b, false);
    // A minute without an hour gives no time. The click is dropped and nothing stays lit.
    if (m_selHour < 0) {
        m_selMinute = -1;
        return;
    }
    ttlHighlight(minuteButtons.at(minute / 15), true);
    m_selMinute = minute;
    setTimeFromButtons();
}

// Puts the task at the chosen time of m_selectedDay. A refused start leaves the event and the
// dates as they were.
void Ttask_list_2_frm::setTimeFromButtons()
{
    if (m_loading || m_selHour < 0)
        return;
    const QDateTime start(m_selectedDay, QTime(m_selHour, std::max(0, m_selMinute)));
    if (!CheckTaskStartNotPast(start))
        return;
    QScopedValueRollback<bool> loading(m_loading, true);
    if (cxSched->EventCount() > 0) {
        const TZcxSchedulerEvent &e = cxSched->Event(0);
        // The length is taken from the event before it is moved, so it is kept: 9:00 to 9:30 moved
        // to 14:15 ends at 14:45, 1800 seconds later.
        const qint64 length = e.Start.secsTo(e.Finish);
        cxSched->SetEventTimes(0, start, start.addSecs(length), e.ResourceID);
        de_start->setDateTime(start);
        de_end->setDateTime(start.addSecs(length));
    } else {
        // A new task: a tentative event of its length (a call's quarter of an hour).
        TZcxSchedulerEvent e;
        e.Start = start;
        e.Finish = start.addSecs(m_calls ? kTtlCallSecs : qint64(se_diff->value()) * 60);
        // The state of an open task, as in task_status_id.
        e.State = 1;
        e.LabelColor = QColor(0x00, 0xFF, 0x40); // 0x40FF00 as 0x00BBGGRR
        cxSched->SelectEvent(cxSched->AddEvent(e));
        de_start->setDateTime(e.Start);
        de_end->setDateTime(e.Finish);
    }
    // The date handlers were silenced above, so the change is marked here.
    b_save->setEnabled(true);
}
